// The people of a faction's regions: averages and shares, populations
// weighted by control and loyalty, the contentment of the national
// regions, and under the advanced rules what the population needs and buys
// from the faction's stock on the national and colonial markets.
#include <algorithm>
#include <cmath>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

// Used for a merchandise that has no release percentage of its own yet.
constexpr int32_t DefaultReleasePerc = 40;
// Applied when the percentage is read, so a higher stored value is lowered the next time the
// market asks for it.
constexpr int32_t MaxReleasePerc = 80;
// A purchase moves at most this much of one merchandise at a time.
constexpr int32_t PurchaseStep = 5;
// A merchandise satisfies once this percent of its full share is bought.
constexpr int32_t SatisfiedPerc = 20;

// The order fixes the class numbers 0 to 5 used throughout: the argument of GetAvgSocialPerc, the
// first index of the needs matrix and the columns of ClassNeeds.
std::array<int32_t, 6> popClassCounts(const TRegionCmn& r) {
    return {r.PopServiles, r.PopPeasants, r.PopWorkers, r.PopMiddle, r.PopUpper, r.PopAristos};
}

TRegionCmns* popTableOf(const TFaction& f) {
    return f.Owner ? f.Owner->RegionCmns : nullptr;
}

// Visits the region set of the averages: the national regions the faction
// owns (flag 1) or every region it owns, each once.
template <typename Visit>
void popRegionSet(TFaction& f, int32_t national, Visit visit) {
    // Both walks test the owner, because a national region may be in other hands and the faction
    // also keeps records of regions it does not own.
    TRegionCmns* table = popTableOf(f);
    if (!table) return;
    if (national == 1) {
        for (int32_t uid : f.GetNationalRgns()) {
            TRegionCmn* r = table->Get(uid);
            if (r && r->Owner == &f) visit(*r);
        }
        return;
    }
    for (int32_t i = 0; i < f.Regions.Count(); ++i) {
        TRegionCmn* r = table->Get(f.Regions.Get(i)->UID);
        if (r && r->Owner == &f) visit(*r);
    }
}

template <typename Value>
int32_t populationAverage(TFaction& f, int32_t national, Value value) {
    // An average weighted by population. Regions of 200 people at 50 and 100 people at 80 give 100
    // + 80 = 180 over 300, which is 60. Each region's part is rounded before it is summed, so very
    // small populations can drop out.
    int64_t s = 0, t = 0;
    popRegionSet(f, national, [&](TRegionCmn& r) {
        const int64_t p = r.GetPopulation();
        s += RoundHalfEven(static_cast<double>(p) * value(r) / 100.0);
        t += p;
    });
    // No region or no people gives 0 instead of a division by zero.
    if (t <= 0) return 0;
    return RoundHalfEven(static_cast<double>(s) / static_cast<double>(t) * 100.0);
}

template <typename Value>
int32_t popMeanShare(TFaction& f, int32_t national, Value value) {
    // Unlike populationAverage this is a plain mean over regions: shares of 90 and 10 give 50,
    // however many people live in each.
    int64_t sum = 0, n = 0;
    popRegionSet(f, national, [&](TRegionCmn& r) {
        sum += value(r);
        ++n;
    });
    return n == 0 ? 0 : RoundHalfEven(static_cast<double>(sum) / static_cast<double>(n));
}

// The weight of a region record in the weighted sums; negative when it is
// left out.
double popRecordWeight(const TRegion& rec, bool skipNational, bool skipFullyHeld, bool skipColonial,
                       bool byLoyalty, bool byControl) {
    // The cheap tests first: most records are of regions the faction only
    // borders.
    if (byControl && rec.Control == 0) return -1;
    // The three flags split the records by status: 6 is national, 5 is fully held, and anything
    // below 5 is colonial.
    const int32_t status = rec.ColStatus;
    if ((status == 6 && skipNational) || (status == 5 && skipFullyHeld) ||
        (status < 5 && skipColonial))
        return -1;
    // The loyalty is fetched only when it is asked for, after the cheaper tests have passed.
    const int32_t loyalty = byLoyalty ? rec.GetLoyalty() : 100;
    if (byLoyalty && loyalty == 0) return -1;
    // The factors multiply: loyalty 80 and control 50 give 0.8 * 0.5 = 0.4. A loyalty or control
    // of 0 has already left with -1, which spares the caller a lookup in the region table.
    double w = 1;
    if (byLoyalty) w = w * loyalty / 100;
    if (byControl) w = w * rec.Control / 100;
    return w;
}

