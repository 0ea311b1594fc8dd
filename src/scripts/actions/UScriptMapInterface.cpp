// Map, interface and presentation commands: forced weather, a faction's
// prisoners region and satellite flag, function-key locks, the script
// states of interface components, a model's portrait, the start scripts of
// a new game, cityscape crossings, the custom minimap and the decorative
// graphics of a region.
#include <string>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Text.h"
#include "scripts/UComponentService.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

using namespace scriptact;

namespace {

// An unknown UID gives an empty name, so log lines can use this without a check of their own.
std::string mapRegionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

// A land region other than 0 (what an alias that did not resolve reads as).
bool mapLandRegion(int32_t uid) {
    // Negative numbers fail the first test, so IsLandRegion is asked about positive UIDs alone.
    return uid > 0 && IsLandRegion(uid);
}

// The region of a dynamic-graphic command: the UID, or the selected region
// for -1. A region off the map would index the run-time records unchecked.
TRegionCmn* dynGraphicRegion(TScriptEngine& e, const std::string& command, int32_t& uid,
                             int32_t& errors) {
    // The UID is passed by reference, so the caller's log shows the real region instead of -1.
    // With nothing selected, the value obtained still goes through the check below.
    if (uid == -1) uid = e.SelectedRegionUID();
    errors += CheckRegionUID(e, command, uid);
    // This tests the caller's running count, so the count has to be 0 on entry. A later check in
    // the caller may add to it afterwards.
    if (errors) return nullptr;
    TRegionCmn* state = RegionStateOf(e, uid);
    // A null result comes with at least one error counted. Callers can therefore test errors alone
    // before using the pointer.
    if (!state) errors += Fail(e, {"=> " + command + " command, invalid region UID:", uid});
    return state;
}

}  // namespace

// Collects errors over all three values, so a script writer sees every bad one in a single run.
// Nothing is stored unless all pass.
int32_t TScriptEngine::SetForcedWeather(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3) {
        errors += Fail(*this, {"=> Syntax needs 3 parameters: SetForcedWeather = "
                               "<WeatherAreaUID>; <Duration>; <WeatherType>"});
        // Fewer than three values must stop here, as the code below reads params[2]. With four,
        // the first three are still checked, but the counted error keeps the entry from being
        // added.
        if (params.Count() < 3) return errors;
    }
    TWeather* weather = Owner ? Owner->Weather.get() : nullptr;
    const int32_t area = IntOr(params[0]), duration = IntOr(params[1]), code = IntOr(params[2]);
    // The null test comes first, since the area look-up goes through weather. A missing weather
    // object counts as an error, so weather is set by the time the entry is added.
    if (!weather || weather->WeatherAreas.IndexOf(area) < 0)
        errors += Fail(*this, {"=> SetForcedWeather, the area value is not a Weather Area, check "
                               "also if alias is correct:",
                               params[0]});
    if (duration <= 0)
        errors += Fail(*this, {"=> SetForcedWeather, the duration value is not a positive integer:",
                               params[1]});
    // Weather codes run from 0 to 4, both included.
    if (code < 0 || code > 4)
        errors += Fail(*this, {"=> SetForcedWeather, the weather is not a proper Weather value, "
                               "check also if alias is correct:",
                               params[2]});
    if (errors) return errors;
    weather->SetForcedWeather(area, duration, code);
    Report(
        {"SetForcedWeather", "Added an entry, AreaUID/Duration/WeatherType", area, duration, code});
    return 0;
}

int32_t TScriptEngine::SetPrisonersRegion(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> SetPrisonersRgn, need to have exactly one parameter: "
                            "SetPrisonersRgn = RegionAlias"});
    if (!CurrentFaction) return Fail(*this, {"=> SetPrisonersRgn command, no faction selected"});
    const int32_t uid = IntOr(params[0]);
    // Refuses 0 and water as well as bad UIDs, so the stored prisoners region is a land region.
    if (!mapLandRegion(uid))
        return Fail(*this, {"=> SetPrisonersRgn command, invalid region alias (or water region)"});
    // The region is kept as a faction integer and replaces the earlier one.
    CurrentFaction->SetInt(fiPrisonersRegion, uid);
    Report({"SetPrisonersRgn", CurrentFaction->GetName(), "Prisoners region is now", uid});
    return 0;
}

