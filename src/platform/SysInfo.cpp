/*
 * Answers questions about the machine, the process and time from system calls and the /proc and
 * /etc text files. Each query reads its source afresh, and failures show up as fallback values
 * rather than exceptions. The tick functions alone share state: a replaceable source that
 * tickCount64 asks first and tickCount follows.
 */
#include "platform/SysInfo.h"

#include <malloc.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"

namespace plat {
namespace {
struct TickSource {
    std::function<uint64_t()> source;
};
std::function<uint64_t()>& tickSource() {
    return Global<TickSource>().source;
}
}  // namespace

std::string osName() {
    std::string product = "Linux";
    std::string text;
    if (readFile("/etc/os-release", text)) {
        for (const auto& line : splitLines(text)) {
            // rfind from position 0 tests only the line's start; 12 is the length of the prefix.
            // The quotes around the value are removed below.
            if (line.rfind("PRETTY_NAME=", 0) == 0) {
                product = line.substr(12);
                if (product.size() >= 2 && product.front() == '"' && product.back() == '"')
                    product = product.substr(1, product.size() - 2);
            }
        }
    }
    utsname u{};
    std::string version = ::uname(&u) == 0 ? std::string(u.release) : std::string("unknown");
    return product + " (version " + version + ")";
}

std::string userName() {
    // The record belongs to the C library and a later lookup may overwrite it, so the name is
    // returned as a copy.
    if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
    if (const char* u = std::getenv("USER")) return u;
    return std::string();
}

std::string computerName() {
    char buf[256] = {0};
    // Leaving out the last byte keeps the zero there, so a name cut short is still terminated.
    if (::gethostname(buf, sizeof buf - 1) != 0) return std::string();
    return buf;
}

bool globalMemoryStatus(MemoryStatus& out) {
    out = MemoryStatus();
    std::string text;
    if (!readFile("/proc/meminfo", text)) return false;
    auto kb = [&](const char* key) -> uint64_t {
        size_t p = text.find(key);
        if (p == std::string::npos) return 0;
        // strtoull skips the blanks after the key and stops before "kB"; 16000 kB becomes 16384000
        // bytes. A missing key counts as 0.
        return std::strtoull(text.c_str() + p + std::strlen(key), nullptr, 10) * 1024ULL;
    };
    out.totalPhys = kb("MemTotal:");
    out.availPhys = kb("MemAvailable:");
    // The page-file figures are swap plus physical memory, and the virtual figures repeat them.
    out.totalPageFile = kb("SwapTotal:") + out.totalPhys;
    out.availPageFile = kb("SwapFree:") + out.availPhys;
    out.totalVirtual = out.totalPageFile;
    out.availVirtual = out.availPageFile;
    // Guards the division. With 8000 bytes in total and 2000 available the load is 100 - 25 = 75.
    if (out.totalPhys > 0)
        out.memoryLoad = static_cast<uint32_t>(100 - (out.availPhys * 100) / out.totalPhys);
    return out.totalPhys > 0;
}

int64_t workingSetBytes() {
    std::string text;
    if (!readFile("/proc/self/statm", text)) return -1;
    long long size = 0, resident = 0;
    if (std::sscanf(text.c_str(), "%lld %lld", &size, &resident) != 2) return -1;
    // The second field of statm counts resident pages, hence the page size: 3000 pages of 4096
    // bytes are 12288000.
    return static_cast<int64_t>(resident) * ::sysconf(_SC_PAGESIZE);
}

void releaseFreeMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

int64_t perfCounter() {
    // The clock's starting point is arbitrary, so only differences between two readings mean
    // anything. perfFrequency must stay in step with the nanosecond unit.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t threadCpuNanos() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int64_t perfFrequency() {
    return 1000000000LL;
}

uint64_t tickCount64() {
    if (tickSource()) return tickSource()();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

uint32_t tickCount() {
    // Keeps the low 32 bits: a tick of 4294967301 reads as 5.
    return static_cast<uint32_t>(tickCount64());
}

void SetTickSource64(std::function<uint64_t()> source) {
    tickSource() = std::move(source);
}

void SetTickSource(std::function<uint32_t()> source) {
    // An empty source must clear the stored one. Wrapped in the lambda it would look set, and the
    // next tick would throw when calling it.
    if (!source) {
        tickSource() = nullptr;
        return;
    }
    tickSource() = [source = std::move(source)]() -> uint64_t { return source(); };
}

}  // namespace plat
