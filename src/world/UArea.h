// Areas: named groups of regions. Grand Areas (hierarchy 1) are the
// theaters of war, Mid Areas (hierarchy 0) subdivide them, other levels are
// free groupings used by the weather, trade, the AI and the event scripts.
//
// The process-wide area list, Areas(), is read at start-up from the
// module's "Areas.ini" and "AreasExtInfos.ini", before the region
// definitions; the theater list, Theaters(), holds the Grand Areas of it.
// The region definitions then attach every region to its Grand and Mid
// Area and complete the areas' Kind and AllWater. Factions keep private,
// initially empty, TAreas lists of their own for the AI.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

// An area: its values are the UIDs of its regions, in the order of its
// region text.
class TArea : public TIntList {
public:
    int32_t UID = -1;
    std::string Name;
    // 1 Grand Area (a theater), 0 Mid Area, -2 the separate hierarchy, -1 none.
    int32_t Hierarchy = -1;
    uint32_t Color = 0;
    // 0 land, 2 sea; -1 while the extended information leaves it unset (the
    // region definitions then compute it).
    int32_t Kind = 0;
    std::string InternalName;
    int32_t OverallHarshness = 0;
    bool Southern = false;
    std::string OutlineImg, SmlOutlineImg, MedOutlineImg;
    int32_t CooX = 0, CooY = 0;
    int32_t Coo3X = 0, Coo3Y = 0;
    int32_t CachePriority = 0;
    // The areas whose regions were copied in by "\xA7" references.
    TIntList SubAreas;
    // Set by the region definitions for Grand Areas without land.
    bool AllWater = false;

    // --- The computer player's theater record
    // A faction's theater record is a copy of a theater's area (its own
    // regions then being the theater's regions grown by a ring or two of
    // neighbours); these values are the AI's, worked out at the start of
    // the faction's AI turn and never saved. ResetAIData clears them all
    // but AdjacentTheaters and the leader redeployment pair.
    //
    // Powers: own means the faction's plus half its allies' (the faction
    // among them); Core counts the theater's own regions only, Now only
    // the units present (others also the arriving ones, weighted).
    int32_t OwnPowLand = 0, OppPowLand = 0;
    int32_t OwnPowNav = 0, OppPowNav = 0;
    int32_t OwnPowLandCore = 0, OppPowLandCore = 0;
    int32_t OwnPowNavCore = 0, OppPowNavCore = 0;
    int32_t OwnPowLandCoreNow = 0;
    // The faction's sub-units in the core: of family 0, of sub-types 0..3
    // and of sub-types 4..5; its transport points in the whole record; the
    // present core land power per unit of those sub-types.
    int32_t CoreFamily0Count = 0, CoreSubType03Count = 0, CoreSubType45Count = 0;
    int32_t TransportPoints = 0;
    int32_t CorePowerPerUnit = 0;
    // Force ratios, own against enemy, scaled and kept within 0.20..5.00
    // (1.0 after a reset: parity).
    double NavRatio = 1.0, LandRatio = 1.0, LandCoreRatio = 1.0, NavCoreRatio = 1.0;
    // The strategic worth of the core regions counting the faction's own
    // objectives, and everyone's; the theater ordering overwrites both.
    int32_t StratValueOwn = 0, StratValueAll = 0;
    // The theater's threat weighted by its regions' worth to the faction.
    int32_t InitialThreat = 0;
    // The theater's own regions (a theater record's region list being its
    // grown one). Indexed: every phase asks it of every stack.
    TIndexedIntList CoreRegions;
    // UIDs of the faction's other theater records of the same hierarchy
    // sharing a region with this one.
    TIntList AdjTheaters;
    // UIDs of the theaters bordering this one by a region link; kept when
    // the area is copied (a faction's record has its theater's).
    TIntList AdjacentTheaters;
    // The regions the theater evaluation picks (region UIDs, -1 none): the
    // neediest, the most valuable, the best target, the HQ's place and the
    // fleet's gathering place.
    int32_t MaxNeedRegion = -1, MaxValRegion = -1, MaxPickRegion = -1;
    int32_t HQRegion = -1, NavalGatheringRegion = -1;
    // The landing phases stage transports in NavalGatheringRegion this turn.
    bool StagingEnabled = false;
    // Leader redeployment into this theater: the UIDs of the groups that
    // may take leaders, rebuilt within one call, and the leaders sent so
    // far.
    TIntList LeaderTargetGroups;
    int32_t LeaderRedeployCount = 0;

    // The region text after alias replacement and sub-area expansion.
    std::string ListParams;

    int32_t GetRegionsNb() const { return Count(); }
    bool ContainsRegion(int32_t region) const { return Contains(region); }
    bool IsLandArea() const { return Kind == 0; }
    bool IsGrandArea() const { return Hierarchy == 1; }

    // Copies the values of any integer list; from an area also its UID,
    // Name, Hierarchy, Color, Kind, InternalName, OverallHarshness,
    // SubAreas and AdjacentTheaters.
    void AssignIntList(const TIntList& source) override;

