// Lane traffic: which region sends a vehicle, along which lane and in which
// direction, how often, with which texts, and when the traffic holds.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "forces/ForcesWorld.h"
#include "foundation/UPresentationRandom.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "settings/USettings.h"
#include "shell/ParticleDefs.h"
#include "shell/UGameStates.h"
#include "shell/USeaLanes.h"
#include "world/UStructures.h"

namespace {

// Regions of the lanes: lane 0, a sea lane from the Port (1) to the Cove
// (2); lane 1, a railway from the Mill (3) to the Port.
constexpr int32_t port = 1, cove = 2, mill = 3;

struct SeaLanes : forcestest::ForcesWorld {
    TRenderInfos view;
    TOrbLanes lanes{RegionCount, 10};

    SeaLanes() {
        shelltest::DefineFourParticles();
        SeedPresentationRandom(777);
        TRegionDefs& map = RegionDefs();
        auto lane = [&](std::vector<std::pair<int32_t, int32_t>> pts, int32_t kind, int32_t from,
                        int32_t to) {
            auto coo = std::make_unique<TListCoo>();
            for (auto [x, y] : pts) coo->AddXYZ(x, y, 0);
            map.LaneCoos.Add(std::move(coo));
            map.LaneKinds.Add(kind);
            map.LaneOrigins.Add(from);
            map.LaneDestinations.Add(to);
        };
        lane({{100, 100}, {200, 100}, {300, 150}}, 0, port, cove);
        lane({{500, 500}, {300, 300}, {100, 110}}, 1, mill, port);
        TRegionCmns& rc = *game().RegionCmns;
        rc.Get(port)->LanesOut.Add(0);
        rc.Get(port)->LanesIn.Add(1);
        rc.Get(cove)->LanesIn.Add(0);
        rc.Get(mill)->LanesOut.Add(1);
        view.Width = 1000;
        view.Height = 800;
        view.OffsetX = view.OffsetY = 0;
        GameStates().EnterMilitary();
        game().PlayerFaction = faction(forcestest::Keshan);
    }
    ~SeaLanes() override { SetParticleImageLookup(nullptr); }

    void trade(int32_t region, int32_t sea, int32_t land = 0) {
        game().RegionCmns->Get(region)->LaneTraffic = sea;
        game().RegionCmns->Get(region)->RailLaneTraffic = land;
    }
    // Runs the traffic at a frame count; the vehicles spawned in it.
    std::vector<TParticle*> frame(int32_t count) {
        const int32_t before = lanes.Engine.Count();
        view.FrameCount = count;
        lanes.Update(game(), view);
        std::vector<TParticle*> out;
        for (int32_t i = before; i < lanes.Engine.Count(); ++i) out.push_back(lanes.Engine.Get(i));
        return out;
    }
};

// The Cove has only an incoming lane: its ships start on the lane's last
// point and walk it backwards; the Mill only an outgoing railway: trains
// from its first point. Each region then rests 500 frames.
TEST_F(SeaLanes, VehiclesLeaveTheirRegionAlongItsLanesAndTheRegionRests) {
    game().VisibleRegions = {cove};
    trade(cove, 3);
    std::vector<TParticle*> v = frame(5);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->DefUID, LaneShipDef);
    EXPECT_EQ(v[0]->Depth, LaneDepth);
    EXPECT_FLOAT_EQ(v[0]->X, 300.0f);
    EXPECT_FLOAT_EQ(v[0]->Y, 150.0f);
    EXPECT_GT(v[0]->UID, 0);  // a system UID, so the mouse can find it
    EXPECT_FALSE(v[0]->Text1.empty());
    EXPECT_EQ(lanes.LastDeparture[cove], 5);
    EXPECT_TRUE(frame(6).empty());    // not a spawn frame
    EXPECT_TRUE(frame(505).empty());  // resting
    EXPECT_EQ(frame(510).size(), 1u);

    game().VisibleRegions = {mill};
    trade(mill, 0, 2);
    v = frame(515);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->DefUID, LaneTrainDef);
    EXPECT_FLOAT_EQ(v[0]->X, 500.0f);
    EXPECT_TRUE(v[0]->Text2.empty());
    const std::string& name = v[0]->Text1;
    EXPECT_TRUE(name == "Region 1 Express" || name == "Region 3 - Region 1 Rail Company" ||
                name == "Region 3 Bullet")
        << name;
}

