// Units handed between factions by script and taken back: every moved unit
// is the receiver's, remembers where it came from, and no group is left
// empty anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "scripts/ScriptHarness.h"
#include "support/HostedDemo.h"
#include "world/UMap.h"
#include "world/URegion.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

class TransferWorld : public ScriptWorld {
protected:
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    RunResult act(const std::string& body, const std::function<void(TScriptEngine&)>& setup = {}) {
        return runActions(body, setup);
    }
    // The faction and its record of the region selected, with the elements.
    std::function<void(TScriptEngine&)> select(TFaction* f, int32_t region,
                                               std::vector<TSubUnit*> elements) {
        return [=](TScriptEngine& e) {
            e.CurrentFaction = f;
            e.SetSelectedRegion(region >= 0 ? f->Regions.Fetch(region, true) : nullptr);
            e.SelectedSubUnits = elements;
        };
    }
    // No faction holds an empty group, and every unit is its group's
    // faction's, elements included.
    bool consistent() {
        for (int32_t i = 0; i < game->Factions->Count(); ++i) {
            TFaction* f = game->Factions->Get(i);
            for (int32_t g = 0; g < f->GroupCount(); ++g) {
                TGroup* gr = f->GetGroup(g);
                if (gr->Count() == 0) return false;
                for (int32_t u = 0; u < gr->Count(); ++u) {
                    TUnit* unit = gr->Get(u);
                    if (unit->GetFaction() != f || unit->FactionUID != f->GetUID()) return false;
                    for (int32_t k = 0; k < unit->Count(); ++k)
                        if (unit->Get(k)->FactionUID != f->GetUID()) return false;
                }
            }
        }
        return true;
    }
};

}  // namespace

TEST_F(TransferWorld, TakeOverUnitsPerUnitAndByStackLeader) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TFaction* ksh = tag("KSH");
    TFaction* tam = tag("TAM");
    TUnit* band = tam->GetGroup(0)->Get(1);  // Red Cairn Band
    TUnit* tarn = tam->GetGroup(1)->Get(0);  // Grey Tarn Band, alone in its group
    const int32_t kshGroups = ksh->GroupCount(), tamGroups = tam->GroupCount();
    // Second elements only: nothing qualifies, no group made.
    RunResult r = act("TakeOverUnits = PerUnit\n", select(ksh, 19, {band->Get(1)}));
    EXPECT_TRUE(hasLine(r.lines,
                        "[WARNING] 1 SubUnits in initial selection, but 0 remaining "
                        "after filtering, exiting."));
    EXPECT_EQ(ksh->GroupCount(), kshGroups);
    // Two elements of one unit move it once; the emptied group goes.
    r = act("TakeOverUnits = PerUnit\n",
            select(ksh, 19, {band->Get(0), band->Get(1), tarn->Get(0)}));
    EXPECT_EQ(r.errors, 0);
    ASSERT_EQ(ksh->GroupCount(), kshGroups + 1);
    TGroup* made = ksh->GetGroup(kshGroups);
    EXPECT_EQ(made->Count(), 2);
    EXPECT_EQ(made->StartSubSpace, 19);
    EXPECT_EQ(tam->GroupCount(), tamGroups - 1);
    EXPECT_EQ(band->GetFaction(), ksh);
    EXPECT_EQ(band->GetLenderFactionUID(), tam->GetUID());
    EXPECT_TRUE(hasLine(r.lines, "created with 2 units taken away"));
    // The selection stays, now of the receiver.
    EXPECT_EQ(e.SelectedSubUnits.size(), 3u);
    EXPECT_EQ(e.CurrentFaction, ksh);
    EXPECT_TRUE(consistent());
    // By stack leader: the chieftain's whole stack, no leader no group.
    TGroup* stack = tam->GetGroup(0);
    r = act("TakeOverUnits = ByStackLeader\n", select(ksh, 19, {stack->Get(1)->Get(0)}));
    EXPECT_TRUE(hasLine(r.lines, "0 remaining after filtering"));
    TSubUnit* chief = stack->Get(0)->Get(0);
    r = act("TakeOverUnits = ByStackLeader\n", select(ksh, 19, {chief}));
    EXPECT_EQ(tam->GroupCount(), tamGroups - 2);
    EXPECT_EQ(chief->GetFaction(), ksh);
    EXPECT_EQ(chief->LenderFactionUID, tam->GetUID());
    EXPECT_TRUE(consistent());
    // Missing faction, region and a wrong count each count.
    EXPECT_EQ(act("TakeOverUnits = a;b\n").errors, 3);
}

