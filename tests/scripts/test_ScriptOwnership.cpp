// Region ownership, absorption, spheres of influence, advanced revolts,
// colonial status and region decision commands of the event scripts, on
// the demo game (Tamrik holds Tamrikvale and the fortified Highmoot; the
// Fenlands are the one colonial area, Fenmire its capital).
#include <gtest/gtest.h>

#include <functional>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UUnitDef.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// These are region UIDs, while the next line holds area UIDs. The two number spaces overlap: 3 is
// Kettle as a region and the Steppe as an area, so the constants are not interchangeable.
constexpr int32_t Tamrikvale = 11, Highmoot = 13, Kettle = 3, Fenmire = 24;
constexpr int32_t Fenlands = 6, Steppe = 3;

std::string ownEvent(const std::string& body) {
    return "StartEvent = EvtOwn|99|0|NULL|NULL|NULL|NULL\nActions\n" + body + "\nEndEvent\n";
}

class OwnWorld : public ScriptWorld {
public:
    TFaction* fac(const char* tag) { return engine().FactionByTag(tag); }
    // Returns one faction's own record of a region, so several factions can hold Control in the
    // same region at once. The faction is dereferenced unchecked, so the tag must be one the demo
    // game has.
    TRegion* rec(const char* tag, int32_t uid) { return fac(tag)->Regions.Fetch(uid, true); }
    TRegionCmns& table() { return *game->RegionCmns; }
    RunResult act(const std::string& body) { return run(ownEvent(body)); }
    // The date of the turn in the game's calendar ("yyyy/mm/dd").
    static std::string dateOfTurn(int32_t turn) {
        // Inverts DateToTurn by trying dates in ascending order, from three years before the first
        // turn's year to two years after it. Days stop at 30, so a turn reached only by a 31st
        // would not be found.
        for (int32_t y = YearFirstTurn() - 3; y < YearFirstTurn() + 3; ++y)
            for (int32_t m = 1; m <= 12; ++m)
                for (int32_t d = 1; d <= 30; ++d) {
                    // Three 32-bit numbers of at most 11 characters, two slashes and the
                    // terminator need 36 bytes, so the buffer holds whatever the loops produce.
                    char text[40];
                    std::snprintf(text, sizeof text, "%04d/%02d/%02d", y, m, d);
                    // The first match wins, so a turn that spans several dates gives its earliest
                    // one.
                    if (DateToTurn(text) == turn) return text;
                }
        // A turn outside the searched years gives an empty string, which would leave the command
        // without its date. Keep the turns asked for close to the first turn.
        return "";
    }
};

// One row of a test table: the commands to run, the number of errors the run must report, and two
// optional checks, on the report and on the game state.
struct OwnCase {
    const char* name;
    std::string body;
    int32_t errors;
    const char* line;  // a report line holding this text; nullptr for none
    // Checked after the run. An empty function, written as nullptr in the tables, skips the check.
    std::function<bool(OwnWorld&)> holds;
};

// Runs the rows in order on one and the same world. Without a preparation step, whatever a row
// changes is still there for the next, so some tables depend on their order.
void runOwnCases(OwnWorld& w, const std::vector<OwnCase>& cases,
                 const std::function<void(OwnWorld&)>& before = nullptr) {
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Called ahead of each row, not once for the table, so every row starts from the values it
        // sets.
        if (before) before(w);
        const RunResult r = w.act(c.body);
        EXPECT_EQ(r.errors, c.errors);
        // The null test has to come first, since rows without an expected line carry nullptr here.
        if (c.line) {
            EXPECT_TRUE(hasLine(r.lines, c.line)) << joined(r);
        }
        if (c.holds) {
            EXPECT_TRUE(c.holds(w));
        }
    }
}

}  // namespace

