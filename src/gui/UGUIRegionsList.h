// The regions list: the regions where the player's faction has a foothold,
// one row each with its owner, development, terrain, control, loyalty,
// production, stocks, structures and the land power of friends and enemies
// there. Its sort and filters are kept for the whole run; rows equal on the
// sort column follow the region UID.
#pragma once

#include "gui/UGUISortableList.h"

class TGUIRegionsList : public TGUISortableList {
public:
    TGUIRegionsList();
    // Run at every opening: captions, hints and handlers (the sort and the
    // filters stay).
    void Init() override;
    // The stocks column counts the ammunition alone ("ze_storageval5" "1").
    bool StocksAmmoOnly = false;

protected:
    void initOwn() override;
    void rebuildRows(int& step) override;
    void fillRow(int32_t n, const TGUISortRow& row) override;
    void clearRow(int32_t n) override;
    void onRowPicked(const TGUISortRow& row) override;
};
