// One hosted turn of the large generated game (30 factions, 5,000 groups;
// see bench/scengen), started as a new game and hosted from its player's
// turn file, a fresh copy of the game folder each run. Every figure is
// processor time of this process (user and kernel), which a shared
// machine's waits do not count in; run it with TMPDIR on a RAM-backed
// folder (/dev/shm) so that its files are. Printed: the median turn beside
// the turn's own I/O floor (reading its input files and writing as many
// bytes as the turn writes), then every phase's time from the program's
// own account (TProfilerRow's "phase" rows, each phase summed over the
// days and the tables that run it), sorted, with its share of the turn and of the floor beside the
// budget its rows were given (HostPhaseFamilies.h), and each budget's rows
// together against it. Also the floor with the bytes written through fsync
// and a rename, and the shares of loading (the host file and the new turn
// file read whole), phases and the rest (writing the turn's files). Target:
// the whole turn within 10x of its floor without fsync. Then the writing
// of the turn's files alone (the game after the turn written again as the
// host writes it) beside writing the same bytes to as many files the same
// safe way (temporary file, fsync, rename), and plainly, each measured
// three times a run; median and spread are printed. Target: within 3x of
// the safe floor.
//
// With "advanced" the large game runs under the advanced demo's rules,
// with markets, production structures and merchant fleets (see
// scengen::TLargePreset), so the economy rows have work to do.
//
// With "scripted" the turn runs scripts: the per-turn event file is the
// 10,000 generated events of the condition benchmark (ScriptEventGen.h),
// and the grown module's structures, region decisions and map hazards
// trigger their effect events from a generated "Triggered" file (see
// scengen::TLargePreset::Scripted). Printed besides: the medians of
// "CheckEvents" and of the three triggering rows with their share of the
// median turn. Targets: "CheckEvents" at most 10 %, the three together at
// most 3 %.
//
// With "campaign" the large game is the grown campaign (advanced rules;
// the grown map's own areas, theaters, colonial and trade areas, tribes,
// research, two blocs at war with fronts, victory levels; see
// scengen::TLargePreset::Campaign): two turns of the new game are hosted
// once, untimed, and each run hosts the third, a turn that opens a year,
// from a fresh copy of the game after the second.
//
// Each phase's time is its median over the runs (a run without the row
// counts 0).
//
// The computer player's rows: the processor time (thread time, user and
// kernel) of each phase and part of the AI run, summed over the factions,
// median over the runs, sorted, beside the budget of the issue that built
// it; the whole AI against 800 ms; the order files against writing their
// bytes plainly (the same files, written one by one with no temporary
// file), within 2x. Every run hosts the same copy: the computer factions'
// order files and the AI folder's reports must come out byte for byte as
// the first run's, or the bench names the first differing file and line
// and exits with 1.
//
// With "flows" no turn is hosted: the player's turn file of the new game is
// loaded as the player's runs load it, and each kind of the player's
// gestures on the map (a row of the gesture table) is made 50 times a run;
// printed is each kind's median time of one gesture over the runs beside
// its budget of 16.7 ms (one frame at 60 frames a second), and how many
// gestures made their order. Before the gestures, untimed, every faction
// grants the player passage (the preset's land is dealt out one region to
// each faction in turn, so without it no stack of the player's could leave
// its region), and the player gets pool room and stocks for recruits.
//
//   bench_host_turn [RUNS] [advanced] [scripted] [campaign] [flows]  (at least 5 runs; default 5)
//   (ORB_BENCH_KEEP=1 in the environment keeps the first run's game folder
//   and its script reports; each run writes its reports into an empty folder)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "HostPhaseFamilies.h"
#include "LargeGame.h"
#include "ScriptEventGen.h"
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace fs = std::filesystem;

namespace {

using orbbench::budgetOfPhase;
using orbbench::phaseBudgets;
using orbbench::TPhaseBudget;

// The processor time of the whole process so far, in milliseconds: the
// bench's stop-watch.
double processMs() {
    return static_cast<double>(ProcessCpuNanoseconds()) / 1e6;
}
double msSince(double start) {
    return processMs() - start;
}

// The account's "phase" rows that a stretch of the run added: name ->
// processor nanoseconds and openings.
constexpr std::string_view PhaseRow = "phase ";
std::map<std::string, TProfilerAccount> phaseRowsSince(
    const std::vector<TProfilerAccount>& before) {
    std::map<std::string, TProfilerAccount> out;
    const std::vector<TProfilerAccount> now = ProfilerAccounts();
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].Name.rfind(PhaseRow, 0) != 0) continue;
        TProfilerAccount row = now[i];
        if (i < before.size()) {
            row.Nanoseconds -= before[i].Nanoseconds;
            row.Count -= before[i].Count;
        }
        if (row.Count > 0) out[row.Name.substr(PhaseRow.size())] = row;
    }
    return out;
}
// The processor time of this thread (user and kernel), which the disk's
// waits do not count in: steadier than the clock on a shared machine.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
// The user-mode part of it alone: the kernel's share (copying into the
// page cache, starting the disk's writes) moves with the other processes'
// writes, the program's own work does not.
double userMs() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_utime.tv_sec) * 1000.0 +
           static_cast<double>(u.ru_utime.tv_usec) / 1000.0;
}

// The user's scripts folder and the report paths under it.
void setScriptsFolder(const std::string& folder) {
    TGlobVar& g = GlobVar();
    g.UserScriptsPath = folder;
    g.ScriptReportPath = folder + "/ScriptReport";
    g.ScriptPreParseFile = folder + "/ScriptPreParse.txt";
    g.ScriptPostParseFile = folder + "/ScriptPostParse.txt";
    g.ResSctReportPath = folder + "/ResSctReport";
}

int64_t folderBytes(const std::string& folder, bool topOnly) {
    int64_t n = 0;
    if (topOnly) {
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file()) n += static_cast<int64_t>(e.file_size());
    } else {
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) n += static_cast<int64_t>(e.file_size());
    }
    return n;
}

// The computer player's budgets: processor milliseconds of all their rows
// together for the large preset's 29 computer factions, by the AI run's
// row names (TAIPhaseTime). "order file" is judged against its floor.
struct TAIBudget {
    const char* Owner;
    double Ms;
    std::vector<std::string> Rows;
};

