// Groups: stacks of units of one faction standing in one region (an army,
// a corps, a fleet). A group owns its units; its faction owns the group.
// The group carries where it stands and where it goes, its posture, rules
// of engagement and special orders, its links to other groups, cached
// values and its AI agendas. Its saved form is the "{Group}" block of every
// faction block (order, turn and host files, scenarios).
//
// TListGroups is the plain (not owning) list of groups that regions and the
// turn phases use.
//
// The commander is the prevalent leader of the units.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "forces/UAIAgenda.h"
#include "forces/USpecOrders.h"
#include "forces/UUnit.h"
#include "foundation/UPools.h"

namespace plat {
class TTextWriter;
}
class TFaction;
class TFactionDef;
class TStrucDef;
class TStructure;
class TTerrainDef;
class TRegion;

inline constexpr int32_t GroupSavedIntCount = 35;
inline constexpr int32_t GroupSavedTextCount = 10;

// The record a group is created from.
struct TGroupStruc {
    int32_t UID = -2;
    int32_t Unused2 = -1;
    int32_t StartGameSpace = -1;
    int32_t StartSubSpace = -1;
    int32_t EndGameSpace = -1;
    int32_t EndSubSpace = -1;
    int32_t MaxUnits = -1;
    int32_t FactionUID = -1;
    int32_t StartX = -1;
    int32_t StartY = -1;
    int32_t EndX = -1;
    int32_t EndY = -1;
    int32_t TargetFactionUID = -1;
    int32_t TargetGroupUID = -1;
    int32_t EngagedFactionUID = -1;
    int32_t DisplayValue = 0;
    int32_t Posture = 1;
    int32_t PrevSubSpace = -1;
    std::string Name = "_genName";
    int32_t Unused20 = 0;
    std::string ReservedText;
    std::string Unused22, Unused23;
    int32_t Unused24 = 0;
    int32_t Trench = 0;
    int32_t SpecOrderDelay = 0;
    int32_t InterceptFactionUID = -1;
    int32_t InterceptUnitUID = -1;
    int32_t RedeployRegion = -1;
    int32_t HideMod = 0;
    int32_t ToHitCoeff = 100;
    int32_t RetreatCoeff = 100;
};
void InitGroupStruc(TGroupStruc& record);

// How the AI asks a group to split (TGroup::Split).
struct TGroupSplitRequest {
    int32_t LineTake = 0, LineKeep = 0;
    int32_t ArtilleryTake = 0, ArtilleryKeep = 0;
    // The third pair moves supply units (TUnit::IsHQUnit: the supply classes,
    // and command units where the rules let them carry supply).
    int32_t SupplyTake = 0, SupplyKeep = 0;
    int32_t Unused1 = 0, Unused2 = 0, Unused3 = 0;
    bool BalanceLeaders = true;
    // How many sub-type-0 units may be taken as line units.
    int32_t SubType0Allowance = 0;
    // Line sub-types: 1 only, 2 only, or with neither 0 to 3.
    bool LineType1Only = false, LineType2Only = false;
    int32_t ReadinessThreshold = 100;
    bool HitsFlag = true, LeaderPickFlag = true, UseCohesion = true;
    int32_t PowerLimit = 9999;
};
void InitSplitRequest(TGroupSplitRequest& request);

// A damage request (InitDamageInfo resets it).
struct TDamageRequest {
    int32_t Hits = 0;
    int32_t HitsPerPick = 1;
    int32_t Reserved = 0;
    int32_t HitsDone = 0;
    // The attrition form: supply and cohesion may absorb hits.
    bool SupplyAbsorbs = false;
    // Leaders are not picked; stop when only lone leaders are left.
    bool StopAtLeaders = false;
    // The bombardment form.
    bool FireDamage = false;
};
void InitDamageInfo(TDamageRequest& request);

class TGroup {
    // What the daily passes over every stack read of each one, together at
    // the start: its units, its faction, the kinds of its abilities
    // (HasAbility per kind: -1 stale, 0 none, 1 some) and its own kind
    // (GetKind: 0 land, 1 air, 2 naval, -1 stale), then the saved integers
    // below (places, posture, entrenchment).
    std::vector<std::unique_ptr<TUnit>> units_;
    TFaction* faction_ = nullptr;
    std::array<int8_t, 27> abilityKindCache_ = staleAbilityKinds();
    int8_t kindCache_ = -1;

public:
    // A bare group (no UID): the block reader and the tests build on it.
    TGroup();
    // A bare group of a UID and a name, standing nowhere.
    TGroup(int32_t uid, const std::string& name);
    ~TGroup();
    TGroup(const TGroup&) = delete;
    TGroup& operator=(const TGroup&) = delete;
    // Drawn from the pools of the faction being read or built (see
    // TPoolScope), so a faction's stacks lie together in the order made.
    static void* operator new(size_t size) { return TPoolSet::Allocate(size, alignof(TGroup)); }
    static void operator delete(void* p) noexcept { TPoolSet::Free(p, alignof(TGroup)); }

    // A group made from the record; kindHint 0 land naming, 2 naval naming,
    // -1 decided by the start region. nullptr (logged) when the record
    // lacks its UID, faction or spaces.
    static std::unique_ptr<TGroup> Create(const TGroupStruc& record, int32_t kindHint,
                                          TFaction* faction = nullptr);
    // A group read from a "{Group}" block; nullptr (logged) when unreadable.
    static std::unique_ptr<TGroup> CreateFromText(TStringList* lines);
    static std::unique_ptr<TGroup> CreateFromLines(plat::TLineSpan lines);
    // The same from the block's bytes, read in one pass.
    static std::unique_ptr<TGroup> CreateFromBytes(std::string_view bytes);

    // ---- Saved integers (lines 1 to 35) -------------------------------------
private:
    int32_t uid_ = -1;

public:
    // Read here; written only through SetUID (and the block reader), which
    // tell the faction's UID table.
    const int32_t& UID = uid_;
    int32_t LinkedGroupUID = -1;
    int32_t StartGameSpace = -1;
    int32_t StartSubSpace = -1;
    int32_t MaxUnits = -1;
    int32_t FactionUID = -1;
    int32_t StartX = -1;
    int32_t StartY = -1;
    int32_t EndGameSpace = -1;
    int32_t EndSubSpace = -1;
    int32_t TargetFactionUID = -1;
    int32_t TargetGroupUID = -1;
    int32_t EngagedFactionUID = -1;
    int32_t DisplayValue = 0;
    int32_t EndX = -1;
    int32_t EndY = -1;
    int32_t Posture = 1;
    int32_t PrevSubSpace = -1;
    int32_t InStructure = 0;
    int32_t Trench = 0;

    int32_t SpecOrderDelay = 0;
    int32_t InterceptFactionUID = -1;
    int32_t InterceptUnitUID = -1;
    int32_t OrigPosture = 1;
    int32_t Locked = 0;
    int32_t ROE = 1;
    int32_t Reserved27 = 0;
    int32_t Sentry = 0;
    int32_t RedeployRegion = -1;
    int32_t HideMod = 0;
    int32_t ToHitCoeff = 100;
    int32_t RetreatCoeff = 100;
    int32_t AttritionLosses = 0;
    int32_t GatherRegion = 0;
    int32_t Reserved35 = 0;
    // ---- Saved texts (lines 36 to 45) ---------------------------------------
    std::string Name;
    std::string ReservedText;
    std::string PathText;
    std::string SpecOrdersText;
    std::string AINote;
    // (The sixth text is the saved form of Agendas, read once with the
    // block and written at each save.)
    std::string CustomName;  // given by the player; when set, the display name
    std::string KindTag;
    std::string NameMemo;
    std::string ReservedText2;

    // The computer player's tasks for the group. Saved only for a faction
    // the computer plays.
    TAIAgendas Agendas;

