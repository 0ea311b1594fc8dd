#include "platform/App.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/Global.h"

namespace plat {
namespace {
struct AppState {
    bool terminate = false;
    HaltHandler halt;
};
struct CommandLine {
    std::vector<std::string> args;
};
std::vector<std::string>& argvStore() {
    return Global<CommandLine>().args;
}
AppState& state() {
    return Global<AppState>();
}
}  // namespace

void RequestTerminate() {
    state().terminate = true;
}
bool TerminateRequested() {
    return state().terminate;
}
void ClearTerminateRequest() {
    state().terminate = false;
}
bool UnattendedRun() {
    const char* marker = std::getenv("ORB_UNATTENDED");
    return marker && std::string(marker) == "1";
}

void HaltNow(int code) {
    if (state().halt) {
        state().halt(code);
        return;
    }
    std::exit(code);
}
void SetHaltHandler(HaltHandler handler) {
    state().halt = std::move(handler);
}
void SetCommandLine(const std::vector<std::string>& argv) {
    argvStore() = argv;
}
int ParamCount() {
    return argvStore().empty() ? 0 : static_cast<int>(argvStore().size()) - 1;
}
std::string ParamStr(int i) {
    if (i < 0 || i >= static_cast<int>(argvStore().size())) return std::string();
    return argvStore()[static_cast<size_t>(i)];
}

namespace {

// The signals that end a program unasked; each one's action before ours.
// Plain statics, not a Global slot: the handler reads them at any moment,
// also while ResetAll frees the slots, and may not allocate.
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTERM, SIGINT, SIGHUP};
constexpr int SignalSlots = 65;
struct sigaction previousActions[SignalSlots];
// Read by the handler: plain words written before any handler is set.
std::atomic<FatalSignalHook> fatalHook{nullptr};

void onFatalSignal(int sig, siginfo_t* info, void* context) {
    if (FatalSignalHook hook = fatalHook.load(std::memory_order_relaxed)) hook();
    if (sig <= 0 || sig >= SignalSlots) return;
    struct sigaction& before = previousActions[sig];
    if (before.sa_flags & SA_SIGINFO) {
        if (before.sa_sigaction) before.sa_sigaction(sig, info, context);
        return;
    }
    if (before.sa_handler == SIG_IGN) return;
    if (before.sa_handler != SIG_DFL) {
        before.sa_handler(sig);
        return;
    }
    // The default ends the program: it is put back and the signal raised
    // again, delivered once this handler returns (a fault comes back at
    // once from the same instruction).
    ::sigaction(sig, &before, nullptr);
    ::raise(sig);
}

}  // namespace

void SetFatalSignalHook(FatalSignalHook hook) {
    const bool installed = fatalHook.exchange(hook) != nullptr;
    if (installed || !hook) return;
    for (int sig : FatalSignals) {
        struct sigaction action {};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(sig, &action, &previousActions[sig]);
    }
}

}  // namespace plat
