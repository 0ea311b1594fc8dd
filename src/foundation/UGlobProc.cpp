#include "foundation/UGlobProc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"

namespace {

bool fullDebugDates() {
    return Settings().FullDebug;
}

const std::string WrongDateLength = "wrong date length (expected 10)";

void logDateLength(const char* where, const std::string& text) {
    if (fullDebugDates())
        AddToLog({where, WrongDateLength, text}, lsError, loPadFirst, MainChannel);
}

}  // namespace

int32_t RoundHalfEven(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    double f = std::floor(x);
    double diff = x - f;
    double r;
    if (diff > 0.5)
        r = f + 1;
    else if (diff < 0.5)
        r = f;
    else
        r = std::fmod(f, 2.0) == 0 ? f : f + 1;
    return static_cast<int32_t>(r);
}

int32_t RoundHalfEven(int64_t num, int64_t den) {
    if (den <= 0) return 0;
    int64_t q = num / den, r = num % den;
    if (r < 0) {  // floor, so that the remainder lies in 0 .. den - 1
        --q;
        r += den;
    }
    // r <= den - 1, so r and den - r cannot overflow.
    if (r > den - r || (r == den - r && q % 2 != 0)) ++q;
    return Saturate32(q);
}

// ---------------------------------------------------------------------------
// Calendar

TCalendar& Calendar() {
    return plat::Global<TCalendar>();
}

void SetTurnsPerYear(int32_t turnsPerYear) {
    TCalendar& c = Calendar();
    c.TurnsPerYear = turnsPerYear;
    c.DaysPerTurn = 360 / std::max(4, turnsPerYear);
}

int32_t YearFirstTurn() {
    return Settings().YearFirstTurn;
}

bool IsFrenchDate(const std::string& text) {
    if (text.size() != 10) {
        logDateLength("UGlobProc.IsFrenchDate", text);
        return false;
    }
    return text.find('/') == 2;
}

std::string ReorderFrenchDate(const std::string& text) {
    if (text.size() != 10) {
        // The system names the date routine here.
        logDateLength("UGlobProc.DateToTurn", text);
        return text;
    }
    return text.substr(6, 4) + text[2] + text.substr(3, 2) + text[5] + text.substr(0, 2);
}

std::string NormalizeDate(const std::string& text) {
    std::string copy = text;
    ReplaceChar(copy, '.', '/');
    if (IsFrenchDate(copy)) return ReorderFrenchDate(copy);
    return text;
}

int32_t DateToTurn(const std::string& date) {
    if (date.size() != 10) {
        logDateLength("UGlobProc.DateToTurn", date);
        return 1;
    }
    int32_t day = StrToIntSafe(date.substr(8, 2), true, 0);
    int32_t month = StrToIntSafe(date.substr(5, 2), true, 0);
    int32_t year = StrToIntSafe(date.substr(0, 4), true, 0);
    const TCalendar& c = Calendar();
    int32_t daysPerTurn = std::max(1, c.DaysPerTurn);
    int32_t turn;
    if (daysPerTurn == 7) {
        turn = (std::min(day, 22) - 1) / 7 + 1 + (month - 1) * 4;
    } else {
        double days = static_cast<double>(day) + (static_cast<double>(month) - 1) * 30 - 1;
        turn = RoundHalfEven(days / daysPerTurn) + 1;
    }
    return turn + (year - YearFirstTurn()) * c.TurnsPerYear;
}

// ---------------------------------------------------------------------------
// Asset record

namespace {
constexpr int32_t TAssets::*AssetFields[AssetCount] = {
    &TAssets::Money,     &TAssets::Capital,       &TAssets::Steel,        &TAssets::Coal,
    &TAssets::Goods,     &TAssets::Minerals,      &TAssets::Rare,         &TAssets::Oil,
    &TAssets::Inflation, &TAssets::Diplomat,      &TAssets::Morale,       &TAssets::VP,
    &TAssets::Conscript, &TAssets::Officer,       &TAssets::WarSupply,    &TAssets::Supply,
    &TAssets::Ammo,      &TAssets::Power,         &TAssets::RailPool,     &TAssets::RiverPool,
    &TAssets::Day,       &TAssets::EngagementPts, &TAssets::ForeignEntry, &TAssets::PHAsset1,
    &TAssets::PHAsset2,  &TAssets::PHAsset3,      &TAssets::PHAsset4,
};
}  // namespace

