// The computer player's spending on forces, once per production turn:
// replacements for the units it has, then new units from its force pool.
// Every purchase is a request in the faction's actor list, exactly as a
// person's recruitment panel leaves it; the host raises and pays each unit
// when it resolves the turn (and drops, unpaid, one it cannot afford then).
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

// Two variants buy new units, and both fill random bags with weights, draw from them, and register
// a purchase with ChangeSimpleActorBuilt. BuildNewUnitsRegional puts every unit it could raise in
// one bag and also keeps to the MilSpend budget when the economy mode is above 1. BuildNewUnits
// draws a model family first and then a unit of that family, favouring theaters and capitals.
// Requests are not paid at once, so both variants test a unit's cost together with that of the
// requests already pending, and subtract requests when they work out what the pool still holds.
// BuildReplacements stands apart and passes the work to the faction with the same MilSpend.
constexpr double EmergencyLocalRatio = 1.5;
// Percentages of the weight, so in an emergency 800 makes militia eight times as likely to be
// drawn and 500 makes line infantry five times as likely.
constexpr int32_t EmergencyMilitiaPercent = 800, EmergencyLinePercent = 500;
constexpr int32_t SteelRichPercent = 200, ConscriptRichMilitiaPercent = 200;
constexpr int32_t ExtraDraws = 2, LeastDraws = 5;
constexpr int32_t ReplacementActor = 5100;
constexpr int32_t FamilyMilitia = 42, FamilyLineInfantry = 23, FamilyTransport = 95;

// The model that stands for the definition: its first, or its second when
// the first only supports.
const TModel* representative(const TUnitDef& def) {
    // Null when the definition has no models, so callers must test the result before reading a
    // cost or a family.
    const TModel* first = def.ModelCounts.Count() > 0 ? def.GetFirstModel() : nullptr;
    if (first && first->IsSupport && def.ModelCounts.Count() > 1) return def.GetSecondModel();
    return first;
}

// The definition's recruitment area (its "Area", else its "AltArea"); none
// when neither names a known area.
const TArea* recruitmentArea(const TUnitDef& def) {
    // The second area is read only when the first is -1. A first area that is set but unknown
    // gives null and does not fall back to the second.
    const int32_t uid = def.Area != -1 ? def.Area : def.AltArea;
    return uid == -1 ? nullptr : Areas().FindByUID(uid);
}

// Without a game or its region commons the answer is false, so an area counts as blocked only when
// the commons say so.
bool allRegionsBlocked(const TGameSim* game, const TArea& area) {
    return game && game->RegionCmns && game->RegionCmns->AreAllBlocked(area);
}

// The families the models of the module carry: the keys of the pool
// ratios that name a family (the others name a unit definition).
std::set<int32_t> modelFamilies() {
    std::set<int32_t> out;
    for (int32_t i = 0; i < Models().Count(); ++i)
        if (const TModel* m = Models().Get(i)) out.insert(m->Family);
    return out;
}

// The gate of a drawn family in the pool-ratio variant.
bool familyGateOpen(int32_t family, int32_t money, int32_t steel, int32_t conscripts) {
    // The arguments are the levels from GetMoneyLevel and its kin, not amounts of stock. A family
    // without a case passes at any level, so a new family that needs a gate must be added here.
    switch (family) {
        case 0:
        case 11:
            return money >= 2;
        case 12:
            return !Settings().rulCombi;
        case 22:
        case 23:
        case 32:
        case 33:
        case 34:
        case 42:
        case 52:
        case 53:
            return conscripts >= 1;
        case 62:
        case 63:
            return steel >= 1;
        case 64:
            return steel >= 2;
        case 72:
        case 73:
        case 74:
        case 75:
        case 76:
            return money >= 1 && steel >= 1;
        case 92:
        case 96:
            return money >= 2 && steel >= 2;
        case 93:
        case 94:
        case 95:
        case 97:
        case 99:
        case 100:
            return money >= 2 && steel >= 1;
        default:
            return true;
    }
}

