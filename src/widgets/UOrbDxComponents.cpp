#include "widgets/UOrbDxComponents.h"

void TOrbDxComponentList::DrawAll() {
    // No widget yet: nothing is added.
}
