// The options window's rows: which option each row of a tab is, the value
// a click moves it to, what it changes at once, and the one line it writes.
#include <map>

#include "GameWorld.h"
#include "MediaDouble.h"
#include "RecordingFront.h"
#include "forces/UGroup.h"
#include "platform/Dialogs.h"
#include "settings/USettings.h"

namespace {

using orbtest::MediaDouble;
using orbtest::RecordingFront;

// "Key = value" lines of an option file by key (comments and blank lines
// left out); empty when the file is missing.
std::map<std::string, std::string> optionLines(const std::string& path) {
    std::map<std::string, std::string> out;
    std::string data;
    if (!plat::readFile(path, data)) return out;
    plat::TStringList lines;
    lines.SetText(data);
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const std::string line = lines[i];
        const size_t eq = line.find('=');
        if (eq == std::string::npos || plat::trim(line).rfind("//", 0) == 0) continue;
        out[plat::trim(line.substr(0, eq))] = plat::trim(line.substr(eq + 1));
    }
    return out;
}

class Options : public gametest::GameWorld {
protected:
    Options() {
        EXPECT_TRUE(load(demoSave()));
        game->BindSysObjects();
        general = GlobVar().SettingsPath + "\\General.opt";
        display = GlobVar().SettingsPath + "\\Display.opt";
    }
    int32_t rowUID(int32_t row) const { return game->OptionRowUIDs[row]; }
    // Clicks the row of the tab over a General.opt of two other keys; the
    // keys the click wrote there, and the value written for the first.
    std::vector<std::string> click(int32_t tab, int32_t row, std::string* value = nullptr) {
        game->OptionsTab = tab;
        EXPECT_TRUE(plat::writeFile(general, otherKeys));
        game->OnOptionClick(rowUID(row));
        std::vector<std::string> written;
        for (const auto& [key, v] : optionLines(general)) {
            if (key == "ScrollAmount" || key == "LastPlayedGame") continue;
            written.push_back(key);
            if (value && written.size() == 1) *value = v;
        }
        return written;
    }
    // The values a row's option takes on successive clicks.
    std::vector<std::string> values(int32_t tab, int32_t row, int clicks) {
        std::vector<std::string> out;
        for (int i = 0; i < clicks; ++i) {
            std::string v;
            click(tab, row, &v);
            out.push_back(v);
        }
        return out;
    }
    using Texts = std::vector<std::string>;

    RecordingFront& front = RecordingFront::Install();
    std::string general, display;
    const std::string otherKeys =
        "// Zyv options\r\nScrollAmount = 100\r\nLastPlayedGame = Fen\\Fen.hst\r\n";
};

