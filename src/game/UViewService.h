// What the game object asks of a window that shows it: the cursor while it
// loads, the part of the map in view, and frames while a long operation
// runs. The front end's view state fills
// it when a window opens (shell/UViewState.h); background hosting never
// does, so a turn resolved there and one resolved behind a window run the
// same code on the same state: no cursor is kept and no region is in view.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Global.h"

struct TViewService {
    void (*PushCursor)(const std::string& cursor) = nullptr;
    void (*PopCursor)(bool first) = nullptr;
    // The map view (left, top, width, height in map units); false when no
    // window shows the map.
    bool (*MapView)(int32_t& x, int32_t& y, int32_t& width, int32_t& height) = nullptr;
    // The wait caption: the prefix, a hint the window draws from its own
    // generator when asked, and the suffix; the caption shown comes back.
    std::string (*WaitText)(const std::string& prefix, const std::string& suffix,
                            bool pickHint) = nullptr;
    // One frame of the window, and the window's pending events handled;
    // long operations call them to keep the screen alive.
    // The mouse's position on the map, in map units; false without a
    // window (the position is then 0, 0).
    bool (*MouseMap)(int32_t& x, int32_t& y) = nullptr;
    // The mouse pointer in the window's client pixels; false without a
    // window.
    bool (*MouseScreen)(int32_t& x, int32_t& y) = nullptr;
    void (*RenderFrame)() = nullptr;
    // The renderer's view record: the map's zoom in percent and the
    // window's width in pixels; false without a window.
    bool (*ViewRecord)(int32_t& zoom, int32_t& screenWidth) = nullptr;
    void (*ProcessMessages)() = nullptr;
    // Whether the program is ending (its window closed, a quit asked):
    // a wait on a window gives up then, since the frames that would close
    // the window no longer come. Never without a window.
    bool (*Closing)() = nullptr;
};

inline TViewService& ViewService() {
    return plat::Global<TViewService>();
}
