// The region list's battle queries.
#include <algorithm>

#include "factionmods/UBattlePlans.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegionAreaVisit.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Indexed by the same kind number that roeTable switches on, so the order here must follow its
// cases; the names serve only the log line in roeLookup.
constexpr const char* RoeMethods[4] = {
    "TRegionCmns.ROE_GetRetreatWill", "TRegionCmns.ROE_GetRetreatChance",
    "TRegionCmns.ROE_GetCombatCoeffOwn", "TRegionCmns.ROE_GetCombatCoeffOpp"};

// Returns a reference into the settings, so a lookup copies no table. Any kind other than 0, 1 or
// 2 ends up at the opponent coefficients.
const std::vector<int32_t>& roeTable(int kind, int slot) {
    const TSettings& s = Settings();
    switch (kind) {
        case 0:
            return s.RoeRetreatWill[slot];
        case 1:
            return s.RoeRetreatChance[slot];
        case 2:
            return s.RoeCombatCoeffOwn[slot];
        default:
            return s.RoeCombatCoeffOpp[slot];
    }
}

}  // namespace

// Shared body of the four ROE_ queries. The result is 100 when the rule is switched off and also
// when the table has no entry for the round, so callers need no separate failure check.
int32_t TRegionCmns::roeLookup(int kind, const TGroup& group, int32_t round) {
    if (!Settings().rulROE) return 100;
    // A level out of range (from a saved group) reads the nearest row.
    const int32_t level = std::clamp(group.GetROE(), 0, 3);
    // Slots 0..3 hold the levels for posture 0 and slots 4..7 the same levels for every other
    // posture. Level 2 gives slot 2 at posture 0 and slot 6 at posture 1.
    const int slot = static_cast<int>(level + (group.Posture == 0 ? 0 : 4));
    const std::vector<int32_t>& table = roeTable(kind, slot);
    if (round >= 0 && static_cast<size_t>(round) < table.size())
        return table[static_cast<size_t>(round)];
    // Looked up once or twice per action of every round: a missing round is
    // reported once per table and slot, not once per action. Rounds outside
    // 0..62 share the last bit.
    uint64_t& reported = roeReported_[static_cast<size_t>(kind)][static_cast<size_t>(slot)];
    // Capping the shift at 63 keeps it within the 64-bit word, as a shift by 64 or by a negative
    // count is undefined. Rounds -1 and 70 both land on bit 63, so only the first of them is
    // logged for a given table and slot.
    const uint64_t bit = uint64_t{1} << (round >= 0 && round < 63 ? round : 63);
    if (!(reported & bit)) {
        reported |= bit;
        AddToLog({RoeMethods[kind], "Round number not defined", round}, lsError, loPadFirst,
                 MainChannel);
    }
    return 100;
}

// The number passed on selects both the table and the name logged for it; the three queries below
// differ in nothing else.
int32_t TRegionCmns::ROE_GetRetreatWill(const TGroup& group, int32_t round) {
    return roeLookup(0, group, round);
}

int32_t TRegionCmns::ROE_GetRetreatChance(const TGroup& group, int32_t round) {
    return roeLookup(1, group, round);
}

int32_t TRegionCmns::ROE_GetCombatCoeffOwn(const TGroup& group, int32_t round) {
    return roeLookup(2, group, round);
}

int32_t TRegionCmns::ROE_GetCombatCoeffOpp(const TGroup& group, int32_t round) {
    return roeLookup(3, group, round);
}

// An unknown region counts as 0, which GetOvercrowdingCoeff takes as no crowding.
int32_t TRegionCmns::GetStructureOccupancy(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    TByteSet familyZero;
    familyZero.set(0);
    int64_t n = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        const TGroup* g = r->Groups.Get(i);
        if (g->InStructure == 1) n += g->GetSubUnitCount();
        n -= g->CountSubUnitsInFamilies(familyZero);
    }
    return Saturate32(std::max<int64_t>(n, 0));
}

// Level 3 holds 75 in a fort and 30 in a city that is no fort, however big the city's garrison.
// Anything that is neither gets the larger rate from a garrison of 100 on. The product is formed
// in 64 bits, so a huge level saturates instead of overflowing.
int32_t TRegionCmns::GetStructureCapacity(const TStructure& structure) {
    const bool large =
        structure.IsFort() || (!structure.IsCity() && structure.GetGarrison() >= 100);
    return Saturate32(int64_t{structure.Level} * (large ? 25 : 10));
}

