// Picture names and small texts of the map and panels, the map's stack
// filter and the view look-ups, on the demo game.
#include <algorithm>
#include <filesystem>
#include <set>

#include "GameWorld.h"
#include "RecordingFront.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UViewService.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

using gametest::GameWorld;

// The rows call static functions, so no game is loaded. Pairs such as 19 and 20, 10 and 11, or 25
// and 26 pin the side on which a band edge lies; shifting an edge by one breaks a row.
TEST(DisplayNames, PureNamesFollowTheirBandsAndSteps) {
    orbtest::FreshProcess fresh;
    struct Case {
        // The "got" texts are computed while the table is built, so the calls in it have run
        // before the first comparison.
        std::string got, want;
    };
    // The fallback for a value outside the bands differs by picture: -1 gives gauge 5, supply
    // gauge 100 and ammunition 0, so the functions cannot share one default. For the ratio scales,
    // 1 of 8 is 12.5, rounded to 12 and drawn as 25, while 5 of 0 divides by 1, gives 500 and is
    // held at 300.
    const Case cases[] = {
        // Gauges: band edges and values outside every band.
        {TGameSim::GetGaugeImage(19), "symbole jauge_5.bmp"},
        {TGameSim::GetGaugeImage(20), "symbole jauge_4.bmp"},
        {TGameSim::GetGaugeImage(80), "symbole jauge_1.bmp"},
        {TGameSim::GetGaugeImage(-1), "symbole jauge_5.bmp"},
        {TGameSim::GetGaugeImage(1000), "symbole jauge_5.bmp"},
        {TGameSim::GetUnitGaugeImage(10), "Unit_Gauge_0.png"},
        {TGameSim::GetUnitGaugeImage(11), "Unit_Gauge_1.png"},
        {TGameSim::GetUnitGaugeImage(-5), "Unit_Gauge_5.png"},
        {TGameSim::GetSupplyGaugeImage(25), "supply-gauge_20.png"},
        {TGameSim::GetSupplyGaugeImage(26), "supply-gauge_40.png"},
        {TGameSim::GetSupplyGaugeImage(-1), "supply-gauge_100.png"},
        {TGameSim::GetSupplyIndicatorImage(30), "SupplyIndicator_20.bmp"},
        {TGameSim::GetSupplyIndicatorImage(91), "SupplyIndicator_100.bmp"},
        {TGameSim::GetAmmoIndicatorImage(-1), "AmmoIndicator_0.bmp"},
        // Ratio scales: r = a x 100 / max(1, b), halves to even.
        {TGameSim::GetAdvantageScaleImage(1, 4), "scale-advantage25.png"},
        {TGameSim::GetAdvantageScaleImage(51, 100), "scale-advantage75.png"},
        {TGameSim::GetHitsScaleImage(201, 100), "scale-hits300.png"},
        {TGameSim::GetHitsScaleImage(5, 0), "scale-hits300.png"},
        {TGameSim::GetHitsScaleImage(1, 8), "scale-hits25.png"},
        {TGameSim::GetHostingScaleImage(0), "NothingBitmap.bmp"},
        {TGameSim::GetHostingScaleImage(1), "hosting_scale5.png"},
        {TGameSim::GetHostingScaleImage(10), "hosting_scale10.png"},
        {TGameSim::GetHostingScaleImage(101), "hosting_scale100.png"},
        {TGameSim::GetWeatherImage(4), "weather_blizzard.png"},
        {TGameSim::GetWeatherImage(-1), "weather_fair.png"},
        // Bullets: hits 100 green, 101 red; a count past 5 stays at 5.
        {TGameSim::GetBulletsImage(3, 100), "unit_bullets_green_03.png"},
        {TGameSim::GetBulletsImage(3, 101), "unit_bullets_red_03.png"},
        {TGameSim::GetBulletsImage(0, 26), "unit_bullets_orange_01.png"},
        {TGameSim::GetBulletsImage(9, 75), "unit_bullets_yellow_05.png"},
        // Experience and command marks.
        {TGameSim::GetUnitXPImage(8, 0), "Unit_XP1_SU4.png"},
        {TGameSim::GetUnitXPImage(1, 5), "Unit_XP3_SU1.png"},
        {TGameSim::GetUnitXPImage(60, 1), "Unit_XP2_SU12.png"},
        {TGameSim::GetXPLevelImage(0), "NothingBitmap"},
        {TGameSim::GetXPLevelImage(7), "XPLevel5.png"},
        {TGameSim::GetCohesionImage(95, 100), "Unit_Cohesion5_5.png"},
        {TGameSim::GetCohesionImage(50, 100), "Unit_Cohesion5_2.png"},
        {TGameSim::GetCohesionImage(10, 0), "Unit_Cohesion1_1.png"},
        {TGameSim::GetLeaderSymbolImage(true, 3), "symbol_general_3.png"},
        {TGameSim::GetLeaderSymbolImage(false, 6), "symbol_admiral_1.png"},
        {TGameSim::GetGLSymbolImage(511), "symbol_GLFixed.png"},
        {TGameSim::GetGLSymbolImage(-1), "symbol_goods.png"},
        {TGameSim::GetSortColumnText(14), "InvalidString"},
        {TGameSim::GetGLSortColumnText(-1), "InvalidString"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row; the two
    // printed texts show which row it was.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    // Row 10 leads to 511, drawn above as symbol_GLFixed.png. Row 11 gives -1, which the picture
    // function also accepts and draws as symbol_goods.png.
    EXPECT_EQ(TGameSim::GetGLSymbolOfRow(10), 511);
    EXPECT_EQ(TGameSim::GetGLSymbolOfRow(11), -1);
    // Families do not follow the row number: row 1 is 198 and row 23 is 95. A row past the list
    // gives -1, not a clamped last row.
    EXPECT_EQ(TGameSim::GetFamilyOfRow(1), 198);
    EXPECT_EQ(TGameSim::GetFamilyOfRow(23), 95);
    EXPECT_EQ(TGameSim::GetFamilyOfRow(24), -1);
}

// The first half leans on the chevron ratio that a fresh process starts with, which is 2; another
// default would change both expected names.
TEST(DisplayNames, ChevronsCountASettingOfZeroAsOne) {
    orbtest::FreshProcess fresh;
    std::string white, black;
    TGameSim::GetChevronImages(5, -3, white, black);  // 5 / 2 = 2.5, to the even 2
    EXPECT_EQ(white, "ChevronWhite2.png");
    EXPECT_EQ(black, "ChevronBlack0.png");  // max(1, -3) / 2 = 0.5, to the even 0
    // With 0 read as 1, 7 stays 7, and 40 becomes 40 chevrons, held at the highest picture, 10.
    Settings().inoChevronRatio = 0;
    TGameSim::GetChevronImages(7, 40, white, black);
    EXPECT_EQ(white, "ChevronWhite7.png");
    EXPECT_EQ(black, "ChevronBlack10.png");
}

TEST(DisplayNames, PlatesAndStarsScaleByTheViewZoomAndNeverDivideByZero) {
    orbtest::FreshProcess fresh;
    TGameSim game;
    // No window: the size as it is.
    EXPECT_EQ(game.GetPlateImage(30), "Plate_40.png");
    // A static local can be used in the lambda without a capture, and the lambda reads it at the
    // time of the call, so setting it later changes what the view reports.
    static int32_t zoom = 100;
    // Returning true tells the caller that a window exists; the call above, made without the hook,
    // took the path for no window.
    ViewService().ViewRecord = [](int32_t& z, int32_t& w) {
        z = zoom;
        w = 1600;
        return true;
    };
    struct Case {
        int32_t zoom, size;
        const char* plate;
    };
    // At zoom 50 a size of 30 becomes 30 x 100 / 50 = 60 and takes plate 80. Zooms of 0 and -20
    // leave the size alone, and so does 150: 155 still takes plate 160. Sizes 155 and 156 lie on
    // the two sides of the last edge. The row of two thousand million at zoom 1 needs more than 32
    // bits once multiplied by 100, and must still end at the largest plate.
    for (const Case& c : {Case{50, 30, "Plate_80.png"}, Case{0, 30, "Plate_40.png"},
                          Case{-20, 100, "Plate_120.png"}, Case{100, 36, "Plate_60.png"},
                          Case{150, 155, "Plate_160.png"}, Case{100, 156, "Plate_180.png"},
                          Case{1, 2000000000, "Plate_180.png"}}) {
        zoom = c.zoom;
        EXPECT_EQ(game.GetPlateImage(c.size), c.plate) << c.zoom << " " << c.size;
    }
    // The size part of the name scales as for plates: 30 at zoom 50 counts as 60 and gives 80. The
    // number before it comes from the flags: 2 for the third alone, 5 with the first added, 7 for
    // the three together.
    zoom = 50;
    EXPECT_EQ(game.GetStarImage(30, true, true, true), "Star7_80.png");
    EXPECT_EQ(game.GetStarImage(30, true, false, true), "Star5_80.png");
    EXPECT_EQ(game.GetStarImage(30, false, false, true), "Star2_80.png");
    EXPECT_EQ(game.GetStarImage(30, false, false, false), "NothingBitmap.bmp");
    // The view service is shared, so the hook is taken out again; left in place, it would go on
    // reporting a window to later callers.
    ViewService().ViewRecord = nullptr;
}

TEST(DisplayNames, ScreenClassByTheWindowWidth) {
    orbtest::FreshProcess fresh;
    TGameSim game;
    // Without a window the answer is class 2, the same as for a width of 1280 to 1439.
    EXPECT_EQ(game.GetScreenClass(), 2);  // no window
    static int32_t width = 0;
    ViewService().ViewRecord = [](int32_t& z, int32_t& w) {
        z = 100;
        w = width;
        return true;
    };
    // The edges at 1280 and 1440 are tested from both sides. The first entry names its type as a
    // pair, and the other braces take their type from it.
    for (auto [w, cls] :
         {std::pair{1279, 1}, {1280, 2}, {1439, 2}, {1440, 3}, {1600, 4}, {1920, 5}}) {
        width = w;
        EXPECT_EQ(game.GetScreenClass(), cls) << w;
    }
    ViewService().ViewRecord = nullptr;
}

TEST_F(GameWorld, StackBulletsCountCommandCostAndReadTheOverlay) {
    ASSERT_TRUE(load(demoSave()));
    // A stack whose command cost is at most 2: 2 / 5 rounds to 0, raised
    // to one bullet.
    TGroup* pair = nullptr;
    // The demo decides which stack fits, so the test searches for one instead of naming a UID; the
    // loop stops at the first match.
    for (int32_t i = 0; i < game->PlayerFaction->GroupCount() && !pair; ++i) {
        TGroup* g = game->PlayerFaction->GetGroup(i);
        int32_t cost = 0;
        for (int32_t u = 0; u < g->Count(); ++u) cost += g->Get(u)->GetCmdCost();
        // The check on the unit count matters because an empty stack has a cost of 0 and would
        // otherwise pass the limit of 2.
        if (g->Count() >= 1 && cost <= 2) pair = g;
    }
    ASSERT_NE(pair, nullptr);
    const std::string hits = game->GetGroupBulletsImage(*pair);
    // The last six characters hold the bullet count and the extension. The colour before them
    // depends on the stack's hits, so it is checked separately below through the static function.
    EXPECT_EQ(hits.substr(hits.size() - 6), "01.png") << hits;
    EXPECT_EQ(game->GetGroupBullets3DImage(*pair), "unit_bullets3D_01.png");
    EXPECT_EQ(hits, TGameSim::GetBulletsImage(1, pair->GetHitsPercent(false)));
    // The supply overlay reads the lower of supply and ammunition.
    game->MapFilter = 2;
    // If supply stood at 80 and ammunition at 40, the colour would come from 40. The bullet count
    // stays at 1, because the overlay changes the percentage and not the command cost.
    const int32_t low = std::min(pair->GetSupplyPercent(0), pair->GetSupplyPercent(1));
    EXPECT_EQ(game->GetGroupBulletsImage(*pair), TGameSim::GetBulletsImage(1, low));
}

TEST_F(GameWorld, CityBulletsCountTheStacksInsideAndNeverDivideByZero) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* player = game->PlayerFaction;
    // A land stack of 2 to 4 units, the only one of the region inside.
    TGroup* stack = nullptr;
    int32_t units = 0;
    for (int32_t i = 0; i < player->GroupCount() && !stack; ++i) {
        TGroup* g = player->GetGroup(i);
        // The count is taken before the stack is tested, and the loop ends once a stack is chosen,
        // so "units" still holds the chosen stack's number when the later checks use it.
        units = g->GetCombatUnitCount(false) + g->GetSupportUnitCount(false);
        if (g->IsLand() && units >= 2 && units <= 4 && player->Regions.Find(g->StartSubSpace))
            stack = g;
    }
    ASSERT_NE(stack, nullptr);
    TListGroups& here = game->RegionCmns->Get(stack->StartSubSpace)->Groups;
    // The stacks listed in the region are put outside, whoever owns them, so that the bullets
    // counted below can come from the chosen stack alone.
    for (int32_t i = 0; i < here.Count(); ++i) here.Get(i)->InStructure = 0;
    ASSERT_NE(stack, nullptr);
    const int32_t region = stack->StartSubSpace;
    stack->InStructure = 0;
    // Two kinds of nothing are told apart: a valid faction with no stack inside gives an empty
    // name, while a null faction gives the blank picture.
    EXPECT_EQ(game->GetCityBulletsImage(player, region, true), "");  // nothing inside
    EXPECT_EQ(game->GetCityBulletsImage(nullptr, region, true), "NothingBitmap.bmp");
    stack->InStructure = 1;
    const int32_t hits = stack->GetHitsPercent(false);
    // The save decides the hits, so the test works out the colour itself. Red is the remainder: it
    // covers 33 and below, but also a value above 100.
    const std::string colour = hits >= 67 && hits <= 100  ? "Green"
                               : hits >= 34 && hits <= 66 ? "Orange"
                                                          : "Red";
    // At most 4 units at 5 a bullet: one bullet.
    EXPECT_EQ(game->GetCityBulletsImage(player, region, true), "CityBullets_" + colour + "_1.png");
    // A setting of 0 units a bullet counts as 1: a bullet a unit, no
    // division by zero.
    Settings().inoCSE_UnitsPerBullets = 0;
    // A stack of 3 units now shows 3 bullets. The search above took at least 2 units, so this name
    // must differ from the single bullet expected before.
    EXPECT_EQ(game->GetCityBulletsImage(player, region, true),
              "CityBullets_" + colour + "_" + std::to_string(units) + ".png");
    // The limit is applied after the division: with the units setting still at 0, 3 units would
    // make 3 bullets, which are cut to 1.
    Settings().inoCSE_MaxBulletsNb = 1;
    EXPECT_EQ(game->GetCityBulletsImage(player, region, true), "CityBullets_" + colour + "_1.png");
    // The last argument turns the count from land stacks to ships. The chosen stack is on land, so
    // nothing is left to count and the name is empty.
    EXPECT_EQ(game->GetCityBulletsImage(player, region, false), "");  // no ships in port
}

TEST_F(GameWorld, FamilyPicturesAreReadOnceFromTheirAliases) {
    // The alias has to be in place before the first call of GetFamilyImage, since that call fills
    // the table for the other families too.
    TFileParser::AddAlias("$ImgFam14", "symbol_lancers.png");
    EXPECT_EQ(game->GetFamilyImage(14), "symbol_lancers.png");
    // Numbers on either side of the table, 201 and -1, get the goods symbol instead of reading
    // past its ends.
    EXPECT_EQ(game->GetFamilyImage(201), "symbol_goods.png");
    EXPECT_EQ(game->GetFamilyImage(-1), "symbol_goods.png");
    // The table is made at the first call: a later alias is not read.
    const std::string before = game->GetFamilyImage(13);
    // If family 13 already had this picture, the last check would pass even when the late alias
    // was read. The name is kept as a copy, so the comparison is not made against the table's own
    // string.
    ASSERT_NE(before, "symbol_archers.png");
    TFileParser::AddAlias("$ImgFam13", "symbol_archers.png");
    EXPECT_EQ(game->GetFamilyImage(13), before);
}

// Every unit family of the demo's models shows a symbol the demo module
// holds.
TEST_F(GameWorld, EachFamilyOfTheDemoHasASymbolPicture) {
    const std::filesystem::path symbols = tmp / "Zyv/Graphics/Interface/Symbols";
    // With no models the loop below would check nothing and the test would pass.
    ASSERT_GT(Models().Count(), 0);
    for (int32_t i = 0; i < Models().Count(); ++i) {
        const TModel* m = Models().At(i);
        // The model list can have empty places, so an index below Count() may still give null.
        if (!m) continue;
        SCOPED_TRACE(m->Name);
        const std::string& picture = game->GetFamilyImage(m->Family);
        // An empty name has to be caught first: joined to the folder it gives the folder itself,
        // which exists, and the check below would pass.
        ASSERT_FALSE(picture.empty());
        EXPECT_TRUE(std::filesystem::exists(symbols / picture)) << picture;
    }
}

TEST_F(GameWorld, PopulationBehaviourAndTerrainOfARegion) {
    ASSERT_TRUE(load(demoSave()));
    TRegionCmn* rc = game->RegionCmns->Get(1);
    ASSERT_NE(rc, nullptr);
    // Behaviours from -2 to 7 map to value plus 3: -2 gives step 1, 0 gives 3 and 7 gives 10. The
    // values just outside, -3 and 8, fall back to step 3, the step of behaviour 0.
    for (auto [v, step] : {std::pair{-3, 3}, {-2, 1}, {0, 3}, {7, 10}, {8, 3}}) {
        rc->PopBehavior = v;
        EXPECT_EQ(game->GetPopBehaviorImage(1), "PopBehavior" + std::to_string(step) + "_Map.png");
        EXPECT_EQ(game->GetPopBehaviorText(1), Localize("strPopBehavior" + std::to_string(step)));
    }
    // A region number that does not exist takes the same step 3 as a behaviour out of range,
    // instead of failing.
    EXPECT_EQ(game->GetPopBehaviorImage(-4), "PopBehavior3_Map.png");
    EXPECT_EQ(game->GetTerrainImage(-1, 0), "water_fall.bmp");
    EXPECT_EQ(game->GetTerrainImage(999999, 0), "NothingBitmap.bmp");
    EXPECT_EQ(game->GetSortColumnText(0), Localize("strSortColumn0"));
    // If Localize gave back the bare key, both sides of the check above would match without any
    // text; this line rules that out.
    EXPECT_NE(game->GetSortColumnText(0), "strSortColumn0");
}

TEST_F(GameWorld, AirfieldReportIsBlurredBelowTheThirdDetectionLevel) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* player = game->PlayerFaction;
    ASSERT_NE(player, nullptr);
    // One region the player sees well and one it does not see at all.
    int32_t seen = -1, unseen = -1;
    // The first region of each sort is kept. Those without a definition are skipped because their
    // names are read below, and levels 1 and 2 fit neither search.
    for (int32_t r = 0; r < game->RegionCmns->Count(); ++r) {
        if (!RegionDefs().At(r)) continue;
        const int32_t level = game->RegionCmns->GetDetectionLevel(r, player, 0);
        if (level > 2 && seen < 0) seen = r;
        if (level < 1 && unseen < 0) unseen = r;
    }
    ASSERT_GE(seen, 0);
    const std::string name = RegionDefs().At(seen)->Name;
    const std::string text = game->GetAirfieldInfo(seen);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix "name: ".
    EXPECT_EQ(text.rfind(name + ": ", 0), 0u) << text;
    // No air elements in the demo: the exact report gives three zeros.
    EXPECT_EQ(text, name + ": " + ReplaceMarkers(Localize("strAirfieldManyInfo"), {"0", "0", "0"}));
    // A region out of sight is checked if the demo has one; a well seen region is required by the
    // assertion above.
    if (unseen >= 0) {
        EXPECT_EQ(game->GetAirfieldInfo(unseen),
                  RegionDefs().At(unseen)->Name + ": " + Localize("strAirfieldNoInfo"));
    }
    // The byte A4 is the marker that ReplaceMarkers fills. Three values must use up the markers of
    // this text, or a player would see a leftover sign in the report.
    EXPECT_EQ(ReplaceMarkers(Localize("strAirfieldManyInfo"), {"1", "2", "3"}).find('\xA4'),
              std::string::npos);
}

