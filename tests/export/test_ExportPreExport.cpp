// The frame's bookkeeping over a real map: the region under the mouse and
// the armed first click, and the outline reloads of the map editor.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/UGameSimExport.h"
#include "foundation/UGeometry.h"
#include "foundation/UGlobProcColours.h"
#include "platform/Files.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UViewState.h"
#include "world/WorldTest.h"

namespace {

constexpr int32_t preMainMapUID = 50010;

// Three squares of side 100 in a row (x 0, 100 and 200), a game object, and
// a front end in the military lever with its map screen under the cursor.
class PreExportMap : public worldtest::WorldTest {
protected:
    PreExportMap() {
        folder = writeMap("Regions", {{0, "Ashen Fold", 0, 0, 0, {}, {}},
                                      {1, "Brine Step", 0, 100, 0, {}, {}},
                                      {2, "Cinder Rise", 0, 200, 0, {}, {}}});
        CreateRegionDefs(folder);
        CreateGameSim();
        plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(1024, 768);
        FrontEnd()->BindFrontEnd("MAINMAP", preMainMapUID);
        FrontEnd()->View = &view;
        FrontEnd()->HoverUID = preMainMapUID;
        GameStates().ToState(stMilitary);
        view.Width = 1024;
        view.Height = 768;
        log.clear();
    }
    ~PreExportMap() override { plat::GlobalSlot<TFrontEnd>().reset(); }

    TGameSim& sim() { return *GameSim(); }
    void frame(int32_t count, int32_t mapX = -5000, int32_t mapY = -5000) {
        ViewState().MouseMapX = mapX;
        ViewState().MouseMapY = mapY;
        view.FrameCount = count;
        TGameSimExport::ExportData(sim(), view, things);
    }

    std::string folder;
    TRenderInfos view;
    TListThings things{"frame"};
};

TEST_F(PreExportMap, TheFirstClickTakesARegionOnlyWhenArmedAndReleasedOverOne) {
    struct Case {
        const char* what;
        int32_t before;
        bool released;
        int32_t mapX;
        int32_t after;
    };
    const Case cases[] = {
        {"armed, released over Brine Step", -999, true, 150, 1},
        {"armed, pressed but not released", -999, false, 150, -999},
        {"armed, released off the map", -999, true, 5000, -999},
        {"not armed", -1, true, 150, -1},
        {"taken already", 2, true, 150, 2},
    };
    for (const Case& c : cases) {
        sim().PendingClickRegion = c.before;
        sim().LeftReleased = c.released;
        frame(1, c.mapX, 50);
        EXPECT_EQ(sim().PendingClickRegion, c.after) << c.what;
        EXPECT_FALSE(sim().LeftReleased) << c.what;
    }
    // The hover count grows while the mouse stays over one region.
    for (int32_t i = 0; i < 3; ++i) frame(2 + i, 250, 50);
    EXPECT_EQ(sim().CurRegion, 2);
    EXPECT_EQ(sim().HoverCount, 3);
    frame(5, 50, 50);
    EXPECT_EQ(sim().CurRegion, 0);
    EXPECT_EQ(sim().HoverCount, 1);
}

// With "FullDebug" and "MapEditorMode", region i reads its display points
// again on the frames whose counter plus i is a multiple of 100: each once
// in 100 frames, one region a frame.
TEST_F(PreExportMap, TheEditorReloadsEachRegionsPointsOnceInAHundredFrames) {
    // Both edited files gain a second display point.
    const auto edit = [&](const std::string& file, const std::string& point) {
        const std::string path = folder + "/" + file;
        std::string text = read(path);
        const size_t at = text.find("DisplayNb = 1");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 13, "DisplayNb = 2\r\nCoo1 = " + point);
        plat::writeFile(path, text);
    };
    edit("1Brine Step.rgn", "170|40|0");
    edit("2Cinder Rise.rgn", "260|30|0");
    const auto points = [](int32_t region) { return RegionDefs().At(region)->DisplayCoos.Count(); };