const std::vector<TAIBudget>& aiBudgets() {
    static const std::vector<TAIBudget> budgets = [] {
        // The driver's own rows, and every phase while it is not built (none
        // is left unbuilt; a phase without an operation would count here).
        TAIBudget driver{"AI 1: driver, phases not built, agenda dumps",
                         60.0,
                         {"Execute: preparation", "CalcPowerValues", "Execute: levels",
                          "DecideLevel", "Execute: resources dump", "Process", "UpdatePFLinks",
                          "UpdateGroupNames", "DumpAgendas"}};
        for (int32_t i = 0; i < static_cast<int32_t>(TAIPhaseId::Count); ++i) {
            const TAIPhase& phase = AIPhase(static_cast<TAIPhaseId>(i));
            if (!phase.Faction && !phase.Theater) driver.Rows.push_back(phase.Name);
        }
        TAIBudget evaluation{
            "AI 2: theater set-up and evaluation, budgets, dumps", 140.0, {"InitAndDumpData"}};
        // The orders: the attack-defence pass with its operation checks,
        // the agents, the agendas applied, the move orders and the path
        // searches they all ask for.
        TAIBudget orders{"AI 3: attack-defence, agents, agendas, moves, paths",
                         310.0,
                         {"MainAttackDefence", "CheckRegionForOperation", "ProcessAgents",
                          "ApplyAgenda", "ChooseMoveOrders", "GetPathCost: search"}};
        // The faction-wide phases, the fixed groups, the garrisons and the
        // tribes share 50 ms (the second run of SplitStaticUnits and
        // PromoteLeaders count in ApplyAgenda's row).
        TAIBudget forces{
            "AI 4: economy, diplomacy, units, fixed groups, garrisons, tribes",
            50.0,
            {"BuildReplacements", "HandleAdvancedFinances", "HandleAdvancedCommerce",
             "HandleAdvancedDiplomacy", "HandleAdvancedStructures", "HandleRegionsDecisions",
             "BuildNewUnitsRegional", "BuildNewUnits", "LockFixedGroups", "SplitStaticUnits",
             "GarrisonBorders", "DefendCapitalRegion", "CalcTribalBehavior"}};
        // The armies: GHQ and HQ stacks, large stacks, combining units,
        // leaders and strategic redeployment (the agenda step's leader
        // collection counts in ApplyAgenda's row).
        TAIBudget armies{
            "AI 5: armies, HQ stacks, combining, leaders, redeployment",
            80.0,
            {"PoolToGHQStack", "ManageGHQ", "CombineUnitsHQ", "PrivilegedCombine", "ManageHQStacks",
             "SynchHQStacks", "DeclareNewHQStacks", "SplitLargeStacks", "CheckLeaders",
             "PrepStratRedeployment", "ExecStratRedeployment"}};
        // Splitting stacks, support reserves, sieges and damaged units (the
        // agenda step's receiving, gathering, weak interests and theater
        // goals count in ApplyAgenda's row).
        TAIBudget supports{"AI 6: splitting, reserves, sieges, damaged units",
                           60.0,
                           {"SplitGroups", "SplitSupports", "CheckBesiegedGroups", "CheckBesieging",
                            "DetachDamagedUnits"}};
        // The theater's depots, rail, light troops, garrisons, fronts, local
        // attacks, superior groups, concentration and resupply.
        TAIBudget fronts{
            "AI 7: depots, rail, recon, garrisons, fronts, local attacks, resupply",
            40.0,
            {"BuildAssets", "RepairRailNetwork", "ReconAndRaids", "GarrisonObjectives",
             "DistantGarrison", "KeepPosition", "ReinforceFront", "CheckLocalOpportunities",
             "MakeSuperiorGroup", "ConcentrateStacks", "CheckForLandResupply"}};
        // The fleets and landings: composition, calls, landing and staging
        // regions, staging and launching, evacuation and simple landings,
        // the fleets' missions (their ports, docking and superiority
        // missions count in its row).
        TAIBudget naval{"AI 8: fleets and landings",
                        60.0,
                        {"ManageFleetsComposition", "CallFleet", "CalcPlannedLandingRegions",
                         "EnableStagingRegions", "EvacuateForce", "CheckSimpleLanding",
                         "AmpibiousStaging", "AmphibiousLaunching", "AssignFleetsOperations"}};
        return std::vector<TAIBudget>{driver, evaluation, orders, forces,
                                      armies, supports,   fronts, naval};
    }();
    return budgets;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double minOf(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double maxOf(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

// Writes the files into an empty folder, each as the host writes a turn's
// file (safe: a temporary file, fsync, a rename, and the folder synced at
// the end) or plainly; gives the time taken. The folder is removed after,
// so the next write starts from the same page cache.
double writeFloor(const std::vector<std::pair<std::string, std::string>>& files,
                  const std::string& folder, bool safe, std::vector<double>& cpu) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const double c0 = cpuMs();
    const auto t0 = processMs();
    for (const auto& [name, bytes] : files) {
        if (safe)
            plat::writeFileAtomic(folder + "/" + name, bytes);
        else
            plat::writeFile(folder + "/" + name, bytes);
    }
    if (safe) plat::syncPath(folder);
    const double ms = msSince(t0);
    cpu.push_back(cpuMs() - c0);
    fs::remove_all(folder);
    return ms;
}

// The first line (from 1) where two texts differ.
size_t firstDifferingLine(const std::string& a, const std::string& b) {
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    return 1 + static_cast<size_t>(std::count(a.begin(), a.begin() + at, '\n'));
}

// What a run wrote that must come out the same from the same copy: the
// computer factions' order files and the AI folder's reports. The first
// run's files are kept; a later run's are compared with them, and the
// first difference (file and line) is kept.
class TRepeatCheck {
public:
    void Compare(int run, const std::string& kind, std::map<std::string, std::string> files) {
        if (run == 0) {
            first_[kind] = std::move(files);
            return;
        }
        if (!difference_.empty()) return;
        const std::map<std::string, std::string>& kept = first_[kind];
        const std::string where = " (run " + std::to_string(run) + " against run 0)";
        for (const auto& [name, bytes] : kept) {
            auto it = files.find(name);
            if (it == files.end()) {
                difference_ = kind + " " + name + " missing" + where;
                return;
            }
            if (it->second != bytes) {
                difference_ = kind + " " + name + " line " +
                              std::to_string(firstDifferingLine(bytes, it->second)) + where;
                return;
            }
        }
        for (const auto& [name, bytes] : files)
            if (!kept.count(name)) {
                difference_ = kind + " " + name + " new" + where;
                return;
            }
    }
    const std::string& Difference() const { return difference_; }

private:
    std::map<std::string, std::map<std::string, std::string>> first_;
    std::string difference_;
};

// Every file under the folder (its sub-folders' as "sub/name").
std::map<std::string, std::string> filesUnder(const std::string& folder) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        plat::readFile(e.path().string(), files[fs::relative(e.path(), folder).string()]);
    }
    return files;
}

// --- The player's gestures ("flows")

// One kind of gesture: made `count` times on the loaded game, the time of
// the gestures alone (setting up and putting back are not counted) added
// to `ms`.
struct TGestureKind {
    const char* Name;
    double BudgetMs;
    std::function<bool(TGameSim& game, int count, double& ms, int& made)> Make;
};

// The player's stacks that stand on land (a stack to march or split).
std::vector<TGroup*> landStacks(TFaction& player, int32_t minUnits) {
    std::vector<TGroup*> out;
    for (int32_t g = 0; g < player.GroupCount(); ++g) {
        TGroup* group = player.GetGroup(g);
        if (group->GetKind() == 0 && group->Count() >= minUnits &&
            RegionDefs().IsLand(group->StartSubSpace))
            out.push_back(group);
    }
    return out;
}

