/*
 * Works out at start-up where the program reads its module data and writes its logs, saves and
 * scripts, and keeps the result in one process-wide record. SetupPaths drives it: SetupModulePaths
 * fixes the roots and the module folder, the module and user paths are then joined from them as
 * plain text, and CreateWorkFolders creates the writable folders or moves them to the fall-back
 * root. The paths are stored, not recomputed, so a later change of ModuleFolder moves only what
 * the base functions return. A module folder given by switch has to be set before SetupPaths runs.
 */
#include "foundation/UGlobVar.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "platform/Text.h"

namespace {

constexpr size_t MaxModuleFolderLength = 255;

// A module folder may only name a folder inside the program folder: the
// start-up empties the Logs folder under it, so a value that leads
// elsewhere could delete files that are not ours.
bool moduleFolderIsSafe(const std::string& programPath, const std::string& folder,
                        std::string& why) {
    // The extra one leaves room for the trailing separator: 255 characters plus "\" pass, 257
    // characters do not.
    if (folder.size() > MaxModuleFolderLength + 1) {
        why = "too long";
        return false;
    }
    if (folder.size() >= 2 && folder[1] == ':') {
        why = "absolute path";
        return false;
    }
    if (!folder.empty() && folder[0] == '/') {
        why = "absolute path";
        return false;
    }
    for (char c : folder) {
        if (static_cast<unsigned char>(c) < 32) {
            why = "control character";
            return false;
        }
    }
    std::string comp;
    // The loop runs one step past the end so that a last component without a separator is tested
    // too. Whole components are compared, so a name such as "a..b" passes while ".." is refused.
    for (size_t i = 0; i <= folder.size(); ++i) {
        if (i == folder.size() || plat::isSeparator(folder[i])) {
            if (comp == "..") {
                why = "leads outside the program folder";
                return false;
            }
            comp.clear();
        } else {
            comp += folder[i];
        }
    }
    // A link inside the program folder may still lead outside it.
    std::string programReal = plat::canonicalPath(programPath);
    std::string moduleReal = plat::canonicalPath(programPath + folder);
    if (!programReal.empty() && !moduleReal.empty()) {
        // The added "/" stops a sibling from matching by its first letters: with the program in
        // "/games/orb", the folder "/games/orb2" is refused. A program in "/" keeps the single
        // slash, as "//" would match nothing.
        std::string prefix = programReal == "/" ? "/" : programReal + "/";
        if (moduleReal != programReal && moduleReal.rfind(prefix, 0) != 0) {
            why = "leads outside the program folder";
            return false;
        }
    }
    return true;
}

// Finds out whether root can be written by really creating an empty file "!" in it and deleting it
// again. The name is appended directly, so root must end with a separator. An exception while
// creating or writing counts as not writable.
bool writeTest(const std::string& root, bool create) {
    try {
        if (create && !plat::directoryExists(root)) {
            plat::forceDirectories(root);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        plat::writeFile(root + "!", std::string());
        bool ok = plat::fileExists(root + "!");
        if (plat::fileExists(root + "!")) plat::deleteFile(root + "!");
        return ok;
    } catch (...) {
        if (plat::fileExists(root + "!")) plat::deleteFile(root + "!");
        return false;
    }
}

// Creates the folder, or the fall-back folder in its place.
void createOrFallBack(std::string& value, const std::string& fallback) {
    // The value is replaced in place, so later readers get the fall-back path. The second
    // attempt's result is not looked at here; the caller tests the folders it can't do without.
    if (plat::forceDirectories(value)) return;
    value = fallback;
    plat::forceDirectories(value, 0700);
}

}  // namespace

namespace {
// plat::Global is asked for by type, so the flag has a type of its own instead of a bare bool.
struct TBackgroundHostingFlag {
    bool On = false;
};
}  // namespace

bool IsBackgroundHosting() {
    return plat::Global<TBackgroundHostingFlag>().On;
}

void SetBackgroundHosting() {
    plat::Global<TBackgroundHostingFlag>().On = true;
}

TGlobVar& GlobVar() {
    return plat::Global<TGlobVar>();
}

std::string ModuleBase() {
    return GlobVar().ProgramPath + GlobVar().ModuleFolder;
}

std::string UserDataBase() {
    const TGlobVar& g = GlobVar();
    return g.UseUserPath ? g.UserPath + g.ModuleFolder : ModuleBase();
}

std::string UserDataRoot() {
    const TGlobVar& g = GlobVar();
    return g.UseUserPath ? g.UserPath : g.ProgramPath;
}

std::string FallbackWorkRoot() {
    return plat::stateFolder() + "ORB/";
}

void SetModulePathSwitch(const std::string& folder) {
    std::string f = folder;
    SetTrailingBackslash(f);
    GlobVar().ModuleFolder = f;
}

void SetupModulePaths() {
    TGlobVar& g = GlobVar();
    g.ProgramPath = plat::executableFolder();
    {
        // Trailing separators go first, otherwise the last component would be empty: "/opt/orb/"
        // gives "orb".
        std::string folder = g.ProgramPath;
        while (!folder.empty() && plat::isSeparator(folder.back())) folder.pop_back();
        size_t p = folder.find_last_of("\\/");
        g.ProgramFolderName = p == std::string::npos ? folder : folder.substr(p + 1);
    }
    g.UserPath = plat::documentsFolder() + "My Games\\" + g.ProgramFolderName + "\\";
    // The file's presence alone decides; its content is not read.
    if (plat::fileExists(g.ProgramPath + "UserPath.ini")) g.UseUserPath = true;

    // A folder set by SetModulePathSwitch wins. Next comes a first parameter containing "MOD" in
    // either case, then the first line of "ModPath.ini", then the default. A parameter that
    // matches keeps the ini file from being read.
    if (g.ModuleFolder.empty()) {
        std::string a = plat::ParamCount() >= 1 ? plat::ParamStr(1) : std::string();
        std::string upper = plat::asciiUpper(a);
        if (upper.find("MOD") != std::string::npos) {
            if (a.find(' ') != std::string::npos) {
                g.ModuleFolder = ExtractField(a, 2, ' ', true) + "\\";
            } else {
                // Without a blank, the first four characters are dropped: "mod=Foo" gives "Foo\".
                // The text is cut from the parameter as typed, not from the upper-case copy, so
                // the folder keeps its case.
                g.ModuleFolder = (a.size() > 4 ? a.substr(4, 255) : std::string()) + "\\";
            }
        } else if (plat::fileExists(g.ProgramPath + "ModPath.ini")) {
            plat::TStringList lines;
            if (lines.LoadFromFile(g.ProgramPath + "ModPath.ini") && lines.Count() > 0)
                g.ModuleFolder = lines[0] + "\\";
        }
        if (g.ModuleFolder.empty()) g.ModuleFolder = DefaultModuleFolder;
    }
    std::string why;
    // Runs after the choice, so a folder from the switch, the parameter or the ini file passes the
    // same test. A refused one is logged and start-up goes on with the default.
    if (!moduleFolderIsSafe(g.ProgramPath, g.ModuleFolder, why)) {
        AddToLog({"SetupModulePaths", "Module folder refused (" + why + "):", g.ModuleFolder,
                  "using", DefaultModuleFolder},
                 lsError, loPadFirst, MainChannel);
        g.ModuleFolder = DefaultModuleFolder;
    }
    // Both tables get their full size here, before the settings are filled in; another call resets
    // them to 0 and -1.
    g.SpecOrderSettings.assign(SpecOrderCount, 0);
    g.AIAffinityTable.assign(AIAffinityRows, std::vector<int32_t>(AIAffinityColumns, -1));
}

void SetupPaths() {
    SetupModulePaths();
    TGlobVar& g = GlobVar();
    const std::string m = ModuleBase();
    g.GraphicsPath = m + "Graphics";
    g.EventImagesPath = g.GraphicsPath + "\\Events";
    g.SoundsPath = m + "Sounds";
    g.MusicsPath = m + "Sounds";
    g.FrontEndPath = m + "FrontEnd";
    g.RegionsPath = m + "GameData\\Regions";
    g.UnitsPath = m + "GameData\\Units";
    g.ModelsPath = m + "GameData\\Models";
    g.StructuresPath = m + "GameData\\Structures";
    g.FactionsPath = m + "GameData\\Factions";
    g.MerchandisesPath = m + "GameData\\Merchandises";
    g.RgnDecisionsPath = m + "GameData\\RgnDecisions";
    g.EthnicsPath = m + "GameData\\Ethnics";
    g.FacModsPath = m + "GameData\\FacMods";
    g.ReligionsPath = m + "GameData\\Religions";
    g.ResearchPath = m + "GameData\\Research";
    g.DiplomacyPath = m + "GameData\\Diplomacy";
    g.RulersPath = m + "GameData\\Rulers";
    g.Rulers102Path = m + "GameData\\Rulers102";
    g.FacAttribsPath = m + "GameData\\FacAttribs";
    g.FacAttOverridePath = m + "GameData\\FacAttOverride";
    g.MapAleasPath = m + "GameData\\MapAleas";
    g.AIAgentsPath = m + "GameData\\AI";
    g.AgendasPath = m + "GameData\\AI";
    g.BattlePlansPath = m + "GameData\\BattlePlans";
    g.ParticlesPath = m + "GameData\\Particles";
    g.DoodadsPath = m + "GameData\\Doodads";
    g.TerrainsPath = m + "GameData\\Terrains";
    g.AbilitiesPath = m + "GameData\\Abilities";
    g.GameDataPath = m + "GameData";
    g.AreasFile = g.GameDataPath + "\\Areas.ini";
    g.AreasExtInfosFile = g.GameDataPath + "\\AreasExtInfos.ini";
    g.WeathersPath = g.GameDataPath + "\\Weathers";
    // Trade and colonial areas have no folder of their own and share the GameData folder.
    g.TradeAreasPath = g.GameDataPath;
    g.ColonialAreasPath = g.GameDataPath;
    g.ScensPath = m + "Scens";
    g.IncludesPath = m + "Includes";
    g.ScriptsPath = m + "Scripts";
    g.ScriptIniFile = g.ScriptsPath + "\\Script.ini";
    g.ScriptBatchFile = g.ScriptsPath + "\\scriptbatch.ini";
    g.EventsPath = m + "Events";
    g.SettingsPath = m + "Settings";
    g.LocalStringsMask = m + "Settings\\LocalStrings*.csv";
    g.FontsPath = m + "Fonts";
    g.AliasesPath = m + "Aliases";
    g.SavesFolderName = "Saves";

    const std::string u = UserDataBase();
    g.SavesPath = u + "Saves";
    g.MPSavesPath = u + "MPSaves";
    g.LogsPath = u + "Logs";
    g.UserScriptsPath = u + "Scripts";
    g.ScriptReportPath = g.UserScriptsPath + "\\ScriptReport";
    g.ScriptPreParseFile = g.UserScriptsPath + "\\ScriptPreParse.txt";
    g.ScriptPostParseFile = g.UserScriptsPath + "\\ScriptPostParse.txt";
    g.ResSctReportPath = g.UserScriptsPath + "\\ResSctReport";
    g.AILogsPath = g.LogsPath + "\\AI\\";
    g.BackupFolderName = "\\Backup";

    // Has to follow the assignments above, because it takes the logs, saves and user scripts paths
    // as its input and may replace them.
    CreateWorkFolders();

    g.ImageExt = "bmp";
    g.HostExt = "hst";
    g.ScenarioExt = "scn";
    g.TurnExt = "trn";
    g.OrderExt = "ord";
    g.ScriptExt = "sct";
    g.ReplayExt = "rpl";

    // Pre-rolled dice are optional: without the file nothing is loaded.
    if (plat::fileExists(g.GameDataPath + "\\PRDices.ini"))
        LoadPreRolledDice(g.GameDataPath + "\\PRDices.ini");
}

void CreateWorkFolders() {
    TGlobVar& g = GlobVar();
    const std::string fallback = FallbackWorkRoot();
    std::string root = g.UseUserPath ? g.UserPath : g.ProgramPath;
    // The root is tested without the module folder, and only a user root is created when missing.
    if (!writeTest(root, g.UseUserPath)) {
        g.LogsPath = fallback + "Logs";
        g.SavesPath = fallback + "Saves";
        // The fall-back folders are private to the user.
        plat::forceDirectories(g.LogsPath, 0700);
        plat::forceDirectories(g.SavesPath, 0700);
    }
    // An exception skips the folders still to be made and is swallowed; the test below decides
    // whether the program can go on.
    try {
        createOrFallBack(g.LogsPath, fallback + "Logs");
        createOrFallBack(g.SavesPath, fallback + "Saves");
        // The write test leaves this path alone, so scripts move to the fall-back only when their
        // own folder can't be made.
        createOrFallBack(g.UserScriptsPath, fallback + "Scripts");
    } catch (...) {
    }
    // Catches every way the steps above can fail. Logs and saves are required, while a missing
    // scripts folder does not end the program.
    if (!plat::directoryExists(g.LogsPath) || !plat::directoryExists(g.SavesPath)) {
        AddToLog({"Unable to create log&save directories, location:", g.SavesPath}, lsCritical,
                 loPadFirst, MainChannel);
        plat::RequestTerminate();
    }
}
