// The custom reports on the player's faction: the leaders who may be
// promoted (each with a promotion request the player sets or removes), the
// command hierarchy and the faction modifiers. One paged table of eight
// columns; a header click sorts on its column, a second click on the same
// column reverses the order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbMainForm;

// One row of a report. Links to the model are UIDs, looked up when used:
// the unit or stack may be gone by the time the row is clicked.
struct TGUISortItem {
    // Numeric columns 1..15 and text columns 1..18 (index 0 unused).
    std::array<int32_t, 16> Nums{};
    std::array<std::string, 19> Texts;
    int32_t UnitUID = -1;      // leaders: the leader's unit
    int32_t StackUID = -1;     // hierarchy: the leader element's stack
    int32_t RegionUID = -1;    // leaders: the promotion message's region
    int32_t ModifierUID = -1;  // modifiers: the modifier set's number
    std::string Banner;        // the banner picture shown as icon
};

class TGUISortItems {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // nil outside the list.
    TGUISortItem* Get(int32_t index) const;
    TGUISortItem& Add();
    void Clear() { items_.clear(); }
    // Sorts on a column: numeric or text, ascending or descending.
    void SortBy(int32_t column, bool numeric, bool ascending);

private:
    std::vector<std::unique_ptr<TGUISortItem>> items_;
};

// A name that starts with one digit and no second digit compares as if
// zero-padded to two or three digits ("7th" as "007th", "7 A" as "07 A").
std::string CustomReportSortName(const std::string& name);

class TGUICustomReport : public TGUIWindow {
public:
    TGUICustomReport();

    void Init() override;
    void UnInit(bool reset = false) override;
    // The state's entry: no rebuild, no sort.
    void Update() override { Update(false, false); }
    // Leaving the state un-initialises the window, so that the next entry
    // builds the report again.
    void Hide() override;
    void Update(bool rebuild, bool sort);

    void ClearRows();
    void UpdatePromotions(bool rebuild, bool sort);
    void UpdateHierarchy(bool rebuild, bool sort);
    void UpdateFacMods(bool rebuild, bool sort);

    void OnClickHeader(TOrbDxComponent& sender);
    void OnClickPage(TOrbDxComponent& sender);
    void OnClickLeaderGoto(TOrbDxComponent& sender);
    void OnClickStackGoto(TOrbDxComponent& sender);
    void OnClickPromote(TOrbDxComponent& sender);
    void OnScrollBack();
    void OnScrollForward();
    void OnScrollChanged();

    int32_t PageSize = 0;
    int32_t PageButtons = 0;
    uint32_t NormalColour = 0, HighlightColour = 0;
    std::string NormalFont, AltFont;
    TGUISortItems Leaders, Hierarchy, Modifiers;
    // The column the three reports sort on.
    int32_t SortColumn = 2;
    bool SortAscending = true, SortNumeric = false;
    bool Initialised = false;

private:
    TGUISortItem* rowItem(const TOrbDxComponent& sender) const;
    void setHeaders(int32_t kind);
    int32_t clampScroll(const TGUISortItems& items);
    void refresh() { Update(false, false); }

    TOrbMainForm* Form = nullptr;  // not owned
    // The game and turn of the last build: entering the window after a
    // turn or a load builds again even if the window was never left.
    const void* builtGame_ = nullptr;
    int32_t builtTurn_ = -1;
};
