// The weather: the current weather of every region (0 fair, 1 mud, 2 snow,
// 3 harsh, 4 very harsh).
//
// Provisional: the current weather by region, as the map hazards read it.
// The world map fills in the weather zones, patterns and the turn's draw.
#pragma once

#include <cstdint>
#include <vector>

class TWeather {
public:
    // The current weather of the region; fair for a region without one.
    int32_t GetWeather(int32_t regionUID) const;
    // Sets it; a negative region UID is ignored.
    void SetWeather(int32_t regionUID, int32_t weather);

private:
    std::vector<int32_t> weather_;
};
