// Hostile order files dropped into the demo game's folder, each hosted by
// the program from a fresh copy of the game and compared with the honest
// run: a file too large to read, a file of another faction or without its
// faction's password, a file that does not read, forged commerce-warfare
// zones. Whatever a file does, it is one line in the log and the turn is
// the honest one (or, for a file that may speak for its faction, that
// faction's orders).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UOrbZip.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "platform/Zip.h"
#include "scengen/ScenarioGen.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"
#include "world/URegionDef.h"

namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
    std::string out;
    plat::readFile(path.string(), out);
    return out;
}

// The game files of the folder (backups, the lock and the run's staging
// left out): what a turn leaves for the players.
std::map<std::string, std::string> gameFiles(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        // A player's replay holds the time it was made.
        if (e.is_regular_file() && e.path().filename() != ".host-lock" &&
            !orbtest::IsPlayerReplay(e.path()))
            out[e.path().filename().string()] = fileBytes(e.path());
    return out;
}

// The program and its module copied once; the demo game's folder is put
// back to its first files before every run.
struct HostileGame {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    std::string game = tmp / "Zyv/Saves/Demo";
    std::string first = tmp / "first";
    int32_t orvaliUID = -1;

    HostileGame() {
        orbtest::CopyModules(tmp.path());
        orbtest::PlaceProgram(tmp / "orb");
        fs::copy(game, first, fs::copy_options::recursive);
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
        EXPECT_TRUE(scengen::LoadModule());
        plat::TStringList host;
        EXPECT_TRUE(host.LoadFromFile(game + "/Demo.hst"));
        EXPECT_TRUE(GameSim()->UnSerialize(host, "host file"));
        if (TFaction* orv = GameSim()->FindFactionByTag("ORV")) orvaliUID = orv->GetUID();
    }
    ~HostileGame() { plat::resetFolderOverrides(); }

    // The first files with these added or replaced; then the program hosts
    // the Keshan player's turn.
    int host(const std::map<std::string, std::string>& files = {},
             const std::function<void()>& prepare = {}) const {
        fs::remove_all(game);
        fs::copy(first, game, fs::copy_options::recursive);
        fs::remove(tmp / "Zyv/Logs/!Main log.txt");
        fs::remove(tmp / "Zyv/Logs/!HostLog.txt");
        for (const auto& [name, data] : files)
            std::ofstream(game + "/" + name, std::ios::binary) << data;
        if (prepare) prepare();
        const std::string cmd =
            "cd '" + tmp.path() + "' && ./orb host 'Demo/Demo~KSH.trn' >/dev/null 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    // The lines of the run's main and host logs at error level holding text.
    std::vector<std::string> errors(const std::string& text) const {
        std::vector<std::string> out;
        for (const char* file : {"!Main log.txt", "!HostLog.txt"}) {
            plat::TStringList l;
            l.LoadFromFile(tmp / (std::string("Zyv/Logs/") + file));
            for (const std::string& line : l.Lines())
                if (line.find("[Error") != std::string::npos &&
                    line.find(text) != std::string::npos)
                    out.push_back(line);
        }
        return out;
    }
    // A faction block of a game text with one of its lines replaced.
    static std::string withFactionLine(const std::string& text, int32_t uid, int32_t line,
                                       const std::string& value) {
        plat::TStringList t;
        t.SetText(text);
        for (int32_t i = 0; i + 1 < t.Count(); ++i)
            if (plat::trim(t[i]) == "{Faction}" &&
                StrToIntSafe(plat::trim(t[i + 1]), true, -1) == uid) {
                const size_t indent = t[i].find('{');
                t[i + line] = t[i].substr(0, indent) + value;
                break;
            }
        return t.Text();
    }
    static int32_t textLine(int32_t text) { return 1 + FactionIntCount + text; }
};

}  // namespace

