// Relations read from the map and the scores. A faction at war feels threatened when demoralised or
// when hostile power near its national regions outweighs its allies': the groups within two steps
// count, each region once, farther ones not at all.
#include <gtest/gtest.h>

#include "forces/MoveWorld.h"
#include "gamedb/UGameDB.h"

using namespace forcestest;

namespace {

class FactionThreat : public MoveWorld {
protected:
    FactionThreat() {
        Settings().rulDiplomacyMode = 0;  // every faction at war with all
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        home = faction(Keshan);
        home->NationalRegions.Clear();
        home->NationalRegions.Add(0);
        home->NationalRegions.Add(1);  // region 1 is near both: counted once
        home->SetMorale(80);
    }
    TGroup* army(int32_t factionUID, int32_t region, int32_t units) {
        TGroup* g = group(factionUID, region, "Army");
        for (int32_t i = 0; i < units; ++i) addUnit(g, quick, 2);
        g->Update(3);
        return g;
    }
    TFaction* home = nullptr;
};

}  // namespace

TEST_F(FactionThreat, PowerWithinTwoStepsOfTheNationalRegions) {
    ASSERT_TRUE(home->IsAtWar());
    EXPECT_FALSE(home->IsAtWarThreatened());

    // A hostile army two steps from region 0 and one from region 1.
    TGroup* enemy = army(Orvali, 2, 2);
    ASSERT_GT(enemy->GetPower(), 0);
    ASSERT_TRUE(home->IsHostile(faction(Orvali)));
    EXPECT_TRUE(home->IsAtWarThreatened());

    // Three steps away, beyond the reach: no threat.
    enemy->InCreation = true;
    enemy->SetStartSubSpace(4);
    enemy->InCreation = false;
    game().RegionCmns->Get(2)->Groups.Remove(enemy);
    game().RegionCmns->Get(4)->Groups.Add(enemy);
    EXPECT_FALSE(home->IsAtWarThreatened());

    // Demoralised, threatened whatever stands around.
    home->SetMorale(50);
    EXPECT_TRUE(home->IsAtWarThreatened());
}

// The diplomats gained each turn grow with the rank in the victory-point
// score: rank 1 brings 4, rank 5 and below nothing, never past the cap.
TEST_F(FactionThreat, DiplomatsGainFollowsTheVictoryPointRank) {
    TFaction* f = faction(Orvali);
    f->SetAssetStock(9, 0);
    f->Scores[8] = 1;                   // ranks already computed this game
    f->FM_SetFacModValue(153, -1, 12);  // at most 12 diplomats
    auto gainAt = [f](int32_t rank) {
        f->Scores[15] = rank;
        return f->GetDiplomatsGain();
    };
    const int32_t last = gainAt(5);
    EXPECT_EQ(gainAt(9), last);
    const int32_t cap = f->GetMaxDiplomats();
    ASSERT_GT(cap, last + 4);
    EXPECT_EQ(gainAt(1), std::min(cap, last + 4));
    EXPECT_EQ(gainAt(3), std::min(cap, last + 2));
    f->SetAssetStock(9, cap);
    EXPECT_EQ(gainAt(1), 0);
}
