// A new game of the generated large scenario, for the benchmarks that host
// or write one.
#pragma once

#include <string>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"

namespace orbbench {

// The preset's large scenario written into `work` ("Large.scn") and a new
// game of it for the first faction under `work`/saves; `turnFile` is the
// player's turn file of the new game.
inline bool NewLargeGame(const scengen::TLargePreset& preset, const std::string& work,
                         std::string& turnFile) {
    plat::TStringList text;
    if (!scengen::GenerateScenario(scengen::LargeScenario(preset), text)) return false;
    const std::string scenario = work + "/Large.scn";
    text.SaveToFile(scenario);
    const std::string tag = GameSim()->Factions->Get(0)->GetTag();
    return scengen::NewGame(scenario, tag, 1000, turnFile, work + "/saves");
}

}  // namespace orbbench
