// The last economic phases before the days: merchant fleets earn a fee for
// carrying what their trade areas produce, and the population pays census,
// income and maritime taxes whose burden moves each class's contentment.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The "Ended" line of a fee or tax phase, with its time.
void endedLine(THost& host, const char* name) {
    // Callers must have started the psEconomyPhase profiler before coming here, since this stops
    // it and turns the reading into milliseconds by dividing by 1000.
    host.ProcessMessages();
    const int64_t ms = RoundHalfEven(ProfilerStop(psEconomyPhase, "", false) / 1000.0);
    host.HostLog({name, ms, "ms"}, false, 0);
}

// Per trade area, what the factions produced there: all of an entry where
// the faction exports only by sea, half of it elsewhere.
std::map<int32_t, int64_t> carriedQuantities(const TFactions& factions) {
    std::map<int32_t, int64_t> quantity;
    for (int32_t fi = 0; fi < factions.Count(); ++fi) {
        const TFaction* f = factions.Get(fi);
        if (f->GetKind() == 3) continue;
        for (int32_t i = 0; i < f->ProductionCopies.Count(); ++i) {
            const TEcoResourceInfos* e = f->ProductionCopies.Get(i);
            const int32_t state = f->GetTradeAreaState(e->AreaUID);
            // Each entry is halved on its own in integers, so an odd unit is lost per entry: 7 at
            // half gives 3, and with a full entry of 10 the area holds 13.
            quantity[e->AreaUID] += state == 2 ? e->Amount : e->Amount / 2;
        }
    }
    // A total below 1 becomes zero, so a negative sum can never turn into a negative fee.
    for (auto& [area, q] : quantity)
        if (q < 1) q = 0;
    return quantity;
}

}  // namespace

// Works in two passes. The first goes through the trade areas, pays each carrier into its capital
// at once and adds the fee to a sum per faction; the second turns each sum into one event and one
// history entry, so a faction active in five areas is told once.
bool THost::CheckTransportFees() {
    int32_t step = 0;
    return Guarded("THost.CheckTransportFees", step, false, [&]() {
        if (Settings().rulEconomyMode != 2 || !Game || !Game->Factions) return true;
        HostLog({"Starting CheckTransportFees"}, false, 0);
        ProfilerStart(psEconomyPhase);
        TFactions& factions = *Game->Factions;
        const std::map<int32_t, int64_t> quantity = carriedQuantities(factions);
        std::map<const TFaction*, int64_t> earned;
        const double feeRate = Settings().comTransportFeeValueH / 100.0;
        const TEcoModule* market = Game->EcoModule.get();
        // One vector serves all the areas, which relies on GetShipOwners replacing its contents
        // instead of adding to them.
        std::vector<TFaction*> carriers;
        // Without a market the loop does not run, and the phase still reaches its closing log line
        // and stops the profiler.
        for (int32_t a = 0; market && a < market->Count(); ++a) {
            step = 10;
            const TTradeAreaInfo* area = market->Get(a);
            if (!area) continue;
            const auto it = quantity.find(area->AreaUID);
            const double carried = it == quantity.end() ? 0.0 : static_cast<double>(it->second);
            // Ships are counted over the area's sea regions, as the market
            // counts them.
            area->GetShipOwners(carriers, true);
            int64_t ships = 0;
            for (const TFaction* c : carriers) ships += area->GetCommerceShips(*c);
            // An area without commerce ships pays nobody; the test also keeps the division by
            // ships below from meeting zero.
            if (carriers.empty() || ships == 0) continue;
            for (TFaction* c : carriers) {
                const double p =
                    static_cast<double>(c->GetModifierPerc80()) + c->GetModifierPerc81();
                // A single carrier takes the whole quantity without a division. Otherwise the
                // share follows the ship counts: 3 ships of 10 in an area carrying 1000 give 300.
                const double share =
                    carriers.size() == 1
                        ? carried
                        : area->GetCommerceShips(*c) / static_cast<double>(ships) * carried;
                // The two modifiers are added and divided by 200, so their effect is neutral when
                // they sum to 200. With that sum, a share of 300 and a fee setting of 50, the fee
                // is 200 * 300 / 200 * 0.5 = 150.
                const int32_t fee = RandomRound(p * share / 200 * feeRate);
                c->SetCapital(SaturatingAdd(c->GetCapital(), fee));
                earned[c] += fee;
            }
        }
        step = 20;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            const auto it = earned.find(f);
            // Kind 3 is filtered out of the report only; the first pass pays every carrier it is
            // given.
            if (f->GetKind() == 3 || it == earned.end() || it->second <= 0) continue;
            const int32_t fees = Saturate32(it->second);
            f->Events.MakeTextEvent("strTransportFees", -1, 6, std::to_string(fees), "", "", "");
            f->History.SetOverTurnsData(1000, Game->Turn, false, fees);
        }
        endedLine(*this, "Ended CheckTransportFees");
        return true;
    });
}

