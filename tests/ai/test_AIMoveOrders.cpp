// The movement orders the computer player gives a group it sends toward a
// region, on the forces' small linked map: the river order kept only
// where it makes the way strictly cheaper, forced march rolled on the
// group's chance, the destination kept.
#include <gtest/gtest.h>

#include "ai/UAIEngine.h"
#include "forces/MoveWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "host/UHost.h"

using namespace forcestest;

namespace {

constexpr int32_t OrderRail = 20, OrderRiver = 21, OrderForcedMarch = 7;

class AIMoveOrders : public MoveWorld {
protected:
    AIMoveOrders() {
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        host = &CreateHost(game());
        keshan = faction(Keshan);
        keshan->SetAILevel(2);
        keshan->SetTransportPool(1000);
        // At war: a faction at peace is asked no costs into other lands.
        keshan->AlterRelationshipWithFaction(faction(Orvali), -50, false);
        // Forced march needs a region of a known area.
        for (int32_t r = 0; r < RegionCount; ++r) RegionDefs().Get(r)->MidArea = 0;
        Settings().rulRiverMove = true;
        Settings().rulRailMove = false;
    }
    TAIEngine& ai() { return *host->AIEngine; }
    // Foot soldiers in region 2: over land to 4 by hills and plains; the
    // headland 7 only over the water, which the river order opens.
    TGroup* foot(int32_t quality = 4) {
        Models().Get(quick)->TQ = quality;
        TGroup* g = group(Keshan, 2);
        addUnit(g, quick, 2);
        return g;
    }
    void dice(int32_t value) {
        RandomState().PreRolledDice.assign(200, value);
        RandomState().PreRolledIndex = 0;
    }

    THost* host = nullptr;
    TFaction* keshan = nullptr;
};

}  // namespace

TEST_F(AIMoveOrders, TheRiverOrderStaysOnlyWhereItIsStrictlyCheaper) {
    struct Case {
        const char* what;
        int32_t target;
        bool before, after;
    };
    const Case cases[] = {
        {"the water opens the way to the headland", 7, false, true},
        {"an order already on stays on where it pays", 7, true, true},
        {"over land the river saves nothing: switched off", 4, true, false},
        {"and not switched on", 4, false, false},
    };
    dice(100);  // no forced march to muddle the orders
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup* g = foot();
        ASSERT_TRUE(g->CanUseSpecOrder(OrderRiver));
        g->SetSpecOrder(OrderRiver, c.before, true);
        ai().ChooseMoveOrders(*g, c.target);
        EXPECT_EQ(g->HasSpecOrder(OrderRiver), c.after);
        EXPECT_FALSE(g->HasSpecOrder(OrderForcedMarch));
    }
    // Where the rules withhold the order it is not weighed, however
    // cheaper it would make the way.
    Settings().rulRiverMove = false;
    TGroup* g = foot();
    ASSERT_FALSE(g->CanUseSpecOrder(OrderRiver));
    ai().ChooseMoveOrders(*g, 7);
    EXPECT_FALSE(g->HasSpecOrder(OrderRiver));
    EXPECT_FALSE(log.contains("[Critical ]"));
}

// Where the order ends off, the group is not asked the last question again:
// it ends as one that was, orders, path, destination and its own answer
// alike.
TEST_F(AIMoveOrders, TheLastQuestionSparedChangesNothing) {
    dice(100);
    for (const int32_t target : {4, 7, 3}) {
        SCOPED_TRACE(target);
        TGroup* spared = foot();
        TGroup* asked = foot();
        for (TGroup* g : {spared, asked}) ASSERT_TRUE(order(g, 3));
        ai().ChooseMoveOrders(*spared, target);
        // The three questions of each order, as the rules put them.
        const int32_t destination = asked->EndSubSpace;
        asked->SetSpecOrder(OrderRiver, false, true);
        const int32_t without = ai().GetPathCost(*asked, target, false, true, true);
        asked->SetSpecOrder(OrderRiver, true, true);
        if (ai().GetPathCost(*asked, target, true, false, true) >= without)
            asked->SetSpecOrder(OrderRiver, false, true);
        ai().GetPathCost(*asked, target, false, true, true);
        if (asked->EndSubSpace != destination) {
            asked->AllowEndSubSpaceEdit = true;
            asked->SetEndSubSpace(destination);
            asked->AllowEndSubSpaceEdit = false;
        }
        EXPECT_EQ(spared->HasSpecOrder(OrderRiver), asked->HasSpecOrder(OrderRiver));
        EXPECT_EQ(spared->Path.ToText(), asked->Path.ToText());
        EXPECT_EQ(spared->EndSubSpace, asked->EndSubSpace);
        EXPECT_EQ(spared->AIPathCosts, asked->AIPathCosts);
    }
}

// The roll (pre-rolled here) must be at most the chance less 10: never at
// a chance of 10, on 90 rolls in 100 at a chance of 100; an active march
// is never called off.
TEST_F(AIMoveOrders, ForcedMarchIsRolledOnTheChanceLessTen) {
    struct Case {
        int32_t quality, chance, roll;
        bool before, after;
    };
    const Case cases[] = {
        {4, 10, 1, false, false},  {30, 100, 90, false, true}, {30, 100, 91, false, false},
        {30, 100, 1, false, true}, {4, 10, 100, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << " roll " << c.roll);
        TGroup* g = foot(c.quality);
        ASSERT_EQ(g->GetForcedMarchChance(), c.chance);
        ASSERT_TRUE(g->CanUseSpecOrder(OrderForcedMarch));
        if (c.before) g->SetSpecOrder(OrderForcedMarch, true, true);
        dice(c.roll);
        ai().ChooseMoveOrders(*g, 4);
        EXPECT_EQ(g->HasSpecOrder(OrderForcedMarch), c.after);
    }
}

// The costs are weighed with the river order off: the way to the headland
// closes, and the forces call the move off, end position included. The
// destination and its map position come back all the same.
TEST_F(AIMoveOrders, TheDestinationIsKept) {
    dice(100);
    TGroup* g = foot();
    g->SetSpecOrder(OrderRiver, true, true);
    ASSERT_TRUE(order(g, 7));
    int32_t x = 0, y = 0;
    game().GetCoo(keshan, 7, 0, x, y);
    g->EndX = x;
    g->EndY = y;
    ai().ChooseMoveOrders(*g, 7);
    EXPECT_EQ(g->EndSubSpace, 7);
    EXPECT_EQ(g->EndX, x);
    EXPECT_EQ(g->EndY, y);
    EXPECT_TRUE(g->HasSpecOrder(OrderRiver));
    // The path applied for another region leaves the destination too.
    TGroup* h = foot();
    ASSERT_TRUE(order(h, 4));
    ai().ChooseMoveOrders(*h, 7);
    EXPECT_EQ(h->EndSubSpace, 4);
    game().GetCoo(keshan, 4, 0, x, y);
    EXPECT_EQ(h->EndX, x);
    EXPECT_EQ(h->EndY, y);
    EXPECT_FALSE(log.contains("[Critical ]"));
}