TGameMapElt stackElt(const TGroup& g) {
    return {g.UID, "{Group}", g.FactionUID, -1, ""};
}

// The definition the player recruits in the flows (the demo's horde
// riders, of the player's nation); the set-up gives its pool room.
constexpr int32_t flowsRecruit = 0;

// Each row of the table; the orders' lane adds its own kinds here.
std::vector<TGestureKind> gestureKinds() {
    return {
        {"stack drop with its path search", 16.7,
         [](TGameSim& game, int count, double& ms, int& made) {
             std::vector<TGroup*> stacks = landStacks(*game.PlayerFaction, 1);
             if (stacks.empty()) return false;
             for (int i = 0; i < count; ++i) {
                 TGroup* g = stacks[static_cast<size_t>(i) % stacks.size()];
                 // A region two steps away, by the map's links, that the
                 // stack may enter (else one next door), found untimed.
                 TIntList near, further;
                 RegionDefs().GetAdjLandRegionsList(g->StartSubSpace, near, false);
                 int32_t dest = -1;
                 for (int32_t n = 0; n < near.Count() && dest == -1; ++n) {
                     RegionDefs().GetAdjLandRegionsList(near.Items(n), further, false);
                     for (int32_t f = 0; f < further.Count() && dest == -1; ++f) {
                         const int32_t r = further.Items((f + i) % further.Count());
                         if (r != g->StartSubSpace && g->CanEnterRegion(r, false)) dest = r;
                     }
                 }
                 for (int32_t n = 0; n < near.Count() && dest == -1; ++n)
                     if (g->CanEnterRegion(near.Items(n), false)) dest = near.Items(n);
                 // None: a refused drop is timed too.
                 if (dest == -1) dest = near.Count() > 0 ? near.Items(0) : g->StartSubSpace;
                 game.SetSelGroup(g);
                 game.CurRegion = dest;
                 const TGameMapElt dragged = stackElt(*g);
                 const TGameMapElt map{MainMapGameSpace(), "", -1, -1, ""};
                 const double c0 = cpuMs();
                 game.DropGameObject(dragged, map);
                 ms += cpuMs() - c0;
                 made += g->EndSubSpace == dest;
             }
             return true;
         }},
        {"split", 16.7,
         [](TGameSim& game, int count, double& ms, int& made) {
             std::vector<TGroup*> stacks = landStacks(*game.PlayerFaction, 2);
             if (stacks.empty()) return false;
             for (int i = 0; i < count; ++i) {
                 TGroup* g = stacks[static_cast<size_t>(i) % stacks.size()];
                 const int32_t uid = g->UID;
                 game.SetSelGroup(g);
                 TUnit* unit = g->Get(g->Count() - 1);
                 game.SelUnits = {unit};
                 const TRegion* record = game.PlayerFaction->Regions.Find(g->StartSubSpace);
                 const double c0 = cpuMs();
                 game.UnifiedDropUnits(unit, record);
                 ms += cpuMs() - c0;
                 // Put back, untimed, so every run splits the same stacks.
                 TGroup* split = unit->GetGroup();
                 made += split && split->UID != uid;
                 if (split && split->UID != uid) {
                     game.SetSelGroup(split);
                     game.CurRegion = split->StartSubSpace;
                     game.DropGameObject(stackElt(*split), stackElt(*g));
                 }
             }
             return true;
         }},
        {"recruitment", 16.7,
         [](TGameSim& game, int count, double& ms, int& made) {
             TFaction& player = *game.PlayerFaction;
             // A region of the player's that may recruit the first
             // definition of the pool, found untimed.
             const TUnitDef* def = UnitDefs().At(flowsRecruit);
             int32_t region = -1;
             for (int32_t i = 0; def && i < player.Regions.Count() && region < 0; ++i)
                 if (player.CanRecruitInRegion(player.Regions.Get(i)->UID, *def) == 0)
                     region = player.Regions.Get(i)->UID;
             if (region < 0) return false;
             for (int i = 0; i < count; ++i) {
                 game.CurRegion = region;
                 const int32_t groups = player.GroupCount();
                 const double c0 = cpuMs();
                 game.DropUnitAdvGUI({def->UID, "{UnitDef}", -1, -1, ""}, {});
                 ms += cpuMs() - c0;
                 // Cancelled, untimed: the balance and the pool as before.
                 if (player.GroupCount() == groups + 1) {
                     ++made;
                     game.CancelNewRecruits(player.GetGroup(player.GroupCount() - 1));
                 }
             }
             return true;
         }},
        {"construction", 16.7,
         [](TGameSim& game, int count, double& ms, int& made) {
             TFaction& player = *game.PlayerFaction;
             // A structure of the catalogue and a region of the player's
             // that may build it, found untimed.
             const TStructure* row = nullptr;
             int32_t region = -1;
             for (int32_t c = 0; c < game.StrucCatalogue->Count() && !row; ++c) {
                 TStructure* candidate = game.StrucCatalogue->Get(c);
                 TStrucDef* def = candidate ? candidate->GetDefinition() : nullptr;
                 for (int32_t i = 0; def && i < player.Regions.Count() && !row; ++i)
                     if (player.CanBuildStruc(player.Regions.Get(i)->UID, nullptr, false, true,
                                              def) == 0) {
                         row = candidate;
                         region = player.Regions.Get(i)->UID;
                     }
             }
             if (!row) return false;
             game.StrucPanelList = {row};
             TRegion* record = player.Regions.Find(region);
             for (int i = 0; i < count; ++i) {
                 game.CurRegion = region;
                 const int32_t before = record->Structures.Count();
                 const double c0 = cpuMs();
                 game.DropStructure({game.PanelRowUIDs[0], "{StructEco}", -1, -1, ""}, {});
                 ms += cpuMs() - c0;
                 // Taken back, untimed: the structure not started is removed
                 // (the cancel button refuses kinds that cannot be razed).
                 if (record->Structures.Count() == before + 1) {
                     ++made;
                     game.SelStructure = nullptr;
                     record->RemoveStructure(record->Structures.Get(before));
                     player.UpdateOverallBalance();
                     player.RefreshStrucCounts();
                 }
             }
             return true;
         }},
        {"decision", 16.7,
         [](TGameSim& game, int count, double& ms, int& made) {
             TFaction& player = *game.PlayerFaction;
             int32_t region = -1, decision = -1;
             for (int32_t d = 0; d < GameDB().RgnDecisionDefs->Count() && decision < 0; ++d)
                 for (int32_t i = 0; i < player.Regions.Count() && decision < 0; ++i)
                     if (player.CanPlayRegionDecision(player.Regions.Get(i)->UID, d, true,
                                                      game.Turn) == 0) {
                         region = player.Regions.Get(i)->UID;
                         decision = d;
                     }
             if (decision < 0) return false;
             game.DecisionList = {decision};
             for (int i = 0; i < count; ++i) {
                 game.CurRegion = region;
                 const double c0 = cpuMs();
                 game.DropDecision({game.PanelRowUIDs[0], "{RegionDecision}", -1, -1, ""}, {});
                 ms += cpuMs() - c0;
                 // Withdrawn, untimed.
                 if (player.IsRgnDecisionActive(region, decision, true)) {
                     ++made;
                     player.RemRgnDecisionAct(region, decision);
                     player.UpdateOverallBalance();
                 }
             }
             return true;
         }},
        {"redeployment", 16.7,
         [](TGameSim& game, int count, double& ms, int& made) {
             TFaction& player = *game.PlayerFaction;
             std::vector<TGroup*> stacks = landStacks(player, 2);
             if (stacks.empty() || player.Regions.Count() < 2) return false;
             // The model that moves the unit itself; the module's is put
             // back after.
             const int32_t model = Settings().rulStratRedeploy;
             Settings().rulStratRedeploy = 1;
             for (int i = 0; i < count; ++i) {
                 TGroup* g = stacks[static_cast<size_t>(i) % stacks.size()];
                 // Another region of the player's, untimed.
                 int32_t target = -1;
                 for (int32_t k = 0; k < player.Regions.Count() && target < 0; ++k) {
                     const TRegion* r = player.Regions.Get((k + i) % player.Regions.Count());
                     if (r->UID != g->StartSubSpace && r->Control >= 100 &&
                         RegionDefs().IsLand(r->UID))
                         target = r->UID;
                 }
                 game.SetSelGroup(g);
                 TUnit* unit = g->Get(g->Count() - 1);
                 game.SelUnits = {unit};
                 game.PendingClickKind = 1;
                 game.PendingClickRegion = target;
                 const double c0 = cpuMs();
                 game.OnFinalizeStratRedeployOrder();
                 ms += cpuMs() - c0;
                 // Rolled back, untimed: the unit back in its stack.
                 if (unit->RedeployFrom >= 0) {
                     ++made;
                     TGroup* moved = unit->GetGroup();
                     game.SelUnit = unit;
                     game.OnRollBackStratRedeployOrder();
                     moved = unit->GetGroup();
                     if (moved && moved != g) {
                         game.SetSelGroup(moved);
                         game.CurRegion = moved->StartSubSpace;
                         game.DropGameObject(stackElt(*moved), stackElt(*g));
                     }
                 }
             }
             Settings().rulStratRedeploy = model;
             return true;
         }},
        {"distant unload", 16.7,
         [](TGameSim& game, int count, double& ms, int& made) {
             // A fleet at sea with a land unit aboard, loaded once, untimed.
             // The preset deals the player no fleet: the first faction that
             // has one plays the player for this row.
             TGroup* fleet = nullptr;
             for (int32_t f = 0; f < game.Factions->Count() && !fleet; ++f) {
                 TFaction* faction = game.Factions->Get(f);
                 for (int32_t g = 0; g < faction->GroupCount() && !fleet; ++g) {
                     TGroup* group = faction->GetGroup(g);
                     if (group->GetKind() == 2 && !RegionDefs().IsLand(group->StartSubSpace))
                         fleet = group;
                 }
             }
             if (!fleet) return false;
             TFaction* player = game.PlayerFaction;
             game.PlayerFaction = fleet->GetFaction();
             bool aboard = false;
             for (int32_t u = 0; u < fleet->Count(); ++u)
                 aboard = aboard || fleet->Get(u)->GetModelType() == 0;
             if (!aboard) {
                 TUnit* troops = fleet->CreateUnit(flowsRecruit, -2, 0, "Flows Riders");
                 if (!troops || !troops->CreateSubUnitsFromDef(-1, -1, 0, -1)) return false;
                 fleet->Update(4);
             }
             // A coast of the fleet's own faction not beside the fleet: the
             // troops stay aboard and the target is kept.
             TIntList beside;
             RegionDefs().GetAdjLandRegionsList(fleet->StartSubSpace, beside, false);
             int32_t target = -1;
             for (int32_t r = 0; r < RegionDefs().Count() && target < 0; ++r)
                 if (RegionDefs().IsLand(r) && RegionDefs().IsCoastal(r) && beside.IndexOf(r) < 0 &&
                     game.RegionCmns->Get(r)->Owner == fleet->GetFaction())
                     target = r;
             const int32_t units = fleet->Count();
             for (int i = 0; i < count; ++i) {
                 game.SetSelGroup(fleet);
                 game.PendingClickKind = 2;
                 game.PendingClickRegion = target;
                 const double c0 = cpuMs();
                 game.OnFinalizeDistantUnloadOrder();
                 ms += cpuMs() - c0;
                 made += fleet->RedeployRegion == target && fleet->Count() == units;
                 fleet->RedeployRegion = -1;
             }
             game.PlayerFaction = player;
             return true;
         }},
        {"all 37 hints of a 30-unit stack", 2.0,
         [](TGameSim& game, int count, double& ms, int& made) {
             // The player's largest land stack, grown (untimed, once) to 30
             // units of its first unit's kind: the stack panel asks every
             // order's hint at each refresh.
             std::vector<TGroup*> stacks = landStacks(*game.PlayerFaction, 1);
             if (stacks.empty()) return false;
             TGroup* g = stacks.front();
             for (TGroup* s : stacks)
                 if (s->Count() > g->Count()) g = s;
             while (g->Count() < 30) {
                 TUnit* u = g->CreateUnit(g->Get(0)->UnitType, -2, 0, "Bench column");
                 if (!u || !u->CreateSubUnitsFromDef(-1, -1, 0, -1)) return false;
             }
             g->Update(4);
             game.SetSelGroup(g);
             std::string text;
             for (int i = 0; i < count; ++i) {
                 int shown = 0;
                 const double c0 = cpuMs();
                 for (int32_t order = 0; order <= 36; ++order) {
                     game.GetSpecOrderHint(g, order, text);
                     shown += !text.empty();
                 }
                 ms += cpuMs() - c0;
                 made += shown > 0;
             }
             return true;
         }},
        // The map's stack filter and strength bullets, asked for every stack
        // of the game each frame: one gesture is the whole pass.
        {"stack filter and bullets, every stack", 1.0,
         [](TGameSim& game, int count, double& ms, int& made) {
             std::vector<const TGroup*> stacks;
             for (int32_t f = 0; f < game.Factions->Count(); ++f) {
                 const TFaction* faction = game.Factions->Get(f);
                 for (int32_t g = 0; g < faction->GroupCount(); ++g)
                     stacks.push_back(faction->GetGroup(g));
             }
             if (stacks.empty()) return false;
             const int32_t filter = game.UnitFilter;
             for (int i = 0; i < count; ++i) {
                 // The two filters that read most: the units' state, and war.
                 game.UnitFilter = i % 2 == 0 ? 0 : 2;
                 size_t shown = 0, chars = 0;
                 const double c0 = cpuMs();
                 for (const TGroup* g : stacks)
                     if (!game.PassGroupFilter(*g)) {
                         ++shown;
                         chars += game.GetGroupBulletsImage(*g).size();
                     }
                 ms += cpuMs() - c0;
                 made += shown > 0 && chars > 0;
             }
             game.UnitFilter = filter;
             return true;
         }},
        // The seven asset tooltips of the top-left bar. The new game has no
        // history yet: every series number up to 2,300 (those of the tables
        // among them) is written, untimed, for last turn and this one, so
        // every line shows and each look-up searches a list longer than
        // hosted turns leave.
        {"asset history tooltips, each", 1.0,
         [](TGameSim& game, int count, double& ms, int& made) {
             TFaction* player = game.PlayerFaction;
             if (!player) return false;
             const int32_t firstTurn = game.FirstTurn;
             game.FirstTurn = game.Turn - 1;
             for (int32_t turn : {game.Turn - 1, game.Turn})
                 for (int32_t series = 0; series < 2300; ++series)
                     player->History.SetOverTurnsData(series, turn, true, series % 97 + 1);
             static constexpr void (TGameSim::*tips[])(std::string&)
                 const = {&TGameSim::MoraleHistoryText, &TGameSim::MoneyHistoryText,
                          &TGameSim::VPHistoryText,     &TGameSim::ConscriptHistoryText,
                          &TGameSim::EPHistoryText,     &TGameSim::WSUHistoryText,
                          &TGameSim::GoodsHistoryText};
             std::string text;
             for (int i = 0; i < count; ++i) {
                 bool all = true;
                 for (auto tip : tips) {
                     const double c0 = cpuMs();
                     (game.*tip)(text);
                     ms += (cpuMs() - c0) / 7;
                     all = all && text.size() > 100;
                 }
                 made += all;
             }
             game.FirstTurn = firstTurn;
             return true;
         }},
    };
}

