// Region run-time records: the "{GlobalRegionData}" block in both forms,
// malformed and short blocks, dynamic graphics, setters and population
// changes.
#include <gtest/gtest.h>

#include "RegionWorld.h"
#include "support/ChiSquare.h"

using namespace regiontest;

namespace {

class RegionCommonTest : public RegionWorld {
protected:
    // A record with every saved field away from its initial value.
    void fill(TRegionCmn& r) {
        r.PopBehavior = 3;
        r.SetForage(1);
        r.SetLoyalty(42);
        r.VP = 7;
        r.BlockState = 5;
        r.TransportLvl = 131;
        r.SetSupplyStock(11);
        r.SetAmmoStock(12);
        r.SetPowerStock(13);
        r.SupplyProd = -4;
        r.AmmoProd = 5;
        r.PowerProd = 6;
        r.SetMoneyProd(21);
        r.SetWSUProd(22);
        r.SetConsProd(23);
        r.CityStyle = 7;
        r.SetDevelopment(77);
        r.PlannedCityName = "New Ashmere";
        r.SetPopAristos(10);
        r.SetPopUpper(20);
        r.SetPopMiddle(30);
        r.SetPopWorkers(40);
        r.SetPopPeasants(50);
        r.SetPopServiles(60);
        r.SetPopulation(210);
        r.SetMilitancy(15);
        r.SetEducation(25);
        r.SetContentment(35);
        r.ReligionShares.Add(1, 70);
        r.ReligionShares.Add(3, 30);
        r.EthnicShares.Add(2, 100);
        r.ResourceSites.Add(4, 3);
        r.DiscoveredSites.Add(4, 2);
        for (size_t i = 0; i < r.SupplyFlow.size(); ++i)
            r.SupplyFlow[i] = static_cast<int32_t>(i) * 3 - 5;
        r.AddDynGraphic("Marsh.png", "MarshSnow.png", 1, "Drowned fields", 40, 30, 9);
        r.AddDynGraphic("Burnt.png", "Burnt.png", 2, "Ash, and more ash", -999, -999, 12);
        r.AddDynGraphic("Camp.png", "", 1, "", 5, 6, -1);
        r.LegitOwnerUID = 2;
        r.MaxTrench = 3;
        r.TrafficWeight = 140;
        r.CrossingRegions = {4, -1, 1};
    }
    std::string save(TRegionCmn& r) {
        plat::TStringList l;
        EXPECT_TRUE(r.Serialize(l));
        return l.Text();
    }
};

}  // namespace

// Load, save, load, save gives the same bytes in both forms, and the
// keyed form keeps everything the plain form keeps.
TEST_F(RegionCommonTest, BlockRoundTripsInBothForms) {
    for (bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "keyed" : "plain");
        Settings().sysOldLoading = keyed;
        TRegionCmns source(game, RegionCount);
        fill(*source.Get(2));
        const std::string first = save(*source.Get(2));

        TRegionCmns loaded(game, RegionCount);
        ASSERT_TRUE(loaded.UnSerializeRegion(lines(first)));
        TRegionCmn& r = *loaded.Get(2);
        EXPECT_EQ(save(r), first);

        // Every field came back, the dynamic graphics in their order.
        EXPECT_EQ(r.GetStoredPopulation(), 210);
        EXPECT_EQ(r.PopServiles, 60);
        EXPECT_EQ(r.Militancy, 15);
        EXPECT_EQ(r.Education, 25);
        EXPECT_EQ(r.Contentment, 35);
        EXPECT_EQ(r.PopBehavior, 3);
        EXPECT_EQ(r.PlannedCityName, "New Ashmere");
        EXPECT_EQ(r.ReligionShares.Serialize(), "1|70|3|30|");
        EXPECT_EQ(r.EthnicShares.Serialize(), "2|100|");
        EXPECT_EQ(r.DiscoveredSites.Serialize(), "4|2|");
        EXPECT_EQ(r.SupplyFlow[11], 28);
        EXPECT_EQ(r.LegitOwnerUID, 2);
        EXPECT_EQ(r.MaxTrench, 3);
        EXPECT_EQ(r.TrafficWeight, 140);
        EXPECT_EQ(r.CrossingRegions, (std::array<int32_t, 3>{4, -1, 1}));
        ASSERT_EQ(r.DynGraphics.Count(), 3);
        EXPECT_EQ(r.DynImages[0], "Marsh.png");
        EXPECT_EQ(r.DynTooltips[1], "Ash, and more ash");
        EXPECT_EQ(r.GetTerrainOverride(), 12);

        TRegionCmns again(game, RegionCount);
        ASSERT_TRUE(again.UnSerializeRegion(lines(save(r))));
        EXPECT_EQ(save(*again.Get(2)), first);
    }
}

