// The window checks of the widget set on the virtual display: the widget
// tree the program shows (its ORB_WIDGET_DUMP switch), a click on a
// widget's centre through XTEST, and the frame the same program draws
// off-screen to compare a screenshot with.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/XScreen.h"

namespace xscreen {

// One text a widget drew in the frame, with its colour (0xRRGGBBAA).
struct TDumpedRun {
    std::string Widget;
    int32_t X = 0, Y = 0;
    uint32_t Colour = 0;
    std::string Text;
};

// One widget as the program showed it: its place on the window, its
// flags, its caption.
struct TDumpedWidget {
    std::string Name, Kind, Caption;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    bool Visible = false, Active = false, Checked = false;
    int32_t State = 0, Slot = 0;
};

// A stack counter the map drew: its element's screen rectangle.
struct TDumpedStack {
    int32_t UID = -1, X = 0, Y = 0, Width = 0, Height = 0;
    bool Own = false, Selected = false;
    std::string Picture;
};

struct TWidgetTree {
    int32_t CursorX = 0, CursorY = 0, PickedUID = -1;
    // The renderer's frame counter, the host's day, the game's turn and the
    // status line's text, while a game is loaded.
    int32_t Frame = 0, Day = 0, Turn = 0;
    std::string Status;
    std::vector<TDumpedStack> Stacks;
    std::vector<int32_t> States;
    std::vector<TDumpedWidget> Widgets;
    std::vector<TDumpedRun> Runs;
    // The data-set slots that hold a text, by number.
    std::map<int32_t, std::string> Slots;
    // The edit box that has the focus; empty when none has.
    std::string Focused;
    // The widget of the name (case ignored); none when absent.
    const TDumpedWidget* Find(const std::string& name) const;
    // The runs of the widget, in drawing order.
    std::vector<TDumpedRun> RunsOf(const std::string& name) const;
    bool StateActive(int32_t state) const;
};

// Reads the dump's text; false on a malformed line.
bool ParseWidgetTree(const std::string& text, TWidgetTree& out);

// The environment entry that turns the program's dump on, into the
// folder (created by the caller).
std::string WidgetDumpEnv(const std::string& folder);
// Asks the running program for its tree (ORB_WIDGET_DUMP was that folder)
// and waits for it; false with the reason in run.Why.
bool RequestWidgetTree(TWindowRun& run, const std::string& folder, TWidgetTree& out,
                       std::chrono::milliseconds limit = std::chrono::seconds(10));
// Clicks the centre of the widget's rectangle (from a fresh tree) in the
// window, as a person would; false with the reason in run.Why.
bool ClickWidget(TWindowRun& run, const std::string& folder, const TPlace& window,
                 const std::string& name);

// The frame the program draws on SDL's off-screen driver with the software
// renderer, in a program folder of its own that prepare fills like the
// window run's: it runs some frames, writes its last one (ORB_FRAME_SHOT)
// and ends. False when it failed.
bool RenderProgramFrame(const std::function<void(const std::string& folder)>& prepare, TShot& out,
                        int32_t frames = 25);

// What a window check of the widget fixture lays into the program's
// folder: the fixture module (tests/fixtures/widgets/module) over the
// demo's (only the form files named by the prefixes in forms, all when
// empty), and a borderless window of that size.
std::function<void(const std::string& folder)> WidgetFixturePrepare(
    int32_t width, int32_t height, const std::vector<std::string>& forms = {});
// Starts the program so prepared on a 1920 x 1080 display with the
// software renderer, its widget dump into the folder, and waits for the
// end of its start-up; false with the reason in run.Why.
bool StartWidgetWindow(TWindowRun& run, const std::string& dumpFolder,
                       const std::function<void(const std::string& folder)>& prepare);
// The pixels of the window in the shot that differ from the reference
// frame drawn off-screen.
int64_t PixelsDifferingFrom(const TShot& shot, const TPlace& window, const TShot& reference);
// StartWidgetWindow, then a settled screen into shot (60 s).
bool StartWidgetRun(TWindowRun& run, const std::function<void(const std::string&)>& prepare,
                    const std::string& dumpFolder, TShot& shot);

}  // namespace xscreen
