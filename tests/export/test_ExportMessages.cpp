// The message list of the older screens, and the small map steps: blockade
// figures, the region pick of a pending order, the automatic tooltips and
// the map frame's look-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/SelGroupWorld.h"
#include "export/UExportMapSteps.h"
#include "export/UExportMessages.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProcColours.h"
#include "gamedb/UFactionDef.h"
#include "shell/UGameStates.h"
#include "shell/UTooltips.h"

using namespace exporttest;
using namespace forcestest;
using namespace TGameSimExport;

namespace {

// These UIDs tie a front-end name to its map element: screen() or BindFrontEnd registers them and
// thing() finds the element again. mapFrameUID is bound in the last test without an element behind
// it, so its look-up fails there on purpose.
constexpr int32_t messagesUID = 50005, mainMapUID = 50001, mapFrameUID = 50011;

// Besides one kind for most results, the table checks both ends: unknown kinds such as 999 and
// negative ones such as -3 fall into category 5 instead of failing.
TEST(MessageList, CategoryOfAKind) {
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0},   {5, 3},   {9, 2},   {17, 1},  {27, 0},  {28, 3},  {125, 0},
        {144, 5},  // 6 folds to 5
        {172, 5},  // 7 folds to 5
        {184, 0}, {196, 5}, {230, 0}, {233, 2}, {234, 5}, {999, 5}, {-3, 5},
    };
    for (const auto& [kind, category] : cases)
        EXPECT_EQ(MessageListCategory(kind), category) << "kind " << kind;
}

// A test adds messages, calls run() for one frame, then reads that frame back: the button pictures
// from run()'s result, the line texts from lines(), positions and UIDs from elements("{Message}").
struct Messages : SelGroupWorld {
    TFrontEndDef* def = nullptr;

    Messages() {
        game().BindSysObjects();
        GameStates().ToState(stMilitary);
        // The six buttons at (10 k, 0); two rows.
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int32_t k = 0; k < 6; ++k) points.push_back({10 * k, 0});
        // The first list holds the row places as offsets from the corner (100, 600), so the two
        // lines land at y 620 and 632. The tests check those sums.
        def = &screen("MESSAGES", messagesUID, 100, 600, {{0, 20}, {0, 32}}, points, {400},
                      {"MsgLine.png"});
        // Kept equal to the two row places above; any further message is reached through
        // ScrollPos.
        def->Capacity = 2;
    }
    // A message of the kind whose line text is already known.
    TGameEvent& add(int32_t kind, const std::string& text = "") {
        auto e = std::make_unique<TGameEvent>();
        e->Kind = kind;
        // Without a text the message is named after the count before it is added, so "Dispatch 3"
        // is the message at index 3. A filled CachedText also keeps the export from building the
        // line out of the title.
        e->CachedText = text.empty() ? "Dispatch " + std::to_string(events().Count()) : text;
        e->CachedFontID = "0";
        // Taken before the move, because e is null afterwards while the event itself stays where
        // it is on the heap.
        TGameEvent& made = *e;
        events().Add(std::move(e));
        return made;
    }
    TGameEvents& events() { return game().PlayerFaction->Events; }
    std::vector<std::string> run() {
        newFrame();
        // Tests call run() several times; without this the returned list would also hold the
        // buttons of earlier runs.
        thing(messagesUID)->Slaves.Clear();
        ExportMessages(rig.frame);
        return pictures(*thing(messagesUID));
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (TGameElt* e : elements("{Message}"))
            for (const TextSeen& t : ScreenRig::texts(*e)) out.push_back(t.Text);
        return out;
    }
};

// Kinds 1, 17 and 9 fall into categories 0, 1 and 2, and filter 8 matches none of the six buttons,
// so it lists all categories. A button reads "no-msg" when its category is empty, even when it is
// the chosen filter, "on" when chosen and filled, and "off" otherwise.
TEST_F(Messages, ButtonsCountEveryMessageAndTheFilterPicksTheLines) {
    add(1);   // events
    add(17);  // combat
    add(17);
    add(9);  // movement, listed only with "FullDebug"
    struct Case {
        int32_t filter;
        bool fullDebug;
        std::vector<std::string> buttons;
        size_t lines;
    };
    const Case cases[] = {
        {8,
         false,
         {"msg-event_off.bmp", "msg-combat_off.bmp", "msg-move_off.bmp", "msg-renfort_no-msg.bmp",
          "msg-control_no-msg.bmp", "msg-various_no-msg.bmp"},
         2},  // two rows of three messages
        {1,
         false,
         {"msg-event_off.bmp", "msg-combat_on.bmp", "msg-move_off.bmp", "msg-renfort_no-msg.bmp",
          "msg-control_no-msg.bmp", "msg-various_no-msg.bmp"},
         2},
        {2, false, {}, 0},
        {2, true, {}, 1},
        // The filter on an empty category still shows it empty.
        {3,
         false,
         {"msg-event_off.bmp", "msg-combat_off.bmp", "msg-move_off.bmp", "msg-renfort_no-msg.bmp",
          "msg-control_no-msg.bmp", "msg-various_no-msg.bmp"},
         0},
    };
    for (const Case& c : cases) {
        game().MsgCategory = c.filter;
        Settings().FullDebug = c.fullDebug;
        const std::vector<std::string> buttons = run();
        // An empty button list in a case means the buttons are not checked, not that none are
        // expected.
        if (!c.buttons.empty()) {
            EXPECT_EQ(buttons, c.buttons) << "filter " << c.filter;
        }
        EXPECT_EQ(lines().size(), c.lines) << "filter " << c.filter << " debug " << c.fullDebug;
    }
    game().MsgCategory = 8;
    Settings().FullDebug = false;
    run();
    // ItemCount is the number of messages that pass the filter, not the rows drawn: four messages
    // less the movement one give 3, though two rows show.
    EXPECT_EQ(def->ItemCount, 3);
}

