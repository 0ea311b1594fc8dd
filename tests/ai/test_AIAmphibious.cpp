// Amphibious staging and launching, evacuation and simple landings on the
// movement map: Keshan's port is the coast region 2 (a harbour, open sea 5
// beside it), the landing region the headland 7 between the seas 5 and 6.
// The landing plans stand in: the staging target is always the headland,
// the landing region of a shipped group the test's choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "ai/AIStackWorld.h"
#include "forces/UAIPathContext.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UStrucDef.h"
#include "world/UStructures.h"

using namespace aitest;
using namespace forcestest;

namespace {

constexpr int32_t Port = 2, Headland = 7, Water = 5;

class AIAmphibious : public AIStackWorld {
protected:
    AIAmphibious() {
        CreateStrucDefs(demo("GameData/Structures"));
        Models().Get(quick)->Weight = 10;
        ocean = shipModel("Carrack", 7);
        shallow = shipModel("Galley", 8);
        allWater = shipModel("Hulk", 9);
        idol = addLandModel("Stone Idol", 0);
        cargo.Kind = 2;
        cargo.Appliance = apGroup;
        cargo.Params[0] = 20;
        for (int32_t r = 0; r < RegionCount; ++r) theater.Add(r);
        theater.StagingEnabled = true;
        theater.NavalGatheringRegion = Port;
        keshan()->SetAILevel(2);
        keshan()->AIGuide.LandPower = 100;
        keshan()->AIGuide.LandTransportWeight = 100;
        game().RegionCmns->Get(Port)->Owner = keshan();
        TStructureStruc rec = InitStructureStruc(0, keshan()->GetUID());
        rec.Level = 3;
        auto s = TStructure::Create(&record(Port).Structures, rec);
        s->Faction = keshan();
        record(Port).AddStructure(s);
        game().RegionCmns->Update(Port, TRegionCmns::UpdOther);
        game().RegionCmns->Get(Headland)->VP = 10;
        ai().StagingTargetStandIn = [this](TFaction&, TRegion&) { return &record(Headland); };
        log.clear();
    }
    ~AIAmphibious() override { AIPathContext().IgnoreStrength = false; }

    // A fleet of `ships` elements of the model, each with room for 20.
    TGroup* fleet(int32_t region, int32_t model, int32_t ships = 2,
                  const std::string& name = "Fleet", int32_t second = -1) {
        TGroup* g = group(forcestest::Keshan, region, name);
        addUnit(g, model, ships);
        if (second >= 0) addUnit(g, second, 1);
        for (int32_t k = 0; k < g->Count(); ++k)
            for (int32_t i = 0; i < g->Get(k)->Count(); ++i) {
                auto hold = std::make_unique<TAbiSubU>();
                hold->Definition = &cargo;
                hold->Level = 1;
                g->Get(k)->Get(i)->Abilities.push_back(std::move(hold));
            }
        g->ResetValueCaches();
        g->Update(4);
        return g;
    }
    // The strategic value of the region as the faction sees it.
    int32_t value(int32_t region) {
        return game().RegionCmns->GetStrategicValue(keshan(), region, false);
    }
    // The landing needs n: half its need, at least the enemy there.
    void needAtLanding(int32_t n) {
        record(Headland).AI().AINeed = 2 * n;
        record(Headland).AI().AIOppPower = n;
    }
    static AgendaDesc prep(const TGroup* g, int32_t start, int32_t lock = 100) {
        AgendaDesc d = agenda(g, agPrepAmphibious, Port, start);
        d.Lock = lock;
        d.EndTurn = start + 8;
        return d;
    }
    const TAIAgenda* best(const TGroup* g, int32_t goal) { return g->Agendas.BestByValue(goal); }
    bool logged(const std::string& text) const { return lines(text) > 0; }

