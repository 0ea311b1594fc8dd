// Seagoing commerce outside the full economic model: blockade runners and
// merchant fleets earn money, war supply and engagement points, less what
// enemy raiders in the same waters take.
#include <algorithm>
#include <map>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobGameplay.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "world/URegion.h"

namespace {

// A raider's patrol value counts this many per cent of itself.
constexpr int32_t RaiderPatrolPercent = 300;

// Visits every element of the faction's naval groups in its record of the
// region that is not of the land domain and evades at least `minEvasion`.
template <class Visit>
void forEachSeagoingElement(TFaction& f, int32_t region, int32_t minEvasion, Visit&& visit) {
    // Without a record of the region the faction has no elements to visit, and callers keep their
    // zero totals.
    TRegion* record = f.Regions.Fetch(region, false);
    if (!record) return;
    for (int32_t gi = 0; gi < record->Groups.Count(); ++gi) {
        TGroup* g = record->Groups.Get(gi);
        if (!g || g->GetKind() != 2) continue;
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            for (int32_t e = 0; e < unit->Count(); ++e) {
                const TSubUnit* element = unit->Get(e);
                if (!element->IsLandDomain() && element->Evasion() >= minEvasion) visit(*element);
            }
        }
    }
}

// War supply, manufactured goods, coal and steel.
int64_t materialStock(const TFaction& f) {
    // The first term is widened so that the whole sum is done in 64 bits and four large stocks
    // cannot overflow it.
    return int64_t{f.GetWSU()} + f.GetMfg() + f.GetCoal() + f.GetSteel();
}

void addMoneyAndWSU(TFaction& f, int32_t money, int32_t wsu) {
    f.SetMoney(SaturatingAdd(f.GetMoney(), money));
    f.SetWSU(SaturatingAdd(f.GetWSU(), wsu));
}

// Pays one faction region by region. Money and stock are read again for each region, so what one
// region pays shifts the split in the next.
void blockadeRunners(TFaction& f, int32_t turn) {
    const TSettings& s = Settings();
    for (int32_t i = 0; i < f.BlockadeRegions.Count(); ++i) {
        const int32_t region = f.BlockadeRegions.Keys.Items(i);
        const int32_t width = f.BlockadeRegions.Values.Items(i);
        int64_t runners = 0;
        // Adds up the attribute's value rather than counting elements, so one element can stand
        // for several ships or for none.
        forEachSeagoingElement(f, region, s.omwMinEvadeForRunner, [&](const TSubUnit& e) {
            runners += e.GetAttributeValue("*CommerceShip*");
        });
        const int32_t income =
            Saturate32(int64_t{StepCount(Saturate32(runners), width)} * THost::NumTurnsInRow);
        if (income == 0) continue;
        const double m = f.GetMoney(), fm = static_cast<double>(materialStock(f));
        int32_t money = 0, wsu = 0;
        // The split runs crosswise: money is paid in proportion to the material stock and war
        // supply in proportion to the money held, so the scarcer side gets more. With money 300,
        // stock 100, income 40 and both coefficients at 100, it pays 10 money and 30 supply. A sum
        // of zero or less would spoil the division, so income is halved instead.
        if (fm + m > 0) {
            money = RandomRound(fm * income / (fm + m) * s.omwRunnerMoneyCoeff / 100);
            wsu = RandomRound(m * income / (fm + m) * s.omwRunnerWSUCoeff / 100);
        } else {
            money = RandomRound(income / 2.0 * s.omwRunnerMoneyCoeff / 100);
            wsu = RandomRound(income / 2.0 * s.omwRunnerWSUCoeff / 100);
        }
        if (money != 0 || wsu != 0) {
            addMoneyAndWSU(f, money, wsu);
            f.Events.MakeOMWRunnersIncomeEvent(money, wsu, region);
            f.History.SetOverTurnsData(1100, turn, false, money);
            f.History.SetOverTurnsData(1405, turn, false, wsu);
        }
        // Points come from the income before the money and supply coefficients: a coefficient of 5
        // on an income of 40 gives 2, even if both payments came to nothing.
        if (s.rulEngagementPts > 0) {
            const int32_t points =
                RandomRound(static_cast<double>(s.omwRunnerEngagementPtsCoeff) * income / 100);
            if (points != 0) {
                f.SetEP(SaturatingAdd(f.GetEP(), points));
                f.Events.MakeEPtsGainRunnerEvent(region, points);
                f.History.SetOverTurnsData(1200, turn, false, points);
            }
        }
    }
}

