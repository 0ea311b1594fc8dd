// Between a round's two target hand-outs each side tidies its stacks, may
// call off its attacks and decides whether to break off; the stacks of a
// side that does try to get away, and pay for it after the first round.
#include <algorithm>

#include "battle/UBattleEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UBattlePlanDef.h"
#include "host/UHostConsole.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The faction's groups in the region, looked up again by UID before each
// use: a retreat or its losses may remove a group.
std::vector<int32_t> groupUIDs(const TRegion& record) {
    std::vector<int32_t> uids;
    for (int32_t i = 0; i < record.Groups.Count(); ++i) uids.push_back(record.Groups.Get(i)->UID);
    return uids;
}

}  // namespace

// Handles the engaged factions one after the other, each in two stages. First its groups are
// unlinked, given their posture and ROE and may call off their attacks. Then, if the faction's
// stance asks for it, its groups try to leave, take their losses and are reported. Without a game
// or its region table nothing happens at all.
void TBattleEngine::CheckRetreats(int32_t regionUID, int32_t weather, int32_t round, int32_t day,
                                  int32_t range) {
    TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    if (!table) return;
    const TSettings& s = Settings();
    std::vector<TFaction*> engaged;
    table->GetEngagedFactions(regionUID, engaged);
    // Factions are looked up by UID: nothing here removes one, but the
    // list is read after groups have gone.
    std::vector<int32_t> factionUIDs;
    for (TFaction* f : engaged) factionUIDs.push_back(f->GetUID());
    const TRegionDef* def = RegionDefs().At(regionUID);

    for (int32_t fuid : factionUIDs) {
        TFaction* f = FactionOfUID(fuid);
        if (!f) continue;
        // May come back null. The tidying below is then skipped, and the missing record is logged
        // only if the stance calls for a retreat.
        TRegion* record = f->Regions.Fetch(regionUID, false);

        // The plan of the side, on its prevailing leader's branch.
        const TBattlePlanDef* plan = Plans.GetPlanDef(round, TBattlePlans::SideOfFaction(fuid));
        // The plan is replaced by a branch only when a leading group and the plan definitions are
        // both there. Otherwise the plan found for the round stands.
        if (plan)
            if (TGroup* lead = table->GetPrevailingLeaderGroup(regionUID, f, true))
                if (const TBattlePlanDefs* defs = BattlePlanDefsOrNull())
                    plan = defs->GetBranch(const_cast<TBattlePlanDef*>(plan), lead->PlanResult);

        if (record) {
            // Transport links dissolve, the last linked group first, until
            // none is left.
            for (bool again = true; again;) {
                again = false;
                for (int32_t i = record->Groups.Count() - 1; i >= 0; --i) {
                    TGroup* g = record->Groups.Get(i);
                    // Groups with special order 29 keep their link, so they must be passed over
                    // here or the outer loop would keep finding them.
                    if (!g->GetLinkedGroup() || g->HasSpecOrder(29)) continue;
                    // The state is read before the link is cleared. States 4 and 6 pass false to
                    // the clearing, all others true.
                    const int32_t state = g->GetTransportState();
                    g->ClearBothLinking(state != 4 && state != 6);
                    again = true;
                    // Clearing a link may change the list under the index, so the scan starts
                    // again from the end after each one.
                    break;
                }
            }
            for (int32_t i = record->Groups.Count() - 1; i >= 0; --i) {
                TGroup* g = record->Groups.Get(i);
                // Must come before the ROE switch, which leaves out groups at posture 2: a group
                // in a structure is moved to posture 1 first and is tested with that.
                if (g->Posture == 2 && g->InStructure == 1) g->SetPosture(1);
                if (plan && plan->SwitchROE != -1 && g->Posture != 2) g->SetROE(plan->SwitchROE);
                // Comes after the plan's switch, so under this rule a group in a structure ends
                // with ROE 0 whatever the plan asked for.
                if (s.rulROE && g->InStructure == 1 && g->GetROE() != 0) g->SetROE(0);
            }
            for (int32_t i = record->Groups.Count() - 1; i >= 0; --i) {
                TGroup* g = record->Groups.Get(i);
                const int32_t chance = g->GetCallOffChance();
                // With a chance of 30 a roll of 30 calls the attack off and a roll of 31 does not.
                // A chance of zero or less uses up no roll, which matters to the order of the
                // dice.
                if (chance <= 0 || Dice(100) > chance) continue;
                // Read before anything is changed: it picks the text below and tells whether order
                // 6 has to be withdrawn afterwards.
                const bool assault = g->HasSpecOrder(6);
                g->SetPosture(1);
                const std::string key =
                    (assault ? "strCallOffAssault" : "strCallOffAttack") + IntToText(Dice(3));
                f->Events.MakeTextEvent(key, regionUID, 1, def ? def->Name : std::string(),
                                        g->GetName(), "", "");
                if (assault) g->SetSpecOrder(6, false, false);
            }
        }

        const int32_t stance = f->CheckCombatStance(regionUID, round);
        if (stance != 0 && stance != 1 && stance != 5) continue;
        if (!record) {
            // Only this faction is skipped: the others still decide.
            BattleLog({"TBattleEngine.CheckRetreats", "Unable to find region infos", regionUID,
                       "for faction", f->GetName()},
                      false, lsError);
            continue;
        }
        // The console's no-retreat round holds every group in place up to
        // and including it.
        if (round <= Console().NoRetreatRound) continue;
        if (stance == 5) NoteHighlight(4, round, f, "");
        if (stance == 1) NoteHighlight(5, round, f, "");

        // Both run on through all the faction's groups: one failed group turns the flag off for
        // those that follow, and the losses add up.
        bool noFailure = true;
        int64_t losses = 0;
        for (int32_t uid : groupUIDs(*record)) {
            TGroup* g = f->GetGroupByUID(uid);
            // A group that has gone since the UIDs were gathered no longer resolves and is
            // skipped, as is one elsewhere or in port.
            if (!g || g->StartSubSpace != regionUID || g->IsInPort()) continue;
            // A group in a structure with no attackers' weight against it has nothing to get away
            // from.
            if (g->InStructure == 1 && table->GetAttackersWeight(*g, regionUID) == 0) continue;
            g->CheckRetreat(stance, round, weather, range);
            const int32_t state = g->GetBattleState();
            const bool inside = g->InStructure == 1;
            const bool routing = g->RoutingStack;
            // The name is copied while the group is certain to exist; the damage further down may
            // remove it.
            const std::string name = g->GetName();
            if (state == 3) {
                g->MakeRetreat(stance);
                NoteHighlight(6, round, f, name);
            } else {
                NoteHighlight(7, round, f, name);
            }
            // State 2 ends here: no log line, no losses and no report for this group.
            if (state == 2) continue;
            BattleLog({"Group", name,
                       state == 3   ? "has retreated"
                       : state == 4 ? "has failed to retreat"
                                    : "status unknown"});
            if (state == 4) noFailure = false;
            // Getting away in round 0 costs nothing; from round 1 on the group pays its own
            // retreat hits.
            if (round >= 1 && state == 3) {
                TDamageRequest request;
                InitDamageInfo(request);
                request.Hits = g->RetreatHits;
                // The cause is set for the time of the damage and put to 6 straight after it, so
                // that later losses are not booked under 2.
                f->LossCause = 2;
                f->DamageGroup(g, request);
                f->LossCause = 6;
                // Brought up to date before the next group asks the table for its attackers'
                // weight.
                table->Update(regionUID, TRegionCmns::UpdGroups);
                f->ReportLosses();
                losses += request.HitsDone;
            }
            TBattleSummary& sum = f->BattleSummary;
            // A faction is reported once a round, at the first group that gets here from outside a
            // structure. Groups inside do not use up that one report.
            if (sum.LastReportedRound() >= round || inside) continue;
            sum.LastReportedRound() = round;
            const int32_t lost = Saturate32(losses);
            // The others are told first. Routing outranks success and failure, and in round 0 a
            // failed attempt sends no message to either side.
            for (TFaction* o : engaged) {
                if (o->GetUID() == fuid) continue;
                if (round > 0 && routing)
                    o->Events.MakeOppRoutingEvent(regionUID, lost, day);
                else if (round > 0 && noFailure)
                    o->Events.MakeOppRetreatDoneEvent(fuid, regionUID, round, day, lost);
                else if (round > 0)
                    o->Events.MakeOppRetreatFailEvent(fuid, regionUID, round, day);
                else if (noFailure)
                    o->Events.MakeOppRetBeforeDoneEvent(fuid, regionUID, day);
            }
            if (round > 0 && routing)
                f->Events.MakeOwnRoutingEvent(regionUID, lost, day);
            else if (round > 0 && noFailure)
                f->Events.MakeOwnRetreatDoneEvent(regionUID, lost, round, day);
            else if (round > 0)
                f->Events.MakeOwnRetreatFailEvent(regionUID, day, round);
            else if (noFailure)
                f->Events.MakeOwnRetBeforeDoneEvent(regionUID, day);
        }
    }
}
