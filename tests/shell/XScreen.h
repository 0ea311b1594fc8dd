// A virtual X display for the window tests: Xvfb started on a display it
// finds free, the root window's pixels read with XGetImage, a top-level
// window found by its title.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace xscreen {

// True when the Xvfb program is installed.
bool XvfbInstalled();

// A screenshot: 0x00RRGGBB values, rows top to bottom.
struct TShot {
    int32_t Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int32_t x, int32_t y) const {
        return Pixels[size_t(y) * size_t(Width) + size_t(x)];
    }
    bool operator==(const TShot& o) const {
        return Width == o.Width && Height == o.Height && Pixels == o.Pixels;
    }
    // Writes the shot as a PNG file for a person to look at.
    bool SavePng(const std::string& path) const;
};

class TVirtualDisplay {
public:
    TVirtualDisplay() = default;
    ~TVirtualDisplay();
    TVirtualDisplay(const TVirtualDisplay&) = delete;
    TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

    // Starts Xvfb with one screen of the size and depth on a display it
    // picks itself (-displayfd) and waits until it takes connections. A
    // white root (-wr) tells a black window from the root around it.
    bool Start(int32_t width, int32_t height, int32_t depth, bool whiteRoot = false);
    // ":N", empty before Start.
    const std::string& Name() const { return name_; }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The root window of the display's first screen.
bool GrabRoot(const std::string& display, TShot& out);

// A window directly below the root whose title is the text (and is
// mapped): its position on the root and its size.
struct TPlace {
    bool Found = false;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
};
TPlace FindTopLevel(const std::string& display, const std::string& title);

}  // namespace xscreen
