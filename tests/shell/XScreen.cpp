/*
 * Runs a private Xvfb server, reads windows and pixels from it, and feeds it pointer and key input
 * through XTEST. TVirtualDisplay::Start has to succeed first; its Name is then what the free
 * functions take as their display. Each of those that talks to the server opens a connection of
 * its own and drops it on return, so what carries over from one call to the next (pointer
 * position, held buttons and keys) lives in the server. OpenBoxInLog is the exception: it works on
 * log text alone.
 */
#include "shell/XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "scengen/DemoMedia.h"

namespace xscreen {

namespace {

const char* const XvfbProgram = "/usr/bin/Xvfb";
// The X core fonts of every virtual display: Debian's misc fonts
// (xfonts-base, from scripts/setup), then the server's built-in ones. The
// server's own default path takes whatever else the machine has installed
// (a desktop's Type1 fonts), and whether SDL can draw a message box
// depends on it: with this path it always can. (Literals joined by the
// compiler: GCC takes a std::string sum here for a write out of bounds.)
#define ORB_XVFB_FONT_FOLDER "/usr/share/fonts/X11/misc"
const char* const XvfbFontPath = ORB_XVFB_FONT_FOLDER ",built-ins";
const char* const XvfbFontIndex = ORB_XVFB_FONT_FOLDER "/fonts.dir";
#undef ORB_XVFB_FONT_FOLDER

struct TDisplayClose {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using TDisplayPtr = std::unique_ptr<Display, TDisplayClose>;

TDisplayPtr openDisplay(const std::string& name) {
    return TDisplayPtr(XOpenDisplay(name.c_str()));
}

// Lowest set bit's position of a channel mask, and its width.
void channelShape(unsigned long mask, int& shift, int& bits) {
    shift = 0;
    bits = 0;
    // A zero mask has no set bit to stop at, so the loop below would never end.
    if (!mask) return;
    // For the mask 0xF800 this shifts 11 times and leaves 0x1F, whose five ones are then counted:
    // shift 11, bits 5.
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
}

uint32_t channelOf(unsigned long pixel, unsigned long mask) {
    int shift = 0, bits = 0;
    channelShape(mask, shift, bits);
    // With no bits the scaling below would divide by zero.
    if (bits == 0) return 0;
    const uint32_t v = uint32_t((pixel & mask) >> shift);
    // Brings a channel of any width to 0..255. Five bits: 31 gives 31 * 255 / 31 = 255 and 16
    // gives 131. Ten bits: 1023 >> 2 = 255.
    return bits >= 8 ? v >> (bits - 8) : v * 255 / ((1u << bits) - 1);
}

}  // namespace

bool XvfbInstalled() {
    // Asks for execute permission on the same path that Start runs.
    return ::access(XvfbProgram, X_OK) == 0;
}

bool BoxFontsInstalled() {
    // Looks for the index and not just the folder, because the X server reads a font folder
    // through its fonts.dir.
    return ::access(XvfbFontIndex, R_OK) == 0;
}

bool TShot::SavePng(const std::string& path) const {
    scengen::TRgbaImage img(Width, Height);
    for (int32_t y = 0; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x) {
            const uint32_t p = At(x, y);
            uint8_t* d = img.At(x, y);
            // Takes the 0x00RRGGBB value apart into bytes in the order R, G, B, A: 0x00FF8000
            // becomes 255, 128, 0, 255.
            d[0] = uint8_t(p >> 16);
            d[1] = uint8_t(p >> 8);
            d[2] = uint8_t(p);
            d[3] = 255;
        }
    const std::string bytes = scengen::EncodePng(img);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A file that could not be opened leaves the stream failed, so the write fails too and the
    // result is false.
    return bool(out.write(bytes.data(), std::streamsize(bytes.size())));
}

TVirtualDisplay::~TVirtualDisplay() {
    // The id stays -1 without a started child, and kill with -1 would signal every process the
    // user may reach.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // Gives the server about 2 s (100 times 20 ms) to end by itself before SIGKILL. Either way
    // waitpid collects it, so no zombie stays behind.
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
}

// Returns true only once a connection has been accepted. When it fails after the fork, pid_ is
// kept, so the destructor still ends the child.
bool TVirtualDisplay::Start(int32_t width, int32_t height, int32_t depth, bool whiteRoot) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    // The child inherits the pipe's write end under the same number, as pipe sets no close-on-exec
    // flag; that number is what -displayfd receives.
    const std::string fd = std::to_string(fds[1]);
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        ::close(fds[0]);
        // Only descriptors 0 to 2 are redirected, so the server's messages vanish while the pipe
        // stays open for the display number.
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
        }
        ::execl(XvfbProgram, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                "-nolisten", "tcp", "-noreset", whiteRoot ? "-wr" : "-br", "-fp", XvfbFontPath,
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Xvfb writes the display number it chose once it is ready.
    std::string number;
    // The parent's copy of the write end is closed by now. If the child ends without writing, read
    // therefore reports the end of the pipe instead of blocking.
    char ch = 0;
    while (::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    ::close(fds[0]);
    // No digits means that the child closed the pipe or ended before it named a display.
    if (number.empty()) return false;
    name_ = ":" + number;
    // Tries for about 5 s, 200 times with 25 ms between.
    for (int i = 0; i < 200; ++i) {
        // The trial connection closes again at once; -noreset keeps the server from resetting when
        // its last client leaves.
        if (openDisplay(name_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

// Leaves out unchanged on failure: it is filled only after the image has been fetched.
bool GrabRoot(const std::string& display, TShot& out) {
    TDisplayPtr d = openDisplay(display);
    if (!d) return false;
    const Window root = DefaultRootWindow(d.get());
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(d.get(), root, &attrs)) return false;
    XImage* image = XGetImage(d.get(), root, 0, 0, unsigned(attrs.width), unsigned(attrs.height),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    out.Width = attrs.width;
    out.Height = attrs.height;
    out.Pixels.assign(size_t(attrs.width) * size_t(attrs.height), 0);
    for (int32_t y = 0; y < attrs.height; ++y)
        for (int32_t x = 0; x < attrs.width; ++x) {
            // XGetPixel hides the image's byte order and pixel size, and the masks say where each
            // channel lies, so a 16-bit and a 24-bit screen both end up as 0x00RRGGBB.
            const unsigned long p = XGetPixel(image, x, y);
            out.Pixels[size_t(y) * size_t(attrs.width) + size_t(x)] =
                (channelOf(p, image->red_mask) << 16) | (channelOf(p, image->green_mask) << 8) |
                channelOf(p, image->blue_mask);
        }
    XDestroyImage(image);
    return true;
}

TPlace FindTopLevel(const std::string& display, const std::string& title) {
    TPlace place;
    TDisplayPtr d = openDisplay(display);
    if (!d) return place;
    const Window root = DefaultRootWindow(d.get());
    Window rootBack = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d.get(), root, &rootBack, &parent, &children, &count)) return place;
    // XQueryTree lists the children from the bottom of the stack to the top, so among windows with
    // equal titles the lowest visible one is returned.
    for (unsigned int i = 0; i < count && !place.Found; ++i) {
        char* name = nullptr;
        if (!XFetchName(d.get(), children[i], &name) || !name) continue;
        // The whole title has to be equal, and the comparison must come before name is freed.
        const bool match = title == name;
        XFree(name);
        XWindowAttributes attrs;
        if (!match || !XGetWindowAttributes(d.get(), children[i], &attrs) ||
            attrs.map_state != IsViewable)
            continue;
        Window child = 0;
        int x = 0, y = 0;
        // Translating the window's own 0, 0 gives the corner inside its border, while attrs.x and
        // attrs.y would give the corner outside it.
        XTranslateCoordinates(d.get(), children[i], root, 0, 0, &x, &y, &child);
        place = {true, x, y, attrs.width, attrs.height};
    }
    if (children) XFree(children);
    return place;
}

namespace {

// A window's title as a window manager reads it: the UTF-8 name first (an
// SDL message box sets only that one and a WM_NAME of the same type, which
// XFetchName does not read), then WM_NAME of any type.
std::string windowTitle(Display* d, Window w) {
    for (const char* key : {"_NET_WM_NAME", "WM_NAME"}) {
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::string title;
        // The length counts units of 4 bytes, so at most 1024 bytes of a title are read. Only
        // format 8 holds text as bytes.
        if (XGetWindowProperty(d, w, XInternAtom(d, key, False), 0, 256, False, AnyPropertyType,
                               &actual, &format, &items, &after, &data) == Success &&
            data && format == 8)
            title.assign(reinterpret_cast<const char*>(data), items);
        // Xlib allocates data even for a property of length zero, so it is freed whether or not it
        // was used.
        if (data) XFree(data);
        if (!title.empty()) return title;
    }
    return "(no title)";
}

}  // namespace

std::string FindBox(const std::string& display) {
    TDisplayPtr d = openDisplay(display);
    if (!d) return std::string();
    const Atom typeKey = XInternAtom(d.get(), "_NET_WM_WINDOW_TYPE", False);
    const Atom normal = XInternAtom(d.get(), "_NET_WM_WINDOW_TYPE_NORMAL", False);
    const Window root = DefaultRootWindow(d.get());
    Window rootBack = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d.get(), root, &rootBack, &parent, &children, &count)) return std::string();
    std::string box;
    // The text built for a box has quotes and a size even for an untitled window, so it is never
    // empty and the loop ends at the first box.
    for (unsigned int i = 0; i < count && box.empty(); ++i) {
        XWindowAttributes attrs;
        if (!XGetWindowAttributes(d.get(), children[i], &attrs) || attrs.map_state != IsViewable)
            continue;
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Stays false for a window that sets no type at all, which therefore counts as a box.
        bool isNormal = false;
        if (XGetWindowProperty(d.get(), children[i], typeKey, 0, 16, False, XA_ATOM, &actual,
                               &format, &items, &after, &data) == Success &&
            data) {
            // Xlib hands over format 32 items as C longs, which are 8 bytes wide on 64-bit Linux,
            // so they are read as Atom and not as uint32_t.
            const Atom* types = reinterpret_cast<const Atom*>(data);
            for (unsigned long k = 0; k < items && format == 32; ++k)
                isNormal = isNormal || types[k] == normal;
        }
        if (data) XFree(data);
        if (isNormal) continue;
        const std::string title = windowTitle(d.get(), children[i]);
        box = "\"" + title + "\" (" + std::to_string(attrs.width) + " x " +
              std::to_string(attrs.height) + ")";
    }
    if (children) XFree(children);
    return box;
}

std::string OpenBoxInLog(const std::string& mainLog) {
    const std::string shown = "Message box shown:";
    const size_t at = mainLog.rfind(shown);
    if (at == std::string::npos) return std::string();
    // Without a newline after the last entry, find gives npos, the largest size_t, and min turns
    // it into the end of the log.
    const size_t lineEnd = std::min(mainLog.find('\n', at), mainLog.size());
    // Searches from the end of the line, so the word "answer:" in the box's own text does not
    // count as an answer.
    const size_t answer = mainLog.find("answer:", lineEnd);
    if (answer != std::string::npos) return std::string();
    // Takes what follows the marker. From "Message box shown: Confirm\r" it leaves " Confirm\r",
    // which the trimming below makes "Confirm".
    std::string line = mainLog.substr(at + shown.size(), lineEnd - at - shown.size());
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    while (!line.empty() && line.front() == ' ') line.erase(line.begin());
    return "\"" + line + "\" (in the program's window)";
}

namespace {

// The display, when it offers the XTEST extension; none otherwise.
TDisplayPtr openXTest(const std::string& display) {
    TDisplayPtr d = openDisplay(display);
    int event = 0, error = 0, major = 0, minor = 0;
    // Resetting closes the connection, so callers need only test the pointer for both failures.
    if (d && !XTestQueryExtension(d.get(), &event, &error, &major, &minor)) d.reset();
    return d;
}

}  // namespace

bool ClickAt(const std::string& display, int32_t x, int32_t y, unsigned int button) {
    // The pointer arrives first, so the press lands where a person's would:
    // on whatever the program shows under it once it has seen the move.
    if (!PointerTo(display, x, y)) return false;
    // Each step uses its own connection; the pointer stays where it was put because the server
    // keeps its position.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!ButtonTo(display, true, button)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return ButtonTo(display, false, button);
}

bool PointerTo(const std::string& display, int32_t x, int32_t y) {
    TDisplayPtr d = openXTest(display);
    if (!d) return false;
    XTestFakeMotionEvent(d.get(), DefaultScreen(d.get()), x, y, CurrentTime);
    // Returns only when the server has processed the move, so a ButtonTo that follows acts at the
    // new place.
    XSync(d.get(), False);
    return true;
}

// Does not move the pointer. A button pressed here stays down after the return until a call with
// down false.
bool ButtonTo(const std::string& display, bool down, unsigned int button) {
    TDisplayPtr d = openXTest(display);
    if (!d) return false;
    XTestFakeButtonEvent(d.get(), button, down ? True : False, CurrentTime);
    XSync(d.get(), False);
    return true;
}

bool ButtonAt(const std::string& display, int32_t x, int32_t y, bool down, unsigned int button) {
    TDisplayPtr d = openDisplay(display);
    if (!d) return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d.get(), &event, &error, &major, &minor)) return false;
    XTestFakeMotionEvent(d.get(), DefaultScreen(d.get()), x, y, CurrentTime);
    // Needed before the pause: otherwise the move could sit in the connection's buffer and reach
    // the server together with the button.
    XSync(d.get(), False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XTestFakeButtonEvent(d.get(), button, down ? True : False, CurrentTime);
    XSync(d.get(), False);
    return true;
}

bool KeyAt(const std::string& display, int32_t x, int32_t y, const std::string& key,
           const std::vector<std::string>& modifiers) {
    TDisplayPtr d = openXTest(display);
    if (!d) return false;
    // Gives 0 for a name X does not know as well as for a symbol no key carries. A keycode names a
    // key and not a character, so "A" and "a" give the same one and a capital needs "Shift_L"
    // among the modifiers.
    const auto codeOf = [&](const std::string& name) -> KeyCode {
        const KeySym sym = XStringToKeysym(name.c_str());
        return sym == NoSymbol ? 0 : XKeysymToKeycode(d.get(), sym);
    };
    // The modifiers and the key are all looked up before anything is sent, so a bad name cannot
    // leave a modifier held down.
    std::vector<KeyCode> held;
    for (const std::string& m : modifiers) {
        const KeyCode code = codeOf(m);
        if (!code) return false;
        held.push_back(code);
    }
    const KeyCode code = codeOf(key);
    if (!code) return false;
    XTestFakeMotionEvent(d.get(), DefaultScreen(d.get()), x, y, CurrentTime);
    XSync(d.get(), False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Each change apart, so the program sees the modifier down before the
    // key and the key up before the modifier, as from a person's hands.
    const auto send = [&](KeyCode c, bool down) {
        XTestFakeKeyEvent(d.get(), c, down ? True : False, CurrentTime);
        XSync(d.get(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    for (KeyCode m : held) send(m, true);
    send(code, true);
    send(code, false);
    // Lets go in reverse order. With Control_L and Shift_L the whole sequence is Control down,
    // Shift down, key down, key up, Shift up, Control up: six changes, about 300 ms.
    for (auto m = held.rbegin(); m != held.rend(); ++m) send(*m, false);
    return true;
}

// Leaves the pointer alone, so without a window manager the key goes to the window already under
// it. A key put down stays down in the server until a second call lets it up.
bool KeyTo(const std::string& display, const std::string& key, bool down) {
    TDisplayPtr d = openXTest(display);
    if (!d) return false;
    const KeySym sym = XStringToKeysym(key.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d.get(), sym);
    if (!code) return false;
    XTestFakeKeyEvent(d.get(), code, down ? True : False, CurrentTime);
    XSync(d.get(), False);
    return true;
}

}  // namespace xscreen
