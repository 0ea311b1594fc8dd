// Units: the middle level of the forces. A group holds units; a unit owns
// its elements (sub-units), is built from a unit definition, belongs to one
// faction, stands in one region and is bound to one group (or stands "in
// limbo" without one). Its saved form is the "{Unit}" block inside its
// group's "{Group}" block, nesting its elements' "{SubUnit}" blocks.
//
// A new unit takes its name from its faction's naming rules.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "forces/USubUnit.h"
#include "foundation/UPools.h"

namespace plat {
class TTextWriter;
}
namespace forcestext {
class TLineCursor;
}
class TGroup;
class TFaction;
class TFactions;
class TUnitDef;
class TFactionDef;
class TRegion;
class TBattlePlanDef;

// A spread of hits over a unit's elements.
struct TUnitHits {
    int32_t Hits = 0;
    // No element goes below this percentage of its model's hits.
    int32_t FloorPercent = 0;
    bool Weather = false;
    // Armoured ships in good order lose cohesion instead of hits.
    bool ArmouredShip = false;
    // The caller updates the group once its hits are all dealt: the unit
    // leaves the group as it was (no element goes without a purge).
    bool GroupUpdateLater = false;
};

inline constexpr int32_t UnitSavedIntCount = 22;
inline constexpr int32_t UnitSavedTextCount = 12;
inline constexpr int32_t UnitAbilityKindCount = 27;
// A set of sub-types, orders or families.
using TByteSet = std::bitset<256>;

// The record a unit is created from.
struct TUnitStruc {
    int32_t UID = -2;
    int32_t UnitType = -1;
    int32_t Unused3 = 0;
    int32_t StartSubSpace = -1;
    int32_t Activation = 0;
    int32_t GroupUID = -1;
    int32_t FactionUID = -1;
    int32_t MoveDays = 0;
    std::string Name = "_genName";
    std::string Name2;
    int32_t Supplied = 1;
    int32_t Spare = 0;
    int32_t Unused13 = -1;
    int32_t Unused14 = -1;
    int32_t HideValue = 0;
    int32_t Fixing = 0;
    int32_t GarrisonRegion = -1;
    std::string Unused18;
};
void InitUnitStruc(TUnitStruc& record);

class TUnit {
    // What the daily passes over every stack read of every unit, together at
    // the start: the elements, the holding stack and the kinds of the
    // abilities, then `Supplied` and `StartSubSpace` below.
    std::vector<std::unique_ptr<TSubUnit>> subUnits_;
    TGroup* group_ = nullptr;
    std::array<int8_t, UnitAbilityKindCount> abilityKindCache_{};

public:
    // A bare unit (no UID, no elements): the block reader and the tests
    // build on it.
    TUnit();
    TUnit(int32_t uid, const std::string& name);
    ~TUnit();
    TUnit(const TUnit&) = delete;
    TUnit& operator=(const TUnit&) = delete;
    // Drawn from the pools of the faction being read or built (see
    // TPoolScope), so a faction's units lie together in the order made.
    static void* operator new(size_t size) { return TPoolSet::Allocate(size, alignof(TUnit)); }
    static void operator delete(void* p) noexcept { TPoolSet::Free(p, alignof(TUnit)); }

    // A unit made from the record; nullptr (logged) when the record lacks
    // its UID, faction, unit type or region.
    static std::unique_ptr<TUnit> Create(const TUnitStruc& record);
    // A unit read from a "{Unit}" block; nullptr (logged) when unreadable.
    static std::unique_ptr<TUnit> CreateFromBlock(TStringList* lines);
    // The unit block whose start tag begins the cursor's line, read with its
    // elements in one pass over its lines; it ends at its first line that
    // begins with "{/Unit}". Leaves the cursor on that line, or Done when
    // there is none (nothing read, nothing logged).
    static std::unique_ptr<TUnit> CreateFromBlockAt(forcestext::TLineCursor& lines);

