// War aims of a faction: objective regions with their victory points and
// capital regions with their weights; the victory-point accruals, the
// victory state at the end of a turn, the ranks by victory points and the
// score of every faction in seven components.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "factionmods/UColonialModule.h"
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// Fixed values of the rules (no option keys).
constexpr int32_t VictoryFriendlyThreshold = 25;
constexpr int32_t VictoryScaleShare = 50;
constexpr int32_t VictoryMoraleFactor = 50;
// Morale 150 reaches this cap exactly: 100 + 50 * 50 / 100 = 125.
constexpr int32_t VictoryMoraleCap = 125;
constexpr int32_t VictoryCandidateLoyalty = 50;
// Stands in for level times VP in GetVictoryVPThreshold, before the division by 100, so without a
// leader the threshold is 10000.
constexpr int32_t VictoryNoLeaderVP = 1000000;

// Percentage points added to the multiplier in GetVPAccrual.
int32_t victoryAILevelBonus(int32_t level) {
    switch (level) {
        case 2:
            return 20;
        case 3:
            return 30;
        case 4:
            return 45;
        default:
            return 0;
    }
}

int32_t victoryClamp(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---------------------------------------------------------------------------
// Objectives

bool TFaction::IsObjective(int32_t regionUID) const {
    return Objectives.ContainsKey(regionUID);
}

// A capital's weight multiplies the objective value: 10 with weight 3 gives 30. A missing or zero
// weight leaves the value as it is, and a capital that is no objective stays at 0.
int32_t TFaction::GetObjectiveValue(int32_t regionUID) const {
    int32_t value = 0;
    Objectives.TryGetValue(regionUID, value, 0);
    int32_t weight = 0;
    Capitals.TryGetValue(regionUID, weight, 0);
    if (weight != 0) value = victoryClamp(static_cast<int64_t>(value) * weight);
    return value;
}

int32_t TFaction::GetObjectiveAt(int32_t index) const {
    return index >= 0 && index < Objectives.Count() ? Objectives.Keys.Items(index) : -1;
}

// The index runs parallel to GetObjectiveAt. This is the stored value without the capital weight
// that GetObjectiveValue applies, and -1 when the index is out of range.
int32_t TFaction::GetObjectiveValueAt(int32_t index) const {
    return index >= 0 && index < Objectives.Count() ? Objectives.Values.Items(index) : -1;
}

int32_t TFaction::GetObjectiveCount() const {
    return Objectives.Count();
}

void TFaction::SetObjective(int32_t regionUID, int32_t value) {
    Objectives.SetValue(regionUID, value, false, false);
}

// The objectives are this faction's own; other is whoever owns the regions now. With asLevels each
// value is turned into its VP level before summing.
int32_t TFaction::GetObjectivesHeldBy(const TFaction* other, bool asLevels) const {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!other || !table) return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < Objectives.Count(); ++i) {
        if (table->GetOwner(Objectives.Keys.Items(i)) != other) continue;
        const int32_t v = Objectives.Values.Items(i);
        sum = SaturatingAdd(sum, asLevels ? TRegionCmns::GetVPLevel(v) : v);
    }
    return sum;
}