TEST_F(Messages, LinesAreNumberedFromTheScrollPositionAndCarryTheirMessage) {
    // Even indices get kind 1 (category 0) and odd ones kind 17 (category 1), so filter 1 keeps
    // the six messages 1, 3, 5, 7, 9 and 11.
    for (int32_t i = 0; i < 12; ++i) add(i % 2 ? 17 : 1);
    def->ScrollPos = 8;
    run();
    // The number is the scroll position plus the row plus one: 8 + 0 + 1 gives "9/12", which is
    // message index 8.
    EXPECT_EQ(lines(), (std::vector<std::string>{"9/12.  Dispatch 8", "10/12.  Dispatch 9"}));
    const std::vector<TGameElt*> rows = elements("{Message}");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->X, 100);
    EXPECT_EQ(rows[0]->Y, 620);
    EXPECT_EQ(rows[1]->Y, 632);
    EXPECT_EQ(rows[0]->GetBitmap(), "MsgLine.png");
    // The line's UID names its message, whatever the filter.
    ASSERT_EQ(game().MsgUIDs.size(), 12u);
    EXPECT_EQ(rows[0]->GetUID(), game().MsgUIDs[8]);
    EXPECT_EQ(game().IndexOfMsgUID(rows[1]->GetUID()), 9);

    game().MsgCategory = 1;  // the odd ones: the second line is message 3
    def->ScrollPos = 0;
    run();
    EXPECT_EQ(lines(), (std::vector<std::string>{"1/6.  Dispatch 1", "2/6.  Dispatch 3"}));
    EXPECT_EQ(elements("{Message}")[1]->GetUID(), game().MsgUIDs[3]);

    // Six messages pass the filter, so positions 0 to 5 have a line and 6 is the first one past
    // the end.
    def->ScrollPos = 6;  // past the shown count: no line
    run();
    EXPECT_TRUE(lines().empty());
}

TEST_F(Messages, HighlightedMessagesAreRed) {
    add(1).DisplayType = 2;
    add(1);
    run();
    const std::vector<TGameElt*> rows = elements("{Message}");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ScreenRig::texts(*rows[0])[0].Color, MakeColor(255, 0, 0, 255));
    EXPECT_EQ(ScreenRig::texts(*rows[1])[0].Color, ThingOpaqueBlack);
}

TEST_F(Messages, ALineTooWideIsCutOnceAndClosed) {
    TGameEvent e;
    e.Kind = 27;
    // The title is a "$" key that resolves through this alias, so changing the alias or the title
    // changes what GetText returns.
    TFileParser::AddAlias("evtTtlLong", std::string(200, 'w'));
    e.Title = "$evtTtlLong";
    const std::string full = e.GetText();
    ASSERT_EQ(full.size(), 200u);
    CacheMessageLine(e, 300);
    EXPECT_EQ(e.CachedFontID, "6");
    // Must stop the test here: with fewer than five characters the unsigned size() - 5 below would
    // wrap round and substr would throw.
    ASSERT_GT(e.CachedText.size(), 5u);
    EXPECT_EQ(e.CachedText.substr(e.CachedText.size() - 5), " (..)");
    const std::string kept = e.CachedText.substr(0, e.CachedText.size() - 5);
    EXPECT_EQ(full.compare(0, kept.size(), kept), 0);
    // The kept text is measured in font "6" and the closing mark in font "0". Together with the
    // next check this shows the cut is as late as possible: the kept part fits in 300, and one
    // more "w" would not.
    EXPECT_LE(GetTextWidth(kept, "6") + GetTextWidth(" (..)", "0"), 300);
    EXPECT_GT(GetTextWidth(kept + "w", "6") + GetTextWidth(" (..)", "0"), 300);
    // Kept: a later change of the text does not reach the line.
    TFileParser::AddAlias("evtTtlShort", "Short");
    e.Title = "$evtTtlShort";
    // The second call finds CachedText filled and leaves it alone. A line is rebuilt from its
    // title only after CachedText has been emptied.
    CacheMessageLine(e, 300);
    EXPECT_EQ(e.CachedText.substr(e.CachedText.size() - 5), " (..)");

    TGameEvent fits;
    fits.Kind = 27;
    fits.Title = "$evtTtlShort";
    CacheMessageLine(fits, 300);
    EXPECT_EQ(fits.CachedText, "Short");
    // A line that fits keeps font "0"; font "6" marks one that was cut.
    EXPECT_EQ(fits.CachedFontID, "0");
}

