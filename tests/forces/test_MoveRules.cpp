// What speeds or slows a move besides the terrain: a stack's abilities (a
// kind-1 ability opens the stack and commander terrain bonuses), the pace
// of a carried group, and day counts read from a file at the top of the
// integer range.
#include "MoveWorld.h"
#include "gamedb/UGameDB.h"

using namespace forcestest;

namespace {

class MoveRules : public MoveWorld {
protected:
    // An ability definition of the kind and appliance, Param0 given, on
    // every terrain unless one is named.
    int32_t addAbility(int32_t kind, int32_t appliance, int32_t param0, int32_t family,
                       int32_t terrain = -1) {
        auto def = std::make_unique<TAbiDef>();
        def->UID = AbiDefs().Count();
        def->Name = "Ability " + std::to_string(def->UID);
        def->Kind = kind;
        def->Appliance = appliance;
        def->Family = family;
        def->Params[0] = param0;
        def->Params[AbiAreaParam] = -1;  // anywhere
        if (terrain >= 0) def->ListParams[0].Add(terrain);
        const int32_t uid = def->UID;
        AbiDefs().Add(std::move(def));
        return uid;
    }
    static void give(int32_t model, int32_t ability, int32_t level = 1) {
        auto a = std::make_unique<TAbiModel>();
        a->AbilityUID = ability;
        a->Definition = AbiDefs().Get(ability);
        a->Level = level;
        Models().Get(model)->Abilities.push_back(std::move(a));
    }
    // The move ratio of the first element of the group's first unit of the
    // model.
    static int32_t ratioOf(TGroup* g, int32_t region, int32_t model) {
        for (int32_t i = 0; i < g->Count(); ++i)
            if (g->Get(i)->Get(0)->ModelUID == model)
                return g->Get(i)->Get(0)->GetFinalMoveRatio(region);
        return -1;
    }
    static void refresh(TGroup* g) {
        for (int32_t i = 0; i < g->Count(); ++i)
            for (int32_t k = 0; k < g->Get(i)->Count(); ++k) g->Get(i)->Get(k)->BuildAbilities();
        g->Update(3);
        g->ResetMoveBonusCaches();
    }
};

}  // namespace

TEST_F(MoveRules, StackAbilitiesAnswerAndSpeedTheMove) {
    faction(Orvali)->SetAILevel(0);
    TGroup* g = group(Orvali, 0, "Column");
    addUnit(g, quick);
    addUnit(g, slow);
    const int32_t plain = ratioOf(g, 0, slow);
    EXPECT_FALSE(g->HasAbility(1));

    // A stack terrain bonus of 20 on plains (terrain 0), at level 2: 25.
    // It counts only while the stack has a kind-1 ability.
    give(slow, addAbility(2, apUnit, 20, 40, 0), 2);
    refresh(g);
    EXPECT_EQ(ratioOf(g, 0, slow), plain);

    give(quick, addAbility(1, apGroup, 0, 41));
    refresh(g);
    EXPECT_TRUE(g->HasAbility(1));
    EXPECT_FALSE(g->HasAbility(20));
    EXPECT_EQ(g->GetGroupTerrainMoveBonus(0), 25);
    EXPECT_EQ(ratioOf(g, 0, slow), plain + 25);
    EXPECT_EQ(g->GetGroupTerrainMoveBonus(5), 0);

    // A commander's terrain bonus (kind 3) adds to it, on its terrain (a
    // commander of ample command, activated: no penalty scales the sum).
    Settings().ldrCommandMaximaRank1 = 20;
    addUnit(g, scout)->Activation = 1;
    refresh(g);
    ASSERT_NE(g->GetLeader(), nullptr);
    const int32_t led = ratioOf(g, 0, slow);
    give(scout, addAbility(3, apUnit, 10, 42, 0));
    refresh(g);
    EXPECT_EQ(g->GetLeaderTerrainMoveBonus(0), 10);
    EXPECT_EQ(g->GetLeaderTerrainMoveBonus(5), 0);
    EXPECT_EQ(ratioOf(g, 0, slow), led + 10);
}

TEST_F(MoveRules, OnlyTheCarriedGroupMovesAtTheCarriersPace) {
    TGroup* fleet = group(Orvali, 5, "Fleet");
    TUnit* cog = addUnit(fleet, ship);
    TGroup* army = group(Orvali, 5, "Army");
    TUnit* foot = addUnit(army, quick);
    const int32_t alone = cog->GetMoveCost(5, 6, false);
    fleet->MakeLinking(army);
    army->InCreation = true;
    army->SetEndSubSpace(6);
    army->InCreation = false;
    ASSERT_EQ(army->GetTransportState(), 6);
    ASSERT_EQ(fleet->GetTransportState(), 4);
    cog->ClearMoveCostCache();
    EXPECT_EQ(cog->GetMoveCost(5, 6, false), alone);  // the carrier pays its sea
    EXPECT_EQ(foot->GetMoveCost(5, 6, false), std::min(Calendar().DaysPerTurn - 1, 5));
    // Over land the carrier finds its own way barred.
    cog->ClearMoveCostCache();
    EXPECT_EQ(cog->GetMoveCost(5, 2, false), ImpassableCost);
}

