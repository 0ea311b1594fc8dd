// The map layer of the main map, read back from the display list it builds
// on a small map of six regions laid side by side (region r at x = 100 r,
// 90 x 90 pixels; region 5 is open sea).
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "platform/SysInfo.h"
#include "platform/front/Primitives.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/OffscreenScreen.h"
#include "shell/UDrawRoutines.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UMediaLibrarian.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"
#include "world/RegionWorldState.h"
#include "world/UWeather.h"

namespace {

// The same number serves as the map element's UID, as the UID bound to "MAINMAP" and as
// fe.HoverUID when a test puts the pointer on the map, so the three must stay equal.
constexpr int32_t mainMapUID = 50001;
constexpr int32_t seaRegion = 5;

// The tint of a textured shape.
uint32_t shapeColor(const TSlaveThing& s, int first = 0) {
    // Four neighbouring numbers of P hold red, green, blue and alpha, each cut to a byte. A
    // textured shape has its first tint at P[0]; a two-coloured overlay has its second at P[10],
    // which is what `first` is for.
    return MakeColor(static_cast<uint8_t>(s.P[first]), static_cast<uint8_t>(s.P[first + 1]),
                     static_cast<uint8_t>(s.P[first + 2]), static_cast<uint8_t>(s.P[first + 3]));
}

// Expected names are built from this one: the winter picture is "Winter_" plus it, the period
// overlay's is "flavor_" plus it.
std::string regionPicture(int32_t r) {
    return "Rgn" + std::to_string(r) + ".png";
}

// Holds a small world, the front end under test and the display list of the last frame. A test
// changes the world, settings or view, calls frame(), then reads the result through the finders
// below. Members are destroyed in reverse order, so `sim` may refer into `world`, and `fe` may
// point at `view`, for as long as they live.
struct MapLayer : ::testing::Test {
    orbtest::LogCapture log;
    regiontest::RegionWorldState world;
    TGameSim& sim = *world.game;
    TRenderInfos view;
    TFrontEnd fe{800, 600};
    TListThings things{"frame"};
    std::unique_ptr<TFrontEndElt> element;

    // Lays out a world in which nothing is special: each region is plain, visible, within one
    // owner's borders and without winter. Tests switch on just what they look at.
    MapLayer() {
        // Every picture is known and 8 x 8.
        MediaService().GetMediaInfo = [](const std::string&, bool) {
            // The static's address is not null and outlives the call, but no TMediaInfo lies
            // behind it. It answers whether a picture is known; code that reads through the
            // pointer can't be tested with it.
            static const int entry = 0;
            return reinterpret_cast<const TMediaInfo*>(&entry);
        };
        MediaService().GetImageWidth = [](const std::string&) { return 8; };
        MediaService().GetImageHeight = [](const std::string&) { return 8; };
        for (int32_t r = 0; r < regiontest::RegionWorldState::RegionCount; ++r) {
            TRegionDef& d = def(r);
            d.X = r * 100;
            d.Y = 0;
            // The centre is where railwayFrom starts its line: region 1 has 145, 45.
            d.XC = d.X + 45;
            d.YC = 45;
            d.Bitmap = regionPicture(r);
            // setSize works from d.X and d.Y, so it has to come after them.
            setSize(r, 90, 90);
            // The definitions are reached through the global RegionDefs(), not owned by this
            // fixture, so the outline is emptied before it is filled.
            d.Polygon.Clear();
            // The corners run clockwise from the top left, which makes edge 0 the top one.
            // borderOnFirstEdge and the pixel probes along y = 0 rely on that order.
            d.Polygon.AddXYZ(d.X, 0, 0);
            d.Polygon.AddXYZ(d.X + 90, 0, 0);
            d.Polygon.AddXYZ(d.X + 90, 90, 0);
            d.Polygon.AddXYZ(d.X, 90, 0);
            d.Segments.Clear();
            // Four corners give four segments, the last one back to the first corner. Six regions
            // therefore have the 24 border segments that tests count.
            d.Polygon.ToSegments(d.Segments, true);
            auto t = std::make_unique<TTriangle>();
            // Just X1, X2 and Y3 are given. That is enough for tests that compare the list's
            // address; tests that read pixels inside the shape set Y2 or X3 as well.
            t->X1 = static_cast<float>(d.X);
            t->X2 = static_cast<float>(d.X + 90);
            t->Y3 = 90;
            d.Triangles.Add(std::move(t));
            sim.VisibleRegions.push_back(r);
            // The border entries are counted from the segments, so this has to follow ToSegments.
            // With -1 no edge matches and all get the same-owner kind.
            setBorders(r, -1);
        }
        // Gives one region the other terrain, so that land and sea can be compared under the same
        // weather.
        def(seaRegion).TerrainType = 1;
        sim.Weather = std::make_unique<TWeather>();
        // One weather entry for each region, so that SetWeather has an entry to change for any
        // region a test names.
        for (int32_t r = 0; r < regiontest::RegionWorldState::RegionCount; ++r)
            sim.Weather->RegionWeathers.Add(0);
        // Makes the first frame build its border and railway segments; frame() takes the flag back
        // down.
        sim.VisibleRegionsChanged = true;
        // Set to 0 together with rulExploration 1, and with no player faction, the regions come
        // out as dark unexplored shapes. At 1 they show their pictures.
        Settings().sysIsPrototype = 1;
        view.Width = 800;
        view.Height = 600;
        // At zoom 100 without scroll a map coordinate equals a window pixel, so expected places
        // can be written as plain map numbers.
        view.Zoom = 100;
        view.OffsetX = view.OffsetY = 0;
        fe.BindFrontEnd("MAINMAP", mainMapUID);
        fe.View = &view;
        // slavesAt leaves slaves of this name out, so the two must be changed together.
        fe.MapBackTile = "Tile.png";
    }

    // The region's fixed definition from the global table: place, outline, picture. rec() gives
    // the running game's record of the same region: borders, lanes, block state, overlay.
    static TRegionDef& def(int32_t r) { return *RegionDefs().At(r); }
    TRegionCmn& rec(int32_t r) { return world.common(r); }
    // Changes the bounding box alone. The polygon, segments and triangle stay 90 x 90, so a box of
    // 800 x 600 makes a region large without touching its edges.
    static void setSize(int32_t r, int32_t w, int32_t h) {
        TRegionDef& d = def(r);
        d.PolyMinX = d.X;
        d.PolyMinY = d.Y;
        d.PolyMaxX = d.X + w;
        d.PolyMaxY = d.Y + h;
        d.PolyWidth = w;
        d.PolyHeight = h;
    }

