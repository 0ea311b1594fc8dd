// Region run-time records: the state of a region shared by every faction
// (owner, stocks and productions, development, population, victory points,
// blockade, transport, traffic, dynamic map graphics), and the region table
// that holds one record per region definition and keeps each record in
// step with the factions' own region records.
//
// A record's Groups, Structures and ControlList are assembled from every
// faction's TRegion of the region: whoever changes a faction's groups,
// structures or control in a region asks the table to update that region
// (code 4 for groups, 16 for anything else). The table belongs to the game
// object.
//
// The queries, the supply stocks and the shares and loyalty live in
// URegionQueries.cpp, URegionSupply.cpp and URegionShares.cpp; the capture
// of structures, sieges and the region's value in URegionCapture.cpp; the
// battle queries (rules of engagement, structure crowding) in
// URegionBattle.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "forces/UGroup.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UPools.h"
#include "platform/StringList.h"

namespace plat {
class TTextWriter;
}  // namespace plat
class TFaction;
class TFactions;
class TGameSim;
class TRegionCmn;
class TRegionCmns;
class TRegionDef;
class TStructure;
class TStructures;
class TStrucDef;
class TArea;
class TBattlePlanDef;
class TBattlePlans;
class TSubUnit;

// One faction's stake in a region (an entry of ControlList) or one edge of
// the region's outline (an entry of Borders).
class TRegionInfos {
public:
    // Caches, -1 until computed; every entry starts afresh at each rebuild.
    int32_t DetectLand = -1;
    int32_t DetectSea = -1;
    int32_t SupplyUsers = -1;
    TRegionCmn* Region = nullptr;
    int32_t RegionUID = -1;
    TFaction* Faction = nullptr;
    int32_t Control = 0;
    int32_t Loyalty = 0;
    // Border entries only: 0 no border, 1 coast, 2 same owner, 3 different.
    uint8_t BorderKind = 0;
    int32_t ColonialPen = 0;
    int32_t ColStatus = -1;
    int32_t HasDecision = 0;

    int32_t GetDetectLand();
    int32_t GetDetectSea();
    int32_t GetSupplyUsers();

    // Drawn from the region table's pool while it builds a record's list
    // (TRegionCmns::InfoPool), so one region's stakes lie together.
    static void* operator new(size_t size) {
        return TPoolSet::Allocate(size, alignof(TRegionInfos));
    }
    static void operator delete(void* p) noexcept { TPoolSet::Free(p, alignof(TRegionInfos)); }
};

// One faction's part in the day's battle of a region; filled by the battle
// phase.
struct TBattleItem {
    int32_t FactionUID = -1;
    int32_t Value = 0;
    // The faction's battle summary, as saved text (the replay keeps it).
    std::string SummaryText;
};

// The structures listed in a region record: references to the structures
// that the factions' region records own.
using TStructureRefs = std::vector<TStructure*>;

class TRegionCmn : public TUIDObject {
public:
    TRegionCmn(int32_t uid, TRegionCmns* table);
    ~TRegionCmn() override;
    TRegionCmn(const TRegionCmn&) = delete;
    TRegionCmn& operator=(const TRegionCmn&) = delete;

    TRegionCmns* Table = nullptr;
    TFaction* Owner = nullptr;
    int32_t SupplyStock = 0, AmmoStock = 0, PowerStock = 0;
    int32_t SupplyProd = 0, AmmoProd = 0, PowerProd = 0;
    int32_t MoneyProd = 0, WSUProd = 0, ConsProd = 0;
    int32_t Loyalty = -1;
    int32_t Forage = 0;
    int32_t Development = 0;
    std::string PlannedCityName;
    int32_t LegitOwnerUID = 0;
    TFaction* LegitOwner = nullptr;
    // The UID of the faction whose colonial status the region follows (-1
    // none); set by the colonial rules.
    int32_t ColMasterUID = -1;
    int32_t Population = 0;
    int32_t PopAristos = 0, PopUpper = 0, PopMiddle = 0, PopWorkers = 0, PopPeasants = 0,
            PopServiles = 0;
    int32_t Education = 0, Militancy = 0, Contentment = 0;
    // The contentment the markets gave the region (not saved).
    int32_t ContentmentChange = 0;
    int32_t PopBehavior = 0;
    // What the attitude phases changed this turn, for the population window
    // (not saved): militancy by classes and by police, contentment by
    // police, classes, militancy, religion and ethnic group, education.
    int32_t RepMilitancyClasses = 0, RepMilitancyPolice = 0, RepContentmentPolice = 0;
    int32_t RepContentmentClasses = 0, RepContentmentMilitancy = 0, RepContentmentReligion = 0,
            RepContentmentEthnic = 0;
    int32_t RepEducation = 0;
    int32_t MaxTrench = 0;
    int32_t TrafficWeight = 0;
    // Supply, ammunition and power received and sent by land, then by sea.
    std::array<int32_t, 12> SupplyFlow{};
    TIntList BlockadeTargets;
    TIntList BlockadeSources;
    TListGroups Groups;
    TStructureRefs Structures;
    std::vector<std::unique_ptr<TRegionInfos>> ControlList;
    std::vector<std::unique_ptr<TRegionInfos>> Borders;
    TSupplyInfos SupplyInfos;
    // The region's overlay of the frame: 0 none, 1 its outline tinted
    // (OverlayColor, OverlayBitmap), 2 a textured overlay. Set only through
    // TRegionCmns::MarkOverlay, which notes the region, so that the frame's
    // clearing visits the regions marked since and not the whole map.
    int32_t GetOverlayMode() const { return overlayMode_; }
    uint32_t OverlayColor = 0;
    std::string OverlayBitmap;
    uint32_t OverlayColor2 = 0, OverlayColor3 = 0, OverlayColor4 = 0;
    uint8_t SiegeFlag = 0;
    int32_t FogState = -1;
    int32_t SupplySourceState = -1;
    TIntList LanesOut;
    TIntList LanesIn;
    int32_t LaneTraffic = 0;
    int32_t RailLaneTraffic = 0;
    int32_t VP = 0;
    int32_t BlockState = 0;
    int32_t TransportLvl = 0;
    uint8_t ZoneBuilt = 0;
    int32_t ZoneSupply = 0, ZoneAmmo = 0, ZonePower = 0;
    int32_t CityStyle = 0;
    std::vector<TBattleItem> BattleItems;
    // A per-turn mark, cleared before the turn's phases.
    uint8_t TurnMark = 0;
    TDoubleList ReligionShares;
    TDoubleList EthnicShares;
    TDoubleList ResourceSites;
    TDoubleList DiscoveredSites;
    // The entries as written; the six arrays below and the terrains
    // (private: the map keeps each region's override) are parsed from them
    // by ParseDynGraphics.
    plat::TStringList DynGraphics;
    std::vector<std::string> DynImages;
    std::vector<std::string> DynAltImages;
    std::vector<int32_t> DynX;
    std::vector<int32_t> DynY;
    std::vector<std::string> DynTooltips;
    std::vector<int32_t> DynParams;
    std::array<int32_t, 3> CrossingRegions{-1, -1, -1};
    std::vector<TFaction*> AirFactions;

