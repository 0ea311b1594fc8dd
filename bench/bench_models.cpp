// Start-up load of the unit models and unit types: from their definition
// files and from the caches "Models.Cached" / "Units.Cached", in the same
// run, beside the raw read of the same files.
//
// Generates a module under the build folder with 2,400 model files (a third
// without template, the rest templated, some on templated models) and
// 2,400 unit-type files, with "$" aliases, abilities and custom names, then
// measures
//   - the reference: read every model and unit-type file and split it;
//   - the load from the files (cache switched off);
//   - the load from the caches (cache on and valid; the fingerprint check
//     lists and stats every source file).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "settings/USettings.h"

namespace {

// Model numbers fall into two ranges: at full size 0 to 799 are base models and 800 to 2399 are
// variants. The base count must be above 0 and below the total, since the makers take remainders
// by it and number the variants from it.
const int ModelCount = orbbench::Size(2400, 60);
const int BaseModelCount = orbbench::Size(800, 20);  // without template
const int UnitCount = orbbench::Size(2400, 60);

struct BenchData {
    std::string root, models, units;
    std::vector<std::string> files;
    int64_t totalBytes = 0;
};

// Built on first use and shared by the generator, the benchmarks and main. The paths and the file
// list are empty until generate has run.
BenchData& data() {
    static BenchData d;
    return d;
}

// Each number here gets its own $FAM_ alias in makeAliases, so a family added to this list can be
// used in the model files at once.
const int Families[] = {22, 23, 32, 33, 42, 52, 53, 62, 63, 72, 93, 95};

// The 40 tags and 60 pictures match the remainders taken in the makers below. Raising a remainder
// there without raising the count here would write names that have no alias.
std::string makeAliases() {
    std::string s = "// Generated aliases\r\n";
    for (int f : Families) s += "$FAM_" + std::to_string(f) + " = " + std::to_string(f) + "\r\n";
    for (int i = 0; i < 40; ++i)
        s += "$TAG_" + std::to_string(i) + " = T" + std::to_string(100 + i) + "\r\n";
    for (int i = 0; i < 60; ++i)
        s += "$IMG_" + std::to_string(i) + " = Models\\Picture" + std::to_string(i) + ".png\r\n";
    return s;
}

std::string line(const char* key, const std::string& value) {
    return std::string(key) + " = " + value + "\r\n";
}

// The generator is passed by reference and every draw moves it on, so adding or removing one draw
// changes all the files made afterwards.
std::string makeBaseModel(int uid, std::mt19937& rng) {
    const int family = Families[rng() % std::size(Families)];
    // Of the families listed, 93 and 95 pass this test. They get the fixed move type 9 below,
    // without a draw.
    const bool ship = family >= 92;
    // Both ends are included: n(4, 30) picks from 27 values.
    auto n = [&](int lo, int hi) {
        return std::to_string(lo + static_cast<int>(rng() % (hi - lo + 1)));
    };
    std::string s = "// Generated model " + std::to_string(uid) + "\r\n";
    s += line("UID", std::to_string(uid));
    s += line("Name", "Generated model " + std::to_string(uid));
    s += line("ShortName", "Gen " + std::to_string(uid));
    s += line("Text", "A generated element, drilled on the steppe and shipped across the islands.");
    s += line("Family", "$FAM_" + std::to_string(family));
    for (const char* k : {"OffFire", "DefFire", "Initiative", "Range", "ROF", "Protection", "TQ",
                          "Assault", "Police", "Patrol", "Evasion"})
        s += line(k, n(1, 20));
    s += line("Hits", n(4, 30));
    s += line("MenPerHit", n(20, 200));
    s += line("HorsesPerHit", n(0, 50));
    s += line("GunsPerHit", n(0, 3));
    s += line("Cohesion", n(40, 100));
    s += line("Move Type", ship ? "9" : n(0, 6));
    s += line("Move Ratio", n(60, 150));
    s += line("IsSupport", family == 72 || family == 95 ? "1" : "0");
    s += line("Weight", n(1, 5));
    s += line("DetectLand", n(1, 4));
    s += line("HideValue", n(1, 4));
    s += line("SupplyUsage", n(0, 3));
    s += line("AmmoUsage", n(0, 3));
    s += line("Money", n(50, 500));
    s += line("Conscript", n(0, 10));
    s += line("Supply", n(0, 5));
    s += line("Day", n(10, 120));
    s += line("NationTag", "$TAG_" + std::to_string(rng() % 40));
    s += line("ImageID", "$IMG_" + std::to_string(rng() % 60));
    s += line("Portrait",
              "Portrait_" + std::to_string(uid) + "|Portrait_" + std::to_string(uid) + "b");
    // One model in four carries the attributes; the others still write the key, with an empty
    // value.
    s += line("Attributes", rng() % 4 == 0 ? "*Elite* *Veteran*" : "");
    // Ability numbers run from 0 to 5, the six that setUpLists adds, giving a value such as "3
    // drill|2". About half of the models get a second one, without the extra fields.
    s += line("Ability0", std::to_string(rng() % 6) + " drill|" + n(1, 3));
    if (rng() % 2) s += line("Ability1", std::to_string(rng() % 6));
    s += line("CustomNames", "1st " + std::to_string(uid) + "|2nd " + std::to_string(uid) +
                                 "|3rd " + std::to_string(uid));
    // An upgrade names the next model, so these links only lead upwards and cannot form a ring.
    // The first test keeps the last base model from naming a variant.
    if (uid + 1 < BaseModelCount && rng() % 5 == 0) s += line("TechUpg", std::to_string(uid + 1));
    return s;
}

// With 800 base models, variant 1000 takes a template from 800 to 999 in one case of four and from
// 0 to 799 otherwise. The first variant, 800, can only take a base model: no variant lies below
// it, and the remainder would divide by zero.
std::string makeTemplatedModel(int uid, std::mt19937& rng) {
    // Most name a base model; some a templated model (earlier or later in
    // the file list).
    // A templated template has a lower UID: no ring, but it may well come
    // later in the file list ("Variant1000" lists before "Variant999").
    const int tpl = uid > BaseModelCount && rng() % 4 == 0
                        ? BaseModelCount + static_cast<int>(rng() % (uid - BaseModelCount))
                        : static_cast<int>(rng() % BaseModelCount);
    std::string s = "// Generated variant " + std::to_string(uid) + "\r\n";
    s += line("UID", std::to_string(uid));
    s += line("TemplateUID", std::to_string(tpl));
    s += line("Name", "Variant " + std::to_string(uid));
    s += line("ShortName", "Var " + std::to_string(uid));
    s += line("OffFire", std::to_string(1 + rng() % 20));
    s += line("Assault", std::to_string(1 + rng() % 20));
    s += line("Money", std::to_string(50 + rng() % 400));
    s += line("NationTag", "$TAG_" + std::to_string(rng() % 40));
    s += line("Portrait", "Variant_" + std::to_string(uid));
    return s;
}

std::string makeUnit(int uid, std::mt19937& rng) {
    std::string s = "// Generated unit type " + std::to_string(uid) + "\r\n";
    s += line("UID", std::to_string(uid));
    s += line("Name", "Generated unit " + std::to_string(uid));
    s += line("ShortName", "Unit " + std::to_string(uid));
    s += line("Text", "A generated unit type & its baggage.");
    s += line("Bitmap", "$IMG_" + std::to_string(rng() % 60));
    s += line("NationTag", "$TAG_" + std::to_string(rng() % 40));
    s += line("Color", "200|100|50|255");
    s += line("CmdCost", std::to_string(1 + rng() % 3));
    s += line("BuildAttributes", "*Harbor* 2|*Fort*");
    // One to three pairs, numbered from 0 without gaps. A pair may name any model, base or
    // variant, with a count from 1 to 6.
    const int pairs = 1 + static_cast<int>(rng() % 3);
    for (int p = 0; p < pairs; ++p) {
        s += line(("ModelType" + std::to_string(p)).c_str(),
                  std::to_string(rng() % ModelCount) + "|" + std::to_string(1 + rng() % 6));
        // The family is written as a plain number here, not through its alias as in the model
        // files.
        s += line(("FamilyType" + std::to_string(p)).c_str(),
                  std::to_string(Families[rng() % std::size(Families)]) + "|" +
                      std::to_string(1 + rng() % 6));
    }
    // The byte A7 separates the two name lists. It stands in a literal of its own because a hex
    // escape takes in every hex digit that follows, and would otherwise swallow the "2".
    s += line("CustomNames", "1|North " + std::to_string(uid) + "|South " + std::to_string(uid) +
                                 "\xA7"
                                 "2|Guard " +
                                 std::to_string(uid));
    return s;
}

// Files that are already there are left alone, so their times do not change from one run to the
// next. Only the length is compared: a change to a maker that keeps a text's length leaves the old
// file until it is deleted.
void writeIfChanged(const std::string& path, const std::string& text) {
    if (plat::fileSize(path) != static_cast<int64_t>(text.size())) plat::writeFile(path, text);
}

void generate() {
    BenchData& d = data();
    d.root = orbbench::DataFolder("models");
    d.models = d.root + "Models";
    d.units = d.root + "Units";
    plat::forceDirectories(d.root + "Aliases/");
    plat::forceDirectories(d.models + "/Variants/");
    plat::forceDirectories(d.units + "/");
    // A fixed seed gives the same numbers in every run, which the length check in writeIfChanged
    // counts on.
    std::mt19937 rng(1130);
    writeIfChanged(d.root + "Aliases/Generated.ini", makeAliases());
    // Lists and counts the file whether or not it had to be written, so the reference covers the
    // whole set on later runs too.
    auto add = [&](const std::string& path, const std::string& text) {
        writeIfChanged(path, text);
        d.files.push_back(path);
        d.totalBytes += static_cast<int64_t>(text.size());
    };
    // The three loops draw from one generator in turn, so changing the number of base models also
    // changes the content of the variants and units.
    for (int i = 0; i < BaseModelCount; ++i)
        add(d.models + "/Model" + std::to_string(i) + ".mdl", makeBaseModel(i, rng));
    for (int i = BaseModelCount; i < ModelCount; ++i)
        add(d.models + "/Variants/Variant" + std::to_string(i) + ".mdl",
            makeTemplatedModel(i, rng));
    for (int i = 0; i < UnitCount; ++i)
        add(d.units + "/Unit" + std::to_string(i) + ".uni", makeUnit(i, rng));
}

// Has to run before the first load, because the generated models refer to these abilities by
// number.
void setUpLists() {
    for (int uid = 0; uid < 6; ++uid) {
        auto a = std::make_unique<TAbiDef>();
        a->UID = uid;
        // Gives the kinds 0, 3, 6, 9, 0 and 3 for the six abilities.
        a->Kind = uid * 3 % 12;
        a->Level = 1;
        a->ProgRate = 10;
        a->MaxUse = 2;
        AbiDefs().Add(std::move(a));
    }
    // Each row holds a pointer to a member, through which its number is stored in the matching
    // field.
    for (const TAssetMarkerRow& row : AssetMarkerRows) AssetMercs().*(row.Index) = row.AssetField;
}

// The switch is set before both loads, so one call never mixes the two ways. Models come first
// because the unit types name them.
void loadBoth(bool cached) {
    Settings().sysCachedModels = cached;
    CreateModels(data().models);
    CreateUnitDefs(data().units);
}

void BM_RawReadAndSplit(benchmark::State& state) {
    orbbench::RawReadAndSplit(state, data().files, data().totalBytes);
}

void BM_LoadFromFiles(benchmark::State& state) {
    for (auto _ : state) {
        loadBoth(false);
        // Keeps the captured lines from piling up over the passes. The clearing is inside the
        // timed part here and in the cache benchmark, so both bear the same cost.
        LogService().Captured[0].clear();
    }
    state.counters["models"] = Models().Count();
    state.counters["units"] = UnitDefs().Count();
}

void BM_LoadFromCaches(benchmark::State& state) {
    loadBoth(true);  // makes sure both caches are there and valid
    for (auto _ : state) {
        loadBoth(true);
        LogService().Captured[0].clear();
        // A load that fell back to the definition files would time the wrong path, so the run is
        // marked as failed instead of giving a figure.
        if (!Models().LoadInfo().FromCache || !UnitDefs().LoadInfo().FromCache)
            state.SkipWithError("a cache was not used");
    }
    state.counters["models"] = Models().Count();
    state.counters["units"] = UnitDefs().Count();
}

// Prints the usual table and also keeps the three times, so that main can compare them after the
// run.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // The time comes in the unit the benchmark was registered with, so it is in
            // milliseconds only while all three registrations ask for that.
            const double ms = r.GetAdjustedRealTime();
            // Runs are matched by the function's name as text; a renamed benchmark would leave its
            // time at 0. When a name is reported more than once, the last one counts.
            if (r.run_name.function_name == "BM_RawReadAndSplit") raw = ms;
            if (r.run_name.function_name == "BM_LoadFromFiles") files = ms;
            if (r.run_name.function_name == "BM_LoadFromCaches") caches = ms;
        }
    }
    // Zero means that the benchmark did not run, for example because a filter left it out.
    double raw = 0, files = 0, caches = 0;
};

}  // namespace

