// The widget tree the program writes for the window checks, read back as
// the checks read it.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/UGlobClasses.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UWidgetDump.h"
#include "shell/WidgetRun.h"
#include "support/TestSupport.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

// A thing of the list at (x, y) with one text in the colour.
TThing& textThing(TListThings& list, int32_t x, int32_t y, const std::string& text,
                  uint32_t colour) {
    TThingStruc s;
    s.Owner = &list;
    s.X = x;
    s.Y = y;
    s.Bitmap = "&None&";
    TThing& thing = *list.Adopt(std::make_unique<TThing>(s));
    thing.AddSimpleText(text, "0", 3, 2, colour);
    return thing;
}

// Places on the screen (a form's widget relative to its form, a level
// offset absolute), flags, slots and captions survive the round trip; runs
// come only from a widget's own thing of this frame.
TEST(WidgetTree, TheDumpReadsBackAsTheProgramShowedIt) {
    orbtest::LogCapture log;
    TOrbDxComponentList list(nullptr);
    auto form = std::make_unique<TOrbMainForm>("GUIMarsh");
    form->AbsX = 40;
    form->AbsY = 30;
    form->Width = 300;
    form->Height = 200;
    form->Left = 38;
    form->DragY = -4;
    form->ScrollPos = 7;
    TOrbMainForm& f = *form;
    list.AddComponent(std::move(form));

    TListThings frame("frame"), older("older");
    auto label = std::make_unique<TOrbGraphicButton>("GUIMarsh.lbTurn");
    label->ParentForm = &f;
    label->AbsX = 10;
    label->AbsY = 5;
    label->Width = 60;
    label->Height = 16;
    label->SetCaption("Turn: 5\tthen\r\nmore");
    label->DataSetIdx = 2047;
    label->TwoStates = true;
    label->Checked = true;
    // 0xAABBGGRR: red in the lowest byte.
    label->Thing = &textThing(frame, 50, 35, "RUST", 0xFF2828E6u);
    list.AddComponent(std::move(label));

    auto level = std::make_unique<TOrbDxComponent>("GUIMarsh.lbLevel");
    level->ParentForm = &f;
    level->LevelOffset = 5;
    level->AbsX = 100;
    level->AbsY = 7;
    level->Visible = false;
    level->Thing = &textThing(older, 0, 0, "stale", 0xFFFFFFFFu);
    list.AddComponent(std::move(level));

    // A label whose colour pulses says so: its runs pass through clear.
    auto pulse = std::make_unique<TOrbLabel>();
    pulse->Name = "GUIMarsh.lbTab0";
    pulse->ParentForm = &f;
    pulse->ColourPulse = 4;
    list.AddComponent(std::move(pulse));

    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::ParseWidgetTree(WidgetTreeText(list, GameStates(), &frame), tree));
    EXPECT_EQ(tree.ValuesOf("GUIMarsh.lbTab0"), (std::vector<int32_t>{4}));
    for (int32_t s = 0; s < GameStateCount; ++s)
        EXPECT_EQ(tree.StateActive(s), GameStates().IsState(s)) << s;

    const xscreen::TDumpedWidget* w = tree.Find("guimarsh.LBTURN");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->X, 50);
    EXPECT_EQ(w->Y, 35);
    EXPECT_EQ(w->Width, 60);
    EXPECT_EQ(w->Height, 16);
    EXPECT_TRUE(w->Visible);
    EXPECT_TRUE(w->Checked);
    EXPECT_EQ(w->Slot, 2047);
    EXPECT_EQ(w->Caption, "Turn: 5 then  more");
    const std::vector<xscreen::TDumpedRun> runs = tree.RunsOf("GUIMarsh.lbTurn");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Text, "RUST");
    EXPECT_EQ(runs[0].Colour, 0xE62828FFu);
    EXPECT_EQ(runs[0].X, 53);
    EXPECT_EQ(runs[0].Y, 37);

    const xscreen::TDumpedWidget* lv = tree.Find("GUIMarsh.lbLevel");
    ASSERT_NE(lv, nullptr);
    EXPECT_EQ(lv->X, 100);
    EXPECT_EQ(lv->Y, 7);
    EXPECT_FALSE(lv->Visible);
    EXPECT_TRUE(tree.RunsOf("GUIMarsh.lbLevel").empty()) << "a thing of an older frame was read";

    const xscreen::TDumpedWidget* fw = tree.Find("GUIMarsh");
    ASSERT_NE(fw, nullptr);
    EXPECT_EQ(fw->Kind, "TOrbMainForm");
    EXPECT_EQ(fw->X, 40);
    // A form's numbers: Left, Top, the drag offset, the scroll position.
    EXPECT_EQ(tree.ValuesOf("guimarsh"), (std::vector<int32_t>{38, 0, 0, -4, 7}));
    EXPECT_TRUE(tree.ValuesOf("GUIMarsh.lbTurn").empty());
}

