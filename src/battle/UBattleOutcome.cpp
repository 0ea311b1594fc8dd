// What a battle leaves behind: stacks removed, control and victory points
// moved by losses, and at the end of the battle day its winner, the lasting
// effects, the summaries and the battle messages, then the region tidied.
#include <algorithm>

#include "battle/UBattleEngine.h"
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimHostBattle.h"
#include "host/UHostWait.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

// Hands the removal to the owning faction and returns its answer; a null group or one without a
// faction gives false and changes nothing. The log line comes before the removal, while the
// group's UID and name can still be read. The pointer is passed by reference, so the caller's own
// variable is what reaches the faction.
bool TBattleEngine::KillGroup(TGroup*& group) {
    if (!group) return false;
    TFaction* f = group->GetFaction();
    if (!f) {
        BattleLog({"TBattleEngine.KillGroup, Faction not found for group (UID/Name):", group->UID,
                   group->GetName()},
                  false, lsError);
        return false;
    }
    BattleLog({"TBattleEngine.KillGroup, Group killed (UID/Name):", group->UID, group->GetName(),
               "(Faction", f->GetUID(), ")"});
    return f->KillGroup(group, false);
}

// Shifts regional control from loser to winner. Every path returns true, including those that
// change nothing: a missing faction, a water region or a region record that can't be fetched. The
// result therefore doesn't tell whether control moved.
bool TBattleEngine::ChangeControl(int32_t regionUID, TFaction* winner, bool atStructure,
                                  TFaction* loser) {
    if (!winner || !loser || RegionDefs().IsWater(regionUID)) return true;
    TRegion* w = winner->Regions.Fetch(regionUID, true);
    TRegion* l = loser->Regions.Fetch(regionUID, true);
    if (!w || !l) return true;
    const int32_t contested = Settings().ctlContested;
    // A winner still below the contested level jumps straight to it, and the loser gives up the
    // whole level, not just the winner's gain. With a level of 10, a winner at 4 is set to 10
    // while a loser at 96 is set to 86. This case returns early, so the ordinary step isn't added
    // on top.
    if (w->Control < contested) {
        w->SetControl(contested);
        l->SetControl(SaturatingAdd(l->Control, -contested));
        return true;
    }
    // The ordinary step is 3 points at a structure and 1 elsewhere. The loser pays it even when
    // the winner is already at 100 and gains nothing.
    const int32_t change = atStructure ? 3 : 1;
    l->SetControl(SaturatingAdd(l->Control, -change));
    if (w->Control < 100) w->SetControl(SaturatingAdd(w->Control, change));
    BattleLog({"Control change in region", regionUID, loser->GetName(), "decrease to", l->Control,
               winner->GetName(), "increase to", w->Control});
    return true;
}

namespace {

// Gives turn 0 when no game exists, so history entries can still be written.
int32_t currentTurn() {
    const TGameSim* game = GameSim();
    return game ? game->Turn : 0;
}

}  // namespace

// Records the difference read back after the change, not the requested delta, so the history
// matches what the faction really gained or lost if the setter or the saturating sum limits it.
void TBattleEngine::ChangeVP(TFaction& faction, int32_t delta) {
    const int32_t before = faction.GetVP();
    faction.SetVP(SaturatingAdd(before, delta));
    faction.History.SetOverTurnsData(1056, currentTurn(), false, faction.GetVP() - before);
}

// Writes only the history entry; the caller has to change the morale itself, as EndBattleDay does.
void TBattleEngine::RecordMoraleChange(TFaction& faction, int32_t value) {
    faction.History.SetOverTurnsData(1301, currentTurn(), false, value);
}

namespace {

// Picks one opponent by list order, judged from f's side. With several enemies engaged, the first
// stands for all of them in the scores, effects and summaries. Returns null when f has no enemy in
// the list, which callers must handle.
TFaction* firstEnemy(const TFaction& f, const std::vector<TFaction*>& engaged) {
    for (TFaction* e : engaged)
        if (e != &f && f.IsEnemy(e)) return e;
    return nullptr;
}

void summaryError(bool second) {
    AddToLog(
        {"TBattleEngine.CheckBattles", second ? "Erroneous logic (2) while saving battle summary"
                                              : "Erroneous logic while saving battle summary"},
        lsError, loPadFirst, MainChannel);
}

}  // namespace

