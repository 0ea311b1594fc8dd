// The ledger's military production page on the demo game and its form:
// the cards' layout by turns left (groups, double cards, the seventh row),
// the cards and group lines shown, scrolling, the details of a clicked
// card, a form without its column count, the military options, the stock
// buttons and the replacement rows with their alerts and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "DemoPanelsWorld.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIMilitaryProduction.h"
#include "gui/UGUIWindows.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "support/TestSupport.h"
#include "widgets/UOrbDataSet.h"

namespace {

using W = TGUIMilitaryProd;

// ---------------------------------------------------------------------------
// The layout alone

struct LayoutCase {
    const char* what;
    int32_t columns;
    std::vector<std::pair<int32_t, bool>> cards;  // turns left, double
    std::vector<std::pair<int32_t, int32_t>> at;  // row, column (-1: no card)
    int32_t rows;
    std::array<int32_t, 2> groups;
};

TEST(MilitaryProdLayout, CardsFallIntoRowsByTurnsLeft) {
    const LayoutCase cases[] = {
        {"nothing in production", 3, {}, {}, 1, {-1, -1}},
        {"a year opens a row, two years another",
         3,
         {{2, false}, {5, false}, {13, false}, {30, false}, {40, false}},
         {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}},
         3,
         {1, 2}},
        {"only long builds: row 0 stays empty",
         3,
         {{30, false}, {40, false}},
         {{1, 0}, {2, 0}},
         3,
         {1, 2}},
        {"a double card never starts in the last column",
         3,
         {{1, false}, {1, false}, {1, true}, {1, false}},
         {{0, 0}, {0, 1}, {1, 0}, {1, 2}},
         2,
         {-1, -1}},
        {"a full row moves on",
         3,
         {{1, true}, {1, false}, {1, false}},
         {{0, 0}, {0, 2}, {1, 0}},
         2,
         {-1, -1}},
        {"past the seventh row no card",
         1,
         {{0, false},
          {0, false},
          {0, false},
          {0, false},
          {0, false},
          {0, false},
          {0, false},
          {0, false},
          {0, false}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {-1, -1}, {-1, -1}},
         8,
         {-1, -1}},
        {"one column: a double card takes a row's first slot, no row left empty",
         1,
         {{0, true}, {0, true}},
         {{0, 0}, {1, 0}},
         2,
         {-1, -1}},
        {"no column count: one column", 0, {{0, false}, {0, false}}, {{0, 0}, {1, 0}}, 2, {-1, -1}},
    };
    for (const LayoutCase& c : cases) {
        std::vector<TUnitDisplay> cards;
        for (const auto& [turns, twice] : c.cards) {
            TUnitDisplay d;
            d.TurnsLeft = turns;
            d.Double = twice;
            cards.push_back(d);
        }
        std::array<int32_t, 2> groups{};
        EXPECT_EQ(W::LayoutCards(cards, c.columns, groups), c.rows) << c.what;
        EXPECT_EQ(groups, c.groups) << c.what;
        for (size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_EQ(cards[i].Row, c.at[i].first) << c.what << " card " << i;
            EXPECT_EQ(cards[i].Column, c.at[i].second) << c.what << " card " << i;
        }
    }
}

// ---------------------------------------------------------------------------
// The page on the demo game

class MilitaryProd : public guitest::DemoPanelsWorld {
protected:
    MilitaryProd() {
        USettings::LoadSettings(orbtest::fixture("milprodcards/Settings"));
        EXPECT_EQ(Settings().inoNewMilitaryProdScreen, 1);
        // An unsupplied building element regains no cohesion: every point
        // it lacks counts ten days; 72 turns a year make a turn five days,
        // so a point lacked counts two turns.
        Settings().rulCohesion = true;
        SetTurnsPerYear(72);
    }
    ~MilitaryProd() override { SetTurnsPerYear(12); }