    // Builds one frame from the present state. The map's element stays in `element`, outside
    // `things`, so the finders can tell it from the rest; drawing tests move it into the list
    // themselves, and then `element` is empty until the next call. Pointers taken from the
    // previous frame are dead once this starts.
    void frame() {
        things.Clear();
        element = std::make_unique<TFrontEndElt>(
            MakeThingStruc(&things, 0, 0, mainMapUID, mainMapUID, mainMapUID, 0, NothingBitmap, 10,
                           -1, true, 255, 255, 255, 255));
        fe.ExportMainMap(*element, things);
    }
    // The element the map layer paints what pulses on: on the map's layer,
    // no picture, not clickable (none when nothing pulses).
    const TThing* pulseThing() const {
        // Compares layers with `element`, so it can be used after frame() but not once the element
        // has been moved into the list.
        for (int i = 0; i < things.Count(); ++i) {
            const TThing* t = things.GetThing(i);
            if (t->Z == element->Z && t->GetBitmap() == NothingBitmap && !t->Clickable) return t;
        }
        return nullptr;
    }
    // The slaves at the region's corner: its picture, shape and highlights,
    // on the map's element, or else on the pulse element.
    static std::vector<const TSlaveThing*> slavesAt(const TThing& t, int32_t r) {
        std::vector<const TSlaveThing*> out;
        for (int i = 0; i < t.Slaves.Count(); ++i) {
            const TSlaveThing* s = t.Slaves.Get(i);
            // With no scroll the first background tile lies at 0, 0, which is also region 0's
            // corner; without the name check it would be taken for part of that region.
            if (s->X == def(r).X && s->Y == def(r).Y && s->Name != "Tile.png") out.push_back(s);
        }
        return out;
    }
    std::vector<const TSlaveThing*> regionSlaves(int32_t r) const {
        // The pulse element is asked just when the map has nothing of the region, so a region
        // split between the two would show its map part alone. Tests about pulsing call slavesAt
        // on each element instead.
        auto out = slavesAt(*element, r);
        if (out.empty() && pulseThing()) out = slavesAt(*pulseThing(), r);
        return out;
    }
    const TSlaveThing* regionSlave(int32_t r) const {
        const auto all = regionSlaves(r);
        // Slaves are in painting order, so the first is the region's picture or shape and
        // highlights and marks follow.
        return all.empty() ? nullptr : all.front();
    }
    std::vector<const TThing*> thingsNamed(const std::string& bitmap) const {
        // Looks at the things' own bitmaps, not at their slaves. Region pictures are slaves of the
        // map's element and are not found here.
        std::vector<const TThing*> out;
        for (int i = 0; i < things.Count(); ++i)
            if (things.GetThing(i)->GetBitmap() == bitmap) out.push_back(things.GetThing(i));
        return out;
    }
    // The segment lists carried by the frame: borders first, then railways.
    std::vector<const TSegments*> segmentLists() const {
        // The lists still belong to the frame's slaves, so the pointers last until the next
        // frame().
        std::vector<const TSegments*> out;
        for (int i = 0; i < things.Count(); ++i) {
            const TThing* t = things.GetThing(i);
            for (int j = 0; j < t->Slaves.Count(); ++j)
                if (t->Slaves.Get(j)->Kind() == TSlaveKind::SegmentList)
                    out.push_back(t->Slaves.Get(j)->Segments);
        }
        return out;
    }
    // One border entry per edge; edge `other` borders another owner.
    void setBorders(int32_t r, int32_t other) {
        // Replaces what was there, so a second call moves the foreign edge instead of adding one.
        // The map layer needs exactly one entry per segment and drops all of a region's borders
        // otherwise.
        rec(r).Borders.clear();
        for (int i = 0; i < def(r).Segments.Count(); ++i) {
            auto info = std::make_unique<TRegionInfos>();
            // Kind 3 is drawn with "RedAlt32.bmp"; kind 2 still yields a segment, but one whose
            // image is NothingBitmap.
            info->BorderKind = i == other ? 3 : 2;
            rec(r).Borders.push_back(std::move(info));
        }
    }
    void borderOnFirstEdge(int32_t r) { setBorders(r, 0); }
    // A railway of two pieces from region r; its lane index.
    int32_t railwayFrom(int32_t r) {
        // From region 1 the line runs 145,45 to 195,60 to 245,45: three points, two segments.
        auto points = std::make_unique<TListCoo>();
        points->AddXYZ(def(r).XC, 45, 0);
        points->AddXYZ(def(r).XC + 50, 60, 0);
        points->AddXYZ(def(r).XC + 100, 45, 0);
        // The coordinates and the kind are parallel lists under one index, so both get an entry.
        // The first railway of a test has index 0.
        const int32_t lane = RegionDefs().LaneCoos.Add(std::move(points));
        RegionDefs().LaneKinds.Add(1);
        // Just the starting region knows the lane. A test that wants it named twice adds the index
        // to another region itself.
        rec(r).LanesOut.Add(lane);
        return lane;
    }
};

TEST_F(MapLayer, ARegionIsAPictureOrATexturedShapeByItsSizeAndTheTextureLevel) {
    // Region 0 alone gets a large box; its corner stays at 0, 0, so regionSlave still finds it.
    setSize(0, 800, 600);
    struct Case {
        int32_t level;
        bool textureOnly;
        bool textured;
    };
    // For a region of this size level 0 gives the texture and levels 1 to 3 the picture. The last
    // row repeats level 3 with UseTexOnly, which brings the texture back.
    for (const Case c : {Case{0, false, true}, Case{1, false, false}, Case{2, false, false},
                         Case{3, false, false}, Case{3, true, true}}) {
        Settings().TextureLevel = c.level;
        Settings().UseTexOnly = c.textureOnly;
        frame();
        const TSlaveThing* s = regionSlave(0);
        ASSERT_NE(s, nullptr) << c.level;
        if (c.textured) {
            EXPECT_EQ(s->Kind(), TSlaveKind::Texture) << c.level;
            EXPECT_EQ(s->S[0], "Tile.png");
            // Compared by address: the shape refers to the definition's own triangles, so a later
            // change of the definition reaches it.
            EXPECT_EQ(s->Triangles, &def(0).Triangles);
            // The width comes from the box, 800 - 0, not from the triangle, which is still 90
            // wide.
            EXPECT_EQ(s->P[6] - s->P[4], 800);
        } else {
            EXPECT_EQ(s->Name, regionPicture(0)) << c.level;
        }
    }
}

TEST_F(MapLayer, WinterPicturesFollowTheWeatherOfLandAndSea) {
    struct Case {
        int32_t region;
        int32_t weather;
        bool noWinter;
        std::string picture;
    };
    // Weather 2 is the telling value: on land it brings the winter picture, at sea it does not,
    // while 3 does at sea. The last two rows repeat a winter case of each with NoWinterBitmaps,
    // which wins over the weather.
    for (const Case& c :
         {Case{0, 2, false, "Winter_Rgn0.png"}, Case{0, 4, false, "Winter_Rgn0.png"},
          Case{0, 1, false, "Rgn0.png"}, Case{seaRegion, 2, false, "Rgn5.png"},
          Case{seaRegion, 3, false, "Winter_Rgn5.png"}, Case{0, 2, true, "Rgn0.png"},
          Case{seaRegion, 3, true, "Rgn5.png"}}) {
        // Weather set by an earlier row stays, which does no harm because each row sets and reads
        // its own region.
        sim.Weather->SetWeather(c.region, c.weather);
        Settings().NoWinterBitmaps = c.noWinter;
        frame();
        ASSERT_NE(regionSlave(c.region), nullptr);
        EXPECT_EQ(regionSlave(c.region)->Name, c.picture) << c.region << " " << c.weather;
    }
}

TEST_F(MapLayer, AnUnexploredRegionIsOnlyItsDarkShape) {
    Settings().sysIsPrototype = 0;  // and no player faction has explored anything
    // With the rule on and no player to have explored anything, all six regions are unexplored,
    // not just region 1.
    Settings().rulExploration = 1;
    view.Zoom = 100;
    borderOnFirstEdge(1);
    railwayFrom(1);
    fe.AnimalRegions[0] = {1};
    fe.CommerceRegions = {1};
    // Region 1 now has a border, a railway, an animal entry, a trade entry and a graphic with an
    // action, so that their absence below comes from the region being unexplored and not from
    // there being nothing to draw.
    rec(1).AddDynGraphic("Mill.png", "Mill.png", 3, "OpenMill", 5, 5, -1);
    frame();
    const auto slaves = regionSlaves(1);
    // Exactly one slave: a picture, highlight or mark at the same corner would make two.
    ASSERT_EQ(slaves.size(), 1u);
    EXPECT_EQ(slaves[0]->Kind(), TSlaveKind::Texture);
    // The dark shape has a texture of its own and does not use fe.MapBackTile.
    EXPECT_EQ(slaves[0]->S[0], "MapBack.bmp");
    EXPECT_EQ(shapeColor(*slaves[0]), MakeColor(64, 64, 64, 255));
    // The loop also passes when the frame carries no list at all. A list that is there must be
    // empty, since no region is explored.
    for (const TSegments* list : segmentLists()) EXPECT_EQ(list->Count(), 0);
    EXPECT_TRUE(thingsNamed("Mill.png").empty());
    EXPECT_TRUE(thingsNamed("lionAnimfull_SE.png").empty());
}

TEST_F(MapLayer, BordersAndRailwaysAboveZoom29AnimalsAbove49) {
    borderOnFirstEdge(1);
    railwayFrom(1);
    fe.AnimalRegions[12] = {1};
    // The lion's Heading is checked against this number below.
    sim.Turn = 7;
    struct Case {
        int32_t zoom;
        bool segments;
        bool animals;
    };
    // The zooms sit on the edges: 29 is the last without segments, 49 the last without animals, 50
    // the first with both.
    for (const Case c : {Case{29, false, false}, Case{49, true, false}, Case{50, true, true}}) {
        view.Zoom = c.zoom;
        // frame() took the flag down in the row before. Without raising it again the segments
        // would still be scaled for the previous zoom.
        sim.VisibleRegionsChanged = true;
        frame();
        const auto lists = segmentLists();
        ASSERT_EQ(lists.size(), c.segments ? 2u : 0u) << c.zoom;
        if (c.segments) {
            // Every edge in view, the first of region 1 between owners,
            // and the railway's two pieces, scaled into the view.
            ASSERT_EQ(lists[0]->Count(), 24);
            // Region 0 takes entries 0 to 3, so entry 4 is region 1's top edge, the one between
            // owners. Entry 5 is its right edge, which is listed too but has no image.
            EXPECT_EQ(lists[0]->Get(4)->Image, "RedAlt32.bmp");
            EXPECT_EQ(lists[0]->Get(5)->Image, NothingBitmap);
            // The top edge ends at x = 190 on the map: 93.1 at zoom 49 and 95 at zoom 50.
            EXPECT_FLOAT_EQ(lists[0]->Get(4)->X2, 190.0f * c.zoom / 100);
            ASSERT_EQ(lists[1]->Count(), 2);
            EXPECT_EQ(lists[1]->Get(0)->Image, "Railway32.bmp");
            // The frame carries a list of its own, so scaling it for the view leaves
            // fe.RailSegments as built.
            EXPECT_NE(lists[1], &fe.RailSegments);
        }
        const auto lions = thingsNamed("lionAnimfull_SE.png");
        ASSERT_EQ(lions.size(), c.animals ? 1u : 0u) << c.zoom;
        if (c.animals) {
            EXPECT_EQ(lions[0]->Heading, 7);
            // The animal carries the UID the game keeps for animals, not one of its own.
            EXPECT_EQ(lions[0]->GetUID(), sim.AnimalUID);
            EXPECT_TRUE(lions[0]->Clickable);
        }
    }
}

TEST_F(MapLayer, SegmentsAreRebuiltOnlyWhenTheViewOrTheirFlagChanges) {
    borderOnFirstEdge(1);
    railwayFrom(1);
    frame();
    // The view-changed flag is taken: the next frames keep the segments.
    EXPECT_FALSE(sim.VisibleRegionsChanged);
    EXPECT_FALSE(sim.BordersChanged);
    EXPECT_EQ(fe.BorderSegments.Count(), 24);
    // The world is changed behind the map's back: both edits are made without raising a flag, so
    // the next frame must still show the old border and the old railway.
    rec(1).Borders[0]->BorderKind = 2;
    rec(1).LanesOut.Clear();
    frame();
    EXPECT_EQ(fe.BorderSegments.Get(4)->Image, "RedAlt32.bmp");
    EXPECT_EQ(fe.RailSegments.Count(), 2);
    // This flag rebuilds the borders alone. The railway keeps its two segments although region 1
    // no longer has a lane.
    sim.BordersChanged = true;
    frame();
    EXPECT_EQ(fe.BorderSegments.Get(4)->Image, NothingBitmap);
    EXPECT_EQ(fe.RailSegments.Count(), 2);
    // Now the railways are read again and the removed lane disappears.
    sim.RailwaysChanged = true;
    frame();
    EXPECT_EQ(fe.RailSegments.Count(), 0);
}

TEST_F(MapLayer, ARegionWhoseBordersDoNotMatchItsOutlineIsReportedAndHasNone) {
    // Leaves three entries for four segments. The region is then skipped whole, its three matching
    // edges included.
    rec(2).Borders.pop_back();
    frame();
    // Every region's four edges but region 2's.
    EXPECT_EQ(fe.BorderSegments.Count(), 20);
    // One frame gives one report, for the one region that doesn't match.
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_TRUE(log.contains("has 3 borders infos while corresponding Region Def has 4"));
}

TEST_F(MapLayer, ALinkIndexThatNamesNoLaneIsReportedOnceAndTheOthersAreDrawn) {
    railwayFrom(1);
    // One lane exists, so 0 is the single valid index. 7 lies past the end and the -1 below lies
    // before the start; both must be refused before the list is read.
    rec(2).LanesIn.Add(7);
    rec(2).LanesIn.Add(-1);
    rec(3).LanesOut.Add(0);  // the same railway, drawn once
    for (int i = 0; i < 2; ++i) {
        // Forces a second rebuild, so that the bad indexes are met twice.
        sim.VisibleRegionsChanged = true;
        frame();
        EXPECT_EQ(fe.RailSegments.Count(), 2);
    }
    // Two bad indexes over two rebuilds give two reports, not four: what has been reported is
    // remembered from one rebuild to the next.
    ASSERT_EQ(log.problems().size(), 2u);
    EXPECT_TRUE(log.contains("has a link index 7 outside the 1 map links"));
    EXPECT_TRUE(log.contains("has a link index -1 outside the 1 map links"));
}

TEST_F(MapLayer, TheColourOfAPlainRegionByTheFirstRuleThatMatches) {
    // Pulsing colours depend on the frame number; fixing it makes the expected colour computable.
    view.FrameCount = 5;
    // Turns the pulse's percent into a colour byte, rounding down: 40 percent would give 102.
    const uint8_t p = static_cast<uint8_t>(PulsePercent(5, 25) * 255 / 100);
    // At 0 the battle's colour would be plain red and the test could not tell whether the pulse
    // was applied.
    ASSERT_NE(p, 0);
    const TSettings& s = Settings();
    struct Case {
        const char* name;
        bool fog;
        int32_t kind;
        int32_t block;
        bool battle;
        bool periodOverlay;
        int32_t brightness;
        uint32_t color;
        std::string picture;
    };
    // Without a player faction every region is fogged while the fog is on.
    const std::vector<Case> cases = {
        {"fog", true, 0, 0, false, false, 0, s.colFoW, "Rgn1.png"},
        {"fogged battle", true, 0, 0, true, false, 0, MakeColor(255, p, p, 255), "Rgn1.png"},
        {"permanent block", true, 0, 2, false, false, 0, s.colPermaBlock, "Rgn1.png"},
        {"event block", true, 0, 1, false, false, 0, s.colEventBlock, "Rgn1.png"},
        {"uncoloured kind", true, 1, 2, true, false, 0, ThingOpaqueWhite, "Rgn1.png"},
        {"period overlay", true, 0, 2, true, true, 0, ThingOpaqueWhite, "flavor_Rgn1.png"},
        {"no fog", false, 0, 1, false, false, 0, ThingOpaqueWhite, "Rgn1.png"},
        {"brightness", true, 0, 0, false, false, -50, AdjustColor(s.colFoW, -50, 0, false, 255),
         "Rgn1.png"},
    };
    // Each row sets every input, so nothing carries over. The rows give the ranking: the period
    // overlay keeps white even with a block and a battle; a region of kind 1 is white likewise;
    // blocks and the battle win over the fog. With the fog off, block 1 leaves the region white.
    // Brightness is applied to the colour chosen.
    for (const Case& c : cases) {
        Settings().FoWActivated = c.fog;
        Settings().inoPeriodMapOverlay = c.periodOverlay;
        Settings().MapBrigthness = c.brightness;
        def(1).Kind = c.kind;
        rec(1).BlockState = c.block;
        // -1 names no region, so no battle is shown.
        sim.BattleRegion = c.battle ? 1 : -1;
        frame();
        const TSlaveThing* slave = regionSlave(1);
        ASSERT_NE(slave, nullptr) << c.name;
        EXPECT_EQ(slave->Color, c.color) << c.name;
        EXPECT_EQ(slave->Name, c.picture) << c.name;
    }
}

TEST_F(MapLayer, DynamicGraphicsAnswerTheMouseOnlyWithAnActionAndAReservedUID) {
    // An action of "null", as text, means no action: the graphic is drawn but doesn't answer the
    // mouse.
    rec(2).AddDynGraphic("Shrine.png", "ShrineSnow.png", 12, "null", 7, 3, -1);
    rec(2).AddDynGraphic("Mill.png", "MillSnow.png", 14, "OpenMill", 8, 4, -1);
    rec(2).AddDynGraphic("Tower.png", "TowerSnow.png", 15, "OpenTower", 9, 5, -1);
    // Two UIDs reserved: the third entry has none to answer with.
    sim.DynGfxUIDs = {900001, 900002};
    frame();
    const auto shrine = thingsNamed("Shrine.png");
    ASSERT_EQ(shrine.size(), 1u);
    EXPECT_FALSE(shrine[0]->Clickable);
    // The two offsets are given with y before x: 7, 3 puts the shrine at 200 + 3 and 0 + 7.
    EXPECT_EQ(shrine[0]->X, 203);
    EXPECT_EQ(shrine[0]->Y, 7);
    EXPECT_EQ(shrine[0]->Z, 12);
    const auto mill = thingsNamed("Mill.png");
    ASSERT_EQ(mill.size(), 1u);
    EXPECT_TRUE(mill[0]->Clickable);
    // UIDs go by the entry's position, not by the count of clickable ones. The shrine uses up
    // 900001 without answering to it, so the mill, the second entry, has 900002.
    EXPECT_EQ(mill[0]->GetUID(), 900002);
    const auto* gme = dynamic_cast<const TGameElt*>(mill[0]);
    ASSERT_NE(gme, nullptr);
    // A click leads back to its origin through these: the parent is the region's number, the one
    // above it the map.
    EXPECT_EQ(gme->ParentUID, 2);
    EXPECT_EQ(gme->SuperParentUID, mainMapUID);
    // With an action but no UID left the graphic isn't drawn at all, rather than drawn without
    // answering.
    EXPECT_TRUE(thingsNamed("Tower.png").empty());
    // In snow the winter pictures.
    sim.Weather->SetWeather(2, 2);
    frame();
    // The same entry now shows the second picture given to AddDynGraphic.
    EXPECT_EQ(thingsNamed("MillSnow.png").size(), 1u);
}

TEST_F(MapLayer, BackgroundTilesStayFixedToTheWindow) {
    struct Case {
        int32_t tile;
        int32_t zoom;
        int32_t tiles;
    };
    view.OffsetX = 40;
    view.OffsetY = 30;
    // Sizes of 0 and below draw no tiles. Otherwise the counts fit a grid covering the 800 x 600
    // view plus one spare row and column: 256 at zoom 100 needs 4 x 3, so 5 x 4 = 20 are laid. 256
    // at zoom 200 and 512 at zoom 100 both cover 512 pixels and give 3 x 3 = 9.
    for (const Case c : {Case{0, 100, 0}, Case{-8, 100, 0}, Case{512, 100, 9}, Case{256, 200, 9},
                         Case{256, 100, 20}}) {
        Settings().sysMapBackTexSize = c.tile;
        view.Zoom = c.zoom;
        frame();
        int32_t n = 0;
        const TSlaveThing* first = nullptr;
        for (int i = 0; i < element->Slaves.Count(); ++i)
            if (element->Slaves.Get(i)->Name == "Tile.png") {
                if (!first) first = element->Slaves.Get(i);
                ++n;
            }
        EXPECT_EQ(n, c.tiles) << c.tile << " " << c.zoom;
        if (first) {
            // The first tile's place cancels the scroll of 40, 30, at either zoom, so the
            // background stands still while the map moves over it.
            EXPECT_EQ(first->X, -40);
            EXPECT_EQ(first->Y, -30);
        }
    }
}

TEST_F(MapLayer, TheSeaTradeBoxLightsUnderTheMouse) {
    fe.CommerceRegions = {seaRegion, 4};
    // Ten points at x = 500 to 509. The box is placed on the tenth, index 9, so a region needs at
    // least ten; region 4 gets nine, one short.
    for (int i = 0; i < 10; ++i) def(seaRegion).DisplayCoos.AddXYZ(500 + i, 20 + i, 0);
    for (int i = 0; i < 9; ++i) def(4).DisplayCoos.AddXYZ(400, 20, 0);
    view.Zoom = 50;
    frame();
    auto boxes = thingsNamed("Goto_SeaBox_OFF.png");
    ASSERT_EQ(boxes.size(), 1u);  // region 4 has too few coordinates
    // The place is the tenth point in map units, not halved by the zoom of 50.
    EXPECT_EQ(boxes[0]->X, 509);
    EXPECT_EQ(boxes[0]->GetUID(), sim.SeaTradeBoxUID);
    // The picture follows the game's mouse state: _HL with the pointer on the box, _ON once a
    // button is down as well.
    sim.MouseOverUID = sim.SeaTradeBoxUID;
    frame();
    EXPECT_EQ(thingsNamed("Goto_SeaBox_HL.png").size(), 1u);
    sim.ButtonsDown = 1;
    frame();
    EXPECT_EQ(thingsNamed("Goto_SeaBox_ON.png").size(), 1u);
    // The tooltip's box came with it.
    int32_t tooltipLayers = 0;
    // Layer 200 holds the tooltip's box; adding the comparison counts 1 for each match.
    for (int i = 0; i < things.Count(); ++i) tooltipLayers += things.GetThing(i)->Z == 200;
    EXPECT_EQ(tooltipLayers, 1);
}

TEST_F(MapLayer, TheAllyRequestTintByTheRequestAndTheRequestersInterest) {
    TFaction* player = world.addFaction("ALF");
    TFaction* ally = world.addFaction("BRN");
    TFactionDef* allyDef = FactionDefs().GetFactionByTag("BRN");
    ASSERT_NE(allyDef, nullptr);
    // Two colours with no component in common, so that the result tells which was taken. Their
    // alpha of 255 must not come through: the tint brings its own, 135 or 200.
    allyDef->Color = MakeColor(10, 20, 30, 255);
    allyDef->SecondaryColor = MakeColor(40, 50, 60, 255);
    struct Case {
        int32_t request;  // 0: none asked
        int32_t interest;
        bool tinted;
        uint32_t color;
    };
    // The rows agree with one value, request times interest over 100, where no request counts as
    // 100. At 100 there is no tint, above it the ally's first colour, below it the second. So 150
    // with interest 40 makes 60 and looks like a plain 60, and no request with interest 40 looks
    // like a plain 40.
    for (const Case c : {Case{0, 100, false, 0}, Case{100, 100, false, 0},
                         Case{150, 100, true, MakeColor(10, 20, 30, 135)},
                         Case{250, 100, true, MakeColor(10, 20, 30, 200)},
                         Case{60, 100, true, MakeColor(40, 50, 60, 200)},
                         Case{40, 100, true, MakeColor(40, 50, 60, 135)},
                         Case{0, 40, true, MakeColor(40, 50, 60, 135)},
                         Case{150, 40, true, MakeColor(40, 50, 60, 200)}}) {
        // Takes away the previous row's request, so that a row with 0 really has none.
        player->AIGuide.RemoveAllyRequest(ally->GetUID(), 1);
        if (c.request != 0) player->AIGuide.AddAllyRequest(ally->GetUID(), 1, c.request);
        // The request lies in the player's guide under the ally's UID, the interest in the ally's
        // own guide.
        ally->AIGuide.SetLocalInterest(1, c.interest);
        uint32_t color = 0;
        EXPECT_EQ(AllyRequestTint(*player, *ally, 1, color), c.tinted)
            << c.request << " " << c.interest;
        if (c.tinted) {
            EXPECT_EQ(color, c.color) << c.request << " " << c.interest;
        }
    }
}

TEST_F(MapLayer, OverlaysAreDrawnOverTheRegionsThatHaveOne) {
    // Region 1 is marked with one colour and region 2, marked with 2, with a second one; they show
    // the plain and the patterned overlay side by side.
    world.table().MarkOverlay(1, 1);
    rec(1).OverlayColor = MakeColor(1, 2, 3, 150);
    rec(1).OverlayBitmap = NothingBitmap;
    world.table().MarkOverlay(2, 2);
    rec(2).OverlayColor = MakeColor(4, 5, 6, 150);
    rec(2).OverlayColor2 = MakeColor(7, 8, 9, 150);
    rec(2).OverlayBitmap = "Stripes.png";
    def(3).Kind = 1;  // never overlaid
    world.table().MarkOverlay(3, 1);
    frame();
    // Overlays are told from the region's other slaves by being textures with 25 in P[8]. Null
    // means that the region has none.
    const auto overlay = [&](int32_t r) -> const TSlaveThing* {
        for (const TSlaveThing* s : regionSlaves(r))
            if (s->Kind() == TSlaveKind::Texture && s->P[8] == 25) return s;
        return nullptr;
    };
    ASSERT_NE(overlay(1), nullptr);
    EXPECT_EQ(shapeColor(*overlay(1)), MakeColor(1, 2, 3, 150));
    ASSERT_NE(overlay(2), nullptr);
    EXPECT_EQ(overlay(2)->S[0], "Stripes.png");
    // The second colour follows in the same slave, from P[10] on.
    EXPECT_EQ(shapeColor(*overlay(2), 10), MakeColor(7, 8, 9, 150));
    EXPECT_EQ(overlay(3), nullptr);
}

// A mark whose alpha alone changes from one frame to the next is painted on
// an element of its own, sorted right after the map on the map's layer, so
// that the map's element stays as it was; a new colour makes it steady
// again, and a steady mark never leaves the map.
TEST_F(MapLayer, APulsingOverlayIsPaintedOnItsOwnElementRightAfterTheMap) {
    // Region 2's mark is set once and never changed. It is the steady one that must stay on the
    // map in each row.
    world.table().MarkOverlay(2, 1);
    rec(2).OverlayColor = MakeColor(9, 9, 9, 120);
    rec(2).OverlayBitmap = NothingBitmap;
    // Gathers the overlay tints of one element in painting order, whatever region they belong to.
    const auto overlays = [](const TThing& t) {
        std::vector<uint32_t> colors;
        for (int i = 0; i < t.Slaves.Count(); ++i)
            if (t.Slaves.Get(i)->Kind() == TSlaveKind::Texture && t.Slaves.Get(i)->P[8] == 25)
                colors.push_back(shapeColor(*t.Slaves.Get(i)));
        return colors;
    };
    const uint32_t steady = MakeColor(9, 9, 9, 120);
    struct Case {
        uint32_t color;
        bool pulsing;
    };
    // The rows depend on their order: whether a mark pulses is judged against the frames before
    // it. The third row has the same colour as the second and still counts as pulsing.
    const Case cases[] = {
        {MakeColor(200, 0, 0, 100), false},  // a new mark
        {MakeColor(200, 0, 0, 160), true},   // its alpha changed
        {MakeColor(200, 0, 0, 160), true},   // a pulse may rest a frame
        {MakeColor(0, 200, 0, 160), false},  // another colour: a new mark
    };
    for (const Case& c : cases) {
        world.table().MarkOverlay(1, 1);
        rec(1).OverlayColor = c.color;
        rec(1).OverlayBitmap = NothingBitmap;
        frame();
        const TThing* map = element.get();
        // The list takes the element over, so `map` stays valid while `element` is now empty. It
        // has to be in the list to see what Sort puts right after it.
        things.Add(std::move(element));
        things.Sort();
        int at = -1;
        for (int i = 0; i < things.Count(); ++i)
            if (things.GetThing(i) == map) at = i;
        ASSERT_GE(at, 0);
        const TThing* next = at + 1 < things.Count() ? things.GetThing(at + 1) : nullptr;
        // Another layer number on the next thing means that nothing was split off.
        const bool separate = next && next->Z == map->Z;
        EXPECT_EQ(separate, c.pulsing) << c.color;
        if (c.pulsing) {
            // The pulsing tint has left the map entirely; region 2's is all that remains there.
            EXPECT_EQ(overlays(*map), std::vector<uint32_t>{steady});
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(overlays(*next), std::vector<uint32_t>{c.color});
            EXPECT_FALSE(next->Clickable);
            EXPECT_EQ(next->GetBitmap(), NothingBitmap);
        } else {
            // The map paints its overlays in region order, so region 1's tint comes first.
            EXPECT_EQ(overlays(*map), (std::vector<uint32_t>{c.color, steady}));
        }
    }
}

// A region whose picture pulses (the battle's region, a redeployment's
// target) is painted on the pulse element with its highlight and its mark
// above it, so that the map's element stays as it was; another region's
// steady mark stays on the map. Once nothing pulses, all is on the map.
TEST_F(MapLayer, ARegionWhosePicturePulsesGoesOnThePulseElementWithItsMarks) {
    // Without a player every region is fogged, which a redeployment's
    // target does not pulse through.
    Settings().FoWActivated = false;
    view.FrameCount = 5;
    const uint8_t p = static_cast<uint8_t>(PulsePercent(5, 25) * 255 / 100);
    const auto mark = [&](int32_t r, uint32_t color) {
        world.table().MarkOverlay(r, 1);
        rec(r).OverlayColor = color;
        rec(r).OverlayBitmap = NothingBitmap;
    };
    // The group alone changes nothing. Region 1 starts to pulse when sim.SelGroup points at this
    // group, with its order 31 and its target set.
    TGroup* moving = world.addGroup(world.addFaction("KSH"), 3);
    moving->SpecOrders.Add(31);
    moving->RedeployRegion = 1;
    struct Case {
        const char* name;
        std::function<void()> pulse;
        bool hover;
        uint32_t color;
    };
    const Case cases[] = {
        {"battle", [&] { sim.BattleRegion = 1; }, true, MakeColor(255, p, p, 255)},
        {"redeployment", [&] { sim.SelGroup = moving; }, false, MakeColor(p, 255, p, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both causes are cleared first, so that each row has just its own.
        sim.BattleRegion = -1;
        sim.SelGroup = nullptr;
        c.pulse();
        // The hover tint needs both: the region under the pointer and the map as the element
        // hovered.
        sim.CurRegion = c.hover ? 1 : -1;
        fe.HoverUID = c.hover ? mainMapUID : -1;
        // The marks have the same colours in both rows, so they are steady themselves. Region 1's
        // leaves the map just because the picture below it pulses.
        mark(1, MakeColor(1, 2, 3, 150));
        mark(2, MakeColor(4, 5, 6, 150));
        frame();
        // The region moves as a whole. If its mark stayed behind, the picture on the later element
        // would be painted over it.
        EXPECT_TRUE(slavesAt(*element, 1).empty());
        ASSERT_EQ(slavesAt(*element, 2).size(), 2u) << "picture and steady mark";
        ASSERT_NE(pulseThing(), nullptr);
        const auto pulsed = slavesAt(*pulseThing(), 1);
        // Picture, hover tint and mark make three; without the hover there are two.
        ASSERT_EQ(pulsed.size(), c.hover ? 3u : 2u);
        EXPECT_EQ(pulsed.front()->Name, "Rgn1.png");
        // The battle holds red at 255 and pulses green and blue; the redeployment holds green and
        // pulses red and blue.
        EXPECT_EQ(pulsed.front()->Color, c.color);
        EXPECT_EQ(shapeColor(*pulsed.back()), MakeColor(1, 2, 3, 150)) << "the mark on top";
    }
    sim.BattleRegion = -1;
    sim.SelGroup = nullptr;
    mark(1, MakeColor(1, 2, 3, 150));
    mark(2, MakeColor(4, 5, 6, 150));
    frame();
    EXPECT_EQ(pulseThing(), nullptr);
    EXPECT_EQ(slavesAt(*element, 1).size(), 2u) << "picture and mark";
}

// The same frame through the renderer on SDL's offscreen display, with
// pictures drawn here: white region pictures, a red border strip, a green
// railway strip.
TEST_F(MapLayer, TheFrameAsDrawn) {
    plat::front::TWindow window;
    // Skipping here leaves nothing to undo, as no global has been pointed at this window yet.
    if (!orbtest::OpenOffscreen(window, 600, 120)) GTEST_SKIP() << "no offscreen video";
    plat::front::SetMainWindow(&window);
    plat::front::TPrimitives outline, filled;
    outline.SetScreen(&window);
    filled.SetScreen(&window);
    BindPrimitives(&outline, &filled);
    orbtest::TempDir graphics;
    // Writes a one-coloured BMP into the temporary folder, which lasts until the test ends, after
    // the librarian has been freed.
    const auto picture = [&](const std::string& name, int w, int h, uint8_t r, uint8_t g,
                             uint8_t b) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, r, g, b));
        SDL_SaveBMP(surface, (graphics / name).c_str());
        SDL_FreeSurface(surface);
    };
    for (int32_t r = 0; r < regiontest::RegionWorldState::RegionCount; ++r) {
        // The definitions must name the files written here, so the .png names of the fixture are
        // replaced.
        def(r).Bitmap = "Rgn" + std::to_string(r) + ".bmp";
        picture(def(r).Bitmap, 90, 90, 255, 255, 255);
    }
    picture("RedAlt32.bmp", 32, 32, 255, 0, 0);
    picture("Railway32.bmp", 32, 32, 0, 255, 0);
    CreateMediaLibrarian(window.Renderer(), graphics.path());
    // No background tiles, so that the probes see just regions, borders and railways.
    Settings().sysMapBackTexSize = 0;
    borderOnFirstEdge(1);
    railwayFrom(3);
    sim.BattleRegion = 2;
    rec(4).BlockState = 2;
    view.FrameCount = 5;
    const uint8_t p = static_cast<uint8_t>(PulsePercent(5, 25) * 255 / 100);
    const auto rgb = [](uint32_t c) {
        // MakeColor keeps red in the lowest byte while PixelAt gives red in the highest: 0x332211
        // becomes 0x112233, and the alpha is dropped.
        return (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    };
    struct Case {
        int32_t zoom;
        bool segments;
    };
    for (const Case c : {Case{100, true}, Case{29, false}}) {
        view.Zoom = c.zoom;
        sim.VisibleRegionsChanged = true;
        frame();
        // A new renderer for each zoom, so nothing from the first picture can show in the second.
        TRenderer renderer(600, 120);
        // The renderer has its own copy of the view. It has to match the one the things were built
        // with, or pictures and segments would part.
        renderer.RenderInfos.Zoom = view.Zoom;
        renderer.RenderInfos.OffsetX = view.OffsetX;
        renderer.RenderInfos.OffsetY = view.OffsetY;
        renderer.FrameCount = view.FrameCount;
        // frame() leaves the map's element out of the list; without this the regions would not be
        // drawn.
        things.Add(std::move(element));
        things.Sort();
        renderer.Things = &things;
        ASSERT_TRUE(renderer.DrawThings());
        const auto at = [&](int32_t x, int32_t y) {
            // Takes map coordinates and rounds down: x = 145 at zoom 29 is pixel 42.
            return orbtest::PixelAt(window, x * c.zoom / 100, y * c.zoom / 100);
        };
        // Every region is fogged without a player faction; the battle and
        // the blocked region win over the fog.
        EXPECT_EQ(at(45, 45), rgb(Settings().colFoW)) << c.zoom;
        // The probes are region centres: 45 is region 0 with plain fog, 245 region 2 with the
        // battle, 445 region 4 with its block.
        EXPECT_EQ(at(245, 45), rgb(MakeColor(255, p, p, 255))) << c.zoom;
        EXPECT_EQ(at(445, 45), rgb(Settings().colPermaBlock)) << c.zoom;
        // The border along the top of region 1; the railway out of region
        // 3 between its first two points.
        EXPECT_EQ(at(145, 1) == 0xFF0000u || at(145, 0) == 0xFF0000u, c.segments) << c.zoom;
        // The top edge of region 0 has one owner on both sides and must stay without a strip.
        EXPECT_NE(at(25, 0), 0xFF0000u) << c.zoom;
        // From 345,45 to 395,60 the line rises by 15 over 50, so 25 further on it is at 52.5,
        // probed at 52.
        EXPECT_EQ(
            orbtest::PixelAt(window, (345 + 25) * c.zoom / 100, 52 * c.zoom / 100) == 0x00FF00u,
            c.segments)
            << c.zoom;
    }
    // Undone before the window closes, since the librarian, the primitives and the main window
    // pointer all refer to it.
    FreeMediaLibrarian();
    UnbindPrimitives();
    plat::front::SetMainWindow(nullptr);
    orbtest::CloseOffscreen(window);
}

// A region drawn as a textured shape (here unexplored: the dark shape)
// shows its texture at any zoom and scroll: the texture's place moves with
// the shape.
TEST_F(MapLayer, ATexturedShapeIsDrawnAtAnyZoomAndScroll) {
    plat::front::TWindow window;
    if (!orbtest::OpenOffscreen(window, 600, 120)) GTEST_SKIP() << "no offscreen video";
    plat::front::SetMainWindow(&window);
    plat::front::TPrimitives outline, filled;
    outline.SetScreen(&window);
    filled.SetScreen(&window);
    BindPrimitives(&outline, &filled);
    orbtest::TempDir graphics;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 24, SDL_PIXELFORMAT_RGB24);
    // An even grey, so the expected pixel does not depend on which part of the texture lands
    // there, just on its being drawn.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 250, 250, 250));
    SDL_SaveBMP(surface, (graphics / "MapBack.bmp").c_str());
    SDL_FreeSurface(surface);
    CreateMediaLibrarian(window.Renderer(), graphics.path());
    Settings().sysMapBackTexSize = 0;
    // Makes the regions unexplored, which draws them as textured shapes whatever their size.
    Settings().sysIsPrototype = 0;
    Settings().rulExploration = 1;
    // Each shape within its box, the box's centre inside it.
    for (int32_t r = 0; r < regiontest::RegionWorldState::RegionCount; ++r) {
        // Turns each shape into the lower left half of its box: the corners are now the top left,
        // bottom right and bottom left.
        def(r).Triangles.Get(0)->Y2 = 90;
        def(r).Triangles.Get(0)->X3 = static_cast<float>(def(r).X);
    }
    struct Case {
        int32_t zoom, offsetX, offsetY;
    };
    // Zoom and scroll are varied alone and together, with offsets of both signs.
    for (const Case c : {Case{100, 0, 0}, Case{60, 0, 0}, Case{100, -40, -20}, Case{80, 30, 10}}) {
        view.Zoom = c.zoom;
        view.OffsetX = c.offsetX;
        view.OffsetY = c.offsetY;
        sim.VisibleRegionsChanged = true;
        frame();
        TRenderer renderer(600, 120);
        renderer.RenderInfos.Zoom = view.Zoom;
        renderer.RenderInfos.OffsetX = view.OffsetX;
        renderer.RenderInfos.OffsetY = view.OffsetY;
        things.Add(std::move(element));
        things.Sort();
        renderer.Things = &things;
        ASSERT_TRUE(renderer.DrawThings());
        // Inside region 1's shape: the texture darkened by the tint.
        const int32_t x = (150 + c.offsetX) * c.zoom / 100, y = (60 + c.offsetY) * c.zoom / 100;
        // The point 150, 60 lies 50 right and 60 down in region 1's box, within the lower left
        // half. At zoom 80 with offset 30, 10 it is pixel 144, 56. The grey 250 under a tint of 64
        // gives 250 * 64 / 255 = 62, which is 0x3E.
        EXPECT_EQ(orbtest::PixelAt(window, x, y), 0x3E3E3Eu) << c.zoom << " " << c.offsetX;
        renderer.Things = nullptr;
    }
    FreeMediaLibrarian();
    UnbindPrimitives();
    plat::front::SetMainWindow(nullptr);
    orbtest::CloseOffscreen(window);
}

