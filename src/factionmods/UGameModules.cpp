#include "factionmods/UGameModules.h"

#include "foundation/UNotBuilt.h"

void TColonialModule::CheckTribalRevolts() {
    LogNotBuiltOnce("TColonialModule.CheckTribalRevolts");
}
