// End to end on the generator's small game with an event file of its own:
// the program hosts two turns that run the events, whose counts, sleeps
// and reports are checked, and two runs from copies give the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SmallProgram.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "scengen/ScenarioGen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The small game's per-turn events: one that fires on three turns, one
// that fires once and then sleeps, one whose conditions never hold, and
// one per faction that reads its treasury.
std::string smallEventFile(const std::vector<std::string>& tags) {
    std::string s = "// The small game's events.\r\n";
    auto add = [&s](const std::string& name, int32_t maxOccurs, const std::string& conditions,
                    const std::string& actions) {
        s +=
            "StartEvent = " + name + "|" + std::to_string(maxOccurs) + "|0|NULL|NULL|NULL|NULL\r\n";
        if (!conditions.empty()) s += "Conditions\r\n" + conditions;
        s += "Actions\r\n" + actions + "EndEvent\r\n\r\n";
    };
    add("EvtSmallTithe", 3, "RegEvalNum = 10;>=;0\r\n", "RegSumNum = 12;5\r\n");
    add("EvtSmallOnce", 1, "", "RegSumNum = 13;1\r\n");
    add("EvtSmallNever", 5, "RegEvalNum = 10;<;0\r\n", "RegSumNum = 14;1\r\n");
    for (size_t k = 0; k < tags.size(); ++k)
        add("EvtSmallTreasury" + tags[k], 9,
            "SelectFaction = " + tags[k] + "\r\nEvalMoney = >=;0\r\n",
            "RegSumNum = " + std::to_string(20 + k) + ";1\r\n");
    return s;
}

// The occurrence count the host file's event state of the event holds; -1
// when it holds none.
int eventOccurrences(const std::string& hostText, const std::string& event) {
    const std::vector<std::string> lines = plat::splitLines(hostText);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string count = plat::trim(lines[i + 1]);
        if (plat::trim(lines[i]) == "Name=" + event && count.rfind("Occurences=", 0) == 0)
            return std::atoi(count.c_str() + 11);
    }
    return -1;
}

class HostSmallPresetScripts : public ::testing::Test {
protected:
    // The small game is generated once, as a program folder with the event
    // file beside the module's events, and each test hosts copies of it.
    static void SetUpTestSuite() {
        made_ = std::make_unique<orbtest::TempDir>();
        const fs::path program = fs::path(made_->path()) / "small";
        generated_ = orbtest::MakeSmallProgram(made_->path(), program, [&program] {
            for (int32_t i = 0; i < GameSim()->Factions->Count(); ++i)
                tags_.push_back(GameSim()->Factions->Get(i)->GetTag());
            return plat::writeFile((program / "Zyv/Events/Small.sct").string(),
                                   smallEventFile(tags_));
        });
    }
    static void TearDownTestSuite() { made_.reset(); }

    void SetUp() override { ASSERT_TRUE(generated_); }

    // A fresh copy of the program folder; returns its root.
    fs::path copy(const std::string& name) {
        const fs::path root = fs::path(tmp_.path()) / name;
        fs::copy(fs::path(made_->path()) / "small", root, fs::copy_options::recursive);
        return root;
    }
    static int host(const fs::path& root) {
        const std::string cmd =
            "cd '" + root.string() + "' && ./orb host 'Small/Small~KSH.trn' >/dev/null 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }

    orbtest::FreshProcess fresh_;
    orbtest::LogCapture log_;
    orbtest::TempDir tmp_;
    static inline std::unique_ptr<orbtest::TempDir> made_;
    static inline bool generated_ = false;
    static inline std::vector<std::string> tags_;
};

TEST_F(HostSmallPresetScripts, TwoTurnsRunTheEventsAndTwoCopiesGiveTheSameFiles) {
    const fs::path a = copy("a"), b = copy("b");
    for (const fs::path& root : {a, b}) {
        ASSERT_EQ(host(root), 0) << root;
        ASSERT_EQ(host(root), 0) << root;
    }

    const auto game = orbtest::FilesUnder(a / "Zyv/Saves/Small");
    const std::string& hostText = game.at("Small.hst");
    EXPECT_EQ(eventOccurrences(hostText, "EvtSmallTithe"), 2);
    EXPECT_EQ(eventOccurrences(hostText, "EvtSmallOnce"), 1);
    EXPECT_LE(eventOccurrences(hostText, "EvtSmallNever"), 0);
    for (const std::string& tag : tags_)
        EXPECT_EQ(eventOccurrences(hostText, "EvtSmallTreasury" + tag), 2) << tag;
    for (const auto& [name, data] : game)
        if (name.find('/') == std::string::npos && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".trn") == 0) {
            EXPECT_EQ(data.find("{EventState}"), std::string::npos) << name;
        }

    // One report per hosted turn, each clean; the second finds the single
    // event asleep. The effect events' reports are clean too.
    const auto scripts = orbtest::FilesUnder(a / "Zyv/Scripts");
    std::vector<std::string> turnReports;
    for (const auto& [name, data] : scripts) {
        if (name.rfind("ScriptReport", 0) == 0) turnReports.push_back(name);
        if (name.rfind("ScriptReport", 0) != 0 && name.rfind("ResSctReport/", 0) != 0) continue;
        EXPECT_EQ(data.rfind("No error in this script", 0), 0u) << name;
    }
    ASSERT_EQ(turnReports.size(), 2u);
    EXPECT_NE(scripts.at(turnReports.back()).find("Too many occurences for event EvtSmallOnce"),
              std::string::npos);
    EXPECT_NE(scripts.at(turnReports.back()).find("Started processing event: EvtSmallTithe"),
              std::string::npos);

    // The turns are a function of the files: the second copy's game and
    // reports are the first's, byte for byte.
    for (const char* folder : {"Zyv/Saves/Small", "Zyv/Scripts"}) {
        const auto fa = orbtest::FilesUnder(a / folder), fb = orbtest::FilesUnder(b / folder);
        ASSERT_EQ(fa.size(), fb.size()) << folder;
        for (const auto& [name, data] : fa) {
            ASSERT_TRUE(fb.count(name)) << name;
            if (orbtest::IsPlayerReplay(name)) continue;
            EXPECT_TRUE(fb.at(name) == data) << name;
        }
    }
}

}  // namespace
