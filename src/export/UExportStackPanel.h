// The stack panel of the older screens ("STACKWIN"): the selected stack's
// tabs, title, posture and rules-of-engagement buttons, gauges and state
// icons with their hints, one entry per shown unit with the hovered unit's
// hint and combined units, and the detail window of the detail unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TGameSim;
class TUnit;
struct TExportFrame;

namespace TGameSimExport {

// The stack window's named points ("Various") the panel reads.
enum TStackWinPoint : int32_t {
    swpTabStart = 0,
    swpTabStep = 1,
    swpTabText = 2,
    swpTitle = 3,
    swpBanner = 4,
    swpActivation = 5,
    swpSupplyGauge = 6,
    // 7 to 12, 22, 23 and 25 to 27: the special orders' places and tabs.
    swpGaugeStep = 13,
    swpControlRow = 14,
    swpCombinedStart = 15,
    swpPosture0 = 16,  // to 19
    swpAbilityCircle = 20,
    swpROE0 = 28,  // to 31
    swpEntrySelMark = 32,
    swpEntryState = 33,
    swpEntrySymbol = 34,
    swpEntryBullets = 35,
    swpEntryPower = 36,
    swpEntryPowerBack = 37,
    swpEntryCohesion = 38,
    swpEntrySupply = 39,
    swpEntryHits = 40,
    swpEntryGauge = 41,  // the hits gauge without the cohesion rule
};
// Its integer parameters (0 to 2 are the detail window's title length and
// the entries' ability circles) and the text parameter the entries carry.
inline constexpr int32_t StackWinTabsPerRowParam = 3;
inline constexpr int32_t StackWinCombinedPerRowParam = 4;
inline constexpr int32_t StackWinEntryTextParam = 15;
// The run of TopLeftIndicatorUIDs the panel's single pictures carry.
enum TStackPanelIcon : int32_t {
    spiActivation = 0,
    spiSupply,
    spiAmmo,
    spiHide,
    spiDetect,
    spiEntrench,
    spiControl,
};

// The "SelGroup" step.
void ExportStackPanel(TExportFrame& frame);

// Where `count` tabs go, `perRow` a row (at least 1): rows fill from the
// bottom row up to the tab point, so the partial row is the top one.
struct TStackTabPlace {
    int32_t X = 0, Y = 0;
};
std::vector<TStackTabPlace> StackTabPlaces(int32_t count, int32_t perRow, int32_t startX,
                                           int32_t startY, int32_t stepX, int32_t stepY);
// The gauge pictures' band of a percentage: "0", "20" ... "100" (0..10,
// 11..30, 31..50, 51..70, 71..90, 91..999; anything else "0").
std::string StackGaugeBand(int32_t percent);
// Where the combined-unit entries go, from the combined-units start: the
// unit's own entry, then `entries` entries, `perRow` (at least 1) a row,
// each row above the previous by `step`.
std::vector<TStackTabPlace> CombinedEntryPlaces(int32_t entries, int32_t perRow, int32_t startX,
                                                int32_t startY, int32_t step);

// The hint of a hovered unit entry (13 kinds of lines, the combined units
// among them while nothing is dragged).
std::vector<std::string> StackUnitHintLines(const TGameSim& sim, TUnit& unit);
// The hint of the unit's button on the widget-set stack panel: nearly the
// entry's hint, with the definition's name for the composition, the fixing
// line of a unit being built, and the command cost only under
// "ActivationLevel"; every line followed by "\xA7".
std::string GetUnitHintText(const TGameSim& sim, TUnit& unit);

}  // namespace TGameSimExport
