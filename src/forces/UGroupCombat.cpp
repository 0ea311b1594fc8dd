// Battle helpers of groups, units and elements: command coefficients, the
// round eligibility, frontage and quality test of an element, the call-off
// and retreat tests of a group, its troop quality and totals.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

// Averages the mean troop quality with the best one, so a single strong element lifts the whole
// stack. With qualities 4, 6 and 8 the mean is 6, the best is 8 and the result is 7.
int32_t TGroup::GetMeanMaxTQ() {
    int64_t sum = 0;
    int32_t most = 0;
    // Each kind of element's maximum cohesion worked out once.
    TStackMaxCohesion memo(*this);
    for (TSubUnit* e : subUnitList_) {
        const int32_t tq = e->TQ(&memo.Facts());
        sum += tq;
        most = std::max(most, tq);
    }
    // An empty list returns 1 here, before its size is used as a divisor.
    if (subUnitList_.empty()) return 1;
    const double mean = static_cast<double>(sum) / static_cast<double>(subUnitList_.size());
    return RoundHalfEven((mean + most) / 2.0);
}

// A percentage where 100 is neutral: the leader's rating times cbtLeaderBonus is added to 100,
// then the command penalty takes its share of the whole. Rating 4, bonus 5 and penalty 10 give 120
// * 90 / 100 = 108. A group without a leader gets a plain 100, with no penalty applied.
int32_t TGroup::GetCommandCoeff() {
    TSubUnit* commander = GetLeader();
    if (!commander) return 100;
    const int32_t rating = Posture == 0 ? commander->Offensive() : commander->Defensive();
    const double base = static_cast<double>(rating) * Settings().cbtLeaderBonus + 100.0;
    return RoundHalfEven(base * (100 - GetCmdPenalty()) / 100.0);
}

namespace {

// The retreat and call-off ability (code 11): its first value is the bonus,
// the second the least command used, the third the last round it works in.
const TAbiSubU* bestRetreatAbility(TGroup& g) {
    // Returns null when the group has no such ability. On equal levels the first in the list is
    // kept, because only a strictly higher level replaces it.
    std::vector<TAbiSubU*> list;
    g.GetAllAbilities(11, nullptr, list);
    const TAbiSubU* best = nullptr;
    for (const TAbiSubU* a : list)
        if (!best || a->EffectiveLevel > best->EffectiveLevel) best = a;
    return best;
}

// Each level above the first adds 10 to the definition's base value: level 3 with a base of 5
// gives 25.
int32_t abilityBonus(const TAbiSubU& a) {
    return SaturatingAdd(10 * (a.EffectiveLevel - 1), a.Definition->GetParam(0));
}

}  // namespace

// Only a group in posture 0 can call off, and a routed one then does so with certainty. Otherwise
// a bold commander and high cohesion lower the chance: offensive rating 3 and cohesion 60 leave
// 100 - 30 - 60 = 10, before any ability bonus. The sum is not clamped, so callers can see values
// below 0 or above 100.
int32_t TGroup::GetCallOffChance() {
    if (Posture != 0) return 0;
    if (Routed) return 100;
    TSubUnit* commander = GetLeader();
    int32_t c = 100 - 10 * (commander ? commander->Offensive() : 0) - GetCohesionPercent();
    if (const TAbiSubU* a = bestRetreatAbility(*this)) c = SaturatingAdd(c, abilityBonus(*a));
    return c;
}

