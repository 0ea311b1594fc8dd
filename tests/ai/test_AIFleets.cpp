// The fleet phases on a small coast of Keshan's:
//
//   land:   0 (port) ---- 1 (port) ---- 2        7
//           |  \          |  \  \       |        |
//   sea:    3 (ocean) --- 4 (shallow) - 5 (shallow)   6 (ocean, beyond 3)
//
// Port 0 looks out on one ocean and one shallow water, port 1 on one
// ocean and two shallow waters.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "forces/ForcesWorld.h"
#include "forces/UAIAgenda.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace fleetstest {

enum : int32_t { HarbourDef = 0, CityDef = 2 };

class AIFleets : public ForcesWorld {
protected:
    AIFleets() {
        // 0 land, 1 ocean, 3 shallow (2 unused ocean).
        for (int32_t t = 0; t < 4; ++t) {
            auto def = std::make_unique<TTerrainDef>();
            def->UID = t;
            def->Kind = t == 0 ? 0 : 1;
            for (auto& weather : def->DayCosts) {
                weather.fill(t == 0 ? 2 : ImpassableCost);
                // Ships put into every port of the coast.
                for (int32_t mt : {7, 8, 9, 10}) weather[mt] = t == 0 ? 3 : 1;
            }
            TerrainDefs().Add(std::move(def));
        }
        CreateStrucDefs(demo("GameData/Structures"));
        const int32_t terrain[RegionCount] = {0, 0, 0, 1, 3, 3, 1, 0};
        for (int32_t r = 0; r < RegionCount; ++r) {
            RegionDefs().Get(r)->SetTerrainType(terrain[r]);
            RegionDefs().Get(r)->X = 100 * r;
            RegionDefs().Get(r)->Y = 50;
        }
        // The map gives its links no direction values.
        Settings().rulDirectionalLinkON = false;
        for (auto [a, b] : {std::pair{0, 3},
                            {0, 4},
                            {1, 3},
                            {1, 4},
                            {1, 5},
                            {2, 5},
                            {3, 4},
                            {4, 5},
                            {3, 6},
                            {6, 7},
                            {0, 1},
                            {1, 2}}) {
            RegionDefs().Get(a)->Links.AddLink(b);
            RegionDefs().Get(b)->Links.AddLink(a);
        }
        host = &CreateHost(game());
        keshan = faction(Keshan);
        orvali = faction(Orvali);
        keshan->SetAILevel(2);
        // At war with Orvali.
        keshan->AlterRelationshipWithFaction(orvali, -50, false);
        orvali->AlterRelationshipWithFaction(keshan, -50, false);
        for (int32_t r = 0; r < RegionCount; ++r) record(r);
        ocean = addModel("Ship of the line", 92, 7);
        shallow = addModel("River galley", 94, 8);
        allWater = addModel("Sloop", 94, 9);
        coastal = addModel("Coaster", 94, 10);
        light = addModel("Cutter", 93, 7);
        hauler = addModel("Hauler", 95, 7, true);
        admiral = addModel("Commodore", 0, 7, true);
        Models().Get(admiral)->LeaderRank = 1;
        Models().Get(admiral)->NavalLeader = true;
        cargo = std::make_unique<TAbiDef>();
        cargo->Kind = 2;
        cargo->Appliance = apGroup;
        cargo->Params[0] = 20;
        game().Turn = 10;
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    TRegion& record(int32_t region) { return *keshan->Regions.Fetch(region, true); }
    TRegion::TAIValues& values(int32_t region) { return record(region).AI(); }

    static int32_t addModel(const std::string& name, int32_t family, int32_t move,
                            bool support = false) {
        auto m = std::make_unique<TModel>();
        m->UID = Models().Count();
        m->Name = name;
        m->Family = family;
        TModel::FamilyClass(family, m->Kind, m->Domain, m->SubType);
        m->MoveType = move;
        m->Hits = 10;
        m->OffFire = m->DefFire = support ? 0 : 5;
        m->Cohesion = 50;
        m->IsSupport = support;
        const int32_t uid = m->UID;
        Models().Add(std::move(m));
        return uid;
    }
    void structure(int32_t region, int32_t def, int32_t level) {
        TStructureStruc rec = InitStructureStruc(def, keshan->GetUID());
        rec.Level = level;
        auto s = TStructure::Create(&record(region).Structures, rec);
        s->Faction = keshan;
        record(region).AddStructure(s);
        game().RegionCmns->Update(region, TRegionCmns::UpdOther);
        values(region).AIOwnHarbor =
            def == fleetstest::HarbourDef ? level : values(region).AIOwnHarbor;
    }
    TArea* theater(int32_t uid, int32_t kind, std::initializer_list<int32_t> core,
                   std::initializer_list<int32_t> extended) {
        auto t = std::make_unique<TArea>();
        t->UID = uid;
        t->Kind = kind;
        t->Name = t->InternalName = "Coast " + std::to_string(uid);
        for (int32_t r : core) t->CoreRegions.Add(r);
        for (int32_t r : extended) t->Add(r);
        TArea* raw = t.get();
        keshan->AITheaters.Add(std::move(t));
        return raw;
    }
    // A fleet of Keshan's of one-ship units of the models, in order.
    TGroup* fleet(int32_t region, std::initializer_list<int32_t> ships,
                  const std::string& name = "Squadron") {
        TGroup* g = group(Keshan, region, name);
        for (int32_t m : ships) {
            TUnit* u = unitOf(g, {m}, -1);
            if (m == hauler) {
                auto hold = std::make_unique<TAbiSubU>();
                hold->Definition = cargo.get();
                hold->Level = 1;
                u->Get(0)->Abilities.push_back(std::move(hold));
            }
        }
        g->ResetValueCaches();
        g->Update(4);
        return g;
    }
    TGroup* army(int32_t region, int32_t units, const std::string& name = "Army") {
        TGroup* g = group(Keshan, region, name);
        for (int32_t i = 0; i < units; ++i) unitOf(g, {LineInfantry});
        return g;
    }
    void give(TGroup* g, int32_t goal) {
        AgendaDesc d;
        TAIAgenda::InitDesc(d);
        d.OwnerUID = g->UID;
        d.Goal = goal;
        d.BaseValue = 100;
        d.TargetRegion = g->StartSubSpace;
        d.Weight = 100;
        d.Lock = 50;
        d.StartTurn = d.EndTurn = game().Turn;
        g->Agendas.AddFromDesc(d);
    }
    // Naval superiority around the region as the turn's strengths say.
    void superiority(int32_t region, bool held) {
        values(region).AINavalOwnStrength = held ? 1000 : 10;
        values(region).AINavalEnemyStrength = 100;
    }
    void clearGroups() {
        while (keshan->GroupCount() > 0) {
            TGroup* g = keshan->GetGroup(0);
            keshan->KillGroup(g, false);
        }
    }
    // The unit counts of the faction's groups standing in the region, in
    // list order.
    std::vector<int32_t> counts(int32_t region) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < keshan->GroupCount(); ++i)
            if (keshan->GetGroup(i)->StartSubSpace == region)
                out.push_back(keshan->GetGroup(i)->Count());
        return out;
    }
    int32_t lines(const std::string& text) const {
        int32_t n = 0;
        for (const std::string& l : AILogTexts(log))
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    // A coast theater (10) of six core regions beside a far one (11) of
    // two, harbours of levels 2 and 3 in regions 0 and 1 and a harbour value
    // of 2 written for region 7: the port searches' common ground.
    TArea* harbourCoast() {
        TArea* coast = theater(10, 0, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6});
        theater(11, 0, {6, 7}, {6, 7, 3});
        coast->AdjTheaters.Add(11);
        coast->CoreSubType03Count = 4;
        structure(0, fleetstest::HarbourDef, 2);
        structure(1, fleetstest::HarbourDef, 3);
        values(7).AIOwnHarbor = 2;
        return coast;
    }

    THost* host = nullptr;
    TFaction* keshan = nullptr;
    TFaction* orvali = nullptr;
    int32_t ocean = -1, shallow = -1, allWater = -1, coastal = -1, light = -1, hauler = -1,
            admiral = -1;
    std::unique_ptr<TAbiDef> cargo;
};

}  // namespace fleetstest

