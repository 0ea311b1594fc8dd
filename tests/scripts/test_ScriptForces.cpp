// Selecting forces in scripts: groups, units, the most numerous group and
// the elements gathered under SelectSubUnits' options, on the demo game
// (Keshan friend of Orvali and enemy of Tamrik, Vessera neutral).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobVar.h"
#include "scripts/ScriptHarness.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

std::string forcesEvent(const std::string& body) {
    static int n = 0;
    return "StartEvent = F" + std::to_string(++n) + "|99|0|NULL|NULL|NULL|NULL\nActions\n" + body +
           "EndEvent\n";
}

class ForcesWorld : public ScriptWorld {
protected:
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    std::vector<int32_t> selectedUIDs() {
        std::vector<int32_t> out;
        for (const TSubUnit* e : engine().SelectedSubUnits) out.push_back(e->UID);
        return out;
    }
    TGroup* groupOf(const char* t, int32_t index) { return tag(t)->GetGroup(index); }
    // The faction's elements in the region (-1: everywhere), counted from the
    // game, so that stacks the demo gains do not shift the expectations.
    int32_t elementsOf(const char* t, int32_t region) {
        int32_t n = 0;
        TFaction* f = tag(t);
        for (int32_t i = 0; i < f->GroupCount(); ++i) {
            const TGroup* g = f->GetGroup(i);
            if (region >= 0 && g->StartSubSpace != region) continue;
            for (int32_t u = 0; u < g->Count(); ++u) n += g->Get(u)->Count();
        }
        return n;
    }
};

}  // namespace