// Past its first lines the keyed form is read by key wherever a line
// stands: blanks around a key, unknown keys and lines without "=" are
// passed over, and a later line of the same key wins.
TEST_F(RegionCommonTest, KeyedLinesAreReadByKeyInAnyOrder) {
    Settings().sysOldLoading = true;
    TRegionCmns source(game, RegionCount);
    fill(*source.Get(2));
    plat::TStringList l = lines(save(*source.Get(2)));
    const int end = l.Count() - 1;
    l.Insert(end, "  Militancy  = 44 ");
    l.Insert(end, "Unheard=5");
    l.Insert(end, "no key here");
    l.Insert(18, "MaxTrench=9");
    l.Insert(18, "PlannedCityName= Old Ashmere ");
    TRegionCmns loaded(game, RegionCount);
    ASSERT_TRUE(loaded.UnSerializeRegion(l));
    const TRegionCmn& r = *loaded.Get(2);
    EXPECT_EQ(r.Militancy, 44);
    EXPECT_EQ(r.MaxTrench, 3);  // the written line comes after the inserted one
    EXPECT_EQ(r.PlannedCityName, "New Ashmere");
    EXPECT_EQ(r.TrafficWeight, 140);
    EXPECT_EQ(r.CrossingRegions, (std::array<int32_t, 3>{4, -1, 1}));
}

// The keyed form keeps the lines a positional reader takes where they were.
TEST_F(RegionCommonTest, KeyedFormKeepsItsFirstLines) {
    TRegionCmn& r = common(1);
    fill(r);
    plat::TStringList l;
    r.Serialize(l);
    EXPECT_EQ(l[0], "{GlobalRegionData}");
    EXPECT_EQ(l[1], "UID=1");
    EXPECT_EQ(l[2], "Development=77");
    EXPECT_EQ(l[17], "CityStyle=7");
    EXPECT_EQ(l[18], "SupplyFlow=-5|-2|1|4|7|10|13|16|19|22|25|28");
    EXPECT_EQ(l[19].rfind("DynGraphics=Camp.png||-1|6|5||1|PH1|PH2|PH3|PH4|PH5\xA7", 0), 0u);
    EXPECT_EQ(l[l.Count() - 1], "{/GlobalRegionData}");
}

// A new record with no block of its own writes the plain form's initial
// values and reads them back.
TEST_F(RegionCommonTest, NewRecordDefaults) {
    TRegionCmn& r = common(0);
    EXPECT_EQ(r.Development, 60);
    EXPECT_EQ(r.Loyalty, -1);
    EXPECT_EQ(r.FogState, -1);
    EXPECT_EQ(r.Name, "Ashmere");
    Settings().sysOldLoading = false;
    plat::TStringList l;
    r.Serialize(l);
    EXPECT_EQ(l.Count(), 47);
    EXPECT_EQ(l[39], "-1|-1|-1");
    EXPECT_EQ(l[35], "NULL");
}

