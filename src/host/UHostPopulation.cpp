// The life of the regions' population before the days: cities growing and
// shrinking with their people, businessmen turning Capital into goods,
// growth, social mobility and emigration; militancy, contentment, unrest
// and riots, education, conversion and assimilation; development, the
// transport network and resource discovery.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "factionmods/UColonialModule.h"
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// The faction a region's people answer to: the owner of its exclusive
// structure, else the faction of the highest military control.
TFaction* regionFaction(const TRegionCmns& table, int32_t r) {
    // An owner by structure wins even where another faction holds the region by force; military
    // control counts only when there is no such owner.
    TFaction* f = table.GetStrucOwner(r);
    // May be null when neither lookup names a faction, so callers test the result before using it.
    return f ? f : table.GetMilitaryController(r, nullptr);
}

// Formats with two decimals and a dot whatever the locale, so 1.5 gives "1.50". to_chars writes no
// terminating zero; the returned end pointer sets the string's length.
std::string fixed2(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    return std::string(buf, res.ptr);
}

// Each faction's national regions as a mask, built once a phase: a
// faction without any would compute its list again at every question.
class TNationalRegions {
public:
    // Answers from a per-faction mask that is filled at the first question. Later changes to the
    // faction's national regions are not seen, so an object of this class should live no longer
    // than one phase.
    bool Has(TFaction& f, int32_t r) {
        std::vector<char>& mask = masks_[&f];
        // An empty mask means "not built yet". A faction without national regions gets a mask full
        // of zeros, which is not empty, and so is not asked for its list again.
        if (mask.empty()) {
            mask.assign(static_cast<size_t>(RegionDefs().Count()), 0);
            for (const int32_t n : f.GetNationalRgns())
                if (n >= 0 && n < static_cast<int32_t>(mask.size()))
                    mask[static_cast<size_t>(n)] = 1;
        }
        // A region number outside the mask counts as not national instead of reading past its end.
        return r >= 0 && r < static_cast<int32_t>(mask.size()) && mask[static_cast<size_t>(r)];
    }

private:
    // Keyed by the faction's address, so the factions must stay where they are while the object
    // lives.
    std::unordered_map<const TFaction*, std::vector<char>> masks_;
};

// Each faction's national religions and ethnic groups, computed once a
// phase: a faction without any would compute them again, over every
// region, for each region it holds.
class TNationalShares {
public:
    // Classes the region's religion and ethnic mix against the faction's national lists and asks
    // the region's record for the rate of that pair. The lists are copied per faction at the first
    // call and reused for its other regions.
    double GrowthRate(const TRegion& rec, TFaction& f) {
        TLists& l = lists_[&f];
        // A flag, not an empty list, tells whether the work was done: the calculation may itself
        // leave a list empty, and testing for that would repeat it for each region.
        if (!l.done) {
            // A list the faction already holds is taken as it is; the calculation runs only when
            // there is none.
            if (f.NationalReligions.Count() == 0) f.CalcNationalReligions();
            l.religions = f.NationalReligions;
            if (f.NationalEthnics.Count() == 0) f.CalcNationalEthnics();
            l.ethnics = f.NationalEthnics;
            l.done = true;
        }
        const int32_t religionClass = rec.GetReligionClass(l.religions);
        return rec.GetGrowthRate(religionClass, rec.GetEthnicClass(l.ethnics));
    }

private:
    struct TLists {
        bool done = false;
        TIntList religions, ethnics;
    };
    std::unordered_map<const TFaction*, TLists> lists_;
};

// The label must end with its own blank: "Emigration Checks, Region " and 7 give "Emigration
// Checks, Region 7 " followed by the name. A region without a definition just adds no name.
std::string regionStep(const char* label, int32_t r) {
    return std::string(label) + std::to_string(r) + " " + HostRegionName(r);
}

// The four class targets and deficits of a region (upper, middle, workers,
// peasants) for the faction whose capital test the upper target uses.
struct TDeficits {
    // Target minus people: above zero are free places, below zero is a surplus. A target of 10
    // with 12 people gives -2.
    int32_t up = 0, mid = 0, wrk = 0, pea = 0;
};

}  // namespace

// What the population phase asks of a region again and again, taken once:
// the faction its people answer to and its four class targets. Neither
// changes while people are born, rise in class or move.
class TPopulationTargets {
public:
    // Makes one blank row per region and computes nothing yet. The table is held by reference and
    // must outlive this object, and region numbers index the rows unchecked, so they must be below
    // table.Count().
    explicit TPopulationTargets(const TRegionCmns& table)
        : table_(table), rows_(static_cast<size_t>(table.Count())) {}
    // Null for a region no faction answers for; the phase skips those before it asks for deficits.
    TFaction* Faction(int32_t r) { return row(r).faction; }
    // The deficits toward the targets of the region's own faction.
    TDeficits Deficits(const TRegionCmn& rc) {
        // Only the targets are remembered. The head counts are read at each call, so the result
        // follows people who moved a moment ago: with a target of 20 workers, 18 give 2 and, after
        // one more arrives, 19 give 1.
        const TRow& x = row(rc.UID);
        return {x.up - rc.PopUpper, x.mid - rc.PopMiddle, x.wrk - rc.PopWorkers,
                x.pea - rc.PopPeasants};
    }

private:
    struct TRow {
        bool done = false;
        TFaction* faction = nullptr;
        int32_t up = 0, mid = 0, wrk = 0, pea = 0;
    };
    // Fills the region's row at its first use and returns it by reference; the vector is not
    // resized after construction, so that reference stays valid.
    TRow& row(int32_t r) {
        TRow& x = rows_[static_cast<size_t>(r)];
        if (x.done) return x;
        // Set before the faction is looked up, so that a region without one is remembered too and
        // not searched for again. Its targets stay 0.
        x.done = true;
        x.faction = regionFaction(table_, r);
        if (!x.faction) return x;
        const TRegionCmn& rc = *table_.Get(r);
        // The upper class target depends on whether the region is this faction's capital, which is
        // why the targets belong to a region and faction together.
        x.up = rc.GetUpperCapacity(x.faction->IsCapital(r));
        x.mid = rc.GetMiddleJobs();
        x.wrk = rc.GetWorkerJobs();
        x.pea = rc.GetPeasantJobs();
        return x;
    }
    const TRegionCmns& table_;
    std::vector<TRow> rows_;
};

// The common gate of the social phases: social mode 2 or higher, not a tutorial, and a turn of the
// year that the frequency divides. With a frequency of 6, turns 6 and 12 act and turn 7 does not.
// A frequency of 0 switches the phase off and has to be tested before the remainder, which would
// divide by zero.
bool THost::socialPhaseActs(int32_t frequency) const {
    if (Settings().rulSocialMode <= 1 || frequency == 0 || Game->IsTutorial) return false;
    return TurnOfYear(Game->Turn) % frequency == 0;
}

// ---------------------------------------------------------------------------
// Cities

