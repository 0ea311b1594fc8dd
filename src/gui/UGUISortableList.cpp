/*
 * Keeps a list of rows that a derived window supplies, sorts it by an integer or text column, and
 * draws one page of it into numbered form widgets. Clicks change the order, the filter bits, the
 * checked nation flag or the scroll position and then call Update, which does as much as is
 * needed: rebuild, sort, or just redraw. The first Update after UnInit runs init, which finds the
 * form and wires its controls. PageItems links the drawn page to Rows by index, so it must be
 * refilled whenever Rows or the scroll position changes.
 */
#include "gui/UGUISortableList.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"

namespace {

bool slDigit(char c) {
    return c >= '0' && c <= '9';
}
bool slLeadDigit(char c) {
    return c >= '1' && c <= '9';
}

}  // namespace

// Columns count from 1. Any other number yields a shared empty string, so the returned reference
// stays valid and callers need no range check.
const std::string& TGUISortRow::TextKey(int32_t n) const {
    static const std::string none;
    return n >= 1 && n <= TextKeyCount ? TextKeys[n - 1] : none;
}

// Makes names with a leading number sort by that number when compared as text: "2nd" becomes
// "002nd" and so comes before "10th", which is returned unchanged. The first test needs two
// non-digits after the digit; shorter or mixed names such as "1a" get one zero, "01a". A leading 0
// is not padded, so an already padded name stays as it is.
std::string GUISortPadOrdinal(const std::string& text) {
    if (text.size() > 2 && slLeadDigit(text[0]) && !slDigit(text[1]) && !slDigit(text[2]))
        return "00" + text;
    if (text.size() > 1 && slLeadDigit(text[0]) && !slDigit(text[1])) return "0" + text;
    return text;
}

void GUISortRows(std::vector<TGUISortRow>& rows, const TGUISortOrder& order) {
    // The sort column and the tie key are read into arrays of their own
    // first: the comparisons then read a few bytes a row, not rows of
    // hundreds scattered over memory, and padded names are padded once.
    const size_t n = rows.size();
    // Padding applies to text column 2 alone; other text columns compare as they are stored.
    const bool padded = !order.IntColumn && order.PadOrdinals && order.Column == 2;
    // A tie key outside the valid range means that there is none, and equal rows then go straight
    // to their original order.
    const bool tie = order.TieKey >= 1 && order.TieKey <= TGUISortRow::IntKeyCount;
    // Integer column: the missing flag above the value, so a row without a
    // value comes last whichever the direction.
    std::vector<int64_t> ints;
    std::vector<std::string> pads;
    std::vector<const std::string*> texts;
    std::vector<int32_t> ties(tie ? n : 0);
    if (order.IntColumn) {
        ints.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const TGUISortRow& r = rows[i];
            const int64_t v = r.IntKey(order.Column);
            // Descending order is made by negating: 5 and 3 become -5 and -3, so 5 comes first
            // under the same "less than". Missing rows get the largest value in both directions.
            // The 64-bit type lets even the smallest 32-bit value be negated.
            ints[i] = r.Missing(order.Column) ? INT64_MAX : order.Ascending ? v : -v;
        }
    } else {
        texts.resize(n);
        // The reserve is needed for correctness, not just speed: texts keeps pointers into pads,
        // and a reallocation would leave them dangling.
        if (padded) pads.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const std::string& t = rows[i].TextKey(order.Column);
            if (padded) {
                pads.push_back(GUISortPadOrdinal(t));
                texts[i] = &pads.back();
            } else {
                // This points into the row itself, so the rows must stay where they are until the
                // sort has finished.
                texts[i] = &t;
            }
        }
    }
    if (tie)
        for (size_t i = 0; i < n; ++i) ties[i] = rows[i].IntKey(order.TieKey);
    // Rows keep the order they were made in when nothing else decides.
    std::vector<int32_t> index(n);
    for (size_t i = 0; i < n; ++i) index[i] = static_cast<int32_t>(i);
    // Indices are sorted, not rows. The tie key runs ascending even when the column is descending.
    // Comparing i and j last means no two entries are ever equal, which gives one fixed result
    // although std::sort does not keep equal elements in order.
    std::sort(index.begin(), index.end(), [&](int32_t i, int32_t j) {
        const auto a = static_cast<size_t>(i), b = static_cast<size_t>(j);
        if (order.IntColumn) {
            if (ints[a] != ints[b]) return ints[a] < ints[b];
        } else if (const int c = texts[a]->compare(*texts[b]); c != 0) {
            return order.Ascending ? c < 0 : c > 0;
        }
        if (tie && ties[a] != ties[b]) return ties[a] < ties[b];
        return i < j;
    });
    std::vector<TGUISortRow> sorted;
    sorted.reserve(n);
    // Moving the rows empties the strings that texts may point to, so this has to follow the last
    // comparison.
    for (const int32_t i : index) sorted.push_back(std::move(rows[static_cast<size_t>(i)]));
    rows = std::move(sorted);
}

