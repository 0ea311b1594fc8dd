#include "widgets/UOrbEditBox.h"

#include <utility>

#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "platform/Text.h"
#include "platform/front/Clipboard.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

constexpr char editBoxBackspace = 8;
constexpr char editBoxPaste = 22;  // Ctrl+V

const TRenderInfos* editBoxView() {
    const TFrontEnd* fe = FrontEnd();
    return fe ? fe->View : nullptr;
}

// The characters an e-mail box takes.
bool editBoxMailChar(char c) {
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || c == '@' || (c >= 'A' && c <= 'Z') ||
           c == '_' || (c >= 'a' && c <= 'z');
}

}  // namespace

TOrbEditBox::TOrbEditBox() : TextLabel(std::make_unique<TOrbLabel>()) {
    BackButton.OwnerLink = this;
}

TOrbEditBox::~TOrbEditBox() = default;

std::unique_ptr<TOrbDxComponent> TOrbEditBox::Create(TDfmReader& reader) {
    auto made = std::make_unique<TOrbEditBox>();
    TOrbEditBox& box = *made;
    box.PasswordChar = 0;
    box.SetName(reader.ObjectName());
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (box.ReadCommonKey(key, value)) continue;
        if (key == "image")
            box.SetImage(value);
        else if (key == "text")
            box.SetText(value);
        else if (key == "fontid")
            box.SetFontId(value);
        else if (key == "fontcolor")
            box.SetFontColor(ParseColor(value));
        else if (key == "editboxtype")
            box.EditBoxType = ParseEditBoxType(value);
        else if (key == "maxlength")
            box.MaxLength = DfmInt(value);
        else if (key == "passwordchar" && !value.empty())
            box.PasswordChar = value[0];
    }
    if (box.PasswordChar == 0) box.PasswordChar = DefaultPasswordChar;
    return made;
}

void TOrbEditBox::SetText(const std::string& text) {
    Text = text;
    TextLabel->SetCaption(text);
}

void TOrbEditBox::SetImage(const std::string& name) {
    BackButton.SetDefaultImage(name);
}

void TOrbEditBox::SetFontId(const std::string& id) {
    if (!id.empty()) TextLabel->FontId = id;
}

void TOrbEditBox::SetFontColor(uint32_t colour) {
    TextLabel->FontColor = colour;
}

bool TOrbEditBox::KeyPress(char c, bool pasting) {
    const TRenderInfos* view = editBoxView();
    if (!pasting && c == editBoxPaste && view && view->CtrlDown) {
        // F7: the clipboard comes in the language's code page, without
        // the characters it lacks and without control characters.
        for (char pasted : plat::front::ClipboardText()) KeyPress(pasted, true);
        return false;
    }
    const bool takes = EditBoxType == 2 ? editBoxMailChar(c) : static_cast<unsigned char>(c) >= '0';
    bool changed = false;
    if (takes)
        changed = AddChar(c);
    else if (c == editBoxBackspace)
        changed = DeleteLastChar();
    if (!changed) return false;
    // Only slots 1..2047 are written; any other number binds nothing.
    if (DataSetIdx != 0) DataSet().Set(DataSetIdx, Text);
    if (OnKeyPress) OnKeyPress(*this, c);
    if (OnChange) OnChange(*this);
    return true;
}

bool TOrbEditBox::AddChar(char c) {
    if (static_cast<int32_t>(Text.size()) >= MaxLength) return false;
    SetText(Text + c);
    if (EditBoxType == 2) SetText(plat::asciiLower(Text));
    return true;
}

bool TOrbEditBox::DeleteLastChar() {
    if (Text.empty()) return false;
    SetText(Text.substr(0, Text.size() - 1));
    return true;
}

void TOrbEditBox::UpdateChildren() {
    TOrbLabel& label = *TextLabel;
    label.SetParent(ParentForm);
    label.FormUID = FormUID;
    label.SetGameState(GameState());
    // The label draws at its depth + 2: left at its default it would lie
    // under the background of any form above depth 92, and the text would
    // never be seen. It takes the box's depth, which the box took from its
    // form.
    label.SetLayer(Layer);
    label.Left = AbsX + 2;
    label.Top = AbsY + 2;
    label.Height = BackButton.Height - 4;
    label.TextLayout = 1;
    label.LiteralAt = true;

    std::string shown = EditBoxType == 1 ? std::string(Text.size(), PasswordChar) : Text;
    const TRenderInfos* view = editBoxView();
    if (Focused && view && view->FrameCount % 10 == 0) CaretOn = !CaretOn;
    if (CaretOn && Focused) shown += '|';

    // The label lays out again only when its text or its box changes: the
    // layout narrows the label to its text, so the width it was given is
    // kept apart.
    const int32_t width = BackButton.Width - 4;
    if (!labelLaid_ || shown != label.Caption || width != labelBoxWidth_) {
        label.Width = width;
        label.SetCaption(shown);
        labelBoxWidth_ = width;
        labelLaidWidth_ = label.Width;
        labelLaid_ = true;
    } else {
        label.Width = labelLaidWidth_;
    }
}

void TOrbEditBox::drawBack(TListThings& things) {
    // The button sits where the box is, placed from the screen's origin; its
    // click (the mouse-up took the focus from whichever box had it before)
    // comes back through TakeFocus.
    TOrbGraphicButton& back = BackButton;
    back.SetParent(ParentForm);
    back.FormUID = FormUID;
    back.SetGameState(GameState());
    back.SetLayer(Layer);
    back.LevelOffset = 0;
    back.Anchor = aaTopLeft;
    back.Left = AbsX;
    back.Top = AbsY;
    if (back.HintTitle != HintTitle) back.SetHintRaw(HintTitle);
    back.Draw(things);
}

void TOrbEditBox::DrawKind(TListThings& things) {
    if (!IsInActiveState()) return;
    TOrbMainForm* form = ParentForm;
    // The thing is a frame value: one left from an earlier frame is gone
    // with that frame's list.
    Thing = form && form->Thing ? form->Thing : nullptr;
    UpdatePosition();
    if (!Thing)
        Thing = AddGME(things, AbsX, AbsY, FormUID, 255, 255, 255, 255, false, -1, FormUID, Layer,
                       FormUID, 225, NothingBitmap, "{None}", FormUID, FormUID);
    UpdateChildren();
    drawBack(things);
    TextLabel->Draw(things);
}