    // ---- Saved integers ---------------------------------------------------
    // (the block's order is the reader's table, not the order here).
    int32_t Supplied = 1;
    int32_t StartSubSpace = -1;
    int32_t UID = -1;
    int32_t UnitType = -1;
    int32_t FormationLevel = 0;
    int32_t Activation = 0;
    int32_t GroupUID = -1;
    int32_t FactionUID = -1;
    int32_t MoveDays = 0;
    // Lives off the land this turn (not saved): set by the supply phases,
    // read by their pillage step.
    uint8_t Foraging = 0;
    int32_t Spare = 0;
    int32_t MoveTarget = -1;
    int32_t HideValue = 0;
    // Turns the unit stays fixed in place; 0 free. Negative values are left
    // alone by the rules that fix units.
    int32_t Fixing = 0;
    int32_t GarrisonRegion = -1;
    int32_t FormationFlag = 0;
    int32_t RedeployFrom = -1;
    int32_t PrevMoveTarget = -1;
    int32_t PrevMoveDays = 0;
    int32_t NewRecruit = 0;
    int32_t TempGarrison = -1;
    int32_t PromoteFlag = 0;
    int32_t Spare2 = 0;
    // 1 while the unit's cost is still to be paid: the recovery pays it
    // before its elements under construction gain strength. Not part of the
    // unit block.
    int32_t Unpaid = 0;
    // ---- Saved texts, in block order --------------------------------------
    std::string Name;
    std::string ShortName;
    std::string CombiName;
    std::string InternalName;
    std::string SpareText;
    std::string CombiList;
    std::string Title;
    std::string PrevTitle;
    std::string GHQTag;
    std::string HQTag;
    std::string PowerTag;
    std::string SpareText2;

    // ---- Not saved ----------------------------------------------------------
    int32_t TargetUID = -1;
    uint8_t SupplyMark = 0;
    uint8_t AIMark = 0;
    int32_t SavedMoveDays = 0;
    int32_t SavedMoveTarget = -1;

    // ---- Elements -----------------------------------------------------------
    int32_t Count() const { return static_cast<int32_t>(subUnits_.size()); }
    // The element at index; nullptr outside the unit.
    TSubUnit* Get(int32_t index) const;
    // Appends the element without a size check (the unit owns it).
    TSubUnit* Add(std::unique_ptr<TSubUnit> element);
    // Appends the element unless the unit is full; false (the element
    // handed back untouched in `element`) when refused.
    bool AddSubUnit(std::unique_ptr<TSubUnit>& element);
    // Compatibility form of Add for callers that build elements by hand.
    TSubUnit* AddSubUnit(std::unique_ptr<TSubUnit>&& element);
    // Takes the element out without freeing it; nullptr when not held.
    std::unique_ptr<TSubUnit> Extract(TSubUnit* element);
    // Frees the element.
    void Delete(int32_t index);
    int32_t IndexOfSubUnit(const TSubUnit* element) const;
    TSubUnit* GetByUID(int32_t uid, bool quiet) const;
    int32_t GetMaxSubUnits() const;
    bool CreateSubUnitsFromDef(int32_t max, int32_t hitsPercent, int32_t xpLevels,
                               int32_t cohesionPercent);
    TSubUnit* CreateSubUnits(int32_t model, int32_t count, int32_t hitsPercent,
                             int32_t cohesionPercent, const std::string& name);

    // ---- Saved block --------------------------------------------------------
    bool Serialize(TStringList* lines);
    bool UnSerialize(TStringList* lines);
    // The block at the writer's indentation, and the block read over its
    // lines where they stand.
    void SerializeTo(plat::TTextWriter& out);
    bool UnSerializeLines(plat::TLineSpan lines);
    void CopyFrom(const TUnit& other);

    // ---- Group binding ------------------------------------------------------
    bool Bind(TGroup* group);
    bool Unbind();
    void SetParentGroupUID(int32_t uid);
    void SetParentGroup(const TFactions* factions);
    TGroup* GetGroup() const { return group_; }
    // Direct link used by the group that holds the unit.
    void SetGroup(TGroup* group) { group_ = group; }
    bool HasMoved() const;
    int32_t cfGetCurrSubSpace() const;

