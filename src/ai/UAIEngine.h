// The computer player of a host. Once per turn, while the host reloads the
// game, Execute decides every faction's AI level, prepares every faction
// and runs the phase driver (Process) for each faction the computer plays,
// faction after faction in list order on the one thread of the host: a
// faction's run sees what the runs before it changed. Process ends with
// the faction's order file, exactly where a person's orders would be, so
// that the host reads both alike.
//
// The phases are rows of one table (UAIPhases.cpp); a row without an
// operation is a phase not built yet, which logs "<name> not built" once
// per faction on the AI log and succeeds. AINames.md in this folder keeps
// the names the phases share.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "foundation/UProfiler.h"

class THost;
class TGameSim;
class TFaction;
class TArea;
class TRegion;
class TRegionPowerView;
class TUnitPowerMemo;
class TGroup;
class TUnit;
class TAIAgenda;
class TAIAgent;
class TGoalSet;
struct AgendaDesc;
class TAgendaReports;
struct TAIPathContext;
namespace plat {
class TStringList;
}

class TAIEngine;

// Every phase of the driver, in no particular order (the driver's order is
// Process's).
enum class TAIPhaseId : int32_t {
    CreateFrontsLists,
    InitAndDumpData,
    BuildReplacements,
    HandleAdvancedFinances,
    HandleAdvancedCommerce,
    HandleAdvancedDiplomacy,
    HandleAdvancedStructures,
    HandleRegionsDecisions,
    BuildNewUnitsRegional,
    BuildNewUnits,
    ManageFleetsComposition,
    CallFleet,
    LockFixedGroups,
    SplitStaticUnits,
    GarrisonBorders,
    CalcPlannedLandingRegions,
    EnableStagingRegions,
    ProcessAgents,
    PrepStratRedeployment,
    ExecStratRedeployment,
    PoolToGHQStack,
    ManageGHQ,
    CombineUnitsHQ,
    PrivilegedCombine,
    DefendCapitalRegion,
    ReconAndRaids,
    SplitGroups,
    CheckBesiegedGroups,
    DetachDamagedUnits,
    GarrisonObjectives,
    RepairRailNetwork,
    CheckBesieging,
    EvacuateForce,
    CheckSimpleLanding,
    CheckLeaders,
    MakeSuperiorGroup,
    AmpibiousStaging,
    AmphibiousLaunching,
    AssignFleetsOperations,
    BuildAssets,
    SplitSupports,
    CheckForLandResupply,
    KeepPosition,
    ReinforceFront,
    ConcentrateStacks,
    DistantGarrison,
    CheckLocalOpportunities,
    ApplyAgenda,
    CalcTribalBehavior,
    Count
};

// One row of the phase table: the phase's name and its operation, for the
// faction or for the faction and one of its theater records. Neither:
// not built yet.
struct TAIPhase {
    TAIPhaseId Id;
    const char* Name;
    bool (TAIEngine::*Faction)(TFaction&) = nullptr;
    bool (TAIEngine::*Theater)(TFaction&, TArea&) = nullptr;
};
// The row of a phase.
const TAIPhase& AIPhase(TAIPhaseId id);

// One step of a fixed run of phases: the phase, then the agenda dump under
// the marker (when there is one), then the progress step (AddProgress when
// Step is above 0).
struct TAIPhaseStep {
    TAIPhaseId Phase;
    int32_t Step = 0;
    int32_t Cap = 0;
    const char* DumpAfter = nullptr;
};
// The faction-wide phases before the military ones (the unit building
// phase apart), the faction-wide military phases, and the phases run for
// each land theater, in the order the driver runs them.
const std::vector<TAIPhaseStep>& AIFactionWideSteps();
const std::vector<TAIPhaseStep>& AIMilitarySteps();
const std::vector<TAIPhaseStep>& AITheaterSteps();

// The processor time (thread time, user and kernel) the run of a turn spent
// on one row for one faction: a phase, or a part of the driver.
struct TAIPhaseTime {
    int32_t FactionUID = -1;
    std::string Row;
    int64_t Nanos = 0;
};

// What PickRegion draws its candidates from (the first present of
// AddAllLand, FriendStruc, EnemyStruc, AddAllWater, OwnHarbor or
// AllOwnHarbor, OppHarbor, Supply) and weighs them by.
enum TRegionPickCriteria : uint32_t {
    rpcAddAllLand = 0x0001,
    rpcAddAllWater = 0x0002,
    rpcSupply = 0x0004,
    rpcOwnHarbor = 0x0008,
    rpcOppHarbor = 0x0010,
    rpcPathCost = 0x0020,
    rpcThreat = 0x0040,
    rpcLowThreat = 0x0080,
    rpcNeed = 0x0100,
    rpcSelfVal = 0x0200,
    rpcOwnVal = 0x0400,
    rpcAdjWater = 0x0800,
    rpcOwnPower = 0x1000,
    rpcAllOwnHarbor = 0x2000,
    rpcFriendStruc = 0x4000,
    rpcEnemyStruc = 0x8000,
};
// How PickGroup weighs and filters its candidates.
enum TGroupPickCriteria : uint32_t {
    pgcPathFromGroup = 0x0001,
    pgcPathToRegion = 0x0002,
    pgcCombatUnits = 0x0004,
    pgcArtillery = 0x0008,
    pgcPower = 0x0010,
    pgcPowerVsThreat = 0x0020,
    pgcThreat = 0x0040,
    pgcAny = 0x0080,
    pgcSqrtPower = 0x0100,
    pgcActivated = 0x0200,
    pgcCmdPenalty = 0x0400,
    pgcCommand = 0x0800,
    pgcSupplyUnits = 0x1000,
    pgcGHQ = 0x2000,
    pgcNoSimple = 0x4000,
    pgcSimpleOnly = 0x8000,
};

class TAIEngine {
public:
    explicit TAIEngine(THost* host);
    ~TAIEngine();
    TAIEngine(const TAIEngine&) = delete;
    TAIEngine& operator=(const TAIEngine&) = delete;

    THost* Host = nullptr;
    TGameSim* GameSim = nullptr;
    // "FullDebug" when the engine was made.
    bool FullDebug = false;

    // --- Per faction: set at the start of each faction's Process
    // The faction's theaters of this turn in processing order (keys: the
    // UIDs of the faction's theater records, TFaction::AITheaters).
    TDoubleList Theaters;
    int32_t AllOwnPowLand = 0, AllOppPowLand = 0, AllOwnPowNav = 0, AllOppPowNav = 0;
    bool IsAtPeace = false;
    bool IsAtFullPeace = false;
    bool Dormant = false;
    // The front lists of the faction (when "aiUsesFronts" is on): region
    // UIDs, the primary front first.
    std::vector<TIntList> Fronts;
    // True while ManageGHQ runs for the first land theater of the walk.
    bool FirstTheater = false;
    // Progress through the faction played (0..100, -1 when done).
    int32_t Progress = -1;

    // --- The run of a turn
    // Decides the AI levels and runs every faction the computer plays;
    // false when a faction failed (logged; the later factions are played
    // all the same). Nothing happens while the console's speed-hosting
    // level is set.
    bool Execute();
    // The faction's AI level for this turn (0: a person plays it).
    int32_t DecideLevel(const TFaction& faction) const;
    // The phase driver for one faction: True when it was played (or is a
    // person's); False when it is not found or a phase failed, after its
    // order file was written with the orders given so far.
    bool Process(int32_t factionUID);
    // The faction's order file of the turn: its block in the form of a
    // person's orders, staged beside the run's other files (its time goes
    // to the "order file" row when timing).
    bool WriteOrderFile(TFaction& faction);
    // True while Execute shows the caption of a faction and plays it (the
    // forces read it as TAIPathContext::Running).
    bool AIRunning() const;

    // --- Services of the phases
    // One line on the AI log; a value of one blank is the phases'
    // separator line.
    void AILog(const TLogValues& values, int32_t severity = 0) const;
    // Whole milliseconds (halves to even) of the performance counter since
    // `started`: the figure of a phase's closing line.
    static int32_t ElapsedMs(int64_t started);
    // Progress := min(Progress + step, cap), then a frame; Progress :=
    // value, then a frame. No frame for a dormant faction.
    void AddProgress(int32_t step, int32_t cap);
    void SetProgress(int32_t value);
    // The agenda dump of the faction's groups under the marker: appended to
    // the faction's dump file at once, or, within a faction's Process, kept
    // and appended in one write when the run ends (a write that fails is
    // reported then, as a failing append is outside a run).
    void DumpAgendas(const std::string& message, TFaction& faction);
    // Whether the region is on one of the faction's fronts.
    bool IsFrontRegion(TFaction& faction, int32_t regionUID) const;

    // --- Path costs, region and group picking, operation checks
    // (UAIPathCost.cpp, UAIPicking.cpp, UAIOperations.cpp)

