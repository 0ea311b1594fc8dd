// The scenario chooser: the module's scenarios under four filters, the
// chosen one's title, description, duration, sides and victory
// conditions; GO starts the new game on the chosen side.
#pragma once

#include "gui/UGUIScenList.h"

class TGUINewScen : public TGUIScenList {
public:
    TGUINewScen();
    // Starts the new game: the scenario read and its start events run (the
    // turn layer's new-game steps), the player's faction, the game folder
    // and its first files, the map. The chooser stays open when no folder
    // could be made.
    void OnValidateChoice();
    void OnClickGO() override { OnValidateChoice(); }
    void HideMenus() override { HideFilters(); }
    void HideFilters() { TGUIScenList::HideMenus(); }

protected:
    void ResetChoices() override;
    void ListItems() override;
    void FillRow(int32_t row, int32_t index) override;
    void UpdateDetails() override;
    bool GOEnabled() const override { return Sel >= 0 && SelSide >= 0; }
};
