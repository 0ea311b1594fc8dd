// Region decisions: actions a faction can order in one of its regions (or a
// foreign one), each with a cost, a chance of success, a duration,
// conditions on the region and on the sub-units present, effects on the
// region, the area and the factions, messages, an optional event script and
// weights for the AI. The game object creates the list when it is built.
//
// GetDescription builds the text that tells the player what a decision
// costs, does and needs: localisation names, values and "\xA7" paragraph
// marks only (URgnDecisionDesc.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UDefList.h"

class TGameSim;
class TFaction;
class TRgnDecisionDefs;

class TRgnDecisionDef : public TUIDObject {
public:
    TRgnDecisionDef() { Kind = -1; }

    // The list that holds the definition (not owned): its game answers the
    // tutorial questions.
    const TRgnDecisionDefs* Owner = nullptr;

    int32_t BaseSuccess = 100;
    int32_t Duration = 1;
    std::string ImageMap, ImagePanel, ShortName;
    int32_t SubType = NoValue;
    // The description (the inherited Text stays empty).
    std::string Text;
    std::string Attributes;
    std::string SoundsPlayed;  // "|"-separated sound names

    // Sub-units that qualify the region.
    std::string MustHaveInThisSUAttrib, MustHaveAdjThisSUAttrib, MustHaveRngThisSUAttrib;
    std::string MustHaveInThisSUFamily, MustHaveAdjThisSUFamily, MustHaveRngThisSUFamily;
    int32_t MustBeWithinRange = 0;
    int32_t MustHaveNumQualify = 1;

    bool MustBeHeadOfMidHierarchy = false, MustBeHeadOfHighHierarchy = false;
    bool MustBeCapital = false, MustBeColCapital = false;
    bool MustBeOwnedRegion = false, MustNotBeOwnedRegion = false;
    bool MustBeLand = true, MustBeWater = false;

    int32_t MinControl = 0, MaxControl = 100;
    int32_t MinLoyalty = 0, MaxLoyalty = 100;
    int32_t MinCP = 0, MaxCP = 101;
    int32_t DevLevelMin = 0, DevLevelMax = 100, DevLevelCap = 100;
    int32_t TrsptLevelMin = 0, TrsptLevelMax = 4;

    bool MustNotBePillaged = false, OwnMustBeBesieged = false, OppMustBeBesieged = false,
         MustNotBeBesieged = false;

    int32_t CityMaxLevel = 999, CityMinLevel = 0;
    int32_t AvgCPColonialArea = 0;
    int32_t OwnerMustBeThisKind = -1;
    bool MustBeUnderRevolt = false;

    std::string NeedThisAttribSelf, NeedThisAttribOther, ExcludeThisAttribSelf,
        ExcludeThisAttribOther, NeedThisStrucAttribAny, NeedThisStrucAttribAdjSelf,
        NeedThisStrucAttribAdjAny;

    int32_t MinMustHaveThisColAreaSelf = -6, MaxMustHaveThisColAreaSelf = 7;
    int32_t ExcludeThisColAreaStatusOther = 7;
    int32_t MustBeThisRgnUID = -1, MustBeThisAreaUID = -1;

    // The absolute and the relative cost.
    TAssets InputAbs, InputRel;

    int32_t SpecialInputCost_Loyalty = NoValue, SpecialInputCost_Control = NoValue;
    bool SpecialInputCost_OnArea = false;
    int32_t SpecialInputCost_OwnKind = NoValue;  // 0 own, 1 enemy, 2 everyone

    int32_t MustBeThisTerrain = -1;
    std::string MustBeTheseTerrains;
    int32_t BaseDecay = 0;

    bool CanAbortPostRequest = false, Effect_IsOneShot = true, Effect_PostponeEnd = false,
         Effect_RemoveFromFP = false;

    int32_t Effect_CPChange = 0, Effect_CPCap = 100;
    bool Effect_RevealUnknownRgn = false;
    int32_t Effect_ResDiscoverChance = 0, Effect_RevoltTriggerChance = 0;
    int32_t Effect_RevoltRiskMod = 0, Effect_RevoltRiskModMin = 0;
    int32_t Effect_DevLevelMod = 0;
    int32_t Effect_TrsptLevelMod = 0, Effect_TrsptLevelCap = 4;
    int32_t Effect_ChangeLocalPop = 0, Effect_ChangePopAsNat = 0;
    int32_t Effect_StartStructure = -1;
    int32_t Effect_RiseOwnColStatusTo = -1, Effect_LowerOthColStatusTo = -1;
    int32_t Effect_Crisis = 0;
    int32_t Effect_EduMod = 0, Effect_EduCap = 100;
    bool Effect_Pillage = false;

