/*
 * Turns the polled mouse into looks and events while the widgets are being drawn; no event queue
 * is involved. Each draw of a button compares the picked UID with its own, moves its state on and
 * fires the handlers, and only then chooses the picture and adds a game element under that same
 * UID. The state left by one draw is what the next one compares with, so clicks and drags exist
 * only as changes between draws. The plain picture draws first and then reports the mouse coming
 * and going in the same way.
 */
#include "widgets/UOrbBarButton.h"

#include <utility>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "widgets/UOrbFrontEndRules.h"
#include "widgets/UOrbMainForm.h"

// The two sources are read independently: without a game object the UID stays -1 and no button is
// held, yet the position still comes from the view. ButtonsDown 2 gives Left false and AnyButton
// true, as 2 & 1 is 0 and 2 & 7 is 2.
TOrbMouseNow OrbMouseNow() {
    TOrbMouseNow m;
    if (const TGameSim* sim = GameSim()) {
        m.PickedUID = sim->MouseOverUID;
        m.Left = (sim->ButtonsDown & 1u) != 0;
        m.AnyButton = (sim->ButtonsDown & 7u) != 0;
    }
    if (const TFrontEnd* fe = FrontEnd(); fe && fe->View) {
        m.X = fe->View->MouseX;
        m.Y = fe->View->MouseY;
    }
    return m;
}

// The caller keeps the flag for its widget, so the log is touched only on the change into or out
// of the state, not in each frame. Both calls get an equal line, so the rearming names the entry
// that was written.
void ReportOutsideMainForm(const char* method, bool outside, bool& reported) {
    const TLogValues line{method, "Incorrect Classe Name"};
    if (outside) {
        if (!reported) LogThingOnce(line, lsError);
        reported = true;
    } else if (reported) {
        RearmThingLog(line);
        reported = false;
    }
}

namespace {

bool barButtonPictureSet(const std::string& name) {
    return !name.empty() && name != NothingBitmap;
}

}  // namespace

// ---------------------------------------------------------------------------
// The button

TOrbBarButton::TOrbBarButton()
    : DefaultImage(NothingBitmap),
      OverImage(NothingBitmap),
      DownImage(NothingBitmap),
      DisaImage(NothingBitmap),
      ButtonUID(MakeSystemUID(-2)) {}

// Only looks still unset are filled: after "a" and then "b", the default is "b" while over and
// down stay "a". The disabled look is not filled.
void TOrbBarButton::SetDefaultImage(const std::string& name) {
    if (!barButtonPictureSet(name)) return;
    DefaultImage = name;
    if (OverImage == NothingBitmap) OverImage = name;
    if (DownImage == NothingBitmap) DownImage = name;
    updateHasImages();
}

void TOrbBarButton::SetOverImage(const std::string& name) {
    if (!barButtonPictureSet(name)) return;
    OverImage = name;
    updateHasImages();
}

void TOrbBarButton::SetDownImage(const std::string& name) {
    if (!barButtonPictureSet(name)) return;
    DownImage = name;
    updateHasImages();
}

void TOrbBarButton::SetDisaImage(const std::string& name) {
    if (!barButtonPictureSet(name)) return;
    DisaImage = name;
    updateHasImages();
}

void TOrbBarButton::updateHasImages() {
    // The disabled picture is not required here, so LookImage can still return NothingBitmap in
    // state 3.
    HasImages =
        DefaultImage != NothingBitmap && OverImage != NothingBitmap && DownImage != NothingBitmap;
    if (!HasImages) return;
    Height = GetImageHeight(DefaultImage);
    SetWidth(GetImageWidth(DefaultImage));
}

const std::string& TOrbBarButton::LookImage() const {
    switch (ButtonState) {
        case 1:
            return OverImage;
        case 2:
            return DownImage;
        case 3:
            return DisaImage;
        default:
            return DefaultImage;
    }
}

