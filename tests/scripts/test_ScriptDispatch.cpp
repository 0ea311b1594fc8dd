// The keyword table and the dispatcher's gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "platform/Text.h"
#include "scripts/ScriptHarness.h"
#include "support/TestSupport.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

TEST(ScriptKeywordTable, NamesAreUniqueAndComplete) {
    // The table holds the keywords that have a row; the name list also holds the silent ones,
    // which are known but have none. The difference of 7 matches the names marked as carried out
    // by nothing in the demo module test below. A new keyword with a row raises both counts, a new
    // silent one the second count alone.
    EXPECT_EQ(KeywordRows().size(), 420u);
    EXPECT_EQ(ScriptKeywords().size(), 427u);
    // Names are folded to capitals before they go into the set, so two that differ in case alone
    // would become one entry and leave the set at 426. Such a pair must not exist, because a
    // script line finds its keyword whatever its case.
    std::set<std::string> upper;
    for (std::string_view n : ScriptKeywords()) upper.insert(plat::asciiUpper(n));
    EXPECT_EQ(upper.size(), 427u);
    // The four names try different things: small letters, blanks around a silent name, a plain
    // name with a row, and one with a dot. The dot belongs to the keyword, so AI.AddLeaderAgent is
    // looked up as a whole.
    for (const char* n : {"regsum", " GenName ", "IsObsoleteStrucGen", "AI.AddLeaderAgent"})
        EXPECT_TRUE(TScriptEngine::IsKnownKeyword(n)) << n;
    // One letter more than the known GenName. A lookup that was content with a matching beginning
    // would accept it.
    EXPECT_FALSE(TScriptEngine::IsKnownKeyword("GenNames"));
    // A line's keyword finds its row whatever its case; a silent name -1,
    // anything else -2.
    const int32_t regSum = TScriptEngine::KeywordRowIndex("RegSum");
    // Must stop the test here when it fails: the index is turned into a size_t on the next line,
    // and a -1 or -2 would become a huge number and read far outside the table.
    ASSERT_GE(regSum, 0);
    // Compares the text of the name and shows that the index leads to the right row. The loop
    // after it compares indexes alone, so it is this check that ties them to RegSum.
    EXPECT_EQ(KeywordRows()[static_cast<size_t>(regSum)].Name, std::string("RegSum"));
    for (const char* n : {"regsum", "REGSUM", "rEgSuM"})
        EXPECT_EQ(TScriptEngine::KeywordRowIndex(n), regSum) << n;
    // The same name passes IsKnownKeyword above, so -1 means known without a row. Code that takes
    // an index from here has to test for a negative value before it uses it, and can tell the
    // silent name from an unknown one by -1 against -2.
    EXPECT_EQ(TScriptEngine::KeywordRowIndex("genname"), -1);
    // One letter short, one too many, a blank inside and no text at all. Each has to give -2, so a
    // lookup must match the whole name, and an empty keyword is simply unknown and not a silent
    // name.
    for (const char* n : {"RegSu", "RegSumm", "Reg Sum", ""})
        EXPECT_EQ(TScriptEngine::KeywordRowIndex(n), -2) << n;
    // Each comparison with nullptr adds 1 or 0, so the sum is the number of rows that create an
    // object. The six are named, with their kinds, in CreationKeywordsCarryTheirKind; a new
    // creation keyword needs both places changed.
    int kinds = 0;
    for (const TKeywordRow& r : KeywordRows()) kinds += r.ObjectKind != nullptr;
    EXPECT_EQ(kinds, 6);
}

