/*
 * StartBombardMark reaches the shared record through HostBattle and rewrites its mark from frame
 * 1.
 */
#include "game/UGameSimHostBattle.h"

#include "platform/Global.h"

THostBattle& HostBattle() {
    return plat::Global<THostBattle>();
}

void StartBombardMark(int32_t x, int32_t y) {
    THostBombard& mark = HostBattle().Bombard;
    mark.Frame = 1;
    mark.X = x;
    mark.Y = y;
}