    // ---- Look-ups -----------------------------------------------------------
    const TUnitDef* GetUnitDef() const;
    TFaction* GetFaction() const;
    // The nation the unit is shown under: the definition whose tag its unit
    // definition names (an item of its "OverrideTag" list equal to the
    // owner's tag wins over its "NationTag"); the owner's own definition
    // when no definition has that tag. Looked up at each call: the owner
    // can change and the list is short. Nil without either.
    const TFactionDef* GetOriginFactionDef() const;
    const std::string& GetName() const { return Name; }
    const std::string& GetShortName() const { return ShortName; }
    const std::string& GetTitle() const { return Title; }
    // A GHQ or HQ-tagged unit led by its first element: the leader's title,
    // a blank and the leader model's short name; any other unit: its stored
    // title (empty for most).
    std::string GetHQTitle() const;
    // The unit's picture in the panels: its definition's picture unless a
    // leader heads it whose model uses portraits, then that portrait; a unit
    // without either shows its definition's generic unit portrait.
    std::string GetPortrait() const;
    // The average cohesion its elements regain a day, the leader left out
    // when the unit has one; 0 for a unit without elements, or with a
    // leader and fewer than two.
    double GetAverageCohesionGain() const;
    // Stores the name (line breaks replaced by blanks) when it differs.
    void SetName(const std::string& name);
    // Tells the faction of the unit's group that its names changed.
    void NoteNames() const;
    void SetMoveDays(int32_t days) {
        if (MoveDays != days) MoveDays = days;
    }
    void SetTargetUID(int32_t uid) {
        if (TargetUID != uid) TargetUID = uid;
    }
    void SetSupplyMark(uint8_t mark) {
        if (SupplyMark != mark) SupplyMark = mark;
    }
    TSubUnit* GetLeader() const;
    bool HasLeader() const { return GetLeader() != nullptr; }
    // 100 without a unit leader or when it commands the group; else its
    // offensive (offensive group) or defensive rating x
    // "cbtUnitLeaderBonus" + 100.
    int32_t GetLeaderCommandCoeff() const;
    TSubUnit* GetFirstCombatSubUnit() const;

    // ---- Ordering and kinds -------------------------------------------------
    void SortSubUnits();
    int32_t GetSubType();
    int32_t GetCachedSubType();
    int32_t GetModelType() const;
    int32_t GetDomain() const;
    int32_t GetCommonFamily() const;
    int32_t GetMainFamily() const;

    // ---- Bulk changes -------------------------------------------------------
    void GrantXPLevels(int32_t levels, bool withLeaders, bool leadersOnly);
    void AddHitsPercent(int32_t percent, bool withLeaders, bool leadersOnly);
    void AddCohesionPercent(int32_t percent, bool withLeaders, bool leadersOnly);
    void SetHitsAll(int32_t value);
    void SetCohesionAll(int32_t value);
    void SetBuildFlag(bool on);
    void SnapshotCohesion(const TStackCohesionFacts* facts = nullptr);
    void RollActivation(bool onlyIfInactive);

    // ---- Abilities ----------------------------------------------------------
    // The elements' abilities of the kind with appliance 1 that apply here,
    // the best of each ability family; returns their count.
    int32_t GetUnitAbilities(int32_t kind, std::vector<TAbiSubU*>& list,
                             const TSubUnit* element) const;
    bool HasAbilityKind(int32_t kind);
    void ResetAbilityCache();
    // Sets the activation.
    void SetActivation(int32_t value);

