/*
 * Reaches the MySQL C functions through a table of pointers bound at run time, so the header's
 * types serve only to compile the calls. Create fills the table on its first call and pairs it
 * with a new connection handle, and the client's methods then work on that handle through the
 * table. Connect has to succeed before Query or Ping can reach a server. Failures come back as
 * false, and the details stay in the handle for ErrorNo and ErrorText.
 */
#include "platform/front/SqlClient.h"

#include <mysql.h>

#include "platform/front/SharedLibrary.h"

namespace plat::front {

// The functions of the client library the connection uses, found once.
struct TSqlClient::TApi {
    TApi() : lib("libmariadb.so.3", "The database client library") {
        lib.Bind(Init, "mysql_init");
        lib.Bind(Options, "mysql_options");
        lib.Bind(RealConnect, "mysql_real_connect");
        lib.Bind(RealQuery, "mysql_real_query");
        lib.Bind(StoreResult, "mysql_store_result");
        lib.Bind(FieldCount, "mysql_field_count");
        lib.Bind(NumFields, "mysql_num_fields");
        lib.Bind(FetchRow, "mysql_fetch_row");
        lib.Bind(FetchLengths, "mysql_fetch_lengths");
        lib.Bind(FreeResult, "mysql_free_result");
        lib.Bind(Errno, "mysql_errno");
        lib.Bind(Error, "mysql_error");
        lib.Bind(PingServer, "mysql_ping");
        lib.Bind(Close, "mysql_close");
    }

    TSharedLibrary lib;
    MYSQL* (*Init)(MYSQL*) = nullptr;
    int (*Options)(MYSQL*, enum mysql_option, const void*) = nullptr;
    MYSQL* (*RealConnect)(MYSQL*, const char*, const char*, const char*, const char*, unsigned int,
                          const char*, unsigned long) = nullptr;
    int (*RealQuery)(MYSQL*, const char*, unsigned long) = nullptr;
    MYSQL_RES* (*StoreResult)(MYSQL*) = nullptr;
    unsigned int (*FieldCount)(MYSQL*) = nullptr;
    unsigned int (*NumFields)(MYSQL_RES*) = nullptr;
    MYSQL_ROW (*FetchRow)(MYSQL_RES*) = nullptr;
    unsigned long* (*FetchLengths)(MYSQL_RES*) = nullptr;
    void (*FreeResult)(MYSQL_RES*) = nullptr;
    unsigned int (*Errno)(MYSQL*) = nullptr;
    const char* (*Error)(MYSQL*) = nullptr;
    int (*PingServer)(MYSQL*) = nullptr;
    void (*Close)(MYSQL*) = nullptr;
};

namespace {

MYSQL* mysqlOf(void* handle) {
    return static_cast<MYSQL*>(handle);
}

}  // namespace

std::unique_ptr<TSqlClient> TSqlClient::Create(std::string& why) {
    // Loaded once a process and kept: the library's own start-up runs once.
    static const TApi api;
    // Checked before any pointer is called. The table is static, so a failed load is not tried
    // again: later calls return the same reason.
    if (!api.lib.Error().empty()) {
        why = api.lib.Error();
        return nullptr;
    }
    MYSQL* handle = api.Init(nullptr);
    if (!handle) {
        why = "The database client library gave no connection handle";
        return nullptr;
    }
    // The client keeps a reference to the static table and owns the handle, which its destructor
    // closes.
    return std::make_unique<TSqlClient>(api, handle);
}

TSqlClient::~TSqlClient() {
    api_.Close(mysqlOf(handle_));
}

bool TSqlClient::Connect(const TServer& s) {
    MYSQL* m = mysqlOf(handle_);
    const unsigned int timeout = s.TimeoutSeconds;
    // Options act on the coming connection, so they are set before RealConnect. Each takes the
    // address of an unsigned int, not the number itself.
    api_.Options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    api_.Options(m, MYSQL_OPT_READ_TIMEOUT, &timeout);
    api_.Options(m, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
    // A server may ask the client for any file of its machine; none is
    // given.
    const unsigned int noLocalFiles = 0;
    api_.Options(m, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);
    return api_.RealConnect(m, s.Host.c_str(), s.User.c_str(), s.Password.c_str(),
                            s.Database.c_str(), s.Port, nullptr, s.Flags) != nullptr;
}

bool TSqlClient::Query(const std::string& sql, TRows& rows) {
    rows.clear();
    MYSQL* m = mysqlOf(handle_);
    if (api_.RealQuery(m, sql.data(), static_cast<unsigned long>(sql.size())) != 0) return false;
    // Copies the whole result to the client, which leaves the connection free for the next
    // statement.
    MYSQL_RES* result = api_.StoreResult(m);
    // No result: a statement without rows, or a failure to read them.
    if (!result) return api_.FieldCount(m) == 0;
    const unsigned int fields = api_.NumFields(result);
    while (MYSQL_ROW row = api_.FetchRow(result)) {
        // The lengths belong to the row just fetched, so they are asked for again on each pass.
        // They keep zero bytes inside a field: the bytes a, 0, b with length 3 stay three bytes
        // long.
        const unsigned long* lengths = api_.FetchLengths(result);
        std::vector<std::string>& out = rows.emplace_back();
        out.reserve(fields);
        for (unsigned int f = 0; f < fields; ++f)
            out.emplace_back(row[f] ? std::string(row[f], lengths[f]) : std::string());
    }
    // The fields were copied into strings, so rows stays valid after this.
    api_.FreeResult(result);
    return true;
}

bool TSqlClient::Ping() {
    return api_.PingServer(mysqlOf(handle_)) == 0;
}

uint32_t TSqlClient::ErrorNo() const {
    return api_.Errno(mysqlOf(handle_));
}

std::string TSqlClient::ErrorText() const {
    const char* text = api_.Error(mysqlOf(handle_));
    // Copied at once, because the text belongs to the handle and a later call may overwrite it.
    return text ? text : "";
}

}  // namespace plat::front
