/*
 * Reads region decisions from definition files into records and serves them to the game. The
 * list's constructor runs the load, in which one callback copies the keys field by field,
 * readAssets fills the four asset tables, and each record gets a pointer back to its list.
 * Defaults and the few limits are applied there, and the methods below do not check the fields
 * again. Success chance and duration have getters, because a tutorial overrides the stored values.
 * Sounds, images and scripts are passed on by name to the media and script services.
 */
#include "gamedb/URgnDecisionDef.h"

#include <exception>
#include <stdexcept>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/UMediaService.h"
#include "foundation/UPresentationRandom.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UScriptService.h"

// The position is the meaning: the load stores the value of key i in AIModChance[i], so a name
// inserted in the middle shifts the ones after it. The list has to hold AIModChanceCount names; a
// count raised without a new name leaves a null pointer at the end, which the load would then use
// as a key.
const char* const AIModChanceKeys[TRgnDecisionDef::AIModChanceCount] = {
    "AIModChanceMoneyLevel",      "AIModChanceWSULevel",          "AIModChanceConscriptLevel",
    "AIModChanceGoodsLevel",      "AIModChanceMoraleLevel",       "AIModChanceEPChunk",
    "AIModChanceVPChunk",         "AIModChanceIsStratRegion",     "AIModChanceIsObjRegion",
    "AIModChanceCitylevel",       "AIModChanceCutOffCityLevel",   "AIModChanceCutOffCityValue",
    "AIModChanceHarborlevel",     "AIModChanceCutOffHarborLevel", "AIModChanceCutOffHarborValue",
    "AIModChanceBesiegedOwn",     "AIModChanceNotBesiegedOwn",    "AIModChanceBesiegedOpp",
    "AIModChanceNotBesiegedOpp",  "AIModChanceFortLevel",         "AIModChanceCutOffFortLevel",
    "AIModChanceCutOffFortValue", "AIModChanceLoyaltyChunk",      "AIModChanceControlChunk",
    "AIModChanceNoAdjEnemy",      "AIModChanceAdjEnemy",          "AIModChancePillaged",
    "AIModChanceNotPillaged",     "AIModChanceHasEnemy",          "AIModChanceNoEnemy",
    "AIModChanceEnemyChunk",      "AIModChanceFriendlyChunk",
};

namespace {

// The asset keys: the name after the record's prefix and the field it sets.
// Field 11 (victory points) is handled apart: "VP", else "Prestige".
struct TAssetKey {
    // Joined to a prefix to form the key in the file: "Inp_Abs_" and "Money" give "Inp_Abs_Money".
    const char* Name;
    // The index into TAssets that receives the amount.
    int32_t Field;
};
// The words in the files differ from the field names in places: "Mfg" sets afGoods. A field that
// is neither in this table nor afVP keeps what ClearAssets gave it.
constexpr TAssetKey AssetKeys[] = {
    {"Money", afMoney},
    {"Capital", afCapital},
    {"Steel", afSteel},
    {"Coal", afCoal},
    {"Mfg", afGoods},
    {"Minerals", afMinerals},
    {"Rare", afRare},
    {"Oil", afOil},
    {"Inflation", afInflation},
    {"Diplomat", afDiplomat},
    {"Morale", afMorale},
    {"Conscript", afConscript},
    {"Officer", afOfficer},
    {"WarSupply", afWarSupply},
    {"EngagementPts", afEngagementPts},
    {"ForeignEntry", afForeignEntry},
};

// An asset key the file leaves out costs or gains nothing: it reads 0 (the
// no-value marker would pass for an amount in every sum and text). A value
// that is not a whole number is logged and reads 0 as well.
int32_t assetValue(const TDefFile& f, const std::string& key) {
    // The test for the key comes first because IntRequired also logs a key that is absent; without
    // it, a file naming just two amounts would log a line for each of the others.
    return f.Has(key) ? f.IntRequired(key, 0) : 0;
}

// Fills one table from the keys that share a prefix, clearing it first so that nothing of an
// earlier content remains.
void readAssets(const TDefFile& f, const std::string& prefix, TAssets& assets) {
    ClearAssets(assets);
    for (const TAssetKey& k : AssetKeys) assets[k.Field] = assetValue(f, prefix + k.Name);
    const std::string vp = prefix + "VP";
    // "VP" wins when a file has both keys, even if its value is bad and reads 0. "Prestige" is
    // tried only when "VP" is absent, and with neither key the field is 0.
    assets[afVP] = assetValue(f, f.Has(vp) ? vp : prefix + "Prestige");
}

}  // namespace

// ---------------------------------------------------------------------------
// TRgnDecisionDefs

