// The description of a region decision: what it costs, what it does and
// what it needs, as localisation names filled with values. The rich-text
// label that shows it reads "\xA7" as a paragraph mark; the localised texts
// carry their own line breaks and markup, so no separator goes between the
// lines of one part.
#include <string>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UStrucDef.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionDef.h"

namespace {

// The mark is written as an escape, so it stays one single byte whatever encoding the source file
// is saved in. GetDescription puts it after each asset amount and before the effects and
// constraints headers, and nowhere else. The helpers below return plain pieces of text and leave
// the marks to it.
constexpr const char* Paragraph = "\xA7";

std::string L(const std::string& name) {
    return Localize(name);
}

// Values are handed to ReplaceMarkers by position, so their order at each call has to match the
// localised text. A call without values still goes through ReplaceMarkers, whereas L returns the
// localised text untouched.
std::string R(const std::string& name, const std::vector<std::string>& values = {}) {
    return ReplaceMarkers(Localize(name), values);
}

// A negative number keeps its minus sign, but a positive one gets no plus: -5 gives "-5" and 5
// gives "5". Any other wording of the direction has to come from the localised text.
std::string num(int32_t value) {
    return std::to_string(value);
}

// Absolute and relative costs and gains all pass through here, so the four amounts are formatted
// with the same flags.
std::string assetsText(const TAssets& assets) {
    return AssetsToText(assets, true, false);
}

// A kind outside 0 to 2 gives an empty string, so the cost or gain line before it simply stands
// without this addition.
std::string ownKindText(int32_t kind) {
    switch (kind) {
        case 0:
            return L("strRGDSpecialChangeOwn");
        case 1:
            return L("strRGDSpecialChangeEnemy");
        case 2:
            return L("strRGDSpecialChangeEveryone");
        default:
            return std::string();
    }
}

// The set of the "|"-separated fields that are family codes (0..255).
TFamilySet familySet(const std::string& text) {
    // Fields that fail to convert or lie outside 0 to 255 are dropped without a log entry, and
    // duplicates have no further effect. "3|300|7|3" therefore gives the set of 3 and 7.
    TFamilySet set;
    TStringList fields;
    SplitToList(text, fields, '|', true);
    for (const std::string& field : fields.Lines()) {
        int32_t code = 0;
        // The order of the tests matters: the conversion has to succeed before code is worth
        // reading, because it starts at 0, itself a valid family. The lower bound must hold before
        // the cast, which would turn a negative code into a huge index.
        if (StrToIntChecked(field, code, NoValue) && code >= 0 && code <= 255)
            set.set(static_cast<size_t>(code));
    }
    return set;
}

// The name of a structure definition. The UID comes from the decision's
// file and the text is built while a game is played: a UID outside the list
// is reported as an error, never as a stop of the program.
std::string structureName(int32_t uid) {
    const TStrucDefs& defs = StrucDefs();
    // At gives null for a UID outside the list, so the lookup and the range check are one step.
    if (const TStrucDef* s = defs.At(uid)) return s->Name;
    // The entry carries the bad UID and the highest valid index, as the range message announces.
    // The caller then gets an empty name and the description is still completed.
    AddToLog({TStrucDefs::Rules.GetTag, TStrucDefs::Rules.RangeMessage, uid, defs.Count() - 1},
             lsError, loPadFirst, MainChannel);
    return std::string();
}

// An unknown UID gives an empty name here and, unlike structureName, this function logs nothing
// itself.
std::string regionName(int32_t uid) {
    const TRegionDef* region = RegionDefs().Get(uid);
    return region ? region->Name : std::string();
}

std::string areaName(int32_t uid) {
    const TArea* area = Areas().Get(uid);
    return area ? area->Name : std::string();
}

}  // namespace

