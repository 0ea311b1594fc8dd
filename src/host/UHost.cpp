#include "host/UHost.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "ai/UAIEngine.h"
#include "battle/UBattleEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/ULogBatch.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UViewService.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "host/UHostConsole.h"
#include "host/UHostWait.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "platform/TextWriter.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UWeather.h"

THoldGuard::THoldGuard(THost* host) : host_(host) {
    if (host_) host_->SetHoldCount(host_->HoldCount + 1);
}
THoldGuard::~THoldGuard() {
    if (host_) host_->SetHoldCount(host_->HoldCount - 1);
}

namespace {

// The report lines a phase hosted in the background holds back at most.
constexpr int32_t PhaseLogBatch = 1024;

int64_t elapsedMs(int slot) {
    return RoundHalfEven(static_cast<double>(ProfilerStop(slot, "", false)) / 1000.0);
}

const char* tableName(THostTable table) {
    switch (table) {
        case THostTable::PreTurn:
            return "pre";
        case THostTable::Daily:
            return "day";
        default:
            return "post";
    }
}

std::string twoDigits(int32_t n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// What an order file says of the game's own state (a unit's type, its
// elements' hits, experience and cohesion, the faction's control of a
// region) is no order: the merge keeps the game's values. Every such field
// the file changed is named once per file, with the first object and the
// number of objects, never in a line per object.
void reportStateClaims(TFaction& game, const TFaction& request, const std::string& path) {
    struct TClaim {
        std::string First;
        int32_t Objects = 0;
    };
    std::map<std::string, TClaim> claims;
    const auto claim = [&](const char* field, const std::string& object) {
        TClaim& c = claims[field];
        if (c.Objects++ == 0) c.First = object;
    };
    std::unordered_map<int32_t, const TUnit*> units;
    std::unordered_map<int32_t, const TSubUnit*> elements;
    for (int32_t g = 0; g < game.GroupCount(); ++g)
        for (int32_t u = 0; u < game.GetGroup(g)->Count(); ++u) {
            const TUnit* unit = game.GetGroup(g)->Get(u);
            units.emplace(unit->UID, unit);
            for (int32_t e = 0; e < unit->Count(); ++e)
                elements.emplace(unit->Get(e)->UID, unit->Get(e));
        }
    for (int32_t g = 0; g < request.GroupCount(); ++g)
        for (int32_t u = 0; u < request.GetGroup(g)->Count(); ++u) {
            const TUnit* ru = request.GetGroup(g)->Get(u);
            const std::string unitName = "unit " + std::to_string(ru->UID) + " " + ru->GetName();
            if (auto held = units.find(ru->UID);
                held != units.end() && held->second->UnitType != ru->UnitType)
                claim("unit type", unitName);
            for (int32_t e = 0; e < ru->Count(); ++e) {
                const TSubUnit* re = ru->Get(e);
                auto held = elements.find(re->UID);
                if (held == elements.end()) continue;
                const std::string element = unitName + ", element " + std::to_string(re->UID);
                if (re->Hits != held->second->Hits) claim("hits", element);
                if (re->XP != held->second->XP) claim("experience", element);
                if (re->GetCohesion() != held->second->GetCohesion()) claim("cohesion", element);
            }
        }
    for (int32_t r = 0; r < request.Regions.Count(); ++r) {
        const TRegion* rr = request.Regions.Get(r);
        const TRegion* gr = game.Regions.Fetch(rr->UID, false);
        if (gr && gr->Control != rr->Control)
            claim("region control", "region " + std::to_string(rr->UID));
    }
    for (const auto& [field, c] : claims)
        AddToLog({"THost.PreHostProcess", "Faction", game.GetName(),
                  "The order file's value of the game's state is refused, field", field, "at",
                  c.First, "objects", c.Objects, path},
                 lsError, loPadFirst, HostChannel);
}

// Clears the UID counter's freeze however the reading ends.
struct TUIDFreeze {
    TUIDFreeze() { UIDCounters().FreezeUIDs = true; }
    ~TUIDFreeze() { UIDCounters().FreezeUIDs = false; }
};

}  // namespace

THost::THost(TGameSim* game)
    : RequestFactions(std::make_unique<TFactions>(game)),
      DebugHosting(Settings().FullDebug ? 1 : 0),
      BattleEngine(std::make_unique<TBattleEngine>(this)),
      Game(game),
      AIEngine(nullptr) {
    if (!game)
        AddToLog({"GameSim.Create, Owner is not a GameSim"}, lsCritical, loNone, MainChannel);
    AIEngine = std::make_unique<TAIEngine>(this);
}

THost::~THost() = default;

void THost::SetBusy(bool busy) {
    busy_ = busy;
    if (Game) Game->HostRunning = busy;
}
void THost::SetWritingFactionUID(int32_t uid) {
    writingFactionUID_ = uid;
    if (Game) Game->HostCurrentFactionUID = uid;
}
void THost::SetWritingHostFile(bool on) {
    writingHostFile_ = on;
    if (Game) Game->HostWritingHostFile = on;
}

int32_t THost::DaysPerTurn() const {
    return Calendar().DaysPerTurn;
}

// ---------------------------------------------------------------------------
// Services

void THost::HostLog(const TLogValues& values, bool flush, int severity) {
    AddToLog(values, severity, (flush ? loFlushNow : loNone), HostChannel);
}

bool THost::TraceData(const std::string& label, int32_t number) {
    if (!Settings().FullDebug) return true;
    if (Settings().sysMemoryUsage)
        AddToLog({label + std::to_string(number), "MemoryUsed", plat::workingSetBytes()}, lsInfo,
                 loPadFirst, MainChannel);
    if (Settings().sysPerfCounterHosting) {
        if (!LastTraceLabel.empty())
            HostLog(
                {"Time from", LastTraceLabel + " to " + label + " :", elapsedMs(psHostTrace), "ms"},
                false, 0);
        ProfilerStart(psHostTrace);
        LastTraceLabel = label;
    }
    return true;
}

bool THost::Refresh(int32_t interval) {
    const uint64_t now = plat::tickCount();
    if (interval != -1 && now < LastRefresh + static_cast<uint64_t>(std::max(0, interval)))
        return false;
    LastRefresh = now;
    // The burst counter keeps the window's own frame tick out of the frame
    // drawn here; headless there is no window and nothing is drawn. The
    // game's count tells the front end that this frame is one a long
    // operation runs itself (a battle report may open in it).
    THoldGuard hold(this);
    struct TBurst {
        TGameSim* Game;
        explicit TBurst(TGameSim* game) : Game(game) {
            if (Game) ++Game->HostBurstCount;
        }
        ~TBurst() {
            if (Game) --Game->HostBurstCount;
        }
        TBurst(const TBurst&) = delete;
        TBurst& operator=(const TBurst&) = delete;
    } burst(Game);
    if (const auto render = ViewService().RenderFrame) render();
    return true;
}

void THost::ProcessMessages() {
    if (const auto pump = ViewService().ProcessMessages) pump();
}

bool THost::FrequencyIsRight(int32_t frequency) const {
    // A frequency below 1 never acts: the callers' settings switch the rule
    // off with it, and no turn is a multiple of it.
    if (frequency < 1 || !Game) return false;
    return TurnOfYear(Game->Turn) % frequency == 0;
}

int32_t THost::FrequencyMultiplier(int32_t frequency) const {
    return std::max(1, frequency / 1);
}

void THost::RecordHistoryStat(int32_t dataUID, int32_t merchandise, bool skipTribal) {
    if (!Game || !Game->Factions || merchandise < 0) return;
    for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
        TFaction* f = Game->Factions->Get(i);
        if (!f || (skipTribal && f->GetKind() == 3)) continue;
        f->History.SetOverTurnsData(dataUID, Game->Turn, false, f->GetResource(merchandise));
    }
}

