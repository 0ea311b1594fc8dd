/*
 * Drives a screen with two pages: a scrolling grid of units in production with details of the
 * selected one, and the replacement stocks by family and category. UpdateMilitaryProduction
 * gathers the data into Production, Cells, StockTags and MissingHits, and Redraw puts it on the
 * widgets. Most handlers change one piece of window state, such as the scroll position, the
 * selection or the page, and then call Redraw, which clears everything before it fills the page in
 * view. Scroll positions are brought into range while drawing, so handlers may step past the ends.
 * Reserves, maximums and requests are read from the faction at each drawing, while missing hits
 * stay as they were at the last update.
 */
#include "gui/UGUIReinforceReplace.h"

#include <algorithm>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIStackPanel.h"
#include "gui/UGUITopLeft.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

constexpr const char* reinfForm = "GUIReinforceReplace";
// The replacement requests of the options phase.
constexpr int32_t reinfRequestActor = 5100;
// Tiles of "MilScreen_Turns.png": 1 turn left to 24 and more.
constexpr int32_t reinfLastTurnTile = 23;

// Called like a function, with a control's name alone or with the number of its cell or row,
// counted from 1.
constexpr TGUIControlNames reinfName{reinfForm};

// Gives null when no game is loaded, so each caller tests the result before using it.
TFaction* reinfPlayer() {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

void reinfCaption(const std::string& name, const std::string& text, bool required = true) {
    if (TOrbLabel* l = GUILabel(name, required)) l->SetCaption(text);
}

// The information widgets that the form's shift moves, optional ones last.
constexpr const char* reinfInfoWidgets[] = {"lbProdInfosTitle",   "lbUnitPower", "lbUnitInProd",
                                            "lbUnitInFP",         "lbUnitOnMap", "imgROPortrait",
                                            "imgROPortraitDouble"};
constexpr const char* reinfInfoBacks[] = {"imgROPortraitBg", "imgROPortraitDoubleBg"};
// These exist once per element cell, so ShiftInfo goes through them with a cell number.
constexpr const char* reinfElementWidgets[] = {"imgROBack", "imgROSymbol", "lbROName"};

}  // namespace

// Reads the layout from the form's storage first, because the steps after it depend on those
// numbers; without a form they stay 0 and both ShiftInfo and ClearGrid do nothing. StockRows is
// found by trying banner buttons 1, 2, 3 and on until one is missing, so the form must number them
// without a gap.
TGUIReinforceReplace::TGUIReinforceReplace() : Form(GUIForm(reinfForm)) {
    if (Form) {
        Columns = GUIStorageInt(Form, 1);
        Rows = GUIStorageInt(Form, 2);
        CellBackImage = GUIStorageText(Form, 3);
        InfoShift = GUIStorageInt(Form, 4);
        StockCells = GUIStorageInt(Form, 6);
        ElementCells = GUIStorageInt(Form, 7);
        NormalColour = ParseColor(GUIStorageText(Form, 15));
        AlertColour = ParseColor(GUIStorageText(Form, 16));
        // Scrolling is counted in cells and not in lines: 4 columns by 5 rows give 20.
        // ScrollRowCount and ScrollPos use the same unit, with one unit in production to a cell.
        Form->ScrollVisibleRows = Columns * Rows;
        Form->OnScrollUp = [this](TOrbDxComponent&) { OnScrollBack(); };
        Form->OnScrollDown = [this](TOrbDxComponent&) { OnScrollForward(); };
        Form->OnScrollChange = [this](TOrbDxComponent&) { OnScrollChanged(); };
    }
    // Belongs here and nowhere that runs repeatedly, since each call moves the widgets once more.
    ShiftInfo();
    while (GUIButton(reinfName("img_ProdStocksFacBtn", StockRows + 1), false)) ++StockRows;
    ClearGrid();
    // The registry wires the form's ledger tabs once it is reachable.
    SwitchTabButton = GUIButton(reinfName("btnSwitchTab"));
    if (SwitchTabButton)
        SwitchTabButton->OnClick = [this](TOrbDxComponent&) { OnClickSwitchTab(); };
    AISwitchButton = GUIButton(reinfName("btnAISwitch"));
    if (AISwitchButton) {
        AISwitchButton->OnClick = [this](TOrbDxComponent&) { OnClickAISwitch(); };
        AISwitchButton->SetHint(Localize("$strGUIReinfAISwitch") +
                                std::to_string(Settings().rulUIHelpReplace));
    }
    TransactionButton = GUIButton(reinfName("btnTransactionRepl"));
    if (TransactionButton)
        TransactionButton->OnClick = [this](TOrbDxComponent&) { OnClickTransaction(); };
    if (TOrbGraphicButton* b = GUIButton(reinfName("btnReplacementDown")))
        b->OnClick = [this](TOrbDxComponent&) { OnClickStocksDown(); };
    if (TOrbGraphicButton* b = GUIButton(reinfName("btnReplacementUp")))
        b->OnClick = [this](TOrbDxComponent&) { OnClickStocksUp(); };
}

