// An FTP session through the transfer library (libcurl): a blocking
// connect and log-in, and QUIT, each command with the server's reply told
// to the caller as it happens. Made for testing that a server can be
// reached: it transfers nothing.
//
// The session goes only to the host it is given: no proxy of the
// environment, and the address of a passive reply is never used.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat::front {

class TFtpClient {
public:
    struct TSettings {
        // A host name or an IP address (an IPv6 one between brackets).
        std::string Host;
        int32_t Port = 21;
        std::string User, Password;
        // The ACCT text; empty: none is sent.
        std::string Account;
        // The range of local ports an active transfer listens on; unused
        // in passive mode.
        int32_t DataPortLow = 4511, DataPortHigh = 4560;
        bool Passive = true, Binary = true;
        // For the connection and for each reply.
        int32_t TimeoutSeconds = 15;
    };
    // One finished request: its number in the session (from 1), the
    // command sent ("" for the connection itself), the reply's code and
    // text (0 and empty without a reply), the error (0 none: a reply of
    // 400 and above gives its code, a failed connection the library's) and
    // its text, and, from a reply that tells them, the remote directory
    // and a file's size (-1 none).
    struct TRequest {
        int32_t Number = 0;
        std::string Command;
        int32_t StatusCode = 0;
        std::string LastResponse;
        int32_t Error = 0;
        std::string ErrorText;
        bool ReportsDirectory = false;
        std::string Directory;
        int64_t FileSize = -1;
    };
    struct TEvents {
        std::function<void(const TRequest&)> RequestDone;
        // The server's greeting arrived (error 0), and the session ended
        // (0 after QUIT, else the library's error).
        std::function<void(int32_t error)> SessionConnected, SessionClosed;
    };

    TFtpClient();
    ~TFtpClient();
    TFtpClient(const TFtpClient&) = delete;
    TFtpClient& operator=(const TFtpClient&) = delete;

    // Connects and logs in; false when the host is not a host name or an
    // address, the transfer library is missing, or the server refuses or
    // does not answer in time (told as a request with its error).
    bool Connect(const TSettings& settings, const TEvents& events);
    bool Connected() const { return connected_; }
    // Ends the session with QUIT.
    void Quit(const TEvents& events);

    // Whether the text names a host: letters, digits, "-" and "." (a name
    // or an IPv4 address), or an IPv6 address between brackets.
    static bool IsHostName(const std::string& host);

private:
    struct TSession;
    bool perform(const TEvents& events);

    std::unique_ptr<TSession> session_;
    bool connected_ = false;
};

}  // namespace plat::front
