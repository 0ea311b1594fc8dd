// The edit box and the combo box drawn frame by frame in process: typed
// characters through the box and through the state set, the clipboard
// through SDL's, the mask, the caret, the focus click; the combo's rows,
// arrows and texts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "platform/front/Clipboard.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbComboBox.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbEditBox.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/WidgetWorld.h"

namespace {

using widgettest::WidgetWorld;

// The pictures of these tests: the box, and the combo's textures (the top
// 100 x 20, the arrows 20 x 20).
int32_t entryPictureWidth(const std::string& name) {
    // Substring match, so "down_arrow.png", "grey_arrow.png" and "up_arrow.png" all give 20. A
    // name that fits no rule is 0 wide, and its height is then 0 too.
    if (name == "box.png") return 120;
    if (name == "top.png" || name == "row.png" || name == "pick.png") return 100;
    if (name.find("arrow") != std::string::npos) return 20;
    return 0;
}
int32_t entryPictureHeight(const std::string& name) {
    if (name == "box.png") return 24;
    return entryPictureWidth(name) ? 20 : 0;
}

// SDL's video on its off-screen driver, for its clipboard.
struct EditBoxVideo {
    EditBoxVideo() {
        // The hint must come before the init, because SDL picks its video driver while the
        // subsystem starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        Up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    // SDL counts the inits of a subsystem, so only a successful one is paired with a quit.
    ~EditBoxVideo() {
        if (Up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool Up = false;
};

// A world with one form for the widgets to hang on. Widgets keep a pointer to `form` as their
// parent, so a test declares its world first and the widgets after it; they are then destroyed
// before the form.
struct EntryWorld : WidgetWorld {
    TOrbMainForm form{"GUIMarshEntry"};
    TGameSim& sim = CreateGameSim();

    EntryWorld() {
        MediaService().GetImageWidth = entryPictureWidth;
        MediaService().GetImageHeight = entryPictureHeight;
        // Every picture is in the catalogue.
        MediaService().GetMediaInfo = [](const std::string&, bool) {
            // Only the address matters: it is not null, which stands for "found". The int is no
            // TMediaInfo, so this works only as long as nobody reads through the pointer.
            static const int entry = 0;
            return reinterpret_cast<const TMediaInfo*>(&entry);
        };
        form.SetWidth(400);
        form.Height = 300;
        form.FormUID = 51071;
        form.SetGameState(stMainMenu);
    }

    // Builds a widget the way a form file would: the properties become lines under an object
    // header, and T::Create reads them. The class name in that header is the same for each T; the
    // template argument alone decides what is made.
    template <class T>
    std::unique_ptr<T> make(const std::vector<std::string>& props) {
        TDfmLines lines{"object edWarden: TOrbWidgetD"};
        lines.insert(lines.end(), props.begin(), props.end());
        TDfmReader reader(lines, 0);
        std::unique_ptr<TOrbDxComponent> made = T::Create(reader);
        // Create hands back a base pointer, so ownership is released and taken up again as T. The
        // static_cast is unchecked and relies on T::Create making a T.
        std::unique_ptr<T> w(static_cast<T*>(made.release()));
        w->SetParent(&form);
        // The widget gets the form's UID and the same game state as the form, so both belong to
        // the same screen when they are drawn.
        w->FormUID = form.FormUID;
        w->SetGameState(stMainMenu);
        return w;
    }

    // The list is taken by value because the picture line is appended to it; the caller's
    // properties stay as they were.
    std::unique_ptr<TOrbEditBox> box(std::vector<std::string> props) {
        props.push_back("image = box.png");
        return make<TOrbEditBox>(props);
    }

    // One drawn frame: the form goes before the widget, and the counter moves only after both, so
    // they see the same FrameCount. Input or focus changed before the call is seen by this very
    // frame.
    void frame(TOrbDxComponent& w) {
        newFrame();
        form.Draw(*things);
        w.Draw(*things);
        ++view.FrameCount;
    }

    // Goes straight to KeyPress, past the state set and the focus, so a box takes these characters
    // without being focused. The answers are dropped; tests that need one call KeyPress
    // themselves.
    void type(TOrbEditBox& b, const std::string& keys) {
        for (char c : keys) b.KeyPress(c, false);
    }
};

// What the box's handlers heard, in order: "k<char>" and "c".
struct EditBoxHeard {
    std::string events;
    // The handlers keep a pointer to this object, so it must stay in place for as long as the box
    // may still fire them.
    void attach(TOrbEditBox& b) {
        b.OnKeyPress = [this](TOrbDxComponent&, char c) { events += std::string("k") + c; };
        b.OnChange = [this](TOrbDxComponent&) { events += "c"; };
    }
};

TEST(OrbEditBox, EachTypeFiltersTheCharactersItTakes) {
    // The e-mail type lowers capitals and drops '+' and bytes above 127, but keeps '@', '.', '-'
    // and '_'. The normal type keeps "\xE9", which is a negative number where char is signed, so a
    // filter comparing plain chars has to allow for that. A type name that is none of the known
    // ones still refuses the space but lets '<' and '>' through.
    struct Case {
        const char* type;
        std::string typed, text;
    } cases[] = {
        {"edtNormal", "a b+c,Z9", "abcZ9"},
        {"edtPassword", "fen moor!", "fenmoor"},
        {"edtEmail", "Ann.Lee+x@Fen-1_Q", "ann.leex@fen-1_q"},
        {"edtEmail", "\xE9t\xE9", "t"},
        {"edtNormal", "\xE9t\xE9", "\xE9t\xE9"},
        {"another text", "<a b>", "<ab>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EntryWorld world;
        auto b = world.box(
            {"maxlength = 40", std::string("editboxtype = ") + c.type, "datasetidx = 1201"});
        world.type(*b, c.typed);
        EXPECT_EQ(b->GetText(), c.text);
        EXPECT_EQ(DataSet().Get(1201), c.text);
    }
}

TEST(OrbEditBox, BackspaceAndTheLengthLimitFireBothEventsOnlyOnAChange) {
    EntryWorld world;
    auto b = world.box({"text = reeds", "datasetidx = 1201"});
    EditBoxHeard heard;
    heard.attach(*b);
    // No "maxlength": nothing can be added, but backspace still removes.
    world.type(*b, "x\b");
    EXPECT_EQ(b->GetText(), "reed");
    // The refused 'x' leaves no trace. The backspace is heard first as a key and then as a change,
    // in that order.
    EXPECT_EQ(heard.events, "k\bc");
    EXPECT_EQ(DataSet().Get(1201), "reed");
    // A text set by code is not mirrored into the slot.
    b->SetText("");
    EXPECT_EQ(DataSet().Get(1201), "reed");
    heard.events.clear();
    // Backspace on an empty text changes nothing, so neither handler runs.
    EXPECT_FALSE(b->KeyPress('\b', false));
    EXPECT_EQ(heard.events, "");
}

TEST(OrbEditBox, TheBoxWritesOnlyIntoSlotsThatBind) {
    // Slot 0 can be read like the others, as the loop below does, yet a box does not bind to it.
    // Typing must still work in all three cases; only the mirroring is left out.
    for (const char* slot : {"0", "2048", "-1"}) {
        SCOPED_TRACE(slot);
        EntryWorld world;
        auto b = world.box({"maxlength = 5", std::string("datasetidx = ") + slot});
        world.type(*b, "ab");
        EXPECT_EQ(b->GetText(), "ab");
        // The whole set is searched, so a write that landed in some other slot would show as well;
        // the index is printed with the failure.
        for (int32_t i = 0; i < TOrbDataSet::SlotCount; ++i) ASSERT_EQ(DataSet().Get(i), "") << i;
    }
}

TEST(OrbEditBox, CtrlVPastesTheClipboardUpToTheLimit) {
    EditBoxVideo video;
    ASSERT_TRUE(video.Up) << SDL_GetError();
    ASSERT_TRUE(plat::front::SetClipboardText("12345"));
    // Pasted characters fire the same events as typed ones, a key and a change each. With a limit
    // of 3, "12345" gives "k1c", "k2c", "k3c", and the '4' and '5' are silent. With a limit of 0
    // nothing is heard at all.
    struct Case {
        const char* maxLength;
        std::string text, events;
    } cases[] = {{"3", "123", "k1ck2ck3c"}, {"0", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLength);
        EntryWorld world;
        auto b = world.box({std::string("maxlength = ") + c.maxLength, "datasetidx = 1201"});
        EditBoxHeard heard;
        heard.attach(*b);
        // Without Ctrl, 22 is only a refused character.
        EXPECT_FALSE(b->KeyPress(22, false));
        EXPECT_EQ(b->GetText(), "");
        world.view.CtrlDown = 1;
        // The answer is false even when the paste changed the text, so it can't be used to tell
        // whether something was pasted. 22 is the control code of V, the 22nd letter.
        EXPECT_FALSE(b->KeyPress(22, false));
        EXPECT_EQ(b->GetText(), c.text);
        EXPECT_EQ(heard.events, c.events);
        EXPECT_EQ(DataSet().Get(1201), c.text);
    }
}

TEST(OrbEditBox, PastedTextIsConvertedToTheCodePage) {
    using plat::front::TCodePage;
    // The tab and the line break vanish without leaving a space, and the euro sign becomes the
    // single byte 0x80. Letters the page lacks are dropped, not replaced: the Cyrillic word gives
    // an empty string in 1252 and three bytes in 1251. The literals are split because a hex escape
    // runs on through following hex digits: "\x9C" followed directly by "ber" would swallow the
    // 'b' and 'e'.
    struct Case {
        std::string utf8;
        TCodePage page;
        std::string bytes;
    } cases[] = {
        {"\xC3\x9C"
         "ber\tdie\r\nBr\xC3\xBC"
         "cke",
         TCodePage::Western1252,
         "\xDC"
         "berdieBr\xFC"
         "cke"},
        {"\xE2\x82\xAC"
         "5",
         TCodePage::Western1252,
         "\x80"
         "5"},
        {"\xD0\x96\xD1\x83\xD0\xBA", TCodePage::Western1252, ""},
        {"\xD0\x96\xD1\x83\xD0\xBA", TCodePage::Cyrillic1251, "\xC6\xF3\xEA"},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::front::PastableText(c.utf8, c.page), c.bytes);
}

TEST(OrbEditBox, APasswordShowsItsMask) {
    // Without "passwordchar" the mask is byte 0x95, the bullet of code page 1252, once per
    // character. A normal box ignores the property and shows its text.
    struct Case {
        std::vector<std::string> props;
        std::string shown;
    } cases[] = {
        {{"editboxtype = edtPassword", "text = abc"}, "\x95\x95\x95"},
        {{"editboxtype = edtPassword", "text = abc", "passwordchar = *"}, "***"},
        {{"editboxtype = edtNormal", "text = abc", "passwordchar = *"}, "abc"},
    };
    for (const Case& c : cases) {
        EntryWorld world;
        auto b = world.box(c.props);
        world.frame(*b);
        EXPECT_EQ(b->TextLabel->Caption, c.shown);
    }
}

TEST(OrbEditBox, TheCaretTurnsEveryTenFramesOnlyWhileFocused) {
    EntryWorld world;
    auto b = world.box({"text = abc", "fontcolor = 1|2|3|255"});
    std::string seen;
    for (int i = 0; i < 40; ++i) {
        // Set before the draw, so frame 5 is the first focused one and frame 15 the first without
        // focus.
        if (i == 5) b->Focused = true;
        if (i == 15) b->ReleaseFocus();
        world.frame(*b);
        seen += b->TextLabel->Caption == "abc|" ? '|' : '.';
    }
    // Focused from frame 5 to 14: the caret comes at frame 10 and goes
    // with the focus.
    EXPECT_EQ(seen, std::string(10, '.') + std::string(5, '|') + std::string(25, '.'));
    // The turns due at frames 20 and 30 did not happen without focus, so the phase is still the
    // one from frame 10.
    EXPECT_TRUE(b->CaretOn) << "the phase stays when the focus goes";
    // Focused again between two turns: the caret shows at once, drawn as
    // the label's text, above the background of the box's form (whose
    // depth the loader hands the box).
    b->Focused = true;
    world.form.SetLayer(130);
    b->SetLayer(130);
    // 41 lies between the turns at 40 and 50, so this frame shows the kept phase and does not flip
    // it.
    world.view.FrameCount = 41;
    world.frame(*b);
    const auto drawn = world.drawnTexts();
    ASSERT_EQ(WidgetWorld::texts(drawn), std::vector<std::string>{"abc|"});
    EXPECT_GT(drawn[0].Depth, world.form.Thing->Z);
}

TEST(OrbEditBox, AClickOnTheBoxFocusesItAndAMouseUpAnywhereTakesItAway) {
    EntryWorld world;
    TOrbDxComponentList list(nullptr);
    // The list takes over the box, so from here on the test reaches it only by reference.
    list.AddComponent(world.box({}));
    auto& b = static_cast<TOrbEditBox&>(list.GetItem(0));
    world.sim.MouseOverUID = b.BackButton.ButtonUID;
    world.sim.ButtonsDown = 1;
    world.frame(b);
    EXPECT_FALSE(b.Focused) << "the press alone";
    world.sim.ButtonsDown = 0;
    // The order matters: the mouse-up first clears the focus in the whole list, and the next draw
    // then gives it to the clicked box. The other way round, the click would lose the focus it had
    // just won.
    list.ReleaseFocus();
    world.frame(b);
    EXPECT_TRUE(b.Focused);
    EXPECT_EQ(list.FocusedEditBox(), &b);
    // A press that moves off the box before its release gives no focus.
    list.ReleaseFocus();
    EXPECT_EQ(list.FocusedEditBox(), nullptr);
    world.sim.ButtonsDown = 1;
    // Each mouse state gets its own frame, since the box notices press, leaving and release only
    // when it is drawn.
    world.frame(b);
    world.sim.MouseOverUID = -1;
    world.frame(b);
    world.sim.ButtonsDown = 0;
    world.frame(b);
    EXPECT_FALSE(b.Focused);
}

TEST(OrbEditBox, TypedCharactersReachTheFocusedBoxThroughTheStateSet) {
    // A character the box accepts stops there. One it refuses, like the space, goes to TypedKey
    // during string entry and is otherwise unanswered. With the new windows setting the focused
    // box is passed over and TypedKey gets the 'a'.
    struct Case {
        bool newWindows, stringEdit;
        char typed;
        bool answer;
        std::string text;
        char typedKey;
    } cases[] = {
        {false, false, 'a', true, "a", 0}, {false, false, ' ', false, "", 0},
        {false, true, ' ', true, "", ' '}, {false, true, 'a', true, "a", 0},
        {true, false, 'a', true, "", 'a'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.typed) + (c.newWindows ? " new" : "") +
                     (c.stringEdit ? " entry" : ""));
        EntryWorld world;
        FrontEnd()->Components = std::make_unique<TOrbDxComponentList>(FrontEnd());
        FrontEnd()->Components->AddComponent(world.box({"maxlength = 4"}));
        auto& b = static_cast<TOrbEditBox&>(FrontEnd()->Components->GetItem(0));
        b.Focused = true;
        Settings().inoUseNewWindowsCW = c.newWindows;
        GameStates().SetStringEdit(c.stringEdit);
        // Cleared first, so that a key found afterwards can only come from this call.
        GameStates().TypedKey = 0;
        EXPECT_EQ(GameStates().HandleChar(c.typed), c.answer);
        EXPECT_EQ(b.GetText(), c.text);
        EXPECT_EQ(GameStates().TypedKey, c.typedKey);
        // The box must go while the world is alive, because its parent is the world's form. `b` is
        // dangling from here on.
        FrontEnd()->Components.reset();
    }
}

// --- The combo box

struct ComboWorld : EntryWorld {
    std::unique_ptr<TOrbComboBox> combo(int32_t items) {
        auto c = make<TOrbComboBox>(
            {"left = 10", "top = 30", "fontid = 0", "fontcolor = 250|240|120|255"});
        for (int32_t i = 0; i < items; ++i) c->Items.push_back("tide" + std::to_string(i));
        textures(*c);
        return c;
    }

    // Static and apart from combo(), so a test can also give the textures to a box that was made
    // without them.
    static void textures(TOrbComboBox& c) {
        c.SetBgTopTexture("top.png");
        c.SetBgDropDownTexture("row.png");
        c.SetDownArrowTexture("down_arrow.png");
        c.SetGrayedDownArrowTexture("grey_arrow.png");
        c.SetUpArrowTexture("up_arrow.png");
        c.SetSelectionTexture("pick.png");
    }

    // The picture commands on the form's thing: name, x, y, pick UID.
    struct Picture {
        std::string name;
        int32_t x, y, uid;
        bool operator==(const Picture&) const = default;
    };
    // Keeps the order of the draw commands, which the tests index into. Texts are left out, and a
    // picture that can't be clicked reports -1 instead of its UID.
    std::vector<Picture> pictures() const {
        std::vector<Picture> out;
        for (int s = 0; s < form.Thing->Slaves.Count(); ++s) {
            const TSlaveThing* slave = form.Thing->Slaves.Get(s);
            if (slave->Kind() == TSlaveKind::Text) continue;
            out.push_back({slave->Name, slave->X, slave->Y, slave->Clickable ? slave->UID : -1});
        }
        return out;
    }
};

TEST(OrbComboBox, TheClosedBoxShowsItsArrowByTheItemCount) {
    ComboWorld world;
    for (int32_t items : {1, 2}) {
        SCOPED_TRACE(items);
        auto c = world.combo(items);
        EXPECT_EQ(c->Width, 120) << "top and arrow";
        EXPECT_EQ(c->Height, 20);
        world.frame(*c);
        const int32_t uid = c->ItemUIDs[0];
        using P = ComboWorld::Picture;
        // With a single item there is nothing to choose: the arrow is grey and the top can't be
        // clicked, though the arrow keeps its UID. The arrow's x is the left edge plus the top's
        // width, 10 + 100.
        if (items == 1)
            EXPECT_EQ(world.pictures(),
                      (std::vector<P>{{"top.png", 10, 30, -1}, {"grey_arrow.png", 110, 30, uid}}));
        else
            EXPECT_EQ(world.pictures(),
                      (std::vector<P>{{"top.png", 10, 30, uid}, {"down_arrow.png", 110, 30, uid}}));
        EXPECT_EQ(WidgetWorld::texts(world.drawnTexts()), std::vector<std::string>{"tide0"});
    }
    // The arrow at the left moves the text area right of it.
    auto c = world.combo(2);
    c->ArrowSide = 1;
    c->ItemIndex = 1;
    world.frame(*c);
    // The arrow now stands at 10, the top starts after its 20 pixels at 30, and the text one pixel
    // further in at 31.
    EXPECT_EQ(world.pictures()[0], (ComboWorld::Picture{"top.png", 30, 30, c->ItemUIDs[0]}));
    EXPECT_EQ(world.pictures()[1].x, 10);
    ASSERT_EQ(world.drawnTexts().size(), 1u);
    EXPECT_EQ(world.drawnTexts()[0].X, 31);
}

TEST(OrbComboBox, OnlyASelectionInsideTheItemsShowsText) {
    // 2 is the first index past the two items. Neither it nor -1 may fall back to another item's
    // text; the box is just drawn empty.
    for (int32_t index : {-1, 2, 5, 0}) {
        SCOPED_TRACE(index);
        ComboWorld world;
        auto c = world.combo(2);
        c->ItemIndex = index;
        c->CharCase = 1;
        world.frame(*c);
        const std::vector<std::string> want =
            index == 0 ? std::vector<std::string>{"TIDE0"} : std::vector<std::string>{};
        EXPECT_EQ(WidgetWorld::texts(world.drawnTexts()), want);
    }
}

TEST(OrbComboBox, ADroppedListShowsNineteenRowsAndClosesWhenTheMouseLeaves) {
    ComboWorld world;
    auto c = world.combo(25);
    int closed = 0, left = 0;
    c->OnCloseUp = [&](TOrbDxComponent&) { ++closed; };
    c->OnMouseLeave = [&](TOrbDxComponent&) { ++left; };
    c->DroppedDown = true;
    // ItemUIDs[0] belongs to the closed box, so row r answers to ItemUIDs[r + 1] and index 3 is
    // row 2.
    world.sim.MouseOverUID = c->ItemUIDs[3];
    world.frame(*c);
    const auto pictures = world.pictures();
    // The top, the up arrow, 19 rows and the highlight over row 2.
    ASSERT_EQ(pictures.size(), 2u + 19u + 1u);
    EXPECT_EQ(pictures[1].name, "up_arrow.png");
    EXPECT_EQ(pictures[2], (ComboWorld::Picture{"row.png", 10, 50, c->ItemUIDs[1]}));
    // Row 0 starts below the 20 pixel top at y = 50, so row 18, the last one shown, is at 50 + 18
    // * 20 = 410.
    EXPECT_EQ(pictures.back(), (ComboWorld::Picture{"row.png", 10, 30 + 20 * 19, c->ItemUIDs[19]}));
    // The highlight comes right after its own row: top, arrow, rows 0 to 2, then index 5, at y =
    // 50 + 2 * 20 = 90. It is not clickable, so the row keeps the pick.
    EXPECT_EQ(pictures[5], (ComboWorld::Picture{"pick.png", 10, 90, -1}));
    EXPECT_EQ(world.drawnTexts().size(), 1u + 19u);
    world.sim.MouseOverUID = -1;
    // Two frames off the list, yet both handlers are expected once: closing must not repeat while
    // the mouse stays away.
    world.frame(*c);
    world.frame(*c);
    EXPECT_FALSE(c->DroppedDown);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(world.pictures().size(), 2u);
}

TEST(OrbComboBox, MissingTexturesAreLoggedOnceWhileTheyLast) {
    ComboWorld world;
    auto c = world.make<TOrbComboBox>({"fontid = 1", "height = 4"});
    // The asked height of 4 is raised, here to 20 + 2.
    EXPECT_EQ(c->Height, 22) << "at least the font size + 2";
    for (int i = 0; i < 50; ++i) world.frame(*c);
    EXPECT_EQ(world.countLines("Missing Texture definition"), 1);
    EXPECT_EQ(world.form.Thing->Slaves.Count(), 0);
    ComboWorld::textures(*c);
    world.frame(*c);
    // One missing texture out of the set is enough to be logged again, and the five frames that
    // follow add one line, not five.
    c->SetUpArrowTexture("");
    for (int i = 0; i < 5; ++i) world.frame(*c);
    EXPECT_EQ(world.countLines("Missing Texture definition"), 2) << "missing again is news";
}

}  // namespace
