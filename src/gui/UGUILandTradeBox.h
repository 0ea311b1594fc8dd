// The land trade box: the market of one land trade area. Twelve rows to a
// page, it lists what the player's faction produces there (what it can
// sell), then the other factions' sell offers there (what it can buy), and
// lets the player set how much to sell or buy of each, whether the deal
// lasts one turn or stays, and whether a purchase is made at the raised
// price. It also shows the area's name, the faction's trade link to it,
// the factions trading there and up to three maritime trade-box regions to
// centre the map on.
//
// Every change goes straight into the faction's sell proposals and buy
// requests: orders the host checks again when it merges the order file.
// The box writes its values into the data set, which the widgets of its
// form ("GUILandTradeBox") show by their data-set index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "factionmods/UEconomy.h"
#include "shell/UGUIWindow.h"

class TArea;
class TFaction;
class TOrbDxComponent;
class TOrbMainForm;

class TGUILandTradeBox : public TGUIWindow {
public:
    TGUILandTradeBox();

    // The state's entry: the box opened for the trade area of the selected
    // region (the one the state set tested).
    void Init() override;
    // A refresh from another window: the orders read again, the rows
    // redrawn.
    void Update() override;

    // Fills the whole box for the trade area of that region; nothing (the
    // box emptied) for a region outside every trade area.
    void Open(int32_t region);
    // Reads the player's offers and requests in the area again, and what
    // its production leaves unsold.
    void RefreshTransactions();
    // Refills the table from the scroll position.
    void UpdateRows();

    void OnLessClick(TOrbDxComponent& sender);
    void OnMoreClick(TOrbDxComponent& sender);
    void OnHighPriceClick(TOrbDxComponent& sender);
    void OnBuyDurationClick(TOrbDxComponent& sender);
    void OnSellDurationClick(TOrbDxComponent& sender);
    void OnJumpClick(TOrbDxComponent& sender);
    void PageUp();
    void PageDown();

    // The name unchanged when accessible, else its base name + "_grey" +
    // its extension.
    static std::string GreyImage(const std::string& name, bool accessible);
    // The quantity step of a click by the keys held (bit 0 Shift, bit 2
    // Ctrl): less -10000, -100, -10, -1; more 500, 100, 10, 1.
    static int32_t ClickStep(uint8_t shiftState, bool more);

    int32_t GetOfferedQty(int32_t merchandise) const;
    int32_t GetRequestedQty(int32_t merchandise) const;

    static constexpr int32_t PageRows = 12, MaxBanners = 10, PageStep = 4;
    // The data-set entries; row slot k (0 .. 11) adds k to the row ones.
    static constexpr int32_t SlotName = 252, SlotLink = 254, SlotBanner = 256, SlotPaging = 276,
                             SlotMarker = 278, SlotRowBanner = 290, SlotDuration = 302,
                             SlotMerc = 314, SlotAvailable = 326, SlotQuantity = 338,
                             SlotPrice = 350;
    // Jump j's name and button image.
    static constexpr int32_t SlotJumpName[3] = {253, 266, 267};
    static constexpr int32_t SlotJumpImage[3] = {255, 268, 269};

    // The trade area shown (none before the first opening); its area's UID
    // names it in the faction's lists.
    const TTradeAreaInfo* TradeArea = nullptr;
    const TArea* Area = nullptr;
    int32_t AreaUID = -1;
    TEcoResources OthersOffers, OwnOffers, OwnRequests;
    // The rows of the table: entries of the player's production list and of
    // OthersOffers, valid until the next refill.
    std::vector<const TEcoResourceInfos*> Rows;
    TOrbMainForm* Form = nullptr;
    bool Accessible = false;

private:
    TFaction* player() const;
    // Every change's end: the sound, the orders read again, the rows, the
    // ministry's figures.
    void afterQuantityChange();
};
