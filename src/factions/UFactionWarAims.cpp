// War aims and the chance of war: what a peace may ask of a faction and
// what each term costs in war score, what the faction can pay in
// reparations, and how much it wants war with another faction (the
// contentious matters between them and the chance of a declaration).
#include <algorithm>
#include <cmath>

#include "factionmods/UColonialModule.h"
#include "factionmods/UDiplomacy.h"
#include "factionmods/UEconomy.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Returns null when the faction belongs to no list, so each caller tests the table before reading
// a region from it.
TRegionCmns* regionTable(const TFaction& f) {
    return f.Owner ? f.Owner->RegionCmns : nullptr;
}

// The value becomes a double before the multiplication, so a large 64-bit sum cannot overflow. A
// value of 40 at a coefficient of 150 gives 60.
int32_t percentOf(int64_t value, int32_t coefficient) {
    return RoundHalfEven(static_cast<double>(value) * coefficient / 100.0);
}

// GetNeighbourFactions leaves out owners with either of these two tags, so they are not counted as
// neighbours.
bool isSpecialTag(const TFaction& f) {
    const std::string tag = f.GetTag();
    return tag == "NON" || tag == "REB";
}

// Land power x k + naval / 2 against the other's land + naval / 4.
bool strongerBy(const TFaction& self, const TFaction& other, double k) {
    // A tie counts as stronger. With k = 2, land 10 and naval 4 make 22, which beats a rival's
    // land 20 and naval 4 (21). Raising k makes the test easier to pass, so failing it at 3 means
    // a much wider gap than failing it at 2.
    return FactionPower(self, 0) * k + FactionPower(self, 2) / 2.0 >=
           FactionPower(other, 0) + FactionPower(other, 2) / 4.0;
}

bool hasMilitaryItemWith(const TFaction& a, const TFaction& b) {
    return a.HasTreatyAttribWith(&b, "*Military*", true, 1);
}

// Every matter puts one entry in both lists, which keeps an ally's UID beside its reason. Reasons
// that involve no third faction pass -1. Adding to only one list would shift the pairing of all
// later entries.
void addMatter(TDoubleList& matters, TIntList& allies, int32_t reason, int64_t weight,
               int32_t ally) {
    matters.Add(reason, Saturate32(weight));
    allies.Add(ally);
}

}  // namespace

// ---------------------------------------------------------------------------
// War aims

int32_t TFaction::GetRegionWarScoreWorth(int32_t regionUID, bool mayExceed100, int32_t gain) {
    // The first matching status wins: a capital that is also de jure land takes only the capital
    // coefficient. A region with none of these statuses keeps its table value, and a missing table
    // means a base of 0, which the lower limit below still raises to the minimum worth.
    const TRegionCmns* table = regionTable(*this);
    const int32_t base = table ? table->GetRegionValue(regionUID) : 0;
    const TSettings& s = Settings();
    int32_t worth = base;
    if (Capitals.ContainsKey(regionUID))
        worth = percentOf(
            base, OwnedRegions.Count() == 1 ? s.dipWSCoeffCapitalAlone : s.dipWSCoeffCapital);
    else if (DeJureRegions.IndexOf(regionUID) >= 0)
        worth = percentOf(base, s.dipWSDeJure);
    else if (GetNationalRgns().IndexOf(regionUID) >= 0)
        worth = percentOf(base, s.dipWSNational);
    else if (GetClaimedRgns().IndexOf(regionUID) >= 0)
        worth = percentOf(base, s.dipWSClaimed);
    // std::clamp is undefined when its lower bound exceeds the upper one. Taking the larger of the
    // two settings as the upper bound keeps the call valid even if the maximum is configured below
    // the minimum.
    worth = std::clamp(worth, s.dipWSMinWorth, std::max(s.dipWSMinWorth, s.dipWSMaxWorth));
    if (!mayExceed100) worth = std::min(worth, 100);
    // The gain coefficient comes after both limits, so the final figure can end up above 100 or
    // below the minimum worth.
    if (gain != 0) worth = percentOf(worth, s.dipWSGainFromWar);
    return worth;
}

