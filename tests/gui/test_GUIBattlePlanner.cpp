// The battle planner in process, on the demo game and the demo's form, on
// the battle of BattlePlannerSetUp.h under plans each test writes in memory
// (the module's own plans are not counted).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/UBattleEngine.h"
#include "battle/UBattlePlannerChoice.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gui/BattlePlannerSetUp.h"
#include "gui/DemoPanelsWorld.h"
#include "gui/UGUIBattlePlanner.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"

namespace {

using guitest::BpChieftain;
using guitest::BpKhan;
using guitest::BpMarshal;
using guitest::BpOrvali;
using guitest::BpRiders;
using guitest::BpTamrik;
using guitest::BpWarden;
constexpr int32_t bpLancerModel = 6;  // family 53, two in the riders

class BattlePlanner : public guitest::DemoPanelsWorld {
protected:
    BattlePlanner() {
        battle.Start(*game);
        host = battle.Host;
        region = battle.Region;
        own = battle.Own;
        enemy = battle.Enemy;
        ownLeader = battle.OwnLeader;
        enemyLeader = battle.EnemyLeader;
        log.clear();
    }

    TBattleEngine& engine() { return *host->BattleEngine; }
    TFaction* faction(int32_t defUID) const { return battle.Faction(defUID); }
    TGUIBattlePlanner& planner() {
        return window<TGUIBattlePlanner>(&TOrbComponentManager::GUIBattlePlanner);
    }
    void open() {
        planner();
        GameStates().SetGUIBattlePlanner(true);
    }
    static bool isOpen() { return GameStates().IsGUIBattlePlanner(); }
    static TBattlePlanDef& plan(const std::string& after, int32_t fitness) {
        return guitest::TPlannerBattle::Plan(after, fitness);
    }
    static void score(TSubUnit* leader, int32_t target) {
        guitest::TPlannerBattle::Score(leader, target);
    }

    static TOrbGraphicButton& slot(const std::string& control, int32_t i) {
        return button("GUIBattlePlanner." + control + std::to_string(i));
    }
    // The UIDs the row's visible slots show.
    static std::vector<int32_t> row(const std::string& control) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < TGUIBattlePlanner::SlotCount; ++i)
            if (slot(control, i).Visible) out.push_back(slot(control, i).Tag);
        return out;
    }
    static void click(TOrbDxComponent& w) {
        ASSERT_TRUE(w.OnClick) << w.Name;
        const TOrbDxComponent::TNotifyEvent handler = w.OnClick;
        handler(w);
    }
    int hostLines(const std::string& text) const { return log.count(text, HostChannel); }
    static std::string caption(const std::string& control) {
        return label("GUIBattlePlanner." + control).Caption;
    }

    guitest::TPlannerBattle battle;
    THost* host = nullptr;
    int32_t region = -1;
    TGroup* own = nullptr;
    TGroup* enemy = nullptr;
    TSubUnit* ownLeader = nullptr;
    TSubUnit* enemyLeader = nullptr;
};

TEST_F(BattlePlanner, OffersOnlyDeploymentsWithAPlanAfterThemBestFirst) {
    ASSERT_NE(ownLeader, nullptr);
    ASSERT_NE(enemyLeader, nullptr);
    // Deployments 0..6 with fitness 5, 9, 9, 1, 7, 3, 8; deployment 5 has
    // no plan after it.
    const int32_t fitness[] = {5, 9, 9, 1, 7, 3, 8};
    for (int32_t f : fitness) plan("", f);
    plan("0|1|2|3|4|6", 0);  // 7
    plan("1", 0);            // 8
    open();
    ASSERT_TRUE(isOpen());
    // Five of the six open deployments, fitness first, ties by the higher
    // UID; 5 never, though its fitness beats 3's.
    EXPECT_EQ(row("btnOurDeploy"), (std::vector<int32_t>{2, 1, 6, 4, 0}));
    EXPECT_EQ(row("btnOurDeploy_back"), row("btnOurDeploy"));
    EXPECT_EQ(slot("btnOurDeploy", 0).DefaultImage, "Left_bp2.png");
    EXPECT_EQ(slot("btnOurDeploy_back", 0).ImageColor, MakeColor(10, 20, 2, 255));
    EXPECT_EQ(hostLines("BP ID:"), 6);
    // The enemy never opens with deployment 5 either: its best left is 1
    // (the first of equals).
    EXPECT_EQ(planner().AIDeployment, 1);
    EXPECT_EQ(planner().AIPlan, 7);
    EXPECT_TRUE(row("btnOurPlan").empty());
    EXPECT_FALSE(button("GUIBattlePlanner.btnCommitSelection").Visible);
    EXPECT_FALSE(button("GUIBattlePlanner.btnCancelDeploy").Visible);
}