// Decodes the number a header button carries. Codes above -100 mean integer columns and the rest
// text columns; the sign is then dropped, and 100 is taken off anything above 100. So 2, -2 and
// 102 all name integer column 2, and -102 names text column 2. A column out of range returns false
// and leaves both outputs untouched.
bool GUISortColumnOfCode(int32_t code, int32_t& column, bool& intColumn) {
    const bool isInt = code > -100;
    // The absolute value of INT32_MIN does not fit in an int, so it is mapped to 0, which the
    // range check refuses.
    int32_t c = code == INT32_MIN ? 0 : std::abs(code);
    if (c > 100) c -= 100;
    const int32_t last = isInt ? TGUISortRow::IntKeyCount : TGUISortRow::TextKeyCount;
    if (c < 1 || c > last) return false;
    column = c;
    intColumn = isInt;
    return true;
}

// ---- The list ------------------------------------------------------------------------------

TGUISortableList::TGUISortableList(TSetup setup) : Setup(setup) {
    // Needed here as well as in init, because with KeepOrder set init leaves the order alone and
    // the first one has to come from somewhere.
    Order.Column = Setup.FirstColumn;
    Order.IntColumn = Setup.FirstIntColumn;
}

std::string TGUISortableList::RowName(const char* control, int32_t n) const {
    return std::string(Setup.FormName) + "." + control + std::to_string(n);
}

int32_t TGUISortableList::ScrollPos() const {
    return Form ? Form->ScrollPos : 0;
}

// Clearing Initialized makes the next Update run init again. Rows and PageItems are emptied
// together because PageItems holds indices into Rows.
void TGUISortableList::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialized = false;
    Rows.clear();
    PageItems.clear();
}

// Prepares the form once per opening. The tags and the button count must be known before
// initFlags, and initOwn runs last so that a derived window finds the shared parts ready. Without
// a form it stops at once, and Update does not try again until UnInit has run.
void TGUISortableList::init() {
    Form = GUIForm(Setup.FormName);
    if (!Form) return;
    // Row widgets 1 to PageRows; a value beyond what a screen holds is a
    // typing slip of the form, kept within reach.
    PageRows = std::clamp(GUIStorageInt(Form, 2), 0, 200);
    Form->ScrollVisibleRows = PageRows;
    NationTags.clear();
    const std::string tags = nationTags();
    // Splits the tags at the bars and skips empty pieces: "AAA||BBB|" gives two tags. Their order
    // matters, since tag i belongs to flag button i + 1.
    for (size_t at = 0; at < tags.size();) {
        const size_t bar = tags.find('|', at);
        const size_t end = bar == std::string::npos ? tags.size() : bar;
        if (end > at) NationTags.push_back(tags.substr(at, end - at));
        at = end + 1;
    }
    // With KeepOrder set, the column, direction and filters survive closing and reopening the
    // window.
    if (!Setup.KeepOrder) {
        Order.Column = Setup.FirstColumn;
        Order.IntColumn = Setup.FirstIntColumn;
        Order.Ascending = true;
        Filters = 0;
    }
    // Buttons are counted from btnFlag1 up to the first missing number, so a gap in the form's
    // numbering hides the ones after it.
    FlagCount = 0;
    while (GUIButton(RowName("btnFlag", FlagCount + 1), false)) ++FlagCount;
    Form->OnScrollUp = [this](TOrbDxComponent&) { ScrollUpOne(); };
    Form->OnScrollDown = [this](TOrbDxComponent&) { ScrollDownOne(); };
    Form->OnScrollChange = [this](TOrbDxComponent&) { OnScrolled(); };
    initFlags();
    initOwn();
}