// Draws one candidate region at random by weight, or returns -1 when the draw yields nothing.
// Objectives enter the bag by value and interest; a second pass adds candidates of raised interest
// even if they are no objectives, so a region can be added by both passes.
int32_t TFaction::PickObjectiveRegion(const TIntList& candidates, bool allowFriendly,
                                      bool ignoreBans, bool allowEnemy) {
    const bool loyaltyRule = Game && Game->LoyaltyRule != 0;
    auto admitted = [&](int32_t uid) {
        if (!ignoreBans && GetRegionAccessBan(uid, false, false) != 0) return false;
        TRegion* r = Regions.Fetch(uid, true);
        // A region that cannot be fetched counts as not enemy-held, so allowFriendly decides on
        // it.
        const bool enemy = r && r->IsEnemyControlled(loyaltyRule, false);
        return enemy ? allowEnemy : allowFriendly;
    };
    TRandomBag bag;
    for (int32_t i = 0; i < Objectives.Count(); ++i) {
        const int32_t uid = Objectives.Keys.Items(i);
        if (candidates.IndexOf(uid) < 0 || !admitted(uid)) continue;
        // An interest of 100 leaves the value unchanged: value 20 at interest 150 weighs 30. The
        // cap of 255 keeps one rich objective from crowding out the rest.
        const int64_t w =
            static_cast<int64_t>(Objectives.Values.Items(i)) * AIGuide.GetInterest(uid) / 100;
        bag.Add(uid, static_cast<double>(std::min<int64_t>(w, 255)), false);
    }
    for (int32_t i = 0; i < candidates.Count(); ++i) {
        const int32_t uid = candidates.Items(i);
        const int32_t interest = AIGuide.GetInterest(uid);
        if (interest <= 100 || !admitted(uid)) continue;
        // These weights are tiny next to those of objectives: interest 200 gives 0.66 before
        // rounding. An entry that rounds to 0 is left out of the bag.
        const int32_t w = std::min(RandomRound(interest * 0.33 / 100.0), 255);
        if (w > 0) bag.Add(uid, w, false);
    }
    const int32_t drawn = bag.Draw(true, false);
    return drawn == NoValue ? -1 : drawn;
}

// ---------------------------------------------------------------------------
// Capitals

void TFaction::SetCapitalValue(int32_t regionUID, int32_t value) {
    const int32_t maxNb = GetMaxCapitalNb();
    if (maxNb == 0) return;
    // A faction limited to one capital moves it: a positive value drops the old entry first. A
    // zero or negative value does not clear the list, so removing weight from one region leaves
    // the others alone.
    if (maxNb == 1 && Capitals.Count() > 0 && value > 0) Capitals.Clear();
    Capitals.SetValue(regionUID, value, false, false);
}

// Returns the capital with the highest weight among those that pass the filters and writes that
// weight to value. With none left it returns null and value is 0.
TRegion* TFaction::FindCapital(int32_t& value, bool cityRequired, bool notBesieged) {
    TRegion* best = nullptr;
    value = 0;
    for (int32_t i = 0; i < Capitals.Count(); ++i) {
        const int32_t v = Capitals.Values.Items(i);
        // Testing best first lets the first accepted region win even with a weight of 0 or less.
        // Equal weights keep the earlier entry.
        if (best && v <= value) continue;
        TRegion* r = Regions.Fetch(Capitals.Keys.Items(i), true);
        if (!r) continue;
        if (cityRequired && !r->GetCity()) continue;
        if (notBesieged && r->IsEnemyControlled(false, false)) continue;
        best = r;
        value = v;
    }
    return best;
}

TRegion* TFaction::GetCapital(bool cityRequired, bool notBesieged) {
    int32_t value = 0;
    return FindCapital(value, cityRequired, notBesieged);
}

// Without cityRequired the chosen capital may have no city, so the result can be null although a
// capital exists.
TStructure* TFaction::GetCapitalCity(bool cityRequired, bool notBesieged) {
    TRegion* r = GetCapital(cityRequired, notBesieged);
    return r ? r->GetCity() : nullptr;
}

bool TFaction::IsCapital(int32_t regionUID) const {
    return Capitals.ContainsKey(regionUID);
}

bool TFaction::HasCapitalIn(const TIntList& regions) const {
    for (int32_t i = 0; i < regions.Count(); ++i)
        if (IsCapital(regions.Items(i))) return true;
    return false;
}