// Frames of the map drawn through the renderer with its kept picture and
// without it come out byte for byte alike, through frames that copy the
// kept picture and frames where something changed: the hover tint, a
// scroll, a region's colour, the zoom.
TEST_F(MapLayer, TheKeptPictureDrawsTheSamePixelsAsDrawingEveryThing) {
    constexpr int32_t width = 600, height = 160;
    plat::front::TWindow window;
    if (!orbtest::OpenOffscreen(window, width, height)) GTEST_SKIP() << "no offscreen video";
    plat::front::SetMainWindow(&window);
    plat::front::TPrimitives outline, filled;
    outline.SetScreen(&window);
    filled.SetScreen(&window);
    BindPrimitives(&outline, &filled);
    orbtest::TempDir graphics;
    // Gradients, so that scaling, filtering and placing show in the pixels.
    const auto picture = [&](const std::string& name, int w, int h, int seed) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        auto* bytes = static_cast<uint8_t*>(surface->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are stepped by the pitch, because SDL may pad them: 90 pixels of 3 bytes
                // are 270, which is not a multiple of 4.
                uint8_t* px = bytes + y * surface->pitch + x * 3;
                // The values may pass 255 and wrap in the cast, which still gives a pattern that
                // changes from pixel to pixel. The seed makes each picture differ.
                px[0] = static_cast<uint8_t>(x * 5 + seed * 40);
                px[1] = static_cast<uint8_t>(y * 3 + seed * 17);
                px[2] = static_cast<uint8_t>((x + y) * 2 + seed);
            }
        SDL_SaveBMP(surface, (graphics / name).c_str());
        SDL_FreeSurface(surface);
    };
    for (int32_t r = 0; r < regiontest::RegionWorldState::RegionCount; ++r) {
        def(r).Bitmap = "Rgn" + std::to_string(r) + ".bmp";
        picture(def(r).Bitmap, 90, 90, r);
    }
    picture("RedAlt32.bmp", 32, 32, 7);
    picture("Railway32.bmp", 32, 32, 9);
    picture("Tile.bmp", 64, 64, 11);
    picture("MapBack.bmp", 64, 64, 13);
    CreateMediaLibrarian(window.Renderer(), graphics.path());
    // Tiles are on here, so the kept picture has a background that stays still while the regions
    // scroll.
    Settings().sysMapBackTexSize = 64;
    Settings().FoWActivated = true;
    borderOnFirstEdge(1);
    railwayFrom(3);
    // The regions' shapes cover their pictures' box, so the hover tint shows.
    def(2).Triangles.Get(0)->Y2 = 90;

    // Changing the alpha alone makes a mark pulse; changing `green` makes it a new, steady colour.
    // The steps use both.
    const auto mark = [&](int32_t r, uint8_t alpha, uint8_t green = 200) {
        world.table().MarkOverlay(r, 1);
        rec(r).OverlayColor = MakeColor(230, green, 30, alpha);
        rec(r).OverlayBitmap = NothingBitmap;
    };
    TGroup* moving = world.addGroup(world.addFaction("KSH"), 4);
    moving->SpecOrders.Add(31);
    // The target is region 0, apart from the marked regions 1 and 2 and the battle's region 3.
    moving->RedeployRegion = 0;

    using Pixels = std::vector<uint32_t>;
    // Each step changes one input (or none) before its frame.
    struct Step {
        // Named in failure messages and also compared by text in `run`, so renaming a "pulse still
        // kept" or "pulse patched" step switches its extra check off.
        const char* name;
        std::function<void()> change;
        // False for the first step, which has no frame before it to differ from.
        bool changes;  // the frame differs from the one before
        bool copied;   // the kept picture is copied (with it)
    };
    // The steps build on each other and can't be reordered. The pattern is that a change is drawn
    // in full, the next like frame is drawn in full again, and the third copies the kept picture.
    // An alpha pulse doesn't restart this, as the mark is on its own element.
    const std::vector<Step> steps = {
        {"first", [] {}, false, false},
        {"kept", [] {}, false, false},
        {"copied", [] {}, false, true},
        {"hover", [&] { sim.CurRegion = 2, fe.HoverUID = mainMapUID; }, true, false},
        {"hover again", [] {}, false, false},
        {"hover kept", [] {}, false, true},
        {"scroll", [&] { view.OffsetX -= 17, sim.VisibleRegionsChanged = true; }, true, false},
        {"after scroll", [] {}, false, false},
        {"scroll kept", [] {}, false, true},
        {"region colour", [&] { rec(4).BlockState = 1; }, true, false},
        {"colour again", [] {}, false, false},
        {"colour kept", [] {}, false, true},
        {"zoom", [&] { view.Zoom = 60, sim.VisibleRegionsChanged = true; }, true, false},
        {"zoom again", [] {}, false, false},
        {"zoom kept", [] {}, false, true},
        // Region 1's mark pulses beside region 2's steady one: from the
        // third pulse on, the map with its steady tint is copied and only
        // the pulsing shape is drawn.
        {"marks", [&] { mark(1, 100), mark(2, 120, 40); }, true, false},
        {"pulse", [&] { mark(1, 170); }, true, false},
        {"pulse again", [&] { mark(1, 100); }, true, false},
        {"pulse kept", [&] { mark(1, 170); }, true, true},
        {"pulse still kept", [&] { mark(1, 100); }, true, true},
        // Pulsing on under its border and the railway: once the things above
        // the pulse settle, they are kept too and only the mark's rectangle
        // is drawn again (the frame of "pulse patched").
        {"pulse on 1", [&] { mark(1, 130); }, true, true},
        {"pulse on 2", [&] { mark(1, 160); }, true, true},
        {"pulse on 3", [&] { mark(1, 190); }, true, true},
        {"pulse on 4", [&] { mark(1, 220); }, true, true},
        {"pulse on 5", [&] { mark(1, 250); }, true, true},
        {"pulse on 6", [&] { mark(1, 140); }, true, true},
        {"pulse on 7", [&] { mark(1, 110); }, true, true},
        {"pulse on 8", [&] { mark(1, 80); }, true, true},
        {"pulse on 9", [&] { mark(1, 50); }, true, true},
        {"pulse on 10", [&] { mark(1, 20); }, true, true},
        {"pulse on 11", [&] { mark(1, 70); }, true, true},
        {"pulse on 12", [&] { mark(1, 120); }, true, true},
        {"pulse on 13", [&] { mark(1, 170); }, true, true},
        {"pulse on 14", [&] { mark(1, 210); }, true, true},
        {"pulse on 15", [&] { mark(1, 180); }, true, true},
        {"pulse patched", [&] { mark(1, 90); }, true, true},
        {"pulse patched again", [&] { mark(1, 150); }, true, true},
        {"steady mark moves under the patch", [&] { mark(2, 200, 90); }, true, false},
        // The battle's region pulses in its picture, a redeployment's target
        // likewise: the map is copied from the third frame on.
        {"battle", [&] { sim.BattleRegion = 3, view.FrameCount = 4; }, true, false},
        {"battle pulse", [&] { view.FrameCount = 8; }, true, false},
        {"battle kept", [&] { view.FrameCount = 12; }, true, true},
        {"battle hovered", [&] { sim.CurRegion = 3, view.FrameCount = 16; }, true, false},
        {"hovered pulse", [&] { view.FrameCount = 20; }, true, false},
        {"hovered kept", [&] { view.FrameCount = 3; }, true, true},
        // (Without the fog, which hides a target's pulse without a player.)
        {"redeployment",
         [&] { sim.BattleRegion = -1, sim.SelGroup = moving, Settings().FoWActivated = false; },
         true, false},
        {"target pulse", [&] { view.FrameCount = 7; }, true, false},
        {"target kept", [&] { view.FrameCount = 11; }, true, true},
    };
    // Plays all steps on one renderer and returns a picture of each frame. It first resets what
    // the steps change, so that both runs start alike and their pictures can be compared one to
    // one.
    const auto run = [&](bool keep) {
        // Starts at 70, so the six regions, 590 units wide, fit in the window, and the step to 60
        // is a real change.
        view.Zoom = 70;
        view.OffsetX = 0;
        sim.CurRegion = -1;
        fe.HoverUID = -1;
        rec(4).BlockState = 0;
        sim.BattleRegion = -1;
        sim.SelGroup = nullptr;
        view.FrameCount = 0;
        Settings().FoWActivated = true;
        // Marks of the previous run would otherwise already show in the first frame.
        world.table().ClearOverlays();
        // One renderer for the whole run, since what it keeps from earlier frames is what is being
        // tested.
        TRenderer renderer(width, height);
        // The one difference between the two runs.
        renderer.KeepUnchanged = keep;
        std::vector<Pixels> shots;
        size_t beforePatch = 0;
        for (const Step& step : steps) {
            step.change();
            // The segments are rebuilt for each frame, so that a border left over from an earlier
            // view can't be the cause of a difference.
            sim.VisibleRegionsChanged = true;
            frame();
            renderer.RenderInfos.Zoom = view.Zoom;
            renderer.RenderInfos.OffsetX = view.OffsetX;
            renderer.RenderInfos.OffsetY = view.OffsetY;
            things.Add(std::move(element));
            things.Sort();
            renderer.Things = &things;
            EXPECT_TRUE(renderer.DrawThings()) << step.name;
            // Checked in both directions: the copying steps must copy, the others must not, and
            // with keeping off nothing may be copied at all. Equal pixels alone would also pass if
            // the kept picture were never used.
            EXPECT_EQ(renderer.KeptThingsDrawn() > 0, keep && step.copied) << step.name;
            // Remembers how many things the copy stood for while just the map below the pulse was
            // kept.
            if (keep && std::string(step.name) == "pulse still kept")
                beforePatch = static_cast<size_t>(renderer.KeptThingsDrawn());
            // The patch keeps the border and the railway above the mark.
            if (keep && std::string(step.name).starts_with("pulse patched")) {
                // More than one above the earlier count means at least two further things, which
                // the border and the railway account for.
                EXPECT_GT(static_cast<size_t>(renderer.KeptThingsDrawn()), beforePatch + 1)
                    << step.name;
            }
            // One 32-bit number per pixel, to match the XRGB8888 format and the row length of
            // width * 4 bytes asked for below.
            Pixels shot(static_cast<size_t>(width) * height);
            SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_XRGB8888, shot.data(),
                                 width * 4);
            shots.push_back(std::move(shot));
        }
        renderer.Things = nullptr;
        return shots;
    };
    const std::vector<Pixels> plain = run(false);
    const std::vector<Pixels> kept = run(true);
    ASSERT_EQ(plain.size(), kept.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_TRUE(plain[i] == kept[i]) << steps[i].name;
        // Each change shows: the frames are not all one picture.
        if (steps[i].changes) {
            // Reading i - 1 is sound because the first step has `changes` false.
            EXPECT_FALSE(plain[i] == plain[i - 1]) << steps[i].name;
        }
    }
    FreeMediaLibrarian();
    UnbindPrimitives();
    plat::front::SetMainWindow(nullptr);
    orbtest::CloseOffscreen(window);
}