    // A cost of this many days or more: the group cannot get there.
    static constexpr int32_t ImpassablePathCost = 3000;
    // Days a group needs to reach the region (0 for its own region,
    // ImpassablePathCost or more when it cannot): from the group's own
    // answers of this faction's run, then (shared) from a path worked out
    // for a group of the same kind, movement orders and strength, else a
    // new search. `apply` leaves the path found (or the shared one) on the
    // group with its destination, and lifts the peace restriction; `drop`
    // forgets the group's answer for the region first. The path context's
    // IgnoreStrength decides whether a shared path made for a weaker group
    // answers too (any passable one then does).
    int32_t GetPathCost(TGroup& group, int32_t regionUID, bool shared = true, bool apply = false,
                        bool drop = false);
    // For its lifetime, a question of GetPathCost about this group asked
    // while the path context ignores enemy strength first checks whether the
    // group can reach the region at all: the regions out of its reach are
    // marked once (TGroup::MarkOutOfReach, one sweep as wide as a failed
    // search) at its first search, and a marked region is answered as its
    // failed search would answer (the same kept answer and shared entry),
    // without the search. For a stretch that asks one group many such
    // questions and changes nothing its node costs read (no move, merge,
    // order or AI region value changed in between).
    class TReachScope {
    public:
        TReachScope(TAIEngine& ai, TGroup& group);
        ~TReachScope();
        TReachScope(const TReachScope&) = delete;
        TReachScope& operator=(const TReachScope&) = delete;

    private:
        TAIEngine& ai_;
    };
    // Set, TReachScope checks nothing: every question searches (the plain
    // form the checked one is compared with).
    bool PlainReachChecks = false;
    // The key of a group's own answer for the region in TGroup::AIPathCosts:
    // an answer found while the path context ignored enemy strength is kept
    // apart from the plain one (the sign bit flipped, far from any region
    // UID), so that neither answers the other mode's question.
    static int32_t PathAnswerKey(int32_t regionUID, bool ignoreStrength) {
        return ignoreStrength ? static_cast<int32_t>(static_cast<uint32_t>(regionUID) ^ 0x80000000u)
                              : regionUID;
    }
    // One path worked out this faction's run, shared by the groups that may
    // use it. IgnoreStrength: made while the path context ignored enemy
    // strength; such a path answers only questions asked in the same mode.
    struct TPathCacheEntry {
        int32_t StartRegion = -1;
        int32_t DestRegion = -1;
        int32_t Kind = 0;
        int32_t Power = 0;
        int32_t Cost = ImpassablePathCost;
        int32_t GroupUID = -1;
        int32_t SpecOrder21 = 0;
        int32_t SpecOrder20 = 0;
        bool IgnoreStrength = false;
        // Region UIDs from the start region; empty for an impassable entry.
        std::vector<int32_t> Path;
    };
    // The shared paths in the order they were made; emptied as each
    // faction's run starts.
    const std::vector<TPathCacheEntry>& PathCache() const { return pathCache_.Entries; }
    void ClearPathCache();
    // How far apart (in percent) two moving groups would arrive, each at
    // its own destination: 0 when neither moves, 2147483647 when only one
    // does or a cost is not usable.
    int32_t GetArrivalMismatch(TGroup& a, TGroup& b);
    // How well the group (with `extraPower` added to its own) suits an
    // attack (type 1) or a defence (type 2) of the region: 0 unfit.
    int32_t GetGroupFitness(TFaction& faction, TArea& theater, TRegion& region, int32_t type,
                            TGroup& group, int32_t extraPower);
    // What the fitness reads of the region and the theater alone, the same
    // for every group rated in one operation check: read once per check
    // (nothing a check does changes them), the enemy count only when a
    // rating asks for it.
    struct TFitnessTarget {
        TRegion* Region = nullptr;
        // The theater's region of largest need (-1 none) and its record
        // once found; its need is read at each rating, since a rating may
        // raise a negative need to 0.
        int32_t TopNeedUID = -1;
        const TRegion* TopNeed = nullptr;
        bool OwnerHostile = false;
        bool Strategic = false;
        bool Fort = false;
        int32_t Harshness = 0;
        // -1 until a rating needs to know.
        int32_t EnemyGroups = -1;
    };
    TFitnessTarget fitnessTarget(TFaction& faction, TArea& theater, TRegion& region) const;
    int32_t rateFitness(TFaction& faction, TFitnessTarget& target, int32_t type, TGroup& group,
                        int32_t extraPower);
    // Looks for the fittest group near the region, then farther, for an
    // attack or a defence of it, and gives it (and a helping group, when
    // one is needed) the operation's agenda. The group, or none.
    TGroup* CheckRegionForOperation(TFaction& faction, TArea& theater, TRegion& region);
    // The working state of one CheckRegionForOperation.
    struct TOperationCheck {
        TRegion* Target = nullptr;
        int32_t Type = 1;
        int32_t Minimum = 0;
        int32_t Best = 0;
        // (group UID, fitness) of every group rated, in the order rated,
        // and the groups by UID (a rated group is never removed during
        // the check).
        std::vector<std::pair<int32_t, int32_t>> Candidates;
        std::unordered_map<int32_t, TGroup*> Rated;
        TFitnessTarget Facts;
    };
    // Rates the faction's groups standing in the region for the operation;
    // the fittest reaching the minimum (the earlier on ties), or none.
    // `best` receives its fitness (0 without).
    TGroup* ScanRegionForOperation(TFaction& faction, TOperationCheck& check, TRegion& standing,
                                   int32_t& best);
    // The operation's agenda for the group, and a helping group's when one
    // qualifies (`helper`, or one found among the candidates).
    void AssignOperation(TFaction& faction, TOperationCheck& check, TGroup& group, TGroup* helper);
    // Whether the group may help the operation group on the target region.
    bool CanAssistOperation(TFaction& faction, TOperationCheck& check, TGroup& group,
                            TGroup& helper);
    // The helping group joins the operation group ("Merge (slave)").
    void AddAuxiliaryAgenda(TGroup& group, TGroup& helper, int32_t value, int32_t weight);

    // The region of the candidates best suited by the criteria (the rpc
    // flags), or none; the exclusion set may grow (regions the group's
    // leader agent forbids).
    TRegion* PickRegion(TFaction& faction, const TIntList& candidates, TGroup* group,
                        uint32_t criteria, std::unordered_set<int32_t>* exclusion);
    // PickRegion over the regions within `steps` of the centre (itself
    // included).
    TRegion* PickRegionNear(TFaction& faction, int32_t centreUID, int32_t steps, TGroup* group,
                            uint32_t criteria, std::unordered_set<int32_t>* exclusion);
    // The faction's group within `steps` of the centre best suited by the
    // criteria (the pgc flags): of the kind, its agendas' lock at most
    // maxLock, with an agenda of the goals (an empty set, or one of only
    // "All Goal", filters nothing), not excluded. None when no group has a
    // weight above 0.
    TGroup* PickGroup(TFaction& faction, TGroup* reference, int32_t centreUID, int32_t steps,
                      int32_t kind, int32_t maxLock, const TGoalSet& goals, uint32_t criteria,
                      const std::unordered_set<int32_t>* exclusion);
    // The value lowered by `percent` for each turn of travel that `days`
    // make (in proportion for a part turn); unchanged for days <= 0.
    double DecayByTravelTime(int32_t days, int32_t percent, double value) const;
    // Days in a turn: 360 / max(4, turns per year).
    int32_t DaysPerTurn() const;

    // --- Naval values, shared naval routines, fronts and strategic
    // redeployment (UAINavalValues.cpp, UAINavalShared.cpp, UAIFronts.cpp,
    // UAIRedeploy.cpp, UAICommitted.cpp, UAIThreatRatios.cpp)

    // The naval values map of a theater: raw values of its core regions
    // spread into the accumulators (every theater first), then each core
    // region's accumulator committed, weighed by the guide's interest. A
    // region committed once this turn (a core region of two theaters) keeps
    // its value: a later theater neither recomputes nor rescales it.
    void MakeNavalValuesMap(TFaction& faction, TArea& theater);
    void CommitNavalValuesMap(TFaction& faction, TArea& theater);