int32_t& TAssets::operator[](int32_t index) {
    if (index < 0 || index >= AssetCount)
        throw std::out_of_range("Asset index out of bounds (" + std::to_string(index) + ")");
    return this->*AssetFields[index];
}

int32_t TAssets::operator[](int32_t index) const {
    if (index < 0 || index >= AssetCount)
        throw std::out_of_range("Asset index out of bounds (" + std::to_string(index) + ")");
    return this->*AssetFields[index];
}

void ClearAssets(TAssets& assets) {
    assets = TAssets{};
}

void AddAssets(TAssets& assets, const TAssets& other) {
    for (auto field : AssetFields) assets.*field += other.*field;
}

void ScaleAssets(TAssets& assets, bool days, double factor) {
    for (auto field : AssetFields) {
        if (field == &TAssets::Day && !days) continue;
        assets.*field = RoundHalfEven(static_cast<double>(assets.*field) * factor);
    }
}

TAssets MaxAssets(const TAssets& a, const TAssets& b, bool days) {
    TAssets r;
    for (auto field : AssetFields) r.*field = std::max(a.*field, b.*field);
    if (!days) r.Day = 0;
    return r;
}

bool AssetsAreZero(const TAssets& assets) {
    for (auto field : AssetFields)
        if (assets.*field != 0) return false;
    return true;
}

int32_t AddPercent(int32_t value, int32_t percent) {
    int32_t product = value * (percent + 100);  // 32-bit, as callers keep it
    return RoundHalfEven(static_cast<double>(product) / 100.0);
}

void ClearActorPoolRec(TActorPoolRec& rec) {
    ClearAssets(rec.Assets);
    rec.IntsA = {0, 1, 0};
    for (auto& t : rec.TextsA) t.clear();
    rec.TextE = "NULL";
    rec.IntsB = {0, 0, 0};
    for (auto& t : rec.TextsB) t.clear();
}

TComplexActor MakeComplexActor(int32_t count, const std::string& name1, const std::string& name2) {
    TComplexActor a;
    ClearComplexActor(a);
    a.Name1 = name1;
    a.Name2 = name2;
    a.Count() = count;
    return a;
}

void ClearComplexActor(TComplexActor& actor) {
    actor.Name1.clear();
    actor.Name2.clear();
    for (auto& t : actor.Texts) t.clear();
    actor.IntsA.fill(0);
    actor.IntsB.fill(0);
}

// ---------------------------------------------------------------------------
// UIDs

TUIDCounters& UIDCounters() {
    return plat::Global<TUIDCounters>();
}

void ResetGameUIDs() {
    UIDCounters().cuUID = 1000001;
    ++UIDCounters().Generation;
}

int32_t MakeGameUID(int32_t uid, bool check) {
    TUIDCounters& c = UIDCounters();
    if (uid == -1 || c.FreezeUIDs) return uid;
    if (check && uid >= 0 && uid < c.cuUID) {
        AddToLog({"UGlobProc", "Make Game UID, the UID is lower than the current usable UID:", uid,
                  "cuUID", c.cuUID},
                 lsCritical, loNone, MainChannel);
        uid = -2;
    }
    if (uid >= c.cuUID) {
        // The largest value cannot be registered: the counter would pass
        // the 32-bit range. It stays unregistered, and since the counter
        // never hands it out, it cannot be given twice.
        if (uid == INT32_MAX) {
            AddToLog({"UGlobProc", "Make Game UID, the stored UID is too high to register:", uid},
                     lsError, loNone, MainChannel);
            return uid;
        }
        c.cuUID = uid + 1;
        return uid;
    }
    if (uid == -2) {
        if (c.cuUID == INT32_MAX) {
            AddToLog({"UGlobProc", "Make Game UID, no game UID left:", c.cuUID}, lsError, loNone,
                     MainChannel);
            return -1;
        }
        int32_t result = c.cuUID++;
        if (result == 2147482646)
            AddToLog({"UGlobProc", "Make Game UID will stall within minutes!"}, lsWarning, loNone,
                     MainChannel);
        return result;
    }
    return uid;
}

