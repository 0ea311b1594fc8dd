// The world economic crisis. It breaks out in a major power when the great
// powers are rich and inflation is high, spreads from turn to turn to
// factions with low tariffs, hurts their economies, people and prestige,
// and ends first in its originator, then one by one in the others. It
// lives entirely in the factions' crisis turns (integer 45): 0 untouched,
// the turn it came to the faction, or minus its start in the originator
// once it ended there.
#include <algorithm>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

// The originator recovers only after this many turns.
constexpr int32_t MinCrisisTurns = 11;
constexpr int32_t InflationAtOutbreak = 20;

// Signed changes, negative when the crisis strikes and positive on recovery. A CapitalRegion of 0
// skips the capital step altogether.
struct TCrisisEffects {
    int32_t CapitalRegion;                    // contentment of the capital region
    int32_t Aristos, Upper, Middle, Workers;  // contentment of the national regions
};

// Works out one turn of the crisis and is then discarded; what must last is written to the
// factions' crisis turns. Run rebuilds the state from those numbers, may start or end the crisis,
// then gives each faction at most one of spread, continuation or recovery.
class TCrisis {
public:
    // Dereferences game.Factions, so the caller must have checked it.
    TCrisis(THost& host, TGameSim& game) : host_(host), game_(game), factions_(*game.Factions) {}

    void Run() {
        const int32_t turn = game_.Turn;
        readState();
        if (on_)
            host_.HostLog({"Eco Crisis is on, initiator", initiator_->GetName(), "since",
                           turn - start_, "turns."},
                          false, 0);
        else if (lastStart_ > 0)
            host_.HostLog({"No Eco Crisis going on since", turn - lastStart_, "turns."}, false, 0);
        else
            host_.HostLog({"No Eco Crisis ever went on."}, false, 0);
        // A crisis that starts here has start_ equal to turn, so the tests below allow no
        // recovery, spread or continuation before the next turn.
        if (!on_) outbreak();
        int32_t sinceStart = turn - lastStart_;
        // Recovery is first possible 12 turns after the start, with about a 12 percent chance that
        // grows by one point a turn and is certain from 100 on.
        if (on_ && turn - start_ > MinCrisisTurns) {
            const int32_t roll = Dice(100);
            if (turn - start_ >= roll) {
                originatorRecovers();
                // Measured from the crisis that has just ended, because othersRecover may run for
                // the other factions later in this same pass.
                sinceStart = turn - start_;
            }
        }
        for (int32_t fi = 0; fi < factions_.Count(); ++fi) {
            TFaction* f = factions_.Get(fi);
            if (f->GetKind() == 3) continue;
            // Read once, before any branch changes it. A faction struck this turn equals turn and
            // is left alone, and the recovered originator is negative and matches no branch.
            const int32_t mine = f->GetInt(fiCrisisTurn);
            if (on_ && mine == 0 && turn - start_ >= 1 && ownsRegion(*f))
                spread(*f);
            else if (on_ && mine > 0 && mine < turn)
                continuation(*f);
            else if (!on_ && mine > 0)
                othersRecover(*f, sinceStart);
        }
    }

private:
    void readState() {
        for (int32_t fi = 0; fi < factions_.Count(); ++fi) {
            const TFaction* f = factions_.Get(fi);
            if (f->GetKind() == 3) continue;
            const int32_t v = f->GetInt(fiCrisisTurn);
            // A negative value means the crisis is over at its source, even if other factions
            // still hold positive turns. At most one exists, since an outbreak overwrites them
            // all.
            if (v < 0) lastStart_ = -v;
        }
        if (lastStart_ > 0) return;
        for (int32_t fi = 0; fi < factions_.Count(); ++fi) {
            TFaction* f = factions_.Get(fi);
            const int32_t v = f->GetInt(fiCrisisTurn);
            if (f->GetKind() == 3 || v <= 0) continue;
            // The earliest positive turn marks the originator: of 43, 40 and 41 it is the faction
            // with 40. Spreading needs at least one turn, so no other faction can share that
            // number.
            if (!initiator_ || v < start_) {
                initiator_ = f;
                start_ = v;
            }
        }
        on_ = initiator_ != nullptr;
    }

