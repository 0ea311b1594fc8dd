// The image and the graphic button, driven frame by frame through the
// widget list: the picked UID, the held mouse buttons and the cursor are
// set as the game object keeps them, then the list draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobProcColours.h"
#include "game/UGameSim.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/WidgetWorld.h"

namespace {

int32_t marshWidth(const std::string& name) {
    if (name.rfind("MarshReed", 0) == 0) return 40;
    if (name == "MarshToad.png" || name == "MarshPool.png") return 32;
    if (name == "MarshButtonsBack.png") return 320;
    return 0;
}

int32_t marshHeight(const std::string& name) {
    if (name.rfind("MarshReed", 0) == 0) return 20;
    if (name == "MarshToad.png") return 24;
    if (name == "MarshPool.png") return 16;
    if (name == "MarshButtonsBack.png") return 240;
    return 0;
}

// The fixture form MarshButtons.dfm in a widget list of its own, at the
// main menu, and the game object whose mouse the widgets poll.
struct ButtonWorld : widgettest::WidgetWorld {
    TGameSim& sim = CreateGameSim();
    TOrbDxComponentList list{nullptr};
    std::vector<std::string> events;

    ButtonWorld() {
        MediaService().GetImageWidth = marshWidth;
        MediaService().GetImageHeight = marshHeight;
        SetBitmapCheckSuspended(true);
        RegisterWidgetKinds(list);
        list.dfmLoadFrontEnd(orbtest::fixture("widgets/module/FrontEnd/MarshButtons.dfm"), 1280,
                             1024);
        list.SortByName();
    }
    ~ButtonWorld() { SetBitmapCheckSuspended(false); }

    TOrbGraphicButton& button(const std::string& name) {
        TOrbDxComponent* w = list.GetComponentByName("GUIMarshButtons." + name, true);
        EXPECT_NE(w, nullptr) << name;
        EXPECT_EQ(w->Kind(), TOrbWidgetKind::GraphicButton) << name;
        return static_cast<TOrbGraphicButton&>(*w);
    }
    TOrbImage& image(const std::string& name) {
        TOrbDxComponent* w = list.GetComponentByName("GUIMarshButtons." + name, true);
        EXPECT_NE(w, nullptr) << name;
        EXPECT_EQ(w->Kind(), TOrbWidgetKind::Image) << name;
        return static_cast<TOrbImage&>(*w);
    }
    TOrbMainForm& form() { return *list.FindMainForm("GUIMarshButtons"); }

