// The window checks' view of the widgets: with ORB_WIDGET_DUMP naming a
// folder, a test that puts the file "widgets.request" there gets, after the
// next frame, "widgets.txt" beside it (the request removed): the widget
// tree the window shows and the active user-interface states. A test reads
// the on-screen rectangles from it and clicks a widget's centre the way a
// person does. Nothing happens without the variable. The request's lines
// may carry commands, applied before the tree is written, that do what a
// window's code would: "slot", tab, number, tab, text ("\n" for a line
// break) writes a data-set slot; "rows", tab, form, tab, rows, tab, rows
// visible gives a form rows to scroll, and its arrows then step its
// ScrollPos by one within the range unless the form has arrow events;
// "recruit", tab, unit-type UID chooses that type for recruitment as the
// recruitment panel does (the military lever turned to its second page);
// "hold", tab, 1 pauses the turn being resolved (the host's pause state),
// and "hold", tab, 0 lets it go on.
//
// The text, one record a line (CR LF), fields separated by tabs:
//   cursor  x  y  the picked thing's UID  the held buttons (1 left,
//           2 right)  (the hook's alone)
//   states  the active state numbers, blank separated
//   widget  name  x  y  width  height  visible  state  active  kind  checked
//           slot  caption
//   value   name  numbers  (after the widget's line, for bars and forms:
//           a track bar's Position and Dragging, a scroll bar's form's
//           ScrollPos and its Dragging, a grip bar's MouseOver and
//           Dragging, a form's Left, Top, DragX, DragY and ScrollPos, a
//           pulsing label's pulse: 1 to 4, the colour channel that pulses)
//   run     name  x  y  RRGGBBAA  text
//   text    owner  x  y  width  height  font  text   (after each run, and
//           after each screen, element or screen record that draws a text:
//           the box the text takes in its font; the owner is the widget's
//           name, or "@" and the UID of the screen or element)
//   slot    number  text   (each data-set slot that holds a text)
//   focus   name           (the edit box that has the focus, if one has)
//   game    frame  day  turn  status   (the renderer's frame counter, the
//           host's day, the game's turn and the status line's text)
//   player  tag  (the faction the player plays, while a game has one)
//   view    offsetX  offsetY  zoom  width  height  (the map's view while a
//           game is loaded: its offsets in map units, its zoom in percent
//           and the renderer's size)
//   replay  shown  day  frame  mode  (while a game is loaded: 1 when a
//           replay is shown, the day it shows, the replay clock's frame
//           and its play mode: 0 paused, 1 playing, 2 playing back)
//   stack   uid  x  y  width  height  own  selected  picture  name
//           (each stack counter the map drew in that frame: its screen
//           rectangle, 1 when the stack is the player's, 1 when it is the
//           selected stack, its picture and the stack's name)
//   map     regions  (the regions the map layer drew in the frame)
//   tip     window  x  y  width  height  picked  lines
//           (the hover tooltip the frame showed, if it showed one: 1 in
//           the tooltip window, 0 in the old box; the box on the screen;
//           the thing under the mouse when it was shown; its lines, each
//           followed by "\xA7")
//   filter  the map's overlay filter
//   region  index  x  y  width  height  terrain  overlay mode  RRGGBBAA
//           RRGGBBAA  name   (each region in view: its shape's bounding
//           box on the screen, its current terrain, the overlay mark the
//           frame's export left for the next frame, both colours)
//   structure  uid  x  y  width  height  picture  region  name   (each
//           structure the map drew in that frame, with its region's UID
//           and its own name; the region sprite editor's "Edit_" sprites
//           too, with its region and no name)
//   element type  uid  x  y  width  height  picture   (each game element
//           drawn on a screen layer: a stack window's unit entries and tabs)
//   screen  uid  x  y  width  height  picture  name   (each screen file's
//           window drawn: its backdrop's rectangle and its screen's name)
//   part    screen uid  uid  x  y  width  height  picture   (each clickable
//           picture with a UID drawn on such a window: its buttons)
// x and y are screen coordinates of the widget's last frame; "run" lines
// are the texts the widget drew in that frame, each with its colour (a
// rich label's colour runs). The slots show what the edit boxes wrote.
#pragma once

#include <string>

class TOrbDxComponentList;
class TGameStatesHandler;
class TListThings;

// The text above for the list, the state set and the frame's things (the
// runs are read only from things still in that list; the map and tip
// lines are the list's marks).
std::string WidgetTreeText(const TOrbDxComponentList& widgets, const TGameStatesHandler& states,
                           const TListThings* frameThings);

// Writes the tree when asked (see above); false when it could not be
// written. In the frames a day step draws itself (insideStep: the turn
// waiting on the battle planner, a battle's frames) only a request without
// commands is answered; one with commands waits for the window's own frame,
// between two day steps, so that a hold pauses the turn there and is not
// let go by the end of the battle day it came in.
bool WidgetDumpHook(bool insideStep = false);
