/*
 * Builds a button from a form definition and runs it from its draw call. A draw first takes new
 * pictures from the bound data-set slot, then polls the mouse, which fires the handlers and sets
 * the state, then passes its look to a linked button and draws the picture and the caption.
 * ButtonState is the look of the moment, while ForcedState overrides it: 4 means nothing is
 * forced, and 0 to 3 name the look that state 5 shows. The caption is drawn by a label the button
 * owns and lines up with itself before each draw.
 */
#include "widgets/UOrbButton.h"

#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbFrontEndRules.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

bool buttonPictureSet(const std::string& name) {
    return !name.empty() && name != NothingBitmap;
}

// Calls a handler through a copy: a click handler may clear the button it
// was clicked on (Clear drops the very handler that runs).
void buttonFire(const TOrbDxComponent::TNotifyEvent& event, TOrbDxComponent& sender) {
    if (!event) return;
    const TOrbDxComponent::TNotifyEvent handler = event;
    handler(sender);
}

// The look of a state without a picture.
const std::string& buttonNoPicture() {
    // lookOf returns references, so the string has to outlive the call.
    static const std::string none = NothingBitmap;
    return none;
}

}  // namespace

TOrbGraphicButton::TOrbGraphicButton()
    : ButtonUID(MakeSystemUID(-2)), CaptionLabel(std::make_unique<TOrbLabel>()) {
    CaptionLabel->FontColor = FontColor;
}

TOrbGraphicButton::~TOrbGraphicButton() = default;

std::unique_ptr<TOrbDxComponent> TOrbGraphicButton::CreateFromDefinition(TDfmReader& reader) {
    auto button = std::make_unique<TOrbGraphicButton>();
    TOrbGraphicButton& b = *button;
    b.SetName(reader.ObjectName());
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        // The common keys are tried first; a key that neither this call nor the chain below knows
        // is passed over.
        if (b.ReadCommonKey(key, value)) continue;
        if (key == "modalresult")
            b.ModalResult = DfmInt(value);
        else if (key == "fontid")
            b.SetFontId(value);
        else if (key == "fontcolor")
            b.SetFontColor(ParseColor(value));
        else if (key == "caption")
            b.SetCaption(value);
        else if (key == "defaultimage")
            b.SetDefaultImage(Localize(value));
        else if (key == "overimage")
            b.SetOverImage(Localize(value));
        else if (key == "downimage")
            b.SetDownImage(Localize(value));
        else if (key == "disaimage")
            b.SetDisaImage(Localize(value));
        else if (key == "twostates")
            b.TwoStates = DfmBool(value);
        else if (key == "checked")
            b.Checked = DfmBool(value);
    }
    // Checked after the loop, when the font is final whatever order the properties came in.
    CheckFormFontId(b.FontId, reader);
    // The loop stored the caption as written; it is translated here, once the font is known, so
    // the label gets the final text in its final font.
    b.SetCaption(Localize(b.Caption));
    TOrbLabel& label = *b.CaptionLabel;
    label.MultiLines = false;
    label.Alignment = 2;
    label.TextLayout = 1;
    label.ParentIndex = b.ParentIndex;
    return button;
}

// ---------------------------------------------------------------------------
// Looks

void TOrbGraphicButton::SetDefaultImage(const std::string& name) {
    if (!buttonPictureSet(name)) return;
    DefaultImage = name;
    if (!buttonPictureSet(OverImage)) OverImage = name;
    if (!buttonPictureSet(DownImage)) DownImage = name;
    UpdateHasImages();
}

void TOrbGraphicButton::SetOverImage(const std::string& name) {
    if (!buttonPictureSet(name)) return;
    OverImage = name;
    UpdateHasImages();
}

void TOrbGraphicButton::SetDownImage(const std::string& name) {
    if (!buttonPictureSet(name)) return;
    DownImage = name;
    UpdateHasImages();
}

void TOrbGraphicButton::SetDisaImage(const std::string& name) {
    if (!buttonPictureSet(name)) return;
    DisaImage = name;
    UpdateHasImages();
}

