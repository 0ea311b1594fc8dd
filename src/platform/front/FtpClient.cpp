/*
 * Drives one blocking libcurl transfer per call and turns the library's debug trace into request
 * events. Connect builds a session and runs it through perform; libcurl then calls debug, which
 * feeds outgoing lines to sent and incoming ones to received, and these fill a single current
 * request that finish hands to the caller. Perform afterwards reports what the trace left open. A
 * successful Connect keeps the session, with its open connection and request count, for Quit,
 * which runs the same handle again and destroys it.
 */
#include "platform/front/FtpClient.h"

#include <charconv>
#include <string_view>

#include "platform/front/CurlLibrary.h"

namespace plat::front {

namespace {

// Three digits, the first from 1 to 5: "220 Ready" passes, "600" and "22" do not.
bool isReplyCode(std::string_view line) {
    return line.size() >= 3 && line[0] >= '1' && line[0] <= '5' && line[1] >= '0' &&
           line[1] <= '9' && line[2] >= '0' && line[2] <= '9';
}

std::string_view withoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The directory of a 257 reply: the text between its first quote and the
// next lone one, a doubled quote standing for one.
bool quotedDirectory(std::string_view reply, std::string& directory) {
    // The reply 257 "/a""b" gives /a"b: the doubled quote adds one quote and the next lone one
    // ends the text.
    const size_t open = reply.find('"');
    if (open == std::string_view::npos) return false;
    directory.clear();
    for (size_t i = open + 1; i < reply.size(); ++i) {
        if (reply[i] != '"') {
            directory += reply[i];
        } else if (i + 1 < reply.size() && reply[i + 1] == '"') {
            directory += '"';
            ++i;
        } else {
            return true;
        }
    }
    // No closing quote: the directory keeps the partial text, and only the result tells that it is
    // not usable.
    return false;
}

}  // namespace

struct TFtpClient::TSession {
    TCurlLibrary lib;
    CURL* curl = nullptr;
    const TEvents* events = nullptr;
    int32_t requests = 0;
    // The request sent and not answered yet.
    bool pending = false;
    TRequest request;
    // The greeting came, and the connection was closed since; a reply of
    // this transfer told an error.
    bool greeted = false, closed = false, errorReplied = false;

    // The body runs before the members are destroyed, so the library is still loaded for the
    // cleanup.
    ~TSession() {
        if (curl) lib.EasyCleanup(curl);
    }

    void finish() {
        pending = false;
        if (events->RequestDone) events->RequestDone(request);
    }

    void sent(std::string_view line) {
        // A new command while the last one has no final reply: that one is told first, with status
        // 0, since there is only one request to fill.
        if (pending) finish();
        line = withoutLineEnd(line);
        request = TRequest{};
        request.Number = ++requests;
        // The verb only: the password's line carries the password.
        request.Command = std::string(line.substr(0, line.find(' ')));
        pending = true;
    }

    void received(std::string_view line) {
        line = withoutLineEnd(line);
        // A line of a reply of several lines; the last one has its code
        // and a blank (or nothing) after it.
        if (!isReplyCode(line) || (line.size() > 3 && line[3] != ' ')) return;
        int32_t code = 0;
        std::from_chars(line.data(), line.data() + 3, code);
        if (!pending) {
            // Before the first command, a reply with nothing pending is the greeting, told once.
            // Later ones that answer no command are dropped.
            if (!greeted && requests == 0) {
                greeted = true;
                if (events->SessionConnected) events->SessionConnected(0);
            }
            return;
        }
        request.StatusCode = code;
        request.LastResponse = std::string(line);
        if (code >= 400) {
            errorReplied = true;
            request.Error = code;
            // "530 Login incorrect" gives error 530 and the text after the blank. The length test
            // matters for a bare "530", where substr(4) would throw.
            request.ErrorText = std::string(line.size() > 4 ? line.substr(4) : std::string_view());
        } else if (request.Command == "PWD" && code == 257) {
            request.ReportsDirectory = quotedDirectory(line, request.Directory);
        } else if (request.Command == "SIZE" && code == 213 && line.size() > 4) {
            int64_t size = -1;
            // "213 1024" gives 1024; text that is no number leaves the -1.
            std::from_chars(line.data() + 4, line.data() + line.size(), size);
            request.FileSize = size;
        }
        finish();
    }

    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
        auto* s = static_cast<TSession*>(user);
        const std::string_view text(data, size);
        if (type == CURLINFO_HEADER_OUT)
            s->sent(text);
        else if (type == CURLINFO_HEADER_IN)
            s->received(text);
        else if (type == CURLINFO_TEXT && text.rfind("Closing connection", 0) == 0)
            s->closed = true;
        return 0;
    }
};

TFtpClient::TFtpClient() = default;

TFtpClient::~TFtpClient() = default;

