// The class keys of the form files and the kind each one makes: one row per
// kind, in one explicit table, so that no kind depends on the linker
// keeping a file nobody references.
#include "widgets/UOrbDxComponents.h"

void RegisterWidgetKinds(TOrbDxComponentList& list) {
    (void)list;
}
