#include "shell/UDataParser.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "export/UGameSimExport.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimFlows.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UViewState.h"
#include "widgets/UOrbDxComponents.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// The profiler slot of the frame's gathering.
constexpr int psDataParserExport = 9;

int64_t parserNow() {
    return static_cast<int64_t>(plat::tickCount());
}

bool isScreenUID(int32_t uid) {
    return uid >= FirstScreenUID && uid <= LastScreenUID;
}

// What the game is handed of a display thing: a game element with its tag
// and parents, any other thing with its UID and picture only.
TGameMapElt mapEltOf(const TThing& thing) {
    TGameMapElt elt;
    elt.UID = thing.GetUID();
    elt.BmpID = thing.GetBitmap();
    if (const auto* gme = dynamic_cast<const TGameElt*>(&thing)) {
        elt.Tag = gme->ElementType;
        elt.Parent = gme->ParentUID;
        elt.SuperParent = gme->SuperParentUID;
    }
    return elt;
}

// The tabs of a stack's picture: a right click on one keeps the selection.
bool isGroupTab(const std::string& bitmap) {
    static const std::array<const char*, 6> tabs = {"GroupTab.png",       "GroupTabOn.png",
                                                    "GroupTab_Army.png",  "GroupTab_ArmyOn.png",
                                                    "GroupTab_Corps.png", "GroupTab_CorpsOn.png"};
    return std::find(tabs.begin(), tabs.end(), bitmap) != tabs.end();
}

// The front-end manager's side of the hooks: each hook a test gave wins.
void exportScreens(const TParserFrontEnd& hooks, TListThings& things) {
    if (hooks.ExportData)
        hooks.ExportData(things);
    else if (TFrontEnd* manager = FrontEnd())
        manager->ExportData(things);
}

void exportButtons(const TParserFrontEnd& hooks, TListThings& things) {
    if (hooks.ExportAllButtons)
        hooks.ExportAllButtons(things);
    else if (TFrontEnd* manager = FrontEnd())
        manager->ExportAllButtons();
}

bool screenOfElement(const TParserFrontEnd& hooks, int32_t uid, TParserScreen& screen) {
    if (hooks.ScreenOfElement) return hooks.ScreenOfElement(uid, screen);
    TFrontEnd* manager = FrontEnd();
    if (!manager || !dynamic_cast<const TFrontEndElt*>(manager->GetFEEByUID(uid, true)))
        return false;
    const TFrontEndDef* def = manager->GetFEDByUID(uid, false);
    if (!def) return false;
    screen.CanBeMoved = def->CanBeMoved;
    screen.X = def->X;
    screen.Y = def->Y;
    return true;
}

void moveScreen(const TParserFrontEnd& hooks, int32_t uid, int32_t x, int32_t y) {
    if (hooks.MoveScreen) {
        hooks.MoveScreen(uid, x, y);
    } else if (TFrontEnd* manager = FrontEnd()) {
        if (TFrontEndDef* def = manager->GetFEDByUID(uid, false)) {
            def->X = x;
            def->Y = y;
        }
    }
}

// The view state's zoom as a divisor: a zoom of 0 or below (which the
// zoom limits should never let through) counts as 1.
int32_t zoomDivisor(const TRenderInfos* view) {
    return view ? std::max(view->Zoom, 1) : 100;
}

}  // namespace

TDataParser::TDataParser() : Things(std::make_unique<TListThings>("Lst DataParser")) {}

bool TDataParser::canSelect(TGameSim& sim, const TGameMapElt& elt) const {
    return Rules.CanSelect ? Rules.CanSelect(elt) : sim.CanSelectGameElt(elt);
}

int32_t TDataParser::select(TGameSim& sim, const TGameMapElt& elt) const {
    return Rules.Select ? Rules.Select(elt) : ::SelectGameElt(sim, elt);
}

bool TDataParser::canDrag(TGameSim& sim, const TGameMapElt& elt) const {
    return Rules.CanDrag ? Rules.CanDrag(elt) : sim.CanDragGameElt(elt);
}

bool TDataParser::drop(TGameSim& sim, const TGameMapElt& dragged, const TGameMapElt& target) const {
    return Rules.Drop ? Rules.Drop(dragged, target) : sim.DropGameObject(dragged, target);
}

void TDataParser::SetDragCandidate(int32_t uid) {
    if (uid == DragCandidate) return;
    DragCandidate = uid;
    if (TGameSim* sim = GameSim()) sim->DragCandidateUID = uid;
}

// ---------------------------------------------------------------------------
// The frame

