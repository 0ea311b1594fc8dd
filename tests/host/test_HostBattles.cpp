// The daily battle phase and its naval neighbours: where battles are
// fought and what the region keeps of them, interception there and back,
// bombardment once per mark, and commerce warfare on every third day.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "battle/UBattleEngine.h"
#include "factionmods/UGameEvent.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "host/UHost.h"
#include "world/SeaWorld.h"

namespace hostbattles {

using namespace seatest;

namespace {

class HostBattles : public SeaWorld {
protected:
    HostBattles() {
        host = std::make_unique<THost>(&game());
        relate(Keshan, Tamrik, -60);
        relate(Orvali, Vessera, -60);
        Settings().rulROE = false;
        Settings().RetreatRule = 0;
        host->Day = 1;
    }
    bool hasEvent(int32_t f, int32_t kind) {
        const TGameEvents& ev = game().Factions->GetFactionByUID(f, false)->Events;
        for (int32_t i = 0; i < ev.Count(); ++i)
            if (ev.Get(i)->Kind == kind) return true;
        return false;
    }
    std::unique_ptr<THost> host;
};

}  // namespace

TEST_F(HostBattles, HostileStacksFightOutsideTheCommerceZonesOnly) {
    army(Keshan, Kettle, HordeRiders, 1, 0);
    army(Tamrik, Kettle, ClanBand, 1, 1);
    army(Keshan, Ombrel, HordeRiders, 1, 0);  // alone: no battle
    // Kettle a commerce-warfare zone: no battle there.
    host->OMBZones.Add(Kettle);
    ASSERT_TRUE(host->CheckBattle());
    EXPECT_FALSE(log.contains("A battle occurs in region", HostChannel));
    EXPECT_TRUE(common(Kettle).BattleItems.empty());

    host->OMBZones.Clear();
    ASSERT_TRUE(host->CheckBattle());
    EXPECT_TRUE(log.contains("A battle occurs in region Kettle at day 1", HostChannel));
    EXPECT_FALSE(log.contains("A battle occurs in region Ombrel", HostChannel));
    // One entry per faction that fought, with its summary as text.
    ASSERT_EQ(common(Kettle).BattleItems.size(), 2u);
    for (const TBattleItem& b : common(Kettle).BattleItems) {
        EXPECT_TRUE(b.FactionUID == Keshan || b.FactionUID == Tamrik);
        EXPECT_FALSE(b.SummaryText.empty());
    }
    EXPECT_TRUE(hasEvent(Keshan, 23) || hasEvent(Keshan, 24) || hasEvent(Keshan, 25));
    EXPECT_TRUE(log.contains("Ending CheckBattles", HostChannel));
}

// With the planner on, a land battle is looked at only when an offensive
// stack reaches its enemy; at sea two factions at war still suffice.
TEST_F(HostBattles, ThePlannerRuleLooksAtLandBattlesOnAnOffensiveEngagement) {
    Settings().FoWActivated = false;
    TGroup* riders = army(Keshan, Kettle, HordeRiders, 1, 1);
    army(Tamrik, Kettle, ClanBand, 1, 1);
    army(Orvali, Greywater, Carracks, 1, 1);
    army(Vessera, Greywater, Galleys, 1, 1);
    const auto lookedAt = [&](const char* region) {
        return log.contains(std::string("Battle in ") + region, BattleChannel);
    };
    ASSERT_TRUE(host->CheckBattle());
    EXPECT_TRUE(lookedAt("4 Kettle"));
    EXPECT_TRUE(lookedAt("5 Greywater"));
    log.clear();
    Settings().rulUseBattlePlanner = true;
    ASSERT_TRUE(host->CheckBattle());
    EXPECT_FALSE(lookedAt("4 Kettle"));
    EXPECT_TRUE(lookedAt("5 Greywater"));
    riders->SetPosture(0);
    ASSERT_TRUE(host->CheckBattle());
    EXPECT_TRUE(log.contains("A battle occurs in region Kettle", HostChannel));
}

// The faction's own stacks of the kind in the region and within the
// steps of it.
TEST_F(HostBattles, OwnGroupsAroundKeepTheFactionsStacksOfTheKindWithinTheSteps) {
    TGroup* here = army(Keshan, Kettle, HordeRiders);
    TGroup* near = army(Keshan, Ombrel, HordeRiders);
    army(Keshan, Saltreach, HordeRiders);  // two steps away
    army(Keshan, Ombrel, Galleys);         // another kind
    army(Tamrik, Kettle, ClanBand);        // another faction
    std::vector<TGroup*> out{here};
    faction(Keshan)->GetOwnGroupsAround(out, Kettle, 1, 0);
    std::sort(out.begin(), out.end());
    std::vector<TGroup*> expected{here, near};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(out, expected);
    faction(Keshan)->GetOwnGroupsAround(out, Kettle, 0, 0);
    EXPECT_EQ(out, (std::vector<TGroup*>{here}));
    faction(Keshan)->GetOwnGroupsAround(out, Kettle, 2, 0);
    EXPECT_EQ(out.size(), 3u);
}

TEST_F(HostBattles, InterceptorsMeetTheirTargetAndSailHome) {
    // Both fleets hold the order, so whichever sails first meets the other
    // (a target under the order is always met) and the other then sees its
    // enemy at home and stays.
    TGroup* hunter = army(Orvali, ShoalReach, Carracks, 1, 0);
    TGroup* prey = army(Vessera, Greywater, Galleys, 1, 0);
    for (TGroup* g : {hunter, prey}) g->SetSpecOrder(32, true, false);
    const int32_t hunterUID = hunter->UID, preyUID = prey->UID;
    const auto where = [&](int32_t f, int32_t uid) {
        TGroup* g = faction(f)->GetGroupByUID(uid);
        return g ? g->StartSubSpace : -1;
    };
    ASSERT_TRUE(host->CheckAutoIntercept());
    EXPECT_EQ(where(Orvali, hunterUID), where(Vessera, preyUID));
    ASSERT_TRUE(host->RestoreAutoIntercept());
    EXPECT_EQ(where(Orvali, hunterUID), ShoalReach);
    EXPECT_EQ(where(Vessera, preyUID), Greywater);
    EXPECT_EQ(faction(Vessera)->GetGroupByUID(preyUID)->Posture, 0);

    // The whole phase brings them home too.
    for (TGroup* g :
         {faction(Orvali)->GetGroupByUID(hunterUID), faction(Vessera)->GetGroupByUID(preyUID)})
        g->SetSpecOrder(32, true, false);
    ASSERT_TRUE(host->CheckBattle());
    for (const auto& [f, uid, home] :
         {std::tuple{Orvali, hunterUID, ShoalReach}, std::tuple{Vessera, preyUID, Greywater}})
        if (faction(f)->GetGroupByUID(uid)) {
            EXPECT_EQ(where(f, uid), home);
        }
}

// Interceptors sail home whether the day's battle fails or throws; a
// failure stops the day's battles, an exception is logged and is no
// failure.
TEST_F(HostBattles, InterceptorsSailHomeWhenTheBattleFailsOrThrows) {
    struct TFailingEngine : TBattleEngine {
        using TBattleEngine::TBattleEngine;
        bool Throws = false;
        int32_t Calls = 0;
        bool CheckBattles(int32_t, int32_t, TIntList&) override {
            ++Calls;
            if (Throws) throw std::runtime_error("engine fault");
            return false;
        }
    };
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "fails");
        TGroup* hunter = army(Orvali, ShoalReach, Carracks, 1, 0);
        TGroup* prey = army(Vessera, Greywater, Galleys, 1, 0);
        for (TGroup* g : {hunter, prey}) g->SetSpecOrder(32, true, false);
        army(Keshan, Hollin, HordeRiders, 1, 0);  // a later battle, not fought
        army(Tamrik, Hollin, ClanBand, 1, 1);
        auto engine = std::make_unique<TFailingEngine>(host.get());
        engine->Throws = throws;
        TFailingEngine* failing = engine.get();
        host->BattleEngine = std::move(engine);
        EXPECT_EQ(host->CheckBattle(), throws);
        EXPECT_EQ(failing->Calls, 1);
        EXPECT_EQ(log.contains("engine fault", MainChannel), throws);
        EXPECT_EQ(hunter->StartSubSpace, ShoalReach);
        EXPECT_EQ(prey->StartSubSpace, Greywater);
        EXPECT_EQ(prey->Posture, 0);
        for (TGroup* g : {hunter, prey}) g->GetFaction()->KillGroup(g, false);
        for (int32_t r : {ShoalReach, Greywater}) table().Update(r, TRegionCmns::UpdGroups);
        log.clear();
    }
}