int32_t MakeSystemUID(int32_t uid) {
    if (uid != -2) return uid;
    TUIDCounters& c = UIDCounters();
    if (c.cuSysUID == INT32_MAX) {
        AddToLog({"UGlobProc", "Make System UID, no system UID left:", c.cuSysUID}, lsError, loNone,
                 MainChannel);
        return -1;
    }
    int32_t result = c.cuSysUID++;
    if (c.cuSysUID == 999000)
        AddToLog({"UGlobProc", "Make System UID is coming within higher limit!"}, lsWarning, loNone,
                 MainChannel);
    return result;
}

int32_t FastFindBy(int32_t count, int32_t uid, int32_t (*uidAt)(const void*, int32_t),
                   const void* list) {
    if (count <= 0) return -1;
    int32_t low = 0, high = count - 1;
    int32_t probes = 0;
    while (high >= low) {
        if (++probes > 10000) {
            AddToLog({"FastFind", "Erroneous logic in Fast Find method"}, lsCritical, loNone,
                     MainChannel);
            return -1;
        }
        int32_t mid = low + (high - low) / 2;
        int32_t found = uidAt(list, mid);
        if (found == uid) return mid;
        if (found < uid)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return -1;
}

int32_t FastFind(const TUIDObjectList& list, int32_t uid) {
    return FastFindBy(
        list.Count(), uid,
        [](const void* l, int32_t i) -> int32_t {
            return static_cast<const TUIDObjectList*>(l)->Objects()[static_cast<size_t>(i)]->UID;
        },
        &list);
}

// ---------------------------------------------------------------------------
// Dice and random numbers

TRandomState& RandomState() {
    return plat::Global<TRandomState>();
}

void Randomize() {
    RandomState().RandSeed = static_cast<uint32_t>(static_cast<uint64_t>(plat::perfCounter()));
}

namespace {
uint32_t nextSeed() {
    uint32_t& seed = RandomState().RandSeed;
    seed = seed * 134775813u + 1u;
    return seed;
}
}  // namespace

int32_t RandomInt(int32_t n) {
    uint32_t seed = nextSeed();
    if (n <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(seed) * static_cast<uint32_t>(n)) >> 32);
}

double RandomReal() {
    return static_cast<double>(nextSeed()) / 4294967296.0;
}

int32_t Dice(int32_t n, bool fromCounter) {
    if (n <= 0) {
        AddToLog({"Dice", "Invalid range of the dice:", n}, lsError, loPadFirst, MainChannel);
        return 1;
    }
    if (fromCounter) {
        uint64_t counter = static_cast<uint64_t>(plat::perfCounter());
        return static_cast<int32_t>(counter % static_cast<uint64_t>(n)) + 1;
    }
    TRandomState& s = RandomState();
    if (s.PreRolledIndex != -1 && n == 100 && !s.PreRolledDice.empty()) {
        // The table moves on by 1 to 10 places, drawn from the generator so
        // that a seeded game repeats its rolls.
        const int32_t length = static_cast<int32_t>(s.PreRolledDice.size());
        int64_t next = static_cast<int64_t>(s.PreRolledIndex) + RandomInt(10) + 1;
        if (next < 0 || next >= length) next = RandomInt(10) + 1;
        // A loaded table holds more than 10 values, so the restart is in
        // range; the check keeps an index that a caller set by hand safe.
        if (next >= length) next = length - 1;
        s.PreRolledIndex = static_cast<int32_t>(next);
        return s.PreRolledDice[static_cast<size_t>(next)];
    }
    return RandomInt(n) + 1;
}

void LoadPreRolledDice(const std::string& file) {
    int step = 0;
    GuardedVoid("UGlobProc.LoadPreRolledDice", step, [&] {
        plat::TStringList lines;
        step = 10;
        if (!lines.LoadFromFile(file)) {
            AddToLog({"UGlobProc.LoadPreRolledDice", "Unable to read", file}, lsError, loPadFirst,
                     MainChannel);
            return;
        }
        step = 20;
        std::vector<int32_t> table;
        table.reserve(static_cast<size_t>(lines.Count()));
        for (const auto& line : lines.Lines()) {
            int32_t fallback = Dice(99, false);
            table.push_back(StrToIntSafe(line, false, fallback));
        }
        step = 30;
        // A percentile roll moves up to 10 places from the start, so a table
        // of 10 values or fewer would be read past its end: it is ignored.
        if (table.size() <= 10) {
            AddToLog({"UGlobProc.LoadPreRolledDice",
                      "Dice & sysPreRolledDices: too short array of dices", file,
                      static_cast<int32_t>(table.size())},
                     lsError, loPadFirst, MainChannel);
            return;
        }
        TRandomState& s = RandomState();
        s.PreRolledDice = std::move(table);
        s.PreRolledIndex = 0;
    });
}

