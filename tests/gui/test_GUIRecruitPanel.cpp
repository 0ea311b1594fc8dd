// The recruitment panel in process, on the demo game for the Keshan player
// and the demo's forms: the pool's order, the filters, the selection while
// scrolling and clicking, the order button beside a drop of the same
// plate, the rally points. Each test sets the force pool it needs.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/ULocalize.h"
#include "game/GameWorld.h"
#include "game/UFrontService.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UUnitDef.h"
#include "gui/DemoFrontEnd.h"
#include "gui/UGUIInspector.h"
#include "gui/UGUIRecruitPanel.h"
#include "gui/UGUITopLeft.h"
#include "gui/UGUIWindows.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UOrbFonts.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionDef.h"

namespace {

// Demo unit types of the Keshan pool used here, with their combat power.
constexpr int32_t rpRiders = 0;           // 103, Tarsk Steppe, 5 on the map
constexpr int32_t rpKhan = 1;             // 0, a leader
constexpr int32_t rpMountainGuns = 8;     // 40, artillery
constexpr int32_t rpGalleons = 13;        // 118, ships
constexpr int32_t rpWarden = 16;          // 0, a leader
constexpr int32_t rpFireKites = 21;       // 8, planes
constexpr int32_t rpSeawallBattery = 23;  // 40, artillery
constexpr int32_t rpGreatHorde = 29;      // 140, 1 on the map
// Demo regions: the rally points of the Keshan are 8 and 1; region 8 is
// the one where the riders may be raised.
constexpr int32_t rpRallyFirst = 8, rpRallySecond = 1;

class RecruitPanel : public gametest::GameWorld, protected guitest::DemoWidgets {
protected:
    RecruitPanel() {
        EXPECT_TRUE(load(demoSave()));
        player = game->PlayerFaction;
        // Fonts "0" to "8" of the forms, each 6 pixels a character.
        windows = &guitest::MakeDemoFrontEnd(view, 1920, 1080, 9);
        log.clear();
    }
    ~RecruitPanel() override { guitest::FreeDemoFrontEnd(); }

    TGUIRecruitPanel& panel() {
        if (!windows->GUIRecruitPanel)
            windows->GUIRecruitPanel = std::make_unique<TGUIRecruitPanel>();
        return static_cast<TGUIRecruitPanel&>(*windows->GUIRecruitPanel);
    }
    // The player's force pool: exactly these entries (5000: no limit). The
    // Keshan raise 80 % of an entry, rounded: 2 gives 2, 3 gives 2, 8 gives
    // 6, less the units on the map.
    void pool(const std::vector<std::pair<int32_t, int32_t>>& entries) {
        player->ForcePool.Clear();
        for (const auto& [uid, n] : entries) player->SetForcePool(uid, n);
    }
    // The pool of the ordering tests: seven types, page of five.
    void sevenTypes() {
        pool({{rpRiders, 5000},
              {rpGreatHorde, 2},
              {rpMountainGuns, 2},
              {rpSeawallBattery, 2},
              {rpGalleons, 2},
              {rpKhan, 2},
              {rpWarden, 2}});
    }
    void open() {
        windows->GUIInspector = std::make_unique<TGUIInspector>();
        panel();
        GameStates().SetGUIRecruitPanel(true);
    }

