// The check box: one two-state picture with a caption to its right and a
// Checked flag that each click flips. Windows read Checked.
#pragma once

#include <memory>
#include <string>

#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbLabel.h"

class TOrbCheckBox : public TOrbDxComponent {
public:
    TOrbCheckBox();
    ~TOrbCheckBox() override;
    static std::unique_ptr<TOrbDxComponent> Create(TDfmReader& reader);
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::CheckBox; }

    // Stores Checked only: the button's look follows at the next click.
    void SetChecked(bool flag) { Checked = flag; }
    // The button's OnClick, OnMouseEnter and OnMouseLeave.
    void Toggle(TOrbDxComponent& sender);
    void ButtonEnter(TOrbDxComponent& sender);
    void ButtonLeave(TOrbDxComponent& sender);
    void SetCaption(const std::string& text);
    void SetDefaultImage(const std::string& name) { CheckButton->SetDefaultImage(name); }
    void SetCheckedImage(const std::string& name) { CheckButton->SetDownImage(name); }
    void SetDisableImage(const std::string& name) { CheckButton->SetDisaImage(name); }
    // An empty id is ignored.
    void SetFontId(const std::string& text);
    void SetFontColor(uint32_t colour) { CaptionLabel->FontColor = colour; }
    // Places the button and its caption for this frame.
    void UpdateChildren();
    bool IsChecked() const override { return Checked; }
    const std::string& GetCaption() const override { return Caption; }
    void ForEachPart(const std::function<void(const TOrbDxComponent&)>& visit) const override {
        visit(*CheckButton);
        visit(*CaptionLabel);
    }

    bool Checked = false;
    std::unique_ptr<TOrbGraphicButton> CheckButton;
    std::unique_ptr<TOrbLabel> CaptionLabel;
    std::string Caption;

protected:
    void DrawKind(TListThings& things) override;
};