    // A naval agenda for the group toward the region, ending two turns on;
    // logged ("_AFA_").
    TAIAgenda* GiveNavalMission(TGroup& group, int32_t goal, int32_t fitness, int32_t priority,
                                TRegion& target);
    // Whether the faction's fleets of the sea theaters around the region
    // (weighted by the guide's theater weights) reach percent % of the
    // enemy's naval strength there. The two strengths are worked out once
    // per region and turn; the percentage is compared at every call.
    bool HasNavalSuperiority(TFaction& faction, TRegion& region, int32_t percent);
    // The faction's sea theater records around the region (its water
    // neighbours' theaters, then its own), each once.
    void GetAdjacentSeaTheaters(TFaction& faction, const TRegion& region,
                                std::vector<TArea*>& theaters);
    // The theater's core land region with a harbour the faction can dock
    // in, not blockaded, of the highest value (the first on ties); none
    // without such a region.
    TRegion* PickNavalGathering(TFaction& faction, TArea& theater);
    // The level of the harbour the faction can dock in and the enemy
    // harbour level of the region; both 0 in a blocked region or one
    // without structures.
    void GetHarborLevels(TFaction& faction, const TRegion& region, int32_t& enemyLevel,
                         int32_t& ownLevel);
    // What became of a group moved into another: whether some units went,
    // and whether the moved group still exists (a group moved whole, or
    // emptied, is gone: look groups up again by UID).
    struct TMoveResult {
        bool Moved = false;
        bool GroupRemains = true;
    };
    // Boards the land group onto the fleet standing in its region: whole
    // when it fits, else as many of its units as fit.
    TMoveResult LoadIntoFleet(TGroup& land, TGroup& fleet);
    // The water neighbour of the land region a landing would come from
    // (ocean first), the least guarded; none without water neighbours.
    TRegion* GetLandingSeaRegion(TFaction& faction, const TRegion& region);
    // A group of the record calls a fleet this turn to the region.
    bool IsCallingFleetTarget(TRegion& region);

    // The faction's fronts of this turn (with "aiUsesFronts" on; else
    // nothing). Always true.
    bool CreateFrontsLists(TFaction& faction);
    // Whether the region lies next to or on one of the faction's fronts.
    bool IsNearFrontRegion(TFaction& faction, int32_t regionUID) const;

    // The faction's active agents and the regions they aim at, filled by
    // the agents' update of the faction's run (read by the choice of a
    // naval gathering region).
    std::vector<TAIAgent*> ActiveAgents;
    std::vector<int32_t> AgentRegions;

    // Strategic redeployment. Moves made this turn by the rank of the
    // moved group's leader: rank 1, rank 2, any other rank or none; zeroed
    // as each faction's run starts, with its units' marks (TUnit::AIMark)
    // and its groups' calls for a fleet.
    std::array<int32_t, 3> StratRedeployCounts{};
    bool CanStratRedeploy(TGroup& group, int32_t regionUID);
    // Moves the group into the receiving group's region and merges it
    // there (GroupRemains false once merged).
    TMoveResult RedeployIntoGroup(TGroup& group, TGroup& receiver);
    void StratRedeployTo(TGroup& group, int32_t regionUID);
    // The measure (0 power, 1 transport weight, 2 free transport capacity,
    // 3 commerce ships and free capacity) of the faction's groups of the
    // kind (-1 any) committed to the region: an agenda of a goal of the set
    // targets it (goal 0 in the set: also an idle, movable group without
    // agendas); those standing in the region and/or elsewhere.
    int32_t GetCommittedStrength(TFaction& faction, int32_t regionUID, bool elsewhere,
                                 bool inRegion, int32_t kind, int32_t measure,
                                 const TGoalSet& goals);
    // A unit of the group moves at 15 % or less.
    static bool HasSlowUnit(const TGroup& group);
    // The guide's land and naval threat figures of the faction; every
    // faction's guide powers and power values must be current.
    void CalcThreatRatios(TFaction& faction);

    // --- The evaluation of the faction's theaters (UAITheaterEval.cpp),
    // the region values (UAIRegionValues.cpp) and the choices made from
    // them (UAITheaterChoices.cpp)
    // The faction's AI state reset, its theaters set up, ordered and
    // evaluated, their special regions chosen and the data dump written;
    // false only when the theater set-up failed.
    bool InitAndDumpData(TFaction& faction);
    // The land values, needs and pick values of a land theater's own
    // regions; false when an error was caught (logged).
    bool PrepareLandTheater(TFaction& faction, TArea& theater);
    // The theater's special regions, and with "FullDebug" its evaluation
    // file; false when an error was caught (logged).
    bool CalcMaxRegionsAndDump(TFaction& faction, TArea& theater);
    // Half the enemy power standing in each land region (0 at full peace).
    void CalcBaseThreats(TFaction& faction);
    // The base threats spread four rounds to the neighbours (40 % of the
    // last round's each time), then the fog floor of the theaters' own
    // regions.
    void SpreadThreats(TFaction& faction);
    // The force a region needs: 135 % of its threat, or what its owner
    // holds there against the theater's enemies (60 for a region of no
    // enemy), more behind enemy forts.
    int32_t CalcRegionNeed(TFaction& faction, TArea& theater, int32_t enemyHeld, TRegion& region);
    // What the region is worth to the faction and to its owner (both 0
    // for a blocked or barred region); false when an error was caught.
    bool CalcLandRegionValues(TArea& theater, TFaction& faction, TRegion& region, double& selfValue,
                              double& ownerValue);
    // The pick values 0..100 of the theater's own land regions.
    bool CalcLandPickValues(TFaction& faction, TArea& theater, bool logIt);
    // The power of the hostile groups the faction sees in the region (0 at
    // full peace, in a blocked or barred region). A pass over many regions
    // gives a power view of the faction, which asks each stance once and
    // works each stack's elements out through one memo (the same sums).
    int32_t GetRegionBaseThreat(TFaction& faction, const TRegion& region,
                                TRegionPowerView* view = nullptr);
    // Sum over the theater's own regions of threat x self value / 100.
    int32_t GetTheaterWeightedThreat(TFaction& faction, TArea& theater);
    // The owner values of the theater's own land regions held by hostile
    // factions: their mean, and the sum of those above `discard` percent
    // of the mean.
    int32_t GetAvgEnemyOwnerVal(TFaction& faction, TArea& theater);
    int32_t GetEnemyOwnerValTotal(TFaction& faction, TArea& theater, int32_t discard);
    // The land region of the largest need, self value (extended list) or
    // pick value (own regions); the faction's record of region 0 when none
    // is above 0.
    TRegion* GetMaxNeedRegion(TFaction& faction, TArea& theater);
    TRegion* GetMaxValueRegion(TFaction& faction, TArea& theater);
    TRegion* GetMaxPickRegion(TFaction& faction, TArea& theater);
    // The theater's HQ region; never none.
    TRegion* GetHQRegion(TFaction& faction, TArea& theater, bool neighbours);
    // A theater the faction dominates (core ratio above 4, ratio above 3).
    static bool IsDominantTheater(const TArea& theater);
    // A dominant theater gathers its forces in a neighbouring theater's
    // gather region.
    bool SetFinalGatherRegion(TFaction& faction, TArea& theater);
    // The share of two amounts as a percentage (see the .cpp).
    static int32_t GetRatioPercent(int32_t a, int32_t b, int32_t c, int32_t d);
    // The text of the faction's data dump ("<tag><turn>_DataDump.txt"):
    // every region it keeps a record of that is not blocked, one line
    // each; and of a land theater's evaluation file (in "Maps\").
    std::string DataDumpText(TFaction& faction) const;
    // The faction's theater records into Theaters, by prevalence (their
    // strategic values weighed by their land ratios and the guide's
    // prevalence), highest first; equal values the later record first.
    void OrderTheaters(TFaction& faction);
    std::string EvaluationText(TFaction& faction, TArea& theater) const;

    // --- Finances, commerce, structures and region decisions
    // (UAIFinances.cpp, UAIStructures.cpp, UAIRegionDecisions.cpp)

    // Phase "_HAF_" (economy mode 2, not a tribe; a major every turn, the
    // others one turn in four): the faction sets its taxes.
    bool HandleAdvancedFinances(TFaction& faction);
    // Phase "_HAC_" (the same gate): old purchases dropped by chance, what
    // the faction lacks bought within the civilian capital budget, its
    // surplus sold, its commerce ships redeployed and its market buy
    // percentages set.
    bool HandleAdvancedCommerce(TFaction& faction);
    // How many of `amount` units at `price` the budget pays for (64 bits):
    // a price of 0 or below does not limit the amount.
    static int32_t AffordableAmount(int32_t amount, int32_t budget, int32_t price);
    // The needs (merchandise -> amount) bought in their order while the
    // capital budget of CivSpend lasts; a need it cannot pay one unit of is
    // passed over.
    void BuyNeeds(TFaction& faction, const TDoubleList& needs);
    // The market buy percentage of a merchandise of availability `level`
    // when the capital merchandise stands at `capitalLevel`.
    static int32_t MarketBuyPercentage(int32_t capitalLevel, int32_t level);
    // Phase "_HAS_" (economy mode 2, not a tribe, one turn in four): the
    // production structures worth building started in one of the three
    // best regions each; the first as long as the faction can pay, the
    // others only within the civilian budget.
    bool HandleAdvancedStructures(TFaction& faction);
    // Phase "_HRD_" (not a tribe; a major every turn, the others one turn in
    // four): region decisions drawn by their plays left, each given a
    // region (by the regions' values, or by the decision's own scores) and
    // recorded when its chance succeeds.
    bool HandleRegionsDecisions(TFaction& faction);
    // The advanced scores of a decision read regions and levels that the
    // acts recorded by the phase do not change: each decision is scored
    // once per run. Set, every pass scores the map again (the same draws;
    // kept to compare both).
    bool RescoreRegionDecisions = false;
    // The end line of a phase begun at `started` (the performance
    // counter): "Ended", the phase, its milliseconds, "ms".
    void LogPhaseEnd(const std::string& phase, int64_t started) const;

