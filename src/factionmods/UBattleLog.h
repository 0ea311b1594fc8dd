// One faction's log of one battle: every unit that took part in each
// round, its start and end state, the damage it dealt and took, how often
// it was committed and the combat flags that sum up how it fought. Side 1
// holds the faction's own side, side 0 the opposing one. Its text form is
// the "#BtlLog#" block of the battle summary line.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TUnit;

class TBattleLogSUInfo {
public:
    std::string Name;
    std::array<int32_t, 4> Values{};
};

class TBattleLogUnitInfo {
public:
    int32_t FactionUID = -1;               // the unit's faction while the battle runs
    std::array<int32_t, 33> FlagTotals{};  // index 1..32
    std::array<int32_t, 33> FlagCounts{};
    int32_t UnitUID = 0;
    int32_t Round = 0;
    std::string UnitName, GroupName, LeaderShortName;
    int32_t UnitDef = 0;
    int32_t StartHits = 0, StartCohesion = 0, StartExperience = 0;
    int32_t EndHits = 0, EndCohesion = 0, EndExperience = 0;
    int32_t HitsInflicted = 0, CohInflicted = 0, HitsReceived = 0, CohReceived = 0;
    int32_t LeaderModel = -1, LeaderStrategic = 0, LeaderOffensive = 0, LeaderDefensive = 0;
    uint32_t CbtFlags = 0;
    int32_t Commitments = 0;
    int32_t ElementCount = 0;
    std::string ElementsText;

    // Turns the flag averages into bits of CbtFlags.
    void SetFlagBits();
};

class TBattleLog {
public:
    // Own sub-unit entries, opposing sub-unit entries, own units (side 1),
    // opposing units (side 0).
    std::vector<std::unique_ptr<TBattleLogSUInfo>> OwnSUs, OppSUs;
    std::vector<std::unique_ptr<TBattleLogUnitInfo>> OwnUnits, OppUnits;

    void Clear();
    bool HasUnitEntry(const TUnit& unit, int32_t round, int32_t side) const;
    bool AddUnit(const TUnit& unit, int32_t round, int32_t side);
    TBattleLogUnitInfo* FindUnitEntry(const TUnit& unit, int32_t round, int32_t side) const;
    TBattleLogUnitInfo* FindEntryByUID(int32_t side, int32_t unitUID, int32_t round) const;
    TBattleLogUnitInfo* GetRoundEntry(int32_t n, int32_t round, int32_t side) const;
    int32_t CountRoundEntries(int32_t round, int32_t side) const;
    TBattleLogUnitInfo* UpdateUnitValue(const TUnit& unit, int32_t round, int32_t value,
                                        int32_t kind, int32_t side);
    TBattleLogUnitInfo* UpdateUnitCbtFlag(const TUnit& unit, int32_t round, int32_t value,
                                          int32_t flagIndex, int32_t side);
    // By UID, for entries whose unit is known only by its UID.
    TBattleLogUnitInfo* UpdateValueByUID(int32_t unitUID, int32_t round, int32_t value,
                                         int32_t kind, int32_t side);
    TBattleLogUnitInfo* UpdateCbtFlagByUID(int32_t unitUID, int32_t round, int32_t value,
                                           int32_t flagIndex, int32_t side);
    // End state from the units still alive, then the flag bits.
    void CloseRound(int32_t round);

    std::string Serialize() const;
    void UnSerialize(const std::string& text);

    // Replaces the separators of the battle texts in a name written into
    // them ("|", "{", "\xA4" and the "#BtlLog#" marker).
    static std::string SafeName(const std::string& name);
    // A word of a battle text as a number: blanks trimmed, 0 when it is
    // not one.
    static int32_t TextInt(const std::string& word);

private:
    std::vector<std::unique_ptr<TBattleLogUnitInfo>>& units(int32_t side) {
        return side == 1 ? OwnUnits : OppUnits;
    }
    const std::vector<std::unique_ptr<TBattleLogUnitInfo>>& units(int32_t side) const {
        return side == 1 ? OwnUnits : OppUnits;
    }
};
