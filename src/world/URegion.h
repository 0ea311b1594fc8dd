// A faction's record of a region: its groups standing there, the
// structures it owns there, its military control, loyalty, colonial
// penetration and status, and working values of the turn phases and the
// AI. A faction keeps its records in a TListRegions sorted by region UID
// and created on demand; the region table's shared record (TRegionCmn) is
// assembled from them. Records are saved as "{Region}" blocks inside the
// faction block.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "forces/UGroup.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "platform/StringList.h"
#include "world/UStructures.h"

namespace plat {
class TTextWriter;
}  // namespace plat
class TAbiSubU;
class TFaction;
class TListRegions;
class TRegionCmn;
class TRegionDef;

// Facts about the stacks of each region, read once and kept for a phase
// that moves no group and changes no unit: the supply distribution asks
// every faction in turn which of its regions are free, and each asks of
// the same groups. Only the groups left out (the distribution's probes,
// which move between regions while the facts are kept) may come and go; a
// region where one of them stands now, or a sea region with one on a
// coast, has no kept facts and is asked the slow way.
class TPhaseStackFacts {
public:
    int32_t CombatUnits(const TGroup& group);
    // The region's stakes of control other than none (faction, control),
    // in list order, read once: no control changes while the maps are
    // drawn either.
    using TStakes = std::vector<std::pair<const TFaction*, int32_t>>;
    const TStakes& StakesOf(const TRegionCmn& region);
    // Registered before the group is seen anywhere.
    void LeaveOut(int32_t groupUID);
    // The region is land (terrain does not change during the phase).
    bool IsLand(int32_t region);

    // The factions of a region's groups that the region's tests look
    // for, as bits by the factions' indices in the facts' own list.
    struct TRegionFacts {
        int32_t Members = 0;      // the groups not left out
        uint64_t Holding = 0;     // combat units in the open of the region's kind
        uint64_t Land = 0;        // land groups
        uint64_t Bombarding = 0;  // on a coast, able to bombard this sea region
        bool Wide = false;        // a faction beyond the bits' reach: not kept
        bool CoastsRead = false;
        int32_t CoastsFrom = 0, CoastsTo = 0;  // the land regions the coast scan looked at
    };
    // None when a left-out group stands in the region now.
    const TRegionFacts* Kept(const TRegionCmn& region);
    // The factions able to bombard the sea region from its coasts; none
    // when a left-out group stands on a coast the scan looks at.
    const uint64_t* CoastBombarders(const TRegion& sea);

    enum TRelation : uint8_t { relAtMostHostile, relFriend, relEnemy };
    // Whether the faction stands in the relation with any faction of the
    // bits; each pair of factions asked once.
    bool AnyRelation(const TFaction& asker, uint64_t factions, TRelation relation);

private:
    static constexpr int32_t MaxFactionBits = 64;
    // The faction's bit; 0 for one beyond the bits' reach.
    uint64_t bitOf(const TFaction* faction);

    std::unordered_map<int32_t, int32_t> counts_;  // by group UID
    std::vector<TStakes> stakes_;                  // by region UID
    std::vector<uint8_t> stakesRead_;
    std::vector<int32_t> leftOut_;     // group UIDs
    std::vector<TRegionFacts> facts_;  // by region UID
    std::vector<uint8_t> factsRead_;
    std::vector<uint8_t> land_;    // by region UID: 0 unread, 1 water, 2 land
    std::vector<int32_t> coasts_;  // the coast lists, one after another
    std::vector<const TFaction*> factions_;
    // Per asking faction's index and relation: the bits asked, and those
    // that hold.
    struct TRelations {
        std::array<uint64_t, 3> Known{}, Holds{};
    };
    std::vector<TRelations> relations_;
};