void TGUIReinforceReplace::Update() {
    TGUIWindow::Update();
    UpdateMilitaryProduction();
}

void TGUIReinforceReplace::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    // Only the selection goes; the production list and its cells stay until the next update
    // empties them.
    SelectedUID = -1;
}

void TGUIReinforceReplace::ClearSelection() {
    TGUIWindow::ClearSelection();
    SelectedUID = -1;
}

// A UID of -1 stands for no selection and gives null without a lookup. Callers must be ready for
// null for other UIDs too, as the window keeps no hold on the units.
TUnit* TGUIReinforceReplace::findUnit(int32_t uid) const {
    TFaction* f = reinfPlayer();
    return f && uid >= 0 ? f->GetUnitByUID(uid, false) : nullptr;
}

void TGUIReinforceReplace::UpdateMilitaryProduction() {
    if (Settings().inoNewMilitaryProdScreen != 2) {
        AddToLog({"TGUIReinforceReplace.UpdateMilitaryProduction",
                  "inoNewMilitaryProdScreen set to False!."},
                 lsWarning, loPadFirst, MainChannel);
        // Leaves before anything is emptied, so the data of the last update remains and no redraw
        // takes place.
        return;
    }
    TFaction* f = reinfPlayer();
    // Emptied before the player is tested, so that without a faction the screen is drawn empty and
    // does not keep units of an earlier game.
    Production.clear();
    Cells.clear();
    SelectedUID = -1;
    MissingHits.clear();
    StockTags.clear();
    if (f) {
        std::vector<TUnit*> units;
        f->GetUnitsInProduction(units);
        for (TUnit* u : units) {
            // Both lists grow together: Cells[n] describes the unit whose UID is Production[n]. A
            // unit added to one alone would put the wrong details under a portrait.
            Production.push_back(u->UID);
            Cells.push_back(MakeUnitDisplay(*u));
        }
        // Selecting the first unit gives the information block something to show before the mouse
        // enters a cell.
        if (!Production.empty()) SelectedUID = Production.front();
        // Works out the maximums that GetStockCell reads later. The families must be fetched
        // before the missing elements, which are asked for by that same list of tags.
        f->CalcMaxRempls();
        StockTags = f->GetRemplFamilies();
        MissingHits = f->GetMissingElements(StockTags);
    }
    if (Form) Form->ScrollRowCount = static_cast<int32_t>(Production.size());
    Redraw();
    // Here -1 means that nothing is being built, as otherwise the first unit has just been
    // selected. The advice is written after Redraw because that call clears the information block.
    if (SelectedUID == -1 && !StocksPage)
        reinfCaption(reinfName("lbProdInfosTitle"), Localize("strGUIReinfAdvice2"));
}

