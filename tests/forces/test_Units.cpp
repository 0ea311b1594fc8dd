// What a unit answers of its elements: domain, sub-type and family, binding
// to groups, the family profiles and the weighted picks; and a group's
// commander and averages.
#include <functional>
#include <vector>

#include "ForcesWorld.h"

using namespace forcestest;

namespace {

// The one-argument unitOf below hides the two-argument form by which other fixtures put a unit
// straight into a group, so these tests bind their units themselves through AddUnit.
class Units : public ForcesWorld {
protected:
    // A bare unit holding one element of each model, UIDs from 100 on.
    static std::unique_ptr<TUnit> unitOf(std::initializer_list<int32_t> models) {
        // Every unit made here has UID 99 and numbers its elements from 100, so a second one that
        // must be told apart by UID needs renumbering by its test.
        auto unit = std::make_unique<TUnit>(99, "Mixed");
        int32_t uid = 100;
        for (int32_t m : models) {
            TSubUnit* e = unit->Add(std::make_unique<TSubUnit>(uid++, m));
            // Full hits are set by hand; the percentages checked in the commander test start from
            // them.
            e->Hits = Models().Get(m)->Hits;
        }
        return unit;
    }
};

}  // namespace

TEST_F(Units, KindsOfAUnitFollowItsElements) {
    // Models: 0 field commander (lone land leader), 9 marines (family 22),
    // 11 great carrack (92, naval), 3 baggage train (72), 17 reef guard (23),
    // 5 horse archers (34), 18 corsairs (94).
    struct Case {
        const char* what;
        std::initializer_list<int32_t> models;
        int32_t domain, subType, commonFamily;
    };
    // Element order matters for the common family: models 9 then 17 (families 22, 23) give none,
    // while 17 then 9 give 23.
    const Case cases[] = {
        {"land and naval: a tie goes to naval", {9, 11}, 2, 0, FamilyNone},
        {"lone leader", {0}, 0, 0, 0},
        {"marines then reef guard", {9, 17}, 0, 0, FamilyNone},
        {"reef guard then marines", {17, 9}, 0, 0, 23},
        {"troops and a train", {9, 9, 3}, 0, 0, FamilyNone},
        {"archers", {5, 5}, 0, 1, 34},
    };
    for (const Case& c : cases) {
        auto unit = unitOf(c.models);
        EXPECT_EQ(unit->GetDomain(), c.domain) << c.what;
        EXPECT_EQ(unit->GetSubType(), c.subType) << c.what;
        EXPECT_EQ(unit->GetCommonFamily(), c.commonFamily) << c.what;
    }
    // One archer beside one leader has the profile, but a second leader takes it away, and a
    // leader alone never had it.
    EXPECT_TRUE(unitOf({5, 5, 18})->IsFamilyProfileA());
    EXPECT_TRUE(unitOf({5, 0})->IsFamilyProfileA());
    EXPECT_FALSE(unitOf({5, 0, 0})->IsFamilyProfileA());
    EXPECT_FALSE(unitOf({0})->IsFamilyProfileA());
    EXPECT_FALSE(unitOf({3, 9})->IsSupportUnit());
    // An empty unit counts as support, so a true answer does not prove that the unit holds
    // anything.
    EXPECT_TRUE(unitOf({})->IsSupportUnit());
}

TEST_F(Units, BindingKeepsAUnitInOneGroup) {
    TGroup* first = group(Orvali, 1);
    TGroup* second = group(Orvali, 2);
    TUnit* unit = first->AddUnit(unitOf({9, 9}));
    ASSERT_NE(unit, nullptr);
    // Adding the unit stamps it with the group's UID and region, and passes the faction down to
    // its elements, which the helper left unset.
    EXPECT_EQ(unit->GroupUID, first->UID);
    EXPECT_EQ(unit->StartSubSpace, 1);
    EXPECT_EQ(unit->Get(0)->FactionUID, Orvali);
    // Emptied so that the message looked for below can only come from this Bind.
    log.clear();
    // The return value does not tell a refused move from a done one: it is true although the unit
    // stays in its first group.
    EXPECT_TRUE(unit->Bind(second));  // still bound: kept, and said so
    EXPECT_EQ(unit->GetGroup(), first);
    EXPECT_TRUE(log.contains("is still attached to a group, use Unbind first"));

    // Removal hands ownership back and clears the binding, which is what lets the second group
    // take the unit; the raw pointer stays good because the object itself never moves.
    std::unique_ptr<TUnit> moving = first->RemoveUnit(unit);
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->GroupUID, -1);
    EXPECT_EQ(moving->GetGroup(), nullptr);
    ASSERT_TRUE(second->AddUnit(moving, 2));
    EXPECT_EQ(unit->GetGroup(), second);
    EXPECT_EQ(unit->StartSubSpace, 2);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_EQ(second->GetSubUnitCount(), 2);
    EXPECT_EQ(faction(Orvali)->GetUnitByUID(unit->UID), unit);
    EXPECT_EQ(faction(Orvali)->GetSubUnitByUID(100), unit->Get(0));
}

