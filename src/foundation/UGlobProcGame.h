// The remaining small game procedures: tests and builders of the display
// list's draw commands, sort comparers, small arithmetic of the turn
// resolution, the AI and the view export, growable text arrays and a few
// platform look-ups. None keeps state.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UGeometry.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UProfiler.h"

// ---- Draw commands of the display list: texts that begin with "&" and
// name their kind between two "&".

bool IsSlaveCommand(const std::string& text);  // not empty and begins with "&"
// True when the text holds the kind's tag anywhere (case-sensitive).
bool IsTextCommand(const std::string& text);         // "&Text&"
bool IsTextureCommand(const std::string& text);      // "&Texture&"
bool IsRectangleCommand(const std::string& text);    // "&Rectangle&"
bool IsSlavesBatchCommand(const std::string& text);  // "&SlavesBatch&"
bool IsCooListCommand(const std::string& text);      // "&CooList&"
bool IsSegmentListCommand(const std::string& text);  // "&SegmentList&"
bool IsMapViewCommand(const std::string& text);      // "&CmdMapView&"
// "&CmdMapView&|a|b|c|d" and back (a missing or bad value reads as 0).
std::string MapViewCommand(int32_t a, int32_t b, int32_t c, int32_t d);
void ParseMapViewCommand(const std::string& text, int32_t& a, int32_t& b, int32_t& c, int32_t& d);

// ---- Comparers: negative when the first item goes first, positive when it
// goes after, 0 when equal.

// By First, ties by Second, ascending / descending.
int CompareIntObjFirstAsc(const TIntObject& a, const TIntObject& b);
int CompareIntObjFirstDesc(const TIntObject& a, const TIntObject& b);
// By Second, ties by First, ascending / descending.
int CompareIntObjSecondAsc(const TIntObject& a, const TIntObject& b);
int CompareIntObjSecondDesc(const TIntObject& a, const TIntObject& b);
// Identified objects by ascending UID.
int CompareUIDs(const TUIDObject& a, const TUIDObject& b);
// AI agents by ascending sort value; any agent type with a `SortValue`.
template <class TAgent>
int CompareAgentsBySortValue(const TAgent& a, const TAgent& b) {
    return a.SortValue < b.SortValue ? -1 : (a.SortValue > b.SortValue ? 1 : 0);
}

// ---- Other operations

// Each value's text preceded by one blank (empty for no values).
std::string JoinValues(const TLogValues& values);
// Display things whose UID is below 88 are fixed ones.
constexpr int32_t FixedThingUIDLimit = 88;
inline bool IsFixedThingUID(int32_t uid) {
    return uid < FixedThingUIDLimit;
}
// The outline of a coordinate list: offset by (dx, dy), scaled by scale
// percent (integer division), then drawn in by shrink toward the centre
// (judged on the coordinate before offset and scale).
void PointsOfCooList(const TListCoo& coordinates, int32_t dx, int32_t dy, int32_t centreX,
                     int32_t centreY, int32_t shrink, int32_t scale, std::vector<TPoint>& points);
// How many items the amount buys when the first `step` items cost 1 each,
// the next `step` 2 each, and so on.
int32_t DiminishingCount(int32_t amount, int32_t step);
// The smallest of 1..Count that the list lacks; Count + 1 when none.
int32_t FirstFreeNumber(const TIntList& list);
// 100 - factor x (100 - percent) div 100: the gap to 100 % scaled by factor %.
int32_t ReducePercentGap(int32_t percent, int32_t factor);
// The point at step / steps of the way from (x1, y1) to (x2, y2), measured
// along y (along x for a horizontal segment); the start for steps 0.
void InterpolateOnSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t step,
                          int32_t steps, int32_t& x, int32_t& y);

using TStrArray = std::vector<std::string>;
void GrowStrArray(TStrArray& array, int32_t n);
void AppendToStrArray(TStrArray& array, const std::string& text);
namespace UGlobProc {
// Sets (or with append extends) the last element; an empty array logs an
// error and stays empty.
void WriteLast(TStrArray& array, const std::string& text, bool append);
}  // namespace UGlobProc

inline int32_t ChooseInt(bool flag, int32_t a, int32_t b) {
    return flag ? a : b;
}
inline double MaxReal(double a, double b) {
    return a > b ? a : b;
}

using TByteSet = std::bitset<256>;
// Adds every "|" item that is an integer from 0 to 255.
void TextToByteSet(const std::string& text, TByteSet& set);
// Appends one value per field (the default, or the no-value marker, for a
// field that is not a whole number); true when every field converted.
bool TextToIntList(const std::string& text, TIntList& list, int32_t defaultValue, char separator);

// Special folders by the shell's identifiers; empty for any other.
constexpr int32_t CSIDL_PERSONAL = 0x05;       // the user's documents
constexpr int32_t CSIDL_APPDATA = 0x1A;        // per-user settings
constexpr int32_t CSIDL_LOCAL_APPDATA = 0x1C;  // per-user data
constexpr int32_t CSIDL_PROFILE = 0x28;        // the user's home
std::string GetSpecialFolderPath(int32_t folderId);
// The file's modification time as "yyyy/mm/dd hh:nn:ss" (local time);
// empty when the file is missing.
std::string FileDateText(const std::string& path);
// True while a debugger is attached to the process.
bool RunningUnderDebugger();