bool THost::CheckCityDynamic() {
    const TSettings& s = Settings();
    // A turn on which the phase has nothing to do returns true: false is kept for a phase that
    // failed.
    if (!socialPhaseActs(s.stcPopDynamicFreq) || !Game->RegionCmns) return true;
    // Passed to the guard by reference. Phases that update it as they go get the latest text into
    // the log; this one leaves it empty.
    std::string step;
    return HostPhaseGuard("THost.CheckCityDynamic", step, [&] {
        HostLog({"Starting CheckCityDynamic"}, false, 0);
        TRegionCmns& table = *Game->RegionCmns;
        const std::vector<int32_t>& cityPop = s.CityPopSettings;
        const int32_t lastLevel = static_cast<int32_t>(cityPop.size()) - 1;
        bool noCityDefLogged = false;
        for (int32_t r = 0; r < table.Count(); ++r) {
            if (RegionDefs().IsWater(r)) continue;
            TRegionCmn& rc = *table.Get(r);
            TStructure* city = table.GetCity(r);
            const TStructure* harbour = table.GetHarbor(r);
            int32_t value = rc.GetUrbanPopulation();
            // The harbour raises the urban population by a percentage per level: 50 people, level
            // 2 and a stcHarborModPop of 10 give 50 * 120 / 100 = 60.
            if (harbour)
                value = RoundHalfEven(static_cast<double>(value) *
                                      (harbour->Level * s.stcHarborModPop + 100) / 100.0);
            // Development then scales it as a percentage, so those 60 count as 30 at a development
            // of 50.
            value = RoundHalfEven(static_cast<double>(rc.Development) * value / 100.0);
            // Finds the highest level whose threshold is met, stopping at the first one that is
            // not, so the thresholds must rise with the level. With 10, 25 and 50 for levels 1 to
            // 3, a value of 30 gives level 2. Entry 0 is not read, and an empty list leaves 0.
            int32_t expected = 0;
            for (int32_t j = 1; j <= lastLevel; ++j) {
                if (cityPop[static_cast<size_t>(j)] > value) break;
                expected = j;
            }
            if (city) {
                const int32_t level = city->Level;
                // A city changes by one level at most per phase, however far it lags behind; the
                // gap only raises the chance. The setting caps growth here but does not pull down
                // a city that is already above it.
                if (level < expected && level < s.stcCityMaxLevel) {
                    // Two levels behind with a stcCityPopGrowth of 5 grows on a roll of 10 or
                    // less. No die is rolled for a city that has its expected level, and an added
                    // roll would shift the later draws.
                    if (Dice(100) > (expected - level) * s.stcCityPopGrowth) continue;
                    city->SetLevel(level + 1);
                    HostLog({"CheckCityDynamic", city->Name, "in", r, HostRegionName(r),
                             "has gained a level and is now level", city->Level},
                            false, 0);
                    if (city->Faction)
                        city->Faction->Events.MakeCityEvent(r, city->Name, city->Level, true, false,
                                                            false);
                } else if (level > expected && level > 1) {
                    // Shrinking mirrors growth with its own setting, and the condition above keeps
                    // a city from falling below level 1.
                    if (Dice(100) > (level - expected) * s.stcCityPopShrink) continue;
                    city->SetLevel(level - 1);
                    HostLog({"CheckCityDynamic", city->Name, "in", r, HostRegionName(r),
                             "has lost a level and is now level", city->Level},
                            false, 0);
                    // The owner is told of a loss only while the region's Forage is 1; otherwise
                    // the level drops with just the host log saying so.
                    if (city->Faction && rc.Forage == 1)
                        city->Faction->Events.MakeCityEvent(r, city->Name, city->Level, false, true,
                                                            false);
                }
                // A region that has a city ends here in each case, so what follows only founds new
                // ones.
                continue;
            }
            if (expected < 1) continue;
            TFaction* f = regionFaction(table, r);
            // The faction is tested first, so a region nobody answers for uses up no roll. The
            // chance grows with the expected level: level 3 at a setting of 5 founds a city on 15
            // or less.
            if (!f || Dice(100) > s.stcCityPopGrowth * expected) continue;
            const TStrucDef* def = StrucDefs().GetCity();
            if (!def) {
                // A module without a city definition founds no city; said once
                // a phase rather than ending the turn.
                if (!noCityDefLogged)
                    AddToLog({"THost.CheckCityDynamic", "No city definition, no city founded"},
                             lsError, loPadFirst, MainChannel);
                noCityDefLogged = true;
                continue;
            }
            TStructure* made =
                f->CreateStructure(*def, r, rc.PlannedCityName, false, false, 100, def->BuildLevel);
            // Creation can yield nothing; the region is then passed over without an event.
            if (!made) continue;
            table.Update(r, TRegionCmns::UpdOther);
            f->Events.MakeCityEvent(r, made->Name, made->Level, false, false, false);
        }
        ProcessMessages();
        HostLog({"Ending CheckCityDynamic"}, false, 0);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Population

void THost::businessmenEmergence() {
    // Lets factions turn Capital into units of one trade good, the one stocked most among them.
    // Needs economy mode 2 or higher; with no such good it returns before any capital is spent.
    if (Settings().rulEconomyMode <= 1 || !Game->Factions) return;
    TFactions& factions = *Game->Factions;
    const int32_t m = factions.GetMostStockedTradeGood();
    // A negative index means no good was found, and is caught before the lookup.
    const TMerchandise* merc =
        m >= 0 && GameDB().Merchandises ? GameDB().Merchandises->At(m) : nullptr;
    if (!merc) return;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        if (f->GetKind() == 3) continue;
        const int32_t c = f->GetBusinessInvestment();
        if (c <= 0) continue;
        f->SetCapital(f->GetCapital() - c);
        // A spread of 0 to 9 that differs by faction and turn without using a random draw. The
        // product is taken in 64 bits so that a late turn and a large UID cannot overflow it.
        const int64_t spread = (static_cast<int64_t>(Game->Turn) * f->GetUID()) % 10;
        // The yield grows with the square root of the capital, so four times the money brings
        // about twice the goods. With 100 capital, turn 7 and UID 13: 91 % 10 = 1, and 10 + 1 = 11
        // units.
        const int32_t g = RoundHalfEven(std::sqrt(static_cast<double>(c)) + spread);
        f->ChangeResource(m, g);
        // The die picks one of three event texts, so each faction that invests also uses one
        // random draw.
        f->Events.MakeTextEvent("strBusinessmanEmerge" + std::to_string(Dice(3)), -1, 6,
                                std::to_string(g), MerchandiseName(m), std::to_string(c), "");
    }
}

namespace {

// One class member after another moves while the budget beats the roll.
template <class Move>
void repeatedTransfer(int32_t budget, const int32_t& source, Move&& move) {
    // One roll serves twice: it decides this move and, against the reduced budget, whether there
    // is another pass. With a budget of 250, a roll of 40 moves one person, leaves 150 and goes on
    // because 40 is not above 50; a roll of 60 moves one and stops. At least one die is always
    // rolled.
    while (true) {
        const int32_t roll = Dice(100);
        // The source is a reference to the live count, so it stops the moves as soon as the class
        // is empty. The rolls still go on as the budget demands, so their number does not depend
        // on how many people were there.
        if (budget >= roll && source > 0) move();
        budget -= 100;
        if (roll > budget - 100) break;
    }
}

}  // namespace

bool THost::CheckPopulationDynamic() {
    const TSettings& s = Settings();
    // The turn of the year is left out of this test on purpose of the step below: businessmen come
    // on the turns between population checks as well.
    if (Settings().rulSocialMode <= 1 || s.stcPopDynamicFreq == 0 || Game->IsTutorial) return true;
    // The guard logs whatever this text says when an exception arrives, so it is renewed before
    // each stage and, in the later loops, before each region.
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckPopulationDynamic", step, [&] {
        // Businessmen come every turn that passes the gate; a failure among
        // them is the phase's failure like any other.
        step = "Businessmen emergence";
        businessmenEmergence();
        // From here on the phase is bound to its frequency. A turn that does not match ends as a
        // success, with the businessmen's work kept.
        if (TurnOfYear(Game->Turn) % s.stcPopDynamicFreq != 0 || !Game->RegionCmns) return true;
        HostLog({"Starting CheckPopulationDynamic"}, false, 0);
        TRegionCmns& table = *Game->RegionCmns;
        step = "Population Variation";
        TNationalShares shares;
        for (int32_t r = 0; r < table.Count(); ++r) {
            if (RegionDefs().IsWater(r)) continue;
            // Growth goes by the faction in military control and its own record of the region,
            // unlike the two later stages, which ask for the faction the people answer to.
            TFaction* f = table.GetMilitaryController(r, nullptr);
            if (!f) continue;
            TRegion* rec = f->Regions.Find(r);
            if (!rec) continue;
            TRegionCmn& rc = *table.Get(r);
            const double rate = shares.GrowthRate(*rec, *f);
            const int32_t before = rc.GetPopulation();
            // 50 people at 2.5 percent give 1.25, and RandomRound settles the fraction by chance,
            // so small regions can still grow over time. A negative rate makes delta negative, and
            // the same call below shrinks the classes.
            const int32_t delta = RandomRound(before * rate / 100.0);
            if (delta == 0) continue;
            HostLog({"Population Variation in region", r, HostRegionName(r), ":", delta,
                     "Prev Total:", before, "Growth Rate:", fixed2(rate), "%"},
                    false, 0);
            rc.ChgPopClasses(delta, true, true, true, true, true, true);
        }
        step = "Social Mobility";
        // Shared by the mobility and emigration loops, so targets are worked out once per region
        // for both.
        TPopulationTargets targets(table);
        for (int32_t r = 0; r < table.Count(); ++r) {
            if (RegionDefs().IsWater(r)) continue;
            TFaction* f = targets.Faction(r);
            if (!f) continue;
            step = regionStep("Social Mobility Region ", r);
            socialMobility(*table.Get(r), *f, targets);
        }
        step = "Population Emigration";
        TRandomBag bag;
        // A second walk over the regions, begun only when mobility is finished everywhere. Merged
        // into the loop above, people would move into neighbours whose own classes had not yet
        // been settled.
        for (int32_t r = 0; r < table.Count(); ++r) {
            if (RegionDefs().IsWater(r)) continue;
            TFaction* f = targets.Faction(r);
            if (!f) continue;
            // Regions are handled in number order and people move at once, so a later region
            // already counts those who arrived from earlier ones.
            step = regionStep("Emigration Checks, Region ", r);
            emigrate(*table.Get(r), *f, targets, bag);
        }
        ProcessMessages();
        HostLog({"Ending CheckPopulationDynamic"}, false, 0);
        return true;
    });
}