using fleetstest::AIFleets;

// Fleets lying in port merge, the earlier into the later, unless the
// earlier is on amphibious duty or answers a call and the later is not.
TEST_F(AIFleets, FleetsInPortMergeByTheirDuty) {
    struct Case {
        const char* what;
        int32_t earlier, later;  // goals, agNone for none
        bool merged;
    };
    const Case cases[] = {
        {"two idle fleets", agNone, agNone, true},
        {"amphibious into idle", agPrepAmphibious, agNone, false},
        {"amphibious into amphibious", agAmphibOperation, agPrepAmphibious, true},
        {"idle into amphibious", agNone, agAmphibOperation, true},
        {"calling into idle", agNavalCalling, agNone, false},
        {"calling into amphibious", agNavalCalling, agPrepAmphibious, true},
    };
    structure(0, fleetstest::HarbourDef, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearGroups();
        TGroup* earlier = fleet(0, {ocean});
        TGroup* later = fleet(0, {ocean, ocean});
        if (c.earlier != agNone) give(earlier, c.earlier);
        if (c.later != agNone) give(later, c.later);
        const int32_t earlierUID = earlier->UID;
        EXPECT_TRUE(ai().ManageFleetsComposition(*keshan));
        EXPECT_EQ(keshan->GetGroupByUID(earlierUID) == nullptr, c.merged);
        EXPECT_EQ(later->Count(), c.merged ? 3 : 2);
    }
}

