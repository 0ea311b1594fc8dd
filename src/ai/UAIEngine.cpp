// The computer player's run of a turn: the AI folders, the preparation of
// every faction, the AI levels, and the phase driver of each faction the
// computer plays, ending with the faction's order file.
#include "ai/UAIEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "factions/UFactionPowerView.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/ULogBatch.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "platform/TextWriter.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Restores a flag whatever way the scope is left.
struct TFlagScope {
    bool& flag;
    bool saved;
    TFlagScope(bool& f, bool value) : flag(f), saved(f) { flag = value; }
    ~TFlagScope() { flag = saved; }
};

// The folder of a path with its separator.
std::string withSeparator(std::string folder) {
    if (!folder.empty() && !plat::isSeparator(folder.back())) folder += '\\';
    return folder;
}

}  // namespace

TAIEngine::TAIEngine(THost* host) : Host(host), FullDebug(Settings().FullDebug) {
    if (!host) AddToLog({"TAIEngine.Create, pHost is not a Host"}, lsCritical, loNone, MainChannel);
    GameSim = host ? host->Game : nullptr;
    if (host && !GameSim)
        AddToLog({"TAIEngine.Create, pGameSim is not a GameSim"}, lsCritical, loNone, MainChannel);
}

TAIEngine::~TAIEngine() = default;

bool TAIEngine::AIRunning() const {
    return AIPathContext().Running;
}

void TAIEngine::AILog(const TLogValues& values, int32_t severity) const {
    AddToLog(values, severity, loNone, AIChannel);
}

int32_t TAIEngine::ElapsedMs(int64_t started) {
    return RoundHalfEven(static_cast<double>(plat::perfCounter() - started) / 1e6);
}

TAIEngine::TRowMark TAIEngine::beginRow() const {
    return {TimePhases ? plat::threadCpuNanos() : 0, childNanos_};
}

void TAIEngine::endRow(int32_t factionUID, const std::string& row, const TRowMark& mark) {
    if (!TimePhases) return;
    // The row keeps what it spent itself; what the rows inside it spent is
    // theirs.
    const int64_t spent = plat::threadCpuNanos() - mark.Start;
    const int64_t own = spent - (childNanos_ - mark.Children);
    const auto key = std::make_pair(factionUID, row);
    auto it = timeRows_.find(key);
    if (it == timeRows_.end()) {
        it = timeRows_.emplace(key, PhaseTimes.size()).first;
        PhaseTimes.push_back({factionUID, row, 0});
    }
    PhaseTimes[it->second].Nanos += own;
    childNanos_ = mark.Children + spent;
}

// ---------------------------------------------------------------------------
// Progress

void TAIEngine::renderFrame() {
    if (Dormant || !Host) return;
    // The frame must not step the turn.
    THoldGuard hold(Host);
    Host->Refresh(-1);
}

void TAIEngine::AddProgress(int32_t step, int32_t cap) {
    Progress = std::min(SaturatingAdd(Progress, step), cap);
    if (GameSim) GameSim->Progress = Progress;
    renderFrame();
}

void TAIEngine::SetProgress(int32_t value) {
    Progress = value;
    if (GameSim) GameSim->Progress = Progress;
    renderFrame();
}

// ---------------------------------------------------------------------------
// Phases

bool TAIEngine::notBuilt(const char* name, TFaction& faction) {
    if (stubsLogged_.insert(name).second) AILog({std::string(name) + " not built"});
    if (TraceHook) TraceHook(name, faction);
    return true;
}

bool TAIEngine::run(TAIPhaseId id, TFaction& faction, TArea* theater) {
    const TAIPhase& row = AIPhase(id);
    const TRowMark mark = beginRow();
    forgetCommittedIndex();
    bool ok = true;
    if (PhaseStandIn && PhaseStandIn(id, faction)) {
        if (TraceHook) TraceHook(row.Name, faction);
    } else if (row.Theater && theater) {
        if (TraceHook) TraceHook(row.Name, faction);
        ok = (this->*row.Theater)(faction, *theater);
    } else if (row.Faction) {
        if (TraceHook) TraceHook(row.Name, faction);
        ok = (this->*row.Faction)(faction);
    } else {
        ok = notBuilt(row.Name, faction);
    }
    endRow(faction.GetUID(), row.Name, mark);
    return ok;
}