// ---------------------------------------------------------------------------
// The phase runner

bool THost::RunPhase(THostTable table, int32_t sequence, const THostPhase& row) {
    TraceData(row.Name, row.TraceNumber);
    const std::string timed = std::string("Phase ") + tableName(table) + " " + twoDigits(sequence) +
                              " " + row.Name + " day " + std::to_string(Day);
    TProfilerRow account(std::string("phase ") + row.Name);
    // Hosted in the background, a phase's report lines (a battle writes
    // tens of thousands) reach the files in writes of many lines rather
    // than one write each. With a window the player may read the logs while
    // a phase waits on him: they are written as before.
    std::optional<TLogBatch> batch;
    if (!HostHasWindow()) batch.emplace(PhaseLogBatch);
    ProfilerStart(psHostPhase);
    bool ok = true;
    try {
        auto forced = PhaseOverrides.find(row.Name);
        if (forced != PhaseOverrides.end())
            ok = forced->second();
        else if (row.Operation)
            ok = (this->*row.Operation)();
        else
            HostLog({std::string(row.Name) + " not built"}, false, 0);
    } catch (const std::exception& e) {
        // A phase that lets an exception out has stopped half way: the
        // turn cannot go on from there.
        AddToLog({std::string("THost.") + row.Name, "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
        ok = false;
    } catch (...) {
        AddToLog({std::string("THost.") + row.Name, "Exception caught:", "unknown exception"},
                 lsError, loPadFirst, MainChannel);
        ok = false;
    }
    ProfilerStop(psHostPhase, timed, true);
    return ok;
}

bool THost::runTable(THostTable table, const char* abortPrefix, int32_t from, int32_t to) {
    const auto& rows = HostPhaseTable(table);
    for (int32_t i = from; i < to && i < static_cast<int32_t>(rows.size()); ++i) {
        const THostPhase& row = rows[static_cast<size_t>(i)];
        if (row.Step) postStep_ = row.Step;
        if (!RunPhase(table, i + 1, row)) {
            std::string label = abortPrefix + std::string(row.AbortLabel);
            if (table == THostTable::Daily) label += " " + std::to_string(Day);
            AbortProcess(label);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// The turn driver

bool THost::StartProcess() {
    ProfilerStart(psHostTurn);
    const int32_t n = Game ? Game->Turn - Game->FirstTurn : 0;
    AddToLog({"Starting Hosting Phase", "Turn", n,
              std::to_string(std::max<int64_t>(0, plat::workingSetBytes()) / 1024) + " kb"},
             lsInfo, loPadFirst, MainChannel);
    HostLog({"Starting Hosting Phase", "Turn", n}, false, 0);
    LastTraceLabel.clear();
    TraceData("StartProcess", 0);
    RefusalText.clear();
    if (Game) Game->LoadFailure = TGameSim::TLoadFailure::None;
    if (Game && !PrepareRun(GameFolderOf(Game->GameFile))) {
        // (PrepareRun says why.)
        AbortProcess("LoadHostFile");
        return false;
    }
    if (!LoadHostFile()) {
        AbortProcess("LoadHostFile");
        // A player behind a window is told that the host file did not load
        // (the main log says why).
        if (Game && !IsBackgroundHosting() && Game->LoadFailure != TGameSim::TLoadFailure::None)
            Game->ShowGameNotLoaded(GetHostFileName(Game->GameFile));
        return false;
    }
    if (Settings().FullDebug && Settings().aiFlushOnCalc && AIFactionCount > 0) {
        SetBusy(false);
        if (Game) Game->Flush();
        Refresh(-1);
        return true;
    }
    const bool ok = PreHostProcess();
    if (!ok) AbortProcess("PreHostProcess");
    return ok;
}

std::string THost::TurnMismatchText(int32_t filesTurn, int32_t hostTurn) {
    return "The turn file is of turn " + std::to_string(filesTurn) + " but the game is at turn " +
           std::to_string(hostTurn) + "; the turn was not resolved and no file changed";
}

bool THost::LoadHostFile() {
    int step = 0;
    return Guarded("THost.LoadHostFile", step, false, [&] {
        if (!Game || !Game->GameLoaded) {
            AddToLog({"THost.ProcessTurn", "GameSim has yet to be loaded."}, lsError, loPadFirst,
                     MainChannel);
            return false;
        }
        SetBusy(true);
        HoldCount = 0;
        ReloadFromHostFile = 1;
        orderJudgements_.clear();
        step = 10;
        if (Game->FileMode == 2) {
            const std::string folder = ExtractFilePath(Game->GameFile);
            const std::string hostFile = folder + GetHostFileName(Game->GameFile);
            if (!plat::fileExists(hostFile)) {
                RefusalText = "the host file " + plat::resolvePath(hostFile) +
                              " is missing; the turn was not resolved and no file changed";
                AddToLog({"THost.LoadHostFile",
                          "The host file is missing:", plat::resolvePath(hostFile)},
                         lsError, loPadFirst, MainChannel);
                return false;
            }
            Game->FileMode = 1;
            step = 20;
            TProfilerRow account("load: the host file");
            std::string text, refusal;
            if (!ReadGameBytes(hostFile, text, &refusal)) {
                AddToLog({"THost.LoadHostFile", "Unable to read the host file", hostFile}, lsError,
                         loPadFirst, MainChannel);
                Game->NoteReadRefusal(refusal);
                RefusalText = "the host file " + plat::resolvePath(hostFile) +
                              " was not read: " + refusal +
                              "; the turn was not resolved and no file changed";
                return false;
            }
            // A turn file of another turn than the host file's (last turn's,
            // sent again) must not be resolved: its orders are not this
            // turn's, and resolving would advance the game once more.
            // A turn the console forced is not the files' turn: the check
            // holds against the turn it replaced.
            const int32_t hostTurn = GameFileTurn(text);
            const int32_t filesTurn = Game->FilesTurn();
            if (hostTurn != filesTurn) {
                RefusalText = TurnMismatchText(filesTurn, hostTurn);
                AddToLog({"THost.LoadHostFile", "The turn file is of turn", filesTurn,
                          "the host file of turn", hostTurn, "the turn is not resolved"},
                         lsError, loPadFirst, MainChannel);
                return false;
            }
            Refresh(-1);
            const int32_t playerUID = Game->PlayerFaction ? Game->PlayerFaction->GetUID() : -1;
            step = 30;
            Game->GameFile = hostFile;
            // The player's game is freed before the host's is read, so that
            // the two are never in memory together: a host file that fails
            // to read aborts the run, which flushes the game either way.
            // A turn the console forced was typed into the player's game;
            // it is this turn's, so it outlives the read of the host's game
            // (which drops a forced turn) until the pre-turn processing
            // applies it.
            const int32_t forcedTurn = Game->ForcedTurn;
            if (!Game->UnSerializeText(text, hostFile, false)) {
                AddToLog({"THost.LoadHostFile", "The host file could not be read", hostFile},
                         lsError, loPadFirst, MainChannel);
                RefusalText = "the host file " + plat::resolvePath(hostFile) +
                              " could not be read; the turn was not resolved and no file changed";
                return false;
            }
            if (forcedTurn != 0) {
                Game->ForcedTurn = forcedTurn;
                Game->UnforcedTurn = Game->Turn;
            }
            // The game read is the host's whole game; hosting it for a
            // player who is not in it would resolve the wrong seat.
            Game->GameFile = hostFile;
            Game->FileMode = 1;
            if (playerUID >= 0) {
                TFaction* player = Game->Factions->GetFactionByUID(playerUID, false);
                if (!player) {
                    AddToLog({"THost.LoadHostFile", "The player's faction is not in the host file",
                              playerUID},
                             lsError, loPadFirst, MainChannel);
                    return false;
                }
                Game->PlayerFaction = player;
                player->SetAILevel(0);
            }
        } else if (Game->FileMode == 0) {
            ReloadFromHostFile = 0;
            Refresh(-1);
        }
        step = 50;
        RecordHistoryStat(1050, AssetMercs().VPAsset, true);
        AIFactionCount = 0;
        Refresh(-1);
        HostLog({"Host: Starting AIs."}, false, 0);
        AddToLog({"Host: Starting AIs."}, lsInfo, loNone, MainChannel);
        TraceData("Before AIs");
        ProfilerStart(psHostAI);
        step = 60;
        if (TProfilerRow account("AI"); !AIEngine->Execute())
            AddToLog({"THost.LoadHostFile",
                      "One or more error while generating AI files. Check the logs"},
                     lsError, loPadFirst, MainChannel);
        // The factions' path graphs, their regions' AI values and the
        // units' kept move costs, built for the computer's turns, go before
        // the order files are read: held through the reading they set the
        // peak of the process's memory. The days build again the path
        // graphs they use, once the orders' copies of the stacks are gone;
        // the AI values are read only while the computer plans, and most
        // kept costs carry the computer's own terms, which no later phase
        // asks for (the others are worked out again as asked).
        for (int32_t i = 0; i < Game->Factions->Count(); ++i)
            if (TFaction* f = Game->Factions->Get(i)) {
                f->ReleasePathFinder();
                for (int32_t r = 0; r < f->Regions.Count(); ++r)
                    f->Regions.Get(r)->ReleaseAIValues();
                for (int32_t g = 0; g < f->GroupCount(); ++g)
                    for (int32_t u = 0; u < f->GetGroup(g)->Count(); ++u)
                        f->GetGroup(g)->Get(u)->ClearMoveCostCache();
            }
        const int64_t ms = elapsedMs(psHostAI);
        HostLog({"Host: AI files done.", ms, "ms"}, false, 0);
        AddToLog({"Host: AI files done.", ms, "ms"}, lsInfo, loNone, MainChannel);
        TraceData("After AIs");
        ProcessMessages();
        return true;
    });
}

void THost::clearRequests() {
    RequestFactions->Clear();
    releasedRuns_ = {};
    releasedUIDs_ = {};
}

void THost::releaseOrderElements(TFaction& request) {
    const size_t firstNew = releasedRuns_.size();
    for (int32_t g = 0; g < request.GroupCount(); ++g) {
        TGroup* group = request.GetGroup(g);
        const std::vector<std::vector<int32_t>> uids = group->ReleaseElements();
        for (int32_t u = 0; u < group->Count() && u < static_cast<int32_t>(uids.size()); ++u) {
            const std::vector<int32_t>& mine = uids[static_cast<size_t>(u)];
            releasedRuns_.push_back(
                {group->Get(u), releasedUIDs_.size(), releasedUIDs_.size() + mine.size()});
            releasedUIDs_.insert(releasedUIDs_.end(), mine.begin(), mine.end());
        }
    }
    const auto byUnit = [](const TReleasedRun& a, const TReleasedRun& b) {
        return std::less<const TUnit*>()(a.Unit, b.Unit);
    };
    const auto middle = releasedRuns_.begin() + static_cast<std::ptrdiff_t>(firstNew);
    std::sort(middle, releasedRuns_.end(), byUnit);
    std::inplace_merge(releasedRuns_.begin(), middle, releasedRuns_.end(), byUnit);
}

void THost::releaseRequestStacks() {
    // Each faction's orders become a copy of the only part the later
    // phases read (the research it asks for), made before the full copies
    // go, so that the turn's files are written in their room.
    auto kept = std::make_unique<TFactions>(Game);
    for (int32_t i = 0; i < RequestFactions->Count(); ++i) {
        TFaction* request = RequestFactions->Get(i);
        TUIDFreeze freeze;
        TFaction* lean = kept->Add(TFaction::CreateForLoad(kept.get(), request->GetUID()));
        lean->Research.UnSerialize(request->Research.Serialize());
    }
    RequestFactions = std::move(kept);
    releasedRuns_ = {};
    releasedUIDs_ = {};
}

std::vector<int32_t> THost::orderElementUIDs(const TUnit& request) const {
    std::vector<int32_t> out;
    const auto run = std::lower_bound(releasedRuns_.begin(), releasedRuns_.end(), &request,
                                      [](const TReleasedRun& r, const TUnit* unit) {
                                          return std::less<const TUnit*>()(r.Unit, unit);
                                      });
    if (run != releasedRuns_.end() && run->Unit == &request)
        out.assign(releasedUIDs_.begin() + static_cast<std::ptrdiff_t>(run->From),
                   releasedUIDs_.begin() + static_cast<std::ptrdiff_t>(run->To));
    for (int32_t i = 0; i < request.Count(); ++i) out.push_back(request.Get(i)->UID);
    return out;
}

const THost::TOrderJudgement& THost::JudgeOrderFile(const TFaction& faction) {
    auto it = orderJudgements_.find(faction.GetUID());
    if (it != orderJudgements_.end()) return it->second;
    TOrderJudgement& j = orderJudgements_[faction.GetUID()];
    const std::string path = OrderFilePath(Game->GameFile, faction);
    // Only a regular file of the game folder is a player's file: a link
    // there may lead anywhere, a FIFO would hold the turn.
    j.Sent = HasOrderFile(Game->GameFile, faction);
    if (!j.Sent) return j;
    j.Text = std::make_shared<plat::TStringList>();
    TUIDFreeze freeze;
    j.Accepted = Game->ReadOrderText(path, faction, *j.Text, j.Reason);
    // The computer writes the orders of the factions it plays, and the host
    // reads them after it: a file that keeps its faction at the computer (a
    // person's orders carry the AI level 0) is the computer's, and the
    // computer's own fresh orders replace it.
    if (j.Accepted && TFaction::PeekAILevel(*j.Text) != 0) {
        j.Accepted = false;
        j.ComputerSeat = true;
        j.Reason = "the faction is played by the computer, whose orders replace the file";
    }
    return j;
}

bool THost::ReadOrderFiles() {
    readOrderFiles_.clear();
    clearRequests();
    TFactions& factions = *Game->Factions;
    // A faction without orders sends its own state, written as its order
    // file would hold it; a writer that fails must end the turn, not leave
    // the faction without a request.
    auto ownState = [this](TFaction& f, std::string& text) {
        text.clear();
        plat::TTextWriter out(text);
        SetWritingFactionUID(f.GetUID());
        const bool ok = f.SerializeTo(out);
        SetWritingFactionUID(-1);
        if (!ok)
            AddToLog(
                {"THost.PreHostProcess", "The faction's orders could not be written", f.GetName()},
                lsError, loPadFirst, MainChannel);
        return ok;
    };
    struct TClearJudgements {
        std::map<int32_t, TOrderJudgement>& list;
        ~TClearJudgements() { list.clear(); }
    } clearJudgements{orderJudgements_};
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        if (!f) continue;
        // The faction's orders: views of a sent file's lines, or the bytes
        // of a staged file or of the faction's own state (as an order file
        // holds them, the faction's lines at no indentation), read where
        // they stand.
        std::vector<std::string_view> lines;
        std::string bytes;
        bool fromBytes = false;
        // The players' order files stand in the game folder: each is kept
        // as sent (it goes to the backup) and taken only when it passes.
        const std::string path = OrderFilePath(Game->GameFile, *f);
        const TOrderJudgement& sent = JudgeOrderFile(*f);
        const bool fromSent = sent.Sent && sent.Accepted;
        std::string source;
        const std::string staged = StagedOrderFilePath(Game->GameFile, *f);
        bool fromSentFile = fromSent;
        if (sent.Sent) {
            readOrderFiles_.push_back(path);
            if (sent.Accepted) {
                lines = plat::lineViewsOf(*sent.Text);
                source = path;
            } else if (sent.ComputerSeat && !plat::fileExists(staged)) {
                // The computer wrote no orders for it (its run failed, or a
                // person plays it): whatever order files exist are used.
                if (f->GetAILevel() > 0)
                    AddToLog({"THost.PreHostProcess",
                              "The computer wrote no orders for the faction; the order file is "
                              "used:",
                              path},
                             lsWarning, loPadFirst, MainChannel);
                lines = plat::lineViewsOf(*sent.Text);
                source = path;
                fromSentFile = true;
            } else if (sent.ComputerSeat) {
                AddToLog(
                    {"THost.PreHostProcess",
                     "The order file is replaced by the computer's orders for its faction:", path},
                    lsError, loPadFirst, MainChannel);
            } else if (plat::resolvePath(path) != Game->RefusedOrderFile) {
                // (The hosted player's refused file was named when the
                // game was loaded.)
                AddToLog({"THost.PreHostProcess",
                          "The order file is refused; the faction keeps its own orders:", path,
                          sent.Reason},
                         lsError, loPadFirst, MainChannel);
            }
        }
        // Otherwise the ones this run wrote itself (the computer's, or the
        // hosted player's turn-file state) in its staging folder. These are
        // read from their bytes, neither copied nor split line by line: the
        // last faction's file is held while every request stands, at the
        // peak of the process's memory.
        if (lines.empty() && plat::fileExists(staged)) {
            source = staged;
            readOrderFiles_.push_back(staged);
            if (!ReadGameBytes(staged, bytes)) {
                AddToLog({"THost.PreHostProcess", "Unable to read the order file", staged}, lsError,
                         loPadFirst, MainChannel);
                return false;
            }
            fromBytes = !bytes.empty();
        }
        TUIDFreeze freeze;
        TFaction* request =
            RequestFactions->Add(TFaction::CreateForLoad(RequestFactions.get(), -1));
        ProcessMessages();
        const auto ownOrders = [&] {
            if (!ownState(*f, bytes)) return false;
            lines.clear();
            fromBytes = true;
            return true;
        };
        const auto readRequest = [&] {
            return fromBytes ? request->UnSerializeBytes(bytes, 0)
                             : request->UnSerializeLines(lines);
        };
        if (lines.empty() && !fromBytes && !ownOrders()) return false;
        if (!readRequest()) {
            // A block that does not read is no orders: the faction's own.
            AddToLog({"THost.PreHostProcess",
                      "The order file does not read; the faction keeps its own orders", source},
                     lsError, loPadFirst, MainChannel);
            if (!ownOrders()) return false;
            readRequest();
        } else if (fromSentFile) {
            reportStateClaims(*f, *request, path);
        }
        // A player's file hands the seat to a person (0); the computer's
        // keeps its level. Any other level is not the file's to set.
        const int32_t level = request->GetAILevel();
        if (level == 0 || level == f->GetAILevel()) {
            f->SetAILevel(level);
        } else {
            AddToLog({"THost.PreHostProcess", "Faction", f->GetName(), "AI level refused:", level},
                     lsError, loPadFirst, HostChannel);
            request->SetAILevel(f->GetAILevel());
        }
        releaseOrderElements(*request);
    }
    return true;
}

bool THost::prepareTurn() {
    Day = -1;
    Game->HostDay = 0;
    if (Game->RegionCmns) Game->RegionCmns->ResetTurnMark();
    TFaction::ClearBuildTestCaches();
    // Each turn file carries the messages of its own turn only, whichever
    // way the turn is hosted.
    for (int32_t i = 0; i < Game->Factions->Count(); ++i)
        if (TFaction* f = Game->Factions->Get(i)) f->Events.Clear();
    ProcessMessages();
    TConsole& console = Console();
    if (console.ConsoleSwitchFaction != -1) {
        TFaction* f = Game->Factions->GetFactionByUID(console.ConsoleSwitchFaction, false);
        Game->PlayerFaction = f;
        if (f) {
            f->SetInt(16, 0);
            f->SetInt(17, 0);
        }
        console.ConsoleSwitchFaction = -1;
    }
    // The reveal was applied when typed, to the player's game; the host's
    // game is read afresh from its file, so it is applied again here.
    if (console.ConsoleRevealRegion != -1) console.ApplyRevealTI(console.ConsoleRevealRegion);
    console.ConsoleRevealRegion = -1;
    console.ApplyDiploAdds(*Game);
    // Rebuilt each turn: zones of an earlier game or turn do not carry over.
    OMBZones.Clear();
    // The factions' two commerce-warfare region lists (texts 64 and 65,
    // region UID -> value): every sea region either names. A land region
    // would be spared its battles, a key off the map fail every day.
    for (int32_t i = 0; i < Game->Factions->Count(); ++i)
        for (const int32_t text : {64, 65}) {
            TFaction* f = Game->Factions->Get(i);
            std::vector<int32_t> dropped;
            const TDoubleList zones = TFaction::SeaZones(f->GetText(text), dropped);
            if (!dropped.empty())
                AddToLog({"THost.PreHostProcess", "Faction", f->GetName(), "text", text,
                          "commerce-warfare zones that are no sea region ignored:",
                          static_cast<int32_t>(dropped.size())},
                         lsError, loPadFirst, HostChannel);
            for (int32_t k = 0; k < zones.Count(); ++k)
                if (OMBZones.IndexOf(zones.Keys.Items(k)) < 0) OMBZones.Add(zones.Keys.Items(k));
        }
    if (Game->ForcedTurn != 0) {
        Game->Turn = Game->ForcedTurn;
        Game->ClearForcedTurn();
    }
    const int32_t span = DaysPerTurn() - 2;
    AirReconDay = span >= 1 ? Dice(span) + 1 : 1;
    return true;
}

bool THost::PreHostProcess() {
    int step = 0;
    bool aborted = false;
    const bool ok = Guarded("THost.PreHostProcess", step, false, [&] {
        FlushLogChannel(MainChannel);
        LastRefresh = plat::tickCount();
        TraceData("PreHostProcess", 0);
        clearRequests();
        step = 10;
        NoteForeignEntries(GameFolderOf(Game->GameFile));
        if (TProfilerRow account("merge: reading the order files"); !ReadOrderFiles()) {
            AbortProcess("PreHostProcess: ReadOrderFiles");
            aborted = true;
            return false;
        }
        step = 20;
        TProfilerRow account("turn: before the days");
        prepareTurn();
        TraceData("PreHostProcess", 1);
        {
            THoldGuard hold(this);
            step = 30;
            if (!runTable(THostTable::PreTurn, "PreHostProcess: ", 0, 27))
                return aborted = true, false;
            Refresh(-1);
            if (Console().SpeedHosting == 0 &&
                !runTable(THostTable::PreTurn, "PreHostProcess: ", 27, 32))
                return aborted = true, false;
            if (!runTable(THostTable::PreTurn, "PreHostProcess: ", 32, 53))
                return aborted = true, false;
            step = 40;
            TraceData("PreHostProcess", 2);
            SplitCombinedUnits();
            if (Settings().inoReplay) {
                TProfilerRow account("replays");
                StartReplayRecorders(*this);
            }
            ProcessMessages();
            TraceData("PreHostProcess", 3);
        }
        Day = 0;
        return true;
    });
    // An exception leaves the host busy on half-read requests: the turn
    // cannot go on to its days.
    if (!ok && !aborted && Busy()) AbortProcess("PreHostProcess: Exception");
    return ok;
}

bool THost::MakeStep() {
    std::string debugStep = "None";
    if (!Busy() || Day == -1) return true;
    // What a day does besides its phases (which are rows of their own).
    TProfilerRow account("turn: the days, besides their phases");
    try {
        if (Day < DaysPerTurn()) ++Day;
        Game->HostDay = Day;
        debugStep = "Init";
        HostLog({""}, true, 0);
        HostLog({"Starting MakeStep, day", Day}, false, 0);
        TraceData("MakeStep", Day);
        if (Console().SpeedHosting == 0) {
            const auto& rows = HostPhaseTable(THostTable::Daily);
            for (size_t i = 0; i < rows.size(); ++i) {
                debugStep = rows[i].Name;
                if (!RunPhase(THostTable::Daily, static_cast<int32_t>(i + 1), rows[i])) {
                    AbortProcess(std::string("MakeStep:") + rows[i].AbortLabel + " " +
                                 std::to_string(Day));
                    return false;
                }
            }
            if (Game->RegionCmns)
                for (int32_t r = 0; r < Game->RegionCmns->Count(); ++r)
                    if (TRegionCmn* rc = Game->RegionCmns->Get(r)) rc->FogState = -1;
            HostLog({""}, true, 0);
            debugStep = "Replay Creation";
            TraceData("Replay Creation");
            if (Settings().inoReplay) {
                TProfilerRow account("replays");
                TakeReplayShots(*this, Day);
            }
            // Every recorder has seen the day's battles: they go now, so
            // that no later day shows them again.
            if (Game->RegionCmns)
                for (int32_t r = 0; r < Game->RegionCmns->Count(); ++r)
                    if (TRegionCmn* rc = Game->RegionCmns->Get(r)) rc->BattleItems.clear();
        }
        if (Day == DaysPerTurn()) {
            debugStep = "PostHostProcess";
            Refresh(0);
            const bool ok = PostHostProcess();
            if (!ok) AbortProcess("MakeStep:PostHostProcess " + std::to_string(Day));
            SetBusy(false);
            Day = 0;
            Game->HostDay = 0;
            EndRun();
            HostLog({"Finished hosting"}, true, 0);
            return ok;
        }
        return true;
    } catch (const std::exception& e) {
        AddToLog({"THost.MakeStep", "Exception caught:", e.what(), "DebugStep:", debugStep},
                 lsError, loPadFirst, MainChannel);
    } catch (...) {
        AddToLog(
            {"THost.MakeStep", "Exception caught:", "unknown exception", "DebugStep:", debugStep},
            lsError, loPadFirst, MainChannel);
    }
    // The day stopped half way; going on (or repeating the last day for
    // ever) would resolve a broken turn.
    AbortProcess("MakeStep:" + debugStep + " " + std::to_string(Day));
    return false;
}

void THost::AbortProcess(const std::string& label) {
    SetBusy(false);
    SetWritingFactionUID(-1);
    SetWritingHostFile(false);
    ClearReplayRecorders();
    EndRun();
    if (Game) Game->HostDay = 0;
    if (Game) Game->Flush();
    AddToLog({"THost.AbortProcess", "Hosting aborted while performing", label}, lsError, loPadFirst,
             MainChannel);
}

// ---------------------------------------------------------------------------
// Phases of this unit

bool THost::CalcWeatherPatterns() {
    const int32_t frequency = std::max(1, Settings().rulSupplyFrequency);
    if (!Game || Game->Turn % frequency != 0) return true;
    HostLog({"Starting CalcWeatherPatterns"}, false, 0);
    if (Game->Weather) {
        if (Settings().AltWeatherCalc)
            Game->Weather->CalcWeathersAlt(Game->Turn);
        else
            Game->Weather->CalcWeathers(Game->Turn);
    }
    HostLog({"Ending CalcWeatherPatterns"}, false, 0);
    ProcessMessages();
    return true;
}

bool THost::WeatherOfTheTurn() {
    if (!CalcWeatherPatterns()) return false;
    if (Game && Game->Weather) Game->Weather->UpdateForcedWeather();
    return true;
}

bool THost::RecoverFromTraffic() {
    return !Game || !Game->RegionCmns || Game->RegionCmns->RecoverFromTraffic(0);
}

bool THost::AdvanceTurn() {
    Game->Turn += NumTurnsInRow;
    if (Game->Factions)
        for (int32_t i = 0; i < Game->Factions->Count(); ++i)
            Game->Factions->Get(i)->ResetTurnMarkers();
    return true;
}

namespace {
void addStocksToEventSeries(TGameSim& game, int32_t sign) {
    const int32_t mercs = GameDB().Merchandises ? GameDB().Merchandises->Count() : 0;
    for (int32_t i = 0; i < game.Factions->Count(); ++i) {
        TFaction* f = game.Factions->Get(i);
        if (!f || f->GetKind() == 3) continue;
        for (int32_t m = 0; m < mercs; ++m)
            f->History.SetOverTurnsData(500 + m, game.Turn - 1, false, sign * f->GetResource(m));
    }
}
}  // namespace

bool THost::RecordPreEventStocks() {
    addStocksToEventSeries(*Game, -1);
    return true;
}

bool THost::RecordPostEventStocks() {
    addStocksToEventSeries(*Game, 1);
    return true;
}

bool THost::RecordTurnStatistics() {
    const TAssetMercs& a = AssetMercs();
    for (auto [uid, merc] :
         {std::pair{1075, a.VPAsset}, std::pair{1104, a.MoneyAsset}, std::pair{1350, a.MoraleAsset},
          std::pair{1400, a.ConscriptAsset}, std::pair{1450, a.WSUAsset},
          std::pair{1203, a.EPAsset}, std::pair{1660, a.MfgAsset}})
        RecordHistoryStat(uid, merc, true);
    return true;
}

// ---------------------------------------------------------------------------
// The post-turn sequence

bool THost::PostHostProcess() {
    HostLog({""}, false, 0);
    HostLog({"Starting PostHostProcess"}, false, 0);
    postStep_ = 10;
    bool aborted = false;
    const bool ok = Guarded("THost.PostHostProcess", postStep_, false, [&] {
        Refresh(-1);
        if (!runTable(THostTable::PostTurn, "", 0, 34)) return aborted = true, false;
        postStep_ = 360;
        if (!filesAndReload()) return false;
        postStep_ = 370;
        // The bars show the new turn's date, indicators and region at once.
        // Behind a window only: background hosting has none to refresh.
        if (!HeadlessFrontService()) {
            TFrontService& front = FrontService();
            front.RefreshWindow("TGUIBottomLeft");
            front.RefreshWindow("TGUITopRight");
            front.RefreshWindow("TGUITopLeft");
            front.TurnResolved();
        }
        return true;
    });
    if (!ok && !aborted)
        AddToLog({"THost.PostHostProcess", "DebugStep:", postStep_}, lsError, loPadFirst,
                 MainChannel);
    return ok;
}