// Searches the faction's objectives for the best region with a city and a loyalty of at least 50.
// The exclusion list may be null.
TRegion* TFaction::FindCapitalCandidate(const TIntList* exclusion, bool skipCapitals) {
    TRegion* best = nullptr;
    int32_t bestScore = 0;
    for (int32_t i = 0; i < Objectives.Count(); ++i) {
        const int32_t uid = Objectives.Keys.Items(i);
        if (exclusion && exclusion->IndexOf(uid) >= 0) continue;
        if (skipCapitals && IsCapital(uid)) continue;
        TRegion* r = Regions.Fetch(uid, false);
        if (!r || r->GetLoyalty() < VictoryCandidateLoyalty) continue;
        const TStructure* city = r->GetCity();
        if (!city) continue;
        // Half the city's level is added in whole numbers: value 10 with a level 5 city scores 12.
        // On equal scores the earlier objective stays.
        const int32_t score = SaturatingAdd(Objectives.Values.Items(i), city->Level / 2);
        if (best && score <= bestScore) continue;
        best = r;
        bestScore = score;
    }
    return best;
}

// Calls the search again and again, excluding what it already found, so out is ordered from best
// to worst. It holds fewer than count regions when the objectives run out, and none that is
// already a capital.
void TFaction::GetCapitalCandidates(int32_t count, std::vector<TRegion*>& out) {
    out.clear();
    TIntList chosen;
    for (int32_t n = 0; n < count; ++n) {
        TRegion* r = FindCapitalCandidate(&chosen, true);
        if (!r) break;
        out.push_back(r);
        chosen.Add(r->UID);
    }
}

// ---------------------------------------------------------------------------
// Accruals, ranks and the victory state

int32_t TFaction::ScaleByVP(int32_t value) const {
    // A value of 10 at 300 VP becomes 10 * 3 * 0.5 = 15. For positive values the maximum means
    // that VP up to 200 change nothing and low VP never reduce the value.
    const double scaled = static_cast<double>(value) * GetVP() / 100.0 * VictoryScaleShare / 100.0;
    return std::max(value, RoundHalfEven(scaled));
}

int32_t TFaction::GetMoraleEfficiency() const {
    // A module without a morale merchandise has no national morale to
    // weaken its troops.
    if (AssetMercOfField(10) < 0) return 100;
    // Morale is first rounded to a multiple of ten, so the result moves in steps of 5: morale 83
    // counts as 80 and gives 90.
    const int32_t morale = 10 * RoundHalfEven(GetMorale() / 10.0);
    const double e = 100.0 - VictoryMoraleFactor * (100.0 - morale) / 100.0;
    return std::min(VictoryMoraleCap, RoundHalfEven(e));
}

// One plus the number of factions with strictly more VP, so equal factions share a rank. With
// majorsOnly the others are filtered but this faction is not, which gives a minor a rank against
// the majors.
int32_t TFaction::GetVPRank(bool majorsOnly) const {
    int32_t rank = 1;
    if (!Owner) return rank;
    for (int32_t i = 0; i < Owner->Count(); ++i) {
        const TFaction* f = Owner->Get(i);
        if (f == this || (majorsOnly && f->GetKind() != 0)) continue;
        if (f->GetVP() > GetVP()) ++rank;
    }
    return rank;
}

// Must run before GetVictoryVPThreshold, which reads the ranks and both pointers stored here. The
// fallback remains wherever no major has the rank.
void TFactions::StoreVPRanks(TFaction* fallback) {
    VPLeader = fallback;
    VPRunnerUp = fallback;
    for (const auto& f : items_) {
        f->VPRankMajors = f->GetVPRank(true);
        f->VPRank = f->GetVPRank(false);
        // Only a major leads: a minor's rank among the majors says nothing.
        if (f->GetKind() != 0) continue;
        // When two majors tie at the top, both have rank 1 and the later in the list becomes
        // leader. No major then has rank 2, so the runner-up stays the fallback.
        if (f->VPRankMajors == 1) VPLeader = f.get();
        if (f->VPRankMajors == 2) VPRunnerUp = f.get();
    }
}

