/*
 * Logs a player in to an online account: it finds the account by e-mail in a database, compares
 * the typed password's digest with the stored one, and can remember the log-in in the options.
 * TOrbOnline drives this: Login makes the database link, then the FTP link, and goes on when the
 * first is connected and the second was found reachable. TOrbSqlInterface keeps one result set,
 * which TOrbMultiPlayerUser copies into its fields and then frees. Small adapters over the
 * platform's clients stand behind the two links. Disconnect and Logout drop the links, so the next
 * Login makes new ones.
 */
#include "shell/UOrbMultiplayer.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/UMD5.h"
#include "foundation/UProfiler.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UThreadTimer.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbDxComponents.h"

namespace {

constexpr int32_t keepAliveMs = 60000;
// A keep-alive slower than this warns that the connection is slow.
constexpr int64_t slowPingMs = 3000;
constexpr const char* serviceDatabase = "netprod";
constexpr int32_t slotLoginEmail = 427;
constexpr int32_t slotLoginPassword = 428;
// LoadByEmail reads columns 0 to 16 by position, so a shorter row is refused before it is read. A
// field added there needs this count raised with it.
constexpr size_t userColumns = 17;

// Reads the number at the start of the text, whatever the locale. from_chars leaves v alone when
// it finds no number or one out of range, so those cases, and an empty text, give 0; "12.5x" gives
// 12.5.
double realOf(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

int32_t intOf(const std::string& text) {
    return StrToIntSafe(text, true, 0);
}

std::string nowText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // This form fills the caller's own buffer, where localtime would share a static one between
    // threads. The text made below takes 19 characters, which fits in 32 with its end mark.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
    return text;
}

}  // namespace

TLogMsg::TLogMsg(std::string path) : path_(std::move(path)) {
    plat::writeFile(path_, std::string());
}

void TLogMsg::Write(const std::string& message) {
    plat::appendFile(path_, nowText() + ": " + message + "\r\n");
}

// Adds no quotes of its own: the caller writes them around the result. Both kinds are escaped,
// since HasOrders quotes with ' and LoadByEmail with ". The text it's comes out as it\'s, five
// characters for four. The wildcards % and _ pass unchanged, so the result does not suit a LIKE
// pattern.
std::string SqlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) switch (c) {
            case '\0':
                out += "\\0";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\x1a':
                out += "\\Z";
                break;
            // The backslash is escaped along with the quotes, or a text ending in one would
            // swallow the closing quote of the statement.
            case '\\':
            case '\'':
            case '"':
                out += '\\';
                out += c;
                break;
            default:
                out += c;
        }
    return out;
}

// ---------------------------------------------------------------------------
// The links of the program

namespace {

// client_ is used without a test, so it must not be null; MakeServiceSqlLink returns before making
// the link when there is no client.
class TServiceSqlLink final : public TOrbSqlLink {
public:
    explicit TServiceSqlLink(std::unique_ptr<plat::front::TSqlClient> client)
        : client_(std::move(client)) {}
    bool Connect(const TServer& server, int32_t& errorNo, std::string& errorText) override {
        return check(client_->Connect(server), errorNo, errorText);
    }
    bool Query(const std::string& sql, TRows& rows, int32_t& errorNo,
               std::string& errorText) override {
        return check(client_->Query(sql, rows), errorNo, errorText);
    }
    bool Ping(int32_t& errorNo, std::string& errorText) override {
        return check(client_->Ping(), errorNo, errorText);
    }

private:
    // The client holds its last error itself. It is copied out on failure; on success the caller's
    // two variables stay as they were.
    bool check(bool ok, int32_t& errorNo, std::string& errorText) const {
        if (!ok) {
            errorNo = static_cast<int32_t>(client_->ErrorNo());
            errorText = client_->ErrorText();
        }
        return ok;
    }

    std::unique_ptr<plat::front::TSqlClient> client_;
};

class TServiceFtpLink final : public TOrbFtpLink {
public:
    bool Connected() const override { return client_.Connected(); }
    bool Connect(const TSettings& settings, const TEvents& events) override {
        return client_.Connect(settings, events);
    }
    void Quit(const TEvents& events) override { client_.Quit(events); }

private:
    plat::front::TFtpClient client_;
};

}  // namespace

// A null return is an expected outcome: TOrbSqlInterface accepts a null link and logs the reason
// given in why.
std::unique_ptr<TOrbSqlLink> MakeServiceSqlLink(std::string& why) {
    std::unique_ptr<plat::front::TSqlClient> client = plat::front::TSqlClient::Create(why);
    if (!client) return nullptr;
    return std::make_unique<TServiceSqlLink>(std::move(client));
}

