// SDL's events as the window events the main window routes: virtual key
// numbers, exact shift-state sets, typed text in the language's code page,
// the mouse in client pixels, activation and the close request.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/front/CodePage.h"
#include "platform/front/Window.h"

namespace plat::front {

// What the translation keeps between events: the mouse buttons held (SDL's
// button mask), so that a press or a release reports the set as it is
// after the event.
struct TInputTracker {
    uint32_t Buttons = 0;
};

// The virtual key number of a key (0 for a key the handlers never name).
// Letters and digits follow the layout's key code; the punctuation keys
// fall back to their position. Without Num Lock the numeric pad gives the
// navigation keys, as the keys printed on it say.
int32_t VirtualKeyOf(const SDL_Keysym& key);

// The shift-state bits of SDL's modifier state (Shift, Alt, Ctrl; AltGr is
// none of them).
uint8_t ShiftOfMods(uint16_t mods);

// Appends the window events of one SDL event to out (none for an event the
// window does not route; a key may give a key and a character, a text
// several characters). mods is the keyboard's modifier state when the
// event is taken (text and mouse events do not carry it).
void TranslateEvent(const SDL_Event& e, uint16_t mods, TCodePage codePage, TInputTracker& tracker,
                    std::vector<WindowEvent>& out);

}  // namespace plat::front
