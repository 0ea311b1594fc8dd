// Particles: definitions read from files, a particle's life and death, the
// two motion laws and the engine's spawning, culling and removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UPresentationRandom.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "shell/FrontEndPictures.h"
#include "shell/UGameSimParticles.h"
#include "shell/UParticleEngine.h"
#include "shell/USeaLanes.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "world/UWeather.h"

namespace {

struct ParticleWorld : ::testing::Test {
    orbtest::LogCapture log;
    std::vector<int32_t> sounds;
    TRenderInfos view;

    ParticleWorld() {
        // "cloud" has 4 frames at pace 50: cycles of 8 updates; "ship" 1
        // frame at 100: cycles of 1.
        SetParticleImageLookup([](const std::string& name, int32_t& frames, int32_t& pace) {
            if (name == "cloud") {
                frames = 4;
                pace = 50;
                return true;
            }
            if (name == "lane") {  // cycles of 100
                frames = 10;
                pace = 10;
                return true;
            }
            if (name == "ship") {
                frames = 1;
                pace = 100;
                return true;
            }
            return false;
        });
        SetParticleSoundHook([this](int32_t s) { sounds.push_back(s); });
        SeedPresentationRandom(12345);
        view.Width = 1000;
        view.Height = 800;
        view.Zoom = 100;
        view.OffsetX = view.OffsetY = 0;
    }
    ~ParticleWorld() override {
        SetParticleImageLookup(nullptr);
        SetParticleSoundHook(nullptr);
    }