TEST_F(GameWorld, StackFilterHidesByKindOwnerAndWar) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* player = game->PlayerFaction;
    ASSERT_NE(player, nullptr);
    TGroup* own = nullptr;
    TGroup* enemy = nullptr;
    TGroup* other = nullptr;  // a land stack of a faction not at war with the player
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        for (int32_t g = 0; g < f->GroupCount(); ++g) {
            TGroup* s = f->GetGroup(g);
            // Empty stacks and fleets are passed over, so the three samples differ by owner and
            // not by kind.
            if (!s->IsLand() || s->Count() == 0) continue;
            if (f == player)
                own = own ? own : s;
            else if (player->IsEnemyByUID(f->GetUID()))
                enemy = enemy ? enemy : s;
            else
                other = other ? other : s;
        }
    }
    ASSERT_TRUE(own && enemy);
    struct Row {
        TGroup* stack;
        std::array<bool, 5> hidden;  // filters -1, 0, 1, 2, 3
    };
    // PassGroupFilter returns true for a stack that is hidden, whatever its name suggests. Filter
    // 1 hides the enemy and leaves the others, filter 2 does the reverse, and filter 3 hides these
    // land stacks whoever owns them.
    std::vector<Row> rows = {{own, {false, false, false, true, true}},
                             {enemy, {false, false, true, false, true}}};
    if (other) rows.push_back({other, {false, false, false, true, true}});
    for (const Row& r : rows)
        for (int32_t filter = -1; filter <= 3; ++filter) {
            game->UnitFilter = filter;
            // The columns start at filter -1, hence the shift by one: filter -1 reads column 0 and
            // filter 3 reads column 4.
            EXPECT_EQ(game->PassGroupFilter(*r.stack), r.hidden[static_cast<size_t>(filter + 1)])
                << r.stack->UID << " filter " << filter;
        }
    // Filter 0 hides a stack only when every unit is fixed or building.
    game->UnitFilter = 0;
    ASSERT_GE(own->Count(), 1);
    for (int32_t u = 0; u < own->Count(); ++u) own->Get(u)->Fixing = 1;
    EXPECT_TRUE(game->PassGroupFilter(*own));
    TUnit* first = own->Get(0);
    // One unit that is free again is enough to show the whole stack.
    first->Fixing = 0;
    EXPECT_FALSE(game->PassGroupFilter(*own));
    ASSERT_GT(first->Count(), 0);
    // A single sub-unit under construction makes its unit count as building. As the other units
    // are still fixed, the stack is hidden again.
    first->Get(0)->BuildFlag = 1;
    EXPECT_TRUE(game->PassGroupFilter(*own));
}

