// The trend tests of a faction's history, which the war aims of its
// neighbours read as reasons to fear it. Each compares a series now with
// its value some turns earlier (never before the game's first turn).
#include <algorithm>

#include "factions/UFaction.h"
#include "game/UGameSim.h"

namespace {

// The series that every share is taken of: the faction's whole power.
constexpr int32_t WholeSeries = 1700;
// A share test asks for the series to have grown by 10 %, its share by
// 20 % (against at least this old share).
constexpr float ShareSeriesGrowth = 1.1f;
constexpr float ShareGrowth = 1.2f;
constexpr float ShareFloor = 0.05f;

struct TTrendTurns {
    int32_t Now = 0, Earlier = 0;
};

TTrendTurns trendTurns(const TFaction& faction, int32_t lookBack) {
    const int32_t now = faction.Game ? faction.Game->Turn : 0;
    const int32_t first = faction.Game ? faction.Game->FirstTurn : 0;
    return {now, std::max(first, now - lookBack)};
}

bool hasGrown(const TFaction& faction, int32_t series, int32_t lookBack, double growth) {
    const TTrendTurns t = trendTurns(faction, lookBack);
    const double now = faction.History.GetOverTurnsData(series, t.Now);
    const double earlier = faction.History.GetOverTurnsData(series, t.Earlier);
    return now / std::max(1.0, earlier) >= growth;
}

// Whether the series' share of the whole rose enough and is large enough,
// or is at least the fallback share whatever its trend.
bool isRisingShare(const TFaction& faction, int32_t series, float threshold, float fallback) {
    constexpr int32_t lookBack = 5;
    const TTrendTurns t = trendTurns(faction, lookBack);
    const auto value = [&](int32_t s, int32_t turn) {
        return static_cast<float>(faction.History.GetOverTurnsData(s, turn));
    };
    const float now = value(series, t.Now), earlier = value(series, t.Earlier);
    const float share = now / std::max(1.0f, value(WholeSeries, t.Now));
    const float oldShare = earlier / std::max(1.0f, value(WholeSeries, t.Earlier));
    const bool seriesGrew = now / std::max(1.0f, earlier) >= ShareSeriesGrowth;
    const bool shareGrew = share / std::max(oldShare, ShareFloor) >= ShareGrowth;
    if (seriesGrew && shareGrew && share >= threshold) return true;
    return share >= fallback;
}

}  // namespace

bool TFaction::IsRisingShare1703() const {
    return isRisingShare(*this, 1703, 0.33f, 0.70f);
}
bool TFaction::IsRisingShare1704() const {
    return isRisingShare(*this, 1704, 0.10f, 0.40f);
}
bool TFaction::HasGrown1700() const {
    return hasGrown(*this, 1700, 8, 1.15);
}
bool TFaction::HasGrown1701() const {
    return hasGrown(*this, 1701, 8, 1.15);
}
bool TFaction::HasGrown1730() const {
    return hasGrown(*this, 1730, 8, 1.25);
}
bool TFaction::HasGrown1707() const {
    return hasGrown(*this, 1707, 8, 1.15);
}
bool TFaction::HasGrown1708() const {
    return hasGrown(*this, 1708, 10, 1.15);
}
bool TFaction::HasGrown1710() const {
    return hasGrown(*this, 1710, 10, 1.2);
}
bool TFaction::HasGrown1711() const {
    return hasGrown(*this, 1711, 10, 1.2);
}
bool TFaction::HasGrown1712() const {
    return hasGrown(*this, 1712, 10, 1.2);
}

int32_t ScheduleKeySum(std::string_view key) {
    int32_t sum = 0;
    for (size_t i = 0; i < key.size(); ++i)
        sum += static_cast<int32_t>(i + 1) * static_cast<unsigned char>(key[i]);
    return sum;
}

bool IsScheduledTurn(const TFaction& faction, int32_t period, std::string_view key) {
    if (period <= 0) return true;
    const int64_t turn = faction.Game ? faction.Game->Turn : 0;
    return (faction.GetUID() + turn + ScheduleKeySum(key)) % period == 0;
}
