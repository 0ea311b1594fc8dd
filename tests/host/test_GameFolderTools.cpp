// The game-folder tools on generated Saves trees: delete, restore, rename
// and copy of a saved game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHostJournal.h"
#include "platform/Files.h"
#include "platform/Trash.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

void put(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string readAll(const std::string& path) {
    std::string data;
    plat::readFile(path, data);
    return data;
}

// Every file below the folder (relative path to content); the host's own
// entries and an interrupted write's temporaries are no game files.
using TTree = std::map<std::string, std::string>;
TTree snapshot(const std::string& folder) {
    TTree out;
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string rel = fs::relative(e.path(), folder).generic_string();
        int64_t pid = 0;
        const std::string name = e.path().filename().string();
        if (hostjournal::IsHostOwnName(name) || rel.find(".turn-pending") != std::string::npos ||
            plat::isTemporarySibling(name, pid))
            continue;
        out[rel] = e.is_directory() ? std::string("<dir>") : readAll(e.path().string());
    }
    return out;
}

// A Saves folder in a temporary folder, the trash beside it, and a game
// object whose game in use is a saved game (file mode 2).
struct SavesTree {
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    TGameSim* game = nullptr;
    SavesTree() { Arm(); }
    // After a ResetAll: the folders and the game object again.
    void Arm() {
        GlobVar().SavesPath = tmp / "Saves";
        GlobVar().MPSavesPath = tmp / "MPSaves";
        GlobVar().BackupFolderName = "\\Backup";
        GlobVar().ProgramPath = tmp / "prog/";
        plat::setHomeTrashFolder(tmp / "Trash");
        game = &CreateGameSim();
        game->FileMode = 2;
    }
    std::string saves() const { return tmp / "Saves/"; }
    // A game of that base in Saves with its host and turn files and n
    // backups, each holding the files of its turn and its marker.
    std::string MakeGame(const std::string& base, int backups) const {
        const std::string g = saves() + base + "/";
        put(g + base + ".hst", "host of turn 10");
        put(g + base + "~ABC.trn", "ABC's turn 10");
        put(g + "Replay_ABC.rpl", "replay 10");
        for (int i = 1; i <= backups; ++i) {
            const std::string b = g + "Backup" + std::to_string(i) + "/";
            put(b + base + ".hst", "host of turn " + std::to_string(10 - i));
            put(b + base + "~ABC.trn", "ABC's turn " + std::to_string(10 - i));
            put(b + base + " - Turn" + std::to_string(10 - i) + ".tag", "");
        }
        return g + base + ".hst";
    }
};

}  // namespace

TEST(GameFolderTools, DeleteMovesTheGameWithItsBackupsToTheTrash) {
    SavesTree t;
    const std::string cam = t.MakeGame("Cam", 3);
    t.game->FileRowPaths[5] = cam;
    t.game->FileListSel = "Cam";
    // Rows outside the list, and -1, do nothing.
    for (int32_t row : {-1, 4, 128, 1000}) EXPECT_FALSE(DeleteSaveOfRow(*t.game, row)) << row;
    EXPECT_TRUE(fs::exists(t.saves() + "Cam"));
    EXPECT_TRUE(DeleteSaveOfRow(*t.game, 5));
    EXPECT_FALSE(fs::exists(t.saves() + "Cam"));
    EXPECT_EQ(readAll(t.tmp / "Trash/files/Cam/Backup3/Cam.hst"), "host of turn 7");
    EXPECT_EQ(readAll(t.tmp / "Trash/files/Cam/Cam.hst"), "host of turn 10");
    EXPECT_NE(readAll(t.tmp / "Trash/info/Cam.trashinfo").find("Saves/Cam\n"), std::string::npos);
    EXPECT_TRUE(t.game->OrdersSaved);
    EXPECT_TRUE(t.game->FileListSel.empty());
    // With the home trash unusable, the program's own trash takes it.
    t.MakeGame("Cam", 1);
    put(t.tmp / "blocker", "");
    plat::setHomeTrashFolder(t.tmp / "blocker/Trash");
    EXPECT_TRUE(DeleteGameFolder(*t.game, cam));
    EXPECT_TRUE(fs::exists(t.tmp / "prog/Trash/files/Cam/Backup1"));
    // No trash at all: the folder stays, and the delete says so.
    t.MakeGame("Cam", 1);
    GlobVar().ProgramPath = t.tmp / "blocker/";
    EXPECT_FALSE(DeleteGameFolder(*t.game, cam));
    EXPECT_TRUE(fs::exists(cam));
    EXPECT_EQ(t.log.problems().size(), 1u);
}