TEST(HostHostileFiles, AHostileOrderFileIsOneLineAndTheHonestTurn) {
    HostileGame d;
    // The honest run: the player sends the orders of the turn file (the
    // program saves them itself when none are sent).
    ASSERT_EQ(d.host(), 0);
    const auto honest = gameFiles(d.game);
    const std::string orders = fileBytes(d.game + "/Backup1/Demo~KSH.ord");
    const std::string orvali = fileBytes(d.game + "/Backup1/Demo~ORV.ord");
    ASSERT_FALSE(orders.empty());
    ASSERT_FALSE(orvali.empty());
    const int32_t uid = TFaction::PeekUID([&] {
        plat::TStringList t;
        t.SetText(orders);
        return t;
    }());

    // A zip of a member beyond the limit, small itself.
    const std::string bomb = d.tmp / "bomb.zip";
    {
        std::string zeros;
        zeros.reserve(MaxPlayerFileBytes + (1 << 20));
        while (static_cast<int64_t>(zeros.size()) <= MaxPlayerFileBytes) zeros += "0\r\n";
        ASSERT_EQ(plat::zipAddBytes(bomb, zeros, "Demo~KSH.ord", ArchivePassword),
                  plat::ZipStatus::Ok);
    }
    ASSERT_LT(fs::file_size(bomb), 1u << 20);
    // Text 65 naming every land region of the map and keys off it.
    std::string zones;
    for (int32_t r = 0; r < RegionDefs().Count(); ++r)
        if (RegionDefs().At(r) && RegionDefs().IsLand(r)) zones += std::to_string(r) + "|1|";
    zones += "-7|1|99999|1|";
    // The Orvali's seat claimed by a person, with and without the password
    // their host file holds for them.
    const std::string orvaliHuman = HostileGame::withFactionLine(orvali, d.orvaliUID, 6, "0");
    const auto withPassword = [&] {
        const std::string host = fileBytes(d.game + "/Demo.hst");
        std::ofstream(d.game + "/Demo.hst", std::ios::binary) << HostileGame::withFactionLine(
            host, d.orvaliUID, HostileGame::textLine(ftPassword), "Seal7");
    };

    struct Row {
        const char* what;
        std::map<std::string, std::string> files;
        std::function<void()> prepare;
        const char* line;  // the one error line; nullptr: none
        bool honest;       // the honest run's game files
    };
    const std::string sparse = d.game + "/Demo~KSH.ord";
    const Row rows[] = {
        {"a plain file beyond the limit",
         {{"Demo~KSH.ord", orders + std::string(MaxPlayerFileBytes, '0')}},
         {},
         "bytes an order file may hold",
         true},
        {"a small zip of a huge member",
         {},
         [&] { fs::copy_file(bomb, sparse); },
         "its member unpacks to",
         true},
        {"a sparse file of 2 GB",
         {},
         [&] {
             std::ofstream(sparse).close();
             ASSERT_EQ(::truncate(sparse.c_str(), 2ll << 30), 0);
         },
         "bytes an order file may hold",
         true},
        {"the Keshan orders sent as the Orvali's",
         {{"Demo~ORV.ord", orders}},
         {},
         "the order file of another faction",
         true},
        {"the computer's own Orvali orders dropped into the folder",
         {{"Demo~ORV.ord", orvali}},
         {},
         "is replaced by the computer's orders",
         true},
        {"the Orvali's orders without their password",
         {{"Demo~ORV.ord",
           HostileGame::withFactionLine(orvaliHuman, d.orvaliUID, HostileGame::textLine(ftPassword),
                                        "Guess")}},
         withPassword,
         "the faction's password does not match",
         false},
        {"the Orvali's orders with their password",
         {{"Demo~ORV.ord",
           HostileGame::withFactionLine(orvaliHuman, d.orvaliUID, HostileGame::textLine(ftPassword),
                                        "Seal7")}},
         withPassword,
         nullptr,
         false},
        {"a damaged block",
         {{"Demo~KSH.ord", orders.substr(0, orders.size() / 2)}},
         {},
         "the file is damaged: first bad line",
         true},
        {"NUL bytes in the orders",
         {{"Demo~KSH.ord", orders.substr(0, orders.size() / 2) + std::string(100, '\0') +
                               orders.substr(orders.size() / 2 + 100)}},
         {},
         "the file is damaged: first bad line",
         true},
        {"an empty file", {{"Demo~KSH.ord", ""}}, {}, "not an order file of this turn", true},
        {"a binary file",
         {{"Demo~KSH.ord", std::string("\x01\x02\x00\xFF\xFE", 5)}},
         {},
         "not an order file of this turn",
         true},
        {"text 65 of land regions and keys off the map",
         {{"Demo~KSH.ord",
           HostileGame::withFactionLine(orders, uid, HostileGame::textLine(65), zones)}},
         {},
         "no sea region of the map dropped",
         true},
    };
    std::map<std::string, std::string> passwordHonest;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(d.host(row.files, row.prepare), 0);
        const auto result = gameFiles(d.game);
        if (row.honest) {
            EXPECT_TRUE(result == honest);
        }
        if (row.line) {
            EXPECT_EQ(d.errors(row.line).size(), 1u);
        }
        // The honest parts of a file are no claims on the game's state.
        EXPECT_TRUE(d.errors("of the game's state is refused").empty());
        EXPECT_TRUE(d.errors("construction state of the order file refused").empty());
        // Every file sent is kept as sent in the backup.
        for (const auto& [name, data] : row.files)
            EXPECT_EQ(fileBytes(d.game + "/Backup1/" + name), data) << name;
        plat::TStringList host;
        ASSERT_TRUE(host.LoadFromFile(d.game + "/Demo.hst"));
        ASSERT_TRUE(GameSim()->UnSerialize(host, "host file"));
        const TFaction* orv = GameSim()->FindFactionByTag("ORV");
        ASSERT_NE(orv, nullptr);
        // Only a file that passes hands the seat to a person.
        EXPECT_EQ(orv->GetAILevel() == 0, row.line == nullptr);
        if (row.prepare && !row.line) {
            EXPECT_TRUE(d.errors("order file").empty());
        }
        if (std::string(row.what).find("without their password") != std::string::npos)
            passwordHonest = result;
    }
    // Refused, the forged Orvali file is the turn without it.
    ASSERT_EQ(d.host({}, withPassword), 0);
    EXPECT_TRUE(gameFiles(d.game) == passwordHonest);
}

// Hosted turn after turn, the demo's own trade orders stand: no turn
// refuses what a script of the game wrote.
TEST(HostHostileFiles, TheDemoHostedFiveTurnsRefusesNoTradeOrderOfItsOwn) {
    HostileGame d;
    ASSERT_EQ(d.host(), 0);
    for (int turn = 2; turn <= 5; ++turn) {
        const std::string cmd =
            "cd '" + d.tmp.path() + "' && ./orb host 'Demo/Demo~KSH.trn' >/dev/null 2>&1";
        ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << turn;
        EXPECT_TRUE(d.errors("unknown trade area").empty()) << turn;
        EXPECT_TRUE(d.errors("Trade order dropped").empty()) << turn;
    }
}
