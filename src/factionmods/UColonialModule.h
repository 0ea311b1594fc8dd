// The colonial areas of the world and the revolts of the factions.
//
// "ColonialAreas.ini" marks some areas of the map as colonial areas, each
// with a capital region. Whoever tops the colonial status of a capital is
// the master of its area: its penetration rises in the other regions of
// the area until they follow its status, the colonial structure of its
// status is placed in the capital, tribal cities pass to it and the other
// factions are pushed back. The module also prices the upkeep of colonies,
// lets spheres of influence grow, hands whole areas over by treaty and
// computes, once per turn, the revolt risk of every region and the faction
// most likely to rise there.
//
// TAdvRevolts is one faction's revolt settings and running state, saved as
// its "#Revolt#" line.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

class TFaction;
class TGameSim;
class TColonialModule;

// One faction's advanced revolts: what a primary revolt starts with, what
// it regains, its pool of unit types and centre regions, and the units of
// city and countryside uprisings.
class TAdvRevolts {
public:
    explicit TAdvRevolts(TFaction* owner = nullptr) : Owner(owner) {}
    TFaction* Owner = nullptr;
    // A revolt of the faction is running; not saved.
    bool Active = false;
    int32_t RevoltStrength = 0;
    int32_t RegenAmount = 0;
    int32_t CurrentStrength = 0;
    int32_t MaxRegen = 0;
    // Shares of friendly revolt regions under which the revolt collapses
    // and from which it wins; not saved.
    int32_t LosePerc = 10;
    int32_t WinPerc = 50;
    int32_t Regenerated = 0;
    // Unit definition UID -> number of such units the revolt may raise.
    TDoubleList ForcePool;
    // Region UID -> revolt coefficient of the region.
    TDoubleList Locations;
    int32_t CityUp = -1;
    int32_t CountryUp = -1;

    void Reset();
    // No revolt defined: an empty force pool or no regeneration.
    bool HasNoRevolt() const;
    std::string Serialize() const;
    // Resets, then reads a "#Revolt#" line; "NULL", "0" or an empty text
    // leaves the record reset.
    void UnSerialize(const std::string& text);
};

class TColonialArea : public TUIDObject {
public:
    explicit TColonialArea(TColonialModule* module) : Module(module) {}
    TColonialModule* Module = nullptr;
    std::string Name;
    // The area's regions, in its order.
    TIntList Regions;
    // -1 when the file gives no capital of the area.
    int32_t CapitalRegionUID = -1;

    // The faction's average penetration over the area; the capital counts
    // `weight` times.
    int32_t GetAverageInfluence(const TFaction* faction, int32_t weight) const;
    // The highest top status over the regions, at least 0.
    int32_t GetMaxColStatus() const;
    TFaction* GetAreaMaster(const TFaction* faction) const;
    int32_t GetCapitalColStatus() const;
    TFaction* GetCapitalColMaster() const;
    int32_t GetSOIWeight(TFaction* faction) const;
    void RaiseColonialPen(TFaction* faction, int32_t amount, bool force, int32_t skipRegion,
                          int32_t cap);
    // A treaty hands the area over: what the giver holds there (short of
    // full possession) passes to the receiver.
    void TransferTo(TFaction* receiver, TFaction* giver);
};

class TColonialModule {
public:
    // Reads "ColonialAreas.ini" of the folder (the module's GameData folder
    // when empty); no game, no areas.
    explicit TColonialModule(TGameSim* game = nullptr, const std::string& folder = "");
    TColonialModule(const TColonialModule&) = delete;
    TColonialModule& operator=(const TColonialModule&) = delete;

    TGameSim* Game = nullptr;
    // Set while the event scripts are parsed: tribal cities then stay with
    // their owners.
    bool ScriptsParsing = false;
    // By region UID, rebuilt by each revolt-risk run: the UID of the faction
    // most likely to rise there (-1 none) and its risk in hundredths of a
    // percent.
    std::vector<int32_t> RevoltFaction;
    std::vector<int32_t> RevoltRisk;
    // The region's risk from the last run; 0 for a region it did not size.
    int32_t GetRevoltRisk(int32_t regionUID) const;

    int32_t Count() const { return static_cast<int32_t>(areas_.size()); }
    // The area at the index; outside the list logged (severity 2), none.
    TColonialArea* Get(int32_t index) const;
    TColonialArea* GetByAreaUID(int32_t areaUID) const;
    TColonialArea* GetAreaOfRegion(int32_t regionUID) const;
    int32_t GetCapitalOfArea(int32_t areaUID) const;
    int32_t GetCapitalOfRegion(int32_t regionUID) const;
    // The top colonial status in the capital of the region's area; -2 when
    // nobody holds one there, -1 outside every area.
    int32_t GetCapitalColStatusOfRegion(int32_t regionUID) const;
    TFaction* GetCapitalColMasterOfRegion(int32_t regionUID) const;
    bool IsColonialCapital(int32_t regionUID) const;

    // Colonial penetration and status of every faction in the area (-1:
    // every area); with decay the factions that do not follow the master
    // lose penetration.
    void CalcColonialStatus(int32_t areaUID, bool decay);
    // The colonial upkeep of the masters (every master when faction is
    // none) in hundredths, by faction UID.
    void CalcColonialCosts(TDoubleList& out, const TFaction* faction, int32_t areaUID) const;
    int32_t GetColonialCost(const TFaction* faction, int32_t areaUID) const;
    void CheckSOIImprovements();
    // The areas whose capital the faction tops, by its status there.
    void CountAreasByStatus(const TFaction* faction, std::array<int32_t, 5>& counts) const;
    void GetColonialRanking(const TFaction* faction, TDoubleList& own, TDoubleList& first,
                            TDoubleList& second) const;
    // Revolt factions and risks of every region; false when it failed.
    bool CalcTribalRevoltRisks();

private:
    void load(const std::string& folder);
    std::vector<std::unique_ptr<TColonialArea>> areas_;
};