// Works in passes over the engaged factions: score, choose the winner, apply effects, then write
// summaries and events. Each pass relies on the whole list having finished the one before. The
// clean-up at the end also runs on days without a fight, needing only the region table.
void TBattleEngine::EndBattleDay(int32_t regionUID, int32_t day, int32_t weather,
                                 const std::vector<TFaction*>& engaged) {
    const TSettings& s = Settings();
    TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    const bool morale = s.rulNationalMorale >= 0;
    // The host's pause screen the gauge opened closes with the battle day.
    if (HostHasWindow()) FrontService().OutState(FrontStateHostScale);
    if (FightOccurred && engaged.size() < 2) summaryError(false);
    if (FightOccurred && engaged.size() >= 2 && table) {
        // Scores.
        const int32_t kind = RegionDefs().IsLandUnderWeather(regionUID, weather) ? 0 : 2;
        // Runs parallel to the engaged list. A faction without an enemy keeps its 0 and still
        // takes part in the choice of winner.
        std::vector<int64_t> score(engaged.size(), 0);
        for (size_t i = 0; i < engaged.size(); ++i) {
            TFaction& f = *engaged[i];
            // Zero means a draw and stands unless a clear winner is found below.
            f.BattleResult = 0;
            TFaction* e = firstEnemy(f, engaged);
            if (!e) {
                summaryError(true);
                continue;
            }
            f.BattleEnemyTag = e->GetTag();
            const int32_t own = table->GetSeenGroupsNb(kind, &f, true, 0, true, 0, 0, regionUID);
            const int32_t other = table->GetSeenGroupsNb(kind, e, true, 0, true, 0, 0, regionUID);
            // Suppose one side has 2 groups left against none, its enemy is routing, it is the
            // stronger and its morale change is 3: it scores 5 + 5 + 1 + 3 = 14. If neither side
            // has groups left, this test gives no points.
            if (own == 0 && other > 0)
                score[i] -= 5;
            else if (own >= 1 && other == 0)
                score[i] += 5;
            if (morale) {
                // A faction's own rout is tested first, so when both sides rout each loses 5 and
                // neither gains.
                if (f.IsRouting)
                    score[i] -= 5;
                else if (e->IsRouting)
                    score[i] += 5;
            }
            if (table->GetEnemyStrength(&f, regionUID, true, 0, -1) <
                table->GetAlliedStrength(&f, regionUID, -1))
                score[i] += 1;
            if (morale) score[i] += f.BattleSummary.MoraleChange();
        }

        // The winner: the best score, unless a faction that is no friend of
        // the best matches it.
        int64_t best = -1000, tie = -1000;
        // Stays -1 until a first score is taken, which keeps the tie test from indexing the list
        // too early.
        int32_t bestIndex = -1;
        for (size_t i = 0; i < engaged.size(); ++i) {
            if (score[i] > best) {
                best = score[i];
                bestIndex = static_cast<int32_t>(i);
            } else if (score[i] == best && bestIndex >= 0 &&
                       !engaged[i]->IsFriend(engaged[static_cast<size_t>(bestIndex)])) {
                // A tie only counts at the final best score. Scores of 3, 3 and 9 leave tie at 3
                // below best at 9, so there is a winner; 7 and 7 between factions that aren't
                // friends leave them equal, and everyone keeps the draw.
                tie = best;
            }
        }
        if (tie < best && bestIndex >= 0) {
            const TFaction* top = engaged[static_cast<size_t>(bestIndex)];
            for (size_t i = 0; i < engaged.size(); ++i)
                engaged[i]->BattleResult =
                    (score[i] == best || engaged[i] == top || engaged[i]->IsFriend(top)) ? 1 : -1;
        }

        // Effects.
        const bool land = kind == 0;
        // Bounded here only: elsewhere the option multiplies.
        const int32_t menDivisor = 100 / std::clamp(s.cbtMenPerConscriptPt, 1, 100);
        // Draws share the second branch with defeats, so they too can't gain morale, but they
        // don't give back victory points.
        for (TFaction* fp : engaged) {
            TFaction& f = *fp;
            TBattleSummary& sum = f.BattleSummary;
            TFaction* e = firstEnemy(f, engaged);
            if (f.BattleResult == 1) {
                // A winner never loses morale here: a change of -4 becomes 0. The corrected value
                // is stored back, so the summary, the history and the war score all use it.
                sum.MoraleChange() = std::max(0, sum.MoraleChange());
                const int32_t change = sum.MoraleChange();
                if (e) e->BattleSummary.OpponentMoraleChange() = change;
                f.SetMorale(SaturatingAdd(f.GetMorale(), change));
                RecordMoraleChange(f, change);
                if (e && game->DiploObjects) game->DiploObjects->ChangeWarScore(&f, e, change);
                if (land) {
                    // A fifth of the equipment taken is kept as booty, so 37 gives 7.4, rounded to
                    // 7. It goes to stock or to money depending on the setting.
                    const int32_t booty = RoundHalfEven(sum.EquipmentTaken() * 20 / 100.0);
                    sum.EquipmentTaken() = booty;
                    if (booty > 0) {
                        if (s.aseWSUorSteelInDB) {
                            f.SetAssetStock(14, SaturatingAdd(f.GetWSU(), booty));
                            f.History.SetOverTurnsData(1404, currentTurn(), false, booty);
                        } else {
                            f.SetMoney(SaturatingAdd(f.GetMoney(), booty));
                        }
                        f.Events.MakeCaptureEquipmentsEvent(booty, regionUID);
                    }
                    // The coefficient is a percentage, and halves round to the even number: 45
                    // taken at 50 percent is 22.5, giving 22.
                    const int32_t prisoners = RoundHalfEven(
                        sum.ConscriptsTaken() * static_cast<double>(s.capPrisoCoeff) / 100.0);
                    sum.ConscriptsTaken() = prisoners;
                    if (prisoners > 0 && e) {
                        f.ChangePrisoners(f.BattleEnemyTag, prisoners);
                        // Turns conscript points into men for the message only. With 5 men per 100
                        // points set in the option, the divisor is 20 and 22 points report 1 man.
                        // A result of 0 men sends no message, though the prisoners are still
                        // credited.
                        const int32_t men =
                            RoundHalfEven(static_cast<double>(prisoners) / menDivisor);
                        if (men > 0) f.Events.MakeCapturePrisonersEvent(men, regionUID, false);
                    }
                    // Skipped when the enemy also counts as a winner.
                    if (e && e->BattleResult != 1) {
                        TRegion* mine = f.Regions.Fetch(regionUID, true);
                        TRegion* theirs = e->Regions.Fetch(regionUID, true);
                        if (mine && theirs) {
                            // With 60 against 30, half is 30, so the winner reaches 60 and the
                            // enemy keeps 30. The contested level is the enemy's floor: at level
                            // 10, an enemy on 12 gives 6 but is left with 10.
                            const int32_t half = theirs->Control / 2;
                            mine->SetControl(std::min(100, SaturatingAdd(mine->Control, half)));
                            theirs->SetControl(std::max(s.ctlContested, half));
                        }
                    }
                }
                // A winner's summary shows only what was taken; the other branch clears the
                // takings and keeps the losses.
                sum.ConscriptsLost() = 0;
                sum.EquipmentLost() = 0;
            } else {
                sum.MoraleChange() = std::min(0, sum.MoraleChange());
                const int32_t change = sum.MoraleChange();
                if (e) e->BattleSummary.OpponentMoraleChange() = change;
                f.SetMorale(SaturatingAdd(f.GetMorale(), change));
                RecordMoraleChange(f, change);
                sum.ConscriptsTaken() = 0;
                sum.EquipmentTaken() = 0;
                // Losses are cut by the same percentages as a winner's takings, so both sides'
                // summaries use one scale.
                sum.EquipmentLost() = RoundHalfEven(sum.EquipmentLost() * 20 / 100.0);
                sum.ConscriptsLost() = RoundHalfEven(sum.ConscriptsLost() *
                                                     static_cast<double>(s.capPrisoCoeff) / 100.0);
                if (f.IsRouting)
                    if (TRegion* record = f.Regions.Fetch(regionUID, false))
                        for (int32_t g = 0; g < record->Groups.Count(); ++g) {
                            // The subunit list is built before it is walked. Routing strips
                            // positive leader merit only; zero or negative values stay.
                            TGroup* group = record->Groups.Get(g);
                            group->BuildSubUnitList();
                            for (TSubUnit* el : group->SubUnitList())
                                if (el->LeaderMerit > 0) el->LeaderMerit = 0;
                        }
                // Only a defeated faction hands back the points won in this battle, and through
                // ChangeVP, so the history shows it.
                if (f.BattleResult == -1 && sum.VPWon() > 0) ChangeVP(f, -sum.VPWon());
            }
            f.BattlesNMChgList.Add(sum.MoraleChange());
        }

        // Summaries and events.
        // The summary's view is the battle region's map point, which a
        // window and background hosting share: the window's own view would
        // make the saved summary depend on where the player had scrolled.
        const TRegionDef* battleDef = RegionDefs().At(regionUID);
        const int32_t viewX = battleDef ? battleDef->X : 0, viewY = battleDef ? battleDef->Y : 0;
        // Kept apart from the effects loop because a faction's opponent morale figure is written
        // while its enemy is handled; saving the text earlier could miss it.
        for (TFaction* fp : engaged) {
            TFaction& f = *fp;
            TFaction* e = firstEnemy(f, engaged);
            if (!e) {
                summaryError(true);
                continue;
            }
            f.BattleEnemyTag = e->GetTag();
            TBattleSummary& sum = f.BattleSummary;
            sum.Plans = Plans;
            sum.Rows[bsrResult] = f.BattleResult;
            sum.Rows[bsrRegion] = regionUID;
            sum.Rows[bsrTurn] = currentTurn();
            sum.Rows[bsrOwnFaction] = f.GetDefUID();
            sum.Rows[bsrOppFaction] = e->GetDefUID();
            sum.Rows[bsrViewX] = viewX;
            sum.Rows[bsrViewY] = viewY;
            // Must follow the row assignments above, since the text is what the event carries.
            const std::string text = sum.Serialize();
            // With national morale switched off, the won and lost events get NoValue instead of a
            // change of 0.
            const int32_t value = morale ? sum.MoraleChange() : NoValue;
            if (f.BattleResult == -1)
                f.Events.MakeBattleLostEvent(regionUID, e->GetUID(), day, currentTurn(), text,
                                             value);
            else if (f.BattleResult == 1)
                f.Events.MakeBattleWonEvent(regionUID, e->GetUID(), day, currentTurn(), text,
                                            value);
            else
                f.Events.MakeBattleDrawEvent(regionUID, e->GetUID(), day, currentTurn(), text);
        }
    }

    // Clean-up, in every case.
    if (!table) return;
    table->Update(regionUID, TRegionCmns::UpdGroups);
    table->ResetSurprise(regionUID);
    if (const TRegionCmn* r = table->Get(regionUID)) {
        for (int32_t i = 0; i < r->Groups.Count(); ++i) {
            TGroup* g = r->Groups.Get(i);
            g->Update(4);
            g->ShareSupply();
        }
    }
    table->EndOperationnalReserve(regionUID);
    const TRegionCmn* r = table->Get(regionUID);
    if (!r) return;
    // Structures whose raised units were lost go, last to first; the
    // owner is read before the structure passes to nobody.
    const std::vector<TStructure*> structures(r->Structures.begin(), r->Structures.end());
    // Walks a copy of the list, so removing a structure can't upset the iteration.
    for (auto it = structures.rbegin(); it != structures.rend(); ++it) {
        TStructure* st = *it;
        if (!st->ToDestroy) continue;
        TFaction* owner = st->Faction;
        // Fetched before the owner is cleared, like the owner itself. Removal comes last because
        // the structure is still needed for the event and the change of owner.
        TRegion* record = st->GetRegion();
        if (owner)
            owner->Events.MakeStrucDestroyedEvent(regionUID, owner->GetName(), day, st->Name);
        st->ChangeOwner(nullptr);
        if (record) record->RemoveStructure(st);
    }
}
