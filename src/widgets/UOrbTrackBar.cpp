/*
 * Runs the slider once per draw: DrawKind ends a drag whose button is up, lets CheckMouse read the
 * pointer, then draws the picture and ticks and sets up and draws the cursor button. DrawKind also
 * writes TrackStart and TrackEnd, after CheckMouse has run, so mouse handling measures against the
 * bounds of the draw before. ValueAt turns a pixel offset into a value and CursorOffset turns
 * Position back into pixels. Presses, drags and wheel turns all go through SetPosition, which
 * clamps and fires OnChange, and then through scrollChanged, which tells the form.
 */
#include "widgets/UOrbTrackBar.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "widgets/UOrbFrontEndRules.h"
#include "widgets/UOrbMainForm.h"

// The cursor button is made here because the image setters and GetCursorImage reach through
// TrackCursor without testing it.
TOrbTrackBar::TOrbTrackBar()
    : TrackCursor(std::make_unique<TOrbGraphicButton>("TrackCursor")),
      LineColor(MakeColor(0, 0, 0, 255)) {
    SetLineSize(1);
}

TOrbTrackBar::~TOrbTrackBar() = default;

uint8_t TOrbTrackBar::ParseOrientation(const std::string& text) {
    return text == "trVertical" ? 1 : 0;
}

uint8_t TOrbTrackBar::ParseTickMarks(const std::string& text) {
    if (text == "tmBottomRight") return 0;
    if (text == "tmTopLeft") return 1;
    return 2;
}

// Min, Max and Frequency go straight into their fields, not through SetMin and SetMax, so the
// order of the keys does not matter. Through the setters, a Min of 200 read while Max is still 100
// would end as 99.
std::unique_ptr<TOrbDxComponent> TOrbTrackBar::CreateFromDefinition(TDfmReader& reader) {
    auto made = std::make_unique<TOrbTrackBar>();
    TOrbTrackBar& b = *made;
    b.SetName(reader.ObjectName());
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (b.ReadCommonKey(key, value)) continue;
        if (key == "trackbarimage")
            b.TrackBarImage = value;
        else if (key == "cursordefaultimage")
            b.SetCursorDefaultImage(value);
        else if (key == "cursoroverimage")
            b.SetCursorOverImage(value);
        else if (key == "cursordownimage")
            b.SetCursorDownImage(value);
        else if (key == "cursordisaimage")
            b.SetCursorDisaImage(value);
        else if (key == "linecolor")
            b.LineColor = ParseColor(value);
        else if (key == "linesize")
            b.SetLineSize(DfmInt(value));
        else if (key == "min")
            b.Min = DfmInt(value);
        else if (key == "max")
            b.Max = DfmInt(value);
        else if (key == "frequency")
            b.Frequency = DfmInt(value);
        else if (key == "pagesize")
            b.PageSize = DfmInt(value);
        else if (key == "orientation")
            b.Orientation = ParseOrientation(value);
        else if (key == "tickmarks")
            b.TickMarks = ParseTickMarks(value);
    }
    return made;
}

namespace {

// The range of a bar as a 64-bit figure: Min and Max are kept as the form
// file gives them, so their difference may leave the 32-bit range.
int64_t trackBarRange(int32_t min, int32_t max) {
    // One operand is widened before the subtraction: -2000000000 to 2000000000 gives 4000000000,
    // which an int32_t cannot hold.
    return int64_t{max} - min;
}

}  // namespace

int32_t TOrbTrackBar::clampToRange(int32_t v) const {
    // A form file may give Max at or below Min: such a bar has one value.
    if (Max <= Min) return Min;
    // std::clamp is undefined when its low bound lies above its high one, so the test above has to
    // come first.
    return std::clamp(v, Min, Max);
}

// With Max at 100 and Frequency at 10, a v of 150 gives Min 99; the range is then 1 and Frequency
// drops to 1. Position is not touched here.
void TOrbTrackBar::SetMin(int32_t v) {
    Min = v < Max ? v : Max - 1;
    if (trackBarRange(Min, Max) < Frequency) Frequency = Max - Min;
}

void TOrbTrackBar::SetMax(int32_t v) {
    Max = v > Min ? v : Min + 1;
    if (trackBarRange(Min, Max) < Frequency) Frequency = Max - Min;
}

void TOrbTrackBar::SetPosition(int32_t v) {
    if (v == Position) return;
    Position = clampToRange(v);
    // The hint is renewed before OnChange runs, so a handler finds both Position and the cursor's
    // text up to date.
    if (HintTitle.empty()) TrackCursor->SetHintRaw(std::to_string(Position));
    if (OnChange) OnChange(*this);
}

void TOrbTrackBar::SetHoverPosition(int32_t v) {
    if (v != HoverPosition) HoverPosition = clampToRange(v);
}

void TOrbTrackBar::SetLineSize(int32_t v) {
    LineSize = v > 0 ? v : 0;
    ShowTicks = v > 0;
}

