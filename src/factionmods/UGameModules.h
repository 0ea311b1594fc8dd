// The game's modules whose rules are not built yet: air warfare, colonial
// areas and revolts, the diplomacy model. Each is a named shell that the
// game object creates and owns; their own work fills them.
#pragma once

#include <cstdint>

class TGameSim;

class TAirModule {
public:
    explicit TAirModule(TGameSim* game = nullptr) : Game(game) {}
    TGameSim* Game;
};

class TColonialModule {
public:
    explicit TColonialModule(TGameSim* game = nullptr) : Game(game) {}
    TGameSim* Game;
    // Tribal revolts after a load. Not built yet: logs so once.
    void CheckTribalRevolts();
};

class TDiplomacy {
public:
    explicit TDiplomacy(TGameSim* game = nullptr) : Game(game) {}
    TGameSim* Game;
    // The value the game text keeps for the diplomacy model (0 unless a
    // file set it).
    int32_t Value = 0;
};
