// Units changing groups (merging, borrowing, splitting by kind), transport
// links and states, and building forts with a group's units and the
// faction's assets: spent only when something is built, each unit taken
// once.
#include "MoveWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace {

class GroupLinking : public MoveWorld {
protected:
    GroupLinking() {
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
    }
    // A fort definition of the requirement slots (type, amount).
    const TStrucDef* addFort(const std::string& name,
                             std::initializer_list<std::pair<int32_t, int32_t>> slots,
                             int32_t maxLevel) {
        auto def = std::make_unique<TStrucDef>();
        def->UID = StrucDefs().Count();
        def->Name = name;
        def->IsFort = true;
        def->MaxLevel = maxLevel;
        def->BuildLevel = 1;
        int32_t s = 0;
        for (auto [type, amount] : slots) {
            def->ModelType[s] = type;
            def->UnitCost[s] = amount;
            ++s;
        }
        const TStrucDef* raw = def.get();
        StrucDefs().Add(std::move(def));
        return raw;
    }
    TStructure* fortIn(int32_t factionUID, int32_t region) {
        TRegion* r = faction(factionUID)->Regions.Fetch(region, false);
        return r ? r->GetFort() : nullptr;
    }
    static void setHitsPercent(TUnit* u, int32_t percent) {
        for (int32_t i = 0; i < u->Count(); ++i) u->Get(i)->Hits = percent / 10;
    }
};

}  // namespace

TEST_F(GroupLinking, MergingMovesTheUnitsAndRemovesTheEmptiedGroup) {
    TGroup* keeper = group(Orvali, 2, "Keeper");
    addUnit(keeper, quick);
    TGroup* none = nullptr;
    TGroup* self = keeper;
    EXPECT_FALSE(keeper->AddGroup(none, true, false));
    EXPECT_FALSE(keeper->AddGroup(self, true, false));

    TGroup* empty = group(Orvali, 2, "Empty");
    EXPECT_TRUE(keeper->AddGroup(empty, true, false));
    EXPECT_EQ(empty, nullptr);  // killed, the reference cleared

    TGroup* other = group(Orvali, 2, "Other");
    addUnit(other, slow, 2);
    addUnit(other, quick, 3);
    const int32_t groups = faction(Orvali)->GroupCount();
    EXPECT_TRUE(keeper->AddGroup(other, true, false));
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(faction(Orvali)->GroupCount(), groups - 1);
    EXPECT_EQ(keeper->Count(), 3);
    EXPECT_EQ(keeper->GetSubUnitCount(), 6);
    EXPECT_EQ(keeper->SubUnitList().size(), 6u);
    for (int32_t i = 0; i < keeper->Count(); ++i) EXPECT_EQ(keeper->Get(i)->GetGroup(), keeper);

    // A foreign unit stops the merge where it is, the units moved so far
    // stay moved.
    TGroup* mixed = group(Orvali, 2, "Mixed");
    TUnit* foreign = addUnit(mixed, quick);
    addUnit(mixed, slow);
    foreign->FactionUID = Tamrik;
    EXPECT_FALSE(keeper->AddGroup(mixed, true, false));
    EXPECT_EQ(keeper->Count(), 4);
    EXPECT_EQ(mixed->Count(), 1);
    // Allowed, it joins and remembers who lent it.
    EXPECT_TRUE(keeper->AddGroup(mixed, true, true));
    EXPECT_EQ(foreign->FactionUID, Orvali);
    EXPECT_EQ(foreign->Get(0)->LenderFactionUID, Tamrik);
}

