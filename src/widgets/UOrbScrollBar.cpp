/*
 * Builds a scroll bar from a form definition and runs it frame by frame from DrawKind. Each frame
 * takes the bar's own position, ends a drag whose button is up, tests the mouse against the track,
 * lays out the four parts and draws them. Dragging ties the steps together: while it is set,
 * CursorDrag alone moves the cursor and the layout leaves it be. TrackStart and TrackEnd, set by
 * the layout, are what a drag measures against.
 */
#include "widgets/UOrbScrollBar.h"

#include <algorithm>

#include "foundation/UGlobProc.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "widgets/UOrbMainForm.h"

// The parts exist from construction on, so the picture setters and the layout use them without a
// null test.
TOrbScrollBar::TOrbScrollBar()
    : ScrollBarBg(std::make_unique<TOrbImage>("ScrollBarBg")),
      UpArrowButton(std::make_unique<TOrbGraphicButton>("UpArrowButton")),
      DownArrowButton(std::make_unique<TOrbGraphicButton>("DownArrowButton")),
      ScrollBarCursor(std::make_unique<TOrbGraphicButton>("ScrollBarCursor")) {}

TOrbScrollBar::~TOrbScrollBar() = default;

std::unique_ptr<TOrbDxComponent> TOrbScrollBar::CreateFromDefinition(TDfmReader& reader) {
    auto made = std::make_unique<TOrbScrollBar>();
    TOrbScrollBar& b = *made;
    b.SetName(reader.ObjectName());
    using TSetter = void (TOrbScrollBar::*)(const std::string&);
    // Keys are compared exactly, in lower case; a key found neither here nor in the tests before
    // it is ignored.
    static const std::pair<const char*, TSetter> pictureKeys[] = {
        {"scrollbarbgimage", &TOrbScrollBar::SetScrollBarBgImage},
        {"uparrowdefaultimage", &TOrbScrollBar::SetUpArrowDefaultImage},
        {"uparrowoverimage", &TOrbScrollBar::SetUpArrowOverImage},
        {"uparrowdownimage", &TOrbScrollBar::SetUpArrowDownImage},
        {"uparrowdisaimage", &TOrbScrollBar::SetUpArrowDisaImage},
        {"downarrowdefaultimage", &TOrbScrollBar::SetDownArrowDefaultImage},
        {"downarrowoverimage", &TOrbScrollBar::SetDownArrowOverImage},
        {"downarrowdownimage", &TOrbScrollBar::SetDownArrowDownImage},
        {"downarrowdisaimage", &TOrbScrollBar::SetDownArrowDisaImage},
        {"cursordefaultimage", &TOrbScrollBar::SetCursorDefaultImage},
        {"cursoroverimage", &TOrbScrollBar::SetCursorOverImage},
        {"cursordownimage", &TOrbScrollBar::SetCursorDownImage},
        {"cursordisaimage", &TOrbScrollBar::SetCursorDisaImage},
    };
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (b.ReadCommonKey(key, value)) continue;
        if (key == "kind")
            b.BarKind = value == "sbHorizontal" ? 0 : 1;
        else if (key == "max")
            b.Max = DfmInt(value);
        else if (key == "min")
            b.Min = DfmInt(value);
        else if (key == "position")
            b.Position = DfmInt(value);
        else
            for (const auto& [name, setter] : pictureKeys)
                if (key == name) (b.*setter)(value);
    }
    // Done after the loop, as the hint may stand anywhere among the properties.
    for (TOrbDxComponent* part : b.Parts()) part->SetHintRaw(b.HintTitle);
    return made;
}

std::array<TOrbDxComponent*, 4> TOrbScrollBar::Parts() const {
    return {ScrollBarBg.get(), UpArrowButton.get(), DownArrowButton.get(), ScrollBarCursor.get()};
}

