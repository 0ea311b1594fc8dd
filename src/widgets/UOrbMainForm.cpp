/*
 * Reads a window's settings from its form file, draws its background each frame and turns the
 * mouse wheel into scrolling. Create takes position, size and name from the form object;
 * ReadFormData adds what the form data object holds and uses the name, so it needs a form already
 * named. DrawKind places the window, picks its background and leaves in Thing the draw object that
 * the window's widgets add to. ApplyWheelToWindows works on the view's pending wheel delta and
 * hands it to a track bar, a form's scroll event or the caller's function.
 */
#include "widgets/UOrbMainForm.h"

#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UMediaService.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbTrackBar.h"

namespace {

// The keys of the sixteen storage values, in order.
constexpr const char* StorageKeys[16] = {
    "za_storageval1",  "zb_storageval2",  "zc_storageval3",  "zd_storageval4",
    "ze_storageval5",  "zf_storageval6",  "zg_storageval7",  "zh_storageval8",
    "zi_storageval9",  "zj_storageval10", "zk_storageval11", "zl_storageval12",
    "zm_storageval13", "zn_storageval14", "zo_storageval15", "zp_storageval16"};

// Without a front end the width is 0, which reaches no background variant, so ChosenBackImage
// keeps BackImage.
int32_t formScreenWidth() {
    const TFrontEnd* fe = FrontEnd();
    if (!fe) return 0;
    return fe->View ? fe->View->Width : fe->Width;
}

// "12|14": the numbers of the fields; a field that is no number gives 0.
std::vector<int32_t> parseLinkedForms(const std::string& text) {
    // Holds at least one number on return: an empty text counts as one field and gives a single 0,
    // and "12|" gives 12 and 0.
    std::vector<int32_t> uids;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find('|', start);
        uids.push_back(StrToIntSafe(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start), true, 0));
        if (at == std::string::npos) return uids;
        start = at + 1;
    }
}

}  // namespace

std::unique_ptr<TOrbDxComponent> TOrbMainForm::Create(TDfmReader& reader) {
    auto form = std::make_unique<TOrbMainForm>();
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (key == "top")
            form->Top = DfmInt(value);
        else if (key == "left")
            form->Left = DfmInt(value);
        else if (key == "clientwidth")
            form->SetWidth(DfmInt(value));
        else if (key == "clientheight")
            form->Height = DfmInt(value);
        else if (key == "caption")
            form->SetName(value);
    }
    return form;
}

// The game state is cut to its low seven bits, so it lies in 0 to 127. A key that matches no name
// in the chain is tried against the sixteen storage keys, and one that matches none of them
// changes nothing.
void TOrbMainForm::ReadFormData(TOrbMainForm& form, TDfmReader& reader) {
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (key == "datasetidx")
            form.DataSetIdx = ReadDataSetIdx(value, form.Name);
        else if (key == "orbanchors")
            form.Anchor = ParseAnchor(value);
        else if (key == "backimage")
            form.BackImage = value;
        else if (key == "gamestate")
            form.SetGameState(static_cast<uint8_t>(GameStates().StrStateToGameState(value) & 0x7F));
        else if (key == "layer")
            form.SetLayer(DfmInt(value));
        else if (key == "uid")
            form.FormUID = DfmInt(value);
        else if (key == "offsetx")
            form.OffsetX = DfmInt(value);
        else if (key == "offsety")
            form.OffsetY = DfmInt(value);
        else if (key == "bg1024")
            form.Bg1024 = value;
        else if (key == "bg1280")
            form.Bg1280 = value;
        else if (key == "bg1440")
            form.Bg1440 = value;
        else if (key == "bg1600")
            form.Bg1600 = value;
        else if (key == "bg1920")
            form.Bg1920 = value;
        else if (key == "linkedforms")
            form.LinkedForms = parseLinkedForms(value);
        else
            for (int i = 0; i < 16; ++i)
                if (key == StorageKeys[i]) form.StorageVal[i] = value;
    }
    if (form.BackImage.empty()) form.BackImage = NothingBitmap;
}

