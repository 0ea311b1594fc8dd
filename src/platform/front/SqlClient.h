// A connection to a MySQL-protocol database server through the MariaDB
// client library (libmariadb), which is loaded when the first connection
// is asked for, not linked: a program that never connects needs no client
// library installed.
//
// Every call blocks until the server answers or its time-out passes. The
// connection never reads local files for the server (LOAD DATA LOCAL is
// off), and it goes only to the host it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::front {

class TSqlClient {
public:
    // Where the server is and who logs in. Port 0: the library's default.
    struct TServer {
        std::string Host;
        uint32_t Port = 0;
        std::string User, Password, Database;
        // The client flags of the handshake (the library's CLIENT_* bits).
        uint32_t Flags = 0;
        // For the connection and for each read and write.
        uint32_t TimeoutSeconds = 15;
    };
    // A result set: its rows, each field as text (a NULL field is empty).
    using TRows = std::vector<std::vector<std::string>>;

    // A connection handle of the client library; none, with the reason in
    // why, when the library cannot be loaded or gives no handle.
    static std::unique_ptr<TSqlClient> Create(std::string& why);
    // Closes the connection.
    ~TSqlClient();
    TSqlClient(const TSqlClient&) = delete;
    TSqlClient& operator=(const TSqlClient&) = delete;

    // False with the error (ErrorNo, ErrorText) when the server does not
    // take the connection.
    bool Connect(const TServer& server);
    // Sends the statement and stores its whole result (none for a
    // statement without one); false with the error.
    bool Query(const std::string& sql, TRows& rows);
    // Whether the server still answers; false with the error.
    bool Ping();
    // The last call's error: the library's number and text (0 and empty
    // after a success).
    uint32_t ErrorNo() const;
    std::string ErrorText() const;

    // The library's functions, known to Create only.
    struct TApi;
    TSqlClient(const TApi& api, void* handle) : api_(api), handle_(handle) {}

private:
    const TApi& api_;
    void* handle_;
};

}  // namespace plat::front
