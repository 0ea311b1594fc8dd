// The replay chooser: the saved games under the browser's filters; the
// chosen game's details and the flags of its two sides; GO shows the
// replay of the chosen game for the chosen side (the first of side 1 when
// none is chosen).
#pragma once

#include "gui/UGUIScenList.h"

class TGUILoadReplay : public TGUIScenList {
public:
    TGUILoadReplay();
    void OnClickGO() override;
    void OnClickFileAction(int32_t action);
    void HideMenus() override;
    // The replay file GO reads for the chosen game and side; "" without a
    // chosen game.
    std::string ChosenReplayFile() const;

protected:
    void ResetChoices() override;
    void ListItems() override;
    void FillRow(int32_t row, int32_t index) override;
    void BlankRow(int32_t row) override;
    void ClearDetails() override;
    void UpdateDetails() override;
};
