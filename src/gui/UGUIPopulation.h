// The population window: the social ledger of the player's faction. A table
// of the regions where the faction has people (control or colonial
// penetration), 29 columns wide, sorted by any column and filtered by kind
// of region (national, colonial, other); beside it the faction's reforms
// (five slots to enact or revoke one), six pie charts of its people
// (contentment, classes, militancy, education, religions, ethnic groups) and
// its needs by need group and class. Every update rebuilds everything from
// the model; only the sort and the scroll position are kept, for the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "shell/UGUIWindow.h"

class TFaction;
class TOrbDxComponent;
class TOrbMainForm;

// The data-set slots the form binds: the table, the six charts' titles and
// texts, the needs, and the five reform slots' pictures.
inline constexpr int32_t PopTableSlot = 569;
inline constexpr int32_t PopChartTitleSlot = 575;  // 575..580
inline constexpr int32_t PopChartSlot = 581;       // 581..586
inline constexpr int32_t PopNeedsSlot = 587;
inline constexpr int32_t PopReformSlot = 588;  // 588..592, slot k at 587 + k
inline constexpr int32_t PopColumns = 29;
// The game actor of the reforms' pool.
inline constexpr int32_t PopReformActor = 5032;

// One row of the table, as the model gave it when the table was rebuilt.
struct TGuiPopItem {
    int32_t RegionUID = -1;
    std::string Name;
    int32_t Loyalty = 0;
    int32_t Control = 0;
    int32_t Contentment = 0;
    int32_t Behavior = 0;  // the region's behaviour + 3 (1..10 for -2..7)
    int32_t Militancy = 0;
    std::string RevoltRiskText;
    int32_t Development = 0;
    int32_t ColStatus = 0;  // max(-1, colonial status) + 1
    double GrowthRate = 0;
    int32_t Education = 0;
    int32_t Population = 0;
    int32_t Serviles = 0, Peasants = 0, Workers = 0, MiddleClass = 0, UpperClass = 0,
            Aristocrats = 0;
    int32_t CityLevel = -1, HarborLevel = -1, DepotLevel = -1;  // -1 without one
    int32_t TransportLvl = 0;
    int32_t SubKind1Count = 0, SubKind2Count = 0, SubKind3Count = 0;
    int32_t StateReligionShare = 0;
    int32_t ReligionShare = -1;  // -1: no religion besides the state's
    std::string ReligionName;
    int32_t EthnicShare = -2;  // -2: no ethnic group
    std::string EthnicName;
    int32_t Ethnic2Share = -3;  // -3: no second group
    std::string Ethnic2Name;

    // The cell of column 1..29 as the table shows it; "" outside.
    std::string Cell(int32_t column) const;
};

class TGUIPopList {
public:
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }
    // The row at index; nil outside the list.
    const TGuiPopItem* GetItem(int32_t index) const;
    // Sorts by the column's key (1 rising, any other direction falling);
    // rows equal on it keep the order they were made in, whichever the
    // direction. A column outside 1..29 leaves the order.
    void SortBy(int32_t column, int32_t direction);
    // Whether a sorts before b on the column, rising.
    static bool Less(const TGuiPopItem& a, const TGuiPopItem& b, int32_t column);

    std::vector<TGuiPopItem> Items;
};

class TGUIPopulation : public TGUIWindow {
public:
    TGUIPopulation();

    // Entering the window's state and the refreshes refill it.
    void Update() override;
    void Refresh() override;
    void UpdatePopulation();
    void OnColumnHeaderClick(TOrbDxComponent& sender);
    // Rows of the table (the form's hooks scroll by one).
    void ScrollDown(int32_t rows) override;
    void ScrollUp(int32_t rows) override;
    void OnReformClick(TOrbDxComponent& sender);
    // The slot's picture of a pool picture by the option pages' one rule
    // ("R.png" gives "R_ON.png" on, "R_OFF.png" off).
    static std::string GetReformImage(const std::string& name, bool on);

    TGUIPopList PopList;
    TIntList ReformIndexes;
    int32_t ReformsPerPage = 5;
    int32_t FirstReform = 0;
    int32_t ReformCount = 0;
    int32_t SortColumn = 1;
    int32_t SortDirection = 1;
    int32_t PageRows = 15;
    TOrbMainForm* Form = nullptr;  // not owned

private:
    // The table's steps; false when a record is missing (the rest of the
    // window keeps what it showed).
    bool updateTable(TFaction& faction, int& step);
    void updateReforms(TFaction& faction);
    void updateStatistics(TFaction& faction);
    void updateNeeds(TFaction& faction);
};
