#include "widgets/UOrbImage.h"

#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbFrontEndRules.h"
#include "widgets/UOrbMainForm.h"

TOrbPointerState OrbPointerState() {
    TOrbPointerState p;
    if (const TGameSim* sim = GameSim()) {
        p.PickedUID = sim->MouseOverUID;
        // A button pressed and let go since the last frame counts as held
        // in this one: the widgets see the click they were not drawn for.
        const uint8_t held = sim->ButtonsDown | sim->ButtonsPressed;
        p.Left = (held & 1u) != 0;
        p.Right = (held & 2u) != 0;
        p.Any = held != 0;
    }
    if (const TFrontEnd* fe = FrontEnd(); fe && fe->View) {
        p.X = fe->View->CursorX;
        p.Y = fe->View->CursorY;
    }
    return p;
}

void ReportOutsideMainForm(const char* method, const std::string& name, bool outside,
                           bool& reported) {
    const TLogValues line{method, "Incorrect Classe Name", name};
    if (outside) {
        if (!reported) LogThingOnce(line, lsError);
        reported = true;
    } else if (reported) {
        RearmThingLog(line);
        reported = false;
    }
}

bool WidgetThingPickable(const TOrbDxComponent& widget, int32_t pickUID, const char* method) {
    if (pickUID < 0) return false;
    if (widget.FormUID >= 0) return true;
    // F1: a thing that answers the mouse without a sub-space would be a
    // critical error in every frame; the form file is at fault, so the
    // widget is shown, unpickable, and the fault told once.
    LogThingOnce({method, "Form without uid, drawn without picking:", widget.Name}, lsError);
    return false;
}

namespace {

// Calls a handler through a copy: the handler may clear or rebind the
// very event it runs from (a window clearing the image it was clicked on).
void imageFire(const TOrbDxComponent::TNotifyEvent& event, TOrbDxComponent& sender) {
    if (!event) return;
    const TOrbDxComponent::TNotifyEvent handler = event;
    handler(sender);
}

}  // namespace

TOrbImage::TOrbImage() : ImageUID(MakeSystemUID(-2)) {}

std::unique_ptr<TOrbDxComponent> TOrbImage::CreateFromDefinition(TDfmReader& reader) {
    auto image = std::make_unique<TOrbImage>();
    TOrbImage& im = *image;
    im.Frame = 0;
    im.SetName(reader.ObjectName());
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (im.ReadCommonKey(key, value)) continue;
        if (key == "color")
            im.ImageColor = ParseColor(value);
        else if (key == "image")
            im.SetImage(value);
        else if (key == "cannotmove")
            im.CannotMove = DfmInt(value) == 1;
    }
    if (!im.ImageName.empty() && im.ImageName[0] == '$') im.SetImage(im.ImageName);
    return image;
}

void TOrbImage::SetImage(const std::string& name) {
    ImageName = !name.empty() && name[0] == '$' ? Localize(name) : name;
    SetWidth(GetImageWidth(ImageName));
    Height = GetImageHeight(ImageName);
}

void TOrbImage::Clear() {
    SetImage(NothingBitmap);
    ImageTag = -1;
    OnClick = nullptr;
}

void TOrbImage::CheckMouse() {
    const TOrbPointerState p = OrbPointerState();
    const bool over = ImageUID != -1 && p.PickedUID == ImageUID;
    if (over && !Hovered) {
        Hovered = true;
        imageFire(OnMouseEnter, *this);
    } else if (!over && Hovered) {
        Hovered = false;
        imageFire(OnMouseLeave, *this);
    }
    if (over && (p.Left || p.Right)) {
        if (!ClickLatch && OnClick) {
            ClickLatch = true;
            imageFire(OnClick, *this);
        }
        return;
    }
    // Kept as the widget set has always behaved: every frame without a
    // press over the image is a leave, and windows rely on it to clear
    // what they showed on enter.
    imageFire(OnMouseLeave, *this);
    ClickLatch = false;
}

void TOrbImage::applySlot() {
    if (DataSetIdx <= 0 || !TOrbDataSet::Binds(DataSetIdx)) return;
    const std::string& text = DataSet().Get(DataSetIdx);
    // The slot is split only when its text changes; each frame then
    // applies what it holds, as a window may have set another picture.
    if (!slotRead_ || text != slotText_) {
        slotText_ = text;
        slotRead_ = true;
        slotHasLook_ = CountFields(text, ';') >= 2;
        slotName_ = slotHasLook_ ? ExtractField(text, 1, ';', false) : text;
        if (slotHasLook_) {
            slotColour_ = ParseColor(ExtractField(text, 2, ';', false));
            slotFrame_ = StrToIntSafe(ExtractField(text, 3, ';', false), true, 0);
        }
    }
    if (slotHasLook_) {
        Frame = slotFrame_;
        ImageColor = slotColour_;
    }
    if (slotName_ != ImageName) SetImage(slotName_);
}

void TOrbImage::DrawKind(TListThings& things) {
    if (!IsInActiveState()) return;
    applySlot();
    if (ImageName.empty() || ImageName == NothingBitmap) return;
    if (HintTitle.find('$') != std::string::npos) SetHint(TFileParser::GetAlias(HintTitle));

    TOrbMainForm* form = ParentForm;
    Thing = form && form->Thing && LevelOffset == 0 ? form->Thing : nullptr;
    UpdatePosition();
    if (CannotMove && form) {
        AbsX -= form->OffsetX;
        AbsY -= form->OffsetY;
    }
    KeepOnScreen();

    const bool scaled = Scale != 0 && Scale != 100;
    if (Thing) {
        TSlaveThing* slave = Thing->AddBitmap(ImageName, AbsX, AbsY, ImageUID != -1, ImageUID,
                                              false, 100, false, Frame);
        if (ImageColor != 0) slave->Color = ImageColor;
        if (scaled) slave->Scale = Scale;
    } else {
        const bool pickable = WidgetThingPickable(*this, ImageUID, "TOrbImage.Draw");
        TGameElt* own =
            AddGME(things, AbsX, AbsY, ImageUID, 255, 255, 255, 255, pickable, Frame, FormUID,
                   Layer + LevelOffset, FormUID, 225, ImageName, "{None}", -1, -1);
        if (ImageColor != 0) own->SetColor(ImageColor);
        if (scaled) own->Scale = Scale;
        Thing = own;
    }
    CheckMouse();
    if (!HintTitle.empty() && Hovered) ShowHintTooltip(things, HintTitle);
}
