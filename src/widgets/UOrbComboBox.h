// The drop-down box of the widget set: a closed box with the selected item
// and an arrow, and, while DroppedDown, the list of the items below it with
// the row under the mouse highlighted. Its items, selection, textures and
// events are set by its window; the form file gives only its place, size,
// style, letter case, arrow side and font. The widget reports the mouse
// entering and leaving and closes the list when the mouse leaves; it never
// opens the list or takes a choice itself: a window that needs that sets
// DroppedDown and ItemIndex.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/UOrbDxComponents.h"

class TOrbComboBox : public TOrbDxComponent {
public:
    // The list shows at most this many rows, each with a UID of its own
    // after the closed box's.
    static constexpr int32_t MaxRows = 19;

    TOrbComboBox();
    // The box of a form file's object ("torbcomboboxd").
    static std::unique_ptr<TOrbDxComponent> Create(TDfmReader& reader);
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::ComboBox; }

    // Each texture := the name, "NothingBitmap.bmp" for an empty one; all
    // but the list rows' check the textures again.
    void SetBgTopTexture(const std::string& name);
    void SetBgDropDownTexture(const std::string& name);
    void SetDownArrowTexture(const std::string& name);
    void SetGrayedDownArrowTexture(const std::string& name);
    void SetUpArrowTexture(const std::string& name);
    void SetSelectionTexture(const std::string& name);
    // Stored only, at most 20.
    void SetDropDownCount(int32_t n);
    // At least the font's size + 2.
    void SetHeight(int32_t n);
    // TexturesOK := no texture is missing; then the box takes its height
    // from the top background and its width from it and the down arrow.
    void CheckTextures();

    // Selected item; -1 none. An index outside the items shows no text.
    int32_t ItemIndex = 0;
    std::vector<std::string> Items;
    int32_t DropDownCount = 1;
    TNotifyEvent OnCloseUp;
    // Never fired by the widget: the window that opens the list or takes
    // a choice fires them itself.
    TNotifyEvent OnDropDown;
    TNotifyEvent OnSelect;
    std::string BgTopTexture, BgDropDownTexture, DownArrowTexture, GrayedDownArrowTexture,
        UpArrowTexture, SelectionTexture;
    bool DroppedDown = false;
    bool TexturesOK = false;
    // Entry 0: the closed box; entries 1..19: the list's rows 0..18.
    std::array<int32_t, MaxRows + 1> ItemUIDs{};
    // "csDropDown" 0, "csDropDownList" 2, "csOwnerDrawFixed" 3,
    // "csOwnerDrawVariable" 4, any other 1; stored only.
    uint8_t Style = 1;
    // "ecUpperCase" 1, "ecLowerCase" 2, any other 0.
    uint8_t CharCase = 0;
    // "asLeft" 1 (the arrow at the left), any other 0 (at the right).
    uint8_t ArrowSide = 0;
    std::string FontId = "0";
    uint32_t FontColor;
    int32_t FontSize;

protected:
    void DrawKind(TListThings& things) override;

private:
    void setTexture(std::string& texture, const std::string& name, bool check);
    std::string shownItem(int32_t index, int32_t width) const;
    // The missing-texture line was written and waits for the textures.
    bool textureReported_ = false;
};