// The run's kept measures hold faction relations too: every keyword that
// can change a relation, a treaty, a side or the rules they follow must
// drop them all.
TEST(ScriptKeywordTable, RelationKeywordsDropEveryKeptMeasure) {
    // Names are given as the table spells them, because the search below compares them exactly. A
    // keyword that gets a new effect on relations, treaties or sides belongs in this list as well,
    // or nothing here would notice that it leaves old measures standing.
    for (const char* name : {"ChgFacRelationships", "SetFacRelationships", "AddDiploItem",
                             "RemDiploItem", "SettleWhitePeace", "Alliance", "SetSatellite",
                             "CreateFaction", "Side1", "Side2", "LoyaltyRule", "SetFacPassive"}) {
        // Held once, so that begin, end and the iterator that comes back belong to the same table,
        // and the comparison with rows.end() further down has a meaning.
        const auto& rows = KeywordRows();
        // A plain search by spelling and not KeywordRowIndex, so this test doesn't depend on the
        // lookup that the test before it checks. The string_view makes the comparison one of text
        // and not of pointers.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const TKeywordRow& r) {
            return r.Name == std::string_view(name);
        });
        // The lines after it read through row, which is not allowed for the end iterator. A name
        // that has left the table therefore ends the test here, with the name in the message,
        // before it is read.
        ASSERT_NE(row, rows.end()) << name;
        // Asks the engine's own question about the row, so the rule is tested where it is decided.
        // The name goes with the failure, since otherwise twelve keywords in one loop could not be
        // told apart.
        EXPECT_TRUE(TScriptEngine::MayChangeForces(*row)) << name;
        // Lines of any block and the event's own lines drop nothing.
        EXPECT_NE(row->Block, TKeywordBlock::Any) << name;
        EXPECT_NE(row->Block, TKeywordBlock::Event) << name;
    }
}