// Moves people between the classes of one region, in a fixed order that decides both the draws and
// who is still there for the next step. The conditions to the left of a roll are tested first, so
// a step that cannot happen uses no die.
void THost::socialMobility(TRegionCmn& rc, const TFaction& f, TPopulationTargets& targets) {
    // A snapshot from before the first move. Apart from the upper class figure, the steps below do
    // not adjust it, while the head counts they test are the live ones.
    const TDeficits d0 = targets.Deficits(rc);
    int32_t up = d0.up;
    const int32_t mid = d0.mid, wrk = d0.wrk, pea = d0.pea;
    auto fm = [&](int32_t n) { return f.FM_GetFacModValue(n, -1); };
    const int32_t r = rc.UID;
    auto logMove = [&](const char* gain, int32_t gained, const char* loss, int32_t lost) {
        HostLog({"Social Class change in", r, HostRegionName(r), gain, gained, loss, lost}, false,
                0);
    };
    // Scales a faction modifier by education: a modifier of 40 at an education of 50 gives a
    // chance of 20.
    auto edu = [&](int32_t n) { return RoundHalfEven(fm(n) * rc.Education / 100.0); };
    // Entry to the aristocracy needs no free place, only more upper class people than aristocrats.
    if (rc.PopUpper > 0 && rc.PopUpper > rc.PopAristos && edu(100) >= Dice(100)) {
        rc.SetPopUpper(rc.PopUpper - 1);
        rc.SetPopAristos(rc.PopAristos + 1);
        logMove("Aristocrat gained 1", rc.PopAristos, "Upper-Class lost 1", rc.PopUpper);
    }
    if (rc.PopAristos > 0 && up > 0 && fm(99) >= Dice(100)) {
        rc.SetPopUpper(rc.PopUpper + 1);
        rc.SetPopAristos(rc.PopAristos - 1);
        // The place just filled is taken off, so that with a single free place the middle class
        // step below does not fill it a second time.
        --up;
        logMove("Upper-Class gained 1", rc.PopUpper, "Aristocrat lost 1", rc.PopAristos);
    }
    // The middle class rises only when it has no free places of its own and outnumbers the class
    // above it. The worker step that follows uses the same pattern one class lower.
    if (rc.PopMiddle > 0 && up > 0 && rc.PopMiddle > rc.PopUpper && mid <= 0 &&
        edu(98) >= Dice(100)) {
        rc.SetPopUpper(rc.PopUpper + 1);
        rc.SetPopMiddle(rc.PopMiddle - 1);
        logMove("Upper-Class gained 1", rc.PopUpper, "Middle-Class lost 1", rc.PopMiddle);
    }
    if (rc.PopWorkers > 0 && mid > 0 && rc.PopWorkers > rc.PopMiddle && wrk <= 0 &&
        edu(97) >= Dice(100)) {
        rc.SetPopMiddle(rc.PopMiddle + 1);
        rc.SetPopWorkers(rc.PopWorkers - 1);
        logMove("Middle-Class gained 1", rc.PopMiddle, "Workers lost 1", rc.PopWorkers);
    }
    // Workers turn into peasants only from a surplus into free peasant places, and education plays
    // no part. With a modifier of 30 and 5 free places the budget is 150, which covers any first
    // roll and moves one.
    if (rc.PopWorkers > 0 && pea > 0 && wrk < 0)
        repeatedTransfer(fm(96) * pea, rc.PopWorkers, [&] {
            rc.SetPopPeasants(rc.PopPeasants + 1);
            rc.SetPopWorkers(rc.PopWorkers - 1);
            logMove("Peasants gained 1", rc.PopPeasants, "Workers lost 1", rc.PopWorkers);
        });
    // The opposite direction needs free worker places, so for one region it and the step above
    // cannot both run: the snapshot value wrk cannot be below and above zero. A modifier of 20, 4
    // places and an education of 50 give a budget of 40.
    if (rc.PopPeasants > 0 && wrk > 0 && pea < 0)
        repeatedTransfer(RoundHalfEven(static_cast<double>(fm(95)) * wrk * rc.Education / 100.0),
                         rc.PopPeasants, [&] {
                             rc.SetPopWorkers(rc.PopWorkers + 1);
                             rc.SetPopPeasants(rc.PopPeasants - 1);
                             logMove("Workers gained 1", rc.PopWorkers, "Peasants lost 1",
                                     rc.PopPeasants);
                         });
    // Serviles are offered worker places first, scaled by education, and then peasant places
    // without that scaling. Both steps can run in one call, the second with those who are left.
    if (rc.PopServiles > 0 && wrk > 0)
        repeatedTransfer(RoundHalfEven(static_cast<double>(fm(94)) * wrk * rc.Education / 100.0),
                         rc.PopServiles, [&] {
                             rc.SetPopWorkers(rc.PopWorkers + 1);
                             rc.SetPopServiles(rc.PopServiles - 1);
                             logMove("Workers gained 1", rc.PopWorkers, "Serviles lost 1",
                                     rc.PopServiles);
                         });
    if (rc.PopServiles > 0 && pea > 0)
        repeatedTransfer(fm(93) * pea, rc.PopServiles, [&] {
            rc.SetPopPeasants(rc.PopPeasants + 1);
            rc.SetPopServiles(rc.PopServiles - 1);
            logMove("Peasants gained 1", rc.PopPeasants, "Serviles lost 1", rc.PopServiles);
        });
    rc.GetPopulation();
}