namespace {

// The class counts of a region, serviles to aristocrats.
std::array<int32_t, 6> classCounts(const TRegionCmn& r) {
    // The order is fixed: collectTaxes adds the index to a modifier number to find the class's
    // weight, so moving an entry would tax one class at another's weight.
    return {r.PopServiles, r.PopPeasants, r.PopWorkers, r.PopMiddle, r.PopUpper, r.PopAristos};
}

// Census and income totals of every faction (national, colonial), in 64
// bits while they are summed.
struct TTaxSums {
    // These sums are 100000 times the money they stand for; CheckOthersTaxes divides them once at
    // the end, so small regions are not rounded away one by one.
    int64_t Census[2] = {0, 0};
    int64_t Income[2] = {0, 0};
};

// Adds up each owner's tax base region by region. For one class of 10000 people under 80 control,
// 8000 count; a weight of 50 makes 400000, a rate of 10 makes 4000000, and the later division by
// 100000 leaves 40 money. Regions with no owner, with a kind 3 owner or without both records add
// nothing.
void collectTaxes(TGameSim& game, std::map<const TFaction*, TTaxSums>& sums) {
    for (int32_t r = 0; r < RegionDefs().Count(); ++r) {
        TFaction* owner = game.RegionCmns->GetOwner(r);
        if (!owner || owner->GetKind() == 3) continue;
        const TRegion* record = owner->Regions.Fetch(r, false);
        const TRegionCmn* common = game.RegionCmns->Get(r);
        if (!record || !common) continue;
        const bool national = record->ColStatus == 5 || record->ColStatus == 6;
        // The six weights are consecutive modifier numbers: 174 to 179 for national regions and
        // 180 to 185 for the others.
        const int32_t firstWeight = national ? 174 : 180;
        const std::array<int32_t, 6> counts = classCounts(*common);
        int64_t weighted = 0;
        for (int32_t k = 0; k < 6; ++k) {
            // Rounding happens per class, before the weight is applied, so only whole people are
            // taxed.
            const int32_t controlled =
                RoundHalfEven(static_cast<double>(counts[k]) * record->Control / 100);
            weighted += int64_t{controlled} * owner->FM_GetFacModValue(firstWeight + k, -1);
        }
        TTaxSums& s = sums[owner];
        const int32_t slot = national ? 0 : 1;
        // At most 6 x 2^62 before the rate: the product is taken in reals
        // and kept within 64 bits.
        auto add = [&](int64_t& total, int32_t rate) {
            // The range is tested before the cast because converting a real beyond 64 bits to an
            // integer is undefined; 9.2e18 lies just under the limit of about 9.22e18. Totals
            // above 2^53 may lose their lowest digits in the real sum.
            const double v = static_cast<double>(weighted) * rate + static_cast<double>(total);
            total = v >= 9.2e18 ? INT64_MAX : v <= -9.2e18 ? INT64_MIN : static_cast<int64_t>(v);
        };
        // Both taxes share the same weighted base and differ only in the rate.
        add(s.Census[slot], owner->GetTaxLevel(taxCensus));
        add(s.Income[slot], owner->GetTaxLevel(taxIncome));
    }
}

// Indexed by the same class order as the change array in taxEffects, serviles first.
constexpr const char* ContentLabels[6] = {
    "Content Change from taxes - Serviles", "Content Change from taxes - Peasants",
    "Content Change from taxes - Workers",  "Content Change from taxes - Middle",
    "Content Change from taxes - Upper",    "Content Change from taxes - Aristos"};

// Whether a contentment threshold lies in (low, high].
bool crossesThreshold(int32_t low, int32_t high) {
    // The lower bound is excluded and the upper one included, so a fall from 50 to 47 crosses 50
    // and so does a rise from 49 to 50, but a rise from 50 to 55 crosses nothing.
    static constexpr int32_t thresholds[] = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    for (int32_t t : thresholds)
        if (low < t && t <= high) return true;
    return false;
}

// Turns the tax burden into one contentment change per class, applies all six to the faction's
// national regions and reports only the regions where a threshold was passed.
void taxEffects(THost& host, TGameSim& game, TFaction& f) {
    TFaction::TTaxContentMatrix matrix{};
    f.GetTaxContentEffects(matrix);
    int32_t change[6];
    for (int32_t k = 0; k < 6; ++k) {
        int64_t sum = 0;
        for (int32_t j = 0; j < 6; ++j) sum += matrix[k][j];
        // Positive matrix entries are a burden, hence the sign: a row summing to 150 gives a
        // change of -150, which is 1.5 percent lost.
        change[k] = Saturate32(-sum);
        host.HostLog({ContentLabels[k], change[k], " in 1/100%"}, false, 0);
    }
    const TIntList regions = f.GetNationalRgns();
    for (int32_t region : regions) {
        // The list may name regions that another faction holds at present; those are left alone.
        if (game.RegionCmns->GetOwner(region) != &f) continue;
        TRegionCmn* common = game.RegionCmns->Get(region);
        if (!common) continue;
        const int32_t before = common->Contentment;
        // The arguments do not follow the class order: serviles and peasants come before the flag,
        // then aristos down to workers. Passing the array in index order would give the changes to
        // the wrong classes.
        common->ChgContentmentByClass(change[0], change[1], true, change[5], change[4], change[3],
                                      change[2]);
        const int32_t after = common->Contentment;
        const char* title = nullptr;
        // The smaller value goes first in both calls, so the test works for either direction. An
        // unchanged contentment matches neither branch and sends no event.
        if (after < before && crossesThreshold(after, before))
            title = "strPopulationContentTaxLose";
        else if (after > before && crossesThreshold(before, after))
            title = "strPopulationContentTaxGain";
        if (title)
            f.Events.MakeTextEvent(title, region, 6, HostRegionName(region), std::to_string(before),
                                   std::to_string(after), "");
    }
}

}  // namespace

