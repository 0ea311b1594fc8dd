// The online account service against servers of its own: a MariaDB server
// holding the service's database "netprod" and an FTP server, both started
// by the test on free ports of 127.0.0.1 in a temporary folder, shared by
// the tests of this program and stopped at its end. The program is built
// with the registry's multiplayer switch on: the log-in runs through the
// log-in window's button as a player would press it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/UGlobVar.h"
#include "foundation/UMD5.h"
#include "game/UGameSim.h"
#include "online/LocalServers.h"
#include "online/OnlineRig.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/front/MainQueue.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGUIMultiplayerStatus.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UOrbMultiplayer.h"
#include "support/TestSupport.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbDxComponents.h"

namespace {

const char* const playerEmail = "mira@hollowmere.test";
const char* const playerPassword = "saltmarsh";
// The service's accounts: the database's (two letters, four digits, "#"
// and a letter) and the FTP server's (eight letters).
const char* const serviceUser = "orbsvc";
const char* const servicePassword = "kt4821#q";
const char* const filesUser = "orbfiles";
const char* const filesPassword = "quillpen";

// The service's database as the test makes it: the two tables, a player
// and the orders of one of his factions.
std::string setupSql() {
    return "CREATE DATABASE netprod;\n"
           "CREATE TABLE netprod.orb_user_list (user_id INT NOT NULL PRIMARY KEY,"
           " user_active CHAR(1), user_email VARCHAR(128), user_password CHAR(32),"
           " user_regdate DOUBLE, user_lastvisit DOUBLE, user_timezone DOUBLE, user_lang INT,"
           " user_birthdate DOUBLE, user_realname VARCHAR(64), user_pseudo VARCHAR(32),"
           " user_playedgames INT, user_wingames INT, user_losedgames INT,"
           " user_country VARCHAR(32), user_level INT, user_key_list TEXT,"
           " user_last_connection DOUBLE);\n"
           "CREATE TABLE netprod.orb_ord_list (userkey VARCHAR(64) NOT NULL, ord_turn INT,"
           " ord_file VARCHAR(255));\n"
           "INSERT INTO netprod.orb_user_list VALUES (7, '1', '" +
           std::string(playerEmail) + "', '" + MD5Print(MD5String(playerPassword)) +
           "', 45210.5, 45300.25, 1, 2, 31000, 'Mira Alden', 'mira', 12, 5, 7, 'Hollowmere', 3,"
           " 'CRV-1A|CRV-2B', 45300.5);\n"
           "INSERT INTO netprod.orb_ord_list VALUES ('CRV-1A', 4, 'Online~CRV.ord');\n"
           "CREATE USER '" +
           serviceUser + "'@'127.0.0.1' IDENTIFIED BY '" + servicePassword +
           "';\n"
           "GRANT SELECT ON netprod.* TO '" +
           serviceUser +
           "'@'127.0.0.1';\n"
           "GRANT INSERT ON netprod.orb_ord_list TO '" +
           serviceUser + "'@'127.0.0.1';\n";
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// The two servers of this program's tests, started once.
struct TServers {
    orbtest::TempDir folder;
    orbtest::TMariaDbServer database;
    orbtest::TFtpServer files;
    std::string error;
};
std::unique_ptr<TServers> servers;

class OnlineServers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        servers = std::make_unique<TServers>();
        const std::string& root = servers->folder.path();
        std::filesystem::create_directories(root + "db");
        std::filesystem::create_directories(root + "ftp");
        if (!servers->database.Start(root + "db/", setupSql()))
            servers->error = servers->database.Error();
        else if (!servers->files.Start(root + "ftp/", filesUser, filesPassword))
            servers->error = servers->files.Error();
    }
    // The servers stop, their processes reaped, their ports closed and
    // their folder gone.
    static void TearDownTestSuite() {
        const std::string root = servers->folder.path();
        const int32_t ports[] = {servers->database.Port(), servers->files.Port()};
        servers->database.Stop();
        servers->files.Stop();
        EXPECT_FALSE(servers->database.Running());
        EXPECT_FALSE(servers->files.Running());
        servers.reset();
        for (const int32_t port : ports) {
            if (port > 0) {
                EXPECT_FALSE(orbtest::LoopbackPortAccepts(port)) << port;
            }
        }
        EXPECT_FALSE(std::filesystem::exists(root)) << root;
    }

