// After the days: leaders' seniority from the turn's merit, deaths and
// retirements with the ranks refilled at the capital, and the shared
// entrenchments of a faction's stacks.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

// A leader model's first or last date as a full "yyyy/mm/dd" date. A bare
// year is its first or last day; a last date stored as "yyyy/31/12" (a bare
// year completed day first) reads as "yyyy/12/31". "NULL" stays. The model
// is not changed.
std::string LeaderModelDate(const TModel& model, bool last) {
    // Only the returned string is normalised, so a caller that needs the full date must use this
    // function and not the model's own fields.
    const std::string& raw = last ? model.DateOut : model.DateIn;
    if (raw == "NULL") return raw;
    const std::string year = raw.substr(0, std::min<size_t>(4, raw.size()));
    // With "1862", the first date reads "1862/01/01" and the last "1862/12/31", so a bare year
    // covers the whole of that year.
    if (raw.size() == 4) return year + (last ? "/12/31" : "/01/01");
    // Characters 5-6 hold the middle field and 8-9 the final one: "1862/31/12" becomes
    // "1862/12/31". The swap is made for this one pair, since no month is numbered 31; other
    // ten-character dates are taken as they are.
    if (raw.size() == 10 && raw.compare(5, 2, "31") == 0 && raw.compare(8, 2, "12") == 0)
        return year + "/12/31";
    // Empty or odd strings also come back unchanged, so a caller that needs a real date has to
    // check the length, as the candidate search in CheckMortality does.
    return raw;
}

// Walks every element of every stack and turns the merit a leader gathered into a shift of his
// seniority offset. A lower seniority number is the better one, so positive merit gives a negative
// change. Ranks are not altered here; a leader who has become promotable is only reported to his
// faction.
bool THost::CheckSeniority() {
    return HostPhaseGuard("THost.CheckSeniority", "", [&]() {
        HostLog({"Starting CheckSeniority"}, false, 0);
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
                TGroup* g = f->GetGroup(gi);
                for (int32_t u = 0; u < g->Count(); ++u) {
                    TUnit* unit = g->Get(u);
                    for (int32_t k = 0; k < unit->Count(); ++k) {
                        TSubUnit* e = unit->Get(k);
                        if (!e->IsLeader() || e->LeaderMerit == 0) continue;
                        // Forty percent of the merit, sign reversed and held between -5 and 5.
                        // Merit 10 gives 4.0 and a change of -4; merit 20 gives 8.0, which is cut
                        // to -5; merit -10 gives +4.
                        const int32_t change =
                            std::clamp(-RandomRound(e->LeaderMerit * 40.0 / 100.0), -5, 5);
                        // Cleared before the zero test, so merit too small to move the seniority
                        // is spent as well and does not add up over the turns. It also means a
                        // second pass finds nothing left to apply.
                        e->LeaderMerit = 0;
                        if (change == 0) continue;
                        e->SeniorityOffset += change;
                        // Read after the offset was changed: the log, the event and the promotion
                        // record below all show the new value.
                        const int32_t now = e->GetSeniority();
                        HostLog({"CheckSeniority", e->GetName(), "seniority will change by", change,
                                 "(negative is good)."},
                                false, 0);
                        HostLog({e->GetName(), "seniority is now at", now}, false, 0);
                        f->Events.MakeLeaderSeniorityEvent(e->GetName(), now, g->StartSubSpace,
                                                           change < 0);
                        // Asked after a change in either direction, not just after a gain. The
                        // record holds copies of the leader's values as they stand now, with the
                        // UID of his unit for reference.
                        if (e->CanBePromoted()) {
                            TLeaderRecord rec;
                            rec.Name = e->GetName();
                            rec.UnitUID = unit->UID;
                            rec.Strategic = e->Strategic();
                            rec.Offensive = e->Offensive();
                            rec.Defensive = e->Defensive();
                            rec.Rank = e->GetLeaderRank();
                            rec.Seniority = now;
                            rec.LandLeader = e->IsLandLeader();
                            rec.NavalLeader = e->IsNavalLeader();
                            f->Events.MakeLeaderSeniorityGainPromEvent(rec, g->StartSubSpace);
                        }
                    }
                }
            }
        }
        HostLog({"Ending CheckSeniority"}, false, 0);
        return true;
    });
}