class TRegion : public TUIDObject {
public:
    TRegion(int32_t regionUID, TListRegions* owner);
    // A record read from one "{Region}" block; none (logged) when the block
    // fails to read or names a region off the map.
    static std::unique_ptr<TRegion> CreateFromText(const plat::TStringList& lines,
                                                   TListRegions* owner);
    ~TRegion() override;
    TRegion(const TRegion&) = delete;
    TRegion& operator=(const TRegion&) = delete;

    int32_t StrucSupplyCache = -1;
    int32_t SupplyLevelCache = -1;
    int32_t Control = 0;
    int32_t Loyalty = 0;
    uint8_t HarborOperating = 0;
    uint8_t NoSeaAccess = 0;
    uint8_t Occupied = 0;
    int32_t ColonialPen = 0;
    int32_t ColStatus = -1;
    int32_t AirRecoMod = 0;
    int32_t StoredValue1 = 0;
    int32_t StoredValue2 = 0;
    int32_t AIRegionMark = 0;
    TListRegions* Owner = nullptr;
    TListGroups Groups;
    TStructures Structures;
    std::vector<TRegion*> AdjacentRegions;
    int32_t WasBesieged = 0;
    int32_t PendingControl = -1;
    int32_t AIValue = 0;
    int32_t LastAirReconKey = 0;
    // The faction definition shown in the region, -1 until asked
    // (TFaction::GetRegionDisplayFaction); not saved.
    int32_t DisplayFaction = -1;

    // The computer player's values of the region for the faction, worked
    // out afresh at the start of each of its turns and never saved.
    struct TAIValues {
        // Rank of the region as a land target, 0..100 (SetPickVal).
        int32_t AIPickVal = 0;
        // Worth of the region to the faction and to its owner.
        int32_t AISelfVal = 0;
        int32_t AIOwnVal = 0;
        // Half the enemy power standing in the region; the threat on it
        // once spread from its neighbours, and the spreading's scratch.
        int32_t AIBaseThreat = 0;
        int32_t AIThreat = 0;
        int32_t AIThreatSpread = 0;
        // Allied land strength in the region, and the enemy's.
        int32_t AIOwnPower = 0;
        int32_t AIOppPower = 0;
        // Power sent this turn to garrison the region.
        int32_t AIGarrisonVal = 0;
        // Force the region needs (at least 1 once evaluated).
        int32_t AINeed = 0;
        // The faction's own harbour value and an enemy harbour's level.
        int32_t AIOwnHarbor = 0;
        int32_t AIOppHarbor = 0;
        // The naval strengths around the region the superiority test
        // compares: the faction's (weighted by its theaters) and the
        // enemy's; -1 until worked out this turn.
        int32_t AINavalOwnStrength = -1;
        int32_t AINavalEnemyStrength = -1;
        // Naval value, and the naval value spread to the neighbours.
        int32_t AISelfNav = 0;
        int32_t AINavalVal = 0;
        // Set once the naval value is committed this turn: a core region
        // of two theaters keeps the first commit.
        uint8_t AINavalCommitted = 0;
        // The faction's strength against its enemies' in and around it.
        double LocalRatio = 1.0;
        // Worth of the region as a landing target.
        int32_t AILandingVal = 0;
        // Enemy strength in the region and around it.
        int32_t AIOppPowerAround = 0;
        // On a front, and near one (set when the fronts are built).
        uint8_t AIFront = 0;
        uint8_t AINearFront = 0;
    };
    // What few records ever use: the production cache. A faction records
    // every region it knows of, most of them only known, so this is made on
    // the first use (Extra); a reader asks FindExtra and takes the defaults
    // when there is none.
    struct TExtra {
        TExtra() { ProductionCache.Money = INT32_MIN; }
        // Money INT32_MIN until the production is first worked out.
        TAssets ProductionCache;
        // The map label of GetDisplayName as last measured: the name, its
        // width and the font it was measured in.
        std::string LocationName;
        int32_t LocationNameWidth = 0;
        std::string LocationFont;
    };
    TExtra& Extra();
    const TExtra* FindExtra() const { return extra_.get(); }
    // The AI's values to change (made on first use) and to read (the
    // defaults while none were made). Made apart from the extras: the
    // computer's factions give every region they know AI values, and few of
    // those a production cache.
    TAIValues& AI();
    const TAIValues& AIValues() const;
    bool HasAIValues() const { return ai_ != nullptr; }
    // Back to the start-of-turn values (nothing is made for a record that
    // has none); the front marks, made before, stay.
    void ResetAIValues();
    // Frees the AI's values once the computer's turns are over: nothing
    // reads them outside its run, and the next use makes them afresh.
    void ReleaseAIValues() { ai_.reset(); }
    // Stores the pick value only when it differs.
    void SetPickVal(int32_t v);

