// Sub-units drawn at random and altered: the draw under probability and
// attempts, the options in their order, their bounds, and the selection
// left on the last sub-unit drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UModel.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

class AlterWorld : public ScriptWorld {
protected:
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    // The khan's stack: the khan, then two rider units of four archers and
    // two lancers each.
    TGroup* stack() { return tag("KSH")->GetGroup(0); }
    TUnit* riders() { return stack()->Get(1); }

    RunResult act(const std::string& body, const std::function<void(TScriptEngine&)>& setup = {}) {
        RandomState().RandSeed = 777;
        return runActions(body, setup);
    }
    // One element selected (no "ApplyToList").
    std::function<void(TScriptEngine&)> one(TSubUnit* s) {
        return [s](TScriptEngine& e) { e.CurrentSubUnit = s; };
    }
    std::function<void(TScriptEngine&)> list(std::vector<TSubUnit*> l) {
        return [l](TScriptEngine& e) { e.SelectedSubUnits = l; };
    }
    std::vector<TSubUnit*> elements(TUnit* u) {
        std::vector<TSubUnit*> out;
        for (int32_t k = 0; k < u->Count(); ++k) out.push_back(u->Get(k));
        return out;
    }
    static int32_t count(const RunResult& r, const std::string& text) {
        return static_cast<int32_t>(std::count_if(r.lines.begin(), r.lines.end(), [&](auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }
};

}  // namespace

TEST_F(AlterWorld, DrawsUnderProbabilityAndAttempts) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    const std::vector<TSubUnit*> six = elements(riders());
    struct Case {
        const char* line;
        int32_t altered;
        bool allDone;
    };
    const Case cases[] = {
        // No draw can happen: the attempts end at once.
        {"AltercuSubUnit = ApplyToList;Probability 0;ChgPtsHealth -1\n", 0, true},
        {"AltercuSubUnit = ApplyToList;Attempts 0;ChgPtsHealth -1\n", 0, true},
        // More attempts than entries: each altered once, the bag ends the loop.
        {"AltercuSubUnit = ApplyToList;Attempts 10;ChgPtsHealth -1\n", 6, false},
        {"AltercuSubUnit = ApplyToList;Attempts 2;ChgPtsHealth -1\n", 2, true},
    };
    for (const Case& c : cases) {
        for (TSubUnit* s : six) s->Hits = 8;
        const RunResult r = act(c.line, list(six));
        EXPECT_EQ(r.errors, 0) << c.line;
        EXPECT_EQ(count(r, "health changed to "), c.altered) << c.line;
        EXPECT_EQ(hasLine(r.lines, "All Attempts done, breaking loop"), c.allDone) << c.line;
        EXPECT_EQ(std::count_if(six.begin(), six.end(), [](TSubUnit* s) { return s->Hits == 7; }),
                  c.altered)
            << c.line;
    }
    // The selection ends on the last element drawn, with its forces; the
    // list stays.
    act("AltercuSubUnit = ApplyToList;ChgPtsHealth 0\n", list(six));
    ASSERT_NE(e.CurrentSubUnit, nullptr);
    EXPECT_EQ(e.CurrentUnit, riders());
    EXPECT_EQ(e.CurrentGroup, stack());
    EXPECT_EQ(e.CurrentFaction, tag("KSH"));
    EXPECT_EQ(e.SelectedRegionUID(), 8);
    EXPECT_EQ(e.SelectedSubUnits.size(), 6u);
    // Without "ApplyToList" the list becomes the one element.
    act("AltercuSubUnit = ChgPtsHealth 0\n", [&](TScriptEngine& en) {
        en.SelectedSubUnits = six;
        en.CurrentSubUnit = six[2];
    });
    EXPECT_EQ(e.SelectedSubUnits, std::vector<TSubUnit*>{six[2]});
    // An element whose unit stands in no group: selected, left unchanged.
    std::unique_ptr<TUnit> loose = stack()->RemoveUnit(stack()->Get(2));
    RunResult r = act("AltercuSubUnit = ChgPtsHealth -3\n", one(loose->Get(0)));
    EXPECT_EQ(e.CurrentSubUnit, loose->Get(0));
    EXPECT_EQ(e.CurrentGroup, nullptr);
    EXPECT_EQ(loose->Get(0)->Hits, 8);
    EXPECT_EQ(act("AltercuSubUnit\n").errors, 1);
    EXPECT_EQ(act("AltercuSubUnit = ApplyToList\n").errors, 0);
}

TEST_F(AlterWorld, OptionsAreFirstWordsAndSkipsFollowAttributes) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TSubUnit* archer = riders()->Get(0);
    // The stack carries "*charge*" (its lancers); a skip at 100 always
    // holds, at 0 never.
    RunResult r =
        act("AltercuSubUnit = SkipAttribs 100 nothing charge;ChgPtsHealth -2\n", one(archer));
    EXPECT_TRUE(hasLine(r.lines, "SkipProba: 100 Triggering attribute: charge"));
    EXPECT_EQ(archer->Hits, 8);
    act("AltercuSubUnit = SkipAttribs 0 charge;ChgPtsHealth -2\n", one(archer));
    EXPECT_EQ(archer->Hits, 6);
    // An archer carries no "charge" of its own; the unit's lancers do.
    r = act("AltercuSubUnit = SkipUnitAttribs 100 charge;ChgPtsHealth -2\n", one(archer));
    EXPECT_TRUE(hasLine(r.lines, "SkipUnitAttribs in effect for"));
    EXPECT_EQ(archer->Hits, 6);
    // Option names inside other words set nothing off: no kill, no move.
    r = act("AltercuSubUnit = SkipAttribs 50 Skilled Movement;ChgPtsHealth 1\n", one(archer));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(riders()->Count(), 6);
    EXPECT_EQ(archer->Hits, 7);
    EXPECT_EQ(stack()->StartSubSpace, 8);
    // A missing attribute list is an error only once an element is drawn.
    EXPECT_EQ(act("AltercuSubUnit = SkipAttribs 50;ChgPtsHealth 1\n", one(archer)).errors, 1);
    EXPECT_EQ(act("AltercuSubUnit = Probability 0;SkipAttribs 50\n", one(archer)).errors, 0);
    (void)e;
}

