// What the user-interface states ask of the game object.
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

void TGameSim::RebuildLedgerLists() {
    if (!PlayerFaction) return;
    // The maximum table is derived from the army and never saved, so
    // rebuilding it changes nothing a turn writes.
    PlayerFaction->CalcMaxRempls();
    // The force views build their lists with the sort and filter they show
    // on their next frame: marked unbuilt, both lists are built anew even
    // when the view asks for what it asked before.
    TLedgerPages& pages = LedgerPages();
    pages.UnitListSortColumn = pages.UnitListFilter = -2;
    pages.GroupListSortColumn = pages.GroupListFilter = -2;
}

void TGameSim::DropBattleSummary() {
    // The replay owns the summary; only the link to it goes.
    ReplaySummary = nullptr;
}

bool TGameSim::SelRegionInLandTradeArea() {
    return SelRegion && EcoModule && EcoModule->GetTradeAreaOfRegion(SelRegion->UID);
}

bool TGameSim::PlayerHasActiveAlly() {
    return PlayerFaction && PlayerFaction->GetActiveAlly();
}

void TGameSim::SetThreadTimerEnabled(bool enabled) {
    FrontService().ThreadTimerEnabled(enabled, Settings().MPCheckDelay);
}
