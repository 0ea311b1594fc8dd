// The conditions on colonies and spheres of influence, relations, power
// ratios and threats, production, structures, capital, inflation, owners,
// menu options, faction modifiers, attributes, war, peace and treaties, on
// the demo game (42 regions, 11 areas, colonial area 6 with its capital 24;
// cities in regions 8 KSH, 11 and 19 TAM, 22 ORV, 38 VES).
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "scripts/ScriptHarness.h"
#include "scripts/UScriptCondShared.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

struct Outcome {
    bool fired = false;
    int32_t errors = 0;
    std::vector<std::string> lines;
};

// A case of a table: the faction (none when empty) and region selected
// before the lines, whether the event fires, its errors, a line that must
// be in the report (none when empty).
struct Case {
    const char* faction;
    int32_t region;
    const char* body;
    bool fired;
    int32_t errors;
    const char* line;
};

class StandingWorld : public ScriptWorld {
protected:
    Outcome cond(const std::string& body, const std::string& faction = "KSH", int32_t region = -1,
                 const std::string& actions = "") {
        const std::string name = "S" + std::to_string(++n_);
        std::string text = faction.empty() ? "" : "SelectFaction = " + faction + "\n";
        text += "StartEvent = " + name + "|99|0|NULL|NULL|NULL|NULL\nConditions\n";
        if (region >= 0) text += "SelectRegion = " + std::to_string(region) + "\n";
        text += body + "\nActions\n" + actions + "EndEvent\n";
        const RunResult r = run(text);
        return {engine().EventFired, r.errors, r.lines};
    }
    void check(const Case& c, const std::function<void()>& setup = {}) {
        if (setup) setup();
        const Outcome o = cond(c.body, c.faction, c.region);
        std::string report;
        for (const std::string& l : o.lines) report += "\n  " + l;
        EXPECT_EQ(o.fired, c.fired) << c.body << report;
        EXPECT_EQ(o.errors, c.errors) << c.body << report;
        if (*c.line) {
            EXPECT_TRUE(hasLine(o.lines, c.line)) << c.body << " lacks: " << c.line << report;
        }
    }
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    TRegionCmn* common(int32_t uid) { return game->RegionCmns->Get(uid); }
    void unblockArea(int32_t area) {
        for (const int32_t uid : *Areas().At(area)) common(uid)->BlockState = 0;
    }
    int n_ = 0;
};

}  // namespace