// Without a faction or a capital the answer is a prohibitive 9999 and not 0, which would read as a
// free demand. Otherwise the price is taken from the other faction's side: its own capital, de
// jure, national and claimed lists decide the coefficient.
int32_t TFaction::GetCapitalWarScoreWorth(TFaction* other) {
    if (!other || other->Capitals.Count() == 0) return 9999;
    return other->GetRegionWarScoreWorth(other->GetFirstCapitalRegion(), HasOwnedRegion(), 0);
}

// Uses plain table values, without the status coefficients of GetRegionWarScoreWorth, and doubles
// the total: regions of 30 and 45 give 150. The sum runs in 64 bits and is saturated only at the
// end.
int32_t TFaction::GetRegionsValue(const TIntList& regions) const {
    const TRegionCmns* table = regionTable(*this);
    int64_t sum = 0;
    for (int32_t i = 0; table && i < regions.Count(); ++i)
        sum += table->GetRegionValue(regions.Items(i));
    return Saturate32(2 * sum);
}

// Works in three passes: collect candidates from this faction's claims, national and de jure
// regions, add their land neighbours, then keep what the other faction owns and price it. Keys are
// region UIDs and values the war score cost.
void TFaction::GetClaimableRegions(TFaction* other, TDoubleList& out) {
    out.Clear();
    const TRegionCmns* table = regionTable(*this);
    if (!other || !table) return;
    // The 100 is only a filler, since the pricing pass overwrites it for each region that stays.
    // The key test matters because the three lists and the neighbour lists can overlap.
    auto enter = [&](const TIntList& list) {
        for (int32_t i = 0; i < list.Count(); ++i)
            if (!out.ContainsKey(list.Items(i))) out.Add(list.Items(i), 100);
    };
    enter(GetClaimedRgns());
    enter(GetNationalRgns());
    enter(DeJureRegions);
    // The count is frozen before neighbours are appended. Looping to the live count would expand
    // the neighbours too and spread the claim beyond one ring.
    const int32_t listed = out.Count();
    TIntList adjacent;
    for (int32_t i = 0; i < listed; ++i) {
        RegionDefs().GetAdjLandRegionsList(out.Keys.Items(i), adjacent, false);
        enter(adjacent);
    }
    const bool otherOwnsAny = other->HasOwnedRegion();
    // Walks backwards because Delete shifts the later entries down; a forward walk would skip the
    // one after each deletion.
    for (int32_t i = out.Count() - 1; i >= 0; --i) {
        const int32_t region = out.Keys.Items(i);
        const TFaction* owner = table->GetOwner(region);
        // The second test matters when a faction is asked about itself: then nothing remains
        // claimable.
        if (owner != other || owner == this) {
            out.Delete(i);
            continue;
        }
        // Priced by the owner, so the owner's ties to the region set the cost and not the
        // claimant's.
        out.Values.Put(i, other->GetRegionWarScoreWorth(region, otherOwnsAny, 0));
    }
    // The other faction's capital can be demanded only when it is the sole region left in the
    // list; beside any other region it is taken out.
    if (out.Count() > 1) {
        const int32_t i = out.IndexOfKey(other->GetCapitalRegion());
        if (i >= 0) out.Delete(i);
    }
}

namespace {

// A faction with no game of its own falls back to the global one. Null means there is no game or
// no colonial module, and the callers then treat the colonial part as empty.
const TColonialModule* colonialModule(const TFaction& f) {
    const TGameSim* game = f.Game ? f.Game : GameSim();
    return game ? game->ColonialModule.get() : nullptr;
}

}  // namespace

// The colonial areas the other faction holds as protector or colonist (its
// capital status 1 or 2), each as its list of regions.
void TFaction::GetColoniesHeldBy(const TFaction* other, std::vector<TIntList>& out) const {
    out.clear();
    std::vector<const TColonialArea*> areas;
    GetColonialAreasHeldBy(other, areas);
    // The region lists are copied, so the caller may change them without touching the colonial
    // module. Their order matches that of GetColonialAreasHeldBy.
    for (const TColonialArea* a : areas) out.push_back(a->Regions);
}