    // --- Access
    TRegionDef* GetRegionDef() const;
    TGroup* GetGroupByUID(int32_t factionUID, int32_t groupUID) const;
    int32_t GetSupplyUsers(int32_t factionUID) const;
    bool HasNoMapStructure() const;
    // The last terrain override of the dynamic graphics other than -1;
    // -1 when none.
    int32_t GetTerrainOverride() const;

    // --- Setters and getters
    void SetSupplyStock(int32_t v) { SupplyStock = v < 0 ? 0 : v; }
    void SetAmmoStock(int32_t v) { AmmoStock = v < 0 ? 0 : v; }
    void SetPowerStock(int32_t v) { PowerStock = v < 0 ? 0 : v; }
    void SetMoneyProd(int32_t v) { MoneyProd = v < 0 ? 0 : v; }
    void SetWSUProd(int32_t v) { WSUProd = v < 0 ? 0 : v; }
    void SetConsProd(int32_t v) { ConsProd = v < 0 ? 0 : v; }
    void SetLoyalty(int32_t v);
    int32_t GetLoyalty();
    void SetDevLevel(int32_t level);
    void SetDevelopment(int32_t v);
    void SetForage(int32_t v) { Forage = v; }
    void SetPopAristos(int32_t v) { PopAristos = v < 0 ? 0 : v; }
    void SetPopUpper(int32_t v) { PopUpper = v < 0 ? 0 : v; }
    void SetPopMiddle(int32_t v) { PopMiddle = v < 0 ? 0 : v; }
    void SetPopWorkers(int32_t v) { PopWorkers = v < 0 ? 0 : v; }
    void SetPopPeasants(int32_t v) { PopPeasants = v < 0 ? 0 : v; }
    void SetPopServiles(int32_t v) { PopServiles = v < 0 ? 0 : v; }
    void SetPopulation(int32_t v) { Population = v < 0 ? 0 : v; }
    void SetMilitancy(int32_t v);
    void SetContentment(int32_t v);
    void SetEducation(int32_t v);
    int32_t GetPopulation();
    int32_t GetStoredPopulation() const { return Population; }
    int32_t GetDevelopmentLevel() const;

    // --- Population
    int32_t GetAristosPerc() { return classPerc(PopAristos); }
    int32_t GetUpperPerc() { return classPerc(PopUpper); }
    int32_t GetMiddlePerc() { return classPerc(PopMiddle); }
    int32_t GetWorkersPerc() { return classPerc(PopWorkers); }
    int32_t GetPeasantsPerc() { return classPerc(PopPeasants); }
    int32_t GetServilesPerc() { return classPerc(PopServiles); }
    int32_t GetUrbanPopulation() const;
    int32_t GetRuralPopulation();
    void ClearPopulation();
    // Classes in the order serviles, peasants, workers, middle, upper,
    // aristocrats.
    bool ChgPopClasses(int32_t amount, bool serviles, bool peasants, bool workers, bool middle,
                       bool upper, bool aristos);
    void ChgPopulationByShare(int32_t amount, int32_t ethnicUID, int32_t religionUID);
    void ChgMilitancyByClass(int32_t serviles, int32_t peasants, bool fine, int32_t aristos,
                             int32_t upper, int32_t middle, int32_t workers);
    void ChgContentmentByClass(int32_t serviles, int32_t peasants, bool fine, int32_t aristos,
                               int32_t upper, int32_t middle, int32_t workers);
    void ChgEducationByClass(int32_t serviles, int32_t peasants, bool fine, int32_t aristos,
                             int32_t upper, int32_t middle, int32_t workers);
    void ChgPopDataByEthnic(int32_t ethnicUID, int32_t contentment, int32_t militancy,
                            int32_t education);
    void ChgPopDataByReligion(int32_t religionUID, int32_t contentment, int32_t militancy,
                              int32_t education);
    int32_t GetPeasantJobs() const;
    int32_t GetWorkerJobs() const;
    int32_t GetMiddleJobs() const;
    std::array<int32_t, 7> GetWorkforceTotals() const;
    int32_t GetUpperCapacity(bool capital) const;
    int32_t GetDevMoveSpeed() const;
    void RecoverTraffic();

    // --- Dynamic graphics
    void AddDynGraphic(const std::string& image, const std::string& altImage, int32_t param,
                       const std::string& tooltip, int32_t y, int32_t x, int32_t terrain);
    void RemDynGraphic(const std::string& text);
    std::string DynGraphicsToText() const;
    void DynGraphicsFromText(const std::string& text);
    void ParseDynGraphics();

    // --- Saved block "{GlobalRegionData}"
    // Written at the writer's indentation; the list form holds the same
    // lines.
    void SerializeTo(plat::TTextWriter& out);
    bool Serialize(plat::TStringList& lines);
    bool UnSerialize(const plat::TStringList& lines);

    // --- Updates (the region table's rules)
    bool Update(int32_t code);
    void CalcBorders(bool force);
    void CalcOwner();

private:
    int32_t classPerc(int32_t count);
    void chgByClass(int32_t& field, void (TRegionCmn::*setter)(int32_t), int32_t serviles,
                    int32_t peasants, bool fine, int32_t aristos, int32_t upper, int32_t middle,
                    int32_t workers);
    void readKeyed(const plat::TStringList& lines, int32_t last);
    void readPlain(const plat::TStringList& lines, int32_t last);
    void readSupplyFlow(const std::string& text);

    // The terrain each dynamic graphic imposes (-1 none). ParseDynGraphics
    // is its one writer, and tells the map that overrides changed.
    std::vector<int32_t> DynTerrains;
    int32_t overlayMode_ = 0;
    friend class TRegionCmns;
};

class TRegionCmns {
public:
    // Option bit of GetGroupsNb: leave out groups made of lone leaders only.
    static constexpr int32_t SkipLoneLeaders = 16;
    // Relation of GetGroupsNb: any faction.
    static constexpr int32_t AnyRelation = 4;
    // Update codes: a group entered or left; any other change.
    static constexpr int32_t UpdGroups = 4;
    static constexpr int32_t UpdOther = 16;