// ---------------------------------------------------------------------------
// The tooltip and the zoom's label font.

struct Tooltip : ::testing::Test {
    TRenderInfos view;
    TListThings things{"frame"};
    // A clock that moves just when a test adds to it, in milliseconds. It starts well above 0, and
    // the last input is set to the same moment, so the idle time begins at zero.
    uint32_t now = 100000;
    Tooltip() {
        // The tick source refers to this fixture's `now`, so the destructor has to take it away
        // before the fixture is gone.
        plat::SetTickSource([this] { return now; });
        MediaService().GetMediaInfo = [](const std::string&, bool) {
            static const int entry = 0;
            return reinterpret_cast<const TMediaInfo*>(&entry);
        };
        MediaService().GetImageWidth = [](const std::string&) { return 8; };
        MediaService().GetImageHeight = [](const std::string&) { return 8; };
        view.Width = 800;
        view.Height = 600;
        view.LastInputTick = now;
    }
    ~Tooltip() override { plat::SetTickSource(nullptr); }
    // The tooltip's box is the thing on layer 200, its text on 201. Null means that no tooltip is
    // shown.
    const TThing* box() const {
        for (int i = 0; i < things.Count(); ++i)
            if (things.GetThing(i)->Z == 200) return things.GetThing(i);
        return nullptr;
    }
};

