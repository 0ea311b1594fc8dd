/*
 * Shows a titled set of choices, each made of a two-state button and a label, of which at most one
 * is chosen. Create reads the properties and calls UpdateChildren, which makes the parts; DrawKind
 * calls it again each frame so that the parts follow the group's position, state, font and hints.
 * The choice lives in ItemIndex alone: UpdateChildren copies it into the buttons, and a click
 * comes back through ItemClick to change it. The group owns its parts and draws them itself.
 */
#include "widgets/UOrbRadioGroup.h"

#include <algorithm>
#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "widgets/UOrbMainForm.h"

namespace {

// Item i's picture of a "|" list (one per item), else the whole text.
std::string radioItemPicture(const std::string& text, int32_t item) {
    // Fields are counted from 1 and items from 0: for "a.bmp|b.bmp" item 1 reads field 2, "b.bmp",
    // while a plain "a.bmp" serves all items.
    if (text.find('|') == std::string::npos) return text;
    return ExtractField(text, item + 1, '|', false);
}

}  // namespace

// The title exists from the start because the caption, font and colour setters use it while Create
// is still reading, before there are any items.
TOrbRadioGroup::TOrbRadioGroup() : TitleLabel(std::make_unique<TOrbLabel>()) {
    TitleLabel->SetName("lbRadioBoxTitle");
}

TOrbRadioGroup::~TOrbRadioGroup() = default;

std::unique_ptr<TOrbDxComponent> TOrbRadioGroup::Create(TDfmReader& reader) {
    auto group = std::make_unique<TOrbRadioGroup>();
    TOrbRadioGroup& g = *group;
    g.SetName(reader.ObjectName());
    bool indexGiven = false;
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (g.ReadCommonKey(key, value)) continue;
        if (key == "background")
            g.Background = value;
        else if (key == "rbdefaultimg")
            g.SetDefaultImage(value);
        else if (key == "rbcheckedimg")
            g.SetCheckedImage(value);
        else if (key == "rbdisableimg")
            g.SetDisableImage(value);
        else if (key == "caption")
            g.SetCaption(value);
        else if (key == "fontid")
            g.SetFontId(value);
        else if (key == "fontcolor")
            g.SetFontColor(ParseColor(value));
        else if (key == "columns")
            g.Columns = DfmInt(value);
        else if (key == "titleoffset")
            g.TitleOffset = TCoo(value);
        else if (key == "titlesize")
            g.TitleSize = TCoo(value);
        else if (key == "displaybox")
            g.DisplayBox = DfmBool(value);
        else if (key == "itemindex") {
            g.ItemIndex = DfmInt(value);
            indexGiven = true;
        } else if (key == "items.strings") {
            // Appended, not assigned, so a second list in the same object adds to the first.
            std::vector<std::string> items = reader.ReadStrings();
            g.Items.insert(g.Items.end(), items.begin(), items.end());
        }
    }
    // Counted after the loop because the item index may be read before the items; the range check
    // needs the final count. With three items the indices -1 (none chosen) to 2 pass, and 3
    // becomes 0.
    g.ItemCount = static_cast<int32_t>(g.Items.size());
    // An index no item has would leave every item unchecked while the
    // window reads a choice: the first item is chosen instead, told once as
    // the form is read once.
    if (indexGiven && (g.ItemIndex < -1 || g.ItemIndex >= g.ItemCount)) {
        AddToLog({"TOrbRadioGroup.Create", "Item index out of range:", g.ItemIndex, "items",
                  g.ItemCount, "on", g.Name},
                 lsError, loPadFirst, MainChannel);
        g.ItemIndex = 0;
    }
    // Makes the buttons and labels now, so that GetItemButton can return them before the first
    // draw. The picture texts read above reach the buttons here as well, since the setters had no
    // buttons to apply them to.
    g.UpdateChildren();
    return group;
}

// An index out of range is ignored and the old choice stays; -1 clears the choice. The buttons
// show it after the next UpdateChildren, and OnClick is not fired.
void TOrbRadioGroup::SetItemIndex(int32_t index) {
    if (index >= -1 && index <= ItemCount - 1) ItemIndex = index;
}

// Null for an index outside the buttons made so far. The group keeps ownership, so the pointer
// must not outlive it.
TOrbGraphicButton* TOrbRadioGroup::GetItemButton(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(ItemButtons.size())) return nullptr;
    return ItemButtons[static_cast<size_t>(index)].get();
}

void TOrbRadioGroup::applyImages() {
    for (size_t i = 0; i < ItemButtons.size(); ++i) {
        TOrbGraphicButton& b = *ItemButtons[i];
        const auto item = static_cast<int32_t>(i);
        b.SetDefaultImage(radioItemPicture(RbDefaultImg, item));
        b.SetDownImage(radioItemPicture(RbCheckedImg, item));
        b.SetDisaImage(radioItemPicture(RbDisableImg, item));
    }
}

void TOrbRadioGroup::SetDefaultImage(const std::string& text) {
    if (text == RbDefaultImg) return;
    RbDefaultImg = text;
    applyImages();
}

