// The system logs failures instead of passing them up: a method runs its
// body under a guard that catches whatever it raises, logs the class and
// method name, "Exception caught:", the message and the step it had
// reached, and yields the method's failure value.
#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "foundation/UProfiler.h"

inline void LogCaught(const char* where, const char* message, int step, int severity = 2,
                      int channel = MainChannel) {
    AddToLog({where, "Exception caught:", message, step}, severity, loPadFirst, channel);
}

// Runs body(); on an exception logs it and returns failValue. `step` is the
// method's progress counter, advanced by the body (10, 20, ...).
template <class R, class F>
R Guarded(const char* where, const int& step, R failValue, F&& body, int severity = 2,
          int channel = MainChannel) {
    try {
        return body();
    } catch (const std::exception& e) {
        LogCaught(where, e.what(), step, severity, channel);
    } catch (...) {
        LogCaught(where, "unknown exception", step, severity, channel);
    }
    return failValue;
}

// The same for a body with no result.
template <class F>
void GuardedVoid(const char* where, const int& step, F&& body, int severity = 2,
                 int channel = MainChannel) {
    try {
        body();
    } catch (const std::exception& e) {
        LogCaught(where, e.what(), step, severity, channel);
    } catch (...) {
        LogCaught(where, "unknown exception", step, severity, channel);
    }
}
