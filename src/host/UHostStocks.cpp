// The phases after the days that settle the factions' stocks: conscripts
// and officers decay and grow, the turn's power is paid for (fuel, then
// capital, money and victory points), merchandises are converted and
// oversized stocks waste away.
#include <algorithm>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "host/UHost.h"
#include "settings/USettings.h"

namespace {

// What one missing unit of power, capital and money costs in the next.
constexpr int32_t CapitalPerPower = 5, MoneyPerCapital = 5, VPPerMoney = 2;

// A null game counts as no tutorial, so callers still need their own check of Game before they use
// it.
bool tutorial(const TGameSim* game) {
    return game && game->IsTutorial;
}

}  // namespace

// Runs a post-turn phase body between its "Starting" and "Ending" lines;
// the "Ending" line is written after a failure too.
bool THost::stockPhase(const char* where, const char* name, int32_t& step,
                       const std::function<void()>& body) {
    HostLog({std::string("Starting ") + name}, false, 0);
    // The body returns nothing, so running to its end counts as success, and ok differs from true
    // only through what Guarded returns for a failure. The caller owns step and the body may
    // change it on the way, which is why it comes in by reference.
    const bool ok = Guarded(where, step, false, [&] {
        body();
        return true;
    });
    HostLog({std::string("Ending ") + name}, false, 0);
    return ok;
}

// Each faction goes through four steps in a fixed order: conscript decay, conscript production,
// officer decay, officer production. With 1000 conscripts, a decay of 50 and a production of 80,
// the stock goes to 950 and then 1030. When a rule is off or the game has no factions the phase
// returns true without writing its log lines, so a skipped phase looks like a successful one to
// the caller.
bool THost::CheckConscriptsOfficersVariation() {
    const TSettings& s = Settings();
    if (s.rulUnitMaintainance == 0 || s.rulSocialMode == 0 || !Game || !Game->Factions) return true;
    int32_t step = 10;
    return stockPhase(
        "THost.CheckConscriptsOfficersVariation", "CheckConscriptsOfficersVariation", step, [&] {
            TFactions& factions = *Game->Factions;
            for (int32_t fi = 0; fi < factions.Count(); ++fi) {
                TFaction* f = factions.Get(fi);
                // Decay comes first: new conscripts never decay
                // in the turn they appear.
                const int32_t d = f->GetConscriptDecay();
                // This subtraction has no floor or saturation, unlike the additions, so it relies
                // on GetConscriptDecay giving no more than the stock can bear. The reduced stock
                // is stored before production is asked for, so a production figure that reads the
                // stock sees the decayed one.
                f->SetConscripts(f->GetConscripts() - d);
                const int32_t p = f->GetConscriptProduction();
                f->SetConscripts(SaturatingAdd(f->GetConscripts(), p));
                const int32_t e = f->GetOfficerDecay();
                f->SetOfficers(f->GetOfficers() - e);
                const int32_t q = f->GetOfficerProduction();
                f->SetOfficers(SaturatingAdd(f->GetOfficers(), q));
                HostLog({f->GetName(), "- Conscripts production:", p, "- Conscripts decay:", d},
                        false, 0);
                HostLog({f->GetName(), "- Officers production:", q, "- Officers decay:", e}, false,
                        0);
            }
            ProcessMessages();
        });
}

