// The parts the bars are made of: a push button (the arrows and cursors)
// and a plain picture (the scroll bar's background), owned and drawn by
// their bar, and the mouse as the widgets poll it.
//
// Provisional: these stand in for the graphic button and the image of the
// widget set until those kinds land; they keep those kinds' names of
// fields and setters so that the bars switch over by their type alone.
#pragma once

#include <cstdint>
#include <string>

#include "widgets/UOrbDxComponents.h"

// The mouse of this frame as the game object and the renderer keep it: the
// thing picked in the last frame, the cursor in client pixels and the held
// buttons. Without a game object nothing is under the cursor and nothing
// is held.
struct TOrbMouseNow {
    int32_t PickedUID = -1;
    int32_t X = 0, Y = 0;
    bool Left = false;
    bool AnyButton = false;
};
TOrbMouseNow OrbMouseNow();

// Writes "Incorrect Classe Name" for a widget that polls the mouse outside
// a main form: once while it lasts, at severity 2 (a form file can cause
// it); rearmed once the widget sits in a main form again.
void ReportOutsideMainForm(const char* method, bool outside, bool& reported);

class TOrbBarButton : public TOrbDxComponent {
public:
    TOrbBarButton();
    explicit TOrbBarButton(std::string name) : TOrbBarButton() { Name = std::move(name); }
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::GraphicButton; }

    // A name that is empty or "NothingBitmap.bmp" is ignored; the default
    // picture also fills the over and down looks while they are unset.
    void SetDefaultImage(const std::string& name);
    void SetOverImage(const std::string& name);
    void SetDownImage(const std::string& name);
    void SetDisaImage(const std::string& name);

    // The look and the events of this frame from the mouse.
    void CheckButtonStatus();
    // The picture of the look.
    const std::string& LookImage() const;

    std::string DefaultImage, OverImage, DownImage, DisaImage;
    int32_t ButtonUID = -1;
    // Default, over and down pictures are all set; a button without them
    // draws nothing. The default picture sizes the button.
    bool HasImages = false;
    bool Pressed = false;
    int32_t PressX = 0, PressY = 0;
    bool MouseOver = false;
    // 0 normal, 1 over, 2 down, 3 disabled.
    uint8_t ButtonState = 0;

protected:
    void DrawKind(TListThings& things) override;

private:
    void updateHasImages();
    bool outsideReported_ = false;
};

class TOrbBarImage : public TOrbDxComponent {
public:
    TOrbBarImage();
    explicit TOrbBarImage(std::string name) : TOrbBarImage() { Name = std::move(name); }
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::Image; }

    // The picture, which sizes the image.
    void SetImage(const std::string& name);

    std::string ImageName;
    int32_t ImageUID = -1;

protected:
    void DrawKind(TListThings& things) override;
};
