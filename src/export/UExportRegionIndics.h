// The small pictures over the map's regions (blockaded harbours, pillage,
// destroyed railways, constructions, sieges, mini flags, the production
// pie chart, airfields, decision markers) and the region overlay that tints
// each region in view by what the player places or by the map filter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/UProfiler.h"

class TGameSim;
struct TExportFrame;

namespace TGameSimExport {

// The UIDs of the region markers, one per kind (all regions share it: a
// hint shows only for the region under the mouse), and the 32 region-mark
// UIDs. Made once per game object, the first time a frame asks.
struct TRegionMarkerUIDs {
    int32_t Siege = -1, RailConstr = -1, Pillage = -1, Blockade = -1, DestroyedRail = -1,
            PieChart = -1, Airfield = -1, MiniFlag = -1, PopBehavior = -1, RevoltRisk = -1,
            ColonialCapital = -1;
    std::array<int32_t, 32> Marks{};
};
const TRegionMarkerUIDs& RegionMarkerUIDs(const TGameSim& sim);

// The hint keys of a region's marks (mark k shows key k under the mouse):
// front-end state written by the steps that draw the marks and dropped at
// the end of each indicators pass.
void SetRegionMarkHints(int32_t region, std::vector<std::string> keys);
const std::vector<std::string>* RegionMarkHints(int32_t region);

// The anchors' stacking in one region: 34 counters, slots -1 to 32.
// Taking a slot gives how many indicators already stand in it (the new one
// goes 36 pixels right of the last) and counts the new one; slot -1 and any
// slot outside the counters never stack.
class TIndicatorStacking {
public:
    void Reset() { counts_.fill(0); }
    int32_t Take(int32_t slot);
    // How many indicators stand in the slot (0 for slot -1 and outside).
    int32_t Count(int32_t slot) const;

private:
    std::array<int32_t, 34> counts_{};
};

// How many indicators the "Region Indics" pass of frame `frameNo` stood in
// the slot of the region: a later step of the same frame whose marks share
// the anchors (the map hazards) places its own after them. 0 when that pass
// did not reach the region in that frame.
int32_t IndicatorsInSlot(int32_t region, int32_t slot, int32_t frameNo);

// A failure of a frame's data, logged at severity 2 (it never ends the
// program) unless it is the line `last` holds: a failure that repeats frame
// after frame is written once. Clearing `last` arms the line again.
void LogFrameFailureOnce(std::string& last, TLogValues values);
// The UID of the main map's screen.
int32_t MainMapUID();

// 0: "strIsActive"; 1: "1 strDay strRemain"; n: "n strDays strRemain".
std::string DaysLeftToText(int32_t days);

// The "Region Indics" step: nothing outside the levers or at zoom 39 and
// below; otherwise the indicators of every explored region in view, and
// the hint of the one under the mouse.
void ExportRegionIndicators(TExportFrame& frame);

// The "Region Overlay" step: the overlay mark of every region in view, and
// the markers of the filters that have some.
void ExportRegionOverlay(TExportFrame& frame);
// The placement answers kept per region (on by default); off, every frame
// asks the checks again. Either way the marks are the same.
void SetOverlayAnswerCache(bool on);
// The decision overlay's kept colour of each region (by region UID).
std::vector<uint32_t>& OverlayDecisionColors();

// The active decisions of a region as (faction index, decision UID)
// pairs, read from the game's decision text of the region; read again only
// when that text changes (RebuildDecisionTexts writes it after a load and
// in the host's decision phase).
const std::vector<std::pair<int32_t, int32_t>>& RegionDecisionPairs(const TGameSim& sim,
                                                                    int32_t region);

}  // namespace TGameSimExport