    // ---- Not saved ------------------------------------------------------------
    TIntList Path;
    TIntList SpecOrders;
    int32_t TrenchAtLoad = 0;
    bool InStructureAtLoad = false;
    int32_t PrevTargetFactionUID = -1;
    int32_t BattleCounter = 0;
    // Set when the group withdrew from its current battle.
    bool Withdrew = false;
    bool InCreation = false;
    // Made by a script this run: the script engine updates it once the run
    // ends. Run-time only, never saved.
    bool CreatedByScript = false;
    bool InUnSerialize = false;
    bool LinkMergeBusy = false;
    // Set on a stack being built unit by unit: Update does nothing until the
    // builder clears it and updates the stack once. Run-time only.
    bool UpdateSuspended = false;
    // Set the day a time-using order completes: the group does not move
    // that day.
    bool OrderFinished = false;
    // The group entered its destination during the turn being resolved: it
    // is drawn where it stands, not along a move. Cleared as the next
    // turn's moves begin. Run-time only.
    bool Arrived = false;
    // The computer player called a fleet for the group this turn.
    bool CallingFleet = false;
    // The computer player turned one chosen agenda into the group's orders
    // this turn: no later step of its turn plans for the group again.
    bool AgendaFinalized = false;
    // The player's land-stack marker (Ctrl+L gives it to every land stack of
    // the faction). Run-time only, never saved.
    bool LandGroupFlag = false;
    // The last ambush roll's chance minus the roll.
    int32_t AmbushMargin = 0;
    // The regions of a GHQ stack's command (CalcCommandRegions).
    TIntList CommandRegions;
    // Drawing of the faction's stacks: how many stacks this one stands for,
    // and whether it is drawn.
    int32_t DisplayCount = 1;
    bool DisplayHidden = false;
    // The heading of the stack on the map (degrees): the direction of its
    // move, set when its legs are drawn and while it is shown moving.
    int32_t DrawAngle = 0;

    // ---- Place on the map (run-time, never saved) ---------------------------
    // Where the map draws the stack. The frames place stacks (a region's
    // point, a structure, a harbour, a fleet slot) here and never in
    // StartX..EndY, which hold only what the game's own phases write: a turn
    // resolved in a window then leaves the files of the same turn hosted
    // without one. A placement holds while the region and the stored
    // position it was made from stay as they were; once a phase moves the
    // stack, its stored position shows until the map places it again.
    struct TMapPoint {
        int32_t X = -1, Y = -1;
    };
    TMapPoint GetMapStart() const;
    TMapPoint GetMapEnd() const;
    // Whether a placement of the map holds (else the stored position shows).
    bool HoldsMapStart() const;
    bool HoldsMapEnd() const;
    void SetMapStart(int32_t x, int32_t y);
    void SetMapEnd(int32_t x, int32_t y);
    // A point below 0 on either axis is not placed.
    static bool IsMapPlaced(const TMapPoint& p) { return p.X >= 0 && p.Y >= 0; }

    // ---- Units ----------------------------------------------------------------
    int32_t Count() const { return static_cast<int32_t>(units_.size()); }
    // The unit at index; nullptr outside the group.
    TUnit* Get(int32_t index) const;
    TUnit* CreateUnit(int32_t unitDefUID, int32_t unitUID, int32_t level, const std::string& name);
    // Adds the unit (the group then owns it); false, the unit handed back in
    // `unit`, when the group is full.
    bool AddUnit(std::unique_ptr<TUnit>& unit, int32_t level);
    // Adds a unit built by hand; returns it (nullptr when refused, the unit
    // freed).
    TUnit* AddUnit(std::unique_ptr<TUnit>&& unit);
    // Takes the unit out without freeing it and unbinds it.
    std::unique_ptr<TUnit> RemoveUnit(TUnit* unit);
    // Removes and frees the unit; with mayWearStructure a temporary garrison
    // unit may cost its structure a level.
    void DeleteUnit(TUnit* unit, bool mayWearStructure);
    bool IsFull() const { return MaxUnits != -1 && Count() >= MaxUnits; }
    void BindUnits();

    // ---- Look-ups -------------------------------------------------------------
    TUnit* GetUnitByUID(int32_t uid, bool quiet) const;
    TSubUnit* GetSubUnitByUID(int32_t uid, bool quiet);
    TSubUnit* GetSubUnitByModelUID(int32_t modelUID, bool quiet);
    // The owning faction: the one set by its faction, else the faction of
    // FactionUID in the game's list.
    TFaction* GetFaction() const { return faction_ ? faction_ : FactionOfUID(FactionUID); }
    void SetFaction(TFaction* faction) { faction_ = faction; }
    // CustomName when set, else Name.
    const std::string& GetName() const { return CustomName.empty() ? Name : CustomName; }
    // Stores the name (line breaks replaced by blanks).
    void SetName(const std::string& name);
    void SetCustomName(const std::string& name);
    // The name of the region where the group stands; empty when unknown.
    std::string GetStartRegionName() const;
    std::string GetEndRegionName() const;
    // "Count: <units>(l <units with a leader>/L <combat units>/S <support
    // units>)".
    std::string GetUnitCountsText() const;
    // The group in one line of the AI's logs and dumps: "<UID> <name>,
    // <region UID> <region name>, Pow:<power>, " and the unit counts.
    std::string GetAIDescription();
    int32_t CalcKind();
    // The kind kept since the last change of the units; worked out anew when
    // stale.
    int32_t GetKind() { return kindCache_ == -1 ? CalcKind() : kindCache_; }
    int32_t GetKind() const { return const_cast<TGroup*>(this)->GetKind(); }
    bool IsLand() const { return GetKind() == 0; }
    bool IsNaval() const { return GetKind() == 2; }
    // False only when the group stands at its destination on its own game
    // space and its path holds at most one entry.
    bool IsMoving() const;
    // The commander: the prevalent leader of the units; nullptr without.
    TSubUnit* GetLeader();
    std::string GetCommandableNations() const;
    std::string GetUnitNations() const;
    std::string GetUncommandedNations() const;
    bool CanCommandAnyNation(const std::string& tags) const;
    bool HasUncommandedNation(const std::string& tag) const;
    // Whether a tag of the "|" list is among the nations of the group's
    // units (GetUnitNations) other than the group's own faction's.
    bool HasForeignUnitNation(const std::string& tags) const;
    int32_t GetHitsPercent(bool flag) const;
    int32_t GetReadinessPercent(bool useMin) const;
    int32_t GetAverageCohesion() const;
    TUnit* GetMostHitsUnit() const;
    TUnit* GetMostPowerfulUnit(bool skipFixed) const;
    // The summed power of the combat units over their number (at least 1).
    int32_t GetAverageCombatPower() const;
    TGroup* GetLinkedGroup();
    // UGroupAccessors.cpp
    bool IsLocked() const;
    // How many units, from the first row on, fit a page of `rows` rows: a
    // unit whose definition has DoubleLength takes two, and one that does
    // not fit ends the page.
    int32_t GetPageRowCount(int32_t firstRow, int32_t rows) const;
    void SetLocked(bool value);
    // KindTag := "#Kind#" + the kind + "#Kind#".
    void UpdateKindTag();
    // The faction's record of the region the group came from; nil when
    // none.
    TRegion* GetPrevRegion();
    // Takes the unit out of the group without freeing it (the group is
    // updated at level 2); nil when it is not in the group.
    std::unique_ptr<TUnit> ExtractUnit(TUnit* unit);
    // The nation the stack stands for: the owner's faction definition,
    // unless the first unit's definition names one other nation, which has
    // a definition. Cached until the units change.
    const TFactionDef* GetNationDef();
    // Takes the other group's move: posture, destination and end
    // coordinates, a path searched anew from this group's region, the
    // special orders of a move (forced march, sea and rail moves,
    // bombardment, ambush, interception) that this group may use, and the
    // reserved text.
    void CopyMoveOrdersFrom(const TGroup& other);
    // Drops every link this group keeps to the group (linked partner,
    // parent GHQ, child HQ): its faction calls it on each of its groups
    // when it removes that one, so no link outlives its target.
    void ForgetGroup(const TGroup& gone);

