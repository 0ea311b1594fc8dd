// The update check over a small HTTP server of the test's own on
// 127.0.0.1: the lists it accepts and refuses, the limits of the fetch
// (time-out, size cap, web addresses only), the simple update that reads
// nothing, and the updater started with the program's process ID.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/front/RSSParser.h"
#include "settings/USettings.h"
#include "shell/UUpdateCommand.h"
#include "support/TestSupport.h"

namespace {

// Answers every request with one reply, or never answers (the connection
// is held open until the server ends). Counts the connections it took.
class LocalHttpServer {
public:
    enum class Mode { Answer, NoLength, Silent };

    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back for Url(). The thread starts last, once the socket listens, so a client may connect as
    // soon as the constructor returns. If a socket call fails, port_ stays 0 and no thread runs.
    explicit LocalHttpServer(std::string reply, Mode mode = Mode::Answer,
                             std::string status = "200 OK")
        : reply_(std::move(reply)), status_(std::move(status)), mode_(mode) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The flag is set first, then the thread is joined, and the descriptors are closed last,
    // because serve() uses fd_ and held_ until the join returns.
    ~LocalHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (const int c : held_) ::close(c);
        ::close(fd_);
    }
    std::string Url(const std::string& path = "/xml/versions.xml") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }
    // Counts accepted connections, including those that get no reply. It is atomic because the
    // server thread raises it while the test reads it.
    int Requests() const { return requests_.load(); }

private:
    // Runs on the server's own thread and handles one connection at a time, so replies come in the
    // order the connections were taken.
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The wait ends after 20 ms without a client, so that stop_ is looked at again; a
            // blocking accept would keep the destructor waiting in join.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            ++requests_;
            if (mode_ == Mode::Silent) {
                // Filled by the server thread and read by the destructor after the join, so it
                // needs no lock.
                held_.push_back(c);
                continue;
            }
            // The request is read before the reply is sent: closing a socket with unread input can
            // reset the connection, and the client could then lose the end of the reply.
            readRequest(c);
            std::string head = "HTTP/1.1 " + status_ + "\r\nConnection: close\r\n";
            // In NoLength mode the size is not announced, and the client learns the end of the
            // body from the close of the connection.
            if (mode_ == Mode::Answer)
                head += "Content-Length: " + std::to_string(reply_.size()) + "\r\n";
            const std::string all = head + "\r\n" + reply_;
            // The client may hang up early (a refused size): no signal.
            for (size_t sent = 0; sent < all.size();) {
                // send may take just a part of a large reply, such as the list of over 2 MB, so
                // the loop goes on from the bytes already sent.
                const ssize_t n = ::send(c, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(c);
        }
    }
    // Reads up to the blank line that ends the request's headers. The search runs over all that
    // has been gathered, since the four bytes may be split between two reads. It gives up when the
    // client closes or an error occurs.
    static void readRequest(int c) {
        std::string got;
        char buf[1024];
        while (got.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            got.append(buf, static_cast<size_t>(n));
        }
    }

    std::string reply_, status_;
    Mode mode_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::vector<int> held_;
    std::thread thread_;
};

// Builds one list entry with the name as its element; the text is put in unescaped. entry("Qaz",
// "1.0", "u") gives <Qaz><version>1.0</version><url>u</url></Qaz>.
std::string entry(const std::string& name, const std::string& version, const std::string& url) {
    return "<" + name + "><version>" + version + "</version><url>" + url + "</url></" + name + ">";
}
std::string list(const std::string& entries, const std::string& top = "Qelmo") {
    return "<?xml version=\"1.0\"?>\n<" + top + ">\n" + entries + "\n</" + top + ">\n";
}

// Sets the address and both time-outs and leaves the size cap at the parser's own default, which
// the size test below meets as 1048576 bytes.
TRSSParser::TOptions at(const LocalHttpServer& server) {
    TRSSParser::TOptions o;
    o.Url = server.Url();
    o.ConnectTimeoutMs = 2000;
    o.TotalTimeoutMs = 5000;
    return o;
}

bool noPage(const std::string&) {
    ADD_FAILURE() << "the page is opened only with simple updating";
    return false;
}

// Members are built in order and destroyed in reverse, so the log capture begins after the fresh
// process state is set up and ends before it is torn down.
struct VersionList : ::testing::Test {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
};

