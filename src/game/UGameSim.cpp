#include "game/UGameSim.h"

#include "factions/UFaction.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UMapAleas.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/URulerDef.h"
#include "world/URegionCommon.h"
#include "world/UWeather.h"

namespace {

std::unique_ptr<TGameSim>& gameSlot() {
    static std::unique_ptr<TGameSim> slot;
    return slot;
}

}  // namespace

TGameSim::TGameSim() = default;
TGameSim::~TGameSim() = default;

TGameSim* GameSim() {
    return gameSlot().get();
}

TGameSim& CreateGameSim() {
    auto& slot = gameSlot();
    slot.reset();
    slot = std::make_unique<TGameSim>();
    return *slot;
}

void ResetGameSim() {
    gameSlot().reset();
}