    // --- Economic budgets (UAIEconomics.cpp)
    // What the faction played may spend this turn, per merchandise index:
    // for the military (replacements, new units) and for the civilian
    // phases (commerce, structures). Rebuilt for every faction; a
    // merchandise with nothing to spend has no entry.
    TDoubleList MilSpend, CivSpend;
    // Prepares the faction's economy for its AI turn (trade areas,
    // consumption, structures switched on, preserved food, availability
    // classes) and fills the two budgets. False when it failed (logged).
    bool InitializeAdvancedEconomics(TFaction& faction);
    // The share (25..75 %) of what is available that goes to the military
    // budget, scaled by each merchandise's own military usage.
    int32_t GlobalMilitaryUsage(TFaction& faction) const;
    // One merchandise's budgets: what is available (the stock, half the
    // net balance, less the costs), of which the availability class
    // (0..6) lets a share be spent, split by the merchandise's military
    // usage and the global one; neither above the stock.
    struct TBudgetShare {
        int32_t Mil = 0, Civ = 0;
    };
    static TBudgetShare SplitAvailable(int32_t stock, int32_t cost, int32_t net, int32_t level,
                                       int32_t militaryUsage, int32_t globalUsage);

    // --- Diplomacy, proposals and garrisons (UAIDiplomacy.cpp,
    // UAIProposals.cpp, UAIGarrisons.cpp)

    // Phase "_HAD_" (treaty mode only): every received proposal answered
    // (yes, no, or left unanswered), peace offered to the winner of a war
    // the faction is losing, and up to four new proposals sent on the
    // faction's turns. False after a caught exception (logged); answers and
    // proposals made before it stay.
    bool HandleAdvancedDiplomacy(TFaction& faction);
    // What one diplomacy run reads of the other factions, each asked once:
    // the relationship toward a faction, the summed powers of the
    // faction's enemies and of its military allies (itself included).
    struct TDiploView {
        explicit TDiploView(TFaction& faction);
        int32_t Relationship(const TFaction* other);
        TFaction& Faction;
        int32_t EnemyLand = 0, EnemyNaval = 0, AllyLand = 0, AllyNaval = 0;

    private:
        std::unordered_map<const TFaction*, int32_t> relations_;
    };
    // The chance (0..100) that the faction accepts the received proposal,
    // before the bias toward its sender; nullopt for a peace offer the
    // faction cannot weigh (no war with the sender, or no loser of it),
    // with `note` the reason to log ("" for none).
    std::optional<int32_t> GetAcceptChance(TDiploView& view, class TDiploObject& proposal,
                                           std::string& note);
    // Step A: the faction's received proposals, answered by index; the
    // marker follows the object at hand.
    void AnswerProposals(TDiploView& view, std::string& marker);
    // The faction may send proposals: a major or unorganised faction, or a
    // minor that is nobody's subdued minor.
    static bool CanSendProposals(const TFaction& faction);
    // Step B: peace offered, with concessions worth the missing war score,
    // to the winner of each war the faction is losing (its roll passed).
    void ProposePeaceAsLoser(TFaction& faction);
    // Step C: up to four new proposals to its neighbours (to every faction
    // with a Projection of 1 or 2).
    void SendNewProposals(TDiploView& view, bool canSend);

    // Phase "_GAB_" (treaty mode 2, majors): groups sent to the border
    // regions with a city or fort that face an unfriendly neighbour likely
    // to declare war, at most 10, each border and each group once a turn.
    bool GarrisonBorders(TFaction& faction);
    // Phase "_DCR_" (a theater with own land power in its core): each
    // capital of the core not besieged keeps the mobile groups standing in
    // it as its garrison up to its need, then calls one more group when it
    // is outmatched there; a group is booked for one capital only.
    bool DefendCapitalRegion(TFaction& faction, TArea& theater);
    // The group's garrison agenda (goal 16, of this turn only) in the
    // region (none: where it stands) with the lock given, booked into the
    // region's values: its self value lowered, the garrison (a land group
    // locked at 200 or more) raised, its need lowered. The theater is not
    // used.
    void AssignGarrison(TFaction& faction, TArea* theater, int32_t lock, TRegion* region,
                        TGroup& group);
    // The reinforcement agenda of the two phases for the group toward the
    // region (lock 100, this turn and the next), booked into the region's
    // garrison value and need.
    void AddReinforcementAgenda(TGroup& group, TRegion& region);
    // The groups the two phases sent to a border or a capital in the
    // faction's run of the turn (group UIDs): their lock of 100 does not
    // keep a later pick from taking them again, this list does. It belongs
    // to the faction and turn of ReinforcedFor, and starts empty for any
    // other.
    std::unordered_set<int32_t>& Reinforced(const TFaction& faction);
    std::unordered_set<int32_t> ReinforcedGroups;
    std::pair<int32_t, int32_t> ReinforcedFor{-1, -1};

    // --- Evaluators, move orders and the orders of the chosen agenda
    // (UAIEvaluators.cpp, UAIMoveOrders.cpp, UAIAgendaOrders.cpp)

    // An agenda of the group aimed at the target group where it stands:
    // its faction, one of its units, of this turn only. A weight of -1 is
    // the distance weight between the two groups' regions (100 in the same
    // region, 10 less per movement unit, never below 10). Returns the
    // agenda appended.
    TAIAgenda* AddGroupTargetAgenda(TGroup& group, TGroup& target, int32_t goal, int32_t baseValue,
                                    int32_t lock, int32_t weight);
    // The same aimed at a region, with no target faction or unit.
    TAIAgenda* AddRegionTargetAgenda(TGroup& group, int32_t regionUID, int32_t goal,
                                     int32_t baseValue, int32_t lock, int32_t weight);
    // The distance weight between two regions.
    static int32_t DistanceWeight(int32_t fromRegion, int32_t toRegion);

    // How well the faction's stocks (less what its requests of this turn
    // will cost) cover what a faction of its cities should hold: 0..6,
    // 6 when its setting is 0 or the faction has no cities. Steel under
    // an economy mode above 1, war supplies otherwise.
    int32_t GetConscriptsLevel(TFaction& faction);
    int32_t GetSteelLevel(TFaction& faction);
    int32_t GetMoneyLevel(TFaction& faction);
    // The three levels net of this turn's purchases (new recruits and
    // region decisions): what the replacement buying weighs.
    struct TAssetLevels {
        int32_t Money = 6, WarSupply = 6, Conscripts = 6;
    };
    TAssetLevels GetAssetLevels(TFaction& faction);

    // The movement orders of a group heading for the region: orders 20
    // and 21 kept only where they make the path strictly cheaper, forced
    // march by a roll on the group's chance, the destination kept.
    void ChooseMoveOrders(TGroup& group, int32_t regionUID);

    // The chosen agenda made the group's standing orders; the group is
    // settled and keeps that agenda alone.
    void FinalizeGroupAgenda(TFaction& faction, TArea* theater, TGroup& group, TAIAgenda& agenda);
    // Posture, in-structure state, special orders and rules of engagement
    // for the agenda.
    void SetAgendaOrders(TFaction& faction, TAIAgenda& agenda, TGroup& group);
    // The group is not the strongest of its side and kind in the region,
    // which is no front region, and the enemy there outweighs its side by
    // half again.
    bool IsOutmatchedInRegion(TFaction& faction, TGroup& group, TRegion& region);
    // The structures the faction knows of around the region, less one per
    // region holding an enemy structure, plus 1 or 2 for a region it holds
    // well with a loyal population.
    int32_t GetStructureBalance(TFaction& faction, TRegion& region);
    // Military blockades of enemy harbours are not given by the agenda
    // step (the fleets blockade through their boxes): True, nothing done.
    bool BlockadeHarbors(TFaction& faction, TArea& theater);

    // --- Agents and the application of agendas (UAIAgentsPhase.cpp,
    // UAIApplyAgenda.cpp, UAIAutoMerge.cpp)

