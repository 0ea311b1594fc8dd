#include "shell/UStartup.h"

#include <array>

#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

namespace {

// The definition loaders time themselves in psDefinitionLoad, so a stage
// that runs several of them keeps a slot of its own to report its whole time.
constexpr std::array<TStartupStage, 8> hostingStages{{
    {"Creating TerrainDefs", "Terrains Definitions", psStartupStage, &TGlobVar::TerrainsPath,
     [](const TGlobVar&, const std::string& folder) { CreateTerrainDefs(folder); }},
    {"Creating Areas", "Areas", psStartupStage, nullptr,
     [](const TGlobVar& folders, const std::string&) {
         CreateAreas(folders.AreasFile, folders.AreasExtInfosFile);
     }},
    {"Creating Theaters", "Theaters", psStartupStage, nullptr,
     [](const TGlobVar&, const std::string&) { CreateTheaters(); }},
    {"Creating AbiDefs", "Units Abilities", psStartupStage, &TGlobVar::AbilitiesPath,
     [](const TGlobVar&, const std::string& folder) { CreateAbiDefs(folder); }},
    {"Creating StrucDefs", "Structures", psStartupStage, &TGlobVar::StructuresPath,
     [](const TGlobVar&, const std::string& folder) { CreateStrucDefs(folder); }},
    {"Creating FactionDefs", "Factions", psStartupStage, &TGlobVar::FactionsPath,
     [](const TGlobVar&, const std::string& folder) { CreateFactionDefs(folder); }},
    // The region definitions log their own loading lines and time.
    {"Creating RegionDefs", nullptr, psStartupStage, &TGlobVar::RegionsPath,
     [](const TGlobVar&, const std::string& folder) { CreateRegionDefs(folder); }},
    {"Creating GameSim", "Starting Game World", psStartupStage, nullptr,
     [](const TGlobVar& folders, const std::string&) { CreateGameSim(folders); }},
}};

}  // namespace

std::span<const TStartupStage> HostingStages() {
    return hostingStages;
}

void RunStartupStages(std::span<const TStartupStage> stages, const TGlobVar& folders) {
    for (const TStartupStage& stage : stages) {
        // Once the program has been asked to end, no further stage starts
        // (each says so): the one in progress finishes, the run winds down.
        if (TerminationPending(stage.TimingName ? stage.TimingName : stage.Banner)) continue;
        AddToLog({"BgHosting", stage.Banner}, lsInfo, loPadFirst, MainChannel);
        TProfilerRow row(std::string("start: ") +
                         (stage.TimingName ? stage.TimingName : stage.Banner));
        ProfilerStart(stage.Slot);
        stage.Load(folders, stage.Folder ? folders.*(stage.Folder) : std::string());
        if (stage.TimingName)
            AddToLog({stage.TimingName, ProfilerStop(stage.Slot, "", false) / 1000, "ms"}, lsInfo,
                     loNone, MainChannel);
    }
}
