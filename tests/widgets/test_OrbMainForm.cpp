/*
 * Checks how a main form is put together from two objects of a form file and what it then draws as
 * its background. The form object gives name, place and size; the form data object gives UID,
 * layer, state, anchoring and pictures. readForm runs the two steps in that order, since the
 * second fills in the form made by the first. Drawing then creates the form's thing, and a
 * background picture replaces the size read from the file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "widgets/UOrbMainForm.h"
#include "widgets/WidgetWorld.h"

namespace {

using widgettest::WidgetWorld;

// The main form of a file of the form object and its form data object.
std::unique_ptr<TOrbMainForm> readForm(const std::vector<std::string>& formProps,
                                       const std::vector<std::string>& dataProps) {
    // Both objects go into one list of lines, as in a file, and each gets a reader that starts at
    // its own object line.
    TDfmLines lines{"object MillForm: TMainForm"};
    lines.insert(lines.end(), formProps.begin(), formProps.end());
    // Taken before the FormData line is added, so it is the index of that line: six form
    // properties after the object line give 7.
    const int32_t dataLine = static_cast<int32_t>(lines.size());
    lines.push_back("object FormData: TOrbDxFormDataD");
    lines.insert(lines.end(), dataProps.begin(), dataProps.end());
    TDfmReader formReader(lines, 0);
    std::unique_ptr<TOrbDxComponent> made = TOrbMainForm::Create(formReader);
    // Ownership moves out of the base pointer; the cast is unchecked and relies on Create making a
    // TOrbMainForm.
    std::unique_ptr<TOrbMainForm> form(static_cast<TOrbMainForm*>(made.release()));
    TDfmReader dataReader(lines, dataLine);
    TOrbMainForm::ReadFormData(*form, dataReader);
    return form;
}

TEST(OrbMainForm, ReadsItsObjectAndItsFormData) {
    WidgetWorld w;
    auto form =
        readForm({"Left = 12", "Top = 34", "ClientWidth = 640", "ClientHeight = 480",
                  "Caption = 'GUIMill'", "Color = clBtnFace"},
                 {"uid = 50321", "layer = 120", "gamestate = stMainMenu",
                  "orbanchors = aaCenterCenter", "offsetx = -5", "offsety = 7", "datasetidx = 44",
                  "linkedforms = 12|14", "za_storageval1 = 25", "zp_storageval16 = Rows"});
    // The name comes from the caption without its quotes, not from "MillForm" on the object line.
    EXPECT_EQ(form->Name, "GUIMill");
    EXPECT_EQ(form->Left, 12);
    EXPECT_EQ(form->Top, 34);
    EXPECT_EQ(form->Width, 640);
    EXPECT_EQ(form->Height, 480);
    EXPECT_EQ(form->FormUID, 50321);
    EXPECT_EQ(form->Layer, 120);
    EXPECT_EQ(form->GameState(), stMainMenu);
    EXPECT_EQ(form->Anchor, aaCenterCenter);
    EXPECT_EQ(form->OffsetX, -5);
    EXPECT_EQ(form->OffsetY, 7);
    EXPECT_EQ(form->DataSetIdx, 44);
    EXPECT_EQ(form->LinkedForms, (std::vector<int32_t>{12, 14}));
    // The keys count from 1 and the array from 0, so storageval16 lands in element 15. The values
    // are kept as text, numbers too.
    EXPECT_EQ(form->StorageVal[0], "25");
    EXPECT_EQ(form->StorageVal[15], "Rows");
    // No backimage was given, and the form holds the name for no picture rather than an empty
    // text.
    EXPECT_EQ(form->BackImage, NothingBitmap);
    EXPECT_TRUE(w.log.problems().empty());
}

TEST(OrbMainForm, OddFormDataValuesGiveTheirDefaults) {
    WidgetWorld w;
    auto form = readForm({"Caption = GUIMill"},
                         {"gamestate = stmainmenu", "linkedforms = 12|x", "backimage = "});
    // States are named with case: the state set logs the name and gives 0.
    EXPECT_EQ(form->GameState(), 0);
    EXPECT_EQ(w.countLines("stmainmenu"), 1);
    // A part that is no number keeps its place as 0, so the entries after it wouldn't shift.
    EXPECT_EQ(form->LinkedForms, (std::vector<int32_t>{12, 0}));
    EXPECT_EQ(form->BackImage, NothingBitmap);
}

TEST(OrbMainForm, TheBackgroundFollowsTheScreenWidth) {
    // The widest picture whose screen width is reached wins, and 1920 itself counts as reached. A
    // screen of 1600 passes 1280 but not 1920 and so takes bg_700.png.
    struct Case {
        int32_t screen;
        const char* picture;
        int32_t width;
    } cases[] = {
        {1600, "bg_700.png", 700},  // the 1280 picture: the 1920 one needs more
        {1920, "bg_900.png", 900},
        {1024, "bg_500.png", 500},  // below 1280: the form's own picture
        {800, "bg_500.png", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        WidgetWorld w(c.screen, 1000);
        auto form =
            readForm({"Caption = GUIMill", "ClientWidth = 320", "ClientHeight = 200"},
                     {"backimage = bg_500.png", "bg1280 = bg_700.png", "bg1920 = bg_900.png"});
        // The check is suspended just for the draw, because no catalogue holds these picture
        // names.
        SetBitmapCheckSuspended(true);
        form->Draw(*w.things);
        SetBitmapCheckSuspended(false);
        ASSERT_NE(form->Thing, nullptr);
        EXPECT_EQ(form->Thing->GetBitmap(), c.picture);
        EXPECT_EQ(form->ShownBackImage, c.picture);
        EXPECT_EQ(form->Width, c.width);
        // The height comes from the picture too: the file says 200.
        EXPECT_EQ(form->Height, 300);
    }
}

TEST(OrbMainForm, WithoutAPictureTheFormKeepsItsClientSize) {
    WidgetWorld w;
    auto form = readForm({"Caption = GUIMill", "ClientWidth = 320", "ClientHeight = 200"},
                         {"offsetx = 10", "offsety = 20"});
    form->Left = 4;
    form->DragX = 3;
    form->Draw(*w.things);
    ASSERT_NE(form->Thing, nullptr);
    EXPECT_EQ(form->Thing->GetBitmap(), NothingBitmap);
    EXPECT_EQ(form->Width, 320);
    EXPECT_EQ(form->Height, 200);
    // Place, offset and drag add up to 17. Top and the vertical drag were never set, so the offset
    // alone makes up Y.
    EXPECT_EQ(form->Thing->X, 4 + 10 + 3);
    EXPECT_EQ(form->Thing->Y, 20);
}

// Being pickable depends on the UID alone: both forms have the same layer and both are drawn. The
// UID goes to the thing in three places, which have to agree.
TEST(OrbMainForm, OnlyAFormWithAUIDCanBePicked) {
    WidgetWorld w;
    auto bound = readForm({"Caption = GUIMill"}, {"uid = 50321", "layer = 120"});
    auto unbound = readForm({"Caption = GUIBarn"}, {"layer = 120"});
    bound->Draw(*w.things);
    unbound->Draw(*w.things);
    EXPECT_TRUE(bound->Thing->Clickable);
    EXPECT_EQ(bound->Thing->GetUID(), 50321);
    EXPECT_EQ(bound->Thing->FrontEndUID, 50321);
    EXPECT_EQ(bound->Thing->SubspaceUID, 50321);
    EXPECT_EQ(bound->Thing->Z, 120);
    // Without a UID the thing is drawn but not pickable, and nothing is
    // reported as a critical error.
    EXPECT_FALSE(unbound->Thing->Clickable);
    EXPECT_TRUE(w.log.problems().empty());
}

TEST(OrbMainForm, ASolidBackIsAPanelOfTheFormsSize) {
    WidgetWorld w;
    auto form = readForm({"Caption = GUITip", "ClientWidth = 150", "ClientHeight = 60"},
                         {"uid = 50400", "backimage = bg_500.png"});
    // A solid back takes precedence over the picture named in the form data: bg_500.png would have
    // made the form 500 wide.
    form->SolidBack = true;
    form->BackColor = MakeColor(1, 2, 3, 200);
    form->BackColor2 = MakeColor(9, 8, 7, 6);
    form->BackAlpha = 90;
    form->Draw(*w.things);
    ASSERT_NE(form->Thing, nullptr);
    EXPECT_EQ(form->Thing->GetBitmap(), NothingBitmap);
    ASSERT_EQ(form->Thing->Slaves.Count(), 1);
    const TSlaveThing& panel = *form->Thing->Slaves.Get(0);
    EXPECT_EQ(panel.Kind(), TSlaveKind::Rectangle);
    EXPECT_EQ(panel.P[0], 150);
    EXPECT_EQ(panel.P[1], 60);
    // The panel's opacity is BackAlpha, not the alpha of 200 within BackColor.
    EXPECT_EQ(panel.P[9], 90);
    // The picture is not applied: the size stays.
    EXPECT_EQ(form->Width, 150);
}

}  // namespace
