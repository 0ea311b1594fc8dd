// System facts the log and the settings report: OS name and version, user
// and computer names, memory, and the clocks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

struct MemoryStatus {
    uint32_t memoryLoad = 0;  // percent in use
    uint64_t totalPhys = 0, availPhys = 0, totalPageFile = 0, availPageFile = 0;
    uint64_t totalVirtual = 0, availVirtual = 0;
};

std::string osName();  // "Debian GNU/Linux 12 (bookworm) (version 6.1.0-...)"
std::string userName();
std::string computerName();
bool globalMemoryStatus(MemoryStatus& out);
int64_t workingSetBytes();  // -1 when unknown
int64_t perfCounter();      // steady clock, nanoseconds
int64_t perfFrequency();    // counts per second
// The processor time of the calling thread (user and kernel), nanoseconds.
int64_t threadCpuNanos();
// Milliseconds of a monotonic clock that never wraps; tickCount is its low
// half, which wraps like the system tick after 49.7 days.
uint64_t tickCount64();
uint32_t tickCount();
// Tests replace the tick source to drive time rules: one source serves both
// counters (a 32-bit source gives a 64-bit tick below 2^32).
void SetTickSource64(std::function<uint64_t()> source);
void SetTickSource(std::function<uint32_t()> source);
// Gives the whole pages of memory freed so far back to the system. The heap
// keeps freed memory resident for reuse, but what many small objects leave
// is too scattered for the large blocks asked for next, which then grow the
// heap on top of it: called after a large structure is freed.
void releaseFreeMemory();

}  // namespace plat
