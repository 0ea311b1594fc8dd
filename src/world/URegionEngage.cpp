// Engagement in a battle region: who fights whom. Each round the battle
// hands out group-to-group targets here; the attacker queries read an index
// of who targets whom while a hand-out runs, so a round costs a pass over
// the groups rather than one scan of them per group asked about.
#include <algorithm>
#include <unordered_map>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

// Attackers by target group UID, each list in the region's list order.
struct TRegionCmns::TTargetIndex {
    // RegionUID and Record together name what the index covers; attackersOf reads it only when
    // both match the region asked about, and otherwise scans the region's groups.
    int32_t RegionUID = -1;
    const TRegionCmn* Record = nullptr;
    // Place of each group in the record's list when the index was built. attackersOf hands these
    // numbers back to Groups.Get, so they hold only while that list keeps its order and length for
    // the life of the index.
    std::unordered_map<const TGroup*, int32_t> Position;
    std::unordered_map<int32_t, std::vector<int32_t>> ByTarget;

    // One pass fills both maps. As i only rises, every list in ByTarget starts out ascending,
    // which moved needs for its binary search. If the groups at places 0 and 2 target the group
    // with UID 7, ByTarget[7] becomes {0, 2}.
    TTargetIndex(int32_t regionUID, const TRegionCmn& record)
        : RegionUID(regionUID), Record(&record) {
        for (int32_t i = 0; i < record.Groups.Count(); ++i) {
            const TGroup* g = record.Groups.Get(i);
            Position[g] = i;
            if (g->TargetGroupUID != -1) ByTarget[g->TargetGroupUID].push_back(i);
        }
    }
    // Must run after the group's target field has changed, with the value the field had before.
    // The position leaves the old target's list and enters the new one's, where -1 on either side
    // stands for no target and has no list.
    void moved(const TGroup& g, int32_t oldTarget) {
        if (oldTarget == g.TargetGroupUID) return;
        const auto at = Position.find(&g);
        // A group that was not in the record when the index was built has no position, so its
        // change of target is not followed.
        if (at == Position.end()) return;
        if (oldTarget != -1) {
            std::vector<int32_t>& v = ByTarget[oldTarget];
            // Erasing keeps the rest in order. A list that runs empty stays in the map, so a key
            // found there does not prove that someone attacks.
            v.erase(std::remove(v.begin(), v.end(), at->second), v.end());
        }
        if (g.TargetGroupUID != -1) {
            std::vector<int32_t>& v = ByTarget[g.TargetGroupUID];
            // Inserting at the upper bound keeps the list ascending without a sort: place 3 going
            // into {1, 5} gives {1, 3, 5}.
            v.insert(std::upper_bound(v.begin(), v.end(), at->second), at->second);
        }
    }
};

// The functions here change targets through this one. Calling SetTarget or ClearTarget directly
// during a hand-out would leave the index with the old target, and later attacker queries would
// answer from it.
void TRegionCmns::retarget(TGroup& group, TGroup* target) const {
    // Read before the change, because the old value is what finds the list to take the group out
    // of.
    const int32_t old = group.TargetGroupUID;
    if (target)
        group.SetTarget(target);
    else
        group.ClearTarget();
    // moved reads the target from the group again and does not take it from the argument, so a
    // target that SetTarget refused is not entered. Outside a hand-out the pointer is null and
    // there is nothing to keep in step.
    if (targetIndex_) targetIndex_->moved(group, old);
}

