// Agenda definitions: one per agenda goal, loaded from the "*.orb" files of
// the module's AI folder. A definition gives its goal the text by which
// code looks it up ("Attack_Region", "Defend_Region"), a default lock and
// duration for a new agenda, and two rules for dropping an agenda early:
// when the surroundings turn hostile, and when the group arrives.
//
// AgendaDesc is the plain record through which the AI describes a new
// agenda before a group's agenda list takes it (forces/UAIAgenda.h); it
// lives here because a definition fills it.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "gamedb/UDefList.h"

// The sixteen values of an agenda, in their saved order. The defaults are
// the reset state: no owner, no goal, no worth (BaseValue is the lowest
// integer), no target, no turns, no posture, no special orders.
struct AgendaDesc {
    int32_t OwnerUID = -1;
    int32_t Spare = -1;
    int32_t Goal = 0;
    int32_t BaseValue = INT32_MIN;
    int32_t TargetRegion = -1;
    int32_t Weight = 0;
    int32_t Lock = 0;
    int32_t StartTurn = -1;
    int32_t EndTurn = -1;
    int32_t TargetFactionUID = -1;
    int32_t TargetUnitUID = -1;
    int32_t LinkedGroupUID = -1;
    int32_t Posture = -1;
    int32_t SpecOrder1 = -1;
    int32_t SpecOrder2 = -1;
    int32_t SpecOrder3 = -1;

    bool operator==(const AgendaDesc&) const = default;
};

class TAgendaDef : public TUIDObject {
public:
    TAgendaDef() { Kind = -1; }

    std::string TypeInfo;
    std::string Description;
    // -1: LockP gives the default lock; anything else: no default lock.
    int32_t LockF = 0;
    std::string LockP;
    // -1: DurationP gives the default duration in turns; else none.
    int32_t DurationF = 0;
    std::string DurationP;
    bool ClearIfHostile = false;
    bool ClearOnArrival = false;
};

class TAgendaDefs : public TDefList<TAgendaDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "orb",
        .LoadTag = "TAgendaDefs.LoadFromFile",
        .BadUIDMessage = "Incorrect Value for database object (UID) in file",
        .LoadedText = " AI Agendas loaded from ",
        .FilesText = " AI Agendas files.",
        .IndexWord = "Index",
        .GetTag = "TAgendaDefs.Get",
        .RangeMessage = "AgendaDef Index out of range (Index/MaxIndex):",
    };

    TAgendaDefs() : TDefList(Rules) {}
    // Loads the folder and sets the title.
    explicit TAgendaDefs(const std::string& folder);

    std::string Title;

    // Every "*.orb" file of the folder, sub-folders included. A file whose
    // reading raises is reported and left out; the files after it are
    // still read.
    void LoadFromFile(const std::string& folder);

    // The definition at an index. Outside the list (or with none loaded):
    // none, and an error line, since a saved game's agenda can name any
    // goal while a turn is hosted.
    TAgendaDef* Get(int32_t index) const;
    // The definition of a UID (a goal number); none for a gap in the
    // numbering or a UID no definition has. Quiet.
    TAgendaDef* GetByUID(int32_t uid) const;
    // The definition of an agenda's goal: by UID; a goal outside the list is
    // reported as Get reports it.
    TAgendaDef* ForGoal(int32_t goal) const;
    // The first definition in list order whose type-info text equals the
    // text without regard to case; none (an error line unless quiet) when
    // none does.
    TAgendaDef* TypeInfoToDef(const std::string& typeInfo, bool quiet) const;

    // Reset the descriptor and fill it from the definition of the type-info
    // text, a new agenda given in `turn`: the goal, and the default lock
    // and duration where the definition gives them. False (logged) when
    // no definition has the text; the descriptor then stays reset.
    bool InitAIADesc(const std::string& typeInfo, AgendaDesc& desc, int32_t turn) const;
    // The same from the definition of a goal number.
    bool InitAIADesc(int32_t goal, AgendaDesc& desc, int32_t turn) const;
    // The computer player's attack and defence operations take their
    // agendas from the "Attack_Region" and "Defend_Region" definitions:
    // one error line for each that no definition has (every such agenda
    // would be worth nothing). Their number.
    int32_t CheckOperationTypes() const;

    // The tests reach the per-file load with a body of their own.
protected:
    template <class Body>
    int32_t loadEachFile(const std::vector<std::string>& files, Body&& body) {
        int32_t loaded = 0;
        for (const std::string& file : files) loaded += ScanFiles({file}, body);
        return loaded;
    }
    // Summary, sort and numbering check after the files were read.
    void finishLoad(int32_t loaded, int32_t files);
};

// The game's agenda definitions; nullptr before any game.
TAgendaDefs* AgendaDefsOrNull();
