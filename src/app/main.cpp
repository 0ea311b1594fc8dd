#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/UProfiler.h"
#include "platform/Global.h"
#include "shell/UMain.h"

namespace {

// With ORB_PROFILE_ROWS naming a file, the run's account (see
// TProfilerRow) is written to it at exit, one row a line: its name, its
// own processor time in nanoseconds and how many times it was opened,
// separated by tabs. The whole process's time is its parent's to take
// (getrusage of the child): what the rows leave is what no row explains.
void writeAccount(const char* path, const std::vector<TProfilerAccount>& rows) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return;
    for (const TProfilerAccount& row : rows)
        std::fprintf(f, "%s\t%lld\t%lld\n", row.Name.c_str(),
                     static_cast<long long>(row.Nanoseconds), static_cast<long long>(row.Count));
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    // What the process spent before main: loading the program and its
    // libraries, the static objects.
    const int64_t beforeMain = ProcessCpuNanoseconds();
    // Large buffers (a game file's text, a turn file being written) come
    // from the system and go back to it when freed. Left to itself the
    // allocator raises this bound to the largest buffer freed so far, and
    // every buffer under it then stays resident in the heap once freed,
    // which raised the hosted turn's peak of memory by about 4 MB.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::vector<std::string> args(argv, argv + argc);
    const int code = TMain::Run(args);
    std::vector<TProfilerAccount> rows = ProfilerAccounts();
    // Every process-wide object freed in order, newest first, before the
    // statics go.
    const int64_t freeing = ProcessCpuNanoseconds();
    ResetAll();
    if (const char* path = std::getenv("ORB_PROFILE_ROWS"); path && *path) {
        rows.insert(rows.begin(), {"start: the program's loading, before main", beforeMain, 1});
        rows.push_back(
            {"exit: freeing the game and the definitions", ProcessCpuNanoseconds() - freeing, 1});
        writeAccount(path, rows);
    }
    return code;
}