TEST_F(ForcesWorld, SelectSubUnitsOptions) {
    ASSERT_TRUE(loaded);
    // Keshan's 1. Horde Riders (six elements) fixed for good, beside the raft
    // flotilla the demo holds in the Gull Sound (26) for the turn.
    groupOf("KSH", 0)->Get(1)->Fixing = 999;
    const int32_t keshanElements = elementsOf("KSH", -1), inIlbegPlain = elementsOf("KSH", 10);
    const int32_t heldInTheGullSound = elementsOf("KSH", 26);
    ASSERT_GT(heldInTheGullSound, 0);
    const int32_t tamrikElements = elementsOf("TAM", -1);
    ASSERT_EQ(groupOf("KSH", 0)->Get(1)->Count(), 6);
    struct Case {
        const char* options;
        int32_t count;
        // The leading elements, when they matter: a unit's name and the
        // element's index in it.
        std::vector<std::pair<const char*, int32_t>> first;
        int32_t errors;
        const char* selectedTag;  // the faction selected afterwards
    };
    const Case cases[] = {
        // Leaders of every faction, in region order (1, 8, 15, 17, 19, 22,
        // 38): the steppe's four marshals first; the chieftain dug in at
        // Deepholt (17); the fifth marshal rides to Clanhold (19).
        {"EveryOne;Families 0",
         11,
         {{"21. Keshan Steppe Marshal", 0},
          {"23. Keshan Steppe Marshal", 0},
          {"25. Keshan Steppe Marshal", 0},
          {"27. Keshan Steppe Marshal", 0},
          {"1. Keshan Khan", 0},
          {"4. Orvali Admiral", 0},
          {"V. Tamrik Chieftain", 0},
          {"29. Keshan Steppe Marshal", 0},
          {"I. Tamrik Chieftain", 0},
          {"1. Orvali Admiral", 0},
          {"1. Vesseran Sea Captain", 0}},
         0,
         "VES"},
        // Every element of the clans, the only enemy.
        {"Enemy", tamrikElements, {{"III. Tamrik Kite Wing", 0}}, 0, "TAM"},
        // "EnemyNeutral" holds "Enemy": neutral Vessera stays out.
        {"EnemyNeutral", tamrikElements, {{"III. Tamrik Kite Wing", 0}}, 0, "TAM"},
        {"FriendOnly", 40, {{"4. Orvali Admiral", 0}}, 0, "ORV"},
        {"FriendAndSelf;Families 0",
         8,
         {{"21. Keshan Steppe Marshal", 0},
          {"23. Keshan Steppe Marshal", 0},
          {"25. Keshan Steppe Marshal", 0},
          {"27. Keshan Steppe Marshal", 0},
          {"1. Keshan Khan", 0},
          {"4. Orvali Admiral", 0},
          {"29. Keshan Steppe Marshal", 0},
          {"1. Orvali Admiral", 0}},
         0,
         "ORV"},
        {"Enemy;FriendOnly", 0, {}, 1, "KSH"},
        {"OnlyFixed;OnlyNotFixed", 0, {}, 1, "KSH"},
        {"Families 0;Models 7", 0, {}, 1, "KSH"},
        {"Region 8", 18, {{"1. Keshan Khan", 0}}, 0, "KSH"},
        {"Region10", inIlbegPlain, {{"4. Keshan Horde Riders", 0}}, 0, "KSH"},
        // "Regions" is no "Region" option: the whole map, not region 0.
        {"Regions 12", keshanElements, {{"12. Keshan Remount Camp", 0}}, 0, "KSH"},
        {"Region 420", 0, {}, 1, "KSH"},
        {"Area 3;Families 53", 29, {{"14. Keshan Lancer Host", 0}}, 0, "KSH"},
        {"Area 77", 0, {}, 1, "KSH"},
        {"Area", 0, {}, 1, "KSH"},
        {"Group", 0, {}, 1, "KSH"},
        {"OnlyFixed", 6 + heldInTheGullSound, {{"2. Keshan Horde Riders", 0}}, 0, "KSH"},
        {"OnlyPermFixed", 6, {{"2. Keshan Horde Riders", 0}}, 0, "KSH"},
        {"OnlyNPermFixed", keshanElements - 6, {}, 0, "KSH"},
        {"UniqueName Keshan   Khan", 1, {{"1. Keshan Khan", 0}}, 0, "KSH"},
        {"EveryOne;FactionTags orv", 28, {{"4. Orvali Admiral", 0}}, 0, "ORV"},
        // Two numbers: the cohesion must be exactly 0: the tower and the two
        // foot companies of the siege train thirty turns from ready.
        {"HealthCohPerc 0 100", 3, {}, 0, "KSH"},
        {"HealthCohPerc 0 100 0 100;Region 8", 18, {}, 0, "KSH"},
        {"EveryOne;Domains 2;Families 93", 6, {{"1. Orvali Galley Squadron", 0}}, 0, "ORV"},
    };
    for (const Case& c : cases) {
        RunResult r = run(
            forcesEvent(std::string("SelectFaction = KSH\nSelectSubUnits = ") + c.options + "\n"));
        SCOPED_TRACE(c.options);
        EXPECT_EQ(r.errors, c.errors);
        const std::vector<int32_t> got = selectedUIDs();
        EXPECT_EQ(static_cast<int32_t>(got.size()), c.count);
        for (size_t i = 0; i < c.first.size() && i < got.size(); ++i)
            EXPECT_EQ(got[i], elementUID(c.first[i].first, c.first[i].second));
        ASSERT_NE(engine().CurrentFaction, nullptr);
        EXPECT_EQ(engine().CurrentFaction->GetTag(), c.selectedTag);
        if (c.count == 0) {
            EXPECT_EQ(engine().CurrentGroup, nullptr);
            EXPECT_EQ(engine().RegionList.Count(), 0);
        } else {
            EXPECT_EQ(engine().CurrentSubUnit->UID, got.back());
        }
    }
}

TEST_F(ForcesWorld, SelectSubUnitsKeepsTheSearchWithoutUpdateAndFeedsTheRegistry) {
    ASSERT_TRUE(loaded);
    RunResult r =
        run(forcesEvent("SelectFaction = KSH\nRegActivate = 7\n"
                        "SelectSubUnits = Region 8;noSelectorUpdate\n"));
    TScriptEngine& e = engine();
    EXPECT_EQ(e.SelectedSubUnits.size(), 18u);
    EXPECT_EQ(e.CurrentSubUnit, nullptr);
    EXPECT_EQ(e.RegionList.Values(), std::vector<int32_t>{8});
    EXPECT_EQ(e.Registries[7], 18);
    EXPECT_TRUE(hasLine(r.lines, "SelectSubUnits Registry 7 used, adding 18 to it"));
    EXPECT_TRUE(
        hasLine(r.lines, "SelectSubUnits finished Regions Selected: 1 SubUnits Selected: 18"));
    // The selected group alone, in its region.
    run(forcesEvent("SelectFaction = TAM\nSelectGroup = " +
                    std::to_string(groupUIDOf("Grey Tarn Band")) + "\nSelectSubUnits = Group\n"));
    EXPECT_EQ(e.SelectedSubUnits.size(), 4u);
    EXPECT_EQ(e.RegionList.Values(), std::vector<int32_t>{13});
    EXPECT_EQ(e.SelectedRegionUID(), 13);
}

