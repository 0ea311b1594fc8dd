// Sub-units (elements): the smallest pieces of a force, one regiment,
// battery, ship, air wing or leader each. An element is an instance of a
// unit model, which gives its fixed values; the element carries what changes
// during a game (hits, cohesion, experience, stocks, a leader's promotions
// and personal variations) and computes every combat, leader and supply
// value on demand from its model, its faction's modifiers, its experience
// and its situation. Only the experience level is cached.
//
// The element's saved form is the "{SubUnit}" block, written inside its
// unit's "{Unit}" block.
//
// The combat, leader and experience values live in USubUnitValues.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forces/UForcesText.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UPools.h"
#include "gamedb/UAbilityDef.h"
#include "platform/StringList.h"

namespace plat {
class TTextWriter;
}
class TModel;
class TUnit;
class TAIAgent;
class TGroup;
class TFaction;
class TArea;
class TStackMaxCohesion;
class TSubUnit;

// An element's cohesion as it reads: an integer. Only the element's setters
// write it, so their rules (a leader stands at his maximum, no value below
// 0) hold for every write.
class TSubUnitCohesion {
public:
    constexpr operator int32_t() const { return value_; }

private:
    friend class TSubUnit;
    int32_t value_ = 0;
};

// What an element's maximum cohesion reads of its stack and of the stack's
// faction, the same for every element of the stack until the stack moves or
// the faction's morale changes: a walk over a stack's elements takes it once.
struct TStackCohesionFacts {
    const TGroup* Group = nullptr;
    const TArea* Theater = nullptr;  // of the stack's region
    int32_t MoraleEfficiency = 100;  // of the stack's faction
    // When set, the maximum cohesion is answered by this memo of the stack;
    // facts that carry it are good only while the memo lives.
    TStackMaxCohesion* Known = nullptr;
    // When set, the stack's abilities are answered by this memo of the
    // stack (the facts of its own elements only).
    TStackMaxCohesion* Abilities = nullptr;
};

// Range kinds of the fire values: a distance (0 or more) or one of these.
inline constexpr int32_t RangeClose = -1, RangeShort = -2, RangeMedium = -3, RangeLong = -4;
// An entry of the terrain ability cache not computed yet.
inline constexpr int32_t TerrainAbiStale = INT32_MIN;
inline constexpr int32_t SubUnitSavedIntCount = 27;

// An element block as its unit's reader found it, before it replaces
// anything: the integers it carries (the first IntsRead of the saved ones),
// its name, and the lines its tags stood on (views into the lines read).
struct TSubUnitBlock {
    std::array<int32_t, SubUnitSavedIntCount> Ints{};
    size_t IntsRead = 0;
    std::string Name;
    std::string_view StartLine, EndLine;
};

// The record an element is created from.
struct TSubUnitStruc {
    int32_t UID = -2;
    int32_t ModelUID = 0;
    int32_t HitsPct = -1;  // -1 full
    int32_t XP = 0;
    int32_t Reserved5 = 0;
    int32_t Reserved6 = 0;
    int32_t Supply = -1;  // -1: the element's storage
    int32_t Ammo = -1;
    int32_t Power = -1;
    int32_t NoSupplyCount = 0;
    int32_t CohesionPct = -1;  // -1 full
    std::string Name = "_genName";
    int32_t FactionUID = -1;
    int32_t ParentUnitUID = -1;
    int32_t DeathChanceOffset = 0;
    int32_t SeniorityOffset = 0;
    int32_t Reserved17 = 0;
    int32_t Promotable = 1;
    int32_t Reserved19 = 0;
    int32_t AirMissions = 0;

    // Back to the defaults above.
    void Init() { *this = TSubUnitStruc(); }
};

