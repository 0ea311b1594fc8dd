// The region blocks of a whole game on the demo map: every region's
// "{GlobalRegionData}" and every faction's "{Region}" blocks with their
// structures read back byte for byte in both forms; the lane traffic of the
// demo lanes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Names a file in the module directory itself, not in the temporary copy, so it serves for reading
// only.
std::string demo(const std::string& rel) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/" + rel;
}

// Definition numbers as InitStructureStruc takes them. They have to agree with the demo module's
// structure files, since nothing here looks a structure up by name.
constexpr int32_t DemoHarbour = 0, DemoStockade = 1, DemoCity = 2, DemoGrainFields = 4,
                  DemoTradingPost = 8;

class DemoRegionsTest : public ::testing::Test {
protected:
    DemoRegionsTest() {
        // The definitions, the settings and the game live in process-wide slots. They are emptied
        // before the set-up as well as in the destructor, so that neither an earlier test's
        // leftovers nor this one's reach another.
        resetAll();
        TFileParser::MakeAliases(demo("Aliases"));
        CreateTerrainDefs(demo("GameData/Terrains"));
        CreateAreas(demo("GameData/Areas.ini"), demo("GameData/AreasExtInfos.ini"));
        CreateTheaters();
        CreateStrucDefs(demo("GameData/Structures"));
        CreateFactionDefs(demo("GameData/Factions"));
        // The map reads a copy: it writes its region cache beside the files.
        for (const auto& e : std::filesystem::directory_iterator(demo("GameData/Regions"))) {
            std::string data;
            plat::readFile(e.path().string(), data);
            tmp.write("GameData/Regions/" + e.path().filename().string(), data);
        }
        // A lane whose end lies on no region comes first: the others are
        // still read.
        std::string lanes;
        plat::readFile(demo("GameData/Map.ini"), lanes);
        // The extra block goes in front of the demo's own lanes and so takes index 0. The demo's
        // two lanes move up to 1 and 2, which are the numbers LaneTraffic uses.
        tmp.write("GameData/Map.ini",
                  "{ORB_Lanes}\r\n0\r\nLost Road\r\n-9000|-9000|0|1700|2900|0\r\n{/ORB_Lanes}\r\n" +
                      lanes);
        CreateRegionDefs(tmp / "GameData/Regions");
        game = &CreateGameSim();
        game->Factions = std::make_unique<TFactions>(game);
        // One faction per definition, in definition order, so faction(i) belongs to definition i.
        // The factions have to exist before newTable, which writes the table's address into their
        // list.
        for (int32_t i = 0; i < FactionDefs().Count(); ++i)
            game->Factions->Add(TFaction::Create(game->Factions.get(), i));
        newTable();
        log.clear();
    }
    ~DemoRegionsTest() override { resetAll(); }
    // The game goes first, while the definitions its factions, regions and structures were made
    // from are still there.
    static void resetAll() {
        plat::GlobalSlot<TGameSim>().reset();
        ResetRegionDefs();
        ResetAreas();
        GameDB().StrucDefs.reset();
        GameDB().FactionDefs.reset();
        GameDB().TerrainDefs.reset();
        plat::GlobalSlot<TSettings>().reset();
        FreeFileParser();
        plat::GlobalSlot<TUIDCounters>().reset();
        plat::GlobalSlot<TRandomState>().reset();
    }
    // Replaces the region table, which destroys the old one. The faction list keeps a plain
    // pointer to the table, so it has to be set again each time or it would point at the destroyed
    // table. The factions and their region records are left as they are; callers clear those
    // themselves.
    void newTable() {
        game->RegionCmns = std::make_unique<TRegionCmns>(game);
        game->Factions->RegionCmns = game->RegionCmns.get();
    }
    TRegionCmns& table() { return *game->RegionCmns; }
    TFaction* faction(int32_t i) { return game->Factions->Get(i); }
    // Puts a structure of the given definition and level into the faction's record of the region,
    // with Fetch asked to make the record if there is none. The plain pointer is taken before
    // AddStructure, which may take over what s holds. The answer is null when the region refuses
    // the structure.
    TStructure* build(TFaction* f, int32_t region, int32_t def, int32_t level) {
        TRegion* r = f->Regions.Fetch(region, true);
        TStructureStruc rec = InitStructureStruc(def, f->GetUID());
        rec.Level = level;
        auto s = TStructure::Create(&r->Structures, rec);
        TStructure* raw = s.get();
        return r->AddStructure(s) ? raw : nullptr;
    }