    // ---- Movement and path costs -------------------------------------------
    // Run-time values of the path search and the leg (not saved).
    // PathCosts: the days needed to reach each region of the path (one
    // entry per path region, 0 for the first; UpdatePathCosts), which the
    // map's move legs show.
    TIntList PathCosts;
    // The computer player's answers of this faction's run: days to reach
    // a region, by region UID (emptied as each faction's run starts).
    std::unordered_map<int32_t, int32_t> AIPathCosts;
    int32_t MoveTypeCache = -1;
    int32_t MoveFailReason = -1;

    int32_t GetMoveType();
    // The cost of one step for the group: the slowest unit's (in a naval
    // group only the units that are not land units); 3000 impassable.
    int32_t GetMoveCost(int32_t from, int32_t to, int32_t flag);
    // The same over every unit, on a game space (only the main map).
    int32_t GetMoveCostOn(int32_t gameSpace, int32_t from, int32_t to);
    // The game space of the main map in the group's game.
    int32_t MainGameSpace() const;
    // Whether the group stands on the main map and is bound for it; when
    // not and an operation is named, one line says that the operation
    // refuses the group.
    bool OnMainMap(const char* operation = nullptr) const;
    // Days to go `steps` steps along the path (the group's own when none);
    // the sum stops at 3000, so an impassable path stays impassable.
    int32_t GetPathCost(bool wholePath, int32_t steps, const TIntList* path = nullptr);
    void UpdatePathCosts();
    bool PathExists(int32_t target, bool replace, bool force, int32_t searchFlag);
    // Marks (by region UID) the regions that one of the units PathExists
    // searches with cannot reach from the group's region, node costs as
    // they stand: PathExists(target, true, ...) is false for a marked target
    // unless the target is the group's region or barred to its first unit.
    // False when it cannot tell.
    bool MarkOutOfReach(std::vector<uint8_t>& outOfReach);
    int32_t GetNextSubSpaceUID();
    void TrimPath();
    // One day of progress of every unit on the leg to target (none when
    // advance is off: the units are only re-synchronised). Returns the
    // units' step costs, in unit order.
    std::vector<int32_t> GetMaxDaysSpent(int32_t target, bool advance);
    int32_t GetMaxUnitMoveDays() const;
    double GetLegProgress();
    bool CanEnterRegion(int32_t region, bool allowCarry);
    bool CanCarryInto(int32_t region, const TUnit* exceptUnit, TGroup* extraGroup);
    int32_t GetCarrierDayCost(int32_t terrain, int32_t weather) const;
    // Stops the move; true when the group was merged into its carrier while
    // unlinking (it is to be removed) and nothing else changed.
    bool CancelMove(bool unlinkFirst);
    bool DeleteLastLeg();
    void SetUnitsLegDays(int32_t target, int32_t days);
    void SetUnitsRegion();
    void ResetUnitsMove();
    void SaveUnitsMove();
    void RestoreUnitsMove();
    int32_t GetMinMoveRatio() const;
    void GetMoveFailText(std::string& text) const;
    // The step costs of the units for the leg, cached until the group
    // changes or the costs are declared stale (a new turn, new weather).
    const std::vector<int32_t>& GetLegCosts(int32_t from, int32_t to);
    void InvalidateLegCosts() { legCostsValid_ = false; }

    // The counter position while moving (the view and the replay ask it).
    void GetMovingPos(int32_t next, int32_t& x, int32_t& y);
    int32_t GetLeaderTerrainMoveBonus(int32_t terrain);
    int32_t GetGroupTerrainMoveBonus(int32_t terrain);
    void ResetMoveBonusCaches();
    int32_t GetTerrainType() const;
    int32_t GetMoveSound();
    // The faction's record of the group's region is one of its blockade
    // regions / naval pools.
    bool IsInBlockadeRegion(TFaction& faction) const;
    bool IsInNavalPool(TFaction& faction) const;
    bool LacksShipsOfMoveType8Or10() const;
    bool HasShipsOfMoveType7() const;
    bool LacksShipsOfMoveType7() const { return !HasShipsOfMoveType7(); }
    bool HasShipsOfMoveType8() const;
    bool IsIncompleteNavalMix() const {
        return LacksShipsOfMoveType8Or10() || LacksShipsOfMoveType7();
    }
    bool HasProtectedElements() const;
    void EnterCity();
    // A land group that can fire at passing ships: range and entrenchment,
    // or inside a fort.
    bool CanBombard();
    // The enemy groups along the leg that see this group and can fire at
    // it; false when none.
    bool GetFlankingBombarders(int32_t from, int32_t to, std::vector<TGroup*>& list);
    bool IsLegUnderFire(int32_t from, int32_t to);

    // ---- The daily move step -------------------------------------------------
    void CheckSynchMoveDelay();
    // True when the group was merged away and is to be removed.
    bool UpdateInterceptTarget(int32_t day);
    void ClearIntercept();
    int32_t GetTrafficWeight() const;
    void ApplyTrafficPenalty(int32_t regionWeight, int32_t day);
    // True when every unit reached the next region.
    bool MoveTowardDestination(int32_t day);
    void ApplyMoveLosses();
    void AddCohesion(int32_t delta);
    // True when the group was destroyed and is to be removed.
    bool TriggerGameRulesOnArrival();
    void CheckForMapAlea();
    // Fire from the coast at a group passing by water; true when the group
    // was destroyed.
    bool CheckCoastalFire(bool isStatic);
    // ---- Damage. The bombardment hits the group can deal at the range:
    // the elements that reach it (model mode 0 leaves out bombardment
    // class 2, mode 2 class 0), their fire under the group's bonuses,
    // commander, ground, quality, ammunition (paid with useAmmo), supply
    // and trenches, scaled to hits and capped; random spreads it by
    // +-50 %. 0 for a land group in the open with shallow trenches unless
    // ignoreTrench. Dice: RandomRound per element and on the total.
    int32_t GetDamageCapabilityAtRange(int32_t range, int32_t modelMode = 1,
                                       bool ignoreTrench = false, bool random = false,
                                       bool useAmmo = false);
    // (UGroupDamage.cpp) Inflicts the request on the group. The attrition
    // form (SupplyAbsorbs) first lets supply units pay 5 supply per hit and
    // cohesion stand in for some hits; the bombardment form (FireDamage)
    // prefers sub-types 6 then 4 and lets protection turn hits away.
    // Units are drawn by their hits, take at most HitsPerPick at a time,
    // destroyed elements are purged, leaders left alone meet their fate,
    // dead units are deleted (their leaders recorded). Hits comes back as
    // the hits not inflicted, HitsDone grows by those removed from units.
    // True when the group is left without units (or, with StopAtLeaders,
    // with lone leaders only).
    bool MakeDamage(TDamageRequest& request);
    double GetHarshnessAttrition() const;

