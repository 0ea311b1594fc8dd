// The game object: the one process-wide owner of the game model. Every
// subsystem reaches the model through it.
//
// The definition lists belong to the game database (gamedb/UGameDB.h);
// `BuildModel` creates those the game object's creation makes, beside the
// model, in the order that creation fixes; a bare object (tests) creates
// none. Add further fields as plain members beside the others, each with
// its owning type (forward-declared here, headers included by UGameSim.cpp).
#pragma once

#include <memory>

struct TGlobVar;
class TFactions;
class TWeather;
class TRegionCmns;
class TMapAleas;

class TGameSim {
public:
    TGameSim();
    ~TGameSim();
    TGameSim(const TGameSim&) = delete;
    TGameSim& operator=(const TGameSim&) = delete;

    // Creates the model from the module: the merchandises, the unit models
    // and unit types, the faction list, the weather, the remaining
    // definition lists (all in the game database), the region states and
    // the active map hazards, in that order. Each list logs its own
    // failures.
    void BuildModel(const TGlobVar& folders);

    // The game model: the factions (owning their forces), the region
    // records (listing the groups that stand in each region), the weather
    // and the active map hazards.
    std::unique_ptr<TRegionCmns> RegionCmns;
    std::unique_ptr<TFactions> Factions;
    std::unique_ptr<TWeather> Weather;
    std::unique_ptr<TMapAleas> MapAleas;

    // Whether the loaded scenario is a tutorial (kept by the game database,
    // whose decisions read it).
    bool IsTutorialScenario() const;
};

// The process-wide game object; nullptr while none exists.
TGameSim* GameSim();
// Makes a new game object the process-wide one, freeing the previous one.
TGameSim& CreateGameSim();
// The same, then the model created from the module's folders (BuildModel).
TGameSim& CreateGameSim(const TGlobVar& folders);
