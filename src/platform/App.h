// The application object's end of life: a terminate request that the
// main loop or the host honours after the current step, and an immediate
// halt. Tests replace the halt so that it can be observed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {

void RequestTerminate();
bool TerminateRequested();
// The request was honoured: the program goes on.
void ClearTerminateRequest();
// Ends the program at once with the exit code (through the halt handler).
void HaltNow(int code);
using HaltHandler = std::function<void(int)>;
void SetHaltHandler(HaltHandler handler);  // empty: std::exit

// Whether the run is marked as one nobody attends (the environment
// variable ORB_UNATTENDED is "1"): no box waits on a person, each takes its
// default answer.
bool UnattendedRun();

// The command line as the system reads it: ParamStr(0) is the program,
// ParamStr(1..ParamCount()) the arguments; outside the range, empty.
void SetCommandLine(const std::vector<std::string>& argv);
int ParamCount();
std::string ParamStr(int i);

}  // namespace plat

namespace plat {

// A function run when the program dies of a signal (a fault, an abort, a
// kill asking it to end), before the signal does what it did before: the
// handler that was set, or the default. It runs inside the signal handler,
// so it may only write what is already in memory to open descriptors. The
// first call installs the handlers; a later one replaces the function.
using FatalSignalHook = void (*)() noexcept;
void SetFatalSignalHook(FatalSignalHook hook);

}  // namespace plat