TEST(GameFolderTools, OnlyASavedGamesOwnFolderIsTouched) {
    SavesTree t;
    const std::string cam = t.MakeGame("Cam", 2);
    put(t.tmp / "Other/G/G.hst", "not a saved game");
    put(t.tmp / "Other/G/Backup1/G.hst", "its backup");
    fs::create_symlink(t.tmp / "Other/G", t.saves() + "Link");
    put(t.saves() + "Loose.hst", "a file of Saves itself");
    const std::string refused[] = {
        t.tmp / "Other/G/G.hst",            // outside Saves
        t.saves() + "Link/G.hst",           // inside by a link only
        t.saves() + "Cam/Backup1/Cam.hst",  // a backup is no game folder
        t.saves() + "Loose.hst",            // the Saves folder itself
        t.saves() + "Gone/Gone.hst",        // no such folder
    };
    const TTree before = snapshot(t.tmp.path());
    t.game->EditText = "War";
    for (const std::string& path : refused) {
        EXPECT_FALSE(DeleteGameFolder(*t.game, path)) << path;
        EXPECT_FALSE(RestoreGameBackup(*t.game, path)) << path;
        EXPECT_FALSE(RenameGame(*t.game, path)) << path;
    }
    // A new game from a scenario is no saved game.
    t.game->FileMode = 0;
    EXPECT_FALSE(DeleteGameFolder(*t.game, cam));
    EXPECT_FALSE(RenameGame(*t.game, cam));
    EXPECT_EQ(snapshot(t.tmp.path()), before);
}

TEST(GameFolderTools, RestoreTakesBackup1WithoutItsMarkerAndRenumbersTheOthers) {
    SavesTree t;
    const std::string cam = t.MakeGame("Cam", 4);
    const std::string g = t.saves() + "Cam/";
    // Backups share unchanged files with the game by hard links: the map
    // file of the game is Backup2's.
    put(g + "Backup2/Heritage.map", "map of turn 8");
    fs::create_hard_link(g + "Backup2/Heritage.map", g + "Heritage.map");
    put(g + "Backup1/Heritage.map", "map of turn 9");
    t.game->FileRowPaths[0] = cam;
    EXPECT_FALSE(RestoreSaveOfRow(*t.game, -1));
    ASSERT_TRUE(RestoreSaveOfRow(*t.game, 0));
    EXPECT_EQ(readAll(g + "Cam.hst"), "host of turn 9");
    EXPECT_EQ(readAll(g + "Cam~ABC.trn"), "ABC's turn 9");
    EXPECT_EQ(readAll(g + "Heritage.map"), "map of turn 9");
    EXPECT_FALSE(fs::exists(g + "Cam - Turn9.tag"));
    // Backup2 to 4 became Backup1 to 3; the linked file kept its bytes.
    EXPECT_EQ(readAll(g + "Backup1/Cam.hst"), "host of turn 8");
    EXPECT_EQ(readAll(g + "Backup1/Heritage.map"), "map of turn 8");
    EXPECT_TRUE(fs::exists(g + "Backup3/Cam - Turn6.tag"));
    EXPECT_FALSE(fs::exists(g + "Backup4"));
    EXPECT_FALSE(fs::exists(g + hostjournal::StagingFolderName));
    EXPECT_FALSE(fs::exists(g + hostjournal::JournalFileName));
    // Only Backup1 left: restored, and no backup folder remains.
    ASSERT_TRUE(RestoreGameBackup(*t.game, cam));
    ASSERT_TRUE(RestoreGameBackup(*t.game, cam));
    ASSERT_TRUE(RestoreGameBackup(*t.game, cam));
    EXPECT_EQ(readAll(g + "Cam.hst"), "host of turn 6");
    EXPECT_FALSE(fs::exists(g + "Backup1"));
    EXPECT_FALSE(RestoreGameBackup(*t.game, cam));
    EXPECT_EQ(readAll(g + "Cam.hst"), "host of turn 6");
}