    W& page() { return window<W>(&TOrbComponentManager::GUIMilitaryProd); }
    std::vector<TUnit*> units() {
        player->BuildUnitList(2, -1);
        return player->UnitList;
    }
    // Every unit finished but those given, each lacking that many points of
    // cohesion (two turns each).
    void building(const std::vector<std::pair<TUnit*, int32_t>>& which) {
        for (TUnit* each : units())
            for (int32_t e = 0; e < each->Count(); ++e) each->Get(e)->BuildFlag = 0;
        for (const auto& [u, turns] : which) {
            u->Supplied = 0;
            for (int32_t e = 0; e < u->Count(); ++e) {
                TSubUnit* s = u->Get(e);
                s->BuildFlag = 1;
                s->StoreCohesion(std::max(0, s->GetReadyCohesion() - turns));
            }
        }
    }
    static std::string caption(const std::string& control) {
        return label("GUIMilitaryProduction." + control).Caption;
    }
    static const std::string& slot(int32_t n) { return DataSet().Get(n); }
    // Shown cards by slot: (column, row) of each visible background.
    std::vector<std::pair<int32_t, int32_t>> shownSlots(bool twice) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t c = 0; c < page().Columns; ++c)
            for (int32_t r = 0; r < W::CardRows; ++r)
                if (page().GetCardWidgets(c, r, twice).Back->Visible) out.push_back({c, r});
        return out;
    }
    void click(TOrbDxComponent& w, unsigned buttons) {
        game->ButtonsDown = buttons;
        page().OnReplacementClick(w);
        game->ButtonsDown = 0;
    }
};

TEST_F(MilitaryProd, NothingInProductionShowsNoCard) {
    building({});
    page().Update();
    EXPECT_TRUE(page().Cards.empty());
    EXPECT_EQ(page().RowCount, 1);
    EXPECT_EQ(form("GUIMilitaryProduction").ScrollPos, 0);
    EXPECT_TRUE(shownSlots(false).empty());
    EXPECT_TRUE(shownSlots(true).empty());
    EXPECT_EQ(caption("lbTitle"), Localize("strGUI_MilProdTitle"));
    EXPECT_EQ(caption("lbProdInfosTitle"), Localize("strProdInfosTitle"));
    EXPECT_EQ(lines("is missing."), 0);

    // Under the game screen's grid the page only says so.
    Settings().inoNewMilitaryProdScreen = 2;
    page().Update();
    EXPECT_EQ(lines("inoNewMilitaryProdScreen set to False!."), 1);
}