int32_t TOrbTrackBar::ValueAt(int32_t offset) const {
    const int64_t track = int64_t{TrackEnd} - TrackStart;
    const int64_t range = trackBarRange(Min, Max);
    // A bar without a track or a range has one place: its start, at Min.
    if (track <= 0 || range <= 0) return Min;
    // Multiplying before dividing keeps the fraction for the rounding. With Min 0, Max 100 and a
    // track of 200 pixels, offset 50 gives 100 * 50 / 200 = 25.
    return static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{Min} + RoundHalfEven(range * offset, track), INT32_MIN, INT32_MAX));
}

// The inverse of ValueAt. The cursor's width is taken off because its left edge is what moves:
// Width 220, cursor 20 and Position 25 of 0..100 give 200 * 25 / 100 = 50.
int32_t TOrbTrackBar::CursorOffset(int32_t cursorWidth) const {
    const int64_t range = trackBarRange(Min, Max);
    const int64_t track = int64_t{Width} - cursorWidth;
    if (range <= 0 || track <= 0) return 0;
    return RoundHalfEven(track * (int64_t{Position} - Min), range);
}

bool TOrbTrackBar::CheckOver() const {
    const bool outside = !ParentForm;
    ReportOutsideMainForm("TOrbTrackBar.CheckOver", Name, outside, outsideReported_);
    if (outside) return false;
    const TOrbPointerState mouse = OrbPointerState();
    // When the picked thing is the form's, the bar's rectangle decides. Otherwise something else
    // lies under the mouse, possibly the cursor, so the button's own MouseOver answers.
    if (mouse.PickedUID == FormUID) {
        const int32_t x = ParentForm->AbsX + Left, y = ParentForm->AbsY + Top;
        return mouse.X > x && mouse.X < x + Width && mouse.Y > y && mouse.Y < y + Height;
    }
    return TrackCursor->MouseOver;
}

// Only a press on the bar passes true, so drags and wheel turns stay silent when the form has no
// handler.
void TOrbTrackBar::scrollChanged(bool reportMissing) {
    if (ParentForm && ParentForm->OnScrollChange) {
        ParentForm->OnScrollChange(*this);
    } else if (reportMissing) {
        LogThingOnce({"TOrbTrackBar.CheckOver", "Main Form has no update event?", Name}, lsError);
    }
}

void TOrbTrackBar::CheckMouse() {
    // During a drag CursorDrag owns the value; a press handled here as well would ignore the grab
    // offset and pull the cursor's left edge to the mouse.
    if (Dragging || !ParentForm) return;
    if (CheckOver()) {
        // A vertical bar has no track: the mouse over it only steps the
        // wheel.
        if (Orientation != 0) return;
        // The offset into the track, from the screen position. The track is one cursor width
        // shorter than the bar: with Width 220 and a cursor of 20, an offset of 210 is past the
        // end and neither hovers nor presses.
        const int32_t c = OrbPointerState().X - TrackStart - ParentForm->AbsX - Left;
        if (c < 0 || c > TrackEnd - TrackStart) return;
        SetHoverPosition(ValueAt(c));
        if (!MouseOver) {
            if (OnMouseEnter) OnMouseEnter(*this);
            MouseOver = true;
        }
        // Left is a state, not an event: while the button is held this runs on every draw, so the
        // value follows the mouse and the form is called each time.
        if (OrbPointerState().Left) {
            SetPosition(HoverPosition);
            scrollChanged(true);
        }
    } else if (MouseOver) {
        if (OnMouseLeave) OnMouseLeave(*this);
        MouseOver = false;
    }
}

void TOrbTrackBar::MouseWheel(int32_t delta) {
    if (!CheckOver()) return;
    // Only the sign of delta counts, so one call moves one PageSize however large the turn. The
    // sum is made in 64 bits and cut back to 32 before SetPosition clamps it.
    const int64_t step = delta > 0 ? int64_t{PageSize} : -int64_t{PageSize};
    SetPosition(static_cast<int32_t>(std::clamp<int64_t>(Position + step, INT32_MIN, INT32_MAX)));
    scrollChanged(false);
}

void TOrbTrackBar::CursorDrag(TOrbDxComponent&, const TPoint& press, const TPoint& current) {
    if (!ParentForm) return;
    if (!Dragging) {
        // The first call of a drag notes where inside the cursor the press fell, so the cursor
        // does not jump to the mouse. Pressed at 306 with its left edge at 300, it stays 6 pixels
        // behind the mouse.
        SetGrabOffset({press.X - TrackCursor->AbsX, press.Y - TrackCursor->AbsY});
        Dragging = true;
    }
    const int32_t v = current.X - TrackStart - GrabX - ParentForm->AbsX - Left;
    // A mouse beyond either end of the track leaves the value at the last one set inside it.
    if (v < 0 || v > TrackEnd - TrackStart) return;
    // Holds only until the next draw, where DrawKind places the cursor again from the rounded
    // Position.
    TrackCursor->Left = current.X - GrabX - ParentForm->AbsX;
    SetPosition(ValueAt(v));
    scrollChanged(false);
}

