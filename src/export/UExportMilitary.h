// The stacks on the map: their counters, indicators, hints and move legs,
// and the region links shown with Shift held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TGameSim;
class TGroup;
class TListGroups;
class TListThings;
class TRenderInfos;
class TGameElt;
class TFrontEndDef;
struct TExportFrame;

namespace TGameSimExport {

// What the map steps of one frame share: the game, the renderer's view,
// the frame's list, whether the host is resolving a turn (and its day),
// and the map's own element (made by ExportMilitary, which the legs and
// the region links draw their segments on).
struct TExportMapFrame {
    TGameSim& Sim;
    TRenderInfos& View;
    TListThings& Things;
    bool HostBusy = false;
    int32_t HostDay = 0;
    TGameElt* MapElement = nullptr;
};

// The map steps of the frame's table: the frame's host state read, then
// the steps below. The stacks placed (shown or not) go to the game's list
// of the frame's map stacks, which the minimap draws.
void ExportMilitary(TExportFrame& frame);
void ExportRegionPathColor(TExportFrame& frame);

// The "Military" step: every stack the player may see, with its counter,
// indicators, the selected stack's region links, move legs and the hint of
// the hovered stack. Nothing at zoom 30 or below, or outside the levers.
void ExportMilitary(TExportMapFrame& frame);

// One counter of a stack at (x, y) in the style of the settings ("Use3D",
// "inoGroupImageStyle"); the stack's element, or none. `transported` tells
// whether it took the transported look.
TGameElt* ExportGroupCounter(TExportMapFrame& frame, const TFrontEndDef* screen, TGroup& group,
                             bool mayMove, int32_t regionUID, int32_t x, int32_t y, int32_t layer,
                             uint32_t color, bool& transported);
// The indicator row of a counter: a foreign stack shows at most its
// posture-free part (entrenchment), the player's up to six.
void ExportGroupIndicatorsOnMap(TExportMapFrame& frame, TGroup& group, TGameElt& counter);
// The pictures of that row, in slot order (at most six).
std::vector<std::string> GroupIndicatorPictures(const TGameSim& sim, TGroup& group);

// The hint of a hovered stack: rich text for the tooltip window, plain for
// the old tooltip box. `groups` (may be null) are the stacks standing with
// it. Without a player faction the lines stay as they were.
void GetGroupHintLines(TGameSim& sim, TGroup& group, const TListGroups* groups,
                       std::vector<std::string>& lines);
void GetGroupHintLinesPlain(TGameSim& sim, TGroup& group, const TListGroups* groups,
                            std::vector<std::string>& lines);

// The trajectory of a stack with a path of more than one region: legs,
// and for the selected stack the day markers, the ghost counter at the
// destination and its total.
void ExportMoveLegs(TExportMapFrame& frame, const TFrontEndDef* screen, TGroup& group,
                    const std::string& portrait, int32_t layer, int32_t endY, int32_t endX,
                    int32_t startY, int32_t startX);
// The links of the selected stack's region, drawn while Shift is held.
void ExportSelectedGroupLinks(TExportMapFrame& frame, TGroup& group);
// The "Region path color" step: the links of the region under the mouse
// while Shift is held with no stack selected.
void ExportRegionPathColor(TExportMapFrame& frame);

}  // namespace TGameSimExport