TEST_F(TransferWorld, TwoGiversIntoOneGroupEachGetOnlyTheirOwnBack) {
    ASSERT_TRUE(loaded);
    TFaction* ksh = tag("KSH");
    TFaction* tam = tag("TAM");
    TFaction* orv = tag("ORV");
    TUnit* tarn = tam->GetGroup(1)->Get(0);
    TUnit* marines = orv->GetGroup(0)->Get(1);
    TUnit* own = ksh->GetGroup(1)->Get(1);
    const int32_t tamGroups = tam->GroupCount(), orvGroups = orv->GroupCount();
    act("TakeOverUnits = PerUnit\n", select(ksh, 13, {tarn->Get(0), marines->Get(0), own->Get(0)}));
    TGroup* made = tarn->GetGroup();
    EXPECT_EQ(made, marines->GetGroup());
    EXPECT_EQ(made, own->GetGroup());
    // A unit the receiver owned moves, its origin untouched.
    EXPECT_EQ(own->GetLenderFactionUID(), -1);
    // A save and load between taking and getting back.
    plat::TStringList saved;
    saved.SetText(save());
    engine().ResetTemplate(true);
    ASSERT_TRUE(load(saved));
    ksh = tag("KSH");
    tam = tag("TAM");
    orv = tag("ORV");
    RunResult r = act("GetBackAllUnits = KSH\n", [&](TScriptEngine& e) { e.CurrentFaction = tam; });
    EXPECT_TRUE(hasLine(r.lines,
                        "GetBackAllUnits Tamrik Clans getting back units from Keshan "
                        "Horde number taken back: 1"));
    r = act("GetBackAllUnits = KSH\n", [&](TScriptEngine& e) { e.CurrentFaction = orv; });
    EXPECT_TRUE(hasLine(r.lines, "number taken back: 1"));
    EXPECT_EQ(tam->GroupCount(), tamGroups);
    // The marines' old stack still stands: they come back as a stack of their own.
    EXPECT_EQ(orv->GroupCount(), orvGroups + 1);
    EXPECT_TRUE(consistent());
    // Naming the selected faction itself moves nothing.
    const int32_t groups = ksh->GroupCount();
    r = act("TakeOverAllUnits = KSH\n", [&](TScriptEngine& e) { e.CurrentFaction = ksh; });
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(ksh->GroupCount(), groups);
    EXPECT_EQ(act("GetBackAllUnits = KSH;TAM\n", [&](TScriptEngine& e) { e.CurrentFaction = tam; })
                  .errors,
              1);
}

TEST_F(TransferWorld, GetBackUnitsTakesOnlyItsOwnAndKeepsTheOrigin) {
    ASSERT_TRUE(loaded);
    TFaction* ksh = tag("KSH");
    TFaction* tam = tag("TAM");
    TUnit* band = tam->GetGroup(0)->Get(1);
    TUnit* tarn = tam->GetGroup(1)->Get(0);
    act("TakeOverUnits = PerUnit\n", select(ksh, 13, {band->Get(0), tarn->Get(0)}));
    // Standing off the main map, the first unit gives no place: a warning,
    // no group made, nothing moved.
    TGroup* lent = band->GetGroup();
    const int32_t kshGroups = ksh->GroupCount(), tamGroups = tam->GroupCount();
    lent->StartSubSpace = TMap::RegionCount() + 3;
    RunResult off = act("GetBackUnits = SamePlace\n", select(tam, -1, {band->Get(0)}));
    lent->StartSubSpace = 13;
    EXPECT_EQ(off.errors, 0);
    EXPECT_TRUE(hasLine(off.lines,
                        "[WARNING] GetBackUnits: the first unit to take back stands "
                        "off the main map"));
    EXPECT_EQ(band->GetFaction(), ksh);
    EXPECT_EQ(ksh->GroupCount(), kshGroups);
    EXPECT_EQ(tam->GroupCount(), tamGroups);
    // Same place, no region selected: where the first unit's group stands.
    RunResult r = act("GetBackUnits = SamePlace\n",
                      select(tam, -1, {band->Get(1), band->Get(0), tarn->Get(0)}));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(band->GetFaction(), tam);
    EXPECT_EQ(band->GetGroup()->StartSubSpace, 13);
    EXPECT_TRUE(hasLine(r.lines, "added back to its original nation."));
    EXPECT_TRUE(hasLine(r.lines, "created with 2 units taken back"));
    // The origin stays: a unit given back is taken again.
    EXPECT_EQ(band->GetLenderFactionUID(), tam->GetUID());
    r = act("GetBackUnits = Region\n", select(tam, 19, {band->Get(0)}));
    EXPECT_EQ(band->GetGroup()->StartSubSpace, 19);
    EXPECT_TRUE(consistent());
    // Others' units are filtered out; no region and no SamePlace is counted.
    r = act("GetBackUnits = Region\n", select(tam, 19, {ksh->GetGroup(0)->Get(1)->Get(0)}));
    EXPECT_TRUE(hasLine(r.lines, "0 remaining after filtering"));
    EXPECT_EQ(act("GetBackUnits = Region\n", select(tam, -1, {band->Get(0)})).errors, 1);
}

