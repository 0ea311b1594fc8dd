// Battle plan definitions: the stratagems a side may follow in a round of
// battle, one plan per ".bpl" file of the module's battle-plan folder. A
// plan has a success chance shaped by the leader's ratings and the group's
// cohesion, may be countered by some opposing plans, branches to another
// plan when it fails or is countered, changes cohesion on each outcome and
// carries combat modifiers and AI preferences. Plans are addressed by
// index, the index being the UID. Created by the game object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/UGlobProcGame.h"
#include "gamedb/UDefList.h"

// A leader's situation as a plan's availability reads it (the region
// table gathers it: TRegionCmns.IsPlanAvailable).
struct TPlanLeaderFacts {
    int32_t Strategic = 0, Offensive = 0, Defensive = 0;
    // The region's current terrain.
    int32_t TerrainUID = -1;
    // Whether the leader element carries the attribute.
    std::function<bool(const std::string&)> Carries;
    // The entrenchment of the leader's group.
    int32_t OwnTrench = 0;
    // The prevailing enemy leader in the region, and its group's
    // entrenchment.
    bool HasEnemyLeader = false;
    int32_t EnemyTrench = 0;
    // Elements carrying the attribute in the groups of the leader's
    // faction, and of the enemy leader's faction, in the region.
    std::function<int32_t(const std::string&)> OwnAttributeCount, EnemyAttributeCount;
};

class TBattlePlanDef : public TUIDObject {
public:
    TBattlePlanDef() { UID = -1; }

    std::string PlanText;  // "Text": the description the windows show
    uint32_t Background = 0;
    uint32_t Color = 0;
    std::string ImageSmall, ImageMedium;
    std::string Attributes;
    std::string Deployments;
    int32_t BranchToFailure = -1;
    int32_t BranchToCountered = -1;
    int32_t BranchSmaller = -1;
    std::string OwnAllowedFamilies, AllowTerrains, ForbidTerrains;
    int32_t MaxStrat = 99, MaxOff = 99, MaxDef = 99;
    int32_t MinStrat = 0, MinOff = 0, MinDef = 0;
    std::string AllowLdrAttributes, ForbidLdrAttributes;
    std::string NeedThisAttribOwn, NeedThisAttribOpp;
    int32_t NumThisAttribOwn = 0, NumThisAttribOpp = 0;
    int32_t MinTrenchOwn = 0, MinTrenchOpp = 0, MaxTrenchOpp = 99;
    int32_t OwnCohSuccess = 0, OwnCohFail = 0, OwnCohCountered = 0;
    int32_t CounterBP1 = -1, CounterBP2 = -1, CounterBP3 = -1;
    int32_t CounterValue = 0;
    int32_t SuccessBase = 100;
    int32_t SuccessCohLowLevel = -1, SuccessCohLowValue = 0;
    int32_t SuccessCohHighLevel = 999, SuccessCohHighValue = 0;
    int32_t SuccessLdrLowLevel = -1, SuccessLdrLowValue = 0;
    int32_t SuccessLdrHighLevel = 99, SuccessLdrHighValue = 0;
    int32_t SwitchROE = -1;
    // Combat modifiers ("Opp" ones act on the opposing side; 100 is the
    // neutral value of the three percentages).
    int32_t ModMTTSG = 0;
    int32_t ModFrontageChange = 100, ModSignature = 100, ModOppSignature = 100;
    int32_t OwnBypassSupport = 0, OppBypassSupport = 0;
    bool BypassAlsoRanged = false;
    int32_t ModExtraCohCbt = 0, ModOppExtraCohCbt = 0, ModIgnoreTrench = 0;
    bool ModIgnoreTQCrossing = false, ModIgnoreTQLanding = false, ModIgnoreTQSieging = false;
    bool ModIgnoreOppTQCrossing = false, ModIgnoreOppTQLanding = false,
         ModIgnoreOppTQSieging = false;
    int32_t ModRangedToHit = 0, ModAssault = 0, ModProtModifier = 0, ModOppProtModifier = 0;
    int32_t ModRangedCohDmg = 0, ModRangedHitDmg = 0, ModAssaultCohDmg = 0, ModAssaultHitDmg = 0;
    int32_t ModOppRangedCohDmg = 0, ModOppRangedHitDmg = 0, ModOppAssaultCohDmg = 0,
            ModOppAssaultHitDmg = 0;
    // AI preferences.
    int32_t AIModChanceInfChunk = 0, AIModChanceCavChunk = 0, AIModChanceArtChunk = 0,
            AIModChanceTankChunk = 0;
    int32_t AIModChanceLdrStr = 0, AIModChanceLdrOff = 0, AIModChanceLdrDef = 0;
    int32_t AIModChancePostureNeu = 0, AIModChancePostureOff = 0, AIModChancePostureDef = 0,
            AIModChancePosturePas = 0;
    int32_t AIModChanceHigherDifCbtPwr = 0, AIModChanceLowerDifCbtPwr = 0;

    // Number sets of the "|" texts (numbers 0..255), made once at load.
    TByteSet DeploymentSet, FamilySet, AllowTerrainSet, ForbidTerrainSet;

    // Empty families admit every family.
    bool AllowsFamily(int32_t family) const;
    // No deployments: belongs to none.
    bool HasDeployment(int32_t deployment) const;
    bool AllowsTerrain(int32_t terrainUID) const;
    // `carries` answers whether the leader element carries one attribute
    // (the element attribute test of the forces).
    bool AllowsLeader(const std::function<bool(const std::string&)>& carries) const;
    int32_t CounterCount() const;
    bool HasCounter(int32_t planUID) const;
    // Whether this plan's UID is one of the counter plans of the plan at
    // that index of the game's list.
    bool IsCounterTo(int32_t planIndex) const;

    // Whether a leader may choose the plan for the deployment (-1 none):
    // the plan's deployments, kind, rating bounds, terrain, leader
    // attributes, trenches and needed attributes, in that order. No
    // leader: false.
    bool IsAvailable(int32_t deployment, const TPlanLeaderFacts* leader) const;

    // Makes the number sets from the texts.
    void MakeSets();
};

class TBattlePlanDefs : public TDefList<TBattlePlanDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "bpl",
        .LoadTag = "TBattlePlanDefs.LoadFromFile",
        .LoadedText = " Battle plans loaded, from ",
        .FilesText = " files.",
        .GetTag = "TBattlePlanDefs.Get",
        .RangeMessage = "BP Index out of range (Index/MaxIndex):",
    };

    TBattlePlanDefs() : TDefList(Rules) {}
    // Loads the folder.
    explicit TBattlePlanDefs(const std::string& folder);

    std::string Title = "BattlePlans Definitions";

    void LoadFromFile(const std::string& folder);
    // The definition at the index; out of range the range line (an error:
    // an index can come from a saved battle text) and the first definition,
    // none for an empty list.
    TBattlePlanDef* Get(int32_t index) const;
    // The plan to follow after an outcome (1 success, 0 failure, -1
    // countered).
    TBattlePlanDef* GetBranch(TBattlePlanDef* plan, int32_t outcome) const;
};

// The game's battle plans (empty when the game database has none).
TBattlePlanDefs* BattlePlanDefsOrNull();