TEST_F(RegionCommonTest, MalformedBlocksChangeNothing) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"one line", "{GlobalRegionData}\r\n", "Too few entries"},
        {"start tag", "{GlobalRegion}\r\nUID=3\r\n{/GlobalRegionData}\r\n", "Wrong start tag"},
        {"end tag in lower case", "{GlobalRegionData}\r\nUID=3\r\n{/globalregiondata}\r\n",
         "Wrong end tag"},
        {"another region",
         "{GlobalRegionData}\r\nUID=4\r\nDevelopment=5\r\n{/GlobalRegionData}\r\n",
         "Block of another region"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        TRegionCmn& r = common(3);
        EXPECT_FALSE(r.UnSerialize(lines(c.text)));
        EXPECT_EQ(r.Development, 60);
        EXPECT_TRUE(log.contains(c.message));
    }
    // A trailing blank after the end tag is accepted.
    EXPECT_TRUE(common(3).UnSerialize(
        lines("{GlobalRegionData}\r\nUID=3\r\nDevelopment=5\r\n{/GlobalRegionData} \r\n")));
    EXPECT_EQ(common(3).Development, 5);
    // Values pass through the setters.
    EXPECT_TRUE(common(3).UnSerialize(lines(
        "{GlobalRegionData}\r\nUID=3\r\nDevelopment=500\r\nForage=0\r\nLoyalty=0\r\n"
        "VP=0\r\nBlockState=0\r\nTransportLvl=0\r\nSupplyStock=-8\r\n{/GlobalRegionData}\r\n")));
    EXPECT_EQ(common(3).Development, 100);
    EXPECT_EQ(common(3).SupplyStock, 0);
}

// A short or old block reads the lines it holds and leaves the other
// fields as they were, in both forms; it never stops the game's reading.
TEST_F(RegionCommonTest, ShortBlocksReadWhatTheyHold) {
    for (bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "keyed" : "plain");
        Settings().sysOldLoading = keyed;
        TRegionCmns t(game, RegionCount);
        TRegionCmn& r = *t.Get(2);
        r.SetPopulation(900);
        r.CrossingRegions = {1, 2, 3};
        const std::string text = keyed ? "{GlobalRegionData}\r\nUID=2\r\nDevelopment=20\r\n"
                                         "Forage=1\r\nLoyalty=55\r\n{/GlobalRegionData}\r\n"
                                       : "{GlobalRegionData}\r\n2\r\n4\r\n1\r\n55\r\n"
                                         "{/GlobalRegionData}\r\n";
        ASSERT_TRUE(t.UnSerializeRegion(lines(text)));
        EXPECT_EQ(r.Forage, 1);
        EXPECT_EQ(r.Loyalty, 55);
        EXPECT_EQ(r.GetStoredPopulation(), 900);
        EXPECT_EQ(r.CrossingRegions, (std::array<int32_t, 3>{1, 2, 3}));
        EXPECT_EQ(r.Development, keyed ? 20 : 60);
        if (!keyed) {
            EXPECT_EQ(r.PopBehavior, 4);
        }
    }
}

// An entry of no region is refused with a log line; region 0 keeps its
// data.
TEST_F(RegionCommonTest, EntryOfNoRegionIsRefused) {
    common(0).SetDevelopment(44);
    for (const char* uid : {"6", "-3", "x"}) {
        SCOPED_TRACE(uid);
        log.clear();
        const auto block = lines(std::string("{GlobalRegionData}\r\nUID=") + uid +
                                 "\r\nDevelopment=9\r\n{/GlobalRegionData}\r\n");
        if (std::string(uid) == "x") {
            // Not a number reads 0 as the reader of the form gives it.
            EXPECT_EQ(table().GetUIDFromSerializedRegion(block), 0);
            continue;
        }
        EXPECT_EQ(table().GetUIDFromSerializedRegion(block), -1);
        EXPECT_FALSE(table().UnSerializeRegion(block));
        EXPECT_EQ(common(0).Development, 44);
        EXPECT_TRUE(log.contains("Erroneous data for a Region common, UID:"));
        EXPECT_FALSE(log.contains("[Critical ]"));
    }
}

