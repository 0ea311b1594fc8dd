// The window checks of the widget set on the virtual display: the widget
// tree the program shows (its ORB_WIDGET_DUMP switch), a click on a
// widget's centre through XTEST, and the frame the same program draws
// off-screen to compare a screenshot with.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scengen/DemoMedia.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace xscreen {

// One text a widget drew in the frame, with its colour (0xRRGGBBAA).
struct TDumpedRun {
    std::string Widget;
    int32_t X = 0, Y = 0;
    uint32_t Colour = 0;
    std::string Text;
};

// A text as its font lays it out: its owner (a widget's name, or "@" and
// the UID of a screen file's window or element), its box on the window, its
// font id and the text.
struct TDumpedText {
    std::string Owner;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    std::string Font, Text;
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
    std::string Picture, Name;
};

// The hover tooltip a frame showed: in the tooltip window or the old box,
// its box on the screen, the thing under the mouse when it was shown, and
// its lines, each followed by "\xA7".
struct TDumpedTip {
    bool Shown = false, Window = false;
    int32_t X = 0, Y = 0, Width = 0, Height = 0, Picked = -1;
    std::string Text;
    bool operator==(const TDumpedTip&) const = default;
};

// A region in view as the map drew it: its shape's bounding box on the
// screen, its terrain, and the overlay mark the frame left (0xRRGGBBAA).
struct TDumpedRegion {
    int32_t Index = -1, X = 0, Y = 0, Width = 0, Height = 0, Terrain = 0, Mode = 0;
    uint32_t Colour = 0, Colour2 = 0;
    std::string Name;
};

// A structure the map drew: its element's screen rectangle and picture.
struct TDumpedStructure {
    int32_t UID = -1, X = 0, Y = 0, Width = 0, Height = 0;
    std::string Picture;
    int32_t Region = -1;
    std::string Name;  // the structure's own
};

// A screen file's window the frame drew (its backdrop's rectangle), a
// clickable picture with a UID on it (a button), or a game element on a
// screen layer (a stack window's unit entry or tab).
struct TDumpedScreen {
    int32_t UID = -1, X = 0, Y = 0, Width = 0, Height = 0;
    std::string Picture, Name;
};
struct TDumpedPart {
    int32_t Screen = -1, UID = -1, X = 0, Y = 0, Width = 0, Height = 0;
    std::string Picture;
};
struct TDumpedElement {
    std::string Type;
    int32_t UID = -1, X = 0, Y = 0, Width = 0, Height = 0;
    std::string Picture;
};

