#include "battle/UBattleEngine.h"

#include "foundation/UGlobClasses.h"

bool TBattleEngine::CheckBattles(int32_t, int32_t, TIntList& factions) {
    factions.Clear();
    return true;
}
