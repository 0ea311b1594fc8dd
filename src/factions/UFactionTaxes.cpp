// How heavy each of the faction's taxes weighs on its classes, and the tax
// on its merchant shipping.
#include <array>
#include <cmath>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"

// Splits the range up to the faction's highest rate into thirds, with each bound belonging to the
// lower level. For a maximum of 30, rates up to 10 give 0, up to 20 give 1 and above that 2. A
// maximum of 0 with a rate of 0 gives 0.
int32_t TFaction::GetTaxBurdenLevel(int32_t code) {
    const double rate = GetTaxLevel(code), most = GetMaxTaxLevel(code);
    if (rate <= most / 3) return 0;
    return rate > 2 * most / 3 ? 2 : 1;
}

void TFaction::GetTaxContentEffects(TTaxContentMatrix& out) {
    int32_t levels[6];
    // The levels don't depend on the class, so they are found once per tax and then pick the
    // middle index of the table for the six classes.
    for (int32_t tax = 0; tax < 6; ++tax) levels[tax] = GetTaxBurdenLevel(tax);
    const auto& table = Settings().PopContentTaxMatrix;
    for (int32_t cls = 0; cls < 6; ++cls)
        for (int32_t tax = 0; tax < 6; ++tax) out[cls][tax] = table[cls][levels[tax]][tax];
}

int32_t TFaction::GetMaritimeTax() {
    // The exponent makes large fleets yield less per ship: 100 ships count as 63. At a tax level
    // of 20 that gives 12.6, rounded to 13. The floor of 0 keeps pow from getting a negative base,
    // which would give NaN.
    const int32_t ships = RoundHalfEven(std::pow(std::max(0, GetCommerceShipCount()), 0.9));
    const int32_t yield =
        RoundHalfEven(static_cast<double>(ships) * GetTaxLevel(taxMaritime) / 100);
    // Dividing the sum by 200 applies the average of the two percentages: 120 and 100 give 110
    // percent.
    return RoundHalfEven(static_cast<double>(yield) *
                         (static_cast<double>(GetModifierPerc80()) + GetModifierPerc81()) / 200);
}

void TFaction::GetPopulationTaxes(int32_t& censusNational, int32_t& censusColonial,
                                  int32_t& incomeColonial, int32_t& incomeNational) {
    // The results are zeroed first, so the early return and a tax with rate 0 leave valid zeros.
    censusNational = censusColonial = incomeColonial = incomeNational = 0;
    const int32_t census = GetTaxLevel(taxCensus), income = GetTaxLevel(taxIncome);
    if (census == 0 && income == 0) return;
    // By class, each region weighted by the faction's control there.
    std::array<int32_t, 6> national{}, colonial{};
    GetClassPopulations(national, false, false, true, false, true);
    GetClassPopulations(colonial, true, true, false, false, true);
    // Each class is rounded before it is summed, and its modifier is the first one plus the class
    // index. A rate of 10 on 200000 people with modifier 100 gives 100 * (0.1 * 200000 / 1000) =
    // 2000.
    auto yield = [&](int32_t rate, const std::array<int32_t, 6>& counts, int32_t firstModifier) {
        int64_t sum = 0;
        for (int32_t k = 0; k < 6; ++k)
            sum += RoundHalfEven(FM_GetFacModValue(firstModifier + k, -1) *
                                 (rate / 100.0 * counts[static_cast<size_t>(k)] / 1000));
        return Saturate32(sum);
    };
    if (census > 0) {
        censusNational = yield(census, national, 174);
        censusColonial = yield(census, colonial, 180);
    }
    if (income > 0) {
        incomeNational = yield(income, national, 174);
        incomeColonial = yield(income, colonial, 180);
    }
}