// Adds up bonuses in 64 bits, then scales the sum by the rules of engagement and by RetreatCoeff,
// and clamps it last. A negative round, or a region the group cannot enter, gives 0 at once.
int32_t TGroup::GetRetreatChance(int32_t round, int32_t weather) {
    if (round < 0) return 0;
    const int32_t region = StartSubSpace;
    if (!CanEnterRegion(region, true)) return 0;
    const TSettings& s = Settings();
    // The base grows with the round: 10 in round 0, 30 in round 1, 50 in round 2.
    int64_t c = 10 + 20 * int64_t{round};
    // A river order in a navigable region returns the bare base: no later modifier applies, and
    // neither does the cbtRetreatMax cap.
    if (RegionDefs().IsNavigable(region, weather) && HasSpecOrder(soRiver)) return Saturate32(c);
    TFaction* faction = GetFaction();
    if (faction) c += faction->FM_GetFacModValue(round == 0 ? 243 : 244, -1);

    // Hiding and evasion do not add up; the better of the two counts. Hide 5 and evasion 8 compare
    // 20 with 16 and give 20.
    int64_t e = std::max(4 * int64_t{GetHideValue(weather)}, 2 * int64_t{GetEvasion()});
    int32_t retreaters = 0;
    for (TSubUnit* el : subUnitList_)
        if (el->HasAttribute("*Retreater*")) ++retreaters;
    const int32_t elements = static_cast<int32_t>(subUnitList_.size());
    // Lone leaders are left out of the size and the half is rounded down, so 9 elements with 1
    // lone leader need 4 retreaters. The test for more than zero matters in tiny groups, where
    // half the size is 0 and would be met without a single retreater.
    if (retreaters > 0 && retreaters >= (elements - GetLoneLeaderCount()) / 2) e *= 2;
    c += e;

    const int32_t kind = GetKind();
    // For kind 0 a small force slips away more easily: 20 up to the first command limit, 10 up to
    // the second, nothing above.
    if (kind == 0) {
        const int32_t used = GetCmdUsed();
        if (used <= s.ldrCommandMaximaRank1)
            c += 20;
        else if (used <= s.ldrCommandMaximaRank2)
            c += 10;
    }
    TSubUnit* commander = GetLeader();
    // Only the opening round counts the commander's strategic rating, with a floor of 15: rating 2
    // gives 15, rating 5 gives 25. No commander also gives 15.
    if (round == 0) c += commander ? std::max(15, 5 * commander->Strategic()) : 15;
    if (HasSpecOrder(soAmbush)) c += 50;

    TRegion* record = faction ? faction->Regions.Fetch(region, false) : nullptr;
    if (record)
        for (int32_t i = 0; i < record->Groups.Count(); ++i) {
            // One other group of the faction's record in battle state 3 is enough; the break keeps
            // the 15 from being added once per group.
            const TGroup* other = record->Groups.Get(i);
            if (other != this && other->GetBattleState() == 3) {
                c += 15;
                break;
            }
        }
    // The ability found through the faction's region record comes first; the group's own best is
    // used only when that yields none.
    const TAbiSubU* ability = record ? record->GetLeaderAbility(kind, 11) : nullptr;
    if (!ability) ability = bestRetreatAbility(*this);
    if (ability) {
        const int32_t leastCommand = ability->Definition->GetParam(1);
        const int32_t lastRound = ability->Definition->GetParam(2);
        // A zero in either limit means no limit. With least command 3 and last round 2, a group
        // using 4 command gets the bonus in rounds 0 to 2.
        if ((leastCommand == 0 || GetCmdUsed() >= leastCommand) &&
            (lastRound == 0 || lastRound >= round))
            c += abilityBonus(*ability);
    }
    if (!s.rulROE && Posture == 2 && round == 0) c += 10;

    TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    if (s.rulWindGauge && kind == 2 && EngagedFactionUID != -1 && TargetFactionUID != -1 && table)
        if (const TGroup* opponent = table->GetTargetingGroup(*this, region)) {
            const bool naval = opponent->GetKind() == 2;
            // The bonus goes to a group that faces a non-naval opponent or has strictly the higher
            // roll. Equal rolls fall through both branches and change nothing.
            if (!(naval && opponent->WindGaugeRoll >= WindGaugeRoll)) {
                c += 20;
                if (s.FullDebug)
                    AddToLog({"NAVAL:", GetName(),
                              "has the wind gauge, Retreat Perc raised to:", Saturate32(c), "%"},
                             lsInfo, loNone, BattleChannel);
            } else if (opponent->WindGaugeRoll > WindGaugeRoll) {
                c -= 20;
                if (s.FullDebug)
                    AddToLog(
                        {"NAVAL:", GetName(),
                         "has NOT the wind gauge, Retreat Perc lowered to:", Saturate32(c), "%"},
                        lsInfo, loNone, BattleChannel);
            }
        }
    double chance = static_cast<double>(c);
    if (s.rulROE && table) {
        // Under the ROE rule the sum so far is treated as a base to be scaled by a percentage: a
        // sum of 60 at 50 percent becomes 30.
        chance = RoundHalfEven(table->ROE_GetRetreatChance(*this, round) * chance / 100.0);
        if (s.FullDebug)
            AddToLog({"Retreat Chance after ROE:", static_cast<int32_t>(chance), "%"}, lsInfo,
                     loNone, BattleChannel);
    }
    // The group's own coefficient is applied after the ROE scaling but before the clamp, so it
    // cannot push the result past the cap. An ambush order lifts that cap from cbtRetreatMax to
    // 100.
    chance = RoundHalfEven(RetreatCoeff * chance / 100.0);
    const int32_t result =
        std::clamp(static_cast<int32_t>(chance), 0, HasSpecOrder(soAmbush) ? 100 : s.cbtRetreatMax);
    if (s.FullDebug)
        AddToLog({"The retreat chance for", UID, GetName(), " is: ", result, "%"}, lsInfo, loNone,
                 BattleChannel);
    return result;
}