// Each tag listed hands that faction's Control in the selected region to the selected faction,
// together with its structures unless NotFort came earlier in the line.
TEST_F(OwnWorld, ChangeRgnOwnerTakesEachStakeInTurn) {
    ASSERT_TRUE(loaded);
    // The text ends at the equals sign so that each row can append its own region number and
    // command.
    const std::string kshIn = "SelectFaction = KSH\nSelectRegion = ";
    // A stake of each faction in the regions the cases use.
    auto stakes = [](OwnWorld& w) {
        // Only Control is put back between rows. Structures that have changed hands stay where
        // they went, so the row with NotFort first must run before the one that empties Tamrik's
        // structures in Highmoot.
        for (int32_t r : {Tamrikvale, Highmoot}) {
            w.rec("TAM", r)->Control = 60;
            w.rec("ORV", r)->Control = 20;
            w.rec("KSH", r)->Control = 10;
        }
    };
    const std::vector<OwnCase> cases = {
        {"two tags, one line each", kshIn + "11\nChangeRgnOwner = TAM;ORV", 0,
         "Line 4:  ChangeRgnOwner: Structures were present",
         [](OwnWorld& w) {
             // The receiver's own 10 plus 60 from TAM and 20 from ORV makes 90, and both givers
             // end at 0.
             return w.rec("KSH", Tamrikvale)->Control == 90 &&
                    w.rec("TAM", Tamrikvale)->Control == 0 &&
                    w.rec("ORV", Tamrikvale)->Control == 0;
         }},
        {"NotFort before the tag keeps the fortified region's structures",
         kshIn + "13\nChgRgnOwner = NotFort;TAM", 0, "No Structure transfert done. TAM",
         [](OwnWorld& w) {
             // NotFort holds back the structures only: Control still moves, 10 + 60 = 70.
             return w.rec("TAM", Highmoot)->Structures.Count() > 0 &&
                    w.rec("KSH", Highmoot)->Control == 70;
         }},
        {"NotFort after the tag comes too late", kshIn + "13\nChgRgnOwner = TAM;NotFort", 0,
         "Structures were present and could have been transfered",
         [](OwnWorld& w) { return w.rec("TAM", Highmoot)->Structures.Count() == 0; }},
        {"an unknown tag stops the line", kshIn + "11\nChangeRgnOwner = ORV;XYZ;TAM", 0,
         "[WARNING] ChangeRgnOwner: No faction found with tag  XYZ",
         [](OwnWorld& w) {
             // Tags are handled from left to right. ORV has already given its stake when XYZ
             // fails, while TAM, after it, keeps its 60. The result is a warning, so the error
             // count stays 0.
             return w.rec("ORV", Tamrikvale)->Control == 0 &&
                    w.rec("TAM", Tamrikvale)->Control == 60;
         }},
        {"ALL where nobody owns", kshIn + "3\nChangeRgnOwner = ALL", 0,
         "No faction found with tag  ALL", nullptr},
        {"a blank before NotFort reads as a tag", kshIn + "13\nChangeRgnOwner = ORV; NotFort;TAM",
         0, "No faction found with tag   NotFort",
         [](OwnWorld& w) { return w.rec("TAM", Highmoot)->Control == 60; }},
        {"the selected faction's own tag is skipped", kshIn + "11\nChangeRgnOwner = KSH;TAM", 0,
         "[WARNING] ChangeRgnOwner: The faction already is the receiving faction",
         [](OwnWorld& w) { return w.rec("KSH", Tamrikvale)->Control == 70; }},
        {"no region", "SelectFaction = KSH\nChangeRgnOwner = TAM", 1,
         "=> ChangeRgnOwner: No region selected", nullptr},
    };
    runOwnCases(*this, cases, stakes);
    // Without parameters: nothing and no line.
    const RunResult quiet = act(kshIn + "11\nChangeRgnOwner");
    EXPECT_FALSE(hasLine(quiet.lines, "ChangeRgnOwner"));
}

