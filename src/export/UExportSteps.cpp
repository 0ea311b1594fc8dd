/*
 * Holds the ordered table of the view export's steps and runs one step at a time under a guard,
 * keeping a failure line and a processor time for each table row. A caller takes the rows from
 * ExportStepTable(), asks ExportStepRuns() whether the settings admit a row and hands it to
 * GuardedStep(), which turns an exception into a log line and a false result. The label, probe,
 * timing switch and sums sit in one shared state behind small setters and getters. The remaining
 * functions find a step's screen through its bound UID and report missing points and texts.
 */
#include "export/UExportSteps.h"

#include <array>
#include <exception>

#include "export/UExportBattleReport.h"
#include "export/UExportDecisions.h"
#include "export/UExportEconomy.h"
#include "export/UExportEventWindows.h"
#include "export/UExportHostAnim.h"
#include "export/UExportMapAleas.h"
#include "export/UExportMapSteps.h"
#include "export/UExportMessages.h"
#include "export/UExportMilitary.h"
#include "export/UExportModelDetail.h"
#include "export/UExportParticles.h"
#include "export/UExportRecruit.h"
#include "export/UExportRegionIndics.h"
#include "export/UExportRegionToolTip.h"
#include "export/UExportReplay.h"
#include "export/UExportSpriteEdit.h"
#include "export/UExportStackPanel.h"
#include "export/UExportStructures.h"
#include "export/UGameSimExport.h"
#include "platform/Global.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"

namespace {

using namespace TGameSimExport;
using C = TExportCondition;

// "Multiplayer Status Window": a step that does nothing, by design.
void exportStepsNothing(TExportFrame&) {}

// The size is written out: one row too many does not compile, while a size larger than the list
// leaves rows with a null Label and Body, which GuardedStep would call. Failure and CpuNanos take
// their length from here, so entry i of each belongs to row i.
constexpr std::array<TExportStep, 46> exportStepsTable{{
    {"PreExport", C::Always, PreExport, ""},
    {"Button tooltip", C::Always, ExportButtonTooltip, ""},
    {"Military", C::Always, ExportMilitary, ""},
    {"Region path color", C::Always, ExportRegionPathColor, ""},
    {"Military Construct", C::Always, ExportMilSubMode_Recruit, ""},
    {"Economy", C::EconomyMode2, ExportResources, ""},
    {"Eco Widgets", C::EconomyMode2, ExportBuildList, ""},
    {"Regional Decisions", C::Always, ExportRegionDecisions, ""},
    {"SelGroup", C::Always, ExportStackPanel, ""},
    {"Structures", C::StructureStyle, ExportStructuresStep, ""},
    {"Map Frame", C::Always, ExportMapFrame, ""},
    {"Main Bar", C::Always, ExportMainBar, ""},
    {"MiniMap", C::Always, ExportMiniMap, ""},
    {"Region tool tip", C::Always, ExportRegionToolTip, ""},
    {"Region Indics", C::Always, ExportRegionIndicators, ""},
    {"Region Overlay", C::Always, ExportRegionOverlay, ""},
    {"Messages", C::Always, ExportMessages, ""},
    {"Model Detail", C::Always, ExportModelDetailStep, ""},
    {"Battle Report", C::Always, ExportBattleReportStep, ""},
    {"Event Window", C::Always, ExportEventWindow, ""},
    {"Score Window", C::Always, ExportScoreWindow, ""},
    {"MultiChEvent", C::Always, ExportMultiChEvent, ""},
    {"Tutor Window", C::Always, ExportTutorWindow, ""},
    {"Multiplayer Status Window", C::Always, exportStepsNothing, ""},
    {"Particles", C::Always, ExportParticles, ""},
    {"Map Aleas", C::Always, ExportMapAleas, ""},
    {"Map Console Sprite Edit", C::Always, ExportConsoleSpriteEdit, ""},
    {"Options", C::Always, ExportOptions, ""},
    {"Ledger", C::Always, ExportLedger, ""},
    {"YesNoDialog", C::Always, ExportYesNoDialog, ""},
    {"StringEdit", C::Always, ExportStringEditStep, ""},
    {"Credits", C::Always, ExportCredits, ""},
    {"ProgessBar", C::Always, ExportProgressBar, ""},
    {"HostBattleAnim", C::Always, ExportHostBattleAnim, ""},
    {"HostBombardAnim", C::Always, ExportHostBombardAnim, ""},
    {"ExportBlockadePercentage", C::Always, ExportBlockadePercentage, ""},
    {"Map view", C::Always, ExportMapView, ""},
    {"Files picking", C::Always, ExportFilesList, ""},
    {"Factions picking", C::Always, ExportFactionsList, ""},
    {"Region First Click", C::Always, ExportRegionFirstClick, ""},
    {"Replay", C::Replay, ExportReplay, ""},
    {"Automatic Tooltips", C::Always, ExportAutoToolTips, ""},
    {"Cursor", C::Always, ExportCursor, ""},
    {"test Img", C::Always, ExportTestImg, ""},
    {"Music", C::Always, ExportMusicResume, ""},
    {"Switch&Jump", C::Always, ExportSwitchAndJump, ""},
}};

// The driver's own state: the label of the step running, and per row the
// failure line last written (empty while the row runs cleanly), so that a
// failure that persists is written once and one that comes back after a
// clean run is written again.
struct TExportStepsState {
    std::string Label = "PreExport";
    std::array<std::string, exportStepsTable.size()> Failure;
    std::function<void(const std::string& label)> Probe;
    bool Timing = false;
    std::array<int64_t, exportStepsTable.size()> CpuNanos{};
};
TExportStepsState& exportStepsState() {
    return plat::Global<TExportStepsState>();
}

}  // namespace