    // The saved block, written at the writer's indentation; the list form
    // holds the same lines.
    void SerializeTo(plat::TTextWriter& out);
    bool Serialize(plat::TStringList& lines);
    bool UnSerialize(const plat::TStringList& lines);

    // --- Groups and placement
    void DetachGroup(TGroup* group, bool report);
    void AttachGroup(TGroup* group, bool report);
    // Re-homes the group into this region: its previous region, position
    // (its destination's when it has arrived, else the map's place for it),
    // path and caches follow, and it is engaged with nobody. False, the
    // group untouched, off the main map or without its current record.
    bool SetGroupHome(TGroup* group);
    // Puts the group at once into this region, as its home and its
    // destination, with no previous region, out of any structure and
    // trench: a group put somewhere at once stands there.
    void PlaceGroup(TGroup* group, bool updateRegions);
    // The naval group of the record that can move and has the most free
    // transport room (URegionTurnStart.cpp); nullptr when none.
    TGroup* GetBestFreeFleet() const;

    // --- Simple queries
    TRegionDef* GetDefinition() const;
    void GetName(std::string& name) const;
    TFaction* GetFaction() const;
    TRegionCmn* GetCommon() const;
    int32_t GetAlliedControl() const;
    TGroup* GetFirstGroupOfKind(int32_t kind) const;
    bool HasLandGroup() const { return GetFirstGroupOfKind(0) != nullptr; }
    int32_t CountGroupsOfKind(int32_t kind, bool notInside) const;
    TGroup* GetGroupByUID(int32_t factionUID, int32_t groupUID) const;
    void GetUnitList(TIntList& list, bool clear) const;
    TStructure* GetStructureByDefUID(int32_t defUID) const { return Structures.GetByDef(defUID); }
    TStructure* GetHarbor() const { return Structures.GetHarbor(); }
    TStructure* GetCity() const { return Structures.GetCity(); }
    TStructure* GetDepot() const { return Structures.GetDepot(); }
    TStructure* GetFort() const { return Structures.GetFort(); }
    TStructure* GetCityScape() const { return Structures.GetCityScape(); }
    int32_t CountIndustryStructures() const { return Structures.CountSubKind(3); }
    int32_t CountMineStructures() const { return Structures.CountSubKind(2); }
    int32_t CountAgriStructures() const { return Structures.CountSubKind(1); }
    // The duplicate rule of the list; a refused structure comes back
    // through `structure`.
    bool AddStructure(std::unique_ptr<TStructure>& structure);
    void RemoveStructure(TStructure* structure);
    // Moves the structure to this faction's record of the region (made when
    // missing). A structure the destination refuses stays in this record,
    // at the end of its list: false then.
    bool TransferStructure(TStructure* structure, int32_t regionUID);
    bool IsEmpty() const;
    int32_t GetLoyalty() const;
    int32_t GetLoyaltyValue() const { return GetLoyalty(); }
    int32_t GetSimpleLoyalty() const;
    void FillAdjacentRegions(bool create);
    // Orders AdjacentRegions by the fair-weather day cost of their terrain
    // for the move type, cheapest first (ties keep their order); a region
    // dearer than the impassable cost is left out.
    void SortListLinks(int32_t moveType);