// Draws from the data kept, so it can follow any handler without asking the faction for its
// production list again.
void TGUIReinforceReplace::Redraw() {
    reinfCaption(reinfName("lbTitle"), Localize("strGUI_MilProdTitle"));
    reinfCaption(reinfName("lb_ProdOptionsTitle"), Localize("strProdOptionsTitle"), false);
    reinfCaption(reinfName("lbUnitProdTitle"), Localize("strUnitProdTitle"), false);
    ClearGrid();
    int32_t first = 0;
    if (Form) {
        const int32_t page = Columns * Rows;
        const int32_t count = static_cast<int32_t>(Cells.size());
        Form->ScrollRowCount = count;
        // The upper limit is applied first and 0 last, which matters when the units do not fill a
        // page. With 20 cells, 25 units allow positions up to 5, while 12 units give a limit of -8
        // that ends as 0.
        Form->ScrollPos = std::max(0, std::min(Form->ScrollPos, count - page));
        first = Form->ScrollPos;
    }
    auto select = [this](TOrbDxComponent& w) { OnSelectCell(w); };
    // Widgets count from 1 and Cells from 0: with the grid scrolled to 4, widget 1 shows Cells[4].
    // The loop has no page limit of its own and runs until the units or the form's cells run out.
    for (int32_t c = 1; first + c - 1 < static_cast<int32_t>(Cells.size()); ++c) {
        const TUnitDisplay& cell = Cells[static_cast<size_t>(first + c - 1)];
        TOrbImage* back = GUIImage(reinfName("imgBackProdUnit", c), false);
        TOrbImage* portrait = GUIImage(reinfName("imgProdUnit", c), false);
        TOrbImage* banner = GUIImage(reinfName("imgProdTopRight", c), false);
        TOrbImage* turns = GUIImage(reinfName("imgProdTopLeft", c), false);
        TOrbImage* plate = GUIImage(reinfName("imgProdPlate", c), false);
        TOrbLabel* region = GUILabel(reinfName("lbProdLabel", c), false);
        // A cell counts only if all six widgets are there. The first incomplete number ends the
        // page, even when units remain to be shown.
        if (!back || !portrait || !banner || !turns || !plate || !region) break;
        back->OnMouseEnter = select;
        back->OnMouseLeave = [this](TOrbDxComponent&) { OnLeaveCell(); };
        back->SetImage(CellBackImage);
        // The UID travels in ImageTag, where OnSelectCell looks for it. Background, portrait and
        // plate each need it because each of them can call that handler, the background on mouse
        // entry and the other two on a click.
        back->ImageTag = cell.UID;
        portrait->OnClick = select;
        portrait->SetImage(cell.Portrait);
        portrait->ImageTag = cell.UID;
        banner->SetImage(cell.FlagImage);
        turns->SetImage("MilScreen_Turns.png");
        // Tile 0 means one turn left, so 1 gives 0 and 24 gives 23. Longer times stay on 23, and a
        // count of 0 or less is held at tile 0.
        turns->Frame = std::max(0, std::min(cell.TurnsLeft - 1, reinfLastTurnTile));
        plate->OnClick = select;
        plate->ImageTag = cell.UID;
        plate->SetImage("MilProd_UnitName.png");
        region->SetCaption(cell.RegionName);
    }
    // Both blocks are cleared whichever page is shown, so that nothing of the other page is left
    // after a switch.
    ClearInfo();
    ClearStocks();
    if (StocksPage)
        FillStocks();
    else
        FillInfo();
}

// Goes over the whole page and not just the cells in use, which removes portraits left from a
// longer list. It stops early at the first number that has neither an image nor a label.
void TGUIReinforceReplace::ClearGrid() {
    const int32_t page = Columns * Rows;
    for (int32_t c = 1; c <= page; ++c) {
        bool any = false;
        for (const char* name : {"imgBackProdUnit", "imgProdUnit", "imgProdTopRight",
                                 "imgProdTopLeft", "imgProdPlate"})
            if (TOrbImage* img = GUIImage(reinfName(name, c), false)) {
                img->Clear();
                img->Frame = -1;
                any = true;
            }
        TOrbLabel* l = GUILabel(reinfName("lbProdLabel", c), false);
        if (l) l->SetCaption("");
        if (!any && !l) break;
    }
}

void TGUIReinforceReplace::ClearInfo() {
    GUIClearUnitDetails(reinfName, ElementCells, " ");
}

