// Exploration, legitimate owners, garrisons, one-turn modifiers, the
// region lists and the resource sites.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "factions/UFaction.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// Each run its own event, so that no occurrence limit is reached.
std::string claimActions(const std::string& body) {
    // The counter is static, so it runs on through all tests of the process and no two calls give
    // the same event name. The first event is EvtClaim1.
    static int32_t serial = 0;
    return "StartEvent = EvtClaim" + std::to_string(++serial) +
           "|1|0|NULL|NULL|NULL|NULL\nActions\n" + body + "\nEndEvent\n";
}

class ClaimsWorld : public ScriptWorld {
public:
    TFaction* fac(const char* tag) { return engine().FactionByTag(tag); }
    TFaction* ksh() { return fac("KSH"); }
    TRegionCmn* state(int32_t uid) { return game->RegionCmns->Get(uid); }
    // The text and the flag have to be reset together, so that nothing decoded from the old text
    // still counts as explored. All factions are cleared, because the cases look at ORV as well as
    // KSH and rule 1 spreads knowledge to every faction.
    void forgetExploration() {
        for (int32_t i = 0; i < game->Factions->Count(); ++i) {
            game->Factions->Get(i)->SetText(ftExploration, "");
            game->Factions->Get(i)->ExploredDecoded = false;
        }
    }
    // Counts lines, not occurrences: a line that holds the text twice adds 1.
    int32_t lineCount(const RunResult& r, const std::string& text) {
        return static_cast<int32_t>(std::count_if(r.lines.begin(), r.lines.end(), [&](auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }
};

struct ClaimCase {
    const char* name;
    std::string body;
    // An exact count, not a minimum: "RemDeJureRegions" with neither parameter nor faction has to
    // give 2.
    int32_t errors;
    const char* line;  // a report line holding this text; nullptr for none
    std::function<bool(ClaimsWorld&)> holds;
    // Prepares the world just before the script runs. It has a default so that a row may leave it
    // out, and such a row starts from whatever the rows above left behind.
    std::function<void(ClaimsWorld&)> before = nullptr;
};

// The cases share one world and run in table order. Before moving or removing a row, see whether a
// later row without its own preparation builds on it.
void runClaimCases(ClaimsWorld& w, const std::vector<ClaimCase>& cases,
                   const std::function<RunResult(const std::string&)>& run) {
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before(w);
        const RunResult r = run(claimActions(c.body));
        // The whole report is added to the message, but only when the check fails, so a wrong
        // count can be traced to the line that caused it.
        EXPECT_EQ(r.errors, c.errors) << ::testing::PrintToString(r.lines);
        if (c.line) {
            EXPECT_TRUE(hasLine(r.lines, c.line)) << ::testing::PrintToString(r.lines);
        }
        if (c.holds) {
            EXPECT_TRUE(c.holds(w));
        }
    }
}

// Builds a preparation step for one exploration rule. The number is captured by value, because the
// step runs long after this call has returned. Exploration is forgotten too: the rule 1 case makes
// region 3 known, and the next case expects it to be unknown.
auto rule = [](int32_t exploration) {
    return [exploration](ClaimsWorld& w) {
        Settings().rulExploration = exploration;
        w.forgetExploration();
    };
};

}  // namespace

TEST_F(ClaimsWorld, ExplorationGarrisonsAndOneTurnModifiers) {
    ASSERT_TRUE(loaded);
    const std::string ksh = "SelectFaction = KSH\n";
    const std::vector<ClaimCase> cases = {
        {"rule 0 refuses", ksh + "SetKnownRegions = 3", 1,
         "=> SetKnownRegions: This command can't be used when Exploration Rule is None.", nullptr,
         rule(0)},
        {"rule 1 without a faction: every faction", "SetKnownRegions = 3;4", 0,
         "SetKnownRegions:  4",
         [](ClaimsWorld& w) {
             // Two factions are checked since none was selected, and region 5, which is not in the
             // list, must stay unknown.
             return w.fac("ORV")->IsRegionExplored(3) && w.ksh()->IsRegionExplored(4) &&
                    !w.ksh()->IsRegionExplored(5);
         },
         rule(1)},
        {"rule 2 without a faction refuses", "SetKnownRegions = 3;4", 1,
         "apply to one only faction when Exploration Rule is Advanced or above.",
         [](ClaimsWorld& w) { return !w.ksh()->IsRegionExplored(3); }, rule(2)},
        {"rule 2: the selected faction only", ksh + "SetRegionsAllKnown\nSetUnknownRegions = 6", 0,
         "is now unknown.",
         [](ClaimsWorld& w) {
             // The script first makes all regions known and then takes 6 away, so 40 stands for
             // the rest. ORV must still not know 40, which shows that rule 2 keeps to the selected
             // faction.
             return w.ksh()->IsRegionExplored(40) && !w.ksh()->IsRegionExplored(6) &&
                    !w.fac("ORV")->IsRegionExplored(40);
         },
         rule(2)},
        {"a region outside the map changes nothing", ksh + "SetKnownRegions = 3;9999", 1,
         "=> SetKnownRegions command, invalid region UID: 9999",
         [](ClaimsWorld& w) { return !w.ksh()->IsRegionExplored(3); }, rule(2)},
        {"garrison rule 1: a chance of 0 is refused", ksh + "AddGarrison = -1;2;1;0", 1,
         "=> Add Garrison , Erroneous Chance value 0",
         [](ClaimsWorld& w) { return w.ksh()->GetGarrisonRuleCount() == 0; },
         [](ClaimsWorld& w) {
             // The old records are cleared first, so a count of 0 after the run means that the
             // refused record was not stored.
             Settings().rulAutoGarrison = 1;
             w.ksh()->ClearGarrisonRules();
         }},
        {"garrison rule 2: the chance becomes 100; an equal record is replaced",
         ksh + "AddGarrison = -1;2;1;0\nAddGarrison = -1;2;2;40;a;b;c;d", 0,
         "Chance PerRPL or LVL: 100",
         [](ClaimsWorld& w) {
             // Both records begin with -1;2, so the second replaces the first and one is left. The
             // rfind from position 0 is a prefix test: the stored text must start with the second
             // record's values, 2 and 40. The chance of 0 in the first record shows only in the
             // report, as 100.
             return w.ksh()->GetGarrisonRuleCount() == 1 &&
                    w.ksh()->GetText(ftGarrisonRules).rfind("-1|2|2|40|", 0) == 0;
         },
         [](ClaimsWorld& w) {
             // The next two rows have no preparation and still run under rule 2 with the record
             // stored here, which gives ClearGarrisons something to clear.
             Settings().rulAutoGarrison = 2;
             w.ksh()->ClearGarrisonRules();
         }},
        {"five parameters read nothing", ksh + "AddGarrison = 99;9;-4;0;1", 1,
         "=> Add Garrison , syntax is", nullptr},
        {"clearing with a parameter warns and clears", ksh + "ClearGarrisons = 1", 0,
         "Clear Garrisons , All Garrisons cleared for faction",
         [](ClaimsWorld& w) { return w.ksh()->GetGarrisonRuleCount() == 0; }},
        {"the modifier ID in any case", ksh + "ChgOneTurnMod = *ForcedMarchMod*;KSH;-1;10", 0,
         "value is: 10", [](ClaimsWorld& w) { return w.ksh()->GetForcedMarchMod("KSH", 3) == 10; }},
        {"an unknown modifier", ksh + "ChgOneTurnMod = *foo*;KSH;-1;10", 1,
         "Unknown Modifier, found: *foo*", nullptr},
        {"tags holding & are refused", ksh + "ChgOneTurnMod = *forcedmarchmod*;KSH&ORV;-1;10", 1,
         "=> Change One Turn Modifier: Faction Tags may not hold",
         [](ClaimsWorld& w) {
             // Looks for ORV and not for an empty text, because the modifier that an earlier row
             // stored for KSH is still there.
             return w.ksh()->GetText(ftOneTurnMods).find("ORV") == std::string::npos;
         }},
    };
    runClaimCases(*this, cases, [this](const std::string& t) { return run(t); });
}

TEST_F(ClaimsWorld, LegitimateOwners) {
    ASSERT_TRUE(loaded);
    // In mode 1 both commands are turned down with a report line but without an error, and the
    // refresh flag must stay false, so that no request is left for the end of the run.
    Settings().rulDiplomacyMode = 1;
    RunResult r = run(claimActions("SetLegitOwner\nSetAllRegionsToDefaultOwner"));
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "=> SetLegitOwner: This command can't be used"));
    EXPECT_FALSE(engine().RegionsRefresh);

    Settings().rulDiplomacyMode = 2;
    // With neither faction nor region selected the bare command counts 2 errors. The next run
    // selects both and gets 0.
    r = run(claimActions("SetLegitOwner"));
    EXPECT_EQ(r.errors, 2);
    r = run(claimActions("SelectFaction = ORV\nSelectRegion = 3\nSetLegitOwner"));
    EXPECT_EQ(r.errors, 0);
    // The owner is kept twice, as a UID and as a pointer, and the command has to set both to the
    // same faction.
    EXPECT_EQ(state(3)->LegitOwnerUID, fac("ORV")->GetUID());
    EXPECT_EQ(state(3)->LegitOwner, fac("ORV"));

    // The request waits for the end of the run, and is carried out once.
    int32_t owned = 0;
    while (owned < game->RegionCmns->Count() && !state(owned)->Owner) ++owned;
    ASSERT_LT(owned, game->RegionCmns->Count());
    // Both forms of the legitimate owner are wiped, so that a match with the owner after the run
    // can only come from the refresh.
    state(owned)->LegitOwnerUID = -1;
    state(owned)->LegitOwner = nullptr;
    // Starts at 0 and not at -1, so the check for -1 further down also fails if the handler was
    // never called.
    int32_t seenDuringRun = 0;
    // Reads the region while the script is still running. ScenDuration serves as the probe: it
    // stands after the two requests in the body, so an immediate refresh would already be visible
    // here.
    engine().OnHandler = [&](const TKeywordRow& row) {
        if (std::string(row.Name) == "ScenDuration") seenDuringRun = state(owned)->LegitOwnerUID;
    };
    r = run(
        claimActions("SetAllRegionsToDefaultOwner\nSetAllRegionsToDefaultOwner\nScenDuration = x"));
    // The handler holds references to local variables of this test and must not stay in the engine
    // after they are gone.
    engine().OnHandler = nullptr;
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(seenDuringRun, -1);
    // An assertion, because the next line reads the UID through this pointer.
    ASSERT_TRUE(state(owned)->Owner);
    EXPECT_EQ(state(owned)->LegitOwnerUID, state(owned)->Owner->GetUID());
    EXPECT_EQ(state(owned)->LegitOwner, state(owned)->Owner);
    // The flag is down again although the command was given twice, so no request is left over for
    // a later run.
    EXPECT_FALSE(engine().RegionsRefresh);
}

