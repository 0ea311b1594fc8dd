// The set-up of one battle action: whose structure it is, the wind gauge
// and the ground's effects on the two elements.
#include <algorithm>
#include <cmath>

#include "battle/UBattleEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "game/UGameSim.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// A river's or beach's percentage v weighed by the stack's scale s: 100
// keeps it, 0 cancels it (integer arithmetic, truncating).
int32_t scaledPercent(int32_t v, int32_t s) {
    // With v 70 and s 50 the result is 100 - 50 * 30 / 100 = 85; a bonus shrinks the same way, 130
    // giving 115. The division drops the fraction of the part taken away, so v 75 at s 50 loses 12
    // and gives 88.
    return 100 - s * (100 - v) / 100;
}

// The crossing or landing ground counts once more on both elements, as
// far as the attacker's stack scale lets it.
void addObstacle(TBattleAction& a, const TTerrainDef& t, int32_t scale, int32_t subA,
                 int32_t subB) {
    // The scale weighs only the two fire percentages; protection and TQ are added in full. Each
    // lookup asks for level 1, because the obstacle is open ground whatever FortLevel the action
    // carries.
    const int32_t w = a.Weather;
    // Fire values are percentages and multiply: 80 on the ground, with an obstacle of 70 at scale
    // 50 (weighed to 85), becomes 80 * 85 / 100 = 68. The protection and TQ values below are
    // points and add up instead.
    a.AttackerFireAtk = a.AttackerFireAtk * scaledPercent(t.GetATKFire(w, subA, 1), scale) / 100;
    a.AttackerFireDef = a.AttackerFireDef * scaledPercent(t.GetDEFFire(w, subA, 1), scale) / 100;
    a.ReceiverProtAtk += t.GetATKProt(w, subB, 1);
    a.ReceiverProtDef += t.GetDEFProt(w, subB, 1);
    a.AttackerTerrainTQAtk += t.GetATKTQ(w, subA, 1);
    a.AttackerTerrainTQDef += t.GetDEFTQ(w, subA, 1);
    a.ReceiverTerrainTQAtk += t.GetATKTQ(w, subB, 1);
    a.ReceiverTerrainTQDef += t.GetDEFTQ(w, subB, 1);
}

}  // namespace

// Settles who holds the structure, which side acts as the attacker and the fort level.
// SetUpTerrainEffects reads StructureIsAttackers, StructureIsReceivers and FortLevel, and
// ComputeProtection reads ReceiverAttacking, so this has to run before both. Missing elements,
// groups or structures are tolerated and leave the flags false.
void TBattleEngine::SetUpSides(TBattleAction& a) const {
    const TGroup* ga = a.Attacker ? a.Attacker->GetGroup() : nullptr;
    const TGroup* gb = a.Receiver ? a.Receiver->GetGroup() : nullptr;
    const TFaction* fb = a.Receiver ? a.Receiver->GetFaction() : nullptr;
    const TStructure* s = a.Structure;
    // The attacker holds the structure only through its own faction, while for the receiver the
    // structure of a friendly faction counts too.
    a.StructureIsAttackers = s && a.Attacker && s->FactionUID == a.Attacker->FactionUID;
    a.StructureIsReceivers =
        s && fb && (s->FactionUID == fb->GetUID() || fb->IsFriendByUID(s->FactionUID));
    // A side attacks when its group has Posture 0, or when the fight is in a structure that is not
    // its own, whatever the posture. In a structure held by a third faction both sides therefore
    // count as attacking.
    a.AttackerAttacking = (ga && ga->Posture == 0) || (s && !a.StructureIsAttackers);
    a.ReceiverAttacking = (gb && gb->Posture == 0) || (s && !a.StructureIsReceivers);
    // Level 1 stands for no fort at all, so open ground and structures that are not forts use the
    // same terrain lookups as a fort of level 1.
    a.FortLevel = s && s->IsFort() ? s->Level : 1;
}

