/*
 * Runs the program's start-up from two constant tables of stages, one for background hosting and
 * one for the window. Both tables reach the same definition loaders; the window's adds splash
 * updates and stages for the screen, the fonts and the front end. RunStartupStages walks a table
 * from top to bottom, picks the folder a row names out of the module's folders, calls the loader
 * and logs the time where the row names it. Loaders return nothing, so what they make is reached
 * through process-wide functions such as GameSim(). The order of the rows carries their
 * dependencies; the runner checks none.
 */
#include "shell/UStartup.h"

#include <array>

#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UDoodadDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIWindows.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UMain.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UOrbFonts.h"
#include "shell/UParticleEngine.h"
#include "shell/UTooltips.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

namespace {

// The loaders both start-ups share.
void loadTerrains(const TGlobVar&, const std::string& folder) {
    // The loaders share the signature of TStartupStage::Load, so that their addresses fit the
    // tables; a parameter a loader does not need stays unnamed.
    CreateTerrainDefs(folder);
}
// Needs two files rather than one folder, so its rows name no folder (the string arrives empty)
// and the paths come from the module's folders.
void loadAreas(const TGlobVar& folders, const std::string&) {
    CreateAreas(folders.AreasFile, folders.AreasExtInfosFile);
}
void loadTheaters(const TGlobVar&, const std::string&) {
    CreateTheaters();
}
void loadAbilities(const TGlobVar&, const std::string& folder) {
    CreateAbiDefs(folder);
}
void loadStructures(const TGlobVar&, const std::string& folder) {
    CreateStrucDefs(folder);
}
void loadFactions(const TGlobVar&, const std::string& folder) {
    CreateFactionDefs(folder);
}
void loadRegions(const TGlobVar&, const std::string& folder) {
    CreateRegionDefs(folder);
}
void loadGameSim(const TGlobVar& folders, const std::string&) {
    CreateGameSim(folders);
}

// The definition loaders time themselves in psDefinitionLoad, so a stage
// that runs several of them keeps a slot of its own to report its whole time.
constexpr std::array<TStartupStage, 8> hostingStages{{
    {"Creating TerrainDefs", "Terrains Definitions", psStartupStage, &TGlobVar::TerrainsPath,
     loadTerrains},
    {"Creating Areas", "Areas", psStartupStage, nullptr, loadAreas},
    {"Creating Theaters", "Theaters", psStartupStage, nullptr, loadTheaters},
    {"Creating AbiDefs", "Units Abilities", psStartupStage, &TGlobVar::AbilitiesPath,
     loadAbilities},
    {"Creating StrucDefs", "Structures", psStartupStage, &TGlobVar::StructuresPath, loadStructures},
    {"Creating FactionDefs", "Factions", psStartupStage, &TGlobVar::FactionsPath, loadFactions},
    // The region definitions log their own loading lines and time.
    {"Creating RegionDefs", nullptr, psStartupStage, &TGlobVar::RegionsPath, loadRegions},
    {"Creating GameSim", "Starting Game World", psStartupStage, nullptr, loadGameSim},
}};

// The window's loaders step the splash's progress bar after their lists.
void stepped(void (*load)(const TGlobVar&, const std::string&), const TGlobVar& folders,
             const std::string& folder) {
    // The bar moves after the load has returned, so a step on the splash stands for a finished
    // list, not a started one.
    load(folders, folder);
    TMain::StageStepSplash();
}

// Takes the 120 DPI table when the setting asks for it and the file exists. With the setting on
// but Fonts120.ini absent it falls back to Fonts.ini; FontsPath is the same in both cases.
void loadFonts(const TGlobVar& folders, const std::string&) {
    const std::string dpi120 = folders.GameDataPath + "\\Fonts120.ini";
    const bool use120 = Settings().fntUse120DPI && plat::fileExists(dpi120);
    CreateOrbFonts(use120 ? dpi120 : folders.GameDataPath + "\\Fonts.ini", folders.FontsPath);
    // The row calls this loader directly and not through stepped(), so it moves the bar itself.
    TMain::StageStepSplash();
}
// The game object, then the tooltips its frames hand out.
void loadGameWorld(const TGlobVar& folders, const std::string& folder) {
    // The game object has to come first: the components below are built on it.
    loadGameSim(folders, folder);
    InstallShellFrontService();
    // The window registry lives beside the game object, in the front end
    // (after the front service, whose thread timer it may bind), and makes
    // the windows of the classes registered here.
    RegisterGUIWindows();
    // GameSim() can answer null here, and the components take the game by reference, so without a
    // game they are left out and the stage goes on.
    if (TGameSim* game = GameSim()) CreateOrbComponents(*game);
    // The result is dropped; the call is made here for its effect, after the game object is in
    // place.
    Tooltips();
}
void loadDoodads(const TGlobVar&, const std::string& folder) {
    CreateDoodadDefs(folder);
}
void loadTrajectories(const TGlobVar&, const std::string&) {
    InitTrajectories();
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// Load; whatever a stage needs must come through its two arguments or process-wide state. Keep the
// array size equal to the number of rows: with a size too large the spare rows would have a null
// Load, which the runner would call.
constexpr std::array<TStartupStage, 18> windowStages{{
    {nullptr, "Cursors", psStartupStage, nullptr,
     [](const TGlobVar&, const std::string&) { TMain::StageCursors(); }},
    {nullptr, "DirectX Initializations", psStartupStage, nullptr,
     [](const TGlobVar&, const std::string&) { TMain::StageScreen(); }},
    {nullptr, "Fonts", psStartupStage, nullptr, loadFonts},
    {nullptr, "Terrains Definitions", psStartupStage, &TGlobVar::TerrainsPath,
     [](const TGlobVar& g, const std::string& f) { stepped(loadTerrains, g, f); }},
    {nullptr, "Areas", psStartupStage, nullptr,
     [](const TGlobVar& g, const std::string& f) {
         // The text is set before the load, so that it stands on the splash while the areas are
         // being read.
         TMain::StageFirstSplashText(" 2/3");
         stepped(loadAreas, g, f);
     }},
    {nullptr, "Theaters", psStartupStage, nullptr,
     [](const TGlobVar& g, const std::string& f) { stepped(loadTheaters, g, f); }},
    {nullptr, "Particles I", psStartupStage, nullptr,
     [](const TGlobVar& g, const std::string& f) { stepped(loadTrajectories, g, f); }},
    {nullptr, "Units Abilities", psStartupStage, &TGlobVar::AbilitiesPath,
     [](const TGlobVar& g, const std::string& f) { stepped(loadAbilities, g, f); }},
    {nullptr, "Structures", psStartupStage, &TGlobVar::StructuresPath,
     [](const TGlobVar& g, const std::string& f) {
         TMain::StageFirstSplashText(" 3/3");
         stepped(loadStructures, g, f);
     }},
    {nullptr, "Factions", psStartupStage, &TGlobVar::FactionsPath,
     [](const TGlobVar& g, const std::string& f) { stepped(loadFactions, g, f); }},
    {nullptr, nullptr, psStartupStage, nullptr,
     [](const TGlobVar&, const std::string&) { TMain::StageSecondSplash(); }},
    {nullptr, "Media Librarian", psStartupStage, nullptr,
     [](const TGlobVar&, const std::string&) { TMain::StageMediaLibrarian(); },
     "Starting Media Librarian"},
    {nullptr, "Particles II", psStartupStage, &TGlobVar::ParticlesPath,
     [](const TGlobVar&, const std::string& f) {
         // As on the first splash, the counter changes before the work it announces.
         TMain::StageLoadingText(" 1/3");
         CreateParticlesDef(f);
     }},
    {nullptr, "Doodads", psStartupStage, &TGlobVar::DoodadsPath, loadDoodads},
    // The region definitions log their own loading lines and time.
    {nullptr, nullptr, psStartupStage, &TGlobVar::RegionsPath,
     [](const TGlobVar& g, const std::string& f) {
         TMain::StageLoadingText(" 2/3");
         loadRegions(g, f);
     }},
    {nullptr, "Buttons", psStartupStage, &TGlobVar::FrontEndPath,
     [](const TGlobVar&, const std::string&) { TMain::StageButtons(); }},
    {nullptr, "Frontends Initializations", psStartupStage, &TGlobVar::FrontEndPath,
     [](const TGlobVar&, const std::string&) { TMain::StageFrontEnd(); }},
    {nullptr, "Game World & attached DBs", psStartupStage, nullptr, loadGameWorld,
     "Starting Game World"},
}};

}  // namespace

std::span<const TStartupStage> HostingStages() {
    // The table has static storage, so the span stays valid for the whole run and may be kept.
    return hostingStages;
}

std::span<const TStartupStage> WindowStages() {
    return windowStages;
}

void RunStartupStages(std::span<const TStartupStage> stages, const TGlobVar& folders) {
    for (const TStartupStage& stage : stages) {
        // The name must not be null, as it is joined to a string below. The hosting row for the
        // regions has no timing name and falls back to "Creating RegionDefs"; the window's has
        // neither and becomes "Start-up step".
        const char* name =
            stage.TimingName ? stage.TimingName : (stage.Banner ? stage.Banner : "Start-up step");
        // Once the program has been asked to end, no further stage starts
        // (each says so): the one in progress finishes, the run winds down.
        if (TerminationPending(name)) continue;
        // Both lines are written before the loader runs, so that during a long load the log
        // already tells which stage is in progress.
        if (stage.Banner) AddToLog({"BgHosting", stage.Banner}, lsInfo, loPadFirst, MainChannel);
        if (stage.Progress) AddToLog({stage.Progress}, lsInfo, loPadFirst, MainChannel);
        // Lives until the end of this pass of the loop, so it spans the loader and the timing line
        // after it.
        TProfilerRow row(std::string("start: ") + name);
        ProfilerStart(stage.Slot);
        // Folder is a pointer to a member of TGlobVar: &TGlobVar::TerrainsPath makes this
        // folders.TerrainsPath. A null one must not be followed, hence the empty string. The
        // argument is a temporary that ends with this call, so a loader must copy the folder if it
        // wants to keep it.
        stage.Load(folders, stage.Folder ? folders.*(stage.Folder) : std::string());
        if (stage.TimingName)
            AddToLog({stage.TimingName, ProfilerStop(stage.Slot, "", false) / 1000, "ms"}, lsInfo,
                     loNone, MainChannel);
    }
}
