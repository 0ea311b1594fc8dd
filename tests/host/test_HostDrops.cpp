// The player's drops taken to the turn: a stack dropped on a region and a
// split stack are written into the order file at the end of the turn, and
// the hosted turn moves them; a recruit, a structure and a region decision
// dropped from the panels pass the host's checks and are carried out.
#include <gtest/gtest.h>

#include <set>

#include "DemoHostGame.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UProfiler.h"
#include "game/RecordingFront.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "world/URegion.h"
#include "world/UStructures.h"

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
    // The column keeps the rest: its khan and the horde riders recruited
    // by the demo's first orders (under a UID of the host now). The second
    // khan those orders ask for is refused by the recruitment test, so the
    // column is two units short of what it held, not one.
    const TGroup* columnAfter = after->GetGroupByUID(1000020);
    ASSERT_NE(columnAfter, nullptr);
    EXPECT_EQ(columnAfter->GetUnitByUID(unitUID, true), nullptr);
    EXPECT_EQ(columnAfter->Count(), columnUnits - 2);
    EXPECT_TRUE(
        g.log.contains("new unit refused by the recruitment test: Keshan Khan", HostChannel));
}

// A stack of the faction in the region, none of the given UIDs, holding a
// unit of the definition.
bool newStackOf(const TFaction& f, int32_t region, int32_t def, const std::set<int32_t>& old) {
    for (int32_t g = 0; g < f.GroupCount(); ++g) {
        const TGroup* group = f.GetGroup(g);
        if (group->StartSubSpace != region || old.count(group->UID)) continue;
        for (int32_t u = 0; u < group->Count(); ++u)
            if (group->Get(u)->UnitType == def) return true;
    }
    return false;
}

TEST(HostDrops, ARecruitAStructureAndADecisionDroppedAreTakenByTheTurn) {
    // The advanced demo: the Keshan pool there has room, which the simple
    // demo's first orders have filled, and the khan may have the caravan
    // roads surveyed once.
    orbtest::DemoHostGame g;
    orbtest::RecordingFront& front = orbtest::RecordingFront::Install();
    TGameSim& game = g.game();
    const std::string folder = g.tmp / "Zyv/Saves/DemoAdvanced";
    ASSERT_TRUE(game.OnLoadGame_FilePicked(folder + "/DemoAdvanced~KSH.trn"));
    game.BindSysObjects();
    TFaction* player = game.PlayerFaction;
    ASSERT_NE(player, nullptr);
    // Yurtfield, the player's city, takes both.
    constexpr int32_t yurtfield = 8;
    game.CurRegion = yurtfield;
    // The first definition the region may recruit and the player afford.
    int32_t recruited = -1;
    std::set<int32_t> stacks;
    for (int32_t i = 0; i < player->GroupCount(); ++i) stacks.insert(player->GetGroup(i)->UID);
    for (int32_t d = 0; d < UnitDefs().Count() && recruited < 0; ++d) {
        const TUnitDef* def = UnitDefs().At(d);
        if (!def || player->CanRecruitInRegion(yurtfield, *def) != 0) continue;
        const int32_t groups = player->GroupCount();
        if (game.DropUnitAdvGUI({def->UID, "{UnitDef}", -1, -1, ""}, {}) &&
            player->GroupCount() == groups + 1)
            recruited = def->UID;
    }
    ASSERT_GE(recruited, 0) << game.StatusMessage;
    EXPECT_TRUE(player->GetGroup(player->GroupCount() - 1)->IsAllNewRecruits());

    // A structure of the catalogue not yet standing in the region.
    TRegion* record = player->Regions.Find(yurtfield);
    ASSERT_NE(record, nullptr);
    const TStructure* ordered = nullptr;
    for (int32_t i = 0; i < game.StrucCatalogue->Count() && !ordered; ++i) {
        TStructure* row = game.StrucCatalogue->Get(i);
        TStrucDef* def = row ? row->GetDefinition() : nullptr;
        if (!def || player->CanBuildStruc(yurtfield, nullptr, false, true, def) != 0) continue;
        game.StrucPanelList = {row};
        const int32_t before = record->Structures.Count();
        game.StatusMessage.clear();
        if (game.DropStructure({game.PanelRowUIDs[0], "{StructEco}", -1, -1, ""}, {}) &&
            record->Structures.Count() == before + 1)
            ordered = record->Structures.Get(before);
    }
    ASSERT_NE(ordered, nullptr);
    const int32_t strucUID = ordered->UID, strucDef = ordered->DefUID;

    // The survey of the caravan roads, dropped on the camp: one of its two
    // sounds plays, and each names a sound of the module.
    constexpr int32_t survey = 6;
    ASSERT_EQ(player->GetRgnDecisionPlaysLeft(survey, false), 1);
    front.Calls.clear();
    ASSERT_TRUE(game.DropDecisionAdvGUI({survey, "{RegionDecision}", -1, -1, ""}, {}));
    ASSERT_GE(player->GetRgnDecisionActTurn(yurtfield, survey), 0);
    const bool chain = front.Called("Sound sndSurveyChain");
    EXPECT_NE(chain, front.Called("Sound sndSurveyHorn"));
    for (const char* alias : {"sndSurveyChain", "sndSurveyHorn"})
        EXPECT_NE(TFileParser::FindAlias(alias), nullptr) << alias;
    // Its one play is spent.
    EXPECT_EQ(player->GetRgnDecisionPlaysLeft(survey, false), 0);

    ASSERT_TRUE(EndTurn(game));
    std::string orders;
    ASSERT_TRUE(plat::readFile(folder + "/DemoAdvanced~KSH.ord", orders));
    EXPECT_NE(orders.find(std::to_string(strucUID)), std::string::npos);
    THost& host = HostOf(game);
    while (host.Busy()) ASSERT_TRUE(host.MakeStep());

    TFaction* after = game.PlayerFaction;
    ASSERT_NE(after, nullptr);
    // The recruit passed the host's tests and stands in a stack of its own
    // (riders muster within the turn).
    EXPECT_TRUE(newStackOf(*after, yurtfield, recruited, stacks));
    EXPECT_TRUE(g.log.contains("Unit recruited: " + UnitDefs().At(recruited)->Name, HostChannel));
    const TRegion* recordAfter = after->Regions.Find(yurtfield);
    ASSERT_NE(recordAfter, nullptr);
    // Started (a watchtower may even stand by the end of the turn).
    int32_t started = 0;
    for (int32_t i = 0; i < recordAfter->Structures.Count(); ++i) {
        const TStructure* s = recordAfter->Structures.Get(i);
        started += s->DefUID == strucDef && !s->IsNotStarted();
    }
    EXPECT_GE(started, 1);
    // The survey passed the host's merge and is under way.
    EXPECT_GE(after->GetRgnDecisionActTurn(yurtfield, survey), 0);
    EXPECT_FALSE(g.log.contains("Region decision dropped from the order file", HostChannel));
}

}  // namespace
