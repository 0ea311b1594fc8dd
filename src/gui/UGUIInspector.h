// The window that opens with the stack panel and the recruitment panel and
// shows, in numbered slots, what the open panel refers to: the elements of
// the unit the stack panel inspects, the seven gauges of the selected stack
// (with an army or corps header for a headquarters stack), or the elements
// one unit of the recruitment panel's selected unit type would have. The
// view is chosen afresh at every refresh and nothing of it is kept.
#pragma once

#include <cstdint>
#include <string>

#include "gui/UGUIBarWindow.h"

class TOrbMainForm;

class TGUIInspector : public TGUIBarWindow {
public:
    // Finds the form, reads the double-background threshold and the name
    // colour. The registry that makes it wires the form's ledger tabs.
    TGUIInspector();

    void Init() override {}
    void Update() override;
    void Refresh() override { Update(); }

    void ClearSlots();
    void ShowUnit();
    void ShowStack();
    void ShowUnitDef();

    // Units with fewer elements get the single background.
    int32_t DoubleThreshold = 9;
    uint32_t NameColor = 0;
    TOrbMainForm* Form = nullptr;
};

// The inspector of the registry; none while it is not created.
TGUIInspector* GUIInspectorWindow();
