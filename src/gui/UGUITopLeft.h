// The bar in the top left corner of the game screen: the faction's flag
// (a click centres the map on the capital), four mode buttons that open the
// recruitment and decisions panels, the diplomacy window and the forces
// list, and the row of national indicators, each a value with a hint that
// explains it and its history. Every command that changes the faction's
// stocks refreshes it.
#pragma once

#include <string>

#include "gui/UGUIBarWindow.h"

class TFaction;

class TGUITopLeft : public TGUIBarWindow {
public:
    TGUITopLeft();

    // Wires the flag and the mode buttons and marks the indicator hints
    // raw. The flag's handler and hint are fixed here, until the next Init.
    void Init() override;
    // The indicators, with the faction's overall balance recomputed first.
    void Update() override { Update(true); }
    void Refresh() override { Update(true); }
    // recompute false: the caller has just recomputed the balance.
    void Update(bool recompute);

    static std::string TooltipColorTag();
    static std::string GetSeparator();
    // The lines of the rail and river icons' hints.
    static std::string GetTransportPoolsText(TFaction& faction);

    void OnClickFlag();
    void OnClickToProduction();
    void OnClickToDecision();
    void OnClickToDiplomacy();
    void OnClickToLedger();
};
