// Start-of-turn phases: drill, re-typing along auto-upgrade chains (a
// chain with a cycle ends), and leader promotion with the anger of a
// clearly more senior leader passed over.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "host/UHost.h"

namespace {

using forcestest::FieldCommander;
using forcestest::Keshan;

class HostTraining : public forcestest::ForcesWorld {
protected:
    HostTraining() { host = std::make_unique<THost>(&game()); }

    using ForcesWorld::unitOf;
    TUnit* unitOf(TGroup* g, int32_t unitType, std::initializer_list<int32_t> models) {
        return ForcesWorld::unitOf(g, models, unitType);
    }

    std::unique_ptr<THost> host;
};

}  // namespace

TEST_F(HostTraining, RetypingWalksChainsAndStopsAtACycle) {
    // Horde riders holding a marine company's elements: 3 marines, a train.
    TGroup* g = group(Keshan, 1);
    TUnit* u = unitOf(g, 0, {9, 9, 9, 3});
    UnitDefs().At(0)->TechAutoUpg = 2;  // rafts, then the khan, then rafts again
    UnitDefs().At(2)->TechAutoUpg = 1;
    UnitDefs().At(1)->TechAutoUpg = 2;
    UnitDefs().At(0)->TrainAutoUpg = 3;  // the marine company: no excess
    ASSERT_TRUE(host->CheckTrainingAndUpgrades());
    EXPECT_EQ(u->UnitType, 3);

    // A unit whose elements match its composition (four archers, two
    // lancers) is never re-typed, however long its chain.
    UnitDefs().At(0)->TrainAutoUpg = 15;
    TUnit* whole = unitOf(g, 0, {5, 5, 5, 5, 6, 6});
    ASSERT_TRUE(host->CheckTrainingAndUpgrades());
    EXPECT_EQ(whole->UnitType, 0);
    TDoubleList counts;
    whole->CountModels(counts);
    EXPECT_EQ(counts.GetValue(5), 4);
    EXPECT_EQ(counts.GetValue(6), 2);

    // A link past the list is repaired to none and reported.
    UnitDefs().At(3)->TechAutoUpg = 4000;
    log.clear();
    ASSERT_TRUE(host->CheckTrainingAndUpgrades());
    EXPECT_EQ(UnitDefs().At(3)->TechAutoUpg, -1);
    EXPECT_TRUE(log.contains("Erroneous TechAutoUpg value for UnitDef"));
}

TEST_F(HostTraining, DrillGivesExperienceToStationaryTroopsOnly) {
    Models().Get(5)->ProgRate = 10;  // the archers learn
    TGroup* still = group(Keshan, 1, "Still");
    TGroup* moving = group(Keshan, 2, "Moving");
    TUnit* a = unitOf(still, 0, {5, FieldCommander});
    TUnit* b = unitOf(moving, 0, {5});
    moving->EndSubSpace = 3;  // bound for a neighbour
    ASSERT_TRUE(moving->IsMoving());
    ASSERT_TRUE(host->CheckTrainingAndUpgrades());
    EXPECT_EQ(a->Get(0)->XP, 1);
    EXPECT_EQ(a->Get(1)->XP, 0);  // the leader does not drill
    EXPECT_EQ(b->Get(0)->XP, 0);
}