    std::string Effect_ScriptFileName, Effect_ScriptName;
    bool Effect_ScriptFailIsFail = true;
    std::string Effect_RemoveOtherThisAttrib;

    int32_t Effect_HideModReconSelf = 0, Effect_HideModSelf = 0, Effect_HideModReconOther = 0,
            Effect_HideModOther = 0;
    int32_t Effect_CbtToHitCoeffOwn = 100, Effect_CbtToHitCoeffOpp = 100,
            Effect_CbtRetPercCoeffOwn = 100, Effect_CbtRetPercCoeffOpp = 100;

    // Localisation names of the messages sent when the effects happen.
    std::string Effect_Str_CPChange, Effect_Str_RevealUnknown, Effect_Str_RevoltTrigger,
        Effect_Str_ResDiscover, Effect_Str_DevLevelChg, Effect_Str_TrsptLevelChg,
        Effect_Str_LocalPopChg, Effect_Str_PopAsNatChg, Effect_Str_StartStructure,
        Effect_Str_RiseOwnStatus, Effect_Str_LowerOthStatus, Effect_Str_Crisis, Effect_Str_Initiate,
        Effect_Str_Success, Effect_Str_Ongoing, Effect_Str_HideModSelf, Effect_Str_HideModOther;

    // The absolute and the relative gain.
    TAssets OutputAbs, OutputRel;

    int32_t RelBaseFlatValue = NoValue;
    bool RelBaseOwnRgnCityLevel = false, RelBaseOwnAreaCityLevel = false,
         RelBaseUseLoyCoeff = false;
    int32_t SpecialOutputGain_Loyalty = NoValue, SpecialOutputGain_Control = NoValue;
    bool SpecialOutputGain_OnArea = false;
    int32_t SpecialOutputGain_OwnKind = NoValue;

    int32_t AIRelativePickChance = 1, AIImprovedCalc = 0, AIBaseChance = 5, AIMustBeSea = 0;
    // The chance modifiers, in the order of AIModChanceKeys.
    static constexpr int AIModChanceCount = 32;
    std::array<int32_t, AIModChanceCount> AIModChance{};

    // True when the text occurs in Attributes (case counts).
    bool HasAttribute(const std::string& text) const;
    // One of the sound names, drawn by the presentation's generator; empty
    // without sounds.
    std::string GetSoundToPlay() const;
    // 100 while the game is a tutorial scenario, else BaseSuccess.
    int32_t GetBaseSuccess() const;
    // 1 while the game is a tutorial scenario, else Duration.
    int32_t GetDuration() const;
    const std::string& GetImageMap() const { return ImageMap; }
    const std::string& GetImagePanel() const { return ImagePanel; }
    // "LG_" and ImagePanel without its extension; "NothingBitmap" when the
    // media catalogue has no such picture.
    std::string GetLargeImage() const;
    // The player's description of the decision.
    void GetDescription(std::string& text) const;
    // Runs the decision's event script for the faction in the region; true
    // when the event fired. Failures are logged and give false.
    bool TriggerScript(const std::string& scriptFile, const std::string& eventName,
                       int32_t regionUID, TFaction* faction, TGameSim* game) const;

private:
    bool isTutorial() const;
};

// The keys of the AI chance modifiers, in field order.
extern const char* const AIModChanceKeys[TRgnDecisionDef::AIModChanceCount];

class TRgnDecisionDefs : public TDefList<TRgnDecisionDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "rgd",
        .LoadTag = "TRgnDecisionDefs.LoadFromFile",
        .LoadedText = " Region Decisions loaded, from ",
        .FilesText = " Decisions files.",
        .DiscrepancyMessage =
            "Region Decisions definitions structure has some discrepancies, "
            "make sure that 1 - the UID are numbered in sequence, 2 - Start "
            "from zero",
        .GetTag = "TRgnDecisionDefs.Get",
        .RangeMessage = "Region Decisions Index out of range (Index/MaxIndex):",
        .RedundantText = "Region Decision",
    };

    // The owning game object (not owned). A list without one logs that its
    // parent is not the game object and loads all the same.
    TRgnDecisionDefs(TGameSim* sim, const std::string& folder);

    TGameSim* Sim = nullptr;
    std::string Name;

    void LoadFromFile(const std::string& folder);
    // The indexes of the definitions of that kind, in list order, into a
    // cleared list; nothing without a list.
    void ListByKind(int32_t kind, TIntList* list) const;
    // The index of the first definition whose attributes hold the text; -1.
    int32_t IndexOfAttribute(const std::string& text) const;
};