// The pointers refer to the module's own areas; the caller must not free them. Status 3 is passed
// over here and handled in GetLiberableNations.
void TFaction::GetColonialAreasHeldBy(const TFaction* other,
                                      std::vector<const TColonialArea*>& out) const {
    out.clear();
    const TColonialModule* colonial = colonialModule(*this);
    if (!other || !colonial) return;
    for (int32_t i = 0; i < colonial->Count(); ++i) {
        const TColonialArea* a = colonial->Get(i);
        const int32_t status = a->GetCapitalColStatus();
        if ((status == 1 || status == 2) && a->GetCapitalColMaster() == other) out.push_back(a);
    }
}

namespace {

// One capital in the faction's own hands is enough, whichever place it has in the list.
bool holdsACapital(const TFaction& f, const TRegionCmns& table) {
    for (int32_t i = 0; i < f.Capitals.Count(); ++i)
        if (table.GetOwner(f.Capitals.Keys.Items(i)) == &f) return true;
    return false;
}

}  // namespace

// Two separate searches fill the list. The first takes factions of any kind but 3 that hold none
// of their capitals, the second only factions of kind 3, through the colonial areas. No faction
// can therefore enter through both.
void TFaction::GetLiberableNations(const TFaction* other, std::vector<TFaction*>& out) const {
    out.clear();
    const TRegionCmns* table = regionTable(*this);
    if (!other || !Owner || !table) return;
    const std::string tag = GetTag();
    for (int32_t i = 0; i < Owner->Count(); ++i) {
        TFaction* f = Owner->Get(i);
        // A nation to re-create holds none of its capitals: the best region
        // of its capital list exists whenever the list does, so it cannot
        // tell a nation in exile from one at home.
        if (f == other || f->GetKind() == 3 || f->Capitals.Count() == 0 ||
            holdsACapital(*f, *table))
            continue;
        const TFactionDef* def = f->GetDefinition();
        // An empty OnlySatellite lets any faction liberate the nation; a filled one must list this
        // faction's tag.
        if (def && !def->OnlySatellite.empty() && !IsTagListed(def->OnlySatellite, tag)) continue;
        // Only the first capital region decides. If a third faction owns it, the nation is not
        // offered, even when the other faction holds the rest of its capitals.
        if (table->GetOwner(f->GetFirstCapitalRegion()) == other) out.push_back(f);
    }
    // The tribes whose home is the capital of an area the other faction
    // dominates (its capital status 3).
    const TColonialModule* colonial = colonialModule(*this);
    for (int32_t i = 0; colonial && i < colonial->Count(); ++i) {
        const TColonialArea* a = colonial->Get(i);
        const int32_t capital = a->CapitalRegionUID;
        if (capital < 0 || a->GetCapitalColStatus() != 3 || a->GetCapitalColMaster() != other)
            continue;
        for (int32_t k = 0; k < Owner->Count(); ++k) {
            TFaction* f = Owner->Get(k);
            // The faction must have a record of the area's capital before its first capital region
            // is compared with it.
            if (f->GetKind() != 3 || f->Capitals.Count() == 0 || !f->Regions.Find(capital))
                continue;
            // Two areas naming the same capital would reach the same faction twice, so it is added
            // only if not yet listed.
            if (f->GetFirstCapitalRegion() == capital &&
                std::find(out.begin(), out.end(), f) == out.end())
                out.push_back(f);
        }
    }
}