const TMerchandise* popMerc(int32_t index) {
    return GameDB().Merchandises ? GameDB().Merchandises->At(index) : nullptr;
}

// Without a running game or its economy module the price is 0, and the market values computed from
// it are 0 too.
int32_t popWorldPrice(int32_t merchandise) {
    TGameSim* game = GameSim();
    return game && game->EcoModule ? game->EcoModule->GetWorldPrice(merchandise) : 0;
}

// The single gate for consumption. CalcPopConsumption and CalcPopBuyAllMarkets both ask it, so
// needs and purchases are switched on and off together.
bool popConsumes(const TFaction& f) {
    const TSettings& s = Settings();
    return s.rulSocialMode == 2 && s.rulEconomyMode == 2 && f.GetKind() != 3;
}

}  // namespace

// For this and the other averages, national set to 1 means the owned national regions; any other
// value takes every region owned.
int32_t TFaction::GetAvgEducation(int32_t national) {
    return populationAverage(*this, national, [](const TRegionCmn& r) { return r.Education; });
}

int32_t TFaction::GetAvgContentment(int32_t national) {
    return populationAverage(*this, national, [](const TRegionCmn& r) { return r.Contentment; });
}

int32_t TFaction::GetAvgMilitancy(int32_t national) {
    return populationAverage(*this, national, [](const TRegionCmn& r) { return r.Militancy; });
}

int32_t TFaction::GetAvgEthnicPerc(int32_t ethnicUID, int32_t national) {
    return popMeanShare(*this, national, [&](const TRegionCmn& r) {
        // A region without an entry for the group counts as 0 and still enters the divisor, which
        // pulls the mean down.
        int32_t v = 0;
        r.EthnicShares.TryGetValue(ethnicUID, v, 0);
        return v;
    });
}

int32_t TFaction::GetAvgReligionPerc(int32_t religionUID, int32_t national) {
    return popMeanShare(*this, national, [&](const TRegionCmn& r) {
        int32_t v = 0;
        r.ReligionShares.TryGetValue(religionUID, v, 0);
        return v;
    });
}

// The counts of a class over the regions against their populations.
int32_t TFaction::GetAvgSocialPerc(int32_t socialClass, int32_t national) {
    // The class indexes an array of six below, so a wrong number has to stop here. It is logged in
    // full debug mode only.
    if (socialClass < 0 || socialClass > 5) {
        if (Settings().FullDebug)
            AddToLog({"TFaction.GetAvgSocialPerc", "AvgPercentage was asked for an invalid UID",
                      socialClass},
                     lsWarning, loPadFirst, MainChannel);
        return 0;
    }
    int64_t s = 0, t = 0;
    popRegionSet(*this, national, [&](TRegionCmn& r) {
        s += popClassCounts(r)[static_cast<size_t>(socialClass)];
        t += r.GetPopulation();
    });
    if (t <= 0) return 0;
    return RoundHalfEven(static_cast<double>(s) / static_cast<double>(t) * 100.0);
}

// Ownership is not tested, unlike in the averages: a partly controlled region counts by its
// weight. With both factors on, 1000 people at control 60 and loyalty 50 add 300.
int32_t TFaction::GetWeightedPopulation(bool skipNational, bool skipFullyHeld, bool skipColonial,
                                        bool byLoyalty, bool byControl) {
    TRegionCmns* table = popTableOf(*this);
    if (!table) return 0;
    double sum = 0;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion& rec = *Regions.Get(i);
        const double w =
            popRecordWeight(rec, skipNational, skipFullyHeld, skipColonial, byLoyalty, byControl);
        TRegionCmn* r = w < 0 ? nullptr : table->Get(rec.UID);
        if (r) sum += r->GetPopulation() * w;
    }
    // Rounded once, after the sum, so small regions do not lose their fractions one by one.
    return Saturate32(static_cast<int64_t>(std::nearbyint(sum)));
}