    // The faction's agents linked to their leaders again, their achieved
    // objectives dropped, the active ones listed (ActiveAgents, by
    // priority, the lowest first; equal priorities in list order) with the
    // regions they aim at, and the turn's agent report begun. False after
    // a caught exception (logged).
    bool UpdateAgents(TFaction& faction);
    // Phase "_PCA_": each active agent's host stack, when it may act,
    // strengthened and sent toward the agent's next objective with an
    // "Attack" agenda. False after a caught exception (logged).
    bool ProcessAgents(TFaction& faction);
    // Strengthens a weak host stack: a nearby stack standing in its region
    // joins it, one farther off is given a "Merge (slave)" agenda toward it.
    // The steps go to the agent report.
    void AttractToLeaderAgent(TFaction& faction, TAIAgent& agent, plat::TStringList& report);
    // The agent report of the faction's turn.
    std::string AgentReportPath(const TFaction& faction) const;

    // The last phase of a faction's run: per theater the post-iteration
    // missions, then for each group one agenda chosen among its candidates
    // (after the precedence rules) and turned into a destination, a path
    // and, through FinalizeGroupAgenda, posture and special orders; then the
    // headquarters phases, AutoMerge and the agenda reports. False after a
    // caught exception (logged with the step reached).
    bool ApplyAgenda(TFaction& faction);
    // The precedence rules over a group's candidate agendas, in order (the
    // step of ApplyAgenda before its draw).
    void TrimAgendas(TFaction& faction, TGroup& group);
    // Merges the faction's simple stacks that share a region, a destination
    // and their pace, the smaller into the larger, until no pair is left in
    // any region. After a merge only the pairs it changed are tested again:
    // the same pairs merge in the same direction as when each region's pass
    // starts over after every merge.
    void AutoMerge(TFaction& faction, std::string* label = nullptr);
    // Whether G and H (the first found, looking from the end) may merge.
    bool CanAutoMerge(TGroup& g, TGroup& h);

    // --- Replacements, unit building, promotion, tribes, fixed and static
    // groups (UAIUnitBuilding.cpp, UAIPromotion.cpp, UAITribes.cpp,
    // UAIFixedGroups.cpp)

    // Phase "_RPL_": the faction's replacements ordered within MilSpend
    // (TFaction::BuildReplacements); nothing for a faction a person plays.
    bool BuildReplacements(TFaction& faction);
    // Phase "_BNU_" on production turns, two variants. The regional one
    // draws unit definitions of the force pool weighed by what is left of
    // each pool, the build balance of the guide and the asset levels; the
    // pool-ratio one draws a model family by the faction's pool ratios, then
    // a definition of it by where it may be raised. A unit is requested
    // (its simple actor raised by one) when the stocks cover it beside the
    // requests already made; the host raises and pays it when it resolves
    // the turn. Under an economy mode above 1 the regional variant also
    // needs MilSpend to cover it and takes it from there only: nothing is
    // paid at request, so a unit is paid once, on delivery, and a refused
    // one never.
    bool BuildNewUnitsRegional(TFaction& faction);
    bool BuildNewUnits(TFaction& faction);
    // The faction's first turn of the scenario, or a capital of its list
    // not held by an enemy whose local ratio is 1.5 or less.
    bool IsEmergencyBuild(TFaction& faction);
    // What a pool of 999 (no limit) counts as in the regional variant:
    // twice the sum of the pairwise lower asset levels.
    static int32_t UnlimitedPoolShare(int32_t steel, int32_t money, int32_t conscripts);

    // Phase "_LFG_": groups that cannot move stop; units fixed in place
    // garrison where they stand (a mixed group leaves them behind in a
    // group of their own), locked at 1000 for the turn.
    bool LockFixedGroups(TFaction& faction);
    // Phase "_SSU_": land groups that are static (move type 12) or slower
    // than a move ratio of 15 garrison where they stand, locked at 1000;
    // a mixed group leaves its slow units behind. Besieged groups and
    // groups already locked at 1000 are passed over.
    bool SplitStaticUnits(TFaction& faction);

    // Phase "_PRL_": special order 26 for each group whose commander can be
    // promoted and gains by it (or is over command).
    bool PromoteLeaders(TFaction& faction);
    // The whole AI of a tribe nobody plays: its diplomacy, then each group
    // that can move acts on a roll under its region's loyalty: with no
    // enemy there it may set out for a loyal neighbour it can hold, with
    // an enemy it takes a posture (and storms a breached siege it holds).
    bool CalcTribalBehavior(TFaction& faction);

    // --- Armies and headquarters: GHQ and HQ stacks, large stacks,
    // combining units (UAIHeadquarters.cpp, UAICombining.cpp)

    // Phase "_PGS_": the theater's armies (GHQ stacks free to move) lead a
    // synchronised move and take in the HQ stacks of their own region and
    // the independent stacks they still have command room for.
    bool PoolToGHQStack(TFaction& faction, TArea& theater);
    // Phase "_GHQ_": stacks able to become armies do; an army whose HQ
    // stacks stand mostly elsewhere seeks the strongest one it can reach;
    // with `redeploy` (once per faction turn) GHQ units without an army are
    // redeployed to stacks led by a top-rank leader.
    bool ManageGHQ(TFaction& faction, TArea& theater, bool redeploy);
    // The phase row's form: redeploys for the first land theater only.
    bool ManageGHQPhase(TFaction& faction, TArea& theater) {
        return ManageGHQ(faction, theater, FirstTheater);
    }
    // Agenda step "_MHS_": HQ stacks carved out of large armies, balanced,
    // filled, split when over command and called back toward their army.
    bool ManageHQStacks(TFaction& faction, TArea& theater);
    // Agenda step "_SHS_": every moving army leads a synchronised move.
    bool SynchHQStacks(TFaction& faction, TArea& theater);
    // Agenda step "_DNH_": armies with free HQ slots take the simple stacks
    // around them as new HQ stacks.
    bool DeclareNewHQStacks(TFaction& faction, TArea& theater);
    // Agenda step "_SLS_": stacks at the faction's highest command penalty
    // give a senior leader and a share of their units to a new stack.
    bool SplitLargeStacks(TFaction& faction, TArea& theater);
    // Phase "_CUH_" (only while the game does not combine units itself):
    // formation units move to the stacks of many small units, absorb units
    // of their stack, or seek a stack farther off.
    bool CombineUnitsHQ(TFaction& faction, TArea& theater);
    // Phase "_PCO_" (only under the game's combining rule): HQ stacks far
    // from their army released, armies formed, lone leaders declared
    // privileged combines, formation units moved and strengthened, weak
    // privileged combines dismissed.
    bool PrivilegedCombine(TFaction& faction, TArea& theater);
    // Whether the formation unit may absorb the unit by the element classes
    // both hold. Without `privileged` a formation of the "open" classes
    // escapes the limit of classes 52 and 53; with it, one of the "light"
    // classes does, and more classes are refused in the absorbed unit.
    static bool PassesCombineSizeCheck(const TUnit& formation, const TUnit& picked,
                                       bool privileged);

    // --- Leaders and strategic redeployment (UAILeaders.cpp,
    // UAIStratRedeploy.cpp)

    // Phase "_CLD_" for a theater whose core holds family-0 elements: the
    // leaders not needed where they stand are split off into lone-leader
    // groups; each joins the group nearby it suits best (merged in its
    // region, else relocated into it at once), else one of the theater's
    // strongest groups, else an adjacent theater short of leaders; the
    // rest join the strongest friendly group where they stand or go to the
    // capital. False after a caught exception (logged).
    bool CheckLeaders(TFaction& faction, TArea& theater);
    // The lone-leader group goes on the leader list, orders 20 and 21 on
    // where it may use them.
    void AddLeaderCandidate(TGroup& group);
    // How well the leader group's leader would serve the target: rank,
    // command needs, distance, families and nations; 0 when he cannot lead
    // its kind.
    int32_t GetLeaderAffinity(TGroup& leader, TGroup& target);
    // Joining would put an inactive leader over an activated stack that
    // keeps a low command penalty and whose commander he would not yield
    // to.
    bool LeaderWouldDeactivate(TGroup& leader, TGroup& target);
    // The leader group joins the target: merged when both stand in one
    // region, else relocated into it at once; it leaves the leader list.
    // `text` is the line logged for the join.
    void JoinLeaderToGroup(TGroup& leader, TGroup& target, const std::string& text);
    // The leader list of the CheckLeaders call at hand (group UIDs).
    std::vector<int32_t> LeaderCandidates;
    // Set, the find phase of CheckLeaders reads each leader's neighbourhood
    // and each (leader, group) affinity anew at every look (the plain
    // loops; kept to compare both).
    bool RescanLeaderTargets = false;
    // ApplyAgenda's "_COD_": each idle group of lone leaders goes at once to
    // its theater's gathering point (HQ region for land leaders, naval
    // gathering region for naval ones), or to the capital when that point
    // has leaders enough or cannot take them. False after a caught
    // exception (logged).
    bool CollectLeaders(TFaction& faction);

