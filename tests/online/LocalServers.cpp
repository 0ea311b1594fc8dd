/*
 * Starts, watches and stops child programs for the tests, and on top of that runs a MariaDB and an
 * FTP server on 127.0.0.1. Both server starts go the same way: check that the programs exist,
 * write the input file into the caller's folder, ask for a free port, launch, then poll the port
 * until it accepts. Background children and those run to their end share one fork and exec
 * routine. File names are appended to the folder as it is given, so it must end with a slash.
 */
#include "online/LocalServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Handed to execve, so children inherit the test's environment; POSIX leaves its declaration to
// the program.
extern char** environ;

namespace orbtest {

namespace {

sockaddr_in loopback(int32_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// At most the last 2000 bytes: of a 5000-byte log, bytes 3000 to 4999. A file that can't be opened
// gives an empty text.
std::string tail(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

// Waits until the server's port accepts, as long as it runs, at most 60 s.
bool waitUntilAccepting(TChildProcess& process, int32_t port, const std::string& log,
                        const std::string& what, std::string& error) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The process is checked after each refused connection, so a server that exits early is
    // reported at once with its log instead of after the full wait.
    while (!LoopbackPortAccepts(port)) {
        if (!process.Running()) {
            error = what + " ended before it listened on port " + std::to_string(port) + ":\n" +
                    tail(log);
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            error = what + " did not listen on port " + std::to_string(port) + " within 60 s:\n" +
                    tail(log);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool runningAsRoot() {
    return ::geteuid() == 0;
}

}  // namespace

int32_t FreeLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    // Binding to port 0 lets the kernel choose a free port, which getsockname then writes back
    // into the address. The socket is closed again so that the server can bind the number itself;
    // a failure gives 0.
    sockaddr_in a = loopback(0);
    int32_t port = 0;
    socklen_t size = sizeof a;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool LoopbackPortAccepts(int32_t port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    const sockaddr_in a = loopback(port);
    const bool accepts = ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return accepts;
}

namespace {

// Starts the program with its input from /dev/null and its output appended
// to the log; -1 when it could not start. The program ends with the test
// process, however that ends (a crash runs no destructor).
pid_t spawnProcess(const std::vector<std::string>& argv, const std::string& logFile) {
    // These pointers lead into the strings of argv, which must stay unchanged until exec. The list
    // is built before the fork because the child must not allocate memory.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Close-on-exec keeps these two descriptors out of the new program; the copies dup2 makes as
    // 0, 1 and 2 don't carry the flag and stay open.
    const int out = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Taken before the fork: if the parent dies before the child has asked for its death signal,
    // that signal never comes, but getppid then differs and the child exits.
    const pid_t parent = ::getpid();
    const pid_t pid = out < 0 || in < 0 ? -1 : ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execve(args[0], args.data(), environ);
        ::_exit(127);
    }
    if (out >= 0) ::close(out);
    if (in >= 0) ::close(in);
    return pid;
}

}  // namespace

bool TChildProcess::Start(const std::vector<std::string>& argv, const std::string& logFile) {
    // One object holds at most one child, so a second start ends the first instead of losing its
    // pid.
    Stop();
    pid_ = spawnProcess(argv, logFile);
    return pid_ > 0;
}

bool TChildProcess::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    // 0 means still running. Any other result counts as ended, and the pid is forgotten because
    // the kernel may give the number to another process, which a later Stop would then signal.
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
}

void TChildProcess::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // The poll itself reaps the child, so a quick exit costs about 10 ms; after SIGKILL the wait
    // may block, as that signal can't be ignored.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
}

int RunToEnd(const std::vector<std::string>& argv, const std::string& logFile) {
    const pid_t pid = spawnProcess(argv, logFile);
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    // Death by a signal gives -1, while a failed exec shows as the child's own exit code 127.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FindProgram(const std::string& name) {
    std::vector<std::string> folders;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream list(path);
        for (std::string f; std::getline(list, f, ':');)
            if (!f.empty()) folders.push_back(f);
    }
    // Searched after PATH, so PATH wins. An ordinary user's PATH often lacks the sbin folders,
    // where servers are installed.
    for (const char* f : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) folders.push_back(f);
    for (const std::string& f : folders) {
        const std::string full = f + "/" + name;
        if (::access(full.c_str(), X_OK) == 0) return full;
    }
    return {};
}

bool TMariaDbServer::Start(const std::string& folder, const std::string& setupSql) {
    const std::string installer = FindProgram("mariadb-install-db");
    const std::string server = FindProgram("mariadbd");
    if (installer.empty() || server.empty() || FindProgram("my_print_defaults").empty()) {
        error_ =
            "The MariaDB server programs are missing (mariadb-install-db, mariadbd and "
            "my_print_defaults: Debian's mariadb-server-core and mariadb-client-core, "
            "which scripts/setup installs)";
        return false;
    }
    const std::string data = folder + "data";
    const std::string log = folder + "mariadb.log";
    const std::string setup = folder + "setup.sql";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // server reads it.
    std::ofstream(setup) << setupSql;
    // Small buffers and logs: the server holds a few rows.
    const std::vector<std::string> common = {"--innodb-buffer-pool-size=16M",
                                             "--innodb-log-file-size=4M"};
    // --no-defaults must stay the first option; it keeps the machine's own configuration files
    // out.
    std::vector<std::string> install = {
        installer,           "--no-defaults",
        "--datadir=" + data, "--auth-root-authentication-method=normal",
        "--skip-test-db",    "--skip-name-resolve"};
    if (runningAsRoot()) install.push_back("--user=root");
    install.insert(install.end(), common.begin(), common.end());
    if (RunToEnd(install, log) != 0) {
        error_ = "mariadb-install-db failed:\n" + tail(log);
        return false;
    }
    port_ = FreeLoopbackPort();
    std::vector<std::string> run = {
        server, "--no-defaults", "--datadir=" + data, "--port=" + std::to_string(port_),
        "--bind-address=127.0.0.1", "--socket=" + folder + "mariadb.sock",
        "--pid-file=" + folder + "mariadb.pid", "--skip-name-resolve", "--skip-log-bin",
        // Run before the port opens, with the
        // grant tables loaded.
        "--init-file=" + setup};
    // mariadbd refuses to run as root unless told so by name.
    if (runningAsRoot()) run.push_back("--user=root");
    run.insert(run.end(), common.begin(), common.end());
    if (!process_.Start(run, log)) {
        error_ = "mariadbd could not be started";
        return false;
    }
    // As the init file runs first, an accepting port also means that the setup's accounts and
    // tables are there.
    return waitUntilAccepting(process_, port_, log, "mariadbd", error_);
}

bool TFtpServer::Start(const std::string& folder, const std::string& user,
                       const std::string& password) {
    // Debian's own interpreter: the package installs the module for it.
    const std::string python = "/usr/bin/python3";
    const std::string log = folder + "ftp-server.log";
    // Importing the module is the test for it: Python exits with a nonzero code when it is
    // missing.
    if (::access(python.c_str(), X_OK) != 0 ||
        RunToEnd({python, "-c", "import pyftpdlib"}, log) != 0) {
        error_ =
            "The FTP server is missing (Debian's python3-pyftpdlib for /usr/bin/python3, "
            "which scripts/setup installs)";
        return false;
    }
    const std::string root = folder + "root";
    std::filesystem::create_directories(root);
    const std::string script = folder + "ftp-server.py";
    // sys.argv[0] is the script, so 1 is the port, 2 the user, 3 the password and 4 the root
    // folder, in the order of the launch below. The permissions 'elr' allow changing folder,
    // listing and downloading, but no writing. The zero timeout makes a refused log-in answer
    // without delay.
    std::ofstream(script) << "import sys\n"
                             "from pyftpdlib.authorizers import DummyAuthorizer\n"
                             "from pyftpdlib.handlers import FTPHandler\n"
                             "from pyftpdlib.servers import FTPServer\n"
                             "users = DummyAuthorizer()\n"
                             "users.add_user(sys.argv[2], sys.argv[3], sys.argv[4], perm='elr')\n"
                             "FTPHandler.authorizer = users\n"
                             "FTPHandler.auth_failed_timeout = 0\n"
                             "FTPServer(('127.0.0.1', int(sys.argv[1])), FTPHandler)"
                             ".serve_forever()\n";
    port_ = FreeLoopbackPort();
    if (!process_.Start({python, script, std::to_string(port_), user, password, root}, log)) {
        error_ = "The FTP server could not be started";
        return false;
    }
    return waitUntilAccepting(process_, port_, log, "The FTP server", error_);
}

}  // namespace orbtest
