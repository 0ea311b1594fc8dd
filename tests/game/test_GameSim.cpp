/*
 * Loads demo games through the GameWorld fixture and checks the game object's rules together with
 * the values it works out from loaded data. A test sets fields of the game, the settings or the
 * view service directly, calls one rule and reads the answer. The price test also writes the game
 * out, edits single lines of the saved text and loads it again, so what the file carries can be
 * told from what is left in memory. The tests on enemies and ranks compare what a load recorded
 * with a fresh calculation.
 */
#include "GameWorld.h"
#include "factionmods/UDiplomacy.h"
#include "factionmods/UEconomy.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UViewService.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

using gametest::GameWorld;

// Tags match without regard to case: "ksh" is refused because KSH is in play, and a faction made
// as "ves" is found as "VES". The whole tag has to match, so "VE" finds nothing. A refused tag
// leaves the faction count as it was.
TEST_F(GameWorld, CreateFactionByTag) {
    ASSERT_TRUE(load(demoText()));
    const int32_t count = game->Factions->Count();
    EXPECT_FALSE(game->CreateFactionByTag("ksh"));  // in play already
    EXPECT_FALSE(game->CreateFactionByTag("XXX"));  // no definition
    EXPECT_EQ(game->Factions->Count(), count);
    // A faction made while a game runs is played by the computer.
    game->Factions->Clear();
    game->FileMode = 2;
    ASSERT_TRUE(game->CreateFactionByTag("ves"));
    TFaction* ves = game->FindFactionByTag("VES");
    ASSERT_NE(ves, nullptr);
    EXPECT_EQ(ves->GetAILevel(), 3);
    // Creating the faction also fills its entry towards itself in the relation matrix, which reads
    // -999.
    EXPECT_EQ(game->RelationMatrix->GetValueByUIDs(ves->GetUID(), ves->GetUID(), 0), -999);
    EXPECT_EQ(game->FindFactionByTag("VE"), nullptr);
}

TEST_F(GameWorld, MapOperationsAndTurnRules) {
    // Snapping goes to multiples of 10 and cuts towards zero: 27 becomes 20, and -15 becomes -10
    // where rounding down would give -20.
    int32_t x = -15, y = 27;
    TGameSim::SnapToGrid(x, y);
    EXPECT_EQ(x, -10);
    EXPECT_EQ(y, 20);
    EXPECT_TRUE(TGameSim::IsInsideMap(0, 0));
    // Both limits belong to the map: x runs from 0 to 9621 and y from 0 to 6820.
    EXPECT_TRUE(TGameSim::IsInsideMap(9621, 6820));
    EXPECT_FALSE(TGameSim::IsInsideMap(9622, 0));
    EXPECT_FALSE(TGameSim::IsInsideMap(0, -1));

    // The turn right after LastTurn still gives code 0; with LastTurn at 10 the end is first
    // reported here on turn 12.
    game->LastTurn = 10;
    game->Turn = 11;
    EXPECT_EQ(game->GetEndOfGameCode(), 0);
    game->Turn = 12;
    EXPECT_EQ(game->GetEndOfGameCode(), 4);

    // Production only in the turns of the year listed.
    Settings().rulProductionIndexes = "0 6";
    std::vector<int32_t> producing;
    for (int32_t t = 1; t <= 24; ++t) {
        game->Turn = t;
        if (game->IsProductionTurn()) producing.push_back(TurnOfYear(t));
    }
    // The list holds positions in the year, not turn numbers. The 24 turns pass through the year
    // twice, so 0 and 6 turn up twice each.
    EXPECT_EQ(producing, (std::vector<int32_t>{0, 6, 0, 6}));
    Settings().rulProductionIndexes = "A";
    EXPECT_TRUE(game->IsProductionTurn());
}

// The map accessors of the view: a region is in view when its drawing box
// meets the window's map view (none without a window); a structure is found
// by UID among the regions in view only; each terrain type's picture style.
TEST_F(GameWorld, ViewAccessorsAndTerrainStyles) {
    ASSERT_TRUE(load(demoText()));
    const TRegionDef& first = *RegionDefs().At(0);
    EXPECT_FALSE(game->IsRegionInView(0));
    // Static, so the lambda can use them without a capture while the test goes on moving the view.
    static int32_t viewX, viewY;
    // The view is 50 wide and 50 high, so from this corner its far edges land exactly on DrawMinX
    // and DrawMinY. Touching is enough to be in view.
    viewX = first.DrawMinX - 50;
    viewY = first.DrawMinY - 50;
    ViewService().MapView = [](int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
        x = viewX;
        y = viewY;
        w = h = 50;
        return true;
    };
    EXPECT_TRUE(game->IsRegionInView(0));
    // One past the box's right edge: the view no longer touches it.
    viewX = first.DrawMaxX + 1;
    EXPECT_FALSE(game->IsRegionInView(0));
    EXPECT_FALSE(game->IsRegionInView(-1));
    EXPECT_FALSE(game->IsRegionInView(RegionDefs().Count()));
    ViewService().MapView = nullptr;

    int32_t region = -1;
    TStructure* structure = nullptr;
    for (int32_t r = 0; r < game->RegionCmns->Count() && !structure; ++r)
        if (!game->RegionCmns->Get(r)->Structures.empty()) {
            region = r;
            structure = game->RegionCmns->Get(r)->Structures.front();
        }
    ASSERT_NE(structure, nullptr);
    // Only a region other than the structure's is listed: region 0, or region 1 when the structure
    // stands in 0. The lookup must fail although the structure exists.
    game->VisibleRegions = {region == 0 ? 1 : 0};
    EXPECT_EQ(game->FindVisibleStructure(structure->UID), nullptr);
    game->VisibleRegions.push_back(region);
    EXPECT_EQ(game->FindVisibleStructure(structure->UID), structure);
    EXPECT_EQ(game->FindVisibleStructure(-1), nullptr);

    const std::pair<int32_t, int32_t> styles[] = {{0, 2},  {31, 2}, {5, 3}, {8, 3}, {16, 3},
                                                  {32, 3}, {1, 1},  {4, 1}, {9, 1}, {33, 1}};
    for (const auto& [type, style] : styles) EXPECT_EQ(TGameSim::GetTerrainStyle(type), style);
}

