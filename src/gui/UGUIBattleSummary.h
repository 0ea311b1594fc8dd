// The battle summary: the short companion of the advanced battle report.
// One page per battle: the title, both commanders and their factions'
// emblems, the landscape and the region's picture, the postures, the plans
// chosen for the first round, the totals of hits and cohesion inflicted
// and suffered, and each side's order of battle with its losses, either in
// one rich-text label a side or in up to three category slots a side
// (picture and label), as the module's form chooses.
//
// The battle is the one of the message selected in the message windows,
// read into a summary the window owns (the faction's own summary is the
// battle engine's working copy), or while a replay is shown the replay's
// summary, copied. The window refills on opening only.
#pragma once

#include <cstdint>
#include <memory>

#include "factionmods/UBattleSummary.h"
#include "gui/UBtlReportData.h"
#include "shell/UGUIWindow.h"

class TFactionDef;
class TOrbMainForm;

class TGUIBattleSummary : public TGUIWindow {
public:
    static constexpr int32_t SlotCount = 3;

    // Finds the form (optional) and wires its switch button.
    TGUIBattleSummary();

    void Init() override;
    // Closed: the next opening starts afresh (and may log again).
    void UnInit(bool reset = false) override;
    // Fills the window from the battle shown; nothing without the form or
    // a battle that reads.
    void Update() override;
    // The report replaces the summary.
    void OnSwitchClick();

    bool Initialized = false;
    // The selected message's battle as last read (a replay's battle is
    // read where the replay keeps it).
    TBattleSummary Summary;
    std::unique_ptr<TBtlReportData> Data;
    const TFactionDef* LeftFactionDef = nullptr;
    const TFactionDef* RightFactionDef = nullptr;
    TOrbMainForm* Form = nullptr;

private:
    void clearTotals();
    void showRegionPicture(const TBattleSummary& s);
    void showPlans(const TBattleSummary& s);
    void clearOrderOfBattle();
    void showUnitCounts(const TBattleSummary& s);
    // Lines written once per opening (cleared by UnInit).
    bool layoutLogged_ = false, factionLogged_ = false;
};