void TAIEngine::dump(const char* marker, TFaction& faction) {
    const TRowMark mark = beginRow();
    if (TraceHook) TraceHook(marker, faction);
    DumpAgendas(marker, faction);
    endRow(faction.GetUID(), "DumpAgendas", mark);
}

void TAIEngine::runSteps(const std::vector<TAIPhaseStep>& steps, TFaction& faction,
                         TArea* theater) {
    for (const TAIPhaseStep& s : steps) {
        run(s.Phase, faction, theater);
        if (s.DumpAfter) dump(s.DumpAfter, faction);
        if (s.Step > 0) AddProgress(s.Step, s.Cap);
    }
}

bool TAIEngine::IsFrontRegion(TFaction& faction, int32_t regionUID) const {
    if (!Settings().aiUsesFronts) return false;
    const TRegion* r = faction.Regions.Find(regionUID);
    return r && r->AIValues().AIFront != 0;
}

// ---------------------------------------------------------------------------
// The run of a turn

int32_t TAIEngine::DecideLevel(const TFaction& faction) const {
    const TSettings& s = Settings();
    if (s.AllAI) return s.AIDiffLevel;
    // Orders sent by a player for this turn, or the hosted player's own
    // saved by this run. A file the host refuses (last turn's, too large,
    // another faction's, without the faction's password, damaged) is no
    // orders and hands no seat over.
    const std::string& game = GameSim->GameFile;
    bool sent = false, staged = false;
    if (folders_) {
        const std::string name =
            plat::asciiUpper(THost::GetOrderFileName(game, faction.GetFileID()));
        sent = folders_->Sent.count(name) != 0;
        staged = folders_->Staged.count(name) != 0;
    } else {
        sent = THost::HasOrderFile(game, faction);
        staged = plat::fileExists(THost::StagedOrderFilePath(game, faction));
    }
    if ((Host && sent && Host->JudgeOrderFile(faction).Accepted) || staged) return 0;
    if (s.AIDoTakeOver) return s.AIDiffLevel;
    if (GameSim->Turn == GameSim->FirstTurn) return s.AIDiffLevel;
    if (faction.IsPlayable() && faction.GetInt(fiPassive) == 0 && GameSim->AITakeOverAgreed)
        return s.AIDiffLevel;
    return faction.GetAILevel();
}

void TAIEngine::prepareFolders() {
    const TGlobVar& g = GlobVar();
    if (g.AILogsPath.empty()) return;
    const std::string ai = withSeparator(g.AILogsPath);
    const std::string maps = ai + "Maps\\";
    // Another run sharing the log folder may be writing its dumps there:
    // old files go only while this run is the folder's one user.
    if (Settings().sysDeleteAILogs && plat::directoryExists(ai))
        LogFolderShare().WhileAlone([&] { DeleteFiles(ai + "*.*"); });
    if (!plat::directoryExists(ai)) plat::forceDirectories(plat::resolvePath(ai));
    if (plat::directoryExists(maps))
        LogFolderShare().WhileAlone([&] { DeleteFiles(maps + "*.*"); });
    else
        plat::forceDirectories(plat::resolvePath(maps));
}

void TAIEngine::beginPlanning() {
    TAIPathContext& c = AIPathContext();
    c.IgnoreStrength = false;
    c.TargetRegion = -1;
    // Every region allowed until the theater evaluation says otherwise;
    // nothing in the AI forbids a region to all groups.
    c.LandAllowed.clear();
    c.AllAllowed.clear();
}

