/*
 * Runs a scrolling list of scenario entries with a type filter, a chosen row and a chosen side.
 * Update drops both choices, calls ListItems and goes on to UpdateList, which clears the details,
 * clamps the scroll position, fills or blanks the rows and brings the details back for a chosen
 * row. Click handlers change Filter, Sel or SelSide and re-enter at Update, UpdateList or
 * UpdateDetails, whichever redraws enough. Sel is an index into Items_, not a screen row, and
 * SelSide is a faction definition's UID; -1 means none for both.
 */
#include "gui/UGUIScenList.h"

#include <algorithm>
#include <utility>

#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIControls.h"

namespace {

// The filter buttons, in the order of their codes -1 to -4.
constexpr const char* scenListFilterNames[4] = {"btnAllFiles", "btnTutorials", "btnScenarios",
                                                "btnCampaigns"};

}  // namespace

// Takes a null button, so callers can pass a lookup result directly. The button is emptied but not
// hidden or disabled.
void GUIClearSideButton(TOrbGraphicButton* button) {
    if (!button) return;
    button->ResetImages();
    button->OnClick = nullptr;
    button->SetHintRaw(std::string());
    button->HintText.clear();
}

// Reads the layout from the form's numbered storage and wires the controls. FormName_ is used from
// here on, since the parameter has been moved from. The handlers capture this, so the object must
// outlive their use and not be moved.
TGUIScenList::TGUIScenList(std::string formName) : FormName_(std::move(formName)) {
    Form = GUIForm(FormName_);
    RowCount = GUIStorageInt(Form, 1);
    SideColumns = GUIStorageInt(Form, 2);
    SideImagePrefix = GUIStorageText(Form, 3);
    // The header holds four side rows; a form asking for more gets four.
    SideRows = std::clamp(GUIStorageInt(Form, 7), 2, 4);
    VictoryInHint = GUIStorageText(Form, 8) == "1";
    if (Form) {
        Form->ScrollVisibleRows = RowCount;
        Form->OnScrollUp = [this](TOrbDxComponent&) { OnScrollUp(); };
        Form->OnScrollDown = [this](TOrbDxComponent&) { OnScrollDown(); };
        Form->OnScrollChange = [this](TOrbDxComponent&) { OnScrollChanged(); };
    }
    if (TOrbGraphicButton* go = GUIButton(Name("btnGO")))
        go->OnClick = [this](TOrbDxComponent&) { OnClickGO(); };
    if (TOrbGraphicButton* menu = GUIButton(Name("btnTypeScen"), false))
        menu->OnClick = [this](TOrbDxComponent&) { OnClickFilterMenu(); };
    // The code comes from the clicked widget's data-set index, not from its place in the name
    // table, so the form has to give these buttons -1 to -4.
    for (const char* f : scenListFilterNames)
        if (TOrbGraphicButton* b = GUIButton(Name(f)))
            b->OnClick = [this](TOrbDxComponent& w) { OnClickFilter(w.DataSetIdx); };
}

int32_t TGUIScenList::ScrollPos() const {
    return Form ? Form->ScrollPos : 0;
}

// Closes the filter buttons and goes back to the full list. Update calls it on first use and again
// after UnInit, while later openings keep the filter.
void TGUIScenList::Init() {
    TGUIWindow::Init();
    HideMenus();
    Filter = FilterAll;
}

void TGUIScenList::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

// Starts the list afresh. Init has to come before ListItems, which would otherwise run under the
// old filter, and Sel must be dropped because its index belongs to the previous items. To redraw
// and keep the choice, call UpdateList.
void TGUIScenList::Update() {
    TGUIWindow::Update();
    if (!Initialised) {
        Init();
        Initialised = true;
    }
    Sel = -1;
    SelSide = -1;
    ResetChoices();
    ListItems();
    UpdateList();
}

// Being disabled is what marks the filter buttons as closed; OnClickFilterMenu reads that state
// back.
void TGUIScenList::HideMenus() {
    for (const char* f : scenListFilterNames)
        if (TOrbGraphicButton* b = GUIButton(Name(f))) b->Disable();
}

void TGUIScenList::ShowFilters() {
    for (const char* f : scenListFilterNames)
        if (TOrbGraphicButton* b = GUIButton(Name(f))) b->Enable();
}

