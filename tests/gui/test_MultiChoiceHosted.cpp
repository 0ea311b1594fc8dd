// A pick made in the multi-choice window is an order of the player's turn:
// it reaches the host through the player's order file, and the turn's
// events read it, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "game/UEventStates.h"
#include "gui/DemoFrontEnd.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "host/MiniGame.h"
#include "platform/Files.h"
#include "shell/UGameStates.h"

namespace {

TEST(MultiChoiceHosted, APickMadeInTheWindowIsReadByTheHostedTurn) {
    orbtest::MiniGame g;
    TRenderInfos view;
    TOrbComponentManager& windows = guitest::MakeDemoFrontEnd(view, 1280, 720);
    struct FrontGone {
        ~FrontGone() { guitest::FreeDemoFrontEnd(); }
    } frontGone;
    TFaction& player = *g.faction(0);
    g.game.PlayerFaction = &player;
    TActorPoolRec entry;
    ClearActorPoolRec(entry);
    // The host takes a pick up to the entry's most uses: one a choice.
    entry.IntsA[0] = 3;
    entry.IntsA[1] = 3;
    entry.TextE = "EvtClanVote";
    player.SetActorPoolRec(MultiChoiceEventActor, entry);
    // The turn's events: one answers the second choice, one the first.
    std::filesystem::create_directories(g.tmp / "Events");
    GlobVar().EventsPath = g.tmp / "Events";
    std::string script;
    for (const char* choice : {"1", "2"})
        script += std::string("StartEvent = EvtAnswer") + choice +
                  "|1|0|NULL|NULL|NULL|NULL\r\nConditions\r\nSelectFaction = ORV\r\n"
                  "CheckOption = 5049;EvtClanVote;=;" +
                  choice + "\r\nActions\r\nChangeMoneyPool = 10\r\nEndEvent\r\n";
    ASSERT_TRUE(plat::writeFile(g.tmp / "Events/Mini.sct", script));

    windows.GUIMultiChoiceWin = std::make_unique<TGUIMultiChoiceWin>();
    auto& window = static_cast<TGUIMultiChoiceWin&>(*windows.GUIMultiChoiceWin);
    window.Open(MultiChoiceEventActor, "EvtClanVote");
    ASSERT_TRUE(GameStates().IsMultiChEvt());
    window.OnClickChoice(FrontEnd()->Components->FastFind("GUIMultiChoiceWin.btnChoice2"));
    ASSERT_EQ(player.GetComplexActor(MultiChoiceEventActor, "EvtClanVote", "NULL").Count(), 2);

    g.writeOrders(0, 5, player.GetUID());
    g.game.PlayerFaction = nullptr;
    ASSERT_TRUE(g.resolve());
    const TEventStates& events = *g.game.EventStates;
    ASSERT_NE(events.FindByName("EvtAnswer2"), nullptr);
    EXPECT_EQ(events.FindByName("EvtAnswer2")->Occurences, 1);
    const TEventState* other = events.FindByName("EvtAnswer1");
    EXPECT_TRUE(!other || other->Occurences == 0);
    // The turn spent the pick.
    EXPECT_EQ(g.faction(0)->FindComplexActorIndex(MultiChoiceEventActor, "EvtClanVote", ""), -1);
}

}  // namespace