TEST_F(MilitaryProd, CardsShowTheirUnitsAndTheRowsOpeningAGroupAreLined) {
    std::vector<TUnit*> all = units();
    ASSERT_GE(all.size(), 3u);
    all.resize(3);
    for (TUnit* u : all) ASSERT_GE(u->Get(0)->GetReadyCohesion(), 15) << "the demo's cohesion";
    building({{all[0], 1}, {all[1], 7}, {all[2], 15}});
    page().Update();
    ASSERT_EQ(page().Columns, 3);
    ASSERT_EQ(page().Cards.size(), 3u);
    EXPECT_EQ(page().RowCount, 3);
    struct Expect {
        TUnit* unit;
        int32_t turns, row, frame;
    };
    for (const Expect& e :
         {Expect{all[0], 2, 0, 1}, Expect{all[1], 14, 1, 13}, Expect{all[2], 30, 2, 23}}) {
        const TUnitDisplay* card = nullptr;
        for (const TUnitDisplay& c : page().Cards)
            if (c.UID == e.unit->UID) card = &c;
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->TurnsLeft, e.turns);
        EXPECT_EQ(card->Row, e.row);
        const W::TCardWidgets w = page().GetCardWidgets(card->Column, card->Row, card->Double);
        EXPECT_TRUE(w.Back->Visible && w.Over->Visible && w.Name->Visible);
        EXPECT_EQ(w.Over->Tag, e.unit->UID);
        EXPECT_TRUE(static_cast<bool>(w.Over->OnClick));
        EXPECT_EQ(w.Name->Caption, e.unit->GetGroup()->GetStartRegionName());
        EXPECT_EQ(w.Turns->Frame, e.frame);
        EXPECT_EQ(w.Flag->ImageName, e.unit->GetOriginFactionDef()->GetBannerImage());
        EXPECT_EQ(w.Laid->Visible, card->Laid);
    }
    // The rows that open the year's and the two years' groups carry their
    // line; no other does.
    for (int32_t j = 0; j < W::Separators; ++j) {
        const W::TSeparatorWidgets s = page().GetSeparatorWidgets(j);
        EXPECT_EQ(s.Back->Visible, j == 1 || j == 2) << j;
        if (j == 1) {
            EXPECT_EQ(s.Name->Caption, Localize("strMilProdOneYear"));
            EXPECT_EQ(s.Icon->Frame, 11);
        }
        if (j == 2) {
            EXPECT_EQ(s.Name->Caption, Localize("strMilProdTwoYears"));
            EXPECT_EQ(s.Icon->Frame, 23);
        }
    }
    EXPECT_EQ(shownSlots(false).size() + shownSlots(true).size(), 3u);
    EXPECT_EQ(lines("is missing."), 0);

    // A click on a card shows its unit's details; a tag of no unit in
    // production keeps the selection.
    const TUnitDisplay& second = page().Cards[1];
    TOrbGraphicButton* over = page().GetCardWidgets(second.Column, second.Row, second.Double).Over;
    over->OnClick(*over);
    EXPECT_EQ(page().SelectedUnit, all[1]->UID);
    EXPECT_EQ(caption("lbProdInfosTitle"), all[1]->GetName() + ", " + all[1]->GetUnitDef()->Name);
    EXPECT_EQ(caption("lbROName1"), all[1]->Get(0)->GetName());
    over->Tag = -5;
    page().OnUnitCardClick(*over);
    EXPECT_EQ(page().SelectedUnit, all[1]->UID);
    // Unloading the game drops it.
    page().UnInit();
    page().UpdateDisplay();
    EXPECT_EQ(caption("lbProdInfosTitle"), Localize("strProdInfosTitle"));
    EXPECT_EQ(caption("lbROName1"), " ");
}

// A card with one turn left shows the build-time picture's first frame;
// a ship's portrait takes the wide slot of the details, whatever the
// picture's size (the fixture has no picture catalogue, so the narrow case
// is not reached here), and the narrow slot and its backdrop are blanked.
TEST_F(MilitaryProd, OneTurnLeftIsTheFirstFrameAndAShipsPortraitIsWide) {
    SetTurnsPerYear(36);  // a point of cohesion lacked counts one turn
    std::vector<TUnit*> all = units();
    ASSERT_GE(all.size(), 1u);
    TModel* model = Models().Get(all[0]->Get(0)->ModelUID);
    ASSERT_NE(model, nullptr);
    model->Kind = 2;
    building({{all[0], 1}});
    page().Update();
    ASSERT_EQ(page().Cards.size(), 1u);
    const TUnitDisplay& card = page().Cards[0];
    EXPECT_EQ(card.TurnsLeft, 1);
    const W::TCardWidgets w = page().GetCardWidgets(card.Column, card.Row, card.Double);
    EXPECT_EQ(w.Turns->Frame, 0);
    w.Over->OnClick(*w.Over);
    EXPECT_EQ(image("GUIMilitaryProduction.imgROPortraitDouble").ImageName, model->GetPortrait());
    EXPECT_EQ(image("GUIMilitaryProduction.imgROPortrait").ImageName, "NothingBitmap.bmp");
    EXPECT_EQ(image("GUIMilitaryProduction.imgROPortraitDoubleBg").ImageName,
              "MilScreenUnitBack_dbl.png");
    EXPECT_EQ(image("GUIMilitaryProduction.imgROPortraitBg").ImageName, "NothingBitmap.bmp");
}

