// Victory conditions and the scenario description: the faction fields and
// records, the objectives, the game flags and texts, and the texts kept
// through the game's saved text.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "factions/UFaction.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// Each run its own event, so that no occurrence limit is reached.
std::string vicActions(const std::string& body) {
    // Static, so the names go on through all calls and both tests: EvtVic1, EvtVic2 and so on.
    static int32_t serial = 0;
    return "StartEvent = EvtVic" + std::to_string(++serial) +
           "|1|0|NULL|NULL|NULL|NULL\nActions\n" + body + "\nEndEvent\n";
}

// Public access for the case lambdas, which reach the world through a plain VictoryWorld
// reference. ksh() looks the faction up by its tag on every call, so no faction pointer is kept
// between cases.
class VictoryWorld : public ScriptWorld {
public:
    TFaction* ksh() { return engine().FactionByTag("KSH"); }
    TGameSim* sim() { return game; }
    TScriptEngine& eng() { return engine(); }
};

// One script run and what it must leave behind. The loop calls before, runs body as the actions of
// an event, then compares the exact error count, the report line and the state. A null line or an
// empty holds skips that check.
struct VicCase {
    const char* name;
    std::string body;
    int32_t errors;
    const char* line;  // a report line holding this text; nullptr for none
    std::function<bool(VictoryWorld&)> holds;
    // Last and with a default, so that rows without a setup can leave it out.
    std::function<void(VictoryWorld&)> before = nullptr;
};

}  // namespace

