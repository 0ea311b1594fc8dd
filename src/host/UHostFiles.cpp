// Game folders, file names, the host and turn files and the backups.
//
// A turn's new files are first written in the staging folder of the game
// folder, beside a new Backup1 made of links to the files the turn was
// resolved from; then the backups rotate, the order files move into
// Backup1 and the new files take their places by renames listed first in
// a journal (UHostJournal.h). A failure at any point leaves every game file
// as it was; a run killed half way is finished by the next one.
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UOrbZip.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "host/UHost.h"
#include "host/UHostJournal.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"
#include "platform/TextWriter.h"
#include "platform/Zip.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

namespace {

using hostjournal::TRename;

std::string fileNameOf(const std::string& path) {
    return ExtractFileName(path);
}

// Parts of the staging folder: the new files, the new Backup1, the files
// the new ones replace and the files that go, the run's order files.
constexpr const char* StagedNew = "new";
constexpr const char* StagedBackup = "Backup1";
constexpr const char* StagedOld = "old";
constexpr const char* StagedTrash = "trash";
constexpr const char* StagedOrders = "orders";

std::string staged(const std::string& part) {
    return std::string(hostjournal::StagingFolderName) + "\\" + part;
}

// A file's copy in the backup: a second link to the same bytes where the
// file system allows it (every game file is replaced by a rename, never
// written in place, so the backup keeps the old bytes), else a copy.
bool backupCopy(const std::string& from, const std::string& to) {
    return plat::linkFile(from, to) || plat::copyFile(from, to, false);
}

void pauseMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A new game's elements start with the cohesion their bonuses add above
// their model's value: each gains its maximum less the model's value, up
// to its maximum. A maximum below the model's value (a low national
// morale) takes nothing away: an element read from the scenario already
// stands within its maximum, and subtracting the shortfall once more would
// leave whole armies without cohesion. Without the cohesion rule there is
// no maximum to reach.
void topUpNewGameCohesion(TFactions& factions) {
    if (!Settings().rulCohesion) return;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        if (!f) continue;
        for (int32_t k = 0; k < f->GroupCount(); ++k) {
            TGroup* g = f->GetGroup(k);
            g->BuildSubUnitList();
            for (TSubUnit* e : g->SubUnitList()) {
                const TModel* m = e->GetModel();
                if (!m) continue;
                const int32_t maximum = e->MaxCohesion();
                const int32_t gain = SaturatingAdd(maximum, -m->Cohesion);
                if (gain > 0) e->SetCohesion(std::min(maximum, SaturatingAdd(e->Cohesion, gain)));
            }
        }
    }
}

// The backups' folder name in the game folder, without its number.
std::string backupBase() {
    const std::string& name = GlobVar().BackupFolderName;
    std::string rel = name.empty() ? std::string("\\Backup") : name;
    while (!rel.empty() && plat::isSeparator(rel.front())) rel.erase(0, 1);
    return rel;
}

bool isOrderFileName(const std::string& name) {
    const std::string ext = "." + GlobVar().OrderExt;
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Names

std::string THost::GetGameBaseName(const std::string& path) {
    const std::string name = fileNameOf(path);
    const size_t tilde = name.rfind('~');
    if (tilde != std::string::npos) return name.substr(0, tilde);
    return ExtractFileNameNoExt(name);
}

std::string THost::GetFileFactionID(const std::string& path) {
    const std::string name = fileNameOf(path);
    const size_t tilde = name.rfind('~');
    if (tilde == std::string::npos) return name.substr(0, 3);
    return name.substr(tilde + 1, 3);
}

std::string THost::GetHostFileName(const std::string& path) {
    return GetGameBaseName(path) + "." + GlobVar().HostExt;
}

std::string THost::GetScenarioFileName(const std::string& path) {
    return ExtractFileNameNoExt(fileNameOf(path)) + "." + GlobVar().ScenarioExt;
}

std::string THost::GetTurnFileName(const std::string& path, const std::string& fileID) {
    if (Settings().sysNFS) return GetGameBaseName(path) + "." + GlobVar().HostExt;
    return GetGameBaseName(path) + "~" + fileID + "." + GlobVar().TurnExt;
}

std::string THost::GetOrderFileName(const std::string& path, const std::string& fileID) {
    return GetGameBaseName(path) + "~" + fileID + "." + GlobVar().OrderExt;
}

std::string THost::GameFolderOf(const std::string& gameFile) {
    std::string folder = ExtractFilePath(gameFile);
    if (!folder.empty()) folder.pop_back();
    return folder;
}

std::string THost::OrderFilePath(const std::string& gameFile, const TFaction& faction) {
    return ExtractFilePath(gameFile) + GetOrderFileName(gameFile, faction.GetFileID());
}

// ---------------------------------------------------------------------------
// Reading and writing game files

bool THost::HasOrderFile(const std::string& gameFile, const TFaction& faction) {
    return plat::regularFileExists(OrderFilePath(gameFile, faction));
}

int32_t THost::GameFileTurn(const std::string& text) {
    size_t start = 0;
    for (int line = 0; line < 2 && start != std::string::npos; ++line) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos || start >= text.size()) return -1;
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    return StrToIntSafe(text.substr(start, end - start), true, -1);
}

