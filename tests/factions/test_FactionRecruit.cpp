// Raising units: the saved pool, the kept build tests, the costs, and the
// script's mobilization and demobilization.
#include <gtest/gtest.h>

#include "factionmods/UColonialModule.h"
#include "forces/ForcesWorld.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UGameDB.h"
#include "support/TestSupport.h"
#include "world/UArea.h"

using namespace forcestest;

namespace {

// The same number is the index of the definition in UnitDefs() and its key in the pool, so
// riders() and SetForcePool(Riders, n) speak of one definition.
constexpr int32_t Riders = 0;  // Keshan Horde Riders: four and two elements

// The fixture opens the conditions for raising riders, and each test then closes or narrows one of
// them. What is still missing after construction is a region to raise them in, from hold(), and an
// entry in the pool.
class FactionRecruit : public ForcesWorld {
protected:
    FactionRecruit() {
        CreateTerrainDefs(demo("GameData/Terrains"));  // clear land everywhere
        Settings().rulerChangeUnitToForcePool = 0;
        // Both areas at -1 tie the definition to no area. The colonial test sets Area to 0 to
        // bring that restriction back.
        riders().Area = riders().AltArea = -1;
        riders().BuildRule = 5;  // the wilds: no city, no ownership needed
    }
    // The terrain definitions sit in GameDB(), not in the fixture, so they have to be dropped by
    // hand to keep them from outlasting the test.
    ~FactionRecruit() override { GameDB().TerrainDefs.reset(); }
    TUnitDef& riders() { return *UnitDefs().At(Riders); }
    TFaction* keshan() { return faction(Keshan); }
    // Gives Keshan full control of the region. The commons are recalculated last, so that they are
    // worked out from the control and loyalty just set.
    void hold(int32_t region) {
        TRegion* r = keshan()->Regions.Fetch(region, true);
        r->Control = 100;
        r->SetLoyalty(80);
        game().CalcRegionCommons(16);
    }
    // Counts over all groups of the faction, because a recruit may stand in a group of its own and
    // the group count alone would not tell how many units there are.
    int32_t units() {
        int32_t n = 0;
        for (int32_t g = 0; g < keshan()->GroupCount(); ++g) n += keshan()->GetGroup(g)->Count();
        return n;
    }
};

}  // namespace

