// Merging the orders: the request factions are what the order files hold
// (here the game factions' own blocks, changed as a player or a hostile
// file would), merged into the game by the four merge phases.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "platform/StringList.h"
#include "world/UStructures.h"

namespace {

using forcestest::Keshan;
using forcestest::Orvali;

constexpr int32_t MergedHordeRiders = 0;  // six elements

class HostMerge : public forcestest::ForcesWorld {
protected:
    HostMerge() {
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
        CreateStrucDefs(forcestest::demo("GameData/Structures"));
        CreateTerrainDefs(forcestest::demo("GameData/Terrains"));
        host = std::make_unique<THost>(&game());
    }
    ~HostMerge() override {
        GameDB().StrucDefs.reset();
        GameDB().TerrainDefs.reset();
    }

    // A group of n horde-rider units of the faction in the region.
    TGroup* army(int32_t factionUID, int32_t region, int32_t n, const std::string& name) {
        TGroup* g = group(factionUID, region, name);
        for (int32_t i = 0; i < n; ++i) {
            TUnit* u = g->CreateUnit(MergedHordeRiders, -2, 1, name + " " + std::to_string(i));
            EXPECT_TRUE(u && u->CreateSubUnitsFromDef(-1, -1, 0, -1));
        }
        g->Update(4);
        return g;
    }
    // Every faction's orders: its own block, as a faction without an order
    // file sends them.
    void readOrders() {
        host->RequestFactions->Clear();
        for (int32_t i = 0; i < game().Factions->Count(); ++i) {
            plat::TStringList text;
            ASSERT_TRUE(faction(i)->Serialize(text));
            UIDCounters().FreezeUIDs = true;
            TFaction* r = host->RequestFactions->Add(
                TFaction::CreateForLoad(host->RequestFactions.get(), -1));
            EXPECT_TRUE(r->UnSerialize(text));
            UIDCounters().FreezeUIDs = false;
        }
    }
    TFaction* orders(int32_t uid) { return host->RequestFactions->GetFactionByUID(uid, false); }
    bool merge() {
        return host->CheckStructures() && host->CheckRegions() && host->CheckGroups() &&
               host->CheckUnits();
    }
    // Every element UID of the faction, sorted, with repeats.
    std::vector<int32_t> elementUIDs(int32_t factionUID) {
        std::vector<int32_t> out;
        TFaction* f = faction(factionUID);
        for (int32_t g = 0; g < f->GroupCount(); ++g)
            for (int32_t u = 0; u < f->GetGroup(g)->Count(); ++u)
                for (int32_t e = 0; e < f->GetGroup(g)->Get(u)->Count(); ++e)
                    out.push_back(f->GetGroup(g)->Get(u)->Get(e)->UID);
        std::sort(out.begin(), out.end());
        return out;
    }
    int32_t hostLines(const std::string& text) { return log.count(text, HostChannel); }

    std::unique_ptr<THost> host;
};

}  // namespace

TEST_F(HostMerge, OrdersOfTheFactionsOwnStateChangeNothing) {
    TGroup* a = army(Keshan, 1, 2, "First");
    army(Keshan, 2, 1, "Second");
    const int32_t aUID = a->UID;
    const std::vector<int32_t> before = elementUIDs(Keshan);
    readOrders();
    ASSERT_TRUE(merge());
    EXPECT_EQ(faction(Keshan)->GroupCount(), 2);
    EXPECT_EQ(elementUIDs(Keshan), before);
    ASSERT_NE(faction(Keshan)->GetGroupByUID(aUID), nullptr);
    EXPECT_EQ(faction(Keshan)->GetGroupByUID(aUID)->Count(), 2);
    EXPECT_EQ(hostLines("not found in request file"), 0);
}