int32_t THost::ReadGameFileTurn(const std::string& path) {
    // The turn is the third line: a plain file's first kilobytes hold it,
    // unless its lines are that long (then it is read whole).
    constexpr size_t Head = 4096;
    std::string text;
    if (!plat::regularFileExists(path)) return -1;
    if (DetectArchiveType(path) != ArchiveZip && plat::readFileHead(path, Head, text)) {
        int ends = 0;
        for (size_t at = text.find('\n'); at != std::string::npos && ends < 3;
             at = text.find('\n', at + 1))
            ++ends;
        if (text.size() < Head || ends == 3) return GameFileTurn(text);
    }
    return ReadGameBytes(path, text) ? GameFileTurn(text) : -1;
}

bool THost::ReadGameBytes(const std::string& path, std::string& data, std::string* refusal) {
    data.clear();
    if (refusal) refusal->clear();
    if (!plat::regularFileExists(path)) return false;
    bool zipped = false, tooLarge = false;
    std::string reason;
    if (ReadGameFile(path, data, zipped, reason, tooLarge)) return true;
    if (refusal) *refusal = reason;
    if (tooLarge)
        LogGameFileTooLarge("THost.ReadGameText", path, reason);
    else
        AddToLog({"THost.ReadGameText", path, reason}, lsError, loPadFirst, MainChannel);
    return false;
}

bool THost::WriteGameText(const std::string& path, const plat::TStringList& lines, bool zip,
                          bool direct) {
    return WriteGameBytes(path, lines.Text(), zip, direct);
}

bool THost::WriteGameBytes(const std::string& path, const std::string& text, bool zip,
                           bool direct) {
    if (!zip)
        return direct ? plat::writeFile(path, text) && plat::syncPath(path)
                      : plat::writeFileAtomic(path, text);
    // The text goes into a fresh archive beside the target, compressed from
    // the buffer, which is then renamed over it: the target is never
    // missing. The member carries the game file's own name.
    const std::string member = fileNameOf(path);
    const std::string archive = path + ".zip";
    plat::deleteFile(archive);
    const plat::ZipStatus status = plat::zipAddBytes(archive, text, member, ArchivePassword);
    if (status != plat::ZipStatus::Ok)
        AddToLog({"AddToZip", "Unable to add file", member, "to archive", archive,
                  plat::zipStatusText(status)},
                 lsError, loPadFirst, MainChannel);
    const bool ok = status == plat::ZipStatus::Ok && (!direct || plat::syncPath(archive)) &&
                    plat::renamePath(archive, path);
    if (!ok) plat::deleteFile(archive);
    return ok;
}

bool THost::WriteGameTextBy(const std::string& path, bool zip, bool direct, std::string& buffer,
                            const std::function<bool(plat::TTextWriter&)>& make) {
    buffer.clear();
    if (zip) {
        plat::TTextWriter out(buffer);
        return make(out) && WriteGameBytes(path, buffer, zip, direct);
    }
    // Passed on in pieces that stay in the processor's cache while the
    // kernel copies them.
    constexpr size_t Piece = size_t(1) << 18;
    plat::TFileSink sink;
    if (!sink.Open(path, !direct)) return false;
    bool ok = false;
    {
        plat::TTextWriter out(buffer, &sink, Piece);
        ok = make(out) && out.Flush();
    }
    buffer.clear();
    if (!ok) {
        sink.Abandon();
        return false;
    }
    return sink.Finish(true);
}