void TOrbRadioGroup::SetCheckedImage(const std::string& text) {
    if (text == RbCheckedImg) return;
    RbCheckedImg = text;
    applyImages();
}

void TOrbRadioGroup::SetDisableImage(const std::string& text) {
    if (text == RbDisableImg) return;
    RbDisableImg = text;
    applyImages();
}

const std::string& TOrbRadioGroup::GetCaption() const {
    return TitleLabel->Caption;
}

void TOrbRadioGroup::SetCaption(const std::string& text) {
    // Clearing a title that is already empty is skipped, as there is nothing to lay out.
    if (text.empty() && TitleLabel->Caption.empty()) return;
    TitleLabel->SetCaption(text);
}

void TOrbRadioGroup::SetFontId(const std::string& text) {
    FontId = text;
    // Captions are measured in their font: laid out again in the new one.
    TitleLabel->FontId = text;
    TitleLabel->LayoutCaption();
    for (const auto& l : ItemLabels) {
        l->FontId = text;
        l->LayoutCaption();
    }
}

// No new layout is needed here, unlike for a font: a colour does not change what the text
// measures.
void TOrbRadioGroup::SetFontColor(uint32_t colour) {
    FontColor = colour;
    TitleLabel->FontColor = colour;
    for (const auto& l : ItemLabels) l->FontColor = colour;
}

// The sender is found by its address among the buttons. The index is set before OnClick fires, so
// the handler can read the new choice; clicking the chosen item again keeps it chosen and still
// fires.
void TOrbRadioGroup::ItemClick(TOrbDxComponent& sender) {
    for (size_t i = 0; i < ItemButtons.size(); ++i)
        if (ItemButtons[i].get() == &sender) SetItemIndex(static_cast<int32_t>(i));
    if (OnClick) OnClick(*this);
}

void TOrbRadioGroup::UpdateChildren() {
    // DrawKind must have called UpdatePosition before this, or the parts are placed from an old
    // position.
    const int32_t x = AbsX, y = AbsY;
    TOrbLabel& title = *TitleLabel;
    title.FormUID = FormUID;
    title.SetGameState(GameState());
    title.SetParent(ParentForm);
    title.Top = y + TitleOffset.Y;
    title.Left = x + TitleOffset.X;
    title.Height = TitleSize.Y;
    title.SetWidth(TitleSize.X);
    title.Alignment = 2;
    title.TextLayout = 1;
    title.FontId = FontId;
    title.FontColor = FontColor;
    // Above the group, as its items: the label's default depth would hide
    // the title under its own form.
    title.SetLayer(Layer + 1);
    // Laid out again only when its width changed: the caption itself is
    // the same every frame.
    if (title.Width != title.DefinedWidth) {
        title.DefinedWidth = title.Width;
        title.LayoutCaption();
    }

    // The title is done by now. Without items there would be no rows, and the cell height below
    // divides by their number.
    if (ItemCount < 1) return;
    // Columns 0 (not given) lays the items out in one column: a group
    // never divides by a count it lacks.
    const int32_t columns = Columns > 0 ? Columns : 1;
    // Rounded up so that a last, partly filled row counts: 7 items in 3 columns give 2 full rows
    // and 1 more. The cell sizes round down, so a width of 200 gives cells of 66 and leaves 2
    // pixels over at the right.
    const int32_t rows = ItemCount / columns + (ItemCount % columns != 0 ? 1 : 0);
    const int32_t w = Width / columns;
    const int32_t h = Height / rows;

    // The hint is split again only when its text changes; the flag forces the first split, when an
    // empty hint would look unchanged.
    if (!hintsRead_ || HintTitle != hintsFrom_) {
        hintsRead_ = true;
        hintsFrom_ = HintTitle;
        const int32_t hintCount = CountFields(HintTitle, '|');
        // The parts go to the items only if their number matches: with three items "a|b|c" gives
        // one each, while "a|b" is shown whole on all three.
        HasItemHints = !HintTitle.empty() && hintCount == ItemCount;
        ItemHints.clear();
        if (HasItemHints)
            for (int32_t i = 1; i <= hintCount; ++i)
                ItemHints.push_back(ExtractField(HintTitle, i, '|', false));
    }

    const int32_t imageWidth = GetImageWidth(RbDefaultImg);
    const int32_t imageHeight = GetImageHeight(RbDefaultImg);
    // Must be taken before the resize, after which the sizes always agree. New slots start out
    // null and are filled in the loop; existing parts are kept.
    const bool buttonsMade = static_cast<int32_t>(ItemButtons.size()) == ItemCount;
    ItemButtons.resize(static_cast<size_t>(ItemCount));
    ItemLabels.resize(static_cast<size_t>(ItemCount));
    for (int32_t i = 0; i < ItemCount; ++i) {
        // Items fill a row from left to right before the next begins: with 3 columns, item 5 is in
        // row 1, column 2.
        const int32_t r = i / columns, c = i - r * columns;
        std::unique_ptr<TOrbGraphicButton>& slot = ItemButtons[static_cast<size_t>(i)];
        if (!slot) {
            slot = std::make_unique<TOrbGraphicButton>();
            slot->SetName("btnRadioBox_" + Name + "_" + std::to_string(i));
            slot->TwoStates = true;
            // The handler holds the group's address, so the group must stay where it is while its
            // buttons live.
            slot->OnClick = [this](TOrbDxComponent& sender) { ItemClick(sender); };
        }
        TOrbGraphicButton& b = *slot;
        b.FormUID = FormUID;
        b.SetGameState(GameState());
        b.SetParent(ParentForm);
        // Centres the picture in its cell: a cell 40 high and a picture 16 high leave 12 pixels
        // above it.
        b.Top = y + r * h + (h - imageHeight) / 2;
        b.Left = x + c * w;
        const std::string& hint = HasItemHints ? ItemHints[static_cast<size_t>(i)] : HintTitle;
        if (b.HintTitle != hint) b.SetHint(hint);
        // Overrides whatever a click did to the button itself; this is what unchecks the item
        // chosen before.
        b.Checked = i == ItemIndex;
        b.SetLayer(Layer + 1);

        std::unique_ptr<TOrbLabel>& labelSlot = ItemLabels[static_cast<size_t>(i)];
        if (!labelSlot) {
            labelSlot = std::make_unique<TOrbLabel>();
            labelSlot->SetName("lbRadioBox_" + Name + "_" + std::to_string(i));
        }
        TOrbLabel& l = *labelSlot;
        l.FormUID = FormUID;
        l.SetGameState(GameState());
        l.SetParent(ParentForm);
        l.Top = y + r * h + LabelOffsetY;
        l.Left = x + c * w + imageWidth + LabelGap;
        l.Height = h;
        // What the cell has left beside the picture and the gap: a cell of 100 and a picture of 16
        // leave 84 less the gap.
        const int32_t labelWidth = w - (imageWidth + LabelGap);
        l.Alignment = 0;
        l.Anchor = aaTopLeft;
        l.TextLayout = 1;
        l.FontId = FontId;
        l.FontColor = FontColor;
        l.SetLayer(Layer + 1);
        // The caption is the same every frame: laid out again only when it
        // or the width changed.
        const std::string& item = Items[static_cast<size_t>(i)];
        // DefinedWidth is compared, not Width, because wrapping may change Width. The new width is
        // set before the caption, so that the text is wrapped to it.
        if (l.Caption != item || l.DefinedWidth != labelWidth) {
            l.SetWidth(labelWidth);
            l.DefinedWidth = labelWidth;
            l.SetCaption(item);
        }
    }
    // Comes after the loop because applyImages dereferences each slot. Once the buttons exist, the
    // picture setters pass on later changes.
    if (!buttonsMade) applyImages();
}