    int32_t ocean = -1, shallow = -1, allWater = -1, idol = -1;
    TAbiDef cargo;

private:
    static int32_t shipModel(const std::string& name, int32_t moveType) {
        return MoveWorld::addModel(name, 92, moveType, 100, 10);
    }
    static int32_t addLandModel(const std::string& name, int32_t moveRatio) {
        const int32_t uid = MoveWorld::addModel(name, 23, 1, moveRatio, 10);
        Models().Get(uid)->Weight = 10;
        Models().Get(uid)->IsSupport = false;
        return uid;
    }
};

}  // namespace

// --- Staging

// The staging runs only for a staging theater with land strength, of a
// major faction (or a person's).
TEST_F(AIAmphibious, StagingNeedsAStagingTheaterOfAMajor) {
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"no staging flag", [&] { theater.StagingEnabled = false; }},
        {"no land strength in the core", [&] { theater.OwnPowLandCore = 0; }},
        {"a minor played by the computer",
         [&] { FactionDefs().Get(forcestest::Keshan)->IsMajor = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theater.StagingEnabled = true;
        theater.OwnPowLandCore = 1;
        FactionDefs().Get(forcestest::Keshan)->IsMajor = true;
        log.clear();
        TGroup* g = stack(Port, 2);
        c.set();
        ai().AmpibiousStaging(*keshan(), theater);
        ai().AmphibiousLaunching(*keshan(), theater);
        EXPECT_TRUE(aiText().empty());
        EXPECT_TRUE(g->Agendas.Empty());
        clearGroups();
    }
}

// The groups standing in the staging region: waiting and holding agendas
// become staging ones, a free land group is called; one locked above 50
// or too slow stays, here and in the area around.
TEST_F(AIAmphibious, StagingCallsTheGroupsInThePort) {
    needAtLanding(1000);
    TGroup* free = stack(Port, 2, 0, 0, 0, "Free");
    TGroup* waiting = stack(Port, 2, 0, 0, 0, "Waiting");
    waiting->Agendas.AddFromDesc(agenda(waiting, agWaitForEmbarkment, Port, 10));
    TGroup* holding = stack(Port, 2, 0, 0, 0, "Holding");
    AgendaDesc hold = agenda(holding, agKeepPosition, Port, 10);
    hold.Lock = 60;
    holding->Agendas.AddFromDesc(hold);
    TGroup* locked = stack(Port, 2, 0, 0, 0, "Locked");
    AgendaDesc attack = agenda(locked, agAttack, 3, 10);
    attack.Lock = 60;
    locked->Agendas.AddFromDesc(attack);
    TGroup* slowOne = group(forcestest::Keshan, Port, "Slow");
    addUnit(slowOne, slow);
    TGroup* lockedAway = stack(1, 2, 0, 0, 0, "Locked away");
    attack.OwnerUID = lockedAway->UID;
    lockedAway->Agendas.AddFromDesc(attack);
    TGroup* away = stack(1, 10, 0, 0, 0, "Away");
    TGroup* ships = fleet(Port, ocean, 4);

    ai().AmpibiousStaging(*keshan(), theater);

    const TAIAgenda* a = best(free, agPrepAmphibious);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Lock, 100);
    EXPECT_EQ(a->TargetRegion, Port);
    EXPECT_EQ(a->BaseValue, RoundHalfEven(int64_t{value(Headland)} * 150, 100));
    EXPECT_GT(a->BaseValue, 0);
    EXPECT_EQ(a->EndTurn, game().Turn + 8);
    EXPECT_EQ(waiting->Agendas.Count(), 1);
    EXPECT_NE(best(waiting, agPrepAmphibious), nullptr);
    EXPECT_NE(best(holding, agPrepAmphibious), nullptr);
    EXPECT_EQ(best(holding, agPrepAmphibious)->Lock, 60);
    EXPECT_FALSE(locked->Agendas.HasGoalIn({agPrepAmphibious}));
    EXPECT_FALSE(slowOne->Agendas.HasGoalIn({agPrepAmphibious}));
    EXPECT_FALSE(lockedAway->Agendas.HasGoalIn({agPrepAmphibious}));
    ASSERT_NE(best(away, agPrepAmphibious), nullptr);
    EXPECT_EQ(best(away, agPrepAmphibious)->Lock, 200);
    EXPECT_NE(best(ships, agPrepAmphibious), nullptr);
    EXPECT_TRUE(logged("Ended AmpibiousStaging"));
}