int32_t TFaction::GetReparationsWorth() {
    const TSettings& s = Settings();
    const int64_t stock = static_cast<int64_t>(GetTradableStockValue()) + GetMoney() + GetCapital();
    // Building costs from all the region records are pooled first and converted to a goods list
    // once, which the economy module then values. Structures without a definition add nothing, and
    // without an economy module the whole structure part is 0.
    TAssets costs;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* r = Regions.Get(i);
        for (int32_t k = 0; r && k < r->Structures.Count(); ++k)
            if (const TStrucDef* d = r->Structures.Get(k)->GetDefinition())
                ::AddAssets(costs, d->Cost);
    }
    TDoubleList mercs;
    AssetsToDoubleList(costs, mercs, true);
    const TGameSim* game = Owner ? Owner->Owner : nullptr;
    const int64_t structures = game && game->EcoModule ? game->EcoModule->GetListValue(mercs) : 0;
    const int64_t worth = static_cast<int64_t>(percentOf(stock, s.dipRepaStockWorthCoeff)) +
                          percentOf(structures, s.dipRepaStrucWorthCoeff);
    return Saturate32(worth * s.dipReparationsMaxPerc);
}

// At most 80 percent of the money in hand can be asked for in one payment: with 1000 in hand, a
// demand of 1500 becomes 800 and one of 500 stays as it is.
int32_t TFaction::CapReparationsPayment(int32_t amount) const {
    return std::min(amount, RoundHalfEven(GetMoney() * 0.8));
}

// Each payment is charged by its place in the series: 1 to 5, 6 to 10, then the rest. With
// divisors of 10, 20 and 50, twelve payments of 100 cost 5 x 10 + 5 x 5 + 2 x 2 = 79. A divisor
// below 1 counts as 1, which rules out division by zero.
int32_t TFaction::GetReparationsWarScoreCost(int32_t amount, int32_t payments) const {
    const TSettings& s = Settings();
    double cost = 0;
    for (int32_t n = 1; n <= payments; ++n) {
        const int32_t divisor = n <= 5    ? s.dipWSCostRepMoney5
                                : n <= 10 ? s.dipWSCostRepMoney10
                                          : s.dipWSCostRepMoneyRest;
        cost += static_cast<double>(amount) / std::max(1, divisor);
    }
    // Rounds up, so a fraction of a point costs a whole one. The tiny subtraction stops
    // floating-point drift from turning an exact 20 into 21. With no payments the cost is 0.
    return Saturate32(static_cast<int64_t>(std::ceil(cost - 1e-9)));
}

// The price per hundred of the second amount depends on attribute 80, with 50 for any code but 0,
// 1 and 2. The first amount grows dearer with the number of national regions. With 4 national
// regions and code 0, amounts of 20 and 10 cost (20 x 90 + 10 x 100) / 100 = 28.
int32_t TFaction::GetDemobilizeWarScoreCost(int32_t first, int32_t second) {
    const int32_t national = GetNationalRgns().Count();
    int32_t price = 50;
    switch (Attributes.GetValueByCode(80)) {
        case 0:
            price = 100;
            break;
        case 1:
            price = 125;
            break;
        case 2:
            price = 200;
            break;
        default:
            break;
    }
    const double cost = (static_cast<double>(first) * (10.0 * national + 50) +
                         static_cast<double>(second) * price) /
                        100.0;
    return RoundHalfEven(cost);
}

// ---------------------------------------------------------------------------
// Chance of war

void TFaction::GetRegionsNearNational(TIntList& out, int32_t steps) {
    // Merges the surroundings of each national region into one list without duplicates. National
    // regions count here whether or not the faction still owns them.
    out.Clear();
    TIntList near;
    const TIntList& national = GetNationalRgns();
    for (int32_t i = 0; i < national.Count(); ++i) {
        RegionDefs().GetRegionsList(national.Items(i), near, steps, true, nullptr);
        for (int32_t k = 0; k < near.Count(); ++k)
            if (out.IndexOf(near.Items(k)) < 0) out.Add(near.Items(k));
    }
}

// A neighbour is an owner of land within two steps of this faction's national regions. The
// relation need not be mutual, because each side starts from its own national regions.
void TFaction::GetNeighbourFactions(std::vector<TFaction*>& out) {
    out.clear();
    const TRegionCmns* table = regionTable(*this);
    if (!table) return;
    TIntList near;
    GetRegionsNearNational(near, 2);
    for (int32_t i = 0; i < near.Count(); ++i) {
        TFaction* owner = table->GetOwner(near.Items(i));
        if (!owner || owner == this || isSpecialTag(*owner)) continue;
        if (std::find(out.begin(), out.end(), owner) == out.end()) out.push_back(owner);
    }
}

