// The calendar, the asset record, dice and random numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// Holds nothing but a log capture, so each test sets the first year, the turns per year and the
// seeds it depends on.
struct FreshDates {
    orbtest::LogCapture log;
};

// Pads to the ten characters that DateToTurn expects; an unpadded date would count as turn 1 and
// spoil the comparisons.
std::string dateText(int year, int month, int day) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", year, month, day);
    return buf;
}

// ---------------------------------------------------------------------------
// Calendar

TEST(DateToTurn, MonthlyAndWeeklyTurns) {
    FreshDates f;
    Settings().YearFirstTurn = 1861;
    SetTurnsPerYear(12);
    EXPECT_EQ(Calendar().DaysPerTurn, 30);
    // A year has 360 days in 30-day months, and the days since its start are divided by 30 and
    // rounded half to even. 1861/12/30 is day 359, and 359 / 30 rounds to 12, so it already counts
    // as turn 13, the first of 1862. Dates before the first year give turns of 0 or less.
    struct Case {
        const char* date;
        int32_t turn;
    } monthly[] = {
        {"1861/01/01", 1}, {"1861/03/01", 3},  {"1862/01/01", 13},
        {"1860/12/01", 0}, {"1861/01/16", 1},  // 0.5 rounds to 0
        {"1861/02/16", 3},                     // 1.5 rounds to 2
        {"1861/01/17", 2}, {"1861/12/30", 13},
    };
    for (const auto& c : monthly) EXPECT_EQ(DateToTurn(c.date), c.turn) << c.date;

    SetTurnsPerYear(48);
    EXPECT_EQ(Calendar().DaysPerTurn, 7);
    // With 48 turns the month is split into four, and its last days stay in the fourth: 1861/01/30
    // is 29 days in, which would round to a fifth turn, but it remains turn 4 and February opens
    // with turn 5.
    const Case weekly[] = {
        {"1861/01/01", 1}, {"1861/01/08", 2}, {"1861/01/22", 4},
        {"1861/01/30", 4}, {"1861/02/01", 5}, {"1862/01/01", 49},
    };
    for (const auto& c : weekly) EXPECT_EQ(DateToTurn(c.date), c.turn) << c.date;

    // Parts that are not numbers count as 0.
    SetTurnsPerYear(12);
    EXPECT_EQ(DateToTurn("1861/xx/01"), DateToTurn("1861/00/01"));
    EXPECT_TRUE(f.log.lines().empty());
}

TEST(DateToTurn, FirstDayOfEveryTurnReadsBackAcrossYears) {
    FreshDates f;
    Settings().YearFirstTurn = 1861;
    for (int32_t tpy : {4, 12, 24, 48}) {
        SetTurnsPerYear(tpy);
        const int32_t dpt = Calendar().DaysPerTurn;
        // Whole-number division: 360 / 48 is 7, not 7.5, which is why 48 turns need their own day
        // pattern below.
        EXPECT_EQ(dpt, 360 / tpy);
        for (int year = 1859; year <= 1863; ++year) {
            for (int32_t k = 1; k <= tpy; ++k) {
                int month, day;
                if (tpy == 48) {  // four turns a month, starting on days 1, 8, 15 and 22
                    month = (k - 1) / 4 + 1;
                    day = (k - 1) % 4 * 7 + 1;
                } else {
                    // Turns the day count into a date with 30-day months. With 4 turns of 90 days,
                    // turn 2 starts 90 days in, which is month 4, day 1.
                    int dayOfYear = (k - 1) * dpt;
                    month = dayOfYear / 30 + 1;
                    day = dayOfYear % 30 + 1;
                }
                // Turn 1 is the first turn of 1861, so earlier years run below it: turn 1 of 1859
                // at 12 turns a year is 1 - 24 = -23.
                const int32_t turn = k + (year - 1861) * tpy;
                EXPECT_EQ(DateToTurn(dateText(year, month, day)), turn)
                    << tpy << " " << dateText(year, month, day);
            }
            // Turns never go back within a year, and the year's last day is
            // no later than the next year's first turn.
            int32_t last = DateToTurn(dateText(year, 1, 1));
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= 30; ++day) {
                    int32_t t = DateToTurn(dateText(year, month, day));
                    EXPECT_GE(t, last);
                    last = t;
                }
            // Equality has to be allowed, because rounding can push the last day into the next
            // year: at 12 turns both 1861/12/30 and 1862/01/01 give 13.
            EXPECT_LE(last, DateToTurn(dateText(year + 1, 1, 1)));
        }
    }
}