// Zero or negative when all rows fit, so callers must test for a positive range before they divide
// by it.
int32_t TOrbScrollBar::Range() const {
    if (!ParentForm) return 0;
    return ParentForm->ScrollRowCount - ParentForm->ScrollVisibleRows;
}

void TOrbScrollBar::UpdateChildren() {
    TOrbMainForm* form = ParentForm;
    for (TOrbDxComponent* part : Parts()) {
        part->SetParent(form);
        part->FormUID = FormUID;
        part->SetGameState(GameState());
        part->LevelOffset = part == ScrollBarBg.get() ? 0 : 1;
    }
    if (form) {
        // Taken again every frame, so a handler the form gets later still reaches the arrows.
        UpArrowButton->OnClick = form->OnScrollUp;
        DownArrowButton->OnClick = form->OnScrollDown;
    }
    ScrollBarCursor->OnMouseDrag = [this](TOrbDxComponent& s, TPoint& press, TPoint& now) {
        CursorDrag(s, press, now);
    };
    ScrollBarCursor->OnDragLeave = [this](TOrbDxComponent& s) { CursorLost(s); };
    ScrollBarCursor->OnDragEnd = [this](TOrbDxComponent& s) { CursorUp(s); };

    const int32_t x = AbsX, y = AbsY;
    ScrollBarBg->Left = UpArrowButton->Left = x;
    ScrollBarBg->Top = UpArrowButton->Top = y;
    TOrbGraphicButton& down = *DownArrowButton;
    TOrbGraphicButton& cursor = *ScrollBarCursor;
    if (BarKind == 0) {
        down.Left = x + Width - down.Width;
        down.Top = y;
    } else {
        down.Left = x;
        down.Top = y + Height - down.Height;
    }
    // During a drag the cursor stays where CursorDrag put it, and the track keeps the ends it had
    // when the drag began.
    if (Dragging || !form) return;
    // Both ends of the track take the down arrow's size.
    const bool across = BarKind == 0;
    const int32_t origin = across ? x : y;
    const int32_t arrow = across ? down.Width : down.Height;
    TrackStart = origin + arrow;
    // The last place for the cursor's near edge, hence less its own size. A vertical bar at y 10,
    // 200 high, with a 16 high arrow and a 20 high cursor, has its track from 26 to 174.
    TrackEnd = origin + (across ? Width : Height) - arrow - (across ? cursor.Width : cursor.Height);
    const int64_t track = int64_t{TrackEnd} - TrackStart;
    const int32_t range = Range();
    // A bar without a range (every short list) or without a track shows
    // its cursor at the track's start; a position beyond the range at the
    // track's end.
    int32_t place = TrackStart;
    if (range > 0 && track > 0) {
        // The clamp affects the drawn place only; the form's ScrollPos is not changed. With a
        // track of 148, position 15 of 30 puts the cursor 74 past TrackStart.
        const int64_t pos = std::clamp<int64_t>(form->ScrollPos, 0, range);
        place = TrackStart + RoundHalfEven(track * pos, range);
    }
    if (across) {
        cursor.Left = place;
        cursor.Top = y;
    } else {
        cursor.Left = x;
        cursor.Top = place;
    }
}