    // A table for the game object's region definitions and faction list
    // (either may be missing in tests: no records, no factions).
    explicit TRegionCmns(TGameSim* game = nullptr);
    // A table of count records (tests and stand-alone use).
    TRegionCmns(TGameSim* game, int32_t count);
    ~TRegionCmns();
    TRegionCmns(const TRegionCmns&) = delete;
    TRegionCmns& operator=(const TRegionCmns&) = delete;

    TFactions* Factions = nullptr;
    TGameSim* Game = nullptr;
    uint8_t UpdatesSuspended = 0;
    // ControlList entries freed by a rebuild, used again by the next one (a
    // read rebuilds the entries of the regions its stacks stand in after
    // each faction, then every region's).
    std::vector<std::unique_ptr<TRegionInfos>> SpareInfos;
    // Where the ControlList entries come from. A full rebuild frees every
    // entry first, so the pool starts afresh and hands out one region's
    // entries side by side, region after region: the daily walks over the
    // regions' stakes (control, the strongest faction) read them in that
    // order, and entries made faction by faction lay a region's stakes a
    // whole map apart.
    TPoolOwner InfoPool;
    // The debug console's switch under which every conversion of foreign
    // loyalty moves 100 points.
    bool CleanUpLoyalty = false;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // One record per region, UIDs 0 to count - 1, replacing any held.
    void Build(int32_t count);
    // Appends the record and keeps the table sorted by UID; its index.
    int32_t Add(std::unique_ptr<TRegionCmn> record);
    // The record of the region; outside the table the bad UID is logged
    // (error) and the answer is nullptr.
    TRegionCmn* Get(int32_t regionUID) const {
        if (regionUID < 0 || regionUID >= Count()) return regionOutside(regionUID);
        return items_[static_cast<size_t>(regionUID)].get();
    }
    // Get, with the index = UID check under "FullDebug".
    TRegionCmn* Fetch(int32_t regionUID) const;
    // The faction list the updates walk (the table's own, else the game's).
    TFactions* GetFactions() const;

    // The UID a saved "{GlobalRegionData}" block names; -1 (logged, error)
    // when it names no record of the table.
    int32_t GetUIDFromSerializedRegion(const plat::TStringList& lines) const;
    // Reads one saved block into the record of its UID; false (logged)
    // when the block names no record or fails to read.
    bool UnSerializeRegion(const plat::TStringList& lines);

    // While updates are deferred (DeferUpdates, e.g. while a faction adopts
    // all its read groups), Update notes the region and the codes asked;
    // FlushUpdates then updates each noted region once. A record's update
    // rebuilds it from the factions' records of its region alone, so one
    // update after the last change gives what an update per change gave.
    void Update(int32_t regionUID, int32_t code);
    void DeferUpdates();
    void FlushUpdates();
    bool BaseUpdates();
    // --- Per-turn upkeep of the host
    // Clears every record's per-turn mark.
    void ResetTurnMark();
    // The traffic recovery of every record; the argument is not used.
    bool RecoverFromTraffic(int32_t unused);
    bool BlockadeUpdates();
    bool OrbLanesUpdates();
    void CalcLegitOwners();
    void SetLegitOwnersFromOwners();
    TFaction* GetOwner(int32_t regionUID) const;
    // Sets the region's overlay mode of this frame (see
    // TRegionCmn::GetOverlayMode) and notes the region for ClearOverlays;
    // the record, for its colours and picture (nullptr outside the table).
    TRegionCmn* MarkOverlay(int32_t regionUID, int32_t mode);
    // Clears the overlays marked since the last call, once a frame.
    void ClearOverlays();
    // The regions noted since the last clearing.
    int32_t OverlayMarkCount() const { return static_cast<int32_t>(overlayMarked_.size()); }
    // The faction's stake in the region; nullptr without one, and (logged)
    // for a region outside the table.
    TRegionInfos* GetRegionInfos(int32_t regionUID, const TFaction* faction) const {
        if (regionUID < 0 || regionUID >= Count()) return regionInfosOutside(regionUID);
        for (const auto& info : items_[static_cast<size_t>(regionUID)]->ControlList)
            if (info->Faction == faction) return info.get();
        return nullptr;
    }

    // The number of the region's groups, or with countElements the sum of
    // their elements, of the kind (-1 any) in the relation to the faction
    // that pass the filter bits (1 only passive, 2 only offensive, 4 not
    // inside, 8 not in the open, 16 no lone-leader groups, 32 not made of
    // support units and lone leaders, 512 battle state 2, 1024 no GHQ
    // stack) and the structure filter (0 none, 1 inside, 2 in the open).
    int32_t GetGroupsNb(int32_t groupKind, const TFaction* faction, bool countElements,
                        int32_t options, int32_t type, int32_t relation, int32_t regionUID) const;

    // --- Supply capacity, decay and captured supply (URegionSupply.cpp).
    // Kinds 0 supply, 1 ammunition, 2 power.
    int32_t GetSupplyCapacity(int32_t regionUID, int32_t kind, const TFaction* faction) const;
    // The percentage of the faction's stock that decays this turn; 0 for a
    // capacity of 0 or less.
    int32_t GetSupplyDecay(int32_t regionUID, int32_t kind, const TFaction* faction) const;
    void AddSupplyProduction();
    void OnCaptureSupply(int32_t gainingFactionUID, int32_t regionUID);
    int32_t GetStrucWant(int32_t regionUID, int32_t kind) const;
    bool HasStockExcess(int32_t regionUID) const;
    int32_t DecayStockExcess(int32_t regionUID);
    int32_t GetTotalStocks(int32_t regionUID) const;
    bool HasStocks(int32_t regionUID) const { return GetTotalStocks(regionUID) > 0; }
    int32_t GetFriendlyStocks(int32_t regionUID, int32_t kind, const TFaction* faction) const;
    int32_t GetOwnStocks(int32_t regionUID, int32_t kind, const TFaction* faction) const;
    int32_t GetStrucInfoValue(int32_t regionUID, const TFaction* faction) const;
    void AddPendingPair(int32_t blockading, int32_t blockaded);
    const TIntList* GetBlockadeRegions(int32_t regionUID) const;
    bool HasBlockadeRegions(int32_t regionUID) const;
    bool IsHarborBlockaded(int32_t regionUID) const;