    // ---- Supply, transport, power and routing (UGroupSupply.cpp) -------------
    // Supply types 0 general supply, 1 ammunition, 2 power.
    // 0 every unit in supply, 1 some, 2 none (also for an empty group).
    int32_t GetSupplyStatus() const;
    // Evens out the supplies of the group: what elements hold beyond their
    // use goes first to units short of it, then to free storage (units of
    // sub-types 5 and 6 after the others, naval units last); the rest to
    // the last unit. A unit without elements stops the sharing. A caller
    // that shares many times while no element, model or ability changes
    // keeps the needs in a TSupplyTable and shares through it.
    void ShareSupply();
    // Decays general supply points of the elements after the first; the
    // number of points lost (other types: 0, logged).
    int32_t ApplySupplyDecay(int32_t chance, int32_t type);
    int32_t GetSupplyUseRate();
    int32_t GetSupplyIntakeRate();
    // How hard the group strips a region it lives off: the same product of
    // its kind-8 abilities' second values.
    int32_t GetPillageMultiplier() { return GetSupplyIntakeRate(); }
    int32_t GetHarshWeatherBonus();
    int32_t GetWeatherSupplyProtection();
    int32_t GetTotalSupplies(int32_t type) const;
    int32_t GetStorage(int32_t type) const;
    bool HasFreeStorage(int32_t type) const;
    int32_t GetSupplyPercent(int32_t type) const;
    // The ammunition percentage the battle rules read: a group that stores
    // no ammunition cannot run short of it (100).
    int32_t GetBattleAmmoPercent() const;
    // round(use rate x the units' usage / 100).
    int32_t GetSupplyUsage(int32_t type);
    // Turns of supply at hand: 100.0 when nothing is used (a use rate of 0
    // included).
    double GetSupplyAutonomy(int32_t type);
    double GetMinSupplyAutonomy();
    int32_t CountSupplyUsers() const;
    // Every unit takes round(percent x its usage / 100) points; true when
    // every unit could.
    bool ConsumeSupplyPercent(int32_t type, int32_t percent);
    int32_t GetHQSupplyOffer(int32_t type) const;
    int32_t GetHQSupplies(int32_t type) const;
    int32_t GetHQStorage(int32_t type) const;
    int32_t GetHQFreeStorage(int32_t type) const;
    bool HasHQFreeStorage() const;
    // One point per eligible unit and pass; the points not handed out
    // (taken).
    int32_t AddSuppliesPointwise(int32_t type, int32_t n, bool hqOnly);
    int32_t RemoveSuppliesPointwise(int32_t type, int32_t n, bool hqOnly);
    // Moves up to n points one at a time while this group has some and the
    // receiver room; the number moved.
    int32_t TransferSupplies(TGroup* receiver, int32_t type, bool hqOnly, int32_t n);
    int32_t GetTransportCapacity();
    // -999 when a unit cannot be carried.
    int32_t GetTransportWeight();
    int32_t GetTransportWeightNoRail(int32_t percent);
    double CalcPower();
    int32_t GetPower();
    int32_t GetPowerScore();
    // The current weather of the group's region.
    int32_t GetWeather() const;
    // False when the group routs.
    bool CheckRouting();
    // 100 with "rulCohesion" off, for an empty group or one of lone leaders;
    // else the rounded average over the other units.
    int32_t GetCohesionPercent();
    int32_t GetBlockadeValue() const;
    void ResetValueCaches();
    // The formation size shown for the stack (1 to 9), from the
    // commander's rank and the command points used; kept until the next
    // update.
    int32_t GetEchelon();
    // Puts the units in display order: leaders by rank and seniority (the
    // commander's first), then ships by family, land combat and support
    // units by power, air units last, empty units at the end.
    void SortUnits();
    // The display-order key of one of the group's units, highest first.
    int64_t UnitOrderKey(const TUnit& unit);

    // ---- Merging, splitting and linking --------------------------------------
    // True when other ends up empty.
    bool AddGroup(TGroup*& other, bool killEmpty, bool allowForeign);
    bool BorrowUnit(TUnit* unit, bool killEmptySource, bool allowForeign, bool keepOrigin);
    // The new group, or nullptr when nothing moved.
    TGroup* Split(TGroupSplitRequest request);
    // The leader phase of Split: lone leaders move to other while this
    // group has command to spare and other lacks it.
    void BalanceLeadersWith(TGroup& other, bool weighted);
    TGroup* SplitLandFromNav(int32_t logChannel);
    TGroup* SplitNavFromLand(int32_t logChannel);
    void MakeLinking(TGroup* other);
    // True when this group was merged away or held no units.
    bool ClearBothLinking(bool mergeIfTransporting);

    // ---- Building, transport and position states ----------------------------
    int32_t GetBuildableStrucList(std::vector<const TStrucDef*>& list);
    bool CanPayStruc(int32_t order);
    bool CanBuildStruc(int32_t order, bool report);
    // Spends the requirements and builds or upgrades; true when something
    // was built or raised (nothing is spent otherwise).
    bool BuildStructure(int32_t order);
    int32_t GetTransportState();
    bool IsCarrying() { return GetTransportState() == 4; }
    bool IsUnloading() { return GetTransportState() == 3; }
    bool IsBeingUnloaded() { return GetTransportState() == 5; }
    bool IsBeingCarried() { return GetTransportState() == 6; }
    bool IsCarriedInTransit();
    bool HasInterceptTarget() const { return InterceptFactionUID != -1; }
    int32_t GetRgnToBeLoaded(bool report);
    int32_t GetRgnToBeUnloaded(bool report);
    int32_t GetLandingState();
    // How a land stack came into its region: 0 not a land stack, 1 normally,
    // 7 across a river crossing, 8 landing.
    int32_t GetArrivalKind() { return GetLandingState(); }
    bool IsFixed(bool useRatio, int32_t ratio) const;
    // Its planes cannot fly: the weather allows no air mission, it holds
    // special order 15 or it is passive. Never in the air-war test mode.
    bool IsGroundedForAir() const;
    // Sorts the group's planes that can reach `target` (`distance` link
    // steps away) and pay the mission into the three lists by their grade
    // for the mission: a better grade moves a plane out of a worse list.
    void GetAirUnitsForMission(int32_t missionType, int32_t distance, int32_t target,
                               std::vector<TSubUnit*>& grade3, std::vector<TSubUnit*>& grade2,
                               std::vector<TSubUnit*>& grade1);
    bool IsAllFixedOrBuilding() const;
    int32_t GetMaxFixing() const;
    bool IsSupportOnly() const;
    int32_t GetCombatUnitCount(bool asCmdCost) const;
    int32_t GetUnitCountBySubTypes(const TByteSet& subTypes, bool asCmdCost) const;
    int32_t GetDominantSubType(bool pure) const;
    int32_t CountSubUnitsInFamilies(const TByteSet& families) const;
    bool HasUnitOfModelType(int32_t type, bool skipLoneLeaders) const;
    bool HasMoveType12Unit() const;
    void UnfixUnits() { SetFixing(0); }
    void SetFixing(int32_t value);
    void ClearBuildFlags();
    bool IsAllNewRecruits() const;
    int32_t GetVPValue() const;
    // (UGroupCosts.cpp) What dismissing the group costs the faction: VP
    // and Morale of a cost record.
    TAssets GetPoliticalCost();
    // The conscripts, money and war supply the group's elements cost.
    TAssets GetModelCosts() const;
    TAssets GetBuildCost() const { return GetModelCosts(); }
    // The commander's strategic rating; without one the group's detection
    // value (land or sea by its kind).
    int32_t GetActivationRating();
    bool HasSpecOrders() const { return HasAnySpecOrder(); }
    // A GHQ stack's command regions: those within its radius; none for
    // other stacks.
    void CalcCommandRegions();
    // A destination given by the turn's phases (a gather move, a distant
    // unload): EndSubSpace and the end position of the counter.
    void SetDestination(int32_t regionUID);
    int32_t GetConscriptValue() const;
    int32_t GetSupportUnitCount(bool asCmdCost) const;
    int32_t GetTotalHits(bool combatOnly) const;
    int32_t GetSubUnitCountByDomain(int32_t domain) const;
    bool AreAllUnitsOfDomain(int32_t domain) const;
    int32_t CountSubUnitsWithAttribute(const std::string& text) const;
    bool HasAttribute(const std::string& text) const {
        return CountSubUnitsWithAttribute(text) > 0;
    }
    int32_t GetHQUnitCount() const;
    // The mean condition (TUnit::GetCondition) of the units other than lone
    // leaders; 100 with lone leaders only.
    int32_t GetConditionPercent(bool minimum) const;
    int32_t CountUnitsWithAttribute(const std::string& text) const;
    TSubUnit* GetElementOfSubTypes(const TByteSet& subTypes, bool skipLoneLeaders) const;
    TUnit* PickUnit(bool combatOnly, bool weighted) const;
    TUnit* PickSupportUnit(bool skipLeaders, bool weighted) const;
    TUnit* PickAnyUnit() const;
    // Weight: hits (capped) with byHits, times the attribute's value with
    // byValue (divided by 10 with both), kept within 1..255.
    TUnit* PickUnitWithAttribute(const std::string& text, bool byHits, bool byValue) const;
    // Flags: 1 equal weights; 2 the weak, 4 the strong, 8 the hidden, 16
    // the watchful; 32/64/128/256 the commerce, raider, runner and escort
    // ships (those found are preferred); 512 no support, 1024 no combat
    // units, 2048 no lone leaders.
    TUnit* PickUnitByRole(const TByteSet& subTypes, int32_t flags);
    TUnit* PickUnitBySubType(TByteSet subTypes, bool skipLoneLeaders, int32_t subType);
    bool AreUnitsInProfileA() const;
    bool AreUnitsInFamilySet() const;
    int32_t GetProfileAPercent() const;
    int32_t GetFamily52To55Percent() const;
    bool HasProfileBUnit() const;
    int32_t GetProfileBUnitCount(bool asCmdCost) const;
    bool CanPillageRegion(int32_t region);
    bool IsBesiegingUnopposed();
    // The terrain a battle of the group is fought on: the fort's or the
    // city's when the group stands inside one, with its level.
    const TTerrainDef* GetBattleTerrain(int32_t& level);
    // The siege troop quality: the mean of the elements' mean and highest
    // troop quality (1 without elements).
    int32_t GetSiegeTQ();
    // The average battle frontage of the group's support elements (or of
    // its front-line ones) on the terrain under the weather, at least 1;
    // 0 when the group holds no element of that kind.
    double GetAverageFrontage(bool support, int32_t terrain, int32_t weather) const;
    // An element carries "*CanDoBreach*" or is of a breaching family, or the
    // group holds a breaching ability.
    bool CanDoBreach();
    int32_t GetSiegeAttackValue();
    int32_t GetSiegeDefenceValue();
    // Every element uses one day's power.
    void ConsumePower();
    // Whether the stack may enter or use the structure: its owner is the
    // stack's faction or shares its command.
    bool CanUseStructureOf(const TStructure& structure) const;
    // A fleet with steam ships: with "rulHasSteamShips" on, an element
    // protected at 2 or more (the flat element list rebuilt first).
    bool HasSteamShips();
    bool IsSteamFleet() { return HasSteamShips(); }
    // A naval group in a land region where its faction can dock.
    bool IsInPort() const;
    bool IsInStructureOrPort();
    bool CanStandInStructure();
    bool IsInFortRegion();
    bool IsBesieged();
    bool HasGarrisonUnit(int32_t region) const;
    int32_t GetMoveRatioByTransportation();
    int32_t GetMoveRatioBonus() const { return 100; }
    bool CanCaptureStructure(int32_t region);
    TGroup* SplitSlowUnits(int32_t ratio, bool intoStructure, bool alsoMoveType12);