// Runs a group's retreat test and leaves the outcome in its state rather than returning it. Groups
// that cannot retreat leave early, certain cases skip the dice, and the rest roll against
// GetRetreatChance. Success clears the engagement and stores RetreatHits; failure engages the
// group with the faction that targets it.
void TGroup::CheckRetreat(int32_t reason, int32_t round, int32_t weather, int32_t range) {
    auto line = [this](TLogValues tail) {
        TLogValues values{"Group", UID, GetName()};
        values.insert(values.end(), tail.begin(), tail.end());
        AddToLog(values, lsInfo, loNone, BattleChannel);
    };
    // An engagement before the retreat test contradicts the order of the battle sequence, so it is
    // logged and undone, and the test then goes on as usual.
    if (!RetreatChecked && EngagedFactionUID != -1) {
        AddToLog({"TGroup.CheckRetreat", "Group", UID, GetName(), "Erroneous logic: Disengaging",
                  EngagedFactionUID, "with retreat not checked", "correcting data"},
                 lsError, loPadFirst, MainChannel);
        EngagedFactionUID = -1;
    }
    // These three exits come before RetreatChecked is set, so a group held back here is not marked
    // as tested.
    if (GetTransportState() == 8) return line({"is landing on a beach, wont retreat."});
    if (InStructure == 1) return line({"is inside CityScape, can't retreat."});
    if (IsFixed()) return line({"is still fixed or static, can't retreat."});

    RetreatChecked = true;
    // These starting values make the automatic cases succeed, as 100 is never below 0. Only the
    // last branch replaces them.
    int32_t chance = 100, roll = 0;
    TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    // Without a region table the count is 0, which makes the retreat automatic.
    const int32_t offensiveEnemies =
        table ? table->GetGroupsNb(-1, GetFaction(), false, 2, 0, 3, StartSubSpace) : 0;
    if (offensiveEnemies == 0) {
        line({"There is no enemy on offensive, retreat is automatic."});
    } else if (Routed || reason == 5) {
        line({"is routed, retreat is automatic"});
    } else if (reason == 1) {
        line({"faction losses reached Auto retreat level, retreat is automatic"});
    } else {
        chance = GetRetreatChance(round, weather);
        roll = Dice(100);
        line({"Dice rolled:", roll});
    }
    // The orders a group keeps through its retreat test: those that still
    // shape how it fights (ambush, grounded air, river moves, order 29).
    TByteSet battleOrders;
    for (int32_t order : {8, 15, 20, 21, 29}) battleOrders.set(static_cast<size_t>(order));
    Withdrew = true;
    // A roll equal to the chance still succeeds: with a chance of 40, a roll of 40 gets away and
    // 41 does not.
    if (chance < roll) {
        if (TargetFactionUID == -1)
            line({"failed to retreat", ".. but  was not engaged (yet)."});
        else
            line({"failed to retreat"});
        ResetSpecOrders(battleOrders);
        // A group that failed to get away cannot stay on posture 0; it goes on in posture 1.
        if (Posture == 0) SetPosture(1);
        // The target's faction is copied before ClearTarget runs, since the engagement must
        // outlive the target.
        EngagedFactionUID = TargetFactionUID;
        ClearTarget();
        return;
    }
    line({"succeeded in retreating"});
    EngagedFactionUID = -1;
    ClearTarget();
    // The hits must be worked out before the attackers' targets are cleared below: GetRetreatHits
    // finds its pursuers through GetTargetingGroups, the same query used there.
    RetreatHits = GetRetreatHits(range, round);
    ResetSpecOrders(battleOrders);
    if (!table) return;
    TListGroups attackers;
    table->GetTargetingGroups(*this, attackers, StartSubSpace);
    for (int32_t i = 0; i < attackers.Count(); ++i) attackers.Get(i)->ClearTarget();
}

