// Population commands: totals, levels and classes set and changed, the
// class-by-class changes with ALL, people moved by ethnic group and
// religion, conversions and shares.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <memory>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// Each run its own event, so that no occurrence limit is reached.
std::string popActions(const std::string& body) {
    // Static, so the number keeps rising across all tests of one process and no two texts share an
    // event name. The first is EvtPop1.
    static int32_t serial = 0;
    return "StartEvent = EvtPop" + std::to_string(++serial) +
           "|1|0|NULL|NULL|NULL|NULL\nActions\n" + body + "\nEndEvent\n";
}

class PopulationWorld : public ScriptWorld {
public:
    TFaction* ksh() { return engine().FactionByTag("KSH"); }
    // This is the region's common state, where population, classes and shares are kept, and not a
    // faction's own record of the region.
    TRegionCmn* state(int32_t uid) { return game->RegionCmns->Get(uid); }
    TScriptEngine& eng() { return engine(); }
    // Classes in the order serviles, peasants, workers, middle, upper,
    // aristocrats.
    void classes(int32_t uid, std::array<int32_t, 6> c) {
        TRegionCmn& s = *state(uid);
        s.SetPopServiles(c[0]);
        s.SetPopPeasants(c[1]);
        s.SetPopWorkers(c[2]);
        s.SetPopMiddle(c[3]);
        s.SetPopUpper(c[4]);
        s.SetPopAristos(c[5]);
        // The total is set last, as the sum of the six classes, so that it agrees with them. A
        // test that needs a total without classes has to overwrite it afterwards.
        s.SetPopulation(c[0] + c[1] + c[2] + c[3] + c[4] + c[5]);
    }
};

// One row of a test table. Unlike a preparation shared by a whole table, each row brings its own
// starting state, or starts from what the previous row left.
struct PopCase {
    const char* name;
    std::string body;
    int32_t errors;
    const char* line;  // a report line holding this text; nullptr for none
    std::function<bool(PopulationWorld&)> holds;
    // The default lets a row leave this member out altogether.
    std::function<void(PopulationWorld&)> before = nullptr;
};

// The runner is passed in as a function because this is a free function, whereas running a script
// belongs to the fixture.
void runCases(PopulationWorld& w, const std::vector<PopCase>& cases,
              const std::function<RunResult(const std::string&)>& run) {
    for (const PopCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before(w);
        // The event text is built here, once per row, so each run gets a fresh event name.
        const RunResult r = run(popActions(c.body));
        EXPECT_EQ(r.errors, c.errors) << ::testing::PrintToString(r.lines);
        if (c.line) {
            EXPECT_TRUE(hasLine(r.lines, c.line)) << ::testing::PrintToString(r.lines);
        }
        if (c.holds) {
            EXPECT_TRUE(c.holds(w)) << ::testing::PrintToString(r.lines);
        }
    }
}

// The trailing line break lets a row append its command directly. Region 3 is Kettle, the name
// seen in the report lines.
const std::string kshIn3 = "SelectFaction = KSH\nSelectRegion = 3\n";

}  // namespace