// The VP needed to win: a percentage of the runner-up's VP for the major ranked first, and of the
// leader's VP for others. Level 150 against a runner-up with 200 gives 300.
int32_t TFaction::GetVictoryVPThreshold() {
    // This writes the faction's setting, so the call is not a pure query. The stored level is
    // raised to 100 while the calculation uses at least 101, which asks for a lead and not mere
    // equality.
    if (GetInt(fiWinLevel) < 100) SetInt(fiWinLevel, 100);
    const int64_t level = std::max(101, GetInt(fiWinLevel));
    int64_t a = 0;
    const TFaction* runnerUp = Owner ? Owner->VPRunnerUp : nullptr;
    const TFaction* leader = Owner ? Owner->VPLeader : nullptr;
    if (GetKind() == 0 && VPRank == 1 && runnerUp)
        a = level * runnerUp->GetVP();
    else
        a = leader ? level * leader->GetVP() : VictoryNoLeaderVP;
    return std::max(1, RoundHalfEven(static_cast<double>(a) / 100.0));
}

// Lists the areas of hierarchy 0 in which this faction owns a city. The list is cleared before the
// table is checked, so without a table it ends up empty and not stale.
void TFaction::UpdateAreasWithCities() {
    AreasWithCities.Clear();
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return;
    TIntList cities;
    for (int32_t i = 0; i < Areas().Count(); ++i) {
        const TArea* area = Areas().At(i);
        if (!area || area->Hierarchy != 0) continue;
        table->GetOwnedCitiesInArea(cities, area->UID, false, GetUID());
        if (cities.Count() > 0) AreasWithCities.Add(area->UID);
    }
}

void TFaction::RebuildAreaList() {
    AreaList.Clear();
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return;
    TIntList cities;
    for (int32_t i = 0; i < Areas().Count(); ++i) {
        const TArea* area = Areas().At(i);
        // Unlike UpdateAreasWithCities, this list takes land areas alone.
        if (!area || area->Hierarchy != 0 || !area->IsLandArea()) continue;
        table->GetOwnedCitiesInArea(cities, area->UID, false, GetUID());
        if (cities.Count() > 0) AreaList.Add(area->UID);
    }
}

// The base is the controlled VP plus the VP level of every held objective. Diplomatic support may
// add to it, then a percentage multiplier and the global gain coefficient apply, with one rounding
// at the end.
int32_t TFaction::GetVPAccrual() {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    int64_t base = GetControlledVP();
    if (table)
        for (int32_t i = 0; i < Objectives.Count(); ++i)
            if (table->IsHeldObjective(this, Objectives.Keys.Items(i), false))
                base += TRegionCmns::GetVPLevel(Objectives.Values.Items(i));
    if (Settings().rulDiplomacyMode >= 2) {
        std::vector<TDiploObject*> items;
        GetTreatyAttribWithAny(items, "*DipSupport*", 1);
        std::vector<const TFaction*> receivers;
        int64_t support = 0;
        for (const TDiploObject* o : items) {
            const TFaction* r = o->GetReceiver();
            if (!r || r == this) continue;
            // Several treaties with the same receiver count once.
            if (std::find(receivers.begin(), receivers.end(), r) != receivers.end()) continue;
            if (r->GetRelationship(this, false) < VictoryFriendlyThreshold || !r->HasOwnedRegion())
                continue;
            receivers.push_back(r);
            int32_t own = 0;
            if (r->CurrentCapital != -1 && table) own = table->GetCityLevel(r->CurrentCapital) / 2;
            // A supporter gives half its capital's city level, at most a quarter of the base: with
            // base 40, a level 30 city offers 15 and counts 10. Support is summed apart from base
            // so that this limit does not grow during the loop.
            support += std::min<int64_t>(own, base / 4);
        }
        // All support together can at most double the base.
        base += std::min(base, support);
    }
    // Parts are added, not compounded: modifier 10, diplomacy 2 above neutral at a gain of 5 and
    // AI level 2 give 100 + 10 + 10 + 20 = 140. A base of 40 at a coefficient of 50 then accrues
    // 28.
    const int64_t multiplier =
        100 + static_cast<int64_t>(FM_GetFacModValue(202, -1)) +
        static_cast<int64_t>(GetRulersDiplomacy() - Settings().rulerNoChangeValue) *
            Settings().rulerChangeVPAccrualGain +
        victoryAILevelBonus(GetAILevel());
    const double accrual =
        static_cast<double>(base) * multiplier / 100.0 * Settings().vicVPGainFromObjCoeff / 100.0;
    return RoundHalfEven(accrual);
}