TEST_F(VictoryWorld, FactionFieldsRecordsObjectivesAndGameTexts) {
    ASSERT_TRUE(loaded);
    // Each row runs as a separate script, and a selection does not last from one to the next. Rows
    // without this prefix therefore test a command with no faction, even after rows that selected
    // one.
    const std::string ksh = "SelectFaction = KSH\n";
    // The rows share one world and run in this order, so a row that depends on a starting value
    // sets it in its last lambda. The victory point rows both start from 10: 10 - 30 gives -20,
    // while 10 + 2147483647 would pass the top of int32_t and stays at INT_MAX.
    const std::vector<VicCase> cases = {
        {"win level", ksh + "SetWinLevel = 7", 0, "SetWinLevel: Keshan Horde Level set to: 7",
         [](VictoryWorld& w) { return w.ksh()->GetInt(fiWinLevel) == 7; }},
        {"no faction and two parameters count twice", "SetWinLevel = 7;8", 2,
         "=> SetWinLevel: You need to specify", nullptr},
        {"VP added, also below 0", ksh + "ChangeVPCount = -30", 0, "new value:  -20",
         [](VictoryWorld& w) { return w.ksh()->GetVP() == -20; },
         [](VictoryWorld& w) { w.ksh()->SetVP(10); }},
        {"VP saturate instead of wrapping", ksh + "ChgVPCount = 2147483647", 0, nullptr,
         [](VictoryWorld& w) { return w.ksh()->GetVP() == INT_MAX; },
         [](VictoryWorld& w) { w.ksh()->SetVP(10); }},
        {"petty war and unselectable flags", ksh + "RulPettyWar = 1\nSetFacUnselect = 3", 0,
         "SetFacUnselect: Keshan Horde  set to: 3",
         [](VictoryWorld& w) { return w.ksh()->GetInt(12) == 1 && w.ksh()->GetInt(17) == 3; }},
        {"passive 0 in a loaded game: the computer plays it", ksh + "SetFacPassive = 0", 0,
         "SetFacPassive:",
         [](VictoryWorld& w) {
             // The level comes from the settings, not from the command, which carries just the 0.
             return w.ksh()->GetAILevel() == Settings().AIDiffLevel && !w.ksh()->IsPassive();
         },
         [](VictoryWorld& w) {
             // Mode 1 marks a loaded game. The level is set to 0 first, as this is the value the
             // command has to replace.
             w.sim()->SetFileMode(1);
             w.ksh()->SetAILevel(0);
         }},
        {"passive 0 in a new game keeps the level", ksh + "SetFacPassive = 0", 0, nullptr,
         [](VictoryWorld& w) { return w.ksh()->GetAILevel() == 0; },
         [](VictoryWorld& w) {
             // The same command and the same level 0 as in the row before; the file mode alone
             // makes the difference, and here the level stays.
             w.sim()->SetFileMode(0);
             w.ksh()->SetAILevel(0);
         }},
        {"victory text", ksh + "ScenVictoryCond = Hold the fords", 0,
         "Textual Victory Conditions set to: Hold the fords",
         [](VictoryWorld& w) { return w.ksh()->GetText(1) == "Hold the fords"; }},
        {"four records, five fields each",
         ksh + "WinParams = Triumph; 3; The steppe is ours; Win.bmp; 12\n"
               "LoseParams = Ruin|1|Scattered|Lose.bmp|4\n"
               "WinParamsVP = A\n"
               "LoseParamsVP = D;1;t;b;5",
         1, "=> SetWinParamsVP: Need 5 parameters",
         [](VictoryWorld& w) {
             // Every field is followed by |, the last one too, and blanks after a ; are kept:
             // "Triumph; 3" becomes "Triumph| 3". WinParamsVP has one field of five, so its text
             // stays empty and one error is counted, yet the line after it is still carried out
             // and fills text 10.
             return w.ksh()->GetText(7) == "Triumph| 3| The steppe is ours| Win.bmp| 12|" &&
                    w.ksh()->GetText(8) == "Ruin|1|Scattered|Lose.bmp|4|" &&
                    w.ksh()->GetText(9).empty() && w.ksh()->GetText(10) == "D|1|t|b|5|";
         }},
        {"a record without faction", "LoseParams = a;1;b;c;2", 1,
         "=> LoseParams: No faction selected", nullptr},
        {"objective pairs, one removed", ksh + "SetObjectives = 10;5;11;0", 0, "Objectives defined",
         [](VictoryWorld& w) {
             // The list is read as region and value: 10;5 stores 5 for region 10, and 11;0 removes
             // region 11, which the setup had stored with 4. The two rows that follow show that
             // the whole list is checked before anything is stored: the good pair 13;5 is not kept
             // when a later part is bad.
             return w.ksh()->GetObjectiveValue(10) == 5 && !w.ksh()->IsObjective(11);
         },
         [](VictoryWorld& w) { w.ksh()->Objectives.SetValue(11, 4, false, false); }},
        {"an odd list changes nothing", ksh + "Objectives = 13;5;11", 1,
         "=> SetObjectives, Specify a list of paired values",
         [](VictoryWorld& w) { return !w.ksh()->IsObjective(13); }},
        {"a region outside the map is refused, nothing set", ksh + "SetObjective = 13;5;9999;2", 1,
         "=> SetObjectives command, invalid region UID: 9999",
         [](VictoryWorld& w) { return !w.ksh()->IsObjective(13); }},
        {"ChgObjective on the selected region", ksh + "SelectRegion = 3\nChgObjective = 3", 0,
         "ChgObjective: Keshan Horde",
         [](VictoryWorld& w) { return w.ksh()->GetObjectiveValue(3) == 3; }},
        {"ChgObjective without a region", ksh + "ChgObjective = 3", 1,
         "=> ChgObjective, No region specified", nullptr},
        {"ChgObjective removing a region", ksh + "ChgObjective = 12;0", 0, nullptr,
         [](VictoryWorld& w) { return !w.ksh()->IsObjective(12); },
         [](VictoryWorld& w) { w.ksh()->Objectives.SetValue(12, 4, false, false); }},
        {"tutorial only for the text 1", "IsTutorial = 1\nIsTutorial = 01", 0,
         "SetIsTutorial: Set to: False", [](VictoryWorld& w) { return !w.sim()->IsTutorial; }},
        {"loyalty rule", "LoyaltyRule = 1", 0, "SetLoyaltyRule: Set to: True",
         [](VictoryWorld& w) { return w.sim()->LoyaltyRule == 1; }},
        {"sides: each tag followed by |", "Side1 = KSH; TAM\nSide2 = VES", 0,
         "SetSide1: Set to: KSH| TAM|",
         [](VictoryWorld& w) {
             // Blanks are kept here as well, so the second tag is stored with one in front. Unlike
             // these lists, the image box below has no | after its last part.
             return w.sim()->Side1Tags == "KSH| TAM|" && w.sim()->Side2Tags == "VES|";
         }},
        {"image box joined without a last |", "ScenImageBox = on.png;hl.png;off.png;3", 0,
         "ScenImageBox: Set to: on.png|hl.png|off.png|3",
         [](VictoryWorld& w) { return w.sim()->ScenImageBox == "on.png|hl.png|off.png|3"; }},
        {"image box with three parameters", "ScenImageBox = a;b;c", 1,
         "=> ScenImageBox: You need to give 4 parameters", nullptr},
        {"a description holding ; is two parameters", "ScenText = The clans; the sea", 1,
         "=> SetScenText: You need to give the scenario description",
         [](VictoryWorld& w) { return w.sim()->ScenText != "The clans"; }},
        {"duration is kept by the game", "ScenDuration = Eight years", 0,
         "ScenDuration: Set to: Eight years",
         [](VictoryWorld& w) { return w.sim()->ScenDuration == "Eight years"; }},
    };
    for (const VicCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the run: the command works on the values set here, not on what earlier
        // rows left.
        if (c.before) c.before(*this);
        const RunResult r = run(vicActions(c.body));
        // On failure the whole report is printed, as the error count alone does not tell which
        // command failed.
        EXPECT_EQ(r.errors, c.errors) << ::testing::PrintToString(r.lines);
        if (c.line) {
            EXPECT_TRUE(hasLine(r.lines, c.line)) << ::testing::PrintToString(r.lines);
        }
        // A row with nullptr holds an empty std::function, and calling that would throw.
        if (c.holds) {
            EXPECT_TRUE(c.holds(*this));
        }
    }
}