class TSubUnit {
public:
    // A bare element (model 0, no UID): the readers and the tests build on
    // it.
    TSubUnit();
    // A bare element of a UID and a model, full of nothing: hits and the
    // other values 0 until set.
    TSubUnit(int32_t uid, int32_t modelUID);
    ~TSubUnit();
    TSubUnit(const TSubUnit&) = delete;
    TSubUnit& operator=(const TSubUnit&) = delete;
    // Drawn from the pools of the faction being read or built (see
    // TPoolScope), so a faction's elements lie together in the order made.
    static void* operator new(size_t size) { return TPoolSet::Allocate(size, alignof(TSubUnit)); }
    static void operator delete(void* p) noexcept { TPoolSet::Free(p, alignof(TSubUnit)); }

    // An element made from the record for a unit (which may be nullptr).
    // nullptr, with the reason logged, when the record cannot make one: a
    // UID that cannot be given, an unknown model, no faction.
    static std::unique_ptr<TSubUnit> Create(TUnit* unit, const TSubUnitStruc& record);
    // An element read from a "{SubUnit}" block; nullptr (logged) when the
    // block cannot be read.
    static std::unique_ptr<TSubUnit> CreateFromBlock(int32_t factionUID, int32_t parentUnitUID,
                                                     const TStringList& lines);

    // ---- What a walk over many elements reads, kept together at the start -
    // The daily cohesion pass reads the faction, model, cohesion, experience
    // level, raising flag and unit of tens of thousands of elements every
    // day, and each line fetched from memory is most of its cost: these 32
    // bytes lie within one line for most elements of a pool. A whole-map
    // selection reads the unit, the UID and the name, next.
    int32_t FactionUID = -1;
    // Saved lines 2 and 10.
    int32_t ModelUID = 0;
    TSubUnitCohesion Cohesion;

private:
    mutable int32_t XPLevel_ = -1;

public:
    int32_t BuildFlag = 0;
    int32_t ParentUnitUID = -1;

private:
    // The cached holding unit; cleared when the element changes unit.
    mutable TUnit* unitRef_ = nullptr;
    // The model found for ModelUID, beside the UID it was found for: the
    // values of an element ask for their model about a thousand times a
    // turn. Keyed on the UID, so a write of ModelUID by any path (the block
    // reader writes it through a pointer) finds the model anew; only a model
    // at its own index is kept. The list never drops a model while a game's
    // elements live: a new game object loads its lists after the old game
    // is freed, and models are only ever added.
    mutable const TModel* model_ = nullptr;
    mutable int32_t modelFor_ = 0;

public:
    // Saved line 1.
    int32_t UID = -1;
    // The element's name (saved line 28); empty until first read.
    std::string Name;

    // ---- The other saved integers ---------------------------------------------
    // (the block's order is the reader's table, not the order here).
    int32_t Hits = 0;
    int32_t XP = 0;
    int32_t Supply = 0;
    int32_t Ammo = 0;
    int32_t Power = 0;
    int32_t NoSupplyCount = 0;
    int32_t StrategicBonus = 0;
    int32_t OffensiveBonus = 0;
    int32_t DefensiveBonus = 0;
    int32_t SeniorityOffset = 0;
    int32_t POLBonus = 0;
    int32_t Promotable = 1;
    int32_t StrategicVar = 0;
    int32_t OffensiveVar = 0;
    int32_t DefensiveVar = 0;
    int32_t DeathChanceOffset = 0;
    int32_t Promotions = 0;
    int32_t RefitFlag = 0;
    int32_t AirMissions = 0;
    int32_t OffspringCount = 0;
    int32_t SpawnerUID = 0;
    int32_t LenderFactionUID = 0;
    int32_t AuxValue = 0;

    // ---- Not saved --------------------------------------------------------
    // A leader's seniority points of the turn (battles earn them); turned
    // into seniority after the days.
    int32_t LeaderMerit = 0;
    std::vector<std::unique_ptr<TAbiSubU>> Abilities;
    TIntList AbiParamList;
    // UIDs of the AI agents hosted by this leader (the agents live in the
    // faction's AI guide, which may drop them).
    std::vector<int32_t> HostedAgents;
    // Battle state, set and read by the battle resolution.
    uint8_t InBattle = 0;
    uint8_t HasFired = 0;
    uint8_t Broken = 0;
    int32_t BattleValue3 = 0;
    int32_t DamageTaken = 0;
    uint8_t TransportElement = 0;
    uint8_t RailCapable = 0;
    uint8_t RiverCapable = 0;
    int32_t CohesionAtStart = 0;
    int32_t MaxCohesionAtStart = 0;
    int32_t TrafficLoss = 0;