bool TAIEngine::Execute() {
    if (Console().SpeedHosting != 0 || !GameSim || !GameSim->Factions) return true;
    const TSettings& s = Settings();
    PhaseTimes.clear();
    timeRows_.clear();
    AIPathContext().ExtraCommand.clear();
    // The run logs every step of every faction: its lines reach the files
    // in writes of a few hundred, not one write a line.
    const TLogBatch batch(256);
    TRowMark mark = beginRow();
    prepareFolders();
    TFactions& factions = *GameSim->Factions;
    // Who sent orders is judged on the folders as they are when the run
    // starts, each listed once.
    struct TForget {
        std::optional<TOrderFolders>& folders;
        ~TForget() { folders.reset(); }
    } forget{folders_};
    folders_.emplace();
    const auto regularFiles = [](const std::string& folder, std::set<std::string>& names) {
        for (const plat::DirEntry& e : plat::listFolder(folder))
            if (e.kind == plat::EntryKind::File) names.insert(plat::asciiUpper(e.name));
    };
    regularFiles(THost::GameFolderOf(GameSim->GameFile), folders_->Sent);
    if (factions.Count() > 0 && factions.Get(0))
        regularFiles(
            ExtractFilePath(THost::StagedOrderFilePath(GameSim->GameFile, *factions.Get(0))),
            folders_->Staged);
    // The resources dumps: a table per faction before and after its AI
    // spending, in one write of the turn's file (the host's closing adds
    // its tables after them).
    std::vector<std::pair<std::string, TDoubleList>> dumps;
    bool result = true;
    // Every faction's powers first: a faction's threat reads its enemies'
    // and allies' powers, which must not depend on where they stand in the
    // list.
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        if (!f) continue;
        int step = 0;
        result = Guarded(
                     "TAIEngine.Execute", step, false,
                     [&] {
                         f->SumGroupPowers();
                         step = 10;
                         const TRowMark powers = beginRow();
                         if (!s.sysNFS) f->CalcPowerValues();
                         endRow(f->GetUID(), "CalcPowerValues", powers);
                         return true;
                     },
                     lsError) &&
                 result;
    }
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        if (!f) continue;
        int step = 20;
        result = Guarded(
                     "TAIEngine.Execute", step, false,
                     [&] {
                         const TRowMark threats = beginRow();
                         CalcThreatRatios(*f);
                         endRow(f->GetUID(), "CalcThreatRatios", threats);
                         if (s.Verbosity_AIAssets)
                             dumps.emplace_back(f->GetName() + " (before AI spending)",
                                                f->GetResources());
                         return true;
                     },
                     lsError) &&
                 result;
    }
    if (GameSim->EcoModule) GameSim->EcoModule->CalcTradeAreaTotals();
    endRow(-1, "Execute: preparation", mark);
    struct TDropPowers {
        std::unique_ptr<TUnitPowerMemo>& powers;
        ~TDropPowers() { powers.reset(); }
    } dropPowers{unitPowers_};
    unitPowers_ = std::make_unique<TUnitPowerMemo>();
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        if (!f) continue;
        int step = 0;
        // A faction that fails ends its own run, not the others': each
        // faction's orders are its own.
        result = Guarded(
                     "TAIEngine.Execute", step, false, [&] { return playFaction(*f, dumps); },
                     lsError) &&
                 result;
    }
    mark = beginRow();
    if (!dumps.empty() && GameSim->EcoModule && !GlobVar().LogsPath.empty()) {
        std::vector<std::pair<std::string, const TDoubleList*>> tables;
        tables.reserve(dumps.size());
        for (const auto& [header, values] : dumps) tables.emplace_back(header, &values);
        GameSim->EcoModule->WriteResourceTables(tables,
                                                withSeparator(GlobVar().LogsPath) + "T" +
                                                    std::to_string(GameSim->Turn) +
                                                    "-Resources.csv",
                                                true, false);
    }
    endRow(-1, "Execute: resources dump", mark);
    return result;
}