TEST_F(ForcesWorld, SelectSubUnitsReportsEachElementAndTheRegionsInOrder) {
    ASSERT_TRUE(loaded);
    // A name holding "=>" makes its line an error line, which saves the
    // report on the spot: the file then ends at that line.
    TUnit* tamrik = unitNamed("I. Tamrik Chieftain");
    ASSERT_NE(tamrik, nullptr);
    tamrik->Get(0)->Name = "Tarn => Chief";
    const std::string name = GlobVar().ResSctReportPath + "\\Leaders.txt";
    std::vector<std::string> saved;
    engine().OnHandler = [&](const TKeywordRow& row) {
        if (std::string(row.Name) == "RegInit") saved = fileLines(name);
    };
    const RunResult r = run(forcesEvent("SelectFaction = KSH\nSelectSubUnits = EveryOne;Families "
                                        "0\nRegInit = 1\n"),
                            name);
    engine().OnHandler = nullptr;
    const char* leaders[] = {"21. Keshan Steppe Marshal",
                             "23. Keshan Steppe Marshal",
                             "25. Keshan Steppe Marshal",
                             "27. Keshan Steppe Marshal",
                             "1. Keshan Khan",
                             "4. Orvali Admiral",
                             "V. Tamrik Chieftain",
                             "29. Keshan Steppe Marshal",
                             "I. Tamrik Chieftain",
                             "1. Orvali Admiral",
                             "1. Vesseran Sea Captain"};
    constexpr int32_t count = static_cast<int32_t>(std::size(leaders));
    // The renamed chieftain's line is the error line that saves the report.
    constexpr int32_t chieftain = 8;
    std::vector<std::string> expected;
    for (int32_t k = 0; k < count; ++k) {
        const TSubUnit* e = unitNamed(leaders[k])->Get(0);
        expected.push_back("Line 3:  SelectSubUnits " + std::to_string(e->UID) + " " + e->Name +
                           " added, List Count now at: " + std::to_string(k + 1));
    }
    const auto first = std::find(r.lines.begin(), r.lines.end(), expected[0]);
    ASSERT_LE(first + count, r.lines.end());
    EXPECT_EQ(std::vector<std::string>(first, first + count), expected);
    EXPECT_EQ(saved, std::vector<std::string>(r.lines.begin(), first + chieftain + 1));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(engine().RegionList.Values(), (std::vector<int32_t>{1, 8, 15, 17, 19, 22, 38}));
}

TEST_F(ForcesWorld, SelectGroupAndUnitByUIDAndBind) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    const std::string khan = std::to_string(groupUIDOf("1. Keshan Khan"));
    RunResult r = run(forcesEvent("SelectFaction = KSH\nSelectGroup = " + khan + ";" +
                                  std::to_string(groupUIDOf("4. Keshan Horde Riders")) + "\n"));
    EXPECT_EQ(e.CurrentGroup, groupOf("KSH", 1));
    EXPECT_EQ(r.errors, 0);
    // An unknown last UID leaves no group.
    r = run(forcesEvent("SelectFaction = KSH\nSelectGroup = " + khan + ";42\n"));
    EXPECT_EQ(e.CurrentGroup, nullptr);
    EXPECT_TRUE(hasLine(r.lines, "Line 3:  => SelectGroups, no groups selected, criteria:  42"));
    // Bind names of objects made earlier in the run.
    r = run(forcesEvent("SelectFaction = KSH\nSelectRegion = 3\nCreateGroup = Host\nApply\n"
                        "CreateUnit = Rider\nSetType = 0\nApply\n") +
            forcesEvent("SelectFaction = KSH\nSelectGroup = Host\nSelectUnit = Rider\n"));
    EXPECT_EQ(r.errors, 0);
    ASSERT_NE(e.CurrentGroup, nullptr);
    EXPECT_EQ(e.CurrentGroup->UID, e.BindUID("Host"));
    ASSERT_NE(e.CurrentUnit, nullptr);
    EXPECT_EQ(e.CurrentUnit->UID, e.BindUID("Rider"));
    r = run(forcesEvent("SelectFaction = KSH\nSelectGroup\n"));
    EXPECT_EQ(r.errors, 2);
}

