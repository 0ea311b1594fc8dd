// The trend tests of a faction's history, which the war aims of its
// neighbours read as reasons to fear it.
#include "factions/UFaction.h"
#include "game/UGameSim.h"

// Provisional: filled in by the trend tests' next change.
bool TFaction::IsRisingShare1703() const {
    return false;
}
bool TFaction::IsRisingShare1704() const {
    return false;
}
bool TFaction::HasGrown1700() const {
    return false;
}
bool TFaction::HasGrown1701() const {
    return false;
}
bool TFaction::HasGrown1730() const {
    return false;
}
bool TFaction::HasGrown1707() const {
    return false;
}
bool TFaction::HasGrown1708() const {
    return false;
}
bool TFaction::HasGrown1710() const {
    return false;
}
bool TFaction::HasGrown1711() const {
    return false;
}
bool TFaction::HasGrown1712() const {
    return false;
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