bool TAIEngine::playFaction(TFaction& f, std::vector<std::pair<std::string, TDoubleList>>& dumps) {
    // The run changes the faction's own stacks, whichever way it ends.
    struct TRunOfPowers {
        TUnitPowerMemo* powers;
        TRunOfPowers(TUnitPowerMemo* p, int32_t uid) : powers(p) {
            if (powers) powers->BeginRun(uid);
        }
        ~TRunOfPowers() {
            if (powers) powers->EndRun();
        }
    } runOfPowers(unitPowers_.get(), f.GetUID());
    const TSettings& s = Settings();
    const int64_t started = plat::perfCounter();
    TRowMark mark = beginRow();
    AILog({"Processing ", f.GetUID(), f.GetName()});
    const TRowMark deciding = beginRow();
    const int32_t level = DecideLevel(f);
    endRow(f.GetUID(), "DecideLevel", deciding);
    f.SetAILevel(level);
    if (f.GetInt(fiPassive) == 1 && s.rulDiplomacyMode == 2 && f.IsAtWar()) f.SetInt(fiPassive, 0);
    const bool pending = f.DiploIncoming && f.DiploIncoming->GetCount() > 0;
    if (!((f.GetInt(fiPassive) == 0 || pending) && s.AIActivated && !GameSim->NoAI)) {
        endRow(f.GetUID(), "Execute: levels", mark);
        return true;
    }
    // A tribe nobody plays only behaves; it sends no orders.
    if (level != 0 && !f.IsPlayable() && f.GetKind() == 3) {
        endRow(f.GetUID(), "Execute: levels", mark);
        TFlagScope running(AIPathContext().Running, true);
        stubsLogged_.clear();
        return run(TAIPhaseId::CalcTribalBehavior, f);
    }
    if (level != 0) {
        // The caption's frame must not step the turn.
        THoldGuard hold(Host);
        TFlagScope running(AIPathContext().Running, true);
        GameSim->SetWaitText(Localize("strGenAIFiles") + " " + f.GetName(), "\xA7\xA7", true);
        if (Host) Host->Refresh(-1);
    }
    endRow(f.GetUID(), "Execute: levels", mark);
    bool ok = false;
    {
        TFlagScope running(AIPathContext().Running, true);
        ok = Process(f.GetUID());
    }
    mark = beginRow();
    if (level != 0 && Host) ++Host->AIFactionCount;
    if (s.Verbosity_AIAssets)
        dumps.emplace_back(f.GetName() + " (after AI spending)", f.GetResources());
    AILog({"AI Process done in ", ElapsedMs(started), "ms"});
    endRow(f.GetUID(), "Execute: levels", mark);
    return ok;
}

// ---------------------------------------------------------------------------
// The phase driver of one faction

TArea* TAIEngine::theaterRecord(TFaction& faction, int32_t index) const {
    return faction.AITheaters.FindByUID(Theaters.Keys.Values()[static_cast<size_t>(index)]);
}

bool TAIEngine::Process(int32_t factionUID) {
    TFaction* found = GameSim && GameSim->Factions
                          ? GameSim->Factions->GetFactionByUID(factionUID, false)
                          : nullptr;
    if (!found) {
        AILog({"TAIEngine.Process, faction not found", factionUID}, FullDebug ? 1 : 0);
        return false;
    }
    TFaction& f = *found;
    stubsLogged_.clear();
    // The run's agenda dumps reach their file when it ends, however it
    // ends; a run inside another's (none today) leaves them to the outer.
    struct TKeptDumps {
        TAIEngine& engine;
        int32_t uid;
        bool outer;
        TKeptDumps(TAIEngine& e, int32_t faction) : engine(e), uid(faction), outer(!e.keepDumps_) {
            engine.keepDumps_ = true;
        }
        ~TKeptDumps() {
            if (!outer) return;
            engine.keepDumps_ = false;
            const TRowMark mark = engine.beginRow();
            engine.flushAgendaDumps();
            engine.endRow(uid, "DumpAgendas", mark);
        }
    } keptDumps(*this, f.GetUID());
    const TRowMark mark = beginRow();
    beginPlanning();
    // The landing lists are not saved, and the map may have changed since
    // the faction's interests were last read: both start anew each turn.
    f.AIGuide.ClearLandingLists();
    LandingTargets.clear();
    f.AIGuide.ResetInterestCache();
    // Nothing of the strategic redeployments or fleet calls of an earlier
    // run holds for this one.
    StratRedeployCounts = {};
    RailRepairRegions.clear();
    for (int32_t i = 0; i < f.GroupCount(); ++i) {
        TGroup* g = f.GetGroup(i);
        g->CallingFleet = false;
        for (int32_t u = 0; u < g->Count(); ++u) g->Get(u)->AIMark = 0;
    }
    int step = 0;
    const bool ok = Guarded(
        "TAIEngine.Process - Main", step, false, [&] { return processSteps(f, step); }, lsError);
    // A faction the computer plays that failed keeps the orders it was
    // given so far: they reach its order file all the same (unless its
    // order file was what failed).
    if (!ok && step < 140 && f.GetAILevel() != 0 &&
        (!Settings().rulNoOrderFileForAI || Settings().aiFlushOnCalc))
        WriteOrderFile(f);
    if (!ok) SetProgress(-1);
    // The driver's own row: what the phases and files did not spend.
    endRow(f.GetUID(), "Process", mark);
    return ok;
}

