#include "gui/UGUITooltip.h"

#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/UGlobProcColours.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

constexpr uint32_t guiTooltipDefaultBack = MakeColor(0, 0, 0, 200);
// The label's lines sit 2 pixels closer; it widens up to 512 pixels.
constexpr int32_t guiTooltipLineSpacing = -2;
constexpr int32_t guiTooltipMaxWidth = 512;

}  // namespace

void PlaceTooltipBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t screenW, int32_t screenH,
                     int32_t& left, int32_t& top) {
    left = x + 30;
    top = y + 15;
    // A box wider than the room left of the cursor would leave the screen
    // on the left: it stops at the edge, as it does at the top.
    if (x + w >= screenW - 15) left = std::max(0, x + 30 - w - 15);
    if (y + h >= screenH - 15) top = std::max(0, y + 15 - h - 20);
}

TGUITooltip::TGUITooltip() {
    Form = GUIForm("GUITooltip");
    Label = GUILabel("GUITooltip.lb1", true);
    // The form's label names the font and colour of every tooltip.
    if (Label) {
        ToolTipFont() = Label->FontId;
        Settings().colToolTip = Label->FontColor;
        Label->MultiLines = true;
    }
    BackColor = guiTooltipDefaultBack;
    if (!Form) return;
    if (CountFields(Form->StorageVal[0], '|') == 4) BackColor = ParseColor(Form->StorageVal[0]);
    Form->BackColor = Form->BackColor2 = BackColor;
    Form->BackAlpha = static_cast<int32_t>(BackColor >> 24);
}

void TGUITooltip::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

void TGUITooltip::Show(const std::vector<std::string>& lines) {
    Initialised = true;
    TGUIWindow::Update();
    std::string caption;
    for (const std::string& line : lines) caption += line + "\xA7";
    if (Label) {
        Label->LineSpacing = guiTooltipLineSpacing;
        Label->MaxWidth = guiTooltipMaxWidth;
        Label->SetCaption(caption);
        if (Form) {
            Form->Width = Label->Width + 10;
            Form->Height = (Label->LineHeight + Label->LineSpacing) *
                           static_cast<int32_t>(Label->Lines.size());
        }
    }
    if (Form) Form->SolidBack = true;
    Place();
}

void TGUITooltip::Place() {
    const TFrontEnd* fe = FrontEnd();
    if (!Form || !fe || !fe->View) return;
    const TRenderInfos& view = *fe->View;
    PlaceTooltipBox(view.MouseX, view.MouseY, Form->Width, Form->Height, view.Width, view.Height,
                    Form->Left, Form->Top);
    Form->UpdatePosition();
}