    void outbreak() {
        const TSettings& s = Settings();
        const int32_t turn = game_.Turn;
        if (turn - lastStart_ < s.iceMinDelayBeforeStart) return;
        int64_t capital = 0, inflation = 0;
        int32_t majors = 0;
        for (int32_t fi = 0; fi < factions_.Count(); ++fi) {
            const TFaction* f = factions_.Get(fi);
            if (f->GetKind() != 0) continue;
            capital += f->GetCapital();
            inflation += f->GetInflation();
            ++majors;
        }
        // max() avoids a division by zero when no faction counts. The sums are 64-bit so that
        // adding many capitals does not overflow.
        if (capital / std::max(1, majors) <= s.iceAvgCapitalStart) return;
        // The sum of inflation is used, not the average: 10, 6 and 8 add up to 24, which gives a
        // 12 percent chance.
        if (Dice(100) > inflation / 2) return;
        TFaction* picked = nullptr;
        const int32_t n = factions_.Count();
        // Draws from all factions, so unsuitable ones cost a try. After ten tries per faction it
        // gives up, and no crisis starts this turn.
        for (int32_t tries = 0; tries < 10 * n && !picked; ++tries) {
            TFaction* f = factions_.Get(Dice(n) - 1);
            if (f && f->GetKind() == 0 &&
                (f->GetInflation() > 0 || f->GetCapital() >= s.iceAvgCapitalStart))
                picked = f;
        }
        if (!picked) return;
        host_.HostLog({"Crisis is starting from", picked->GetName()}, false, 0);
        on_ = true;
        initiator_ = picked;
        start_ = turn;
        const int32_t region = capitalRegion(*picked);
        if (picked->GetCapital() < s.iceAvgCapitalStart / 2)
            toAll("strEcoCrisisStart2", region, picked->GetName());
        else
            toAll("strEcoCrisisStart1", region, picked->GetAdjectiveM());
        // Clearing everyone also wipes the negative mark of the previous crisis. If it stayed,
        // readState would take the new crisis for one already over.
        for (int32_t fi = 0; fi < factions_.Count(); ++fi)
            factions_.Get(fi)->SetInt(fiCrisisTurn, factions_.Get(fi) == picked ? turn : 0);
        strike(*picked);
        picked->SetInflation(SaturatingAdd(picked->GetInflation(), InflationAtOutbreak));
        picked->SetCapital(std::max(0, picked->GetCapital() - s.iceAvgCapitalStart / 2));
    }

    void originatorRecovers() {
        TFaction& i = *initiator_;
        const int32_t turn = game_.Turn;
        // Turn 40 becomes -40: the sign says it is over, while the number still serves the delay
        // before the next outbreak and the others' recovery odds.
        i.SetInt(fiCrisisTurn, -i.GetInt(fiCrisisTurn));
        host_.HostLog(
            {"Crisis has stopped in originator", i.GetName(), "it lasted", turn - start_, "turns."},
            false, 0);
        on_ = false;
        toAll("strEcoCrisisStop", capitalRegion(i), i.GetName());
        affect(i, {0, 100, 100, 5, 3});
        i.SetCapital(SaturatingAdd(i.GetCapital(), 250));
        i.SetInflation(std::max(0, i.GetInflation() - 3));
    }

    void spread(TFaction& f) {
        const int32_t turn = game_.Turn;
        const int32_t roll = Dice(1000);
        // Capital up to 501 never exposes by itself, 1000 does so about half the time, and above
        // 1500 it always does. Otherwise inflation gives a second chance, as a percentage.
        const bool exposed = roll + 500 < f.GetCapital() || Dice(100) <= f.GetInflation();
        if (!exposed) return;
        // A tariff level of 30 spares an exposed faction about 30 times in 100.
        if (Dice(100) <= f.GetTariffLevel() || f.Attributes.GetValueByCode(20) == 2) return;
        f.SetInt(fiCrisisTurn, turn);
        host_.HostLog(
            {"Crisis has spread in", f.GetName(), "it is on since", turn - start_, "turns."}, false,
            0);
        toAll("strEcoCrisisSpread", capitalRegion(f), initiator_->GetName(), f.GetName());
        strike(f);
        const int32_t capital = f.GetCapital();
        // The loss is the smaller of 1000 and half the capital: 3000 falls to 2000, 1200 to 600.
        // The outer max() turns a negative capital into 0.
        f.SetCapital(std::max(0, std::max(capital - 1000, RoundHalfEven(capital * 50.0 / 100))));
        // Adds 5 at AI level 0, 1 at level 1 and nothing from level 2 up.
        f.SetInflation(SaturatingAdd(f.GetInflation(), std::max(0, 5 - 4 * f.GetAILevel())));
    }