    // One frame: the thing picked under the cursor, the held buttons (bit
    // 0 left, bit 1 right) and the cursor.
    void frame(int32_t picked, uint8_t held = 0, int32_t x = 0, int32_t y = 0) {
        sim.MouseOverUID = picked;
        sim.ButtonsDown = held;
        view.CursorX = x;
        view.CursorY = y;
        newFrame();
        list.DrawAll(*things);
    }
    // The draw command (or thing) that carries the pick UID this frame.
    const TSlaveThing* slaveOf(int32_t uid) const {
        for (int i = 0; i < things->Count(); ++i) {
            const TThing* t = things->GetThing(i);
            for (int s = 0; s < t->Slaves.Count(); ++s)
                if (t->Slaves.Get(s)->UID == uid) return t->Slaves.Get(s);
        }
        return nullptr;
    }
    const TThing* thingOf(int32_t uid) const {
        for (int i = 0; i < things->Count(); ++i)
            if (things->GetThing(i)->GetUID() == uid) return things->GetThing(i);
        return nullptr;
    }
    // The picture the button shows this frame: its command on the form's
    // thing, or its own thing; empty when it draws nothing.
    std::string shown(const TOrbGraphicButton& b) const {
        if (const TSlaveThing* s = slaveOf(b.ButtonUID)) return s->Name;
        if (const TThing* t = thingOf(b.ButtonUID)) return t->GetBitmap();
        return "";
    }
    // Records the button's events in `events`, each with its name.
    void watch(TOrbDxComponent& w, const std::string& tag) {
        w.OnClick = [this, tag](TOrbDxComponent&) { events.push_back(tag + " click"); };
        w.OnMouseEnter = [this, tag](TOrbDxComponent&) { events.push_back(tag + " enter"); };
        w.OnMouseLeave = [this, tag](TOrbDxComponent&) { events.push_back(tag + " leave"); };
        w.OnDragLeave = [this, tag](TOrbDxComponent&) { events.push_back(tag + " dragleave"); };
        w.OnDragEnd = [this, tag](TOrbDxComponent&) { events.push_back(tag + " dragend"); };
    }
};

constexpr const char* Up = "MarshReedUp.png";
constexpr const char* Over = "MarshReedOver.png";
constexpr const char* Down = "MarshReedDown.png";
constexpr const char* Off = "MarshReedOff.png";

TEST(OrbButton, TheFormFileGivesEachButtonItsLooks) {
    ButtonWorld w;
    struct Case {
        const char* name;
        bool hasImages;
        const char* def;
        const char* over;
        const char* down;
        const char* disa;
    } cases[] = {
        // One picture fills the over and down looks; it sizes the button,
        // whatever the form file says.
        {"btnReed", true, Up, Up, Up, NothingBitmap},
        {"btnFord", true, Up, Over, Down, Off},
        // Only a disabled picture: the button draws nothing.
        {"btnGhost", false, NothingBitmap, NothingBitmap, NothingBitmap, Off},
        {"btnSlot", false, NothingBitmap, NothingBitmap, NothingBitmap, NothingBitmap},
    };
    w.frame(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TOrbGraphicButton& b = w.button(c.name);
        EXPECT_EQ(b.HasImages, c.hasImages);
        EXPECT_EQ(b.DefaultImage, c.def);
        EXPECT_EQ(b.OverImage, c.over);
        EXPECT_EQ(b.DownImage, c.down);
        EXPECT_EQ(b.DisaImage, c.disa);
        EXPECT_EQ(w.shown(b), c.hasImages ? c.def : "");
        if (c.hasImages) {
            EXPECT_EQ(b.Width, 40);
            EXPECT_EQ(b.Height, 20);
        }
    }
    // The other keys of the file.
    const TOrbGraphicButton& ford = w.button("btnFord");
    EXPECT_EQ(ford.HintTitle, "Ford");
    EXPECT_EQ(ford.HintText, "Wade across at low water");
    EXPECT_EQ(ford.FontId, "0");
    EXPECT_EQ(ford.CaptionLabel->FontColor, MakeColor(250, 240, 200, 255));
    EXPECT_EQ(ford.CaptionLabel->Alignment, 2);
    EXPECT_EQ(ford.CaptionLabel->TextLayout, 1);
    EXPECT_TRUE(w.button("btnTide").TwoStates);
    EXPECT_EQ(w.button("btnLeave").ModalResult, 2);
    // A caption holding ":" is kept whole.
    EXPECT_EQ(w.button("btnLeave").Caption, "Leave: now");
    EXPECT_EQ(w.button("btnCorner").LevelOffset, 5);
    EXPECT_EQ(w.button("btnCorner").Anchor, aaDownRight);
    EXPECT_EQ(w.button("btnSlot").DataSetIdx, 1901);
    // Captions are drawn on the button, on top of it.
    const auto texts = widgettest::WidgetWorld::texts(w.drawnTexts());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Ford"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Leave: now"), texts.end());
    EXPECT_TRUE(w.log.problems().empty());
}