// Fills list with the groups of the region that target the given group; query is the name written
// to the log on a discrepancy. Although const, it can clear the target of an attacker. The list is
// emptied first, so an unknown region yields an empty list.
void TRegionCmns::attackersOf(const TGroup& group, int32_t regionUID, TListGroups& list,
                              const char* query) const {
    list.Clear();
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    // An attacker whose target faction is not the group's: the data are
    // inconsistent; it is reported, its target cleared, and not counted.
    const auto take = [&](TGroup* a) {
        // Tested again even for positions from the index, so a group whose target changed since
        // the positions were copied is dropped.
        if (a->TargetGroupUID != group.UID) return;
        if (a->TargetFactionUID != group.FactionUID) {
            AddToLog({query, "Data discrepancies for group", a->GetName(), a->UID}, lsError,
                     loPadFirst, MainChannel);
            retarget(*a, nullptr);
            return;
        }
        list.Add(a);
    };
    if (targetIndex_ && targetIndex_->RegionUID == regionUID && targetIndex_->Record == r) {
        const auto it = targetIndex_->ByTarget.find(group.UID);
        // No entry means that nobody targets the group, and the scan below is not needed.
        if (it == targetIndex_->ByTarget.end()) return;
        // A copy: clearing a discrepant attacker edits the index's list.
        const std::vector<int32_t> positions = it->second;
        for (int32_t pos : positions) take(r->Groups.Get(pos));
        return;
    }
    for (int32_t i = 0; i < r->Groups.Count(); ++i) take(r->Groups.Get(i));
}

// Each attacker weighs one and a half times its combat units, rounded one by one: attackers with 4
// and 6 units give 6 + 9 = 15. GetTargetForGroup compares this with the target's own units to stop
// piling on to a group that is already matched. The sum is kept in 64 bits and clamped at the end.
int32_t TRegionCmns::GetAttackersWeight(const TGroup& group, int32_t regionUID) const {
    TListGroups attackers;
    GetTargetingGroups(group, attackers, regionUID);
    int64_t sum = 0;
    for (int32_t i = 0; i < attackers.Count(); ++i)
        sum += RoundHalfEven(1.5 * attackers.Get(i)->GetCombatUnitCount(true));
    return Saturate32(sum);
}

// A group that already has a target keeps it and gets false, as does one that nobody attacks.
// Callers add to their count of engagements on true, so the early returns keep that count from
// growing without a strike back.
bool TRegionCmns::CounterTarget(TGroup& group, int32_t regionUID) const {
    if (group.TargetGroupUID != -1) return false;
    TGroup* attacker = GetTargetingGroup(group, regionUID);
    if (!attacker) return false;
    retarget(group, attacker);
    return true;
}

// Adds up the fort share, the patrol values of enemy groups and an extra for enemy control. With
// control 50 and fort level 4 the fort gives 2; patrols of 10 with enemy control 60 give 10 and an
// extra 6, in all 18. The divisions by 100 drop fractions.
int32_t TRegionCmns::GetInterceptionStrength(int32_t factionUID, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    const TFactions* factions = GetFactions();
    const TFaction* faction = factions ? factions->GetFactionByUID(factionUID, false) : nullptr;
    if (!r || !faction) return 0;
    const int32_t control = GetControl(regionUID, faction);
    const int64_t fort = int64_t{control} * GetEnemyFortLevel(regionUID, faction) / 100;
    const int32_t domain = RegionDefs().IsLand(regionUID) ? 0 : 2;
    int64_t patrols = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        const TFaction* other = g->GetFaction();
        if (!other || !faction->IsEnemy(other)) continue;
        // Groups of the wrong kind for the region, inside the structure, passive or fixed do not
        // patrol, so they add nothing to the strength.
        if (g->GetKind() != domain || g->InStructure == 1 || g->Posture == 2 || g->IsFixed())
            continue;
        patrols += g->GetPatrolValue();
    }
    const int64_t share = patrols * GetEnemyControl(faction, regionUID) / 100;
    // The extra is capped at the patrols themselves, so enemy control can at most double them.
    return Saturate32(fort + patrols + std::min(share, patrols));
}