    // Phase "_PSR_" (under "rulStratRedeploy" 2, a land theater with own
    // core power, a major or a person's faction): up to ten units the
    // theater can spare and that are of use elsewhere are listed in
    // RedeployUnits. False after a caught exception (logged).
    bool PrepStratRedeployment(TFaction& faction, TArea& theater);
    // Phase "_STR_": the listed units are drawn at random and each joins a
    // stack that needs it near where it stands or in the theater's HQ
    // region (supply carriers low on stocks go where they can refill).
    // RedeployUnits is empty after every call. False after a caught
    // exception (logged).
    bool ExecStratRedeployment(TFaction& faction, TArea& theater);
    // The unit goes on its own to the target region: alone in its group,
    // the group is redeployed; else it leaves in a new group made there.
    void RedeployUnit(TFaction& faction, TUnit& unit, TRegion& start, TRegion& target,
                      const char* label);
    // The candidates of strategic redeployment between the planning and
    // the execution of one theater: unit UIDs, not owned.
    std::vector<int32_t> RedeployUnits;

    // --- Splitting stacks, support reserves, gathering (UAISplitGroups.cpp,
    // UAISupports.cpp, UAIGathering.cpp)

    // Phase "_SPG_" (a theater with own land power in its core): strong
    // stacks give up single units ("Small Force Segment I") or small mixed
    // detachments ("Small Force Segment II") where the regions around them
    // need more stacks than stand there, and stacks over the command limit
    // give up a "Large Force Segment". False after a caught exception.
    bool SplitGroups(TFaction& faction, TArea& theater);
    // How many artillery (sub-type 4) or supply (sub-type 5) units a group
    // of its size keeps: 0 below 2, then one more every 4 (halves to even).
    // Any other type is logged and gets 0.
    int32_t GetNeededSupport(TGroup& group, int32_t subType);
    // Phase "_SSP_": surplus artillery and supply units of the theater's
    // stacks, where the faction is locally stronger, detached (with an
    // escort where it is not much stronger) into reserves of goal 12 or 13;
    // small stacks made mostly of supports become reserves whole.
    bool SplitSupports(TFaction& faction, TArea& theater);
    // The group's reserve agenda: goal 12 when it holds artillery, else 13
    // when it holds a supply unit, else goal 0 (logged). A supply reserve
    // (`supply`) that holds a supply unit gets 13 whatever else it holds.
    void AddReserveAgenda(TGroup& group, bool supply = false);
    // The reserves of the theater handed to the stacks that need them
    // ("_RCA_" artillery, "_RCS_" supply), the rest sent back; after a call
    // that finishes no group of the theater keeps a reserve agenda of the
    // phase's goal. False after a caught exception.
    bool ReceiveArties(TFaction& faction, TArea& theater);
    bool ReceiveSupplies(TFaction& faction, TArea& theater);
    // Phase "_GTU_": the theater's idle stacks merged where they share a
    // region, then each sent toward the theater's HQ region (to wait for a
    // fleet, join a strong stack or gather there); the stacks of the HQ
    // region sent against an objective, and those left in a friendly
    // foreign region brought home. False after a caught exception.
    bool GatherUnits(TFaction& faction, TArea& theater);
    // The merge of the gathered stacks: pairs of stacks standing in the
    // same region merge (of the two last mergeable ones, the later into the
    // earlier) until none is left. Kept sets follow only the
    // regions a merge changed; set, every merge starts the sweep over the
    // whole list again (the same pairs in the same order; kept to compare).
    bool GatherPlainMerge = false;
    void MergeGathered(std::vector<TGroup*>& list);
    // Set: the split survey walks every region around each drawn stack
    // again, and the reserve searches go on when no reserve is left (the
    // same decisions; kept to compare both).
    bool SplitPlainSurvey = false;
    bool ReceivePlainSearch = false;

    // --- Sieges, damaged units, garrisons absorbing stacks, weak interests,
    // theater goals (UAISieges.cpp, UAIDamaged.cpp, UAITheaterGoals.cpp)

    // Phase "_CBG_": each stack of the theater shut in a settlement breaks
    // out when strong enough; otherwise one stack is sent to relieve it, or
    // several together when their sum is enough (or it is the capital), and
    // it waits for help. Always true.
    bool CheckBesiegedGroups(TFaction& faction, TArea& theater);
    // Phase "_CBE_" ("AIFullLib", not at peace): in each enemy-held core
    // region where the faction stands, a stack assaults the enemy structure
    // (a fitting stack, a detachment or several stacks merged), else one
    // covers the siege. Always true.
    bool CheckBesieging(TFaction& faction, TArea& theater);
    // The siege attack agenda (an assault by an activated group goes in
    // offensive with order 6) for the region, logged; the region's pick
    // value then becomes 0, so that no later check takes it again.
    void OrderSiegeAttack(TGroup& group, TRegion& region, bool assault);
    // The relief candidates of one besieged stack: PickGroup's weights
    // (combat units, then travel to the region) kept between the passes of
    // the search, which only adds to the exclusion set. Nothing changes a
    // candidate's weight while the search runs.
    struct TReliefSearch {
        int32_t Centre = -1;
        int32_t Steps = 0;
        // Weights before travel, in PickGroup's order of gathering.
        std::vector<std::pair<int32_t, int64_t>> Weights;
        std::unordered_map<int32_t, TGroup*> ByUID;
        // Travel-weighted answers by group UID (worked out once each).
        std::unordered_map<int32_t, int64_t> Travelled;
        std::unordered_set<int32_t> Excluded;
    };
    // The next relief candidate, as PickGroup (no asking group, lock 100,
    // land, combat units weighed by travel) would give it with the
    // search's exclusion set; the candidate joins the set. None when done.
    TGroup* NextReliefCandidate(TFaction& faction, TReliefSearch& search);
    // Set: the relief search asks PickGroup anew at every pass (the plain
    // loop, kept to compare both).
    bool PlainReliefSearch = false;
    // Phase "_DDU_": worn-out stacks of the theater shed their weakest units
    // (or go back whole) to recover in a nearby region. Always true.
    bool DetachDamagedUnits(TFaction& faction, TArea& theater);
    // Agenda step "_GTG_": in each core region the first garrison stack
    // absorbs the other simple garrison stacks. False when the theater has
    // no own land power or an error was caught.
    bool GatherGarrisons(TFaction& faction, TArea& theater);
    // Agenda step "_RWI_": agendas aimed at regions of little interest
    // dropped at random; a land group's aimed at foreign ground a minor
    // should not enter, or neutral and safe, dropped. False after a caught
    // exception.
    bool RemoveWeakInterests(TFaction& faction);
    // Agenda step "_ATG_": each idle movable group gets an objective of its
    // theater (attack when strong, defence when weak); land groups resting
    // in a safe friendly foreign region go home to the capital. False after
    // a caught exception.
    bool AddTheaterGoal(TFaction& faction);
    // "<UID> <name>" of the group a phase of this section works on, for its
    // exception line; empty before any.
    static std::string GroupAtText(const TGroup* group);

    // --- Depots, rail repair, recon and raids, objective and distant
    // garrisons (UAIDepots.cpp, UAIRailRepair.cpp, UAIRecon.cpp,
    // UAIObjectiveGarrisons.cpp)

    // Phase "_BDA_" (a major of economy mode below 2, with land power in
    // the theater's core): where the theater's supply units are enough for
    // its combat units, groups standing on good sites build a depot there,
    // then payers farther off are sent to the best-valued sites drawn. No
    // two depots are ordered within 3 steps of each other in one call.
    // False only after a caught exception (logged).
    bool BuildAssets(TFaction& faction, TArea& theater);
    // What a depot in the region is worth to the faction, 0..100: 0 where
    // its local ratio is below 1.25; else from the supply its groups lack
    // around it (simple supply) or the stocks and depots around it
    // (advanced supply).
    int32_t GetDepotSiteValue(TFaction& faction, int32_t regionUID);
    // The site values of one call, each region worked out once (nothing
    // the phase does between two reads changes a value).
    std::unordered_map<int32_t, int32_t> DepotSiteValues;

    // Phase "_RRN_" (land power in the core, not at full peace, a repair
    // budget from the rail pool, war supply and steel): destroyed
    // railroads of the core drawn by their repair value, repaired by a
    // light unit standing there, then by one sent from within 6 steps.
    // Always true (an error is logged).
    bool RepairRailNetwork(TFaction& faction, TArea& theater);
    // The worth of repairing the region's railroad: 1 (single) or 2
    // (double) where the faction holds it well and its people are loyal,
    // plus the faction's structures around it, less one per region around
    // holding an enemy structure. May be 0 or negative.
    int32_t GetRailRepairValue(TFaction& faction, TRegion& region);
    // The repair budget: the rail pool, the war supply and the steel, each
    // over 30.
    static int32_t RailRepairBudget(int32_t railPool, int32_t warSupply, int32_t steel);
    // The regions given a repair order in the faction's run of this turn
    // (by this phase for any theater, or by the agenda application);
    // emptied as each faction's run starts.
    std::vector<int32_t> RailRepairRegions;

