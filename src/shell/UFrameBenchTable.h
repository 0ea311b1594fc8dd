// The frame benchmark's window table: each entry enters one state of the
// program (a window shown, the map at a zoom, a stack hovered) through the
// benchmark's hook, whose frames bench/window then times (ORB_FRAME_BENCH
// window, ORB_FRAME_BENCH_ENTRY naming the entry).
//
// An entry is one line of the table in UFrameBenchTable.cpp: its name (the
// row's name in bench/window's output), the game it needs loaded first, a
// line saying what it measures, the function that enters its state (timed
// with the first frame after it as the entry's opening frame) and,
// optionally, a function run before every later frame (input the row
// replays, such as a pointer kept over a stack), one that checks after
// the timed frames that the state held, its untimed preparation and the
// function that leaves the state (a window closed, a map row's view put
// back: the run then times ORB_FRAME_BENCH_OPENINGS openings, 20 by
// default, each after 10 frames of the base view, and gives their median).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace TMain {
struct TMainForm;
}

// What an entry works with while it is timed.
struct TFrameBenchScene {
    TMain::TMainForm& Form;
    // Frames drawn since the entry's state was entered (0 before the
    // opening frame).
    int32_t Frame = 0;
    // Kept by the entry between frames (a UID it found, a candidate's
    // index).
    int32_t Value = 0;
    // In an entry's preparation only: draws one frame of the program,
    // untimed, so that the work of a first frame that is not the entry's
    // own (the map's first frame at a zoom) is done before the opening
    // frame is timed. Null elsewhere.
    void (*DrawUntimed)(TMain::TMainForm& form) = nullptr;
    // Kept by a map row's leave: the overlay filter and the structure look
    // of the base view, read by its first call (-1 before).
    int32_t BaseFilter = -1;
    int32_t BaseStyle = -1;
};

// The game an entry needs: bench/window writes it and names its file
// (ORB_FRAME_BENCH_GAME, below the module's Saves folder) before the
// program starts.
enum class TFrameBenchGame : uint8_t {
    None,  // what the start-up shows (the main menu)
    // The grown campaign (gen_scenario campaign-window: 2,000 regions, 30
    // factions, 5,000 groups, advanced rules, two blocs at war) after two
    // turns hosted with the replay recorder on, so that its messages,
    // battle summaries, history series and the player's replay exist
    // (gen_scenario small, one turn hosted, in the smoke run).
    Large,
    Demo,  // the demo game of the module
    // The same hosted campaign with the game screen's new windows on
    // (tests/fixtures/newwindows laid over its module): the bars, the
    // tooltip and progress windows exist only when the start-up made them.
    LargeNewWindows,
    // gen_scenario large-player (small in the smoke run): the large game
    // with every stack the player's.
    LargePlayer,
    // The module's advanced demo game (its standoff and diplomacy).
    DemoAdvanced,
};

struct TFrameBenchEntry {
    const char* Name;
    TFrameBenchGame Game;
    const char* Measures;
    // Enters the state; false with the reason when it cannot.
    bool (*Open)(TFrameBenchScene& scene, std::string& why);
    // Before each frame after the opening one; may be null.
    void (*BeforeFrame)(TFrameBenchScene& scene);
    // After the timed frames: whether the state is still the one the entry
    // measures (its window shown, its stack hovered); false with the
    // reason fails the run. May be null.
    bool (*Holds)(TFrameBenchScene& scene, std::string& why);
    // Untimed, after the game is loaded and before the state is entered:
    // work the entry needs done that is not the frame's (a turn started).
    // May be null.
    bool (*Prepare)(TFrameBenchScene& scene, std::string& why) = nullptr;
    // Leaves the state for the base view it is entered from, so that the
    // run can time many openings (each after frames of the base view). May
    // be null: the entry is then opened once.
    bool (*Leave)(TFrameBenchScene& scene, std::string& why) = nullptr;
};

// Before an entry's first opening, untimed: the base view entered (the
// entry's leave; for an entry with a game and no preparation, the map at
// zoom 100 around the player's stacks) and drawn until the map rests, so
// that the first frame after the load is never an opening. An entry with
// a preparation and no leave rests nothing here: its preparation enters
// the state, so it draws its base view until it rests before that. Scene's
// DrawUntimed must be set.
bool FrameBenchRestBase(const TFrameBenchEntry& entry, TFrameBenchScene& scene, std::string& why);

// The table, in the order bench/window runs it.
std::span<const TFrameBenchEntry> FrameBenchEntries();
// The entry of that name; none when the table has no such entry.
const TFrameBenchEntry* FindFrameBenchEntry(const std::string& name);

// Loads the game ORB_FRAME_BENCH_GAME names (a path below the module's
// Saves folder) through the game object's own load; false with the reason.
bool FrameBenchLoadGame(std::string& why);

// Enters the military lever with the main map at the zoom, its view
// centred on the region where the player has the most stacks; the mouse
// rests near the window's lower right corner, inside the window but
// outside the band that scrolls the map. ORB_FRAME_BENCH_VIEW_X, _Y and
// _ZOOM give the view's offsets and zoom instead, and
// ORB_FRAME_BENCH_POINTER_X and _Y the mouse (a window check's reference
// frame). False with the reason without a player who has stacks.
bool FrameBenchShowPlayerStacks(TMain::TMainForm& form, int32_t zoom, std::string& why);
// Moves the pointer over one of the player's stack counters drawn in the
// last frame, trying the next one each call until the game object reports
// a stack under the mouse; true once it does. `candidate` keeps the place
// in the list between calls.
bool FrameBenchHoverPlayerStack(TMain::TMainForm& form, int32_t& candidate);
// The same over the structures drawn on the map in the last frame.
bool FrameBenchHoverStructure(TMain::TMainForm& form, int32_t& candidate);
