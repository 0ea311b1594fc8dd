// The class keys of the form files and the kind each one makes: one row per
// kind, in one explicit table, so that no kind depends on the linker
// keeping a file nobody references.
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbComboBox.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbEditBox.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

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
}