    // ---- Carried weights (UGroupCarried.cpp) -------------------------------
    // Per terrain, the summed weight of the elements that cannot move on it
    // (the highest integer when one of them cannot be carried at all).
    void CalcCarriedWeights();
    int32_t GetCarriedWeight(int32_t terrain);
    // The weight to carry where the group is, or, for a fleet in port, on
    // the first water it can enter (the highest integer when none).
    int32_t GetLocalCarriedWeight();
    // The transport capacity less the local carried weight (the whole
    // capacity when that weight cannot be carried).
    int32_t GetFreeTransportCapacity();
    // A fleet able to carry what cannot move on the terrain by itself.
    bool CanCarryOwnOnTerrain(int32_t terrain);

    // ---- Abilities --------------------------------------------------------------
    // The abilities of the kind that the elements give the whole stack, the
    // best of each family, for the region's terrain and, when given, the
    // opponent element; returns their count.
    int32_t GetStackAbilities(int32_t kind, std::vector<TAbiSubU*>& list, const TSubUnit* opponent);
    // The commander's abilities of the kind that it gives its troops; the
    // list is left as it was without a commander.
    void GetLeaderAbilities(int32_t kind, std::vector<TAbiSubU*>& list, const TSubUnit* opponent);
    TAbiSubU* GetBestLeaderAbility(int32_t kind, const TSubUnit* opponent);
    // The commander's abilities first, then the stack's.
    void GetAllAbilities(int32_t kind, const TSubUnit* opponent, std::vector<TAbiSubU*>& list);
    bool HasAbility(int32_t kind);

    // ---- Setters ----------------------------------------------------------------
    void SetPosture(int32_t value);
    void SetInStructure(int32_t value);
    void SetTrench(int32_t value);
    void SetSentry(int32_t value);
    void SetROE(int32_t value);
    int32_t GetROE() const;
    // Only while InCreation; otherwise refused with a critical line.
    void SetStartGameSpace(int32_t value);
    void SetStartSubSpace(int32_t value);
    // Also while AllowEndSubSpaceEdit is raised.
    void SetEndSubSpace(int32_t value);
    // Raised by the computer player around its own changes of a group's
    // destination (never saved).
    bool AllowEndSubSpaceEdit = false;
    void SetUID(int32_t uid);
    // Replaces the path; entries that name no region are dropped (logged).
    void SetPath(const TIntList& path);

    // ---- Targets and state ------------------------------------------------------
    void SetTarget(TGroup* target);
    void ClearTarget();
    void ResetCombatState();
    TFaction* GetFightAgainstFaction() const;
    TGroup* GetTargetGroup();
    int32_t GetBattleState() const;
    bool IsFixed() const;

    // ---- Turn start (UGroupTurnStart.cpp) ---------------------------------------
    // The posture the group's situation allows: an offensive group inside
    // a structure that is not moving becomes defensive with the assault
    // order. Nothing else is corrected here: a region under its control
    // threshold is answered by the move and battle rules, not the posture.
    void ValidatePosture();
    // Carried by its linked group and unable to enter its own destination
    // (transport state 6).
    bool IsCarriedBlocked() { return GetTransportState() == 6; }
    // The group's abilities of the kind, one per ability family, the
    // highest level of each (the elements' own and their leaders').
    struct TGroupAbility {
        const TAbiDef* Definition = nullptr;
        int32_t Level = 0;
    };
    std::vector<TGroupAbility> GetAbilitiesOfKind(int32_t kind);
    // Experience points for every element that is not a leader.
    void AddXP(int32_t points);

    // ---- Copies -------------------------------------------------------------------
    void CopyFrom(TGroup& other);
    // Takes what a player orders from another copy of the group (an order
    // file's); the group's region and what the turn made of it stay.
    void CopyOrdersFrom(TGroup& other);

    // ---- Saved block --------------------------------------------------------------
    bool Serialize(TStringList* lines);
    bool UnSerialize(TStringList* lines);
    // The block at the writer's indentation, and the block read over its
    // lines where they stand.
    void SerializeTo(plat::TTextWriter& out);
    bool UnSerializeLines(plat::TLineSpan lines);
    bool UnSerializeBytes(std::string_view bytes);

    // ---- Update, naming, posture, rules of engagement, special orders ------
    // Recomputes the group's derived state: level 2 after a unit left, 3
    // after a change of composition, 4 with the path checked too.
    void Update(int32_t level);
    void UpdateName();
    // Fills NameLine1 and NameLine2 from the display name for the map label.
    void SplitNameInLines();
    bool IsROEAllowed(int32_t roe) const;
    void ValidateROE();
    void AdjustPosture();
    // 0 no assault, 1 the fort is not breached, 2 too little cohesion, 3
    // the troops refuse.
    int32_t CheckAssault(int32_t fortRegion);
    bool HasSpecOrder(int32_t order) const;
    // Returns whether a time-using order remains.
    bool SetSpecOrder(int32_t order, bool on, bool recompute);
    bool ResetSpecOrders(const TByteSet& keepSet);
    bool HasAnySpecOrder() const;
    bool HasTimeUsingSpecOrder() const;
    bool CanUseSpecOrder(int32_t order);
    void RecheckSpecOrders();
    bool HasAutoRailMove() const;
    static bool IsFixedAllowedOrder(int32_t order);
    static bool IsInactiveAllowedOrder(int32_t order);
    static bool IsCommandDetachOrder(int32_t order) {
        return order == soDismissGHQ || order == soDetachHQ;
    }
    void MarkPromotions(const std::vector<TUnit*>& units, bool on);
    void ApplyPromoteOrder();
    int32_t GetForcedMarchChance();
    int32_t GetAmbushChance();
    int32_t GetAmbushAbilityChance();
    int32_t GetMaxTrench();
    int32_t GetEntrenchTime();
    int32_t CountCombatUnits() const;
    int32_t CountSupportUnits() const;

