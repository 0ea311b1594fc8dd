/*
 * Shows the game options in tabs of radio-group rows, changes them in the settings and writes them
 * to two option files. Four tabs are driven by constant tables, while the fifth lists the script
 * flags kept in the settings. Update fills the rows from the current settings and records in
 * PlacedOptions which option each row shows; OnClickOption uses that record to get from the
 * clicked row back to the option. A click changes the setting, then saves and redraws. The helper
 * functions translate between stored values, item positions, hints and pictures, so a new kind of
 * row needs a case in several of them.
 */
#include "gui/UGUIMenuOptions.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string_view>

#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "platform/Files.h"
#include "settings/USettingNumbers.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbRadioGroup.h"

namespace {

constexpr const char* menuOptionsForm = "GUIMenuOptions";
// The form states its own tab count in its storage; OnClickTab goes by the smaller of the two
// numbers.
constexpr int32_t menuOptionsTabs = 5;  // interface, rules, AI, system, scripts

constexpr TGUIControlNames menuOptionsName{menuOptionsForm};

// How a row shows its setting and what a click makes of the clicked item.
enum class TMenuOptionMap : uint8_t {
    Flip,       // a switch: item 0 on, item 1 off; a click flips it
    Value,      // item = value
    Music,      // item = value; a click above 3 gives 0, and 0 stops the music
    Language,   // item = language; hints 0..3, any other language the fifth
    DiffLevel,  // item = value - 1 (values 1..4)
    Backup,     // item = min(3, value div 3 - 1); values 3, 6, 9, 12
    Memory,     // item = min(3, value div 25); values 10, 25, 50, 75
};

using TMenuOptionShown = bool (*)(const TSettings&);

// One option of a tab. Rows are placed in table order, and PlacedOptions keeps positions in the
// table, so the tables can be reordered as long as each option stays whole.
struct TMenuOption {
    // The name under which the setting is read and set. It must also stand in menuGeneralKeys or
    // menuDisplayKeys, or a change would not be among the keys SaveOptions writes.
    const char* Key;
    // Counts the buttons shown. Clicks are clamped to it, and menuOptionImages has pictures for
    // these counts only.
    int32_t Positions;  // 2 to 5
    TMenuOptionMap Map;
    // Asked each time the tab is filled, so a row can come or go when another setting changes; the
    // rows below it then move up.
    TMenuOptionShown Shown;  // nil: always
    const char* Label;
    // One hint for every value, or one per value (by the map's rule).
    std::array<const char*, 5> Hints;
    // A stored value, not an item position: the 75 of MemUsage marks the fourth item, and the 2 of
    // AIDiffLevel the second.
    int32_t Restore;
};

// Only the first hint is filled and the other four stay null, which is how menuOptionHint knows
// that one text serves both positions.
constexpr TMenuOption menuFlip(const char* key, const char* label, const char* hint,
                               int32_t restore, TMenuOptionShown shown = nullptr) {
    return {key, 2, TMenuOptionMap::Flip, shown, label, {hint}, restore};
}

// Rows appear in this order until the form runs out of them; options past RowCount are not shown,
// so place matters for what a short form can offer.
constexpr TMenuOption menuInterface[] = {
    {"MusicDelay", 4, TMenuOptionMap::Music, nullptr, "strMusicDelay", {"strMusicDelayHint"}, 1},
    menuFlip("LoadSounds", "strSounds", "strSoundsHint", 1),
    {"Language",
     3,
     TMenuOptionMap::Language,
     [](const TSettings& s) {
         // The row is left out while the language is 4 or 6, or when there is no third language.
         // Its three positions stand for languages 0 to 2, since a click stores the item as the
         // language.
         return s.Language != 4 && s.Language != 6 && TGameSim::HasThirdLanguage(s);
     },
     "strLanguage",
     {"strOptEnglishHint", "strOptFrenchHint", "strOptSpanishHint", "strOptGermanHint",
      "strOptToEnglishHint"},
     0},
    menuFlip("PauseAfterBattle", "strPauseAfterBattle", "strPauseAfterBattleHint", 1),
    menuFlip("RegroupArmies", "strRegroupArmies", "strRegroupArmiesHint", 1),
    {"ToolTipDelay",
     4,
     TMenuOptionMap::Value,
     nullptr,
     "strToolTipDelay",
     {"strToolTipDelayHint"},
     0},
    {"HostScaleDelay",
     4,
     TMenuOptionMap::Value,
     nullptr,
     "strHostScaleDelay",
     {"strHostScaleDelayHint"},
     1},
    {"FocusDelay",
     4,
     TMenuOptionMap::Value,
     nullptr,
     "strFocusOnMoveDelay",
     {"strFocusOnMoveDelayHint"},
     1},
    menuFlip("Use3D", "strUse3DModels", "strUse3DModelsHint", 0,
             [](const TSettings& s) { return s.inoCanUse3DStuff; }),
    menuFlip("UseZip", "strUseZip", "strUseZipHint", 0),
    menuFlip("inoReplay", "SaveReplayOpt", "SaveReplayOptHint", 0,
             [](const TSettings& s) { return s.inoCanUseReplay; }),
    menuFlip("inoFlatUI", "FlatUIOpt", "FlatUIOptHint", 0),
};

// Several of these rows depend on the module's rule settings. With rulCommerceMode at 2, for
// instance, OMBHandling is skipped and HardAttrition takes its row.
constexpr TMenuOption menuRules[] = {
    menuFlip("FoWActivated", "strFogOfWar", "strFogOfWarHint", 1),
    {"ActivationLevel",
     4,
     TMenuOptionMap::Value,
     nullptr,
     "strActivationRule",
     {"strActivationAlwaysHint", "strActivationNormalHint", "strActivationHardHint",
      "strActivationUnkwnHint"},
     1},
    {"DelayedCommit",
     4,
     TMenuOptionMap::Value,
     nullptr,
     "strDelayedCommit",
     {"strDelayedCommitHintNone", "strDelayedCommitHintLow", "strDelayedCommitHintMed",
      "strDelayedCommitHintHigh"},
     1},
    {"RandomGenerals",
     4,
     TMenuOptionMap::Value,
     nullptr,
     "strRndLeaders",
     {"strRndLeadersHintStd", "strRndLeadersHintWeak", "strRndLeadersHintMed",
      "strRndLeadersHintStrong"},
     0},
    {"ForeignEntry",
     4,
     TMenuOptionMap::Value,
     [](const TSettings& s) { return s.inoShowForeignEntryOption; },
     "strForeignEntry",
     {"strForeignEntryHintEasy", "strForeignEntryHintStd", "strForeignEntryHintHard",
      "strForeignEntryHintDisa"},
     1},
    {"OMBHandling",
     4,
     TMenuOptionMap::Value,
     [](const TSettings& s) { return s.rulCommerceMode < 2; },
     "strOMBHandling",
     {"strOMBHandlingHintStd", "strOMBHandlingHintEasy75", "strOMBHandlingHintEasy66",
      "strOMBHandlingHintEasy50"},
     3},
    {"HardAttrition",
     3,
     TMenuOptionMap::Value,
     nullptr,
     "strHardenedAttrition",
     {"strAttritionNormHint", "strAttritionPlayerHint", "strAttritionBothHint"},
     0},
    {"rulUIExtForcePool",
     4,
     TMenuOptionMap::Value,
     [](const TSettings& s) { return s.rulRegionalBuild; },
     "strExtendedFP",
     {"strExtendedFP0", "strExtendedFP1", "strExtendedFP2", "strExtendedFP3"},
     0},
    {"rulUIExtStrucPool",
     4,
     TMenuOptionMap::Value,
     [](const TSettings& s) { return s.rulEconomyMode >= 2; },
     "strExtendedStrucPool",
     {"strExtendedStrucPool0", "strExtendedStrucPool1", "strExtendedStrucPool2",
      "strExtendedStrucPool3"},
     0},
    // The one two-position row that takes the clicked item as its value.
    {"rulUIExtSOI",
     2,
     TMenuOptionMap::Value,
     [](const TSettings& s) { return s.rulColonialMode >= 2; },
     "strExtendedSOI",
     {"strExtendedSOI0", "strExtendedSOI1"},
     0},
    {"rulUIHelpReplace",
     4,
     TMenuOptionMap::Value,
     nullptr,
     "strUIHelpReplace",
     {"strUIHelpReplace0", "strUIHelpReplace1", "strUIHelpReplace2", "strUIHelpReplace3"},
     3},
    menuFlip("rulEasySupply", "strUIEasySupply", "strUIEasySupplyHint", 1),
    menuFlip("rulUseBattlePlanner", "strUIBattlePlanner", "strUIBattlePlannerHint", 0),
    {"rulTraffic", 5, TMenuOptionMap::Value, nullptr, "strUITraffic", {"strUITrafficHint"}, 0},
};

// AIDiffLevel is stored from 1 and AIActiveLevel from 0, so their restore values 2 and 1 both mark
// the second position.
constexpr TMenuOption menuAI[] = {
    menuFlip("AIActivated", "strActivateAI", "strActivateAIHint", 1),
    {"AIDetectBonus",
     5,
     TMenuOptionMap::Value,
     nullptr,
     "strAIDetectBonus",
     {"strAIDetectBonusHint"},
     0},
    {"AIDiffLevel",
     4,
     TMenuOptionMap::DiffLevel,
     nullptr,
     "strDiffLevel",
     {"strDiffLevelHintEasy", "strDiffLevelHintNormal", "strDiffLevelHintHard",
      "strDiffLevelHintVHard"},
     2},
    {"AIAgressivity",
     3,
     TMenuOptionMap::Value,
     nullptr,
     "strAIAgressivity",
     {"strAIAgrLowHint", "strAIAgrMedHint", "strAIAgrHighHint"},
     1},
    menuFlip("AIFullLib", "strFullLib", "strFullLibHint", 1),
    menuFlip("AIExtendTime", "strExtendTime", "strExtendTimeHint", 0),
    {"AIActiveLevel",
     4,
     TMenuOptionMap::Value,
     nullptr,
     "strActivLevel",
     {"strActivLevelHintEasy", "strActivLevelHintNormal", "strActivLevelHintHard",
      "strActivLevelHintVHard"},
     1},
};

// For sysBackupNum and MemUsage the stored number is the quantity itself, so both need a map of
// their own between value and item. The restore value 3 of sysBackupNum is the first position.
constexpr TMenuOption menuSystem[] = {
    menuFlip("FullDebug", "strFullDebug", "strFullDebugHint", 0),
    menuFlip("NoWinterBitmaps", "strDisableWinterImages", "strDisableWinterImagesHint", 0),
    menuFlip("CPUSleepMode", "strSleepMode", "strSleepModeHint", 1),
    {"sysBackupNum",
     4,
     TMenuOptionMap::Backup,
     nullptr,
     "strBackupNum",
     {"strBackupNumHint3", "strBackupNumHint6", "strBackupNumHint9", "strBackupNumHint12"},
     3},
    {"MemUsage",
     4,
     TMenuOptionMap::Memory,
     nullptr,
     "strHighMem",
     {"strMemoryPercent10Hint", "strMemoryPercent25Hint", "strMemoryPercent50Hint",
      "strMemoryPercent75Hint"},
     75},
    menuFlip("TexAtStart", "strTexAtStart", "strTexAtStartHint", 1),
    {"TextureLevel", 4, TMenuOptionMap::Value, nullptr, "strTexSize", {"strTexSizeHint"}, 3},
    menuFlip("fntUse120DPI", "120DPIOpt", "120DPIOptHint", 0),
};

// The script tab and unknown tabs get an empty span, so loops over the result simply do nothing.
// The spans point at constant tables that live as long as the program.
std::span<const TMenuOption> menuOptionsOfTab(int32_t tab) {
    switch (tab) {
        case 0:
            return menuInterface;
        case 1:
            return menuRules;
        case 2:
            return menuAI;
        case 3:
            return menuSystem;
        default:
            return {};
    }
}

// Every key the window writes, file by file, in the order the files take
// new keys (the script options' flags follow the general file's list).
constexpr const char* menuGeneralKeys[] = {
    "MusicDelay",
    "LoadSounds",
    "Language",
    "RegroupArmies",
    "PauseAfterBattle",
    "ToolTipDelay",
    "HostScaleDelay",
    "FocusDelay",
    "Use3D",
    "UseZip",
    "inoReplay",
    "FoWActivated",
    "Redeployment",
    "ActivationLevel",
    "DelayedCommit",
    "RandomGenerals",
    "ForeignEntry",
    "OMBHandling",
    "HardAttrition",
    "rulUIExtForcePool",
    "rulUIExtStrucPool",
    "rulUIExtSOI",
    "rulUIExtClaims",
    "rulUIHelpReplace",
    "rulEasySupply",
    "rulUseBattlePlanner",
    "rulTraffic",
    "AIActivated",
    "AIDetectBonus",
    "AIDiffLevel",
    "AIAgressivity",
    "AIFullLib",
    "AIExtendTime",
    "AIActiveLevel",
    "FullDebug",
    "NoWinterBitmaps",
    "CPUSleepMode",
    "MemUsage",
    "sysBackupNum",
    "TexAtStart",
    "TextureLevel",
    "RegionsBorders",
};
// These two keys go to Display.opt instead of General.opt. The split does not follow the tabs:
// inoFlatUI is an interface row and fntUse120DPI a system row.
constexpr const char* menuDisplayKeys[] = {"fntUse120DPI", "inoFlatUI"};

// The store's value of a flag or integer key (0 for any other).
int32_t menuOptionValue(const char* key) {
    int32_t value = 0;
    USettings::GetSettingNumber(key, value);
    return value;
}

void setMenuOptionValue(const char* key, int32_t value) {
    // MusicEnabled is derived from the delay and must change along with it, because OnClickOption
    // reads it right afterwards to decide whether to stop the music.
    USettings::SetSettingNumber(key, value);
    // The music plays while its delay is not 0.
    if (std::string_view(key) == "MusicDelay") Settings().MusicEnabled = value >= 1;
}

// Gives the position to mark for a stored value; menuOptionClicked goes the other way, and a
// change to one map's arithmetic has to be made in both.
int32_t menuOptionItem(const TMenuOption& o, int32_t value) {
    switch (o.Map) {
        case TMenuOptionMap::Flip:
            return value ? 0 : 1;
        case TMenuOptionMap::DiffLevel:
            return value - 1;
        case TMenuOptionMap::Backup:
            // The division drops the remainder: 9 gives 9 / 3 - 1 = 2, and 20 would give 5 but is
            // held at the last position, 3.
            return std::min(3, value / 3 - 1);
        case TMenuOptionMap::Memory:
            // A value of 10 gives 0, 25 gives 1 and 60 gives 2; 100 would give 4 and is held at 3.
            return std::min(3, value / 25);
        default:
            return value;
    }
}

// The hint the value selects; nil leaves the row's hint as it was.
const char* menuOptionHint(const TMenuOption& o, int32_t value) {
    // Guards the array index and returns null outside it. A slot the table left unfilled is null
    // as well, so callers have to expect null either way.
    const auto many = [&](int32_t i) -> const char* {
        return i >= 0 && i < 5 ? o.Hints[static_cast<size_t>(i)] : nullptr;
    };
    switch (o.Map) {
        case TMenuOptionMap::Language:
            return value >= 0 && value <= 3 ? o.Hints[static_cast<size_t>(value)] : o.Hints[4];
        case TMenuOptionMap::DiffLevel:
            return many(value - 1);
        case TMenuOptionMap::Backup:
            // Values up to 3 and from 12 on take the outer hints. Between them only the exact
            // steps have one: 7 returns null.
            if (value <= 3) return o.Hints[0];
            if (value >= 12) return o.Hints[3];
            return value == 6 ? o.Hints[1] : value == 9 ? o.Hints[2] : nullptr;
        case TMenuOptionMap::Memory:
            // The thresholds are tested from the top down, so 60 takes the 50 percent hint, in
            // line with the position menuOptionItem gives it. Below 10 there is no hint.
            if (value >= 75) return o.Hints[3];
            if (value >= 50) return o.Hints[2];
            if (value >= 25) return o.Hints[1];
            return value >= 10 ? o.Hints[0] : nullptr;
        default:
            // A filled second slot marks a row with one hint per value; a row meant to have
            // several hints must therefore fill at least the first two.
            return o.Hints[1] ? many(value) : o.Hints[0];
    }
}

// The value a click on the item gives the option.
int32_t menuOptionClicked(const TMenuOption& o, int32_t value, int32_t item) {
    // Keeps the result within the row whatever the group reports: on a row of four positions an
    // item of 4 becomes 3, and -1 becomes 0.
    item = std::clamp(item, 0, o.Positions - 1);
    switch (o.Map) {
        case TMenuOptionMap::Flip:
            // The clicked item is ignored, so a click on either half of the switch turns it over.
            return value ? 0 : 1;
        case TMenuOptionMap::Music:
            return item > 3 ? 0 : item;
        case TMenuOptionMap::DiffLevel:
            return item + 1;
        case TMenuOptionMap::Backup:
            // Items 0 to 3 give 3, 6, 9 and 12.
            return item * 3 + 3;
        case TMenuOptionMap::Memory:
            // Item 0 needs its own case, because 0 * 25 would store 0 where the first position
            // means 10.
            return item == 0 ? 10 : item * 25;
        default:
            return item;
    }
}

// The pictures of a row of n positions: the default looks and the checked
// looks, one per button in a "|" list; empty for a count with none.
bool menuOptionImages(int32_t positions, int32_t item, std::string& normal, std::string& checked,
                      int32_t& width) {
    // Indexed directly by the number of positions. The first three entries are fillers, as counts
    // below 3 never reach the lookup.
    static constexpr const char* sliders[] = {"", "", "", "Three", "Four", "Five"};
    if (positions == 2) {
        normal = "GameOptions_SwitchLeft_OFF.png|GameOptions_SwitchRight_OFF.png";
        // Both entries name the picture of the side that is on, so the checked look is the same
        // whichever of the two buttons holds it.
        checked = item == 0 ? "GameOptions_SwitchLeft_Active.png|GameOptions_SwitchLeft_Active.png"
                            : "GameOptions_SwitchRight_Active.png|"
                              "GameOptions_SwitchRight_Active.png";
        width = 175;
        return true;
    }
    // On this exit the three outputs are untouched, so the caller must not use them after a false.
    if (positions < 3 || positions > 5) return false;
    normal.clear();
    checked.clear();
    for (int32_t i = 1; i <= positions; ++i) {
        // For four positions and i = 2 the base is "GameOptions_SliderFour_2", to which _OFF.png
        // or _ON.png is added.
        const std::string base = std::string("GameOptions_Slider") +
                                 sliders[static_cast<size_t>(positions)] + "_" + std::to_string(i);
        if (i > 1) {
            normal += "|";
            checked += "|";
        }
        normal += base + "_OFF.png";
        checked += base + "_ON.png";
    }
    // The fewer the positions, the larger the width: 340 for three, 255 for four and 205 for five.
    width = positions == 3 ? 340 : positions == 5 ? 205 : 255;
    return true;
}

// The result is null when the form has no such row, and each caller tests for it. This lets
// RowCount exceed the rows actually present.
TOrbRadioGroup* menuOptionsGroup(int32_t row) {
    return GUIFind<TOrbRadioGroup>(TGUIMenuOptions::RowGroupName(row), false,
                                   TOrbWidgetKind::RadioGroup);
}

TOrbLabel* menuOptionsLabel(int32_t row) {
    return GUILabel(TGUIMenuOptions::RowLabelName(row), false);
}

}  // namespace

