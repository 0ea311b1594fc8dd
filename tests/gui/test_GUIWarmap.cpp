// The strategic war map on the demo's form: markers per visible stack,
// sized against the strongest of their family and tinted by faction; the
// four filters; a marker's click (centring, closing, selecting) made from
// inside the widget pass, as the player's click is; the map's own filter
// given back on closing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StackPanelWorld.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIWarmap.h"
#include "gui/UGUIWindows.h"
#include "shell/UThing.h"

namespace {

// A widget whose draw runs an action: what a click handler does inside the
// widget pass.
struct PassAction : TOrbDxComponent {
    explicit PassAction(std::function<void()> act)
        : TOrbDxComponent("Test.PassAction"), Act(std::move(act)) {}
    std::function<void()> Act;

protected:
    void DrawKind(TListThings&) override {
        if (Act) Act();
    }
};

class Warmap : public guitest::StackPanelWorld {
protected:
    Warmap() {
        Settings().FoWActivated = false;
        // Without pictures the map picture has no width: ten map units a
        // pixel from the form's storage value.
        form("GUIWarmap").StorageVal[0] = "10000";
    }

    TGUIWarmap& window() {
        if (!windows->GUIWarmap) windows->GUIWarmap = std::make_unique<TGUIWarmap>();
        return static_cast<TGUIWarmap&>(*windows->GUIWarmap);
    }
    static TOrbImage* marker(int32_t i) {
        return dynamic_cast<TOrbImage*>(
            FrontEnd()->Components->FastFind("GUIWarmap.Img" + std::to_string(i)));
    }
    static int32_t markersInList() {
        int32_t n = 0;
        for (const auto& w : FrontEnd()->Components->AllComponents())
            n += w->Name.rfind("GUIWarmap.Img", 0) == 0;
        return n;
    }
    TGroup* placed(int32_t factionUID, int32_t units, int32_t x, int32_t y) {
        TGroup* g = group(factionUID, 3, "Stack");
        for (int32_t i = 0; i < units; ++i) unitOf(g, {forcestest::LineInfantry});
        g->SetMapStart(x, y);
        return g;
    }
    // Runs one widget pass in which the action runs.
    static void pass(std::function<void()> act) {
        auto w = std::make_unique<PassAction>(std::move(act));
        w->SetGameState(stWarmap);
        PassAction& ref = *w;
        FrontEnd()->Components->AddComponent(std::move(w));
        TListThings things("frame");
        FrontEnd()->Components->DrawAll(things);
        ref.Act = nullptr;
        FrontEnd()->Components->RemoveComponent(ref);
    }
};

TEST(WarmapMarkers, PictureByKindAndShareOfTheStrongest) {
    struct Case {
        int32_t kind;
        double power, strongest;
        std::string image;
    } cases[] = {
        {0, 66, 100, "WarmapLnd3.png"},
        {0, 65.9, 100, "WarmapLnd2.png"},
        {0, 33, 100, "WarmapLnd2.png"},
        {0, 32.9, 100, "WarmapLnd1.png"},
        {0, 0, 0, "WarmapLnd3.png"},
        {2, 100, 100, "WarmapNav3.png"},
        {2, 40, 100, "WarmapNav2.png"},
        {2, 10, 100, "WarmapNav1.png"},
        {1, 10, 100, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TGUIWarmap::MarkerImage(c.kind, c.power, c.strongest), c.image)
            << c.kind << " " << c.power << "/" << c.strongest;
}

TEST_F(Warmap, RegisteredAndShowsOneMarkerPerVisibleStack) {
    RegisterGUIWindows();
    const TWindowConstructor* ctor = FindWindowClass("TGUIWarmap");
    ASSERT_TRUE(ctor);
    EXPECT_TRUE(dynamic_cast<TGUIWarmap*>((*ctor)().get()));

    TGroup* strong = placed(forcestest::Keshan, 3, 2000, 1000);
    TGroup* weak = placed(forcestest::Orvali, 1, 400, 300);
    TGUIWarmap& w = window();
    GameStates().SetWarmap(true);
    EXPECT_TRUE(GameStates().IsWarmap());
    EXPECT_EQ(w.MarkerCount, 2);
    EXPECT_DOUBLE_EQ(w.Scale, 10.0);
    ASSERT_TRUE(marker(1) && marker(2));
    EXPECT_FALSE(marker(3));
    const TOrbImage& picture = image("GUIWarmap.imgWarmap");
    // Faction order, then stack order; placed from the map position.
    EXPECT_EQ(marker(1)->Tag, strong->UID);
    EXPECT_EQ(marker(1)->Left, 200 + picture.Left);
    EXPECT_EQ(marker(1)->Top, 100 + picture.Top);
    EXPECT_EQ(marker(1)->ImageName, "WarmapLnd3.png");
    EXPECT_EQ(marker(1)->ImageColor, faction(forcestest::Keshan)->GetMinimapColor());
    EXPECT_EQ(marker(2)->Tag, weak->UID);
    EXPECT_EQ(marker(2)->ImageColor, faction(forcestest::Orvali)->GetMinimapColor());
    EXPECT_EQ(marker(1)->ParentForm, &form("GUIWarmap"));
    EXPECT_EQ(marker(1)->GameState(), stWarmap);
    EXPECT_EQ(marker(1)->LevelOffset, 1);
    EXPECT_EQ(label("GUIWarmap.lbFilterSelected").GetCaption(), "No filter selected");
    // Hovering gives the stack's tooltip, ending with the focus hint.
    marker(2)->OnMouseEnter(*marker(2));
    EXPECT_NE(marker(2)->HintTitle.find(Localize("strLedgerUnitListFocus")), std::string::npos);

    // Shown again: the markers are laid out afresh, none left over.
    w.Show();
    EXPECT_EQ(markersInList(), 2);
    GameStates().SetWarmap(false);
    EXPECT_EQ(markersInList(), 0);
    EXPECT_FALSE(w.Initialised);
}

TEST_F(Warmap, FiltersToggleAndTheMapGetsItsOwnFilterBack) {
    placed(forcestest::Keshan, 1, 100, 100);
    placed(forcestest::Keshan, 1, 200, 100);
    game().UnitFilter = 2;
    TGUIWarmap& w = window();
    GameStates().SetWarmap(true);
    // The window's own filter (none) is in force while it is open.
    EXPECT_EQ(game().UnitFilter, -1);
    TOrbGraphicButton& all = button("GUIWarmap.btnFilter4");
    EXPECT_EQ(all.DataSetIdx, 3);
    all.OnClick(all);
    EXPECT_EQ(game().UnitFilter, 3);
    EXPECT_EQ(w.MarkerCount, 0);
    EXPECT_EQ(markersInList(), 0);
    EXPECT_EQ(label("GUIWarmap.lbFilterSelected").GetCaption(), Localize("strMapFilter3Hint"));
    // The active filter clicked again: no filter, every stack back.
    all.OnClick(all);
    EXPECT_EQ(game().UnitFilter, -1);
    EXPECT_EQ(w.MarkerCount, 2);
    all.OnClick(all);
    // Closed without hovering a marker: the map's filter comes back, and
    // the window keeps its own for the next opening.
    GameStates().SetWarmap(false);
    EXPECT_EQ(game().UnitFilter, 2);
    window();
    GameStates().SetWarmap(true);
    EXPECT_EQ(game().UnitFilter, 3);
    EXPECT_EQ(calls("Sound $sndTick"), 3);
}

TEST_F(Warmap, AMarkerClickedInThePassCentresClosesAndSelectsOwnStacksOnly) {
    RegionDefs().At(3)->XC = 1234;
    RegionDefs().At(3)->YC = 567;
    struct Case {
        int32_t faction;
        bool selected;
    } cases[] = {{forcestest::Keshan, true}, {forcestest::Orvali, false}};
    for (const Case& c : cases) {
        game().SetSelGroup(nullptr);
        game().MapJumpX = game().MapJumpY = -1;
        TGroup* stack = placed(c.faction, 1, 500, 500);
        TGUIWarmap& w = window();
        GameStates().SetWarmap(true);
        TOrbImage* clicked = nullptr;
        for (int32_t i = 1; i <= w.MarkerCount; ++i)
            if (marker(i)->Tag == stack->UID) clicked = marker(i);
        ASSERT_TRUE(clicked);
        // The click removes every marker, the clicked one too, while the
        // pass still holds it.
        pass([&] { clicked->OnClick(*clicked); });
        EXPECT_FALSE(GameStates().IsWarmap());
        EXPECT_EQ(markersInList(), 0);
        EXPECT_EQ(game().MapJumpX, 1234);
        EXPECT_EQ(game().MapJumpY, 567);
        EXPECT_EQ(game().GetSelGroup() == stack, c.selected) << c.faction;
    }
}

TEST_F(Warmap, AFilterClickedInThePassMakesFreshMarkers) {
    placed(forcestest::Keshan, 1, 100, 100);
    placed(forcestest::Keshan, 2, 300, 100);
    TGUIWarmap& w = window();
    GameStates().SetWarmap(true);
    const TOrbImage* before = marker(1);
    TOrbGraphicButton& enemies = button("GUIWarmap.btnFilter2");
    pass([&] {
        enemies.OnClick(enemies);
        // Laid out again inside the pass: the markers waiting to go are
        // never found again.
        EXPECT_NE(marker(1), before);
        EXPECT_TRUE(marker(1) && marker(2));
    });
    EXPECT_EQ(w.MarkerCount, 2);
    EXPECT_EQ(markersInList(), 2);
    EXPECT_NE(marker(1), nullptr);
}

// Region 0 (a square of the map) has 69 land neighbours: the region under
// the mouse and its neighbours are lit, 64 at most; over no region the
// last ones stay.
TEST_F(Warmap, TheRegionUnderTheMouseAndItsNeighboursPulse) {
    Settings().inoWarmapTools = true;
    auto land = std::make_unique<TTerrainDef>();
    land->UID = 0;
    land->Kind = 0;
    TerrainDefs().Add(std::move(land));
    for (int32_t r = RegionCount; r < 70; ++r) {
        auto def = std::make_unique<TRegionDef>();
        def->UID = r;
        RegionDefs().Add(std::move(def));
    }
    game().RegionCmns->Build(70);
    TRegionDef& square = *RegionDefs().At(0);
    square.PolygonPoints = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    square.PolyMaxX = square.PolyMaxY = 1000;
    for (int32_t r = 1; r < 70; ++r) {
        square.Links.AddLink(r);
        RegionDefs().At(r)->X = 10 * r;
    }
    TGUIWarmap& w = window();
    ASSERT_EQ(w.HighlightImages.size(), 64u);
    GameStates().SetWarmap(true);
    const TOrbMainForm& f = form("GUIWarmap");
    const TOrbImage& picture = image("GUIWarmap.imgWarmap");
    view.CursorX = f.AbsX + picture.Left + 50;
    view.CursorY = f.AbsY + picture.Top + 50;
    view.FrameCount = 0;
    windows->UpdateDynComponents(view);
    EXPECT_EQ(w.HoverRegion, 0);
    // The neighbours in link order, the region last: past 64, none.
    EXPECT_EQ(w.HighlightImages[0]->ImageName, "00001RegionStamp.bmp");
    EXPECT_EQ(w.HighlightImages[0]->Left, 1 + picture.Left);
    EXPECT_EQ(w.HighlightImages[63]->ImageName, "00064RegionStamp.bmp");
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    SplitColor(w.HighlightImages[63]->ImageColor, red, green, blue, alpha);
    EXPECT_EQ(red, 255);
    EXPECT_EQ(green, 0);
    // Off the map: the highlights stay.
    view.CursorX = f.AbsX + picture.Left + 300;
    windows->UpdateDynComponents(view);
    EXPECT_EQ(w.HoverRegion, -1);
    EXPECT_EQ(w.HighlightImages[0]->ImageName, "00001RegionStamp.bmp");
}

TEST(WarmapScale, TheStorageScaleIsNeverZero) {
    orbtest::LogCapture log;
    struct Case {
        const char* text;
        double scale;
        bool logged;
    } cases[] = {{"20000", 20.0, false},
                 {"2500", 2.5, false},
                 {"0", 1.0, true},
                 {"-40", 1.0, true},
                 {"many", 1.0, true}};
    for (const Case& c : cases) {
        TOrbMainForm form("GUIWarmap");
        form.StorageVal[0] = c.text;
        log.clear();
        EXPECT_DOUBLE_EQ(TGUIWarmap::StorageScale(&form), c.scale) << c.text;
        // Asked again (every opening): written once.
        TGUIWarmap::StorageScale(&form);
        EXPECT_EQ(log.count("za_storageval1 gives no scale:"), c.logged ? 1 : 0) << c.text;
    }
}

}  // namespace
