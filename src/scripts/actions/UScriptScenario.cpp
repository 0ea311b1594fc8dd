// Scenario setup: the scenario's file and display names, its calendar, its
// current and last turns, the map bounds, the factions taking part and
// their map offsets. A generation script builds a scenario with them; the
// events of a running game may use them too.
#include <cstdlib>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"

using namespace scriptact;

namespace {

// The normalised date of a command, or a counted line when it is not a
// whole date: a shorter text would read as turn 1 and throw the game back
// to its first turn.
int32_t scenarioDate(TScriptEngine& e, const std::string& command, const std::string& text,
                     std::string& date) {
    date = NormalizeDate(plat::trim(text));
    if (date.size() == 10) return 0;
    return Fail(
        e, {"=> " + command + " command, the date is not a whole date (yyyy/mm/dd or dd/mm/yyyy):",
            text});
}

// The scenario file under the module's Scens folder; empty when the name
// would leave it ("..", an absolute path, a drive letter).
std::string scenarioFile(const std::string& name) {
    std::string rel = name;
    for (char& c : rel)
        if (c == '\\') c = '/';
    const bool inside = !name.empty() && name[0] == '\\';
    if (!inside && !rel.empty() && rel[0] == '/') return {};
    if (rel.size() >= 2 && rel[1] == ':') return {};
    size_t start = 0;
    while (start <= rel.size()) {
        const size_t end = rel.find('/', start);
        const std::string part = plat::trim(
            rel.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (part == "..") return {};
        if (end == std::string::npos) break;
        start = end + 1;
    }
    while (!rel.empty() && rel[0] == '/') rel.erase(0, 1);
    if (rel.empty()) return {};
    return GlobVar().ScensPath + "/" + rel;
}

}  // namespace

int32_t TScriptEngine::CreateFaction(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this,
                    {"=> CreateFaction command, erroneous number of params", params.Count()});
    if (!Owner || !Owner->Factions)
        return Fail(*this, {"=> CreateFaction command, parameter", params[0],
                            "is not a known Faction Tag or the Faction tag was already existing."});
    if (Owner->Factions->GetFactionByTag(params[0], false)) {
        Report({"[WARNING] CreateFaction command, this faction already exists, exiting silently",
                params[0]});
        return 0;
    }
    if (!Owner->CreateFactionByTag(params[0]))
        return Fail(*this, {"=> CreateFaction command, parameter", params[0],
                            "is not a known Faction Tag or the Faction tag was already existing."});
    Report({"Faction", params[0], "created."});
    return 0;
}

int32_t TScriptEngine::MapOffSets(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 2)
        errors += Fail(*this, {"=> MapOffsets command, erroneous number of params", params.Count(),
                               "you need the x and y coordinates"});
    if (!CurrentFaction) errors += Fail(*this, {"=> MapOffsets command, no faction selected"});
    if (errors) return errors;
    // Stored negative whatever the sign given; the lowest integer is its
    // own negative.
    auto negative = [](int32_t v) { return static_cast<int32_t>(-std::llabs(int64_t{v})); };
    const int32_t x = negative(IntOr(params[0])), y = negative(IntOr(params[1]));
    CurrentFaction->SetInt(fiMapOffsetX, x);
    CurrentFaction->SetInt(fiMapOffsetY, y);
    Report({"Faction", CurrentFaction->GetName(), "Map offsets set to", x, y});
    return 0;
}

int32_t TScriptEngine::MapBounds(const plat::TStringList& params) {
    if (params.Count() != 4)
        return Fail(*this, {"=> MapBounds command, erroneous number of params", params.Count(),
                            "you need 4 coordinates, top left X / Y and bottom right X / Y"});
    if (!Owner) return 0;
    Owner->MapLimit = {IntOr(params[0]), IntOr(params[1]), IntOr(params[2]), IntOr(params[3])};
    Owner->WholeMap = false;
    Report({"Map boundaries set to", Owner->MapLimit.Left, Owner->MapLimit.Top,
            Owner->MapLimit.Right, Owner->MapLimit.Bottom});
    return 0;
}