// Rows are numbered from 0, in the widget names as in the Tag and in PlacedOptions.
std::string TGUIMenuOptions::RowGroupName(int32_t row) {
    return menuOptionsName("rgOption" + std::to_string(row));
}

std::string TGUIMenuOptions::RowLabelName(int32_t row) {
    return menuOptionsName("lbOption" + std::to_string(row));
}

// The form's storage describes its layout: entry 1 the tabs, entry 2 the rows and entry 3 the
// buttons of a row. RowCount is kept from going negative; the loops over tabs and buttons just do
// not run for such a value.
TGUIMenuOptions::TGUIMenuOptions() {
    Form = GUIForm(menuOptionsForm);
    TabCount = GUIStorageInt(Form, 1);
    RowCount = std::max(0, GUIStorageInt(Form, 2));
    ButtonsPerRow = GUIStorageInt(Form, 3);
}

// Binds the widgets and goes back to the first tab. It does not fill the rows with options: they
// are blanked here and filled by Update, which calls this method itself while Initialised is
// false.
void TGUIMenuOptions::Init() {
    TGUIWindow::Init();
    CurrentTab = 0;
    LastItem = 0;
    for (int32_t r = 0; r < RowCount; ++r) {
        TOrbRadioGroup* group = menuOptionsGroup(r);
        if (!group) continue;  // a form short of rows: the row is skipped
        group->SetItemIndex(0);
        // The Tag is the row number OnClickOption looks up in PlacedOptions; without it clicks
        // could not be traced to an option.
        group->Tag = r;
        group->OnClick = [this](TOrbDxComponent& sender) { OnClickOption(sender); };
        // The rows' hints are set as text already passed through Localize, not as keys.
        group->RawHint = true;
        for (int32_t i = 0; i < 2; ++i)
            if (TOrbGraphicButton* b = group->GetItemButton(i)) b->RawHint = true;
    }
    for (int32_t n = 0; n < TabCount; ++n) {
        TOrbGraphicButton* tab = GUIButton(menuOptionsName("btnTab" + std::to_string(n)), false);
        if (!tab) continue;
        tab->Tag = n;
        tab->OnClick = [this](TOrbDxComponent& sender) { OnClickTab(sender); };
    }
    drawTabButtons();
    for (int32_t r = 0; r < RowCount; ++r) blankRow(r);
    if (TOrbGraphicButton* restore = GUIButton(menuOptionsName("btnRestore"), false))
        restore->OnClick = [this](TOrbDxComponent&) { OnClickRestore(); };
    if (TOrbGraphicButton* folder = GUIButton(menuOptionsName("btnUserPath"), false))
        folder->OnClick = [this](TOrbDxComponent&) { OnClickUserPath(); };
    Initialised = true;
}

