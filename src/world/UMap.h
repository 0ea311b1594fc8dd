// The static map of a module: one region definition per region (position,
// pictures, outline, triangles, decorations, neighbours, crossings and
// directional links) and the sea lanes.
//
// TMap reads the definitions from the regions folder's "Regions.Cached" or
// from its region files ("*.rgn"), and the lanes from "Map.ini". It is never
// used alone: the program builds one TRegionDefs (URegionDef.h), which adds
// the region graph and the area hierarchy, and every subsystem reaches a
// region through it: RegionDefs().Get(uid). A region's UID is its index.
//
// The program writes "Regions.Cached" itself after reading the region
// files, headed by a line that names the sources it was made from; a cache
// whose region files changed since, or that is damaged while the region
// files are there, is read again from the files and rewritten. A cache
// shipped without that line (a module may ship only the cache) is read as
// it stands.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGeometry.h"
#include "foundation/UGlobClasses.h"
#include "gamedb/UDoodadDef.h"

class TTerrainDef;

inline constexpr int32_t MaxRegionListDepth = 9;

class TRegionDef : public TUIDObject {
public:
    // Clamps "sysRegMaxListDepth" to at most 9 (writing it back) and makes
    // one region list per depth.
    TRegionDef();

    // The terrain as the file gives it; read it through GetTerrainType.
    int32_t TerrainType = 0;
    std::string Bitmap, WinterBmp;
    TRegionLinks Links;
    std::string FileName;
    int32_t X = 0, Y = 0, XC = 0, YC = 0;
    int32_t SprFacing = 0, StraitBlock = 0, FixedSprite = 0;
    TListCoo DisplayCoos;
    TListCoo Polygon;
    std::vector<TPoint> PolygonPoints;
    TSegments Segments;
    // Every Adjacency value in key order, -1 and repeats included.
    TIntList Adjacency;
    TTriangles Triangles;
    TDoodads Doodads;
    int32_t PolyMinX = 0, PolyMinY = 0, PolyMaxX = 0, PolyMaxY = 0;
    int32_t PolyWidth = 0, PolyHeight = 0;
    int32_t DrawMinX = 0, DrawMinY = 0, DrawMaxX = 0, DrawMaxY = 0;
    int32_t GrandArea = -1, MidArea = -1, OtherHierarchyArea = -1;
    // Set by the world market.
    void* TradeArea = nullptr;
    bool IsMarket = false;
    std::vector<void*> TradeAreaInfos;
    int32_t WeatherArea = -1;
    int32_t ColonialArea = -1;
    TDoubleList TransLinks;
    int32_t InterfaceLookup = -1;
    // Depth d (1..N) at index d - 1: the region file's RegionList text and
    // the list parsed from it on demand.
    std::vector<std::string> RegionListText;
    std::vector<TIntList> RegionLists;

    // The current terrain: the last terrain override of the region's
    // run-time record (its dynamic graphics) while a game exists, else the
    // file's terrain.
    int32_t GetTerrainType() const;
    void SetTerrainType(int32_t terrain) { TerrainType = terrain; }
    // The current terrain's definition (nullptr, logged, when unknown).
    TTerrainDef* GetTerrainDef() const;
    // Picture names; an empty one becomes "00042Region.bmp" (and
    // "Winter_00042Region.bmp") for UID 42.
    const std::string& GetBitmap();
    const std::string& GetWinterBitmap();
    // SprFacing x 45 degrees (0 outside 1..7).
    int32_t GetSpriteAngle() const;
    // Re-reads the display points from the region's file (map editing).
    void ReloadDisplayCoordinates(const std::string& regionsFolder);
    // The depth count N of the region lists.
    int32_t ListDepth() const { return static_cast<int32_t>(RegionLists.size()); }

private:
    // The override the game's seam last answered for the region, and the
    // terrain revision it answered at (TMapStateService): the AI asks the
    // terrain of each region millions of times a turn.
    mutable int32_t keptOverride_ = -1;
    mutable uint64_t keptRevision_ = 0;
};

// Totals of one load, for the closing lines and the tests.
struct TMapLoadTotals {
    int32_t Polys = 0, Triangles = 0, Adjacencies = 0, JumpLinks = 0;
};

class TMap : public TUIDObjectList {
public:
    TMap() = default;
    ~TMap() override = default;

    TCooCollection LaneCoos;
    TIntList LaneKinds;
    plat::TStringList LaneNames;
    TIntList LaneOrigins, LaneDestinations;
    TIntList MarketRegions;

