// The computer player's economic budgets: how much of each merchandise
// the faction played may spend this turn on its forces and on the rest.
// The military share follows the threats, the wars, how full the force
// pools are and the rulers' imperialism, within 25..75 %.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "ai/UAIEngine.h"
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "platform/SysInfo.h"

namespace {

// Since the usage never leaves this range, neither the military nor the civilian factor in
// SplitAvailable falls below 25 percent.
constexpr int32_t MinMilitaryUsage = 25, MaxMilitaryUsage = 75;
// The force pools' fill (land and naval, each weighted by its build
// coefficient) moves the military share: emptier pools ask for more.
struct TPoolStep {
    // Inclusive upper bound of the fill, in percent.
    int32_t UpTo;
    int32_t Change;
};
// Must stay in ascending order of UpTo, because poolChange takes the first row that fits: a fill
// of 25 gives +50, 26 gives +25, 100 gives -10.
constexpr std::array<TPoolStep, 5> PoolSteps{
    {{25, 50}, {50, 25}, {99, 10}, {150, -10}, {250, -25}}};
constexpr int32_t OverfullPoolChange = -50;
// Imperialism 5 is neutral and each point away from it moves the usage by 5: 7 adds 10, 3 takes 10
// off.
constexpr int32_t ImperialismBase = 5, ImperialismFactor = 5;
// The share of the available amount a faction dares spend, by the
// merchandise's availability class 1..6 (class 0 spends it all).
constexpr std::array<int32_t, 7> ClassShare{100, 20, 33, 50, 65, 80, 90};
// Indexed by the same level as ClassShare, so both need seven entries in the same order.
constexpr const char* ClassKeys[] = {"strAvailNone",     "strAvailVeryLow", "strAvailLow",
                                     "strAvailAverage",  "strAvailHigh",    "strAvailVeryHigh",
                                     "strAvailPlentyful"};

int32_t roundPercent(double value, double percent) {
    return RoundHalfEven(value * percent / 100.0);
}

int32_t poolChange(int32_t fill) {
    for (const TPoolStep& s : PoolSteps)
        if (fill <= s.UpTo) return s.Change;
    return OverfullPoolChange;
}

}  // namespace

// Sums weighted threats, war status, pool fill and imperialism, and clamps only at the end. Land
// threat 40 at coefficient 60 and naval 20 at 40 give 32; a threatening war makes 62; pools filled
// 80 and 50 weigh 48 + 20 = 68, adding 10; imperialism 7 adds 10 more, and the 82 is cut to 75.
int32_t TAIEngine::GlobalMilitaryUsage(TFaction& faction) const {
    const TAIFactionGuide& guide = faction.AIGuide;
    int32_t usage = RoundHalfEven((static_cast<double>(guide.LandThreat) * guide.LandBuildCoeff +
                                   static_cast<double>(guide.NavalThreat) * guide.NavBuildCoeff) /
                                  100.0);
    // IsAtPeace is engine state that processSteps sets for the faction being run, so it must be
    // current before this is called.
    if (faction.IsAtWarThreatened())
        usage += 30;
    else if (!IsAtPeace || faction.IsAtPeaceThreatened())
        usage += 15;
    int32_t land = 0, naval = 0;
    faction.GetForcePoolFillRatios(land, naval);
    land = roundPercent(land, guide.LandBuildCoeff);
    naval = roundPercent(naval, guide.NavBuildCoeff);
    // A sum that wrapped to a negative number would pass for empty pools and raise the usage by
    // 50.
    usage += poolChange(SaturatingAdd(land, naval));
    usage += (faction.GetRulersImperialism() - ImperialismBase) * ImperialismFactor;
    return std::clamp(usage, MinMilitaryUsage, MaxMilitaryUsage);
}

// Stock 100, cost 20 and net 40 leave 100 available; level 3 halves it to 50. With militaryUsage
// 60 and globalUsage 50, Mil is 50 * 0.6 * 0.5 = 15 and Civ 50 * 0.4 * 0.5 = 10. The two factors
// multiply, so the shares need not add up to what is available.
TAIEngine::TBudgetShare TAIEngine::SplitAvailable(int32_t stock, int32_t cost, int32_t net,
                                                  int32_t level, int32_t militaryUsage,
                                                  int32_t globalUsage) {
    // Half the net change counts, whether gain or loss, and a negative cost counts as zero. The
    // sum runs in double, so large stocks cannot overflow.
    double available = static_cast<double>(stock) + net / 2 - std::max(0, cost);
    level = std::clamp(level, 0, 6);
    if (level > 0)
        available = RoundHalfEven(available * ClassShare[static_cast<size_t>(level)] / 100.0);
    TBudgetShare out;
    // A large net gain can lift the available amount above the stock, hence the cap. Heavy costs
    // can make the result negative; the caller drops such shares.
    out.Mil =
        std::min(stock, RoundHalfEven(available * militaryUsage / 100.0 * globalUsage / 100.0));
    out.Civ = std::min(stock, RoundHalfEven(available * (100 - militaryUsage) / 100.0 *
                                            (100 - globalUsage) / 100.0));
    return out;
}