// The array is constant and lives as long as the program, so the span may be kept.
std::span<const TExportStep> ExportStepTable() {
    return exportStepsTable;
}

bool ExportStepRuns(const TExportStep& step) {
    const TSettings& s = Settings();
    switch (step.Condition) {
        case C::Always:
            return true;
        case C::EconomyMode2:
            return s.rulEconomyMode == 2;
        case C::StructureStyle:
            // Styles 0, 1, 2 and 3 run the step; -1 or 4 leaves it out.
            return s.inoStructureExportStyle >= 0 && s.inoStructureExportStyle <= 3;
        case C::Replay:
            return s.inoReplay;
    }
    // Reached only by a value outside the enumerators. Without a default in the switch, a compiler
    // that warns of unhandled enumerators can point here when a condition is added.
    return false;
}

bool GuardedStep(const TExportStep& step, TExportFrame& frame) {
    TExportStepsState& state = exportStepsState();
    // The row is the step's distance from the table's start, so the second row gives 1. The step
    // must therefore be a reference into the table, not a copy of a row.
    const auto row = static_cast<size_t>(&step - exportStepsTable.data());
    std::string* last = row < state.Failure.size() ? &state.Failure[row] : nullptr;
    // Declared outside the try because the text behind e.what() ends with the exception, while the
    // log call comes after the handlers.
    std::string message;
    // Sums the step's processor time on every way out of it.
    struct TExportStepsClock {
        // Null while timing is off, which makes the destructor do nothing. The choice is made on
        // entry, so a step that switches timing itself does not change its own measurement.
        int64_t* Sum;
        int64_t Start;
        ~TExportStepsClock() {
            if (Sum) *Sum += plat::threadCpuNanos() - Start;
        }
    } clock{state.Timing && row < state.CpuNanos.size() ? &state.CpuNanos[row] : nullptr,
            state.Timing ? plat::threadCpuNanos() : 0};
    try {
        // A probe that throws counts as a failure of the step, and the body is then not run.
        if (state.Probe) state.Probe(step.Label);
        step.Body(frame);
        if (last && !last->empty()) {
            // Must come before the clear: the line to arm again is built from the kept message,
            // with the same pieces as the logged one.
            RearmThingLog(
                {"TGameSim.ExportData", "Exception caught, ExportStep:", step.Label, *last});
            last->clear();
        }
        return true;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    // Severity 2: a fault that a frame meets again and again must not end
    // the program, nor take the later steps (dialogs, text entry, cursor)
    // with it.
    LogThingOnce({"TGameSim.ExportData", "Exception caught, ExportStep:", step.Label, message},
                 lsError);
    // Kept so that the next clean run knows there is a line to arm again.
    if (last) *last = message;
    return false;
}

void SetExportStepProbe(std::function<void(const std::string& label)> probe) {
    exportStepsState().Probe = std::move(probe);
}

// Switching does not touch the sums. For a fresh measurement, reset them, switch on, run the steps
// and then read.
void SetExportStepTiming(bool on) {
    exportStepsState().Timing = on;
}

// The span shows the live sums, not a copy: later timed steps and a reset change what it reads.
std::span<const int64_t> ExportStepCpuNanos() {
    return exportStepsState().CpuNanos;
}

void ResetExportStepCpuNanos() {
    exportStepsState().CpuNanos.fill(0);
}

const std::string& ExportStepLabel() {
    return exportStepsState().Label;
}

// The text is copied, so the caller's buffer may go away; the label must not be null. GuardedStep
// does not set it, so the caller does that around each step.
void SetExportStepLabel(const char* label) {
    exportStepsState().Label = label;
}

int32_t ScreenUID(TFrontEndName name) {
    const TFrontEnd* fe = FrontEnd();
    return fe ? fe->BoundUID(name) : -1;
}

TFrontEndDef* ScreenDef(TFrontEndName name) {
    TFrontEnd* fe = FrontEnd();
    const int32_t uid = ScreenUID(name);
    // -1 stands for "no screen" and is never passed on to the lookup.
    return fe && uid != -1 ? fe->GetFEDByUID(uid, true) : nullptr;
}

TThing* ScreenThing(TFrontEndName name, bool quiet) {
    TFrontEnd* fe = FrontEnd();
    const int32_t uid = ScreenUID(name);
    return fe && uid != -1 ? fe->GetFEEByUID(uid, quiet) : nullptr;
}

bool StepPoint(const char* step, const TFrontEndDef& def, int32_t index, int32_t& x, int32_t& y) {
    // The index is tested before the list is asked. Both coordinates are still set on failure, so
    // a caller never holds leftovers of an earlier point.
    if (index < 0 || !def.VariousCoo.Get(index)) {
        x = y = UnsetVariousCoo;
        LogThingOnce({step, "Front end", def.Name, "has no point", index, "part skipped"}, lsError);
        return false;
    }
    def.GetVariousCoo(index, x, y);
    return true;
}

std::string StepStrParam(const char* step, const TFrontEndDef& def, int32_t index) {
    // The sign is tested first, and the size is cast to a signed number, so a negative index is
    // not compared as a huge unsigned one.
    if (index >= 0 && index < static_cast<int32_t>(def.StrParams.size()))
        return def.StrParams[static_cast<size_t>(index)];
    LogThingOnce({step, "Front end", def.Name, "has no text parameter", index}, lsError);
    return std::string();
}