TEST_F(MilitaryProd, MoreRowsThanAPageScrollAndHideTheRowsAbove) {
    std::vector<TUnit*> all = units();
    ASSERT_GE(all.size(), 2u);
    building({{all[0], 1}, {all[1], 1}});
    page().Update();
    ASSERT_EQ(page().Cards.size(), 2u);
    // As a page would hold them after the seventh row: one card on row 0,
    // one on row 6, and a row count of 8.
    page().Cards[0].Row = 0;
    page().Cards[0].Column = 0;
    page().Cards[1].Row = 6;
    page().Cards[1].Column = 0;
    page().RowCount = 8;
    TOrbMainForm& f = form("GUIMilitaryProduction");
    page().UpdateDisplay();
    EXPECT_EQ(f.ScrollRowCount, 8);
    const auto shownRows = [&] {
        std::vector<int32_t> rows;
        for (const TUnitDisplay& c : page().Cards)
            if (page().GetCardWidgets(c.Column, c.Row, c.Double).Back->Visible)
                rows.push_back(c.Row);
        return rows;
    };
    EXPECT_EQ(shownRows(), (std::vector<int32_t>{0, 6}));
    page().OnWheelDown();
    EXPECT_EQ(f.ScrollPos, 1);
    EXPECT_EQ(shownRows(), std::vector<int32_t>{6});
    page().OnWheelDown();
    EXPECT_EQ(f.ScrollPos, 1);
    page().OnWheelUp();
    EXPECT_EQ(f.ScrollPos, 0);
    EXPECT_EQ(shownRows(), (std::vector<int32_t>{0, 6}));
    // Fewer rows again: the position comes back within them.
    f.ScrollPos = 1;
    page().RowCount = 3;
    page().UpdateDisplay();
    EXPECT_EQ(f.ScrollPos, 0);
}

TEST_F(MilitaryProd, AFormWithoutItsColumnCountLaysOutOneColumn) {
    TOrbMainForm& f = form("GUIMilitaryProduction");
    f.StorageVal[4] = "";
    log.clear();
    std::vector<TUnit*> all = units();
    ASSERT_GE(all.size(), 2u);
    building({{all[0], 1}, {all[1], 1}});
    page().Update();
    EXPECT_EQ(page().Columns, 1);
    EXPECT_EQ(lines("ze_storageval5 below 1:"), 1);
    ASSERT_EQ(page().Cards.size(), 2u);
    EXPECT_EQ(page().Cards[1].Row, 1);
    EXPECT_TRUE(page().GetCardWidgets(0, 1, page().Cards[1].Double).Back->Visible);
    EXPECT_EQ(lines("Exception"), 0);
}

TEST_F(MilitaryProd, OptionsFewerThanSlotsLeaveTheRestBlankAndSwitch) {
    // The faction's own options give way to two of the test's.
    for (int32_t i = player->ActorPool.Count() - 1; i >= 0; --i)
        if (player->ActorPool.Keys.Items(i) == 5025) player->ActorPool.Delete(i);
    for (const char* name : {"Drill", "Levies"}) {
        TActorPoolRec rec;
        rec.IntsA = {1, 1, 0};
        rec.TextsA = {std::string(name) + "_ON.png", "Title", "About", "Tip"};
        rec.TextE = name;
        player->ActorPool.Add(5025, TFaction::WriteActorPoolRec(rec));
    }
    page().Update();
    ASSERT_EQ(page().OptionSlots, 6);
    EXPECT_EQ(page().OptionCount, 2);
    EXPECT_EQ(slot(W::SlotOption), "Drill_OFF.png");
    EXPECT_EQ(slot(W::SlotOption + 1), "Levies_OFF.png");
    for (int32_t d = 2; d < page().OptionSlots; ++d) {
        EXPECT_EQ(slot(W::SlotOption + d), "blank") << d;
        const TOrbGraphicButton& b =
            button("GUIMilitaryProduction.img_ProdOption" + std::to_string(d + 1));
        EXPECT_FALSE(b.OnClick) << d;
        EXPECT_FALSE(b.Visible) << d;
    }
    TOrbGraphicButton& second = button("GUIMilitaryProduction.img_ProdOption2");
    second.OnClick(second);
    EXPECT_EQ(player->GetComplexActor(5025, "Levies", "NULL").Count(), 1);
    EXPECT_EQ(slot(W::SlotOption + 1), "Levies_ON.png");
    second.OnClick(second);
    EXPECT_EQ(player->GetComplexActor(5025, "Levies", "NULL").Count(), 0);
    // The arrows cannot page past a full row.
    page().OnProdOptionRightClick();
    EXPECT_EQ(page().FirstOption, 0);
}

