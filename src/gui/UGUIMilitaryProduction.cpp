/*
 * Shows the units the player's faction is building as cards on a grid, together with the
 * production options, the details of the selected unit and the replacement stocks. The constructor
 * reads the geometry from the form's storage texts and creates the card widgets once, hidden;
 * later redraws show and refill them. Update gathers the game's state into UnitsInProduction,
 * Cards, StockTags and MissingHits, lays the cards out and ends in UpdateDisplay. The click and
 * scroll handlers change a selection, a scroll position or an order, then redraw from the lists
 * last gathered. Selections are held as a UID and a list index, so each use checks them again.
 */
#include "gui/UGUIMilitaryProduction.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIReinforceReplace.h"
#include "gui/UGUIStackPanel.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UMediaLibrarian.h"
#include "widgets/UOrbDataSet.h"

namespace {

constexpr const char* mpFormName = "GUIMilitaryProduction";
constexpr TGUIControlNames mpName{mpFormName};
constexpr const char* mpStockLooks =
    "MilScreen_Repl_OFF.png;MilScreen_Repl_ON.png;MilScreen_Repl_HL.png";
// The turns icon's frames of the rows that open the year's and the two
// years' groups.
constexpr int32_t mpGroupFrames[2] = {11, 23};
// Indexed like GroupRows and mpGroupFrames: entry 0 belongs to the group from 12 turns on, entry 1
// to the one from 24.
constexpr const char* mpGroupTexts[2] = {"strMilProdOneYear", "strMilProdTwoYears"};

// Null while no game exists, so callers test the result before they touch the faction.
TFaction* mpPlayer() {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

// The list that owns the widgets; null without a front end, in which case no cards are created.
TOrbDxComponentList* mpWidgets() {
    TFrontEnd* fe = FrontEnd();
    return fe ? fe->Components.get() : nullptr;
}

// Reads a text of three numbers parted by '|': the x offset on a single card, the x offset on a
// double card, and the y offset shared by both. With "5|9|3" a single card's part sits 5 to the
// right of the card's corner, a double card's 9, and both 3 below it.
TGUIMilitaryProd::TOffset mpOffset(const TOrbMainForm* form, int32_t index) {
    const std::string& text = GUIStorageText(form, index);
    return {ExtractFieldInt(text, 1, '|', false, 0), ExtractFieldInt(text, 2, '|', false, 0),
            ExtractFieldInt(text, 3, '|', false, 0)};
}

// A stock slot without a stock: no hint, no click, and hidden (the
// module's "blank" tile is a plain square).
void mpClearButton(TOrbGraphicButton* b) {
    // The form may lack the button, so null is accepted and the callers pass the lookup's result
    // straight in.
    if (!b) return;
    b->SetHintRaw("");
    b->HintText.clear();
    b->OnClick = nullptr;
    b->Checked = false;
    b->Hide();
}

}  // namespace

bool TGUIMilitaryProd::IsPartsFamily(int32_t family) {
    // The families 91 to 100, every one.
    return family >= 91 && family <= 100;
}

// The order matters: the storage values come first, because createCardWidgets sizes its slots by
// Columns and places every widget by the offsets. Without a form no card widgets are made, and
// GetCardWidgets then has only empty results to give.
TGUIMilitaryProd::TGUIMilitaryProd()
    : options_{5025, mpName("img_ProdOption"), SlotOption, 0}, Form(GUIForm(mpFormName)) {
    if (Form) {
        Form->ScrollVisibleRows = CardRows;
        Form->OnScrollUp = [this](TOrbDxComponent&) { OnWheelUp(); };
        Form->OnScrollDown = [this](TOrbDxComponent&) { OnWheelDown(); };
        Form->OnScrollChange = [this](TOrbDxComponent&) { OnScroll(); };
        CardLeft = GUIStorageInt(Form, 1);
        CardTop = GUIStorageInt(Form, 2);
        ColumnWidth = GUIStorageInt(Form, 3);
        RowHeight = GUIStorageInt(Form, 4);
        Columns = GUIStorageInt(Form, 5);
        ReplacementRows = GUIStorageInt(Form, 6);
        ElementRows = GUIStorageInt(Form, 7);
        OptionSlots = GUIStorageInt(Form, 8);
        UnitImageOffset = mpOffset(Form, 9);
        NameBackOffset = mpOffset(Form, 10);
        NameLabelOffset = mpOffset(Form, 11);
        TurnsIconOffset = mpOffset(Form, 12);
        FlagOffset = mpOffset(Form, 13);
        LaidOffset = mpOffset(Form, 14);
        NormalColour = ParseColor(GUIStorageText(Form, 15));
        WarningColour = ParseColor(GUIStorageText(Form, 16));
        // The cards are laid out by this count: a form without it (or with
        // less than one) gets a single column rather than none.
        if (Columns < 1) {
            AddToLog(
                {"TGUIMilitaryProd.Create", "ze_storageval5 below 1:", Columns, "one column used"},
                lsError, loPadFirst, MainChannel);
            Columns = 1;
        }
    }
    // options_ was built with 0 slots, before the form's values were read, so the real count is
    // set here. The stock slots are then counted by probing button numbers from 1 upwards; the
    // first number without a button ends the count, so the form must number them without gaps.
    options_.Slots = OptionSlots;
    while (GUIButton(mpName("img_ProdStocksFacBtn", StockSlots + 1), false)) ++StockSlots;
    // The right arrow is looked up only when the left one exists: a form has both or is taken to
    // have neither.
    if (TOrbGraphicButton* left = GUIButton(mpName("btnProdOptionLeft"), false)) {
        left->OnClick = [this](TOrbDxComponent&) { OnProdOptionLeftClick(); };
        if (TOrbGraphicButton* right = GUIButton(mpName("btnProdOptionRight")))
            right->OnClick = [this](TOrbDxComponent&) { OnProdOptionRightClick(); };
    }
    if (TOrbGraphicButton* b = GUIButton(mpName("btn_ProdStocksFacLeft")))
        b->OnClick = [this](TOrbDxComponent&) { OnStocksLeftClick(); };
    if (TOrbGraphicButton* b = GUIButton(mpName("btn_ProdStocksFacRight")))
        b->OnClick = [this](TOrbDxComponent&) { OnStocksRightClick(); };
    createCardWidgets();
    HideCardWidgets();
    // The registry wires the form's ledger tabs once it is reachable.
}

// Creates a single and a double set of widgets for each place of the grid, since either kind of
// card may land there. Only the set that matches the card is shown. The pointers in CardWidgets
// and slots_ don't own anything: the front end's component list does.
void TGUIMilitaryProd::createCardWidgets() {
    TOrbDxComponentList* widgets = mpWidgets();
    if (!Form || !widgets) return;
    const bool newWindows = Settings().inoUseNewWindowsCW;
    TMediaLibrarian* media = MediaLibrarian();
    // Takes the raw pointer before the move, because the unique_ptr is empty once the list has the
    // widget. Form, game state and layer are copied from the form, and the widget goes into
    // CardWidgets so that HideCardWidgets reaches it.
    const auto adopt = [&](std::unique_ptr<TOrbDxComponent> w, int32_t level, int32_t x,
                           int32_t y) {
        TOrbDxComponent* raw = w.get();
        raw->SetParent(Form);
        raw->FormUID = Form->FormUID;
        raw->SetGameState(Form->GameState());
        raw->Layer = Form->Layer;
        raw->LevelOffset = level;
        raw->Left = x;
        raw->Top = y;
        CardWidgets.push_back(raw);
        widgets->AddComponent(std::move(w), false);
        return raw;
    };
    // The size comes from the picture when the media librarian is there; without it the widget's
    // size isn't set here, which is why the card button below has fallback sizes.
    const auto image = [&](const std::string& name, const std::string& picture, int32_t level,
                           int32_t x, int32_t y, int32_t frame) {
        auto w = std::make_unique<TOrbImage>(name);
        w->SetImage(picture);
        w->Frame = frame;
        if (media) {
            w->Width = media->GetImageWidth(picture);
            w->Height = media->GetImageHeight(picture);
        }
        return static_cast<TOrbImage*>(adopt(std::move(w), level, x, y));
    };
    const auto label = [&](const std::string& name, int32_t width, int32_t height, const char* font,
                           uint32_t colour, bool centred, int32_t level, int32_t x, int32_t y) {
        auto w = std::make_unique<TOrbLabel>();
        w->Name = name;
        w->Width = width;
        w->Height = height;
        w->FontId = font;
        w->FontColor = colour;
        w->Alignment = centred ? 2 : 0;
        w->TextLayout = 1;
        w->SetCaption("");
        return static_cast<TOrbLabel*>(adopt(std::move(w), level, x, y));
    };

    // The slots run by kind, then column, then row, and GetCardWidgets must use the same formula.
    // With 3 columns and 4 card rows there are 24 entries, and the double card at column 2, row 1
    // is (1 * 3 + 2) * 4 + 1 = 21.
    slots_.assign(static_cast<size_t>(2 * Columns * CardRows), TCardWidgets{});
    // Kind 0 is the single card, kind 1 the double one, which spans two columns. The kind also
    // goes into the widget names, so the two sets at one place don't share a name.
    for (int32_t kind = 0; kind < 2; ++kind) {
        const bool twice = kind == 1;
        const size_t x = twice ? 1 : 0;
        const std::string k = twice ? "Nav_" : "Ter_";
        const std::string back = twice ? "MilScreen_Back162.png" : "MilScreen_Back81.png";
        const std::string over = twice ? "MilScreen_Back162Over.png" : "MilScreen_Back81Over.png";
        const std::string nameBack =
            twice ? (newWindows ? "MilProd_DoubleUnitName.png" : "double_unit_name_bgd.png")
                  : (newWindows ? "MilProd_UnitName.png" : "unit_name_bgd.png");
        for (int32_t c = 0; c < Columns; ++c)
            for (int32_t r = 0; r < CardRows; ++r) {
                const std::string at = k + std::to_string(c) + "_" + std::to_string(r);
                const int32_t left = c * ColumnWidth + CardLeft, top = r * RowHeight + CardTop;
                TCardWidgets& s = slots_[static_cast<size_t>((kind * Columns + c) * CardRows + r)];
                s.Back = image("img_BgProdUnit_" + at, back, 1, left, top, -1);
                auto button = std::make_unique<TOrbGraphicButton>("Btn_OverProdUnit_" + at);
                button->SetDefaultImage(over);
                // A back picture of unknown size would leave a button nobody can hit, so the
                // nominal card width and the row height stand in for it.
                button->Width = s.Back->Width > 0 ? s.Back->Width : (twice ? 162 : 81);
                button->Height = s.Back->Height > 0 ? s.Back->Height : RowHeight;
                // Level 6 is the highest of the card's parts; the picture, the name and the icons
                // lie at levels 1 to 4.
                s.Over = static_cast<TOrbGraphicButton*>(adopt(std::move(button), 6, left, top));
                s.Portrait = image("img_ProdUnit_" + at, "NothingBitmap.bmp", 2,
                                   left + UnitImageOffset[x], top + UnitImageOffset[2], -1);
                s.NameBack = image("img_ProdUnitName_" + at, nameBack, 3, left + NameBackOffset[x],
                                   top + NameBackOffset[2], -1);
                s.Name = label("lb_ProdUnitName_" + at, twice ? 162 : 81, 10, "4",
                               MakeColor(0, 0, 0, 255), true, 4, left + NameLabelOffset[x],
                               top + NameLabelOffset[2]);
                s.Turns = image("img_ProdUnitBuildTime_" + at, "MilScreen_Turns.png", 3,
                                left + TurnsIconOffset[x], top + TurnsIconOffset[2], 0);
                s.Flag = image("img_ProdUnitFac_" + at, "flag_contest", 3, left + FlagOffset[x],
                               top + FlagOffset[2], 0);
                // The laid mark sits at the double card's place on both kinds.
                s.Laid = image("img_ProdUnitLaid_" + at, "MilScreen_Laid.png", 3,
                               left + LaidOffset[1], top + LaidOffset[2], -1);
            }
    }
    // Separator j belongs to row j of the page and sits at that row's top edge, so the row number
    // from LayoutCards picks the separator directly.
    for (int32_t j = 0; j < Separators; ++j) {
        const int32_t top = j * RowHeight + CardTop;
        const std::string n = std::to_string(j);
        TSeparatorWidgets& s = separators_[static_cast<size_t>(j)];
        s.Back =
            image("img_SeparatorBg_" + n, "MilScreen_Splitter.png", 4, CardLeft + 1, top - 4, -1);
        s.Icon = image("img_SeparatorIco_" + n, "MilScreen_Turns.png", 5, CardLeft + 8, top - 1, 0);
        s.Name = label("lb_SeparatorName_" + n, 192, 15, "0", MakeColor(255, 255, 255, 255), false,
                       5, CardLeft + 5, top);
    }
    // Sorted once after the last widget is in, rather than after each of the many additions.
    widgets->SortByName();
}

// A place outside the grid, or a grid that was never created, gives a struct of null pointers.
// Callers test Back, which stands for the whole set.
TGUIMilitaryProd::TCardWidgets TGUIMilitaryProd::GetCardWidgets(int32_t column, int32_t row,
                                                                bool isDouble) const {
    if (column < 0 || column >= Columns || row < 0 || row >= CardRows) return {};
    const size_t i = static_cast<size_t>(((isDouble ? 1 : 0) * Columns + column) * CardRows + row);
    return i < slots_.size() ? slots_[i] : TCardWidgets{};
}

// Accepts the -1 that GroupRows holds for a group that didn't open, and answers it with an empty
// struct.
TGUIMilitaryProd::TSeparatorWidgets TGUIMilitaryProd::GetSeparatorWidgets(int32_t separator) const {
    if (separator < 0 || separator >= Separators) return {};
    return separators_[static_cast<size_t>(separator)];
}

// Each redraw starts from here, so a card that has left the list doesn't stay on the screen, and
// no hover handler of its former unit survives.
void TGUIMilitaryProd::HideCardWidgets() {
    for (TOrbDxComponent* w : CardWidgets) {
        w->Hide();
        w->OnMouseEnter = nullptr;
        w->OnMouseLeave = nullptr;
    }
}

void TGUIMilitaryProd::Update() {
    TGUIWindow::Update();
    UpdateMilitaryProduction();
}

// The selection is dropped with the window; -1 is no unit, and findUnit rejects it.
void TGUIMilitaryProd::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    SelectedUnit = -1;
}

