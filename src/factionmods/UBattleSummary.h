// What one faction remembers of one battle: who fought where and when,
// what each side brought and lost, the postures and leaders, the chosen
// battle plans, captures, morale and victory-point changes, and the battle
// log. It accumulates while the battle runs (own = the owning faction,
// opposing = its enemy there) and travels as one line of text ("\xA4"
// between fields, "|" inside them) in battle messages, the regions'
// battle items, the report windows and replays.
//
// The summary owns the plans of its battle: reading a line never touches
// the plans of a battle being fought. The engine copies its chosen plans
// into every engaged faction's summary before the summaries are written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "factionmods/UBattleLog.h"
#include "factionmods/UBattlePlans.h"

class TModel;
class TSubUnit;

// Model UID and count pairs, kept in step.
using TBattleDoubleList = std::vector<std::pair<int32_t, int32_t>>;

// men, horses, guns, planes, armoured, other vehicles, ships, 3 reserved
using TBattleRecord = std::array<int32_t, 10>;

// The numbered values of the summary (the rows of its layout); the lists,
// texts and records are members of their own.
enum TBattleSummaryRow : int32_t {
    bsrOwnSupply = 8,
    bsrOppSupply,
    bsrOwnAmmo,
    bsrOppAmmo,
    bsrOwnStructure,
    bsrOppStructure,
    bsrOwnSurprise,
    bsrOppSurprise,
    bsrOwnForcedMarch,
    bsrOppForcedMarch,
    bsrOwnTrench,
    bsrOppTrench,
    bsrOwnCommander,
    bsrOppCommander,
    bsrWeather,
    bsrOwnStanceRetreats,
    bsrOppStanceRetreats,
    bsrOwnMaxRange,
    bsrOppMaxRange,
    bsrOwnCombatElements,
    bsrOppCombatElements,
    bsrOwnPenalised,
    bsrOppPenalised,
    bsrOwnFailedTQ,
    bsrOppFailedTQ,
    bsrOwnCaptured,
    bsrOppCaptured,
    bsrOwnDefending,
    bsrOppDefending,
    bsrOwnCrossing,
    bsrOppCrossing,
    bsrOwnLanding,
    bsrOppLanding,
    bsrOwnRandomShare,
    bsrOppRandomShare,
    bsrOwnRetreated,
    bsrOppRetreated,
    bsrOwnPosture,
    bsrOppPosture,
    bsrOwnPower,
    bsrOppPower,
    bsrHitsSufferedFire,
    bsrHitsInflictedFire,
    bsrHitsSufferedAssault,
    bsrHitsInflictedAssault,
    bsrRetreatReportLevel,  // 53, not saved
    bsrOwnRandomCount = 56,
    bsrOppRandomCount,  // not saved
    bsrOwnWind = 64,
    bsrOppWind,
    bsrOppWarSupplyCaptured,
    bsrOwnWarSupplyCaptured,
    bsrOppPrisoners,
    bsrOwnPrisoners,
    bsrOwnRouted,
    bsrOppRouted,
    bsrOwnVPChange,
    bsrOppVPChange,
    bsrOwnMoraleChange,
    bsrOppMoraleChange,
    bsrOwnMenStart,
    bsrOwnHorsesStart,
    bsrOwnGunsStart,
    bsrOwnMenLost,
    bsrOwnHorsesLost,
    bsrOwnGunsLost,
    bsrOppMenStart,
    bsrOppHorsesStart,
    bsrOppGunsStart,
    bsrOppMenLost,
    bsrOppHorsesLost,
    bsrOppGunsLost,
    bsrResult,
    bsrRegion,
    bsrOwnFaction,
    bsrOppFaction,
    bsrTurn,
    bsrViewX,
    bsrViewY,  // 94
    bsrRowCount
};

class TBattleSummary {
public:
    TBattleSummary();

    // Own start, opposing start, opposing fire loss, opposing assault
    // loss, own fire loss, own assault loss.
    std::array<TBattleDoubleList, 6> Lists;
    std::array<int32_t, bsrRowCount> Rows{};
    TBattleLog BattleLog;
    TBattlePlans Plans;
    // The commanding leader elements while the battle runs (not owned;
    // cleared by Reset).
    TSubUnit* OwnCommanderElement = nullptr;
    TSubUnit* OppCommanderElement = nullptr;
    // Derived by UnSerialize.
    std::vector<int32_t> OwnLeaders, OppLeaders, OwnLeadersLost, OppLeadersLost;
    std::vector<int32_t> OwnLeaderAbilities, OppLeaderAbilities;
    TBattleRecord OwnStart{}, OppStart{}, OwnLoss{}, OppLoss{};
    std::string OwnLeadersText, OppLeadersText;
    std::string OwnStartText, OppStartText, OwnLossText, OppLossText;
    std::array<std::string, 5> Reserved;
    // Counted while the battle runs, not saved: men, horses and guns of
    // routing elements cut down in an assault (taken by the enemy, and
    // captured from it), and morale points lost (less those won).
    std::array<int32_t, 3> TakenByEnemy{}, CapturedFromEnemy{};
    int32_t MoraleLost = 0;

    void Reset();

    // The values the battle's actions and outcome name, on their rows:
    // elements captured from and lost to the enemy, victory points won and
    // lost from leaders, the morale changes of both sides, war supply
    // (equipment) and conscripts (prisoners) lost to and taken from the
    // enemy, and the last round whose retreat was reported.
    int32_t& UnitsCaptured() { return Rows[bsrOwnCaptured]; }
    int32_t& UnitsLostToCapture() { return Rows[bsrOppCaptured]; }
    int32_t& VPWon() { return Rows[bsrOwnVPChange]; }
    int32_t& VPLost() { return Rows[bsrOppVPChange]; }
    int32_t& MoraleChange() { return Rows[bsrOwnMoraleChange]; }
    int32_t& OpponentMoraleChange() { return Rows[bsrOppMoraleChange]; }
    int32_t& EquipmentLost() { return Rows[bsrOppWarSupplyCaptured]; }
    int32_t& EquipmentTaken() { return Rows[bsrOwnWarSupplyCaptured]; }
    int32_t& ConscriptsLost() { return Rows[bsrOppPrisoners]; }
    int32_t& ConscriptsTaken() { return Rows[bsrOwnPrisoners]; }
    int32_t& LastReportedRound() { return Rows[bsrRetreatReportLevel]; }
    void AddOwnElement(const TSubUnit& element);
    void AddOppElement(const TSubUnit& element);
    void AddOwnModel(int32_t modelUID) { addTo(Lists[0], modelUID); }
    void AddOppModel(int32_t modelUID) { addTo(Lists[1], modelUID); }
    void AddOppLoss(int32_t modelUID, bool fire);
    void AddOwnLoss(int32_t modelUID, bool fire);
    // Returns the ship value added (hundredths of a ship).
    int32_t AddOwnCasualties(int32_t hits, const TModel& model);
    int32_t AddOppCasualties(int32_t hits, const TModel& model);

    std::string Serialize();
    // False, with the summary left as it was, when the text does not read.
    bool UnSerialize(const std::string& text);

    // The text of a ten-value record ("|" between values).
    static std::string RecordText(const TBattleRecord& record);

private:
    static void addTo(TBattleDoubleList& list, int32_t modelUID);
    static int32_t addCasualties(int32_t hits, const TModel& model, TBattleRecord& record,
                                 int32_t* men);
    int32_t addSideCasualties(int32_t hits, const TModel& model, bool own);
    // False when a list has an odd number of words.
    bool unSerialize(const std::string& text);
};