// Tutorial outranks length: a short tutorial passes under tutorials and all, not under scenarios.
// An item that is neither long, short nor a tutorial passes under all alone.
bool TGUIScenList::FilterKeeps(int32_t filter, bool tutorial, bool isLong, bool isShort) {
    switch (filter) {
        case FilterCampaigns:
            return isLong && !tutorial;
        case FilterScenarios:
            return isShort && !tutorial;
        case FilterTutorials:
            return tutorial;
        default:
            return true;
    }
}

bool TGUIScenList::FilterKeepsText(int32_t filter, const plat::TStringList& text) {
    return FilterKeeps(filter, TGameSim::IsTutorialText(text), TGameSim::IsLongText(text),
                       TGameSim::IsShortText(text));
}

void TGUIScenList::SetGOEnabled(bool enabled) {
    if (TOrbGraphicButton* go = GUIButton(Name("btnGO"))) enabled ? go->Enable() : go->Disable();
}

void TGUIScenList::ClearDetails() {
    for (const char* l : {"lbScenChoosen", "lbDesc", "lbDuration", "lbVictoryConditions"})
        if (TOrbLabel* label = GUILabel(Name(l))) label->SetCaption(" ");
    if (TOrbLabel* side = GUILabel(Name("lbSelectSide"), false)) side->Hide();
    SetGOEnabled(false);
    for (int32_t i = 1; i <= SideRows; ++i) {
        // Just rows 1 and 2 have a large button beside their small ones: 4 rows of 3 columns make
        // 12 small buttons and 2 large ones.
        if (i <= 2) GUIClearSideButton(GUIButton(Name("btnSide" + std::to_string(i)), false));
        for (int32_t j = 1; j <= SideColumns; ++j)
            GUIClearSideButton(
                GUIButton(Name("btnSide" + std::to_string(i) + "Fac" + std::to_string(j)), false));
    }
}

// Rows count from 1. Removing the handler matters as much as the pictures: an empty row must not
// select an index past the end.
void TGUIScenList::BlankRow(int32_t row) {
    const std::string n = std::to_string(row);
    if (TOrbGraphicButton* b = GUIButton(Name("btnFile" + n))) {
        b->ResetImages();
        b->OnClick = nullptr;
        b->SetHintRaw(std::string());
    }
    if (TOrbImage* diff = GUIImage(Name("imgDiff" + n), false)) diff->Clear();
    if (TOrbLabel* label = GUILabel(Name("lbFile" + n))) label->SetCaption(" ");
}

void TGUIScenList::UpdateList() {
    ClearDetails();
    const int32_t count = static_cast<int32_t>(Items_.size());
    int32_t pos = ScrollPos();
    // The outer max has to come last. With 20 items and 8 rows, position 15 becomes 12; with 5
    // items the inner min gives -3 and the max makes it 0.
    pos = std::max(0, std::min(pos, count - RowCount));
    if (Form) {
        Form->ScrollRowCount = count;
        Form->SetScrollPos(pos);
    }
    int32_t row = 1;
    // Row 1 shows item pos: at position 12, row 3 shows item 14. The next loop goes on with the
    // same row counter and blanks what is left.
    for (; row <= RowCount && pos + row - 1 < count; ++row) FillRow(row, pos + row - 1);
    for (; row <= RowCount; ++row) BlankRow(row);
    // ClearDetails has disabled the button, so its state is worked out again here.
    SetGOEnabled(GOEnabled());
    if (Sel >= count) Sel = -1;
    if (Sel >= 0) UpdateDetails();
}

void TGUIScenList::OnScrollUp() {
    // This covers a null form as well, since ScrollPos gives 0 then; the use of Form below relies
    // on it.
    if (ScrollPos() <= 0) return;
    Form->SetScrollPos(ScrollPos() - 3);
    GUIPlaySound("$sndGUIObjSmallClick");
    UpdateList();
}

void TGUIScenList::OnScrollDown() {
    const int32_t count = static_cast<int32_t>(Items_.size());
    // A step of three may pass the last full page, and UpdateList pulls it back: with 20 items and
    // 8 rows, 11 goes to 14 and ends at 12.
    if (!Form || ScrollPos() > count - RowCount + 2) return;
    Form->SetScrollPos(ScrollPos() + 3);
    GUIPlaySound("$sndGUIObjSmallClick");
    UpdateList();
}

