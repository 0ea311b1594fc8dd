// The region conditions and the structure search they share with the
// structure counts.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "gamedb/UStrucDef.h"
#include "scripts/ScriptCondHarness.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using condtest::CondCase;

namespace {

class RegionCondWorld : public condtest::CondWorld {
protected:
    // Keshan and Tamrik on one side, Orvali and Vessera on the other; five
    // VP in Orvale (22), which is an Orvali objective and whose Orvali
    // record is besieged.
    void SetUp() override {
        ASSERT_TRUE(loaded);
        Settings().rulSimpleLoyalty = true;
        tag("KSH")->Side = 0;
        tag("TAM")->Side = 0;
        tag("ORV")->Side = 1;
        tag("VES")->Side = 1;
        game->RegionCmns->Get(22)->VP = 5;
        tag("ORV")->SetObjective(22, 5);
        TRegion* orvale = tag("ORV")->Regions.Find(22);
        orvale->WasBesieged = 1;
    }

    // The UIDs of the demo's structure definitions that the search of the
    // line's parameters matches.
    std::vector<int32_t> matching(const std::string& paramText) {
        const TScriptEngine::TStrucSearch s =
            engine().ReadStrucSearch(SplitScriptParams(paramText));
        std::vector<int32_t> out;
        for (int32_t i = 0; i < StrucDefs().Count(); ++i)
            if (s.Matches(StrucDefs().At(i))) out.push_back(StrucDefs().At(i)->UID);
        return out;
    }
};

}  // namespace

TEST_F(RegionCondWorld, StructureSearchReadsTheLastWordOfTheOrderAndItsValue) {
    ASSERT_TRUE(loaded);
    ASSERT_EQ(StrucDefs().Count(), 12);
    using V = std::vector<int32_t>;
    const struct {
        const char* params;
        V uids;
    } cases[] = {
        {"12;FACALL", V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},  // no search word: any
        {"12;FACALL;STRUCKIND 2", V{2}},                         // cities
        {"12;FACALL;StrucKind", V{0}},                           // no value: kind 0, harbours
        {"12;FACALL;STRUCKIND x", V{0}},                         // no number: 0
        {"12;FACALL;STRUCDEF 7", V{7}},
        {"12;FACALL;STRUCSUB 1", V{4, 5, 6}},
        {"12;FACALL;STRUCFAM 104", V{8, 10}},
        {"12;FACALL;STRUCATR *colextractres*", V{10}},  // an entry's first word, any case
        {"12;FACALL;STRUCATR 25", V{}},                 // a later word is no name
        // Two words: the later in the order decides, wherever it stands.
        {"12;STRUCFAM 100;STRUCKIND 2", V{0}},
        {"STRUCDEF 3;STRUCKIND 1", V{3}},
    };
    for (const auto& c : cases) EXPECT_EQ(matching(c.params), c.uids) << c.params;
    // The words of the search read stay in the engine's word list.
    engine().ReadStrucSearch(SplitScriptParams("1;STRUCATR *Harbour* extra"));
    EXPECT_EQ(engine().Word(1), "*Harbour*");
    EXPECT_EQ(engine().Word(2), "extra");
    // A structure without a definition is found only by the search for any.
    EXPECT_TRUE(engine().ReadStrucSearch(SplitScriptParams("1")).Matches(nullptr));
    EXPECT_FALSE(engine().ReadStrucSearch(SplitScriptParams("STRUCKIND 0")).Matches(nullptr));
}

