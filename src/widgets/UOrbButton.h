// The push button of the widget set: four pictures for its normal,
// mouse-over, pressed and disabled looks, a centred caption, click, drag
// and hover events, a two-state (toggle) mode, a mode in which a click
// leaves the window's state, and an identity as a game element that the
// map's drag and drop recognises. The composite widgets build on it.
//
// A one-state click needs a press and a release both over the button: the
// release frame sees the down look of the press frame. A press that moves
// off before the release is a drag that left (OnDragLeave), not a click.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/UOrbDxComponents.h"

class TOrbLabel;

class TOrbGraphicButton : public TOrbDxComponent {
public:
    // A button made by code: no pictures, a new pick UID, a caption label.
    TOrbGraphicButton();
    explicit TOrbGraphicButton(std::string name) : TOrbGraphicButton() { Name = std::move(name); }
    ~TOrbGraphicButton() override;
    // The button of a form file's object.
    static std::unique_ptr<TOrbDxComponent> CreateFromDefinition(TDfmReader& reader);
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::GraphicButton; }

    // The looks. A name that is empty or "NothingBitmap.bmp" is ignored; the
    // default picture also fills the over and down looks while they have
    // none. A button shows once its default, over and down looks are set,
    // and takes the default picture's size.
    void SetDefaultImage(const std::string& name);
    void SetOverImage(const std::string& name);
    void SetDownImage(const std::string& name);
    void SetDisaImage(const std::string& name);
    // All four looks from one picture.
    void SetAllImages(const std::string& name);
    void UpdateHasImages();
    // No pictures (the button no longer shows), a white tint.
    void ResetImages();
    // "default;pressed;over;disabled;colour", any number of leading fields:
    // 0 for an empty text (nothing changes), else 1.
    int32_t SetImagesFromText(const std::string& text);
    // No pictures, no click handler, no tag, no hint.
    void Clear();
    void SetCaption(const std::string& text);
    void SetFontId(const std::string& text);
    void SetFontColor(uint32_t colour);
    void SetImageColor(uint32_t colour) { ImageColor = colour; }
    // The game element the button stands for (a unit, a model ...): its
    // UID, element tag, and the parent and faction UIDs its drag and drop
    // hands over.
    void SetGameElement(int32_t uid, const std::string& tag, int32_t factionUID, int32_t parentUID);
    // The disabled look, whatever the mouse does; a one-state button no
    // longer clicks. Enable returns to the normal looks and clicks.
    void Disable();
    void Enable();
    // Disabled by an event script (only a change acts).
    void SetDisabled(bool flag) override;
    // Forced to the disabled look by Disable or a script.
    bool IsDisabled() const { return ForcedState == 3; }
    // The button that mirrors this one's look (by name, looked up when
    // used: it may be removed meanwhile); nil unlinks.
    void SetLinkedButton(const TOrbGraphicButton* button);
    TOrbGraphicButton* GetLinkedButton() const;

    // The look and the events of this frame from the mouse.
    void CheckButtonStatus();
    // The picture of the present look.
    const std::string& LookImage() const;

    bool IsChecked() const override { return Checked; }
    const std::string& GetCaption() const override { return Caption; }

    // --- Fields
    std::string DefaultImage = "NothingBitmap.bmp", OverImage = "NothingBitmap.bmp",
                DownImage = "NothingBitmap.bmp", DisaImage = "NothingBitmap.bmp";
    uint32_t ImageColor = 0xFFFFFFFFu;
    std::string Caption;
    std::string FontId;
    uint32_t FontColor = 0xFF000000u;  // opaque black
    int32_t ButtonUID = -1;
    // Default, over and down pictures are all set; otherwise nothing draws.
    bool HasImages = false;
    // The data-set text applied last.
    std::string DataSetText;
    // The toggle of the present press was done.
    bool ClickLatch = false;
    // A press began on the button, at that cursor position.
    bool Pressed = false;
    int32_t PressX = 0, PressY = 0;
    // The cursor was over the button in the last frame.
    bool MouseOver = false;
    std::string ElementTag = "{None}";
    int32_t ElementParentUID = -1, ElementFactionUID = -1;
    // 2: a click leaves the window's user-interface state.
    int32_t ModalResult = 0;
    // Two-state modes: the check box sets the first, the form key
    // "twostates" (and the radio group) the second.
    bool ToggleMode = false;
    bool Checked = false;
    bool TwoStates = false;
    // Written into the outermost form's HoveredTag while under the cursor.
    int32_t ButtonTag = -1;
    // The edit box that owns this button and takes the focus on a click
    // (not owned; only the owner sets it, and outlives the button).
    TOrbDxComponent* OwnerLink = nullptr;
    // A two-state button that does not flip.
    bool CheckLocked = false;
    // 0 to 3 force that look; 4 = not forced.
    uint8_t ForcedState = 4;
    // 0 normal, 1 over, 2 down, 3 disabled, 4 no picture, 5 the look of
    // ForcedState.
    uint8_t ButtonState = 0;
    // The hint shows in the disabled look too.
    bool HintWhenDisabled = false;
    std::unique_ptr<TOrbLabel> CaptionLabel;

protected:
    void DrawKind(TListThings& things) override;

private:
    const std::string& lookOf(uint8_t state) const;
    void drawCaption(TListThings& things);
    void applySlot();

    std::string linkedName_;
    // "Incorrect Classe Name" was written and not yet rearmed (F1).
    bool outsideReported_ = false;
};