// Percent chance that the group enters the fight this round, which GiveGroupsTargets sets against
// a roll of Dice(100). With DelayedCommit 2, no group engaged, round 1 and a leader whose
// Strategic is 3, it is 20 - 15 + 10 + 15 = 30, before any bonus for headquarters or penalty for
// activation.
int32_t TRegionCmns::GetCommitChance(TGroup& group, int32_t round) const {
    const TSettings& s = Settings();
    const TGameSim* game = GameSim();
    if (s.DelayedCommit == 0 || (game && game->IsTutorial)) return 100;
    // A support-only group without a unit of sub type 4 returns 0 here, ahead of the arrival test
    // and the lower bound at the end, so neither can lift it.
    if (group.IsSupportOnly()) {
        TByteSet four;
        four.set(4);
        if (group.GetUnitCountBySubTypes(four, false) == 0) return 0;
    }
    const int32_t arrival = group.GetArrivalKind();
    if (arrival == 7 || arrival == 8) return 100;
    const int32_t base = s.DelayedCommit == 1 ? 30 : s.DelayedCommit == 2 ? 20 : 10;
    int64_t chance = base;
    TFaction* f = group.GetFaction();
    // The faction's record of the region where the group started. Without one, no target is seen
    // and the bonus for an HQ stack cannot apply.
    TRegion* record = f ? f->Regions.Fetch(group.StartSubSpace, false) : nullptr;
    bool anyTarget = false;
    if (record)
        for (int32_t i = 0; i < record->Groups.Count() && !anyTarget; ++i)
            anyTarget = record->Groups.Get(i)->TargetFactionUID != -1;
    // The penalty falls when no group in that record has a target; one engaged group is enough to
    // avoid it.
    if (!anyTarget) chance -= 15;
    chance += int64_t{round} * 10;
    if (TSubUnit* c = group.GetLeader()) {
        // The rating that counts follows the situation: Strategic while nobody is engaged, then
        // Offensive for posture 0 and Defensive for the others. Each point is worth 5 percent.
        const int32_t rating = !anyTarget           ? c->Strategic()
                               : group.Posture != 0 ? c->Defensive()
                                                    : c->Offensive();
        chance += 5 * int64_t{rating};
        const TUnit* unit = c->GetUnit();
        if (unit && unit->GetActivation() != 1) chance -= s.DelayedCommit == 3 ? 10 : 5;
        TGroup* parent = group.GetParentGHQ();
        if (parent && record)
            for (int32_t i = 0; i < record->Groups.Count(); ++i) {
                TGroup* other = record->Groups.Get(i);
                if (other->IsHQStack() && other->GetParentGHQ() == parent) {
                    chance += 15;
                    // One HQ stack under the same parent is enough; without the break each further
                    // one would add another 15.
                    break;
                }
            }
        if (group.IsGHQStack()) chance += 15;
        if (parent && parent->StartSubSpace == group.StartSubSpace) chance += 5;
    }
    // The penalties can never push the result below the base of the setting. There is no upper
    // cap, and a chance above 100 simply beats every roll.
    return Saturate32(std::max<int64_t>(chance, base));
}