    // ---- Saved block ------------------------------------------------------
    // Appends the "{SubUnit}" block to lines.
    bool Serialize(TStringList* lines) const;
    // Writes the block at the writer's indentation.
    void SerializeTo(plat::TTextWriter& out) const;
    // Reads a list holding exactly one block; false (logged, the element as
    // it was) when it cannot.
    bool UnSerialize(int32_t factionUID, int32_t parentUnitUID, TStringList* lines);
    // The same over the block's lines where they stand.
    bool UnSerializeLines(int32_t factionUID, int32_t parentUnitUID, plat::TLineSpan lines);
    // The field table of the block's head (its integers, then its name),
    // reading into `block`.
    static forcestext::TBlockHead BlockHead(TSubUnitBlock& block);
    // Takes a block read so: false (logged, the element as it was) when its
    // tags are not the block's. The name is moved out of the block. `unit`,
    // when given, is the unit being read that the element goes into: the
    // element's values are worked out with it (and its group, if any)
    // rather than by searching the faction's groups for the unit's UID.
    bool ApplyBlock(int32_t factionUID, int32_t parentUnitUID, TSubUnitBlock& block,
                    TUnit* unit = nullptr);

    // ---- Look-ups ---------------------------------------------------------
    // The model of ModelUID; model 0 for a UID outside the list (valid UIDs
    // are 0 .. count - 1); nullptr without models.
    const TModel* GetModel() const {
        if (modelFor_ == ModelUID && model_) [[likely]]
            return model_;
        return findModel();
    }
    // Whether ModelUID names a model of the list.
    bool HasValidModel() const;
    TAssets GetCost() const;
    int32_t GetModelType() const;
    int32_t GetDomain() const;
    bool IsLandDomain() const { return GetDomain() == 0; }
    bool IsNavalDomain() const { return GetDomain() == 2; }
    bool IsAirDomain() const { return GetDomain() == 1; }
    TFaction* GetFaction() const;
    TUnit* GetUnit() const;
    TGroup* GetGroup() const;
    int32_t GetUnitStartRegion() const;
    // Name; when empty the model's name is stored first.
    const std::string& GetName();
    std::string GetName() const;
    // Sets the name, line breaks replaced by blanks.
    void SetName(const std::string& name);
    std::string GetNationTag(bool raw) const;
    std::string GetTitle() const;
    std::string GetSymbolImage() const;
    const std::string& GetAttributes() const;
    bool HasAttribute(const std::string& text) const;
    int32_t GetAttributeValue(std::string_view name) const;
    bool MatchesAttribute(const std::string& list) const;
    int32_t GetWinterResist() const;
    int32_t GetTropicResist() const;
    int32_t GetDesertResist() const;
    // Weather losses. The percentage of a loss the element takes in its
    // region's harsh weather (at least 0): 100 without group or unit, for a
    // group without faction and without harshness; otherwise the group's
    // weather bonus (with group) and the unit's (with unit), both abilities
    // of kind 24, scale it. The climate resistances do not enter it yet.
    int32_t GetWeatherFactor(bool group, bool unit) const;
    // n hits (n cohesion) scaled by the weather factor, rounded by a die,
    // come off the element, never below 0; true when none are left.
    bool LoseHits(int32_t n, bool group, bool unit);
    bool LoseCohesion(int32_t n, bool group, bool unit);

