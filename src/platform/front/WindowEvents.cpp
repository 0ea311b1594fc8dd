/*
 * Turns one SDL event at a time into window events, appended to the caller's list in the order a
 * handler should see them. TranslateEvent switches on the event's type; a key goes through
 * VirtualKeyOf, which tries key code ranges, then the tables below, then the key's place on the
 * keyboard. A key press may be followed by a character and a close request. The tracker carries
 * the held mouse buttons from call to call, so events must be fed in the order SDL gave them. An
 * event that is not routed returns without touching the list.
 */
#include "platform/front/WindowEvents.h"

#include <cmath>

namespace plat::front {
namespace {

// Several codes may share one number: Enter and the keypad's Enter both give 13, either Shift
// gives 16. The search stops at the first row with the code.
struct TKeyRow {
    SDL_Keycode Code;
    int32_t Key;
};

// Keys named by their key code whatever the layout.
constexpr TKeyRow KeyRows[] = {
    {SDLK_BACKSPACE, vkBack},
    {SDLK_TAB, vkTab},
    {SDLK_RETURN, vkReturn},
    {SDLK_RETURN2, vkReturn},
    {SDLK_KP_ENTER, vkReturn},
    {SDLK_LSHIFT, vkShift},
    {SDLK_RSHIFT, vkShift},
    {SDLK_LCTRL, vkControl},
    {SDLK_RCTRL, vkControl},
    {SDLK_LALT, vkMenu},
    {SDLK_RALT, vkMenu},
    {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, vkEscape},
    {SDLK_SPACE, vkSpace},
    {SDLK_PAGEUP, vkPrior},
    {SDLK_PAGEDOWN, vkNext},
    {SDLK_END, vkEnd},
    {SDLK_HOME, vkHome},
    {SDLK_LEFT, vkLeft},
    {SDLK_UP, vkUp},
    {SDLK_RIGHT, vkRight},
    {SDLK_DOWN, vkDown},
    {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, vkInsert},
    {SDLK_DELETE, vkDelete},
    {SDLK_LGUI, 91},
    {SDLK_RGUI, 92},
    {SDLK_APPLICATION, 93},
    {SDLK_KP_MULTIPLY, vkMultiply},
    {SDLK_KP_PLUS, vkAdd},
    {SDLK_KP_MINUS, vkSubtract},
    {SDLK_KP_DIVIDE, vkDivide},
    {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},
    {SDLK_SEMICOLON, vkOem1},
    {SDLK_EQUALS, vkOemPlus},
    {SDLK_PLUS, vkOemPlus},
    {SDLK_COMMA, vkOemComma},
    {SDLK_MINUS, vkOemMinus},
    {SDLK_PERIOD, vkOemPeriod},
    {SDLK_SLASH, vkOem2},
    {SDLK_BACKQUOTE, vkOem3},
    {SDLK_LEFTBRACKET, vkOem4},
    {SDLK_BACKSLASH, vkOem5},
    {SDLK_RIGHTBRACKET, vkOem6},
    {SDLK_QUOTE, vkOem7},
};

// Matched on the scan code, which names a position and stays the same in every layout. On a German
// keyboard the key right of L has a key code found in no row above, but its scan code is
// SDL_SCANCODE_SEMICOLON, so it gives 186.
struct TScanRow {
    SDL_Scancode Code;
    int32_t Key;
};

// The punctuation keys of another layout, by their place on the keyboard.
constexpr TScanRow PunctuationPlaces[] = {
    {SDL_SCANCODE_SEMICOLON, vkOem1},   {SDL_SCANCODE_EQUALS, vkOemPlus},
    {SDL_SCANCODE_COMMA, vkOemComma},   {SDL_SCANCODE_MINUS, vkOemMinus},
    {SDL_SCANCODE_PERIOD, vkOemPeriod}, {SDL_SCANCODE_SLASH, vkOem2},
    {SDL_SCANCODE_GRAVE, vkOem3},       {SDL_SCANCODE_LEFTBRACKET, vkOem4},
    {SDL_SCANCODE_BACKSLASH, vkOem5},   {SDL_SCANCODE_RIGHTBRACKET, vkOem6},
    {SDL_SCANCODE_APOSTROPHE, vkOem7},  {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_NONUSHASH, vkOem5},
};

// The numeric pad: its number key and, without Num Lock, the key printed
// below the number (12 is the pad's middle key without Num Lock).
struct TPadRow {
    SDL_Keycode Code;
    int32_t WithNumLock;
    int32_t WithoutNumLock;
};

constexpr TPadRow PadRows[] = {
    {SDLK_KP_0, vkNumpad0, vkInsert},      {SDLK_KP_1, vkNumpad0 + 1, vkEnd},
    {SDLK_KP_2, vkNumpad0 + 2, vkDown},    {SDLK_KP_3, vkNumpad0 + 3, vkNext},
    {SDLK_KP_4, vkNumpad0 + 4, vkLeft},    {SDLK_KP_5, vkNumpad0 + 5, 12},
    {SDLK_KP_6, vkNumpad0 + 6, vkRight},   {SDLK_KP_7, vkNumpad0 + 7, vkHome},
    {SDLK_KP_8, vkNumpad0 + 8, vkUp},      {SDLK_KP_9, vkNumpad0 + 9, vkPrior},
    {SDLK_KP_PERIOD, vkDecimal, vkDelete}, {SDLK_KP_DECIMAL, vkDecimal, vkDelete},
};

// Bits of the side buttons in SDL's mask are dropped here, so holding one does not upset a handler
// that compares exact sets.
uint8_t buttonBits(uint32_t mask) {
    uint8_t bits = 0;
    if (mask & SDL_BUTTON_LMASK) bits |= ssLeft;
    if (mask & SDL_BUTTON_RMASK) bits |= ssRight;
    if (mask & SDL_BUTTON_MMASK) bits |= ssMiddle;
    return bits;
}

// On false, button keeps its old value and the caller must drop the event.
bool buttonOf(uint8_t sdlButton, MouseButton& button) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            button = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            button = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            button = MouseButton::Middle;
            return true;
        default:
            return false;  // the side buttons are no button of the game
    }
}

