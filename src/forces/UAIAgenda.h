// Group agendas: the tasks the computer player gives a group, each with a
// goal, a target and a worth. The AI's phases add agendas as they plan,
// read them back to tell a free group from a bound one, and at the end of
// a faction's turn one agenda per group is chosen and carried out. The
// list belongs to the group: it is copied with the group's orders and
// saved in the sixth text of the "{Group}" block, so a computer faction's
// plans outlive the turn.
//
// The worth of an agenda (Value) is BaseValue x Weight x Lock div 100,
// worked out wide and clamped to the 32-bit range. A BaseValue of the
// lowest integer means "no worth given": such an agenda's worth is the
// lowest integer whatever its weight and lock, so BestByValue and
// BestInGoals never choose it.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamedb/UAgendaDef.h"

class TGroup;

// The goals of the agenda table and the reports.
enum TAgendaGoal : int32_t {
    agNone = 0,
    agAttack = 1,
    agDefend = 2,
    agResupply = 3,
    agTransport = 4,
    agNavalSuperiority = 5,
    agIntercept = 6,
    agMerge = 8,
    agRecover = 9,
    agLanding = 11,
    agReserveArty = 12,
    agReserveSupply = 13,
    agGatherToGHQ = 14,
    agAllGoal = 15,
    agGarrison = 16,
    agKeepPosition = 17,
    agBreakSiege = 18,
    agWaitForHelp = 19,
    agAssaultStructure = 20,
    agNavalDocking = 21,
    agNavalCalling = 22,
    agReconRaid = 23,
    agBuildDepot = 24,
    agWaitForEmbarkment = 25,
    agNavalBlockade = 26,
    agSynchronize = 27,
    agPatrolConvoyBox = 28,
    agPatrolBlockadeBox = 29,
    agConvoyTransport = 30,
    agHuntConvoyFleet = 31,
    agBlockadeBoxRun = 32,
    agRepairRailroad = 33,
    agPrepAmphibious = 34,
    agAmphibOperation = 35,
    agConcentrate = 36,
};
// Goals 0 to 36 have definitions; 7 and 10 have no name of their own.
inline constexpr int32_t AgendaGoalCount = 37;

// A set of goal numbers 0..255; a goal outside that range is in no set.
class TGoalSet {
public:
    TGoalSet() = default;
    TGoalSet(std::initializer_list<int32_t> goals) {
        for (int32_t g : goals) Include(g);
    }
    void Include(int32_t goal) {
        if (goal >= 0 && goal < 256) bits_.set(static_cast<size_t>(goal));
    }
    bool Has(int32_t goal) const {
        return goal >= 0 && goal < 256 && bits_.test(static_cast<size_t>(goal));
    }
    bool Empty() const { return bits_.none(); }
    // The set holds this goal and no other.
    bool IsOnly(int32_t goal) const { return bits_.count() == 1 && Has(goal); }

private:
    std::bitset<256> bits_;
};

// A draw of the game's generator: 0..n-1 for n > 0. The AI passes
// RandomInt; nothing else may stand behind it in a turn.
using TAgendaDraw = std::function<int32_t(int32_t)>;

class TAIAgenda : public AgendaDesc {
public:
    // A reset agenda of the owner. Without an owner (-1) "FullDebug" logs
    // it as an error; the agenda is made all the same.
    explicit TAIAgenda(int32_t ownerUID = -1);

    // OwnerUID and Spare from the arguments, every other value reset.
    void Reset(int32_t ownerUID, int32_t spare);
    // All sixteen values, the owner included.
    void Assign(const TAIAgenda& other) { static_cast<AgendaDesc&>(*this) = other; }
    void FromDesc(const AgendaDesc& desc) { static_cast<AgendaDesc&>(*this) = desc; }
    static void InitDesc(AgendaDesc& desc) { desc = AgendaDesc{}; }
    void SetGoal(int32_t goal) { Goal = goal; }

