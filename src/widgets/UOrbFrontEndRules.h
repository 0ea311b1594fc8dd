// The rules every window, widget and view step of the front end keeps.
// Code cites them by number ("F2: the slot is checked first").
//
// F1  Per-frame logging: a message that a frame, a draw or a refresh
//     repeats is written once (its first occurrence, with its text and
//     severity) until its condition changes, through LogThingOnce below;
//     repeats are counted, not written, so they count neither towards the
//     error policy's stop question nor towards the main window's exception
//     counter. What module data or a saved game can cause (a missing
//     control, screen, picture or record; a bad index) is severity 2, never
//     3; an index from data is checked before it reaches an operation that
//     logs severity 3 (test a screen's coordinate count before GetCooElt).
// F2  Indexes from forms, screen files, option files or saved data are
//     checked before use (data-set slots 1..2047, fixed UID tables, slot
//     arrays, key and filter tables, the font ids of "fontid" keys and rich
//     codes: negative or unknown gives entry 0, logged once); out of range,
//     nothing is drawn or done, logged once.
// F3  A division by a range, total, target, count or duration taken from
//     data or the model is guarded: a zero divisor gives the neutral result.
// F4  A required control that a form lacks is logged once ("is missing.")
//     and its uses are skipped; no window dereferences a missing control or
//     a registry field that is nil.
// F5  Files the front end writes go through plat::writeFileAtomic; URLs
//     and folders open only through the desktop opener (no shell): http://
//     and https:// URLs only, folders only inside the user-data root; a
//     missing opener is logged and reported on the status line.
// F6  An operation a window needs that nothing provides yet is built in its
//     owner's layer by the first change that calls it; a call into a window
//     or step that does not exist yet is a named no-op until it does. Look
//     for it under another name first.
// F7  Texts are code-page bytes everywhere; only the font layer converts to
//     UTF-8. Typed and pasted text is converted to the language's code page
//     on input (characters outside it dropped); names made from typed text
//     become UTF-8 only at the file-system boundary.
// F8  Nothing in the front end waits on a person in background hosting or
//     in a run without a window.
// F9  Presentation (music, pictures drawn at random, sounds, tooltips, the
//     leader shown for an order) draws from the front end's presentation
//     generator, never from the game's dice or pre-rolled table.
// F10 View steps and windows change no model state while the host is busy,
//     and fetch model records without creating them. The host checks again
//     whatever a window writes into the orders.
#pragma once

#include "shell/UThingState.h"  // LogThingOnce, RearmThingLog (F1)