void TGUIScenList::OnScrollChanged() {
    UpdateList();
}

void TGUIScenList::OnClickFilterMenu() {
    GUIPlaySound("$sndGUIObjSmallClick");
    TOrbGraphicButton* all = GUIButton(Name("btnAllFiles"));
    // The first filter button stands for all four. If it is missing, the menu counts as closed and
    // the filters are shown.
    if (all && !all->IsDisabled())
        HideMenus();
    else
        ShowFilters();
    if (TOrbGraphicButton* menu = GUIButton(Name("btnTypeScen"), false))
        menu->SetAllImages("Blank.png");
}

void TGUIScenList::OnClickFilter(int32_t filter) {
    GUIPlaySound("$sndGUIObjSmallClick");
    HideMenus();
    Filter = filter;
    // The position belonged to the list under the old filter, so the new one starts at its top.
    if (Form) Form->SetScrollPos(0);
    Update();
    // Codes outside -1 .. -4 (a form's wrong data-set index) show the
    // first filter's pictures.
    const int32_t k = filter <= -1 && filter >= -4 ? -filter : 1;
    if (TOrbGraphicButton* menu = GUIButton(Name("btnTypeScen"), false)) {
        // The pictures are numbered from 1: filter -3 uses "NewGame_FilesFilterOFF3.png", and a
        // code of 7 uses number 1.
        const std::string n = std::to_string(k);
        GUISetLooks(*menu, "NewGame_FilesFilterOFF" + n + ".png",
                    "NewGame_FilesFilterON" + n + ".png", "NewGame_FilesFilterHL" + n + ".png",
                    "NewGame_FilesFilterOFF" + n + ".png");
    }
}

void TGUIScenList::OnClickRow(int32_t index) {
    GUIPlaySound("$sndGUIObjSmallClick");
    HideMenus();
    Sel = index;
    // The chosen side belonged to the row selected before. UpdateList is used because Update would
    // clear Sel again.
    SelSide = -1;
    UpdateList();
}

void TGUIScenList::OnClickSide(int32_t factionDefUID) {
    GUIPlaySound("$sndGUIObjSmallClick");
    HideMenus();
    SelSide = factionDefUID;
    UpdateDetails();
}

// Rows 1 and 3 belong to side 1, rows 2 and 4 to side 2. The reference points into item and is
// valid no longer than item is.
const std::string& TGUIScenList::SideRow(const TScenInfosObj& item, int32_t row) {
    switch (row) {
        case 1:
            return item.Side1;
        case 2:
            return item.Side2;
        case 3:
            return item.Side1More;
        default:
            return item.Side2More;
    }
}

// Walks the grid of side buttons and calls fill for each cell whose tag names a known faction.
// Returns the row that holds SelSide, or 1 when none does; if the faction stands in several rows,
// the last one counts.
int32_t TGUIScenList::FillSides(const TScenInfosObj& item, bool tutorialRowOneOnly,
                                const std::function<void(const TSideCell&)>& fill) {
    int32_t chosenRow = 1;
    for (int32_t i = 1; i <= SideRows; ++i) {
        const std::string row = std::to_string(i);
        for (int32_t j = 1; j <= SideColumns; ++j) {
            TOrbGraphicButton* small =
                GUIButton(Name("btnSide" + row + "Fac" + std::to_string(j)), false);
            // Cleared before the tests below, so a skipped cell does not keep the faction of
            // another item.
            GUIClearSideButton(small);
            if (tutorialRowOneOnly && item.IsTutorial && i > 1) continue;
            const std::string tag = ExtractField(SideRow(item, i), j, '|', false);
            if (tag.empty()) continue;
            const TFactionDef* def = FactionDefs().GetFactionByTag(tag);
            if (!def) continue;
            const std::string& victory = i == 1 ? item.Side1Name : item.Side2Name;
            TOrbGraphicButton* portrait =
                j == 1 && i <= 2 ? GUIButton(Name("btnSide" + row), false) : nullptr;
            // small and portrait can both be null, so fill has to test them. The cell is a
            // temporary and its victory pointer leads into item, so neither may be kept after the
            // call.
            fill({i, j, def, &victory, small, portrait});
            if (def->UID == SelSide) chosenRow = i;
        }
    }
    return chosenRow;
}
