// The weather: the weather of every region for the current turn, the
// weather patterns it is drawn from, and the weathers event scripts force on
// weather areas.
//
// Codes: 0 fair, 1 mud, 2 snow, 3 frozen (harsh), 4 blizzard (very harsh);
// -1 marks a region not drawn yet during a calculation. The game object
// creates the one TWeather when it builds the game world (after the areas
// and the region definitions) and owns it; each turn the turn resolution
// draws a new weather for every region, and the weathers are saved with the
// game in the "{Weather Patterns}" block.
//
// Forced weathers live only in memory: the block does not carry them. A
// host that reloads the game from its file before each turn therefore
// loses a weather that a script forced during the previous turn's events
// before any calculation could use it; only a weather forced and drawn in
// one run of the program takes effect.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "platform/StringList.h"

class TGameSim;

class TWeather {
public:
    // Every region fair, no weather area and no pattern (tests, and a game
    // object built without the module's files).
    TWeather();
    // Loads the weather areas and the pattern files of the module's weather
    // folder (GlobVar().WeathersPath, unless a folder is given).
    TWeather(TGameSim* owner, int32_t particleLimit, const std::string& folder = {});

    TGameSim* Owner = nullptr;
    TIntList WeatherAreas;
    plat::TStringList PatternKeys;
    plat::TStringList PatternValues;
    TIntList RegionWeathers;
    plat::TStringList ForcedWeathers;
    // The most clouds in view at once: the weather view's animation
    // (shell/UGameSimParticles.h) belongs to the front end, which reads it.
    int32_t ParticleLimit = 1;

    // A pattern word's code: "Mud" 1, "Snow" 2, "Frozen" or "HarshWeather"
    // 3, "Blizzard" or "VHarshWeather" 4, every other word 0.
    static int32_t WeatherFromName(const std::string& word);
    // The month of a turn index of the year; empty outside the year.
    static std::string GetMonthName(int32_t turnIndex);

    // Draw the weather of every region; false after an exception.
    bool CalcWeathers(int32_t turn);
    bool CalcWeathersAlt(int32_t turn);
    // The calculation the "AltWeatherCalc" option chooses.
    bool CalcChosenWeathers(int32_t turn);

    int32_t Count() const { return RegionWeathers.Count(); }
    int32_t GetWeather(int32_t region) const;
    void SetWeather(int32_t region, int32_t code);

    // Values of the region's current terrain under its current weather.
    int32_t GetHarshness(int32_t region) const;
    int32_t GetFatigueLevel(int32_t region) const;
    int32_t GetHideBonus(int32_t region) const;
    static int32_t GetTerrainHarshness(int32_t terrain, int32_t weather);
    static int32_t GetTerrainFatigueLevel(int32_t terrain, int32_t weather);
    int32_t GetAirMissionPercent(int32_t region) const;

    bool IsNoGrowthTurn(int32_t region, int32_t turn) const;
    bool IsGrowthTurn(int32_t region, int32_t turn) const { return !IsNoGrowthTurn(region, turn); }
    bool IsLateSeasonTurn(int32_t region, int32_t turn) const;
    // The turn falls in the winter quarter of the region's hemisphere: the
    // first quarter of the year in the north, the third in the south (an
    // area that cannot be found counts as south). False for a number of
    // turns a year other than 4, 12, 24 or 48.
    bool IsWinterTurn(int32_t region, int32_t turn) const;

    void SetForcedWeather(int32_t area, int32_t turns, int32_t code);
    int32_t GetForcedWeather(int32_t area);
    void UpdateForcedWeather();

    bool Serialize(plat::TStringList& list) const;
    bool UnSerialize(const plat::TStringList& list);

    // The pattern key of a region in a weather area for a turn.
    std::string PatternKey(int32_t area, int32_t region, int32_t turn) const;

private:
    void load(const std::string& folder);
    void resetForCalculation();
    // The indexes of the pattern lines whose key is the text (at most five,
    // in file order).
    std::vector<int32_t> matching(const std::string& key) const;
    void spreadWeather(int32_t area, int32_t region);
    bool tutorial() const;

    std::unordered_map<std::string, std::vector<int32_t>> patternIndex_;
};
