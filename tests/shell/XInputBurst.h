// Input sent to the virtual display in one burst: every step through one
// connection and flushed once at the end, so that the program takes them
// between the same two frames, as when a hand is quicker than a frame (a
// click the instant after a key, a press and its release at once).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xscreen {

struct TInputStep {
    enum class Kind : uint8_t { Move, ButtonDown, ButtonUp, KeyDown, KeyUp } What = Kind::Move;
    int32_t X = 0, Y = 0;     // Move: a point of the root
    unsigned int Button = 1;  // ButtonDown, ButtonUp: 1 left, 4 and 5 the wheel
    std::string Key;          // KeyDown, KeyUp: the key as X names it
};

// False without a display, without the XTEST extension, or for a key name
// the keyboard lacks (nothing is sent then).
bool SendInputBurst(const std::string& display, const std::vector<TInputStep>& steps);

}  // namespace xscreen
