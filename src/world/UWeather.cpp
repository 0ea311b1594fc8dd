#include "world/UWeather.h"

#include <cstddef>

int32_t TWeather::GetWeather(int32_t regionUID) const {
    if (regionUID < 0 || regionUID >= static_cast<int32_t>(weather_.size())) return 0;
    return weather_[static_cast<std::size_t>(regionUID)];
}

void TWeather::SetWeather(int32_t regionUID, int32_t weather) {
    if (regionUID < 0) return;
    if (regionUID >= static_cast<int32_t>(weather_.size()))
        weather_.resize(static_cast<std::size_t>(regionUID) + 1, 0);
    weather_[static_cast<std::size_t>(regionUID)] = weather;
}