// Leaves the coefficient at the neutral 100 unless the attacker's model is of type 2 with
// WindGauge set and its group rolled higher than the receiver's; then it is 115. Only the
// attacker's model is tested, the receiver needs no more than a group.
void TBattleEngine::SetUpWindGauge(TBattleAction& a) {
    a.WindGaugeCoeff = 100;
    const TSubUnit* A = a.Attacker;
    const TModel* m = A ? A->GetModel() : nullptr;
    const TGroup* ga = A ? A->GetGroup() : nullptr;
    const TGroup* gb = a.Receiver ? a.Receiver->GetGroup() : nullptr;
    if (!m || !ga || !gb || A->GetModelType() != 2 || !m->WindGauge) return;
    // The rolls belong to the groups, so every element of a group shares the same outcome against
    // a given opponent. Equal rolls give the gauge to nobody.
    if (ga->WindGaugeRoll <= gb->WindGaugeRoll) return;
    a.WindGaugeCoeff = 115;
    if (Settings().FullDebug)
        BattleLog({"Ship", A->GetName(), "has the wind gauge over", a.Receiver->GetName()});
}

// Keeps the first event of each code only: a later call with a code already present changes
// nothing, whatever its round or name. The stored text is round|faction|name, and a null faction
// leaves the middle field empty, as in "3||Name".
void TBattleEngine::NoteHighlight(int32_t code, int32_t round, const TFaction* faction,
                                  const std::string& name) {
    TGameSim* game = GameSim();
    if (!game || game->CombatHighlights.ContainsKey(code)) return;
    game->CombatHighlights.Add(
        code, IntToText(round) + "|" + (faction ? faction->GetName() : std::string()) + "|" + name);
}

// Writes one flag of one element's unit into two battle logs: that of its own faction, with a last
// argument of 1, and that of the opposing faction, with 0. The flag always describes the unit
// picked by forAttacker, also in the opponent's log. Without a unit nothing is written, and a side
// without a faction is skipped on its own.
void TBattleEngine::RecordCbtFlag(const TBattleAction& a, bool forAttacker, int32_t flag,
                                  int32_t value) {
    const TSubUnit* e = forAttacker ? a.Attacker : a.Receiver;
    const TSubUnit* other = forAttacker ? a.Receiver : a.Attacker;
    const TUnit* unit = e ? e->GetUnit() : nullptr;
    if (!unit) return;
    if (TFaction* own = e->GetFaction())
        own->BattleSummary.BattleLog.UpdateUnitCbtFlag(*unit, a.Round, value, flag, 1);
    if (TFaction* opp = other ? other->GetFaction() : nullptr)
        opp->BattleSummary.BattleLog.UpdateUnitCbtFlag(*unit, a.Round, value, flag, 0);
}

