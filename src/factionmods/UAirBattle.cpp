// The air battle: rounds of one-against-one duels between the planes flying
// a mission and the planes rising against them, the reports every faction of
// it reads, and the planes that leave the game or abort the mission.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "factionmods/UComplexReport.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

void airLog(const TLogValues& values) {
    AddToLog(values, lsInfo, loNone, HostChannel);
}
// Gates the detailed air log. Several callers test it before they build their log values, so names
// and texts aren't put together when the setting is off.
bool verbose() {
    return Settings().Verbosity_Air;
}

// An index outside the region table, or an empty slot in it, gives an empty name, so log and event
// texts can be built for any UID.
std::string regionName(int32_t uid) {
    const TRegionDef* d = uid >= 0 && uid < RegionDefs().Count() ? RegionDefs().At(uid) : nullptr;
    return d ? d->Name : std::string();
}

// A die of no sides shows 1: initiative 0 and a plane whose whole value is
// its ace bonus roll it, and neither is an error.
int32_t die(int32_t n) {
    return n <= 0 ? 1 : Dice(n);
}

// The def UID, name and plane of a highlight's text.
std::string planeText(const TSubUnit& plane) {
    const TFaction* f = plane.GetFaction();
    return f ? std::to_string(f->GetDefUID()) + "|" + f->GetName() + "|" + plane.GetName()
             : "|" + plane.GetName();
}

// One side's planes sorted by their grade for the fighter mission: bag k
// holds grade k + 1.
struct TSideBags {
    std::vector<TRandomPntBag> Bags;
    // At least one bag is made even for a count of zero or less. Add() needs this: std::clamp with
    // an upper bound below 1 would be undefined.
    explicit TSideBags(int32_t count) : Bags(static_cast<size_t>(std::max(1, count))) {}
    void Clear() {
        for (TRandomPntBag& b : Bags) b.Clear();
    }
    // Grades outside the range go into the nearest end bag: with three bags, grade 5 lands in bag
    // 2 and grade 0 in bag 0. The weight is 1 for every plane, so within a bag none is favoured.
    void Add(TSubUnit* plane) {
        const int32_t grade = std::clamp(plane->GetMissionGrade(0, 1), 1, int32_t(Bags.size()));
        Bags[static_cast<size_t>(grade - 1)].Add(plane, 1, false);
    }
    // Counts the planes of grades 1 to `grades`; asking for more grades than there are bags simply
    // sums them all.
    int32_t Count(int32_t grades) const {
        int32_t n = 0;
        for (int32_t k = 0; k < grades && k < int32_t(Bags.size()); ++k)
            n += Bags[size_t(k)].Count();
        return n;
    }
    int32_t Count() const { return Count(int32_t(Bags.size())); }
    // From the first non-empty bag of `order`.
    TSubUnit* Draw(std::initializer_list<int32_t> order) {
        // The numbers are bag indices, not grades, so {2, 1, 0} tries grade 3 first. Indices
        // beyond the last bag are skipped, which matters when there are fewer than three bags.
        for (int32_t k : order)
            if (k < int32_t(Bags.size()) && Bags[size_t(k)].Count() > 0)
                return Bags[size_t(k)].DrawAs<TSubUnit>(true, false);
        return nullptr;
    }
    // Goes up from grade 1, so a plane of a higher grade number flies once the bags before it are
    // empty. The pairing loop in MakeAirBattle runs until Count() is 0 and therefore relies on a
    // draw taking the plane out of its bag.
    TSubUnit* DrawBest() {
        for (TRandomPntBag& b : Bags)
            if (b.Count() > 0) return b.DrawAs<TSubUnit>(true, false);
        return nullptr;
    }
};

// What the duels of one battle share.
struct TAirBattle {
    TGameSim& Game;
    int32_t RegionUID;
    // Both lists are references to the caller's vectors: a plane erased in Destroy() is gone for
    // the caller too.
    std::vector<TSubUnit*>& Mission;
    std::vector<TSubUnit*>& Intercept;
    // Set at the start of a round and left alone until the next one, even when losses change which
    // list is shorter. ListOf() depends on that to find the list a plane was drawn from.
    bool MissionSmaller = false;
    // Bonus for a single duel that the larger side's plane gets for the comrades left without an
    // opponent; 0 when there is no excess.
    double ExcessWorth = 0;
    // The planes that lost a duel; a destroyed one leaves it with the game.
    std::vector<TSubUnit*> Hit{};
    // Sums of damage in hit points, not numbers of planes.
    int32_t MissionLost = 0, InterceptLost = 0;

    void Highlight(int32_t code, const std::string& text) { Game.CombatHighlights.Add(code, text); }
    // The two flags agreeing means the mission list. With MissionSmaller false, for example, the
    // smaller side (true) is Intercept and the larger one (false) is Mission.
    std::vector<TSubUnit*>& ListOf(bool smallerSide) {
        return smallerSide == MissionSmaller ? Mission : Intercept;
    }

