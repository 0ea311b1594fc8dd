// The online account service: the players' accounts and the orders they
// sent live in the service's database, the order files on its FTP server.
// The window registry keeps it behind its multiplayer switch, which is
// off in the program: no link is made and no digest computed. A build with
// the switch on reaches the servers its options name over the database and
// FTP clients of the platform layer; tests may put stand-ins behind the
// two link interfaces.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/front/FtpClient.h"
#include "platform/front/SqlClient.h"

class TOrbDxComponentList;
class TThreadTimer;

// The log of the FTP test: "ftp.log" in the Logs folder, emptied when the
// writer is made; each line is the date and time, ": " and the message.
class TLogMsg {
public:
    explicit TLogMsg(std::string path);
    void Write(const std::string& message);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The service's database server as the database link reaches it: over
// the MariaDB client library in the program (MakeServiceSqlLink), over a
// stand-in in tests.
class TOrbSqlLink {
public:
    using TServer = plat::front::TSqlClient::TServer;
    using TRows = plat::front::TSqlClient::TRows;
    virtual ~TOrbSqlLink() = default;
    // Each call gives the error's number and text when it fails.
    virtual bool Connect(const TServer& server, int32_t& errorNo, std::string& errorText) = 0;
    // Sends a statement and gives back its rows.
    virtual bool Query(const std::string& sql, TRows& rows, int32_t& errorNo,
                       std::string& errorText) = 0;
    // The keep-alive: whether the server still answers.
    virtual bool Ping(int32_t& errorNo, std::string& errorText) = 0;
};

// The service's FTP server as the reachability test reaches it.
class TOrbFtpLink {
public:
    using TSettings = plat::front::TFtpClient::TSettings;
    using TRequest = plat::front::TFtpClient::TRequest;
    using TEvents = plat::front::TFtpClient::TEvents;
    virtual ~TOrbFtpLink() = default;
    // Whether the session is open.
    virtual bool Connected() const = 0;
    // A blocking connect-and-log-in; its requests and session go to the
    // events. False when the server does not take it.
    virtual bool Connect(const TSettings& settings, const TEvents& events) = 0;
    // Closes the session (QUIT).
    virtual void Quit(const TEvents& events) = 0;
};

// The links of the program, to the servers the options name
// ("mpDatabaseHost" ...). No database link, with the reason, when the
// client library cannot be loaded or gives no handle.
std::unique_ptr<TOrbSqlLink> MakeServiceSqlLink(std::string& why);
std::unique_ptr<TOrbFtpLink> MakeServiceFtpLink();

// A typed text made safe between the quotes of a statement.
std::string SqlEscape(const std::string& text);

// The database link: connected to the database "netprod" of the server
// the options name, kept alive by a ping every minute.
class TOrbSqlInterface {
public:
    // The client flags of the connection: compression and SSL (the latter
    // used where the server offers it).
    static constexpr uint32_t ClientFlags = 2080;
    // Connects over the link. No link (no client library or no handle):
    // "failed ro initialize libmysql.dll", critical; no host set: nothing
    // is sent; either way, not connected.
    explicit TOrbSqlInterface(std::unique_ptr<TOrbSqlLink> link, const std::string& why = {});
    ~TOrbSqlInterface();
    TOrbSqlInterface(const TOrbSqlInterface&) = delete;
    TOrbSqlInterface& operator=(const TOrbSqlInterface&) = delete;

    // Sends the statement and keeps its rows; false (logged) on failure.
    bool Query(const std::string& sql);
    void FreeResult() { Result.clear(); }
    // Whether a row of the orders table holds the user key.
    bool HasOrders(const std::string& userKey);

    bool Connected = false;
    // The last statement's rows.
    TOrbSqlLink::TRows Result;
    TOrbSqlLink* Link() const { return link_.get(); }
    // The keep-alive's timer while connected.
    TThreadTimer* KeepAlive() const { return keepAlive_.get(); }

private:
    void logError(int32_t errorNo, const std::string& errorText) const;
    void keepAlive();

    std::unique_ptr<TOrbSqlLink> link_;
    std::unique_ptr<TThreadTimer> keepAlive_;
};

// The FTP link: reachable or not, tested once when made (a connect and
// log-in, closed again), every request and session of the test written to
// "ftp.log".
class TOrbFtpInterface {
public:
    // The client's settings: the host, port and account of the options
    // ("mpFtpHost", "mpFtpPort", ...; the database's host when the FTP
    // host is empty), passive binary transfers, data ports 4511 to 4560,
    // a time-out of 15 s.
    static TOrbFtpLink::TSettings ServiceSettings();

    TOrbFtpInterface(std::unique_ptr<TOrbFtpLink> link, const std::string& logsFolder);
    TLogMsg Log;
    bool Reachable = false;

private:
    void requestDone(const TOrbFtpLink::TRequest& request);

    std::unique_ptr<TOrbFtpLink> link_;
    TOrbFtpLink::TEvents events_;
};

// The account of the player logged in; an id of 0 holds no user.
class TOrbMultiPlayerUser {
public:
    void Clear();
    // Fills the record from the users table row of the e-mail; the record
    // stays clear without a row.
    void LoadByEmail(const std::string& email, TOrbSqlInterface& sql);
    // Whether the typed password's digest is the stored one; a stored
    // digest that is not 32 lowercase hexadecimal digits never matches.
    bool CheckPassword(const std::string& typed) const;

    int32_t Id = 0;
    bool Active = false;
    std::string Email;
    std::string PasswordDigest;
    double RegDate = 0, LastVisit = 0, TimeZone = 0;
    int32_t Language = 0;
    double BirthDate = 0;
    std::string RealName, Pseudo;
    int32_t PlayedGames = 0, WonGames = 0, LostGames = 0;
    std::string Country;
    int32_t Level = 0;
    std::vector<std::string> Keys;
};

// The log-in, log-out and links of the service.
class TOrbOnline {
public:
    // A database link, or none with the reason.
    using TSqlFactory = std::function<std::unique_ptr<TOrbSqlLink>(std::string& why)>;
    using TFtpFactory = std::function<std::unique_ptr<TOrbFtpLink>()>;
    // The links are made by the factories when a log-in needs them.
    TOrbOnline(TSqlFactory sql, TFtpFactory ftp);
    ~TOrbOnline();

    // The log-in window's button, over its widgets (slot 427 the e-mail,
    // 428 the password, "GUIRegisterWin.cbRememberMe").
    void Login(TOrbDxComponentList& widgets);
    // The log-out question answered yes.
    void Logout();
    // Ends the session: 2 tells the player the server did not answer and
    // returns to the main menu, 1 is silent and stays.
    void Disconnect(int32_t reason);

    // None unless the program makes one: the log-in then does nothing.
    std::unique_ptr<TOrbMultiPlayerUser> User;
    std::unique_ptr<TOrbSqlInterface> Sql;
    std::unique_ptr<TOrbFtpInterface> Ftp;

private:
    TSqlFactory sqlLinks_;
    TFtpFactory ftpLinks_;
};