    // ---- Abilities --------------------------------------------------------
    void BuildAbilities();
    int32_t GetAbiLevel(const TAbiSubU& holder) const;
    int32_t GetAbiUses(const TAbiSubU& holder) const;
    // The holders of the kind and appliance with a level above 0 that work
    // now, their current level and uses refreshed; appended to list.
    // Appliance AbiAnyAppliance takes the kind whatever the ability acts on.
    void GetAbilities(int32_t kind, int32_t appliance, bool clear,
                      std::vector<TAbiSubU*>& list) const;
    TAbiSubU* GetBestAbility(int32_t kind, int32_t appliance) const;
    TAbiSubU* GetAbiForList(int32_t kind, int32_t value) const;
    int32_t GetTerrainAbiBonus(int32_t terrain) const;
    void ClearTerrainAbiCache();
    bool AddHostedAgent(int32_t agentUID);
    bool RemoveHostedAgent(int32_t agentUID);
    void ClearHostedAgents() { HostedAgents.clear(); }
    // Whether one of the agents this leader hosts is active, and the
    // active one of the highest priority (the first on ties; none without).
    bool HostsActiveAgent() const;
    TAIAgent* GetTopActiveAgent() const;

    // ---- Hits and cohesion ------------------------------------------------
    void SetHits(int32_t value);
    int32_t GetHitsPercent() const;
    void SetHitsPercent(int32_t percent);
    void AddHitsPercent(int32_t percent);
    bool IsDestroyed() const { return Hits <= 0; }
    // The cohesion the rules read: the stored value plus the faction's
    // battle modifier, at least 0. Changes start from the stored value.
    int32_t GetCohesion() const;
    // The same, the faction of the element's own stack given: a walk over a
    // stack's elements does not look the element's faction up again for
    // each one (an element of another faction still is).
    int32_t GetCohesion(const TFaction* stackFaction) const;
    void SetCohesion(int32_t value);
    // The same, a leader's maximum read through `facts` (its stack's, when
    // the caller gathered them once for all its elements).
    void SetCohesion(int32_t value, const TStackCohesionFacts& facts);
    // Stores the value as it is: no leader's rule, no floor.
    void StoreCohesion(int32_t value);
    // `facts`: the element's stack's, when the caller gathered them once for
    // all its elements.
    int32_t GetCohesionPercent(bool atStart = false, const TStackCohesionFacts* facts = nullptr);
    void SetCohesionPercent(int32_t percent);
    void AddCohesionPercent(int32_t percent);

    // ---- Model mirrors ----------------------------------------------------
    bool IsSupport() const;
    bool IsCombat() const { return !IsSupport(); }
    int32_t GetWeight() const;
    bool IsLandLeader() const;
    bool IsNavalLeader() const;
    int32_t GetFamily() const;
    int32_t GetSubType() const;
    int32_t GetMoveType() const;
    int32_t GetMoveRatio() const;
    int32_t GetCombatDeathChance() const;
    int32_t GetBaseCohLoss() const;
    int32_t GetBaseAttrition() const;

    // ---- Model changes ----------------------------------------------------
    // Refused (warned) when it would turn a leader into a non-leader or,
    // from another model than 0, a non-leader into a leader.
    bool SetModelUID(int32_t model);
    // Valid UIDs are 0 .. model count - 1; any other is warned and ignored.
    bool ChangeModelType(int32_t model, bool rename);

    // Takes the model of the model's technology upgrade (when it has one),
    // then the newest model the faction fields for that line. Warned and
    // false without faction.
    bool DoTechUpgradeUntilNotObsolete(bool rename);

    // ---- Stocks (supply, ammunition, power) --------------------------------
    int32_t SupplyStore() const;
    int32_t AmmoStore() const;
    int32_t PowerStore() const;
    // Usages per period (at least 0); the rounded usage of a stock type
    // (power counts 0).
    double SupplyUsage() const;
    double AmmoUsage() const;
    double PowerUsage() const;
    int32_t GetRoundedUsage(int32_t type) const;
    double GetSupplyDays() const;
    double GetAmmoDays() const;
    double GetPowerMissing() const;
    void ConsumePower();
    void RefillPower();
    // The stock of the type above its limit (type 0 and 1 their rounded
    // usage, type 2 nothing) is removed and returned; an unknown type is
    // logged and gives 0.
    int32_t GiveExcess(int32_t type);
    int32_t GetStock(int32_t type) const;
    void SetStock(int32_t type, int32_t value);
    int32_t GetStorage(int32_t type) const;