// The hint of a scripted message: its description under its text; a short
// description only when the line was cut.
TEST_F(Messages, ScriptedMessagesShowTheirDescription) {
    TFileParser::AddAlias("evtTtlStorm", "Storm over the fens");
    TFileParser::AddAlias("evtDescStorm", "The dykes of the lower fens broke at night.");
    TFileParser::AddAlias("evtTtlHail", "Hail");
    TFileParser::AddAlias("evtDescHail", "Ice");
    TGameEvent& storm = add(27);
    storm.Title = "$evtTtlStorm";
    // Emptied so that the export builds the line from the title rather than showing the text given
    // by add().
    storm.CachedText.clear();
    TGameEvent& hail = add(27);
    hail.Title = "$evtTtlHail";
    hail.CachedText.clear();
    // The first run fills MsgUIDs; only then can the mouse be put on a message, and the next run
    // draws its hint.
    run();
    game().MouseOverUID = game().MsgUIDs[0];
    run();
    EXPECT_TRUE(rig.frameShows("The dykes of the lower fens"));
    game().MouseOverUID = game().MsgUIDs[1];
    run();
    EXPECT_FALSE(rig.frameShows("Ice"));
    // Cut short, the line shows the short description too.
    hail.CachedText = "Ha (..)";
    run();
    EXPECT_TRUE(rig.frameShows("Ice"));
}

// Each case breaks one condition and then restores it. The line coming back after undo shows that
// this condition alone had hidden it.
TEST_F(Messages, TheListHidesWhenItsStateDoesNot) {
    add(1);
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    };
    TGroup* stack = group(Keshan, 2);
    const Case cases[] = {
        {"a selected stack", [&] { game().SetSelGroup(stack); },
         [&] { game().SetSelGroup(nullptr); }},
        {"the new message windows", [] { Settings().inoUseNewMsgWindows = true; },
         [] { Settings().inoUseNewMsgWindows = false; }},
        {"the main menu", [] { GameStates().OutState(stMilitary); },
         [] { GameStates().ToState(stMilitary); }},
    };
    for (const Case& c : cases) {
        c.set();
        run();
        EXPECT_TRUE(lines().empty()) << c.what;
        c.undo();
        run();
        EXPECT_EQ(lines().size(), 1u) << c.what;
    }
}

TEST_F(Messages, AMissingScreenOrLinePictureIsToldOnce) {
    add(1);
    // Without a picture name the line is still drawn, and three frames log the complaint once.
    def->StrParams.clear();
    for (int i = 0; i < 3; ++i) run();
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(count("has no text parameter"), 1);
    rig.screens.Clear();
    for (int i = 0; i < 3; ++i) ExportMessages(rig.frame);
    EXPECT_EQ(count("Target front end definition not found, seeking front end UID:"), 1);
}

// A whole percent is never halfway between two multiples of five: 42 is 2 from 40 and 3 from 45,
// while 43 is the reverse. So no rule for ties is needed.
TEST(BlockadeFigure, NearestMultipleOfFive) {
    const std::pair<int32_t, int32_t> cases[] = {{42, 40}, {43, 45}, {2, 0},    {0, 0},
                                                 {3, 5},   {97, 95}, {100, 100}};
    for (const auto& [percent, figure] : cases) EXPECT_EQ(BlockadeFigure(percent), figure);
}

struct MapSteps : SelGroupWorld {
    MapSteps() {
        game().BindSysObjects();
        // The \xA4 character is where the figure goes, giving "Blockade_40.png" for 40. The escape
        // ends at the dot; a hex digit right after it would be read as part of the character.
        screen("MAINMAP", mainMapUID, 0, 0, {}, {}, {}, {"", "Blockade_\xA4.png"});
        Settings().rulBlockade = true;
        GameStates().ToState(stMilitary);
    }
    std::vector<std::string> blockade() {
        // No new frame is started between calls, so figures from the previous call have to be
        // removed here.
        thing(mainMapUID)->Slaves.Clear();
        ExportBlockadePercentage(rig.frame);
        std::vector<std::string> out;
        const TThing& map = *thing(mainMapUID);
        for (int i = 0; i < map.Slaves.Count(); ++i) {
            const TSlaveThing& s = *map.Slaves.Get(i);
            out.push_back(s.Name + "@" + std::to_string(s.X) + "," + std::to_string(s.Y));
        }
        return out;
    }
};