TEST_F(StandingWorld, ColonialStatusSpheresAndPenetration) {
    ASSERT_TRUE(loaded);
    auto setup = [&] {
        TRegion* r = tag("KSH")->Regions.Fetch(24, true);
        r->ColStatus = 2;
        r->ColonialPen = 40;
        tag("KSH")->SOIValues.Clear();
        tag("ORV")->SOIValues.Clear();
        tag("ORV")->SOIValues.Add(6, 30);
        // Nobody holds a stake in region 25.
        common(25)->ControlList.clear();
    };
    const Case cases[] = {
        {"KSH", -1, "EvalColStatus = 24;>=;1", true, 0, "for Keshan"},
        {"KSH", -1, "EvalColStatus = 24;>;2", false, 0, ": False"},
        // DICE and an operator with a blank are no operators here: no test.
        {"KSH", -1, "EvalColStatus = 24;DICE;2", true, 0, ": True"},
        {"KSH", -1, "EvalColStatus = 24;< ;0", true, 0, "Test done:"},
        {"KSH", -1, "EvalColStatus = 42;>=;1", true, 1, "Region alias is not correct: 42"},
        {"KSH", -1, "EvalColStatus = 1;>=;5", true, 0,
         "[Warning] EvalColStatus: The region is not in a colonial area 1"},
        {"KSH", -1, "EvalColStatus = 24;>=", true, 1, "syntax is: EvalColStatus"},
        // Nobody present in the region: the best status is -2, no faction.
        {"", -1, "EvalColStatus = 25;=;-2", true, 0, "no faction found, Test done:"},
        {"KSH", -1, "EvalColStatusArea = 6;=;2", true, 0, "EvalColStatusArea 6"},
        {"KSH", -1, "EvalColStatusArea = 11;=;2", true, 2, "The Area alias is not colonial area"},
        {"KSH", -1, "EvalColStatusArea = 5;=;2", true, 1,
         "The Area alias is not colonial area, see the file ColonialAreas.ini 5"},
        // Without an entry the faction has the default value, -5.
        {"KSH", -1, "EvalSOI = 6;=;-5", true, 0, "EvalSOI 6"},
        {"ORV", -1, "EvalSOI = 6;>;29", true, 0, "Test done: 30 > 29"},
        {"", -1, "EvalSOI = 6;=;-5", true, 1, "=> EvalSOI command, no faction selected"},
        {"KSH", -1, "EvalSOI = 10;=;-5", true, 1, "EvalSOI: The Area alias is not colonial"},
        {"KSH", -1, "EvalColPen = 24;=;40;ORV", true, 0, "for Keshan"},
        {"KSH", -1, "EvalColPen = 24;<", true, 1, "syntax is: EvalColPen"},
        {"", -1, "EvalColPen = 24;<;50;XYZ", true, 0, "no faction excluded, Test done:"},
        {"", -1, "EvalColPen = 24;=;40;ORV", true, 0,
         "Highest CP in the region: 40 excluding faction"},
        {"", -1, "EvalColPen = 24;>;0;KSH", false, 0, ""},
    };
    for (const Case& c : cases) check(c, setup);

    // A test with a selected faction makes its record of the region.
    ASSERT_EQ(tag("VES")->Regions.Find(27), nullptr);
    cond("EvalColPen = 27;>=;0", "VES");
    EXPECT_NE(tag("VES")->Regions.Find(27), nullptr);

    // A capital the colonial file puts beyond the map is refused.
    game->ColonialModule->GetByAreaUID(6)->CapitalRegionUID = 420;
    const Outcome o = cond("EvalColStatusArea = 6;=;2");
    EXPECT_TRUE(o.fired);
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(hasLine(o.lines, "has no capital region on the map: 420"));
}

TEST(ScriptPowerRatio, SumsRatioAndFixedShares) {
    using scriptcond::PowerRatioOf;
    using scriptcond::SharePower;
    struct R {
        int64_t own, friendly, hostile;
        int32_t ratio;
    };
    const R ratios[] = {{100, 140, 80, 150},
                        {100, 101, 300, 33},
                        {1, 1, 8, 12},
                        {3, 3, 8, 38},
                        {1, 1, 0, 100},
                        {0, 0, 0, 0},
                        {INT64_MAX / 4, INT64_MAX / 4, 1, INT32_MAX}};
    for (const R& r : ratios)
        EXPECT_EQ(PowerRatioOf(r.own, r.friendly, r.hostile), r.ratio)
            << r.own << " " << r.friendly << " " << r.hostile;

    TScriptEngine::TCondRunCache::TPowerShare share;
    share.Plain = 10;
    share.NonPerm = {90, 3};
    share.Perm = {90};
    // 90 x 50% = 45, 3 x 50% = 1 (each truncated), 90 x 0% = 0.
    EXPECT_EQ(SharePower(share, 50, 0), 10 + 45 + 1);
    EXPECT_EQ(SharePower(share, 50, 50), 10 + 45 + 1 + 45);
    // A huge percentage stays within 64 bits.
    EXPECT_GT(SharePower(share, INT32_MAX, INT32_MAX), int64_t{INT32_MAX});
}