// Builds the text in a fixed order: costs, effects, gains, constraints. Almost every line appears
// only when its field differs from the value that means "no effect" or "no limit", so a new field
// needs a test that matches its default in the header. The result goes to the parameter text; the
// member Text, which differs only in case, is not read.
void TRgnDecisionDef::GetDescription(std::string& text) const {
    text.clear();

    // Cost.
    if (!AssetsAreZero(InputAbs))
        text += L("strRGDAssetsCostHeader") + assetsText(InputAbs) + Paragraph;
    // Each cost part ends with a paragraph mark and the effects header begins with one, so two
    // marks meet after a cost. A decision without asset costs starts directly with the single mark
    // of the header.
    if (!AssetsAreZero(InputRel))
        text += L("strRGDAssetsCostRelative") + assetsText(InputRel) + Paragraph;

    // Effects.
    text += Paragraph + L("strRGDEffectsHeader");
    // Loyalty and control costs are listed under the effects header, not with the assets. They
    // share the area flag and the owner kind: a loyalty cost of 10 with the area flag and kind 1
    // gives strRGDLoyAreaCost filled with "10", followed by strRGDSpecialChangeEnemy.
    if (SpecialInputCost_Loyalty > 0)
        text += R(SpecialInputCost_OnArea ? "strRGDLoyAreaCost" : "strRGDLoyRegionCost",
                  {num(SpecialInputCost_Loyalty)}) +
                ownKindText(SpecialInputCost_OwnKind);
    if (SpecialInputCost_Control > 0)
        text += R(SpecialInputCost_OnArea ? "strRGDMCAreaCost" : "strRGDMCRegionCost",
                  {num(SpecialInputCost_Control)}) +
                ownKindText(SpecialInputCost_OwnKind);
    // Only -1 means no structure. UID 0 is a real index, so a test for greater than zero would
    // lose the first definition.
    if (Effect_StartStructure != -1)
        text += R("strRGDStructure", {structureName(Effect_StartStructure)});
    if (Effect_RevealUnknownRgn) text += R("strRGDExplore");
    if (Effect_Pillage) text += R("strRGDPillage");
    if (Effect_ResDiscoverChance > 0) text += R("strRGDProspect", {num(Effect_ResDiscoverChance)});
    // Changes are tested against zero because they can go either way, while chances need only be
    // positive. A change of -5 with the default cap passes "-5" and "100".
    if (Effect_CPChange != 0)
        text += R("strRGDCPChange", {num(Effect_CPChange), num(Effect_CPCap)});
    if (Effect_RevoltTriggerChance > 0)
        text += R("strRGDRevolt", {num(Effect_RevoltTriggerChance)});
    if (Effect_RevoltRiskMod != 0)
        text +=
            R("strRGDRevoltBaseChange", {num(Effect_RevoltRiskMod), num(Effect_RevoltRiskModMin)});
    if (Effect_DevLevelMod != 0) text += R("strRGDDevChange", {num(Effect_DevLevelMod)});
    if (Effect_TrsptLevelMod != 0) text += R("strRGDTransportChange", {num(Effect_TrsptLevelMod)});
    if (Effect_ChangeLocalPop != 0)
        text += R("strRGDPopSameRepartitionChange", {num(Effect_ChangeLocalPop)});
    if (Effect_ChangePopAsNat != 0)
        text += R("strRGDPopAlterRepartitionChange", {num(Effect_ChangePopAsNat)});
    // As with structures, -1 stands for no change, so status 0 still gets its line.
    if (Effect_RiseOwnColStatusTo != -1)
        text += R("strRGDColStatusChange", {ColonialTypeToText(Effect_RiseOwnColStatusTo)});
    if (Effect_LowerOthColStatusTo != -1)
        text += R("strRGDColStatusOtherChange", {ColonialTypeToText(Effect_LowerOthColStatusTo)});
    if (Effect_Crisis != 0) text += R("strRGDCrisisTrigger", {num(Effect_Crisis)});
    // Both the file and the event name are needed, so a half-filled pair adds no line. The event
    // name is itself used as a localisation name, so the player sees its translation.
    if (!Effect_ScriptFileName.empty() && !Effect_ScriptName.empty())
        text += R("strRGDTriggerScript", {L(Effect_ScriptName)});
    // The attribute is inserted as it stands in the definition, without localisation.
    if (!Effect_RemoveOtherThisAttrib.empty())
        text += R("strRGDRemoveOtherThisAttrib", {Effect_RemoveOtherThisAttrib});
    if (Effect_HideModReconSelf != 0)
        text += R("strRGDHideModReconSelf", {num(Effect_HideModReconSelf)});
    if (Effect_HideModSelf != 0) text += R("strRGDHideModSelf", {num(Effect_HideModSelf)});
    if (Effect_HideModReconOther != 0)
        text += R("strRGDHideModReconOther", {num(Effect_HideModReconOther)});
    if (Effect_HideModOther != 0) text += R("strRGDHideModOther", {num(Effect_HideModOther)});

    // Gains, still under the effects header; control before loyalty.
    if (!AssetsAreZero(OutputAbs))
        text += L("strRGDAssetsHeader") + assetsText(OutputAbs) + Paragraph;
    if (!AssetsAreZero(OutputRel))
        text += L("strRGDAssetsRelative") + assetsText(OutputRel) + Paragraph;
    // The gains use their own area flag and owner kind, separate from those of the costs, so one
    // decision can cost loyalty in a region and raise control across an area.
    if (SpecialOutputGain_Control > 0)
        text += R(SpecialOutputGain_OnArea ? "strRGDMCAreaChange" : "strRGDMCRegionChange",
                  {num(SpecialOutputGain_Control)}) +
                ownKindText(SpecialOutputGain_OwnKind);
    if (SpecialOutputGain_Loyalty > 0)
        text += R(SpecialOutputGain_OnArea ? "strRGDLoyAreaChange" : "strRGDLoyRegionChange",
                  {num(SpecialOutputGain_Loyalty)}) +
                ownKindText(SpecialOutputGain_OwnKind);

    // Constraints.
    text += Paragraph + L("strRGDConstraintsHeader");
    // The success chance has no wording of its own: its line is the empty
    // localisation name, which adds nothing.
    if (GetBaseSuccess() < 100) text += R("", {num(GetBaseSuccess())});
    // The getter is used instead of the field so that a tutorial game shows the duration 1 it
    // really applies.
    const std::string duration = num(GetDuration());
    // Exactly one of three lines is added. Effect_PostponeEnd matters only when Effect_IsOneShot
    // is set; otherwise it has no influence on the text.
    if (!Effect_IsOneShot)
        text += R("strRGDDuration", {duration});
    else
        text += R(Effect_PostponeEnd ? "strRGDPostponed" : "strRGDContinuous", {duration});
    if (BaseDecay > 0) text += R("strRGDDecayRate", {num(BaseDecay)});
    if (CanAbortPostRequest) text += L("strRGDAbortable");
    if (Effect_RemoveFromFP) text += L("strRGDRemoveFP");
    if (OwnerMustBeThisKind != -1)
        text += R("strRGDOwnerKind", {OwnerKindToText(OwnerMustBeThisKind)});

    // The count is shared by all six sub-unit lines below, while the range goes only to the two
    // "Rng" ones, as their third value.
    const std::string count = num(MustHaveNumQualify);
    const std::string range = num(MustBeWithinRange);
    if (!MustHaveInThisSUFamily.empty())
        text +=
            R("strRGDConstraintFamily", {count, FamiliesToText(familySet(MustHaveInThisSUFamily))});
    if (!MustHaveAdjThisSUFamily.empty())
        text += R("strRGDConstraintFamilyAdj",
                  {count, FamiliesToText(familySet(MustHaveAdjThisSUFamily))});
    if (!MustHaveRngThisSUFamily.empty())
        text += R("strRGDConstraintFamilyRng",
                  {count, FamiliesToText(familySet(MustHaveRngThisSUFamily)), range});
    if (!MustHaveInThisSUAttrib.empty())
        text += R("strRGDConstraintAttrib", {count, MustHaveInThisSUAttrib});
    if (!MustHaveAdjThisSUAttrib.empty())
        text += R("strRGDConstraintAttribAdj", {count, MustHaveAdjThisSUAttrib});
    if (!MustHaveRngThisSUAttrib.empty())
        text += R("strRGDConstraintAttribRng", {count, MustHaveRngThisSUAttrib, range});

    // Both hierarchy flags lead to the same wording, so they are joined to show it once even when
    // both are set.
    if (MustBeHeadOfMidHierarchy || MustBeHeadOfHighHierarchy)
        text += L("strRGDConstraintHeadRegion");
    if (MustBeCapital) text += L("strRGDConstraintCapital");
    if (MustBeColCapital) text += L("strRGDConstraintColonialCapital");
    if (MustBeOwnedRegion) text += L("strRGDConstraintOwnRegion");
    if (MustNotBeOwnedRegion) text += L("strRGDConstraintNotOwnRegion");
    if (MustBeUnderRevolt) text += L("strRGDConstraintRevolt");
    // Land is the default and stays unmentioned; the line appears when that demand is lifted. A
    // decision with MustBeLand off and MustBeWater on gets both this line and the next.
    if (!MustBeLand) text += L("strRGDAllowNotLand");
    if (MustBeWater) text += L("strRGDConstraintWater");
    if (MustNotBePillaged) text += L("strRGDConstraintNotPillage");
    if (MustNotBeBesieged) text += L("strRGDConstraintNotBesieged");
    if (OwnMustBeBesieged) text += L("strRGDConstraintOwnBesieged");
    if (OppMustBeBesieged) text += L("strRGDConstraintOppBesieged");

    // The table holds pointers to the members, so no string is copied, and its order is the order
    // of the lines on screen.
    const std::pair<const std::string*, const char*> attributeLines[] = {
        {&NeedThisAttribSelf, "strRGDConstraintOwnRGDAttrib"},
        {&NeedThisAttribOther, "strRGDConstraintOtherRGDAttrib"},
        {&ExcludeThisAttribSelf, "strRGDConstraintOwnNotRGDAttrib"},
        {&ExcludeThisAttribOther, "strRGDConstraintOtherNotRGDAttrib"},
        {&NeedThisStrucAttribAny, "strRGDConstraintNeedThisStrucAttribAny"},
        {&NeedThisStrucAttribAdjSelf, "strRGDConstraintNeedThisStrucAttribAdjSelf"},
        {&NeedThisStrucAttribAdjAny, "strRGDConstraintNeedThisStrucAttribAny"},
    };
    for (const auto& [value, key] : attributeLines)
        if (!value->empty()) text += R(key, {*value});

    // The limits -6 and 7 mean an open range. Narrowing one end is enough to show the line, and
    // both ends are then given.
    if (MinMustHaveThisColAreaSelf > -6 || MaxMustHaveThisColAreaSelf < 7)
        text += R("strRGDConstraintColStatus", {ColonialTypeToText(MinMustHaveThisColAreaSelf),
                                                ColonialTypeToText(MaxMustHaveThisColAreaSelf)});
    // The default 7 excludes nothing, so only a lower value is shown.
    if (ExcludeThisColAreaStatusOther < 7)
        text +=
            R("strRGDConstraintOthColStatus", {ColonialTypeToText(ExcludeThisColAreaStatusOther)});
    if (MustBeThisRgnUID != -1)
        text += R("strRGDConstraintSpecificRegion", {regionName(MustBeThisRgnUID)});
    if (MustBeThisAreaUID != -1)
        text += R("strRGDConstraintSpecificArea", {areaName(MustBeThisAreaUID)});

    // A minimum of 30 with the default maximum passes "30" and "100"; the defaults 0 and 100 add
    // nothing.
    if (MinControl > 0 || MaxControl < 100)
        text += R("strRGDConstraintMC", {num(MinControl), num(MaxControl)});
    if (MinLoyalty > 0 || MaxLoyalty < 100)
        text += R("strRGDConstraintLoyalty", {num(MinLoyalty), num(MaxLoyalty)});
    if (MinCP > 0 || MaxCP < 100) text += R("strRGDConstraintCP", {num(MinCP), num(MaxCP)});
    // The cap is compared for inequality, so it triggers the line by itself: levels 0 to 100 with
    // a cap of 60 pass "0", "100" and "60".
    if (DevLevelMin > 0 || DevLevelMax < 100 || DevLevelCap != 100)
        text += R("strRGDConstraintDev", {num(DevLevelMin), num(DevLevelMax), num(DevLevelCap)});
    if (TrsptLevelMin > 0 || TrsptLevelMax < 4)
        text += R("strRGDConstraintTransport",
                  {TransportNetworkToText(TrsptLevelMin), TransportNetworkToText(TrsptLevelMax)});

    // City limits have one line each, so only the end that was set is mentioned, unlike the paired
    // ranges above.
    if (CityMinLevel > 0) text += R("strRGDConstraintMinCity", {num(CityMinLevel)});
    if (CityMaxLevel < 999) text += R("strRGDConstraintMaxCity", {num(CityMaxLevel)});
    if (AvgCPColonialArea > 0) text += R("strRGDConstraintAvgCP", {num(AvgCPColonialArea)});

    if (MustBeThisTerrain != -1) text += L("strRGDConstraintTerrain");
    if (!MustBeTheseTerrains.empty()) text += L("strRGDConstraintTerrain");

    // A prospecting decision names the region it is bound to; a terrain UID
    // is no region, and a decision bound to no region names none.
    if (HasAttribute("*Prospector*"))
        text += R("strRGDConstraintNoUnknownRes",
                  {MustBeThisRgnUID != -1 ? regionName(MustBeThisRgnUID) : std::string()});
}
