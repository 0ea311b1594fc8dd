#include "gui/UGUIBackground.h"

#include <string>

#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"

namespace {

constexpr TGUIControlNames bgName{"GUIBackground"};
// Texts this short are no key of a background: the label shows a blank.
constexpr size_t bgShortText = 10;
// A second text this short leaves room for the filler picture.
constexpr size_t bgShortRightText = 5;
// The event picture is drawn again after this many calls.
constexpr int32_t bgPictureRenewal = 250;

void bgCaption(const char* control, const std::string& text) {
    if (TOrbLabel* l = GUILabel(bgName(control))) l->SetCaption(text);
}

}  // namespace

TGUIBackground::TGUIBackground() {
    Form = GUIForm(bgName.Form);
}

void TGUIBackground::Show() {
    ++Updates;
    Shown = true;
    if (Initialised) return;
    Init();
    Initialised = true;
}

void TGUIBackground::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

void TGUIBackground::Init() {
    ++Inits;
    TGameSim* sim = GameSim();
    if (!sim) return;
    bgCaption("lbTitle", Localize("$strGUIBKG_MainTitle"));
    bgCaption("lbScenName", Localize(sim->ScenName));
    const auto text = [](const std::string& key) {
        return key.size() > bgShortText ? Localize(key) : std::string(" ");
    };
    bgCaption("lbBackgroundLeft", text(sim->ScenBGround1));
    bgCaption("lbBackgroundRight", text(sim->ScenBGround2));
    // The first "|" field of the first storage value switches the filler.
    const bool filler = ExtractFieldInt(GUIStorageText(Form, 1), 1, '|', false, 0) == 1 &&
                        sim->ScenBGround2.size() <= bgShortRightText;
    if (TOrbImage* i = GUIImage(bgName("imgFiller")))
        GUISetPicture(*i, filler ? sim->GetEventImage(bgPictureRenewal) : "blank");
}
