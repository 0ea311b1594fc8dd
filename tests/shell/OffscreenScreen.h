// A window on SDL's offscreen display drawn by the software renderer, for
// tests that draw and read the pixels back without a display. The frame
// buffer is not accelerated: otherwise each frame goes through a GL texture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "platform/front/Window.h"

namespace orbtest {

// Opens the window at the size on the offscreen display; false when video
// or the window could not start.
inline bool OpenOffscreen(plat::front::TWindow& window, int32_t width, int32_t height) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    plat::front::WindowSpec spec;
    spec.Width = width;
    spec.Height = height;
    return plat::front::InitVideo() && window.Open(spec);
}

// Closes the window, ends video and leaves the process's drivers unset.
inline void CloseOffscreen(plat::front::TWindow& window) {
    window.Close();
    plat::front::QuitVideo();
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_RENDER_DRIVER");
    ::unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
}

}  // namespace orbtest
