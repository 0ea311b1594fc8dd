// Fixing and freeing units, sub-faction regions and the faction shown in
// them, loyalty by faction and its grand-area coefficients, units placed
// by script and attack rules.
#include <gtest/gtest.h>

#include <functional>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UEventStates.h"
#include "game/UGameSim.h"
#include "scripts/ScriptHarness.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

class FixingWorld : public ScriptWorld {
protected:
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    RunResult act(const std::string& body, const std::function<void(TScriptEngine&)>& setup = {}) {
        return runActions(body, setup);
    }
};

}  // namespace

TEST_F(FixingWorld, FixingStopsAMarch) {
    ASSERT_TRUE(loaded);
    TGroup* g = tag("KSH")->GetGroup(1);
    const auto march = [&] {
        g->InCreation = true;
        g->SetEndSubSpace(12);
        g->InCreation = false;
    };
    const auto selUnit = [&](TScriptEngine& e) { e.CurrentUnit = g->Get(1); };
    march();
    ASSERT_TRUE(g->IsMoving());
    // Freeing leaves the orders alone; fixing stops the march.
    act("SetFixing = 0\n", selUnit);
    EXPECT_TRUE(g->IsMoving());
    RunResult r = act("ChangeFixing = 2\n", selUnit);
    EXPECT_EQ(g->Get(1)->Fixing, 2);
    EXPECT_FALSE(g->IsMoving());
    EXPECT_TRUE(hasLine(r.lines, "has now this fixation value:  2 in region"));
    // The group command fixes every unit; at 0 it still stops a group that
    // has a unit without any move ratio.
    march();
    r = act("ChgGroupFixing = 0\n", [&](TScriptEngine& e) { e.CurrentGroup = g; });
    EXPECT_EQ(g->Get(1)->Fixing, 0);
    EXPECT_TRUE(g->IsMoving());
    g->Get(0)->Get(0)->BuildFlag = 1;  // an element being built: no move ratio
    act("ChgGroupFixing = 0\n", [&](TScriptEngine& e) { e.CurrentGroup = g; });
    EXPECT_FALSE(g->IsMoving());
    r = act("ChgGroupFixing = 1\n");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "[Warning] ChangeGroupFixing: No Selected Group."));
    EXPECT_EQ(act("SetFixing\n").errors, 1);
}

TEST_F(FixingWorld, SubFactionPairsAndTheDisplayFaction) {
    ASSERT_TRUE(loaded);
    TFaction* ksh = tag("KSH");
    const auto sel = [&](TScriptEngine& e) { e.CurrentFaction = ksh; };
    ksh->Regions.Fetch(8, true);
    EXPECT_EQ(ksh->GetRegionDisplayFaction(8), ksh->GetDefUID());
    // Added twice, shown at once, both removed by one line.
    RunResult r = act("AddSubFacRgn = TAM;8\nAddSubFacRgn = TAM;8\n", sel);
    EXPECT_TRUE(hasLine(r.lines, "AddSubFacRgn: Keshan Horde Region: 8 belong to SubFaction"));
    EXPECT_EQ(ksh->GetRegionDisplayFaction(8), tag("TAM")->GetDefUID());
    act("AddSubFacRgn = VES;8\nRemSubFacRgn = TAM;8\n", sel);
    EXPECT_EQ(ksh->GetRegionDisplayFaction(8), tag("VES")->GetDefUID());
    act("RemSubFacRgn = VES;8\n", sel);
    EXPECT_EQ(ksh->GetRegionDisplayFaction(8), ksh->GetDefUID());
    // The tag is matched exactly; no faction is a warning.
    r = act("AddSubFacRgn = tam;8\n", sel);
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> AddSubFacRgn: Unknown FactionTag tam"));
    EXPECT_EQ(act("RemSubFacRgn = TAM;8\n").errors, 0);
    EXPECT_EQ(act("AddSubFacRgn = TAM\n", sel).errors, 1);
}

TEST_F(FixingWorld, LoyaltyByFactionOverAnAreaAndItsCoefficients) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TFaction* ksh = tag("KSH");
    const auto sel = [&](TScriptEngine& en) { en.CurrentFaction = ksh; };
    game->LoyaltyRule = 1;
    // Grand areas only; a second coefficient replaces the first.
    EXPECT_EQ(act("AddLoyFacCoeff = 3;50\n", sel).errors, 1);
    act("AddLoyFacCoeff = 2;50\nAddLoyFacCoeff = 2;0\n", sel);
    EXPECT_EQ(ksh->GetGrandAreaLoyaltyPercent(36), 0);
    // Area 9 (three regions of grand area 2): scaled to nothing, every
    // region reported, the last one selected.
    const TArea* isles = Areas().Get(9);
    RunResult r = act("ChangeLoyaltyFac = 9;10\n", sel);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(std::count_if(r.lines.begin(), r.lines.end(),
                            [](const std::string& l) {
                                return l.find("ChangeLoyaltyFac, OnArea:") != std::string::npos;
                            }),
              isles->Count());
    EXPECT_EQ(e.SelectedRegionUID(), isles->Items(isles->Count() - 1));
    const int32_t before = e.SelectedRegion()->GetLoyalty();
    EXPECT_EQ(act("ChangeLoyaltyFac = 10\n",
                  [&](TScriptEngine& en) {
                      en.CurrentFaction = ksh;
                      en.SetSelectedRegion(ksh->Regions.Fetch(isles->Items(2), true));
                  })
                  .errors,
              0);
    EXPECT_EQ(e.SelectedRegion()->GetLoyalty(), before);
    // With the loyalty rule off nothing changes, and the line still says so.
    ksh->SetText(12, "");
    game->LoyaltyRule = 0;
    r = act("ChangeLoyaltyFac = 40\n", [&](TScriptEngine& en) {
        en.CurrentFaction = ksh;
        en.SetSelectedRegion(ksh->Regions.Fetch(isles->Items(2), true));
    });
    EXPECT_EQ(e.SelectedRegion()->GetLoyalty(), before);
    EXPECT_TRUE(hasLine(r.lines, "Loyalty now at " + std::to_string(before)));
    game->LoyaltyRule = 1;
    act("ChangeLoyaltyFac = 40\n", [&](TScriptEngine& en) {
        en.CurrentFaction = ksh;
        en.SetSelectedRegion(ksh->Regions.Fetch(isles->Items(2), true));
    });
    EXPECT_NE(e.SelectedRegion()->GetLoyalty(), before);
    // Failed checks: the area error ends at once; the others add up.
    r = act("ChangeLoyaltyFac = 999;10\n", sel);
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "the parameter being the amount to change. 2"));
    EXPECT_EQ(act("ChangeLoyaltyFac = 1;2;3\n").errors, 3);
    EXPECT_EQ(act("ChangeLoyalty = 5\n", sel).errors, 1);
}