    void SetUp() override {
        ASSERT_TRUE(servers->error.empty()) << servers->error;
        GlobVar().SettingsPath = dir.path() + "Settings";
        GlobVar().LogsPath = dir.path() + "Logs";
        std::filesystem::create_directories(GlobVar().SettingsPath);
        std::filesystem::create_directories(GlobVar().LogsPath);
        std::filesystem::create_directories(dir.path() + "FrontEnd");
        fe = &CreateFrontEnd(dir.path() + "FrontEnd", 1024, 768);
        orbtest::LoadOnlineForm(*fe->Components, "GUIRegisterWin.dfm");
        orbtest::LoadOnlineForm(*fe->Components, "GUIMULTIPSTATUS.dfm");
        serviceOptions();
        plat::HeadlessDialogs().ClearShown();
        log.clear();
    }
    // The options of a service at the test's servers.
    void serviceOptions() {
        TSettings& o = Settings();
        o.mpDatabaseHost = "127.0.0.1";
        o.mpDatabasePort = servers->database.Port();
        o.mpDatabaseUser = serviceUser;
        o.mpDatabasePass = servicePassword;
        o.mpFtpHost.clear();
        o.mpFtpPort = servers->files.Port();
        o.mpFtpUser = filesUser;
        o.mpFtpPass = filesPassword;
    }
    // Types into the log-in window and presses its button.
    void logIn(const std::string& email, const std::string& password, bool remember) {
        DataSet().Set(427, email);
        DataSet().Set(428, password);
        static_cast<orbtest::TickBox*>(
            fe->Components->GetComponentByName("GUIRegisterWin.cbRememberMe", true))
            ->Ticked = remember;
        TOrbDxComponent& button =
            *fe->Components->GetComponentByName("GUIRegisterWin.btnLogin", true);
        ASSERT_TRUE(button.OnClick);
        button.OnClick(button);
    }
    std::string file(const std::string& path) const {
        std::string text;
        plat::readFile(path, text);
        return text;
    }
    std::string shownDialogs() const {
        std::string all;
        for (const std::string& d : plat::HeadlessDialogs().Shown()) all += d + "\n";
        return all;
    }

    orbtest::LogCapture log;
    orbtest::TempDir dir;
    TGameSim& sim = CreateGameSim();
    TFrontEnd* fe = nullptr;
};