TEST_F(GameWorld, EventPicturesComeFromThePresentationsOwnDraws) {
    // The demo's Events folder holds "evt_Harvest.png" and "evt_Storm.png".
    const std::string folder = GlobVar().EventsPath;
    // An ASSERT inside this lambda leaves the lambda and not the test, so a failed write is
    // reported but the steps after it still run.
    auto touch = [&](const std::string& name) {
        ASSERT_TRUE(plat::writeFile(folder + "\\" + name, "x"));
    };
    touch("Event-Old.png");
    orbtest::RecordingFront& front = orbtest::RecordingFront::Install();
    // The draws count from 1 in name order. With Harvest and Storm in the folder, the first draw,
    // 2, takes Storm, and the next, 1, takes Harvest.
    front.Draws = {2, 1, 1};
    const uint32_t seed = RandomState().RandSeed;
    // The second "evt_" picture in name order, shown until three calls
    // have shown it; the "Event-" picture only while no "evt_" one exists.
    EXPECT_EQ(game->GetEventImage(3), "evt_Storm");
    EXPECT_EQ(game->GetEventImage(3), "evt_Storm");
    EXPECT_EQ(game->GetEventImage(3), "evt_Storm");
    EXPECT_EQ(game->GetEventImage(3), "evt_Harvest");
    for (const char* name : {"evt_Harvest.png", "evt_Storm.png"})
        ASSERT_TRUE(plat::deleteFile(folder + "\\" + name));
    // Without this reset Harvest, shown once so far, would stand for two more calls although its
    // file is gone.
    game->EventImageCalls = 0;  // a new choice
    EXPECT_EQ(game->GetEventImage(3), "Event-Old");
    // No picture at all: the empty choice stands as long as a picture
    // would; the folder is not looked at again meanwhile.
    ASSERT_TRUE(plat::deleteFile(folder + "\\Event-Old.png"));
    game->EventImageCalls = 0;
    // This call makes the empty choice and counts as the first of three. The loop below uses up
    // the other two, so the folder is looked at again on the fourth.
    EXPECT_EQ(game->GetEventImage(3), "");
    // Listings and single file look-ups are added together, so a search of the folder shows up
    // whichever way it is made.
    auto looks = [] { return plat::fileCallCounts().Listings + plat::fileCallCounts().Stats; };
    const int64_t looked = looks();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(game->GetEventImage(3), "");
    EXPECT_EQ(looks(), looked);
    touch("evt_Late.png");
    EXPECT_EQ(game->GetEventImage(3), "evt_Late");
    EXPECT_EQ(RandomState().RandSeed, seed);  // the game's dice never moved
}