// The strategic setting is a percentage, the objective setting a plain multiplier. Controlled VP
// 200 at 10 gives 20, a held objective of level 3 at 5 gives 15, and a global coefficient of 200
// turns the 35 into 70.
int32_t TFaction::GetEngagementPtsAccrual() {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    int64_t sum = RoundHalfEven(static_cast<double>(GetControlledVP()) *
                                Settings().eptEngagementPtsStrat / 100.0);
    if (table)
        for (int32_t i = 0; i < Objectives.Count(); ++i)
            if (table->IsHeldObjective(this, Objectives.Keys.Items(i), false))
                sum += static_cast<int64_t>(TRegionCmns::GetVPLevel(Objectives.Values.Items(i))) *
                       Settings().eptEngagementPtsObj;
    return RoundHalfEven(static_cast<double>(sum) * Settings().eptGlobalCoeff / 100.0);
}

// Returns 0 while nothing is decided, 1 when the victory condition is met and 2 when morale has
// fallen to the losing level. On the last turn 3 means another faction has at least as many VP and
// 5 that none has.
int32_t TFaction::GetVictoryState() {
    const int32_t mode = Settings().rulNationalMorale;
    if (IsPassive() || (mode == 3 && GetKind() != 0)) return 0;
    const int32_t turn = Game ? Game->Turn : 0;
    const int32_t lastTurn = Game ? Game->LastTurn : 0;
    // Conditions are tested on the last turn, or on any turn under sudden death.
    if (GetInt(fiSuddenDeath) == 1 || turn >= lastTurn) {
        if (mode <= 1) {
            // Both tests must hold. A faction without objectives passes the second at once, since
            // 0 is enough.
            if (GetControlledVP() >= GetInt(fiWinLevel) &&
                GetHeldObjectiveCount() >= GetObjectiveCount())
                return 1;
        } else if (mode == 2) {
            if (GetMorale() >= GetInt(fiWinMoraleLevel)) return 1;
            if (GetMorale() <= GetInt(fiLoseMoraleLevel)) return 2;
        } else if (mode == 3) {
            if (GetVP() >= GetVictoryVPThreshold()) return 1;
        }
    }
    // Under sudden death an unmet condition before the last turn leaves the game open; the VP
    // comparison below belongs to the end.
    if (turn < lastTurn) return 0;
    if (Owner)
        for (int32_t i = 0; i < Owner->Count(); ++i) {
            const TFaction* f = Owner->Get(i);
            // Equality counts against this faction, so two factions tied at the top both get 3.
            // Factions of kind 3 are ignored.
            if (f != this && f->GetKind() != 3 && f->GetVP() >= GetVP()) return 3;
        }
    return 5;
}

// ---------------------------------------------------------------------------
// Scores

namespace {

int32_t victoryInfrastructure(const TFaction& f) {
    int64_t sum = 0;
    for (int32_t i = 0; i < f.Regions.Count(); ++i) {
        const TStructures& list = f.Regions.Get(i)->Structures;
        for (int32_t k = 0; k < list.Count(); ++k) {
            const TStructure* s = list.Get(k);
            if (!s) continue;
            if (s->IsCity()) {
                // A city counts its level less 2, so a level 1 city lowers the sum by 1.
                sum += s->Level - 2;
                continue;
            }
            const TStrucDef* def = s->GetDefinition();
            if (!def) continue;
            const double v = def->VPGainOnStcBuilt;
            switch (def->SubKind) {
                case 3:
                    // The gain is divided and rounded before it is multiplied by the level: a gain
                    // of 10 gives 3 per level here, and 2 per level for both SubKind 2 and SubKind
                    // 1. Rounding after the product would change the scores.
                    sum += static_cast<int64_t>(RoundHalfEven(v / 3)) * s->Level;
                    break;
                case 2:
                    sum += static_cast<int64_t>(RoundHalfEven(v / 4)) * s->Level;
                    break;
                case 1:
                    sum += static_cast<int64_t>(RoundHalfEven(v / 5)) * s->Level;
                    break;
                default:
                    break;
            }
        }
    }
    if (f.GetKind() == 0) sum += 100;
    if (f.GetKind() == 1) sum += 50;
    return Saturate32(sum);
}

}  // namespace