TEST(DateToTurn, WrongLengthGivesTurnOne) {
    FreshDates f;
    Settings().YearFirstTurn = 1861;
    // The silent calls come before FullDebug is switched on, since the same bad date is logged
    // only in that mode. The result is 1 either way.
    EXPECT_EQ(DateToTurn("1861/1/1"), 1);
    EXPECT_EQ(DateToTurn(""), 1);
    EXPECT_TRUE(f.log.lines().empty());
    Settings().FullDebug = true;
    EXPECT_EQ(DateToTurn("1861/1/1"), 1);
    ASSERT_EQ(f.log.problems().size(), 1u);
    EXPECT_NE(f.log.problems()[0].find("[Error    ]  UGlobProc.DateToTurn"), std::string::npos);
    EXPECT_NE(f.log.problems()[0].find("wrong date length (expected 10) 1861/1/1"),
              std::string::npos);
}

TEST(NormalizeDate, FrenchAndDottedDates) {
    FreshDates f;
    // Day-first dates of full length are turned round and get slashes. A date that already starts
    // with the year keeps its dots, and a date of another length passes through as it is.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"01.05.1861", "1861/05/01"}, {"01/05/1861", "1861/05/01"}, {"1861/05/01", "1861/05/01"},
        {"1861.05.01", "1861.05.01"}, {"1/5/1861", "1/5/1861"},     {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeDate(c.in), c.out) << c.in;
    EXPECT_TRUE(IsFrenchDate("31/12/1999"));
    EXPECT_FALSE(IsFrenchDate("1999/12/31"));
    // The reordering keeps the separators it finds, here dashes; it does not turn them into
    // slashes.
    EXPECT_EQ(ReorderFrenchDate("31-12-1999"), "1999-12-31");
    EXPECT_EQ(ReorderFrenchDate("short"), "short");

    Settings().FullDebug = true;
    EXPECT_FALSE(IsFrenchDate("1/5/1861"));
    EXPECT_TRUE(f.log.contains("UGlobProc.IsFrenchDate"));
    EXPECT_EQ(ReorderFrenchDate("short"), "short");
    EXPECT_TRUE(f.log.contains("UGlobProc.DateToTurn"));
}

// ---------------------------------------------------------------------------
// Rounding and the asset record

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Values beyond the 32-bit range stop at its ends instead of wrapping, and a NaN, tested apart
    // because it equals nothing, gives 0.
    struct Case {
        double x;
        int32_t r;
    } cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {-0.5, 0},          {-1.5, -2},
                 {-2.5, -2}, {2.49, 2}, {2.51, 3}, {1e300, INT32_MAX}, {-1e300, INT32_MIN},
                 {0, 0},     {-0.4, 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.r) << c.x;
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

// The exact quotient: halves to even on both signs, and a numerator past
// 2^53, where a double has already lost the unit that decides the rounding.
TEST(RoundHalfEven, IntegerQuotientsRoundExactly) {
    // 1000 times 2^45 is close to 2^55, where neighbouring doubles lie 4 apart. The quotient
    // 1000.5 goes to the even 1000, while one unit more in the numerator must give 1001, which a
    // division in doubles would miss.
    constexpr int64_t big = int64_t{1} << 45;
    struct Case {
        int64_t num, den;
        int32_t r;
    } cases[] = {{5, 2, 2},
                 {7, 2, 4},
                 {-5, 2, -2},
                 {-7, 2, -4},
                 {7, 4, 2},
                 {-7, 4, -2},
                 {-3, 4, -1},
                 {0, 9, 0},
                 {INT64_MAX, 1, INT32_MAX},
                 {INT64_MIN, 1, INT32_MIN},
                 {5, 0, 0},
                 {1000 * big + big / 2, big, 1000},
                 {1000 * big + big / 2 + 1, big, 1001}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.num, c.den), c.r) << c.num << "/" << c.den;
}

