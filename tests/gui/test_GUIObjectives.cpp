// The objectives page on the demo's form: the scenario's end and the turns
// left, the capital, prisoners, the objectives and their holders (own or
// the enemies'), the other powers' strength against the player's, and
// the clicks on a page button and an objective.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "StackPanelWorld.h"
#include "factions/UFaction.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "gui/UGUIObjectives.h"
#include "gui/UGUIWindows.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr uint32_t obtBlack = MakeColor(0, 0, 0, 255);
constexpr uint32_t obtRed = MakeColor(255, 0, 0, 255);
constexpr uint32_t obtDarkRed = MakeColor(128, 0, 0, 255);
constexpr uint32_t obtGreen = MakeColor(0, 128, 0, 255);
constexpr uint32_t obtDarkGreen = MakeColor(0, 92, 0, 255);

class Objectives : public guitest::StackPanelWorld {
protected:
    Objectives() {
        player = faction(forcestest::Keshan);
        orvali = faction(forcestest::Orvali);
        game().FirstTurn = 1;
        game().Turn = 4;
        game().LastTurn = 10;
        // Sides decide who is an enemy.
        Settings().rulSimpleLoyalty = true;
        player->Side = 1;
        for (int32_t i = 1; i < game().Factions->Count(); ++i) faction(i)->Side = -1;
        widths = MediaService().GetImageWidth;
    }
    ~Objectives() override { MediaService().GetImageWidth = widths; }
    TGUIObjectives& window() {
        if (!windows->GUIObjectives) windows->GUIObjectives = std::make_unique<TGUIObjectives>();
        return static_cast<TGUIObjectives&>(*windows->GUIObjectives);
    }
    static std::string caption(const std::string& control, int32_t k = 0) {
        return label("GUIObjectives." + control + (k > 0 ? std::to_string(k) : "")).GetCaption();
    }
    static TOrbImage& picture(const std::string& control, int32_t k = 0) {
        return image("GUIObjectives." + control + (k > 0 ? std::to_string(k) : ""));
    }
    // The catalogue's widths of the two contest banners.
    static void contestWidths(int32_t ctt, int32_t contest) {
        cttWidth = ctt;
        contestWidth = contest;
        MediaService().GetImageWidth = [](const std::string& name) {
            return name == "BottomLeft_Banner_CTT"       ? cttWidth
                   : name == "BottomLeft_Banner_Contest" ? contestWidth
                                                         : 20;
        };
    }
    static inline int32_t cttWidth = 0, contestWidth = 0;
    // Power values as the saved text gives them: land and air, naval, land,
    // air.
    static void powers(TFaction* f, int32_t land, int32_t air, int32_t naval) {
        f->SetText(ftPowerValues, std::to_string(land + air) + "|" + std::to_string(naval) + "|" +
                                      std::to_string(land) + "|" + std::to_string(air));
    }

    TFaction* player = nullptr;
    TFaction* orvali = nullptr;
    decltype(MediaService().GetImageWidth) widths;
};

TEST_F(Objectives, TheScenarioEndAndTheTurnsLeft) {
    RegisterGUIWindows();
    ASSERT_TRUE(FindWindowClass("TGUIObjectives"));
    window();
    EXPECT_EQ(window().PageCount, 3);
    struct Case {
        int32_t turn, last;
        bool ended;
        const char* icon;
    };
    for (const Case c : {Case{12, 11, true, "GUIObjectives_TurnsFew.png"},
                         Case{4, 10, false, "GUIObjectives_TurnsFew.png"},
                         Case{3, 10, false, "GUIObjectives_TurnsMany.png"}}) {
        game().Turn = c.turn;
        game().LastTurn = c.last;
        GameStates().SetObjectives(false);
        GameStates().SetObjectives(true);
        EXPECT_EQ(caption("lbGameLength"),
                  c.ended ? Localize("strGameEnded")
                          : Localize("strScenarioEnd") + " " + TurnToDateText(c.last, true))
            << c.turn;
        EXPECT_EQ(picture("imgTurnRemain").ImageName, c.icon) << c.turn;
        EXPECT_EQ(picture("imgTurnRemain").HintTitle,
                  ReplaceMarkers(Localize("strHintTurnRemaining"),
                                 {std::to_string(c.turn), std::to_string(c.last - c.turn)}));
    }
    EXPECT_EQ(picture("imgSuddenDeath").ImageName, "GUIObjectives_SuddenOff.png");
    player->SetInt(fiSuddenDeath, 1);
    window().Show();
    EXPECT_EQ(picture("imgSuddenDeath").ImageName, "GUIObjectives_SuddenOn.png");
    EXPECT_TRUE(window().Initialised);
}

