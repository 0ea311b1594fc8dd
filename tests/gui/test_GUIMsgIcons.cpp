// The message detail window and the message icons on the demo's forms:
// what the detail shows of the selected message, which messages wait as
// icons, the next-stack icon, and what a click on an icon opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MsgWorld.h"
#include "foundation/UGameValueTexts.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIMsgDetail.h"
#include "gui/UGUIMsgIcons.h"
#include "shell/UFrontServiceShell.h"

namespace {

// Opens the detail window by hand: a test picks a message with select(), calls Update() and reads
// the captions and pictures back from the form's widgets.
class MsgDetail : public guitest::MsgWorld {
protected:
    TGUIMsgDetail& detail() {
        // Made on first use and then kept in the registry, so repeated calls reach the same
        // window. The cast holds only while nothing else has filled this slot with another window
        // type.
        if (!windows->GUIMsgDetail) windows->GUIMsgDetail = std::make_unique<TGUIMsgDetail>();
        return static_cast<TGUIMsgDetail&>(*windows->GUIMsgDetail);
    }
    // Stores a copy of the event, so every field the window should show must be set before this
    // call; a later change of e does not reach SelMessage.
    void select(TGameEvent& e) { game().SelMessage = std::make_shared<const TGameEvent>(e); }
};

TEST_F(MsgDetail, ShowsTheSelectedMessageWithTheDateOfTheTurnPlayed) {
    TGameEvent& first = msg(191, 2, 0, 2, "First title");
    first.Name1 = "MsgDetailPicture.png";
    first.FlavorText = "Smoke over the pass.";
    game().Turn = 7;
    select(first);
    detail().Update();
    EXPECT_EQ(caption("GUIMsgDetail.lbTitle"), "First title");
    EXPECT_EQ(caption("GUIMsgDetail.lbText"), "Smoke over the pass.");
    EXPECT_EQ(caption("GUIMsgDetail.lbDate"), TurnToDateText(7, true));
    EXPECT_EQ(widget<TOrbImage>("GUIMsgDetail.imgPicture").ImageName, "MsgDetailPicture.png");
    EXPECT_EQ(widget<TOrbImage>("GUIMsgDetail.imgBack").ImageName, keshan->GetEventBackImage());

    // No picture: the one shown stays.
    select(msg(191, 2, 0, 2, "Second title"));
    // The turn moves on so that the new date proves the second Update() ran in full, although the
    // picture stays the same.
    game().Turn = 8;
    detail().Update();
    EXPECT_EQ(caption("GUIMsgDetail.lbTitle"), "Second title");
    EXPECT_EQ(widget<TOrbImage>("GUIMsgDetail.imgPicture").ImageName, "MsgDetailPicture.png");
    EXPECT_EQ(caption("GUIMsgDetail.lbDate"), TurnToDateText(8, true));

    // No selected message: nothing changes.
    game().SelMessage.reset();
    detail().Update();
    EXPECT_EQ(caption("GUIMsgDetail.lbTitle"), "Second title");
}

TEST_F(MsgDetail, AFactionWithoutEventBackgroundIsLoggedAndKeepsTheFormSize) {
    game().PlayerFaction = faction(forcestest::Tamrik);
    // The log line checked below depends on this faction having a blank event background, so the
    // test stops here if the data ever gives it one.
    ASSERT_TRUE(GUIBlankPicture(game().PlayerFaction->GetEventBackImage()));
    const int32_t width = form("GUIMsgDetail").Width;
    select(msg(191));
    detail().Update();
    EXPECT_EQ(lines("doesn't have an EventBackImg"), 1);
    EXPECT_EQ(form("GUIMsgDetail").Width, width);
}

// Fills the icon window from the game's messages. Listed holds positions in the message list, and
// each button's Tag holds a position in Listed.
class MsgIcons : public guitest::MsgWorld {
protected:
    TGUIMsgIcons& icons() {
        if (!windows->GUIMsgIcons) windows->GUIMsgIcons = std::make_unique<TGUIMsgIcons>();
        return static_cast<TGUIMsgIcons&>(*windows->GUIMsgIcons);
    }
    // Control names count from 1 while tags count from 0: icon(1) carries Tag 0.
    static TOrbGraphicButton& icon(int32_t n) {
        return button("GUIMsgIcons.btnMsg" + std::to_string(n));
    }
};

TEST_F(MsgIcons, ThreeTurnReportsGiveOneIconAndTheOthersAreRead) {
    TGameEvent& a = msg(97, -1, 0, 2);
    TGameEvent& b = msg(97, -1, 0, 2);
    msg(191, 1, 0, 1);  // no detail: no icon
    TGameEvent& c = msg(97, -1, 0, 2);
    icons().Update();
    // Only the first of the three reports, at position 0, waits as an icon; the two later ones are
    // marked as read by the same Update().
    EXPECT_EQ(icons().Listed, (std::vector<int32_t>{0}));
    EXPECT_FALSE(a.Shown);
    EXPECT_TRUE(b.Shown);
    EXPECT_TRUE(c.Shown);
    EXPECT_EQ(icon(1).Tag, 0);
    EXPECT_EQ(icon(1).DefaultImage, "MessagePopup_System_ON.png");
    EXPECT_TRUE(icon(1).RawHint);
}

TEST_F(MsgIcons, TwelveWaitingShowTheFirstEight) {
    for (int32_t i = 0; i < 12; ++i) msg(191, i % 8, 0, 2, "Waiting " + std::to_string(i));
    icons().Update();
    // All twelve stay listed though only eight buttons exist, so buttons 1 to 8 carry tags 0 to 7
    // and the last four messages have no button yet.
    EXPECT_EQ(icons().Listed.size(), 12u);
    for (int32_t n = 1; n <= 8; ++n) EXPECT_EQ(icon(n).Tag, n - 1);
    EXPECT_EQ(form("GUIMsgIcons").BackImage, "MessagePanelPopup_8.png");
    // The eighth button has tag 7, and the titles count from 0, hence "Waiting 7".
    EXPECT_NE(icon(8).HintTitle.find("Waiting 7"), std::string::npos);
}

TEST_F(MsgIcons, NothingWaitingOffersTheNextIdleStackOrNothing) {
    msg(191, 1, 0, 2).Shown = true;  // read already
    icons().Update();
    // The one-icon panel is used even when no icon is filled.
    EXPECT_EQ(form("GUIMsgIcons").BackImage, "MessagePanelPopup_1.png");
    for (int32_t n = 1; n <= 8; ++n) EXPECT_FALSE(icon(n).HasImages) << n;

    stack(1);
    icons().Update();
    // This tag marks the stack offer and is not a position in Listed, which is why a click has to
    // tell the two apart.
    EXPECT_EQ(icon(1).Tag, TGUIMsgIcons::NextLandTag);
    EXPECT_EQ(icon(1).DefaultImage, "MessagePopup_Move_ON.png");
    EXPECT_NE(icon(1).HintTitle.find("strGUIMSG_NextLand"), std::string::npos);

    // A tutorial lists no message, but still offers the stack.
    msg(191, 1, 0, 2);
    game().IsTutorial = true;
    icons().Update();
    EXPECT_TRUE(icons().Listed.empty());
    EXPECT_EQ(icon(1).Tag, TGUIMsgIcons::NextLandTag);
}

TEST_F(MsgIcons, AClickOpensTheDetailCentringOnlyWithARegion) {
    // A plain window is enough here, since only the state and the selected message are checked;
    // detail() must not be called on it because of its cast.
    windows->GUIMsgDetail = std::make_unique<TGUIWindow>();
    list();
    msg(191, -1, 0, 2, "No region");
    msg(191, 6, 0, 2, "Region six");
    icons().Update();
    // Tag 0 leads to Listed[0] and so to message 0. The click also refreshes the icons, so the
    // same button then stands for the second message.
    icons().OnClickIcon(icon(1));
    EXPECT_TRUE(GameStates().IsGUIMsgDetail());
    ASSERT_TRUE(game().SelMessage);
    EXPECT_EQ(game().SelMessage->Title, "No region");
    EXPECT_EQ(game().MapCenterTarget[0], -1);
    // Read: the icon has gone.
    EXPECT_EQ(icons().Listed, (std::vector<int32_t>{1}));

    icons().OnClickIcon(icon(1));  // the second message replaces the first
    EXPECT_TRUE(GameStates().IsGUIMsgDetail());
    EXPECT_EQ(game().SelMessage->Title, "Region six");
    EXPECT_EQ(game().MapCenterTarget[0], 160);
    EXPECT_TRUE(icons().Listed.empty());

    icon(2).Tag = 40;  // a position past the list: nothing
    // Cleared first, because the message of the previous click would otherwise still be selected
    // and hide the result.
    game().SelMessage.reset();
    icons().OnClickIcon(icon(2));
    EXPECT_FALSE(game().SelMessage);
}

// The front end's side of the seam the host calls once a turn is resolved.
TEST_F(MsgIcons, AResolvedTurnEmptiesTheOutlinerRewindsTheListAndRefills) {
    InstallShellFrontService();
    // Twelve messages and the one below make the 13 on the bar, but only the one below waits as an
    // icon.
    messages(12);
    msg(191, 2, 0, 2);
    bar();
    list();
    icons();
    // A position other than 0, so that the rewind can be seen.
    form("GUIMsgCat").ScrollPos = 5;
    windows->GUIArmyOutliner = std::make_unique<TGUIWindow>();
    FrontService().TurnResolved();
    EXPECT_EQ(windows->GUIArmyOutliner->GroupClears, 1);
    EXPECT_EQ(list().ScrollPos(), 0);
    EXPECT_EQ(icons().Listed.size(), 1u);
    EXPECT_EQ(caption("GUIMsgBar.btnNumMsg1"), "13");
    // Without an outliner (its window not made) the rest still happens.
    windows->GUIArmyOutliner.reset();
    // The earlier message was never opened, so it still waits and the count rises to two.
    msg(191, 3, 0, 2);
    FrontService().TurnResolved();
    EXPECT_EQ(icons().Listed.size(), 2u);
    // The front service is global, so it is taken out again before other tests run.
    InstallFrontService(nullptr);
}

}  // namespace