TEST_F(PopulationWorld, TotalsLevelsAndClasses) {
    ASSERT_TRUE(loaded);
    // Builds a preparation step for a given total. The classes are cleared first, because clearing
    // them also sets the total to 0. The number is captured by value, since the returned function
    // outlives this call.
    auto total = [](int32_t n) {
        return [n](PopulationWorld& w) {
            w.classes(3, {0, 0, 0, 0, 0, 0});
            w.state(3)->SetPopulation(n);
        };
    };
    // Percentages are taken of the total: 5 % of 1,000 is 50, and 25 % of 10 is 2.5, which rounds
    // to the even 2. With a total of 2,000,000,000, 200 % would be 4,000,000,000, past the 32-bit
    // limit of 2,147,483,647, so the command is refused and the class stays as it was.
    const std::vector<PopCase> cases = {
        {"a negative total is stored as 0", kshIn3 + "SetPopTotalRaw = -50", 0, "Set to -50",
         [](PopulationWorld& w) { return w.state(3)->GetStoredPopulation() == 0; }},
        {"5 % of 1,000", kshIn3 + "SetAristosPercRaw = 5", 0, "count set to 50",
         [](PopulationWorld& w) { return w.state(3)->PopAristos == 50; }, total(1000)},
        {"a half rounds to even", kshIn3 + "SetAristosPercRaw = 25", 0, nullptr,
         [](PopulationWorld& w) { return w.state(3)->PopAristos == 2; }, total(10)},
        {"workers need a total", kshIn3 + "SetWorkersPercRaw = 10", 1,
         "=> SetPopWorkersPerc command, Population total is not set (still at 0).",
         [](PopulationWorld& w) { return w.state(3)->PopWorkers == 7; },
         [total](PopulationWorld& w) {
             total(0)(w);
             // A distinctive count that must survive, since the workers' command stops when there
             // is no total.
             w.state(3)->SetPopWorkers(7);
         }},
        {"peasants go on without one", kshIn3 + "SetPeasantsPercRaw = 10", 0,
         "=> SetPopPeasantsPerc command, Population total is not set",
         [](PopulationWorld& w) { return w.state(3)->PopPeasants == 0; },
         [total](PopulationWorld& w) {
             total(0)(w);
             // The same count must become 0 here: the peasants' command reports the missing total,
             // then still stores 10 % of nothing.
             w.state(3)->SetPopPeasants(7);
         }},
        {"the upper class line counts without an arrow", kshIn3 + "SetUpperPercRaw = 10", 1,
         "SetPopUpperPerc command, Population total is not set", nullptr, total(0)},
        {"150 % and -5 %", kshIn3 + "SetMiddlePercRaw = 150\nSetUpperPercRaw = -5", 0,
         "SetPopMiddlePerc Kettle  count set to 1500",
         [](PopulationWorld& w) {
             // Percentages are not capped at 100, so 150 % of 1,000 stores 1,500, while a negative
             // one ends at 0.
             return w.state(3)->PopMiddle == 1500 && w.state(3)->PopUpper == 0;
         },
         total(1000)},
        {"a percentage beyond 32 bits is refused", kshIn3 + "SetMiddlePercRaw = 200", 1,
         "=> SetPopMiddlePerc command, the change would take the population beyond",
         [](PopulationWorld& w) { return w.state(3)->PopMiddle == 0; }, total(2000000000)},
        {"serviles do not go below 0", kshIn3 + "ChgPopServiles = -999999", 0, "new count:  0",
         [](PopulationWorld& w) { return w.state(3)->PopServiles == 0; },
         [](PopulationWorld& w) { w.state(3)->SetPopServiles(40); }},
        {"a class change beyond 32 bits is refused", kshIn3 + "ChgPopAristos = 2147483647", 1,
         "the change would take the population beyond",
         [](PopulationWorld& w) { return w.state(3)->PopAristos == 10; },
         [](PopulationWorld& w) {
             // Ten aristocrats plus 2,147,483,647 would exceed the 32-bit range, so the ten must
             // remain.
             w.classes(3, {0, 0, 0, 0, 0, 10});
         }},
        {"militancy held at 100", kshIn3 + "ChgPopMilitancy = 200", 0, "new value:  100",
         [](PopulationWorld& w) { return w.state(3)->Militancy == 100; }},
        {"militancy stored as 0, reported as given", kshIn3 + "PopMilitancyPerc = -3", 0,
         "SetPopMilitPerc Kettle set to -3",
         [](PopulationWorld& w) { return w.state(3)->Militancy == 0; }},
        {"a change from 2147483647 does not wrap", kshIn3 + "ChgPopMilitancy = 2147483647", 0,
         nullptr, [](PopulationWorld& w) { return w.state(3)->Militancy == 100; },
         [](PopulationWorld& w) { w.state(3)->SetMilitancy(50); }},
        {"a plus sign passes the test and adds 0", kshIn3 + "ChgPopEducation = +5", 0, nullptr,
         [](PopulationWorld& w) { return w.state(3)->Education == 20; },
         [](PopulationWorld& w) { w.state(3)->SetEducation(20); }},
        {"a plus sign is 5 when set", kshIn3 + "PopEducationPerc = +5", 0, "set to 5",
         [](PopulationWorld& w) { return w.state(3)->Education == 5; }},
        {"not an integer", kshIn3 + "ChgPopContent = x", 1,
         "=> ChgPopContent command PopContent is not an integer", nullptr},
        {"40 % serviles raise militancy by 4", kshIn3 + "ChgPopMilitancyEx = 10;0;0;0;0;0", 0,
         "ChgPopMilitancyEx: Kettle new (agregated) value:  14",
         [](PopulationWorld& w) { return w.state(3)->Militancy == 14; },
         [](PopulationWorld& w) {
             // Serviles are 400 of 1,000, so a change of 10 for that class weighs 40 % and adds 4
             // to the region's militancy, 10 + 4 = 14.
             w.classes(3, {400, 600, 0, 0, 0, 0});
             w.state(3)->SetMilitancy(10);
         }},
        {"five values read nothing", kshIn3 + "ChgPopMilitancyEx = 10;0;0;0;0", 1,
         "erroneous number of params",
         [](PopulationWorld& w) { return w.state(3)->Militancy == 10; },
         [](PopulationWorld& w) { w.state(3)->SetMilitancy(10); }},
        {"ALL: owned national regions only, the last one selected even when skipped",
         "SelectFaction = KSH\nChgPopContentmentEx = 0;0;0;0;0;50;ALL", 0, nullptr,
         [](PopulationWorld& w) {
             // Region 4 belongs to another faction and keeps its 0, yet it ends up selected
             // because it is the last in the list.
             return w.state(3)->Contentment == 50 && w.state(4)->Contentment == 0 &&
                    w.state(5)->Contentment == 50 && w.eng().SelectedRegionUID() == 4;
         },
         [](PopulationWorld& w) {
             // With aristocrats as the only class, the sixth value counts in full, so an owned
             // region goes from 0 to exactly 50 and no rounding is involved.
             for (int32_t r : {3, 4, 5}) {
                 w.classes(r, {0, 0, 0, 0, 0, 100});
                 w.state(r)->SetContentment(0);
             }
             w.ksh()->NationalRegions.Clear();
             // The foreign region is put last on purpose: in any other place the final selection
             // would not show that skipped regions are selected too.
             for (int32_t r : {3, 5, 4}) {
                 w.ksh()->NationalRegions.Add(r);
                 w.state(r)->Owner = r == 4 ? w.eng().FactionByTag("ORV") : w.ksh();
             }
         }},
    };
    runCases(*this, cases, [this](const std::string& t) { return run(t); });
    // 45 % serviles: 4.5, so 4 or 5 with even chances.
    classes(3, {450, 550, 0, 0, 0, 0});
    int32_t fives = 0;
    for (int32_t i = 0; i < 200; ++i) {
        // Without this reset the value would climb from run to run and leave the range of 14 to 15
        // after the first.
        state(3)->SetMilitancy(10);
        const RunResult r = run(popActions(kshIn3 + "ChgPopMilitancyEx = 10;0;0;0;0;0"));
        ASSERT_EQ(r.errors, 0);
        ASSERT_TRUE(state(3)->Militancy == 14 || state(3)->Militancy == 15)
            << ::testing::PrintToString(r.lines);
        // The comparison adds 1 for a 15 and 0 for a 14.
        fives += state(3)->Militancy == 15;
    }
    // About 100 of the 200 runs should give 15, with a standard deviation near 7. The limits lie
    // 40 away on either side, so chance alone will hardly ever fail the test, while a fixed
    // rounding direction will.
    EXPECT_GT(fives, 60);
    EXPECT_LT(fives, 140);
}

