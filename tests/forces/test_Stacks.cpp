// What a stack may do and who sees it: the command penalty with and without
// a GHQ in range, a GHQ's attached stacks in group order, the rules of
// engagement, special-order transitions, who sees whom, the patrol value
// and a long name in a narrow label.
#include <functional>

#include "ForcesWorld.h"

using namespace forcestest;

namespace {

class Stacks : public ForcesWorld {
protected:
    Stacks() {
        for (int32_t f = 0; f < game().Factions->Count(); ++f) faction(f)->SetAILevel(0);
    }

    // Adds a unit of one element of each model to the group; every unit is
    // of one Keshan definition (command cost 1).
    TUnit* unit(TGroup* g, std::initializer_list<int32_t> models) {
        TUnit* u = g->AddUnit(std::make_unique<TUnit>(nextUnit_++, "Unit"));
        u->UnitType = KeshanUnitDef;
        for (int32_t m : models) {
            TSubUnit* e = u->Add(std::make_unique<TSubUnit>(nextElement_++, m));
            e->FactionUID = g->FactionUID;
            e->Hits = Models().Get(m)->Hits;
        }
        g->Update(3);
        return u;
    }

    int32_t nextUnit_ = 600, nextElement_ = 6000;
};

TEST_F(Stacks, CommandPenaltyOfAnOverloadedStack) {
    Settings().ldrCommandMaximaRank1 = 8;
    TGroup* g = group(Keshan, 3);
    unit(g, {FieldCommander});
    for (int i = 0; i < 9; ++i) unit(g, {LineInfantry});
    EXPECT_EQ(g->GetCmdCapacity(), 8);
    EXPECT_EQ(g->GetCmdUsed(), 10);
    // min(100 - 8 x 100 / 10, 5 x (10 - 8), 35)
    EXPECT_EQ(g->GetCmdPenalty(), 10);

    TGroup* leaderless = group(Keshan, 3);
    for (int i = 0; i < 3; ++i) unit(leaderless, {LineInfantry});
    EXPECT_EQ(leaderless->GetCmdPenalty(), 15);
    // The highest AI levels cap the penalty.
    faction(Keshan)->SetAILevel(4);
    leaderless->Update(3);
    EXPECT_EQ(leaderless->GetCmdPenalty(), 5);

    TGroup* rebels = group(Rebels, 3);
    for (int i = 0; i < 3; ++i) unit(rebels, {LineInfantry});
    EXPECT_EQ(rebels->GetCmdPenalty(), 0);
}

TEST_F(Stacks, AGHQInRangeRaisesTheCapacityOfItsHQStacks) {
    const std::string tent = "Great Tent of the Khagan";
    TGroup* ghq = group(Keshan, 3, "Army");
    TUnit* khagan = unit(ghq, {StackKhan});
    khagan->Get(0)->Promotions = 1;  // rank 3
    khagan->GHQTag = tent;
    ghq->Update(3);
    ASSERT_TRUE(ghq->IsGHQStack());
    ASSERT_NE(ghq->GetGHQLeader(), nullptr);
    const int32_t strategic = ghq->GetGHQLeader()->Strategic();

    TGroup* corps = group(Keshan, 3, "Corps");
    TUnit* khan = unit(corps, {StackKhan});
    khan->HQTag = tent;
    for (int i = 0; i < 6; ++i) unit(corps, {StackLancers});
    corps->Update(3);
    ASSERT_TRUE(corps->IsHQStack());
    EXPECT_EQ(corps->GetParentGHQ(), ghq);
    const int32_t near = corps->GetCmdCapacity();
    const int32_t nearPenalty = corps->GetCmdPenalty();

    // The same corps out of the GHQ's radius (no link joins the regions).
    TGroup* far = group(Keshan, 5, "Far Corps");
    TUnit* farKhan = unit(far, {StackKhan});
    farKhan->HQTag = tent;
    for (int i = 0; i < 6; ++i) unit(far, {StackLancers});
    far->Update(3);
    ASSERT_TRUE(far->IsHQStack());
    EXPECT_EQ(near, far->GetCmdCapacity() + strategic);
    EXPECT_LT(nearPenalty, far->GetCmdPenalty());

    // Detached, the corps is a simple stack again.
    corps->DetachFromGHQ();
    EXPECT_TRUE(corps->IsSimpleStack());
    EXPECT_TRUE(khan->HQTag.empty());
}

// A GHQ lists its attached stacks in the faction's group order, also when
// a stack's link is noted again after the command table was built (the
// table then holds it last).
TEST_F(Stacks, AGHQListsItsAttachedStacksInGroupOrder) {
    const std::string tent = "Great Tent of the Khagan";
    TGroup* ghq = group(Keshan, 3, "Army");
    TUnit* khagan = unit(ghq, {StackKhan});
    khagan->Get(0)->Promotions = 1;
    khagan->GHQTag = tent;
    ghq->Update(3);
    std::vector<TGroup*> corps;
    std::vector<TUnit*> khans;
    for (int i = 0; i < 3; ++i) {
        TGroup* c = group(Keshan, 3, "Corps");
        khans.push_back(unit(c, {StackKhan}));
        khans.back()->HQTag = tent;
        unit(c, {StackLancers});
        c->Update(3);
        ASSERT_EQ(c->GetParentGHQ(), ghq);
        corps.push_back(c);
    }
    ghq->CalcChildHQs();
    EXPECT_EQ(ghq->GetChildHQs(), corps);

    // The first corps leaves and comes back through the built table.
    khans[0]->HQTag.clear();
    corps[0]->CalcParentGHQ(false);
    ghq->CalcChildHQs();
    EXPECT_EQ(ghq->GetChildHQs(), (std::vector<TGroup*>{corps[1], corps[2]}));
    khans[0]->HQTag = tent;
    corps[0]->CalcParentGHQ(false);
    ghq->CalcChildHQs();
    EXPECT_EQ(ghq->GetChildHQs(), corps);
}

TEST_F(Stacks, RulesOfEngagementFollowPostureAndActivation) {
    TGroup* g = group(Keshan, 3);
    TUnit* lead = unit(g, {FieldCommander});
    unit(g, {LineInfantry});
    g->Posture = 2;
    g->ROE = 1;
    g->ValidateROE();
    EXPECT_EQ(g->GetROE(), 3);

    lead->Activation = 0;
    g->Posture = 0;
    g->ROE = 0;
    g->ValidateROE();
    EXPECT_EQ(g->GetROE(), 2);

    Settings().rulROE = false;
    g->SetROE(0);
    EXPECT_EQ(g->GetROE(), 1);
    EXPECT_EQ(g->ROE, 2);
}

TEST_F(Stacks, SpecialOrderTransitions) {
    TGroup* g = group(Keshan, 3);
    TUnit* lead = unit(g, {FieldCommander});
    lead->Activation = 1;
    unit(g, {LineInfantry});
    for (int32_t n : {-1, 37, 0, 11, 15, 28, 35}) EXPECT_FALSE(g->CanUseSpecOrder(n)) << n;
    for (int32_t n : {23, 24, 25, 30, 36}) EXPECT_TRUE(g->CanUseSpecOrder(n)) << n;

    // A time-using order keeps its delay; without one the delay is 0.
    EXPECT_TRUE(g->SetSpecOrder(2, true, false));
    g->SpecOrderDelay = 5;
    EXPECT_TRUE(g->SetSpecOrder(13, true, false));
    EXPECT_EQ(g->SpecOrderDelay, 5);
    EXPECT_FALSE(g->SetSpecOrder(2, false, false));
    EXPECT_EQ(g->SpecOrderDelay, 0);
    EXPECT_TRUE(g->HasSpecOrder(13));
    TByteSet none;
    g->ResetSpecOrders(none);
    EXPECT_FALSE(g->HasAnySpecOrder());

    // Assault does not outlive a defensive posture.
    g->Posture = 1;
    g->SetSpecOrder(6, true, false);
    g->Update(3);
    EXPECT_FALSE(g->HasSpecOrder(6));
    g->Posture = 0;
    g->SetSpecOrder(6, true, false);
    g->Update(3);
    EXPECT_TRUE(g->HasSpecOrder(6));
    // An inactive stack may not assault.
    lead->Activation = 0;
    g->RecheckSpecOrders();
    EXPECT_FALSE(g->HasSpecOrder(6));

    // A fixed group keeps only the orders open to fixed groups and those
    // without gates.
    g->Get(1)->Fixing = 1;
    g->RecheckSpecOrders();
    EXPECT_TRUE(g->CanUseSpecOrder(1));
    EXPECT_FALSE(g->CanUseSpecOrder(13));
    EXPECT_FALSE(g->CanUseSpecOrder(6));
    EXPECT_TRUE(g->CanUseSpecOrder(24));

    TByteSet land, naval;
    GetOfferedSpecOrders(0, land);
    GetOfferedSpecOrders(2, naval);
    EXPECT_TRUE(land.test(13));
    EXPECT_FALSE(land.test(14));
    EXPECT_TRUE(naval.test(14));
    EXPECT_EQ(land.count(), 29u);
    EXPECT_EQ(naval.count(), 14u);
}

TEST_F(Stacks, WhoSeesWhom) {
    TGroup* hidden = group(Keshan, 3);
    unit(hidden, {LineInfantry});
    const int32_t h = hidden->GetHideValue(0);
    ASSERT_GE(h, 1);
    TRegion* sight = faction(Orvali)->Regions.Fetch(3, true);

    EXPECT_TRUE(hidden->IsSeenBy(faction(Keshan), 0));
    EXPECT_EQ(hidden->GetSeenMargin(faction(Keshan), 0), 255);

    sight->SetAirRecoMod(h);
    EXPECT_TRUE(hidden->IsSeenBy(faction(Orvali), 0));
    sight->SetAirRecoMod(h - 1);
    // One short, and the region lies in no theater: not seen, and said so.
    EXPECT_FALSE(hidden->IsSeenBy(faction(Orvali), 0));
    EXPECT_TRUE(log.contains("Unable to find the theater"));
    // The AI's detection bonus needs some detection to build on.
    faction(Orvali)->SetAILevel(2);
    EXPECT_EQ(hidden->IsSeenBy(faction(Orvali), 0), h - 1 > 0);

    Settings().FoWActivated = false;
    EXPECT_TRUE(hidden->IsSeenBy(faction(Orvali), 0));
    EXPECT_EQ(hidden->GetSeenMargin(faction(Orvali), 0), 255);
}

TEST_F(Stacks, HideEvasionAndPatrol) {
    TGroup* g = group(Keshan, 3);
    unit(g, {LineInfantry});
    g->InStructure = 1;
    g->ResetVisibilityCaches();
    EXPECT_EQ(g->GetHideValue(0), 1);
    EXPECT_EQ(g->GetEvasion(), 1);

    TGroup* leaders = group(Keshan, 3);
    unit(leaders, {FieldCommander});
    leaders->InStructure = 1;
    leaders->ResetVisibilityCaches();
    EXPECT_GE(leaders->GetHideValue(0), 1);

    // A patrol sum of 81 entrenched twice: 81 -> 90 -> 100.
    Models().Get(LineInfantry)->Patrol = 81;
    TGroup* patrol = group(Keshan, 3);
    TUnit* u = unit(patrol, {LineInfantry});
    u->Get(0)->SetCohesion(u->Get(0)->MaxCohesion());
    patrol->ResetVisibilityCaches();
    ASSERT_EQ(patrol->GetPatrolValue(), 81);
    patrol->Trench = 2;
    patrol->ResetVisibilityCaches();
    EXPECT_EQ(patrol->GetPatrolValue(), 100);
}

// The kept hide value and evasion follow what they are worked out from: a
// value first asked before a change (the map asks between the days of a
// turn) equals one worked out afresh after it.
TEST_F(Stacks, TheKeptHideValueAndEvasionFollowTheirInputs) {
    struct Case {
        const char* what;
        std::function<void(TGroup&, int32_t& weather)> change;
    };
    const Case cases[] = {
        {"hide modifier", [](TGroup& g, int32_t&) { g.HideMod += 2; }},
        {"into a structure", [](TGroup& g, int32_t&) { g.InStructure = 1; }},
        {"another region", [](TGroup& g, int32_t&) { g.StartSubSpace = 5; }},
        {"passive posture", [](TGroup& g, int32_t&) { g.Posture = 2; }},
        {"river move", [](TGroup& g, int32_t&) { g.SetSpecOrder(21, true, true); }},
        {"garrison", [](TGroup& g, int32_t&) { g.Get(0)->GarrisonRegion = g.StartSubSpace; }},
        {"weather", [](TGroup&, int32_t& weather) { weather = 1; }},
    };
    // Every stack counts as large, so that its posture tells.
    Settings().ldrCommandMaximaRank1 = 0;
    int32_t changed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup* g = group(Keshan, 3);
        unit(g, {LineInfantry});
        // Above the lowest hide value, where changes show.
        g->HideMod = 3;
        int32_t weather = 0;
        const int32_t hideBefore = g->GetHideValue(weather), evasionBefore = g->GetEvasion();
        c.change(*g, weather);
        const int32_t hideKept = g->GetHideValue(weather), evasionKept = g->GetEvasion();
        g->ResetVisibilityCaches();
        EXPECT_EQ(hideKept, g->GetHideValue(weather));
        EXPECT_EQ(evasionKept, g->GetEvasion());
        changed += hideKept != hideBefore || evasionKept != evasionBefore;
    }
    // Most changes move a value, or the table proves little.
    EXPECT_GE(changed, 4);
}