int32_t TFaction::GetClassPopulations(std::array<int32_t, 6>& out, bool skipNational,
                                      bool skipFullyHeld, bool skipColonial, bool byLoyalty,
                                      bool byControl) {
    out.fill(0);
    TRegionCmns* table = popTableOf(*this);
    if (!table) return 0;
    std::array<double, 6> sums{};
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion& rec = *Regions.Get(i);
        const double w =
            popRecordWeight(rec, skipNational, skipFullyHeld, skipColonial, byLoyalty, byControl);
        const TRegionCmn* r = w < 0 ? nullptr : table->Get(rec.UID);
        if (!r) continue;
        const std::array<int32_t, 6> counts = popClassCounts(*r);
        for (size_t k = 0; k < 6; ++k) sums[k] += counts[k] * w;
    }
    // The return value adds up the rounded class figures, so it agrees with what out shows. It can
    // differ slightly from GetWeightedPopulation, which rounds a single total.
    int64_t total = 0;
    for (size_t k = 0; k < 6; ++k) {
        out[k] = Saturate32(static_cast<int64_t>(std::nearbyint(sums[k])));
        total += out[k];
    }
    return Saturate32(total);
}

int32_t TFaction::GetRecruitablePop() {
    TRegionCmns* table = popTableOf(*this);
    if (!table) return 0;
    // National, fully held and colonial populations in one walk.
    double n = 0, full = 0, colonial = 0;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion& rec = *Regions.Get(i);
        // No status is skipped; loyalty and control both weigh in. The status then decides which
        // of the three sums the people go to.
        const double w = popRecordWeight(rec, false, false, false, true, true);
        TRegionCmn* r = w < 0 ? nullptr : table->Get(rec.UID);
        if (!r) continue;
        const double p = r->GetPopulation() * w;
        (rec.ColStatus == 6 ? n : rec.ColStatus == 5 ? full : colonial) += p;
    }
    // Each class of region sums to a rounded figure, as a lone query would.
    const TSettings& s = Settings();
    // With percentages of 5, 2 and 1, weighted populations of 10000, 2000 and 1000 give 500 + 40 +
    // 10 = 550.
    const double sum = std::nearbyint(n) * s.popRecruitNationalBasePerc / 100 +
                       std::nearbyint(full) * s.popRecruitNonNatBasePerc / 100 +
                       std::nearbyint(colonial) * s.popRecruitColonialBasePerc / 100;
    return Saturate32(static_cast<int64_t>(std::nearbyint(sum)));
}

void TFaction::ChangeContentment(int32_t amount, bool random, int32_t national) {
    popRegionSet(*this, national, [&](TRegionCmn& r) {
        // With random set, amount is in hundredths of a point and each region is rounded by its
        // own draw. Without it, amount is in whole points and the same everywhere.
        const int32_t c = random ? RandomRound(amount / 100.0) : amount;
        if (c == 0) return;
        r.SetContentment(SaturatingAdd(r.Contentment, c));
        // Records the change that was asked for, whatever SetContentment makes of it.
        r.ContentmentChange = SaturatingAdd(r.ContentmentChange, c);
    });
}

// ---------------------------------------------------------------------------
// Consumption