TEST_F(RegionCondWorld, OwnerEnemiesVictoryPointsAndObjectives) {
    expectCases({
        {"EvalRgnOwned = 8", true, 0, "EvalRgnOwned: Checking 8 Yurtfield is owned True"},
        {"EvalRgnOwned = 11", false, 0, "EvalRgnOwned: Checking 11 Tamrik Vale is owned False"},
        {"EvalRgnOwned = 11;FriendToo", true, 0, ""},
        {"EvalRgnOwned = 11;NOT", true, 0, "is not owned True"},
        {"EvalRgnOwned = 22;FriendToo", false, 0, ""},
        // No owner, no friend.
        {"EvalRgnOwned = 0;FriendToo;NOT", true, 0, ""},
        {"EvalRgnOwned = 42", true, 1, "=> EvalRgnOwned: Param0 is not a known region"},
        {"EvalRgnOwned = -1", true, 1, "=> EvalRgnOwned: Param0 is not a known region"},
        {"EvalRgnOwned = $RGN_NOWHERE", true, 1, "RGN_NOWHERE"},
        {"EvalRgnOwned = 8;NOT;FriendToo;UpdateSel;x", true, 1,
         "=> EvalRgnOwned command, syntax is: EvalRgnOwned = RegionUID  [;NOT]"},
        {"NotEnemy = 8", true, 0,
         "NotEnemy: Checking 8 Yurtfield Not Enemy to  Keshan Horde: "
         "result is  True"},
        {"NotEnemy = 8;9", true, 1, "=> NotEnemy command, syntax is: NotEnemy = RegionUID"},
        {"EvalRgnVP = 8", false, 0, "EvalRgnVP: Checking 8 Yurtfield for the presence of VP False"},
        {"EvalRgnVP = 8;NOT", true, 0, "for the absence of VP True"},
        {"EvalRgnVP = 22", false, 0, ""},
        {"EvalRgnObj = 22;NOT", true, 0, "for the absence of objective True"},
    });
    expectCases(
        {
            {"EvalRgnVP = 22", true, 0,
             "EvalRgnVP: Checking 22 Orvale for the presence of VP True"},
            {"EvalRgnObj = 22", true, 0, "for the presence of objective True"},
            {"EvalRgnObj = 23", false, 0, ""},
        },
        "ORV");
    // Without a faction every check reports.
    expectCases({{"EvalRgnVP = 99;NOT;x", true, 3, "=> EvalRgnVP: No faction selected"}}, "");

    // NotEnemy makes the record it tests.
    ASSERT_EQ(tag("TAM")->Regions.Find(30), nullptr);
    cond("NotEnemy = 30", "TAM");
    EXPECT_NE(tag("TAM")->Regions.Find(30), nullptr);
}

TEST_F(RegionCondWorld, OwnedWithUpdateSelSelectsTheOwner) {
    TScriptEngine& e = engine();
    // An ally's region: the ally and its record become the selection.
    EXPECT_TRUE(cond("EvalRgnOwned = 11;FriendToo;UpdateSel").fired);
    EXPECT_EQ(e.CurrentFaction, tag("TAM"));
    EXPECT_EQ(e.SelectedRegion(), tag("TAM")->Regions.Find(11));
    // NOT fails on an owned region, and the selection is still updated.
    EXPECT_FALSE(cond("EvalRgnOwned = 8;NOT;UpdateSel", "KSH", "3").fired);
    EXPECT_EQ(e.SelectedRegionUID(), 8);
    // Not owned: nothing selected anew.
    EXPECT_FALSE(cond("EvalRgnOwned = 22;UpdateSel", "KSH", "3").fired);
    EXPECT_EQ(e.CurrentFaction, tag("KSH"));
    EXPECT_EQ(e.SelectedRegionUID(), 3);
}

TEST_F(RegionCondWorld, SiegesAndBlockades) {
    expectCases(
        {
            {"EvalBesieged", true, 0,
             "EvalBesieged: Checking 22 Orvale is this faction is under siege: 1000002 Orvali Sea "
             "League True"},
            {"EvalBesieged = NOT", false, 0, ""},
        },
        "ORV", "22");
    expectCases(
        {
            // Keshan's own record is not besieged, the owner's is.
            {"EvalBesieged", false, 0, "under siege: 1000001 Keshan Horde False"},
            {"EvalBesieged = ALL", true, 0, "under siege: 1000002"},
            {"EvalBesieged = a;b;c;d;e", true, 1,
             "=> EvalBesieged command, syntax is: EvalBesieged = [ALL] [;NOT]"},
        },
        "KSH", "22");
    expectCases(
        {
            {"EvalBesieged = ALL", false, 0,
             "EvalBesieged: Checking 0 Frostholm no faction owns a structure here False"},
            {"EvalBesieged = ALL;NOT", true, 0, ""},
            // No city: no faction to name.
            {"EvalBlockaded = ALL", false, 0,
             "EvalBlockaded: Checking 0 Frostholm no faction owns a city here False"},
        },
        "KSH", "0");
    expectCases({{"EvalBlockaded", true, 2, "=> EvalBlockaded: No region selected"}}, "");

    // Each run ends with the regions' refresh, which sets the harbours
    // working again: the blockade is laid before each line.
    const struct {
        const char* line;
        const char* faction;
        bool fired;
        const char* seen;
    } blockades[] = {
        {"EvalBlockaded", "ORV", true,
         "EvalBlockaded: Checking 22 Orvale if this faction is under blockade 1000002 Orvali Sea "
         "League True"},
        {"EvalBlockaded = ALL;NOT", "ORV", false, ""},
        {"EvalBlockaded", "KSH", false, "under blockade 1000001"},
        {"EvalBlockaded = ALL", "KSH", true, "under blockade 1000002"},
    };
    for (const auto& b : blockades) {
        tag("ORV")->Regions.Find(22)->HarborOperating = 0;
        const condtest::Outcome o = cond(b.line, b.faction, "22");
        EXPECT_EQ(o.fired, b.fired) << b.faction << ": " << b.line;
        if (*b.seen) {
            EXPECT_TRUE(scripttest::hasLine(o.lines, b.seen)) << b.line;
        }
    }
    tag("VES")->Regions.Find(38)->HarborOperating = 1;
    expectCases({{"EvalBlockaded = ALL", false, 0, "under blockade 1000004"}}, "VES", "38");
}