    // Element 0: the region table's blocks; then one text per faction.
    std::vector<std::string> saveAll() {
        std::vector<std::string> out;
        plat::TStringList commons;
        for (int32_t i = 0; i < table().Count(); ++i) {
            plat::TStringList block;
            // Each common region is written into a fresh list and then appended, while the faction
            // records below all go into one list that grows. The checks are EXPECT and not ASSERT
            // because a function that returns a value cannot use the fatal form.
            EXPECT_TRUE(table().Get(i)->Serialize(block));
            commons.AddStrings(block);
        }
        out.push_back(commons.Text());
        for (int32_t i = 0; i < game->Factions->Count(); ++i) {
            plat::TStringList records;
            TListRegions& list = faction(i)->Regions;
            for (int32_t k = 0; k < list.Count(); ++k) EXPECT_TRUE(list.Get(k)->Serialize(records));
            out.push_back(records.Text());
        }
        return out;
    }
    // A fresh table and fresh faction records read from the texts, then
    // the recomputation that follows a load.
    void loadAll(const std::vector<std::string>& texts) {
        // The table is replaced before its blocks are read, so a field missing from the text
        // cannot survive from the old state. The faction lists are cleared below for the same
        // reason.
        newTable();
        plat::TStringList commons;
        commons.SetText(texts[0]);
        plat::TStringList block;
        int index = 0;
        while (TFileParser::ReadNextRecord(commons, "{GlobalRegionData}", "{/GlobalRegionData}",
                                           index, block)) {
            // The caller keeps the reading position: it starts at 0 for each text and is stepped
            // on after each block, so that the next search does not begin at the block just read.
            ++index;
            EXPECT_TRUE(table().UnSerializeRegion(block));
        }
        for (int32_t i = 0; i < game->Factions->Count(); ++i) {
            TListRegions& list = faction(i)->Regions;
            list.Clear();
            plat::TStringList records;
            // Element 0 holds the table's blocks, so faction i reads element i + 1; the order has
            // to match that of saveAll.
            records.SetText(texts[static_cast<size_t>(i) + 1]);
            index = 0;
            while (TFileParser::ReadNextRecord(records, "{Region}", "{/Region}", index, block)) {
                ++index;
                auto r = TRegion::CreateFromText(block, &list);
                // A fatal failure leaves loadAll only, not the test that called it; the caller
                // goes on with a partly loaded game.
                ASSERT_NE(r, nullptr);
                EXPECT_TRUE(list.Add(r));
            }
        }
        EXPECT_TRUE(table().OrbLanesUpdates());
        EXPECT_TRUE(table().BaseUpdates());
        EXPECT_TRUE(table().BlockadeUpdates());
    }

    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    TGameSim* game = nullptr;
};

}  // namespace