    // Phase "_RAR_" (not at full peace, land power in the core, a major or
    // an unorganised faction whose setting allows it): leaders and light
    // units detached from stacks, lone light units joining stacks, light
    // units gathered into raiding or scouting groups, lone raiding leaders
    // put at their head, then attacks on weak enemy places nearby and
    // raids or scouting toward enemy structures. False only after a caught
    // exception (logged).
    bool ReconAndRaids(TFaction& faction, TArea& theater);

    // Phase "_GAO_" (land power in the core): small groups of the core
    // garrison the regions with structures they stand in, larger ones
    // leave a one-unit detachment, and a stack suffering a command penalty
    // in a city leaves its worn-out units behind as a passive garrison.
    bool GarrisonObjectives(TFaction& faction, TArea& theater);
    // Phase "_DGA_": the theater's regions still needing a garrison, drawn
    // by their value, each given a group (or a detachment of one) from
    // within 6 steps.
    bool DistantGarrison(TFaction& faction, TArea& theater);

    // --- Fronts and holding positions, local opportunities, superior
    // groups, concentration and land resupply (UAIFrontHolding.cpp,
    // UAILocalAttacks.cpp, UAISuperiorGroups.cpp, UAIConcentration.cpp)

    // Phase "_KPP_": the core's land groups standing where the balance is
    // not too favourable hold their region ("Keep Position"), valued by
    // their entrenchment, the fort, the leader, the ground, the strategic
    // worth around and the enemy near; each booked into its region's
    // garrison.
    bool KeepPosition(TFaction& faction, TArea& theater);
    // Phase "_RFF_": the theater's front regions short of garrison, drawn
    // by value, each get one nearby group or a detachment of it for two
    // turns, booked into the region. Nothing while the core ratio is 3 or
    // more.
    bool ReinforceFront(TFaction& faction, TArea& theater);
    // Phase "_CLP_": a core group comfortably stronger than its ground
    // attacks a weak hostile region beside it (or a few steps off) for one
    // turn, whole, with one of its units, or with a small detachment.
    bool CheckLocalOpportunities(TFaction& faction, TArea& theater);
    // The one-turn "Attack" agenda of a local opportunity ("_CLO_").
    void GiveLocalAttack(TFaction& faction, TArea& theater, TGroup& group, TRegion& target);
    // Phase "_MSG_": the strongest enemy groups seen in the theater (six
    // at most) are each answered by a master group near them and the
    // groups mustered around it, when together they reach what the enemy
    // and its surroundings need; otherwise nobody is ordered.
    bool MakeSuperiorGroup(TFaction& faction, TArea& theater);
    // Phase "_CSS_": stacks where the faction is not clearly superior are
    // drawn to their GHQ stack, or to a partner stack of at least 30 % of
    // their power, with a "Concentrate" agenda.
    bool ConcentrateStacks(TFaction& faction, TArea& theater);
    // The partner of a stack's concentration: the first group the picker
    // offers, excluding those offered before, whose power is at least 30 %
    // of the stack's; none when the picker runs dry.
    TGroup* PickConcentrationPartner(TFaction& faction, TGroup& group, int32_t maxLock);
    // Set, the partner search asks PickGroup afresh for every offer (the
    // plain form the kept candidate list is compared with).
    bool PlainPartnerSearch = false;
    // The land resupply phase: stacks whose supplies would not last the
    // threshold (longer in harsh weather, winter and far from supply; 999
    // in winter quarters) go to a region where they can resupply, their
    // own when it serves.
    bool CheckForLandResupply(TFaction& faction, TArea& theater);

    // --- Fleets: composition, calling, ports and docking (UAIFleets.cpp,
    // UAIFleetPorts.cpp)

    // Phase "ManageFleetsComposition": the faction's fleets merged, split
    // and named by their role; carried land groups' voyages cancelled.
    bool ManageFleetsComposition(TFaction& faction);
    // Phase "CallFleet": land groups that need shipping call a fleet to
    // their region this turn.
    bool CallFleet(TFaction& faction);
    // The harbour region a fleet goes to (its own first when asked; in
    // place when asked and it may dock there); none when none fits.
    TRegion* PickFleetPort(TGroup& fleet, bool currentFirst, bool dockInPlace);
    // At most one docking agenda for the fleet.
    void DockToHarbor(TFaction& faction, TArea& theater, TGroup& fleet);
    // The plain forms the kept ones must decide as (tests set them): the
    // combat split asking the sea theaters around a region for their
    // strongest enemy fleet before every unit it moves, rather than once
    // per region; the port search handing PickRegion whole theaters,
    // rather than their harbours listed once per search.
    bool PlainFleetSafety = false;
    bool PlainPortSearch = false;
    // While open (a fleet pass), every port search of the pass shares its
    // theaters' harbour lists instead of listing them per search: nothing
    // a fleet pass does writes a region's own-harbour value (only the
    // set-up does), so a list made in the pass holds until the scope
    // closes. Listing them per search was a quarter of the campaign's
    // fleet-pass instructions (172 M of 726 M).
    class TPortListScope {
    public:
        explicit TPortListScope(TAIEngine& ai);
        ~TPortListScope();
        TPortListScope(const TPortListScope&) = delete;
        TPortListScope& operator=(const TPortListScope&) = delete;

    private:
        TAIEngine& ai_;
        std::unordered_map<int32_t, TIntList>* outer_;
        std::unordered_map<int32_t, TIntList> lists_;
    };
    // The open scope's lists, by theater UID (UAIFleetPorts.cpp); none
    // outside a scope.
    std::unordered_map<int32_t, TIntList>* PortLists() const { return portLists_; }

    // --- Landing and staging regions, landing preparation
    // (UAILandingPlans.cpp)

    // Phase "CalcPlannedLandingRegions": the guide's planned landings.
    bool CalcPlannedLandingRegions(TFaction& faction);
    // The best landing region for the group (the force's units examined
    // when a force is given); none when none.
    TRegion* PickLandingRegion(TFaction& faction, TGroup& group, bool ordinaryOnly, TGroup* force);
    // Phase "EnableStagingRegions": the theater best placed to stage
    // transports keeps its staging flag.
    bool EnableStagingRegions(TFaction& faction);
    // The best planned landing region for a staging region; none when none.
    TRegion* PickStagingTarget(TFaction& faction, TRegion& staging);
    // "_PFD_": where a fleet carrying land forces puts them ashore; true
    // when a landing was planned.
    bool PrepareForDisembark(TFaction& faction, TGroup& fleet, TArea& theater);
    // Lowers the chosen landing region's values for later landings.
    void ReserveLandingRegion(TRegion& region, TGroup& landing, const AgendaDesc& desc);
    // The landing targets of the faction's staging theater this turn
    // (region UIDs, appended by EnableStagingRegions; emptied as each
    // faction's run starts). The staging, launching and superiority phases
    // read them.
    std::vector<int32_t> LandingTargets;

    // --- Amphibious staging and launching, evacuation and simple landings
    // (UAIAmphibious.cpp)

    // Phase "_AMS_": for the theater staging transports, land groups and
    // fleets called to the staging region ("Prep. Amphibious") until the
    // land strength gathered is enough for the landing or the transports
    // called cannot carry more.
    bool AmpibiousStaging(TFaction& faction, TArea& theater);
    // Phase "_AML_": the force waiting in the staging region embarks on one
    // fleet, sent toward the landing's water ("Amphib. Operation"), once
    // strong enough or waited long enough; an operation past its time is
    // called off.
    bool AmphibiousLaunching(TFaction& faction, TArea& theater);
    // Phase "_EVA_": land groups losing in a port may be shipped off by the
    // port's idle fleet. False after a caught exception (logged).
    bool EvacuateForce(TFaction& faction, TArea& theater);
    // Phase "_CSL_": land groups winning in a port may be shipped to a
    // landing elsewhere. False after a caught exception (logged).
    bool CheckSimpleLanding(TFaction& faction, TArea& theater);
    // The land strength a landing on the region needs: half its need, and
    // where the faction sees the region, at least the enemy there.
    int32_t AmphibiousNeed(const TRegion& landing) const;
    // Sets the path context's ignore-threat flag (PathCacheAnyPower) for
    // its lifetime and clears it on every way out, an exception included.
    class TIgnoreThreatScope {
    public:
        TIgnoreThreatScope();
        ~TIgnoreThreatScope();
        TIgnoreThreatScope(const TIgnoreThreatScope&) = delete;
        TIgnoreThreatScope& operator=(const TIgnoreThreatScope&) = delete;
    };
    // Set, the staging phase prices each candidate's way to the staging
    // region with a search of its own instead of the turn's kept costs
    // (the plain form the kept costs are compared with).
    bool PlainStagingPaths = false;
    // Test seams: when set, they answer for PickStagingTarget and
    // PickLandingRegion in these four phases.
    std::function<TRegion*(TFaction&, TRegion&)> StagingTargetStandIn;
    std::function<TRegion*(TFaction&, TGroup&, bool, TGroup*)> LandingRegionStandIn;

