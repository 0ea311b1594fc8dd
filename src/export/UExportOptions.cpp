// The options screen of the older interface: four tabs of rows, each a
// label and one small picture per value with the current one lit, and on
// the first tab the field of the zip archives' password.
#include <array>
#include <span>
#include <string>

#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettingNumbers.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"

namespace TGameSimExport {
namespace {

// The single-button slot of the password field.
constexpr int32_t eopPasswordSlot = 26;
// The value pictures of a row stand this far apart.
constexpr int32_t eopImageStep = 14;

// The kind decides the lowest value, which picture is lit and which hint is shown. Kinds not named
// in eopFirstValue, eopLit and eopHint take their default branch, where values count up from 0, so
// a new kind with another scale needs its own case there.
enum class TOptionsRowKind : uint8_t {
    Switch,     // one picture, lit while the setting is on
    Values,     // one picture per value 0..Count-1
    Language,   // three; the third also lit for the third language
    DiffLevel,  // four for the values 1..4
    Memory,     // four lit for 10..24, 25..49, 50..74, 75 and more
};

using TOptionsShown = bool (*)(const TSettings&);

// One line of a tab, as constant data: eopDrawRow reads and writes the setting through Key and
// needs no code per option. The tables fill the fields by position, so a new field belongs at the
// end with a default. Hints left out are null, which eopHint relies on.
struct TOptionsRow {
    const char* Key;
    TOptionsRowKind Kind;
    int32_t Count;        // the pictures of the row
    int32_t OutOfRange;   // what a value outside the row becomes; NoValue: none
    TOptionsShown Shown;  // nil: always
    const char* Label;
    // One hint, or one per value (a language's: 0..3, then any other).
    std::array<const char*, 5> Hints;
    int32_t Rule = -1;  // the row's entry of RuleOptionRows (tab 1)
};

// With NoValue and one hint, a switch is never corrected, and any value other than 0 counts as on.
constexpr TOptionsRow eopSwitch(const char* key, const char* label, const char* hint,
                                TOptionsShown shown = nullptr, int32_t rule = -1) {
    return {key, TOptionsRowKind::Switch, 1, NoValue, shown, label, {hint}, rule};
}

using G = TGameSim;

// The order here is the order on the screen. A row of four pictures such as MusicDelay takes 0 to
// 3; a stored 7 would become its OutOfRange value 1 and be saved so.
constexpr TOptionsRow eopGeneral[] = {
    {"MusicDelay", TOptionsRowKind::Values, 4, 1, nullptr, "strMusicDelay", {"strMusicDelayHint"}},
    eopSwitch("LoadSounds", "strSounds", "strSoundsHint"),
    {"Language",
     TOptionsRowKind::Language,
     3,
     NoValue,
     [](const TSettings& s) { return TGameSim::OptionsLanguageRow(s); },
     "strLanguage",
     {"strOptEnglishHint", "strOptFrenchHint", "strOptSpanishHint", "strOptGermanHint",
      "strOptToEnglishHint"}},
    eopSwitch("RegroupArmies", "strRegroupArmies", "strRegroupArmiesHint"),
    eopSwitch("PauseAfterBattle", "strPauseAfterBattle", "strPauseAfterBattleHint"),
    {"ToolTipDelay",
     TOptionsRowKind::Values,
     4,
     0,
     nullptr,
     "strToolTipDelay",
     {"strToolTipDelayHint"}},
    {"HostScaleDelay",
     TOptionsRowKind::Values,
     4,
     1,
     nullptr,
     "strHostScaleDelay",
     {"strHostScaleDelayHint"}},
    {"FocusDelay",
     TOptionsRowKind::Values,
     4,
     1,
     nullptr,
     "strFocusOnMoveDelay",
     {"strFocusOnMoveDelayHint"}},
    eopSwitch("Use3D", "strUse3DModels", "strUse3DModelsHint",
              [](const TSettings& s) { return s.inoCanUse3DStuff; }),
    eopSwitch("UseZip", "strUseZip", "strUseZipHint"),
    eopSwitch("inoReplay", "SaveReplayOpt", "SaveReplayOptHint",
              [](const TSettings& s) { return s.inoCanUseReplay; }),
};

// Each row here names its Rule entry, because rows hidden by the rule modes shift the ones below
// them and a fixed position would not find an option again.
constexpr TOptionsRow eopRules[] = {
    eopSwitch("FoWActivated", "strFogOfWar", "strFogOfWarHint", nullptr, G::roFoWActivated),
    {"ActivationLevel",
     TOptionsRowKind::Values,
     3,
     1,
     nullptr,
     "strActivationRule",
     {"strActivationAlwaysHint", "strActivationNormalHint", "strActivationHardHint"},
     G::roActivationLevel},
    {"DelayedCommit",
     TOptionsRowKind::Values,
     4,
     1,
     nullptr,
     "strDelayedCommit",
     {"strDelayedCommitHintNone", "strDelayedCommitHintLow", "strDelayedCommitHintMed",
      "strDelayedCommitHintHigh"},
     G::roDelayedCommit},
    {"RandomGenerals",
     TOptionsRowKind::Values,
     4,
     0,
     nullptr,
     "strRndLeaders",
     {"strRndLeadersHintStd", "strRndLeadersHintWeak", "strRndLeadersHintMed",
      "strRndLeadersHintStrong"},
     G::roRandomGenerals},
    {"ForeignEntry",
     TOptionsRowKind::Values,
     4,
     1,
     [](const TSettings& s) { return s.inoShowForeignEntryOption; },
     "strForeignEntry",
     {"strForeignEntryHintEasy", "strForeignEntryHintStd", "strForeignEntryHintHard",
      "strForeignEntryHintDisa"},
     G::roForeignEntry},
    {"OMBHandling",
     TOptionsRowKind::Values,
     4,
     0,
     [](const TSettings& s) { return s.rulCommerceMode < 2; },
     "strOMBHandling",
     {"strOMBHandlingHintStd", "strOMBHandlingHintEasy75", "strOMBHandlingHintEasy66",
      "strOMBHandlingHintEasy50"},
     G::roOMBHandling},
    {"HardAttrition",
     TOptionsRowKind::Values,
     3,
     NoValue,
     nullptr,
     "strHardenedAttrition",
     {"strAttritionNormHint", "strAttritionPlayerHint", "strAttritionBothHint"},
     G::roHardAttrition},
    {"rulUIExtForcePool",
     TOptionsRowKind::Values,
     4,
     NoValue,
     [](const TSettings& s) { return s.rulRegionalBuild; },
     "strExtendedFP",
     {"strExtendedFP0", "strExtendedFP1", "strExtendedFP2", "strExtendedFP3"},
     G::roUIExtForcePool},
    {"rulUIExtStrucPool",
     TOptionsRowKind::Values,
     4,
     NoValue,
     [](const TSettings& s) { return s.rulEconomyMode > 1; },
     "strExtendedStrucPool",
     {"strExtendedStrucPool0", "strExtendedStrucPool1", "strExtendedStrucPool2",
      "strExtendedStrucPool3"},
     G::roUIExtStrucPool},
    {"rulUIExtSOI",
     TOptionsRowKind::Values,
     2,
     NoValue,
     [](const TSettings& s) { return s.rulColonialMode > 1; },
     "strExtendedSOI",
     {"strExtendedSOI0", "strExtendedSOI1"},
     G::roUIExtSOI},
    {"rulUIExtClaims",
     TOptionsRowKind::Values,
     2,
     NoValue,
     [](const TSettings& s) { return s.rulDiplomacyMode > 1; },
     "strExtendedClaims",
     {"strExtendedClaims0", "strExtendedClaims1"},
     G::roUIExtClaims},
};

// AIDiffLevel counts from 1, so its fallback 2 is the second picture, not the third. AIDetectBonus
// gives one hint, which then serves all five values.
constexpr TOptionsRow eopAI[] = {
    eopSwitch("AIActivated", "strActivateAI", "strActivateAIHint"),
    {"AIDetectBonus",
     TOptionsRowKind::Values,
     5,
     0,
     nullptr,
     "strAIDetectBonus",
     {"strAIDetectBonusHint"}},
    {"AIDiffLevel",
     TOptionsRowKind::DiffLevel,
     4,
     2,
     nullptr,
     "strDiffLevel",
     {"strDiffLevelHintEasy", "strDiffLevelHintNormal", "strDiffLevelHintHard",
      "strDiffLevelHintVHard"}},
    {"AIAgressivity",
     TOptionsRowKind::Values,
     3,
     NoValue,
     nullptr,
     "strAIAgressivity",
     {"strAIAgrLowHint", "strAIAgrMedHint", "strAIAgrHighHint"}},
    eopSwitch("AIFullLib", "strFullLib", "strFullLibHint"),
    eopSwitch("AIExtendTime", "strExtendTime", "strExtendTimeHint"),
    {"AIActiveLevel",
     TOptionsRowKind::Values,
     4,
     1,
     nullptr,
     "strActivLevel",
     {"strActivLevelHintEasy", "strActivLevelHintNormal", "strActivLevelHintHard",
      "strActivLevelHintVHard"}},
};

// MemUsage stores a percentage and not a picture's index. It must keep NoValue: with a fallback,
// the range check would accept only 0 to 3 and overwrite a stored 50.
constexpr TOptionsRow eopSystem[] = {
    eopSwitch("FullDebug", "strFullDebug", "strFullDebugHint"),
    eopSwitch("NoWinterBitmaps", "strDisableWinterImages", "strDisableWinterImagesHint"),
    eopSwitch("CPUSleepMode", "strSleepMode", "strSleepModeHint"),
    {"MemUsage",
     TOptionsRowKind::Memory,
     4,
     NoValue,
     nullptr,
     "strHighMem",
     {"strMemoryPercent10Hint", "strMemoryPercent25Hint", "strMemoryPercent50Hint",
      "strMemoryPercent75Hint"}},
    eopSwitch("TexAtStart", "strTexAtStart", "strTexAtStartHint"),
    {"TextureLevel", TOptionsRowKind::Values, 4, 3, nullptr, "strTexSize", {"strTexSizeHint"}},
    eopSwitch("fntUse120DPI", "120DPIOpt", "120DPIOptHint"),
    eopSwitch("RegionsBorders", "DynBordersOpt", "DynBordersOptHint"),
};

// A tab outside 0 to 3 gives an empty span, so no row is drawn. The spans point into the constant
// tables above and stay valid.
std::span<const TOptionsRow> eopTab(int32_t tab) {
    switch (tab) {
        case 0:
            return eopGeneral;
        case 1:
            return eopRules;
        case 2:
            return eopAI;
        case 3:
            return eopSystem;
        default:
            return {};
    }
}

// The lowest value of the row's pictures.
int32_t eopFirstValue(const TOptionsRow& r) {
    return r.Kind == TOptionsRowKind::DiffLevel ? 1 : 0;
}

bool eopLit(const TOptionsRow& r, int32_t value, int32_t image) {
    switch (r.Kind) {
        case TOptionsRowKind::Language:
            // The third picture stands for two values: 2 itself and the third language of the
            // settings. With a third language of 5, the values 2 and 5 both light it.
            return value == image || (image == 2 && value == Settings().ThirdLanguage);
        case TOptionsRowKind::Memory:
            if (value < 10) return false;
            // The limits are tested from the top down, so the first that fits wins: 60 fails 75,
            // passes 50 and lights picture 2. Below 10 no picture is lit.
            return image == (value >= 75 ? 3 : value >= 50 ? 2 : value >= 25 ? 1 : 0);
        default:
            // For the difficulty, value 2 lights picture 1, as 1 + 1 = 2; for rows from 0 the
            // value is the picture's index.
            return value == image + eopFirstValue(r);
    }
}

// The hint of the row for the value; nil: no tooltip.
const char* eopHint(const TOptionsRow& r, int32_t value) {
    switch (r.Kind) {
        case TOptionsRowKind::Language:
            // The value is the hint's index here, not the lit picture's: 3 has a hint of its own,
            // and 5 or a negative value takes the last one.
            return value >= 0 && value <= 3 ? r.Hints[static_cast<size_t>(value)] : r.Hints[4];
        case TOptionsRowKind::Memory:
            if (value < 10) return nullptr;
            return r.Hints[value >= 75 ? 3 : value >= 50 ? 2 : value >= 25 ? 1 : 0];
        default: {
            // An empty second hint means one text for the whole row, whatever the value.
            if (!r.Hints[1]) return r.Hints[0];
            const int32_t i = value - eopFirstValue(r);
            // The bound is the size of the array, not the number of hints given. A row with three
            // hints still answers null for value 3, since that entry was never filled.
            return i >= 0 && i < 5 ? r.Hints[static_cast<size_t>(i)] : nullptr;
        }
    }
}

// The step's failure line last written (empty while frames run cleanly).
struct TOptionsStepState {
    std::string Failure;
};

// Gathers what the rows of one frame share. It holds references to the screen's thing and
// definition, so it must not outlive the call that made it. Dx and Dy count only while HasOffset
// is true.
struct TOptionsPlace {
    TThing& Thing;
    const TFrontEndDef& Def;
    std::string Lit, Unlit;
    bool HasOffset = false;
    int32_t Dx = 0, Dy = 0;
};

// Row r of the tab: its label and pictures at element place r.
void eopDrawRow(TExportFrame& frame, TOptionsPlace& p, const TOptionsRow& r, int32_t row) {
    // A row the screen has no place for is left out (told once), never drawn
    // over the first.
    const TCoo* coo = p.Def.EltCoo.Get(row);
    if (!coo) {
        LogThingOnce({"TGameSim.ExportOptions", "No element place for row", row, "part skipped"},
                     lsError);
        return;
    }
    // A key that cannot be read draws nothing, but its place stays empty, because the caller
    // counts the row all the same.
    int32_t value = 0;
    if (!USettings::GetSettingNumber(r.Key, value)) return;
    const int32_t first = eopFirstValue(r);
    // A value no picture stands for is replaced and stored before anything is drawn. AIDiffLevel
    // accepts 1 to 4, so 5 becomes 2. Rows with NoValue keep their odd value and simply light no
    // picture.
    if (r.OutOfRange != NoValue && r.Kind != TOptionsRowKind::Switch &&
        (value < first || value >= first + r.Count)) {
        value = r.OutOfRange;
        USettings::SetSettingNumber(r.Key, value);  // kept so in the settings
    }
    const int32_t x = coo->X, y = coo->Y;
    p.Thing.AddSimpleText(Localize(r.Label), "1", x, y, ThingOpaqueBlack);
    const int32_t uid = frame.Sim.OptionRowUIDs[row];
    // Without the offset point the label still stands, but the row has no pictures.
    if (p.HasOffset) {
        if (r.Kind == TOptionsRowKind::Switch) {
            p.Thing.AddBitmap(value ? p.Lit : p.Unlit, x + p.Dx, y + p.Dy, true, uid, false, 100,
                              false, -1);
        } else {
            // The offset marks the second picture, not the first: four pictures stand at -14, 0,
            // 14 and 28 from it. They share the row's UID, so the mouse test below tells the row
            // but not the value.
            for (int32_t i = 0; i < r.Count; ++i)
                p.Thing.AddBitmap(eopLit(r, value, i) ? p.Lit : p.Unlit,
                                  x + p.Dx + (i - 1) * eopImageStep, y + p.Dy, true, uid, false,
                                  100, false, -1);
        }
    }
    // The test for -1 keeps a row without a UID from matching when the mouse is over nothing.
    if (uid != -1 && frame.Sim.MouseOverUID == uid)
        if (const char* hint = eopHint(r, value))
            ShowToolTip(frame.Things, {Localize(hint)}, false, frame.View);
}

// Applies the pending key to the password, draws the field and saves a changed text, in that
// order. Editing and saving go on even when the screen has no place for the field.
void eopPassword(TExportFrame& frame, TOptionsPlace& p) {
    TGameStatesHandler& states = GameStates();
    TSettings& s = Settings();
    // The older screen's naming rule: 30 name characters, or 20 of the
    // extended ones under languages 4 and 6.
    const std::string text = EditTypedText(s.Password, states.TypedKey, 8, false, s.Language);
    // The key is used up here; left standing, it would be applied again in the next frame.
    states.TypedKey = 0;
    states.SetEditText(text);
    int32_t x = 0, y = 0;
    if (StepPoint("TGameSim.ExportOptions", p.Def, 4, x, y)) {
        p.Thing.AddSimpleText(Localize("strPasswordEdit"), "1", x, y - 15, ThingOpaqueBlack);
        p.Thing.AddBitmap(p.Def.GetStrParam(6), x, y, true,
                          frame.Sim.SingleSlotUIDs[eopPasswordSlot], false, 100, false, -1);
        // The underscore is the cursor, shown in one frame out of ten. It goes only into the drawn
        // text, never into the saved one.
        const std::string shown = frame.View.FrameCount % 10 == 0 ? text + "_" : text;
        p.Thing.AddText(shown, "1", x + 15, y + 10, ThingOpaqueWhite, true, ThingOpaqueBlack, 0,
                        100, false);
    }
    // Written when it changed, not in every frame the field shows.
    if (text != s.Password) {
        // WriteSetting gets only the file and the key, so the new text has to be in the settings
        // first.
        s.Password = text;
        USettings::WriteSetting("General.opt", "Password");
    }
}

// Draws the tab's fixed pictures, then its rows, then the password field on the first tab while
// zip archives are in use. Without the screen's thing or its definition it returns before touching
// any state.
void eopOptions(TExportFrame& frame) {
    TThing* thing = ScreenThing(fnOptions, false);
    const TFrontEndDef* def = ScreenDef(fnOptions);
    if (!thing || !def) return;
    TGameSim& sim = frame.Sim;
    const TSettings& s = Settings();
    TOptionsPlace p{*thing, *def, def->GetStrParam(0), def->GetStrParam(1), false, 0, 0};
    int32_t x = 0, y = 0;
    // Language 4 goes without the two pictures at places 1 and 2; the rows are the same.
    if (s.Language != 4) {
        if (StepPoint("TGameSim.ExportOptions", *def, 1, x, y))
            thing->AddBitmap(def->GetStrParam(5), x, y, false, -1, false, 100, false, -1);
        if (StepPoint("TGameSim.ExportOptions", *def, 2, x, y))
            thing->AddBitmap(def->GetStrParam(3), x, y, false, -1, false, 100, false, -1);
    }
    // Place 3 is a distance and not a position: each row adds it to its own point to find its
    // pictures.
    p.HasOffset = StepPoint("TGameSim.ExportOptions", *def, 3, p.Dx, p.Dy);
    const int32_t tab = sim.OptionsTab;
    // Cleared before the rows are counted, so a rule hidden in this frame reads -1 and not the
    // place it had earlier. The other tabs leave the entries as they were.
    if (tab == 1) sim.RuleOptionRows.fill(-1);
    int32_t row = 0;
    for (const TOptionsRow& r : eopTab(tab)) {
        // A hidden row takes no place, and the rows below it move up. On the first tab UseZip is
        // row 9 with all rows shown, and row 8 once Use3D is hidden.
        if (r.Shown && !r.Shown(s)) continue;
        if (r.Rule >= 0) sim.RuleOptionRows[static_cast<size_t>(r.Rule)] = row;
        eopDrawRow(frame, p, r, row);
        ++row;
    }
    if (tab == 0 && s.UseZip)
        eopPassword(frame, p);
    else
        GameStates().TypedKey = 0;  // keys typed elsewhere go nowhere
}

}  // namespace

// Does nothing outside the options state, so a typed key is left alone there. The failure line is
// held globally because it has to last from one frame to the next.
void ExportOptions(TExportFrame& frame) {
    if (!GameStates().IsOptions()) return;
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportOptions", plat::Global<TOptionsStepState>().Failure, step,
                [&] { eopOptions(frame); });
}

}  // namespace TGameSimExport
