// The region graph: the one map object of the program. Once the region
// definitions are read (UMap.h) it attaches every region to the area
// hierarchy and answers the questions the rest of the program asks about
// the static map: land or water, the neighbours reachable over land or by
// sea under a weather, the regions within N steps, the crossing between
// two regions and their distance. Every answer that depends on terrain
// uses the region's current terrain.
//
// Neighbours are kept as integer UIDs; results keep the order of the
// system's text lists ("10" before "2"). The N-step sets are kept once
// computed, since command radius, supply and the AI ask for the same ones
// again and again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/UMap.h"

class TTerrainDef;

// Terrain codes the queries know.
inline constexpr int32_t CoastalTerrain = 13;
// Move types of the day-cost table the queries use.
inline constexpr int32_t MoveMediumFoot = 2, MoveOcean = 7, MoveAllWater = 9;

class TRegionDefs : public TMap {
public:
    // An empty map (tests fill it with Add and then call Build).
    TRegionDefs() = default;
    // Reads the map from the regions folder and builds the graph.
    explicit TRegionDefs(const std::string& regionsFolder, const std::string& mapFile = {});

    // False while the map is built and while region lists are rewritten.
    bool Loaded = false;

    // Attaches the regions to the areas of Areas() and completes the areas'
    // Kind and AllWater (the building steps after reading).
    void Build();

    // Terrain questions (current terrain).
    TTerrainDef* GetTerrainDef(int32_t region) const;
    std::string GetTerrainName(int32_t region) const;
    int32_t GetHideBonus(int32_t region, int32_t weather) const;
    bool IsLand(int32_t region) const;
    bool IsWater(int32_t region) const { return !IsLand(region); }
    bool IsLandUnderWeather(int32_t region, int32_t weather) const;
    bool IsNavigable(int32_t region, int32_t weather) const;
    bool IsRiverRegion(int32_t region) const;
    bool IsOcean(int32_t region) const;

    // Neighbour lists, filled into the caller's list (cleared first).
    void GetAdjWaterRegionsList(int32_t region, TIntList& list, bool oceanOnly) const;
    void GetAdjLandRegionsList(int32_t region, TIntList& list, bool ignoreCrossings) const;
    void GetCommonRegion(int32_t a, int32_t b, TIntList& list) const;
    // The regions within depth steps (see the .cpp for the seeded and the
    // reduced search).
    void GetRegionsList(int32_t region, TIntList& list, int32_t depth, bool fullSearch,
                        const TIntList* exclusion);

    int32_t GetAdjWaterTerrain(int32_t region, int32_t n) const;
    // The terrain a stack in port would be carried over: that of the n-th
    // water next to the region (-1 when there is none).
    int32_t GetAdjacentTerrain(int32_t region, int32_t n) const {
        return GetAdjWaterTerrain(region, n);
    }
    bool IsCoastal(int32_t region) const { return GetAdjWaterTerrain(region, 0) != -1; }
    void CountAdjWaterTerrains(int32_t region, int32_t& ocean, int32_t& coastal,
                               int32_t& shallow) const;
    bool HasOceanOrCoastalNeighbour(int32_t region) const;
    int32_t CountAdjLandRegions(int32_t region, bool ignoreCrossings) const;
    int32_t GetNearestAdjLand(int32_t region) const;

    bool RegionAreLinked(int32_t a, int32_t b, bool refuse21, bool refuse26) const;
    TTerrainDef* GetCrossing(int32_t a, int32_t b) const;
    int32_t GetCrossingTerrain(int32_t a, int32_t b) const;
    int32_t GetTransLink(int32_t region, int32_t target) const;
    int32_t GetDistance(int32_t a, int32_t b, bool movementUnits) const;

    uint32_t GetTerrainColor(int32_t region, bool capAlpha) const;
    std::string GetTerrainTexture(int32_t region) const;
    void FindRegionsByName(const std::string& text, TMixedDoubleList& list) const;
    // The definition file of the region: its UID, name and ".rgn"; else
    // its UID padded to five digits and "Region.rgn"; else among the files
    // of the regions folder (sub-folders too) whose names begin with its
    // UID and end in ".rgn", the only one or the first whose first number
    // is the UID. Empty when none exists; `lastTried` names the last path
    // looked for.
    std::string FindRegionFile(const TRegionDef& def, std::string& lastTried) const;
    // The one writer of a display coordinate: the line "Coo" n, with the
    // value "x|y|0", in the region's file (values in file units), through
    // the parser's key writer (a temporary sibling renamed). No file: false,
    // and `missing` gets the last path looked for.
    bool SaveCoo(int32_t region, int32_t n, int32_t x, int32_t y, std::string* missing = nullptr);

    void WriteRegionLists(TRegionDef& def, const std::string& fileName) override;

    // The terrain texture of the map screen; the front end sets it.
    std::string TerrainTexture;

private:
    // The regions within depth steps of the seeds over links, avoiding the
    // exclusion, in text order.
    std::vector<int32_t> search(const std::vector<int32_t>& seeds, int32_t depth,
                                const TIntList* exclusion) const;
    // The regions within depth steps of one region, kept as the sorted
    // list (text order, duplicates ignored) that a full search hands out, so
    // that a caller gets a copy and not a list built value by value.
    const TIntList& cachedSearch(int32_t region, int32_t depth);

    std::unordered_map<int64_t, TIntList> stepCache_;
    int32_t cachedCount_ = -1;
    mutable std::vector<uint32_t> marks_;
    mutable uint32_t markStamp_ = 0;
};

// The process-wide map; empty until CreateRegionDefs.
TRegionDefs& RegionDefs();
// Reads the map from the regions folder, replacing the one held.
TRegionDefs& CreateRegionDefs(const std::string& regionsFolder);
// Frees it (tests, program end).
void ResetRegionDefs();
