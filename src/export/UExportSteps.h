// The view export's steps: one table that the driver walks every frame in
// its fixed order, and the mechanics every step shares (the frame it works
// in, its screen's definition and display thing, the screen's named points,
// and the guard that keeps one failing step from taking the frame with it).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>

#include "foundation/UProfiler.h"
#include "shell/UFrontEnd.h"
#include "shell/UThingState.h"

class TGameSim;
class TListThings;
class TRenderInfos;
class TThing;

// What a step works with: the game object, the renderer's view state and
// the frame's things list (owned by the data parser for the frame).
struct TExportFrame {
    TGameSim& Sim;
    TRenderInfos& View;
    TListThings& Things;
};

// When a row of the table runs.
enum class TExportCondition : uint8_t {
    Always,
    EconomyMode2,    // "rulEconomyMode" = 2
    StructureStyle,  // "inoStructureExportStyle" 0 to 3 (the step picks its form)
    Replay,          // "inoReplay" on
};

using TExportStepBody = void (*)(TExportFrame& frame);

struct TExportStep {
    const char* Label;
    TExportCondition Condition;
    TExportStepBody Body;
    // The issue that fills a row not built yet ("" for a built row); such a
    // row's body does nothing.
    const char* FilledBy;
};

// The steps in the order the frame runs them ("PreExport" first, then
// "Button tooltip" ... "Switch&Jump").
std::span<const TExportStep> ExportStepTable();
// Whether a row runs with the settings as they are.
bool ExportStepRuns(const TExportStep& step);

// Runs one step under its own guard: an exception it lets through skips
// that step only, logged once while the same failure repeats ("TGameSim.
// ExportData", "Exception caught, ExportStep:", the label, the message;
// severity 2); a run without failure arms the line again. False when the
// step failed.
bool GuardedStep(const TExportStep& step, TExportFrame& frame);
// Runs a panel's own body under its guard: a failure is logged once while
// it repeats (where, "Exception caught, ExportStep:", the step reached and
// the message; severity 2), and never counted among the program's
// unexpected exceptions, which a failure met every frame would push to the
// question whether to end the game; a clean run arms the line again.
// `failure` keeps the line last written (empty while runs are clean).
template <class F>
void GuardedOnce(const char* where, std::string& failure, const int32_t& step, F&& body) {
    try {
        body();
        if (!failure.empty()) {
            RearmThingLog({where, "Exception caught, ExportStep:", failure});
            failure.clear();
        }
        return;
    } catch (const std::exception& e) {
        failure = std::to_string(step) + " " + e.what();
    } catch (...) {
        failure = std::to_string(step) + " unknown exception";
    }
    LogThingOnce({where, "Exception caught, ExportStep:", failure}, lsError);
}
// Tests: called with each step's label just before its body runs (inside
// its guard); empty in play.
void SetExportStepProbe(std::function<void(const std::string& label)> probe);
// The frame benchmark's split of the export by step: while timing is on,
// each row's processor time (the drawing thread's, its failures included)
// is summed in table order; a reset zeroes the sums. Off in play, where
// the clock reads would cost every frame for nothing.
void SetExportStepTiming(bool on);
std::span<const int64_t> ExportStepCpuNanos();
void ResetExportStepCpuNanos();
// The label of the step running ("PreExport" before the first, "Ending"
// after the last).
const std::string& ExportStepLabel();
void SetExportStepLabel(const char* label);

// The UID bound to a screen slot (-1 unbound or without a front end).
int32_t ScreenUID(TFrontEndName name);
// The screen's definition; none when unbound or missing (logged once by
// the front end).
TFrontEndDef* ScreenDef(TFrontEndName name);
// The screen's display thing of this frame; none when it is not shown
// (logged once by the front end unless quiet).
TThing* ScreenThing(TFrontEndName name, bool quiet);
// The screen's named point ("Various") of the index. A point the screen
// does not have is reported once for the step ("part skipped") and gives
// false: the step skips what it would have drawn there, instead of drawing
// at the unset coordinate.
bool StepPoint(const char* step, const TFrontEndDef& def, int32_t index, int32_t& x, int32_t& y);
// The screen's text parameter ("StrParam") of the index. One the screen
// does not have is reported once for the step and gives the empty text, so
// a frame that asks again does not write the front end's line every time.
std::string StepStrParam(const char* step, const TFrontEndDef& def, int32_t index);