void THost::emigrate(TRegionCmn& from, const TFaction& f, TPopulationTargets& targets,
                     TRandomBag& bag) {
    // Sends surplus people to linked regions in random order. A remaining surplus is carried from
    // one neighbour to the next, so the first ones drawn have the first claim.
    TRegionCmns& table = *Game->RegionCmns;
    const TDeficits d = targets.Deficits(from);
    // Held as negative numbers for a surplus, in the order upper, middle, workers, peasants; the
    // arrays below depend on the same order.
    int32_t surplus[4] = {d.up, d.mid, d.wrk, d.pea};
    // Nobody to send away: leaves before the bag is touched, so such a region uses no random
    // draws.
    if (std::all_of(surplus, surplus + 4, [](int32_t v) { return v >= 0; })) return;
    const TRegionDef* def = RegionDefs().Get(from.UID);
    if (!def) return;
    bag.Clear();
    // Equal weights give each link the same chance. The entries are positions in the link list,
    // not region numbers.
    for (int32_t i = 0; i < def->Links.Count(); ++i) bag.Add(i, 1, false);
    static const char* const countTexts[4] = {
        "New Upper-Class count:", "New Middle-Class count:", "New Worker-Class count:",
        "New Peasant-Class count:"};
    while (bag.Count() > 0) {
        // The draw takes the link out of the bag, which is what ends the loop and keeps a link
        // from being tried twice.
        const int32_t index = bag.Draw(true, true);
        const TRegionLink* link = def->Links.Get(index);
        if (link->CrossingTerrain == 21) continue;
        const int32_t to = link->TargetUID;
        if (RegionDefs().IsWater(to)) continue;
        TRegionCmn* dest = table.Get(to);
        // The table entry is tested before the targets are asked, as they index their rows by
        // region unchecked.
        TFaction* g = dest ? targets.Faction(to) : nullptr;
        // People do not move where no faction answers for the region, nor to one that is an enemy
        // of the faction they leave.
        if (!g || g->IsEnemy(&f)) continue;
        // Read anew for each neighbour, so arrivals from regions handled before are already
        // counted.
        const TDeficits dd = targets.Deficits(*dest);
        const int32_t want[4] = {dd.up, dd.mid, dd.wrk, dd.pea};
        // Pointers to members let one loop treat the four classes alike; their order must match
        // the surplus and want arrays.
        int32_t TRegionCmn::*fields[4] = {&TRegionCmn::PopUpper, &TRegionCmn::PopMiddle,
                                          &TRegionCmn::PopWorkers, &TRegionCmn::PopPeasants};
        for (int32_t k = 0; k < 4; ++k) {
            // A reference, so that what is counted off here is still missing from the surplus at
            // the next neighbour.
            int32_t& s = surplus[k];
            int32_t dv = want[k];
            int32_t& source = from.*fields[k];
            int32_t& target = dest->*fields[k];
            // A class moves only if it has a surplus here, a free place there and somebody left to
            // go.
            if (s >= 0 || dv <= 0 || source < 1) continue;
            // Classes ordered upper, middle, workers, peasants; the modifiers
            // count peasants first (101 peasants .. 104 upper).
            int32_t budget =
                (f.FM_GetFacModValue(104 - k, -1) + g->FM_GetFacModValue(108 - k, -1)) * dv;
            // Both factions' modifiers add up and are multiplied by the free places: 10 for
            // leaving, 15 for arriving and 4 places give a budget of 100, enough for any first
            // roll.
            while (true) {
                const int32_t roll = Dice(100);
                if (budget >= roll) {
                    --source;
                    ++target;
                    HostLog({"Population migration from", from.UID, HostRegionName(from.UID), "to",
                             to, HostRegionName(to), countTexts[k], target},
                            false, 0);
                }
                // Surplus and free places are counted off per pass, whether or not the roll moved
                // somebody. As in repeatedTransfer, the same roll is then held against the reduced
                // budget: after a roll of 40 on a budget of 250, 40 is not above 50 and the loop
                // may go on.
                budget -= 100;
                ++s;
                --dv;
                if (!(roll <= budget - 100 && s < 0 && dv >= 0 && source > 0)) break;
            }
        }
        dest->GetPopulation();
    }
    from.GetPopulation();
}

// ---------------------------------------------------------------------------
// Attitudes

