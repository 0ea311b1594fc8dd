// Lane traffic: merchant ships and trains that travel the trade lanes of the
// map as decoration. Every fifth frame a region in view that carries trade
// may send one vehicle along one of its lanes; the vehicle is a particle
// that walks the lane's polyline away from that region and vanishes at its
// end, carrying a name and (ships) a cargo for its tooltip. The traffic
// reads the model and changes nothing of it; its draws come from the
// presentation generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UParticleEngine.h"

class TGameSim;
class TRenderInfos;

inline constexpr int32_t LaneSpawnPeriod = 5;    // frames between departures
inline constexpr int32_t LaneRegionPause = 500;  // frames a region waits after one
inline constexpr int32_t LaneEngineCap = 400;    // particles kept at most
inline constexpr int32_t LaneIncomingOdds = 50;  // of 100: prefer an incoming lane
inline constexpr int32_t LaneShipDef = 1, LaneTrainDef = 3, LaneDepth = 9;
inline constexpr int32_t LaneRegionWeightCap = 255;

class TOrbLanes {
public:
    // One departure slot per region definition; the engine spawns while
    // fewer than visibleLimit vehicles are in view.
    TOrbLanes(int32_t regionCount, int32_t visibleLimit);

    // Per region: the frame count of its last departure (the no-value
    // integer until it sends one).
    std::vector<int32_t> LastDeparture;
    TParticleEngine Engine;
    int32_t VisibleLimit = 10;

    // One frame of traffic: nothing unless a lever shows; the vehicles move,
    // and on a spawn frame one region of the game's visible list may send
    // a vehicle.
    void Update(TGameSim& sim, const TRenderInfos& view);

    // The vehicle's texts: a ship's name (the list's, or a custom name of
    // the origin owner's commerce ship) and a train's name from the two
    // ends' cities; a cargo drawn among the tradable material goods.
    static std::string ShipName(const TGameSim& sim, int32_t originRegion);
    static std::string TrainName(const TGameSim& sim, int32_t origin, int32_t destination);
    static std::string DrawCargo();
    // The fixed list of ship names (247 entries).
    static int32_t ShipNameCount();
    static std::string ShipNameAt(int32_t index);
};

// A weighted draw from the presentation generator: the index of an entry
// in proportion to its weight (entries of weight 0 or less never); -1 when
// no weight is above 0.
int32_t PresentationWeightedPick(const std::vector<int32_t>& weights);