TEST_F(FixingWorld, MoveUnitPlacesTheUnitAsANewGroup) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TFaction* ksh = tag("KSH");
    TGroup* from = ksh->GetGroup(1);  // two units in region 10
    TUnit* riders = from->Get(1);
    const int32_t groups = ksh->GroupCount();
    const auto sel = [&](TScriptEngine& en) { en.CurrentUnit = riders; };
    // Into its own region: its faction and the region selected, nothing moved.
    RunResult r = act("MoveUnit = 10\n", sel);
    EXPECT_EQ(e.CurrentFaction, ksh);
    EXPECT_EQ(e.SelectedRegionUID(), 10);
    EXPECT_EQ(ksh->GroupCount(), groups);
    r = act("MoveUnit = 11\n", sel);
    EXPECT_EQ(r.errors, 0);
    ASSERT_NE(riders->GetGroup(), from);
    EXPECT_EQ(riders->GetGroup()->StartSubSpace, 11);
    EXPECT_EQ(riders->GetGroup()->GetName(), riders->GetName());
    EXPECT_EQ(e.CurrentUnit, riders);
    EXPECT_TRUE(hasLine(r.lines, "MoveUnit: 5. Keshan Horde Riders is now in region"));
    // The last unit of a group leaves no empty group behind.
    TUnit* last = from->Get(0);
    act("MoveUnit = 11\n", [&](TScriptEngine& en) { en.CurrentUnit = last; });
    EXPECT_EQ(ksh->GroupCount(), groups + 1);
    for (int32_t i = 0; i < ksh->GroupCount(); ++i) EXPECT_GT(ksh->GetGroup(i)->Count(), 0);
    // Off the map: refused, no record made.
    r = act("MoveUnit = 99999\n", sel);
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(riders->GetGroup()->StartSubSpace, 11);
}

TEST_F(FixingWorld, MoveUnitNotEnemyWithoutAFriendlyNeighbour) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TFaction* ksh = tag("KSH");
    TFaction* orv = tag("ORV");
    ksh->AlterRelationshipWithFaction(orv, -100, false);
    // Every land neighbour of the marines' region 22 held by the enemy too.
    TRegion* target = ksh->Regions.Fetch(22, true);
    target->FillAdjacentRegions(true);
    const int32_t marineType = orv->GetGroup(0)->Get(1)->UnitType;
    std::vector<int32_t> neighbours;
    for (const TRegion* n : target->AdjacentRegions) neighbours.push_back(n->UID);
    for (int32_t n : neighbours) {
        if (!RegionDefs().IsLand(n)) continue;
        TGroup* g = orv->CreateGroup(n, -2, "Picket");
        ASSERT_NE(g->CreateUnit(marineType, -2, 0, "_genName"), nullptr);
        game->RegionCmns->Update(n, 16);
    }
    TUnit* riders = ksh->GetGroup(1)->Get(1);
    RunResult r =
        act("MoveUnit = 22;NotEnemy\n", [&](TScriptEngine& en) { en.CurrentUnit = riders; });
    EXPECT_TRUE(hasLine(r.lines, "is enemy controlled"));
    EXPECT_TRUE(hasLine(r.lines, "MoveUnit, no region can be selected"));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(e.SelectedRegion(), nullptr);
    EXPECT_EQ(riders->GetGroup()->StartSubSpace, 10);
}

TEST_F(FixingWorld, AnAttackRuleWorksInTheSameProcess) {
    ASSERT_TRUE(loaded);
    TFaction* ksh = tag("KSH");
    RunResult r = act("OnAttack = 0;Relief\nOnAttack = 1;Relief\n",
                      [&](TScriptEngine& e) { e.CurrentFaction = ksh; });
    EXPECT_TRUE(hasLine(r.lines, "OnAttack Keshan Horde AreaUID: 0 EventName: Relief"));
    EXPECT_EQ(ksh->GetText(ftRulesOnAttack), "0|Relief|1|Relief");
    // An attack in a region of area 0 during the turn raises the maximum.
    game->HostRunning = true;
    ksh->TriggerRulesOnAttack(Areas().Get(0)->Items(0));
    ksh->TriggerRulesOnAttack(Areas().Get(0)->Items(0));
    game->HostRunning = false;
    ASSERT_NE(state("Relief"), nullptr);
    EXPECT_EQ(state("Relief")->MaxOccurs, 2);
    EXPECT_EQ(act("OnAttack = 0;Relief\n").errors, 1);
    EXPECT_EQ(act("OnAttack = 0\n").errors, 1);
}