TEST_F(StandingWorld, PowerRatioKeywordsAgainstADirectRecount) {
    ASSERT_TRUE(loaded);
    TFaction* ksh = tag("KSH");
    TIntList here;
    here.Add(19);
    // The model's own sums over the same region, p1..p4 the non-permanent
    // percentage and p5 the permanent one.
    auto recount = [&](int32_t percNoPerm, int32_t percPerm, int32_t modelType) {
        const TRegionCmns& t = *game->RegionCmns;
        const int32_t uid = ksh->GetUID(), pn = percNoPerm, pp = percPerm;
        return scriptcond::PowerRatioOf(
            t.GetOwnedPowerInArea(here, uid, pp, pn, pn, pn, pn, modelType),
            t.GetFriendlyPowerInArea(here, uid, pp, pn, pn, pn, pn, modelType),
            t.GetEnemyPowerInArea(here, uid, pp, pn, pn, pn, pn, modelType));
    };
    auto ratioLine = [](int32_t ratio, const char* op, int32_t value, const char* word) {
        return "Test done: " + std::to_string(ratio) + " " + op + " " + std::to_string(value) +
               " : " + word;
    };
    const int32_t base = recount(100, 100, 0);
    ASSERT_GT(base, 100);
    Outcome o = cond("CheckPowerRatio = land|0|" + std::to_string(base) + "|>=|100", "KSH", 19);
    EXPECT_TRUE(o.fired);
    EXPECT_TRUE(hasLine(o.lines, ratioLine(base, ">=", base, "True")));
    o = cond("CheckPowerRatio = LAND|0|" + std::to_string(base) + "|>|100", "KSH", 19);
    EXPECT_FALSE(o.fired);

    // Fixed hostile units: type -2 takes the fifth parameter, type 7 the
    // sixth, or the fifth when there is none.
    TGroup* tam = nullptr;
    for (int32_t k = 0; k < common(19)->Groups.Count(); ++k)
        if (common(19)->Groups.Get(k)->GetFaction() == tag("TAM")) tam = common(19)->Groups.Get(k);
    ASSERT_NE(tam, nullptr);
    ASSERT_GE(tam->Count(), 2);
    tam->Get(1)->Fixing = -2;
    tam->Get(2)->Fixing = 7;
    for (const auto& [params, pn, pp] :
         {std::tuple{"|50", 50, 50}, std::tuple{"|50|0", 50, 0}, std::tuple{"|0|100", 0, 100}}) {
        const int32_t expected = recount(pn, pp, 0);
        o = cond(std::string("CheckPowerRatio = LAND|0|0|>=") + params, "KSH", 19);
        EXPECT_TRUE(hasLine(o.lines, ratioLine(expected, ">=", 0, "True"))) << params;
    }
    tam->Get(1)->Fixing = 0;
    tam->Get(2)->Fixing = 0;

    // Naval units do not count on land, a blocked region counts nothing,
    // and no hostile power weighs as 1.
    o = cond("CheckPowerRatio = NAV|0|0|=|100", "KSH", 19);
    EXPECT_TRUE(hasLine(o.lines, ratioLine(0, "=", 0, "True")));
    common(19)->BlockState = 1;
    o = cond("CheckPowerRatio = LAND|0|0|=|100", "KSH", 19);
    EXPECT_TRUE(o.fired);
    common(19)->BlockState = 0;
    o = cond("CheckPowerRatio = LAND|0|37200|=|100", "KSH", 20);
    EXPECT_TRUE(hasLine(o.lines, "Test done: 18600 = 37200 : False"));

    // A huge percentage on a fixed own unit (the lancers, the first own
    // stack there) saturates the ratio.
    TGroup* own = nullptr;
    for (int32_t k = 0; k < common(19)->Groups.Count() && !own; ++k)
        if (common(19)->Groups.Get(k)->GetFaction() == ksh) own = common(19)->Groups.Get(k);
    ASSERT_NE(own, nullptr);
    own->Get(0)->Fixing = 1;
    o = cond("CheckPowerRatio = LAND|0|0|>|2147483647|0", "KSH", 19);
    const int32_t saturated = recount(INT32_MAX, 0, 0);
    EXPECT_EQ(saturated, RoundHalfEven(int64_t{INT32_MAX} * 100, 165));
    EXPECT_TRUE(hasLine(o.lines, ratioLine(saturated, ">", 0, "True")));
    own->Get(0)->Fixing = 0;

    const Case errors[] = {
        {"KSH", 19, "CheckPowerRatio = AIR|1|100|>=|100", true, 1,
         "=> CheckPowerRatio: Unknown kind specified AIR"},
        {"KSH", -1, "CheckPowerRatio = LAND|1|100|>=|100", true, 1, "No region selected"},
        {"", -1, "CheckPowerRatio = LAND|1", true, 3, "Wrong nnmber of parameters"},
        {"KSH", -1, "EvalAreaPowerRatio = LAND|11|100|>=|100", true, 1, "Invalid Area UID 11"},
        {"KSH", -1, "EvalAreaPowerRatio = SKY|6|100|>=|100", true, 1, "Unknown kind specified SKY"},
        {"KSH", -1, "EvalAreaPowerRatio = LAND|6|100|>=|100", true, 0, "EvalAreaPowerRatio In 6"},
        {"KSH", -1, "EvalFacRelationships = ORV;=;30", true, 0, "relationships with:"},
        {"KSH", -1, "EvalFacRelationships = XYZ;>;0", true, 1,
         "EvalFacRelationships: Faction not found XYZ"},
        {"KSH", -1, "EvalNatThreats = 100|100|100|100", true, 0, ""},
        {"KSH", -1, "EvalNatThreats = 0|0|0|0", false, 0, ""},
        {"KSH", -1, "EvalNatThreats = 0|0|0|0|5", false, 1, "syntax is EvalNatThreats"},
    };
    for (const Case& c : errors) check(c);
    // The threat test writes no result line.
    EXPECT_FALSE(hasLine(cond("EvalNatThreats = 100|100|100|100").lines, "EvalNatThreats"));
}