struct TWidgetTree {
    int32_t CursorX = 0, CursorY = 0, PickedUID = -1;
    // The mouse buttons the program holds down (1 left, 2 right).
    int32_t Buttons = 0;
    // The renderer's frame counter, the host's day, the game's turn and the
    // status line's text, while a game is loaded.
    int32_t Frame = 0, Day = 0, Turn = 0;
    std::string Status;
    // The tag of the faction the player plays; empty without a game.
    std::string Player;
    // The map's view offsets (map units), zoom (percent) and the
    // renderer's size, while a game is loaded.
    int32_t ViewX = 0, ViewY = 0, Zoom = 100, ViewWidth = 0, ViewHeight = 0;
    // The replay shown (none: false), its day, its clock's frame and its
    // play mode (0 paused, 1 playing, 2 playing back).
    bool ReplayShown = false;
    int32_t ReplayDay = 0, ReplayFrame = 0, ReplayMode = 0;
    std::vector<TDumpedStack> Stacks;
    // The regions the map drew in the frame (0 before the map is drawn).
    int32_t MapRegions = 0;
    TDumpedTip Tip;
    // The map's overlay filter, the regions in view and the structures
    // drawn.
    int32_t Filter = 0;
    std::vector<TDumpedRegion> Regions;
    std::vector<TDumpedStructure> Structures;
    // The screen files' windows, their buttons and the game elements on
    // them, in drawing order.
    std::vector<TDumpedScreen> Screens;
    std::vector<TDumpedPart> Parts;
    std::vector<TDumpedElement> Elements;
    // The window of the screen (its name as the screen file gives it, case
    // ignored), the element of the type and UID: none when not drawn.
    const TDumpedScreen* Screen(const std::string& name) const;
    const TDumpedElement* Element(const std::string& type, int32_t uid) const;
    // The region of the index; none when it is not in view.
    const TDumpedRegion* Region(int32_t index) const;
    std::vector<int32_t> States;
    std::vector<TDumpedWidget> Widgets;
    std::vector<TDumpedRun> Runs;
    std::vector<TDumpedText> Texts;
    // The data-set slots that hold a text, by number.
    std::map<int32_t, std::string> Slots;
    // The edit box that has the focus; empty when none has.
    std::string Focused;
    // The numbers the program shows of bars and forms (a track bar's
    // Position and Dragging, ...: see UWidgetDump.h), by widget name.
    std::map<std::string, std::vector<int32_t>> Values;
    // The widget's numbers (case ignored); empty when it has none.
    std::vector<int32_t> ValuesOf(const std::string& name) const;
    // The widget of the name (case ignored); none when absent.
    const TDumpedWidget* Find(const std::string& name) const;
    // The runs of the widget, in drawing order.
    std::vector<TDumpedRun> RunsOf(const std::string& name) const;
    bool StateActive(int32_t state) const;
};

// Reads the dump's text; false on a malformed line.
bool ParseWidgetTree(const std::string& text, TWidgetTree& out);

// The selected stack of the dumped tree; none when no stack is selected.
const TDumpedStack* SelectedStack(const TWidgetTree& tree);
// What a failed step of a window check tells first: the status line, the
// thing under the pointer, the pointer and the selected stack.
std::string TreeState(const TWidgetTree& tree);

// The environment entry that turns the program's dump on, into the
// folder (created by the caller).
std::string WidgetDumpEnv(const std::string& folder);
// Asks the running program for its tree (ORB_WIDGET_DUMP was that folder)
// and waits for it; false with the reason in run.Why. The commands (see
// UWidgetDump.h: a slot written, rows given to a form) go with the request.
bool RequestWidgetTree(TWindowRun& run, const std::string& folder, TWidgetTree& out,
                       std::chrono::milliseconds limit = std::chrono::seconds(60),
                       const std::vector<std::string>& commands = {});
// Asks for the tree until it meets the condition, 60 s at most (the
// program may run under the sanitizers on a loaded machine); false with
// the reason in run.Why.
bool WaitForTree(TWindowRun& run, const std::string& folder, TWidgetTree& tree,
                 const std::function<bool(const TWidgetTree&)>& condition);
// What the screen shows as the tree tells it: waits for a tree that meets
// the condition, then for two identical screenshots that meet shown (when
// given), then for a tree that still meets the condition and shows the
// map's view and regions, its stack counters and the tooltip as the first
// one did, so the screenshot is of that state and not of a frame before
// it. Tries again while one of them changed, three times at most, each
// wait with a ceiling of 60 s (the program may run under the sanitizers on
// a loaded machine); tree and shot are the last ones. False with the
// reason in run.Why.
bool WaitForSteadyScreen(TWindowRun& run, const std::string& folder, TWidgetTree& tree, TShot& shot,
                         const std::function<bool(const TWidgetTree&)>& condition,
                         const std::function<bool(const TShot&, const TWidgetTree&)>& shown = {});
