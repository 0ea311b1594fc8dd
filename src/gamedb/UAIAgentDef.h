// AI agent definitions: the kinds of agent the artificial intelligence
// hosts on a leader to pursue a list of objective regions, with the rules
// for picking and dropping objectives, the host force's aggressiveness and
// whether take-over and raiding are allowed. Agents refer to a definition
// by UID. Created by the game object.
#pragma once

#include <cstdint>
#include <string>

#include "gamedb/UDefList.h"

class TAIAgentDef : public TUIDObject {
public:
    TAIAgentDef() { Kind = -1; }

    // 0 once a kind-0 definition passed its check (hosted by a leader);
    // -1 otherwise. Agents only work for 0.
    int32_t HostKind = -1;
    std::string Attributes;
    int32_t ObjectiveRule = -1;  // 1..3
    bool DormantOnAllDone = false;
    bool RemObjOnAchieve = false;
    bool RemAllControlObj = false;
    int32_t SkipHealth = 0;
    int32_t SkipCohesion = 0;
    int32_t Priority = 0;
    int32_t LowHits = 0;
    int32_t HighHits = 0;
    bool AcceptTakeOver = false;
    bool AllowTOAllTags = false;
    int32_t Aggressivity = 0;
    int32_t RecklessDuration = 0;
    int32_t AssaultThreshold = 0;
    bool AllowRaiding = false;
    int32_t FIFODepth = 0;

    // The checks after reading (the definition of UID 0 is not checked):
    // an unhandled kind or objective rule is logged; kind 0 sets HostKind.
    void PostRead();
};

class TAIAgentDefs : public TDefList<TAIAgentDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "aia",
        .LoadTag = "TAIAgentDefs.LoadFromFile",
        .LoadedText = "AIAgentDefs loaded, from ",
        .FilesText = " aia files.",
        .GetTag = "TAIAgentDefs.Get",
        .RangeMessage = "AIAgentDef Index out of range (Index/MaxIndex):",
    };

    TAIAgentDefs() : TDefList(Rules) {}
    // Loads the folder and sets the title.
    explicit TAIAgentDefs(const std::string& folder);

    std::string Title;

    void LoadFromFile(const std::string& folder);
};
