// The end of an action: what the two strikes leave behind. A destroyed
// element is booked (summaries, war supply and conscripts, victory points,
// morale, the battle log, control), the survivor takes its experience, and
// both sides' leaders win or lose experience. The elements themselves are
// removed by the battle loop afterwards.
#include "battle/UBattleEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"

namespace {

// The element's experience value: its model's combat power share, a
// leader's divided by 10.
int32_t xpValue(const TSubUnit& e) {
    const TModel* m = e.GetModel();
    // Without a model the value is 0, so the leader gains and losses derived from it are 0 too,
    // and changeLeader returns without a log line.
    if (!m) return 0;
    const int32_t v = RandomRound(m->GetCombatPower() * Settings().expXpGainCoeff / 100.0);
    // The division comes after rounding and truncates: a leader worth 57 counts as 5, one worth 9
    // counts as 0.
    return e.IsLeader() ? v / 10 : v;
}

// One leader's change: experience points and battle tally; an HQ
// commander's GHQ commander sees the tally too under "rulHQtoGHQXP".
void changeLeader(TSubUnit* leader, TGroup* group, int32_t amount, const char* label, bool gain) {
    // A zero amount leaves before the log call, so debug output lists real changes only.
    if (!leader || amount == 0) return;
    // Losses arrive as negative amounts and take the same path as gains, lowering both experience
    // and merit.
    leader->SetXP(SaturatingAdd(leader->XP, amount));
    leader->LeaderMerit = SaturatingAdd(leader->LeaderMerit, amount);
    // The leader must be the one commanding the HQ stack; a unit leader below him passes nothing
    // upward. The GHQ commander receives merit but no experience points.
    if (Settings().rulHQtoGHQXP && group && group->IsHQStack() && group->GetLeader() == leader)
        if (TGroup* ghq = group->GetParentGHQ())
            if (TSubUnit* top = ghq->GetLeader())
                top->LeaderMerit = SaturatingAdd(top->LeaderMerit, amount);
    if (Settings().FullDebug)
        AddToLog({label, leader->GetName(), gain ? "gained" : "has lost", amount, "XPs"}, lsInfo,
                 loNone, BattleChannel);
}

}  // namespace

