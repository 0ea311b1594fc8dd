// The player's messages: the colour of their lines, the window each opens,
// and the messages that open by themselves (the battles while a turn is
// resolved, a score or tutor message at the start of a turn).
#include <exception>
#include <memory>
#include <string>

#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"

namespace {

constexpr int32_t detailFlagOpens = 2;

bool isBattleMessage(int32_t kind) {
    return kind >= 23 && kind <= 25;
}
bool isTurnStartMessage(int32_t kind) {
    return kind >= 65 && kind <= 67;
}

// A failure of the message flows: the frame goes on. The first five are
// reports, the rest errors, so that a broken message does not raise a box
// on every frame of a debugging session.
void logMessageFailure(TGameSim& game, const char* where, const std::exception& e, int32_t step) {
    AddToLog({where, "An error was trapped.", "Exception caught:", e.what(), "DebugStep:", step},
             game.ErrorCount < 5 ? lsInfo : lsError, loPadFirst, MainChannel);
    ++game.ErrorCount;
}

void stepTo(TGameSim& game, int32_t& step, int32_t value) {
    step = value;
    if (game.MessageStepProbe) game.MessageStepProbe(step);
}

// The window of a message with details; false when it failed (logged).
bool openMessage(TGameSim& game, const TGameEvent& message) {
    int32_t step = 10;
    try {
        stepTo(game, step, 10);
        if (game.ModalFrontEndUID != -1) return true;
        // During the first day of a resolution the windows would show a
        // turn half prepared.
        if (game.HostRunning && game.HostDay <= 0) return true;
        if (message.DisplayType != detailFlagOpens) return true;
        TFrontService& front = FrontService();
        const TSettings& s = Settings();
        stepTo(game, step, 20);
        if (front.IsState(FrontStateTutorWin)) front.OutState(FrontStateTutorWin);
        stepTo(game, step, 30);
        // A number the catalogue does not hold plays nothing and leaves the
        // music alone.
        if (message.SoundID != -1 && MediaHasSound(message.SoundID)) {
            if (IsMediaMusicPlaying()) {
                PauseMediaMusic();
                game.MusicPausedAt = plat::tickCount();
            }
            PlayMediaSoundByIndex(message.SoundID);
        }
        stepTo(game, step, 40);
        game.SelMessage = std::make_shared<const TGameEvent>(message);
        const int32_t kind = message.Kind;
        if (isBattleMessage(kind)) {
            stepTo(game, step, 50);
            if (!game.PlayerFaction) return true;
            // Read into a summary of its own: the faction's is the battle
            // engine's working copy, and a report read into it while a turn
            // is resolved would be overwritten mid-battle.
            auto summary = std::make_shared<TBattleSummary>();
            if (message.Detail.empty() || !summary->UnSerialize(message.Detail)) {
                AddToLog({"TGameSim.OnMessageDoubleClic", "The battle summary of the message",
                          message.UID, "cannot be read."},
                         lsWarning, loPadFirst, MainChannel);
                return true;
            }
            game.MessageBattleSummary = std::move(summary);
            front.ToState(s.inoUseNewWindowsCW ? FrontStateGUIAdvBattleReport
                                               : FrontStateBattleReport);
        } else if (kind == 65 || kind == 66) {
            stepTo(game, step, 60);
            front.ToState(FrontStateScoreWin);
        } else if (kind == 67) {
            stepTo(game, step, 70);
            if (!s.inoUseNewWindowsCW) front.SetScrollPos("TUTORWIN", game.SelMessageRow);
            front.ToState(FrontStateTutorWin);
        } else if (kind == 184) {
            stepTo(game, step, 80);
            // The event's choices are the pool entry its third text names.
            if (s.inoMultiChoiceGUI)
                front.OpenMultiChoice(MultiChoiceEventActor, message.Name1);
            else
                front.ToState(FrontStateMultiChEvt);
        } else {
            stepTo(game, step, 90);
            if (kind >= 200 && kind <= 219)
                front.ToState(FrontStateAirBattle);
            else if (kind >= 220 && kind <= 222)
                front.ToState(FrontStateCrisisPlan);
            else if (kind == 223)
                front.ToState(FrontStateCrisisReport);
            else
                front.ToState(FrontStateEvtWindow);
        }
        return true;
    } catch (const std::exception& e) {
        logMessageFailure(game, "TGameSim.OnMessageDoubleClic", e, step);
        return false;
    }
}

}  // namespace

uint32_t TGameSim::GetMessageColor(const TGameEvent& message) {
    return message.DisplayType == detailFlagOpens ? OrbRGBA(255, 0, 0, 255) : OrbRGBA(0, 0, 0, 255);
}

void TGameSim::OnMessageDoubleClic(const TGameEvent& message) {
    openMessage(*this, message);
}

void TGameSim::CheckForAutoPopUpMessage() {
    if (!PlayerFaction) return;
    const TGameEvents& events = PlayerFaction->Events;
    const int32_t count = events.Count();
    if (count == 0) return;
    TSettings& s = Settings();
    int32_t step = 10;
    try {
        if (HostRunning) {
            // Messages other than battles are passed over.
            auto nonBattle = [&](int32_t i) {
                const TGameEvent* e = events.Get(i);
                return !e || !isBattleMessage(e->Kind);
            };
            while (AutoPopUpIndex >= 0 && AutoPopUpIndex < count && nonBattle(AutoPopUpIndex))
                ++AutoPopUpIndex;
            stepTo(*this, step, 20);
            if (s.PauseAfterBattle && AutoPopUpIndex >= 0 && AutoPopUpIndex < count) {
                const TGameEvent* battle = events.Get(AutoPopUpIndex);
                ++AutoPopUpIndex;
                stepTo(*this, step, 30);
                // For the rest of the run only: the option file keeps the
                // player's choice.
                if (battle && !openMessage(*this, *battle)) s.PauseAfterBattle = false;
            }
        }
        // The start-of-turn message waits for the turn to be resolved: the
        // list still holds the last turn's messages while it is, and
        // clearing TurnStartPending then would end the battles' pop-ups.
        if (HostRunning) return;
        stepTo(*this, step, 40);
        if (s.inoUseNewWindowsCW && !s.EditorMode) {
            const TGameEvent* first = events.Get(0);
            if (first && isTurnStartMessage(first->Kind)) {
                stepTo(*this, step, 50);
                openMessage(*this, *first);
                TurnStartPending = false;
            }
        }
        stepTo(*this, step, 60);
        if (!MsgIndexes.Empty() && !s.inoUseNewWindowsCW && !s.EditorMode) {
            const TGameEvent* first = events.Get(MsgIndexes.Items(0));
            if (first && isTurnStartMessage(first->Kind)) {
                openMessage(*this, *first);
                TurnStartPending = false;
            }
        }
    } catch (const std::exception& e) {
        logMessageFailure(*this, "TGameSim.CheckForAutoPopUpMessage", e, step);
    }
}