// Which fleets in the port are called: by the waters their ships sail, and
// whether they need a way to the landing's water (a fixed fleet has none).
TEST_F(AIAmphibious, StagingCallsTheFleetsThatCanSail) {
    struct Case {
        const char* what;
        bool closedSeas;
        int32_t model, second;
        bool fixed, called;
    };
    const Case cases[] = {
        {"ocean ships between open seas need no way", false, 0, -1, true, true},
        {"all-water ships between open seas need no way", false, 2, -1, true, true},
        {"ocean and shallow ships together never", false, 0, 1, false, false},
        {"shallow ships between open seas need a way", false, 1, -1, false, true},
        {"shallow ships without a way stay", false, 1, -1, true, false},
        {"ocean ships never between closed seas", true, 0, -1, false, false},
        {"shallow ships between closed seas need no way", true, 1, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t seaTerrain = c.closedSeas ? 3 : 1;
        for (int32_t r : {5, 6}) RegionDefs().Get(r)->SetTerrainType(seaTerrain);
        const int32_t models[] = {ocean, shallow, allWater};
        TGroup* f = fleet(Port, models[c.model], 2, "Fleet", c.second < 0 ? -1 : models[c.second]);
        if (c.fixed) f->Get(0)->Fixing = 5;
        ai().ClearPathCache();
        ai().AmpibiousStaging(*keshan(), theater);
        EXPECT_EQ(f->Agendas.HasGoalIn({agPrepAmphibious}), c.called);
        clearGroups();
    }
}

// Without transport weight in the faction the transports allow no land
// strength: nobody is called from the area, though the port's groups are.
TEST_F(AIAmphibious, StagingWithoutTransportWeightCallsNobodyFromTheArea) {
    needAtLanding(1000);
    keshan()->AIGuide.LandTransportWeight = 0;
    TGroup* here = stack(Port, 2);
    TGroup* away = stack(1, 2);
    fleet(Port, ocean, 4);
    ai().AmpibiousStaging(*keshan(), theater);
    EXPECT_TRUE(here->Agendas.HasGoalIn({agPrepAmphibious}));
    EXPECT_FALSE(away->Agendas.HasGoalIn({agPrepAmphibious}));
    EXPECT_TRUE(logged("Allowed Land strength: 0"));
    EXPECT_TRUE(logged("Ended AmpibiousStaging"));
}

// Enough transports and need: six are called in a turn, no more; with no
// transport at all, none.
TEST_F(AIAmphibious, StagingCallsAtMostSixAndNoneWithoutTransports) {
    needAtLanding(100000);
    keshan()->AIGuide.LandPower = 100000;
    for (int32_t i = 0; i < 9; ++i)
        stack(i % 2 == 0 ? 1 : 3, 10, 0, 0, 0, "Foot " + std::to_string(i));
    ai().AmpibiousStaging(*keshan(), theater);
    EXPECT_EQ(holding(agPrepAmphibious), 0);

    fleet(Port, ocean, 4);
    log.clear();
    ai().AmpibiousStaging(*keshan(), theater);
    // The fleet and six land groups.
    EXPECT_EQ(holding(agPrepAmphibious), 7);
}

// The turn's kept path costs call the same groups as a search for every
// candidate.
TEST_F(AIAmphibious, StagingWithKeptCostsCallsAsThePlainSearch) {
    needAtLanding(150);
    keshan()->AIGuide.LandPower = 300;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        std::string outcome[2];
        for (int32_t plain = 0; plain < 2; ++plain) {
            RandomState().RandSeed = seed;
            for (int32_t i = 0; i < 10; ++i) {
                const int32_t regions[] = {0, 1, 3, 4, 7};
                stack(regions[RandomInt(5)], 4 + RandomInt(8), 0, RandomInt(2), 0,
                      "S" + std::to_string(i));
            }
            fleet(Port, ocean, 1 + RandomInt(3));
            ai().ClearPathCache();
            ai().PlainStagingPaths = plain == 1;
            RandomState().RandSeed = seed * 7;
            ai().AmpibiousStaging(*keshan(), theater);
            for (int32_t i = 0; i < keshan()->GroupCount(); ++i) {
                const TGroup* g = keshan()->GetGroup(i);
                if (const TAIAgenda* a = best(g, agPrepAmphibious))
                    outcome[plain] += g->GetName() + ":" + std::to_string(a->Lock) + " ";
            }
            clearGroups();
        }
        EXPECT_EQ(outcome[0], outcome[1]);
        EXPECT_NE(outcome[0].find(":200"), std::string::npos);
    }
}