// A one-state button: frames of (over it, left held) and what each frame
// shows and fires.
TEST(OrbButton, AOneStateClickNeedsThePressAndTheReleaseOverIt) {
    struct Frame {
        bool over, held;
        const char* look;
    };
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        std::vector<std::string> events;
    } cases[] = {
        {"click",
         {{true, false, Over}, {true, true, Down}, {true, true, Down}, {true, false, Over}},
         {"b enter", "b click", "b dragend"}},
        {"press then move off",
         {{true, false, Over}, {true, true, Down}, {false, true, Up}, {false, false, Up}},
         {"b enter", "b leave", "b dragleave"}},
        {"hover", {{true, false, Over}, {false, false, Up}}, {"b enter", "b leave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonWorld w;
        TOrbGraphicButton& b = w.button("btnFord");
        w.watch(b, "b");
        std::vector<std::string> drags;
        b.OnMouseDrag = [&](TOrbDxComponent&, TPoint& from, TPoint& to) {
            drags.push_back(std::to_string(from.X) + "," + std::to_string(to.X));
        };
        int32_t x = 100;
        for (const Frame& f : c.frames) {
            w.frame(f.over ? b.ButtonUID : -1, f.held ? 1 : 0, x++, 5);
            EXPECT_EQ(w.shown(b), f.look);
        }
        EXPECT_EQ(w.events, c.events);
        EXPECT_FALSE(b.Pressed);
        // The drag reports the press point and the cursor of each held
        // frame.
        if (c.events.size() > 1 && c.events[1] == "b click") {
            EXPECT_EQ(drags, (std::vector<std::string>{"101,101", "101,102"}));
        }
    }
}

TEST(OrbButton, AModalResultOfTwoLeavesTheFormsStateAfterTheClick) {
    ButtonWorld w;
    TOrbGraphicButton& b = w.button("btnLeave");
    ASSERT_TRUE(GameStates().IsState(stMainMenu));
    bool activeAtClick = false;
    b.OnClick = [&](TOrbDxComponent&) { activeAtClick = GameStates().IsState(stMainMenu); };
    w.frame(b.ButtonUID, 1);
    EXPECT_TRUE(GameStates().IsState(stMainMenu));
    w.frame(b.ButtonUID, 0);
    EXPECT_TRUE(activeAtClick);
    EXPECT_FALSE(GameStates().IsState(stMainMenu));
}

TEST(OrbButton, DisableShowsTheDisabledLookAndBlocksClicksUntilEnable) {
    ButtonWorld w;
    TOrbGraphicButton& b = w.button("btnFord");
    w.watch(b, "b");
    const auto click = [&] {
        w.events.clear();
        w.frame(b.ButtonUID, 1);
        const std::string pressed = w.shown(b);
        w.frame(b.ButtonUID, 0);
        w.frame(-1);
        return pressed;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* pressedLook;
        bool clicks;
    } steps[] = {
        {"Disable", [&] { b.Disable(); }, Off, false},
        {"Enable", [&] { b.Enable(); }, Down, true},
        {"script disabled", [&] { b.SetDisabled(true); }, Off, false},
        {"script enabled", [&] { b.SetDisabled(false); }, Down, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        w.frame(-1);
        EXPECT_EQ(w.shown(b), s.clicks ? Up : Off);
        EXPECT_EQ(click(), s.pressedLook);
        EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "b click"), s.clicks ? 1 : 0);
    }
    // The script's state and the forced one travel together.
    b.SetDisabled(true);
    EXPECT_TRUE(b.IsDisabled());
    EXPECT_TRUE(b.ScriptDisabled);
    // Any other widget takes no script disabling.
    TOrbImage& img = w.image("imgToad");
    img.SetDisabled(true);
    EXPECT_FALSE(img.ScriptDisabled);
}

TEST(OrbButton, ATwoStateButtonFlipsOncePerPressAndShowsItsState) {
    ButtonWorld w;
    TOrbGraphicButton& t = w.button("btnTide");
    int clicks = 0;
    t.OnClick = [&](TOrbDxComponent&) { ++clicks; };
    const int32_t uid = t.ButtonUID;
    w.frame(-1);
    EXPECT_EQ(w.shown(t), Up);
    for (uint8_t held : {1, 1, 1, 0}) w.frame(uid, held);
    EXPECT_TRUE(t.Checked);
    EXPECT_TRUE(t.IsChecked());
    EXPECT_EQ(clicks, 1);
    w.frame(-1);
    EXPECT_EQ(w.shown(t), Down);
    // Locked, a press changes nothing; forced, it still flips.
    t.CheckLocked = true;
    w.frame(uid, 1);
    w.frame(uid, 0);
    EXPECT_TRUE(t.Checked);
    t.CheckLocked = false;
    t.Disable();
    w.frame(uid, 1);
    EXPECT_FALSE(t.Checked);
    EXPECT_EQ(w.shown(t), Off);
}

TEST(OrbButton, ALinkedButtonMirrorsTheLook) {
    ButtonWorld w;
    TOrbGraphicButton& ford = w.button("btnFord");
    TOrbGraphicButton& reed = w.button("btnReed");
    reed.SetOverImage(Over);
    ford.SetLinkedButton(&reed);
    EXPECT_EQ(ford.GetLinkedButton(), &reed);
    // Ford draws before reed in list order: reed shows it in the same frame.
    w.frame(ford.ButtonUID);
    EXPECT_EQ(w.shown(reed), Over);
    EXPECT_EQ(reed.ButtonState, 5);
    // The link is by name: a removed button is no longer reached.
    w.list.RemoveComponent(reed);
    EXPECT_EQ(ford.GetLinkedButton(), nullptr);
    w.frame(ford.ButtonUID);
}

