/*
 * Keeps a process-wide set of the names already reported, so a repeated call returns before it
 * writes a log line.
 */
#include "foundation/UNotBuilt.h"

#include <set>

#include "foundation/UProfiler.h"
#include "platform/Global.h"

namespace {
struct TNotBuiltNames {
    std::set<std::string> Logged;
};
}  // namespace

void LogNotBuiltOnce(const std::string& where) {
    if (!plat::Global<TNotBuiltNames>().Logged.insert(where).second) return;
    AddToLog({where, "is not built yet"}, lsInfo, loPadFirst, MainChannel);
}