TEST(GameFolderTools, ARestoreThatFailsAnywhereLeavesTheGameAsItWas) {
    // Each file operation of the restore fails once in turn: the game is
    // then either wholly restored or wholly as it was.
    const char* saved = std::getenv("ORB_FILE_FAULT");
    ASSERT_EQ(saved, nullptr);
    TTree before, after;
    {
        SavesTree t;
        t.MakeGame("Cam", 3);
        before = snapshot(t.saves() + "Cam");
        ASSERT_TRUE(RestoreGameBackup(*t.game, t.saves() + "Cam/Cam.hst"));
        after = snapshot(t.saves() + "Cam");
    }
    int failures = 0;
    for (int k = 1; k <= 40; ++k) {
        SavesTree t;
        const std::string cam = t.MakeGame("Cam", 3);
        const std::string fault = std::to_string(k) + ":fail";
        ::setenv("ORB_FILE_FAULT", fault.c_str(), 1);
        ResetAll();  // the fault counts from here
        t.Arm();
        const bool ok = RestoreGameBackup(*t.game, cam);
        ::unsetenv("ORB_FILE_FAULT");
        const TTree now = snapshot(t.saves() + "Cam");
        if (ok) {
            EXPECT_EQ(now, after) << "fault at " << k;
        } else {
            ++failures;
            EXPECT_EQ(now, before) << "fault at " << k;
        }
    }
    EXPECT_GT(failures, 3);
}

TEST(GameFolderTools, RenameMovesTheFolderAndTheBaseAtTheStartOfNamesOnly) {
    SavesTree t;
    const std::string cam = t.MakeGame("Cam", 1);
    t.game->FileRowPaths[2] = cam;
    t.game->GameFile = t.saves() + "Cam/Cam~ABC.trn";
    t.game->EditText = "War";
    ASSERT_TRUE(RenameOrCopyGame(*t.game, 2));
    const std::string w = t.saves() + "War/";
    EXPECT_FALSE(fs::exists(t.saves() + "Cam"));
    EXPECT_EQ(readAll(w + "War.hst"), "host of turn 10");
    EXPECT_TRUE(fs::exists(w + "War~ABC.trn"));
    EXPECT_TRUE(fs::exists(w + "Backup1/War - Turn9.tag"));
    EXPECT_TRUE(fs::exists(w + "Replay_ABC.rpl"));
    EXPECT_EQ(plat::canonicalPath(t.game->GameFile), plat::canonicalPath(w + "War~ABC.trn"));
    // A base found elsewhere in a name stays: game "A" with its faction
    // files and replay.
    put(t.saves() + "A/A.hst", "a");
    put(t.saves() + "A/A~KAR.trn", "kar");
    put(t.saves() + "A/Replay_KAR.rpl", "r");
    t.game->EditText = "Fen";
    ASSERT_TRUE(RenameGame(*t.game, t.saves() + "A/A.hst"));
    EXPECT_EQ(snapshot(t.saves() + "Fen"),
              (TTree{{"Fen.hst", "a"}, {"Fen~KAR.trn", "kar"}, {"Replay_KAR.rpl", "r"}}));
    // The game in use is another game: it stays as it was.
    EXPECT_EQ(plat::canonicalPath(t.game->GameFile), plat::canonicalPath(w + "War~ABC.trn"));
    for (const auto& [name, renamed] :
         std::map<std::string, std::string>{{"Cam.hst", "War.hst"},
                                            {"cam~ABC.trn", "War~ABC.trn"},
                                            {"Cam - Turn4.tag", "War - Turn4.tag"},
                                            {"Cam", "War"},
                                            {"Camel.hst", "Camel.hst"},
                                            {"Cam-2.hst", "Cam-2.hst"},
                                            {"XCam.hst", "XCam.hst"}})
        EXPECT_EQ(RenamedGameFileName(name, "Cam", "War"), renamed) << name;
}