TEST_F(StandingWorld, CachedPowerFollowsAnActionInTheSameRun) {
    ASSERT_TRUE(loaded);
    TGroup* tam = nullptr;
    for (int32_t k = 0; k < common(19)->Groups.Count(); ++k)
        if (common(19)->Groups.Get(k)->GetFaction() == tag("TAM")) tam = common(19)->Groups.Get(k);
    ASSERT_NE(tam, nullptr);
    // An action line of the first event takes a hostile unit out of the
    // count (as a move away would); the second event measures again. A
    // registry line changes no force and keeps what was measured.
    engine().OnHandler = [&](const TKeywordRow& row) {
        if (std::string(row.Name) == "BlockState") tam->Get(1)->Fixing = 9;
    };
    const std::string measure = "CheckPowerRatio = LAND|0|0|>=|100|0\n";
    const RunResult r =
        run("SelectFaction = KSH\nStartEvent = P1|99|0|NULL|NULL|NULL|NULL\nConditions\n"
            "SelectRegion = 19\n" +
            measure + "Actions\nRegInit = 3\nBlockState = 0; 10\nEndEvent\n" +
            "StartEvent = P2|99|0|NULL|NULL|NULL|NULL\nConditions\nSelectRegion = 19\n" + measure +
            "Actions\nEndEvent\n");
    engine().OnHandler = nullptr;
    TIntList here;
    here.Add(19);
    const int32_t uid = tag("KSH")->GetUID();
    const TRegionCmns& t = *game->RegionCmns;
    const int32_t after =
        scriptcond::PowerRatioOf(t.GetOwnedPowerInArea(here, uid, 0, 100, 100, 100, 100, 0),
                                 t.GetFriendlyPowerInArea(here, uid, 0, 100, 100, 100, 100, 0),
                                 t.GetEnemyPowerInArea(here, uid, 0, 100, 100, 100, 100, 0));
    std::vector<std::string> results;
    for (const std::string& l : r.lines)
        if (l.find("CheckPowerRatio Around") != std::string::npos) results.push_back(l);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NE(results[0], results[1]);
    EXPECT_NE(results[1].find("Test done: " + std::to_string(after) + " >="), std::string::npos)
        << results[1];
    tam->Get(1)->Fixing = 0;
}

