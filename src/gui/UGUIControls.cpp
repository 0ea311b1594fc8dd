/*
 * Shared helpers through which the windows find widgets, read form settings, build control names,
 * set pictures and open pages or folders. Lookups and settings tolerate a missing front end, form
 * or index and give null or an empty text, so a caller can go on without the widget. The opener is
 * the one piece of changeable state held here: SetGUIShellOpener replaces it, and GUIOpenWebPage
 * and GUIOpenFolder consult it at each call.
 */
#include "gui/UGUIControls.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gui/UGUIStackPanel.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "platform/front/RSSParser.h"
#include "shell/UFrontEnd.h"
#include "shell/UMediaLibrarian.h"

namespace {

struct TGUIOpenerSlot {
    TGUIShellOpener Opener;
};

// Creates the slot at first use and returns a reference, so that SetGUIShellOpener can assign
// through it.
TGUIShellOpener& guiOpener() {
    auto& slot = plat::GlobalSlot<TGUIOpenerSlot>();
    if (!slot) slot = std::make_unique<TGUIOpenerSlot>();
    return slot->Opener;
}

// The desktop's own opener of a folder, as of a web page: "xdg-open" with
// the folder as its one argument.
bool guiDesktopOpenFolder(const std::string& folder) {
    // The folder is an argument of its own, so spaces in it need no quoting. A result above 0
    // counts as started.
    return SpawnProgram({"xdg-open", folder}, std::string()) > 0;
}

// GUIStorageText returns a reference, so its empty answer must be an object that outlives the
// call.
const std::string guiNoStorage;

}  // namespace

TOrbDxComponent* GUIFindWidget(const std::string& name, bool required) {
    TFrontEnd* fe = FrontEnd();
    if (!fe || !fe->Components) return nullptr;
    return fe->Components->GetComponentByName(name, required);
}

void GUIPlaySound(const std::string& alias) {
    if (TMediaLibrarian* media = MediaLibrarian()) media->PlaySound(alias);
}

bool GUIHostBusy() {
    const TGameSim* game = GameSim();
    const THost* host = GameHost();
    return (game && game->HostRunning) || (host && host->Busy());
}

const std::string& GUIStorageText(const TOrbMainForm* form, int32_t index) {
    // Indexes count from 1 to 16, as on the form: index 1 reads StorageVal[0].
    if (!form || index < 1 || index > 16) return guiNoStorage;
    return form->StorageVal[index - 1];
}

int32_t GUIStorageInt(const TOrbMainForm* form, int32_t index) {
    return StrToIntSafe(GUIStorageText(form, index), true, 0);
}

void GUISetLooks(TOrbGraphicButton& button, const std::string& normal, const std::string& over,
                 const std::string& down, const std::string& disabled) {
    // A reset first: a blank look clears what the row showed before.
    button.ResetImages();
    // Only the normal look decides whether the button stays blank; the other three are then
    // ignored.
    if (GUIBlankPicture(normal)) return;
    button.DefaultImage = normal;
    button.OverImage = over;
    button.DownImage = down;
    button.DisaImage = disabled;
    // The names were written straight into the fields, so this call has to come after them.
    button.UpdateHasImages();
}

bool GUIBlankPicture(const std::string& name) {
    static const char* const blanks[] = {"", "NothingBitmap.bmp", "blank", "blank.bmp",
                                         "blank.png"};
    // Case does not matter, so "Blank.png" counts as blank, but the whole name must match.
    for (const char* b : blanks)
        if (plat::asciiLower(name) == plat::asciiLower(b)) return true;
    return false;
}

void SetGUIShellOpener(TGUIShellOpener opener) {
    guiOpener() = std::move(opener);
}

bool GUIOpenWebPage(const std::string& url, const char* where) {
    // The check comes before the choice of opener, so an installed one is never called with an
    // address that fails it.
    if (!IsWebAddress(url)) {
        AddToLog({where, "Not a web address; nothing was opened:", url}, lsWarning, loPadFirst,
                 MainChannel);
        return false;
    }
    const TGUIShellOpener& o = guiOpener();
    // An opener may set only one of its two functions; the one left empty falls back to the
    // default.
    return o.WebPage ? o.WebPage(url) : OpenWebPage(url);
}

bool GUIOpenFolder(const std::string& folder) {
    const TGUIShellOpener& o = guiOpener();
    return o.Folder ? o.Folder(folder) : guiDesktopOpenFolder(folder);
}

std::string GUIHundredthsText(int32_t hundredths) {
    const int64_t tenths =
        (static_cast<int64_t>(hundredths) * 10 + (hundredths >= 0 ? 50 : -50)) / 100;
    const int64_t whole = tenths / 10, part = tenths % 10 < 0 ? -(tenths % 10) : tenths % 10;
    // The whole part of -7 is 0 and has lost its sign, so the minus is added by hand: "-0.1". For
    // -4 the tenths are 0 and the text is "0.0".
    return (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." +
           std::to_string(part);
}

// The step is taken by reference, so the log shows the value the body had reached when it threw.
// The exception ends here, and what was filled before it stays.
void GUIGuardedFill(const char* where, const int& step, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        AddToLog({where, "Exception caught, ExportStep:", step, e.what()}, lsError, loPadFirst,
                 MainChannel);
    } catch (...) {
        AddToLog({where, "Exception caught, ExportStep:", step, "unknown exception"}, lsError,
                 loPadFirst, MainChannel);
    }
}

TOrbMainForm* GUIScrolledRowForm(const std::string& form, const std::function<void()>& back,
                                 const std::function<void()>& forward,
                                 const std::function<void()>& changed) {
    TOrbMainForm* f = GUIForm(form);
    if (!f) return nullptr;
    f->DesignWidth = f->Width;
    f->DesignHeight = f->Height;
    f->OnScrollUp = [back](TOrbDxComponent&) { back(); };
    f->OnScrollDown = [forward](TOrbDxComponent&) { forward(); };
    f->OnScrollChange = [changed](TOrbDxComponent&) { changed(); };
    const struct {
        const char* Name;
        const char* Hint;
        const std::function<void()>& Act;
    } arrows[] = {{".btnArrowLeft", "$ScrollLeft", back},
                  {".btnArrowRight", "$ScrollRight", forward}};
    for (const auto& a : arrows)
        if (TOrbGraphicButton* b = GUIButton(form + a.Name)) {
            // Copies the function into the handler. The table holds only references to the
            // parameters, which end with this call, while the button lives on.
            b->OnClick = [act = a.Act](TOrbDxComponent&) { act(); };
            b->SetHint(Localize(a.Hint));
        }
    return f;
}

// Does two things with the form's first storage value: the field for the present screen width
// class sets the visible rows, and the field numbered 5 is returned.
int32_t GUIScrolledRowPages(TOrbMainForm& form) {
    const std::string& pages = GUIStorageText(&form, 1);
    form.ScrollVisibleRows = ExtractFieldInt(pages, GUIScreenWidthClass(), '|', false, 0);
    return ExtractFieldInt(pages, 5, '|', false, 0);
}

std::string GUISlotName2(const std::string& form, const char* control, int32_t slot) {
    // Slots 0 to 9 get a leading zero, so 7 ends in "07" and 12 in "12"; a negative slot is
    // written unpadded.
    return form + "." + control + (slot >= 0 && slot < 10 ? "0" : "") + std::to_string(slot);
}

void GUISetPicture(TOrbImage& image, const std::string& name) {
    image.SetImage(name);
    // A blank name also hides the image, and a later call with a real name shows it again.
    image.Visible = !GUIBlankPicture(name);
}