// The running version is "1.0" in each case. An entry with that version does not end the search:
// with 1.0 followed by 1.1, the second is offered. A list without a usable entry for the game
// means "not available", while a broken entry or document means "can not check".
TEST_F(VersionList, TheListDecidesWhatIsOffered) {
    const std::string pkg = "https://www.example.org/pkg/orb.zip";
    struct Case {
        const char* what;
        std::string reply;
        TUpdateOutcome outcome;
        std::string newer;
    } cases[] = {
        {"the current version", list(entry("Wen", "2.0", pkg) + entry("Qaz", "1.0", pkg)),
         TUpdateOutcome::NotAvailable, ""},
        {"two entries of the game, the first current",
         list(entry("Qaz", "1.0", pkg) + entry("Qaz", "1.1", pkg)), TUpdateOutcome::Available,
         "1.1"},
        {"another top-level element", list(entry("Qaz", "1.1", pkg), "Versions"),
         TUpdateOutcome::NotAvailable, ""},
        {"an empty version element", list("<Qaz><version></version><url>" + pkg + "</url></Qaz>"),
         TUpdateOutcome::CanNotCheck, ""},
        {"an empty url element", list("<Qaz><version>1.1</version><url/></Qaz>"),
         TUpdateOutcome::CanNotCheck, ""},
        // Offered with no package: nothing to hand the updater.
        {"an entry without its elements", list("<Qaz/>"), TUpdateOutcome::CanNotCheck, ""},
        {"a package that is a file", list(entry("Qaz", "1.1", "file:///etc/passwd")),
         TUpdateOutcome::CanNotCheck, ""},
        {"malformed XML", "<Qelmo><Qaz>", TUpdateOutcome::CanNotCheck, ""},
        {"an empty document", "", TUpdateOutcome::CanNotCheck, ""},
    };
    for (const Case& c : cases) {
        // A new server for each case starts its count at 0, so a count of 1 proves that one check
        // makes exactly one request.
        LocalHttpServer server(c.reply);
        const TUpdateCheck check = CheckForUpdate(false, "", "1.0", at(server), noPage);
        EXPECT_EQ(check.Outcome, c.outcome) << c.what;
        EXPECT_EQ(check.Newer.Version, c.newer) << c.what;
        EXPECT_EQ(server.Requests(), 1) << c.what;
    }
    LocalHttpServer missing("gone", LocalHttpServer::Mode::Answer, "404 Not Found");
    EXPECT_EQ(CheckForUpdate(false, "", "1.0", at(missing), noPage).Outcome,
              TUpdateOutcome::CanNotCheck);
}

// The entries are the root's nodes, in document order; without a "Qelmo"
// element the document's own nodes are the entries; the ones read before a
// failure stay.
TEST_F(VersionList, EntriesAreTheRootsNodesInOrder) {
    // Flattens each entry to "name=version,url", so that one comparison covers order, names and
    // empty fields.
    const auto names = [](const TRSSParser& p) {
        std::vector<std::string> n;
        for (const TVersion& v : p.Versions) n.push_back(v.Name + "=" + v.Version + "," + v.Url);
        return n;
    };
    TRSSParser p;
    // A comment node counts as an entry, named "#comment" and without values. Unknown children
    // such as extra are skipped, and a missing url leaves the field empty without failing the
    // read.
    ASSERT_TRUE(p.ReadDocument(list(entry("Wen", "3", "u") + "<!-- note -->" +
                                    "<Qaz><extra>x</extra><version>4</version></Qaz>")));
    EXPECT_EQ(names(p), (std::vector<std::string>{"Wen=3,u", "#comment=,", "Qaz=4,"}));

    TRSSParser other;
    // With another root, the XML declaration and the root element are themselves the entries. The
    // Qaz inside "Other" is not reached.
    ASSERT_TRUE(other.ReadDocument(list(entry("Qaz", "4", "u"), "Other")));
    EXPECT_EQ(names(other), (std::vector<std::string>{"xml=,", "Other=,"}));

    TRSSParser failing;
    // An empty version element fails the read, unlike a missing one. Qaz is in the list by then,
    // with its name but no values, and Wen before it is kept whole.
    EXPECT_FALSE(failing.ReadDocument(list(entry("Wen", "3", "u") + "<Qaz><version/></Qaz>")));
    EXPECT_EQ(names(failing), (std::vector<std::string>{"Wen=3,u", "Qaz=,"}));
}

