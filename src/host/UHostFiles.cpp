// Game folders, file names, the host and turn files and the backups.
//
// A turn's new files are first written under temporary names in a staging
// folder of the game folder; only when all of them are written are the
// backups rotated, the old files copied and the order files moved into
// Backup1, and the new files renamed into place. A failure at any point
// before that leaves every game file as it was.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UOrbZip.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Zip.h"
#include "settings/USettings.h"

namespace {

// The staging folder of a turn's new files, inside the game folder (the
// backups copy files, never folders, so nothing staged reaches them).
constexpr const char* StagingFolder = "\\.turn-pending";

std::string fileNameOf(const std::string& path) {
    return ExtractFileName(path);
}

bool removeTree(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(plat::resolvePath(path), ec);
    return !ec && !plat::directoryExists(path);
}

// Streams the lines, each with CR LF, into a new file (the staging folder's
// files are put in place by a rename): no copy of the whole text is made.
bool streamLines(const std::string& path, const plat::TStringList& lines) {
    const std::string real = plat::resolvePath(path);
    std::FILE* f = std::fopen(real.c_str(), "wb");
    if (!f) return false;
    std::vector<char> buffer(1 << 16);
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    bool ok = true;
    for (const std::string& l : lines.Lines()) {
        if (std::fwrite(l.data(), 1, l.size(), f) != l.size() ||
            std::fwrite("\r\n", 1, 2, f) != 2) {
            ok = false;
            break;
        }
    }
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::remove(real.c_str());
    return ok;
}

// A file's copy in the backup: a second link to the same bytes where the
// file system allows it (every game file is replaced by a rename, never
// written in place, so the backup keeps the old bytes), else a copy.
bool backupCopy(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::create_hard_link(plat::resolvePath(from), plat::resolvePath(to), ec);
    return !ec || plat::copyFile(from, to, false);
}

void pauseMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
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

std::string THost::OrderFilePath(const std::string& gameFile, const TFaction& faction) {
    return ExtractFilePath(gameFile) + GetOrderFileName(gameFile, faction.GetFileID());
}

// ---------------------------------------------------------------------------
// Reading and writing game files

bool THost::ReadGameText(const std::string& path, plat::TStringList& lines) {
    lines.Clear();
    if (!plat::fileExists(path)) return false;
    std::string data;
    if (DetectArchiveType(path) == ArchiveZip) {
        std::string extracted;
        const plat::ZipStatus status =
            plat::zipExtractSingle(path, ArchivePassword, std::string(), extracted);
        if (status != plat::ZipStatus::Ok) {
            AddToLog({"THost.ReadGameText", path, plat::zipStatusText(status)}, 2, true, false,
                     MainChannel);
            return false;
        }
        const bool ok = plat::readFile(extracted, data);
        plat::deleteFile(extracted);
        if (!ok) return false;
    } else if (!plat::readFile(path, data)) {
        return false;
    }
    lines.SetText(data);
    return true;
}

bool THost::WriteGameText(const std::string& path, const plat::TStringList& lines, bool zip,
                          bool direct) {
    if (!zip) return direct ? streamLines(path, lines) : lines.SaveToFile(path);
    // The text goes into a fresh archive beside the target, which is then
    // renamed over it: the target is never missing.
    const std::string tmp = RemoveExtension(path) + ".tmp";
    const std::string archive = path + ".zip";
    plat::deleteFile(archive);
    bool ok = streamLines(tmp, lines) && AddToZip(tmp, archive, ArchivePassword, false) &&
              plat::renamePath(archive, path);
    if (!ok) {
        plat::deleteFile(tmp);
        plat::deleteFile(archive);
    }
    return ok;
}

bool THost::writeGameFile(const std::string& path, TFaction* viewer, bool zip,
                          std::vector<TPendingFile>* pending) {
    plat::TStringList lines;
    if (!Game->Serialize(lines, viewer)) {
        AddToLog({"THost.GenerateTurnFiles", "The game could not be written for", path}, 2, true,
                 false, MainChannel);
        return false;
    }
    const std::string folder = ExtractFilePath(path);
    const std::string temp =
        folder.substr(0, folder.size() - 1) + StagingFolder + "\\" + fileNameOf(path);
    const std::string target = pending ? temp : path;
    bool ok = WriteGameText(target, lines, zip, pending != nullptr);
    if (!ok) {
        // A file locked for a moment: one more try, in the same format.
        pauseMs(1000);
        ok = WriteGameText(target, lines, zip, pending != nullptr);
    }
    if (!ok) {
        AddToLog({"THost.GenerateTurnFiles", "strSaveLocked", path}, 2, true, false, MainChannel);
        return false;
    }
    if (pending) pending->push_back({temp, path});
    return true;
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
            AddToLog({"THost.GetGameFolder", "Refused online game name", onlineName}, 2, true,
                     false, MainChannel);
            return std::string();
        }
        folder = g.MPSavesPath + "\\" + onlineName;
        if (plat::directoryExists(folder)) removeTree(folder);
    } else {
        const std::string base = GetGameBaseName(gameFile);
        folder = g.SavesPath + "\\" + base;
        for (int32_t i = 0; plat::directoryExists(folder); ++i)
            folder = g.SavesPath + "\\" + base + std::to_string(i);
    }
    if (!plat::forceDirectories(plat::resolvePath(folder))) {
        AddToLog({"THost.GetGameFolder", "Unable to create", folder}, 2, true, false, MainChannel);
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
// Host and turn files

bool THost::writeTurnFiles(const std::string& folder, std::vector<TPendingFile>& pending) {
    if (!plat::directoryExists(folder)) {
        AddToLog({"THost.GenerateTurnFiles", "Game directory doesn't exists", folder}, 2, true,
                 false, MainChannel);
        return false;
    }
    if (Game->FileMode > 1) {
        AddToLog({"THost.GenerateTurnFiles",
                  "This data type can't be used for hosting, DataType:", Game->FileMode},
                 2, true, false, MainChannel);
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
        CalcWeatherPatterns();
    }
    if (!s.AIActivated)
        for (int32_t i = 0; i < factions.Count(); ++i)
            if (TFaction* f = factions.Get(i)) f->SetAILevel(0);
    GlobVar().CurrentGameFolder = folder + "\\";
    const std::string staging = folder + StagingFolder;
    removeTree(staging);
    if (!plat::forceDirectories(plat::resolvePath(staging))) {
        AddToLog({"THost.GenerateTurnFiles", "Unable to create", staging}, 2, true, false,
                 MainChannel);
        return false;
    }
    const bool zip = s.UseZip && !s.EditorMode;
    SetWritingHostFile(true);
    bool ok = writeGameFile(folder + "\\" + base + "." + GlobVar().HostExt, nullptr, zip, &pending);
    SetWritingHostFile(false);
    if (!ok) return false;
    if (s.sysNFS) return true;
    // The turn files are written as during a turn, with each faction's fog
    // of war, also the first ones of a new game.
    const bool wasBusy = Busy();
    if (Game) Game->HostRunning = true;
    for (int32_t i = 0; ok && i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        if (!f) continue;
        SetWritingFactionUID(f->GetUID());
        const std::string path = folder + "\\" + GetTurnFileName(Game->GameFile, f->GetFileID());
        const bool wanted = (!s.rulNoTurnFileForAI || f->GetAILevel() == 0 || Game->InternetGame) &&
                            f->GetInt(17) != 1;
        if (wanted)
            ok = writeGameFile(path, f, zip || Game->InternetGame, &pending);
        else
            pending.push_back({std::string(), path});
        SetWritingFactionUID(-1);
    }
    if (Game) Game->HostRunning = wasBusy;
    return ok;
}

bool THost::commitTurnFiles(const std::string& folder, std::vector<TPendingFile>& pending) {
    bool ok = true;
    for (const TPendingFile& p : pending) {
        if (p.Temp.empty()) {
            if (plat::fileExists(p.Final) && !plat::deleteFile(p.Final)) ok = false;
        } else if (!plat::renamePath(p.Temp, p.Final)) {
            AddToLog({"THost.GenerateTurnFiles", "Unable to rename", p.Temp, p.Final}, 2, true,
                     false, MainChannel);
            ok = false;
        }
    }
    pending.clear();
    removeTree(folder + StagingFolder);
    ProcessMessages();
    return ok;
}

bool THost::GenerateTurnFiles(const std::string& folder) {
    std::vector<TPendingFile> pending;
    if (!writeTurnFiles(folder, pending)) {
        removeTree(folder + StagingFolder);
        return false;
    }
    return commitTurnFiles(folder, pending);
}

bool THost::GenerateNewScen() {
    if (Game->FileMode != 0) {
        AddToLog({"THost.GenerateNewScen", "Not a scenario file"}, 2, true, false, MainChannel);
        return false;
    }
    plat::TStringList lines;
    SetWritingHostFile(true);
    const bool ok = Game->Serialize(lines, nullptr) && lines.SaveToFile(Game->GameFile);
    SetWritingHostFile(false);
    if (!ok)
        AddToLog({"THost.GenerateNewScen", "Unable to write", Game->GameFile}, 2, true, false,
                 MainChannel);
    ProcessMessages();
    return ok;
}

// ---------------------------------------------------------------------------
// Backups

bool THost::MakeBackups(const std::string& folder) {
    const int32_t n = std::max(1, Settings().sysBackupNum);
    auto backup = [&](int32_t i) {
        const std::string& name = GlobVar().BackupFolderName;
        return folder + (name.empty() ? std::string("\\Backup") : name) + std::to_string(i);
    };
    int32_t k = 0;
    while (k < n + 1 && plat::directoryExists(backup(k + 1))) ++k;
    for (int32_t i = k; i >= 1; --i) {
        if (i >= n) {
            if (!removeTree(backup(i))) {
                AddToLog({"THost.MakeBackups", "Unable to delete", backup(i)}, 2, true, false,
                         MainChannel);
                return false;
            }
        } else if (!plat::renamePath(backup(i), backup(i + 1))) {
            AddToLog({"THost.MakeBackups", "Unable to rename", backup(i), backup(i + 1)}, 2, true,
                     false, MainChannel);
            return false;
        }
    }
    const std::string b1 = backup(1);
    if (!plat::forceDirectories(plat::resolvePath(b1))) {
        AddToLog({"THost.MakeBackups", "Unable to create", b1}, 2, true, false, MainChannel);
        return false;
    }
    std::vector<std::string> orders;
    for (const plat::DirEntry& e : plat::listFolder(folder)) {
        if (e.isDir) continue;
        const std::string path = folder + "\\" + e.name;
        const std::string ext = "." + GlobVar().OrderExt;
        if (e.name.size() > ext.size() &&
            e.name.compare(e.name.size() - ext.size(), ext.size(), ext) == 0) {
            orders.push_back(e.name);
            continue;
        }
        if (!plat::fileExists(b1 + "\\" + e.name) && !backupCopy(path, b1 + "\\" + e.name)) {
            AddToLog({"THost.MakeBackups", "Unable to copy", path}, 2, true, false, MainChannel);
            return false;
        }
        ProcessMessages();
    }
    std::vector<std::string> moved;
    for (const std::string& name : orders) {
        if (!plat::renamePath(folder + "\\" + name, b1 + "\\" + name)) {
            AddToLog({"THost.MakeBackups", "Unable to move", folder + "\\" + name}, 2, true, false,
                     MainChannel);
            for (const std::string& back : moved)
                plat::renamePath(b1 + "\\" + back, folder + "\\" + back);
            return false;
        }
        moved.push_back(name);
    }
    const std::string tag = b1 + "\\" + GetGameBaseName(Game->GameFile) + " - Turn" +
                            std::to_string(Game->Turn - 1) + ".tag";
    if (!plat::writeFile(tag, std::string())) {
        AddToLog({"THost.MakeBackups", "Unable to write", tag}, 2, true, false, MainChannel);
        for (const std::string& back : moved)
            plat::renamePath(b1 + "\\" + back, folder + "\\" + back);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The end of a turn: files and reload

bool THost::filesAndReload() {
    TraceData("end of turn");
    ProcessMessages();
    TraceData("Before backups1");
    bool result = true;
    if (ReloadFromHostFile) {
        std::string folder = ExtractFilePath(Game->GameFile);
        if (!folder.empty()) folder.pop_back();
        if (folder.empty() || !plat::directoryExists(folder)) {
            AddToLog({"THost.PostHostProcess", "Game directory doesn't exists", folder}, 2, true,
                     false, MainChannel);
            return false;
        }
        TraceData("Before Turn Files");
        std::vector<TPendingFile> pending;
        if (!writeTurnFiles(folder, pending) || !MakeBackups(folder)) {
            removeTree(folder + StagingFolder);
            return false;
        }
        if (!commitTurnFiles(folder, pending)) return false;
        TraceData("After Turn Files");
        TraceData("Before LoadTurn");
        if (Settings().sysNFS) {
            Game->FinalizeLoading();
        } else if (Game->PlayerFaction) {
            const std::string hostFile = Game->GameFile;
            const std::string turnFile =
                folder + "\\" + GetTurnFileName(hostFile, Game->PlayerFaction->GetFileID());
            plat::TStringList lines;
            if (!ReadGameText(turnFile, lines) || !Game->UnSerialize(lines)) {
                AddToLog({"THost.PostHostProcess", "The new turn file could not be read", turnFile},
                         2, true, false, MainChannel);
                return false;
            }
            Game->GameFile = turnFile;
            Game->FileMode = 2;
        }
    } else {
        result = GenerateNewScen();
        if (!result) return false;
    }
    TraceData("After New Turn reload");
    RequestFactions->Clear();
    TraceData("After Clearing requests");
    Game->CalcRegionCommons(16);
    TraceData("After CalcRegionCommons");
    SaveReplayRecorders(*this, ExtractFilePath(Game->GameFile));
    TraceData("After Save Replay");
    ProcessMessages();
    const int64_t ms = ProfilerStop(psHostTurn, "", false) / 1000;
    HostLog({"Ended Hosting Phase", ms, "ms"}, false, 0);
    AddToLog({"Ended Hosting Phase", ms, "ms"}, 0, false, false, MainChannel);
    TraceData("Hosting ended");
    TraceData("Closing in");
    return result;
}
