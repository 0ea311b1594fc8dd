// The battle planner: before a land battle of the player's faction the
// battle engine stops the turn and lets the player choose how his side
// opens it, a deployment for the first round and a plan that follows it
// for the next five. The enemy's deployment and plan are chosen by the
// computer's rule at the same moment, once per battle; the player sees the
// enemy's deployment and the plans open to it only while his leader
// outclasses the enemy's. Beside the two columns an analysis shows the
// region, both commanders and both sides' make-up.
//
// The battle comes from the engine (PlannerRegionID, PlannerFactionUID) and
// the choices go back into its plan store. The window keeps no model
// pointer between operations: the leaders are looked up again by every
// operation that reads them, the faction by its UID.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TBattleEngine;
class TFaction;
class TOrbDxComponent;
class TOrbMainForm;
class TSubUnit;

class TGUIBattlePlanner : public TGUIWindow {
public:
    // Five slots of each of the player's rows and of the enemy's plans.
    static constexpr int32_t SlotCount = 5;

    // Finds the form and its buttons, wires the five command buttons and
    // their hints, sets the help text.
    TGUIBattlePlanner();

    // A new battle: choices forgotten, both round lists of the engine's
    // plan store emptied, the map view asked to centre on the region.
    void Init() override;
    // Leaving the state, or a game unloaded: the next opening starts again.
    void UnInit(bool reset = false) override;
    void Hide() override;
    // Refills the whole window (Init first when not initialised). Leaves
    // the state when there is no enemy leader, or when the form lacks its
    // commit button: nothing could then end the engine's wait.
    void Update() override;
    void Refresh() override { Update(); }

    // Both sides' choices into the engine's round lists: the deployment for
    // the first round, the plan for the next five. An incomplete choice is
    // logged and commits nothing.
    void CommitBattlePlans();
    // The enemy's deployment and plan by the computer's rule.
    void ChooseAIPlans();
    bool CanSeeEnemyPlan();
    void ShowEnemyPlans();
    void HideEnemyPlans();
    void ShowDeployments();
    void ShowPlans();
    void ClearWidgets();
    void CentreMapView();
    void ShowCommit();
    void HideCommit();
    void ShowSelection();
    // Grey without a player plan; red when the enemy plan counters the
    // player's, dark green when the player's counters it.
    uint32_t EnemyPlanColour(int32_t enemyPlanUID) const;
    // Drops the deployments after which the side's own leader has no plan.
    void FilterDeployments(std::vector<int32_t>& list, bool playerSide);
    // Highest fitness for the side's leader first, ties by the higher UID;
    // one host-log line per entry.
    void SortByFitness(std::vector<int32_t>& list, bool playerSide);

    // The analysis panel: the region's landscape, weather and terrain;
    // both commanders, powers, postures, make-up and other leaders.
    void ShowRegion();
    void ShowBattleAnalysis();
    // The weather's picture: field weather + 1 of the form's first storage
    // value; empty outside 0..4.
    std::string WeatherImageName(int32_t weather) const;
    static std::string PostureImage(int32_t posture);
    static std::string SoldierImage() { return "@image=Soldier_Silhouette.png@"; }
    static std::string HorseImage() { return "@image=Horse_Silhouette.png@"; }
    static std::string GunImage() { return "@image=Gun_Silhouette.png@"; }
    static std::string ArmorImage() { return "@image=Armor_Silhouette.png@"; }
    static std::string ColourComparison(bool better, const std::string& text);

    // Click handlers.
    void OnDeployClick(TOrbDxComponent& sender);
    void OnPlanClick(TOrbDxComponent& sender);
    void OnCancelPlanClick();
    void OnCancelDeployClick();
    void OnCancelSelectionClick();
    void OnHelperClick();
    void OnCommitClick();

    bool Initialized = false;
    // The working list of plan UIDs every step reuses.
    std::vector<int32_t> PlanList;
    int32_t PlayerDeployment = -1, AIDeployment = -1, PlayerPlan = -1, AIPlan = -1;
    // The prevailing leaders of the player's own stacks and of the enemy's
    // in the region; looked up again by each operation, valid during it.
    TSubUnit* PlayerLeader = nullptr;
    TSubUnit* EnemyLeader = nullptr;
    TOrbMainForm* Form = nullptr;
    // The battle, read from the engine at Init.
    int32_t RegionID = -1;
    int32_t FactionUID = -1;

private:
    // The player's faction of the battle; none without a game.
    TFaction* faction() const;
    // The engine of the game's host; none without a host.
    static TBattleEngine* engine();
    void findLeaders();
    // The side's deployment and plan by the computer's rule: the best of
    // the filtered deployments, then the best plan after it.
    void chooseFor(bool playerSide, int32_t& deployment, int32_t& plan);
    // The side's faction: the player's, or the enemy leader's.
    TFaction* sideFaction(bool playerSide) const;
    // The definition's highlighted description.
    static std::string highlighted(const std::string& text);
    void leaveState();
};
