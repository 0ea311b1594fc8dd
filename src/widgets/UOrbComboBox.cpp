/*
 * Draws a closed box with its arrow and, while DroppedDown, a row for each listed item, and tracks
 * whether the mouse is over any of them. The texture setters feed CheckTextures, which sets
 * TexturesOK and the box's size; until it succeeds DrawKind only logs. After that, each frame
 * first handles entering, leaving and closing, then picks the thing to draw into, and last adds
 * the box, the selected text, the hint and the rows. ItemUIDs ties the steps together: the UIDs
 * given to the bitmaps are those compared with the picked one.
 */
#include "widgets/UOrbComboBox.h"

#include <algorithm>

#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "platform/Text.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbMainForm.h"

namespace {

uint8_t comboParseStyle(const std::string& text) {
    if (text == "csDropDown") return 0;
    if (text == "csDropDownList") return 2;
    if (text == "csOwnerDrawFixed") return 3;
    if (text == "csOwnerDrawVariable") return 4;
    return 1;
}

uint8_t comboParseCharCase(const std::string& text) {
    if (text == "ecUpperCase") return 1;
    if (text == "ecLowerCase") return 2;
    return 0;
}

// Logging and rearming both build their values here, so that the rearm names the same line that
// was written.
TLogValues comboMissingTextures(const std::string& name) {
    return {"TOrbComboBox.Draw", "Missing Texture definition", name};
}

}  // namespace

TOrbComboBox::TOrbComboBox()
    : BgTopTexture(NothingBitmap),
      BgDropDownTexture(NothingBitmap),
      DownArrowTexture(NothingBitmap),
      GrayedDownArrowTexture(NothingBitmap),
      UpArrowTexture(NothingBitmap),
      SelectionTexture(NothingBitmap),
      FontColor(MakeColor(255, 255, 255, 255)),
      FontSize(GetFontSize("0")) {
    // Each part gets its own UID, so that the closed box and the single rows can be told apart
    // under the mouse.
    for (int32_t& uid : ItemUIDs) uid = MakeSystemUID(-2);
}

std::unique_ptr<TOrbDxComponent> TOrbComboBox::Create(TDfmReader& reader) {
    auto made = std::make_unique<TOrbComboBox>();
    TOrbComboBox& box = *made;
    box.SetName(reader.ObjectName());
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        // Its own height setter keeps the font's floor; the box reads no
        // hint and no level offset.
        if (key == "height") {
            box.SetHeight(DfmInt(value));
            continue;
        }
        if (key == "hint" || key == "leveloffset" || box.ReadCommonKey(key, value)) continue;
        if (key == "style")
            box.Style = comboParseStyle(value);
        else if (key == "charcase")
            box.CharCase = comboParseCharCase(value);
        else if (key == "arrowside")
            box.ArrowSide = value == "asLeft" ? 1 : 0;
        else if (key == "fontid") {
            box.FontId = value;
            // FontSize is derived from FontId, so the two are set together.
            box.FontSize = GetFontSize(value);
        } else if (key == "fontcolor")
            box.FontColor = ParseColor(value);
    }
    return made;
}

void TOrbComboBox::setTexture(std::string& texture, const std::string& name, bool check) {
    texture = name.empty() ? std::string(NothingBitmap) : name;
    if (check) CheckTextures();
}

void TOrbComboBox::SetBgTopTexture(const std::string& name) {
    setTexture(BgTopTexture, name, true);
}
// CheckTextures tests this texture too, but setting it does not start the test. Set it before one
// of the others, or call CheckTextures afterwards.
void TOrbComboBox::SetBgDropDownTexture(const std::string& name) {
    setTexture(BgDropDownTexture, name, false);
}
void TOrbComboBox::SetDownArrowTexture(const std::string& name) {
    setTexture(DownArrowTexture, name, true);
}
void TOrbComboBox::SetGrayedDownArrowTexture(const std::string& name) {
    setTexture(GrayedDownArrowTexture, name, true);
}
void TOrbComboBox::SetUpArrowTexture(const std::string& name) {
    setTexture(UpArrowTexture, name, true);
}
void TOrbComboBox::SetSelectionTexture(const std::string& name) {
    setTexture(SelectionTexture, name, true);
}

// Only the upper end is bounded: 25 becomes 20, while zero or a negative number stays as given.
void TOrbComboBox::SetDropDownCount(int32_t n) {
    DropDownCount = std::min(n, 20);
}

// The floor comes from the font held at the time of the call: with a font size of 18, a height of
// 16 becomes 20.
void TOrbComboBox::SetHeight(int32_t n) {
    Height = std::max(n, GetFontSize(FontId) + 2);
}

void TOrbComboBox::CheckTextures() {
    TexturesOK = true;
    for (const std::string* t : {&BgTopTexture, &BgDropDownTexture, &DownArrowTexture,
                                 &GrayedDownArrowTexture, &UpArrowTexture, &SelectionTexture})
        if (*t == NothingBitmap) TexturesOK = false;
    // Sizes are taken only from a full set of pictures; until then Width and Height keep their
    // values.
    if (!TexturesOK) return;
    SetHeight(GetImageHeight(BgTopTexture));
    // A top background 120 wide and an arrow 16 wide give 136. DrawKind takes the up arrow's width
    // off again, so the parts meet exactly when both arrow pictures are equally wide.
    SetWidth(GetImageWidth(BgTopTexture) + GetImageWidth(DownArrowTexture));
}