TEST_F(AlterWorld, ConversionSeniorityHitsCohesionAndExperience) {
    ASSERT_TRUE(loaded);
    TSubUnit* archer = riders()->Get(0);
    TSubUnit* khan = stack()->Get(0)->Get(0);
    RunResult r = act("AltercuSubUnit = Convert SELF Steppe Wolves\n", one(archer));
    EXPECT_TRUE(hasLine(r.lines, "Upgrade could not be done, no upgrade path, found: 5"));
    EXPECT_EQ(archer->GetName(), "Steppe");
    r = act("AltercuSubUnit = Model TECHUPG\n", one(archer));
    EXPECT_TRUE(hasLine(r.lines, "no upgrade path, found: -1"));
    r = act("AltercuSubUnit = ModelUID trainupg\n", one(archer));
    EXPECT_TRUE(hasLine(r.lines, "changed to model 6"));
    EXPECT_EQ(archer->ModelUID, 6);
    EXPECT_EQ(archer->GetName(), "Steppe");
    // A word that is no keyword reads as model 0.
    r = act("AltercuSubUnit = Convert Wolves\n", one(riders()->Get(1)));
    EXPECT_TRUE(hasLine(r.lines, "changed to model 0"));
    // Seniority: a leader needs the argument, others ignore the option.
    const int32_t seniority = khan->GetSeniority();
    act("AltercuSubUnit = ChgSeniority 2\n", one(khan));
    EXPECT_EQ(khan->GetSeniority(), seniority + 2);
    EXPECT_EQ(act("AltercuSubUnit = ChgSeniority\n", one(khan)).errors, 1);
    EXPECT_EQ(act("AltercuSubUnit = ChgSeniority\n", one(riders()->Get(2))).errors, 0);
    // Hits and cohesion within their bounds.
    TSubUnit* lancer = riders()->Get(4);
    struct Case {
        const char* line;
        int32_t hits;
    };
    for (const Case& c :
         {Case{"ChgPtsHealth -1000", 1}, Case{"SetHealthPerc 150", 9}, Case{"ChgHealthPerc 500", 6},
          Case{"ChgPtsHealth 2147483647", 2147483647}, Case{"ChgPtsHealth 5", 2147483647}}) {
        act(std::string("AltercuSubUnit = ") + c.line + "\n", one(lancer));
        EXPECT_EQ(lancer->Hits, c.hits) << c.line;
    }
    Settings().rulCohesion = false;
    r = act("AltercuSubUnit = SetCohesionPerc 10\n", one(lancer));
    EXPECT_TRUE(hasLine(r.lines, "cohesion changed to  35"));
    act("AltercuSubUnit = ChgPtsCohesion -100\n", one(lancer));
    EXPECT_EQ(lancer->Cohesion, 0);
    // Experience: three levels asked two below the top reach the top.
    Models().Get(6)->ProgRate = 10;
    Settings().expMaxLevel = 3;
    lancer->SetXP(lancer->GetNextLevelXP());
    ASSERT_EQ(lancer->GetXPLevel(), 1);
    r = act("AltercuSubUnit = ChgXPLevel 3\n", one(lancer));
    EXPECT_EQ(lancer->GetXPLevel(), 3);
    EXPECT_TRUE(hasLine(r.lines, "level changed to  3"));
    act("AltercuSubUnit = ChgXPLevel 2000000000\n", one(lancer));
    EXPECT_EQ(lancer->GetXPLevel(), 3);
    // Supplies from the model's stores.
    Models().Get(6)->SupplyStore = 40;
    act("AltercuSubUnit = SetSupplyPerc 50;ChgSupplyPerc 25\n", one(lancer));
    EXPECT_EQ(lancer->Supply, 30);
}