    // --- Setters (nothing when the value is the stored one)
    void SetControl(int32_t v);
    void SetLoyalty(int32_t v);
    void SetColonialPen(int32_t v);
    void SetColStatus(int32_t v);
    void SetStoredValue1(int32_t v) { StoredValue1 = v < 0 ? 0 : v; }
    void SetStoredValue2(int32_t v) { StoredValue2 = v < 0 ? 0 : v; }
    void SetAirRecoMod(int32_t v) { AirRecoMod = v < 0 ? 0 : v; }
    void SetAIRegionMark(int32_t v) { AIRegionMark = v; }

    void UpdateOccupied();

    // --- Production and supply (URegionProduction.cpp)
    void GetAssetsProduction(bool gated, TAssets& record);
    void GetCachedProduction(TAssets& record);
    void GetSupplyProduction(TAssets& record);
    void GetStocks(TAssets& record) const;
    int32_t GetStrucSupply(bool force);
    int32_t GetSupplyLevel() const;
    int32_t GetCachedStrucSupply();
    int32_t GetCachedSupplyLevel();
    void RecalcSupplyCaches();
    bool ConsumeSupply(int32_t amount);
    int32_t GetAvailableSupply();
    int32_t GetStockExcess(int32_t kind) const;
    int32_t GetTotalStockExcess() const;
    bool HasNoStockExcess() const;
    int32_t GetGroupsSupplyUsage(int32_t kind) const;
    bool IsStockBelowWant() const;
    bool HasStocks(bool checkOwner) const;
    bool HasSupplyStock(bool checkOwner) const;
    bool HasFillAmmoStructure() const;
    int32_t GetBuildWeight(int32_t kind) const;
    int32_t GetTransportProdCoeff() const;
    bool IsSupplySource(bool notOccupied = false) const;
    bool IsNearSupplySource(bool notOccupied = false);
    TRegion* GetBestAdjSupplySource(bool notOccupied = false);
    bool IsSupplyOpen() const;
    bool IsCapitalRegion() const;
    int32_t GetClassPopulation(int32_t cls) const;
    int32_t GetOwnerShareOfPopulation() const;
    int32_t GetControlShareOfPopulation() const;
    int32_t GetControlledPopulation() const;
    int32_t GetColonialValue() const;
    // Population rules toward the record's faction (URegionPopulation.cpp):
    // 0 the faction's state religion (ethnic group), 1 one it accepts, 2
    // another; the growth rate in per cent; whether police repression acts.
    int32_t GetReligionClass() const;
    int32_t GetEthnicClass() const;
    double GetGrowthRate() const;
    // The same against national religions and ethnic groups the caller
    // holds: a phase asking for every region computes the faction's lists
    // once, where a faction without any would compute them at each call.
    int32_t GetReligionClass(const TIntList& nationalReligions) const;
    int32_t GetEthnicClass(const TIntList& nationalEthnics) const;
    double GetGrowthRate(int32_t religionClass, int32_t ethnicClass) const;
    bool PoliceApplies() const;
    // A region decision's modifiers for the record's groups, or for the
    // enemy groups in the region (URegionDecisionMods.cpp); each gives the
    // number of groups changed. The hiding value of a group of the special
    // families is the special one; a coefficient of 100 changes nothing.
    int32_t AddHideMod(int32_t own, int32_t special);
    int32_t AddEnemyHideMod(int32_t other, int32_t special);
    int32_t AddToHitMod(int32_t v);
    int32_t AddEnemyToHitMod(int32_t v);
    int32_t AddRetreatMod(int32_t v);
    int32_t AddEnemyRetreatMod(int32_t v);

