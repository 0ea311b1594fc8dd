#include "scengen/DemoGame.h"

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "world/URegion.h"
#include "world/UStructures.h"

namespace scengen {

namespace {

TGroup* groupStandingIn(TFaction& f, int32_t region) {
    for (int32_t g = 0; g < f.GroupCount(); ++g)
        if (f.GetGroup(g)->StartSubSpace == region) return f.GetGroup(g);
    return nullptr;
}

// What the Keshan player orders in the first turn, as the player's game
// records it before the turn ends: a rider unit split off into a group of
// its own, two recruits (riders, which the force pool allows, and a khan,
// which it does not), the grain fields renamed, a stockade ordered in the
// khan's city and the khan asking for promotion. The turn's messages end
// with a tale the event window shows (display type 2) of the clans
// gathering at Clanhold, which the lancers storm on the first day.
bool giveDemoOrders(TGameSim& game, const std::string& turnFile) {
    // The player's own game: the turn file as the player loads it.
    const std::string path = plat::resolvePath(turnFile);
    if (!game.OnLoadGame_FilePicked(path) || !game.PlayerFaction) return false;
    TFaction& player = *game.PlayerFaction;
    TGroup* host = groupStandingIn(player, 8);
    if (!host || host->Count() < 2) return false;
    TGroup* split = player.CreateGroup(8, -2, "Ford Riders", 1, 0);
    if (!split) return false;
    std::unique_ptr<TUnit> rider = host->RemoveUnit(host->Get(host->Count() - 1));
    rider->GroupUID = split->UID;
    split->AddUnit(rider, 0);
    split->SetCustomName("Ford Riders");
    for (int32_t def : {0, 1}) {
        TUnit* recruit = host->CreateUnit(def, -2, 0, "_genName");
        if (!recruit || !recruit->CreateSubUnitsFromDef(-1, -1, 0, -1)) return false;
        recruit->NewRecruit = 1;
    }
    host->Get(0)->PromoteFlag = 1;
    if (TRegion* fields = player.Regions.Fetch(1, false); fields && fields->Structures.Count() > 0)
        fields->Structures.Get(0)->Name = "Khagan's Rows";
    TRegion* city = player.Regions.Fetch(8, false);
    if (!city) return false;
    TStructureStruc stockade = InitStructureStruc(1, player.GetUID());
    stockade.UID = MakeGameUID(-2, false);
    auto ordered = TStructure::Create(&city->Structures, stockade);
    if (!ordered) return false;
    city->Structures.Add(std::move(ordered));
    host->Update(4);
    split->Update(4);
    constexpr int32_t clanhold = 19, eventWindow = 2;
    player.Events.MakeFlavorMsgEvent(
        "The clans gather at Clanhold",
        "Smoke rises from every hall of Clanhold: the chieftain has called the clans to his "
        "banner, and our lancers ride to meet them before the passes close.",
        "evt_Storm.png", eventWindow, clanhold, -1, false, "", "", "", "", 0);
    plat::TStringList text;
    game.Factions->CalcPowerValues();
    return game.Serialize(text, nullptr) && text.SaveToFile(path);
}

}  // namespace

bool NewGame(const std::string& scenarioPath, const std::string& playerTag, int32_t seed,
             std::string& gameFile, const std::string& savesFolder, bool demoOrders) {
    TGameSim* game = GameSim();
    if (!game) return false;
    if (!savesFolder.empty()) GlobVar().SavesPath = savesFolder;
    THost& host = HostOf(*game);
    host.FixedNewGameSeed = seed;
    if (!OnNewGame_FilePicked(*game, scenarioPath)) return false;
    TFaction* player = game->FindFactionByTag(playerTag);
    if (!player || !OnNewGame_FactionPicked(*game, player->GetUID(), scenarioPath)) return false;
    gameFile = game->GameFile;
    return !demoOrders || giveDemoOrders(*game, gameFile);
}

}  // namespace scengen