TRgnDecisionDefs::TRgnDecisionDefs(TGameSim* sim, const std::string& folder)
    : TDefList(Rules), Sim(sim) {
    // A missing sim is logged as critical, but the constructor has no early return for it: Sim
    // stays null, so code using it has to allow for that.
    if (!sim)
        AddToLog({"TRgnDecisionDefs.Create", "Parent is not the GameSim"}, lsCritical, loPadFirst,
                 MainChannel);
    LoadFromFile(folder);
    Name = "Region Decisions Definitions";
}

// Runs the callback on the folder's definitions. Each one keeps a plain pointer to this list in
// Owner, so the list must stay at its address for as long as its definitions are used.
void TRgnDecisionDefs::LoadFromFile(const std::string& folder) {
    LoadFolder(folder, [this](TRgnDecisionDef& d, const TDefFile& f) {
        // Only the number 1 switches a flag on: 2 or -1 reads as off. The default counts as a
        // number too, so a 1 there means on when the key is absent.
        auto flag = [&f](const char* key, int32_t defaultValue) {
            return f.Int(key, defaultValue) == 1;
        };
        // Keys without a default of their own (SubType, the special costs
        // and gains, the relative base) read 0 when absent or not a whole
        // number, with the bad-value line: the costs and gains are summed
        // and shown, and the no-value marker would pass for an amount.
        d.Owner = this;
        d.Name = f.Text("Name");
        d.ShortName = f.Text("ShortName");
        d.Text = f.Text("Text");
        // A file without this key gets -1, so ListByKind(-1) returns the decisions that name no
        // kind.
        d.Kind = f.Int("Kind", -1);
        d.SubType = f.IntRequired("SubType", 0);
        d.ImageMap = f.Text("ImageMap");
        d.ImagePanel = f.Text("ImagePanel");
        d.Attributes = f.Text("Attributes");
        d.SoundsPlayed = f.Text("SoundsPlayed");

        d.MustHaveInThisSUAttrib = f.Text("MustHaveInThisSUAttrib");
        d.MustHaveAdjThisSUAttrib = f.Text("MustHaveAdjThisSUAttrib");
        d.MustHaveRngThisSUAttrib = f.Text("MustHaveRngThisSUAttrib");
        d.MustHaveInThisSUFamily = f.Text("MustHaveInThisSUFamily");
        d.MustHaveAdjThisSUFamily = f.Text("MustHaveAdjThisSUFamily");
        d.MustHaveRngThisSUFamily = f.Text("MustHaveRngThisSUFamily");
        // A negative range is stored as 0.
        d.MustBeWithinRange = std::max(0, f.Int("MustBeWithinRange", 0));
        // The default 0 is lifted to 1, so a file without the key asks for one qualifying unit; 0
        // and negative numbers end the same way, and 3 stays 3.
        d.MustHaveNumQualify = std::max(1, f.Int("MustHaveNumQualify", 0));

        d.BaseSuccess = f.Int("BaseSuccess", 100);
        d.BaseDecay = f.Int("BaseDecay", 0);
        // Never below 1, so 0 or a negative number in a file still gives a duration of 1, the same
        // value GetDuration returns in a tutorial.
        d.Duration = std::max(1, f.Int("Duration", 1));
        d.CanAbortPostRequest = flag("CanAbortPostRequest", 0);
        // On unless the file says otherwise, while the flags next to it are off by default.
        d.Effect_IsOneShot = flag("Effect_IsOneShot", 1);
        d.Effect_PostponeEnd = flag("Effect_PostponeEnd", 0);
        d.Effect_RemoveFromFP = flag("Effect_RemoveFromFP", 0);

        d.MustBeThisTerrain = f.Int("MustBeThisTerrain", -1);
        d.MustBeTheseTerrains = f.Text("MustBeTheseTerrains");
        d.MustBeHeadOfMidHierarchy = flag("MustBeHeadOfMidHierarchy", 0);
        d.MustBeHeadOfHighHierarchy = flag("MustBeHeadOfHighHierarchy", 0);
        d.MustBeCapital = flag("MustBeCapital", 0);
        d.MustBeColCapital = flag("MustBeColCapital", 0);
        d.MustBeOwnedRegion = flag("MustBeOwnedRegion", 0);
        d.MustNotBeOwnedRegion = flag("MustNotBeOwnedRegion", 0);
        // On by default and independent of MustBeWater: a file that writes only MustBeWater = 1
        // loads with both flags set, so a decision for water alone also has to write MustBeLand =
        // 0.
        d.MustBeLand = flag("MustBeLand", 1);
        d.MustBeWater = flag("MustBeWater", 0);
        d.MustNotBePillaged = flag("MustNotBePillaged", 0);
        d.OwnMustBeBesieged = flag("OwnMustBeBesieged", 0);
        d.OppMustBeBesieged = flag("OppMustBeBesieged", 0);
        d.MustNotBeBesieged = flag("MustNotBeBesieged", 0);
        // The lower and upper bounds from here on are stored as read and not compared: MinControl
        // 60 with MaxControl 40 loads without a log line.
        d.MinControl = f.Int("MinControl", 0);
        d.MaxControl = f.Int("MaxControl", 100);
        d.MinLoyalty = f.Int("MinLoyalty", 0);
        d.MaxLoyalty = f.Int("MaxLoyalty", 100);
        d.MinCP = f.Int("MinCP", 0);
        d.MaxCP = f.Int("MaxCP", 101);
        d.TrsptLevelMin = f.Int("TrsptLevelMin", 0);
        d.TrsptLevelMax = f.Int("TrsptLevelMax", 4);
        d.DevLevelMin = f.Int("DevLevelMin", 0);
        d.DevLevelMax = f.Int("DevLevelMax", 100);
        d.DevLevelCap = f.Int("DevLevelCap", 100);
        d.CityMinLevel = f.Int("CityMinLevel", 0);
        d.CityMaxLevel = f.Int("CityMaxLevel", 999);
        d.AvgCPColonialArea = f.Int("AvgCPColonialArea", 0);
        d.OwnerMustBeThisKind = f.Int("OwnerMustBeThisKind", -1);
        d.MustBeUnderRevolt = flag("MustBeUnderRevolt", 0);
        d.NeedThisAttribSelf = f.Text("NeedThisAttribSelf");
        d.NeedThisAttribOther = f.Text("NeedThisAttribOther");
        d.ExcludeThisAttribSelf = f.Text("ExcludeThisAttribSelf");
        d.ExcludeThisAttribOther = f.Text("ExcludeThisAttribOther");
        d.NeedThisStrucAttribAny = f.Text("NeedThisStrucAttribAny");
        d.NeedThisStrucAttribAdjSelf = f.Text("NeedThisStrucAttribAdjSelf");
        d.NeedThisStrucAttribAdjAny = f.Text("NeedThisStrucAttribAdjAny");
        d.MinMustHaveThisColAreaSelf = f.Int("MinMustHaveThisColAreaSelf", -6);
        d.MaxMustHaveThisColAreaSelf = f.Int("MaxMustHaveThisColAreaSelf", 7);
        d.ExcludeThisColAreaStatusOther = f.Int("ExcludeThisColAreaStatusOther", 7);
        d.MustBeThisRgnUID = f.Int("MustBeThisRgnUID", -1);
        d.MustBeThisAreaUID = f.Int("MustBeThisAreaUID", -1);

        // One reader serves all four tables; only the prefix tells costs from gains and absolute
        // from relative amounts. Each table has 17 keys, the sixteen of AssetKeys and the victory
        // points, so a file can hold up to 68 of them.
        readAssets(f, "Inp_Abs_", d.InputAbs);
        readAssets(f, "Inp_Rel_", d.InputRel);
        readAssets(f, "Out_Abs_", d.OutputAbs);
        readAssets(f, "Out_Rel_", d.OutputRel);
        d.SpecialInputCost_Loyalty = f.IntRequired("SpecialInputCost_Loyalty", 0);
        d.SpecialInputCost_Control = f.IntRequired("SpecialInputCost_Control", 0);
        d.SpecialInputCost_OnArea = flag("SpecialInputCost_OnArea", 0);
        d.SpecialInputCost_OwnKind = f.IntRequired("SpecialInputCost_OwnKind", 0);
        d.RelBaseFlatValue = f.IntRequired("RelBaseFlatValue", 0);
        d.RelBaseOwnRgnCityLevel = flag("RelBaseOwnRgnCityLevel", 0);
        d.RelBaseOwnAreaCityLevel = flag("RelBaseOwnAreaCityLevel", 0);
        d.RelBaseUseLoyCoeff = flag("RelBaseUseLoyCoeff", 0);
        d.SpecialOutputGain_Loyalty = f.IntRequired("SpecialOutputGain_Loyalty", 0);
        d.SpecialOutputGain_Control = f.IntRequired("SpecialOutputGain_Control", 0);
        d.SpecialOutputGain_OnArea = flag("SpecialOutputGain_OnArea", 0);
        d.SpecialOutputGain_OwnKind = f.IntRequired("SpecialOutputGain_OwnKind", 0);

        d.Effect_CPChange = f.Int("Effect_CPChange", 0);
        d.Effect_CPCap = f.Int("Effect_CPCap", 100);
        d.Effect_RevealUnknownRgn = flag("Effect_RevealUnknownRgn", 0);
        // Only the top is limited, here and for the revolt chance: 250 becomes 100, while -5 stays
        // -5.
        d.Effect_ResDiscoverChance = std::min(100, f.Int("Effect_ResDiscoverChance", 0));
        d.Effect_RevoltTriggerChance = std::min(100, f.Int("Effect_RevoltTriggerChance", 0));
        d.Effect_RevoltRiskMod = f.Int("Effect_RevoltRiskMod", 0);
        d.Effect_RevoltRiskModMin = f.Int("Effect_RevoltRiskModMin", 0);
        d.Effect_DevLevelMod = f.Int("Effect_DevLevelMod", 0);
        d.Effect_TrsptLevelMod = f.Int("Effect_TrsptLevelMod", 0);
        d.Effect_TrsptLevelCap = f.Int("Effect_TrsptLevelCap", 4);
        d.Effect_ChangeLocalPop = f.Int("Effect_ChangeLocalPop", 0);
        d.Effect_ChangePopAsNat = f.Int("Effect_ChangePopAsNat", 0);
        d.Effect_StartStructure = f.Int("Effect_StartStructure", -1);
        d.Effect_RiseOwnColStatusTo = f.Int("Effect_RiseOwnColStatusTo", -1);
        d.Effect_LowerOthColStatusTo = f.Int("Effect_LowerOthColStatusTo", -1);
        d.Effect_Crisis = f.Int("Effect_Crisis", 0);
        d.Effect_EduMod = f.Int("Effect_EduMod", 0);
        d.Effect_EduCap = f.Int("Effect_EduCap", 100);
        d.Effect_Pillage = flag("Effect_Pillage", 0);
        d.Effect_HideModReconSelf = f.Int("Effect_HideModReconSelf", 0);
        d.Effect_HideModSelf = f.Int("Effect_HideModSelf", 0);
        d.Effect_HideModReconOther = f.Int("Effect_HideModReconOther", 0);
        d.Effect_HideModOther = f.Int("Effect_HideModOther", 0);
        d.Effect_CbtToHitCoeffOwn = f.Int("Effect_CbtToHitCoeffOwn", 100);
        d.Effect_CbtToHitCoeffOpp = f.Int("Effect_CbtToHitCoeffOpp", 100);
        d.Effect_CbtRetPercCoeffOwn = f.Int("Effect_CbtRetPercCoeffOwn", 100);
        d.Effect_CbtRetPercCoeffOpp = f.Int("Effect_CbtRetPercCoeffOpp", 100);
        d.Effect_RemoveOtherThisAttrib = f.Text("Effect_RemoveOtherThisAttrib");
        d.Effect_ScriptFileName = f.Text("Effect_ScriptFileName");
        d.Effect_ScriptName = f.Text("Effect_ScriptName");
        // On by default; a file has to write 0 to switch it off.
        d.Effect_ScriptFailIsFail = flag("Effect_ScriptFailIsFail", 1);

        d.Effect_Str_CPChange = f.Text("Effect_Str_CPChange");
        d.Effect_Str_RevealUnknown = f.Text("Effect_Str_RevealUnknown");
        d.Effect_Str_RevoltTrigger = f.Text("Effect_Str_RevoltTrigger");
        d.Effect_Str_ResDiscover = f.Text("Effect_Str_ResDiscover");
        d.Effect_Str_DevLevelChg = f.Text("Effect_Str_DevLevelChg");
        d.Effect_Str_TrsptLevelChg = f.Text("Effect_Str_TrsptLevelChg");
        d.Effect_Str_LocalPopChg = f.Text("Effect_Str_LocalPopChg");
        d.Effect_Str_PopAsNatChg = f.Text("Effect_Str_PopAsNatChg");
        d.Effect_Str_StartStructure = f.Text("Effect_Str_StartStructure");
        d.Effect_Str_RiseOwnStatus = f.Text("Effect_Str_RiseOwnStatus");
        d.Effect_Str_LowerOthStatus = f.Text("Effect_Str_LowerOthStatus");
        d.Effect_Str_Crisis = f.Text("Effect_Str_Crisis");
        d.Effect_Str_Initiate = f.Text("Effect_Str_Initiate");
        d.Effect_Str_Success = f.Text("Effect_Str_Success");
        d.Effect_Str_Ongoing = f.Text("Effect_Str_Ongoing");
        d.Effect_Str_HideModSelf = f.Text("Effect_Str_HideModSelf");
        d.Effect_Str_HideModOther = f.Text("Effect_Str_HideModOther");

        d.AIRelativePickChance = f.Int("AIRelativePickChance", 1);
        d.AIImprovedCalc = f.Int("AIImprovedCalc", 0);
        d.AIBaseChance = f.Int("AIBaseChance", 5);
        d.AIMustBeSea = f.Int("AIMustBeSea", 0);
        // A chance the file leaves out is 0, so a decision names only the modifiers it uses.
        for (int i = 0; i < TRgnDecisionDef::AIModChanceCount; ++i)
            d.AIModChance[static_cast<size_t>(i)] = f.Int(AIModChanceKeys[i], 0);
        // The callback has no other return, so a bad value costs a decision that one value and not
        // its place in the list.
        return true;
    });
}