TEST_F(Options, TabZeroNumbersOnlyTheRowsShown) {
    struct Case {
        const char* name;
        int32_t language, thirdLanguage;
        bool use3D;
        Texts keys;  // by row; "" for a row that does nothing
    };
    const Texts head = {"MusicDelay", "LoadSounds"};
    const Texts middle = {"RegroupArmies", "PauseAfterBattle", "ToolTipDelay", "HostScaleDelay",
                          "FocusDelay"};
    auto rows = [&](bool language, bool use3D) {
        Texts out = head;
        if (language) out.push_back("Language");
        out.insert(out.end(), middle.begin(), middle.end());
        if (use3D) out.push_back("Use3D");
        out.insert(out.end(), {"UseZip", "inoReplay"});
        out.resize(12);
        return out;
    };
    const Case cases[] = {
        {"all rows", 0, 2, true, rows(true, true)},
        {"language number 4", 4, 2, true, rows(false, true)},
        {"no third language", 0, -1, true, rows(false, true)},
        {"a negative third language", 0, -2, true, rows(false, true)},
        {"no 3D", 0, 2, false, rows(true, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Texts& expected = c.keys;
        for (int32_t row = 0; row < 12; ++row) {
            SCOPED_TRACE(row);
            Settings().Language = c.language;
            Settings().ThirdLanguage = c.thirdLanguage;
            Settings().inoCanUse3DStuff = c.use3D;
            const Texts changed = click(0, row);
            // Each click changes its own key's line and no other.
            EXPECT_EQ(changed,
                      expected[size_t(row)].empty() ? Texts{} : Texts{expected[size_t(row)]});
        }
    }
}

TEST_F(Options, EachOptionTakesItsNextValue) {
    Settings().ThirdLanguage = 2;
    Settings().Language = 0;
    EXPECT_EQ(values(0, 2, 3), (Texts{"1", "2", "0"}));
    Settings().ThirdLanguage = 5;
    EXPECT_EQ(values(0, 2, 3), (Texts{"1", "5", "0"}));

    Settings().AIDiffLevel = 3;
    EXPECT_EQ(values(2, 2, 3), (Texts{"4", "1", "2"}));
    Settings().AIDetectBonus = 3;
    EXPECT_EQ(values(2, 1, 2), (Texts{"4", "0"}));
    Settings().AIActivated = true;
    EXPECT_EQ(values(2, 0, 2), (Texts{"0", "1"}));

    Settings().MemUsage = 60;  // set by hand in the file
    EXPECT_EQ(values(3, 3, 5), (Texts{"10", "25", "50", "75", "10"}));
    Settings().TextureLevel = 3;
    EXPECT_EQ(values(3, 5, 1), Texts{"0"});

    // Tab 1 by the rows the window drew: claims at row 2, attrition at 3.
    game->RuleOptionRows.fill(-1);
    game->RuleOptionRows[TGameSim::roFoWActivated] = 0;
    game->RuleOptionRows[TGameSim::roUIExtClaims] = 2;
    game->RuleOptionRows[TGameSim::roHardAttrition] = 3;
    Settings().rulUIExtClaims = 0;
    EXPECT_EQ(click(1, 2), Texts{"rulUIExtClaims"});
    EXPECT_EQ(values(1, 2, 2), (Texts{"0", "1"}));
    Settings().HardAttrition = 1;
    EXPECT_EQ(values(1, 3, 3), (Texts{"2", "0", "1"}));
    // A row the window did not draw, and a tab without a row 9.
    EXPECT_TRUE(click(1, 1).empty());
    front.Calls.clear();
    EXPECT_TRUE(click(2, 9).empty());
    EXPECT_EQ(front.Calls, Texts{"Sound $sndTick"});
    // A UID that is no row: not even the sound.
    front.Calls.clear();
    game->OnOptionClick(game->OptionRowUIDs[0] - 1);
    game->OnOptionClick(-1);
    EXPECT_TRUE(front.Calls.empty());
}

TEST_F(Options, MusicStartsOnlyWhenSwitchedOnAndStopsWhenSwitchedOff) {
    MediaDouble& media = MediaDouble::Install();
    media.Tracks = {"Lantern Waltz", game->PlayerFaction->GetDisplayTag() + "_all_Marsh Drums"};
    struct Case {
        int32_t from;
        bool factionMusic;
        Texts calls;
        bool enabled;
    };
    const Case cases[] = {
        {1, false, {}, true},  // 2: the track playing goes on
        {2, false, {}, true},
        {3, false, {"StopMusics"}, false},
        {0, false, {"PlayMusic 0 70"}, true},
        {0, true, {"PlayMusic 1 70"}, true},  // the faction's own track
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Settings().MusicDelay = c.from;
        Settings().inoFactionMusics = c.factionMusic ? 1 : 0;
        media.Calls.clear();
        game->StatusMessage.clear();
        click(0, 0);
        EXPECT_EQ(media.Calls, c.calls);
        EXPECT_EQ(Settings().MusicEnabled, c.enabled);
        EXPECT_EQ(Settings().MusicDelay, (c.from + 1) % 4);
        if (c.from == 0) {
            EXPECT_NE(game->StatusMessage.find(media.Tracks[c.factionMusic ? 1 : 0]),
                      std::string::npos);
        }
    }
    // Switched on with an empty catalogue: silence, and no status line.
    media.Tracks.clear();
    media.Calls.clear();
    game->StatusMessage.clear();
    Settings().MusicDelay = 0;
    click(0, 0);
    EXPECT_TRUE(media.Calls.empty());
    EXPECT_TRUE(game->StatusMessage.empty());
}

TEST_F(Options, FullDebugChangesTheErrorPolicyAtOnce) {
    std::vector<std::string> boxes;
    plat::SetDialogSink([&](const std::string& text) { boxes.push_back(text); });
    Settings().FullDebug = false;
    LogService().FullDebugLevel = 3;
    LogService().CriticalEndsProgram = true;
    AddToLog({"Quiet", "no box"}, lsError, loNone, MainChannel);
    EXPECT_TRUE(boxes.empty());

    EXPECT_EQ(click(3, 0), Texts{"FullDebug"});
    EXPECT_FALSE(LogService().CriticalEndsProgram);
    AddToLog({"Loud", "a box"}, lsError, loNone, MainChannel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("a box"), std::string::npos);

    click(3, 0);
    EXPECT_TRUE(LogService().CriticalEndsProgram);
    AddToLog({"Quiet again"}, lsError, loNone, MainChannel);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(Options, WhatAClickChangesBesidesItsValue) {
    // "fntUse120DPI" goes into Display.opt, nothing into General.opt.
    const auto displayBefore = optionLines(display);
    Settings().fntUse120DPI = false;
    EXPECT_TRUE(click(3, 6).empty());
    auto displayAfter = optionLines(display);
    EXPECT_EQ(displayAfter["fntUse120DPI"], "1");
    displayAfter.erase("fntUse120DPI");
    auto kept = displayBefore;
    kept.erase("fntUse120DPI");
    EXPECT_EQ(displayAfter, kept);

    // The borders are recomputed and Continue reloads.
    game->GameRunning = true;
    game->VisibleRegionsChanged = false;
    EXPECT_EQ(click(3, 7), Texts{"RegionsBorders"});
    EXPECT_TRUE(game->VisibleRegionsChanged);
    EXPECT_FALSE(game->GameRunning);

    // The battle pop-ups start from the first message, or stop.
    Settings().PauseAfterBattle = false;
    click(0, 4);
    EXPECT_EQ(game->AutoPopUpIndex, 0);
    click(0, 4);
    EXPECT_EQ(game->AutoPopUpIndex, -1);

    // Regrouping on puts the player's stacks back on their regions' places.
    TGroup* group = nullptr;
    for (int32_t i = 0; i < game->PlayerFaction->GroupCount() && !group; ++i)
        if (TGroup* g = game->PlayerFaction->GetGroup(i); g && g->InStructure == 0) group = g;
    ASSERT_NE(group, nullptr);
    Settings().RegroupArmies = false;
    group->StartX = -5;
    click(0, 3);
    EXPECT_NE(group->StartX, -5);
    group->StartX = -5;
    click(0, 3);  // off: the stacks stay
    EXPECT_EQ(group->StartX, -5);
}

TEST_F(Options, AClickRewritesOnlyItsKeysLine) {
    const std::string text =
        "// Zyv options\r\n\r\nUseZip    = 0\r\nScrollAmount = 100 // steps\r\n"
        "inoReplay = 1\r\n";
    ASSERT_TRUE(plat::writeFile(general, text));
    Settings().UseZip = false;
    game->OptionsTab = 0;
    game->OnOptionClick(rowUID(9));
    std::string after;
    ASSERT_TRUE(plat::readFile(general, after));
    plat::TStringList a, b;
    a.SetText(text);
    b.SetText(after);
    ASSERT_EQ(a.Count(), b.Count());
    for (int32_t i = 0; i < a.Count(); ++i) {
        SCOPED_TRACE(a[i]);
        if (a[i].rfind("UseZip", 0) == 0)
            EXPECT_EQ(optionLines(general)["UseZip"], "1");
        else
            EXPECT_EQ(a[i], b[i]);
    }
}

TEST_F(Options, AMissingOptionFileIsMadeWithTheOneLine) {
    ASSERT_TRUE(plat::deleteFile(general));
    ASSERT_TRUE(optionLines(general).empty());
    Settings().UseZip = false;
    game->OptionsTab = 0;
    game->OnOptionClick(rowUID(9));
    EXPECT_EQ(optionLines(general), (std::map<std::string, std::string>{{"UseZip", "1"}}));
}

}  // namespace