// Sums what each pursuing element could inflict, then shrinks or grows that total by screening,
// rout, settings, round, size and computer level. It only returns the number; CheckRetreat stores
// it.
int32_t TGroup::GetRetreatHits(int32_t range, int32_t round) {
    const TSettings& s = Settings();
    const int32_t region = StartSubSpace;
    TGameSim* game = GameSim();
    const int32_t weather =
        game && game->Weather && region >= 0 ? std::max(0, game->Weather->GetWeather(region)) : 0;
    TFaction* faction = GetFaction();
    BuildSubUnitList();

    // 1. Screeners take a share of the pursuit.
    double screen = 0;
    int32_t nonLeaders = 0, screeners = 0;
    for (TSubUnit* e : subUnitList_) {
        if (!e->IsLeader()) ++nonLeaders;
        if (e->HasAttribute("*Screener*")) ++screeners;
    }
    if (nonLeaders > 0) {
        const bool fairLand = RegionDefs().IsLand(region) && weather == 0;
        const int32_t fm = faction ? faction->FM_GetFacModValue(fairLand ? 258 : 259, -1) : 0;
        // The faction modifier is rounded to a whole factor before it multiplies: 40 leaves the
        // screeners at 1 times, 60 doubles them.
        const double raw = 2.0 * screeners * RoundHalfEven((100 + fm) / 100.0);
        int32_t ledUnits = 0;
        for (const auto& u : units_)
            if (u->HasLeader()) ++ledUnits;
        // Units with a leader reduce the base by one each, and the floor of 1 protects the
        // division. With 12 elements, 2 led units, 2 screeners and no modifier, 4 * 100 / 10
        // screens 40 percent, or cbtMaxDmgReducScreener if that is lower.
        const int32_t base = std::max(1, static_cast<int32_t>(subUnitList_.size()) - ledUnits);
        screen = std::min<double>(RoundHalfEven(raw * 100 / base), s.cbtMaxDmgReducScreener);
    }

    // 2. The pursuit of every attacker's elements that can keep up.
    double total = 0;
    // The floor of 1 keeps the division by days valid in the pursuit formula.
    const int32_t days = std::max(1, Calendar().DaysPerTurn);
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    TListGroups attackers;
    if (table) table->GetTargetingGroups(*this, attackers, region);
    for (int32_t i = 0; i < attackers.Count(); ++i) {
        TGroup* a = attackers.Get(i);
        TFaction* pursuer = a->GetFaction();
        const TTerrainDef* ground = RegionDefs().GetTerrainDef(a->StartSubSpace);
        a->BuildSubUnitList();
        for (TSubUnit* e : a->SubUnitList()) {
            if (e->GetSubType() == 5 || e->IsLoneLeader() || e->IsDestroyed()) continue;
            // Without a terrain definition the cost equals the whole turn, which leaves no days
            // for pursuit and so no damage. Elements that need longer than the turn are skipped.
            const int32_t d = ground ? e->GetTerrainDayCost(ground->UID, weather) : days;
            if (d > days) continue;
            const bool assault = range <= 0;
            const double v = assault ? e->Assault(a->Posture == 0) : e->OffFire(range);
            const double k = assault ? e->AsltDmgDone(range) : e->DmgDone(range);
            // Damage grows with the days left after entering the terrain. With k 2, v 50, a 10-day
            // turn and a cost of 5, this is 100 * 5 / 10 / 2 * 8 / 100 = 2. The product starts
            // with doubles, so fractions survive the divisions.
            double h = k * v * (days - d) / days / 2 * 8 / 100;
            if (e->HasAttribute("*charge*") || e->HasAttribute("*disrupt*"))
                h = h * (100 + s.cbtMaxDmgIncDisrupter) / 100;
            const int32_t fm = pursuer ? pursuer->FM_GetFacModValue(257, e->GetSubType()) : 0;
            total += h * (100 + fm) / 100;
        }
    }
    // 3.-4.
    if (Routed) total = total * s.cbtRoutCoeffDmg / 100;
    total = (100 - screen) * total / 100;
    // The round term is added after rout and screening, so they do not touch it, and it counts
    // even with no pursuers. A total of 60 at base coefficient 50 gives 30, and a change of 5 in
    // round 2 makes it 40.
    total = total / 100 * s.cbtRetreatBaseCoeff + double(s.cbtRetreatCoeffChangeRnd) * round;

    // 5. Size: the chunks count at least 1 (the settings stay as read).
    const int32_t more = std::max(1, s.cbtRetreatMoreSizeChunk);
    const int32_t less = std::max(1, s.cbtRetreatLessSizeChunk);
    const int32_t n = static_cast<int32_t>(subUnitList_.size()) - GetLoneLeaderCount();
    const int32_t base = s.cbtRetreatCoeffBaseSize;
    int32_t size = 100;
    if (n < base)
        size = 100 + (n - base) / less;
    else if (n > base)
        size = 100 - (n - base) / more;
    // The upper bound is raised to at least the lower one because std::clamp requires its bounds
    // in order.
    size = std::clamp(size, s.cbtRetreatMinSizeMod,
                      std::max(s.cbtRetreatMinSizeMod, s.cbtRetreatMaxSizeMod));
    total = total * size / 100;

    // 6. The computer player's levels spare their own.
    const int32_t ai = faction ? faction->GetAILevel() : 0;
    if (ai == 2)
        total *= 0.7;
    else if (ai == 3)
        total *= 0.5;
    else if (ai == 4)
        total *= 0.3;

    // A negative total, possible through negative settings or modifiers, must not turn into
    // healing.
    const int32_t hits = std::max(0, RoundHalfEven(total));
    AddToLog({GetName(), "will take", hits,
              "hits while retreating (though no hits can be done on round 0)"},
             lsInfo, loNone, BattleChannel);
    return hits;
}

