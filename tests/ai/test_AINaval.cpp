// The naval values map and the shared naval routines on a small coast:
//
//   land:  0 (Keshan's port) -- 1        6        7
//            \                 |        |        |
//   sea:       ------------- 3 (open) -- 4 ----- 5
//                             \-- 2 (land) ------/   (3 also borders 5)
//
// The open water 3 has the land neighbours 0, 1 and 2 and the water
// neighbours 4 and 5.
#include <gtest/gtest.h>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "forces/ForcesWorld.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace {

enum : int32_t { Harbour = 0 };

class AINaval : public ForcesWorld {
protected:
    AINaval() {
        for (int32_t t = 0; t < 2; ++t) {
            auto def = std::make_unique<TTerrainDef>();
            def->UID = t;
            def->Kind = t;  // 0 land, 1 open sea
            for (auto& weather : def->DayCosts) {
                weather.fill(t == 0 ? 2 : ImpassableCost);
                for (int32_t mt : {7, 8, 9, 10}) weather[mt] = t == 0 ? ImpassableCost : 1;
            }
            TerrainDefs().Add(std::move(def));
        }
        CreateStrucDefs(demo("GameData/Structures"));
        for (int32_t r = 0; r < RegionCount; ++r)
            RegionDefs().Get(r)->SetTerrainType(r >= 3 && r <= 5 ? 1 : 0);
        for (auto [a, b] :
             {std::pair{3, 0}, {3, 1}, {3, 2}, {3, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 7}, {0, 1}}) {
            RegionDefs().Get(a)->Links.AddLink(b);
            RegionDefs().Get(b)->Links.AddLink(a);
        }
        host = &CreateHost(game());
        keshan = faction(Keshan);
        keshan->SetAILevel(2);
        game().RegionCmns->Get(0)->Owner = keshan;
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    TRegion& record(int32_t region) { return *keshan->Regions.Fetch(region, true); }
    TRegion::TAIValues& values(int32_t region) { return record(region).AI(); }
    void harbour(int32_t region, int32_t level) {
        TStructureStruc rec = InitStructureStruc(Harbour, keshan->GetUID());
        rec.Level = level;
        auto s = TStructure::Create(&record(region).Structures, rec);
        s->Faction = keshan;
        record(region).AddStructure(s);
        game().RegionCmns->Update(region, TRegionCmns::UpdOther);
    }
    TArea* theater(int32_t uid, int32_t kind, std::initializer_list<int32_t> core,
                   std::initializer_list<int32_t> extended, double navRatio) {
        auto t = std::make_unique<TArea>();
        t->UID = uid;
        t->Kind = kind;
        t->Name = t->InternalName = "Waters " + std::to_string(uid);
        for (int32_t r : core) t->CoreRegions.Add(r);
        for (int32_t r : extended) t->Add(r);
        t->NavRatio = navRatio;
        TArea* raw = t.get();
        keshan->AITheaters.Add(std::move(t));
        return raw;
    }
    // A fleet of two transports carrying `room` each.
    TGroup* fleetOf(int32_t region, int32_t room) {
        cargo = std::make_unique<TAbiDef>();
        cargo->Kind = 2;
        cargo->Appliance = apGroup;
        cargo->Params[0] = room;
        TGroup* fleet = group(Keshan, region, "Fleet");
        TUnit* ships = unitOf(fleet, {MerchantTransport, MerchantTransport}, -1);
        for (int32_t i = 0; i < ships->Count(); ++i) {
            auto hold = std::make_unique<TAbiSubU>();
            hold->Definition = cargo.get();
            hold->Level = 1;
            ships->Get(i)->Abilities.push_back(std::move(hold));
        }
        fleet->ResetValueCaches();
        fleet->Update(4);
        return fleet;
    }
    void resetValues() {
        for (int32_t r = 0; r < RegionCount; ++r) record(r).ResetAIValues();
    }

    THost* host = nullptr;
    TFaction* keshan = nullptr;
    std::unique_ptr<TAbiDef> cargo;
};

}  // namespace

// Raw values before the commit and what the commit makes of them.
TEST_F(AINaval, TheNavalValuesOfATheater) {
    struct Case {
        const char* what;
        int32_t port;  // harbour level of region 0, 0 none
        double ratio;
        std::vector<int32_t> core;
        int32_t region, raw, gathered, committed;
    };
    const Case cases[] = {
        // round(4 x 50 / 0.5), spread into the water 3 with the open
        // water's 3 x 8 + 2 x 17.
        {"a weak navy values its own port", 4, 0.5, {0}, 0, 400, 0, 0},
        {"the port's value reaches the water next to it", 4, 0.5, {0, 3}, 3, 0, 458, 46},
        // round(4 x 25 / 2).
        {"a strong navy values its own port less", 4, 2.0, {0}, 0, 50, 0, 0},
        // round(100 x 58 / 1000).
        {"open water", 0, 0.5, {3}, 3, 0, 58, 6},
        {"a land region without harbour", 0, 0.5, {1}, 1, 0, 0, 0},
    };
    int32_t uid = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetValues();
        record(0).Structures.Clear();
        if (c.port > 0) harbour(0, c.port);
        game().RegionCmns->Update(0, TRegionCmns::UpdOther);
        TArea* t = theater(uid++, 2, {}, {3}, c.ratio);
        for (int32_t r : c.core) t->CoreRegions.Add(r);
        ai().MakeNavalValuesMap(*keshan, *t);
        EXPECT_EQ(values(c.region).AISelfNav, c.raw);
        EXPECT_EQ(values(c.region).AINavalVal, c.gathered);
        ai().CommitNavalValuesMap(*keshan, *t);
        EXPECT_EQ(values(c.region).AISelfNav, c.committed);
        EXPECT_EQ(values(c.region).AINavalVal, 0);
        // A naval theater's best region is its gathering region.
        EXPECT_EQ(t->HQRegion, 3);
    }
}

