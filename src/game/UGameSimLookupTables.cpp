// From a clicked UID back to the row or button it stands for, and the
// player's message list walked one message at a time. The view export and
// the input ask these many times a frame: each answer is a subtraction or
// one hash look-up, and none logs.
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"

int32_t TGameSim::IndexOfPanelUID(int32_t uid) const {
    for (const TSysUIDRun* run :
         {&PanelRowUIDs, &RowWorkBtnUIDs, &RowUpgrade1UIDs, &RowUpgrade2UIDs})
        if (const int32_t i = run->IndexOf(uid); i >= 0) return i;
    return -1;
}

int32_t TGameSim::IndexOfReportRowUID(int32_t uid) const {
    const int32_t a = ReportSideAUIDs.IndexOf(uid);
    return a >= 0 ? a : ReportSideBUIDs.IndexOf(uid);
}

bool TGameSim::FindReportModelUID(int32_t uid, int32_t& row, int32_t& col) const {
    const int32_t i = ReportModelUIDs.IndexOf(uid);
    if (i < 0 || ReportModelCols <= 0) {
        row = col = -1;
        return false;
    }
    row = i / ReportModelCols;
    col = i % ReportModelCols;
    return true;
}

int32_t TGameSim::IndexOfEventChoiceUID(int32_t uid) const {
    // The first answer's slot is never a choice button.
    const int32_t i = EventChoiceUIDs.IndexOf(uid);
    return i >= 1 && i <= 4 ? i : -1;
}

int32_t TGameSim::IndexOfMsgUID(int32_t uid) const {
    // MsgUIDs is written by RebuildMsgUIDs only; the entry confirms the
    // index all the same.
    const auto it = msgUIDIndex_.find(uid);
    return it != msgUIDIndex_.end() && it->second < static_cast<int32_t>(MsgUIDs.size()) &&
                   MsgUIDs[static_cast<size_t>(it->second)] == uid
               ? it->second
               : -1;
}

int32_t TGameSim::IndexOfDecisionIconUID(int32_t uid) const {
    const auto it = decisionIconIndex_.find(uid);
    return it == decisionIconIndex_.end() ? -1 : it->second;
}

void TGameSim::RebuildMsgUIDs() {
    MsgUIDs.clear();
    msgUIDIndex_.clear();
    if (!PlayerFaction) return;
    const int32_t count = PlayerFaction->Events.Count();
    MsgUIDs.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        MsgUIDs.push_back(MakeSystemUID(-2));
        msgUIDIndex_.emplace(MsgUIDs.back(), i);
    }
}

namespace {

int32_t indexOfEvent(const TGameEvents& events, const TGameEvent* message) {
    if (!message) return -1;
    for (int32_t i = 0; i < events.Count(); ++i)
        if (events.Get(i) == message) return i;
    return -1;
}

}  // namespace

TGameEvent* TGameSim::GetPrevMessage(const TGameEvent* message) const {
    if (!PlayerFaction) return nullptr;
    const int32_t i = indexOfEvent(PlayerFaction->Events, message);
    return i > 0 ? PlayerFaction->Events.Get(i - 1) : nullptr;
}

TGameEvent* TGameSim::GetNextMessage(const TGameEvent* message) const {
    if (!PlayerFaction) return nullptr;
    const int32_t i = indexOfEvent(PlayerFaction->Events, message);
    return i >= 0 ? PlayerFaction->Events.Get(i + 1) : nullptr;
}

int32_t TGameSim::FilePosOfUID(int32_t uid) const {
    const int32_t pos = FileRowUIDs.IndexOf(uid);
    const bool filled = pos >= 0 && static_cast<size_t>(pos) < FileRows.size() &&
                        !FileRows[static_cast<size_t>(pos)].Path.empty();
    return filled ? pos : -1;
}

std::string TGameSim::PickedFilePath(const char* handler) const {
    // A press on a stale row (the list rebuilt since) is part of play: an
    // error line, never the end of the program.
    if (ModalResult == INT32_MIN) {
        AddToLog({handler, "Erroneous logic, AfterModalResult called with no ModalResult set."},
                 lsError, loPadFirst, MainChannel);
        return {};
    }
    const int32_t pos = FilePosOfUID(ModalResult);
    if (pos < 0) {
        AddToLog({handler, "No file found."}, lsError, loPadFirst, MainChannel);
        return {};
    }
    return FileRows[static_cast<size_t>(pos)].Path;
}