// Averages the terrain value over either the support or the other elements, never both, with
// leaders left out of sum and count. A terrain of -1 stands for the ground of the group's own
// region. No matching element gives 0.
int32_t TGroup::GetAvgTerrainValue(bool support, int32_t terrain) {
    if (terrain == -1) {
        const TTerrainDef* own = RegionDefs().GetTerrainDef(StartSubSpace);
        terrain = own ? own->UID : -1;
    }
    const TGameSim* game = GameSim();
    const int32_t weather = game && game->Weather && StartSubSpace >= 0
                                ? std::max(0, game->Weather->GetWeather(StartSubSpace))
                                : 0;
    int64_t sum = 0;
    int32_t n = 0;
    BuildSubUnitList();
    for (TSubUnit* e : subUnitList_) {
        if (e->IsLeader() || e->IsSupport() != support) continue;
        sum += e->GetTerrainValue(terrain, weather);
        ++n;
    }
    return n == 0 ? 0 : RoundHalfEven(static_cast<double>(sum) / n);
}

// The same weight of the commander, in the fire of a bombardment or an
// action.
int32_t TGroup::GetLeaderFireCoeff() {
    return GetCommandCoeff();
}

namespace {

// Takes the unit getter as a member pointer so that all the counts share one loop. The sum runs in
// 64 bits and is cut to 32 only once, at the end.
template <class Count>
int32_t sumOverUnits(const std::vector<std::unique_ptr<TUnit>>& units, Count count) {
    int64_t sum = 0;
    for (const auto& u : units) sum += ((*u).*count)();
    return Saturate32(sum);
}

}  // namespace

