// The region list by hand and the weighted pick from it.
#include <gtest/gtest.h>

#include <algorithm>

#include "factions/UFaction.h"
#include "scripts/ScriptHarness.h"
#include "world/URegion.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// The counter is static, so a second call names its event L2 where the first had L1, and the
// numbering goes on across the tests of this program. The body must bring its own line end,
// because EndEvent follows it directly.
std::string listEvent(const std::string& body) {
    static int n = 0;
    return "StartEvent = L" + std::to_string(++n) + "|99|0|NULL|NULL|NULL|NULL\nActions\n" + body +
           "EndEvent\n";
}

plat::TStringList opts(std::initializer_list<const char*> items) {
    plat::TStringList p;
    for (const char* i : items) p.Add(i);
    return p;
}

class RegListWorld : public ScriptWorld {
protected:
    // The draw's weights for the list under the options (Keshan selected).
    std::vector<int32_t> weights(const std::vector<int32_t>& list,
                                 std::initializer_list<const char*> options = {}) {
        TScriptEngine& e = engine();
        // No script line runs here, so the faction is put in place by hand before the weights are
        // asked for.
        e.CurrentFaction = e.FactionByTag("KSH");
        e.RegionList.Clear();
        for (int32_t uid : list) e.RegionList.Add(uid);
        std::vector<int32_t> out;
        // Only the second half of each pair is kept. An entry the draw passes over therefore
        // shortens the result and leaves no gap or zero in it.
        for (const auto& c : e.RegListWeights(opts(options))) out.push_back(c.second);
        return out;
    }
};

}  // namespace

TEST_F(RegListWorld, AddingRegionsAndAreas) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    struct Case {
        const char* line;
        std::vector<int32_t> list;
        int32_t errors;
        const char* reportLine;
    };
    // Two kinds of bad input are told apart: "x" is dropped without an error, while 420 counts
    // one, yet the 3 before it stays in the list in both cases.
    const Case cases[] = {
        {"AddToRegList = 3;5;x", {3, 5}, 0, "Add to Region List: Added 3 in the current regions"},
        {"AddToRegList = 3;420", {3}, 1, "region UID outside the map: 420"},
        {"AddToRegList", {}, 1, nullptr},
        {"AddToRegListFromAreas = 9;4", {36, 38, 40, 4, 5, 6, 11, 12, 13}, 0, nullptr},
        // Read quietly: "1-2" is an unknown area, the areas before it stay.
        {"AddToRegListFromAreas = 9;1-2;4", {36, 38, 40}, 1, "Unknown area alias 1-2"},
        {"AddToRegListFromAreas = AreaCapitalOnly;9", {}, 1, "Unknown area alias AreaCapitalOnly"},
    };
    for (const Case& c : cases) {
        // The expected lists hold only the regions of their own line, so nothing of one case may
        // reach the next.
        RunResult r = run(listEvent(std::string("SelectFaction = KSH\n") + c.line + "\n"));
        SCOPED_TRACE(c.line);
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(e.RegionList.Values(), c.list);
        if (c.reportLine) {
            EXPECT_TRUE(hasLine(r.lines, c.reportLine));
        }
    }
    // One capital per area.
    run(listEvent("SelectFaction = KSH\nAddToRegListFromAreas = 9;4;AreaCapitalOnly\n"));
    // The count must be right before the first item is read. Either of areas 9 and 4 gives one
    // region, and area 9 may give 36, 38 or 40.
    ASSERT_EQ(e.RegionList.Count(), 2);
    EXPECT_TRUE(e.RegionList.Items(0) == 36 || e.RegionList.Items(0) == 38 ||
                e.RegionList.Items(0) == 40);
}

TEST_F(RegListWorld, PickWeights) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(weights({3, 4, 5}), (std::vector<int32_t>{100, 66, 33}));
    // A long list falls by 2 a place and is held at 100: index 11 has 98, and 48 places later
    // index 59 has 98 - 96 = 2.
    std::vector<int32_t> sixty(60, 3);
    const std::vector<int32_t> w = weights(sixty);
    ASSERT_EQ(w.size(), 60u);
    EXPECT_EQ(std::count(w.begin(), w.begin() + 11, 100), 11);
    EXPECT_EQ(w[11], 98);
    EXPECT_EQ(w.back(), 2);
    // Entries beyond the map are passed over.
    EXPECT_EQ(weights({3, 999, -4, 5}).size(), 2u);
    // Loyalty read as -1 multiplies by 101; a loyalty of 100 by 0.
    TFaction* ksh = engine().FactionByTag("KSH");
    // The factor is 100 minus the loyalty, and the highest product is scaled to 100: 5000 * 100 /
    // 10100 is 49.5, cut to 49.
    ksh->Regions.Fetch(3, true)->Loyalty = -1;
    ksh->Regions.Fetch(4, true)->Loyalty = 100;
    ksh->Regions.Fetch(5, true)->Loyalty = 50;
    // 10100, 0 and 5000 before scaling.
    EXPECT_EQ(weights({3, 4, 5}, {"NoBasicBias", "FavorLackLoyalty"}),
              (std::vector<int32_t>{100, 0, 49}));
}

TEST_F(RegListWorld, PickFallsBackToNeighboursAndKeepsTheList) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    // No city anywhere in the list: every weight 0, so a land neighbour.
    RunResult r =
        run(listEvent("SelectFaction = KSH\nAddToRegList = 1\n"
                      "PickFromRegList = FavorCityLevel;NotAdj\n"));
    // NotAdj rules out the neighbours, so nothing is selected and the list ends up empty.
    EXPECT_TRUE(hasLine(r.lines, "no valid selection"));
    EXPECT_EQ(e.RegionList.Count(), 0);
    EXPECT_EQ(e.SelectedRegion(), nullptr);
    r = run(listEvent("SelectFaction = KSH\nAddToRegList = 1\nPickFromRegList = FavorCityLevel\n"));
    ASSERT_NE(e.SelectedRegion(), nullptr);
    // The picked region must be one of region 1's own neighbours. Which one is left open, as the
    // pick is a draw.
    TRegion* one = e.CurrentFaction->Regions.Fetch(1, true);
    EXPECT_NE(std::find(one->AdjacentRegions.begin(), one->AdjacentRegions.end(),
                        e.CurrentFaction->Regions.Fetch(e.SelectedRegionUID(), false)),
              one->AdjacentRegions.end());
    r = run(listEvent("SelectFaction = KSH\nAddToRegList = 3;4\nPickFromRegList\n"));
    EXPECT_TRUE(e.SelectedRegionUID() == 3 || e.SelectedRegionUID() == 4);
    // A pick that succeeds leaves both entries in the list.
    EXPECT_EQ(e.RegionList.Count(), 2);
    // This event selects no faction, and the one selected by the run before does not carry over.
    r = run(listEvent("PickFromRegList\n"));
    EXPECT_TRUE(hasLine(r.lines, "[Warning]  Pick From Region List: No faction selected"));
}
