// A group's shares by family, its weighted picks by role, the leaders
// that go with a split-off group, and the tests of raiding, sieges and the
// battle ground.
#include "MoveWorld.h"
#include "world/URegionCommon.h"

using namespace forcestest;

namespace {

class GroupRoles : public MoveWorld {
protected:
    GroupRoles() {
        Models().Get(quick)->IsSupport = false;
        Models().Get(scout)->IsSupport = true;
        Models().Get(scout)->Strategic = 3;  // leader picks weigh by ratings
    }
    int32_t addFamilyModel(int32_t family) {
        const TModel* base = Models().Get(quick);
        auto m = std::make_unique<TModel>();
        m->MoveType = base->MoveType;
        m->MoveRatio = base->MoveRatio;
        m->Hits = base->Hits;
        m->Cohesion = base->Cohesion;
        m->IsSupport = false;
        m->UID = Models().Count();
        m->Name = "Family " + std::to_string(family);
        m->Family = family;
        TModel::FamilyClass(family, m->Kind, m->Domain, m->SubType);
        const int32_t uid = m->UID;
        Models().Add(std::move(m));
        return uid;
    }
    static int32_t leaderCount(TGroup* g) {
        int32_t n = 0;
        for (int32_t i = 0; i < g->Count(); ++i)
            if (g->Get(i)->IsLoneLeader()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(GroupRoles, SharesCountElementsOfTroopsOnly) {
    const int32_t horse = addFamilyModel(52);  // sub-type 3, within 52..55
    const int32_t guard = addFamilyModel(34);  // family profile A
    TGroup* leaders = group(Orvali, 0);
    addUnit(leaders, scout);
    EXPECT_EQ(leaders->GetFamily52To55Percent(), 0);
    EXPECT_EQ(leaders->GetProfileAPercent(), 0);
    EXPECT_FALSE(leaders->AreUnitsInProfileA());

    TGroup* g = group(Orvali, 0);
    addUnit(g, horse, 1);
    addUnit(g, guard, 2);
    addUnit(g, quick, 3);
    addUnit(g, scout);  // a lone leader counts for nothing
    // Elements: one of family 52, two of profile A, out of six.
    EXPECT_EQ(g->GetFamily52To55Percent(), 17);
    EXPECT_EQ(g->GetProfileAPercent(), 33);
    EXPECT_FALSE(g->AreUnitsInProfileA());

    TGroup* guards = group(Orvali, 0);
    addUnit(guards, guard);
    addUnit(guards, scout);
    EXPECT_TRUE(guards->AreUnitsInProfileA());
}

TEST_F(GroupRoles, PicksByRoleLeaveOutWhatTheFlagsExclude) {
    TGroup* g = group(Orvali, 0);
    TUnit* foot = addUnit(g, quick);
    TUnit* leader = addUnit(g, scout);
    TByteSet any;
    for (int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(g->PickUnitByRole(any, 2048 | 1), foot);
        EXPECT_EQ(g->PickUnitByRole(any, 1024 | 1), leader);
    }
    TByteSet line;
    line.set(4);  // no unit of sub-type 4
    EXPECT_EQ(g->PickUnitByRole(line, 1), nullptr);
    EXPECT_EQ(g->PickUnitBySubType(line, true, 0), foot);
    EXPECT_EQ(g->PickUnitWithAttribute("*NoSuchAttribute*", true, true), nullptr);
}

TEST_F(GroupRoles, ASplitTakesASpareLeaderOnlyWhenAsked) {
    Settings().ldrOutOfChainCmdCoeff = 100;
    TGroupSplitRequest request;
    for (const bool balance : {false, true}) {
        SCOPED_TRACE(balance);
        TGroup* army = group(Orvali, 2, balance ? "Balanced" : "Plain");
        for (int32_t i = 0; i < 4; ++i) addUnit(army, quick);
        addUnit(army, scout);
        addUnit(army, scout);
        ASSERT_GE(army->GetCmdMargin(), Settings().ldrCommandMaximaRank1);
        TUnit* commander = army->GetLeaderUnit();
        ASSERT_NE(commander, nullptr);
        InitSplitRequest(request);
        request.BalanceLeaders = balance;
        request.LineTake = 2;
        TGroup* part = army->Split(request);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(leaderCount(part), balance ? 1 : 0);
        EXPECT_EQ(army->GetLeaderUnit(), commander);  // the commander stays
    }

    // A commander without a spare leader keeps to its group.
    TGroup* thin = group(Orvali, 2, "Thin");
    for (int32_t i = 0; i < 4; ++i) addUnit(thin, quick);
    addUnit(thin, scout);
    InitSplitRequest(request);
    request.LineTake = 2;
    TGroup* part = thin->Split(request);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(leaderCount(part), 0);
    EXPECT_EQ(leaderCount(thin), 1);
}

TEST_F(GroupRoles, WithoutStructuresThereIsNothingToPillageOrBesiege) {
    TGroup* g = group(Orvali, 0);
    addUnit(g, quick);
    addUnit(g, scout);
    EXPECT_FALSE(g->CanPillageRegion(0));
    EXPECT_FALSE(g->IsBesiegingUnopposed());
    // Outside any structure the battle is fought on the region's terrain.
    g->SetInStructure(1);
    int32_t level = -1;
    EXPECT_EQ(g->GetBattleTerrain(level), RegionDefs().GetTerrainDef(0));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(g->GetSiegeAttackValue(), 0);
    EXPECT_EQ(g->GetSiegeDefenceValue(), 0);
}

TEST_F(GroupRoles, ASiegeAbilityAddsItsLevelAndUsesLessOneToItsSide) {
    // No artillery: the values are the abilities' terms alone.
    struct Row {
        const char* what;
        int32_t level, uses, forAttack, forDefence;
        int32_t attack, defence;
    };
    const Row rows[] = {
        {"level 1, no uses", 1, 0, 1, 0, 0, 0},
        {"level 3, no uses", 3, 0, 1, 0, 2, 0},
        {"level 2 with 2 uses", 2, 2, 1, 0, 3, 0},
        {"for the defence only", 2, 2, 0, 1, 0, 3},
        {"for both", 4, 1, 1, 1, 4, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TAbiDef def;
        def.Kind = 9;
        def.Appliance = apGroup;
        def.Params[0] = row.forAttack;
        def.Params[1] = row.forDefence;
        TGroup* g = group(Orvali, 0);
        TUnit* u = addUnit(g, quick);
        auto holder = std::make_unique<TAbiSubU>();
        holder->Definition = &def;
        holder->Level = row.level;
        holder->MaxUse = row.uses;
        u->Get(0)->Abilities.push_back(std::move(holder));
        g->Update(4);
        EXPECT_EQ(g->GetSiegeAttackValue(), row.attack);
        EXPECT_EQ(g->GetSiegeDefenceValue(), row.defence);
        u->Get(0)->Abilities.clear();
    }
}

// A unit's condition joins hits and cohesion; the group's leaves its lone
// leaders out, and a stack being built is not updated until released.
TEST_F(GroupRoles, ConditionJoinsHitsAndCohesion) {
    Settings().rulCohesion = true;
    TGroup* g = group(Orvali, 0);
    TUnit* worn = addUnit(g, quick);
    TUnit* fresh = addUnit(g, quick);
    addUnit(g, scout);         // a lone leader: left out of the mean
    worn->SetHitsAll(6);       // of 10
    worn->SetCohesionAll(10);  // of 50
    const int32_t hits = worn->GetHitsPercent();
    const int32_t cohesion = worn->GetCohesionPercent();
    ASSERT_LT(cohesion, hits);
    EXPECT_EQ(worn->GetCondition(true), cohesion);
    EXPECT_EQ(worn->GetCondition(false), RoundHalfEven(int64_t{hits} + cohesion, 2));
    EXPECT_EQ(g->GetConditionPercent(true), (cohesion + fresh->GetCondition(true)) / 2);
    Settings().rulCohesion = false;
    EXPECT_EQ(worn->GetCondition(true), hits);

    TGroup* leaders = group(Orvali, 0);
    addUnit(leaders, scout);
    EXPECT_EQ(leaders->GetConditionPercent(true), 100);

    // Update sorts the leaders to the front: not while the flag holds.
    TGroup* building = group(Orvali, 0);
    addUnit(building, quick);
    building->UpdateSuspended = true;
    TUnit* captain = addUnit(building, scout);
    building->Update(4);
    EXPECT_NE(building->Get(0), captain);
    building->UpdateSuspended = false;
    building->Update(4);
    EXPECT_EQ(building->Get(0), captain);
}

// A split request's third pair moves supply units, as many as asked while
// the group keeps its share of them, and never the HQ-tagged unit unless
// the rules let HQ units carry supply.
TEST_F(GroupRoles, ASplitsThirdPairMovesSupplyUnits) {
    const int32_t wagons = addFamilyModel(72);
    struct Case {
        const char* what;
        int32_t take, keep;
        bool hqCarries;
        int32_t moved;
    };
    const Case cases[] = {
        {"one of two wagons", 1, 1, false, 1},
        {"both wagons, the HQ unit stays", 5, 0, false, 2},
        {"an HQ unit carrying supply may go too", 5, 0, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().rulHQActAsSupply = c.hqCarries;
        TGroup* army = group(Orvali, 2, c.what);
        for (int32_t i = 0; i < 3; ++i) addUnit(army, quick);
        addUnit(army, wagons);
        addUnit(army, wagons);
        TUnit* hq = addUnit(army, quick);
        hq->HQTag = "Third Banner";
        TGroupSplitRequest request;
        InitSplitRequest(request);
        request.BalanceLeaders = false;
        request.SupplyTake = c.take;
        request.SupplyKeep = c.keep;
        TGroup* part = army->Split(request);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->Count(), c.moved);
        for (int32_t i = 0; i < part->Count(); ++i)
            EXPECT_TRUE(part->Get(i)->IsHQUnit());  // the supply test
        bool hqStayed = false;
        for (int32_t i = 0; i < army->Count(); ++i) hqStayed |= army->Get(i) == hq;
        EXPECT_EQ(hqStayed, !c.hqCarries);
        EXPECT_GE(army->Count(), 1);
    }
}

// The force windows' unit list never keeps a unit that left its group or
// a group that was removed: the removal reads no listed unit.
TEST_F(GroupRoles, TheWindowsUnitListForgetsUnitsThatLeave) {
    TGroup* g = group(Orvali, 0);
    TUnit* a = addUnit(g, quick);
    addUnit(g, quick, 2);
    TFaction* f = g->GetFaction();
    ASSERT_NE(f, nullptr);
    f->BuildUnitList(5, -1);
    const auto listed = [&](const TUnit* u) {
        return std::find(f->UnitList.begin(), f->UnitList.end(), u) != f->UnitList.end();
    };
    ASSERT_TRUE(listed(a));
    g->DeleteUnit(a, false);
    EXPECT_FALSE(listed(a));
    EXPECT_FALSE(f->UnitList.empty());
    f->KillGroup(g, false);
    EXPECT_TRUE(f->UnitList.empty());
}
