// A request the player's ledger records is taken through the end of the
// turn: the order file carries it, the merge keeps it and the host's
// options phase raises the unit.
#include <gtest/gtest.h>

#include "DemoHostGame.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"

namespace {

TEST(HostLedgerRequest, AUnitRequestedInTheLedgerIsRaisedByTheTurn) {
    orbtest::DemoHostGame g;
    TGameSim& game = g.game();
    const std::string folder = g.tmp / "Zyv/Saves/DemoAdvanced";
    ASSERT_TRUE(game.OnLoadGame_FilePicked(folder + "/DemoAdvanced~KSH.trn"));
    TFaction* player = game.PlayerFaction;
    ASSERT_NE(player, nullptr);
    player->ActorList.Clear();
    player->SetMoney(100000);

    // A definition the player may still request and place somewhere.
    int32_t def = -1;
    for (int32_t uid = 1; uid < UnitDefs().Count() && def < 0; ++uid) {
        const TUnitDef* d = UnitDefs().Get(uid);
        if (d && player->GetUnitRequestCap(uid) > 0 && player->ChooseBuildRegion(*d) >= 0)
            def = uid;
    }
    // The advanced demo's lancer pool has room for a few hosts.
    ASSERT_GE(def, 1) << "no force pool of the riders has room for a request";
    const int32_t held = player->GetUnitDefCount(def);
    game.MouseButton = 0;
    game.OnOptionPageClick(def);
    ASSERT_EQ(player->GetSimpleActorBuilt(def), 1);

    ASSERT_TRUE(EndTurn(game));
    THost& host = HostOf(game);
    while (host.Busy()) ASSERT_TRUE(host.MakeStep());

    TFaction* after = game.PlayerFaction;
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetUnitDefCount(def), held + 1);
    EXPECT_EQ(after->GetSimpleActorBuilt(def), 0);
}

}  // namespace