// A player logs in with his account, his choice remembered; the status
// panel of the online game shows the light of the faction whose orders are
// in the database, and follows a row that arrives; the keep-alive pings
// the live server; the log-out forgets it all.
TEST_F(OnlineServers, LogsInThroughTheWindowAndSeesTheOrdersArrive) {
    orbtest::AddOnlineFaction(sim, "CRV", "Corvain", "CRV-1A");
    orbtest::AddOnlineFaction(sim, "OSS", "Ossery", "OSS-0", true);
    orbtest::AddOnlineFaction(sim, "TAM", "Tamrik", "TAM-3C");
    ASSERT_TRUE(TOrbComponentManager::MultiplayerBuild);
    TOrbComponentManager& reg = CreateOrbComponents(sim);
    ASSERT_TRUE(reg.Online && reg.Online->User && reg.GUIMultiplayerStatus);
    TOrbOnline& online = *reg.Online;
    EXPECT_EQ(online.User->Id, 0);

    GameStates().SetRegisterWin(true);
    logIn(playerEmail, playerPassword, true);
    EXPECT_EQ(shownDialogs(), "");
    ASSERT_EQ(online.User->Id, 7) << joined(log.problems());
    EXPECT_EQ(online.User->Pseudo, "mira");
    EXPECT_EQ(online.User->RealName, "Mira Alden");
    EXPECT_EQ(online.User->Country, "Hollowmere");
    EXPECT_DOUBLE_EQ(online.User->LastVisit, 45300.25);
    EXPECT_EQ(online.User->Keys, (std::vector<std::string>{"CRV-1A", "CRV-2B"}));
    EXPECT_FALSE(GameStates().IsRegisterWin());
    ASSERT_TRUE(online.Sql && online.Sql->Connected);
    ASSERT_TRUE(online.Ftp && online.Ftp->Reachable);
    EXPECT_TRUE(log.contains("SQL Connection Done"));
    const std::string opt = file(GlobVar().SettingsPath + "/General.opt");
    EXPECT_NE(opt.find(playerEmail), std::string::npos);
    EXPECT_NE(opt.find(MD5Print(MD5String(playerPassword))), std::string::npos);
    const std::string ftp = file(GlobVar().LogsPath + "/ftp.log");
    EXPECT_NE(ftp.find("-> LastResponse was : '230 Login successful.'"), std::string::npos) << ftp;
    EXPECT_NE(ftp.find("!! Session Closed, error = 0"), std::string::npos) << ftp;
    EXPECT_EQ(ftp.find(filesPassword), std::string::npos);

    // The keep-alive's first tick, run on the main thread.
    for (int i = 0; i < 2000 && plat::front::MainQueue()->Pending() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(plat::front::MainQueue()->Run(), 1u);
    EXPECT_TRUE(log.problems().empty()) << joined(log.problems());

    // The online game's panel, refreshed as the game object's timer does.
    sim.InternetGame = true;
    GameStates().SetMPStatusWin(true);
    reg.OnStatusTimer();
    EXPECT_EQ(DataSet().Get(646), "Ossery");
    EXPECT_EQ(DataSet().Get(647), "Corvain");
    EXPECT_EQ(DataSet().Get(662), "Light ON.png");
    EXPECT_EQ(DataSet().Get(648), "Tamrik");
    EXPECT_EQ(DataSet().Get(663), "Light OFF.png");
    EXPECT_TRUE(sim.Factions->GetFactionByTag("CRV", true)->OrdersArrived);
    ASSERT_TRUE(
        online.Sql->Query("INSERT INTO orb_ord_list VALUES ('TAM-3C', 4, 'Online~TAM.ord')"));
    reg.OnStatusTimer();
    EXPECT_EQ(DataSet().Get(663), "Light ON.png");
    EXPECT_TRUE(GameStates().IsMPStatusWin());

    GameStates().SetYesNoDialog(true);
    reg.OnLogoutConfirmed();
    EXPECT_EQ(online.User->Id, 0);
    EXPECT_FALSE(online.Sql);
    EXPECT_FALSE(online.Ftp);
    EXPECT_EQ(Settings().MultiplayerLogin, "");
    EXPECT_EQ(file(GlobVar().SettingsPath + "/General.opt").find(playerEmail), std::string::npos);
    EXPECT_TRUE(log.contains("Free MySQL DLL"));
}

// Each way the log-in fails, with what the player and the log are told;
// every failure but a wrong password ends logged out with both links
// freed, a server's silence back at the main menu.
TEST_F(OnlineServers, FailuresGiveTheirTexts) {
    struct Case {
        const char* what;
        const char* email;
        const char* password;
        void (*options)(TSettings&);
        const char* dialog;  // "" none
        const char* logLine;
        const char* ftpLine;  // "" not looked at
        bool linksKept;
        bool mainMenu;
    };
    // The server's silence is shown to the player too.
    const char* const noResponse = "No response from the server !";
    const Case cases[] = {
        {"wrong password", playerEmail, "Saltmarsh", [](TSettings&) {}, "Incorrect Password !", "",
         "", true, false},
        {"unknown e-mail", "rook@hollowmere.test", playerPassword, [](TSettings&) {},
         "User email not registered !", "", "", false, false},
        {"wrong account password", playerEmail, playerPassword,
         [](TSettings& o) { o.mpDatabasePass = "kt4821#r"; }, noResponse,
         "Error 1045 : Access denied for user 'orbsvc'@'127.0.0.1' (using password: YES)", "",
         false, true},
        {"database port closed", playerEmail, playerPassword,
         [](TSettings& o) { o.mpDatabasePort = orbtest::FreeLoopbackPort(); }, noResponse,
         "Error 2002 : Can't connect to server on '127.0.0.1'", "", false, true},
        {"FTP port closed", playerEmail, playerPassword,
         [](TSettings& o) { o.mpFtpPort = orbtest::FreeLoopbackPort(); }, noResponse,
         "No response from the server !", "Error = 7 (Couldn't connect to server)", false, true},
        {"wrong FTP password", playerEmail, playerPassword,
         [](TSettings& o) { o.mpFtpPass = "quillpens"; }, noResponse,
         "No response from the server !", "-> StatusCode = 530", false, true},
    };
    TOrbComponentManager& reg = CreateOrbComponents(sim);
    ASSERT_TRUE(reg.Online);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serviceOptions();
        c.options(Settings());
        reg.Online->Sql.reset();
        reg.Online->Ftp.reset();
        plat::HeadlessDialogs().ClearShown();
        log.clear();
        GameStates().LeaveMainMenu();
        GameStates().SetRegisterWin(true);
        logIn(c.email, c.password, false);
        EXPECT_EQ(reg.Online->User->Id, 0);
        if (*c.dialog)
            EXPECT_NE(shownDialogs().find(c.dialog), std::string::npos) << shownDialogs();
        else
            EXPECT_EQ(shownDialogs(), "");
        if (*c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine)) << joined(log.lines());
        }
        if (*c.ftpLine) {
            const std::string ftp = file(GlobVar().LogsPath + "/ftp.log");
            EXPECT_NE(ftp.find(c.ftpLine), std::string::npos) << ftp;
        }
        EXPECT_EQ(reg.Online->Sql != nullptr, c.linksKept);
        EXPECT_EQ(reg.Online->Ftp != nullptr, c.linksKept);
        EXPECT_EQ(GameStates().IsMainMenu(), c.mainMenu);
        EXPECT_EQ(GameStates().IsRegisterWin(), !c.mainMenu);
    }
}