TEST_F(DemoRegionsTest, GameRegionBlocksRoundTripInBothForms) {
    ASSERT_GT(table().Count(), 30);
    ASSERT_GE(game->Factions->Count(), 3);
    Settings().rulSocialMode = 2;
    for (bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "keyed" : "plain");
        // The form is chosen before anything is saved, and each pass starts from a new table and
        // empty faction records. The second form thus cannot pass on values left by the first.
        Settings().sysOldLoading = keyed;
        newTable();
        for (int32_t i = 0; i < game->Factions->Count(); ++i) faction(i)->Regions.Clear();
        // Populations, shares and dynamic graphics over the map.
        for (int32_t r = 0; r < table().Count(); r += 3) {
            TRegionCmn& c = *table().Get(r);
            c.SetPopPeasants(1000 + r);
            c.SetPopWorkers(300 + r);
            c.SetPopMiddle(40);
            c.SetPopServiles(r % 2);
            c.GetPopulation();
            c.SetMilitancy(r);
            // The two shares fall on different entries and add up to 100. For region 9 entry 4
            // gets 80 and entry 0 gets 20, because the second index wraps round.
            c.EthnicShares.Add(r % 5, 80);
            c.EthnicShares.Add((r + 1) % 5, 20);
            c.PlannedCityName = "Nova " + c.Name;
            c.AddDynGraphic("Ruins.png", "RuinsSnow.png", 1, "Old walls", -999, -999, -1);
            c.AddDynGraphic("Flood.png", "", 2, "", 10, 20, 12);
            c.SupplyFlow[3] = r;
            c.LegitOwnerUID = faction(r % 3)->GetUID();
        }
        // Structures and colonial standing of several factions.
        build(faction(0), 2, DemoCity, 8);
        build(faction(0), 2, DemoGrainFields, 2);
        build(faction(0), 2, DemoGrainFields, 3);
        build(faction(1), 7, DemoStockade, 2);
        build(faction(2), 14, DemoTradingPost, 1);
        TRegion* colony = faction(2)->Regions.Fetch(14, true);
        colony->SetColonialPen(60);
        colony->SetColStatus(2);
        TRegion* national = faction(1)->Regions.Fetch(9, true);
        // No colonial penetration is set for this record. The 101 checked after the load comes
        // with status 6, unlike the 60 that was set by hand for the colony in region 14.
        national->SetColStatus(6);
        faction(0)->Regions.Fetch(2, false)->SetControl(80);
        // The updates run before the first save because loadAll runs them too. Saving a state that
        // had not been through them could differ from the reloaded one in derived values alone.
        ASSERT_TRUE(table().BaseUpdates());

        const std::vector<std::string> first = saveAll();
        loadAll(first);
        EXPECT_EQ(saveAll(), first);
        // Equal texts would not show a value that both saves leave out or write wrongly in the
        // same way, so a few fields are checked directly on the loaded objects.
        EXPECT_EQ(table().Get(2)->Owner, faction(0));
        EXPECT_EQ(faction(2)->Regions.Fetch(14, false)->ColStatus, 2);
        EXPECT_EQ(faction(2)->Regions.Fetch(14, false)->ColonialPen, 60);
        EXPECT_EQ(faction(1)->Regions.Fetch(9, false)->ColonialPen, 101);
        EXPECT_EQ(table().Get(3)->GetPopulation(), 1000 + 3 + 300 + 3 + 40 + 1);
        EXPECT_EQ(table().Get(3)->PlannedCityName, "Nova " + table().Get(3)->Name);
        // The 12 is the last argument given with the flood graphic above; the ruins graphic passed
        // -1 there. The answer is asked of the region definition, not of the common region that
        // holds the graphics.
        EXPECT_EQ(RegionDefs().Get(3)->GetTerrainType(), 12);
        // A second round trip, this time starting from loaded objects, shows that the text does
        // not drift with repeated saving and loading.
        loadAll(saveAll());
        EXPECT_EQ(saveAll(), first);
    }
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.problems().empty()) << log.problems().front();
}

