// Scenario generation from the editor's scripts.
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/UWeather.h"

namespace {

// Tells whether the name ends in ".ini" in any mix of case. Only A to Z are folded, so
// "Attack.INI" passes.
bool endsWithIni(const std::string& name) {
    // The size is unsigned: for a shorter name the subtraction below would wrap to a huge start
    // and substr would throw.
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext == ".ini";
}

// The scripts to run: the batch's lines that name an ".ini" file of the
// Scripts folder itself (a name leading elsewhere is passed over), else
// "Script.ini" alone.
std::vector<std::string> scriptList(bool batch) {
    const TGlobVar& g = GlobVar();
    // The single path is returned unchecked here, because CheckScript has already found that the
    // file exists.
    if (!batch) return {g.ScriptIniFile};
    std::vector<std::string> list;
    plat::TStringList lines;
    lines.LoadFromFile(g.ScriptBatchFile);
    for (const std::string& line : lines.Lines()) {
        const std::string name = plat::trim(line);
        if (name.empty() || !endsWithIni(name)) continue;
        // The colon also stops drive-relative names such as "C:x.ini", which hold no slash.
        if (name.find_first_of("/\\:") != std::string::npos ||
            name.find("..") != std::string::npos) {
            AddToLog({"TGameSim.CheckScript", "A script outside the Scripts folder is passed over",
                      name},
                     lsWarning, loPadFirst, MainChannel);
            continue;
        }
        const std::string path = g.ScriptsPath + "\\" + name;
        // A missing file is dropped without a log line. The caller counts what is left, so a batch
        // of two names with one missing is handled as a single script. Batch order and repeated
        // names are kept.
        if (plat::fileExists(path)) list.push_back(path);
    }
    return list;
}

}  // namespace

// Builds one scenario into the game from the script at path. It returns false when the script
// doesn't load or its parse reports errors; only the second case flushes the game here.
bool GenerateScenario(TGameSim& game, const std::string& path, const TScenarioGenOptions& options) {
    TScriptEngine& engine = GameScriptEngine(game);
    if (!plat::fileExists(path) || !engine.LoadScriptFile(path)) {
        AddToLog({"TGameSim.GenerateScenario", "Unable to load the script", path}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    game.SetFileMode(0);
    // This must come before Parse: flushing later would throw away what the script has just built.
    if (options.FlushBeforeParse) game.Flush();
    const int32_t errors = engine.Parse(TScriptEngine::ReportBaseName());
    if (errors != 0) {
        game.SetStatusMessage(
            "Scenario creation can't be completed, Error(s) Found: " + std::to_string(errors), 0);
        game.Flush();
        return false;
    }
    // The player gets the first faction in list order whose victory status is 0: with statuses 2,
    // 0, 0 that is index 1. If none qualifies, the pointer stays null.
    game.PlayerFaction = nullptr;
    for (int32_t k = 0; game.Factions && k < game.Factions->Count(); ++k) {
        TFaction* f = game.Factions->Get(k);
        if (f && f->GetInt(fiVictoryStatus) == 0) {
            game.PlayerFaction = f;
            break;
        }
    }
    if (game.Weather) {
        if (Settings().AltWeatherCalc)
            game.Weather->CalcWeathersAlt(game.Turn);
        else
            game.Weather->CalcWeathers(game.Turn);
    }
    if (game.RegionCmns) game.RegionCmns->AddSupplyProduction();
    game.FinalizeLoading();
    game.EnterMapRequest = true;
    game.SetStatusMessage(ReplaceMarkers(Localize("strScriptFound"), {game.GameFile}), 0);
    return true;
}

bool CheckScript(TGameSim& game) {
    if (!Settings().EditorMode || game.ScriptsDone) return false;
    const TGlobVar& g = GlobVar();
    // The batch file wins by merely existing. If none of its lines gives a usable script, the list
    // is empty and the result is false, without falling back to the single script.
    const bool batch = plat::fileExists(g.ScriptBatchFile);
    if (!batch && !plat::fileExists(g.ScriptIniFile)) return false;
    // One attempt per run, whatever comes of it: a list whose files never
    // load is not tried (and logged) again every frame.
    game.ScriptsDone = true;
    int step = 0;
    return Guarded(
        "TGameSim.CheckScript", step, false,
        [&] {
            game.LoyaltyRule = 1;
            const std::vector<std::string> list = scriptList(batch);
            step = 10;
            bool built = false;
            for (size_t i = 0; i < list.size(); ++i) {
                step = 20;
                // A script that fails doesn't stop the rest of the list.
                if (!GenerateScenario(game, list[i], {})) continue;
                built = true;
                // Several scripts: each result is saved as a scenario
                // before the next one builds over it.
                if (list.size() > 1) {
                    step = 40;
                    HostOf(game).GenerateNewScen();
                    // The last result stays loaded: of three scripts, the flush follows the first
                    // and second only.
                    if (i + 1 < list.size()) game.Flush();
                }
            }
            return built;
        },
        lsError);
}