void TOrbGraphicButton::SetAllImages(const std::string& name) {
    // An empty name or NothingBitmap is ignored by all four setters, so this cannot take pictures
    // away; ResetImages does that.
    SetDefaultImage(name);
    SetOverImage(name);
    SetDownImage(name);
    SetDisaImage(name);
}

void TOrbGraphicButton::UpdateHasImages() {
    HasImages = buttonPictureSet(DefaultImage) && buttonPictureSet(OverImage) &&
                buttonPictureSet(DownImage);
    if (!HasImages) return;
    Height = GetImageHeight(DefaultImage);
    SetWidth(GetImageWidth(DefaultImage));
}

void TOrbGraphicButton::ResetImages() {
    // Width and Height are left alone, so a button without pictures keeps its last size.
    DefaultImage = OverImage = DownImage = DisaImage = NothingBitmap;
    ImageColor = ThingOpaqueWhite;
    // A button without its looks draws nothing, whatever set them before.
    HasImages = false;
}

// The fields run default, down, over, disabled, colour. "a;b" gives default a, down b and over a,
// the last filled in from the default; the disabled look stays unset. An empty text changes
// nothing and returns 0.
int32_t TOrbGraphicButton::SetImagesFromText(const std::string& text) {
    if (text.empty()) return 0;
    const int32_t fields = CountFields(text, ';');
    // Has to come before the setters: SetDefaultImage fills only unset looks, so without it the
    // over and down pictures of the last text would remain.
    ResetImages();
    // Remembered so that applySlot can tell that this text has been applied.
    DataSetText = text;
    SetDefaultImage(ExtractField(text, 1, ';', false));
    if (fields > 1) SetDownImage(ExtractField(text, 2, ';', false));
    if (fields > 2) SetOverImage(ExtractField(text, 3, ';', false));
    if (fields > 3) SetDisaImage(ExtractField(text, 4, ';', false));
    if (fields > 4) SetImageColor(ParseColor(ExtractField(text, 5, ';', false)));
    UpdateHasImages();
    return 1;
}

void TOrbGraphicButton::Clear() {
    // DataSetText is kept, so a bound slot that still holds the same text does not bring the
    // pictures back; a different text does.
    ResetImages();
    OnClick = nullptr;
    ButtonTag = -1;
    SetHint("");
}

void TOrbGraphicButton::SetCaption(const std::string& text) {
    Caption = text;
    CaptionLabel->SetCaption(text);
}

void TOrbGraphicButton::SetFontId(const std::string& text) {
    FontId = text;
    CaptionLabel->FontId = text;
    // The label measures in its font: lay the caption out again in it.
    if (!CaptionLabel->Caption.empty()) CaptionLabel->LayoutCaption();
}

void TOrbGraphicButton::SetFontColor(uint32_t colour) {
    FontColor = colour;
    CaptionLabel->FontColor = colour;
}

void TOrbGraphicButton::SetGameElement(int32_t uid, const std::string& tag, int32_t factionUID,
                                       int32_t parentUID) {
    ButtonUID = uid;
    ElementTag = tag;
    ElementFactionUID = factionUID;
    ElementParentUID = parentUID;
}

void TOrbGraphicButton::Disable() {
    // State 5 with forced look 3 makes lookOf return the disabled picture.
    ButtonState = 5;
    ForcedState = 3;
}

void TOrbGraphicButton::Enable() {
    ForcedState = 4;
    ButtonState = 0;
}

void TOrbGraphicButton::SetDisabled(bool flag) {
    // A repeated call must do nothing: Enable sets ButtonState to 0, and doing so in the middle of
    // a press would wipe the state 2 that the release needs for a click.
    if (flag == ScriptDisabled) return;
    ScriptDisabled = flag;
    if (flag)
        Disable();
    else
        Enable();
}

void TOrbGraphicButton::SetLinkedButton(const TOrbGraphicButton* button) {
    // The name is kept, not the pointer, so a linked button that has left the list is simply not
    // found. Null removes the link.
    linkedName_ = button ? button->Name : std::string();
}

