/*
 * Checks the MD5 digest, the online log-in, the database and FTP links and the multiplayer status
 * panel with no network. FakeServer holds what the server knows and what it was sent; each
 * FakeLink reads and writes that one record, so a test can still look at it after the link is
 * gone. The Online fixture fills the global settings first, since a link takes its host, user and
 * password from them when it is made. A log-in test then puts the typed texts in the data set,
 * calls the service and compares dialogs, interface states, log lines and statements.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/UGlobVar.h"
#include "foundation/UMD5.h"
#include "game/UGameSim.h"
#include "online/OnlineRig.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "platform/front/MainQueue.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGUIMultiplayerStatus.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UOrbMultiplayer.h"
#include "shell/UThreadTimer.h"
#include "support/TestSupport.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbDxComponents.h"

namespace {

// Each digest is also read back from its text with MD5FromHex and compared through MD5Match, so
// printing, parsing and comparing must agree with each other as well as with the table.
TEST(MD5, MatchesTheTestSuiteOfItsDefinition) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, hex] : suite) {
        const TMD5Digest digest = MD5String(text);
        EXPECT_EQ(MD5Print(digest), hex) << text;
        TMD5Digest back;
        ASSERT_TRUE(MD5FromHex(hex, back));
        EXPECT_TRUE(MD5Match(back, digest));
    }
    // Around the block edges: the length fits the last block or needs one
    // more.
    const std::pair<size_t, const char*> edges[] = {{55, "04364420e25c512fd958a70738aa8f72"},
                                                    {56, "668a72d5ba17f08e62dabcafad6db14b"},
                                                    {64, "c1bb4f81d892b2d57947682aeb252456"},
                                                    {119, "ab347a5f68c8a443cfcddc633f12c24f"},
                                                    {120, "fb98667f98096de92620b64f46e1c5b5"}};
    // MD5 works on blocks of 64 bytes and adds one marker byte and an 8-byte length. So 55 + 9 =
    // 64 still fits one block and 56 needs a second; 119 + 9 = 128 fills two and 120 needs a
    // third. At 64 the text fills its block and the padding takes one of its own.
    for (const auto& [size, hex] : edges)
        EXPECT_EQ(MD5Print(MD5String(std::string(size, 'x'))), hex) << size;
}

// The refused texts differ from a good digest in one way each: capitals, 31 digits, 33 digits, and
// a first letter past f.
TEST(MD5, OnlyLowercaseHexadecimalDigitsStandForADigest) {
    TMD5Digest d;
    for (const char* bad :
         {"900150983CD24FB0D6963F7D28E17F72", "900150983cd24fb0d6963f7d28e17f7",
          "900150983cd24fb0d6963f7d28e17f72a", "g00150983cd24fb0d6963f7d28e17f72"})
        EXPECT_FALSE(MD5FromHex(bad, d)) << bad;
}

// One finished request as the server answers it.
TOrbFtpLink::TRequest answer(int32_t number, int32_t status, std::string response) {
    // Error, error text, directory and file size keep their defaults here; a request that carries
    // one of those is changed afterwards or written out in braces.
    TOrbFtpLink::TRequest r;
    r.Number = number;
    r.StatusCode = status;
    r.LastResponse = std::move(response);
    return r;
}

// The database and FTP server as the service would see them: the users
// table, the user keys with orders, every statement received, and what
// the clients were given.
struct FakeServer {
    // Cleared, the database refuses the connection.
    bool answers = true;
    // Cleared, the FTP log-in times out.
    bool reachable = true;
    TOrbSqlLink::TRows users;
    // User keys as the game holds them, unescaped; Query escapes them itself before comparing.
    std::vector<std::string> withOrders;
    std::vector<std::string> statements;
    // Raised by the two factories for either kind of link. A FakeLink that a test builds by hand
    // is not counted.
    int32_t linksMade = 0;
    int32_t pings = 0;
    // The settings of the latest connection tried, also of a refused one; they stay as they were
    // when no connection is tried.
    TOrbSqlLink::TServer sqlServer;
    TOrbFtpLink::TSettings ftpSettings{"", 0, "", "", "", 0, 0, false, false, 0};
    int32_t quits = 0;
};

// One class plays both links, but each factory makes an object of its own and hands it out as one
// of the two bases. The two Connect methods are told apart by their parameters.
class FakeLink final : public TOrbSqlLink, public TOrbFtpLink {
public:
    explicit FakeLink(FakeServer& server) : server_(server) {}
    bool Connect(const TServer& server, int32_t& errorNo, std::string& errorText) override {
        // Recorded before the answer is chosen, so a refused connection shows its settings too.
        server_.sqlServer = server;
        if (server_.answers) return true;
        errorNo = 2002;
        errorText = "Can't connect to server on '" + server.Host + "' (111)";
        return false;
    }
    // Answers by building the expected statement for each known row and comparing whole texts. A
    // known beginning with another value succeeds with no rows; a statement with neither beginning
    // fails as a syntax error.
    bool Query(const std::string& sql, TOrbSqlLink::TRows& rows, int32_t& errorNo,
               std::string& errorText) override {
        // Kept before any matching, so a statement that fails is on record as well.
        server_.statements.push_back(sql);
        rows.clear();
        if (sql.rfind("Select * from orb_user_list where user_email=\"", 0) == 0) {
            // The third column of a row is the e-mail, as userRow lays it out.
            for (const auto& row : server_.users)
                if (sql == "Select * from orb_user_list where user_email=\"" + row[2] + "\"")
                    rows.push_back(row);
            return true;
        }
        if (sql.rfind("SELECT * FROM orb_ord_list WHERE userkey='", 0) == 0) {
            // The key is a copy because escaping changes it. The search resumes two places on,
            // past the backslash and the quote it now precedes: K'1 has its quote at 1, becomes
            // K\'1, and the search goes on from 3. Resuming at the quote itself would escape it
            // for ever.
            for (std::string key : server_.withOrders) {
                // The server reads a quote escaped by a backslash.
                for (size_t q = key.find('\''); q != std::string::npos; q = key.find('\'', q + 2))
                    key.insert(q, 1, '\\');
                if (sql == "SELECT * FROM orb_ord_list WHERE userkey='" + key + "'")
                    rows.push_back({key});
            }
            return true;
        }
        errorNo = 1064;
        errorText = "syntax";
        return false;
    }
    bool Ping(int32_t&, std::string&) override {
        ++server_.pings;
        return true;
    }
    // The FTP server: a log-in, the directory and a file's size asked, or
    // a time-out.
    bool Connected() const override { return false; }
    // The events are called before Connect returns, so the log is complete as soon as the link's
    // owner has been built. A time-out reports one finished request with status 0 and its error,
    // and no session event, as no session was opened.
    bool Connect(const TSettings& settings, const TEvents& events) override {
        server_.ftpSettings = settings;
        if (!server_.reachable) {
            TOrbFtpLink::TRequest timedOut = answer(1, 0, "");
            timedOut.Error = 10060;
            timedOut.ErrorText = "Connection timed out";
            events.RequestDone(timedOut);
            return false;
        }
        events.SessionConnected(0);
        events.RequestDone(answer(1, 230, "230 Logged on"));
        // In braces because this request carries a directory: the flag and the path come after the
        // empty error. The next one leaves both unset and gives a file size instead.
        events.RequestDone(
            {2, "PWD", 257, "257 \"/orders\" is current directory.", 0, "", true, "/orders"});
        events.RequestDone({3, "SIZE", 213, "213 4096", 0, "", false, "", 4096});
        return true;
    }
    // Request 4 follows the three that Connect reported; the session is closed only after the
    // answer to the quit.
    void Quit(const TEvents& events) override {
        ++server_.quits;
        events.RequestDone(answer(4, 221, "221 Goodbye"));
        events.SessionClosed(0);
    }

private:
    // Not owned: the FakeServer must outlive each link made over it.
    FakeServer& server_;
};

// The service's factories over the fake server.
TOrbOnline::TSqlFactory fakeSql(FakeServer& server) {
    // The factory keeps a reference to the server, so it too must not outlive it. Its text
    // parameter stays untouched, as making the fake link cannot fail.
    return [&server](std::string&) -> std::unique_ptr<TOrbSqlLink> {
        ++server.linksMade;
        return std::make_unique<FakeLink>(server);
    };
}
TOrbOnline::TFtpFactory fakeFtp(FakeServer& server) {
    return [&server]() -> std::unique_ptr<TOrbFtpLink> {
        ++server.linksMade;
        return std::make_unique<FakeLink>(server);
    };
}

// The order of the columns matters, as a row has no names. The log-in test reads four of them
// back: the id, the sixth as the last visit, the eleventh as the pseudo, and the last, whose K1|K2
// becomes two keys.
TOrbSqlLink::TRows::value_type userRow(const std::string& id, const std::string& email,
                                       const std::string& digest) {
    return {id,         "1",   email, digest, "45000.5", "45100.25", "1", "2",    "30000",
            "Ada Vell", "ada", "12",  "5",    "7",       "Corvain",  "3", "K1|K2"};
}

// A front end with the log-in form's and the status panel's widgets (read
// from the fixture forms), a game, the settings folder in a temporary one,
// and an online service over the fake server.
struct Online : ::testing::Test {
    // The order of the members is needed: makeFrontEnd uses dir, widgets refers into fe, and the
    // factories of online hold server. Members are destroyed in reverse, so online lets go of its
    // links while server still stands.
    orbtest::LogCapture log;
    orbtest::TempDir dir;
    TGameSim& sim = CreateGameSim();
    TFrontEnd& fe = makeFrontEnd();
    TOrbDxComponentList& widgets = *fe.Components;
    FakeServer server;
    TOrbOnline online{fakeSql(server), fakeFtp(server)};

    Online() {
        GlobVar().SettingsPath = dir.path() + "Settings";
        GlobVar().LogsPath = dir.path() + "Logs";
        std::filesystem::create_directories(GlobVar().SettingsPath);
        std::filesystem::create_directories(GlobVar().LogsPath);
        // No FTP host is set here; the FTP test relies on that to see the database's host used.
        Settings().mpDatabaseHost = "127.0.0.1";
        Settings().mpDatabaseUser = "orbsvc";
        Settings().mpDatabasePass = "kt4821#q";
        Settings().mpFtpUser = "orbfiles";
        Settings().mpFtpPass = "quillpen";
        // The forms must be loaded before a test types or builds the panel, as both find their
        // widgets by name.
        loadForm("GUIRegisterWin.dfm");
        loadForm("GUIMULTIPSTATUS.dfm");
        server.users.push_back(userRow("7", "ada@corvain.test", MD5Print(MD5String("tidewater"))));
        // Whatever the setting up showed or logged is dropped, so that a test sees only its own
        // dialogs and lines.
        plat::HeadlessDialogs().ClearShown();
        log.clear();
    }
    // Runs while the members are still being initialised, so it may use only those declared before
    // fe.
    TFrontEnd& makeFrontEnd() {
        std::filesystem::create_directories(dir.path() + "FrontEnd");
        return CreateFrontEnd(dir.path() + "FrontEnd", 1024, 768);
    }
    void loadForm(const std::string& file) { orbtest::LoadOnlineForm(widgets, file); }
    // Fills in the log-in form without its edit fields: slots 427 and 428 hold the e-mail and the
    // password. The cast is unchecked, so the form's box has to be an orbtest::TickBox.
    void type(const std::string& email, const std::string& password, bool remember) {
        DataSet().Set(427, email);
        DataSet().Set(428, password);
        static_cast<orbtest::TickBox*>(
            widgets.GetComponentByName("GUIRegisterWin.cbRememberMe", true))
            ->Ticked = remember;
    }
    // The result of the read is not looked at: the options not yet written give an empty text,
    // which the test of the default build expects.
    std::string generalOpt() const {
        std::string text;
        plat::readFile(GlobVar().SettingsPath + "/General.opt", text);
        return text;
    }
};

TEST_F(Online, TheDefaultBuildBindsNoLogInAndMakesNoLink) {
    EXPECT_FALSE(TOrbComponentManager::MultiplayerBuild);
    TOrbComponentManager& reg = CreateOrbComponents(sim);
    EXPECT_FALSE(widgets.GetComponentByName("GUIRegisterWin.btnLogin", true)->OnClick);
    EXPECT_FALSE(reg.Online);
    EXPECT_FALSE(reg.GUIMultiplayerStatus);
    // Called by hand with neither service nor panel behind them: both must return quietly. An FTP
    // log would show that a link had been tried.
    reg.OnLoginClick();
    reg.OnStatusTimer();
    EXPECT_FALSE(plat::fileExists(GlobVar().LogsPath + "/ftp.log"));
    // Without a user record the service itself does nothing either.
    type("ada@corvain.test", "tidewater", true);
    // online.User is still null here, and that alone has to stop the log-in before a factory is
    // called, although the e-mail and password are right.
    online.Login(widgets);
    EXPECT_EQ(server.linksMade, 0);
    EXPECT_EQ(generalOpt(), "");
}

TEST_F(Online, LogInOverTheFakeLink) {
    struct Case {
        const char* what;
        const char* email;
        const char* password;
        bool remember;
        const char* dialog;  // "" none
        bool loggedIn;
        // Kept apart from loggedIn because a wrong password leaves the links open for another try,
        // while an unknown e-mail drops them.
        bool linksKept;
    };
    // The remembered log-in has to stay last: the checks after the loop read the settings and the
    // options file it leaves behind. The wrong password differs from the right one only in its
    // capital.
    const Case cases[] = {
        {"unknown e-mail", "bo@corvain.test", "tidewater", false, "User email not registered !",
         false, false},
        {"wrong password", "ada@corvain.test", "Tidewater", false, "Incorrect Password !", false,
         true},
        {"right, not remembered", "ada@corvain.test", "tidewater", false, "", true, true},
        {"right, remembered", "ada@corvain.test", "tidewater", true, "", true, true},
    };
    // A log-in leaves its mark on the user, links, settings, dialogs and states, so all of them
    // are put back before each case.
    for (const Case& c : cases) {
        online.User = std::make_unique<TOrbMultiPlayerUser>();
        online.Sql.reset();
        online.Ftp.reset();
        Settings().MultiplayerLogin.clear();
        Settings().MultiplayerPass.clear();
        plat::HeadlessDialogs().ClearShown();
        GameStates().LeaveMainMenu();
        GameStates().SetRegisterWin(true);
        type(c.email, c.password, c.remember);
        online.Login(widgets);
        const auto& shown = plat::HeadlessDialogs().Shown();
        if (*c.dialog)
            EXPECT_TRUE(!shown.empty() && shown.back().find(c.dialog) != std::string::npos)
                << c.what;
        else
            EXPECT_TRUE(shown.empty()) << c.what;
        // An Id of 0 means that nobody is logged in.
        EXPECT_EQ(online.User->Id, c.loggedIn ? 7 : 0) << c.what;
        EXPECT_EQ(online.Sql != nullptr, c.linksKept) << c.what;
        EXPECT_EQ(online.Ftp != nullptr, c.linksKept) << c.what;
        EXPECT_EQ(GameStates().IsRegisterWin(), !c.loggedIn) << c.what;
        // An unknown e-mail disconnects silently: no return to the menu.
        EXPECT_FALSE(GameStates().IsMainMenu()) << c.what;
        if (c.loggedIn) {
            EXPECT_EQ(online.User->Pseudo, "ada");
            EXPECT_EQ(online.User->Keys, (std::vector<std::string>{"K1", "K2"}));
            EXPECT_DOUBLE_EQ(online.User->LastVisit, 45100.25);
        }
    }
    // Only the remembered log-in wrote the options, the password as its
    // digest.
    EXPECT_EQ(Settings().MultiplayerLogin, "ada@corvain.test");
    EXPECT_EQ(Settings().MultiplayerPass, MD5Print(MD5String("tidewater")));
    const std::string opt = generalOpt();
    EXPECT_NE(opt.find("ada@corvain.test"), std::string::npos);
    EXPECT_NE(opt.find(MD5Print(MD5String("tidewater"))), std::string::npos);
    // Finds only a line ending in the typed password, so this fails if the plain text was saved as
    // a value.
    EXPECT_EQ(opt.find("tidewater\r"), std::string::npos);
    // The FTP test wrote its log, each line dated.
    std::string ftp;
    ASSERT_TRUE(plat::readFile(GlobVar().LogsPath + "/ftp.log", ftp));
    EXPECT_NE(ftp.find(": !! Client Created\r\n"), std::string::npos);
    EXPECT_NE(ftp.find(": !! Client Init Done\r\n"), std::string::npos);

    // The log-out forgets the user, the links and the remembered options.
    GameStates().SetYesNoDialog(true);
    online.Logout();
    EXPECT_EQ(online.User->Id, 0);
    EXPECT_FALSE(online.Sql);
    EXPECT_EQ(Settings().MultiplayerLogin, "");
    EXPECT_EQ(generalOpt().find("ada@corvain.test"), std::string::npos);
    EXPECT_FALSE(GameStates().IsYesNoDialog());
}

// The empty digest at the end must refuse even the empty password, although an empty text has an
// MD5 digest of its own.
TEST_F(Online, AStoredDigestInCapitalsNeverMatches) {
    TOrbMultiPlayerUser user;
    user.PasswordDigest = MD5Print(MD5String("tidewater"));
    EXPECT_TRUE(user.CheckPassword("tidewater"));
    for (char& c : user.PasswordDigest) c = static_cast<char>(std::toupper(c));
    EXPECT_FALSE(user.CheckPassword("tidewater"));
    user.PasswordDigest.clear();
    EXPECT_FALSE(user.CheckPassword(""));
}

TEST_F(Online, TypedTextsAreEscapedInTheStatements) {
    online.User = std::make_unique<TOrbMultiPlayerUser>();
    type("x\" or \"1\"=\"1", "anything", false);
    online.Login(widgets);
    // One statement only: with no row for the e-mail, the log-in asks nothing further.
    ASSERT_EQ(server.statements.size(), 1u);
    EXPECT_EQ(server.statements[0],
              "Select * from orb_user_list where user_email=\"x\\\" or \\\"1\\\"=\\\"1\"");
    EXPECT_EQ(online.User->Id, 0);
    // A quote and a backslash each gain a backslash, and a line break becomes a backslash and an
    // n: five characters turn into eight.
    EXPECT_EQ(SqlEscape("o'k\\\n"), "o\\'k\\\\\\n");
    // The link connects while it is being built, so the server's record can be read at once.
    TOrbSqlInterface sql(std::make_unique<FakeLink>(server));
    // The server of the options, the database of the service, compression
    // and SSL.
    EXPECT_EQ(server.sqlServer.Host, "127.0.0.1");
    EXPECT_EQ(server.sqlServer.Port, 0u);
    EXPECT_EQ(server.sqlServer.User, "orbsvc");
    EXPECT_EQ(server.sqlServer.Password, "kt4821#q");
    EXPECT_EQ(server.sqlServer.Database, "netprod");
    // 2080 is 32 for compression plus 2048 for SSL.
    EXPECT_EQ(server.sqlServer.Flags, 2080u);
    // The key is listed plain and must arrive escaped. K1 then gives a well-formed statement that
    // matches no key, so the answer is no orders and not an error.
    server.withOrders = {"K'1"};
    EXPECT_TRUE(sql.HasOrders("K'1"));
    EXPECT_EQ(server.statements.back(), "SELECT * FROM orb_ord_list WHERE userkey='K\\'1'");
    EXPECT_FALSE(sql.HasOrders("K1"));
}

// The keep-alive pings from the main thread's queue (its first tick comes
// as the link connects); a link freed with a tick still queued pings no
// more; no host set: nothing is sent and the link is not connected.
TEST_F(Online, TheKeepAlivePingsOnTheMainThreadWhileTheLinkLives) {
    // Waits up to about two seconds for a tick to reach the queue, without running it; the tick
    // comes from another thread.
    const auto waitForTick = [] {
        for (int i = 0; i < 2000 && plat::front::MainQueue()->Pending() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    {
        TOrbSqlInterface sql(std::make_unique<FakeLink>(server));
        ASSERT_TRUE(sql.Connected);
        ASSERT_NE(sql.KeepAlive(), nullptr);
        EXPECT_EQ(sql.KeepAlive()->Interval(), 60000);
        waitForTick();
        // A queued tick has not pinged yet: that happens only when the main thread runs its queue.
        EXPECT_EQ(server.pings, 0);
        plat::front::MainQueue()->Run();
        EXPECT_EQ(server.pings, 1);
    }
    {
        TOrbSqlInterface sql(std::make_unique<FakeLink>(server));
        waitForTick();
    }
    // Runs the tick of the link that has just been destroyed. The count stays at the one ping of
    // the first link.
    plat::front::MainQueue()->Run();
    EXPECT_EQ(server.pings, 1);

    Settings().mpDatabaseHost.clear();
    TOrbSqlInterface none(std::make_unique<FakeLink>(server));
    EXPECT_FALSE(none.Connected);
    EXPECT_EQ(server.sqlServer.Host, "127.0.0.1");  // from the first link only
    EXPECT_TRUE(log.contains("No database server is set"));
}

// The reachability test connects with the client's settings, closes the
// session again, and logs every request and session as the client tells
// them; a server that does not answer is logged with its error.
TEST_F(Online, TheFtpTestLogsEachRequestAndSession) {
    {
        TOrbFtpInterface ftp(std::make_unique<FakeLink>(server), GlobVar().LogsPath);
        EXPECT_TRUE(ftp.Reachable);
    }
    // Read after the block, when the link is gone and its session must have been closed.
    EXPECT_EQ(server.quits, 1);
    const TOrbFtpLink::TSettings& set = server.ftpSettings;
    // Without a host of its own the FTP server is the database's.
    EXPECT_EQ(set.Host, "127.0.0.1");
    EXPECT_EQ(set.User, "orbfiles");
    EXPECT_EQ(set.Password, "quillpen");
    EXPECT_EQ(set.Account, "");
    EXPECT_EQ(set.Port, 21);
    EXPECT_EQ(set.DataPortLow, 4511);
    EXPECT_EQ(set.DataPortHigh, 4560);
    EXPECT_TRUE(set.Passive && set.Binary);
    EXPECT_EQ(set.TimeoutSeconds, 15);
    // Each request gives its number, status, response and error line, in that order. A line for
    // the directory or the size follows only where the request carries one, here requests 2 and 3.
    // The dates that begin the lines in the file are not part of this list.
    const std::vector<std::string> reached = {
        "!! Client Created",
        "!! Client Init Done",
        "!! Session Connected, error = 0",
        "-> Request 1 Done.",
        "-> StatusCode = 230",
        "-> LastResponse was : '230 Logged on'",
        "No error",
        "-> Request 2 Done.",
        "-> StatusCode = 257",
        "-> LastResponse was : '257 \"/orders\" is current directory.'",
        "No error",
        "-> Directory is \"/orders\"",
        "-> Request 3 Done.",
        "-> StatusCode = 213",
        "-> LastResponse was : '213 4096'",
        "No error",
        "-> File size is 4096 bytes",
        "-> Request 4 Done.",
        "-> StatusCode = 221",
        "-> LastResponse was : '221 Goodbye'",
        "No error",
        "!! Session Closed, error = 0"};
    EXPECT_EQ(orbtest::FtpLogLines(), reached);

    // A second test empties the log first.
    server.reachable = false;
    {
        TOrbFtpInterface ftp(std::make_unique<FakeLink>(server), GlobVar().LogsPath);
        EXPECT_FALSE(ftp.Reachable);
    }
    // Still the one from the first test: a session that never opened is not quit.
    EXPECT_EQ(server.quits, 1);
    // No session lines, since the time-out reported only its request; the error with its text
    // stands where the others have No error.
    const std::vector<std::string> refused = {
        "!! Client Created", "!! Client Init Done",      "-> Request 1 Done.",
        "-> StatusCode = 0", "-> LastResponse was : ''", "Error = 10060 (Connection timed out)"};
    EXPECT_EQ(orbtest::FtpLogLines(), refused);
}

TEST_F(Online, NoAnswerDisconnectsAndReturnsToTheMenu) {
    struct Case {
        const char* what;
        bool client, answers, reachable;
        const char* line;
    };
    const Case cases[] = {
        {"no client", false, true, true, "failed ro initialize libmysql.dll"},
        {"no database", true, false, true, "No response from the server !"},
        {"no FTP", true, true, false, "No response from the server !"},
    };
    for (const Case& c : cases) {
        log.clear();
        server.answers = c.answers;
        server.reachable = c.reachable;
        // A service of its own for each case, as the factories are fixed when it is built. An
        // empty factory stands for the missing client library.
        TOrbOnline service(c.client ? fakeSql(server) : TOrbOnline::TSqlFactory(), fakeFtp(server));
        service.User = std::make_unique<TOrbMultiPlayerUser>();
        GameStates().LeaveMainMenu();
        GameStates().SetRegisterWin(true);
        type("ada@corvain.test", "tidewater", false);
        service.Login(widgets);
        EXPECT_TRUE(log.contains(c.line)) << c.what;
        // Each case ends in this message, the missing client after a line of its own.
        EXPECT_TRUE(log.contains("No response from the server !")) << c.what;
        // Only a missing client is critical.
        bool critical = false;
        for (const std::string& l : log.problems())
            critical = critical || l.find("[Critical ]") != std::string::npos;
        EXPECT_EQ(critical, !c.client) << c.what;
        EXPECT_FALSE(service.Sql) << c.what;
        EXPECT_FALSE(service.Ftp) << c.what;
        EXPECT_EQ(service.User->Id, 0) << c.what;
        EXPECT_TRUE(GameStates().IsMainMenu()) << c.what;
    }
    // A silent disconnection stays where it is.
    GameStates().LeaveMainMenu();
    log.clear();
    // Called on a service that never logged in, without user or links, which must do no harm.
    online.Disconnect(1);
    EXPECT_FALSE(GameStates().IsMainMenu());
    EXPECT_TRUE(log.problems().empty());
}

// Nine others play besides the host: Corvain and Faction2 to Faction9. Names start at slot 646 and
// tags at 654, the host first; the lights start at 662 with the first other, so Corvain has 647,
// 655 and 662, and Faction7, the seventh, has 653 and 668.
TEST_F(Online, TheStatusPanelShowsTheHostAndSevenOthers) {
    sim.InternetGame = true;
    TGUIMultiplayerStatus panel(&widgets);
    orbtest::AddOnlineFaction(sim, "CRV", "Corvain", "K1");
    orbtest::AddOnlineFaction(sim, "OSS", "Ossery", "H", true);
    // Played by the computer here: no row.
    orbtest::AddOnlineFaction(sim, "LMB", "Lambrey", "K10", false, false);
    for (int i = 2; i <= 9; ++i)
        orbtest::AddOnlineFaction(sim, "F" + std::to_string(i), "Faction" + std::to_string(i),
                                  "K" + std::to_string(i));
    // H is listed although it is the host's key: its orders must still not count as arrived, which
    // shows that it was not looked up. K9 belongs to a player past the last row.
    server.withOrders = {"K1", "K3", "K9", "H"};
    TOrbSqlInterface sql(std::make_unique<FakeLink>(server));
    panel.Refresh(&sql);
    EXPECT_EQ(DataSet().Get(646), "Ossery");
    EXPECT_EQ(DataSet().Get(654), "OSS");
    EXPECT_EQ(DataSet().Get(647), "Corvain");
    EXPECT_EQ(DataSet().Get(655), "CRV");
    EXPECT_EQ(DataSet().Get(662), "Light ON.png");
    EXPECT_EQ(DataSet().Get(663), "Light OFF.png");
    EXPECT_EQ(DataSet().Get(664), "Light ON.png");
    EXPECT_EQ(DataSet().Get(653), "Faction7");
    EXPECT_EQ(DataSet().Get(668), "Light OFF.png");
    // The eighth and ninth others get no row; the host is never asked.
    EXPECT_EQ(DataSet().Get(669), "");
    for (const std::string& s : server.statements) EXPECT_EQ(s.find("'H'"), std::string::npos);
    EXPECT_TRUE(sim.Factions->GetFactionByTag("CRV", true)->OrdersArrived);
    EXPECT_FALSE(sim.Factions->GetFactionByTag("OSS", true)->OrdersArrived);
    EXPECT_FALSE(sim.Factions->GetFactionByTag("F2", true)->OrdersArrived);
    // The lights name pictures of the screen.
    for (const int32_t slot : {662, 663})
        EXPECT_TRUE(plat::fileExists(orbtest::fixture("online/" + DataSet().Get(slot))));
    EXPECT_TRUE(widgets.GetComponentByName("GUIMultiPStatus.Status8", true)->Visible);
    EXPECT_FALSE(widgets.GetComponentByName("GUIMultiPStatus.MulitplayerText", true)->Visible);

    // The move button slides it away; a second press while it moves is
    // ignored; slid away, it is collapsed.
    TOrbDxComponent& move = *widgets.GetComponentByName("GUIMultiPStatus.BtnMove", true);
    ASSERT_TRUE(move.OnClick);
    move.OnClick(move);
    EXPECT_EQ(panel.Step, -2);
    EXPECT_TRUE(move.IsChecked());
    // Set by hand to a place between the two ends; a press that was not ignored would turn the
    // step round to 2.
    panel.Position = -10;
    move.OnClick(move);
    EXPECT_EQ(panel.Step, -2);
    while (panel.Moving) panel.Slide();
    EXPECT_LT(panel.Position, -184);
    // Init lays the panel out for where it rests: past -184 it is collapsed, with the text shown
    // in place of the host and the rows.
    panel.Init();
    EXPECT_TRUE(panel.Collapsed);
    EXPECT_TRUE(widgets.GetComponentByName("GUIMultiPStatus.MulitplayerText", true)->Visible);
    EXPECT_FALSE(widgets.GetComponentByName("GUIMultiPStatus.IsHost", true)->Visible);
    for (int n = 2; n <= 8; ++n)
        EXPECT_FALSE(widgets.GetComponentByName("GUIMultiPStatus.Status" + std::to_string(n), true)
                         ->Visible);
    // From the collapsed place the same button brings it back, and it has to stop at exactly 0.
    move.OnClick(move);
    EXPECT_EQ(panel.Step, 2);
    while (panel.Moving) panel.Slide();
    EXPECT_EQ(panel.Position, 0);

    // No online game: the panel's state is left.
    sim.InternetGame = false;
    GameStates().LeaveMainMenu();
    // Entered first, so that finding it inactive below is the work of Init.
    GameStates().SetMPStatusWin(true);
    panel.Init();
    EXPECT_FALSE(GameStates().IsState(stMPStatusWin));
}

}  // namespace