// Slot texts: a button takes "default;pressed;over;disabled;colour", an
// image "name;colour;frame".
TEST(OrbButton, DataSetTextsGiveTheLooksOfButtonsAndImages) {
    struct ButtonCase {
        const char* text;
        bool hasImages;
        const char* def;
        const char* over;
        const char* down;
        const char* disa;
        uint32_t colour;
    } buttonCases[] = {
        {"MarshReedUp.png", true, Up, Up, Up, NothingBitmap, ThingOpaqueWhite},
        {"MarshReedUp.png;MarshReedDown.png;MarshReedOver.png;MarshReedOff.png;10|20|30|255", true,
         Up, Over, Down, Off, MakeColor(10, 20, 30, 255)},
        {"NothingBitmap.bmp", false, NothingBitmap, NothingBitmap, NothingBitmap, NothingBitmap,
         ThingOpaqueWhite},
    };
    for (const ButtonCase& c : buttonCases) {
        SCOPED_TRACE(c.text);
        ButtonWorld w;
        TOrbGraphicButton& b = w.button("btnSlot");
        DataSet().Set(1901, c.text);
        w.frame(-1);
        EXPECT_EQ(b.HasImages, c.hasImages);
        EXPECT_EQ(b.DefaultImage, c.def);
        EXPECT_EQ(b.OverImage, c.over);
        EXPECT_EQ(b.DownImage, c.down);
        EXPECT_EQ(b.DisaImage, c.disa);
        EXPECT_EQ(b.ImageColor, c.colour);
        EXPECT_EQ(w.shown(b), c.hasImages ? c.def : "");
        if (c.hasImages) {
            EXPECT_EQ(w.slaveOf(b.ButtonUID)->Color, c.colour);
        }
    }
    {
        // An empty slot changes nothing.
        ButtonWorld w;
        TOrbGraphicButton& b = w.button("btnSlot");
        EXPECT_EQ(b.SetImagesFromText(""), 0);
        b.SetAllImages(Up);
        w.frame(-1);
        EXPECT_EQ(w.shown(b), Up);
    }

    struct ImageCase {
        const char* text;
        int32_t frame;
        uint32_t colour;
    } imageCases[] = {
        // One field: the picture only; the frame of a definition stays 0.
        {"MarshPool.png", 0, 0},
        // Name and colour: frame 0.
        {"MarshPool.png;1|2|3|4", 0, MakeColor(1, 2, 3, 4)},
        {"MarshPool.png;1|2|3|4;3", 3, MakeColor(1, 2, 3, 4)},
        {"MarshPool.png;1|2|3|4;x;rest;more", 0, MakeColor(1, 2, 3, 4)},
        {"MarshPool.png;5|6|7|8;2;rest;more", 2, MakeColor(5, 6, 7, 8)},
    };
    for (const ImageCase& c : imageCases) {
        SCOPED_TRACE(c.text);
        ButtonWorld w;
        TOrbImage& img = w.image("imgPool");
        DataSet().Set(1902, c.text);
        w.frame(-1);
        EXPECT_EQ(img.ImageName, "MarshPool.png");
        EXPECT_EQ(img.Width, 32);
        EXPECT_EQ(img.Frame, c.frame);
        const TSlaveThing* s = w.slaveOf(img.ImageUID);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->AnimPhase, c.frame);
        EXPECT_EQ(s->Color, c.colour == 0 ? ThingOpaqueWhite : c.colour);
        // A window's own picture gives way to the slot's again.
        img.SetImage("MarshToad.png");
        w.frame(-1);
        EXPECT_EQ(img.ImageName, "MarshPool.png");
    }
}