    // ---- Tests and counters -------------------------------------------------
    int32_t GetActivation() const;
    bool IsFixed() const { return Fixing != 0; }
    bool IsSupplied() const { return Supplied == 1; }
    bool IsNewRecruit() const { return NewRecruit == 1; }
    bool IsBuilding() const;
    bool IsGHQUnit() const { return !GHQTag.empty(); }
    bool IsHQTagged() const { return !HQTag.empty(); }
    bool IsCommandTagged() const { return IsGHQUnit() || IsHQTagged(); }
    bool HasGHQSubUnit() const { return CountFamily(11) > 0; }
    bool HasHQSubUnit() const { return CountFamily(12) > 0; }
    // A supply unit: the supply classes (72, 95), and command units where
    // the rules let them carry supply. The AI's split and support phases
    // count these.
    bool IsHQUnit() const;
    // Every element a light warship or light coastal ship (families 93
    // and 97), one leader (family 0) among them tolerated; the transport
    // splits of the naval phases move such units along as escorts.
    bool IsLightWarship() const;
    bool IsFormationUnit() const;
    bool IsValidGHQ() const;
    bool IsValidHQ() const;
    bool IsSupportUnit() const;
    bool IsCombatUnit() const { return !IsSupportUnit(); }
    int32_t GetLeaderRank() const;
    int32_t CountLeaders() const;
    bool HasLeaderAndTroops() const;
    // One element, and that a lone leader.
    bool IsLoneLeader() const;
    int32_t CountFamily(int32_t family) const;
    int32_t CountSubUnitsInFamilies(const TByteSet& families) const;
    int32_t CountTroopsOfSubTypes(const TByteSet& subTypes) const;
    bool HasAttribute(const std::string& text) const;
    int32_t CountAttributeMatches(const std::string& items) const;
    int32_t SumAttributeValue(const std::string& name) const;
    bool IsNonCapturing() const;
    bool CanPillage() const;
    bool IsPillager() const { return CanPillage(); }
    bool CannotCapture() const { return IsNonCapturing(); }
    int32_t GetBlockadeValue() const;
    int32_t GetLenderFactionUID() const;
    int32_t SumHits(bool noSupport) const;
    int32_t GetTotalHits(bool cap) const;
    bool IsDestroyed() const { return GetTotalHits(false) == 0; }
    // No hits left.
    bool IsCadre() const { return GetTotalHits(false) == 0; }
    // At least half of the elements rout (an empty unit counts).
    bool IsMostlyRouting() const;
    int32_t GetDetectLand() const;
    int32_t GetDetectSea() const;
    int32_t GetHideValue() const;
    int32_t GetAverageEvasion() const;
    int32_t GetTransportCapacity() const;
    int32_t GetTransportWeight(bool noType12 = false) const;
    int32_t GetAverageCohesion() const;
    int32_t GetAverageMaxCohesion() const;
    int32_t SumCohesion() const;
    // `facts`: the unit's stack's, gathered once by the caller.
    int32_t GetCohesionPercent(const TStackCohesionFacts* facts = nullptr) const;
    int32_t GetHitsPercent() const;
    // Hits and cohesion as one percentage: with `minimum` (and cohesion on)
    // the lower of the two, else their mean rounded; hits alone with the
    // cohesion rule off.
    int32_t GetCondition(bool minimum) const;
    int32_t GetAverageXPLevel();
    int32_t GetDefSize();
    int32_t GetDefMaxHits() const;
    int32_t GetLeaderBonusPercent() const;
    double CalcPower(const TStackCohesionFacts* facts = nullptr) const;
    int32_t GetPower();
    // The power of the unit's definition at full strength (0 without one).
    int32_t GetFullStrengthPower() const;
    // The power saved with the unit ("#CbtPower#"): set where its faction's
    // power values are computed, and written as it stands.
    void SetSavedPower(int32_t power);
    int32_t GetMenCount() const;
    int32_t GetGunCount() const;
    int32_t GetHorseCount() const;
    int32_t GetPlaneCount() const;
    int32_t GetArmorCount() const;
    int32_t GetTruckCount() const;
    int32_t GetShipCount() const;
    bool IsFamilyProfileA() const;
    bool IsFamilyProfileB() const;
    bool IsFamilyProfileC() const;
    bool IsInBuildArea() const;
    bool HasObsoleteModels() const;
    bool HasSameNationTag(const TUnit& other) const;
    bool IsMostlyFlagged() const;
    int32_t CountDefElementsOfSubTypes(const TByteSet& subTypes) const;
    // Clears the map and counts the elements per model UID.
    void GetModelCounts(TDoubleList& counts) const;
    // Clears the GHQ tag only: the HQ stacks linked to this GHQ keep their
    // link (nothing detaches them yet).
    void ClearGHQTag();
    // Sets the HQ tag; a change makes the faction's command table stale, as
    // the tag names the GHQ the unit's stack attaches to.
    void SetHQTag(const std::string& tag);
    // Every element takes the model (when not -1), else an upgrade of its
    // own model when that is defined, else keeps it. Standard order: the
    // training upgrade when preferAlternative, else the technology upgrade.
    // Script order: the technology upgrade when preferAlternative, else the
    // training upgrade.
    enum class TUpgradeOrder { Standard, Script };
    void UpgradeModels(bool preferAlternative, int32_t model,
                       TUpgradeOrder order = TUpgradeOrder::Standard);