// The relations the power sums ask are kept for the run too: a relation
// changed by an action line shows in the next event's measure, which
// equals a fresh one.
TEST_F(StandingWorld, KeptRelationsFollowARelationChangeInTheSameRun) {
    ASSERT_TRUE(loaded);
    const int32_t diplomacy = Settings().rulDiplomacyMode;
    // Under this rule the relationship alone makes friends and enemies.
    Settings().rulDiplomacyMode = 1;
    tag("KSH")->AlterRelationshipWithFaction(tag("TAM"), -60, false);
    auto event = [](const std::string& name, const std::string& actions) {
        return "StartEvent = " + name +
               "|99|0|NULL|NULL|NULL|NULL\nConditions\nSelectRegion = 19\n"
               "CheckPowerRatio = LAND|0|0|>=|100\nActions\n" +
               actions + "EndEvent\n";
    };
    auto results = [](const RunResult& r) {
        std::vector<std::string> out;
        for (const std::string& l : r.lines)
            if (l.find("CheckPowerRatio Around") != std::string::npos)
                out.push_back(l.substr(l.find(':')));
        return out;
    };
    const std::vector<std::string> same = results(run(
        "SelectFaction = KSH\n" + event("R1", "SetFacRelationships = TAM;60\n") + event("R2", "")));
    const std::vector<std::string> fresh = results(run("SelectFaction = KSH\n" + event("R3", "")));
    Settings().rulDiplomacyMode = diplomacy;
    ASSERT_EQ(same.size(), 2u);
    ASSERT_EQ(fresh.size(), 1u);
    // TAM's units there went from hostile to friendly.
    EXPECT_NE(same[0], same[1]);
    EXPECT_EQ(same[1], fresh[0]);
}

// An action line drops only what its keyword can change: the measures
// kept across it equal a fresh count in a later run, and the kinds of line
// that change no force keep the power sums (and, for selections, messages
// and counters, the structure counts too).
TEST_F(StandingWorld, MeasuresKeptAcrossAnActionEqualAFreshCount) {
    ASSERT_TRUE(loaded);
    const std::string measure =
        "Conditions\nSelectRegion = 19\nCheckPowerRatio = LAND|1|0|>=|100\n"
        "EvalStrucCount = MAP;FACALL;STRUCKIND 2;>=;0\nActions\n";
    auto event = [&](const std::string& name, const std::string& actions) {
        return "StartEvent = " + name + "|99|0|NULL|NULL|NULL|NULL\n" + measure + actions +
               "\nEndEvent\n";
    };
    // The two measuring lines' results, in order, without their line
    // numbers.
    auto results = [](const RunResult& r) {
        std::vector<std::string> out;
        for (const std::string& l : r.lines)
            if (l.find("CheckPowerRatio Around") != std::string::npos ||
                l.find("Count of structures") != std::string::npos)
                out.push_back(l.substr(l.find(':')));
        return out;
    };
    struct Row {
        const char* action;
        bool powerKept, structuresKept;
    };
    // The last two change what is measured: a city goes, region 19 is
    // blocked.
    const Row rows[] = {
        {"ChangeOption = 5000;OptA;1", true, true},
        {"GenMsg = x", true, true},
        {"SelectRegion = 20", true, true},
        {"ChgPopulation = 100;2;0", true, false},
        {"RemoveStructure = ByKind 2;ALL;ANYFAC", true, false},
        {"BlockState = 1", false, false},
    };
    const std::vector<std::string> initial = results(run("SelectFaction = KSH\n" + event("I", "")));
    for (const Row& row : rows) {
        const std::vector<std::string> before =
            results(run("SelectFaction = KSH\n" + event("M1", "")));
        const std::vector<std::string> same =
            results(run("SelectFaction = KSH\n" + event("K1", row.action) + event("K2", "")));
        const std::vector<std::string> fresh =
            results(run("SelectFaction = KSH\n" + event("F1", "")));
        ASSERT_EQ(same.size(), 4u) << row.action;
        ASSERT_EQ(fresh.size(), 2u) << row.action;
        EXPECT_EQ(same[0], before[0]) << row.action;
        EXPECT_EQ(same[2], fresh[0]) << row.action;
        EXPECT_EQ(same[3], fresh[1]) << row.action;

        // What the run keeps right after the action line.
        run("SelectFaction = KSH\n" + event("A1", row.action));
        const auto& kept = engine().CondRunCache;
        EXPECT_EQ(kept && !kept->Power.empty(), row.powerKept) << row.action;
        EXPECT_EQ(kept && !kept->StrucCounts.empty(), row.structuresKept) << row.action;
    }
    // The city and the block did change the measures.
    const std::vector<std::string> last = results(run("SelectFaction = KSH\n" + event("L", "")));
    ASSERT_EQ(last.size(), 2u);
    EXPECT_NE(last[0], initial[0]);
    EXPECT_TRUE(hasLine(last, "found 4")) << last[1];
}