void TGUISortableList::initFlags() {
    // The form may have more buttons than there are tags, or fewer. Spare buttons are blanked
    // below, and spare tags are not used.
    const int32_t tagged = std::min<int32_t>(FlagCount, static_cast<int32_t>(NationTags.size()));
    for (int32_t i = 1; i <= FlagCount; ++i) {
        TOrbGraphicButton* b = GUIButton(RowName("btnFlag", i), false);
        if (!b) continue;
        if (i > tagged) {
            b->OnClick = [this](TOrbDxComponent& s) { OnNationFlagClick(s); };
            GUISetLooks(*b, "blank", "blank", "blank", "blank");
            continue;
        }
        const std::string& tag = NationTags[static_cast<size_t>(i - 1)];
        const TFactionDef* def = FactionDefs().GetFactionByTag(tag);
        if (!def) {
            // An unknown tag keeps its place in NationTags, so the buttons after it still match
            // their own tags. It counts as an error in the log only under FullDebug.
            AddToLog({"Unknown faction for Faction tag", tag},
                     Settings().FullDebug ? lsError : lsInfo, loPadFirst, MainChannel);
            continue;
        }
        b->OnClick = [this](TOrbDxComponent& s) { OnNationFlagClick(s); };
        const std::string banner = def->GetBannerImage();
        GUISetLooks(*b, banner, banner, def->GetCounterImage(), banner);
    }
}

// Controls the form lacks are passed over, so a window may name headers that not every form has.
// The column is read from the button's DataSetIdx at click time, not fixed here.
void TGUISortableList::wireHeaders(const std::vector<const char*>& controls, bool blankCaption) {
    for (const char* c : controls)
        if (TOrbGraphicButton* b = GUIButton(std::string(Setup.FormName) + "." + c, false)) {
            if (blankCaption) b->SetCaption(" ");
            b->OnClick = [this](TOrbDxComponent& s) { OnColumnHeaderClick(s); };
        }
}

void TGUISortableList::wireFilters(
    const std::vector<std::pair<const char*, std::string>>& buttonsAndHints) {
    for (const auto& [control, hint] : buttonsAndHints)
        if (TOrbGraphicButton* b = GUIButton(std::string(Setup.FormName) + "." + control, false)) {
            b->OnClick = [this](TOrbDxComponent& s) { OnFilterClick(s); };
            b->SetHint(Localize(hint));
        }
}

void TGUISortableList::refuseCode(const TOrbDxComponent& sender, const char* what, int32_t code) {
    // Once for each button: a form's slip is not news at every click.
    if (std::find(refused_.begin(), refused_.end(), sender.Name) != refused_.end()) return;
    // UnInit leaves this list alone, so reopening the window does not log the same button again.
    refused_.push_back(sender.Name);
    AddToLog({std::string(Setup.UpdateName), what, code, sender.Name}, lsError, loPadFirst,
             MainChannel);
}

// Takes down the checked flags once before a rebuild, so that flagExcludes can test many rows
// without looking up buttons again. The definition may be null when the tag is unknown.
void TGUISortableList::noteCheckedFlags() {
    checkedTags_.clear();
    const int32_t tagged = std::min<int32_t>(FlagCount, static_cast<int32_t>(NationTags.size()));
    for (int32_t i = 1; i <= tagged; ++i)
        if (const TOrbGraphicButton* b = GUIButton(RowName("btnFlag", i), false); b && b->Checked) {
            const std::string& tag = NationTags[static_cast<size_t>(i - 1)];
            checkedTags_.push_back({tag, FactionDefs().GetFactionByTag(tag)});
        }
}

