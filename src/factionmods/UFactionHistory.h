// Faction history: numeric series recorded turn by turn and year by year
// (the history window draws them, the computer and the economy read them
// back) and the four combat tallies of the current turn that research
// reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

class TFaction;
class TGameSim;

class TFactionHistory {
public:
    explicit TFactionHistory(TFaction* faction = nullptr) : Faction(faction) {}
    TFactionHistory(const TFactionHistory&) = delete;
    TFactionHistory& operator=(const TFactionHistory&) = delete;

    TFaction* Faction;
    TDoubleList HitsDealtByFamily;
    TDoubleList HitsTakenByFamily;
    // Hits and the model attribute name they were dealt or taken under
    // (names compared without regard to case).
    struct TAttribHits {
        int32_t Hits = 0;
        std::string Name;
    };
    std::vector<TAttribHits> HitsDealtByAttribute;
    std::vector<TAttribHits> HitsTakenByAttribute;

    // Records the amount of series `dataUID` at the turn (set with replace,
    // else added) in the turn's and the year's entry.
    void SetOverTurnsData(int32_t dataUID, int32_t turn, bool replace, int32_t amount);
    // 0 outside the recorded turns or without a value.
    int32_t GetOverTurnsData(int32_t dataUID, int32_t turn) const;
    int32_t GetOverYearsData(int32_t dataUID, int32_t yearOffset) const;
    void PurgeData(int32_t turn, int32_t factionKind);
    void EnsureTurn(int32_t turn);
    void FreeSeries();
    int32_t TurnCount() const { return static_cast<int32_t>(perTurn_.size()); }
    bool HasTurnEntry(int32_t offset) const;

    void AddHitsDealtByFamily(int32_t family, int32_t hits);
    void AddHitsTakenByFamily(int32_t family, int32_t hits);
    void AddHitsDealtByAttribute(const std::string& attributes, int32_t hits);
    void AddHitsTakenByAttribute(const std::string& attributes, int32_t hits);
    int32_t GetHitsDealtByFamily(int32_t family) const;
    int32_t GetHitsDealtByAttribute(const std::string& name) const;
    void ClearCombatTallies();

    std::string Serialize() const;
    bool UnSerialize(const std::string& text);

private:
    using TSeries = std::vector<std::unique_ptr<TDoubleList>>;
    int32_t turnOffset(int32_t turn) const;
    int32_t yearOffset(int32_t turn) const;
    static void readSeries(const std::string& text, TSeries& series);
    static std::string writeSeries(const TSeries& series);
    TSeries perTurn_;
    TSeries perYear_;
};
