#include "shell/UOrbComponentManager.h"

#include "platform/Global.h"

TOrbComponentManager* OrbComponents() {
    return plat::GlobalSlot<TOrbComponentManager>().get();
}

TOrbComponentManager& CreateOrbComponents() {
    auto& slot = plat::GlobalSlot<TOrbComponentManager>();
    slot = std::make_unique<TOrbComponentManager>();
    return *slot;
}

void FreeOrbComponents() {
    plat::GlobalSlot<TOrbComponentManager>().reset();
}