// Families whose share BuildNewUnits doubles when the steel level is above 3. The list is separate
// from the gates above: 98 is in it but has no gate of its own.
bool isSteelRichFamily(int32_t family) {
    switch (family) {
        case 63:
        case 64:
        case 92:
        case 93:
        case 96:
        case 98:
        case 99:
        case 100:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Twice the sum of the lower level in each pair. Steel 3, money 2 and conscripts 4 give 2 x (2 + 2
// + 3) = 14; with steel 0 only the money and conscripts pair is left, giving 4. Two levels at zero
// give nothing, and a negative sum is raised to zero.
int32_t TAIEngine::UnlimitedPoolShare(int32_t steel, int32_t money, int32_t conscripts) {
    return std::max(0, 2 * (std::min(steel, money) + std::min(money, conscripts) +
                            std::min(steel, conscripts)));
}

// True on the game's first turn, or when at least one capital has a local ratio of 1.5 or less and
// is not under enemy control. A capital the enemy already controls does not raise the alarm by
// itself.
bool TAIEngine::IsEmergencyBuild(TFaction& faction) {
    if (GameSim && GameSim->Turn == GameSim->FirstTurn) return true;
    for (int32_t i = 0; i < faction.Capitals.Count(); ++i) {
        const TRegion* r = faction.Regions.Fetch(faction.Capitals.Keys.Items(i), true);
        if (r && r->AIValues().LocalRatio <= EmergencyLocalRatio &&
            !r->IsEnemyControlled(false, false))
            return true;
    }
    return false;
}

// Returns true when there is nothing to do, so a false result comes only from the faction's own
// BuildReplacements.
bool TAIEngine::BuildReplacements(TFaction& faction) {
    if (faction.GetAILevel() == 0) return true;
    // The computer's orders pass the host's check of a player's: without
    // the replacements option among its options a faction's orders of
    // replacements would be refused.
    bool offered = false;
    // Called only for the flag it fills in; the record it looks up is not used.
    faction.GetActorPoolRec(ReplacementActor, "NULL", &offered);
    if (!offered) return true;
    const int64_t started = plat::perfCounter();
    // The budget goes in by pointer, so the callee works on the same MilSpend that
    // BuildNewUnitsRegional checks its units against.
    const bool ok = faction.BuildReplacements(&MilSpend);
    AILog({"Ended BuildReplacements", ElapsedMs(started), "ms"});
    return ok;
}

bool TAIEngine::BuildNewUnitsRegional(TFaction& faction) {
    const int64_t started = plat::perfCounter();
    AILog({"Entering BuildNewUnits (_BNU_)"});
    // Skipping a turn without production counts as success, so the caller sees true although
    // nothing was bought.
    if (!GameSim || !GameSim->IsProductionTurn()) {
        AILog({"Ended BuildNewUnits, not a production turn", ElapsedMs(started), "ms"});
        return true;
    }
    const TSettings& s = Settings();
    const bool verbose = s.Verbosity_AI_BNU;
    std::string label = "Init";
    return GuardedAt("TAIEngine.BuildNewUnits", label, false, [&] {
        int32_t steel = GetSteelLevel(faction), money = GetMoneyLevel(faction),
                conscripts = GetConscriptsLevel(faction);
        AILog(
            {"Steel Level", steel, "Amount", SaturatingAdd(faction.GetSteel(), faction.GetWSU())});
        AILog({"Money Level", money, "Amount", faction.GetMoney()});
        AILog({"Conscripts Level", conscripts, "Amount", faction.GetConscripts()});
        const bool emergency = IsEmergencyBuild(faction);
        if (emergency) AILog({"_BNU_", "Emergency build ON"});
        const auto poolOf = [&](const TUnitDef& def) {
            // A pool of 999 is replaced by a figure that follows the asset levels. The levels are
            // captured by reference, so refreshing them after purchases changes this figure too.
            const int32_t pool = faction.GetForcePool(def, false);
            return pool == 999 ? UnlimitedPoolShare(steel, money, conscripts) : pool;
        };
        // What the pool still allows after the units on the map and those already requested: a
        // pool of 5 with 3 on the map and 1 requested leaves 1. A pool smaller than what is held
        // gives 0, not a negative number.
        const auto availableOf = [&](const TUnitDef& def, int32_t& onMap, int32_t& requested) {
            onMap = faction.GetUnitDefCount(def.UID);
            requested = faction.GetSimpleActorBuilt(def.UID);
            return static_cast<int32_t>(
                std::max<int64_t>(0, int64_t{poolOf(def)} - onMap - requested));
        };
        // The pool ratios are read here as build percentages keyed by the
        // unit definition (see GetAIPoolRatios).
        const TDoubleList ratios = faction.GetAIPoolRatios();
        const int32_t land = faction.AIGuide.LandBuildCoeff, nav = faction.AIGuide.NavBuildCoeff;
        const int32_t morale = faction.GetMorale();
        TRandomBag bag;
        int64_t totalAvail = 0, totalHeld = 0;
        for (int32_t i = 0; i < faction.ForcePool.Count(); ++i) {
            const int32_t uid = faction.ForcePool.Keys.Items(i);
            const TUnitDef* def = UnitDefs().Get(uid);
            if (!def) continue;
            label = "Checking " + std::to_string(uid) + " " + def->Name;
            int32_t onMap = 0, requested = 0;
            const int32_t avail = availableOf(*def, onMap, requested);
            // Both totals are taken before the skips below, so units that are used up or cannot be
            // raised still count in the number of draws.
            totalAvail += avail;
            totalHeld += int64_t{onMap} + requested;
            if (avail == 0) continue;
            // A unit no region can raise would be asked for every turn and
            // dropped by the host every turn.
            if (!faction.HasBuildRegion(*def)) {
                if (verbose) AILog({"No region can raise", uid, def->Name, "skipped"});
                continue;
            }
            int32_t ratio = 100;
            ratios.TryGetValue(uid, ratio, 100);
            // A percentage times a count: a ratio of 150 with 4 available gives 600. The percent
            // scale stays in through all the corrections and is divided out only for the final
            // weight.
            double w = static_cast<double>(ratio) * avail;
            const bool fleet = def->GetFirstModelKind() == 2;
            // Shifts the weight between fleets and land forces by the two build coefficients. With
            // land 50 and naval 100, a weight of 600 becomes 1200 for a fleet and 300 for a land
            // unit. Both must be positive, since each serves as the divisor in one of the cases.
            if (land > 0 && nav > 0)
                w = fleet ? RandomRound(nav * w / land) : RandomRound(land * w / nav);
            const TModel* rep = representative(*def);
            // Only fleets that cost steel or war supply follow the steel level: above 4 the weight
            // doubles, at 2 or below it halves, and at 3 or 4 it stays.
            if (fleet && rep && SaturatingAdd(rep->Cost.Steel, rep->Cost.WarSupply) > 0) {
                if (steel > 4)
                    w = RoundHalfEven(w * SteelRichPercent / 100.0);
                else if (steel <= 2)
                    w = RoundHalfEven(w / SteelRichPercent * 100.0);
            }
            // With morale below 95 and an opposing naval power more than twice its own, the
            // faction cuts its transports in proportion. Own power 20 against 100 turns a weight
            // of 600 into 120. The doubling is done in 64 bits so that it cannot overflow.
            if (morale < 95 && fleet && 2 * int64_t{AllOwnPowNav} < AllOppPowNav &&
                def->HasFamily(FamilyTransport))
                w = RoundHalfEven(AllOwnPowNav * w / std::max(1, AllOppPowNav));
            // The family comes from the representative model, so a unit whose first model only
            // supports is judged by its second.
            if (emergency && rep && rep->Family == FamilyMilitia)
                w = RoundHalfEven(w * EmergencyMilitiaPercent / 100.0);
            else if (emergency && rep && rep->Family == FamilyLineInfantry)
                w = RoundHalfEven(w * EmergencyLinePercent / 100.0);
            // Removes the percent scale, so 600 becomes a weight of 6.
            const int32_t weight = RandomRound(w / 100.0);
            if (verbose) AILog({"Adding", uid, def->Name, "Coeff:", weight});
            bag.Add(uid, weight, true);
        }
        int32_t draws = SaturatingAdd(faction.GetVPAccrual(), ExtraDraws);
        // The two particular kinds of war are tested before war in general, which takes what they
        // leave. An accrual of 10 gives 12 draws to start from: 36 in total war, 6 in limited war,
        // 18 in another war and 3 at peace.
        if (faction.IsAtTotalWar())
            draws = RoundHalfEven(int64_t{draws} * 300, 100);
        else if (faction.IsAtLimitedWar())
            draws = RoundHalfEven(int64_t{draws} * 50, 100);
        else if (faction.IsAtWar())
            draws = RoundHalfEven(int64_t{draws} * 150, 100);
        else
            draws = RoundHalfEven(int64_t{draws} * 25, 100);
        // Scales the draws by the part of the pool still free: 36 draws with 10 available and 30
        // held give 9. The floor of 5 applies only if some draws were left. At peace an accrual of
        // 0 gives half a draw, which rounds to none, while an accrual of 1 rounds up to one draw
        // and is then lifted to 5. The test on the totals also prevents a division by zero.
        if (draws > 0 && totalAvail + totalHeld > 0)
            draws =
                std::max(LeastDraws, RoundHalfEven(static_cast<double>(draws) * totalAvail /
                                                   static_cast<double>(totalAvail + totalHeld)));
        if (verbose) AILog({"Number of Draw", draws});
        const int32_t mode = s.rulEconomyMode;
        int32_t bought = 0;
        while (bag.Count() > 0 && draws >= 1) {
            const int32_t uid = bag.Draw(true, false);
            // Counted before any test, so a unit that is then skipped uses up a draw as well. This
            // bounds the loop even when nothing can be afforded.
            --draws;
            const TUnitDef* def = UnitDefs().Get(uid);
            if (!def) continue;
            if (verbose) AILog({"Picking", uid, def->Name});
            label = "Picking " + std::to_string(uid) + " " + def->Name;
            int32_t onMap = 0, requested = 0;
            // Worked out again for each draw, because an earlier purchase of the same unit may
            // have used up what was free when the bag was filled.
            const int32_t avail = availableOf(*def, onMap, requested);
            if (verbose) AILog({"On Map", onMap, "Requested", requested, "In Pool", avail});
            if (avail < 1) continue;
            const TArea* area = recruitmentArea(*def);
            // A unit without a recruitment area passes, as there is no area to be blocked.
            if (area && allRegionsBlocked(GameSim, *area)) {
                if (verbose) AILog({"No possible region in recruitment area, skipped"});
                continue;
            }
            label = "Asset cost " + std::to_string(uid) + " " + def->Name;
            TAssets cost;
            faction.GetUnitDefCost(*def, cost);
            // The military budget is the planning share: it must cover the
            // unit, and gives it up only once the unit is requested.
            if (mode > 1 && !StockCoversAssets(MilSpend, cost, 100)) {
                if (verbose) AILog({"Too costly compared to Military budget, skipped"});
                continue;
            }
            // Adds the cost of all pending requests to the unit's own, since the assets do not
            // show those requests yet. With requests worth 80 money, a unit of 30 is tested as
            // 110.
            TAssets total = cost, pending;
            std::array<int32_t, 8> subtypes{};
            faction.GetRequestedActorsCosts(subtypes, pending);
            ::AddAssets(total, pending);
            if (faction.CanChangeAssets(total, 0)) {
                // Only this unit's cost leaves the budget. The pending ones were part of the total
                // for the asset test alone, and taking them here would charge earlier purchases
                // again.
                if (mode > 1) StockDeductAssets(MilSpend, cost);
                faction.ChangeSimpleActorBuilt(uid, 1);
                ++bought;
                const TModel* rep = representative(*def);
                const std::string family = FamilyToText(rep ? rep->Family : -1);
                if (area)
                    AILog({"_BNU", "Buying Unit", def->Name, "Family ID", family, "Area",
                           area->Name});
                else
                    AILog({"_BNU", "Buying Unit", def->Name, "Family ID", family, "no Area"});
                // After every tenth purchase the levels are read again, which changes what a pool
                // of 999 allows from then on. Weights already in the bag stay as they were.
                if (mode <= 1 && bought % 10 == 0) {
                    steel = GetSteelLevel(faction);
                    money = GetMoneyLevel(faction);
                    conscripts = GetConscriptsLevel(faction);
                }
                continue;
            }
            if (verbose) {
                AILog({"Too costly compared to National assets, skipped"});
                AILog({"Assets/Costs:", "Conscripts", faction.GetConscripts(), total.Conscript,
                       "WSU", faction.GetWSU(), total.WarSupply, "Money", faction.GetMoney(),
                       total.Money});
            }
            if (faction.GetConscripts() >= total.Conscript && faction.GetWSU() >= total.WarSupply &&
                faction.GetMoney() >= total.Money)
                AILog(
                    {"Problem", "This unit costs asset wich ARE NOT Money, Conscript, WSU/Steel"});
        }
        AILog({"Ended BuildNewUnits", "Bought:", bought, ElapsedMs(started), "ms"});
        return true;
    });
}

// Weighs each family by how far the forces on the map fall short of its share, then spends a fixed
// number of steps on drawing a family and a unit within it. Returns true as well when there are no
// shares, no theaters or no production this turn.
bool TAIEngine::BuildNewUnits(TFaction& faction) {
    // The pool ratios are read here as shares keyed by model family; keys
    // that no model's family answers name a unit definition's ratio and
    // are left out.
    const std::set<int32_t> families = modelFamilies();
    std::vector<std::pair<int32_t, int32_t>> shares;
    {
        const TDoubleList ratios = faction.GetAIPoolRatios();
        for (int32_t i = 0; i < ratios.Count(); ++i)
            if (families.count(ratios.Keys.Items(i)))
                shares.emplace_back(ratios.Keys.Items(i), ratios.Values.Items(i));
    }
    if (shares.empty()) {
        AILog({"BuildNewUnits not possible, no Pool Ratios set (_BNU_)"});
        return true;
    }
    const int64_t started = plat::perfCounter();
    AILog({"Entering BuildNewUnits (_BNU_)"});
    if (!GameSim || !GameSim->IsProductionTurn()) {
        AILog({"Ended BuildNewUnits", ElapsedMs(started), "ms"});
        return true;
    }
    std::string label = "Init";
    return GuardedAt("TAIEngine.BuildNewUnits", std::string(), false, [&] {
        int32_t money = GetMoneyLevel(faction), steel = GetSteelLevel(faction),
                conscripts = GetConscriptsLevel(faction);
        // The list is rebuilt once if empty. The number of steps and the choice of areas both rest
        // on it, so without theaters nothing is bought.
        if (faction.TheaterList.Count() == 0) faction.RebuildTheaterList();
        if (faction.TheaterList.Count() == 0) return true;
        // Three theaters give 25 steps. A step is an attempt, not a purchase: a closed gate, an
        // empty unit bag or a cost too high uses one up.
        const int32_t steps = 5 * faction.TheaterList.Count() + 10;
        const bool emergency = IsEmergencyBuild(faction);
        const int64_t elements =
            int64_t{faction.CountLandElements(true)} + faction.CountNavalElements(true);
        int64_t shareSum = 0;
        for (const auto& [family, ratio] : shares) shareSum += ratio;
        // Brings the shares to a sum of 100, whatever they add up to: shares totalling 50 give a
        // factor of 2. The lower limit of 1 avoids a division by zero.
        const double factor = 100.0 / static_cast<double>(std::max<int64_t>(shareSum, 1));
        TRandomBag familyBag;
        for (const auto& [family, ratio] : shares) {
            // A plain local: a lambda may not capture a structured binding
            // under every compiler the project builds with.
            int32_t r = ratio;
            label = "Family " + std::to_string(family);
            // The number of elements the family would have if the map matched the shares. A ratio
            // of 10 with 200 elements and a factor of 2 expects 40.
            const int32_t expected =
                RoundHalfEven(static_cast<double>(r) * elements / 100.0 * factor);
            TByteSet only;
            // The set has room for families 0 to 255 only; another number leaves it empty and is
            // not written outside it.
            if (family >= 0 && family < 256) only.set(static_cast<size_t>(family));
            const int32_t onMap = faction.CountElementsInFamilies(only);
            // Changes r in place, so the corrections below multiply one another and each one
            // rounds the result of the last.
            const auto scale = [&r](int32_t percent) {
                r = RoundHalfEven(int64_t{r} * percent, 100);
            };
            // With 40 expected, none on the map multiplies the ratio by 10, up to 8 by 5 and up to
            // 20 by 2.5; from 60 it falls to 75 percent and from 100 to 40 percent. The range
            // between is left alone. The outer limits are tested first, or the milder ones would
            // catch their cases. When nothing is expected the step is skipped, as k would divide
            // by zero.
            if (expected > 0) {
                if (onMap == 0) {
                    scale(1000);
                } else {
                    const double k = static_cast<double>(onMap) / expected;
                    if (k <= 0.2)
                        scale(500);
                    else if (k <= 0.5)
                        scale(250);
                    else if (k >= 2.5)
                        scale(40);
                    else if (k >= 1.5)
                        scale(75);
                }
            }
            if (steel > 3 && isSteelRichFamily(family)) scale(SteelRichPercent);
            // Together with the emergency below, militia gets 2 x 8 = 16 times its ratio.
            if (conscripts > 3 && family == FamilyMilitia) scale(ConscriptRichMilitiaPercent);
            if (emergency && family == FamilyMilitia) scale(EmergencyMilitiaPercent);
            if (emergency && family == FamilyLineInfantry) scale(EmergencyLinePercent);
            // The cap comes after all the corrections, so strongly boosted families end up level:
            // 20 raised sixteenfold is 320 and counts as 255.
            const int32_t weight = std::min(255, r);
            AILog({"_BNU", "Adjusted Coefficient for family", FamilyToText(family), weight,
                   "[Expected:", expected, ", On Map:", onMap, "]"});
            familyBag.Add(family, weight, false);
        }
        int32_t bought = 0;
        TRandomBag unitBag;
        for (int32_t step = 0; step < steps && familyBag.Count() > 0; ++step) {
            const int32_t family = familyBag.Draw(true, false);
            if (!familyGateOpen(family, money, steel, conscripts)) continue;
            AILog({"_BNU", "Picked family", FamilyToText(family)});
            label = "Picked family " + std::to_string(family);
            // The bag is shared by all the steps and must be emptied, or units of a family drawn
            // earlier would be bought under this one.
            unitBag.Clear();
            for (int32_t i = 0; i < UnitDefs().Count(); ++i) {
                const TUnitDef* def = UnitDefs().Get(i);
                const TModel* first =
                    def && def->ModelCounts.Count() > 0 ? def->GetFirstModel() : nullptr;
                // The family here is that of the first model, even when it only supports, unlike
                // the representative model used in BuildNewUnitsRegional.
                if (!first || first->Family != family) continue;
                // The pool figure is used as it stands, with no conversion of 999 as in the
                // regional variant. The subtraction is done in 64 bits and cannot fall below zero.
                const int64_t avail =
                    std::max<int64_t>(0, int64_t{faction.GetForcePool(*def, false)} -
                                             faction.GetUnitDefCount(def->UID) -
                                             faction.GetSimpleActorBuilt(def->UID));
                if (avail < 1 || !faction.HasBuildRegion(*def)) continue;
                const TArea* area = recruitmentArea(*def);
                double weight = 0;
                if (!area) {
                    // Units without an area count for less than a third of their number: 10
                    // available weigh 3.
                    weight = avail * 30 / 100.0;
                } else {
                    // An area is accepted if it is a theater itself or if one of its direct
                    // sub-areas is; deeper levels are not searched.
                    bool inTheaters = faction.TheaterList.Contains(area->UID);
                    for (int32_t k = 0; !inTheaters && k < area->SubAreas.Count(); ++k)
                        inTheaters = faction.TheaterList.Contains(area->SubAreas.Items(k));
                    if (!inTheaters || allRegionsBlocked(GameSim, *area)) continue;
                    // The faction's own record of the theater takes precedence, and the area's
                    // general ratio serves only when there is none.
                    const TArea* record = faction.AITheaters.FindByUID(area->UID);
                    const double ratio = record ? record->LandRatio : area->LandRatio;
                    // For 10 available units, an area with a capital weighs 100 when its ratio is
                    // 0.5 or less or there is an emergency, and 30 otherwise. An area without one
                    // weighs 30 when the ratio lies strictly between 0.5 and 2.5, and 10 outside
                    // that range.
                    if (faction.HasCapitalIn(*area))
                        weight = (ratio <= 0.5 || emergency) ? avail * 1000 / 100.0
                                                             : avail * 300 / 100.0;
                    else
                        weight = (ratio > 0.5 && ratio < 2.5) ? avail * 300 / 100.0
                                                              : static_cast<double>(avail);
                }
                // From 26 available units on, the tenfold weight of a threatened capital reaches
                // this cap.
                unitBag.Add(def->UID, std::min(255.0, weight), false);
            }
            if (unitBag.Count() == 0) continue;
            const int32_t uid = unitBag.Draw(true, false);
            const TUnitDef* def = UnitDefs().Get(uid);
            if (!def) continue;
            TAssets cost, pending;
            faction.GetUnitDefCost(*def, cost);
            std::array<int32_t, 8> subtypes{};
            faction.GetRequestedActorsCosts(subtypes, pending);
            // The sums stop at the limit of the type and do not wrap round, so very large pending
            // costs cannot turn negative and look affordable.
            cost.Money = SaturatingAdd(cost.Money, pending.Money);
            cost.WarSupply = SaturatingAdd(cost.WarSupply, pending.WarSupply);
            cost.Conscript = SaturatingAdd(cost.Conscript, pending.Conscript);
            if (!faction.CanChangeAssets(cost, 0)) continue;
            faction.ChangeSimpleActorBuilt(uid, 1);
            // Tested before the count goes up, so the levels are read again after the first, sixth
            // and eleventh purchase and so on. The family gates of the following steps then use
            // the new levels.
            if (bought % 5 == 0) {
                money = GetMoneyLevel(faction);
                steel = GetSteelLevel(faction);
                conscripts = GetConscriptsLevel(faction);
            }
            ++bought;
            AILog({"_BNU", "Buying Unit", def->Name});
        }
        AILog({"Ended BuildNewUnits", "Bought:", bought, ElapsedMs(started), "ms"});
        return true;
    });
}
