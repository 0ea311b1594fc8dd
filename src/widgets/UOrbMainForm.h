// The window of the widget set: the top-level widget of one form file. Its
// widgets carry its name as prefix, its front-end UID, its user-interface
// state and its depth, and add their draw commands to its thing. It draws
// the window's background (a picture chosen by screen width, or a plain
// panel) and carries the window's scroll position, drag offsets, linked
// windows and sixteen free values that the window's code reads. The form
// data object of its file fills most of these.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/UOrbDxComponents.h"

class TGameElt;
class TRenderInfos;

class TOrbMainForm : public TOrbDxComponent {
public:
    TOrbMainForm() = default;
    explicit TOrbMainForm(std::string name) : TOrbDxComponent(std::move(name)) {}
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::MainForm; }

    // The main form of a form file's object: its position, client size and
    // its name, which is its caption.
    static std::unique_ptr<TOrbDxComponent> Create(TDfmReader& reader);
    // Reads a form data object into the form.
    static void ReadFormData(TOrbMainForm& form, TDfmReader& reader);

    // Any value: the form's scroll bar keeps it in range.
    void SetScrollPos(int32_t n) { ScrollPos = n; }
    // The background for a screen width: BackImage, or the widest of the
    // width variants that the screen reaches and that is set.
    std::string ChosenBackImage(int32_t screenWidth) const;

    // First visible row (or offset) of the window's scrolled content.
    int32_t ScrollPos = 0;
    // The background picture; "NothingBitmap.bmp" (none) unless the form
    // data gives one.
    std::string BackImage = "NothingBitmap.bmp";
    // The background picture last applied; the form's size follows it.
    std::string ShownBackImage;
    int32_t OffsetX = 0, OffsetY = 0;
    // Shift while the window is dragged by its grip bar.
    int32_t DragX = 0, DragY = 0;
    // Backgrounds for screens from 1024, 1280, 1440, 1600, 1920 pixels wide.
    std::string Bg1024, Bg1280, Bg1440, Bg1600, Bg1920;
    // FormUIDs of the windows that move with this one.
    std::vector<int32_t> LinkedForms;
    // Free values for the window's code ("za_storageval1" ..
    // "zp_storageval16"): StorageVal[0] is the first.
    std::string StorageVal[16];
    // Rows of the scrolled content, and rows visible at once: the scroll
    // range is their difference.
    int32_t ScrollRowCount = 0;
    int32_t ScrollVisibleRows = 0;
    // A plain panel instead of a picture (the tooltip window's).
    bool SolidBack = false;
    uint32_t BackColor = 0, BackColor2 = 0;
    // The alpha given with the panel's second colour; -1 keeps that
    // colour's own.
    int32_t BackAlpha = 0;
    // The size that right and bottom anchors of the form's widgets measure
    // from; 0 measures from the form's size.
    int32_t DesignWidth = 0, DesignHeight = 0;

protected:
    void DrawKind(TListThings& things) override;

private:
    TGameElt* addFormThing(TListThings& things, const std::string& picture);
};

// The wheel over the windows, once a frame before the export: the pending
// delta of the view goes to the screen under the cursor. A widget-set form
// that can scroll that way gets its OnScrollUp (delta above 0) or
// OnScrollDown; any other screen that can is scrolled by its scroll step
// through scrollScreen(screen UID, step). The delta is used up once a
// screen is under the cursor, whether or not it scrolled; until then it
// stays pending, even over a track bar. A track bar under the cursor takes
// the wheel first (its MouseWheel) and uses it up.
void ApplyWheelToWindows(TRenderInfos& view,
                         const std::function<void(int32_t uid, int32_t step)>& scrollScreen);
