// Reinforcing a unit: the model missing from its own part or from a
// combined entry, and the element that fills the gap.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"

using namespace forcestest;

namespace {

constexpr int32_t Archers = 5, Lancers = 6, Khan = 7;  // Horde Riders: 4 archers, 2 lancers

class Reinforcement : public ForcesWorld {
protected:
    int32_t family(int32_t model) { return Models().Get(model)->Family; }
};

}  // namespace

TEST_F(Reinforcement, TheOwnPartTakesBackItsMissingModelOnce) {
    TUnit* u = unitOf(group(Keshan, 1), {Archers, Archers, Archers, Lancers, Lancers});
    ASSERT_TRUE(u->NeedsReplacements());
    EXPECT_EQ(u->GetMissingModel(family(Lancers)), -1);  // both lancers are there
    EXPECT_EQ(u->GetMissingModel(family(Archers)), Archers);
    EXPECT_EQ(u->AddMissingSubUnit(family(Lancers)), nullptr);
    TSubUnit* e = u->AddMissingSubUnit(family(Archers));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetModel()->UID, Archers);
    EXPECT_EQ(e->Hits, Models().Get(Archers)->Hits);
    EXPECT_EQ(u->Count(), 6);
    EXPECT_FALSE(u->NeedsReplacements());
    EXPECT_EQ(u->AddMissingSubUnit(family(Archers)), nullptr);
}

TEST_F(Reinforcement, AnIncompleteEntryListsTheNewElement) {
    // Full riders that absorbed a khan's unit whose leader was lost.
    TUnit* u = unitOf(group(Keshan, 1), {Archers, Archers, Archers, Archers, Lancers, Lancers});
    TUnit* absorbed = unitOf(group(Keshan, 1, "Guard"), {Khan}, 1);
    u->Combine({absorbed}, true, true);
    ASSERT_EQ(u->GetCombinedCount(), 1);
    TSubUnit* khan = nullptr;
    for (int32_t i = 0; i < u->Count(); ++i)
        if (u->Get(i)->GetModel()->UID == Khan) khan = u->Get(i);
    ASSERT_NE(khan, nullptr);
    u->Delete(u->IndexOfSubUnit(khan));
    ASSERT_TRUE(u->NeedsReplacements());
    TSubUnit* e = u->AddMissingSubUnit(family(Khan));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(u->IsInCombination(e->UID));
    EXPECT_FALSE(u->NeedsReplacements());
}