TEST_F(OwnWorld, AbsorbFactionChecksAndShares) {
    ASSERT_TRUE(loaded);
    // Taken before any command runs and captured by value below, so a refused absorption can be
    // compared with the untouched number of groups.
    const int32_t tamGroups = fac("TAM")->GroupCount();
    // These rows are all refused, which leaves both factions whole for the real absorption further
    // down. Keep that one last, because it changes the stocks for good.
    const std::vector<OwnCase> cases = {
        {"three errors", "AbsorbFaction = XYZ;1;2", 3, "need to have at least 8 parameters",
         nullptr},
        {"a tag in another case names nobody",
         "SelectFaction = KSH\nAbsorbFaction = "
         "tam;1;1;1;1;1;1;1",
         1, "=> AbsorbFaction command, no Subjected faction selected", nullptr},
        {"an unknown area absorbs nothing",
         "SelectFaction = KSH\nAbsorbFaction = TAM;100;100;100;100;100;100;100;999", 1,
         "=> AbsorbFaction command, no area of UID 999",
         [tamGroups](OwnWorld& w) { return w.fac("TAM")->GroupCount() == tamGroups; }},
        {"the beneficiary itself", "SelectFaction = KSH\nAbsorbFaction = KSH;1;1;1;1;1;1;1", 1,
         "the subjected faction is the beneficiary itself", nullptr},
    };
    runOwnCases(*this, cases);

    // Five times the stock is held to the whole of it; the line keeps 500,
    // a word reads as 100 and the area defaults to -1.
    TFaction* tam = fac("TAM");
    TFaction* ksh = fac("KSH");
    // Both stocks are recorded before the run, because the checks at the end work on differences
    // between these and the live lists.
    const TDoubleList tamBefore = tam->ResourceStock, kshBefore = ksh->ResourceStock;
    int64_t stocked = 0;
    // Only positive amounts are counted, so a debt in one resource cannot hide a stock in another.
    // With nothing in stock the comparison below would pass without proving anything, hence the
    // assertion after the loop.
    for (int32_t i = 0; i < tamBefore.Count(); ++i)
        stocked += std::max(0, tamBefore.Values.Items(i));
    ASSERT_GT(stocked, 0);
    const RunResult r = act("SelectFaction = KSH\nAbsorbFaction = TAM;500;x;100;100;100;100;100");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines,
                        "AbsorbFaction Tamrik Clans has been absorbed by Keshan Horde "
                        "using these values:"));
    EXPECT_TRUE(hasLine(r.lines, "AreaUID 500 100 100 100 100 100 100 -1"));
    // Walks the recorded keys, so a resource that has left the live list is still compared. For
    // each one Tamrik must not fall below 0, and Keshan must gain exactly what Tamrik lost: if 40
    // go out, 40 must come in.
    for (int32_t i = 0; i < tamBefore.Count(); ++i) {
        const int32_t key = tamBefore.Keys.Items(i);
        const int32_t lost = tamBefore.Values.Items(i) - tam->ResourceStock.GetValue(key);
        EXPECT_GE(tam->ResourceStock.GetValue(key), 0) << key;
        EXPECT_EQ(ksh->ResourceStock.GetValue(key) - kshBefore.GetValue(key), lost) << key;
    }
}

TEST_F(OwnWorld, SpheresOfInfluenceCheckEveryPairFirst) {
    ASSERT_TRUE(loaded);
    // INT32_MIN stands for "not listed", which keeps a missing entry apart from a stored value.
    auto soi = [](OwnWorld& w, const char* tag) {
        int32_t v = INT32_MIN;
        w.fac(tag)->SOIValues.TryGetValue(Fenlands, v, INT32_MIN);
        return v;
    };
    // Every row starts with the Fenlands at 7 as the only entry. A change of 4 then gives 11, and
    // a change of -12 gives -5, the default, which removes the entry.
    auto seven = [&](OwnWorld& w) {
        w.fac("KSH")->SOIValues.Clear();
        w.fac("KSH")->SOIValues.Add(Fenlands, 7);
    };
    const std::string k = "SelectFaction = KSH\n";
    // In the first row the result is 15 and not 22: setting replaces the 7, and only pairs within
    // the same command add up. The report line shows the value of a single pair, 5. With a bad
    // second pair the value stays 7, so no pair is written until all have been checked.
    const std::vector<OwnCase> cases = {
        {"pairs of one area summed", k + "SetSOIVals = 6;10;6;5", 0, "SOI Val is 5",
         [&](OwnWorld& w) { return soi(w, "KSH") == 15; }},
        {"the default value is not stored", k + "SetSOIVals = 6;-5", 0, nullptr,
         [&](OwnWorld& w) { return soi(w, "KSH") == INT32_MIN; }},
        {"a tag alone empties", "SetSOIVals = KSH", 0, nullptr,
         [&](OwnWorld& w) { return w.fac("KSH")->SOIValues.Count() == 0; }},
        {"a bad second pair changes nothing", k + "SetSOIVals = 6;10;3;4", 1,
         "=> SetSOIVals: The Area alias is not colonial area, see the file ColonialAreas.ini 3",
         [&](OwnWorld& w) { return soi(w, "KSH") == 7; }},
        {"an area outside the areas", k + "ChgSOIVals = 6;1;999;4", 1,
         "=> ChgSOIVals: The Area UID is not valid.",
         [&](OwnWorld& w) { return soi(w, "KSH") == 7; }},
        {"a change adds", "ChgSOIVals = KSH;6;4", 0, "SOI Val is now 11",
         [&](OwnWorld& w) { return soi(w, "KSH") == 11; }},
        {"a change to the default unlists", k + "ChgSOIVals = 6;-12", 0,
         "SOI Val is now at default value (unreferenced from list)",
         [&](OwnWorld& w) { return soi(w, "KSH") == INT32_MIN; }},
        {"an unknown tag", "ChgSOIVals = XYZ;6;4", 1, "=> ChgSOIVals: No faction found with tag",
         nullptr},
        {"the tagless form without a faction", "SetSOIVals = 6;4", 1,
         "=> SetSOIVals: No faction selected", nullptr},
    };
    runOwnCases(*this, cases, seven);
}

