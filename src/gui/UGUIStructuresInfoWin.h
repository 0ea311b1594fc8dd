// The structures catalogue: the player's production sites ten at a time,
// each with its picture, name, family and region, up to seven inputs and
// seven outputs, the margin of a turn's work at world prices, an on/off
// switch and its two upgrade choices. A row of merchandise icons filters
// the list: a site is listed when one of its inputs (or, on the other side,
// one of its outputs) is a selected merchandise.
//
// Every opening selects all icons again. The list is rebuilt on opening,
// clicks and scrolling only.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/UGUIWindow.h"

class TFaction;
class TOrbDxComponent;
class TOrbMainForm;
class TStructure;

class TGUIStructuresInfoWin : public TGUIWindow {
public:
    TGUIStructuresInfoWin();

    // Numbers the filter icons, selects them all, hides those left over.
    void Init() override;
    void UnInit(bool reset = false) override;
    // Rebuilds the list of sites and fills the rows.
    void Update() override;
    // Flips the selection of a merchandise that has an icon.
    void ToggleMerchandise(int32_t merchandise);

    void OnMerchandiseIconClick(TOrbDxComponent& sender);
    void OnFilterSideClick();
    void OnWheelDown();
    void OnWheelUp();
    void OnScroll();
    void OnActiveSwitchClick(TOrbDxComponent& sender);
    void OnUpgradeClick(TOrbDxComponent& sender);
    void OnSelectAllClick();
    void OnSelectNoneClick();

    // The margin of a turn's work at world prices: every output's worth
    // less every input's, however many the row shows.
    static int32_t Margin(TStructure& site);

    static constexpr int32_t MaxIcons = 40, IconsPerRow = 7, PageRows = 10;

    bool Initialized = false;
    TFaction* Faction = nullptr;  // not owned; set by Update, cleared by UnInit
    bool FilterInputs = true;
    // One entry per merchandise of the module: selected in the filter, and
    // the number of its icon (1 .. 40; 0 without one).
    std::vector<bool> Selected;
    std::vector<int32_t> IconIndex;
    // The sites listed by the last Update, as UIDs.
    std::vector<int32_t> Sites;

private:
    void setIcons(bool selected);
    TOrbMainForm* Form = nullptr;  // not owned
    bool overflowLogged_ = false;
};