namespace {

// What the cleaning after the deaths asks of each unit (an element destroyed,
// the leader), noted by the walk that looks for the leaders. A unit of a
// stack that no death touched is as that walk saw it, and its elements are
// not walked again; a touched stack, or a unit not where it was seen, is
// walked afresh.
class TMortalityScan {
public:
    // What the cleaning needs to know of one unit. A unit without elements counts as destroyed, so
    // that the purge is run on it too.
    struct Unit {
        TUnit* unit = nullptr;
        TSubUnit* leader = nullptr;
        bool destroyed = false;
    };

    // One entry per stack, made up front and indexed like the faction's group list. An entry that
    // Begin has not filled keeps a null group and so matches no stack.
    explicit TMortalityScan(int32_t groups) : groups_(static_cast<size_t>(std::max(0, groups))) {}

    // Remembers where the stack's units start in the flat list. Stacks must be begun from the
    // highest index down to 0, because Of takes the start of stack group - 1 as the end of this
    // one.
    void Begin(int32_t group, TGroup* g) {
        groups_[static_cast<size_t>(group)] = {g, units_.size(), false};
    }
    // To be called once for each unit of the stack last begun, in index order from 0; the position
    // in the list is the only link between a note and its unit index.
    void Note(const Unit& seen) { units_.push_back(seen); }
    // Marks the whole stack, since parting a leader from his troops can change more than the unit
    // he stood in.
    void Touch(int32_t group) { groups_[static_cast<size_t>(group)].touched = true; }

    // Returns the note when it still describes the unit at that index, else looks at the unit
    // itself. Callers therefore get a valid answer whether or not the stack changed since the
    // first walk.
    Unit Of(int32_t group, TGroup& g, int32_t unit) const {
        TUnit* now = g.Get(unit);
        // Stacks added to the faction after the scan was built have no entry and go straight to
        // the fresh walk.
        if (group >= 0 && static_cast<size_t>(group) < groups_.size()) {
            const Group& seen = groups_[static_cast<size_t>(group)];
            // Example: stack 2 with four units begins at 0 and stack 1 begins at 4. Unit 3 of
            // stack 2 is then at 3, below the end 4; an index of 4 would belong to stack 1 and is
            // refused. Stack 0 was noted last and ends with the list.
            const size_t at = seen.first + static_cast<size_t>(unit);
            const size_t end =
                group > 0 ? groups_[static_cast<size_t>(group) - 1].first : units_.size();
            // The stored pointers are compared, not followed, so a note of a stack or unit that no
            // longer exists does no harm here.
            if (seen.group == &g && !seen.touched && at < end && units_[at].unit == now)
                return units_[at];
        }
        return Walk(*now);
    }

private:
    // Stops at the first destroyed element and then leaves the leader empty: the caller purges
    // such a unit and asks it for its leader afterwards.
    static Unit Walk(TUnit& unit) {
        Unit seen{&unit, nullptr, unit.Count() == 0};
        for (int32_t k = 0; k < unit.Count() && !seen.destroyed; ++k)
            seen.destroyed = unit.Get(k)->IsDestroyed();
        if (!seen.destroyed) seen.leader = unit.GetLeader();
        return seen;
    }

    // The start of the stack's run in units_, and whether a death has made the run out of date.
    struct Group {
        TGroup* group = nullptr;
        size_t first = 0;
        bool touched = false;
    };
    std::vector<Group> groups_;
    // The notes of all stacks in one list, in the order of the walk: stacks from last to first,
    // units within a stack from first to last.
    std::vector<Unit> units_;
};

}  // namespace