    // --- Ethnic and religious shares, resources and loyalty
    // (URegionShares.cpp)
    int32_t GetMainEthnic(int32_t regionUID) const;
    int32_t GetSecondEthnic(int32_t regionUID) const;
    int32_t GetEthnicShare(int32_t regionUID, int32_t ethnicUID) const;
    int32_t GetTotalEthnicShare(int32_t regionUID) const;
    int32_t PickRandomEthnic(int32_t regionUID, bool leaveOutMain) const;
    int32_t GetMainReligion(int32_t regionUID, int32_t leaveOut) const;
    int32_t GetReligionShare(int32_t regionUID, int32_t religionUID) const;
    int32_t GetTotalReligionShare(int32_t regionUID) const;
    int32_t PickRandomReligion(int32_t regionUID, bool leaveOutMain) const;
    int32_t GetResourcePresent(int32_t regionUID, int32_t resourceUID) const;
    int32_t CountResourceUsers(int32_t regionUID, int32_t resourceUID, bool activeOnly) const;
    void GetFreeResources(int32_t regionUID, TDoubleList& map) const;
    bool HasFreeResource(int32_t regionUID) const;
    int32_t PickFreeResource(int32_t regionUID) const;
    int32_t PickPresentResource(int32_t regionUID) const;
    void AddResourceLevel(int32_t regionUID, int32_t resourceUID);
    int32_t GetLoyaltyList(int32_t regionUID, std::vector<TFaction*>* list) const;
    int32_t GetEnemyControl(const TFaction* faction, int32_t regionUID) const;
    TFaction* GetLoyaltyFavourite(int32_t regionUID) const;
    void ChangeLoyalty(TFaction* faction, int32_t regionUID, bool positiveOnly, int32_t amount);
    void ChangeLoyaltyList(TFaction* faction, const TIntList& regions, bool positiveOnly,
                           int32_t amount);
    void LoyaltyOnCaptureCity(TFaction* faction, int32_t regionUID);
    void ConvertLoyalties();

    int32_t GetResourceLevel(int32_t regionUID, int32_t resourceUID) const;
    void AddReligionShare(int32_t regionUID, int32_t religionUID, int32_t share);
    void AddEthnicShare(int32_t regionUID, int32_t ethnicUID, int32_t share);

    // --- Region queries (URegionQueries.cpp). Relations: 0 own, 1 friend,
    // 2 neutral, 3 enemy, 4 any (a nil faction also means any). Kinds: 0
    // land, 1 air, 2 naval, -1 any.
    int32_t GetControl(int32_t regionUID, const TFaction* faction) const;
    void GetControlFactions(int32_t regionUID, std::vector<TFaction*>& list) const;
    // The factions with control above 0 and the sum of their control; 0
    // (logged) without a list.
    int32_t GetControlList(int32_t regionUID, std::vector<TFaction*>* list) const;
    TFaction* GetMilitaryController(int32_t regionUID, const TFaction* faction) const;
    TFaction* GetMostLoyal(int32_t regionUID, int32_t factionUID) const;
    TFaction* GetSecondMostLoyal(int32_t regionUID, int32_t factionUID) const;
    TFaction* PickLoyaltyRival(int32_t regionUID, int32_t factionUID) const;
    int32_t GetColPenList(int32_t regionUID, std::vector<TFaction*>* list) const;
    TFaction* GetTopColPenRival(int32_t regionUID, const TFaction* faction) const;
    int32_t GetTopColPenOfOthers(int32_t regionUID, const TFaction* faction) const;
    int32_t GetNonEnemyColPen(const TFaction* faction, int32_t regionUID) const;
    TFaction* GetTopColStatusFaction(int32_t regionUID) const;
    int32_t GetTopColStatus(int32_t regionUID) const;
    TFaction* GetNation(int32_t regionUID) const;
    bool IsUncolonized(int32_t regionUID) const;
    // The control of the faction and its friends in the region.
    int32_t GetFriendlyControl(const TFaction* faction, int32_t regionUID) const;
    // The same with the relation asked of isFriend (true for the faction
    // itself), for a caller that keeps the answers across regions.
    int32_t GetFriendlyControl(int32_t regionUID,
                               const std::function<bool(const TFaction*)>& isFriend) const;

    // Groups, units and factions of one region.
    int32_t GetGroupCount(int32_t kind, int32_t regionUID) const;
    int32_t GetSeenGroupsNb(int32_t kind, const TFaction* faction, bool withTarget, int32_t fogBits,
                            bool engaged, int32_t structureFilter, int32_t relation,
                            int32_t regionUID) const;
    int32_t GetFriendlyGroupsNb(int32_t kind, int32_t factionUID, bool countElements,
                                int32_t filter, int32_t regionUID) const;
    int32_t GetOwnedUnitsNb(int32_t kind, int32_t factionUID, bool countElements, int32_t filter,
                            int32_t regionUID) const;
    int32_t GetEnemyGroupsNb(int32_t kind, int32_t factionUID, bool countElements, int32_t filter,
                             int32_t regionUID) const;
    int32_t GetNumOfSubUnitsFamilies(const TByteSet& families, int32_t regionUID, int32_t relation,
                                     const TFaction* faction) const;
    int32_t CountSubUnitsWithAttribute(const std::string& name, int32_t regionUID, int32_t relation,
                                       const TFaction* faction) const;
    bool HasHostileGroups(int32_t regionUID, bool skipPassive) const;
    // Whether an offensive stack (neither lone leaders nor support only)
    // faces a stack of the same kind of a faction at war with its own that
    // it sees, from the open or from inside the structure beside it; a
    // stack inside the structure is reached only under special order 6.
    bool HasOffensiveEngagement(int32_t regionUID) const;
    void GetFactionWithUnitsList(int32_t kind, int32_t regionUID, bool clear, bool skipPassive,
                                 TIntList& list) const;
    void GetFactionsWithUnits(int32_t kind, int32_t regionUID, bool clear, bool skipPassive,
                              int32_t structureFilter, std::vector<TFaction*>& list) const;
    void GetCommerceShipFactions(int32_t regionUID, std::vector<TFaction*>& list, bool clear) const;

