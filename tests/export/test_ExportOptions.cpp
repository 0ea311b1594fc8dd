// The options screen of the older interface: which rows each tab draws and
// where, what a value outside a row becomes, and the password field.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "export/UGameSimExport.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "platform/Files.h"
#include "shell/UGameStates.h"

namespace {

using namespace TGameSimExport;
using exporttest::CapturedLog;
using exporttest::ScreenRig;

constexpr int32_t optionsUID = 7101;

// A fresh process for each world: the cases of a table each start clean.
struct OptionsWorld : orbtest::FreshProcess, CapturedLog, ScreenRig {
    orbtest::TempDir dir;
    TFrontEndDef* def = nullptr;

    // Row r at (10, 20 r); the value pictures 100 right of the label.
    explicit OptionsWorld(int32_t rows = 12) : ScreenRig(CreateGameSim()) {
        std::vector<std::pair<int32_t, int32_t>> places;
        for (int32_t r = 0; r < rows; ++r) places.push_back({10, 20 * r});
        def = &screen("OPTIONS", optionsUID, 0, 0, places,
                      {{0, 0}, {300, 10}, {300, 30}, {100, 2}, {50, 400}});
        def->StrParams = {"Lit.png",  "Unlit.png", "Two.png",  "Three.png",
                          "Four.png", "Five.png",  "Field.png"};
        sim.BindSysObjects();
        GlobVar().SettingsPath = dir.path() + "Settings";
        plat::forceDirectories(GlobVar().SettingsPath);
        TSettings& s = Settings();
        s.Language = 0;
        s.ThirdLanguage = 2;
        s.inoCanUse3DStuff = true;
        s.inoCanUseReplay = true;
        s.UseZip = false;
        GameStates().ToState(stOptions);
    }
    // One frame of the step: what the screen carries then.
    TThing& draw() {
        TThing& t = *shown(optionsUID);
        t.Slaves.Clear();
        things.Clear();
        ExportOptions(frame);
        return t;
    }
    // The labels by row (a label sits at its row's place).
    std::map<int32_t, std::string> labels() {
        std::map<int32_t, std::string> out;
        for (const auto& t : texts(draw()))
            if (t.X == 10 && t.Y % 20 == 0) out[t.Y / 20] = t.Text;
        return out;
    }
    // The row's pictures in order: "L" lit, "u" unlit.
    std::string pictures(int32_t row) {
        std::string out;
        const TThing& t = draw();
        for (int i = 0; i < t.Slaves.Count(); ++i) {
            const TSlaveThing& s = *t.Slaves.Get(i);
            if (s.UID == sim.OptionRowUIDs[row] && s.UID != -1)
                out += s.GetBitmap() == "Lit.png" ? "L" : "u";
        }
        return out;
    }
    std::string generalOpt() const {
        std::string data;
        plat::readFile(GlobVar().SettingsPath + "/General.opt", data);
        return data;
    }
};

int32_t rowOf(const std::map<int32_t, std::string>& labels, const char* key) {
    for (const auto& [row, text] : labels)
        if (text == Localize(key)) return row;
    return -1;
}

// A row not shown takes no number: the later rows move up, and the rules
// tab records where each of its options went (-1 when absent), which the
// option click follows.
TEST(ExportOptions, RowsAreNumberedInTheOrderDrawn) {
    struct Case {
        const char* what;
        int32_t tab;
        void (*set)(TSettings&);
        const char* key;
        int32_t row;
    };
    for (const Case& c : {
             Case{"all rows", 0, [](TSettings&) {}, "strUseZip", 9},
             Case{"without 3D", 0, [](TSettings& s) { s.inoCanUse3DStuff = false; }, "strUseZip",
                  8},
             Case{"without 3D", 0, [](TSettings& s) { s.inoCanUse3DStuff = false; },
                  "SaveReplayOpt", 9},
             Case{"language 4", 0, [](TSettings& s) { s.Language = 4; }, "strRegroupArmies", 2},
             Case{"language 4", 0, [](TSettings& s) { s.Language = 4; }, "strLanguage", -1},
             Case{"no third language", 0, [](TSettings& s) { s.ThirdLanguage = -1; },
                  "strRegroupArmies", 2},
             // The click handler reads any negative value as none: so does
             // the screen, or the two would number the rows apart.
             Case{"a negative third language", 0, [](TSettings& s) { s.ThirdLanguage = -2; },
                  "strRegroupArmies", 2},
             Case{"commerce 2", 1, [](TSettings& s) { s.rulCommerceMode = 2; },
                  "strHardenedAttrition", 5},
             Case{"commerce 2", 1, [](TSettings& s) { s.rulCommerceMode = 2; }, "strOMBHandling",
                  -1},
             Case{"system", 3, [](TSettings&) {}, "DynBordersOpt", 7},
         }) {
        SCOPED_TRACE(std::string(c.what) + " " + c.key);
        OptionsWorld w;
        c.set(Settings());
        w.sim.OptionsTab = c.tab;
        EXPECT_EQ(rowOf(w.labels(), c.key), c.row);
    }
    // Language 4 also leaves out the two pictures of points 1 and 2.
    OptionsWorld w;
    Settings().Language = 4;
    const TThing& without = w.draw();
    for (int i = 0; i < without.Slaves.Count(); ++i)
        EXPECT_NE(without.Slaves.Get(i)->GetBitmap(), "Five.png");
    Settings().Language = 0;
    bool five = false;
    const TThing& t = w.draw();
    for (int i = 0; i < t.Slaves.Count(); ++i) five |= t.Slaves.Get(i)->GetBitmap() == "Five.png";
    EXPECT_TRUE(five);

    // Off-map boxes absent: its entry is -1, and a click on the row it
    // would have had changes the option that took that row.
    Settings().rulCommerceMode = 2;
    Settings().OMBHandling = 0;
    Settings().HardAttrition = 0;
    w.sim.OptionsTab = 1;
    w.draw();
    EXPECT_EQ(w.sim.RuleOptionRows[TGameSim::roOMBHandling], -1);
    EXPECT_EQ(w.sim.RuleOptionRows[TGameSim::roHardAttrition], 5);
    w.sim.OnOptionClick(w.sim.OptionRowUIDs[5]);
    EXPECT_EQ(Settings().HardAttrition, 1);
    EXPECT_EQ(Settings().OMBHandling, 0);
}

// A value outside its row is drawn, and kept, as the row's replacement;
// a row without one lights nothing.
TEST(ExportOptions, OutOfRangeValuesAreReplaced) {
    struct Case {
        int32_t tab, row;
        int32_t TSettings::*field;
        int32_t value, kept;
        std::string pictures;
    };
    for (const Case& c : {
             Case{0, 0, &TSettings::MusicDelay, 7, 1, "uLuu"},
             Case{0, 5, &TSettings::ToolTipDelay, 7, 0, "Luuu"},
             Case{0, 6, &TSettings::HostScaleDelay, 7, 1, "uLuu"},
             Case{0, 7, &TSettings::FocusDelay, 7, 1, "uLuu"},
             Case{2, 2, &TSettings::AIDiffLevel, 0, 2, "uLuu"},
             Case{2, 2, &TSettings::AIDiffLevel, 4, 4, "uuuL"},
             Case{3, 3, &TSettings::MemUsage, 5, 5, "uuuu"},
             Case{3, 3, &TSettings::MemUsage, 60, 60, "uuLu"},
             Case{1, 6, &TSettings::HardAttrition, 9, 9, "uuu"},
         }) {
        SCOPED_TRACE(std::to_string(c.tab) + "/" + std::to_string(c.row));
        OptionsWorld w;
        Settings().*c.field = c.value;
        w.sim.OptionsTab = c.tab;
        EXPECT_EQ(w.pictures(c.row), c.pictures);
        EXPECT_EQ(Settings().*c.field, c.kept);
    }
    // The third language lights the third picture too.
    OptionsWorld w;
    Settings().Language = 3;
    Settings().ThirdLanguage = 3;
    EXPECT_EQ(w.pictures(2), "uuL");
    // "MemUsage" below 10 shows no tooltip; 10 its own.
    w.sim.OptionsTab = 3;
    w.sim.MouseOverUID = w.sim.OptionRowUIDs[3];
    Settings().MemUsage = 5;
    w.draw();
    EXPECT_FALSE(w.frameShows(Localize("strMemoryPercent10Hint")));
    Settings().MemUsage = 10;
    w.draw();
    EXPECT_TRUE(w.frameShows(Localize("strMemoryPercent10Hint")));
}

// Typed characters edit the password on the first tab only, and the file
// is written when the text changes, not in every frame the field shows.
TEST(ExportOptions, PasswordFieldTypesAndWritesOnChange) {
    OptionsWorld w;
    TSettings& s = Settings();
    s.UseZip = true;
    s.Password.clear();
    TGameStatesHandler& states = GameStates();
    for (char c : {'a', 'b', '\b'}) {
        states.TypedKey = c;
        w.draw();
    }
    EXPECT_EQ(s.Password, "a");
    EXPECT_EQ(TFileParser::ReadValue(GlobVar().SettingsPath + "/General.opt", "Password", "?"),
              "a");
    EXPECT_EQ(states.GetEditText(), "a");
    // A hundred frames without typing write nothing.
    const int64_t before = plat::fileOperationCount();
    for (int i = 0; i < 100; ++i) w.draw();
    EXPECT_EQ(plat::fileOperationCount(), before);
    // The 31st character is refused.
    s.Password = std::string(30, 'p');
    states.TypedKey = 'q';
    w.draw();
    EXPECT_EQ(s.Password, std::string(30, 'p'));
    // On the other tabs typed characters go nowhere.
    for (int32_t tab = 1; tab <= 3; ++tab) {
        w.sim.OptionsTab = tab;
        s.Password = "reed";
        states.TypedKey = 'z';
        w.draw();
        EXPECT_EQ(states.TypedKey, 0);
        EXPECT_EQ(s.Password, "reed");
    }
    EXPECT_EQ(TFileParser::ReadValue(GlobVar().SettingsPath + "/General.opt", "Password", "?"),
              "a");
}

// A screen with fewer element places than the tab has rows draws the rows
// it has places for, never one over another, and says so once.
TEST(ExportOptions, RowsWithoutAPlaceAreSkipped) {
    OptionsWorld w(3);
    EXPECT_EQ(w.labels().size(), 3u);
    w.draw();
    int said = 0;
    for (const std::string& l : w.log.lines())
        if (l.find("No element place for row") != std::string::npos) ++said;
    EXPECT_GE(said, 1);
    const size_t before = w.log.lines().size();
    w.draw();
    EXPECT_EQ(w.log.lines().size(), before);
}

}  // namespace
