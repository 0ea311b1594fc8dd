// The grip bar: an invisible handle on a window, usually its title strip.
// Dragging it with the left button shifts the window (its drag offset);
// when the button is let go over the bar the window takes its new place
// and the windows linked to it take the same Left and Top.
#pragma once

#include <cstdint>
#include <memory>

#include "widgets/UOrbDxComponents.h"

class TOrbGripBar : public TOrbDxComponent {
public:
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::GripBar; }

    static std::unique_ptr<TOrbDxComponent> CreateFromDefinition(TDfmReader& reader);

    // The frame's drag step from the mouse.
    void CheckMoves();

    bool MouseOver = false;
    bool Dragging = false;
    int32_t LastMouseX = 0, LastMouseY = 0;

protected:
    void DrawKind(TListThings& things) override;

private:
    bool outsideReported_ = false;
};
