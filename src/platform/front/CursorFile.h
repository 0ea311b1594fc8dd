// Cursor files (the ".cur" format: a directory of images, each with its
// hotspot, holding a device-independent bitmap with its transparency mask
// or a PNG picture) read into 32-bit pictures, checked against every size
// and offset they claim.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::front {

// The largest cursor file read, and the largest image side the format holds.
constexpr size_t MaxCursorFileBytes = 1 << 20;
constexpr int32_t MaxCursorSide = 256;

// One decoded cursor: Width x Height pixels, rows top down, each pixel
// 0xAARRGGBB; the hotspot lies inside.
struct TCursorImage {
    int32_t Width = 0, Height = 0;
    int32_t HotX = 0, HotY = 0;
    std::vector<uint32_t> Pixels;
};

// Reads the image of a cursor file nearest to 32 x 32 pixels. False with
// the reason in why when the bytes are no cursor file or claim more than
// they hold.
bool DecodeCursorFile(std::string_view bytes, TCursorImage& image, std::string& why);

// Gives back SDL's cursors of every slot (their pictures stay, so the slots
// show them again once video is up again). Called before SDL's video ends.
void ReleaseSdlCursors();

}  // namespace plat::front