int32_t TScriptEngine::ScenTurns(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> ScenTurns command, erroneous number of params", params.Count(),
                            "you need the current and max turn of the scenario"});
    if (!Owner) return 0;
    Owner->Turn = IntOr(params[0]);
    Owner->LastTurn = IntOr(params[1]);
    Report({"Current Turn:", Owner->Turn, "Max Turn:", Owner->LastTurn});
    return 0;
}

int32_t TScriptEngine::ScenStart(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> SetScenStart command, erroneous number of params", params.Count(),
                            "you need the start date of the scenario"});
    std::string date;
    if (const int32_t errors = scenarioDate(*this, "SetScenStart", params[0], date)) return errors;
    if (!Owner) return 0;
    Owner->Turn = DateToTurn(date);
    if (Settings().sysScriptForceTurn.empty()) Today = Owner->Turn;
    Report({"Start scenario Turn:", Owner->Turn});
    return 0;
}

int32_t TScriptEngine::ScenEnd(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> SetScenEnd command, erroneous number of params", params.Count(),
                            "you need the end date of the scenario"});
    std::string date;
    if (const int32_t errors = scenarioDate(*this, "SetScenEnd", params[0], date)) return errors;
    if (!Owner) return 0;
    Owner->LastTurn = DateToTurn(date);
    Report({"End scenario Turn:", Owner->LastTurn});
    return 0;
}

int32_t TScriptEngine::ChgScenEnd(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> ChgScenEnd command, erroneous number of params", params.Count(),
                            "you need to give a number of turns."});
    if (!Owner) return 0;
    // A game that reached its last turn keeps it; the end never falls
    // below the current turn.
    if (Owner->Turn < Owner->LastTurn)
        Owner->LastTurn = static_cast<int32_t>(
            std::max<int64_t>(Owner->Turn, int64_t{Owner->LastTurn} + IntOr(params[0])));
    Report({"End scenario Turn:", Owner->LastTurn});
    return 0;
}

int32_t TScriptEngine::ForceDateTo(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> ForceDateTo command, erroneous number of params", params.Count(),
                            "you need to specify a date."});
    std::string date;
    if (const int32_t errors = scenarioDate(*this, "ForceDateTo", params[0], date)) return errors;
    if (!Owner) return 0;
    // The date conditions of this run keep comparing with the turn it began on.
    Owner->Turn = DateToTurn(date);
    Report({"Current turn is now Turn:", Owner->Turn, "current date is", date});
    return 0;
}

int32_t TScriptEngine::TurnsPerYear(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 1)
        errors +=
            Fail(*this, {"=> TurnsPerYear command, erroneous number of params", params.Count(),
                         "you need the turns per year format of the scenario"});
    if (params.Empty()) return errors;
    const int32_t n = IntOr(params[0]);
    if (n == 36)
        // The calendar and the turn names know no 36-turn year: it would
        // fall back to 12 turns of 10 days and every later date be wrong.
        errors += Fail(*this, {"=> TurnsPerYear command, 36 turns a year has no calendar, the "
                               "accepted value is 4, 12, 24, 48"});
    else if (n != 4 && n != 12 && n != 24 && n != 48)
        errors += Fail(*this, {"=> TurnsPerYear command, the accepted value is 4, 12, 24, 36, 48"});
    if (errors) return errors;
    SetTurnsPerYear(n);
    LoadTurnNames();
    Report({"Turns per year fixed to ", n, "for this scenario"});
    return 0;
}

int32_t TScriptEngine::ScenName(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> ScenName command, erroneous number of params", params.Count(),
                            "you need to enter the scenario name"});
    // The scenario is written where the name points: it stays in the
    // module's Scens folder.
    const std::string file = scenarioFile(params[0]);
    if (file.empty())
        return Fail(
            *this, {"=> ScenName command, the name must stay inside the Scens folder:", params[0]});
    if (Owner) Owner->GameFile = file;
    Report({"Creating scenario, path & name:", file});
    return 0;
}

int32_t TScriptEngine::ScenDispName(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> Scen Display Name command, erroneous number of params",
                            params.Count(), "you need to enter the scenario localizable name"});
    if (Owner) Owner->ScenName = params[0];
    Report({"Scenario Display Name", params[0]});
    return 0;
}