    static constexpr int32_t SpecOrderCount = SpecOrderNumbers;
    std::array<bool, SpecOrderCount> SpecOrderCache{};
    bool SpecOrderCacheValid = false;
    std::string NameLine1, NameLine2;
    // The display values of the stack: each is worked out when it is first
    // read after the stack's last update, which only marks them stale (no
    // phase reads them, and working them out for every stack of a game
    // read cost more than the rest of the update).
    int32_t HitsPercentShown();
    int32_t CohesionPercentShown();
    int32_t SupplyPercentShown();
    int32_t CmdPenaltyShown();

    // ---- Detection and visibility -------------------------------------------
    int32_t GetDetectLand();
    int32_t GetDetectSea();
    int32_t GetHideValue(int32_t weather);
    int32_t GetTerrainHide(int32_t weather) const;
    // Detection minus hide as the faction sees it; 255 when not fogged.
    int32_t GetSeenMargin(const TFaction* faction, int32_t weather);
    bool IsSeenBy(const TFaction* faction, int32_t weather);
    int32_t GetEvasion();
    int32_t GetMinUnitEvasion() const;
    int32_t GetPatrolValue();
    bool CanPassRegion(int32_t region);
    int32_t GetPassThreshold();
    int32_t GetFriendlyPatrolStrength();
    int32_t GetEnemyPatrolStrength();
    int32_t GetMainUnitDefUID(int32_t domain);
    int32_t GetMaxRange();
    std::string GetPowerString();
    bool HasFamily(int32_t family) const;
    TSubUnit* GetSubUnitOfFamily(int32_t family) const;
    int32_t CountNationTag(const std::string& tag) const;
    bool IsBuilding() const;
    bool IsSingleSubType2() const;
    void AddXP(int32_t amount, bool all, bool leaders);
    int32_t GetLeaderStrategic();
    TGroup* GetNextGroup(int32_t kind, bool skipMoving, bool fixed);
    TGroup* GetPrevGroup(int32_t kind, bool skipMoving, bool fixed);
    // A unit of the group garrisons the group's region.
    bool HasGarrisonUnit() const;
    // Marks the detection, hide, evasion and patrol caches stale.
    void ResetVisibilityCaches();

    // ---- Leaders and command ------------------------------------------------
    void CalcLeader();
    int32_t GetLeaderRank();
    TUnit* GetLeaderUnit();
    void CalcCommands();
    int32_t GetCmdCapacity();
    int32_t GetCmdUsed();
    int32_t GetCmdMargin() { return GetCmdCapacity() - GetCmdUsed(); }
    int32_t GetCommandCap();
    bool IsCmdOverflow();
    int32_t GetFreeCommand();
    int32_t GetTotalCmdCost() const;
    int32_t GetStackCmdPenalty(bool aiExtra);
    int32_t GetCmdPenalty() { return GetStackCmdPenalty(false); }
    int32_t GetAbiCommandBonus(bool hqMode, int32_t region);
    int32_t GetLeaderCount(int32_t rank = -1, bool loneOnly = false) const;
    int32_t GetLoneLeaderCount() const { return GetLeaderCount(-1, true); }
    // The largest absolute fixation (Fixing) among the units; 0 for an
    // empty stack.
    int32_t GetMaxFixation() const;
    // The number of the stack's size symbol, from the elements of its units
    // other than lone leaders: 1 up to 2 elements, 2 up to 4, 3 up to 8, 4 up
    // to 16, 5 up to 32, 6 beyond (0 without such elements). Computed at each
    // call: it walks the units once.
    int32_t GetNatoSizeClass() const;
    bool IsLeadersOnly() const { return IsLoneLeadersOnly(); }
    TUnit* PickLeaderUnit(int32_t rank, bool excludeOwn, bool weighted, bool allowWithTroops,
                          int32_t kind, bool excludeChain);
    TUnit* PickLeaderUnitByCommand(int32_t minCommand, bool excludeOwn, bool weighted,
                                   bool allowWithTroops, int32_t kind, bool excludeChain);
    bool IsActivated();
    void CalcActivation(bool keep);
    int32_t GetActivationChance();
    void MarkUnitsMoved();
    std::string GetGHQNameTag();
    void CalcGHQStackIndex();
    // Notes the stack's GHQ standing (its stack index and its units' GHQ
    // tags) as the faction's command table now sees it: the next update
    // rebuilds the table only if that standing changed since.
    void NoteGHQStandingSeen() { ghqSignature_ = ghqStanding(); }
    bool IsGHQStack() const { return ghqStackIndex_ != -1; }
    bool IsHQStack();
    bool IsSimpleStack() { return !IsGHQStack() && !IsHQStack(); }
    TGroup* GetParentGHQ();
    std::string GetGHQInfo(int32_t n) const;
    std::string GetGHQName() const { return GetGHQInfo(0); }
    TUnit* GetGHQUnit() const;
    TSubUnit* GetGHQLeader() const;
    TUnit* GetHQUnit();
    TSubUnit* GetHQLeader();
    TSubUnit* GetGHQDeputy();
    int32_t GetGHQRadius(bool movement) const;
    void CalcParentGHQ(bool refresh);
    void CalcChildHQs();
    void CalcGHQRegions();
    const TIntList& GetGHQRegions() const { return ghqRegions_; }
    const std::vector<TGroup*>& GetChildHQs() const { return childHQs_; }
    int32_t GetMaxChildHQs();
    int32_t GetFreeChildHQSlots();
    bool CanCreateGHQ(bool force);
    bool CreateGHQStack(int32_t entry, bool force);
    void DissolveGHQ();
    bool CanCreateHQ(bool force);
    // 0 created, 1 not allowed, 2 no GHQ with room, 3 failed.
    int32_t CreateHQStack(TGroup* ghq, bool force, bool sameNation);
    void DetachFromGHQ();
    void GetChildHQStackListInRadius(int32_t region, std::vector<TGroup*>& list, bool clear,
                                     int32_t radius);
    int32_t GetPowerWithChildHQs(int32_t radius);
    bool ShareParentGHQ(TGroup* other);
    bool HasCommandLinkInRegion(int32_t region);
    void ApplySynchMove();
    // Set while the group is rebuilt: the chain bonuses are left out.
    bool NoChainBonus = false;

    // ---- Troop quality ------------------------------------------------------
    // round((mean + highest troop quality of the elements) / 2); 1 without
    // elements.
    int32_t GetMeanMaxTQ();

