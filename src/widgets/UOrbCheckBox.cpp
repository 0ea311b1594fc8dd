/*
 * Joins a two-state button and a label into one widget that holds the checked flag. The button's
 * click and hover events come back through Toggle, ButtonEnter and ButtonLeave, which raise the
 * box's own events with the box as sender. DrawKind first settles the box's position and thing,
 * then has UpdateChildren hand place, layer and game state to both parts, and draws them last.
 */
#include "widgets/UOrbCheckBox.h"

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "widgets/UOrbMainForm.h"

TOrbCheckBox::TOrbCheckBox()
    : CheckButton(std::make_unique<TOrbGraphicButton>()),
      CaptionLabel(std::make_unique<TOrbLabel>()) {
    // The handlers hold a pointer to this box, so the box must stay at its address while the
    // button lives. Giving the button another OnClick would cut Toggle off.
    CheckButton->OnClick = [this](TOrbDxComponent& sender) { Toggle(sender); };
    CheckButton->OnMouseEnter = [this](TOrbDxComponent& sender) { ButtonEnter(sender); };
    CheckButton->OnMouseLeave = [this](TOrbDxComponent& sender) { ButtonLeave(sender); };
}

TOrbCheckBox::~TOrbCheckBox() = default;

std::unique_ptr<TOrbDxComponent> TOrbCheckBox::Create(TDfmReader& reader) {
    auto box = std::make_unique<TOrbCheckBox>();
    TOrbCheckBox& b = *box;
    b.SetName(reader.ObjectName());
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (b.ReadCommonKey(key, value)) continue;
        if (key == "cbdefaultimg")
            b.SetDefaultImage(value);
        else if (key == "cbcheckedimg")
            b.SetCheckedImage(value);
        else if (key == "cbdisableimg")
            b.SetDisableImage(value);
        else if (key == "caption")
            b.SetCaption(value);
        else if (key == "fontid")
            b.SetFontId(value);
        else if (key == "fontcolor")
            b.SetFontColor(ParseColor(value));
    }
    // Done after the loop, so that the order of the properties in the form does not matter.
    b.CheckButton->SetHint(b.HintTitle);
    // Named after its box, so that the widget tree tells it apart.
    b.CheckButton->SetName("btnCheckBox_" + b.Name);
    return box;
}

// The box's flag leads and the button takes it over: after SetChecked(true), a click makes both
// false. Both are set before OnClick runs, so a handler reads the new state.
void TOrbCheckBox::Toggle(TOrbDxComponent&) {
    Checked = !Checked;
    CheckButton->Checked = Checked;
    if (OnClick) OnClick(*this);
}

void TOrbCheckBox::ButtonEnter(TOrbDxComponent&) {
    if (OnMouseEnter) OnMouseEnter(*this);
}

void TOrbCheckBox::ButtonLeave(TOrbDxComponent&) {
    if (OnMouseLeave) OnMouseLeave(*this);
}

void TOrbCheckBox::SetCaption(const std::string& text) {
    if (text.empty() && Caption.empty() && CaptionLabel->Caption.empty()) return;
    Caption = text;
    CaptionLabel->SetCaption(text);
}

void TOrbCheckBox::SetFontId(const std::string& text) {
    if (text.empty()) return;
    CaptionLabel->FontId = text;
    // The font is written straight into the label, so the layout has to be asked for here.
    CaptionLabel->LayoutCaption();
}

// Needs AbsX and AbsY of this frame, so DrawKind calls UpdatePosition first.
void TOrbCheckBox::UpdateChildren() {
    const int32_t x = AbsX, y = AbsY;
    TOrbGraphicButton& button = *CheckButton;
    button.SetParent(ParentForm);
    button.FormUID = FormUID;
    button.SetGameState(GameState());
    button.TwoStates = true;
    button.Left = x;
    button.Top = y;
    button.SetLayer(Layer + 1);
    TOrbLabel& label = *CaptionLabel;
    label.SetParent(ParentForm);
    label.FormUID = FormUID;
    label.SetGameState(GameState());
    label.Left = x + button.Width + 2;
    label.Top = y;
    label.Height = button.Height;
    label.TextLayout = 1;
    label.SetLayer(Layer + 1);
    // The caption is the same every frame: laid out again only when it or
    // the width changed.
    const int32_t width = Width - button.Width - 2;
    if (label.Caption != Caption || label.DefinedWidth != width) {
        label.SetWidth(width);
        label.DefinedWidth = width;
        label.SetCaption(Caption);
    }
}

void TOrbCheckBox::DrawKind(TListThings& things) {
    if (!IsInActiveState() || !Visible) return;
    TOrbMainForm* form = ParentForm;
    Thing = form && form->Thing ? form->Thing : nullptr;
    UpdatePosition();
    if (!Thing)
        Thing = AddGME(things, AbsX, AbsY, FormUID, 255, 255, 255, 255, false, -1, FormUID, Layer,
                       FormUID, 225, NothingBitmap, "{None}", FormUID, FormUID);
    UpdateChildren();
    CheckButton->Draw(things);
    CaptionLabel->Draw(things);
}
