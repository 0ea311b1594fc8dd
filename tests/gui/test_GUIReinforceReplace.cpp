// The military production screen on the demo game and its form: the grid
// of units in production (none, turns-left tiles, a year of more than 360
// turns, scrolling), the information block's element cells, the stocks
// page (the rule off, more families than rows, the missing-hits alerts),
// the requests one and five at a time and the AI switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoPanelsWorld.h"
#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIReinforceReplace.h"
#include "gui/UGUIWindows.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameStates.h"
#include "support/TestSupport.h"

namespace {

class ReinforceReplace : public guitest::DemoPanelsWorld {
protected:
    ReinforceReplace() {
        // The fixture's option: the screen of the widget set (the demo
        // keeps its own).
        USettings::LoadSettings(orbtest::fixture("milprod/Settings"));
        EXPECT_EQ(Settings().inoNewMilitaryProdScreen, 2);
        // An unsupplied building element regains no cohesion: every point
        // it lacks counts ten days.
        Settings().rulCohesion = true;
    }
    ~ReinforceReplace() override { SetTurnsPerYear(12); }

    TGUIReinforceReplace& screen() {
        return window<TGUIReinforceReplace>(&TOrbComponentManager::GUIReinforceReplace);
    }
    std::vector<TUnit*> units() {
        player->BuildUnitList(2, -1);
        return player->UnitList;
    }
    // Every unit of the player finished but `u`, whose elements lack that
    // much cohesion each; none building when u is nil.
    void onlyBuilding(TUnit* u, int32_t lack) {
        for (TUnit* each : units())
            for (int32_t e = 0; e < each->Count(); ++e) each->Get(e)->BuildFlag = 0;
        if (!u) return;
        u->Supplied = 0;
        for (int32_t e = 0; e < u->Count(); ++e) {
            TSubUnit* s = u->Get(e);
            s->BuildFlag = 1;
            s->StoreCohesion(std::max(0, s->GetReadyCohesion() - lack));
        }
    }
    // Every one of the units just begun (no cohesion yet).
    static void allBuilding(const std::vector<TUnit*>& all) {
        for (TUnit* u : all) {
            u->Supplied = 0;
            for (int32_t e = 0; e < u->Count(); ++e) {
                u->Get(e)->BuildFlag = 1;
                u->Get(e)->StoreCohesion(0);
            }
        }
    }
    TUnit* largestUnit() {
        TUnit* best = nullptr;
        for (TUnit* u : units())
            if (!best || u->Count() > best->Count()) best = u;
        return best;
    }
    static std::string caption(const std::string& control) {
        return label("GUIReinforceReplace." + control).Caption;
    }
    static TOrbImage& cellImage(const char* control, int32_t c) {
        return image("GUIReinforceReplace." + std::string(control) + std::to_string(c));
    }
};

TEST_F(ReinforceReplace, NoUnitInProductionLeavesTheGridBlankWithTheAdvice) {
    onlyBuilding(nullptr, 0);
    screen().Update();
    EXPECT_TRUE(screen().Production.empty());
    EXPECT_EQ(caption("lbProdInfosTitle"), Localize("strGUIReinfAdvice2"));
    EXPECT_EQ(caption("lbTitle"), Localize("strGUI_MilProdTitle"));
    for (int32_t c = 1; c <= 8; ++c) {
        EXPECT_EQ(cellImage("imgProdTopLeft", c).ImageName, "NothingBitmap.bmp") << c;
        EXPECT_EQ(caption("lbProdLabel" + std::to_string(c)), "") << c;
    }
    EXPECT_EQ(lines("is missing."), 0);

    // Under the other option the screen only says so.
    Settings().inoNewMilitaryProdScreen = 1;
    log.clear();
    screen().Update();
    EXPECT_EQ(lines("inoNewMilitaryProdScreen set to False!."), 1);
}

TEST_F(ReinforceReplace, TheStateOpensTheRegisteredScreenFilled) {
    TUnit* u = largestUnit();
    onlyBuilding(u, 3);
    RegisterGUIWindows();
    InstallShellFrontService();
    const TWindowConstructor* make = FindWindowClass("TGUIReinforceReplace");
    ASSERT_NE(make, nullptr);
    windows->GUIReinforceReplace = (*make)();
    GameStates().SetMilitaryProd(true);
    ASSERT_TRUE(GameStates().IsMilitaryProd());
    auto& shown = static_cast<TGUIReinforceReplace&>(*windows->GUIReinforceReplace);
    EXPECT_EQ(shown.Production, std::vector<int32_t>{u->UID});
    EXPECT_EQ(caption("lbProdLabel1"), u->GetGroup()->GetStartRegionName());
    // Leaving drops nothing the next entry needs; a refresh by name rebuilds.
    GameStates().SetMilitaryProd(false);
    onlyBuilding(nullptr, 0);
    EXPECT_TRUE(FrontService().RefreshWindow("TGUIReinforceReplace"));
    EXPECT_TRUE(shown.Production.empty());
    EXPECT_EQ(lines("is missing."), 0);
}

TEST_F(ReinforceReplace, TurnsLeftPickTheTileWithinTheSheet) {
    TUnit* u = largestUnit();
    ASSERT_NE(u, nullptr);
    struct Case {
        int32_t turnsPerYear, lack, turns, tile;
    };
    const Case cases[] = {
        {12, 3, 1, 0},     // 30 days: one turn, the first tile
        {12, 1, 0, 0},     // 10 days round to no turn: still the first tile
        {12, 15, 5, 4},    // 150 days
        {360, 3, 30, 23},  // a day a turn: 30 turns, past the sheet, the last tile
        {361, 15, 0, 0},   // a turn without days counts no turns
    };
    for (const Case& c : cases) {
        SetTurnsPerYear(c.turnsPerYear);
        onlyBuilding(u, c.lack);
        ASSERT_EQ(u->GetBuildTimeLeft(), c.lack * 10) << "the cohesion lacked sets the days";
        screen().Update();
        ASSERT_EQ(screen().Cells.size(), 1u);
        EXPECT_EQ(screen().Cells[0].TurnsLeft, c.turns) << c.turnsPerYear << " " << c.lack;
        EXPECT_EQ(cellImage("imgProdTopLeft", 1).ImageName, "MilScreen_Turns.png");
        EXPECT_EQ(cellImage("imgProdTopLeft", 1).Frame, c.tile) << c.turnsPerYear << " " << c.lack;
        EXPECT_EQ(cellImage("imgProdUnit", 1).ImageTag, u->UID);
        EXPECT_EQ(cellImage("imgProdTopRight", 1).ImageName,
                  u->GetOriginFactionDef()->GetBannerImage());
    }
    EXPECT_EQ(lines("Exception"), 0);
}

TEST_F(ReinforceReplace, TheDemoCampShowsItsUnitsWithTheirTurnsLeft) {
    // The demo as it is: the household's levy gathers within the turn, the
    // timber camp of Ashmere drills out of supply a turn, twelve and
    // thirty turns from ready; thirty is past the sheet's last tile.
    screen().Update();
    ASSERT_EQ(screen().Cells.size(), 4u);
    struct Cell {
        std::string region;
        int32_t turns, tile;
    };
    const Cell expected[] = {
        {"Tarsk Steppe", 0, 0}, {"Ashmere", 1, 0}, {"Ashmere", 12, 11}, {"Ashmere", 30, 23}};
    for (int32_t c = 0; c < 4; ++c) {
        const Cell& e = expected[c];
        EXPECT_EQ(screen().Cells[static_cast<size_t>(c)].RegionName, e.region) << c;
        EXPECT_EQ(screen().Cells[static_cast<size_t>(c)].TurnsLeft, e.turns) << c;
        EXPECT_EQ(caption("lbProdLabel" + std::to_string(c + 1)), e.region) << c;
        EXPECT_EQ(cellImage("imgProdTopLeft", c + 1).Frame, e.tile) << c;
    }
    EXPECT_EQ(cellImage("imgProdTopLeft", 5).ImageName, "NothingBitmap.bmp");
}

TEST_F(ReinforceReplace, TheInformationCellsShowTheElementsFromTheFirst) {
    TUnit* u = largestUnit();
    ASSERT_NE(u, nullptr);
    ASSERT_GE(u->Count(), 2);
    onlyBuilding(u, 5);
    screen().Update();
    ASSERT_EQ(screen().SelectedUID, u->UID);
    const TUnitDef* def = u->GetUnitDef();
    EXPECT_EQ(caption("lbProdInfosTitle"), u->GetName() + ", " + def->Name);
    EXPECT_EQ(caption("lbUnitPower"),
              Localize("strMilProdPower") + std::to_string(def->GetCombatPower()));
    // The control named for the pool shows the units on the map.
    const int32_t onMap = player->GetUnitDefCount(def->UID);
    EXPECT_EQ(caption("lbUnitInFP"), Localize("strMilProdOnMap") + std::to_string(onMap));
    EXPECT_EQ(
        caption("lbUnitOnMap"),
        Localize("strMilProdInFP") + std::to_string(player->GetForcePool(*def, false) - onMap));
    const int32_t cells = screen().ElementCells;
    const int32_t shown = std::min(u->Count(), cells);
    EXPECT_EQ(caption("lbROName1"), u->Get(0)->GetName());
    EXPECT_EQ(caption("lbROName" + std::to_string(shown)), u->Get(shown - 1)->GetName());
    for (int32_t i = shown + 1; i <= cells; ++i)
        EXPECT_EQ(caption("lbROName" + std::to_string(i)), " ") << i;
    EXPECT_EQ(image("GUIReinforceReplace.imgROSymbol1").ImageName,
              u->Get(0)->GetModel()->GetImageID());

    // The mouse leaving the cell drops the selection; the next redraw
    // shows an empty block.
    screen().OnLeaveCell();
    screen().Redraw();
    EXPECT_EQ(caption("lbProdInfosTitle"), " ");
    EXPECT_EQ(caption("lbROName1"), " ");
    // Entering a cell back selects its unit again.
    screen().OnSelectCell(cellImage("imgBackProdUnit", 1));
    EXPECT_EQ(screen().SelectedUID, u->UID);
    EXPECT_EQ(caption("lbROName1"), u->Get(0)->GetName());
}

TEST_F(ReinforceReplace, TheGridScrollsARowAtATimeOverTheUnitsInProduction) {
    std::vector<TUnit*> all = units();
    ASSERT_GE(all.size(), 2u);
    allBuilding(all);
    screen().Update();
    const auto n = static_cast<int32_t>(screen().Production.size());
    TOrbMainForm& f = form("GUIReinforceReplace");
    // A page of one column: each step is one unit.
    screen().Columns = 1;
    screen().Rows = 1;
    screen().Redraw();
    EXPECT_EQ(f.ScrollRowCount, n);
    screen().OnScrollBack();
    EXPECT_EQ(f.ScrollPos, 0);
    for (int32_t i = 0; i < n + 2; ++i) screen().OnScrollForward();
    EXPECT_EQ(f.ScrollPos, n - 1);
    EXPECT_EQ(cellImage("imgProdUnit", 1).ImageTag, screen().Production.back());
    screen().OnScrollBack();
    EXPECT_EQ(f.ScrollPos, n - 2);
}

TEST_F(ReinforceReplace, AFormShortOfACellFillsTheCellsBeforeIt) {
    std::vector<TUnit*> all = units();
    ASSERT_GE(all.size(), 3u);
    allBuilding(all);
    drop("GUIReinforceReplace.imgProdPlate2");
    screen().Update();
    EXPECT_EQ(cellImage("imgProdUnit", 1).ImageTag, screen().Production[0]);
    EXPECT_EQ(cellImage("imgProdUnit", 2).ImageTag, -1);
    EXPECT_EQ(cellImage("imgProdUnit", 3).ImageTag, -1);
    EXPECT_EQ(lines("Exception"), 0);
}

TEST_F(ReinforceReplace, MissingHitsAlertByHowFarTheyPassTheMaximum) {
    // The maximum at 4: the number alone up to it, black up to 1.5 times,
    // then the alert colour with marks that a one-digit number loses one of.
    struct Case {
        int32_t missing;
        const char* text;
        bool alert, black;
    };
    const Case cases[] = {
        {0, "0", false, false},      {4, "4", false, false},     {5, "5", false, true},
        {6, "6", false, true},       {7, "7 ", true, false},     {8, "8 ", true, false},
        {9, "9 !", true, false},     {10, "10 !!", true, false}, {12, "12 !!", true, false},
        {13, "13 !!!", true, false},
    };
    for (const Case& c : cases) {
        const auto got = TGUIReinforceReplace::MissingHitsCaption(c.missing, 4);
        EXPECT_EQ(got.Text, c.text) << c.missing;
        EXPECT_EQ(got.Alert, c.alert) << c.missing;
        EXPECT_EQ(got.Black, c.black) << c.missing;
    }
}

class ReinforceStocks : public ReinforceReplace {
protected:
    ReinforceStocks() {
        Settings().rulRPLCategories = true;
        player->SetMoney(1000000);
        player->SetConscripts(1000000);
        screen().Update();
        screen().OnClickSwitchTab();
    }
    // The first family and category of the player with a maximum of at
    // least `most`; false when the demo army has none.
    bool stockWithRoom(int32_t most, std::string& tag, int32_t& category) {
        for (const std::string& t : SplitFieldsMerged(screen().StockTags, '|'))
            for (int32_t k = 193; k <= 197; ++k)
                if (player->GetRemplNumber(t, k, false) >= most) {
                    tag = t;
                    category = k;
                    return true;
                }
        return false;
    }
    // The stock cell's symbol of the family's row and category.
    TOrbImage& symbolOf(const std::string& tag, int32_t category) {
        const std::vector<std::string> tags = SplitFieldsMerged(screen().StockTags, '|');
        int32_t row = 0;
        while (tags[static_cast<size_t>(row)] != tag) ++row;
        const int32_t cell = (row - screen().FirstStockRow) * 5 + category - 193 + 1;
        return cellImage("imgNATOSymbol", cell);
    }
    void click(TOrbImage& symbol, unsigned buttons) {
        game->ButtonsDown = buttons;
        screen().OnClickStockCell(symbol);
        game->ButtonsDown = 0;
    }
};

TEST_F(ReinforceStocks, FiveModeOrdersTheRoomLeftAndARightClickCancelsWhatIsAsked) {
    std::string tag;
    int32_t k = 0;
    ASSERT_TRUE(stockWithRoom(3, tag, k)) << "no family of the demo army has room for three";
    const int32_t most = player->GetRemplNumber(tag, k, false);
    player->SetRemplNumber(tag, k, true, most - 3);
    screen().Redraw();
    screen().OnClickTransaction();
    ASSERT_TRUE(screen().FiveMode);
    EXPECT_EQ(button("GUIReinforceReplace.btnTransactionRepl").DefaultImage, "Silhouette+5_on.png");

    click(symbolOf(tag, k), 1);
    EXPECT_EQ(player->GetRemplRequest(tag, k), 3);
    const std::string number =
        label("GUIReinforceReplace.lbNATONumber" +
              symbolOf(tag, k).Name.substr(std::string("GUIReinforceReplace.imgNATOSymbol").size()))
            .Caption;
    EXPECT_EQ(number, std::to_string(most - 3) + " (+3)");
    // No room is left: a further click asks for nothing.
    click(symbolOf(tag, k), 1);
    EXPECT_EQ(player->GetRemplRequest(tag, k), 3);

    // One at a time back down, then five at once cancels the two left.
    screen().OnClickTransaction();
    click(symbolOf(tag, k), 2);
    EXPECT_EQ(player->GetRemplRequest(tag, k), 2);
    screen().OnClickTransaction();
    click(symbolOf(tag, k), 2);
    EXPECT_EQ(player->GetRemplRequest(tag, k), 0);
    EXPECT_EQ(player->FindComplexActorIndex(5100, tag, std::to_string(k)), -1)
        << "a request that reaches 0 is gone";

    // While the host resolves a turn no request is taken.
    game->HostRunning = true;
    click(symbolOf(tag, k), 1);
    game->HostRunning = false;
    EXPECT_EQ(player->GetRemplRequest(tag, k), 0);

    // Without the means nothing is asked.
    player->SetMoney(0);
    player->UpdateOverallBalance();
    click(symbolOf(tag, k), 1);
    EXPECT_EQ(player->GetRemplRequest(tag, k), 0);
}

TEST_F(ReinforceStocks, TheDemoArmyKeepsASecondFamilyWithRoom) {
    // The khan's own family and the common one of the siege towers' crews,
    // each with room for a request.
    EXPECT_EQ(screen().StockTags, "KSH|CMN|");
    const TGUIReinforceReplace::TStockCell foot =
        TGUIReinforceReplace::GetStockCell(*player, "CMN", 193);
    EXPECT_EQ(foot.Maximum, 4);
    EXPECT_GT(foot.Maximum, foot.Reserve + foot.Requested);
}

TEST_F(ReinforceStocks, MoreFamiliesThanRowsScrollOneAtATimeAndStopAtTheEnds) {
    screen().StockTags = "KSH|ORV|TAM|VES|CMN|";
    screen().Redraw();
    ASSERT_EQ(screen().StockRows, 3);
    const auto firstBanner = [] {
        return button("GUIReinforceReplace.img_ProdStocksFacBtn1").DefaultImage;
    };
    EXPECT_EQ(firstBanner(), "Left_BannerKSH.png");
    screen().OnClickStocksUp();
    EXPECT_EQ(screen().FirstStockRow, 0);
    for (int32_t i = 0; i < 4; ++i) screen().OnClickStocksDown();
    EXPECT_EQ(screen().FirstStockRow, 2);
    EXPECT_EQ(firstBanner(), "Left_BannerTAM.png");
    EXPECT_EQ(button("GUIReinforceReplace.img_ProdStocksFacBtn3").DefaultImage,
              "Left_BannerCMN.png");
    // A tag of no faction takes the player's own definition.
    EXPECT_NE(button("GUIReinforceReplace.img_ProdStocksFacBtn3").HintTitle.find("(CMN)"),
              std::string::npos);
    screen().OnClickStocksUp();
    EXPECT_EQ(firstBanner(), "Left_BannerORV.png");
    // The row clicked is drawn checked.
    screen().OnClickStockRow(button("GUIReinforceReplace.img_ProdStocksFacImg2"));
    EXPECT_EQ(screen().SelectedStockRow, 2);
    EXPECT_TRUE(button("GUIReinforceReplace.img_ProdStocksFacBtn2").Checked);
}

TEST_F(ReinforceStocks, WithoutCategoriesThePageStaysCleared) {
    Settings().rulRPLCategories = false;
    screen().Redraw();
    EXPECT_EQ(caption("lb_ProdStocksTitle"), " ");
    EXPECT_FALSE(button("GUIReinforceReplace.btnTransactionRepl").Visible);
    EXPECT_FALSE(button("GUIReinforceReplace.btnAISwitch").Visible);
    EXPECT_EQ(caption("lbNATONumber1"), " ");
    EXPECT_FALSE(button("GUIReinforceReplace.img_ProdStocksFacBtn1").HasImages);
    // Back on: the page fills again.
    Settings().rulRPLCategories = true;
    screen().Redraw();
    EXPECT_TRUE(button("GUIReinforceReplace.btnTransactionRepl").Visible);
    EXPECT_EQ(caption("lb_ProdStocksTitle"), Localize("$strProdStocksTitle"));
}

// The switch cycles the rule and writes it where the options window keeps
// it, the other lines of the file left in place.
TEST_F(ReinforceStocks, TheAISwitchCyclesFromThreeBackToNoneAndIsWrittenAsTheOptionsAre) {
    orbtest::TempDir tmp;
    GlobVar().SettingsPath = tmp / "Settings";
    tmp.write("Settings/General.opt", "Language = 0\r\n");
    // The file as the settings writer names it.
    const std::string opt = GlobVar().SettingsPath + "\\General.opt";
    Settings().rulUIHelpReplace = 2;
    screen().OnClickAISwitch();
    EXPECT_EQ(Settings().rulUIHelpReplace, 3);
    EXPECT_EQ(TFileParser::ReadValue(opt, "rulUIHelpReplace", "absent", false), "3");
    screen().OnClickAISwitch();
    EXPECT_EQ(Settings().rulUIHelpReplace, 0);
    EXPECT_EQ(TFileParser::ReadValue(opt, "rulUIHelpReplace", "absent", false), "0");
    EXPECT_EQ(TFileParser::ReadValue(opt, "Language", "absent", false), "0");
    EXPECT_EQ(button("GUIReinforceReplace.btnAISwitch").HintTitle,
              Localize("$strGUIReinfAISwitch") + "0");
}

TEST_F(ReinforceStocks, ARequestRecordedHereIsBoughtByTheNextTurn) {
    // The demo game as a player loads it, so that the turn can be ended.
    ASSERT_TRUE(game->OnLoadGame_FilePicked(tmp / "Zyv/Saves/Demo/Demo~KSH.trn"));
    player = game->PlayerFaction;
    ASSERT_NE(player, nullptr);
    screen().Update();
    // What the host reads is the saved game: a family with room for two
    // more in the demo's own army and reserve.
    std::string tag;
    int32_t k = 0;
    for (const std::string& t : SplitFieldsMerged(screen().StockTags, '|'))
        for (int32_t c = 193; c <= 197 && tag.empty(); ++c)
            if (player->GetRemplNumber(t, c, false) - player->GetRemplNumber(t, c, true) >= 2) {
                tag = t;
                k = c;
            }
    ASSERT_FALSE(tag.empty()) << "no family of the demo army has room for two replacements";
    // The demo's own standing requests would buy into the same reserve.
    for (int32_t i = player->ActorList.Count() - 1; i >= 0; --i)
        if (player->ActorList.Keys.Items(i) == 5100) player->ActorList.Delete(i);
    click(symbolOf(tag, k), 1);
    click(symbolOf(tag, k), 1);
    ASSERT_EQ(player->GetRemplRequest(tag, k), 2);
    THost& host = HostOf(*game);
    // The reserve as the options phase leaves it: the turn's battles may
    // then draw it for their losses.
    const std::string faction = player->GetTag();
    int32_t bought = -1;
    host.PhaseOverrides["CheckGameActorsTransaction"] = [&] {
        const TFaction* f = host.Game->FindFactionByTag(faction);
        const int32_t before = f ? f->GetRemplNumber(tag, k, true) : 0;
        const bool ok = host.CheckGameActorsTransaction();
        if (f) bought = f->GetRemplNumber(tag, k, true) - before;
        return ok;
    };
    ASSERT_TRUE(EndTurn(*game));
    while (host.Busy()) ASSERT_TRUE(host.MakeStep());
    host.PhaseOverrides.clear();

    TFaction* after = game->PlayerFaction;
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetRemplRequest(tag, k), 0) << "the request is used up";
    // The options phase bought both into the reserve.
    EXPECT_EQ(bought, 2);
}

}  // namespace