    // Area counts and powers (a list of region UIDs).
    int32_t GetNumOfOwnedGroupsInArea(const TIntList& regions, int32_t factionUID, bool skipSupport,
                                      int32_t kind) const;
    int32_t GetNumOfEnemyGroupsInArea(const TIntList& regions, int32_t factionUID, bool skipSupport,
                                      int32_t kind) const;
    int32_t GetNumOfHQUnitsInArea(int32_t factionUID, const TIntList& regions, bool naval) const;
    int32_t GetTransportPointsInArea(int32_t factionUID, const TIntList& regions) const;
    // (URegionAreaQueries.cpp) Sum of TGroup.GetUnitCountBySubTypes over
    // the faction's groups.
    int32_t GetNumOfUnitsSubTypesInArea(int32_t factionUID, const TIntList& regions, bool weighted,
                                        const TByteSet& subTypes) const;
    // Elements of the faction's groups whose model family is in the set: 1
    // each, or with power their rounded combat power (a leader family, 0,
    // counts its rank).
    int32_t GetNumOfSubUnitsFamiliesInArea(int32_t factionUID, const TIntList& regions, bool power,
                                           const TByteSet& families) const;
    // Elements of the faction's groups whose model sub-type is in the set
    // (255: every element, 254: every element that is not a leader). When
    // marked is given only the groups of those UIDs count (the fleets the
    // AI called this turn); skipFixed leaves out the elements of fixed
    // units.
    int32_t GetNumOfSubUnitsSubTypesInArea(int32_t factionUID, const TIntList& regions,
                                           const TIntList* marked, bool skipFixed,
                                           const TByteSet& subTypes) const;
    int32_t GetOwnedPowerInArea(const TIntList& regions, int32_t factionUID, int32_t p5, int32_t p4,
                                int32_t p3, int32_t p2, int32_t p1, int32_t modelType) const;
    int32_t GetFriendlyPowerInArea(const TIntList& regions, int32_t factionUID, int32_t p5,
                                   int32_t p4, int32_t p3, int32_t p2, int32_t p1,
                                   int32_t modelType) const;
    int32_t GetEnemyPowerInArea(const TIntList& regions, int32_t factionUID, int32_t p5, int32_t p4,
                                int32_t p3, int32_t p2, int32_t p1, int32_t modelType) const;
    double GetPowerRatioAround(const TFaction* faction, int32_t regionUID, int32_t steps) const;
    int32_t GetEnemyStrength(const TFaction* faction, int32_t regionUID, bool entrenchment,
                             int32_t fogBits, int32_t kind) const;
    int32_t GetAlliedStrength(const TFaction* faction, int32_t regionUID, int32_t kind) const;
    TGroup* GetStrongestFriendlyGroup(const TFaction* faction, int32_t regionUID,
                                      int32_t kind) const;
    bool HasAdjEnemyFleet(const TFaction* faction, int32_t regionUID) const;
    // An enemy fleet lies off the region's coast: its harbour is threatened.
    bool IsHarborThreatened(const TFaction* faction, int32_t regionUID) const {
        return HasAdjEnemyFleet(faction, regionUID);
    }
    TFaction* GetStrongestFaction(int32_t kind, int32_t regionUID, bool skipPassive,
                                  const TFaction* faction, int32_t structureFilter) const;
    TGroup* GetMostPowEnemyGroupSeen(std::vector<TGroup*>* out, int32_t n,
                                     const std::vector<TGroup*>* excluded, bool seenOnly,
                                     int32_t kind, const TFaction* faction,
                                     const TIntList& regions) const;
    // The same over the faction's own groups listed in its region records
    // (regions without a record are skipped); skipFixed leaves out the
    // groups that cannot move.
    TGroup* GetMostPowOwnGroup(std::vector<TGroup*>* out, int32_t n,
                               const std::vector<TGroup*>* excluded, bool skipFixed, int32_t kind,
                               TFaction* faction, const TIntList& regions) const;

    // Police and patrol.
    int32_t GetPoliceValue(int32_t regionUID, int32_t factionUID, bool enemiesOnly) const;
    int32_t GetPatrolValue(int32_t regionUID, int32_t factionUID, bool enemiesOnly) const;
    int32_t GetPatrolStrength(int32_t factionUID, int32_t regionUID) const;
    int32_t GetEnemyPatrolStrength(int32_t factionUID, int32_t regionUID) const;

    // Leaders and neighbourhoods.
    // The prevailing leader of the faction's groups of the kind standing in
    // the area's regions (with ghq, the leaders of their first GHQ-tagged
    // units); nullptr when none.
    TSubUnit* GetLeaderByPrevalence(const TArea& area, int32_t factionUID, bool ghq,
                                    int32_t kind) const;
    // The same for every faction at once, in one walk of the area: each
    // faction UID with a leader there, and its prevailing leader.
    std::vector<std::pair<int32_t, TSubUnit*>> GetLeadersByPrevalence(const TArea& area, bool ghq,
                                                                      int32_t kind) const;
    TSubUnit* GetBestAbilityUnit(int32_t factionUID, int32_t regionUID, int32_t kind) const;
    // Over the area's regions, the faction's group leader (recomputed) of
    // the highest ability level of the kind above 0, first on ties.
    TSubUnit* GetLeaderByAbiInArea(int32_t areaUID, int32_t factionUID, int32_t kind) const;
    void GetGroupsAround(std::vector<TGroup*>& list, int32_t regionUID, bool clear, int32_t kind,
                         int32_t relation, const TFaction* faction, int32_t steps) const;
    // The attribute's values summed over the structures within the steps of
    // the region (itself included) whose owners stand in the relation to
    // the faction (URegionPopulation.cpp).
    int32_t GetStrucAttribSumAround(int32_t regionUID, const std::string& name, int32_t relation,
                                    const TFaction* faction, int32_t steps) const;
    int32_t GetAttribSumAround(int32_t regionUID, int32_t steps, const std::string& name,
                               int32_t relation, const TFaction* faction) const;
    TGroup* PickRandomEnemyGroup(int32_t factionUID, int32_t regionUID, int32_t kind) const;

    // Structures, cities, harbours, victory points and values.
    // The owner of the last exclusive structure of the region; nil when none.
    TFaction* GetStrucOwner(int32_t regionUID) const;
    // The main structure of the structure owner's record (made when
    // missing); nil without owner.
    TStructure* GetMainStructure(int32_t regionUID) const;

