// The display list's process-wide state, shared by its units: the picture
// names already reported missing, the switch that suspends the picture
// check, and the lines that a frame would otherwise write again and again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "foundation/UProfiler.h"

struct TThingState {
    std::unordered_set<std::string> ReportedNames;
    bool CheckSuspended = false;
    // The lines written once, each with the number of repeats not written.
    std::unordered_map<std::string, int64_t> LoggedLines;
};
TThingState& ThingState();

// The front end's once-only log (rule F1 of src/widgets/UOrbFrontEndRules.h).
// Logs the line (first value padded, main channel) the first time these
// exact values come: a problem that module data gives a frame is reported
// once instead of every frame. Repeats are only counted: they reach neither
// the log nor the error policy. True when the line was written.
bool LogThingOnce(const TLogValues& values, int severity);
// The condition behind the line is over: the next occurrence is written
// again (and its repeats counted afresh).
void RearmThingLog(const TLogValues& values);
// How many times the line came again without being written (0 for a line
// never written).
int64_t ThingLogRepeats(const TLogValues& values);
