// The window checks' view of the widgets: with ORB_WIDGET_DUMP naming a
// folder, a test that puts the file "widgets.request" there gets, after the
// next frame, "widgets.txt" beside it (the request removed): the widget
// tree the window shows and the active user-interface states. A test reads
// the on-screen rectangles from it and clicks a widget's centre the way a
// person does. Nothing happens without the variable.
//
// The text, one record a line (CR LF), fields separated by tabs:
//   cursor  x  y  the picked thing's UID (the hook's alone)
//   states  the active state numbers, blank separated
//   widget  name  x  y  width  height  visible  state  active  kind  checked
//           slot  caption
//   run     name  x  y  RRGGBBAA  text
//   slot    number  text   (each data-set slot that holds a text)
//   focus   name           (the edit box that has the focus, if one has)
//   game    frame  day  turn  status   (the renderer's frame counter, the
//           host's day, the game's turn and the status line's text)
//   stack   uid  x  y  width  height  own  selected  picture
//           (each stack counter the map drew in that frame: its screen
//           rectangle, 1 when the stack is the player's, 1 when it is the
//           selected stack, its picture)
// x and y are screen coordinates of the widget's last frame; "run" lines
// are the texts the widget drew in that frame, each with its colour (a
// rich label's colour runs). The slots show what the edit boxes wrote.
#pragma once

#include <string>

class TOrbDxComponentList;
class TGameStatesHandler;
class TListThings;

// The text above for the list, the state set and the frame's things (the
// runs are read only from things still in that list).
std::string WidgetTreeText(const TOrbDxComponentList& widgets, const TGameStatesHandler& states,
                           const TListThings* frameThings);

// Writes the tree when asked (see above); false when it could not be
// written.
bool WidgetDumpHook();
