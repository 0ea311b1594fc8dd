// The general options window as the main menu opens it: the rows each tab
// places, what a click makes of a setting, and what one click writes into
// the two option files.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "EntryMenusRig.h"
#include "foundation/UFileParser.h"
#include "foundation/UMediaService.h"
#include "gui/UGUIMenuOptions.h"
#include "platform/Files.h"
#include "widgets/UOrbRadioGroup.h"

namespace {

using orbtest::EntryMenusRig;

struct MusicStops {
    int32_t Count = 0;
};

struct OptionsRig : EntryMenusRig {
    OptionsRig() : EntryMenusRig(true) {}
    TGUIMenuOptions& win() { return dynamic_cast<TGUIMenuOptions&>(*reg().GUIMenuOptions); }
    static TOrbRadioGroup& group(int32_t row) {
        auto* g = GUIFind<TOrbRadioGroup>(TGUIMenuOptions::RowGroupName(row), true,
                                          TOrbWidgetKind::RadioGroup);
        if (!g) throw std::runtime_error("no row " + std::to_string(row));
        return *g;
    }
    // The row labels as the player reads them.
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (int32_t r = 0; r < 14; ++r) out.push_back(caption(TGUIMenuOptions::RowLabelName(r)));
        return out;
    }
    void showTab(int32_t tab) {
        TOrbGraphicButton& b = button("GUIMenuOptions.btnTab" + std::to_string(tab));
        b.OnClick(b);
    }
    // A click on item i of the row, as the pointer gives it.
    static void clickItem(int32_t row, int32_t item) {
        TOrbGraphicButton* b = group(row).GetItemButton(item);
        ASSERT_NE(b, nullptr);
        b->OnClick(*b);
    }
    std::string settingsFile(const char* name) const {
        return GlobVar().SettingsPath + "\\" + name;
    }
};

std::vector<std::string> localized(std::initializer_list<const char*> keys, size_t rows = 14) {
    std::vector<std::string> out;
    for (const char* k : keys) out.push_back(Localize(k));
    out.resize(rows, " ");
    return out;
}

