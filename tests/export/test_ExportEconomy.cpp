// The economy lever of the older screens: the structures of the chosen
// region, the list of what may be built, and the figures they share.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/SelGroupWorld.h"
#include "export/UExportEconomy.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UGameSimPanelSlots.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

using namespace exporttest;
using namespace forcestest;
using namespace TGameSimExport;

namespace {

// Demo structure definitions by UID.
constexpr int32_t ecoHarbour = 0, ecoCity = 2, ecoGrain = 4, ecoTimber = 5, ecoRanch = 6,
                  ecoIronworks = 7, ecoTradingPost = 8, ecoWatchtower = 9, ecoResidency = 10,
                  ecoCaravanYard = 11;
constexpr int32_t ecoHere = 3, ecoEconUID = 51401;

TEST(EconomyFigures, ConstructionDigitsIconPlacesAndPlacement) {
    struct Digits {
        int32_t days, left;
        const char* want;
    };
    // 45 per cent shows "04"; finished "10"; a definition of no days "00";
    // days left beyond the definition's never go below "00".
    for (const Digits c : {Digits{20, 11, "04"}, Digits{20, 0, "10"}, Digits{0, 0, "00"},
                           Digits{0, 5, "00"}, Digits{30, 40, "00"}, Digits{30, 17, "04"}})
        EXPECT_EQ(BuildProgressDigits(c.days, c.left), c.want) << c.days << " " << c.left;

    // The centre, then the ellipse from the right going up by 60 degrees.
    const std::pair<int32_t, int32_t> want[] = {{100, 50}, {120, 50}, {110, 36}, {90, 36},
                                                {80, 50},  {90, 64},  {110, 64}};
    for (int32_t j = 0; j < 7; ++j) {
        int32_t x = 0, y = 0;
        ResourceIconPlace(j, 100, 50, 20, 16, x, y);
        EXPECT_EQ(std::make_pair(x, y), want[j]) << j;
    }

    TStrucDef city, country, both, neither;
    city.InCityScape = true;
    country.InCountrySide = true;
    both.InCityScape = both.InCountrySide = true;
    struct Placement {
        const TStrucDef* shown;
        const TStrucDef* selected;
        bool passes;
    };
    for (const Placement c : {Placement{&city, &country, false}, Placement{&country, &city, false},
                              Placement{&city, &city, true}, Placement{&country, &neither, true},
                              Placement{&both, &country, true}, Placement{&neither, &city, true},
                              Placement{&city, nullptr, true}})
        EXPECT_EQ(PassesPlacement(*c.shown, c.selected), c.passes);
}

struct Economy : SelGroupWorld {
    TFaction* player = nullptr;
    TFrontEndDef* econ = nullptr;

