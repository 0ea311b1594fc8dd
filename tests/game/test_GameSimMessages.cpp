// The player's messages opened in their windows, by a double click and by
// themselves while a turn is resolved and when the next one starts, on the
// messages of a fixture (one of each kind that opens a window of its own).
#include <stdexcept>

#include "GameWorld.h"
#include "MediaDouble.h"
#include "RecordingFront.h"
#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "settings/USettings.h"

namespace {

using orbtest::MediaDouble;
using orbtest::RecordingFront;

// The fixture's messages, by position.
enum : int32_t {
    msgBattle,        // 23, with a battle summary
    msgBattleUnread,  // 24, with no summary
    msgScore,         // 65
    msgTutor,         // 67
    msgChoice,        // 184
    msgAirBattle,     // 200
    msgCrisisPlan,    // 220
    msgCrisisReport,  // 223
    msgGranary,       // 5, without details
};

class Messages : public gametest::GameWorld {
protected:
    Messages() {
        EXPECT_TRUE(load(demoSave()));
        // The older windows of the game screen, unless a case says otherwise
        // (the demo's own are the widget set's).
        Settings().inoUseNewWindowsCW = false;
        player = game->PlayerFaction;
        EXPECT_NE(player, nullptr);
        player->Events.Clear();
        plat::TStringList all;
        EXPECT_TRUE(all.LoadFromFile(orbtest::fixture("messages/PlayerMessages.evt")));
        for (int32_t at = 0; at + 35 <= all.Count(); at += 35) {
            plat::TStringList block;
            for (int32_t i = 0; i < 35; ++i) block.Add(all[at + i]);
            EXPECT_TRUE(player->Events.AddFromBlock(block));
        }
        EXPECT_EQ(player->Events.Count(), 9);
    }
    const TGameEvent& msg(int32_t i) const { return *player->Events.Get(i); }
    // The states entered since the last call.
    std::vector<std::string> entered() {
        std::vector<std::string> out;
        for (const std::string& c : front.Calls)
            if (c.rfind("ToState", 0) == 0) out.push_back(c);
        front.Calls.clear();
        return out;
    }
    using Calls = std::vector<std::string>;