TEST_F(StandingWorld, StructureCountsAndTheActionsBlockRule) {
    ASSERT_TRUE(loaded);
    const Case cases[] = {
        {"KSH", -1, "EvalStrucCount = MAP;FACALL;STRUCKIND 2;=;5", true, 0,
         "EvalStrucCount: FAC ALL Count of structures in area MAP found 5"},
        {"KSH", -1, "EvalStrucCount = MAP;ENEMY;STRUCKIND 2;=;2", true, 0, ""},
        {"KSH", -1, "EvalStrucCount = MAP;FRIENDANDSELF;STRUCKIND 2;=;2", true, 0, ""},
        {"KSH", -1, "EvalStrucCount = 6;CMN;STRUCKIND 2;=;1", true, 0, "area Fenlands found 1"},
        {"KSH", -1, "EvalStrucCount = 3;FACALL;STRUCKIND 2;>;1", false, 0, ": False"},
        // Without a faction nobody is a friend or an enemy.
        {"", -1, "EvalStrucCount = MAP;NOTFRIEND;STRUCKIND 2;=;5", true, 0,
         "EvalStrucCount:  Count of structures"},
        {"", -1, "EvalStrucCount = MAP;ENEMY;STRUCKIND 2;=;0", true, 0, ""},
        {"KSH", -1, "EvalStrucCount = map;FACALL;STRUCKIND 2;>;0", true, 1,
         "Param0 is not a known Area (check if the alias is valid): map"},
        {"KSH", -1, "EvalStrucCount = 99;FACALL;STRUCKIND 2;>;0", true, 1, "valid): 99"},
        {"KSH", -1, "EvalStrucCount = MAP;FACALL;STRUCKIND 2;>", true, 1, "syntax is"},
    };
    for (const Case& c : cases) check(c);

    // With registry 5 active the count is added, its line before the result.
    engine().Registries[5] = 0;
    Outcome o = cond("RegActivate = 5\nEvalStrucCount = MAP;FACALL;STRUCKIND 2;>=;5");
    EXPECT_EQ(engine().Registries[5], 5);
    size_t registryAt = 0, resultAt = 0;
    for (size_t i = 0; i < o.lines.size(); ++i) {
        if (o.lines[i].find("EvalStrucCount Registry 5 used, adding 5") != std::string::npos)
            registryAt = i;
        if (o.lines[i].find("EvalStrucCount: FAC ALL") != std::string::npos) resultAt = i;
    }
    EXPECT_GT(registryAt, 0u);
    EXPECT_EQ(resultAt, registryAt + 1);
    engine().ActiveRegistry = 0;

    // In the Actions block a failed count stops the later actions; a count
    // that holds lets them run, and its line still reads "False".
    for (const auto& [needed, runs] : {std::pair{10, false}, std::pair{5, true}}) {
        o = cond("", "KSH", -1,
                 "EvalStrucCount = MAP;FACALL;STRUCKIND 2;>=;" + std::to_string(needed) +
                     "\nBlockState = 3; 6\n");
        EXPECT_EQ(common(24)->BlockState, runs ? 3 : 0) << needed;
        unblockArea(6);
        EXPECT_TRUE(hasLine(o.lines, ": False")) << needed;
    }

    // A tag selects its faction, and that faction's record of the selected
    // region, or none when it has none.
    cond("EvalStrucCount = 4;TAM;STRUCKIND 1;=;1", "KSH", 13);
    EXPECT_EQ(engine().CurrentFaction, tag("TAM"));
    EXPECT_EQ(engine().SelectedRegion(), tag("TAM")->Regions.Find(13));
    ASSERT_EQ(tag("VES")->Regions.Find(2), nullptr);
    o = cond("EvalStrucCount = 4;VES;STRUCKIND 1;=;1", "KSH", 2);
    EXPECT_TRUE(o.fired);
    EXPECT_EQ(engine().CurrentFaction, tag("VES"));
    EXPECT_EQ(engine().SelectedRegion(), nullptr);
}

