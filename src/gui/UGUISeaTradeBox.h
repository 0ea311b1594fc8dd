// The sea trade zone box: which factions trade in one sea zone with
// commerce ships and how strongly (ship silhouette and plate by level,
// banner, tag), and the trade areas the zone serves, in a grid of up to
// nine rows and nine columns, each row with a button that centres the map
// on its area. The box writes its values into the data set, which the
// widgets of its form ("GUISeaTradeZone") show by their data-set index.
#pragma once

#include <cstdint>
#include <string>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;

class TGUISeaTradeBox : public TGUIWindow {
public:
    // Fills the box for the region under the mouse, the one whose box the
    // player opened.
    void Update() override;
    // Fills the box for the sea region of that index; nothing for an index
    // that names no region.
    void Update(int32_t zone);
    // A go-to button: centres the map on the region its tag names, and the
    // box closes.
    void OnClickGoTo(TOrbDxComponent& sender);

    // The data-set slots the form's widgets show.
    static constexpr int32_t SlotShip = 434, SlotPlate = 445, SlotBanner = 456, SlotTag = 467;
    // Row r's picture is SlotRow + r, the cell of row r and column c
    // SlotRow + 9 r + c (r, c = 1..9); the zone's name SlotName.
    static constexpr int32_t SlotRow = 477, SlotName = 568;
    static constexpr int32_t MaxFactions = 10, GridSize = 9;
    // The levels: up to 150 ships the third, up to 300 the second, above
    // the first.
    static constexpr int32_t LevelThreeShips = 150, LevelTwoShips = 300;
    // The level of a number of ships (3, 2 or 1).
    static int32_t Level(int32_t ships);

    // A row or column beyond the grid was logged once already.
    bool GridOverflowLogged = false;
};