// Fills the eight terrain values in layers: the ground itself, the siege modifiers of the
// attacker's plan, a breach, then a river and a beach. The order matters, since each layer changes
// what the one before left. It relies on the plans, the sides and the copied AttackerBonus, so
// SetUpAction calls it last. False means that an element, the terrain or the river to cross could
// not be found.
bool TBattleEngine::SetUpTerrainEffects(TBattleAction& a) {
    const TSettings& s = Settings();
    const bool debug = s.FullDebug;
    TSubUnit* A = a.Attacker;
    TSubUnit* B = a.Receiver;
    if (!A || !B || !a.Terrain) return false;
    TGroup* ga = A->GetGroup();
    TGroup* gb = B->GetGroup();
    const TFaction* fa = A->GetFaction();
    const TTerrainDef& t = *a.Terrain;
    const int32_t w = a.Weather, subA = A->GetSubType(), subB = B->GetSubType();
    const int32_t n = a.FortLevel;
    // The attacker's offensive fire is read at level 1 and does not vary with the fort; the other
    // seven values are read at the fort level.
    a.AttackerFireAtk = t.GetATKFire(w, subA, 1);
    a.AttackerFireDef = t.GetDEFFire(w, subA, n);
    a.ReceiverProtAtk = t.GetATKProt(w, subB, n);
    a.ReceiverProtDef = t.GetDEFProt(w, subB, n);
    a.AttackerTerrainTQAtk = t.GetATKTQ(w, subA, n);
    a.AttackerTerrainTQDef = t.GetDEFTQ(w, subA, n);
    a.ReceiverTerrainTQAtk = t.GetATKTQ(w, subB, n);
    a.ReceiverTerrainTQDef = t.GetDEFTQ(w, subB, n);
    const TBattlePlanDef* plan = a.AttackerPlan;
    // Dereferences plan for its log lines, so it may be called only where plan is not null. It
    // clears the TQ gathered up to that moment: what a later layer adds to the zeros still counts.
    const auto ignoreTQ = [&](bool own, bool opp, const char* ownLine, const char* oppLine) {
        if (own) {
            a.AttackerTerrainTQAtk = a.AttackerTerrainTQDef = 0;
            if (debug) BattleLog({ownLine, plan->UID, plan->PlanText});
        }
        if (opp) {
            a.ReceiverTerrainTQAtk = a.ReceiverTerrainTQDef = 0;
            if (debug) BattleLog({oppLine, plan->UID, plan->PlanText});
        }
    };
    if (plan)
        ignoreTQ(plan->ModIgnoreTQSieging, plan->ModIgnoreOppTQSieging,
                 "The group of the actor unit has a BPL removing TQ penalty when sieging:",
                 "The group of the actor unit has a BPL removing TQ bonus of defender when "
                 "sieging:");
    // A breach takes most of the structure's worth away: fire is raised to at least 80 (50 becomes
    // 80, 100 stays), and protection and TQ are held between -1 and 1, so a protection of 6
    // becomes 1 and a TQ of -3 becomes -1.
    if (a.Structure && a.Structure->IsBreached()) {
        a.AttackerFireAtk = std::max(a.AttackerFireAtk, 80);
        a.AttackerFireDef = std::max(a.AttackerFireDef, 80);
        for (int32_t* v :
             {&a.ReceiverProtAtk, &a.ReceiverProtDef, &a.AttackerTerrainTQAtk,
              &a.AttackerTerrainTQDef, &a.ReceiverTerrainTQAtk, &a.ReceiverTerrainTQDef})
            *v = std::clamp(*v, -1, 1);
        NoteHighlight(14, a.Round, fa, A->GetName());
        if (!a.StructureIsAttackers) RecordCbtFlag(a, true, 9, 1);
    }
    // These two look at the group's posture alone, unlike AttackerAttacking and ReceiverAttacking,
    // which also weigh who holds the structure. They choose the values shown in the log, and
    // bOffensive also decides whether trenches count.
    const bool aOffensive = ga && ga->Posture == 0;
    const bool bOffensive = gb && gb->Posture == 0;
    // Captures by reference, so each call logs the values as they stand then, after the river or
    // beach has been added.
    const auto sideLines = [&](const char* fire, const char* prot) {
        BattleLog({A->GetName(), fire, aOffensive ? a.AttackerFireAtk : a.AttackerFireDef,
                   "TQ:", aOffensive ? a.AttackerTerrainTQAtk : a.AttackerTerrainTQDef});
        BattleLog({B->GetName(), prot, bOffensive ? a.ReceiverProtAtk : a.ReceiverProtDef,
                   "TQ:", bOffensive ? a.ReceiverTerrainTQAtk : a.ReceiverTerrainTQDef});
    };
    if (debug) {
        BattleLog({"Terrain:", t.Name, "Weather:", t.GetWeatherName(w),
                   "Complete list of values from TEC:"});
        BattleLog({A->GetName(), "(Fire:", aOffensive ? a.AttackerFireAtk : a.AttackerFireDef,
                   "TQ:", aOffensive ? a.AttackerTerrainTQAtk : a.AttackerTerrainTQDef, ")"});
        BattleLog({B->GetName(), "(Prot:", bOffensive ? a.ReceiverProtAtk : a.ReceiverProtDef,
                   "TQ:", bOffensive ? a.ReceiverTerrainTQAtk : a.ReceiverTerrainTQDef, ")"});
    }
    // Taken after the breach step, so a breached structure is recorded with a protection of 1 at
    // most.
    if (a.StructureIsReceivers && a.ReceiverProtDef > 0)
        RecordCbtFlag(a, false, 7, a.ReceiverProtDef);

    // The receiver's trenches.
    a.EntrenchLevel = a.EntrenchAssaultPenalty = 0;
    // Only a receiver whose group is not in offensive posture gains from its trenches. The level
    // is one above the trench count, capped at bmbMinEntrenchLevel: with that setting at 5, a
    // trench of 2 gives 3 and a trench of 7 gives min(7, 4) + 1 = 5.
    if (gb && !bOffensive && gb->Trench > 0) {
        a.EntrenchLevel = std::min(gb->Trench, s.bmbMinEntrenchLevel - 1) + 1;
        // The penalty grows with the square root of the uncapped trench count: 4 gives -2, 9 gives
        // -3.
        a.EntrenchAssaultPenalty = -RandomRound(std::sqrt(static_cast<double>(gb->Trench)));
        if (plan && plan->ModIgnoreTrench != 0) {
            // The plan lowers only the level, never below 0; the assault penalty computed above
            // stays as it is.
            a.EntrenchLevel = std::max(0, a.EntrenchLevel - plan->ModIgnoreTrench);
            if (debug)
                BattleLog(
                    {"The group of the firing/assaulting unit has a BPL adjusting defender "
                     "trenches, value:",
                     plan->UID, plan->PlanText, plan->ModIgnoreTrench});
        }
        // The flag carries the group's raw trench count, not the capped or plan-adjusted level.
        RecordCbtFlag(a, false, 10, gb->Trench);
    }

    // A river crossing or a beach landing, outside a structure only.
    const TTerrainDefs& terrains = TerrainDefs();
    // -1 means that the group crosses nothing; any other value is looked up as a terrain. A river
    // and a beach are tested separately, so both can weigh on the same action.
    if (ga && ga->CrossingTerrain != -1) {
        if (a.Structure) {
            if (debug)
                BattleLog(
                    {"The group of the firing/assaulting unit is crossing an obstacle, but "
                     "exchange is in a structure"});
        } else {
            // A crossing without its terrain cannot be weighed, so the whole set-up fails here and
            // SetUpAction hands the false on to its caller.
            const TTerrainDef* river = terrains.Get(ga->CrossingTerrain);
            if (!river) {
                AddToLog({"TBattleEngine.MakeDamage", "Erroneous logic, this group", ga->GetName(),
                          "is supposed to cross a river, but no river found"},
                         lsError, loNone, 0);
                return false;
            }
            addObstacle(a, *river, a.AttackerBonus.CrossingPerc(), subA, subB);
            // Comes after addObstacle on purpose: the plan then cancels the TQ of the river
            // together with that of the ground. Called before it, the river's share would remain.
            if (plan)
                ignoreTQ(plan->ModIgnoreTQCrossing, plan->ModIgnoreOppTQCrossing,
                         "The group of the actor unit has a BPL removing TQ penalty when crossing:",
                         "The group of the actor unit has a BPL removing TQ bonus of defender when "
                         "crossing:");
            if (debug)
                BattleLog(
                    {"The group of the firing/assaulting unit is crossing a river, adjusted "
                     "Terrains effects are:"});
            NoteHighlight(15, a.Round, fa, A->GetName());
            RecordCbtFlag(a, true, 12, 1);
            sideLines("Fire:", "Prot:");
        }
    }
    // The comparison is by address, so a.Terrain has to point at the very definition that
    // TerrainDefs holds.
    if (terrains.BeachTerrain && a.Terrain == terrains.BeachTerrain) {
        if (a.Structure) {
            if (debug)
                BattleLog(
                    {"The group of the firing/assaulting unit is landing, but exchange is in "
                     "a structure"});
        } else {
            // The beach is already the ground of the action, so its values count twice: a
            // ReceiverProtDef of 2 becomes 4, and a fire of 80 becomes 64 at scale 100, 72 at
            // scale 50 and stays 80 at scale 0.
            addObstacle(a, t, a.AttackerBonus.LandingPerc(), subA, subB);
            if (plan)
                ignoreTQ(plan->ModIgnoreTQLanding, plan->ModIgnoreOppTQLanding,
                         "The group of the actor unit has a BPL removing TQ penalty when landing:",
                         "The group of the actor unit has a BPL removing TQ bonus of defender when "
                         "landing:");
            if (debug)
                BattleLog(
                    {"The group of the firing/assaulting unit is landing on a beach, adjusted "
                     "Terrains effects are:"});
            NoteHighlight(16, a.Round, fa, A->GetName());
            RecordCbtFlag(a, true, 13, 1);
            sideLines("Fire:", "Prot:");
        }
    }
    return true;
}