void TGUIReinforceReplace::ShiftInfo() {
    if (InfoShift == 0) return;
    auto shift = [this](const std::string& name, bool required) {
        // The move is relative to the widget's present place, so the shift adds up if it is
        // applied twice.
        if (TOrbDxComponent* w = GUIFindWidget(name, required)) w->Left += InfoShift;
    };
    for (const char* name : reinfInfoWidgets) shift(reinfName(name), true);
    for (const char* name : reinfInfoBacks) shift(reinfName(name), false);
    for (int32_t i = 1; i <= ElementCells; ++i)
        for (const char* name : reinfElementWidgets) shift(reinfName(name, i), true);
}

void TGUIReinforceReplace::FillInfo() {
    TUnit* u = findUnit(SelectedUID);
    TFaction* f = reinfPlayer();
    // Returning here leaves the block as ClearInfo left it, which is what a selection of -1 or a
    // unit that can't be found shows.
    if (!u || !f) return;
    // Counts the units of the same type in the production list, the shown one included: three
    // alike give 3. UIDs that no longer lead to a unit are passed over.
    const int32_t inProduction =
        static_cast<int32_t>(std::count_if(Production.begin(), Production.end(), [&](int32_t uid) {
            const TUnit* other = findUnit(uid);
            return other && other->UnitType == u->UnitType;
        }));
    GUIFillUnitDetails(reinfName, *f, *u, inProduction, ElementCells);
}

// Hides the page's buttons and empties its rows and cells. FillStocks shows the buttons again, so
// on the production page they remain hidden.
void TGUIReinforceReplace::ClearStocks() {
    reinfCaption(reinfName("lb_ProdStocksTitle"), " ");
    for (TOrbGraphicButton* b : {AISwitchButton, TransactionButton}) {
        if (b) b->Hide();
    }
    for (const char* name : {"btnReplacementDown", "btnReplacementUp"})
        if (TOrbGraphicButton* b = GUIButton(reinfName(name))) b->Hide();
    for (int32_t r = 1; r <= StockRows; ++r)
        for (const char* name : {"img_ProdStocksFacBtn", "img_ProdStocksFacImg"})
            if (TOrbGraphicButton* b = GUIButton(reinfName(name, r))) {
                b->ResetImages();
                b->SetHint("");
                // A banner row without a family must not answer clicks, so the handler goes along
                // with the picture; FillStocks sets it anew for the rows it fills.
                b->OnClick = nullptr;
                b->Checked = false;
            }
    for (int32_t i = 1; i <= StockCells; ++i) {
        reinfCaption(reinfName("lbNATONumber", i), " ");
        reinfCaption(reinfName("lbNATOMiss", i), " ");
        for (const char* name : {"imgNATOBack", "imgNATOSymbol", "imgNATOMiss"})
            if (TOrbImage* img = GUIImage(reinfName(name, i))) {
                img->Clear();
                img->SetHint("");
            }
    }
}

// The same query serves twice: its last argument picks the reserve when true and the maximum when
// false. Requests are not stored as a number but counted as entries of the faction's actor, whose
// second name is the category as text, such as "193".
TGUIReinforceReplace::TStockCell TGUIReinforceReplace::GetStockCell(const TFaction& faction,
                                                                    const std::string& tag,
                                                                    int32_t category) {
    TStockCell cell;
    cell.Reserve = faction.GetRemplNumber(tag, category, true);
    cell.Maximum = faction.GetRemplNumber(tag, category, false);
    cell.Requested =
        faction.GetComplexActor(reinfRequestActor, tag, std::to_string(category)).Count();
    return cell;
}

// Reads the snapshot taken by the last UpdateMilitaryProduction, so a request made since then does
// not alter the figure.
int32_t TGUIReinforceReplace::GetMissingHits(const std::string& tag, int32_t category) const {
    return GUIMissingHits(MissingHits, tag, category);
}