    // Rebuilds the flat list of the elements of all units, in unit order.
    void BuildSubUnitList();
    const std::vector<TSubUnit*>& SubUnitList() const { return subUnitList_; }
    // The flat list, rebuilt only when an element or a unit came, went or
    // moved since it was last built: a reader that walks many groups again
    // and again (a script's whole-map selection) pays for none that stayed.
    const std::vector<TSubUnit*>& CurrentSubUnitList() {
        if (!subUnitListValid_) BuildSubUnitList();
        return subUnitList_;
    }
    // A unit of the stack gained, lost or reordered elements (TUnit tells
    // its group on every such change).
    void SubUnitsChanged() {
        subUnitListValid_ = false;
        forgetMoveCosts();
    }
    // A unit of the stack lost an element: the commander and the values
    // read from the elements are found again, so no cached link outlives it.
    void ElementRemoved() { compositionChanged(); }
    // Frees the elements of every unit of the stack and gives their UIDs,
    // unit by unit in the stack's order, each unit's in its own. The stack
    // keeps the kind its elements gave it; nothing else it took from them
    // is kept. For a copy of which only the element UIDs are read later.
    std::vector<std::vector<int32_t>> ReleaseElements();
    // The sum over the elements of the named model attribute's value.
    int32_t GetAttributeValueSum(const std::string& name) const;
    // Every unit is a lone leader (false for an empty group).
    bool IsLoneLeadersOnly() const;
    // The first element of the first unit is a technical transport element
    // (TSubUnit::TransportElement): such a stack carries a phase's work,
    // not a force, and the map never shows it.
    bool IsHiddenFromMap() const;
    // The number of elements of all units.
    int32_t GetSubUnitCount() const;

private:
    // The saved integers in their order, the UID first.
    static std::array<int32_t*, GroupSavedIntCount> savedInts(TGroup& g);
    // Every write of the UID of a group in a faction's list ends here: the
    // faction's UID table is dropped.
    void uidWritten();
    // The block read over its lines; count is the number of lines, told
    // when they are too few.
    bool unSerializeCursor(forcestext::TLineCursor& lines, int32_t count);
    bool refusedOutsideCreation(const char* property, int32_t current) const;
    // A temporary garrison lost with its unit may cost the structure of that
    // UID in the group's region a level (a level-1 structure is marked for
    // removal instead).
    void wearGarrisonedStructure(int32_t structureUID);
    void initObjects();
    bool readPath(const std::string& text, TIntList& out, const char* what);
    // The move type an air group searches its paths with: its first unit's.
    int32_t airMoveType() const;
    // The units whose paths PathExists searches: the slowest of each move
    // type the group's path must suit, else the first unit.
    std::vector<TUnit*> pathUnits();
    // Unit moves of a merge, without the group updates (the merge updates
    // each group once at its end).
    void adoptUnitQuietly(std::unique_ptr<TUnit> unit);
    std::unique_ptr<TUnit> releaseUnitQuietly(TUnit* unit);
    void compositionChanged();
    // Each unit's kept move costs priced the stack as it stood (its kind,
    // its power, its special orders, the unit's moving element): every
    // change of the stack's units or of their elements, and of the orders
    // that enter the price, passes here and drops them.
    void forgetMoveCosts();
    void handOverCommandBeforeMerge(TGroup& other);
    void giveUpGHQRole();
    void setParentGHQ(TGroup* parent);

public:
    // The parent GHQ link as kept, whether or not the group is led.
    TGroup* ParentGHQLink() const { return parentGHQ_; }

private:
    std::vector<TSubUnit*> subUnitList_;
    bool subUnitListValid_ = false;
    // Caches of UGroupSupply.cpp, stale at -1 (the capacity at the lowest
    // integer).
    int32_t transportCapacityCache_ = INT32_MIN;
    int32_t transportWeightCache_ = -1;
    int32_t transportWeightNoRailCache_ = -1;
    int32_t powerCache_ = -1;
    int32_t powerScoreCache_ = -1;
    int32_t echelonCache_ = -1;
    // The display values (HitsPercentShown and the others), stale at -1.
    int32_t hitsPercentShown_ = -1;
    int32_t cohesionPercentShown_ = -1;
    int32_t supplyPercentShown_ = -1;
    int32_t cmdPenaltyShown_ = -1;
    const TFactionDef* nationDef_ = nullptr;
    bool nationDefValid_ = false;
    TSubUnit* leader_ = nullptr;
    bool leaderValid_ = false;
    TGroup* linkedGroupCache_ = nullptr;
    bool abilitySearchBusy_ = false;
    std::vector<int32_t> carriedWeights_;
    bool carriedWeightsValid_ = false;
    static constexpr std::array<int8_t, 27> staleAbilityKinds() {
        std::array<int8_t, 27> a{};
        a.fill(-1);
        return a;
    }
    // Terrain move bonus caches, one per terrain type; the lowest integer
    // while stale.
    std::vector<int32_t> leaderTerrainBonus_, groupTerrainBonus_;
    // The leg cost cache of GetLegCosts.
    bool legCostsValid_ = false;
    int32_t legFrom_ = -1, legTo_ = -1;
    std::vector<int32_t> legCosts_;
    // Command.
    int32_t cmdCapacity_ = -1;
    int32_t cmdUsed_ = -1;
    int32_t ghqStackIndex_ = -1;
    TGroup* parentGHQ_ = nullptr;
    std::vector<TGroup*> childHQs_;
    TIntList ghqRegions_;
    bool ghqBusy_ = false;
    // The GHQ tags of the units as the faction's command table last saw
    // them (UGroupUpdate.cpp).
    std::string ghqSignature_;
    std::string ghqStanding() const;
    // Detection and visibility (-1 stale).
    int32_t detectLand_ = -1, detectSea_ = -1, hideValue_ = -1, evasion_ = -1, patrol_ = -1;
    // What the kept hide value and evasion were worked out from besides the
    // units: either is worked out again once its key differs (the stack
    // moved, entered or left a structure, changed posture or orders, the
    // weather turned). So a value never depends on when it was first asked:
    // the map asks between the days of a turn, background hosting does not.
    struct TVisibilityKey {
        int32_t Weather = -1, Region = -1, InStructure = 0, Posture = 0, HideMod = 0;
        bool Structures = false, RiverMove = false, Garrison = false;
        bool operator==(const TVisibilityKey&) const = default;
    };
    TVisibilityKey visibilityKey(int32_t weather);
    TVisibilityKey hideKey_, evasionKey_;
    // The dominant sub-type of the fog test, kept while the detection memo
    // of that generation is open (see TRegionCmns::TDetectionMemo).
    int32_t dominantSubTypeGen_ = 0, dominantSubType_ = -1;
    int32_t friendlyPatrol_ = -1, enemyPatrol_ = -1;
    std::array<int32_t, 3> mainUnitDef_{-1, -1, -1};
    int32_t maxRange_ = -1;

public:
    // ---- Battle values ---------------------------------------------------------
    // Set while a battle is prepared and fought; none of it is saved.
    int32_t Surprise = 0;
    int32_t CounterSurprise = 0;
    int32_t WindGaugeRoll = 0;
    // The last plan outcome (1 success, 0 failure, -1 countered); reset by
    // ResetCombatState.
    int32_t PlanResult = 0;
    int32_t QuotaPercent = 100;
    int32_t BattleTerrain = -1;
    int32_t CrossingTerrain = -1;
    // Set when the stack routs (its faction's combat stance).
    bool RoutingStack = false;
    // The retreat of the current battle: the group is routed, its retreat
    // was tested, the hits it takes while retreating, and the faction that
    // forced it (-1 none).
    bool Routed = false;
    bool RetreatChecked = false;
    int32_t RetreatHits = 0;
    int32_t RetreatCauseFactionUID = -1;
    // The region where the group last tried to evade (-1 none): one try
    // per region.
    int32_t LastEvasionRegion = -1;
    // The group committed to back a friend's fight rather than open one.
    bool JoinedAsSupport = false;
    // Operational reserve: the region a committed reserve came from (-1 for
    // any other group), the day and battle region of its last commitment
    // (one a day; the same region again commits without a roll; both reset
    // at the turn's end), and what it takes back when it returns.
    int32_t ReserveHome = -1;
    int32_t ReserveDay = -1;
    int32_t ReserveRegion = -1;
    struct TReserveSave {
        int32_t InStructure = 0;
        int32_t Trench = 0;
        int32_t Posture = 1;
        int32_t EndX = -1;
        int32_t EndY = -1;
        std::string PathText;
    } ReserveSaved;
    // Marked once the fleet bombarded the shore this turn.
    bool ShoreBombarded = false;

private:
    TBattleBonusAbiDesc battleBonuses_;
    std::vector<TBattleBonusAbiDesc> battleAbilities_;

public:
    // ---- Battle helpers (UGroupCombat.cpp) ---------------------------------
    // The surprise a stack brings to a battle: its commander's ambush
    // ability (kind 10 marked for it) level x 10, 0..100.
    int32_t GetBaseSurprise() { return GetAmbushAbilityChance(); }
    // 100 without a commander; else its offensive (offensive stack) or
    // defensive rating x "cbtLeaderBonus" + 100, less the stack's command
    // penalty share, rounded.
    int32_t GetCommandCoeff();
    // Rebuilds the descriptors of the group's battle abilities (kind 0):
    // its commander's and its group-level ones, the region's best leader
    // of its kind (when another), and each unit's own, bound to that unit.
    // Each descriptor is logged on the channel unless it is -1.
    void CalcBattleAbilities(int32_t logChannel);
    // The group's battle bonuses for the element (and opponent) on the
    // terrain (-1: any), combined from the descriptors CalcBattleAbilities
    // built: group-wide ones first, then the element's unit's, each
    // ability once. The record belongs to the group and is refilled by
    // each call; without an element the neutral record (logged).
    const TBattleBonusAbiDesc& GetBattleBonuses(int32_t terrain, const TSubUnit* element,
                                                const TSubUnit* opponent);
    // The descriptors of the last CalcBattleAbilities.
    const std::vector<TBattleBonusAbiDesc>& BattleAbilities() const { return battleAbilities_; }
    // The first unit with the highest sum of current hits; none for a
    // group without units.
    TUnit* GetStrongestUnit() const;
    // The group leaves the battle (reason 1: its faction's losses called
    // the retreat): into its structure, off the offensive, or to the best
    // linked region. The region's UID, or -1 when it stays.
    int32_t MakeRetreat(int32_t reason);
    // Each unit's leader, last unit first, may die (a d10000 against his
    // death chance) unless the group is one element; the dead leaders'
    // model UIDs are added to `models`. True when any died.
    bool CheckLeaderCasualties(std::vector<int32_t>& models);
    // Whether the stack under the assault order calls it off in the region:
    // 1 the fort is not breached enough and no leader of "*Assault*", 3 its
    // elements would skip the assault, 2 too little cohesion; 0 it goes on
    // (also without the order, or while it moves under its rules of
    // engagement). The order is removed when called off.
    int32_t CheckAssaultCallOff(int32_t regionUID);
    // Averages over the fighting elements (leaders and class 5 left out) of
    // the region terrain's attack / defence fire percentage; 0 without.
    int32_t GetAvgATKFireMod(int32_t regionUID);
    int32_t GetAvgDEFFireMod(int32_t regionUID);
    // A fleet that may still bombard the shore this turn: not marked, not
    // in port, allowed in its region, and reaching "bmbRange".
    bool CanShoreBombard();
    // The chance (percent) that an offensive group calls off its attack:
    // 0 unless offensive, 100 when routed; else 100 less 10 x the
    // commander's offensive rating less the cohesion percentage, plus its
    // call-off ability (code 11).
    int32_t GetCallOffChance();
    // The chance (percent) that the group gets away in the round: from the
    // round, the faction, hiding and evasion, command, the commander, the
    // ambush order, friends already gone, the retreat ability (code 11),
    // the wind gauge and the rules of engagement; within 0.."cbtRetreatMax"
    // (0..100 under the ambush order). 0 for a negative round or a region
    // the group may not stand in.
    int32_t GetRetreatChance(int32_t round, int32_t weather);
    // The group's retreat attempt in the round (reason 1: its side's losses
    // forced it, 5: its side routs): a group landing, inside the structure
    // or fixed stays (battle state 2); otherwise it gets away (state 3, its
    // retreat hits fixed, its attackers' targets cleared) or fails (state
    // 4, engaged with its target's faction). Automatic without an enemy on
    // the offensive, when routed and for reasons 1 and 5.
    void CheckRetreat(int32_t reason, int32_t round, int32_t weather, int32_t range);
    // The hits the group takes while it retreats at the range in the round:
    // its attackers' pursuit (their assault or fire on the ground they
    // stand on), less its screeners' share, x "cbtRoutCoeffDmg" when
    // routed, scaled by the base coefficient, the round, its size and the
    // computer player's level.
    int32_t GetRetreatHits(int32_t range, int32_t round);
    // The commander's weight in the group's fire: 100 without one; else
    // its offensive (offensive group) or defensive rating x
    // "cbtLeaderBonus" + 100, less the command penalty's share, rounded.
    int32_t GetLeaderFireCoeff();
    // The rounded mean terrain value (USubUnit GetTerrainValue) of the
    // non-leader support elements (or, without support, the others) on the
    // terrain (-1: the region's) in the region's weather; 0 without such
    // elements.
    int32_t GetAvgTerrainValue(bool support, int32_t terrain);
    // Totals over the units: men and the other per-hit counts, and ships.
    int32_t GetMenCount() const;
    int32_t GetHorseCount() const;
    int32_t GetGunCount() const;
    int32_t GetPlaneCount() const;
    int32_t GetArmorCount() const;
    int32_t GetTruckCount() const;
    int32_t GetShipCount() const;
    // The seven totals above in that order (men, horses, guns, planes,
    // armour, trucks, ships), each as its own getter gives it, in one walk
    // over the elements.
    std::array<int32_t, 7> GetEquipmentCounts() const;
    // A unit of the group's kind (not a lone leader) garrisons the region.
    bool HasUnitsBoundTo(int32_t regionUID) const;

