// The computer player's reports on agendas, in the AI folder under the
// Logs folder, each named after the faction's tag and the turn so that every
// faction's AI turn leaves its own files:
// - the agenda dump ("<tag><turn>_AgendasDump.txt"), appended to at each
//   checkpoint of a faction's turn (TAIEngine::DumpAgendas): every stack's
//   candidate agendas at that moment;
// - the agenda table ("<tag><turn>_Agendas.csv"), one row per stack given
//   orders, with its chosen mission and the worth of all its candidates;
// - with "FullDebug", one mission list per goal ("<tag><turn>_<goal
//   name>.txt"): the summary line of every stack that chose the goal.
// The table and the lists are gathered while the agendas are applied
// (TAgendaReports) and saved once at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "forces/UAIAgenda.h"

class TGroup;

inline constexpr const char* AgendaTableHeader =
    "UID;Name;Type;Power;Location;Stats;Selected Mission;AGENDAS; ";

// Lines of the AI's reports end with CR LF.
inline constexpr const char* Eol = "\r\n";

// Writes a report whole in place of the old one, making its folder when it
// is missing (a dump may come before the run's own preparation); false
// when it could not be written.
bool WriteAIReport(const std::string& path, const std::string& text);

// The AI folder's file of the faction's tag, the turn and the ending.
std::string AgendaReportPath(const std::string& tag, int32_t turn, const std::string& ending);

// The agenda dump's lines for one checkpoint, appended to out: two blank
// lines, the message, a line of 50 "*", then for each of the groups with
// agendas (and a UID) a line of 50 "-", the group's AI description and
// each agenda's Describe; each line ends with CR LF.
void AppendAgendaDump(std::string& out, const std::string& message,
                      const std::vector<TGroup*>& groups);

// One row of the agenda table for a group given the chosen agenda: UID,
// name, "LAND" or "NAV", power, region, unit counts, the chosen goal and
// target, then the worth of the group's agendas goal by goal in the table's
// fixed goal order, each field closed by ";".
std::string AgendaTableRow(TGroup& group, const TAIAgenda& chosen);

class TAgendaReports {
public:
    TAgendaReports();

    // The table's row for a group that gets its orders.
    void AddTableRow(TGroup& group, const TAIAgenda& chosen);
    // A stack's summary line in the list of its chosen goal (0 to 36),
    // followed by a line of one blank.
    void AddMission(int32_t goal, const std::string& summary);

    // The header, then the rows.
    const std::vector<std::string>& Table() const { return table_; }
    // The lines of a goal's list; none for a goal outside 0..36.
    const std::vector<std::string>& Missions(int32_t goal) const;

    // Writes each goal's list that holds lines, then the table (always:
    // it holds the header at least). False when a file could not be
    // written; the others are written all the same.
    bool Save(const std::string& tag, int32_t turn) const;

private:
    std::vector<std::string> table_;
    std::array<std::vector<std::string>, AgendaGoalCount> missions_;
};
