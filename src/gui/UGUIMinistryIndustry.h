// The ministry of industry: the player's economy merchandise by merchandise.
// A page (raw resources or manufactured goods) of up to 24 merchandises,
// each with five figures and their tooltips: the stock, the net output of
// the production sites, the planned sales and purchases, the other incomes
// and costs, and the balance. From the same page the player switches the
// production structures and the four conversions on and off, sets the
// industrial options, the percentages of the planned sales and purchases
// the balance counts, and the six tax rates.
//
// Everything is computed again when the window opens, on its clicks and
// when a track bar moves; nothing per frame. Setting the bars from the
// model never writes the model back: only the player's moves do.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "gui/UGUIOptionButtons.h"
#include "shell/UGUIWindow.h"

class TFaction;
class TOrbDxComponent;
class TOrbMainForm;
class TOrbTrackBar;

class TGUIMinistryIndustry : public TGUIWindow {
public:
    TGUIMinistryIndustry();

    // The state's entry: UpdateMinistry.
    void Update() override;
    // Recomputes every figure and the tax fields, then UpdateDisplay. A
    // failure is logged with the step reached and the display left as it
    // was.
    void UpdateMinistry();
    // Writes the rows, their tooltips and handlers, the industrial options
    // and the tax bars from what UpdateMinistry computed.
    void UpdateDisplay();
    // The faction's structures producing the merchandise, one line each
    // (a switched-off one's output in brackets); empty without any.
    std::string GetProductionSitesText(int32_t merchandise) const;

    void OnRawResourcesClick();
    void OnManufacturedClick();
    void OnStrCitiesClick(TOrbDxComponent& sender);
    void OnVariousClick(TOrbDxComponent& sender);
    void OnFactoriesClick();
    void OnConvertFoodClick();
    void OnConvertGoldClick();
    void OnConvertSupplyClick();
    void OnConvertAmmoClick();
    void OnProdOptionClick(TOrbDxComponent& sender);
    void OnProdOptionLeftClick();
    void OnProdOptionRightClick();
    // A bar's change: the percentage or the tax rate it sets, then the
    // game's two percentages follow.
    void OnTrackBarChange(TOrbTrackBar& bar, int32_t kind);
    void OnTransactionHover(TOrbTrackBar& bar, int32_t kind);

    static constexpr int32_t Rows = 24, HistoryTurns = 12, OptionSlots = 6;
    // Data-set entries: the rows' pictures and figures per panel (row r adds
    // r), inflation, the four money slots, the option buttons, the taxes.
    static constexpr int32_t SlotStockImage = 780, SlotStockText = 804, SlotStrucImage = 828,
                             SlotStrucText = 852, SlotTransImage = 876, SlotTransText = 900,
                             SlotVariousImage = 924, SlotVariousText = 948, SlotBalanceImage = 972,
                             SlotBalanceText = 996, SlotInflation = 1020, SlotOption = 1026,
                             SlotTax = 1038;
    // The track bars' kinds: sell, buy, then the six taxes in bar order
    // (census, corporate, excise, tariff, income, maritime).
    enum TBarKind : int32_t {
        bkSell,
        bkBuy,
        bkCensus,
        bkCorporate,
        bkExcise,
        bkTariff,
        bkIncome,
        bkMaritime,
        BarKinds
    };

    int32_t Page = 1;
    int32_t FirstOption = 0, OptionCount = 0;
    TIntList OptionIndexes;
    TIntList RowMerchandises;
    std::vector<std::string> RowImages;
    TIntList StockColumn, StructuresColumn, TransactionsColumn, VariousColumn, BalanceColumn;
    // Rate and maximum of each tax, in bar order.
    std::array<std::array<int32_t, 2>, 6> TaxRates{};
    TDoubleList SitesInputs, SitesOutputs, BalanceExpenses, BalanceIncomes, WorkNet;
    TDoubleList SellTransactions, BuyTransactions;
    bool FactoriesOn = true, ConvertFoodOn = true, ConvertGoldOn = true, ConvertSupplyOn = true,
         ConvertAmmoOn = true;
    // The two transaction percentages are the base window's, which the
    // registry copies into the game when it creates the window.
    int32_t& SellPercent = Percents[0];
    int32_t& BuyPercent = Percents[1];

private:
    // Page 1 (raw resources) or 2 (manufactured goods), its button checked.
    void showPage(int32_t page);
    void bindBar(int32_t kind);
    void setBar(int32_t kind, int32_t minimum, int32_t maximum, bool range, int32_t position);
    void convert(int32_t target, bool& on, const char* sound);
    void refreshBalance() const;

    TGUIOptionRow options_;
    TOrbMainForm* Form = nullptr;                 // not owned
    std::array<TOrbTrackBar*, BarKinds> bars_{};  // not owned
};