// Finds the element's plan for the round, then lets the group's PlanResult pick the branch that is
// really followed. The result may be null, and the users of AttackerPlan and ReceiverPlan test for
// it.
const TBattlePlanDef* TBattleEngine::PlanInEffect(int32_t round, const TSubUnit& element) {
    TBattlePlanDef* plan = Plans.GetPlanDefForElement(round, element, true);
    TBattlePlanDefs* defs = BattlePlanDefsOrNull();
    const TGroup* g = element.GetGroup();
    if (plan && defs && g) plan = defs->GetBranch(plan, g->PlanResult);
    return plan;
}

namespace {

// A successful plan that names a fallback for the smaller side switches to
// it when its unit weighs less than the opponent's.
void branchIfSmaller(const TBattlePlanDef*& own, const TGroup& group, const TUnit& unit,
                     const TUnit& opponent, const TBattlePlanDef* opponentPlan, int32_t terrain) {
    // own is a reference to the action's plan pointer, so a switch here changes the plan that all
    // later steps read. A BranchSmaller of -1 means that the plan names no fallback.
    if (group.PlanResult != 1 || !own || own->BranchSmaller == -1) return;
    // Each unit is weighed on this terrain under its own side's plan. Equal signatures do not
    // switch, only a strictly smaller one does.
    if (unit.GetBattleSignature(terrain, own) >= opponent.GetBattleSignature(terrain, opponentPlan))
        return;
    const TBattlePlanDefs* defs = BattlePlanDefsOrNull();
    // BranchSmaller is used as an index into the definitions, so it is checked against their count
    // first; an index out of range is reported and the present plan stays in force.
    if (!defs || own->BranchSmaller < 0 || own->BranchSmaller >= defs->Count()) {
        AddToLog({"TBattleEngine.MakeDamage", "BranchSmaller names no plan:", own->UID,
                  own->BranchSmaller},
                 lsError, loNone, 0);
        return;
    }
    own = defs->Get(own->BranchSmaller);
}

}  // namespace