// The frame's marks: the map's regions and the hover tooltip where the old
// box drew it, carried from the export's list into the frame's as the
// parser hands them over, and gone with the next frame.
TEST(WidgetTree, TheFramesTooltipAndMapRegionsReadBack) {
    orbtest::LogCapture log;
    Settings().ToolTipDelay = 0;
    TOrbDxComponentList list(nullptr);
    TRenderInfos view;
    view.MouseX = 100;
    view.MouseY = 80;
    view.Width = 1280;
    view.Height = 720;
    TListThings frame("frame");
    frame.Marks.MapRegions = 7;
    auto exported = std::make_unique<TListThings>("export");
    ShowToolTip(*exported, {"Arban (Tarsk Ford)", "Weight @6"}, false, view);
    frame.TakeAll(std::move(exported));
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::ParseWidgetTree(WidgetTreeText(list, GameStates(), &frame), tree));
    EXPECT_EQ(tree.MapRegions, 7);
    ASSERT_TRUE(tree.Tip.Shown);
    EXPECT_FALSE(tree.Tip.Window);
    // The box beside the mouse, as drawn.
    const TThing* box = nullptr;
    for (int i = 0; i < frame.Count() && !box; ++i)
        if (frame.GetThing(i)->Z == 200) box = frame.GetThing(i);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(tree.Tip.X, box->X);
    EXPECT_EQ(tree.Tip.Y, box->Y);
    EXPECT_EQ(tree.Tip.X, 135);
    EXPECT_EQ(tree.Tip.Y, 100);
    EXPECT_GT(tree.Tip.Width, 0);
    EXPECT_EQ(tree.Tip.Text, "Arban (Tarsk Ford)\xA7Weight @6\xA7");
    frame.Clear();
    ASSERT_TRUE(xscreen::ParseWidgetTree(WidgetTreeText(list, GameStates(), &frame), tree));
    EXPECT_FALSE(tree.Tip.Shown);
    EXPECT_EQ(tree.MapRegions, 0);
}

TEST(WidgetTree, AMalformedLineIsRefused) {
    for (const char* text : {
             "widget\tA\t1\t2\t3\n",
             "widget\tA\tx\t2\t3\t4\t1\t0\t1\tTOrbLabel\t0\t0\tcap\n",
             "run\tA\t1\t2\tFFF\ttext\n",
             "states\t1 two\n",
             "cursor\t1\t2\n",
             "value\tA\t3\tx\n",
             "value\tA\n",
             "tip\t0\t1\t2\t3\n",
             "map\tmany\n",
             "something\n",
         }) {
        xscreen::TWidgetTree tree;
        EXPECT_FALSE(xscreen::ParseWidgetTree(text, tree)) << text;
    }
    xscreen::TWidgetTree tree;
    EXPECT_TRUE(xscreen::ParseWidgetTree("cursor\t5\t6\t51001\r\nstates\t\r\n", tree));
    EXPECT_EQ(tree.PickedUID, 51001);
    EXPECT_EQ(tree.Buttons, 0);
    EXPECT_TRUE(tree.States.empty());
    EXPECT_TRUE(xscreen::ParseWidgetTree("cursor\t5\t6\t51001\t1\r\n", tree));
    EXPECT_EQ(tree.Buttons, 1);
}

}  // namespace
