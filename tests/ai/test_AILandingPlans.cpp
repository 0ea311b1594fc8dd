// Landing regions, staging regions and a loaded fleet's landing on a small
// coast of Keshan (at war with Orvali):
//
//   land:   0 (Keshan's port)   1 ------ 2 -------- 7
//            \                 / \        \        /
//   sea:      ------ 3 (open) -   5 -- 4   6 (shallows)
//                     \_______________/
//
// 3 and 4 are open sea, 6 shallow water. 0, 1 and 5 open on open water,
// 2 and 7 only on the shallows.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "forces/ForcesWorld.h"
#include "forces/UAIAgenda.h"
#include "gamedb/UAgendaDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "host/UHost.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace {

enum : int32_t { PortStructure = 0, OrvaliMarine = 9, MarineCompany = 3 };

class AILandingPlans : public ForcesWorld {
protected:
    AILandingPlans() {
        for (int32_t t = 0; t <= 4; ++t) {
            auto def = std::make_unique<TTerrainDef>();
            def->UID = t;
            def->Kind = t == 0 ? 0 : 1;
            for (auto& weather : def->DayCosts) {
                weather.fill(t == 0 ? 2 : ImpassableCost);
                for (int32_t mt : {7, 8, 9, 10}) weather[mt] = t == 0 ? ImpassableCost : 1;
            }
            TerrainDefs().Add(std::move(def));
        }
        CreateStrucDefs(demo("GameData/Structures"));
        const int32_t terrains[RegionCount] = {0, 0, 0, 1, 1, 0, 4, 0};
        for (int32_t r = 0; r < RegionCount; ++r) RegionDefs().Get(r)->SetTerrainType(terrains[r]);
        for (auto [a, b] :
             {std::pair{3, 0}, {3, 1}, {3, 4}, {4, 5}, {1, 5}, {1, 2}, {2, 6}, {6, 7}, {2, 7}}) {
            RegionDefs().Get(a)->Links.AddLink(b);
            RegionDefs().Get(b)->Links.AddLink(a);
        }
        Settings().rulDirectionalLinkON = false;
        host = &CreateHost(game());
        game().LastTurn = 50;
        keshan = faction(Keshan);
        keshan->SetAILevel(2);
        orvali = faction(Orvali);
        keshan->AlterRelationshipWithFaction(orvali, -50, false);
        orvali->AlterRelationshipWithFaction(keshan, -50, false);
        game().RegionCmns->Get(0)->Owner = keshan;
        ai().AllOwnPowLand = 100;
        ai().AllOppPowLand = 50;
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    TRegion& record(int32_t region) { return *keshan->Regions.Fetch(region, true); }
    TRegion::TAIValues& values(int32_t region) { return record(region).AI(); }
    void structure(TFaction* owner, int32_t region, int32_t def) {
        TRegion& r = *owner->Regions.Fetch(region, true);
        auto s = TStructure::Create(&r.Structures, InitStructureStruc(def, owner->GetUID()));
        s->Faction = owner;
        r.AddStructure(s);
        game().RegionCmns->Update(region, TRegionCmns::UpdOther);
    }
    // A land theater record of Keshan, in the engine's processing order.
    TArea* theater(int32_t uid, std::initializer_list<int32_t> core, double landRatio = 1.0) {
        auto t = std::make_unique<TArea>();
        t->UID = uid;
        t->Kind = 0;
        t->Name = t->InternalName = "Coast" + std::to_string(uid);
        for (int32_t r : core) {
            t->CoreRegions.Add(r);
            t->Add(r);
        }
        t->LandRatio = t->LandCoreRatio = landRatio;
        TArea* raw = t.get();
        keshan->AITheaters.Add(std::move(t));
        ai().Theaters.Add(uid, 100);
        return raw;
    }
    TGroup* infantry(int32_t region, int32_t units, const std::string& name = "Foot") {
        TGroup* g = group(Keshan, region, name);
        for (int32_t i = 0; i < units; ++i) unitOf(g, {LineInfantry});
        return g;
    }
    // Two transports with `units` units of infantry aboard, in region 3.
    TGroup* loadedFleet(int32_t units) {
        TGroup* f = group(Keshan, 3, "Fleet");
        unitOf(f, {MerchantTransport, MerchantTransport}, -1);
        for (int32_t i = 0; i < units; ++i) unitOf(f, {LineInfantry});
        return f;
    }
    std::vector<std::string> aiText() const { return AILogTexts(log); }
    bool logged(const std::string& part) const {
        const auto lines = aiText();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    static TAIAgenda* agenda(TGroup& g, int32_t goal, int32_t region) {
        AgendaDesc d;
        TAIAgenda::InitDesc(d);
        d.OwnerUID = g.UID;
        d.Goal = goal;
        d.BaseValue = 100;
        d.TargetRegion = region;
        d.Weight = 100;
        d.Lock = 100;
        return g.Agendas.AddFromDesc(d);
    }

    THost* host = nullptr;
    TFaction* keshan = nullptr;
    TFaction* orvali = nullptr;
};

// ---------------------------------------------------------------------------
// Landing regions

// Enemy-held coastal regions valued by harbour and own worth; the list keeps
// three per theater, a region of two core lists counting twice.
TEST_F(AILandingPlans, PlannedLandingsKeepThreePerTheater) {
    for (int32_t r : {1, 2, 5, 7}) structure(orvali, r, PortStructure);
    // 2 x harbour + min(that, SelfVal).
    const std::pair<int32_t, int32_t> harbourSelf[] = {{5, 3}, {4, 100}, {1, 0}, {3, 1}};
    const int32_t regions[] = {1, 2, 5, 7};
    for (int i = 0; i < 4; ++i) {
        values(regions[i]).AIOppHarbor = harbourSelf[i].first;
        values(regions[i]).AISelfVal = harbourSelf[i].second;
    }
    theater(0, {0, 1, 2, 5, 7});
    ASSERT_TRUE(ai().CalcPlannedLandingRegions(*keshan));
    EXPECT_EQ(values(1).AILandingVal, 13);
    EXPECT_EQ(values(2).AILandingVal, 16);
    EXPECT_EQ(values(5).AILandingVal, 2);
    EXPECT_EQ(values(7).AILandingVal, 7);
    EXPECT_EQ(values(0).AILandingVal, 0);  // own region, not a target
    EXPECT_EQ(keshan->AIGuide.LandingOps.PlannedLandingRegions, (std::vector<int32_t>{1, 2, 7}));

    // Two theaters over the same four regions: six entries, three regions.
    theater(1, {1, 2, 5, 7});
    ASSERT_TRUE(ai().CalcPlannedLandingRegions(*keshan));
    EXPECT_EQ(keshan->AIGuide.LandingOps.PlannedLandingRegions, (std::vector<int32_t>{1, 2, 7}));
    // No theater, no landing.
    ai().Theaters.Clear();
    ASSERT_TRUE(ai().CalcPlannedLandingRegions(*keshan));
    EXPECT_TRUE(keshan->AIGuide.LandingOps.PlannedLandingRegions.empty());
}

// Boldness: a strong land force (a combat unit above half its hits) lands
// boldly and may target a theater of three land regions; an ordinary
// landing never does.
TEST_F(AILandingPlans, OnlyAStrongForceLandsBoldly) {
    theater(0, {0, 1, 2});
    values(1).AIOppHarbor = 2;
    TGroup* fleet = loadedFleet(0);
    struct Case {
        int32_t HitsPercent;
        bool OrdinaryOnly;
        bool Lands;
    } cases[] = {{100, false, true}, {50, false, false}, {100, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.HitsPercent);
        // A marine company (three marines and their baggage) at the share
        // of its full hits.
        TGroup* force = group(Keshan, 0, "Marines");
        TUnit* company =
            unitOf(force, {OrvaliMarine, OrvaliMarine, OrvaliMarine, BaggageTrain}, MarineCompany);
        for (int32_t i = 0; i < company->Count(); ++i)
            company->Get(i)->Hits = company->Get(i)->Hits * c.HitsPercent / 100;
        force->ResetValueCaches();
        TRegion* r = ai().PickLandingRegion(*keshan, *fleet, c.OrdinaryOnly, force);
        EXPECT_EQ(r != nullptr, c.Lands);
        // The water before the enemy harbour.
        if (r) {
            EXPECT_EQ(r->UID, 3);
        }
    }
}

// A theater without a land ratio has no landing value: the pick passes to
// the next theater instead of dividing by nothing.
TEST_F(AILandingPlans, ATheaterWithoutLandRatioIsSkipped) {
    TArea* broken = theater(0, {1}, 0.0);
    broken->StratValueAll = 1000;
    TArea* sound = theater(1, {5}, 1.0);
    sound->StratValueAll = 10;
    values(1).AIOppHarbor = 2;
    values(5).AIOppHarbor = 2;
    TGroup* fleet = loadedFleet(0);
    TGroup* force = group(Keshan, 0, "Marines");
    unitOf(force, {OrvaliMarine, OrvaliMarine, OrvaliMarine, BaggageTrain}, MarineCompany);
    TRegion* r = ai().PickLandingRegion(*keshan, *fleet, false, force);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->UID, 4);
    EXPECT_FALSE(logged("Exception caught:"));
}

// ---------------------------------------------------------------------------
// Staging regions

// The target of a staging region: of the same waters, by landing value,
// lowered by 5 % per unit of distance (nothing left at 20).
TEST_F(AILandingPlans, StagingTargetBySameWatersAndDistance) {
    std::vector<int32_t>& planned = keshan->AIGuide.LandingOps.PlannedLandingRegions;
    planned = {1, 2, 5};
    values(1).AILandingVal = 10;
    values(2).AILandingVal = 100;  // shallow waters only: never from port 0
    values(5).AILandingVal = 6;
    struct Case {
        int32_t Distance;
        int32_t Expected;
    } cases[] = {{0, 1}, {10, 5}, {20, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Distance);
        RegionDefs().Get(1)->XC = 192 * c.Distance;
        TRegion* r = ai().PickStagingTarget(*keshan, record(0));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->UID, c.Expected);
    }
    planned = {1};
    EXPECT_EQ(ai().PickStagingTarget(*keshan, record(0)), nullptr);
    // The shallows' port 7 takes the shallow target.
    planned = {1, 2};
    ASSERT_NE(ai().PickStagingTarget(*keshan, record(7)), nullptr);
    EXPECT_EQ(ai().PickStagingTarget(*keshan, record(7))->UID, 2);
}