// Works faction by faction in three steps that depend on each other: deaths mark leaders, the
// cleaning removes them and sorts the survivors by domain and rank, and the refill compares those
// lists with the numbers wanted. Counting before the cleaning would let the dead fill places.
bool THost::CheckMortality() {
    // The setting governs more than sickness: without it there are no retirements and no refilling
    // of ranks either.
    if (!Settings().ldrDeathBySickness) {
        HostLog({"CheckMortality Disabled"}, false, 0);
        return true;
    }
    std::string context;
    return HostPhaseGuard(
        "THost.CheckMortality", context,
        [&]() {
            HostLog({"Starting CheckMortality"}, false, 0);
            TRegionCmns* table = Game->RegionCmns.get();
            const int32_t turn = Game->Turn;
            for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
                TFaction* f = Game->Factions->Get(fi);
                // 1. Death and retirement: each living leader is tested once.
                // The same walk notes what the cleaning below asks of each
                // unit, so that a stack no death touched is not walked again.
                std::vector<int32_t> tested;
                // Collected for one stack before any of its leaders is tested, because a death can
                // split units and so change the very lists being walked.
                std::vector<TSubUnit*> leaders;
                TMortalityScan scan(f->GroupCount());
                // Downwards, as TMortalityScan requires.
                for (int32_t gi = f->GroupCount() - 1; gi >= 0; --gi) {
                    TGroup* g = f->GetGroup(gi);
                    leaders.clear();
                    scan.Begin(gi, g);
                    for (int32_t u = 0; u < g->Count(); ++u) {
                        TUnit* unit = g->Get(u);
                        TMortalityScan::Unit seen{unit, nullptr, unit->Count() == 0};
                        for (int32_t k = 0; k < unit->Count(); ++k) {
                            TSubUnit* e = unit->Get(k);
                            // The walk does not stop at a destroyed element, since living leaders
                            // may follow it in the same unit.
                            seen.destroyed |= e->IsDestroyed();
                            if (!e->IsLeader()) continue;
                            if (!seen.leader) seen.leader = e;
                            // A leader already without hits is not tested again, though he may
                            // still be noted as the leader of the unit.
                            if (e->Hits > 0) leaders.push_back(e);
                        }
                        scan.Note(seen);
                    }
                    for (TSubUnit* e : leaders) {
                        // An element moved by a split could turn up again in a stack still to be
                        // walked. Its UID keeps it from a second roll.
                        if (std::find(tested.begin(), tested.end(), e->UID) != tested.end())
                            continue;
                        tested.push_back(e->UID);
                        const TModel* m = e->GetModel();
                        if (!m) continue;
                        const std::string last = LeaderModelDate(*m, true);
                        // A model without a last date is exempt from both retirement and the
                        // sickness roll.
                        if (last == "NULL") continue;
                        const int32_t chance = e->GetDeathChance();
                        // The chance counts in ten-thousandths: with a chance of 50, a roll of 50
                        // or less is fatal and 51 spares the leader. The die is also rolled for a
                        // leader who retires anyway.
                        const int32_t roll = Dice(10000);
                        // Strictly earlier, so a leader still serves during the turn that holds
                        // his last date. The refill below admits candidates up to and including
                        // that same turn.
                        const bool retired = DateToTurn(last) < turn;
                        if (!retired && chance < roll) continue;
                        e->SetHits(0);
                        // The notes on this stack were taken before the death, so the cleaning
                        // must look at its units again.
                        scan.Touch(gi);
                        // One region serves the event, the log names and the table update,
                        // whatever the split below does to the leader's unit.
                        const int32_t region = g->StartSubSpace;
                        // A passed last date is a retirement whatever the roll.
                        const bool byDate = retired || chance < roll;
                        if (byDate) {
                            HostLog({"strDeathByRetreat_", e->GetName(),
                                     "has retired. DeathChance was", chance},
                                    false, 0);
                        } else {
                            HostLog({"strDeathBySickness_", e->GetName(),
                                     "is dead. DeathChance was", chance},
                                    false, 0);
                        }
                        f->Events.MakeFlavorMsgEvent(
                            Localize(byDate ? "strDeathByRetreat" : "strDeathBySickness"), "",
                            e->GetName(), 1, region, -1, false, e->GetName(),
                            HostRegionName(region), "", "", -1);
                        // A leader who is alone in his unit needs no parting; the cleaning deals
                        // with the unit as a whole.
                        TUnit* unit = e->GetUnit();
                        if (unit && unit->Count() > 1) {
                            // Undoing the last combination keeps the remaining troops together
                            // where that is possible. Otherwise the unit is cut into its single
                            // elements.
                            if (unit->IsLastCombinationValid() && unit->HasLeader())
                                unit->SplitLastCombination(false, true);
                            else
                                unit->SliceToElements(true);
                            // A leader that could not be parted from his troops
                            // leaves them: the troops do not keep a dead leader.
                            TUnit* holder = e->GetUnit();
                            // The unit is asked for again because the split may have given the
                            // leader another one. More than one element means he is still among
                            // troops.
                            if (holder && holder->Count() > 1) {
                                // Recorded before he is taken out: the cleaning records dead
                                // leaders from the units it deletes, and he will no longer be in
                                // one of this stack's units. The model UID is the key the refill
                                // looks up, so this leader cannot be drawn again.
                                f->DeadLeaders.SetValue(e->ModelUID, turn, false, false);
                                holder->Extract(e);
                                holder->ResetCaches();
                                // The unit's own stack is used here, which after a split need not
                                // be the one being walked.
                                if (TGroup* hg = holder->GetGroup()) hg->CalcLeader();
                            }
                        }
                        if (table) table->Update(region, TRegionCmns::UpdGroups);
                    }
                }
                // 2. Cleaning, and the living leaders by domain and rank.
                std::array<std::array<std::vector<TSubUnit*>, 4>, 2> ranks;
                f->LossCause = 6;
                // Downwards, because a stack emptied here is killed, and the stacks with lower
                // indices must keep their places.
                for (int32_t gi = f->GroupCount() - 1; gi >= 0; --gi) {
                    TGroup* g = f->GetGroup(gi);
                    context = "Cleaning Group : " + std::to_string(g->UID) + " " + g->GetName();
                    bool deleted = false;
                    // Downwards for the same reason, and for the notes: deleting unit 3 leaves
                    // units 0 to 2 at the positions where the scan recorded them. Walking upwards
                    // would shift every later unit away from its note.
                    for (int32_t u = g->Count() - 1; u >= 0; --u) {
                        TUnit* unit = g->Get(u);
                        // A unit with no element destroyed has nothing to
                        // purge, and its stack nothing to update.
                        const TMortalityScan::Unit known = scan.Of(gi, *g, u);
                        const int32_t r = known.destroyed ? unit->PurgeDestroyedSubUnits(true) : 0;
                        // Results 1 and 2 both mean that the unit goes. Its dead leader has to be
                        // recorded while the unit still exists.
                        if (r == 1 || r == 2) {
                            f->RecordDeadLeader(*unit);
                            g->DeleteUnit(unit, false);
                            deleted = true;
                            continue;
                        }
                        // A purge may have removed the leader seen before it.
                        if (TSubUnit* l = known.destroyed ? unit->GetLeader() : known.leader) {
                            // The clamp keeps an unusual rank inside the four lists. Rank 0 is not
                            // refilled below, but its leaders still count as being in service.
                            const int32_t rank = std::clamp(l->GetLeaderRank(), 0, 3);
                            // Index 1 takes leaders who are naval only. One who can lead on land
                            // and at sea counts in the land lists.
                            ranks[l->IsNavalLeader() && !l->IsLandLeader() ? 1 : 0][rank].push_back(
                                l);
                        }
                    }
                    // Read before the stack may be killed, since the region still has to be
                    // updated afterwards.
                    const int32_t region = g->StartSubSpace;
                    // A stack is removed when this cleaning took its last unit; one that was
                    // already empty is left alone.
                    if (deleted && g->Count() == 0) {
                        TGroup* empty = g;
                        f->KillGroup(empty, false);
                    } else if (deleted) {
                        g->Update(4);
                    }
                    if (deleted && table) table->Update(region, TRegionCmns::UpdGroups);
                }
                // 3. Refilling the ranks at the capital.
                context = "AdvLeadersHandling";
                int32_t capitalValue = 0;
                // Domain 0 is land and 1 is naval, as in the lists filled above.
                for (const int32_t domain : {0, 1}) {
                    // The highest rank comes first, because promotions into rank 3 empty places in
                    // rank 2 that the next pass then fills. With one leader of rank 3 and two of
                    // rank 2 wanted, and two of rank 2 present, one is promoted and one new leader
                    // of rank 2 is brought in.
                    for (const int32_t rank : {3, 2, 1}) {
                        auto& list = ranks[domain][rank];
                        const int32_t wanted = f->GetLeadersWanted(domain == 1, rank);
                        if (static_cast<int32_t>(list.size()) >= wanted) continue;
                        TRegion* capital = f->FindCapital(capitalValue, true, true);
                        // Without a capital there is neither promotion nor entry for this rank.
                        if (!capital) continue;
                        if (rank == 3) {
                            auto& twos = ranks[domain][2];
                            while (static_cast<int32_t>(list.size()) < wanted) {
                                // The eligible leader with the lowest seniority number wins; among
                                // equals, the first in the list.
                                TSubUnit* best = nullptr;
                                for (TSubUnit* c : twos)
                                    if (c->CanFillRank() &&
                                        (!best || c->GetSeniority() < best->GetSeniority()))
                                        best = c;
                                // A refused promotion ends the attempt. The lists have not
                                // changed, so another pass would choose the same leader again; the
                                // draw below tries to fill what is left.
                                if (!best || !best->PromoteToFillRank()) break;
                                const TUnit* bu = best->GetUnit();
                                const TGroup* bg = bu ? bu->GetGroup() : nullptr;
                                f->Events.MakeLeaderPromotedEvent(best->GetName(),
                                                                  bu ? bu->Title : "",
                                                                  bg ? bg->StartSubSpace : -1);
                                HostLog({best->GetName(), "has been promoted to fill the rank"},
                                        false, 0);
                                // He moves between the lists at once, so that he is not chosen
                                // twice and rank 2 shows its true number when its turn comes.
                                twos.erase(std::find(twos.begin(), twos.end(), best));
                                list.push_back(best);
                            }
                        }
                        // Candidates by weight.
                        std::vector<int32_t> known;
                        // All four ranks of the domain are gathered, those just promoted included,
                        // so that a leader already serving under another rank does not enter a
                        // second time.
                        for (const auto& l : ranks[domain])
                            for (const TSubUnit* e : l) known.push_back(e->ModelUID);
                        TRandomBag bag;
                        const int32_t first = Settings().sysErroneousZero ? 1 : 0;
                        for (int32_t d = first; d < UnitDefs().Count(); ++d) {
                            const TUnitDef* def = UnitDefs().At(d);
                            const TModel* m = def ? def->GetFirstModel() : nullptr;
                            if (!m || m->LeaderRank != rank) continue;
                            if (domain == 0 ? !m->LandLeader : !m->NavalLeader) continue;
                            // Either the definition is allowed to this faction by name, or the
                            // faction's tag occurs somewhere in the model's nation tags.
                            if (!f->IsAllowedLeaderDef(def->UID) &&
                                m->NationTag.find(f->GetTag()) == std::string::npos)
                                continue;
                            const std::string in = LeaderModelDate(*m, false);
                            const std::string out = LeaderModelDate(*m, true);
                            // This drops "NULL" and any incomplete date: without both dates a
                            // model does not enter by this way.
                            if (in.size() != 10 || out.size() != 10) continue;
                            // Both ends count, so a leader may enter on the turn of his first date
                            // and on that of his last.
                            if (turn < DateToTurn(in) || turn > DateToTurn(out)) continue;
                            if (f->DeadLeaders.ContainsKey(m->UID)) continue;
                            if (std::find(known.begin(), known.end(), m->UID) != known.end())
                                continue;
                            // A higher Weight makes the draw less likely: 30 gives 70 chances, 90
                            // gives 10, and from 99 upwards the candidate keeps a single one.
                            bag.Add(def->UID, std::max(1, 100 - m->Weight), false);
                        }
                        while (static_cast<int32_t>(list.size()) < wanted && bag.Count() > 0) {
                            const int32_t defUID = bag.Draw(true, true);
                            TGroup* g = f->CreateGroup(capital->UID, -2, "_genName");
                            // Without a stack to hold him no leader can be placed, so the rank is
                            // given up for this turn. A unit that cannot be made costs just its
                            // own candidate.
                            if (!g) break;
                            TUnit* unit = g->CreateUnit(defUID, -2, 1, "_genName");
                            if (!unit) {
                                TGroup* empty = g;
                                f->KillGroup(empty, false);
                                continue;
                            }
                            // The elements come before the names, because the unit is named after
                            // its first element and the stack after the unit.
                            unit->CreateSubUnitsFromDef(-1, -1, 0, -1);
                            if (unit->Count() > 0) unit->SetName(unit->Get(0)->GetName());
                            g->Name = unit->GetName();
                            g->Update(2);
                            if (table) table->Update(capital->UID, TRegionCmns::UpdGroups);
                            // A unit counts towards the wanted number only when it really has a
                            // leader; otherwise the loop goes on to the next candidate.
                            if (TSubUnit* l = unit->GetLeader()) list.push_back(l);
                            HostLog({"Automated Leader Entry", unit->GetName(), "was deployed in",
                                     HostRegionName(capital->UID), f->GetName()},
                                    false, 0);
                            const TModel* m =
                                unit->Count() > 0 ? unit->Get(0)->GetModel() : nullptr;
                            f->Events.MakeFlavorMsgEvent(
                                Localize("strAutomatedLeaderEntry") + " " + (m ? m->Name : ""), "",
                                unit->GetName(), 1, capital->UID, -1, false, unit->GetName(),
                                HostRegionName(capital->UID), "", "", -1);
                        }
                    }
                }
            }
            HostLog({"Ending CheckMortality"}, false, 0);
            return true;
        },
        " Exception caught:");
}