// Fills Scores for all factions on the first call and afterwards returns the stored copy. Slot 0
// is the total and slots 1 to 7 are its components. Ranks start at 1, so a zero in slot 8 means
// not yet calculated, and it must be zeroed again to force a new calculation.
void TFaction::CalcScores(std::array<int32_t, 16>& out) {
    if (Scores[8] == 0 && Owner) {
        const int32_t n = Owner->Count();
        // Has to precede the loop, which reads each faction's PowerValues.
        Owner->LoadPowerValues();
        for (int32_t i = 0; i < n; ++i) {
            TFaction* f = Owner->Get(i);
            std::array<int32_t, 16>& s = f->Scores;
            s[1] = RoundHalfEven(
                (static_cast<double>(f->PowerValues[2]) + f->PowerValues[3] + f->PowerValues[1]) /
                50.0);
            s[2] = victoryInfrastructure(*f);
            s[3] = RoundHalfEven(f->GetCommerceShipCount() / 20.0);
            s[4] = Saturate32(2LL * f->Research.Count());
            s[5] = 0;
            if (f->Game && f->Game->ColonialModule) {
                std::array<int32_t, 5> counts{};
                f->Game->ColonialModule->CountAreasByStatus(f, counts);
                s[5] = Saturate32(static_cast<int64_t>(counts[0]) + 3LL * counts[1] +
                                  9LL * counts[2] + 6LL * counts[3] + 12LL * counts[4]);
            }
            s[6] = Saturate32(
                2LL * (static_cast<int64_t>(f->GetAvgContentment(1)) + f->GetAvgEducation(1) / 2));
            const int32_t x = RoundHalfEven(f->GetVP() / 15.0);
            const int32_t state = f->GetVictoryState();
            // Victory adds 1000 and a morale defeat leaves a quarter: 600 VP give 40, which
            // becomes 1040 or 10.
            s[7] = state == 1 ? SaturatingAdd(x, 1000) : state == 2 ? x / 4 : x;
            int64_t total = 0;
            for (int32_t c = 1; c <= 7; ++c) total += s[static_cast<size_t>(c)];
            s[0] = Saturate32(total);
        }
        // Ranks of the total (slot 8) and of each component (slots 9 to 15);
        // equal values put the later faction of the list first.
        std::vector<TFaction*> order(static_cast<size_t>(n));
        // Ranking waits until every faction has its scores, since each sort compares them all.
        // Component c is ranked into slot 8 + c.
        for (int32_t c = 0; c <= 7; ++c) {
            for (int32_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = Owner->Get(n - 1 - i);
            std::stable_sort(order.begin(), order.end(), [c](const TFaction* a, const TFaction* b) {
                return a->Scores[static_cast<size_t>(c)] > b->Scores[static_cast<size_t>(c)];
            });
            // Ranks here are always distinct, unlike GetVPRank: two factions with equal scores get
            // 1 and 2.
            for (int32_t r = 0; r < n; ++r)
                order[static_cast<size_t>(r)]->Scores[static_cast<size_t>(8 + c)] = r + 1;
        }
    }
    out = Scores;
}

// Picks the highest weight from the list alone, without fetching the region, so it may differ from
// GetCapital. Ties keep the earlier entry, and an empty list gives -1.
int32_t TFaction::GetCapitalRegion() const {
    int32_t best = -1, value = 0;
    for (int32_t i = 0; i < Capitals.Count(); ++i)
        if (best == -1 || Capitals.Values.Items(i) > value) {
            best = Capitals.Keys.Items(i);
            value = Capitals.Values.Items(i);
        }
    return best;
}
