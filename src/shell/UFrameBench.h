// The frame benchmark's hook: with ORB_FRAME_BENCH set the main window,
// once started, runs a fixed number of frames back to back instead of its
// loop and writes their processor time, then ends through its usual
// shutdown. The variants:
//   list   a generated menu-sized display list (a tiled background, a logo,
//          buttons, captions, boxes: 300 things) gathered, sorted, drawn,
//          picked and presented by the renderer each frame;
//   menu   the program's own frame (the tick: export, buttons, captions,
//          drawing, presenting) of what the start-up shows, the main menu;
//   floor  one texture of the window's size copied and presented;
//   mainmap the program's own frame of a game's main map: the game
//          ORB_FRAME_BENCH_GAME (below the module's Saves folder) loaded by
//          the game object, the military lever entered, every region
//          explored, borders on, zoom ORB_FRAME_BENCH_ZOOM (30) with the
//          map point (ORB_FRAME_BENCH_X, ORB_FRAME_BENCH_Y) ((200, 200)) at
//          the top left corner; railways and dynamic graphics switched on
//          in the loaded game (see TMapFrame). With ORB_FRAME_SHOT the last
//          timed frame is written there; with ORB_FRAME_PROBES=1 as well,
//          probes look at it (and at frames drawn after it) as a person
//          would: a region's colour at its centre, borders, none at zoom
//          29, the unexplored tint; the line ends " probes ok" or
//          " probes failed", each probe's count on the standard error;
//   window an entry of the window table (UFrameBenchTable.h) named by
//          ORB_FRAME_BENCH_ENTRY: its game loaded, its state entered and
//          its opening frame timed apart, then each timed frame a sample;
//          the line and the export steps' split are described at
//          runWindowEntry;
//   entries lists the window table: "entry NAME GAME<TAB>MEASURES".
// ORB_FRAME_BENCH_GRID = "SLOT COLS ROWS" fills that data set slot with
// COLS x ROWS cell lines before the first frame (a string grid's list);
// ORB_FRAME_BENCH_GRID_CHANGE=1 changes one of its lines before every frame.
// ORB_FRAME_PLAIN=1 draws every thing every frame (no kept picture), for
// comparison.
// ORB_FRAME_BENCH_FRAMES (600) frames are timed after ORB_FRAME_BENCH_WARMUP
// (60); the line "frame-bench VARIANT frames N cpu_us C xserver_us X" goes
// to the file ORB_FRAME_BENCH_OUT (standard output without it), X being the
// processor time over the same frames of the process ORB_FRAME_BENCH_XPID
// (the display's server; 0 without it). The menu and mainmap lines add
// " gather_us G sort_us S draw_us D present_us P", the drawing thread's
// processor time of each step of the frame over the same frames, and the
// mainmap line " regions R zoom Z", the regions in view; both end with
// " widgets_us W", the widget pass's part of gathering.
#pragma once

#include <cstdint>

class TListThings;

// Appends the generated frame of the list variant for a screen of the
// size: 300 things, drawn by the image catalogue's pictures named there
// ("firstscreen", "banner", "seal", "linesupport128") and font ids 0 to 3.
void FillBenchThings(TListThings& list, int32_t width, int32_t height);

// Runs the benchmark when ORB_FRAME_BENCH names a variant; false (and
// nothing done) otherwise.
bool RunFrameBenchHook();

// The frame shot: with ORB_FRAME_SHOT naming a file, the last frame the
// tick drew before ORB_QUIT_AFTER_FRAMES ends the program is written there
// as a BMP picture, so that a test can compare a window with the frame the
// same program draws off-screen. Nothing without it; false when it could
// not be written.
bool SaveFrameShotHook();