// The pointer rests on a stack counter that choose picks from a tree (the
// first of its answer, the same stack again while it is there) until a
// frame shows that stack's hint: a tooltip shown while the stack was under
// the pointer, naming it; then the steady screen with it, judged by shown.
// A stack's place on the map is worked out again once in 100 frames, so a
// stack that moved is aimed at again, four rounds at most. tree, shot and
// stack are the last ones. False with the reason in run.Why.
bool HoverStackHint(TWindowRun& run, const std::string& folder, const TPlace& window,
                    const std::function<std::vector<TDumpedStack>(const TWidgetTree&)>& choose,
                    const std::function<bool(const TShot&, const TWidgetTree&)>& shown,
                    TWidgetTree& tree, TShot& shot, TDumpedStack& stack);
// "R" (the player's next land stack) pressed with the pointer at the
// window's centre until done holds for the tree, each press waiting for the
// tree to show another stack selected; presses at most. tree is the last
// one. False with the reason in run.Why.
bool SelectLandStackUntil(TWindowRun& run, const std::string& folder, const TPlace& window,
                          const std::function<bool(const TWidgetTree&)>& done, TWidgetTree& tree,
                          int32_t presses);
// SelectLandStackUntil the stack of the name is selected; 60 presses.
bool SelectLandStackNamed(TWindowRun& run, const std::string& folder, const TPlace& window,
                          const std::string& name, TWidgetTree& tree);
// A press of the left button at a point of the window as a person makes
// it: the pointer goes there and the program shows it; the button goes
// down and stays down until the tree meets took (the program may be slow
// to see it); then it comes up and the program shows it up. False with the
// reason in run.Why.
bool PressAt(TWindowRun& run, const std::string& folder, const TPlace& window, int32_t x, int32_t y,
             const std::function<bool(const TWidgetTree&)>& took);
// PressAt the centre of the widget's rectangle (from a fresh tree).
bool PressWidget(TWindowRun& run, const std::string& folder, const TPlace& window,
                 const std::string& name, const std::function<bool(const TWidgetTree&)>& took);
// A drag with the left button from one point of the window to another: the
// pointer moves in steps of at most 4 pixels (less than half of any handle
// the fixtures drag, so it stays over what it drags), and each step waits
// until the tree shows the pointer there. held must hold once the button
// is down; the button comes up at the end. False with the reason in
// run.Why.
bool DragWith(TWindowRun& run, const std::string& folder, const TPlace& window, int32_t x,
              int32_t y, int32_t toX, int32_t toY,
              const std::function<bool(const TWidgetTree&)>& held);
// A drag with the left button over a long way, as a hand makes it: the
// button goes down at the first point (held must hold once it is down),
// the pointer jumps to each later point in turn, each move waiting until
// the tree shows the pointer there, and the button comes up at the last.
// A thing dragged that way follows the pointer; a handle would be lost
// (DragWith is for those). False with the reason in run.Why.
struct TWindowPoint {
    int32_t X = 0, Y = 0;
};
bool DragThrough(TWindowRun& run, const std::string& folder, const TPlace& window,
                 const std::vector<TWindowPoint>& points,
                 const std::function<bool(const TWidgetTree&)>& held);
// DragThrough from the centre of the named widget (from a fresh tree) to
// the point in six even moves, as a hand drags a card or a portrait onto
// the map; the left button must show held once it is down.
bool DragWidgetOnto(TWindowRun& run, const std::string& folder, const TPlace& window,
                    const std::string& name, TWindowPoint target);

// The frame the program draws on SDL's off-screen driver with the software
// renderer, in a program folder of its own that prepare fills like the
// window run's: it runs some frames, writes its last one (ORB_FRAME_SHOT)
// and ends. The widget dump's folder is the program folder, so a request
// (with commands) that prepare lays there is answered after the first
// frame. The environment entries in env are added to the run's (a frame
// benchmark's entry that loads a game and enters its state). False when it
// failed.
bool RenderProgramFrame(const std::function<void(const std::string& folder)>& prepare, TShot& out,
                        int32_t frames = 25, const std::vector<std::string>& env = {});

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
// The window against the program's own frame drawn off-screen with the
// same prepare: at most 5 pixels in 1,000 may differ (text edges, the
// pointer). The reference frame is kept in reference when given.
::testing::AssertionResult LooksLikeProgramFrame(
    const TShot& shot, const TPlace& window,
    const std::function<void(const std::string& folder)>& prepare, TShot* reference = nullptr);
