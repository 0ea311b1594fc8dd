// The game-folder tools: delete, restore, rename and copy a saved game.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "host/UHostJournal.h"
#include "platform/Files.h"
#include "platform/Trash.h"
#include "settings/USettings.h"

namespace {

void folderToolLog(const TLogValues& values) {
    AddToLog(values, lsError, loPadFirst, MainChannel);
}

bool existsAsIs(const std::string& real) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(real, ec));
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithNoCase(const std::string& s, const std::string& head) {
    if (s.size() < head.size()) return false;
    for (size_t i = 0; i < head.size(); ++i)
        if (asciiLower(s[i]) != asciiLower(head[i])) return false;
    return true;
}

bool endsWithNoCase(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && startsWithNoCase(s.substr(s.size() - tail.size()), tail);
}

std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// A typed name becomes a folder name and the start of file names: nothing
// that leads elsewhere, cuts the base name ("~") or hides in a listing.
bool isUsableGameName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '~') return false;
    return true;
}

// The game folder of a game file, links followed, when the tools may act
// on it: an existing direct child of the Saves or MPSaves folder. A list
// row, "LastPlayedGame" or a caller may name any path; only a saved game's
// own folder is ever trashed, restored over or renamed.
std::string savedGameFolder(const TGameSim& game, const std::string& gameFile, const char* where) {
    if (game.FileMode == 0 || gameFile.empty()) return std::string();
    const std::string folder = plat::canonicalPath(THost::GameFolderOf(gameFile));
    if (!folder.empty() && plat::directoryExists(folder)) {
        const std::string parent = std::filesystem::path(folder).parent_path().string();
        for (const std::string* root : {&GlobVar().SavesPath, &GlobVar().MPSavesPath}) {
            if (root->empty()) continue;
            const std::string r = plat::canonicalPath(*root);
            if (!r.empty() && r == parent && folder != r) return folder;
        }
    }
    folderToolLog({where, "Not the folder of a saved game; nothing was done", gameFile});
    return std::string();
}

// The backup folders' name without its number ("Backup").
std::string backupFolderBase() {
    std::string backup =
        GlobVar().BackupFolderName.empty() ? std::string("Backup") : GlobVar().BackupFolderName;
    while (!backup.empty() && plat::isSeparator(backup.front())) backup.erase(0, 1);
    return backup;
}

// The game folder's lock for one operation: the one this process holds
// already (its own game), else one taken for the operation. No tool acts
// while another run hosts the game or an interrupted turn waits in it.
class TFolderToolLock {
public:
    bool Take(const std::string& folder, const char* where) {
        heldBefore_ = hostjournal::HoldsGameFolder(folder);
        if (!heldBefore_ && !own_.TryLock(folder + "/" + hostjournal::LockFileName)) {
            folderToolLog({where, "Another run is hosting this game; nothing was done", folder});
            return false;
        }
        if (plat::fileExists(folder + "/" + hostjournal::JournalFileName)) {
            folderToolLog(
                {where, "An interrupted turn of this game was found; nothing was done", folder});
            return false;
        }
        if (plat::directoryExists(hostjournal::StagingPath(folder))) {
            // Our own run is between its start and its commit: leave it.
            if (heldBefore_) {
                folderToolLog(
                    {where, "A turn of this game is being resolved; nothing was done", folder});
                return false;
            }
            hostjournal::RecoverGameFolder(folder);  // an interrupted run's leftovers
        }
        return true;
    }
    bool HeldBefore() const { return heldBefore_; }

private:
    plat::FileLock own_;
    bool heldBefore_ = false;
};

// The game's files below the folder (relative paths, "/" separated): its
// regular files and those of its sub-folders, never the host's own
// entries, links or other special files.
void listGameFiles(const std::string& root, const std::string& rel, std::vector<std::string>& out) {
    for (const plat::DirEntry& e : plat::listFolder(rel.empty() ? root : root + "/" + rel)) {
        if (rel.empty() && hostjournal::IsHostOwnName(e.name)) continue;
        const std::string path = rel.empty() ? e.name : rel + "/" + e.name;
        if (e.kind == plat::EntryKind::Folder)
            listGameFiles(root, path, out);
        else if (e.kind == plat::EntryKind::File)
            out.push_back(path);
    }
}

