// Map hazard definitions: random local calamities (an epidemic, a storm, a
// flood: the module decides) that may strike the forces standing in the
// regions of an area during certain turns of the year. A definition says
// when and how likely the hazard is, in which weather and regions it acts,
// what it does to the elements it strikes, the messages and the script it
// triggers, and how the map shows it.
//
// The game object loads the list once per game; the active hazards of a
// game (UMapAleas) refer to a definition by its UID, the hazard's type UID.
#pragma once

#include <cstdint>
#include <string>

#include "gamedb/UDefList.h"

class TGameSim;
class TGroup;

class TMapAleaDef : public TUIDObject {
public:
    uint32_t Color = 0;
    std::string ImageSmall;
    std::string ImageMedium;
    std::string Attributes;  // "NULL" in the file reads as empty
    int32_t TurnProba = 0;   // percent chance of being active in a turn it may act in
    // Turns of the year (0-based) in which it may act, "|"-separated;
    // empty: every turn.
    std::string TurnIndexes;
    int32_t MinSUTrigger = 0;  // when positive: least elements in a region for it to act
    int32_t RegionProba = 0;   // base percent chance that a group is struck
    // Change of that chance per element in the region, in hundredths of a
    // percent.
    int32_t RgnProbaChgPerSU = 0;
    int32_t MinWeather = -1;  // -1: no bound
    int32_t MaxWeather = 99;  // -1: no bound
    std::string LocalEnable_Attrib;
    int32_t LocalEnable_MaxAttrib = 999;
    int32_t LocalEnable_MinAttrib = 0;
    int32_t LocalEnable_Range = 0;  // at most 3
    std::string Region_Icon;
    std::string Region_Tooltip;
    int32_t Sound_Over = -1;
    int32_t SoundProba_Over = 0;  // out of 10000
    int32_t SoundRare_Over = -1;
    bool Effect_OnlyIfAttrib = false;
    int32_t Effect_CohLossPerc = 0;
    int32_t Effect_HitLossPerc = 0;
    int32_t Effect_SupLossPerc = 0;
    bool Effect_CanKill = false;
    int32_t Effect_MaxOccurs = 9999;  // most elements struck in one pass
    int32_t Effect_LockDuration = 0;  // turns a struck unit stays fixed
    std::string Effect_AreaDesc;
    std::string Effect_UnitDesc;
    std::string Effect_ScriptFileName;
    std::string Effect_ScriptName;
    // Tag of the faction on whose behalf the hazard acts; empty: the struck
    // group's own faction.
    std::string Effect_OwnFaction;

    // Runs the hazard's event script for one struck group, on behalf of
    // Effect_OwnFaction's faction or else the group's; true when the event
    // fired. Failures are logged and give false.
    bool TriggerScript(TGameSim* game, int32_t regionUID, TGroup* group) const;
};

class TMapAleaDefs : public TDefList<TMapAleaDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "ale",
        .LoadTag = "TMapAleaDefs.LoadFromFile",
        .LoadedText = "TMapAleaDef loaded, from ",
        .FilesText = "files.",
        .GetTag = "TMapAleaDefs.Get",
        .RangeMessage = "xxxx Index out of range (Index/MaxIndex):",
    };

    TMapAleaDefs() : TDefList(Rules) {}
    // Loads the folder (the module's MapAleasPath) and sets the title.
    explicit TMapAleaDefs(const std::string& folder);

    std::string Title;

    void LoadFromFile(const std::string& folder);
};