TEST(Assets, FieldOrderAndArithmetic) {
    TAssets a;
    // Writes through the index and reads through the named field, which ties the order of the
    // fields to the index constants. Moving a field breaks these lines.
    a[afDay] = 5;
    a[0] = 3;
    EXPECT_EQ(a.Day, 5);
    EXPECT_EQ(a.Money, 3);
    a[26] = 1;
    EXPECT_EQ(a.PHAsset4, 1);
    EXPECT_EQ(a[afRailPool], a.RailPool);
    // Index 26 is the last valid one; both ends are checked, so a negative index has to throw as
    // well.
    EXPECT_THROW(a[27], std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);

    TAssets s = a;
    // The flag decides whether Day takes part: with false it stays 5 while the other fields are
    // scaled.
    ScaleAssets(s, false, 0.5);
    EXPECT_EQ(s.Money, 2);  // 1.5 rounds to 2
    EXPECT_EQ(s.Day, 5);
    EXPECT_EQ(s.PHAsset4, 0);  // 0.5 rounds to 0
    // Starts again from the unscaled record, as scaling works in place and a second pass would
    // halve values already halved.
    s = a;
    ScaleAssets(s, true, 0.5);
    EXPECT_EQ(s.Day, 2);  // 2.5 rounds to 2

    TAssets z;
    EXPECT_TRUE(AssetsAreZero(z));
    z.PHAsset4 = 1;
    EXPECT_FALSE(AssetsAreZero(z));

    TAssets b;
    b.Money = 7;
    b.Day = 9;
    b.Steel = -4;
    // With the flag off, Day is left at 0 in the result instead of becoming the larger of 5 and 9.
    // Steel is compared with the untouched 0 of the other record, so -4 loses.
    TAssets m = MaxAssets(a, b, false);
    EXPECT_EQ(m.Money, 7);
    EXPECT_EQ(m.Steel, 0);
    EXPECT_EQ(m.Day, 0);
    EXPECT_EQ(MaxAssets(a, b, true).Day, 9);

    // Adds into the first record, and Day is included without any flag: 9 + 5 = 14.
    AddAssets(b, a);
    EXPECT_EQ(b.Money, 10);
    EXPECT_EQ(b.Day, 14);
    ClearAssets(b);
    EXPECT_TRUE(AssetsAreZero(b));

    EXPECT_EQ(AddPercent(50, 10), 55);
    // 5 less 50 percent is 2.5 and 3 less 50 percent is 1.5; both go to the even 2.
    EXPECT_EQ(AddPercent(5, -50), 2);
    EXPECT_EQ(AddPercent(3, -50), 2);
    EXPECT_EQ(AddPercent(-7, 0), -7);
}

TEST(Assets, ActorRecordsClear) {
    TActorPoolRec r;
    // Fills fields of different kinds first, so a clear that leaves one of them alone is caught.
    r.Assets.Money = 5;
    r.TextsA[2] = "x";
    r.TextsB[10] = "y";
    r.IntsB[1] = 4;
    ClearActorPoolRec(r);
    EXPECT_TRUE(AssetsAreZero(r.Assets));
    // A cleared record is not all zeros: the middle number returns to 1 and TextE to the word
    // NULL.
    EXPECT_EQ(r.IntsA, (std::array<int32_t, 3>{0, 1, 0}));
    EXPECT_EQ(r.TextE, "NULL");
    EXPECT_EQ(r.TextsA[2], "");
    EXPECT_EQ(r.TextsB[10], "");
    EXPECT_EQ(r.IntsB[1], 0);

    TComplexActor c;
    c.Name1 = "a";
    c.IntsB[5] = 3;
    c.Texts[1] = "z";
    ClearComplexActor(c);
    EXPECT_EQ(c.Name1, "");
    EXPECT_EQ(c.IntsB[5], 0);
    EXPECT_EQ(c.Texts[1], "");
}

// ---------------------------------------------------------------------------
// Dice and random numbers