TEST_F(Objectives, CapitalOrNone) {
    window().Show();
    EXPECT_FALSE(picture("imgCapital").Visible);
    EXPECT_EQ(caption("lbCapital"), Localize("strGUIObj_NoCapital"));

    player->Capitals.Add(3, 1);
    window().Show();
    EXPECT_TRUE(picture("imgCapital").Visible);
    EXPECT_EQ(picture("imgCapital").ImageName, "Star1.png");
    EXPECT_EQ(caption("lbCapital"),
              ReplaceMarkers(Localize("strLedgerObj_Capital"), {"Region 3", "Region 3"}));

    // A capital of the saved game outside the map: none, logged once.
    player->Capitals.Clear();
    player->Capitals.Add(99, 1);
    window().Show();
    window().Show();
    EXPECT_EQ(caption("lbCapital"), Localize("strGUIObj_NoCapital"));
    EXPECT_EQ(log.count("Region out of the map:"), 1);
}

// The demo's texts as the page shows them: every value in its place and no
// marker left (the end date once kept the marker of a text meant for
// replacement, the capital and morale texts had no markers at all).
TEST_F(Objectives, TheDemoTextsShowTheirValues) {
    GlobVar().LocalStringsMask = std::string(ORB_MODULES_DIR) + "/Zyv/Settings/LocalStrings*.csv";
    LoadLocalStrings();
    player->Capitals.Add(3, 1);
    player->SetInt(fiWinMoraleLevel, 81);
    player->SetInt(fiLoseMoraleLevel, 23);
    window().Show();
    const std::string length = caption("lbGameLength");
    EXPECT_EQ(length, "The scenario ends on " + TurnToDateText(10, true));
    EXPECT_EQ(caption("lbCapital"), "Capital: Region 3, in Region 3");
    EXPECT_EQ(caption("lbMoraleOur"), "Current morale: " + std::to_string(player->GetMorale()) +
                                          " (victory at 81, collapse at 23)");
    for (const char* control : {"lbGameLength", "lbCapital", "lbMoraleOur"})
        EXPECT_EQ(caption(control).find('\xA4'), std::string::npos) << control;
}

TEST_F(Objectives, PrisonersOfTheOwnTagOrNoNationUseNoRow) {
    player->ChangePrisoners(player->GetDisplayTag(), 3);
    player->ChangePrisoners("ZZZ", 4);
    player->ChangePrisoners(orvali->GetDisplayTag(), 2);
    window().Show();
    EXPECT_EQ(picture("imgPriso", 1).ImageName, orvali->GetDefinition()->GetBannerImage());
    EXPECT_EQ(caption("lbPrisoNum", 1), "200");
    for (int32_t k = 2; k <= window().PrisonerRows; ++k) {
        EXPECT_FALSE(picture("imgPriso", k).Visible) << k;
        EXPECT_EQ(caption("lbPrisoNum", k), " ") << k;
    }
}

TEST_F(Objectives, HoldersOfTheObjectivesAndTheContestBanners) {
    contestWidths(0, 20);
    player->SetObjective(2, 5);
    player->SetObjective(3, 4);
    player->SetObjective(99, 9);  // outside the map: skipped, logged once
    player->SetObjective(5, 2);
    orvali->SetObjective(3, 7);
    stack(1, 2);  // the player's stack holds region 2
    game().RegionCmns->Get(3)->Owner = orvali;
    window().Show();
    EXPECT_EQ(caption("lbObj", 1), "Region 2 (5)");
    EXPECT_EQ(picture("imgObj", 1).ImageName, player->GetBottomLeftBannerImage());
    EXPECT_EQ(picture("imgObj", 1).Tag, 2);
    // The larger value of the player's and the holder's.
    EXPECT_EQ(caption("lbObj", 2), "Region 3 (7)");
    EXPECT_EQ(picture("imgObj", 2).ImageName, orvali->GetBottomLeftBannerImage());
    EXPECT_EQ(caption("lbObj", 3), "Region 5");
    EXPECT_EQ(picture("imgObj", 3).ImageName, "BottomLeft_Banner_Contest.png");
    EXPECT_EQ(caption("lbObj", 4), " ");
    EXPECT_FALSE(picture("imgObj", 4).Visible);
    EXPECT_EQ(log.count("Region out of the map:"), 1);

    // Neither banner wide enough: the fallback flag; the first one first.
    contestWidths(0, 10);
    window().Show();
    EXPECT_EQ(picture("imgObj", 3).ImageName, "flag_contest.bmp");
    contestWidths(11, 20);
    window().Show();
    EXPECT_EQ(picture("imgObj", 3).ImageName, "BottomLeft_Banner_CTT.png");
    EXPECT_EQ(log.count("Region out of the map:"), 1);
}

