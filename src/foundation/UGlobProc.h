// Small game procedures shared by the whole model: rounding, the game
// calendar, the 27-integer asset record, the UID counters and the search by
// UID, dice and random numbers. Colours and text tags, and the remaining
// game procedures, live in their own files behind this header.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

// "Rounded": to the nearest integer, halves to the even neighbour; values
// beyond the 32-bit range give its bounds, NaN gives 0.
int32_t RoundHalfEven(double x);
// The quotient num / den (den above 0) rounded the same way, exactly:
// for shares of large integer totals, which a double would blur.
int32_t RoundHalfEven(int64_t num, int64_t den);

// ---------------------------------------------------------------------------
// Calendar: 360-day years of twelve 30-day months.

struct TCalendar {
    int32_t TurnsPerYear = 12;  // 4, 12, 24 or 48
    int32_t DaysPerTurn = 30;   // 360 div max(4, TurnsPerYear)
};
TCalendar& Calendar();
// Sets the turns per year and the days per turn that follow from it.
void SetTurnsPerYear(int32_t turnsPerYear);
// The first year of the game (the setting "YearFirstTurn").
int32_t YearFirstTurn();

// dd/mm/yyyy (a "French" date) or dd.mm.yyyy, against yyyy/mm/dd.
bool IsFrenchDate(const std::string& text);
std::string ReorderFrenchDate(const std::string& text);
std::string NormalizeDate(const std::string& text);
// The turn of a yyyy/mm/dd date; 1 for a text of the wrong length.
int32_t DateToTurn(const std::string& date);

// ---------------------------------------------------------------------------
// The asset record: every cost, stock, production and reward of the game.

enum TAssetField : int32_t {
    afMoney = 0,
    afCapital,
    afSteel,
    afCoal,
    afGoods,
    afMinerals,
    afRare,
    afOil,
    afInflation,
    afDiplomat,
    afMorale,
    afVP,
    afConscript,
    afOfficer,
    afWarSupply,
    afSupply,
    afAmmo,
    afPower,
    afRailPool,
    afRiverPool,
    afDay,
    afEngagementPts,
    afForeignEntry,
    afPHAsset1,
    afPHAsset2,
    afPHAsset3,
    afPHAsset4,
};
constexpr int32_t AssetCount = 27;

struct TAssets {
    int32_t Money = 0, Capital = 0, Steel = 0, Coal = 0, Goods = 0, Minerals = 0, Rare = 0, Oil = 0,
            Inflation = 0, Diplomat = 0, Morale = 0, VP = 0, Conscript = 0, Officer = 0,
            WarSupply = 0, Supply = 0, Ammo = 0, Power = 0, RailPool = 0, RiverPool = 0, Day = 0,
            EngagementPts = 0, ForeignEntry = 0, PHAsset1 = 0, PHAsset2 = 0, PHAsset3 = 0,
            PHAsset4 = 0;

    // The field of that number (0..26); std::out_of_range otherwise.
    int32_t& operator[](int32_t index);
    int32_t operator[](int32_t index) const;
    friend bool operator==(const TAssets&, const TAssets&) = default;
};

void ClearAssets(TAssets& assets);
void AddAssets(TAssets& assets, const TAssets& other);
// Every field but Day becomes round(field x factor); Day too with days.
void ScaleAssets(TAssets& assets, bool days, double factor);
// The larger of each field; Day only with days, else 0.
TAssets MaxAssets(const TAssets& a, const TAssets& b, bool days);
bool AssetsAreZero(const TAssets& assets);
// round(value x (percent + 100) / 100).
int32_t AddPercent(int32_t value, int32_t percent);

// An entry of a faction's actor pool; the faction gives the fields their
// meaning.
struct TActorPoolRec {
    TAssets Assets;
    std::array<int32_t, 3> IntsA{};      // MaxUse, MaxChoices, ResetFreq
    std::array<std::string, 4> TextsA;   // ImageID, Title, MsgString, ToolString
    std::string TextE;                   // SubType
    std::array<int32_t, 3> IntsB{};      // Param1..Param3
    std::array<std::string, 11> TextsB;  // SParam1..3, then TextChoice/ToolChoice 1..4

    int32_t& MaxUse() { return IntsA[0]; }
    int32_t MaxUse() const { return IntsA[0]; }
    int32_t MaxChoices() const { return IntsA[1]; }
    int32_t ResetFreq() const { return IntsA[2]; }
    const std::string& Title() const { return TextsA[1]; }
    const std::string& MsgString() const { return TextsA[2]; }
    const std::string& SubType() const { return TextE; }
    int32_t Param(int32_t n) const { return IntsB[static_cast<size_t>(n - 1)]; }  // 1..3
    const std::string& SParam(int32_t n) const { return TextsB[static_cast<size_t>(n - 1)]; }
};

