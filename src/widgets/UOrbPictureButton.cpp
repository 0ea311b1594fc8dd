/*
 * Runs a picture button by polling: each frame DrawKind compares the mouse state of the game
 * simulation with the button's UID, fires the events, then draws the look that results. MouseOver
 * and ClickLatch carry the state from one frame to the next, so that a change is told once.
 */
#include "widgets/UOrbPictureButton.h"

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "widgets/UOrbMainForm.h"

namespace {

bool pictureButtonNamesPicture(const std::string& name) {
    return !name.empty() && name != NothingBitmap;
}

}  // namespace

TOrbPictureButton::TOrbPictureButton()
    : DefaultImage(NothingBitmap),
      DownImage(NothingBitmap),
      DisaImage(NothingBitmap),
      ButtonUID(MakeSystemUID(-2)) {}

void TOrbPictureButton::sizeFromDefault() {
    SetWidth(GetImageWidth(DefaultImage));
    Height = GetImageHeight(DefaultImage);
}

void TOrbPictureButton::SetDefaultImage(const std::string& name) {
    if (!pictureButtonNamesPicture(name)) return;
    DefaultImage = name;
    // Only the first default look is passed on: after "a.bmp" and then "b.bmp" the checked look is
    // still "a.bmp".
    if (DownImage == NothingBitmap) DownImage = name;
    sizeFromDefault();
}

void TOrbPictureButton::SetDownImage(const std::string& name) {
    if (pictureButtonNamesPicture(name)) DownImage = name;
}

void TOrbPictureButton::SetDisaImage(const std::string& name) {
    if (pictureButtonNamesPicture(name)) DisaImage = name;
}

void TOrbPictureButton::DrawKind(TListThings& things) {
    if (!IsInActiveState()) return;
    const TGameSim* sim = GameSim();
    const bool over = sim && sim->MouseOverUID == ButtonUID;
    const bool left = sim && (sim->ButtonsDown & 1u) != 0;
    if (over) {
        if (!MouseOver) {
            MouseOver = true;
            if (OnMouseEnter) OnMouseEnter(*this);
        }
        if (TwoStates && left && !ClickLatch) {
            Checked = !Checked;
            ClickLatch = true;
            // Runs after the flip, so the handler sees the new Checked; as the picture is chosen
            // further down, a change the handler makes to Checked shows in the same frame.
            if (OnClick) OnClick(*this);
        }
    } else if (MouseOver) {
        MouseOver = false;
        if (OnMouseLeave) OnMouseLeave(*this);
    }
    // Only letting go of the mouse button frees the latch, so leaving the picture and coming back
    // with it held does not flip twice.
    if (!left) ClickLatch = false;

    const std::string& picture = TwoStates && Checked ? DownImage : DefaultImage;
    TOrbMainForm* form = ParentForm;
    // The form's thing is shared only at the form's own depth; a level offset needs a thing on its
    // own layer.
    Thing = form && form->Thing && LevelOffset == 0 ? form->Thing : nullptr;
    UpdatePosition();
    if (pictureButtonNamesPicture(picture)) {
        if (Thing) {
            Thing->AddBitmap(picture, AbsX, AbsY, true, ButtonUID, false, 100, false, -1);
        } else {
            // A thing of its own answers the mouse only inside a window that
            // has a UID.
            Thing = AddGME(things, AbsX, AbsY, ButtonUID, 255, 255, 255, 255, FormUID >= 0, -1,
                           FormUID, Layer + LevelOffset, FormUID, 225, picture, "{None}", -1, -1);
        }
    }
    if (MouseOver && !HintTitle.empty()) ShowHintTooltip(things, HintTitle);
}