// A percentage that stays at 100 until the occupancy exceeds the capacity, then moves in
// proportion to the excess: down when the own side is inside, up when it is not, and more steeply
// in an assault.
float TRegionCmns::GetOvercrowdingCoeff(int32_t occupancy, const TStructure* structure,
                                        bool ownSideInside, bool isAssault) {
    if (!structure || occupancy == 0) return 100.0f;
    const int32_t capacity = GetStructureCapacity(*structure);
    // A level of 0 or below (from a saved structure) holds nobody: no
    // crowding rather than a division by zero or a negative ratio.
    if (capacity <= 0 || occupancy <= capacity) return 100.0f;
    // With capacity 30 and occupancy 45 the excess is 0.5. The own side inside then gets 95, or 90
    // in an assault; otherwise the result is 110, or 115 in an assault.
    const float excess = static_cast<float>(occupancy - capacity) / static_cast<float>(capacity);
    const float factor =
        ownSideInside ? (isAssault ? -20.0f : -10.0f) : (isAssault ? 30.0f : 20.0f);
    // The floor of 35 is reached only with the own side inside: in an assault at an excess of
    // 3.25, otherwise at 6.5.
    return std::clamp(100.0f + excess * factor, 35.0f, 300.0f);
}

// ---------------------------------------------------------------------------
// Battle-day preparation

void TRegionCmns::ResetGroupsBattleVals(int32_t regionUID, int32_t weather) {
    // Sets the per-group values the battle day starts from. It has to run before
    // GetWindGaugeGroup, which compares the rolls stored here. An unknown region is left without
    // any change.
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        // A failed ambush (below 0) keeps its value through the first round.
        if (g->Surprise == 0) g->Surprise = g->GetBaseSurprise();
        // Set before the kind is checked, so a group skipped below still has a valid counter
        // value.
        g->CounterSurprise = 1;
        const int32_t kind = g->GetKind();
        if (kind < 0) {
            AddToLog({"TRegionCmns.ResetGroupsBattleVals", "This kind of group is not handled",
                      g->GetName(), kind},
                     lsError, loPadFirst, MainChannel);
            // The skipped group also keeps whatever WindGaugeRoll it had before.
            continue;
        }
        // Kinds other than 0 and 2 have no detection sum and go on with this 1.
        int64_t counter = 1;
        if (kind == 0)
            counter = int64_t{g->GetHideValue(weather)} + g->GetDetectLand();
        else if (kind == 2)
            counter = int64_t{g->GetHideValue(weather)} + g->GetDetectSea();
        // With a hide value of 4, a detection of 3 and 5 command used, this gives 70 - 5 + 1 = 66;
        // a commander of strategic 4 raises it to 78. Heavy command use can push the sum below 1,
        // hence the floor when it is stored.
        counter = 10 * counter - g->GetCmdUsed() + 1;
        TSubUnit* commander = g->GetLeader();
        if (commander) counter += 3 * int64_t{commander->Strategic()};
        g->CounterSurprise = Saturate32(std::max<int64_t>(counter, 1));

        // Every group of a handled kind rolls, with or without a commander. Only a naval leader in
        // a group with ability 0 adds to the roll: the strategic value of the leader's model, then
        // for each ability found its parameter 2 plus its level less one, so parameter 5 at level
        // 3 adds 7.
        int64_t gauge = Dice(10);
        if (commander && commander->IsNavalLeader() && g->HasAbility(0)) {
            if (const TModel* m = commander->GetModel()) gauge += m->Strategic;
            std::vector<TAbiSubU*> abilities;
            commander->GetAbilities(0, apLeader, true, abilities);
            for (const TAbiSubU* a : abilities)
                gauge += int64_t{a->Definition->GetParam(2)} + a->EffectiveLevel - 1;
        }
        g->WindGaugeRoll = Saturate32(gauge);
    }
}