    static TOrbGraphicButton& button(const std::string& name) {
        return widget<TOrbGraphicButton>("GUIRecruitPanel." + name);
    }
    static std::string caption(const std::string& name) {
        return widget<TOrbLabel>("GUIRecruitPanel." + name).Caption;
    }
    static TOrbMainForm& form() { return widget<TOrbMainForm>("GUIRecruitPanel"); }
    static void click(TOrbDxComponent& w) {
        ASSERT_TRUE(w.OnClick) << w.Name;
        // As the widget does: the handler refills the plates, replacing
        // the handlers of the very button clicked.
        const TOrbDxComponent::TNotifyEvent handler = w.OnClick;
        handler(w);
    }
    // The types the five plates show (-1 empty).
    static std::vector<int32_t> plates() {
        std::vector<int32_t> out;
        for (int32_t s = 0; s < 5; ++s) {
            const TOrbGraphicButton& b = button("btnBack" + std::to_string(s));
            out.push_back(b.HasImages ? b.Tag : -1);
        }
        return out;
    }
    int32_t selected() const { return game->SelUnitDef ? game->SelUnitDef->UID : -1; }
    static int calls(const std::string& prefix) {
        int n = 0;
        for (const std::string& c : HeadlessFrontService()->Calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    std::string problemText() const {
        std::string t;
        for (const std::string& l : log.problems()) t += l + "\n";
        return t;
    }
    int32_t groups() const { return player->GroupCount(); }

    TRenderInfos view;
    TOrbComponentManager* windows = nullptr;
    TFaction* player = nullptr;
};

}  // namespace

TEST_F(RecruitPanel, OpensStrongestFirstWithTheFirstPlateSelected) {
    sevenTypes();
    open();
    // Equal powers (40, and 0) put the higher UID first.
    EXPECT_EQ(panel().ForcePool.Keys.Count(), 7);
    std::vector<int32_t> order(panel().ForcePool.Keys.begin(), panel().ForcePool.Keys.end());
    EXPECT_EQ(order, (std::vector<int32_t>{rpGreatHorde, rpGalleons, rpRiders, rpSeawallBattery,
                                           rpMountainGuns, rpWarden, rpKhan}));
    EXPECT_EQ(plates(), (std::vector<int32_t>{rpGreatHorde, rpGalleons, rpRiders, rpSeawallBattery,
                                              rpMountainGuns}));
    EXPECT_EQ(caption("lbPanelTitle"), Localize("strListAvailableUnits") + " (@7)");
    EXPECT_EQ(selected(), rpGreatHorde);
    EXPECT_EQ(widget<TOrbImage>("GUIRecruitPanel.imgSelector00").ImageName, "Unit_Selector.png");
    EXPECT_EQ(widget<TOrbImage>("GUIRecruitPanel.imgSelector01").ImageName, "NothingBitmap.bmp");
    // The unlimited riders: "--" on the plate, 999 less the five on the
    // map in the tooltip; the Great Horde has one of two left.
    EXPECT_EQ(caption("lbUnit_FP2"), "--");
    EXPECT_NE(button("btnUnit2").HintTitle.find(Localize("strRecAvailable") + " @994"),
              std::string::npos);
    EXPECT_EQ(caption("lbUnit_FP0"), "1");
    EXPECT_EQ(caption("lbUnit_Combat0"), "140");
    const TOrbGraphicButton& portrait = button("btnUnit0");
    EXPECT_EQ(portrait.ButtonUID, rpGreatHorde);
    EXPECT_EQ(portrait.ElementTag, "{UnitDef}");
    EXPECT_EQ(portrait.ElementFactionUID, player->GetUID());
    EXPECT_EQ(portrait.ElementParentUID, player->GetUID());
    EXPECT_EQ(button("btnUnitPlate0").DefaultImage, "single_unit_back_white.png");
    // The inspector shows the selected type beside the panel.
    EXPECT_TRUE(GameStates().IsState(stGUIInspector));
    EXPECT_TRUE(log.problems().empty()) << problemText();

    // Leaving forgets the pool; the next showing computes it again.
    GameStates().SetGUIRecruitPanel(false);
    EXPECT_EQ(panel().ForcePool.Count(), 0);
    EXPECT_FALSE(GameStates().IsState(stGUIInspector));
}

TEST_F(RecruitPanel, NothingToShowLeavesNoSelectionAndTheOrderDoesNothing) {
    Settings().inoRallyPoints = true;
    for (const bool emptyPool : {true, false}) {
        SCOPED_TRACE(emptyPool ? "empty pool" : "filter keeping nothing");
        if (emptyPool)
            pool({});
        else
            pool({{rpRiders, 3}, {rpKhan, 3}});
        open();
        if (!emptyPool) click(button("btnFilter6"));  // ships
        EXPECT_EQ(caption("lbPanelTitle"), Localize("strListAvailableUnits") + " (@0)");
        EXPECT_EQ(plates(), (std::vector<int32_t>{-1, -1, -1, -1, -1}));
        EXPECT_EQ(selected(), -1);
        const int32_t before = groups();
        click(button("btnOrderUnit"));
        EXPECT_EQ(groups(), before);
        GameStates().SetGUIRecruitPanel(false);
    }
}

TEST_F(RecruitPanel, ScrollingCarriesTheSelectionAlong) {
    sevenTypes();
    open();
    TGUIRecruitPanel& p = panel();
    // Back at the first position: nothing, not even a sound.
    const int sounds = calls("Sound");
    p.OnLeftClick();
    EXPECT_EQ(calls("Sound"), sounds);
    EXPECT_EQ(form().ScrollPos, 0);
    // Forward with the first plate selected: the new first plate is.
    p.OnRightClick();
    EXPECT_EQ(form().ScrollPos, 1);
    EXPECT_EQ(selected(), rpGalleons);
    p.OnRightClick();
    EXPECT_EQ(form().ScrollPos, 2);
    EXPECT_EQ(selected(), rpRiders);
    // At the last page the position stays.
    p.OnRightClick();
    p.OnRightClick();
    EXPECT_EQ(form().ScrollPos, 2);
    // Back with the last plate selected: the plate before it is.
    click(button("btnBack4"));
    EXPECT_EQ(selected(), rpKhan);
    p.OnLeftClick();
    EXPECT_EQ(form().ScrollPos, 1);
    EXPECT_EQ(selected(), rpWarden);
    EXPECT_TRUE(log.problems().empty()) << problemText();
}

TEST_F(RecruitPanel, SecondClickCentresTheMapWhereTheTypeMayBeRaised) {
    pool({{rpRiders, 5000}, {rpKhan, 2}});
    open();
    // The first click on type 0 only selects, though nothing was clicked.
    click(button("btnBack0"));
    EXPECT_EQ(selected(), rpRiders);
    EXPECT_EQ(game->MapJumpX, -1);
    click(button("btnUnit0"));
    const TRegionDef* raising = RegionDefs().At(rpRallyFirst);
    ASSERT_NE(raising, nullptr);
    EXPECT_EQ(game->MapJumpX, raising->X);
    EXPECT_EQ(game->MapJumpY, raising->Y);

    // A type whose area has no region centres nothing.
    auto empty = std::make_unique<TArea>();
    empty->UID = Areas().Count();
    UnitDefs().At(rpRiders)->Area = Areas().Add(std::move(empty));
    game->MapJumpX = game->MapJumpY = -1;
    click(button("btnNato0"));
    EXPECT_EQ(game->MapJumpX, -1);
}

TEST_F(RecruitPanel, HoveringSelectsOnlyWithoutRallyPoints) {
    for (const bool rally : {false, true}) {
        SCOPED_TRACE(rally ? "rally points" : "no rally points");
        Settings().inoRallyPoints = rally;
        pool({{rpRiders, 5000}, {rpGreatHorde, 2}});
        open();
        ASSERT_EQ(selected(), rpGreatHorde);
        TOrbGraphicButton& second = button("btnUnit1");
        ASSERT_TRUE(second.OnMouseEnter);
        const TOrbDxComponent::TNotifyEvent enter = second.OnMouseEnter;
        enter(second);
        EXPECT_EQ(selected(), rally ? rpGreatHorde : rpRiders);
        GameStates().SetGUIRecruitPanel(false);
    }
}

TEST_F(RecruitPanel, OrderButtonAndDropGiveTheSameOrder) {
    Settings().inoRallyPoints = true;
    InstallShellFrontService();
    struct TOrdered {
        int32_t Region, UnitType, NewRecruit, Gather;
        bool Building;
        std::vector<int32_t> Plates;
    };
    auto newGroup = [&](int32_t before) -> TOrdered {
        EXPECT_EQ(groups(), before + 1);
        TGroup* g = player->GetGroup(groups() - 1);
        const TUnit* u = g && g->Count() > 0 ? g->Get(0) : nullptr;
        if (!u) return {};
        return {g->StartSubSpace, u->UnitType,     u->NewRecruit,
                g->GatherRegion,  u->IsBuilding(), plates()};
    };
    std::vector<TOrdered> orders;
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "order button" : "drop");
        ASSERT_TRUE(load(demoSave()));
        player = game->PlayerFaction;
        // One rider left to raise (six, five on the map).
        pool({{rpRiders, 8}, {rpGreatHorde, 2}});
        open();
        click(button("btnBack1"));
        ASSERT_EQ(selected(), rpRiders);
        const int32_t before = groups();
        if (byButton) {
            click(button("btnOrderUnit"));
            EXPECT_NE(game->StatusMessage.find("Keshan Horde Riders ordered in"), std::string::npos)
                << game->StatusMessage;
        } else {
            game->CurRegion = rpRallyFirst;
            TGameMapElt dragged;
            dragged.UID = button("btnUnit1").ButtonUID;
            dragged.Tag = button("btnUnit1").ElementTag;
            EXPECT_TRUE(game->DropUnitAdvGUI(dragged, TGameMapElt{}));
        }
        orders.push_back(newGroup(before));
        GameStates().SetGUIRecruitPanel(false);
    }
    ASSERT_EQ(orders.size(), 2u);
    for (const TOrdered& o : orders) {
        EXPECT_EQ(o.Region, rpRallyFirst);
        EXPECT_EQ(o.UnitType, rpRiders);
        EXPECT_EQ(o.NewRecruit, 1);
        EXPECT_TRUE(o.Building);
        // The last rider is raised: the panel, refreshed by
        // either way, no longer offers them.
        EXPECT_EQ(o.Plates, (std::vector<int32_t>{rpGreatHorde, -1, -1, -1, -1}));
    }
    // The button's recruit marches to the rally point (here where it is).
    EXPECT_EQ(orders[0].Gather, rpRallyFirst);
    EXPECT_EQ(orders[1].Gather, 0);
}