    Economy() {
        CreateStrucDefs(demo("GameData/Structures"));
        game().BindSysObjects();
        player = game().PlayerFaction;
        for (int32_t r = 0; r < RegionCount; ++r) player->Regions.Fetch(r, true);
        game().RegionCmns->Get(ecoHere)->Owner = player;
        Settings().inoUseNewWindowsCW = false;
        Settings().inoEnableMultiMode = true;
        GameStates().ToState(stEconomy);
        std::vector<std::pair<int32_t, int32_t>> points(55, {0, 0});
        points[1] = {0, 60};
        points[12] = {0, 0};
        points[15] = {62, 4};
        points[16] = {4, 4};
        points[18] = {62, 4};
        econ = &screen("ECONWIN", ecoEconUID, 10, 500, {{0, 0}, {100, 0}, {200, 0}, {300, 0}},
                       points, {0, 0, 86},
                       {"Frame.png", "Plate.png", "", "", "", "Build\xA4.png", "Count.png"});
        econ->Capacity = econ->FileCapacity = 4;
        log.clear();
    }
    TStructure* structure(int32_t def, int32_t daysLeft = 0, TFaction* owner = nullptr) {
        if (!owner) owner = player;
        TRegion& r = *owner->Regions.Fetch(ecoHere, true);
        auto s = TStructure::Create(&r.Structures, InitStructureStruc(def, owner->GetUID()));
        TStructure* raw = s.get();
        raw->DaysLeft = daysLeft;
        raw->Name = "Works " + std::to_string(def);
        r.AddStructure(s);
        return raw;
    }
    std::vector<TGameElt*> frame(void (*step)(TExportFrame&), int32_t mouseOver = -1) {
        newFrame();
        thing(ecoEconUID)->Slaves.Clear();
        game().MouseOverUID = mouseOver;
        step(rig.frame);
        return elements(step == ExportBuildList ? "{StructEco}" : "{Structure}");
    }
    static void panel(TExportFrame& f) { ExportEconomicPanel(f); }
    // The frame's elements standing where the entry's point puts them.
    int32_t at(const TGameElt& entry, int32_t dx, int32_t dy, const std::string& picture) {
        int32_t n = 0;
        for (TGameElt* e : elements("{Structure}"))
            n += e->X == entry.X + dx && e->Y == entry.Y + dy && e->GetBitmap() == picture;
        return n;
    }
    bool has(const TThing& t, const std::string& picture) {
        const auto p = pictures(t);
        return std::find(p.begin(), p.end(), picture) != p.end();
    }
};

// The region's structures, placed by the selected one's side of the
// region; levels, switches, the construction picture and upgrade buttons.
TEST_F(Economy, ThePanelListsTheRegionsStructuresBesideTheSelectedOne) {
    TStrucDef& residency = *StrucDefs().Get(ecoResidency);
    residency.UpgradeTo1 = ecoTradingPost;
    residency.Generation = "Old";
    TStrucDef& works = *StrucDefs().Get(ecoIronworks);
    works.UpgradeTo1 = ecoWatchtower;
    works.Generation = "Old";
    player->AddObsoleteStrucGen("Old");
    TStructure* city = structure(ecoCity);
    TStructure* grain = structure(ecoGrain, 17);
    TStructure* ironworks = structure(ecoIronworks);
    TStructure* res = structure(ecoResidency);
    game().SetSelRegion(game().RegionCmns->Get(ecoHere));
    game().SetSelStructure(grain);

    std::vector<TGameElt*> rows = frame(panel);
    // The city stands only in the city-scape: not beside grain fields.
    const auto listed = [&] {
        std::vector<const TStructure*> out(game().StrucPanelList.begin(),
                                           game().StrucPanelList.end());
        return out;
    };
    EXPECT_EQ(listed(), (std::vector<const TStructure*>{grain, ironworks, res}));
    EXPECT_EQ(econ->ItemCount, 3);
    (void)city;
    // Entries, each with its row UID, then the buttons.
    ASSERT_GE(rows.size(), 3u);
    const auto entryOf = [&](int32_t row) {
        for (TGameElt* e : rows)
            if (e->GetUID() == game().PanelRowUIDs[row]) return e;
        return static_cast<TGameElt*>(nullptr);
    };
    TGameElt* grainRow = entryOf(0);
    TGameElt* resRow = entryOf(2);
    ASSERT_NE(grainRow, nullptr);
    ASSERT_NE(resRow, nullptr);
    // 13 of 30 days done: the construction picture "04", with its cancel
    // switch; the selection frame on the selected structure.
    EXPECT_TRUE(has(*grainRow, "Build04.png"));
    EXPECT_TRUE(has(*grainRow, "Frame.png"));
    EXPECT_EQ(at(*grainRow, 4, 4, "Struct_cancel.png"), 1);
    EXPECT_TRUE(has(*grainRow, "unit_PowerValue_Plate.png"));
    // A residency rises no further than level 1: no level plate, and its
    // upgrade button at the level's point itself; the ironworks' 12 lower.
    EXPECT_FALSE(has(*resRow, "unit_PowerValue_Plate.png"));
    EXPECT_TRUE(has(*resRow, "Plate.png"));
    EXPECT_EQ(at(*resRow, 62, 4, "upgrade1.png"), 1);
    TGameElt* worksRow = entryOf(1);
    ASSERT_NE(worksRow, nullptr);
    EXPECT_EQ(at(*worksRow, 62, 16, "upgrade1.png"), 1);

    // Each upgrade button tells its own structure's target.
    frame(panel, game().RowUpgrade1UIDs[2]);
    EXPECT_TRUE(
        rig.frameShows(Localize("strStrucUpgrade") + " " + StrucDefs().Get(ecoTradingPost)->Name));
    frame(panel, game().RowUpgrade1UIDs[1]);
    EXPECT_TRUE(
        rig.frameShows(Localize("strStrucUpgrade") + " " + StrucDefs().Get(ecoWatchtower)->Name));
    EXPECT_FALSE(rig.frameShows(StrucDefs().Get(ecoTradingPost)->Name));
}

// Hovering selects the entry and shows its hint and class table, except
// for a structure of sub-kind 7.
TEST_F(Economy, HoveringSelectsAnEntryUnlessItsSubKindIsSeven) {
    TStructure* grain = structure(ecoGrain);
    TStructure* ranch = structure(ecoRanch);
    TStrucDef& ranchDef = *StrucDefs().Get(ecoRanch);
    game().SetSelRegion(game().RegionCmns->Get(ecoHere));
    game().SetSelStructure(grain);
    frame(panel, game().PanelRowUIDs[1]);
    EXPECT_EQ(game().GetSelStructure(), ranch);
    EXPECT_TRUE(rig.frameShows(" (" + ranchDef.Name + ")"));
    EXPECT_TRUE(has(*thing(ecoEconUID), "Worker_sm.png"));

    game().SetSelStructure(grain);
    ranchDef.IsSubKind7 = true;
    frame(panel, game().PanelRowUIDs[1]);
    EXPECT_EQ(game().GetSelStructure(), grain);
    EXPECT_TRUE(rig.frameShows(" (" + ranchDef.Name + ")"));
}

TEST_F(Economy, AMissingEconomyScreenIsToldOnce) {
    structure(ecoGrain);
    game().SetSelRegion(game().RegionCmns->Get(ecoHere));
    game().SetSelStructure(game().RegionCmns->Get(ecoHere)->Structures.front());
    rig.screens.Clear();
    for (int32_t i = 0; i < 3; ++i) ExportEconomicPanel(rig.frame);
    EXPECT_EQ(count("Target front end element not found, seeking Economic Panel"), 1);
    EXPECT_TRUE(elements("{Structure}").empty());
}

// The build list under its filters: sub-kind 0 and hidden definitions
// never, a definition whose limit is reached gone, "--" for no limit.
TEST_F(Economy, TheBuildListKeepsWhatThePlayerMayStillRaise) {
    GameStates().ToState(stEconomy);  // the second press opens the sub-state
    ASSERT_TRUE(GameStates().IsMilitarySubState());
    for (int32_t d = 0; d < StrucDefs().Count(); ++d) player->StrucPool.Add(d, 999);
    player->StrucPool.SetValue(ecoTimber, 0, false, false);
    StrucDefs().Get(ecoRanch)->Attributes = "*HideGUI*";
    const auto listedDefs = [&] {
        std::vector<int32_t> out;
        for (const TStructure* s : game().StrucPanelList) out.push_back(s->DefUID);
        return out;
    };
    game().BuildFilter = 1;
    std::vector<TGameElt*> rows = frame(ExportBuildList);
    EXPECT_EQ(listedDefs(), (std::vector<int32_t>{ecoGrain, ecoIronworks, ecoTradingPost,
                                                  ecoWatchtower, ecoResidency, ecoCaravanYard}));
    (void)ecoHarbour;
    ASSERT_EQ(rows.size(), 4u);  // the screen's four places
    EXPECT_EQ(game().GetSelStructure(), game().StrucPanelList.front());
    EXPECT_EQ(rows[0]->ElementType, "{StructEco}");
    EXPECT_TRUE(rig.frameShows("--"));
    // Filter 2: farms and camps; the second entry hovered becomes selected.
    game().BuildFilter = 2;
    player->StrucPool.SetValue(ecoTimber, 999, false, false);
    rows = frame(ExportBuildList, game().PanelRowUIDs[1]);
    EXPECT_EQ(listedDefs(), (std::vector<int32_t>{ecoGrain, ecoTimber}));
    EXPECT_EQ(game().GetSelStructure(), game().StrucPanelList[1]);
    EXPECT_TRUE(rig.frameShows(StrucDefs().Get(ecoTimber)->Name));
    EXPECT_TRUE(rig.frameShows(Localize("strStrucConstructionCost")));
}

// A region of eight discovered resources shows seven icons (the centre and
// six around it), each with the dial of its level; the icons' merchandises
// are kept for the tooltip, and a click opens the ministry.
TEST_F(Economy, AResourceRegionShowsAtMostSevenIconsWithTheirDials) {
    GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
    rig.screen("MAINMAP", 51402, 0, 0, {}, {});
    econ->VariousCoo.Get(11)->X = 20;
    econ->VariousCoo.Get(11)->Y = 16;
    TRegionDef& place = *RegionDefs().At(ecoHere);
    place.X = 300;
    place.Y = 200;
    place.DisplayCoos.AddXYZ(300, 200, 0);
    TRegionCmn& rc = *game().RegionCmns->Get(ecoHere);
    for (int32_t m = 1; m <= 8; ++m) rc.DiscoveredSites.Add(m, m == 1 ? 12 : 2);
    rc.DiscoveredSites.Add(9, 0);  // nothing left to work: no icon
    game().VisibleRegions = {ecoHere};
    const TPanelSlots& slots = PanelSlots();
    std::vector<TGameElt*> icons = frame(ExportResources);
    icons = elements("{Resource}");
    ASSERT_EQ(icons.size(), 7u);
    EXPECT_EQ(pictures(*icons[0]), std::vector<std::string>{"cadran_012"});
    EXPECT_EQ(pictures(*icons[1]), std::vector<std::string>{"cadran_02"});
    EXPECT_EQ(icons[0]->GetBitmap(), GameDB().Merchandises->At(1)->ImageSmall);
    EXPECT_EQ(icons[1]->X - icons[0]->X, 20);
    EXPECT_EQ(icons[2]->Y - icons[0]->Y, -14);
    EXPECT_EQ(std::vector<int32_t>(slots.ResourceMercs.begin(), slots.ResourceMercs.begin() + 8),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, -1}));

    game().CurRegion = ecoHere;
    game().LastClickedUID = slots.ResourceUIDs[0];
    frame(ExportResources, slots.ResourceUIDs[0]);
    EXPECT_TRUE(rig.frameShows(MerchandiseName(1) + ": "));
    EXPECT_EQ(game().LastClickedUID, -1);
    // Outside the economy lever nothing is drawn.
    GameStates().ToState(stMilitary);
    frame(ExportResources);
    EXPECT_TRUE(elements("{Resource}").empty());
}

}  // namespace
