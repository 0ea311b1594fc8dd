#include "widgets/UOrbDxComponents.h"

void TOrbDxComponentList::DrawAll(TListThings&) {
    // No widget yet: nothing is added.
}