TEST(GameFolderTools, ATakenNameGetsANumberOrRefusesTheRenameWithNothingChanged) {
    SavesTree t;
    const std::string cam = t.MakeGame("Cam", 1);
    fs::create_directories(t.saves() + "War");
    fs::create_directories(t.saves() + "War0");
    t.game->GameFile = cam;
    t.game->EditText = "War";
    const TTree before = snapshot(t.saves());
    // The rename window's rename never numbers: refused, nothing changed.
    EXPECT_FALSE(RenameGame(*t.game, cam));
    EXPECT_EQ(snapshot(t.saves()), before);
    EXPECT_EQ(t.game->GameFile, cam);
    // A file rename that cannot be made is undone with the others.
    put(t.saves() + "Cam/Fen.hst", "in the way");
    t.game->EditText = "Fen";
    const TTree blocked = snapshot(t.saves());
    EXPECT_FALSE(RenameGame(*t.game, cam));
    EXPECT_EQ(snapshot(t.saves()), blocked);
    EXPECT_EQ(t.game->GameFile, cam);
    fs::remove(t.saves() + "Cam/Fen.hst");
    // Typed names that would lead elsewhere or cut the base name.
    for (const char* name : {"", "   ", "a/b", "a\\b", "..", "../War", "x~y", "tab\there"}) {
        t.game->EditText = name;
        EXPECT_FALSE(RenameGame(*t.game, cam)) << name;
        t.game->FileRowPaths[0] = cam;
        EXPECT_FALSE(RenameOrCopyGame(*t.game, 0)) << name;
    }
    EXPECT_EQ(snapshot(t.saves()), before);
    // The list's rename numbers the folder; the files take the name alone.
    t.game->EditText = " War ";
    ASSERT_TRUE(RenameOrCopyGame(*t.game, 0));
    EXPECT_TRUE(fs::exists(t.saves() + "War1/War.hst"));
    EXPECT_TRUE(fs::exists(t.saves() + "War1/Backup1/War - Turn9.tag"));
    EXPECT_EQ(plat::canonicalPath(t.game->GameFile),
              plat::canonicalPath(t.saves() + "War1/War.hst"));
}

TEST(GameFolderTools, CopyOfTheGameInUseKeepsTheGameInUseAndStaysInSaves) {
    SavesTree t;
    // The Saves folder lies below a folder of the game's own name: the
    // copy goes beside the game all the same.
    GlobVar().SavesPath = t.tmp / "Cam/Saves";
    const std::string g = t.tmp / "Cam/Saves/Cam/";
    put(g + "Cam.hst", "host");
    put(g + "Cam~ABC.trn", "turn");
    put(g + "Backup1/Cam - Turn3.tag", "");
    put(g + "Backup1/Cam.hst", "old host");
    fs::create_directories(t.tmp / "Cam/Saves/War");
    t.game->GameFile = g + "Cam~ABC.trn";
    t.game->EditText = "War";
    ASSERT_TRUE(RenameOrCopyGame(*t.game, -1));
    EXPECT_EQ(snapshot(t.tmp / "Cam/Saves/War0"), (TTree{{"War.hst", "host"},
                                                         {"War~ABC.trn", "turn"},
                                                         {"Backup1", "<dir>"},
                                                         {"Backup1/War - Turn3.tag", ""},
                                                         {"Backup1/War.hst", "old host"}}));
    EXPECT_EQ(t.game->GameFile, g + "Cam~ABC.trn");
    EXPECT_TRUE(fs::exists(g + "Cam.hst"));
    EXPECT_FALSE(fs::exists(t.tmp / "War"));
    EXPECT_FALSE(t.game->StatusMessage.empty());
}

TEST(GameFolderTools, AFolderAnotherRunHoldsOrWithAPendingTurnIsLeftAlone) {
    SavesTree t;
    const std::string cam = t.MakeGame("Cam", 2);
    const TTree before = snapshot(t.saves());
    t.game->EditText = "War";
    {
        // Another run's lock (an open file of its own holds it).
        plat::FileLock other;
        ASSERT_TRUE(other.TryLock(t.saves() + "Cam/" + hostjournal::LockFileName));
        EXPECT_FALSE(DeleteGameFolder(*t.game, cam));
        EXPECT_FALSE(RestoreGameBackup(*t.game, cam));
        EXPECT_FALSE(RenameGame(*t.game, cam));
        EXPECT_EQ(snapshot(t.saves()), before);
        EXPECT_TRUE(t.log.contains("Another run is hosting this game"));
    }
    put(t.saves() + "Cam/" + hostjournal::JournalFileName, "ORB turn journal 1\n");
    EXPECT_FALSE(DeleteGameFolder(*t.game, cam));
    EXPECT_FALSE(RestoreGameBackup(*t.game, cam));
    EXPECT_FALSE(RenameGame(*t.game, cam));
    EXPECT_EQ(snapshot(t.saves()), before);
    EXPECT_TRUE(t.log.contains("An interrupted turn of this game was found"));
    // The game this run holds itself is its own to rename.
    fs::remove(t.saves() + "Cam/" + hostjournal::JournalFileName);
    ASSERT_TRUE(hostjournal::LockGameFolder(t.saves() + "Cam"));
    EXPECT_TRUE(RenameGame(*t.game, cam));
}