struct TComplexActor {
    std::string Name1, Name2;
    std::array<int32_t, 2> IntsA{};  // Count (requested), Active (carried out)
    std::array<std::string, 3> Texts;
    std::array<int32_t, 6> IntsB{};

    int32_t& Count() { return IntsA[0]; }
    int32_t Count() const { return IntsA[0]; }
    int32_t& Active() { return IntsA[1]; }
    int32_t Active() const { return IntsA[1]; }
};

void ClearActorPoolRec(TActorPoolRec& rec);
void ClearComplexActor(TComplexActor& actor);
// A cleared request of that count and those names.
TComplexActor MakeComplexActor(int32_t count, const std::string& name1 = "",
                               const std::string& name2 = "");

// ---------------------------------------------------------------------------
// UIDs: game UIDs for objects saved with a game, system UIDs for front-end
// objects. -1 means no UID, -2 asks for a new one.

struct TUIDCounters {
    int32_t cuUID = 1000001;    // the next game UID
    int32_t cuSysUID = 500001;  // the next system UID
    bool FreezeUIDs = false;    // while set, MakeGameUID neither registers nor hands out
    // Counts the restarts of the game UIDs: a UID taken under an earlier
    // count may be handed out again.
    uint32_t Generation = 0;
};
TUIDCounters& UIDCounters();

int32_t MakeGameUID(int32_t uid, bool check);
int32_t MakeSystemUID(int32_t uid);
// Game UIDs start again at 1000001 (a game is flushed).
void ResetGameUIDs();

// Binary search by UID over objects sorted by ascending UID: the index of
// an object with that UID, or -1. uidAt(i) gives the UID at position i.
int32_t FastFindBy(int32_t count, int32_t uid, int32_t (*uidAt)(const void*, int32_t),
                   const void* list);
int32_t FastFind(const TUIDObjectList& list, int32_t uid);
template <class T>
int32_t FastFind(const std::vector<T*>& list, int32_t uid) {
    return FastFindBy(
        static_cast<int32_t>(list.size()), uid,
        [](const void* l, int32_t i) -> int32_t {
            return (*static_cast<const std::vector<T*>*>(l))[static_cast<size_t>(i)]->UID;
        },
        &list);
}
template <class T>
int32_t FastFind(const std::vector<std::unique_ptr<T>>& list, int32_t uid) {
    return FastFindBy(
        static_cast<int32_t>(list.size()), uid,
        [](const void* l, int32_t i) -> int32_t {
            return (*static_cast<const std::vector<std::unique_ptr<T>>*>(l))[static_cast<size_t>(i)]
                ->UID;
        },
        &list);
}

// ---------------------------------------------------------------------------
// Dice and random numbers.
//
// The main generator: seed := seed x 134775813 + 1 (mod 2^32); a draw of
// range n is the upper 32 bits of seed x n. A game seeded from its saved
// seed repeats its draws exactly.

struct TRandomState {
    uint32_t RandSeed = 0;
    // The optional pre-rolled percentile table ("PRDices.ini").
    std::vector<int32_t> PreRolledDice;
    int32_t PreRolledIndex = -1;  // -1 while no table is loaded
    // The seed of SeededRandom, set by its callers before each use.
    uint32_t SeededRandomSeed = 0;
};
TRandomState& RandomState();

// Seeds the main generator from the performance counter.
void Randomize();
// One draw of range n: 0..n-1 (0 for n <= 0).
int32_t RandomInt(int32_t n);
// One draw as a real in [0, 1).
double RandomReal();

// 1..n; a pre-rolled value for a percentile roll while a table is loaded.
int32_t Dice(int32_t n, bool fromCounter = false);
void LoadPreRolledDice(const std::string& file);
// x rounded away from zero with the probability of its fraction.
int32_t RandomRound(double x);
// The number of successes of `trials` percentile rolls (Dice(100)) that
// each succeed at most `percent`, drawn at once from the game's generator:
// the same distribution as rolling them one by one, at a cost of one draw
// per 512 rolls plus the successes counted. Counts whose variance reaches 100
// are drawn from a corrected normal law instead, at a fixed cost of 12 draws.
int64_t RandomBinomial(int64_t trials, int32_t percent);
int32_t RandomSign();
// 0..range-1 from the separately seeded generator.
int32_t SeededRandom(int32_t range);

#if __has_include("foundation/UGlobProcColours.h")
#include "foundation/UGlobProcColours.h"
#endif
#if __has_include("foundation/UGlobProcGame.h")
#include "foundation/UGlobProcGame.h"
#endif
