// Forces found by name and taken out of play; no selection names a freed
// force afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "scripts/ScriptHarness.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

std::string uniqueEvent(const std::string& body, bool conditions = false) {
    static int n = 0;
    return "StartEvent = Q" + std::to_string(++n) + "|99|0|NULL|NULL|NULL|NULL\n" +
           (conditions ? "Conditions\n" : "Actions\n") + body + "EndEvent\n";
}

class UniqueWorld : public ScriptWorld {
protected:
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    TUnit* unit(const char* t, int32_t group, int32_t index) {
        return tag(t)->GetGroup(group)->Get(index);
    }
    // Every selected force is one the factions still hold.
    bool selectionAlive() {
        TScriptEngine& e = engine();
        std::vector<const void*> live;
        for (int32_t i = 0; i < game->Factions->Count(); ++i) {
            TFaction* f = game->Factions->Get(i);
            for (int32_t g = 0; g < f->GroupCount(); ++g) {
                TGroup* gr = f->GetGroup(g);
                live.push_back(gr);
                for (int32_t u = 0; u < gr->Count(); ++u) {
                    live.push_back(gr->Get(u));
                    for (int32_t k = 0; k < gr->Get(u)->Count(); ++k)
                        live.push_back(gr->Get(u)->Get(k));
                }
            }
        }
        auto alive = [&](const void* p) {
            return !p || std::find(live.begin(), live.end(), p) != live.end();
        };
        bool ok = alive(e.CurrentGroup) && alive(e.CurrentUnit) && alive(e.CurrentSubUnit) &&
                  alive(e.GHQStack);
        for (const TSubUnit* s : e.SelectedSubUnits) ok = ok && alive(s);
        return ok;
    }
};

}  // namespace

TEST_F(UniqueWorld, SelUnqUnitOrderFallbackAndOptions) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    // Two of one name in Keshan, one in Tamrik (a later faction).
    unit("KSH", 0, 1)->InternalName = "Twin ";
    unit("KSH", 1, 0)->InternalName = "Twin";
    unit("TAM", 1, 0)->InternalName = "Twin";
    RunResult r = run(uniqueEvent("SelUnqUnit = Twin\n"));
    EXPECT_EQ(e.CurrentUnit, unit("KSH", 1, 0));
    EXPECT_EQ(e.CurrentFaction, tag("KSH"));
    EXPECT_EQ(e.SelectedRegionUID(), 10);
    EXPECT_EQ(e.RegionList.Values(), std::vector<int32_t>{10});
    // Restricted to the selected faction.
    run(uniqueEvent("SelectFaction = TAM\nSelUnqUnit = Twin;RestrictFac\n"));
    EXPECT_EQ(e.CurrentUnit, unit("TAM", 1, 0));
    // "OnlyFixed" passes over the unfixed ones.
    unit("TAM", 1, 0)->Fixing = 3;
    run(uniqueEvent("SelUnqUnit = Twin;OnlyFixed\n"));
    EXPECT_EQ(e.CurrentUnit, unit("TAM", 1, 0));
    // No unit of the name: the element of that name, selected too.
    r = run(uniqueEvent("SelUnqUnit = Grey Tarn\n"));
    ASSERT_NE(e.CurrentSubUnit, nullptr);
    EXPECT_EQ(e.CurrentSubUnit->UID, elementUID("Red Cairn Band", 1));
    EXPECT_TRUE(hasLine(r.lines, "found into a unit as a sub unit of name: Grey Tarn"));
    // In the Conditions block a name found nowhere fails the event.
    r = run(uniqueEvent("SelUnqUnit = Nobody\nActions\nGenMsg = never\n", true));
    EXPECT_TRUE(hasLine(r.lines, "We were in Conditions block, Conditions are now False."));
    EXPECT_FALSE(hasLine(r.lines, "GenMsg"));
    // NoSelGroup with a group selected changes nothing.
    run(uniqueEvent("SelectFaction = KSH\nSelectGroup = " +
                    std::to_string(groupUIDOf("6. Keshan Horde Riders")) +
                    "\nSelUnqUnit = Twin;NoSelGroup\n"));
    EXPECT_EQ(e.CurrentGroup, tag("KSH")->GetGroup(2));
}

TEST_F(UniqueWorld, SelUnqSubUnitLimits) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    // "1st Levy" stands in Orvali's region 22 and Vessera's 38.
    RunResult r = run(uniqueEvent("SelUnqSubUnit = 1st Levy;Area 7\n"));
    ASSERT_NE(e.CurrentSubUnit, nullptr);
    EXPECT_EQ(e.CurrentSubUnit->UID, elementUID("2. Vesseran Reef Garrison", 0));
    EXPECT_EQ(e.CurrentFaction, tag("VES"));
    EXPECT_TRUE(hasLine(r.lines, "Note: Search was limited to 8 regions."));
    EXPECT_EQ(e.SelectedSubUnits.size(), 1u);
    r = run(uniqueEvent("SelUnqSubUnit = 1st Levy;Region 3\n"));
    EXPECT_EQ(e.CurrentSubUnit, nullptr);
    EXPECT_EQ(e.CurrentFaction, nullptr);
    EXPECT_TRUE(hasLine(r.lines, "1st Levy  not found in the region(s) list."));
    r = run(uniqueEvent("SelUnqSubUnit = 1st Levy;Area 99\n"));
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(e.CurrentSubUnit, nullptr);
}

