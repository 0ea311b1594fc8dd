#include "platform/App.h"

#include <cstdlib>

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

}  // namespace plat