    // The plane leaves its list, the hit list and the game.
    void Destroy(TSubUnit* plane, bool smallerSide) {
        std::vector<TSubUnit*>& list = ListOf(smallerSide);
        auto it = std::find(list.begin(), list.end(), plane);
        if (it != list.end())
            list.erase(it);
        else if (smallerSide)
            AddToLog({"THost.MakeAirBattle",
                      &list == &Mission ? "Erroneous logic in Remove step1"
                                        : "Erroneous logic in Remove step2",
                      "SU", plane->UID, plane->GetName()},
                     lsError, loNone, HostChannel);
        // A plane that lost several duels is in the list several times, so every entry has to go.
        // Otherwise the abort step after the last round would search among pointers to planes that
        // have left the game. The faction's removal comes last because the steps before it still
        // use the plane.
        Hit.erase(std::remove(Hit.begin(), Hit.end(), plane), Hit.end());
        if (TFaction* f = plane->GetFaction()) f->RemoveSubUnit(plane);
    }

    void Duel(TSubUnit* a, TSubUnit* b);
};

// `a` must come from the smaller side and `b` from the larger: ExcessWorth is added to `b` alone,
// and Destroy() is told the side by position. The higher final value wins, a tie changes neither
// plane, and a plane without hits leaves the game at the very end.
void TAirBattle::Duel(TSubUnit* a, TSubUnit* b) {
    const TSettings& s = Settings();
    // Initiative: both dice first, then the halves.
    int32_t iA = a->Initiative(-3), iB = b->Initiative(-3);
    // Half of the initiative is certain and the other half is rolled: initiative 10 gives 5 plus a
    // die of 5, so 6 to 10.
    const int32_t dieA = die(RandomRound(iA / 2.0));
    const int32_t dieB = die(RandomRound(iB / 2.0));
    iA = RandomRound(iA / 2.0 + dieA);
    iB = RandomRound(iB / 2.0 + dieB);
    if (dieA == 1) Highlight(50, planeText(*a));
    // iA already holds the total here, not the initiative. With halves of 5, a die of 5 (total 10,
    // half 5) matches, and so does 4 (total 9, 4.5 rounded to the even 4), while 3 (total 8, half
    // 4) does not.
    if (dieA == RoundHalfEven(iA / 2.0)) Highlight(51, planeText(*a));
    if (dieB == 1) Highlight(50, planeText(*b));
    if (dieB == RoundHalfEven(iB / 2.0)) Highlight(51, planeText(*b));

    int32_t vA = a->AirCombat(), vB = b->AirCombat();
    // The higher total earns a percentage on the combat value: 8 with a modifier of 25 becomes 10.
    // Equal totals give neither plane a bonus.
    if (iA > iB) vA = RandomRound(vA * (100.0 + s.airCbtModHighInit) / 100.0);
    if (iB > iA) vB = RandomRound(vB * (100.0 + s.airCbtModHighInit) / 100.0);
    TFaction* fA = a->GetFaction();
    TFaction* fB = b->GetFaction();
    const std::string nameA = fA ? fA->GetName() : std::string();
    const std::string nameB = fB ? fB->GetName() : std::string();
    if (verbose()) airLog({"Init and AirCbt:", nameA, iA, vA, nameB, iB, vB});
    // The excess worth comes after the initiative bonus: it is never
    // multiplied.
    if (ExcessWorth > 0) vB += RandomRound(ExcessWorth);

    const int32_t aceA = a->GetAceBonus(), aceB = b->GetAceBonus();
    // The ace bonus is taken out of the die and added back whole, so it raises the floor and not
    // the ceiling. A value of 10 with bonus 4 rolls a die of 6, and a 3 makes 7. On a 1 just a
    // share of the bonus counts: at a coefficient of 50 the result is 1 + 2 = 3. A plane whose
    // value is all bonus rolls a die of no sides and so ends in that case every time.
    auto roll = [&](int32_t v, int32_t ace, int32_t& final) {
        const int32_t r = die(v - ace);
        final = r == 1 ? 1 + RandomRound(ace * s.airCombatAceFumbleCoeff / 100.0) : r + ace;
        return r;
    };
    int32_t finalA = 0, finalB = 0;
    const int32_t rA = roll(vA, aceA, finalA);
    const int32_t rB = roll(vB, aceB, finalB);
    if (rA == 1) Highlight(52, planeText(*a));
    if (rA == finalA - aceA) Highlight(53, planeText(*a));
    if (rB == 1) Highlight(52, planeText(*b));
    if (rB == finalB - aceB) Highlight(53, planeText(*b));
    if (verbose()) {
        auto line = [&](const std::string& name, TSubUnit* p, int32_t r, int32_t f, int32_t ace) {
            if (r == 1 && ace > 0)
                airLog({name, "Ace Fumbles!", "Final AirCbt:", f, "Dice Roll:", r,
                        "Hit&Coh:", p->Hits, p->GetCohesion(), "Full Ace bonus was:", ace, "only",
                        s.airCombatAceFumbleCoeff, "% of it used."});
            else if (ace == 0)
                airLog({name, "Final AirCbt:", f, "Dice Roll:", r, "Hit&Coh:", p->Hits,
                        p->GetCohesion()});
            else
                airLog({name, "Ace presents!", "Final AirCbt:", f, "Dice Roll:", r,
                        "Hit&Coh:", p->Hits, p->GetCohesion(), "Ace bonus", ace});
        };
        line(nameA, a, rA, finalA, aceA);
        line(nameB, b, rB, finalB, aceB);
    }

    // Equal results skip the whole block: no damage, no cohesion change, no experience, and
    // neither plane is marked as hit.
    if (finalA != finalB) {
        TSubUnit* w = finalA > finalB ? a : b;
        TSubUnit* l = w == a ? b : a;
        // The margin drives everything that follows. Results of 9 and 5 give 4, and at 50 percent
        // health per hit that is 2 points of damage.
        const int32_t d = std::abs(finalA - finalB);
        const int32_t damage = RandomRound(d * s.airCombatHealthPerHitH / 100.0);
        // AirSide was set by MakeAirBattle before the first round. A loser without a faction is
        // booked on the mission side. The full damage is booked, even where it exceeds the hits
        // the plane had left.
        const TFaction* lf = l->GetFaction();
        (lf && lf->AirSide == 1 ? InterceptLost : MissionLost) += damage;
        l->SetHits(std::max(0, l->Hits - damage));
        l->SetCohesion(l->Cohesion - RandomRound(d * s.airCombatCohesionPerHitH / 100.0));
        // Both planes take the dogfight change, whatever the result. The loser's comes on top of
        // the loss just applied, because its Cohesion is read again here.
        a->SetCohesion(a->Cohesion + s.airCombatCohesionDogfight);
        b->SetCohesion(b->Cohesion + s.airCombatCohesionDogfight);
        // Must happen before Destroy(), which takes a downed plane out again. What stays in the
        // list are survivors that will abort the mission.
        Hit.push_back(l);
        // Read before the experience is added, so that the test further down can tell a plane that
        // became an ace through this very duel from one that already was.
        const bool wasAce = w->GetAceBonus() > 0;
        const TFaction* wf = w->GetFaction();
        const std::string pair =
            planeText(*w) + "|" + (lf ? lf->GetName() : std::string()) + "|" + l->GetName();
        if (l->Hits > 0) {
            // Driving a plane off pays by the margin of the duel, while shooting it down pays by
            // the combat power of the loser's model, or nothing if it has no model. The saturating
            // sum keeps large experience from wrapping round.
            w->SetXP(SaturatingAdd(w->XP, RandomRound(d * s.expXpGainCoeff / 100.0)));
            Highlight(55, pair);
        } else {
            const TModel* m = l->GetModel();
            const double power = m ? m->GetCombatPower() : 0.0;
            w->SetXP(SaturatingAdd(w->XP, RandomRound(power * s.expXpGainCoeff / 100.0)));
            // A downed ace has a highlight code of its own. The bonus is read while the loser is
            // still in the game.
            Highlight(l->GetAceBonus() > 0 ? 57 : 54, pair);
        }
        if (!wasAce && w->GetAceBonus() > 0 && wf) Highlight(56, planeText(*w));
    }
    // Has to run before the removal below, since it reads the hits of both planes.
    if (verbose()) {
        for (auto [name, p] : {std::pair{nameB, b}, std::pair{nameA, a}})
            airLog({name, "Remaining Hits & Coh:", p->Hits, p->GetCohesion(),
                    p->Hits <= 0 ? "Shot down!" : " "});
    }
    if (a->Hits <= 0)
        Destroy(a, true);
    else if (b->Hits <= 0)
        Destroy(b, false);
}

}  // namespace