void TFaction::CalcPopConsumption() {
    // These totals are cleared before the early returns below.
    NationalNeeds.fill(0);
    ColonialNeeds.fill(0);
    // Cleared with the totals: a faction whose people consume nothing (the
    // rules off, a tribe) shows no needs of an earlier count.
    for (auto& row : ClassNeeds) row.fill(0);
    if (!popConsumes(*this)) return;
    TRegionCmns* table = popTableOf(*this);
    if (!table) return;
    const auto& matrix = Settings().PopNeedsGoodsMatrix;
    // One flag per region, so the walk below need not search the list of national regions for each
    // record.
    std::vector<uint8_t> national(static_cast<size_t>(table->Count()), 0);
    for (int32_t uid : GetNationalRgns())
        if (uid >= 0 && uid < table->Count()) national[static_cast<size_t>(uid)] = 1;
    // The rows follow the order of totals: 0 to 2 for the national foods, goods and luxuries, 3 to
    // 5 for the colonial ones. The columns are the six classes.
    std::array<std::array<double, 6>, 6> perClass{};
    std::array<double, 6> totals{};  // national foods, goods, luxuries, then colonial
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion& rec = *Regions.Get(i);
        const TRegionCmn* r = table->Get(rec.UID);
        if (!r || r->Owner != this) continue;
        // The first match picks the column of the needs matrix, so a national region takes column
        // 5 whatever its status. A region that matches nothing, such as one of status 5 that is
        // neither national nor at ColonialPen 101, keeps -1 and adds no needs.
        int32_t column = -1;
        if (national[static_cast<size_t>(rec.UID)])
            column = 5;
        else if (rec.ColonialPen == 101)
            column = 4;
        else if (rec.ColStatus == 0)
            column = 0;
        else if (rec.ColStatus == 1)
            column = 1;
        else if (rec.ColStatus == 2 || rec.ColStatus == 3)
            column = 2;
        else if (rec.ColStatus == 4)
            column = 3;
        if (column < 0) continue;
        // Columns 4 and 5 feed the national side, so a region with ColonialPen 101 is supplied
        // from the national market.
        const size_t side = column >= 4 ? 0 : 3;
        const std::array<int32_t, 6> counts = popClassCounts(*r);
        for (size_t k = 0; k < 3; ++k)
            for (size_t c = 0; c < 6; ++c) {
                // The matrix tells how many people share one unit: 500 people at an entry of 100
                // need 5 units. An entry of 0 or less means the class does not want this kind at
                // all, and skipping it also avoids dividing by zero.
                const int32_t e = matrix[c][k][static_cast<size_t>(column)];
                if (e <= 0) continue;
                const double need = static_cast<double>(counts[c]) / e;
                perClass[side + k][c] += need;
                totals[side + k] += need;
            }
    }
    // The modifiers 156 to 161 shift the six needs in percent, in the order of totals. A modifier
    // of -20 gives 80, and the floor of 0 keeps a large malus from turning a need negative.
    std::array<double, 6> perc{};
    for (size_t t = 0; t < 6; ++t)
        perc[t] = std::max(0, 100 + FM_GetFacModValue(156 + static_cast<int32_t>(t), -1));
    const int32_t l = GetTariffEfficiency();
    for (size_t k = 0; k < 3; ++k) {
        // The need is rounded first and then split, with the national part taken as the remainder,
        // so the two parts always add up to it. A need of 200 at tariff efficiency 15 becomes 30
        // for the tariff and 170 for the national market.
        const int32_t need = Saturate32(RoundHalfEven(totals[k] * perc[k] / 100));
        TariffNeeds[k] = RoundHalfEven(static_cast<double>(l) * need / 100);
        NationalNeeds[k] = need - TariffNeeds[k];
        ColonialNeeds[k] = Saturate32(RoundHalfEven(totals[3 + k] * perc[3 + k] / 100));
        for (size_t c = 0; c < 6; ++c) {
            // The tariff part is taken out of the national rows here too, while the colonial rows
            // have none. Each cell is rounded by itself, so a row may miss its total by a little.
            ClassNeeds[k][c] = RoundHalfEven(perClass[k][c] * perc[k] / 100 * (100.0 - l) / 100);
            ClassNeeds[3 + k][c] = RoundHalfEven(perClass[3 + k][c] * perc[3 + k] / 100);
        }
    }
}

// Not a pure query: the first request for a merchandise stores the default, and a stored value
// above the maximum is corrected in place.
int32_t TFaction::GetMarketReleasePerc(int32_t merchandise) {
    int32_t r = DefaultReleasePerc;
    const int32_t index = MarketReleasePercs.IndexOfKey(merchandise);
    if (index < 0) {
        MarketReleasePercs.Add(merchandise, r);
        return r;
    }
    r = MarketReleasePercs.Values.Items(index);
    if (r > MaxReleasePerc) {
        r = MaxReleasePerc;
        MarketReleasePercs.Values.Put(index, r);
    }
    return r;
}