TEST_F(HostMerge, PlayerOrdersTable) {
    struct Case {
        const char* what;
        // Changes the orders of the Keshan faction whose groups are `a`
        // (two units, region 1, full at two) and `b` (one unit, region 1),
        // `c` (one unit, region 2).
        std::function<void(TFaction& orders, TGroup& a, TGroup& b, TGroup& c)> order;
        bool fullA;            // group a holds at most its two units
        int32_t groups;        // Keshan groups after the merge
        int32_t unitsInA;      // units of group a after the merge
        const char* hostLine;  // a line the host log must hold ("" none)
    };
    const auto moveUnit = [](TGroup& from, TGroup& to) {
        std::unique_ptr<TUnit> u = from.RemoveUnit(from.Get(0));
        u->GroupUID = to.UID;
        to.AddUnit(u, 0);
    };
    const Case cases[] = {
        {"a unit moved from b into a full group stays, in a group of its own",
         [&](TFaction&, TGroup& a, TGroup& b, TGroup&) {
             a.MaxUnits = 3;  // the order file's own limit does not count
             moveUnit(b, a);
         },
         true, 3, 2, "source group is full"},
        {"a unit moved between groups of one region",
         [&](TFaction&, TGroup& a, TGroup& b, TGroup&) { moveUnit(b, a); }, false, 2, 3, ""},
        {"a unit of another region moved into a stays where it stands",
         [&](TFaction&, TGroup& a, TGroup&, TGroup& c) { moveUnit(c, a); }, false, 3, 2,
         "not the same SubSpace"},
        {"a split group becomes a new group of the region",
         [&](TFaction& f, TGroup& a, TGroup&, TGroup&) {
             TGroup* split = f.CreateGroup(1, 777777, "Split", 1, 0);
             std::unique_ptr<TUnit> u = a.RemoveUnit(a.Get(0));
             u->GroupUID = split->UID;
             split->AddUnit(u, 0);
         },
         false, 4, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (faction(Keshan)->GroupCount() > 0) {
            TGroup* g = faction(Keshan)->GetGroup(0);
            faction(Keshan)->KillGroup(g, false);
        }
        TGroup* a = army(Keshan, 1, 2, "A");
        if (c.fullA) a->MaxUnits = 2;
        TGroup* b = army(Keshan, 1, 1, "B");
        army(Keshan, 2, 1, "C");
        const int32_t aUID = a->UID;
        const std::vector<int32_t> before = elementUIDs(Keshan);
        readOrders();
        TFaction* o = orders(Keshan);
        c.order(*o, *o->GetGroupByUID(aUID), *o->GetGroupByUID(b->UID), *o->GetGroup(2));
        log.clear();
        ASSERT_TRUE(merge());
        EXPECT_EQ(faction(Keshan)->GroupCount(), c.groups);
        ASSERT_NE(faction(Keshan)->GetGroupByUID(aUID), nullptr);
        EXPECT_EQ(faction(Keshan)->GetGroupByUID(aUID)->Count(), c.unitsInA);
        // No element is lost or doubled.
        EXPECT_EQ(elementUIDs(Keshan), before);
        if (*c.hostLine) {
            EXPECT_GT(hostLines(c.hostLine), 0);
        }
    }
}

TEST_F(HostMerge, AClientSideCombineDoublesNoElement) {
    TGroup* a = army(Keshan, 1, 2, "A");
    const std::vector<int32_t> before = elementUIDs(Keshan);
    readOrders();
    TGroup* ra = orders(Keshan)->GetGroupByUID(a->UID);
    TUnit* host0 = ra->Get(0);
    host0->FormationLevel = 1;
    ASSERT_TRUE(host0->CombineWith(ra->Get(1), true, false));
    ASSERT_TRUE(merge());
    ASSERT_EQ(a->Count(), 1);
    EXPECT_EQ(a->Get(0)->Count(), 12);
    EXPECT_EQ(a->Get(0)->GetCombinedCount(), 1);
    EXPECT_EQ(elementUIDs(Keshan), before);
}

TEST_F(HostMerge, AHostileOrderFileIsRefusedAndTheGameStands) {
    TGroup* a = army(Keshan, 1, 2, "A");
    faction(Keshan)->Regions.Fetch(3, true);
    a->Get(0)->Get(0)->SetHits(3);
    const int32_t hits = a->Get(0)->Get(0)->Hits;
    const int32_t hurt = a->Get(0)->Get(0)->UID;
    const int32_t unitType = a->Get(1)->UnitType;
    const std::vector<int32_t> before = elementUIDs(Keshan);
    readOrders();
    TFaction* o = orders(Keshan);
    TGroup* ra = o->GetGroupByUID(a->UID);
    // Healed hits, an unknown model, a re-typing combination entry, a unit
    // moved to a far region.
    ra->Get(0)->Get(0)->Hits = 10000;
    ra->Get(0)->Get(1)->ModelUID = 9999;
    ra->Get(1)->CombiList = "Khan|1|t|" + std::to_string(ra->Get(1)->Get(0)->UID) + "&";
    ra->StartSubSpace = 6;
    // Ten thousand new units nobody pays for.
    for (int32_t i = 0; i < 10000; ++i) {
        TUnit* u = ra->AddUnit(std::make_unique<TUnit>(5000000 + i, "Forged"));
        u->UnitType = MergedHordeRiders;
        u->FactionUID = Keshan;
        u->Add(std::make_unique<TSubUnit>(6000000 + i, 5));
    }
    // A structure of level 5 in a region the faction never saw, and one in a
    // region it holds that it cannot pay.
    for (int32_t region : {5, 3}) {
        TRegion* r = o->Regions.Fetch(region, true);
        TStructureStruc rec = InitStructureStruc(7, Keshan);
        rec.Level = 5;
        rec.UID = 4000000 + region;
        std::unique_ptr<TStructure> s = TStructure::Create(&r->Structures, rec);
        ASSERT_TRUE(s);
        r->Structures.Add(std::move(s));
    }
    faction(Keshan)->SetMoney(0);
    log.clear();
    ASSERT_TRUE(merge());
    EXPECT_EQ(a->Count(), 2);
    EXPECT_EQ(a->StartSubSpace, 1);
    ASSERT_NE(faction(Keshan)->GetSubUnitByUID(hurt), nullptr);
    EXPECT_EQ(faction(Keshan)->GetSubUnitByUID(hurt)->Hits, hits);
    EXPECT_EQ(a->Get(1)->UnitType, unitType);
    EXPECT_EQ(a->Get(1)->GetCombinedCount(), 0);
    EXPECT_EQ(elementUIDs(Keshan), before);
    const TRegion* r5 = faction(Keshan)->Regions.Fetch(5, false);
    EXPECT_TRUE(!r5 || r5->Structures.Count() == 0);
    EXPECT_EQ(faction(Keshan)->FindStructure(4000003), nullptr);
    for (const auto& line : log.lines(MainChannel))
        EXPECT_EQ(line.find("[Critical"), std::string::npos) << line;
}

// A unit of another faction written into a faction's orders is refused,
// and the merge hands out no game UID for it: the UIDs of everything made
// after it stay those of a turn without it.
TEST_F(HostMerge, ARefusedForeignUnitUsesNoUID) {
    TGroup* a = army(Keshan, 1, 1, "A");
    TGroup* b = army(Orvali, 2, 1, "B");
    readOrders();
    TGroup* ra = orders(Keshan)->GetGroupByUID(a->UID);
    ASSERT_NE(ra, nullptr);
    const TUnit& foreign = *b->Get(0);
    TUnit* u = ra->AddUnit(std::make_unique<TUnit>(foreign.UID, foreign.GetName()));
    u->UnitType = foreign.UnitType;
    u->FactionUID = Keshan;
    for (int32_t e = 0; e < foreign.Count(); ++e)
        u->Add(std::make_unique<TSubUnit>(foreign.Get(e)->UID, foreign.Get(e)->ModelUID));
    const int32_t next = UIDCounters().cuUID;
    log.clear();
    ASSERT_TRUE(merge());
    EXPECT_EQ(UIDCounters().cuUID, next);
    EXPECT_EQ(a->Count(), 1);
    EXPECT_EQ(b->Count(), 1);
    EXPECT_EQ(faction(Keshan)->GetSubUnitByUID(foreign.Get(0)->UID), nullptr);
}

TEST_F(HostMerge, OrderTextsAreCarriedOver) {
    army(Keshan, 1, 1, "A");
    faction(Keshan)->SetTaxLevel(0, 30);
    readOrders();
    orders(Keshan)->SetText(ftTaxRates, "0|20|");
    orders(Keshan)->SetText(55, "kept as written");
    ASSERT_TRUE(merge());
    EXPECT_EQ(faction(Keshan)->GetText(55), "kept as written");
    EXPECT_EQ(faction(Keshan)->TaxRates.GetValue(0), 20);
}

TEST_F(HostMerge, StructuresOrderedRenamedAndSwitchedOff) {
    army(Keshan, 1, 1, "A");
    TFaction* k = faction(Keshan);
    TStructure* fields =
        k->CreateStructure(*StrucDefs().At(4), 1, "Old Rows", false, false, 100, 3);
    ASSERT_NE(fields, nullptr);
    for (int32_t r = 0; r < 8; ++r) {
        game().RegionCmns->Get(r)->Development = 50;
        game().RegionCmns->Get(r)->PopPeasants = 100;
    }
    for (int32_t field = 0; field <= 14; ++field) k->SetAssetStock(field, 1000);
    k->SetInflation(0);
    readOrders();
    TFaction* o = orders(Keshan);
    TStructure* ordered = o->FindStructure(fields->UID);
    ASSERT_NE(ordered, nullptr);
    ordered->Name = "New Rows";
    ordered->SetActive(false);
    ordered->Level = 5;  // not the player's to change
    // A stockade ordered beside them, built from its definition.
    TRegion* r2 = o->Regions.Fetch(1, true);
    TStructureStruc rec = InitStructureStruc(1, Keshan);
    rec.UID = 4100000;
    rec.Level = 4;
    r2->Structures.Add(TStructure::Create(&r2->Structures, rec));
    log.clear();
    ASSERT_TRUE(merge());
    EXPECT_EQ(fields->Name, "New Rows");
    EXPECT_FALSE(fields->IsActive());
    EXPECT_EQ(fields->Level, 3);
    const TRegion* g1 = k->Regions.Fetch(1, false);
    ASSERT_NE(g1, nullptr);
    ASSERT_EQ(g1->Structures.Count(), 2);
    const TStructure* stockade = g1->Structures.Get(1);
    EXPECT_EQ(stockade->DefUID, 1);
    EXPECT_EQ(stockade->Level, StrucDefs().At(1)->BuildLevel);
    EXPECT_NE(stockade->UID, 4100000);
    EXPECT_EQ(k->GetMoney(), 1000 - 60);
}

TEST_F(HostMerge, OnlyOfferedSpecialOrdersJoinTheOnesHeld) {
    TGroup* a = army(Keshan, 1, 1, "A");
    TGroup* b = army(Keshan, 1, 1, "B");
    // A leaderless stack is not offered to form a GHQ; a held order stays
    // whatever the offer says now.
    ASSERT_FALSE(a->CanUseSpecOrder(16));
    b->SpecOrders.Add(16);
    readOrders();
    orders(Keshan)->GetGroupByUID(a->UID)->SpecOrders.Add(16);
    log.clear();
    ASSERT_TRUE(merge());
    EXPECT_LT(a->SpecOrders.IndexOf(16), 0);
    EXPECT_EQ(hostLines("special order refused"), 1);
    EXPECT_GE(b->SpecOrders.IndexOf(16), 0);
}

// The orders are a second copy of every faction's forces: once the units
// are merged their stacks go, and the memory they were drawn from with
// them, while the orders the later phases read (research) stay.
TEST_F(HostMerge, TheOrdersFreeTheirStacksOnceTheUnitsAreMerged) {
    army(Keshan, 1, 2, "A");
    army(Orvali, 2, 1, "B");
    const std::vector<int32_t> keshanBefore = elementUIDs(Keshan);
    readOrders();
    ASSERT_GT(orders(Keshan)->GroupCount(), 0);
    ASSERT_GT(orders(Keshan)->Pools()->Reserved(), 0u);
    std::vector<int32_t> researchBefore;
    for (int32_t i = 0; i < host->RequestFactions->Count(); ++i)
        researchBefore.push_back(host->RequestFactions->Get(i)->Research.Count());
    ASSERT_TRUE(merge());
    ASSERT_EQ(host->RequestFactions->Count(), static_cast<int32_t>(researchBefore.size()));
    for (int32_t i = 0; i < host->RequestFactions->Count(); ++i) {
        const TFaction* o = host->RequestFactions->Get(i);
        EXPECT_EQ(o->GroupCount(), 0) << o->GetName();
        EXPECT_EQ(o->Pools()->Reserved(), 0u) << o->GetName();
        EXPECT_EQ(o->Research.Count(), researchBefore[static_cast<size_t>(i)]) << o->GetName();
    }
    EXPECT_EQ(elementUIDs(Keshan), keshanBefore);
    EXPECT_EQ(faction(Orvali)->GroupCount(), 1);
}