bool THost::CheckPopMilitantism() {
    const TSettings& s = Settings();
    if (!socialPhaseActs(s.stcPopMiliContFreq) || !Game->RegionCmns) return true;
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckPopMilitantism", step, [&] {
        HostLog({"Starting CheckPopMilitantism"}, false, 0);
        TNationalRegions national;
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t r = 0; r < table.Count(); ++r) {
            TRegionCmn& rc = *table.Get(r);
            // Cleared before water regions and ownerless ones are skipped, so no region keeps last
            // time's report. RepContentmentPolice is cleared here and not in the contentment
            // phase, because this phase is the one that fills it.
            rc.RepMilitancyClasses = rc.RepMilitancyPolice = rc.RepContentmentPolice = 0;
            if (RegionDefs().IsWater(r)) continue;
            TFaction* f = regionFaction(table, r);
            if (!f) continue;
            step = regionStep("Militantism check, Region ", r);
            // Any setting but -1 forces the value on all regions with a faction and replaces the
            // rest of the check.
            if (s.twkMilitancyResetTo != -1) {
                rc.SetMilitancy(s.twkMilitancyResetTo);
                continue;
            }
            // The next three cases each take off one point and end the region's check, so at most
            // one of them applies and neither classes nor police act in that turn.
            if (rc.Militancy > 0 && table.IsUncolonized(r)) {
                rc.SetMilitancy(rc.Militancy - 1);
                continue;
            }
            // The die is rolled only for a region with militancy that is not national to its
            // faction. When it does not come up 1, the region goes on to the tests and class
            // changes below.
            if (rc.Militancy > 0 && !national.Has(*f, r) && Dice(10) == 1) {
                rc.SetMilitancy(rc.Militancy - 1);
                continue;
            }
            // For factions with an AI level above 0, militancy over 15 sinks steadily instead of
            // following the classes.
            if (rc.Militancy > 15 && f->GetAILevel() > 0) {
                rc.SetMilitancy(rc.Militancy - 1);
                continue;
            }
            TRegion* rec = f->Regions.Find(r);
            if (!rec) continue;
            int32_t m[6];
            // Education shifts the modifiers' weight: an education of 0 halves them, 50 leaves
            // them as they are and 100 gives one and a half times as much.
            for (int32_t k = 0; k < 6; ++k)
                m[k] = RandomRound(f->FM_GetFacModValue(109 + k, -1) * (rc.Education + 50) / 100.0);
            const int32_t before = rc.Militancy;
            // The modifiers are not passed in number order: the first two go in front, the other
            // four follow from last to first. The contentment and education calls use the same
            // order.
            rc.ChgMilitancyByClass(m[0], m[1], true, m[5], m[4], m[3], m[2]);
            // Measured as a difference, so the report holds what really changed and not what was
            // asked for.
            rc.RepMilitancyClasses = rc.Militancy - before;
            if (!rec->PoliceApplies()) continue;
            const int32_t police = table.GetPoliceValue(r, f->GetUID(), false);
            // The pull grows with police and only slightly with militancy: police 20, a modifier
            // of 100 and militancy 50 give 0.2 * 1 * 25.5 = 5.1, rounded by chance.
            int32_t u = RandomRound(police / 100.0 * f->FM_GetFacModValue(115, -1) / 100.0 *
                                    (rc.Militancy / 100.0 + 25));
            // Capped so that the report below cannot show more than there was to take away.
            u = std::min(u, rc.Militancy);
            // The price in contentment is a share of the militancy really removed, which is why it
            // is worked out after the cap. With 5 removed and a modifier of 50 it is 2.5 before
            // rounding.
            int32_t w = RandomRound(u * f->FM_GetFacModValue(116, -1) / 100.0);
            w = std::min(w, rc.Contentment);
            // Police lowers both, as far as they go: the caps bound the
            // reductions and the reports show them.
            rc.RepMilitancyPolice = -u;
            rc.RepContentmentPolice = -w;
            rc.SetMilitancy(rc.Militancy - u);
            rc.SetContentment(rc.Contentment - w);
        }
        ProcessMessages();
        HostLog({"Ending CheckPopMilitantism"}, false, 0);
        return true;
    });
}

bool THost::CheckPopContentment() {
    const TSettings& s = Settings();
    if (!socialPhaseActs(s.stcPopMiliContFreq) || !Game->RegionCmns) return true;
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckPopContentment", step, [&] {
        HostLog({"Starting CheckPopContentment"}, false, 0);
        TNationalRegions national;
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t r = 0; r < table.Count(); ++r) {
            TRegionCmn& rc = *table.Get(r);
            // The police share is left alone: the militancy phase, which stands earlier in the
            // turn, has just written it.
            rc.RepContentmentClasses = rc.RepContentmentMilitancy = rc.RepContentmentReligion =
                rc.RepContentmentEthnic = 0;
            if (RegionDefs().IsWater(r)) continue;
            TFaction* f = regionFaction(table, r);
            if (!f) continue;
            step = regionStep("Contentment check, Region ", r);
            // A region that is not national drifts one point a time towards 50 and stops there.
            // Classes, militancy, religion and ethnic group do not touch it.
            if (!national.Has(*f, r)) {
                if (rc.Contentment < 50)
                    rc.SetContentment(rc.Contentment + 1);
                else if (rc.Contentment > 50)
                    rc.SetContentment(rc.Contentment - 1);
                continue;
            }
            // The happier the region, the likelier the loss: at 80 it comes on a roll of 80 or
            // less. It happens before the first measurement, so none of the reports contains it.
            if (f->GetAILevel() < 2 && Dice(100) <= rc.Contentment)
                rc.SetContentment(rc.Contentment - 1);
            TRegion* rec = f->Regions.Find(r);
            if (!rec) continue;
            auto fm = [&](int32_t n) { return f->FM_GetFacModValue(n, -1); };
            // Taken again before each of the four influences, so that each report holds its own
            // part alone.
            int32_t before = rc.Contentment;
            rc.ChgContentmentByClass(fm(117), fm(118), true, fm(122), fm(121), fm(120), fm(119));
            rc.RepContentmentClasses = rc.Contentment - before;
            int32_t n[6];
            // Militancy turned into lost contentment: a modifier of 200 at a militancy of 50 gives
            // 2 * 0.5 = 1, entered as -1. It uses the militancy that this turn's earlier phase
            // left behind.
            for (int32_t k = 0; k < 6; ++k)
                n[k] = -RandomRound(fm(123 + k) / 100.0 * rc.Militancy / 100.0);
            before = rc.Contentment;
            rc.ChgContentmentByClass(n[0], n[1], false, n[5], n[4], n[3], n[2]);
            rc.RepContentmentMilitancy = rc.Contentment - before;
            before = rc.Contentment;
            // The religion class is an offset from modifier 141 and the ethnic class one from 144,
            // so a religion class of 3 would read into the ethnic block. The modifiers count in
            // hundredths of a point.
            rc.SetContentment(rc.Contentment +
                              RandomRound(fm(141 + rec->GetReligionClass()) / 100.0));
            rc.RepContentmentReligion = rc.Contentment - before;
            before = rc.Contentment;
            rc.SetContentment(rc.Contentment +
                              RandomRound(fm(144 + rec->GetEthnicClass()) / 100.0));
            rc.RepContentmentEthnic = rc.Contentment - before;
        }
        ProcessMessages();
        HostLog({"Ending CheckPopContentment"}, false, 0);
        return true;
    });
}

bool THost::CheckPopContentmentEffects() {
    const TSettings& s = Settings();
    if (!socialPhaseActs(s.stcPopDynamicFreq) || !Game->RegionCmns) return true;
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckPopContentmentEffects", step, [&] {
        HostLog({"Starting CheckPopContentmentEffects"}, false, 0);
        TNationalRegions national;
        TRegionCmns& table = *Game->RegionCmns;
        TRandomBag bag;
        for (int32_t r = 0; r < table.Count(); ++r) {
            if (RegionDefs().IsWater(r)) continue;
            TFaction* f = regionFaction(table, r);
            // Only national regions act on their contentment; elsewhere PopBehavior keeps the
            // value it had.
            if (!f || !national.Has(*f, r)) continue;
            TRegion* rec = f->Regions.Find(r);
            if (!rec) continue;
            step = regionStep("Contentment Effect check, Region ", r);
            TRegionCmn& rc = *table.Get(r);
            bag.Clear();
            // One row per five points of contentment: 63 reads row 12. The clamp keeps the top
            // value, and anything outside the range, inside the matrix.
            const int32_t row = std::clamp(rc.Contentment / 5, 0, PopBehaviorRows - 1);
            for (int32_t v = 0; v < PopBehaviorColumns; ++v)
                bag.Add(v, s.PopBehaviorMatrix[row][v], true);
            // A row without any weight leaves the region's behaviour as it was.
            if (bag.Count() == 0) continue;
            // The columns start at level -2, so column 0 means -2 and column 6 means 4, the first
            // level that riots.
            int32_t level = bag.Draw(true, true) - 2;
            // A jump that reaches the threshold is pulled back one step towards the old level:
            // from 0 to a drawn 4 with a threshold of 3 gives 3.
            const int32_t previous = rc.PopBehavior;
            if (std::abs(previous - level) >= s.PopBhvRubberBandThres)
                level += level < previous ? 1 : -1;
            // Police can take one level off, and only from level 2 up. It acts after the pull-back
            // and before the riot test, so it can turn a 4 into a 3 and prevent the riot.
            if (level > 1) {
                int32_t q = table.GetPoliceValue(r, f->GetUID(), false);
                // Where police applies, the modifier adds a percentage on top: 20 with a modifier
                // of 50 becomes 30.
                if (rec->PoliceApplies())
                    q += RoundHalfEven(q * f->FM_GetFacModValue(115, -1) / 100.0);
                if (q >= s.PopBhv_PolicePtForBhvMod) --level;
            }
            rc.PopBehavior = level;
            if (level >= 4) riot(*f, r, level);
        }
        step = "Revolt risks";
        // Done once after the loop, when all regions have their new behaviour.
        if (Game->ColonialModule) Game->ColonialModule->CalcTribalRevoltRisks();
        ProcessMessages();
        HostLog({"Ending CheckPopContentmentEffects"}, false, 0);
        return true;
    });
}

