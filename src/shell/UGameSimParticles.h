// The particles of a game shown in the window: the game object's general
// engine (battle and reconnaissance marks) and a second one that stays
// empty, the weather view's clouds and the lane traffic. They belong to the
// front end, never to the game object: background hosting has none, and a
// turn resolved in a window gives the same files as one hosted.
#pragma once

#include <cstdint>
#include <memory>

#include "shell/UParticleEngine.h"
#include "shell/USeaLanes.h"

class TGameSim;
class TRenderInfos;
class TWeather;

// The lanes' visible limit, as the game object passes it.
inline constexpr int32_t GameLanesVisibleLimit = 10;
// Weather clouds: definition, depth, the engine size at which one is freed
// before the next spawn, and the frames between picture refreshes.
inline constexpr int32_t WeatherParticleDef = 0, WeatherParticleDepth = 15;
inline constexpr int32_t WeatherEngineCap = 40, WeatherRefreshPeriod = 15;

struct TGameParticles {
    TParticleEngine General{-1};
    TParticleEngine Spare{-1};
    TParticleEngine Weather{1};
    std::unique_ptr<TOrbLanes> Lanes;

    // Which game they were made for (compared, never followed) and for how
    // many regions.
    const TGameSim* Game = nullptr;
    int32_t Regions = -1;
};

// The particles of the game, made afresh the first time a game (or a map of
// another size) asks.
TGameParticles& GameParticles(const TGameSim& sim);

// A mark the turn leaves on the map (a battle's air support, an air
// reconnaissance) in the engine: a particle of the definition at (x, y)
// moved on each axis by an offset in low..high drawn from the presentation
// generator, never the game's dice. The point is kept as computed (a -1
// there is a place, not a request for a random one); none for a definition
// the module lacks.
TParticle* SpawnMapParticle(TParticleEngine& engine, int32_t defUID, int32_t depth, int32_t x,
                            int32_t y, int32_t low, int32_t high);

// One frame of the weather view's clouds: every cloud moves; every 15th
// frame each cloud in view shows the weather of the region beneath it; one
// is freed while more than twice the limit are in view; and while the
// engine may spawn, a new cloud starts somewhere in the view (anywhere on
// the map when that point is off it), after freeing one at 40.
void UpdateWeatherParticles(const TWeather& weather, TParticleEngine& engine,
                            const TRenderInfos& view);