// Stores a plan result in each group whose side has a plan for the round. The region is walked
// four times so that plans with counter plans are resolved before those without, whatever order
// the groups stand in.
void TRegionCmns::ApplyBattlePlans(int32_t round, TBattlePlans& plans, int32_t regionUID) {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    // Pass 0..2: plans naming 1..3 counter plans; pass 3: plans naming none.
    for (int32_t pass = 0; pass < 4; ++pass) {
        const int32_t counters = pass == 3 ? 0 : pass + 1;
        for (int32_t i = 0; i < r->Groups.Count(); ++i) {
            TGroup* g = r->Groups.Get(i);
            const TFaction* f = g->GetFaction();
            // Relation 1 takes in friends, so a group without a leader of its own can be resolved
            // under an ally's. A group with no faction, or with no leader on its side, keeps its
            // old PlanResult.
            TSubUnit* leader = f ? GetPrevailingLeader(f, regionUID, 1) : nullptr;
            if (!leader) continue;
            const int32_t side = TBattlePlans::SideOfFaction(f->GetUID());
            const TBattlePlanDef* plan = plans.GetPlanDef(round, side);
            if (plan && plan->CounterCount() == counters)
                g->PlanResult = plans.ResolvePlan(round, side, *g, leader);
        }
    }
}

// Pulls worn-out groups back from posture 0 and from the lowest ROE level. Kind 2 reacts to low
// ammunition or low cohesion, kind 0 to cohesion alone; other kinds are left as they are.
void TRegionCmns::CheckExhaustedGroups(int32_t regionUID) {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    const bool roe = Settings().rulROE;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        TFaction* f = g->GetFaction();
        const int32_t kind = g->GetKind();
        if (kind == 2) {
            // Both limits include 15 itself. When ammunition and cohesion are low together, the
            // event below is flagged for ammunition, since its last argument is simply the
            // negation of this test.
            const bool lowAmmo = g->GetBattleAmmoPercent() <= 15;
            if (!lowAmmo && g->GetCohesionPercent() > 15) continue;
            bool changed = false;
            if (g->Posture == 0) {
                g->SetPosture(1);
                changed = true;
            }
            if (roe && g->GetROE() == 0) {
                g->SetROE(1);
                changed = true;
            }
            // Raised only on a real change, so a group that stays exhausted but has already been
            // pulled back causes no further event.
            if (changed && f)
                f->Events.MakeAbortPositionEvent(g->GetName(), regionUID, false, !lowAmmo);
        } else if (kind == 0) {
            if (g->GetCohesionPercent() > 15) continue;
            // Must come before the posture is changed below, because it applies only to a group
            // still at posture 0. It need not set the changed flag: the posture step that follows
            // does so in exactly these cases.
            if (roe && g->Posture == 0 && g->GetROE() == 0) g->SetROE(1);
            bool changed = false;
            if (g->Posture == 0) {
                g->SetPosture(1);
                changed = true;
            }
            // A standing assault order is withdrawn whatever the posture, and that alone is enough
            // to raise the event.
            if (g->HasSpecOrder(soAssault)) {
                g->SetSpecOrder(soAssault, false, false);
                changed = true;
            }
            if (changed && f)
                f->Events.MakeAbortPositionEvent(g->GetName(), regionUID, true, false);
        }
    }
}

// Picks the highest WindGaugeRoll. The strict comparison lets the earlier group in the list win a
// tie; an empty or unknown region gives nullptr.
TGroup* TRegionCmns::GetWindGaugeGroup(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    TGroup* best = nullptr;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (!best || g->WindGaugeRoll > best->WindGaugeRoll) best = g;
    }
    return best;
}

// Zero is the value ResetGroupsBattleVals replaces with the base surprise, so after this call the
// next preparation starts afresh, also for groups whose negative value it would otherwise have
// kept.
void TRegionCmns::ResetSurprise(int32_t regionUID) {
    if (const TRegionCmn* r = Get(regionUID))
        for (int32_t i = 0; i < r->Groups.Count(); ++i) r->Groups.Get(i)->Surprise = 0;
}

// ---------------------------------------------------------------------------
// Sides

namespace {

// A group of the other domain than the region's (a fleet in port, an army
// on water) takes no part in the region's power sums.
bool inRegionDomain(const TGroup& g, bool landRegion) {
    // Kinds other than 0 and 2 pass in both sorts of region.
    const int32_t kind = g.GetKind();
    return landRegion ? kind != 2 : kind != 0;
}

}  // namespace

