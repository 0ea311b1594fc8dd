// How heavy each of the faction's taxes weighs on its classes, and the tax
// on its merchant shipping.
#include <cmath>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"

int32_t TFaction::GetTaxBurdenLevel(int32_t code) {
    const double rate = GetTaxLevel(code), most = GetMaxTaxLevel(code);
    if (rate <= most / 3) return 0;
    return rate > 2 * most / 3 ? 2 : 1;
}

void TFaction::GetTaxContentEffects(TTaxContentMatrix& out) {
    int32_t levels[6];
    for (int32_t tax = 0; tax < 6; ++tax) levels[tax] = GetTaxBurdenLevel(tax);
    const auto& table = Settings().PopContentTaxMatrix;
    for (int32_t cls = 0; cls < 6; ++cls)
        for (int32_t tax = 0; tax < 6; ++tax) out[cls][tax] = table[cls][levels[tax]][tax];
}

int32_t TFaction::GetMaritimeTax() {
    const int32_t ships = RoundHalfEven(std::pow(std::max(0, GetCommerceShipCount()), 0.9));
    const int32_t yield =
        RoundHalfEven(static_cast<double>(ships) * GetTaxLevel(taxMaritime) / 100);
    return RoundHalfEven(static_cast<double>(yield) *
                         (static_cast<double>(GetModifierPerc80()) + GetModifierPerc81()) / 200);
}
