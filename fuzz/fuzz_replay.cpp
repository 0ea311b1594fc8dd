// Replay files: any input is a replay file read as the replay window reads
// one, then every day of it made from the kept bytes. A file that reads
// must write back the same bytes and read again; one that does not read
// leaves no day behind.
//
// Input: the replay file's bytes.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "host/UReplay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsup::QuietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TReplay replay(nullptr);
    if (!replay.FromBytes(bytes, false, "fuzz.rpl")) {
        if (replay.Count() != 0 || !replay.BaseItem.Regions.empty()) std::abort();
        return 0;
    }
    for (int32_t d = 0; d < replay.Count(); ++d)
        if (!replay.Get(d)) std::abort();
    const std::string written = replay.ToBytes();
    TReplay again(nullptr);
    if (!again.FromBytes(written, false, "again.rpl") || again.ToBytes() != written) std::abort();
    return 0;
}