class MilitaryProdStocks : public MilitaryProd {
protected:
    MilitaryProdStocks() {
        player->SetMoney(1000000);
        player->SetConscripts(1000000);
        page().Update();
    }
    // The family of the first replacement row of the selected tag.
    int32_t firstFamily() {
        const TOrbImage& symbol = image("GUIMilitaryProduction.imgNATOSymbol1");
        return symbol.Tag >= 0 ? W::Families[static_cast<size_t>(symbol.Tag)] : -1;
    }
    std::string selectedTag() {
        return SplitFieldsMerged(page().StockTags, '|')[static_cast<size_t>(page().SelectedStock)];
    }
    // Only these families of the tag have a maximum (of `most`).
    void onlyFamilies(const std::string& tag, const std::vector<int32_t>& families, int32_t most) {
        for (int32_t f : W::Families)
            player->SetRemplNumber(
                tag, f, false,
                std::find(families.begin(), families.end(), f) != families.end() ? most : 0);
        page().UpdateDisplay();
    }
};

TEST_F(MilitaryProdStocks, TheStockButtonsChooseTheTagTheRowsShow) {
    ASSERT_EQ(page().StockTags, "KSH|CMN|");
    EXPECT_EQ(page().StockSlots, 4);
    EXPECT_EQ(slot(W::SlotStockButton),
              "MilScreen_Repl_OFF.png;MilScreen_Repl_ON.png;MilScreen_Repl_HL.png");
    // A faction's tag shows its roundel; a tag of none the player's roundel
    // for it, his definition standing for the stock.
    EXPECT_EQ(slot(W::SlotStockFlag), "Roundel_KSH.png");
    EXPECT_EQ(slot(W::SlotStockFlag + 2), "blank");
    TOrbGraphicButton& common = button("GUIMilitaryProduction.img_ProdStocksFacImg2");
    EXPECT_NE(common.HintTitle.find("(CMN)"), std::string::npos);
    EXPECT_TRUE(button("GUIMilitaryProduction.img_ProdStocksFacBtn1").Checked);
    EXPECT_FALSE(button("GUIMilitaryProduction.img_ProdStocksFacBtn3").OnClick);
    EXPECT_FALSE(button("GUIMilitaryProduction.img_ProdStocksFacBtn3").Visible);
    EXPECT_TRUE(button("GUIMilitaryProduction.img_ProdStocksFacBtn2").Visible);

    onlyFamilies("CMN", {12}, 2);
    common.OnClick(common);
    EXPECT_EQ(page().SelectedStock, 1);
    EXPECT_TRUE(button("GUIMilitaryProduction.img_ProdStocksFacBtn2").Checked);
    EXPECT_FALSE(button("GUIMilitaryProduction.img_ProdStocksFacBtn1").Checked);
    EXPECT_EQ(firstFamily(), 12);
    EXPECT_NE(image("GUIMilitaryProduction.imgNATOSymbol1").HintTitle.find("CMN "),
              std::string::npos);

    // No stock tag, or a choice past them: every row blank, no click.
    for (const char* tags : {"", "KSH|"}) {
        page().StockTags = tags;
        page().UpdateDisplay();
        EXPECT_EQ(caption("lbNATONumber1"), " ") << tags;
        EXPECT_EQ(image("GUIMilitaryProduction.imgNATOSymbol1").ImageName, "NothingBitmap.bmp");
        EXPECT_FALSE(image("GUIMilitaryProduction.imgNATOSymbol1").OnClick) << tags;
    }
}

TEST_F(MilitaryProdStocks, MoreFamiliesThanRowsShowTheFirst) {
    page().ReplacementRows = 2;
    onlyFamilies(selectedTag(), {11, 12, 21}, 3);
    EXPECT_EQ(firstFamily(), 11);
    EXPECT_EQ(image("GUIMilitaryProduction.imgNATOSymbol2").Tag, 2);  // family 12
    // Family 21 would be the third row: the page has two.
    for (int32_t r = 1; r <= 12; ++r)
        EXPECT_NE(image("GUIMilitaryProduction.imgNATOSymbol" + std::to_string(r)).Tag, 3) << r;
}