// The reachability test logs in, closes the session with QUIT and writes
// each command's reply as the server gave it (never the password); a host
// that names no host is refused before anything is sent.
TEST_F(OnlineServers, TheFtpTestLogsTheServersReplies) {
    {
        TOrbFtpInterface ftp(MakeServiceFtpLink(), GlobVar().LogsPath);
        EXPECT_TRUE(ftp.Reachable);
    }
    const std::vector<std::string> reached = {
        "!! Client Created",
        "!! Client Init Done",
        "!! Session Connected, error = 0",
        "-> Request 1 Done.",
        "-> StatusCode = 331",
        "-> LastResponse was : '331 Username ok, send password.'",
        "No error",
        "-> Request 2 Done.",
        "-> StatusCode = 230",
        "-> LastResponse was : '230 Login successful.'",
        "No error",
        "-> Request 3 Done.",
        "-> StatusCode = 257",
        "-> LastResponse was : '257 \"/\" is the current directory.'",
        "No error",
        "-> Directory is \"/\"",
        "-> Request 4 Done.",
        "-> StatusCode = 221",
        "-> LastResponse was : '221 Goodbye.'",
        "No error",
        "!! Session Closed, error = 0"};
    EXPECT_EQ(orbtest::FtpLogLines(), reached);

    Settings().mpFtpHost = "127.0.0.1/../elsewhere";
    {
        TOrbFtpInterface ftp(MakeServiceFtpLink(), GlobVar().LogsPath);
        EXPECT_FALSE(ftp.Reachable);
    }
    const std::vector<std::string> refused = {
        "!! Client Created",        "!! Client Init Done",
        "-> Request 1 Done.",       "-> StatusCode = 0",
        "-> LastResponse was : ''", "Error = 3 (No host name: 127.0.0.1/../elsewhere)"};
    EXPECT_EQ(orbtest::FtpLogLines(), refused);
}

}  // namespace
