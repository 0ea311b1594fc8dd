// The events phase of a hosted turn: the program runs the demo game's
// event file, writes the turn's framed report and keeps the occurrences in
// the host file, not in the turn files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "support/HostedDemo.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string hostFileBlock(const std::string& hst, const std::string& name) {
    std::string text;
    plat::readFile(hst, text);
    const size_t at = text.find("Name=" + name + "\r\n");
    if (at == std::string::npos) return "";
    return text.substr(at, text.find("{/EventState}", at) - at);
}

// The diplomatic objects of the host file in force with the option, as
// their fields.
std::vector<std::vector<std::string>> objectsInForce(const std::string& hst, int32_t option) {
    std::string text;
    plat::readFile(hst, text);
    std::vector<std::vector<std::string>> out;
    for (size_t at = text.find("#DO#"); at != std::string::npos; at = text.find("#DO#", at)) {
        const size_t end = text.find("#DO#", at + 4);
        if (end == std::string::npos) break;
        std::vector<std::string> fields;
        std::string field;
        for (char c : text.substr(at + 4, end - at - 4)) {
            if (c == '|') {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        if (fields.size() > 9 && fields[4] == std::to_string(option) && fields[5] == "6")
            out.push_back(fields);
        at = end + 4;
    }
    return out;
}

bool reportHas(const plat::TStringList& report, const std::string& text) {
    for (const std::string& l : report.Lines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(HostEvents, TheDemoGamesEventsRunEachTurn) {
    const orbtest::HostedDemo hosted;
    const orbtest::TempDir& tmp = hosted.tmp;
    ASSERT_EQ(hosted.ExitStatus, 0);
    const std::string hst = tmp / "Zyv/Saves/Demo/Demo.hst";
    EXPECT_EQ(hostFileBlock(hst, "EvtFirstMuster"),
              "Name=EvtFirstMuster\r\n  Occurences=1\r\n  MaxOccurs=1\r\n  ");
    EXPECT_EQ(hostFileBlock(hst, "EvtHarvestTithe"),
              "Name=EvtHarvestTithe\r\n  Occurences=1\r\n  MaxOccurs=3\r\n  ");
    EXPECT_EQ(hostFileBlock(hst, "EvtSilentOracle"),
              "Name=EvtSilentOracle\r\n  Occurences=0\r\n  MaxOccurs=5\r\n  ");
    plat::TStringList report;
    ASSERT_TRUE(report.LoadFromFile(tmp / "Zyv/Scripts/ScriptReport2.txt"));
    ASSERT_GT(report.Count(), 6);
    EXPECT_EQ(report[0], "No error in this script");
    EXPECT_EQ(report[1], "--------------START OF SCRIPT----------------");
    EXPECT_EQ(report[report.Count() - 1], "--------------END OF SCRIPT----------------");
    // The chronicle's border war is in force with its score, and every
    // faction reads of it.
    constexpr int32_t warOption = 1;
    // The sea powers' war of the scenario stands beside it.
    const auto wars = objectsInForce(hst, warOption);
    ASSERT_EQ(wars.size(), 2u);
    EXPECT_TRUE(wars[0][9] == "15" || wars[1][9] == "15");
    EXPECT_TRUE(reportHas(report, "AddDiploItem: This Diplo Object 1 War has been added"));
    for (const char* tag : {"KSH", "TAM", "VES"}) {
        std::string turn;
        plat::readFile(tmp / (std::string("Zyv/Saves/Demo/Demo~") + tag + ".trn"), turn);
        EXPECT_NE(turn.find("strCMNDOWInEffect"), std::string::npos) << tag;
    }
    // A structure's event ran for its owner, with its report under the
    // owner's tag and the structure's name.
    plat::TStringList tower;
    ASSERT_TRUE(tower.LoadFromFile(tmp / "Zyv/Scripts/ResSctReport/KSH_Watchtower.txt"));
    EXPECT_EQ(tower[0], "No error in this script");
    EXPECT_EQ(tower[4], "Line 2:  SelectFaction, selected: Keshan Horde");
    EXPECT_EQ(tower[6], "Line 4:  Entering triggered actions for event EvtTollBridge");
    EXPECT_NE(hostFileBlock(hst, "EvtTollBridge"), "");
    for (const auto& e : fs::directory_iterator(tmp / "Zyv/Saves/Demo")) {
        if (e.path().extension() != ".trn") continue;
        std::string text;
        plat::readFile(e.path().string(), text);
        EXPECT_EQ(text.find("{EventState}"), std::string::npos) << e.path();
    }

    // The next turn: the one-off event sleeps, the three-times one counts on.
    ASSERT_EQ(hosted.Host(), 0);
    EXPECT_EQ(hostFileBlock(hst, "EvtFirstMuster"),
              "Name=EvtFirstMuster\r\n  Occurences=1\r\n  MaxOccurs=1\r\n  ");
    EXPECT_EQ(hostFileBlock(hst, "EvtHarvestTithe"),
              "Name=EvtHarvestTithe\r\n  Occurences=2\r\n  MaxOccurs=3\r\n  ");
    plat::TStringList second;
    ASSERT_TRUE(second.LoadFromFile(tmp / "Zyv/Scripts/ScriptReport3.txt"));
    bool sleeping = false;
    for (const std::string& l : second.Lines())
        sleeping = sleeping || l == "Line 8:  Event already referenced, current occurences 1 Max "
                                    "allowed: 1   >>Sleeping<<";
    EXPECT_TRUE(sleeping);
    // A month on, the chronicle settles the war.
    EXPECT_TRUE(reportHas(second, "SettleWhitePeace: Peace settled with Kingdom of Vessera"));
    const auto left = objectsInForce(hst, warOption);
    ASSERT_EQ(left.size(), 1u);  // the sea powers fight on
    EXPECT_NE(left[0][9], "15");
    EXPECT_EQ(second[0], "No error in this script");
}