// Prepares an action before its values are computed: plans, sides, ammunition, cohesion, leaders'
// bonuses, wind gauge and terrain, in that order, since later steps read the results of earlier
// ones. It also changes the game: ammunition and cohesion are spent on the elements themselves, so
// calling it twice for one action charges twice, and a false from the terrain step comes after the
// spending.
bool TBattleEngine::SetUpAction(TBattleAction& a) {
    TSubUnit* A = a.Attacker;
    TSubUnit* B = a.Receiver;
    if (!A || !B || !a.Terrain) {
        AddToLog({"TBattleEngine.MakeDamage",
                  "Erroneous logic: an action without both elements "
                  "or its battleground"},
                 lsError, loNone, 0);
        return false;
    }
    const TSettings& s = Settings();
    const bool debug = s.FullDebug;
    BattleLog({" "});
    BattleLog({"*** Start of action #", ActionCount + 1, A->UID, A->GetName(), "vs", B->UID,
               B->GetName(), "***"});
    // Counted before the units and groups are checked, so an action refused below still uses up a
    // number and matches its start line in the log.
    ++ActionCount;
    TUnit* ua = A->GetUnit();
    TUnit* ub = B->GetUnit();
    TGroup* ga = A->GetGroup();
    TGroup* gb = B->GetGroup();
    if (!ua || !ub || !ga || !gb) {
        AddToLog({"TBattleEngine.MakeDamage", "Erroneous logic: an element without unit or group",
                  A->GetName(), B->GetName()},
                 lsError, loNone, 0);
        return false;
    }
    const int32_t terrain = a.Terrain->UID;

    // The plans in effect; the receiver's test reads the attacker's plan
    // after its own switch.
    a.AttackerPlan = PlanInEffect(a.Round, *A);
    a.ReceiverPlan = PlanInEffect(a.Round, *B);
    branchIfSmaller(a.AttackerPlan, *ga, *ua, *ub, a.ReceiverPlan, terrain);
    branchIfSmaller(a.ReceiverPlan, *gb, *ub, *ua, a.AttackerPlan, terrain);
    if (debug) {
        BattleLog({ga->Posture == 0 ? "Attacker belong to a attacking group"
                                    : "Attacker belong to a  defending group",
                   "SubType:", ModelTypeToText(A->GetSubType())});
        BattleLog({gb->Posture == 0 ? "Defender belong to a attacking group"
                                    : "Defender belong to a  defending group",
                   "SubType:", ModelTypeToText(B->GetSubType())});
    }

    // Battle states that should not meet in an action: reported, and the
    // action goes on.
    const auto inconsistent = [&](const TGroup& g, const char* text) {
        // Reported twice, on channel 0 and on the battle's own channel.
        for (const int channel : {0, static_cast<int>(BattleChannel)})
            AddToLog({"TBattleEngine.MakeDamage", "Erroneous logic: The group", g.UID, g.GetName(),
                      text},
                     lsError, loNone, channel);
    };
    // For the attacker, state 3 is reported only together with offensive posture; for the receiver
    // it is reported in any posture.
    if (ga->GetBattleState() == 3 && ga->Posture == 0)
        inconsistent(*ga, "is in offensive posture but is not staying in battle");
    if (gb->GetBattleState() == 3)
        inconsistent(
            *gb, "is being fired upon /assaulted but is flagged has having retreated from battle");

    SetUpSides(a);

    // Ammunition: a land element pays once per battle day, a ship (and
    // with the option the artillery) at every fire.
    if (a.Range > 0) {
        // Clearing AmmoPaid before the test below is what makes ships, and under the option
        // families 62 to 66, pay again at each fire. The others keep the flag from their first
        // payment.
        const int32_t family = A->GetFamily();
        if (A->GetModelType() == 2 || (s.rulArtAmmoEachRound && family >= 62 && family <= 66))
            A->AmmoPaid = false;
        const int32_t usage = A->GetRoundedUsage(1);
        // An element that cannot cover its full usage pays nothing: with 2 in stock and a usage of
        // 3 the stock stays at 2, never goes negative, and AmmoPaid stays false, so the next fire
        // tries again.
        if (!A->AmmoPaid && usage <= A->Ammo) {
            A->Ammo -= usage;
            A->AmmoPaid = true;
        }
    }

    // Cohesion spent by acting, from the stored value so a temporary
    // modifier never compounds.
    if (s.rulCohesion) {
        // The settings are in hundredths of a cohesion point: 200 costs 2. A range above 0 takes
        // the cost of firing, otherwise that of assaulting.
        const int32_t spent =
            RandomRound((a.Range > 0 ? s.cbtCohSpentFire : s.cbtCohSpentATKAssault) / 100.0);
        A->SetCohesion(A->Cohesion - spent);
        if (const TBattlePlanDef* p = a.AttackerPlan) {
            // The plan's value is added, not subtracted, so a negative one costs more cohesion and
            // a positive one gives some back. It starts from the Cohesion left by the step above.
            if (p->ModExtraCohCbt != 0) {
                A->SetCohesion(A->Cohesion + p->ModExtraCohCbt);
                if (debug)
                    BattleLog(
                        {"The group of the firing/assaulting unit has a BPL adjusting "
                         "cohesion spending, value:",
                         p->UID, p->PlanText, p->ModExtraCohCbt});
            }
            // The attacker's plan can also move the receiver's cohesion; this is the only change
            // to it in this set-up, as the basic cost falls on the attacker alone.
            if (p->ModOppExtraCohCbt != 0) {
                B->SetCohesion(B->Cohesion + p->ModOppExtraCohCbt);
                if (debug)
                    BattleLog(
                        {"The group of the firing/assaulting unit has a BPL adjusting "
                         "opponent cohesion spending, value:",
                         p->UID, p->PlanText, p->ModOppExtraCohCbt});
            }
        }
    }
    // Recorded after the spending, so both logs show the cohesion with which the elements go
    // through the action.
    RecordCbtFlag(a, true, 4, A->GetCohesion());
    RecordCbtFlag(a, false, 4, B->GetCohesion());

    // The leaders' bonuses, copied: they stay for the whole action.
    a.AttackerBonus = ga->GetBattleBonuses(terrain, A, B);
    a.ReceiverBonus = gb->GetBattleBonuses(terrain, B, A);
    SetUpWindGauge(a);
    if (debug)
        for (const bool attacker : {true, false}) {
            const TBattleBonusAbiDesc& b = attacker ? a.AttackerBonus : a.ReceiverBonus;
            if (!b.IsModified()) continue;
            BattleLog(
                {attacker ? "Leader Battle Bonus (attacker):" : "Leader Battle Bonus (receiver):",
                 "OffFire(%):", b.Off(), "DefFire(%):", b.Def(), "Assault(%):", b.Aslt(),
                 "TQ Bonus(pts):", b.Disc(), "Prot Bonus(pts):", b.Prot()});
        }
    return SetUpTerrainEffects(a);
}

