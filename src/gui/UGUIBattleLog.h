// The battle log: one battle round by round. For the round chosen in its
// radio group it shows the totals of both sides and, four units a side at
// a time, each unit's state at the start and the end of the round, what it
// inflicted and suffered, and the combat events that marked it.
//
// The battle is the one of the message selected in the message windows,
// read into a summary the window owns (the faction's own summary is the
// battle engine's working copy), or while a replay is shown the replay's
// summary. The window always exists and does no work when it is made: it
// wires its form each time it is shown, and keeps no model pointer between
// operations (the replay's summary is asked for again by each one).
#pragma once

#include <cstdint>

#include "factionmods/UBattleSummary.h"
#include "shell/UGUIWindow.h"

class TOrbMainForm;
class TReplayItem;

class TGUIBattleLog : public TGUIWindow {
public:
    static constexpr int32_t RoundCount = 6;
    // Lines 1 to 4 show the first side, 5 to 8 the second.
    static constexpr int32_t LineCount = 8;
    static constexpr int32_t SideLines = 4;
    static constexpr int32_t EventSlots = 17;
    static constexpr int32_t ScrollStep = 4;

    // Nothing: the form is found and wired by Show.
    TGUIBattleLog() = default;

    // The state's entry: wires the form, scrolls back to the first units
    // of the first round and fills the window.
    void Show();
    void Init() override { Show(); }
    // Fills the window from the battle shown; with no battle (no message
    // selected, a battle text that does not read, no replay summary) the
    // window stays as it was.
    void Update() override;
    // Blanks one unit line (1 to 8).
    void ClearLine(int32_t line);

    void OnUpArrowClick();
    // One step of four further, never past the last four units of the
    // longer side and never below the first unit.
    void OnDownArrowClick();
    void OnRoundClick();
    void OnToBattleReportClick();

    // The unit entries of a side (1 the first, 0 the second) in the round
    // shown; 0 without a battle.
    int32_t CountShown(int32_t side) const;

    // The battle of the selected message as last read.
    TBattleSummary MessageSummary;
    // MessageSummary holds a battle that read whole.
    bool MessageRead = false;
    // First unit shown of each side (steps of 4), and the round shown (0
    // to 5).
    int32_t ScrollPos = 0;
    int32_t ShownRound = 0;
    TOrbMainForm* Form = nullptr;

private:
    // The battle shown: the replay's summary while a replay is shown, else
    // the message's as last read; nil when there is none.
    const TBattleSummary* summary() const;
    // Reads the selected message's battle into MessageSummary; false when
    // there is no message or its text does not read (the summary as it
    // was).
    bool readMessage();
    void fillHeader(const TBattleSummary& s, int32_t day);
    void fillLine(const TBattleSummary& s, int32_t line);
};