// The index must lie inside Items, as it is not checked here; both callers in DrawKind see to
// that. The fitting and the letter case change a copy, not the item.
std::string TOrbComboBox::shownItem(int32_t index, int32_t width) const {
    std::string text = FitTextToWidth(Items[static_cast<size_t>(index)], FontId, width);
    if (CharCase == 1)
        text = plat::asciiUpper(text);
    else if (CharCase == 2)
        text = plat::asciiLower(text);
    return text;
}

void TOrbComboBox::DrawKind(TListThings& things) {
    if (!IsInActiveState()) return;
    // F1: written once while the textures are missing, again once they
    // were set and went missing anew.
    if (!TexturesOK) {
        LogThingOnce(comboMissingTextures(Name), lsError);
        textureReported_ = true;
        return;
    }
    if (textureReported_) {
        RearmThingLog(comboMissingTextures(Name));
        textureReported_ = false;
    }

    const TGameSim* sim = GameSim();
    const int32_t picked = sim ? sim->MouseOverUID : -1;
    // The box and all row UIDs count as one area, so moving from the box onto a row is not a
    // leave.
    const bool over = std::find(ItemUIDs.begin(), ItemUIDs.end(), picked) != ItemUIDs.end();
    if (over && !Hovered) {
        Hovered = true;
        if (OnMouseEnter) OnMouseEnter(*this);
    } else if (!over && Hovered) {
        Hovered = false;
        if (OnMouseLeave) OnMouseLeave(*this);
        // OnMouseLeave has run by now, with DroppedDown still set; if that handler clears it,
        // OnCloseUp does not fire. Closing here, before anything is drawn, keeps the list out of
        // this same frame.
        if (DroppedDown) {
            DroppedDown = false;
            if (OnCloseUp) OnCloseUp(*this);
        }
    }

    // Placed by Left and Top as they are: no anchor. A form without a
    // thing this frame is drawn as a box of its own.
    TOrbMainForm* form = ParentForm;
    // Offsets inside the thing: Left and Top when drawing into the form's thing, but 0 in a thing
    // of its own, which already stands at Left and Top.
    int32_t x = 0, y = 0;
    if (form && form->Thing) {
        Thing = form->Thing;
        x = Left;
        y = Top;
    } else {
        Thing = AddGME(things, Left, Top, ItemUIDs[0], 255, 255, 255, 255, true, -1, FormUID, Layer,
                       FormUID, 225, NothingBitmap, "{None}", FormUID, FormUID);
    }
    TThing& thing = *Thing;

    const int32_t arrow = GetImageWidth(UpArrowTexture);
    const int32_t textWidth = Width - arrow;
    // With Width 136, an arrow of 16 and x = 0, the arrow at the right gives bx = 0 and ax = 120;
    // at the left, bx = 16 and ax = 0.
    const int32_t bx = ArrowSide == 0 ? x : x + arrow;
    const int32_t ax = ArrowSide == 0 ? x + textWidth : x;
    const int32_t count = static_cast<int32_t>(Items.size());
    // With no item or just one there is nothing to choose: the arrow is grayed and the background
    // carries no UID, while the arrow keeps the box's UID.
    if (count < 2) {
        thing.AddBitmap(BgTopTexture, bx, y, false, -1, false, 100, false, -1);
        thing.AddBitmap(GrayedDownArrowTexture, ax, y, true, ItemUIDs[0], false, 100, false, -1);
    } else {
        thing.AddBitmap(BgTopTexture, bx, y, true, ItemUIDs[0], false, 100, false, -1);
        thing.AddBitmap(DroppedDown ? UpArrowTexture : DownArrowTexture, ax, y, true, ItemUIDs[0],
                        false, 100, false, -1);
    }
    if (ItemIndex >= 0 && ItemIndex < count)
        thing.AddSimpleText(shownItem(ItemIndex, textWidth), FontId, bx + 1, y + 1, FontColor);
    // Compared with the closed box's UID alone, so the rows show no hint.
    if (picked == ItemUIDs[0] && ShowHint && !HintTitle.empty()) ShowHintTooltip(things, HintTitle);
    if (!DroppedDown) return;
    // The cap keeps i + 1 inside ItemUIDs: of 25 items the first 19 are listed, the last with
    // entry 19. DropDownCount has no say here.
    for (int32_t i = 0; i < std::min(count, MaxRows); ++i) {
        // The list starts right below the box, in steps of its height: with y = 10 and Height =
        // 20, row 0 lies at 30 and row 1 at 50.
        const int32_t ry = y + Height + i * Height;
        const int32_t uid = ItemUIDs[static_cast<size_t>(i) + 1];
        thing.AddBitmap(BgDropDownTexture, bx, ry, true, uid, false, 100, false, -1);
        thing.AddSimpleText(shownItem(i, textWidth), FontId, bx + 1, ry + 1, FontColor);
        if (uid == picked)
            thing.AddBitmap(SelectionTexture, bx, ry, false, -1, false, 100, false, -1);
    }
}
