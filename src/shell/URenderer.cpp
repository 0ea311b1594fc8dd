#include "shell/URenderer.h"

#include <algorithm>

#include "game/UGameSim.h"
#include "host/UHostConsole.h"
#include "platform/SysInfo.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbFonts.h"
#include "shell/UThing.h"
#include "world/URegionDef.h"

namespace {

int64_t nowTick() {
    return static_cast<int64_t>(plat::tickCount());
}

// The UID of the main map screen, what lies under the cursor when nothing
// else does.
int32_t mainMapUID() {
    return MainMapGameSpace();
}

// (half * 100) / zoom, cut toward zero.
int32_t toMap(int32_t screen, int32_t zoom) {
    return static_cast<int32_t>(static_cast<int64_t>(screen) * 100 / std::max(zoom, 1));
}

// The bit of an arrow key among the held ones; 0 for another key.
uint8_t arrowBit(int32_t key) {
    using namespace plat::front;
    switch (key) {
        case vkLeft:
            return 1;
        case vkRight:
            return 2;
        case vkUp:
            return 4;
        case vkDown:
            return 8;
        default:
            return 0;
    }
}

// One view offset held so that the map's span lo .. hi fills the view of
// the span given: a map narrower than the view is centred in it.
int32_t heldOffset(int32_t offset, int32_t lo, int32_t hi, int64_t span) {
    const int64_t mapSpan = int64_t{hi} - lo;
    int64_t left = -int64_t{offset};
    if (span >= mapSpan)
        left = lo - (span - mapSpan) / 2;
    else
        left = std::clamp<int64_t>(left, lo, hi - span);
    return static_cast<int32_t>(-left);
}

// The zoom's limits are at least 2 and 100, so that no zoom reaches 0 and
// the map can always be seen whole size.
void raiseZoomLimits() {
    TSettings& s = Settings();
    if (s.ZoomOut < 2) s.ZoomOut = 2;
    if (s.ZoomIn < 100) s.ZoomIn = 100;
}

}  // namespace

TRenderer::TRenderer(int32_t width, int32_t height, std::unique_ptr<TRenderCanvas> canvas)
    : Width(width), Height(height), canvas_(canvas ? std::move(canvas) : MakeScreenCanvas()) {
    RenderInfos.MapActive = 0;
    RenderInfos.Width = width;
    RenderInfos.Height = height;
    RenderInfos.Zoom = 100;
    RenderInfos.OffsetX = RenderInfos.OffsetY = -1000;
    RenderInfos.TargetFPS = 25;
    // One device font per entry of the font table, up to the slots there
    // are; the slots made are those before the first that fails.
    if (const TOrbFonts* fonts = OrbFonts()) {
        const int32_t count = std::min(RendererFontSlots, fonts->Count());
        for (int32_t i = 0; i < count; ++i) {
            const TOrbFont* entry = fonts->Get(i);
            const uint8_t style = (entry->Bold ? fsBold : 0) | (entry->Italic ? fsItalic : 0);
            if (!CreateDeviceFont(i, entry->FontName, style, entry->FontSize)) break;
            deviceFonts_ = i + 1;
        }
    }
}

TRenderer::~TRenderer() = default;

void TRenderer::RenderFrame() {
    TRenderInfos& v = RenderInfos;
    v.MouseHeld = nowTick() - MouseDownTick > 175 ? 1 : 0;
    v.NewFrame();
    followHeldArrows();
    if (v.MapActive) HoldViewOnMap();
    DrawThings();
    ++FrameCount;
    v.FrameCount = FrameCount;
    // Frames a second, counted over a second or a little more.
    const int64_t now = nowTick();
    if (fpsStart_ < 0)
        fpsStart_ = now;
    else
        ++fpsFrames_;
    if (now - fpsStart_ >= 1000) {
        v.MeasuredFPS = static_cast<int32_t>(fpsFrames_ * 1000 / (now - fpsStart_));
        fpsStart_ = now;
        fpsFrames_ = 0;
    }
    v.HoverThingUID = mainMapUID();
    v.HoverSlaveUID = -1;
    if (OnMouseMove) {
        const int32_t uid = GetThingUIDAtPos(MouseX, MouseY, false, true, v.PickedBitmap);
        OnMouseMove({MouseX, MouseY, v.OffsetX, v.OffsetY, uid});
    }
    // The wheel zooms until the next frame only where this frame showed
    // the map under the pointer: over a window, a bar or a track bar it
    // scrolls or moves that instead.
    v.WheelZooms = v.MouseOverMap && PointerOverMap() ? 1 : 0;
}

