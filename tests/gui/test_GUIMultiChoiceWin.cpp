// The multi-choice window on the demo's form: what it shows of an actor's
// pool entry, the picks it records in the faction's complex actors, the
// entries it refuses, and the message of an event with choices opening it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MsgWorld.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "settings/USettings.h"
#include "shell/UFrontServiceShell.h"
#include "widgets/UOrbDataSet.h"

namespace {

constexpr const char* mcEntry = "EvtClanVote";

class MultiChoice : public guitest::MsgWorld {
protected:
    MultiChoice() { Settings().inoMultiChoiceGUI = true; }

    TGUIMultiChoiceWin& window() {
        if (!windows->GUIMultiChoiceWin)
            windows->GUIMultiChoiceWin = std::make_unique<TGUIMultiChoiceWin>();
        return static_cast<TGUIMultiChoiceWin&>(*windows->GUIMultiChoiceWin);
    }
    // An entry of actor 5049 of the player with `choices` choices, its
    // picture in the third field (the nineteenth given when picture19 is).
    void entry(int32_t choices, const std::string& picture19 = "") {
        TActorPoolRec r;
        ClearActorPoolRec(r);
        r.IntsA[0] = 1;
        r.IntsA[1] = choices;
        r.TextsA = {"MCEventPicture.png", "Vote of the clans", "The clans gather.", "A tent"};
        r.TextsB[1] = picture19;
        r.TextE = mcEntry;
        for (size_t c = 0; c < 4; ++c) {
            r.TextsB[3 + 2 * c] = "Choice " + std::to_string(c + 1);
            r.TextsB[4 + 2 * c] = "Hint " + std::to_string(c + 1);
        }
        keshan->SetActorPoolRec(MultiChoiceEventActor, r);
    }
    int32_t pick() const {
        return keshan->GetComplexActor(MultiChoiceEventActor, mcEntry, "NULL").Count();
    }
    bool recorded() const {
        return keshan->FindComplexActorIndex(MultiChoiceEventActor, mcEntry, "") >= 0;
    }
    static const std::string& slot(int32_t n) { return DataSet().Get(n); }
    static TOrbGraphicButton& choice(int32_t n) {
        return button("GUIMultiChoiceWin.btnChoice" + std::to_string(n));
    }
    void click(int32_t n) { window().OnClickChoice(&choice(n)); }
};

TEST_F(MultiChoice, TwoChoicesFillTwoRowsAndLeaveTheOthersEmptyAndDead) {
    // An entry of four choices shown first: its buttons take their looks
    // from their slots, as a frame does.
    entry(4);
    window().Open(MultiChoiceEventActor, mcEntry);
    for (int32_t n = 1; n <= 4; ++n) choice(n).SetImagesFromText(slot(MultiChoiceButtonSlot + n));
    ASSERT_TRUE(choice(4).HasImages);
    entry(2);
    window().Open(MultiChoiceEventActor, mcEntry);
    EXPECT_TRUE(GameStates().IsMultiChEvt());
    EXPECT_EQ(slot(MultiChoiceTitleSlot), "Vote of the clans");
    // No nineteenth field: the third is the picture.
    EXPECT_EQ(slot(MultiChoicePictureSlot), "MCEventPicture.png");
    EXPECT_EQ(caption("GUIMultiChoiceWin.tzMultiChoiceText"), "The clans gather.");
    for (int32_t n = 1; n <= 4; ++n) {
        const bool shown = n <= 2;
        EXPECT_EQ(slot(MultiChoiceBackSlot + n), shown ? "MCChoiceBg.png" : "") << n;
        EXPECT_EQ(slot(MultiChoiceTextSlot + n), shown ? "Choice " + std::to_string(n) : "") << n;
        EXPECT_EQ(slot(MultiChoiceButtonSlot + n), shown ? window().DefaultChoiceImage : "") << n;
        EXPECT_EQ(choice(n).Tag, shown ? n - 1 : -1) << n;
        EXPECT_EQ(static_cast<bool>(choice(n).OnClick), shown) << n;
        // A dead button shows nothing of the earlier entry.
        EXPECT_EQ(choice(n).HasImages, shown) << n;
    }
    EXPECT_EQ(choice(1).HintTitle, "Hint 1");
    EXPECT_FALSE(window().DefaultChoiceImage.empty());
    // A dead button's click changes nothing.
    click(3);
    EXPECT_FALSE(recorded());
}

TEST_F(MultiChoice, APickIsRecordedTakenBackByASecondClickAndReplaced) {
    entry(2, "MsgDetailPicture.png");
    window().Open(MultiChoiceEventActor, mcEntry);
    EXPECT_EQ(slot(MultiChoicePictureSlot), "MsgDetailPicture.png");
    click(2);
    EXPECT_EQ(pick(), 2);
    click(2);
    EXPECT_EQ(pick(), 0);
    EXPECT_FALSE(recorded());
    click(1);
    EXPECT_EQ(pick(), 1);
    // One record holds the answer, and the window stays open.
    int32_t records = 0;
    for (int32_t i = 0; i < keshan->ActorList.Count(); ++i)
        records += keshan->ActorList.Keys.Items(i) == MultiChoiceEventActor;
    EXPECT_EQ(records, 1);
    EXPECT_TRUE(GameStates().IsMultiChEvt());
    // The media of this world know no signature: the pick looks like the
    // others.
    EXPECT_EQ(slot(MultiChoiceButtonSlot + 1), window().DefaultChoiceImage);
}

TEST_F(MultiChoice, AnEntryOfOneChoiceClosesTheWindowAndAResolvingTurnTakesNoPick) {
    entry(1);
    window().Open(MultiChoiceEventActor, mcEntry);
    EXPECT_FALSE(GameStates().IsMultiChEvt());
    EXPECT_TRUE(slot(MultiChoiceTitleSlot).empty());

    entry(3);
    window().Open(MultiChoiceEventActor, mcEntry);
    ASSERT_TRUE(GameStates().IsMultiChEvt());
    game().HostRunning = true;
    click(3);
    EXPECT_FALSE(recorded());
    game().HostRunning = false;
    click(3);
    EXPECT_EQ(pick(), 3);
    // The entry shrank since the window was filled: the click closes it.
    entry(1);
    click(1);
    EXPECT_FALSE(GameStates().IsMultiChEvt());
    EXPECT_EQ(pick(), 3);
}

TEST_F(MultiChoice, APickRefreshesTheOpenEconomyWindowOnly) {
    entry(2);
    Settings().inoNewMilitaryProdScreen = 2;
    windows->GUIReinforceReplace = std::make_unique<TGUIWindow>();
    windows->GUIMinistryIndustry = std::make_unique<TGUIWindow>();
    GameStates().SetMilitaryProd(true);
    ASSERT_TRUE(GameStates().IsMilitaryProd());
    const int32_t shown = windows->GUIReinforceReplace->Updates;
    window().Open(MultiChoiceEventActor, mcEntry);
    click(1);
    EXPECT_EQ(windows->GUIReinforceReplace->Updates, shown + 1);
    EXPECT_EQ(windows->GUIMinistryIndustry->Updates, 0);
}

TEST_F(MultiChoice, AnEventMessageWithChoicesOpensTheEntryItNames) {
    entry(2);
    TGameEvent& e = msg(184, -1, 0, 2);
    e.Name1 = mcEntry;
    window();
    list().ShowMessageDetail(e);
    EXPECT_TRUE(GameStates().IsMultiChEvt());
    EXPECT_EQ(window().ActorUID, MultiChoiceEventActor);
    EXPECT_EQ(window().ActorName, mcEntry);
    EXPECT_EQ(slot(MultiChoiceTextSlot + 2), "Choice 2");
    // Without the window nothing opens.
    GameStates().OutState(stMultiChEvt);
    windows->GUIMultiChoiceWin.reset();
    TGameEvent& other = msg(184, -1, 0, 2);
    other.Name1 = mcEntry;
    list().ShowMessageDetail(other);
    EXPECT_FALSE(GameStates().IsMultiChEvt());
}

// The game object's double click reaches the window through the front
// end's seam; without the window's front end (background hosting) the
// same click opens nothing, though the window exists.
TEST_F(MultiChoice, TheGameObjectsDoubleClickOpensTheWindowOnlyThroughTheFrontEnd) {
    entry(3);
    TGameEvent& e = msg(184, -1, 0, 2);
    e.Name1 = mcEntry;
    window();
    game().OnMessageDoubleClic(e);
    EXPECT_FALSE(GameStates().IsMultiChEvt());
    EXPECT_EQ(window().ActorUID, -1);

    InstallShellFrontService();
    game().OnMessageDoubleClic(e);
    EXPECT_TRUE(GameStates().IsMultiChEvt());
    EXPECT_EQ(window().ActorUID, MultiChoiceEventActor);
    EXPECT_EQ(window().ActorName, mcEntry);
    EXPECT_EQ(slot(MultiChoiceTextSlot + 3), "Choice 3");
    click(3);
    EXPECT_EQ(pick(), 3);
    // Without the window in the registry the seam opens nothing.
    GameStates().OutState(stMultiChEvt);
    windows->GUIMultiChoiceWin.reset();
    game().OnMessageDoubleClic(e);
    EXPECT_FALSE(GameStates().IsMultiChEvt());
    InstallFrontService(nullptr);
}

}  // namespace
