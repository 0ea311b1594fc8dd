// The assets balance on the demo's form over a small market: the stock
// charts, the contentment picture and colour, the structures to build, the
// forty merchandise slots (entries beyond them untouched), and the
// purchase clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LedgerMarketWorld.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/ULocalize.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "gui/UGUIAssetsBalance.h"
#include "gui/UGUIWindows.h"
#include "world/URegionCommon.h"

namespace {

// Each test gets its own fixture, and with it a fresh window in the shared windows record. The
// tests change the market, run Update (or a click that leads to it) and read the result from the
// numbered data slots and the form's widgets. Nothing shows before that refill, so changes to
// stocks, prices or contentment must come first.
class AssetsBalance : public guitest::LedgerMarketWorld {
protected:
    AssetsBalance() { windows->GUIAssetsBalance = std::make_unique<TGUIAssetsBalance>(); }
    // The cast is unchecked and relies on the constructor having put a TGUIAssetsBalance there.
    TGUIAssetsBalance& balance() {
        return static_cast<TGUIAssetsBalance&>(*windows->GUIAssetsBalance);
    }
    // The merchandises the window shows: tradable, money and capital.
    static int32_t shownCount() {
        int32_t n = 0;
        const TMerchandises& list = *GameDB().Merchandises;
        // The three conditions are joined by "or", so money or capital that can also be traded
        // still counts once.
        for (int32_t m = 0; m < list.Count(); ++m)
            n += list.At(m)->CanTrade || m == AssetMercs().MoneyAsset ||
                 m == AssetMercs().CapitalAsset;
        return n;
    }
};

TEST_F(AssetsBalance, StockCharts) {
    // The pairs sit on the edges between pictures: from 100, a fall to 80 (20 percent) gives chart
    // 2 and a fall to 79 gives chart 3. A stock of 0 has no percentage to take, hence its own rows
    // for no change, a gain and a loss.
    const struct {
        int32_t stock, next;
        const char* chart;
    } cases[] = {
        {0, 0, "StockChart7.png"},     {0, 3, "StockChart6.png"},    {100, 105, "StockChart4.png"},
        {100, 80, "StockChart2.png"},  {100, -5, "StockChart8.png"}, {10, 50, "StockChart6.png"},
        {100, 111, "StockChart5.png"}, {100, 79, "StockChart3.png"}, {100, 99, "StockChart1.png"},
        {0, -4, "StockChart3.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TGUIAssetsBalance::StockChart(c.stock, c.next), c.chart)
            << c.stock << " -> " << c.next;
    // The change is a percentage of the stock, held at 100: 10 to 50 is a gain of 400 percent but
    // returns 100.
    EXPECT_EQ(TGUIAssetsBalance::StockChange(10, 50), 100);
    EXPECT_EQ(TGUIAssetsBalance::StockChange(100, 105), 5);
}

TEST_F(AssetsBalance, ContentmentPictureAndColour) {
    // Registration has to come before the lookup by class name; the cast then shows that the
    // constructor found builds this very window.
    RegisterGUIWindows();
    const TWindowConstructor* make = FindWindowClass("TGUIAssetsBalance");
    ASSERT_TRUE(make);
    EXPECT_TRUE(dynamic_cast<TGUIAssetsBalance*>((*make)().get()));

    // 49 and 50 are the two sides of the threshold where picture and colour switch together.
    const struct {
        int32_t contentment;
        const char* picture;
        uint32_t colour;
    } cases[] = {
        {49, "Population_Content2Lg.png", MakeColor(255, 0, 0, 255)},
        {50, "Population_Content1Lg.png", MakeColor(0, 128, 0, 255)},
    };
    for (const auto& c : cases) {
        world.game->RegionCmns->Get(1)->Contentment = c.contentment;
        balance().Update();
        EXPECT_EQ(slot(TGUIAssetsBalance::SlotContentPicture), c.picture);
        EXPECT_EQ(slot(TGUIAssetsBalance::SlotContentText), std::to_string(c.contentment) + " %");
        EXPECT_EQ(label("GUIAssetsBalance.lbPopContVal").FontColor, c.colour);
    }
}

TEST_F(AssetsBalance, StocksWorthAndSlots) {
    ors->SetResource(Iron, 10);
    ors->SetResource(Grain, 5);
    world.game->EcoModule->SetWorldPrice(Iron, 7);
    world.game->EcoModule->SetWorldPrice(Grain, 4);
    balance().Update();
    EXPECT_EQ(slot(TGUIAssetsBalance::SlotWorth), std::to_string(7 * 10 + 4 * 5));
    // Iron is the first tradable merchandise after money and capital.
    int32_t q = 0;
    // q ends as the number of shown merchandises before Iron, which is Iron's slot counted from 0.
    // The widgets count from 1, so its hint image is q + 1.
    for (int32_t m = 0; m < Iron; ++m)
        q += m == AssetMercs().MoneyAsset || m == AssetMercs().CapitalAsset ||
             GameDB().Merchandises->At(m)->CanTrade;
    EXPECT_EQ(slot(TGUIAssetsBalance::SlotStock + q), "10");
    EXPECT_EQ(slot(TGUIAssetsBalance::SlotImage + q), merc(Iron).ImageSmall);
    const TOrbImage& hint = image("GUIAssetsBalance.imgHint" + std::to_string(q + 1));
    // The tag carries the merchandise's index, not the slot's number.
    EXPECT_EQ(hint.Tag, Iron);
    EXPECT_EQ(hint.HintTitle.rfind(merc(Iron).Name, 0), 0u) << hint.HintTitle;
    EXPECT_TRUE(hint.OnClick);
}

TEST_F(AssetsBalance, FortyMerchandisesAtMost) {
    // 45 shown merchandises: the demo's, then copies that can be traded.
    TMerchandises& list = *GameDB().Merchandises;
    while (shownCount() < 45) {
        auto m = std::make_unique<TMerchandise>(*list.At(Grain));
        // The UID is taken before the Add, so it equals the index the copy will get.
        m->UID = list.Count();
        m->Name = "Extra " + std::to_string(m->UID);
        list.Add(std::move(m));
    }
    // Slot 252 holds a marker text that would be overwritten if the entries past the fortieth were
    // written too.
    DataSet().Set(252, "the land trade box's");
    balance().Update();
    EXPECT_NE(slot(TGUIAssetsBalance::SlotStock + 39), "");
    EXPECT_EQ(slot(252), "the land trade box's");
    EXPECT_EQ(log.count("More merchandises to show than"), 1);
    balance().Update();
    // Still 1 after a second refill: the message is not repeated at each Update.
    EXPECT_EQ(log.count("More merchandises to show than"), 1);
}

TEST_F(AssetsBalance, AStructureWithoutSiteAddsNoLine) {
    // Init comes first so that the list made by hand below is the one Update shows, not one filled
    // at a first initialization.
    balance().Init();
    balance().StrucsToBuild.Clear();
    TStrucDef& def = *StrucDefs().At(regiontest::GrainFields);
    balance().StrucsToBuild.Add(def.UID, 10);
    // ORS owns no region it could build it in.
    ASSERT_EQ(ors->GetOwnedRgns().Count(), 0);
    balance().Update();
    const std::string& hint = image("GUIAssetsBalance.imgStock").HintTitle;
    // The heading proves that the hint was built, so the missing structure line below is not just
    // an empty hint.
    EXPECT_NE(hint.find(Localize("Productions structures we should build:")), std::string::npos);
    EXPECT_EQ(hint.find(def.Name + " in "), std::string::npos) << hint;
}

TEST_F(AssetsBalance, ARightClickWithoutRequestsOnlyRefreshes) {
    balance().Update();
    TOrbImage& hint = image("GUIAssetsBalance.imgHint1");
    ASSERT_TRUE(hint.OnClick);
    world.game->ButtonsDown = 2;
    // The stock changes after the first Update, so 77 can reach the slot only through the refill
    // the click causes.
    ors->SetResource(hint.Tag, 77);
    hint.OnClick(hint);
    EXPECT_EQ(ors->BuyRequests.Count(), 0);
    // The window was refilled all the same.
    EXPECT_EQ(slot(TGUIAssetsBalance::SlotStock), "77");
    EXPECT_TRUE(log.problems().empty());
    // The kept lists stay until the window is reset.
    EXPECT_TRUE(balance().Initialized);
    balance().UnInit();
    EXPECT_FALSE(balance().Initialized);
}

}  // namespace