void TRenderer::CenterOn(int32_t x, int32_t y) {
    TRenderInfos& v = RenderInfos;
    if (x != -1) v.OffsetX = toMap(Width / 2, v.Zoom) - x;
    if (y != -1) v.OffsetY = toMap(Height / 2, v.Zoom) - y;
    HoldViewOnMap();
    v.OffsetsChanged = 1;
}

TViewRect TRenderer::MapRect() const {
    if (MapRectHook) return MapRectHook();
    if (RegionDefs().Count() <= 0) return {};
    const TSettings& s = Settings();
    if (s.LimitMapScen)
        if (const TGameSim* sim = GameSim()) {
            const TMapLimit& m = sim->MapLimit;
            if (m.Right > m.Left && m.Bottom > m.Top) return {m.Left, m.Top, m.Right, m.Bottom};
        }
    return {0, 0, s.sysGameSimWidth, s.sysGameSimHeight};
}

void TRenderer::HoldViewOnMap() {
    const TViewRect map = MapRect();
    if (map.Right <= map.Left || map.Bottom <= map.Top) return;
    TRenderInfos& v = RenderInfos;
    const int32_t zoom = std::max(v.Zoom, 1);
    const int32_t x = heldOffset(v.OffsetX, map.Left, map.Right, int64_t{Width} * 100 / zoom);
    const int32_t y = heldOffset(v.OffsetY, map.Top, map.Bottom, int64_t{Height} * 100 / zoom);
    if (x == v.OffsetX && y == v.OffsetY) return;
    v.OffsetX = x;
    v.OffsetY = y;
    v.OffsetsChanged = 1;
}

void TRenderer::SetPickText(const std::string& text) {
    PickText = text;
    PickTextFrame = FrameCount;
}

void TRenderer::Scroll(int32_t direction, int32_t amount, bool constant) {
    TRenderInfos& v = RenderInfos;
    if (!v.MapActive) return;
    ScrollStep = v.ScrollStep(amount, constant);
    v.LastInputTick = nowTick();
    switch (direction) {
        case 0:
            v.OffsetX += ScrollStep;
            break;
        case 4:
            v.OffsetX -= ScrollStep;
            break;
        case 6:
            v.OffsetY += ScrollStep;
            break;
        case 2:
            v.OffsetY -= ScrollStep;
            break;
        default:
            break;
    }
    HoldViewOnMap();
    v.OffsetsChanged = 1;
}

void TRenderer::EdgeScroll() {
    TRenderInfos& v = RenderInfos;
    if (!v.MapActive) return;
    const TSettings& s = Settings();
    const int64_t now = nowTick();
    // Only the map's own edges scroll: the pointer gone from the window,
    // or resting on a bar along the edge, rests away from them.
    if ((MouseX > 5 && MouseY > 5 && MouseX < Width - 5 && MouseY < Height - 5) ||
        !PointerOverMap())
        EdgeRestTick = now;
    if (now < EdgeRestTick + s.ScrollDelay) {
        v.ScrollSpeed = 0;
        return;
    }
    if (v.ScrollSpeed < s.ScrollAmount) v.ScrollSpeed += s.ScrollIncrease;
    if (MouseX <= 5)
        Scroll(0, s.ScrollAmount, true);
    else if (MouseX >= Width - 5)
        Scroll(4, s.ScrollAmount, true);
    if (MouseY <= 5)
        Scroll(6, s.ScrollAmount, true);
    else if (MouseY >= Height - 5)
        Scroll(2, s.ScrollAmount, true);
}