TEST(Generator, SeededSequenceIsPinned) {
    FreshDates f;
    RandomState().RandSeed = 12345;
    std::vector<int32_t> got;
    // The order and the ranges of the draws belong to the expected list, because each draw moves
    // the seed on. A change to the generator's arithmetic or to the number of draws shows up here.
    for (int32_t n : {100, 6, 1000000, 2, 100}) got.push_back(RandomInt(n));
    EXPECT_EQ(got, (std::vector<int32_t>{38, 1, 79735, 1, 63}));

    // Dice adds one to a draw.
    RandomState().RandSeed = 12345;
    EXPECT_EQ(Dice(100), 39);
    EXPECT_EQ(Dice(6), 2);
    RandomState().RandSeed = 12345;
    EXPECT_EQ(RandomSign(), RandomInt(2) == 0 ? -1 : 1);
}

TEST(Dice, RangesAndBadArguments) {
    FreshDates f;
    RandomState().RandSeed = 1;
    for (int i = 0; i < 1000; ++i) {
        int32_t d = Dice(6);
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 6);
        // The second argument must not change the range of the roll.
        int32_t c = Dice(6, true);
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 6);
    }
    EXPECT_TRUE(f.log.lines().empty());
    // A die without sides gives 1 and logs a problem each time, while a one-sided die below is
    // valid.
    EXPECT_EQ(Dice(0), 1);
    EXPECT_EQ(Dice(-5, true), 1);
    EXPECT_EQ(f.log.problems().size(), 2u);
    EXPECT_EQ(Dice(1), 1);
}

TEST(PreRolledDice, TableRollsAdvanceByADraw) {
    FreshDates f;
    RandomState().RandSeed = 777;
    LoadPreRolledDice(orbtest::fixture("classes/dice_good/PRDices.ini"));
    const auto& table = RandomState().PreRolledDice;
    ASSERT_EQ(table.size(), 13u);
    EXPECT_EQ(RandomState().PreRolledIndex, 0);
    EXPECT_EQ(table[0], 17);
    EXPECT_EQ(table[3], 250);
    EXPECT_EQ(table[5], -3);
    EXPECT_GE(table[2], 1);  // "abc": a random 1..99
    EXPECT_LE(table[2], 99);
    EXPECT_GE(table[4], 1);  // empty line
    EXPECT_LE(table[4], 99);

    // Every line used up one draw of the generator.
    uint32_t seed = 777;
    // The same step as the generator, wrapping at 32 bits. It runs 13 times, once per line of the
    // file, so lines holding a plain number use up a draw too.
    for (int i = 0; i < 13; ++i) seed = seed * 134775813u + 1u;
    EXPECT_EQ(RandomState().RandSeed, seed);

    // Replay the moves with the same generator.
    for (int roll = 0; roll < 200; ++roll) {
        // Copies the whole state so the roll can be replayed from the same seed and position; the
        // copy taken after the roll is put back at the end of the pass to let the sequence go on.
        const TRandomState before = RandomState();
        const int32_t got = Dice(100);
        const TRandomState after = RandomState();
        RandomState() = before;
        // A roll moves 1 to 10 entries ahead. From entry 8 of the 13, a step of 3 lands on entry
        // 11, and a step of 6 would reach 14 and run off the end.
        int64_t idx = before.PreRolledIndex + RandomInt(10) + 1;
        // Past the end a second draw picks a fresh start among entries 1 to 10, so entry 0 is
        // never rolled.
        if (idx >= static_cast<int64_t>(table.size())) idx = RandomInt(10) + 1;
        ASSERT_NE(idx, 0);
        ASSERT_EQ(got, table[static_cast<size_t>(idx)]);
        ASSERT_EQ(after.PreRolledIndex, idx);
        // Equal seeds show that the roll used exactly as many draws as the replay, one normally
        // and two after running off the end.
        ASSERT_EQ(after.RandSeed, RandomState().RandSeed);
        RandomState() = after;
    }
    // Other ranges still come from the generator.
    RandomState().RandSeed = 5;
    int32_t d99 = Dice(99);
    RandomState().RandSeed = 5;
    EXPECT_EQ(d99, RandomInt(99) + 1);
    EXPECT_TRUE(f.log.lines().empty());
}