// Riverine ships leave an ocean-going fleet; all-water ships follow the
// waters of the port, and a fleet of them alone is homogeneous.
TEST_F(AIFleets, RiverineShipsLeaveOceanFleets) {
    struct Case {
        const char* what;
        int32_t port;
        std::vector<int32_t> ships;
        int32_t oceanGoing;  // units left; 0 when the fleet is not split
    };
    const Case cases[] = {
        {"all-water alone is homogeneous", 0, {allWater, allWater, allWater}, 0},
        {"all-water stays where ocean is as wide", 0, {ocean, allWater, shallow}, 2},
        {"all-water goes where shallows are wider", 1, {ocean, allWater, shallow}, 1},
        {"coastal ships go where there are shallows", 0, {ocean, coastal, ocean}, 2},
    };
    structure(0, fleetstest::HarbourDef, 2);
    structure(1, fleetstest::HarbourDef, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearGroups();
        log.clear();
        TGroup* g = group(Keshan, c.port, "Mixed");
        for (int32_t m : c.ships) unitOf(g, {m}, -1);
        EXPECT_TRUE(ai().ManageFleetsComposition(*keshan));
        EXPECT_EQ(lines("Fleet is homogeneous:"), c.oceanGoing == 0 ? 1 : 0);
        if (c.oceanGoing == 0) {
            EXPECT_EQ(counts(c.port), std::vector<int32_t>{3});
        } else {
            EXPECT_EQ(lines("New Fleet managed"), 1);
            EXPECT_EQ(g->Count(), c.oceanGoing);
            EXPECT_TRUE(g->HasOceanShips());
            EXPECT_EQ(counts(c.port).size(), 2u);
        }
    }
}

// A land group carried toward a region it can enter loses its voyage
// (unlinked back into its fleet); one that cannot land keeps it.
TEST_F(AIFleets, CarriedLandGroupsStopAtSea) {
    TGroup* carrier = fleet(3, {hauler});
    TGroup* landing = army(3, 1, "Landing");
    landing->MakeLinking(carrier);
    landing->AllowEndSubSpaceEdit = true;
    landing->SetEndSubSpace(0);
    landing->AllowEndSubSpaceEdit = false;
    ASSERT_EQ(landing->GetTransportState(), 5);
    const int32_t landingUID = landing->UID;

    TGroup* other = fleet(3, {hauler});
    TGroup* stuck = army(3, 1, "Adrift");
    stuck->MakeLinking(other);
    stuck->AllowEndSubSpaceEdit = true;
    stuck->SetEndSubSpace(6);
    stuck->AllowEndSubSpaceEdit = false;
    ASSERT_EQ(stuck->GetTransportState(), 6);

    EXPECT_TRUE(ai().ManageFleetsComposition(*keshan));
    EXPECT_EQ(keshan->GetGroupByUID(landingUID), nullptr);
    EXPECT_EQ(carrier->Count(), 2);
    EXPECT_EQ(carrier->LinkedGroupUID, -1);
    EXPECT_EQ(stuck->GetTransportState(), 6);
    EXPECT_EQ(stuck->EndSubSpace, 6);
}