TEST_F(Units, AGroupsKeptElementListFollowsEveryChangeOfItsUnits) {
    TGroup* g = group(Orvali, 1);
    TUnit* a = g->AddUnit(unitOf({9, 1}));
    auto b = unitOf({1});
    // Unit a already uses 99 and element UIDs from 100, so b gets 98 and 200 onwards.
    b->UID = 98;
    for (int32_t k = 0; k < b->Count(); ++k) b->Get(k)->UID = 200 + k;
    TUnit* second = g->AddUnit(std::move(b));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(second, nullptr);
    // The list as the units hold their elements now, in unit order.
    auto walked = [&] {
        std::vector<const TSubUnit*> out;
        for (int32_t u = 0; u < g->Count(); ++u)
            for (int32_t k = 0; k < g->Get(u)->Count(); ++k) out.push_back(g->Get(u)->Get(k));
        return out;
    };
    auto kept = [&] {
        // The list comes by reference, so it is copied, with const pointers to match the type that
        // walked returns.
        const std::vector<TSubUnit*>& list = g->CurrentSubUnitList();
        return std::vector<const TSubUnit*>(list.begin(), list.end());
    };
    EXPECT_EQ(kept(), walked());
    // The steps run in this order on one group, each starting from what the last one left. Unit a
    // goes from 2 elements to 3 and back to 2 before the merge, so the later delete and purge
    // still find an element at index 0. No step after the merge uses second.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"an element added", [&] { a->Add(std::make_unique<TSubUnit>(300, 1)); }},
        {"an element taken out", [&] { (void)a->Extract(a->Get(0)); }},
        {"an element moved between units", [&] { a->CombineWith(second, false, true); }},
        {"the elements reordered",
         [&] {
             // The sort gets a mixed list: a model 9 element appended behind those of model 1.
             a->Add(std::make_unique<TSubUnit>(150, 9));
             a->SortSubUnits();
         }},
        {"an element deleted", [&] { a->Delete(0); }},
        {"a destroyed element purged",
         [&] {
             a->Get(0)->Hits = 0;
             a->PurgeDestroyedSubUnits(false);
         }},
        {"a unit added", [&] { g->AddUnit(unitOf({9})); }},
        {"the units reordered", [&] { g->SortUnits(); }},
        {"a unit deleted", [&] { g->DeleteUnit(g->Get(g->Count() - 1), false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)g->CurrentSubUnitList();
        // The read just before this leaves a list from before the change. Without it the next read
        // could build the list afresh and hide a change that fails to refresh it.
        change();
        EXPECT_EQ(kept(), walked());
    }
}

TEST_F(Units, TheCommanderIsThePrevalentLeader) {
    TGroup* g = group(Keshan, 3);
    EXPECT_EQ(g->GetLeader(), nullptr);
    g->AddUnit(unitOf({0}));
    TUnit* khan = g->AddUnit(std::make_unique<TUnit>(98, "Khan"));
    khan->Add(std::make_unique<TSubUnit>(200, 7))->Hits = 1;  // rank 2
    g->AddUnit(unitOf({5, 5}));
    ASSERT_NE(g->GetLeader(), nullptr);
    // The khan's higher rank wins although the field commander joined first and the khan has a
    // single hit.
    EXPECT_EQ(g->GetLeader()->UID, 200);
    EXPECT_EQ(g->GetHitsPercent(false), 100);
    g->Get(2)->Get(0)->Hits = 0;
    // One of the two archers at 0 hits gives half; the two leaders do not enter this figure.
    EXPECT_EQ(g->GetHitsPercent(false), 50);
    TGroup* leaderless = group(Keshan, 3);
    leaderless->AddUnit(unitOf({5}));
    // A group without a leader sorts first, and the swapped call must be false for the order to be
    // usable in a sort.
    EXPECT_TRUE(CompareGroupsByLeaderValue(leaderless, g));
    EXPECT_FALSE(CompareGroupsByLeaderValue(g, leaderless));
}

TEST_F(Units, WeightedPicksDrawOnlyWhatQualifies) {
    auto unit = unitOf({0, 5, 5, 9});
    // A fixed seed makes the 50 rounds of draws the same on each run.
    RandomState().RandSeed = 77;
    for (int i = 0; i < 50; ++i) {
        TSubUnit* e = unit->PickRandomSubUnit(true);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->IsLeader());
        TByteSet cavalry;
        // Sub-type 1 is what the archers answer in the table of kinds, so only the two model 5
        // elements qualify.
        cavalry.set(1);
        TSubUnit* c = unit->PickRandomSubUnitOfSubTypes(cavalry, true);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->ModelUID, 5);
    }
    // When nothing qualifies, or the unit is empty, the pick is nullptr, so callers must test it
    // before use.
    EXPECT_EQ(unit->PickRandomSubUnitWithAttribute("*NoSuchThing*", true, true), nullptr);
    EXPECT_EQ(unitOf({})->PickRandomSubUnit(false), nullptr);
}

// The command title: a tagged unit led by its first element names the
// leader's title and model; an untagged one, or one not led by its first
// element, keeps its stored title.
TEST_F(Units, TheCommandTitleOfATaggedUnit) {
    auto led = unitOf({FieldCommander, LineInfantry});
    led->Title = "Stored";
    EXPECT_EQ(led->GetHQTitle(), "Stored");
    // Only the tag changes between the two calls, so the title is worked out when asked and the
    // stored one does not override it.
    led->GHQTag = "Tent";
    const TSubUnit* leader = led->Get(0);
    EXPECT_EQ(led->GetHQTitle(),
              leader->GetTitle() + " " + Models().Get(FieldCommander)->ShortName);
    auto troops = unitOf({LineInfantry, FieldCommander});
    troops->HQTag = "Tent";
    troops->Title = "Stored";
    EXPECT_EQ(troops->GetHQTitle(), "Stored");
}
