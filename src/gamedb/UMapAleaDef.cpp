/*
 * Fills the list of map hazard definitions from a folder and starts a hazard's event script.
 * LoadFromFile gives the base's folder loader one reader, which sets each field from the key of
 * the same name, or from a default when the file has none. TriggerScript later combines the texts
 * loaded that way with the game, region and group of the moment and leaves the run to the shared
 * script service.
 */
#include "gamedb/UMapAleaDef.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "gamedb/UScriptService.h"

TMapAleaDefs::TMapAleaDefs(const std::string& folder) : TDefList(Rules) {
    LoadFromFile(folder);
    Title = "Map Aleas Definitions";
}

void TMapAleaDefs::LoadFromFile(const std::string& folder) {
    LoadFolder(folder, [](TMapAleaDef& d, const TDefFile& f) {
        d.Kind = f.Int("Kind", 0);
        d.Name = f.Text("Name");
        d.Text = f.Text("Text");
        d.ImageSmall = f.Text("ImageSmall");
        d.ImageMedium = f.Text("ImageMedium");
        d.Attributes = f.Text("Attributes");
        // The match is exact and case-sensitive, so "null" would stay as an attribute text.
        if (d.Attributes == "NULL") d.Attributes.clear();
        d.Color = f.Color("Color", "0|0|0|0");
        d.TurnIndexes = f.Text("TurnIndexes");
        d.TurnProba = f.Int("TurnProba", 0);
        d.MinSUTrigger = f.Int("MinSUTrigger", 0);
        d.RgnProbaChgPerSU = f.Int("RgnProbaChgPerSU", 0);
        d.RegionProba = f.Int("RegionProba", 0);
        d.MinWeather = f.Int("MinWeather", -1);
        d.MaxWeather = f.Int("MaxWeather", 99);
        d.LocalEnable_Attrib = f.Text("LocalEnable_Attrib");
        d.LocalEnable_MaxAttrib = f.Int("LocalEnable_MaxAttrib", 999);
        d.LocalEnable_MinAttrib = f.Int("LocalEnable_MinAttrib", 0);
        d.LocalEnable_Range = f.Int("LocalEnable_Range", 0);
        // Limits the range from above alone: 5 becomes 3, while 2 is kept as read.
        if (d.LocalEnable_Range > 3) d.LocalEnable_Range = 3;
        d.Region_Icon = f.Text("Region_Icon");
        d.Region_Tooltip = f.Text("Region_Tooltip");
        d.Sound_Over = f.Int("Sound_Over", -1);
        d.SoundProba_Over = f.Int("SoundProba_Over", 0);
        d.SoundRare_Over = f.Int("SoundRare_Over", -1);
        d.Effect_OnlyIfAttrib = f.Flag("Effect_OnlyIfAttrib");
        d.Effect_CohLossPerc = f.Int("Effect_CohLossPerc", 0);
        d.Effect_HitLossPerc = f.Int("Effect_HitLossPerc", 0);
        d.Effect_SupLossPerc = f.Int("Effect_SupLossPerc", 0);
        d.Effect_MaxOccurs = f.Int("Effect_MaxOccurs", 9999);
        d.Effect_CanKill = f.Flag("Effect_CanKill");
        d.Effect_LockDuration = f.Int("Effect_LockDuration", 0);
        d.Effect_AreaDesc = f.Text("Effect_AreaDesc");
        d.Effect_UnitDesc = f.Text("Effect_UnitDesc");
        d.Effect_ScriptFileName = f.Text("Effect_ScriptFileName");
        d.Effect_ScriptName = f.Text("Effect_ScriptName");
        d.Effect_OwnFaction = f.Text("Effect_OwnFaction");
        return true;
    });
}

// Does no checks of its own. Name goes along as the report name, Effect_OwnFaction as the tag of
// the acting faction, and the answer of TriggerDefScript is returned unchanged.
bool TMapAleaDef::TriggerScript(TGameSim* game, int32_t regionUID, TGroup* group) const {
    TDefScriptRun run;
    run.Caller = "TMapAleaDef.TriggerScript";
    run.Game = game;
    run.OwnFactionTag = Effect_OwnFaction;
    run.Group = group;
    run.RegionUID = regionUID;
    run.ScriptFile = Effect_ScriptFileName;
    run.EventName = Effect_ScriptName;
    run.ReportName = Name;
    return TriggerDefScript(run);
}