    // ---- Movement: day costs and ratios (ImpassableCost when blocked) ----
    int32_t GetTerrainDayCost(int32_t terrain, int32_t weather) const;
    // fromRegion -1 when unknown.
    int32_t GetDayCost(int32_t region, int32_t terrain, bool groupMove, int32_t fromRegion) const;
    int32_t GetFinalMoveRatio(int32_t region) const;
    int32_t GetFinalMoveRatio_ForCrossing(int32_t terrain) const;
    int32_t GetMoveCost(int32_t fromRegion, int32_t region) const;
    int32_t GetCrossingCost(int32_t terrain, int32_t fromRegion, int32_t region) const;
    int32_t GetTerrainValue(int32_t terrain, int32_t weather) const;

    // ---- Combat values ----------------------------------------------------
    int32_t GetRangeKind(int32_t distance) const;
    int32_t OffFire(int32_t range) const;
    int32_t DefFire(int32_t range) const;
    int32_t Initiative(int32_t range) const;
    int32_t Range(int32_t range) const;
    int32_t ROF(int32_t range) const;
    int32_t Penetration(int32_t range) const;
    int32_t DmgDone(int32_t range) const;
    int32_t CohDone(int32_t range) const;
    int32_t Protection() const;
    int32_t Assault(bool attacking) const;
    int32_t AsltDmgDone(int32_t range = RangeClose) const;
    int32_t AsltCohDone(int32_t range = RangeClose) const;
    int32_t TQ(const TStackCohesionFacts* facts = nullptr) const;
    int32_t Police() const;
    // With the facts of the element's own stack, its maximum cohesion is
    // not looked up again.
    int32_t Patrol(const TStackCohesionFacts* facts = nullptr) const;
    int32_t Evasion() const;
    int32_t DetectLand() const;
    int32_t DetectSea() const;
    int32_t HideValue() const;
    int32_t MaxHits() const;
    int32_t MaxCohesion() const;
    // The same from facts taken of this element's stack at this moment.
    int32_t MaxCohesion(const TStackCohesionFacts& facts) const;
    static TStackCohesionFacts StackCohesionFacts(TGroup& g);
    // The same with the theater of the stack's region given (null: none),
    // for a walk that looks each region's theater up once.
    static TStackCohesionFacts StackCohesionFacts(TGroup& g, const TArea* theater);
    // The same with the stack's faction's morale efficiency given as well,
    // for a walk that takes it once for a run of that faction's stacks.
    static TStackCohesionFacts StackCohesionFacts(TGroup& g, const TArea* theater,
                                                  int32_t moraleEfficiency);
    int32_t CohMove() const;
    int32_t AtrMove() const;
    int32_t Blockade() const;
    int32_t GetCbtSignature() const;
    // The air combat value, its ace bonus included: 0 below the ace
    // level.
    int32_t AirCombat() const;
    int32_t GetAceBonus() const;
    int32_t AirRecon() const;
    int32_t AirSpotting() const;
    int32_t AirBombing() const;
    int32_t AirBestValue() const;
    int32_t AirTacRange() const;
    int32_t AirMissionCount() const;
    int32_t GetAvailableMissions() const;
    int32_t GetMissionGrade(int32_t missionType, int32_t needed) const;
    bool IsOutsideHome() const;
    bool IsInHomeArea() const;
    int32_t GetMenCount() const;
    int32_t GetGunCount() const;
    int32_t GetHorseCount() const;
    int32_t GetPlaneCount() const;
    int32_t GetArmorCount() const;
    int32_t GetTruckCount() const;
    int32_t GetShipCount() const;
    double GetCombatPower(const TStackCohesionFacts* facts = nullptr) const;
    int32_t GetLeaderPower() const;
    int32_t GetLeaderValue() const;
    // 50 at a quarter of the hits or less, 75 at half or less, else 100:
    // what the element's losses leave of its combat values.
    int32_t GetHitsEfficiency() const;
    // The percentage an element without general supply loses in combat
    // (its model's "SupCbtPen").
    int32_t GetSupplyCombatPenalty() const;
    // The cohesion share (0..100) with `bonus` added to both the current
    // and the maximum cohesion; 100 without the cohesion rule or for the
    // leaders' family 0.
    int32_t GetEffCohesionPercent(int32_t bonus) const;
    // What the cohesion leaves of the combat values (percent): 100 without
    // the cohesion rule, 0 without cohesion; below 40 % effective cohesion
    // at range (60 % in an assault) half the shortfall is lost.
    int32_t GetCohesionCombatCoeff(int32_t range, int32_t bonus) const;
    int32_t GetMoralePercent(int32_t base) const;
    int32_t GetFireEfficiency(int32_t side, int32_t base) const;
    bool PassesCohesionTest(int32_t base) const;
    // What the losses leave of the combat values (GetHitsEfficiency).
    int32_t GetLossesCoeff() const { return GetHitsEfficiency(); }
    // The element holds under fire: always without the cohesion rule;
    // else a d100 at or below its hold chance (RoutHoldChance).
    bool PassesRoutTest(int32_t bonus) const;
    // The hold chance 0..100 of the rout test: 25, half the effective
    // cohesion share, half the share of hits left, 5 per troop-quality
    // point above 5 and per quality point (Disc) of the group's battle
    // bonuses, and bonus / 5.
    int32_t RoutHoldChance(int32_t bonus) const;