// Nothing leaves a region without trade, one not explored, one out of
// view, or while no lever shows; with the view full the traffic waits.
TEST_F(SeaLanes, NoVehicleWithoutTradeExplorationLeverOrRoomInView) {
    game().VisibleRegions = {port, cove, mill};
    EXPECT_TRUE(frame(5).empty());  // every weight 0
    trade(cove, 2);
    Settings().rulExploration = 1;
    game().PlayerFaction->SetRegionExplored(port);
    EXPECT_TRUE(frame(10).empty());
    game().PlayerFaction->SetRegionExplored(cove);
    EXPECT_EQ(frame(15).size(), 1u);

    // The Cove's ship is in view; a limit of 2 lets one more leave, and the
    // next region waits until there is room.
    lanes.Engine.VisibleLimit = 2;
    trade(port, 5);
    trade(mill, 0, 5);
    game().PlayerFaction->SetRegionExplored(mill);
    game().VisibleRegions = {port, mill};
    EXPECT_EQ(frame(20).size(), 1u);
    EXPECT_TRUE(frame(25).empty());
    lanes.Engine.VisibleLimit = 3;
    EXPECT_EQ(frame(30).size(), 1u);

    GameStates().LeaveMilitary();
    const float x = lanes.Engine.Get(0)->X;
    lanes.Engine.VisibleLimit = 10;
    EXPECT_TRUE(frame(35).empty());
    EXPECT_FLOAT_EQ(lanes.Engine.Get(0)->X, x);  // held still
}

// The cargo comes from tradable, material goods by their kind's weight; a
// ship of a region without owner keeps a name of the list, as does one
// whose owner's commerce ship has no custom names.
TEST_F(SeaLanes, CargoAndNamesComeFromTheirLists) {
    EXPECT_EQ(TOrbLanes::DrawCargo(), "");  // no merchandise list
    GameDB().Merchandises = std::make_unique<TMerchandises>();
    auto merc = [&](const std::string& name, int32_t kind, bool trade, bool immaterial) {
        auto m = std::make_unique<TMerchandise>();
        m->UID = GameDB().Merchandises->Count();
        m->Name = name;
        m->Kind = kind;
        m->CanTrade = trade;
        m->Immaterial = immaterial;
        GameDB().Merchandises->Add(std::move(m));
    };
    merc("Grain", 0, true, false);
    merc("Cloth", 1, true, false);
    merc("Glass", 2, true, false);
    merc("Gold", 3, true, false);
    merc("Timber", 0, false, false);
    merc("Credit", 0, true, true);
    std::multiset<std::string> drawn;
    for (int i = 0; i < 700; ++i) drawn.insert(TOrbLanes::DrawCargo());
    EXPECT_EQ(drawn.count("Gold") + drawn.count("Timber") + drawn.count("Credit"), 0u);
    EXPECT_GT(drawn.count("Grain"), drawn.count("Cloth"));
    EXPECT_GT(drawn.count("Cloth"), drawn.count("Glass"));
    EXPECT_GT(drawn.count("Glass"), 0u);

    EXPECT_EQ(TOrbLanes::ShipNameCount(), 247);
    std::set<std::string> names;
    for (int32_t i = 0; i < TOrbLanes::ShipNameCount(); ++i) names.insert(TOrbLanes::ShipNameAt(i));
    EXPECT_EQ(names.size(), 247u);
    EXPECT_EQ(TOrbLanes::ShipNameAt(247), "");
    // Names of things only: none ends in one of the people's given names
    // the list once held.
    for (const std::string& name : names)
        for (const char* given : {" Anneke", " Mirela", " Tomas"})
            EXPECT_FALSE(name.ends_with(given)) << name;
    EXPECT_TRUE(names.count(TOrbLanes::ShipName(game(), port)));
    TFaction* owner = faction(forcestest::Keshan);
    game().RegionCmns->Get(port)->Owner = owner;
    EXPECT_TRUE(names.count(TOrbLanes::ShipName(game(), port)));
    // A commerce ship in the owner's pool whose first model has names.
    TUnitDef* convoy = UnitDefs().At(26);
    ASSERT_NE(convoy, nullptr);
    convoy->Attributes = "*CommerceShip*";
    owner->ForcePool.Add(26, 3);
    EXPECT_TRUE(names.count(TOrbLanes::ShipName(game(), port)));  // no custom names yet
    convoy->GetFirstModel()->CustomNames.Add(0, "Sea Lark");
    EXPECT_EQ(TOrbLanes::ShipName(game(), port), "Sea Lark");
}

TEST(PresentationWeightedPick, FollowsItsWeightsAndRefusesEmptyOnes) {
    SeedPresentationRandom(99);
    EXPECT_EQ(PresentationWeightedPick({}), -1);
    EXPECT_EQ(PresentationWeightedPick({0, -3}), -1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(PresentationWeightedPick({0, 5, 0}), 1);
}

}  // namespace
