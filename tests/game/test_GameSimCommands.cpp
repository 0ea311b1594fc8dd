// The interface's small commands: map overlays and stack filters with their
// hints, scrolling a list, minimap clicks, the posture and rules of
// engagement of the selected stack, the ledger and the model detail.
#include "GameWorld.h"
#include "RecordingFront.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/ULocalize.h"
#include "game/UViewService.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

namespace {

using orbtest::RecordingFront;

// The mouse a minimap case puts under the pointer.
int32_t miniMapMouseX = 0, miniMapMouseY = 0;

// Loads the demo and answers the game's question for the mouse position from the two variables
// above, which a minimap case sets before it clicks. The destructor removes that answer again, so
// it doesn't outlast the test.
class Commands : public gametest::GameWorld {
protected:
    Commands() {
        EXPECT_TRUE(load(demoSave()));
        ViewService().MouseScreen = [](int32_t& x, int32_t& y) {
            x = miniMapMouseX;
            y = miniMapMouseY;
            return true;
        };
    }
    ~Commands() override { ViewService().MouseScreen = nullptr; }
    // The first land stack in the player's list, or null when there is no player faction or it has
    // no land stack.
    TGroup* playerStack() const {
        TFaction* f = game->PlayerFaction;
        for (int32_t i = 0; f && i < f->GroupCount(); ++i)
            if (TGroup* g = f->GetGroup(i); g && g->IsLand()) return g;
        return nullptr;
    }

