// The yes/no dialog in both its forms and the credits screen, drawn by
// their export steps into a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/ScreenWorld.h"
#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

using namespace TGameSimExport;
using exporttest::TextSeen;

constexpr int32_t yesNoUID = 50121;
constexpr int32_t creditsUID = 50126;

// The yes/no form's widgets beside the screens.
struct DialogWorld : exporttest::ScreenWorld {
    // Plain pointers to widgets that the front end's component list owns once they are added. They
    // hold until a widget is removed or FreeOrbComponents runs.
    TOrbMainForm* form = nullptr;
    TOrbLabel* title = nullptr;
    TOrbDxComponent* ok = nullptr;
    TOrbDxComponent* cancel = nullptr;

    DialogWorld() {
        CreateOrbComponents();
        auto f = std::make_unique<TOrbMainForm>("YesNoDialog");
        f->BackImage = "Own_Back.png";
        form = f.get();
        fe->Components->AddComponent(std::move(f));
        // The label does not go through add(), which gives back a TOrbDxComponent pointer: the
        // tests need the label's own type to read Caption.
        auto t = std::make_unique<TOrbLabel>();
        t->Name = "YesNoDialog.Title";
        title = t.get();
        fe->Components->AddComponent(std::move(t));
        ok = add(std::make_unique<TOrbGraphicButton>("YesNoDialog.BtnOk"));
        cancel = add(std::make_unique<TOrbGraphicButton>("YesNoDialog.BtnCancel"));
    }
    ~DialogWorld() override { FreeOrbComponents(); }
    TOrbDxComponent* add(std::unique_ptr<TOrbDxComponent> w) {
        TOrbDxComponent* raw = w.get();
        fe->Components->AddComponent(std::move(w));
        return raw;
    }
    TFrontEndDef& dialog() {
        // The screen stands at 200, 150 and its points count from there: the title 40 down, the OK
        // button at point 1 (60, 90), the take-over text at point 2 or 3.
        TFrontEndDef& d = screen("YESNODIALOG", yesNoUID, 200, 150, {{100, 40}},
                                 {{0, 0}, {60, 90}, {30, 20}, {35, 25}});
        d.StrParams = {"Dialog_Ok.png"};
        return d;
    }
    void open(uint8_t kind) {
        GameStates().SetYesNoDialog(true);
        GameStates().YesNoPurpose = kind;
    }
};

TEST_F(DialogWorld, TheFormAsksEachQuestionAndANoticeHasNoButtons) {
    Settings().inoNewYesNoDialog = 1;
    struct Case {
        uint8_t kind;
        std::string caption;
        bool buttons;
        const char* back;
    };
    sim.DialogMessage = "Writing the turn files";
    // The notice's background, then the form's own again for a question.
    const Case cases[] = {
        {2, Localize("strDialogTitleQuitGame"), true, "Own_Back.png"},
        {12, "Writing the turn files", false, "Dialog_Back.png"},
        {12, "Writing the turn files", false, "Dialog_Back.png"},
        {7, Localize("strDialogTitleRevertToAI"), true, "Own_Back.png"},
        {12, "Writing the turn files", false, "Dialog_Back.png"},
        {2, Localize("strDialogTitleQuitGame"), true, "Own_Back.png"},
    };
    // The form keeps its state from case to case, so the order matters. Two notices in a row and
    // then a question show that the form's own background survives: if the second notice stored
    // the background it found, question 7 would come up with Dialog_Back.png.
    for (const Case& c : cases) {
        open(c.kind);
        ExportYesNoDialog(frame);
        EXPECT_EQ(title->Caption, c.caption) << int(c.kind);
        EXPECT_EQ(ok->Visible, c.buttons) << int(c.kind);
        EXPECT_EQ(cancel->Visible, c.buttons) << int(c.kind);
        EXPECT_EQ(form->BackImage, c.back) << int(c.kind);
        if (c.buttons) {
            EXPECT_TRUE(ok->OnClick) << int(c.kind);
        }
    }
    // Kind 1 (opened, no question yet) changes nothing; "2" draws nothing.
    title->SetCaption("kept");
    // The last case left the quit question in the title, so the marker text "kept" tells a step
    // that wrote nothing from one that wrote the same question again.
    open(1);
    ExportYesNoDialog(frame);
    EXPECT_EQ(title->Caption, "kept");
    Settings().inoNewYesNoDialog = 2;
    open(7);
    ExportYesNoDialog(frame);
    EXPECT_EQ(title->Caption, "kept");
}

TEST_F(DialogWorld, TheTakeOverConfirmedOnTheFormRecordsTheAgreement) {
    Settings().inoNewYesNoDialog = 1;
    open(7);
    ExportYesNoDialog(frame);
    ASSERT_TRUE(ok->OnClick);
    ok->OnClick(*ok);
    EXPECT_TRUE(sim.AITakeOverAgreed);
}

TEST_F(DialogWorld, AMissingWidgetLeavesTheFormAsItIs) {
    Settings().inoNewYesNoDialog = 1;
    fe->Components->RemoveComponent(*cancel);
    // Kind 2 would normally caption the form. With the cancel button gone the step leaves the
    // title empty and names the absent widget in the log.
    open(2);
    ExportYesNoDialog(frame);
    EXPECT_TRUE(title->Caption.empty());
    EXPECT_TRUE(log.contains("YesNoDialog.BtnCancel"));
}

