// The advanced battle report: one battle of the player's faction in three
// views (its start, one round, its result). Each side shows six unit rows
// at a time, each with the unit's name, its elements' portraits, hits and
// cohesion and the combat events that marked it (a black ribbon on a unit
// destroyed); a command row above carries the leaders' portraits. Around
// the rows: the title, both commanders, the landscape and the window's
// background, the totals with their tooltips, and in the result view the
// combat indicators, the postures, the plans of each round with their
// outcome and the order of battle with its losses.
//
// The battle is the one of the message selected in the message windows,
// read into a summary the window owns (the faction's own summary is the
// battle engine's working copy), or while a replay is shown the replay's
// summary. The window refills on opening and on the player's clicks only;
// the view, round and row offset persist while it stays open.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "factionmods/UBattleSummary.h"
#include "gui/UBtlReportData.h"
#include "shell/UGUIWindow.h"

class TFactionDef;
class TGameEvent;
class TOrbMainForm;

class TGUIAdvBattleReport : public TGUIWindow {
public:
    static constexpr int32_t RowsPerSide = 6;
    static constexpr int32_t SlotCount = 12;
    // Combat-event places of a row, and the events a battle log knows.
    static constexpr int32_t EventPlaces = 6;
    static constexpr int32_t EventCount = 32;
    static constexpr int32_t IndicatorRows = 6;

    enum TView : uint8_t { vwStart = 0, vwRound = 1, vwResult = 2 };

    // Finds the form (required), wires its scrolling, the state menu and
    // its buttons and the switch, and places the combat-event images.
    TGUIAdvBattleReport();

    void Init() override;
    // Closed: the next opening starts again from the result view.
    void UnInit(bool reset = false) override;
    // Refills the window for the battle shown; a battle text that does not
    // read leaves it as it was.
    void Update() override;

    // Blanks one row slot (1 to 12).
    void ResetSlot(int32_t slot);
    // Fills Data for the view shown from the battle's log.
    void CalculateUnitsActivity(const TBattleLog& log);

    void OnScrollUp();
    void OnScrollDown();
    void OnScrollChange();
    void OnClickStateMenu();
    // Chooses the view of a state button's tag: 0 result, 1 start, 2 to 7
    // rounds 1 to 6.
    void OnClickStateSubButton(int32_t tag);
    // The summary replaces the report.
    void OnSwitchClick();

    // The entries of a side in the view shown (the round's, the start
    // list's or the result list's).
    int32_t CountShown(bool first) const;

    bool Initialized = false;
    // The selected message's battle as last read.
    TBattleSummary Summary;
    std::shared_ptr<const TGameEvent> Message;
    int32_t RowOffset = 0;
    int32_t ShownRound = -1;
    uint8_t State = vwResult;
    const TFactionDef* LeftFactionDef = nullptr;
    const TFactionDef* RightFactionDef = nullptr;
    // Per combat event (1 to 32), the count of the result view's row.
    std::array<int32_t, EventCount + 1> FlagCounts{};
    int32_t LastRound = 0;
    int32_t ChosenStateButton = 0;
    std::unique_ptr<TBtlReportData> Data;
    // The start view's entries of each side (each unit's first entry) and
    // the result view's aggregates (one per unit), copies of the battle
    // log's entries: a replay's summary may go while the window is open.
    std::vector<std::unique_ptr<TBattleLogUnitInfo>> FirstStartList, SecondStartList;
    std::vector<std::unique_ptr<TBattleLogUnitInfo>> FirstResultList, SecondResultList;
    int32_t ElementsPerRow = 0;
    int32_t MaxRounds = 6;
    std::string LandBackground, NavalBackground, EntrenchedBackground;
    TOrbMainForm* Form = nullptr;

private:
    void clearHeader();
    void showBackground(const TBattleSummary& s);
    void rebuildLists(const TBattleLog& log);
    void updateStateMenu();
    void updateScrollRange();
    void fillSlots(const TBattleSummary& s);
    void fillRow(const TBattleLog& log, int32_t slot, const TBattleLogUnitInfo& e);
    void showElements(int32_t slot, int32_t row, const TBattleLogUnitInfo& e, bool first);
    void showEvents(const TBattleLog& log, int32_t slot, const TBattleLogUnitInfo& e);
    void clearTotals();
    void showTotals(const TBattleSummary& s);
    void clearIndicators();
    void showIndicators(const TBattleSummary& s);
    void hidePlanButtons();
    void showPlans(const TBattlePlans& plans);
    // False when a widget of the row is missing: the rows after it stay
    // hidden.
    bool showPlanRow(const TBattlePlans& plans, int32_t row, int32_t round);
    std::string sumUpTooltip(const TBattleSummary& s) const;
    // An entry of a side in the view shown, nil past the end.
    const TBattleLogUnitInfo* shownEntry(const TBattleLog& log, bool first, int32_t index) const;
    void setStateButtonsVisible(bool visible);
    // A line about the battle's data, written once per opening.
    void logDataOnce(const std::string& what, int32_t value);

    // The entries of each side in the round shown (first, second), as the
    // last update counted them.
    std::array<int32_t, 2> roundCounts_{};
    bool factionLogged_ = false;
    std::vector<std::string> dataLogged_;
};
