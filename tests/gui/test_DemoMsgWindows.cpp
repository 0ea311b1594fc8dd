// The demo's message windows in the program's own window (off-screen), with
// the message windows switched on by the fixture: the start-up makes the
// four from the demo's forms, and on the demo game, given messages of every
// category, each fills without a missing control; so do the tutorial, the
// multi-choice and the score windows the messages open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "gui/UGUIMsgBar.h"
#include "gui/UGUIMsgCat.h"
#include "gui/UGUIMsgDetail.h"
#include "gui/UGUIMsgIcons.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "gui/UGUIScoreWin.h"
#include "gui/UGUITutorWin.h"
#include "shell/FrontRig.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbLabel.h"

namespace {

TGameEvent& demoMsgAdd(TFaction& player, int32_t kind, int32_t region, int32_t detail,
                       const std::string& title) {
    TGameEventStruc r;
    r.Kind = kind;
    r.RegionUID = region;
    r.DisplayType = detail;
    r.FactionUID = player.GetUID();
    r.Title = title;
    auto e = std::make_unique<TGameEvent>(r);
    TGameEvent& made = *e;
    player.Events.Add(std::move(e));
    return made;
}

// The demo game loaded and its military lever entered, its player's
// messages emptied for the test's own; nil when it does not load.
TFaction* demoMsgPlay(TGameSim& game) {
    if (!orbtest::TFrontRig::LoadSavedGame() || !game.PlayerFaction) return nullptr;
    GameStates().EnterMilitary();
    game.PlayerFaction->Events.Clear();
    return game.PlayerFaction;
}

TEST(DemoMsgWindows, TheFourComeFromTheDemosFormsAndFillOnTheDemoGame) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("msgwindows"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    TOrbComponentManager* reg = OrbComponents();
    ASSERT_NE(reg, nullptr);
    auto* bar = dynamic_cast<TGUIMsgBar*>(reg->GUIMsgBar.get());
    auto* list = dynamic_cast<TGUIMsgCat*>(reg->GUIMsgCat.get());
    auto* icons = dynamic_cast<TGUIMsgIcons*>(reg->GUIMsgIcons.get());
    ASSERT_TRUE(bar && list && icons && dynamic_cast<TGUIMsgDetail*>(reg->GUIMsgDetail.get()));
    EXPECT_EQ(bar->CategoryCount, 6);
    EXPECT_EQ(list->PageSize, 8);
    EXPECT_EQ(icons->IconCount, 8);

    TGameSim& game = *GameSim();
    TFaction* played = demoMsgPlay(game);
    ASSERT_NE(played, nullptr);
    TFaction& player = *played;
    // One message of each of the six categories (kinds 191 to 196), a
    // message with a detail and a picture, and one without a region.
    for (int32_t c = 0; c < 6; ++c) demoMsgAdd(player, 191 + c, 0, 1, "Category message");
    TGameEvent& detail = demoMsgAdd(player, 191, 1, 2, "A message to open");
    detail.Name1 = "MsgDetailPicture.png";
    demoMsgAdd(player, 191, -1, 1, "Nowhere in particular");
    // The military lever shows the bar and the icons; they refill as after
    // a turn.
    EXPECT_TRUE(GameStates().IsState(stGUIMsgBar));
    EXPECT_TRUE(GameStates().IsState(stGUIMsgIcons));
    bar->Update();
    icons->Update();
    rig.Frames(2);
    for (int32_t n = 1; n <= 6; ++n)
        EXPECT_EQ(rig.Widget("GUIMsgBar.btnNumMsg" + std::to_string(n))->GetCaption(),
                  n == 1 ? "3" : "1")
            << n;
    EXPECT_EQ(icons->Listed.size(), 1u);

    bar->OnClickCategory(*rig.Widget("GUIMsgBar.btnMsgCat1"));
    list->OnClickCategory(*rig.Widget("GUIMsgCat.btnMsgCat1"));  // the shown one: all
    rig.Frames(2);
    ASSERT_TRUE(GameStates().IsGUIMsgCat());
    EXPECT_EQ(game.MsgIndexes.Count(), 8);
    EXPECT_EQ(rig.Widget("GUIMsgCat.lbMsg8")->GetCaption().rfind("8/8 ", 0), 0u);

    list->OnClickMessage(*rig.Widget("GUIMsgCat.btnMsg7"));
    rig.Frames(2);
    EXPECT_TRUE(GameStates().IsGUIMsgDetail());
    EXPECT_EQ(rig.Widget("GUIMsgDetail.lbTitle")->GetCaption(), "A message to open");
    EXPECT_TRUE(icons->Listed.empty());
    EXPECT_EQ(rig.MissingControls(), "");
}

TEST(DemoMsgWindows, TheTutorialChoiceAndScoreWindowsFillOnTheDemoGame) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("tutorwindows"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    TOrbComponentManager* reg = OrbComponents();
    ASSERT_NE(reg, nullptr);
    auto* list = dynamic_cast<TGUIMsgCat*>(reg->GUIMsgCat.get());
    auto* tutor = dynamic_cast<TGUITutorWin*>(reg->GUITutorWin.get());
    auto* choices = dynamic_cast<TGUIMultiChoiceWin*>(reg->GUIMultiChoiceWin.get());
    ASSERT_TRUE(list && tutor && choices && dynamic_cast<TGUIScoreWin*>(reg->GUIScoreWin.get()));

    TGameSim& game = *GameSim();
    TFaction* played = demoMsgPlay(game);
    ASSERT_NE(played, nullptr);
    TFaction& player = *played;
    TGameEvent& lesson = demoMsgAdd(player, TutorPageKind, -1, 2, "First lesson");
    lesson.Name1 = "TutorPointer.png -100 50";
    lesson.Name3 = "5";
    demoMsgAdd(player, TutorPageKind, -1, 2, "Second lesson");
    TGameEvent& vote = demoMsgAdd(player, 184, -1, 2, "The clans vote");
    vote.Name1 = "EvtClanVote";
    TGameEvent& crown = demoMsgAdd(player, 65, -1, 2, "The crown of the steppe");
    crown.Name1 = "ScoreEvent.png";
    TActorPoolRec entry;
    ClearActorPoolRec(entry);
    entry.IntsA[0] = 1;
    entry.IntsA[1] = 2;
    entry.TextsA = {"MCEventPicture.png", "The clans vote", "Who leads the muster?", "A tent"};
    entry.TextsB[3] = "The khan";
    entry.TextsB[5] = "The elders";
    entry.TextE = "EvtClanVote";
    player.SetActorPoolRec(MultiChoiceEventActor, entry);
    // As the message list opens a message.
    const auto open = [&](TGameEvent& e) {
        game.SelMessage = std::make_shared<const TGameEvent>(e);
        list->ShowMessageDetail(e);
        rig.Frames(2);
    };

    open(lesson);
    ASSERT_TRUE(GameStates().IsTutorWin());
    EXPECT_EQ(rig.Widget("GUITutorWin.lbTitle")->GetCaption(), "First lesson");
    tutor->OnClickNext();
    rig.Frames(2);
    EXPECT_EQ(rig.Widget("GUITutorWin.lbTitle")->GetCaption(), "Second lesson");

    // A click on another message only closes the tutorial.
    GameStates().OutState(stTutorWin);
    open(vote);
    ASSERT_TRUE(GameStates().IsMultiChEvt());
    choices->OnClickChoice(rig.Widget("GUIMultiChoiceWin.btnChoice2"));
    rig.Frames(2);
    EXPECT_EQ(player.GetComplexActor(MultiChoiceEventActor, "EvtClanVote", "NULL").Count(), 2);
    // The pick carries the player's signature.
    EXPECT_EQ(DataSet().Get(MultiChoiceButtonSlot + 2), player.GetSignatureSmallImage());
    EXPECT_EQ(DataSet().Get(MultiChoiceTextSlot + 1), "The khan");
    GameStates().OutState(stMultiChEvt);

    open(crown);
    ASSERT_TRUE(GameStates().IsScoreWin());
    EXPECT_EQ(rig.Widget("GUIScoreWin.lbScoreWinTitle")->GetCaption(), "The crown of the steppe");
    EXPECT_EQ(rig.Widget("GUIScoreWin.lbPrestigeLabel")->GetCaption(),
              std::to_string(player.GetVP()));
    EXPECT_EQ(rig.MissingControls(), "");
}

}  // namespace
