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

// The same with the step reached as a text (the computer player's phases
// name the group or region they were at), written after the message or,
// with `labelFirst`, before it; an empty label is left out.
template <class R, class F>
R GuardedAt(const char* where, const std::string& label, R failValue, F&& body,
            bool labelFirst = false, int severity = 2, int channel = MainChannel) {
    const auto log = [&](const char* message) {
        if (label.empty())
            AddToLog({where, "Exception caught:", message}, severity, loPadFirst, channel);
        else if (labelFirst)
            AddToLog({where, "Exception caught:", label, message}, severity, loPadFirst, channel);
        else
            AddToLog({where, "Exception caught:", message, label}, severity, loPadFirst, channel);
    };
    try {
        return body();
    } catch (const std::exception& e) {
        log(e.what());
    } catch (...) {
        log("unknown exception");
    }
    return failValue;
}