// The character a key types by itself, as the keyboard's own characters
// (Backspace, Tab, Enter, Escape, and Ctrl with a letter) come with the
// key and never as text; 0 for none.
char controlCharOf(int32_t key, uint8_t shift) {
    // Alt is tested before Ctrl, so Ctrl+Alt with a letter gives no control character; what AltGr
    // types arrives as SDL_TEXTINPUT instead.
    if (shift & ssAlt) return 0;
    // Ctrl+C gives 67 - 65 + 1 = 3. Ctrl with any other key, Enter included, gives none.
    if (shift & ssCtrl) return (key >= 'A' && key <= 'Z') ? static_cast<char>(key - 'A' + 1) : 0;
    switch (key) {
        case vkBack:
        case vkTab:
        case vkReturn:
        case vkEscape:
            return static_cast<char>(key);
        default:
            return 0;
    }
}

}  // namespace

// The key code is tried before the scan code, so Latin letters follow the layout: on a French
// keyboard the key in the place of Q types a and gives 'A'. On a Russian one its key code is
// Cyrillic, matches nothing above, and the scan code gives 'Q'.
int32_t VirtualKeyOf(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return vkF1 + (sym - SDLK_F1);
    // SDL numbers F13 to F24 apart from F1 to F12, hence a second range: F13 gives 124, F24 gives
    // 135.
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return vkF12 + 1 + (sym - SDLK_F13);
    for (const TPadRow& row : PadRows)
        if (row.Code == sym) return (key.mod & KMOD_NUM) ? row.WithNumLock : row.WithoutNumLock;
    for (const TKeyRow& row : KeyRows)
        if (row.Code == sym) return row.Key;
    // A letter of another alphabet or a punctuation mark of another layout:
    // letters keep the place of the Latin letter, the rest their key's.
    const SDL_Scancode sc = key.scancode;
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    // Reached by a digit key whose unshifted character is a sign without a row, such as & on the 1
    // key, which gives '1'. SDL places the scan code of 0 after that of 9, so 0 needs its own
    // test.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    for (const TScanRow& row : PunctuationPlaces)
        if (row.Code == sc) return row.Key;
    return 0;
}

// Left and right keys give the same bit, and Caps Lock and Num Lock give none, so a lock left on
// does not spoil an exact comparison.
uint8_t ShiftOfMods(uint16_t mods) {
    uint8_t s = 0;
    if (mods & KMOD_SHIFT) s |= ssShift;
    if (mods & KMOD_ALT) s |= ssAlt;
    if (mods & KMOD_CTRL) s |= ssCtrl;
    return s;
}