TEST_F(Stacks, ALongNameInANarrowLabel) {
    TGroup* g = group(Keshan, 3, "Army of the Seven Rivers and the Salt Marches");
    game().LabelWidth = 200;
    g->SplitNameInLines();
    EXPECT_FALSE(g->NameLine1.empty());
    // Below the narrowest letter the lines end empty instead of looping.
    game().LabelWidth = 3;
    g->SplitNameInLines();
    EXPECT_TRUE(g->NameLine1.empty());
    EXPECT_TRUE(g->NameLine2.empty());
    game().LabelWidth = 0;
    g->SplitNameInLines();
    EXPECT_TRUE(g->NameLine1.empty());
}

}  // namespace

// A stack whose elements are released keeps the kind they gave it (a unit
// without a definition takes its kind from its first element: without the
// elements it would count as land) and no link to its commander.
TEST_F(Stacks, ReleasedElementsLeaveTheirUIDsAndTheStacksKind) {
    TGroup* fleet = group(Keshan, 1, "Fleet");
    TUnit* ships = unitOf(fleet, {MerchantTransport, MerchantTransport}, -1);
    TGroup* army = group(Keshan, 1, "Army");
    TUnit* led = unitOf(army, {FieldCommander, LineInfantry});
    TUnit* foot = unitOf(army, {LineInfantry});
    fleet->Update(4);
    army->Update(4);
    ASSERT_EQ(fleet->GetKind(), 2);
    ASSERT_NE(army->GetLeader(), nullptr);
    const std::vector<std::vector<int32_t>> armyUIDs = {{led->Get(0)->UID, led->Get(1)->UID},
                                                        {foot->Get(0)->UID}};
    const std::vector<std::vector<int32_t>> fleetUIDs = {{ships->Get(0)->UID, ships->Get(1)->UID}};
    EXPECT_EQ(army->ReleaseElements(), armyUIDs);
    EXPECT_EQ(fleet->ReleaseElements(), fleetUIDs);
    EXPECT_EQ(led->Count() + foot->Count() + ships->Count(), 0);
    EXPECT_EQ(fleet->GetKind(), 2);
    EXPECT_EQ(army->GetKind(), 0);
    EXPECT_EQ(army->GetLeader(), nullptr);
    EXPECT_TRUE(army->CurrentSubUnitList().empty());
}