std::string leafName(const std::string& rel) {
    const size_t slash = rel.find_last_of("/\\");
    return slash == std::string::npos ? rel : rel.substr(slash + 1);
}

std::string leafFolder(const std::string& rel) {
    const size_t slash = rel.rfind('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash + 1);
}

std::string parentOf(const std::string& folder) {
    return std::filesystem::path(folder).parent_path().string();
}

bool taken(const std::string& path) {
    return existsAsIs(path) || plat::fileExists(path) || plat::directoryExists(path);
}

// The folder a new name gives beside the old one; with `numbered`, a taken
// name gets the first free number (name, name0, name1 ...); without, a
// taken name gives nothing.
std::string newGameFolder(const std::string& folder, const std::string& name, bool numbered) {
    const std::string base = parentOf(folder) + "/" + name;
    if (!taken(base)) return base;
    if (!numbered) return std::string();
    for (int i = 0; i < 100000; ++i)
        if (!taken(base + std::to_string(i))) return base + std::to_string(i);
    return std::string();
}

// The common ending of the delete, restore and rename.
void endFolderTool(TGameSim& game) {
    game.OrdersSaved = true;
    game.FileListSel.clear();
    FrontService().OutState(FrontStateStringEdit);
}

std::string rowPath(const TGameSim& game, int32_t row) {
    if (row < 0 || row >= TGameSim::FileRowCount) return std::string();
    return game.FileRowPaths[static_cast<size_t>(row)];
}

struct TRenameDone {
    std::string From, To;
};

void renameBack(std::vector<TRenameDone>& done) {
    for (size_t k = done.size(); k-- > 0;)
        if (!plat::renamePath(done[k].To, done[k].From))
            folderToolLog({"TGameSim.RenameGame", "Unable to rename back", done[k].To});
    done.clear();
}

// Renames the game's files and then its folder; all or nothing.
bool renameSavedGame(TGameSim& game, const std::string& gameFile, bool numbered, bool statusMessage,
                     const char* where) {
    const std::string name = trimmed(game.EditText);
    if (!isUsableGameName(name)) {
        folderToolLog({where, "Not a usable game name; nothing was done", name});
        return false;
    }
    const std::string folder = savedGameFolder(game, gameFile, where);
    if (folder.empty()) return false;
    TFolderToolLock lock;
    if (!lock.Take(folder, where)) return false;
    const std::string target = newGameFolder(folder, name, numbered);
    if (target.empty()) {
        folderToolLog({where, "A game of this name exists already; nothing was done", name});
        return false;
    }
    const std::string oldBase = THost::GetGameBaseName(gameFile);
    // The game in use follows only when it is the game renamed.
    const bool inUse =
        !game.GameFile.empty() && plat::canonicalPath(THost::GameFolderOf(game.GameFile)) == folder;
    std::vector<std::string> files;
    listGameFiles(folder, std::string(), files);
    std::vector<TRenameDone> done;
    for (const std::string& rel : files) {
        const std::string renamed = RenamedGameFileName(leafName(rel), oldBase, name);
        if (renamed == leafName(rel)) continue;
        const TRenameDone r{folder + "/" + rel, folder + "/" + leafFolder(rel) + renamed};
        if (taken(r.To) || !plat::renamePath(r.From, r.To)) {
            folderToolLog({where, "Unable to rename", r.From, r.To});
            renameBack(done);
            return false;
        }
        done.push_back(r);
    }
    // Only when nothing took the name since it was tested.
    if (taken(target) || !plat::renamePath(folder, target)) {
        folderToolLog({where, "Unable to rename", folder, target});
        renameBack(done);
        return false;
    }
    if (inUse)
        game.GameFile = target + "/" + RenamedGameFileName(leafName(game.GameFile), oldBase, name);
    if (statusMessage)
        game.SetStatusMessage(ReplaceMarkers(Localize("strSaveFinish"), {name}), 5000);
    return true;
}

}  // namespace

