// The ministry of industry on the demo's form over a small market: the
// page's rows and figures, the tooltips (history, production sites), the
// clicks on a row's panels, the switches, the industrial options and the
// track bars (a refresh never writes the model; a move does).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LedgerMarketWorld.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "gui/UGUIMinistryIndustry.h"
#include "gui/UGUIOptionButtons.h"
#include "widgets/UOrbTrackBar.h"
#include "world/UStructures.h"

namespace {

// Tests on the ministry page share one pattern. They set the model through `ors`, `merc` or
// `world.game`, call `Update` or `UpdateMinistry`, then read the data set slots and the widgets
// named under GUIMinistryIndustry. Clicks are made by hand: `ButtonsDown` is set where the handler
// depends on the button, then the widget's own `OnClick` is called. A refresh has to come first,
// because it gives each row its merchandise, handler and tooltip.
class Ministry : public guitest::LedgerMarketWorld {
protected:
    using W = TGUIMinistryIndustry;
    static constexpr int32_t Inflation = 8, Rations = 15, Timber = 23;
    Ministry() {
        // Page 1 lists iron, inflation and grain (in index order).
        TMerchandises& list = *GameDB().Merchandises;
        // Clearing page 1 first keeps the demo's own tabs from adding rows. Both 1 and 999 put a
        // merchandise on the page.
        for (int32_t m = 0; m < list.Count(); ++m) list.At(m)->DisplayTab = 2;
        merc(Iron).DisplayTab = 1;
        merc(Inflation).DisplayTab = 1;
        merc(Grain).DisplayTab = 999;
        // This must exist before the first call of `ministry()`, which dereferences the pointer
        // and casts it without a check.
        windows->GUIMinistryIndustry = std::make_unique<TGUIMinistryIndustry>();
    }
    W& ministry() { return static_cast<W&>(*windows->GUIMinistryIndustry); }
    // Rows count from 0 in the tests but from 01 in the control names: r = 0 gives "01", r = 8
    // gives "09" and r = 9 gives "10".
    static std::string row(const char* control, int32_t r) {
        return std::string("GUIMinistryIndustry.") + control + (r < 9 ? "0" : "") +
               std::to_string(r + 1);
    }
    static int32_t count(const std::string& text, const std::string& part) {
        int32_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    TOrbTrackBar& bar(const char* name) {
        return widget<TOrbTrackBar>(std::string("GUIMinistryIndustry.") + name);
    }
    // `TextE` is the name under which `GetComplexActor` later finds the option once it is chosen.
    // The picture is given in its "_ON" form, and the page derives the "_OFF" one from it.
    void addOption(const std::string& name) {
        TActorPoolRec rec;
        rec.IntsA = {1, 1, 0};
        rec.TextsA = {name + "_ON.png", "Title", "About", "Tip"};
        rec.TextE = name;
        ors->ActorPool.Add(5034, TFaction::WriteActorPoolRec(rec));
    }
};

TEST_F(Ministry, ThePageListsItsMerchandisesWithTheirFigures) {
    ors->SetResource(Iron, 10);
    ministry().Update();
    EXPECT_EQ(slot(W::SlotStockImage), merc(Iron).ImageSmall);
    EXPECT_EQ(slot(W::SlotStockText), "10");
    // The iron fields' 30 a turn, as the production sites' net.
    EXPECT_EQ(slot(W::SlotStrucText), "30");
    // Iron takes row 0 and inflation row 1, so grain, listed through tab 999, comes third. Rows
    // from index 3 on must then be blank.
    EXPECT_EQ(slot(W::SlotBalanceImage + 2), merc(Grain).ImageSmall);
    for (int32_t r = 3; r < W::Rows; ++r) {
        EXPECT_EQ(slot(W::SlotVariousImage + r), "NothingBitmap.bmp");
        EXPECT_EQ(slot(W::SlotVariousText + r), "");
    }
    EXPECT_EQ(image(row("img_Stocks", 0)).Tag, Iron);
    EXPECT_EQ(label("GUIMinistryIndustry.lbTitle").GetCaption(), "IndustryMinistryTitle");

    // More merchandises than rows: the first 24 in index order.
    TMerchandises& list = *GameDB().Merchandises;
    // With every merchandise listed, row and merchandise index coincide, so the last row's tag is
    // simply `Rows` - 1. `RowMerchandises` still holds the whole list; only the drawing stops at
    // the last row.
    for (int32_t m = 0; m < list.Count(); ++m) list.At(m)->DisplayTab = 999;
    ministry().UpdateMinistry();
    EXPECT_EQ(ministry().RowMerchandises.Count(), list.Count());
    EXPECT_EQ(image(row("img_Balance", W::Rows - 1)).Tag, W::Rows - 1);
    EXPECT_EQ(slot(W::SlotBalanceImage + W::Rows - 1), merc(W::Rows - 1).ImageSmall);
    EXPECT_EQ(slot(W::SlotOption), "blank");  // the next window's range untouched
}

TEST_F(Ministry, HistoryTooltipsStartAtTheFirstTurn) {
    // Two turns lie between turn 1 and turn 3, so the history has two lines, however many
    // `HistoryTurns` allows. At turn 30 there would be 29, and the limit applies.
    world.game->FirstTurn = 1;
    world.game->Turn = 3;
    ors->History.SetOverTurnsData(Iron + 500, 2, true, 4);
    ministry().Update();
    // This is a reference into the widget, so its text changes with the next refresh. The checks
    // on it therefore come before the second `Update`.
    const std::string& stock = image(row("img_Stocks", 0)).HintTitle;
    EXPECT_EQ(count(stock, "strIndusStock3"), 2) << stock;
    EXPECT_EQ(count(stock, "strIndusStock2"), 1) << stock;
    EXPECT_EQ(count(image(row("img_Transaction", 0)).HintTitle, "strIndusTransacHistory"), 2);

    world.game->Turn = 30;
    ministry().Update();
    EXPECT_EQ(count(image(row("img_Stocks", 0)).HintTitle, "strIndusStock3"), W::HistoryTurns);
    EXPECT_EQ(count(image(row("img_Stocks", 0)).HintTitle, "strIndusStock2"), 0);
}

TEST_F(Ministry, StructuresOfAMerchandiseSwitchTogether) {
    // Despite its name, this structure yields iron here: iron ends up with two sites while grain's
    // text stays empty.
    TStructure* second = world.addStructure(ors, 0, regiontest::GrainFields);
    second->SetActive(false);
    const std::string text = ministry().GetProductionSitesText(Iron);
    EXPECT_NE(text.find("@30 units."), std::string::npos) << text;
    EXPECT_NE(text.find("(30 units)."), std::string::npos) << text;
    EXPECT_EQ(ministry().GetProductionSitesText(Grain), "");

    ministry().Update();
    TOrbImage& cities = image(row("img_StrCities", 0));
    ASSERT_EQ(cities.Tag, Iron);
    EXPECT_NE(cities.HintTitle.find("List of production sites:"), std::string::npos);
    // Button 1 starts every site of the row's merchandise and button 2 stops them all, whatever
    // state each was in.
    world.game->ButtonsDown = 1;
    cities.OnClick(cities);
    EXPECT_TRUE(second->IsActive());
    world.game->ButtonsDown = 2;
    cities.OnClick(cities);
    std::vector<TStructure*> sites;
    ors->GetStructuresProducing(Iron, sites);
    ASSERT_EQ(sites.size(), 2u);
    for (TStructure* s : sites) EXPECT_FALSE(s->IsActive());
}

TEST_F(Ministry, TheSellPercentageMovesByFiveWithinItsLimits) {
    // A `before` of -1 means no entry at all, which counts as 0, so a left click gives 5. From 100
    // a left click stays at 100, and from 5 a right click stays at 5: clicking down never reaches
    // 0.
    const struct {
        int32_t merchandise, before;
        uint8_t buttons;
        int32_t after;
    } cases[] = {
        {Grain, -1, 1, 5},  {Grain, 100, 1, 100},   {Grain, 5, 2, 5},
        {Grain, 50, 2, 45}, {Inflation, 50, 1, 50},  // kind 3: inert
    };
    for (const auto& c : cases) {
        ors->MarketReleasePercs.Clear();
        if (c.before >= 0) ors->MarketReleasePercs.Add(c.merchandise, c.before);
        ministry().Update();
        const int32_t r = ministry().RowMerchandises.IndexOf(c.merchandise);
        ASSERT_GE(r, 0);
        TOrbImage& various = image(row("img_Various", r));
        world.game->ButtonsDown = c.buttons;
        various.OnClick(various);
        // The default of -1 makes a missing entry differ from every expected value.
        int32_t now = -1;
        ors->MarketReleasePercs.TryGetValue(c.merchandise, now, -1);
        EXPECT_EQ(now, c.after) << c.merchandise << " from " << c.before;
    }
}

TEST_F(Ministry, RowsWithoutMerchandiseForgetTheirLastOne) {
    TMerchandises& list = *GameDB().Merchandises;
    for (int32_t m = 0; m < list.Count(); ++m) list.At(m)->DisplayTab = 999;
    ministry().Update();
    // The same widget is held across both refreshes, so the checks below show that the second one
    // cleared what the first had set.
    TOrbImage& cities = image(row("img_StrCities", 5));
    ASSERT_TRUE(cities.OnClick);
    for (int32_t m = 0; m < list.Count(); ++m) list.At(m)->DisplayTab = 2;
    merc(Iron).DisplayTab = 1;
    ministry().Update();
    EXPECT_FALSE(cities.OnClick);
    EXPECT_EQ(cities.Tag, -1);
    EXPECT_EQ(cities.HintTitle, "");
    EXPECT_FALSE(image(row("img_Various", 5)).OnClick);
}

TEST_F(Ministry, ConversionSwitches) {
    ors->SetCurrentConversionPercentage(Grain, 20);
    ors->SetCurrentConversionPercentage(Timber, 4);
    ministry().Update();
    // The switches start on whatever the faction has: the first click
    // stops the conversions into rations, the next sets the most.
    button("GUIMinistryIndustry.btnConvertFood")
        .OnClick(button("GUIMinistryIndustry.btnConvertFood"));
    // Only conversions into rations follow this switch: grain drops from 20 to 0 while timber,
    // which converts into something else, keeps its 4.
    EXPECT_FALSE(ministry().ConvertFoodOn);
    EXPECT_EQ(ors->GetCurrentConversionPercentage(Grain), 0);
    EXPECT_EQ(ors->GetCurrentConversionPercentage(Timber), 4);
    ministry().OnConvertFoodClick();
    EXPECT_EQ(ors->GetCurrentConversionPercentage(Grain), merc(Grain).MaxConversionPerc);
    ministry().OnConvertGoldClick();  // nothing converts into money
    EXPECT_FALSE(ministry().ConvertGoldOn);

    // Without preserved food the food switch does nothing at all.
    merc(Rations).Attributes = "*SupplyAsset*";
    ministry().OnConvertFoodClick();
    EXPECT_TRUE(ministry().ConvertFoodOn);
    EXPECT_EQ(ors->GetCurrentConversionPercentage(Grain), merc(Grain).MaxConversionPerc);
}

TEST_F(Ministry, IndustrialOptions) {
    const struct {
        const char *image, *on, *off;
    } names[] = {{"Drill_ON.png", "Drill_ON.png", "Drill_OFF.png"},
                 {"Mill.png", "Mill_ON.png", "Mill_OFF.png"},
                 {"Forge", "Forge_ON", "Forge_OFF"}};
    // An "_ON" already in the name is swapped for the wanted state; otherwise the suffix goes
    // before the extension, or at the end if there is none.
    for (const auto& n : names) {
        EXPECT_EQ(GUIOptionImage(n.image, true), n.on);
        EXPECT_EQ(GUIOptionImage(n.image, false), n.off);
    }

    addOption("Mills");
    addOption("Forges");
    ministry().Update();
    EXPECT_EQ(slot(W::SlotOption), "Mills_OFF.png");
    EXPECT_EQ(slot(W::SlotOption + 1), "Forges_OFF.png");
    for (int32_t d = 2; d < W::OptionSlots; ++d) {
        EXPECT_EQ(slot(W::SlotOption + d), "blank");
        EXPECT_FALSE(button("GUIMinistryIndustry.img_ProdOption" + std::to_string(d + 1)).OnClick);
    }
    TOrbGraphicButton& second = button("GUIMinistryIndustry.img_ProdOption2");
    // The literal is split because a hex escape takes in every hex digit after it: the "A" of
    // "About" would otherwise become part of the character code.
    EXPECT_EQ(second.HintTitle,
              "Title\xA7"
              "About\xA7"
              "Tip");
    // The click both records the choice in the faction and redraws the slot, with no refresh in
    // between; a second click removes the record again.
    second.OnClick(second);
    EXPECT_EQ(ors->GetComplexActor(5034, "Forges", "NULL").Count(), 1);
    EXPECT_EQ(slot(W::SlotOption + 1), "Forges_ON.png");
    second.OnClick(second);
    EXPECT_EQ(ors->GetComplexActor(5034, "Forges", "NULL").Count(), 0);
    // The arrows cannot page past a full row.
    ministry().OnProdOptionRightClick();
    EXPECT_EQ(ministry().FirstOption, 0);
}

TEST_F(Ministry, OpeningWritesNoTaxRateAndAMoveWritesAtOnce) {
    // A corporate rate above its maximum (0 here): a bar clamps it, and a
    // refresh raising the change event would store the clamped value.
    ors->SetTaxLevel(1, 7);
    const std::string rates = ors->TaxRates.Serialize();
    ministry().Update();
    // The second refresh starts from bars that are already set, and it must not write either.
    ministry().Update();
    EXPECT_EQ(ors->TaxRates.Serialize(), rates);
    // The text comes from the faction's rate, not from the clamped bar.
    EXPECT_EQ(slot(W::SlotTax + 1), "7 %");
    EXPECT_EQ(world.game->TransactionSellPercent, 100);

    TOrbTrackBar& corporate = bar("trk_CorpTaxes");
    // The bar keeps a range of at least 1 even with a maximum rate of 0. It therefore stands at 1
    // after clamping 7, and moving it to 0 is a real change that raises the event.
    EXPECT_EQ(corporate.Max, 1);
    corporate.SetPosition(0);
    EXPECT_EQ(ors->GetTaxLevel(1), 0);
    EXPECT_EQ(slot(W::SlotTax + 1), "7 %");  // the text follows on the next refresh
    ministry().UpdateMinistry();
    EXPECT_EQ(slot(W::SlotTax + 1), "0 %");

    // The move reaches both the page's own value and the game's, and leaves the buying percentage
    // alone. The refresh after it must keep 50 rather than put the bar back to 100.
    bar("trk_TransactionSell").SetPosition(50);
    EXPECT_EQ(ministry().SellPercent, 50);
    EXPECT_EQ(world.game->TransactionSellPercent, 50);
    EXPECT_EQ(world.game->TransactionBuyPercent, 100);
    ministry().UpdateMinistry();
    EXPECT_EQ(bar("trk_TransactionSell").Position, 50);

    EXPECT_EQ(slot(1020), std::to_string(ors->GetInflation()) + " %");
    for (int32_t s = 1022; s <= 1025; ++s) EXPECT_EQ(slot(s), "0 \xA3");
    EXPECT_TRUE(log.problems().empty());
}

}  // namespace
