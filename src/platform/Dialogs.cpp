/*
 * Routes dialog calls through Dialogs() to the installed back end, or to the built-in headless one
 * while none is set. The headless one records each text, passes it to the sink or stderr, and
 * returns without waiting. Both back ends and the sink hang off one shared DialogState, so an
 * answer must be queued before the call meant to take it.
 */
#include "platform/Dialogs.h"

#include <cstdio>

#include "platform/Global.h"

namespace plat {
namespace {
struct DialogState {
    THeadlessDialogs headless;
    IDialogs* current = nullptr;
    std::function<void(const std::string&)> sink;
};
DialogState& dialogState() {
    return Global<DialogState>();
}
void emit(const std::string& text) {
    if (dialogState().sink)
        dialogState().sink(text);
    else
        std::fprintf(stderr, "[dialog] %s\n", text.c_str());
}
}  // namespace

// The enums number their members differently, so a cast would not do: 1 is Yes as a button but Ok
// as a result.
ModalResult resultOf(DlgButton b) {
    switch (b) {
        case DlgButton::Yes:
            return ModalResult::Yes;
        case DlgButton::No:
            return ModalResult::No;
        case DlgButton::Ok:
            return ModalResult::Ok;
        case DlgButton::Cancel:
            return ModalResult::Cancel;
        case DlgButton::Abort:
            return ModalResult::Abort;
        case DlgButton::Retry:
            return ModalResult::Retry;
        case DlgButton::Ignore:
            return ModalResult::Ignore;
        case DlgButton::All:
            return ModalResult::All;
        case DlgButton::NoToAll:
            return ModalResult::NoToAll;
        case DlgButton::YesToAll:
            return ModalResult::YesToAll;
        case DlgButton::Help:
            return ModalResult::None;
    }
    return ModalResult::None;
}

void THeadlessDialogs::ShowMessage(const std::string& text) {
    shown_.push_back(text);
    emit(text);
}

ModalResult THeadlessDialogs::MessageDlg(const std::string& text, DlgType, const DlgButtons&,
                                         DlgButton defaultButton) {
    shown_.push_back(text);
    emit(text);
    // Answers leave in the order queued, unchecked against the buttons offered; ShowMessage takes
    // none.
    if (!answers_.empty()) {
        ModalResult r = answers_.front();
        answers_.pop_front();
        return r;
    }
    return resultOf(defaultButton);
}

IDialogs& Dialogs() {
    return dialogState().current ? *dialogState().current
                                 : static_cast<IDialogs&>(dialogState().headless);
}
THeadlessDialogs& HeadlessDialogs() {
    return dialogState().headless;
}
// Only the pointer is kept: the caller owns the object and must keep it alive until another is
// set.
void SetDialogs(IDialogs* dialogs) {
    dialogState().current = dialogs;
}
void SetDialogSink(std::function<void(const std::string&)> sink) {
    dialogState().sink = std::move(sink);
}

}  // namespace plat