TEST_F(GameWorld, DiplomacyTargetIsTheHolderOfTheLandUnderTheMouse) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* player = game->PlayerFaction;
    ASSERT_NE(player, nullptr);
    const TRegionDefs& map = RegionDefs();
    int32_t foreign = -1, sea = -1, own = -1;
    for (int32_t r = 0; r < game->RegionCmns->Count(); ++r) {
        const TRegionCmn* rc = game->RegionCmns->Get(r);
        if (!map.At(r) || !rc) continue;
        if (map.IsLand(r) && rc->Owner && rc->Owner != player && foreign < 0) foreign = r;
        if (map.IsLand(r) && rc->Owner == player && own < 0) own = r;
        if (!map.IsLand(r) && sea < 0) {
            const int32_t land = map.GetNearestAdjLand(r);
            const TRegionCmn* l = land >= 0 ? game->RegionCmns->Get(land) : nullptr;
            // The sea region is of use only if its nearest land has a foreign owner; otherwise the
            // expected partner would be -1 and could not be told from a failed look-up.
            if (l && l->Owner && l->Owner != player) sea = r;
        }
    }
    ASSERT_TRUE(foreign >= 0 && own >= 0);
    game->CurRegion = foreign;
    game->SetDiplomacyTarget();
    EXPECT_EQ(game->DiplomacyTargetUID, game->RegionCmns->Get(foreign)->Owner->GetUID());
    game->CurRegion = own;
    game->SetDiplomacyTarget();
    // The player's own land also clears the partner set by the step before, so no old target is
    // left standing.
    EXPECT_EQ(game->DiplomacyTargetUID, -1);
    if (sea >= 0) {
        game->CurRegion = sea;
        game->SetDiplomacyTarget();
        EXPECT_EQ(game->DiplomacyTargetUID,
                  game->RegionCmns->Get(map.GetNearestAdjLand(sea))->Owner->GetUID());
    }
    // Open diplomacy window, or nothing under the mouse: no partner.
    orbtest::RecordingFront& front = orbtest::RecordingFront::Install();
    front.States.insert(FrontStateGUIDiplomacy);
    // The mouse is back over foreign land, which gave a partner before, so the -1 can come only
    // from the open window.
    game->CurRegion = foreign;
    game->SetDiplomacyTarget();
    EXPECT_EQ(game->DiplomacyTargetUID, -1);
    // The window state has to go first; left in place, it would give -1 by itself and the case of
    // no region would not be tested.
    front.States.clear();
    game->CurRegion = -1;
    game->SetDiplomacyTarget();
    EXPECT_EQ(game->DiplomacyTargetUID, -1);
}