namespace {

// One market pass. Rounds visit the offer from its last entry to its
// first; an entry of kind k whose usage is still below its share T buys
// min(5, its offer, the need left, T). Rounds in which every buyer takes a
// full step are taken together, so the cost follows the number of
// merchandises, not the size of the needs.
struct TOfferEntry {
    // Kind indexes the three needs without a check, so whoever fills the offer must keep it within
    // 0 to 2. Offer shrinks as purchases are made.
    int32_t Merchandise, Kind, PercentUse, Offer;
};

// The offer is changed in place and what is left of it serves the next call. Usage receives the
// quantities bought by this pass.
void buyPass(std::vector<TOfferEntry>& offer, const std::array<int32_t, 3>& needs,
             TDoubleList& usage) {
    std::array<int64_t, 3> left{needs[0], needs[1], needs[2]};
    const size_t n = offer.size();
    std::vector<int64_t> share(n), bought(n, 0);
    // The share is the merchandise's percentage of its kind's need: 30 percent of a need of 200
    // allows 60.
    for (size_t i = 0; i < n; ++i)
        share[i] = RoundHalfEven(static_cast<double>(offer[i].PercentUse) *
                                 needs[static_cast<size_t>(offer[i].Kind)] / 100);
    auto active = [&](size_t i) {
        return offer[i].Offer >= 1 && bought[i] < share[i] && left[offer[i].Kind] > 0;
    };
    for (;;) {
        // Full-step rounds: every active entry takes min(5, share) each
        // round while none runs out of offer, reaches its share or finds
        // the need short.
        int64_t rounds = INT64_MAX;
        std::array<int64_t, 3> perRound{};
        bool any = false;
        for (size_t i = 0; i < n; ++i) {
            if (!active(i)) continue;
            any = true;
            // An active entry has a share of at least 1, so the step is at least 1 as well and the
            // divisions below cannot fail.
            const int64_t step = std::min<int64_t>(PurchaseStep, share[i]);
            perRound[offer[i].Kind] += step;
            // Rounded up, because an entry below its share still buys a full step. With a share of
            // 12 and steps of 5 it takes three rounds and ends at 15.
            rounds = std::min(rounds, (share[i] - bought[i] + step - 1) / step);
            // Rounded down: an offer of 13 covers two full steps of 5, and the remaining 3 are
            // left to the single round.
            rounds = std::min<int64_t>(rounds, offer[i].Offer / step);
        }
        if (!any) break;
        // The entries of one kind draw on the same need, so their steps are set against it
        // together: 23 left at 10 per round allows 2 rounds.
        for (size_t k = 0; k < 3; ++k)
            if (perRound[k] > 0) rounds = std::min(rounds, left[k] / perRound[k]);
        if (rounds > 0) {
            // The needs are reduced after this loop and not inside it. Otherwise a need reaching 0
            // halfway would make later entries inactive although their steps were already counted
            // in perRound.
            for (size_t i = 0; i < n; ++i) {
                if (!active(i)) continue;
                const int64_t take = std::min<int64_t>(PurchaseStep, share[i]) * rounds;
                offer[i].Offer -= static_cast<int32_t>(take);
                bought[i] += take;
            }
            for (size_t k = 0; k < 3; ++k) left[k] -= perRound[k] * rounds;
        }
        // One round as written, where a limit is met.
        bool boughtAny = false;
        // Going from the last entry to the first matters when the need runs short: the entries at
        // the end are served before those at the front.
        for (size_t j = n; j-- > 0;) {
            if (!active(j)) continue;
            const int64_t step =
                std::min<int64_t>({PurchaseStep, offer[j].Offer, left[offer[j].Kind], share[j]});
            left[offer[j].Kind] -= step;
            offer[j].Offer -= static_cast<int32_t>(step);
            bought[j] += step;
            boughtAny = true;
        }
        // Ends the pass when the full-step rounds have already met the last limit. Otherwise
        // something was bought, so the outer loop always moves towards its end.
        if (!boughtAny) break;
    }
    for (size_t i = 0; i < n; ++i)
        if (bought[i] > 0) usage.SetValue(offer[i].Merchandise, Saturate32(bought[i]), true, false);
    // What is used up leaves the offer.
    offer.erase(std::remove_if(offer.begin(), offer.end(),
                               [](const TOfferEntry& e) { return e.Offer < 1; }),
                offer.end());
}

}  // namespace

void TFaction::CalcPopBuyAllMarkets(int32_t fromTurnStart) {
    // Cleared before the rules are tested, so a faction that does not consume shows no purchases
    // from an earlier call.
    NationalMarketUsage.Clear();
    ColonialMarketUsage.Clear();
    if (!popConsumes(*this)) return;
    // The stock is only read. This method records what the people take and leaves it to others to
    // remove the goods.
    const TDoubleList& stock = fromTurnStart ? TurnStartStock : ResourceStock;
    std::vector<TOfferEntry> offer;
    for (int32_t i = 0; i < stock.Count(); ++i) {
        const int32_t m = stock.Keys.Items(i);
        const TMerchandise* def = popMerc(m);
        if (!def || def->Kind < 0 || def->Kind > 2) continue;
        // A stock of 50 at a release of 40 percent puts 20 on offer; the rest stays out of the
        // people's reach.
        const int32_t amount = RoundHalfEven(static_cast<double>(stock.Values.Items(i)) *
                                             GetMarketReleasePerc(m) / 100);
        if (amount > 0) offer.push_back({m, def->Kind, def->PercentUse, amount});
    }
    // The national market buys first and the colonial one gets what is left of the same offer.
    // Swapping the calls would change who goes short.
    buyPass(offer, NationalNeeds, NationalMarketUsage);
    buyPass(offer, ColonialNeeds, ColonialMarketUsage);
}

