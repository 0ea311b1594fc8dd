// The start-up steps one by one, in process, on the large module that
// bench/startup generates ("ZyvLarge" beside the bench build's programs, or
// the module folder named by ORB_LARGE_MODULE): the alias files, the option
// files, the string tables and every definition list, each beside the raw
// read and line split of the same files. `orb host` logs most lists only
// together ("Starting Game World"); this shows each, and the decorations,
// which background hosting does not load.
//
// Run bench/startup once first to generate the module.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UAgendaDef.h"
#include "gamedb/UDoodadDef.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UReligions.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/URulerDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "settings/USettings.h"

namespace fs = std::filesystem;

namespace {

// Set once in main before registerAll. It must then stay as it is until the benchmarks have run:
// the list closures keep finished paths, but the alias and option benchmarks call data() afresh in
// each iteration.
std::string moduleRoot;  // with a trailing "/"

// Plain concatenation, so the root has to bring the separator: "/m/Zyv/" and "Aliases" give
// "/m/Zyv/Aliases".
std::string data(const std::string& rel) {
    return moduleRoot + rel;
}

// Every file below the folder with the extension, and their bytes.
std::vector<std::string> filesOf(const std::string& folder, const std::string& extension,
                                 int64_t& bytes) {
    std::vector<std::string> out;
    // Cleared before the folder test, so a missing folder gives an empty list and 0 bytes instead
    // of an error.
    bytes = 0;
    if (!fs::is_directory(folder)) return out;
    // extension() returns the dot as well, so the caller passes "ter" and the test is against
    // ".ter", in exactly that case.
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == "." + extension) {
            out.push_back(e.path().string());
            bytes += static_cast<int64_t>(e.file_size());
        }
    return out;
}

// The log keeps nothing between iterations.
void quiet() {
    plat::GlobalSlot<TLogService>().reset();
    // The reset above discards the old service together with its level, so the level has to be set
    // again afterwards, each time.
    LogService().FullDebugLevel = 3;
}

