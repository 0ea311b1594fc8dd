// The sortable, paged tables of the ledger (units, forces, regions): one row
// per model item with numbered sort keys, a sort column picked by header
// buttons, toggle filters, nation flags and paging through the form's
// scroll position.
//
// Rows are a snapshot: they are rebuilt on opening and on a filter or flag
// click, resorted by a header click and only redrawn by paging. A row keeps
// the UIDs of its model items, never pointers: whatever it points to is
// looked up again when it is drawn or clicked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "shell/UGUIWindow.h"

class TFactionDef;
class TOrbDxComponent;
class TOrbMainForm;

// One row: integer keys 1 to 17, text keys 1 to 4 (a sort column n selects
// key n of its kind).
struct TGUISortRow {
    static constexpr int32_t IntKeyCount = 17;
    static constexpr int32_t TextKeyCount = 4;
    std::array<int32_t, IntKeyCount> IntKeys{};
    std::array<std::string, TextKeyCount> TextKeys;
    // Integer keys (bit n - 1 for key n) without a value: they show "--"
    // and sort after every row that has one, in either direction.
    uint32_t MissingKeys = 0;
    // The model items: a unit (-1 none), a stack, a region.
    int32_t UnitUID = -1;
    int32_t GroupUID = -1;
    int32_t RegionUID = -1;
    // The faction definition of the row's nation or owner; nil when none
    // matches (no banner is shown).
    const TFactionDef* NationDef = nullptr;

    int32_t IntKey(int32_t n) const { return n >= 1 && n <= IntKeyCount ? IntKeys[n - 1] : 0; }
    void SetIntKey(int32_t n, int32_t v) {
        if (n >= 1 && n <= IntKeyCount) IntKeys[n - 1] = v;
    }
    const std::string& TextKey(int32_t n) const;
    void SetTextKey(int32_t n, std::string v) {
        if (n >= 1 && n <= TextKeyCount) TextKeys[n - 1] = std::move(v);
    }
    bool Missing(int32_t n) const { return n >= 1 && n <= 32 && (MissingKeys >> (n - 1)) & 1u; }
};

// How rows are ordered.
struct TGUISortOrder {
    int32_t Column = 2;
    bool IntColumn = false;
    bool Ascending = true;
    // Text key 2 holds ordinal names ("1st Army"): they sort by number.
    bool PadOrdinals = true;
    // Rows equal on the column: by this integer key ascending, whatever the
    // direction (0: in the order they were made).
    int32_t TieKey = 0;
};

// The text key 2 as it is compared: "1st" -> "001st", "2nd Army" ->
// "02nd Army"; a text that begins with two digits, or with 0, as it is.
std::string GUISortPadOrdinal(const std::string& text);
// Sorts the rows in place: O(n log n), equal rows by the tie key then in
// the order they were made.
void GUISortRows(std::vector<TGUISortRow>& rows, const TGUISortOrder& order);

// A header code ("datasetidx"): above -100 an integer key, else a text key;
// |code|, less 100 above 100. False (nothing set) for a column outside the
// keys.
bool GUISortColumnOfCode(int32_t code, int32_t& column, bool& intColumn);

// The window part every sortable list shares. A list derives from it and
// gives its form, its rows and how a row is drawn.
class TGUISortableList : public TGUIWindow {
public:
    // Step 16 of the arrow keys, 1 of the wheel.
    static constexpr int32_t KeyPageRows = 16;

    // The state's entry: rebuilt and sorted.
    void Update() override { Update(true, true); }
    void Update(bool rebuild, bool resort);
    // Reset for the next game: the sort and the filters return to their
    // first values at the next update.
    void UnInit(bool reset = false) override;
    // The hot keys' Down and Up: a page of rows.
    void ScrollDown(int32_t rows) override { PageDown(rows); }
    void ScrollUp(int32_t rows) override { PageUp(rows); }