TEST_F(AlterWorld, LeaderSwitchesFixingTrenchAndAMissingArgument) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TUnit* khanUnit = stack()->Get(0);
    act("AltercuSubUnit = LeaderActive;LeaderUnactive\n", one(khanUnit->Get(0)));
    EXPECT_EQ(khanUnit->Activation, 0);
    EXPECT_EQ(e.CurrentUnit, khanUnit);
    stack()->Trench = 3;
    RunResult r =
        act("AltercuSubUnit = ChgParentGroupTrench 2;SetFixing 4\n", one(riders()->Get(0)));
    EXPECT_EQ(stack()->Trench, 5);
    EXPECT_EQ(riders()->Fixing, 4);
    EXPECT_TRUE(hasLine(r.lines, "entrenchment changed to  5"));
    // A missing argument ends the command: the earlier change stays, the
    // later sub-units are not reached.
    const std::vector<TSubUnit*> six = elements(riders());
    for (TSubUnit* s : six) s->Hits = 8;
    r = act("AltercuSubUnit = ApplyToList;ChgPtsHealth -1;SetParentGroupFixing\n", list(six));
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines,
                        "=> AlterCuSubUnit, SetParentGroupFixing specified but missing "
                        "argument"));
    EXPECT_EQ(std::count_if(six.begin(), six.end(), [](TSubUnit* s) { return s->Hits == 7; }), 1);
}

TEST_F(AlterWorld, MoveInOutAndToRegions) {
    ASSERT_TRUE(loaded);
    TGroup* g = stack();  // in region 8, a city
    TSubUnit* archer = riders()->Get(0);
    act("AltercuSubUnit = Move IN\n", one(archer));
    EXPECT_EQ(g->InStructure, 1);
    act("AltercuSubUnit = Move out\n", one(archer));
    EXPECT_EQ(g->InStructure, 0);
    // Its own region, a region off the map: nothing, no line, no record.
    RunResult r = act("AltercuSubUnit = Move 8\n", one(archer));
    EXPECT_FALSE(hasLine(r.lines, "moved to"));
    r = act("AltercuSubUnit = Move 99999\n", one(archer));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(g->StartSubSpace, 8);
    // Land onto land; a fleet onto water, never onto land.
    r = act("AltercuSubUnit = Move 9\n", one(archer));
    EXPECT_TRUE(hasLine(r.lines, "Land Stack"));
    EXPECT_EQ(g->StartSubSpace, 9);
    TGroup* fleet = tag("ORV")->GetGroup(1);
    int32_t water = -1, land = -1;
    for (int32_t uid = 0; uid < 40 && (water == -1 || land == -1); ++uid)
        if (uid != fleet->StartSubSpace) (RegionDefs().IsLand(uid) ? land : water) = uid;
    r = act("AltercuSubUnit = Move " + std::to_string(land) + "\n", one(fleet->Get(0)->Get(0)));
    EXPECT_FALSE(hasLine(r.lines, "moved to"));
    r = act("AltercuSubUnit = Move " + std::to_string(water) + "\n", one(fleet->Get(0)->Get(0)));
    EXPECT_TRUE(hasLine(r.lines, "Fleet"));
    EXPECT_EQ(fleet->StartSubSpace, water);
    EXPECT_EQ(act("AltercuSubUnit = Move\n", one(archer)).errors, 1);
}

TEST_F(AlterWorld, KillOnACombinedUnitLeavesNoFreedLink) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TUnit* host = riders();
    TUnit* other = stack()->Get(2);
    ASSERT_TRUE(host->Combine({other}, true, true));
    const std::vector<TSubUnit*> all = elements(host);
    RunResult r = act("AltercuSubUnit = ApplyToList;Attempts 3;Kill\n", list(all));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(count(r, "AlterCuSubUnit, killed this SubUnit"), 3);
    EXPECT_EQ(e.CurrentSubUnit, nullptr);
    // Every entry left is an element some unit of the stack still holds.
    int32_t held = 0;
    for (int32_t u = 0; u < stack()->Count(); ++u) held += stack()->Get(u)->Count();
    EXPECT_EQ(static_cast<int32_t>(e.SelectedSubUnits.size()), 12 - 3);
    for (TSubUnit* s : e.SelectedSubUnits) {
        TUnit* u = s->GetUnit();
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->GetGroup(), stack());
        EXPECT_GE(u->IndexOfSubUnit(s), 0);
    }
    EXPECT_GE(held, 9);
}
