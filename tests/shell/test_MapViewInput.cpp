// The map view under the player's hand: held within the map, scrolled at
// the edges only where the map shows, zoomed by the wheel only over the
// map, and scrolled by a held arrow key every frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/NullCanvas.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"

namespace {

using namespace plat::front;

// A canvas that draws nothing and knows one picture: "bar", a strip as
// wide as the window along its top edge, with no see-through point.
class BarCanvas : public orbtest::TNullCanvas {
public:
    int32_t ImageWidth(const std::string& name) override { return name == "bar" ? 800 : 0; }
    int32_t ImageHeight(const std::string& name) override { return name == "bar" ? 40 : 0; }
    bool IsTransparentAt(const std::string& name, int32_t, int32_t, int32_t, int32_t) override {
        return name != "bar";
    }
};

// An 800 x 600 window on a shown map of 4000 x 3000 units, the test's tick
// count, and a bar along the window's top (a screen's layer).
struct HeldView : ::testing::Test {
    orbtest::LogCapture log;
    uint32_t now = 50000;
    TListThings things{"frame"};
    TRenderer r{800, 600, std::make_unique<BarCanvas>()};
    TRenderInfos& v = r.RenderInfos;
    HeldView() {
        plat::SetTickSource([this] { return now; });
        // The catalogue knows the bar (a thing takes only known pictures).
        MediaService().GetMediaInfo = [](const std::string& name, bool) -> const TMediaInfo* {
            static const int known = 0;
            return name == "bar" ? reinterpret_cast<const TMediaInfo*>(&known) : nullptr;
        };
        r.MapRectHook = [] { return TViewRect{0, 0, 4000, 3000}; };
        r.Things = &things;
        things.Adopt(std::make_unique<TThing>(MakeThingStruc(
            &things, 0, 0, 50009, 50009, -1, 0, "bar", 105, -1, true, 255, 255, 255, 255)));
        v.MapActive = 1;
        v.Zoom = 100;
        v.OffsetX = v.OffsetY = -1000;
    }
    ~HeldView() override { plat::SetTickSource(nullptr); }
    // The pointer brought to a point, as a move of the mouse does, and
    // one frame drawn with the mouse over the map as the export tells it.
    void pointTo(int32_t x, int32_t y) {
        r.MouseMove(0, x, y);
        v.MouseOverMap = 1;
        r.RenderFrame();
    }
};

TEST_F(HeldView, NoSideOfTheMapComesInsideTheWindow) {
    struct Case {
        const char* what;
        int32_t zoom, offsetX, offsetY;  // asked for
        int32_t heldX, heldY;            // held at
    };
    // At 100 % the window shows 800 x 600 units; at 20 % 4000 x 3000, the
    // whole map; at 10 % twice the map, which is centred.
    for (const Case& c : {Case{"inside", 100, -1000, -1000, -1000, -1000},
                          Case{"past the left and top", 100, 200, 300, 0, 0},
                          Case{"past the right and bottom", 100, -3500, -2600, -3200, -2400},
                          Case{"the whole map", 20, 100, -100, 0, 0},
                          Case{"more than the map", 10, 0, 0, 2000, 1500}}) {
        v.Zoom = c.zoom;
        v.OffsetX = c.offsetX;
        v.OffsetY = c.offsetY;
        r.HoldViewOnMap();
        EXPECT_EQ(v.OffsetX, c.heldX) << c.what;
        EXPECT_EQ(v.OffsetY, c.heldY) << c.what;
    }
    // Every way of moving the view is held: an arrow key, a centring on a
    // map point, a zoom.
    v.Zoom = 100;
    v.OffsetX = v.OffsetY = 0;
    r.KeyDown(vkLeft, 0);
    EXPECT_EQ(v.OffsetX, 0);
    r.CenterOn(3990, 10);
    EXPECT_EQ(v.OffsetX, -3200);
    EXPECT_EQ(v.OffsetY, 0);
    Settings().ZoomOut = 10;
    r.ZoomBy(-95);
    EXPECT_EQ(v.Zoom, 10);
    EXPECT_EQ(v.OffsetX, 2000);
    EXPECT_EQ(v.OffsetY, 1500);
    // Without a map nothing holds the view.
    r.MapRectHook = [] { return TViewRect{}; };
    v.OffsetX = 9999;
    r.HoldViewOnMap();
    EXPECT_EQ(v.OffsetX, 9999);
}

TEST_F(HeldView, OnlyTheMapsOwnEdgesScroll) {
    // The pointer rests at the left edge over the map: the map moves once
    // the delay has passed.
    pointTo(2, 300);
    now += 200;
    r.RenderFrame();
    EXPECT_GT(v.OffsetX, -1000);
    // From there to the top edge, over the bar, in one move between two
    // frames: not a unit more, though the speed was up.
    const int32_t x = v.OffsetX, y = v.OffsetY;
    r.MouseMove(0, 400, 2);
    now += 200;
    r.RenderFrame();
    now += 200;
    r.RenderFrame();
    EXPECT_EQ(v.OffsetX, x);
    EXPECT_EQ(v.OffsetY, y);
    // The pointer gone from the window, the last place it had at an edge
    // scrolls nothing either.
    pointTo(2, 300);
    r.MouseLeave();
    now += 200;
    r.RenderFrame();
    now += 200;
    r.RenderFrame();
    EXPECT_EQ(v.OffsetX, x);
    // Nor a pointer that is not yet over the window when it opens.
    r.SetPointer(false, 0, 0);
    now += 200;
    r.RenderFrame();
    EXPECT_EQ(v.OffsetX, x);
}

TEST_F(HeldView, TheWheelZoomsAboutThePointerOnlyOverTheMap) {
    // Over the map: the map point under the pointer stays under it.
    pointTo(300, 200);
    EXPECT_TRUE(v.WheelZooms);
    const int32_t mx = 300 * 100 / v.Zoom - v.OffsetX, my = 200 * 100 / v.Zoom - v.OffsetY;
    r.MouseWheel(0, -120, 300, 200);
    EXPECT_EQ(v.Zoom, 100 - Settings().BigDelta);
    EXPECT_EQ(300 * 100 / v.Zoom - v.OffsetX, mx);
    EXPECT_EQ(200 * 100 / v.Zoom - v.OffsetY, my);
    EXPECT_EQ(v.WheelDelta, 0);
    // Over the bar the wheel is the windows': its delta is kept for them.
    pointTo(300, 20);
    EXPECT_FALSE(v.WheelZooms);
    const int32_t zoom = v.Zoom;
    r.MouseWheel(0, 120, 300, 20);
    EXPECT_EQ(v.Zoom, zoom);
    EXPECT_EQ(v.WheelDelta, 120);
    // Nor when the export found the mouse off the map (no lever shown).
    r.MouseMove(0, 300, 200);
    v.MouseOverMap = 0;
    r.RenderFrame();
    EXPECT_FALSE(v.WheelZooms);
}

// Until the first mouse event the window does not know where the pointer
// is: nothing is under it (a button there is not lit), wherever a renderer
// made without a window would put it.
TEST_F(HeldView, NothingIsUnderAPointerNotYetSeen) {
    things.Adopt(std::make_unique<TThing>(MakeThingStruc(
        &things, 100, 480, 50020, 50020, 50020, 0, "bar", 110, -1, true, 255, 255, 255, 255)));
    std::string picture;
    EXPECT_EQ(r.GetThingUIDAtPos(r.MouseX, r.MouseY, false, true, picture), 50020);
    r.SetPointer(false, 0, 0);
    EXPECT_EQ(r.GetThingUIDAtPos(r.MouseX, r.MouseY, false, true, picture), MainMapScreenUID);
    EXPECT_FALSE(r.PointerInside);
}

TEST_F(HeldView, AHeldArrowScrollsEveryFrameNotAtTheKeyboardsRepeat) {
    v.OffsetX = v.OffsetY = -1500;
    r.RenderFrame();
    // The press scrolls at once, and its own frame no more.
    r.KeyDown(vkRight, 0);
    const int32_t step = v.OffsetX + 1500;
    EXPECT_LT(step, 0);
    r.RenderFrame();
    EXPECT_EQ(v.OffsetX, -1500 + step);
    // Every later frame while it is held moves by the same step; the
    // keyboard's repeats add nothing.
    for (int i = 0; i < 3; ++i) {
        r.KeyDown(vkRight, 0, true);
        r.RenderFrame();
    }
    EXPECT_EQ(v.OffsetX, -1500 + 4 * step);
    // Released (whoever took the release), it stops.
    r.KeyReleased(vkRight);
    r.RenderFrame();
    EXPECT_EQ(v.OffsetX, -1500 + 4 * step);
    // The window losing the keyboard lets every held key go.
    r.KeyDown(vkDown, 0);
    r.RenderFrame();
    const int32_t y = v.OffsetY;
    r.ReleaseAllKeys();
    r.RenderFrame();
    EXPECT_EQ(v.OffsetY, y);
}

}  // namespace