void THost::riot(TFaction& f, int32_t r, int32_t level) {
    const TSettings& s = Settings();
    // Indexed by level - 4. The caller passes only levels from 4 up, and the test below ends
    // higher ones than 7 before the table is read.
    const int32_t percs[4] = {s.PopBhv_StockDestRiotLight, s.PopBhv_StockDestRiotSevere,
                              s.PopBhv_StockDestRevoltLight, s.PopBhv_StockDestRevoltSevere};
    if (level > 7) return;
    // At least 1, as the value is divided by it.
    const int32_t national = std::max(1, f.GetNationalRgns().Count());
    // The budget is a percentage of the stock value per national region: a value of 10000 over 20
    // regions is 500, and 10 percent of that lets 50 be destroyed.
    const int32_t k = RoundHalfEven(static_cast<double>(f.GetTradableStockValue()) / national);
    int32_t budget = RoundHalfEven(static_cast<double>(k) * percs[level - 4] / 100.0);
    if (budget <= 0 || !GameDB().Merchandises) return;
    // One weight per merchandise (stock / 10 copies, no cap); a draw takes
    // every copy of the merchandise out, so prefix sums over the weights
    // left draw exactly as a bag of copies would.
    std::vector<std::pair<int32_t, int64_t>> weights;
    int64_t total = 0;
    const TMerchandises& mercs = *GameDB().Merchandises;
    for (int32_t i = 0; i < f.ResourceStock.Count(); ++i) {
        const int32_t m = f.ResourceStock.Keys.Items(i), stock = f.ResourceStock.Values.Items(i);
        const TMerchandise* def = mercs.At(m);
        if (!def || !def->CanTrade || stock <= 0) continue;
        // Half to even: a stock of 15 weighs 2, while one of 5 rounds to 0 and is left out below,
        // so very small stocks are spared.
        const int64_t w = RoundHalfEven(stock / 10.0);
        if (w <= 0) continue;
        weights.emplace_back(m, w);
        total += w;
    }
    // Also limits the number of draws, which matters when prices are 0 and the budget does not
    // shrink: a budget of 50 allows 50 draws at most.
    const int32_t first = budget;
    int32_t draws = 0, destroyed = 0;
    while (total > 0 && budget > 0 && draws < first) {
        // Stocks past two thousand million copies draw within that range.
        int64_t pick = RandomInt(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
        // Walks the weights until the pick falls inside one. With weights 3 and 5 a pick of 4
        // passes the first, becomes 1 and lands in the second. The pick must be below the total,
        // or the walk would leave the vector.
        size_t i = 0;
        while (pick >= weights[i].second) pick -= weights[i++].second;
        const int32_t m = weights[i].first;
        // The whole weight goes, so a riot hits a merchandise once at most and takes a single unit
        // of it. The total must shrink by the same amount to stay the sum of what is left.
        total -= weights[i].second;
        weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(i));
        ++draws;
        // The world price is charged per draw. The last one may push the budget below zero, which
        // just ends the loop.
        budget -= Game->EcoModule ? Game->EcoModule->GetWorldPrice(m) : 0;
        if (f.GetResource(m) > 0) {
            f.ChangeResource(m, -1);
            ++destroyed;
        }
    }
    if (destroyed > 0) f.Events.MakeStockpilePlunderedEvent(r, destroyed);
}

bool THost::CheckPopEducation() {
    const TSettings& s = Settings();
    if (!socialPhaseActs(s.stcPopDynamicFreq) || !Game->RegionCmns) return true;
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckPopEducation", step, [&] {
        HostLog({"Starting CheckPopEducation"}, false, 0);
        TNationalRegions national;
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t r = 0; r < table.Count(); ++r) {
            TRegionCmn& rc = *table.Get(r);
            rc.RepEducation = 0;
            if (RegionDefs().IsWater(r)) continue;
            TFaction* f = regionFaction(table, r);
            if (!f || !national.Has(*f, r)) continue;
            step = regionStep("Education check, Region ", r);
            auto fm = [&](int32_t n) { return f->FM_GetFacModValue(n, -1); };
            // From serviles up to aristocrats, the order in which modifiers 135 to 140 are read
            // below.
            const int32_t shares[6] = {rc.GetServilesPerc(), rc.GetPeasantsPerc(),
                                       rc.GetWorkersPerc(),  rc.GetMiddlePerc(),
                                       rc.GetUpperPerc(),    rc.GetAristosPerc()};
            double sum = 0;
            for (int32_t k = 0; k < 6; ++k) sum += shares[k] * fm(135 + k) / 100.0;
            // The ceiling for education: the class percentages weigh the modifiers, and the sum is
            // divided by six. If the shares add up to 100 and all modifiers are 300, the sum is
            // 300 and the ceiling 50.
            const int32_t cap = RoundHalfEven(sum / 6.0);
            const int32_t old = rc.Education;
            // Above the ceiling education sinks one point per check instead of dropping to it at
            // once, and the classes add nothing that time.
            if (old > cap) {
                rc.SetEducation(old - 1);
                rc.RepEducation = -1;
                continue;
            }
            rc.ChgEducationByClass(fm(129), fm(130), true, fm(134), fm(133), fm(132), fm(131));
            rc.RepEducation = std::min(rc.Education, cap) - old;
        }
        ProcessMessages();
        HostLog({"Ending CheckPopEducation"}, false, 0);
        return true;
    });
}