void TGUIMilitaryProd::ClearSelection() {
    TGUIWindow::ClearSelection();
    SelectedUnit = -1;
}

// Units are remembered by UID and looked up at each use instead of keeping a pointer across turns.
// The result can be null, so callers must test it.
TUnit* TGUIMilitaryProd::findUnit(int32_t uid) const {
    TFaction* f = mpPlayer();
    return f && uid >= 0 ? f->GetUnitByUID(uid, true) : nullptr;
}

// Fills rows from left to right and starts a new row where a card doesn't fit or a build-time
// group opens. The cards must come in rising order of TurnsLeft, as a group opens once and is
// never left again. With 3 columns, a single card of 2 turns, a double of 3, a single of 5 and a
// single of 13 go to row 0 column 0, row 0 column 1, row 1 column 0 and row 2 column 0; groupRows
// becomes {2, -1} and the result is 3.
int32_t TGUIMilitaryProd::LayoutCards(std::vector<TUnitDisplay>& cards, int32_t columns,
                                      std::array<int32_t, 2>& groupRows) {
    columns = std::max(1, columns);
    groupRows = {-1, -1};
    // Every card starts as not placed, so those after the break below keep -1 and the caller can
    // tell them apart.
    for (TUnitDisplay& card : cards) card.Row = card.Column = -1;
    int32_t row = 0, slot = 0, group = 0;
    for (TUnitDisplay& card : cards) {
        if (card.TurnsLeft >= 12 && group == 0) {
            group = 1;
            groupRows[0] = ++row;
            slot = 0;
        } else if (card.TurnsLeft >= 24 && group == 1) {
            group = 2;
            groupRows[1] = ++row;
            slot = 0;
        }
        // A row's first slot takes any card: a double card on a page of one
        // column still fits there rather than leaving rows empty.
        const int32_t last = columns - (card.Double ? 2 : 1);
        // The last column a card may start in is columns - 1, or columns - 2 for a double one.
        // With 3 columns a double card may start in column 1 but not in 2.
        if (slot > 0 && slot > last) {
            ++row;
            slot = 0;
        }
        if (row > CardRows - 1) break;
        card.Row = row;
        card.Column = slot;
        slot += card.Double ? 2 : 1;
    }
    return row + 1;
}