TEST_F(GroupLinking, BorrowingOneUnit) {
    TGroup* a = group(Orvali, 2);
    TUnit* own = addUnit(a, quick);
    EXPECT_FALSE(a->BorrowUnit(own, true, false, false));
    EXPECT_TRUE(log.contains("Src and Dst group are same, ignored"));

    TGroup* b = group(Orvali, 2);
    addUnit(b, slow);
    b->MaxUnits = 1;
    // Full: nothing moves, nothing is claimed, and a foreign unit refused
    // keeps its faction.
    EXPECT_FALSE(b->BorrowUnit(own, true, false, false));
    EXPECT_EQ(own->GetGroup(), a);
    own->FactionUID = Tamrik;
    EXPECT_FALSE(b->BorrowUnit(own, true, true, true));
    EXPECT_EQ(own->FactionUID, Tamrik);
    EXPECT_EQ(own->Get(0)->LenderFactionUID, 0);
    own->FactionUID = Orvali;

    b->MaxUnits = -1;
    const int32_t groups = faction(Orvali)->GroupCount();
    EXPECT_TRUE(b->BorrowUnit(own, true, false, false));
    EXPECT_EQ(own->GetGroup(), b);
    EXPECT_EQ(faction(Orvali)->GroupCount(), groups - 1);  // the emptied source is gone
}

TEST_F(GroupLinking, LinksAndTransportStates) {
    TGroup* army = group(Orvali, 2, "Army");
    addUnit(army, quick);
    TGroup* other = group(Orvali, 2, "Other");
    addUnit(other, quick);
    EXPECT_EQ(army->GetTransportState(), 1);
    EXPECT_FALSE(army->ClearBothLinking(true));
    EXPECT_TRUE(log.contains("is not linked to any group, nothing to do"));
    TGroup* bare = group(Orvali, 2, "Bare");
    EXPECT_TRUE(bare->ClearBothLinking(true));

    army->MakeLinking(other);
    EXPECT_EQ(army->GetTransportState(), 1);  // same kind
    EXPECT_FALSE(army->ClearBothLinking(true));
    EXPECT_EQ(army->LinkedGroupUID, -1);
    EXPECT_EQ(other->LinkedGroupUID, -1);

    // A fleet carrying the army to the coast region 5: the army cannot enter
    // the sea by itself (carried, state 6), the fleet carries it (state 4).
    TGroup* fleet = group(Orvali, 2, "Fleet");
    addUnit(fleet, ship);
    ASSERT_EQ(fleet->GetKind(), 2);
    fleet->MakeLinking(army);
    army->InCreation = true;
    army->SetEndSubSpace(5);
    army->InCreation = false;
    EXPECT_EQ(army->GetTransportState(), 6);
    EXPECT_TRUE(army->IsCarriedBlocked());
    EXPECT_EQ(fleet->GetTransportState(), 4);
    EXPECT_FALSE(fleet->IsCarriedBlocked());
    EXPECT_EQ(army->GetRgnToBeLoaded(false), 2);
    // Bound for land it can enter alone: being unloaded (state 5); a path
    // holding only its own region gives no unloading region.
    army->InCreation = true;
    army->SetEndSubSpace(3);
    army->InCreation = false;
    army->Path.Clear();
    army->Path.Add(2);
    EXPECT_EQ(army->GetTransportState(), 5);
    EXPECT_FALSE(army->IsCarriedBlocked());
    EXPECT_EQ(army->GetRgnToBeUnloaded(true), -1);
    EXPECT_TRUE(log.contains("The path is not complete, # of entries:"));
    army->Path.Clear();
    army->InCreation = true;
    army->SetEndSubSpace(2);
    army->InCreation = false;

    EXPECT_EQ(fleet->SplitNavFromLand(MainChannel), nullptr);  // no land units
    TGroup* leaders = group(Orvali, 2, "Staff");
    addUnit(leaders, FieldCommander);
    EXPECT_EQ(leaders->GetDominantSubType(false), -1);
    TUnit* marines = addUnit(fleet, quick);
    TGroup* split = fleet->SplitNavFromLand(MainChannel);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->GetKind(), 2);
    EXPECT_EQ(marines->GetGroup(), fleet);
    EXPECT_EQ(fleet->Count(), 1);
}

