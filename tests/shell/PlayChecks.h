// What a person reads on the demo's screens, checked from the widget dump:
// no raw key, unfilled marker or placeholder is drawn, and every text fits
// the box it is laid out in without running over another text of its
// window.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "shell/WidgetRun.h"

namespace playcheck {

// The texts of the tree that show something no person should read: a
// string table's key or a "$" name drawn as it is, a value marker left
// unfilled, a design caption nobody replaced, or one of the placeholder
// texts given (texts of the tables that only restate their key), or a
// widget's text drawn with no opacity (but a pulsing label's). Each
// finding names the widget or window that drew it and the text.
std::vector<std::string> RawTexts(const xscreen::TWidgetTree& tree,
                                  const std::set<std::string>& placeholders = {});

// The texts of the tree that do not fit: a text that runs out of the
// widget, screen window or element that lays it out, or out of the window
// of the program (width x height), and two texts of one window that lie
// over each other, two texts of forms shown together (but the tooltip's)
// that lie over each other, or a screen text over a button of its window that it
// is not the caption of, and a label that shows only the start of its
// caption (the first of its lines). Each finding names both parties and
// their boxes.
std::vector<std::string> OverflowingTexts(const xscreen::TWidgetTree& tree, int32_t width,
                                          int32_t height);

// The findings, one a line, for a failure's message; "none" when empty.
std::string Listed(const std::vector<std::string>& findings);

}  // namespace playcheck
