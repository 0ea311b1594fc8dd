// The bar in the bottom left corner of the game screen: the last region the
// mouse passed over (its landscape in the present weather, the terrain's
// name, a weather picture, the player's supply and ammunition stocks there),
// the scenario's foreground picture, and a drop-down list of map filters
// that switch the map's overlay.
#pragma once

#include <cstdint>
#include <string>

#include "gui/UGUIBarWindow.h"

class TOrbDxComponent;

class TGUIBottomLeft : public TGUIBarWindow {
public:
    TGUIBottomLeft();

    // Wires the menu and filter buttons, closes the list, forgets the
    // region and the filters.
    void Init() override;
    // The region lines, the filter taken from the game, the foreground.
    void Update() override;
    void Refresh() override { Update(); }

    // The region under the mouse (-1: none, the last one stays shown).
    void SetRegion(int32_t region);

    void OnClickFilterMenu();
    void OnClickFilter(TOrbDxComponent& sender);
    // Hands the current filter to the game's map-filter command.
    void ApplyFilter();
    void ShowFilters();
    void HideFilters();
    void ShowRegion();
    void ShowNoRegion();
    // The weather picture of weathers 0 to 4 from the form's first storage
    // value; "" for any other weather.
    std::string GetWeatherImage(int32_t weather) const;

    int32_t CurrentFilter = 0, AppliedFilter = 0;
    int32_t Region = -1, PreviousRegion = -1;

private:
    void showStocks(int32_t regionUID);
    void setFilterButtonsVisible(bool visible);
};
