// The region finder: the search as the player types, its message, the map
// following the first match, and what accept and cancel leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ULocalize.h"
#include "gui/GuiWorld.h"
#include "gui/UGUIRegionFinder.h"
#include "gui/UGUITextEntry.h"
#include "platform/front/Window.h"
#include "shell/URenderer.h"

namespace {

using guitest::GuiWorld;

TGUIRegionFinder& rfOpen(GuiWorld& w) {
    auto& finder = w.put<TGUIRegionFinder>(&TOrbComponentManager::GUIRegionFinder);
    GameStates().SetGUIRegionFinder(true);
    return finder;
}

void rfType(TGUIRegionFinder& finder, const std::string& text) {
    GameStates().SetEditText(text);
    finder.Update();
}

TEST(GUIRegionFinder, APrefixInAnyCaseFindsTheRegionAndCentresTheMapOnIt) {
    GuiWorld w;
    GuiWorld::regions({"Ashmere", "Tarsk Ford", "Saltreach", "Ombrel"});
    TGUIRegionFinder& finder = rfOpen(w);
    EXPECT_EQ(GameStates().TextEntryPurpose, 9);
    rfType(finder, "tArS");
    EXPECT_EQ(GuiWorld::caption("GUIRegionFinder.lbTextInput"), "tArS");
    EXPECT_EQ(GuiWorld::caption("GUIRegionFinder.lbMessage"),
              ReplaceMarkers(Localize("strDialogRegionFound"), {"Tarsk Ford"}));
    EXPECT_EQ(w.sim->MapCenterTarget[0], 110);
    EXPECT_EQ(w.sim->MapCenterTarget[1], 210);

    // No match: the message says so and the map stays where it was.
    w.sim->MapCenterTarget = {-1, -1, -1, -1};
    rfType(finder, "Tarsq");
    EXPECT_EQ(GuiWorld::caption("GUIRegionFinder.lbMessage"), Localize("strGUI_RF_NoRegionFound"));
    EXPECT_EQ(w.sim->MapCenterTarget[0], -1);
    // A text longer than every name matches none.
    rfType(finder, "Ashmere and beyond");
    EXPECT_EQ(GuiWorld::caption("GUIRegionFinder.lbMessage"), Localize("strGUI_RF_NoRegionFound"));
}

TEST(GUIRegionFinder, SeveralMatchesListTwelveNamesAndTheLastOrStopAtAHundredCharacters) {
    // The demo's texts are longer than the keys: the keys themselves make
    // the message's head here.
    GuiWorld w;
    const std::string head = Localize("strDialogMultipleRegionFound") + " ";
    std::vector<std::string> shortNames;
    for (int i = 0; i < 30; ++i) shortNames.push_back("K" + std::to_string(i));
    GuiWorld::regions(shortNames);
    TGUIRegionFinder& finder = rfOpen(w);
    rfType(finder, "k");
    std::string expected = head;
    for (int i = 0; i < 12; ++i) expected += "K" + std::to_string(i) + ", ";
    if (expected.size() + 3 < 100) expected += "K29";
    EXPECT_EQ(GuiWorld::caption("GUIRegionFinder.lbMessage"), expected);
    EXPECT_EQ(w.sim->MapCenterTarget[0], 100);
}

TEST(GUIRegionFinder, TheListOfLongNamesEndsWithDotsBeforeAHundredCharacters) {
    TMixedDoubleList matches;
    const char* names[] = {"Vellowmarsh Reaches", "Vellowmarsh Downs", "Vellowmarsh Fens",
                           "Vellowmarsh Shallows", "Vellowmarsh"};
    for (int i = 0; i < 5; ++i) matches.Add(i, names[i]);
    // A head of 21 characters: three names fit (21 + 21 + 19 + 18 = 79),
    // the fourth would make 101; the last (11) still fits after the dots.
    const std::string text = RegionMatchesText(matches, "one", "Several regions fit:", 100, 12);
    EXPECT_EQ(text,
              "Several regions fit: Vellowmarsh Reaches, Vellowmarsh Downs, Vellowmarsh Fens, "
              "...Vellowmarsh");
    // The older screen has no twelve-name stop.
    TMixedDoubleList many;
    for (int i = 0; i < 20; ++i) many.Add(i, std::string(1, static_cast<char>('a' + i)));
    const std::string all = RegionMatchesText(many, "one", "H", 100, 0);
    EXPECT_EQ(all.substr(all.size() - 7), "r, s, t");
}

TEST(GUIRegionFinder, AFrameWhoseTextDidNotChangeSearchesNothingButKeepsTheMapOnTheMatch) {
    GuiWorld w;
    GuiWorld::regions({"Ashmere", "Tarsk Ford", "Saltreach"});
    TGUIRegionFinder& finder = rfOpen(w);
    rfType(finder, "S");
    rfType(finder, "Sa");
    EXPECT_EQ(finder.Searches, 2);
    for (int frame = 0; frame < 50; ++frame) {
        // The frame resets the request after moving the map.
        w.sim->MapCenterTarget = {-1, -1, -1, -1};
        finder.Update();
        EXPECT_EQ(w.sim->MapCenterTarget[0], 120);
    }
    EXPECT_EQ(finder.Searches, 2);
    // Reopened, the same text is searched again.
    GameStates().SetGUIRegionFinder(false);
    GameStates().SetGUIRegionFinder(true);
    rfType(finder, "Sa");
    EXPECT_EQ(finder.Searches, 3);
}

// Where the view ends, not the request: the renderer centres a request's
// point, so the kept view must be the point at the screen's centre (at zoom
// 80 in a 1280-wide window, offsets 40 and 50 would otherwise come back as
// 760 and 500).
TEST(GUIRegionFinder, CancelReturnsTheViewWhereItWasAcceptKeepsTheJump) {
    GuiWorld w;
    GuiWorld::regions({"Ashmere", "Tarsk Ford"});
    TRenderer renderer(1280, 720);
    TRenderInfos& view = renderer.RenderInfos;
    // A map wide enough that holding the view on it moves none of the
    // offsets below.
    renderer.MapRectHook = [] { return TViewRect{-100000, -100000, 100000, 100000}; };
    FrontEnd()->View = &view;
    view.OffsetX = 40;
    view.OffsetY = 50;
    view.Zoom = 80;
    // The frame hands the request to the renderer and resets it.
    const auto frame = [&] {
        const std::array<int32_t, 4> request = w.sim->MapCenterTarget;
        if (request[0] != -1 || request[1] != -1) renderer.CenterOn(request[0], request[1]);
        w.sim->MapCenterTarget = {-1, -1, -1, -1};
    };
    TGUIRegionFinder& finder = rfOpen(w);
    rfType(finder, "T");
    frame();
    EXPECT_EQ(view.OffsetX, 800 - 110);
    finder.OnClickCancel();
    frame();
    EXPECT_EQ(view.OffsetX, 40);
    EXPECT_EQ(view.OffsetY, 50);
    EXPECT_FALSE(GameStates().IsGUIRegionFinder());

    GameStates().SetGUIRegionFinder(true);
    rfType(finder, "T");
    finder.OnClickAccept();
    frame();
    EXPECT_EQ(view.OffsetX, 800 - 110);
    EXPECT_FALSE(GameStates().IsGUIRegionFinder());

    // The group rename keeps the view the same way.
    view.OffsetX = -300;
    view.OffsetY = 75;
    auto& rename = w.put<TGUIRenameGroup>(&TOrbComponentManager::GUIRenameGroup);
    GameStates().SetGUIRenameGroup(true);
    rename.Update();
    renderer.CenterOn(0, 0);
    w.sim->MapCenterTarget = w.sim->SavedMapView;
    frame();
    EXPECT_EQ(view.OffsetX, -300);
    EXPECT_EQ(view.OffsetY, 75);
}

// The name index's one invalidation is the opening of a text entry: a name
// changed while the finder is closed is found at the next opening, and the
// index is built once per opening whatever the typing.
TEST(GUIRegionFinder, TheNameIndexIsMadeOncePerOpening) {
    GuiWorld w;
    GuiWorld::regions({"Ashmere", "Tarsk Ford"});
    TGUIRegionFinder& finder = rfOpen(w);
    for (const char* text : {"A", "As", "Ash", "Ashm", "T"}) rfType(finder, text);
    EXPECT_EQ(RegionNameIndex().Builds, 1);
    GameStates().SetGUIRegionFinder(false);
    RegionDefs().At(1)->Name = "Ashfield";
    GameStates().SetGUIRegionFinder(true);
    rfType(finder, "ASH");
    EXPECT_EQ(GuiWorld::caption("GUIRegionFinder.lbMessage").find("Ashfield") != std::string::npos,
              true);
    EXPECT_EQ(RegionNameIndex().Builds, 2);
}

}  // namespace