// Turns the values computed earlier into percentages: a fire uses FireValue and ProtValue, an
// assault the TQ and assault values of both sides. Both chances start at 0 and stay so when a
// group or the region table is missing; a fire never sets CounterChance.
void TBattleEngine::ComputeChances(TBattleAction& a) {
    a.HitChance = a.CounterChance = 0;
    TSubUnit* A = a.Attacker;
    TSubUnit* B = a.Receiver;
    TGroup* ga = A ? A->GetGroup() : nullptr;
    TGroup* gb = B ? B->GetGroup() : nullptr;
    TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    if (!ga || !gb || !table) return;
    const TSettings& s = Settings();
    const bool debug = s.FullDebug;
    const auto value = [&](const char* label, double v) {
        if (debug) BattleLog({label + plat::formatFixed(v, 2)});
    };
    if (a.Range > 0) {
        const int32_t own = table->ROE_GetCombatCoeffOwn(*ga, a.Round);
        const int32_t opp = table->ROE_GetCombatCoeffOpp(*gb, a.Round);
        if (debug) BattleLog({"ToHitCoeff %:", s.cbtHitCoef, "ATK ROE %:", own, "DEF ROE %:", opp});
        // With cbtHitCoef 100, a FireValue of 20, an own coefficient of 100 and an opposing one of
        // 50, the chance is 20, then 20, then 10. If CompoundPercent then returns 80 for the
        // protection, 8 remains.
        double chance = opp * (own * (s.cbtHitCoef * a.FireValue / 100) / 100) / 100;
        chance = RoundHalfEven(CompoundPercent(s.cbtProtCoef, RoundHalfEven(a.ProtValue)) * chance /
                               100);
        // The minimum is applied last, so even a coefficient of 0 on either side leaves
        // cbtMinToHit.
        a.HitChance = std::max<double>(s.cbtMinToHit, chance);
        value("Attacker final To Hit (%): ", a.HitChance);
        return;
    }
    // A roll above AssaultTQ ends the assault before it starts: both chances stay 0, so the
    // receiver does not strike back either. The failure is counted in both factions' summaries, as
    // own for one and as the opponent's for the other.
    if (Dice(10) > a.AssaultTQ) {
        if (TFaction* fa = A->GetFaction()) ++fa->BattleSummary.Rows[bsrOwnFailedTQ];
        if (TFaction* fb = B->GetFaction()) ++fb->BattleSummary.Rows[bsrOppFailedTQ];
        if (debug) BattleLog({"Attacker failed to assault (Quality check failed)"});
        return;
    }
    // One side's assault chance against the other's quality.
    const auto assault = [&](TGroup& own, TGroup& other, double tq, double strength, double otherTQ,
                             bool forAttacker) {
        const int32_t o = table->ROE_GetCombatCoeffOwn(own, a.Round);
        const int32_t p = table->ROE_GetCombatCoeffOpp(other, a.Round);
        if (debug)
            BattleLog({"AssaultCoeff %:", s.cbtAsltCoef,
                       forAttacker ? "Assaulter ROE %:" : "C-Assaulter ROE %:", o,
                       forAttacker ? "C-Assaulter ROE %:" : "Assaulter ROE %:", p});
        // TQ 6 and strength 10 with all coefficients at 100 give 60. Against a higher TQ and with
        // cbtTQModifierForAssault at 50 that falls to 30; an equal TQ is not reduced.
        double chance = p * (o * (tq * strength * s.cbtAsltCoef / 100) / 100) / 100;
        const bool low = tq < otherTQ;
        if (low) chance = RoundTwoDecimals(chance * s.cbtTQModifierForAssault / 100);
        // Applied after the reduction for low TQ, which therefore cannot push the chance under the
        // minimum.
        chance = std::max<double>(s.cbtMinToHit, chance);
        value(
            low ? (forAttacker ? "Attacker assaulting, TQ low, reduced value (%): "
                               : "Defender defending against assault, TQ low, reduced value (%): ")
                : (forAttacker ? "Attacker assaulting, % chance: "
                               : "Defender assaulting, % chance): "),
            chance);
        RecordCbtFlag(a, forAttacker, 26, low ? 1 : 0);
        return chance;
    };
    // The same rule serves both directions with the roles swapped. The receiver answers only if
    // the attacker has a chance at all, and makes no quality roll of its own here.
    a.HitChance = assault(*ga, *gb, a.AssaultTQ, a.AssaultValue, a.ReceiverTQ, true);
    if (a.HitChance > 0)
        a.CounterChance = assault(*gb, *ga, a.ReceiverTQ, a.ReceiverAssault, a.AssaultTQ, false);
}

