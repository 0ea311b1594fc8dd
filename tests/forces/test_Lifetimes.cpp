// Groups that go away while others still point at them: a linked fleet
// removed or captured, a GHQ merged into another, a unit borrowed out of an
// HQ stack of a merged GHQ. After each, every query of the survivors
// (transport state, command penalty, parent GHQ, child HQs) answers from
// groups that still exist; under the sanitizers a stale link would be a
// read of freed memory.
#include "MoveWorld.h"

using namespace forcestest;

namespace {

const std::string Khagan = "Great Tent of the Khagan";
const std::string WesternWind = "Tent of the Western Wind";

class Lifetimes : public MoveWorld {
protected:
    Lifetimes() {
        for (int32_t f = 0; f < game().Factions->Count(); ++f) faction(f)->SetAILevel(0);
    }

    TUnit* keshanUnit(TGroup* g, int32_t model) {
        TUnit* u = g->AddUnit(std::make_unique<TUnit>(nextUnit_++, "Unit"));
        u->UnitType = KeshanUnitDef;
        u->FactionUID = g->FactionUID;
        TSubUnit* e = u->Add(std::make_unique<TSubUnit>(nextUnit_++, model));
        e->FactionUID = g->FactionUID;
        e->Hits = Models().Get(model)->Hits;
        g->Update(3);
        return u;
    }
    // A GHQ stack of the named GHQ: a rank-3 khan and lancers.
    TGroup* ghq(int32_t region, const std::string& name) {
        TGroup* g = group(Keshan, region, name);
        TUnit* lead = keshanUnit(g, StackKhan);
        lead->Get(0)->Promotions = 1;
        lead->GHQTag = name;
        keshanUnit(g, StackLancers);
        g->Update(3);
        return g;
    }
    // An HQ stack attached to the named GHQ.
    TGroup* corps(int32_t region, const std::string& ghqName) {
        TGroup* g = group(Keshan, region, "Corps");
        TUnit* lead = keshanUnit(g, StackKhan);
        lead->HQTag = ghqName;
        keshanUnit(g, StackLancers);
        g->Update(3);
        return g;
    }

    // Every link of every group of the faction leads to a group it holds,
    // and the queries that follow them answer.
    void expectSoundLinks(int32_t factionUID, const char* what) {
        TFaction* f = faction(factionUID);
        for (int32_t i = 0; i < f->GroupCount(); ++i) {
            TGroup* g = f->GetGroup(i);
            auto held = [f](TGroup* other) { return !other || f->HasGroup(other); };
            EXPECT_TRUE(held(g->GetParentGHQ())) << what;
            for (TGroup* c : g->GetChildHQs()) EXPECT_TRUE(f->HasGroup(c)) << what;
            EXPECT_TRUE(held(g->GetLinkedGroup())) << what;
            g->GetTransportState();
            g->Update(3);
            EXPECT_GE(g->GetCmdPenalty(), 0) << what;
            EXPECT_TRUE(held(g->GetParentGHQ())) << what;
        }
    }

    int32_t nextUnit_ = 700;
};

}  // namespace

TEST_F(Lifetimes, ALinkedGroupThatGoesLeavesNoLinkBehind) {
    struct Case {
        const char* what;
        bool captured;  // taken by an enemy fleet rather than removed
    };
    for (const Case c : {Case{"removed", false}, Case{"captured", true}}) {
        TGroup* fleet = group(Orvali, 5, "Fleet");
        addUnit(fleet, ship);
        TGroup* army = group(Orvali, 5, "Army");
        addUnit(army, quick);
        fleet->MakeLinking(army);
        ASSERT_EQ(army->GetLinkedGroup(), fleet) << c.what;
        ASSERT_EQ(fleet->GetTransportState(), 4) << c.what;
        if (c.captured) {
            TGroup* captor = group(Tamrik, 5, "Captor");
            addUnit(captor, ship);
            ASSERT_TRUE(captor->AddGroup(fleet, true, true)) << c.what;
        } else {
            ASSERT_TRUE(faction(Orvali)->KillGroup(fleet, false)) << c.what;
        }
        EXPECT_EQ(fleet, nullptr) << c.what;
        EXPECT_EQ(army->LinkedGroupUID, -1) << c.what;
        EXPECT_EQ(army->GetLinkedGroup(), nullptr) << c.what;
        EXPECT_EQ(army->GetTransportState(), 1) << c.what;
        expectSoundLinks(Orvali, c.what);
        TGroup* doomed = army;
        faction(Orvali)->KillGroup(doomed, false);
    }
    // A carried group that goes clears its carrier's link the same way.
    TGroup* fleet = group(Orvali, 5, "Fleet");
    addUnit(fleet, ship);
    TGroup* army = group(Orvali, 5, "Army");
    addUnit(army, quick);
    fleet->MakeLinking(army);
    ASSERT_TRUE(faction(Orvali)->KillGroup(army, false));
    EXPECT_EQ(fleet->LinkedGroupUID, -1);
    EXPECT_EQ(fleet->GetTransportState(), 1);
}