// Registers a pair: "Terrains" becomes Raw/Terrains and Load/Terrains. The folder here is relative
// to the module root, while load carries its own full path; both must name the same folder, or the
// pair compares different data.
void registerList(const std::string& name, const std::string& folder, const std::string& extension,
                  std::function<void()> load) {
    int64_t bytes = 0;
    // The folder is walked once, at registration, so finding the files is not part of the raw
    // read's time.
    const std::vector<std::string> files = filesOf(data(folder), extension, bytes);
    // The closures hold copies of the file list, the byte count and load, because they run only
    // after this function has returned.
    benchmark::RegisterBenchmark(
        ("Raw/" + name).c_str(),
        [files, bytes](benchmark::State& state) { orbbench::RawReadAndSplit(state, files, bytes); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(("Load/" + name).c_str(),
                                 [load, bytes](benchmark::State& state) {
                                     for (auto _ : state) {
                                         // Inside the timed loop, so dropping the log service
                                         // counts towards each iteration's time.
                                         quiet();
                                         load();
                                     }
                                     // The rate is measured against the size of the source files:
                                     // three iterations over 4,000,000 bytes report 12,000,000
                                     // bytes processed.
                                     state.SetBytesProcessed(state.iterations() * bytes);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

void registerAll() {
    // Static because the closures that pass &sim run after registerAll has returned. The lists
    // that take it all share this one object.
    static TGameSim sim;
    const auto folder = [](const char* kind) { return data("GameData/" + std::string(kind)); };
    // This and the next two are registered directly, so they have no Raw counterpart and report no
    // byte rate.
    benchmark::RegisterBenchmark("Load/Aliases",
                                 [](benchmark::State& state) {
                                     for (auto _ : state) {
                                         quiet();
                                         TFileParser::MakeAliases(data("Aliases"));
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Load/OptionFiles",
                                 [](benchmark::State& state) {
                                     for (auto _ : state) {
                                         quiet();
                                         USettings::LoadSettings(data("Settings"));
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Load/StringTables",
                                 [](benchmark::State& state) {
                                     for (auto _ : state) {
                                         quiet();
                                         LoadLocalStrings();
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

    registerList("Terrains", "GameData/Terrains", "ter",
                 [f = folder("Terrains")] { CreateTerrainDefs(f); });
    registerList("Abilities", "GameData/Abilities", "abi",
                 [f = folder("Abilities")] { CreateAbiDefs(f); });
    registerList("Structures", "GameData/Structures", "str",
                 [f = folder("Structures")] { CreateStrucDefs(f); });
    registerList("Factions", "GameData/Factions", "fac",
                 [f = folder("Factions")] { CreateFactionDefs(f); });
    // The list is a local of the closure, so its destruction is timed together with its loading,
    // here and wherever a list object is built below.
    registerList("Merchandises", "GameData/Merchandises", "mer",
                 [f = folder("Merchandises")] { TMerchandises list(f); });
    registerList("ModelsFromFiles", "GameData/Models", "mdl", [f = folder("Models")] {
        // The setting is shared by the whole process and keeps its last value. Each closure
        // therefore sets it itself, so that a filtered or reordered run still measures the variant
        // its name promises.
        Settings().sysCachedModels = false;
        CreateModels(f);
    });
    // The byte count is still that of the .mdl files, so both model variants give their rates on
    // the same basis.
    registerList("ModelsFromCache", "GameData/Models", "mdl", [f = folder("Models")] {
        Settings().sysCachedModels = true;
        CreateModels(f);
    });
    registerList("UnitTypesFromFiles", "GameData/Units", "uni", [f = folder("Units")] {
        Settings().sysCachedModels = false;
        CreateUnitDefs(f);
    });
    registerList("UnitTypesFromCache", "GameData/Units", "uni", [f = folder("Units")] {
        Settings().sysCachedModels = true;
        CreateUnitDefs(f);
    });
    registerList("Ethnics", "GameData/Ethnics", "eth",
                 [f = folder("Ethnics")] { TEthnics list(f); });
    registerList("Religions", "GameData/Religions", "rel",
                 [f = folder("Religions")] { TReligions list(f); });
    registerList("Rulers", "GameData/Rulers", "rul",
                 [f = folder("Rulers")] { TRulerDefList list(&sim, f, f + "102"); });
    registerList("MapHazards", "GameData/MapAleas", "ale",
                 [f = folder("MapAleas")] { TMapAleaDefs list(f); });
    registerList("AIAgents", "GameData/AI", "aia", [f = folder("AI")] { TAIAgentDefs list(f); });
    // Shares the AI folder with the agents and is told apart by extension alone. The generator's
    // table of kinds has no "orb" entry, so in a generated module this list stays as long as the
    // demo's.
    registerList("Agendas", "GameData/AI", "orb", [f = folder("AI")] { TAgendaDefs list(f); });
    registerList("FactionModifierSets", "GameData/FacMods", "fmd",
                 [f = folder("FacMods")] { TFactionMods list(&sim, f); });
    registerList("FactionAttributes", "GameData/FacAttribs", "att",
                 [f = folder("FacAttribs")] { TFacAttribDefs list(&sim, f); });
    registerList("AttributeOverrides", "GameData/FacAttOverride", "fao",
                 [f = folder("FacAttOverride")] { TFacAttribsOverrides list(&sim, f); });
    registerList("RegionDecisions", "GameData/RgnDecisions", "rgd",
                 [f = folder("RgnDecisions")] { TRgnDecisionDefs list(&sim, f); });
    registerList("Decorations", "GameData/Doodads", "dod",
                 [f = folder("Doodads")] { CreateDoodadDefs(f); });
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags, such as the filter, out of argv before anything else runs.
    benchmark::Initialize(&argc, argv);
    const char* env = std::getenv("ORB_LARGE_MODULE");
    // The default is joined without a separator, so executableFolder() has to end in one. A
    // variable that is set but empty leaves the root empty, and the paths are then relative to the
    // working directory.
    moduleRoot = env ? std::string(env) : plat::executableFolder() + "ZyvLarge";
    if (!moduleRoot.empty() && moduleRoot.back() != '/') moduleRoot += '/';
    if (!fs::is_directory(moduleRoot + "GameData")) {
        std::printf("No large module at %s: run bench/startup first (it generates it).\n",
                    moduleRoot.c_str());
        // A smoke run that measured nothing has not shown that it runs.
        return orbbench::SmokeRun() ? 1 : 0;
    }
    // Dialog messages are swallowed from here on, before the first load can raise one.
    plat::SetDialogSink([](const std::string&) {});
    quiet();
    // What the start-up has set before the lists load: the folders of the
    // string tables, the aliases, the options (the rulers load in the
    // large module's diplomacy mode) and the string tables' game strings.
    GlobVar().AliasesPath = data("Aliases");
    // LoadLocalStrings takes no argument, so the mask must be in place before the call below. The
    // wildcard also matches the generator's LocalStringsLarge.csv.
    GlobVar().LocalStringsMask = data("Settings/LocalStrings*.csv");
    // These three loads run once, untimed, so a filter that picks a single list still finds the
    // aliases, options and strings in place.
    TFileParser::MakeAliases(GlobVar().AliasesPath);
    USettings::LoadSettings(data("Settings"));
    LoadLocalStrings();
    // Has to follow the settling of moduleRoot, since registering already walks the folders and
    // fixes the paths.
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