TEST_F(PopulationWorld, CompositionCommands) {
    ASSERT_TRUE(loaded);
    Settings().rulSocialMode = 2;
    // The six classes add up to 1,000 people. The shares are cleared before they are added, so
    // entries left by earlier rows cannot disturb the checks.
    auto thousand = [](PopulationWorld& w) {
        w.classes(3, {100, 400, 300, 100, 50, 50});
        w.state(3)->EthnicShares.Clear();
        w.state(3)->EthnicShares.Add(1, 50);
        w.state(3)->EthnicShares.Add(2, 50);
        w.state(3)->ReligionShares.Clear();
        w.state(3)->ReligionShares.Add(0, 100);
    };
    // The area's UID is known only at run time, so it is kept here and written into the command
    // text below.
    const int32_t area = addArea({3, 5});
    const std::vector<PopCase> cases = {
        {"an amount emptying the region", kshIn3 + "ChgPopulation = -1000;2;0", 0,
         "ChgPopulation: 3 Kettle has now 0 population.",
         [](PopulationWorld& w) {
             // Emptying the region leaves the group's share at 50, although the command names that
             // group.
             return w.state(3)->GetPopulation() == 0 && w.state(3)->EthnicShares.GetValue(2) == 50;
         },
         thousand},
        {"an empty region moves no share", kshIn3 + "ChgPopulation = 100;2;0", 0,
         "new population:  0",
         [](PopulationWorld& w) {
             // Nobody can be added to a region without people: the count stays 0 and the shares
             // keep their values.
             return w.state(3)->EthnicShares.GetValue(2) == 50 &&
                    w.state(3)->ReligionShares.GetValue(0) == 100;
         },
         [thousand](PopulationWorld& w) {
             thousand(w);
             // Runs after the full setup, so the shares are in place while the classes and the
             // total are 0.
             w.classes(3, {0, 0, 0, 0, 0, 0});
         }},
        {"removing half divides by what is left", kshIn3 + "ChgPopulation = -500;2;-1", 0,
         "new population:  500",
         [](PopulationWorld& w) { return !w.state(3)->EthnicShares.ContainsKey(2); }, thousand},
        {"removing 600 of 1,000 lowers the group", kshIn3 + "ChgPopulation = -600;1;-1", 0,
         "new population:  400",
         [](PopulationWorld& w) { return !w.state(3)->EthnicShares.ContainsKey(1); }, thousand},
        {"adding: the newcomers' share", kshIn3 + "ChgPopulation = 1000;3;-1", 0, nullptr,
         [](PopulationWorld& w) {
             // The 1,000 newcomers are half of the new total of 2,000, so their group gets 50 %. A
             // religion of -1 leaves the religions alone.
             return w.state(3)->GetPopulation() == 2000 &&
                    w.state(3)->EthnicShares.GetValue(3) == 50 &&
                    w.state(3)->ReligionShares.GetValue(0) == 100;
         },
         thousand},
        {"an amount beyond 32 bits is refused", kshIn3 + "ChgPopulation = 2147483000;1;1", 1,
         "=> ChgPopulation command, the change would take the population beyond",
         [](PopulationWorld& w) { return w.state(3)->GetPopulation() == 1000; }, thousand},
        {"an amount of 0", kshIn3 + "ChgPopulation = 0;1;1", 1, "or Amount equals 0.", nullptr},
        {"the area form", "ChgPopulation = 10;1;1;" + std::to_string(area), 0,
         "ChgPopulation: Kettle new population:  1010",
         [](PopulationWorld& w) { return w.state(5)->GetPopulation() == 1010; },
         [thousand](PopulationWorld& w) {
             // Both regions of the area need people. Each receives the whole amount of 10, not a
             // part of it, so each ends at 1,010.
             thousand(w);
             w.classes(5, {100, 400, 300, 100, 50, 50});
         }},
        {"area -1 without a region", "ChgPopulation = 10;1;1;-1", 1,
         "=> ChgPopulation command, no region selected", nullptr},
        {"an area below -1", kshIn3 + "ChgPopulation = 10;1;1;-3", 1,
         "=> ChgPopulation command, invalid area UID: -3",
         [](PopulationWorld& w) { return w.state(3)->GetPopulation() == 1000; }, thousand},
        {"a destination class of 6 is refused", kshIn3 + "ConvertSocClass = 1;6;50", 1,
         "=> ConvertSocClass command, the destination class must be 0 to 5",
         [](PopulationWorld& w) { return w.state(3)->PopPeasants == 400; }, thousand},
        {"the whole class converted", kshIn3 + "ConvertSocClass = 1;2;150", 0,
         "Conversion Perc 100",
         [](PopulationWorld& w) {
             // 150 % is held to 100 %, so all 400 peasants move and the workers become 300 + 400 =
             // 700.
             return w.state(3)->PopPeasants == 0 && w.state(3)->PopWorkers == 700;
         },
         thousand},
        {"a change of 1000 at 50 % adds 5", kshIn3 + "ChgPopDataByEthnic = 2;1000;0;0", 0,
         "ChgPopDataByEthnic: Kettle new Contentment value:  25",
         [](PopulationWorld& w) { return w.state(3)->Contentment == 25; },
         [thousand](PopulationWorld& w) {
             // The change is given in hundredths of a point and weighted by the group's share:
             // 1000 is 10 points, half of that is 5, and 20 + 5 = 25.
             thousand(w);
             w.state(3)->SetContentment(20);
         }},
        {"a group not present changes nothing", kshIn3 + "ChgPopDataByReligion = 3;0;900;900", 0,
         "new Militancy value:  0", [](PopulationWorld& w) { return w.state(3)->Education == 0; },
         [thousand](PopulationWorld& w) {
             // Religion 3 has no share here, so even large changes weigh nothing and both values
             // stay at 0.
             thousand(w);
             w.state(3)->SetEducation(0);
             w.state(3)->SetMilitancy(0);
         }},
        {"shares: removed below 1, never made by a removal",
         kshIn3 + "ChgPopReligions = 0;-200;3|-5\nChgPopEthnics = 4;30", 0,
         "ChgPopEthnics Kettle Ethnic of alias 4 changed by: 30 %",
         [](PopulationWorld& w) {
             // Religion 0 falls from 100 below 1 and is dropped, and religion 3 is not created by
             // a negative change. The new ethnic group is stored at 30 as given, not scaled down
             // to fit beside the existing 50 and 50.
             return w.state(3)->ReligionShares.Count() == 0 &&
                    w.state(3)->EthnicShares.GetValue(4) == 30;
         },
         thousand},
    };
    runCases(*this, cases, [this](const std::string& t) { return run(t); });

    // A change of 100 at 50 % adds 0.5: 0 or 1.
    thousand(*this);
    // The starting value has to be set again, since the rows above have changed it, and the two
    // accepted results are 20 and 21.
    state(3)->SetContentment(20);
    ASSERT_EQ(run(popActions(kshIn3 + "ChgPopDataByEthnic = 2;100;0;0")).errors, 0);
    EXPECT_TRUE(state(3)->Contentment == 20 || state(3)->Contentment == 21);

    // Below social mode 2 the classes change but not the stored total.
    Settings().rulSocialMode = 0;
    // Called after the mode is changed, so that classes and stored total both start at 1,000 under
    // the new mode.
    thousand(*this);
    const RunResult low = run(popActions(kshIn3 + "ChgPopulation = 200;-1;-1"));
    // The line reports the stored total, which is why it says 1,000 although the classes have
    // grown to 1,200.
    EXPECT_TRUE(hasLine(low.lines, "new population:  1000"));
    EXPECT_EQ(state(3)->GetStoredPopulation(), 1000);
    EXPECT_EQ(state(3)->PopServiles + state(3)->PopPeasants + state(3)->PopWorkers +
                  state(3)->PopMiddle + state(3)->PopUpper + state(3)->PopAristos,
              1200);
}