// Replaces the content of the caller's list with the positions of the matching definitions, in
// list order. They are positions, to be used with At, and not UIDs. Without a match the list ends
// empty; a null list is left alone.
void TRgnDecisionDefs::ListByKind(int32_t kind, TIntList* list) const {
    if (!list) return;
    list->Clear();
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->Kind == kind) list->Add(i);
}

// Gives the position of the first definition that matches, so when several carry the text the list
// order decides. -1 means none, and has to be tested before the result is used as an index.
int32_t TRgnDecisionDefs::IndexOfAttribute(const std::string& text) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->HasAttribute(text)) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// TRgnDecisionDef

bool TRgnDecisionDef::HasAttribute(const std::string& text) const {
    // A plain search for a part of the text, and upper and lower case count: "Tax" is found in
    // "*TaxRelief*", "tax" is not. An empty text is found in every definition, so IndexOfAttribute
    // then gives 0 for a list that is not empty.
    return Attributes.find(text) != std::string::npos;
}

// Picks one of the names separated by "|" at random, so two calls can give different sounds. For
// "a||b" the empty name goes and two are left; the dice count from 1, hence the 1 taken off to get
// index 0 or 1. The removal runs from the end because a deletion moves the later names down.
std::string TRgnDecisionDef::GetSoundToPlay() const {
    TStringList names;
    SplitToList(SoundsPlayed, names, '|', true);
    // Empty names between separators are no sounds.
    for (int i = names.Count() - 1; i >= 0; --i)
        if (names[i].empty()) names.Delete(i);
    if (names.Count() <= 1) return SoundsPlayed;
    // A sound is presentation: the game's dice stay as the turn left them.
    return names[PresentationDice(names.Count()) - 1];
}