TEST_F(Tooltip, ShowsAfterItsDelaySinceTheLastInput) {
    // With no delay the box shows at once, although no time has passed since the input.
    Settings().ToolTipDelay = 0;
    ShowToolTip(things, {"Open the market"}, true, view);
    EXPECT_NE(box(), nullptr);
    things.Clear();
    Settings().ToolTipDelay = 2;  // 2 x 400 ms
    // 799 of the 800 ms: still hidden. One more reaches the limit exactly and shows it, so the
    // limit itself counts.
    now += 799;
    ShowToolTip(things, {"Open the market"}, true, view);
    EXPECT_EQ(box(), nullptr);
    now += 1;
    ShowToolTip(things, {"Open the market"}, true, view);
    EXPECT_NE(box(), nullptr);
}

TEST_F(Tooltip, TheBoxStaysInsideTheWindow) {
    const std::string line = "Open the market";
    // Measured instead of written as a number, with the font the expected box size goes by, so the
    // test holds for any font metrics.
    const int32_t w = GetTextWidth(line, "0");
    const int32_t h = GetFontSize("0") + 3 + 4;
    struct Case {
        int32_t mouseX, mouseY, x, y;
    };
    // Near the right edge the box beside the pointer would cross it by a
    // little: it goes to the pointer's left as well.
    const int32_t near = 785 - w - 16;
    // Normally the box is 35 right of the pointer and 20 below. On the left its right edge falls 3
    // short of the pointer: for 790 it starts at 772 - w and ends at 787. Above, for 590, its
    // bottom is at 567. Each direction turns on its own, and near the top it stays below.
    for (const Case c : {Case{100, 100, 135, 120}, Case{790, 100, 810 - w - 8 - 30, 120},
                         Case{100, 590, 135, 595 - h - 8 - 20}, Case{100, 5, 135, 25},
                         Case{near, 100, near + 20 - w - 8 - 30, 120}}) {
        // box() returns the first match, so the previous row's box has to go.
        things.Clear();
        view.MouseX = c.mouseX;
        view.MouseY = c.mouseY;
        ShowToolTip(things, {line}, false, view);
        const TThing* b = box();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->X, c.x) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(b->Y, c.y) << c.mouseX << "," << c.mouseY;
        EXPECT_LE(b->X + w + 15, view.Width) << c.mouseX;
        ASSERT_EQ(b->Slaves.Count(), 1);
        // The box's size is in its single slave: the text's width plus 15, and the height.
        EXPECT_EQ(b->Slaves.Get(0)->P[0], w + 15);
        EXPECT_EQ(b->Slaves.Get(0)->P[1], h);
        // The text sits in the box.
        for (int i = 0; i < things.Count(); ++i)
            if (things.GetThing(i)->Z == 201) {
                EXPECT_EQ(things.GetThing(i)->X, b->X);
                EXPECT_EQ(things.GetThing(i)->Y, b->Y);
            }
    }
}

TEST(ZoomFont, FontAndOffsetByZoom) {
    struct Case {
        int32_t zoom;
        const char* font;
        int32_t offset;
    };
    // The font changes just past 120 and just below 80; both limits themselves still use "0". From
    // 100 up the offsets fit (zoom - 100) / 20 rounded down: 121 gives 1 and 200 gives 5.
    for (const Case c :
         {Case{100, "0", 0}, Case{120, "0", 1}, Case{121, "1", 1}, Case{200, "1", 5},
          Case{80, "0", -1}, Case{79, "6", -1}, Case{60, "6", -4}, Case{30, "6", -7}}) {
        std::string font;
        // No row expects 99, so an offset that GetZoomFont leaves unset fails the test.
        int32_t offset = 99;
        GetZoomFont(c.zoom, font, offset);
        EXPECT_EQ(font, c.font) << c.zoom;
        EXPECT_EQ(offset, c.offset) << c.zoom;
    }
}

}  // namespace