// Fights the battle and then reports it to the factions involved. Both lists are changed in place:
// planes shot down are gone from them and from the game, and planes that lost a duel but survived
// are dropped as aborted, though they stay in the game. PerformTacSupport bombs with what is left.
// An empty list or a missing game ends the call before anything is touched.
void TAirModule::MakeAirBattle(int32_t regionUID, int32_t turn, int32_t missionKind,
                               std::vector<TSubUnit*>& intercept, std::vector<TSubUnit*>& mission,
                               int32_t day) {
    if (intercept.empty() || mission.empty() || !Game) return;
    const TSettings& s = Settings();
    // Marks how far the battle has got; its one reader is the error message in the catch block.
    // Keep it up to date when steps are added.
    int32_t step = 10;
    try {
        // The highlights belong to the game and outlive a battle. Leftovers would end up among
        // this battle's codes and could falsify the ContainsKey(59) test near the end.
        Game->CombatHighlights.Clear();
        std::vector<TFaction*> involved;
        std::vector<int32_t> counts;
        // Counts the planes by faction; `counts` runs parallel to `involved`. AirSide is set at
        // the first sighting, and the mission list is taken first, so a faction with planes in
        // both lists counts as mission side.
        auto involve = [&](const std::vector<TSubUnit*>& list, const char* side, uint8_t airSide) {
            for (TSubUnit* p : list) {
                TFaction* f = p->GetFaction();
                if (!f) continue;
                auto it = std::find(involved.begin(), involved.end(), f);
                if (it != involved.end()) {
                    ++counts[size_t(it - involved.begin())];
                    continue;
                }
                involved.push_back(f);
                counts.push_back(1);
                airLog({side, f->GetName(), "is involved"});
                f->AirSide = airSide;
            }
        };
        involve(mission, "Mission Side", 0);
        involve(intercept, "Intercept Side", 1);
        if (verbose())
            airLog({"Air combat in region", regionUID, regionName(regionUID),
                    int32_t(involved.size()), "factions involved."});
        // The faction with the most planes becomes side 1, and the enemy of it with the most
        // planes side 2; on equal counts the earlier one stays. With counts 5, 3 and 4, where just
        // the second is hostile to the first, the second is chosen despite its 3. The choice names
        // the opponent in the events and does not move any plane between the lists.
        TFaction* side1 = nullptr;
        TFaction* side2 = nullptr;
        int32_t best = 0;
        for (size_t i = 0; i < involved.size(); ++i)
            if (counts[i] > best) best = counts[i], side1 = involved[i];
        best = 0;
        for (size_t i = 0; side1 && i < involved.size(); ++i)
            if (involved[i]->IsEnemy(side1) && counts[i] > best)
                best = counts[i], side2 = involved[i];
        if (!side1 || !side2) {
            AddToLog({"TAirModule.MakeAirBattle",
                      "Erroneous logic, only one side found for battle in ", regionUID},
                     lsError, loNone, MainChannel);
            return;
        }
        if (verbose()) airLog({"Side1", side1->GetName(), "Side2", side2->GetName()});

        const int32_t weather = Game->Weather ? Game->Weather->GetWeather(regionUID) : 0;
        // Parallel to `involved`: report i is the battle as faction i is told of it.
        std::vector<TComplexReport> reports(involved.size());
        // Each plane into the report of every involved faction, on its side
        // unless its faction is hostile to the report's.
        auto fill = [&](void (TComplexReport::*add)(const TSubUnit&, bool), int32_t phase) {
            for (size_t i = 0; i < involved.size(); ++i)
                for (const std::vector<TSubUnit*>* list : {&mission, &intercept})
                    for (size_t k = 0; k < list->size(); ++k) {
                        const TSubUnit* p = (*list)[k];
                        const TFaction* pf = p ? p->GetFaction() : nullptr;
                        // Null entries are skipped in each phase but logged just in phase 1, so
                        // that the other two snapshots don't repeat the message.
                        if (!p) {
                            if (phase == 1)
                                AddToLog({"THost.MakeAirBattle", "Erroneous logic in SCR step",
                                          "Faction", involved[i]->GetUID(), "SU Index", int32_t(k)},
                                         lsError, loNone, HostChannel);
                            continue;
                        }
                        (reports[i].*add)(*p, !(pf && pf->IsEnemy(involved[i])));
                    }
        };
        for (TComplexReport& r : reports) {
            r.Values[0] = regionUID;
            r.Values[1] = turn;
            r.Values[2] = weather;
            r.Values[3] = 0;
            r.Texts[14].clear();
        }
        fill(&TComplexReport::AddStartSubUnit, 0);

        // A die of 4 added to a base of 2, for example, plans 3 to 6 rounds. `fought` can end up
        // lower, as the loop stops once a side has no planes left.
        const int32_t planned = Dice(s.airRndCbtNbDiceAdd) + s.airBaseRndCbtNb;
        step = 20;
        int32_t fought = 0;
        TAirBattle battle{*Game, regionUID, mission, intercept};
        TSideBags missionBags(s.airMaxCat), interceptBags(s.airMaxCat);
        bool code61 = false;
        for (int32_t round = 1; round <= planned && !mission.empty() && !intercept.empty();
             ++round) {
            fought = round;
            if (verbose())
                airLog({"Round", round, int32_t(mission.size()), "mission planes vs.",
                        int32_t(intercept.size()), "counter planes."});
            // The bags are filled anew from the lists in every round, because draws empty them and
            // losses shorten the lists. A plane that was damaged but not shot down fights on in
            // later rounds; it aborts after the last one.
            missionBags.Clear();
            interceptBags.Clear();
            step = 30;
            for (TSubUnit* p : mission) missionBags.Add(p);
            for (TSubUnit* p : intercept) interceptBags.Add(p);
            // With equal numbers the interceptors are treated as the smaller side. There may still
            // be no excess then, as the count below is 0 at most.
            battle.MissionSmaller = mission.size() < intercept.size();
            TSideBags& smaller = battle.MissionSmaller ? missionBags : interceptBags;
            TSideBags& larger = battle.MissionSmaller ? interceptBags : missionBags;
            const std::vector<TSubUnit*>& largerList = battle.MissionSmaller ? intercept : mission;
            step = 40;
            // Planes of grades 1 to 3 beyond the whole smaller side; higher grades don't count.
            // Seven planes, six of them in those grades, against four give an excess of 2. A
            // negative result is normal: the loop below then doesn't run and ExcessWorth is 0.
            const int32_t excess = larger.Count(3) - smaller.Count();
            step = 50;
            double worth = 0;
            for (int32_t i = 0; i < excess; ++i) {
                // Grade 3 goes first, which keeps the better planes for the duels. Planes drawn
                // here are out of the bag and sit out this round.
                TSubUnit* p = larger.Draw({2, 1, 0});
                if (!p) {
                    AddToLog({"TAirModule.MakeAirBattle",
                              "Erroneous logic while picking excess airplanes"},
                             lsError, loNone, MainChannel);
                    break;
                }
                worth += p->AirCombat() * s.airCbtXsWorthPerc / 100.0;
            }
            // The worth is spread over the planes that were not set aside. With 7 planes and an
            // excess of 2, a worth of 10 gives 10 / 5 = 2 in each duel. The check on `rest` guards
            // the division.
            const int32_t rest = int32_t(largerList.size()) - excess;
            battle.ExcessWorth = excess > 0 && rest > 0 ? worth / rest : 0.0;
            if (verbose())
                airLog({"Excess plane(s):", excess, "Excess in counters?",
                        battle.MissionSmaller ? "True" : "False",
                        "ExcessWorth:", battle.ExcessWorth});
            step = 60;
            // Each plane of the smaller side fights one duel a round. The larger bags hold at
            // least as many planes even after the excess is taken, so a null draw is logged as an
            // error. A plane that is destroyed has already left its bag, so no later draw of the
            // round can return it.
            while (smaller.Count() > 0) {
                TSubUnit* a = smaller.DrawBest();
                TSubUnit* b = larger.DrawBest();
                if (!a || !b) {
                    AddToLog(
                        {"TAirModule.MakeAirBattle", "Erroneous logic while picking airplanes"},
                        lsError, loNone, MainChannel);
                    break;
                }
                // Raised once a battle at most, for the faction of the larger side's plane. It
                // needs an excess of 5 or more and fewer planes still waiting than that: with an
                // excess of 5 against 8 planes it comes when 4 are left in the bag.
                if (!code61 && excess > 4 && smaller.Count() < excess) {
                    code61 = true;
                    if (const TFaction* f = b->GetFaction())
                        battle.Highlight(61, std::to_string(f->GetDefUID()) + "|" + f->GetName());
                }
                if (verbose()) {
                    const TFaction* fa = a->GetFaction();
                    const TFaction* fb = b->GetFaction();
                    airLog({"Duel between:", fa ? fa->GetName() : "", a->UID, a->GetName(), "vs.",
                            fb ? fb->GetName() : "", b->UID, b->GetName()});
                }
                step = 100;
                battle.Duel(a, b);
                step = 60;
            }
            airLog({"Combat Round ", round, "done"});
        }

        airLog({"Storing complex report"});
        // Must precede the abort step, or the planes about to leave would be missing from this
        // snapshot.
        fill(&TComplexReport::AddFinalSubUnit, 1);
        airLog({"Aborting Planes"});
        // Asked before the aborts, so codes 59 and 60 mean that a side was emptied by losses
        // alone.
        if (mission.empty())
            battle.Highlight(59, "NULL");
        else if (intercept.empty())
            battle.Highlight(60, "NULL");
        // Runs from the back, so erasing an entry doesn't shift the ones still to be looked at.
        for (std::vector<TSubUnit*>* list : {&mission, &intercept})
            for (size_t k = list->size(); k-- > 0;)
                if (std::find(battle.Hit.begin(), battle.Hit.end(), (*list)[k]) != battle.Hit.end())
                    list->erase(list->begin() + std::ptrdiff_t(k));
        // The mission is now empty without having been shot down entirely: its last planes
        // aborted. If code 59 was given, that has been said already.
        if (!Game->CombatHighlights.ContainsKey(59) && mission.empty())
            battle.Highlight(58, "NULL");

        step = 200;
        fill(&TComplexReport::AddEndSubUnit, 2);
        for (size_t i = 0; i < involved.size(); ++i) {
            TFaction* f = involved[i];
            TComplexReport& report = reports[i];
            report.MoreValues[0] = fought;
            // A faction hostile to both leaders is told of side 1. One that is hostile to neither
            // gets no event, although its planes were in the battle.
            const TFaction* opponent = f->IsEnemy(side1)   ? side1
                                       : f->IsEnemy(side2) ? side2
                                                           : nullptr;
            if (!opponent) continue;
            // The losses are seen from the reader's side: an interceptor's own loss is
            // InterceptLost, and for the mission side the two change places.
            const bool interceptor = f->AirSide == 1;
            const int32_t own = interceptor ? battle.InterceptLost : battle.MissionLost;
            const int32_t other = interceptor ? battle.MissionLost : battle.InterceptLost;
            f->Events.MakeAirBattleEvent(regionUID, opponent->GetUID(), other, report.Serialize(),
                                         missionKind, interceptor, own, day);
        }
        step = 300;
    } catch (const std::exception& e) {
        AddToLog({"THost.MakeAirBattle", "Exception caught:", "RgnUID", regionUID,
                  "ExportStep:", std::to_string(step), e.what()},
                 lsError, loPadFirst, MainChannel);
    }
    // Planes may have left the game before an exception too.
    if (Game->RegionCmns) Game->RegionCmns->Update(regionUID, TRegionCmns::UpdGroups);
}