TEST_F(GameWorld, PostureIndexIndicatorSlotsAndSmallLookups) {
    ASSERT_TRUE(load(demoSave()));
    EXPECT_EQ(game->GetPostureIndex(), -1);
    TGroup* g = game->PlayerFaction->GetGroup(0);
    ASSERT_NE(g, nullptr);
    game->SelGroup = g;
    g->Posture = 0;
    // Posture 0 has two places in the list, chosen by special order 6, which is why postures 1 and
    // 2 stand at 2 and 3.
    EXPECT_EQ(game->GetPostureIndex(), g->HasSpecOrder(6) ? 0 : 1);
    g->Posture = 1;
    EXPECT_EQ(game->GetPostureIndex(), 2);
    g->Posture = 2;
    EXPECT_EQ(game->GetPostureIndex(), 3);

    std::array<std::pair<int32_t, int32_t>, 6> slots;
    EXPECT_FALSE(game->GetIndicatorSlots(MainMapScreenUID, slots));  // headless
    // The call filled the slots although it returned false: the array is declared without values,
    // so INT32_MIN can come only from the call.
    EXPECT_EQ(slots[0].first, INT32_MIN);
    orbtest::RecordingFront& front = orbtest::RecordingFront::Install();
    // The front answers by screen and by point numbers 47 to 52. Slot 5 asks for 52 and gets 10 x
    // 5 = 50 and 5 + 5 = 10.
    for (int32_t i = 0; i < 6; ++i) front.Points[{MainMapScreenUID, 47 + i}] = {10 * i, 5 + i};
    ASSERT_TRUE(game->GetIndicatorSlots(MainMapScreenUID, slots));
    EXPECT_EQ(slots[5], std::make_pair(50, 10));

    game->SetCursorOverElt(true);
    EXPECT_TRUE(game->IsCursorOverElt());
    EXPECT_EQ(game->GetFactionFlagByTag("QQQ"), "NothingBitmap.bmp");
    EXPECT_EQ(game->GetFactionFlagByTag(game->PlayerFaction->GetDefinition()->FactionTag),
              game->PlayerFaction->GetDefinition()->GetMiniFlagImage());
}

}  // namespace
