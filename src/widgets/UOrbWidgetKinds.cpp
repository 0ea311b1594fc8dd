// The class keys of the form files and the kind each one makes: one row per
// kind, in one explicit table, so that no kind depends on the linker
// keeping a file nobody references.
#include "widgets/UOrbButton.h"
#include "widgets/UOrbChart.h"
#include "widgets/UOrbCheckBox.h"
#include "widgets/UOrbComboBox.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbEditBox.h"
#include "widgets/UOrbGripBar.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/UOrbRadioGroup.h"
#include "widgets/UOrbScrollBar.h"
#include "widgets/UOrbStringGrid.h"
#include "widgets/UOrbTrackBar.h"

void RegisterWidgetKinds(TOrbDxComponentList& list) {
    list.RegisterKind({"tmainform", true, "ORB MAIN FORM", TOrbMainForm::Create, nullptr});
    list.RegisterKind(
        {"torbdxformdatad", false, "ORB DX FORM DATA", nullptr, TOrbMainForm::ReadFormData});
    list.RegisterKind({"torblabeld", false, "ORB LABEL", TOrbLabel::CreateFromDefinition, nullptr});
    // The picture kinds.
    list.RegisterKind({"torbimaged", false, "ORB IMAGE", TOrbImage::CreateFromDefinition, nullptr});
    list.RegisterKind(
        {"torbbuttond", false, "ORB BUTTON", TOrbGraphicButton::CreateFromDefinition, nullptr});
    // The text entries.
    list.RegisterKind({"torbeditboxd", false, "ORB EDIT BOX", TOrbEditBox::Create, nullptr});
    list.RegisterKind({"torbcomboboxd", false, "ORB COMBOBOX", TOrbComboBox::Create, nullptr});
    // The bars and the chart.
    list.RegisterKind(
        {"torbgripbard", false, "ORB GRIP BAR", TOrbGripBar::CreateFromDefinition, nullptr});
    list.RegisterKind({"torbchartd", false, "ORB CHART", TOrbChart::CreateFromDefinition, nullptr});
    list.RegisterKind(
        {"torbscrollbard", false, "ORB SCROLL BAR", TOrbScrollBar::CreateFromDefinition, nullptr});
    list.RegisterKind(
        {"torbtrackbard", false, "ORB TRACK BAR", TOrbTrackBar::CreateFromDefinition, nullptr});
    // The string grid, the radio group and the check box.
    list.RegisterKind(
        {"torbstringgridd", false, "ORB STRING GRID", TOrbStringGrid::Create, nullptr});
    list.RegisterKind(
        {"torbradiogroupd", false, "ORB RADIO GROUP", TOrbRadioGroup::Create, nullptr});
    list.RegisterKind({"torbcheckboxd", false, "ORB CHECKBOX", TOrbCheckBox::Create, nullptr});
}
