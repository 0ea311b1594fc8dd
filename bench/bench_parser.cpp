// The data-file parser against the raw read of the same files.
//
// Generates a module-like set of definition files (over 20 MB, with "$"
// aliases, comments and records) under the build folder, then measures
//   - the reference: read each file and split it into lines;
//   - the parser: load each file into the line cache (aliases replaced) and
//     read the keys a definition loader asks for (KeyExists, ReadValue).
// Prints both rates and the parser's share of the reference rate.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "foundation/UFileParser.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/StringList.h"

namespace {

const int FileCount = orbbench::Size(6400, 100);
// With 6,400 files, a floor of 20 MB (20,971,520 bytes) asks for an average of about 3,277 bytes
// per definition. Shortening the text in makeDefinition can therefore set off the warning in main.
const int64_t MinTotalBytes = orbbench::Size<int64_t>(20 * 1024 * 1024, 0);

struct BenchData {
    std::string root;
    std::vector<std::string> files;
    int64_t totalBytes = 0;
};

// One instance, built on the first call and shared by generate, both benchmarks and main. Until
// generate has filled it, the file list is empty and the benchmarks would have nothing to read.
BenchData& data() {
    static BenchData d;
    return d;
}

// The keys a loader asks of every file: most present, some missing.
const std::vector<std::string>& loaderKeys() {
    // Gives 48 keys. The numbered ones run from Attribute0 to Attribute105 in steps of 3, all
    // below the 110 that makeDefinition writes. NotThere, AlsoMissing and Flags are written
    // nowhere, so 45 keys are found in each file and 3 are missed.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < 36; ++i) k.push_back("Attribute" + std::to_string(i * 3));
        for (const char* s : {"UID", "Name", "ShortName", "Bitmap", "Terrain", "Faction", "Coastal",
                              "Cost", "Text", "NotThere", "AlsoMissing", "Flags"})
            k.push_back(s);
        return k;
    }();
    return keys;
}

// The counts here, 400 IDs and 60 images, must match the moduli in makeDefinition, or definitions
// would refer to aliases that don't exist. Some names begin with another whole name, as $ID_1 does
// in $ID_10 and $ID_100, so a replacement has to take the full name.
std::string makeAliases(std::mt19937& rng) {
    std::string s = "// Generated aliases\r\n";
    for (int i = 0; i < 400; ++i)
        s += "$ID_" + std::to_string(i) + " = " + std::to_string(rng() % 5000) + "\r\n";
    for (int i = 0; i < 60; ++i)
        s += "$IMG_" + std::to_string(i) + " = Picture" + std::to_string(i) + ".bmp\r\n";
    return s;
}

// Each statement draws from rng at most once, which fixes the order of the draws and so the text
// for a given seed. Adding or removing a draw changes the rest of this file and the ones after it.
std::string makeDefinition(int n, std::mt19937& rng) {
    std::string s;
    s += "// Definition " + std::to_string(n) + " of the generated module\r\n";
    s += "UID            = " + std::to_string(n) + "\r\n";
    s += "Name           = Generated unit number " + std::to_string(n) + "\r\n";
    s += "ShortName      = Gen" + std::to_string(n) + "\r\n";
    s += "Bitmap         = $IMG_" + std::to_string(rng() % 60) + "\r\n";
    s += "Terrain        = $ID_" + std::to_string(rng() % 400) + "\r\n";
    s += "Faction        = $ID_" + std::to_string(rng() % 400) + " // owner\r\n";
    s += "Coastal        = $ID_1|$ID_2|$ID_" + std::to_string(rng() % 400) + "|\r\n";
    s += "Cost           = 10|0|0|5|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|30|0|0|0|0|0|0|\r\n";
    s += "Text           = A long description of the generated unit, its history on the "
         "steppe and the islands, written to give the lines a realistic length.\r\n";
    for (int a = 0; a < 110; ++a) {
        s += "Attribute" + std::to_string(a) + "    = " + std::to_string(rng() % 1000);
        if (a % 9 == 0) s += "  // tuned by hand";
        s += "\r\n";
        // The heading follows the attribute that triggers it: after Attribute50 comes "group 2".
        // Five headings are written, after 0, 25, 50, 75 and 100.
        if (a % 25 == 0) s += "\r\n// ---- group " + std::to_string(a / 25) + " ----\r\n";
    }
    for (int r = 0; r < 3; ++r) {
        s += "{Element}\r\n";
        s += "  Model       = " + std::to_string(rng() % 300) + "\r\n";
        s += "  Count       = " + std::to_string(rng() % 12) + "\r\n";
        s += "{/Element}\r\n";
    }
    return s;
}

