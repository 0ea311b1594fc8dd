// The process-wide folder and file values, computed once at start-up.
// Values keep the system's own form: module-relative parts joined with
// "\", which the files layer resolves on this file system.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TGlobVar {
    // Roots.
    std::string ProgramPath;        // the executable's folder, trailing separator
    std::string ProgramFolderName;  // its last component
    std::string UserPath;           // documents + "My Games\" + program folder name + "\"
    bool UseUserPath = false;       // "UserPath.ini" beside the program
    std::string ModuleFolder;       // relative to ProgramPath, ends with one "\"

    // Module folders and files.
    std::string GraphicsPath, EventImagesPath, SoundsPath, MusicsPath, FrontEndPath;
    std::string RegionsPath, UnitsPath, ModelsPath, StructuresPath, FactionsPath;
    std::string MerchandisesPath, RgnDecisionsPath, EthnicsPath, FacModsPath, ReligionsPath;
    std::string ResearchPath, DiplomacyPath, RulersPath, Rulers102Path, FacAttribsPath;
    std::string FacAttOverridePath, MapAleasPath, AIAgentsPath, AgendasPath, BattlePlansPath;
    std::string ParticlesPath, DoodadsPath, TerrainsPath, AbilitiesPath, GameDataPath;
    std::string AreasFile, AreasExtInfosFile, WeathersPath, TradeAreasPath, ColonialAreasPath;
    std::string ScensPath, IncludesPath, ScriptsPath, ScriptIniFile, ScriptBatchFile;
    std::string EventsPath, SettingsPath, LocalStringsMask, FontsPath, AliasesPath;

    // User-data folders.
    std::string SavesPath, MPSavesPath, LogsPath, UserScriptsPath, ScriptReportPath;
    std::string ScriptPreParseFile, ScriptPostParseFile, ResSctReportPath, AILogsPath;

    // Plain names and extensions.
    std::string SavesFolderName, BackupFolderName;
    // The folder of the game being hosted, with a trailing separator (set when
    // its files are written).
    std::string CurrentGameFolder;
    std::string ImageExt = "bmp", HostExt = "hst", ScenarioExt = "scn", TurnExt = "trn";
    std::string OrderExt = "ord", ScriptExt = "sct", ReplayExt = "rpl";

    // Storage the settings loader fills.
    std::vector<int32_t> SpecOrderSettings;
    std::vector<std::vector<int32_t>> AIAffinityTable;
};

// The module folder used when neither the command line nor "ModPath.ini"
// names one; the demo module ships under this name.
inline constexpr const char* DefaultModuleFolder = "Zyv\\";
constexpr int SpecOrderCount = 37;
constexpr int AIAffinityRows = 64, AIAffinityColumns = 201;

TGlobVar& GlobVar();

// The background-hosting flag: set first thing by that mode and never
// cleared; the model leaves out what needs a screen while it is set.
bool IsBackgroundHosting();
void SetBackgroundHosting();

// Module base = ProgramPath + ModuleFolder; user-data base = UserPath +
// ModuleFolder when UseUserPath, else the module base.
std::string ModuleBase();
std::string UserDataBase();
// The user-data root: UserPath when UseUserPath, else ProgramPath.
std::string UserDataRoot();

// The "modpath" switch: sets ModuleFolder before SetupPaths runs.
void SetModulePathSwitch(const std::string& folder);

void SetupModulePaths();
void SetupPaths();
void CreateWorkFolders();
// Where the user folders go when the normal ones cannot be written.
std::string FallbackWorkRoot();
