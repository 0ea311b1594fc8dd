// What the windows of the menus share: their controls found by name in the
// front end's widget list, the click sound, and the desktop's opener for
// web pages and folders (a test puts its own in place).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

// The full names of one form's controls ("GUIQuitDialog" gives
// "GUIQuitDialog.btnYes" for "btnYes"): each window keeps one as its naming
// helper.
struct TGUIControlNames {
    const char* Form;
    std::string operator()(std::string_view control) const {
        std::string name(Form);
        name += '.';
        name += control;
        return name;
    }
    // A numbered control: "Form.lbLine" + 3 gives "Form.lbLine3".
    std::string operator()(std::string_view control, int32_t number) const {
        return (*this)(control) + std::to_string(number);
    }
};

// The widget of that full name ("GUIQuitDialog.btnYes") when it is of the
// kind asked for; nil otherwise. A required one that is missing is logged
// by the widget list ("is missing."); an optional one is skipped silently.
TOrbDxComponent* GUIFindWidget(const std::string& name, bool required);
template <class T>
T* GUIFind(const std::string& name, bool required, TOrbWidgetKind kind) {
    TOrbDxComponent* w = GUIFindWidget(name, required);
    return w && w->Kind() == kind ? static_cast<T*>(w) : nullptr;
}
inline TOrbGraphicButton* GUIButton(const std::string& name, bool required = true) {
    return GUIFind<TOrbGraphicButton>(name, required, TOrbWidgetKind::GraphicButton);
}
inline TOrbLabel* GUILabel(const std::string& name, bool required = true) {
    return GUIFind<TOrbLabel>(name, required, TOrbWidgetKind::Label);
}
inline TOrbImage* GUIImage(const std::string& name, bool required = true) {
    return GUIFind<TOrbImage>(name, required, TOrbWidgetKind::Image);
}
inline TOrbMainForm* GUIForm(const std::string& name) {
    return GUIFind<TOrbMainForm>(name, true, TOrbWidgetKind::MainForm);
}

// The form of a bottom panel with a row of plates scrolled sideways: its
// anchoring size set to its own, its wheel and scroll bar wired, and its
// two arrows "btnArrowLeft" and "btnArrowRight" (both required) wired with
// their hints. Nil when the form is missing.
TOrbMainForm* GUIScrolledRowForm(const std::string& form, const std::function<void()>& back,
                                 const std::function<void()>& forward,
                                 const std::function<void()>& changed);
// The row's page size for the screen's width class (field 1 to 5 of the
// first storage value) set on the form; the highest slot (field 5)
// returned.
int32_t GUIScrolledRowPages(TOrbMainForm& form);
// "Form.control" + the slot in two digits ("GUIStructuresPanel.imgSelector03").
std::string GUISlotName2(const std::string& form, const char* control, int32_t slot);

// Runs a window's fill of its rows. An exception is logged with the
// window's name, "Exception caught, ExportStep:", the step the fill had
// reached and the message, at severity 2; the rows stay as far as they
// were filled.
void GUIGuardedFill(const char* where, const int& step, const std::function<void()>& body);

// Hundredths of a percent with one decimal, halves away from zero: 1234
// gives "12.3", -5 gives "-0.1".
std::string GUIHundredthsText(int32_t hundredths);
// Plays a sound alias through the media catalogue (nothing without one).
void GUIPlaySound(const std::string& alias);
// Whether the host is resolving a turn. The windows then give no orders:
// every control that would change the game refuses, and one that moved
// under the mouse (a track bar) shows the game's value again.
bool GUIHostBusy();
// The integer of a form's storage value (1 to 16); 0 when it is no number.
int32_t GUIStorageInt(const TOrbMainForm* form, int32_t index);
const std::string& GUIStorageText(const TOrbMainForm* form, int32_t index);
// "NothingBitmap.bmp", "blank", "blank.bmp", "blank.png" (case ignored) or
// nothing: a picture that clears.
bool GUIBlankPicture(const std::string& name);
// The four looks of a button (a blank normal look: no picture, nothing
// drawn) from one picture, or from the four given.
void GUISetLooks(TOrbGraphicButton& button, const std::string& normal, const std::string& over,
                 const std::string& down, const std::string& disabled);

// The desktop's opener: a web page (its address) or a folder (its path).
// True when the desktop was asked to open it.
struct TGUIShellOpener {
    std::function<bool(const std::string& url)> WebPage;
    std::function<bool(const std::string& folder)> Folder;
};
// Puts an opener in place of the desktop's (tests); an empty one restores it.
void SetGUIShellOpener(TGUIShellOpener opener);
// Hands a web address to the opener: only "http://" and "https://"
// addresses, so that no option file can make a menu start a program or
// open a local file; anything else is logged and nothing is opened.
bool GUIOpenWebPage(const std::string& url, const char* where);
// Hands a folder to the opener (the caller has checked which folders may
// be opened).
bool GUIOpenFolder(const std::string& folder);

// An image widget's picture: a clearing picture (GUIBlankPicture) hides
// the widget, since the module's "blank" tile would show as a white
// square; any other shows it.
void GUISetPicture(TOrbImage& image, const std::string& name);