namespace {

// The state set's keys reach the dialogs: Ctrl+F on the map opens the
// finder, Escape closes it without moving the map back, Enter accepts the
// game and group renames.
TEST(GUIRegionFinder, TheKeysReachTheDialogs) {
    using namespace plat::front;
    GuiWorld w;
    GuiWorld::regions({"Ashmere", "Tarsk Ford"});
    TGameStatesHandler& states = GameStates();
    auto& finder = w.put<TGUIRegionFinder>(&TOrbComponentManager::GUIRegionFinder);
    auto& group = w.put<TGUIWindow>(&TOrbComponentManager::GUIRenameGroup);
    states.ToState(stMilitary);
    ASSERT_TRUE(states.IsInAnyLever());
    EXPECT_TRUE(states.HandleKey('F', ssCtrl));
    EXPECT_TRUE(states.IsGUIRegionFinder());
    EXPECT_TRUE(finder.Initialised);
    rfType(finder, "Tar");
    w.sim->MapCenterTarget = {-1, -1, -1, -1};
    EXPECT_TRUE(states.HandleKey(vkEscape, 0));
    EXPECT_FALSE(states.IsGUIRegionFinder());
    EXPECT_EQ(w.sim->MapCenterTarget[0], -1);

    states.SetGUIRenameGroup(true);
    EXPECT_TRUE(states.HandleKey(vkReturn, 0));
    EXPECT_EQ(group.Validations, 1);
}

}  // namespace