    // The wheel and the scroll bar's arrows: one row.
    void ScrollUpOne() { PageUp(1); }
    void ScrollDownOne() { PageDown(1); }
    void PageUp(int32_t n);
    void PageDown(int32_t n);
    // The scroll bar's thumb moved the scroll position: drawn again.
    void OnScrolled();

    void OnColumnHeaderClick(TOrbDxComponent& sender);
    void OnFilterClick(TOrbDxComponent& sender);
    void OnNationFlagClick(TOrbDxComponent& sender);
    // A row's flag: the row by the image's tag among the rows shown; a tag
    // beyond them (a cleared row) does nothing.
    void OnRowFlagClick(TOrbDxComponent& sender);
    std::string GetSortColumnName() const;

    // The form's scroll position and the rows, as the last update left
    // them.
    int32_t ScrollPos() const;
    int32_t PageRows = 0;
    int32_t FlagCount = 0;
    bool Initialized = false;
    TGUISortOrder Order;
    // Bit n - 1 for filter n.
    uint32_t Filters = 0;
    std::vector<std::string> NationTags;
    std::vector<TGUISortRow> Rows;
    // Indexes into Rows of the rows shown, row 1 of the page first.
    std::vector<int32_t> PageItems;
    TOrbMainForm* Form = nullptr;

    bool FilterOn(int32_t n) const { return n >= 1 && n <= 32 && (Filters >> (n - 1)) & 1u; }
    // "Form.control" + n.
    std::string RowName(const char* control, int32_t n) const;

protected:
    struct TSetup {
        const char* FormName;
        // The name in the update's failure line ("TGUIUnitItems.Update").
        const char* UpdateName;
        // Filter numbers 1 to this.
        int32_t FilterCount;
        // The title's texts and the column name's prefixes.
        const char* TitleAsc;
        const char* TitleDesc;
        const char* IntColKey;
        const char* TextColKey;
        // The sort column and its kind at Init.
        int32_t FirstColumn = 2;
        bool FirstIntColumn = false;
        // The sort and the filters are set once, when the window is made,
        // and kept for the run (Init leaves them).
        bool KeepOrder = false;
        // Every update sorts, whatever it is asked.
        bool SortAlways = false;
    };
    explicit TGUISortableList(TSetup setup);

    // First-show set-up: the window's own part (captions, storage values,
    // handlers of its headers, filters and switch). The machinery has found
    // the form, set the page rows, the sort, the flags and the hooks.
    virtual void initOwn() {}
    // The nation tags of the flags, each followed by "|".
    virtual std::string nationTags() const { return ""; }
    // Run first in every update, before the window's own refresh.
    virtual void beforeUpdate() {}
    // Rebuilds Rows from the model; step follows the work (failure line).
    virtual void rebuildRows(int& step) = 0;
    virtual void fillRow(int32_t n, const TGUISortRow& row) = 0;
    virtual void clearRow(int32_t n) = 0;
    // The row's flag was clicked (the list is still open).
    virtual void onRowPicked(const TGUISortRow& row) = 0;
    // Whether a checked flag leaves the row's nation out (by tag, or by
    // definition when rowDef is given).
    bool flagExcludes(const std::string& rowTag, const TFactionDef* rowDef) const;
    // The header and filter buttons of the form, wired.
    void wireHeaders(const std::vector<const char*>& controls, bool blankCaption);
    void wireFilters(const std::vector<std::pair<const char*, std::string>>& buttonsAndHints);
    // The code of a button is refused (logged once for the button).
    void refuseCode(const TOrbDxComponent& sender, const char* what, int32_t code);

    TSetup Setup;

private:
    void init();
    void initFlags();
    // The tags (and their definitions) of the flags checked, read once per
    // rebuild.
    void noteCheckedFlags();
    std::vector<std::pair<std::string, const TFactionDef*>> checkedTags_;
    void drawPage();
    int32_t rowCount() const { return static_cast<int32_t>(Rows.size()); }
    std::vector<std::string> refused_;
};
