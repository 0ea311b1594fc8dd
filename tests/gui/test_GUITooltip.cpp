// The tooltip window: where the box goes, its colour, the lines it shows,
// and the hover tooltip routine's use of it.
#include <gtest/gtest.h>

#include "gui/GuiWorld.h"
#include "gui/UGUITooltip.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "widgets/UOrbMainForm.h"

namespace {

using guitest::GuiWorld;

// Works through the tooltip from plain arithmetic to real use. PlaceTooltipBox is checked alone,
// with the mouse, box and screen sizes passed in. The tests after it build a TGUITooltip over the
// form held by a GuiWorld, where the constructor reads colour and font from the form, so form
// changes have to come before construction. Show then fills the label, sizes the form and places
// it by the mouse. The last test reaches the window through ShowToolTip and compares that with the
// older drawn box.
TEST(GUITooltip, TheBoxStaysInsideTheScreen) {
    // The expected values fit a box 30 right of and 15 below the mouse: 300, 300 gives 330, 315.
    // At x 1000 a width of 200 would pass 1024, so left becomes 1000 + 15 - 200 = 815. At y 760 a
    // height of 60 would pass 768, so top becomes 760 - 5 - 60 = 695. A negative result stops at
    // 0.
    struct Case {
        const char* what;
        int32_t x, y, w, h, left, top;
    } cases[] = {
        {"beside the mouse", 300, 300, 200, 40, 330, 315},
        {"flipped left at the right edge", 1000, 300, 200, 40, 815, 315},
        {"above the mouse at the bottom", 100, 760, 120, 60, 130, 695},
        // A box wider than the room left of the cursor stops at the edge.
        {"wider than the room on the left", 200, 300, 850, 40, 0, 315},
        {"taller than the room above", 100, 60, 120, 740, 130, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects -1, so an output left unwritten fails the test.
        int32_t left = -1, top = -1;
        PlaceTooltipBox(c.x, c.y, c.w, c.h, 1024, 768, left, top);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, c.top);
    }
}

TEST(GUITooltip, TheBoxColourComesFromTheFormOrIsTranslucentBlack) {
    GuiWorld w;
    TGUITooltip demo;
    ASSERT_NE(demo.Form, nullptr);
    EXPECT_EQ(demo.BackColor, MakeColor(24, 20, 14, 210));
    EXPECT_EQ(demo.Form->BackColor, demo.BackColor);
    EXPECT_EQ(demo.Form->BackColor2, demo.BackColor);
    EXPECT_EQ(demo.Form->BackAlpha, 210);
    EXPECT_EQ(demo.Label->FontColor, Settings().colToolTip);

    // Without a fourth value the text is not used even in part: the next window gets black at
    // alpha 200, not 24, 20, 14.
    demo.Form->StorageVal[0] = "24|20|14";
    TGUITooltip three;
    EXPECT_EQ(three.BackColor, MakeColor(0, 0, 0, 200));
    EXPECT_EQ(three.Form->BackAlpha, 200);
}

// The form's label names the font and the colour every tooltip of the
// program is written in.
TEST(GUITooltip, TheLabelGivesEveryTooltipItsFontAndColour) {
    GuiWorld w;
    TOrbLabel& label = GuiWorld::label("GUITooltip.lb1");
    label.FontId = "5";
    label.FontColor = MakeColor(250, 240, 200, 255);
    TGUITooltip window;
    EXPECT_EQ(ToolTipFont(), "5");
    EXPECT_EQ(Settings().colToolTip, MakeColor(250, 240, 200, 255));
}

TEST(GUITooltip, ShowEndsEachLineWithABreakAndFitsTheBoxToThem) {
    GuiWorld w;
    TGUITooltip tip;
    w.view.MouseX = 100;
    w.view.MouseY = 100;
    tip.Show({"Tarsk Ford"});
    EXPECT_TRUE(tip.Initialised);
    EXPECT_EQ(tip.Label->Caption, "Tarsk Ford\xA7");
    tip.Show({"Tarsk Ford", "Held by the Orvali"});
    // The escape ends at the H because H is no hex digit. A second line starting with a digit or A
    // to F would need the literal split.
    EXPECT_EQ(tip.Label->Caption, "Tarsk Ford\xA7Held by the Orvali\xA7");
    EXPECT_EQ(tip.Label->LineSpacing, -2);
    EXPECT_EQ(tip.Form->Width, tip.Label->Width + 10);
    EXPECT_GT(tip.Form->Height, 0);
    EXPECT_TRUE(tip.Form->SolidBack);
    // Same offsets from the mouse as in the placement cases: 100 + 30 and 100 + 15.
    EXPECT_EQ(tip.Form->Left, 130);
    EXPECT_EQ(tip.Form->Top, 115);
    tip.Hide();
    EXPECT_FALSE(tip.Initialised);
}

TEST(GUITooltip, TheHoverTooltipGoesToTheWindowAndTheOldBoxTakesItsColour) {
    GuiWorld w;
    Settings().ToolTipDelay = 0;
    // ShowToolTip is not handed the window; it has to find it in this slot of the component
    // manager.
    auto& tip = w.put<TGUITooltip>(&TOrbComponentManager::GUITooltip);
    TListThings things("frame");
    ShowToolTip(things, {"Saltreach"}, true, w.view);
    EXPECT_TRUE(GameStates().IsState(stGUITooltip));
    EXPECT_EQ(tip.Label->Caption, "Saltreach\xA7");
    EXPECT_EQ(things.Count(), 0);

    // The same text with the flag off is drawn into the list, which the call before left empty.
    ShowToolTip(things, {"Saltreach"}, false, w.view);
    // Without this flag the test would pass when no rectangle was drawn at all.
    bool boxFound = false;
    for (int i = 0; i < things.Count(); ++i)
        for (int s = 0; s < things.GetThing(i)->Slaves.Count(); ++s) {
            const TSlaveThing* slave = things.GetThing(i)->Slaves.Get(s);
            if (slave->Kind() != TSlaveKind::Rectangle) continue;
            boxFound = true;
            // Slots 6 to 9 hold red, green, blue and alpha, and match the form's own 24, 20, 14,
            // 210.
            EXPECT_EQ(slave->P[6], 24);
            EXPECT_EQ(slave->P[7], 20);
            EXPECT_EQ(slave->P[8], 14);
            EXPECT_EQ(slave->P[9], 210);
        }
    EXPECT_TRUE(boxFound);
}

}  // namespace