void TOrbRadioGroup::ForEachPart(const std::function<void(const TOrbDxComponent&)>& visit) const {
    visit(*TitleLabel);
    for (const auto& l : ItemLabels) visit(*l);
    for (const auto& b : ItemButtons) visit(*b);
}

void TOrbRadioGroup::DrawKind(TListThings& things) {
    // An inactive or hidden group returns before its parts are updated, so they keep the values of
    // the last frame drawn.
    if (!IsInActiveState() || !Visible) return;
    TOrbMainForm* form = ParentForm;
    Thing = form && form->Thing ? form->Thing : nullptr;
    UpdatePosition();
    UpdateChildren();
    const bool hasBackground = !Background.empty() && Background != NothingBitmap;
    // Lines on the form's thing are placed from the form's origin; on the
    // group's own thing, from the group's.
    int32_t ox = AbsX, oy = AbsY;
    if (!Thing) {
        Thing = AddGME(things, AbsX, AbsY, FormUID, 255, 255, 255, 255, false, -1, FormUID, Layer,
                       FormUID, 225, hasBackground ? Background : std::string(NothingBitmap),
                       "{None}", FormUID, FormUID);
        ox = oy = 0;
    } else if (hasBackground) {
        Thing->AddBitmap(Background, 0, 0, false, FormUID, false, 100, false, -1);
    }
    // For a group of 100 by 60 at 30, 40 the left line runs from 30, 40 to 30, 100 on the form's
    // thing, and from 0, 0 to 0, 60 on the group's own.
    if (DisplayBox) {
        Thing->AddLine(ox, oy, ox, oy + Height, FontColor, 1, "", 1.0f);
        Thing->AddLine(ox + Width, oy, ox + Width, oy + Height, FontColor, 1, "", 1.0f);
        Thing->AddLine(ox, oy, ox + Width, oy, FontColor, 1, "", 1.0f);
        Thing->AddLine(ox, oy + Height, ox + Width, oy + Height, FontColor, 1, "", 1.0f);
    }
    // The parts are drawn last, once UpdateChildren has given them this frame's places and checked
    // states.
    TitleLabel->Draw(things);
    for (const auto& l : ItemLabels) l->Draw(things);
    for (const auto& b : ItemButtons) b->Draw(things);
}