void TRenderer::zoomAround(int32_t delta, int32_t px, int32_t py) {
    TRenderInfos& v = RenderInfos;
    const int32_t cx = toMap(px, v.Zoom) - v.OffsetX;
    const int32_t cy = toMap(py, v.Zoom) - v.OffsetY;
    int32_t zoom = 100;
    if (delta != -99) {
        raiseZoomLimits();
        const TSettings& s = Settings();
        zoom = v.Zoom + delta;
        if (zoom < s.ZoomOut) zoom = s.ZoomOut;
        if (zoom > s.ZoomIn) zoom = s.ZoomIn;
    }
    v.Zoom = zoom;
    v.OffsetX = toMap(px, zoom) - cx;
    v.OffsetY = toMap(py, zoom) - cy;
    HoldViewOnMap();
    v.ZoomChanged = 1;
}

void TRenderer::ZoomBy(int32_t delta) {
    zoomAround(delta, Width / 2, Height / 2);
}

void TRenderer::ZoomAt(int32_t delta, int32_t px, int32_t py) {
    // The limits are raised as for the centre: a "ZoomOut" of 0 would
    // otherwise give a zoom every map position is divided by.
    zoomAround(delta, px, py);
}

void TRenderer::KeyDown(int32_t key, uint8_t shift, bool repeat) {
    using namespace plat::front;
    TRenderInfos& v = RenderInfos;
    const bool withShift = shift & ssShift, withCtrl = shift & ssCtrl;
    v.CtrlDown = withCtrl;
    v.ShiftDown = withShift;
    v.AltDown = (shift & ssAlt) != 0;
    v.LastKeyDown = static_cast<uint16_t>(key);
    v.LastShift = shift;
    // The list windows use the keys themselves while they are open.
    const TGameStatesHandler& states = GameStates();
    if (states.IsForcesList() || states.IsGUIUnitsList() || states.IsGUIRegionsList()) return;
    TSettings& s = Settings();
    int32_t& level = withCtrl ? s.MapBrigthness : s.BrigthnessLevel;
    switch (key) {
        case vkPrior:
            if (!withShift)
                ZoomBy(-s.SmlDelta);
            else if (level < 0)
                level += 5;
            break;
        case vkNext:
            if (!withShift)
                ZoomBy(s.SmlDelta);
            else if (level > -255)
                level -= 5;
            break;
        case vkEnd:
            ZoomBy(-99);
            break;
        case vkUp:
        case vkDown:
        case vkRight:
        case vkLeft:
            // The frames go on scrolling while the key is held.
            if (repeat && (heldArrows_ & arrowBit(key))) break;
            heldArrows_ |= arrowBit(key);
            arrowDownFrame_ = FrameCount;
            Scroll(key == vkUp      ? 6
                   : key == vkDown  ? 2
                   : key == vkRight ? 4
                                    : 0,
                   s.ScrollAmount / 2, false);
            break;
        default:
            break;
    }
}

void TRenderer::followHeldArrows() {
    if (!heldArrows_ || FrameCount == arrowDownFrame_) return;
    const TGameStatesHandler& states = GameStates();
    if (states.IsForcesList() || states.IsGUIUnitsList() || states.IsGUIRegionsList()) return;
    const int32_t amount = Settings().ScrollAmount / 2;
    if (heldArrows_ & arrowBit(plat::front::vkLeft)) Scroll(0, amount, false);
    if (heldArrows_ & arrowBit(plat::front::vkRight)) Scroll(4, amount, false);
    if (heldArrows_ & arrowBit(plat::front::vkUp)) Scroll(6, amount, false);
    if (heldArrows_ & arrowBit(plat::front::vkDown)) Scroll(2, amount, false);
}

void TRenderer::KeyReleased(int32_t key) {
    heldArrows_ &= static_cast<uint8_t>(~arrowBit(key));
}

void TRenderer::ReleaseAllKeys() {
    heldArrows_ = 0;
}

void TRenderer::KeyUp(int32_t key, uint8_t shift) {
    using namespace plat::front;
    TRenderInfos& v = RenderInfos;
    v.CtrlDown = (shift & ssCtrl) != 0;
    v.ShiftDown = (shift & ssShift) != 0;
    v.AltDown = (shift & ssAlt) != 0;
    v.LastKeyUp = static_cast<uint16_t>(key);
    v.LastShift = shift;
}