TEST_F(GroupLinking, AFortIsBuildableFromHealthyUnledUnitsAndTheMoney) {
    addFort("Stockade", {{0, 2}, {50, 100}}, 2);
    TGroup* g = group(Orvali, 2);
    TUnit* u = addUnit(g, quick, 3);
    TFaction* f = faction(Orvali);
    f->SetMoney(100);
    struct Case {
        const char* what;
        int32_t hitsPercent, money;
        bool led, buildable;
    };
    const Case cases[] = {
        {"60% hits and 100 money", 60, 100, false, true},
        {"49% hits", 49, 100, false, false},
        {"99 money", 60, 99, false, false},
        {"a led unit", 60, 100, true, false},
    };
    for (const Case& c : cases) {
        setHitsPercent(u, c.hitsPercent);
        f->SetMoney(c.money);
        TSubUnit* leader = nullptr;
        if (c.led) {
            leader = u->Add(std::make_unique<TSubUnit>(990, FieldCommander));
            leader->Hits = 1;
        }
        g->Update(2);
        EXPECT_EQ(g->CanPayStruc(3), c.buildable) << c.what;
        if (leader) u->Delete(u->IndexOfSubUnit(leader));
    }
}

TEST_F(GroupLinking, BuildingSpendsOnlyWhatBuildsAndRaisesTheLevel) {
    const TStrucDef* def = addFort("Stockade", {{0, 2}, {50, 100}}, 2);
    TFaction* f = faction(Orvali);
    TGroup* g = group(Orvali, 2);
    addUnit(g, quick, 3);
    addUnit(g, quick, 3);
    addUnit(g, quick, 3);
    f->SetMoney(250);

    EXPECT_TRUE(g->BuildStructure(3));
    ASSERT_NE(fortIn(Orvali, 2), nullptr);
    EXPECT_EQ(fortIn(Orvali, 2)->DefUID, def->UID);
    EXPECT_EQ(fortIn(Orvali, 2)->Level, 1);
    EXPECT_EQ(g->Count(), 2);
    EXPECT_EQ(f->GetMoney(), 150);

    EXPECT_TRUE(g->BuildStructure(3));  // an upgrade
    EXPECT_EQ(fortIn(Orvali, 2)->Level, 2);
    EXPECT_EQ(g->Count(), 1);
    EXPECT_EQ(f->GetMoney(), 50);

    // At its highest level nothing is built, so nothing is spent.
    f->SetMoney(100);
    EXPECT_FALSE(g->BuildStructure(3));
    EXPECT_EQ(fortIn(Orvali, 2)->Level, 2);
    EXPECT_EQ(g->Count(), 1);
    EXPECT_EQ(f->GetMoney(), 100);
}

TEST_F(GroupLinking, EachUnitIsTakenOnceAcrossTheRequirementSlots) {
    // Two unit slots of 2 elements each: one unit of 3 meets each slot when
    // counted alone, but cannot pay both.
    addFort("Redoubt", {{0, 2}, {0, 2}}, 3);
    TGroup* g = group(Orvali, 2);
    addUnit(g, quick, 3);
    EXPECT_TRUE(g->CanPayStruc(3));
    EXPECT_FALSE(g->BuildStructure(3));
    EXPECT_EQ(g->Count(), 1);
    EXPECT_EQ(fortIn(Orvali, 2), nullptr);

    addUnit(g, quick, 2);
    EXPECT_TRUE(g->BuildStructure(3));
    EXPECT_EQ(g->Count(), 0);
    ASSERT_NE(fortIn(Orvali, 2), nullptr);
}

TEST_F(GroupLinking, SplittingByRequest) {
    TGroupSplitRequest request;
    InitSplitRequest(request);
    TGroup* lone = group(Orvali, 2);
    addUnit(lone, quick);
    request.LineTake = 1;
    EXPECT_EQ(lone->Split(request), nullptr);

    TGroup* army = group(Orvali, 2, "Army");
    for (int32_t i = 0; i < 4; ++i) addUnit(army, quick);
    InitSplitRequest(request);
    EXPECT_EQ(army->Split(request), nullptr);  // every count 0: nothing moves

    request.LineTake = 2;
    request.LineKeep = 3;
    TGroup* part = army->Split(request);  // 4 line units, 3 to keep: one goes
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Count(), 1);
    EXPECT_EQ(army->Count(), 3);
}