namespace {

int32_t popSatisfaction(const TFaction& f, int32_t merchandise, int32_t kind) {
    const TMerchandise* def = popMerc(merchandise);
    if (!def) return 0;
    const size_t k = static_cast<size_t>(kind);
    // The tariff part is added back, so the threshold rests on the whole need and does not move
    // with the tariff efficiency. National 170 and tariff 30 give 200, of which 20 percent is 40;
    // a merchandise with PercentUse 30 then satisfies from 12 units on.
    const double full =
        (static_cast<double>(f.NationalNeeds[k]) + f.TariffNeeds[k]) * SatisfiedPerc / 100;
    return RoundHalfEven(def->PercentUse * full / 100);
}

}  // namespace

// This and the next two methods fix the kind of need themselves. The merchandise's own kind is not
// compared with it, so the caller has to pick the matching one.
int32_t TFaction::GetFoodsSatisfaction(int32_t merchandise) const {
    return popSatisfaction(*this, merchandise, 0);
}

int32_t TFaction::GetGoodsSatisfaction(int32_t merchandise) const {
    return popSatisfaction(*this, merchandise, 1);
}

int32_t TFaction::GetLuxuriesSatisfaction(int32_t merchandise) const {
    return popSatisfaction(*this, merchandise, 2);
}

void TFaction::GetNationalMarketValues(std::array<int32_t, 3>& contentment,
                                       std::array<int32_t, 3>& value) const {
    std::array<int64_t, 3> c{}, v{};
    for (int32_t i = 0; i < NationalMarketUsage.Count(); ++i) {
        const int32_t m = NationalMarketUsage.Keys.Items(i),
                      amount = NationalMarketUsage.Values.Items(i);
        const TMerchandise* def = popMerc(m);
        if (!def || def->Kind < 0 || def->Kind > 2) continue;
        const size_t k = static_cast<size_t>(def->Kind);
        // The value counts every unit bought, satisfied or not. The contentment is all or nothing:
        // from the threshold on the merchandise gives its full Contentment, below it none.
        v[k] += int64_t{amount} * popWorldPrice(m);
        if (amount >= popSatisfaction(*this, m, def->Kind)) c[k] += def->Contentment;
    }
    for (size_t k = 0; k < 3; ++k) {
        contentment[k] = Saturate32(c[k]);
        value[k] = Saturate32(v[k]);
    }
}

// Values only: purchases on the colonial market bring no contentment in these figures.
void TFaction::GetColonialMarketValues(std::array<int32_t, 3>& value) const {
    std::array<int64_t, 3> v{};
    for (int32_t i = 0; i < ColonialMarketUsage.Count(); ++i) {
        const int32_t m = ColonialMarketUsage.Keys.Items(i);
        const TMerchandise* def = popMerc(m);
        if (!def || def->Kind < 0 || def->Kind > 2) continue;
        v[static_cast<size_t>(def->Kind)] +=
            int64_t{ColonialMarketUsage.Values.Items(i)} * popWorldPrice(m);
    }
    for (size_t k = 0; k < 3; ++k) value[k] = Saturate32(v[k]);
}

// A merchandise or kind of -1 means no filter, and the two filters can be combined. With both
// market flags set the usages are added together; with neither the result is 0.
int32_t TFaction::GetMarketUsage(int32_t merchandise, int32_t kind, bool national,
                                 bool colonial) const {
    int64_t sum = 0;
    auto add = [&](const TDoubleList& usage) {
        for (int32_t i = 0; i < usage.Count(); ++i) {
            const int32_t m = usage.Keys.Items(i);
            if (merchandise != -1 && m != merchandise) continue;
            if (kind != -1) {
                // With a kind filter a merchandise without a definition is left out, since its
                // kind cannot be told. Without the filter its usage still counts.
                const TMerchandise* def = popMerc(m);
                if (!def || def->Kind != kind) continue;
            }
            sum += usage.Values.Items(i);
        }
    };
    if (national) add(NationalMarketUsage);
    if (colonial) add(ColonialMarketUsage);
    return Saturate32(sum);
}
