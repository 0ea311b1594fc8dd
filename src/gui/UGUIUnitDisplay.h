// What the two military production windows (the ledger's card page and the
// game screen's production grid) share: one unit in production as a card
// shows it, the block of details on a selected unit (both forms name its
// controls alike), and a replacement request changed by a click.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "gui/UGUIControls.h"

class TUnit;

// One unit in production: what its card or cell shows, and where a card
// sits on the page (column and row; -1 while not placed).
struct TUnitDisplay {
    int32_t UID = -1;
    // The unit type is "DoubleLength": the card takes two slots.
    bool Double = false;
    std::string FlagImage;
    std::string Portrait;
    std::string RegionName;
    // The build days left in turns, rounded; 0 when a turn has no days
    // (more than 360 turns a year).
    int32_t TurnsLeft = 0;
    // A ship whose crew has more than half its cohesion.
    bool Laid = false;
    int32_t Column = -1, Row = -1;
};

TUnitDisplay MakeUnitDisplay(TUnit& unit);

// The details block emptied: the title, the four figures, both portraits
// (and their optional backs) and the element rows 1 to elementRows.
void GUIClearUnitDetails(const TGUIControlNames& names, int32_t elementRows,
                         const std::string& title);
// The details of the unit: title, power, how many of its type are being
// built (inProduction), on the map and left in the pool, the portrait
// (wide for a wide picture or a ship) and one row per element up to
// elementRows.
void GUIFillUnitDetails(const TGUIControlNames& names, TFaction& faction, TUnit& unit,
                        int32_t inProduction, int32_t elementRows);

// A replacement request of the stock tag and family (or category) changed
// by the mouse of the click: the left button asks for up to `step` more,
// as far as the maximum leaves room and the balance can pay; the right one
// takes up to `step` back. True when the request changed (the click sound
// played). Nothing while the host resolves a turn.
bool GUIChangeReplacements(TFaction& faction, const std::string& tag, int32_t family, int32_t step);
// After a request changed: the assets balance (while open) and the top
// bar's corner follow.
void GUIRefreshAfterReplacements();

// The missing hits of the family (or category) in the stock tag's map of
// the list (0 when either is absent).
int32_t GUIMissingHits(const std::vector<TFaction::TMissingElements>& list, const std::string& tag,
                       int32_t family);
// A stock button and its flag (either may be missing): the stock's name and
// tag as hint (shown while disabled too), the click and the stock's index,
// checked while chosen; the flag mirrors the button.
void GUISetStockButtons(TOrbGraphicButton* button, TOrbGraphicButton* flag, const std::string& hint,
                        int32_t index, bool chosen,
                        const std::function<void(TOrbDxComponent&)>& onClick);