// Runs once both strikes have been applied, since it relies on IsDestroyed for each side. The
// settle lambda does the booking for one destroyed element and takes the roles from its flag, so
// one body serves a lost attacker and a lost defender.
void TBattleEngine::SettleDestruction(TBattleAction& a) {
    const TGameSim* game = GameSim();
    const auto gameTurn = [game] { return game ? game->Turn : 0; };
    TSubUnit* attacker = a.Attacker;
    TSubUnit* receiver = a.Receiver;
    if (!attacker || !receiver) return;
    const TSettings& s = Settings();
    // Both values are fixed before any booking, so the survivor's experience and the leaders'
    // shares start from the same rounded figure.
    const int32_t attackerValue = xpValue(*attacker);
    const int32_t receiverValue = xpValue(*receiver);

    // destroyedIsAttacker: the roles of the booking.
    const auto settle = [&](bool destroyedIsAttacker) {
        TSubUnit& lost = destroyedIsAttacker ? *attacker : *receiver;
        TSubUnit& kept = destroyedIsAttacker ? *receiver : *attacker;
        const int32_t value = destroyedIsAttacker ? attackerValue : receiverValue;
        TFaction* loser = lost.GetFaction();
        TFaction* winner = kept.GetFaction();
        TGroup* lostGroup = lost.GetGroup();
        TGroup* keptGroup = kept.GetGroup();
        const TModel* model = lost.GetModel();
        const bool fire = a.Range > 0;
        // A destroyed leader skips the whole booking, including the survivor's own experience and
        // the victory points, and goes straight to the leader changes below.
        if (!lost.IsLeader() && model && loser && winner) {
            TBattleSummary& ls = loser->BattleSummary;
            TBattleSummary& ws = winner->BattleSummary;
            ls.AddOwnLoss(model->UID, fire);
            ws.AddOppLoss(model->UID, fire);
            const TAssets cost = lost.GetCost();
            // Stands in for supply, and further down for conscripts, when the database does not
            // carry those costs: a price of 1000 books 250.
            const int32_t quarter = cost.Money / 4;
            const int32_t supply = s.aseWSUorSteelInDB ? cost.WarSupply : quarter;
            ls.EquipmentLost() = SaturatingAdd(ls.EquipmentLost(), supply);
            ws.EquipmentTaken() = SaturatingAdd(ws.EquipmentTaken(), supply);
            if (destroyedIsAttacker && s.aseWSUorSteelInDB) {
                loser->History.SetOverTurnsData(1402, gameTurn(), false, cost.WarSupply);
                winner->History.SetOverTurnsData(1402, gameTurn(), false, -cost.WarSupply);
            }
            if (s.aseConscriptInDB) {
                ls.ConscriptsLost() = SaturatingAdd(ls.ConscriptsLost(), cost.Conscript);
                ws.ConscriptsTaken() = SaturatingAdd(ws.ConscriptsTaken(), cost.Conscript);
                // The test depends on the role: a lost attacker is judged by its group's kind, a
                // lost defender by its faction's kind.
                const bool returns = destroyedIsAttacker ? lostGroup && lostGroup->GetKind() == 0
                                                         : loser->GetKind() == 0;
                // A besieged group sends no one back, and neither does an element without a group.
                if (returns && lostGroup && !lostGroup->IsBesieged()) {
                    // About a third return, rounded down: 100 conscripts give 33, 10 give 3, and 3
                    // or fewer give none.
                    const int32_t back = cost.Conscript * 33 / 100;
                    loser->SetConscripts(SaturatingAdd(loser->GetConscripts(), back));
                    loser->History.SetOverTurnsData(1356, gameTurn(), false, back);
                }
            } else {
                ls.ConscriptsLost() = SaturatingAdd(ls.ConscriptsLost(), quarter);
                ws.ConscriptsTaken() = SaturatingAdd(ws.ConscriptsTaken(), quarter);
            }
            BattleLog({destroyedIsAttacker ? "Attacker is destroyed " : "Defender is destroyed"});
            // The survivor takes the full value, before the log line that prints its new total.
            kept.SetXP(SaturatingAdd(kept.XP, value));
            if (s.FullDebug)
                BattleLog({destroyedIsAttacker ? "Defender has now" : "Attacker has now", kept.XP,
                           "experience points"});
            int32_t vp = model->VPValue;
            // Doubles only the victory points, say 5 to 10; the morale transfer below still uses
            // the model's plain VPValue.
            if (model->SubType == 1 && loser->GetInt(12) == 1) vp = vp * 200 / 100;
            ChangeVP(*winner, vp);
            ws.VPWon() = SaturatingAdd(ws.VPWon(), vp);
            ls.VPLost() = SaturatingAdd(ls.VPLost(), vp);
            // Multiplied in 64 bits and then clamped, so a very large VPValue cannot overflow the
            // 32-bit range.
            TransferMorale(winner, loser, Saturate32(5 * int64_t{model->VPValue}));
            if (model->Family == 92) NoteHighlight(23, a.Round, loser, lost.GetName());
            RecordCbtFlag(a, !destroyedIsAttacker, 32, 1);
            // Control passes only if the survivor's group has posture 0, and it concerns that
            // group's StartSubSpace.
            if (keptGroup && keptGroup->Posture == 0)
                ChangeControl(keptGroup->StartSubSpace, winner, a.Structure != nullptr, loser);
        }
        // Leaders of both sides, also for a destroyed leader.
        const int32_t gain = RandomRound(s.expXpGainCoeffLeaderKill * value / 100.0);
        // Rounded as a positive number, then negated: a value of 40 with a coefficient of 25 gives
        // -10.
        const int32_t loss = -RandomRound(s.expXpGainCoeffLeaderDie * value / 100.0);
        TUnit* keptUnit = kept.GetUnit();
        TUnit* lostUnit = lost.GetUnit();
        // Index 0 names the group leader, index 1 the unit leader. These labels serve only when
        // the defender was lost.
        const char* winLabels[2] = {"(group) Attacking Leader", "(unit) Attacking Leader"};
        const char* loseLabels[2] = {"(group) Defending Leader", "(unit) Defending Leader"};
        // Group leader and unit leader each get the full gain, not a share of it.
        changeLeader(keptGroup ? keptGroup->GetLeader() : nullptr, keptGroup, gain,
                     destroyedIsAttacker ? "Defending Leader" : winLabels[0], true);
        // The group is passed here as well, because the HQ check in changeLeader compares the
        // leader with the group's own.
        changeLeader(keptUnit ? keptUnit->GetLeader() : nullptr, keptGroup, gain,
                     destroyedIsAttacker ? "Defending Leader" : winLabels[1], true);
        changeLeader(lostGroup ? lostGroup->GetLeader() : nullptr, lostGroup, loss,
                     destroyedIsAttacker ? "Attacking Leader" : loseLabels[0], false);
        changeLeader(lostUnit ? lostUnit->GetLeader() : nullptr, lostGroup, loss,
                     destroyedIsAttacker ? "Attacking Leader" : loseLabels[1], false);
    };
    // Two separate tests, not an either-or: if both elements fell, each loss is booked in turn,
    // the attacker's first. If neither fell, nothing changes.
    if (attacker->IsDestroyed()) settle(true);
    if (receiver->IsDestroyed()) settle(false);
}
