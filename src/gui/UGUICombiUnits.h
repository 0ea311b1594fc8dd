// A small window listing what a combined unit of the selected stack is
// made of, one plate per component (background, portrait, name plate, name,
// symbol, abilities). It shows while the pointer rests on the symbol or the
// power button of a unit of the stack panel that is not a single element.
// The unit is kept as its faction's and its own UID, set by the panel
// before it enters the window's state, and looked up at every refresh.
#pragma once

#include <cstdint>
#include <string>

#include "gui/UGUIBarWindow.h"

class TFaction;
class TModel;
class TOrbMainForm;
class TUnit;
class TUnitDef;

class TGUICombiUnits : public TGUIBarWindow {
public:
    // Finds the form and reads the ability slots.
    TGUICombiUnits();

    void Init() override {}
    void Update() override;

    void ClearSlots();
    // One plate: the component's name, the faction, the plate number, the
    // component's model (or its unit type's first model).
    void ExportUnit(const std::string& name, TFaction* faction, int32_t plate, const TModel* model,
                    TUnitDef* def);

    // The unit shown; none when it is gone.
    TUnit* GetUnit() const;

    int32_t AbilitySlots = 0;
    int32_t UnitUID = -1, FactionUID = -1;
    TOrbMainForm* Form = nullptr;
};

// The window of the registry; none while it is not created.
TGUICombiUnits* GUICombiUnitsWindow();
