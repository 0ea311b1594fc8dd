// The tooltip window: the lines of a tooltip on a semi-transparent box next
// to the mouse, kept inside the screen. It gives every tooltip of the
// program its font and text colour, and the older tooltip box its colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TOrbLabel;
class TOrbMainForm;

class TGUITooltip : public TGUIWindow {
public:
    TGUITooltip();
    // Entering the tooltip's state: the box moves to the mouse.
    void Update() override { Place(); }
    void Hide() override { UnInit(); }
    void UnInit(bool reset = false) override;
    // Shows the lines, each followed by a line break, and places the box.
    void Show(const std::vector<std::string>& lines);
    // Beside the mouse: flipped left or up where the screen ends, never
    // above its top nor left of its left edge.
    void Place();

    bool Initialised = false;
    TOrbMainForm* Form = nullptr;  // not owned
    TOrbLabel* Label = nullptr;    // not owned
    // The box: "za_storageval1" as four "|"-separated numbers, else black
    // at alpha 200.
    uint32_t BackColor = 0;
};

// The box placement for a mouse at (x, y), a box of w x h and a screen of
// screenW x screenH.
void PlaceTooltipBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t screenW, int32_t screenH,
                     int32_t& left, int32_t& top);