// Collects the planes of the faction's groups within `seekRange` into three lists by suitability
// for the mission. With `clear` false it appends, which lets a caller gather two mission types in
// the same lists. Mind the order: grade3 is the last parameter here, and GetAirUnitsForMission
// takes the lists from 3 down to 1.
void TAirModule::GetMissionPlanes(std::vector<TSubUnit*>& grade1, std::vector<TSubUnit*>& grade2,
                                  bool clear, int32_t seekRange, int32_t regionUID,
                                  TFaction& faction, int32_t missionType,
                                  std::vector<TSubUnit*>& grade3) {
    if (clear) {
        grade1.clear();
        grade2.clear();
        grade3.clear();
    }
    // rings[i - 1]: the regions within i link steps, the region included.
    std::vector<TIntList> rings(static_cast<size_t>(std::max(0, seekRange)));
    for (int32_t i = 1; i <= seekRange; ++i)
        RegionDefs().GetRegionsList(regionUID, rings[size_t(i - 1)], i, true, nullptr);
    // The smallest ring that holds the region is its distance, so the search has to go upwards:
    // ring 2 contains ring 1 as well. The region itself and its direct neighbours both give 1.
    // With a range of 3, a region in no ring gives 4.
    const auto distanceTo = [&](int32_t region) {
        if (region == regionUID) return 1;
        for (int32_t i = 1; i <= seekRange; ++i)
            if (rings[size_t(i - 1)].IndexOf(region) >= 0) return i;
        return seekRange + 1;
    };
    std::vector<TGroup*> groups;
    faction.GetOwnGroupsAround(groups, regionUID, seekRange, 0);
    for (TGroup* g : groups)
        g->GetAirUnitsForMission(missionType, distanceTo(g->StartSubSpace), regionUID, grade3,
                                 grade2, grade1);
}