TOrbGraphicButton* TOrbGraphicButton::GetLinkedButton() const {
    if (linkedName_.empty()) return nullptr;
    const TOrbDxComponentList* list = OwnerList();
    if (!list) {
        const TFrontEnd* fe = FrontEnd();
        list = fe ? fe->Components.get() : nullptr;
    }
    TOrbDxComponent* w = list ? list->FastFind(linkedName_) : nullptr;
    // The kind is checked because any widget may bear that name, and the cast is valid only for a
    // graphic button.
    return w && w->Kind() == TOrbWidgetKind::GraphicButton ? static_cast<TOrbGraphicButton*>(w)
                                                           : nullptr;
}

const std::string& TOrbGraphicButton::lookOf(uint8_t state) const {
    switch (state) {
        case 0:
            return DefaultImage;
        case 1:
            return OverImage;
        case 2:
            return DownImage;
        case 3:
            return DisaImage;
        case 5:
            // The call goes one step deep at most, since a forced look of 0 to 3 cannot lead back
            // to state 5.
            return ForcedState <= 3 ? lookOf(ForcedState) : buttonNoPicture();
        default:
            return buttonNoPicture();
    }
}

const std::string& TOrbGraphicButton::LookImage() const {
    return lookOf(ButtonState);
}

// ---------------------------------------------------------------------------
// The mouse

void TOrbGraphicButton::CheckButtonStatus() {
    // F1: a button outside a main form (a form file that lacks one) is told
    // once while it stays so, at severity 2, and keeps its look.
    const bool outside = !ParentForm;
    ReportOutsideMainForm("TOrbGraphicButton.CheckButtonStatus", Name, outside, outsideReported_);
    if (outside) return;
    if (!Visible) {
        ButtonState = 3;
        return;
    }
    const TOrbPointerState p = OrbPointerState();
    // Without the first test a button that has no UID would count as hovered whenever the picked
    // UID is -1 too.
    const bool over = ButtonUID != -1 && p.PickedUID == ButtonUID;

    if (ToggleMode || TwoStates) {
        if (over) {
            if (!MouseOver) {
                MouseOver = true;
                buttonFire(OnMouseEnter, *this);
            }
            if (p.Left) {
                // A toggle acts on the press, not on the release. Held for three frames, the first
                // flips Checked and fires OnClick, and the latch stops the other two; letting go
                // over the button frees it. Checked is flipped first, so the handler sees the new
                // value.
                if (!CheckLocked && !ClickLatch) {
                    Checked = !Checked;
                    ClickLatch = true;
                    buttonFire(OnClick, *this);
                }
            } else {
                ClickLatch = false;
            }
        } else if (MouseOver) {
            buttonFire(OnMouseLeave, *this);
            MouseOver = false;
        }
        // A forced look comes before Checked. A toggle has no over look: it shows the down picture
        // while checked and the default one otherwise.
        ButtonState = ForcedState != 4 ? 5 : Checked ? 2 : 0;
        return;
    }

    if (over) {
        if (!MouseOver) {
            MouseOver = true;
            buttonFire(OnMouseEnter, *this);
        }
        if (p.Left) {
            ButtonState = 2;
            if (!Pressed) {
                PressX = p.X;
                PressY = p.Y;
                Pressed = true;
            }
            if (OnMouseDrag) {
                TPoint start{PressX, PressY}, current{p.X, p.Y};
                // Copied for the same reason as in buttonFire: the handler may replace or clear
                // OnMouseDrag while it runs.
                const TMouseDragEvent handler = OnMouseDrag;
                handler(*this, start, current);
            }
        } else {
            // State 2 can only be left over from an earlier draw, so this is the release. The
            // handler runs first, then the owner takes the focus, and a ModalResult of 2 leaves
            // the form's game state last, so the handler still runs with that state in place.
            if (ButtonState == 2) {
                buttonFire(OnClick, *this);
                if (OwnerLink) OwnerLink->TakeFocus();
                if (ModalResult == 2)
                    GameStates().OutState(ParentForm ? ParentForm->GameState() : GameState());
            }
            if (Pressed) {
                buttonFire(OnDragEnd, *this);
                Pressed = false;
            }
            ButtonState = 1;
        }
    } else if (MouseOver) {
        // Leaving while held ends the press without a click, since the state goes to 0 here.
        buttonFire(OnMouseLeave, *this);
        if (Pressed) {
            buttonFire(OnDragLeave, *this);
            Pressed = false;
        }
        MouseOver = false;
        ButtonState = 0;
    }
    if (!p.Any) ClickLatch = false;
    // This also keeps a forced button from clicking: the 2 set during the press becomes 5 here, so
    // the release does not find a 2. The enter, leave and drag events still run.
    if (ForcedState != 4) ButtonState = 5;
}

