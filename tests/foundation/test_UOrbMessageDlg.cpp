// The localised message box: captions by kind and button, the default
// button, the headless answer and a front-end window.
#include <gtest/gtest.h>

#include "foundation/ULocalize.h"
#include "foundation/UOrbMessageDlg.h"
#include "support/TestSupport.h"

namespace {

// Filled by recordingWindow and read by the test after the call. Neither variable is reset between
// tests, so a test that installs the window sets windowAnswer first.
TLocalDlgRequest lastShown;
int32_t windowAnswer = ldrNone;
int32_t recordingWindow(const TLocalDlgRequest& r) {
    lastShown = r;
    return windowAnswer;
}

class MessageDlgTest : public ::testing::Test {
protected:
    // The captions go straight into the string table, so no csv file is loaded. Each text is
    // different, so a caption put on the wrong button or kind makes a comparison fail.
    void SetUp() override {
        TLocStrings& s = LocStrings();
        s[TLocStrings::strDlgWarningCaption] = "Warn";
        s[TLocStrings::strDlgErrorCaption] = "Err";
        s[TLocStrings::strDlgInformationCaption] = "Info";
        s[TLocStrings::strDlgConfirmationCaption] = "Confirm";
        s[TLocStrings::strDlgMessageCaption] = "Msg";
        s[TLocStrings::strBtnYesCaption] = "&Ja";
        s[TLocStrings::strBtnNoCaption] = "&Nein";
        s[TLocStrings::strBtnOkCaption] = "Gut";
        s[TLocStrings::strBtnCancelCaption] = "Lass";
        s[TLocStrings::strBtnAbortCaption] = "Halt";
        s[TLocStrings::strBtnIgnoreCaption] = "Egal";
        s[TLocStrings::strBtnAllCaption] = "Alle";
        s[TLocStrings::strBtnNoToAllCaption] = "Keine";
        s[TLocStrings::strBtnYesToAllCaption] = "Alle ja";
        // Set although no button shows it: EveryButtonInPlatformOrder expects Help to keep its own
        // caption even when this key has a text.
        s[TLocStrings::strBtnHelpCaption] = "Hilfe";
    }
    // The installed window outlives the fixture object. Left in place, it would answer the next
    // test's dialogs, and the headless test would never reach HeadlessDialogs.
    void TearDown() override { SetLocalDialogWindow(nullptr); }
    orbtest::LogCapture log;
};

// A button that is not Localised appears as "(own)", so the tests pin down which buttons keep
// their own caption without fixing its wording.
std::vector<std::string> captionsOf(const TLocalDlgRequest& r) {
    std::vector<std::string> out;
    for (const auto& b : r.Buttons) out.push_back(b.Localised ? b.Caption : "(own)");
    return out;
}

TEST_F(MessageDlgTest, CaptionByKind) {
    // Kind 200 lies outside the kinds 0 to 4 and gets the same caption as kind 4.
    const std::pair<uint8_t, const char*> cases[] = {{0, "Warn"},    {1, "Err"}, {2, "Info"},
                                                     {3, "Confirm"}, {4, "Msg"}, {200, "Msg"}};
    for (const auto& [kind, caption] : cases)
        EXPECT_EQ(BuildLocalMessageDlg("x", kind, ldbOK).Caption, caption) << int(kind);
    // A key the files did not give: an empty caption.
    LocStrings()[TLocStrings::strDlgErrorCaption].clear();
    EXPECT_EQ(BuildLocalMessageDlg("x", ldkError, ldbOK).Caption, "");
}

TEST_F(MessageDlgTest, ConfirmationWithYesNoCancel) {
    SetLocalDialogWindow(recordingWindow);
    windowAnswer = ldrYes;
    // 11 is 1 + 2 + 8, one bit for each of the three buttons Yes, No and Cancel.
    EXPECT_EQ(LocalMessageDlg("Quit?", ldkConfirmation, 11), ldrYes);
    EXPECT_EQ(lastShown.Message, "Quit?");
    EXPECT_EQ(lastShown.Caption, "Confirm");
    EXPECT_EQ(captionsOf(lastShown), (std::vector<std::string>{"&Ja", "&Nein", "Lass"}));
    EXPECT_EQ(lastShown.Buttons[0].ModalResult, ldrYes);
    EXPECT_EQ(lastShown.Buttons[1].ModalResult, ldrNo);
    EXPECT_EQ(lastShown.Buttons[2].ModalResult, ldrCancel);
    EXPECT_EQ(lastShown.DefaultResult, ldrYes);
}

TEST_F(MessageDlgTest, EveryButtonInPlatformOrder) {
    const TLocalDlgRequest r = BuildLocalMessageDlg("x", ldkWarning, ldbAllButtons);
    // Retry has no key and Help's key is not applied: their own captions.
    EXPECT_EQ(captionsOf(r),
              (std::vector<std::string>{"&Ja", "&Nein", "Gut", "Lass", "Halt", "(own)", "Egal",
                                        "Alle", "Keine", "Alle ja", "(own)"}));
    // The results run parallel to the captions above: Yes gives 6, OK 1, Cancel 2. They do not
    // rise along the row, so a button's position says nothing about its result.
    std::vector<int32_t> results;
    for (const auto& b : r.Buttons) results.push_back(b.ModalResult);
    EXPECT_EQ(results, (std::vector<int32_t>{6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0}));
    // OK is the default although Yes stands first; a box with Yes and No but no OK defaults to Yes
    // (see DefaultButton).
    EXPECT_EQ(r.DefaultResult, ldrOk);
}

TEST_F(MessageDlgTest, DefaultButton) {
    struct Case {
        uint16_t buttons;
        int32_t asked;
        int32_t expected;
    } cases[] = {
        {ldbOK, ldrNone, ldrOk},
        {ldbYes | ldbNo, ldrNone, ldrYes},
        {ldbYes | ldbNo | ldbCancel, ldrNo, ldrNo},
        {ldbYes | ldbNo, ldrCancel, ldrYes},  // not on the box: the platform's rule
        {ldbAbort | ldbRetry | ldbIgnore, ldrNone, ldrAbort},
        {0, ldrNone, ldrOk},  // no button at all: OK, so that the box can close
    };
    for (const Case& c : cases) {
        const TLocalDlgRequest r = BuildLocalMessageDlg("x", ldkMessage, c.buttons, c.asked);
        EXPECT_EQ(r.DefaultResult, c.expected) << c.buttons;
    }
    // With no button asked for, the box really gets an OK button, not just OK as its default
    // result.
    EXPECT_EQ(captionsOf(BuildLocalMessageDlg("x", ldkMessage, 0)),
              (std::vector<std::string>{"Gut"}));
}

// No window is installed here, so the message goes to HeadlessDialogs and the default button's
// result is the answer.
TEST_F(MessageDlgTest, HeadlessLogsAndAnswersTheDefault) {
    EXPECT_EQ(LocalMessage("Saved.\r\nWell done."), ldrOk);
    ASSERT_EQ(plat::HeadlessDialogs().Shown().size(), 1u);
    EXPECT_EQ(plat::HeadlessDialogs().Shown()[0], "Saved.\r\nWell done.");
    ASSERT_FALSE(log.lines().empty());
    // CR and LF each become a blank, hence the two blanks after "Saved."; the log entry stays on
    // one line. The 1 is OK's result.
    EXPECT_EQ(log.lines().back(),
              "00:00:00  (Reporting)  LocalMessageDlg Msg Saved.  Well done. answer: 1");

    EXPECT_EQ(LocalMessageDlg("Stop?", ldkConfirmation, 11, ldrNo), ldrNo);
    // A queued answer goes before the default: the same call that just gave No now gives Yes.
    plat::HeadlessDialogs().QueueAnswer(plat::ModalResult::Yes);
    EXPECT_EQ(LocalMessageDlg("Stop?", ldkConfirmation, 11, ldrNo), ldrYes);
    EXPECT_TRUE(log.problems().empty());
}

}  // namespace