TEST_F(MapSteps, EachFactionShowsItsFigureAtItsPlaces) {
    // Drops the places the definitions came with, so that the expected list depends only on those
    // added below.
    for (int32_t f = 0; f < FactionDefs().Count(); ++f) FactionDefs().At(f)->BlockadeCoo.Clear();
    FactionDefs().At(Keshan)->BlockadeCoo.AddXYZ(10, 20, 0);
    FactionDefs().At(Keshan)->BlockadeCoo.AddXYZ(30, 40, 0);
    FactionDefs().At(Orvali)->BlockadeCoo.AddXYZ(50, 60, 0);
    faction(Keshan)->SetInt(fiBlockadePerc, 42);
    faction(Orvali)->SetInt(fiBlockadePerc, 43);
    faction(Tamrik)->SetInt(fiBlockadePerc, 80);  // no places: not shown
    EXPECT_EQ(blockade(),
              (std::vector<std::string>{"Blockade_40.png@10,20", "Blockade_40.png@30,40",
                                        "Blockade_45.png@50,60"}));
    Settings().rulBlockade = false;
    EXPECT_TRUE(blockade().empty());
    Settings().rulBlockade = true;
    GameStates().OutState(stMilitary);
    EXPECT_TRUE(blockade().empty());
}

// The region pick ends the pending order in the frame it is made; without
// a stack the order is refused, and the pick ends all the same.
TEST_F(MapSteps, APickedRegionFinishesThePendingOrder) {
    // lever says whether the military state is on. With it on, a pending kind and a picked region
    // end as kind 0 and region -1; region -999 means nothing is picked yet, and kind 0 leaves the
    // region untouched.
    struct Case {
        int32_t kind, region;
        bool lever;
        int32_t kindAfter, regionAfter;
    };
    const Case cases[] = {
        {1, 3, true, 0, -1},      {2, 3, true, 0, -1},
        {1, -999, true, 1, -999},  // still waiting for the click
        {0, 3, true, 0, 3},       {1, 3, false, 1, 3},
    };
    for (const Case& c : cases) {
        if (c.lever)
            GameStates().ToState(stMilitary);
        else
            GameStates().OutState(stMilitary);
        game().PendingClickKind = c.kind;
        game().PendingClickRegion = c.region;
        game().StatusMessage.clear();
        ExportRegionFirstClick(rig.frame);
        EXPECT_EQ(game().PendingClickKind, c.kindAfter) << c.kind << " " << c.region;
        EXPECT_EQ(game().PendingClickRegion, c.regionAfter) << c.kind << " " << c.region;
        // A status message appears exactly when the order was ended, here the refusal for want of
        // a stack.
        EXPECT_EQ(game().StatusMessage.empty(), c.kindAfter == c.kind) << c.kind;
    }
}

TEST_F(MapSteps, TheEntryUnderTheCursorShowsItsHint) {
    TToolTip* entry = Tooltips().Get(Tooltips().NextIndex());
    ASSERT_NE(entry, nullptr);
    entry->Text = "Tolls of the Amber Road";
    game().MouseOverUID = entry->UID;
    ExportAutoToolTips(rig.frame);
    EXPECT_TRUE(rig.frameShows("Tolls of the Amber Road"));
    newFrame();
    game().MouseOverUID = -1;
    ExportAutoToolTips(rig.frame);
    EXPECT_FALSE(rig.frameShows("Tolls of the Amber Road"));
    // Tooltips() is shared beyond this fixture, so the entry is released for the tests that
    // follow.
    Tooltips().Reset();
}

TEST_F(MapSteps, AMissingMapFrameIsToldOnce) {
    // Binds the name to a UID that no element carries, which makes each look-up fail.
    rig.fe->BindFrontEnd("MAPFRAME", mapFrameUID);
    for (int i = 0; i < 3; ++i) ExportMapFrame(rig.frame);
    EXPECT_EQ(count("FrontEndElt UID"), 1);
    GameStates().OutState(stMilitary);
    log.clear();
    // A new UID, so that having already told of the first one cannot be the reason for the
    // silence: outside the military state the element is not sought at all.
    rig.fe->BindFrontEnd("MAPFRAME", mapFrameUID + 1);
    ExportMapFrame(rig.frame);
    EXPECT_EQ(count("FrontEndElt UID"), 0);
}

}  // namespace