TEST_F(MilitaryProdStocks, MissingHitsAlertByHowFarTheyPassTheMaximum) {
    const std::string tag = selectedTag();
    const int32_t f = 31;
    onlyFamilies(tag, {f}, 1);
    ASSERT_EQ(firstFamily(), f);
    struct Case {
        int32_t most, missing;
        const char* text;
        bool warning, black;
    };
    const Case cases[] = {
        {2, 7, "7 !!", true, false},     // past three times, one mark less under 10
        {4, 7, "7 ", true, false},       // past 1.5 times: " !" less its mark
        {10, 12, "12", false, true},     // past the maximum only
        {2, 12, "12 !!!", true, false},  // ten and more keep every mark
        {10, 7, "7", false, false},
    };
    for (const Case& c : cases) {
        player->SetRemplNumber(tag, f, false, c.most);
        page().MissingHits.clear();
        TFaction::TMissingElements m;
        m.Family = tag;
        m.Hits.SetValue(f, c.missing, false, false);
        page().MissingHits.push_back(m);
        page().UpdateDisplay();
        const TOrbLabel& miss = label("GUIMilitaryProduction.lbNATOMiss1");
        EXPECT_EQ(miss.Caption, c.text) << c.most << " " << c.missing;
        EXPECT_EQ(miss.FontColor, c.warning ? page().WarningColour
                                  : c.black ? MakeColor(0, 0, 0, 255)
                                            : page().NormalColour)
            << c.most << " " << c.missing;
        EXPECT_NE(
            image("GUIMilitaryProduction.imgNATOMiss1").HintTitle.find(std::to_string(c.missing)),
            std::string::npos);
    }
}

TEST_F(MilitaryProdStocks, ClicksOrderAndCancelWithinTheRoomLeft) {
    const std::string tag = selectedTag();
    const int32_t f = 21;
    player->SetRemplNumber(tag, f, true, 2);
    onlyFamilies(tag, {f}, 3);
    ASSERT_EQ(firstFamily(), f);
    TOrbImage& symbol = image("GUIMilitaryProduction.imgNATOSymbol1");
    // A right click with no order does nothing.
    click(symbol, 2);
    EXPECT_EQ(player->GetRemplRequest(tag, f), 0);
    click(symbol, 1);
    EXPECT_EQ(player->GetRemplRequest(tag, f), 1);
    EXPECT_EQ(caption("lbNATONumber1"), "2 (+1)");
    // No room left: a left click orders nothing more.
    click(symbol, 1);
    EXPECT_EQ(player->GetRemplRequest(tag, f), 1);
    click(symbol, 2);
    EXPECT_EQ(player->GetRemplRequest(tag, f), 0);
    EXPECT_EQ(player->FindComplexActorIndex(5100, tag, std::to_string(f)), -1);
    // While the host resolves a turn nothing is taken.
    game->HostRunning = true;
    click(symbol, 1);
    game->HostRunning = false;
    EXPECT_EQ(player->GetRemplRequest(tag, f), 0);
}

TEST_F(MilitaryProd, TheStateOpensTheRegisteredPage) {
    std::vector<TUnit*> all = units();
    ASSERT_GE(all.size(), 1u);
    building({{all[0], 2}});
    RegisterGUIWindows();
    const TWindowConstructor* make = FindWindowClass("TGUIMilitaryProd");
    ASSERT_NE(make, nullptr);
    windows->GUIMilitaryProd = (*make)();
    GameStates().SetMilitaryProd(true);
    ASSERT_TRUE(GameStates().IsMilitaryProd());
    auto& shown = static_cast<W&>(*windows->GUIMilitaryProd);
    EXPECT_EQ(shown.UnitsInProduction, std::vector<int32_t>{all[0]->UID});
    GameStates().SetMilitaryProd(false);
    EXPECT_EQ(lines("is missing."), 0);
}

}  // namespace
