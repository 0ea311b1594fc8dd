// The AI's guide of one faction: what the computer player knows and wants
// of the map, region by region. The faction holds it as part of the game
// model; the AI fills it in and the model's rules read it.
//
// Provisional: only the regional interest exists, as the game database's
// map hazards ask for it. Until the AI computes interests, a region has the
// neutral interest unless something set it.
#pragma once

#include <cstdint>
#include <unordered_map>

class TAIFactionGuide {
public:
    // What a region is worth when nothing set its interest: above the
    // "forbidden" mark of 1.
    static constexpr int32_t NeutralInterest = 100;

    // The interest of the faction's AI in a region; 1 or less marks the
    // region as forbidden for the AI.
    int32_t GetInterest(int32_t regionUID) const;
    void SetInterest(int32_t regionUID, int32_t interest) { interests_[regionUID] = interest; }
    void ClearInterests() { interests_.clear(); }

    // The weight of an objective in a region's strategic value, and its
    // divisor (read as at least 1).
    int32_t ObjectiveWeight = 1;
    int32_t ObjectiveDivisor = 1;

private:
    std::unordered_map<int32_t, int32_t> interests_;
};