// In each land region a faction's deepest trench lifts its other land stacks there, each up to its
// own limit. The region's MaxTrench carries the best value on, so digging done by one holder can
// serve a later one.
bool THost::UpdateEntrenchments() {
    if (!Settings().rulMutualTrenches) return true;
    return HostPhaseGuard("THost.UpdateEntrenchments", "", [&]() {
        HostLog({"Starting UpdateEntrenchments"}, false, 0);
        TRegionCmns* table = Game->RegionCmns.get();
        // Without the region table the loop does not start, and the phase still ends normally.
        for (int32_t uid = 0; table && uid < table->Count(); ++uid) {
            TRegionCmn* c = table->Get(uid);
            if (!c || c->Groups.Count() == 0 || !RegionDefs().IsLand(uid)) continue;
            // Each faction once, in the order its first stack appears. The order matters: a trench
            // found for one faction raises MaxTrench before the next faction reads it.
            std::vector<TFaction*> order;
            for (int32_t i = 0; i < c->Groups.Count(); ++i)
                if (TFaction* f = c->Groups.Get(i)->GetFaction();
                    f && std::find(order.begin(), order.end(), f) == order.end())
                    order.push_back(f);
            for (TFaction* f : order) {
                TRegion* r = f->Regions.Fetch(uid, false);
                if (!r) continue;
                // A faction with less than 50 control gets nothing from the region's old works and
                // starts at 0, with its own stacks as the only source.
                int32_t best = r->Control < 50 ? 0 : c->MaxTrench;
                HostLog(
                    {HostRegionName(uid), uid, f->GetName(), "Prev Max Trench starts at ", best},
                    false, 0);
                for (int32_t i = 0; i < r->Groups.Count(); ++i) {
                    const TGroup* g = r->Groups.Get(i);
                    // With MaxTrench 2 and stacks at 1 and 4, best goes from 2 to 4 and the
                    // region's record rises with it. A faction without control can raise the
                    // record in the same way.
                    if (g->Trench <= best) continue;
                    best = g->Trench;
                    c->MaxTrench = std::max(c->MaxTrench, best);
                    HostLog({"Max Trench now at", best, "thanks to", g->GetName()}, false, 0);
                }
                for (int32_t i = 0; i < r->Groups.Count(); ++i) {
                    TGroup* g = r->Groups.Get(i);
                    // The second loop runs after best is final, so the order of the stacks does
                    // not matter. Stacks at the common level or at their own limit are left alone,
                    // so no trench is lowered.
                    if (!g->IsLand() || g->Trench >= best || g->Trench >= g->GetMaxTrench())
                        continue;
                    // With best at 4, a stack whose limit is 3 goes to 3.
                    g->SetTrench(std::min(best, g->GetMaxTrench()));
                    // The faction is told only of stacks led by a leader above rank 1; the others
                    // change with a log line alone. The die picks one of the text variants.
                    if (const TSubUnit* l = g->GetLeader(); l && l->GetLeaderRank() > 1)
                        f->Events.MakeTextEvent("strTrenchNetworkSetup" + std::to_string(Dice(3)),
                                                uid, 4, HostRegionName(uid), g->GetName(), "", "");
                    HostLog({"Group Trench now at", best, g->GetName()}, false, 0);
                }
            }
        }
        ProcessMessages();
        HostLog({"Ending UpdateEntrenchments"}, false, 0);
        return true;
    });
}