int32_t TScriptEngine::SetSatellite(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> SetSatellite, need to have exactly one parameter: SetSatellite = "
                            "0 or 1"});
    if (!CurrentFaction) return Fail(*this, {"=> SetSatellite command, no faction selected"});
    const int32_t flag = IntOr(params[0]);
    // The number is stored as given rather than reduced to 0 or 1. The log treats any value other
    // than 0 as a potential satellite.
    CurrentFaction->SetInt(fiSatellite, flag);
    Report({"SetSatellite", CurrentFaction->GetName(),
            flag == 0 ? "Is not a potential satellite" : "is a potential satellite"});
    return 0;
}

int32_t TScriptEngine::LockShortcut(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> LockShortcut, need to have exactly two parameters: LockShortcut = "
                            "<ShortcutName_F1_F2_etc.><Lock_or_Unlock>"});
    // The first letter is not read: "G5" locks F5 as "F5" does.
    const std::string& name = params[0];
    // Drops the first letter, so "F12" gives "12". The length test here keeps substr(1) from being
    // asked of an empty name.
    const std::string number = name.size() >= 2 ? name.substr(1) : std::string();
    const int32_t key = IntOr(number);
    // Two or three characters are allowed, enough for one letter and a number of up to two digits.
    // "F13" fails on the range and "F" on the length.
    if (name.size() < 2 || name.size() > 3 || key < 1 || key > 12)
        return Fail(*this, {"=> LockShortcut, it should be F1 .. F12 only."});
    // A blank after the separator makes the word something else: unlocked.
    const bool lock = plat::asciiUpper(params[1]) == "LOCK";
    // Any word other than LOCK, whatever its case, unlocks the key.
    if (Owner) Owner->SetKeyLocked(key, lock);
    Report({"LockShortcut", "Virtual key (VK) F", number,
            lock ? "is now locked by script." : "is no more locked by script."});
    return 0;
}

// Checks the word first, then the component, then whether the two fit, so each refusal names its
// own cause and no flag is changed on failure.
int32_t TScriptEngine::AlterComponent(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> AlterComponent, need to have exactly two parameters: "
                            "AlterComponent = <ComponentName><State>"});
    const std::string state = plat::asciiUpper(params[1]);
    if (state != "ENABLE" && state != "DISABLE" && state != "SHOW" && state != "HIDE")
        return Fail(*this, {"=> AlterComponent, Improper state, it must be one of these keywords: "
                            "Enable, Disable, Show, Hide"});
    // The name must include the parent window, as in GUITopLeft.btn_act_ToDecision.
    TScriptComponent* c = FindScriptComponent(params[0]);
    if (!c)
        return Fail(*this,
                    {"=> AlterComponent, this component is not referenced in the game:", params[0],
                     "You need also to specify the parent window, e.g "
                     "GUITopLeft.btn_act_ToDecision"});
    const bool enabling = state == "ENABLE" || state == "DISABLE";
    // Show and Hide work on any component found, but the disabled state is kept for buttons.
    if (enabling && !c->IsButton())
        return Fail(*this, {"=> AlterComponent, You have tried to enable or disable a component "
                            "which is not a button, in this case only hide and show can work."});
    const char* outcome = nullptr;
    // Disabled and hidden are separate script flags. Showing a button that was also disabled
    // leaves it disabled until Enable is given.
    if (state == "ENABLE") {
        c->SetDisabledByScript(false);
        outcome = "is not disabled by script anymore.";
    } else if (state == "DISABLE") {
        c->SetDisabledByScript(true);
        outcome = "is now disabled by script.";
    } else if (state == "SHOW") {
        c->SetHiddenByScript(false);
        // The wording speaks of the script's flag alone: clearing it lifts the script's hold on
        // the component.
        outcome = "is not hidden by script anymore.";
    } else {
        // The last branch can be nothing but HIDE, because other words were refused above. A new
        // state word needs a branch of its own before this one.
        c->SetHiddenByScript(true);
        outcome = "is now hidden by script.";
    }
    Report({"AlterComponent", c->FullName(), outcome});
    return 0;
}