TEST_F(UniqueWorld, RemovalsLeaveNoSelectionOfAFreedForce) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    // The unit selected with its elements, then removed.
    RunResult r =
        run(uniqueEvent("SelUnqUnit = 2. Keshan Horde Riders\n"
                        "SelectSubUnits = Region 8\nSelUnqUnit = 2. Keshan Horde Riders\n"
                        "RemoveCuUnit\n"));
    EXPECT_TRUE(hasLine(r.lines,
                        "Unit  2. Keshan Horde Riders (InternalName: 2. Keshan Horde "
                        "Riders) removed from play."));
    EXPECT_EQ(tag("KSH")->GetGroup(0)->Count(), 2);
    EXPECT_EQ(e.CurrentUnit, nullptr);
    EXPECT_TRUE(selectionAlive());
    // Every element of a group removed: the group goes with its last one
    // (the Ford's two groups, the stockade builders and the rail crew).
    const int32_t groups = tag("KSH")->GroupCount();
    r = run(uniqueEvent("SelectFaction = KSH\nSelectSubUnits = Region 7\nRemoveSubUnits\n"));
    EXPECT_EQ(tag("KSH")->GroupCount(), groups - 2);
    EXPECT_TRUE(e.SelectedSubUnits.empty());
    EXPECT_EQ(e.CurrentGroup, nullptr);
    EXPECT_TRUE(selectionAlive());
    // A group removed by any operation leaves the selection.
    run(uniqueEvent("SelectFaction = TAM\nSelectGroup = " +
                    std::to_string(groupUIDOf("Grey Tarn Band")) + "\nSelectSubUnits = Group\n"));
    TGroup* g = e.CurrentGroup;
    ASSERT_NE(g, nullptr);
    while (g->Count() > 0) g->DeleteUnit(g->Get(0), false);
    tag("TAM")->KillGroup(g, true);
    EXPECT_EQ(e.CurrentGroup, nullptr);
    EXPECT_TRUE(e.SelectedSubUnits.empty());
    // Without a name: the counted line only.
    r = run(uniqueEvent("SelectFaction = KSH\nRemoveUnqUnit\n"));
    EXPECT_EQ(r.errors, 1);
    r = run(uniqueEvent("RemoveUnqUnit = x\n"));
    EXPECT_TRUE(hasLine(r.lines, "No Selected Faction."));
}

TEST_F(UniqueWorld, RemoveUnqUnitByNameAndByCombinedEntry) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TUnit* host = unit("KSH", 1, 0);
    ASSERT_TRUE(host->Combine({unit("KSH", 1, 1)}, true, true));
    ASSERT_EQ(host->Count(), 12);
    RunResult r = run(uniqueEvent("SelectFaction = KSH\nRemoveUnqUnit = 5. Keshan Horde Riders\n"));
    EXPECT_TRUE(hasLine(r.lines, "Removed 6 SUs within the unit."));
    EXPECT_EQ(host->Count(), 6);
    EXPECT_EQ(e.CurrentUnit, host);
    const int32_t groups = tag("KSH")->GroupCount();
    r =
        run(uniqueEvent("SelectFaction = KSH\nSelUnqUnit = 4. Keshan Horde Riders\n"
                        "SelectSubUnits = Region 10;noSelectorUpdate\n"
                        "RemoveUnqUnit = 4. Keshan Horde Riders\n"));
    EXPECT_TRUE(hasLine(r.lines, "Removed entirely the unit."));
    EXPECT_EQ(tag("KSH")->GroupCount(), groups - 1);
    EXPECT_EQ(e.CurrentGroup, nullptr);
    // The removed riders left the selection; the elements beside them on
    // the Ilbeg Plain, the baggage train's among them, stay.
    size_t beside = 0;
    for (int32_t i = 0; i < tag("KSH")->GroupCount(); ++i)
        if (const TGroup* g = tag("KSH")->GetGroup(i); g->StartSubSpace == 10)
            for (int32_t u = 0; u < g->Count(); ++u) beside += g->Get(u)->Count();
    ASSERT_EQ(e.SelectedSubUnits.size(), beside);
    EXPECT_TRUE(std::any_of(e.SelectedSubUnits.begin(), e.SelectedSubUnits.end(),
                            [](const TSubUnit* s) { return s->GetUnit()->UnitType == 17; }));
    EXPECT_TRUE(selectionAlive());
}

TEST_F(UniqueWorld, LookUpsSeeUnitsMadeAndFreedBetweenThem) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    // Found, then a unit of the same name made later in Keshan's order,
    // then that unit freed: each look-up answers for the forces of its line.
    run(
        uniqueEvent("SelUnqUnit = Red Cairn Band\nSelUnqUnit = Red Cairn Band\n"
                    "SelectFaction = TAM\nSelectRegion = 19\nSelectGroup = " +
                    std::to_string(groupUIDOf("I. Tamrik Chieftain")) +
                    "\n"
                    "CreateUnit\nSetType = 7\nSetName = Red Cairn Band\nApply\n"
                    "SelUnqUnit = Red Cairn Band\n"));
    TGroup* band = tag("TAM")->GetGroup(0);
    ASSERT_EQ(band->Count(), 4);
    EXPECT_EQ(e.CurrentUnit, band->Get(3));
    run(uniqueEvent("SelUnqUnit = Red Cairn Band\nRemoveCuUnit\nSelUnqUnit = Red Cairn Band\n"));
    EXPECT_EQ(band->Count(), 3);
    EXPECT_EQ(e.CurrentUnit, band->Get(1));
    // An element found by its name, freed, then looked for again: the
    // second look-up finds no freed element.
    RunResult r =
        run(uniqueEvent("SelUnqUnit = Grey Tarn\nRemoveCuSubUnit\nSelUnqUnit = Grey Tarn\n"));
    EXPECT_TRUE(hasLine(r.lines, "Grey Tarn  not found")) << r.lines.back();
    EXPECT_TRUE(selectionAlive());
}