void TDataParser::GSExport() {
    Busy = true;
    ProfilerStart(psDataParserExport);
    // The time is kept and Busy cleared however the gathering ends.
    struct TEndExport {
        TDataParser& parser;
        ~TEndExport() {
            const int64_t us = ProfilerStop(psDataParserExport, "", false);
            if (parser.RenderInfos) parser.RenderInfos->ExportMs = static_cast<int32_t>(us / 1000);
            parser.Busy = false;
        }
    } endExport{*this};

    auto frameThings = std::make_unique<TListThings>("Lst DataParser Temp");
    TGameSim* sim = GameSim();
    TRenderInfos* view = RenderInfos;
    if (sim && view) {
        // No tooltip was shown in the last frame: the widgets' tooltip goes.
        if (Settings().inoUseNewWindowsCW && sim->TooltipFrame + 1 < view->FrameCount)
            GameStates().SetGUITooltip(false);
        if (view->OffsetsChanged || view->ZoomChanged || view->ViewChanged) {
            // The map rectangle the window shows, which the game object's
            // search for the regions in view reads through the view service.
            const TViewRect rect = view->GetViewRect();
            TViewState& shown = ViewState();
            shown.ViewX = rect.Left;
            shown.ViewY = rect.Top;
            shown.ViewWidth = rect.Right - rect.Left;
            shown.ViewHeight = rect.Bottom - rect.Top;
            sim->CalcVisibleRegions(false);
        }
    }
    // The last frame's things go; the visible screens come first.
    Things->Clear();
    if (TFrontEnd* manager = ::FrontEnd()) manager->View = view;
    exportScreens(FrontEnd, *Things);
    if (sim && view) TGameSimExport::ExportData(*sim, *view, *frameThings);
    // The widgets, which the front-end manager holds.
    if (TFrontEnd* manager = ::FrontEnd(); manager && manager->Components) {
        const int64_t start = plat::threadCpuNanos();
        manager->Components->DrawAll(*frameThings);
        WidgetPassCpuNanos += plat::threadCpuNanos() - start;
    }
    // The widgets have seen the presses since the last frame.
    if (sim) sim->ButtonsPressed = 0;
    Things->TakeAll(std::move(frameThings));
    exportButtons(FrontEnd, *Things);
}

void TDataParser::ExportData(TListThings*& list) {
    list = Things.get();
    if (TGameSim* sim = GameSim(); sim && sim->DraggedEltUID >= 0) placeDragged(*sim);
    Things->Sort();
}

void TDataParser::placeDragged(TGameSim& sim) {
    TThing* thing = Things->FindByUID(sim.DraggedEltUID, true);
    if (!thing) {
        AddToLog({"TDataParser.ExportData", "Can't retrieve object of UID:", sim.DraggedEltUID},
                 lsWarning, loPadFirst, MainChannel);
        sim.DraggedEltUID = -1;
        screenGrabbed_ = false;
        return;
    }
    thing->SetDragged(true);
    if (screenGrabbed_) {
        thing->X = MouseX - GrabX;
        thing->Y = MouseY - GrabY;
    } else {
        // Centred on the cursor: a thing drawn only by its slaves by the
        // first slave's picture.
        int32_t w, h;
        if (thing->GetBitmap() == NothingBitmap && thing->Slaves.Count() > 0) {
            const std::string& first = thing->Slaves.Get(0)->GetBitmap();
            w = GetImageWidth(first);
            h = GetImageHeight(first);
        } else {
            const int32_t zoom = RenderInfos ? RenderInfos->Zoom : 100;
            w = thing->GetWidth() * zoom / 100;
            h = thing->GetHeight() * zoom / 100;
        }
        thing->X = MouseX - w / 2;
        thing->Y = MouseY - h / 2;
    }
    thing->Z = DragLayer;
}

// ---------------------------------------------------------------------------
// The mouse

void TDataParser::OnMouseDown(const TParamsGen& params) {
    TGameSim* sim = GameSim();
    // Before the first frame is exported nothing on screen is the game's
    // yet: a press or release then would act on things never shown.
    if (!sim || !sim->InputEnabled || !sim->ViewReady || params.size() < 2) return;
    const auto uid = static_cast<int32_t>(params[0]);
    const bool left = params[1] == 0;
    sim->PressedUID = uid;
    PressTick = parserNow();
    GrabX = GrabY = 0;
    screenGrabbed_ = false;

    if (sim->DraggedEltUID == -1) {
        if (auto* gme = dynamic_cast<TGameElt*>(Things->FindByUID(uid, false))) {
            const TGameMapElt elt = mapEltOf(*gme);
            const int32_t selected = canSelect(*sim, elt) ? select(*sim, elt) : -1;
            TGameStatesHandler& states = GameStates();
            // A stack's picture brings the military map, selectable or not.
            if (elt.Tag == "{Group}" && !states.IsMilitary() && !states.IsReplay())
                states.ToState(stMilitary);
            if (selected != -1 && canDrag(*sim, elt) && !Settings().StickDrop && left) {
                PressMapX = MapX;
                PressMapY = MapY;
                SetDragCandidate(selected);
            }
        }
    }
    TParserScreen screen;
    if (sim->DraggedEltUID == -1 && screenOfElement(FrontEnd, uid, screen) && screen.CanBeMoved) {
        // A movable screen follows the cursor at once, held where it was
        // taken.
        PressMapX = screen.X;
        PressMapY = screen.Y;
        GrabX = MouseX - screen.X;
        GrabY = MouseY - screen.Y;
        screenGrabbed_ = true;
        SetDragCandidate(uid);
        sim->DraggedEltUID = DragCandidate;
    }
}