bool TAIEngine::InitializeAdvancedEconomics(TFaction& faction) {
    MilSpend.Clear();
    CivSpend.Clear();
    // Factions of kind 3 succeed with both budgets empty.
    if (faction.GetKind() == 3) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering InitializeAdvancedEconomics (_IAE_)"});
    int step = 0;
    const bool done = Guarded("TAIEngine.InitializeAdvancedEconomics", step, false, [&] {
        faction.CalcTradeAreas();
        faction.CalcPopConsumption();
        faction.CalcPopBuyAllMarkets(0);
        faction.PowerUsage = faction.GetAllPowerUsage();
        step = 10;
        const int32_t ecoBase = faction.GetEconomicScale();
        AILog({"EcoBase", ecoBase});
        // Everything that may work works; producers of what is already
        // plentiful may rest. A person's faction (run only for its dumps)
        // keeps its structures and conversions as its player set them.
        const bool computer = faction.GetAILevel() != 0;
        if (computer) {
            faction.SwitchStructures(true, true, true, false);
            faction.IdleOverstockedProducers();
        }
        step = 20;
        const TMerchandises* mercs = GameDB().Merchandises.get();
        if (!mercs) return true;
        // For a person's faction food stays null, which skips the whole conversion block.
        if (const TMerchandise* food =
                computer ? mercs->GetByAttribute("*PreservedFood*") : nullptr) {
            TIntList sources;
            if (faction.Game && faction.Game->EcoModule)
                faction.Game->EcoModule->GetConvertibleMerchandises(food->UID, sources);
            // The stockpile level is a percentage of the economic scale: level 150 at scale 200
            // needs 300.
            const int32_t need = roundPercent(faction.GetStockpileLevel(food->UID), ecoBase);
            const bool enough = faction.GetResource(food->UID) >= need;
            // All sources switch together: conversion stops once the food stock meets the need,
            // otherwise each runs at its own maximum.
            for (int32_t m : sources) {
                const TMerchandise* def = mercs->At(m);
                faction.SetCurrentConversionPercentage(m,
                                                       enough || !def ? 0 : def->MaxConversionPerc);
            }
        }
        step = 30;
        TDoubleList costs, gains, net;
        faction.GetOverallBalance(costs, gains, net, false, true, true, true, false);
        faction.CalcResourcesLevels(true, false, false);
        step = 40;
        const int32_t usage = GlobalMilitaryUsage(faction);
        AILog({"_IAE_", faction.GetName(), "Global Military Usage:", usage, "%"});
        // The index m serves as merchandise number in the balance lists, the faction's resources
        // and both budgets, so gaps are skipped, not closed up.
        for (int32_t m = 0; m < mercs->Count(); ++m) {
            const TMerchandise* def = mercs->At(m);
            if (!def) continue;
            const int32_t stock = faction.GetResource(m);
            const int32_t cost = costs.GetValue(m);
            // Clamped here as well as in SplitAvailable, because the log line below indexes
            // ClassKeys with it.
            const int32_t level = std::clamp(faction.GetResourceLevel(m), 0, 6);
            const TBudgetShare share =
                SplitAvailable(stock, cost, net.GetValue(m), level, def->MilitaryUsage, usage);
            const int32_t mil = share.Mil, civ = share.Civ;
            AILog({"_IAE_", faction.GetName(), def->Name, "Stock", stock, "Expenses", cost,
                   "Availability", Localize(ClassKeys[level]), "Mil Spend", mil, "Civ Spend", civ});
            // Only positive amounts are entered, so a merchandise absent from a list has no budget
            // there.
            if (mil > 0) MilSpend.Add(m, mil);
            if (civ > 0) CivSpend.Add(m, civ);
        }
        return true;
    });
    AILog({"Ended InitializeAdvancedEconomics", ElapsedMs(started), "ms"});
    return done;
}
