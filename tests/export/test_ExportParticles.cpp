// The particles step: which populations move and show in which state, zoom
// and rule, and the tooltip of a vehicle under the mouse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/SelGroupWorld.h"
#include "export/UExportParticles.h"
#include "foundation/UPresentationRandom.h"
#include "settings/USettings.h"
#include "shell/ParticleDefs.h"
#include "shell/UGameSimFlows.h"
#include "shell/UGameSimParticles.h"
#include "shell/UGameStates.h"

using namespace exporttest;
using namespace TGameSimExport;

namespace {

constexpr int32_t expMapUID = 51501;

struct ExportParticles_ : SelGroupWorld {
    TParticle* general = nullptr;
    TParticle* ship = nullptr;

    ExportParticles_() {
        shelltest::DefineFourParticles();
        SeedPresentationRandom(4242);
        rig.screen("MAINMAP", expMapUID, 0, 0, {}, {});
        rig.view.OffsetX = rig.view.OffsetY = 0;
        rig.view.Zoom = 100;
        rig.view.FrameCount = 1;
        TGameParticles& p = GameParticles(game());
        general = p.General.SpawnParticle(2, 15, 0, 0, 100, 100, -1);
        ship = p.Lanes->Engine.SpawnParticle(LaneShipDef, LaneDepth, 0, 0, 200, 200, -2);
        ship->Text1 = "Amber Star";
        ship->Text2 = "Grain";
        TListCoo lane;
        lane.AddXYZ(200, 200, 0);
        lane.AddXYZ(600, 200, 0);
        ship->Speed = 1.0f;
        ship->SetOwnTrajectory(std::make_unique<TSplineEquation>(false, lane));
        Settings().rulCommerceMode = 2;
    }
    ~ExportParticles_() override { SetParticleImageLookup(nullptr); }

    void run() {
        newFrame();
        ++rig.view.FrameCount;
        ExportParticles(rig.frame);
    }
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (int i = 0; i < rig.things.Count(); ++i)
            out.push_back(rig.things.GetThing(i)->GetBitmap());
        return out;
    }
};

using Names = std::vector<std::string>;

// Outside the levers only the general particles show; in a lever the lane
// traffic shows above 50 % zoom and with "rulCommerceMode" 2 or more.
TEST_F(ExportParticles_, TheTrafficShowsOnlyInALeverAboveHalfZoomWithCommerce) {
    run();
    EXPECT_EQ(shown(), (Names{"part2"}));
    const TThing& plain = *rig.things.GetThing(0);
    EXPECT_EQ(plain.Heading, 225);
    EXPECT_EQ(plain.Z, 15);
    EXPECT_FALSE(plain.Clickable);

    GameStates().EnterMilitary();
    struct Case {
        int32_t zoom, commerce;
        Names expected;
    };
    for (const Case& c : {Case{50, 2, {"part2"}}, Case{51, 2, {"part2", "part1"}},
                          Case{100, 1, {"part2"}}, Case{100, 3, {"part2", "part1"}}}) {
        rig.view.Zoom = c.zoom;
        Settings().rulCommerceMode = c.commerce;
        run();
        EXPECT_EQ(shown(), c.expected) << c.zoom << " " << c.commerce;
    }
    const TThing& vehicle = *rig.things.GetThing(1);
    EXPECT_EQ(vehicle.GetUID(), ship->UID);
    EXPECT_TRUE(vehicle.Clickable);
    EXPECT_EQ(vehicle.Z, LaneDepth);
}

// While the mouse rests on the ship it stands and its two lines show; away
// from it the traffic moves on. A ship out of view moves but is not drawn.
TEST_F(ExportParticles_, AHoveredShipStandsStillWithItsTooltip) {
    GameStates().EnterMilitary();
    run();
    const float x = ship->X;
    EXPECT_GT(x, 200.0f);
    game().MouseOverUID = ship->UID;
    run();
    run();
    EXPECT_FLOAT_EQ(ship->X, x);
    EXPECT_TRUE(rig.frameShows("Amber Star"));
    EXPECT_TRUE(rig.frameShows("Grain"));
    game().MouseOverUID = -1;
    run();
    EXPECT_GT(ship->X, x);
    EXPECT_FALSE(rig.frameShows("Amber Star"));

    rig.view.OffsetX = -5000;  // the view far to the east
    const float before = ship->X;
    run();
    run();
    EXPECT_GT(ship->X, before);
    EXPECT_EQ(shown(), Names{});
}

// Clouds belong to the weather view alone: a lever without it starts none.
TEST_F(ExportParticles_, NoCloudOutsideTheWeatherView) {
    GameStates().EnterMilitary();
    Settings().rulCommerceMode = 0;
    for (int i = 0; i < 3; ++i) run();
    EXPECT_EQ(GameParticles(game()).Weather.Count(), 0);
    EXPECT_EQ(shown(), (Names{"part2"}));
}

// The weather view entered as its button enters it: a cloud starts in view
// and shows over the lever's map where it drifts; left again, the clouds
// are neither moved nor drawn.
TEST_F(ExportParticles_, TheWeatherViewShowsItsCloudsWhileItIsOn) {
    GameStates().EnterMilitary();
    Settings().rulCommerceMode = 0;
    RunCommand(game(), -1, "SwitchWeather");
    ASSERT_TRUE(GameStates().IsWeather());
    run();
    ASSERT_EQ(shown(), (Names{"part2", "part0"}));
    const TThing& cloud = *rig.things.GetThing(1);
    EXPECT_EQ(cloud.Z, WeatherParticleDepth);
    const TParticle& p = *GameParticles(game()).Weather.Get(0);
    EXPECT_EQ(cloud.X, static_cast<int32_t>(p.X));
    EXPECT_EQ(cloud.Y, static_cast<int32_t>(p.Y));
    run();
    const float x = p.X;
    RunCommand(game(), -1, "SwitchWeather");
    EXPECT_FALSE(GameStates().IsWeather());
    run();
    EXPECT_EQ(shown(), (Names{"part2"}));
    EXPECT_FLOAT_EQ(GameParticles(game()).Weather.Get(0)->X, x);
}

}  // namespace