// Transports leave a combat fleet with an escort, as a named fleet; with
// transports kept in the combat fleets by the setting, nothing splits.
TEST_F(AIFleets, TransportsLeaveCombatFleets) {
    theater(10, 2, {3, 4, 5, 6}, {3, 4, 5, 6})->NavCoreRatio = 1.0;
    for (int32_t combo : {0, 1}) {
        SCOPED_TRACE(combo);
        clearGroups();
        log.clear();
        Settings().aiCMN_NavComboTransports = combo;
        TGroup* src = fleet(3, {ocean, ocean, light, ocean, hauler, hauler});
        EXPECT_TRUE(ai().ManageFleetsComposition(*keshan));
        EXPECT_EQ(lines("Transport Fleet created (Segment I):"), combo == 0 ? 1 : 0);
        if (combo == 1) {
            EXPECT_EQ(src->Count(), 6);
            continue;
        }
        ASSERT_EQ(keshan->GroupCount(), 2);
        TGroup* made = keshan->GetGroup(1);
        EXPECT_EQ(made->Count(), 3);  // the two haulers and the cutter
        EXPECT_EQ(made->GetTransportCapacity(), src->GetTransportCapacity() + 40);
        EXPECT_NE(made->GetName(), "_genName");
        EXPECT_EQ(src->Count(), 3);
    }
    Settings().aiCMN_NavComboTransports = 0;
}

// Whether a fleet has a combat unit with hits left is a draw from the
// game's dice among its combat units, weighted by their hits: one die per
// fleet with combat units, so the phases after it draw as the game's dice
// say.
TEST_F(AIFleets, ATransportSplitDrawsOneDiePerFleet) {
    theater(10, 2, {3, 4, 5, 6}, {3, 4, 5, 6})->NavCoreRatio = 1.0;
    fleet(3, {ocean, ocean, hauler});
    fleet(3, {ocean}, "Picket");
    fleet(3, {hauler}, "Haulers");
    // At sea the fleets neither merge nor split before this pass.
    const auto seedAfter = [](uint32_t seed, int draws) {
        RandomState().RandSeed = seed;
        for (int i = 0; i < draws; ++i) RandomInt(1);
        return RandomState().RandSeed;
    };
    const uint32_t twoDraws = seedAfter(77, 2);
    RandomState().RandSeed = 77;
    EXPECT_TRUE(ai().ManageFleetsComposition(*keshan));
    EXPECT_EQ(lines("Transport Fleet created (Segment I):"), 1);
    EXPECT_EQ(RandomState().RandSeed, twoDraws);
}

// A transport flotilla sent to a friendly objective is put there at once
// only where it can lie: in a harbour it may dock in. Beside a city
// without a harbour (the turn would eject it, two days lost) it gets the
// same goal and sails there itself.
TEST_F(AIFleets, AFlotillaIsPutOnlyWhereItCanDock) {
    theater(10, 0, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6});
    structure(1, fleetstest::HarbourDef, 2);
    structure(2, fleetstest::CityDef, 1);
    ASSERT_TRUE(record(1).HasDockableHarbor());
    ASSERT_FALSE(record(2).HasDockableHarbor());
    for (int32_t r = 0; r < RegionCount; ++r)
        if (RegionDefs().IsLand(r)) game().RegionCmns->Get(r)->Owner = keshan;
    Settings().rulStratRedeploy = 2;
    for (const int32_t objective : {2, 1}) {
        SCOPED_TRACE(objective);
        clearGroups();
        log.clear();
        keshan->Objectives.Clear();
        keshan->SetObjective(objective, 100);
        TGroup* flotilla = fleet(3, {hauler, hauler}, "Flotilla");
        ASSERT_TRUE(flotilla->IsSupportOnly());
        ASSERT_TRUE(ai().AddTheaterGoal(*keshan));
        const bool berth = objective == 1;
        EXPECT_EQ(flotilla->StartSubSpace, berth ? 1 : 3);
        EXPECT_EQ(lines("Full support Relocating to objective"), berth ? 1 : 0);
        ASSERT_EQ(flotilla->Agendas.Count(), 1);
        EXPECT_EQ(flotilla->Agendas.Items(0)->Goal, agDefend);
        EXPECT_EQ(flotilla->Agendas.Items(0)->TargetRegion, objective);
    }
}

