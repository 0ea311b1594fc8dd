// The crisis report: how a diplomatic crisis ended, read from the ended
// crisis named by the report message selected in the message windows. The
// initiator's and target's rulers, the cards each party played in every
// round with the crisis values after it, and a summary: the opening title
// until the last round is reached, the closing texts (stake, war, prestige)
// at the last round. Two boxes step through the rounds. It reloads at
// every opening.
#pragma once

#include <cstdint>

#include "shell/UGUIWindow.h"

class TDiploObject;
class TFaction;
class TOrbDxComponent;

class TGUICrisisReport : public TGUIWindow {
public:
    // Rows of rounds the form shows.
    static constexpr int32_t RoundRows = 6;

    // Nothing: the registry wires the form's ledger tabs once the window
    // exists, and every opening finds the widgets again.
    TGUICrisisReport() = default;

    // The state's entry: the state set clears Shown, and the crisis is
    // loaded again before the window is laid out.
    void Update() override;
    void UnInit(bool reset = false) override;
    // Loads the crisis of the selected message and shows round 1; false
    // when it stopped (logged): nothing of a crisis is shown then.
    bool Reload();
    void Show();
    void ShowInitialSummary();
    void ShowClosingSummary();
    // Rows 1 to the rounds played (at most 6); others do nothing.
    void ShowRound(int32_t round);
    void ClearRound(int32_t round);
    void UpdateBoxes();
    void OnBoxClick(TOrbDxComponent& sender);

    TFaction* Initiator() const;
    TFaction* Target() const;
    // The ended crisis, looked up again at each use; nil when none is
    // loaded or it is gone.
    TDiploObject* Crisis() const;

    int32_t InitiatorUID = -1, TargetUID = -1;
    int32_t CurrentRound = 0, RoundCount = 0;
    bool Initialised = false;
};