bool THost::writeGameFile(const std::string& path, TFaction* viewer, bool zip,
                          std::vector<TPendingFile>* pending, TGameTextShare* share,
                          plat::TSyncBatch* later) {
    std::string own;
    std::string& text = share ? share->Text : own;
    const std::string temp = hostjournal::StagingPath(THost::GameFolderOf(path)) + "\\" +
                             StagedNew + "\\" + fileNameOf(path);
    const std::string target = pending ? temp : path;
    const bool direct = pending != nullptr;
    // One attempt: a plain file receives the text as it is written (a large
    // game's text is never held whole), an archive is compressed from the
    // whole text. `fileFailed` tells a file that could not be written from
    // a text that could not be made.
    bool fileFailed = false;
    auto attempt = [&]() {
        fileFailed = true;
        if (zip) {
            if (!Game->SerializeText(text, viewer, share)) {
                fileFailed = false;
                return false;
            }
            return WriteGameBytes(target, text, zip, direct);
        }
        plat::TFileSink sink;
        if (!sink.Open(target, !direct)) return false;
        if (!Game->SerializeText(text, viewer, share, &sink)) {
            fileFailed = sink.Failed();
            return false;
        }
        return direct && later ? sink.FinishInto(*later) : sink.Finish(true);
    };
    bool ok = attempt();
    if (!ok && fileFailed) {
        // A file locked for a moment: one more try, in the same format.
        pauseMs(1000);
        ok = attempt();
    }
    if (!ok) {
        if (fileFailed)
            WriteFailed("THost.GenerateTurnFiles", path);
        else
            AddToLog({"THost.GenerateTurnFiles", "The game could not be written for", path},
                     lsError, loPadFirst, MainChannel);
        return false;
    }
    if (pending) pending->push_back({temp, path});
    return true;
}

std::string THost::WriteFailureText(const std::string& path) {
    const std::string file = plat::resolvePath(path);
    switch (const int why = plat::LastWriteError()) {
        case 0:
            return file + " could not be written";
        case ENOSPC:
        case EDQUOT:
            return "no space left on the device: " + file + " could not be written";
        case EROFS:
        case EACCES:
        case EPERM:
            return file + " cannot be written, the folder is read-only (" +
                   std::string(std::strerror(why)) + ")";
        default:
            return file + " could not be written (" + std::string(std::strerror(why)) + ")";
    }
}

void THost::WriteFailed(const char* where, const std::string& path) {
    const std::string text = WriteFailureText(path);
    AddToLog({where, text}, lsError, loPadFirst, MainChannel);
    // The first failure is the one a person acts on: the others follow it.
    if (RefusalText.empty())
        RefusalText = text + "; the turn was not resolved and no game file changed";
}

// ---------------------------------------------------------------------------
// Folders

std::string THost::GetGameFolder(const std::string& gameFile, bool online,
                                 const std::string& onlineName) {
    const TGlobVar& g = GlobVar();
    std::string folder;
    if (online) {
        // The folder is deleted whole: only a plain name may choose it.
        if (onlineName.empty() || onlineName.find_first_of("\\/:") != std::string::npos ||
            onlineName.find("..") != std::string::npos) {
            AddToLog({"THost.GetGameFolder", "Refused online game name", onlineName}, lsError,
                     loPadFirst, MainChannel);
            return std::string();
        }
        folder = g.MPSavesPath + "\\" + onlineName;
        if (plat::directoryExists(folder)) plat::removeTree(folder);
    } else {
        const std::string base = GetGameBaseName(gameFile);
        folder = g.SavesPath + "\\" + base;
        for (int32_t i = 0; plat::directoryExists(folder); ++i)
            folder = g.SavesPath + "\\" + base + std::to_string(i);
    }
    if (!plat::forceDirectories(plat::resolvePath(folder))) {
        AddToLog({"THost.GetGameFolder", "Unable to create", folder}, lsError, loPadFirst,
                 MainChannel);
        return std::string();
    }
    return folder;
}

std::string THost::CreateNewGame(const std::string& scenarioPath, const std::string& onlineName) {
    const std::string folder = GetGameFolder(scenarioPath, Game->InternetGame, onlineName);
    if (folder.empty()) return folder;
    // A game folder without its first files is no game.
    if (!GenerateTurnFiles(folder)) return std::string();
    return folder;
}

// ---------------------------------------------------------------------------
// The run: one at a time per game folder, its own files staged