// Of two theaters fit to stage, the better keeps its flag and its target
// becomes the turn's landing target; groups in the other theater lose
// their amphibious preparation.
TEST_F(AILandingPlans, OnlyTheBestTheaterStages) {
    TArea* west = theater(0, {0, 1}, 1.5);
    TArea* east = theater(1, {7, 2}, 1.5);
    west->NavalGatheringRegion = 0;
    east->NavalGatheringRegion = 7;
    keshan->AIGuide.LandingOps.PlannedLandingRegions = {1, 2};
    values(1).AILandingVal = 10;
    values(2).AILandingVal = 20;
    for (int32_t r : {0, 7, 1, 2}) {
        values(r).LocalRatio = 1.5;
        values(r).AINavalOwnStrength = 200;
        values(r).AINavalEnemyStrength = 100;
    }
    TGroup* westGroup = infantry(1, 1, "West");
    TGroup* eastGroup = infantry(2, 1, "East");
    agenda(*westGroup, agPrepAmphibious, 0);
    agenda(*eastGroup, agPrepAmphibious, 7);
    west->StagingEnabled = true;
    ASSERT_TRUE(ai().EnableStagingRegions(*keshan));
    EXPECT_FALSE(west->StagingEnabled);
    EXPECT_TRUE(east->StagingEnabled);
    EXPECT_EQ(ai().LandingTargets, (std::vector<int32_t>{2}));
    EXPECT_FALSE(westGroup->Agendas.HasGoalIn(TGoalSet{agPrepAmphibious}));
    EXPECT_TRUE(eastGroup->Agendas.HasGoalIn(TGoalSet{agPrepAmphibious}));
    // Round((1.5 + 1.5) / 2) = 2 times the landing value.
    EXPECT_TRUE(logged("_ESR_ 0 Coast0 0 Region 0 Staging Value: 20"));
    EXPECT_TRUE(logged("_ESR_ 1 Coast1 7 Region 7 Staging Value: 40"));
    EXPECT_TRUE(logged("_ESR_ Amphibious Staging Region: 7 Region 7 Preparing a Landing on: 2"));

    // Without naval superiority no theater stages, and every group loses
    // its preparation.
    for (int32_t r : {0, 7}) values(r).AINavalEnemyStrength = 1000;
    ai().LandingTargets.clear();
    ASSERT_TRUE(ai().EnableStagingRegions(*keshan));
    EXPECT_FALSE(east->StagingEnabled);
    EXPECT_TRUE(ai().LandingTargets.empty());
    EXPECT_TRUE(logged("_ESR_ No theater can have a staging region."));
    EXPECT_FALSE(eastGroup->Agendas.HasGoalIn(TGoalSet{agPrepAmphibious}));

    // At peace nothing is examined and no flag changes.
    east->StagingEnabled = true;
    ai().IsAtPeace = true;
    log.clear();
    ASSERT_TRUE(ai().EnableStagingRegions(*keshan));
    EXPECT_TRUE(east->StagingEnabled);
    EXPECT_TRUE(aiText().empty());
}

