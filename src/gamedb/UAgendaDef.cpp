/*
 * Reads agenda definitions from a folder into a list sorted by UID, and turns one of them into the
 * starting values of a new agenda. The reader logs a bad value but keeps the definition. Sorting
 * comes after the last file is read, and the lookup by UID depends on it. A goal number or a
 * type-info text leads to the same fill step, which resets the descriptor before setting the goal,
 * lock and turns.
 */
#include "gamedb/UAgendaDef.h"

#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "gamedb/UGameDB.h"
#include "platform/Text.h"

namespace {

constexpr const char* AgendaLoadTag = TAgendaDefs::Rules.LoadTag;

// A check of a definition file: the tag, the message and the file; an error
// with "FullDebug", a report line otherwise.
void logAgendaCheck(const TDefFile& f, const char* message) {
    AddToLog({AgendaLoadTag, message, f.Path()}, DefCheckSeverity(), loPadFirst, MainChannel);
}

bool readAgendaDef(TAgendaDef& d, const TDefFile& f) {
    int32_t kind = -1;
    // Text that does not convert and text that converts to NoValue are treated alike: one log
    // line, and the kind falls back to -1.
    if (!StrToIntChecked(f.Text("Kind"), kind, NoValue) || kind == NoValue) {
        logAgendaCheck(f, "Incorrect Value for database object (Kind) in file");
        kind = -1;
    }
    d.Kind = kind;
    d.Name = f.Text("Name");
    if (d.Name.size() <= 3)
        logAgendaCheck(f, "Incorrect entry for database object (Name): Length < 3");
    d.Description = f.Text("Description");
    d.TypeInfo = f.Text("TypeInfoString");
    // A flag that is not a number gives no default: any value but -1 does.
    d.LockF = f.IntRequired("Lock_F", 0);
    // Kept as text and converted only when an agenda is filled, so an unreadable number causes no
    // log line at load and counts as 0 later.
    d.LockP = f.Text("Lock_P");
    d.DurationF = f.IntRequired("Duration_F", 0);
    d.DurationP = f.Text("Duration_P");
    d.ClearIfHostile = f.Flag("ClearIfHostile", "0");
    d.ClearOnArrival = f.Flag("ClearOnArrival", "0");
    return true;
}

// The whole number of a parameter text; 0 when it is none.
int32_t paramInt(const std::string& text) {
    int32_t value = 0;
    return StrToIntChecked(text, value, NoValue) && value != NoValue ? value : 0;
}

}  // namespace

TAgendaDefs::TAgendaDefs(const std::string& folder) : TDefList(Rules) {
    LoadFromFile(folder);
    Title = "Agendas Definitions and parameters";
}

void TAgendaDefs::LoadFromFile(const std::string& folder) {
    const std::vector<std::string> files = ListDefinitionFiles(folder);
    // The second count is the number of files found, so a file lost to an error still shows in the
    // summary as the gap between the two numbers.
    finishLoad(loadEachFile(files, readAgendaDef), static_cast<int32_t>(files.size()));
}

void TAgendaDefs::finishLoad(int32_t loaded, int32_t files) {
    LogSummary(loaded, files);
    // Must come before the numbering check and before any GetByUID, since both compare a
    // definition's position with its UID.
    SortByUID();
    CheckNumbering();
}

TAgendaDef* TAgendaDefs::Get(int32_t index) const {
    if (TAgendaDef* d = At(index)) return d;
    AddToLog({Rules.GetTag, Rules.RangeMessage, index, Count() - 1}, lsError, loPadFirst,
             MainChannel);
    return nullptr;
}

TAgendaDef* TAgendaDefs::GetByUID(int32_t uid) const {
    // With no gap in the numbering a definition sits at the index equal to its UID, so this first
    // probe is enough.
    if (TAgendaDef* d = At(uid); d && d->UID == uid) return d;
    // Sorted by UID: a gap moves the later definitions down.
    for (int32_t i = std::min(uid, Count()) - 1; i >= 0; --i) {
        // Needs unique UIDs from 0 up, so that a definition never sits above its own number. With
        // UIDs 0, 1, 3, 4, a search for 3 finds 4 at index 3, steps down to index 2 and succeeds;
        // a search for 2 starts at index 1, meets UID 1 and stops.
        TAgendaDef* d = At(i);
        if (d->UID == uid) return d;
        if (d->UID < uid) break;
    }
    return nullptr;
}

TAgendaDef* TAgendaDefs::ForGoal(int32_t goal) const {
    if (TAgendaDef* d = GetByUID(goal)) return d;
    if (goal < 0 || goal >= Count()) Get(goal);  // reported; a gap is not
    return nullptr;
}

TAgendaDef* TAgendaDefs::TypeInfoToDef(const std::string& typeInfo, bool quiet) const {
    // The list is sorted by UID, so when two definitions share a text the lower UID wins.
    for (int32_t i = 0; i < Count(); ++i)
        if (plat::sameText(At(i)->TypeInfo, typeInfo)) return At(i);
    if (!quiet)
        AddToLog({"TAgendaDefs.TypeInfoToDef", "TypeInfo", typeInfo}, lsError, loPadFirst,
                 MainChannel);
    return nullptr;
}

int32_t TAgendaDefs::CheckOperationTypes() const {
    int32_t missing = 0;
    for (const char* typeInfo : {"Attack_Region", "Defend_Region"})
        if (!TypeInfoToDef(typeInfo, true)) {
            ++missing;
            AddToLog({"TAgendaDefs.CheckOperationTypes", "No agenda definition of TypeInfo",
                      typeInfo, "its operations will be worth 0"},
                     lsError, loPadFirst, MainChannel);
        }
    return missing;
}

bool TAgendaDefs::InitAIADesc(const std::string& typeInfo, AgendaDesc& desc, int32_t turn) const {
    desc = AgendaDesc{};
    // Not quiet, so an unknown text leaves two log lines: one from the lookup and one from below.
    if (const TAgendaDef* d = TypeInfoToDef(typeInfo, false))
        return InitAIADesc(d->UID, desc, turn);
    AddToLog({"TAgendaDefs.InitAIADesc", "AgendaDef not found from TypeInfo", typeInfo},
             DefCheckSeverity(), loPadFirst, MainChannel);
    return false;
}

bool TAgendaDefs::InitAIADesc(int32_t goal, AgendaDesc& desc, int32_t turn) const {
    // Reset before the lookup, so a failed call leaves no old values behind. Callers must set
    // their own fields, such as owner or target, after this call.
    desc = AgendaDesc{};
    const TAgendaDef* d = GetByUID(goal);
    if (!d) {
        AddToLog({"TAgendaDefs.InitAIADesc",
                  "AgendaDefs Index out of range (Index/MaxIndex):", goal, Count() - 1},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    desc.Goal = goal;
    if (d->LockF == -1) desc.Lock = paramInt(d->LockP);
    if (d->DurationF == -1) {
        // Without a default duration both turns stay -1. With turn 12 and DurationP "4" the agenda
        // runs from 12 to 16; an unreadable DurationP counts as 0 and gives an end turn equal to
        // the start. The number comes from a file, so a plain addition could overflow.
        desc.StartTurn = turn;
        desc.EndTurn = SaturatingAdd(turn, paramInt(d->DurationP));
    }
    return true;
}

TAgendaDefs* AgendaDefsOrNull() {
    // The pointer is borrowed from the game database, which keeps ownership; do not delete it.
    return GameDB().AgendaDefs.get();
}
