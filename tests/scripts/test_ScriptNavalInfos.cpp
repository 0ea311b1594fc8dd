// Naval pools, blockades and morale levels; the transport, revolter,
// uprising and scorched-earth texts of a faction, on the demo game.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "factions/UFaction.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "scripts/ActionWorld.h"
#include "support/TestSupport.h"
#include "world/UMap.h"

using scripttest::ActionWorld;
using scripttest::hasLine;
using scripttest::RunResult;

namespace {

// Adds nothing to ActionWorld; it gives these tests a suite name of their own.
class NavalWorld : public ActionWorld {};

// Reads a missing key as INT_MIN, so a test can tell it from a stored 0. A stored INT_MIN would
// look the same as a missing key.
int32_t valueOf(const TDoubleList& list, int32_t key) {
    int32_t v = 0;
    return list.TryGetValue(key, v, INT_MIN) ? v : INT_MIN;
}

}  // namespace

TEST_F(NavalWorld, RegionValuesDistantBlockadesAndMoraleLevels) {
    ASSERT_TRUE(loaded);
    const int32_t last = TMap::RegionCount() - 1;
    // Region numbers run up to the count minus one, so this is the first one that must be refused.
    const std::string beyond = std::to_string(last + 1);
    struct Case {
        const char* name;
        std::string body;
        int32_t errors;
        std::vector<std::string> lines;
        std::function<void()> check;
    };
    // The rows run in order on one game, and what one stores is still there for the next. A pool
    // value of 0 removes the region's entry instead of storing 0. An odd list is turned down as a
    // whole, so even its complete first pair 12;5 is not stored. Without a faction the pool
    // command only warns, whereas the morale command counts an error.
    const std::vector<Case> cases = {
        {"a pair set and cleared in one line",
         "SetNavalPool = 12;5;12;0",
         0,
         {"Naval Pools set to: 5", "Naval Pools set to: 0"},
         [&] { EXPECT_FALSE(ksh().NavalPoolRegions.ContainsKey(12)); }},
        {"a bad second pair after a good one",
         "SetBlockades = 12;3|" + beyond + ";1",
         1,
         {"SetBlockades: ", "=> SetBlockades: The Region UID is not valid."},
         [&] {
             // Pairs are stored one at a time and nothing is undone: 12;3 stays although the pair
             // after it is refused. A bar separates values just as a semicolon does.
             EXPECT_EQ(valueOf(ksh().BlockadeRegions, 12), 3);
             EXPECT_EQ(ksh().BlockadeRegions.Count(), 1);
         }},
        {"region 0 on a faction list, a negative modifier replacing",
         "AddHarborNoBlock = 0;4\nAddHarborNoBlock = 0;-7\nAddHarborBlockaded = 0;2",
         0,
         {"AddHarborNoBlock: ", "Blockade modifier set to: -7"},
         [&] {
             // The second modifier replaces the first; adding them would give -3. Region 0 is a
             // valid key on these lists, unlike in the distant blockades below.
             EXPECT_EQ(valueOf(ksh().HarborNoBlockAdj, 0), -7);
             EXPECT_EQ(valueOf(ksh().HarborBlockadedAdj, 0), 2);
         }},
        {"an odd list",
         "SetNavalPool = 12;5;13",
         1,
         {"Need to give pairs of Region UID & value."},
         [&] { EXPECT_FALSE(ksh().NavalPoolRegions.ContainsKey(12)); }},
        {"no faction only warns",
         "-SetNavalPool = 12;5",
         0,
         {"[Warning] SetNavalPools: No faction selected"},
         [] {}},
        {"distant blockade given twice",
         "-SetDistantBlockades = 30;31;30;31",
         0,
         {"can distant blockade"},
         [&] {
             // The list holds a pair once, however often it is given.
             EXPECT_EQ(std::count(game->DistantBlockades.begin(), game->DistantBlockades.end(),
                                  std::pair<int32_t, int32_t>{30, 31}),
                       1);
         }},
        {"region 0 as the source",
         "-SetDistantBlockades = 0;31",
         1,
         {"=> SetDistantBlockades: The Source UID is not valid"},
         [] {}},
        {"region 0 as the destination after a good pair",
         "-SetDistantBlockades = 32;33;30;0",
         1,
         {"=> SetDistantBlockades: The Destination UID is not valid"},
         [&] {
             // As with the faction lists, the good pair 32;33 is kept and only the pair with
             // region 0 is left out.
             const auto& list = game->DistantBlockades;
             EXPECT_NE(std::find(list.begin(), list.end(), std::pair<int32_t, int32_t>{32, 33}),
                       list.end());
             EXPECT_EQ(std::find(list.begin(), list.end(), std::pair<int32_t, int32_t>{30, 0}),
                       list.end());
         }},
        {"morale levels at the limits, changed beyond them",
         "SetMoraleLevels = -2147483648;2147483647\nChgMoraleLevels = -10;5",
         0,
         {"Set Morale Levels: ", "Change Morale Levels: "},
         [&] {
             // Changes saturate: -10 below INT_MIN and 5 above INT_MAX leave both levels at their
             // limits instead of wrapping to the other end.
             EXPECT_EQ(ksh().GetInt(fiLoseMoraleLevel), INT_MIN);
             EXPECT_EQ(ksh().GetInt(fiWinMoraleLevel), INT_MAX);
         }},
        {"morale levels changed",
         "SetMoraleLevels = 20;80\nChgMoraleLevels = -10;5",
         0,
         {"Lose =  10 Win =  85"},
         [&] {
             // 20 minus 10 gives 10, and 80 plus 5 gives 85.
             EXPECT_EQ(ksh().GetInt(fiLoseMoraleLevel), 10);
             EXPECT_EQ(ksh().GetInt(fiWinMoraleLevel), 85);
         }},
        {"morale levels: one value and no faction",
         "-SetMoraleLevels = 5\nChgMoraleLevels = 1;2",
         2,
         {"=> Set Morale Levels , Syntax is", "=> Change Morale Levels: No faction selected"},
         [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = act(c.body);
        EXPECT_EQ(r.errors, c.errors) << ::testing::PrintToString(r.lines);
        // Each text must turn up somewhere in the output; their order is not checked.
        for (const std::string& l : c.lines) EXPECT_TRUE(hasLine(r.lines, l)) << l;
        // Runs after the script, as the checks read the game's state at the time of the call and
        // not when the table was built.
        c.check();
    }
    // A pair reported twice: both lines stand.
    const RunResult twice = act("-SetDistantBlockades = 34;35;34;35");
    // The report is written for each pair given, even where the list already holds it, so the
    // number of lines is no measure of the number of blockades.
    EXPECT_EQ(std::count_if(twice.lines.begin(), twice.lines.end(),
                            [](const std::string& l) {
                                return l.find("can distant blockade") != std::string::npos;
                            }),
              2);
}

TEST_F(NavalWorld, TransportRevolterUprisingAndScorchedEarthTexts) {
    ASSERT_TRUE(loaded);
    const int32_t defs = UnitDefs().Count();
    // The commands below use unit definitions 1 to 3 as valid numbers, so these have to exist.
    ASSERT_GT(defs, 3);
    // The tag of definition 1 is read from the data. The uprising text further down stores that
    // definition's number in place of the tag.
    const std::string tag = FactionDefs().At(1)->FactionTag;

    // Three transport parameters: the naval asset is -1; a fourth is
    // stored and not shown.
    RunResult r = act("SetTrsAssetsInfos = 1;2;3");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(ksh().GetText(ftTransportAssets), "1|2|3|-1");
    r = act("SetTrsAssetsInfos = 0;1;2;3");
    // Zero is accepted for the rail asset, while the refused table below shows it rejected for the
    // supply and naval ones.
    EXPECT_EQ(ksh().GetText(ftTransportAssets), "0|1|2|3");
    EXPECT_TRUE(hasLine(r.lines, "New UIDs for Rail, River, Supply assets are: 0 1 2"));
    EXPECT_FALSE(hasLine(r.lines, "are: 0 1 2 3"));
    // A supply network of another sub-type is logged and stored all the same.
    int32_t notSupply = -1;
    // Looks for a definition whose first model exists and has a sub-type other than 5, the supply
    // one. It starts at 1 because 0 is refused as a supply asset and would never get as far as the
    // sub-type check.
    for (int32_t i = 1; i < defs && notSupply < 0; ++i)
        if (const TModel* m = UnitDefs().At(i)->GetFirstModel(); m && m->SubType != 5)
            notSupply = i;
    ASSERT_GE(notSupply, 1);
    {
        // Limited to this block, so the capture sees just the one command that is expected to log.
        orbtest::LogCapture log;
        r = act("SetTrsAssetsInfos = 1;2;" + std::to_string(notSupply));
        EXPECT_EQ(r.errors, 0);
        EXPECT_TRUE(log.contains("UnitDef must be of supply subtype"));
        EXPECT_EQ(ksh().GetText(ftTransportAssets), "1|2|" + std::to_string(notSupply) + "|-1");
    }

    struct Refused {
        std::string body;
        std::string line;
    };
    // Definitions are numbered from 0, so the count is the first number out of range.
    const std::string over = std::to_string(defs);
    // Every row must give exactly one error. The transport rows put a bad number in one place at a
    // time, and the message has to name that asset. Tags, unlike component names and event names,
    // are matched with regard to case.
    const Refused refused[] = {
        {"SetTrsAssetsInfos = 1;2", "need to have exactly 3 parameters"},
        {"SetTrsAssetsInfos = 1;2;0",
         "the Supply Asset UnitDef UID given is either equals to zero"},
        {"SetTrsAssetsInfos = 1;2;3;0", "the Naval Asset UnitDef UID given is either equals"},
        {"SetTrsAssetsInfos = " + over + ";2;3", "the Rail Asset UnitDef UID given"},
        {"SetTrsAssetsInfos = 1;-1;3", "the River Asset UnitDef UID given"},
        {"-SetTrsAssetsInfos = 1;2;3", "SetTRSAssetsInfos command, no faction selected"},
        {"SetRevoltersInfos = 1;2;3", "Syntax is SetRevolterInfos"},
        {"SetRevoltersInfos = " + over + ";2;3;4", "the UnitDef UID given is either negative"},
        {"SetUprisingInfos = 1;2;" + over + ";" + tag + ";5", "One of the UnitDef UID given"},
        // The tag in another case names no definition: the tag as written.
        {"SetUprisingInfos = 1;2;3;" + plat::asciiLower(tag) + ";5",
         "FactionDef UID given is either negative or above the Factions definitions UID.  " +
             plat::asciiLower(tag)},
    };
    // Taken just before the refused commands. The transport text here is the one with the
    // non-supply unit, so a partial write by any row would show up in the comparison after the
    // loop.
    const std::string transport = ksh().GetText(ftTransportAssets);
    const std::string revolt = ksh().GetText(23), uprising = ksh().GetText(49);
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.body);
        r = act(c.body);
        EXPECT_EQ(r.errors, 1);
        EXPECT_TRUE(hasLine(r.lines, c.line)) << ::testing::PrintToString(r.lines);
    }
    EXPECT_EQ(ksh().GetText(ftTransportAssets), transport);
    EXPECT_EQ(ksh().GetText(23), revolt);
    EXPECT_EQ(ksh().GetText(49), uprising);

    // The texts keep their field order whatever the setters' argument order.
    r = act("SetRevoltersInfos = 2;30;40;50\nSetUprisingInfos = 1;2;3;" + tag + ";700");
    EXPECT_EQ(r.errors, 0);
    // The four values are stored exactly in the order given.
    EXPECT_EQ(ksh().GetText(23), "2|30|40|50");
    // Three units are spread over eight fields, the third filling the remaining five: 1, 2, 3,
    // then 3 five more times. After them come the faction definition number 1, found from the tag,
    // then 700 and the fixed place holders.
    EXPECT_EQ(ksh().GetText(49), "1|2|3|3|3|3|3|3|1|700|PH1|PH2|PH3|PH4|PH5|PH6");
    EXPECT_TRUE(hasLine(r.lines, "Receiving Faction 1 "));

    // Nine parameters: five values, the place holders ignored; any single
    // word stores zeros and reports them.
    r = act("SetScorchEarthInfos = 10;20;30;40;50;a;b;c;d");
    // The letters a to d are dropped and the fixed names written in their place, so a script
    // cannot change them.
    EXPECT_EQ(ksh().GetText(ftScorchedEarth),
              "10|20|30|40|50|Scorched1|Scorched2|Scorched3|Scorched4");
    EXPECT_TRUE(hasLine(r.lines,
                        "SupplyLossPercent: 10 PillageChance: 20 DepotBurnChance: 30 "
                        "FortBurnChance: 40 VillageBurnChance: 50"));
    r = act("SetScorchEarthInfos = Nothing");
    // All five values are overwritten with zeros; nothing of the 10 to 50 stored before survives.
    EXPECT_EQ(ksh().GetText(ftScorchedEarth), "0|0|0|0|0|Scorched1|Scorched2|Scorched3|Scorched4");
    EXPECT_TRUE(hasLine(r.lines, "SupplyLossPercent: 0 PillageChance: 0"));
    // The step of 8 tries just 2 and 10 parameters: one more than the single word and one more
    // than the full nine.
    for (int n = 2; n <= 10; n += 8) {
        std::string body = "SetScorchEarthInfos = 1";
        // The body already holds one value, so n - 1 more make n.
        for (int i = 1; i < n; ++i) body += ";1";
        r = act(body);
        EXPECT_EQ(r.errors, 1) << n;
        EXPECT_TRUE(hasLine(r.lines, "=> SetScorchEarthInfos, Syntax is either")) << n;
    }
    // Still the zeros from the single word: neither refused command stored any of its ones.
    EXPECT_EQ(ksh().GetText(ftScorchedEarth), "0|0|0|0|0|Scorched1|Scorched2|Scorched3|Scorched4");
}
