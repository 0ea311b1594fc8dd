// The military production screen: a grid of the player's units still being
// built (turns left, region, nationality banner), an information block on
// the unit under the mouse (power, how many are being built, on the map and
// left in the force pool, portrait, element symbols), and a second page,
// the replacement stocks: one row per replacement family with its five
// categories, where a click asks for one or five replacements more (left
// button) or fewer (right button). A request is the faction's game actor
// 5100 named by the family and the category, which the host's options
// phase buys at the next turn; nothing else of the model changes here.
//
// The window keeps units as UIDs and looks them up when used: a unit may be
// finished, disbanded or destroyed between two showings. The grid scrolls
// over the units in production only (the form's item count is their
// number), a row of columns at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "gui/UGUIUnitDisplay.h"
#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbGraphicButton;
class TOrbMainForm;
class TUnit;

class TGUIReinforceReplace : public TGUIWindow {
public:
    TGUIReinforceReplace();

    // The state's entry (and a refresh by name): the data rebuilt, then
    // shown.
    void Update() override;
    // Leaving the state, the game unloaded: the selection dropped.
    void UnInit(bool reset = false) override;
    void ClearSelection() override;

    // Rebuilds the production list, its cells, the replacement maximums and
    // the missing hits, then redraws. Only with "inoNewMilitaryProdScreen"
    // at 2 (logged otherwise).
    void UpdateMilitaryProduction();
    // Redraws from the data kept.
    void Redraw();

    void ClearGrid();
    void ClearInfo();
    void ShiftInfo();
    void FillInfo();
    void ClearStocks();
    void FillStocks();

    // The handlers the form's controls are wired to.
    void OnClickStockCell(TOrbDxComponent& sender);
    void OnLeaveCell();
    void OnClickSwitchTab();
    void OnClickAISwitch();
    void OnClickTransaction();
    void OnSelectCell(TOrbDxComponent& sender);
    void OnClickStockRow(TOrbDxComponent& sender);
    void OnScrollChanged() { Redraw(); }
    void OnScrollBack();
    void OnScrollForward();
    void OnClickStocksUp();
    void OnClickStocksDown();

    // The replacement numbers of one family and category as the stocks page
    // shows them: reserve, maximum and requested.
    struct TStockCell {
        int32_t Reserve = 0, Maximum = 0, Requested = 0;
    };
    static TStockCell GetStockCell(const TFaction& faction, const std::string& tag,
                                   int32_t category);
    // The missing-hits caption of a stock cell and whether it takes the
    // alert colour (false: the normal colour, or black when `black`).
    struct TMissCaption {
        std::string Text;
        bool Alert = false, Black = false;
    };
    static TMissCaption MissingHitsCaption(int32_t missing, int32_t maximum);
    // The missing hits of the category in the family (0 when absent).
    int32_t GetMissingHits(const std::string& tag, int32_t category) const;

    // The five replacement categories of a stock row.
    static constexpr int32_t FirstCategory = 193, CategoryCount = 5;

    // From the form's storage values.
    int32_t Columns = 0, Rows = 0, StockCells = 0, ElementCells = 0, InfoShift = 0;
    std::string CellBackImage;
    uint32_t NormalColour = 0, AlertColour = 0;
    // The form's rows of faction banners on the stocks page.
    int32_t StockRows = 0;
    int32_t FirstStockRow = 0, StockTagCount = 0, SelectedStockRow = 0;
    bool StocksPage = false, FiveMode = false;
    // The production list (unit UIDs, fewest days left first) and its cells.
    std::vector<int32_t> Production;
    std::vector<TUnitDisplay> Cells;
    // The selected unit's UID (-1 none).
    int32_t SelectedUID = -1;
    // The replacement families, each followed by "|".
    std::string StockTags;
    std::vector<TFaction::TMissingElements> MissingHits;

private:
    TUnit* findUnit(int32_t uid) const;

    TOrbMainForm* Form = nullptr;  // not owned
    TOrbGraphicButton *SwitchTabButton = nullptr, *AISwitchButton = nullptr,
                      *TransactionButton = nullptr;  // not owned
};