// --- Launching

// When the force waiting in the port goes: six times the need at once,
// four times from the fourth turn, twice from the eighth, or twice from
// the second with the theater's transports at hand and room for twice the
// need; short of that it waits until the eighth turn and is called off on
// the ninth. A force without transport weight never meets the transport
// condition.
TEST_F(AIAmphibious, LaunchDecision) {
    struct Case {
        const char* what;
        int32_t since, num, den;
        bool transportsAtHand, weightless;
        const char* outcome;
    };
    const Case cases[] = {
        {"six times the need at once", 0, 1, 6, false, false, "Invasion force gathered"},
        {"four times from the fourth turn", 4, 1, 5, false, false, "Invasion force gathered"},
        {"four times not before", 3, 1, 5, false, false, "Still gathering"},
        {"twice from the eighth turn", 8, 1, 3, false, false, "Invasion force gathered"},
        {"twice not before", 7, 1, 3, false, false, "Still gathering"},
        {"short of twice on the eighth turn", 8, 2, 3, false, false, "Still gathering"},
        {"short of twice on the ninth turn", 9, 2, 3, false, false, "Operation aborted"},
        {"transports at hand from the second turn", 2, 1, 3, true, false,
         "Invasion force gathered"},
        {"transports at hand not on the first", 1, 1, 3, true, false, "Still gathering"},
        {"no transport weight", 2, 1, 3, true, true, "Still gathering"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Models().Get(quick)->Weight = c.weightless ? 0 : 10;
        const int32_t start = game().Turn - c.since;
        TGroup* land = stack(Port, 6, 0, 0, 0, "Army");
        land->Agendas.AddFromDesc(prep(land, start));
        TGroup* ships = fleet(Port, ocean, 4);
        ships->Agendas.AddFromDesc(prep(ships, start));
        const int64_t power = land->GetPower();
        needAtLanding(static_cast<int32_t>(power * c.num / c.den));
        const int32_t capacity = ships->GetTransportCapacity();
        theater.TransportPoints = c.transportsAtHand ? capacity : 10 * capacity;
        ai().ClearPathCache();
        ai().AmphibiousLaunching(*keshan(), theater);
        EXPECT_TRUE(logged(c.outcome));
        EXPECT_EQ(holding(agAmphibOperation), logged("Invasion force gathered") ? 1 : 0);
        // Waiting, both still stage; launched or called off, neither.
        EXPECT_EQ(holding(agPrepAmphibious), logged("Still gathering") ? 2 : 0);
        EXPECT_TRUE(logged("Ended AmphibiousLaunching"));
        clearGroups();
    }
    Models().Get(quick)->Weight = 10;
}

// A fleet that carries the whole force takes the land groups in whole;
// the port's fleets become one, sent to the landing's water.
TEST_F(AIAmphibious, LaunchMergesWhenTheFleetCarriesAll) {
    needAtLanding(1);
    TGroup* land = stack(Port, 3, 0, 0, 0, "Army");
    land->Agendas.AddFromDesc(prep(land, 10));
    const int32_t landUID = land->UID;
    TGroup* first = fleet(Port, ocean, 1, "First");
    first->Agendas.AddFromDesc(prep(first, 10));
    TGroup* second = fleet(Port, ocean, 1, "Second");
    second->Agendas.AddFromDesc(prep(second, 10));
    const int32_t secondUID = second->UID;

    ai().AmphibiousLaunching(*keshan(), theater);

    EXPECT_EQ(keshan()->GetGroupByUID(landUID), nullptr);
    EXPECT_EQ(keshan()->GetGroupByUID(secondUID), nullptr);
    EXPECT_EQ(first->Count(), 5);
    EXPECT_FALSE(first->Agendas.HasGoalIn({agPrepAmphibious}));
    const TAIAgenda* a = best(first, agAmphibOperation);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->TargetRegion, Water);
    EXPECT_EQ(a->Lock, 200);
    EXPECT_EQ(a->EndTurn, game().Turn + 4);
    EXPECT_EQ(a->BaseValue, RoundHalfEven(int64_t{value(Headland)} * 200, 100));
    EXPECT_TRUE(logged("All fleets gathered into"));
    EXPECT_FALSE(AIPathContext().IgnoreStrength);
}