TEST_F(StandingWorld, CapitalInflationOwnersOptionsAndProduction) {
    ASSERT_TRUE(loaded);
    Settings().ScriptOptions = {true, false};
    const int32_t mercs = GameDB().Merchandises->Count();
    const std::string unknownMerc = "EvalStrucProduction = " + std::to_string(mercs) + ";>=;0";
    const Case cases[] = {
        {"KSH", -1, "EvalHasCapital", true, 0, "Has her capital under control True"},
        {"KSH", -1, "EvalHasCapital = NOT", false, 0, "Has not her capital under control"},
        {"ORV", -1, "EvalHasCapital = NOT", true, 0, ""},
        {"KSH", -1, "EvalHasCapital = NOT;NOT", true, 1, "syntax is: EvalHasCapital = [NOT]"},
        // Without a faction there is no capital to test.
        {"", -1, "EvalHasCapital", true, 0, "No faction, this will be an absolute test"},
        {"KSH", -1, "EvalInflation = <=;0", true, 0, "EvalInflation: Keshan"},
        {"KSH", -1, "EvalInflation = <;0", false, 0, ""},
        {"", -1, "EvalInflation = <;0", true, 1, "=> EvalInflation: No faction selected"},
        {"KSH", 11, "EvalRgnOwnerKind = 3", true, 0, "owned by a faction kind of value 3"},
        {"KSH", 11, "EvalRgnOwnerKind = 3;not", false, 0, "NOT owned by"},
        {"KSH", 0, "EvalRgnOwnerKind = 0;NOT", true, 0, ""},
        {"KSH", 11, "EvalRgnOwnerKind = 7", true, 1, ""},
        {"KSH", -1, "EvalRgnOwnerKind = 3", true, 1, "No region selected"},
        {"", -1, "EvalMenuOption = 0;1", true, 0, "should be set True"},
        {"", -1, "EvalMenuOption = 1;yes", true, 0, "should be not set"},
        {"", -1, "EvalMenuOption = 1;1", false, 0, ""},
        {"", -1, "EvalMenuOption = -1;1", true, 1, "Alias seems to be badly parsed -1"},
        {"", -1, "EvalMenuOption = 2;1", true, 1, "=> EvalMenuOption, no script option"},
        {"KSH", -1, "EvalStrucProduction = 0;>=;0", true, 0, "EvalStrucProduction: Keshan"},
        {"KSH", -1, unknownMerc.c_str(), true, 1, "=> EvalStrucProduction: Unknown merchandise"},
    };
    for (const Case& c : cases) check(c);
    Outcome o = cond("RegActivate = 2\nEvalHasCapital");
    EXPECT_EQ(engine().Registries[2], 1);
    o = cond("RegActivate = 2\nEvalHasCapital = NOT");
    EXPECT_EQ(engine().Registries[2], 1);
    engine().ActiveRegistry = 0;
}