    // The worth: BaseValue x Weight x Lock div 100 (truncated), clamped to
    // the 32-bit range; the lowest integer when no BaseValue is given.
    int32_t Value() const;
    // The goal's text; "Unknown objective" for goals without one.
    static const char* GoalName(int32_t goal);
    // "Agenda: <goal>, Value: <worth>", then ", Region: <UID> <name>" when
    // a region is targeted.
    std::string Describe() const;

    // The saved form: 27 fields joined by "|" (the sixteen values in order,
    // "DEPREC" after the target unit, "PH0" to "PH9" at the end).
    std::string ToText() const;
    void AppendText(std::string& out) const;
    // Reads a saved form: true when it has 27 non-empty fields and each
    // field that holds a value is a whole number; the values read then,
    // all but the owner, which stays. Otherwise false, and the agenda
    // reset (its owner kept).
    bool FromText(std::string_view text);
};

// A group's agendas, in the order they were added; the list owns them.
// Agendas change only through the list's operations (an agenda's values
// are set before it is added): each change of any list raises the one
// process-wide revision, which tells a reader that keeps agendas indexed
// (the AI's committed strengths) that its index is stale.
class TAIAgendas {
public:
    static uint64_t Revision();

    TAIAgendas() = default;
    TAIAgendas(const TAIAgendas&) = delete;
    TAIAgendas& operator=(const TAIAgendas&) = delete;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    // The agenda at an index; none outside the list.
    TAIAgenda* Items(int32_t index) const;
    // Appends the agenda; its index.
    int32_t Add(std::unique_ptr<TAIAgenda> agenda);
    // A new agenda of the descriptor's owner and values, appended.
    TAIAgenda* AddFromDesc(const AgendaDesc& desc);
    // Frees the agenda at an index (nothing outside the list).
    void Delete(int32_t index);
    void Clear();
    // Copies of the other list's agendas in place of these, each owned by
    // `ownerUID`.
    void CopyFrom(const TAIAgendas& other, int32_t ownerUID);

    // The group's saved text: each agenda's saved form followed by "&";
    // empty for no agenda.
    std::string ToText() const;
    // Reads a group's saved text in place of the list; each agenda gets
    // the owner. A piece that is not a well-formed agenda is left out (an
    // error line names the group and the piece); empty pieces carry
    // nothing.
    void FromText(int32_t ownerUID, std::string_view text);

    // Removes the agendas that ended before `turn`, those whose goal clears
    // on arrival once the group stands at the target, and, where the goal
    // clears when hostile (or the group is only lone leaders, or at 35 %
    // cohesion or less), those whose target region or the group's own
    // region is enemy-controlled. True when one was removed.
    bool PurgeOutdated(TGroup& group, int32_t turn);
    // An agenda drawn at random, weighted by worth: the worths scaled so the
    // largest is 100 (when none is above 0 the largest counts as 1), each
    // agenda weighing max(1, scaled worth) up to 256. None for an empty
    // list; the only agenda without a draw.
    TAIAgenda* PickWeighted(const TAgendaDraw& draw) const;
    // The agendas whose goal is in the set, in list order (not owned).
    void FilterByGoals(const TGoalSet& goals, std::vector<TAIAgenda*>& out) const;
    // The highest lock, never below 0.
    int32_t MaxLock() const;
    int32_t CountLockAtLeast(int32_t lock) const;
    // The agenda of the highest worth, 0 or more, of the goal (any goal for
    // -1); the first on ties; none when none qualifies.
    TAIAgenda* BestByValue(int32_t goal) const;
    // The agenda of the highest worth above 0 among the goals; the first
    // on ties; none when none qualifies.
    TAIAgenda* BestInGoals(const TGoalSet& goals) const;
    bool HasGoalIn(const TGoalSet& goals) const;
    void RemoveGoals(const TGoalSet& goals);
    // Removes the agendas whose goal is not in the set; with onePerGoal and
    // more than one left, only the BestByValue of each goal stays (so no
    // agenda of negative worth).
    void KeepGoals(const TGoalSet& goals, bool onePerGoal);
    // Appends each agenda's Describe; the number of agendas.
    int32_t Describe(std::vector<std::string>& lines) const;

private:
    std::vector<std::unique_ptr<TAIAgenda>> items_;
};