// A fleet short of room takes what fits; the rest stays ashore, still
// staging.
TEST_F(AIAmphibious, LaunchLoadsWhatFits) {
    needAtLanding(1);
    TGroup* land = stack(Port, 6, 0, 0, 0, "Army");
    land->Agendas.AddFromDesc(prep(land, 10));
    TGroup* ships = fleet(Port, ocean, 2);
    ships->Agendas.AddFromDesc(prep(ships, 10));
    ai().AmphibiousLaunching(*keshan(), theater);
    ASSERT_EQ(keshan()->GetGroupByUID(land->UID), land);
    EXPECT_GT(land->Count(), 0);
    EXPECT_LT(land->Count(), 6);
    EXPECT_EQ(land->Count() + ships->Count(), 7);
    EXPECT_TRUE(land->Agendas.HasGoalIn({agPrepAmphibious}));
    EXPECT_NE(best(ships, agAmphibOperation), nullptr);
}

// A fleet that could reach the water before loading but not with its
// cargo (an immovable idol aboard) is not sent; the cargo stays aboard.
TEST_F(AIAmphibious, LaunchStopsWhenTheLoadedFleetCannotSail) {
    needAtLanding(1);
    TGroup* land = stack(Port, 2, 0, 0, 0, "Army");
    addUnit(land, idol);
    land->Agendas.AddFromDesc(prep(land, 10));
    TGroup* ships = fleet(Port, ocean, 4);
    ships->Agendas.AddFromDesc(prep(ships, 10));
    ai().AmphibiousLaunching(*keshan(), theater);
    EXPECT_TRUE(logged("The loaded fleet can no longuer reach the target region- Exiting"));
    EXPECT_EQ(ships->Count(), 4);
    EXPECT_EQ(holding(agAmphibOperation), 0);
    EXPECT_FALSE(AIPathContext().IgnoreStrength);
}

// --- Evacuation and simple landings

namespace {

class AIShipping : public AIAmphibious {
protected:
    AIShipping() {
        theater.StagingEnabled = false;
        ai().LandingRegionStandIn = [this](TFaction&, TGroup&, bool evacuation, TGroup*) {
            lastEvacuation = evacuation;
            return target < 0 ? nullptr : &record(target);
        };
    }
    // A losing port: the enemy threatens it.
    void losing() {
        record(Port).AI().AIThreat = 100000;
        record(Port).AI().LocalRatio = 0.5;
    }
    // A winning port with the seas around held.
    void winning() {
        record(Port).AI().AIThreat = 0;
        record(Port).AI().LocalRatio = 5.0;
        theater.LandCoreRatio = 5.0;
        record(Port).AI().AINavalOwnStrength = 100;
        record(Port).AI().AINavalEnemyStrength = 1;
    }
    void hits(TGroup* g, int32_t hitsEach) {
        for (int32_t k = 0; k < g->Count(); ++k)
            for (int32_t i = 0; i < g->Get(k)->Count(); ++i) g->Get(k)->Get(i)->Hits = hitsEach;
        g->ResetValueCaches();
        g->Update(3);
    }

    int32_t target = 0;
    bool lastEvacuation = false;
};

}  // namespace

