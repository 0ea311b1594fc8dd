#include "scengen/DemoGame.h"

#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"

namespace scengen {

bool NewGame(const std::string& scenarioPath, const std::string& playerTag, int32_t seed,
             std::string& gameFile, const std::string& savesFolder) {
    TGameSim* game = GameSim();
    if (!game) return false;
    if (!savesFolder.empty()) GlobVar().SavesPath = savesFolder;
    THost& host = HostOf(*game);
    host.FixedNewGameSeed = seed;
    if (!OnNewGame_FilePicked(*game, scenarioPath)) return false;
    TFaction* player = game->FindFactionByTag(playerTag);
    if (!player || !OnNewGame_FactionPicked(*game, player->GetUID(), scenarioPath)) return false;
    gameFile = game->GameFile;
    return true;
}

}  // namespace scengen