// Picks a group of the enemy faction by weighted chance, in stages from the most wanted to anyone
// left: groups not yet matched by attackers, posture by posture, then any that can fight, then
// all. The open is searched first and the structure only for a group with the assault order.
TGroup* TRegionCmns::GetTargetForGroup(TGroup& group, int32_t regionUID,
                                       int32_t enemyFactionUID) const {
    if (group.GetBattleState() != 2) {
        AddToLog({"TRegionCmns.GetTargetForGroup", "The group", group.UID, group.GetName(),
                  "is not staying into battle"},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    const int32_t kind = group.GetKind();
    const bool assault = group.HasSpecOrder(soAssault);
    const bool hasCombat = group.GetCombatUnitCount(false) > 0;
    // Kept across both passes, so the second one draws from the groups in the open and those
    // inside together.
    std::vector<TGroup*> candidates;
    // A draw among the candidates that pass, weighted; nullptr when none
    // passes.
    const auto draw = [&](auto passes, auto weight) -> TGroup* {
        TRandomBag bag;
        // The bag holds indices into candidates. A weight of at least 1 keeps a group in the draw
        // even when its count is 0.
        for (size_t i = 0; i < candidates.size(); ++i)
            if (passes(*candidates[i]))
                bag.Add(static_cast<int32_t>(i), std::max(1, weight(*candidates[i])), false);
        const int32_t pick = bag.Draw(false, false);
        return pick == NoValue ? nullptr : candidates[static_cast<size_t>(pick)];
    };
    const auto units = [](TGroup& k) { return k.Count(); };
    const auto combat = [](TGroup& k) { return k.GetCombatUnitCount(true); };
    TGroup* fallback = nullptr;
    // The pass number is compared with InStructure: 0 takes the groups in the open, 1 those
    // inside.
    for (int32_t j = 0; j < 2; ++j) {
        if (j == 1 && !assault) break;
        for (int32_t i = 0; i < r->Groups.Count(); ++i) {
            TGroup* k = r->Groups.Get(i);
            if (k->FactionUID != enemyFactionUID || k->InStructure != j) continue;
            // A group of another kind can be a target only while it holds the river order.
            if (k->GetKind() != kind && !k->HasSpecOrder(soRiver)) continue;
            if (k->GetBattleState() == 3) continue;
            // A group without combat units of its own may pick only a target that is already
            // engaged, so it cannot start a fight with an idle group.
            if (!hasCombat && k->TargetFactionUID == -1) continue;
            candidates.push_back(k);
        }
        if (candidates.empty()) continue;
        // Posture 0 comes first, so offensive groups draw attacks before defensive ones, and
        // passive ones come last.
        for (int32_t p = 0; p < 3; ++p) {
            // A group stays open while the weight of its attackers is below its own combat units.
            // With 9 units, two attackers of 2 units weigh 6 and leave it open; a third brings 9
            // and closes it.
            const auto open = [&](TGroup& k, bool still) {
                return k.Posture == p && !k.IsGHQStack() && (!still || !k.IsMoving()) &&
                       GetAttackersWeight(k, regionUID) < k.GetCombatUnitCount(true);
            };
            // Standing groups are tried first; the second draw drops that condition and lets
            // moving ones in.
            if (TGroup* t = draw([&](TGroup& k) { return open(k, true); }, units)) return t;
            if (TGroup* t = draw([&](TGroup& k) { return open(k, false); }, units)) return t;
        }
        const auto fighting = [](TGroup& k) {
            return k.GetCombatUnitCount(false) > 0 && !k.IsGHQStack();
        };
        // Every group in reach is matched already, so the attack doubles up on one that can fight,
        // the larger ones more likely.
        if (TGroup* t = draw(fighting, combat)) return t;
        // Only this last draw lets the search go on into the structure.
        fallback = draw([](TGroup&) { return true; }, units);
    }
    return fallback;
}

namespace {

// The faction has, in the same place as the group (inside or in the
// open), a land group that is engaged normally, passive, no GHQ stack and
// holds combat elements: a GHQ stack there stays out of the fight.
bool ghqScreened(const TRegionCmn& r, const TGroup& ghq) {
    for (int32_t i = 0; i < r.Groups.Count(); ++i) {
        const TGroup* o = r.Groups.Get(i);
        // The stack itself is left out by address, and groups of other factions or on the other
        // side of the structure's walls do not screen it.
        if (o == &ghq || o->FactionUID != ghq.FactionUID || o->InStructure != ghq.InStructure)
            continue;
        if (o->GetKind() == 0 && o->GetBattleState() == 2 && o->Posture == 2 && !o->IsGHQStack() &&
            o->GetCombatUnitCount(false) > 0)
            return true;
    }
    return false;
}

// The text has four fields parted by bars: round, faction, first group, second group. A null
// faction leaves its field empty, so the fields after it keep their places.
void highlight(int32_t code, int32_t round, const TFaction* f, const TGroup& a, const TGroup& b) {
    TGameSim* game = GameSim();
    if (!game) return;
    game->CombatHighlights.Add(code, IntToText(round) + "|" + (f ? f->GetName() : std::string()) +
                                         "|" + a.GetName() + "|" + b.GetName());
}

}  // namespace

// Returns the number of engagements made. A target that strikes back counts as well, so one new
// fight can add 2. Targets left from an earlier round are kept when the target group is still in
// the region, and the index must be in place before the first of them changes.
int32_t TRegionCmns::GiveGroupsTargets(int32_t regionUID, int32_t weather, int32_t day,
                                       int32_t round, bool firstRound) {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    const TSettings& s = Settings();
    TTargetIndex index(regionUID, *r);
    TTargetIndex* outer = targetIndex_;
    targetIndex_ = &index;
    // Puts back the former index on every way out, an exception included. Without it targetIndex_
    // would go on pointing at a local object that no longer exists. The guard is declared after
    // index, so it is destroyed first.
    struct TRestore {
        TTargetIndex*& slot;
        TTargetIndex* value;
        ~TRestore() { slot = value; }
    } restore{targetIndex_, outer};

    const auto battleLog = [](const TLogValues& v) { AddToLog(v, lsInfo, loNone, BattleChannel); };
    const int32_t n = r->Groups.Count();
    std::vector<TGroup*> groups;
    groups.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) groups.push_back(r->Groups.Get(i));
    int32_t count = 0;
    // The group takes the target, which strikes back when it can; false
    // when the target was refused.
    const auto engage = [&](TGroup& g, TGroup& t, bool support) {
        // SetTarget can refuse, so success is read from the group's own field. Only then are the
        // engagement counted and the target given its chance to strike back.
        retarget(g, &t);
        if (g.TargetGroupUID != t.UID) return false;
        ++count;
        if (CounterTarget(t, regionUID)) ++count;
        g.JoinedAsSupport = support;
        return true;
    };

    // 1. Clean-up.
    for (TGroup* g : groups) {
        // A passive group inside the structure turns defensive here, before the passes, so that
        // the defensive pass takes it into its bag.
        if (g->Posture == 2 && g->InStructure == 1) g->SetPosture(1);
        if (g->GetCombatUnitCount(false) == 0 || g->IsGHQStack()) retarget(*g, nullptr);
    }

    // 2. Evasion, once per region.
    if (firstRound)
        for (TGroup* g : groups) {
            // Only a moving group tries to slip away, and not when it has units bound to this
            // region, is in battle state 3 or has made its attempt here already.
            if (!g->IsMoving() || g->HasUnitsBoundTo(regionUID) || g->GetBattleState() == 3 ||
                g->LastEvasionRegion == regionUID)
                continue;
            if (g->Posture != 2 && !g->HasSpecOrder(soEvade)) continue;
            // Chance to be caught, in percent: strength 20 against evasion 4 gives 20 * 5 / 4 =
            // 25, so a roll of 26 or more gets away. The lower bound of 1 prevents a division by
            // zero.
            const int32_t chance = RoundHalfEven(GetInterceptionStrength(g->FactionUID, regionUID) *
                                                 5.0 / std::max(1, g->GetEvasion()));
            // Noted before the roll, so a failed attempt uses up the try for this region too.
            g->LastEvasionRegion = regionUID;
            if (Dice(100) <= chance) continue;
            g->Withdrew = true;
            g->EngagedFactionUID = -1;
            retarget(*g, nullptr);
            const bool naval = g->GetKind() == 2;
            TFaction* f = g->GetFaction();
            // The group's own faction is told the chance of getting away and its enemies the
            // chance of catching it, which add up to 100.
            if (f) f->Events.MakeEvadeOwnEvent(g->GetName(), regionUID, 100 - chance, naval);
            if (!f) continue;
            std::vector<TFaction*> others;
            GetFactionsWithUnits(g->GetKind(), regionUID, true, false, 0, others);
            for (TFaction* o : others)
                if (f->IsEnemy(o))
                    o->Events.MakeEvadeOppEvent(g->GetName(), regionUID, chance, naval);
        }

    // 3. The offensive pass, then the defensive one.
    for (int32_t pass = 0; pass < 2; ++pass) {
        TRandomBag bag;
        for (int32_t i = 0; i < n; ++i) {
            TGroup* g = groups[static_cast<size_t>(i)];
            // The pass number is also the posture it serves. Passive groups therefore enter
            // neither bag and get a target through a strike back.
            if (g->Posture != pass || g->IsInPort()) continue;
            if (round == 0 && g->GetCombatUnitCount(false) == 0) continue;
            bag.Add(i, 1, false);
        }
        for (int32_t pick = bag.Draw(true, true); pick != NoValue; pick = bag.Draw(true, true)) {
            TGroup* g = groups[static_cast<size_t>(pick)];
            TFaction* f = g->GetFaction();
            TRegion* record = f ? f->Regions.Fetch(regionUID, false) : nullptr;
            if (!record) {
                AddToLog(
                    {"TRegionCmns.GiveGroupsTargets", "Unable to find region of UID", regionUID,
                     "for Faction (UID/Name)", g->FactionUID, f ? f->GetName() : std::string()},
                    lsError, loPadFirst, MainChannel);
                continue;
            }
            // A defensive group goes to help only when a defensive group of its own faction or of
            // a friend is under attack. Attacks on groups inside the structure are noted apart,
            // because groups inside respond to those alone.
            bool friendAttacked = false, friendInsideAttacked = false;
            if (pass == 1)
                for (TGroup* o : groups) {
                    if (friendAttacked && friendInsideAttacked) break;
                    const TFaction* of = o->GetFaction();
                    if (o->Posture != 1 || !of || (of != f && !f->IsFriend(of))) continue;
                    TListGroups attackers;
                    attackersOf(*o, regionUID, attackers, "TRegionCmns.GetTargetingGroups");
                    if (attackers.Count() == 0) continue;
                    friendAttacked = true;
                    if (o->InStructure == 1) friendInsideAttacked = true;
                }
            if (g->GetBattleState() == 3) continue;
            if (g->Posture != 0 && g->IsMoving()) {
                retarget(*g, nullptr);
                continue;
            }
            // A group whose target is still in the region keeps it, or turns on an attacker if it
            // has one, and skips the commit roll. If the target has gone, it is cleared and the
            // group looks for another in the same round.
            if (g->TargetFactionUID != -1) {
                if (r->GetGroupByUID(g->TargetFactionUID, g->TargetGroupUID)) {
                    if (TGroup* a = GetTargetingGroup(*g, regionUID)) {
                        retarget(*g, a);
                        battleLog({g->UID, g->GetName(), "new target is", a->UID, a->GetName()});
                        ++count;
                    }
                    continue;
                }
                retarget(*g, nullptr);
            }
            // Striking back needs no commit roll; being attacked is reason enough.
            if (CounterTarget(*g, regionUID)) {
                ++count;
                continue;
            }
            if (g->Posture == 2) continue;
            // In the open, a defensive group with no friend under attack stays idle unless
            // ReserveHome is set.
            if (g->Posture == 1 && g->InStructure != 1 && !friendAttacked && g->ReserveHome == -1)
                continue;
            if (g->Posture == 1 && g->InStructure == 1 && !friendInsideAttacked) continue;
            if (g->GetBattleState() == 4) continue;
            const int32_t chance = s.RetreatRule ? GetCommitChance(*g, round) : 100;
            const int32_t roll = Dice(100);
            // Equality commits, so a chance of 30 succeeds on rolls from 1 to 30. Without the
            // retreat rule the chance is 100 and every roll passes.
            const bool commits = chance >= roll;
            battleLog({"Commit Chance", g->UID, g->GetName(), chance, "%, Rolled:", roll,
                       commits ? "Commited" : "Not commited"});
            if (!commits) continue;

            // Joining a friend's fight.
            const bool ghq = g->IsGHQStack();
            // Goes through the faction's own groups here until one engaged group yields a target
            // that is accepted; a refusal moves on to the next friend.
            for (int32_t i = 0; i < record->Groups.Count() && g->TargetGroupUID == -1; ++i) {
                TGroup* friendGroup = record->Groups.Get(i);
                if (friendGroup->TargetFactionUID == -1) continue;
                // A GHQ stack that is not alone takes the very target of the friend it supports.
                // Others get a draw among the groups of the same enemy faction.
                TGroup* t = ghq && record->Groups.Count() > 1
                                ? friendGroup->GetTargetGroup()
                                : GetTargetForGroup(*g, regionUID, friendGroup->TargetFactionUID);
                if (!t || !engage(*g, *t, true)) continue;
                if (!ghq)
                    f->Events.MakeJoiningFightEvent(regionUID, g->GetName(), g->TargetFactionUID,
                                                    day);
                highlight(1, round, f, *g, *friendGroup);
                battleLog({"GiveGroupsTargets", g->UID, g->GetName(), "supports", friendGroup->UID,
                           friendGroup->GetName(), "against", t->UID, t->GetName()});
            }
            if (g->TargetGroupUID != -1) continue;

            // Opening a fight.
            if (ghq && ghqScreened(*r, *g)) continue;
            std::vector<TGroup*> foes;
            const int32_t kind = g->GetKind();
            for (TGroup* k : groups) {
                if (k->FactionUID == g->FactionUID) continue;
                if (k->GetKind() != kind && !k->HasSpecOrder(soRiver)) continue;
                if (k->GetBattleState() == 3 || !f->IsEnemyByUID(k->FactionUID)) continue;
                if (k->IsGHQStack() && ghqScreened(*r, *k)) continue;
                // Groups inside the structure can be fought only under the assault order, and an
                // attacker still on the move also needs an ROE of 0.
                if (k->InStructure == 1) {
                    if (!g->HasSpecOrder(soAssault)) continue;
                    if (g->IsMoving() && g->GetROE() != 0) continue;
                }
                // Offensive groups and those inside the structure need no detection. Any other is
                // seen when detection is at least its hide value: 4 against 4 sees it, 3 against 4
                // does not.
                if (k->Posture != 0 && k->InStructure != 1) {
                    const int32_t detect = kind == 2 ? g->GetDetectSea() : g->GetDetectLand();
                    if (detect < k->GetHideValue(weather)) {
                        battleLog({"RgnCmn.GiveGroupsTargets", "Group", g->GetName(),
                                   "don't see group", k->GetName()});
                        continue;
                    }
                }
                foes.push_back(k);
            }
            if (foes.empty()) continue;
            // Each visible enemy group has the same chance, so a faction with three of four foes
            // is chosen three times in four. The draw settles the faction; GetTargetForGroup then
            // chooses the group, which need not be k.
            TGroup* k = foes[static_cast<size_t>(Dice(static_cast<int32_t>(foes.size())) - 1)];
            TGroup* t = GetTargetForGroup(*g, regionUID, k->FactionUID);
            if (!t || !engage(*g, *t, false)) continue;
            // Sent after engage, because the event names the faction the target now strikes back
            // at.
            if (TFaction* tf = t->GetFaction())
                tf->Events.MakeStartingFightEvent(regionUID, t->GetName(), t->TargetFactionUID, 0,
                                                  day);
            battleLog({"GiveGroupsTargets", g->UID, g->GetName(),
                       "initiating fight against faction", g->TargetFactionUID, "engaging:", t->UID,
                       t->GetName()});
            highlight(2, round, f, *g, *t);
        }
    }

    // 4. Whoever is still attacked strikes back.
    for (TGroup* g : groups) {
        // Reaches groups that got no turn in the passes, passive ones among them. CounterTarget
        // skips those that already have a target, so no engagement is counted twice.
        if (!CounterTarget(*g, regionUID)) continue;
        ++count;
        g->SetSentry(0);
        // A fixed group that has to fight is released, its build flags are cleared and its faction
        // is told.
        if (g->IsFixed()) {
            g->UnfixUnits();
            g->ClearBuildFlags();
            if (TFaction* f = g->GetFaction())
                f->Events.MakeGroupUnFixedEvent(g->GetName(), regionUID);
        }
    }
    return count;
}
