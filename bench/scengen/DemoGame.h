// A new game of a scenario through the game object's new-game flow, with
// a fixed seed so that the same files come out every time.
#pragma once

#include <cstdint>
#include <string>

namespace scengen {

// Starts a new game of the scenario file for the faction of the tag in the
// Saves folder of the module (or savesFolder when given): the game folder,
// its host file and first turn files. gameFile receives the player's turn
// file. With demoOrders the player's turn file then holds the demo's
// first orders (the demo scenario's Keshan player only). False when the
// scenario did not load or no game resulted.
bool NewGame(const std::string& scenarioPath, const std::string& playerTag, int32_t seed,
             std::string& gameFile, const std::string& savesFolder = {}, bool demoOrders = false);

// The seed the demo's saved game is made with.
constexpr int32_t DemoGameSeed = 10471;

}  // namespace scengen
