// What `orb host` says when a game file is damaged or the game folder
// cannot take the turn, each from a fresh copy of the demo game: the
// table of damaged files (tests/fixtures/damaged/table.txt), and the
// refusals a person meets (a missing host file, a read-only folder, a full
// disk, a turn file of another turn, a journal that is a link). Each is one
// line that says what happened, and no game file changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "support/DamagedGameFiles.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The folder's regular files (the lock left out) and its folders' names:
// a refused run leaves both as they were.
std::map<std::string, std::string> damagedFolderState(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name == ".host-lock" || name == ".turn-pending") continue;
        if (e.is_regular_file()) {
            plat::readFile(e.path().string(), out[name]);
        } else {
            out[name] = "(folder)";
        }
    }
    return out;
}

// The program and its module copied once; the demo game's folder is put
// back to its first files before every run.
struct DamagedDemo {
    orbtest::TempDir tmp;
    std::string game = tmp / "Zyv/Saves/Demo";
    std::string first = tmp / "first";
    std::string err = tmp / "stderr.txt";

    DamagedDemo() {
        orbtest::CopyModules(tmp.path());
        orbtest::PlaceProgram(tmp / "orb");
        fs::copy(game, first, fs::copy_options::recursive);
    }
    void reset() const {
        ::chmod(game.c_str(), 0755);
        fs::remove_all(game);
        fs::copy(first, game, fs::copy_options::recursive);
        fs::remove(tmp / "Zyv/Logs/!Main log.txt");
    }
    int host(const std::string& env = {}) const {
        const std::string cmd = "cd '" + tmp.path() + "' && " + env +
                                " ./orb host 'Demo/Demo~KSH.trn' >/dev/null 2>'" + err + "'";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    std::string text(const std::string& file) const {
        std::string out;
        plat::readFile(file, out);
        return out;
    }
    std::string mainLog() const { return text(tmp / "Zyv/Logs/!Main log.txt"); }
    int count(const std::string& what) const {
        int n = 0;
        const std::string log = mainLog();
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    }
};

TEST(HostDamagedFiles, EachDamagedFileIsOneLineAndChangesNothing) {
    DamagedDemo d;
    const std::vector<orbtest::TDamagedFile> rows = orbtest::DamagedFileTable();
    ASSERT_GE(rows.size(), 5u);
    for (const orbtest::TDamagedFile& row : rows) {
        SCOPED_TRACE(row.File + " " + row.Damage);
        d.reset();
        ASSERT_TRUE(orbtest::DamageGameFile(d.game + "/" + row.File, row.Damage));
        const auto before = damagedFolderState(d.game);
        const int code = d.host();
        EXPECT_EQ(d.count(row.Line), 1) << d.mainLog();
        if (row.Resolves) {
            EXPECT_EQ(code, 0);
            continue;
        }
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(damagedFolderState(d.game) == before);
        // A player's file never raises the error policy's question.
        EXPECT_EQ(d.mainLog().find("Several errors"), std::string::npos);
    }
}

TEST(HostDamagedFiles, EachRefusalSaysWhatHappened) {
    DamagedDemo d;
    const std::string trn = d.game + "/Demo~KSH.trn";
    struct Row {
        const char* what;
        std::function<void()> prepare;
        std::string env;
        std::string said;  // what standard error says
    };
    const Row rows[] = {
        {"the host file missing", [&] { fs::remove(d.game + "/Demo.hst"); }, "",
         "the host file " + d.game + "/Demo.hst is missing"},
        {"a turn file of turn 7",
         [&] {
             plat::TStringList t;
             t.LoadFromFile(trn);
             t[2] = "7";
             t.SaveToFile(trn);
         },
         "", "The turn file is of turn 7 but the game is at turn 1"},
        {"the turn journal a link to nothing",
         [&] { fs::create_symlink(d.tmp / "nowhere", d.game + "/.turn-journal"); }, "",
         "is a symbolic link: remove it"},
        {"a game folder that cannot be written", [&] { ::chmod(d.game.c_str(), 0555); }, "",
         "cannot be written"},
        // (The same refusal where the super-user runs the check: the lock
        // cannot be made where a folder holds its name.)
        {"a game folder whose lock cannot be made",
         [&] { fs::create_directory(d.game + "/.host-lock"); }, "", "cannot be written"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        d.reset();
        if (row.prepare) row.prepare();
        // Whoever may write a folder without its write permission (the
        // super-user) finds it writable: the row has nothing to show.
        if (std::string(row.what) == "a game folder that cannot be written" &&
            ::access(d.game.c_str(), W_OK) == 0)
            continue;
        const auto before = damagedFolderState(d.game);
        EXPECT_EQ(d.host(row.env), 1);
        const std::string err = d.text(d.err);
        EXPECT_NE(err.find(row.said), std::string::npos) << err;
        // One line of standard error, which names what happened.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        ::chmod(d.game.c_str(), 0755);
        EXPECT_TRUE(damagedFolderState(d.game) == before);
    }
    // A disk that fills at one file operation of the run or another (its
    // start-up's own writes are passed over: they come before the game is
    // touched): whichever write of the turn fails first, the run says that
    // the disk is full, with the file, and the game stays as it was.
    int refused = 0;
    for (int k = 20; k <= 100; k += 10) {
        SCOPED_TRACE(k);
        d.reset();
        const auto before = damagedFolderState(d.game);
        const int code = d.host("ORB_FILE_FAULT=" + std::to_string(k) + ":full");
        if (code == 0) continue;
        ++refused;
        EXPECT_EQ(code, 1);
        const std::string err = d.text(d.err);
        EXPECT_NE(err.find("no space left on the device: " + d.game), std::string::npos) << err;
        EXPECT_TRUE(damagedFolderState(d.game) == before);
    }
    EXPECT_GE(refused, 3);
}

}  // namespace