// Simple updating hands the patch page to the browser (its "\" turned
// "/") and never reads the list; an address that is not a web address is
// not handed on.
TEST_F(VersionList, SimpleUpdatingOpensThePageWithoutARequest) {
    // The list offers version 9 to a program at "1.0", so reading it would lead to another outcome
    // and show up in the request count.
    LocalHttpServer server(list(entry("Qaz", "9", "https://www.example.org/p.zip")));
    std::vector<std::string> opened;
    const auto opener = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_EQ(
        CheckForUpdate(true, "https:\\\\www.example.org\\orb\\news.html", "1.0", at(server), opener)
            .Outcome,
        TUpdateOutcome::PageOpened);
    for (const char* page : {"file:\\\\\\etc\\passwd", "javascript:alert(1)", "--help", ""})
        EXPECT_EQ(CheckForUpdate(true, page, "1.0", at(server), opener).Outcome,
                  TUpdateOutcome::PageNotOpened)
            << page;
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.org/orb/news.html"});
    EXPECT_EQ(server.Requests(), 0);
}

// A server that never answers ends in the total time-out; a list past the
// size cap is refused, whether its size is announced or not: both fail as
// a network failure does.
TEST_F(VersionList, TheFetchIsBoundedInTimeAndSize) {
    LocalHttpServer silent("", LocalHttpServer::Mode::Silent);
    TRSSParser::TOptions o = at(silent);
    // Connecting to the loopback server succeeds at once, so the connect time-out of 2000 ms plays
    // no part and the 200 ms total ends the wait.
    o.TotalTimeoutMs = 200;
    TRSSParser p(o);
    EXPECT_FALSE(p.Load());
    EXPECT_NE(p.LastError.find("Timeout"), std::string::npos) << p.LastError;
    EXPECT_EQ(CheckForUpdate(false, "", "1.0", o, noPage).Outcome, TUpdateOutcome::CanNotCheck);

    // 2 << 20 is 2097152 bytes of filling, twice the cap. It sits inside an XML comment, so the
    // list stays well formed and its size is the sole ground for refusing it.
    const std::string big = list(entry("Qaz", "1.1", "https://www.example.org/p.zip") + "<!--" +
                                 std::string(2 << 20, 'x') + "-->");
    for (const auto mode : {LocalHttpServer::Mode::Answer, LocalHttpServer::Mode::NoLength}) {
        LocalHttpServer server(big, mode);
        TRSSParser large(at(server));
        EXPECT_FALSE(large.Load());
        EXPECT_NE(large.LastError.find("larger than 1048576 bytes"), std::string::npos)
            << large.LastError;
        // A refused body leaves no entries at all, although the offer stands at its very start,
        // well within the cap.
        EXPECT_TRUE(large.Versions.empty());
    }
    // Just below the cap is read.
    LocalHttpServer fits(list(entry("Qaz", "1.1", "https://www.example.org/p.zip")));
    TRSSParser::TOptions small = at(fits);
    // The cap is set to the exact length of the body, so a list of MaxBytes bytes is still
    // accepted.
    small.MaxBytes = list(entry("Qaz", "1.1", "https://www.example.org/p.zip")).size();
    EXPECT_TRUE(TRSSParser(small).Load());
}