bool Ambushes(const TGroup& receiver, const TGroup& attacker) {
    // Needs special order 8 on the receiver's group and a Surprise strictly above the attacker's
    // CounterSurprise; a tie is no ambush.
    return receiver.HasSpecOrder(8) && receiver.Surprise > attacker.CounterSurprise;
}

// Adds up the receiver's protection in points and stores it at the end. It needs the terrain
// values, trench level, plans and bonuses from SetUpAction, and has to precede
// ApplyReceiverPenalties and ComputeChances, which read ProtValue. For example, base 3, terrain 2,
// trenches 3 and a penetration of 1 give 7. Nothing holds the sum at 0, so it may end negative.
void TBattleEngine::ComputeProtection(TBattleAction& a) {
    a.ProtValue = 0;
    TSubUnit* A = a.Attacker;
    TSubUnit* B = a.Receiver;
    TGroup* ga = A ? A->GetGroup() : nullptr;
    TGroup* gb = B ? B->GetGroup() : nullptr;
    if (!ga || !gb) return;
    const bool debug = Settings().FullDebug;
    const auto value = [&](const char* label, double v) {
        if (debug) BattleLog({label + plat::formatFixed(v, 2)});
    };
    double v = B->Protection();
    value("Receiver base protection: ", v);
    // ReceiverAttacking also covers a receiver in a structure that is not its side's, which then
    // gets the offensive value even in a defensive posture.
    v += a.ReceiverAttacking ? a.ReceiverProtAtk : a.ReceiverProtDef;
    value("Receiver protection with terrain: ", v);
    v += a.EntrenchLevel;
    value("Receiver protection with entrenchment: ", v);
    if (a.ReceiverBonus.Prot() != 0) {
        v += a.ReceiverBonus.Prot();
        value("Receiver protection with leader battle ability: ", v);
    }
    if (Ambushes(*gb, *ga)) {
        v += 2;
        NoteHighlight(22, a.Round, B->GetFaction(), gb->GetName());
        value("Defenser is ambushing , Protection with Ambush bonus: ", v);
    }
    if (Settings().mdlAdvCbtDataSet) {
        const int32_t penetration = A->Penetration(a.Range);
        if (penetration > 0) {
            v -= penetration;
            if (debug)
                BattleLog(
                    {"Receiver with Penetration penalty from attacker: " + plat::formatFixed(v, 2),
                     "Penetration:", penetration});
        }
    }
    // Plan modifiers are added as signed points, so a negative one lowers the protection. The
    // attacker's plan acts through ModOppProtModifier and the receiver's through ModProtModifier,
    // and both may apply.
    const auto planStep = [&](const TBattlePlanDef* plan, int32_t mod, const char* label) {
        if (!plan || mod == 0) return;
        v += mod;
        value(label, v);
        if (debug) BattleLog({"Battleplan and value", plan->UID, plan->PlanText, mod});
    };
    if (a.AttackerPlan)
        planStep(a.AttackerPlan, a.AttackerPlan->ModOppProtModifier,
                 "Assaulter value modifies defender protection from Battleplan ");
    if (a.ReceiverPlan)
        planStep(a.ReceiverPlan, a.ReceiverPlan->ModProtModifier,
                 "Defender value modifies own's protection from Battleplan ");
    a.ProtValue = v;
    value("Receiver final Prot value: ", v);
}

