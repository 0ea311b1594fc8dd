// The units list: every unit of the player's faction, one row each, with
// its stack, region, leader and condition; sorted by any column, filtered
// by toggle buttons and nation flags, paged, and a row's flag jumps to the
// unit's stack on the map.
//
// Also here: what it shares with the forces list (one row per stack): the
// row's widgets and how its figures, pictures and leader are drawn.
#pragma once

#include <cstdint>
#include <string>

#include "gui/UGUISortableList.h"

class TFaction;
class TGroup;
class TSubUnit;

// The two military lists' common part.
class TGUIMilitaryList : public TGUISortableList {
public:
    // Fields 1 and 2 of the first storage value, of the third, and the
    // whole fourth.
    std::string MovingImage, StillImage, ActiveImage, InactiveImage, LockImage;
    // The table title's colour, read at each update.
    uint32_t DefaultColor = 0;

    // The rank stars and the three ratings of a leader as a rich hint line:
    // name, stars, "  (s-o-d)". The older tooltip's pieces while
    // "inoUseNewWindowsCW" is off, when older is set.
    static std::string LeaderHintLine(const TSubUnit& leader, bool older);

protected:
    using TGUISortableList::TGUISortableList;
    // The player's faction of this update; nil without a game.
    static TFaction* playerFaction();
    void readImages();
    // The parts of a row both lists draw alike; the group may be gone.
    void fillCommon(int32_t n, const TGUISortRow& row, TGroup* group);
    void clearRow(int32_t n) override;
    // Centres the map on the stack's region, closes the list and selects
    // the stack.
    void onRowPicked(const TGUISortRow& row) override;
    virtual void closeList() = 0;
    // Row n's two flag images answer a click.
    void wireRowFlags(int32_t n);
    // The fourteen filters both lists share, hinted by the keys of the
    // prefix ("strGUI_UL_").
    void wireMilitaryFilters(const std::string& hintPrefix);

    // Whether a checked filter removes an item; only the checked ones are
    // asked, in order.
    template <class Removes>
    bool filteredOut(Removes&& removes) const {
        bool out = false;
        for (int32_t n = 1; n <= Setup.FilterCount && !out; ++n) out = FilterOn(n) && removes(n);
        return out;
    }
    // The filters 5 to 14, which ask the same of a stack's row and of a
    // unit's: the item (the stack, or a unit of it), its leader, and its
    // kind (0 land, 2 naval; asked by filter 14 alone). Any other number
    // removes nothing.
    template <class Stack, class Item, class Kind>
    static bool stackFilterRemoves(int32_t n, Stack& stack, Item& item, const TSubUnit* leader,
                                   Kind&& kind) {
        switch (n) {
            case 5:
                return !stack.IsActivated();
            case 6:
                return stack.IsGHQStack();
            case 7:
                return stack.IsHQStack();
            case 8:
                return stack.IsSimpleStack();
            case 9:
                return leader == nullptr;
            case 10:
                return leader != nullptr;
            case 11:
                return item.GetHitsPercent(true) >= 50;
            case 12:
                return item.GetCohesionPercent() >= 50;
            case 13:
                return stack.GetSupplyAutonomy(0) >= 3.0;
            case 14: {
                const int32_t k = kind();
                return (k == 0 && stack.GetSupplyAutonomy(1) >= 3.0) ||
                       (k == 2 && stack.GetSupplyAutonomy(1) >= 6.0);
            }
            default:
                return false;
        }
    }
};

class TGUIUnitsList : public TGUIMilitaryList {
public:
    TGUIUnitsList();
    void OnSwitchClick();

protected:
    void initOwn() override;
    std::string nationTags() const override;
    void rebuildRows(int& step) override;
    void fillRow(int32_t n, const TGUISortRow& row) override;
    void closeList() override;
};