// With the flag cleared, the next Update runs Init again, so the window comes back on its first
// tab.
void TGUIMenuOptions::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

// The current tab has the same picture at rest and under the mouse. For tab 2 that is
// "GameOptionsCategory_2ON.png"; when not current it rests on 2OFF and shows 2HL under the mouse.
void TGUIMenuOptions::drawTabButtons() {
    for (int32_t n = 0; n < TabCount; ++n) {
        TOrbGraphicButton* tab = GUIButton(menuOptionsName("btnTab" + std::to_string(n)), false);
        if (!tab) continue;
        const std::string base = "GameOptionsCategory_" + std::to_string(n);
        const bool current = n == CurrentTab;
        tab->SetOverImage(base + (current ? "ON.png" : "HL.png"));
        tab->SetDefaultImage(base + (current ? "ON.png" : "OFF.png"));
        tab->SetDownImage(base + "ON.png");
        tab->SetDisaImage(base + "DIS.png");
    }
}

// Redraws everything from the settings instead of tracking changes, since one option may decide
// whether another row is shown at all.
void TGUIMenuOptions::Update() {
    TGUIWindow::Update();
    if (!Initialised) Init();
    drawTabButtons();
    // Tab 4 has no table, as the number of script options is known only from the settings.
    if (CurrentTab == 4)
        fillScriptTab();
    else
        fillTab(CurrentTab);
    if (TOrbLabel* path = GUILabel(menuOptionsName("lbUserPath"), false))
        path->SetCaption(MenuOptionsFolderText());
}