TEST(OrbButton, TheHoverTagGoesToTheOutermostForm) {
    ButtonWorld w;
    auto outerMade = std::make_unique<TOrbMainForm>("GUIFen");
    auto innerMade = std::make_unique<TOrbMainForm>("GUIFen.Inner");
    innerMade->FormUID = 51011;
    TOrbMainForm& outer = *outerMade;
    TOrbMainForm& inner = *innerMade;
    inner.ParentForm = &outer;
    auto made = std::make_unique<TOrbGraphicButton>("GUIFen.Inner.btnStep");
    TOrbGraphicButton& b = *made;
    b.SetParent(&inner);
    b.SetDefaultImage(Up);
    b.ButtonTag = 7;
    for (TOrbDxComponent* x :
         {static_cast<TOrbDxComponent*>(&outer), static_cast<TOrbDxComponent*>(&inner),
          static_cast<TOrbDxComponent*>(&b)}) {
        if (x != &inner) x->FormUID = 51010;
        x->SetGameState(stMainMenu);
    }
    w.list.AddComponent(std::move(outerMade));
    w.list.AddComponent(std::move(innerMade));
    w.list.AddComponent(std::move(made));
    w.frame(b.ButtonUID);
    EXPECT_EQ(outer.HoveredTag, 7);
    EXPECT_EQ(inner.HoveredTag, -1);
    // The next frame without it under the cursor resets the tag.
    w.frame(-1);
    EXPECT_EQ(outer.HoveredTag, -1);
    // A button of a single form tags that form.
    TOrbGraphicButton& ford = w.button("btnFord");
    ford.ButtonTag = 3;
    w.frame(ford.ButtonUID);
    EXPECT_EQ(w.form().HoveredTag, 3);
}

TEST(OrbButton, AGameElementButtonHandsItsIdentityToTheMap) {
    ButtonWorld w;
    TOrbGraphicButton& b = w.button("btnCorner");
    b.SetGameElement(1000123, "{Unit}", 1000005, 1000044);
    w.frame(-1);
    // A level offset gives the button a thing of its own, absolute: the
    // form's place plus its bottom-right anchor.
    const TThing* t = w.thingOf(1000123);
    ASSERT_NE(t, nullptr);
    const auto* gme = dynamic_cast<const TGameElt*>(t);
    ASSERT_NE(gme, nullptr);
    EXPECT_EQ(gme->ElementType, "{Unit}");
    EXPECT_EQ(gme->ParentUID, 1000044);
    EXPECT_EQ(gme->SuperParentUID, 1000005);
    EXPECT_TRUE(t->Clickable);
    EXPECT_EQ(t->Z, 120 + 5);
    EXPECT_EQ(t->X, 440 + 320 - 40 - 10);
    EXPECT_EQ(t->Y, 400 + 240 - 20 - 10);
}

TEST(OrbButton, WithoutAFormOrAFormUIDAButtonIsToldOnce) {
    ButtonWorld w;
    // A form without "uid": its buttons draw, unpickable, told once.
    TOrbGraphicButton& corner = w.button("btnCorner");
    w.form().FormUID = -1;
    corner.FormUID = -1;
    for (int i = 0; i < 5; ++i) w.frame(-1);
    const TThing* t = w.thingOf(corner.ButtonUID);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->Clickable);
    EXPECT_EQ(w.countLines("Form without uid, drawn without picking:"), 1);

    // Outside a main form: "Incorrect Classe Name", once while it lasts,
    // severity 2, the look kept.
    TOrbGraphicButton loose("btnLoose");
    loose.SetDefaultImage(Up);
    loose.SetGameState(stMainMenu);
    loose.FormUID = 51003;
    const auto draws = [&](int n) {
        for (int i = 0; i < n; ++i) {
            w.frame(-1);
            loose.Draw(*w.things);
        }
    };
    draws(5);
    EXPECT_EQ(w.countLines("Incorrect Classe Name"), 1);
    for (const std::string& line : w.log.lines())
        if (line.find("Incorrect Classe Name") != std::string::npos) {
            EXPECT_NE(line.find("[Error    ]"), std::string::npos) << line;
        }
    EXPECT_EQ(w.shown(loose), Up);
    loose.ParentForm = &w.form();
    draws(1);
    loose.ParentForm = nullptr;
    draws(3);
    EXPECT_EQ(w.countLines("Incorrect Classe Name"), 2);
    for (const std::string& line : w.log.problems())
        EXPECT_EQ(line.find("[Critical ]"), std::string::npos) << line;
}