// Rebuilds every list from the faction, then draws. Without a player the lists stay empty and the
// display is still refreshed, so nothing of an earlier game is left on the cards.
void TGUIMilitaryProd::UpdateMilitaryProduction() {
    if (Settings().inoNewMilitaryProdScreen != 1) {
        AddToLog({"TGUIMilitaryProd.UpdateMilitaryProduction",
                  "inoNewMilitaryProdScreen set to False!."},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    TFaction* f = mpPlayer();
    UnitsInProduction.clear();
    Cards.clear();
    StockTags.clear();
    MissingHits.clear();
    if (f) {
        std::vector<TUnit*> units;
        f->GetUnitsInProduction(units);
        for (TUnit* u : units) {
            UnitsInProduction.push_back(u->UID);
            Cards.push_back(MakeUnitDisplay(*u));
        }
    }
    RowCount = LayoutCards(Cards, Columns, GroupRows);
    // Only the cards are dropped: UnitsInProduction keeps the UIDs of units without a place, so
    // the count in the unit details still includes them.
    std::erase_if(Cards, [](const TUnitDisplay& c) { return c.Row < 0; });
    if (f) {
        // The maxima are calculated before anything is read for the stocks, and the tags come
        // before the missing elements, which are asked for by these tags.
        f->CalcMaxRempls();
        StockTags = f->GetRemplFamilies();
        MissingHits = f->GetMissingElements(StockTags);
    }
    UpdateDisplay();
}

// Fills the widgets at each card's place. HideCardWidgets must have run before, as nothing is
// hidden here except the laid mark.
void TGUIMilitaryProd::showCards() {
    const int32_t first = Form ? Form->ScrollPos : 0;
    for (const TUnitDisplay& card : Cards) {
        if (card.Row < first) continue;
        const TCardWidgets w = GetCardWidgets(card.Column, card.Row, card.Double);
        if (!w.Back) continue;
        for (TOrbDxComponent* each :
             {static_cast<TOrbDxComponent*>(w.Back), static_cast<TOrbDxComponent*>(w.Over),
              static_cast<TOrbDxComponent*>(w.Portrait), static_cast<TOrbDxComponent*>(w.NameBack),
              static_cast<TOrbDxComponent*>(w.Name), static_cast<TOrbDxComponent*>(w.Turns),
              static_cast<TOrbDxComponent*>(w.Flag)})
            each->Show();
        w.Over->OnClick = [this](TOrbDxComponent& s) { OnUnitCardClick(s); };
        // The UID travels in the tag, from which OnUnitCardClick reads it.
        w.Over->Tag = card.UID;
        w.Portrait->SetImage(card.Portrait);
        w.Flag->SetImage(card.FlagImage);
        w.Flag->Frame = 0;
        w.Name->SetCaption(card.RegionName);
        // Frame 0 stands for one turn left, so 5 turns show frame 4. Zero turns are held at frame
        // 0, and long builds at LastTurnsFrame.
        w.Turns->Frame = std::max(0, std::min(card.TurnsLeft - 1, LastTurnsFrame));
        // The mark is left out of the Show calls above because it depends on the unit.
        w.Laid->Visible = card.Laid;
    }
}

// The rows that open a build-time group carry a line above them: the
// group's text and the turns icon's frame of a year or of two.
void TGUIMilitaryProd::showSeparators() {
    const int32_t first = Form ? Form->ScrollPos : 0;
    for (size_t g = 0; g < GroupRows.size(); ++g) {
        const int32_t row = GroupRows[g];
        const TSeparatorWidgets s = GetSeparatorWidgets(row);
        if (!s.Back || row < first) continue;
        s.Back->Show();
        s.Icon->Show();
        s.Icon->Frame = mpGroupFrames[g];
        s.Name->Show();
        s.Name->SetCaption(Localize(mpGroupTexts[g]));
    }
}

// Draws from the lists as they are and doesn't gather them again, so the handlers can call it
// after each click. The details and stock parts are cleared before they are filled, so an empty
// selection leaves them blank.
void TGUIMilitaryProd::UpdateDisplay() {
    if (TOrbLabel* l = GUILabel(mpName("lbTitle"))) l->SetCaption(Localize("strGUI_MilProdTitle"));
    if (TOrbLabel* l = GUILabel(mpName("lb_ProdOptionsTitle"), false))
        l->SetCaption(Localize("strProdOptionsTitle"));
    if (TOrbLabel* l = GUILabel(mpName("lbUnitProdTitle"), false))
        l->SetCaption(Localize("strUnitProdTitle"));
    HideCardWidgets();
    if (Form) {
        Form->ScrollRowCount = RowCount;
        // Pulls the position back when the list has become shorter. With 4 card rows, 5 rows and
        // position 3 it becomes 1; with only 2 rows it would be -2, which the next line raises to
        // 0.
        if (RowCount < Form->ScrollPos + CardRows) Form->ScrollPos = RowCount - CardRows;
        Form->ScrollPos = std::max(0, Form->ScrollPos);
    }
    showCards();
    showSeparators();

    TFaction* f = mpPlayer();
    if (f && GUIButton(mpName("img_ProdOption1"), false))
        options_.Fill(*f, OptionIndexes, FirstOption, OptionCount,
                      [this](TOrbDxComponent& s) { OnProdOptionClick(s); });

    GUIClearUnitDetails(mpName, ElementRows, Localize("strProdInfosTitle"));
    if (TUnit* u = findUnit(SelectedUnit); u && f) {
        // Counts the units in production of the same type as the selected one, itself included if
        // it is among them. A UID that no longer finds a unit is passed over.
        const int32_t inProduction = static_cast<int32_t>(
            std::count_if(UnitsInProduction.begin(), UnitsInProduction.end(), [&](int32_t uid) {
                const TUnit* other = findUnit(uid);
                return other && other->UnitType == u->UnitType;
            }));
        GUIFillUnitDetails(mpName, *f, *u, inProduction, ElementRows);
    }
    if (!f) return;
    // The stocks go first: fillStocks sets StockCount, which fillFamilyRows checks the selection
    // against.
    fillStocks(*f);
    fillFamilyRows(*f);
    f->UpdateOverallBalance();
}

// Shows a window of StockSlots tags that begins at FirstStock. The arrow handlers step FirstStock
// without a check and rely on the limits here: with 7 stocks and 5 slots a start of 4 becomes 2,
// and with 3 stocks it becomes 0.
void TGUIMilitaryProd::fillStocks(TFaction& faction) {
    const std::vector<std::string> tags = SplitFieldsMerged(StockTags, '|');
    StockCount = static_cast<int32_t>(tags.size());
    if (StockCount < FirstStock + StockSlots) FirstStock = StockCount - StockSlots;
    FirstStock = std::max(0, FirstStock);
    TOrbDataSet& data = DataSet();
    // All slots are emptied first, so those beyond the last stock keep no picture or click. The
    // data slots count from 0, the widget names from 1.
    for (int32_t k = 0; k < StockSlots; ++k) {
        data.Set(SlotStockButton + k, "blank");
        data.Set(SlotStockFlag + k, "blank");
        mpClearButton(GUIButton(mpName("img_ProdStocksFacBtn", k + 1)));
        mpClearButton(GUIButton(mpName("img_ProdStocksFacImg", k + 1)));
    }
    const TFactionDef* own = faction.GetDefinition();
    const std::string ownTag = own ? own->FactionTag : std::string();
    TMediaLibrarian* media = MediaLibrarian();
    for (int32_t l = FirstStock; l < StockCount && l - FirstStock < StockSlots; ++l) {
        const int32_t d = l - FirstStock;
        const std::string& t = tags[static_cast<size_t>(l)];
        const TFactionDef* def = FactionDefs().GetFactionByTag(t);
        std::string flag;
        if (def) {
            // The marker in the file name is replaced by the tag, so the tag "AAA" gives
            // "Roundel_AAA.png".
            flag = Settings().inoUseNewWindowsCW ? ReplaceMarkers("Roundel_\xA4.png", {t})
                                                 : def->GetBannerImage();
        } else {
            // A stock of no faction's tag: the player's roundel for it, or
            // his banner when the module has none; his definition stands
            // for the stock.
            flag = ReplaceMarkers("Roundel_\xA4_\xA4.png", {ownTag, t});
            if (!media || !media->FastFind(flag)) flag = faction.GetBottomLeftBannerImage();
            def = own;
        }
        data.Set(SlotStockButton + d, mpStockLooks);
        data.Set(SlotStockFlag + d, flag);
        TOrbGraphicButton* frame = GUIButton(mpName("img_ProdStocksFacBtn", d + 1));
        TOrbGraphicButton* image = GUIButton(mpName("img_ProdStocksFacImg", d + 1));
        for (TOrbGraphicButton* b : {frame, image})
            if (b) b->Show();
        // Passes the index in the whole list, not the slot, because OnStockFactionClick stores the
        // tag as SelectedStock. The selection therefore stays on the same stock when the slots
        // scroll.
        GUISetStockButtons(frame, image, (def ? def->Name : std::string()) + " (" + t + ")", l,
                           l == SelectedStock,
                           [this](TOrbDxComponent& s) { OnStockFactionClick(s); });
    }
}

// Gives each family with a maximum above or below zero a row, in the order of Families, until the
// rows run out. Without a valid selected stock m stays 0 and every row is blanked.
void TGUIMilitaryProd::fillFamilyRows(TFaction& faction) {
    const std::vector<std::string> tags = SplitFieldsMerged(StockTags, '|');
    int32_t m = 0;
    // The selection may be negative or left over from a longer list, so it is tested against the
    // current one before it is used as an index.
    if (SelectedStock >= 0 && SelectedStock < StockCount &&
        SelectedStock < static_cast<int32_t>(tags.size())) {
        const std::string& t = tags[static_cast<size_t>(SelectedStock)];
        const TFactionDef* def = FactionDefs().GetFactionByTag(t);
        if (!def) def = faction.GetDefinition();
        const uint32_t colour = def ? def->Color : MakeColor(255, 255, 255, 255);
        TGameSim* game = GameSim();
        for (size_t o = 0; o < Families.size(); ++o) {
            const int32_t f = Families[o];
            const TGUIReinforceReplace::TStockCell cell =
                TGUIReinforceReplace::GetStockCell(faction, t, f);
            if (cell.Maximum == 0) continue;
            // When the rows are full m ends one too high: with 10 rows the eleventh family makes
            // it 11. The loop that blanks the rest therefore takes the smaller of m and
            // ReplacementRows.
            if (++m > ReplacementRows) break;
            TAssets cost;
            faction.GetRemplCost(t, f, cost);
            const int32_t h = GUIMissingHits(MissingHits, t, f);
            if (TOrbLabel* l = GUILabel(mpName("lbNATONumber", m)))
                l->SetCaption(std::to_string(cell.Reserve) + " (+" +
                              std::to_string(cell.Requested) + ")");
            if (TOrbImage* back = GUIImage(mpName("imgNATOBack", m))) {
                back->SetImage("symbol_Back26x15.png");
                back->ImageColor = colour;
            }
            const TGUIReinforceReplace::TMissCaption caption =
                TGUIReinforceReplace::MissingHitsCaption(h, cell.Maximum);
            if (TOrbLabel* l = GUILabel(mpName("lbNATOMiss", m))) {
                // An alert wins over black; the form's normal colour is used when the caption asks
                // for neither.
                l->FontColor = caption.Alert   ? WarningColour
                               : caption.Black ? MakeColor(0, 0, 0, 255)
                                               : NormalColour;
                l->SetCaption(caption.Text);
            }
            if (TOrbImage* hits = GUIImage(mpName("imgNATOMiss", m))) {
                hits->SetImage("Hits_Man_grey.png");
                hits->SetHint(
                    ReplaceMarkers(Localize("strReplaceMissingHits"), {std::to_string(h)}));
                // The families 31 to 50 take the faction's secondary colour, the others the colour
                // of the symbol's back. With no definition at all both are white.
                hits->ImageColor = def && f >= 31 && f <= 50 ? def->SecondaryColor : colour;
            }
            if (TOrbImage* symbol = GUIImage(mpName("imgNATOSymbol", m))) {
                symbol->SetImage(game ? game->GetFamilyImage(f) : std::string("symbol_goods.png"));
                symbol->OnClick = [this](TOrbDxComponent& s) { OnReplacementClick(s); };
                // The tag is the index in Families, not the row number: families without a maximum
                // take no row, so the two drift apart.
                symbol->Tag = static_cast<int32_t>(o);
                symbol->RawHint = true;
                symbol->SetHint(
                    t + " " + FamilyToText(f) +
                    (IsPartsFamily(f) ? " " + Localize("strReplaceParts") : std::string()) +
                    "\xA7" + Localize("strMilProdMaxRpl") + " @" + std::to_string(cell.Maximum) +
                    "\xA7" + Localize("strMilProdRsvRpl") + " @" + std::to_string(cell.Reserve) +
                    "\xA7" + Localize("strMilProdReqRpl") + " @" + std::to_string(cell.Requested) +
                    "\xA7" + Localize("strMilProdCostRpl") + AssetsToText(cost, true, false));
            }
        }
    }
    // The rows left over show nothing and answer no click: a click there
    // would otherwise order the family the row showed before.
    for (int32_t r = std::min(m, ReplacementRows) + 1; r <= ReplacementRows; ++r) {
        for (const char* name : {"lbNATONumber", "lbNATOMiss"})
            if (TOrbLabel* l = GUILabel(mpName(name, r))) l->SetCaption(" ");
        for (const char* name : {"imgNATOBack", "imgNATOSymbol", "imgNATOMiss"})
            if (TOrbImage* img = GUIImage(mpName(name, r))) {
                img->Clear();
                img->SetHint("");
                img->OnClick = nullptr;
                // OnReplacementClick turns a negative tag away, so the row orders nothing even if
                // a click reaches it.
                img->Tag = -1;
            }
    }
}

// Accepts only a UID from the last gathered list; any other leaves the selection as it was, and
// the redraw happens in both cases.
void TGUIMilitaryProd::OnUnitCardClick(TOrbDxComponent& sender) {
    if (std::find(UnitsInProduction.begin(), UnitsInProduction.end(), sender.Tag) !=
        UnitsInProduction.end())
        SelectedUnit = sender.Tag;
    UpdateDisplay();
}

// Stores the index unchecked; fillFamilyRows and OnReplacementClick test its range before they use
// it.
void TGUIMilitaryProd::OnStockFactionClick(TOrbDxComponent& sender) {
    SelectedStock = sender.Tag;
    GUIPlaySound("snd_GUIMilProdFlagClick");
    UpdateDisplay();
}

void TGUIMilitaryProd::OnWheelUp() {
    if (Form) Form->ScrollPos = std::max(0, Form->ScrollPos - Columns);
    UpdateDisplay();
}

// The lower limit is applied last, since a list shorter than the page makes the upper one
// negative: 2 rows on a page of 4 give -2, and the position becomes 0.
void TGUIMilitaryProd::OnWheelDown() {
    if (Form)
        Form->ScrollPos =
            std::max(0, std::min(Form->ScrollRowCount - CardRows, Form->ScrollPos + Columns));
    UpdateDisplay();
}

void TGUIMilitaryProd::OnScroll() {
    UpdateDisplay();
}

void TGUIMilitaryProd::OnProdOptionLeftClick() {
    --FirstOption;
    UpdateDisplay();
}

void TGUIMilitaryProd::OnProdOptionRightClick() {
    ++FirstOption;
    UpdateDisplay();
}

// May step to -1; fillStocks brings it back to 0 within the redraw.
void TGUIMilitaryProd::OnStocksLeftClick() {
    --FirstStock;
    UpdateDisplay();
}

void TGUIMilitaryProd::OnStocksRightClick() {
    ++FirstStock;
    UpdateDisplay();
}

void TGUIMilitaryProd::OnProdOptionClick(TOrbDxComponent& sender) {
    TFaction* f = mpPlayer();
    // The host checks every option again; while it resolves a turn none is
    // taken.
    if (!f || GUIHostBusy()) return;
    // An option that isn't taken ends here, without the sound and without a redraw.
    if (!options_.Click(*f, OptionIndexes, sender.Tag)) return;
    GUIPlaySound("$sndTick");
    UpdateDisplay();
}

// Orders one replacement of the clicked family for the selected stock. The tag must still be an
// index in Families and the stock is looked up in the current StockTags, so a blank row or an
// outdated selection does nothing. The redraw reads the reserve and the requested number anew
// through GetStockCell, while the missing hits remain those last gathered.
void TGUIMilitaryProd::OnReplacementClick(TOrbDxComponent& sender) {
    TFaction* f = mpPlayer();
    const int32_t o = sender.Tag;
    if (!f || o < 0 || o >= static_cast<int32_t>(Families.size())) return;
    const std::vector<std::string> tags = SplitFieldsMerged(StockTags, '|');
    if (SelectedStock < 0 || SelectedStock >= static_cast<int32_t>(tags.size())) return;
    GUIChangeReplacements(*f, tags[static_cast<size_t>(SelectedStock)],
                          Families[static_cast<size_t>(o)], 1);
    UpdateDisplay();
    GUIRefreshAfterReplacements();
}
