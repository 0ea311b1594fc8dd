// The online account service: the players' accounts and the orders they
// sent live in the service's database, the order files on its FTP server.
// The window registry keeps it behind its multiplayer switch, which is
// off: no link is made and no digest computed. What a build with the
// switch on needs is here, over one link interface that such a build would
// fill with its database and FTP clients (tests fill it with a fake).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// The service's database and FTP server as one link.
class TOrbLink {
public:
    using TRows = std::vector<std::vector<std::string>>;
    virtual ~TOrbLink() = default;
    // Connects to the database; false when it does not answer.
    virtual bool Connect() = 0;
    // Sends a statement and gives back its rows; false with the error's
    // number and text when it fails.
    virtual bool Query(const std::string& sql, TRows& rows, int32_t& errorNo,
                       std::string& errorText) = 0;
    // The keep-alive.
    virtual void Ping() = 0;

    // The FTP client's settings: the server's port, the range of local
    // data ports, passive and binary transfers, and the time-out of a
    // connection. The host and the account are the build's own.
    struct TFtpSettings {
        int32_t Port = 21;
        int32_t DataPortLow = 4511, DataPortHigh = 4560;
        bool Passive = true, Binary = true;
        int32_t TimeoutSeconds = 15;
    };
    // A finished FTP request as the client reports it: its number, status
    // code and the server's last reply, its error (0 none) and text, and
    // what it reported: the remote directory, a file's size (-1 none).
    struct TFtpRequest {
        int32_t Number = 0;
        int32_t StatusCode = 0;
        std::string LastResponse;
        int32_t Error = 0;
        std::string ErrorText;
        bool ReportsDirectory = false;
        std::string Directory;
        int64_t FileSize = -1;
    };
    // What the client tells while it works: each finished request, the
    // session opened and closed, each with its error.
    class TFtpEvents {
    public:
        virtual ~TFtpEvents() = default;
        virtual void RequestDone(const TFtpRequest& request) = 0;
        virtual void SessionConnected(int32_t error) = 0;
        virtual void SessionClosed(int32_t error) = 0;
    };
    // Whether the FTP session is open.
    virtual bool FtpConnected() const = 0;
    // A blocking connect-and-log-in with the settings; its events go to
    // the receiver. False when the server does not take it.
    virtual bool FtpConnect(const TFtpSettings& settings, TFtpEvents& events) = 0;
    // Closes the session (QUIT).
    virtual void FtpQuit(TFtpEvents& events) = 0;
};

// A typed text made safe between the quotes of a statement.
std::string SqlEscape(const std::string& text);

// The database link.
class TOrbSqlInterface {
public:
    // Connects over the link; none: "failed ro initialize libmysql.dll",
    // not connected.
    explicit TOrbSqlInterface(std::unique_ptr<TOrbLink> link);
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
    TOrbLink::TRows Result;
    TOrbLink* Link() const { return link_.get(); }

private:
    void logError(int32_t errorNo, const std::string& errorText) const;

    std::unique_ptr<TOrbLink> link_;
    std::unique_ptr<TThreadTimer> keepAlive_;
};

// The FTP link: reachable or not, tested once when made (a connect and
// log-in, closed again), every request and session of the test written to
// "ftp.log".
class TOrbFtpInterface final : private TOrbLink::TFtpEvents {
public:
    TOrbFtpInterface(std::unique_ptr<TOrbLink> link, const std::string& logsFolder);
    TLogMsg Log;
    bool Reachable = false;

private:
    void RequestDone(const TOrbLink::TFtpRequest& request) override;
    void SessionConnected(int32_t error) override;
    void SessionClosed(int32_t error) override;

    std::unique_ptr<TOrbLink> link_;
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
    using TLinkFactory = std::function<std::unique_ptr<TOrbLink>()>;
    // The links are made by the factory (none: nothing answers).
    explicit TOrbOnline(TLinkFactory links);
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
    std::unique_ptr<TOrbLink> makeLink() const { return links_ ? links_() : nullptr; }

    TLinkFactory links_;
};