    // ---- Random picks (nullptr when nothing qualifies) ----------------------
    TSubUnit* PickRandomSubUnit(bool noLeaders) const;
    TSubUnit* PickRandomSubUnitOfSubTypes(const TByteSet& subTypes, bool noLeaders) const;
    TSubUnit* PickRandomSubUnitWithAttribute(const std::string& attribute, bool byHits,
                                             bool byValue) const;

    // ---- Movement: costs, their cache, barred regions and paths -------------
    void ResetMove();
    void SaveMove();
    void RestoreMove();
    // The element the unit moves at: the slowest one that is no lone
    // leader (the higher move-type rank on a tie); nullptr (logged) when
    // the unit is empty.
    TSubUnit* GetMoveSubUnit() const;
    int32_t GetMoveType() const;
    // 0 while an element is being built; else the lowest model move ratio,
    // at most 100.
    int32_t GetMinMoveRatio() const;
    void ResetTerrainCache();
    int32_t GetTerrainMoveBonus(int32_t terrain);
    int32_t CalcTerrainMoveBonus(int32_t terrain) const;
    bool IsRegionBarred(int32_t region) const;
    bool CanEnterRegion(int32_t region, bool groupMove);
    // Days to step from one region into another; ImpassableCost when the
    // step cannot be made. While a turn is resolved the first answer of the
    // turn for a step (and the crossing flag, and whether the AI's terms
    // were in it) is kept and given again, until the unit's stack changes
    // (TGroup drops the kept answers of its units then).
    int32_t GetMoveCost(int32_t from, int32_t to, bool useCrossings);
    // The node-cost callback of the faction's path finder.
    int32_t GetNodeCost(int32_t fromRegion, int32_t toRegion);
    // Whether a path leads from one region to the other; the path's region
    // UIDs go to `path` when given.
    bool PathExists(int32_t from, int32_t to, bool flag, TIntList* path);
    // Marks (by region UID) the regions no PathExists search from `from`
    // can reach with this unit's node costs as they stand (see
    // TPathFinder::MarkOutOfReach); false when it cannot tell.
    bool MarkOutOfReach(int32_t from, std::vector<uint8_t>& outOfReach);
    void ClearMoveCostCache() { moveCostCache_.clear(); }
    int32_t MoveCostCacheSize() const { return static_cast<int32_t>(moveCostCache_.size()); }

    // ---- Power, strength and construction -------------------------------------
    int32_t GetPowerRank() { return std::min(30, GetPower() + 1); }
    int32_t CalcDefPower() const;
    int32_t GetHitsPercent(bool byDefinition) const;
    int32_t GetStrengthPercent(bool minimum) const;
    bool CompleteBuild();
    int32_t GetBuildTimeLeft() const;
    int32_t GetBuildPercent() const;
    double GetAverageBuildRate() const;

    // ---- Supplies (type 0 general supply, 1 ammunition, 2 power) ---------------
    int32_t AddSupplies(int32_t type, int32_t points);
    int32_t RemoveSupplies(int32_t type, int32_t points);
    void BalanceSupplies();
    int32_t GetSupExcess(int32_t type, bool balanceFirst);
    int32_t GetSupFreeStorage(int32_t type);
    int32_t GetSupplyPercent(int32_t type) const;
    bool IsFullySupplied(int32_t type, bool balanceFirst);
    bool HasNoSupplyShortage();
    bool NeedsSupplies();
    bool ConsumeSupplies(int32_t type);
    bool TakeSupplies(int32_t type, int32_t points);
    int32_t GetTotalCurrentSupplies(int32_t type) const;
    int32_t GetTotalSuppliesStorage(int32_t type) const;
    double GetTotalSupUsage(int32_t type) const;
    int32_t GetHarshWeatherBonus() const;
    int32_t GetWeatherSupplyAbility(int32_t& sum) const;

