// The dialogs of a windowed run: SDL's message boxes over the main window,
// their texts converted from the language's code page.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Global.h"
#include "platform/front/CodePage.h"
#include "platform/front/Window.h"

namespace plat::front {
namespace {

const char* captionOf(DlgButton b) {
    switch (b) {
        case DlgButton::Yes:
            return "Yes";
        case DlgButton::No:
            return "No";
        case DlgButton::Ok:
            return "OK";
        case DlgButton::Cancel:
            return "Cancel";
        case DlgButton::Abort:
            return "Abort";
        case DlgButton::Retry:
            return "Retry";
        case DlgButton::Ignore:
            return "Ignore";
        case DlgButton::All:
            return "All";
        case DlgButton::NoToAll:
            return "No to All";
        case DlgButton::YesToAll:
            return "Yes to All";
        case DlgButton::Help:
            return "Help";
    }
    return "OK";
}

const char* titleOf(DlgType type) {
    switch (type) {
        case DlgType::Warning:
            return "Warning";
        case DlgType::Error:
            return "Error";
        case DlgType::Information:
            return "Information";
        case DlgType::Confirmation:
            return "Confirm";
        case DlgType::Custom:
            break;
    }
    return "ORB";
}

Uint32 flagsOf(DlgType type) {
    switch (type) {
        case DlgType::Warning:
            return SDL_MESSAGEBOX_WARNING;
        case DlgType::Error:
            return SDL_MESSAGEBOX_ERROR;
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

class TSdlDialogs : public IDialogs {
public:
    void ShowMessage(const std::string& text) override {
        MessageDlg(text, DlgType::Custom, {DlgButton::Ok}, DlgButton::Ok);
    }

    ModalResult MessageDlg(const std::string& text, DlgType type, const DlgButtons& buttons,
                           DlgButton defaultButton) override {
        const DlgButtons shown = buttons.empty() ? DlgButtons{DlgButton::Ok} : buttons;
        std::vector<SDL_MessageBoxButtonData> data;
        for (DlgButton b : shown) {
            SDL_MessageBoxButtonData d{};
            d.buttonid = static_cast<int>(b);
            d.text = captionOf(b);
            if (b == defaultButton) d.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (b == DlgButton::Cancel || (shown.size() == 1))
                d.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            data.push_back(d);
        }
        const std::string message = CodePageToUtf8Text(text, CurrentCodePage());
        TWindow* main = MainWindow();
        SDL_MessageBoxData box{};
        box.flags = flagsOf(type);
        box.window = main ? main->Handle() : nullptr;
        box.title = titleOf(type);
        box.message = message.c_str();
        box.numbuttons = static_cast<int>(data.size());
        box.buttons = data.data();
        int pressed = -1;
        // A box that cannot be shown answers as a person pressing Enter.
        if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0) return resultOf(defaultButton);
        return resultOf(static_cast<DlgButton>(pressed));
    }
};

struct TInstalledDialogs {
    std::unique_ptr<TSdlDialogs> Dialogs;
    ~TInstalledDialogs() {
        if (Dialogs && &plat::Dialogs() == Dialogs.get()) SetDialogs(nullptr);
    }
};

}  // namespace

void InstallDialogs() {
    auto& slot = plat::GlobalSlot<TInstalledDialogs>();
    if (!slot) slot = std::make_unique<TInstalledDialogs>();
    if (!slot->Dialogs) slot->Dialogs = std::make_unique<TSdlDialogs>();
    SetDialogs(slot->Dialogs.get());
}

void UninstallDialogs() {
    auto& slot = plat::GlobalSlot<TInstalledDialogs>();
    if (slot && slot->Dialogs && &plat::Dialogs() == slot->Dialogs.get()) SetDialogs(nullptr);
    slot.reset();
}

}  // namespace plat::front