    // --- Fleet operations and naval superiority (UAIFleetOperations.cpp)

    // Phase "_AFO_": the theater's fleets given their missions.
    bool AssignFleetsOperations(TFaction& faction, TArea& theater);
    // Each need: a chance 0..100 and the best region (none when no region
    // scores above 0).
    int32_t CalcTransportNeed(TFaction& faction, TRegion*& region);
    int32_t CalcEscortNeed(TFaction& faction, TRegion*& region);
    int32_t CalcBlockaderNeed(TFaction& faction, TRegion*& region);
    int32_t CalcBlockadeRunNeed(TFaction& faction, TRegion*& region);
    int32_t CalcConvoyHuntNeed(TFaction& faction, TRegion*& region);
    // At most one "Naval Superiority" agenda for the fleet.
    void AssignNavalSuperiority(TFaction& faction, TArea& theater, TGroup& fleet);
    // What the faction's fleets elsewhere commit to each naval box, by the
    // mission of each need (convoy transport, convoy patrol, blockade
    // patrol, blockade run, convoy hunt): kept for one fleet pass, made
    // once as it starts and followed as the pass gives missions and moves
    // ships, so that the needs it works out again after each mission do
    // not sum every fleet anew. Outside a pass the needs ask
    // GetCommittedStrength.
    struct TBoxCommitments {
        const TFaction* Faction = nullptr;
        // By need: region UID -> the committed measure.
        std::array<std::unordered_map<int32_t, int64_t>, 5> Sums;
        // By group UID: what it adds, (need, region UID, amount).
        std::unordered_map<int32_t, std::vector<std::array<int64_t, 3>>> ByGroup;
    };
    TBoxCommitments BoxCommitments;
    // Set, the fleet pass asks GetCommittedStrength at every need (the
    // plain form the kept sums are compared with).
    bool PlainBoxCommitments = false;
    // The committed measure of the need's box, kept or asked.
    int32_t CommittedToBox(TFaction& faction, int32_t need, int32_t regionUID);
    // The group's share of the kept sums worked out again (none once it is
    // gone).
    void RefreshBoxCommitments(TFaction& faction, int32_t groupUID);

    // --- Measures and test seams
    // When set, PhaseTimes receives the processor time of every row of
    // the turn's run (per faction; cleared when Execute starts).
    bool TimePhases = false;
    std::vector<TAIPhaseTime> PhaseTimes;
    // Called as each phase runs (with its name) and at each agenda dump
    // (with its marker): tests watch the order, or make a phase fail by
    // throwing.
    std::function<void(const std::string& step, TFaction& faction)> TraceHook;
    // When it answers true for a phase, the phase is taken as done without
    // running: a test stands in for it (the theater evaluation, say) to
    // hand the later phases values of its own.
    std::function<bool(TAIPhaseId phase, TFaction& faction)> PhaseStandIn;

private:
    // ApplyAgenda's work on one group of a theater (its steps from the
    // trimming to the orders); `label` follows the step reached.
    void applyGroupAgenda(TFaction& faction, TArea& theater, TGroup& group, TAgendaReports& reports,
                          std::string& label, int32_t warning);
    // Runs a row: a phase not built yet logs its line once per faction.
    bool run(TAIPhaseId id, TFaction& faction, TArea* theater = nullptr);
    void runSteps(const std::vector<TAIPhaseStep>& steps, TFaction& faction, TArea* theater);
    bool notBuilt(const char* name, TFaction& faction);
    // Execute's steps.
    void prepareFolders();
    bool playFaction(TFaction& faction, std::vector<std::pair<std::string, TDoubleList>>& dumps);
    // Process's steps, and its order file.
    bool processSteps(TFaction& faction, int& step);
    void mainAttackDefence(TFaction& faction);
    // ChooseMoveOrders' work, timed by its row.
    void chooseMoveOrders(TGroup& group, int32_t regionUID);
    TArea* theaterRecord(TFaction& faction, int32_t index) const;
    void renderFrame();
    // DumpAgendas, timed as a row of its own.
    void dump(const char* marker, TFaction& faction);
    // The agenda dumps of a faction's run: a run appends to its file at
    // each checkpoint, and opening the file for each append cost a fifth of
    // the dumps' time. While `keepDumps_` is set (Process) the texts gather
    // here and go to the file in one append when the run ends or another
    // file is dumped to.
    void flushAgendaDumps();
    bool keepDumps_ = false;
    std::string keptDumpPath_, keptDumpText_;
    // The faction's share of the path context while it plans.
    void beginPlanning();
    // A row's timing (when timing): begun, then ended into the faction's
    // row, less what the rows ended meanwhile spent.
    struct TRowMark {
        int64_t Start = 0;
        int64_t Children = 0;
    };
    TRowMark beginRow() const;
    void endRow(int32_t factionUID, const std::string& row, const TRowMark& mark);

    // The region values' working state (UAITheaterEval.cpp): each region's
    // neighbours from the map's kept one-step sets, flat (the region's
    // own entry left out), made once per engine.
    std::span<const int32_t> neighbours(int32_t regionUID);
    std::vector<int32_t> neighbourStart_, neighbourList_;
    // The order file's text not yet written, kept with its room from one
    // faction's file to the next.
    std::string orderText_;
    // InitAndDumpData's steps: the groups' per-turn AI state reset (for the computer's factions
    // also emptied groups removed and agendas purged); the evaluation file.
    void resetGroups(TFaction& faction, bool computer);
    void writeEvaluation(TFaction& faction, TArea& theater);

    // The upper-case names of the regular files in the game folder and
    // among the run's staged orders while Execute runs.
    struct TOrderFolders {
        std::set<std::string> Sent, Staged;
    };
    std::optional<TOrderFolders> folders_;
    // The units' powers kept over Execute's runs of the factions (nil
    // outside them): each faction's evaluation counts the others' units
    // from it.
    std::unique_ptr<TUnitPowerMemo> unitPowers_;
    std::set<std::string> stubsLogged_;
    // The faction's groups by the regions their agendas target, and those
    // without agendas, made at the first GetCommittedStrength of a phase
    // and again whenever the faction's groups or any agendas changed since
    // (UAICommitted.cpp). Where the groups stand, their kind and measures
    // are read at each call.
    struct TCommittedIndex {
        const TFaction* Faction = nullptr;
        uint64_t GroupsRemoved = 0;
        int32_t GroupCount = -1;
        uint64_t AgendaRevision = 0;
        // By target region UID: the groups with an agenda targeting it.
        std::unordered_map<int32_t, std::vector<TGroup*>> ByTarget;
        std::vector<TGroup*> WithoutAgenda;
    };
    TCommittedIndex committed_;
    const TCommittedIndex& committedIndex(TFaction& faction);
    // Dropped as each phase starts: it never outlives a phase.
    void forgetCommittedIndex();
    // The shared paths and their index: by the unordered pair of regions,
    // the kind, the states of orders 20 and 21 and the strength mode, the
    // entries in the order made (UAIPathCost.cpp).
    struct TPathCacheStore {
        std::vector<TPathCacheEntry> Entries;
        std::unordered_map<uint64_t, std::vector<uint32_t>> Buckets;
    };
    TPathCacheStore pathCache_;
    // The open TReachScope's group and what it found (UAIPathCost.cpp).
    struct TReachMemo {
        const TGroup* Group = nullptr;
        int32_t GroupUID = -1;
        int32_t From = -1;
        bool Tried = false;
        bool Known = false;
        std::vector<uint8_t> OutOfReach;
    };
    TReachMemo reach_;
    std::unordered_map<int32_t, TIntList>* portLists_ = nullptr;
    // False when the open TReachScope knows the group cannot reach the
    // region (its search would fail).
    bool mayReach(TGroup& group, int32_t regionUID);
    std::map<std::pair<int32_t, std::string>, size_t> timeRows_;
    // Nanoseconds the ended rows spent in all.
    int64_t childNanos_ = 0;
};

// Fills the factions' economy-level service with the AI's asset levels:
// called where the other services of the program are installed.
void InstallAIEconomyService();