// Checks characters only, so a name that passes may still not resolve. "[::1]" passes; "[]",
// "host:21" and "user@host" do not, which keeps the host from changing the other parts of the URL
// that Connect builds.
bool TFtpClient::IsHostName(const std::string& host) {
    if (host.empty()) return false;
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return false;
        for (size_t i = 1; i + 1 < host.size(); ++i) {
            const char c = host[i];
            const bool hex =
                (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!hex && c != ':' && c != '.') return false;
        }
        return true;
    }
    for (const char c : host) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum && c != '-' && c != '.') return false;
    }
    return true;
}

bool TFtpClient::perform(const TEvents& events) {
    TSession& s = *session_;
    s.events = &events;
    // These two belong to one transfer; greeted and requests carry over, so the numbers go on from
    // Connect to Quit.
    s.closed = s.errorReplied = false;
    const CURLcode rc = s.lib.EasyPerform(s.curl);
    const int32_t error = static_cast<int32_t>(rc);
    // After a refused log-in, received has already told the 530, so the library's own error for it
    // is not told a second time. With nothing pending and no error reply, a new request without a
    // command carries the failure.
    if (rc != CURLE_OK && (s.pending || !s.errorReplied)) {
        // A request the server never answered, or the connection itself.
        if (!s.pending) {
            s.request = TRequest{};
            s.request.Number = ++s.requests;
        }
        s.request.Error = error;
        s.request.ErrorText = s.lib.EasyStrerror(rc);
        s.finish();
    } else if (s.pending) {
        s.finish();
    }
    // Clearing greeted pairs each SessionClosed with one SessionConnected; a connection that
    // closes before its greeting tells neither.
    if (s.closed && s.greeted) {
        s.greeted = false;
        if (events.SessionClosed) events.SessionClosed(rc == CURLE_OK ? 0 : error);
    }
    return rc == CURLE_OK;
}

bool TFtpClient::Connect(const TSettings& o, const TEvents& events) {
    if (connected_) return true;
    if (!IsHostName(o.Host)) {
        if (events.RequestDone) {
            TRequest bad;
            bad.Number = 1;
            bad.Error = CURLE_URL_MALFORMAT;
            bad.ErrorText = "No host name: " + o.Host;
            events.RequestDone(bad);
        }
        return false;
    }
    session_ = std::make_unique<TSession>();
    TSession& s = *session_;
    // The library's load error is tested first, so EasyInit is called only when there is none.
    if (!s.lib.Error().empty() || !(s.curl = s.lib.EasyInit())) {
        if (events.RequestDone) {
            TRequest none;
            none.Number = 1;
            none.Error = CURLE_FAILED_INIT;
            none.ErrorText =
                s.lib.Error().empty() ? "The transfer could not be prepared" : s.lib.Error();
            events.RequestDone(none);
        }
        session_.reset();
        return false;
    }
    CURL* c = s.curl;
    const auto set = s.lib.EasySetopt;
    const std::string url = "ftp://" + o.Host + ":" + std::to_string(o.Port) + "/";
    set(c, CURLOPT_URL, url.c_str());
    set(c, CURLOPT_PROTOCOLS_STR, "ftp");
    // Only the given host: no proxy from the environment, and a passive
    // reply's address is replaced by the host's.
    set(c, CURLOPT_PROXY, "");
    set(c, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    set(c, CURLOPT_USERNAME, o.User.c_str());
    set(c, CURLOPT_PASSWORD, o.Password.c_str());
    if (!o.Account.empty()) set(c, CURLOPT_FTP_ACCOUNT, o.Account.c_str());
    // With the default ports this is "-:4511-4560": libcurl reads the dash as the default local
    // address and the rest as the port range. Setting the option at all selects active mode, hence
    // the test below.
    const std::string ports =
        "-:" + std::to_string(o.DataPortLow) + "-" + std::to_string(o.DataPortHigh);
    if (!o.Passive) set(c, CURLOPT_FTPPORT, ports.c_str());
    set(c, CURLOPT_TRANSFERTEXT, o.Binary ? 0L : 1L);
    // The log-in and the directory: nothing is transferred.
    set(c, CURLOPT_NOBODY, 1L);
    set(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(o.TimeoutSeconds));
    set(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(o.TimeoutSeconds));
    set(c, CURLOPT_NOSIGNAL, 1L);
    set(c, CURLOPT_VERBOSE, 1L);
    set(c, CURLOPT_DEBUGFUNCTION, &TSession::debug);
    set(c, CURLOPT_DEBUGDATA, &s);
    connected_ = perform(events);
    // A failed session is dropped at once, so a later Connect starts with a new handle and numbers
    // from 1.
    if (!connected_) session_.reset();
    return connected_;
}

void TFtpClient::Quit(const TEvents& events) {
    if (!connected_) return;
    // Cleared before the transfer, so a callback that asks Connected gets false and a nested Quit
    // returns at once.
    connected_ = false;
    // The same request again on the open session, which is then closed:
    // the library sends QUIT as it closes it.
    session_->lib.EasySetopt(session_->curl, CURLOPT_FORBID_REUSE, 1L);
    perform(events);
    session_.reset();
}

}  // namespace plat::front