TEST_F(HostTraining, PromotionAngersALeaderFiveBetterNotFour) {
    Settings().rulGenericPromotions = true;
    Models().Get(FieldCommander)->GenPromotable = 3;
    game().Turn = 2;  // not the first turn of a year: no seniority advance
    for (const int32_t better : {4, 5}) {
        SCOPED_TRACE(better);
        TFaction* k = faction(Keshan);
        while (k->GroupCount() > 0) {
            TGroup* old = k->GetGroup(0);
            k->KillGroup(old, false);
        }
        TGroup* g = group(Keshan, 1);
        TUnit* asked = unitOf(g, -1, {FieldCommander});
        TUnit* other = unitOf(g, -1, {FieldCommander});
        TSubUnit* rising = asked->Get(0);
        TSubUnit* senior = other->Get(0);
        // Seniority 6: the most a commander of seniority 10 may have to rise.
        rising->SeniorityOffset = 6 - Models().Get(FieldCommander)->Seniority;
        senior->SeniorityOffset = rising->SeniorityOffset - better;
        ASSERT_TRUE(rising->CanBePromoted());
        asked->PromoteFlag = 1;
        g->SpecOrders.Add(26);
        k->SetVP(100);
        const int32_t offset = senior->SeniorityOffset;
        log.clear();
        ASSERT_TRUE(host->CheckLeaderPromotion());
        EXPECT_EQ(rising->GetLeaderRank(), 2);
        EXPECT_EQ(asked->PromoteFlag, 0);
        EXPECT_LT(g->SpecOrders.IndexOf(26), 0);
        const bool angered = better == 5;
        EXPECT_EQ(senior->SeniorityOffset > offset, angered);
        EXPECT_EQ(log.contains("is angered by", HostChannel), angered);
        EXPECT_TRUE(log.contains("has been promoted", HostChannel));
    }
}

TEST_F(HostTraining, AFleetIsRefittedOnlyWhenItsCrewsCoverEveryShip) {
    // Three obsolete galleys of a fleet at sea on guard (no harbour needed
    // then); the refit takes one replacement per ship and one more.
    using forcestest::Orvali;
    constexpr int32_t Galley = 10, Carrack = 11, GalleySquadron = 4;
    TModel& galley = *Models().Get(Galley);
    galley.Generation = "Oars";
    ASSERT_EQ(galley.TechUpg, Carrack);
    TFaction* f = faction(Orvali);
    f->AddObsoleteModelGen("Oars");
    struct Row {
        const char* what;
        int32_t pool;
        bool refitted;
    };
    const Row rows[] = {
        {"no crews", 0, false},
        {"as many crews as ships", 3, false},
        {"one crew more than ships", 4, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        while (f->GroupCount() > 0) {
            TGroup* gone = f->GetGroup(0);
            f->KillGroup(gone, false);
        }
        TGroup* g = f->CreateGroup(6, -2, "Squadron", 1, 2);
        TUnit* u = unitOf(g, GalleySquadron, {Galley, Galley, Galley});
        g->Update(4);
        ASSERT_TRUE(g->IsNaval());
        f->SetRemplNumber(TFaction::RemplFamilyOf(galley), galley.Family, true, row.pool);
        ASSERT_TRUE(host->CheckTrainingAndUpgrades());
        int32_t carracks = 0;
        for (int32_t i = 0; i < u->Count(); ++i) carracks += u->Get(i)->ModelUID == Carrack;
        EXPECT_EQ(carracks > 0, row.refitted);
    }
}

TEST_F(HostTraining, TheTurnsAdvanceEndsEveryOneTurnModifier) {
    const std::string fm = "*forcedmarchmod*";
    TFaction* k = faction(Keshan);
    TFaction* o = faction(forcestest::Orvali);
    k->ChangeOneTurnMod(fm, "KSH", 20, -1);
    o->ChangeOneTurnMod(fm, "ORV", 5, 3);
    ASSERT_EQ(k->GetForcedMarchMod("KSH", 1), 20);  // read, so the entry is cached
    const int32_t turn = game().Turn;
    ASSERT_TRUE(host->AdvanceTurn());
    EXPECT_EQ(game().Turn, turn + 1);
    for (TFaction* f : {k, o}) EXPECT_EQ(f->GetText(ftOneTurnMods), "");
    EXPECT_EQ(k->GetForcedMarchMod("KSH", 1), 0);
    EXPECT_EQ(o->GetForcedMarchMod("ORV", 3), 0);
    // A modifier given for the new turn is read afresh.
    k->ChangeOneTurnMod(fm, "KSH", 7, -1);
    EXPECT_EQ(k->GetForcedMarchMod("KSH", 1), 7);
}