TEST_F(MoveRules, ASavedDayCountAtTheTopOfTheRangeArrivesInsteadOfWrapping) {
    TGroup* g = group(Orvali, 0, "Column");
    TUnit* u = addUnit(g, quick);
    ASSERT_TRUE(order(g, 1));
    u->MoveTarget = 1;
    u->MoveDays = INT32_MAX;
    EXPECT_EQ(runDays(faction(Orvali), 3, "Column"), 1);
    EXPECT_EQ(g->StartSubSpace, 1);
    EXPECT_GE(u->MoveDays, 0);

    // Days added to a leg in progress stay at the top too.
    TGroup* h = group(Orvali, 0, "Second");
    TUnit* v = addUnit(h, quick);
    ASSERT_TRUE(order(h, 2));
    v->MoveTarget = 1;
    v->MoveDays = INT32_MAX - 1;
    h->SetUnitsLegDays(1, 5);
    EXPECT_EQ(v->MoveDays, INT32_MAX);
}

TEST_F(MoveRules, AFleetsFreeCapacityDeductsWhatItCarries) {
    give(ship, addAbility(2, apGroup, 30, 43));  // room for 30
    Models().Get(quick)->Weight = 12;
    TGroup* fleet = group(Orvali, 5, "Fleet");
    addUnit(fleet, ship);
    addUnit(fleet, quick);
    refresh(fleet);
    ASSERT_EQ(fleet->GetKind(), 2);
    ASSERT_EQ(fleet->GetTransportCapacity(), 30);
    // At sea the foot must be carried; on the plains it walks.
    EXPECT_EQ(fleet->GetCarriedWeight(1), 12);
    EXPECT_EQ(fleet->GetCarriedWeight(0), 0 + Models().Get(ship)->Weight);
    EXPECT_EQ(fleet->GetFreeTransportCapacity(), 18);
    EXPECT_TRUE(fleet->CanCarryOwnOnTerrain(1));
    // A load too heavy for the fleet, and one that cannot be carried at all.
    addUnit(fleet, quick, 2);
    refresh(fleet);
    EXPECT_EQ(fleet->GetFreeTransportCapacity(), -6);
    EXPECT_FALSE(fleet->CanCarryOwnOnTerrain(1));
    Models().Get(quick)->Weight = -999;
    refresh(fleet);
    EXPECT_EQ(fleet->GetCarriedWeight(1), INT32_MAX);
    EXPECT_EQ(fleet->GetFreeTransportCapacity(), 30);
}

// A hold read from its file (which says "UNIT": the reader makes every hold
// act on the stack) gives the fleet its room, and the room follows the load:
// empty, partly loaded, full.
TEST_F(MoveRules, AHoldReadFromItsFileGivesTheFleetRoomThatFollowsTheLoad) {
    const TAbiDefs& read = CreateAbiDefs(orbtest::fixture("forces/holds"));
    ASSERT_EQ(read.Count(), 1);
    ASSERT_EQ(read.Get(0)->Appliance, apGroup);
    give(ship, 0);
    Models().Get(quick)->Weight = 10;
    TGroup* fleet = group(Orvali, 5, "Fleet");
    addUnit(fleet, ship);
    TGroup* company = group(Orvali, 5, "Company");
    addUnit(company, quick);
    refresh(fleet);
    ASSERT_EQ(fleet->GetKind(), 2);
    EXPECT_EQ(fleet->Get(0)->GetTransportCapacity(), 30);

    struct Step {
        const char* name;
        int32_t aboard;  // foot elements carried by the fleet itself
        int32_t freeRoom;
        bool takesOneMore;
    };
    const Step steps[] = {
        {"empty", 0, 30, true},
        {"partly loaded", 1, 20, true},
        {"full", 3, 0, false},
    };
    int32_t aboard = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        for (; aboard < s.aboard; ++aboard) addUnit(fleet, quick);
        refresh(fleet);
        EXPECT_EQ(fleet->GetTransportCapacity(), 30);
        EXPECT_EQ(fleet->GetFreeTransportCapacity(), s.freeRoom);
        EXPECT_EQ(fleet->CanCarryInto(5, nullptr, company), s.takesOneMore);
    }
    // Without the ship the foot have nothing to carry them at sea.
    EXPECT_FALSE(fleet->CanCarryInto(5, fleet->Get(0), company));
}

// A stack's weather ability (kind 24) scales the hits its elements lose to
// harsh weather; in fair weather a loss is whole.
TEST_F(MoveRules, AStacksWeatherAbilityScalesItsWeatherLosses) {
    TGroup* g = group(Orvali, 0, "Column");
    addUnit(g, slow);
    give(slow, addAbility(24, apGroup, -50, 42));
    refresh(g);
    TSubUnit* e = g->Get(0)->Get(0);
    e->SetHits(10);
    TerrainDefs().Get(0)->Harshness[3] = 1;
    struct Case {
        int32_t weather;
        bool group;
        int32_t factor, hitsLeft;
    } cases[] = {{0, true, 100, 6}, {3, false, 100, 2}, {3, true, 50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weather << " " << c.group);
        game().Weather->SetWeather(0, c.weather);
        EXPECT_EQ(e->GetWeatherFactor(c.group, false), c.factor);
        // 4 hits scaled to a whole number: no die decides the rounding.
        EXPECT_EQ(e->LoseHits(4, c.group, false), c.hitsLeft == 0);
        EXPECT_EQ(e->Hits, c.hitsLeft);
    }
}
