// One unit entry of the stack window ("STACKWIN"): the unit's game
// element with its background, portrait, state picture, symbol, gauges,
// experience marks, ability circles, power, lock, name and selection mark,
// and the tooltips of the symbol and of the ability circles. The stack
// panel draws one per shown row, and definition entries (a unit definition
// in place of a live unit) for the combined units of the hovered unit; the
// detail window uses the same entry.
#pragma once

#include <cstdint>
#include <string>

class TFrontEndDef;
class TThing;
class TUnit;
struct TExportFrame;

namespace TGameSimExport {

// The description of one entry. Every position after X, Y is relative to
// the entry's game element.
struct TUIUnitInfos {
    TUnit* Unit = nullptr;
    // -1: the entry shows the live unit; else the unit definition it shows.
    int32_t DefUID = -1;
    // The name of a definition entry (may be empty).
    std::string Caption;
    // The entry's row on the page, and the first unit shown: FirstRow + Row
    // is the unit's index in its stack.
    int32_t Row = 0;
    int32_t FirstRow = 0;
    // The stack window's definition and display thing (parent and depth).
    const TFrontEndDef* Def = nullptr;
    TThing* Thing = nullptr;
    int32_t X = 0, Y = 0;
    int32_t SelMarkX = 0, SelMarkY = 0;
    int32_t StateX = 0, StateY = 0;  // the name is written at StateX - 4
    int32_t SymbolX = 0, SymbolY = 0;
    int32_t GaugeX = 0, GaugeY = 0;  // hits gauge without the cohesion rule
    int32_t BulletX = 0, BulletY = 0;
    int32_t PowerX = 0, PowerY = 0;
    int32_t PowerBackX = 0, PowerBackY = 0;
    int32_t CohesionX = 0, CohesionY = 0;
    int32_t HitsX = 0, HitsY = 0;
    int32_t SupplyX = 0, SupplyY = 0;
    // The stack window's text parameter, carried as it comes.
    std::string Text;
};

// The horizontal shift of a double entry's gauges, symbol and power.
inline constexpr int32_t UnitEntryDoubleOffset = 75;

// Draws one entry. The entry is double when `doubleFlag` is set and the
// unit's definition has DoubleLength. Nothing for a unit without elements
// (or none at all). A failure is logged once while it repeats
// ("TGameSim.ExportUnit", "Exception caught, ExportStep:", the step, the
// message; severity 2) and the entry stays as far as it was drawn.
void ExportUnit(TExportFrame& frame, const TUIUnitInfos& entry, bool doubleFlag);

// The abilities the entries of this frame show, in drawing order: the
// stack panel empties the list (keeping its room) before its entries draw,
// and the circle with reserved ability UID i shows the i-th.
void ClearShownAbilities();
int32_t ShownAbilityCount();
// The selection marks and power background are read from the stack window
// once; a test that makes another window reads them again.
void ResetUnitEntryNames();

// The entry's pictures by value (the cohesion rule on): the hits picture
// of a hits percentage, the cohesion picture of an average cohesion over
// its average maximum, and the supply gauge of a supply percentage.
std::string UnitHitsPicture(int32_t percent);
std::string UnitCohesionPicture(int32_t cohesion, int32_t maxCohesion);
std::string UnitSupplyGaugePicture(int32_t percent);
// The chevrons an element count gives: the count (at least 1) over
// "inoChevronRatio" (a ratio below 1 counts as 1), rounded halves to even,
// at most 10.
int32_t ChevronCount(int32_t elements);

}  // namespace TGameSimExport
