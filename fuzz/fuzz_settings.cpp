// Option files: the start-up settings routine over a settings folder (every
// "*.opt" of it and its sub-folders, then "Display.opt" again), and the
// write-back of single keys into "General.opt"; and the pre-rolled dice
// table "PRDices.ini" that the folder set-up reads, the program folder's
// "ModPath.ini" and the registry file.
//
// Input: "General.opt", then (each after a line "%%") "Display.opt",
// "Variants/Later.opt", a "LocalStrings.csv", a "PRDices.ini", a
// "ModPath.ini" and a "Registry.ini".
#include <string>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/USettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzsup::FreshInput(data, size);
    const std::string dir = fuzzsup::Dir();
    static const char* const names[] = {"General.opt", "Display.opt", "Variants/Later.opt",
                                        "LocalStrings.csv", "PRDices.ini"};
    for (size_t i = 0; i < parts.size() && i < 5; ++i)
        fuzzsup::Write(std::string("Settings/") + names[i], parts[i]);
    if (parts.size() > 5) fuzzsup::Write("Program/ModPath.ini", parts[5]);
    if (parts.size() > 6) fuzzsup::Write("Registry.ini", parts[6]);

    TGlobVar& g = GlobVar();
    g.SettingsPath = dir + "Settings";
    g.LogsPath = dir + "Logs";
    plat::forceDirectories(g.LogsPath);  // the folder set-up makes it
    g.LocalStringsMask = dir + "Settings\\LocalStrings*.csv";
    InitLogsAndSettings();

    // Single keys written back, then the whole folder read again.
    for (const char* key : {"Language", "GameVersion", "inoMaxScriptOptions", "colBorderLand"})
        USettings::WriteSetting("General.opt", key);
    for (const auto& key : fuzzsup::KeysOf(parts[0], 8))
        if (FindSettingKey(plat::trim(key)))
            USettings::WriteSetting("Display.opt", plat::trim(key));
    FreeFileParser();
    USettings::LoadSettings(g.SettingsPath);

    // The dice table: loaded, then read through to its end and past it.
    plat::GlobalSlot<TRandomState>().reset();
    LoadPreRolledDice(dir + "Settings/PRDices.ini");
    for (int i = 0; i < 64; ++i) Dice(100, false);

    // The module folder that "ModPath.ini" names, from a program folder of
    // the private folder; the registry's keys.
    plat::setFolderOverrides(dir + "Program/", dir + "Documents/", dir + "State/");
    plat::GlobalSlot<TGlobVar>().reset();
    plat::SetCommandLine({"orb", "host", "Demo.hst"});
    SetupModulePaths();
    ModuleBase();
    plat::resetFolderOverrides();
    plat::SetRegistryFile(dir + "Registry.ini");
    for (const auto& key : fuzzsup::KeysOf(parts.size() > 6 ? parts[6] : std::string_view(), 8))
        plat::ReadRegistryValue(key);
    plat::WriteRegistryValue("LastPlayedGame", "Demo.hst");
    plat::ReadRegistryValue("LastPlayedGame");
    plat::SetRegistryFile("");

    return 0;
}
