// The keyword table and the dispatcher's gates.
#include <gtest/gtest.h>

#include <set>

#include "platform/Text.h"
#include "scripts/ScriptHarness.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

TEST(ScriptKeywordTable, NamesAreUniqueAndComplete) {
    EXPECT_EQ(KeywordRows().size(), 420u);
    EXPECT_EQ(ScriptKeywords().size(), 427u);
    std::set<std::string> upper;
    for (std::string_view n : ScriptKeywords()) upper.insert(plat::asciiUpper(n));
    EXPECT_EQ(upper.size(), 427u);
    for (const char* n : {"regsum", " GenName ", "IsObsoleteStrucGen", "AI.AddLeaderAgent"})
        EXPECT_TRUE(TScriptEngine::IsKnownKeyword(n)) << n;
    EXPECT_FALSE(TScriptEngine::IsKnownKeyword("GenNames"));
    int kinds = 0;
    for (const TKeywordRow& r : KeywordRows()) kinds += r.ObjectKind != nullptr;
    EXPECT_EQ(kinds, 6);
}

TEST(ScriptKeywordTable, StubsLeft) {
    // The handlers still to build; the list shrinks with each change that
    // builds some and is empty once every keyword has its handler.
    const std::vector<std::string> stubs = StubKeywords();
    const std::vector<const char*> built = {"StartEvent",
                                            "EndEvent",
                                            "Conditions",
                                            "Actions",
                                            "ResetSelUnit",
                                            "RegActivate",
                                            "RegDeActivate",
                                            "RegInit",
                                            "RegSum",
                                            "RegRem",
                                            "RegSumNum",
                                            "RegEval",
                                            "RegEvalNum",
                                            "SelectFaction",
                                            "SelectRegion",
                                            "SelectRegInArea",
                                            "SelRegFromArea",
                                            "FixedDate",
                                            "MinDate",
                                            "MaxDate",
                                            "Probability",
                                            "TurnIndex",
                                            "CheckAILevel",
                                            "CheckIsPlayer",
                                            "EvalBlockade",
                                            "EvalLoyalty",
                                            "EvalControl",
                                            "EvalMilitancy",
                                            "EvalContentment",
                                            "EvalEducation",
                                            "EvalTransportLvl",
                                            "EvalMorale",
                                            "EvalMoney",
                                            "EvalConscript",
                                            "EvalWSU",
                                            "EvalVP",
                                            "EvalEngagementPts",
                                            "EvalResource",
                                            "EvalForeignEntry",
                                            "EvalBattles",
                                            "EvalSubUnitCount",
                                            "EvalRgnWeather",
                                            "MsgNeedRegion",
                                            "GenMsg",
                                            "GenTextMsg",
                                            "GenMCEvent",
                                            "PopUpText",
                                            "PopUpAdvText",
                                            "ChgEvtOccurs",
                                            "SetEvtOccurs",
                                            "SetLoyalty",
                                            "LoyaltyFac",
                                            "Insurgent",
                                            "LoyaltyEth",
                                            "SetControl",
                                            "CivLevel",
                                            "RegionStyle",
                                            "CityStyle",
                                            "SetFacStyle",
                                            "Transport",
                                            "SetTransport",
                                            "VP",
                                            "BlockState",
                                            "ColonialPen",
                                            "SetColonialPen",
                                            "ChgColonialPen",
                                            "ColStatus",
                                            "SetColStatus",
                                            "Development",
                                            "PlannedCityName",
                                            "CreateFaction",
                                            "MapOffSets",
                                            "MapBounds",
                                            "ScenTurns",
                                            "ScenStart",
                                            "ScenEnd",
                                            "ChgScenEnd",
                                            "ForceDateTo",
                                            "TurnsPerYear",
                                            "ScenName",
                                            "ScenDispName",
                                            "AddDiploItem",
                                            "RemDiploItem",
                                            "SettleWhitePeace",
                                            "ChgPrisoners",
                                            "SelectGroup",
                                            "SelMostNumGroup",
                                            "SelectUnit",
                                            "SelUnqUnit",
                                            "SelectUnqUnit",
                                            "SelUnqSubUnit",
                                            "SelUnitsInArea",
                                            "SelectSubUnits",
                                            "SelectSubUnit",
                                            "AddToRegList",
                                            "AddToRegListFromAreas",
                                            "PickFromRegList",
                                            "RemoveCuUnit",
                                            "RemoveCuSubUnit",
                                            "RemoveUnqUnit",
                                            "RemUnqUnit",
                                            "RemoveSubUnits",
                                            "CreateGroup",
                                            "CreateUnit",
                                            "CustomUnit",
                                            "CreateSubUnit",
                                            "CreateStruc",
                                            "CreatePop",
                                            "Apply",
                                            "SetName",
                                            "ShortName",
                                            "Text",
                                            "FlavorName",
                                            "SUFlavorName",
                                            "SetKind",
                                            "SetCommit",
                                            "GMEParam",
                                            "SetType",
                                            "SetHealth",
                                            "SetCohesion",
                                            "SetLevel",
                                            "NumCreate",
                                            "SetEntrench",
                                            "Entranch",
                                            "InCS",
                                            "FixType",
                                            "Posture",
                                            "SetPromFlag",
                                            "SetCapitals",
                                            "SetCapital",
                                            "ChangeForeignEntry",
                                            "ChgFacRelationships",
                                            "SetFacRelationships",
                                            "SetSupplyMod",
                                            "CreateCrisis",
                                            "AddFacModifiers",
                                            "RemFacModifiers",
                                            "EnableDiploItem",
                                            "AI.SetPoolRatio",
                                            "SetAIPoolRatios",
                                            "SetUnitPoolInfos",
                                            "ChgUnitPoolInfos",
                                            "AI.SetAggro",
                                            "AI.ChgAggro",
                                            "AI.SetTheaPrev",
                                            "AI.ChgTheaPrev",
                                            "AI.SetParams",
                                            "AI.SetDiploRelBias",
                                            "AI.ChgDiploRelBias",
                                            "AI.SetDiploItemBias",
                                            "AI.ChgLocalInterest",
                                            "AI.SetLocalInterest",
                                            "AI.ChgAreaLocalInterest",
                                            "AI.SetAreaLocalInterest",
                                            "AI.SetLandBuild",
                                            "AI.SetNavBuild",
                                            "SetFacMaxEntrench",
                                            "AddMapAlea",
                                            "RemMapAlea",
                                            "AI.AddLeaderAgent",
                                            "AI.RemAgent"};
    EXPECT_EQ(stubs.size(), 420u - built.size());
    for (const char* built : built)
        EXPECT_EQ(std::count(stubs.begin(), stubs.end(), built), 0) << built;
}