void TRenderer::MouseDown(int32_t button, uint8_t, int32_t x, int32_t y) {
    using plat::front::MouseButton;
    MouseDownTick = nowTick();
    // The press is where it was made: what lies there is told first, so the
    // press and the widgets that look at it in the next frame take the
    // thing under it, not the one the last frame found elsewhere.
    MouseX = RenderInfos.MouseX = x;
    MouseY = RenderInfos.MouseY = y;
    PointerInside = true;
    if (OnMouseMove) {
        const int32_t uid = GetThingUIDAtPos(x, y, false, true, RenderInfos.PickedBitmap);
        OnMouseMove({x, y, RenderInfos.OffsetX, RenderInfos.OffsetY, uid});
    }
    if (button == static_cast<int32_t>(MouseButton::Left)) {
        const int32_t uid = GetThingUIDAtPos(x, y, false, true, RenderInfos.PickedBitmap);
        if (uid >= 0) FireMouseDown(uid, button);
        // While the console's sprite editor is on, a press on the map picks
        // or drags a sprite: the map stays still.
        if (uid == mainMapUID() && !Console().RegionSpriteEdit) {
            MapDragging = true;
            DragAnchorX = x;
            DragAnchorY = y;
        }
    } else if (button == static_cast<int32_t>(MouseButton::Middle)) {
        if (RenderInfos.Zoom == 100) {
            // Raised first: a "ZoomOut" of 1 would ask for -99, the reset.
            raiseZoomLimits();
            ZoomBy(Settings().ZoomOut - 100);
        } else {
            ZoomBy(-99);
        }
    }
}

void TRenderer::MouseUp(int32_t button, uint8_t, int32_t x, int32_t y) {
    MouseDownTick = std::numeric_limits<int64_t>::max();
    MapDragging = false;
    const int32_t uid = GetThingUIDAtPos(x, y, false, true, RenderInfos.PickedBitmap);
    FireMouseUp(uid, button);
}

void TRenderer::MouseMove(uint8_t, int32_t x, int32_t y) {
    MouseX = RenderInfos.MouseX = x;
    MouseY = RenderInfos.MouseY = y;
    PointerInside = true;
    const int32_t amount = Settings().ScrollAmount / 4;
    // Without a drag the edges scroll only where they show the map.
    const bool atEdge = x <= 5 || y <= 5 || x >= Width - 5 || y >= Height - 5;
    const bool edge = !MapDragging && atEdge && mapUnder(x, y);
    if ((MapDragging || (edge && x <= 5)) && x - DragAnchorX >= 2) {
        Scroll(0, amount, false);
        DragAnchorX = x;
    } else if ((MapDragging || (edge && x >= Width - 5)) && x - DragAnchorX <= -2) {
        Scroll(4, amount, false);
        DragAnchorX = x;
    }
    if ((MapDragging || (edge && y <= 5)) && y - DragAnchorY >= 2) {
        Scroll(6, amount, false);
        DragAnchorY = y;
    } else if ((MapDragging || (edge && y >= Height - 5)) && y - DragAnchorY <= -2) {
        Scroll(2, amount, false);
        DragAnchorY = y;
    }
}

bool TRenderer::mapUnder(int32_t x, int32_t y) {
    if (x != pickX_ || y != pickY_) {
        std::string picture;
        GetThingUIDAtPos(x, y, false, true, picture);
    }
    return pickOnMap_;
}

void TRenderer::MouseLeave() {
    PointerInside = false;
    RenderInfos.WheelZooms = 0;
}

void TRenderer::SetPointer(bool inside, int32_t x, int32_t y) {
    PointerInside = inside;
    // Nothing lies under a pointer outside the window: a far point picks
    // nothing and lights no button.
    MouseX = RenderInfos.MouseX = inside ? x : -10000;
    MouseY = RenderInfos.MouseY = inside ? y : -10000;
}

void TRenderer::MouseWheel(uint8_t, int32_t wheelDelta, int32_t x, int32_t y) {
    if (RenderInfos.WheelZooms) {
        const int32_t big = Settings().BigDelta;
        ZoomAt(wheelDelta < 0 ? -big : big, x, y);
    } else {
        RenderInfos.WheelDelta = wheelDelta;
    }
}

void TRenderer::FireMouseDown(int32_t uid, int32_t button) {
    if (OnMouseDown) OnMouseDown({uid, button});
}

void TRenderer::FireMouseUp(int32_t uid, int32_t button) {
    if (OnMouseUp) OnMouseUp({uid, button});
}