// Cuts the receiver's protection and TQ to 80 or 90 percent. It rewrites both values in place, so
// it has to run once, after they are computed and before ComputeChances reads them.
void TBattleEngine::ApplyReceiverPenalties(TBattleAction& a) {
    TGroup* gb = a.Receiver ? a.Receiver->GetGroup() : nullptr;
    if (!gb) return;
    int32_t keep = 0;
    const char* line = nullptr;
    // The failed retreat is tested first and excludes the passive posture: a group in both cases
    // keeps 80 percent, not 80 percent of 90.
    if (gb->GetBattleState() == 4) {
        keep = 80;
        line = "Defender get a prot and TQ penalty for failed retreat";
    } else if (gb->Posture == 2 && gb->InStructure != 1) {
        keep = 90;
        line = "Defender get a prot and TQ penalty for being in passive posture";
    } else {
        return;
    }
    // A negative protection is divided instead of multiplied, so that the penalty still makes it
    // worse: at 80, a value of 10 becomes 8, while -4 becomes -5. Multiplying would have raised it
    // to -3.2.
    a.ProtValue = a.ProtValue > 0 ? RoundTwoDecimals(a.ProtValue * keep / 100)
                                  : RoundTwoDecimals(a.ProtValue / keep * 100);
    a.ReceiverTQ = RoundTwoDecimals(a.ReceiverTQ * keep / 100);
    if (Settings().FullDebug) {
        BattleLog({line});
        BattleLog({"Receiver adjusted Prot: " + plat::formatFixed(a.ProtValue, 2)});
        if (a.Range > 0) BattleLog({"Receiver adjusted TQ: " + plat::formatFixed(a.ReceiverTQ, 2)});
    }
}
