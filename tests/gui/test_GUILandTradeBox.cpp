// The land trade box on the demo's form over a small market: the rows (the
// player's production, then the others' offers), the quantity steps of the
// keys held, the duration and raised-price flags, an area the player cannot
// reach, paging, the jumps, and the other factions' orders left alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LedgerMarketWorld.h"
#include "foundation/ULocalize.h"
#include "gui/UGUILandTradeBox.h"
#include "gui/UGUIWindows.h"
#include "world/URegionDef.h"

namespace {

class LandTradeBox : public guitest::LedgerMarketWorld {
protected:
    static constexpr uint8_t Shift = 1, Ctrl = 4;
    LandTradeBox() { windows->GUILandTradeBox = std::make_unique<TGUILandTradeBox>(); }

    TGUILandTradeBox& box() { return static_cast<TGUILandTradeBox&>(*windows->GUILandTradeBox); }
    // A click on the row's control with the keys held.
    void click(const char* control, int32_t row, uint8_t keys = 0) {
        world.game->ShiftState = keys;
        TOrbGraphicButton& b =
            button("GUILandTradeBox." + std::string(control) + std::to_string(row));
        ASSERT_TRUE(b.OnClick) << control << row;
        b.OnClick(b);
    }
    int32_t offered(int32_t merc) const {
        const TEcoResourceInfos* e = ors->FindSellProposal(0, merc);
        return e ? e->Amount : 0;
    }
    int32_t requested(int32_t merc) const {
        const TEcoResourceInfos* e = ors->FindBuyRequest(0, merc);
        return e ? e->Amount : 0;
    }
};

TEST_F(LandTradeBox, OwnProductionThenTheOthersOffers) {
    RegisterGUIWindows();
    const TWindowConstructor* make = FindWindowClass("TGUILandTradeBox");
    ASSERT_TRUE(make);
    EXPECT_TRUE(dynamic_cast<TGUILandTradeBox*>((*make)().get()));

    ors->SetInt(fiFacStyle, 2);  // steam: the jumps' third look
    box().Open(1);
    EXPECT_EQ(slot(TGUILandTradeBox::SlotName), "Heartlands");
    EXPECT_EQ(slot(TGUILandTradeBox::SlotLink), Localize("strTradeLinkLand"));
    EXPECT_EQ(slot(TGUILandTradeBox::SlotPaging), Localize("strDisplayingMerchandise") + ": 1-2/2");
    // Row 1: the player's iron, 30 unsold, none offered yet.
    EXPECT_EQ(slot(TGUILandTradeBox::SlotAvailable), "30");
    EXPECT_EQ(slot(TGUILandTradeBox::SlotQuantity), "0");
    EXPECT_EQ(slot(TGUILandTradeBox::SlotMarker), "Trade_Box_TransacOFF.png");
    EXPECT_EQ(slot(TGUILandTradeBox::SlotDuration), "NothingBitmap.bmp");
    // Row 2: VES's grain, capped at what it holds, at its price.
    EXPECT_EQ(slot(TGUILandTradeBox::SlotAvailable + 1), "40");
    EXPECT_EQ(slot(TGUILandTradeBox::SlotPrice + 1), "6 \xA3");
    EXPECT_EQ(slot(TGUILandTradeBox::SlotRowBanner + 1), ves->GetBottomLeftBannerImage());
    // The empty slots show nothing and hide their buttons.
    EXPECT_EQ(slot(TGUILandTradeBox::SlotMerc + 2), "NothingBitmap.bmp");
    EXPECT_EQ(slot(TGUILandTradeBox::SlotPrice + 2), "");
    EXPECT_FALSE(button("GUILandTradeBox.btnLeft3").Visible);
    EXPECT_TRUE(button("GUILandTradeBox.btnLeft2").Visible);
    // One maritime trade box: only the first jump is live.
    EXPECT_EQ(slot(TGUILandTradeBox::SlotJumpName[0]), RegionDefs().At(4)->Name);
    EXPECT_EQ(button("GUILandTradeBox.btnJump1").ButtonTag, 4);
    for (int32_t j : {1, 2}) {
        EXPECT_EQ(slot(TGUILandTradeBox::SlotJumpName[j]), "$strGUILTB_NoJump");
        EXPECT_EQ(slot(TGUILandTradeBox::SlotJumpImage[j]), "Trade_NoJump3_OFF.png");
        EXPECT_FALSE(button("GUILandTradeBox.btnJump" + std::to_string(j + 1)).OnClick);
    }
    // Showing VES's offer capped it in the window only: VES's order stands.
    EXPECT_EQ(ves->SellProposals.Get(0)->Amount, 50);

    // A region outside every trade area opens nothing.
    box().Open(4);
    EXPECT_FALSE(box().TradeArea);
}

TEST_F(LandTradeBox, QuantityStepsByTheKeysHeld) {
    const struct {
        const char* why;
        int32_t row;  // 1 own iron, 2 foreign grain
        bool more;
        uint8_t keys;
        int32_t before, after;
    } cases[] = {
        {"sell more, shift+ctrl: up to the production", 1, true, Shift | Ctrl, 25, 30},
        {"sell more, shift", 1, true, Shift, 0, 10},
        {"sell more, nothing left", 1, true, 0, 30, 30},
        {"keep more, shift+ctrl: the offer goes", 1, false, Shift | Ctrl, 25, 0},
        {"keep more, ctrl on an offer of 1", 1, false, Ctrl, 1, 0},
        {"keep more, one", 1, false, 0, 25, 24},
        {"buy more, one", 2, true, 0, 0, 1},
        {"buy more, ctrl: up to the offers", 2, true, Ctrl, 0, 40},
        {"buy more, shift+ctrl from 5", 2, true, Shift | Ctrl, 5, 40},
        {"buy less, shift", 2, false, Shift, 5, 0},
    };
    for (const auto& c : cases) {
        ors->SellProposals.Clear();
        ors->BuyRequests.Clear();
        if (c.before > 0 && c.row == 1) ors->ChangeResourceSold(0, Iron, c.before, -1, false);
        if (c.before > 0 && c.row == 2) ors->ChangeResourceBought(0, Grain, c.before, -1, false);
        box().Open(1);
        click(c.more ? "btnRight" : "btnLeft", c.row, c.keys);
        EXPECT_EQ(c.row == 1 ? offered(Iron) : requested(Grain), c.after) << c.why;
        EXPECT_EQ(slot(TGUILandTradeBox::SlotQuantity + c.row - 1), std::to_string(c.after))
            << c.why;
    }
    // What the offer leaves unsold follows it.
    ors->SellProposals.Clear();
    box().Open(1);
    click("btnRight", 1, Shift);
    EXPECT_EQ(slot(TGUILandTradeBox::SlotAvailable), "20");
    EXPECT_EQ(slot(TGUILandTradeBox::SlotMarker), "Trade_Box_TransacON.png");
}

TEST_F(LandTradeBox, DurationAndRaisedPrice) {
    box().Open(1);
    click("btnRight", 2);
    click("btnRight", 1);
    EXPECT_EQ(slot(TGUILandTradeBox::SlotDuration + 1),
              "Transaction_Permanent.png;Transaction_Permanent.png;Transaction_Permanent.png;"
              "Transaction_Permanent.png;255|255|255|255");
    click("imgBuySell", 2);
    EXPECT_EQ(ors->FindBuyRequest(0, Grain)->TurnsLeft, 1);
    EXPECT_EQ(slot(TGUILandTradeBox::SlotDuration + 1).substr(0, 26), "Transaction_Duration1.png;");
    click("imgBuySell", 2);
    EXPECT_EQ(ors->FindBuyRequest(0, Grain)->TurnsLeft, 9999);
    click("imgBuySell", 1);
    EXPECT_EQ(ors->FindSellProposal(0, Iron)->TurnsLeft, 1);

    // The raised price: a purchase only; the price and the tint say so.
    click("imgMerc", 2);
    EXPECT_TRUE(ors->FindBuyRequest(0, Grain)->PercentFlag);
    EXPECT_EQ(slot(TGUILandTradeBox::SlotPrice + 1), "6 \xA3 + 25%");
    const std::string& looks = slot(TGUILandTradeBox::SlotMerc + 1);
    EXPECT_EQ(looks.substr(looks.rfind(';') + 1), "255|128|128|196");
    EXPECT_FALSE(button("GUILandTradeBox.imgMerc1").OnClick);
    click("imgMerc", 2);
    EXPECT_FALSE(ors->FindBuyRequest(0, Grain)->PercentFlag);
    EXPECT_EQ(slot(TGUILandTradeBox::SlotPrice + 1), "6 \xA3");
}

TEST_F(LandTradeBox, AnAreaOutOfReachBuysNothing) {
    ors->NationalTradeAreas.Clear();
    ors->ChangeResourceBought(0, Grain, 5, -1, true);
    box().Open(1);
    ASSERT_FALSE(box().Accessible);
    const TOrbGraphicButton& less = button("GUILandTradeBox.btnLeft2");
    EXPECT_FALSE(less.OnClick);
    EXPECT_FALSE(button("GUILandTradeBox.btnRight2").OnClick);
    EXPECT_EQ(less.HintTitle, Localize("$strGUILTB_CantBuy"));
    EXPECT_FALSE(button("GUILandTradeBox.imgMerc2").OnClick);
    EXPECT_FALSE(button("GUILandTradeBox.imgBuySell2").OnClick);
    const std::string& looks = slot(TGUILandTradeBox::SlotMerc + 1);
    EXPECT_NE(looks.find("_grey."), std::string::npos) << looks;
    EXPECT_NE(slot(TGUILandTradeBox::SlotDuration + 1).find("Transaction_Permanent_grey.png"),
              std::string::npos);
    // The player's own sales stay open.
    EXPECT_TRUE(button("GUILandTradeBox.btnRight1").OnClick);
}

TEST_F(LandTradeBox, PagingByFourRows) {
    box().Open(1);
    for (int32_t i = 0; i < 28; ++i) {
        auto e = entry(Grain, 1);
        e->Faction = ves;
        box().OthersOffers.Add(std::move(e));
    }
    box().UpdateRows();
    const std::string head = Localize("strDisplayingMerchandise") + ": ";
    EXPECT_EQ(slot(TGUILandTradeBox::SlotPaging), head + "1-12/30");
    box().PageDown();
    EXPECT_EQ(slot(TGUILandTradeBox::SlotPaging), head + "5-16/30");
    for (int32_t i = 0; i < 10; ++i) box().PageDown();
    EXPECT_EQ(slot(TGUILandTradeBox::SlotPaging), head + "29-30/30");
    EXPECT_FALSE(button("GUILandTradeBox.btnLeft3").Visible);
    for (int32_t i = 0; i < 10; ++i) box().PageUp();
    EXPECT_EQ(slot(TGUILandTradeBox::SlotPaging), head + "1-12/30");
}

TEST_F(LandTradeBox, TheFirstTenTradingFactionsAndTheJump) {
    for (int32_t i = 0; i < 11; ++i) {
        TFaction* f = world.addFaction("T" + std::to_string(10 + i));
        f->NationalTradeAreas.Add(0);
    }
    box().Open(1);
    // ORS holds the area too: it is the first of the eleven shown.
    EXPECT_EQ(slot(TGUILandTradeBox::SlotBanner), ors->GetBottomLeftBannerImage());
    EXPECT_NE(slot(TGUILandTradeBox::SlotBanner + 9), "NothingBitmap.bmp");

    RegionDefs().At(4)->XC = 321;
    RegionDefs().At(4)->YC = 654;
    click("btnJump", 1);
    EXPECT_EQ(world.game->MapCenterTarget[0], 321);
    EXPECT_EQ(world.game->MapCenterTarget[1], 654);
}

}  // namespace