// ---------------------------------------------------------------------------
// Landing preparation

// The value falls to S0 x 100 / (weight + 50), but never by more than the
// landing group's power P, and the need by P. Written in P: S0 = 6P with
// weight 100 is the 300 / 250 of a group of power 50.
TEST_F(AILandingPlans, ReserveLandingRegionLowersWithinThePower) {
    TGroup* landing = infantry(0, 2, "Landing");
    const int32_t p = landing->GetPower();
    ASSERT_GT(p, 0);
    struct Case {
        int32_t SelfVal, Need, Weight, SelfAfter, NeedAfter;
    } cases[] = {
        {6 * p, 3 * p, 100, 5 * p, 2 * p},  // 4P is below 6P - P
        {3 * p, p / 2, 25, 4 * p, 0},       // 3P x 100 / 75 = 4P, within 3P + P
        {3 * p, 2 * p, 50, 3 * p, p},       // x 100 / 100: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Weight);
        TRegion::TAIValues& v = values(1);
        v.AISelfVal = c.SelfVal;
        v.AINeed = c.Need;
        AgendaDesc d;
        TAIAgenda::InitDesc(d);
        d.Weight = c.Weight;
        ai().ReserveLandingRegion(record(1), *landing, d);
        EXPECT_EQ(v.AISelfVal, c.SelfAfter);
        EXPECT_EQ(v.AINeed, c.NeedAfter);
    }
}