TEST_F(BattlePlanner, ChoosingCancellingAndTheHelper) {
    plan("", 1);     // 0
    plan("", 2);     // 1
    plan("0", 1);    // 2
    plan("0|1", 5);  // 3
    plan("1", 3);    // 4
    open();
    click(slot("btnOurDeploy", 1));  // deployment 0 (second by fitness)
    EXPECT_EQ(planner().PlayerDeployment, 0);
    EXPECT_EQ(row("btnOurPlan"), (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(button("GUIBattlePlanner.btnCancelDeploy").Visible);
    EXPECT_FALSE(button("GUIBattlePlanner.btnCancelPlan").Visible);
    click(slot("btnOurPlan_back", 1));
    EXPECT_EQ(planner().PlayerPlan, 3);
    EXPECT_TRUE(button("GUIBattlePlanner.btnCommitSelection").Visible);
    EXPECT_TRUE(button("GUIBattlePlanner.btnCancelPlan").Visible);
    EXPECT_NE(caption("lbOurPlanText").find("Plan3"), std::string::npos);
    // Cancelling the plan keeps the deployment.
    click(button("GUIBattlePlanner.btnCancelPlan"));
    EXPECT_EQ(planner().PlayerDeployment, 0);
    EXPECT_EQ(planner().PlayerPlan, -1);
    EXPECT_FALSE(button("GUIBattlePlanner.btnCommitSelection").Visible);
    // A new deployment resets the plan.
    click(slot("btnOurPlan", 0));
    ASSERT_EQ(planner().PlayerPlan, 2);
    click(slot("btnOurDeploy_back", 0));
    EXPECT_EQ(planner().PlayerDeployment, 1);
    EXPECT_EQ(planner().PlayerPlan, -1);
    EXPECT_EQ(row("btnOurPlan"), (std::vector<int32_t>{3, 4}));
    // The helper replaces both choices by the computer's rule.
    click(slot("btnOurPlan", 1));
    click(button("GUIBattlePlanner.btnHelper"));
    EXPECT_EQ(planner().PlayerDeployment, 1);
    EXPECT_EQ(planner().PlayerPlan, 3);
    // Cancelling the selection forgets both.
    click(button("GUIBattlePlanner.btnCancelSelection"));
    EXPECT_EQ(planner().PlayerDeployment, -1);
    EXPECT_EQ(planner().PlayerPlan, -1);
    EXPECT_FALSE(button("GUIBattlePlanner.btnCancelDeploy").Visible);
    // The enemy's choice stays made once for the battle.
    EXPECT_EQ(planner().AIDeployment, 1);
    EXPECT_EQ(planner().AIPlan, 3);
}

TEST_F(BattlePlanner, CommitWritesTheRoundListsAndCloses) {
    plan("", 1);   // 0
    plan("0", 1);  // 1
    // Leftovers of the last battle go at the opening.
    engine().Plans.AddPlayerPlan(9);
    engine().Plans.AddOtherPlan(9);
    open();
    EXPECT_TRUE(engine().Plans.PlayerPlans.empty());
    EXPECT_TRUE(engine().Plans.OtherPlans.empty());
    click(slot("btnOurDeploy", 0));
    click(slot("btnOurPlan", 0));
    click(button("GUIBattlePlanner.btnCommitSelection"));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(engine().Plans.PlayerPlans, (std::vector<int32_t>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(engine().Plans.OtherPlans, (std::vector<int32_t>{0, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(planner().Initialized);

    // An incomplete choice commits nothing, is logged and still closes.
    open();
    click(slot("btnOurDeploy", 0));
    log.clear();
    planner().OnCommitClick();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(engine().Plans.PlayerPlans.empty());
    EXPECT_TRUE(engine().Plans.OtherPlans.empty());
    EXPECT_EQ(lines("Invalid values for Player Battle Plans"), 1);
}

TEST_F(BattlePlanner, TheEnemyColumnByTheLeadersScores) {
    plan("", 1);                                   // 0
    for (int32_t i = 0; i < 7; ++i) plan("0", i);  // 1..7
    TBattlePlanDef& countered = *GameDB().BattlePlanDefs->Get(2);
    countered.CounterBP1 = 3;  // plan 3 counters plan 2
    TFaction* tamrik = faction(BpTamrik);
    struct Case {
        int32_t AILevel;
        int32_t EnemyAbove;  // the enemy leader's score less the player's
        bool Visible;
    };
    // Ties hide; the hardest AI levels' strategic bonus does not count.
    const Case cases[] = {{1, 0, false}, {1, -1, true}, {3, 0, true},
                          {3, 1, false}, {4, 1, true},  {4, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "AI level " << c.AILevel << ", " << c.EnemyAbove);
        tamrik->SetAILevel(c.AILevel);
        score(ownLeader, 8);
        score(enemyLeader, 8 + c.EnemyAbove);
        GameStates().SetGUIBattlePlanner(false);
        open();
        EXPECT_EQ(planner().CanSeeEnemyPlan(), c.Visible);
        EXPECT_EQ(button("GUIBattlePlanner.btnEnmPlan4").DefaultImage,
                  c.Visible ? "Right_bp5.png" : "Right_bpl_medium_Unknown.png");
    }
    // Shown: five of the seven plans open to the enemy, all seven counted.
    tamrik->SetAILevel(1);
    score(enemyLeader, 7);
    GameStates().SetGUIBattlePlanner(false);
    open();
    ASSERT_TRUE(planner().CanSeeEnemyPlan());
    EXPECT_EQ(row("btnEnmPlan"), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(slot("btnEnmDeploy", 0).DefaultImage, "Right_bp0.png");
    EXPECT_NE(caption("lbEnmPlanText").find("The enemy may follow 7 plans."), std::string::npos);
    // The colours follow the player's plan: 3 counters 2 (green), and is
    // countered by nothing.
    click(slot("btnOurDeploy", 0));
    click(slot("btnOurPlan", 2));  // plan 3
    EXPECT_EQ(slot("btnEnmPlan_back", 1).ImageColor, MakeColor(0, 92, 0, 255));
    EXPECT_EQ(slot("btnEnmPlan_back", 0).ImageColor, MakeColor(128, 128, 128, 255));
    countered.CounterBP1 = -1;
    GameDB().BattlePlanDefs->Get(3)->CounterBP1 = 2;  // now 2 counters 3
    planner().Update();
    EXPECT_EQ(slot("btnEnmPlan_back", 1).ImageColor, MakeColor(255, 0, 0, 255));
    EXPECT_NE(slot("btnEnmPlan_back", 1).HintTitle.find("This plan counters ours."),
              std::string::npos);
}

TEST_F(BattlePlanner, NoEnemyDeploymentLeftOpensWithPlanZero) {
    plan("", 1);   // 0: the player's
    plan("", 1);   // 1: the enemy's, after which its leader has no plan
    plan("0", 1);  // 2
    TBattlePlanDef& onlyOwn = *GameDB().BattlePlanDefs->Get(2);
    score(ownLeader, 8);
    onlyOwn.MinDef = ownLeader->Defensive();
    onlyOwn.MaxDef = ownLeader->Defensive();
    enemyLeader->DefensiveBonus += 10;
    ASSERT_NE(enemyLeader->Defensive(), ownLeader->Defensive());
    open();
    EXPECT_EQ(planner().AIDeployment, 0);
    EXPECT_EQ(planner().AIPlan, 0);  // nothing after 0 for it either
    EXPECT_EQ(row("btnOurDeploy"), (std::vector<int32_t>{0}));
}

TEST_F(BattlePlanner, ClosesWithoutAnEnemyLeaderOrACommitButton) {
    plan("", 1);
    plan("0", 1);
    // No enemy leader (the Tamrik now on the player's side): the planner
    // closes as it opens.
    faction(BpTamrik)->Side = 1;
    open();
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(planner().Initialized);

    // A form without its commit button could never end the battle's wait.
    faction(BpTamrik)->Side = 2;
    drop("GUIBattlePlanner.btnCommitSelection");
    log.clear();
    open();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(lines("is missing."), 1);
}

TEST_F(BattlePlanner, TheBattleOffersADeploymentOnlyToTheOwnLeader) {
    // Deployment 0 is followed only by a plan an offensive leader of 6 or
    // more may choose.
    plan("", 1);
    TBattlePlanDef& bold = plan("0", 1);
    bold.MinOff = ownLeader->Offensive() + 1;
    EXPECT_FALSE(PlannerOffersDeployment(*player, region));
    // An allied army with a greater leader makes the faction's list hold
    // the plan; the player's own leader still cannot follow it.
    TGroup* ally = battle.Army(faction(BpOrvali), BpRiders);
    TSubUnit* marshal = battle.Lead(ally, BpMarshal);
    ASSERT_NE(marshal, nullptr);
    marshal->StrategicBonus += 20;
    marshal->OffensiveBonus += 20;
    std::vector<int32_t> valid;
    player->GetValidBattlePlans(region, 0, valid);
    EXPECT_EQ(valid, (std::vector<int32_t>{1}));
    EXPECT_FALSE(PlannerOffersDeployment(*player, region));
    ownLeader->OffensiveBonus += 20;
    EXPECT_TRUE(PlannerOffersDeployment(*player, region));
}

// The module's own plans (whatever their number) on the demo's form: every
// control the window names is there, and every plan has its two pictures.
TEST_F(BattlePlanner, TheDemoFormFillsWithTheModulesPlans) {
    GameDB().BattlePlanDefs = std::make_unique<TBattlePlanDefs>(tmp / "Zyv/GameData/BattlePlans");
    ASSERT_GT(GameDB().BattlePlanDefs->Count(), 0);
    score(ownLeader, 9);
    score(enemyLeader, 2);
    open();
    ASSERT_TRUE(isOpen());
    if (slot("btnOurDeploy", 0).Visible) click(slot("btnOurDeploy", 0));
    if (slot("btnOurPlan", 0).Visible) click(slot("btnOurPlan", 0));
    EXPECT_TRUE(problems().empty()) << problems().front();
    std::string manifest;
    ASSERT_TRUE(plat::readFile(tmp / "Zyv/Graphics/Pictures.manifest", manifest));
    const TBattlePlanDefs& defs = *GameDB().BattlePlanDefs;
    for (int32_t i = 0; i < defs.Count(); ++i) {
        const std::string& medium = defs.Get(i)->ImageMedium;
        if (medium.empty()) continue;
        EXPECT_NE(manifest.find("/Left_" + medium + " "), std::string::npos) << medium;
        EXPECT_NE(manifest.find("/Right_" + medium + " "), std::string::npos) << medium;
    }
}

// ---- The analysis panel ----------------------------------------------------------------

TEST_F(BattlePlanner, TheAnalysisCountsTheArmsOfBothSides) {
    plan("", 1);
    plan("0", 1);
    // Lancers made armour: cavalry and armour both, infantry less twice.
    Models().Get(bpLancerModel)->Family = 56;
    // The Tamrik riders: both sides bring two lancers.
    TUnit* riders = enemy->CreateUnit(BpRiders, -2, 1, "_genName");
    ASSERT_NE(riders, nullptr);
    riders->CreateSubUnitsFromDef(-1, -1, 0, -1);
    enemy->Update(2);
    open();
    const std::string green = ColorTag(MakeColor(0, 128, 0, 255));
    const std::string red = ColorTag(MakeColor(255, 0, 0, 255));
    const std::string back = ColorTag(Settings().colToolTip);
    // Own: 7 elements less one leader's unit; 2 lancers; 6 - 2 - 2 foot.
    const std::string own = caption("lbOwnAnalysis");
    EXPECT_NE(own.find(TGUIBattlePlanner::SoldierImage() + " " + red + "33%(2)  " + back),
              std::string::npos)
        << own;
    EXPECT_NE(own.find(TGUIBattlePlanner::HorseImage() + " " + red + "33%(2)  " + back),
              std::string::npos);
    EXPECT_NE(own.find(TGUIBattlePlanner::ArmorImage() + " " + red + "33%(2)  " + back),
              std::string::npos);
    EXPECT_EQ(own.find(TGUIBattlePlanner::GunImage()), std::string::npos);
    EXPECT_NE(own.find("GrpInd_Posture1.png"), std::string::npos);
    EXPECT_NE(own.find(ownLeader->GetName() + " ("), std::string::npos);
    // Enemy: 11 elements less one; 4 + 4 - 2 foot.
    const std::string foe = caption("lbEnmAnalysis");
    EXPECT_NE(foe.find(TGUIBattlePlanner::SoldierImage() + " " + green + "60%(6)  "),
              std::string::npos)
        << foe;
    EXPECT_NE(foe.find(TGUIBattlePlanner::HorseImage() + " " + red + "20%(2)  "),
              std::string::npos);
    // The commanders' portraits: "Army" and the portrait after its "_".
    EXPECT_TRUE(image("GUIBattlePlanner.imgLeftPortrait").Visible);
    EXPECT_EQ(image("GUIBattlePlanner.imgLeftPortrait").ImageName, "Army_Ksh");
    EXPECT_EQ(image("GUIBattlePlanner.imgRightPortrait").ImageName, "Army_Tam");
    EXPECT_EQ(label("GUIBattlePlanner.lbRegion_Terrain").Caption,
              TerrainDefs().Get(RegionDefs().At(region)->GetTerrainType())->Name);
}

TEST_F(BattlePlanner, ASideWithoutStacksAndAPortraitWithoutItsMark) {
    plan("", 1);
    plan("0", 1);
    open();
    // The player's army alone in another region: no enemy, no share.
    const int32_t lonely = battle.EmptyLandRegion();
    ASSERT_NE(lonely, region);
    battle.Region = lonely;
    TSubUnit* khan = battle.Lead(battle.Army(player, BpRiders), BpKhan);
    ASSERT_NE(khan, nullptr);
    const_cast<TModel*>(khan->GetModel())->Portrait = "Plain";
    planner().RegionID = lonely;
    planner().PlayerLeader = khan;
    planner().EnemyLeader = nullptr;
    planner().ShowBattleAnalysis();
    const std::string foe = caption("lbEnmAnalysis");
    EXPECT_NE(foe.find(Localize("strGUI_BP_InfoNoLeader")), std::string::npos) << foe;
    EXPECT_NE(foe.find("GrpInd_Posture-1.png"), std::string::npos);
    EXPECT_EQ(foe.find("%("), std::string::npos);
    EXPECT_FALSE(image("GUIBattlePlanner.imgRightPortrait").Visible);
    EXPECT_EQ(image("GUIBattlePlanner.imgLeftPortrait").ImageName, "ArmyPlain");
    EXPECT_TRUE(problems().empty());
}

TEST_F(BattlePlanner, MoreLeadersThanSlotsFillThemByRank) {
    plan("", 1);
    plan("0", 1);
    // Two wardens (rank 2), two marshals (rank 3), two more wardens: the
    // first marshal commands; the second, the khan and two wardens fill
    // the form's four slots.
    std::vector<TSubUnit*> added;
    for (int32_t type : {BpWarden, BpWarden, BpMarshal, BpMarshal, BpWarden, BpWarden}) {
        TUnit* u = own->CreateUnit(type, -2, 1, "_genName");
        ASSERT_NE(u, nullptr);
        u->CreateSubUnitsFromDef(-1, -1, 0, -1);
        added.push_back(u->Get(0));
        // Ratings of their own, so that each hint names its leader.
        u->Get(0)->OffensiveBonus += static_cast<int32_t>(added.size());
    }
    own->Update(2);
    own->CalcLeader();
    game->RegionCmns->Update(region, TRegionCmns::UpdGroups);
    open();
    TSubUnit* commander = planner().PlayerLeader;
    ASSERT_NE(commander, nullptr);
    ASSERT_EQ(commander->GetLeaderRank(), 3);
    TSubUnit* otherMarshal = commander == added[2] ? added[3] : added[2];
    const TSubUnit* expected[] = {otherMarshal, ownLeader, added[0], added[1]};
    for (int32_t k = 0; k < 4; ++k) {
        const TOrbImage& img = image("GUIBattlePlanner.imgLeftLeader" + std::to_string(k));
        const TSubUnit& l = *expected[k];
        EXPECT_EQ(img.ImageName, "Army_Ksh");
        // Name and ratings, the model's biography, then the unit the
        // leader leads.
        const std::string head = l.GetName() + "  (" + std::to_string(l.Strategic()) + "-" +
                                 std::to_string(l.Offensive()) + "-" +
                                 std::to_string(l.Defensive()) + ")\xA7" + l.GetModel()->Text +
                                 "\xA7Leads ";
        EXPECT_EQ(img.HintTitle.substr(0, head.size()), head) << k;
    }
}

}  // namespace
