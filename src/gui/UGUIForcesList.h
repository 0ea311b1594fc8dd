// The forces list: every stack of the player's faction, one row each, with
// its nation, region, commander, strength, condition and movement order;
// the stack-level twin of the units list, with its own keys and filters.
#pragma once

#include <string>

#include "gui/UGUIUnitsList.h"

class TGUIForcesList : public TGUIMilitaryList {
public:
    TGUIForcesList();
    // To the units list, when it exists ("inoUseNewWindowsCW").
    void OnSwitchClick();
    // The commander's hint: his line, then one for every other leader of
    // his stack. The older tooltip's pieces while "inoUseNewWindowsCW" is
    // off.
    static std::string StackLeaderHint(const TSubUnit& leader);
    // Whether a debugger is attached; replaceable, so that the developers'
    // front aid can be watched without one.
    static bool (*DebuggerAttached)();

protected:
    // Under a debugger with "FullDebug" and "aiUsesFronts" on, the player's
    // fronts are worked out again each time the list is shown, for the
    // developer to step through.
    void beforeUpdate() override;
    void initOwn() override;
    std::string nationTags() const override;
    void rebuildRows(int& step) override;
    void fillRow(int32_t n, const TGUISortRow& row) override;
    void closeList() override;
};
