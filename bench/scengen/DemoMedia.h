// The demo module's pictures and mouse cursors, drawn here from simple
// shapes and gradients (integer arithmetic only, so the same pixels come out
// on every machine): the first screen, the loading splash, the exit picture
// and the cursor set with its "Cursors.ini".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scengen {

// An RGBA picture, four bytes a pixel, rows top to bottom.
struct TRgbaImage {
    int32_t Width = 0, Height = 0;
    std::vector<uint8_t> Pixels;

    TRgbaImage() = default;
    TRgbaImage(int32_t width, int32_t height);
    uint8_t* At(int32_t x, int32_t y) {
        return &Pixels[(size_t(y) * size_t(Width) + size_t(x)) * 4];
    }
    const uint8_t* At(int32_t x, int32_t y) const {
        return &Pixels[(size_t(y) * size_t(Width) + size_t(x)) * 4];
    }
};

// The picture as a PNG file (8-bit RGBA, no interlace).
std::string EncodePng(const TRgbaImage& image);
// A Windows cursor file holding one PNG-coded picture with its hotspot.
std::string EncodeCursor(const TRgbaImage& image, int32_t hotX, int32_t hotY);

// One file of the demo media: its path below the Graphics folder ("/"
// separated) and its bytes.
struct TMediaFile {
    std::string Path;
    std::string Bytes;
};

// Every file of the demo module's Graphics folder that the generator draws:
// "FirstScreen.png", "ZyvSplash.png", "Logos/ZyvFarewell.png",
// "Cursors/Cursors.ini" and its cursor files.
std::vector<TMediaFile> DemoMediaFiles();
// The timed picture the splash tests put into their copy of the module
// ("TimedSplash.png"); never part of the module itself.
TRgbaImage TimedSplashPicture();

// Writes DemoMediaFiles() into the folder (created when missing); false
// when a file could not be written.
bool WriteDemoMedia(const std::string& graphicsFolder);

}  // namespace scengen
