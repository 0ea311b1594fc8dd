// The debug console: the one-line commands a developer types into its
// window, and the values they leave for the turn, the battle, the AI, the
// hot keys and the view export to read. The window itself belongs to the
// front end, which installs it here; headless nobody types a command, so
// the values keep their initial state: no speed hosting, no switch,
// nothing queued.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TGameSim;

// What the console asks of its window. The front end installs one when it
// creates the window (never in background hosting); without one the
// console keeps its caption and output lines for whoever reads them.
class IConsoleWindow {
public:
    virtual ~IConsoleWindow() = default;
    virtual void SetVisible(bool visible) = 0;
    // The caption or the output lines changed.
    virtual void Changed() = 0;
};

struct TConsole {
    static constexpr const char* Banner = "Welcome to the Orb Console. Type '?' for Help.";
    static constexpr int32_t EditSlots = 10;

    TConsole();

    // --- Values other parts read -------------------------------------
    // "SPEEDHOSTING": non-zero skips the AI, the daily phases, the supply
    // phases and (above 1) the events.
    int32_t SpeedHosting = 0;
    // "SWITCHFACTION": the faction to play next turn (-1 none).
    int32_t ConsoleSwitchFaction = -1;
    // "REVEALTI": the region to reveal to everyone (0 all, -1 none).
    int32_t ConsoleRevealRegion = -1;
    // "FORCEEVENT": events to run this turn whatever their conditions.
    std::vector<std::string> ForcedEvents;
    // "TECH": research UIDs given to the player's faction at the next
    // research phase.
    std::vector<int32_t> ConsoleTechQueue;
    // "DIPLOADD": triples of sender faction UID, receiver faction UID and
    // diplomacy definition UID, created at the next turn.
    std::vector<int32_t> QueuedDiplomacy;
    // "NORETREAT": no group retreats in a battle round up to and including
    // this one (-1 none).
    int32_t NoRetreatRound = -1;
    // "RNDMAPJUMP": random jumps of the map view left.
    int32_t RandomMapJumps = 0;
    // The map editors of the numeric keypad; at most one mode is on.
    std::array<bool, EditSlots> RegionCooEdit{};
    std::array<bool, EditSlots> DoodadEdit{};
    std::array<bool, EditSlots> DynGxEdit{};
    bool HarborEdit = false;
    bool RegionSpriteEdit = false;
    // Drawn by the renderer while a dynamic graphic is edited.
    std::string DynGxStatus;

    // --- The window's content ----------------------------------------
    // The window's title, which doubles as the console's status line.
    std::string Caption = "Console";
    std::vector<std::string> Output;
    // Set when key 222 closed the window; the hot keys clear it on the
    // key's release, so the closing key does not open it again.
    bool JustClosed = false;
    // Not owned: the front end's window, while it lives.
    IConsoleWindow* Window = nullptr;

    // Runs one command line; false when no command matched.
    bool ExecuteCommand(const std::string& line);
    // The edit box's Enter: runs the line, then echoes it (not QUIT) or
    // appends "Unknown Command".
    void EnterLine(const std::string& text);
    // Key preview of the window: 222 hides it, sets JustClosed and
    // swallows the key (set to 0).
    void FormKeyDown(int32_t& key);
    void ShowWindow();
    void HideWindow();
    bool IsWindowVisible() const { return visible_; }

    // Reveals one region (a UID above 0) or every region (0) to every
    // faction; only in simple exploration mode.
    void ApplyRevealTI(int32_t regionUID);
    // Creates the queued diplomatic entries in the game's global list
    // (those allowed) and empties the queue.
    void ApplyDiploAdds(TGameSim& game);

    // Drops what a typed command left for the next turn of the game in
    // play (faction switch, reveal, diplomatic entries, research items):
    // a load, a new game or a Continue the player starts calls it, so one
    // game's values never reach another. The host's own reload does not.
    void ClearPending();
    // Every value back to its initial state; the installed window stays.
    void Reset();

private:
    void stopEditing();
    void setCaption(const std::string& text);
    void append(const std::string& line);
    bool visible_ = false;
};

// The process-wide console values.
TConsole& Console();

// The lowest editing index 0-9 of each kind whose flag is on, -1 when none,
// and whether any is on.
int32_t GetRegionCooEditIndex();
int32_t GetDoodadEditIndex();
int32_t GetDynGxEditIndex();
bool IsRegionCooEditing();
bool IsDoodadEditing();
bool IsDynGxEditing();

// Scenario generation from one script of the Scripts folder, shared by the
// console's GENERATESCEN and the editor's batch (CheckScript). The steps
// that differ between the two are the options.
struct TScenarioGenOptions {
    // The game flushed before the script is parsed.
    bool FlushBeforeParse = false;
    // The finished scenario saved (the save command; editor mode only).
    bool SaveAfter = false;
};
// Loads, parses and finishes the scenario of the script at path: true when
// a game was built. A missing file changes nothing.
bool GenerateScenario(TGameSim& game, const std::string& path, const TScenarioGenOptions& options);