// Sea lanes carry the harbour levels of their ends; a rail lane needs a
// working railroad; a lane with an end on no region is passed over.
TEST_F(DemoRegionsTest, LaneTraffic) {
    // Three lanes: the added one that ends on no region, with an origin of -1, then the demo's
    // two. A bad lane keeps its index, so the numbers of the later lanes do not shift.
    TRegionDefs& map = RegionDefs();
    ASSERT_EQ(map.LaneKinds.Count(), 3);
    EXPECT_EQ(map.GetSeaLaneOrigin(0), -1);
    const int32_t o = map.GetSeaLaneOrigin(1), d = map.GetSeaLaneDestination(1);
    ASSERT_GE(o, 0);
    ASSERT_GE(d, 0);
    ASSERT_NE(o, d);
    // The ends get different levels, 2 and 3, so that the checks tell them apart: each end's
    // traffic is the level of its own harbour, neither the sum nor the smaller of the two.
    build(faction(0), o, DemoHarbour, 2);
    build(faction(1), d, DemoHarbour, 3);
    ASSERT_TRUE(table().BaseUpdates());
    ASSERT_TRUE(table().BlockadeUpdates());
    ASSERT_TRUE(table().OrbLanesUpdates());
    EXPECT_EQ(table().Get(o)->LaneTraffic, 2);
    EXPECT_EQ(table().Get(d)->LaneTraffic, 3);
    // The lists hold lane indices, hence 1 for the first demo lane. The origin keeps it among its
    // outgoing lanes, the destination among its incoming ones.
    EXPECT_EQ(table().Get(o)->LanesOut.Items(0), 1);
    EXPECT_EQ(table().Get(d)->LanesIn.Items(0), 1);

    // Closing the harbour at one end stops the whole lane: the origin, whose own harbour still
    // works, falls to 0 as well. The emptied list shows that each update starts afresh and does
    // not add to the last result.
    faction(1)->Regions.Fetch(d, false)->HarborOperating = 0;
    ASSERT_TRUE(table().OrbLanesUpdates());
    EXPECT_EQ(table().Get(o)->LaneTraffic, 0);
    EXPECT_EQ(table().Get(o)->LanesOut.Count(), 0);

    // The rail lane.
    const int32_t ro = map.GetSeaLaneOrigin(2), rd = map.GetSeaLaneDestination(2);
    ASSERT_GE(ro, 0);
    ASSERT_GE(rd, 0);
    build(faction(2), ro, DemoCity, 8);
    build(faction(2), rd, DemoStockade, 1);
    ASSERT_TRUE(table().BaseUpdates());
    // Only the origin's transport level changes; the destination stays at 4, so one unfit end is
    // enough to stop the lane. The level is written after BaseUpdates and only the lane update
    // follows, so it is the value that update reads. The level that stops the lane comes first,
    // and the second pass shows the traffic coming back.
    for (int32_t level : {131, 3}) {
        SCOPED_TRACE(level);
        table().Get(ro)->TransportLvl = level;
        table().Get(rd)->TransportLvl = 4;
        ASSERT_TRUE(table().OrbLanesUpdates());
        EXPECT_EQ(table().Get(ro)->RailLaneTraffic, level == 3 ? 9 + 2 : 0);
        EXPECT_EQ(table().Get(rd)->LaneTraffic, level == 3 ? 2 : 0);
    }
}

namespace {

// The border drawing pairs outline edge i with neighbour entry i: each
// region lists one entry per edge, naming the region across it (which
// names this region back across the same edge, run the other way) or -1.
TEST_F(DemoRegionsTest, EveryOutlineEdgeHasItsNeighbourEntryInOrder) {
    // The neighbour across an edge is looked up by coordinates, so the test depends on both
    // regions using exactly the same corner points for their common border.
    const TRegionDefs& map = RegionDefs();
    ASSERT_EQ(map.Count(), 42);
    for (int32_t r = 0; r < map.Count(); ++r) {
        const TRegionDef& def = *map.At(r);
        // Equal counts are required before the loop, because one index i reads both lists.
        ASSERT_EQ(def.Adjacency.Count(), def.Segments.Count()) << def.Name;
        for (int32_t i = 0; i < def.Segments.Count(); ++i) {
            const int32_t n = def.Adjacency.Items(i);
            if (n == -1) continue;
            const TSegment& edge = *def.Segments.Get(i);
            const TRegionDef& other = *map.At(n);
            bool back = false;
            for (int32_t j = 0; j < other.Segments.Count(); ++j) {
                const TSegment& e = *other.Segments.Get(j);
                // Both outlines run round their region in the same sense, so a shared edge appears
                // with its ends swapped: (0,0) to (5,0) here is (5,0) to (0,0) over there. Finding
                // the edge is not enough; its own neighbour entry must name region r.
                if (e.X1 == edge.X2 && e.Y1 == edge.Y2 && e.X2 == edge.X1 && e.Y2 == edge.Y1)
                    back = other.Adjacency.Items(j) == r;
            }
            EXPECT_TRUE(back) << def.Name << " edge " << i << " names " << other.Name;
        }
    }
}

}  // namespace