// The history trend test behind a contentious reason; reason 3 (a
// neighbour's build-up) reads the border test of reason 20. Each test
// looks back over its own span (five, eight or ten turns).
bool TFaction::IsBuildingUp(int32_t reason) const {
    switch (reason) {
        case 20:
        case 3:
            return IsRisingShare1703();
        case 11:
            return IsRisingShare1704();
        case 12:
            return HasGrown1700();
        case 13:
            return HasGrown1701();
        case 18:
            return HasGrown1730();
        case 14:
            return HasGrown1707();
        case 15:
            return HasGrown1708();
        case 19:
            return HasGrown1710();
        case 17:
            return HasGrown1711();
        case 16:
            return HasGrown1712();
        default:
            // Reasons that rest on relations, treaties or rulers have no trend to test and end
            // here.
            return false;
    }
}

// Gathers reasons for conflict as pairs of reason code and weight. The weights are relative:
// DrawContentiousMatter uses them as odds, GetContentiousWeight adds them up for the chance of
// war.
void TFaction::GetContentiousMatters(TFaction* other, TDoubleList& matters, TIntList& allies) {
    matters.Clear();
    allies.Clear();
    if (!other) return;
    const bool military = hasMilitaryItemWith(*this, *other);
    const int32_t rel = GetRelationship(other, false);
    const int32_t selfNaval = FactionPower(*this, 2), otherNaval = FactionPower(*other, 2);
    if (rel <= -25) addMatter(matters, allies, 1, std::abs(rel), -1);
    // The neighbour search is costly and runs only when the other side is not clearly weaker. The
    // second flag tells "not a neighbour" apart from "not looked up", which the test table below
    // needs.
    bool neighbour = false, neighbourKnown = false;
    if (!strongerBy(*this, *other, 2) && !military && rel < 50) {
        std::vector<TFaction*> neighbours;
        GetNeighbourFactions(neighbours);
        neighbourKnown = true;
        neighbour = std::find(neighbours.begin(), neighbours.end(), other) != neighbours.end();
        // A neighbour matters only while it builds up. A distant faction matters only if this one
        // stays weaker even with its land power tripled.
        if (neighbour && other->IsBuildingUp(3))
            addMatter(matters, allies, 3, 300, -1);
        else if (!neighbour && !strongerBy(*this, *other, 3))
            addMatter(matters, allies, 2, 100, -1);
    }
    // A military treaty silences the trend tests only while relations are at 25 or better.
    if (!military || rel < 25) {
        struct Test {
            int32_t reason;
            bool extra;
        };
        // The second column is a precondition checked before the trend. Reason 20 is dropped for a
        // known neighbour because reason 3 has already read the same border trend. Most of the
        // others marked with naval power apply only if this faction has some itself.
        const Test tests[] = {
            {20, !(neighbourKnown && neighbour)},
            {11, selfNaval > 0},
            {12, true},
            {13, selfNaval > 0},
            {18, true},
            {14, true},
            {15, selfNaval > 0},
            {19, selfNaval > 0},
            {17, otherNaval < selfNaval},
            {16, selfNaval > 0},
        };
        for (const Test& t : tests)
            if (t.extra && other->IsBuildingUp(t.reason))
                addMatter(matters, allies, t.reason, 100, -1);
    }
    if (Settings().rulEconomyMode == 2 && other->GetTariffLevel() > GetTariffLevel())
        addMatter(matters, allies, 2, 2LL * other->GetTariffLevel(), -1);
    // A bias of 100 is neutral and each point below it weighs double, so 60 gives 80. Imperialism
    // counts from 5 upwards at 20 a level, so 7 gives 60.
    if (rel < 75) {
        const int32_t attitude = AIGuide.GetDiploRelBias(other->GetTag());
        if (attitude < 100) addMatter(matters, allies, 5, 2LL * (100 - attitude), -1);
        const int32_t imperialism = other->Rulers.GetImperialism();
        if (imperialism > 4) addMatter(matters, allies, 6, 20LL * (imperialism - 4), -1);
    }
    std::vector<TDiploObject*> items;
    GetTreatyAttribWithAny(items, "*Military*", 1);
    for (TDiploObject* o : items)
        if (TFaction* a = o->GetOtherSide(this); a && a != other) {
            // An ally's quarrel becomes this faction's own: an ally at -20 with the other faction
            // adds 120 here, but 55 under a support treaty below. A partner with both treaties is
            // entered for each.
            const int32_t r = a->GetRelationship(other, false);
            if (r < 0) addMatter(matters, allies, 8, std::abs(r) + 100LL, a->GetUID());
        }
    GetTreatyAttribWithAny(items, "*DipSupport*", 1);
    for (TDiploObject* o : items)
        if (TFaction* a = o->GetOtherSide(this); a && a != other) {
            const int32_t r = a->GetRelationship(other, false);
            if (r < 0) addMatter(matters, allies, 7, std::abs(r) + 35LL, a->GetUID());
        }
    if (!military || rel < 25) {
        // Codes 0 and 1 form one camp, 2 and 3 the other. Any further code gives -1 and belongs to
        // neither, so it causes no quarrel.
        auto camp = [](const TFaction& f) {
            const int32_t v = f.Attributes.GetValueByCode(30);
            return v == 0 || v == 1 ? 0 : v == 2 || v == 3 ? 1 : -1;
        };
        const int32_t a = camp(*this), b = camp(*other);
        if (a >= 0 && b >= 0 && a != b) addMatter(matters, allies, 9, 100, -1);
    }
    // Holds when this faction has less than a third of the other's points: 10 against 31 passes
    // (30 < 31), 10 against 30 does not. The product is formed in 64 bits to avoid overflow.
    if (rel < 75 && static_cast<int64_t>(GetVP()) * 3 < other->GetVP())
        addMatter(matters, allies, 10, 100, -1);
}

