// The tutorial window on the demo's form: where a page puts the window and
// its extra picture, paging through consecutive tutorial messages, the
// arrows, a window without a selected message, and the per-frame refresh
// while a button or Ctrl is held.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MsgWorld.h"
#include "foundation/UGlobClasses.h"
#include "gui/UGUIControls.h"
#include "gui/UGUITutorWin.h"
#include "settings/USettings.h"

namespace {

TEST(TutorExtraPicture, TheTextPlacesThePictureOnTheScreenOrTheMap) {
    struct Case {
        const char* text;
        int32_t zoom;
        bool shown;
        int32_t x, y;
    };
    // A screen of 1024 x 768 whose view is scrolled by (-50, -120).
    const Case cases[] = {
        {"TutorPointer.png -100 50", 100, true, 924, 50},
        {"TutorPointer.png 30 -18", 100, true, 30, 750},
        {"TutorPointer.png 100 200 MAP", 100, true, 50, 80},
        {"TutorPointer.png 150 320 MAP", 50, true, 0, 50},
        {"TutorPointer.png -10 20 ELSEWHERE", 100, true, -10, 20},
        {"NULL", 100, false, 0, 0},
        {"", 100, false, 0, 0},
        {"TutorPointer.png 10", 100, false, 0, 0},
    };
    for (const Case& c : cases) {
        TTutorPicture p;
        ASSERT_EQ(TutorExtraPicture(c.text, 1024, 768, -50, -120, c.zoom, nullptr, p), c.shown)
            << c.text;
        if (!c.shown) continue;
        EXPECT_EQ(p.Name, "TutorPointer.png") << c.text;
        EXPECT_EQ(p.X, c.x) << c.text;
        EXPECT_EQ(p.Y, c.y) << c.text;
    }
    // The mouse in place of the text's point still counts from the edges.
    const TPoint mouse{-5, 7};
    TTutorPicture p;
    ASSERT_TRUE(TutorExtraPicture("TutorPointer.png -100 50", 1024, 768, 0, 0, 100, &mouse, p));
    EXPECT_EQ(p.X, 1019);
    EXPECT_EQ(p.Y, 7);
}

class TutorWin : public guitest::MsgWorld {
protected:
    TGUITutorWin& window() {
        if (!windows->GUITutorWin) windows->GUITutorWin = std::make_unique<TGUITutorWin>();
        return static_cast<TGUITutorWin&>(*windows->GUITutorWin);
    }
    // A tutorial page: its title, the position code and the extra picture.
    TGameEvent& page(const std::string& title, const std::string& code = "",
                     const std::string& picture = "NULL") {
        TGameEvent& e = msg(TutorPageKind, -1, 0, 2, title);
        e.FlavorText = title + " text";
        e.Name1 = picture;
        e.Name3 = code;
        return e;
    }
    void select(const TGameEvent& e) { game().SelMessage = std::make_shared<const TGameEvent>(e); }
    void open(const TGameEvent& e) {
        select(e);
        window();
        GameStates().SetTutorWin(true);
    }
    static TOrbMainForm& tutorForm() { return form("GUITutorWin"); }
    static bool disabled(const char* name) {
        return button(std::string("GUITutorWin.") + name).IsDisabled();
    }
};

TEST_F(TutorWin, APagePlacesTheWindowAndTheSameCodeKeepsItsOffsets) {
    TGameEvent& first = page("First", "5");
    page("Second", "5");
    page("Third", "x");  // not a number: the top left corner
    open(first);
    ASSERT_TRUE(GameStates().IsTutorWin());
    EXPECT_EQ(tutorForm().Anchor, aaDownRight);
    EXPECT_EQ(tutorForm().Left, 0);
    EXPECT_EQ(tutorForm().Top, 0);
    EXPECT_EQ(caption("GUITutorWin.lbTitle"), "First");
    EXPECT_EQ(caption("GUITutorWin.lbText"), "First text");
    tutorForm().Left = -40;
    tutorForm().Top = -30;
    window().OnClickNext();
    EXPECT_EQ(caption("GUITutorWin.lbTitle"), "Second");
    EXPECT_EQ(tutorForm().Anchor, aaDownRight);
    EXPECT_EQ(tutorForm().Left, -40);
    EXPECT_EQ(tutorForm().Top, -30);
    window().OnClickNext();
    EXPECT_EQ(tutorForm().Anchor, aaTopLeft);
    EXPECT_EQ(tutorForm().Left, 0);
    // An arrow moves the window to the place its data-set index names.
    window().OnClickArrow(button("GUITutorWin.btnArrowRight"));
    EXPECT_EQ(tutorForm().Anchor, aaCenterRight);
}

TEST_F(TutorWin, PagingStopsAtTheFirstPageAndBeforeAnotherKindOfMessage) {
    msg(191, -1, 0, 1, "Before the lessons");
    TGameEvent& first = page("First");
    page("Second");
    msg(23, -1, 0, 2, "A battle");
    open(first);
    EXPECT_TRUE(disabled("btnLeft"));
    EXPECT_FALSE(disabled("btnRight"));
    window().OnClickPrevious();  // a stale click: the page stays
    EXPECT_EQ(caption("GUITutorWin.lbTitle"), "First");
    window().OnClickNext();
    EXPECT_EQ(caption("GUITutorWin.lbTitle"), "Second");
    EXPECT_FALSE(disabled("btnLeft"));
    EXPECT_TRUE(disabled("btnRight"));
    window().OnClickNext();
    EXPECT_EQ(caption("GUITutorWin.lbTitle"), "Second");
    EXPECT_EQ(game().SelMessage->Title, "Second");
}

TEST_F(TutorWin, TheExtraPictureStandsAtItsScreenPointWhereverTheWindowIs) {
    TGameEvent& e = page("Pointer", "5", "TutorPointer.png -100 50");
    open(e);
    TOrbGraphicButton& extra = button("GUITutorWin.btnExtraImage");
    EXPECT_EQ(extra.DefaultImage, "TutorPointer.png");
    tutorForm().UpdatePosition();
    EXPECT_EQ(tutorForm().AbsX + extra.Left, 1920 - 100);
    EXPECT_EQ(tutorForm().AbsY + extra.Top, 50);
    // Moved by an arrow, the picture keeps its place on the screen.
    window().OnClickArrow(button("GUITutorWin.btnArrowLeft"));
    tutorForm().UpdatePosition();
    EXPECT_EQ(tutorForm().AbsX + extra.Left, 1920 - 100);
    EXPECT_EQ(tutorForm().AbsY + extra.Top, 50);

    // A "NULL" third text shows none.
    window().OnClickArrow(button("GUITutorWin.btnArrowTop"));
    select(page("Plain"));
    window().Update();
    EXPECT_TRUE(GUIBlankPicture(extra.DefaultImage));
}

TEST_F(TutorWin, WithoutASelectedMessageNothingIsShownAndNothingPages) {
    page("First");
    page("Second");
    window();
    GameStates().SetTutorWin(true);
    ASSERT_TRUE(GameStates().IsTutorWin());
    EXPECT_EQ(caption("GUITutorWin.lbTitle"), " ");
    EXPECT_EQ(caption("GUITutorWin.lbText"), " ");
    EXPECT_TRUE(disabled("btnLeft"));
    EXPECT_TRUE(disabled("btnRight"));
    window().OnClickNext();
    EXPECT_FALSE(game().SelMessage);
}

TEST_F(TutorWin, TheFrameRefreshRunsOnlyWhileAButtonOrCtrlIsHeld) {
    open(page("First"));
    const int32_t updates = window().Updates;
    TRenderInfos frame;
    frame.LastKeyDown = 'A';
    windows->UpdateDynComponents(frame);
    EXPECT_EQ(window().Updates, updates);
    frame.CtrlDown = 1;
    windows->UpdateDynComponents(frame);
    EXPECT_EQ(window().Updates, updates + 1);
    frame.CtrlDown = 0;
    frame.MouseHeld = 1;
    windows->UpdateDynComponents(frame);
    EXPECT_EQ(window().Updates, updates + 2);
}

// A press held longer than the refresh's threshold: the export refreshes
// the window before the widgets look at the mouse, in every frame the
// button is held and in the first one after the release (the renderer
// measured the hold before it).
TEST_F(TutorWin, AClickHeldWhileTheFrameRefreshRunsStillTurnsThePage) {
    TGameEvent& first = page("First");
    page("Second");
    open(first);
    TOrbGraphicButton& next = button("GUITutorWin.btnRight");
    ASSERT_NE(next.ButtonUID, -1);
    game().MouseOverUID = next.ButtonUID;
    TRenderInfos held;
    held.MouseHeld = 1;
    game().ButtonsDown = 1;
    for (int32_t frame = 0; frame < 3; ++frame) {
        windows->UpdateDynComponents(held);
        next.CheckButtonStatus();
    }
    EXPECT_EQ(caption("GUITutorWin.lbTitle"), "First");
    game().ButtonsDown = 0;
    windows->UpdateDynComponents(held);
    next.CheckButtonStatus();
    EXPECT_EQ(caption("GUITutorWin.lbTitle"), "Second");
}

}  // namespace
