// The replay shown on the main map: the replay clock that turns frames
// into days, the recorded map (background, regions, their decorations, the
// controllers' flags), the recorded groups gliding from one day's place to
// the next, the cityscapes, the battles with their icons and tooltip, the
// groups on the minimap and, with the older screens, the replay's control
// panel.
#pragma once

#include <cstdint>
#include <string>

class TGameSim;
class TReplay;
class TReplayItem;
struct TExportFrame;
struct TRpGroup;
struct TRpRegion;

namespace TGameSimExport {

// Frames of the replay clock in one replay day.
inline constexpr int32_t ReplayFramesPerDay = 20;

// The driver's "Replay" row: nothing unless the replay state is on and a
// replay read whole is shown; the new-window form with
// "inoUseNewWindowsCW", else the older one.
void ExportReplay(TExportFrame& frame);
void ExportReplayAdvGUI(TExportFrame& frame);

// The replay clock of one frame for a replay whose last day is lastDay:
// the game object's ReplayPos moves with ReplayPlay (1 forward, 2 back), a
// day stepped by a control while paused moves the clock to it, and both
// ends pause. Gives the position shown (0 before the first day, n after
// day n), also kept in ReplayDay; `changed` tells that it differs from
// the position of the frame before.
int32_t ReplayClock(TGameSim& sim, int32_t lastDay, bool& changed);

// The snapshot drawn at a position and the one its groups glide to: the
// initial snapshot and the first day at position 0, day p - 1 and day p
// after that (the last day glides nowhere). A replay without days draws
// the initial snapshot.
const TReplayItem& ReplaySnapshotAt(const TReplay& replay, int32_t position);
const TReplayItem& ReplayNextSnapshotAt(const TReplay& replay, int32_t position);

// The region's record in a snapshot; none when the snapshot lacks it (a
// short or reordered region list is never indexed by the region's UID).
const TRpRegion* ReplayRegionRecord(const TReplayItem& item, int32_t region);

// A badge's place f frames (0 to 19) into the day, on the straight way
// from the group's place to its partner's.
void ReplayGlide(const TRpGroup& from, const TRpGroup& to, int32_t f, int32_t& x, int32_t& y);

// The cityscape of a recorded region: the older composition or, with
// "inoUseNewWindowsCW", the modular one.
void ExportReplayStructures(TExportFrame& frame, const TRpRegion& record,
                            const TReplayItem& snapshot);
void ExportReplayStructures_SplMod(TExportFrame& frame, const TRpRegion& record);

// The badges of the groups recorded in region r, f frames into the day:
// the older emblems or, with "inoUseNewWindowsCW", the counters.
void ExportReplayGroups(TExportFrame& frame, const TReplayItem& current, const TReplayItem& next,
                        int32_t f, int32_t r);
void ExportReplayCounters(TExportFrame& frame, const TReplayItem& current, const TReplayItem& next,
                          int32_t f, int32_t r);

// The recorded strength as a counter shows it ("??" for -1: the faction
// did not see the group well enough).
std::string ReplayStrengthText(const TRpGroup& group);

// The export's own replay state back to its start (a new replay shown).
void ResetReplayExport();

}  // namespace TGameSimExport
