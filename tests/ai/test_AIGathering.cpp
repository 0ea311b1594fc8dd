// Idle stacks of a theater merged where they share a region and sent
// toward the theater's HQ region; stacks in a friendly foreign region
// brought home.
#include <gtest/gtest.h>

#include <map>

#include "ai/AIStackWorld.h"
#include "forces/UUnit.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UStructures.h"

using namespace aitest;
using forcestest::Orvali;
using forcestest::Tamrik;

namespace {

class AIGathering : public AIStackWorld {
protected:
    AIGathering() {
        theater.HQRegion = 4;
        record(4).AI().LocalRatio = 2.0;
        Settings().rulStratRedeploy = 2;
    }
};

// Each survivor of a merge and, for each of its units, the stack it came
// from: the same text when the same pairs merged in the same order.
std::string mergeOutcome(const std::vector<TGroup*>& list,
                         const std::map<int32_t, std::string>& origin) {
    std::string out;
    for (const TGroup* g : list) {
        out += g->GetName() + ":";
        for (int32_t i = 0; i < g->Count(); ++i) out += origin.at(g->Get(i)->UID) + ",";
        out += " ";
    }
    return out;
}

// Stacks sharing a region merge the later into the earlier until one is
// left per region; a stack that cannot merge (a lone naval leader) stays.
// The kept per-region lists merge the same pairs in the same order as the
// sweep that starts over after every merge.
TEST_F(AIGathering, MergesLikeTheRestartingSweep) {
    Models().Get(scout)->LandLeader = false;
    Models().Get(scout)->NavalLeader = true;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::string outcome[2];
        for (int32_t plain = 0; plain < 2; ++plain) {
            RandomState().RandSeed = seed;
            std::vector<TGroup*> list;
            std::map<int32_t, std::string> origin;
            for (int32_t i = 0; i < 14; ++i) {
                const int32_t region = RandomInt(3);
                const std::string name = "S" + std::to_string(i);
                TGroup* g = group(forcestest::Keshan, region, name);
                if (RandomInt(5) == 0)
                    addUnit(g, scout);
                else
                    for (int32_t n = RandomInt(3); n >= 0; --n) addUnit(g, quick);
                for (int32_t k = 0; k < g->Count(); ++k) origin[g->Get(k)->UID] = name;
                list.push_back(g);
            }
            ai().GatherPlainMerge = plain == 1;
            ai().MergeGathered(list);
            outcome[plain] = mergeOutcome(list, origin);
            clearGroups();
        }
        EXPECT_EQ(outcome[0], outcome[1]);
        EXPECT_FALSE(outcome[0].empty());
    }
}

// Two idle stacks of one region merge before any stack is drawn.
TEST_F(AIGathering, IdleStacksOfARegionMergeFirst) {
    stack(1, 1, 0, 0, 0, "First");
    TGroup* second = stack(1, 2, 0, 0, 0, "Second");
    ASSERT_TRUE(ai().GatherUnits(*keshan(), theater));
    EXPECT_EQ(lines("_GTU_ Starting merge"), 1);
    EXPECT_EQ(keshan()->GroupCount(), 1);
    EXPECT_EQ(keshan()->GetGroup(0)->Count(), 3);
    // The later stack of the gather list takes in the earlier one.
    EXPECT_EQ(keshan()->GetGroup(0), second);
    const auto text = aiText();
    EXPECT_NE(std::find_if(text.begin(), text.end(),
                           [](const std::string& l) {
                               return l.find("_GTU_ Finished merge") != std::string::npos &&
                                      l.find(" 1 ") != std::string::npos;
                           }),
              text.end());
}

// A stack of baggage trains far from the HQ region joins the strong stack
// near it at once: its line names its units as they were, and the emptied
// stack is gone; one holding another nation's unit keeps that unit and
// stays.
TEST_F(AIGathering, SupportStackJoinsAStrongStackAtOnce) {
    // Region 0 lies far to the west: no short march to the HQ region.
    RegionDefs().Get(0)->XC = -192 * 10;
    for (bool lent : {false, true}) {
        SCOPED_TRACE(lent);
        TGroup* strong = stack(3, 3, 0, 0, 0, "Bulwark");
        strong->Agendas.AddFromDesc(agenda(strong, agDefend, 3, game().Turn));
        TGroup* trains = stack(0, 0, 0, 2, 0, "Trains");
        if (lent) trains->Get(0)->FactionUID = Tamrik;
        const int32_t uid = trains->UID;
        log.clear();
        ASSERT_TRUE(ai().GatherUnits(*keshan(), theater));
        EXPECT_EQ(lines("Seek Strong Group"), 1);
        const auto text = aiText();
        EXPECT_EQ(std::count_if(text.begin(), text.end(),
                                [](const std::string& l) {
                                    return l.find("SUPPORT") != std::string::npos &&
                                           l.find("Count: 2(") != std::string::npos;
                                }),
                  1);
        EXPECT_EQ(strong->Count(), lent ? 4 : 5);
        TGroup* left = keshan()->GetGroupByUID(uid);
        if (lent) {
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->Count(), 1);
        } else {
            EXPECT_EQ(left, nullptr);
        }
        clearGroups();
    }
}

// A stack of baggage trains in the HQ region, held by a friendly faction,
// goes home to the capital; with no capital it stays.
TEST_F(AIGathering, StackInAFriendlyForeignRegionGoesHome) {
    CreateStrucDefs(forcestest::demo("GameData/Structures"));
    game().RegionCmns->Get(4)->Owner = faction(Tamrik);
    faction(Tamrik)->Regions.Fetch(4, true)->Control = 100;
    for (bool capital : {false, true}) {
        SCOPED_TRACE(capital);
        if (capital) {
            TRegion& r = record(0);
            auto s = TStructure::Create(&r.Structures, InitStructureStruc(2, keshan()->GetUID()));
            r.AddStructure(s);
            keshan()->SetCapitalValue(0, 100);
        }
        TGroup* trains = stack(4, 0, 0, 2, 0, "Trains");
        // Something to gather elsewhere, or the phase stops early.
        stack(1, 1, 0, 0, 0, "Stragglers");
        log.clear();
        ASSERT_TRUE(ai().GatherUnits(*keshan(), theater));
        EXPECT_EQ(lines("moving back to own capital"), capital ? 1 : 0);
        EXPECT_EQ(trains->StartSubSpace, capital ? 0 : 4);
        clearGroups();
    }
}

}  // namespace