int32_t TGroup::GetMenCount() const {
    return sumOverUnits(units_, &TUnit::GetMenCount);
}
int32_t TGroup::GetHorseCount() const {
    return sumOverUnits(units_, &TUnit::GetHorseCount);
}
int32_t TGroup::GetGunCount() const {
    return sumOverUnits(units_, &TUnit::GetGunCount);
}
int32_t TGroup::GetPlaneCount() const {
    return sumOverUnits(units_, &TUnit::GetPlaneCount);
}
int32_t TGroup::GetArmorCount() const {
    return sumOverUnits(units_, &TUnit::GetArmorCount);
}
int32_t TGroup::GetTruckCount() const {
    return sumOverUnits(units_, &TUnit::GetTruckCount);
}
int32_t TGroup::GetShipCount() const {
    return sumOverUnits(units_, &TUnit::GetShipCount);
}

// Gathers all seven totals in one walk over the elements. The slots are men, horses, guns, planes,
// armor, trucks and ships, in that order, and callers depend on these positions.
std::array<int32_t, 7> TGroup::GetEquipmentCounts() const {
    // Each unit's totals saturate element by element, the stack's once over
    // its units, as the getters do.
    std::array<int64_t, 7> sum{};
    for (const auto& u : units_) {
        std::array<int32_t, 7> unit{};
        for (int32_t i = 0; i < u->Count(); ++i) {
            const TSubUnit* e = u->Get(i);
            const int32_t counts[7] = {e->GetMenCount(),   e->GetHorseCount(), e->GetGunCount(),
                                       e->GetPlaneCount(), e->GetArmorCount(), e->GetTruckCount(),
                                       e->GetShipCount()};
            for (size_t k = 0; k < 7; ++k) unit[k] = SaturatingAdd(unit[k], counts[k]);
        }
        for (size_t k = 0; k < 7; ++k) sum[k] += unit[k];
    }
    std::array<int32_t, 7> out{};
    for (size_t k = 0; k < 7; ++k) out[k] = Saturate32(sum[k]);
    return out;
}

// A negative region matches nothing, even a unit whose GarrisonRegion holds the same negative
// number. Lone leaders and units of another kind than the group do not count.
bool TGroup::HasUnitsBoundTo(int32_t regionUID) const {
    const int32_t kind = GetKind();
    return std::any_of(units_.begin(), units_.end(), [&](const auto& u) {
        return regionUID >= 0 && u->GarrisonRegion == regionUID && !u->IsLoneLeader() &&
               u->GetModelType() == kind;
    });
}

int32_t TUnit::GetLeaderCommandCoeff() const {
    TSubUnit* leader = GetLeader();
    if (!leader) return 100;
    TGroup* group = GetGroup();
    // The group's commander already weighs in through GetCommandCoeff, so his own unit gets a
    // neutral 100 here. For another leader, rating 3 with bonus 5 gives 115.
    if (group && group->GetLeader() == leader) return 100;
    const bool offensive = group && group->Posture == 0;
    const int32_t rating = offensive ? leader->Offensive() : leader->Defensive();
    return Saturate32(int64_t{rating} * Settings().cbtUnitLeaderBonus + 100);
}