TEST_F(RegionCondWorld, StructuresFoundAndTheSelectionTheyLeave) {
    TScriptEngine& e = engine();
    expectCases({
        {"EvalRgnStruc = 22;FACALL;STRUCKIND 2", true, 0,
         "EvalRgnStruc: Checking 22 Orvale for the presence of a particular structure True"},
        {"EvalRgnStruc = 22;FACALL;STRUCKIND 1", false, 0, ""},
        {"EvalRgnStruc = 22;FACALL;STRUCKIND 1;NOT", true, 0,
         "for the absence of a particular structure True"},
        {"EvalRgnStruc = 38;ves;STRUCATR *harbour*", true, 0, ""},
        // No search word: any structure of the faction there.
        {"EvalRgnStruc = 40;VES;any", true, 0, ""},
        {"EvalRgnStruc = 40;KSH;any", false, 0, ""},
        {"EvalRgnStruc = 40;ZZZ;any", false, 0, ""},
        {"EvalRgnStruc = 40;VES", true, 1, "=> EvalRgnStruc command, syntax is:"},
        {"EvalRgnStruc = 40", true, 1, ""},
        {"EvalRgnStruc", true, 1, ""},
        {"EvalRgnStruc = x;VES;any", true, 1,
         "=> EvalRgnStruc: Param0 is not a known region (check if the alias is valid): x"},
        {"EvalRgnStruc = 42;VES;any;NOT;more", true, 2, ""},
    });
    // A tag selects its faction and its record there (none without one).
    cond("EvalRgnStruc = 38;VES;STRUCKIND 0");
    EXPECT_EQ(e.CurrentFaction, tag("VES"));
    EXPECT_EQ(e.SelectedRegion(), tag("VES")->Regions.Find(38));
    cond("EvalRgnStruc = 38;TAM;STRUCKIND 0");
    EXPECT_EQ(e.CurrentFaction, tag("TAM"));
    EXPECT_EQ(e.SelectedRegion(), nullptr);
    cond("EvalRgnStruc = 38;ZZZ;STRUCKIND 0");
    EXPECT_EQ(e.CurrentFaction, nullptr);

    // -1: the selected region; none selected, a warning and the condition holds.
    EXPECT_TRUE(cond("EvalRgnStruc = -1;KSH;STRUCKIND 2", "KSH", "8").fired);
    const condtest::Outcome none = cond("EvalRgnStruc = -1;KSH;STRUCKIND 2");
    EXPECT_TRUE(none.fired);
    EXPECT_EQ(none.errors, 0);
    EXPECT_TRUE(
        scripttest::hasLine(none.lines, "[Warning] EvalRgnStruc The region is still at -1"));

    // FACALL: from the first match on the selection follows each owner, so
    // it ends on the last structure's; one of no owner leaves it be.
    const std::vector<TStructure*>& steppe = game->RegionCmns->Get(1)->Structures;
    ASSERT_EQ(steppe.size(), 3u);  // grain fields, depot, watchtower
    steppe[2]->Faction = tag("TAM");
    EXPECT_TRUE(cond("EvalRgnStruc = 1;FACALL;STRUCDEF 4", "VES").fired);
    EXPECT_EQ(e.CurrentFaction, tag("TAM"));
    EXPECT_EQ(e.SelectedRegion(), tag("TAM")->Regions.Find(1));
    EXPECT_FALSE(cond("EvalRgnStruc = 1;FACALL;STRUCDEF 5", "VES").fired);
    EXPECT_EQ(e.CurrentFaction, tag("VES"));
    steppe[2]->Faction = nullptr;
    EXPECT_TRUE(cond("EvalRgnStruc = 1;FACALL;STRUCDEF 4", "VES").fired);
    EXPECT_EQ(e.CurrentFaction, tag("KSH"));
    steppe[2]->Faction = tag("KSH");
}
