// The ledger's military production page: every unit the player's faction is
// building as a card (portrait, nation's flag, region, turns left, a laid
// mark for a ship already crewed), grouped by turns left: the units of a
// year or more start a new row, those of two years or more another. A
// click on a card shows the unit's details. The same page switches the
// faction's military options (pool 5025) and orders replacements: one
// stock tag is chosen among the faction's, and each family with a maximum
// shows its stock, the orders, the hits missing in the field and a click
// that orders one more (left button) or one fewer (right button).
//
// The cards' widgets are made once at creation, for every slot of both card
// sizes, and shown or hidden at each refresh; the data (cards, stock tags,
// missing hits) is rebuilt only on opening, clicks only redraw. Units are
// kept as UIDs and looked up when used.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/UGlobClasses.h"
#include "gui/UGUIOptionButtons.h"
#include "gui/UGUIUnitDisplay.h"
#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbGraphicButton;
class TOrbImage;
class TOrbLabel;
class TOrbMainForm;
class TUnit;

class TGUIMilitaryProd : public TGUIWindow {
public:
    TGUIMilitaryProd();

    // The state's entry: UpdateMilitaryProduction.
    void Update() override;
    // The game unloaded: the selected unit dropped.
    void UnInit(bool reset = false) override;
    void ClearSelection() override;

    // Rebuilds the cards, the stock tags and the missing hits, then
    // UpdateDisplay. Only with "inoNewMilitaryProdScreen" at 1 (logged
    // otherwise, nothing changed).
    void UpdateMilitaryProduction();
    // Fills every widget from what UpdateMilitaryProduction kept.
    void UpdateDisplay();

    // Places the cards in rows of `columns` slots, in their order: a card of
    // 12 turns or more opens a new row once, the next one of 24 or more
    // another; a double card takes two slots and never starts in a row's
    // last one. Cards past the seventh row keep row -1 and are dropped.
    // Answers the rows used (last row + 1); groupRows gets the rows that
    // opened the two groups (-1 none).
    static int32_t LayoutCards(std::vector<TUnitDisplay>& cards, int32_t columns,
                               std::array<int32_t, 2>& groupRows);

    // The eight widgets of a card slot, and a separator's three.
    struct TCardWidgets {
        TOrbImage* Back = nullptr;
        TOrbGraphicButton* Over = nullptr;
        TOrbImage* Portrait = nullptr;
        TOrbImage* NameBack = nullptr;
        TOrbLabel* Name = nullptr;
        TOrbImage* Turns = nullptr;
        TOrbImage* Flag = nullptr;
        TOrbImage* Laid = nullptr;
    };
    struct TSeparatorWidgets {
        TOrbImage* Back = nullptr;
        TOrbImage* Icon = nullptr;
        TOrbLabel* Name = nullptr;
    };
    TCardWidgets GetCardWidgets(int32_t column, int32_t row, bool isDouble) const;
    TSeparatorWidgets GetSeparatorWidgets(int32_t separator) const;
    void HideCardWidgets();

    void OnUnitCardClick(TOrbDxComponent& sender);
    void OnStockFactionClick(TOrbDxComponent& sender);
    void OnWheelUp();
    void OnWheelDown();
    void OnScroll();
    void OnProdOptionLeftClick();
    void OnProdOptionRightClick();
    void OnStocksLeftClick();
    void OnStocksRightClick();
    void OnProdOptionClick(TOrbDxComponent& sender);
    void OnReplacementClick(TOrbDxComponent& sender);

    static constexpr int32_t CardRows = 7, Separators = 6, LastTurnsFrame = 23;
    // Data-set entries of the option buttons, the stock buttons' frames and
    // their flags.
    static constexpr int32_t SlotOption = 749, SlotStockButton = 756, SlotStockFlag = 765;
    // The family codes in the order of the replacement rows, and the
    // families of parts.
    static constexpr std::array<int32_t, 52> Families = {
        0,  11, 12, 21,  22, 23,  31,  32,  33,  34,  41,  42,  51,  54,  55,  56, 57, 52,
        53, 61, 62, 63,  64, 65,  66,  71,  72,  73,  74,  75,  76,  91,  98,  92, 93, 94,
        96, 97, 99, 100, 95, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};
    static bool IsPartsFamily(int32_t family);

    int32_t FirstOption = 0, OptionCount = 0;
    int32_t StockSlots = 0, FirstStock = 0, StockCount = 0, SelectedStock = 0;
    std::vector<TUnitDisplay> Cards;
    int32_t RowCount = 1;
    // The rows that opened the groups of a year and of two years (-1 none).
    std::array<int32_t, 2> GroupRows{-1, -1};
    // The stock tags, each followed by "|".
    std::string StockTags;
    TIntList OptionIndexes;
    // The selected unit's UID (-1 none).
    int32_t SelectedUnit = -1;
    // The units being built, fewest days left first (UIDs).
    std::vector<int32_t> UnitsInProduction;
    std::vector<TFaction::TMissingElements> MissingHits;

    // From the form's storage values.
    int32_t CardLeft = 0, CardTop = 0, ColumnWidth = 0, RowHeight = 0, Columns = 1;
    int32_t ReplacementRows = 0, ElementRows = 0, OptionSlots = 0;
    // x of a single card, x of a double card, y.
    using TOffset = std::array<int32_t, 3>;
    TOffset UnitImageOffset{}, NameBackOffset{}, NameLabelOffset{}, TurnsIconOffset{}, FlagOffset{},
        LaidOffset{};
    uint32_t NormalColour = 0, WarningColour = 0;

private:
    void createCardWidgets();
    void showCards();
    void showSeparators();
    void fillStocks(TFaction& faction);
    void fillFamilyRows(TFaction& faction);
    TUnit* findUnit(int32_t uid) const;

    TGUIOptionRow options_;
    TOrbMainForm* Form = nullptr;  // not owned
    // Every widget made at creation (the front end's widget list owns
    // them), and the cards' by kind, column and row.
    std::vector<TOrbDxComponent*> CardWidgets;
    std::vector<TCardWidgets> slots_;
    std::array<TSeparatorWidgets, Separators> separators_{};
};