TEST_F(Lifetimes, AGHQMergedIntoAnotherHandsItsStacksOver) {
    TGroup* west = ghq(2, WesternWind);
    TGroup* westCorps = corps(2, WesternWind);
    TGroup* khagan = ghq(2, Khagan);
    TGroup* khaganCorps = corps(2, Khagan);
    ASSERT_TRUE(west->IsGHQStack());
    ASSERT_EQ(westCorps->GetParentGHQ(), west);
    ASSERT_EQ(khaganCorps->GetParentGHQ(), khagan);
    ASSERT_EQ(west->GetChildHQs().size(), 1u);

    // The merged GHQ gives up its role before its units move: one GHQ unit
    // in the survivor, whose own corps keeps its parent.
    ASSERT_TRUE(khagan->AddGroup(west, true, false));
    EXPECT_EQ(west, nullptr);
    int32_t ghqUnits = 0;
    for (int32_t i = 0; i < khagan->Count(); ++i) ghqUnits += khagan->Get(i)->IsGHQUnit() ? 1 : 0;
    EXPECT_EQ(ghqUnits, 1);
    EXPECT_TRUE(khagan->IsGHQStack());
    EXPECT_EQ(khaganCorps->GetParentGHQ(), khagan);
    EXPECT_EQ(westCorps->GetParentGHQ(), nullptr);
    expectSoundLinks(Keshan, "a GHQ merged into another");

    // A unit borrowed out of the orphaned corps empties it: it goes, and
    // nothing keeps it.
    TGroup* camp = group(Keshan, 2, "Camp");
    keshanUnit(camp, StackLancers);
    while (westCorps && westCorps->Count() > 0) {
        TGroup* source = westCorps;
        TUnit* u = source->Get(source->Count() - 1);
        const bool last = source->Count() == 1;
        ASSERT_TRUE(camp->BorrowUnit(u, true, false, false));
        if (last) westCorps = nullptr;
    }
    expectSoundLinks(Keshan, "a unit borrowed from the corps of a merged GHQ");

    // An HQ stack merged into the GHQ leaves its parent first.
    ASSERT_TRUE(khagan->AddGroup(khaganCorps, true, false));
    EXPECT_TRUE(khagan->GetChildHQs().empty());
    expectSoundLinks(Keshan, "an HQ stack merged into its GHQ");
}

TEST_F(Lifetimes, AGHQMergedIntoAnHQStackLeavesTheHQDetached) {
    TGroup* khagan = ghq(2, Khagan);
    TGroup* west = ghq(2, WesternWind);
    TGroup* westCorps = corps(2, WesternWind);
    ASSERT_EQ(westCorps->GetParentGHQ(), west);
    // The receiving HQ stack is detached from its own GHQ; the merged GHQ
    // keeps its role inside it.
    ASSERT_TRUE(westCorps->AddGroup(khagan, true, false));
    EXPECT_EQ(khagan, nullptr);
    EXPECT_FALSE(westCorps->IsHQStack());
    EXPECT_TRUE(west->GetChildHQs().empty());
    expectSoundLinks(Keshan, "a GHQ merged into an HQ stack");
}
