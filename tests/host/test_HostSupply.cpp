// The supply stocks between turns, on the demo game: production fills the
// owners' depots, decay takes from stocks beyond what a region keeps, and
// the simple rule only refreshes its cached values; a well-stocked region
// raises a permanent garrison, and a threatened fort musters a temporary
// one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "host/DemoHostGame.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace hostsupply {
namespace {

namespace fs = std::filesystem;

// Each test builds one of these as a local, so the demo game and its log live exactly as long as
// the test body.
struct DemoSupply : orbtest::DemoHostGame {
    // Each region's supply stock, by UID.
    std::vector<int32_t> stocks() const {
        std::vector<int32_t> out;
        // Pushed in index order, so element r is region r and two snapshots can be compared
        // position by position. The result is a copy, which later phases leave alone.
        for (int32_t r = 0; r < game().RegionCmns->Count(); ++r)
            out.push_back(game().RegionCmns->Get(r)->SupplyStock);
        return out;
    }
};

}  // namespace

TEST(HostSupply, ProductionFillsOwnedDepotsAndDecayTakesFromTheOverfull) {
    DemoSupply d;
    TRegionCmns& table = *d.game().RegionCmns;
    const std::vector<int32_t> before = d.stocks();
    ASSERT_TRUE(d.host->CheckSupplyProduction());
    const std::vector<int32_t> after = d.stocks();
    int32_t grown = 0;
    for (int32_t r = 0; r < table.Count(); ++r) {
        // The expected gain is asked of the owner's region record after the phase has run, so the
        // check also relies on production leaving its own inputs unchanged. With no owner or no
        // record the gain is 0: a stock of 10 stays 10, while a record making 3 gives 13.
        TFaction* owner = table.GetStrucOwner(r);
        TRegion* record = owner ? owner->Regions.Find(r) : nullptr;
        TAssets made;
        if (record) record->GetSupplyProduction(made);
        EXPECT_EQ(after[static_cast<size_t>(r)],
                  before[static_cast<size_t>(r)] + (record ? made.Supply : 0))
            << "region " << r;
        grown += after[static_cast<size_t>(r)] > before[static_cast<size_t>(r)];
    }
    // The equalities above would also hold if no region made anything, so at least one stock must
    // have risen.
    EXPECT_GT(grown, 0) << "no depot of the demo produces";

    // Decay is a rule of its own: off, nothing changes; on, no stock grows
    // and none falls below 0.
    ASSERT_TRUE(d.host->CheckSupplyDecay());
    // Compared with the snapshot after production, since that phase has already moved the stocks
    // away from the first one.
    EXPECT_EQ(d.stocks(), after);
    Settings().rulSupplyDecay = true;
    // One high level everywhere makes any later value below it a sign of decay.
    for (int32_t r = 0; r < table.Count(); ++r) table.Get(r)->SetSupplyStock(100000);
    ASSERT_TRUE(d.host->CheckSupplyDecay());
    int32_t decayed = 0;
    for (const int32_t s : d.stocks()) {
        EXPECT_LE(s, 100000);
        EXPECT_GE(s, 0);
        decayed += s < 100000;
    }
    // Both bounds would pass if decay did nothing. One region losing stock is enough, as a region
    // may keep what it holds.
    EXPECT_GT(decayed, 0);
}

TEST(HostSupply, TheRuleChoosesWhichPhasesAct) {
    DemoSupply d;
    struct Row {
        int32_t rule;
        bool stocksGrow, cachesRenewed;
    };
    for (const Row row : {Row{1, false, true}, Row{2, true, false}}) {
        SCOPED_TRACE(row.rule);
        Settings().rulSupply = row.rule;
        TFaction* f = d.game().FindFactionByTag("KSH");
        ASSERT_GT(f->Regions.Count(), 0);
        // -7 is a marker: a cache that still holds it was not rewritten. It is set again for each
        // row because both rows run on the same game.
        for (int32_t i = 0; i < f->Regions.Count(); ++i) f->Regions.Get(i)->StrucSupplyCache = -7;
        const std::vector<int32_t> before = d.stocks();
        // Both phases are called under either rule, so it is the phases themselves that must heed
        // it. Under rule 1 the stocks stay and the caches change, under rule 2 the reverse.
        ASSERT_TRUE(d.host->CheckSupplyProduction() && d.host->RenewSimpleSupply());
        EXPECT_EQ(d.stocks() != before, row.stocksGrow);
        EXPECT_EQ(f->Regions.Get(0)->StrucSupplyCache != -7, row.cachesRenewed);
    }
}