// The landing planned: the troops become a linked group with a Landing
// agenda, weighted by the region's odds (capped at 100), and the region is
// reserved.
TEST_F(AILandingPlans, ALoadedFleetLandsItsTroops) {
    struct Case {
        double LocalRatio;
        int32_t Weight;
    } cases[] = {{0.5, 100}, {4.0, 25}};
    TArea* coast = theater(0, {0, 1});
    values(0).AIOppPower = 100000;  // the port itself is held too strongly
    values(1).AIPickVal = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LocalRatio);
        TGroup* fleet = loadedFleet(2);
        values(1).AISelfVal = 300;
        values(1).LocalRatio = c.LocalRatio;
        ASSERT_TRUE(ai().PrepareForDisembark(*keshan, *fleet, *coast));
        TGroup* land = fleet->GetLinkedGroup();
        ASSERT_NE(land, nullptr);
        EXPECT_EQ(land->LinkedGroupUID, fleet->UID);
        EXPECT_EQ(fleet->Count(), 1);
        EXPECT_EQ(land->Count(), 2);
        const TAIAgenda* a = land->Agendas.BestByValue(agLanding);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->TargetRegion, 1);
        EXPECT_EQ(a->Weight, c.Weight);
        EXPECT_EQ(a->Lock, 200);
        EXPECT_EQ(a->BaseValue, 300);
        EXPECT_NE(values(1).AISelfVal, 300);
        EXPECT_TRUE(logged("will land in 1 Region 1 from"));
    }
}