    // ---- Leaders and strategic redeployment of the computer player
    // (UGroupAILeaders.cpp)
    // Command already promised to the group by the leaders sent to it this
    // turn; reset at the start of each AI run (no phase promises any yet).
    int32_t PendingCommand = 0;
    // How well the leader suits the group's troops: the mean, over the
    // elements that are not leaders, of the affinity table's entry for the
    // leader model's row and the element's family (a missing entry counts
    // 100 when the leader can lead the element's model type, else 0); 100
    // when the leader's model has no row or the group has no such element.
    int32_t GetFamilyAffinity(const TSubUnit& leader) const;
    // The units whose definition has that power affinity.
    int32_t CountPowerAffinity(int32_t value) const;

    // ---- What the computer player's naval phases ask of a fleet
    // (UGroupAINaval.cpp). The ships counted are the naval units without a
    // leader, by the water their move type sails (7 Ocean, 8 Shallow,
    // 10 Coastal).
    // False only when Ocean ships sail with Shallow or Coastal ones.
    bool IsHomogeneousFleet() const;
    // False when a ship sails Shallow or Coastal waters only.
    bool IsOceanGoing() const;
    bool HasOceanShips() const;
    bool HasNoOceanShips() const { return !HasOceanShips(); }
    bool HasShallowShips() const;

    // ---- Fleet operations (UGroupAIFleetOps.cpp)
    // The group holds naval units and land units other than lone leaders:
    // a fleet with troops aboard.
    bool HasLandAndNavalUnits() const;

private:
    // A placement of the map and the region and stored position it was
    // made from.
    struct TMapPlace {
        TMapPoint At;
        int32_t Region = -1, FromX = -1, FromY = -1;
        bool Set = false;
    };
    TMapPlace mapStart_, mapEnd_;
};

// A list of groups that it does not own.
class TListGroups {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The group at index; nullptr outside the list.
    TGroup* Get(int32_t index) const {
        return index < 0 || index >= Count() ? nullptr : items_[static_cast<size_t>(index)];
    }
    int32_t Add(TGroup* group) {
        items_.push_back(group);
        return Count() - 1;
    }
    // Takes the group out of the list; false when it is not there.
    bool Remove(const TGroup* group);
    int32_t IndexOf(const TGroup* group) const;
    void Clear() { items_.clear(); }
    // The first unit of the UID in the groups, in list order.
    TUnit* GetUnitByUID(int32_t uid, bool report) const;

private:
    std::vector<TGroup*> items_;
};

// The special orders whose buttons the stack panel offers a group of the
// kind (0 land, 2 naval; none for others), less those the "SpecOrder"
// options take off the panels.
void GetOfferedSpecOrders(int32_t kind, TByteSet& set);
// The orders open to groups that are not activated.
void GetInactiveAllowedSpecOrders(TByteSet& set);

bool CompareGroupsByUID(const TGroup* a, const TGroup* b);
// Ascending value of the commanders: command x 6 plus the three ratings, 0
// without a commander.
bool CompareGroupsByLeaderValue(TGroup* a, TGroup* b);
// Map order of groups: the lowest on the map first (higher StartY), then
// from the left, groups inside a structure before those in the open, the
// weaker before the stronger, and the newer (higher UID) first.
bool CompareGroupsByPosition(TGroup* a, TGroup* b);