TEST_F(FactionRecruit, PoolChangesDropEntriesBelowOneAndStayInTheSavedText) {
    TFaction* f = keshan();
    struct Row {
        const char* what;
        void (*change)(TFaction&);
        const char* text;
    };
    // Each change starts from an empty pool, whose saved text is "NULL"; otherwise the text is
    // pairs of definition and number.
    const Row rows[] = {
        {"a missing entry set to 0 is not made", [](TFaction& k) { k.SetForcePool(7, 0); }, "NULL"},
        {"a missing entry lowered is not made", [](TFaction& k) { k.ChangeForcePool(7, -2); },
         "NULL"},
        {"a raise makes the entry", [](TFaction& k) { k.ChangeForcePool(7, 3); }, "7|3|"},
        {"a lowering to 0 removes it",
         [](TFaction& k) {
             k.ChangeForcePool(7, 3);
             k.ChangeForcePool(7, -3);
         },
         "NULL"},
        {"a negative value removes it",
         [](TFaction& k) {
             k.SetForcePool(7, 4);
             k.SetForcePool(7, -1);
         },
         "NULL"},
        {"part of an entry changes type, added to what the other holds",
         [](TFaction& k) {
             // Three of the four move: 4 - 3 leaves 1 under type 7, and 1 + 3 makes 4 under type
             // 8.
             k.SetForcePool(7, 4);
             k.SetForcePool(8, 1);
             EXPECT_TRUE(k.ChangePoolUnitType(7, 8, 3));
         },
         "7|1|8|4|"},
        {"asking more than there is moves the whole entry",
         [](TFaction& k) {
             // Five are asked for but only two are there, so two move, the call still succeeds,
             // and the emptied entry 7 leaves the pool.
             k.SetForcePool(7, 2);
             EXPECT_TRUE(k.ChangePoolUnitType(7, 8, 5));
         },
         "8|2|"},
        {"an empty entry moves nothing",
         [](TFaction& k) { EXPECT_FALSE(k.ChangePoolUnitType(7, 8, -1)); }, "NULL"},
        {"a generation upgrades in place and merges with the upgrade's entry",
         [](TFaction& k) {
             // Definition 7 belongs to the generation and names 8 as its upgrade, so its 2 join
             // the 1 already there and make 3. These edits to the definitions outlast the row, as
             // the loop resets only the pool.
             UnitDefs().At(7)->PoolGeneration = "Old";
             UnitDefs().At(7)->TrainAutoUpg = 8;
             k.SetForcePool(7, 2);
             k.SetForcePool(8, 1);
             EXPECT_TRUE(k.UpgradePoolGeneration("Old", false));
             EXPECT_FALSE(k.UpgradePoolGeneration("Gone", false));
         },
         "8|3|"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Setting the text does not by itself fill the pool; ReadForcePool takes it over. Without
        // both steps a row would start from what the previous one left.
        f->SetText(ftForcePool, "NULL");
        f->ReadForcePool();
        row.change(*f);
        // The pool in memory and the saved text are compared separately, since a change that
        // reached only one of them would be lost or undone on loading.
        EXPECT_EQ(f->ForcePool.Serialize(), row.text);
        EXPECT_EQ(f->GetText(ftForcePool), row.text);
    }
}

TEST_F(FactionRecruit, APoolConversionCarriesTheAIPoolRatio) {
    TFaction* f = keshan();
    // Two definitions of one generation share the upgrade 8, which sets up the last row: 5 comes
    // before 7, so 8 receives the ratio 10 and not 30.
    UnitDefs().At(5)->PoolGeneration = UnitDefs().At(7)->PoolGeneration = "Old";
    UnitDefs().At(5)->TrainAutoUpg = UnitDefs().At(7)->TrainAutoUpg = 8;
    struct Row {
        const char* what;
        const char* ratios;  // before
        void (*convert)(TFaction&);
        const char* after;
    } rows[] = {
        {"the target takes the source's ratio", "7|30|8|60|",
         [](TFaction& k) { k.ChangePoolUnitType(7, 8, 1); }, "7|30|8|30|"},
        {"a source without one leaves the target none, read as 100", "4|20|8|60|",
         [](TFaction& k) { k.ChangePoolUnitType(7, 8, -1); }, "4|20|"},
        {"nothing moved, nothing carried", "7|30|",
         [](TFaction& k) { k.ChangePoolUnitType(9, 8, -1); }, "7|30|"},
        {"a generation's first entry gives the shared target its ratio", "5|10|7|30|",
         [](TFaction& k) { k.UpgradePoolGeneration("Old", false); }, "5|10|7|30|8|10|"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The pool holds one of 5 and two of 7, and none of 9. That is why the conversion from 9
        // moves nothing and must leave the ratios alone.
        f->SetText(ftForcePool, "5|1|7|2|");
        f->ReadForcePool();
        f->SetText(ftAIPoolRatios, row.ratios);
        row.convert(*f);
        EXPECT_EQ(f->GetText(ftAIPoolRatios), row.after);
    }
}

TEST_F(FactionRecruit, APoolDefinitionIsDrawnByItsAttributeInProportionToItsPool) {
    TFaction* f = keshan();
    UnitDefs().At(7)->Attributes = "*Levy*";
    UnitDefs().At(8)->Attributes = "*Levy*";
    f->SetForcePool(7, 1);
    f->SetForcePool(8, 3);
    // A large entry without the attribute: if the draw failed to filter, the riders would turn up
    // almost at once and fail the check in the loop.
    f->SetForcePool(Riders, 50);
    EXPECT_EQ(f->DrawPoolUnitDef("*Nobody*"), nullptr);
    int32_t eights = 0;
    for (int32_t i = 0; i < 400; ++i) {
        const TUnitDef* d = f->DrawPoolUnitDef("*Levy*");
        ASSERT_TRUE(d && (d->UID == 7 || d->UID == 8));
        eights += d->UID == 8;
    }
    // Pools of 1 and 3 give type 8 an expected 300 of 400 draws. The standard deviation is about
    // 8.7, so limits 50 away leave room for chance while still catching an even draw, which would
    // give about 200.
    EXPECT_GT(eights, 250);  // three in four
    EXPECT_LT(eights, 350);
    EXPECT_EQ(f->ForcePool.Serialize(), "7|1|8|3|0|50|");  // drawing takes nothing

    // The cost by merchandise: the money part under the money merchandise.
    GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
    TAssets cost;
    f->GetUnitDefCost(riders(), cost);
    TDoubleList list;
    f->GetUnitDefCostList(riders(), list);
    // A cost of 0 would let the comparison below pass without showing anything.
    ASSERT_GT(cost[0], 0);
    EXPECT_EQ(list.GetValue(AssetMercOfField(0)), cost[0]);
}

TEST_F(FactionRecruit, KeptBuildTestsAnswerAsAFreshTestAfterEveryBuild) {
    TFaction* f = keshan();
    hold(1);
    f->SetForcePool(Riders, 2);
    // The answer is a code: 0 means the unit can be raised, any other value is a reason against
    // it, such as 1 when the pool has none. Asking here also leaves a kept answer that the first
    // build must invalidate.
    EXPECT_EQ(f->CanRecruitInRegion(1, riders()), 0);
    // Another faction's question is its own: it has no pool.
    EXPECT_EQ(faction(Orvali)->CanRecruitInRegion(1, riders()), 1);
    for (int32_t built = 1; built <= 2; ++built) {
        TUnit* u = f->RecruitUnit(1, Riders, false);
        ASSERT_NE(u, nullptr);
        EXPECT_TRUE(u->IsNewRecruit());
        EXPECT_TRUE(u->IsBuilding());
        EXPECT_EQ(u->GetGroup()->Posture, 2);  // a new group waits
        // The kept answer has to be read before the caches are cleared; the second call then works
        // it out afresh. With two in the pool, the first build leaves one and the answer 0, the
        // second leaves none and the answer 1.
        const int32_t kept = f->CanRecruitInRegion(1, riders());
        TFaction::ClearBuildTestCaches();
        EXPECT_EQ(kept, f->CanRecruitInRegion(1, riders()));
        EXPECT_EQ(kept, built < 2 ? 0 : 1);
    }
    // The second recruit joined the first one's group only if that group was
    // not all recruits: both are, so each raised its own.
    EXPECT_EQ(f->GroupCount(), 2);
}

TEST_F(FactionRecruit, DefinitionCostTakesTheLongestBuildAndTheComputerLevelsDiscount) {
    TFaction* f = keshan();
    // Without inflation the faction's cost can be compared directly with the definition's own
    // cost, taken at 0.
    f->SetInflation(0);
    TAssets plain, cost;
    riders().GetCost(0, plain);
    int32_t longest = 0;
    for (int32_t i = 0; i < riders().ModelCounts.Count(); ++i)
        longest = std::max(longest, Models().Get(riders().ModelCounts.Keys.Items(i))->Cost.Day);
    f->GetUnitDefCost(riders(), cost);
    EXPECT_EQ(cost.Money, plain.Money);
    EXPECT_EQ(cost.Day, longest);  // the elements are built side by side
    f->SetAILevel(4);
    f->GetUnitDefCost(riders(), cost);
    // Computer level 4 pays half the money, with halves rounded to the even number: 25 would give
    // 12.5 and so 12. The build time is not discounted.
    EXPECT_EQ(cost.Money, RoundHalfEven(plain.Money * 0.5));
    EXPECT_EQ(cost.Day, longest);
    // Nothing built and nothing in the pool: a ratio of 0, not 0/0.
    Settings().rulVariableUnitCost = true;
    int32_t manpower = 0, material = 0, money = 0;
    f->GetVariableCostFactors(riders(), manpower, material, money);
    // With a ratio of 0 the manpower factor is the plain 100 plus the faction's modifier for the
    // family of the first model.
    EXPECT_EQ(manpower, f->FM_GetFacModValue(239, riders().GetFirstModel()->Family) + 100);
}

TEST_F(FactionRecruit, MobilizeRaisesOneWhenThePercentageRoundsToNothing) {
    TFaction* f = keshan();
    hold(1);
    f->Objectives.Add(1, 10);
    f->SetForcePool(Riders, 3);
    // One percent of 3 is 0.03, which rounds to 0, yet one unit is raised. The return value is 0
    // here and in the calls below whether or not units appear, so units() is what shows the
    // effect.
    EXPECT_EQ(f->Mobilize(1, ""), 0);
    EXPECT_EQ(units(), 1);
    // Attributes no definition carries: an empty bag, nothing drawn.
    EXPECT_EQ(f->Mobilize(100, "*NoSuchThing*"), 0);
    EXPECT_EQ(units(), 1);
    // The first call used one of the three, so the full percentage raises the remaining two.
    EXPECT_EQ(f->Mobilize(100, ""), 0);
    EXPECT_EQ(units(), 3);
}

TEST_F(FactionRecruit, DemobilizeTakesAtMostTheUnitsThereAre) {
    TFaction* f = keshan();
    hold(1);
    f->SetForcePool(Riders, 3);
    ASSERT_NE(f->RecruitUnit(1, Riders, false), nullptr);
    ASSERT_NE(f->RecruitUnit(1, Riders, false), nullptr);
    // 300 % of two units would be six; the number is capped at the two that exist. Unlike
    // Mobilize, the return value here is the number of units taken.
    EXPECT_EQ(f->Demobilize(300, ""), 2);
    EXPECT_EQ(units(), 0);
    // Groups emptied by the dismissal must go as well, not stay behind without units.
    EXPECT_EQ(f->GroupCount(), 0);
    int32_t dismissed = 0;
    // The comparison adds 1 for each event of this kind, so the sum must match the number of units
    // dismissed.
    for (int32_t i = 0; i < f->Events.Count(); ++i) dismissed += f->Events.Get(i)->Kind == 59;
    EXPECT_EQ(dismissed, 2);
}

TEST_F(FactionRecruit, RedeploymentNeedsTheRuleAFriendlyTargetAndForAPersonARailway) {
    TFaction* f = keshan();
    hold(1);
    hold(2);
    f->SetForcePool(Riders, 2);
    TUnit* u = f->RecruitUnit(1, Riders, false);
    ASSERT_NE(u, nullptr);
    TGroup* g = u->GetGroup();
    // A unit fresh from RecruitUnit is both a new recruit and under construction. Both marks are
    // cleared so that the refusals below come from the rule, the target or the railway.
    u->NewRecruit = 0;
    u->SetBuildFlag(false);
    // Taken before the questions are asked, to show at the end that asking did not add a group to
    // the faction.
    const int32_t groups = f->GroupCount();
    Settings().rulStratRedeploy = 0;
    EXPECT_FALSE(f->CanRedeployGroupTo(*g, 2));
    Settings().rulStratRedeploy = 2;
    EXPECT_FALSE(f->CanRedeployGroupTo(*g, 1));  // already there
    EXPECT_FALSE(f->CanRedeployGroupTo(*g, 5));  // nobody holds the target
    f->SetAILevel(2);
    EXPECT_TRUE(f->CanRedeployGroupTo(*g, 2));  // the computer needs no path test
    f->SetAILevel(0);
    game().RegionCmns->Get(1)->TransportLvl = 3;  // the start has a railway, the target none
    EXPECT_FALSE(f->CanRedeployGroupTo(*g, 2));
    EXPECT_EQ(f->GroupCount(), groups);  // no probe left behind
}

TEST_F(FactionRecruit, ACapitalBoundDefinitionIsRaisedOnlyInACapitalOfTheOwner) {
    TFaction* f = keshan();
    hold(1);
    game().RegionCmns->Get(1)->Owner = f;
    f->SetForcePool(Riders, 2);
    riders().BuildRule = 7;
    // Holding and owning the region is not enough under this build rule: the answer is 13 until
    // the region is among the faction's capitals.
    EXPECT_EQ(f->CanRecruitInRegion(1, riders()), 13);
    f->Capitals.Add(1, 1);
    // The refusal just given is kept, and the capital was added straight to the list, so the
    // caches are cleared before the question is put again.
    TFaction::ClearBuildTestCaches();
    EXPECT_EQ(f->CanRecruitInRegion(1, riders()), 0);
}

TEST_F(FactionRecruit, AColonialAreaLetsOnlyTheMasterOfItsCapitalRaiseItsUnits) {
    // Area 0 holds regions 1 and 2, a colonial area whose capital is 1.
    ResetAreas();
    auto area = std::make_unique<TArea>();
    area->UID = 0;
    area->Name = "Saltreach";
    area->Add(1);
    area->Add(2);
    Areas().Add(std::move(area));
    orbtest::TempDir dir;
    // The file has to be in the directory before the module is created from that path. Its line
    // pairs area 0 with its capital, region 1.
    dir.write("ColonialAreas.ini", "0|1\r\n");
    game().ColonialModule = std::make_unique<TColonialModule>(&game(), dir.path());
    riders().Area = 0;
    TFaction* f = keshan();
    TFaction* rival = faction(Orvali);
    struct Row {
        const char* what;
        int32_t mode, mine, theirs;
        bool kept;
    };
    // The higher status in the capital makes the master, provided it is at least 1. With 0 against
    // -1 the faction is ahead but still no master, so its units are refused.
    const Row rows[] = {
        {"without the colonial rules holding a region is enough", 0, 0, 3, true},
        {"another faction masters the capital", 1, 1, 3, false},
        {"the faction masters the capital", 1, 3, 1, true},
        {"a master below status 1 is no master", 1, 0, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Settings().rulColonialMode = row.mode;
        f->Regions.Fetch(1, true)->ColStatus = row.mine;
        rival->Regions.Fetch(1, true)->ColStatus = row.theirs;
        // The statuses were written to each faction's own region entry; the update carries them
        // into the region's common record, where the master is found.
        game().RegionCmns->Update(1, TRegionCmns::UpdOther);
        game().RegionCmns->Get(2)->Owner = f;  // the faction holds a region of the area
        // Refilled for each row, because the call below removes entries that may not be raised and
        // would otherwise leave the next row an empty pool.
        f->SetForcePool(Riders, 2);
        TDoubleList buildable;
        f->GetUnitsCurrentForcePool(buildable, true);
        EXPECT_EQ(buildable.ContainsKey(Riders), row.kept);
        EXPECT_EQ(f->ForcePool.ContainsKey(Riders), row.kept);  // a dropped entry leaves the pool
    }
    // The module and the single area are taken down so that the colonial setup does not outlast
    // the test.
    game().ColonialModule.reset();
    ResetAreas();
}

TEST_F(FactionRecruit, ARedeployedUnitLeavesItsStackBehindAndStartsItsNextStepLate) {
    TFaction* f = keshan();
    TGroup* g = group(Keshan, 1);
    g->Trench = 2;
    TUnit* first = unitOf(g, {0});
    // A second unit in the stack forces the redeployment to split it: the moved unit gets a new
    // group, and the old group keeps its UID and its place.
    TUnit* second = unitOf(g, {0});
    const int32_t oldUID = g->UID;
    ASSERT_TRUE(f->RedeployUnitToRegion(*second, 3, 4));
    TGroup* moved = second->GetGroup();
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved->UID, oldUID);
    EXPECT_EQ(moved->StartSubSpace, 3);
    EXPECT_EQ(moved->Trench, 0);  // placed elsewhere, it has dug nothing there
    // The 4 passed as delay is stored as negative move days, so the unit has to make up four days
    // before it gains any.
    EXPECT_EQ(second->MoveDays, -4);
    // The region's own list of groups must know the new group too, not only the group its region.
    EXPECT_TRUE(f->Regions.Find(3)->Groups.IndexOf(moved) >= 0);
    EXPECT_EQ(first->GetGroup()->UID, oldUID);
    EXPECT_EQ(first->GetGroup()->StartSubSpace, 1);
    // Alone in its stack, the unit takes the stack along.
    const int32_t groups = f->GroupCount();
    ASSERT_TRUE(f->RedeployUnitToRegion(*first, 4, 0));
    EXPECT_EQ(first->GetGroup()->UID, oldUID);
    EXPECT_EQ(first->GetGroup()->StartSubSpace, 4);
    EXPECT_EQ(f->GroupCount(), groups);
    // Off the map or another faction's: refused and logged, nothing moved.
    log.clear();
    EXPECT_FALSE(f->RedeployUnitToRegion(*first, RegionCount, 0));
    // The unit belongs to Keshan, so Orvali may not move it even though region 2 is a valid
    // target.
    EXPECT_FALSE(faction(Orvali)->RedeployUnitToRegion(*first, 2, 0));
    EXPECT_EQ(first->GetGroup()->StartSubSpace, 4);
    EXPECT_TRUE(log.contains("can't be redeployed to region"));
}

TEST_F(FactionRecruit, UnitsUnderConstructionAreTheBuildingOnesInDisplayOrder) {
    TFaction* f = keshan();
    hold(1);
    f->SetForcePool(Riders, 3);
    TUnit* a = f->RecruitUnit(1, Riders, false);
    TUnit* b = f->RecruitUnit(1, Riders, false);
    ASSERT_TRUE(a && b);
    TGroup* done = group(Keshan, 2);
    // This unit is placed directly and not recruited, so it is not under construction and must
    // stay out of the list.
    unitOf(done, {0});
    std::vector<TUnit*> list;
    f->GetUnitsUnderConstruction(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0]->IsBuilding() && list[1]->IsBuilding());
    b->SetBuildFlag(false);
    // The same vector is passed again and ends with one entry, so the call replaces the old
    // contents and does not append to them.
    f->GetUnitsUnderConstruction(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], a);
}