TEST_F(OwnWorld, AdvancedRevolts) {
    ASSERT_TRUE(loaded);
    const std::string k = "SelectFaction = KSH\n";
    // A unit UID equal to this count is the first one past the valid range, which makes it the
    // boundary value for the pool command.
    const int32_t units = UnitDefs().Count();
    // The explicit reference return type matters here: with plain deduction the lambda would
    // return a copy of the list and not the faction's own.
    auto pool = [](OwnWorld& w) -> TDoubleList& { return w.fac("KSH")->AdvRevolts.ForcePool; };
    auto places = [](OwnWorld& w) -> TDoubleList& { return w.fac("KSH")->AdvRevolts.Locations; };
    // Starts each row with one pool entry, one revolt region and a regeneration amount. Rows that
    // must change nothing look for these values, and rows that replace a list look for their
    // absence.
    auto reset = [&](OwnWorld& w) {
        TAdvRevolts& r = w.fac("KSH")->AdvRevolts;
        r.Reset();
        r.ForcePool.Add(2, 3);
        r.Locations.Add(Tamrikvale, 5);
        r.RegenAmount = 4;
    };
    TFileParser::AddAlias("RGN_OWNA", "13");
    TFileParser::AddAlias("RGN_OWNB", "7");
    // The number of parameters picks the form of SetAdvRevolt: seven apply to the selected
    // faction, eight begin with a tag, and six or nine give the syntax error.
    const std::vector<OwnCase> cases = {
        {"six parameters", k + "SetAdvRevolt = 1;2;3;4;5;6", 1,
         "SetAdvRevolt Syntax is either SetAdvRevolt = FacTag;", nullptr},
        {"nine parameters", k + "SetAdvRevolt = KSH;1;2;3;4;5;6;7;8", 1, "Syntax is either",
         nullptr},
        {"seven on the selected faction", k + "SetAdvRevolt = 40;5;20;10;60;-1;2", 0,
         "Advanced revolts set with",
         [](OwnWorld& w) {
             // Strength is the first of the seven values, WinPerc the fifth, CityUp the sixth and
             // CountryUp the seventh. -1 is accepted as an uprising unit although 9999 is refused.
             const TAdvRevolts& r = w.fac("KSH")->AdvRevolts;
             return r.RevoltStrength == 40 && r.WinPerc == 60 && r.CityUp == -1 && r.CountryUp == 2;
         }},
        {"eight with an unknown tag", "SetAdvRevolt = XYZ;1;2;3;4;5;-1;-1", 1,
         "=> SetAdvRevolt: No faction found with tag", nullptr},
        {"an uprising unit that is no unit type", "SetAdvRevolt = KSH;1;2;3;4;5;9999;-1", 1,
         "CityUp is not a unit type: 9999",
         [](OwnWorld& w) { return w.fac("KSH")->AdvRevolts.CityUp == -1; }},
        {"quantity 0 leaves the type out", k + "SetAdvRevoltFP = 2;0", 0, "in pool, quantity: 0",
         [&](OwnWorld& w) { return pool(w).Count() == 0; }},
        {"a UID equal to the count changes nothing",
         k + "SetAdvRevoltFP = 4;1;" + std::to_string(units) + ";1", 1,
         "=> SetAdvRevoltFP: The Unit UID is not valid (check your alias).",
         [&](OwnWorld& w) { return pool(w).GetValue(2) == 3 && pool(w).Count() == 1; }},
        {"revolt regions replaced", "SetAdvRevoltLoc = KSH;13;7", 0,
         "is a revolt region with a coefficient of ",
         [&](OwnWorld& w) { return places(w).Count() == 1 && places(w).GetValue(13) == 7; }},
        // ";" and "|" separate alike, so an alias ends at either.
        {"regions named by aliases", k + "SetAdvRevoltLoc = $RGN_OWNA;50|$RGN_OWNB;30", 0,
         "is a revolt region with a coefficient of ",
         [&](OwnWorld& w) {
             // A count of 2 also shows that the list was replaced, since the preparation step had
             // put Tamrikvale in it.
             return places(w).Count() == 2 && places(w).GetValue(13) == 50 &&
                    places(w).GetValue(7) == 30;
         }},
        {"a bad second region changes nothing", k + "SetAdvRevoltLoc = 13;7;9999;1", 1,
         "The Region UID is not valid (check your alias). 9999",
         [&](OwnWorld& w) { return places(w).GetValue(Tamrikvale) == 5; }},
        {"a revolt without a centre", k + "TriggerTribalRevolt = 5", 0,
         "=> TriggerAdvRev, No region center selected", nullptr},
        {"type 20 is no revolt type", k + "SelectRegion = 11\nTriggerTribalRevolt = 20", 1,
         "=> TriggerAdvRev, Alias unknown 20", nullptr},
    };
    runOwnCases(*this, cases, reset);
    // The preparation step gives the faction a revolt before each row, so the case of a faction
    // without one needs this reset and has to run outside the table.
    fac("KSH")->AdvRevolts.Reset();
    const RunResult none = act(k + "SelectRegion = 11\nTriggerTribalRevolt = 5");
    EXPECT_EQ(none.errors, 0);
    EXPECT_TRUE(hasLine(none.lines, "[WARNING] TriggerAdvRev, The faction don't have a revolt"));
}