// A drawn region of little interest is still taken when a land neighbour
// is worth a landing; otherwise the troops go back aboard.
TEST_F(AILandingPlans, InterestThroughANeighbour) {
    TArea* coast = theater(0, {0, 1});
    values(0).AIOppPower = 100000;
    values(1).AIPickVal = 3;
    for (int32_t neighbour : {5, 4}) {
        SCOPED_TRACE(neighbour);
        values(2).AIPickVal = neighbour;
        TGroup* fleet = loadedFleet(2);
        const int32_t groups = keshan->GroupCount();
        const bool landed = ai().PrepareForDisembark(*keshan, *fleet, *coast);
        EXPECT_EQ(landed, neighbour >= 5);
        if (!landed) {
            EXPECT_EQ(fleet->Count(), 3);
            EXPECT_EQ(fleet->LinkedGroupUID, -1);
            EXPECT_EQ(keshan->GroupCount(), groups);
            EXPECT_TRUE(logged("no region has any interest."));
        }
    }
}

// An enemy surplus of 40 % of the landing group's power is too much, but in
// the last two turns a VP region is worth the risk. Too defended
// everywhere: the troops stay aboard.
TEST_F(AILandingPlans, DefendedRegionsAndTheLastTurns) {
    TArea* coast = theater(0, {0, 1});
    const int32_t power = infantry(0, 2, "Probe")->GetPower();
    ASSERT_GT(power, 10);
    values(0).AIOppPower = 100000;
    values(1).AIPickVal = 7;
    values(1).AIOppPower = RoundHalfEven(power * 0.4);
    game().RegionCmns->Get(1)->VP = 1;
    struct Case {
        int32_t Turn;
        bool Lands;
    } cases[] = {{10, false}, {48, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Turn);
        game().Turn = c.Turn;
        TGroup* fleet = loadedFleet(2);
        const int32_t groups = keshan->GroupCount();
        EXPECT_EQ(ai().PrepareForDisembark(*keshan, *fleet, *coast), c.Lands);
        if (!c.Lands) {
            EXPECT_TRUE(logged("Landing aborted:"));
            EXPECT_TRUE(logged("all regions are too defended."));
            EXPECT_EQ(fleet->Count(), 3);
            EXPECT_EQ(keshan->GroupCount(), groups);
        }
    }
}

// An operation or a transport under way elsewhere keeps the troops
// aboard; a transport whose target can no longer be reached is dropped and
// the landing planned on the spot.
TEST_F(AILandingPlans, VoyagesUnderWay) {
    TArea* coast = theater(0, {0, 1});
    values(0).AIOppPower = 100000;
    values(1).AIPickVal = 7;

    TGroup* operating = loadedFleet(1);
    agenda(*operating, agAmphibOperation, 5);
    EXPECT_FALSE(ai().PrepareForDisembark(*keshan, *operating, *coast));
    EXPECT_EQ(operating->Count(), 2);
    EXPECT_EQ(operating->Agendas.Count(), 1);

    TGroup* sailing = loadedFleet(1);
    agenda(*sailing, agTransport, 4);
    EXPECT_FALSE(ai().PrepareForDisembark(*keshan, *sailing, *coast));
    EXPECT_EQ(sailing->Count(), 2);
    EXPECT_EQ(sailing->Agendas.Count(), 1);

    TGroup* stranded = loadedFleet(1);
    agenda(*stranded, agTransport, 7);  // beyond the shallows
    log.clear();
    EXPECT_TRUE(ai().PrepareForDisembark(*keshan, *stranded, *coast));
    EXPECT_FALSE(stranded->Agendas.HasGoalIn(TGoalSet{agTransport}));
    EXPECT_TRUE(logged("objective can't be reached anymore"));
    EXPECT_NE(stranded->GetLinkedGroup(), nullptr);
}

}  // namespace
