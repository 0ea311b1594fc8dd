// The fleets' missions of a theater and the naval superiority missions, on
// the movement tests' map: Keshan's fleets sail the sea 5 - 6 (5 off the
// land region 2), Orvali is its enemy. The sea theater "Sundering Deep"
// holds both seas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ai/AIMoveWorld.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UAIPathContext.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UAbilityDef.h"
#include "world/UArea.h"
#include "world/URegion.h"

using namespace aitest;
using forcestest::Keshan;
using forcestest::Orvali;

namespace {

class AIFleetOps : public AIMoveWorld {
protected:
    AIFleetOps() {
        warship = addShip("Ship of the Line", 92, 7, false, 5, "");
        hulk = addShip("Hulk", 95, 7, true, 2, "*CommerceShip* 1");
        sloop = addShip("Sloop", 94, 9, false, 6, "*RunnerShip* 1");
        cargo = std::make_unique<TAbiDef>();
        cargo->Kind = 2;
        cargo->Appliance = apGroup;
        cargo->Params[0] = 50;
        auto t = std::make_unique<TArea>();
        t->UID = 80;
        t->Kind = 2;
        t->Name = t->InternalName = "Sundering Deep";
        for (int32_t r : {5, 6}) {
            t->CoreRegions.Add(r);
            t->Add(r);
        }
        t->NavRatio = 2.0;
        t->OwnPowNavCore = 1;
        t->OwnPowNav = 1;
        sea = t.get();
        keshan()->AITheaters.Add(std::move(t));
        keshan()->StrongestEnemy = faction(Orvali);
        ai().IsAtPeace = false;
        game().Turn = 10;
        log.clear();
    }
    // A fleet of one unit per model; hulks and sloops carry 50 each.
    TGroup* fleet(int32_t region, std::initializer_list<int32_t> models,
                  int32_t factionUID = Keshan, const std::string& name = "Squadron") {
        TGroup* g = group(factionUID, region, name);
        for (int32_t m : models) {
            TUnit* u = addUnit(g, m);
            if (m != hulk && m != sloop) continue;
            for (int32_t i = 0; i < u->Count(); ++i) {
                auto hold = std::make_unique<TAbiSubU>();
                hold->Definition = cargo.get();
                hold->Level = 1;
                u->Get(i)->Abilities.push_back(std::move(hold));
            }
        }
        g->ResetValueCaches();
        g->Update(4);
        return g;
    }
    TRegion& record(int32_t region) { return *keshan()->Regions.Fetch(region, true); }
    static const TAIAgenda* agendaOf(const TGroup* g, int32_t goal) {
        for (int32_t i = 0; i < g->Agendas.Count(); ++i)
            if (g->Agendas.Items(i)->Goal == goal) return g->Agendas.Items(i);
        return nullptr;
    }
    int32_t holding(int32_t goal) {
        int32_t n = 0;
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i)
            if (agendaOf(keshan()->GetGroup(i), goal)) ++n;
        return n;
    }
    int32_t lines(const std::string& text) const {
        int32_t n = 0;
        for (const std::string& l : aiText())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    void clearGroups() {
        for (TFaction* f : {keshan(), faction(Orvali)})
            while (f->GroupCount() > 0) {
                TGroup* g = f->GetGroup(0);
                f->KillGroup(g, false);
            }
    }
    // Every group's agendas, in group order: what the pass decided.
    std::string decisions() {
        std::string out;
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) {
            const TGroup* g = keshan()->GetGroup(i);
            out += std::to_string(g->StartSubSpace) + ":" + std::to_string(g->Count());
            for (int32_t k = 0; k < g->Agendas.Count(); ++k) {
                const TAIAgenda* a = g->Agendas.Items(k);
                out += " " + std::to_string(a->Goal) + ">" + std::to_string(a->TargetRegion) + "/" +
                       std::to_string(a->Weight) + "/" + std::to_string(a->BaseValue);
            }
            out += "\n";
        }
        return out;
    }

    int32_t warship = -1, hulk = -1, sloop = -1;
    std::unique_ptr<TAbiDef> cargo;
    TArea* sea = nullptr;

private:
    static int32_t addShip(const std::string& name, int32_t family, int32_t moveType, bool support,
                           int32_t evasion, const std::string& attributes) {
        const int32_t uid = addModel(name, family, moveType, 100, 10);
        TModel* m = Models().Get(uid);
        m->OffFire = support ? 0 : 6;
        m->DefFire = support ? 1 : 6;
        m->IsSupport = support;
        m->Evasion = evasion;
        m->Attributes = attributes;
        return uid;
    }
};

}  // namespace