bool TAIEngine::processSteps(TFaction& f, int& step) {
    const TSettings& s = Settings();
    // 2. The faction's progress starts.
    step = 2;
    AILog({""});
    SetProgress(0);
    AddProgress(1, 100);
    // 3. Its situation; a dormant faction draws no frames.
    step = 3;
    IsAtPeace = f.IsAtPeace();
    IsAtFullPeace = f.IsAtPeaceWithTribes();
    Dormant = f.IsDormant();
    TRowMark mark = beginRow();
    if (!Dormant) f.UpdatePFLinks();
    endRow(f.GetUID(), "UpdatePFLinks", mark);
    step = 4;
    AILog({"*** Starting Process on", f.GetName(), "AILevel", f.GetAILevel(), "Kind:", f.GetKind(),
           "Dormant", Dormant ? "YES" : "NO", "Turn:", GameSim->Turn - GameSim->FirstTurn,
           GameSim->GameFile, "***"});
    // 5. The evaluation of its theaters (and the dumps a person's faction
    // gets under "aiAllDumps").
    step = 5;
    if (f.GetAILevel() != 0 || s.aiAllDumps) {
        run(TAIPhaseId::CreateFrontsLists, f);
        if (!run(TAIPhaseId::InitAndDumpData, f))
            throw std::runtime_error(std::to_string(f.GetUID()) + " " + f.GetName() +
                                     " InitAndDumpData");
    }
    if (f.GetAILevel() == 0) return true;
    // 7. Faction-wide phases.
    step = 7;
    AILog({"*** Faction-wide algorithms ***"});
    for (int i = 0; i < 3; ++i) AddProgress(1, 15);
    runSteps(AIFactionWideSteps(), f, nullptr);
    run(s.rulRegionalBuild ? TAIPhaseId::BuildNewUnitsRegional : TAIPhaseId::BuildNewUnits, f);
    // 8. No military phase for a dormant faction.
    if (!Dormant) {
        step = 9;
        runSteps(AIMilitarySteps(), f, nullptr);
        // 10. Strategic redeployment.
        step = 10;
        for (int32_t t = 0; t < Theaters.Count(); ++t)
            if (TArea* theater = theaterRecord(f, t)) {
                run(TAIPhaseId::PrepStratRedeployment, f, theater);
                run(TAIPhaseId::ExecStratRedeployment, f, theater);
            }
        dump("_STR_ end", f);
        // 11. The land theaters one by one.
        step = 11;
        int32_t walk = 0;
        for (int32_t t = 0; t < Theaters.Count(); ++t) {
            TArea* theater = theaterRecord(f, t);
            if (!theater || !theater->IsLandArea()) continue;
            AILog({" "});
            AILog({"*** Theaters algorithms", theater->UID, theater->InternalName, "***"});
            FirstTheater = walk++ == 0;
            runSteps(AITheaterSteps(), f, theater);
            FirstTheater = false;
            AILog({" "});
            // The game's dice, whether or not a window shows the progress.
            AddProgress(std::max(1, RandomRound(50.0 / Theaters.Count())), 75);
        }
        // 12. The extended theaters.
        step = 12;
        for (int32_t t = 0; t < Theaters.Count(); ++t) {
            TArea* theater = theaterRecord(f, t);
            if (!theater || !theater->IsLandArea()) continue;
            AILog({" "});
            AILog({"*** Pre Iterations algorithms, Extended Theater", theater->UID,
                   theater->InternalName, "***"});
            run(TAIPhaseId::DistantGarrison, f, theater);
            AddProgress(1, 76);
            AILog({" "});
        }
        // 13. The main attack-defence pass, the fleets, local
        // opportunities and the agendas applied.
        step = 13;
        if (f.GroupCount() > 0) {
            mark = beginRow();
            f.UpdateGroupNames();
            endRow(f.GetUID(), "UpdateGroupNames", mark);
            AILog({"All theaters prepared, AllOwnPowLand:", AllOwnPowLand, "AllOppPowLand:",
                   AllOppPowLand, "AllOwnPowNav:", AllOwnPowNav, "AllOppPowNav", AllOppPowNav});
        }
        SetProgress(77);
        if (!IsAtFullPeace) {
            mark = beginRow();
            mainAttackDefence(f);
            endRow(f.GetUID(), "MainAttackDefence", mark);
        }
        for (int32_t t = 0; t < Theaters.Count(); ++t) {
            AddProgress(1, 95);
            TArea* theater = theaterRecord(f, t);
            if (theater && !theater->IsLandArea() && theater->OwnPowNav != 0)
                run(TAIPhaseId::AssignFleetsOperations, f, theater);
        }
        for (int32_t t = 0; t < Theaters.Count(); ++t) {
            AddProgress(1, 97);
            TArea* theater = theaterRecord(f, t);
            if (theater && theater->IsLandArea())
                run(TAIPhaseId::CheckLocalOpportunities, f, theater);
        }
        dump("_Apply Agenda_ start", f);
        SetProgress(97);
        if (f.GroupCount() > 0 && !run(TAIPhaseId::ApplyAgenda, f)) return false;
    }
    // 14. The order file.
    step = 14;
    SetProgress(98);
    if (!s.rulNoOrderFileForAI || s.aiFlushOnCalc) {
        step = 140;
        if (!WriteOrderFile(f)) return false;
    }
    // 15. Done.
    step = 150;
    AddProgress(2, 100);
    if (s.aiUsesFronts) Fronts.clear();
    SetProgress(-1);
    return true;
}