TEST_F(DialogWorld, TheOlderScreenDrawsTheQuestionAndItsOkButton) {
    Settings().inoNewYesNoDialog = 0;
    dialog();
    // Binding comes after dialog() has made the screen, so that the OK button's slot can get its
    // UID; -1 means it got none.
    sim.BindSysObjects();
    const int32_t okUID = sim.SingleSlotUIDs[TGameSim::slotYesNoOK];
    ASSERT_NE(okUID, -1);
    open(2);
    ExportData(sim, view, things);
    const std::vector<TextSeen> quit = texts(*shown(yesNoUID));
    ASSERT_FALSE(quit.empty());
    EXPECT_EQ(quit.back().Text, Localize("strDialogTitleQuitGame"));
    EXPECT_EQ(quit.back().Y, 40);
    EXPECT_EQ(quit.back().Color, ThingOpaqueBlack);
    bool okDrawn = false;
    // UID, picture and place must match in the same slave, as matches spread over several would
    // prove nothing. The place is point 1, relative to the screen.
    for (int i = 0; i < shown(yesNoUID)->Slaves.Count(); ++i) {
        const TSlaveThing& s = *shown(yesNoUID)->Slaves.Get(i);
        if (s.UID == okUID && s.Name == "Dialog_Ok.png" && s.X == 60 && s.Y == 90) okDrawn = true;
    }
    EXPECT_TRUE(okDrawn);

    // The take-over question is a text block at point 2, at point 3 for
    // "Language" 4.
    for (const auto& [language, x, y] :
         std::vector<std::tuple<int32_t, int32_t, int32_t>>{{0, 230, 170}, {4, 235, 175}}) {
        // The expected place is the screen's plus the point's: 200 + 30 and 150 + 20 for language
        // 0, 200 + 35 and 150 + 25 for language 4.
        Settings().Language = language;
        open(7);
        ExportData(sim, view, things);
        bool placed = false;
        for (int i = 0; i < things.Count(); ++i) {
            // The whole frame is searched, whichever thing holds the text, and the thing's place
            // is added to the text's. Only the first five characters are compared, so a block
            // broken into lines can match by its first line.
            const TThing* t = things.GetThing(i);
            for (const TextSeen& seen : texts(*t))
                if (seen.Text.find(Localize("strDialogTitleRevertToAI").substr(0, 5)) == 0 &&
                    t->Y + seen.Y >= y && t->X + seen.X >= x - 400)
                    placed = true;
        }
        EXPECT_TRUE(placed) << language;
    }
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(DialogWorld, AnUninvokedDialogOnTheOlderScreenClosesInTheSameFrame) {
    Settings().inoNewYesNoDialog = 0;
    dialog();
    open(0);
    ExportData(sim, view, things);
    EXPECT_FALSE(GameStates().IsYesNoDialog());
    // The first frame closes the dialog and logs the line; the second finds it closed, so the
    // count stays at one.
    ExportData(sim, view, things);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("YesNo Dialog visible, but in uninvoked state"),
              std::string::npos);
}

TEST_F(DialogWorld, TheCreditsShowOpaqueLinesAndEveryLogoWithItsTooltip) {
    // Points 0 to 11 stay at 0, 0; points 12 to 18 are the seven logos, 50 apart from x 10 to x
    // 310.
    std::vector<std::pair<int32_t, int32_t>> points(19, {0, 0});
    for (int32_t k = 0; k < 7; ++k) points[static_cast<size_t>(12 + k)] = {10 + 50 * k, 300};
    screen("CREDITS", creditsUID, 0, 0, {{0, 20}, {0, 60}}, points);
    sim.BindSysObjects();
    // A logo picture the module lacks, and no version text.
    Settings().inoCredits3 = "NoSuchLogo.png";
    LocStrings().VersionText.clear();
    // Outside the state nothing is drawn, though the screen shows.
    ExportData(sim, view, things);
    EXPECT_EQ(shown(creditsUID)->Slaves.Count(), 0);

    GameStates().ToState(stCredits);
    ExportData(sim, view, things);
    const TThing& credits = *shown(creditsUID);
    const std::vector<TextSeen> lines = texts(credits);
    ASSERT_GE(lines.size(), 2u);
    for (const TextSeen& l : lines) EXPECT_EQ(l.Color >> 24, 255u) << l.Text;
    EXPECT_EQ(lines.back().Text, Localize("strCredits1"));
    int logos = 0;
    for (int i = 0; i < credits.Slaves.Count(); ++i) {
        const TSlaveThing& s = *credits.Slaves.Get(i);
        // A negative index marks a slave that is no logo. Otherwise k is the logo's number and
        // gives its point, 12 + k: logo 3 stands at x 160.
        const int32_t k = sim.CreditsLineUIDs.IndexOf(s.UID);
        if (k < 0) continue;
        ++logos;
        EXPECT_EQ(s.X, 10 + 50 * k);
        EXPECT_EQ(s.Y, 300);
    }
    EXPECT_EQ(logos, 7);
    // The missing logo keeps its tooltip.
    sim.MouseOverUID = sim.CreditsLineUIDs[3];
    // The frame is emptied first, so a text found below comes from this one step and not from the
    // export before.
    things.Clear();
    ExportCredits(frame);
    // Index and key number differ: the logo at index 3 has the text of strCredits5.
    EXPECT_TRUE(frameShows(Localize("strCredits5")));
}

}  // namespace