    RecordingFront& front = RecordingFront::Install();
    TFaction* player = nullptr;
};

TEST_F(Messages, EachTypeOpensItsWindow) {
    struct Case {
        int32_t message;
        bool newWindows, multiChoiceGUI;
        Calls states;
    };
    const Case cases[] = {
        {msgBattle, false, false, {"ToState 14"}},
        {msgBattle, true, false, {"ToState 89"}},
        {msgScore, false, false, {"ToState 20"}},
        {msgTutor, false, false, {"ToState 21"}},
        {msgChoice, false, false, {"ToState 34"}},
        // The newer multiple-choice window is the front end's (below).
        {msgChoice, false, true, {}},
        {msgAirBattle, false, false, {"ToState 47"}},
        {msgCrisisPlan, false, false, {"ToState 62"}},
        {msgCrisisReport, false, false, {"ToState 63"}},
        // Without details a message neither opens nor shows red.
        {msgGranary, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Settings().inoUseNewWindowsCW = c.newWindows;
        Settings().inoMultiChoiceGUI = c.multiChoiceGUI;
        game->SelMessage.reset();
        game->OnMessageDoubleClic(msg(c.message));
        EXPECT_EQ(entered(), c.states);
        const bool opens = c.message != msgGranary;
        EXPECT_EQ(TGameSim::GetMessageColor(msg(c.message)),
                  opens ? OrbRGBA(255, 0, 0, 255) : OrbRGBA(0, 0, 0, 255));
        ASSERT_EQ(game->SelMessage != nullptr, opens);
        if (opens) {
            EXPECT_EQ(game->SelMessage->UID, msg(c.message).UID);
        }
    }
    // Any other type with details: the event window.
    player->Events.Get(msgGranary)->DisplayType = 2;
    game->OnMessageDoubleClic(msg(msgGranary));
    EXPECT_EQ(entered(), Calls{"ToState 15"});
}

// The front end opens the newer window on the entry the message names.
TEST_F(Messages, AnEventWithChoicesAsksTheFrontEndForItsEntryInTheNewerWindow) {
    Settings().inoMultiChoiceGUI = true;
    const std::string entry = msg(msgChoice).Name1;
    ASSERT_FALSE(entry.empty());
    game->OnMessageDoubleClic(msg(msgChoice));
    EXPECT_EQ(front.Calls, Calls{"MultiChoice 5049 " + entry});
    ASSERT_NE(game->SelMessage, nullptr);
    EXPECT_EQ(game->SelMessage->UID, msg(msgChoice).UID);
}

TEST_F(Messages, TheTutorScrollsToTheRowAndAnOpenTutorCloses) {
    game->SelMessageRow = 4;
    game->OnMessageDoubleClic(msg(msgTutor));
    EXPECT_TRUE(front.Called("ScrollPos TUTORWIN 4"));
    front.Calls.clear();
    game->OnMessageDoubleClic(msg(msgScore));
    EXPECT_EQ(front.Calls, (Calls{"OutState 21", "ToState 20"}));
}

TEST_F(Messages, NothingOpensUnderAModalDialogOrOnTheFirstDayOfAResolution) {
    struct Case {
        const char* name;
        int32_t modal;
        bool hostRunning;
        int32_t day;
        bool opens;
    };
    const Case cases[] = {
        {"a modal dialog", 7, false, 0, false},
        {"the resolution's preparation", -1, true, 0, false},
        {"the resolution's first day done", -1, true, 1, true},
        {"no resolution", -1, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->ModalFrontEndUID = c.modal;
        game->HostRunning = c.hostRunning;
        game->HostDay = c.day;
        game->OnMessageDoubleClic(msg(msgScore));
        EXPECT_EQ(entered().size(), c.opens ? 1u : 0u);
    }
}

TEST_F(Messages, TheBattleSummaryIsReadIntoTheFlowsOwnNeverTheFactions) {
    player->BattleSummary.Rows[bsrTurn] = 77;
    game->OnMessageDoubleClic(msg(msgBattle));
    ASSERT_NE(game->MessageBattleSummary, nullptr);
    TBattleSummary expected;
    ASSERT_TRUE(expected.UnSerialize(msg(msgBattle).Detail));
    EXPECT_EQ(game->MessageBattleSummary->Lists, expected.Lists);
    EXPECT_FALSE(expected.Lists[0].empty());
    EXPECT_EQ(player->BattleSummary.Rows[bsrTurn], 77);
    EXPECT_TRUE(player->BattleSummary.Lists[0].empty());

    // A summary that cannot be read opens nothing and keeps the last one.
    const auto shown = game->MessageBattleSummary;
    entered();
    game->OnMessageDoubleClic(msg(msgBattleUnread));
    EXPECT_TRUE(entered().empty());
    EXPECT_EQ(game->MessageBattleSummary, shown);
    EXPECT_TRUE(log.contains("cannot be read."));

    // Without a player faction a battle opens nothing.
    game->PlayerFaction = nullptr;
    game->OnMessageDoubleClic(msg(msgBattle));
    EXPECT_TRUE(entered().empty());
}

TEST_F(Messages, ASoundPausesTheMusicOnlyWhenTheCatalogueHoldsIt) {
    MediaDouble& media = MediaDouble::Install();
    media.Sounds = {7};
    media.Playing = true;
    player->Events.Get(msgScore)->SoundID = 7;
    player->Events.Get(msgTutor)->SoundID = 4000;  // past the catalogue
    game->OnMessageDoubleClic(msg(msgTutor));
    EXPECT_TRUE(media.Calls.empty());
    EXPECT_EQ(game->MusicPausedAt, 0u);
    game->OnMessageDoubleClic(msg(msgScore));
    EXPECT_EQ(media.Calls, (Calls{"PauseMusic", "Sound 7"}));
    EXPECT_NE(game->MusicPausedAt, 0u);
    // Without music playing, the sound alone.
    media.Calls.clear();
    media.Playing = false;
    game->OnMessageDoubleClic(msg(msgScore));
    EXPECT_EQ(media.Calls, Calls{"Sound 7"});
}

TEST_F(Messages, AFailureIsLoggedAsAReportFiveTimesThenAsAnError) {
    game->MessageStepProbe = [](int32_t step) {
        if (step == 40) throw std::runtime_error("torn scroll");
    };
    for (int i = 0; i < 6; ++i) game->OnMessageDoubleClic(msg(msgScore));
    EXPECT_EQ(game->ErrorCount, 6);
    int reports = 0, errors = 0;
    for (const std::string& l : log.lines())
        if (l.find("torn scroll") != std::string::npos) {
            EXPECT_NE(l.find("DebugStep:"), std::string::npos);
            reports += l.find("(Reporting)") != std::string::npos;
            errors += l.find("[Error    ]") != std::string::npos;
        }
    EXPECT_EQ(reports, 5);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(entered().empty());
}

class AutoPopUp : public Messages {
protected:
    AutoPopUp() {
        Settings().PauseAfterBattle = true;
        game->AutoPopUpIndex = 0;
        game->TurnStartPending = true;
        game->HostRunning = true;
        game->HostDay = 1;
        game->MsgIndexes.Add(msgScore);
        // A second battle after the others.
        player->Events.Get(msgAirBattle)->Kind = 25;
    }
};

TEST_F(AutoPopUp, EachBattleOpensOnceInOrderOneAFrameThenTheTurnsFirstMessage) {
    std::vector<int32_t> opened;
    for (int frame = 0; frame < 5; ++frame) {
        game->SelMessage.reset();
        game->CheckForAutoPopUpMessage();
        opened.push_back(game->SelMessage ? game->SelMessage->UID - 1950001 : -1);
    }
    // The battle whose summary cannot be read is selected in its turn but
    // shows no report; the score message waits for the resolution to end.
    EXPECT_EQ(opened, (std::vector<int32_t>{msgBattle, msgBattleUnread, msgAirBattle, -1, -1}));
    EXPECT_TRUE(Settings().PauseAfterBattle);
    EXPECT_TRUE(game->TurnStartPending);

    // The turn resolved: the first listed message, a score, opens once.
    game->HostRunning = false;
    entered();
    game->CheckForAutoPopUpMessage();
    EXPECT_EQ(entered(), Calls{"ToState 20"});
    EXPECT_FALSE(game->TurnStartPending);
}

TEST_F(AutoPopUp, AFailureSwitchesThePauseOffForTheRunOnly) {
    game->MessageStepProbe = [](int32_t step) {
        if (step == 10) throw std::runtime_error("smudged");
    };
    const std::string options = GlobVar().SettingsPath + "\\General.opt";
    std::string before, after;
    plat::readFile(options, before);
    game->CheckForAutoPopUpMessage();
    EXPECT_FALSE(Settings().PauseAfterBattle);
    game->MessageStepProbe = nullptr;
    for (int frame = 0; frame < 3; ++frame) game->CheckForAutoPopUpMessage();
    EXPECT_EQ(game->SelMessage, nullptr);
    // The option file keeps the player's choice.
    plat::readFile(options, after);
    EXPECT_EQ(before, after);
}

TEST_F(AutoPopUp, TheTurnsFirstMessageOpensOnlyIfScoreOrTutorAndNotInTheEditor) {
    struct Case {
        const char* name;
        bool newWindows, editor;
        int32_t first;
        Calls states;
    };
    const Case cases[] = {
        {"older windows, score listed first", false, false, msgScore, {"ToState 20"}},
        {"older windows, tutor listed first", false, false, msgTutor, {"ToState 21"}},
        {"older windows, an event listed first", false, false, msgCrisisPlan, {}},
        {"editor", false, true, msgScore, {}},
        // The newer windows look at the faction's first message, a battle
        // here, whatever the list shows.
        {"newer windows", true, false, msgScore, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->HostRunning = false;
        game->TurnStartPending = true;
        game->MsgIndexes.Clear();
        game->MsgIndexes.Add(c.first);
        Settings().inoUseNewWindowsCW = c.newWindows;
        Settings().EditorMode = c.editor;
        entered();
        game->CheckForAutoPopUpMessage();
        EXPECT_EQ(entered(), c.states);
        EXPECT_EQ(game->TurnStartPending, c.states.empty());
    }
    player->Events.Get(msgBattle)->Kind = 66;
    game->CheckForAutoPopUpMessage();
    EXPECT_EQ(entered(), Calls{"ToState 20"});
    EXPECT_FALSE(game->TurnStartPending);
}

}  // namespace
