/*
 * Checks the choice widgets, the radio group and the check box, from their property lines through
 * layout to clicks. ChoiceWorld adds a game object to the widget world; the tests set its picked
 * UID and held buttons in place of a mouse. The widgets react while a frame is drawn, so a click
 * is a run of frames with the button held over a UID, followed by one with it released. The UIDs
 * are read from the buttons after a first frame, and the pictures drawn under them show the state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/UGameSim.h"
#include "shell/UThingState.h"
#include "widgets/UOrbCheckBox.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/UOrbRadioGroup.h"
#include "widgets/WidgetWorld.h"

namespace {

using widgettest::WidgetWorld;

// Pictures of the choice checks: item looks of 16 x 12.
int32_t choicePictureWidth(const std::string& name) {
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix: "rush.png" and "rushon.png" both count, and other names have no size.
    return name.rfind("rush", 0) == 0 ? 16 : 0;
}

int32_t choicePictureHeight(const std::string& name) {
    return name.rfind("rush", 0) == 0 ? 12 : 0;
}

// A form "Tally" at the screen's top left, a game object whose picked UID
// and held buttons the checks set.
struct ChoiceWorld : WidgetWorld {
    TOrbMainForm form{"Tally"};
    // A reference to the one game object, which the destructor frees. Widgets are declared after
    // the world in the tests and are gone by then.
    TGameSim& sim = CreateGameSim();

    ChoiceWorld() {
        MediaService().GetImageWidth = choicePictureWidth;
        MediaService().GetImageHeight = choicePictureHeight;
        // The checks name pictures by the sizes above; no catalogue holds them.
        ThingState().CheckSuspended = true;
        form.SetWidth(800);
        form.Height = 600;
        form.SetGameState(stMainMenu);
    }
    ~ChoiceWorld() { FreeGameSim(); }

    // Builds a widget of the given type the way a form file would, then hangs it on the form. T
    // needs a static Create that returns the base pointer; the cast back is unchecked.
    template <class T>
    std::unique_ptr<T> make(const char* objectLine, const std::vector<std::string>& props) {
        TDfmLines lines{objectLine};
        lines.insert(lines.end(), props.begin(), props.end());
        TDfmReader reader(lines, 0);
        std::unique_ptr<TOrbDxComponent> made = T::Create(reader);
        std::unique_ptr<T> w(static_cast<T*>(made.release()));
        w->SetParent(&form);
        w->SetGameState(stMainMenu);
        return w;
    }

    std::unique_ptr<TOrbRadioGroup> group(const std::vector<std::string>& props) {
        return make<TOrbRadioGroup>("object rgFerry: TOrbRadioGroupD", props);
    }

    // One frame with the cursor over the UID and the left button held or
    // not.
    void frame(TOrbDxComponent& w, int32_t overUID = -1, bool held = false) {
        // The pick and the buttons are set before anything is drawn, as the widgets act on them
        // during the frame. A UID of -1 puts the cursor over nothing.
        sim.MouseOverUID = overUID;
        sim.ButtonsDown = held ? 1 : 0;
        newFrame();
        form.Draw(*things);
        w.Draw(*things);
    }

    // The picture drawn with that pick UID on the form's thing.
    std::string pictureOf(int32_t uid) const {
        // Needs a frame drawn before, since the form's thing comes from its draw. The first match
        // counts; an empty text means nothing was drawn under that UID.
        for (int s = 0; s < form.Thing->Slaves.Count(); ++s)
            if (form.Thing->Slaves.Get(s)->UID == uid) return form.Thing->Slaves.Get(s)->Name;
        return "";
    }
};

// The list as it stands in a form file: a line ending in an opening bracket, one quoted item per
// line, and the closing bracket after the last.
const std::vector<std::string> FiveItems{"items.strings = (", "'Ford'",   "'Ferry'",
                                         "'Bridge'",          "'Stilts'", "'Punt')"};

std::vector<std::string> withItems(std::vector<std::string> props) {
    props.insert(props.end(), FiveItems.begin(), FiveItems.end());
    return props;
}

// Two columns share the width of 200, so each is 100 wide. Five items need three rows, as the last
// one is half filled, and each row gets 90 / 3 = 30.
TEST(OrbRadioGroup, FiveItemsInTwoColumnsMakeThreeRows) {
    ChoiceWorld w;
    auto g = w.group(withItems({"left = 10", "top = 20", "width = 200", "height = 90",
                                "columns = 2", "rbdefaultimg = rush.png", "fontid = 0"}));
    ASSERT_EQ(g->ItemCount, 5);
    w.frame(*g);
    struct Place {
        // Items run across before they run down: item 1 is in the second column of the first row.
        int32_t left, top;
    } places[] = {{10, 20}, {110, 20}, {10, 50}, {110, 50}, {10, 80}};
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TOrbGraphicButton& b = *g->GetItemButton(i);
        EXPECT_EQ(b.Left, places[i].left);
        // The picture is centred in its row, 9 pixels down, while the label takes the full height
        // of the row and does its own placing.
        EXPECT_EQ(b.Top, places[i].top + (30 - 12) / 2);
        const TOrbLabel& l = *g->ItemLabels[static_cast<size_t>(i)];
        // The text starts two pixels after the picture, and its width is what the column has left:
        // 100 - 18 = 82.
        EXPECT_EQ(l.Left, places[i].left + 16 + 2);
        EXPECT_EQ(l.Top, places[i].top);
        EXPECT_EQ(l.Width, 100 - 18);
        EXPECT_EQ(l.Height, 30);
        EXPECT_EQ(b.Name, "Tally.btnRadioBox_rgFerry_" + std::to_string(i));
    }
    EXPECT_EQ(g->GetItemButton(5), nullptr);
    EXPECT_EQ(g->GetItemButton(-1), nullptr);
    // An empty text is drawn ahead of the five items; this group was given no caption.
    EXPECT_EQ(WidgetWorld::texts(w.drawnTexts()),
              (std::vector<std::string>{"", "Ford", "Ferry", "Bridge", "Stilts", "Punt"}));
}

TEST(OrbRadioGroup, TheItemIndexStaysWithinTheItems) {
    // An index from the file that fits no item becomes 0 and is logged. -1 is a valid value and
    // means that no item is selected, so it passes unlogged, and a missing key gives 0.
    struct Case {
        const char* given;
        int32_t index;
        int logged;
    } cases[] = {{nullptr, 0, 0}, {"-1", -1, 0}, {"4", 4, 0}, {"5", 0, 1}, {"-3", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given ? c.given : "absent");
        ChoiceWorld w;
        std::vector<std::string> props{"columns = 2"};
        if (c.given) props.push_back(std::string("itemindex = ") + c.given);
        auto g = w.group(withItems(props));
        EXPECT_EQ(g->ItemIndex, c.index);
        EXPECT_EQ(w.countLines("Item index out of range"), c.logged);
        // At run time an index out of range leaves the selection as it was, unlike in the file,
        // where it falls back to 0.
        g->SetItemIndex(5);
        EXPECT_EQ(g->ItemIndex, c.index);
        g->SetItemIndex(-1);
        EXPECT_EQ(g->ItemIndex, -1);
    }
}

TEST(OrbRadioGroup, AClickSelectsTheItemAndOnlyItShowsChecked) {
    ChoiceWorld w;
    auto g = w.group(withItems({"width = 200", "height = 90", "columns = 2",
                                "rbdefaultimg = rush.png", "rbcheckedimg = rushon.png"}));
    int clicks = 0;
    g->OnClick = [&](TOrbDxComponent& sender) {
        EXPECT_EQ(&sender, g.get());
        ++clicks;
    };
    w.frame(*g);
    const int32_t item0 = g->GetItemButton(0)->ButtonUID;
    const int32_t item2 = g->GetItemButton(2)->ButtonUID;
    // No itemindex was given, so item 0 starts out checked.
    EXPECT_EQ(w.pictureOf(item0), "rushon.png");
    // Held over item 2 for two frames: one click.
    w.frame(*g, item2, true);
    w.frame(*g, item2, true);
    EXPECT_EQ(g->ItemIndex, 2);
    EXPECT_EQ(clicks, 1);
    // The pictures are read with the button released, so that they show the selection and not the
    // press.
    w.frame(*g, item2, false);
    EXPECT_EQ(w.pictureOf(item0), "rush.png");
    EXPECT_EQ(w.pictureOf(item2), "rushon.png");
    EXPECT_EQ(clicks, 1);
}

// A bar separates the pictures of a list, the first going to item 0. The single name "rushc.png"
// reaches item 1 as well, so one name serves the whole group. The checked look is held in the
// button's DownImage.
TEST(OrbRadioGroup, PictureListsGiveEachItemItsOwn) {
    ChoiceWorld w;
    auto g = w.group({"columns = 1", "rbdefaultimg = rush.png",
                      "rbcheckedimg = rusha.png|rushb.png", "items.strings = (", "'Yes'", "'No')"});
    EXPECT_EQ(g->GetItemButton(0)->DownImage, "rusha.png");
    EXPECT_EQ(g->GetItemButton(1)->DownImage, "rushb.png");
    // Switched at run time by the names the windows use.
    g->SetCheckedImages("rushc.png");
    EXPECT_EQ(g->GetItemButton(1)->DownImage, "rushc.png");
    g->SetDefaultImages("rushd.png|rushe.png");
    EXPECT_EQ(g->GetItemButton(1)->DefaultImage, "rushe.png");
}

// The bracket after the first item already ends the list, so the lines that follow are read as
// properties again and not as further items.
TEST(OrbRadioGroup, AnItemLineWithAClosingBracketEndsTheList) {
    ChoiceWorld w;
    auto g = w.group({"items.strings = (", "'Yes')", "columns = 3", "caption = Ferry"});
    EXPECT_EQ(g->Items, (std::vector<std::string>{"Yes"}));
    EXPECT_EQ(g->Columns, 3);
    EXPECT_EQ(g->GetCaption(), "Ferry");
}

// Columns 0 (the key missing) or no items have no divisor: one column,
// and an empty group draws its title alone.
TEST(OrbRadioGroup, NoColumnsOrNoItemsLayOutWithoutDividing) {
    ChoiceWorld w;
    // The columns key is missing here; the second group below sets it to 0. With one column, three
    // items share the height of 60 in rows of 20.
    auto g = w.group({"width = 120", "height = 60", "rbdefaultimg = rush.png", "items.strings = (",
                      "'Ford'", "'Ferry'", "'Punt')"});
    w.frame(*g);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g->GetItemButton(i)->Left, 0);
        EXPECT_EQ(g->ItemLabels[static_cast<size_t>(i)]->Top, i * 20);
    }
    auto empty = w.group({"width = 120", "height = 60", "columns = 0", "caption = Crossing",
                          "titlesize = 120|20", "fontid = 0"});
    // A group on a high layer: its title still draws above it.
    empty->SetLayer(300);
    w.frame(*empty);
    EXPECT_TRUE(empty->ItemButtons.empty());
    const auto drawn = w.drawnTexts();
    EXPECT_EQ(WidgetWorld::texts(drawn), (std::vector<std::string>{"Crossing"}));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_GT(drawn[0].Depth, 300);
    EXPECT_TRUE(w.log.problems().empty());
}

// The box is made of a button for the picture and a label for the text, which starts at 40 + 16 +
// 2 = 58. The hint is handed on to the button, where the cursor is picked up.
TEST(OrbCheckBox, AClickFlipsCheckedAndShowsTheCheckedLook) {
    ChoiceWorld w;
    auto box = w.make<TOrbCheckBox>(
        "object cbTolls: TOrbCheckBoxD",
        {"left = 40", "top = 30", "width = 150", "cbdefaultimg = rush.png",
         "cbcheckedimg = rushon.png", "caption = Tolls", "fontid = 0", "hint = Charge tolls"});
    int clicks = 0, enters = 0, leaves = 0;
    box->OnClick = [&](TOrbDxComponent&) { ++clicks; };
    box->OnMouseEnter = [&](TOrbDxComponent&) { ++enters; };
    box->OnMouseLeave = [&](TOrbDxComponent&) { ++leaves; };
    w.frame(*box);
    const int32_t uid = box->CheckButton->ButtonUID;
    EXPECT_EQ(w.pictureOf(uid), "rush.png");
    EXPECT_EQ(box->CheckButton->HintTitle, "Charge tolls");
    const auto drawn = w.drawnTexts();
    ASSERT_EQ(WidgetWorld::texts(drawn), (std::vector<std::string>{"Tolls"}));
    EXPECT_EQ(drawn[0].X, 40 + 16 + 2);

    // Each round is one press held for two frames and then let go. It must flip the state once:
    // flipping per held frame would bring it back to where it began.
    for (bool checked : {true, false}) {
        w.frame(*box, uid, true);
        w.frame(*box, uid, true);
        w.frame(*box, uid, false);
        EXPECT_EQ(box->Checked, checked);
        EXPECT_EQ(box->CheckButton->Checked, checked);
        EXPECT_EQ(w.pictureOf(uid), checked ? "rushon.png" : "rush.png");
    }
    EXPECT_EQ(clicks, 2);
    // The cursor stayed over the button through all six frames, which makes one enter. This frame
    // takes it away and brings the one leave.
    w.frame(*box);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
}

}  // namespace