    // ---- Battle rounds (UGroupCombat.cpp) -----------------------------------
    // False for a "*SkipAssault*" element on city ground or fort ground
    // (unbreached fort only with "cbtSkipCavOnAssaultFortNB") under the
    // matching "cbtSkipCavOnAssault..." option.
    bool CanTakePartInRound(int32_t terrain) const;
    // The frontage the element fills on the battleground: the terrain's day
    // cost for its move type, x 1.33 for a land element of a stack bound to
    // the region in the open.
    int32_t GetBattleFrontage(int32_t terrain, int32_t weather) const;
    // The round's quality test: a d10 not above the troop quality.
    bool CheckBattleTQ() const;

    // ---- Experience -------------------------------------------------------
    int32_t GetProgRate() const;
    // Worked out on first use and kept: a walk over elements reads it of
    // each one.
    int32_t GetXPLevel() const {
        if (XPLevel_ == -1) XPLevel_ = calcXPLevel();
        return XPLevel_;
    }
    int32_t GetNextLevelXP() const;
    void SetXP(int32_t value);
    // Marks the cached level stale (the faction's modifiers changed).
    void ResetXPLevel() { XPLevel_ = -1; }

    // ---- Leaders ----------------------------------------------------------
    bool IsLeader() const;
    bool IsLoneLeader() const;
    bool IsLeaderForKind(int32_t groupKind) const;
    bool IsGHQLeader() const;
    int32_t Strategic() const;
    int32_t Offensive() const;
    int32_t Defensive() const;
    int32_t GetLeaderRank();
    int32_t GetLeaderRank() const;
    int32_t GetSeniority();
    int32_t GetSeniority() const;
    int32_t GetDeathChance();
    int32_t POLValue() const;
    int32_t GetCommand() const;
    bool LeaderIsPrevalent(TSubUnit* other, int32_t groupKind, bool ghq);
    bool HasPromotionPath() const;
    bool CanBePromoted() const;
    // (USubUnitLeaders.cpp) A two-star leader may be promoted to fill a
    // missing rank; promoting him.
    bool CanFillRank() const;
    bool PromoteToFillRank();
    // A plane's reconnaissance value.
    int32_t GetReconValue() const;
    bool Promote();
    void RandomizeLeader();

