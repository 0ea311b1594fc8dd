// A faction's knowledge of the map and its links: exploration, straits cut
// by enemy fleets in both link tests, the direction rule and the rail tests.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UGameDB.h"

using namespace forcestest;

namespace {

constexpr int32_t GreatCarrack = 11;  // a naval combat model
constexpr int32_t FortressCrossing = 21;
constexpr int32_t CoastalWater = 13;

class FactionExplore : public ForcesWorld {
protected:
    void link(int32_t a, int32_t b, int32_t crossing = -1) {
        RegionDefs().At(a)->Links.AddLink(b)->CrossingTerrain = crossing;
        RegionDefs().At(b)->Links.AddLink(a)->CrossingTerrain = crossing;
    }
    // Regions 0 and 1 (land) across a strait; region 2, coastal water,
    // borders both.
    void straitMap() {
        CreateTerrainDefs(demo("GameData/Terrains"));
        TerrainDefs().Get(FortressCrossing)->IsCrossing = true;  // a strait here
        RegionDefs().At(2)->TerrainType = CoastalWater;
        link(0, 1, FortressCrossing);
        link(0, 2);
        link(1, 2);
    }
    // A Keshan fleet of `ships` great carracks in the region.
    void fleet(int32_t region, int32_t ships) {
        TGroup* g = group(Keshan, region, "Raiders");
        for (int32_t i = 0; i < ships; ++i) {
            auto u = std::make_unique<TUnit>(700 + i, "Carrack");
            u->Add(std::make_unique<TSubUnit>(800 + i, GreatCarrack))->Hits = 10;
            g->AddUnit(std::move(u));
        }
        g->Update(4);
        game().RegionCmns->Update(region, 4);
    }
};

}  // namespace

TEST_F(FactionExplore, ExplorationTextGrowsAndIsOnlyReadWithTheRuleOn) {
    TFaction* f = faction(Tamrik);
    f->SetText(ftExploration, "101");
    Settings().rulExploration = 0;
    EXPECT_TRUE(f->IsRegionExplored(1));  // the rule is off
    Settings().rulExploration = 1;
    EXPECT_TRUE(f->IsRegionExplored(0));
    EXPECT_FALSE(f->IsRegionExplored(1));
    EXPECT_FALSE(f->IsRegionExplored(5));           // past the text
    EXPECT_TRUE(f->IsRegionExplored(RegionCount));  // past the map

    f->SetRegionExplored(5);  // beyond the text: the text grows
    EXPECT_EQ(f->GetText(ftExploration), "101001");
    EXPECT_TRUE(f->IsRegionExplored(5));
    f->SetRegionUnexplored(0);
    f->SetRegionExplored(RegionCount);  // no such region: nothing
    EXPECT_EQ(f->GetText(ftExploration), "001001");
    EXPECT_FALSE(f->IsRegionExplored(0));

    TFaction* other = faction(Keshan);
    other->SetText(ftExploration, "01");
    f->MergeExploration(*other);
    EXPECT_TRUE(f->IsRegionExplored(1));
    // The shared region is written into the saved text too.
    EXPECT_EQ(f->GetText(ftExploration), "01100100");

    f->ResetExploration();
    EXPECT_EQ(f->GetText(ftExploration), std::string(RegionCount, '1'));
}