// Works out the trade twice for each region, with and without the raiders. The raided figure is
// what gets paid; the other serves to tell the raiders what they cost the enemy.
void merchants(TFactions& factions, TFaction& f, int32_t turn) {
    const TSettings& s = Settings();
    const int32_t handling = OMBHandlingPercent();
    for (int32_t i = 0; i < f.NavalPoolRegions.Count(); ++i) {
        const int32_t region = f.NavalPoolRegions.Keys.Items(i);
        const int32_t width = f.NavalPoolRegions.Values.Items(i);
        TRegion* record = f.Regions.Fetch(region, false);
        const int32_t ships = record ? record->GetCommerceShipsNb(true) : 0;
        if (ships == 0) continue;
        // The raiders of every enemy faction in the same waters.
        int64_t raid = 0;
        int32_t raiders = 0;
        std::map<int32_t, int64_t> shares;  // faction position -> raid share
        for (int32_t ei = 0; ei < factions.Count(); ++ei) {
            TFaction* enemy = factions.Get(ei);
            if (enemy == &f || !f.IsEnemy(enemy)) continue;
            // Raid strength is summed over all enemies and also kept per faction for the feedback.
            // A patrol value of 4 counts as 12. The raiders counter counts elements, not factions.
            forEachSeagoingElement(*enemy, region, s.omwMinEvadeForRaider, [&](const TSubUnit& e) {
                const int32_t take =
                    RandomRound(static_cast<double>(e.Patrol()) * RaiderPatrolPercent / 100);
                raid += take;
                shares[ei] += take;
                ++raiders;
            });
        }
        const int32_t gross = StepCount(ships, width);
        // The raid is subtracted from the ships before the step count: 20 ships against a raid of
        // 12 leave 8. The difference may be negative.
        const int32_t net = StepCount(Saturate32(int64_t{ships} - raid), width);
        const int32_t income =
            Saturate32(int64_t{RoundHalfEven(static_cast<double>(handling) * net / 100)} *
                       THost::NumTurnsInRow);
        // Also protects the divisions by income further down. If raiders stop the whole trade, the
        // region ends here without an income event or raider feedback.
        if (income <= 0) continue;
        const double m = f.GetMoney(), fm = static_cast<double>(materialStock(f));
        const int32_t moneyCoeff = s.omwRunnerMoneyCoeff, wsuCoeff = s.omwRunnerWSUCoeff;
        int32_t money = 0, wsu = 0;
        if (fm + m > 0) {
            // With a money coefficient of 0 only supply is paid, from its own share of the split.
            // With a supply coefficient of 0 there is no split and the whole income goes to money.
            // Otherwise both shares are rounded once before and once after their coefficient.
            if (moneyCoeff == 0) {
                wsu = RandomRound(RandomRound(m * income / (fm + m)) *
                                  static_cast<double>(wsuCoeff) / 100);
            } else if (wsuCoeff != 0) {
                money = RandomRound(RandomRound(fm * income / (fm + m)) *
                                    static_cast<double>(moneyCoeff) / 100);
                wsu = RandomRound(RandomRound(m * income / (fm + m)) *
                                  static_cast<double>(wsuCoeff) / 100);
            } else {
                money = RandomRound(static_cast<double>(moneyCoeff) * income / 100);
            }
        } else {
            money = RandomRound(income / 2.0 * moneyCoeff / 100);
            wsu = RandomRound(income / 2.0 * wsuCoeff / 100);
        }
        addMoneyAndWSU(f, money, wsu);
        if (money != 0 || wsu != 0) {
            f.History.SetOverTurnsData(1101, turn, false, money);
            f.History.SetOverTurnsData(1406, turn, false, wsu);
            f.Events.MakeOMWMerchantIncomeEvent(money, wsu, raiders, region);
        }
        // What the raiders took: the gains without them, less the gains.
        const double unraided = static_cast<double>(THost::NumTurnsInRow) *
                                RoundHalfEven(static_cast<double>(gross) * handling / 100);
        // Scales the actual payment up to the unraided income, which keeps the same mix of money
        // and supply. If income is 2 and would have been 5, a payment of 2 money becomes 5, so the
        // raid cost 3.
        const int32_t moneyUnraided = RoundHalfEven(unraided * money / income);
        const int32_t wsuUnraided = RoundHalfEven(unraided * wsu / income);
        // The test on raid guards the division below, as raiders with no patrol value leave it at
        // zero.
        if (raid > 0 && (moneyUnraided != money || wsuUnraided != wsu)) {
            // Each faction is told its part of the loss by raid strength: 9 out of 12 is credited
            // with three quarters. Parts are rounded separately, so they need not add up to the
            // whole loss. Nothing is paid to the raiders here.
            for (const auto& [ei, share] : shares) {
                const double part = static_cast<double>(share) / static_cast<double>(raid);
                factions.Get(ei)->Events.MakeOMWMerIncRaidersFeedbackEvent(
                    RoundHalfEven((moneyUnraided - money) * part),
                    RoundHalfEven((wsuUnraided - wsu) * part), region);
            }
        }
        if (s.rulEngagementPts > 0 && s.omwMerchantEngagementPtsCoeff > 0) {
            const int32_t points =
                RandomRound(static_cast<double>(s.omwMerchantEngagementPtsCoeff) * income / 100);
            if (points > 0) {
                f.SetEP(SaturatingAdd(f.GetEP(), points));
                f.History.SetOverTurnsData(1201, turn, false, points);
                f.Events.MakeEPtsGainMerchantEvent(region, points);
            }
        }
    }
}

}  // namespace

// Runners are paid before merchants, so the merchants' split already sees the runners' money and
// supply. In economy mode 2, or without a game or factions, the phase succeeds without doing
// anything.
bool THost::CheckOMBIncome() {
    int32_t step = 0;
    return Guarded("THost.CheckOMBIncome", step, false, [&]() {
        if (Settings().rulEconomyMode == 2 || !Game || !Game->Factions) return true;
        TFactions& factions = *Game->Factions;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            // The step tells the guard which half was running, so it must be set before each call.
            step = 10;
            blockadeRunners(*f, Game->Turn);
            step = 20;
            merchants(factions, *f, Game->Turn);
        }
        ProcessMessages();
        return true;
    });
}
