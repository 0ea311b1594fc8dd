// The assets balance: the economic summary of the player's faction. Its
// average contentment, its inflation, the worth of its stockpiles with the
// merchandises it lacks, those it has in surplus and the production
// structures it should build; then, for every merchandise that can be
// traded plus money and capital, the stock and a small chart of how it
// will change by the next turn, with a hint of its price, the planned
// income and spending and its offers in every trade area. A click on a
// merchandise places purchase requests (the right button reduces them).
//
// The needs, the surplus and the structures to build are kept until
// UnInit (a game unloaded, or more bought in the land trade box); the rest
// is computed again at every Update.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UGlobClasses.h"
#include "shell/UGUIWindow.h"

class TFaction;
class TOrbDxComponent;

class TGUIAssetsBalance : public TGUIWindow {
public:
    // Computes the kept lists for the player's faction.
    void Init() override;
    void UnInit(bool reset = false) override;
    // The window refilled for the player's faction.
    void Update() override;
    void Update(TFaction& faction);
    void OnNewTransactionClick(TOrbDxComponent& sender);

    // The change of a stock by the next turn in percent (-100 .. 100), and
    // the chart picture that shows it.
    static int32_t StockChange(int32_t stock, int32_t next);
    static std::string StockChart(int32_t stock, int32_t next);

    // The data-set entries; merchandise slot q adds q to the last three.
    static constexpr int32_t SlotContentPicture = 128, SlotContentText = 129, SlotInflation = 130,
                             SlotWorth = 131, SlotImage = 132, SlotChart = 172, SlotStock = 212;
    // The three slot ranges hold 40 merchandises each: a 41st would write
    // into the next window's entries.
    static constexpr int32_t MaxSlots = 40;
    static constexpr int32_t ListSize = 6;

    bool Initialized = false;
    TDoubleList Needs, Surplus, StrucsToBuild, BuildRegions;
    // More merchandises to show than slots was logged once already.
    bool OverflowLogged = false;
};
