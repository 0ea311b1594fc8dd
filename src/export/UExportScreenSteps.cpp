// The small screen steps of the view export: the button tooltip, the
// map-view request and the minimap.
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "shell/UButtonDef.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "world/UArea.h"

namespace TGameSimExport {
namespace {

constexpr int32_t essMiniMapDepth = 93;
constexpr uint32_t essMiniMapBorder = MakeColor(244, 226, 171, 255);
constexpr const char* essGroupSquare = "LilSquare.bmp";

// The view rectangle of the minimap at its corner thing, and a square for
// each group the map drew this frame. newWindows: the size grows with the
// game's minimap scale and the squares' alpha is at least 100.
void essMiniMapBody(TExportFrame& frame, bool newWindows) {
    TGameSim& sim = frame.Sim;
    TRenderInfos& view = frame.View;
    TFrontEnd* fe = FrontEnd();
    if (!fe) return;
    // Where the minimap is drawn this frame, for the click that moves the
    // view.
    sim.MiniMapLeft = fe->MinimapLeft;
    sim.MiniMapTop = fe->MinimapTop;
    sim.MiniMapWidth = fe->MinimapWidth;
    sim.MiniMapHeight = fe->MinimapHeight;
    const TViewRect rect = view.GetViewRect();
    int32_t x = rect.Left, y = rect.Top;
    fe->WorldToMinimap(x, y);
    int32_t w = 0, h = 0;
    MiniMapViewSize(fe->MinimapWidth, fe->MinimapHeight, view.Width, view.Height, view.Zoom,
                    newWindows ? sim.CustomMM.Scale : 100, w, h);
    TGameElt* corner =
        AddPlainGME(frame.Things, x, y, 255, 255, 255, 255, -1, -1, essMiniMapDepth, NothingBitmap);
    corner->AddRectangle(1, 1, w, h, ClrBlack, ClrBlack, 0);
    corner->AddRectangle(0, 0, w, h, essMiniMapBorder, ClrBlack, 0);
    if (newWindows && !sim.CustomMM.Name.empty() && sim.CustomMM.Name != "NULL" &&
        fe->MinimapButton)
        fe->MinimapButton->Image = sim.CustomMM.Name;

    if (!sim.Factions) return;
    const int32_t mainMap = ScreenUID(fnMainMap);
    for (const int32_t uid : sim.FrameMapGroups) {
        const TGroup* group = sim.Factions->GetGroupByUID(uid);
        const TFaction* faction = group ? group->GetFaction() : nullptr;
        if (!faction) continue;
        const TGroup::TMapPoint at = group->GetMapStart();
        int32_t gx = at.X, gy = at.Y;
        fe->WorldToMinimap(gx, gy);
        const uint32_t color = faction->GetMinimapColor();
        int32_t alpha = static_cast<int32_t>(color >> 24);
        if (newWindows && alpha < 100) alpha = 100;
        if (!group->IsLand()) alpha /= 2;
        AddGME(frame.Things, gx - 2, gy - 2, group->UID, static_cast<uint8_t>(color),
               static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color >> 16),
               static_cast<uint8_t>(alpha), false, -1, mainMap,
               faction == sim.PlayerFaction ? essMiniMapDepth + 1 : essMiniMapDepth,
               group->StartSubSpace, 225, essGroupSquare, "{GroupMM}", -1, group->FactionUID);
    }
}

}  // namespace

void MiniMapViewSize(int32_t minimapWidth, int32_t minimapHeight, int32_t screenWidth,
                     int32_t screenHeight, int32_t zoom, int32_t scale, int32_t& w, int32_t& h) {
    const TSettings& s = Settings();
    const int32_t k = scale / 100;
    // A map or a zoom of 0 has no scale: the rectangle shrinks to its corner.
    w = s.sysGameSimWidth != 0 && zoom != 0
            ? RoundHalfEven(static_cast<double>(minimapWidth) / s.sysGameSimWidth * screenWidth /
                            zoom * 100) *
                  k
            : 0;
    h = s.sysGameSimHeight != 0 && zoom != 0
            ? RoundHalfEven(static_cast<double>(minimapHeight) / s.sysGameSimHeight * screenHeight /
                            zoom * 100) *
                  k
            : 0;
}