bool THost::CheckPopEthnicsAndReligions() {
    const TSettings& s = Settings();
    if (!socialPhaseActs(s.stcPopDynamicFreq) || !Game->RegionCmns) return true;
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckPopEthnicsAndReligions", step, [&] {
        HostLog({"Starting CheckPopEthnicsAndReligions"}, false, 0);
        TNationalRegions national;
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t r = 0; r < table.Count(); ++r) {
            if (RegionDefs().IsWater(r)) continue;
            TFaction* f = regionFaction(table, r);
            if (!f || !national.Has(*f, r)) continue;
            const int32_t sr = f->GetStateReligion(), se = f->GetStateEthnic();
            // Without both a state religion and a state ethnic group neither step runs, even if
            // one of the two is set.
            if (sr == -1 || se == -1) continue;
            TRegion* rec = f->Regions.Find(r);
            if (!rec) continue;
            TRegionCmn& rc = *table.Get(r);
            step = regionStep("Religion check, Region ", r);
            const int32_t religionClass = rec->GetReligionClass();
            // The number of shifts, in hundredths: a modifier of 250 gives 2.5, so two or three.
            // At zero or below the loop does nothing.
            const int32_t n = RandomRound(f->FM_GetFacModValue(147 + religionClass, -1) / 100.0);
            // Each pick is made after the shift before it, so it sees the shares as they have just
            // become.
            for (int32_t i = 0; i < n; ++i)
                shiftShare(rc.ReligionShares, table.PickRandomReligion(r, religionClass == 0), sr);
            // The ethnic step runs whatever the religion step drew.
            step = regionStep("Ethnic check, Region ", r);
            // Works like the religion step, with modifiers from 150 up and the state's ethnic
            // group as the target.
            const int32_t ethnicClass = rec->GetEthnicClass();
            const int32_t m = RandomRound(f->FM_GetFacModValue(150 + ethnicClass, -1) / 100.0);
            for (int32_t i = 0; i < m; ++i)
                shiftShare(rc.EthnicShares, table.PickRandomEthnic(r, ethnicClass == 0), se);
        }
        ProcessMessages();
        HostLog({"Ending CheckPopEthnicsAndReligions"}, false, 0);
        return true;
    });
}

// Takes one point from one key of the list and gives one to another. Callers pass the pick on
// unchecked, so a pick that found nothing ends here, as does a shift of a key to itself.
void THost::shiftShare(TDoubleList& shares, int32_t from, int32_t to) {
    if (from < 0 || from == NoValue || from == to) return;
    const int32_t i = shares.IndexOfKey(from);
    if (i < 0) return;
    const int32_t left = shares.Values.Items(i) - 1;
    // A key that has run out is deleted, so it is no longer in the list for later picks. The index
    // is used up before the target is set, as adding a key could make it stale.
    if (left < 1)
        shares.Delete(i);
    else
        shares.Values.Put(i, left);
    shares.SetValue(to, 1, true, false);
}

// ---------------------------------------------------------------------------
// Development and discovery

bool THost::CheckDevelopmentLevel() {
    const TSettings& s = Settings();
    // Its own gate instead of the shared one: social mode 1 is enough here, and tutorials are not
    // excluded. The frequency is again tested for 0 before the remainder.
    if (s.rulSocialMode <= 0 || s.stcPopDynamicFreq == 0 ||
        TurnOfYear(Game->Turn) % s.stcPopDynamicFreq != 0 || !Game->RegionCmns)
        return true;
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckDevelopmentLevel", step, [&] {
        HostLog({"Starting CheckDevelopmentLevel"}, false, 0);
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t r = 0; r < table.Count(); ++r) {
            if (RegionDefs().IsWater(r)) continue;
            step = regionStep("Development check, Region ", r);
            TRegionCmn& rc = *table.Get(r);
            const bool pillaged = rc.Forage == 1;
            // The target adds people, city and harbour: 40 people at 150 percent, city level 3 at
            // 5 and harbour level 2 at 4 give 60 + 15 + 8 = 83.
            int32_t t = RoundHalfEven(rc.GetPopulation() * s.devLvlPointsPerPopH / 100.0) +
                        table.GetCityLevel(r) * s.devLvlPointsPerCity +
                        table.GetHarborLevel(r) * s.devLvlPointsPerHarbor;
            if (pillaged) t += s.devLvlPillageModifier;
            TFaction* owner = table.GetOwner(r);
            if (owner) {
                const int32_t style = owner->GetFacStyle();
                // The minimum by style holds only for colonised regions. The maximum comes after
                // it, so it wins if the two settings cross.
                if (!table.IsUncolonized(r)) {
                    if (style == 1) t = std::max(t, s.devLvlMinStyleVar1);
                    if (style == 2) t = std::max(t, s.devLvlMinStyleVar2);
                }
                if (style == 1) t = std::min(t, s.devLvlMaxStyleVar1);
                if (style == 2) t = std::min(t, s.devLvlMaxStyleVar2);
            } else {
                // Without an owner the target is 0, whatever stands in the region.
                t = 0;
            }
            // Applied last, so that railroads hold up the target even against the style maximum or
            // a missing owner.
            if (rc.TransportLvl >= 3) t = std::max(t, s.devLvlRailroadsMin);
            // Development falls only while the region is pillaged. A target that has sunk for
            // other reasons leaves the level where it is, and changes go by a fixed step rather
            // than to the target.
            if (t < rc.Development && pillaged)
                rc.SetDevelopment(rc.Development - s.devLvlVariationPerCheck);
            else if (t > rc.Development)
                rc.SetDevelopment(rc.Development + s.devLvlVariationPerCheck);
            // Transport follows development upwards only and is not taken away when development
            // falls. Roads are tested first, so a region can go from 0 to 2 at once.
            if (rc.Development >= s.devLvlForRoads && rc.TransportLvl < 2)
                rc.TransportLvl = 2;
            else if (rc.Development >= s.devLvlForTracks && rc.TransportLvl < 1)
                rc.TransportLvl = 1;
            if (!owner || !table.HasFreeResource(r)) continue;
            // A development of 50 succeeds on 50 or less out of 10000, and on 100 or less for a
            // faction played by the AI.
            if ((owner->IsAIPlayed() ? 2 : 1) * rc.Development < Dice(10000)) continue;
            const int32_t m = table.PickFreeResource(r);
            const TMerchandise* merc =
                GameDB().Merchandises ? GameDB().Merchandises->At(m) : nullptr;
            // Checked before the level is added, so an unknown merchandise changes nothing in the
            // region.
            if (!merc) continue;
            table.AddResourceLevel(r, m);
            owner->Events.MakeTextEvent("strResourceDiscovered", r, 6, owner->GetAdjectiveM(),
                                        MerchandiseName(m), HostRegionName(r), "");
        }
        ProcessMessages();
        HostLog({"Ending CheckDevelopmentLevel"}, false, 0);
        return true;
    });
}

namespace {

// The attribute is what an element must carry to search; the suffix is appended to the key of the
// event text that reports its find.
struct TProspector {
    const char* attribute;
    const char* suffix;
};

// By colonial context and the merchandise's tab (1 organised, 2 not).
const TProspector* prospectorOf(bool colonial, int32_t tab) {
    // The order is part of the index below: the colonial pair first and, within a pair, tab 1
    // before tab 2.
    static const TProspector kinds[4] = {{"*ProspectorColOrga*", "ColOrga"},
                                         {"*ProspectorColNorg*", "ColNorg"},
                                         {"*ProspectorNatOrga*", "NatOrga"},
                                         {"*ProspectorNatNorg*", "NatNorg"}};
    // Other tabs have no prospector, and the caller passes 0 for an unknown merchandise, which
    // ends here as well.
    if (tab != 1 && tab != 2) return nullptr;
    // Not colonial with tab 2 gives 2 + 1 = 3, the last entry.
    return &kinds[(colonial ? 0 : 2) + (tab - 1)];
}

// An element of the group carrying the attribute, drawn at random.
TSubUnit* pickCarrier(TGroup& g, const std::string& attribute) {
    // Draws a unit first and then an element inside it. The result is null when no unit qualifies,
    // so callers test it.
    TUnit* u = g.PickUnitWithAttribute(attribute, false, false);
    return u ? u->PickRandomSubUnitWithAttribute(attribute, false, false) : nullptr;
}

// A quick test for any of the four kinds, made before a merchandise is drawn, so that ordinary
// groups cost no random draws.
bool groupHasProspector(const TGroup& g) {
    for (const char* a : {"*ProspectorNatOrga*", "*ProspectorNatNorg*", "*ProspectorColOrga*",
                          "*ProspectorColNorg*"})
        if (g.HasAttribute(a)) return true;
    return false;
}

}  // namespace