TEST_F(OwnWorld, ColonialStatusOfAnAreaCapital) {
    ASSERT_TRUE(loaded);
    // The command names an area, but the status lands in the selected faction's record of that
    // area's capital: area 6 leads to region 24, Fenmire.
    RunResult r = act("SelectFaction = KSH\nSetColStatusArea = 6;2");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "SetColonialStatusArea 6"));
    EXPECT_EQ(rec("KSH", Fenmire)->ColStatus, 2);
    // Errors add up, as the checks do not stop at the first failure. Area 99 costs two, and
    // leaving out the faction adds a third. Area 3 exists but is not colonial, which costs one.
    EXPECT_EQ(act("SelectFaction = KSH\nSetColStatusArea = 99;2").errors, 2);
    EXPECT_EQ(act("SetColStatusArea = 99;2").errors, 3);
    EXPECT_EQ(act("SelectFaction = KSH\nSetColStatusArea = 3;2").errors, 1);

    // A colonial area listed without a capital changes nothing.
    tmp.write("colonial/ColonialAreas.ini", "6|24\r\n3|24\r\n");
    // The module is built anew so that it works from the file just written. The assertion that
    // follows confirms the starting point: the Steppe is listed, yet has no capital.
    game->ColonialModule = std::make_unique<TColonialModule>(game, tmp / "colonial");
    ASSERT_EQ(game->ColonialModule->GetCapitalOfArea(Steppe), -1);
    r = act("SelectFaction = KSH\nSetColStatusArea = 3;2");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "The colonial area has no capital region: 3"));
}