void TAIEngine::mainAttackDefence(TFaction& f) {
    const int64_t started = plat::perfCounter();
    AILog({"Start of Main Attack-Defense Algorithm (_MAD_)"});
    dump("_MAD_ start", f);
    const TRegionCmns* commons = GameSim->RegionCmns.get();
    // The extended theaters overlap, and while the faction runs only its own
    // stacks change, never another's nor a stance: each region's enemy
    // stacks are counted once for every theater that holds it, and the
    // counts live as long as this pass.
    std::vector<int32_t> enemiesIn;
    const auto enemyGroups = [&](const TArea& theater) -> int32_t {
        if (!commons) return 0;
        for (int32_t uid : theater)
            if (uid < 0 || uid >= commons->Count())
                return commons->GetNumOfEnemyGroupsInArea(theater, f.GetUID(), false, -1);
        if (enemiesIn.empty()) enemiesIn.assign(static_cast<size_t>(commons->Count()), -1);
        int64_t n = 0;
        TIntList one;
        for (int32_t uid : theater) {
            int32_t& kept = enemiesIn[static_cast<size_t>(uid)];
            if (kept < 0) {
                one.Clear();
                one.Add(uid);
                kept = commons->GetNumOfEnemyGroupsInArea(one, f.GetUID(), false, -1);
            }
            n += kept;
        }
        return Saturate32(n);
    };
    TRandomBag bag;
    plat::TStringList idle;
    for (int32_t t = 0; t < Theaters.Count(); ++t) {
        TArea* theater = theaterRecord(f, t);
        if (!theater || theater->OwnPowLand == 0) continue;
        AILog({" "});
        AILog({"*** Starting process on extended theater", theater->UID, theater->InternalName,
               "Owned armies (extended):",
               commons ? commons->GetNumOfOwnedGroupsInArea(*theater, f.GetUID(), false, -1) : 0,
               "Enemy armies:", enemyGroups(*theater),
               "Land Ratio:", plat::formatFixed(theater->LandRatio, 2),
               "Land Core Ratio:", plat::formatFixed(theater->LandCoreRatio, 2), " ***"});
        idle.Clear();
        f.ListIdleGroupsInTheater(*theater, idle, 0);
        AILog({"List of idle, non-fixed groups in extended theater: ",
               idle.Count() == 0 ? "<None>" : ""});
        for (int32_t i = 0; i < idle.Count(); ++i) AILog({idle[i]});
        AddProgress(1, 95);
        const int32_t idleCount = f.CountIdleGroupsInTheater(*theater, 0);
        AILog({" "});
        // Every land region of the extended theater, weighted by its pick
        // value: a third or so outside the core, more on a front.
        bag.Clear();
        for (int32_t region : *theater) {
            if (!RegionDefs().IsLand(region)) continue;
            const TRegion* r = f.Regions.Fetch(region, true);
            if (!r) continue;
            int32_t weight = r->AIValues().AIPickVal;
            if (!theater->CoreRegions.Contains(region)) weight = weight * 35 / 100;
            if (IsFrontRegion(f, region)) weight += 50;
            bag.Add(region, weight, false);
        }
        // Each region is drawn at most once; at most three draws per idle
        // group, and one.
        int64_t draws = 0;
        while (bag.Count() > 0 && draws <= int64_t{idleCount} * 3) {
            ++draws;
            const int32_t region = bag.Draw(true, true);
            TRegion* r = f.Regions.Fetch(region, true);
            if (!r) continue;
            const TRegion::TAIValues& v = r->AIValues();
            const bool core = theater->CoreRegions.Contains(region);
            const TFaction* owner = commons ? commons->GetOwner(region) : nullptr;
            if (f.IsNotHostile(owner)) {
                const auto skipped = [&](const char* kind) {
                    AILog({kind, region, r->Name, "Pick", v.AIPickVal,
                           "has enough garrison (Value: " + std::to_string(v.AIGarrisonVal) +
                               ") - evaluation skipped"});
                };
                if (v.AIPickVal >= 50 && (core || v.AIPickVal == 100) && v.AINeed == 0) {
                    skipped("Primary Region");
                    continue;
                }
                // The threat the garrison must meet, at the theater's odds
                // (no odds at all: only a region without threat is served).
                const double need = theater->LandRatio > 0 ? v.AIThreat / theater->LandRatio
                                    : v.AIThreat > 0       ? std::numeric_limits<double>::infinity()
                                                           : 0.0;
                if ((v.AIPickVal < 50 || core) && v.AIGarrisonVal >= need) {
                    skipped("Secondary Region");
                    continue;
                }
            }
            const TRowMark checking = beginRow();
            const TGroup* found = CheckRegionForOperation(f, *theater, *r);
            endRow(f.GetUID(), "CheckRegionForOperation", checking);
            if (!found)
                AILog({"Region", region, r->Name, "Pick", v.AIPickVal, "SelfVal", v.AISelfVal,
                       "Need", v.AINeed, " no group candidate found"});
        }
    }
    AILog({"Ended Main Attack-Defense Algorithm (_MAD_)", ElapsedMs(started), "ms"});
    dump("_MAD_ end", f);
}

bool TAIEngine::WriteOrderFile(TFaction& f) {
    TProfilerRow account("write: order files");
    const TRowMark mark = beginRow();
    // The faction's block in the form of a person's orders, written by the
    // host's game-file writer as it is made (a plain file or an archive,
    // put in place only once it is whole).
    const std::string path = THost::StagedOrderFilePath(GameSim->GameFile, f);
    // Straight into its place: a staged file is put where it belongs only
    // when the turn is, and a run that stops leaves the staging folder to
    // be emptied by the next.
    const bool ok = THost::WriteGameTextBy(path, Settings().UseZip, true, orderText_,
                                           [&](plat::TTextWriter& out) {
                                               TFlagScope orders(f.OrderFileMode, true);
                                               return f.SerializeTo(out);
                                           });
    if (!ok)
        AddToLog({"TAIEngine.Process", "Unable to write the order file", path}, lsError, loPadFirst,
                 MainChannel);
    endRow(f.GetUID(), "order file", mark);
    return ok;
}
