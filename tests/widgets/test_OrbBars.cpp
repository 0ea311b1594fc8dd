/*
 * Drives the grip bar, chart, track bar and scroll bar through simulated frames and checks the
 * state, positions and draw commands they leave behind. A test builds a world, adds a widget to
 * its main form and draws once, so that places and UIDs can be read. It then sets the mouse and
 * draws again, because the widgets react to the mouse while they are drawn. Press, move and
 * release are therefore separate frames, and leaving out the frame between two mouse calls loses
 * the first. The key-reading tests and the setter test need no form and use the plain widget world
 * instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/UGameSim.h"
#include "widgets/UOrbChart.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbGripBar.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/UOrbScrollBar.h"
#include "widgets/UOrbTrackBar.h"
#include "widgets/WidgetWorld.h"

namespace {

using widgettest::WidgetWorld;

// Pictures of the bars: a 10 x 12 track cursor, 16-pixel arrows and a
// 20-pixel scroll cursor.
int32_t barsPictureWidth(const std::string& name) {
    // A name not listed measures 0 by 0, so a test that needs a real size has to use one of these
    // three pictures.
    if (name == "knob.png") return 10;
    if (name == "arrow.png") return 16;
    if (name == "thumb.png") return 20;
    return 0;
}

int32_t barsPictureHeight(const std::string& name) {
    if (name == "knob.png") return 12;
    if (name == "arrow.png") return 16;
    if (name == "thumb.png") return 20;
    return 0;
}

// A front end whose widget list holds one main form (UID 700, 400 x 300 at
// (100, 50)) and what a test adds to it; the mouse is set by the test and
// a frame draws the whole list.
struct BarWorld : WidgetWorld {
    TGameSim& sim = CreateGameSim();
    TOrbMainForm* form = nullptr;

    // The game object already exists here, as the member initialisers run before this body. The
    // picture sizes are hooked up before a widget is made, so that cursors and arrows can be
    // measured.
    BarWorld() {
        MediaService().GetImageWidth = barsPictureWidth;
        MediaService().GetImageHeight = barsPictureHeight;
        FrontEnd()->Components = std::make_unique<TOrbDxComponentList>(FrontEnd());
        form = addForm("Marsh", 700, 100, 50);
    }
    // The list owns the form and the added widgets, so it goes first, while the game object still
    // exists. References returned by add() and addForm() end here too.
    ~BarWorld() {
        FrontEnd()->Components.reset();
        FreeGameSim();
    }

    TOrbDxComponentList& list() { return *FrontEnd()->Components; }

    // Makes a main menu form and hands it to the list. The raw pointer is taken before the move,
    // because the unique_ptr is empty afterwards.
    TOrbMainForm* addForm(const std::string& name, int32_t uid, int32_t left, int32_t top) {
        auto made = std::make_unique<TOrbMainForm>(name);
        TOrbMainForm* f = made.get();
        f->FormUID = uid;
        f->Left = left;
        f->Top = top;
        f->SetWidth(400);
        f->Height = 300;
        f->SetGameState(stMainMenu);
        list().AddComponent(std::move(made));
        return f;
    }

    template <class W>
    W& add(std::unique_ptr<W> widget, TOrbMainForm* into = nullptr) {
        // The reference is taken before ownership moves to the list. The widget copies the form's
        // UID and game state, and its Left and Top count from the form's corner: Left 40 on the
        // form at 100 puts it at 140 on the screen.
        W& w = *widget;
        TOrbMainForm* f = into ? into : form;
        w.FormUID = f->FormUID;
        w.SetGameState(f->GameState());
        w.SetParent(f);
        list().AddComponent(std::move(widget));
        return w;
    }

    // Stores the input and nothing more; the widgets see it in the next frame(). The picked UID is
    // given apart from the coordinates, so the two must be kept consistent by hand: 700 picks the
    // form, a button's own UID picks that button.
    void mouse(int32_t x, int32_t y, int32_t picked, bool left) {
        view.CursorX = x;
        view.CursorY = y;
        sim.MouseOverUID = picked;
        sim.ButtonsDown = left ? 1 : 0;
    }

    // The new frame is begun before drawing, so that lines() counts one frame's commands however
    // many frames were drawn earlier.
    void frame() {
        newFrame();
        list().DrawAll(*things);
    }

    // The lines drawn this frame, each "x1,y1-x2,y2" on the screen.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (int i = 0; i < things->Count(); ++i) {
            const TThing* t = things->GetThing(i);
            for (int s = 0; s < t->Slaves.Count(); ++s) {
                const TSlaveThing* l = t->Slaves.Get(s);
                // Other draw commands share the same list. The four values of a line are offsets
                // from its thing, so the thing's place is added to get screen coordinates.
                if (l->Kind() != TSlaveKind::LineTo) continue;
                out.push_back(
                    std::to_string(t->X + l->P[0]) + "," + std::to_string(t->Y + l->P[1]) + "-" +
                    std::to_string(t->X + l->P[2]) + "," + std::to_string(t->Y + l->P[3]));
            }
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// Grip bar

std::unique_ptr<TOrbGripBar> gripBar() {
    auto bar = std::make_unique<TOrbGripBar>();
    bar->SetName("Grip");
    // As wide as the form, 20 high and with no place set, the bar covers the form's top strip: a
    // press 5 below the form's top hits it, one at screen height 200 does not.
    bar->SetWidth(400);
    bar->Height = 20;
    return bar;
}

// Follows one whole drag: the press pins the form to the top left, held frames change only the
// drag offset, and the release moves that offset into Left and Top.
TEST(OrbGripBar, DragsItsFormAndPutsTheLinkedFormsThereOnRelease) {
    struct Case {
        TOrbAnchor anchor;
        int32_t startX, startY;  // the form's place on the screen
    };
    // The centred case follows from a 1280 x 1024 screen: (1280 - 400) / 2 = 440 and (1024 - 300)
    // / 2 = 362.
    for (const Case c : {Case{aaTopLeft, 100, 50}, Case{aaCenterCenter, 440, 362}}) {
        SCOPED_TRACE(c.anchor);
        BarWorld w;
        // With no offset of its own, the form's place comes from the anchor alone.
        if (c.anchor == aaCenterCenter) w.form->Left = w.form->Top = 0;
        w.form->Anchor = c.anchor;
        // No form has UID 999, so the release also has to get past a link that leads nowhere.
        w.form->LinkedForms = {701, 999};
        TOrbMainForm* linked = w.addForm("Reed", 701, 5, 6);
        linked->Anchor = aaDownRight;
        TOrbGripBar& bar = w.add(gripBar());
        int32_t drags = 0;
        w.form->OnMouseDrag = [&](TOrbDxComponent&, TPoint&, TPoint&) { ++drags; };
        w.frame();
        ASSERT_EQ(w.form->AbsX, c.startX);
        // Pressed 10 right of the form's corner, then 30 right and 10 down
        // in two steps.
        w.mouse(c.startX + 10, c.startY + 5, 700, true);
        w.frame();
        // The press turns the anchored place into a plain screen place, 440 for the centred form,
        // so that the drag offset can later be added to Left directly.
        EXPECT_EQ(w.form->Anchor, aaTopLeft);
        EXPECT_EQ(w.form->Left, c.startX);
        w.mouse(c.startX + 30, c.startY + 10, 700, true);
        w.frame();
        w.mouse(c.startX + 40, c.startY + 15, 700, true);
        w.frame();
        EXPECT_TRUE(bar.Dragging);
        // The offset is measured from the press point and not from the previous frame: 40 - 10 =
        // 30 across and 15 - 5 = 10 down.
        EXPECT_EQ(w.form->DragX, 30);
        EXPECT_EQ(w.form->DragY, 10);
        // One call for each held frame, the press included, although the press itself moves
        // nothing.
        EXPECT_EQ(drags, 3);
        EXPECT_EQ(w.form->Left, c.startX);  // not committed while held
        w.mouse(c.startX + 40, c.startY + 15, 700, false);
        w.frame();
        EXPECT_FALSE(bar.Dragging);
        EXPECT_EQ(w.form->Left, c.startX + 30);
        EXPECT_EQ(w.form->Top, c.startY + 10);
        EXPECT_EQ(w.form->DragX, 0);
        // The linked form takes over the same Left and Top but keeps its own anchor, unlike the
        // dragged form, which was switched to the top left.
        EXPECT_EQ(linked->Left, c.startX + 30);
        EXPECT_EQ(linked->Top, c.startY + 10);
        EXPECT_EQ(linked->Anchor, aaDownRight);
        // Left and Top change during the release frame; the absolute place is checked after one
        // more frame has been drawn from them.
        w.frame();
        EXPECT_EQ(w.form->AbsX, c.startX + 30);
        EXPECT_EQ(w.form->AbsY, c.startY + 10);
    }
}

// The grip bar commits a drag only when it sees the released button with the mouse over it. Until
// then the offset stays pending, and the form is shown shifted with its Left unchanged.
TEST(OrbGripBar, ReleasedAwayTheDragWaitsForTheBar) {
    BarWorld w;
    TOrbGripBar& bar = w.add(gripBar());
    int32_t left = 0;
    bar.OnMouseLeave = [&](TOrbDxComponent&) { ++left; };
    w.frame();
    w.mouse(110, 55, 700, true);
    w.frame();
    w.mouse(130, 60, 700, true);
    w.frame();
    // Off the bar (below it, still over the form) and let go.
    w.mouse(130, 200, 700, false);
    w.frame();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(w.form->DragX, 20);
    EXPECT_EQ(w.form->Left, 100);
    EXPECT_EQ(w.form->AbsX, 120);  // drawn shifted
    w.mouse(135, 60, 700, false);
    w.frame();
    // The commit uses the offset of the last held frame, 130 - 110 = 20. The mouse came back at
    // 135, but the 25 pixels that would give are not used.
    EXPECT_EQ(w.form->Left, 120);
    EXPECT_EQ(w.form->DragX, 0);
}

TEST(OrbGripBar, OutsideAMainFormItIsReportedOnce) {
    BarWorld w;
    auto bar = gripBar();
    // The state is set by hand because add() is bypassed. The bar takes part in drawing but has no
    // parent form.
    bar->SetGameState(stMainMenu);
    TOrbGripBar& loose = *bar;
    w.list().AddComponent(std::move(bar));
    for (int i = 0; i < 3; ++i) w.frame();
    // Three frames meet the same condition and leave a single log line, so a misplaced widget does
    // not fill the log.
    EXPECT_EQ(w.countLines("Incorrect Classe Name"), 1);
    EXPECT_FALSE(loose.Dragging);
}

// ---------------------------------------------------------------------------
// Chart

std::unique_ptr<TOrbChart> chart(int32_t slot) {
    auto c = std::make_unique<TOrbChart>();
    c->SetName("Pie");
    c->Left = 20;
    c->Top = 30;
    c->SetWidth(100);
    c->Height = 80;
    c->DataSetIdx = slot;
    return c;
}

// The screen point at a fraction of the turn, halfway out from the centre.
TPoint pieAt(const TOrbChart& c, double fraction) {
    // PiePoint gives an offset from the centre, and the centre lies one radius right of and below
    // the chart's corner. Going halfway out keeps the truncation to whole pixels well clear of the
    // rim.
    double dx = 0, dy = 0;
    PiePoint(fraction, c.Radius / 2.0, dx, dy);
    return {c.AbsX + c.Radius + static_cast<int32_t>(dx),
            c.AbsY + c.Radius + static_cast<int32_t>(dy)};
}

TEST(OrbChart, SlicesComeFromTheSlotSortedAndTheHoverFindsThemWhereTheyAreDrawn) {
    BarWorld w;
    TOrbChart& c = w.add(chart(12));
    // One slice per row, as value*colour*hint. The zero and the negative row are dropped, which
    // leaves two of the four, and the rest are sorted by rising value: 40 comes before 60 although
    // it is written last.
    DataSet().Set(12, "60*0|0|255|255*strBlue\r\n0*1|2|3|4*strNone\r\n-5\r\n40*255|0|0|255*strRed");
    w.frame();
    w.frame();
    EXPECT_EQ(c.Builds(), 1);  // the slot did not change in the second frame
    ASSERT_EQ(c.Items.size(), 2u);
    EXPECT_EQ(c.Items[0]->Value, 40);
    EXPECT_EQ(c.Items[0]->Colour, MakeColor(255, 0, 0, 255));
    EXPECT_EQ(c.Items[0]->Hint, "strRed");
    EXPECT_EQ(c.Items[1]->Hint, "strBlue");
    // Half the shorter side: the chart is 100 x 80, so 80 / 2 = 40.
    EXPECT_EQ(c.Radius, 40);
    ASSERT_EQ(c.Sections.size(), 2u);
    EXPECT_FLOAT_EQ(c.Sections[0].Share, 0.4f);
    // The pie command carries the chart's UID, radius and sections.
    const TThing* thing = w.things->FindByUID(c.ChartUID, true);
    ASSERT_NE(thing, nullptr);
    const TSlaveThing* pie = thing->Slaves.Get(0);
    EXPECT_EQ(pie->Kind(), TSlaveKind::PieChart);
    EXPECT_EQ(pie->P[7], 40);
    EXPECT_EQ(pie->P[1], 32);
    EXPECT_EQ(thing->Z, c.Layer);
    // The renderer's rim point for a fraction lies in the slice the hover
    // finds there.
    for (const auto& [fraction, hint] : std::vector<std::pair<double, std::string>>{
             {0.05, "strRed"}, {0.35, "strRed"}, {0.45, "strBlue"}, {0.95, "strBlue"}}) {
        // The first slice ends at 0.4 of the turn, so 0.05 and 0.35 fall in the red one and 0.45
        // and 0.95 in the blue one. Drawing and hover must use the same start angle and direction
        // for this to hold.
        const TPoint p = pieAt(c, fraction);
        const TChartItem* item = c.ItemAt(p.X, p.Y);
        ASSERT_NE(item, nullptr) << fraction;
        EXPECT_EQ(item->Hint, hint) << fraction;
    }
    DataSet().Set(12, "30*0|255|0|255*strGreen");
    w.frame();
    EXPECT_EQ(c.Builds(), 2);
    // Setting the slot is not enough to cause a rebuild; the text has to differ from the one
    // already built.
    DataSet().Set(12, "30*0|255|0|255*strGreen");  // the same text again
    w.frame();
    EXPECT_EQ(c.Builds(), 2);
    // Below 100 part of the circle stays empty, and shows no hint there.
    EXPECT_NE(c.ItemAt(pieAt(c, 0.2).X, pieAt(c, 0.2).Y), nullptr);
    // A single value of 30 fills 0.3 of the turn and is not stretched to a full circle, so 0.2
    // hits the slice and 0.6 hits nothing.
    EXPECT_EQ(c.ItemAt(pieAt(c, 0.6).X, pieAt(c, 0.6).Y), nullptr);
    DataSet().Set(12, "");
    w.frame();
    EXPECT_EQ(w.things->FindByUID(c.ChartUID, true), nullptr);
}

TEST(OrbChart, ReadsItsKeysAndMendsItsTriangleCount) {
    // Fewer than 3 triangles falls back to 32, and a count that is too high is cut to 720. The
    // lowest usable count, 3, is kept.
    for (const auto& [given, taken] : std::vector<std::pair<std::string, int32_t>>{
             {"2", 32}, {"-1", 32}, {"3", 3}, {"100000", 720}}) {
        WidgetWorld w;
        TDfmLines lines{"object Pie: TOrbChartD",
                        "Left = 4",
                        "Top = 6",
                        "Width = 50",
                        "Height = 60",
                        "datasetidx = 9",
                        "edgewidth = 3",
                        "edgecolor = 1|2|3|4",
                        "trianglescount = " + given};
        TDfmReader reader(lines, 0);
        auto made = TOrbChart::CreateFromDefinition(reader);
        auto& c = static_cast<TOrbChart&>(*made);
        EXPECT_EQ(c.TrianglesCount, taken);
        EXPECT_EQ(c.EdgeWidth, 3);
        EXPECT_EQ(c.EdgeColor, MakeColor(1, 2, 3, 4));
        EXPECT_EQ(c.DataSetIdx, 9);
        // A mended value is logged once; a value taken as given leaves no line about the key.
        EXPECT_EQ(w.countLines("trianglescount"), given == "3" ? 0 : 1);
    }
}

// ---------------------------------------------------------------------------
// Track bar

std::unique_ptr<TOrbTrackBar> trackBar(int32_t min, int32_t max, int32_t width) {
    auto bar = std::make_unique<TOrbTrackBar>();
    bar->SetName("Depth");
    bar->Left = 40;
    bar->Top = 100;
    bar->SetWidth(width);
    bar->Height = 20;
    // The range is written straight to the fields, past the clamping of SetMin and SetMax. That
    // lets the tests build bars whose Max is equal to or below Min.
    bar->Min = min;
    bar->Max = max;
    bar->SetCursorDefaultImage("knob.png");
    return bar;
}

// The value is Min plus the pressed share of the track, rounded to a whole step. On the 200-pixel
// track of -20..20, a press at 50 gives -20 + 40 * 50 / 200 = -10.
TEST(OrbTrackBar, APressSetsTheValueUnderTheMouseThroughMin) {
    struct Case {
        int32_t min, max, width, pressAt, position, cursorAt;
    };
    // The bar's left edge is at 140 on the screen (form 100 + Left 40).
    for (const Case c : {Case{0, 50, 210, 100, 25, 100}, Case{10, 60, 210, 100, 35, 100},
                         Case{0, 50, 210, 1, 0, 0}, Case{0, 50, 210, 200, 50, 200},
                         Case{-20, 20, 210, 50, -10, 50}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " at " +
                     std::to_string(c.pressAt));
        BarWorld w;
        TOrbTrackBar& bar = w.add(trackBar(c.min, c.max, c.width));
        // The start value differs from the expected one in each case, so that the press counts as
        // a change.
        bar.Position = c.min == 0 ? 7 : c.min;
        int32_t changes = 0, scrolls = 0;
        bar.OnChange = [&](TOrbDxComponent&) { ++changes; };
        w.form->OnScrollChange = [&](TOrbDxComponent&) { ++scrolls; };
        w.frame();
        // The track is shorter than the bar by the cursor's 10 pixels, since it measures where the
        // cursor's left edge may stand.
        EXPECT_EQ(bar.TrackEnd, c.width - 10);
        w.mouse(140 + c.pressAt, 160, 700, true);
        w.frame();
        EXPECT_EQ(bar.Position, c.position);
        EXPECT_EQ(bar.HoverPosition, c.position);
        EXPECT_EQ(changes, c.position == bar.Min && c.min != 0 ? 0 : 1);
        EXPECT_EQ(scrolls, 1);
        // The cursor is placed from the value and not from the mouse: a press at pixel 1 of 0..50
        // gives value 0 and puts the cursor back at 0.
        EXPECT_EQ(bar.TrackCursor->AbsX, 140 + c.cursorAt);
        EXPECT_EQ(bar.TrackCursor->AbsY, 150);
        EXPECT_EQ(bar.TrackCursor->HintTitle, changes ? std::to_string(c.position) : std::string());
    }
}

TEST(OrbTrackBar, TheRightMostCursorWidthIsOutsideTheTrack) {
    BarWorld w;
    TOrbTrackBar& bar = w.add(trackBar(0, 50, 210));
    bar.Position = 5;
    w.frame();
    // Pixel 205 is inside the 210-pixel bar but past the track's end at 200, so it counts neither
    // as hover nor as a press.
    w.mouse(140 + 205, 160, 700, true);
    w.frame();
    EXPECT_EQ(bar.Position, 5);
    EXPECT_FALSE(bar.MouseOver);
    EXPECT_EQ(bar.HoverPosition, 0);
}

TEST(OrbTrackBar, TicksStepByFrequencyAtLeastFivePixels) {
    struct Case {
        int32_t frequency, count, step;
        uint8_t marks;
    };
    // The step is the frequency in pixels, but at least 5. On 200 pixels for 0..100, frequency 10
    // gives 20 pixels and 200 / 20 + 1 = 11 ticks; frequency 1 would give 2 pixels, is widened to
    // 5 and gives 41.
    for (const Case c : {Case{10, 11, 20, 0}, Case{1, 41, 5, 1}, Case{25, 5, 50, 2}}) {
        SCOPED_TRACE(c.frequency);
        BarWorld w;
        TOrbTrackBar& bar = w.add(trackBar(0, 100, 210));
        bar.Frequency = c.frequency;
        bar.TickMarks = c.marks;
        bar.LineColor = MakeColor(9, 9, 9, 255);
        w.frame();
        const std::vector<std::string> lines = w.lines();
        // Mark kind 2 draws a tick at both edges for each step, so it has twice as many lines.
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.count) * (c.marks == 2 ? 2 : 1));
        // The bar is at (140, 150); its cursor 12 high gives 4-pixel ticks.
        const int32_t second = 145 + c.step;
        if (c.marks == 0) {
            // Ticks start at 140 + 5, under the middle of a cursor standing at the start. The
            // lower ones end at the bar's bottom, 150 + 20 = 170, and begin 4 pixels above it.
            EXPECT_EQ(lines[0], "145,166-145,170");
            EXPECT_EQ(lines[1], std::to_string(second) + ",166-" + std::to_string(second) + ",170");
        } else if (c.marks == 1) {
            EXPECT_EQ(lines[0], "145,150-145,154");
        } else {
            EXPECT_EQ(lines[0], "145,166-145,170");
            EXPECT_EQ(lines[1], "145,150-145,154");
        }
        EXPECT_EQ(lines.back().substr(0, 4), c.marks == 2 ? "345," : "345,");
    }
}

// The calls build on each other, so their order matters: each setter clamps against the range left
// by the one before.
TEST(OrbTrackBar, SettersClampAndFireOnlyOnChange) {
    WidgetWorld w;
    TOrbTrackBar bar;
    int32_t changes = 0;
    bar.OnChange = [&](TOrbDxComponent&) { ++changes; };
    bar.SetPosition(0);
    EXPECT_EQ(changes, 0);
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position, 100);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bar.TrackCursor->HintTitle, "100");
    // Max is kept at least one above Min, which is 0 here. The frequency shrinks with the range,
    // down to 1.
    bar.SetMax(0);
    EXPECT_EQ(bar.Max, 1);
    EXPECT_EQ(bar.Frequency, 1);
    // Min is in turn kept one below Max, so 5 becomes 1 - 1 = 0.
    bar.SetMin(5);
    EXPECT_EQ(bar.Min, 0);
    bar.SetHint("Depth of the ford");
    bar.SetPosition(-3);
    EXPECT_EQ(bar.Position, 0);
    EXPECT_EQ(bar.TrackCursor->HintTitle, "100");  // a bar with a hint leaves it
    bar.SetLineSize(0);
    EXPECT_FALSE(bar.ShowTicks);
}

TEST(OrbTrackBar, ABarWithoutRangeOrTrackStaysAtItsStart) {
    struct Case {
        const char* what;
        int32_t min, max, frequency, width;
        int32_t position, cursorAt, ticks;  // after presses 1 and 5 pixels in
    };
    // A bar without range or track keeps its start value and leaves the cursor at 0. The frequency
    // cases still have a range: a press 5 pixels in gives 5 * 50 / 200 = 1 after truncation, and
    // value 1 puts the cursor at 200 / 50 = 4.
    for (const Case c :
         {Case{"Max = Min", 5, 5, 10, 210, 5, 0, 1}, Case{"Max < Min", 9, 4, 10, 210, 9, 0, 1},
          Case{"no track", 0, 50, 10, 10, 0, 0, 1}, Case{"Frequency 0", 0, 50, 0, 210, 1, 4, 1},
          Case{"Frequency < 0", 0, 50, -3, 210, 1, 4, 1},
          Case{"Frequency above the range", 0, 50, 80, 210, 1, 4, 1}}) {
        SCOPED_TRACE(c.what);
        BarWorld w;
        TOrbTrackBar& bar = w.add(trackBar(c.min, c.max, c.width));
        w.form->OnScrollChange = [](TOrbDxComponent&) {};
        bar.Frequency = c.frequency;
        bar.Position = c.min;
        w.frame();
        w.mouse(141, 160, 700, true);
        w.frame();
        w.mouse(145, 160, 700, true);
        w.frame();
        EXPECT_EQ(bar.Position, c.position);
        EXPECT_EQ(bar.TrackCursor->AbsX, 140 + c.cursorAt);
        // Zero, negative and oversized frequencies all end in the one tick at the start, so the
        // tick loop must not depend on a positive step that fits the range.
        EXPECT_EQ(w.lines().size(), static_cast<size_t>(c.ticks));
        EXPECT_TRUE(w.log.problems().empty());
    }
}

TEST(OrbTrackBar, TheCursorDragsTheValueAndTheDragEndsWithTheButton) {
    BarWorld w;
    TOrbTrackBar& bar = w.add(trackBar(0, 50, 210));
    int32_t scrolls = 0;
    w.form->OnScrollChange = [&](TOrbDxComponent&) { ++scrolls; };
    w.frame();
    // Picking the cursor's own UID starts a drag of the cursor; picking 700 would be a press on
    // the track.
    const int32_t knob = bar.TrackCursor->ButtonUID;
    // Pressed on the cursor's middle (5 in), then moved right in steps.
    w.mouse(145, 155, knob, true);
    w.frame();
    EXPECT_TRUE(bar.Dragging);
    EXPECT_EQ(bar.Position, 0);
    for (int32_t x : {165, 185, 205, 245}) {
        w.mouse(x, 155, knob, true);
        w.frame();
    }
    // From 145 to 245 is 100 pixels, and 100 * 50 / 200 = 25. The cursor keeps the 5 pixels
    // between its edge and the mouse, so it stands at 240.
    EXPECT_EQ(bar.Position, 25);  // 100 pixels of 200
    EXPECT_EQ(bar.TrackCursor->AbsX, 240);
    // Beyond the track's end the step is dropped.
    w.mouse(400, 155, knob, true);
    w.frame();
    // A step past the end is ignored, not clamped: the value stays at 25 and does not jump to 50.
    EXPECT_EQ(bar.Position, 25);
    // Let go away from every part of the bar: the drag is over.
    w.mouse(400, 400, -1, false);
    w.frame();
    // The drag ends with the button wherever the mouse is, unlike the grip bar's, which waits for
    // the mouse to return.
    EXPECT_FALSE(bar.Dragging);
    EXPECT_GE(scrolls, 4);
}

TEST(OrbTrackBar, TheWheelGoesOnlyToAVisibleBarOfAnActiveState) {
    BarWorld w;
    TOrbTrackBar& bar = w.add(trackBar(0, 50, 210));
    bar.PageSize = 5;
    bar.Position = 10;
    int32_t formScrolls = 0;
    w.form->OnScrollUp = [&](TOrbDxComponent&) { ++formScrolls; };
    // Ten rows with two visible leave the form room to scroll, so the wheel has an effect when it
    // goes to the form.
    w.form->ScrollRowCount = 10;
    w.form->ScrollVisibleRows = 2;
    w.form->ScrollPos = 3;
    FrontEnd()->HoverUID = 700;
    w.frame();
    struct Case {
        const char* what;
        int32_t x, y, picked, delta, position, formScrolls;
    };
    // The cases share one bar, so each starts from the value the last one left: 10, then 15 after
    // one page of 5 forward, then 10 again.
    for (const Case c : {Case{"over the bar, forward", 150, 160, 700, 120, 15, 0},
                         Case{"over the bar, back", 150, 160, 700, -120, 10, 0},
                         Case{"over the form only", 150, 300, 700, 120, 10, 1}}) {
        SCOPED_TRACE(c.what);
        formScrolls = 0;
        w.mouse(c.x, c.y, c.picked, false);
        w.view.WheelDelta = c.delta;
        // No frame is drawn between moving the mouse and turning the wheel, so the target has to
        // follow from the mouse's present place.
        ApplyWheelToWindows(w.view, nullptr);
        EXPECT_EQ(bar.Position, c.position);
        EXPECT_EQ(formScrolls, c.formScrolls);
        // The delta is used up whichever widget took it, so the same turn is not applied twice.
        EXPECT_EQ(w.view.WheelDelta, 0);
    }
    // The cursor's hover stays from the last frame it was drawn: a hidden
    // bar, or a bar of a state not shown, does not take the wheel.
    w.mouse(0, 0, -1, false);
    bar.TrackCursor->MouseOver = true;
    EXPECT_EQ(w.list().GetTrackBarUnderMouse(), &bar);
    bar.Hide();
    EXPECT_EQ(w.list().GetTrackBarUnderMouse(), nullptr);
    // The bar is shown again first, so that the last check fails for its game state alone.
    bar.Show();
    bar.SetGameState(stMilitary);
    EXPECT_EQ(w.list().GetTrackBarUnderMouse(), nullptr);
}

TEST(OrbTrackBar, OutsideAMainFormItIsReportedOnceAndNeverUnderTheMouse) {
    BarWorld w;
    auto made = trackBar(0, 50, 210);
    made->SetGameState(stMainMenu);
    TOrbTrackBar& bar = *made;
    w.list().AddComponent(std::move(made));
    w.mouse(150, 160, 700, true);
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_FALSE(bar.CheckOver());
    // Three drawn frames and the direct call above share one report.
    EXPECT_EQ(w.countLines("TOrbTrackBar.CheckOver"), 1);
}

TEST(OrbTrackBar, ReadsItsKeys) {
    WidgetWorld w;
    TDfmLines lines{"object Depth: TOrbTrackBarD",
                    "Left = 4",
                    "Top = 6",
                    "Width = 210",
                    "Height = 20",
                    "trackbarimage = ford.png",
                    "cursordefaultimage = knob.png",
                    "linecolor = 1|2|3|255",
                    "linesize = 0",
                    "min = 10",
                    "max = 5",
                    "frequency = 0",
                    "pagesize = 7",
                    "orientation = trVertical",
                    "tickmarks = tmTopLeft",
                    "hint = Ford depth"};
    TDfmReader reader(lines, 0);
    auto made = TOrbTrackBar::CreateFromDefinition(reader);
    auto& b = static_cast<TOrbTrackBar&>(*made);
    EXPECT_EQ(b.Name, "Depth");
    EXPECT_EQ(b.TrackBarImage, "ford.png");
    EXPECT_EQ(b.GetCursorImage(), "knob.png");
    EXPECT_EQ(b.LineColor, MakeColor(1, 2, 3, 255));
    EXPECT_FALSE(b.ShowTicks);
    EXPECT_EQ(b.Min, 10);  // stored unclamped
    EXPECT_EQ(b.Max, 5);
    EXPECT_EQ(b.Frequency, 0);
    EXPECT_EQ(b.PageSize, 7);
    EXPECT_EQ(b.Orientation, 1);
    // Kind 1 is the one whose ticks hang from the bar's top edge in the tick test, and kind 2 has
    // both edges.
    EXPECT_EQ(b.TickMarks, 1);
    EXPECT_EQ(b.HintTitle, "Ford depth");
    EXPECT_EQ(TOrbTrackBar::ParseTickMarks("tmBoth"), 2);
}

// ---------------------------------------------------------------------------
// Scroll bar

std::unique_ptr<TOrbScrollBar> scrollBar(uint8_t kind) {
    auto bar = std::make_unique<TOrbScrollBar>();
    bar->SetName("Rows");
    bar->Left = 50;
    bar->Top = 200;
    // Kind 0 lies flat, 200 x 16; the other kind stands upright with the two sides swapped.
    bar->SetWidth(kind == 0 ? 200 : 16);
    bar->Height = kind == 0 ? 16 : 200;
    bar->BarKind = kind;
    bar->SetUpArrowDefaultImage("arrow.png");
    bar->SetDownArrowDefaultImage("arrow.png");
    bar->SetCursorDefaultImage("thumb.png");
    return bar;
}

// The cursor's offset is 16 + 148 * pos / (rows - visible), where 148 is the track from 16 to 164.
// With 30 rows, 10 visible and pos 10 this is 16 + 74 = 90. A pos of 99 stops at the end, and with
// no rows to scroll the cursor rests at the start.
TEST(OrbScrollBar, TheCursorShowsTheFormsPositionOnTheTrack) {
    struct Case {
        uint8_t kind;
        int32_t rows, visible, pos, cursorAt;  // cursor offset in the bar
    };
    // A 200-pixel bar with 16-pixel arrows and a 20-pixel cursor: its
    // track runs from 16 to 164.
    for (const Case c : {Case{0, 30, 10, 0, 16}, Case{0, 30, 10, 20, 164}, Case{0, 30, 10, 10, 90},
                         Case{1, 30, 10, 20, 164}, Case{0, 30, 10, 99, 164}, Case{0, 5, 10, 3, 16},
                         Case{0, 10, 10, 0, 16}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.rows) + " pos " +
                     std::to_string(c.pos));
        BarWorld w;
        TOrbScrollBar& bar = w.add(scrollBar(c.kind));
        w.form->ScrollRowCount = c.rows;
        w.form->ScrollVisibleRows = c.visible;
        w.form->ScrollPos = c.pos;
        w.frame();
        w.frame();
        // These ends count from the form's corner, so they include the bar's own Left or Top. The
        // track bar's TrackEnd counts from the bar itself.
        EXPECT_EQ(bar.TrackStart, (c.kind == 0 ? 50 : 200) + 16);
        EXPECT_EQ(bar.TrackEnd, (c.kind == 0 ? 50 : 200) + 164);
        const TOrbGraphicButton& cursor = *bar.ScrollBarCursor;
        if (c.kind == 0) {
            EXPECT_EQ(cursor.AbsX, 100 + 50 + c.cursorAt);
            EXPECT_EQ(cursor.AbsY, 50 + 200);
        } else {
            EXPECT_EQ(cursor.AbsY, 50 + 200 + c.cursorAt);
            EXPECT_EQ(cursor.AbsX, 100 + 50);
        }
        // The second arrow sits at the far end, 200 - 16 = 184; on an upright bar that shift goes
        // into Y and X stays at the bar's edge.
        EXPECT_EQ(bar.DownArrowButton->AbsX, c.kind == 0 ? 100 + 50 + 184 : 150);
    }
}

TEST(OrbScrollBar, AnArrowScrollsOnceAClickHoweverLongItIsHeld) {
    BarWorld w;
    TOrbScrollBar& bar = w.add(scrollBar(0));
    int32_t ups = 0, downs = 0;
    w.form->OnScrollUp = [&](TOrbDxComponent&) { ++ups; };
    w.form->OnScrollDown = [&](TOrbDxComponent&) { ++downs; };
    w.frame();
    const int32_t down = bar.DownArrowButton->ButtonUID;
    for (int i = 0; i < 6; ++i) {
        w.mouse(340, 255, down, true);
        w.frame();
    }
    // Holding the arrow does not repeat: six held frames scroll nothing, and the release scrolls
    // once.
    EXPECT_EQ(downs, 0);
    w.mouse(340, 255, down, false);
    w.frame();
    w.frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    // A press that leaves the arrow before its release is no click.
    const int32_t up = bar.UpArrowButton->ButtonUID;
    w.mouse(155, 255, up, true);
    w.frame();
    // The mouse drops below the 16-pixel bar while still held, so the arrow has lost the press by
    // the time the button goes up.
    w.mouse(155, 290, 700, true);
    w.frame();
    w.mouse(155, 290, 700, false);
    w.frame();
    EXPECT_EQ(ups, 0);
}

TEST(OrbScrollBar, APressOnTheTrackPutsTheCursorsMiddleUnderTheMouse) {
    BarWorld w;
    TOrbScrollBar& bar = w.add(scrollBar(0));
    w.form->ScrollRowCount = 30;
    w.form->ScrollVisibleRows = 10;
    int32_t clicks = 0, changes = 0;
    bar.OnClick = [&](TOrbDxComponent&) { ++clicks; };
    w.form->OnScrollChange = [&](TOrbDxComponent&) { ++changes; };
    w.frame();
    // The track's middle on the screen: 150 + 90 + 10.
    w.mouse(250, 258, 700, true);
    w.frame();
    EXPECT_EQ(clicks, 1);
    // The cursor's left edge goes to 250 - 10 = 240, which is 74 pixels past the track's start at
    // 166: 74 * 20 / 148 = 10.
    EXPECT_EQ(w.form->ScrollPos, 10);
    EXPECT_EQ(bar.ScrollBarCursor->AbsX, 240);
    EXPECT_TRUE(bar.Dragging);
    // Past the track's end the cursor stays at its last place inside.
    w.mouse(330, 258, 700, true);
    // Here the cursor's edge would be at 320, beyond the last place at 314, so the step is dropped
    // and the position stays at 10.
    w.frame();
    EXPECT_EQ(w.form->ScrollPos, 10);
    // 324 - 10 = 314 is exactly the track's end, which still counts as inside and gives the last
    // position, 30 - 10 = 20.
    w.mouse(324, 258, 700, true);
    w.frame();
    EXPECT_EQ(w.form->ScrollPos, 20);
    // Let go: the drag ends with the button and the layout takes over.
    w.mouse(324, 258, 700, false);
    w.frame();
    EXPECT_FALSE(bar.Dragging);
    w.frame();
    EXPECT_EQ(bar.ScrollBarCursor->AbsX, 150 + 164);
    EXPECT_GE(changes, 3);
}

TEST(OrbScrollBar, WithoutARangeAPressGivesPositionZero) {
    // Two ways to have nothing to divide by: 5 rows that all fit in 10, and a 52-pixel bar whose
    // track is 52 - 16 - 16 - 20 = 0 long.
    for (const auto& [rows, width] : std::vector<std::pair<int32_t, int32_t>>{{5, 200}, {30, 52}}) {
        BarWorld w;
        auto made = scrollBar(0);
        made->SetWidth(width);
        TOrbScrollBar& bar = w.add(std::move(made));
        w.form->ScrollRowCount = rows;
        w.form->ScrollVisibleRows = 10;
        // A nonzero start shows that the press really writes 0 and does not just leave the
        // position alone.
        w.form->ScrollPos = 4;
        w.frame();
        w.mouse(150 + 16 + 10, 258, 700, true);
        w.frame();
        EXPECT_EQ(w.form->ScrollPos, 0);
        EXPECT_EQ(bar.ScrollBarCursor->AbsX, 150 + 16);
    }
}

TEST(OrbScrollBar, ReadsItsKeys) {
    WidgetWorld w;
    TDfmLines lines{"object Rows: TOrbScrollBarD",
                    "Left = 4",
                    "Top = 6",
                    "Width = 200",
                    "Height = 16",
                    "kind = sbVertical",
                    "max = 7",
                    "min = 2",
                    "position = 3",
                    "scrollbarbgimage = arrow.png",
                    "uparrowdefaultimage = a.png",
                    "uparrowoverimage = b.png",
                    "downarrowdownimage = c.png",
                    "cursordisaimage = d.png",
                    "hint = Rows of the ledger",
                    "datasetidx = 5"};
    TDfmReader reader(lines, 0);
    auto made = TOrbScrollBar::CreateFromDefinition(reader);
    auto& b = static_cast<TOrbScrollBar&>(*made);
    EXPECT_EQ(b.BarKind, 1);
    // These are the bar's own fields as read from the definition. The cursor tests above work
    // through the form's row count, visible rows and scroll position instead.
    EXPECT_EQ(b.Max, 7);
    EXPECT_EQ(b.Min, 2);
    EXPECT_EQ(b.Position, 3);
    EXPECT_EQ(b.ScrollBarBg->ImageName, "arrow.png");
    // The image keys are handed on to the bar's child buttons, each prefix naming the child and
    // the rest the look.
    EXPECT_EQ(b.UpArrowButton->DefaultImage, "a.png");
    EXPECT_EQ(b.UpArrowButton->OverImage, "b.png");
    EXPECT_EQ(b.DownArrowButton->DownImage, "c.png");
    EXPECT_EQ(b.ScrollBarCursor->DisaImage, "d.png");
    // The hint goes to the cursor button, the part that shows it under the mouse.
    EXPECT_EQ(b.ScrollBarCursor->HintTitle, "Rows of the ledger");
    EXPECT_EQ(b.DataSetIdx, 5);
}

}  // namespace