TEST_F(Objectives, AnObjectiveSharedByTwoEnemiesIsListedOnce) {
    orvali->SetObjective(4, 3);
    orvali->SetObjective(6, 3);
    faction(forcestest::Tamrik)->SetObjective(6, 5);
    faction(forcestest::Tamrik)->SetObjective(1, 5);
    player->SetObjective(2, 1);
    window().Show();
    EXPECT_EQ(caption("lbObj", 1), "Region 2");
    EXPECT_EQ(caption("lbObj", 2), " ");
    window().OnSwitchObjClick();
    EXPECT_TRUE(window().ShowEnemyObjectives);
    EXPECT_EQ(caption("lbObj", 1), "Region 4");
    EXPECT_EQ(caption("lbObj", 2), "Region 6");
    EXPECT_EQ(caption("lbObj", 3), "Region 1");
    EXPECT_EQ(caption("lbObj", 4), " ");
}

TEST_F(Objectives, PowerRatiosAndTheirColours) {
    // a / n and their total's colour; the name's colour by the sum ratio.
    struct Case {
        int32_t landAir, naval;
        uint32_t colour;
    };
    for (const Case c : {Case{100, 101, obtRed}, Case{100, 100, obtDarkRed},
                         Case{100, 1, obtDarkRed}, Case{50, 0, obtGreen}, Case{100, 0, obtGreen},
                         Case{49, 0, obtDarkGreen}, Case{0, 0, obtDarkGreen}})
        EXPECT_EQ(TGUIObjectives::PowerRatioColour(std::min(999, c.landAir + c.naval)), c.colour)
            << c.landAir << "/" << c.naval;
    EXPECT_EQ(TGUIObjectives::EnemyNameColour(true, 200), obtDarkRed);
    EXPECT_EQ(TGUIObjectives::EnemyNameColour(true, 201), obtRed);
    EXPECT_EQ(TGUIObjectives::EnemyNameColour(false, 999), obtBlack);

    // The page reloads the totals from the saved texts: values set since
    // then are not what it shows.
    powers(player, 40, 10, 0);
    powers(orvali, 80, 20, 30);
    orvali->PowerValues.fill(0);
    orvali->SetInt(fiTotalLosses, 1234);
    window().Show();
    EXPECT_EQ(caption("lbEnemy", 1), orvali->GetName());
    // Land and air 100 of 50: 200; naval 30 of at least 50: 60; total 260.
    EXPECT_EQ(caption("lbEnemyPower", 1), "200/60");
    EXPECT_EQ(label("GUIObjectives.lbEnemyPower1").FontColor, obtRed);
    // The sum 130 against 50: 260, an enemy's name in red.
    EXPECT_EQ(label("GUIObjectives.lbEnemy1").FontColor, obtRed);
    EXPECT_EQ(caption("lbEnemyKIA", 1), "1234");
    // Only powers of kind 0 and 2 other than the player's have rows.
    int32_t rows = 0;
    for (int32_t i = 0; i < game().Factions->Count(); ++i) {
        const int32_t kind = faction(i)->GetKind();
        rows += faction(i) != player && (kind == 0 || kind == 2);
    }
    for (int32_t m = rows + 1; m <= window().PowerRows; ++m) {
        EXPECT_EQ(caption("lbEnemy", m), " ") << m;
        EXPECT_FALSE(picture("imgEnemyFlag", m).Visible) << m;
    }
}

TEST_F(Objectives, APageButtonOpensTheCustomReportAndAnObjectiveCentresTheMap) {
    Settings().inoCustomReports = true;
    windows->GUICustomReport = std::make_unique<TGUIWindow>();
    player->SetObjective(4, 1);
    RegionDefs().At(4)->XC = 321;
    RegionDefs().At(4)->YC = 654;
    window();
    GameStates().SetObjectives(true);
    ASSERT_TRUE(GameStates().IsState(stObjectives));
    button("GUIObjectives.btnPage2").OnClick(button("GUIObjectives.btnPage2"));
    EXPECT_FALSE(GameStates().IsState(stObjectives));
    EXPECT_TRUE(GameStates().IsGUICustomReport());
    EXPECT_EQ(GameStates().CustomReportKind, 2);
    EXPECT_EQ(windows->GUICustomReport->Updates, 1);

    GameStates().SetObjectives(true);
    TOrbImage& objective = picture("imgObj", 1);
    objective.OnClick(objective);
    EXPECT_FALSE(GameStates().IsState(stObjectives));
    EXPECT_EQ(game().MapJumpX, 321);
    EXPECT_EQ(game().MapJumpY, 654);
}

}  // namespace