// A big fleet splits in two of nearly equal size (the new one at most
// two units larger), unless an enemy fleet around would outmatch it; the
// enemy's strength is asked once per region, as the plain test asked it
// before every unit.
TEST_F(AIFleets, BigCombatFleetsSplitWhenSafe) {
    theater(10, 0, {0, 1, 2, 7}, {0, 1, 2, 7, 3, 4});
    theater(20, 2, {3, 4, 5, 6}, {3, 4, 5, 6});
    structure(0, fleetstest::HarbourDef, 2);
    superiority(0, true);
    struct Case {
        const char* what;
        int32_t ships, enemy;
        std::vector<int32_t> after;
    };
    const Case cases[] = {
        {"thirteen ships", 13, 0, {6, 7}},
        {"fourteen ships", 14, 0, {6, 8}},
        {"an enemy fleet stronger than the whole", 14, 20, {14}},
        // Safe at first; the split stops once the rest is outmatched.
        {"an enemy fleet stronger than half", 14, 10, {9, 5}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> seen[2];
        for (bool plain : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (plain ? " plain" : ""));
            clearGroups();
            while (orvali->GroupCount() > 0) {
                TGroup* g = orvali->GetGroup(0);
                orvali->KillGroup(g, false);
            }
            if (c.enemy > 0) {
                TGroup* e = group(Orvali, 3, "Enemy");
                for (int32_t i = 0; i < c.enemy; ++i) unitOf(e, {ocean}, -1);
            }
            TGroup* g = group(Keshan, 0, "Grand Fleet");
            for (int32_t i = 0; i < c.ships; ++i) unitOf(g, {ocean}, -1);
            ai().PlainFleetSafety = plain;
            EXPECT_TRUE(ai().ManageFleetsComposition(*keshan));
            seen[plain] = counts(0);
        }
        ai().PlainFleetSafety = false;
        EXPECT_EQ(seen[0], c.after) << c.what;
        EXPECT_EQ(seen[1], seen[0]) << c.what;
    }
}

// Land groups in a port with the sea held call a fleet: never without a
// harbour, a worn group in a supplied city only when besieged, and once.
TEST_F(AIFleets, LandGroupsCallAFleetFromPort) {
    TArea* coast = theater(10, 0, {0, 1, 2, 7}, {0, 1, 2, 7, 3, 4});
    structure(0, fleetstest::HarbourDef, 2);
    structure(1, fleetstest::HarbourDef, 2);
    structure(1, fleetstest::CityDef, 1);
    for (int32_t r : {0, 1, 2}) superiority(r, true);
    values(1).LocalRatio = 1.0;

    TGroup* strong = army(0, 2, "Strong");
    TGroup* inland = army(2, 2, "Inland");
    TGroup* worn = army(1, 2, "Worn");
    for (int32_t i = 0; i < worn->Count(); ++i) worn->Get(i)->Get(0)->Hits = 5;
    worn->ResetValueCaches();
    EXPECT_TRUE(ai().CallFleet(*keshan));
    EXPECT_TRUE(strong->CallingFleet);
    EXPECT_FALSE(inland->CallingFleet);
    EXPECT_FALSE(worn->CallingFleet);
    EXPECT_EQ(lines("is calling fleet this turn."), 1);

    // A second call changes nothing.
    EXPECT_TRUE(ai().CallFleet(*keshan));
    EXPECT_EQ(lines("is calling fleet this turn."), 1);

    // Besieged inside the city, even in a weak theater.
    coast->LandCoreRatio = 0.5;
    worn->SetInStructure(1);
    TGroup* siege = group(Orvali, 1, "Besiegers");
    unitOf(siege, {LineInfantry});
    siege->SetPosture(0);
    ASSERT_TRUE(worn->IsBesieged());
    EXPECT_TRUE(ai().CallFleet(*keshan));
    EXPECT_TRUE(worn->CallingFleet);
    // Without the sea held nobody calls.
    worn->CallingFleet = false;
    superiority(1, false);
    values(1).AINavalOwnStrength = 10;
    EXPECT_TRUE(ai().CallFleet(*keshan));
    EXPECT_FALSE(worn->CallingFleet);
}