TEST_F(StandingWorld, ModifiersAttributesWarPeaceAndTreaties) {
    ASSERT_TRUE(loaded);
    auto setup = [&] {
        TIntList& mods = tag("KSH")->FacModifiers;
        mods.Clear();
        mods.Add(1);
        mods.Add(999);
    };
    const Case cases[] = {
        {"KSH", -1, "FacModifierExists = 1", true, 0, "existing for faction Keshan"},
        {"KSH", -1, "FacModifierExists = 1;NOT", false, 0, "NOT existing for faction"},
        {"KSH", -1, "FacModifierExists = 1;not", true, 0, ""},
        {"KSH", -1, "FacModifierExists = 2", false, 0, ""},
        {"KSH", -1, "FacModifierExists = abc", true, 1, "Param0 is not a known Faction Modifier"},
        // Beyond the sets: tested, named as unknown, nothing critical.
        {"KSH", -1, "FacModifierExists = 999", true, 0, "Checking 999 (unknown set)"},
        {"KSH", -1, "EvalFacAttribute = 120;0;1", true, 0, "for faction Keshan"},
        {"TAM", -1, "EvalFacAttribute = 120;0;1", false, 0, ""},
        {"TAM", -1, "EvalFacAttribute = 120;0;1;not", true, 0, "not being any of these values:"},
        {"KSH", -1, "EvalFacAttribute = 55;-1", true, 0, "(no attribute definition)"},
        {"KSH", -1, "EvalFacAttribute = 120", false, 1, "syntax is: EvalFacAttribute"},
        {"ORV", -1, "EvalIsAtWarWith = CMN", true, 0, "is at war with someone? Result: True"},
        {"ORV", -1, "EvalIsAtWarWith = cmn", true, 1, "Faction does not exist cmn"},
        {"ORV", -1, "EvalIsAtWarWith = VE", true, 1, "Faction does not exist VE"},
        {"ORV", -1, "EvalIsAtWarWith = ORV", false, 0, ""},
        {"ORV", -1, "EvalIsAtWarWith = VES", true, 0, "is at war with Kingdom of Vessera"},
        {"ORV", -1, "EvalIsAtPeaceWith = ORV", true, 0, "is at peace with"},
        {"KSH", -1, "EvalIsAtPeaceWith = CMN", true, 0, "is at peace with everybody?"},
        {"", -1, "EvalIsAtPeaceWith = CMN", true, 1, "No faction selected"},
        {"KSH", -1, "EvalHasThisTreatyAttrib = CMN;*War*;NOT", true, 0, "(absolute check)"},
        {"KSH", -1, "EvalHasThisTreatyAttrib = CMN;*War*", false, 0, "has no treaty (absolute)"},
        {"KSH", -1, "EvalHasThisTreatyAttrib = ORV;*War*;NOT;x", true, 1, "syntax is"},
        {"KSH", -1, "EvalHasThisTreatyAttrib = XYZ;*War*", true, 1, "Faction does not exist XYZ"},
    };
    for (const Case& c : cases) check(c, setup);

    // A war that holds adds 1 to an active registry above 0 only.
    engine().Registries[5] = 0;
    Outcome o = cond("RegActivate = 5\nEvalIsAtWarWith = VES", "ORV");
    EXPECT_EQ(engine().Registries[5], 1);
    EXPECT_TRUE(hasLine(o.lines, "Registry 5 used, adding 1 to it, for an end value of 1"));
    engine().Registries[0] = 0;
    o = cond("RegActivate = 0\nEvalIsAtWarWith = VES", "ORV");
    EXPECT_EQ(engine().Registries[0], 0);
    EXPECT_FALSE(hasLine(o.lines, "used, adding 1"));
    engine().ActiveRegistry = 0;
}