void TOrbBarButton::CheckButtonStatus() {
    const bool outside = !ParentForm;
    ReportOutsideMainForm("TOrbGraphicButton.CheckButtonStatus", outside, outsideReported_);
    if (outside) return;
    if (!Visible) {
        ButtonState = 3;
        return;
    }
    const TOrbMouseNow mouse = OrbMouseNow();
    const bool over = mouse.PickedUID == ButtonUID;
    if (over) {
        if (!MouseOver) {
            MouseOver = true;
            if (OnMouseEnter) OnMouseEnter(*this);
        }
        if (mouse.Left) {
            ButtonState = 2;
            if (!Pressed) {
                // The press point is taken in the first held frame only, so a drag handler gets a
                // fixed start: pressed at x 100 and moved to 110, it sees 100 and 110. In that
                // first frame both points are equal.
                PressX = mouse.X;
                PressY = mouse.Y;
                Pressed = true;
            }
            TPoint press{PressX, PressY}, now{mouse.X, mouse.Y};
            if (OnMouseDrag) OnMouseDrag(*this, press, now);
        } else {
            // A click is a release over the button: state 2 left by the last draw and the left
            // button now up. The test must come before the state is set to 1 below.
            if (ButtonState == 2 && OnClick) OnClick(*this);
            if (Pressed) {
                Pressed = false;
                if (OnDragEnd) OnDragEnd(*this);
            }
            ButtonState = 1;
        }
    } else if (MouseOver) {
        // Leaving with the button held ends the drag through OnDragLeave; OnClick and OnDragEnd do
        // not fire.
        if (OnMouseLeave) OnMouseLeave(*this);
        if (Pressed) {
            Pressed = false;
            if (OnDragLeave) OnDragLeave(*this);
        }
        MouseOver = false;
        ButtonState = 0;
    }
}

void TOrbBarButton::DrawKind(TListThings& things) {
    if (!IsInActiveState() || !HasImages) return;
    // The events run before the position and the picture are taken, so a picture set by a handler
    // already shows in this frame.
    CheckButtonStatus();
    UpdatePosition();
    // The bars' parts are elements of their own, above their bar.
    Thing = AddGME(things, AbsX, AbsY, ButtonUID, 255, 255, 255, 255, FormUID >= 0, -1, FormUID,
                   Layer + LevelOffset, FormUID, 225, LookImage(), "{None}", -1, -1);
}

// ---------------------------------------------------------------------------
// The picture

TOrbBarImage::TOrbBarImage() : ImageName(NothingBitmap), ImageUID(MakeSystemUID(-2)) {}

void TOrbBarImage::SetImage(const std::string& name) {
    // Unlike the button's setters this one stores an empty name too, and DrawKind then draws
    // nothing.
    ImageName = name;
    SetWidth(GetImageWidth(name));
    Height = GetImageHeight(name);
}

void TOrbBarImage::DrawKind(TListThings& things) {
    if (!IsInActiveState() || ImageName.empty() || ImageName == NothingBitmap) return;
    // On the form's own level the picture joins the form's thing; with a level offset, or without
    // such a thing, it becomes an element of its own.
    Thing = ParentForm && LevelOffset == 0 ? ParentForm->Thing : nullptr;
    UpdatePosition();
    if (Thing)
        Thing->AddBitmap(ImageName, AbsX, AbsY, true, ImageUID, false, 100, false, -1);
    else
        Thing = AddGME(things, AbsX, AbsY, ImageUID, 255, 255, 255, 255, FormUID >= 0, -1, FormUID,
                       Layer + LevelOffset, FormUID, 225, ImageName, "{None}", -1, -1);
    const bool over = OrbMouseNow().PickedUID == ImageUID;
    // Only a change of the hover fires an event, so a mouse that rests on the picture gives one
    // OnMouseEnter.
    if (over != Hovered) {
        Hovered = over;
        const TNotifyEvent& event = over ? OnMouseEnter : OnMouseLeave;
        if (event) event(*this);
    }
}
