#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/UGameSim.h"
#include "host/UHostConsole.h"
#include "platform/SysInfo.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/URenderer.h"
#include "support/TestSupport.h"

namespace {

using namespace plat::front;

constexpr int32_t Left = static_cast<int32_t>(MouseButton::Left);
constexpr int32_t Middle = static_cast<int32_t>(MouseButton::Middle);

// A renderer of 800 x 600 over a shown map, with the test's tick count.
struct MapView : ::testing::Test {
    orbtest::LogCapture log;
    uint32_t now = 50000;
    TRenderer r{800, 600};
    TRenderInfos& v = r.RenderInfos;
    MapView() {
        plat::SetTickSource([this] { return now; });
        v.MapActive = 1;
        v.OffsetX = v.OffsetY = 0;
    }
    ~MapView() override { plat::SetTickSource(nullptr); }
    // The map point under a screen point.
    std::pair<int32_t, int32_t> mapAt(int32_t x, int32_t y) const {
        return {x * 100 / v.Zoom - v.OffsetX, y * 100 / v.Zoom - v.OffsetY};
    }
};

TEST_F(MapView, ArrowKeysScrollHalfTheAmountInMapUnits) {
    struct Case {
        int32_t key, zoom, dx, dy;
    };
    for (const Case c :
         {Case{vkLeft, 100, 50, 0}, Case{vkRight, 100, -50, 0}, Case{vkUp, 100, 0, 50},
          Case{vkDown, 100, 0, -50}, Case{vkLeft, 50, 100, 0}, Case{vkDown, 20, 0, -250}}) {
        v.Zoom = c.zoom;
        v.ScrollSpeed = 0;
        v.OffsetX = v.OffsetY = 0;
        v.LastInputTick = 0;
        r.KeyDown(c.key, 0);
        EXPECT_EQ(v.OffsetX, c.dx) << c.key << " at " << c.zoom;
        EXPECT_EQ(v.OffsetY, c.dy) << c.key << " at " << c.zoom;
        EXPECT_TRUE(v.OffsetsChanged);
        EXPECT_EQ(v.LastInputTick, now);  // scrolling counts as input
    }
    // Off the map, and while a list window holds the keys, nothing moves.
    v.OffsetX = 0;
    v.MapActive = 0;
    r.KeyDown(vkLeft, 0);
    EXPECT_EQ(v.OffsetX, 0);
    v.MapActive = 1;
    CreateOrbComponents().GUIForcesList = std::make_unique<TGUIWindow>();
    GameStates().SetForcesList(true);
    r.KeyDown(vkLeft, ssCtrl);
    EXPECT_EQ(v.OffsetX, 0);
    EXPECT_TRUE(v.CtrlDown);  // the key is still recorded
    EXPECT_EQ(v.LastKeyDown, vkLeft);
}

TEST_F(MapView, ZoomNeverReachesZero) {
    // The smallest zoom as the options give it; the zoom reached by the
    // key, the middle button and the wheel.
    struct Case {
        int32_t zoomOut, byMiddle, raisedTo;
    };
    for (const Case c : {Case{20, 20, 20}, Case{1, 2, 2}, Case{0, 2, 2}, Case{-40, 2, 2}}) {
        Settings().ZoomOut = c.zoomOut;
        v.Zoom = 100;
        r.MouseDown(Middle, 0, 400, 300);
        EXPECT_EQ(v.Zoom, c.byMiddle) << c.zoomOut;
        EXPECT_EQ(Settings().ZoomOut, c.raisedTo);
        r.MouseDown(Middle, 0, 400, 300);  // back to 100 %
        EXPECT_EQ(v.Zoom, 100);
        // The wheel zooms around the cursor with the same limits.
        Settings().ZoomOut = c.zoomOut;
        v.WheelZooms = 1;
        for (int i = 0; i < 20; ++i) r.MouseWheel(0, -120, 123, 45);
        EXPECT_EQ(v.Zoom, c.raisedTo) << c.zoomOut;
        EXPECT_EQ(Settings().ZoomOut, c.raisedTo);
        // Page Down zooms in up to "ZoomIn", raised to 100.
        Settings().ZoomIn = 40;
        for (int i = 0; i < 60; ++i) r.KeyDown(vkNext, 0);
        EXPECT_EQ(v.Zoom, 100);
        r.KeyDown(vkPrior, 0);
        EXPECT_EQ(v.Zoom, 100 - Settings().SmlDelta);
        r.KeyDown(vkEnd, 0);
        EXPECT_EQ(v.Zoom, 100);
        EXPECT_TRUE(v.ZoomChanged);
    }
}

TEST_F(MapView, ZoomKeepsThePointItTurnsAround) {
    v.OffsetX = -1234;
    v.OffsetY = 567;
    v.WheelZooms = 1;
    for (const auto& [x, y] :
         std::vector<std::pair<int32_t, int32_t>>{{400, 300}, {10, 590}, {799, 0}}) {
        for (const int32_t delta : {-120, -120, 120, -120}) {
            const auto before = mapAt(x, y);
            r.MouseWheel(0, delta, x, y);
            const auto after = mapAt(x, y);
            EXPECT_EQ(after, before) << x << "," << y << " zoom " << v.Zoom;
        }
    }
    // The centre stays through the keys.
    const auto centre = mapAt(400, 300);
    r.KeyDown(vkPrior, 0);
    EXPECT_EQ(mapAt(400, 300), centre);
    // Without wheel zoom the delta is only recorded for the frame.
    v.WheelZooms = 0;
    const int32_t zoom = v.Zoom;
    r.MouseWheel(0, -240, 400, 300);
    EXPECT_EQ(v.Zoom, zoom);
    EXPECT_EQ(v.WheelDelta, -240);
    r.RenderFrame();
    EXPECT_EQ(v.WheelDelta, 0);
}

TEST_F(MapView, BrightnessKeysStepByFive) {
    struct Case {
        int32_t from, key, to;
    };
    TSettings& s = Settings();
    for (const Case c : {Case{-3, vkPrior, 2}, Case{0, vkPrior, 0}, Case{-250, vkNext, -255},
                         Case{-253, vkNext, -258}, Case{-255, vkNext, -255}}) {
        for (const bool ctrl : {false, true}) {
            int32_t& changed = ctrl ? s.MapBrigthness : s.BrigthnessLevel;
            int32_t& other = ctrl ? s.BrigthnessLevel : s.MapBrigthness;
            changed = c.from;
            other = -100;
            r.KeyDown(c.key, ctrl ? ssShift | ssCtrl : ssShift);
            EXPECT_EQ(changed, c.to) << c.from << (ctrl ? " map" : "");
            EXPECT_EQ(other, -100);
        }
    }
    EXPECT_EQ(v.Zoom, 100);  // Shift never zooms
}

TEST_F(MapView, TheCursorRestingAtAnEdgeScrollsAfterTheDelay) {
    struct Case {
        int32_t x, y, waited, dx, dy;
    };
    // "ScrollDelay" 100: a first frame at rest in the middle, then at the
    // edge for the time waited.
    for (const Case c : {Case{5, 300, 100, 2, 0}, Case{5, 300, 99, 0, 0}, Case{6, 300, 500, 0, 0},
                         Case{794, 300, 100, 0, 0}, Case{795, 300, 100, -2, 0},
                         Case{400, 0, 100, 0, 2}, Case{0, 599, 100, 2, -2}}) {
        v.OffsetX = v.OffsetY = 0;
        v.ScrollSpeed = 0;
        r.MouseMove(0, 400, 300);
        r.DragAnchorX = c.x;
        r.DragAnchorY = c.y;
        r.EdgeScroll();
        r.MouseMove(0, c.x, c.y);
        now += c.waited;
        r.EdgeScroll();
        EXPECT_EQ(v.OffsetX, c.dx) << c.x << "," << c.y << " after " << c.waited;
        EXPECT_EQ(v.OffsetY, c.dy) << c.x << "," << c.y << " after " << c.waited;
    }
    // The speed grows each frame up to "ScrollAmount" pixels.
    for (int i = 0; i < 80; ++i) r.EdgeScroll();
    EXPECT_EQ(v.ScrollSpeed, Settings().ScrollAmount);
}

TEST_F(MapView, ALeftPressOnTheMapDragsItAndReportsTheMap) {
    std::vector<TParamsGen> downs, ups;
    r.OnMouseDown = [&](const TParamsGen& p) { downs.push_back(p); };
    r.OnMouseUp = [&](const TParamsGen& p) { ups.push_back(p); };
    // Before the first press no button counts as held.
    r.RenderFrame();
    EXPECT_FALSE(v.MouseHeld);
    r.MouseDown(Left, 0, 300, 300);
    EXPECT_TRUE(r.MapDragging);
    EXPECT_EQ(downs, (std::vector<TParamsGen>{{MainMapScreenUID, Left}}));
    EXPECT_EQ(r.PickText, "On main map");
    EXPECT_EQ(v.PickedBitmap, "NothingBitmap.bmp");
    // The map follows in steps of a quarter of "ScrollAmount".
    r.MouseMove(0, 301, 300);
    EXPECT_EQ(v.OffsetX, 0);
    r.MouseMove(0, 302, 296);
    EXPECT_EQ(v.OffsetX, 25);
    EXPECT_EQ(v.OffsetY, -27);  // the speed grew by "ScrollIncrease"
    now += 200;
    r.RenderFrame();
    EXPECT_TRUE(v.MouseHeld);
    r.MouseUp(Left, 0, 302, 296);
    EXPECT_FALSE(r.MapDragging);
    EXPECT_EQ(ups, (std::vector<TParamsGen>{{MainMapScreenUID, Left}}));
    r.MouseMove(0, 310, 310);
    EXPECT_EQ(v.OffsetX, 25);
    r.RenderFrame();
    EXPECT_FALSE(v.MouseHeld);
    EXPECT_EQ(v.FrameCount, 3);
    EXPECT_EQ(v.HoverThingUID, MainMapScreenUID);
    // With the console's sprite editor on, the press is still reported but
    // the map stays still.
    Console().RegionSpriteEdit = true;
    r.MouseDown(Left, 0, 300, 300);
    Console().RegionSpriteEdit = false;
    EXPECT_FALSE(r.MapDragging);
    EXPECT_EQ(downs.size(), 2u);
    r.MouseUp(Left, 0, 300, 300);
}

TEST_F(MapView, TheFrameRateIsCountedOverASecond) {
    r.RenderFrame();
    for (int i = 0; i < 24; ++i) {
        now += 40;
        r.RenderFrame();
    }
    EXPECT_EQ(v.MeasuredFPS, 0);  // 960 ms: not yet a second
    now += 40;
    r.RenderFrame();
    EXPECT_EQ(v.MeasuredFPS, 25);
    for (int i = 0; i < 10; ++i) {
        now += 100;
        r.RenderFrame();
    }
    EXPECT_EQ(v.MeasuredFPS, 10);
}

}  // namespace
