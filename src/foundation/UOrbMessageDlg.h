// Modal message boxes whose window caption and button captions come from
// the string table, in the current language.
//
// The box is built here and shown by the front end's dialog window when one
// is installed (SetLocalDialogWindow); otherwise by the platform's dialogs,
// which below the front end never wait on a person: the box is written to
// the main log and answered with its default button (or an answer a test
// queued on plat::HeadlessDialogs()).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Kinds of box, as the platform orders its message dialogs.
enum TLocalDlgKind : uint8_t {
    ldkWarning = 0,
    ldkError = 1,
    ldkInformation = 2,
    ldkConfirmation = 3,
    ldkMessage = 4,  // plain message, also any other value
};

// Button sets: one bit per button, in the platform's button order.
enum TLocalDlgButton : uint16_t {
    ldbYes = 1 << 0,
    ldbNo = 1 << 1,
    ldbOK = 1 << 2,
    ldbCancel = 1 << 3,
    ldbAbort = 1 << 4,
    ldbRetry = 1 << 5,
    ldbIgnore = 1 << 6,
    ldbAll = 1 << 7,
    ldbNoToAll = 1 << 8,
    ldbYesToAll = 1 << 9,
    ldbHelp = 1 << 10,
};
constexpr uint16_t ldbAllButtons = 0x07FF;

// Modal results: the answer of the button pressed (0 none).
enum TLocalDlgResult : int32_t {
    ldrNone = 0,
    ldrOk = 1,
    ldrCancel = 2,
    ldrAbort = 3,
    ldrRetry = 4,
    ldrIgnore = 5,
    ldrYes = 6,
    ldrNo = 7,
    ldrAll = 8,
    ldrNoToAll = 9,
    ldrYesToAll = 10,
};

// One push button of a box, in the platform's button order.
struct TLocalDlgButtonInfo {
    uint16_t Button;      // one TLocalDlgButton bit
    int32_t ModalResult;  // what pressing it answers (0 for Help)
    bool Localised;       // false: the window keeps its own caption
    std::string Caption;  // the string-table text when Localised
};

// Everything a window needs to show one box.
struct TLocalDlgRequest {
    std::string Message;
    uint8_t Kind = ldkMessage;
    std::string Caption;
    std::vector<TLocalDlgButtonInfo> Buttons;
    int32_t DefaultResult = ldrOk;  // Enter, and the unattended answer
};

// Builds the box: caption by kind, buttons of the set with their captions.
// An empty set gets the OK button, so that every box can be closed.
// defaultResult picks the default button; ldrNone takes the platform's rule
// (OK when present, else Yes, else the first button).
TLocalDlgRequest BuildLocalMessageDlg(const std::string& message, uint8_t kind, uint16_t buttons,
                                      int32_t defaultResult = ldrNone);

// Shows the box modally and returns the modal result of the button pressed.
int32_t LocalMessageDlg(const std::string& message, uint8_t kind, uint16_t buttons,
                        int32_t defaultResult = ldrNone);
// The same for the log service's own questions: a headless run writes no
// line of the box to the log, whose error policy raised it (the lines that
// led to the question are there already).
int32_t LocalPolicyDlg(const std::string& message, uint8_t kind, uint16_t buttons,
                       int32_t defaultResult);
// A plain message with one OK button.
int32_t LocalMessage(const std::string& message);

// The front end's dialog window; nullptr returns to the platform's dialogs.
using TLocalDialogWindow = int32_t (*)(const TLocalDlgRequest& request);
void SetLocalDialogWindow(TLocalDialogWindow window);
// Whether the error policy's own questions, answered by the platform's
// dialogs without a person (a window run nobody attends), are written to
// the main log with their answer as every other box is.
void SetLogPolicyBoxes(bool log);
