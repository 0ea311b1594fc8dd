// The track bar: a horizontal slider of a main form. A background picture,
// tick lines and a cursor button show Position between Min and Max; a press
// on the bar jumps the value under the mouse, the cursor drags it and the
// wheel steps it by PageSize while the mouse is over the bar. Changes made
// with the mouse call the form's OnScrollChange; every change of Position
// fires OnChange.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbImage.h"

class TOrbTrackBar : public TOrbDxComponent {
public:
    TOrbTrackBar();
    ~TOrbTrackBar() override;
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::TrackBar; }

    static std::unique_ptr<TOrbDxComponent> CreateFromDefinition(TDfmReader& reader);

    // Min below Max (else Max - 1), Max above Min (else Min + 1); either
    // brings Frequency down to the range.
    void SetMin(int32_t v);
    void SetMax(int32_t v);
    // Clamped to Min..Max; only a value that differs acts. Without a hint
    // the cursor's hint is the value.
    void SetPosition(int32_t v);
    void SetHoverPosition(int32_t v);
    void SetLineSize(int32_t v);
    void SetCursorDefaultImage(const std::string& name) { TrackCursor->SetDefaultImage(name); }
    void SetCursorOverImage(const std::string& name) { TrackCursor->SetOverImage(name); }
    void SetCursorDownImage(const std::string& name) { TrackCursor->SetDownImage(name); }
    void SetCursorDisaImage(const std::string& name) { TrackCursor->SetDisaImage(name); }
    const std::string& GetCursorImage() const { return TrackCursor->DefaultImage; }
    void ForEachPart(const std::function<void(const TOrbDxComponent&)>& visit) const override {
        visit(*TrackCursor);
    }

    // The mouse over the bar (strictly inside it, on its form's thing) or
    // over its cursor. A bar outside a main form is never under the mouse.
    bool CheckOver() const override;
    void CheckMouse();
    // The wheel's turn (above 0 forward) while the mouse is over the bar.
    void MouseWheel(int32_t delta);
    void CursorDrag(TOrbDxComponent& sender, const TPoint& press, const TPoint& current);
    void CursorLost(TOrbDxComponent& sender);
    void CursorUp(TOrbDxComponent& sender);

    // The value at an offset into the track (0 at its start): Min at the
    // start, Max at its end, Min for a bar without a track or a range.
    int32_t ValueAt(int32_t offset) const;
    // The cursor's offset from the bar's left edge for Position.
    int32_t CursorOffset(int32_t cursorWidth) const;

    // "trVertical" 1, else 0; "tmBottomRight" 0, "tmTopLeft" 1, else 2.
    static uint8_t ParseOrientation(const std::string& text);
    static uint8_t ParseTickMarks(const std::string& text);

    std::unique_ptr<TOrbGraphicButton> TrackCursor;
    std::string TrackBarImage;
    uint32_t LineColor = 0;
    int32_t LineSize = 1;
    int32_t Min = 0;
    int32_t Max = 100;
    uint8_t Orientation = 0;
    int32_t PageSize = 1;
    int32_t Frequency = 10;
    int32_t Position = 0;
    int32_t HoverPosition = 0;
    uint8_t TickMarks = 0;
    TNotifyEvent OnChange;
    TNotifyEvent OnHover;
    bool MouseOver = false;
    bool ShowTicks = true;
    bool Dragging = false;
    int32_t TrackStart = 0;
    int32_t TrackEnd = 0;

protected:
    void DrawKind(TListThings& things) override;

private:
    void drawTicks(TThing& thing, int32_t x0, int32_t y0, int32_t cursorWidth,
                   int32_t cursorHeight) const;
    void scrollChanged(bool reportMissing);
    int32_t clampToRange(int32_t v) const;
    mutable bool outsideReported_ = false;
};