TEST_F(RegionCommonTest, DynamicGraphicsTexts) {
    TRegionCmn& r = common(1);
    r.AddDynGraphic("A.png", "", 1, "tip", 1, 2, 5);
    r.AddDynGraphic("A.png", "", 1, "tip", 1, 2, 5);
    EXPECT_EQ(r.DynGraphics.Count(), 1);
    r.AddDynGraphic("B.png", "", 1, "", 1, 2, -1);
    r.AddDynGraphic("C.png", "A.png", 1, "", 1, 2, 7);
    EXPECT_EQ(r.GetTerrainOverride(), 7);
    // Every entry holding the text anywhere goes.
    r.RemDynGraphic("A.png");
    EXPECT_EQ(r.DynGraphics.Count(), 1);
    EXPECT_EQ(r.GetTerrainOverride(), -1);

    r.DynGraphicsFromText("A|B|1|2|3|T|1|PH1|PH2|PH3|PH4\xA7");  // eleven fields
    EXPECT_EQ(r.DynGraphics.Count(), 0);
    r.DynGraphicsFromText("NULL");
    EXPECT_EQ(r.DynGraphics.Count(), 0);
    EXPECT_EQ(r.DynGraphicsToText(), "NULL");
    // Read back in the order they had before the save.
    r.AddDynGraphic("First.png", "", 1, "", 0, 0, 3);
    r.AddDynGraphic("Second.png", "", 1, "", 0, 0, 4);
    const std::string text = r.DynGraphicsToText();
    EXPECT_EQ(text.rfind("Second.png", 0), 0u);
    r.DynGraphicsFromText(text);
    EXPECT_EQ(r.DynImages, (std::vector<std::string>{"First.png", "Second.png"}));
    EXPECT_EQ(r.GetTerrainOverride(), 4);
    EXPECT_EQ(r.DynGraphicsToText(), text);
}