std::string MenuOptionsFolderText() {
    // The folder as the system names it: the program's own paths mix the
    // separators of the module's data with those of the system.
    const TGlobVar& g = GlobVar();
    return g.UseUserPath ? Localize("strGUIMenuUserPath") + " " + plat::resolvePath(UserDataRoot())
                         : Localize("strGUIMenuSavePath") + " " + plat::resolvePath(g.SavesPath);
}

// The -1 makes EnableRadioButtons hide the buttons it walks over. PlacedOptions has no entry for
// the row, so a click on it would change nothing either.
void TGUIMenuOptions::blankRow(int32_t row) {
    if (TOrbLabel* label = menuOptionsLabel(row)) label->SetCaption(" ");
    if (TOrbRadioGroup* group = menuOptionsGroup(row)) EnableRadioButtons(*group, -1);
}

// Rows and table positions part ways at the first hidden option. On the rules tab without
// ForeignEntry, which is at position 4, row 4 shows OMBHandling if that is allowed, and
// PlacedOptions[4] holds 5.
void TGUIMenuOptions::fillTab(int32_t tab) {
    PlacedOptions.clear();
    const TSettings& s = Settings();
    const std::span<const TMenuOption> options = menuOptionsOfTab(tab);
    int32_t row = 0;
    for (size_t i = 0; i < options.size() && row < RowCount; ++i) {
        const TMenuOption& o = options[i];
        if (o.Shown && !o.Shown(s)) continue;
        const int32_t value = menuOptionValue(o.Key);
        if (TOrbRadioGroup* group = menuOptionsGroup(row)) {
            // The item has to be set before EnableRadioButtons, which reads ItemIndex to choose
            // the pictures of a switch.
            group->SetItemIndex(menuOptionItem(o, value));
            if (const char* hint = menuOptionHint(o, value)) group->SetHint(Localize(hint));
            EnableRadioButtons(*group, o.Positions - 1);
        }
        if (TOrbLabel* label = menuOptionsLabel(row)) label->SetCaption(Localize(o.Label));
        // Added even when the form lacks the group or the label, so that the size of PlacedOptions
        // keeps step with row.
        PlacedOptions.push_back(static_cast<int32_t>(i));
        ++row;
    }
    for (; row < RowCount; ++row) blankRow(row);
}

