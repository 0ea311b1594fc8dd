// The faction bar of the older map screens and the faction picker.
#include <algorithm>
#include <string>
#include <vector>

#include "export/ScreenWorld.h"
#include "factions/UFaction.h"
#include "forces/ForcesWorld.h"
#include "foundation/UAssetRecords.h"
#include "foundation/ULocalize.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "shell/UGameStates.h"

namespace {

using namespace TGameSimExport;
using forcestest::Keshan;

constexpr int32_t mainBarUID = 50106, mapMenuUID = 50111, factionPickUID = 50108;

TEST(MainBarClock, TheHandsFollowTheTimeOfDay) {
    struct Case {
        int32_t hour, minute, minuteTile, hourTile;
    };
    const Case cases[] =
        {
            {14, 45, 45, 14}, {11, 53, 53, 59}, {11, 54, 54, 60},
            {11, 59, 59, 60}, {23, 54, 54, 60}, {23, 59, 59, 60},
            {0, 0, 0, 0},     {12, 0, 0, 0},    {6, 30, 30, 32},  // 32.5 rounds to the even 32
        };
    for (const Case& c : cases) {
        int32_t minute = -1, hour = -1;
        ClockHandFrames({c.hour, c.minute}, minute, hour);
        EXPECT_EQ(minute, c.minuteTile) << c.hour << ":" << c.minute;
        EXPECT_EQ(hour, c.hourTile) << c.hour << ":" << c.minute;
    }
}

struct MainBar : forcestest::ForcesWorld {
    exporttest::ScreenRig rig{game()};
    TFrontEndDef* bar = nullptr;
    TFrontEndDef* menu = nullptr;

    MainBar() {
        // Five merchandises: the bar's buttons 5 to 23 stand for none.
        GameDB().Merchandises = std::make_unique<TMerchandises>();
        for (int32_t i = 0; i < 5; ++i) {
            auto m = std::make_unique<TMerchandise>();
            m->UID = i;
            m->Name = "Ware " + std::to_string(i);
            GameDB().Merchandises->Add(std::move(m));
        }
        game().BindSysObjects();
        game().PlayerFaction = faction(Keshan);
        // Points 42..65 are the asset buttons, 66..89 their values; button
        // 1 has no place on this bar.
        std::vector<std::pair<int32_t, int32_t>> points(90, {5, 5});
        for (int32_t i = 0; i < 24; ++i) points[static_cast<size_t>(42 + i)] = {100 + 30 * i, 10};
        points[43] = {0, 0};
        bar = &rig.screen("MAINBAR", mainBarUID, 0, 700, {{10, 10}, {60, 10}}, points);
        bar->Params = {0, 5, 0, 0, 0, 2, 0};
        menu = &rig.screen("MAPMENU", mapMenuUID, 900, 0, {{0, 0}, {10, 5}},
                           {{950, 20}, {30, 30}, {30, 30}});
        menu->Params = {80};
        menu->StrParams = {"Plate.png", "ClockFace.png", "HandMin.png", "HandHour.png",
                           "ClockCover.png"};
        GameStates().ToState(stMilitary);
        SetMainBarClock([] { return TClockTime{14, 45}; });
    }
    ~MainBar() override { SetMainBarClock(nullptr); }

    void run() {
        rig.things.Clear();
        ExportMainBar(rig.frame);
    }
    const TThing* drawn(const std::string& picture) const {
        for (int i = 0; i < rig.things.Count(); ++i)
            if (rig.things.GetThing(i)->GetBitmap() == picture) return rig.things.GetThing(i);
        return nullptr;
    }
    // The asset buttons the bar carries, by picture name.
    std::vector<std::string> buttons() {
        std::vector<std::string> out;
        const TThing* thing = rig.shown(mainBarUID);
        for (int i = 0; i < thing->Slaves.Count(); ++i)
            if (thing->Slaves.Get(i)->Name.rfind("MB_AssetBtn", 0) == 0)
                out.push_back(thing->Slaves.Get(i)->Name);
        return out;
    }
};

TEST_F(MainBar, TheClockShowsTheInjectedTime) {
    run();
    const TThing* minute = drawn("HandMin.png");
    const TThing* hour = drawn("HandHour.png");
    ASSERT_TRUE(minute && hour);
    EXPECT_EQ(minute->AnimPhase, 45);
    EXPECT_EQ(hour->AnimPhase, 14);
    EXPECT_EQ(minute->X, 930);
    EXPECT_TRUE(drawn("ClockFace.png"));
    EXPECT_TRUE(drawn("ClockCover.png"));
}

TEST_F(MainBar, AssetButtonsSkipUnplacedOnesAndStopAtTheMerchandises) {
    const int32_t mercs = GameDB().Merchandises->Count();
    run();
    const std::vector<std::string> shown = buttons();
    // Every merchandise but button 1, whose point is (0, 0).
    EXPECT_EQ(static_cast<int32_t>(shown.size()), mercs - 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "MB_AssetBtn_off1.png"), 0);
    EXPECT_EQ(shown.front(), "MB_AssetBtn_off0.png");
    // Hovered: the over picture and a tooltip naming the merchandise.
    game().MouseOverUID = game().NationIconUIDs[2];
    run();
    const std::vector<std::string> hovered = buttons();
    EXPECT_NE(std::find(hovered.begin(), hovered.end(), "MB_AssetBtn_ovr2.png"), hovered.end());
    EXPECT_TRUE(rig.frameShows(GameDB().Merchandises->At(2)->Name));
}