    // Land regions among the area's regions, or among CoreRegions.
    int32_t CountLandRegions(bool core) const;
    // Adds to the area every region one link away from it that the
    // exclusion list (may be null) does not hold; the values come out in
    // text order without duplicates. With rebuild, ListParams follows.
    void Grow(int32_t depth, bool rebuild, const TIntList* exclusion);
    // ListParams := every value followed by "|".
    void RebuildListParams();
    void ResetAIData();
    bool InCoreRegions(int32_t region) const { return CoreRegions.Contains(region); }
    // The ratio that matters for the area: naval for an all-water theater,
    // else land.
    double GetAICoefficient() const { return AllWater ? NavRatio : LandRatio; }
};

// The owning list of areas; an area's UID is its index.
class TAreas {
public:
    // An empty list (a faction's private list).
    TAreas() = default;
    // Reads the areas file and then the extended-information file.
    TAreas(const std::string& areasFile, const std::string& extendedFile);

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // Appends the area; returns its index.
    int32_t Add(std::unique_ptr<TArea> area);
    void Clear() { items_.clear(); }

    // The area of the UID; none, with "Out of bounds Area UID" (error),
    // outside the list.
    TArea* Get(int32_t uid) const;
    // The area at a position without a message (nullptr outside).
    TArea* At(int32_t index) const {
        return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
    }
    // Linear search of the UID field; nullptr when none.
    TArea* FindByUID(int32_t uid) const;
    // True when the area lists the region; an area UID outside the list is
    // logged ("Out of bounds AreaUID", error) and gives false.
    bool RegionInList(int32_t areaUID, int32_t regionUID) const;
    // The area of the region's GrandArea; nullptr when it has none.
    TArea* GetGrandAreaOfRegion(int32_t region) const;
    // Get of the region's MidArea (so -1 is logged as out of bounds).
    TArea* GetMidAreaOfRegion(int32_t region) const;
    // Every other area of the same hierarchy sharing a region with the
    // area, in area order.
    void GetOverlappingAreas(const TArea* area, std::vector<TArea*>& out) const;
    // The candidates other than the area, of its hierarchy and (unless
    // level is -1) of that level, having a region linked to one of its
    // regions.
    void GetBorderingAreas(const TArea* area, const std::vector<TArea*>& candidates, int32_t level,
                           std::vector<TArea*>& out) const;
    void GetBorderingAreasByUID(const TArea* area, const TIntList& candidates, int32_t level,
                                std::vector<TArea*>& out) const;

    // The picture-cache priority of a region (its Mid Area's); 0 outside
    // the table.
    int32_t GetRegionCachePriority(int32_t region) const;
    void SetRegionCachePriority(int32_t region, int32_t value);
    int32_t CachePriorityCount() const { return static_cast<int32_t>(cachePriority_.size()); }

    void LoadExtendedInfos(const std::string& file);

private:
    void loadAreas(const std::string& file);
    void expandSubAreas();
    void setRegionValues();
    void buildCachePriority();

    std::vector<std::unique_ptr<TArea>> items_;
    std::vector<int32_t> cachePriority_;
};

// The theaters: the Grand Areas of the process-wide areas, in area order
// (not owned).
class TTheaters {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // Appends every area of hierarchy 1, in area order.
    void Build(const TAreas& areas);
    void FillFromAreas(const TAreas& areas) { Build(areas); }
    void Add(TArea* area) {
        items_.push_back(area);
        byUID_.clear();
        adjacencyLinked_ = false;
    }
    // The theater at index; no range test beyond giving nullptr outside.
    TArea* Get(int32_t index) const {
        return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : nullptr;
    }
    int32_t IndexOf(const TArea* theater) const;
    // The first theater whose UID is the region's GrandArea; nullptr when none.
    TArea* GetTheaterOfRegion(int32_t region) const;
    // Fills every theater's AdjacentTheaters with the other theaters that
    // have a region linked to one of its regions, in list order. Done once
    // after the list changes (the map's links are fixed once it is read).
    void LinkAdjacentTheaters();
    void Clear() {
        items_.clear();
        byUID_.clear();
        adjacencyLinked_ = false;
    }

private:
    std::vector<TArea*> items_;
    bool adjacencyLinked_ = false;
    // The first theater of each UID, by UID: the cohesion of every stack
    // asks for its region's theater daily. Built on the first look-up after
    // the list changed; areas keep their UIDs once listed.
    mutable std::vector<TArea*> byUID_;
};

// The process-wide area list; empty until CreateAreas.
TAreas& Areas();
// Reads the areas from the two files, replacing the list held (and
// emptying the theaters, which point into it).
TAreas& CreateAreas(const std::string& areasFile, const std::string& extendedFile);
// The process-wide theater list; empty until CreateTheaters.
TTheaters& Theaters();
// Fills the theaters from the process-wide areas.
TTheaters& CreateTheaters();
// Frees the areas and the theaters (tests, program end).
void ResetAreas();