bool THost::CheckResourcesDiscovery() {
    const TSettings& s = Settings();
    // Depends on the economy mode and has no frequency, so unlike the social phases it runs each
    // turn.
    if (s.rulEconomyMode <= 1 || !Game->RegionCmns || !GameDB().Merchandises) return true;
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckResourcesDiscovery", step, [&] {
        HostLog({"Starting CheckResourcesDiscovery"}, false, 0);
        TRegionCmns& table = *Game->RegionCmns;
        const TMerchandises& mercs = *GameDB().Merchandises;
        TRandomBag bag;
        TDoubleList left;
        const TFactions* factions = Game->Factions.get();
        // Tells all factions of a find, not just the finder or the owner. The last argument is the
        // finding element's name, empty when there is none.
        auto found = [&](const std::string& key, int32_t r, const std::string& merc,
                         const std::string& who) {
            if (!factions) return;
            for (int32_t i = 0; i < factions->Count(); ++i)
                factions->Get(i)->Events.MakeTextEvent(key, r, 6, merc, HostRegionName(r), who, "");
        };
        for (int32_t r = 0; r < table.Count(); ++r) {
            if (RegionDefs().IsWater(r)) continue;
            // Fills the list with the merchandises still to be found here: the keys name them and
            // the values weigh the draws below. Regions with nothing left are skipped before any
            // draw.
            table.GetFreeResources(r, left);
            if (left.Count() == 0) continue;
            TRegionCmn& rc = *table.Get(r);
            TFaction* owner = table.GetOwner(r);
            if (owner) {
                step = regionStep("Resources discovery check, Region ", r);
                bag.Clear();
                for (int32_t i = 0; i < left.Count(); ++i) {
                    const int32_t m = left.Keys.Items(i);
                    const int32_t p = owner->GetResDiscoveryPerc(m);
                    // The owner's own percentage, what is left and development multiply: 5
                    // percent, a value of 20 and a development of 50 give a weight of 50.
                    // Merchandises with no chance stay out of the bag.
                    if (p > 0)
                        bag.Add(m,
                                RandomRound(static_cast<double>(p) * left.Values.Items(i) *
                                            rc.Development / 100.0),
                                true);
                }
                if (bag.Count() > 0) {
                    const int32_t m = bag.Draw(false, false);
                    // The weight only chose which merchandise is tried; the faction's percentage
                    // for it must still be met by a second roll.
                    if (Dice(100) <= owner->GetResDiscoveryPerc(m)) {
                        table.AddResourceLevel(r, m);
                        found("strResourceFound", r, MerchandiseName(m), "");
                        // A find by the owner ends the region's turn, so prospectors search only
                        // where the owner found nothing. Together with the break at the end this
                        // allows one find per region and turn.
                        continue;
                    }
                }
            }
            step = regionStep("Resources discovery check (Prospectors), Region ", r);
            const TRegion* rec = owner ? owner->Regions.Find(r) : nullptr;
            const bool ownerOrganised = owner && (owner->GetKind() == 0 || owner->GetKind() == 1);
            // Groups are looked up by UID: nothing here removes one, but a
            // snapshot keeps the walk independent of the region's list.
            std::vector<std::pair<int32_t, int32_t>> groups;  // faction UID, group UID
            for (int32_t i = 0; i < rc.Groups.Count(); ++i)
                groups.emplace_back(rc.Groups.Get(i)->FactionUID, rc.Groups.Get(i)->UID);
            for (const auto& [fuid, guid] : groups) {
                // Looked up again by both numbers; an entry that no longer resolves to a group
                // with a faction is passed over.
                TGroup* g = rc.GetGroupByUID(fuid, guid);
                TFaction* gf = g ? g->GetFaction() : nullptr;
                if (!g || !gf) continue;
                // In a region where the organised owner's colonial penetration is 100 or less,
                // groups whose faction is no friend of the owner may not search.
                if (rec && ownerOrganised && rec->ColonialPen <= 100 && !owner->IsFriend(gf))
                    continue;
                if (!groupHasProspector(*g)) continue;
                // With an organised owner its own record decides. Without an owner, or with one of
                // another kind, the record of the group's faction does. If neither record exists,
                // the search counts as national.
                bool colonial = false;
                if (rec && rec->ColonialPen <= 100 && ownerOrganised) {
                    colonial = true;
                } else if (!owner || !ownerOrganised) {
                    const TRegion* own = gf->Regions.Find(r);
                    colonial = own && own->ColonialPen <= 100;
                }
                bag.Clear();
                for (int32_t i = 0; i < left.Count(); ++i) {
                    const int32_t m = left.Keys.Items(i);
                    const int32_t p = gf->GetResDiscoveryPerc(m);
                    // Here the weight belongs to the group's faction, and development plays no
                    // part, unlike in the owner's draw.
                    if (p > 0) bag.Add(m, static_cast<double>(p) * left.Values.Items(i), true);
                }
                if (bag.Count() == 0) continue;
                const int32_t m = bag.Draw(false, false);
                const TMerchandise* merc = mercs.At(m);
                const TProspector* kind = prospectorOf(colonial, merc ? merc->DisplayTab : 0);
                // The merchandise is drawn before the matching kind of prospector is known, so a
                // group whose draw has no kind gets no second try this turn.
                if (!kind) continue;
                const std::string attribute = kind->attribute;
                // The group's attribute values add up, and one carrier's experience is added: a
                // sum of 3 and 40 XP at 20 XP per point give 5, a find on 5 or less. The divisor
                // is held at 1 or more. A group with the wrong kind of prospector has no carrier
                // to add XP.
                int32_t chance = g->GetAttributeValueSum(attribute);
                if (const TSubUnit* e = pickCarrier(*g, attribute))
                    chance += RoundHalfEven(static_cast<double>(e->XP) /
                                            std::max(1, s.resProspectorXPForPerc));
                if (Dice(100) > chance) continue;
                table.AddResourceLevel(r, m);
                // The carrier is drawn anew, so the one that gains experience and is named in the
                // event may not be the one whose XP counted above.
                TSubUnit* e = pickCarrier(*g, attribute);
                // A saturating sum keeps a very experienced element at the top of the range
                // instead of wrapping round.
                if (e) e->SetXP(SaturatingAdd(e->XP, s.resProspectorGain));
                found(std::string("strResourceFound") + kind->suffix, r, MerchandiseName(m),
                      e ? e->GetName() : "");
                // Later groups get no try, as the list of what is left was read before this find
                // and is not refreshed within the region.
                break;
            }
        }
        ProcessMessages();
        HostLog({"Ending CheckResourcesDiscovery"}, false, 0);
        return true;
    });
}