TEST_F(PopulationWorld, ChgPopulationRepeatsUnderASeedAndPlacesLargeAmounts) {
    ASSERT_TRUE(loaded);
    Settings().rulSocialMode = 2;
    // Runs the same change from the same start and returns the resulting classes by value, so two
    // runs can be compared class by class.
    auto once = [&] {
        classes(3, {100, 400, 300, 100, 50, 50});
        // The seed is set immediately before the run, so that the random draws which spread people
        // over the classes begin at the same point each time.
        RandomState().RandSeed = 4242;
        EXPECT_EQ(run(popActions(kshIn3 + "ChgPopulation = 777;1;1")).errors, 0);
        const TRegionCmn& s = *state(3);
        return std::array<int32_t, 6>{s.PopServiles, s.PopPeasants, s.PopWorkers,
                                      s.PopMiddle,   s.PopUpper,    s.PopAristos};
    };
    // Each call restores its classes and seed itself, so the two do not depend on the order in
    // which they are evaluated.
    EXPECT_EQ(once(), once());
    // Needed because the calls above leave 1,777 people in the region.
    classes(3, {100, 400, 300, 100, 50, 50});
    ASSERT_EQ(run(popActions(kshIn3 + "ChgPopulation = 5000000;1;1")).errors, 0);
    // All 5,000,000 must arrive on top of the 1,000, with nobody lost in spreading so large an
    // amount over the classes.
    EXPECT_EQ(state(3)->GetPopulation(), 5001000);
}