    // --- Capture, sieges and duplicates (URegionCapture.cpp)
    struct TTransferOptions {
        bool LossEffects = true;
        bool ExclusiveOnly = false;
        bool Messages = true;
        // Take only from this faction (-1 any).
        int32_t FromFactionUID = -1;
        // Passed to every message (the caller's day or turn).
        int32_t Value = 0;
        bool EnemiesOnly = false;
    };
    // The new owner takes the region's structures that pass the options,
    // each with its effects in order (captured supply, loss effects, the
    // objective's morale, expelled groups and fleets, loyalty, colonial
    // penetration, scorched earth, exclusivity). True when at least one
    // structure changed hands. A structure whose owner keeps no record of
    // the region stays and is not picked again; a failure after a
    // structure left its record puts it back there.
    bool TransfertStruc(TFaction* newOwner, int32_t regionUID, const TTransferOptions& options);
    // A region changing hands by treaty or script: the giver's loyalty (5
    // points, or all of it), control and colonial penetration and status
    // pass to the gainer, which becomes the legitimate owner where the giver
    // was; with structures the giver's structures there pass too.
    // The taker absorbs the absorbed faction (in the area, or wholly with
    // -1) in the percentages given; nothing when they are the same
    // (URegionAbsorb.cpp).
    void AbsorbFaction(TFaction* taker, TFaction* absorbed, int32_t percMatAssets,
                       int32_t percImmatAssets, int32_t percLoy, int32_t percMC, int32_t percColPen,
                       int32_t percLand, int32_t percNav, int32_t areaUID);
    void TransferRegion(TFaction* gainer, TFaction* giver, bool structures, bool allLoyalty,
                        int32_t regionUID);
    void MoraleEventOnCaptureRegion(TFaction* newOwner, TFaction* oldOwner, bool exclusive,
                                    int32_t regionUID);
    TStructure* GetCity(int32_t regionUID) const;
    TStructure* GetFort(int32_t regionUID) const;
    TStructure* GetDepot(int32_t regionUID) const;
    TStructure* GetHarbor(int32_t regionUID) const;
    int32_t GetFortLevel(int32_t regionUID) const;
    bool HasStructures(int32_t regionUID) const;
    // A structure of the region carries the attribute; its owner in the
    // relation to the faction (0 own, 1 friendly, 2 neutral, 3 enemy, any
    // other value or no faction: any owner).
    bool HasStrucAttribute(int32_t regionUID, const std::string& attribute, const TFaction* faction,
                           int32_t relation) const;
    // Another structure of the same kind (with "rulEconomyMode" 2 also of
    // the same family).
    TStructure* GetExclusiveRival(int32_t regionUID, const TStrucDef& def,
                                  const TStructure* except) const;
    TStructure* GetSameDefStruc(int32_t regionUID, int32_t defUID, const TStructure* except) const;
    // The first structure owned by an enemy of the faction.
    TStructure* GetEnemyOwnedStructure(int32_t regionUID, const TFaction* faction) const;
    // The region holds structures and, with ownerOnly, its structure owner
    // is an enemy of the faction; without, the owner of any of them is.
    bool HasEnemyStructure(int32_t regionUID, const TFaction* faction, bool ownerOnly) const;
    int32_t GetEnemyFortLevel(int32_t regionUID, const TFaction* faction) const;
    // A land region's harbour when its owner is the faction or gives it
    // passage or supply rights; the level of an enemy's harbour. A region
    // without record is logged (error) and has none.
    TStructure* GetDockableHarbor(int32_t regionUID, const TFaction* faction) const;
    int32_t GetEnemyHarborLevel(int32_t regionUID, const TFaction* faction) const;
    bool StrucHasDuplicate(int32_t regionUID, const TStructure& structure) const;
    // 0 no siege; 1 besieged, 2 a fort breached but not through, 3 breached.
    int32_t GetSiegeState(int32_t regionUID) const;
    // The owner's friends inside the structure and the enemies standing
    // still outside (land, not passive, not lone leaders); false, both
    // lists empty, unless both are non-empty and no friend stands outside.
    bool GetSiegeGroups(int32_t regionUID, std::vector<TGroup*>& besiegers,
                        std::vector<TGroup*>& defenders) const;
    // With no structure left in the region, every group inside one comes
    // out.
    void CheckGroupsInStructure(int32_t regionUID);
    // The region's importance for the computer players.
    int32_t GetRegionValue(int32_t regionUID) const;
    // The area's region of the highest value, the first on equal values; -1
    // for an area without regions. Least version: the region values alone,
    // until the area capitals are kept.
    int32_t GetMostValuableRegion(int32_t areaUID) const;
    // A unit (no lone leader) of an enemy of the faction, of the group kind
    // (-1 any), drawn at random; nullptr when none.
    TUnit* PickRandomEnemyUnit(int32_t factionUID, int32_t regionUID, int32_t kind,
                               bool skipPassive) const;
    // Some structure of the region is shown in the city scape and is not a
    // harbour.
    bool HasCityScapeStruc(int32_t regionUID) const;
    // The region's structures (all owners) shown in the city scape, and in
    // the country side; 0 for a region off the table.
    int32_t CountCityScapeStrucs(int32_t regionUID) const;
    int32_t CountCountrySideStrucs(int32_t regionUID) const;
    // Replacements of the faction reach the region for groups of the kind
    // (URegionTurnStart.cpp): the region's owner is the faction or its
    // friend and holds there a structure that serves the kind (its recovery
    // kind) at its replacement level or above; a settlement whose supply is
    // closed serves nobody. A tribal faction owning the region with more
    // than 24 control always can.
    bool CanReplaceIn(int32_t regionUID, const TFaction* faction, int32_t kind) const;
    int32_t GetCityLevel(int32_t regionUID) const;
    int32_t GetHarborLevel(int32_t regionUID) const;
    int32_t GetDepotLevel(int32_t regionUID) const;
    // The faction of the region's first city (the city itself through
    // `city` when asked); nil and nil without city.
    TFaction* GetCityOwner(int32_t regionUID, TStructure** city = nullptr) const;
    void GetOwnedCitiesInArea(TIntList& list, int32_t areaUID, bool vpFlag,
                              int32_t factionUID) const;
    void GetEnemyCitiesInArea(TIntList& list, int32_t areaUID, bool vpFlag,
                              int32_t factionUID) const;
    void GetFriendlyCitiesInArea(TIntList& list, int32_t areaUID, bool vpFlag,
                                 int32_t factionUID) const;
    void GetFriendlyCitiesInList(TIntList& list, const TIntList& regions, bool vpFlag,
                                 int32_t factionUID) const;
    void GetOwnedHarborsInArea(std::vector<TStructure*>& list, int32_t areaUID, bool operating,
                               TFaction* faction) const;
    int32_t GetCitiesLevelSum(int32_t factionUID, bool skipClosed) const;
    int32_t GetCitiesLevelSumInArea(int32_t factionUID, int32_t areaUID, bool skipClosed) const;
    double GetAvgCityLevelInArea(int32_t factionUID, int32_t areaUID) const;
    int32_t GetVPRegionsOnMap(TIntList* list) const;
    int32_t GetVPInArea(int32_t areaUID) const;
    int32_t GetOwnedVPInArea(int32_t areaUID, const TFaction* faction) const;
    TFaction* GetVPOwner(int32_t regionUID) const;
    int32_t GetOwnedVP(const TFaction* faction, int32_t regionUID) const;
    bool IsVPOrObjective(const TFaction* faction, int32_t regionUID) const;
    bool IsHeldObjective(const TFaction* faction, int32_t regionUID, bool flag) const;
    static int32_t GetVPLevel(int32_t vp);
    // With allFactions, the claim term is the strongest claim any faction
    // makes on the region; `claims` (StrongestClaims) answers it without
    // asking every faction.
    int32_t GetStrategicValue(const TFaction* faction, int32_t regionUID, bool allFactions,
                              const std::vector<int8_t>* claims = nullptr) const;
    // The strongest claim on each region (by UID) that the factions' capitals
    // and objectives make: 3 for a capital, the victory level of an
    // objective's value otherwise, 0 for a region nobody claims. Made for a
    // stretch of work that changes no faction's capitals or objectives.
    std::vector<int8_t> StrongestClaims() const;
    // Sum of GetStrategicValue over the area's regions (or its AI list) for
    // which the faction has a record; a player or AI faction gets the
    // missing records made.
    int32_t GetStrategicValueSum(TFaction* faction, int32_t areaUID, bool allFactions,
                                 bool aiList) const;
    // The mid areas in which the faction owns a city worth victory points.
    void GetAreasWithOwnedVPCities(TIntList& list, int32_t factionUID) const;
    // One record per region with victory points, for the map view.
    struct TVPInfos {
        int32_t RegionUID = -1;
        int32_t OwnerUID = -1;
        int32_t VP = 0;
    };
    std::vector<std::unique_ptr<TVPInfos>> VPInfos;
    void BuildVPInfos();