TEST_F(RecruitPanel, OrderWithoutAssetsStillCentresTheMap) {
    Settings().inoRallyPoints = true;
    pool({{rpRiders, 5000}});
    player->ResourceStock.Clear();
    player->UpdateOverallBalance();
    open();
    ASSERT_EQ(button("btnUnitPlate0").DefaultImage, "single_unit_back_red.png");
    const int32_t before = groups();
    click(button("btnOrderUnit"));
    EXPECT_EQ(groups(), before);
    EXPECT_EQ(game->StatusMessage, "Not enough assets for this unit");
    EXPECT_EQ(game->MapJumpX, RegionDefs().At(rpRallyFirst)->X);
}

TEST_F(RecruitPanel, RallyButtonsFollowTheFactionsRallyPoints) {
    Settings().inoRallyPoints = true;
    pool({{rpRiders, 5000}});
    open();
    // Two rally points: two buttons, the other four hidden.
    for (int32_t r = 1; r <= 6; ++r)
        EXPECT_EQ(button("btnRally" + std::to_string(r)).Visible, r <= 2) << r;
    const std::string second = RegionDefs().At(rpRallySecond)->Name;
    EXPECT_EQ(button("btnRally2").HintTitle, "Rally point: " + second);
    click(button("btnRally2"));
    EXPECT_EQ(panel().RallyIndex, 1);
    EXPECT_TRUE(button("btnRally2").Checked);
    EXPECT_EQ(game->StatusMessage, "New units now gather at " + second);
    EXPECT_EQ(game->MapJumpX, RegionDefs().At(rpRallySecond)->X);
    // A button beyond the list changes nothing.
    TOrbGraphicButton& fifth = button("btnRally5");
    fifth.Tag = -5;
    panel().OnClickRallyPoint(fifth);
    EXPECT_EQ(panel().RallyIndex, 1);

    // Without the option the order has no rally point to start from.
    Settings().inoRallyPoints = false;
    GameStates().SetGUIRecruitPanel(false);
    panel().RallyPoints.Clear();
    open();
    const int32_t before = groups();
    click(button("btnOrderUnit"));
    EXPECT_EQ(groups(), before);
    EXPECT_EQ(game->StatusMessage, "No rally point: drag the unit onto a region");
}