// Each faction pays for its power down a chain of four stocks, where a shortage in one is
// converted into a larger bill in the next. With a usage of 100, fuel 40, capital 120 and money
// 500, the 60 missing units become 300 capital, the 180 still missing become 900 money, and the
// last 400 become 800 victory points. One unit unpaid all the way down therefore costs 50 points.
bool THost::CheckPowerConsumption() {
    const TSettings& s = Settings();
    if (s.rulEconomyMode != 2 || s.rulPowerUsage == 0 || tutorial(Game) || !Game || !Game->Factions)
        return true;
    int32_t step = 10;
    return stockPhase("THost.CheckPowerConsumption", "CheckPowerConsumption", step, [&] {
        // Any other nonzero value of the rule writes the phase's two log lines but consumes
        // nothing.
        if (s.rulPowerUsage != 1) return;
        const int32_t fuel = s.rulPowerUsageIsCoal ? AssetMercs().CoalAsset : AssetMercs().OilAsset;
        TFactions& factions = *Game->Factions;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            // Factions of kind 3 are left out entirely: no usage is stored, nothing is paid and
            // their ships are not refuelled here.
            if (f->GetKind() == 3) continue;
            const int32_t p = f->GetAllPowerUsage();
            // What is stored is the full demand, set before payment, so it does not show how much
            // of it the fuel covered.
            f->PowerUsage = p;
            HostLog({"CheckPowerConsumption, AllPowerUsage", f->GetName(), p}, false, 0);
            const int32_t stock = f->GetResource(fuel);
            // The amount is 64 bits wide so that the events can show a capital or money bill in
            // full, while the log lines clip the same figures to 32 bits. The -1 stands where
            // other events pass a region, as these concern the whole faction.
            auto tell = [&](const char* key, int64_t amount) {
                f->Events.MakeTextEvent(key, -1, 6, std::to_string(amount), "", "", "");
            };
            if (stock >= p) {
                HostLog(
                    {"We have enough Power, will consume ", p, "from the total", stock, "power"},
                    false, 0);
                f->ChangeResource(fuel, -p);
                tell("strEcoPowerCoalConsumption", p);
            } else {
                tell("strEcoPowerCoalConsumption", stock);
                // Widening before the multiplication matters: a shortage of 500 million units
                // costs 2.5 billion capital, which no longer fits in 32 bits.
                const int64_t k1 = (int64_t{p} - stock) * CapitalPerPower;
                HostLog({"Not enough power, will consume all", stock, " and then try to consume",
                         Saturate32(k1), "capital"},
                        false, 0);
                f->SetResource(fuel, 0);
                const int32_t capital = f->GetCapital();
                if (capital >= k1) {
                    HostLog({"We have enough Capital, will consume ", Saturate32(k1),
                             "from the total", capital, "capital"},
                            false, 0);
                    // In this branch the bill is positive and no larger than the capital, so the
                    // result lies between 0 and the old capital and the conversion never clips.
                    f->SetCapital(Saturate32(capital - k1));
                    tell("strEcoPowerCapitalConsumption", k1);
                } else {
                    // A negative capital counts as zero here, so an existing debt does not raise
                    // the money bill. The money step below treats a negative balance in the same
                    // way.
                    const int64_t k2 = (k1 - std::max(0, capital)) * MoneyPerCapital;
                    HostLog({"Not enough capital, will consume all", capital,
                             "capital and then try to consume", Saturate32(k2), "money"},
                            false, 0);
                    tell("strEcoPowerCapitalConsumption", capital);
                    f->SetCapital(0);
                    const int32_t money = f->GetMoney();
                    if (money >= k2) {
                        HostLog({"We have enough Money, will consume ", Saturate32(k2),
                                 "from the total", money, "money"},
                                false, 0);
                        f->SetMoney(Saturate32(money - k2));
                        tell("strEcoPowerMoneyConsumption", k2);
                    } else {
                        // The bill is clipped once, here, so that the log, the victory points, the
                        // history and the event all use the same figure.
                        const int32_t k3 = Saturate32((k2 - std::max(0, money)) * VPPerMoney);
                        HostLog({"Not enough money, will consume all", money,
                                 "money and then try to consume", k3, "VP"},
                                false, 0);
                        tell("strEcoPowerMoneyConsumption", money);
                        f->SetMoney(0);
                        const int32_t vp = f->GetVP();
                        HostLog(
                            {"Final step, taking", k3, "VP from the total", vp, "of the faction"},
                            false, 0);
                        // Nothing follows this step, so the points may fall below zero. The
                        // subtraction is done in 64 bits and clipped only at the 32-bit limits.
                        f->SetVP(Saturate32(int64_t{vp} - k3));
                        f->History.SetOverTurnsData(1065, Game->Turn, false, -k3);
                        tell("strEcoPowerVPConsumption", k3);
                    }
                }
            }
            // Refuelling comes after the bill is settled, whichever branch paid it, so power has
            // the first claim on the fuel stock.
            f->RefuelShipsInPort();
        }
    });
}

// Economy modes of 2 and above run this phase, whereas the power phase asks for exactly 2.
bool THost::CheckMerchandisesConversion() {
    if (Settings().rulEconomyMode < 2 || tutorial(Game) || !Game || !Game->Factions) return true;
    int32_t step = 0;
    return stockPhase("THost.CheckMerchandisesConversion", "CheckMerchandisesConversion", step,
                      [&] {
                          // One list is handed to every faction's call in turn and is not read
                          // afterwards; the phase depends on what ConvertMerchandises does to the
                          // faction itself.
                          TDoubleList changes;
                          for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
                              // The step follows the faction index, so a failure can be tied to
                              // the faction being worked on.
                              step = fi;
                              Game->Factions->Get(fi)->ConvertMerchandises(changes, true, true);
                          }
                          ProcessMessages();
                      });
}

bool THost::CheckMerchandisesWastage() {
    if (Settings().rulEconomyMode < 2 || tutorial(Game) || !Game || !Game->Factions) return true;
    int32_t step = 0;
    return stockPhase("THost.CheckMerchandisesWastage", "CheckMerchandisesWastage", step, [&] {
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            step = fi;
            // Each faction starts with an empty list, unlike in the conversion phase. Its contents
            // are dropped at the end of the pass, so the call is made for its effect on the
            // faction.
            TDoubleList wasted;
            Game->Factions->Get(fi)->GetWastage(wasted, true, true, false, false);
        }
    });
}
