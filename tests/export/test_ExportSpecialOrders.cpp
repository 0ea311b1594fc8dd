// The special-order buttons of the stack window: tabs, places, the three
// states and their UIDs, the tooltips, and what a click may give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/SelGroupWorld.h"
#include "export/UExportSpecialOrders.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "game/UGameSimPanelSlots.h"
#include "gamedb/UStrucDef.h"
#include "shell/UGameSimFlows.h"
#include "world/URegion.h"
#include "world/UStructures.h"

using namespace exporttest;
using namespace forcestest;
using namespace TGameSimExport;

namespace {

struct Button {
    std::string Picture;
    int32_t X;
    int32_t UID;
};

class SpecialOrders : public SelGroupWorld {
protected:
    TFrontEndDef* def = nullptr;
    TGroup* stack = nullptr;

    SpecialOrders() {
        game().BindSysObjects();
        // Point i at (10 i, 5): places 7 to 12, 22 and 23; tabs 25 to 27.
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int32_t i = 0; i < 28; ++i) points.push_back({10 * i, 5});
        def = &screen("STACKWIN", stackWinUID, 0, 400, {}, points, {},
                      {"", "", "", "TabOn1", "TabOn0", "TabOn2", "", "Tab1", "Tab0", "Tab2"});
        GlobVar().SpecOrderSettings.clear();
        stack = group(Keshan, 2, "Khan's Host");
        unitOf(stack, {FieldCommander, LineInfantry});
        game().SetSelGroup(stack);
    }
    std::vector<Button> frame() {
        TThing* t = thing(stackWinUID);
        t->Slaves.Clear();
        newFrame();
        ExportSpecialOrders(rig.frame, *stack, *t, *def);
        std::vector<Button> out;
        for (int i = 0; i < t->Slaves.Count(); ++i) {
            const TSlaveThing& s = *t->Slaves.Get(i);
            if (s.Kind() == TSlaveKind::Picture) out.push_back({s.Name, s.X, s.UID});
        }
        return out;
    }
    // The button of the order's picture base, if drawn.
    static const Button* find(const std::vector<Button>& buttons, const std::string& base) {
        for (const Button& b : buttons)
            if (b.Picture.rfind(base, 0) == 0 &&
                (b.Picture.size() == base.size() + 4 || b.Picture[base.size()] == '_'))
                return &b;
        return nullptr;
    }
    int32_t slot(int32_t index) { return game().SpecOrderBtnUIDs[index]; }
    void give(int32_t order) {
        stack->SpecOrders.Add(order);
        stack->SpecOrderCacheValid = false;
    }
    bool tooltipShown() {
        for (int i = 0; i < rig.things.Count(); ++i)
            if (rig.things.GetThing(i)->Z >= 200) return true;
        return false;
    }
};

// Without "SpecOrder" keys every order is on the first tab: the ninth and
// later buttons share the eighth place, and the other tabs show only the
// tab buttons (the current one without a UID).
TEST_F(SpecialOrders, TabsAndPlaces) {
    std::vector<Button> all = frame();
    ASSERT_GT(all.size(), 3u + 9u);
    const std::vector<Button> buttons(all.begin() + 3, all.end());
    const int32_t places[] = {70, 80, 90, 100, 110, 120, 220, 230};
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i].X, places[std::min<size_t>(i, 7)]) << buttons[i].Picture;

    game().StrucViewIndex = 1;
    all = frame();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Picture, "Tab0");
    EXPECT_EQ(all[0].UID, game().StrucViewBtnUIDs[0]);
    EXPECT_EQ(all[0].X, 260);
    EXPECT_EQ(all[1].Picture, "TabOn1");
    EXPECT_EQ(all[1].UID, -1);
    EXPECT_EQ(all[2].Picture, "Tab2");

    // Orders 7 and 20 moved to the second tab take its first two places.
    GlobVar().SpecOrderSettings.assign(37, 0);
    GlobVar().SpecOrderSettings[7] = GlobVar().SpecOrderSettings[20] = 1;
    all = frame();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[3].Picture.rfind("SO_ForceMarch", 0), 0u);
    EXPECT_EQ(all[3].X, 70);
    EXPECT_EQ(all[4].Picture.rfind("SO_MoveRail", 0), 0u);
    EXPECT_EQ(all[4].X, 80);
}

// Order 1 has no unavailable state: outside a structure it is available
// (slot 1) or, once given, active (slot 37).
TEST_F(SpecialOrders, OrderOneIsAvailableOrActive) {
    const std::vector<Button> before = frame();
    const Button* b = find(before, "SO_InCS");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Picture, "SO_InCS.bmp");
    EXPECT_EQ(b->UID, slot(1));
    give(1);
    const std::vector<Button> buttons = frame();
    b = find(buttons, "SO_InCS");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Picture, "SO_InCS_ON.bmp");
    EXPECT_EQ(b->UID, slot(36 + 1));
}

// A stack that cannot ambush loses its ambush order in the frame that
// draws the button, but not while the host resolves a turn.
TEST_F(SpecialOrders, ALapsedAmbushIsWithdrawnOutsideTheHostsTurn) {
    stack->Get(0)->SetActivation(0);
    give(8);
    ASSERT_FALSE(stack->IsActivated());
    game().HostRunning = true;
    frame();
    EXPECT_TRUE(stack->HasSpecOrder(8));
    game().HostRunning = false;
    const std::vector<Button> buttons = frame();
    const Button* b = find(buttons, "SO_Ambush");
    EXPECT_FALSE(stack->HasSpecOrder(8));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Picture, "SO_Ambush_OFF.bmp");
    EXPECT_EQ(b->UID, slot(72 + 8));
}

