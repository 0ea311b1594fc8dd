// The empty frame as the program draws it, rendered off-screen (SDL's
// offscreen video driver, the software renderer) in a child process, so
// that a screenshot of the real window can be compared with it.
#pragma once

#include <cstdint>

#include "shell/XScreen.h"

namespace windowref {

// The frame of a width x height window; false when it could not be drawn.
bool RenderEmptyFrame(int32_t width, int32_t height, xscreen::TShot& out);

}  // namespace windowref