void TOrbTrackBar::CursorLost(TOrbDxComponent&) {
    Dragging = false;
}

void TOrbTrackBar::CursorUp(TOrbDxComponent&) {
    Dragging = false;
}

void TOrbTrackBar::drawTicks(TThing& thing, int32_t x0, int32_t y0, int32_t cursorWidth,
                             int32_t cursorHeight) const {
    // Ticks start half a cursor in, so that they line up with the cursor's middle. Width 220,
    // cursor 20, range 100 and Frequency 10 give 10 steps of 20 pixels, and 11 lines from 10 to
    // 210.
    const int32_t half = cursorWidth / 2;
    const int32_t t = cursorHeight / 3;
    const int64_t range = trackBarRange(Min, Max);
    const int64_t ticks = Frequency > 0 ? range / Frequency : 0;
    // Without a whole tick step in the range (no range, Frequency 0 or
    // above it) one tick marks the start.
    int64_t step = ticks > 0 ? std::max<int64_t>((int64_t{Width} - 2 * half) / ticks, 5) : 0;
    // A step wider than the bar ends the loop after its first pass, which leaves the single tick.
    if (step <= 0) step = int64_t{Width} + 1;
    int64_t s = 0;
    do {
        const auto x = static_cast<int32_t>(x0 + half + s);
        if (TickMarks == 0 || TickMarks == 2)
            thing.AddLine(x, y0 + Height - t, x, y0 + Height, LineColor, 1, "", 1.0f);
        if (TickMarks == 1 || TickMarks == 2)
            thing.AddLine(x, y0, x, y0 + t, LineColor, 1, "", 1.0f);
        s += step;
    } while (s < int64_t{Width} - half);
}

void TOrbTrackBar::DrawKind(TListThings& things) {
    if (!IsInActiveState() || !Visible) return;
    Thing = ParentForm ? ParentForm->Thing : nullptr;
    UpdatePosition();
    // A drag whose release the cursor never saw (the button let go away
    // from it) ends with the button.
    if (Dragging && !OrbPointerState().Left) Dragging = false;
    CheckMouse();
    if (MouseOver) {
        if (OnHover) OnHover(*this);
        if (!HintText.empty() && !TrackCursor->MouseOver) ShowHintTooltip(things, HintText);
    }
    // Drawn into the form's thing, the bar's picture and ticks sit at the
    // bar's place in the form; into an element of its own, at its origin.
    int32_t x0 = 0, y0 = 0;
    const std::string& picture = TrackBarImage.empty() ? NothingBitmap : TrackBarImage;
    if (LevelOffset != 0 || !Thing) {
        Thing = AddGME(things, AbsX, AbsY, FormUID, 255, 255, 255, 255, FormUID >= 0, -1, FormUID,
                       Layer + LevelOffset, FormUID, 225, picture, "{None}", FormUID, FormUID);
    } else {
        x0 = AbsX;
        y0 = AbsY;
        if (!TrackBarImage.empty())
            Thing->AddBitmap(TrackBarImage, x0, y0, FormUID >= 0, FormUID, false, 100, false, -1);
    }
    // A vertical bar is done after its picture: it gets no ticks and no cursor, and its track
    // bounds stay as they were.
    if (Orientation != 0) return;
    const int32_t w = GetImageWidth(GetCursorImage());
    const int32_t h = GetImageHeight(GetCursorImage());
    TrackStart = 0;
    // The track is the span of the cursor's left edge, so at Max the cursor ends flush with the
    // bar's right edge.
    TrackEnd = Width - w;
    if (ShowTicks) drawTicks(*Thing, x0, y0, w, h);

    // The cursor takes its form, state, layer and place from the bar again at each draw, so
    // changes to the bar reach it here. The callbacks capture this, which is sound because the bar
    // owns the button.
    TOrbGraphicButton& cursor = *TrackCursor;
    cursor.SetParent(ParentForm);
    cursor.FormUID = FormUID;
    cursor.SetGameState(GameState());
    if (ParentForm) cursor.SetLayer(ParentForm->Layer);
    cursor.LevelOffset = 2;
    cursor.Left = CursorOffset(w) + Left;
    if (TickMarks == 0)
        cursor.Top = Top;
    else if (TickMarks == 1)
        cursor.Top = Top + Height - h;
    else
        cursor.Top = Top + Height / 2 - h / 2;
    if (!HintTitle.empty()) cursor.SetHintRaw(HintTitle);
    cursor.OnMouseDrag = [this](TOrbDxComponent& s, TPoint& press, TPoint& now) {
        CursorDrag(s, press, now);
    };
    cursor.OnDragLeave = [this](TOrbDxComponent& s) { CursorLost(s); };
    cursor.OnDragEnd = [this](TOrbDxComponent& s) { CursorUp(s); };
    cursor.Draw(things);
}