// The detail of a hovered asset button: the gain per turn of engagement
// points, conscripts and war supply; the money's production per turn, then
// its history (none on the game's first turn).
TEST_F(MainBar, TheAssetButtonsTellTheGainsPerTurn) {
    TAssetMercs& a = AssetMercs();
    a.MoneyAsset = 0;
    a.EPAsset = 2;
    a.ConscriptAsset = 3;
    a.WSUAsset = 4;
    game().FirstTurn = game().Turn;
    TAssets produced{};
    faction(Keshan)->GetAssetsProduction(-1, produced);
    const struct {
        int32_t button;
        std::string detail;
    } cases[] = {
        {0, Localize("strMoneyGainPerTurn") + " " + std::to_string(produced[0]) + "\xA7\xA7" +
                Localize("strNoHistoryAvailable")},
        {2, Localize("strAssetsGainPerTurn") + " " +
                std::to_string(faction(Keshan)->GetProjectedBalance(2))},
        {3, Localize("strAssetsGainPerTurn") + " " + std::to_string(produced[12])},
        {4, Localize("strAssetsGainPerTurn") + " " + std::to_string(produced[14])},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        game().MouseOverUID = game().NationIconUIDs[c.button];
        run();
        const TMerchandise& m = *GameDB().Merchandises->At(c.button);
        // The tooltip shows the name, the text and the detail a line each.
        EXPECT_TRUE(rig.frameShows(m.Name));
        size_t from = 0;
        while (from <= c.detail.size()) {
            const size_t to = std::min(c.detail.find('\xA7', from), c.detail.size());
            if (to > from) {
                EXPECT_TRUE(rig.frameShows(c.detail.substr(from, to - from)))
                    << c.detail.substr(from, to - from);
            }
            from = to + 1;
        }
    }
}

TEST_F(MainBar, WithoutAPlayerOrItsScreensTheBarDrawsNoFactionPart) {
    game().PlayerFaction = nullptr;
    run();
    EXPECT_TRUE(buttons().empty());
    EXPECT_TRUE(drawn("HandMin.png"));
    // The map menu missing: nothing at all this frame, and no failure.
    rig.screens.Clear();
    run();
    EXPECT_EQ(rig.things.Count(), 0);
}

TEST_F(MainBar, TheLandscapeShowsWhatThePlayerKnowsOfTheRegionUnderTheMouse) {
    struct Case {
        const char* what;
        int32_t region;
        bool mapShown;
        bool player;
        const char* landscape;
    };
    // Exploration is off in this game: every region counts as explored.
    const Case cases[] = {
        {"no region", -1, true, true, "TerraIncognita.png"},
        {"no player", 3, true, false, "TerraIncognita.png"},
        {"another window over the map", 3, false, true, "Landscape_nothing.png"},
    };
    for (const Case& c : cases) {
        game().CurRegion = c.region;
        rig.view.MapScreenShown = c.mapShown;
        game().PlayerFaction = c.player ? faction(Keshan) : nullptr;
        run();
        EXPECT_TRUE(drawn(c.landscape)) << c.what;
    }
    // Over an explored region on the map: its own picture, not a stand-in.
    game().CurRegion = 3;
    rig.view.MapScreenShown = true;
    game().PlayerFaction = faction(Keshan);
    run();
    EXPECT_FALSE(drawn("TerraIncognita.png"));
    EXPECT_FALSE(drawn("Landscape_nothing.png"));
    // With exploration on, a region the player never saw stays unknown.
    Settings().rulExploration = 1;
    run();
    EXPECT_TRUE(drawn("TerraIncognita.png"));
}

TEST_F(MainBar, TheFactionPickerListsUpToItsLimitAndSkipsFlaggedFactions) {
    GameStates().ToState(stFactionPick);
    TFrontEndDef& pick = rig.screen("FACTIONPICK", factionPickUID, 200, 200,
                                    {{0, 0}, {0, 50}, {0, 100}}, {{40, 5}, {-1, -1}, {-1, -1}});
    (void)pick;
    // The second faction is flagged out (faction-block value 16).
    faction(1)->SetInt(16, 1);
    rig.things.Clear();
    ExportFactionsList(rig.frame);
    std::vector<int32_t> listed;
    for (int i = 0; i < rig.things.Count(); ++i)
        if (const auto* elt = dynamic_cast<const TGameElt*>(rig.things.GetThing(i)))
            if (elt->ElementType == "{Faction}") listed.push_back(elt->GetUID());
    // Three slots (item limit 2): factions 0, 2 and 3.
    EXPECT_EQ(listed, (std::vector<int32_t>{0, 2, 3}));
}

// Under the prestige rule the gauge's tile is the player's rank among the
// majors less one, within 0 .. 9; its hint names the rank, the leader and
// the player's target. No leader, or another rule: no gauge.
TEST_F(MainBar, TheRankGaugeShowsThePlayersRankUnderThePrestigeRule) {
    Settings().rulNationalMorale = 3;
    TFaction& player = *game().PlayerFaction;
    game().VPLeader = faction(Keshan);
    struct Case {
        int32_t rank, tile;
    };
    for (const Case& c : {Case{12, 9}, Case{0, 0}, Case{1, 0}, Case{4, 3}}) {
        player.VPRankMajors = c.rank;
        run();
        const TThing* gauge = drawn("VPGauge.png");
        ASSERT_NE(gauge, nullptr) << c.rank;
        EXPECT_EQ(gauge->AnimPhase, c.tile) << c.rank;
        EXPECT_EQ(gauge->X, 100);
    }
    game().MouseOverUID = game().SingleSlotUIDs[27];
    run();
    EXPECT_TRUE(rig.frameShows(player.GetName())) << "the hint names no faction";

    game().VPLeader = nullptr;
    run();
    EXPECT_EQ(drawn("VPGauge.png"), nullptr);
    game().VPLeader = faction(Keshan);
    Settings().rulNationalMorale = 1;
    run();
    EXPECT_EQ(drawn("VPGauge.png"), nullptr);
}

}  // namespace
