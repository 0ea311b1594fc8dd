// A faction's decisions as one side of a battle: the commitment of its
// guard.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "game/UEventStates.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UBattlePlanDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// The guard ability of the faction's commander in the region: the
// commander's best leader ability of kind 22, its stack holding the kind;
// none when any of them is missing.
const TAbiSubU* guardAbility(TFaction& f, int32_t regionUID) {
    // Each missing link, from region record to leader to stack, ends in null, so callers need only
    // one check.
    TRegion* record = f.Regions.Fetch(regionUID, false);
    if (!record) return nullptr;
    // Domain 0 is used for land regions and 2 for the others, here and in the battle start and
    // plan fitness below.
    TSubUnit* leader = record->GetLeaderByAbi(RegionDefs().IsLand(regionUID) ? 0 : 2);
    TGroup* stack = leader ? leader->GetGroup() : nullptr;
    if (!stack || !stack->HasAbility(22)) return nullptr;
    return leader->GetBestAbility(22, apLeader);
}

}  // namespace

// Decides whether the guard may be committed, and on success resets the round count and loads the
// cohesion modifier and guard percentage from the ability. GuardState itself is not changed here.
// States 1 and 2, a commitment running or already ended, are refused with an error.
bool TFaction::CheckCommitGuard(int32_t regionUID) {
    if (GuardState == 1 || GuardState == 2) {
        AddToLog({"TFaction.CheckCommitGuard", "Unexpected value to Faction commit", GetName(),
                  regionUID, GuardState},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    const TAbiSubU* ability = guardAbility(*this, regionUID);
    if (!ability) return false;
    const TAbiDef& def = *ability->Definition;
    // Needs no null check: guardAbility has just found the leader through the same record.
    TRegion* record = Regions.Fetch(regionUID, false);
    int32_t guards = 0;
    for (int32_t i = 0; i < record->Groups.Count(); ++i) {
        TGroup* g = record->Groups.Get(i);
        // Only stacks with a target faction, that is, engaged ones, count towards the guards.
        if (g->TargetFactionUID == -1) continue;
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            for (int32_t e = 0; e < unit->Count(); ++e)
                if (unit->Get(e)->HasAttribute("*guard*")) ++guards;
        }
    }
    // Parameter 8 is an upper limit on engaged guard elements: with a limit of 4, four still pass
    // and five are refused.
    if (def.GetParam(8) < guards) return false;
    const TRegionCmns* table = GameSim() ? GameSim()->RegionCmns.get() : nullptr;
    if (!table) return false;
    // Either pair of thresholds is enough, but both halves of a pair must hold. With pairs 30/0
    // and 10/20, shares of 25 own and 25 enemy fail the first pair on the own side and pass by the
    // second.
    const int32_t own = table->GetRoutingShare(this, regionUID, 0);
    const int32_t enemy = table->GetRoutingShare(this, regionUID, 3);
    const bool commits = (own >= def.GetParam(0) && enemy >= def.GetParam(1)) ||
                         (own >= def.GetParam(2) && enemy >= def.GetParam(3));
    if (!commits) return false;
    GuardRounds = 0;
    BattleCohesionMod = def.GetParam(6);
    GuardPercent = def.GetParam(5);
    return true;
}

// Counts down a commitment in state 1 and does nothing in any other state. The limit must be
// exceeded, not just reached: with parameter 4 at 3 and one round per call, the fourth call ends
// it. Ending, also by forceEnd, replaces the cohesion modifier with parameter 7 and sets state 2.
void TFaction::TickCommitGuard(int32_t regionUID, int32_t rounds, bool forceEnd) {
    if (GuardState != 1) return;
    GuardRounds = SaturatingAdd(GuardRounds, rounds);
    const TAbiSubU* ability = guardAbility(*this, regionUID);
    // When the ability is gone, its parameter 7 is out of reach, so the running modifier is turned
    // round and doubled instead: 10 becomes -20. The product is formed in 64 bits and then
    // saturated, so that it cannot overflow.
    if (!ability) {
        BattleCohesionMod = Saturate32(-2 * int64_t{BattleCohesionMod});
        GuardState = 2;
        return;
    }
    if (ability->Definition->GetParam(4) < GuardRounds || forceEnd) {
        BattleCohesionMod = ability->Definition->GetParam(7);
        GuardState = 2;
    }
}

// ---------------------------------------------------------------------------
// The side's start of a battle

namespace {

TRegionCmns* battleRegions() {
    TGameSim* game = GameSim();
    return game ? game->RegionCmns.get() : nullptr;
}

// What one side brings to a battle, summed over its elements.
struct TSideTally {
    // Sums are kept in 64 bits and turned into shares or averages only in storeSide, which limits
    // them to 32 bits.
    int64_t Elements = 0, Supplied = 0, FullAmmo = 0, Inside = 0, Forced = 0;
    int64_t Surprise = 0, Wind = 0, Trench = 0;
    std::string Leaders;
    TSubUnit* Commander = nullptr;
    TBattleRecord Start{};
    // Points at a list inside the battle summary, so model counts go straight there; null skips
    // the counting.
    TBattleDoubleList* Models = nullptr;
};

// Adds one stack to the tally. The element list is rebuilt first, since the loop depends on it
// being current. Stack properties such as surprise, wind and trench are added once per element, so
// a large stack weighs more in the later averages than a small one.
void addElements(TGroup& g, TSideTally& side, int32_t domain) {
    g.BuildSubUnitList();
    for (TSubUnit* e : g.SubUnitList()) {
        ++side.Elements;
        const TUnit* u = e->GetUnit();
        if (u && u->Supplied == 1) ++side.Supplied;
        if (e->Ammo >= e->AmmoStore()) ++side.FullAmmo;
        if (g.InStructure == 1) ++side.Inside;
        if (g.HasSpecOrder(7)) ++side.Forced;
        side.Surprise += g.Surprise;
        side.Wind += g.WindGaugeRoll;
        // Trenches count only outside posture 0; elements of a stack in that posture still enlarge
        // the divisor and so lower the average.
        if (g.Posture != 0) side.Trench += g.Trench;
        if (side.Models) {
            // One entry per model, kept in order of first appearance; a model met again only
            // raises its count.
            auto it = std::find_if(side.Models->begin(), side.Models->end(),
                                   [&](const auto& p) { return p.first == e->ModelUID; });
            if (it == side.Models->end())
                side.Models->emplace_back(e->ModelUID, 1);
            else
                ++it->second;
        }
        // Each lone leader adds six fields, each closed by a bar: model, strategic, offensive and
        // defensive values, rank and experience level.
        if (e->IsLoneLeader())
            side.Leaders += IntToText(e->ModelUID) + "|" + IntToText(e->Strategic()) + "|" +
                            IntToText(e->Offensive()) + "|" + IntToText(e->Defensive()) + "|" +
                            IntToText(e->GetLeaderRank()) + "|" + IntToText(e->GetXPLevel()) + "|";
    }
    // The first leader found takes the place unchallenged; later ones must prevail over the holder
    // in the battle's domain.
    if (TSubUnit* c = g.GetLeader())
        if (!side.Commander || c->LeaderIsPrevalent(side.Commander, domain, true))
            side.Commander = c;
    const std::array<int32_t, 7> counts = g.GetEquipmentCounts();
    for (size_t i = 0; i < 7; ++i) side.Start[i] = SaturatingAdd(side.Start[i], counts[i]);
}

// The side's shares and averages into the summary's rows (own: the even
// rows of each pair, opposing: the odd ones).
void storeSide(TBattleSummary& s, const TSideTally& side, bool own) {
    // Own and opposing rows lie next to each other in pairs, so an offset of 0 or 1 picks the
    // side.
    const size_t o = own ? 0 : 1;
    // A side with no elements leaves these rows as they were, which also avoids dividing by zero.
    if (side.Elements > 0) {
        // Whole-number division cuts the fraction off: 2 supplied elements of 3 give 66. Trench
        // levels pass through the same step and so end up as the average times 100: levels 1 and 2
        // on two elements give 150.
        const auto share = [&](int64_t v) { return Saturate32(v * 100 / side.Elements); };
        s.Rows[bsrOwnSupply + o] = share(side.Supplied);
        s.Rows[bsrOwnAmmo + o] = share(side.FullAmmo);
        s.Rows[bsrOwnStructure + o] = share(side.Inside);
        s.Rows[bsrOwnForcedMarch + o] = share(side.Forced);
        s.Rows[bsrOwnTrench + o] = share(side.Trench);
        s.Rows[bsrOwnSurprise + o] = Saturate32(side.Surprise / side.Elements);
        s.Rows[bsrOwnWind + o] = Saturate32(side.Wind / side.Elements);
    }
    // -1 marks a side without a commander.
    s.Rows[bsrOwnCommander + o] = side.Commander ? side.Commander->ModelUID : -1;
    (own ? s.OwnCommanderElement : s.OppCommanderElement) = side.Commander;
    (own ? s.OwnLeadersText : s.OppLeadersText) = side.Leaders;
    TBattleRecord& start = own ? s.OwnStart : s.OppStart;
    start = side.Start;
    const int32_t first = own ? bsrOwnMenStart : bsrOppMenStart;
    // Only the first three of the seven equipment counts have rows of their own; the full record
    // is kept in the start record and its text.
    for (size_t i = 0; i < 3; ++i) s.Rows[static_cast<size_t>(first) + i] = side.Start[i];
    (own ? s.OwnStartText : s.OppStartText) = TBattleSummary::RecordText(start);
}

// The counters of a stack's fighting elements (no lone leaders, no
// sub-type 5) in the summary's own or opposing rows.
void addFighters(TBattleSummary& s, TGroup& g, bool own) {
    // Reads the element list as it stands, so BuildSubUnitList must have run on the stack before.
    // The counters are added to what the rows already hold.
    const size_t o = own ? 0 : 1;
    const int32_t arrival = g.GetArrivalKind();
    const bool penalised = g.GetCmdPenalty() > 0;
    // Arrival kinds 7 and 8 count as crossing and landing, so such a stack is never counted as
    // defending, whatever its posture.
    const bool defending = g.GetKind() == 0 && g.Posture != 0 && arrival != 7 && arrival != 8;
    for (TSubUnit* e : g.SubUnitList()) {
        if (e->IsLoneLeader() || e->GetSubType() == 5) continue;
        ++s.Rows[bsrOwnCombatElements + o];
        if (penalised) ++s.Rows[bsrOwnPenalised + o];
        if (defending) ++s.Rows[bsrOwnDefending + o];
        if (arrival == 7) ++s.Rows[bsrOwnCrossing + o];
        if (arrival == 8) ++s.Rows[bsrOwnLanding + o];
    }
}

}  // namespace

// Fills the summary in two passes. The first walks the stacks of this faction and its friends in
// the common record, stores the own side and collects the opponents; the second tallies those
// opponents' stacks. For its own stacks it also writes into each opponent's summary. Power and
// element counters are added to existing values, so the summaries must be reset between battles.
void TFaction::StoreInitialCombatInfos(int32_t regionUID) {
    TRegion* record = Regions.Fetch(regionUID, false);
    if (!record) {
        AddToLog({"TFaction.StoreInitialCombatInfos", "Missing region data"}, lsWarning, loNone,
                 BattleChannel);
        return;
    }
    TRegionCmns* table = battleRegions();
    const TRegionCmn* common = table ? table->Get(regionUID) : nullptr;
    TGameSim* game = GameSim();
    TBattleSummary& s = BattleSummary;
    s.Rows[bsrWeather] = game && game->Weather ? game->Weather->GetWeather(regionUID) : 0;
    if (!common) return;
    const int32_t domain = RegionDefs().IsLand(regionUID) ? 0 : 2;
    // Kept sorted by UID and free of duplicates by the insertion below, so the second pass takes
    // each opponent once and in a fixed order.
    std::vector<int32_t> opponents;
    TSideTally own;
    own.Models = &s.Lists[0];
    // The strongest enemy of a stack's faction in its domain, asked once per
    // faction and domain: this walk changes nothing that answer reads (the
    // region's stacks and their power).
    struct TStrongest {
        int32_t Kind;
        const TFaction* Of;
        const TFaction* Enemy;
    };
    std::vector<TStrongest> strongest;
    const auto strongestEnemy = [&](int32_t kind, const TFaction* of) {
        for (const TStrongest& known : strongest)
            if (known.Kind == kind && known.Of == of) return known.Enemy;
        // A null answer is stored as well, so a faction without an enemy here is not looked up
        // again for its next stack.
        const TFaction* enemy = table->GetStrongestFaction(kind, regionUID, false, of, 0);
        strongest.push_back({kind, of, enemy});
        return enemy;
    };
    for (int32_t i = 0; i < common->Groups.Count(); ++i) {
        TGroup* g = common->Groups.Get(i);
        if (g->FactionUID != GetUID() && !IsFriendByUID(g->FactionUID)) continue;
        g->BuildSubUnitList();
        // The faction a stack is set to fight comes first; the strongest enemy is only the
        // fallback. A stack with neither is left out of the whole tally.
        const TFaction* opp = g->GetFightAgainstFaction();
        if (!opp) opp = strongestEnemy(g->GetKind(), g->GetFaction());
        if (!opp) continue;
        TFaction* opponent = const_cast<TFaction*>(opp);
        // The lowest posture number wins in the rows, and special order 6 counts as -1, so one
        // stack with that order outranks every posture.
        const int32_t posture = g->HasSpecOrder(6) ? -1 : g->Posture;
        const bool mine = g->FactionUID == GetUID();
        // Posture and power come from the faction's own stacks only, while friendly stacks still
        // add elements, models and fighters to the own side below.
        if (mine) {
            s.Rows[bsrOwnPosture] = std::min(s.Rows[bsrOwnPosture], posture);
            s.Rows[bsrOwnPower] = SaturatingAdd(s.Rows[bsrOwnPower], g->GetPower());
            TBattleSummary& os = opponent->BattleSummary;
            os.Rows[bsrOppPosture] = std::min(os.Rows[bsrOppPosture], posture);
            os.Rows[bsrOppPower] = SaturatingAdd(os.Rows[bsrOppPower], g->GetPower());
            addFighters(os, *g, false);
        }
        if (std::find(opponents.begin(), opponents.end(), opponent->GetUID()) == opponents.end())
            opponents.insert(
                std::upper_bound(opponents.begin(), opponents.end(), opponent->GetUID()),
                opponent->GetUID());
        // The tally covers the whole side and is stored once after the loop, while addFighters
        // writes its rows at once.
        addElements(*g, own, domain);
        addFighters(s, *g, true);
    }
    storeSide(s, own, true);

    TSideTally other;
    other.Models = &s.Lists[1];
    for (int32_t uid : opponents) {
        TFaction* f = FactionOfUID(uid);
        if (!f) {
            AddToLog({"TFaction.StoreInitialCombatInfos", "Unknown faction ", uid}, lsError, loNone,
                     BattleChannel);
            // Leaving here or at the next check skips the last storeSide, so the opposing shares
            // stay unwritten; the own side is already stored.
            return;
        }
        TRegion* theirs = f->Regions.Fetch(regionUID, false);
        if (!theirs) {
            AddToLog({"TFaction.StoreInitialCombatInfos",
                      "Missing region data while checking faction", f->GetName()},
                     lsError, loNone, BattleChannel);
            return;
        }
        // All stacks of an opponent in the region are counted, not only those that fight this
        // faction.
        for (int32_t i = 0; i < theirs->Groups.Count(); ++i)
            addElements(*theirs->Groups.Get(i), other, domain);
    }
    storeSide(s, other, false);
}

// ---------------------------------------------------------------------------
// The after-round decision

bool TFaction::StackPassesRoutTest(const TGroup& group) {
    // A stack fails once half of its elements rout: 4 of 10 pass, 5 of 10 do not. Lone leaders are
    // ignored, a stack with nothing else passes, and without the cohesion rule every stack passes.
    if (!Settings().rulCohesion) return true;
    int32_t elements = 0, routing = 0;
    for (int32_t u = 0; u < group.Count(); ++u) {
        const TUnit* unit = group.Get(u);
        if (unit->IsLoneLeader()) continue;
        for (int32_t e = 0; e < unit->Count(); ++e) {
            ++elements;
            if (unit->Get(e)->Routing) ++routing;
        }
    }
    return elements == 0 || routing * 2 < elements;
}

// Counts one retreat for this side and mirrors it in the summary of each enemy that its stacks
// target. The own count rises even when the region record is missing.
void TFaction::RecordRetreat(int32_t regionUID) {
    ++BattleSummary.Rows[bsrOwnStanceRetreats];
    TRegion* record = Regions.Fetch(regionUID, false);
    if (!record) return;
    // Each enemy counts once: whole UIDs are compared, so "1" is not found
    // in "11|".
    std::vector<int32_t> counted;
    for (int32_t i = 0; i < record->Groups.Count(); ++i) {
        const int32_t uid = record->Groups.Get(i)->TargetFactionUID;
        if (uid == -1 || std::find(counted.begin(), counted.end(), uid) != counted.end()) continue;
        counted.push_back(uid);
        if (TFaction* enemy = FactionOfUID(uid)) ++enemy->BattleSummary.Rows[bsrOppStanceRetreats];
    }
}

// Answers 2 to stay, 0 to try to retreat, 1 for an automatic retreat and 5 for a rout. The tests
// run from hard facts to chance: zero power, rout, losses, power ratio, and only then the dice.
// The first one that decides ends the check, so moving a test changes which answer wins. The rout,
// automatic and voluntary retreats are entered through RecordRetreat; the debug setting at the top
// returns 0 without it.
int32_t TFaction::CheckCombatStance(int32_t regionUID, int32_t round) {
    const TSettings& s = Settings();
    if (round >= s.sysDebugAlwaysWantRetreat) return 0;
    TGameSim* game = GameSim();
    // Without the retreat rule, or in the opening round of a tutorial, the side stays and nothing
    // is weighed.
    if (!s.RetreatRule || (game && game->IsTutorial && round == 0)) return 2;
    const auto log = [](const TLogValues& v) { AddToLog(v, lsInfo, loNone, BattleChannel); };
    const TRegionDef* def = RegionDefs().At(regionUID);
    log({"Checking combat stance for", GetName(), "in region", regionUID,
         def ? def->Name : std::string()});
    TRegionCmns* table = battleRegions();
    TRegion* record = Regions.Fetch(regionUID, false);
    if (!table || !record) return 2;
    int64_t own = table->GetFactionBattlePower(GetUID(), regionUID);
    int64_t opp = table->GetOpposingPower(GetUID(), regionUID);

    // Hits taken: what the engaged enemies inflicted, both ways.
    std::vector<TFaction*> engaged;
    table->GetEngagedFactions(regionUID, engaged);
    int64_t taken = 0;
    // The engaged list is filtered by IsEnemy, so that hits inflicted by others in the region do
    // not count as taken by this side.
    for (TFaction* f : engaged)
        if (IsEnemy(f))
            taken += int64_t{f->BattleSummary.Rows[bsrHitsInflictedFire]} +
                     f->BattleSummary.Rows[bsrHitsInflictedAssault];
    const int64_t inflicted = int64_t{BattleSummary.Rows[bsrHitsInflictedFire]} +
                              BattleSummary.Rows[bsrHitsInflictedAssault];

    // The side's hits (support elements weighed down) and their cohesion.
    std::vector<TGroup*> stacks, fighting;
    for (int32_t i = 0; i < record->Groups.Count(); ++i) {
        TGroup* g = record->Groups.Get(i);
        stacks.push_back(g);
        if (g->TargetFactionUID != -1) fighting.push_back(g);
    }
    int64_t totalHits = 0, cohesion = 0;
    for (TGroup* g : stacks) {
        // The first call gives the hits that count in full; the rest is weighed by the support
        // coefficient. With 100 full hits, 40 others and a coefficient of 50 the stack counts as
        // 120.
        const int64_t a = g->GetTotalHits(true);
        const int64_t b = g->GetTotalHits(false) - a;
        const int64_t w =
            a + RoundHalfEven(static_cast<double>(b) * s.cbtSupportCoeffAutoRet / 100.0);
        totalHits += w;
        // Cohesion is weighted by hits, so the average follows the large stacks; the divisor is
        // held at 1 or more for a side with no hits left.
        cohesion += w * g->GetCohesionPercent();
    }
    const int32_t avgCohesion = RoundHalfEven(static_cast<double>(cohesion) /
                                              static_cast<double>(std::max<int64_t>(1, totalHits)));
    TSubUnit* cic = table->GetPrevailingLeader(this, regionUID, 0);
    TGroup* cicStack = cic ? cic->GetGroup() : nullptr;

    // Hits dealt raise a side's power by twice their number, but at most to double: power 100 with
    // 30 hits becomes 160, with 80 hits 200. A power of 0 stays 0, so the zero tests below still
    // work.
    own += std::min<int64_t>(RoundHalfEven(inflicted * 2.0), own);
    opp += std::min<int64_t>(RoundHalfEven(taken * 2.0), opp);
    if (own < 0 || opp < 0) {
        // A negative power comes from a saved game's values: an error, not
        // the end of the program.
        const TLogValues v{"TFaction.CheckCombatStance: Erroneous logic, FacPower", Saturate32(own),
                           "OppPower:", Saturate32(opp)};
        AddToLog(v, lsError, loNone, BattleChannel);
        AddToLog(v, lsError, loPadFirst, MainChannel);
        return 2;
    }
    // Tested before the enemy's power, so when both sides stand at zero this one retreats. Past
    // both tests each power is above zero, which the ratio further down needs as it divides by the
    // own power.
    if (own == 0) {
        log({"Retreating from this battle (we are at 0 power)."});
        RecordRetreat(regionUID);
        return 0;
    }
    if (opp == 0) {
        log({"No need to retreat from this battle (enemy at 0 power)."});
        return 2;
    }

    if (s.rulCohesion) {
        int64_t total = 0, routing = 0;
        for (TGroup* g : stacks) {
            // Every stack weighs at least 1, so one without combat units still has a say in the
            // vote.
            const int64_t w = std::max(1, g->GetCombatUnitCount(true));
            total += w;
            if (g->TargetFactionUID != -1 && !StackPassesRoutTest(*g)) {
                // The flag is set here but not cleared, so a stack already marked goes on counting
                // as routing even if it passes the test now.
                g->RoutingStack = true;
                log({"Stack:", g->UID, g->GetName(), "is routing"});
            }
            if (g->RoutingStack) routing += w;
        }
        // The side breaks when more than half of the weight routs: with a total of 4 it takes 3,
        // with a total of 5 also 3. An exact half holds.
        if (total / 2 < routing) {
            log({"Side:", GetUID(), GetName(), "is routing!"});
            if (!fighting.empty()) fighting.front()->RoutingStack = true;
            IsRouting = true;
            RecordRetreat(regionUID);
            return 5;
        }
    }

    // The commander scales how heavily the losses weigh: 40 hits at a retreat will of 150 count as
    // 60. The stack's own retreat coefficient then acts on that result. With no commanding stack
    // the hits stay as they are.
    if (s.rulROE && cicStack)
        taken = RoundHalfEven(table->ROE_GetRetreatWill(*cicStack, round) *
                              static_cast<double>(taken) / 100.0);
    if (cicStack)
        taken = RoundHalfEven(cicStack->RetreatCoeff * static_cast<double>(taken) / 100.0);

    int64_t power = 0, insidePower = 0;
    for (TGroup* g : fighting) {
        power += g->GetPower();
        if (g->InStructure == 1) insidePower += g->GetPower();
    }
    // Held at 1 or more because it divides the structure, ammunition and trench figures below.
    power = std::max<int64_t>(1, power);
    const int32_t insideShare = RoundHalfEven(insidePower * 100.0 / static_cast<double>(power));

    // The loss limit grows with cohesion and remaining hits. With a bonus of 20, cohesion of 80,
    // 200 hits and a base of 15 it is 100 % of 200, then 15 % of that: more than 30 hits taken
    // trigger the retreat.
    const double autoLevel = (s.cbtCohBonusrAutoRetCoeff + avgCohesion) *
                             static_cast<double>(totalHits) / 100.0 * s.cbtBasePercentAutoRet /
                             100.0;
    if (static_cast<double>(taken) > autoLevel) {
        // Only a side whose whole engaged power is in structures is spared; it moves on to the
        // ratio test instead.
        if (insideShare < 100) {
            log({"Auto retreat triggered, TotalHits remaining: ", Saturate32(totalHits),
                 "Avg Cohesion%: ", avgCohesion, "Base AutoRet%: ", s.cbtBasePercentAutoRet,
                 "Hits taken: ", Saturate32(taken)});
            if (cic)
                log({"Auto retreat: Hits received altered by the CiC's ROE retreat will", cic->UID,
                     cic->GetName(), table->ROE_GetRetreatWill(*cicStack, round)});
            RecordRetreat(regionUID);
            return 1;
        }
        log({"Auto retreat deactivated, everyone in CS."});
    }

    // The enemy's power as a percentage of ours: 100 or less means staying without a roll, and
    // only the excess feeds the retreat chance, so 150 against 100 starts at 50.
    const double ratio = static_cast<double>(opp) / static_cast<double>(own) * 100.0;
    if (ratio <= 100.0) {
        log({"Preliminary test: No need to retreat from this battle: OppPower:", Saturate32(opp),
             "FacPower:", Saturate32(own), "."});
        return 2;
    }
    double x = (ratio - 100.0) * 100.0 / 100.0;
    int32_t y = 100;
    if (s.rulROE && cicStack) y = RoundHalfEven(table->ROE_GetRetreatWill(*cicStack, round) * 1.0);
    // Both flags require at least one engaged stack, since std::all_of is true for an empty range.
    const bool allAmbush =
        !fighting.empty() &&
        std::all_of(fighting.begin(), fighting.end(), [](TGroup* g) { return g->HasSpecOrder(8); });
    const bool allPassive =
        !fighting.empty() &&
        std::all_of(fighting.begin(), fighting.end(), [](TGroup* g) { return g->Posture == 2; });
    // Power inside structures lowers the will: with 40 % inside, a will of 100 drops to 60.
    y = RoundHalfEven((100 - insideShare) * static_cast<double>(y) / 100.0);
    log({"InCS %:", insideShare, "New Retreat Will %:", y});
    int64_t ammo = 0, trench = 0;
    for (TGroup* g : fighting) {
        // Ammunition and trench level are weighted by each stack's power, so a weak stack hardly
        // moves the average.
        ammo +=
            RoundHalfEven(g->GetBattleAmmoPercent() * static_cast<double>(g->GetPower()) / 100.0);
        trench += int64_t{g->GetPower()} * g->Trench;
    }
    // Held at 1 or more as it is the divisor in the next step. Short ammunition raises the will:
    // 60 at an ammunition share of 50 % becomes 120.
    const int32_t ammoShare = std::max(1, RoundHalfEven(ammo * 100.0 / static_cast<double>(power)));
    y = RoundHalfEven(y / (ammoShare / 100.0));
    log({"Ammo %:", ammoShare, "New Retreat Will %:", y});
    const int32_t trenchLevel =
        RoundHalfEven(static_cast<double>(trench) / static_cast<double>(power));
    log({"Weighted average of Trench levels:", trenchLevel});
    // The trench modifier acts on the excess first, the will after it, and each step is capped at
    // 100. A very strong enemy therefore enters the second step as 100 and no more.
    x = std::min(
        100, RandomRound(CompoundPercent(s.cbtRetreatEntrenchWillMod, trenchLevel) * x / 100.0));
    x = std::min(100, RandomRound(y * x / 100.0));
    // A side wholly in ambush, by special order 8, holds in round 0 and goes to the cap in later
    // rounds, replacing everything worked out above. The passive doubling comes after it: 0 stays
    // 0, 30 becomes 60, and 60 stops at 100.
    if (allAmbush) x = round == 0 ? 0 : 100;
    if (allPassive) x = std::min(2 * x, 100.0);
    log({"Power of opponents compared to us:", plat::formatFixed(ratio, 2) + "%",
         "Base Retreat Will:", plat::formatFixed(x, 2) + "%"});
    const int32_t d = Dice(100);
    log({"Dice rolled:", d});
    // The test for x above 0 makes a chance of zero hold whatever the dice show.
    if (x > 0 && d < x) {
        log({"=> We will try to retreat"});
        RecordRetreat(regionUID);
        return 0;
    }
    log({"=> We want to stay in battle"});
    // Having decided to stay, the first stack that had withdrawn, is in battle state 4 and is not
    // routing is brought back: its engagement is cleared and its posture set to 1.
    for (TGroup* g : stacks)
        if (g->Withdrew && g->GetBattleState() == 4 && !g->RoutingStack) {
            g->Withdrew = false;
            g->EngagedFactionUID = -1;
            g->SetPosture(1);
            log({g->GetName(), "is no longer willing to retreat, switching to Defensive posture"});
            break;
        }
    return 2;
}

// ---------------------------------------------------------------------------
// Rules on attack and the battle planner

std::vector<std::string> TFaction::GetRulesOnAttack() const {
    std::vector<std::string> lines;
    const std::string& text = GetText(ftRulesOnAttack);
    // One leading bar is skipped, so "|12|Alpha" and "12|Alpha" both give "12" and "Alpha".
    size_t at = text.empty() || text[0] != '|' ? 0 : 1;
    // The bound includes the text's length, so a closing bar yields a last empty line: "12|Alpha|"
    // gives three. Empty text gives none.
    while (at <= text.size() && !text.empty()) {
        const size_t bar = text.find('|', at);
        lines.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    return lines;
}

// Reads the lines as pairs of area number and event name, and lets the named event happen once
// more when the attacked region lies in that area. It runs only while hosting and creates the
// event table when there is none yet.
void TFaction::TriggerRulesOnAttack(int32_t regionUID) {
    TGameSim* game = GameSim();
    if (!game || !game->HostRunning) {
        AddToLog(
            {"TFaction.TriggerRulesOnAttack", "This function must only be called while hosting."},
            lsWarning, loNone, BattleChannel);
        return;
    }
    if (!game->EventStates) game->EventStates = std::make_unique<TEventStates>();
    const std::vector<std::string> lines = GetRulesOnAttack();
    for (size_t i = 0; i < lines.size(); ++i) {
        int32_t areaUID = 0;
        // The index moves on by one line, so names are met here too and passed over because they
        // are not numbers.
        if (!StrToIntChecked(lines[i], areaUID, NoValue)) continue;
        if (i + 1 >= lines.size()) break;
        const std::string& name = lines[i + 1];
        const TArea* area = Areas().FindByUID(areaUID);
        if (!area || !area->ContainsRegion(regionUID)) continue;
        if (TEventState* state = game->EventStates->FindByName(name)) {
            // A maximum of -999 is left untouched, and so is an event that has already occurred
            // more often than its maximum.
            if (state->MaxOccurs == -999 || state->Occurences > state->MaxOccurs) continue;
            ++state->MaxOccurs;
            if (Settings().FullDebug)
                AddToLog({"TFaction.TriggerRulesOnAttack", name, "max occurences now at",
                          state->MaxOccurs, "currently at:", state->Occurences},
                         lsInfo, loNone, HostChannel);
        } else {
            // An event with no state yet starts at no occurrences and a maximum of one; the table
            // takes ownership of it.
            auto added = std::make_unique<TEventState>();
            added->Name = name;
            added->Occurences = 0;
            added->MaxOccurs = 1;
            game->EventStates->Add(std::move(added));
        }
    }
}

// The planner is limited to land battles in games with a single human player, outside tutorials,
// and needs a prevailing leader. Rank 1 or lower never qualifies, rank 2 only with an offensive or
// defensive value of 5 or more, and higher ranks always do.
bool TFaction::CanUseBattlePlanner(int32_t regionUID) {
    const TSettings& s = Settings();
    TGameSim* game = GameSim();
    if (!s.rulUseBattlePlanner || !game || game->IsTutorial) return false;
    TRegion* record = Regions.Fetch(regionUID, false);
    if (!record || record->Groups.Count() == 0 || !RegionDefs().IsLand(regionUID)) return false;
    if (game->Factions && !game->Factions->IsSingleHumanGame()) return false;
    TRegionCmns* table = battleRegions();
    TSubUnit* leader = table ? table->GetPrevailingLeader(this, regionUID, 1) : nullptr;
    if (!leader) return false;
    const int32_t rank = leader->GetLeaderRank();
    if (rank <= 1) return false;
    return rank != 2 || leader->Offensive() > 4 || leader->Defensive() > 4;
}

void TFaction::GetOwnGroupsAround(std::vector<TGroup*>& out, int32_t regionUID, int32_t steps,
                                  int32_t kind) const {
    // Cleared before the table is looked up, so without a running game the caller gets an empty
    // list.
    out.clear();
    if (const TRegionCmns* table = battleRegions())
        table->GetGroupsAround(out, regionUID, true, kind, 0, this, steps);
}

bool TFaction::GetValidBattlePlans(int32_t regionUID, int32_t category,
                                   std::vector<int32_t>& plans) {
    plans.clear();
    TRegion* record = Regions.Fetch(regionUID, false);
    TRegionCmns* table = battleRegions();
    const TBattlePlanDefs* defs = BattlePlanDefsOrNull();
    if (!record || record->Groups.Count() == 0 || !table || !defs) return false;
    TSubUnit* leader = table->GetPrevailingLeader(this, regionUID, 1);
    if (!leader) return false;
    // The list receives positions in the plan definitions, the same indices that
    // GetBattlePlanFitness and SelectBattlePlan take.
    for (int32_t i = 0; i < defs->Count(); ++i)
        if (table->IsPlanAvailable(*defs->Get(i), regionUID, category, leader)) plans.push_back(i);
    return false;
}

namespace {

struct TPlanCounts {
    int32_t Infantry = 0, Cavalry = 0, Artillery = 0, Tanks = 0, Total = 0;
};

// Counts what the faction has in the region in the domain of the commander's stack. All counts
// stay 0 when the commander has no stack or there is no region table.
TPlanCounts planCounts(const TFaction& f, int32_t regionUID, TSubUnit& commander) {
    TPlanCounts c;
    TRegionCmns* table = battleRegions();
    TGroup* own = commander.GetGroup();
    if (!table || !own) return c;
    std::vector<TGroup*> groups;
    table->GetGroupsAround(groups, regionUID, true, own->GetKind(), 1, &f, 0);
    const auto range = [](int32_t lo, int32_t hi) {
        TByteSet set;
        for (int32_t i = lo; i <= hi; ++i) set.set(static_cast<size_t>(i));
        return set;
    };
    // Built once and reused for every call. The tank families 55 to 57 also lie within the cavalry
    // range 52 to 57, so such an element counts in both figures and the four kinds need not add up
    // to the total.
    static const TByteSet inf = range(22, 42), cav = range(52, 57), art = range(62, 66),
                          tank = range(55, 57);
    for (TGroup* g : groups) {
        int32_t led = 0;
        for (int32_t u = 0; u < g->Count(); ++u)
            if (g->Get(u)->GetLeader()) ++led;
        // One element is taken off for each unit that has a leader, so the total leaves those
        // leaders out.
        c.Total += g->GetSubUnitCount() - led;
        c.Infantry += g->CountSubUnitsInFamilies(inf);
        c.Cavalry += g->CountSubUnitsInFamilies(cav);
        c.Artillery += g->CountSubUnitsInFamilies(art);
        c.Tanks += g->CountSubUnitsInFamilies(tank);
    }
    return c;
}

}  // namespace

// Sums the plan's modifiers for the mix of arms, the commander's values, the posture and the
// balance of power. The caller passes in the counts, so comparing many plans needs only one count
// of the stacks. A missing plan or commander gives 0.
int32_t TFaction::GetBattlePlanFitness(int32_t planIndex, int32_t regionUID, int32_t infantry,
                                       int32_t cavalry, int32_t artillery, int32_t tanks,
                                       int32_t total, TSubUnit* commander) const {
    const TBattlePlanDefs* defs = BattlePlanDefsOrNull();
    const TBattlePlanDef* p = defs ? defs->Get(planIndex) : nullptr;
    if (!p || !commander) return 0;
    AddToLog({GetName(), "Calculating fitness for: ", p->Name}, lsInfo, loNone, HostChannel);
    // At least 1, so an empty force does not divide by zero. Each arm adds its modifier times its
    // share, rounded on its own: a modifier of 50 with 6 infantry elements of 10 adds 30.
    const double n = std::max(1, total);
    int64_t fitness = RoundHalfEven(p->AIModChanceInfChunk * infantry / n) +
                      RoundHalfEven(p->AIModChanceCavChunk * cavalry / n) +
                      RoundHalfEven(p->AIModChanceArtChunk * artillery / n) +
                      RoundHalfEven(p->AIModChanceTankChunk * tanks / n);
    fitness += int64_t{commander->Strategic()} * p->AIModChanceLdrStr +
               int64_t{commander->Offensive()} * p->AIModChanceLdrOff +
               int64_t{commander->Defensive()} * p->AIModChanceLdrDef;
    TGroup* stack = commander->GetGroup();
    // A commander without a stack is treated as being in posture 1, the defensive one.
    const int32_t posture = stack ? stack->Posture : 1;
    fitness += posture == 0   ? p->AIModChancePostureOff
               : posture == 1 ? p->AIModChancePostureDef
                              : p->AIModChancePosturePas;
    if (TRegionCmns* table = battleRegions()) {
        const int32_t kind = RegionDefs().IsLand(regionUID) ? 0 : 2;
        const int32_t own = std::max(1, table->GetAlliedStrength(this, regionUID, kind));
        const int32_t opp = std::max(1, table->GetEnemyStrength(this, regionUID, false, 0, kind));
        // The larger strength over the smaller, at most 5, so the ratio is never below 1; which
        // side is ahead only picks the modifier. Strengths of 200 own and 100 enemy double the
        // modifier for higher power, while equal strengths use the one for lower power.
        const double ratio =
            std::min(5.0, static_cast<double>(std::max(own, opp)) / std::min(own, opp));
        fitness += RoundHalfEven(
            ratio * (opp < own ? p->AIModChanceHigherDifCbtPwr : p->AIModChanceLowerDifCbtPwr));
    }
    const int32_t result = Saturate32(fitness);
    AddToLog({GetName(), p->Name, " - Fitness: ", result}, lsInfo, loNone, HostChannel);
    return result;
}

// Counts the forces anew on each call, which suits a single plan; SelectBattlePlan counts once for
// its whole list.
int32_t TFaction::CalcBattlePlanFitness(int32_t planIndex, int32_t regionUID,
                                        TSubUnit* commander) const {
    if (!commander) return 0;
    const TPlanCounts c = planCounts(*this, regionUID, *commander);
    return GetBattlePlanFitness(planIndex, regionUID, c.Infantry, c.Cavalry, c.Artillery, c.Tanks,
                                c.Total, commander);
}

int32_t TFaction::SelectBattlePlan(int32_t regionUID, const std::vector<int32_t>& plans,
                                   TSubUnit* commander) const {
    if (!commander) return 0;
    AddToLog({GetName(), "Selecting Battle Plan for: ", commander->GetName()}, lsInfo, loNone,
             HostChannel);
    const TPlanCounts c = planCounts(*this, regionUID, *commander);
    int32_t best = -1, bestFitness = -999;
    for (int32_t index : plans) {
        const int32_t fitness = GetBattlePlanFitness(index, regionUID, c.Infantry, c.Cavalry,
                                                     c.Artillery, c.Tanks, c.Total, commander);
        // Strictly greater, so of two equal plans the earlier in the list wins, and a plan must
        // score above -999 to be chosen at all.
        if (fitness > bestFitness) {
            best = index;
            bestFitness = fitness;
        }
    }
    const TBattlePlanDefs* defs = BattlePlanDefsOrNull();
    if (best < 0 || !defs) {
        AddToLog({GetName(), "No valid Battle Plan. Something is suspicious! MaxFitness =", -999},
                 lsWarning, loNone, HostChannel);
        return 0;
    }
    AddToLog(
        {GetName(), "Battle Plan selected:", defs->Get(best)->Name, "with fitness: ", bestFitness},
        lsInfo, loNone, HostChannel);
    return best;
}