// A picture of the widget fixture's manifest; an empty one for a name it
// lacks.
const scengen::TManifestPicture& FixturePicture(const std::string& picture);
// Its flat colour (0xRRGGBB); 0xFFFFFFFF for a name the manifest lacks.
uint32_t FixturePictureColour(const std::string& picture);
// The shot's pixel at a point of the widget (relative to its corner) in
// the window.
uint32_t WidgetPixel(const TShot& shot, const TPlace& window, const TDumpedWidget& widget,
                     int32_t dx, int32_t dy);
// StartWidgetWindow, then a settled screen into shot (60 s).
bool StartWidgetRun(TWindowRun& run, const std::function<void(const std::string&)>& prepare,
                    const std::string& dumpFolder, TShot& shot);

// Starts the program so prepared (its widget dump into the folder; prepare
// makes a game the last one played, SetLastPlayedGame) on a 1920 x 1080
// display and continues that game by the screen main menu's continue
// button ("MainMenu@1280.fte"), as a person does; the window's place in
// place once the game's turn file is loaded. False with the reason in
// run.Why.
bool ContinueLastGame(TWindowRun& run, const std::string& dumpFolder,
                      const std::function<void(const std::string& folder)>& prepare, TPlace& place);
// ContinueLastGame on the demo's saved game of the name (a game of its
// Saves folder) under the screen-file windows, as most window checks start.
bool ContinueScreenFileGame(TWindowRun& run, const std::string& dumpFolder, const std::string& game,
                            TPlace& place);

// The points of the region's box (8 x 8 steps inside it), nearest its
// centre first, where the map lies bare: no screen-file window, stack
// counter, structure or button over them, inside the window's map (below
// its top 50 pixels).
std::vector<TWindowPoint> BareRegionPoints(const TWidgetTree& tree, const TDumpedRegion& region,
                                           const TPlace& window);
// The first of the region's bare points (BareRegionPoints of tree) where
// the resting pointer brings up a tooltip naming the region, in point;
// false with the reason in run.Why when none does. tree is the last one.
bool PointNamingRegion(TWindowRun& run, const std::string& folder, const TPlace& window,
                       const TDumpedRegion& region, TWidgetTree& tree, TWindowPoint& point);
// The path of the file of the name below the program folder; empty when
// there is none.
std::string FindProgramFile(const std::string& programFolder, const std::string& name);
// The order file of the name below the program folder, read once it is
// whole (its faction block closed), 60 s at most; false when it never was.
bool ReadSavedOrderFile(const std::string& programFolder, const std::string& name,
                        std::string& text);
// A group an order file holds: the region it stands in, the region it goes
// to, its units, its name and its special orders.
struct TSavedGroup {
    int32_t Region = -1, Destination = -1, Units = 0;
    std::string Name, Orders;
};
std::vector<TSavedGroup> SavedGroups(const std::string& orderFile);

// One window check of the widget fixture: the program's run with its dump
// folder, the settled screen and the window's place on it.
struct TWidgetCheck {
    orbtest::TempDir Dump;
    TWindowRun Run;
    TShot Shot;
    TPlace Place;
    // StartWidgetRun, then the window found; false with the reason in
    // Run.Why.
    bool Start(const std::function<void(const std::string& folder)>& prepare);
    const std::string& Folder() const { return Dump.path(); }
    // Shot saved as a PNG file of the name (".png" added) beside the
    // program, in its folder window-xvfb, for a person to look at.
    void SaveShot(const std::string& name) const;
    // The program asked to end (SIGTERM) ends well.
    ::testing::AssertionResult Stop();
};

}  // namespace xscreen