std::string TOrbMainForm::ChosenBackImage(int32_t screenWidth) const {
    std::string picture = BackImage;
    const std::pair<int32_t, const std::string*> variants[] = {
        {1024, &Bg1024}, {1280, &Bg1280}, {1440, &Bg1440}, {1600, &Bg1600}, {1920, &Bg1920}};
    // The variants stand in rising order and a later match overwrites an earlier one, so the order
    // must be kept. With a width of 1500 and only Bg1280 and Bg1600 set, Bg1280 is taken, 1440 is
    // reached but empty, 1600 is not reached, and Bg1280 stays.
    for (const auto& [from, name] : variants)
        if (screenWidth >= from && !name->empty()) picture = *name;
    return picture;
}

TGameElt* TOrbMainForm::addFormThing(TListThings& things, const std::string& picture) {
    // A form without a UID (no "uid" key) cannot be picked: asking for a
    // pickable thing without one would be a critical error every frame.
    const bool pickable = FormUID >= 0;
    return AddGME(things, AbsX, AbsY, FormUID, 255, 255, 255, 255, pickable, -1, FormUID, Layer,
                  FormUID, 225, picture, "{None}", -1, -1);
}

void TOrbMainForm::DrawKind(TListThings& things) {
    UpdatePosition();
    // The offsets must be in before either background is made, as addFormThing places the thing at
    // AbsX and AbsY.
    AbsX += OffsetX + DragX;
    AbsY += OffsetY + DragY;
    if (SolidBack) {
        TGameElt* thing = addFormThing(things, NothingBitmap);
        thing->AddRectangle(0, 0, Width, Height, BackColor, BackColor2, BackAlpha);
        Thing = thing;
        return;
    }
    const std::string picture = ChosenBackImage(formScreenWidth());
    // The size is taken from the picture only when the picture changes, so a size set later by
    // other code survives the following frames. "NothingBitmap" skips this and leaves the form
    // file's client size in force.
    if (picture != ShownBackImage && picture != NothingBitmap) {
        ShownBackImage = picture;
        SetWidth(GetImageWidth(picture));
        Height = GetImageHeight(picture);
    }
    Thing = addFormThing(things, picture);
}

void ApplyWheelToWindows(TRenderInfos& view,
                         const std::function<void(int32_t uid, int32_t step)>& scrollScreen) {
    if (view.WheelDelta == 0) return;
    TFrontEnd* fe = FrontEnd();
    const int32_t uid = fe ? fe->HoverUID : -1;
    // Until a screen is current the turn waits, the track bars' included.
    if (uid <= 0) return;
    // Kept before the pending value is cleared; from here on the turn is spent, even if nothing
    // scrolls.
    const int32_t delta = view.WheelDelta;
    view.WheelDelta = 0;
    // A track bar under the cursor takes the wheel before its window.
    if (TOrbDxComponent* bar = fe->Components ? fe->Components->GetTrackBarUnderMouse() : nullptr) {
        static_cast<TOrbTrackBar*>(bar)->MouseWheel(delta);
        return;
    }
    const bool up = delta > 0;
    if (!(up ? fe->CanScrollUp(uid) : fe->CanScrollDown(uid))) return;
    if (TOrbMainForm* form = fe->Components ? fe->Components->GetMainFormByUID(uid) : nullptr) {
        const TOrbDxComponent::TNotifyEvent& event = up ? form->OnScrollUp : form->OnScrollDown;
        // A form without a handler for this direction ends here too: scrollScreen is only for
        // screens that are no widget-set form.
        if (event) event(*form);
    } else if (const TFrontEndDef* def = fe->GetFEDByUID(uid, false)) {
        // Just the sign of the delta counts, not its size: with a scroll amount of 3, a delta of
        // 240 gives one step of -3.
        if (scrollScreen) scrollScreen(uid, up ? -def->MulScrollAmount : def->MulScrollAmount);
    }
}