TEST(HostGarrisons, AWellHeldStockedRegionRaisesOneSingleElementGarrisonATurn) {
    DemoSupply d;
    TFaction* k = d.game().FindFactionByTag("KSH");
    TRegionCmns& table = *d.game().RegionCmns;
    // A Keshan region with a structure, fully held and stocked.
    TRegion* record = nullptr;
    for (int32_t i = 0; i < k->Regions.Count() && !record; ++i) {
        TRegion* r = k->Regions.Get(i);
        if (r->GetFort() || r->GetCity() || r->GetDepot()) record = r;
    }
    ASSERT_NE(record, nullptr);
    for (int32_t i = 0; i < k->Regions.Count(); ++i)
        if (k->Regions.Get(i) != record) k->Regions.Get(i)->Control = 0;  // only this one qualifies
    record->Control = 100;
    record->WasBesieged = 0;
    table.Get(record->UID)->SetSupplyStock(25);
    table.Get(record->UID)->BlockState = 0;
    // Recalculated after the direct writes above, so that the phase meets region values that agree
    // with them.
    d.game().CalcRegionCommons(16);
    constexpr int32_t Warden = 16;  // a one-element definition of the Keshan
    k->ClearGarrisonRules();        // the demo's own rule names another definition
    k->AddGarrisonsInfos(-1, -1, 100, Warden);
    const TModel* m = UnitDefs().At(Warden)->GetFirstModel();
    // A model without a nation tag has its replacements kept under CMN. The same key must serve
    // for setting the number here and reading it back below.
    const std::string family = m->NationTag.empty() ? "CMN" : m->NationTag;
    k->SetRemplNumber(family, m->Family, true, 3);
    const int32_t groups = k->GroupCount();

    ASSERT_TRUE(d.host->CheckPermAutoGarrisons());
    ASSERT_EQ(k->GroupCount(), groups + 1);
    // The new group is expected at the end of the faction's list.
    TGroup* g = k->GetGroup(k->GroupCount() - 1);
    EXPECT_EQ(g->StartSubSpace, record->UID);
    ASSERT_EQ(g->Count(), 1);
    EXPECT_EQ(g->Get(0)->UnitType, Warden);
    EXPECT_EQ(g->Get(0)->Count(), 1);
    EXPECT_EQ(g->Get(0)->Fixing, 999);
    // The single element raised uses up one replacement: 3 - 1 = 2.
    EXPECT_EQ(k->GetRemplNumber(family, m->Family, true), 2);
    // Not a second one of the same definition.
    ASSERT_TRUE(d.host->CheckPermAutoGarrisons());
    // Two replacements are still left, so a lack of them is not what holds back a second garrison.
    EXPECT_EQ(k->GroupCount(), groups + 1);
}

TEST(HostGarrisons, AThreatenedLevel3FortWithGarrison50MustersOneOrTwoUnitsOnce) {
    DemoSupply d;
    TFaction* k = d.game().FindFactionByTag("KSH");
    TFaction* t = d.game().FindFactionByTag("TAM");
    TRegionCmns& table = *d.game().RegionCmns;
    constexpr int32_t Highmoot = 13, ClanBand = 7;
    // Both sides are lowered together until the fort's owner counts the other as an enemy; if it
    // already does, nothing is altered. The comma makes the two calls one loop body.
    while (!t->IsEnemyByUID(k->GetUID()))
        t->AlterRelationshipWithFaction(k, -100, false),
            k->AlterRelationshipWithFaction(t, -100, false);
    Settings().rulAutoGarrison = 2;
    TStructure* fort = table.GetMainStructure(Highmoot);
    ASSERT_TRUE(fort && fort->IsFort() && fort->Faction == t);
    fort->Level = 3;
    // The garrison value sits in the definition, so this write reaches any structure that returns
    // the same one. Level 3 x 50 gives the strength of 150 used below.
    const_cast<TStrucDef*>(fort->GetDefinition())->Garrison = 50;
    table.Get(Highmoot)->SetSupplyStock(30);
    // This enemy group in the fort's region is the threat that the phase answers.
    ASSERT_NE(k->CreateSingleUnitGroup(Highmoot, 0, false, false), nullptr);
    d.game().CalcRegionCommons(16);
    // Counts units, not groups, tied to this fort by its UID, so two units in one group count as
    // 2.
    auto garrisonUnits = [&]() {
        int32_t n = 0;
        for (int32_t gi = 0; gi < t->GroupCount(); ++gi)
            for (int32_t u = 0; u < t->GetGroup(gi)->Count(); ++u)
                n += t->GetGroup(gi)->Get(u)->TempGarrison == fort->UID;
        return n;
    };
    auto dismiss = [&]() {
        // Runs from the last group down, so a removal does not shift those still to be visited.
        for (int32_t gi = t->GroupCount() - 1; gi >= 0; --gi)
            if (TGroup* g = t->GetGroup(gi); g->Count() > 0 && g->Get(0)->TempGarrison > 0)
                t->KillGroup(g, false);
        d.game().CalcRegionCommons(16);
    };

    // No rule naming an existing definition: reported, nothing raised.
    t->AddGarrisonsInfos(-1, -1, 100, 999);
    // A rule with an unknown definition is logged, yet the phase still succeeds.
    ASSERT_TRUE(d.host->CheckTempAutoGarrisons());
    EXPECT_EQ(garrisonUnits(), 0);
    EXPECT_TRUE(d.log.contains("This structure generates an unknown garrison", MainChannel));
    t->ClearGarrisonRules();
    t->AddGarrisonsInfos(-1, -1, 100, ClanBand);

    // Strength 150: one unit, and a second on an even roll.
    std::set<int32_t> seen;
    // If one and two units are equally likely, 24 runs miss one of them about once in 8 million.
    // The set comparison also rejects 0 or 3.
    for (int32_t run = 0; run < 24; ++run) {
        ASSERT_TRUE(d.host->CheckTempAutoGarrisons());
        const int32_t n = garrisonUnits();
        seen.insert(n);
        // Not again while the garrison stands.
        ASSERT_TRUE(d.host->CheckTempAutoGarrisons());
        EXPECT_EQ(garrisonUnits(), n);
        // Without this the next run would find the garrison standing and merely count it again.
        dismiss();
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2}));

    ASSERT_TRUE(d.host->CheckTempAutoGarrisons());
    TGroup* g = nullptr;
    for (int32_t gi = 0; gi < t->GroupCount() && !g; ++gi)
        if (t->GetGroup(gi)->Count() > 0 && t->GetGroup(gi)->Get(0)->TempGarrison > 0)
            g = t->GetGroup(gi);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetName(), t->GetGarrisonPrefix() + " " + fort->Name);
    EXPECT_EQ(g->InStructure, 1);
    EXPECT_EQ(g->Get(0)->Fixing, 999);
    EXPECT_EQ(g->Get(0)->GetName(), "1." + UnitDefs().At(ClanBand)->Name + " " + fort->Name);
    // Cleared first, or the standing garrison would spoil the count of 0 below.
    dismiss();

    // A region whose garrison surrendered this turn musters none.
    table.Get(Highmoot)->SiegeFlag = 1;
    ASSERT_TRUE(d.host->CheckTempAutoGarrisons());
    EXPECT_EQ(garrisonUnits(), 0);
}