    // --- Harbours, blockades, control and the faction's groups here
    // (URegionHarbour.cpp)
    void CalcOperatingHarbor();
    bool IsBlockaded() const { return GetHarbor() && HarborOperating == 0; }
    int32_t GetBlockadeMargin() const;
    // Whether the region is one of the faction's blockade regions / naval
    // pools: its own list's or that of the faction it keeps as its
    // strongest enemy; under "rulCommerceMode" 2 every sea region of the
    // world market counts as both.
    bool IsBlockadeRegion() const;
    bool IsNavalPool() const;
    bool HasDockableHarbor() const;
    bool HasDockedFleet() const;
    bool HasNavalGroup() const;
    int32_t GetTransportCapacity(bool onlyPool) const;
    int32_t GetCommerceShipsNb(bool onlyPool) const;
    int32_t GetShippingCapacity(bool onlyPool) const;
    int32_t GetNavalPower() const;
    bool CheckEjectFleets(bool allowCapture);
    bool ExpelFromStructure();
    bool IsEnemyControlled(bool withLoyalty, bool ignoreOwn,
                           TPhaseStackFacts* facts = nullptr) const;
    int32_t GetDetectValue(int32_t kind, bool withSubjects) const;
    bool IsUnwatched(int32_t kind) const;
    bool HasAdjEnemyBombard(int32_t& power) const;
    bool HasAdjFriendlyBombard(int32_t& power) const;
    // A sea region its coasts close to the faction: an enemy group able to
    // bombard stands on a land region next to it (the same test as
    // HasAdjEnemyBombard, straits only under "rulStraitBlockOn").
    bool IsStraitBlocked(TPhaseStackFacts* facts = nullptr) const;
    bool IsOwnedByNonHostile() const;
    bool CanUseRail() const;
    bool HasGarrisonInside() const;
    // The faction's groups here (URegionGroupQueries.cpp): a land group
    // outside the structure on the offensive (posture 0) / defensive (1).
    bool HasOffensiveLandGroup() const;
    bool HasDefensiveLandGroup() const;
    // A land group leaving for the region as its next step, to be put
    // ashore (transport state 5).
    bool HasGroupMovingTo(int32_t regionUID) const;
    // The first group of the longest bombardment range, of the deepest
    // entrenchment above 0 (inside the structure only when asked); nil
    // when none.
    TGroup* GetLongestRangeGroup(bool insideOnly) const;
    TGroup* GetMostEntrenchedGroup(bool insideOnly) const;
    // Aircraft may land here: not a land region without structures, and a
    // group carries "*Airbase*".
    bool HasAirbase() const;
    bool HasAirUnits() const;
    // The naval group that is not fixed with the most free transport
    // capacity, first on ties; nil when none.
    TGroup* GetBestTransportFleet() const;
    // Units built from the definition, plus with combined the entries of
    // combined units made of it.
    int32_t CountUnitsOfDef(const TUnitDef* unitDef, bool withCombined) const;
    // The groups' commanders able to lead the kind (-1 any) of exactly
    // the rank (at least it with orAbove); the text gets "|" and the
    // commander's unit name for each. Their number.
    int32_t ListLeaders(int32_t rank, int32_t kind, std::string& text, bool orAbove) const;
    // Among the commanders of the groups able to lead the kind (0 land,
    // 2 naval), the one that prevails over the others; none when none.
    TSubUnit* GetLeaderByAbi(int32_t kind) const;
    // That leader's best leader ability of the code; none when none.
    TAbiSubU* GetLeaderAbility(int32_t kind, int32_t code) const;
    TGroup* PickRandomGroup(int32_t flags) const;
    TUnit* PickRandomUnit(int32_t subType, bool noLoneLeaders) const;
    int32_t CountUnitsOfSubTypes(const TByteSet& subTypes) const;
    int32_t CountElements(int32_t modelType, bool noSupport, bool noFixed) const;
    int32_t GetPowerOfKind(int32_t kind) const;
    int32_t GetTransportWeightOfKind(int32_t kind) const;
    // The transport weight of the faction's groups of the kind here that
    // can still move (none of their units at a move ratio of 20 or less);
    // a group holding an element that cannot be carried adds -999.
    int32_t GetGroupsTransportWeight(int32_t kind) const;
    std::string GetLocationName(bool cityOnly) const;
    // The map label of the region: the own name of its city, else of its
    // fort, else of its depot, only where that name is not its
    // definition's (empty otherwise), and its pixel width in the font. The
    // width is measured again only when the name or the font changed.
    void GetDisplayName(std::string& name, int32_t& width, const std::string& font);
    TRegion* PickAirReconTarget(int32_t key, int32_t steps);
    int32_t GetAirReconCost(int32_t regionUID) const;
    // (URegionAir.cpp) A land group of the record in the open with posture
    // offensive.
    bool HasOffensiveLandGroupOutside() const;
    // A land group of the record in the open with posture defensive; one
    // whose next step leads into the region.
    bool HasDefensiveLandGroupOutside() const;
    bool HasLandGroupMovingTo(int32_t regionUID) const;
    void SetReconLevel(int32_t level) { SetAirRecoMod(level); }
    int32_t GetReconLevel() const { return AirRecoMod; }
    // The record's planes able to fly a reconnaissance to the target.
    void GetAirReconPlanes(int32_t targetUID, std::vector<TSubUnit*>& planes) const;
    // Adds the record's planes rising against a mission up to the limit of
    // air combat value; the value added.
    int32_t AddAirCounterPlanes(std::vector<TSubUnit*>& planes, int32_t limit) const;

