/*
 * Turns a message, a kind and a button mask into a TLocalDlgRequest, then hands it either to the
 * installed window function or to the platform's dialogs. ButtonRows ties together the mask bit,
 * platform button, modal result and caption key of a button, and both the builder and the platform
 * path read it. The window function and the switch for policy boxes share one process-wide
 * DialogWindow. Captions are copied from the string table while the box is built, so a request
 * keeps the texts of the language loaded at that moment.
 */
#include "foundation/UOrbMessageDlg.h"

#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "platform/Dialogs.h"
#include "platform/Global.h"

namespace {

// The order of the rows is the order of the buttons in a built box, so it also decides which
// button the last fallback of BuildLocalMessageDlg picks.
struct ButtonRow {
    uint16_t bit;
    plat::DlgButton platButton;
    int32_t result;
    TLocStrings::Key caption;  // NoKey: the window's own caption
};

// The platform's button order. Retry has no key of its own, and the Help
// key is read into the table but never put on a box.
const ButtonRow ButtonRows[] = {
    {ldbYes, plat::DlgButton::Yes, ldrYes, TLocStrings::strBtnYesCaption},
    {ldbNo, plat::DlgButton::No, ldrNo, TLocStrings::strBtnNoCaption},
    {ldbOK, plat::DlgButton::Ok, ldrOk, TLocStrings::strBtnOkCaption},
    {ldbCancel, plat::DlgButton::Cancel, ldrCancel, TLocStrings::strBtnCancelCaption},
    {ldbAbort, plat::DlgButton::Abort, ldrAbort, TLocStrings::strBtnAbortCaption},
    {ldbRetry, plat::DlgButton::Retry, ldrRetry, TLocStrings::NoKey},
    {ldbIgnore, plat::DlgButton::Ignore, ldrIgnore, TLocStrings::strBtnIgnoreCaption},
    {ldbAll, plat::DlgButton::All, ldrAll, TLocStrings::strBtnAllCaption},
    {ldbNoToAll, plat::DlgButton::NoToAll, ldrNoToAll, TLocStrings::strBtnNoToAllCaption},
    {ldbYesToAll, plat::DlgButton::YesToAll, ldrYesToAll, TLocStrings::strBtnYesToAllCaption},
    {ldbHelp, plat::DlgButton::Help, ldrNone, TLocStrings::NoKey},
};

// Returns a reference into the string table, not a copy; the builder copies it into the request at
// once.
const std::string& captionOfKind(uint8_t kind) {
    const TLocStrings& s = LocStrings();
    switch (kind) {
        case ldkWarning:
            return s[TLocStrings::strDlgWarningCaption];
        case ldkError:
            return s[TLocStrings::strDlgErrorCaption];
        case ldkInformation:
            return s[TLocStrings::strDlgInformationCaption];
        case ldkConfirmation:
            return s[TLocStrings::strDlgConfirmationCaption];
        default:
            return s[TLocStrings::strDlgMessageCaption];
    }
}

plat::DlgType platformType(uint8_t kind) {
    switch (kind) {
        case ldkWarning:
            return plat::DlgType::Warning;
        case ldkError:
            return plat::DlgType::Error;
        case ldkInformation:
            return plat::DlgType::Information;
        case ldkConfirmation:
            return plat::DlgType::Confirmation;
        default:
            return plat::DlgType::Custom;
    }
}

// ldrNone finds no row although Help carries it. Without that test a caller who names no default
// would get Help as the default of a box that has a Help button.
const ButtonRow* rowOfResult(int32_t result) {
    for (const ButtonRow& r : ButtonRows)
        if (r.result == result && result != ldrNone) return &r;
    return nullptr;
}

struct DialogWindow {
    TLocalDialogWindow window = nullptr;
    bool logPolicyBoxes = false;
};
TLocalDialogWindow& dialogWindow() {
    return plat::Global<DialogWindow>().window;
}

// Swaps each line-break character for one blank, so the length stays the same and a CR LF leaves
// two blanks. This keeps the message within one log line.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// The platform's dialogs: a headless run writes the box to the main log
// (the raw line writer, so that a box the error policy itself raises cannot
// raise another) and takes the platform's answer.
int32_t showOnPlatform(const TLocalDlgRequest& r, bool logHeadless) {
    plat::DlgButtons buttons;
    plat::DlgButton defaultButton = plat::DlgButton::Ok;
    // The request's buttons are matched back to platform buttons by their bit. The initial Ok
    // stands only when no button carries the default result; a box with Help alone has default
    // result 0, which matches Help's own 0.
    for (const TLocalDlgButtonInfo& b : r.Buttons)
        for (const ButtonRow& row : ButtonRows)
            if (row.bit == b.Button) {
                buttons.push_back(row.platButton);
                if (b.ModalResult == r.DefaultResult) defaultButton = row.platButton;
            }
    const bool headless = &plat::Dialogs() == &plat::HeadlessDialogs();
    // The answer is passed on by its number and not looked up in ButtonRows, so the platform's
    // result numbers have to agree with the ldr values.
    const int32_t answer = static_cast<int32_t>(
        plat::Dialogs().MessageDlg(r.Message, platformType(r.Kind), buttons, defaultButton));
    if (headless && logHeadless)
        WriteLogLine({"(Reporting)  LocalMessageDlg", r.Caption, oneLine(r.Message),
                      "answer:", static_cast<int>(answer)},
                     0, false, false, MainChannel);
    return answer;
}

}  // namespace

