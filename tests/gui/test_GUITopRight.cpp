// The top right bar: date and clock, the three buttons, their silence while
// a turn is resolved, and a form that lacks controls.
#include <gtest/gtest.h>

#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "gui/BarsWorld.h"
#include "gui/UGUITopRight.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/front/Window.h"

namespace {

// Checks the top right bar on forms that are complete or lack some labels. lay builds the form and
// bar() builds the window with a clock the test controls, in that order; Update then wires the
// buttons once and writes date and time each time. Clicks are judged by their traces: sounds and
// state changes recorded by the fixture, and the game's OrdersSaved flag. Marking the host busy is
// what silences the buttons.
class TopRight : public guitest::BarsWorld {
protected:
    // The whole form, or the form without its optional labels.
    void lay(bool full = true, bool withDate = true) {
        TOrbMainForm& f = form("GUITopRight");
        for (const char* b : {"btn_act_EndTurn", "btn_act_SaveTurn", "btn_act_MainMenu"})
            button(f, b);
        if (withDate) label(f, "lb_Date");
        if (!full) return;
        for (const char* l : {"lb_DateShadow", "lbClocktime", "lbClocktimeShadow"}) label(f, l);
    }
    std::unique_ptr<TGUITopRight> bar() {
        auto w = std::make_unique<TGUITopRight>();
        // The lambda reads the fixture's fields at each call, so a test can change the time after
        // the window is built. It captures this, so the window must not outlive the fixture.
        w->Clock = [this](int32_t& h, int32_t& m) { h = hours, m = minutes; };
        return w;
    }
    const std::string& caption(const char* name) {
        return find<TOrbLabel>(std::string("GUITopRight.") + name).Caption;
    }
    // Single digits by default, so the clock has to pad both fields: 0 and 5 give "00:05".
    int32_t hours = 0, minutes = 5;
};

TEST_F(TopRight, ShowsTheTurnsDateAndTheClockInTwoDigitFields) {
    lay();
    auto w = bar();
    game->Turn = 7;
    w->Update();
    const std::string date = TurnToDateText(7, true);
    // Guards the comparisons below, which would also hold if both texts were empty.
    EXPECT_FALSE(date.empty());
    EXPECT_EQ(caption("lb_Date"), date);
    EXPECT_EQ(caption("lb_DateShadow"), date);
    EXPECT_EQ(caption("lbClocktime"), "00:05");
    EXPECT_EQ(caption("lbClocktimeShadow"), "00:05");
    hours = 19, minutes = 9;
    game->Turn = 8;
    w->Update();
    EXPECT_EQ(caption("lbClocktime"), "19:09");
    EXPECT_EQ(caption("lb_Date"), TurnToDateText(8, true));
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(TopRight, AFormWithoutTheOptionalLabelsStillShowsTheDate) {
    lay(false);
    // The window is gone at the end of this statement; the caption can still be read because the
    // labels belong to the form.
    bar()->Update();
    EXPECT_EQ(caption("lb_Date"), TurnToDateText(game->Turn, true));
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(TopRight, AMissingDateLabelIsLoggedOnceOverManyRefreshesAndStopsTheRefresh) {
    lay(true, false);
    auto w = bar();
    // Many refreshes, as in a running game, show that the missing label is not logged again each
    // frame.
    for (int frame = 0; frame < 60; ++frame) w->Update();
    EXPECT_EQ(missingLines("GUITopRight.lb_Date"), 1);
    // The clock comes after the date: not reached.
    EXPECT_EQ(caption("lbClocktime"), "");
}

TEST_F(TopRight, ButtonsDoNothingWhileTheHostResolvesATurn) {
    lay();
    auto w = bar();
    w->Update();
    HostOf(*game).SetBusy(true);
    const bool saved = game->OrdersSaved;
    for (const char* b : {"btn_act_EndTurn", "btn_act_SaveTurn", "btn_act_MainMenu"})
        click(find(std::string("GUITopRight.") + b));
    EXPECT_EQ(calls("Sound"), 0);
    EXPECT_EQ(calls("ToState"), 0);
    EXPECT_EQ(game->OrdersSaved, saved);
    HostOf(*game).SetBusy(false);
    // The same click works once the host is free, so the silence above came from the busy state
    // and not from a button left unwired.
    click(find("GUITopRight.btn_act_MainMenu"));
    EXPECT_EQ(calls("ToState 1"), 1);
    EXPECT_EQ(calls("Sound $sndTick"), 1);
}

TEST_F(TopRight, CtrlWithTheSaveButtonAsksForANameInsteadOfMarkingTheOrdersSaved) {
    lay();
    game->GameFile = tmp / "Zyv/Saves/Demo/Demo~KSH.trn";
    auto w = bar();
    w->Update();
    // Ctrl goes first: the flag must stay false after that click and turn true after the plain
    // one.
    for (const bool ctrl : {true, false}) {
        SCOPED_TRACE(ctrl);
        game->OrdersSaved = false;
        view.LastShift = ctrl ? plat::front::ssCtrl : 0;
        click(find("GUITopRight.btn_act_SaveTurn"));
        EXPECT_EQ(game->OrdersSaved, !ctrl);
    }
    EXPECT_EQ(calls("Sound $sndTick"), 2);
}

TEST_F(TopRight, TheButtonsAreWiredAgainAfterUnInit) {
    lay();
    auto w = bar();
    w->Update();
    auto& end = find("GUITopRight.btn_act_EndTurn");
    EXPECT_EQ(end.HintTitle, Localize("NextTurn"));
    // The wiring is stripped by hand, so whatever the next Update restores would show.
    end.OnClick = nullptr;
    end.HintTitle.clear();
    w->Update();
    EXPECT_FALSE(end.OnClick) << "still initialised: not wired again";
    w->UnInit();
    w->Update();
    EXPECT_TRUE(end.OnClick);
    EXPECT_EQ(end.HintTitle, Localize("NextTurn"));
}

}  // namespace
