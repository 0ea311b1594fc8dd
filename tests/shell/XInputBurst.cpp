// Apart from the program's headers: X's macros would clash with them.
#include "shell/XInputBurst.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace xscreen {

// Works in two passes: the key names are all turned into keycodes before the first event is
// queued, so an unknown name returns false with the display untouched.
bool SendInputBurst(const std::string& display, const std::vector<TInputStep>& steps) {
    struct TClose {
        void operator()(Display* d) const { XCloseDisplay(d); }
    };
    std::unique_ptr<Display, TClose> d(XOpenDisplay(display.c_str()));
    if (!d) return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d.get(), &event, &error, &major, &minor)) return false;
    std::vector<KeyCode> codes;
    for (const TInputStep& s : steps) {
        KeyCode code = 0;
        if (s.What == TInputStep::Kind::KeyDown || s.What == TInputStep::Kind::KeyUp) {
            const KeySym sym = XStringToKeysym(s.Key.c_str());
            // XKeysymToKeycode gives 0 when no key carries the symbol, so 0 stands for both kinds
            // of failure.
            code = sym == NoSymbol ? 0 : XKeysymToKeycode(d.get(), sym);
            if (!code) return false;
        }
        // Moves and buttons push a 0 as well, which keeps codes[i] in line with steps[i] for the
        // second pass.
        codes.push_back(code);
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const TInputStep& s = steps[i];
        switch (s.What) {
            case TInputStep::Kind::Move:
                // The last argument is a delay in milliseconds; CurrentTime is 0, so the server
                // adds no pause between the steps.
                XTestFakeMotionEvent(d.get(), DefaultScreen(d.get()), s.X, s.Y, CurrentTime);
                break;
            case TInputStep::Kind::ButtonDown:
            case TInputStep::Kind::ButtonUp:
                XTestFakeButtonEvent(d.get(), s.Button, s.What == TInputStep::Kind::ButtonDown,
                                     CurrentTime);
                break;
            case TInputStep::Kind::KeyDown:
            case TInputStep::Kind::KeyUp:
                XTestFakeKeyEvent(d.get(), codes[i], s.What == TInputStep::Kind::KeyDown,
                                  CurrentTime);
                break;
        }
    }
    // The events may wait in the connection's buffer until here. XSync sends them and returns once
    // the server has handled them, before the connection closes.
    XSync(d.get(), False);
    return true;
}

}  // namespace xscreen