TEST(ScriptKeywordTable, StubsLeft) {
    // The handlers still to build; the list shrinks with each change that
    // builds some and is empty once every keyword has its handler.
    const std::vector<std::string> stubs = StubKeywords();
    // One name for each keyword that has a handler of its own, spelled as in the table. The silent
    // names don't belong here, because they have no row and the arithmetic below starts from the
    // 420 rows. The list has 420 entries, so it now covers the whole table, and a new row needs
    // its name added here together with its handler.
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
                                            "SetWinLevel",
                                            "ChangeVPCount",
                                            "ChgVPCount",
                                            "RulSuddenDeath",
                                            "RulPettyWar",
                                            "SetFacPassive",
                                            "SetFacUnselect",
                                            "IsTutorial",
                                            "LoyaltyRule",
                                            "Objectives",
                                            "SetObjectives",
                                            "SetObjective",
                                            "ChgObjective",
                                            "WinParams",
                                            "WinParamsVP",
                                            "LoseParams",
                                            "LooseParams",
                                            "LoseParamsVP",
                                            "LooseParamsVP",
                                            "ScenVictoryCond",
                                            "ScenText",
                                            "Side1",
                                            "Side2",
                                            "ScenBackGround1",
                                            "ScenBackGround2",
                                            "ScenDuration",
                                            "ScenFavored",
                                            "ScenImageBox",
                                            "SetPopTotalRaw",
                                            "PopMilitancyPerc",
                                            "ChgPopMilitancy",
                                            "ChgPopMilitancyEx",
                                            "PopContentPerc",
                                            "ChgPopContent",
                                            "ChgPopContentmentEx",
                                            "ChgPopContentEx",
                                            "ConvertSocClass",
                                            "ChgPopDataByEthnic",
                                            "ChgPopDataByReligion",
                                            "SetAristosPercRaw",
                                            "ChgPopAristos",
                                            "SetUpperPercRaw",
                                            "ChgPopUpper",
                                            "SetMiddlePercRaw",
                                            "ChgPopMiddle",
                                            "SetWorkersPercRaw",
                                            "ChgPopWorkers",
                                            "SetPeasantsPercRaw",
                                            "ChgPopPeasants",
                                            "SetServilesPercRaw",
                                            "ChgPopServiles",
                                            "PopEducationPerc",
                                            "ChgPopEducation",
                                            "ChgPopEducationEx",
                                            "ChgPopulation",
                                            "ChgPopReligions",
                                            "ChgPopEthnics",
                                            "ChgResSites",
                                            "DiscoverResSites",
                                            "SetUnknownRegions",
                                            "SetKnownRegions",
                                            "SetRegionsAllKnown",
                                            "SetAllRegionsToDefaultOwner",
                                            "SetLegitOwner",
                                            "AddGarrison",
                                            "ClearGarrisons",
                                            "ChgOneTurnMod",
                                            "AddNationalRegions",
                                            "RemNationalRegions",
                                            "AddClaimedRegions",
                                            "RemClaimedRegions",
                                            "AddDeJureRegions",
                                            "SetDeJure",
                                            "RemDeJureRegions",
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
                                            "SetTrsAssetsInfos",
                                            "SetRevoltersInfos",
                                            "SetUprisingInfos",
                                            "SetScorchEarthInfos",
                                            "SetNavalPool",
                                            "SetBlockades",
                                            "SetDistantBlockades",
                                            "AddHarborNoBlock",
                                            "AddHarborBlockaded",
                                            "SetMoraleLevels",
                                            "ChgMoraleLevels",
                                            "SetCombiUnits",
                                            "SetFormedCmdMax",
                                            "ChgFormedCmdMax",
                                            "SetAllFacTaxes",
                                            "SetTaxes",
                                            "AddDynGraphic",
                                            "RemDynGraphic",
                                            "ChgFacDisplayTag",
                                            "ChgGameRules",
                                            "SetFacDisplayNames",
                                            "SetFacDisplayFrcNames",
                                            "SetFacDisplayColors",
                                            "SetForcedWeather",
                                            "ForcedWeather",
                                            "SetPrisonersRegion",
                                            "SetCSNoCrossing",
                                            "SetCustomMM",
                                            "SetSatellite",
                                            "AlterComponent",
                                            "LockShortcut",
                                            "SetModelImage",
                                            "SetStartScripts",
                                            "SubUnitCount",
                                            "StoreFactionRef",
                                            "RestoreFactionRef",
                                            "StoreRegionRef",
                                            "RestoreRegionRef",
                                            "ChgGroupFixing",
                                            "SetFixing",
                                            "ChangeFixing",
                                            "MoveUnit",
                                            "OnAttack",
                                            "AddSubFacRgn",
                                            "RemSubFacRgn",
                                            "AddLoyFacCoeff",
                                            "ChangeLoyaltyFac",
                                            "ChangeLoyalty",
                                            "AddXpToGroup",
                                            "AddXpToUnit",
                                            "ChgGroupHealth",
                                            "ChgUnitHealth",
                                            "SetBuildFlag",
                                            "ChgGroupCoh",
                                            "ChgUnitCoh",
                                            "AltercuSubUnit",
                                            "AltercuSubUnits",
                                            "SetLeaderActivity",
                                            "TakeOverUnits",
                                            "GetBackUnits",
                                            "TakeOverAllUnits",
                                            "GetBackAllUnits",
                                            "AddToUnitSel",
                                            "ChangeRgnOwner",
                                            "ChgRgnOwner",
                                            "AbsorbFaction",
                                            "ChgSOIVals",
                                            "SetSOIVals",
                                            "SetAdvRevolt",
                                            "SetAdvRevoltFP",
                                            "SetAdvRevoltLoc",
                                            "TriggerTribalRevolt",
                                            "SetColStatusArea",
                                            "ChgRgnDecisionFP",
                                            "AddRgnDecisionAct",
                                            "RemRgnDecisionAct",
                                            "AddRgnDecisionExcl",
                                            "RemRgnDecisionExcl",
                                            "SetFactionAttribute",
                                            "SetTechDiscovery",
                                            "MakeTechKnown",
                                            "AddRulerToFac",
                                            "ChangeLeadersPool",
                                            "AddProvLeaders",
                                            "RemProvLeaders",
                                            "SetPillage",
                                            "Mobilize",
                                            "Demobilize",
                                            "SetNextElection",
                                            "SetRulerItemActiveState",
                                            "SetFAOverride",
                                            "RemFAOverride",
                                            "Alliance",
                                            "Remplacement",
                                            "Replacement",
                                            "ChgAutoRaise",
                                            "AutoRaise",
                                            "SetAutoRaise",
                                            "AutoRaiseOn",
                                            "UpgradeUnit",
                                            "EvalColStatus",
                                            "EvalColStatusArea",
                                            "EvalSOI",
                                            "EvalColPen",
                                            "EvalFacRelationships",
                                            "CheckPowerRatio",
                                            "EvalAreaPowerRatio",
                                            "EvalNatThreats",
                                            "EvalStrucProduction",
                                            "EvalStrucCount",
                                            "EvalHasCapital",
                                            "EvalInflation",
                                            "EvalRgnOwnerKind",
                                            "EvalMenuOption",
                                            "FacModifierExists",
                                            "EvalFacAttribute",
                                            "EvalIsAtWarWith",
                                            "EvalIsAtPeaceWith",
                                            "EvalHasThisTreatyAttrib",
                                            "EvalRgnOwned",
                                            "NotEnemy",
                                            "EvalRgnVP",
                                            "EvalRgnObj",
                                            "EvalBesieged",
                                            "EvalBlockaded",
                                            "EvalRgnStruc",
                                            "EvalEvent",
                                            "EvalUnqUnit",
                                            "PickUnit",
                                            "CountCtrlAreas",
                                            "CountVP",
                                            "CountUnits",
                                            "CountUnitDef",
                                            "EvalRegionSel",
                                            "EvalFactionSel",
                                            "EvalGroupSel",
                                            "EvalUnitSel",
                                            "EvalSubUnitSel",
                                            "EvalTechKnown",
                                            "ActorEnabled",
                                            "ActorDisabled",
                                            "ActorUnderUse",
                                            "CheckOption",
                                            "CanPayOption",
                                            "ChangeOption",
                                            "ChgOption",
                                            "EvalReplacement",
                                            "IsObsoleteModelGen",
                                            "IsObsoleteStrucGen",
                                            "EvalPrisoners",
                                            "EvalRgnDecisionDef",
                                            "EvalRgnDecisionAct",
                                            "IsRgnDecisionActValid",
                                            "EvalRuler",
                                            "ChangeSupply",
                                            "ChangeAssetsProd",
                                            "ChangeResStock",
                                            "ChangeIntrProd",
                                            "ChangeResDiscovery",
                                            "ChangeRailPool",
                                            "ChangeRiverPool",
                                            "ChangeConscriptPool",
                                            "ChangeWSUPool",
                                            "ChangeMoneyPool",
                                            "ChgMoneyPool",
                                            "ChangeFacMorale",
                                            "ChgFacEngagementPts",
                                            "ChangePriceInc",
                                            "ChangeSellTransaction",
                                            "ChangeBuyTransaction",
                                            "ChangeUnitPool",
                                            "ChangeUnitType",
                                            "ChangeUnitTypeByGen",
                                            "ObsoleteModelGen",
                                            "ObsoleteStrucGen",
                                            "ChangeStrucPool",
                                            "ChangeStrucType",
                                            "ChangeStrucLevel",
                                            "MoveStruc",
                                            "ChangeFortBreach",
                                            "SetStructureCustomNames",
                                            "RemoveStructure",
                                            "ChangeActorPool",
                                            "SetActorPool",
                                            "PayOption",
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
    // With 420 names in built this asks for 420 - 420 = 0 stubs. The size check also guards the
    // list itself: a new row without an entry here, or an entry written twice, upsets the count.
    // The numbers are unsigned, so when rows are added or taken away the 420 has to follow, here
    // and in the first test.
    EXPECT_EQ(stubs.size(), 420u - built.size());
    // The size alone could come out right with the wrong names, say one stub too many set off
    // against one built name missing. Looking up each name shows which keyword has lost its
    // handler, and the message names it.
    for (const char* built : built)
        EXPECT_EQ(std::count(stubs.begin(), stubs.end(), built), 0) << built;
}