// Shows the script flags as switches, row k for flag k, with label and hint texts found by the
// same number.
void TGUIMenuOptions::fillScriptTab() {
    PlacedOptions.clear();
    const TSettings& s = Settings();
    for (int32_t r = 0; r < RowCount; ++r) blankRow(r);
    // ScriptRows gets one entry per allowed script option, -1 meaning not shown. With a limit of
    // 10, 4 stored flags and rows enough, it ends as 0, 1, 2, 3 and six times -1.
    ScriptRows.assign(static_cast<size_t>(std::clamp(s.inoMaxScriptOptions, 0, MaxScriptOptions)),
                      -1);
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(s.ScriptOptions.size()),
                                        static_cast<int32_t>(ScriptRows.size()));
    for (int32_t k = 0; k < n && k < RowCount; ++k) {
        const bool on = s.ScriptOptions[static_cast<size_t>(k)];
        if (TOrbRadioGroup* group = menuOptionsGroup(k)) {
            group->SetItemIndex(on ? 0 : 1);
            group->SetHint(Localize("strScriptOptionHint" + std::to_string(k)));
            EnableRadioButtons(*group, 1);
        }
        if (TOrbLabel* label = menuOptionsLabel(k))
            label->SetCaption(Localize("strScriptOption" + std::to_string(k)));
        ScriptRows[static_cast<size_t>(k)] = k;
        PlacedOptions.push_back(k);
    }
}