std::string RenamedGameFileName(const std::string& name, const std::string& oldBase,
                                const std::string& newBase) {
    if (oldBase.empty() || !startsWithNoCase(name, oldBase)) return name;
    const std::string rest = name.substr(oldBase.size());
    if (rest.empty() || rest[0] == '.' || rest[0] == '~' || rest.rfind(" - ", 0) == 0)
        return newBase + rest;
    return name;
}

std::string SavedGameFolder(const TGameSim& game, const std::string& gameFile, const char* where) {
    return savedGameFolder(game, gameFile, where);
}

bool RestoreDamagedGame(TGameSim& game, const std::string& gameFile) {
    const char* where = "TGameSim.RestoreDamagedGame";
    const std::string folder = savedGameFolder(game, gameFile, where);
    if (folder.empty()) return false;
    if (!plat::directoryExists(folder + "/" + backupFolderBase() + "1")) {
        AddToLog({where, "A damaged game has no backup; it is left as it is:", gameFile}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    const std::string kept = plat::resolvePath(gameFile) + ".damaged";
    if (!plat::copyFile(plat::resolvePath(gameFile), kept, true)) {
        folderToolLog({where, "Unable to keep the damaged game; it is left as it is:", gameFile});
        return false;
    }
    if (!RestoreGameBackup(game, gameFile)) {
        plat::deleteFile(kept);
        return false;
    }
    AddToLog({where, "A damaged game was restored from its newest backup, kept as:", kept}, lsError,
             loPadFirst, MainChannel);
    return true;
}

bool DeleteGameFolder(TGameSim& game, const std::string& gameFile) {
    int step = 0;
    const bool gone = Guarded("TGameSim.DeleteGameFolder", step, false, [&] {
        const std::string folder = savedGameFolder(game, gameFile, "TGameSim.DeleteGameFolder");
        if (folder.empty()) return false;
        step = 10;
        TFolderToolLock lock;
        if (!lock.Take(folder, "TGameSim.DeleteGameFolder")) return false;
        step = 20;
        // The folder goes whole, backups included, as one item of the trash.
        if (!plat::moveToTrash(folder, UserDataRoot() + "Trash") || existsAsIs(folder)) {
            folderToolLog({"TGameSim.DeleteGameFolder", "Unable to move to the trash", folder});
            return false;
        }
        if (lock.HeldBefore()) hostjournal::UnlockGameFolder();
        return true;
    });
    endFolderTool(game);
    return gone;
}

bool RestoreGameBackup(TGameSim& game, const std::string& gameFile) {
    int step = 0;
    std::vector<std::string> temporaries;
    const bool restored = Guarded("TGameSim.RestoreGameBackup", step, false, [&] {
        const char* where = "TGameSim.RestoreGameBackup";
        const std::string folder = savedGameFolder(game, gameFile, where);
        if (folder.empty()) return false;
        step = 10;
        TFolderToolLock lock;
        if (!lock.Take(folder, where)) return false;
        const std::string backup = backupFolderBase();
        const std::string b1 = backup + "1";
        if (!plat::directoryExists(folder + "/" + b1)) {
            AddToLog({where, "No backup to restore", folder}, lsWarning, loPadFirst, MainChannel);
            return false;
        }
        step = 20;
        // Each file of Backup1 is copied to a new file beside its target
        // first: the game's files and the backups share their bytes by hard
        // links, so nothing is ever written into an existing file.
        const std::string suffix = ".tmp~" + std::to_string(::getpid());
        std::vector<hostjournal::TRename> renames;
        std::vector<std::string> replaced;
        for (const plat::DirEntry& e : plat::listFolder(folder + "/" + b1)) {
            if (e.kind != plat::EntryKind::File || hostjournal::IsHostOwnName(e.name) ||
                endsWithNoCase(e.name, ".tag"))
                continue;
            const std::string temporary = e.name + suffix;
            temporaries.push_back(folder + "/" + temporary);
            if (!plat::copyFile(folder + "/" + b1 + "/" + e.name, folder + "/" + temporary, true)) {
                folderToolLog({where, "Unable to copy", folder + "/" + b1 + "/" + e.name});
                for (const std::string& t : temporaries) plat::deleteFile(t);
                return false;
            }
            if (existsAsIs(folder + "/" + e.name))
                renames.push_back(
                    {e.name, std::string(hostjournal::StagingFolderName) + "/old/" + e.name});
            renames.push_back({temporary, e.name});
            replaced.push_back(e.name);
        }
        step = 30;
        renames.push_back({b1, std::string(hostjournal::StagingFolderName) + "/old/" + b1});
        bool renumbered = false;
        for (int32_t n = 2; n <= std::max(1, Settings().sysBackupNum); ++n) {
            if (!plat::directoryExists(folder + "/" + backup + std::to_string(n))) break;
            renumbered = true;
            renames.push_back({backup + std::to_string(n), backup + std::to_string(n - 1)});
        }
        // Put in place at once through the host's journal: a crash half way
        // is finished or undone by the next run, and a failed rename undoes
        // those made. Backup1 and the files replaced go with the staging
        // folder at the end.
        if (!plat::forceDirectories(hostjournal::StagingPath(folder) + "/old") ||
            !hostjournal::CommitRenames(folder, renames)) {
            folderToolLog({where, "The backup was not restored; every file is as it was", folder});
            for (const std::string& t : temporaries) plat::deleteFile(t);
            plat::removeTree(hostjournal::StagingPath(folder));
            return false;
        }
        temporaries.clear();
        return !replaced.empty() || renumbered;
    });
    for (const std::string& t : temporaries)
        if (existsAsIs(plat::resolvePath(t))) plat::deleteFile(t);
    endFolderTool(game);
    return restored;
}

bool RenameGame(TGameSim& game, const std::string& gameFile) {
    int step = 0;
    const bool ok = Guarded("TGameSim.RenameGame", step, false, [&] {
        return renameSavedGame(game, gameFile, false, false, "TGameSim.RenameGame");
    });
    endFolderTool(game);
    return ok;
}

bool RenameOrCopyGame(TGameSim& game, int32_t row) {
    if (row < -1 || row >= TGameSim::FileRowCount) return false;
    int step = 0;
    const bool ok = Guarded("TGameSim.RenameOrCopyGame", step, false, [&] {
        const char* where = "TGameSim.RenameOrCopyGame";
        if (row >= 0) return renameSavedGame(game, rowPath(game, row), true, true, where);
        // The game in use copied under the new name; it stays the game in use.
        const std::string name = trimmed(game.EditText);
        if (!isUsableGameName(name)) {
            folderToolLog({where, "Not a usable game name; nothing was done", name});
            return false;
        }
        const std::string folder = savedGameFolder(game, game.GameFile, where);
        if (folder.empty()) return false;
        step = 10;
        TFolderToolLock lock;
        if (!lock.Take(folder, where)) return false;
        const std::string target = newGameFolder(folder, name, true);
        if (target.empty()) {
            folderToolLog({where, "No free folder name for the copy", name});
            return false;
        }
        const std::string oldBase = THost::GetGameBaseName(game.GameFile);
        std::vector<std::string> files;
        listGameFiles(folder, std::string(), files);
        step = 20;
        for (const std::string& rel : files) {
            const std::string to =
                target + "/" + leafFolder(rel) + RenamedGameFileName(leafName(rel), oldBase, name);
            if (!plat::forceDirectories(target + "/" + leafFolder(rel)) ||
                !plat::copyFile(folder + "/" + rel, to, false)) {
                folderToolLog({where, "Unable to copy", folder + "/" + rel, to});
                // A half copy is no game: it goes (it is this run's own new folder).
                plat::removeTree(target);
                return false;
            }
        }
        game.SetStatusMessage(ReplaceMarkers(Localize("strSaveFinish"), {name}), 5000);
        return true;
    });
    FrontService().OutState(FrontStateStringEdit);
    return ok;
}

bool DeleteSaveOfRow(TGameSim& game, int32_t row) {
    const std::string path = rowPath(game, row);
    return !path.empty() && DeleteGameFolder(game, path);
}

bool RestoreSaveOfRow(TGameSim& game, int32_t row) {
    const std::string path = rowPath(game, row);
    return !path.empty() && RestoreGameBackup(game, path);
}