// The evacuation chance by its terms; a chance of 0 never ships, whatever
// the roll.
TEST_F(AIShipping, EvacuationChance) {
    struct Case {
        const char* what;
        bool baggage;
        int32_t hitsEach;
        double coreRatio;
        int32_t chance;
    };
    const Case cases[] = {
        {"supplied, with its baggage, unhurt, the theater holding", true, 10, 1.5, 0},
        {"without baggage or depot", false, 10, 1.5, 25},
        {"at half its hits", true, 5, 1.5, 30},
        {"at a fifth of its hits", true, 2, 1.5, 60},
        {"the theater losing too", true, 10, 0.5, 50},
        {"everything against it", false, 2, 0.5, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        losing();
        theater.LandCoreRatio = c.coreRatio;
        for (uint32_t seed = 1; seed <= (c.chance == 0 ? 10u : 1u); ++seed) {
            RandomState().RandSeed = seed;
            log.clear();
            TGroup* g = stack(Port, 2, 0, c.baggage ? 1 : 0);
            hits(g, c.hitsEach);
            fleet(Port, ocean, 4);
            EXPECT_TRUE(ai().EvacuateForce(*keshan(), theater));
            EXPECT_TRUE(logged("Loading Chance: " + std::to_string(c.chance)));
            if (c.chance == 0) {
                EXPECT_FALSE(logged("trying transportation"));
            }
            if (c.chance > 100) {
                EXPECT_TRUE(logged("Transporting to:"));
            }
            clearGroups();
        }
    }
}

// An evacuation ships what the port's fleet can take; the rest stays
// ashore and is not drawn again. A busy port fleet ships nobody.
TEST_F(AIShipping, EvacuationShipsWhatFitsByAnIdleFleet) {
    losing();
    theater.LandCoreRatio = 0.5;
    target = 0;
    TGroup* g = stack(Port, 6);
    hits(g, 2);
    TGroup* ships = fleet(Port, ocean, 2);
    ai().EvacuateForce(*keshan(), theater);
    EXPECT_TRUE(lastEvacuation);
    ASSERT_EQ(keshan()->GetGroupByUID(g->UID), g);
    EXPECT_GT(g->Count(), 0);
    EXPECT_EQ(g->Count() + ships->Count(), 7);
    const TAIAgenda* a = best(ships, agTransport);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->TargetRegion, 0);
    EXPECT_EQ(a->Lock, 100);
    EXPECT_EQ(lines("trying transportation"), 1);
    EXPECT_TRUE(logged("Ended Evacuate Force (_EVA_)"));

    // Now busy: the rest is not evacuated on a second pass.
    log.clear();
    const int32_t aboard = ships->Count();
    ai().EvacuateForce(*keshan(), theater);
    EXPECT_FALSE(logged("Loading Chance"));
    EXPECT_EQ(ships->Count(), aboard);
}