// Here n is the index of the last button to show, not a count: 1 shows two buttons and -1 none.
// With five buttons per row and n = 1, the walk covers 0 to 4 and hides 2 to 4, which a longer row
// of another tab may have left visible.
void TGUIMenuOptions::EnableRadioButtons(TOrbRadioGroup& group, int32_t n) {
    // Only the buttons the group has: a storage value cannot make the walk
    // longer than the form.
    const int32_t last = std::min(std::max(n, ButtonsPerRow - 1),
                                  static_cast<int32_t>(group.ItemButtons.size()) - 1);
    for (int32_t b = 0; b <= last; ++b)
        if (TOrbGraphicButton* button = group.GetItemButton(b)) button->Visible = b <= n;
    group.SetWidth(255);
    // A blank row ends here; going on would ask for the pictures of 0 positions and log an error.
    if (n == -1) return;
    std::string normal, checked;
    int32_t width = 255;
    // Passes a count, hence n + 1. On failure the group keeps its former pictures and the width of
    // 255 set above.
    if (!menuOptionImages(n + 1, group.ItemIndex, normal, checked, width)) {
        AddToLog({"TGUIMenuOptions.EnableRadioButtons", "This number of buttons:", n + 1,
                  "is not handled"},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    group.SetDefaultImages(normal);
    group.SetCheckedImages(checked);
    group.SetWidth(width);
}

void TGUIMenuOptions::OnClickTab(TOrbDxComponent& sender) {
    GUIPlaySound("$sndTick");
    // The form gives tab n the index n or -n; an index beyond the tabs the
    // form and the window have goes to the last of them.
    const int64_t index = std::llabs(static_cast<int64_t>(sender.DataSetIdx));
    // The outer max keeps the limit at 0 when the form states no tabs. With five tabs an index of
    // -4 opens tab 4, and so does 7.
    const int32_t last = std::max(0, std::min(TabCount, menuOptionsTabs) - 1);
    CurrentTab = static_cast<int32_t>(std::min<int64_t>(index, last));
    Update();
}

// Turns a click on a row into a new setting, writes the files and redraws. The Tag gives the row,
// PlacedOptions the option, and the group's ItemIndex the clicked position.
void TGUIMenuOptions::OnClickOption(TOrbDxComponent& sender) {
    GUIPlaySound("$sndTick");
    const int32_t row = sender.Tag;
    // The kind is checked before the cast because the handler receives the general component type;
    // another sender leaves LastItem as it was.
    if (sender.Kind() == TOrbWidgetKind::RadioGroup)
        LastItem = static_cast<TOrbRadioGroup&>(sender).ItemIndex;
    // Covers rows without an option: a blank row's number lies at or past the end of
    // PlacedOptions.
    if (row < 0 || row >= static_cast<int32_t>(PlacedOptions.size())) return;
    const int32_t placed = PlacedOptions[static_cast<size_t>(row)];
    TSettings& s = Settings();
    if (CurrentTab == 4) {
        // A script flag is inverted whatever item was clicked, like the switches of the other
        // tabs. The size is checked again because the row was placed by an earlier fill.
        if (placed < static_cast<int32_t>(s.ScriptOptions.size()))
            s.ScriptOptions[static_cast<size_t>(placed)] =
                !s.ScriptOptions[static_cast<size_t>(placed)];
    } else {
        const std::span<const TMenuOption> options = menuOptionsOfTab(CurrentTab);
        if (placed >= static_cast<int32_t>(options.size())) return;
        const TMenuOption& o = options[static_cast<size_t>(placed)];
        // The new value may depend on the old one as well as on the item, so the current setting
        // is read first: a switch at 1 becomes 0 for either item.
        const int32_t value = menuOptionClicked(o, menuOptionValue(o.Key), LastItem);
        setMenuOptionValue(o.Key, value);
        // Only the change to 0 needs action here, and OnClickRestore needs none, as it sets the
        // music delay to 1.
        if (o.Map == TMenuOptionMap::Music && !s.MusicEnabled) StopMediaMusics();
    }
    SaveOptions();
    Update();
}

// Resets the current tab only, but all of its table, including options whose rows are hidden at
// the moment. The script tab has an empty table, so its flags keep their values.
void TGUIMenuOptions::OnClickRestore() {
    for (const TMenuOption& o : menuOptionsOfTab(CurrentTab)) setMenuOptionValue(o.Key, o.Restore);
    if (CurrentTab == 1) {
        // The two rule options without a row.
        setMenuOptionValue("Redeployment", 1);
        setMenuOptionValue("rulUIExtClaims", 0);
    }
    Update();
    SaveOptions();
}

void TGUIMenuOptions::OnClickUserPath() {
    GUIPlaySound("$sndTick");
    GameStates().SetGUIChangeUserPath(true);
}

// Writes the full key lists each time, not just the option that changed, so both files always
// follow the settings as a whole.
void TGUIMenuOptions::SaveOptions() {
    std::vector<std::string> general(std::begin(menuGeneralKeys), std::end(menuGeneralKeys));
    const size_t scripts = Settings().ScriptOptions.size();
    // The script flags have no fixed count, so their keys are made from their positions: three
    // flags add inoScriptOption0 to inoScriptOption2.
    for (size_t k = 0; k < scripts; ++k) general.push_back("inoScriptOption" + std::to_string(k));
    USettings::WriteSettings("General.opt", general);
    USettings::WriteSettings("Display.opt",
                             {std::begin(menuDisplayKeys), std::end(menuDisplayKeys)});
}