    // Loyalty of an area.
    void GetLoyaltyPoints(int32_t areaUID, int32_t& loyal, int32_t& disloyal) const;
    void GetLoyaltyInfos(int32_t factionUID, int32_t areaUID, int32_t& highRegion,
                         int32_t& lowRegion, int32_t& average, int32_t& highest,
                         int32_t& lowest) const;

    // Detection.
    int32_t GetDetectValue(int32_t regionUID, const TFaction* faction, int32_t kind) const;
    int32_t GetAirRecoMod(int32_t regionUID, const TFaction* faction) const;
    int32_t GetDetectionLevel(int32_t regionUID, const TFaction* faction, int32_t kind) const;
    // While one is open, detection levels are kept per region and kind for
    // the faction last asked: a turn file's writer asks them for every group
    // of every other faction, and writing changes none of them. Open one
    // only where nothing the levels read changes.
    class TDetectionMemo {
    public:
        explicit TDetectionMemo(TRegionCmns* table);
        ~TDetectionMemo();
        TDetectionMemo(const TDetectionMemo&) = delete;
        TDetectionMemo& operator=(const TDetectionMemo&) = delete;

    private:
        TRegionCmns* table_;
    };
    // Nonzero while a detection memo is open, another number for each
    // memo: what a group keeps for the memo's time carries it.
    int32_t DetectionMemoGeneration() const { return detMemoDepth_ > 0 ? detMemoGeneration_ : 0; }

    // Other.
    bool AreAllBlocked(const TIntList& regions) const;
    void ClearNonOffensiveTargets();
    void ListStocks(plat::TStringList& list) const;

    // ---- Sieges seen by the computer player (URegionAISieges.cpp)
    // The region's structure owner is an enemy of the faction, and its own
    // record of the region is enemy-controlled with hostile groups there.
    bool IsEnemyStrucBesieged(const TFaction& faction, int32_t regionUID) const;

private:
    // The factions of the region whose field is above 0 into list (emptied
    // first), and the saturated sum of that field; name heads the log line
    // of a missing list.
    int32_t listFactionsAbove0(const char* name, int32_t regionUID, std::vector<TFaction*>* list,
                               int32_t TRegionInfos::*field) const;
    std::vector<std::unique_ptr<TRegionCmn>> items_;
    // Logs the look-up of a region outside the table; nullptr.
    static TRegionInfos* regionInfosOutside(int32_t regionUID);
    TRegionCmn* regionOutside(int32_t regionUID) const;
    // The regions whose overlay was marked since the last ClearOverlays.
    std::vector<int32_t> overlayMarked_;
    // Deferred updates: how deep, and the regions asked with their codes in
    // the order first asked.
    int32_t deferDepth_ = 0;
    std::vector<std::pair<int32_t, int32_t>> deferred_;
    std::vector<int32_t> deferredAt_;  // by UID: index in deferred_, or -1
    // The open detection memos, and what is kept for each faction asked:
    // four levels per region, the level on land and at sea, then the
    // region's own detection value on land and at sea (INT32_MIN: not yet
    // asked), and the faction's stake in each region (its first ControlList
    // entry), looked up once per region when first needed. Only the
    // factions asked get a table, and each is kept, so that the asks may
    // pass from one faction to another (the turn's files are written side
    // by side); detMemo_ is detMemoFaction_'s.
    struct TDetMemoTable {
        std::vector<int32_t> Levels;
        std::vector<TRegionInfos*> Stakes;
        std::vector<uint8_t> StakeKnown;
    };
    int32_t detMemoDepth_ = 0;
    int32_t detMemoGeneration_ = 0;
    mutable const TFaction* detMemoFaction_ = nullptr;
    mutable TDetMemoTable* detMemo_ = nullptr;
    mutable std::unordered_map<const TFaction*, TDetMemoTable> detMemos_;
    TRegionInfos* memoStake(TDetMemoTable& table, int32_t regionUID, const TFaction* faction) const;

public:
    // ---- Battle queries (URegionBattle.cpp) --------------------------------------
    // Rules of engagement by round: the group's slot (ROE 0..3, plus 4 out
    // of offensive posture) of the option tables, entry `round`; 100 with
    // "rulROE" off or where the table has no such round (logged once per
    // table, slot and round).
    int32_t ROE_GetRetreatWill(const TGroup& group, int32_t round);
    int32_t ROE_GetRetreatChance(const TGroup& group, int32_t round);
    int32_t ROE_GetCombatCoeffOwn(const TGroup& group, int32_t round);
    int32_t ROE_GetCombatCoeffOpp(const TGroup& group, int32_t round);

