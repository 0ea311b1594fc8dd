// The one-line text entry of the widget set. Its text grows only at its end
// and shrinks only by backspace: no caret position, no selection, no cursor
// keys. A click on the box gives it the focus and any mouse-up anywhere
// takes it away (the list's ReleaseFocus comes first, the box's click is
// seen in the next frame); while it has the focus the user-interface state
// set hands it the typed characters. Every change of the text is mirrored
// into the box's data-set slot, where windows read what was typed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"

class TOrbLabel;

class TOrbEditBox : public TOrbDxComponent {
public:
    // The character of a password box's mask when the form gives none: the
    // bullet of the Western code page.
    static constexpr char DefaultPasswordChar = '\x95';

    TOrbEditBox();
    ~TOrbEditBox() override;
    // The box of a form file's object ("torbeditboxd").
    static std::unique_ptr<TOrbDxComponent> Create(TDfmReader& reader);
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::EditBox; }

    const std::string& GetText() const { return Text; }
    // Text := text, shown at once; neither the data set nor the events hear
    // of it.
    void SetText(const std::string& text);
    // The background picture; the box's visible size follows it.
    void SetImage(const std::string& name);
    // An empty id is ignored.
    void SetFontId(const std::string& id);
    void SetFontColor(uint32_t colour);

    // One typed character; true when the text changed. Ctrl+V (22, with
    // Ctrl held and not pasting) types the clipboard's text a character at
    // a time and answers false itself. A character the box's type does not
    // take deletes the last character when it is backspace (8) and is
    // refused otherwise. A change goes to the data-set slot, then
    // OnKeyPress, then OnChange.
    bool KeyPress(char c, bool pasting);
    // Appends while the text is shorter than MaxLength (an e-mail box
    // lowers the whole text after).
    bool AddChar(char c);
    bool DeleteLastChar();
    // Places the background and the label on the box and builds the shown
    // text (the mask, the caret).
    void UpdateChildren();

    bool HasFocus() const override { return Focused; }
    void ReleaseFocus() override { Focused = false; }
    // The background button's click.
    void TakeFocus() override { Focused = true; }

    std::unique_ptr<TOrbLabel> TextLabel;
    // The background: its picture sizes the box's label, and a click on it
    // (a press and a release both over it) gives the box the focus.
    TOrbGraphicButton BackButton;
    std::string Text;
    bool Focused = false;
    std::function<void(TOrbDxComponent& sender, char key)> OnKeyPress;
    TNotifyEvent OnChange;
    // 0 normal, 1 password, 2 e-mail.
    uint8_t EditBoxType = 0;
    // Typing adds characters only while the text is shorter: 0 (no key)
    // takes none.
    int32_t MaxLength = 0;
    char PasswordChar = DefaultPasswordChar;
    // The caret's phase: flips every 10 frames while the box is focused.
    bool CaretOn = false;

protected:
    void DrawKind(TListThings& things) override;

private:
    void drawBack(TListThings& things);

    // What the label was last laid out for: the width the box gave it, and
    // the width the layout left it (narrowed to its text).
    bool labelLaid_ = false;
    int32_t labelBoxWidth_ = 0, labelLaidWidth_ = 0;
};