TLocalDlgRequest BuildLocalMessageDlg(const std::string& message, uint8_t kind, uint16_t buttons,
                                      int32_t defaultResult) {
    TLocalDlgRequest r;
    r.Message = message;
    r.Kind = kind;
    r.Caption = captionOfKind(kind);
    // Bits outside the eleven buttons are dropped before the empty test, so a mask of 0x0800
    // becomes 0 and then OK. At least one row therefore matches below, and Buttons.front() has an
    // element to return.
    buttons &= ldbAllButtons;
    if (buttons == 0) buttons = ldbOK;
    const TLocStrings& s = LocStrings();
    for (const ButtonRow& row : ButtonRows) {
        if (!(buttons & row.bit)) continue;
        TLocalDlgButtonInfo b{row.bit, row.result, row.caption != TLocStrings::NoKey,
                              std::string()};
        if (row.caption != TLocStrings::NoKey) b.Caption = s[row.caption];
        r.Buttons.push_back(std::move(b));
    }
    // The default button: the caller's when the box has it, else OK, else
    // Yes, else the first button.
    auto has = [&](int32_t result) {
        const ButtonRow* row = rowOfResult(result);
        return row && (buttons & row->bit);
    };
    // With Yes and No (mask 0x0003) and a default of ldrCancel, Cancel's bit 0x0008 is not in the
    // mask, nor is OK's, so the default becomes ldrYes. Retry and Ignore (0x0060) fall through to
    // the first button, ldrRetry.
    if (has(defaultResult))
        r.DefaultResult = defaultResult;
    else if (has(ldrOk))
        r.DefaultResult = ldrOk;
    else if (has(ldrYes))
        r.DefaultResult = ldrYes;
    else
        r.DefaultResult = r.Buttons.front().ModalResult;
    return r;
}

int32_t LocalMessageDlg(const std::string& message, uint8_t kind, uint16_t buttons,
                        int32_t defaultResult) {
    const TLocalDlgRequest r = BuildLocalMessageDlg(message, kind, buttons, defaultResult);
    // An installed window answers alone: neither the platform's dialogs nor the headless log line
    // is reached.
    if (TLocalDialogWindow w = dialogWindow()) return w(r);
    return showOnPlatform(r, true);
}

int32_t LocalPolicyDlg(const std::string& message, uint8_t kind, uint16_t buttons,
                       int32_t defaultResult) {
    const TLocalDlgRequest r = BuildLocalMessageDlg(message, kind, buttons, defaultResult);
    if (TLocalDialogWindow w = dialogWindow()) return w(r);
    return showOnPlatform(r, plat::Global<DialogWindow>().logPolicyBoxes);
}

int32_t LocalMessage(const std::string& message) {
    return LocalMessageDlg(message, ldkMessage, ldbOK);
}

void SetLocalDialogWindow(TLocalDialogWindow window) {
    dialogWindow() = window;
}

void SetLogPolicyBoxes(bool log) {
    plat::Global<DialogWindow>().logPolicyBoxes = log;
}