TEST_F(HostBattles, CommerceWarfareOnEveryThirdDay) {
    // A raider sure to engage: its patrol value (3) to the eighth power,
    // against the target's evasion (3) x 2.
    Settings().omwNavChanceToEngagePower = 800;
    Settings().OMBHandling = 1;  // three quarters of the chance, no cohesion lost
    TGroup* raider = army(Vessera, Greywater, Galleys, 1, 0);
    TGroup* prey = army(Orvali, Greywater, Carracks, 1, 1);
    host->OMBZones.Add(Greywater);
    const auto exchanges = [&](int32_t f) {
        int32_t n = 0;
        const TGameEvents& ev = faction(f)->Events;
        for (int32_t i = 0; i < ev.Count(); ++i) n += ev.Get(i)->Kind == 120;
        return n;
    };
    for (const int32_t day : {1, 2}) {
        host->Day = day;
        EXPECT_TRUE(host->CheckOMBWarfare());
    }
    EXPECT_EQ(exchanges(Vessera), 0);
    raider->BuildSubUnitList();
    ASSERT_GT(raider->GetPatrolValue(), 0);
    const int32_t cohesion = raider->SubUnitList().front()->GetCohesion();
    host->Day = 3;
    EXPECT_TRUE(host->CheckOMBWarfare());
    EXPECT_TRUE(log.contains("will try to inflict respectively", HostChannel));
    EXPECT_GE(exchanges(Vessera), 1);
    EXPECT_GE(exchanges(Orvali), 1);
    if (TGroup* r = faction(Vessera)->GetGroupByUID(raider->UID)) {
        r->BuildSubUnitList();
        EXPECT_EQ(r->SubUnitList().front()->GetCohesion(), cohesion);
    }
    (void)prey;
}

