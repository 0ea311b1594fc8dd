// Message dialogs and boxes behind one interface. Below the front end
// nothing waits on a person: the headless back end logs the text and
// answers with the dialog's default, or with an answer a test queued.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

enum class DlgType { Warning, Error, Information, Confirmation, Custom };
enum class DlgButton {
    Yes = 1,
    No,
    Ok,
    Cancel,
    Abort,
    Retry,
    Ignore,
    All,
    NoToAll,
    YesToAll,
    Help
};
using DlgButtons = std::vector<DlgButton>;

// What a dialog answers: the button pressed.
enum class ModalResult {
    None = 0,
    Ok,
    Cancel,
    Abort,
    Retry,
    Ignore,
    Yes,
    No,
    All,
    NoToAll,
    YesToAll
};

ModalResult resultOf(DlgButton b);

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // A plain message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A message dialog; defaultButton is what a person would get by
    // pressing Enter, and what a headless run answers.
    virtual ModalResult MessageDlg(const std::string& text, DlgType type, const DlgButtons& buttons,
                                   DlgButton defaultButton) = 0;
};

// Logs every text through a sink (stderr until the log service plugs in)
// and answers from the queue, else with the default button.
class THeadlessDialogs : public IDialogs {
public:
    void ShowMessage(const std::string& text) override;
    ModalResult MessageDlg(const std::string& text, DlgType type, const DlgButtons& buttons,
                           DlgButton defaultButton) override;

    void QueueAnswer(ModalResult r) { answers_.push_back(r); }
    const std::vector<std::string>& Shown() const { return shown_; }
    void ClearShown() { shown_.clear(); }

private:
    std::deque<ModalResult> answers_;
    std::vector<std::string> shown_;
};

// The process-wide dialogs; headless unless the front end installs its own.
IDialogs& Dialogs();
// The headless instance (tests queue answers here).
THeadlessDialogs& HeadlessDialogs();
void SetDialogs(IDialogs* dialogs);  // nullptr returns to headless
// Where headless dialogs write their texts.
void SetDialogSink(std::function<void(const std::string&)> sink);

}  // namespace plat