// The port of call: its own harbour first when it supplies (and repairs a
// damaged fleet), docking in place only where enough troops call and,
// while a landing is staged, where the faction is twice as strong.
TEST_F(AIFleets, PortOfCall) {
    TArea* coast = theater(10, 0, {0, 1, 2, 7}, {0, 1, 2, 7, 3, 4, 5});
    coast->CoreSubType03Count = 10;
    StrucDefs().Get(fleetstest::HarbourDef)->RplMinLevel = 2;

    // A damaged fleet with supplies to spare wants a harbour of level 3.
    for (int32_t level : {2, 3}) {
        SCOPED_TRACE(level);
        record(0).Structures.Clear();
        structure(0, fleetstest::HarbourDef, level);
        clearGroups();
        TGroup* damaged = fleet(0, {ocean, ocean});
        for (int32_t i = 0; i < damaged->Count(); ++i) damaged->Get(i)->Get(0)->Hits = 4;
        damaged->ResetValueCaches();
        ASSERT_LT(damaged->GetHitsPercent(false), 50);
        TRegion* port = ai().PickFleetPort(*damaged, true, false);
        EXPECT_EQ(port && port->UID == 0, level == 3);
    }

    // Docking in place: the troops calling, against the theater's
    // elements; with staging on, only at a local ratio of 2.
    struct Case {
        const char* what;
        int32_t elements, callers;
        bool staging;
        double ratio;
        bool inPlace;
    };
    const Case cases[] = {
        {"two of ten elements call", 10, 2, false, 1.0, true},
        {"one of ten is too few", 10, 1, false, 1.0, false},
        {"a small theater where nobody calls", 2, 0, false, 1.0, false},
        {"a small theater where one calls", 2, 1, false, 1.0, true},
        {"staging at a ratio of 1.5", 10, 2, true, 1.5, false},
        {"staging at a ratio of 2", 10, 2, true, 2.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearGroups();
        coast->CoreSubType03Count = c.elements;
        coast->StagingEnabled = c.staging;
        values(0).LocalRatio = c.ratio;
        TGroup* f = fleet(0, {ocean});
        if (c.callers > 0) army(0, c.callers, "Callers")->CallingFleet = true;
        TRegion* port = ai().PickFleetPort(*f, false, true);
        EXPECT_EQ(port && port->UID == 0, c.inPlace);
    }
    coast->StagingEnabled = false;
}

// A staging fleet at the staging region waits there ten turns; a fleet
// already carrying or staging gets no docking agenda.
TEST_F(AIFleets, DockingAgendas) {
    TArea* coast = theater(10, 0, {0, 1, 2, 7}, {0, 1, 2, 7, 3, 4});
    structure(0, fleetstest::HarbourDef, 2);
    coast->StagingEnabled = true;
    coast->NavalGatheringRegion = 0;
    values(0).LocalRatio = 1.0;
    TGroup* transports = fleet(0, {hauler, ocean});
    ai().DockToHarbor(*keshan, *coast, *transports);
    ASSERT_EQ(transports->Agendas.Count(), 1);
    const TAIAgenda* a = transports->Agendas.Items(0);
    EXPECT_EQ(a->Goal, agPrepAmphibious);
    EXPECT_EQ(a->TargetRegion, 0);
    EXPECT_EQ(a->Lock, 100);
    EXPECT_EQ(a->EndTurn, game().Turn + 10);

    // No second agenda while it stages, nor for a fleet on transport duty.
    ai().DockToHarbor(*keshan, *coast, *transports);
    EXPECT_EQ(transports->Agendas.Count(), 1);
    TGroup* busy = fleet(0, {hauler});
    give(busy, agTransport);
    ai().DockToHarbor(*keshan, *coast, *busy);
    EXPECT_EQ(busy->Agendas.Count(), 1);

    // A warship docks with the low priority of a fleet without cargo room.
    TGroup* warship = fleet(0, {ocean});
    ai().DockToHarbor(*keshan, *coast, *warship);
    ASSERT_EQ(warship->Agendas.Count(), 1);
    EXPECT_EQ(warship->Agendas.Items(0)->Goal, agNavalDocking);
    EXPECT_EQ(warship->Agendas.Items(0)->Lock, 25);
}

// The theater's harbours listed once per search answer as the whole
// theater handed to every pick.
TEST_F(AIFleets, PortSearchOverHarboursDecidesAsOverTheaters) {
    TArea* coast = harbourCoast();
    structure(2, fleetstest::HarbourDef, 1);
    values(1).AIOwnPower = 50;
    std::vector<TGroup*> fleets = {fleet(3, {ocean}), fleet(4, {hauler, ocean}),
                                   fleet(5, {shallow}), fleet(0, {ocean})};
    army(1, 2, "Callers")->CallingFleet = true;
    std::set<int32_t> ports;
    for (bool staging : {false, true}) {
        coast->StagingEnabled = staging;
        coast->NavalGatheringRegion = staging ? 2 : -1;
        for (TGroup* f : fleets)
            for (int32_t flags = 0; flags < 4; ++flags) {
                int32_t answer[2];
                for (bool plain : {false, true}) {
                    ai().PlainPortSearch = plain;
                    TRegion* port = ai().PickFleetPort(*f, flags & 1, flags & 2);
                    answer[plain] = port ? port->UID : -1;
                }
                ports.insert(answer[0]);
                EXPECT_EQ(answer[0], answer[1])
                    << "fleet " << f->StartSubSpace << " flags " << flags << " staging " << staging;
            }
    }
    ai().PlainPortSearch = false;
    // Ports in place, picked, in the other theater and the staging region.
    EXPECT_EQ(ports, (std::set<int32_t>{0, 1, 2, 7}));
}

// A fleet pass shares its theaters' harbour lists among its port searches:
// inside one scope every search answers as a search of its own, and a
// harbour value written between two passes is read by the next (the lists
// go with the scope that made them).
TEST_F(AIFleets, PortListsOfAFleetPassFollowTheHarbourValues) {
    harbourCoast();
    std::vector<TGroup*> fleets = {fleet(3, {ocean}), fleet(4, {hauler, ocean}),
                                   fleet(5, {shallow})};
    army(1, 2, "Callers")->CallingFleet = true;
    const auto ports = [&](bool scoped) {
        std::vector<int32_t> out;
        std::optional<TAIEngine::TPortListScope> scope;
        if (scoped) scope.emplace(ai());
        for (TGroup* f : fleets)
            for (int32_t flags = 0; flags < 4; ++flags) {
                TRegion* port = ai().PickFleetPort(*f, flags & 1, flags & 2);
                out.push_back(port ? port->UID : -1);
            }
        return out;
    };
    const std::vector<int32_t> before = ports(false);
    EXPECT_EQ(ports(true), before);
    EXPECT_EQ(ai().PortLists(), nullptr);
    ASSERT_NE(std::find(before.begin(), before.end(), 1), before.end());
    // Region 1 loses its harbour value and region 2 gains one, written
    // directly between passes.
    values(1).AIOwnHarbor = 0;
    values(2).AIOwnHarbor = 3;
    const std::vector<int32_t> after = ports(false);
    EXPECT_NE(after, before);
    EXPECT_EQ(std::find(after.begin(), after.end(), 1), after.end());
    EXPECT_EQ(ports(true), after);
}