void TOrbScrollBar::CheckTrack() {
    const TOrbGraphicButton& cursor = *ScrollBarCursor;
    // Passed as the press point below, it makes the grab offset half the cursor's size, so a press
    // on the track centres the cursor on the mouse.
    const TPoint centre{cursor.AbsX + cursor.Width / 2, cursor.AbsY + cursor.Height / 2};
    const TOrbPointerState mouse = OrbPointerState();
    bool over = false;
    if (ScrollBarBg->ImageName != NothingBitmap && !ScrollBarBg->ImageName.empty()) {
        over = ScrollBarBg->Hovered;
    } else {
        // Without a background picture the bar's own rectangle is tested, edges excluded, shifted
        // by the form's origin because the mouse is in screen coordinates. The arrows and the
        // cursor are left out, so a press on them is not also one on the track.
        const int32_t fx = ParentForm ? ParentForm->AbsX : 0,
                      fy = ParentForm ? ParentForm->AbsY : 0;
        over = mouse.X > fx + AbsX && mouse.X < fx + AbsX + Width && mouse.Y > fy + AbsY &&
               mouse.Y < fy + AbsY + Height && !UpArrowButton->MouseOver &&
               !DownArrowButton->MouseOver && !cursor.MouseOver;
    }
    if (over) {
        if (!Hovered) {
            if (OnMouseEnter) OnMouseEnter(*this);
            Hovered = true;
        }
        // Tests the button's state, not a new press: OnClick and the move repeat on each frame it
        // is held over the track.
        if (mouse.Left) {
            if (OnClick) OnClick(*this);
            CursorDrag(*this, centre, {mouse.X, mouse.Y});
        }
    } else if (Hovered) {
        if (OnMouseLeave) OnMouseLeave(*this);
        Hovered = false;
    }
}

void TOrbScrollBar::CursorDrag(TOrbDxComponent&, const TPoint& press, const TPoint& current) {
    TOrbMainForm* form = ParentForm;
    if (!form) return;
    TOrbGraphicButton& cursor = *ScrollBarCursor;
    if (!Dragging) {
        // The grab offset is fixed at the first move, so the cursor keeps its place under the
        // mouse for the whole drag.
        SetGrabOffset({press.X - cursor.AbsX, press.Y - cursor.AbsY});
        Dragging = true;
    }
    const bool across = BarKind == 0;
    const int32_t at = across ? current.X : current.Y;
    const int32_t grab = across ? GrabX : GrabY;
    const int32_t formAt = across ? form->AbsX : form->AbsY;
    const int64_t track = int64_t{TrackEnd} - TrackStart;
    // The cursor's distance along the track, after taking off the form's origin and the grab
    // offset. Mouse at 155, form at 50, grab 5 and TrackStart 26 give 74, which on a track of 148
    // with range 30 is position 15.
    const int64_t v = int64_t{at} - TrackStart - grab - formAt;
    // A move beyond either end is dropped, not clamped: cursor and scroll position keep their last
    // values.
    if (v < 0 || v > track) return;
    (across ? cursor.Left : cursor.Top) = at - grab - formAt;
    const int32_t range = Range();
    form->SetScrollPos(range > 0 && track > 0 ? RoundHalfEven(v * range, track) : 0);
    if (form->OnScrollChange) form->OnScrollChange(*this);
}

void TOrbScrollBar::endDrag() {
    // Cleared before the handler runs, so OnScrollChange can tell this last call from those made
    // during the drag.
    Dragging = false;
    if (ParentForm && ParentForm->OnScrollChange) ParentForm->OnScrollChange(*this);
}

void TOrbScrollBar::CursorLost(TOrbDxComponent&) {
    endDrag();
}

void TOrbScrollBar::CursorUp(TOrbDxComponent&) {
    endDrag();
}

void TOrbScrollBar::DrawKind(TListThings& things) {
    if (!IsInActiveState()) return;
    Thing = ParentForm ? ParentForm->Thing : nullptr;
    // Must come before the track test and the layout, which both read AbsX and AbsY.
    UpdatePosition();
    // A drag whose release the cursor never saw (a press on the track that
    // the cursor never reached) ends with the button.
    if (Dragging && !OrbPointerState().Left) endDrag();
    // Runs before the layout, so a press on the track sets Dragging in time to keep the layout
    // from moving the cursor back.
    CheckTrack();
    if (!Thing)
        Thing = AddGME(things, AbsX, AbsY, FormUID, 255, 255, 255, 255, FormUID >= 0, -1, FormUID,
                       Layer, FormUID, 225, NothingBitmap, "{None}", FormUID, FormUID);
    UpdateChildren();
    for (TOrbDxComponent* part : Parts()) {
        part->SetLayer(Layer);
        part->Draw(things);
    }
}