TEST_F(VersionList, OnlyWebAddressesAreFetchedOrHandedOn) {
    LocalHttpServer server(list(entry("Qaz", "1.1", "https://www.example.org/p.zip")));
    // The addresses with another scheme, or none, carry the live server's port, so an attempt to
    // fetch them would raise its request count.
    const std::string port = std::to_string(server.Port());
    for (const std::string& url :
         {std::string("file:///etc/hosts"), "ftp://127.0.0.1:" + port + "/x",
          "gopher://127.0.0.1:" + port + "/x", "127.0.0.1:" + port + "/x",
          "telnet://127.0.0.1:" + port}) {
        TRSSParser::TOptions o = at(server);
        o.Url = url;
        TRSSParser p(o);
        EXPECT_FALSE(p.Load()) << url;
    }
    EXPECT_EQ(server.Requests(), 0);
    // Upper case is the same scheme.
    TRSSParser::TOptions o = at(server);
    // Cuts the four letters "http" and puts "HTTP" in their place; the rest, from "://" on, is
    // unchanged.
    o.Url = "HTTP" + o.Url.substr(4);
    EXPECT_TRUE(TRSSParser(o).Load());

    // Beyond the scheme, an address needs a host that is not empty and may hold no blank or line
    // break. A leading blank is refused, not trimmed.
    for (const auto& [url, ok] :
         std::vector<std::pair<std::string, bool>>{{"https://www.example.org/a?b=c", true},
                                                   {"http://h", true},
                                                   {"https://", false},
                                                   {"http:///path", false},
                                                   {"http://a b", false},
                                                   {"http://a\nb", false},
                                                   {"mailto:a@example.org", false},
                                                   {" http://h", false}})
        EXPECT_EQ(IsWebAddress(url), ok) << url;
    EXPECT_FALSE(OpenWebPage("file:///etc/passwd"));
}

// The updater gets the package's address, the program folder, "/exec",
// the program's path, "/wait" and this process's ID, each as one
// argument, in the updater's own folder when there is one.
TEST_F(VersionList, TheUpdaterIsStartedWithTheProcessID) {
    // The first round puts the updater straight into the program folder, the second into a
    // subfolder named Updater.
    for (const bool ownFolder : {false, true}) {
        orbtest::TempDir dir;
        // Drops the closing separator of the path, so that the joins with "/" below do not double
        // it and the folder can be compared with the updater's second argument.
        const std::string folder = dir.path().substr(0, dir.path().size() - 1);
        const std::string updaterDir = ownFolder ? folder + "/Updater" : folder;
        ::mkdir(updaterDir.c_str(), 0755);
        const std::string script = updaterDir + "/Updater";
        // The script writes its arguments, one to a line, and its working folder into files in
        // that folder. The stream is a temporary that closes at the end of the statement; a file
        // still open for writing could not be executed.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                                 "args.txt\npwd > cwd.txt\n";
        ::chmod(script.c_str(), 0755);
        plat::setFolderOverrides(folder, folder, folder);

        const std::string url = "https://www.example.org/pkg/orb 2.zip";
        EXPECT_EQ(StartUpdater(url), -1);  // a blank: not a web address
        // A shell would act on the "&" and the "$(x)". Finding the address unchanged in args[0]
        // shows that it was passed on as plain text.
        const std::string good = "https://www.example.org/pkg/orb.zip?a=1&b=$(x)";
        const pid_t pid = StartUpdater(good);
        ASSERT_GT(pid, 0);
        int status = 0;
        // Waiting for the script to end makes sure both files are complete before they are read,
        // and leaves no zombie process behind.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        std::ifstream in(updaterDir + "/args.txt");
        std::vector<std::string> args;
        for (std::string line; std::getline(in, line);) args.push_back(line);
        // An argument split at a blank or dropped on the way would change this count of lines.
        ASSERT_EQ(args.size(), 6u) << ownFolder;
        EXPECT_EQ(args[0], good);
        EXPECT_EQ(args[1], folder);
        EXPECT_EQ(args[2], "/exec");
        // rfind with position 0 looks at the start of the string alone, so this asks whether the
        // path begins with the program folder.
        EXPECT_EQ(args[3].rfind(folder + "/", 0), 0u) << args[3];
        EXPECT_EQ(args[4], "/wait");
        EXPECT_EQ(args[5], std::to_string(::getpid()));
        std::string cwd;
        std::getline(std::ifstream(updaterDir + "/cwd.txt"), cwd);
        // The temporary folder may be reached through a link; canonical resolves it, to match the
        // path the shell reports.
        EXPECT_EQ(cwd, std::filesystem::canonical(updaterDir).string());
        plat::resetFolderOverrides();
    }
    EXPECT_EQ(StartUpdater("file:///tmp/x"), -1);
}