// Runs one probe line per case in a real script and watches, through the engine's handler hook,
// whether its handler is reached. The text before the probe sets the state: outside any event, in
// an event before its blocks, in the conditions, in the actions, or after a condition that failed.
// What the handler then does is not looked at, so the probes need not have sensible values.
TEST_F(ScriptWorld, GatesDecideWhichHandlerRuns) {
    // Where the line stands -> whether the keyword's handler runs.
    struct Case {
        // Holds two short forms that the loop fills in: EV at the start stands for the StartEvent
        // line, and FAIL for an event whose condition has failed. They can't be written out in the
        // table, because the event's name depends on n, which changes with each case after the
        // table is built.
        const char* where;  // script before the probe line
        const char* probe;
        bool runs;
    };
    // Each case its own event, so that no record reaches its maximum.
    int n = 0;
    // Takes n by reference, so the name follows the loop: the first case would get G1, the eighth
    // gets G8. The line ends with its own line break, which the count of lines further down relies
    // on.
    auto ev = [&] { return "StartEvent = G" + std::to_string(n) + "|5|0|NULL|NULL|NULL|NULL\n"; };
    // Read by keyword, the rows show the gates. GenMsg runs in the actions alone and FixedDate in
    // the conditions alone, while SelectRegion runs in both but not before them. After a failed
    // condition SelectRegion and EvalMoney are passed over, yet SelectFaction, RegSum and
    // ResetSelUnit still run. RegSum runs even outside an event.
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
        // Raised before ev is called, so that two cases never share an event name. The game is the
        // same for the whole loop, and what it keeps about an event would otherwise build up from
        // case to case.
        ++n;
        std::string where = c.where;
        // rfind with position 0 looks at the beginning alone, so this is a test for a prefix. In
        // the eighth case EVConditions becomes the StartEvent line of G8 followed by the
        // Conditions line; a bare EV leaves just the StartEvent line.
        if (where.rfind("EV", 0) == 0) where = ev() + where.substr(2);
        // Matches the whole word and not a beginning. The comparison of register 9 with 1 is the
        // condition that fails, and the probe follows it in the same conditions block, as no
        // Actions line comes between.
        if (where == "FAIL") where = ev() + "Conditions\nRegInit = 9\nRegEvalNum = 9;>;1\n";
        // Split by the same function that reads script lines, so GenMsg = x gives GenMsg, and a
        // probe without a value, such as StoreFactionRef, gives its whole text. The hook below
        // compares this with the row's name.
        const std::string keyword = SplitScriptLine(c.probe).Keyword;
        // A new engine for each case, so that an open block, a failed condition or a selection
        // left by one script can't decide the outcome of the next. The hook is set on this engine
        // and goes away with it.
        TScriptEngine e(game);
        bool ran = false;
        // Called with the row of a handler that runs. It works on e, ran and keyword by reference,
        // which is in order because the script is played before they go out of scope at the end of
        // the loop body. ran starts as false and is set in one place, so a handler that is passed
        // over leaves it so.
        e.OnHandler = [&](const TKeywordRow& row) {
            // The line number keeps apart the probe and the lines that set up the state. With FAIL
            // and the probe RegSum, for example, register commands run before the probe; none of
            // them may count as the probe. Names are compared without regard to case, since the
            // first probe is written regsum and its row is RegSum.
            if (plat::sameText(row.Name, keyword) && e.CurrentLine == 99) ran = true;
        };
        std::string text = where;
        int lines = 0;
        // Counts the line breaks already there, which is the number of the line that comes next,
        // counted from 0. FAIL has 4: StartEvent, Conditions, RegInit and RegEvalNum. This works
        // because each text before a probe is empty or ends with a line break; without that the
        // probe would be joined to the line before it.
        for (char ch : text) lines += ch == '\n';
        for (; lines < 99; ++lines) text += "\n";
        runOn(e, text + c.probe + "\nEndEvent");
        EXPECT_EQ(ran, c.runs) << c.where << " | " << c.probe;
    }
}

