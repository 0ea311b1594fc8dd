// The message bar and the message list on the demo's forms: counts by
// category, the bar's open and close clicks, the list's filter, page and
// rows, the names it marks, the clicks on its rows and the window each kind
// of message opens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MsgWorld.h"
#include "factionmods/UBattleSummary.h"
#include "foundation/UFileParser.h"
#include "settings/USettings.h"

namespace {

using guitest::MsgWorld;

// Puts messages of chosen kind, region, category and text into the demo world, opens the bar or
// the list through the game states, and checks what the widgets show. Clicks are made by calling
// the handlers with the button concerned, and their effect is read from the states and from the
// game object. Bar and list share the game's current category, and the list's filter leaves its
// result in MsgIndexes, from which the rows are filled. The last tests put plain windows in the
// places of the detail windows, so that they check which state a message enters and not what is
// drawn there.
class MsgBar : public MsgWorld {};

// The 150 messages go to the second button and show as 99. Category 7 has no button of its own
// among six and counts on the last, while a message without category counts on the first.
TEST_F(MsgBar, CountsStopAt99AndFoldCategoriesOutsideTheButtons) {
    for (int32_t i = 0; i < 150; ++i) msg(191, -1, 1);
    msg(191, -1, 7);  // forced category 7: the sixth button's
    msg(9999);        // a kind outside the table: no category, the first button's
    msg(194, -1, 0);  // kind 194: category 3
    EXPECT_EQ(bar().CategoryCount, 6);
    // Opening the bar fills its number buttons, so the messages have to be there before.
    GameStates().SetGUIMsgBar(true);
    const std::vector<std::string> counts = {"1", "99", "0", "1", "0", "1"};
    for (int32_t n = 1; n <= 6; ++n)
        EXPECT_EQ(caption("GUIMsgBar.btnNumMsg" + std::to_string(n)), counts[size_t(n - 1)]) << n;
}

// The bar reads its count from storage value 0 of its form, the list from value 1. A text that is
// no number gives 1, as 0 does.
TEST_F(MsgBar, AFormsCategoryCountIsHeldToOneToSix) {
    const std::pair<const char*, int32_t> cases[] = {{"0", 1}, {"abc", 1}, {"7", 6}, {"3", 3}};
    for (const auto& [value, count] : cases) {
        form("GUIMsgBar").StorageVal[0] = value;
        form("GUIMsgCat").StorageVal[1] = value;
        // New windows are made in each pass, because the count is read when a window is made.
        TGUIMsgBar b;
        TGUIMsgCat c;
        EXPECT_EQ(b.CategoryCount, count) << value;
        EXPECT_EQ(c.CategoryCount, count) << value;
    }
    // Three of the four values are out of range and two windows read each, which gives six lines;
    // "3" logs nothing.
    EXPECT_EQ(lines("Category count out of range (1 to 6), taken as:"), 6);
    // One button: every message counts on it.
    msg(191, -1, 4);
    msg(191, -1, 0);
    // With a single button category 4 folds down to it, and category 0 is there already.
    EXPECT_EQ(MsgCategoryCounts(1)[0], 2);
}

// Walks through the clicks in one sequence, where each step starts from the state the one before
// has left.
TEST_F(MsgBar, TheSameButtonOpensAndClosesAnotherSwitchesAndAfterUnInitOneOpens) {
    messages(3);
    list();
    bar();
    GameStates().SetGUIMsgBar(true);
    bar().OnClickCategory(button("GUIMsgBar.btnMsgCat2"));
    EXPECT_TRUE(GameStates().IsGUIMsgCat());
    EXPECT_FALSE(GameStates().IsState(stGUIMsgBar));
    // Buttons are numbered from 1 and categories from 0, so button 2 stands for category 1.
    EXPECT_EQ(game().MsgCategory, 1);
    EXPECT_FALSE(list().ClosedByUser);

    bar().OnClickCategory(button("GUIMsgBar.btnMsgCat4"));  // another: switches
    EXPECT_TRUE(GameStates().IsGUIMsgCat());
    EXPECT_EQ(game().MsgCategory, 3);
    // OpenCategory keeps the button's number, not the category: 4 here, against 3 in the game
    // object. It is -1 when no list is open.
    EXPECT_EQ(bar().OpenCategory, 4);

    bar().OnClickCategory(button("GUIMsgBar.btnMsgCat4"));  // the same: closes
    EXPECT_FALSE(GameStates().IsGUIMsgCat());
    EXPECT_EQ(bar().OpenCategory, -1);

    GameStates().SetGUIMsgBar(true);
    bar().OnClickCategory(button("GUIMsgBar.btnMsgCat1"));
    GameStates().SetGUIMsgCat(false);
    GameStates().SetGUIMsgBar(true);
    // The list was closed through the states, without a click on the bar. After Hide, the click on
    // the button used last must open the list and not be taken for the second click that closes
    // it.
    bar().Hide();  // un-initialised with the list closed
    bar().OnClickCategory(button("GUIMsgBar.btnMsgCat1"));
    EXPECT_TRUE(GameStates().IsGUIMsgCat());
}

// Needs no world, as both functions are static. No texts are loaded, so the key itself comes back
// and can be compared. Numbers outside the known categories, negative ones too, get the texts for
// no filter.
TEST(MsgBarTexts, HintsAndTitlesByCategory) {
    const std::pair<int32_t, std::pair<const char*, const char*>> cases[] = {
        {0, {"strMsgFilter0Hint", "strGUIMsgCat0"}},
        {7, {"strMsgFilter7Hint", "strGUIMsgCat7"}},
        {8, {"strMsgNoFilterHint", "strGUIMsgCatAll"}},
        {12, {"strMsgNoFilterHint", "strGUIMsgCatAll"}},
        {-1, {"strMsgNoFilterHint", "strGUIMsgCatAll"}},
    };
    for (const auto& [category, keys] : cases) {
        EXPECT_EQ(TGUIMsgBar::GetCategoryHint(category), keys.first) << category;
        EXPECT_EQ(TGUIMsgBar::GetCategoryTitle(category), keys.second) << category;
    }
}

class MsgList : public MsgWorld {
protected:
    // Clears the mark of a list closed by the player before it opens the list, so that an earlier
    // close has no effect.
    void open() {
        list().ClosedByUser = false;
        GameStates().SetGUIMsgCat(true);
    }
    static std::string row(int32_t n) { return caption("GUIMsgCat.lbMsg" + std::to_string(n)); }
};

// Twenty messages less a page of eight give 12 as the last possible start. The position 15 is
// brought back to it, so the rows show messages 13 to 20.
TEST_F(MsgList, APageOfEightAtScroll15Of20ShowsTheLastEight) {
    messages(20);
    list();
    form("GUIMsgCat").ScrollPos = 15;
    open();
    EXPECT_EQ(form("GUIMsgCat").ScrollPos, 12);
    EXPECT_EQ(row(1).rfind("13/20 Message 13", 0), 0u) << row(1);
    EXPECT_EQ(row(8).rfind("20/20 Message 20", 0), 0u) << row(8);
    // The tag is the message's position counted from 0, so the row that reads 13/20 carries 12.
    EXPECT_EQ(button("GUIMsgCat.btnMsg1").Tag, 12);
    list().OnScrollForward();  // at the end: nothing
    EXPECT_EQ(form("GUIMsgCat").ScrollPos, 12);
    list().OnScrollBack();
    // One click back moves by three rows, not by a page: from 12 to 9, and row 1 then shows
    // message 10.
    EXPECT_EQ(form("GUIMsgCat").ScrollPos, 9);
    EXPECT_EQ(row(1).rfind("10/20 ", 0), 0u);
}

TEST_F(MsgList, TheShownCategorysButtonShowsAllAgainAndTheCountsFollow) {
    msg(191);
    msg(192);  // category 1
    msg(192);
    open();
    EXPECT_EQ(game().MsgIndexes.Count(), 3);
    list().OnClickCategory(button("GUIMsgCat.btnMsgCat2"));
    EXPECT_EQ(game().MsgCategory, 1);
    EXPECT_EQ(game().MsgIndexes.Count(), 2);
    EXPECT_TRUE(button("GUIMsgCat.btnMsgCat2").Checked);
    EXPECT_EQ(caption("GUIMsgCat.lbTitle"), "strGUIMsgCat1");
    EXPECT_EQ(caption("GUIMsgCat.btnNumMsg2"), "2");
    // The rows past the shown ones are blank and click nothing.
    EXPECT_EQ(row(3), " ");
    // A handler left from an earlier, longer page would let a blank row open a message.
    EXPECT_FALSE(button("GUIMsgCat.btnMsg3").OnClick);
    list().OnClickCategory(button("GUIMsgCat.btnMsgCat2"));
    // Category 8 stands for no filter. The second click on the button of the shown category goes
    // back to it and does not close the list, as the bar's would.
    EXPECT_EQ(game().MsgCategory, 8);
    EXPECT_EQ(game().MsgIndexes.Count(), 3);
}

TEST_F(MsgList, DebugMessagesOnlyWithFullDebug) {
    msg(191);
    msg(9);
    open();
    EXPECT_EQ(game().MsgIndexes.Count(), 1);
    Settings().FullDebug = true;
    // The list has to be updated after the change of the setting, since the filter runs during the
    // update.
    list().Update();
    EXPECT_EQ(game().MsgIndexes.Count(), 2);
}

TEST_F(MsgList, HintsByRegionDetailAndDescription) {
    // The sign \xA4 is the place where the region's name is put in. The aliases have to be known
    // before the list opens, because the hints are made while the rows are filled.
    TFileParser::AddAlias("strGUIMsgCenter", "Centre on \xA4");
    TFileParser::AddAlias("evt_DescRaid", "The raiders came by night.");
    msg(191, 3);                       // a region
    msg(191, -1, 0, 2);                // a detail, no region
    msg(191);                          // neither
    msg(27, -1, 0, 1, "evt_01_Raid");  // a scripted message with a description
    msg(27, -1, 0, 1, "strAb");        // a key too short for one
    open();
    auto hint = [](int32_t n) { return button("GUIMsgCat.btnMsg" + std::to_string(n)).HintTitle; };
    EXPECT_EQ(hint(1), "Centre on Region 3");
    EXPECT_EQ(hint(2), "Click to get details on this message.");
    EXPECT_EQ(hint(3), "strGUIMsgNoCenter");
    // The key evt_01_Raid leads to the description evt_DescRaid. The description comes first, and
    // the usual hint follows after two separators.
    EXPECT_EQ(hint(4), "The raiders came by night.\xA7\xA7strGUIMsgNoCenter");
    EXPECT_EQ(hint(5), "strGUIMsgNoCenter");
    EXPECT_EQ(widget<TOrbImage>("GUIMsgCat.imgLineMsg1").HintTitle, hint(1));
    EXPECT_EQ(button("GUIMsgCat.btnMsg1").DefaultImage, "MessageFiltersPanel_Event.png");
}

TEST_F(MsgList, RegionAndFactionNamesAreMarkedWhereTheTextHoldsThem) {
    // The name is taken from the faction, so the marked text fits whatever the demo world calls
    // it.
    const std::string orvali = faction(forcestest::Orvali)->GetName();
    TGameEvent& e = msg(191, 3, 0, 1, "Raid on Region 3 by " + orvali);
    e.OtherFactionUID = forcestest::Orvali;
    msg(191, 5, 0, 1, "Nothing named here");
    open();
    EXPECT_NE(row(1).find("@Emboss=on@Region 3@Emboss=off@"), std::string::npos) << row(1);
    EXPECT_NE(row(1).find("@FontID=5@@shadow=on@" + orvali + "@shadow=off@@FontID=0@"),
              std::string::npos)
        << row(1);
    // The message has a region, but its text does not name it. Nothing is marked, and the region's
    // name is not added either.
    EXPECT_EQ(row(2), "2/2 Nothing named here");
    EXPECT_EQ(label("GUIMsgCat.lbMsg1").RaisedFontId, 5);
}

// A message's second region is marked as its first is; an economic
// impact's spare number is an area, whose namesake region stays plain.
TEST_F(MsgList, TheSecondRegionIsMarkedButNotAnAreasNamesake) {
    // The pattern names Region 4 in plain words, besides the two places filled from the message:
    // Name1 and Value2.
    TFileParser::AddAlias("strEcoImpSupply", "\xA4 of Region 4 sends \xA4 supply");
    msg(191, 3, 0, 1, "From Region 3 to Region 4").Extra1 = 4;
    TGameEvent& eco = msg(110, 3);
    eco.Name1 = "Kettleford";
    eco.Value2 = 12;
    eco.Extra1 = 4;
    open();
    EXPECT_NE(row(1).find("@Emboss=on@Region 3@Emboss=off@"), std::string::npos) << row(1);
    EXPECT_NE(row(1).find("@Emboss=on@Region 4@Emboss=off@"), std::string::npos) << row(1);
    // A mark around Region 4 would break this phrase, so finding it whole shows that the region
    // was left plain.
    EXPECT_NE(row(2).find("Kettleford of Region 4 sends 12"), std::string::npos) << row(2);
}

// The size is set before the list is made. With no rows to fill, the labels keep their captions,
// yet the filter still runs and finds the four messages.
TEST_F(MsgList, APageSizeOfZeroLeavesTheRowsAlone) {
    messages(4);
    form("GUIMsgCat").StorageVal[0] = "0";
    label("GUIMsgCat.lbMsg1").SetCaption("untouched");
    open();
    EXPECT_EQ(row(1), "untouched");
    EXPECT_EQ(game().MsgIndexes.Count(), 4);
}

TEST_F(MsgList, AClickCentresOnTheRegionAndAStalePositionDoesNothing) {
    msg(191, 4);
    msg(191);
    open();
    list().OnClickMessage(button("GUIMsgCat.btnMsg1"));
    ASSERT_TRUE(game().SelMessage);
    EXPECT_EQ(game().SelMessage->RegionUID, 4);
    EXPECT_EQ(game().MapCenterTarget[0], 140);
    EXPECT_EQ(game().MapCenterTarget[1], 240);

    // The target is set to -1 so that any centring by the next click would show.
    game().MapCenterTarget = {-1, -1, -1, -1};
    list().OnClickMessage(button("GUIMsgCat.btnMsg2"));  // no region, no detail
    // The message without region is still selected; only the map stays where it is.
    EXPECT_EQ(game().SelMessage->RegionUID, -1);
    EXPECT_EQ(game().MapCenterTarget[0], -1);

    game().SelMessage.reset();
    // A tag can outlive the list it was made for. With two messages, position 57 must be refused
    // before it is used as an index.
    button("GUIMsgCat.btnMsg1").Tag = 57;  // past the faction's list
    list().OnClickMessage(button("GUIMsgCat.btnMsg1"));
    EXPECT_FALSE(game().SelMessage);
}

TEST_F(MsgList, CloseAndReopen) {
    windows->GUIMsgIcons = std::make_unique<TGUIWindow>();
    open();
    list().OnClickClose();
    EXPECT_FALSE(GameStates().IsGUIMsgCat());
    // The bar comes back when the list closes, provided there is a bar; this test has not asked
    // for one.
    EXPECT_TRUE(GameStates().IsState(stGUIMsgBar) || !windows->GUIMsgBar);
    // Reopen respects the mark that OnClickClose has set. Once the mark is cleared, the same call
    // opens the list.
    list().Reopen();  // closed by the player: stays closed
    EXPECT_FALSE(GameStates().IsGUIMsgCat());
    list().ClosedByUser = false;
    list().Reopen();
    EXPECT_TRUE(GameStates().IsGUIMsgCat());
}

// Fills the slots of the detail windows with plain windows, through pointers to the manager's
// members. Each slot gets a window of its own, and custom reports are switched on for the kinds
// that need them.
class MsgDetailChoice : public MsgList {
protected:
    MsgDetailChoice() {
        for (auto field :
             {&TOrbComponentManager::GUIMsgDetail, &TOrbComponentManager::GUITutorWin,
              &TOrbComponentManager::GUIScoreWin, &TOrbComponentManager::GUIAirBattle,
              &TOrbComponentManager::GUICrisisPlan, &TOrbComponentManager::GUICrisisReport,
              &TOrbComponentManager::GUIAdvBattleReport, &TOrbComponentManager::GUIBattleSummary,
              &TOrbComponentManager::GUICustomReport, &TOrbComponentManager::GUIMsgIcons})
            windows->*field = std::make_unique<TGUIWindow>();
        Settings().inoCustomReports = true;
    }
};

TEST_F(MsgDetailChoice, EachKindOpensItsWindow) {
    TBattleSummary summary;
    // An empty summary written out as text gives the battle report something it can read. The
    // other kinds get the same text as their detail.
    const std::string text = summary.Serialize();
    const std::pair<int32_t, int32_t> cases[] = {
        {23, stGUIBattleSummary}, {65, stScoreWin},      {66, stScoreWin},
        {67, stTutorWin},         {184, stMultiChEvt},   {205, stAirBattle},
        {221, stCrisisPlan},      {223, stCrisisReport}, {97, stGUICustomReport},
        {225, stGUICustomReport}, {191, stGUIMsgDetail},
    };
    for (const auto& [kind, state] : cases) {
        TGameEvent& e = msg(kind, -1, 0, 2);
        e.Detail = text;
        list().ShowMessageDetail(e);
        EXPECT_TRUE(GameStates().IsState(state)) << kind;
        EXPECT_TRUE(e.Shown) << kind;
        // The state is left after each case, so a window that is still open cannot affect the next
        // kind.
        GameStates().OutState(state);
    }
    EXPECT_EQ(GameStates().CustomReportKind, 0);  // left again
    // There are eleven cases, and each must update the icons at least once.
    EXPECT_GE(windows->GUIMsgIcons->Updates, 11);
}

TEST_F(MsgDetailChoice, AnUnreadableBattleOrAMissingWindowOpensNothing) {
    TGameEvent& battle = msg(24, -1, 0, 2);
    // This text cannot be read as a battle summary. The report must stay closed and the failure be
    // logged once.
    battle.Detail = "not a summary";
    list().ShowMessageDetail(battle);
    EXPECT_FALSE(GameStates().IsGUIAdvBattleReport());
    EXPECT_EQ(lines("cannot be read."), 1);
    // With these two slots empty there is no window for the detail or the score, so the states
    // must not be entered either.
    windows->GUIMsgDetail.reset();
    windows->GUIScoreWin.reset();
    Settings().inoHasORBComponents = 2;
    list().ShowMessageDetail(msg(191, -1, 0, 2));
    list().ShowMessageDetail(msg(65, -1, 0, 2));
    EXPECT_FALSE(GameStates().IsGUIMsgDetail());
    EXPECT_FALSE(GameStates().IsScoreWin());
}

// The second click on the same row finds a detail open and closes it, without showing the
// message's detail again.
TEST_F(MsgDetailChoice, ADetailClickWhileADetailIsOpenOnlyClosesIt) {
    msg(191, 2, 0, 2);
    open();
    list().OnClickMessage(button("GUIMsgCat.btnMsg1"));
    EXPECT_TRUE(GameStates().IsGUIMsgDetail());
    list().OnClickMessage(button("GUIMsgCat.btnMsg1"));
    EXPECT_FALSE(GameStates().IsGUIMsgDetail());
    EXPECT_FALSE(GameStates().IsTutorWin());
}

}  // namespace