// A simple landing takes a busy fleet only where its transport already
// goes; never from the staging region while a staging runs.
TEST_F(AIShipping, SimpleLandingFleets) {
    struct Case {
        const char* what;
        int32_t busyGoal, busyTarget;
        bool staging, lands;
    };
    const Case cases[] = {
        {"an idle fleet", -1, -1, false, true},
        {"a fleet carrying there already", agTransport, 0, false, true},
        {"a fleet carrying elsewhere", agTransport, 4, false, false},
        {"a fleet busy otherwise", agNavalDocking, 0, false, false},
        {"from the staging region while it stages", -1, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        winning();
        theater.StagingEnabled = c.staging;
        target = 0;
        TGroup* g = stack(Port, 2);
        const int32_t landUID = g->UID;
        TGroup* ships = fleet(Port, ocean, 4);
        if (c.busyGoal >= 0) {
            AgendaDesc d = agenda(ships, c.busyGoal, c.busyTarget, game().Turn);
            d.Lock = 100;
            ships->Agendas.AddFromDesc(d);
        }
        const int32_t transports = ships->Agendas.Count();
        EXPECT_TRUE(ai().CheckSimpleLanding(*keshan(), theater));
        EXPECT_EQ(keshan()->GetGroupByUID(landUID) == nullptr, c.lands);
        EXPECT_EQ(ships->Agendas.Count(), transports + (c.lands ? 1 : 0));
        if (c.lands) {
            EXPECT_FALSE(lastEvacuation);
        }
        EXPECT_TRUE(logged("Ended Check Simple Landing (_CSL_)"));
        clearGroups();
    }
}

// A landing within the theater goes where the force ratio per unit of AI
// value is lower than at home, compared cross-multiplied, so a value of 0
// is a value like any other; one in another theater goes where that
// theater's core ratio is lower.
TEST_F(AIShipping, SimpleLandingTargets) {
    auto home = std::make_unique<TArea>();
    home->UID = theater.UID;
    for (int32_t r : {0, 1, 2, 3}) home->CoreRegions.Add(r);
    keshan()->AITheaters.Add(std::move(home));
    auto next = std::make_unique<TArea>();
    next->UID = 91;
    next->CoreRegions.Add(4);
    TArea* other = next.get();
    keshan()->AITheaters.Add(std::move(next));
    struct Case {
        const char* what;
        int32_t to, homeVP, targetVP;
        double targetRatio, otherCoreRatio;
        bool lands;
    };
    const Case cases[] = {
        {"worth nothing at home", 0, 0, 10, 1.0, 0, true},
        {"the target worth nothing", 0, 10, 0, 1.0, 0, false},
        {"both worth nothing", 0, 0, 0, 1.0, 0, false},
        {"a better ratio per value at home", 0, 10, 10, 1.0, 0, true},
        {"a worse ratio per value at home", 0, 10, 10, 6.0, 0, false},
        {"another theater doing worse", 4, 0, 0, 1.0, 2.0, true},
        {"another theater doing better", 4, 0, 0, 1.0, 6.0, false},
        {"no theater", 6, 0, 0, 1.0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        winning();
        target = c.to;
        game().RegionCmns->Get(Port)->VP = c.homeVP;
        game().RegionCmns->Get(c.to)->VP = c.targetVP;
        if (c.homeVP > 0) {
            ASSERT_GT(value(Port), 0);
        }
        if (c.targetVP > 0) {
            ASSERT_GT(value(c.to), 0);
        }
        record(c.to).AI().LocalRatio = c.targetRatio;
        other->LandCoreRatio = c.otherCoreRatio;
        TGroup* g = stack(Port, 2);
        const int32_t landUID = g->UID;
        fleet(Port, ocean, 4);
        ai().CheckSimpleLanding(*keshan(), theater);
        EXPECT_EQ(keshan()->GetGroupByUID(landUID) == nullptr, c.lands);
        clearGroups();
        game().RegionCmns->Get(c.to)->VP = 0;
    }
}

// The landing region is sought with enemy strength along the way ignored,
// and the flag is down again however the search ends.
TEST_F(AIShipping, SimpleLandingIgnoresThreatsOnlyWhileSeeking) {
    winning();
    bool seen = false;
    ai().LandingRegionStandIn = [&](TFaction&, TGroup&, bool, TGroup*) -> TRegion* {
        seen = AIPathContext().IgnoreStrength;
        throw std::runtime_error("no chart");
    };
    TGroup* g = stack(Port, 2, 0, 0, 0, "Stranded");
    fleet(Port, ocean, 4);
    EXPECT_FALSE(ai().CheckSimpleLanding(*keshan(), theater));
    EXPECT_TRUE(seen);
    EXPECT_FALSE(AIPathContext().IgnoreStrength);
    const auto errors = log.lines(MainChannel);
    ASSERT_FALSE(errors.empty());
    const std::string& line = errors.back();
    EXPECT_NE(line.find("TAIEngine.CheckSimpleLanding"), std::string::npos);
    EXPECT_NE(line.find("no chart " + std::to_string(g->UID) + " Stranded"), std::string::npos);
    EXPECT_TRUE(logged("Ended Check Simple Landing (_CSL_)"));
}