// Grades the missing hits against the maximum. With a maximum of 10, up to 10 is normal, 11 to 15
// is black, 16 to 20 is an alert with one mark, 21 to 30 with two, and 31 gives "31 !!!". The
// tests run from the highest threshold down, since a number beyond the last one is beyond the
// others too.
TGUIReinforceReplace::TMissCaption TGUIReinforceReplace::MissingHitsCaption(int32_t missing,
                                                                            int32_t maximum) {
    TMissCaption out;
    out.Text = std::to_string(missing);
    // Widened to 64 bits so that doubling the missing hits or taking six times the maximum can't
    // overflow. A maximum of 0 needs no special case, as there is no division: any missing hit is
    // then an alert.
    const int64_t m = missing, d = maximum;
    // Thresholds of 1.5, 2 and 3 times the maximum, in halves.
    if (2 * m > 6 * d) {
        out.Alert = true;
        out.Text += " !!!";
    } else if (2 * m > 4 * d) {
        out.Alert = true;
        out.Text += " !!";
    } else if (2 * m > 3 * d) {
        out.Alert = true;
        out.Text += " !";
    } else if (m > d) {
        out.Black = true;
    }
    // Single-digit numbers carry one mark fewer: 7 missing with a maximum of 2 first gives "7 !!!"
    // and ends as "7 !!". The alert colour is kept even when the only mark is removed.
    if (out.Text.find('!') != std::string::npos && missing < 10) out.Text.pop_back();
    return out;
}