TEST_F(RecruitPanel, ArmFiltersKeepTheirKinds) {
    pool({{rpGreatHorde, 2}, {rpGalleons, 2}, {rpMountainGuns, 2}, {rpFireKites, 2}, {rpKhan, 2}});
    struct Case {
        int32_t Button;
        bool Planes;
        std::vector<int32_t> Kept;
    };
    const Case cases[] = {
        {0, false, {rpGreatHorde, rpGalleons, rpMountainGuns, rpFireKites, rpKhan}},
        {1, false, {rpGreatHorde}},    // infantry
        {2, false, {rpGreatHorde}},    // cavalry, by the second model
        {3, false, {rpMountainGuns}},  // artillery
        {4, true, {rpFireKites}},      // planes in place of static
        {5, false, {rpKhan}},          // other: support, no planes
        {6, false, {rpGalleons}},      // ships
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        form().StorageVal[11] = c.Planes ? "1" : "0";
        windows->GUIRecruitPanel.reset();
        open();
        click(button("btnFilter" + std::to_string(c.Button)));
        std::vector<int32_t> kept(panel().Shown.Keys.begin(), panel().Shown.Keys.end());
        EXPECT_EQ(kept, c.Kept);
        GameStates().SetGUIRecruitPanel(false);
    }
}