// With no flag checked nothing is excluded. A row must match all the noted flags to stay, so two
// checked flags of different nations would empty the list; OnNationFlagClick prevents that by
// unchecking the others.
bool TGUISortableList::flagExcludes(const std::string& rowTag, const TFactionDef* rowDef) const {
    // By tag, or by the definition when the row knows it by that.
    for (const auto& [tag, def] : checkedTags_)
        if (rowDef ? def != rowDef : tag != rowTag) return true;
    return false;
}

// ---- Update ----------------------------------------------------------------------------------

void TGUISortableList::Update(bool rebuild, bool resort) {
    // This hook runs on each call, on the first one even before init has found the form.
    beforeUpdate();
    TGUIWindow::Update();
    if (!Initialized) {
        init();
        Initialized = true;
    }
    if (!Form) return;
    TGameSim* sim = GameSim();
    // The wait cursor is pushed for rebuilds alone and popped under the same condition at the end;
    // an early return added between the two would leave it pushed.
    if (rebuild && sim) sim->PushCursor("curWait");
    // Marks the phase being run: from 1 for the rebuild, 20 for the sort, 30 for the drawing.
    // rebuildRows is handed it so that it can mark stages of its own.
    int step = 0;
    GUIGuardedFill(Setup.UpdateName, step, [&] {
        if (rebuild) {
            step = 1;
            Rows.clear();
            PageItems.clear();
            // Must come before rebuildRows, because flagExcludes reads the tags noted here.
            noteCheckedFlags();
            rebuildRows(step);
        }
        step = 20;
        // Without resort or SortAlways, rebuilt rows stay in the order rebuildRows made them.
        if (resort || Setup.SortAlways) GUISortRows(Rows, Order);
        step = 30;
        drawPage();
    });
    if (rebuild && sim) sim->PopCursor(false);
}

void TGUISortableList::OnScrolled() {
    Update(false, false);
}

void TGUISortableList::drawPage() {
    const int32_t rows = rowCount();
    // The position is clamped here, so callers may overshoot: with 50 rows and a page of 20, 45
    // becomes 30. With 5 rows the inner result is -15, and the outer max makes it 0.
    Form->ScrollPos = std::max(0, std::min(Form->ScrollPos, rows - PageRows));
    Form->ScrollRowCount = rows;
    const int32_t pos = Form->ScrollPos;
    if (TOrbLabel* title = GUILabel(std::string(Setup.FormName) + ".lbTableTitle"))
        title->SetCaption(
            ReplaceMarkers(Localize(Order.Ascending ? Setup.TitleAsc : Setup.TitleDesc),
                           {std::to_string(pos + 1), std::to_string(std::max(0, pos + PageRows)),
                            std::to_string(rows), GetSortColumnName()}));
    PageItems.clear();
    int32_t n = 1;
    for (; n <= PageRows && pos + n - 1 < rows; ++n) {
        // Entry k belongs to page row k + 1: at position 30, page row 3 shows item 32 and
        // PageItems[2] is 32. OnRowFlagClick relies on this.
        PageItems.push_back(pos + n - 1);
        fillRow(n, Rows[static_cast<size_t>(pos + n - 1)]);
    }
    // Goes on with the same n, so the widget rows that got no item lose what the previous page
    // left in them.
    for (; n <= PageRows; ++n) clearRow(n);
}

std::string TGUISortableList::GetSortColumnName() const {
    // The column's own key: the prefix of its kind and its number.
    return Localize(std::string(Order.IntColumn ? Setup.IntColKey : Setup.TextColKey) +
                    std::to_string(Order.Column));
}

// ---- Clicks ----------------------------------------------------------------------------------