// Widgets of a form not drawn in a frame (hidden) still draw: they get a
// thing of their own, never the form's thing of an earlier frame. A click
// handler may clear the very button it runs from.
TEST(OrbButton, AHiddenFormsButtonsDrawAloneAndAHandlerMayClearItsButton) {
    ButtonWorld w;
    TOrbGraphicButton& ford = w.button("btnFord");
    w.frame(-1);
    w.form().Hide();
    w.frame(-1);
    EXPECT_EQ(w.slaveOf(ford.ButtonUID), nullptr);
    const TThing* own = w.thingOf(ford.ButtonUID);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetBitmap(), Up);
    w.form().Show();
    ford.OnClick = [&](TOrbDxComponent&) { ford.Clear(); };
    w.frame(ford.ButtonUID, 1);
    w.frame(ford.ButtonUID, 0);
    EXPECT_FALSE(ford.OnClick);
    EXPECT_FALSE(ford.HasImages);
    w.frame(ford.ButtonUID);
    EXPECT_EQ(w.shown(ford), "");
}

TEST(OrbImage, ItClicksOncePerPressAndLeavesInEveryFrameWithoutOne) {
    ButtonWorld w;
    TOrbImage& img = w.image("imgToad");
    w.watch(img, "i");
    const int32_t uid = img.ImageUID;
    struct Frame {
        int32_t picked;
        uint8_t held;
    } frames[] = {{-1, 0}, {uid, 0}, {uid, 1}, {uid, 1}, {uid, 0}, {uid, 2}, {-1, 0}};
    for (const Frame& f : frames) w.frame(f.picked, f.held);
    EXPECT_EQ(w.events, (std::vector<std::string>{"i leave",  // no press: a leave, over it or not
                                                  "i enter", "i leave", "i click",
                                                  "i leave",  // held: no click again
                                                  "i click",  // the right button clicks too
                                                  "i leave", "i leave"}));
}

TEST(OrbImage, ItDrawsItsPictureTintedScaledAndUnmovedWhenAsked) {
    ButtonWorld w;
    TOrbImage& img = w.image("imgToad");
    // The picture sizes the image; the file's width and height give way.
    EXPECT_EQ(img.Width, 32);
    EXPECT_EQ(img.Height, 24);
    EXPECT_EQ(img.Frame, 0);
    EXPECT_TRUE(img.CannotMove);
    EXPECT_EQ(img.HintTitle, "Toad");
    w.form().OffsetX = 15;
    w.form().OffsetY = 6;
    img.Scale = 150;
    img.ImageColor = MakeColor(9, 8, 7, 255);
    w.frame(-1);
    const TSlaveThing* s = w.slaveOf(img.ImageUID);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Name, "MarshToad.png");
    EXPECT_EQ(s->Scale, 150);
    EXPECT_EQ(s->Color, MakeColor(9, 8, 7, 255));
    EXPECT_TRUE(s->Clickable);
    // Its command sits on the form's thing, which follows the offset: the
    // image does not.
    EXPECT_EQ(s->X, 70 - 15);
    EXPECT_EQ(s->Y, 90 - 6);
    // Cleared, it draws nothing and no longer clicks.
    img.OnClick = [](TOrbDxComponent&) {};
    img.ImageTag = 4;
    img.Clear();
    w.frame(-1);
    EXPECT_EQ(w.slaveOf(img.ImageUID), nullptr);
    EXPECT_EQ(img.ImageTag, -1);
    EXPECT_FALSE(img.OnClick);
}

// A widget that keeps on screen moves by as much as its form's thing lies
// off the screen's left or top edge.
TEST(OrbWidgetBase, KeepOnScreenMovesAWidgetBackOntoTheScreen) {
    widgettest::WidgetWorld w;
    struct Case {
        bool stay, withThing;
        int32_t thingX, thingY;
        int32_t absX, absY;
    } cases[] = {
        {true, true, -30, -12, 40, 17}, {true, true, -30, 50, 40, 5},   {true, true, 25, 0, 10, 5},
        {false, true, -30, -12, 10, 5}, {true, false, -30, -12, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.thingX) + "," + std::to_string(c.thingY));
        TListThings list("k");
        TGameElt* thing =
            AddPlainGME(list, c.thingX, c.thingY, 255, 255, 255, 255, -1, -1, 1, NothingBitmap);
        TOrbDxComponent widget("k");
        widget.StayOnScreen = c.stay;
        widget.Left = 10;
        widget.Top = 5;
        widget.Thing = c.withThing ? thing : nullptr;
        widget.UpdatePosition();
        widget.KeepOnScreen();
        EXPECT_EQ(widget.AbsX, c.absX);
        EXPECT_EQ(widget.AbsY, c.absY);
    }
}

}  // namespace