TEST(PreRolledDice, ShortOrBadTablesAreIgnored) {
    FreshDates f;
    LoadPreRolledDice(orbtest::fixture("classes/dice_short/PRDices.ini"));
    // An index of -1 together with an empty table marks that no dice are loaded.
    EXPECT_EQ(RandomState().PreRolledIndex, -1);
    EXPECT_TRUE(RandomState().PreRolledDice.empty());
    EXPECT_TRUE(f.log.contains("Dice & sysPreRolledDices: too short array of dices"));

    // Emptied between loads so that each message found below comes from the load just before it.
    f.log.clear();
    LoadPreRolledDice(orbtest::fixture("classes/dice_bad/PRDices.ini"));
    EXPECT_EQ(RandomState().PreRolledIndex, -1);
    EXPECT_TRUE(f.log.contains("UGlobProc.LoadPreRolledDice"));
    // "1-2" makes the load fail, whereas "abc" and an empty line in the good file were replaced by
    // random rolls.
    EXPECT_TRUE(f.log.contains("'1-2' is not a valid integer value"));

    f.log.clear();
    LoadPreRolledDice(orbtest::fixture("classes/missing/PRDices.ini"));
    EXPECT_EQ(RandomState().PreRolledIndex, -1);
    EXPECT_FALSE(f.log.problems().empty());

    // Without a table a percentile roll is a plain draw.
    RandomState().RandSeed = 9;
    int32_t d = Dice(100);
    RandomState().RandSeed = 9;
    EXPECT_EQ(d, RandomInt(100) + 1);
}

TEST(RandomRound, RoundsAwayWithTheFractionsChance) {
    FreshDates f;
    // The chance is the fraction in percent, and the high value lies further from zero: -2.3
    // becomes -3 for about 30 rolls in 100 and -2 otherwise.
    struct Case {
        double x;
        int32_t low, high, percent;  // high when the roll is at most percent
    } cases[] = {
        {3.0, 3, 3, 0}, {2.5, 2, 3, 50}, {-0.5, 0, -1, 50}, {2.3, 2, 3, 30}, {-2.3, -2, -3, 30}};
    for (const auto& c : cases) {
        for (uint32_t seed = 0; seed < 300; ++seed) {
            RandomState().RandSeed = seed;
            int32_t r = RandomRound(c.x);
            // Going back to the seed repeats the roll that RandomRound made. This is enough only
            // while no dice table is loaded, since a table roll also depends on the position in
            // the table.
            RandomState().RandSeed = seed;
            int32_t roll = Dice(100);
            // The fraction in percent as the routine computes it.
            double frac = std::fabs((c.x - std::trunc(c.x)) * 100);
            ASSERT_EQ(r, roll > frac ? c.low : c.high) << c.x << " " << seed;
            // A roll equal to the percentage is left out, because the fraction is not exact in
            // binary: for 2.3 it comes to slightly less than 30, so a roll of 30 already gives the
            // low value.
            if (roll != c.percent) {
                ASSERT_EQ(r, roll < c.percent ? c.high : c.low) << c.x;
            }
        }
    }
}

TEST(SeededRandom, RepeatsAndSpansLargeRanges) {
    FreshDates f;
    // The pinned seeds include one above INT32_MAX, so treating the seed as a signed number would
    // show. A range of 1 leaves 0 as the sole result.
    struct Case {
        uint32_t seed;
        int32_t range, value;
    } cases[] = {{2024, 100000, 2046},
                 {4000000000u, 100000, 94456},
                 {4000000000u, 7, 6},
                 {4000000000u, 1, 0}};
    for (const auto& c : cases) {
        RandomState().SeededRandomSeed = c.seed;
        EXPECT_EQ(SeededRandom(c.range), c.value) << c.seed << " " << c.range;
    }
    // Remembered to prove that the calls below draw from their own seed and leave the main
    // sequence where it was.
    uint32_t main = RandomState().RandSeed;
    for (uint32_t seed = 0; seed < 1000; seed += 37) {
        RandomState().SeededRandomSeed = seed;
        int32_t a = SeededRandom(1000000);
        RandomState().SeededRandomSeed = seed;
        EXPECT_EQ(SeededRandom(1000000), a);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 1000000);
        RandomState().SeededRandomSeed = seed;
        EXPECT_EQ(SeededRandom(1), 0);
    }
    EXPECT_EQ(RandomState().RandSeed, main);  // the main generator is not touched
}

}  // namespace
