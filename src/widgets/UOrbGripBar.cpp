/*
 * Builds a drag handle from a form definition and, whenever it is drawn, polls the mouse to move
 * the form that holds it. DrawKind updates the bar's position first, because CheckMoves tests the
 * cursor against that position. While the left button is held, movement gathers in the form's
 * DragX and DragY; a release over the bar adds it to Left and Top. Dragging, LastMouseX and
 * LastMouseY carry the drag from one frame to the next.
 */
#include "widgets/UOrbGripBar.h"

#include "shell/UFrontEnd.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbMainForm.h"

std::unique_ptr<TOrbDxComponent> TOrbGripBar::CreateFromDefinition(TDfmReader& reader) {
    auto made = std::make_unique<TOrbGripBar>();
    made->SetName(reader.ObjectName());
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (key == "top")
            made->Top = DfmInt(value);
        else if (key == "left")
            made->Left = DfmInt(value);
        else if (key == "height")
            made->Height = DfmInt(value);
        else if (key == "width")
            made->SetWidth(DfmInt(value));
        else if (key == "orbanchors")
            made->Anchor = ParseAnchor(value);
    }
    return made;
}

void TOrbGripBar::CheckMoves() {
    const bool outside = !ParentForm;
    ReportOutsideMainForm("TOrbGripBar.CheckMoves", Name, outside, outsideReported_);
    if (outside) return;
    TOrbMainForm& f = *ParentForm;
    const TOrbPointerState mouse = OrbPointerState();
    const int32_t left = f.AbsX + AbsX, top = f.AbsY + AbsY;
    // Both tests must hold: the picked UID is this form's, and the cursor lies strictly inside the
    // box. With left at 100 and Width 50, X counts from 101 to 149.
    const bool over = mouse.PickedUID == FormUID && mouse.X > left && mouse.X < left + Width &&
                      mouse.Y > top && mouse.Y < top + Height;
    if (over) {
        if (!MouseOver) {
            if (OnMouseEnter) OnMouseEnter(*this);
            MouseOver = true;
        }
        if (mouse.Left) {
            if (!Dragging) {
                // The window keeps its place on the screen whatever its
                // anchor: it is measured from the top left from now on.
                f.DragX = f.DragY = 0;
                // Taking the cursor as the last position makes the first step zero. A press at X
                // 100 followed by frames at 110 and 115 gives DragX 0, 10 and 15; the release then
                // turns a Left of 40 into 55.
                LastMouseX = mouse.X;
                LastMouseY = mouse.Y;
                f.Anchor = aaTopLeft;
                // (The form's place holds its offset, which it adds again.)
                f.Left = f.AbsX - f.OffsetX;
                f.Top = f.AbsY - f.OffsetY;
            }
            Dragging = true;
            f.DragX += mouse.X - LastMouseX;
            f.DragY += mouse.Y - LastMouseY;
            LastMouseX = mouse.X;
            LastMouseY = mouse.Y;
            TPoint offset{f.DragX, f.DragY}, cursor{mouse.X, mouse.Y};
            if (f.OnMouseDrag) f.OnMouseDrag(*this, offset, cursor);
        } else {
            if (Dragging) {
                f.Left += f.DragX;
                f.Top += f.DragY;
                const TFrontEnd* fe = FrontEnd();
                if (fe && fe->Components)
                    for (int32_t uid : f.LinkedForms)
                        if (TOrbMainForm* linked = fe->Components->GetMainFormByUID(uid)) {
                            linked->Left = f.Left;
                            linked->Top = f.Top;
                        }
                // The shift now sits in Left and Top, so keeping it here as well would count it
                // twice.
                f.DragX = f.DragY = 0;
            }
            Dragging = false;
        }
    } else if (MouseOver) {
        // A drag under way stays as it is until the mouse is over the bar
        // again: held, it goes on; released, it is committed.
        if (OnMouseLeave) OnMouseLeave(*this);
        MouseOver = false;
    }
}

void TOrbGripBar::DrawKind(TListThings& things) {
    UpdatePosition();
    CheckMoves();
    if (MouseOver && !HintTitle.empty()) ShowHintTooltip(things, HintTitle);
}