// The "Update" command with a browser and an updater of the test's own:
// which box it shows, what it starts, and whether it asks the program to end.
TEST_F(VersionList, TheUpdateCommandOffersStartsAndEndsOrStays) {
    TGameSim& game = CreateGameSim();
    const std::string pkg = "https://www.example.org/pkg/orb.zip";
    const std::string own = CurrentUpdateVersion();
    std::vector<std::string> opened, started;
    // Captured by reference in the StartUpdater launcher, so each case below can set the result it
    // needs without building the launchers again.
    pid_t startResult = 4242;
    TUpdateLaunchers launchers;
    launchers.OpenPage = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    launchers.StartUpdater = [&](const std::string& url) {
        started.push_back(url);
        return startResult;
    };
    // Counts over all calls recorded so far, so the number grows from case to case.
    const auto ended = [] {
        const auto& calls = HeadlessFrontService()->Calls;
        return std::count(calls.begin(), calls.end(), "EndProgram");
    };

    // Simple updating: the page, its backslashes made slashes, the setting
    // left as it was; a quoted address is not handed on.
    Settings().sysSimpleUpdate = true;
    Settings().sysPatchURL = "https:\\\\www.example.org\\orb\\news.html";
    OnUpdate(game, launchers);
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.org/orb/news.html"});
    EXPECT_EQ(Settings().sysPatchURL, "https:\\\\www.example.org\\orb\\news.html");
    // The quote makes the address invalid, so the browser launcher is not called and opened keeps
    // its single entry.
    Settings().sysPatchURL = "https://www.example.org/a\" --b";
    OnUpdate(game, launchers);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ended(), 0);

    Settings().sysSimpleUpdate = false;
    // The last two fields are running totals, so the order of the cases matters. The case taken
    // brings both to 1; the failing one records a second start attempt but no second end, giving 2
    // and 1. Version 0.0.1 is offered although it is older: it is enough that it differs from the
    // program's own.
    struct Case {
        const char* what;
        std::string reply;
        std::vector<plat::ModalResult> answers;
        pid_t start;
        const char* box;  // the key of the box shown (its text)
        size_t startedAfter;
        long endedAfter;
    } cases[] = {
        {"the own version", list(entry("Qaz", own, pkg)), {}, 1, "strUpdateVersionNotAv", 0, 0},
        {"no list", "<Qelmo>", {}, 1, "strUpdateCanNotCheck", 0, 0},
        {"a quoted package",
         list(entry("Qaz", "0.0.1", pkg + "\"")),
         {},
         1,
         "strUpdateCanNotCheck",
         0,
         0},
        {"an older version, refused",
         list(entry("Qaz", "0.0.1", pkg)),
         {plat::ModalResult::No},
         1,
         "strUpdateVersionAvail",
         0,
         0},
        {"an older version, taken",
         list(entry("Qaz", "0.0.1", pkg)),
         {plat::ModalResult::Yes},
         1,
         "strUpdateVersionAvail",
         1,
         1},
        {"the updater fails",
         list(entry("Qaz", "0.0.1", pkg)),
         {plat::ModalResult::Yes},
         -1,
         "strUpdateVersionAvail",
         2,
         1},
    };
    for (const Case& c : cases) {
        LocalHttpServer server(c.reply);
        launchers.ListOptions = at(server);
        startResult = c.start;
        // Clearing makes Shown()[0] the first box of this case. The answers are queued beforehand
        // because OnUpdate asks for them while it runs.
        plat::HeadlessDialogs().ClearShown();
        for (const plat::ModalResult a : c.answers) plat::HeadlessDialogs().QueueAnswer(a);
        OnUpdate(game, launchers);
        // (A failed start adds its logged error after the box.)
        ASSERT_EQ(plat::HeadlessDialogs().Shown().size(), c.start < 0 ? 2u : 1u) << c.what;
        EXPECT_NE(plat::HeadlessDialogs().Shown()[0].find(Localize(c.box)), std::string::npos)
            << c.what;
        EXPECT_EQ(started.size(), c.startedAfter) << c.what;
        EXPECT_EQ(ended(), c.endedAfter) << c.what;
    }
    // Still holds the boxes of the last case: the offer names the version on a line of its own.
    EXPECT_NE(plat::HeadlessDialogs().Shown()[0].find("\n\r0.0.1"), std::string::npos);
    // The refused offer left no entry; the two accepted ones each handed on the package address
    // unchanged.
    EXPECT_EQ(started, (std::vector<std::string>{pkg, pkg}));
    EXPECT_TRUE(log.contains("The updater could not be started; the program goes on"));
}

}  // namespace