    // ---- Combined units (UUnitCombi.cpp) --------------------------------------
    // CombiList holds one entry per absorbed unit, each ended by "&":
    // "name|unit definition UID|title|element UIDs separated by blanks".
    struct TCombiEntry {
        std::string Name;
        int32_t DefUID = -1;
        std::string Title;
        std::string Elements;
    };
    // The "&"-ended entries of the list, without their "&".
    std::vector<std::string> GetCombinationEntries() const;
    static TCombiEntry ParseCombination(const std::string& entry);
    // The number of entries; a unit with at least one is a combined unit.
    int32_t GetCombinedCount() const;
    // The definition UID of the entry and its fields; -1 for an index
    // outside the list or an entry whose definition does not exist (that
    // entry alone is dropped, logged).
    int32_t GetCombinedUnitInfos(int32_t index, std::string& name, std::string& elements,
                                 std::string& title);
    const TUnitDef* GetCombinationDef(int32_t index) const;
    std::string GetFirstCombinationName() const;
    // Whether an entry lists the element UID (whole UIDs only).
    bool IsInCombination(int32_t uid) const;
    std::string GetCombinationNameOf(int32_t uid) const;
    void SetCombination(int32_t index, const std::string& name, const std::string& elements,
                        const std::string& title);
    void AddCombination(TUnit& unit);
    void DeleteCombination(int32_t index);
    bool RemoveCombination(const std::string& name);
    // Frees the elements listed under every combination entry of the name
    // and deletes those entries; the number of elements freed.
    int32_t RemoveCombinedByName(const std::string& name);
    void PruneCombinationUIDs();
    // Merging and splitting.
    bool CanCombine(const std::vector<TUnit*>& list) const;
    bool CanCombineWith(TUnit* unit) const { return CanCombine({unit}); }
    bool Combine(const std::vector<TUnit*>& list, bool record, bool force);
    bool CombineWith(TUnit* unit, bool record, bool force) {
        return Combine({unit}, record, force);
    }
    // Reinforcement. Elements are missing from the unit's own part (its
    // definition's complement) or from an entry (the entry definition's).
    bool CanTakeMoreSubUnits();
    // The model (as the faction now fields it) of a missing element of the
    // family, the own part first; -1 when none is missing.
    int32_t GetMissingModel(int32_t family);
    // One new element of the missing model, at full hits and cohesion,
    // listed in the first entry that calls for it; nullptr when none.
    TSubUnit* AddMissingSubUnit(int32_t family);
    TSubUnit* AddReplacement(int32_t family) { return AddMissingSubUnit(family); }
    bool NeedsReplacements() { return CanTakeMoreSubUnits(); }
    bool IsLastCombinationValid() const;
    bool SplitLastCombination(bool byOwnSize, bool updateGroup);
    TUnit* SliceToElements(bool leadersOnly);
    void CheckCombinations();
    bool CheckLeaderConsistency();
    void CheckNames();
    std::string GetLeaderNationTags() const;
    int32_t GetCmdCost() const;
    // The elements per model UID (model -> count), emptied first.
    void CountModels(TDoubleList& counts) const { GetModelCounts(counts); }
    // Every element's cohesion and maximum become its turn-start values.
    void StoreTurnStartCohesion() { SnapshotCohesion(); }
    // Takes the state of another unit (not its elements, UID or group).
    void AssignFrom(const TUnit& other) { CopyFrom(other); }

    // Marks the cached values stale.
    void ResetCaches();
    void InitCaches();