TEST_F(OwnWorld, RegionDecisionAllowancesAndActiveDecisions) {
    ASSERT_TRUE(loaded);
    // Fixes what CURRENT means in the rows below and which dates count as past or future, so turn
    // 12 lies ahead and turn 9 is one turn back.
    game->Turn = 10;
    TFaction* ksh = fac("KSH");
    const std::string k = "SelectFaction = KSH\n";
    // Two running entries of decision 2 outside the regions the cases use.
    ksh->AddRgnDecisionAct(1, 2, 9);
    ksh->AddRgnDecisionAct(2, 2, 9);
    // The report shows the allowance less the running entries, 1 - 2 = -1, while the stored
    // allowance is 1.
    RunResult r = act(k + "ChgRgnDecisionFP = 2|1");
    EXPECT_TRUE(hasLine(r.lines, "Current Region Decisions allowed Call a clan moot -1"));
    EXPECT_EQ(ksh->RgnDecisionPlays.GetValue(2), 1);
    // Taking 1 from 1 leaves 0, and an allowance of 0 is dropped from the list.
    r = act(k + "ChgRgnDecisionFP = 2|-1");
    EXPECT_FALSE(ksh->RgnDecisionPlays.ContainsKey(2));
    // Both 19 and -4 are invalid and count one error each. The valid pair for decision 3 is not
    // applied either, so a line takes effect as a whole or not at all.
    r = act(k + "ChgRgnDecisionFP = 3|2|19|1|-4|1");
    EXPECT_EQ(r.errors, 2);
    EXPECT_TRUE(hasLine(r.lines, "=> ChgRgnDecisionFP, Invalid decision, UID found 19"));
    EXPECT_FALSE(ksh->RgnDecisionPlays.ContainsKey(3));
    // Three values do not form pairs, which is an error in itself.
    EXPECT_EQ(act(k + "ChgRgnDecisionFP = 3|2|9").errors, 1);

    const std::string at = k + "SelectRegion = 7\n";
    // The prospectors may go anywhere here, free ore or not, without
    // engineers.
    TRgnDecisionDef& survey = *GameDB().RgnDecisionDefs->At(1);
    // This edits the shared decision definition in place, so it must happen before the rows that
    // start decision 1.
    survey.MustBeThisRgnUID = 0;
    survey.Attributes = "*Surveyor*";
    survey.MustHaveInThisSUAttrib.clear();
    // A large allowance keeps the number of plays from being the reason a row is refused.
    ksh->RgnDecisionPlays.Add(1, 999);
    // The order matters, as there is no preparation step. The first row starts decision 1 in
    // region 7, the next finds it there, and the removal by attribute takes it away before the row
    // that finds nothing to remove. Likewise, the last row expects the single exclusion added just
    // before it.
    const std::vector<OwnCase> cases = {
        {"current in lower case", at + "AddRgnDecisionAct = 1;current", 0, "is now active in 7",
         [](OwnWorld& w) { return w.fac("KSH")->GetRgnDecisionActTurn(7, 1) == 10; }},
        {"an identical decision", at + "AddRgnDecisionAct = 1;CURRENT", 0,
         "an identical decision was already there", nullptr},
        {"a blank before CURRENT", at + "AddRgnDecisionAct = 3; CURRENT", 1,
         "Invalid turn added, erroneous date, turn added -1", nullptr},
        {"a date before the first turn", at + "AddRgnDecisionAct = 3;" + dateOfTurn(-20), 1,
         "Invalid turn added", nullptr},
        {"a start in the future", at + "AddRgnDecisionAct = 3;" + dateOfTurn(12), 0,
         "can't be added in the future", nullptr},
        {"a start one duration ago is too old", at + "AddRgnDecisionAct = 3;" + dateOfTurn(9), 0,
         "already too old", nullptr},
        {"decision 0 is refused", at + "AddRgnDecisionAct = 0;CURRENT", 1,
         "Invalid decision, UID found 0", nullptr},
        {"removal by an attribute that no decision has", at + "RemRgnDecisionAct = 0", 0,
         "[WARNING] RemRgnDecisionAct The decision with attribute 0",
         [](OwnWorld& w) { return w.fac("KSH")->FindRgnDecisionAct(7, 1) >= 0; }},
        {"removal by attribute", at + "RemRgnDecisionAct = Surveyor", 0,
         "RemRgnDecisionAct The decision with attribute Surveyor has been removed in",
         [](OwnWorld& w) { return w.fac("KSH")->FindRgnDecisionAct(7, 1) < 0; }},
        {"removal of one not there", at + "RemRgnDecisionAct = 1", 0,
         "No such decision to remove in the current region", nullptr},
        {"removal of an unknown decision", at + "RemRgnDecisionAct = 19", 1,
         "=> RemRgnDecisionAct, Invalid decision, UID found 19", nullptr},
        {"exclusion added twice is listed once",
         k + "AddRgnDecisionExcl = 0\nAddRgnDecisionExcl = 0", 0, "Area 0",
         [](OwnWorld& w) { return w.fac("KSH")->RgnDecisionExcl.Count() == 1; }},
        {"area 0 is never removed", k + "RemRgnDecisionExcl = 0", 1,
         "=> RemRgnDecisionExcl, Invalid Area, UID found 0",
         [](OwnWorld& w) { return w.fac("KSH")->RgnDecisionExcl.Count() == 1; }},
    };
    runOwnCases(*this, cases);
}