// Lists each faction that has at least one group with a target, once, in the order the groups
// stand in the region. The list is emptied first, so an unknown region yields an empty list and
// not the caller's old content.
void TRegionCmns::GetEngagedFactions(int32_t regionUID, std::vector<TFaction*>& list) const {
    list.clear();
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        const TGroup* g = r->Groups.Get(i);
        if (g->TargetFactionUID == -1) continue;
        TFaction* f = g->GetFaction();
        if (f && std::find(list.begin(), list.end(), f) == list.end()) list.push_back(f);
    }
}

// Keeps the best leader so far and replaces it only when LeaderIsPrevalent favours the newcomer.
// The relation numbers are those of InRelation, so a null faction considers the leaders of all
// groups.
TSubUnit* TRegionCmns::GetPrevailingLeader(const TFaction* faction, int32_t regionUID,
                                           int32_t relation) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    // The same numbers as the group kinds: 0 for land, 2 for water.
    const int32_t domain = RegionDefs().IsLand(regionUID) ? 0 : 2;
    TSubUnit* best = nullptr;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (!regionarea::InRelation(g->GetFaction(), faction, relation)) continue;
        TSubUnit* leader = g->GetLeader();
        if (leader && (!best || leader->LeaderIsPrevalent(best, domain, true))) best = leader;
    }
    return best;
}

TGroup* TRegionCmns::GetPrevailingLeaderGroup(int32_t regionUID, const TFaction* faction,
                                              bool allies) const {
    TSubUnit* leader = GetPrevailingLeader(faction, regionUID, allies ? 1 : 0);
    return leader ? leader->GetGroup() : nullptr;
}

// Sums the power of the faction's own groups only, allies excluded, in 64 bits before saturating.
int32_t TRegionCmns::GetFactionBattlePower(int32_t factionUID, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    const bool land = RegionDefs().IsLand(regionUID);
    int64_t sum = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (g->FactionUID != factionUID || !inRegionDomain(*g, land)) continue;
        const bool targeting = g->TargetFactionUID != -1;
        // A group without a target is left out if it is in posture 2 or inside the structure; as
        // soon as it has a target, neither matters.
        if (!targeting && (g->Posture == 2 || g->InStructure == 1)) continue;
        sum += g->GetPower();
    }
    return Saturate32(sum);
}

// The counterpart to GetFactionBattlePower: it adds up the groups that target the faction, under
// the same domain rule but without the posture and structure test.
int32_t TRegionCmns::GetOpposingPower(int32_t factionUID, int32_t regionUID) const {
    TListGroups attackers;
    GetTargetingGroupsOfFaction(factionUID, attackers, regionUID);
    const bool land = RegionDefs().IsLand(regionUID);
    int64_t sum = 0;
    for (int32_t i = 0; i < attackers.Count(); ++i)
        if (inRegionDomain(*attackers.Get(i), land)) sum += attackers.Get(i)->GetPower();
    return Saturate32(sum);
}

// The percentage of engaged strength that is routing, by weight and not by number of groups.
// Groups without a target do not count, and without the cohesion rule the share is 0.
int32_t TRegionCmns::GetRoutingShare(const TFaction* faction, int32_t regionUID,
                                     int32_t relation) const {
    if (!Settings().rulCohesion) return 0;
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    int64_t total = 0, routing = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        const TGroup* g = r->Groups.Get(i);
        if (g->TargetFactionUID == -1) continue;
        if (!regionarea::InRelation(g->GetFaction(), faction, relation)) continue;
        // The minimum of 1 gives a group without combat units some weight, and support units add 1
        // however many there are. A routing group of 4 combat units with support weighs 5; beside
        // a steady group of support only, which weighs 2, the share is 5 / 7, or 71.
        const int64_t w =
            std::max(1, g->GetCombatUnitCount(true)) + (g->GetSupportUnitCount(false) > 0 ? 1 : 0);
        total += w;
        if (g->RoutingStack) routing += w;
    }
    // The divisor of at least 1 makes the share 0 when no group counted.
    return RoundHalfEven(100.0 * static_cast<double>(routing) /
                         static_cast<double>(std::max<int64_t>(1, total)));
}

namespace {

// The elements carrying the attribute in the faction's groups of the
// region.
int32_t attributeCount(const TRegionCmn& r, int32_t factionUID, const std::string& attribute) {
    // Single elements are counted, not sub-units, so one sub-unit can add several.
    int32_t n = 0;
    for (int32_t i = 0; i < r.Groups.Count(); ++i) {
        const TGroup* g = r.Groups.Get(i);
        if (g->FactionUID != factionUID) continue;
        for (int32_t u = 0; u < g->Count(); ++u)
            for (int32_t e = 0; e < g->Get(u)->Count(); ++e)
                if (g->Get(u)->Get(e)->HasAttribute(attribute)) ++n;
    }
    return n;
}

}  // namespace