TEST_F(TransferWorld, TakeOverAllUnitsLeavesFixedSeniorAndCapitalGroups) {
    ASSERT_TRUE(loaded);
    TFaction* ksh = tag("KSH");
    TFaction* tam = tag("TAM");
    // The Tamrik stacks: one fixed, one led by a leader of seniority 1.
    TSubUnit* chief = tam->GetGroup(0)->Get(0)->Get(0);
    chief->SeniorityOffset -= chief->GetSeniority() - 1;
    ASSERT_EQ(chief->GetSeniority(), 1);
    tam->GetGroup(1)->Get(0)->Fixing = 2;
    // The stacks added to the demo after these two stay home as well.
    for (int32_t g = 2; g < tam->GroupCount(); ++g) tam->GetGroup(g)->Get(0)->Fixing = 2;
    RunResult r =
        act("TakeOverAllUnits = TAM\n", [&](TScriptEngine& e) { e.CurrentFaction = ksh; });
    EXPECT_TRUE(hasLine(r.lines, "number borrowed: 0"));
    // Keshan's capital holds its first stack (and the outriders waiting
    // there for replacements); its second stack is fixed.
    const int32_t capital = ksh->GetCapital(true, true)->UID;
    ASSERT_EQ(capital, ksh->GetGroup(0)->StartSubSpace);
    ksh->GetGroup(1)->Get(0)->Fixing = 1;
    // Of the later stacks those in the capital stay, and so do fixed ones and
    // one led by a leader of seniority 1.
    int32_t units = 0, staying = 2;
    for (int32_t g = 2; g < ksh->GroupCount(); ++g) {
        TGroup* group = ksh->GetGroup(g);
        const TSubUnit* leader = group->GetLeader();
        if (group->StartSubSpace == capital || group->IsFixed(true, 0) ||
            (leader && leader->GetSeniority() == 1))
            ++staying;
        else
            units += group->Count();
    }
    ASSERT_GT(staying, 2);
    r = act("TakeOverAllUnits = KSH\n", [&](TScriptEngine& e) { e.CurrentFaction = tam; });
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "number borrowed: " + std::to_string(units)));
    EXPECT_EQ(ksh->GroupCount(), staying);
    EXPECT_TRUE(consistent());
    // Everything lent comes back.
    r = act("GetBackAllUnits = TAM\n", [&](TScriptEngine& e) { e.CurrentFaction = ksh; });
    EXPECT_TRUE(hasLine(r.lines, "number taken back: " + std::to_string(units)));
    EXPECT_TRUE(consistent());
    EXPECT_EQ(act("TakeOverAllUnits = ZZZ\n").errors, 2);
}

TEST(TransferHosting, TheDemoBandServesTheKeshanForOneTurn) {
    const orbtest::HostedDemo hosted;
    const auto report = [&](int32_t turn) { return hosted.ScriptReport(turn).Lines(); };
    ASSERT_EQ(hosted.ExitStatus, 0);
    std::vector<std::string> lent = report(2);
    ASSERT_FALSE(lent.empty());
    EXPECT_EQ(lent[0], "No error in this script");
    EXPECT_TRUE(hasLine(lent, "TakeOverUnits Arban in Highmoot created with 1 units taken away"));
    EXPECT_TRUE(hasLine(lent, "MoveUnit: Camp Riders is now in region Tarsk Steppe"));
    ASSERT_EQ(hosted.Host(), 0);
    std::vector<std::string> back = report(3);
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back[0], "No error in this script");
    EXPECT_TRUE(hasLine(back,
                        "GetBackAllUnits Tamrik Clans getting back units from Keshan Horde "
                        "number taken back: 1"));
}