// Each need scans its boxes and keeps the first of the best score above
// 0; what the faction's fleets elsewhere already committed counts a third.
TEST_F(AIFleetOps, TheFiveNeeds) {
    using Need = int32_t (TAIEngine::*)(TFaction&, TRegion*&);
    struct Case {
        const char* what;
        Need need;
        std::function<void()> setUp;
        // The chance from the powers the case set up; the region (-1 none).
        std::function<int32_t()> chance;
        int32_t region;
    };
    TFaction* k = keshan();
    TFaction* o = faction(Orvali);
    const auto power = [](const TGroup* g) { return const_cast<TGroup*>(g)->GetPower(); };
    TGroup* committed = nullptr;
    TGroup* enemyFleet = nullptr;
    const Case cases[] = {
        {"transport: 2 x 60, half of it", &TAIEngine::CalcTransportNeed,
         [&] { k->NavalPoolRegions.SetValue(6, 2, false, false); }, [] { return 60; }, 6},
        {"transport: the first of equal boxes", &TAIEngine::CalcTransportNeed,
         [&] {
             k->NavalPoolRegions.SetValue(5, 1, false, false);
             k->NavalPoolRegions.SetValue(6, 1, false, false);
         },
         [] { return 30; }, 5},
        {"transport: a hulk sent there counts a third of half its room and ships",
         &TAIEngine::CalcTransportNeed,
         [&] {
             k->NavalPoolRegions.SetValue(6, 2, false, false);
             committed = fleet(5, {hulk});
             committed->Agendas.AddFromDesc([&] {
                 AgendaDesc d;
                 TAIAgenda::InitDesc(d);
                 d.OwnerUID = committed->UID;
                 d.Goal = agConvoyTransport;
                 d.TargetRegion = 6;
                 d.Weight = d.Lock = 50;
                 return d;
             }());
         },
         [&] {
             const int64_t part = std::llround((50 + 1) / 2 * 33 / 100.0);
             return static_cast<int32_t>(std::lround((120 - part) * 0.5));
         },
         6},
        {"escort: no convoy, no need", &TAIEngine::CalcEscortNeed,
         [&] { k->NavalPoolRegions.SetValue(6, 9, false, false); }, [] { return 0; }, -1},
        {"escort: a convoy without warships", &TAIEngine::CalcEscortNeed,
         [&] {
             k->NavalPoolRegions.SetValue(6, 1, false, false);
             committed = fleet(6, {hulk});
         },
         [&] { return static_cast<int32_t>(std::lround((40 - power(committed)) * 0.5)); }, 6},
        {"blockader: 250 to the power 0.65, a fifth", &TAIEngine::CalcBlockaderNeed,
         [&] { o->BlockadeRegions.SetValue(6, 1, false, false); },
         [] { return static_cast<int32_t>(std::lround(std::pow(250.0, 0.65) / 5)); }, 6},
        {"blockader: no strongest enemy", &TAIEngine::CalcBlockaderNeed,
         [&] {
             o->BlockadeRegions.SetValue(6, 1, false, false);
             k->StrongestEnemy = nullptr;
         },
         [] { return 0; }, -1},
        {"blockade run: the root of 3 x 300", &TAIEngine::CalcBlockadeRunNeed,
         [&] { k->BlockadeRegions.SetValue(6, 3, false, false); }, [] { return 30; }, 6},
        {"blockade run: less the enemy fleets there", &TAIEngine::CalcBlockadeRunNeed,
         [&] {
             k->BlockadeRegions.SetValue(6, 3, false, false);
             enemyFleet = fleet(6, {warship}, Orvali, "Orvali Guard");
         },
         [&] { return static_cast<int32_t>(std::lround(std::sqrt(900.0 - power(enemyFleet)))); },
         6},
        {"convoy hunt: the enemy's convoy less its guard", &TAIEngine::CalcConvoyHuntNeed,
         [&] {
             o->NavalPoolRegions.SetValue(6, 1, false, false);
             enemyFleet = fleet(6, {hulk}, Orvali, "Orvali Convoy");
         },
         [&] {
             const double s = 10.0 * (50 - power(enemyFleet));
             return s > 0 ? std::min(100, static_cast<int32_t>(std::lround(std::sqrt(s)))) : 0;
         },
         6},
        {"convoy hunt: no strongest enemy", &TAIEngine::CalcConvoyHuntNeed,
         [&] {
             o->NavalPoolRegions.SetValue(6, 1, false, false);
             k->StrongestEnemy = nullptr;
         },
         [] { return 0; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearGroups();
        for (TFaction* f : {k, o}) {
            f->NavalPoolRegions.Clear();
            f->BlockadeRegions.Clear();
        }
        k->StrongestEnemy = o;
        c.setUp();
        TRegion* region = nullptr;
        const int32_t chance = (ai().*c.need)(*k, region);
        EXPECT_EQ(chance, c.chance());
        EXPECT_EQ(region ? region->UID : -1, c.region);
    }
}

// Nothing is measured or given where the faction has no ships in the
// theater's core, nor for a minor at peace; a major at peace works.
TEST_F(AIFleetOps, TheGate) {
    keshan()->NavalPoolRegions.SetValue(6, 2, false, false);
    fleet(5, {warship});
    sea->OwnPowNavCore = 0;
    EXPECT_TRUE(ai().AssignFleetsOperations(*keshan(), *sea));
    EXPECT_TRUE(aiText().empty());

    sea->OwnPowNavCore = 1;
    ai().IsAtPeace = true;
    keshan()->SetKind(1);
    EXPECT_TRUE(ai().AssignFleetsOperations(*keshan(), *sea));
    EXPECT_TRUE(aiText().empty());

    keshan()->SetKind(0);
    EXPECT_TRUE(ai().AssignFleetsOperations(*keshan(), *sea));
    EXPECT_EQ(lines("Start of AssignFleetsOperations (_AFO_)"), 1);
    EXPECT_EQ(lines("Ended AssignFleetsOperations"), 1);
}

// A one-unit fleet goes to the convoy box whole and is done with; of a
// larger fleet one hulk goes and the rest goes on to the later steps.
TEST_F(AIFleetOps, TransportToTheConvoyBox) {
    keshan()->NavalPoolRegions.SetValue(6, 10, false, false);
    record(5).AI().AISelfNav = 50;
    record(6).AI().AISelfNav = 50;

    TGroup* lone = fleet(5, {hulk}, Keshan, "Lone Hulk");
    ASSERT_TRUE(ai().AssignFleetsOperations(*keshan(), *sea));
    ASSERT_EQ(keshan()->GroupCount(), 1);
    ASSERT_EQ(lone->Agendas.Count(), 1);
    const TAIAgenda* a = agendaOf(lone, agConvoyTransport);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->TargetRegion, 6);
    EXPECT_EQ(a->Lock, 50);
    EXPECT_EQ(a->Weight, 100);
    EXPECT_EQ(lines("Adding supply transport"), 1);

    clearGroups();
    log.clear();
    // Eight warships and a hulk: a superiority chance above every roll.
    TGroup* squadron =
        fleet(5, {warship, warship, warship, warship, warship, warship, warship, warship, hulk});
    const int32_t squadronUID = squadron->UID;
    ASSERT_TRUE(ai().AssignFleetsOperations(*keshan(), *sea));
    ASSERT_EQ(keshan()->GroupCount(), 2);
    squadron = keshan()->GetGroupByUID(squadronUID);
    ASSERT_NE(squadron, nullptr);
    EXPECT_EQ(squadron->Count(), 8);
    EXPECT_EQ(agendaOf(squadron, agConvoyTransport), nullptr);
    EXPECT_NE(agendaOf(squadron, agNavalSuperiority), nullptr);
    const TGroup* detached = keshan()->GetGroup(1);
    EXPECT_EQ(detached->Count(), 1);
    EXPECT_NE(agendaOf(detached, agConvoyTransport), nullptr);
}

// A box no ship can reach gives no agenda and leaves the fleet whole; a
// fleet locked by a forced agenda is not touched at all.
TEST_F(AIFleetOps, UnreachableBoxesAndForcedFleets) {
    keshan()->NavalPoolRegions.SetValue(0, 10, false, false);
    TGroup* f = fleet(5, {warship, hulk});
    ASSERT_TRUE(ai().AssignFleetsOperations(*keshan(), *sea));
    EXPECT_EQ(keshan()->GroupCount(), 1);
    EXPECT_EQ(f->Count(), 2);
    EXPECT_EQ(holding(agConvoyTransport), 0);

    keshan()->NavalPoolRegions.Clear();
    keshan()->NavalPoolRegions.SetValue(6, 10, false, false);
    f->Agendas.Clear();
    AgendaDesc d;
    TAIAgenda::InitDesc(d);
    d.OwnerUID = f->UID;
    d.Goal = agKeepPosition;
    d.TargetRegion = 5;
    d.Weight = 100;
    d.Lock = 1000;
    f->Agendas.AddFromDesc(d);
    ASSERT_TRUE(ai().AssignFleetsOperations(*keshan(), *sea));
    EXPECT_EQ(keshan()->GroupCount(), 1);
    EXPECT_EQ(f->Agendas.Count(), 1);
    EXPECT_EQ(f->Count(), 2);
}

// Without boxes, and without a strongest enemy to blockade or hunt, no
// chance is measured: the fleet is left its own missions (superiority).
TEST_F(AIFleetOps, NoBoxesNoEnemy) {
    record(6).AI().AISelfNav = 50;
    for (bool enemyLists : {false, true}) {
        SCOPED_TRACE(enemyLists);
        clearGroups();
        log.clear();
        if (enemyLists) {
            faction(Orvali)->BlockadeRegions.SetValue(6, 10, false, false);
            faction(Orvali)->NavalPoolRegions.SetValue(6, 10, false, false);
            keshan()->StrongestEnemy = nullptr;
        }
        TGroup* f = fleet(5, {warship, warship, warship, warship, warship, warship, warship,
                              warship, warship, warship});
        ASSERT_TRUE(ai().AssignFleetsOperations(*keshan(), *sea));
        EXPECT_EQ(lines("% Chance"), 0);
        EXPECT_EQ(keshan()->GroupCount(), 1);
        ASSERT_EQ(f->Agendas.Count(), 1);
        EXPECT_EQ(f->Agendas.Items(0)->Goal, agNavalSuperiority);
    }
}

// A fleet with troops aboard neither blockades nor runs a blockade, even
// where its landing could not be planned; the same fleet empty does both.
TEST_F(AIFleetOps, TroopsAboardStayOutOfBlockades) {
    faction(Orvali)->BlockadeRegions.SetValue(6, 10, false, false);
    keshan()->BlockadeRegions.SetValue(6, 10, false, false);
    // Hand-made sloops have no evasion of their own worth.
    Settings().omwMinEvadeForRunner = 0;
    for (bool troops : {true, false}) {
        SCOPED_TRACE(troops);
        clearGroups();
        log.clear();
        TGroup* f = fleet(5, {warship, warship, warship, sloop, sloop, sloop});
        if (troops) addUnit(f, quick);
        f->Update(4);
        ASSERT_TRUE(ai().AssignFleetsOperations(*keshan(), *sea));
        EXPECT_GT(lines("% Chance Blockader Need"), 0);
        EXPECT_EQ(holding(agPatrolBlockadeBox) > 0, !troops);
        EXPECT_EQ(holding(agBlockadeBoxRun) > 0, !troops);
        if (troops) {
            EXPECT_EQ(keshan()->GroupCount(), 1);
        }
    }
}

// The needs worked out again after each mission read the kept sums of the
// boxes: the same chances, draws and missions as when every fleet is
// summed anew.
TEST_F(AIFleetOps, KeptBoxSumsDecideAsThePlainSums) {
    const auto world = [&] {
        clearGroups();
        keshan()->NavalPoolRegions.Clear();
        keshan()->NavalPoolRegions.SetValue(6, 6, false, false);
        keshan()->BlockadeRegions.Clear();
        keshan()->BlockadeRegions.SetValue(6, 2, false, false);
        faction(Orvali)->BlockadeRegions.Clear();
        faction(Orvali)->BlockadeRegions.SetValue(6, 4, false, false);
        faction(Orvali)->NavalPoolRegions.Clear();
        faction(Orvali)->NavalPoolRegions.SetValue(6, 30, false, false);
        fleet(6, {hulk, hulk}, Orvali, "Orvali Convoy");
        record(5).AI().AISelfNav = 40;
        record(6).AI().AISelfNav = 60;
        fleet(6, {hulk, hulk, hulk});
        fleet(5, {warship, warship, warship, warship, hulk, hulk, sloop});
        fleet(5, {warship, warship, sloop, sloop, hulk});
        fleet(5, {warship, warship, warship, sloop});
        fleet(5, {hulk});
        fleet(5, {warship, hulk, hulk, hulk});
    };
    Settings().omwMinEvadeForRunner = 0;
    Settings().omwMinEvadeForRaider = 0;
    // The texts without the group UIDs and the units' names, which differ
    // from one world to the next.
    const auto withoutUIDs = [](const std::string& l) {
        static const std::regex uids("(100[0-9]{4}|Unit [0-9]+)");
        return std::regex_replace(l, uids, "#");
    };
    for (uint32_t seed : {1u, 7u, 42u, 1234u, 99991u}) {
        SCOPED_TRACE(seed);
        std::string out[2];
        std::vector<std::string> text[2];
        for (int plain = 0; plain < 2; ++plain) {
            world();
            log.clear();
            ai().ClearPathCache();
            ai().PlainBoxCommitments = plain == 1;
            RandomState().RandSeed = seed;
            ASSERT_TRUE(ai().AssignFleetsOperations(*keshan(), *sea));
            out[plain] = decisions();
            for (const std::string& l : aiText())
                if (l.find("Ended") == std::string::npos) text[plain].push_back(withoutUIDs(l));
        }
        EXPECT_EQ(out[0], out[1]);
        EXPECT_EQ(text[0], text[1]);
        // The pass had missions to give out and recompute after.
        EXPECT_GT(holding(agConvoyTransport) + holding(agPatrolConvoyBox) +
                      holding(agPatrolBlockadeBox) + holding(agBlockadeBoxRun),
                  1);
    }
}

// Superiority: a fleet of more support than combat units, or of raiders
// only, is never sent; nor one with troops aboard.
TEST_F(AIFleetOps, SuperiorityRefusesUnfitFleets) {
    record(6).AI().AISelfNav = 50;
    struct Case {
        const char* what;
        std::vector<int32_t> ships;
        bool troops;
    };
    const Case cases[] = {
        {"more hulks than warships", {warship, hulk, hulk}, false},
        {"sloops only", {sloop, sloop}, false},
        {"troops aboard", {warship, warship, warship}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearGroups();
        log.clear();
        TGroup* f = group(Keshan, 5, "Unfit");
        for (int32_t m : c.ships) addUnit(f, m);
        if (c.troops) addUnit(f, quick);
        f->Update(4);
        for (int i = 0; i < 20; ++i) ai().AssignNavalSuperiority(*keshan(), *sea, *f);
        EXPECT_EQ(f->Agendas.Count(), 0);
        EXPECT_EQ(lines("_NVS_"), 0);
    }
}

// With a landing being prepared this turn and a chance of 75 or more no
// die is rolled: the fleet supports the landing off its coast, the
// ignore-threat flag down again after the path test. A region only on the
// planner's list is no landing.
TEST_F(AIFleetOps, SuperiorityBacksAPlannedLanding) {
    TGroup* f = fleet(6, {warship, warship, warship, warship, warship, warship, warship, warship});
    AIPathContext().IgnoreStrength = false;
    // A region only planned for a landing, none being prepared this turn:
    // the fleet's chance is rolled.
    keshan()->AIGuide.LandingOps.PlannedLandingRegions = {2};
    ai().LandingTargets.clear();
    ai().AssignNavalSuperiority(*keshan(), *sea, *f);
    EXPECT_EQ(lines("Auto success as amphib is planned and Probability was"), 0);
    f->Agendas.Clear();
    keshan()->AIGuide.LandingOps.PlannedLandingRegions.clear();
    ai().LandingTargets = {2};
    ai().AssignNavalSuperiority(*keshan(), *sea, *f);
    EXPECT_FALSE(AIPathContext().IgnoreStrength);
    EXPECT_EQ(lines("Auto success as amphib is planned and Probability was"), 1);
    const TAIAgenda* a = agendaOf(f, agNavalSuperiority);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->TargetRegion, 5);
    EXPECT_EQ(a->Lock, 50);
    // A sea farther than two turns is out of reach: no landing support,
    // and no sea of value to draw either.
    f->Agendas.Clear();
    sea->Clear();
    ai().LandingTargets = {4};
    ai().AssignNavalSuperiority(*keshan(), *sea, *f);
    EXPECT_FALSE(AIPathContext().IgnoreStrength);
    EXPECT_EQ(f->Agendas.Count(), 0);
}

// A sea whose enemy outweighs the fleet weighs nothing: it is never drawn,
// and with no other sea the fleet gets no agenda.
TEST_F(AIFleetOps, SuperiorityAvoidsStrongerEnemies) {
    TGroup* f = fleet(5, {warship, warship, warship, warship, warship, warship, warship, warship});
    record(5).AI().AISelfNav = 10;
    record(6).AI().AISelfNav = 90;
    record(6).AI().AIOppPower = f->GetPower() + 1;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomState().RandSeed = seed;
        f->Agendas.Clear();
        ai().AssignNavalSuperiority(*keshan(), *sea, *f);
        const TAIAgenda* a = agendaOf(f, agNavalSuperiority);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->TargetRegion, 5);
    }
    record(5).AI().AIOppPower = f->GetPower() + 1;
    f->Agendas.Clear();
    ai().AssignNavalSuperiority(*keshan(), *sea, *f);
    EXPECT_EQ(f->Agendas.Count(), 0);
}
