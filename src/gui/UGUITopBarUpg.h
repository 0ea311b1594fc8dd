// The upgraded top bar of the game screen: a row of ledger bookmark buttons
// and three indicators whose pictures, values and hints follow the map's
// lever (military: supply, ammunition and free transport; economy: the
// production sites by sub-kind and how many are switched off; colonial:
// areas of influence, regions close to revolt, colonies; diplomacy: enemies,
// military allies and supporters).
#pragma once

#include <cstdint>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;

class TGUITopBarUpg : public TGUIWindow {
public:
    // Wires the bookmarks (up to "ledBookmarkNb"), blanks the buttons past
    // them and sets up the indicators.
    TGUITopBarUpg();

    void Init() override;
    void UnInit(bool reset = false) override;
    // The three indicators for the present lever; only with the extra
    // refresh of the bar on ("inoTopBarGUIExtra").
    void Update() override;
    void Refresh() override { Update(); }

    // Opens the bookmark's ledger page, or closes the ledger when that page
    // is open (or hands the bookmark to the state set's ledger windows).
    void OnClickBookmark(TOrbDxComponent& sender);

    bool Initialised = false;
    // The bookmark buttons found, "btnF1" on (the row ends at the first
    // missing one), and the indicators found.
    int32_t BookmarkCount = 0;
    int32_t IndicatorCount = 0;
};