TEST(HostSiege, ASiegeGivesOneOutcomeAndFreeStructuresMendABreach) {
    DemoSupply d;
    TFaction* k = d.game().FindFactionByTag("KSH");
    TFaction* t = d.game().FindFactionByTag("TAM");
    TRegionCmns& table = *d.game().RegionCmns;
    int32_t region = -1;
    for (int32_t r = 0; r < table.Count() && region < 0; ++r)
        if (table.GetStrucOwner(r) == t && table.GetMainStructure(r)) region = r;
    ASSERT_GE(region, 0);
    while (t->IsEnemyByUID(k->GetUID()) == false)
        t->AlterRelationshipWithFaction(k, -100, false),
            k->AlterRelationshipWithFaction(t, -100, false);
    // Everyone else leaves the region; a Tamrik garrison stands inside, a
    // Keshan army outside.
    for (int32_t fi = 0; fi < d.game().Factions->Count(); ++fi)
        for (TFaction *f = d.game().Factions->Get(fi), *once = f; once; once = nullptr)
            for (int32_t gi = f->GroupCount() - 1; gi >= 0; --gi)
                if (TGroup* g = f->GetGroup(gi); g->StartSubSpace == region) f->KillGroup(g, false);
    TGroup* garrison = t->CreateSingleUnitGroup(region, 7, false, false);
    TGroup* army = k->CreateSingleUnitGroup(region, 0, false, false);
    ASSERT_TRUE(garrison && army);
    garrison->SetInStructure(1);
    army->Posture = 0;
    army->SetInStructure(0);
    d.game().CalcRegionCommons(16);
    std::vector<TGroup*> outside, inside;
    // Confirms that the placing above really makes a siege before the phase is run.
    ASSERT_TRUE(table.GetSiegeGroups(region, outside, inside));
    // A structure elsewhere, not besieged, with two breaches.
    TStructure* free = nullptr;
    for (int32_t r = 0; r < table.Count() && !free; ++r)
        if (r != region && table.GetMainStructure(r)) free = table.GetMainStructure(r);
    ASSERT_NE(free, nullptr);
    free->Breaches = 2;
    // Emptied so that the outcomes counted below come from this one call.
    k->Events.Clear();
    // The siege may destroy the army, so it is looked up again by UID afterwards and the old
    // pointer is not used.
    const int32_t armyUID = army->UID;
    ASSERT_EQ(army->Get(0)->HideValue, 0);

    ASSERT_TRUE(d.host->CheckSiege());
    // One call mends one breach: 2 becomes 1.
    EXPECT_EQ(free->Breaches, 1);
    // The besiegers can be seen until their next orders.
    if (TGroup* still = k->GetGroupByUID(armyUID)) {
        EXPECT_EQ(still->Get(0)->HideValue, 1);
        EXPECT_EQ(still->Get(0)->GetHideValue(), 1);
    }
    int32_t outcomes = 0;
    for (int32_t i = 0; i < k->Events.Count(); ++i) {
        const int32_t kind = k->Events.Get(i)->Kind;
        // Each matching event adds 1; events of other kinds are ignored.
        outcomes += kind == 41 || kind == 43 || kind == 45 || kind == 47 || kind == 49;
    }
    EXPECT_GE(outcomes, 1);
    EXPECT_LE(outcomes, 2);  // a breach may come with hits
    bool logged = false;
    for (const auto& l : d.log.lines(HostChannel))
        logged = logged || l.find("Siege in region") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace hostsupply
