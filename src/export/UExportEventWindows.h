// The older screens that show one message of the player's faction, the
// selected message: the event window ("EVENTWINDOW") with its picture,
// title, text and illustration, or a reinforcement list; the score window
// ("SCOREWIN"); the multiple-choice window ("MULTICHOICEEVENT"); and the
// tutorial window ("TUTORWIN"), placed where its page asks.
#pragma once

#include <cstdint>
#include <string>

struct TExportFrame;

namespace TGameSimExport {

// The four steps. Each draws only while its state is on and its screen is
// shown; a window open without a selected message is told once.
void ExportEventWindow(TExportFrame& frame);
void ExportScoreWindow(TExportFrame& frame);
void ExportMultiChEvent(TExportFrame& frame);
void ExportTutorWindow(TExportFrame& frame);

// The illustration size a text of `length` characters gets: "Large" below
// `large`, "Medium" below `medium`, else "Small"; none ("") from `longest`
// on.
std::string EventIllustrationSize(int32_t length, int32_t longest, int32_t medium, int32_t large);

// Where the tutorial window stands for a placement code, on a screen of
// width x height with a window of w x h.
struct TTutorPlace {
    int32_t X = 0, Y = 0;
};
TTutorPlace TutorWindowPlace(int32_t code, int32_t width, int32_t height, int32_t w, int32_t h);

}  // namespace TGameSimExport
