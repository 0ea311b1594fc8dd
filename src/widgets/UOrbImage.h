// The image: one picture of the media catalogue, optionally tinted, scaled
// and tiled by frame, that reports hover and click. A click is reported
// once per press, on the press, with either mouse button.
//
// Also here: the mouse as the picture widgets poll it each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "widgets/UOrbDxComponents.h"

// The mouse of this frame as the game object and the renderer keep it: the
// UID picked in the last frame, the renderer's cursor and the held buttons.
// Without a game object nothing is under the cursor and nothing is held.
struct TOrbPointerState {
    int32_t PickedUID = -1;
    int32_t X = 0, Y = 0;
    bool Left = false;
    bool Right = false;
    bool Any = false;
};
TOrbPointerState OrbPointerState();

// Writes "Incorrect Classe Name" for a widget that polls the mouse outside
// a main form: once while it lasts, at severity 2 (a form file can cause
// it); rearmed once the widget sits in a main form again.
void ReportOutsideMainForm(const char* method, const std::string& name, bool outside,
                           bool& reported);

// Whether a widget may give its own thing a pick UID: a thing that answers
// the mouse needs its form's UID as sub-space. A widget of a form without
// "uid" is drawn unpickable instead, logged once (method names the caller).
bool WidgetThingPickable(const TOrbDxComponent& widget, int32_t pickUID, const char* method);

class TOrbImage : public TOrbDxComponent {
public:
    // An image made by code: no picture, a new pick UID, frame -1.
    TOrbImage();
    explicit TOrbImage(std::string name) : TOrbImage() { Name = std::move(name); }
    // The image of a form file's object (frame 0).
    static std::unique_ptr<TOrbDxComponent> CreateFromDefinition(TDfmReader& reader);
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::Image; }

    // The picture ("$" keys localised); the image takes its size (0 for an
    // unknown picture).
    void SetImage(const std::string& name);
    // No picture, no tag, no click handler.
    void Clear();
    // Enter, leave and click from this frame's mouse.
    void CheckMouse();

    // "NothingBitmap.bmp" or empty shows nothing.
    std::string ImageName = "NothingBitmap.bmp";
    // The click of the present press was reported.
    bool ClickLatch = false;
    // The pick UID of the picture's draw command or thing.
    int32_t ImageUID = -1;
    // Tint; all-zero means none.
    uint32_t ImageColor = 0;
    // The tile of the picture drawn.
    int32_t Frame = -1;
    // The image does not follow its form's offset ("cannotmove" = 1).
    bool CannotMove = false;
    // Free for the windows (they keep a UID there).
    int32_t ImageTag = -1;

protected:
    void DrawKind(TListThings& things) override;

private:
    void applySlot();

    // The slot's text as last split, and what it gave: the picture, and
    // with two fields or more its colour and frame.
    std::string slotText_, slotName_;
    bool slotRead_ = false;
    bool slotHasLook_ = false;
    uint32_t slotColour_ = 0;
    int32_t slotFrame_ = 0;
};