// A region of two theaters gathers from both and keeps what the first
// commit made of it.
TEST_F(AINaval, ASharedRegionKeepsItsNavalValue) {
    TArea* first = theater(1, 2, {3}, {3}, 0.5);
    TArea* second = theater(2, 0, {3, 1}, {3, 1}, 0.5);
    ai().MakeNavalValuesMap(*keshan, *first);
    ai().MakeNavalValuesMap(*keshan, *second);
    EXPECT_EQ(values(3).AINavalVal, 116);
    ai().CommitNavalValuesMap(*keshan, *first);
    EXPECT_EQ(values(3).AISelfNav, 12);
    ai().CommitNavalValuesMap(*keshan, *second);
    EXPECT_EQ(values(3).AISelfNav, 12);
}

// Superiority compares the percentage at every call with strengths worked
// out once per turn.
TEST_F(AINaval, SuperiorityAnswersEachPercentage) {
    TArea* sea = theater(1, 2, {3, 4, 5}, {3, 4, 5}, 1.0);
    sea->OwnPowNav = 100;
    sea->OppPowNav = 100;
    TRegion& coast = record(0);
    EXPECT_FALSE(ai().HasNavalSuperiority(*keshan, coast, 120));
    EXPECT_TRUE(ai().HasNavalSuperiority(*keshan, coast, 80));
    EXPECT_TRUE(ai().HasNavalSuperiority(*keshan, coast, 100));
    // The strengths are the turn's: a change of the theater is not seen.
    sea->OppPowNav = 1000;
    EXPECT_TRUE(ai().HasNavalSuperiority(*keshan, coast, 100));
    // No sea theater around and no enemy: own 0 against 1.
    TRegion& inland = record(6);
    sea->CoreRegions.Clear();
    EXPECT_TRUE(ai().HasNavalSuperiority(*keshan, inland, 0));
    EXPECT_FALSE(ai().HasNavalSuperiority(*keshan, inland, 1));
}

// Boarding: a land group that fits boards whole and is gone; one too
// heavy boards in part and stays with the rest; one carrying a unit that
// cannot be carried does not board.
TEST_F(AINaval, LoadIntoFleet) {
    TGroup* fleet = fleetOf(3, 20);
    const int32_t room = fleet->GetFreeTransportCapacity();
    ASSERT_EQ(room, 40);
    Models().Get(LineInfantry)->Weight = 10;

    TGroup* light = group(Keshan, 3, "Light");
    for (int i = 0; i < 2; ++i) unitOf(light, {LineInfantry});
    const int32_t lightUID = light->UID;
    const TAIEngine::TMoveResult whole = ai().LoadIntoFleet(*light, *fleet);
    EXPECT_TRUE(whole.Moved);
    EXPECT_FALSE(whole.GroupRemains);
    EXPECT_EQ(keshan->GetGroupByUID(lightUID), nullptr);
    EXPECT_EQ(fleet->Count(), 3);

    TGroup* heavy = group(Keshan, 3, "Heavy");
    for (int i = 0; i < 6; ++i) unitOf(heavy, {LineInfantry});
    const int32_t heavyUID = heavy->UID;
    const TAIEngine::TMoveResult part = ai().LoadIntoFleet(*heavy, *fleet);
    EXPECT_TRUE(part.Moved);
    EXPECT_TRUE(part.GroupRemains);
    ASSERT_EQ(keshan->GetGroupByUID(heavyUID), heavy);
    EXPECT_EQ(heavy->Count() + fleet->Count(), 9);
    EXPECT_LT(heavy->Count(), 6);
    // Never more aboard than the room: four units of a quarter each.
    EXPECT_LE(fleet->Count() - 2, 4);

    TGroup* baggage = group(Keshan, 3, "Baggage");
    unitOf(baggage, {LineInfantry});
    unitOf(baggage, {BaggageTrain});
    Models().Get(BaggageTrain)->Weight = -999;
    const int32_t before = fleet->Count();
    const TAIEngine::TMoveResult refused = ai().LoadIntoFleet(*baggage, *fleet);
    EXPECT_FALSE(refused.Moved);
    EXPECT_TRUE(refused.GroupRemains);
    EXPECT_EQ(baggage->Count(), 2);
    EXPECT_EQ(fleet->Count(), before);
}