    void continuation(TFaction& f) {
        // A tariff level of 10 leaves a 40 percent chance of harm this turn; from 50 up there is
        // none.
        if (Dice(100) > 50 - f.GetTariffLevel()) return;
        forNationalOwned(f, [](TRegionCmn& r) { r.ChgMilitancyByClass(0, 1, false, 5, 5, 2, 2); });
        host_.HostLog(
            {"Crisis continue in", f.GetName(), "it is on since", game_.Turn - start_, "turns."},
            false, 0);
        const int32_t capital = f.GetCapital();
        // Same pattern with the smaller of 250 and a tenth: 5000 falls to 4750, 1000 to 900.
        f.SetCapital(std::max(0, std::max(capital - 250, RoundHalfEven(capital * 90.0 / 100))));
        f.SetInflation(std::max(0, f.GetInflation() - 5));
        f.Events.MakeTextEvent("strEcoCrisisOngoing" + std::to_string(Dice(6)), -1, 6, "", "", "",
                               "");
    }

    void othersRecover(TFaction& f, int32_t since) {
        // Counts from the originator's start, not from this faction's own. With 15 turns and a
        // tariff level of 20 the chance is 15 + 4, about 19 percent.
        if (since + RoundHalfEven(f.GetTariffLevel() / 5.0) < Dice(100)) return;
        toAll("strEcoCrisisStop2", capitalRegion(f), f.GetName());
        f.SetInt(fiCrisisTurn, 0);
        host_.HostLog({"Crisis stops in", f.GetName(), "it started", since, "turns ago."}, false,
                      0);
        affect(f, {5, 100, 100, 10, 5});
        f.SetCapital(SaturatingAdd(f.GetCapital(), 250));
        f.SetInflation(std::max(0, f.GetInflation() - 5));
    }

    // The blow of the crisis reaching a faction.
    void strike(TFaction& f) {
        // The two history entries below carry the same amounts as the VP and morale losses, so
        // change them together.
        affect(f, {-5, -100, -100, -10, -5});
        f.SetMorale(f.GetMorale() - 5);
        f.SetVP(f.GetVP() - 100);
        f.History.SetOverTurnsData(1066, game_.Turn, false, -100);
        f.History.SetOverTurnsData(1309, game_.Turn, false, -5);
    }

    void affect(TFaction& f, const TCrisisEffects& e) {
        // A faction without a capital region has no capital contentment to
        // change.
        if (e.CapitalRegion != 0)
            if (TRegionCmn* c =
                    game_.RegionCmns ? game_.RegionCmns->Get(capitalRegion(f)) : nullptr)
                c->SetContentment(SaturatingAdd(c->Contentment, e.CapitalRegion));
        forNationalOwned(f, [&](TRegionCmn& r) {
            r.ChgContentmentByClass(0, 0, false, e.Aristos, e.Upper, e.Middle, e.Workers);
        });
    }

    template <typename Visit>
    void forNationalOwned(TFaction& f, Visit visit) {
        if (!game_.RegionCmns) return;
        for (int32_t uid : f.GetNationalRgns()) {
            TRegionCmn* r = game_.RegionCmns->Get(uid);
            // A national region may belong to someone else, and only those the faction owns are
            // visited.
            if (r && r->Owner == &f) visit(*r);
        }
    }

    bool ownsRegion(const TFaction& f) const {
        if (!game_.RegionCmns) return false;
        for (int32_t i = 0; i < f.Regions.Count(); ++i) {
            const TRegionCmn* r = game_.RegionCmns->Get(f.Regions.Get(i)->UID);
            if (r && r->Owner == &f) return true;
        }
        return false;
    }

    static int32_t capitalRegion(TFaction& f) {
        // With two arguments GetCapital returns the capital region; without any it returns the
        // money used elsewhere in this class.
        const TRegion* r = f.GetCapital(false, false);
        return r ? r->UID : -1;
    }

    void toAll(const std::string& key, int32_t region, const std::string& m1,
               const std::string& m2 = "") {
        if (factions_.Count() == 0) return;
        // Faction 0 merely lends its Events object for the call, whichever faction the news
        // concerns; hence the check for an empty list.
        factions_.Get(0)->Events.MakeTextEventForOthers(factions_, key, region, 6, -1, -1, m1, m2,
                                                        "", "", true);
    }

    THost& host_;
    TGameSim& game_;
    TFactions& factions_;
    // Set together with initiator_ and start_. After the originator recovers only on_ is cleared,
    // which opens the recovery branch in Run.
    bool on_ = false;
    TFaction* initiator_ = nullptr;
    int32_t start_ = 0, lastStart_ = 0;
};

}  // namespace

bool THost::CheckForInternalCrisis() {
    // A skipped crisis returns true, like a phase that went well. The Factions test is what the
    // TCrisis constructor relies on.
    if (Settings().rulEconomyMode < 2 || !Game || Game->IsTutorial || !Game->Factions) return true;
    int32_t step = 0;
    return stockPhase("THost.CheckForInternalCrisis", "CheckForInternalCrisis", step,
                      [&] { TCrisis(*this, *Game).Run(); });
}
