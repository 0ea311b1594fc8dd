// A picture that the composite widgets put in their items and cells: a
// default look and, in two-state mode, a checked look that a press flips,
// with enter, leave and click events and a hint shown while the cursor is
// over it.
//
// Provisional: stands in for the image and the graphic button (their
// two-state mode) inside the radio group, the check box and the string
// grid until those kinds land; the composites then own those kinds and
// this file goes.
#pragma once

#include <cstdint>
#include <string>

#include "widgets/UOrbDxComponents.h"

class TOrbPictureButton : public TOrbDxComponent {
public:
    TOrbPictureButton();

    // The default look: an empty name or "NothingBitmap.bmp" is ignored;
    // the checked look takes it while it has none. The default look sizes
    // the button.
    void SetDefaultImage(const std::string& name);
    void SetDownImage(const std::string& name);
    void SetDisaImage(const std::string& name);
    bool IsChecked() const override { return Checked; }

    std::string DefaultImage, DownImage, DisaImage;
    // Two-state mode: a press over the button flips Checked once and fires
    // OnClick; the checked look shows while Checked.
    bool TwoStates = false;
    bool Checked = false;
    // The identifier of the button's picture, for picking.
    int32_t ButtonUID = -1;
    // The flip of the present press was done.
    bool ClickLatch = false;
    // The cursor was over the button in the last frame.
    bool MouseOver = false;

protected:
    void DrawKind(TListThings& things) override;

private:
    void sizeFromDefault();
};
