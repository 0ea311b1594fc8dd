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