void ExportButtonTooltip(TExportFrame& frame) {
    const int32_t uid = frame.Sim.MouseOverUID;
    const TListButtons* buttons = ListButtons();
    if (uid < 0 || !buttons || !buttons->Find(uid)) return;
    const std::string hint = buttons->GetHint(uid);
    if (hint.empty() || hint == " " || hint == "NoHint" || hint == "NoActionCoded") return;
    const int32_t state = frame.Sim.GetBtnState(uid);
    // Disabled or hidden buttons say nothing.
    if (state == 3 || state == 4) return;
    // A screen's hint names a text of the tables, or is the text itself.
    ShowToolTip(frame.Things, {Localize(hint)}, false, frame.View);
}

void ExportMapView(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    constexpr std::array<int32_t, 4> none{-1, -1, -1, -1};
    std::array<int32_t, 4> request = sim.MapCenterTarget;
    // A jump asked for by a map point alone (the minimap, a message, a
    // group chosen in a list) is a request of its x and y.
    if (request == none && (sim.MapJumpX != -1 || sim.MapJumpY != -1))
        request = {sim.MapJumpX, sim.MapJumpY, -1, -1};
    // A game just opened shows the player's place once the map shows.
    const bool opening = request == none && sim.OpeningViewPending && GameStates().IsInAnyLever();
    if (opening) {
        int32_t x = 0, y = 0;
        if (!sim.PlayerViewPoint(x, y)) {
            sim.OpeningViewPending = false;
            return;
        }
        request = {x, y, -1, -1};
    }
    if (request == none) return;
    if (IssueMapView(request) && opening) sim.OpeningViewPending = false;
}

bool IssueMapView(const std::array<int32_t, 4>& request) {
    // Without the screen's thing this frame the request is dropped: the
    // driver resets it after the frame's steps in any case.
    TThing* screen = ScreenThing(fnVirtualScr, true);
    if (!screen) return false;
    screen->AddSlaveAt(0, 0, MapViewCommand(request[0], request[1], request[2], request[3]));
    return true;
}

void ExportMiniMap(TExportFrame& frame) {
    const TGameStatesHandler& states = GameStates();
    if (!states.IsInAnyLever() && !states.IsReplay()) return;
    if (Settings().inoUseNewWindowsCW) {
        essMiniMapBody(frame, true);
        return;
    }
    TThing* thing = ScreenThing(fnMinimap, true);
    const TFrontEndDef* def = ScreenDef(fnMinimap);
    if (!thing || !def) return;
    if (Settings().inoReplay && states.IsReplay()) {
        int32_t x = 0, y = 0;
        if (StepPoint("TGameSim.ExportMiniMap", *def, 4, x, y))
            AddPlainGME(frame.Things, thing->X + x, thing->Y + y, 255, 255, 255, 255, -1, -1,
                        thing->Z - 1, def->GetStrParam(0));
    }
    // The areas of the overlay filters 5 (land areas) and 6 (areas of kind
    // 1) over the minimap, in the military lever; an area without a small
    // outline picture has nothing to show.
    const int32_t filter = frame.Sim.MapFilter;
    int32_t ax = 0, ay = 0;
    if (states.IsMilitary() && (filter == 5 || filter == 6) &&
        StepPoint("TGameSim.ExportMiniMap", *def, 0, ax, ay)) {
        const TAreas& areas = Areas();
        for (int32_t i = 0; i < areas.Count(); ++i) {
            const TArea* area = areas.At(i);
            if (!area || area->Kind != (filter == 5 ? 0 : 1) || area->SmlOutlineImg.empty())
                continue;
            AddPlainGME(frame.Things, thing->X + ax, thing->Y + ay, 255, 255, 255, 255, -1, -1,
                        thing->Z + 1, area->SmlOutlineImg)
                ->SetColor(area->Color);
        }
    }
    essMiniMapBody(frame, false);
}

}  // namespace TGameSimExport
