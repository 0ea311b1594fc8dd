// The view export: the game object's part of every frame, which turns the
// game state into display things. The driver walks the steps of
// ExportStepTable (export/UExportSteps.h) in their fixed order, each under
// its own guard; the steps are operations of the game object that live
// here, since the game object cannot name a display thing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TGameSim;
class TListThings;
class TRenderInfos;
struct TExportFrame;

namespace TGameSimExport {

// The whole export of one frame into the frame's list: every step of the
// table whose condition holds, in order; a step's failure skips that step
// only.
void ExportData(TGameSim& sim, TRenderInfos& view, TListThings& things);

// The bookkeeping the other steps rely on, first in every frame: the list
// emptied; the turn stepped one day on every third frame while the host is
// busy and nothing holds it (the hold counter, a modal dialog, a battle
// report, the battle log, the host pause, the battle planner or a battle
// summary), with the day's status line and, after the last day, the turn's
// start message and anthem; the frame rate (100 while the host is busy,
// else 25 unless "CPUThrottling" governs it); automatic turns and the debug
// switches (cleared without "FullDebug"); music; the mouse over the map and
// the wheel over the windows; the scenario scripts; the overlay marks; the
// region under the mouse with its hover count and the armed first click;
// the engine's version on the first frame; the per-frame lists, tooltips
// and windows; "MemUsage" 10 and "TextureLevel" at most 2. A failure past
// the first action ends PreExport for the frame (logged with the step
// number reached); the export steps still run.
void PreExport(TExportFrame& frame);

// The new turn's greeting, on the frame whose day step finished the turn:
// the turn-start status line for 5 s and, while no music plays, the anthem
// of the player faction's definition ("$sndPromoteOrder" without one); no
// sound without a player faction.
void GreetTheTurn(TGameSim& sim);

// The hint of the front-end button under the mouse as a one-line tooltip:
// none for a button that is disabled or hidden, or whose hint is empty, a
// blank, "NoHint" or "NoActionCoded".
void ExportButtonTooltip(TExportFrame& frame);
// The pending map-view request handed to the renderer as a command on the
// "VIRTUALSCR" screen's thing. A request made while that screen has no
// thing is dropped (the "test Img" step resets the request every frame).
void ExportMapView(TExportFrame& frame);
// A map-view request (as MapCenterTarget holds one) handed to the renderer
// in this frame, for a step that runs after "Map view"; false when the
// "VIRTUALSCR" screen has no thing.
bool IssueMapView(const std::array<int32_t, 4>& request);
// The view rectangle and a square for every group the map drew this frame,
// on the minimap of the interface in use, while a lever or a replay shows.
void ExportMiniMap(TExportFrame& frame);

// The four inline steps that close the frame: the cursor, the test
// pictures (and the reset of the map-view request), the music's resumption
// 5 s after a voice paused it, and the deferred switch to the map with the
// console's random map jumps (one every 25 frames).
void ExportCursor(TExportFrame& frame);
void ExportTestImg(TExportFrame& frame);
void ExportMusicResume(TExportFrame& frame);
void ExportSwitchAndJump(TExportFrame& frame);

// The text entry: the pending typed character edits the edit text by the
// edit mode's rule, and the entry shows. On the older screen "STRINGEDIT"
// the step draws title, field, text, OK button and, for a region search,
// the matches; with "inoUseNewWindowsCW" the text-entry dialog of the mode
// is refreshed instead (the name-copy dialog too, as it types).
void ExportStringEdit(TExportFrame& frame);
void ExportAdvGUIStringEdit(TExportFrame& frame);
// The driver's row: the form "inoUseNewWindowsCW" chooses.
void ExportStringEditStep(TExportFrame& frame);
// The editing rule: the text after the typed character c in the edit mode
// (4, 8, 9, 10 edit; any other mode leaves the text), for the older screen
// or the new windows and the "Language" option.
std::string EditTypedText(const std::string& text, char c, int32_t mode, bool newWindows,
                          int32_t language);

// The progress step. With "inoUseNewMsgWindows" or "inoUseNewWindowsCW"
// the progress window is open exactly while the host is busy and follows
// it; otherwise the loading screen "PROGRESS" prepares ten more regions'
// pictures a frame, draws its bar, percentage and loading picture, and
// opens the map once the list is done.
void ExportProgressBar(TExportFrame& frame);
// The loading screen's percentage once `done` of `count` regions are
// prepared: the last region is never prepared here, so done reaches
// count - 1; a list of one (or none) is complete.
int32_t LoadingPercent(int32_t done, int32_t count);
// The yes/no dialog of its kind (2 quit, 7 the computer's take-over, 12 a
// notice without buttons), on the widget form "YesNoDialog"
// ("inoNewYesNoDialog" 1) or the screen "YESNODIALOG" (0); nothing at 2.
// The form's OK calls the window registry's confirmation handlers; a
// notice shows "Dialog_Back.png" and the next question the form's own
// background again. On the screen an uninvoked dialog (kind 0) is logged
// and closed in the same frame.
void ExportYesNoDialog(TExportFrame& frame);
// The options screen "OPTIONS" while its state is on: the rows of the
// current tab (RuleOptionRows renewed on tab 1), their tooltips, and on the
// first tab with "UseZip" the password field, whose text is written into
// "General.opt" when it changes.
void ExportOptions(TExportFrame& frame);
// The ledger screen "LEDGER" while its state is on: its bookmarks (no more
// than the UIDs made for them) and the page open; the background page is
// drawn here.
void ExportLedger(TExportFrame& frame);
// The credits screen "CREDITS": two lines of text, drawn opaque, and the
// seven logos of "inoCredits0".."inoCredits6" with their tooltips.
void ExportCredits(TExportFrame& frame);
// The faction bar of the older map screens ("MAINBAR", "MAPMENU",
// "MINIMAP") while a lever shows: banner, logo, rank gauge, landscape,
// the 24 asset buttons with their tooltips, the date plate and the clock.
// A missing screen ends the step for the frame.
void ExportMainBar(TExportFrame& frame);
// The faction picker "FACTIONPICK": one flag per playable faction, the
// name, the highlight and the description of the faction under the mouse.
void ExportFactionsList(TExportFrame& frame);
// The time of day the main bar's clock shows: the computer's local time,
// or what a test sets (an empty function restores the computer's clock).
struct TClockTime {
    int32_t Hour = 0, Minute = 0;
};
void SetMainBarClock(std::function<TClockTime()> clock);
TClockTime MainBarClockTime();
// The clock hands' tiles: the minute 0..59, the hour round((h + m / 60) x
// 5) of the 12-hour h, 0..60 (the hour picture has 61 tiles).
void ClockHandFrames(const TClockTime& time, int32_t& minute, int32_t& hour);
// The file picker "FILEPICK" in its modes "NewGame", "LoadGame" and
// "Replay" (export/UExportFilesList.cpp).
void ExportFilesList(TExportFrame& frame);
// A replay's save date (days since 30 December 1899, the time of day as
// the fraction) as "dd/mm/yyyy hh:mm:ss".
std::string ReplayDateText(double days);
// The scenario masks of the two related programs (their "App Paths"
// folders) when this program is one of the three and "inoScenMultiread"
// is on; true when one was added.
bool AddExtraScenarioFolders(std::vector<std::string>& masks);

// The minimap's view rectangle for a screen of width x height pixels at a
// zoom: w = round(minimap width / map width x screen width / zoom x 100),
// h likewise, each times scale div 100 (1 for the older screens). A map or
// a zoom of 0 gives 0 x 0 (the rectangle's corner only).
void MiniMapViewSize(int32_t minimapWidth, int32_t minimapHeight, int32_t screenWidth,
                     int32_t screenHeight, int32_t zoom, int32_t scale, int32_t& w, int32_t& h);

// The music period in frames ("MusicDelay" 1: "MusicDelayLong", 2:
// "MusicDelaySmall", 3: 1; initially 1000).
int32_t& MusicPeriod();

}  // namespace TGameSimExport
