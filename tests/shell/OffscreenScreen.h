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

// The window's pixel at (x, y) as 0xRRGGBB.
inline uint32_t PixelAt(plat::front::TWindow& window, int32_t x, int32_t y) {
    uint32_t p = 0;
    const SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(window.Renderer(), &r, SDL_PIXELFORMAT_XRGB8888, &p, 4);
    return p & 0xFFFFFF;
}

}  // namespace orbtest
