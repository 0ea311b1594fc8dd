// The radio group: a title over a list of items laid out in rows and
// columns, each item a two-state picture and a label, exactly one of them,
// ItemIndex, shown checked. Windows set its OnClick, switch its pictures
// and read or set ItemIndex; they hide item buttons they do not offer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGeometry.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbLabel.h"

class TOrbRadioGroup : public TOrbDxComponent {
public:
    TOrbRadioGroup();
    ~TOrbRadioGroup() override;
    static std::unique_ptr<TOrbDxComponent> Create(TDfmReader& reader);
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::RadioGroup; }

    // Stored only for -1 (none) to ItemCount - 1.
    void SetItemIndex(int32_t index);
    // The item's button; nil out of range.
    TOrbGraphicButton* GetItemButton(int32_t index) const;
    // One picture for every item, or one per item separated by "|"; applied
    // at once to the existing item buttons when the text changes.
    void SetDefaultImage(const std::string& text);
    void SetCheckedImage(const std::string& text);
    void SetDisableImage(const std::string& text);
    // The names the windows' code uses for the first two.
    void SetDefaultImages(const std::string& text) { SetDefaultImage(text); }
    void SetCheckedImages(const std::string& text) { SetCheckedImage(text); }
    void SetCaption(const std::string& text);
    const std::string& GetCaption() const override;
    void SetFontId(const std::string& text);
    void SetFontColor(uint32_t colour);
    void SetTitleOffset(const TCoo& coo) { TitleOffset = coo; }
    void SetTitleSize(const TCoo& coo) { TitleSize = coo; }
    // The OnClick of every item button: the clicked item becomes ItemIndex,
    // then the group's OnClick.
    void ItemClick(TOrbDxComponent& sender);
    // Places the title, the items' buttons and labels for this frame.
    void UpdateChildren();
    void ForEachPart(const std::function<void(const TOrbDxComponent&)>& visit) const override;

    int32_t ItemIndex = 0;
    std::unique_ptr<TOrbLabel> TitleLabel;
    std::vector<std::unique_ptr<TOrbGraphicButton>> ItemButtons;
    std::vector<std::unique_ptr<TOrbLabel>> ItemLabels;
    std::string FontId;
    uint32_t FontColor = 0;
    std::string RbDefaultImg, RbCheckedImg, RbDisableImg;
    TCoo TitleOffset, TitleSize;
    int32_t ItemCount = 0;
    std::vector<std::string> Items;
    // Items per row; 0 (not given) lays the items out in one column.
    int32_t Columns = 0;
    std::string Background;
    bool DisplayBox = false;
    // One hint per item, when the group's hint has as many "|" fields as
    // there are items.
    std::vector<std::string> ItemHints;
    bool HasItemHints = false;
    int32_t LabelGap = 2;
    int32_t LabelOffsetY = 0;

protected:
    void DrawKind(TListThings& things) override;

private:
    void applyImages();

    // The hint the item hints were split from.
    std::string hintsFrom_;
    bool hintsRead_ = false;
};