TEST_F(ForcesWorld, SelMostNumGroup) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    // Keshan's largest stack is the khan's household on the steppe, of 21
    // elements.
    RunResult r = run(forcesEvent("SelectFaction = KSH\nSelMostNumGroup\n"));
    ASSERT_NE(e.CurrentGroup, nullptr);
    EXPECT_EQ(e.CurrentGroup->UID, groupUIDOf("21. Keshan Steppe Marshal"));
    EXPECT_EQ(e.SelectedSubUnits.size(), 21u);
    EXPECT_EQ(e.SelectedRegionUID(), 1);
    // A tie: the khan's stack cut to 6 elements, the riders' to 4 and every
    // other stack to 6 or fewer; the earlier group of 6 stays.
    TGroup* g0 = groupOf("KSH", 0);
    TGroup* g1 = groupOf("KSH", 1);
    g0->DeleteUnit(g0->Get(2), false);
    g0->DeleteUnit(g0->Get(0), false);
    g1->DeleteUnit(g1->Get(1), false);
    g1->Get(0)->Delete(0);
    g1->Get(0)->Delete(0);
    auto elements = [](const TGroup* g) {
        int32_t n = 0;
        for (int32_t u = 0; u < g->Count(); ++u) n += g->Get(u)->Count();
        return n;
    };
    for (int32_t i = 2; i < tag("KSH")->GroupCount(); ++i) {
        TGroup* g = groupOf("KSH", i);
        while (elements(g) > 6 && g->Count() > 1) g->DeleteUnit(g->Get(g->Count() - 1), false);
    }
    run(forcesEvent("SelectFaction = KSH\nSelMostNumGroup\n"));
    EXPECT_EQ(e.CurrentGroup, g0);
    EXPECT_EQ(e.SelectedSubUnits.size(), 6u);
    // Naval groups left out by their kind; land kept.
    run(forcesEvent("SelectFaction = ORV\nSelMostNumGroup = RestrictToThisKind 0\n"));
    EXPECT_EQ(e.CurrentGroup, groupOf("ORV", 1));
    // The League's largest land stack: its marcher host.
    run(forcesEvent("SelectFaction = ORV\nSelMostNumGroup = RestrictToThisKind 2\n"));
    ASSERT_NE(e.CurrentGroup, nullptr);
    EXPECT_EQ(e.CurrentGroup->UID, groupUIDOf("4. Orvali Admiral"));
    // NoSelGroup with a group selected: nothing changes.
    r = run(forcesEvent("SelectFaction = ORV\nSelectGroup = " +
                        std::to_string(groupUIDOf("1. Orvali Galley Squadron")) +
                        "\nSelMostNumGroup = NoSelGroup\n"));
    EXPECT_EQ(e.CurrentGroup, groupOf("ORV", 1));
    EXPECT_TRUE(hasLine(r.lines, "[Warning] Select Most Numerous Group: Evaluation skipped"));
    r = run(forcesEvent("SelectFaction = ORV\nSelMostNumGroup = Area 77\n"));
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(e.CurrentGroup, nullptr);
}

TEST_F(ForcesWorld, SelUnitsInArea) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    struct Case {
        const char* params;
        int32_t errors;
        bool selects;
    };
    const Case cases[] = {
        {"3;-1;0", 0, true},    // Keshan's units in the steppe
        {"3;4;0", 0, false},    // no unit of that sub-type: nothing, quietly
        {"5;-1;0", 0, false},   // no Keshan unit there
        {"77;-1;0", 1, false},  // no such area
        {"x;-1;0", 1, false},   // not an area UID
        {"3;-1", 1, false},     // three parameters
    };
    for (const Case& c : cases) {
        e.CurrentUnit = nullptr;
        RunResult r = run(
            forcesEvent(std::string("SelectFaction = KSH\nSelUnitsInArea = ") + c.params + "\n"));
        SCOPED_TRACE(c.params);
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(e.CurrentUnit != nullptr, c.selects);
        if (e.CurrentUnit) {
            EXPECT_EQ(e.CurrentUnit->GetFaction(), tag("KSH"));
        }
    }
}