TEST_F(HostBattles, AFleetBombardsOnceAndTakesReturnFireOnlyFromGuns) {
    relate(Orvali, Tamrik, -60);
    Settings().bmbRange = 3;  // the carracks' reach
    Settings().bmbAllowFreeFireAnyCoastal = true;
    TGroup* fleet = army(Orvali, Greywater, Carracks, 1, 0);
    fleet->SetSpecOrder(12, true, false);
    army(Tamrik, Ombrel, ClanBand, 1, 0);
    army(Orvali, Ombrel, MarineCompany, 1, 1);  // marines ashore see the clans
    const auto count = [&](int32_t f, int32_t kind) {
        int32_t n = 0;
        const TGameEvents& ev = faction(f)->Events;
        for (int32_t i = 0; i < ev.Count(); ++i) n += ev.Get(i)->Kind == kind;
        return n;
    };
    ASSERT_TRUE(fleet->CanShoreBombard());
    fleet->BuildSubUnitList();
    int32_t hits = 0;
    for (TSubUnit* e : fleet->SubUnitList()) hits += e->Hits;
    ASSERT_TRUE(host->CheckBombardment());
    EXPECT_EQ(count(Orvali, 81), 1);
    EXPECT_EQ(count(Tamrik, 82), 1);
    EXPECT_TRUE(fleet->ShoreBombarded);
    // The clan warriors have nothing that reaches the fleet.
    fleet->BuildSubUnitList();
    int32_t after = 0;
    for (TSubUnit* e : fleet->SubUnitList()) after += e->Hits;
    EXPECT_EQ(after, hits);
    // Once until the mark is cleared.
    ASSERT_TRUE(host->CheckBombardment());
    EXPECT_EQ(count(Orvali, 81), 1);
}

TEST_F(HostBattles, InterceptWeightPeaksAtEqualStrength) {
    TGroup* a = army(Orvali, ShoalReach, Carracks, 1, 0);
    TGroup* same = army(Vessera, Greywater, Carracks, 1, 0);
    TGroup* big = army(Vessera, Greywater, Carracks, 4, 0);
    EXPECT_GT(THost::GetInterceptWeight(*a, *same), THost::GetInterceptWeight(*a, *big));
    EXPECT_GE(THost::GetInterceptWeight(*a, *big), 1);
}

// A wounded leader left alone in his stack, taken prisoner with the faction
// change on: over seeded battle days he changes sides, escapes or dies,
// and the stack he leaves goes with the day; nothing reads it after.
TEST_F(HostBattles, ALeaderTakenPrisonerChangesSidesOverSeededBattleDays) {
    Settings().cbtLrdPrisonerFacChange = true;
    Settings().cbtLdrPrisonerPerc = 100;
    faction(Keshan)->SetInt(fiPrisonersRegion, Hollin);
    TFaction* tf = faction(Tamrik);
    int32_t taken = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        RandomState().RandSeed = seed;
        army(Keshan, Kettle, HordeRiders, 3, 0);
        TGroup* band = army(Tamrik, Kettle, ClanBand, 1, 1);
        for (int32_t e = 0; e < band->Get(0)->Count(); ++e) band->Get(0)->Get(e)->Hits = 1;
        TUnit* chief = join(band, Chieftain);
        chief->Get(0)->Hits = 1;
        const int32_t unitUID = chief->UID;
        ASSERT_TRUE(host->CheckBattle()) << seed;
        for (int32_t i = 0; i < tf->GroupCount(); ++i)
            EXPECT_GT(tf->GetGroup(i)->Count(), 0) << seed;
        if (TUnit* u = faction(Keshan)->GetUnitByUID(unitUID)) {
            ++taken;
            EXPECT_EQ(u->GetGroup()->StartSubSpace, Hollin) << seed;
        }
        // The next day starts on an empty field.
        for (int32_t f : {Keshan, Tamrik})
            while (faction(f)->GroupCount() > 0) {
                TGroup* g = faction(f)->GetGroup(0);
                faction(f)->KillGroup(g, false);
            }
        table().Update(Kettle, TRegionCmns::UpdGroups);
    }
    EXPECT_GT(taken, 0);
}

}  // namespace hostbattles