BENCHMARK(BM_RawReadAndSplit)->Unit(benchmark::kMillisecond)->MinTime(orbbench::MinTime(1.0));
BENCHMARK(BM_LoadFromFiles)->Unit(benchmark::kMillisecond)->MinTime(orbbench::MinTime(2.0));
BENCHMARK(BM_LoadFromCaches)->Unit(benchmark::kMillisecond)->MinTime(orbbench::MinTime(2.0));

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    generate();
    // Switched on before the first load, whose messages are counted below.
    LogService().Capture = true;
    FreeFileParser();
    // The aliases must exist before any load, as families, tags and pictures are written through
    // them.
    GlobVar().AliasesPath = data().root + "Aliases";
    TFileParser::MakeAliases(GlobVar().AliasesPath, "$");
    setUpLists();

    // One load of each kind, checked, before timing.
    loadBoth(false);
    int problems = 0;
    // Each captured line without the "(Reporting)" mark adds 1.
    for (const auto& l : LogService().Captured[0])
        problems += l.find("(Reporting)") == std::string::npos;
    const int models = Models().Count(), units = UnitDefs().Count();
    std::printf(
        "Generated %d model files and %d unit-type files (%.1f MB) in %s: %d models, %d "
        "unit types loaded, %d problem lines\n",
        ModelCount, UnitCount, data().totalBytes / 1048576.0, data().root.c_str(), models, units,
        problems);

    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Without both times there is no ratio to print. With 300 ms from the files and 60 ms from the
    // caches it prints 5.0x.
    if (reporter.files > 0 && reporter.caches > 0)
        std::printf(
            "Raw read and split of every file: %.1f ms; load from the definition files: "
            "%.1f ms; load from the caches: %.1f ms (%.1fx faster)\n",
            reporter.raw, reporter.files, reporter.caches, reporter.files / reporter.caches);
    benchmark::Shutdown();
    return 0;
}