// Rows are numbered in the order drawn; a row whose condition fails takes
// no number, so the later ones move up and the last rows stay blank.
TEST(GUIMenuOptions, InterfaceRowsFollowTheirConditions) {
    OptionsRig rig;
    struct Case {
        const char* what;
        int32_t language, third;
        bool replay;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> full = localized(
        {"strMusicDelay", "strSounds", "strLanguage", "strPauseAfterBattle", "strRegroupArmies",
         "strToolTipDelay", "strHostScaleDelay", "strFocusOnMoveDelay", "strUse3DModels",
         "strUseZip", "SaveReplayOpt", "FlatUIOpt"});
    const std::vector<std::string> noLanguage =
        localized({"strMusicDelay", "strSounds", "strPauseAfterBattle", "strRegroupArmies",
                   "strToolTipDelay", "strHostScaleDelay", "strFocusOnMoveDelay", "strUse3DModels",
                   "strUseZip", "SaveReplayOpt", "FlatUIOpt"});
    std::vector<std::string> noReplay = full;
    noReplay.erase(noReplay.begin() + 10);
    noReplay.push_back(" ");
    for (const Case& c :
         {Case{"all rows", 0, 2, true, full},
          Case{"replay off: the flat panels take its row", 0, 2, false, noReplay},
          Case{"language 4", 4, 2, true, noLanguage}, Case{"language 6", 6, 2, true, noLanguage},
          Case{"no third language", 1, -1, true, noLanguage},
          Case{"a negative third language", 1, -2, true, noLanguage}}) {
        SCOPED_TRACE(c.what);
        TSettings& s = Settings();
        s.Language = c.language;
        s.ThirdLanguage = c.third;
        s.inoCanUseReplay = c.replay;
        s.inoCanUse3DStuff = true;
        GameStates().SetGUIMenuOptions(true);
        EXPECT_EQ(rig.labels(), c.rows);
        GameStates().SetGUIMenuOptions(false);
    }
}

// A form with fewer rows than a tab has options shows the first ones; the
// others have no row to be clicked on.
TEST(GUIMenuOptions, RowCountBelowTheTabsOptions) {
    OptionsRig rig;
    GUIForm("GUIMenuOptions")->StorageVal[1] = "3";
    TGUIMenuOptions small;
    EXPECT_EQ(small.RowCount, 3);
    small.Update();
    EXPECT_EQ(small.PlacedOptions.size(), 3u);
    std::vector<std::string> got = rig.labels();
    got.resize(3);
    EXPECT_EQ(got, localized({"strMusicDelay", "strSounds", "strLanguage"}, 3));
}

// What a row shows for a value: the item lit and the hint the value picks
// (a value with no hint of its own leaves the row's hint as it was).
TEST(GUIMenuOptions, RowsShowTheirValues) {
    OptionsRig rig;
    GameStates().SetGUIMenuOptions(true);
    struct Case {
        int32_t tab, row;
        int32_t TSettings::*field;
        int32_t value, item;
        const char* hint;  // nil: unchanged
    };
    for (const Case& c : {Case{3, 3, &TSettings::sysBackupNum, 7, 1, nullptr},
                          Case{3, 3, &TSettings::sysBackupNum, 12, 3, "strBackupNumHint12"},
                          Case{3, 4, &TSettings::MemUsage, 10, 0, "strMemoryPercent10Hint"},
                          Case{3, 4, &TSettings::MemUsage, 60, 2, "strMemoryPercent50Hint"},
                          Case{2, 2, &TSettings::AIDiffLevel, 4, 3, "strDiffLevelHintVHard"},
                          Case{1, 1, &TSettings::ActivationLevel, 3, 3, "strActivationUnkwnHint"},
                          Case{0, 2, &TSettings::Language, 3, 3, "strOptGermanHint"}}) {
        SCOPED_TRACE(std::to_string(c.tab) + "/" + std::to_string(c.row));
        Settings().*c.field = c.value;
        OptionsRig::group(c.row).SetHint("earlier hint");
        rig.showTab(c.tab);
        EXPECT_EQ(OptionsRig::group(c.row).ItemIndex, c.item);
        EXPECT_EQ(OptionsRig::group(c.row).HintTitle, c.hint ? Localize(c.hint) : "earlier hint");
    }
}

// A click changes the setting at once: switches flip whichever side is
// hit, sliders take the clicked position through the row's rule.
TEST(GUIMenuOptions, ClicksChangeTheSettings) {
    OptionsRig rig;
    MediaService().StopMusics = [] { ++plat::Global<MusicStops>().Count; };
    Settings().rulColonialMode = 2;
    Settings().rulEconomyMode = 2;
    GameStates().SetGUIMenuOptions(true);
    struct Case {
        int32_t tab, row, item;
        const char* key;
        int32_t before, after;
    };
    auto value = [](const char* key) {
        return TFileParser::ReadValue(GlobVar().SettingsPath + "\\General.opt", key, "?");
    };
    for (const Case& c :
         {Case{0, 1, 0, "LoadSounds", 1, 0},  // the lit side of the switch
          Case{0, 1, 1, "LoadSounds", 0, 1}, Case{0, 0, 2, "MusicDelay", 0, 2},
          Case{0, 0, 0, "MusicDelay", 2, 0}, Case{2, 2, 0, "AIDiffLevel", 3, 1},  // never 0
          Case{2, 2, 3, "AIDiffLevel", 1, 4}, Case{3, 3, 2, "sysBackupNum", 7, 9},
          Case{3, 4, 0, "MemUsage", 75, 10}, Case{3, 4, 2, "MemUsage", 10, 50},
          Case{1, 9, 1, "rulUIExtSOI", 0, 1},  // item = value, not a flip
          Case{1, 9, 1, "rulUIExtSOI", 1, 1}}) {
        SCOPED_TRACE(std::string(c.key) + " item " + std::to_string(c.item));
        const TSettingKey* row = FindSettingKey(c.key);
        USettings::ApplySettingValue(*row, std::to_string(c.before), Settings());
        rig.showTab(c.tab);
        rig.sounds.clear();
        OptionsRig::clickItem(c.row, c.item);
        EXPECT_EQ(USettings::SettingValueText(*row, Settings()), std::to_string(c.after));
        EXPECT_EQ(value(c.key), std::to_string(c.after));
        EXPECT_EQ(rig.sounds, std::vector<std::string>{"$sndTick"});
        EXPECT_EQ(rig.win().LastItem, c.item);
    }
    // Music delay 0 stopped the music once and switched it off.
    EXPECT_EQ(plat::Global<MusicStops>().Count, 1);
    EXPECT_FALSE(Settings().MusicEnabled);
}

// One click replaces each option file once: every key of the window in
// its line format, the file's other lines and their order kept, the keys
// the file lacked appended in the window's order.
TEST(GUIMenuOptions, OneClickWritesEachFileOnce) {
    OptionsRig rig;
    const std::string general = rig.settingsFile("General.opt");
    const std::string display = rig.settingsFile("Display.opt");
    // What one replacement of a file costs in file operations.
    const int64_t opsOne = [&] {
        const int64_t before = plat::fileOperationCount();
        USettings::WriteSetting("Display.opt", "fntUse120DPI");
        return plat::fileOperationCount() - before;
    }();
    ASSERT_GT(opsOne, 0);
    ASSERT_TRUE(plat::writeFile(
        general, "// marches of Zyv\r\nAIDiffLevel=2\nPassword = reed\r\nmusicdelay = 3\r\n"));
    ASSERT_TRUE(plat::writeFile(display, "ScreenWidth = 1280\r\n"));
    TSettings& s = Settings();
    s.inoMaxScriptOptions = 2;
    s.ScriptOptions = {true, false};
    s.MusicDelay = 3;
    s.AIDiffLevel = 2;
    GameStates().SetGUIMenuOptions(true);
    const int64_t before = plat::fileOperationCount();
    OptionsRig::clickItem(1, 1);  // "LoadSounds" flips
    EXPECT_EQ(plat::fileOperationCount() - before, 2 * opsOne);

    auto line = [](const char* key, const std::string& v) {
        return TFileParser::FormatKeyLine(key, v) + "\r\n";
    };
    // The replaced lines keep their own line ends.
    std::string expected = "// marches of Zyv\r\n" +
                           TFileParser::FormatKeyLine("AIDiffLevel", "2") + "\n" +
                           "Password = reed\r\n" + line("MusicDelay", "3");
    // The keys the file lacked, in the window's order, with the store's
    // values (the demo's own settings differ from the defaults).
    for (const char* key : {"LoadSounds",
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
                            "RegionsBorders"})
        expected += line(key, USettings::SettingValueText(*FindSettingKey(key), s));
    expected += line("inoScriptOption0", "1") + line("inoScriptOption1", "0");
    std::string got;
    ASSERT_TRUE(plat::readFile(general, got));
    EXPECT_EQ(got, expected);
    ASSERT_TRUE(plat::readFile(display, got));
    EXPECT_EQ(got, "ScreenWidth = 1280\r\n" + line("fntUse120DPI", "0") +
                       line("inoFlatUI", s.inoFlatUI ? "1" : "0"));
}

// The restore button sets the tab's options (tab 1 also its two options
// without a row); on the script tab it only redraws and saves.
TEST(GUIMenuOptions, RestoreSetsTheTabsDefaults) {
    OptionsRig rig;
    TSettings& s = Settings();
    s.inoMaxScriptOptions = 2;
    s.ScriptOptions = {true, false};
    s.FoWActivated = false;
    s.Redeployment = 0;
    s.rulUIExtClaims = 1;
    s.OMBHandling = 0;
    s.AIDiffLevel = 4;
    GameStates().SetGUIMenuOptions(true);
    rig.showTab(1);
    EntryMenusRig::click("GUIMenuOptions.btnRestore");
    EXPECT_TRUE(s.FoWActivated);
    EXPECT_EQ(s.Redeployment, 1);
    EXPECT_EQ(s.rulUIExtClaims, 0);
    EXPECT_EQ(s.OMBHandling, 3);
    EXPECT_EQ(s.AIDiffLevel, 4);  // another tab's

    rig.showTab(4);
    EXPECT_EQ(rig.labels(), localized({"strScriptOption0", "strScriptOption1"}));
    ASSERT_TRUE(plat::writeFile(rig.settingsFile("General.opt"), ""));
    EntryMenusRig::click("GUIMenuOptions.btnRestore");
    EXPECT_EQ(s.ScriptOptions, (std::vector<bool>{true, false}));
    EXPECT_EQ(TFileParser::ReadValue(rig.settingsFile("General.opt"), "inoScriptOption0", "?"),
              "1");
    // A click on a script row flips its flag.
    OptionsRig::clickItem(1, 1);
    EXPECT_EQ(s.ScriptOptions, (std::vector<bool>{true, true}));
    EXPECT_EQ(rig.win().ScriptRows, (std::vector<int32_t>{0, 1}));
}

// The tab is the absolute value of the clicked button's data-set index,
// kept within the tabs the form and the window have.
TEST(GUIMenuOptions, TabIndexesStayInRange) {
    OptionsRig rig;
    GameStates().SetGUIMenuOptions(true);
    TOrbGraphicButton& tab = EntryMenusRig::button("GUIMenuOptions.btnTab2");
    for (const auto& [index, shown] :
         std::vector<std::pair<int32_t, int32_t>>{{-2, 2}, {3, 3}, {-9, 4}, {INT_MIN, 4}, {0, 0}}) {
        SCOPED_TRACE(index);
        tab.DataSetIdx = index;
        tab.OnClick(tab);
        EXPECT_EQ(rig.win().CurrentTab, shown);
    }
    // The tab's pictures follow: the current one lit in both looks.
    EXPECT_EQ(EntryMenusRig::button("GUIMenuOptions.btnTab0").DefaultImage,
              "GameOptionsCategory_0ON.png");
    EXPECT_EQ(EntryMenusRig::button("GUIMenuOptions.btnTab1").DefaultImage,
              "GameOptionsCategory_1OFF.png");
    // Leaving the window and opening it again starts on the first tab.
    rig.showTab(3);
    GameStates().SetGUIMenuOptions(false);
    EXPECT_FALSE(EntryMenusRig::button("GUIMainMenu.btnNewGame").IsDisabled());
    GameStates().SetGUIMenuOptions(true);
    EXPECT_TRUE(EntryMenusRig::button("GUIMainMenu.btnNewGame").IsDisabled());
    EXPECT_EQ(rig.win().CurrentTab, 0);
}

// Positions a row never has are logged, and the pictures stay; a button
// count beyond the form is bounded by the form.
TEST(GUIMenuOptions, UnhandledPositionCountIsLogged) {
    OptionsRig rig;
    TOrbRadioGroup& g = OptionsRig::group(0);
    g.SetDefaultImages("kept.png");
    rig.win().EnableRadioButtons(g, 5);
    EXPECT_TRUE(rig.g.log.contains("This number of buttons:"));
    EXPECT_EQ(g.RbDefaultImg, "kept.png");
    // A storage value far beyond the form's buttons walks only those.
    rig.win().ButtonsPerRow = INT_MAX;
    rig.win().EnableRadioButtons(g, 1);
    for (int32_t b = 0; b < 5; ++b) EXPECT_EQ(g.GetItemButton(b)->Visible, b <= 1) << b;
}

}  // namespace