int32_t TScriptEngine::SetModelImage(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> SetModelImage, need to have exactly two parameters: SetModelImage "
                            "= <Model Alias>|<Image Rank>"});
    const int32_t uid = IntOr(params[0]), rank = IntOr(params[1]);
    // UID 0 is refused when sysErroneousZero is on. With the setting off, 0 goes on to the look-up
    // like any other number.
    if (uid < 0 || (uid == 0 && Settings().sysErroneousZero))
        return Fail(*this, {"=> SetModelImage, Model UID is too low", uid});
    TModel* model = Models().At(uid);
    if (!model) return Fail(*this, {"=> SetModelImage, Model UID is too high", uid});
    // The rank is set on the model's own record, not on a single unit.
    model->ImageRank = rank;
    Report({"SetModelImage", uid, model->Name, "Image Rank is now", rank});
    return 0;
}

int32_t TScriptEngine::SetStartScripts(const plat::TStringList& params) {
    // Files and scripts come in pairs, so an odd count is refused. An empty list passes and clears
    // the start scripts.
    if (params.Count() % 2 != 0)
        return Fail(*this, {"=> SetStartScripts, need to have a list of paired data: "
                            "<FileName1>|<ScriptName1> [<FileName2>|<ScriptName2>] [..]"});
    std::string text;
    // Each entry is followed by "|", so one pair becomes "File|Script|".
    for (const std::string& p : params.Lines()) text += p + "|";
    // The whole list is replaced. A script that needs several start scripts has to name them in
    // one command, as a second call drops the first.
    if (Owner) Owner->StartScripts = text;
    Report({"SetStartScripts, these scripts will be executed on a New Game", text});
    return 0;
}

int32_t TScriptEngine::SetCSNoCrossing(const plat::TStringList& params) {
    // At most three, one for each crossing slot. The slots are indexed straight from this count
    // below, so the limit here guards the array as well.
    if (params.Count() < 1 || params.Count() > 3)
        return Fail(*this, {"=> SetCSNoCrossing, need to have from one to three parameters: "
                            "SetCSNoCrossing = RegionAlias1 [;RegionAlias2] [;RegionAlias3]"});
    // Crossings belong to the selected region's state, so a region must be selected first. The
    // parameters name the regions it crosses to.
    TRegionCmn* state = RegionState(*this, SelectedRegion());
    if (!state) return Fail(*this, {"=> SetCSNoCrossing command, no region selected"});
    const std::string selectedName = ScriptRegionName(SelectedRegion());
    // Slots before a bad value stay set.
    for (int32_t slot = 1; slot <= params.Count(); ++slot) {
        // Slots count from 1 for the log, while the parameters and CrossingRegions count from 0.
        // With 12, 0 and 15, slot 1 becomes 12, the 0 ends the command, and 15 is not read. Slots
        // without a parameter keep their old value.
        const int32_t uid = IntOr(params[slot - 1]);
        if (!mapLandRegion(uid))
            return Fail(*this,
                        {"=> SetCSNoCrossing command, invalid region alias (or water region)",
                         params[slot - 1]});
        state->CrossingRegions[static_cast<size_t>(slot - 1)] = uid;
        Report({"SetCSNoCrossing", selectedName, "Cityscape Region crossing", slot, "set to", uid,
                mapRegionName(uid)});
    }
    return 0;
}