TEST_F(ScriptWorld, GatesDecideWhichHandlerRuns) {
    // Where the line stands -> whether the keyword's handler runs.
    struct Case {
        const char* where;  // script before the probe line
        const char* probe;
        bool runs;
    };
    // Each case its own event, so that no record reaches its maximum.
    int n = 0;
    auto ev = [&] { return "StartEvent = G" + std::to_string(n) + "|5|0|NULL|NULL|NULL|NULL\n"; };
    const Case cases[] = {
        {"", "regsum = 5;3", true},
        {"", "FixedDate = 1900/01/01", false},
        {"", "ResetSelUnit", false},
        {"", "GenMsg = x", false},
        {"EV", "FixedDate = 1900/01/01", false},
        {"EV", "ResetSelUnit", true},
        {"EV", "SelectRegion = 12", false},
        {"EVConditions\n", "FixedDate = 1900/01/01", true},
        {"EVConditions\n", "SelectRegion = 12", true},
        {"EVConditions\n", "GenMsg = x", false},
        {"EVConditions\n", "StoreFactionRef", true},
        {"EVConditions\nActions\n", "FixedDate = 1900/01/01", false},
        {"EVConditions\nActions\n", "GenMsg = x", true},
        {"EVConditions\nActions\n", "SelectRegion = 12", true},
        {"EVActions\n", "IsObsoleteStrucGen = 1", false},
        {"FAIL", "EvalMoney = >;100", false},
        {"FAIL", "SelectRegion = 12", false},
        {"FAIL", "SelectFaction = 3", true},
        {"FAIL", "RegSum = 1;1", true},
        {"FAIL", "ResetSelUnit", true},
        {"FAIL", "GenMsg = x", false},
    };
    for (const Case& c : cases) {
        ++n;
        std::string where = c.where;
        if (where.rfind("EV", 0) == 0) where = ev() + where.substr(2);
        if (where == "FAIL") where = ev() + "Conditions\nRegInit = 9\nRegEvalNum = 9;>;1\n";
        const std::string keyword = SplitScriptLine(c.probe).Keyword;
        TScriptEngine e(game);
        bool ran = false;
        e.OnHandler = [&](const TKeywordRow& row) {
            if (plat::sameText(row.Name, keyword) && e.CurrentLine == 99) ran = true;
        };
        std::string text = where;
        int lines = 0;
        for (char ch : text) lines += ch == '\n';
        for (; lines < 99; ++lines) text += "\n";
        runOn(e, text + c.probe + "\nEndEvent");
        EXPECT_EQ(ran, c.runs) << c.where << " | " << c.probe;
    }
}

TEST_F(ScriptWorld, CreationKeywordsCarryTheirKind) {
    std::map<std::string, std::string> kinds;
    for (const TKeywordRow& r : KeywordRows())
        if (r.ObjectKind) kinds[r.Name] = std::string(r.ObjectKind) + (r.CustomUnit ? "+" : "");
    EXPECT_EQ(kinds, (std::map<std::string, std::string>{{"CreateGroup", "{Group}"},
                                                         {"CreateUnit", "{Unit}"},
                                                         {"CustomUnit", "{Unit}+"},
                                                         {"CreateSubUnit", "{SubUnit}"},
                                                         {"CreateStruc", "{Structure}"},
                                                         {"CreatePop", "{Pop}"}}));
}