void TDataParser::OnMouseMove(const TParamsGen& params) {
    if (params.size() < 5) return;
    const int32_t zoom = zoomDivisor(RenderInfos);
    MouseX = static_cast<int32_t>(params[0]);
    MouseY = static_cast<int32_t>(params[1]);
    MapX = MouseX * 100 / zoom - static_cast<int32_t>(params[2]);
    MapY = MouseY * 100 / zoom - static_cast<int32_t>(params[3]);
    const auto uid = static_cast<int32_t>(params[4]);

    TViewState& window = ViewState();
    window.MouseMapX = MapX;
    window.MouseMapY = MapY;
    TGameSim* sim = GameSim();
    if (sim) {
        sim->MouseOverUID = uid;
        sim->MouseOverImage = RenderInfos ? RenderInfos->PickedBitmap : NothingBitmap;
        sim->HoverParentUID = -1;
        sim->HoverSuperParentUID = -1;
    }
    const TThing* hovered =
        RenderInfos ? Things->FindByUID(RenderInfos->HoverThingUID, true) : nullptr;
    if (const auto* gme = dynamic_cast<const TGameElt*>(hovered); gme && sim) {
        sim->HoverParentUID = gme->ParentUID;
        sim->HoverSuperParentUID = gme->SuperParentUID;
        sim->HoverElementType = gme->ElementType;
    }
    if (!hovered)
        FrontEnd.HoveredScreen = MainMapGameSpace();
    else if (isScreenUID(hovered->GetUID()))
        FrontEnd.HoveredScreen = hovered->GetUID();
    else
        FrontEnd.HoveredScreen = hovered->FrontEndUID;
    if (TFrontEnd* manager = ::FrontEnd()) manager->HoverUID = FrontEnd.HoveredScreen;

    const bool ctrl = RenderInfos && RenderInfos->CtrlDown;
    if (DragCandidate >= 0 && !ctrl &&
        (std::abs(MapX - PressMapX) > DragThreshold ||
         std::abs(MapY - PressMapY) > DragThreshold)) {
        if (sim) sim->DraggedEltUID = DragCandidate;
        SetDragCandidate(-1);
    }
}

void TDataParser::OnMouseUp(const TParamsGen& params) {
    TGameSim* sim = GameSim();
    if (!sim || !sim->InputEnabled || !sim->ViewReady || params.size() < 2) return;
    const auto uid = static_cast<int32_t>(params[0]);
    const auto button = static_cast<int32_t>(params[1]);
    const bool left = button == 0, right = button == 1;
    const bool stickDrop = Settings().StickDrop;
    const int64_t now = parserNow();
    sim->DropTargetUID = uid;
    sim->PressedUID = -1;
    sim->MouseButton = static_cast<uint8_t>(button);
    sim->RightPressed = right;
    sim->LeftPressed = left;
    if (left) sim->LeftReleased = true;
    if (right) sim->RightReleased = true;

    // The second release keeps the first one's time: a third within the
    // double-click time of the first counts again.
    if (uid == sim->LastClickedUID && now - sim->LastClickTick <= DoubleClickMs) {
        sim->DoubleClickUID = sim->LastClickedUID;
    } else {
        sim->LastClickedUID = uid;
        sim->LastClickTick = now;
    }

    if (stickDrop && now - PressTick > LongPressMs) {
        auto* gme = dynamic_cast<TGameElt*>(Things->FindByUID(uid, false));
        if (gme && canDrag(*sim, mapEltOf(*gme))) {
            PressMapX = MapX;
            PressMapY = MapY;
            SetDragCandidate(gme->GetUID());
        }
    }

    if (sim->DraggedEltUID >= 0 && (!stickDrop || left)) {
        OnThingMouseUp();
    } else if (sim->DraggedEltUID == -1 && (left || right)) {
        int32_t clicked = -1;
        if (const TSlaveThing* slave = Things->FindSlaveByUID(uid))
            clicked = slave->UID;
        else if (const TThing* thing = Things->FindByUID(uid, false))
            clicked = thing->GetUID();
        if (clicked != -1) DispatchEvent(*sim, clicked);
    }

    if (right) {
        closeByRightClick(*sim);
    } else if (!stickDrop) {
        SetDragCandidate(-1);
        sim->DraggedEltUID = -1;
        screenGrabbed_ = false;
    }
    economyClick(*sim, button);
}