// A click gives an order only when the last frame offered its button, and
// the interface gives nothing while the host resolves a turn.
TEST_F(SpecialOrders, AClickGivesOnlyWhatTheFrameOffered) {
    int32_t offered = -1;
    for (const Button& b : frame()) {
        const int32_t i = game().IndexOfSpecOrderBtnUID(b.UID);
        if (i >= 1 && i <= 36 && i != 16 && i != 33 && i != 34) {
            offered = i;
            break;
        }
    }
    ASSERT_NE(offered, -1);
    EXPECT_TRUE(PanelSlots().SpecOrderToggles[static_cast<size_t>(offered)]);
    PanelSlots().SpecOrderToggles.fill(false);
    game().OnSpecOrderButton(slot(offered));
    EXPECT_FALSE(stack->HasSpecOrder(offered));

    frame();
    game().HostRunning = true;
    DispatchEvent(game(), slot(offered));
    EXPECT_FALSE(stack->HasSpecOrder(offered));
    game().HostRunning = false;
    game().OnSpecOrderButton(slot(offered));
    EXPECT_TRUE(stack->HasSpecOrder(offered));
}

// The hovered button shows its text; a button whose text stayed unknown
// (the stack's redeployment picked but not placed yet) shows none.
TEST_F(SpecialOrders, TooltipsAndTheUnknownText) {
    const std::vector<Button> first = frame();
    const Button* rail = find(first, "SO_BuildRail");
    ASSERT_NE(rail, nullptr);
    game().MouseOverUID = rail->UID;
    frame();
    EXPECT_TRUE(rig.frameShows("strSpecRebuildRailNo"));

    Settings().rulStratRedeploy = 2;
    game().PendingClickKind = 1;
    const std::vector<Button> second = frame();
    const Button* redeploy = find(second, "SO_RelocateUnit");
    ASSERT_NE(redeploy, nullptr);
    EXPECT_EQ(redeploy->UID, slot(36 + 31));
    game().MouseOverUID = redeploy->UID;
    frame();
    EXPECT_FALSE(tooltipShown());
}

// Order 16's candidate in a GHQ stack is drawn every frame the button
// shows; a hundred frames leave the game's dice where they were.
TEST_F(SpecialOrders, OrderSixteenLeavesTheGamesDice) {
    const std::string tent = "Great Tent of the Khagan";
    TGroup* ghq = group(Keshan, 3, "Army");
    for (int i = 0; i < 2; ++i) {
        TUnit* khagan = unitOf(ghq, {StackKhan});
        khagan->Get(0)->Promotions = 1;  // rank 3
        if (i == 0) khagan->GHQTag = tent;
    }
    ghq->Update(3);
    ASSERT_TRUE(ghq->IsGHQStack());
    stack = ghq;
    game().SetSelGroup(ghq);
    // The stack may take the order (its judgement is the forces' own).
    ghq->SpecOrderCache.fill(false);
    ghq->SpecOrderCache[16] = true;
    ghq->SpecOrderCacheValid = true;
    game().MouseOverUID = slot(16);
    const uint32_t seed = RandomState().RandSeed;
    for (int f = 0; f < 100; ++f) {
        const std::vector<Button> buttons = frame();
        const Button* army = find(buttons, "SO_SwapLeader");
        ASSERT_NE(army, nullptr);
        EXPECT_EQ(army->UID, slot(16));
    }
    EXPECT_TRUE(rig.frameShows("strFormGHQNoCost") || rig.frameShows("strSwapGHQComWillCost"));
    EXPECT_EQ(RandomState().RandSeed, seed);
}

// A fort at its no-raze level offers no razing: the unavailable button
// takes the picture of the unavailable fort building, in the slot of order
// 9, and its text names the level. Below the level razing is judged again.
TEST_F(SpecialOrders, AFortThatCannotBeRazed) {
    CreateStrucDefs(demo("GameData/Structures"));
    TFaction* owner = faction(Keshan);
    TRegion& record = *owner->Regions.Fetch(stack->StartSubSpace, true);
    constexpr int32_t stockade = 1;
    auto made = TStructure::Create(&record.Structures, InitStructureStruc(stockade, Keshan));
    TStructure* fort = made.get();
    record.AddStructure(made);
    ASSERT_TRUE(fort->IsFort());
    const int32_t level = fort->GetDefinition()->NoRazeLevel;
    fort->Level = level;
    game().MouseOverUID = slot(72 + 9);
    std::vector<Button> buttons = frame();
    const Button* b = find(buttons, "SO_BuildFort");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Picture, "SO_BuildFort_OFF.bmp");
    EXPECT_EQ(b->UID, slot(72 + 9));
    EXPECT_TRUE(rig.frameShows("strSpecDesFortNo"));
    // Below the level, a stack that may raze is offered it.
    fort->Level = level - 1;
    stack->SpecOrderCache.fill(false);
    stack->SpecOrderCache[9] = true;
    stack->SpecOrderCacheValid = true;
    buttons = frame();
    b = find(buttons, "SO_DesFort");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Picture, "SO_DesFort.bmp");
    EXPECT_EQ(b->UID, slot(9));
}

}  // namespace