TEST_F(ClaimsWorld, RegionListsAndResourceSites) {
    ASSERT_TRUE(loaded);
    const std::string ksh = "SelectFaction = KSH\n";
    const std::string kshIn3 = ksh + "SelectRegion = 3\n";
    // Kept by value: an initializer list's array ends with its expression.
    auto sites = [](std::vector<std::pair<int32_t, int32_t>> all,
                    std::vector<std::pair<int32_t, int32_t>> known) {
        // Both lists of region 3 are emptied before they are filled, so each case starts from
        // exactly the sites it names. For example, sites({{5, 3}}, {{5, 1}}) gives merchandise 5
        // three sites, of which one is known.
        return [all, known](ClaimsWorld& w) {
            w.state(3)->ResourceSites.Clear();
            w.state(3)->DiscoveredSites.Clear();
            for (auto [m, n] : all) w.state(3)->ResourceSites.Add(m, n);
            for (auto [m, n] : known) w.state(3)->DiscoveredSites.Add(m, n);
        };
    };
    // Some results worked through: "5|-3" on 2 sites would give -1, which is below 1, so the entry
    // is removed and not kept at 0. "5;10" on 1 known site would give 11 and is held at the 3 that
    // exist, while the report still says 10. The second SetDeJure row needs the 0 left by the
    // first.
    const std::vector<ClaimCase> cases = {
        {"12;14;12 added once each", ksh + "AddNationalRegions = 12;14;12", 0,
         "National region added 14",
         [](ClaimsWorld& w) {
             // The count matters as much as the contents: 12 is given twice, and a second entry
             // would make it 3.
             const TIntList& l = w.ksh()->FixedNationalRegions;
             return l.Count() == 2 && l.Contains(12) && l.Contains(14);
         },
         [](ClaimsWorld& w) { w.ksh()->FixedNationalRegions.Clear(); }},
        {"a region outside the map: nothing stored", ksh + "AddClaimedRegions = 12;9999", 1,
         "=> AddClaimedRegions command, invalid region UID: 9999",
         [](ClaimsWorld& w) { return !w.ksh()->FixedClaimedRegions.Contains(12); },
         [](ClaimsWorld& w) { w.ksh()->FixedClaimedRegions.Clear(); }},
        {"removing a claimed region", ksh + "RemClaimedRegions = 12", 0,
         "Claimed region removed 12",
         [](ClaimsWorld& w) { return !w.ksh()->FixedClaimedRegions.Contains(12); },
         [](ClaimsWorld& w) { w.ksh()->FixedClaimedRegions.Add(12); }},
        {"two aliases that did not resolve", ksh + "SetDeJure = RGN_NONE;RGN_NOWHERE", 1,
         "Two regions have the UID 0, alias problem in:",
         [](ClaimsWorld& w) { return w.ksh()->DeJureRegions.Count() == 1; },
         [](ClaimsWorld& w) { w.ksh()->DeJureRegions.Clear(); }},
        {"the same with 0 already there", ksh + "AddDeJureRegions = RGN_NONE;RGN_NOWHERE", 0,
         nullptr, [](ClaimsWorld& w) { return w.ksh()->DeJureRegions.Count() == 1; }},
        {"no parameter and no faction", "RemDeJureRegions", 2, nullptr, nullptr},
        {"sites created", kshIn3 + "ChgResSites = 5;2", 0, "changed by: 2",
         [](ClaimsWorld& w) { return w.state(3)->ResourceSites.GetValue(5) == 2; }, sites({}, {})},
        {"sites removed below 1", kshIn3 + "ChgResSites = 5|-3", 0, nullptr,
         [](ClaimsWorld& w) { return !w.state(3)->ResourceSites.ContainsKey(5); },
         sites({{5, 2}}, {})},
        {"an unknown merchandise: nothing stored", kshIn3 + "ChgResSites = 5;2;999;1", 1,
         "=> ChgResSites command, invalid merchandise UID: 999",
         [](ClaimsWorld& w) { return w.state(3)->ResourceSites.Count() == 0; }, sites({}, {})},
        {"an odd list and no region count twice", "ChgResSites = 5", 2, nullptr, nullptr},
        {"-999 forgets every site", kshIn3 + "DiscoverResSites = -999", 0,
         "All Resources Sites unknown.",
         [](ClaimsWorld& w) { return w.state(3)->DiscoveredSites.Count() == 0; },
         sites({{5, 3}}, {{5, 1}})},
        {"999 knows every site", kshIn3 + "DiscoverResSites = 999", 0,
         "All Resources Sites defined so far known.",
         [](ClaimsWorld& w) { return w.state(3)->DiscoveredSites.GetValue(5) == 3; },
         sites({{5, 3}}, {{5, 1}})},
        {"any other text too", kshIn3 + "DiscoverResSites = abc", 0, nullptr,
         [](ClaimsWorld& w) { return w.state(3)->DiscoveredSites.GetValue(5) == 3; },
         sites({{5, 3}}, {})},
        {"known sites capped at the sites", kshIn3 + "DiscoverResSites = 5;10", 0, "changed by: 10",
         [](ClaimsWorld& w) { return w.state(3)->DiscoveredSites.GetValue(5) == 3; },
         sites({{5, 3}}, {{5, 1}})},
        {"three parameters", kshIn3 + "DiscoverResSites = 5;10;4", 1,
         "=> DiscoverResSites, Specify a list of paired values", nullptr},
    };
    runClaimCases(*this, cases, [this](const std::string& t) { return run(t); });
    // Uses the 12 and 14 that the first row of the table stored. The first 12 is removed, the
    // second finds nothing and writes no line, and 14 is removed, which makes 2 lines.
    const RunResult twice = run(claimActions(ksh + "RemNationalRegions = 12;12;14"));
    EXPECT_EQ(lineCount(twice, "National region removed"), 2);
}