// Asked of the game database on each call, so the stored values stay as loaded and the override
// ends with the tutorial.
bool TRgnDecisionDef::isTutorial() const {
    return GameDB().TutorialScenario;
}

// In a tutorial the chance is 100 whatever the file says. Code that reads BaseSuccess directly
// gets the file's number, so a rule that should follow the tutorial has to call this.
int32_t TRgnDecisionDef::GetBaseSuccess() const {
    return isTutorial() ? 100 : BaseSuccess;
}

// In a tutorial a decision with Duration 6 gives 1; the field itself keeps the 6.
int32_t TRgnDecisionDef::GetDuration() const {
    return isTutorial() ? 1 : Duration;
}

std::string TRgnDecisionDef::GetLargeImage() const {
    // The large picture is found by naming rule and not by a key of its own: "tax.png" in
    // ImagePanel leads to "LG_tax".
    const std::string name = "LG_" + RemoveExtension(ImagePanel);
    // The name is returned only if the media service has an entry for it; otherwise the caller
    // gets "NothingBitmap" and needs no test for an empty name.
    return GetMediaInfo(name, false) ? name : "NothingBitmap";
}

// Packs the call into a TDefScriptRun and returns what TriggerDefScript answers. The file and the
// event come from the caller, not from Effect_ScriptFileName and Effect_ScriptName, and
// Effect_ScriptFailIsFail is not looked at here: what a false means for the decision is for the
// caller to settle. Faction and game are passed on without a null test.
bool TRgnDecisionDef::TriggerScript(const std::string& scriptFile, const std::string& eventName,
                                    int32_t regionUID, TFaction* faction, TGameSim* game) const {
    TDefScriptRun run;
    run.Caller = "TRgnDecisionDef.TriggerScript";
    run.Game = game;
    run.Faction = faction;
    run.RegionUID = regionUID;
    run.ScriptFile = scriptFile;
    run.EventName = eventName;
    // The decision's own name, so that a report can be traced to the definition and not just to
    // the script file.
    run.ReportName = Name;
    return TriggerDefScript(run);
}