// Only elements with the skip attribute can be barred, and only in a city or fort. Unknown terrain
// bars nobody.
bool TSubUnit::CanTakePartInRound(int32_t terrain) const {
    const TSettings& s = Settings();
    if (!s.cbtSkipCavOnAssaultCity && !s.cbtSkipCavOnAssaultFortB && !s.cbtSkipCavOnAssaultFortNB)
        return true;
    if (!HasAttribute("*SkipAssault*")) return true;
    const TTerrainDefs& terrains = TerrainDefs();
    const TTerrainDef* ground = terrains.Get(terrain);
    if (!ground) return true;
    if (ground == terrains.CityTerrain) return !s.cbtSkipCavOnAssaultCity;
    if (!ground->IsFort) return true;
    // This setting bars the element from every fort, so it is tested before the breach matters.
    // With only the other fort setting on, the element waits for a breach, and finding no fort
    // counts as not breached.
    if (s.cbtSkipCavOnAssaultFortB) return false;
    if (!s.cbtSkipCavOnAssaultFortNB) return true;
    const TGameSim* game = GameSim();
    const TStructure* fort =
        game && game->RegionCmns ? game->RegionCmns->GetFort(GetUnitStartRegion()) : nullptr;
    return fort && fort->IsBreached();
}

// Uses the terrain's day cost for the element's move type as its width. Unknown ground gives
// ImpassableCost, and only land elements can be widened.
int32_t TSubUnit::GetBattleFrontage(int32_t terrain, int32_t weather) const {
    const TTerrainDef* ground = TerrainDefs().Get(terrain);
    if (!ground) return ImpassableCost;
    int32_t cost = ground->GetDayCost(weather, GetMoveType());
    if (cost >= ImpassableCost || !IsLandDomain()) return cost;
    // A stack defending its own ground in the open spreads wider.
    const TGroup* group = GetGroup();
    // A cost of 3 becomes 3.99 and rounds to 4. The cap afterwards keeps a widened cost from
    // passing ImpassableCost.
    if (group && group->InStructure != 1 && group->HasUnitsBoundTo(GetUnitStartRegion()))
        cost = RoundHalfEven(cost * 1.33);
    return std::min(cost, ImpassableCost);
}

// Each call rolls a new die, so ask once per test and keep the answer. Quality 7 passes on a 7 and
// fails on an 8.
bool TSubUnit::CheckBattleTQ() const {
    // The quality die of an assault: ten sides against the troop quality.
    if (Dice(10) <= TQ()) return true;
    if (Settings().FullDebug)
        AddToLog({"Failed TQ in battle", UID, GetName()}, lsInfo, loNone, BattleChannel);
    return false;
}

// Walks the units directly, so it stays const and needs no built element list. Returns 0.0 only
// when no element matches; otherwise the average is at least 1.0, so callers can tell the two
// apart.
double TGroup::GetAverageFrontage(bool support, int32_t terrain, int32_t weather) const {
    int64_t sum = 0;
    int32_t count = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const TUnit* u = Get(i);
        if (!u) continue;
        for (int32_t j = 0; j < u->Count(); ++j) {
            const TSubUnit* e = u->Get(j);
            if (!e || e->IsSupport() != support) continue;
            sum += e->GetBattleFrontage(terrain, weather);
            ++count;
        }
    }
    if (count == 0) return 0.0;
    return std::max(1.0, static_cast<double>(sum) / count);
}

// The same blend of mean and best as GetMeanMaxTQ, but it rebuilds the element list first and asks
// each element for its quality without the shared cohesion facts.
int32_t TGroup::GetSiegeTQ() {
    BuildSubUnitList();
    if (subUnitList_.empty()) return 1;
    int64_t sum = 0;
    int32_t most = 0;
    for (TSubUnit* e : subUnitList_) {
        sum += e->TQ();
        most = std::max(most, e->TQ());
    }
    return RoundHalfEven(
        (static_cast<double>(sum) / static_cast<double>(subUnitList_.size()) + most) / 2.0);
}

// One capable element is enough for the whole group, by attribute or by model family. An element
// without a model gets family -1, which matches none; ability 9 is tried last, so it also serves a
// group with no elements.
bool TGroup::CanDoBreach() {
    BuildSubUnitList();
    for (TSubUnit* e : subUnitList_) {
        if (e->HasAttribute("*CanDoBreach*")) return true;
        const TModel* m = e->GetModel();
        const int32_t f = m ? m->Family : -1;
        if (f == 56 || f == 57 || (f >= 62 && f <= 66) || f == 75) return true;
    }
    return HasAbility(9);
}
