// The player's drops taken to the turn: a stack dropped on a region and a
// split stack are written into the order file at the end of the turn, and
// the hosted turn moves them.
#include <gtest/gtest.h>

#include "DemoHostGame.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "world/URegion.h"

namespace {

TGameMapElt stackElt(const TGroup& g) {
    return {g.UID, "{Group}", g.FactionUID, -1, ""};
}

TEST(HostDrops, ADroppedStackAndASplitAreOrdersOfTheTurn) {
    orbtest::DemoHostGame g;
    TGameSim& game = g.game();
    const std::string folder = g.tmp / "Zyv/Saves/Demo";
    ASSERT_TRUE(game.OnLoadGame_FilePicked(folder + "/Demo~KSH.trn"));
    TFaction* player = game.PlayerFaction;
    ASSERT_NE(player, nullptr);

    // The lone stack of region 7 marches to region 8 next door.
    TGroup* lone = player->GetGroupByUID(1000052);
    ASSERT_TRUE(lone && lone->StartSubSpace == 7);
    game.SetSelGroup(lone);
    game.CurRegion = 8;
    game.DropGameObject(stackElt(*lone), {MainMapGameSpace(), "", -1, -1, ""});
    EXPECT_EQ(lone->EndSubSpace, 8);

    // One unit of the column marching from region 8 is split off to region 9.
    TGroup* column = player->GetGroupByUID(1000020);
    ASSERT_TRUE(column && column->Count() >= 2 && column->StartSubSpace == 8);
    const int32_t columnUnits = column->Count();
    game.SetSelGroup(column);
    TUnit* unit = column->Get(2);
    const int32_t unitUID = unit->UID;
    game.SelUnits = {unit};
    game.CurRegion = 9;
    const TGameMapElt dragged{unitUID, "{Unit}", column->UID, column->FactionUID, ""};
    game.DropGameObject(dragged, {MainMapGameSpace(), "", -1, -1, ""});
    TGroup* split = unit->GetGroup();
    ASSERT_TRUE(split && split != column);
    EXPECT_EQ(split->EndSubSpace, 9);
    const int32_t splitUID = split->UID;

    ASSERT_TRUE(EndTurn(game));
    std::string orders;
    ASSERT_TRUE(plat::readFile(folder + "/Demo~KSH.ord", orders));
    EXPECT_NE(orders.find(std::to_string(splitUID)), std::string::npos);
    THost& host = HostOf(game);
    while (host.Busy()) ASSERT_TRUE(host.MakeStep());

    // The game now is the player's new turn.
    TFaction* after = game.PlayerFaction;
    ASSERT_NE(after, nullptr);
    const TGroup* moved = after->GetGroupByUID(1000052);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->StartSubSpace == 8 || moved->EndSubSpace == 8);
    // The split stack stands apart from the column, with its unit.
    const TGroup* splitAfter = nullptr;
    for (int32_t i = 0; i < after->GroupCount(); ++i)
        if (after->GetGroup(i)->GetUnitByUID(unitUID, true)) splitAfter = after->GetGroup(i);
    ASSERT_NE(splitAfter, nullptr);
    EXPECT_NE(splitAfter->UID, 1000020);
    EXPECT_TRUE(splitAfter->StartSubSpace == 9 || splitAfter->EndSubSpace == 9);
    const TGroup* columnAfter = after->GetGroupByUID(1000020);
    ASSERT_NE(columnAfter, nullptr);
    EXPECT_EQ(columnAfter->GetUnitByUID(unitUID, true), nullptr);
    EXPECT_LT(columnAfter->Count(), columnUnits);
}

}  // namespace