TEST_F(RecruitPanel, TheaterFilterKeepsTypesWithoutTheaterEverywhere) {
    // All raised in the Tarsk Steppe (Northern Marches, theater 0); the
    // Galleons also on the Orvali coast (Heartlands, 1), the guns also on
    // the Western Sea (Ombrel Sea, 2); the Khan in no theater.
    UnitDefs().At(rpGreatHorde)->Area = 3;
    UnitDefs().At(rpGalleons)->Area = 3;
    UnitDefs().At(rpGalleons)->AltArea = 5;
    UnitDefs().At(rpMountainGuns)->Area = 3;
    UnitDefs().At(rpMountainGuns)->AltArea = 7;
    pool({{rpGreatHorde, 2}, {rpGalleons, 2}, {rpMountainGuns, 2}, {rpKhan, 2}});
    // Two theater buttons for three theaters: the third is not offered.
    for (const char* name : {"btnSecFilter3", "btnSecFilter4"})
        FrontEnd()->Components->RemoveComponent(widget("GUIRecruitPanel." + std::string(name)));
    open();
    EXPECT_EQ(panel().Theaters, (std::vector<int32_t>{0, 1, 2}));
    click(button("btnSecFilterMenu"));
    EXPECT_TRUE(button("btnSecFilter2").Visible);
    EXPECT_EQ(button("btnSecFilter2").Tag, 1);
    EXPECT_EQ(button("btnSecFilter2").DefaultImage, "1_OFF.png");
    click(button("btnSecFilter2"));
    EXPECT_FALSE(button("btnSecFilter2").Visible);
    std::vector<int32_t> kept(panel().Shown.Keys.begin(), panel().Shown.Keys.end());
    EXPECT_EQ(kept, (std::vector<int32_t>{rpGalleons, rpKhan}));
    EXPECT_EQ(button("btnSecFilterMenu").DefaultImage, "1_OFF.png");
    click(button("btnSecFilterMenu"));
    click(button("btnSecFilter0"));
    EXPECT_EQ(panel().Shown.Count(), 4);
}

TEST_F(RecruitPanel, NationModeFiltersByTheTypesNation) {
    pool({{rpGreatHorde, 2}, {rpGalleons, 2}, {17, 2}});
    form().StorageVal[9] = "1";
    open();
    EXPECT_EQ(panel().Nations, (std::vector<std::string>{"KSH", "VES", ""}));
    click(button("btnSecFilterMenu"));
    EXPECT_EQ(button("btnSecFilter2").DefaultImage, "Filter_VES_OFF.png");
    EXPECT_EQ(button("btnSecFilter2").TagString, "VES");
    // A tag of no faction is titled by the player's faction.
    EXPECT_EQ(button("btnSecFilter3").HintTitle, player->GetDefinition()->Name + " ()");
    click(button("btnSecFilter2"));
    std::vector<int32_t> kept(panel().Shown.Keys.begin(), panel().Shown.Keys.end());
    EXPECT_EQ(kept, (std::vector<int32_t>{rpGalleons}));
    EXPECT_EQ(panel().TheaterFilter, -1);
}