// Gathers what the plan's conditions may ask about the leader, the terrain and the enemy, then
// leaves the decision to the plan. Without a leader or a known region the plan is asked with no
// facts at all.
bool TRegionCmns::IsPlanAvailable(const TBattlePlanDef& plan, int32_t regionUID, int32_t deployment,
                                  TSubUnit* leader) const {
    const TRegionCmn* r = Get(regionUID);
    if (!leader || !r) return plan.IsAvailable(deployment, nullptr);
    TPlanLeaderFacts facts;
    facts.Strategic = leader->Strategic();
    facts.Offensive = leader->Offensive();
    facts.Defensive = leader->Defensive();
    const TTerrainDef* terrain = RegionDefs().GetTerrainDef(regionUID);
    facts.TerrainUID = terrain ? terrain->UID : -1;
    facts.Carries = [leader](const std::string& a) { return leader->HasAttribute(a); };
    const TGroup* own = leader->GetGroup();
    facts.OwnTrench = own ? own->Trench : 0;
    const TFaction* faction = leader->GetFaction();
    // Relation 3 looks for the leading enemy in the region. If there is none, or the leader has no
    // faction, the enemy facts stay at false and 0.
    const TSubUnit* enemy = faction ? GetPrevailingLeader(faction, regionUID, 3) : nullptr;
    const TGroup* enemyGroup = enemy ? enemy->GetGroup() : nullptr;
    facts.HasEnemyLeader = enemyGroup != nullptr;
    facts.EnemyTrench = enemyGroup ? enemyGroup->Trench : 0;
    const int32_t ownUID = faction ? faction->GetUID() : -1;
    const int32_t enemyUID = enemyGroup ? enemyGroup->FactionUID : -1;
    // This callback and the next capture locals by reference, so the facts must not be kept beyond
    // the IsAvailable call below. The counting itself is done only if the plan asks for it.
    facts.OwnAttributeCount = [&](const std::string& a) { return attributeCount(*r, ownUID, a); };
    facts.EnemyAttributeCount = [&](const std::string& a) {
        return attributeCount(*r, enemyUID, a);
    };
    return plan.IsAvailable(deployment, &facts);
}

// ---------------------------------------------------------------------------
// Attackers

void TRegionCmns::GetTargetingGroups(const TGroup& group, TListGroups& list,
                                     int32_t regionUID) const {
    attackersOf(group, regionUID, list, "TRegionCmns.GetTargetingGroups");
}

// Draws one attacker at random and returns a GHQ stack only if there is no other kind among the
// attackers.
TGroup* TRegionCmns::GetTargetingGroup(const TGroup& group, int32_t regionUID) const {
    TListGroups attackers;
    attackersOf(group, regionUID, attackers, "TRegionCmns.GetTargetingGroup");
    if (attackers.Count() == 0) return nullptr;
    // This flag is what lets the loop below end: with nothing but GHQ stacks, rerolling them would
    // go on forever.
    bool anyPlain = false;
    for (int32_t i = 0; i < attackers.Count() && !anyPlain; ++i)
        anyPlain = !attackers.Get(i)->IsGHQStack();
    TGroup* pick = nullptr;
    do {
        // Dice counts from 1, the list from 0.
        pick = attackers.Get(Dice(attackers.Count()) - 1);
    } while (anyPlain && pick->IsGHQStack());
    return pick;
}

// Gathers the attackers of each of the faction's groups in the region in turn. The caller's list
// is emptied even when the region is unknown.
void TRegionCmns::GetTargetingGroupsOfFaction(int32_t factionUID, TListGroups& list,
                                              int32_t regionUID) const {
    list.Clear();
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    TListGroups some;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        const TGroup* g = r->Groups.Get(i);
        if (g->FactionUID != factionUID) continue;
        attackersOf(*g, regionUID, some, "TRegionCmns.GetTargetingGroupsOfFaction");
        for (int32_t k = 0; k < some.Count(); ++k) list.Add(some.Get(k));
    }
}