    // --- Losses (UUnitLosses.cpp). Result codes of the purge family: 0 an
    // element other than a destroyed leader is left, 1 the unit is empty
    // (its caller deletes it), 2 only destroyed leaders are left.
    //
    // Spreads the hits one by one over the elements, weighted by their hits
    // (troops before lone leaders); an element at the floor percentage of
    // its model's hits takes no more.
    int32_t ApplyHits(const TUnitHits& record);
    // Removes the destroyed elements but leaders and, while the faction's
    // loss cause is not 6, records them in the faction's loss list; their
    // slots in `list` become null. A unit keeping troops and its one
    // leader gets that leader back at 1 hit.
    int32_t CheckDamages(std::vector<TSubUnit*>* list, bool updateGroup);
    int32_t PurgeDestroyedSubUnits(bool updateGroup);
    // The fate of leaders whose troops are gone: killed, taken prisoner,
    // escaped to a friendly city, or lost (result 1: delete the unit). A
    // leader taken or escaped leaves his stack, which may be left empty:
    // never removed here, its caller removes it once it lets go.
    int32_t HandleLoneLeaders();
    int32_t GetEscapeChance() const;
    // A friendly city region within the short, then the long redeploy
    // distance, not occupied and reachable; drawn at random.
    TRegion* GetRegionForInstantRedeploy(TIntList* list);
    bool Evacuate(TRegion* region);
    int32_t TakePrisoner(TFaction* captor, int32_t regionUID);
    // Losses without supply; the hits lost.
    int32_t ApplyAttrition(int32_t regionUID);
    // Cohesion and hits lost in a hostile region ("HardAttrition"); the
    // number of losses applied.
    int32_t ApplyRegionLosses(int32_t regionUID);

    // --- Battle values of the unit (UUnitLosses.cpp) ---------------------
    // The rounded mean protection of the elements where the group stands:
    // own protection, the group's battle bonus, the ground's protection
    // (fort ground times the fort's level, 1 once breached; city ground)
    // for the posture, and the trench (at most "cbtMaxEntrenchNotArt"
    // for all but artillery) unless offensive. 0 without elements.
    int32_t GetAverageProtection();
    // The weight of the unit's assault: the sum of the signatures of the
    // elements that can assault on the group's battleground (and pass the
    // filter when one is given), each by its share of hits, scaled by the
    // plan's signature percentage for the families it admits; 1..256.
    int32_t GetAssaultSignature(bool (*filter)(const TSubUnit&), const TBattlePlanDef* plan);
    // The same weight on the given battleground (terrain UID).
    int32_t GetBattleSignature(int32_t terrain, const TBattlePlanDef* plan,
                               bool (*filter)(const TSubUnit&) = nullptr) const;

private:
    // A block's values as read, before they replace anything.
    struct TBlockRead;
    // From the line after the start tag to the block's end: its first line
    // that begins with "{/Unit}" (endsAtTag; the cursor left on it), or the
    // cursor's end. False when an end tag was looked for and not found.
    bool readBlock(forcestext::TLineCursor& lines, bool endsAtTag, TBlockRead& read);
    // The block read and taken; its end line is lastLine, or with none the
    // first line that begins with "{/Unit}".
    bool readLines(forcestext::TLineCursor& lines, std::string_view startLine,
                   const std::string_view* lastLine);

    bool qualifies(const TSubUnit& element, bool withLeaders, bool leadersOnly) const;
    // All but at most one element of the families, that one of the odd ones.
    bool familyProfile(std::initializer_list<int32_t> families,
                       std::initializer_list<int32_t> odd) const;
    TSubUnit* drawFrom(TRandomBag& bag) const;
    TRegion* redeployRegion(TIntList* list);

    std::vector<int32_t> terrainMoveBonus_;
    int32_t subTypeCache_ = -1;
    int32_t powerCache_ = -1;
    int32_t xpLevelCache_ = -1;
    int32_t defSizeCache_ = -1;
    // First move cost of the turn per step, keyed by from, to and flags.
    std::unordered_map<uint64_t, int32_t> moveCostCache_;
};

// The 52 known family classes in the order a unit lists its elements.
const std::array<int32_t, 52>& KnownFamilies();
bool IsKnownFamily(int32_t family);

// How strongly a move type sets the pace of a unit or group: the highest
// ranked element's move type is the unit's, the highest unit's the group's.
int32_t MoveTypePriority(int32_t moveType);