void TranslateEvent(const SDL_Event& e, uint16_t mods, TCodePage codePage, TInputTracker& tracker,
                    std::vector<WindowEvent>& out) {
    WindowEvent ev;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            ev.Key = VirtualKeyOf(e.key.keysym);
            // A key without a number is dropped whole: no key event and no character.
            if (ev.Key == 0) return;
            ev.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
            // The key event carries the modifiers of its own moment; mods is not used for keys.
            ev.Shift = ShiftOfMods(e.key.keysym.mod) | buttonBits(tracker.Buttons);
            ev.Repeat = e.type == SDL_KEYDOWN && e.key.repeat != 0;
            out.push_back(ev);
            // Characters come with the press only. SDL repeats the press while a key is held, so a
            // held Backspace gives a character each time.
            if (e.type != SDL_KEYDOWN) return;
            // The mouse bits are masked off so that Alt+F4 still compares equal to ssAlt while a
            // button is held.
            const uint8_t keys = ev.Shift & (ssShift | ssAlt | ssCtrl);
            if (char c = controlCharOf(ev.Key, keys)) {
                WindowEvent ch;
                ch.kind = WindowEvent::Kind::Char;
                ch.Char = c;
                ch.Shift = ev.Shift;
                out.push_back(ch);
            }
            // Alt+F4 asks the window to close once the key has been seen, so a
            // handler of the key can swallow the request that follows.
            if (ev.Key == vkF1 + 3 && keys == ssAlt) {
                WindowEvent close;
                close.kind = WindowEvent::Kind::Close;
                close.Shift = ev.Shift;
                out.push_back(close);
            }
            return;
        }
        case SDL_TEXTINPUT: {
            // Alt with a letter is a command, not typing; AltGr (Ctrl with Alt
            // on some keyboards, the mode key on others) types.
            const uint8_t keys = ShiftOfMods(mods);
            if ((keys & ssAlt) && !(keys & ssCtrl)) return;
            for (char c : Utf8ToCodePage(e.text.text, codePage)) {
                // Control characters already came with their key in SDL_KEYDOWN and would
                // otherwise arrive twice. The cast matters where char is signed: a byte such as
                // 0xE9 would be negative, fall below 0x20 and be lost.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
                WindowEvent ch;
                ch.kind = WindowEvent::Kind::Char;
                ch.Char = c;
                ch.Shift = keys | buttonBits(tracker.Buttons);
                out.push_back(ch);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events under this id; they are dropped before they
            // can change the tracker.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            if (!buttonOf(e.button.button, ev.Button)) return;
            const uint32_t mask = SDL_BUTTON(e.button.button);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                tracker.Buttons |= mask;
                ev.kind = WindowEvent::Kind::MouseDown;
            } else {
                tracker.Buttons &= ~mask;
                ev.kind = WindowEvent::Kind::MouseUp;
            }
            // Computed after the tracker's update: pressing Left while Right is held gives 8 + 16
            // = 24, releasing Left then gives 16.
            ev.Shift = ShiftOfMods(mods) | buttonBits(tracker.Buttons);
            // Exactly 2, so the third press of a quick series counts as a plain one.
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks == 2) ev.Shift |= ssDouble;
            ev.X = e.button.x;
            ev.Y = e.button.y;
            out.push_back(ev);
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // A motion event carries the full set of held buttons, so it replaces the tracker's
            // mask and corrects anything missed since.
            tracker.Buttons = e.motion.state;
            ev.kind = WindowEvent::Kind::MouseMove;
            ev.Shift = ShiftOfMods(mods) | buttonBits(tracker.Buttons);
            ev.X = e.motion.x;
            ev.Y = e.motion.y;
            out.push_back(ev);
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // 120 a notch, up positive; a fine wheel gives its part of a notch.
            double notches = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : e.wheel.y;
            // A flipped wheel reports its values with the opposite sign; this restores up as
            // positive.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            ev.WheelDelta = static_cast<int32_t>(std::lround(notches * 120.0));
            // A quarter notch gives 30, but 0.004 of a notch is 0.48, rounds to 0 and sends no
            // event.
            if (ev.WheelDelta == 0) return;
            ev.kind = WindowEvent::Kind::MouseWheel;
            ev.Shift = ShiftOfMods(mods) | buttonBits(tracker.Buttons);
            ev.X = e.wheel.mouseX;
            ev.Y = e.wheel.mouseY;
            out.push_back(ev);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    ev.kind = WindowEvent::Kind::Activate;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Buttons released elsewhere are never reported here.
                    tracker.Buttons = 0;
                    ev.kind = WindowEvent::Kind::Deactivate;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    ev.kind = WindowEvent::Kind::Close;
                    break;
                case SDL_WINDOWEVENT_ENTER:
                    ev.kind = WindowEvent::Kind::MouseEnter;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    ev.kind = WindowEvent::Kind::MouseLeave;
                    break;
                default:
                    return;
            }
            ev.Shift = ShiftOfMods(mods);
            out.push_back(ev);
            return;
        default:
            return;
    }
}

}  // namespace plat::front