    // --- Leaders of the computer player (URegionAILeaders.cpp)
    // The leader units of the record's groups whose leader has the rank (at
    // least the rank with atLeast) and can lead the kind (-1 any).
    int32_t CountLeaders(int32_t rank, int32_t kind, bool atLeast) const;
    // --- Support reserves and gathering (URegionAISupports.cpp)
    // The region is held by another faction that is not hostile to the
    // record's faction.
    bool IsHeldByFriend() const;

private:
    std::unique_ptr<TExtra> extra_;
    std::unique_ptr<TAIValues> ai_;
    void requestUpdate(int32_t regionUID, int32_t code) const;
    // Set while a saved block is read: the values are restored as saved,
    // without the side effects of the setters.
    bool reading_ = false;
};

class TListRegions {
public:
    explicit TListRegions(TFaction* faction = nullptr) : Faction(faction) {}
    TListRegions(const TListRegions&) = delete;
    TListRegions& operator=(const TListRegions&) = delete;

    TFaction* Faction = nullptr;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The record at a list position; nullptr outside the list.
    TRegion* Get(int32_t index) const;
    // Inserts at its place by UID; a record of a region already held is
    // refused (false, the record stays with the caller).
    bool Add(std::unique_ptr<TRegion>& record);
    // Removes and frees the record.
    void Remove(const TRegion* record);
    void Clear() {
        items_.clear();
        uids_.clear();
        byUID_.clear();
    }
    // The record of the region; with create a missing one is made.
    TRegion* Fetch(int32_t regionUID, bool create);
    // The record of the region, without making one; nullptr when none.
    TRegion* Find(int32_t regionUID) const;
    // Makes a record for every region 0..count - 1 that has none, in one
    // pass.
    void FetchAll(int32_t count);
    // Makes a record for each listed region (in any order, repeats allowed)
    // that has none, in one pass; UIDs outside the map are left out.
    void FetchEach(std::vector<int32_t> regionUIDs);
    void FetchNeighbours();
    bool HasStructureNamed(const std::string& name) const;

private:
    std::vector<std::unique_ptr<TRegion>> items_;
    // The records' UIDs in list order: a new record's place is found without
    // reading the records themselves.
    std::vector<int32_t> uids_;
    // The records by region UID (a region's record is looked up for every
    // group, unit and update that touches the region).
    std::vector<TRegion*> byUID_;
    void index(TRegion* record);
    // Merges new records of the regions (ascending, none held yet) into the
    // list at their places.
    void addNew(const std::vector<int32_t>& missing);
};