    // ---- Cohesion regain and build ----------------------------------------
    double GetCohesionRegain() const;
    // The same with the element's maximum cohesion already known (a walk
    // over a stack's elements computes it once), and the faction's morale
    // efficiency read from the facts when they are of this element's stack.
    double GetCohesionRegain(int32_t maxCohesion, const TStackCohesionFacts* facts = nullptr) const;
    int32_t GetRegainFactor() const;
    int32_t GetBuildRate() const;
    int32_t GetReadyCohesion() const;
    // The home area: the model's "HomeArea", else the unit type's; -1 when
    // neither gives one the area list has.
    int32_t GetHomeArea() const;

    // The cached holding unit; cleared when the element changes unit.
    void SetUnitRef(TUnit* unit) { unitRef_ = unit; }
    void ClearUnitRef() { unitRef_ = nullptr; }

private:
    // The saved integers in block order.
    static std::array<int32_t*, SubUnitSavedIntCount> savedInts(TSubUnit& s);
    void init();
    int32_t terrainMoveBonuses(TUnit& unit, TGroup& group, int32_t terrain) const;
    int32_t calcXPLevel() const;
    // GetModel's look-up of the list, keeping a model found at its index.
    const TModel* findModel() const;
    int32_t progRateFor(int32_t rate) const;
    // Faction modifier n for the model's family; 0 without faction.
    int32_t fm(int32_t n) const;
    // round(value x (FM(n) + 100) / 100).
    int32_t timesFm(int32_t value, int32_t n) const;
    // Commander-in-chief modifier n of the group's theater; 0 without group.
    int32_t cic(int32_t n) const;
    // Picks CIC(land), CIC(naval) or CIC(air) by the model's domain.
    int32_t cicByDomain(int32_t land, int32_t naval, int32_t air) const;
    // round(level x setting / 100).
    int32_t xpBonus(int32_t setting) const;
    // The band value of the range (advanced combat data) or the plain key.
    int32_t bandValue(int32_t range, int32_t band, int32_t plain) const;
    int32_t fireValue(int32_t range, int32_t value, int32_t plain, int32_t plainFm,
                      const std::array<int32_t, 4>& bandFm, int32_t xpSetting) const;
    int32_t patrolLike(int32_t base, int32_t param, int32_t cicLand, int32_t cicNaval,
                       int32_t cicAir, int32_t fmAdd, int32_t xpSetting,
                       const TStackCohesionFacts* facts = nullptr) const;
    int32_t detectLike(int32_t base, int32_t param, int32_t cicLand, int32_t cicNaval,
                       int32_t cicAir, int32_t fmAdd, int32_t fmTimes, int32_t xpSetting) const;
    int32_t terrainDayCost(int32_t terrain, int32_t weather, bool leaderRule) const;
    int32_t perHitCount(int32_t perHit) const;

    mutable std::vector<int32_t> terrainAbiCache_;

public:
    // ---- Battle values ---------------------------------------------------------
    // Per battle, not saved.
    int32_t RangeActions = 0;
    bool HasAssaulted = false;
    bool AmmoPaid = false;
    bool Routing = false;
    // Set by the choice of the attack for this action: the charge or
    // disruption succeeded.
    bool Charging = false;
    // Set by the receiver's square test; kept until it is again the
    // receiver of an assault.
    bool FormedSquare = false;
};

// The owning list of elements.
class TSubUnits {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    int32_t Add(std::unique_ptr<TSubUnit> element);
    TSubUnit* Get(int32_t index) const;
    void Put(int32_t index, std::unique_ptr<TSubUnit> element);
    // The largest long range over the elements; 0 when empty.
    int32_t GetMaxLongRange() const;

private:
    std::vector<std::unique_ptr<TSubUnit>> items_;
};

// The faction of the UID in the game's faction list; nullptr when none.
TFaction* FactionOfUID(int32_t uid);

// A text stored in a saved block: line breaks become blanks, so that a text
// always stays one line.
std::string OneLineText(const std::string& text);