// The map keeps each region's terrain override between questions; every
// write that can change one is seen at the next question: graphics added,
// removed and read from the saved text, the file's terrain, and the records
// of the game in play replaced or gone.
TEST_F(RegionCommonTest, TheMapFollowsEachTerrainOverride) {
    constexpr int32_t Sea = 1, Marsh = 9;
    TRegionDefs& map = RegionDefs();
    ASSERT_TRUE(map.IsLand(2));
    ASSERT_FALSE(TerrainDefs().Get(Sea)->Kind == 0);
    const auto terrains = [&] {
        std::vector<int32_t> t;
        for (int32_t r = 0; r < RegionCount; ++r) t.push_back(map.Get(r)->GetTerrainType());
        return t;
    };
    EXPECT_EQ(terrains(), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    common(2).AddDynGraphic("Flood.png", "", 1, "", 0, 0, Sea);
    EXPECT_FALSE(map.IsLand(2));
    common(2).AddDynGraphic("Camp.png", "", 1, "", 0, 0, -1);
    common(4).AddDynGraphic("Bog.png", "", 1, "", 0, 0, Marsh);
    EXPECT_EQ(terrains(), (std::vector<int32_t>{0, 0, Sea, 0, Marsh, 0}));
    common(2).RemDynGraphic("Flood.png");
    EXPECT_TRUE(map.IsLand(2));
    const std::string flooded = "Flood.png||1|0|0||1|PH1|PH2|PH3|PH4|\xA7";
    common(3).DynGraphicsFromText(flooded);
    EXPECT_EQ(terrains(), (std::vector<int32_t>{0, 0, 0, Sea, Marsh, 0}));
    // The file's own terrain shows where no graphic overrides it.
    map.Get(0)->SetTerrainType(Marsh);
    map.Get(4)->SetTerrainType(Sea);
    EXPECT_EQ(terrains(), (std::vector<int32_t>{Marsh, 0, 0, Sea, Marsh, 0}));
    // A new table's records hold no graphics; with no game, no overrides.
    game->RegionCmns = std::make_unique<TRegionCmns>(game);
    game->Factions->RegionCmns = game->RegionCmns.get();
    EXPECT_EQ(terrains(), (std::vector<int32_t>{Marsh, 0, 0, 0, Sea, 0}));
    common(5).DynGraphicsFromText(flooded);
    EXPECT_FALSE(map.IsLand(5));
    FreeGameSim();
    game = nullptr;
    EXPECT_TRUE(map.IsLand(5));
    EXPECT_EQ(terrains(), (std::vector<int32_t>{Marsh, 0, 0, 0, Sea, 0}));
}

TEST_F(RegionCommonTest, SettersClamp) {
    TRegionCmn& r = common(0);
    r.SetDevLevel(7);
    EXPECT_EQ(r.Development, 80);
    r.SetDevLevel(-3);
    EXPECT_EQ(r.Development, 10);
    r.SetContentment(150);
    EXPECT_EQ(r.Contentment, 100);
    r.SetSupplyStock(-5);
    EXPECT_EQ(r.SupplyStock, 0);
    r.SetPopUpper(-1);
    EXPECT_EQ(r.PopUpper, 0);
    r.SetLoyalty(-9);
    EXPECT_EQ(r.GetLoyalty(), -1);
    r.Loyalty = 400;
    EXPECT_EQ(r.GetLoyalty(), 100);
    EXPECT_EQ(r.GetDevelopmentLevel(), 0);
    r.SetDevelopment(76);
    EXPECT_EQ(r.GetDevelopmentLevel(), 3);
}

TEST_F(RegionCommonTest, PopulationClasses) {
    Settings().rulSocialMode = 2;
    TRegionCmn& r = common(0);
    // One class: a change below zero empties it and fails.
    r.SetPopPeasants(50);
    EXPECT_FALSE(r.ChgPopClasses(-80, false, true, false, false, false, false));
    EXPECT_EQ(r.PopPeasants, 0);
    EXPECT_FALSE(r.ChgPopClasses(5, false, true, false, false, false, false));  // nobody left

    // Several classes: exactly the amount moves, large amounts included,
    // and a class with no share never changes.
    for (int32_t amount : {7, 250, 400000, -300, -150000}) {
        SCOPED_TRACE(amount);
        r.PopAristos = 0;
        r.SetPopWorkers(200000);
        r.SetPopPeasants(100000);
        r.SetPopServiles(3);
        const int32_t before = r.GetPopulation();
        EXPECT_TRUE(r.ChgPopClasses(amount, true, true, true, true, true, true));
        EXPECT_EQ(r.GetPopulation(), before + amount);
        EXPECT_EQ(r.PopAristos, 0);
        EXPECT_GE(r.PopServiles, 0);
    }
    // Peasants alone make no townsfolk.
    r.ClearPopulation();
    r.SetPopPeasants(1000);
    EXPECT_EQ(r.GetUrbanPopulation(), 0);
    EXPECT_EQ(r.GetRuralPopulation(), 1000);
}

// Moving people between classes draws only from the game's generator: one
// seed gives the same classes on every run, and the classes' gains follow
// the rule's one-person-per-roll passes.
TEST_F(RegionCommonTest, PopulationClassesFollowTheGamesDice) {
    Settings().rulSocialMode = 2;
    TRegionCmn& r = common(0);
    auto fill = [&r] {
        r.ClearPopulation();
        r.SetPopWorkers(60000);
        r.SetPopPeasants(30000);
        r.SetPopMiddle(10000);
    };
    auto classes = [&r] {
        return std::vector<int32_t>{r.PopServiles, r.PopPeasants, r.PopWorkers,
                                    r.PopMiddle,   r.PopUpper,    r.PopAristos};
    };
    std::vector<std::vector<int32_t>> runs;
    for (int run = 0; run < 2; ++run) {
        RandomState().RandSeed = 777;
        fill();
        ASSERT_TRUE(r.ChgPopClasses(25000, true, true, true, true, true, true));
        ASSERT_TRUE(r.ChgPopClasses(-12000, true, true, true, true, true, true));
        runs.push_back(classes());
    }
    EXPECT_EQ(runs[0], runs[1]);

    // The rule's passes, roll by roll: while people remain to add, each
    // switched class in order gains one on a roll at most its share.
    auto rulePasses = [](int32_t workers, int32_t peasants, int32_t amount) {
        int32_t gained = 0;
        while (amount > 0) {
            const int32_t pop = workers + peasants;
            const int32_t shares[2] = {static_cast<int32_t>(std::lround(peasants * 100.0 / pop)),
                                       static_cast<int32_t>(std::lround(workers * 100.0 / pop))};
            if (amount > 0 && Dice(100) <= shares[0]) {
                ++peasants;
                --amount;
            }
            if (amount > 0 && Dice(100) <= shares[1]) {
                ++workers;
                ++gained;
                --amount;
            }
        }
        return gained;
    };
    constexpr int32_t Amount = 60, Runs = 4000;
    std::vector<double> drawn(Amount + 1, 0.0), rolled(Amount + 1, 0.0);
    RandomState().RandSeed = 4242;
    for (int32_t i = 0; i < Runs; ++i) {
        r.ClearPopulation();
        r.SetPopWorkers(70000);
        r.SetPopPeasants(30000);
        ASSERT_TRUE(r.ChgPopClasses(Amount, false, true, true, false, false, false));
        drawn[static_cast<size_t>(r.PopWorkers - 70000)] += 1;
        rolled[static_cast<size_t>(rulePasses(70000, 30000, Amount))] += 1;
    }
    const orbtest::TChiSquare fit = orbtest::ChiSquareTwoSamples(drawn, rolled);
    EXPECT_TRUE(fit.Fits()) << fit.Statistic << " over " << fit.Freedom << " (limit " << fit.Limit
                            << ")";
}

// The newcomers' share is the people placed over the total before plus
// them; removing half leaves nothing for the named group to lose.
TEST_F(RegionCommonTest, NewcomersShareIsOfThePeoplePlaced) {
    Settings().rulSocialMode = 2;
    TRegionCmn& r = common(0);
    r.SetPopWorkers(80);
    r.EthnicShares.Add(1, 100);
    // -40 of 80: the old share of the change divided by zero here.
    r.ChgPopulationByShare(-40, 2, -1);
    EXPECT_EQ(r.GetPopulation(), 40);
    EXPECT_EQ(r.EthnicShares.Serialize(), "1|100|");
    // A real change adds the newcomers' share (100 of 400) and scales the
    // others.
    r.SetPopWorkers(300);
    r.ChgPopulationByShare(100, 2, -1);
    EXPECT_EQ(r.GetPopulation(), 400);
    EXPECT_EQ(r.EthnicShares.GetValue(2), 25);
}

namespace {

// The frame's overlay marks: the clearing visits the regions marked since
// the last one, each once, whatever the marks were; a region outside the
// table marks nothing.
TEST_F(RegionCommonTest, TheOverlayClearingVisitsOnlyTheMarkedRegions) {
    TRegionCmns& t = table();
    ASSERT_NE(t.MarkOverlay(1, 1), nullptr);
    t.MarkOverlay(1, 2);
    t.MarkOverlay(4, 1)->OverlayColor = 7;
    EXPECT_EQ(t.MarkOverlay(-1, 1), nullptr);
    EXPECT_EQ(t.MarkOverlay(RegionCount, 1), nullptr);
    EXPECT_EQ(t.OverlayMarkCount(), 2);
    EXPECT_EQ(common(1).GetOverlayMode(), 2);
    t.ClearOverlays();
    for (int32_t r = 0; r < RegionCount; ++r) EXPECT_EQ(common(r).GetOverlayMode(), 0) << r;
    EXPECT_EQ(t.OverlayMarkCount(), 0);
    // A mark set again after the clearing is cleared by the next one.
    t.MarkOverlay(4, 2);
    EXPECT_EQ(t.OverlayMarkCount(), 1);
    t.ClearOverlays();
    EXPECT_EQ(common(4).GetOverlayMode(), 0);
}

}  // namespace
