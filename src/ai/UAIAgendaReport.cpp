#include "ai/UAIAgendaReport.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "world/URegionDef.h"

namespace {

// The goals of the table's "AGENDAS" columns in their order; a landing is
// listed twice.
constexpr int32_t TableGoalOrder[] = {1,  2,  6,  8,  11, 17, 18, 20, 23, 3,  9,  14,
                                      16, 19, 5,  4,  21, 22, 11, 25, 26, 28, 29, 34,
                                      35, 30, 31, 32, 12, 13, 24, 27, 33, 36};

std::string reportRegionName(int32_t uid) {
    const TRegionDef* r = RegionDefs().At(uid);
    return r ? r->Name : std::string();
}

// Appends to a report of the AI folder, making the folder when it is
// missing (a dump may come before the run's own preparation).
bool appendReport(const std::string& path, const std::string& text) {
    if (plat::appendFile(path, text)) return true;
    return plat::forceDirectories(GlobVar().AILogsPath) && plat::appendFile(path, text);
}

void reportNumber(std::string& out, int32_t value) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// TAIAgenda::Describe's text appended in place: a run's dumps describe
// every agenda of every stack at each checkpoint.
void reportAgendaDescription(std::string& out, const TAIAgenda& agenda) {
    out += "Agenda: ";
    out += TAIAgenda::GoalName(agenda.Goal);
    out += ", Value: ";
    reportNumber(out, agenda.Value());
    if (agenda.TargetRegion != -1) {
        out += ", Region: ";
        reportNumber(out, agenda.TargetRegion);
        out += ' ';
        if (const TRegionDef* r = RegionDefs().At(agenda.TargetRegion)) out += r->Name;
    }
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += Eol;
    }
    return out;
}

}  // namespace

bool WriteAIReport(const std::string& path, const std::string& text) {
    if (plat::writeFile(path, text)) return true;
    return plat::forceDirectories(plat::resolvePath(ExtractFilePath(path))) &&
           plat::writeFile(path, text);
}

std::string AgendaReportPath(const std::string& tag, int32_t turn, const std::string& ending) {
    return GlobVar().AILogsPath + tag + std::to_string(turn) + ending;
}

void AppendAgendaDump(std::string& out, const std::string& message,
                      const std::vector<TGroup*>& groups) {
    out += " \r\n \r\n";
    out += message;
    out += Eol;
    out.append(50, '*');
    out += Eol;
    for (TGroup* g : groups) {
        if (!g || g->UID == -1 || g->Agendas.Empty()) continue;
        out.append(50, '-');
        out += Eol;
        out += g->GetAIDescription();
        out += Eol;
        for (int32_t i = 0; i < g->Agendas.Count(); ++i) {
            reportAgendaDescription(out, *g->Agendas.Items(i));
            out += Eol;
        }
    }
}

std::string AgendaTableRow(TGroup& group, const TAIAgenda& chosen) {
    std::string row = std::to_string(group.UID) + ";" + group.GetName() + ";" +
                      (group.GetKind() == 0 ? "LAND" : "NAV") + ";" +
                      std::to_string(group.GetPower()) + ";" + group.GetStartRegionName() + ";" +
                      group.GetUnitCountsText() + ";" + TAIAgenda::GoalName(chosen.Goal) + " > " +
                      std::to_string(chosen.TargetRegion) + " " +
                      reportRegionName(chosen.TargetRegion) + ";";
    const TAIAgendas& agendas = group.Agendas;
    for (int32_t goal : TableGoalOrder) {
        std::string values;
        for (int32_t i = 0; i < agendas.Count(); ++i) {
            const TAIAgenda* a = agendas.Items(i);
            if (a->Goal != goal) continue;
            if (!values.empty()) values += '|';
            values += std::to_string(a->Value());
        }
        if (values.empty()) continue;
        row += TAIAgenda::GoalName(goal);
        row += ": ";
        row += values;
        row += ';';
    }
    return row;
}

TAgendaReports::TAgendaReports() : table_{AgendaTableHeader} {}

void TAgendaReports::AddTableRow(TGroup& group, const TAIAgenda& chosen) {
    table_.push_back(AgendaTableRow(group, chosen));
}

void TAgendaReports::AddMission(int32_t goal, const std::string& summary) {
    if (goal < 0 || goal >= AgendaGoalCount) return;
    auto& list = missions_[static_cast<size_t>(goal)];
    list.push_back(summary);
    list.push_back(" ");
}

const std::vector<std::string>& TAgendaReports::Missions(int32_t goal) const {
    static const std::vector<std::string> none;
    return goal >= 0 && goal < AgendaGoalCount ? missions_[static_cast<size_t>(goal)] : none;
}

bool TAgendaReports::Save(const std::string& tag, int32_t turn) const {
    // Goals 7 and 10 share their name: their lists share the file.
    std::map<std::string, std::string> files;
    std::vector<std::string> order;
    for (int32_t goal = 0; goal < AgendaGoalCount; ++goal) {
        const auto& list = missions_[static_cast<size_t>(goal)];
        if (list.empty()) continue;
        const std::string path =
            AgendaReportPath(tag, turn, std::string("_") + TAIAgenda::GoalName(goal) + ".txt");
        if (!files.count(path)) order.push_back(path);
        files[path] += joinLines(list);
    }
    bool ok = true;
    for (const std::string& path : order) ok = WriteAIReport(path, files[path]) && ok;
    return WriteAIReport(AgendaReportPath(tag, turn, "_Agendas.csv"), joinLines(table_)) && ok;
}

void TAIEngine::DumpAgendas(const std::string& message, TFaction& faction) {
    int step = 0;
    GuardedVoid(
        "TAIEngine.DumpAgendas", step,
        [&] {
            std::vector<TGroup*> groups;
            groups.reserve(static_cast<size_t>(faction.GroupCount()));
            for (int32_t i = 0; i < faction.GroupCount(); ++i)
                groups.push_back(faction.GetGroup(i));
            const int32_t turn = GameSim ? GameSim->Turn : 0;
            std::string path = AgendaReportPath(faction.GetTag(), turn, "_AgendasDump.txt");
            if (path != keptDumpPath_) {
                flushAgendaDumps();
                keptDumpPath_ = std::move(path);
            }
            step = 10;
            // Written straight into the kept text: a run's dumps come to
            // megabytes, and a text of each dump copied in after grew and
            // faulted in new memory again and again.
            const size_t before = keptDumpText_.size();
            try {
                AppendAgendaDump(keptDumpText_, message, groups);
            } catch (...) {
                // A failed dump adds nothing, as when its text was made apart.
                keptDumpText_.resize(before);
                throw;
            }
            step = 20;
            // Outside a faction's run the dump goes to its file at once.
            if (!keepDumps_) flushAgendaDumps();
        },
        lsInfo, MainChannel);
}

void TAIEngine::flushAgendaDumps() {
    // Taken first: whatever the append does, nothing is appended twice.
    const std::string path = std::move(keptDumpPath_);
    keptDumpPath_.clear();
    std::string text;
    text.swap(keptDumpText_);
    if (!text.empty()) {
        int step = 20;
        GuardedVoid(
            "TAIEngine.DumpAgendas", step,
            [&] {
                if (!appendReport(path, text))
                    throw std::runtime_error("Unable to append to " + path);
            },
            lsInfo, MainChannel);
    }
    // The text's room serves the next run's dumps, which then need not
    // grow it again.
    text.clear();
    if (keptDumpText_.empty()) keptDumpText_.swap(text);
}