void TGUIReinforceReplace::FillStocks() {
    // Done before the test below, so the page is blank when the replacement categories are
    // switched off or there is no player.
    ClearStocks();
    TFaction* player = reinfPlayer();
    if (!Settings().rulRPLCategories || !player) return;
    reinfCaption(reinfName("lb_ProdStocksTitle"), Localize("$strProdStocksTitle"));
    for (TOrbGraphicButton* b : {AISwitchButton, TransactionButton}) {
        if (b) b->Show();
    }
    for (const char* name : {"btnReplacementDown", "btnReplacementUp"})
        if (TOrbGraphicButton* b = GUIButton(reinfName(name))) b->Show();

    const std::vector<std::string> tags = SplitFieldsMerged(StockTags, '|');
    StockTagCount = static_cast<int32_t>(tags.size());
    // The up and down handlers step without looking at the limits, which are applied here. Seven
    // families on five rows allow a first row of 0 to 2; when the families fit on the page the
    // upper limit is not above 0 and the result is 0.
    FirstStockRow = std::max(0, std::min(FirstStockRow, StockTagCount - StockRows));
    const TFactionDef* ownDef = player->GetDefinition();
    int32_t i = 0;
    for (int32_t j = FirstStockRow; j < StockTagCount && j - FirstStockRow < StockRows; ++j) {
        const int32_t r = j - FirstStockRow + 1;
        const std::string& t = tags[static_cast<size_t>(j)];
        const TFactionDef* F = FactionDefs().GetFactionByTag(t);
        // A tag with no faction definition borrows the player's own for colour and name; if that
        // is missing as well, the colour is white and the name empty.
        if (!F) F = ownDef;
        const uint32_t colour = F ? F->Color : MakeColor(255, 255, 255, 255);
        // The family's tag fills the marker in the file name, so the banner follows the tag even
        // where the definition was borrowed.
        const std::string banner = ReplaceMarkers("Left_Banner\xA4.png", {t});
        TOrbGraphicButton* flag = GUIButton(reinfName("img_ProdStocksFacBtn", r));
        TOrbGraphicButton* flagImage = GUIButton(reinfName("img_ProdStocksFacImg", r));
        for (TOrbGraphicButton* b : {flag, flagImage})
            if (b) b->SetAllImages(banner);
        // The index handed over is j, the family's place in the whole list, and not the row r on
        // the screen. The selection therefore stays with its family when the rows are scrolled.
        GUISetStockButtons(flag, flagImage, (F ? F->Name : std::string()) + " (" + t + ")", j,
                           j == SelectedStockRow,
                           [this](TOrbDxComponent& s) { OnClickStockRow(s); });

        for (int32_t k = FirstCategory; k < FirstCategory + CategoryCount; ++k) {
            // Cell numbers run on from row to row, five to a family: category 193 of the second
            // row shown is cell 6, and 195 is cell 8.
            ++i;
            // Leaves only the loop over categories. Later rows still get their banners, but as i
            // is not reset their cells stop here as well.
            if (i > StockCells) break;
            const TStockCell cell = GetStockCell(*player, t, k);
            TAssets cost;
            player->GetRemplCost(t, k, cost);
            // Shows the reserve with the open requests behind it, such as "12 (+3)".
            reinfCaption(reinfName("lbNATONumber", i), std::to_string(cell.Reserve) + " (+" +
                                                           std::to_string(cell.Requested) + ")");
            if (TOrbImage* back = GUIImage(reinfName("imgNATOBack", i))) {
                back->SetImage("blank.png");
                back->ImageColor = colour;
            }
            if (TOrbImage* symbol = GUIImage(reinfName("imgNATOSymbol", i))) {
                TGameSim* game = GameSim();
                symbol->SetImage(game ? game->GetFamilyImage(k) : std::string("symbol_goods.png"));
                symbol->OnClick = [this](TOrbDxComponent& s) { OnClickStockCell(s); };
                // The category in Tag and the faction's UID in ImageTag are what OnClickStockCell
                // reads back to know which stock was clicked; -1 there means no faction.
                symbol->Tag = k;
                symbol->ImageTag = F ? F->UID : -1;
                symbol->ImageColor = colour;
                symbol->RawHint = true;
                symbol->SetHint(t + " " + FamilyToText(k) + "\xA7" + Localize("strMilProdMaxRpl") +
                                " @" + std::to_string(cell.Maximum) + "\xA7" +
                                Localize("strMilProdRsvRpl") + " @" + std::to_string(cell.Reserve) +
                                "\xA7" + Localize("strMilProdReqRpl") + " @" +
                                std::to_string(cell.Requested) + "\xA7" +
                                Localize("strMilProdCostRpl") + AssetsToText(cost, false, false));
            }
            // Compared with the maximum and not with the reserve, so the colour and marks don't
            // change as reserves are used up.
            const int32_t m = GetMissingHits(t, k);
            const TMissCaption caption = MissingHitsCaption(m, cell.Maximum);
            if (TOrbLabel* miss = GUILabel(reinfName("lbNATOMiss", i))) {
                miss->FontColor = caption.Alert   ? AlertColour
                                  : caption.Black ? MakeColor(0, 0, 0, 255)
                                                  : NormalColour;
                miss->SetCaption(caption.Text);
            }
            if (TOrbImage* hits = GUIImage(reinfName("imgNATOMiss", i))) {
                hits->SetImage("Hits_Man_grey.png");
                hits->ImageColor = colour;
                hits->SetHint(
                    ReplaceMarkers(Localize("strReplaceMissingHits"), {std::to_string(m)}));
            }
        }
    }
    player->UpdateOverallBalance();
}

// Finds the stock from the tags FillStocks left on the symbol, changes the request through
// GUIChangeReplacements and draws again. If no faction matches, it ends without a change.
void TGUIReinforceReplace::OnClickStockCell(TOrbDxComponent& sender) {
    TFaction* player = reinfPlayer();
    TGameSim* game = GameSim();
    // The host checks every request again; while it resolves a turn none is
    // taken.
    if (!player || !game || GUIHostBusy()) return;
    // The kind is tested before the cast because the handler takes any widget. One that is not an
    // image gives a null pointer, and so the UID -1 below.
    auto* image =
        sender.Kind() == TOrbWidgetKind::Image ? static_cast<TOrbImage*>(&sender) : nullptr;
    const int32_t k = sender.Tag;
    const TFactionDef* F = FactionDefs().GetFactionByUID(image ? image->ImageTag : -1, false);
    if (!F) return;
    const std::string& tag = F->FactionTag;
    GUIChangeReplacements(*player, tag, k, FiveMode ? 5 : 1);
    // The change is in the faction's requests already, and this drawing counts them again through
    // GetStockCell, which brings the new number into the caption and the hint.
    Redraw();
    GUIRefreshAfterReplacements();
}

