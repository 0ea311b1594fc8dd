// The display list's process-wide state, shared by its units: the picture
// names already reported missing, the switch that suspends the picture
// check, and the lines that a frame would otherwise write again and again.
#pragma once

#include <string>
#include <unordered_set>

#include "foundation/UProfiler.h"

struct TThingState {
    std::unordered_set<std::string> ReportedNames;
    bool CheckSuspended = false;
    std::unordered_set<std::string> LoggedLines;
};
TThingState& ThingState();

// Logs the line (first value padded, main channel) the first time these
// exact values come: a problem that module data gives a frame is reported
// once per run instead of every frame.
void LogThingOnce(const TLogValues& values, int severity);
