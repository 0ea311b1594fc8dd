// Record types shared across subsystems.
#pragma once

#include <cstdint>
#include <string>

// The header summary of a saved game or scenario as the file picker shows
// it, read from the game text's header lines.
struct TScenInfos {
    std::string DisplayName, Description;
    std::string Side1, Side1More, Side2, Side2More;
    bool IsTutorial = false;
    std::string Favored;
    int32_t TurnsLeft = 0;
    int32_t CurrentTurn = 0;
    int32_t StartTurn = 0;
    std::string Side1Name, Side2Name;
    int32_t TurnsPerYear = 12;
    std::string CurrentDate, LastDate;
    std::string ImageOn, ImageHL, ImageOff;
    int32_t Difficulty = 0;
    // Filled by the picker.
    std::string FileName;
};

// One row of the load and replay windows: the summary of its file.
struct TScenInfosObj : TScenInfos {};