bool THost::PrepareRun(const std::string& folder) {
    if (runPrepared_ && runFolder_ == folder) return true;
    TProfilerRow account("journal and commit");
    if (!hostjournal::LockGameFolder(folder)) {
        AddToLog(
            {"THost.StartProcess", "Another run is hosting this game; nothing was done", folder},
            lsError, loPadFirst, MainChannel);
        if (RefusalText.empty()) RefusalText = "Another run is hosting this game; nothing was done";
        return false;
    }
    if (plat::fileExists(folder + "\\" + hostjournal::JournalFileName)) {
        // The game in memory was read before an interrupted turn was put
        // in place: it is not the game any more.
        const hostjournal::TRecovery r = hostjournal::RecoverGameFolder(folder);
        if (r != hostjournal::TRecovery::RolledBack) {
            AddToLog({"THost.StartProcess",
                      "An interrupted turn of this game was found; load the game again", folder},
                     lsError, loPadFirst, MainChannel);
            if (RefusalText.empty())
                RefusalText = "An interrupted turn of this game was found; load the game again";
            return false;
        }
    }
    const std::string staging = hostjournal::StagingPath(folder);
    if (!plat::removeTree(staging) ||
        !plat::forceDirectories(plat::resolvePath(staging + "\\" + StagedOrders))) {
        WriteFailed("THost.StartProcess", staging + "\\" + StagedOrders);
        return false;
    }
    runFolder_ = folder;
    runPrepared_ = true;
    return true;
}

void THost::EndRun() {
    TProfilerRow account("journal and commit");
    if (runPrepared_ && !plat::fileExists(runFolder_ + "\\" + hostjournal::JournalFileName))
        plat::removeTree(hostjournal::StagingPath(runFolder_));
    runPrepared_ = false;
    runFolder_.clear();
}

std::string THost::StagedOrderFilePath(const std::string& gameFile, const TFaction& faction) {
    return hostjournal::StagingPath(THost::GameFolderOf(gameFile)) + "\\" + StagedOrders + "\\" +
           GetOrderFileName(gameFile, faction.GetFileID());
}

// ---------------------------------------------------------------------------
// Host and turn files

bool THost::turnFileWanted(TFaction& f) const {
    return (!Settings().rulNoTurnFileForAI || f.GetAILevel() == 0 || Game->InternetGame) &&
           f.GetInt(17) != 1;
}