TEST_F(GameWorld, RegionDecisionIndex) {
    ASSERT_TRUE(load(demoText()));
    TFaction* orv = game->FindFactionByTag("ORV");
    TFaction* tam = game->FindFactionByTag("TAM");
    // The first argument is the region and the second the decision. Region 22 gets decisions from
    // two factions, so its count has to run across factions.
    orv->AddRgnDecisionAct(22, 3, 1);
    orv->AddRgnDecisionAct(15, 1, 1);
    tam->AddRgnDecisionAct(22, 2, 1);
    game->RebuildDecisionTexts();
    EXPECT_EQ(game->GetRegionDecisionCount(22), 2);
    EXPECT_EQ(game->GetRegionDecisionCount(15), 1);
    EXPECT_EQ(game->GetRegionDecisionCount(8), 0);
    int32_t decision = 0;
    TFaction* owner = nullptr;
    // Positions count from 0: ORV's decision 3 is first and TAM's decision 2 second. Position 2 is
    // past the end, and there both outputs are overwritten with -1 and null instead of keeping
    // their old values.
    game->GetRegionDecision(22, 1, decision, owner);
    EXPECT_EQ(decision, 2);
    EXPECT_EQ(owner, tam);
    game->GetRegionDecision(22, 2, decision, owner);
    EXPECT_EQ(decision, -1);
    EXPECT_EQ(owner, nullptr);
}

TEST_F(GameWorld, WorldPricesTravelOnlyInMarketMode) {
    ASSERT_TRUE(load(demoSave()));
    game->EcoModule->SetWorldPrice(2, 0);
    game->EcoModule->SetWorldPrice(3, 140);
    plat::TStringList t;
    t.SetText(save());
    // The line holds pairs of an index and its price. The price of 0 set for index 2 is written as
    // 1, while 140 goes out unchanged.
    EXPECT_EQ(t[23], "2|1|3|140|");
    // Emptied first, so that a price found after the load could only have come from the file.
    game->EcoModule->WorldPrices.Clear();
    ASSERT_TRUE(load(t));
    EXPECT_EQ(game->EcoModule->WorldPrices.Count(), 0);
    // The file's own rules line sets the mode it was written under.
    std::string rules = t[27];
    std::vector<std::string> f;
    for (auto field : SplitFieldsEach(rules, '|')) f.emplace_back(field);
    f[26] = "2";  // rulCommerceMode
    rules.clear();
    for (size_t i = 0; i < f.size(); ++i) rules += f[i] + (i + 1 < f.size() ? "|" : "");
    t[27] = rules;
    ASSERT_TRUE(load(t));
    EXPECT_EQ(game->EcoModule->GetWorldPrice(3), 140);
}

TEST_F(GameWorld, StrongestEnemyAfterALoad) {
    ASSERT_TRUE(load(demoSave()));
    int32_t withEnemy = 0;
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        // The recorded enemy must equal a fresh search in mode -1, the same mode the power
        // comparisons below use.
        EXPECT_EQ(f->StrongestEnemy, f->FindStrongestEnemy(-1));
        TFaction* first = nullptr;
        for (int32_t k = 0; k < game->Factions->Count(); ++k) {
            TFaction* other = game->Factions->Get(k);
            // Hostility is asked of the other faction towards this one, not the other way round.
            if (!other->IsEnemyByUID(f->GetUID())) continue;
            if (!first) first = other;
            EXPECT_LE(FactionPower(*other, -1), FactionPower(*f->StrongestEnemy, -1));
        }
        if (!first) {
            EXPECT_EQ(f->StrongestEnemy, nullptr);
            continue;
        }
        ++withEnemy;
        // Another mode counts every power as 0: the first enemy.
        log.clear();
        EXPECT_EQ(f->FindStrongestEnemy(5), first);
        EXPECT_TRUE(log.contains("Erroneous entry parameter."));
    }
    // Without this the test would pass even if no faction had an enemy.
    EXPECT_GT(withEnemy, 0);
    // The seed of the generator is the game's after a load.
    EXPECT_EQ(RandomState().RandSeed, 4711u);
}

TEST_F(GameWorld, VPRanksAndLeadersAfterALoad) {
    ASSERT_TRUE(load(demoSave()));
    TFactions& factions = *game->Factions;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        EXPECT_EQ(f->VPRank, f->GetVPRank(false)) << i;
        EXPECT_EQ(f->VPRankMajors, f->GetVPRank(true)) << i;
    }
    // The victory threshold reads the leaders the load recorded.
    ASSERT_NE(factions.VPLeader, nullptr);
    // The game and the faction list each keep the leader and the runner-up; after a load the two
    // must agree.
    EXPECT_EQ(game->VPLeader, factions.VPLeader);
    EXPECT_EQ(game->VPRunnerUp, factions.VPRunnerUp);
    EXPECT_EQ(factions.VPLeader->GetKind(), 0);
}

}  // namespace