int32_t TScriptEngine::SetCustomMM(const plat::TStringList& params) {
    if (params.Count() != 4)
        return Fail(*this, {"=> SetCustomMM, need to have exactly 4 parameters: SetCustomMM = "
                            "<Minimap file Name> ; <Scale Factor in hundredth> ; <Starting X "
                            "position> : <Starting Y position>"});
    // The saved name is read back as a picture path: it must stay a name.
    const std::string& name = params[0];
    // A slash, a backslash, a colon or two dots in a row refuse the name: "maps/a.bmp" and
    // "a..bmp" both fail, "a.bmp" passes.
    if (name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos)
        return Fail(*this,
                    {"=> SetCustomMM, the minimap file name must be a plain file name:", name});
    // The four values are replaced together. The scale is in hundredths, so 150 stands for 1.5.
    if (Owner) Owner->CustomMM = {name, IntOr(params[1]), IntOr(params[2]), IntOr(params[3])};
    Report({"SetCustomMM", "Parameters are:", name, "Scale:", params[1], "Start X:", params[2],
            "Start Y:", params[3]});
    return 0;
}

int32_t TScriptEngine::AddDynGraphic(const plat::TStringList& params) {
    // The eighth parameter is optional and holds the layer.
    if (params.Count() != 7 && params.Count() != 8)
        return Fail(*this, {"=> AddDynamicGraphic, Wrong number of parameters, syntax is: "
                            "AddDynGraphic = "
                            "<RgnUID_or_-1>;<ImageName>;<AltWeatherImgName>;<TerrainUID>;<CooX>;<"
                            "CooY>;<Tooltip>"});
    int32_t errors = 0;
    // Not const: -1 is replaced by the selected region's UID in the next call, and the log line at
    // the end uses the result.
    int32_t uid = IntOr(params[0]);
    TRegionCmn* state = dynGraphicRegion(*this, "AddDynGraphic", uid, errors);
    // The terrain overrides the region's own, whose look-up then must find
    // a terrain.
    const int32_t terrain = params[3] == "NULL" ? -1 : IntOr(params[3], -2);
    // -1 stands for no terrain. Text that is not a number reads as -2, so a misspelt name reaches
    // the look-up instead of passing for NULL. The word NULL itself must be in capitals.
    if (terrain != -1 && !TerrainDefs().At(terrain))
        errors += Fail(*this, {"=> AddDynamicGraphic, the terrain is neither NULL nor a terrain "
                               "UID:",
                               params[3]});
    // "§" ends an entry in the saved region block.
    for (int32_t i : {1, 2, 6})
        if (params[i].find('\xA7') != std::string::npos)
            errors += Fail(*this, {"=> AddDynamicGraphic, a text holds the reserved character "
                                   "\xA7:",
                                   params[i]});
    // Region, terrain and text errors have been gathered by now. A count of 0 also means that
    // state is not null.
    if (errors) return errors;
    // Seven parameters put the graphic on layer 1.
    const int32_t layer = params.Count() == 8 ? IntOr(params[7]) : 1;
    // The call's order differs from the command's: the tooltip comes before the coordinates, and
    // params[5], the Y position, goes ahead of params[4], the X position.
    state->AddDynGraphic(params[1], params[2], layer, params[6], IntOr(params[5]), IntOr(params[4]),
                         terrain);
    Report({"AddDynamicGraphic", uid, mapRegionName(uid), "Dynamic Graphic is now:",
            params[1] + ", " + params[2] + ", " + std::to_string(terrain) + ", " + params[4] +
                ", " + params[5] + ", " + params[6] + "Layer " + std::to_string(layer)});
    return 0;
}

// Takes a graphic away by its image name, in the given region or, for -1, in the selected one.
int32_t TScriptEngine::RemDynGraphic(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> RemDynamicGraphic, Wrong number of parameters, syntax is: "
                            "RemDynGraphic = <RgnUID_or_-1>;<Image>"});
    int32_t errors = 0;
    int32_t uid = IntOr(params[0]);
    TRegionCmn* state = dynGraphicRegion(*this, "RemDynGraphic", uid, errors);
    // With no error counted, dynGraphicRegion has returned a state, so the pointer needs no test
    // of its own.
    if (errors) return errors;
    // The image name is the only key passed. Terrain, position and layer given to AddDynGraphic
    // play no part in the choice.
    state->RemDynGraphic(params[1]);
    Report({"RemDynamicGraphic", uid, mapRegionName(uid),
            "All Dynamic Graphics using this image:", params[1], "in the region deleted."});
    return 0;
}
