// What the user-interface states ask of the game object. Provisional where
// the header says so: the answer each stand-in gives is the one that
// changes nothing, and each logs once per game object that it stands in.
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

void TGameSim::standInOnce(const char* name) {
    if (!standInsLogged_.insert(name).second) return;
    AddToLog({"TGameSim", name, "is a stand-in: nothing is done yet."}, lsInfo, loPadFirst,
             MainChannel);
}

void TGameSim::RebuildLedgerLists() {
    standInOnce("RebuildLedgerLists");
}

void TGameSim::DropBattleSummary() {
    standInOnce("DropBattleSummary");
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
