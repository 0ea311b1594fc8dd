// The class keys of the form files and the kind each one makes: one row per
// kind, in one explicit table, so that no kind depends on the linker
// keeping a file nobody references.
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
// The string grid, the radio group and the check box.
#include "widgets/UOrbCheckBox.h"
#include "widgets/UOrbRadioGroup.h"
#include "widgets/UOrbStringGrid.h"

void RegisterWidgetKinds(TOrbDxComponentList& list) {
    list.RegisterKind({"tmainform", true, "ORB MAIN FORM", TOrbMainForm::Create, nullptr});
    list.RegisterKind(
        {"torbdxformdatad", false, "ORB DX FORM DATA", nullptr, TOrbMainForm::ReadFormData});
    list.RegisterKind({"torblabeld", false, "ORB LABEL", TOrbLabel::CreateFromDefinition, nullptr});
    // The string grid, the radio group and the check box.
    list.RegisterKind(
        {"torbstringgridd", false, "ORB STRING GRID", TOrbStringGrid::Create, nullptr});
    list.RegisterKind(
        {"torbradiogroupd", false, "ORB RADIO GROUP", TOrbRadioGroup::Create, nullptr});
    list.RegisterKind({"torbcheckboxd", false, "ORB CHECKBOX", TOrbCheckBox::Create, nullptr});
}