    // Elements inside the region's structure: those of every group standing
    // in it, less every family-0 element of the region's groups; at least 0.
    int32_t GetStructureOccupancy(int32_t regionUID) const;
    // How many elements the structure holds without crowding: its level
    // times 25 for a fort or a structure garrisoning 100 or more, else times
    // 10.
    static int32_t GetStructureCapacity(const TStructure& structure);
    // The percentage applied to a value fought inside (ownSideInside) or
    // against a structure holding more than its capacity: 100 with no
    // structure, no occupancy or no capacity; then 100 plus the excess ratio
    // times -10 / -20 (inside, fire / assault) or +20 / +30 (against),
    // kept within 35..300.
    static float GetOvercrowdingCoeff(int32_t occupancy, const TStructure* structure,
                                      bool ownSideInside, bool isAssault);

    // --- Battle-day preparation
    // First round of a battle day: every group's surprise (its base
    // surprise where none is set), counter-surprise and wind-gauge roll.
    void ResetGroupsBattleVals(int32_t regionUID, int32_t weather);
    // Rolls each group's plan for the round; plans naming one, two, three
    // counter plans are rolled before plans naming none, so a counter test
    // sees the opposing result of the same round.
    void ApplyBattlePlans(int32_t round, TBattlePlans& plans, int32_t regionUID);
    // Stacks short of ammunition (naval) or cohesion (15 % or less) go
    // defensive, with a message.
    void CheckExhaustedGroups(int32_t regionUID);
    // The highest wind-gauge roll, the first on ties; none in an empty
    // region.
    TGroup* GetWindGaugeGroup(int32_t regionUID) const;
    void ResetSurprise(int32_t regionUID);

    // --- Sides (relations 0 own, 1 allied, 2 neutral, 3 enemy, 4 any)
    // The factions of the groups that have a target faction, each once, in
    // the order of their first such group.
    void GetEngagedFactions(int32_t regionUID, std::vector<TFaction*>& list) const;
    // The commander of the groups in the relation that prevails over every
    // other (land or naval by the region's domain).
    TSubUnit* GetPrevailingLeader(const TFaction* faction, int32_t regionUID,
                                  int32_t relation) const;
    TGroup* GetPrevailingLeaderGroup(int32_t regionUID, const TFaction* faction, bool allies) const;
    // The powers of the faction's groups that fight: not passive or inside
    // the structure without a target, of the region's domain.
    int32_t GetFactionBattlePower(int32_t factionUID, int32_t regionUID) const;
    // The powers of the groups of the region's domain targeting the
    // faction's groups.
    int32_t GetOpposingPower(int32_t factionUID, int32_t regionUID) const;
    // The share (percent) of the engaged groups in the relation whose
    // stack routs, weighted by combat units; 0 with "rulCohesion" off.
    int32_t GetRoutingShare(const TFaction* faction, int32_t regionUID, int32_t relation) const;

    // Whether the leader may choose the plan in the region for the
    // deployment (-1 none); no leader: false.
    bool IsPlanAvailable(const TBattlePlanDef& plan, int32_t regionUID, int32_t deployment,
                         TSubUnit* leader) const;

    // --- Attackers
    // A group whose target group and faction do not agree is reported and
    // its target cleared; it attacks nobody.
    void GetTargetingGroups(const TGroup& group, TListGroups& list, int32_t regionUID) const;
    // One attacker, drawn; a GHQ stack only when every attacker is one.
    TGroup* GetTargetingGroup(const TGroup& group, int32_t regionUID) const;
    void GetTargetingGroupsOfFaction(int32_t factionUID, TListGroups& list,
                                     int32_t regionUID) const;

    // --- Engagement (URegionEngage.cpp)
    // Hands out the round's targets: clean-up, evasion on the first call of
    // a battle day, the offensive then the defensive pass (keeping or
    // turning targets, striking back, committing to a friend's fight or
    // opening one), then a last counter-target pass. The number of targets
    // given. Attackers are indexed by target once per call and kept current
    // as targets change, in the region's list order.
    int32_t GiveGroupsTargets(int32_t regionUID, int32_t weather, int32_t day, int32_t round,
                              bool firstRound);
    // A group of the enemy faction for the attacker to fight, by posture
    // (offensive first), those in the open before those inside the
    // structure (only under the assault order); nullptr when none, or when
    // the attacker is not engaged normally (logged).
    TGroup* GetTargetForGroup(TGroup& group, int32_t regionUID, int32_t enemyFactionUID) const;
    // The percentage chance that the group commits this round.
    int32_t GetCommitChance(TGroup& group, int32_t round) const;
    // The attackers' combat units by command cost, x 1.5 each, summed.
    int32_t GetAttackersWeight(const TGroup& group, int32_t regionUID) const;
    // A group without a target group that is being attacked turns on one of
    // its attackers; false when it already had one or nobody attacks it.
    bool CounterTarget(TGroup& group, int32_t regionUID) const;
    // How strongly the faction's enemies hold the region: their fort (the
    // faction's control share of its level), the patrols of their active
    // groups in the open, and their control's share of those patrols.
    int32_t GetInterceptionStrength(int32_t factionUID, int32_t regionUID) const;

    // --- Operational reserve (URegionReserve.cpp)
    // Neighbouring stacks of a chain or a ranked leader may march into the
    // battle for the day (the side's plan of the round, when given, adds
    // its branch's chance); EndOperationnalReserve sends them home.
    void CheckOperationnalReserve(int32_t day, int32_t round, int32_t regionUID,
                                  const TBattlePlans* plans = nullptr);
    void EndOperationnalReserve(int32_t regionUID);

    // ---- Leaders and strategic redeployment of the computer player
    // (URegionAILeaders.cpp)
    // A friendly stronghold under attack: the region has structures, holds
    // groups of two factions at war with each other, and the owner of its
    // exclusive structure is a friend of the faction (itself included) for
    // whom the region is enemy-controlled.
    bool IsFriendlyHoldUnderAttack(const TFaction& faction, int32_t regionUID) const;

private:
    int32_t roeLookup(int kind, const TGroup& group, int32_t round);
    // Who targets whom in one region while GiveGroupsTargets runs; the
    // attacker queries read it when it is for their region.
    struct TTargetIndex;
    mutable TTargetIndex* targetIndex_ = nullptr;
    // The group takes the target (nullptr: clears it), the index kept.
    void retarget(TGroup& group, TGroup* target) const;
    // The attackers of the group in list order (inconsistent ones
    // reported and cleared).
    void attackersOf(const TGroup& group, int32_t regionUID, TListGroups& list,
                     const char* query) const;
    // Which missing rounds were already reported: [kind][slot] bit per round
    // (rounds outside 0..62 share the last bit).
    std::array<std::array<uint64_t, 8>, 4> roeReported_{};
};