void TGUIReinforceReplace::OnLeaveCell() {
    // There is no redraw, so the details stay visible after the mouse has left and disappear at
    // the next drawing that finds nothing selected.
    SelectedUID = -1;
}

void TGUIReinforceReplace::OnClickSwitchTab() {
    GUIPlaySound("$sndTick");
    // Only the page changes: the grid position, the first stock row and the chosen family are the
    // same on return.
    StocksPage = !StocksPage;
    Redraw();
}

void TGUIReinforceReplace::OnClickAISwitch() {
    TSettings& s = Settings();
    // Goes round the values 0 to 3, so 3 is followed by 0. The new value must be in the settings
    // before the write below, which is given only the name of the rule.
    s.rulUIHelpReplace = s.rulUIHelpReplace + 1 > 3 ? 0 : s.rulUIHelpReplace + 1;
    // The rule is the options window's too: written as that window writes
    // it, so that the next start and the next save of the options agree.
    USettings::WriteSetting("General.opt", "rulUIHelpReplace");
    if (AISwitchButton)
        AISwitchButton->SetHint(Localize("$strGUIReinfAISwitch") +
                                std::to_string(s.rulUIHelpReplace));
}

void TGUIReinforceReplace::OnClickTransaction() {
    // Switched before the button is tested, so the mode changes even on a form without that
    // button. OnClickStockCell reads it at each click, so requests already made are not affected.
    FiveMode = !FiveMode;
    if (!TransactionButton) return;
    const char* on = FiveMode ? "Silhouette+5_on.png" : "Silhouette+1_on.png";
    TransactionButton->SetDefaultImage(on);
    TransactionButton->SetDownImage(on);
    TransactionButton->SetOverImage(FiveMode ? "Silhouette+5_hl.png" : "Silhouette+1_hl.png");
    TransactionButton->SetHint(
        Localize(FiveMode ? "$strGUIReinfTransaction5" : "$strGUIReinfTransaction1"));
}

void TGUIReinforceReplace::OnSelectCell(TOrbDxComponent& sender) {
    const int32_t uid =
        sender.Kind() == TOrbWidgetKind::Image ? static_cast<TOrbImage&>(sender).ImageTag : -1;
    // Accepts only a UID that is in the production list. A widget that is not an image, or a tag
    // left from an earlier list, selects nothing and clears the information block.
    SelectedUID =
        std::find(Production.begin(), Production.end(), uid) != Production.end() ? uid : -1;
    Redraw();
}

void TGUIReinforceReplace::OnClickStockRow(TOrbDxComponent& sender) {
    // The tag is the family's index in the whole list, which FillStocks compares with its own j to
    // mark the chosen row.
    SelectedStockRow = sender.Tag;
    GUIPlaySound("snd_GUIMilProdFlagClick");
    Redraw();
}

void TGUIReinforceReplace::OnScrollBack() {
    // Steps by a whole line of cells, so units keep their columns: with 4 columns 8 becomes 4, and
    // a position of 2 stops at 0.
    if (Form) Form->ScrollPos = std::max(0, Form->ScrollPos - Columns);
    Redraw();
}

void TGUIReinforceReplace::OnScrollForward() {
    // The last position is the one that fills the final page. With 25 units, 4 columns and 5 rows
    // it is 5, so a step from 4 ends at 5 and not at 8.
    if (Form)
        Form->ScrollPos =
            std::max(0, std::min(Form->ScrollPos + Columns, Form->ScrollRowCount - Columns * Rows));
    Redraw();
}

void TGUIReinforceReplace::OnClickStocksUp() {
    // May reach -1 for a moment; the stocks page drawn by Redraw brings it back to 0.
    --FirstStockRow;
    Redraw();
}

void TGUIReinforceReplace::OnClickStocksDown() {
    // May pass the last valid row in the same way: with seven families on five rows, a step from 2
    // gives 3 and FillStocks returns it to 2.
    ++FirstStockRow;
    Redraw();
}