    // Loads the definitions from the folder, then the lanes from the
    // GameData folder's "Map.ini" (the regions folder's parent unless
    // mapFile names another file).
    void Create(const std::string& regionsFolder, const std::string& mapFile = {});

    // "Regions.Cached" when the folder has it (unless stale or damaged
    // while region files exist), else the region files.
    void LoadRegionDefs(const std::string& folder);
    void LoadRegionFiles(const std::string& folder);
    // Reads the cache file; false when it is damaged (an unfinished or
    // empty record, no record, or a numbering discrepancy).
    bool LoadRegionCache(const std::string& path);
    // The sea lanes.
    void LoadFromFile(const std::string& path);
    // Writes "Regions.Cached" for the regions read from the region files.
    bool WriteRegionCache(const std::string& folder);

    int32_t Add(std::unique_ptr<TRegionDef> def) { return TUIDObjectList::Add(std::move(def)); }
    bool CheckUIDSequence() const;
    // The definition of the UID; outside the map "TMap.Get:" "RegionDef
    // Index out of range (Index/MaxIndex):" (error) and nullptr.
    TRegionDef* Get(int32_t index) const;
    // The same without a message.
    TRegionDef* At(int32_t index) const {
        return index >= 0 && index < Count() ? static_cast<TRegionDef*>(items_[index].get())
                                             : nullptr;
    }
    // The number of region definitions of the process-wide map.
    static int32_t RegionCount();

    // The first region in index order whose outline holds the point; -1.
    int32_t GetRegionAtPoint(int32_t x, int32_t y) const;
    int32_t GetSeaLaneOrigin(int32_t lane);
    int32_t GetSeaLaneDestination(int32_t lane);

    // Rewrites the RegionList keys of a region file; nothing here.
    virtual void WriteRegionLists(TRegionDef& def, const std::string& fileName);

    // Counts every change of the regions' drawing boxes (DrawMinX ..
    // DrawMaxY) since the map was made: a load, a dynamic graphic widening
    // a box. Whoever writes a box calls DrawBoxesChanged, and indexes of the
    // boxes rebuild when the count moved.
    uint32_t DrawBoxGeneration() const { return drawBoxGeneration_; }
    void DrawBoxesChanged() { ++drawBoxGeneration_; }

    const TMapLoadTotals& LoadTotals() const { return totals_; }
    // True when the last LoadRegionDefs read the cache.
    bool LoadedFromCache() const { return fromCache_; }
    const std::string& RegionsFolder() const { return folder_; }
    // A map filled by hand (tests, tools) pointed at its files' folder.
    void SetRegionsFolder(const std::string& folder) { folder_ = folder; }

protected:
    std::string folder_;

private:
    void sortAndCheck(bool& sequenceOk);
    bool writeRegionCache(const std::string& folder, const std::vector<std::string>& files);
    void checkLinkTargets();
    void buildPointIndex() const;
    int32_t laneEnd(int32_t lane, bool last);

    TMapLoadTotals totals_;
    bool fromCache_ = false;
    uint32_t drawBoxGeneration_ = 0;
    // The text each region was read from (files only), for the cache.
    std::vector<std::string> sourceLines_;
    // Spatial index of the outlines' boxes: cells of cellSize_ map units,
    // each listing the regions whose box touches it, in index order.
    mutable std::vector<std::vector<int32_t>> cells_;
    mutable int32_t cellSize_ = 0, gridMinX_ = 0, gridMinY_ = 0, gridW_ = 0, gridH_ = 0;
    mutable int32_t indexedCount_ = -1;
};

// The header line of a cache the program wrote.
inline constexpr const char* RegionCacheSourceTag = "#RegionCacheSource#";
// The source fingerprint of the region files of a folder.
std::string RegionFilesFingerprint(const std::string& folder,
                                   const std::vector<std::string>& files);
// The region files of a folder in listing order.
std::vector<std::string> ListRegionFiles(const std::string& folder);

// What the static map asks of the game in play: the terrain a region's
// run-time record imposes (-1 none) and the weather of a region. The model
// fills it whenever a game object is made; until then, and for a function
// left empty, a region has its own terrain and weather 0.
//
// A region keeps the override it was last given until TerrainRevision
// moves: whatever may change an override (a region record's dynamic
// graphics parsed, a record made or dropped, the seam filled) calls
// TerrainOverridesChanged.
struct TMapStateService {
    int32_t (*TerrainOverride)(int32_t region) = nullptr;
    int32_t (*Weather)(int32_t region) = nullptr;
    uint64_t TerrainRevision = 1;
};
TMapStateService& MapStateService();
inline void TerrainOverridesChanged() {
    ++MapStateService().TerrainRevision;
}