namespace {

// How many times the element goes into a target bag: weight 0 is never
// drawn.
int32_t targetWeight(const TSubUnit& e) {
    // The product is formed in 64 bits before the division, which drops the remainder: signature
    // 50 with 3 hits is 150 / 100 = 1, while with 1 hit it is 0. An element without a model weighs
    // 0.
    const TModel* m = e.GetModel();
    return m ? int32_t(int64_t{m->CbtSignature} * e.Hits / 100) : 0;
}

struct TSideTally {
    int32_t Planes = 0, Hits = 0, Disruptions = 0;
};

}  // namespace

// Gathers the planes of the engaged factions, lets them fight if two hostile sides come together,
// and sends the remaining ones to bomb ground targets. Returns true once the bombing has run, even
// if nothing was hit, and false without planes or targets or after an exception in an earlier
// step.
bool TAirModule::PerformTacSupport(int32_t regionUID, int32_t turn,
                                   const std::vector<TFaction*>& engaged, int32_t day) {
    if (!Game || !Game->RegionCmns) return false;
    const TSettings& s = Settings();
    TRegionCmns& table = *Game->RegionCmns;
    bool result = false;
    int32_t step = 0;
    try {
        const int32_t weather = Game->Weather ? Game->Weather->GetWeather(regionUID) : 0;
        const bool land = RegionDefs().IsLandUnderWeather(regionUID, weather);
        const int32_t bombing = land ? 5 : 6;
        if (verbose())
            airLog({land ? "Land Bombing mission in" : "Naval Bombing mission in", regionUID,
                    regionName(regionUID)});
        step = 100;
        struct TPlanes {
            std::array<std::vector<TSubUnit*>, 3> Grades;
            int32_t Count = 0;
        };
        // Parallel to `engaged`; a null faction keeps an empty entry with a count of 0.
        std::vector<TPlanes> planes(engaged.size());
        bool any = false;
        for (size_t i = 0; i < engaged.size(); ++i) {
            TFaction* f = engaged[i];
            if (!f) continue;
            f->Regions.Fetch(regionUID, true);
            auto& g = planes[i].Grades;
            // The first call clears the lists and asks for the bombing mission; the second adds
            // the planes for mission type 0 to the same lists. Swapping them would throw the first
            // result away.
            GetMissionPlanes(g[0], g[1], true, s.airMaxSeekRangeAbs, regionUID, *f, bombing, g[2]);
            GetMissionPlanes(g[0], g[1], false, s.airMaxSeekRangeAbs, regionUID, *f, 0, g[2]);
            planes[i].Count = int32_t(g[0].size() + g[1].size() + g[2].size());
            any |= planes[i].Count > 0;
            if (planes[i].Count > 0 && verbose())
                airLog({f->GetName(), "at most", planes[i].Count, "will be engaged"});
        }
        if (!any) {
            table.Update(regionUID, TRegionCmns::UpdGroups);
            return false;
        }

        step = 200;
        TRandomPntBag leaders;
        // The number of planes is the weight, so a faction with 6 is three times as likely to be
        // drawn as one with 2.
        for (size_t i = 0; i < engaged.size(); ++i)
            if (engaged[i]) leaders.Add(engaged[i], planes[i].Count, true);
        TFaction* first = leaders.DrawAs<TFaction>(true, true);
        TFaction* second = nullptr;
        // Draws on until an enemy of the first leader turns up or the bag is empty. In the second
        // case the last faction drawn may be no enemy, which is why the check after the loop
        // resets it. Side 1 can still bomb without an opposing leader.
        while (first && leaders.Count() > 0) {
            second = leaders.DrawAs<TFaction>(true, true);
            if (second && second->IsEnemy(first)) break;
        }
        if (first && second && !first->IsEnemy(second)) second = nullptr;
        if (verbose()) {
            if (first) airLog({first->GetName(), "will be first side leader"});
            if (second) airLog({second->GetName(), "will be second side leader"});
        }

        step = 300;
        std::vector<TSubUnit*> side1, side2;
        // The grades are the outer loop so that all better planes are placed before grade 3
        // compares the sizes of the two sides. A faction that is friendly to both leaders, or to
        // neither, stays out.
        for (int32_t pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < engaged.size(); ++i) {
                TFaction* f = engaged[i];
                const std::vector<TSubUnit*>& list = planes[i].Grades[size_t(pass)];
                if (!f || list.empty()) continue;
                const bool friend1 = first && f->IsFriend(first);
                const bool friend2 = second && f->IsFriend(second);
                std::vector<TSubUnit*>* side = nullptr;
                if (f == first)
                    side = &side1;
                else if (f == second)
                    side = &side2;
                else if (friend1 && !friend2)
                    side = &side1;
                else if (friend2 && !friend1)
                    side = &side2;
                if (!side) continue;
                // The least suited planes only even the numbers up.
                if (pass == 2 && side->size() >= (side == &side1 ? side2 : side1).size()) continue;
                // The list goes in whole, so a side can overtake the other here: 2 planes against
                // 4 become 5 when a faction adds three of grade 3.
                side->insert(side->end(), list.begin(), list.end());
            }

        step = 400;
        if (!side1.empty() && !side2.empty()) {
            if (verbose())
                airLog({"Air Combat between", first->GetName(), "and", second->GetName()});
            // Side 2 is passed as the interceptors and side 1 as the mission. Both vectors come
            // back without the planes lost or aborted, so these drop no bombs. Both leaders are
            // set here, since a side without a leader gets no planes.
            MakeAirBattle(regionUID, turn, 1, side2, side1, day);
            if (verbose())
                airLog({"Air Combat finished", first->GetName(), "has", int32_t(side1.size()),
                        "remaining planes", second->GetName(), "has", int32_t(side2.size()),
                        "left."});
        }

        step = 500;
        // Groups by UID: a bombed element's removal can take its group.
        std::vector<int32_t> targets;
        TRegionCmn* common = table.Get(regionUID);
        if (common)
            for (int32_t i = 0; i < common->Groups.Count(); ++i)
                if (const TGroup* g = common->Groups.Get(i); g->TargetFactionUID != -1)
                    targets.push_back(g->UID);
        // Second choice: just when no group has a target faction do enemy groups count that one of
        // the leaders can see in this weather.
        if (targets.empty() && common)
            for (int32_t i = 0; i < common->Groups.Count(); ++i) {
                TGroup* g = common->Groups.Get(i);
                if ((first && first->IsEnemyByUID(g->FactionUID) && g->IsSeenBy(first, weather)) ||
                    (second && second->IsEnemyByUID(g->FactionUID) && g->IsSeenBy(second, weather)))
                    targets.push_back(g->UID);
            }
        if (targets.empty()) {
            if (verbose()) airLog({"Air support aborted, no involved, no spotted target."});
            table.Update(regionUID, TRegionCmns::UpdGroups);
            return false;
        }

        step = 600;
        std::array<TRandomPntBag, 2> bags;
        std::array<int32_t, 2> targetCount{};
        const auto inSides = [&](const TSubUnit* e) {
            return std::find(side1.begin(), side1.end(), e) != side1.end() ||
                   std::find(side2.begin(), side2.end(), e) != side2.end();
        };
        for (int32_t uid : targets) {
            TGroup* g = nullptr;
            for (int32_t i = 0; common && i < common->Groups.Count() && !g; ++i)
                if (common->Groups.Get(i)->UID == uid) g = common->Groups.Get(i);
            if (!g) continue;
            g->BuildSubUnitList();
            // The index is the side that bombs, not the side the group belongs to. Enemies of the
            // first leader go to side 1's bag, even if the second leader is hostile to them too,
            // so no element is in both bags.
            const int32_t side = first && first->IsEnemyByUID(g->FactionUID)     ? 0
                                 : second && second->IsEnemyByUID(g->FactionUID) ? 1
                                                                                 : -1;
            if (side < 0) continue;
            // Planes that take part themselves are no ground targets.
            for (TSubUnit* e : g->SubUnitList())
                if (!inSides(e)) {
                    bags[size_t(side)].Add(e, targetWeight(*e), false);
                    ++targetCount[size_t(side)];
                }
        }
        if (verbose())
            airLog({"Number of Targets for side 1", targetCount[0], "for side 2", targetCount[1]});

        const TTerrainDefs& grounds = TerrainDefs();
        const TTerrainDef* regionTerrain = RegionDefs().GetTerrainDef(regionUID);
        std::array<TSideTally, 2> tally;
        for (int32_t side = 0; side < 2; ++side) {
            const std::vector<TSubUnit*>& list = side == 0 ? side1 : side2;
            TRandomPntBag& bag = bags[size_t(side)];
            for (size_t k = 0; k < list.size(); ++k) {
                // Side and plane share one number for the error message: 1002 is the third plane
                // of side 1, 2000 the first of side 2.
                step = (side + 1) * 1000 + int32_t(k);
                if (bag.Count() == 0) break;
                TSubUnit* plane = list[k];
                const int32_t power = plane->AirBombing();
                // A plane without bombing power neither spends cohesion nor counts in the tally,
                // so a side made up of such planes produces no message.
                if (power == 0) continue;
                ++tally[size_t(side)].Planes;
                plane->SetCohesion(plane->Cohesion + s.airTacBmbCohSpending);
                TSubUnit* target = bag.DrawAs<TSubUnit>(true, true);
                if (!target) break;
                TGroup* group = target->GetGroup();
                TFaction* owner = target->GetFaction();
                if (verbose())
                    airLog({"Bombing plane:", plane->UID, plane->GetName(), "target:", target->UID,
                            target->GetName()});
                const TTerrainDef* terrain = regionTerrain;
                // The level multiplies the terrain's protection. A protection of 3 in an intact
                // level 4 fort becomes 12, in a breached one it stays 3. A fort under construction
                // is passed over, and a finished city can count instead.
                int32_t level = 1;
                const TRegion* where =
                    group && owner ? owner->Regions.Fetch(group->StartSubSpace, false) : nullptr;
                if (group && group->InStructure == 1 && where) {
                    const TStructure* fort = where->Structures.GetFort();
                    const TStructure* city = where->Structures.GetCity();
                    if (fort && !fort->IsUnderConstruction()) {
                        if (grounds.FortTerrain) terrain = grounds.FortTerrain;
                        if (!fort->IsBreached()) level = fort->Level;
                    } else if (city && !city->IsUnderConstruction() && grounds.CityTerrain) {
                        terrain = grounds.CityTerrain;
                    }
                }
                const TModel* tm = target->GetModel();
                const int32_t subType = tm ? std::clamp(tm->SubType, 0, 6) : 0;
                const int32_t terrainProt =
                    terrain ? terrain->GetDEFProt(weather, subType, 1) * level : 0;
                const int32_t protection = terrainProt + target->Protection();
                // Starts from 100, which leaves the chance as it is. A coefficient of 10 hands
                // over 90, the share that gets through, together with the number of protection
                // points; the trench below works the same way.
                const int32_t protCoeff =
                    protection < 1 ? 100 : CompoundPercent(100 - s.airTacBmbProtCoeff, protection);
                const int32_t trench = group ? group->Trench : 0;
                const int32_t trenchCoeff =
                    trench < 1 ? 100 : CompoundPercent(100 - s.airTacBmbTrenchCoeff, trench);
                // One roll serves both the hits and the disruptions, so a low roll favours the
                // bomber in both.
                const int32_t roll = Dice(100);
                if (verbose()) {
                    airLog({"Terrain used", terrain ? terrain->Name : std::string(), "TerrainProt",
                            terrainProt, "Target Prot", protection});
                    airLog({"Trench Level", trench, "Prot Coeff", protCoeff, "Trench Coeff",
                            trenchCoeff, "(Lower is better for Target)"});
                }
                // Power 4 with a coefficient of 30 is 120; a protection coefficient of 50 and no
                // trench bring it to 60. Results above 100 are allowed and give repeated effects
                // below.
                const auto chanceOf = [&](int32_t coeff) {
                    return RandomRound(double(int64_t{power} * coeff) * protCoeff / 100.0 *
                                       trenchCoeff / 100.0);
                };
                int32_t chance = chanceOf(s.airTacBmbHitCoeff);
                if (chance < roll && verbose())
                    airLog({"Failed to hit", "Chance", chance, "%, DiceRoll", roll,
                            "Health remains at", target->Hits});
                // Every full 100 is a sure hit and the rest is the chance of one more: 230 against
                // a roll of 40 passes at 230 and 130 and fails at 30, so 2 hits; a roll of 20
                // gives 3.
                for (; chance >= roll; chance -= 100) {
                    target->SetHits(target->Hits - 1);
                    ++tally[size_t(side)].Hits;
                    if (verbose())
                        airLog({"Perform a hit!", "Chance", chance, "%, DiceRoll", roll,
                                "Health now at", target->Hits});
                }
                // Counted down in the same way as the hits. It also runs for a target that has
                // just lost its last hit, because the removal comes after it.
                chance = chanceOf(s.airTacBmbCohCoeff);
                if (chance < roll && verbose())
                    airLog({"Failed to disrupt", "Chance", chance, "%, DiceRoll", roll,
                            "Cohesion remains at", target->GetCohesion()});
                for (; chance >= roll; chance -= 100) {
                    target->SetCohesion(target->Cohesion - 1);
                    ++tally[size_t(side)].Disruptions;
                    if (verbose())
                        airLog({"Disrupt target succeed!", "Chance", chance, "%, DiceRoll", roll,
                                "Cohesion now at", target->GetCohesion()});
                }
                if (target->Hits <= 0) {
                    if (verbose()) airLog({"Target destroyed:", target->UID, target->GetName()});
                    // The bombers of the other side never draw it: it was
                    // only in this side's bag.
                    if (owner) owner->RemoveSubUnit(target);
                } else {
                    // The draw took the target out of the bag. A survivor goes back with a weight
                    // worked out from its remaining hits, so later planes can pick it again, but
                    // less often after damage.
                    bag.Add(target, targetWeight(*target), false);
                }
            }
        }
        // Set before the messages, so an exception while they are made doesn't turn a finished
        // bombing into false.
        result = true;

        const std::string name = regionName(regionUID);
        for (TFaction* f : engaged) {
            if (!f) continue;
            // Index into `tally` of the faction's own side. A faction hostile to the first leader
            // belongs to side 2, hence 1; one hostile to neither leader gets no message.
            int32_t own = -1;
            if (first && f->IsEnemy(first))
                own = 1;
            else if (second && f->IsEnemy(second))
                own = 0;
            if (own < 0) continue;
            // The message on the own side comes first, then the one on the opponent. A side that
            // sent no bombers is left out. One hit or disruption makes it a success.
            for (int32_t which : {own, 1 - own}) {
                const TSideTally& t = tally[size_t(which)];
                if (t.Planes == 0) continue;
                const bool mine = which == own;
                if (t.Hits > 0 || t.Disruptions > 0)
                    f->Events.MakeTextEvent(
                        mine ? "strTacS_MessageOwnSuccess" : "strTacS_MessageOppSuccess", regionUID,
                        1, std::to_string(t.Disruptions), std::to_string(t.Hits),
                        std::to_string(t.Planes), name);
                else
                    f->Events.MakeTextEvent(
                        mine ? "strTacS_MessageOwnFailure" : "strTacS_MessageOppFailure", regionUID,
                        1, "", "", std::to_string(t.Planes), name);
            }
        }
    } catch (const std::exception& e) {
        AddToLog({"THost.PerformTacSupport", "Exception caught:", "RgnUID", regionUID,
                  "ExportStep:", std::to_string(step), e.what()},
                 lsError, loPadFirst, MainChannel);
    }
    // Reached after an exception as well, since elements may have been removed by then. The early
    // returns above do this update themselves.
    table.Update(regionUID, TRegionCmns::UpdGroups);
    return result;
}