void generate() {
    BenchData& d = data();
    d.root = orbbench::DataFolder("parser");
    const std::string defs = d.root + "Units/";
    plat::forceDirectories(d.root + "Aliases/");
    plat::forceDirectories(defs);
    // The fixed seed repeats the same texts on every run, which is what lets files from an earlier
    // run be kept. The aliases take the first 400 draws, so changing their number alters the
    // definitions too.
    std::mt19937 rng(20240);
    plat::writeFile(d.root + "Aliases/Generated.ini", makeAliases(rng));
    for (int i = 0; i < FileCount; ++i) {
        std::string name = defs + "Unit" + std::to_string(i) + ".unt";
        std::string text = makeDefinition(i, rng);
        // A file of the expected size is left alone; a missing one or one of another size is
        // written. The text is built either way, because building it moves rng on for the next
        // file and its size counts towards the total.
        if (plat::fileSize(name) != static_cast<int64_t>(text.size())) plat::writeFile(name, text);
        d.files.push_back(name);
        d.totalBytes += static_cast<int64_t>(text.size());
    }
}

void BM_RawReadAndSplit(benchmark::State& state) {
    orbbench::RawReadAndSplit(state, data().files, data().totalBytes);
}

void BM_ParserLoadAndKeys(benchmark::State& state) {
    const BenchData& d = data();
    const auto& keys = loaderKeys();
    size_t found = 0;
    for (auto _ : state) {
        for (const std::string& f : d.files) {
            for (const std::string& k : keys) {
                // A missing key costs one look-up, a present one costs two calls.
                if (!TFileParser::KeyExists(f, k)) continue;
                found += TFileParser::ReadValue(f, k, "0", false).size();
            }
        }
    }
    benchmark::DoNotOptimize(found);
    // Uses the same byte total as the raw read, so the two rates can be divided. This also creates
    // the bytes_per_second counter that RatioReporter looks for.
    state.SetBytesProcessed(state.iterations() * d.totalBytes);
}

// Keeps the bytes-per-second of each run to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("bytes_per_second");
            if (it == r.counters.end()) continue;
            // The function name alone is compared, since the full run name also carries the
            // minimum time as a suffix.
            if (r.run_name.function_name == "BM_RawReadAndSplit") reference = it->second.value;
            if (r.run_name.function_name == "BM_ParserLoadAndKeys") parser = it->second.value;
        }
    }
    // Zero means that the benchmark reported no rate, for instance because a command-line filter
    // left it out; main then prints no ratio.
    double reference = 0, parser = 0;
};

}  // namespace

BENCHMARK(BM_RawReadAndSplit)->Unit(benchmark::kMillisecond)->MinTime(orbbench::MinTime(2.0));
BENCHMARK(BM_ParserLoadAndKeys)->Unit(benchmark::kMillisecond)->MinTime(orbbench::MinTime(2.0));

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    generate();
    if (data().totalBytes < MinTotalBytes)
        std::fprintf(stderr, "warning: generated only %lld bytes\n",
                     static_cast<long long>(data().totalBytes));
    // Log lines of the parser (none expected) stay in memory.
    LogService().Capture = true;
    FreeFileParser();
    // Has to come before the first key is asked for, because aliases are replaced as a file is
    // loaded.
    TFileParser::MakeAliases(data().root + "Aliases", "$");
    std::printf("Generated %d files, %.1f MB, %d aliases, in %s\n", FileCount,
                data().totalBytes / 1048576.0, TFileParser::AliasCount(), data().root.c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.reference > 0 && reporter.parser > 0)
        std::printf(
            "Raw read and split: %.1f MB/s; parser (load, aliases, %zu keys per file asked with "
            "KeyExists and ReadValue): "
            "%.1f MB/s; ratio %.2f (target 0.5 or more)\n",
            reporter.reference / 1048576.0, loaderKeys().size(), reporter.parser / 1048576.0,
            reporter.parser / reporter.reference);
    // Counts the captured lines without "(Reporting)": three lines, one of them with that mark,
    // give 2. The count is only printed and does not change the exit code.
    int problems = 0;
    for (const auto& l : LogService().Captured[0])
        problems += l.find("(Reporting)") == std::string::npos;
    if (problems) std::printf("parser logged %d problem lines\n", problems);
    benchmark::Shutdown();
    return 0;
}