// Sets the texts and flags by script, saves, loads the saved text into the same world and
// compares. A value that was set but not written out, or written but not read back, shows up here.
TEST_F(VictoryWorld, DescriptionAndFactionTextsSurviveTheSavedGame) {
    ASSERT_TRUE(loaded);
    const RunResult r = run(vicActions(
        "SelectFaction = KSH\nScenVictoryCond = Ride to the sea\n"
        "WinParams = Triumph;3;Won;Win.bmp;12\nRulSuddenDeath = 1\n"
        "ScenText = A war of the clans\nScenBackGround1 = First\nScenBackGround2 = Second\n"
        "ScenFavored = The horde\nSide1 = KSH;ORV\nSide2 = TAM\n"
        "ScenImageBox = on;hl;off;2\nIsTutorial = 1\nLoyaltyRule = 1"));
    // Stops the test here, since after a failed command the comparisons below would blame the save
    // for a value that was never set.
    ASSERT_EQ(r.errors, 0) << ::testing::PrintToString(r.lines);
    const std::string text = save();
    // load takes a list of lines, so the lambda splits the saved text into one on the spot.
    ASSERT_TRUE(load([&] {
        plat::TStringList l;
        l.SetText(text);
        return l;
    }()));
    // Looked up after the load, so the checks read the faction the game holds now and not one from
    // before it.
    TFaction* f = engine().FactionByTag("KSH");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetText(1), "Ride to the sea");
    // The script wrote this record without blanks, so none appear. The | inside the value has to
    // come through the save unharmed, the last one included.
    EXPECT_EQ(f->GetText(7), "Triumph|3|Won|Win.bmp|12|");
    EXPECT_EQ(f->GetInt(fiSuddenDeath), 1);
    EXPECT_EQ(game->ScenText, "A war of the clans");
    EXPECT_EQ(game->ScenBGround1, "First");
    EXPECT_EQ(game->ScenBGround2, "Second");
    EXPECT_EQ(game->ScenFavored, "The horde");
    EXPECT_EQ(game->Side1Tags, "KSH|ORV|");
    EXPECT_EQ(game->Side2Tags, "TAM|");
    // Still without a | at its end, in contrast to the side tags above.
    EXPECT_EQ(game->ScenImageBox, "on|hl|off|2");
    EXPECT_TRUE(game->IsTutorial);
    EXPECT_EQ(game->LoyaltyRule, 1);
    // The header also names each side's victory text, by the first tag.
    EXPECT_NE(text.find("Ride to the sea"), std::string::npos);
}