TEST_F(ScriptWorld, CreationKeywordsCarryTheirKind) {
    std::map<std::string, std::string> kinds;
    // The test for a kind comes before the string is built from it, since a std::string must not
    // be made from a null pointer. A plus sign is put after the kind when the row has its
    // CustomUnit flag, so one text carries both facts and the maps can be compared in a single
    // step.
    for (const TKeywordRow& r : KeywordRows())
        if (r.ObjectKind) kinds[r.Name] = std::string(r.ObjectKind) + (r.CustomUnit ? "+" : "");
    // The whole maps are compared, so a creation keyword too many fails as surely as a missing one
    // or a wrong kind. A map is sorted by name, so the order of the rows in the table plays no
    // part. CreateUnit and CustomUnit have the same kind and differ by the flag alone, shown here
    // by the plus sign.
    EXPECT_EQ(kinds, (std::map<std::string, std::string>{{"CreateGroup", "{Group}"},
                                                         {"CreateUnit", "{Unit}"},
                                                         {"CustomUnit", "{Unit}+"},
                                                         {"CreateSubUnit", "{SubUnit}"},
                                                         {"CreateStruc", "{Structure}"},
                                                         {"CreatePop", "{Pop}"}}));
}

// Every keyword of the language is played by the demo module's event
// scripts (or, for the commands that build a scenario, by the
// scenario-generation fixture), so that a hosted demo turn exercises the
// whole table; the few left out say why.
TEST(ScriptKeywordTable, TheDemoModulesScriptsUseEveryKeyword) {
    // The reasons are for the reader; the code looks at the names alone. They must be spelled as
    // in ScriptKeywords, because they are looked up exactly, unlike the keywords read from the
    // files. With 13 of them left out, the other 414 of the 427 names have to appear in the files.
    const std::map<std::string, const char*> leftOut = {
        {"AlterComponent", "changes the map screen only, which a hosted turn has not"},
        {"ChangeLoyalty", "deprecated: ChangeLoyaltyFac replaces it"},
        {"SelUnitsInArea", "deprecated: AddToUnitSel replaces it"},
        // The exploration rule is a rule of the game no script can change,
        // and the demo games play without it: these three only refuse.
        {"SetKnownRegions", "the demo plays without the exploration rule"},
        {"SetUnknownRegions", "the demo plays without the exploration rule"},
        {"SetRegionsAllKnown", "the demo plays without the exploration rule"},
        {"AddDIToAllFac", "accepted and carried out by nothing"},
        {"ChgDevelopment", "accepted and carried out by nothing"},
        {"DescEvent", "accepted and carried out by nothing"},
        {"EvalDIAttribute", "accepted and carried out by nothing"},
        {"EvalDiploItem", "accepted and carried out by nothing"},
        {"GenName", "accepted and carried out by nothing"},
        {"ObjectUID", "accepted and carried out by nothing"},
    };
    namespace fs = std::filesystem;
    const fs::path module = fs::path(ORB_MODULES_DIR) / "Zyv";
    // The scenario fixture goes in first, because the commands that build a scenario are found
    // there and not in the module's events. Its lines are read just like those of the other files.
    std::vector<fs::path> files = {orbtest::fixture("scripts/ScenarioSetup.ini")};
    // Events are taken with .sct and includes with .inc, from subfolders too. Other files lying in
    // these folders are passed over and can't add keywords. A missing folder makes the iterator
    // throw, so the test fails at once and doesn't go on with fewer files.
    for (const auto& [folder, ext] : {std::pair{"Events", ".sct"}, std::pair{"Includes", ".inc"}})
        for (const auto& e : fs::recursive_directory_iterator(module / folder))
            if (e.path().extension() == ext) files.push_back(e.path());
    // One set for the files together: it doesn't matter which file uses a keyword or how often.
    // Names go in as capitals, so regsum and RegSum count as the same keyword here, just as they
    // do for the engine.
    std::set<std::string> used;
    for (const fs::path& file : files) {
        plat::TStringList lines;
        // Ends the test and names the file. If reading went on without it, the keywords that stand
        // nowhere else would be reported one by one as unused, which would hide the real cause.
        ASSERT_TRUE(lines.LoadFromFile(file.string())) << file;
        for (const std::string& l : lines.Lines()) {
            // Trimmed first, so that an indented comment is seen as one and a line of blanks
            // counts as empty. A keyword in a line that has been commented out is therefore not
            // taken as used.
            const std::string line = plat::trim(l);
            if (line.empty() || line.rfind("//", 0) == 0) continue;
            // Goes by the text alone: a keyword counts as soon as it begins a line, whether or not
            // its event ever fires or the gates let it run. Words that aren't keywords get into
            // the set as well but do no harm, because the loop below asks for the known names and
            // not for what is in the set.
            used.insert(plat::asciiUpper(SplitScriptLine(line).Keyword));
        }
    }
    // Walks the complete list of names, silent ones included, and asks a question of each. A new
    // keyword therefore fails here until a demo event uses it or the list of exceptions gives a
    // reason why none does.
    for (std::string_view name : ScriptKeywords()) {
        const std::string n(name);
        // Looked up in capitals, the way the names were stored. The list of exceptions is asked
        // with the name as it is spelled, so the two lookups must not be exchanged.
        const bool isUsed = used.count(plat::asciiUpper(n)) != 0;
        // Both ways are checked. An exception that has come into use fails too, so its reason
        // can't stay on the list after it has stopped being true; GenName, for instance, would
        // have to be taken off as soon as one demo script began a line with it.
        if (leftOut.count(n))
            EXPECT_FALSE(isUsed) << n << " is used now: take it off the list";
        else
            EXPECT_TRUE(isUsed) << n << " is in no demo event";
    }
}