// ---------------------------------------------------------------------------
// Drawing

void TOrbGraphicButton::applySlot() {
    if (DataSetIdx <= 0 || !TOrbDataSet::Binds(DataSetIdx)) return;
    const std::string& text = DataSet().Get(DataSetIdx);
    // The comparison saves taking the text apart in each frame. When the slot is emptied,
    // SetImagesFromText returns at once and the last pictures stay.
    if (text != DataSetText) SetImagesFromText(text);
}

void TOrbGraphicButton::DrawKind(TListThings& things) {
    // The hover tag comes first: a window reads it from the outermost
    // form after the pass, whatever the button draws.
    const TOrbPointerState pointer = OrbPointerState();
    if (ButtonUID != -1 && pointer.PickedUID == ButtonUID) SetOuterHoveredTag(ButtonTag);

    if (!IsInActiveState()) return;
    // Comes before the test of HasImages, because the slot's text may be what gives the button its
    // pictures.
    applySlot();
    if (!HasImages) return;
    CheckButtonStatus();
    // Chosen after the mouse check, which sets the state and whose handlers may change the
    // pictures.
    const std::string& picture = LookImage();

    // The linked button shows its own picture for this button's look: state 1 here makes it show
    // its over picture. With a look forced, its own mouse check ends in state 5 as well. When this
    // button is itself in state 5, the other keeps the look it was last given.
    if (TOrbGraphicButton* linked = GetLinkedButton(); linked && linked != this) {
        linked->ButtonState = 5;
        if (ButtonState <= 3) linked->ForcedState = ButtonState;
    }

    // ButtonState 3 stands for a hidden button and ForcedState 3 for a disabled one; either holds
    // the tooltip back unless HintWhenDisabled is set.
    if (MouseOver && !HintTitle.empty() &&
        (HintWhenDisabled || (ButtonState != 3 && ForcedState != 3)))
        ShowHintTooltip(things, HintTitle);

    TOrbMainForm* form = ParentForm;
    Thing = form && form->Thing ? form->Thing : nullptr;
    UpdatePosition();
    KeepOnScreen();

    // A level offset calls for a layer of its own, which a bitmap within the form's thing does not
    // get. Both branches apply ImageColor, so the tint does not depend on the way taken.
    if (!Thing || LevelOffset != 0) {
        const bool pickable = WidgetThingPickable(*this, ButtonUID, "TOrbGraphicButton.Draw");
        TGameElt* own = AddGME(things, AbsX, AbsY, ButtonUID, 255, 255, 255, 255, pickable, -1,
                               FormUID, Layer + LevelOffset, FormUID, 225, picture, ElementTag,
                               ElementParentUID, ElementFactionUID);
        own->SetColor(ImageColor);
        Thing = own;
    } else {
        TSlaveThing* slave = Thing->AddBitmap(picture, AbsX, AbsY, ButtonUID != -1, ButtonUID,
                                              false, 100, false, -1);
        slave->Color = ImageColor;
    }
    drawCaption(things);
}

void TOrbGraphicButton::drawCaption(TListThings& things) {
    TOrbLabel& label = *CaptionLabel;
    // Both are tested, as the label may have been given a text directly.
    if (Caption.empty() && label.Caption.empty()) return;
    if (ParentForm && label.ParentForm != ParentForm) label.SetParent(ParentForm);
    label.FormUID = FormUID;
    label.SetGameState(GameState());
    // Copied in each draw, so the caption follows a button that moved or changed its size. A
    // button at Left 100, Top 40 puts the label at 99, 38 with the same width and height.
    label.Top = Top - 2;
    label.Left = Left - 1;
    label.SetWidth(Width);
    label.Height = Height;
    label.Anchor = Anchor;
    // One layer above the button's, so that the picture does not cover the text.
    label.SetLayer(Layer + 1);
    label.Draw(things);
}