// Collects all census and income tax first, then books it for each faction, then adds the maritime
// tax, and only at the end lets the burden move contentment, so that change cannot affect this
// turn's takings. The label is updated along the way to tell which stage and faction a failure
// belongs to.
bool THost::CheckOthersTaxes() {
    std::string label = "Init";
    return HostPhaseGuard("THost.CheckOthersTaxes", label, [&]() {
        const TSettings& st = Settings();
        if (st.rulCommerceMode != 2 || st.rulSocialMode != 2 || !Game || !Game->Factions ||
            !Game->RegionCmns)
            return true;
        HostLog({"Starting CheckOthersTaxes"}, false, 0);
        ProfilerStart(psEconomyPhase);
        TFactions& factions = *Game->Factions;
        // The reset comes before the frequency test, so on a turn without taxes the totals read
        // zero and not those of the last tax turn.
        for (int32_t fi = 0; fi < factions.Count(); ++fi) factions.Get(fi)->TaxTotals = {};
        // A frequency below 1 has no tax turn (and nothing to divide by).
        const int32_t every = st.popTaxesContFrequency;
        // With a frequency of 4, turn 8 of the year collects and turn 9 does not.
        if (every < 1 || TurnOfYear(Game->Turn) % every != 0) {
            endedLine(*this, "Ended CheckOthersTaxes");
            return true;
        }
        std::map<const TFaction*, TTaxSums> sums;
        label = "Tax collection ";
        collectTaxes(*Game, sums);
        const int32_t turn = Game->Turn;
        auto head = [](const TFaction& f) {
            return std::to_string(f.GetUID()) + " " + f.GetName();
        };
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            if (f->GetKind() == 3) continue;
            label = "Tax sum " + head(*f);
            // A faction that collected nothing gets a fresh entry of zeros here, so it still has
            // its totals and history written.
            const TTaxSums& s = sums[f];
            const int64_t raw[4] = {s.Census[0], s.Census[1], s.Income[0], s.Income[1]};
            // The quotient is rounded to a whole number, halves going to the even one in the
            // default rounding mode: 250000 gives 2 and 350000 gives 4. Only then is it clipped to
            // 32 bits.
            for (int32_t i = 0; i < 4; ++i)
                f->TaxTotals[i] = Saturate32(
                    static_cast<int64_t>(std::nearbyint(static_cast<double>(raw[i]) / 100000.0)));
            const auto& t = f->TaxTotals;
            // Two totals already clipped to 32 bits can still exceed that range together, so they
            // are added in 64 bits.
            const int64_t census = int64_t{t[0]} + t[1], income = int64_t{t[2]} + t[3];
            f->SetMoney(Saturate32(int64_t{f->GetMoney()} + census + income));
            if (income > 0)
                f->Events.MakeTextEvent("strPopulationTaxOnIncome", -1, 6,
                                        std::to_string(Saturate32(income)), "", "", "");
            if (census > 0)
                f->Events.MakeTextEvent("strPopulationTaxOnCensus", -1, 6,
                                        std::to_string(Saturate32(census)), "", "", "");
            // The history numbers pair up by region type, so the indices run 0, 2, 1, 3: national
            // census and income, then colonial census and income.
            f->History.SetOverTurnsData(1017, turn, false, t[0]);
            f->History.SetOverTurnsData(1018, turn, false, t[2]);
            f->History.SetOverTurnsData(1019, turn, false, t[1]);
            f->History.SetOverTurnsData(1020, turn, false, t[3]);
        }
        // A loop of its own, so every faction has its census and income money before the first
        // maritime tax is computed.
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            if (f->GetKind() == 3) continue;
            label = "Maritime Tax " + head(*f);
            const int32_t v = f->GetMaritimeTax();
            f->SetMoney(SaturatingAdd(f->GetMoney(), v));
            if (v > 0)
                f->Events.MakeTextEvent("strTaxMaritime", -1, 6, std::to_string(v), "", "", "");
            // Recorded for every faction taxed here, even at zero, whereas the event needs a
            // positive amount.
            f->History.SetOverTurnsData(1021, turn, false, v);
        }
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            if (f->GetKind() == 3) continue;
            label = "Tax effects on population " + head(*f);
            taxEffects(*this, *Game, *f);
        }
        endedLine(*this, "Ended CheckOthersTaxes");
        return true;
    });
}