void TDataParser::closeByRightClick(TGameSim& sim) {
    TGameStatesHandler& states = GameStates();
    if (states.IsModelDetail()) {
        // The detail shows no element of the selected unit any more.
        states.SetModelDetail(false);
        sim.SelElementIndex = -1;
    } else if (states.IsBattleReport()) {
        states.SetBattleReport(false);
    } else if (states.IsGUIAdvBattleReport()) {
        states.SetGUIAdvBattleReport(false);
    } else {
        SetDragCandidate(-1);
        sim.DraggedEltUID = -1;
        screenGrabbed_ = false;
        if (sim.IndexOfPanelUID(sim.MouseOverUID) == -1) sim.ClearSelStructure();
        if (!isGroupTab(sim.MouseOverImage)) sim.UnSelectGameElt();
        // The window whose picture was right-clicked closes.
        if (TOrbComponentManager* windows = OrbComponents()) windows->CloseByClick();
    }
}

void TDataParser::economyClick(TGameSim& sim, int32_t button) {
    TParserScreen screen;
    const int32_t released = sim.DropTargetUID;
    if (!screenOfElement(FrontEnd, released, screen)) return;
    TGameStatesHandler& states = GameStates();
    if (released != MainMapGameSpace() || Settings().StickDrop || !states.IsEconomy()) return;
    const int32_t region = sim.CurRegion;
    if (button == 0) {
        if (sim.SelStructure && sim.SelStructure->GetRegionUID() != region) sim.ClearSelStructure();
        const bool otherRegion = sim.SelRegion ? sim.SelRegion->UID != region : true;
        if (region != -1 && otherRegion && sim.RegionCmns)
            sim.SetSelRegion(sim.RegionCmns->Get(region));
    } else if (button == 1 && !states.IsMilitarySubState()) {
        sim.ClearSelStructure();
    }
}

bool TDataParser::OnThingMouseUp() {
    TGameSim* sim = GameSim();
    if (!sim || sim->DraggedEltUID == -1) return false;
    const TThing* target = Things->FindByUID(sim->DropTargetUID, true);
    if (!target) return false;
    const TThing* dragged = Things->FindByUID(sim->DraggedEltUID, false);
    if (!dragged) {
        AddToLog({"TDataParser.OnThingMouseUp", "dropped TThing not found"}, lsError, loPadFirst,
                 MainChannel);
        return false;
    }
    const auto* draggedElt = dynamic_cast<const TGameElt*>(dragged);
    if (!draggedElt) {
        if (!dynamic_cast<const TFrontEndElt*>(dragged)) {
            AddToLog({"TDataParser.OnThingMouseUp", "dropped TThing is not a GME or a FEE"},
                     lsError, loPadFirst, MainChannel);
            return false;
        }
        // A moved screen: its new place is all there is to the drop; no
        // order is made of it.
        moveScreen(FrontEnd, dragged->GetUID(), MouseX - GrabX, MouseY - GrabY);
        sim->DraggedEltUID = -1;
        SetDragCandidate(-1);
        screenGrabbed_ = false;
        return true;
    }
    bool result = false;
    if (const auto* screen = dynamic_cast<const TFrontEndElt*>(target)) {
        // Back onto the screen it came from is no drop, except on the map.
        // A stack or a unit let go over a window that takes none (the stack
        // panel that opened under the pointer) goes to the game all the
        // same, which says it must go on the map.
        const bool own =
            screen->GetUID() == draggedElt->FrontEndUID && screen->GetUID() != MainMapGameSpace();
        const bool force =
            draggedElt->ElementType == "{Group}" || draggedElt->ElementType == "{Unit}";
        if (!own && (screen->Accepts(draggedElt->ElementType) || force))
            result = drop(*sim, mapEltOf(*draggedElt), mapEltOf(*target));
    } else {
        result = drop(*sim, mapEltOf(*draggedElt), mapEltOf(*target));
    }
    if (!Settings().StickDrop || result) {
        sim->DraggedEltUID = -1;
        screenGrabbed_ = false;
    }
    return result;
}