// Closing the panel keeps its filters; unloading the game resets them,
// also when the panel was closed first.
TEST_F(RecruitPanel, TheGamesUnloadingResetsTheFiltersOfAClosedPanel) {
    pool({{rpGreatHorde, 2}, {rpGalleons, 2}});
    open();
    click(button("btnFilter6"));
    EXPECT_EQ(panel().ArmFilter, 9);
    GameStates().SetGUIRecruitPanel(false);
    EXPECT_EQ(panel().ArmFilter, 9);
    EXPECT_EQ(panel().ArmFilterButton, 6);
    windows->UnInitDynComponents();
    EXPECT_EQ(panel().ArmFilter, 1);
    EXPECT_EQ(panel().ArmFilterButton, 0);
    EXPECT_EQ(panel().TheaterFilter, -1);
}

TEST_F(RecruitPanel, SelectionQueriesBeyondItAnswerMinusOneQuietly) {
    pool({{rpGreatHorde, 3}});
    open();
    TGUIRecruitPanel& p = panel();
    ASSERT_EQ(p.GetSelUnitDefsCount(), 1);
    log.clear();
    EXPECT_EQ(p.GetSelUnitDefsUID(0), rpGreatHorde);
    EXPECT_EQ(p.GetSelUnitDefsUID(1), -1);
    EXPECT_EQ(p.GetSelUnitDefsUID(-1), -1);
    EXPECT_TRUE(log.lines().empty()) << problemText();
}

TEST_F(RecruitPanel, NoOrderWhileTheHostResolvesATurn) {
    Settings().inoRallyPoints = true;
    pool({{rpRiders, 5000}});
    open();
    game->HostRunning = true;
    const int32_t before = groups();
    click(button("btnOrderUnit"));
    EXPECT_EQ(groups(), before);
}

TEST_F(RecruitPanel, AMissingPlateControlPutsTheNextTypeInTheSameSlot) {
    sevenTypes();
    FrontEnd()->Components->RemoveComponent(widget("GUIRecruitPanel.lbUnit_FP2"));
    open();
    // Slot 2 lacks a control: every later type tries it and none
    // advances; nothing fails.
    EXPECT_EQ(plates()[3], -1);
    EXPECT_EQ(plates()[4], -1);
    EXPECT_EQ(plates()[1], rpGalleons);
    EXPECT_TRUE(log.problems().empty()) << problemText();
}

TEST_F(RecruitPanel, TheTopLeftBarOpensAndClosesThePanel) {
    pool({{rpGreatHorde, 3}});
    windows->GUIInspector = std::make_unique<TGUIInspector>();
    panel();
    TGUITopLeft bar;
    bar.OnClickToProduction();
    EXPECT_TRUE(GameStates().IsGUIRecruitPanel());
    EXPECT_EQ(selected(), rpGreatHorde);
    bar.OnClickToProduction();
    EXPECT_FALSE(GameStates().IsGUIRecruitPanel());
}

TEST_F(RecruitPanel, TheRegisteredPanelFillsTheDemoFormWithoutAMissingControl) {
    sevenTypes();
    Settings().inoRallyPoints = true;
    RegisterGUIWindows();
    const TWindowConstructor* make = FindWindowClass("TGUIRecruitPanel");
    ASSERT_NE(make, nullptr);
    windows->GUIRecruitPanel = (*make)();
    ASSERT_NE(GUIRecruitPanelWindow(), nullptr);
    windows->GUIInspector = std::make_unique<TGUIInspector>();
    GameStates().SetGUIRecruitPanel(true);
    click(button("btnFilterMenu"));
    click(button("btnSecFilterMenu"));
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("is missing."), std::string::npos) << line;
    EXPECT_TRUE(log.problems().empty()) << problemText();
    EXPECT_EQ(plates()[0], rpGreatHorde);
}