    // Without "FullDebug" the editor mode alone reloads nothing.
    Settings().MapEditorMode = true;
    for (int32_t count = 0; count < 100; ++count) frame(count);
    EXPECT_EQ(points(1), 1);
    EXPECT_EQ(points(2), 1);

    Settings().FullDebug = true;
    for (int32_t count = 200; count < 298; ++count) frame(count);
    EXPECT_EQ(points(1), 1);
    EXPECT_EQ(points(2), 1);
    frame(298);
    EXPECT_EQ(points(1), 1);
    EXPECT_EQ(points(2), 2);
    frame(299);
    EXPECT_EQ(points(1), 2);
    EXPECT_TRUE(log.problems().empty());
}

// With Shift held over the map and no stack selected, the links of the
// region under the mouse: road brown to land, ocean to water, crossing blue
// over a crossing, grey for a kind whose colour needs an owner (none here);
// the command takes the last link's colour. Nothing at zoom 50 or without
// Shift.
class PathColourMap : public PreExportMap {
protected:
    PathColourMap() {
        ResetRegionDefs();
        folder = writeMap(
            "Links",
            {{0, "Ashen Fold", 0, 0, 0, {"1", "3"}, {"JumpLink0 = 2|17", "JumpLink1 = 4|21"}},
             {1, "Brine Step", 0, 100, 0, {"0"}, {}},
             {2, "Cinder Rise", 0, 200, 0, {}, {}},
             {3, "Dun Reach", 1, 0, 100, {"0"}, {}},
             {4, "Ember Gate", 0, 100, 100, {}, {}}});
        CreateRegionDefs(folder);
        sim().MouseOverUID = preMainMapUID;
        view.Zoom = 100;
        view.OffsetX = view.OffsetY = 0;
        view.ShiftDown = true;
    }
    // Each drawn link as "target x,y colour", and the command's colour.
    std::vector<std::string> links(uint32_t& commandColour) {
        std::vector<std::string> out;
        commandColour = 0;
        for (int32_t i = 0; i < things.Count(); ++i)
            for (int32_t k = 0; k < things.GetThing(i)->Slaves.Count(); ++k) {
                const TSlaveThing* slave = things.GetThing(i)->Slaves.Get(k);
                if (slave->Kind() != TSlaveKind::SegmentList || !slave->Segments) continue;
                commandColour =
                    MakeColor(static_cast<uint8_t>(slave->P[0]), static_cast<uint8_t>(slave->P[1]),
                              static_cast<uint8_t>(slave->P[2]), static_cast<uint8_t>(slave->P[3]));
                for (int32_t n = 0; n < slave->Segments->Count(); ++n) {
                    const TSegment* seg = slave->Segments->Get(n);
                    out.push_back(std::to_string(static_cast<int32_t>(seg->X2)) + "," +
                                  std::to_string(static_cast<int32_t>(seg->Y2)) + " " +
                                  std::to_string(seg->Color));
                }
            }
        return out;
    }
};

TEST_F(PathColourMap, TheLinksOfTheRegionUnderTheMouseTakeTheirKindsColour) {
    const uint32_t brown = MakeColor(74, 47, 30, 255), blue = MakeColor(0, 128, 255, 255),
                   grey = MakeColor(192, 192, 192, 255), ocean = Settings().colOcean;
    frame(1, 50, 50);
    ASSERT_EQ(sim().CurRegion, 0);
    uint32_t command = 0;
    std::vector<std::string> drawn = links(command);
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::string> expected{
        "150,50 " + std::to_string(brown), "50,150 " + std::to_string(ocean),
        "250,50 " + std::to_string(blue), "150,150 " + std::to_string(grey)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(command, grey);
    for (const auto& off : {std::pair<int32_t, bool>{50, true}, {100, false}}) {
        things.Clear();
        view.Zoom = off.first;
        view.ShiftDown = off.second;
        frame(2, 50, 50);
        EXPECT_TRUE(links(command).empty()) << off.first;
    }
}

}  // namespace