    RecordingFront& front = RecordingFront::Install();
};

TEST_F(Commands, OverlaysAndStackFiltersToggleAndShowTheirHints) {
    // With six overlays, ToFilter7 is the first command past the end.
    Settings().inoOVLNumber = 6;
    struct Case {
        const char* name;
        bool overlay;  // else the stack filter
        const char* command;
        uint8_t loyaltyRule;
        int32_t shown;
        std::string hint;
    };
    // The cases build on each other, as neither filter is reset in between; their order matters.
    // Choosing overlay 3 twice goes 3, then 0, and loyalty without its rule drops overlay 2 to
    // none. Overlays keep the command's number and use 0 for none, while stack filters count from
    // 0 and use -1: ToUnitFilter1 gives 0, ToUnitFilter4 gives 3.
    const Case cases[] = {
        {"overlay 3", true, "ToFilter3", 1, 3, Localize("strVPOverlay")},
        {"overlay 3 again: none", true, "ToFilter3", 1, 0, Localize("strNoOverlay")},
        {"7 is past the overlays: unchanged", true, "ToFilter7", 1, 0, Localize("strNoOverlay")},
        {"overlay 2", true, "ToFilter2", 1, 2, Localize("strSupplyLevel")},
        {"7 keeps the current one's hint", true, "ToFilter7", 1, 2, Localize("strSupplyLevel")},
        {"loyalty without its rule", true, "ToFilter4", 0, 0, Localize("strNoOverlay")},
        {"loyalty with its rule", true, "ToFilter4", 1, 4, Localize("strLoyaltyLevel")},
        {"stack filter 1", false, "ToUnitFilter1", 1, 0, Localize("strMapFilter0Hint")},
        {"stack filter 1 again: none, no hint", false, "ToUnitFilter1", 1, -1, ""},
        {"stack filter 4", false, "ToUnitFilter4", 1, 3, Localize("strMapFilter3Hint")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->LoyaltyRule = c.loyaltyRule;
        // Cleared for each case, so a hint read afterwards was set by this command and not left by
        // the one before.
        game->StatusMessage.clear();
        if (c.overlay) {
            game->OnToFilter(c.command);
            EXPECT_EQ(game->MapFilter, c.shown);
        } else {
            game->OnToUnitFilter(c.command);
            EXPECT_EQ(game->UnitFilter, c.shown);
        }
        EXPECT_EQ(game->StatusMessage, c.hint);
    }
}

TEST_F(Commands, ScrollingStaysWithinTheList) {
    // Buttons are tied to screens here, and the list is kept under the screen's number. Button
    // 7999 has no screen, so list 70 must stay where it is.
    front.ButtonScreens = {{7001, 70}, {7002, 71}};
    struct Case {
        const char* name;
        int32_t button;
        bool right;
        RecordingFront::TList list;
        int32_t pos;
    };
    // A list is its position, its length and its page size. Scrolling right adds one only while
    // something lies beyond the page: 0 + 10 is less than 30, so 0 becomes 1, but 20 + 10 reaches
    // 30 and stays. Scrolling left stops at 0.
    const Case cases[] = {
        {"right in a list shorter than a page", 7001, true, {0, 3, 10}, 0},
        {"right in a long list", 7001, true, {0, 30, 10}, 1},
        {"right at the last page", 7001, true, {20, 30, 10}, 20},
        {"left at the start", 7001, false, {0, 30, 10}, 0},
        {"left", 7001, false, {5, 30, 10}, 4},
        {"a button of no screen", 7999, true, {0, 30, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        front.Lists.clear();
        front.Lists[70] = c.list;
        if (c.right)
            game->OnScrollRight(c.button);
        else
            game->OnScrollLeft(c.button);
        EXPECT_EQ(front.Lists[70].Pos, c.pos);
    }
}

TEST_F(Commands, MinimapClicksOnlyInsideTheDrawnRectangle) {
    TSettings& s = Settings();
    s.sysGameSimWidth = 1000;
    s.sysGameSimHeight = 500;
    game->MiniMapLeft = 100;
    game->MiniMapTop = 50;
    game->MiniMapWidth = 200;
    game->MiniMapHeight = 100;
    // Left, top, right and bottom in map coordinates, not a width and height: a jump too far right
    // is brought back to 800, not 850.
    game->MapLimit = {50, 50, 800, 400};
    game->CustomMM.X = game->CustomMM.Y = 0;
    struct Case {
        const char* name;
        int32_t x, y;
        int32_t scale, width;
        bool limit, minimap;
        int32_t jumpX, jumpY;
        bool bounded;
    };
    // The distance from the minimap's corner is scaled up to the map: (200 - 100) * 1000 / 200 =
    // 500 and (100 - 50) * 500 / 100 = 250. The far edges still count, one pixel more doesn't. A
    // scale of 200 doubles the drawn size, so the same click gives 100 * 1000 / 400 = 250 and 50 *
    // 500 / 200 = 125. In the bounded case the click means 1000, 0 and is pulled to 800, 50.
    const Case cases[] = {
        {"the middle", 200, 100, 100, 200, false, true, 500, 250, false},
        {"the right and bottom edges", 300, 150, 100, 200, false, true, 1000, 500, false},
        {"one pixel beyond", 301, 150, 100, 200, false, true, -1, -1, false},
        {"bounded by the scenario's map", 300, 50, 100, 200, true, true, 800, 50, true},
        {"a scale of 50", 200, 100, 50, 200, false, true, -1, -1, false},
        {"a scale of 200", 200, 100, 200, 200, false, true, 250, 125, false},
        {"never drawn", 200, 100, 100, 0, false, true, -1, -1, false},
        {"no minimap", 200, 100, 100, 200, false, false, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        miniMapMouseX = c.x;
        miniMapMouseY = c.y;
        game->CustomMM.Scale = c.scale;
        game->MiniMapWidth = c.width;
        s.LimitMapScen = c.limit;
        front.Screens.clear();
        if (c.minimap) front.Screens["MINIMAP"] = 9;
        // -1 stands for no jump: a refused click must leave both values untouched.
        game->MapJumpX = game->MapJumpY = -1;
        game->StatusMessage.clear();
        game->OnMiniMapClick();
        EXPECT_EQ(game->MapJumpX, c.jumpX);
        EXPECT_EQ(game->MapJumpY, c.jumpY);
        // The message appears only when the limit really moved the target; an ordinary jump leaves
        // the line empty.
        EXPECT_EQ(game->StatusMessage, c.bounded ? Localize("strMapJumpBounded") : "");
    }
}

// The view of the player's game opens on the selected stack, else on the
// view the faction's data names, else on the centre of its capital, else
// on its first stack; the capital's button centres on the capital, and
// does nothing for a side without one.
TEST_F(Commands, TheViewOpensOnTheSelectionTheFactionsViewTheCapitalOrAStack) {
    TFaction* khan = game->PlayerFaction;
    ASSERT_NE(khan, nullptr);
    const TRegion* capital = khan->GetCapital(false, false);
    ASSERT_NE(capital, nullptr);
    const TRegionDef* def = RegionDefs().At(capital->UID);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game->PlayerViewPoint(x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(def->XC, def->YC));
    game->CenterOnCapital();
    EXPECT_EQ(std::pair(game->MapJumpX, game->MapJumpY), std::pair(def->XC, def->YC));
    khan->SetInt(fiMapOffsetX, 3000);
    khan->SetInt(fiMapOffsetY, 2500);
    ASSERT_TRUE(game->PlayerViewPoint(x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(3000, 2500));
    TGroup* stack = playerStack();
    ASSERT_NE(stack, nullptr);
    game->SetSelGroup(stack);
    ASSERT_TRUE(game->PlayerViewPoint(x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(stack->GetMapStart().X, stack->GetMapStart().Y));
    // The selection outranks everything else, so it has to go before the other faction's fallback
    // can be seen.
    game->SetSelGroup(nullptr);

    // The clans keep no capital: their first land stack.
    TFaction* clans = game->FindFactionByTag("TAM");
    ASSERT_NE(clans, nullptr);
    ASSERT_EQ(clans->GetCapital(false, false), nullptr);
    game->PlayerFaction = clans;
    game->MapJumpX = game->MapJumpY = -1;
    // Without a capital the button must leave the jump at -1, while the opening view still finds a
    // point from a stack.
    game->CenterOnCapital();
    EXPECT_EQ(game->MapJumpX, -1);
    const TGroup* first = nullptr;
    for (int32_t i = 0; i < clans->GroupCount() && !first; ++i)
        if (clans->GetGroup(i)->IsLand()) first = clans->GetGroup(i);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(game->PlayerViewPoint(x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(first->GetMapStart().X, first->GetMapStart().Y));
    game->PlayerFaction = nullptr;
    // With no player faction there is no point to give, and the call says so by returning false.
    EXPECT_FALSE(game->PlayerViewPoint(x, y));
}

TEST_F(Commands, PostureAndRulesOfEngagementOfTheSelectedStack) {
    TGroup* any = playerStack();
    ASSERT_NE(any, nullptr);
    // A stack led by the khan (unit definition 1), whose activation decides.
    TGroup* g = game->PlayerFaction->CreateSingleUnitGroup(any->StartSubSpace, 1, false, false);
    ASSERT_TRUE(g && g->Count() == 1 && g->Get(0)->HasLeader());
    TUnit* khan = g->Get(0);
    game->SetSelGroup(g);
    struct Case {
        const char* name;
        int32_t activation;
        std::vector<int32_t> orders;
        int32_t button;
        int32_t posture;
        std::vector<int32_t> ordersAfter;
    };
    // Button 0 gives posture 0 and adds order 6; button 1 gives the same posture but removes 6.
    // Buttons 2 and 3 give postures 1 and 2. The stack's state can overrule the button: without
    // activation the posture is 1 and the orders are cut down to 11, and order 33 or 34 forces
    // posture 2. Button 4 changes neither posture nor orders.
    const Case cases[] = {
        {"assault", 1, {}, 0, 0, {6}},
        {"offensive withdraws the assault", 1, {6}, 1, 0, {}},
        {"defensive", 1, {6, 7}, 2, 1, {7}},
        {"passive", 1, {}, 3, 2, {}},
        {"not activated: defensive, only order 11 kept", 0, {6, 7, 11}, 1, 1, {11}},
        {"disbanding: passive", 1, {33}, 1, 2, {33}},
        {"surrendering: passive", 1, {34}, 2, 2, {34}},
        {"no posture button", 1, {7}, 4, 1, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        khan->SetActivation(c.activation);
        g->SpecOrders.Clear();
        for (int32_t o : c.orders) g->SpecOrders.Add(o);
        // Each case starts from posture 1, so the last case's 1 means unchanged.
        g->SetPosture(1);
        game->OnPostureButton(c.button);
        EXPECT_EQ(g->Posture, c.posture);
        std::vector<int32_t> after;
        for (int32_t i = 0; i < g->SpecOrders.Count(); ++i) after.push_back(g->SpecOrders.Items(i));
        EXPECT_EQ(after, c.ordersAfter);
    }

    khan->SetActivation(1);
    game->OnROEButton(3);
    // Kept as whatever button 3 produces, so the check below compares the two buttons without
    // fixing the value itself.
    const int32_t roe3 = g->ROE;
    game->OnROEButton(0);
    game->OnROEButton(5);
    EXPECT_EQ(g->ROE, roe3);  // 5 is taken as 3

    game->SetSelGroup(nullptr);
    game->OnPostureButton(0);  // no stack: nothing
}

TEST_F(Commands, TheLedgerOpensOnItsPageOrTheForcesListToggles) {
    TSettings& s = Settings();
    // The older ledger first (the demo's is the widget set's).
    s.inoHasORBComponents = 1;
    s.ledBookmarkNb = 10;
    game->LedgerPage = 2;
    game->IsTutorial = false;
    // A command without a number opens the ledger on the page last shown, here 2; "ToLedger7"
    // below sets the page. Opening also puts the ledger's list back to its top.
    game->OnToLedger("ToLedger");
    EXPECT_EQ(game->LedgerPage, 2);
    EXPECT_TRUE(front.IsState(FrontStateLedger));
    EXPECT_TRUE(front.Called("ScrollPos LEDGER 0"));
    EXPECT_EQ(game->LedgerSubView, 100);

    game->IsTutorial = true;
    game->OnToLedger("ToLedger7");
    EXPECT_EQ(game->LedgerPage, 7);
    // In the tutorial the sub-view has the opposite sign: -100 instead of 100.
    EXPECT_EQ(game->LedgerSubView, -100);

    s.inoHasORBComponents = 2;
    front.States.clear();
    // With the setting at 2 the same command switches the forces list on and off. Its number is
    // not used then: the page stays 7 although the command names 3.
    game->OnToLedger("ToLedger3");
    EXPECT_TRUE(front.IsState(FrontStateForcesList));
    EXPECT_FALSE(front.IsState(FrontStateLedger));
    EXPECT_EQ(game->LedgerPage, 7);
    game->OnToLedger("ToLedger3");
    EXPECT_FALSE(front.IsState(FrontStateForcesList));
}

TEST_F(Commands, TheModelDetailTogglesOnTheElementShown) {
    TGroup* g = playerStack();
    ASSERT_TRUE(g && g->Count() > 0 && g->Get(0)->Count() > 0);
    TUnit* u = g->Get(0);
    // The element is named by UIDs and not by a pointer: its own, its unit's and its faction's.
    const TGameMapElt elt{u->Get(0)->UID, "{SubUnit}", u->UID, g->FactionUID, ""};
    // A press on the element may ask for it (the inspector's, the plates').
    EXPECT_TRUE(game->CanSelectGameElt(elt));
    game->SelectGameElt(elt);
    EXPECT_TRUE(front.IsState(FrontStateModelDetail));
    // Selecting an element leaves the model selection null. The same press a second time closes
    // the detail.
    EXPECT_EQ(game->GetSelSubUnit(), u->Get(0));
    EXPECT_EQ(game->SelModel, nullptr);
    EXPECT_TRUE(front.Called("Sound $sndTick"));
    game->SelectGameElt(elt);
    EXPECT_FALSE(front.IsState(FrontStateModelDetail));
    // Another element opens it again.
    if (u->Count() > 1) {
        game->ShowSubUnitDetail(u->Get(1));
        EXPECT_TRUE(front.IsState(FrontStateModelDetail));
    }
}

// The detail's element is found again each time it is read: once the
// element is gone (a battle's loss, a merge) the selection answers nothing,
// and another element that takes its place is not mistaken for it.
TEST_F(Commands, TheDetailsElementIsLookedUpWhenRead) {
    // Looks through all the player's stacks for a unit with at least two elements, as the test
    // needs one to delete and one to move into its place. Both loops end at the first find.
    TUnit* u = nullptr;
    TFaction* f = game->PlayerFaction;
    for (int32_t i = 0; f && !u && i < f->GroupCount(); ++i)
        for (int32_t k = 0; !u && k < f->GetGroup(i)->Count(); ++k)
            if (f->GetGroup(i)->Get(k)->Count() > 1) u = f->GetGroup(i)->Get(k);
    ASSERT_NE(u, nullptr);
    TSubUnit* first = u->Get(0);
    // Noted before the deletion, to prove afterwards that the second element has moved to position
    // 0.
    const int32_t secondUID = u->Get(1)->UID;
    game->ShowSubUnitDetail(first);
    EXPECT_EQ(game->GetSelSubUnit(), first);
    u->Delete(0);
    // Position 0 is occupied again, but by another element. The selection must answer null, which
    // a lookup by position would not do. From here on first points to a deleted element and is not
    // used.
    EXPECT_EQ(game->GetSelSubUnit(), nullptr);
    EXPECT_EQ(u->Get(0)->UID, secondUID);
    // A press on another element while the selection is gone opens it.
    game->ShowSubUnitDetail(u->Get(0));
    EXPECT_EQ(game->GetSelSubUnit(), u->Get(0));
    EXPECT_TRUE(front.IsState(FrontStateModelDetail));
    // Passing null clears the selection, unlike a press on an element.
    game->ShowSubUnitDetail(nullptr);
    EXPECT_EQ(game->GetSelSubUnit(), nullptr);
}

}  // namespace