TEST_F(FactionExplore, EnemyFleetsCutAStraitForBothLinkTests) {
    straitMap();
    Settings().rulDiplomacyMode = 0;  // every other faction is an enemy
    TFaction* f = faction(Tamrik);
    group(Tamrik, 0, "Host");
    fleet(2, 4);  // 4 x 23 = 92, capped at 90
    // Roll (turn x 1 x 2 x 3) mod 100 + 1: turn 1 rolls 7, turn 14 rolls 85, turn 15 rolls 91.
    struct Case {
        int32_t turn;
        bool cut;
    } cases[] = {{1, true}, {15, false}, {14, true}};
    for (const auto& c : cases) {
        game().Turn = c.turn;
        EXPECT_EQ(f->IsLinkCut(0, 1), c.cut) << c.turn;
        EXPECT_EQ(f->IsLinkCut(0, 1), c.cut) << "same answer again, turn " << c.turn;
        f->UpdatePFLinks();
        EXPECT_EQ(f->LinkingExists(0, 1), !c.cut) << c.turn;
        EXPECT_EQ(f->LinkingExists(1, 0), !c.cut) << c.turn;
        EXPECT_TRUE(f->LinkingExists(0, 2)) << "no crossing to cut";
        // A link made again takes its place in the map's order, as in a
        // graph linked from scratch: the order decides ties between routes.
        const auto& around = f->GetPathFinder().NodeByUID(0)->Neighbours();
        EXPECT_EQ(around[0]->UID, c.cut ? 2 : 1) << c.turn;
        // Dropped and built again at the next use: linked for this turn.
        f->ReleasePathFinder();
        EXPECT_EQ(f->LinkingExists(0, 1), !c.cut) << "built again, turn " << c.turn;
        EXPECT_TRUE(f->LinkingExists(0, 2)) << "built again, turn " << c.turn;
    }
    // The fleet's own faction is not cut off by it.
    EXPECT_FALSE(faction(Keshan)->IsLinkCut(0, 1));
    // The direction rule does not look at the fleets.
    game().Turn = 1;
    RegionDefs().At(0)->TransLinks.Add(1, 1);
    EXPECT_TRUE(f->IsLinkOpen(0, 1));
    EXPECT_FALSE(f->LinkingExists(-1, 1));
}

TEST_F(FactionExplore, DirectionsAndRailUse) {
    TFaction* f = faction(Tamrik);
    link(0, 1);
    RegionDefs().At(0)->TransLinks.Add(1, 1);
    EXPECT_TRUE(f->IsLinkOpen(0, 1));
    EXPECT_FALSE(f->IsLinkOpen(1, 0));  // no direction entry: closed
    Settings().rulDirectionalLinkON = false;
    EXPECT_TRUE(f->IsLinkOpen(1, 0));
    Settings().rulDirectionalLinkON = true;

    TRegionCmns& table = *game().RegionCmns;
    table.Get(0)->TransportLvl = 3;
    table.Get(1)->TransportLvl = 132;
    EXPECT_TRUE(f->CanUseRailLink(0, 1, false));
    EXPECT_FALSE(f->CanUseRailLink(1, 0, false));  // closed direction
    table.Get(1)->TransportLvl = 3;
    EXPECT_TRUE(f->CanUseRailLink(1, 1, false));  // a region to itself
    table.Get(2)->TransportLvl = 2;
    EXPECT_FALSE(f->CanUseRailLink(2, 2, false));
    // Strict: rail-usable regions need control; Tamrik holds none.
    EXPECT_FALSE(f->CanUseRailLink(0, 1, true));
}

TEST_F(FactionExplore, TransportYieldIsTheLargerOfModifierAndOption) {
    TFaction* f = faction(Tamrik);
    f->FM_SetFacModValue(172, 199, 70);
    struct Case {
        int32_t level, expected;
    } cases[] = {{0, 15}, {1, 25}, {2, 30}, {3, 70}, {4, 60}, {5, 35}, {6, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(f->GetTransportProdCoeff(c.level), c.expected) << c.level;
}

TEST_F(FactionExplore, APathGraphBuiltWithoutStacksLinksOnceOneExists) {
    TFaction* f = faction(Vessera);
    link(0, 1);
    ASSERT_EQ(f->GroupCount(), 0);
    EXPECT_FALSE(f->LinkingExists(0, 1));  // no stack, no links
    group(Vessera, 0);
    EXPECT_TRUE(f->LinkingExists(0, 1));
    EXPECT_TRUE(f->LinkingExists(1, 0));
    EXPECT_FALSE(f->LinkingExists(0, 2));
}