void TGUISortableList::OnColumnHeaderClick(TOrbDxComponent& sender) {
    int32_t column = 0;
    bool intColumn = false;
    if (!GUISortColumnOfCode(sender.DataSetIdx, column, intColumn)) {
        refuseCode(sender, "Sort column out of range:", sender.DataSetIdx);
        return;
    }
    // The same number inverts the direction, whichever its kind.
    if (column == Order.Column) Order.Ascending = !Order.Ascending;
    Order.Column = column;
    Order.IntColumn = intColumn;
    GUIPlaySound("$sndTick");
    // The set of rows has not changed, so sorting is enough. A newly chosen column keeps the
    // current direction.
    Update(false, true);
}

void TGUISortableList::OnFilterClick(TOrbDxComponent& sender) {
    const int32_t n = sender.DataSetIdx == INT32_MIN ? 0 : std::abs(sender.DataSetIdx);
    if (n < 1 || n > Setup.FilterCount) {
        refuseCode(sender, "Filter out of range:", sender.DataSetIdx);
        return;
    }
    // The button has flipped already: the bit follows its new state.
    const uint32_t bit = 1u << (n - 1);
    if (sender.IsChecked())
        Filters |= bit;
    else
        Filters &= ~bit;
    GUIPlaySound("$sndTick");
    Update(true, true);
}

// Makes the flags act as a group in which at most one is checked; clicking the checked one again
// leaves none, and the list is then unfiltered by nation.
void TGUISortableList::OnNationFlagClick(TOrbDxComponent& sender) {
    // A checked flag sits 2 pixels right of its place.
    sender.Left += sender.IsChecked() ? 2 : -2;
    const int32_t tagged = std::min<int32_t>(FlagCount, static_cast<int32_t>(NationTags.size()));
    for (int32_t i = 1; i <= tagged; ++i) {
        TOrbGraphicButton* b = GUIButton(RowName("btnFlag", i), false);
        if (!b || b == &sender || !b->Checked) continue;
        b->Checked = false;
        // The shift is relative, so Left may change only together with Checked; otherwise the
        // button would drift a little further with each click.
        b->Left -= 2;
    }
    GUIPlaySound("$sndTick");
    Update(true, true);
}

void TGUISortableList::OnRowFlagClick(TOrbDxComponent& sender) {
    // Tag is the row's position on the page, counted from 0, not its index in the list; PageItems
    // translates it. Rows without an item lie beyond the end of PageItems and are ignored.
    const int32_t k = sender.Tag;
    if (k < 0 || k >= static_cast<int32_t>(PageItems.size())) return;
    const int32_t index = PageItems[static_cast<size_t>(k)];
    if (index < 0 || index >= rowCount()) return;
    GUIPlaySound("$sndTick");
    // A copy: picking closes the list, which may rebuild nothing but must
    // not be read from a list it changed.
    const TGUISortRow row = Rows[static_cast<size_t>(index)];
    onRowPicked(row);
}

// ---- Paging ----------------------------------------------------------------------------------

void TGUISortableList::PageUp(int32_t n) {
    if (!Form || Form->ScrollPos <= 0 || n <= 0) return;
    // Stops at the top: from position 5 a step of 20 moves by 5. At position 0 the method has
    // already returned, without a sound.
    Form->ScrollPos -= std::min(n, Form->ScrollPos);
    GUIPlaySound("$sndGUIObjSmallClick");
    Update(false, false);
}

void TGUISortableList::PageDown(int32_t n) {
    if (!Form || n <= 0) return;
    // This is the last position that still fills a page, 30 for 50 rows and a page of 20. It is
    // negative when the list is shorter than a page, and the next line then returns without a
    // sound.
    const int32_t room = rowCount() - PageRows;
    if (Form->ScrollPos > room) return;
    // At the last page the click sounds and the clamp keeps the page.
    Form->ScrollPos += std::min(n, std::max(0, room));
    GUIPlaySound("$sndGUIObjSmallClick");
    Update(false, false);
}
