// A tribe's bands act only on a roll under their region's loyalty: with
// no enemy about one sets out for a loyal neighbour its side can hold,
// else it stands on the defensive; facing an enemy its posture follows a
// roll under a tenth of the loyalty.
#include <gtest/gtest.h>

#include <string>

#include "ai/AIMoveWorld.h"
#include "world/URegion.h"

using namespace forcestest;

namespace {

class AITribes : public aitest::AIMoveWorld {
protected:
    AITribes() {
        tamrik()->AlterRelationshipWithFaction(keshan(), -50, false);
        keshan()->AlterRelationshipWithFaction(tamrik(), -50, false);
    }
    TFaction* tamrik() { return faction(Tamrik); }
    void loyalty(int32_t region, int32_t value) {
        tamrik()->Regions.Fetch(region, true)->SetLoyalty(value);
    }
    // Every percentile roll of the turn gives the value.
    static void dice(int32_t value) {
        RandomState().PreRolledDice.assign(400, value);
        RandomState().PreRolledIndex = 0;
    }
};

}  // namespace

// The band stands in 2 (land neighbours 1 and 3), passive until it acts.
TEST_F(AITribes, BandsActByLoyaltyAndLocalStrength) {
    struct Case {
        const char* what;
        int32_t here, west, east, roll;
        bool enemy;
        int32_t posture, destination;
    };
    const Case cases[] = {
        {"loyalty 0 never acts", 0, 90, 90, 1, false, 2, 2},
        {"a roll at the loyalty does not act", 50, 90, 90, 50, false, 2, 2},
        {"sets out for the only loyal neighbour", 50, 0, 70, 10, false, 0, 3},
        {"no loyal neighbour: stays on the defensive", 50, 0, -1, 10, false, 1, 2},
        {"an enemy, a roll above a tenth of the loyalty", 50, 90, 90, 10, true, 1, 2},
        {"an enemy, a roll within a tenth of the loyalty", 100, 90, 90, 10, true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup* band = group(Tamrik, 2, "Band");
        addUnit(band, quick);
        band->SetPosture(2);
        TGroup* foe = c.enemy ? foot(2) : nullptr;
        loyalty(2, c.here);
        loyalty(1, c.west);
        loyalty(3, c.east);
        dice(c.roll);
        ASSERT_TRUE(ai().CalcTribalBehavior(*tamrik()));
        EXPECT_EQ(band->Posture, c.posture);
        EXPECT_EQ(band->EndSubSpace, c.destination);
        if (c.destination != 2) {
            EXPECT_GT(band->Path.Count(), 1);
        }
        tamrik()->KillGroup(band, false);
        if (foe) keshan()->KillGroup(foe, false);
    }
}