int32_t RandomRound(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    double a = std::trunc(x);
    double f = (x - a) * 100.0;
    int32_t d = Dice(100, false);
    int32_t whole = static_cast<int32_t>(a);
    if (static_cast<double>(d) > std::fabs(f)) return whole;
    return f >= 0 ? whole + 1 : whole - 1;
}

namespace {

// From this variance up (a spread of at least 10 successes) a count is drawn
// from a corrected normal law instead of walking the rolls. There the law
// below differs from the exact one by about 0.03 % in total variation,
// beneath what 400,000 draws can tell apart; under it the walk stays cheap,
// at most some 200 steps and 20 blocks, since a percent is at least 1.
constexpr double BinomialNormalVariance = 100.0;

// The successes of `trials` rolls that each succeed with p (p <= 1/2, q = 1 - p),
// at the cost of 12 draws whatever the count. The sum of 12 uniforms less 6 has
// mean 0 and variance 1 but tails slightly too thin (excess kurtosis -1/10); a
// cubic term makes it normal to a few parts in 10,000, and a quadratic one gives
// the count the binomial's skew (q - p) / sd. Every step is exact or exactly
// rounded on every platform: the sum of the draws is exact (multiples of 2^-32
// below 8), products, quotients and sqrt are correctly rounded, and each
// product that meets an addition does so inside std::fma, itself rounded once,
// so no compiler can fuse it differently.
int64_t binomialNormal(int64_t trials, double p, double q) {
    double z = -6.0;
    for (int i = 0; i < 12; ++i) z += RandomReal();
    const double w = z + z * std::fma(z, z, -3.0) / 240.0;
    const double mean = static_cast<double>(trials) * p;
    const double sd = std::sqrt(mean * q);
    const double x = std::fma(sd, w, mean) + (q - p) * std::fma(w, w, -1.0) / 6.0;
    const double k = std::floor(x + 0.5);
    if (k <= 0) return 0;
    const double top = static_cast<double>(trials);
    if (k >= top) return trials;
    return static_cast<int64_t>(k);
}

}  // namespace

int64_t RandomBinomial(int64_t trials, int32_t percent) {
    if (trials <= 0 || percent <= 0) return 0;
    if (percent >= 100) return trials;
    // Counted on the rarer side, in blocks small enough that the chance of
    // no success in a block stays far from underflow; only products and
    // quotients, so every platform walks the same numbers.
    const bool flip = percent > 50;
    const double p = (flip ? 100 - percent : percent) / 100.0;
    const double q = 1.0 - p;
    if (static_cast<double>(trials) * p * q >= BinomialNormalVariance) {
        const int64_t successes = binomialNormal(trials, p, q);
        return flip ? trials - successes : successes;
    }
    const double ratio = p / q;
    constexpr int64_t Block = 512;
    auto power = [q](int64_t m) {
        double r = 1.0;
        for (int64_t i = 0; i < m; ++i) r *= q;
        return r;
    };
    const double fullBlockNone = power(Block);
    int64_t successes = 0;
    for (int64_t left = trials; left > 0; left -= Block) {
        const int64_t m = std::min(left, Block);
        // Inversion: walk the block's distribution from 0 successes up
        // until the uniform draw is spent.
        double pmf = m == Block ? fullBlockNone : power(m);
        double u = RandomReal();
        int64_t k = 0;
        while (k < m && u >= pmf) {
            u -= pmf;
            pmf = pmf * ratio * static_cast<double>(m - k) / static_cast<double>(k + 1);
            ++k;
        }
        successes += k;
    }
    return flip ? trials - successes : successes;
}

int32_t RandomSign() {
    return RandomInt(2) == 0 ? -1 : 1;
}

int32_t SeededRandom(int32_t range) {
    uint32_t& seed = RandomState().SeededRandomSeed;
    seed = seed * 1664525u + 1013904223u;
    // In 64 bits: ranges above 65535 would overflow a 32-bit product.
    int64_t product = static_cast<int64_t>(seed >> 16) * static_cast<int64_t>(range);
    return static_cast<int32_t>(product / 65536);
}
