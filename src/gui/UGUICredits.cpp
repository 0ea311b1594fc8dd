#include "gui/UGUICredits.h"

#include <string>

#include "foundation/ULocalize.h"
#include "gui/UGUIControls.h"

TGUICredits::TGUICredits() {
    GUIForm("GUICredits");
    Init();
}

void TGUICredits::Init() {
    TGUIWindow::Init();
    // A form may leave out any of the pictures: the others still get theirs.
    for (int i = 0; i <= 6; ++i)
        if (TOrbImage* img = GUIImage("GUICredits.imgCredit" + std::to_string(i), false))
            img->SetHint(Localize("strCredits" + std::to_string(i + 2)));
    if (TOrbLabel* title = GUILabel("GUICredits.lbTitle"))
        title->SetCaption(Localize("strCredits0"));
    if (TOrbLabel* version = GUILabel("GUICredits.lbVersion"))
        version->SetCaption(LocStrings().VersionText + " " + Localize("strCredits1"));
}
