// Servers of the test's own on the loopback: a MariaDB server in a folder
// of its own, made by mariadb-install-db and run by mariadbd, and an FTP
// server of Debian's python3-pyftpdlib. Each listens on a free port of
// 127.0.0.1 only, is waited for until its port accepts, and is stopped (and
// its process reaped) when the object goes; the folder is the caller's.
// A program that is missing is named in Error(), so a test fails saying
// what to install instead of passing without its servers.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orbtest {

// A port of 127.0.0.1 nothing listens on when asked.
int32_t FreeLoopbackPort();
// Whether something accepts connections on the port of 127.0.0.1.
bool LoopbackPortAccepts(int32_t port);

// A program of the test run in the background, its output in a log file.
class TChildProcess {
public:
    TChildProcess() = default;
    ~TChildProcess() { Stop(); }
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // Starts the program (a full path) with its arguments; false when it
    // could not be started.
    bool Start(const std::vector<std::string>& argv, const std::string& logFile);
    // Whether it still runs (a process that ended is reaped).
    bool Running();
    // Ends it (SIGTERM, then SIGKILL after 10 s) and reaps it.
    void Stop();
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

// Runs a program to its end; its exit code (-1 when it could not start).
int RunToEnd(const std::vector<std::string>& argv, const std::string& logFile);

// The path of a program of the system by its name, looked for in PATH and
// the system folders; empty when none.
std::string FindProgram(const std::string& name);

// A server of the test: its process, its port, and why it did not start.
class TLocalServer {
public:
    void Stop() { process_.Stop(); }
    bool Running() { return process_.Running(); }
    int32_t Port() const { return port_; }
    const std::string& Error() const { return error_; }

protected:
    TChildProcess process_;
    int32_t port_ = 0;
    std::string error_;
};

class TMariaDbServer : public TLocalServer {
public:
    // Makes a data folder below folder (the system tables) and starts the
    // server on it, which runs setupSql as its administrator before it
    // takes connections.
    bool Start(const std::string& folder, const std::string& setupSql);
};

class TFtpServer : public TLocalServer {
public:
    // Serves folder/root to one user with the password.
    bool Start(const std::string& folder, const std::string& user, const std::string& password);
};

}  // namespace orbtest