// Draws one reason at random with its weight as the odds. The codes start at 1, so 0 can only mean
// that there was nothing to draw.
int32_t TFaction::DrawContentiousMatter(TFaction* other) {
    TDoubleList matters;
    TIntList allies;
    GetContentiousMatters(other, matters, allies);
    if (matters.Count() == 0) return 0;
    TRandomBag bag;
    for (int32_t i = 0; i < matters.Count(); ++i)
        bag.Add(matters.Keys.Items(i), matters.Values.Items(i), true);
    return bag.Count() == 0 ? 0 : bag.Draw(false, false);
}

int32_t TFaction::GetContentiousWeight(TFaction* other) {
    TDoubleList matters;
    TIntList allies;
    GetContentiousMatters(other, matters, allies);
    int64_t sum = 0;
    for (int32_t i = 0; i < matters.Count(); ++i) sum += matters.Values.Items(i);
    return Saturate32(sum);
}

// Builds a sum of gains and losses step by step, then scales it by the bias against the other
// faction and the weight of the contentious matters. A military treaty with the target or a war
// already threatening ends it at 0.
int32_t TFaction::GetChanceDOWAgainst(TFaction* other) {
    if (!other || hasMilitaryItemWith(*this, *other) || IsAtWarThreatened()) return 0;
    const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
    const TDiplomacyDef* dow = defs ? defs->GetByAttribute("*DOW*") : nullptr;
    if (!dow) {
        AddToLog({"TFaction.GetChanceDOWAgainst", "Unable to find Declaration of War in DB."},
                 lsError, loPadFirst, MainChannel);
        return 0;
    }
    double chance = 0;
    // Declared outside the try block so that the handler can name the step that failed. It must be
    // updated before each step begins.
    std::string stage = " Relationship";
    try {
        const int32_t rel = GetRelationship(other, false);
        // Integer division drops the fraction: relations of -50 give 8, relations of 40 give -6.
        chance = -rel / 6;
        stage = " Cbt Power";
        int32_t eLand = 0, eNaval = 0, aLand = 0, aNaval = 0;
        GetWarPartnersPower(eLand, eNaval);
        GetMilitaryAlliesPower(aLand, aNaval, true);
        // The harsher test comes first, as a side that meets it would usually meet the milder one
        // too. With no naval power, land 10 against 30 costs 12 (25 < 30) and against 20 costs 8
        // (15 < 20).
        if (aLand * 2.5 + aNaval / 3.0 < eLand + eNaval / 4.0)
            chance -= 12;
        else if (aLand * 1.5 + aNaval / 3.0 < eLand + eNaval / 5.0)
            chance -= 8;
        // Superior strength raises the chance only when relations are not positive, whereas
        // inferior strength lowers it in any case.
        if (rel <= 0) {
            if (eLand * 2.5 + eNaval / 3.0 < aLand + aNaval / 4.0)
                chance += 15;
            else if (eLand * 1.5 + eNaval / 3.0 < aLand + aNaval / 5.0)
                chance += 10;
        }
        stage = " Borders";
        // Reads the series at the previous turn. Without a game the turn counts as 1, which gives
        // 0.
        const int32_t last = (Game ? Game->Turn : 1) - 1;
        const double s = History.GetOverTurnsData(1703, last);
        const double f = other->History.GetOverTurnsData(1703, last);
        // With 40 on this side, 90 on the other costs 12 and 70 costs 8. At relations of 0 or
        // less, 15 adds 15 and 25 adds 10.
        if (f > 2 * s)
            chance -= 12;
        else if (f > 1.5 * s)
            chance -= 8;
        if (rel <= 0) {
            if (2 * f < s)
                chance += 15;
            else if (1.5 * f < s)
                chance += 10;
        }
        stage = " Objectives";
        const TRegionCmns* table = regionTable(*this);
        for (int32_t i = 0; table && i < GetObjectiveCount(); ++i)
            if (table->GetOwner(GetObjectiveAt(i)) == other)
                chance += TRegionCmns::GetVPLevel(GetObjectiveValueAt(i));
        stage = " CBs";
        // The plain treaty attribute adds 5. Together with "*AutoCBPen*" it adds 15 to 40 instead,
        // more as relations get worse.
        if (HasTreatyAttribWith(other, "*CB*", false, 1)) {
            if (HasTreatyAttribWith(other, "*AutoCBPen*", false, 1))
                chance += rel < 0 ? 40 : rel < 25 ? 25 : 15;
            else
                chance += 5;
        }
        stage = " Contentious matters";
        const double w = GetContentiousWeight(other);
        // The power below 1 flattens large sums: a weight of 100 gives 0.4 and 1000 gives 2.51,
        // with a ceiling of 3.
        const double k = std::min(300, RoundHalfEven(std::pow(w, 0.8))) / 100.0;
        stage = " Diplo & Rel bias";
        const std::string main = dow->GetMainAttribute();
        const int32_t g = main.empty() ? AIGuide.GetDiploRelBias(other->GetTag())
                                       : AIGuide.GetDiploItemBias(other->GetTag(), main);
        const double b = (100 - g) / 100.0;
        // A sum of 20 with a bias of 60 (b = 0.4) and a weight of 100 (k = 0.4) gives 16. Only the
        // upper end is limited, so callers must expect negative results.
        return std::min(RoundHalfEven(chance * (b + k)), 100);
    } catch (const std::exception& e) {
        AddToLog({"TFaction.GetChanceDOWAgainst", "Exception caught:", e.what(),
                  std::to_string(other->GetUID()) + " " + other->GetName() + stage},
                 lsError, loPadFirst, MainChannel);
    }
    // Reached only after an exception: returns what was summed up to the failed step, without the
    // final scaling or the limit of 100.
    return static_cast<int32_t>(chance);
}