    // Appends a definition at the next UID.
    TParticleDef& define(const std::string& image, int32_t cycles, bool dormant = false,
                         int32_t dieSound = -1) {
        auto def = std::make_unique<TParticleDef>();
        TParticleImages images;
        images.fill("NothingBitmap.bmp");
        images[0] = image;
        def->Init(images, ParticlesDef().Count());
        def->NumCycles = cycles;
        def->Dormancy = dormant;
        def->SndDie = dieSound;
        TParticleDef& d = *def;
        ParticlesDef().Append(std::move(def));
        return d;
    }
    int count(const std::string& text) const { return log.count(text); }
};

// Files in listing order; a file without "UID" still counts, with the
// critical line; a missing picture leaves cycles of 0; a non-numeric value
// keeps its default; the summary names both counts. Each is fetched by its
// UID whatever its file's place: the files here sort against their UIDs,
// and the one repeating a UID is logged and never fetched.
TEST_F(ParticleWorld, DefinitionsLoadInListingOrderAndAreFetchedByTheirUIDs) {
    orbtest::TempDir dir;
    dir.write("Particles/a_cloud.par",
              "UID = 1\nImageID0 = cloud\nImageID2 = cloud_snow\nNumCycles = 2\n"
              "SndDie = 7\nSndDiePerc = 40\nDormancy = 1\n");
    dir.write("Particles/b_nouid.par", "ImageID0 = ship\nNumCycles = many\n");
    dir.write("Particles/c_train.par", "UID = 0\nImageID0 = cloud\n");
    dir.write("Particles/d_again.par", "UID = 1\nImageID0 = cloud\n");
    dir.write("Particles/sub/e_ghost.par", "UID = 3\nImageID0 = ghost\n");
    dir.write("Particles/notes.txt", "UID = 9\n");
    CreateParticlesDef(dir / "Particles");

    TParticlesDef& defs = ParticlesDef();
    ASSERT_EQ(defs.Count(), 5);
    const TParticleDef& cloud = *defs.At(0);
    EXPECT_EQ(cloud.CycleLength, 8);
    EXPECT_EQ(cloud.NumCycles, 2);
    EXPECT_EQ(cloud.ImageIDs[2], "cloud_snow");
    EXPECT_EQ(cloud.ImageIDs[5], "NothingBitmap.bmp");
    EXPECT_EQ(cloud.SndDie, 7);
    EXPECT_EQ(cloud.SndDiePerc, 40);
    EXPECT_EQ(cloud.SndBornPerc, 100);
    EXPECT_TRUE(cloud.Dormancy);
    EXPECT_EQ(defs.At(1)->UID, -1);
    EXPECT_EQ(defs.At(1)->NumCycles, 0);
    EXPECT_EQ(defs.At(4)->CycleLength, 0);
    EXPECT_EQ(count("Particle definition has no UID"), 1);
    EXPECT_EQ(count("Particle definition has no image (UID/ImageID):"), 1);
    EXPECT_EQ(count("5  particles definitions loaded, out of  5  particles files."), 1);
    EXPECT_EQ(count("Particle definition UID given twice, the first kept: 1"), 1);

    EXPECT_EQ(defs.Fetch(0), defs.At(2));
    EXPECT_EQ(defs.Fetch(1), &cloud);
    EXPECT_EQ(defs.Fetch(3), defs.At(4));
    // A UID no file gives: none, one line however often asked.
    EXPECT_EQ(defs.Fetch(2), nullptr);
    EXPECT_EQ(defs.Fetch(2), nullptr);
    EXPECT_EQ(defs.Fetch(-1), nullptr);
    EXPECT_EQ(count("Out of range particle definition UID:"), 2);
}

// How long a particle lives, by its definition: one cycle, endless, no
// picture (never moves, dies in its N-th update), dormant (death sound
// once, then frozen in the engine).
TEST_F(ParticleWorld, ALifeLastsItsCyclesAndADormantParticleStaysFrozen) {
    define("cloud", 1, false, 5);  // 0
    define("cloud", 0);            // 1
    define("ghost", 3);            // 2: no picture
    define("ship", 1, true, 6);    // 3: dormant
    TParticleEngine engine;
    TParticle* once = engine.SpawnParticle(0, 15, 0, 0, 100, 100, -1);
    TParticle* endless = engine.SpawnParticle(1, 15, 0, 0, 100, 100, -1);
    TParticle* ghost = engine.SpawnParticle(2, 15, 0, 0, 100, 100, -1);
    TParticle* frozen = engine.SpawnParticle(3, 15, 0, 0, 100, 100, -1);
    for (TParticle* p : {once, endless, ghost, frozen}) {
        p->SetTrajectory(SharedDrift());
        p->Speed = 1.0f;
    }
    for (int i = 0; i < 2; ++i) engine.Update(view);
    EXPECT_EQ(engine.Count(), 4);
    EXPECT_FLOAT_EQ(ghost->X, 100.0f);  // cycles of 0 updates: no motion
    engine.Update(view);                // the ghost's third update
    EXPECT_EQ(engine.Count(), 3);
    EXPECT_EQ(sounds, (std::vector<int32_t>{6}));  // the dormant ship's death
    EXPECT_TRUE(frozen->Dormant);
    const float frozenX = frozen->X;
    for (int i = 0; i < 6; ++i) engine.Update(view);  // nine updates: one cycle of 8 + 1
    EXPECT_EQ(engine.Count(), 2);
    EXPECT_EQ(sounds, (std::vector<int32_t>{6, 5}));
    EXPECT_EQ(engine.Get(0), endless);
    EXPECT_EQ(engine.Get(1), frozen);
    EXPECT_FLOAT_EQ(frozen->X, frozenX);
    EXPECT_EQ(frozen->UpdatesLived, 9);  // still counted, no longer moved
    for (int i = 0; i < 40; ++i) engine.Update(view);
    EXPECT_EQ(engine.Count(), 2);
    EXPECT_GT(endless->CyclesDone, 4);
}

// A reversed walk over two points starts at the second and finishes on the
// first, with its death sound; a segment of length 0 ends at once; a drift
// that leaves the map is removed without its sound.
TEST_F(ParticleWorld, WalksEndOnTheirLastPointAndDriftsOffTheMapLeaveSilently) {
    define("lane", 0, false, 4);  // 0
    TListCoo lane;
    lane.AddXYZ(10, 10, 0);
    lane.AddXYZ(13, 14, 0);  // length 5
    auto walk = std::make_unique<TSplineEquation>(true, lane);
    EXPECT_EQ(walk->CurPoint, 1);
    EXPECT_EQ(walk->StartX, 13);
    EXPECT_EQ(walk->StartY, 14);
    TParticleEngine engine;
    TParticle* ship = engine.SpawnParticle(0, 9, 0, 0, walk->StartY, walk->StartX, -1);
    ship->Speed = 2.0f;
    ship->SetOwnTrajectory(std::move(walk));
    engine.Update(view);
    EXPECT_NEAR(ship->X, 11.8f, 1e-4);
    EXPECT_NEAR(ship->Y, 12.4f, 1e-4);
    engine.Update(view);
    engine.Update(view);
    EXPECT_EQ(engine.Count(), 0);
    EXPECT_EQ(sounds, (std::vector<int32_t>{4}));

    TListCoo still;
    still.AddXYZ(50, 50, 0);
    still.AddXYZ(50, 50, 0);
    ship = engine.SpawnParticle(0, 9, 0, 0, 50, 50, -1);
    ship->Speed = 1.0f;
    ship->SetOwnTrajectory(std::make_unique<TSplineEquation>(false, still));
    engine.Update(view);
    EXPECT_EQ(engine.Count(), 0);

    sounds.clear();
    TParticle* drift = engine.SpawnParticle(0, 15, 0, 0, 5, Settings().sysGameSimWidth - 1, -1);
    drift->SetTrajectory(SharedDrift());  // headings -20 to 20: towards growing x
    drift->Speed = 5.0f;
    engine.Update(view);
    EXPECT_EQ(engine.Count(), 0);
    EXPECT_TRUE(sounds.empty());
}

// x = -1 draws x only; UID -2 asks for a system UID; the visible limit
// counts particles in view; RemoveOne prefers one out of view, else the
// oldest.
TEST_F(ParticleWorld, TheEngineSpawnsWithinItsLimitAndCullsOutOfViewFirst) {
    define("ship", 0);
    TParticleEngine engine(2);
    for (int i = 0; i < 20; ++i) {
        TParticle* p = engine.SpawnParticle(0, 9, 500, 300, 77, -1, -1);
        EXPECT_FLOAT_EQ(p->Y, 77.0f);
        EXPECT_GE(p->X, 0.0f);
        EXPECT_LT(p->X, 300.0f);
        EXPECT_EQ(p->UID, -1);
    }
    engine.Clear();
    TParticle* a = engine.SpawnParticle(0, 9, 0, 0, 100, 100, -2);
    TParticle* b = engine.SpawnParticle(0, 9, 0, 0, 100, 2000, -2);
    EXPECT_GT(a->UID, 0);
    EXPECT_NE(a->UID, b->UID);
    engine.Update(view);
    EXPECT_EQ(engine.CountVisible(), 1);
    EXPECT_TRUE(engine.CanSpawn());
    engine.SpawnParticle(0, 9, 0, 0, 100, 101, -1);
    engine.Update(view);
    EXPECT_FALSE(engine.CanSpawn());
    engine.RemoveOne(true);
    EXPECT_EQ(engine.Count(), 2);
    EXPECT_EQ(engine.Get(0), a);  // b, out of view, went first
    engine.RemoveOne(true);       // none out of view: the oldest
    EXPECT_EQ(engine.Count(), 1);
    EXPECT_NE(engine.Get(0), a);
    TParticleEngine empty;
    empty.RemoveOne(false);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_TRUE(TParticleEngine(-1).CanSpawn());
}

// A cloud starts in the view while fewer than the limit are in view, drifts
// on the shared law; the engine keeps at most 40 by freeing one before a
// spawn; more than twice the limit in view loses one a frame.
TEST_F(ParticleWorld, CloudsStartInViewWithinTheWeatherLimits) {
    define("cloud", 0);
    TWeather weather;
    TParticleEngine clouds(1);
    UpdateWeatherParticles(weather, clouds, view);
    ASSERT_EQ(clouds.Count(), 1);
    const TParticle& cloud = *clouds.Get(0);
    EXPECT_EQ(cloud.Trajectory(), &SharedDrift());
    EXPECT_EQ(cloud.Depth, WeatherParticleDepth);
    EXPECT_EQ(cloud.DefUID, WeatherParticleDef);
    EXPECT_FLOAT_EQ(cloud.Speed, 1.0f);
    EXPECT_LT(cloud.X, 1000.0f);
    EXPECT_LT(cloud.Y, 800.0f);
    UpdateWeatherParticles(weather, clouds, view);
    EXPECT_EQ(clouds.Count(), 1);

    weather.ParticleLimit = 50;
    for (int i = 0; i < 45; ++i) UpdateWeatherParticles(weather, clouds, view);
    EXPECT_EQ(clouds.Count(), WeatherEngineCap);
    weather.ParticleLimit = 10;
    UpdateWeatherParticles(weather, clouds, view);
    UpdateWeatherParticles(weather, clouds, view);
    EXPECT_EQ(clouds.Count(), WeatherEngineCap - 2);

    // A view off the map starts clouds anywhere on the map.
    view.OffsetX = -20000;
    TParticleEngine far(1);
    UpdateWeatherParticles(TWeather(), far, view);
    ASSERT_EQ(far.Count(), 1);
    EXPECT_LE(far.Get(0)->X, static_cast<float>(Settings().sysGameSimWidth));
}

// The turn's marks on the map: each axis moves by its own draw within the
// range, both ends reached, from the presentation's generator alone (the
// game's seed is where it was); a point computed at -1 stays there (it is
// no request for a random place) and goes at the next update, off the map;
// a definition the module lacks makes nothing.
TEST_F(ParticleWorld, MapMarksLandWithinTheirRangeOnPresentationDraws) {
    define("ship", 0);
    define("ship", 0);
    TParticleEngine marks;
    RandomState().RandSeed = 777;
    int32_t minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    bool axesApart = false;
    for (int i = 0; i < 300; ++i) {
        TParticle* p = SpawnMapParticle(marks, 1, 15, 400, 300, -24, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->DefUID, 1);
        EXPECT_EQ(p->Depth, 15);
        const int32_t dx = static_cast<int32_t>(p->X) - 400, dy = static_cast<int32_t>(p->Y) - 300;
        minX = std::min(minX, dx), maxX = std::max(maxX, dx);
        minY = std::min(minY, dy), maxY = std::max(maxY, dy);
        axesApart |= dx != dy;
    }
    EXPECT_EQ(RandomState().RandSeed, 777u) << "a mark rolled the game's dice";
    EXPECT_EQ((std::vector<int32_t>{minX, maxX, minY, maxY}),
              (std::vector<int32_t>{-24, 0, -24, 0}));
    EXPECT_TRUE(axesApart);
    TParticle* seen = SpawnMapParticle(marks, 0, 15, 100, 100, 50, 26);  // ends either way
    EXPECT_GE(seen->X, 126.0f);
    EXPECT_LE(seen->X, 150.0f);

    TParticleEngine edge;
    TParticle* off = SpawnMapParticle(edge, 0, 15, 0, 0, -1, -1);
    ASSERT_NE(off, nullptr);
    EXPECT_FLOAT_EQ(off->X, -1.0f);
    EXPECT_FLOAT_EQ(off->Y, -1.0f);
    edge.Update(view);
    EXPECT_EQ(edge.Count(), 0);

    EXPECT_EQ(SpawnMapParticle(edge, 7, 15, 100, 100, -24, 0), nullptr);
    EXPECT_EQ(edge.Count(), 0);
}

// The demo map's sea lanes (kind 0 in GameData/Map.ini): each lane's
// points as the file writes them ("x|y|z|" one after the other).
std::vector<std::string> demoSeaLanes() {
    std::string text;
    plat::readFile(std::string(ORB_MODULES_DIR) + "/Zyv/GameData/Map.ini", text);
    const std::vector<std::string> lines = plat::splitLines(text);
    std::vector<std::string> lanes;
    for (size_t i = 0; i + 3 < lines.size(); ++i)
        if (lines[i] == "{ORB_Lanes}" && lines[i + 1] == "0") lanes.push_back(lines[i + 3]);
    return lanes;
}

// The demo module's definitions give each caller what it asks for by
// number: the weather view's cloud shows the weather beneath it (slot =
// weather code); a fight's mark (0) and a region seen from the air (1) end
// after a while, where an endless mark would stay on the map for the whole
// game; a ship outlives every sea lane, so it ends where its lane ends; the
// train is UID 3, though a file sorting after its own holds UID 2; every
// picture is one the demo draws (without a settings file: one frame at full
// pace, cycles of one update).
TEST_F(ParticleWorld, TheDemoDefinitionsGiveEachCallerItsPictureAndItsEnd) {
    std::string why;
    const scengen::TPictureManifest manifest = orbtest::DemoPictureManifest(why);
    ASSERT_FALSE(manifest.empty()) << why;
    SetParticleImageLookup([&](const std::string& name, int32_t& frames, int32_t& pace) {
        frames = 1;
        pace = 100;
        return scengen::FindManifestPicture(manifest, name) != nullptr;
    });
    CreateParticlesDef(std::string(ORB_MODULES_DIR) + "/Zyv/GameData/Particles");
    ASSERT_EQ(ParticlesDef().Count(), 4);
    EXPECT_EQ(count("Particle definition has no"), 0);

    const std::string clouds[] = {"Cloud_Fair.png", "Cloud_Mud.png", "Cloud_Snow.png",
                                  "Cloud_Frozen.png", "Cloud_Blizzard.png"};
    for (int32_t weather = 0; weather < 5; ++weather)
        EXPECT_EQ(ParticlesDef().Fetch(WeatherParticleDef)->ImageIDs[weather], clouds[weather]);

    struct Mark {
        const char* caller;
        int32_t def;
        const char* picture;
    };
    for (const Mark& m : {Mark{"a battle's air support", 0, "Cloud_Fair.png"},
                          Mark{"an air fight", 0, "Cloud_Fair.png"},
                          Mark{"a region seen from the air", 1, "LaneShip.png"}}) {
        TParticleEngine marks;
        TParticle* mark = SpawnMapParticle(marks, m.def, 15, 400, 300, -24, 0);
        ASSERT_NE(mark, nullptr) << m.caller;
        EXPECT_EQ(mark->GetPicture(), m.picture) << m.caller;
        int32_t updates = 0;
        while (marks.Count() > 0 && updates < 100000) {
            marks.Update(view);
            ++updates;
        }
        EXPECT_EQ(marks.Count(), 0) << m.caller << "'s mark never ends";
        EXPECT_GE(updates, 60) << m.caller << "'s mark is gone within a second";
    }

    const std::vector<std::string> lanes = demoSeaLanes();
    ASSERT_FALSE(lanes.empty());
    for (const std::string& points : lanes) {
        TListCoo lane;
        lane.FromTriples(points, 100);
        ASSERT_GE(lane.Count(), 2) << points;
        const TCoo first = *lane.Get(0), last = *lane.Get(lane.Count() - 1);
        TParticleEngine traffic(10);
        TParticle* ship = traffic.SpawnParticle(LaneShipDef, LaneDepth, 0, 0, first.Y, first.X, -2);
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->GetPicture(), "LaneShip.png");
        ship->Speed = 1.0f;
        ship->SetOwnTrajectory(std::make_unique<TSplineEquation>(false, lane));
        bool reachedTheEnd = false;
        for (int32_t i = 0; i < 100000 && traffic.Count() > 0; ++i) {
            reachedTheEnd = ship->Finished || (std::abs(ship->X - last.X) < 1.01f &&
                                               std::abs(ship->Y - last.Y) < 1.01f);
            traffic.Update(view);
        }
        EXPECT_EQ(traffic.Count(), 0);
        EXPECT_TRUE(reachedTheEnd)
            << "a ship vanished before the end of its lane at " << first.X << "," << first.Y;
    }
    EXPECT_EQ(ParticlesDef().Fetch(LaneTrainDef)->ImageIDs[0], "LaneTrain.png");
    EXPECT_EQ(ParticlesDef().Fetch(LaneTrainDef)->NumCycles, 0);
}

}  // namespace