// The client is a plain member of the link, not something created apart, so unlike the database
// link this one is never null.
std::unique_ptr<TOrbFtpLink> MakeServiceFtpLink() {
    return std::make_unique<TServiceFtpLink>();
}

// ---------------------------------------------------------------------------
// The database link

TOrbSqlInterface::TOrbSqlInterface(std::unique_ptr<TOrbSqlLink> link, const std::string& why)
    : link_(std::move(link)) {
    AddToLog({"TOrbSqlInterface", "Initializing MySQL DLL"}, lsInfo, loPadFirst, MainChannel);
    // Each early return below leaves Connected false and makes no timer. The object can still be
    // used: Query and HasOrders then answer false without touching the link.
    if (!link_) {
        AddToLog({"TOrbSqlInterface", "failed ro initialize libmysql.dll", why}, lsCritical,
                 loPadFirst, MainChannel);
        return;
    }
    AddToLog({"TOrbSqlInterface", "libmysql.dll loaded"}, lsInfo, loPadFirst, MainChannel);
    const TSettings& o = Settings();
    if (o.mpDatabaseHost.empty()) {
        // No server named: nothing is sent anywhere.
        AddToLog({"TOrbSqlInterface", "No database server is set (option \"mpDatabaseHost\")"},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    TOrbSqlLink::TServer server;
    server.Host = o.mpDatabaseHost;
    // A negative port is sent as 0 because the cast alone would turn -1 into 4294967295.
    server.Port = o.mpDatabasePort > 0 ? static_cast<uint32_t>(o.mpDatabasePort) : 0;
    server.User = o.mpDatabaseUser;
    server.Password = o.mpDatabasePass;
    server.Database = serviceDatabase;
    server.Flags = ClientFlags;
    int32_t errorNo = 0;
    std::string errorText;
    if (!link_->Connect(server, errorNo, errorText)) {
        logError(errorNo, errorText);
        return;
    }
    AddToLog({"TOrbSqlInterface", "SQL Connection Done"}, lsInfo, loPadFirst, MainChannel);
    Connected = true;
    // Connected is set before the timer starts, because keepAlive returns at once without it, and
    // the interval and handler are in place before the timer is enabled.
    keepAlive_ = std::make_unique<TThreadTimer>();
    keepAlive_->SetInterval(keepAliveMs);
    // The handler holds this, so the object must stay at its address; the deleted copy operations
    // rule out moving it as well.
    keepAlive_->OnTimer = [this](TThreadTimer&) { keepAlive(); };
    keepAlive_->SetEnabled(true);
}

TOrbSqlInterface::~TOrbSqlInterface() {
    AddToLog({"TOrbSqlInterface", "Free MySQL DLL"}, lsInfo, loPadFirst, MainChannel);
    // The timer first: no tick may reach a closed link.
    keepAlive_.reset();
    link_.reset();
}

// A failed ping is logged but Connected stays true, so the next tick simply tries again.
void TOrbSqlInterface::keepAlive() {
    if (!link_ || !Connected) return;
    int32_t errorNo = 0;
    std::string errorText;
    // The steady clock does not jump when the system time is set, so the difference is real
    // elapsed time. A ping of 2999 ms passes in silence, one of 3000 ms is warned of.
    const auto start = std::chrono::steady_clock::now();
    if (!link_->Ping(errorNo, errorText)) {
        logError(errorNo, errorText);
        return;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    // The server answers, slowly: every statement of the panel's refresh
    // will block the window as long.
    if (ms >= slowPingMs)
        AddToLog({"TOrbSqlInterface",
                  "Attention your internet connection is slow : ", std::to_string(ms) + " ms"},
                 lsWarning, loPadFirst, MainChannel);
}

void TOrbSqlInterface::logError(int32_t errorNo, const std::string& errorText) const {
    AddToLog({"TOrbSqlInterface", "Error " + std::to_string(errorNo) + " : " + errorText}, lsError,
             loPadFirst, MainChannel);
}

// Replaces the rows of the statement before, so references into the old Result must not be used
// after this call. True with no rows means that the statement worked and matched nothing, so
// callers test Result as well. Without a connection it returns false and logs nothing.
bool TOrbSqlInterface::Query(const std::string& sql) {
    Result.clear();
    if (!link_ || !Connected) return false;
    int32_t errorNo = 0;
    std::string errorText;
    if (!link_->Query(sql, Result, errorNo, errorText)) {
        // Drops whatever rows a failed call may have left, so that false always comes with an
        // empty Result.
        Result.clear();
        logError(errorNo, errorText);
        return false;
    }
    return true;
}

// Works through the shared Result and empties it, so rows kept from an earlier Query are lost.
// False stands for no order, no connection and a failed statement alike.
bool TOrbSqlInterface::HasOrders(const std::string& userKey) {
    if (!Connected) return false;
    const bool any =
        Query("SELECT * FROM orb_ord_list WHERE userkey='" + SqlEscape(userKey) + "'") &&
        !Result.empty();
    FreeResult();
    return any;
}

// ---------------------------------------------------------------------------
// The FTP link

TOrbFtpLink::TSettings TOrbFtpInterface::ServiceSettings() {
    const TSettings& o = Settings();
    TOrbFtpLink::TSettings s;
    // Only the host falls back to the database's; the port and the account stay those of the FTP
    // options even then.
    s.Host = o.mpFtpHost.empty() ? o.mpDatabaseHost : o.mpFtpHost;
    s.Port = o.mpFtpPort;
    s.User = o.mpFtpUser;
    s.Password = o.mpFtpPass;
    return s;
}

// Runs the whole reachability test while the object is being made, so the caller waits for it. The
// handlers hold this, so the object must stay where it was built; TOrbOnline keeps it behind a
// pointer.
TOrbFtpInterface::TOrbFtpInterface(std::unique_ptr<TOrbFtpLink> link, const std::string& logsFolder)
    : Log(logsFolder + "\\ftp.log"), link_(std::move(link)) {
    // The handlers are set first because Connect and Quit are handed events_ and report through
    // it.
    events_.RequestDone = [this](const TOrbFtpLink::TRequest& r) { requestDone(r); };
    events_.SessionConnected = [this](int32_t error) {
        Log.Write("!! Session Connected, error = " + std::to_string(error));
    };
    events_.SessionClosed = [this](int32_t error) {
        Log.Write("!! Session Closed, error = " + std::to_string(error));
    };
    Log.Write("!! Client Created");
    const TOrbFtpLink::TSettings settings = ServiceSettings();
    Log.Write("!! Client Init Done");
    // No server named: nothing is sent anywhere.
    if (!link_ || settings.Host.empty()) return;
    // A session already open counts as reachable without a second connect. Reachable keeps this
    // one answer and is not refreshed later, even if the server goes away.
    Reachable = link_->Connected() || link_->Connect(settings, events_);
    if (Reachable) link_->Quit(events_);
}

void TOrbFtpInterface::requestDone(const TOrbFtpLink::TRequest& request) {
    Log.Write("-> Request " + std::to_string(request.Number) + " Done.");
    Log.Write("-> StatusCode = " + std::to_string(request.StatusCode));
    Log.Write("-> LastResponse was : '" + request.LastResponse + "'");
    if (request.Error != 0)
        Log.Write("Error = " + std::to_string(request.Error) + " (" + request.ErrorText + ")");
    else
        Log.Write("No error");
    if (request.Error == 0 && request.ReportsDirectory)
        Log.Write("-> Directory is \"" + request.Directory + "\"");
    // A size of 0 still gets its line, as for an empty file; a negative value gets none.
    if (request.FileSize >= 0)
        Log.Write("-> File size is " + std::to_string(request.FileSize) + " bytes");
}

// ---------------------------------------------------------------------------
// The user record

void TOrbMultiPlayerUser::Clear() {
    *this = TOrbMultiPlayerUser{};
}

// Without a connection the old record stays as it was. With one it is cleared first, so a failure
// after that leaves Id at 0, which Login takes as not found. When several rows match, the first is
// used.
void TOrbMultiPlayerUser::LoadByEmail(const std::string& email, TOrbSqlInterface& sql) {
    if (!sql.Connected) return;
    Clear();
    if (!sql.Query("Select * from orb_user_list where user_email=\"" + SqlEscape(email) + "\"")) {
        sql.FreeResult();
        return;
    }
    if (sql.Result.empty()) return;
    // This refers into sql.Result, as keys does below, so every field must be copied before
    // FreeResult is called at the end.
    const std::vector<std::string>& row = sql.Result.front();
    if (row.size() < userColumns) {
        AddToLog({"TOrbMultiPlayerUser", "Incorrect User email :", email}, lsError, loPadFirst,
                 MainChannel);
        sql.FreeResult();
        return;
    }
    // The fields are taken by position, so they depend on the column order that the select of *
    // gives.
    Id = intOf(row[0]);
    Active = row[1] == "1";
    Email = row[2];
    PasswordDigest = row[3];
    RegDate = realOf(row[4]);
    LastVisit = realOf(row[5]);
    TimeZone = realOf(row[6]);
    Language = intOf(row[7]);
    BirthDate = realOf(row[8]);
    RealName = row[9];
    Pseudo = row[10];
    PlayedGames = intOf(row[11]);
    WonGames = intOf(row[12]);
    LostGames = intOf(row[13]);
    Country = row[14];
    Level = intOf(row[15]);
    // Splits the last column at each bar. "a||b|" gives "a", an empty key and "b": the bar at the
    // end adds nothing, because from then equals the size. An empty column gives no keys.
    size_t from = 0;
    const std::string& keys = row[16];
    while (from < keys.size()) {
        const size_t bar = keys.find('|', from);
        const size_t to = bar == std::string::npos ? keys.size() : bar;
        Keys.push_back(keys.substr(from, to - from));
        from = to + 1;
    }
    sql.FreeResult();
}

bool TOrbMultiPlayerUser::CheckPassword(const std::string& typed) const {
    TMD5Digest stored;
    // The order matters: MD5FromHex fills stored, and && keeps MD5Match from comparing it when the
    // parse failed.
    return MD5FromHex(PasswordDigest, stored) && MD5Match(MD5String(typed), stored);
}

// ---------------------------------------------------------------------------
// Log-in and log-out

TOrbOnline::TOrbOnline(TSqlFactory sql, TFtpFactory ftp)
    : sqlLinks_(std::move(sql)), ftpLinks_(std::move(ftp)) {}

TOrbOnline::~TOrbOnline() = default;

void TOrbOnline::Login(TOrbDxComponentList& widgets) {
    if (!User) return;
    User->Clear();
    // The links outlive a single attempt: after a wrong password the next Login uses them again,
    // while Disconnect drops them so that the next one connects afresh.
    if (!Sql) {
        std::string why;
        // An empty factory gives a null link, which the constructor logs and leaves unconnected,
        // so the test below covers that case too.
        std::unique_ptr<TOrbSqlLink> link = sqlLinks_ ? sqlLinks_(why) : nullptr;
        Sql = std::make_unique<TOrbSqlInterface>(std::move(link), why);
    }
    // Disconnect frees Sql and Ftp, so Login must return with it and not touch either afterwards.
    if (!Sql->Connected) return Disconnect(2);
    if (!Ftp)
        Ftp = std::make_unique<TOrbFtpInterface>(ftpLinks_ ? ftpLinks_() : nullptr,
                                                 GlobVar().LogsPath);
    if (!Ftp->Reachable) return Disconnect(2);
    const std::string email = DataSet().Get(slotLoginEmail);
    User->LoadByEmail(email, *Sql);
    // No row, a failed query and a row that is too short all leave Id at 0 and end here.
    if (User->Id == 0) {
        plat::Dialogs().MessageDlg("User email not registered !", plat::DlgType::Custom,
                                   {plat::DlgButton::Ok}, plat::DlgButton::Ok);
        return Disconnect(1);
    }
    const std::string password = DataSet().Get(slotLoginPassword);
    if (!User->CheckPassword(password)) {
        // The record was filled before the password was checked, so it is emptied again: a
        // non-zero Id would stand for a player logged in. The links stay open for another try.
        User->Clear();
        plat::Dialogs().MessageDlg("Incorrect Password !", plat::DlgType::Custom,
                                   {plat::DlgButton::Ok}, plat::DlgButton::Ok);
        return;
    }
    GameStates().SetRegisterWin(false);
    // A missing widget counts as an unticked box.
    const TOrbDxComponent* remember =
        widgets.GetComponentByName("GUIRegisterWin.cbRememberMe", false);
    if (remember && remember->IsChecked()) {
        // The password is remembered as its digest only.
        Settings().MultiplayerLogin = email;
        Settings().MultiplayerPass = MD5Print(MD5String(password));
        // WriteSetting is given just the option's name, so the new value has to be in Settings()
        // before the call.
        USettings::WriteSetting("General.opt", "MultiplayerLogin");
        USettings::WriteSetting("General.opt", "MultiplayerPass");
    }
}

void TOrbOnline::Disconnect(int32_t reason) {
    if (reason == 2)
        AddToLog({"#LOC-Multiplayer Mode",
                  "No response from the server !\n\rPlease verify your internet connexion"},
                 lsError, loPadFirst, MainChannel);
    // Freeing Sql runs its destructor, which stops the keep-alive before the link closes. A reset
    // of an absent link does nothing, so Disconnect can be called at any stage of Login.
    Sql.reset();
    Ftp.reset();
    if (User) User->Clear();
    if (reason != 1) GameStates().ReturnToMainMenu();
}

void TOrbOnline::Logout() {
    if (User) User->Clear();
    Sql.reset();
    Ftp.reset();
    // Unlike Disconnect, a log-out also forgets the remembered log-in. The options are emptied
    // before they are written, or the old values would be written back.
    Settings().MultiplayerLogin.clear();
    Settings().MultiplayerPass.clear();
    USettings::WriteSetting("General.opt", "MultiplayerLogin");
    USettings::WriteSetting("General.opt", "MultiplayerPass");
    GameStates().SetYesNoDialog(false);
}