int runFlows(const std::string& playerTurnFile, int runs) {
    constexpr int perRun = 50;
    TGameSim& game = *GameSim();
    if (!game.OnLoadGame_FilePicked(playerTurnFile) || !game.PlayerFaction) {
        std::fprintf(stderr, "the player's turn file did not load\n");
        return 1;
    }
    // The preset deals its land out one region to each faction in turn, so
    // every region beside a player's stack is another faction's; at peace,
    // such a faction bars its land under the module's diplomacy, and no
    // drop of the player's would find a path. Every faction lets the player
    // pass, as a passage agreement does: the drops search real paths.
    TFaction& player = *game.PlayerFaction;
    int passages = 0;
    for (int32_t i = 0; i < game.Factions->Count(); ++i) {
        TFaction* f = game.Factions->Get(i);
        if (f != &player && !player.MayPassThrough(f) && f->ForceGivePassageRightTo(&player))
            ++passages;
    }
    // Room in the pool for the recruits and money for every order: the
    // order rows then make their orders, not only refuse them.
    player.SetText(ftForcePool, std::to_string(flowsRecruit) + "|100000|");
    player.ReadForcePool();
    if (const TUnitDef* recruit = UnitDefs().At(flowsRecruit)) {
        TAssets cost;
        player.GetUnitDefCost(*recruit, cost);
        TDoubleList stocks;
        AssetsToDoubleList(cost, stocks, true);
        for (int32_t i = 0; i < stocks.Count(); ++i)
            player.SetResource(stocks.Keys.Items(i), 100000000);
    }
    player.SetResource(0, 100000000);
    player.UpdateOverallBalance();
    game.BindSysObjects();
    std::printf(
        "the player's gestures, %d of each kind a run, %d runs; median ms a gesture "
        "(passage granted by %d factions):\n",
        perRun, runs, passages);
    int status = 0;
    for (const TGestureKind& kind : gestureKinds()) {
        std::vector<double> perGesture;
        int made = 0;
        for (int r = 0; r < runs; ++r) {
            double ms = 0;
            if (!kind.Make(game, perRun, ms, made)) {
                std::printf("  %-36s no stack to make it with\n", kind.Name);
                status = 1;
                break;
            }
            perGesture.push_back(ms / perRun);
        }
        if (perGesture.empty()) continue;
        const double m = median(perGesture);
        std::printf(
            "  %-36s %8.3f ms (%.3f..%.3f)  budget %.1f ms  %s; %d of %d made their order\n",
            kind.Name, m, minOf(perGesture), maxOf(perGesture), kind.BudgetMs,
            m <= kind.BudgetMs ? "met" : "OVER", made, perRun * runs);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = orbbench::Size(5, 1);
    scengen::TLargePreset preset = orbbench::GamePreset();
    bool flows = false;
    for (int a = 1; a < argc; ++a) {
        if (std::string(argv[a]) == "advanced")
            preset.Advanced = true;
        else if (std::string(argv[a]) == "scripted")
            preset.Scripted = true;
        else if (std::string(argv[a]) == "campaign")
            preset.Campaign = preset.Advanced = true;
        else if (std::string(argv[a]) == "flows")
            flows = true;
        else
            runs = std::max(5, std::atoi(argv[a]));
    }
    // ORB_BENCH_KEEP=1 keeps the first run's game folder, to compare the
    // files two builds write.
    const char* keepVar = std::getenv("ORB_BENCH_KEEP");
    const bool keep = keepVar && std::string(keepVar) == "1";
    plat::SetCommandLine({argv[0]});
    if (!scengen::LoadModule(&preset)) return 1;
    // As the program does at start: the definitions' effect events run.
    InstallScriptService();
    InstallAIEconomyService();
    // One folder per run of the bench: two runs at once never share files.
    const std::string work = orbbench::RunPath(plat::tempFolder(), "orb_bench_host_");
    fs::remove_all(work);
    fs::create_directories(work + "/saves");
    // The large scenario, then a new game of it: the pristine game folder.
    std::string turnFile;
    if (!orbbench::NewLargeGame(preset, work, turnFile)) return 1;
    const std::string tag = GameSim()->Factions->Get(0)->GetTag();
    const std::string pristine = work + "/saves/Large";
    if (preset.Scripted) {
        // The event files in a folder of the bench's own.
        const std::string events = work + "/Events";
        fs::create_directories(events);
        std::vector<std::string> tags;
        for (int32_t i = 0; i < GameSim()->Factions->Count(); ++i)
            tags.push_back(GameSim()->Factions->Get(i)->GetTag());
        plat::writeFile(events + "/Large.sct",
                        benchevents::eventText(benchevents::makeEvents(10000, RegionDefs().Count(),
                                                                       Areas().Count(), tags)));
        plat::writeFile(events + "/Triggered.sct", scengen::ScriptedTriggeredText());
        GlobVar().EventsPath = events;
    }
    const std::string turnName = fs::path(plat::resolvePath(turnFile)).filename().string();
    if (flows) {
        const int status = runFlows(pristine + "/" + turnName, runs);
        fs::remove_all(work);
        return status;
    }
    if (preset.Campaign) {
        // The campaign's first two turns, hosted once in the pristine folder.
        for (int t = 0; t < 2; ++t) {
            TGameSim& game = *GameSim();
            if (!game.OnLoadGame_FilePicked(pristine + "/" + turnName)) return 1;
            bool ok = EndTurn(game);
            THost& host = HostOf(game);
            while (host.Busy()) ok = host.MakeStep() && ok;
            if (!ok) {
                std::fprintf(stderr, "campaign turn %d was not resolved (see the main log)\n",
                             t + 1);
                return 1;
            }
        }
        // The whole game (a turn file shows only its player's view).
        std::string hostText;
        if (!plat::readFile(pristine + "/Large.hst", hostText) ||
            !GameSim()->UnSerializeText(hostText, "host"))
            return 1;
        std::printf("campaign: the measured turn is turn %d, turn %d of its year\n",
                    GameSim()->Turn, TurnOfYear(GameSim()->Turn) + 1);
    }
    int32_t groups = 0, marching = 0;
    for (int32_t i = 0; i < GameSim()->Factions->Count(); ++i) {
        const TFaction* f = GameSim()->Factions->Get(i);
        groups += f->GroupCount();
        for (int32_t g = 0; g < f->GroupCount(); ++g) marching += f->GetGroup(g)->IsMoving();
    }
    std::printf(
        "large game: %d factions, %d groups (%d marching), host file %lld bytes, game folder "
        "%lld bytes\n",
        GameSim()->Factions->Count(), groups, marching,
        static_cast<long long>(fs::file_size(pristine + "/Large.hst")),
        static_cast<long long>(folderBytes(pristine, true)));

    std::vector<double> turns, floors, syncedFloors, loads, fileWrites, fileFloors, fileSynced;
    std::vector<double> fileWritesCpu, fileFloorsCpu, fileSyncedCpu, fileWritesUser;
    int64_t fileBytes = 0;
    // The files the writer wrote last (name, bytes), for its floors.
    std::vector<std::pair<std::string, std::string>> turnFiles;
    // Each row's time run by run (daily rows summed over the days).
    std::map<std::string, std::vector<double>> phaseUs;
    std::map<std::string, int> phaseRuns;
    // The scripted rows, run by run (0 for a run whose log lacks them).
    const std::vector<std::string> scriptedRows = {"CheckEvents",
                                                   "CheckStructureScriptsAndSimpleProd",
                                                   "CheckRegionalDecisions", "CheckMapAleas"};
    std::map<std::string, std::vector<double>> scriptedUs;
    // The AI's rows run by run (processor ms summed over the factions), the
    // computer factions played, and the floor of their order files: their
    // bytes written plainly, one by one (processor ms).
    std::map<std::string, std::vector<double>> aiMs;
    std::vector<double> aiTotals, orderFloors;
    // The whole AI run ("AI": from "Host: Starting AIs." to "Host: AI files
    // done."), processor ms run by run; each faction's rows together.
    std::vector<double> aiWhole;
    std::map<std::string, std::vector<double>> factionMs;
    // The computer factions' order files and the AI folder's reports of the
    // first run: every later run hosts the same copy and must write them
    // byte for byte again.
    TRepeatCheck repeat;
    int32_t aiFactions = 0;
    int64_t orderBytes = 0;
    size_t orderFiles = 0;
    for (int run = 0; run < runs; ++run) {
        const std::string folder = work + "/run" + std::to_string(run);
        fs::remove_all(folder);
        fs::copy(pristine, folder, fs::copy_options::recursive);
        // Each run writes its script reports into a folder of its own, empty
        // as a fresh installation's: no run finds the reports of the one
        // before in place (an unchanged report is not written again).
        const std::string scripts = work + "/scripts" + std::to_string(run);
        fs::remove_all(scripts);
        fs::create_directories(scripts);
        setScriptsFolder(scripts);
        // And its AI reports into an empty AI folder (the agenda dumps are
        // appended to): the computer player makes it again.
        fs::remove_all(plat::resolvePath(GlobVar().AILogsPath));
        TGameSim& game = *GameSim();
        if (!game.OnLoadGame_FilePicked(folder + "/" + turnName)) return 1;
        const std::vector<TProfilerAccount> accountBefore = ProfilerAccounts();

        HostOf(game).AIEngine->TimePhases = true;
        const auto t0 = processMs();
        bool ok = EndTurn(game);
        THost& host = HostOf(game);
        while (host.Busy()) ok = host.MakeStep() && ok;
        turns.push_back(msSince(t0));
        {
            double all = 0;
            std::map<std::string, double> rows, byFaction;
            for (const TAIPhaseTime& t : host.AIEngine->PhaseTimes) {
                rows[t.Row] += static_cast<double>(t.Nanos) / 1e6;
                all += static_cast<double>(t.Nanos) / 1e6;
                const TFaction* f = t.FactionUID < 0
                                        ? nullptr
                                        : game.Factions->GetFactionByUID(t.FactionUID, false);
                byFaction[f ? f->GetTag() : "(every faction: the driver)"] +=
                    static_cast<double>(t.Nanos) / 1e6;
            }
            for (const auto& [name, ms] : byFaction) {
                std::vector<double>& v = factionMs[name];
                v.resize(static_cast<size_t>(run) + 1, 0.0);
                v.back() = ms;
            }
            double whole = 0;
            const std::vector<TProfilerAccount> now = ProfilerAccounts();
            for (size_t i = 0; i < now.size(); ++i)
                if (now[i].Name == "AI")
                    whole = static_cast<double>(now[i].WithInner - (i < accountBefore.size()
                                                                        ? accountBefore[i].WithInner
                                                                        : 0)) /
                            1e6;
            aiWhole.push_back(whole);
            for (const auto& [row, ms] : rows) {
                std::vector<double>& v = aiMs[row];
                v.resize(static_cast<size_t>(run) + 1, 0.0);
                v.back() = ms;
            }
            aiTotals.push_back(all);
            aiFactions = host.AIFactionCount;
        }
        if (!ok) {
            std::fprintf(stderr, "run %d: the turn was not resolved (see the main log)\n", run);
            return 1;
        }
        // The floor: read what the turn read (the host file and the order
        // files, now in Backup1), write as many bytes as it wrote.
        int64_t readBytes = fs::file_size(folder + "/Backup1/Large.hst");
        for (const auto& e : fs::directory_iterator(folder + "/Backup1"))
            if (e.path().extension() == ".ord") readBytes += static_cast<int64_t>(e.file_size());
        // Written: the new host and turn files and the order files of the
        // turn (the backup's other files are links to the old ones).
        int64_t written = folderBytes(folder, true);
        for (const auto& e : fs::directory_iterator(folder + "/Backup1"))
            if (e.path().extension() == ".ord") written += static_cast<int64_t>(e.file_size());
        const auto f0 = processMs();
        std::string bytes;
        for (const auto& e : fs::directory_iterator(folder + "/Backup1")) {
            if (e.path().extension() != ".ord" && e.path().filename() != "Large.hst") continue;
            std::string part;
            plat::readFile(e.path().string(), part);
            bytes += part;
        }
        std::string out(static_cast<size_t>(written), 'x');
        std::copy_n(bytes.begin(), std::min(bytes.size(), out.size()), out.begin());
        const auto w0 = processMs();
        plat::writeFile(work + "/floor.bin", out);
        const double plainWrite = msSince(w0);
        floors.push_back(msSince(f0));
        // The same bytes written through a temporary file, fsync and rename.
        const auto s0 = processMs();
        plat::writeFileAtomic(work + "/floor.bin", out);
        syncedFloors.push_back(floors.back() - plainWrite + msSince(s0));
        // Loading: the two texts the turn reads whole (the host file at its
        // start, the player's new turn file at its end).
        {
            std::string host, turn;
            plat::readFile(folder + "/Backup1/Large.hst", host);
            plat::readFile(folder + "/" + turnName, turn);
            const auto l0 = processMs();
            const bool read =
                game.UnSerializeText(host, "host") && game.UnSerializeText(turn, "turn");
            loads.push_back(msSince(l0));
            if (!read) {
                std::fprintf(stderr, "run %d: the files of the turn do not read\n", run);
                return 1;
            }
        }
        // The computer's order files of the turn (every order file but the
        // player's, now in Backup1), written again plainly.
        {
            std::vector<std::pair<std::string, std::string>> orders;
            orderBytes = 0;
            for (const auto& e : fs::directory_iterator(folder + "/Backup1")) {
                const std::string name = e.path().filename().string();
                if (e.path().extension() != ".ord" ||
                    name.find("~" + tag + ".") != std::string::npos)
                    continue;
                orders.push_back({name, {}});
                plat::readFile(e.path().string(), orders.back().second);
                orderBytes += static_cast<int64_t>(orders.back().second.size());
            }
            std::sort(orders.begin(), orders.end());
            repeat.Compare(run, "order file", {orders.begin(), orders.end()});
            repeat.Compare(run, "AI report", filesUnder(plat::resolvePath(GlobVar().AILogsPath)));
            writeFloor(orders, work + "/orderfloor", false, orderFloors);
            orderFiles = orders.size();
        }
        if (run == 0)
            std::printf("the turn reads %lld bytes and writes %lld bytes\n",
                        static_cast<long long>(readBytes), static_cast<long long>(written));

        for (const auto& [name, row] : phaseRowsSince(accountBefore)) {
            const double us = static_cast<double>(row.Nanoseconds) / 1000.0;
            std::vector<double>& byRun = phaseUs[name];
            byRun.resize(static_cast<size_t>(run) + 1, 0.0);
            byRun.back() = us;
            phaseRuns[name] += static_cast<int>(row.Count);
            if (std::find(scriptedRows.begin(), scriptedRows.end(), name) != scriptedRows.end()) {
                std::vector<double>& v = scriptedUs[name];
                v.resize(static_cast<size_t>(run) + 1, 0.0);
                v.back() = us;
            }
        }
        std::string afterTurn;
        plat::readFile(folder + "/Large.hst", afterTurn);
        if (!keep || run > 0) {
            fs::remove_all(folder);
            fs::remove_all(scripts);
        }
        // Writing the turn's files alone: the game after the turn (its new
        // host file) written again as the host writes it, into an empty
        // folder. Its floors are the same files' bytes written back the same
        // safe way (each through a temporary file, fsync and a rename, the
        // folder synced) and plainly (no fsync), alternating, before the
        // writer (from the previous run's files) and after it: the page
        // cache's flushing moves a single measurement by 20x.
        {
            if (!game.UnSerializeText(afterTurn, "host")) return 1;
            const std::string gameFolder = GlobVar().CurrentGameFolder;
            game.FileMode = 1;  // a saved game, as the host's own game is
            const std::string again = work + "/writefloor";
            const auto floorsOf = [&](int repeats) {
                for (int r = 0; r < repeats && !turnFiles.empty(); ++r) {
                    fileSynced.push_back(writeFloor(turnFiles, again, true, fileSyncedCpu));
                    fileFloors.push_back(writeFloor(turnFiles, again, false, fileFloorsCpu));
                }
            };
            floorsOf(1);
            const std::string target = work + "/write";
            fs::remove_all(target);
            fs::create_directories(target);
            const double c0 = cpuMs(), u0 = userMs();
            const auto g0 = processMs();
            if (!HostOf(game).GenerateTurnFiles(target)) {
                std::fprintf(stderr, "run %d: the turn's files were not written\n", run);
                return 1;
            }
            fileWrites.push_back(msSince(g0));
            fileWritesCpu.push_back(cpuMs() - c0);
            fileWritesUser.push_back(userMs() - u0);
            turnFiles.clear();
            fileBytes = 0;
            for (const auto& e : fs::directory_iterator(target)) {
                if (!e.is_regular_file()) continue;
                turnFiles.push_back({e.path().filename().string(), {}});
                plat::readFile(e.path().string(), turnFiles.back().second);
                fileBytes += static_cast<int64_t>(turnFiles.back().second.size());
            }
            fs::remove_all(target);
            floorsOf(2);
            GlobVar().CurrentGameFolder = gameFolder;
        }
    }
    const double turn = median(turns), floor = median(floors);
    std::printf(
        "median turn %.1f ms, I/O floor without fsync %.1f ms (%.1f..%.1f), ratio %.2f (target "
        "10x), %d runs\n",
        turn, floor, minOf(floors), maxOf(floors), turn / floor, runs);
    std::printf("  the floor with the written bytes through fsync and rename: %.1f ms\n",
                median(syncedFloors));
    std::vector<std::pair<double, std::string>> sorted;
    double total = 0;
    for (const auto& [name, byRun] : phaseUs) {
        std::vector<double> v = byRun;
        v.resize(static_cast<size_t>(runs), 0.0);
        sorted.push_back({median(v), name});
        total += median(v);
    }
    std::sort(sorted.rbegin(), sorted.rend());
    const double load = median(loads), phases = total / 1000.0;
    std::printf(
        "shares of the turn: loading %.1f ms (%.0f%%), phases %.1f ms (%.0f%%), writing and "
        "the rest %.1f ms (%.0f%%)\n",
        load, 100 * load / turn, phases, 100 * phases / turn, turn - load - phases,
        100 * (turn - load - phases) / turn);
    const double write = median(fileWrites), safe = median(fileSynced), plain = median(fileFloors);
    std::printf(
        "writing the turn's files (%zu files, %lld bytes, each through a temporary file, fsync "
        "and a rename): median %.1f ms (%.1f..%.1f)\n",
        turnFiles.size(), static_cast<long long>(fileBytes), write, minOf(fileWrites),
        maxOf(fileWrites));
    std::printf(
        "  floor, the same bytes and files written the same safe way: median %.1f ms "
        "(%.1f..%.1f, %zu samples)\n",
        safe, minOf(fileSynced), maxOf(fileSynced), fileSynced.size());
    std::printf(
        "  floor without fsync, the same bytes and files written plainly: median %.1f ms "
        "(%.1f..%.1f, %zu samples)\n",
        plain, minOf(fileFloors), maxOf(fileFloors), fileFloors.size());
    std::printf(
        "  the writer against the safe floor: %.2fx (target 3x): %s; against the floor without "
        "fsync: %.2fx\n",
        write / safe, write <= 3 * safe ? "within" : "OVER", write / plain);
    std::printf(
        "  processor time (user and kernel), medians: the writer %.1f ms, the safe floor %.1f "
        "ms, the floor without fsync %.1f ms (ratio %.2f)\n",
        median(fileWritesCpu), median(fileSyncedCpu), median(fileFloorsCpu),
        median(fileWritesCpu) / median(fileFloorsCpu));
    std::printf("  the writer's user-mode time: median %.1f ms (%.1f..%.1f)\n",
                median(fileWritesUser), minOf(fileWritesUser), maxOf(fileWritesUser));
    std::printf("phases: %.1f ms a turn in all\n", phases);
    std::printf(
        "every phase, costliest first: ms a turn, share of the turn, share of the I/O floor\n");
    std::map<const TPhaseBudget*, double> spent;
    for (const auto& [us, name] : sorted) {
        const TPhaseBudget* b = budgetOfPhase(name);
        spent[b] += us / 1000.0;
        std::printf("  %10.3f ms  %5.1f%%  %6.4fx  %s (x%d)  [%s, %.2fx]\n", us / 1000.0,
                    100.0 * us / 1000.0 / turn, us / 1000.0 / floor, name.c_str(),
                    phaseRuns[name] / runs, b ? b->Owner : "no budget", b ? b->FloorShare : 0.0);
    }
    std::printf("the budgets, each all its rows together against its share of the I/O floor:\n");
    for (const TPhaseBudget& b : phaseBudgets()) {
        const double ms = spent[&b];
        std::printf("  %-45s %9.1f ms  %6.4fx of %.2fx  %s\n", b.Owner, ms, ms / floor,
                    b.FloorShare, ms / floor <= b.FloorShare ? "within" : "OVER");
    }
    std::printf("  %-45s %9.1f ms  %6.4fx\n", "rows without a budget", spent[nullptr],
                spent[nullptr] / floor);
    std::printf("the whole turn: %.1f ms, %.2fx of its I/O floor without fsync (target 10x): %s\n",
                turn, turn / floor, turn / floor <= 10 ? "within" : "OVER");
    {
        // The computer player's rows.
        std::vector<std::pair<double, std::string>> rows;
        std::map<std::string, double> rowMs;
        for (const auto& [row, byRun] : aiMs) {
            std::vector<double> v = byRun;
            v.resize(static_cast<size_t>(runs), 0.0);
            rows.push_back({median(v), row});
            rowMs[row] = median(v);
        }
        std::sort(rows.rbegin(), rows.rend());
        const double all = median(aiTotals);
        std::printf(
            "the computer player: %d factions played, processor time (user and kernel) of its "
            "rows summed over the factions, medians of %d runs, costliest first:\n",
            aiFactions, runs);
        auto ownerOf = [](const std::string& row) -> const char* {
            for (const TAIBudget& b : aiBudgets())
                if (std::find(b.Rows.begin(), b.Rows.end(), row) != b.Rows.end()) return b.Owner;
            return row.rfind("order file", 0) == 0 ? "order files, against their floor"
                                                   : "no budget";
        };
        for (const auto& [ms, row] : rows)
            std::printf("  %10.3f ms  %s  [%s]\n", ms, row.c_str(), ownerOf(row));
        for (const TAIBudget& b : aiBudgets()) {
            double ms = 0;
            for (const std::string& row : b.Rows) ms += rowMs.count(row) ? rowMs[row] : 0.0;
            std::printf("  %-45s %9.1f ms of %.0f ms  %s\n", b.Owner, ms, b.Ms,
                        ms <= b.Ms ? "within" : "OVER");
        }
        // Made and written at once: the text goes to the file as it is made.
        const double orders = rowMs["order file"];
        const double floorMs = median(orderFloors);
        std::printf(
            "  the order files (%zu files, %lld bytes, made and written): %.1f ms, their bytes "
            "written plainly %.1f ms: %.2fx (target 2x): %s\n",
            orderFiles, static_cast<long long>(orderBytes), orders, floorMs,
            floorMs > 0 ? orders / floorMs : 0.0, orders <= 2 * floorMs ? "within" : "OVER");
        std::printf("  the computer player's rows together: %.1f ms\n", all);
        std::printf("each computer faction, its rows together, costliest first:\n");
        std::vector<std::pair<double, std::string>> factions;
        for (const auto& [name, byRun] : factionMs) {
            std::vector<double> v = byRun;
            v.resize(static_cast<size_t>(runs), 0.0);
            factions.push_back({median(v), name});
        }
        std::sort(factions.rbegin(), factions.rend());
        for (const auto& [ms, name] : factions) std::printf("  %10.3f ms  %s\n", ms, name.c_str());
        const double whole = median(aiWhole);
        std::printf(
            "the whole computer player (from \"Host: Starting AIs.\" to \"Host: AI files "
            "done.\"), %d factions: %.1f ms (%.1f..%.1f) of 800 ms on one core: %s\n",
            aiFactions, whole, minOf(aiWhole), maxOf(aiWhole), whole <= 800 ? "within" : "OVER");
        std::printf(
            "the computer factions' order files and the AI folder's reports, %d runs each "
            "hosted from the same copy: %s\n",
            runs,
            repeat.Difference().empty() ? "identical byte for byte"
                                        : ("DIFFER (first: " + repeat.Difference() + ")").c_str());
    }
    if (preset.Scripted) {
        std::printf("the scripted rows, median of %d runs, share of the median turn:\n", runs);
        double triggering = 0, events = 0;
        for (const std::string& row : scriptedRows) {
            std::vector<double> v = scriptedUs[row];
            v.resize(static_cast<size_t>(runs), 0.0);
            const double ms = median(v) / 1000.0;
            (row == "CheckEvents" ? events : triggering) += ms;
            std::printf("  %-36s %9.1f ms  %5.2f%%\n", row.c_str(), ms, 100 * ms / turn);
        }
        std::printf("  CheckEvents: %.2f%% of the turn (target at most 10%%): %s\n",
                    100 * events / turn, events <= 0.10 * turn ? "within" : "OVER");
        std::printf("  the three triggering rows together: %.2f%% (target at most 3%%): %s\n",
                    100 * triggering / turn, triggering <= 0.03 * turn ? "within" : "OVER");
    }
    if (keep)
        std::printf(
            "the first run's game folder is kept in %s/run0, its script reports in %s/scripts0\n",
            work.c_str(), work.c_str());
    else
        fs::remove_all(work);
    // The campaign's area files were written for this process alone.
    if (preset.Campaign) fs::remove_all(plat::resolvePath(GlobVar().TradeAreasPath));
    CloseLogChannels();
    return repeat.Difference().empty() ? 0 : 1;
}
