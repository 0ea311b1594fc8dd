// The crisis plan: the player's agenda in the diplomatic crisis named by
// the message selected in the message windows. A row of the moves he may
// play, up to six slots (two for a third party), six strategy buttons that
// propose a whole agenda, and Validate, which stores the agenda as this
// turn's plan item of the player's faction. The window reloads the crisis
// at every opening; a plan validated earlier in the turn comes back in the
// slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UProfiler.h"
#include "shell/UGUIWindow.h"

class TDiploObject;
class TDiplomacyDef;
class TFaction;
class TOrbDxComponent;

// A crisis card's picture base name by its crisis type ("_OFF" at rest,
// "_HL" highlighted) and its hint: name, text and the move's effects.
std::string CrisisCardImage(const TDiplomacyDef& card);
std::string CrisisCardHint(const TDiplomacyDef& card);
// The game's faction of the UID; nil when none (the crisis windows keep
// their parties by UID).
TFaction* CrisisFaction(int32_t uid);
// A crisis window's load that stopped: the window's tag and the values,
// logged as an error on the main channel; false.
bool CrisisLoadFailed(const char* where, const TLogValues& values);

class TGUICrisisPlan : public TGUIWindow {
public:
    static constexpr int32_t MainPartySlots = 6;
    static constexpr int32_t ThirdPartySlots = 2;
    static constexpr int32_t StrategyButtons = 6;

    // Nothing: the registry wires the form's ledger tabs once the window
    // exists, and every opening finds the widgets again.
    TGUICrisisPlan() = default;

    // The state's entry: the state set clears Shown, and the crisis is
    // loaded again before the window is laid out.
    void Update() override;
    void UnInit(bool reset = false) override;
    // Loads the crisis of the selected message; false when it stopped
    // (logged): the lists are then empty and the buttons disabled.
    bool Reload();
    // Loads when not initialised, then lays out the agenda row and slots.
    void Show();

    void OnAgendaClick(TOrbDxComponent& sender);
    void OnSlotClick(TOrbDxComponent& sender);
    void OnValidateClick();
    void OnStrategyClick(TOrbDxComponent& sender);

    // The crisis's initiator and target, and the main crisis object,
    // looked up by UID at each use (nil when gone).
    TFaction* Initiator() const;
    TFaction* Target() const;
    TDiploObject* Crisis() const;

    int32_t InitiatorUID = -1, TargetUID = -1;
    bool IsMainParty = false;
    // Option UIDs: the moves the player may play, the moves in the slots.
    std::vector<int32_t> AvailableCards, ChosenCards;
    int32_t AgendaPlaces = 30;
    bool Initialised = false;

private:
    int32_t slotCount() const { return IsMainParty ? MainPartySlots : ThirdPartySlots; }
    void setButtonsEnabled(bool on);
    void markChanged(bool changed);
};