std::optional<bool> THost::writeFilesSideBySide(const std::string& hostPath,
                                                const std::string& folder,
                                                std::vector<TPendingFile>& pending,
                                                TGameTextShare& share, plat::TSyncBatch& synced) {
    std::vector<TPendingFile> planned;
    std::vector<TGameFileOut> outs;
    std::vector<std::unique_ptr<plat::TFileSink>> sinks;
    std::vector<std::string> paths;
    const auto add = [&](const std::string& path, TFaction* viewer) {
        auto sink = std::make_unique<plat::TFileSink>();
        // Staged beside the file's own folder, as one written alone is.
        const std::string temp = hostjournal::StagingPath(THost::GameFolderOf(path)) + "\\" +
                                 StagedNew + "\\" + fileNameOf(path);
        if (!sink->Open(temp, false)) return false;
        TGameFileOut out;
        out.Viewer = viewer;
        out.Sink = sink.get();
        outs.push_back(out);
        sinks.push_back(std::move(sink));
        paths.push_back(path);
        planned.push_back({temp, path});
        return true;
    };
    if (!add(hostPath, nullptr)) return std::nullopt;
    TFactions& factions = *Game->Factions;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        if (!f) continue;
        const std::string path = folder + "\\" + GetTurnFileName(Game->GameFile, f->GetFileID());
        if (!turnFileWanted(*f))
            planned.push_back({std::string(), path});
        else if (!add(path, f))
            return std::nullopt;
    }
    // The host file is written as the host's own game, each turn file as
    // during a turn, with its faction's fog of war.
    const int32_t hostWriter = writingFactionUID_;
    const bool hostRunning = Game->HostRunning;
    const auto select = [&](const TFaction* viewer) {
        SetWritingHostFile(!viewer);
        SetWritingFactionUID(viewer ? viewer->GetUID() : hostWriter);
        Game->HostRunning = viewer ? true : hostRunning;
    };
    size_t failed = 0;
    const TGameSim::TFilesWritten written = Game->SerializeTexts(outs, share, select, failed);
    SetWritingHostFile(false);
    SetWritingFactionUID(-1);
    Game->HostRunning = hostRunning;
    bool finished = written == TGameSim::TFilesWritten::Ok;
    for (size_t i = 0; finished && i < sinks.size(); ++i) finished = sinks[i]->FinishInto(synced);
    if (finished) {
        pending.insert(pending.end(), planned.begin(), planned.end());
        return true;
    }
    if (written == TGameSim::TFilesWritten::BlockFailed) {
        AddToLog({"THost.GenerateTurnFiles", "The game could not be written for", paths[failed]},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    // A file that could not be written: every file again, one by one.
    return std::nullopt;
}

bool THost::writeTurnFiles(const std::string& folder, std::vector<TPendingFile>& pending,
                           bool powersCurrent) {
    if (!plat::directoryExists(folder)) {
        AddToLog({"THost.GenerateTurnFiles", "Game directory doesn't exists", folder}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    if (Game->FileMode > 1) {
        AddToLog({"THost.GenerateTurnFiles",
                  "This data type can't be used for hosting, DataType:", Game->FileMode},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    const TSettings& s = Settings();
    const std::string base = GetGameBaseName(Game->GameFile);
    TFactions& factions = *Game->Factions;
    if (Game->FileMode == 0) {
        for (int32_t i = 0; i < factions.Count(); ++i)
            if (TFaction* f = factions.Get(i))
                f->SetAILevel(f->IsHumanOrMajor() ? 0 : s.AIDiffLevel);
        if (FixedNewGameSeed != 0) {
            Game->GameSeed = FixedNewGameSeed;
        } else {
            Randomize();
            const int32_t seed = static_cast<int32_t>(RandomState().RandSeed);
            Game->GameSeed = seed % 2048 + 10000;
        }
        RandomState().RandSeed = static_cast<uint32_t>(Game->GameSeed);
        // Leaders' ratings vary from game to game under "rulRandomGenerals".
        for (int32_t i = 0; i < factions.Count(); ++i)
            if (TFaction* f = factions.Get(i)) f->RandomizeLeaders();
        CalcWeatherPatterns();
        topUpNewGameCohesion(factions);
        // The saved simple-supply values of a new game are current.
        RenewSimpleSupply();
    }
    if (!s.AIActivated)
        for (int32_t i = 0; i < factions.Count(); ++i)
            if (TFaction* f = factions.Get(i)) f->SetAILevel(0);
    GlobVar().CurrentGameFolder = folder + "\\";
    const std::string fresh = hostjournal::StagingPath(folder) + "\\" + StagedNew;
    if (!plat::removeTree(fresh) || !plat::forceDirectories(plat::resolvePath(fresh))) {
        WriteFailed("THost.GenerateTurnFiles", fresh);
        return false;
    }
    const bool zip = s.UseZip && !s.EditorMode;
    // The turn (or the new game's set-up) changed the forces: their power
    // values, written with every faction, are computed once for all files.
    // (A new game's set-up above changes cohesion, so its values are
    // always taken here.)
    if (!powersCurrent || Game->FileMode == 0) factions.CalcPowerValues();
    // What every file of the turn has in common is written once.
    TGameTextShare share;
    // Every staged file is synced before the turn's renames put any in
    // place; the disk writes each back while the next is made.
    plat::TSyncBatch synced;
    const std::string hostPath = folder + "\\" + base + "." + GlobVar().HostExt;
    const bool wasBusy = Busy();
    // Each file shows the groups its faction detects; writing changes no
    // detection level, so each is worked out once per faction.
    std::optional<TRegionCmns::TDetectionMemo> memo;
    std::optional<TProfilerRow> account;
    bool ok = false;
    // Plain files are written side by side, faction by faction; an archive
    // is compressed from its whole text, and a file that failed is written
    // again on its own (below).
    if (!zip && !s.sysNFS && !Game->InternetGame) {
        account.emplace("write: the host file and the turn files");
        memo.emplace(Game->RegionCmns.get());
        const std::optional<bool> done =
            writeFilesSideBySide(hostPath, folder, pending, share, synced);
        if (done && !*done) return false;
        ok = done.has_value();
    }
    if (!ok) {
        account.emplace("write: the host file");
        SetWritingHostFile(true);
        ok = writeGameFile(hostPath, nullptr, zip, &pending, &share, &synced);
        SetWritingHostFile(false);
        if (!ok) return false;
        account.reset();
        if (s.sysNFS) return synced.Sync() && plat::syncPath(fresh);
        // The turn files are written as during a turn, with each faction's fog
        // of war, also the first ones of a new game.
        if (Game) Game->HostRunning = true;
        account.emplace("write: the turn files");
        if (!memo) memo.emplace(Game->RegionCmns.get());
        for (int32_t i = 0; ok && i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            if (!f) continue;
            SetWritingFactionUID(f->GetUID());
            const std::string path =
                folder + "\\" + GetTurnFileName(Game->GameFile, f->GetFileID());
            if (turnFileWanted(*f))
                ok = writeGameFile(path, f, zip || Game->InternetGame, &pending, &share, &synced);
            else
                pending.push_back({std::string(), path});
            SetWritingFactionUID(-1);
        }
    }
    if (Game) Game->HostRunning = wasBusy;
    if (!ok) return false;
    account.emplace("journal and commit");
    if (!synced.Sync()) {
        WriteFailed("THost.GenerateTurnFiles", fresh);
        return false;
    }
    return plat::syncPath(fresh);
}

// The renames that put the new files in place: a file replaced goes aside
// first (so that undoing the turn can bring it back), a file no longer
// wanted goes to the staging folder's trash.
void THost::newFileRenames(const std::vector<TPendingFile>& pending,
                           std::vector<hostjournal::TRename>& renames) {
    for (const TPendingFile& p : pending) {
        const std::string name = fileNameOf(p.Final);
        const bool exists = plat::fileExists(p.Final);
        if (p.Temp.empty()) {
            if (exists) renames.push_back({name, staged(StagedTrash) + "\\" + name});
            continue;
        }
        if (exists) renames.push_back({name, staged(StagedOld) + "\\" + name});
        renames.push_back({staged(StagedNew) + "\\" + name, name});
    }
}

bool THost::GenerateTurnFiles(const std::string& folder) {
    std::vector<TPendingFile> pending;
    const std::string staging = hostjournal::StagingPath(folder);
    std::vector<hostjournal::TRename> renames;
    bool ok = writeTurnFiles(folder, pending);
    if (ok) {
        ok = plat::forceDirectories(plat::resolvePath(staging + "\\" + StagedOld)) &&
             plat::forceDirectories(plat::resolvePath(staging + "\\" + StagedTrash));
        newFileRenames(pending, renames);
        ok = ok && hostjournal::CommitRenames(folder, renames);
    }
    if (!ok && !runPrepared_) plat::removeTree(staging);
    ProcessMessages();
    return ok;
}

bool THost::GenerateNewScen() {
    if (Game->FileMode != 0) {
        AddToLog({"THost.GenerateNewScen", "Not a scenario file"}, lsError, loPadFirst,
                 MainChannel);
        return false;
    }
    plat::TStringList lines;
    SetWritingHostFile(true);
    Game->Factions->CalcPowerValues();
    // Replaced whole or not at all: a crash while writing never leaves half
    // a scenario in place of the old one.
    const std::string folder = ExtractFilePath(Game->GameFile);
    const bool ok = Game->Serialize(lines, nullptr) &&
                    (folder.empty() || plat::forceDirectories(folder)) &&
                    plat::writeFileAtomic(Game->GameFile, lines.Text());
    SetWritingHostFile(false);
    if (!ok)
        AddToLog({"THost.GenerateNewScen", "Unable to write", Game->GameFile}, lsError, loPadFirst,
                 MainChannel);
    ProcessMessages();
    return ok;
}

// ---------------------------------------------------------------------------
// Backups

bool THost::prepareBackups(const std::string& folder, std::vector<hostjournal::TRename>& renames) {
    const int32_t n = std::max(1, Settings().sysBackupNum);
    auto backup = [&](int32_t i) { return backupBase() + std::to_string(i); };
    const std::string staging = hostjournal::StagingPath(folder);
    for (const char* part : {StagedBackup, StagedOld, StagedTrash})
        if (!plat::forceDirectories(plat::resolvePath(staging + "\\" + part))) {
            WriteFailed("THost.MakeBackups", staging + "\\" + part);
            return false;
        }
    int32_t k = 0;
    while (k < n + 1 && plat::directoryExists(folder + "\\" + backup(k + 1))) ++k;
    for (int32_t i = k; i >= 1; --i) {
        if (i >= n) {
            renames.push_back({backup(i), staged(StagedTrash) + "\\" + backup(i)});
        } else if (plat::fileExists(folder + "\\" + backup(i + 1))) {
            AddToLog({"THost.MakeBackups", "Unable to rename", backup(i), backup(i + 1)}, lsError,
                     loPadFirst, MainChannel);
            return false;
        } else {
            renames.push_back({backup(i), backup(i + 1)});
        }
    }
    const std::string b1 = staging + "\\" + StagedBackup;
    renames.push_back({staged(StagedBackup), backup(1)});
    // The files the turn was resolved from, as they are; the order files
    // move, the run's own (the computer's) come from the staging folder.
    // Only the folder's regular files: a link, a FIFO or a foreign folder
    // stays where it is, unread (NoteForeignEntries named it).
    for (const plat::DirEntry& e : plat::listFolder(folder)) {
        if (e.kind != plat::EntryKind::File || hostjournal::IsHostOwnName(e.name)) continue;
        const std::string path = folder + "\\" + e.name;
        if (isOrderFileName(e.name)) {
            renames.push_back({e.name, backup(1) + "\\" + e.name});
            continue;
        }
        if (!backupCopy(path, b1 + "\\" + e.name)) {
            WriteFailed("THost.MakeBackups", b1 + "\\" + e.name);
            return false;
        }
        ProcessMessages();
    }
    const std::string orders = staging + "\\" + StagedOrders;
    for (const plat::DirEntry& e : plat::listFolder(orders)) {
        if (e.isDir || plat::fileExists(folder + "\\" + e.name)) continue;
        if (!plat::renamePath(orders + "\\" + e.name, b1 + "\\" + e.name)) {
            AddToLog({"THost.MakeBackups", "Unable to move", orders + "\\" + e.name}, lsError,
                     loPadFirst, MainChannel);
            return false;
        }
    }
    const std::string tag = b1 + "\\" + GetGameBaseName(Game->GameFile) + " - Turn" +
                            std::to_string(Game->Turn - 1) + ".tag";
    if (!plat::writeFile(tag, std::string()) || !plat::syncPath(b1)) {
        WriteFailed("THost.MakeBackups", tag);
        return false;
    }
    return true;
}

void THost::NoteForeignEntries(const std::string& folder) {
    const std::string backup = backupBase();
    auto isBackup = [&](const std::string& name) {
        return name.size() > backup.size() && name.compare(0, backup.size(), backup) == 0 &&
               name.find_first_not_of("0123456789", backup.size()) == std::string::npos;
    };
    for (const plat::DirEntry& e : plat::listFolder(folder)) {
        if (e.kind == plat::EntryKind::File || hostjournal::IsHostOwnName(e.name)) continue;
        if (e.kind == plat::EntryKind::Folder && isBackup(e.name)) continue;
        NoteIgnoredEntry("THost.PreHostProcess", folder + "\\" + e.name, e.kind);
    }
}

bool THost::MakeBackups(const std::string& folder) {
    std::vector<hostjournal::TRename> renames;
    const bool ok = prepareBackups(folder, renames) && hostjournal::CommitRenames(folder, renames);
    if (!ok && !runPrepared_) plat::removeTree(hostjournal::StagingPath(folder));
    return ok;
}

// ---------------------------------------------------------------------------
// The end of a turn: files and reload

bool THost::filesAndReload() {
    TraceData("end of turn");
    // Every phase that reads the players' orders has run: the orders are a
    // second copy of every faction's forces, freed before the turn's files
    // are written so that the two are never in memory with the writer's.
    // (Their room is not handed back to the system: the writer takes it
    // again at once, and trimming the heap cost more processor time than
    // the rest of the turn's writing.)
    {
        TProfilerRow account("turn: freeing the orders");
        clearRequests();
    }
    TraceData("After Clearing requests");
    ProcessMessages();
    TraceData("Before backups1");
    plat::ClearLastWriteError();
    bool result = true;
    if (ReloadFromHostFile) {
        const std::string folder = THost::GameFolderOf(Game->GameFile);
        if (folder.empty() || !plat::directoryExists(folder)) {
            AddToLog({"THost.PostHostProcess", "Game directory doesn't exists", folder}, lsError,
                     loPadFirst, MainChannel);
            return false;
        }
        TraceData("Before Turn Files");
        // The order of battle of the turn is taken again as the files hold
        // the forces: stacks move after the turn's reset (locked stacks go
        // at once), and a load, which takes it afresh, would otherwise
        // write other figures back. (The writer takes it itself when the
        // host's own game goes on.)
        // The power values the history takes are those the files hold.
        // Which harbours the enemy's fleets shut is worked out again from
        // where the fleets now stand: the history's blockaded naval power
        // is what a load of these files will find.
        if (Game->RegionCmns) Game->RegionCmns->BlockadeUpdates();
        const bool powersTaken = !Settings().sysNFS;
        if (powersTaken) {
            TProfilerRow account("write: power values and history");
            for (int32_t i = 0; i < Game->Factions->Count(); ++i)
                if (TFaction* f = Game->Factions->Get(i)) f->CalcPowerAndOOBHistory();
        }
        std::vector<TPendingFile> pending;
        if (!writeTurnFiles(folder, pending, powersTaken)) return false;
        // The replays of the turn are new files of the turn like the others.
        const std::string fresh = hostjournal::StagingPath(folder) + "\\" + StagedNew;
        {
            TProfilerRow account("replays");
            SaveReplayRecorders(*this, fresh + "\\");
        }
        for (const plat::DirEntry& e : plat::listFolder(fresh)) {
            const std::string final = folder + "\\" + e.name;
            bool known = false;
            for (const TPendingFile& p : pending) known = known || fileNameOf(p.Final) == e.name;
            if (!e.isDir && !known) pending.push_back({fresh + "\\" + e.name, final});
        }
        std::vector<hostjournal::TRename> renames;
        if (TProfilerRow account("backups"); !prepareBackups(folder, renames)) return false;
        TProfilerRow commit("journal and commit");
        newFileRenames(pending, renames);
        if (!hostjournal::CommitRenames(folder, renames)) {
            const std::string journal = folder + "\\" + hostjournal::JournalFileName;
            // A commit that could be neither made nor undone leaves its
            // journal, by which the next run finishes or undoes it.
            if (plat::fileExists(journal))
                RefusalText = "the turn's files are half in place (" + WriteFailureText(journal) +
                              "); the next run finishes or undoes them from the journal";
            else if (RefusalText.empty())
                RefusalText = WriteFailureText(journal) +
                              "; the turn was not resolved and no game file changed";
            return false;
        }
        runPrepared_ = false;
        runFolder_.clear();
        TraceData("After Turn Files");
        TraceData("Before LoadTurn");
        if (Settings().sysNFS) {
            Game->FinalizeLoading();
        } else if (Game->PlayerFaction) {
            const std::string hostFile = Game->GameFile;
            const std::string turnFile =
                folder + "\\" + GetTurnFileName(hostFile, Game->PlayerFaction->GetFileID());
            TProfilerRow account("load: the player's new turn file");
            // The turn's files are in place: the game just written is freed
            // before the player's file is read, so that it and the game
            // read from it are never in memory together. A plain file is
            // read in pieces of about its blocks' size: the game's room is
            // free then, but in holes smaller than the whole text, and one
            // piece of its size would grow the process by it (as would the
            // text kept from the writing, where the writer's room is
            // taken). Should the file not read, no game is left rather than
            // the host's, which shows every faction.
            Game->FreeGame();
            bool read = false;
            if (DetectArchiveType(turnFile) == ArchiveZip) {
                std::string text;
                read =
                    ReadGameBytes(turnFile, text) && Game->UnSerializeText(text, turnFile, false);
            } else {
                TGameTextPieces text;
                read = plat::readFileChunks(turnFile, TGameTextPieces::MinPiece,
                                            [&](std::string_view chunk) { text.Add(chunk); });
                text.Finish();
                read = read && Game->UnSerializeTextPieces(text.Pieces, turnFile, false);
            }
            if (!read) {
                AddToLog({"THost.PostHostProcess", "The new turn file could not be read", turnFile},
                         lsError, loPadFirst, MainChannel);
                return false;
            }
            Game->GameFile = turnFile;
            Game->FileMode = 2;
        }
    } else {
        result = GenerateNewScen();
        if (!result) return false;
        SaveReplayRecorders(*this, ExtractFilePath(Game->GameFile));
    }
    TraceData("After New Turn reload");
    {
        TProfilerRow account("load: the region records of the new turn");
        Game->CalcRegionCommons(16);
    }
    TraceData("After CalcRegionCommons");
    TraceData("After Save Replay");
    ProcessMessages();
    const int64_t ms = ProfilerStop(psHostTurn, "", false) / 1000;
    HostLog({"Ended Hosting Phase", ms, "ms"}, false, 0);
    AddToLog({"Ended Hosting Phase", ms, "ms"}, lsInfo, loNone, MainChannel);
    TraceData("Hosting ended");
    TraceData("Closing in");
    return result;
}
