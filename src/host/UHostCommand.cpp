// Phases of orders and command: the rolls of forced marches, ambushes and
// pillage, the activation of leaders, the gather moves and unfixing after
// the days, allied leaderless stacks taken under command, the GHQ bonus of
// HQ stacks and the political cost of appointments.
#include <algorithm>
#include <stdexcept>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// Integer division drops the remainder, so 14 points cost 2 morale and anything from 0 to 4 costs
// none.
int32_t costOfPOL(int32_t pol) {
    return pol / 5;
}

// The morale and victory points of a political cost; a computer faction
// pays a quarter, rounded.
void payPolitical(TFaction& f, int32_t& morale, int32_t& vp, int32_t turn) {
    // Both amounts are references and are cut in place, so the caller's later event reports what
    // was really charged. Rounding goes to the even neighbour on a half: a morale cost of 2
    // becomes 0.5 and then 0, while 6 becomes 1.5 and then 2.
    if (f.GetAILevel() > 0) {
        morale = RoundHalfEven(25.0 * morale / 100.0);
        vp = RoundHalfEven(25.0 * vp / 100.0);
    }
    // Costs come in as positive numbers and are negated here, for the totals and for the history
    // entries alike.
    f.SetMorale(SaturatingAdd(f.GetMorale(), -morale));
    f.SetVP(SaturatingAdd(f.GetVP(), -vp));
    f.History.SetOverTurnsData(1061, turn, false, -vp);
    f.History.SetOverTurnsData(1305, turn, false, -morale);
}

}  // namespace

// Runs the forced march, ambush and rail orders of one group in that order. The rolls are
// separate, but a group destroyed by its march leaves the callback at once, and a return in the
// rail part ends the work for that group, not the phase.
bool THost::CheckSpecOrders() {
    std::string context;
    return HostPhaseGuard("THost.CheckSpecOrders", context, [&]() {
        HostLog({"Starting CheckSpecOrders"}, false, 0);
        ForEachGroupLastFirst(*Game->Factions, context, [&](TFaction* f, TGroup* g) {
            const int32_t region = g->StartSubSpace;
            // Dropping both orders first keeps a group made up of leaders out of the march and
            // ambush rolls below.
            if (g->IsLeadersOnly()) {
                DropSpecOrder(*g, soForcedMarch);
                DropSpecOrder(*g, soAmbush);
            }
            if (g->HasSpecOrder(soForcedMarch)) {
                // LossCause is faction state shared with the damage code. It is 5 while the march
                // is resolved and must be back at 6 on every way out, or later losses would be put
                // down to the march.
                f->LossCause = 5;
                const int32_t chance = g->GetForcedMarchChance();
                bool hurt = false;
                // Two independent rolls against the same chance. With a chance of 70, a first roll
                // of 85 cancels the march and hurts the group. Rolls of 40 and 85 let it march but
                // hurt it, and 40 and 60 let it march unhurt. The second die is thrown only when
                // the first succeeds.
                if (Dice(100) > chance) {
                    DropSpecOrder(*g, soForcedMarch);
                    f->Events.MakeSpecForcedEvent(g->GetName(), region, false, false);
                    hurt = true;
                } else if (Dice(100) > chance) {
                    f->Events.MakeSpecForcedEvent(g->GetName(), region, true, true);
                    hurt = true;
                } else {
                    f->Events.MakeSpecForcedEvent(g->GetName(), region, true, false);
                }
                if (hurt) {
                    // One hit per element for each turn played in a row: 12 elements over 2 turns
                    // take 24 hits. The product is formed in 64 bits and then clamped, so a large
                    // group cannot overflow it.
                    int32_t elements = 0;
                    for (int32_t u = 0; u < g->Count(); ++u) elements += g->Get(u)->Count();
                    TDamageRequest d;
                    InitDamageInfo(d);
                    d.Hits = Saturate32(int64_t{elements} * NumTurnsInRow);
                    d.HitsPerPick = 1;
                    d.SupplyAbsorbs = true;
                    // A true result means that g must not be touched again, so this path leaves
                    // before the ambush and rail checks, which would read the group.
                    if (f->DamageGroup(g, d)) {
                        // The group is gone; the faction's later losses are
                        // not the march's.
                        f->LossCause = 6;
                        return;
                    }
                    f->LossCause = 6;
                    f->ReportLosses();
                }
                f->LossCause = 6;
            }
            if (g->HasSpecOrder(soAmbush)) {
                // The margin stays on the group after this phase. It must be above zero to
                // succeed: a chance of 60 with a roll of 60 gives 0 and fails, a roll of 59 gives
                // 1 and succeeds.
                g->AmbushMargin = g->GetAmbushChance() - Dice(100);
                if (g->AmbushMargin > 0) g->SetPosture(0);
                f->Events.MakeSpecAmbushEvent(g->GetName(), region, g->AmbushMargin > 0);
                // The units count as moved whether or not the ambush succeeded; only the change to
                // posture 0 depends on the roll.
                g->MarkUnitsMoved();
            }
            if (g->HasSpecOrder(soDestroyRail)) {
                // The order is dropped before any test, so it is used up by this one attempt even
                // if the group may not carry it out, the roll fails or the region does not
                // qualify.
                DropSpecOrder(*g, soDestroyRail);
                if (!g->CanUseSpecOrder(soDestroyRail)) return;
                // The flags are gathered over the whole group, so a second unit with the same
                // attribute adds nothing. Power 20 with both attributes present gives 25 + 20 + 25
                // = 70, and a roll of 70 still succeeds.
                bool pillage = false, fullPillage = false;
                for (int32_t u = 0; u < g->Count(); ++u) {
                    pillage |= g->Get(u)->HasAttribute("*pillage*");
                    fullPillage |= g->Get(u)->HasAttribute("*fullpillage*");
                }
                const int32_t chance = (pillage ? 25 : 0) + g->GetPower() + (fullPillage ? 25 : 0);
                if (chance < Dice(100)) return;
                TRegionCmn* c = Game->RegionCmns ? Game->RegionCmns->Get(region) : nullptr;
                // Adding 128 moves the level off 3 and 4, so another group ordered to do the same
                // in this region later in the phase stops at this test and earns nothing.
                if (!c || (c->TransportLvl != 3 && c->TransportLvl != 4)) return;
                c->TransportLvl += 128;
                const TRegion* start = f->Regions.Fetch(region, false);
                // The 2 points of war supply depend on the loyalty in the faction's own record of
                // the region; without a record, or below 51, the level still changes but nothing
                // is gained.
                if (start && start->GetLoyaltyValue() >= 51) f->SetWSU(f->GetWSU() + 2);
            }
        });
        ProcessMessages();
        HostLog({"Ending CheckSpecOrders"}, false, 0);
        return true;
    });
}

// Holds back groups that fail activation by taking away posture 0 and most special orders, then
// rolls for delays of fleets leaving port. The port roll is made for activated groups too.
bool THost::CheckActivation() {
    std::string context;
    return HostPhaseGuard("THost.CheckActivation", context, [&]() {
        HostLog({"Starting CheckActivation"}, false, 0);
        // The numbers of the special orders handed to ResetSpecOrders as the ones to keep when a
        // group is not activated.
        TByteSet keep;
        for (const int32_t o :
             {1, 2, 3, 4, 5, 11, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 26, 27, 30, 31, 36})
            keep.set(static_cast<size_t>(o));
        ForEachGroupLastFirst(*Game->Factions, context, [&](TFaction* f, TGroup* g) {
            // A group is skipped when each unit has a leader and none combines a leader with
            // troops. The flag starts false for an empty group, which therefore does not pass as a
            // group of leaders.
            bool allLeaders = g->Count() > 0, anyMixed = false;
            for (int32_t u = 0; u < g->Count(); ++u) {
                allLeaders &= g->Get(u)->HasLeader();
                anyMixed |= g->Get(u)->HasLeaderAndTroops();
            }
            if (allLeaders && !anyMixed) return;
            const int32_t region = g->StartSubSpace;
            // Any one of the three conditions lets the group keep its posture and orders. Groups
            // that meet none of them, but have another posture and no special orders, pass both
            // branches unchanged.
            if (Settings().ActivationLevel == 0 || g->IsActivated() || Game->IsTutorialScenario()) {
                if (g->Posture == 0) g->MarkUnitsMoved();
            } else if (g->Posture == 0 || g->HasSpecOrders()) {
                g->ResetSpecOrders(keep);
                if (g->Posture == 0) {
                    g->SetPosture(1);
                    // ValidatePosture may replace the posture just set, so it is read again and
                    // the message is sent only if 1 has held.
                    g->ValidatePosture();
                    if (g->Posture == 1) {
                        const TSubUnit* leader = g->GetLeader();
                        if (leader)
                            f->Events.MakeTextEvent("strOffClearedLeader", region, 1,
                                                    leader->GetName(), g->GetName(),
                                                    HostRegionName(region), "");
                        else
                            f->Events.MakeTextEvent("strOffClearedNoLeader", region, 1,
                                                    g->GetName(), HostRegionName(region), "", "");
                    }
                }
                HostLog({g->GetName(), "is not activable, posture and SpecOrders reset"}, false, 0);
            }
            // A fleet leaving port may be late.
            if (g->IsNaval() && g->IsMoving() && g->IsInPort()) {
                // Each point by which the die beats the rating costs two days, up to the length of
                // the turn: rating 3 against a roll of 5 gives 4 days. A roll equal to the rating
                // sails on time.
                const int32_t roll = Dice(6);
                const int32_t rating = g->GetActivationRating();
                if (rating < roll) {
                    const int32_t delay = std::min(DaysPerTurn(), (roll - rating) * 2);
                    // The delay is added to any already pending. The wait order is set after the
                    // reset above, so that reset cannot remove it.
                    g->SpecOrderDelay += delay;
                    g->SetSpecOrder(soSynchWait, true, false);
                    f->Events.MakeOrderDelayedEvent(g->GetName(), region, delay);
                    HostLog({g->GetName(), "has been delayed", delay, "days"}, false, 0);
                }
            }
        });
        ProcessMessages();
        HostLog({"Ending CheckActivation"}, false, 0);
        return true;
    });
}

// Handles each group in two steps: a pending gather move is tried first, then the fixing counters
// of its units advance. The second step runs whatever became of the first.
bool THost::CheckUnFixation() {
    std::string context;
    return HostPhaseGuard("THost.CheckUnFixation", context, [&]() {
        HostLog({"Starting CheckUnFixation"}, false, 0);
        TRegionCmns* table = Game->RegionCmns.get();
        ForEachGroupLastFirst(*Game->Factions, context, [&](TFaction* f, TGroup* g) {
            const int32_t region = g->StartSubSpace;
            if (g->GatherRegion > 0 && !g->IsBuilding()) {
                const int32_t gather = g->GatherRegion;
                // Cleared before the tests, so a gather move is tried once and is lost if the
                // region is unknown, the group count is not zero or no path exists. A group still
                // building does not get here and keeps its gather region.
                g->GatherRegion = -1;
                if (!RegionDefs().Get(gather)) {
                    // Without a table of common regions the count is taken as zero and the path
                    // search goes ahead.
                    HostLog({"CheckUnFixation", g->GetName(), "gather region unknown", gather},
                            false, 2);
                } else if (!table || table->GetGroupsNb(0, f, false, 1, 0, 3, region) == 0) {
                    bool path = g->PathExists(gather, false, true, 1);
                    // The river order is tried only after a search without it has failed. It has
                    // to be set before the second search to affect it, stays on if it opens a
                    // path, and is dropped again if it does not.
                    if (!path && g->CanUseSpecOrder(soRiver)) {
                        g->SetSpecOrder(soRiver, true, false);
                        path = g->PathExists(gather, false, true, 1);
                        if (!path) DropSpecOrder(*g, soRiver);
                    }
                    if (path) {
                        g->SetDestination(gather);
                        f->Events.MakeTextEvent("strMovingGatherRegion", gather, 2, g->GetName(),
                                                HostRegionName(region), HostRegionName(gather), "");
                    }
                }
            }
            if (!g->IsFixed()) return;
            for (int32_t u = 0; u < g->Count(); ++u) {
                TUnit* unit = g->Get(u);
                // Counters from 1 to 998 run down and those from -998 to -1 run up, one step per
                // call, with an event on reaching 0. Values beyond 998 either way are not counted,
                // so 999 stays fixed here.
                if (unit->Fixing >= 1 && unit->Fixing <= 998) {
                    --unit->Fixing;
                    if (unit->Fixing == 0) f->Events.MakeGroupUnFixedEvent(unit->GetName(), region);
                } else if (unit->Fixing >= -998 && unit->Fixing <= -1) {
                    ++unit->Fixing;
                    if (unit->Fixing == 0) f->Events.MakeGroupUnFixedEvent(unit->GetName(), region);
                }
                // Negative values go on to the release test, including those below -998 that do
                // not count up. A unit that has just reached 0 stops here and so gets no second
                // event.
                if (unit->Fixing >= 0) continue;
                // Released by a stronger free unit of the faction here.
                const TRegion* r = f->Regions.Fetch(region, false);
                const double power = unit->CalcPower();
                // The other unit must be strictly stronger; equal power releases nobody. A missing
                // region record ends the loop at once, and the break keeps several strong groups
                // from each raising an event.
                for (int32_t i = 0; r && i < r->Groups.Count(); ++i) {
                    const TUnit* best = r->Groups.Get(i)->GetMostPowerfulUnit(true);
                    if (best && best != unit && best->CalcPower() > power) {
                        unit->Fixing = 0;
                        f->Events.MakeGroupUnFixedEvent(unit->GetName(), region);
                        break;
                    }
                }
            }
        });
        ProcessMessages();
        HostLog({"Ending CheckUnFixation"}, false, 0);
        return true;
    });
}

// For each faction, a group whose leader has the needed ability absorbs suitable allied groups in
// its region. Its own record supplies the leader's group and the common record the candidates.
// Factions act in list order, so an earlier one has first pick.
bool THost::GetUnitsFromAllies() {
    return HostPhaseGuard("THost.GetUnitsFromAllies", "", [&]() {
        HostLog({"Starting GetUnitsFromAllies"}, false, 0);
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            for (int32_t ri = 0; ri < f->Regions.Count(); ++ri) {
                TRegion* r = f->Regions.Get(ri);
                const TRegionCmn* c = r ? r->GetCommon() : nullptr;
                if (!c) continue;
                for (int32_t gi = 0; gi < r->Groups.Count(); ++gi) {
                    TGroup* g = r->Groups.Get(gi);
                    const TSubUnit* leader = g->GetLeader();
                    // A leader's ability of kind 13.
                    if (!leader || !leader->GetBestAbility(13, 3)) continue;
                    // Walks from the end because AddGroup may take the absorbed group out of this
                    // list; going forward, the next entry would then be skipped.
                    for (int32_t k = c->Groups.Count() - 1; k >= 0; --k) {
                        TGroup* other = c->Groups.Get(k);
                        // A candidate must belong to another, friendly faction, be in posture 2,
                        // have no leader and not have InStructure at 1.
                        if (other == g || other->FactionUID == f->GetUID()) continue;
                        if (!f->IsFriendByUID(other->FactionUID) || other->InStructure == 1 ||
                            other->Posture != 2 || other->GetLeader())
                            continue;
                        g->AddGroup(other, true, true);
                    }
                }
            }
        }
        ProcessMessages();
        HostLog({"Ending GetUnitsFromAllies"}, false, 0);
        return true;
    });
}

// Sets the bonuses of each group's leader from the leader of its parent GHQ. Distance and command
// regions are checked first, and the rolls for bonuses are reached only when both tests pass.
bool THost::GrantGHQStackBonus() {
    return HostPhaseGuard("THost.GrantGHQStackBonus", "", [&]() {
        HostLog({"Starting GrantGHQStackBonus"}, false, 0);
        const TSettings& s = Settings();
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
                TGroup* g = f->GetGroup(gi);
                // The leader is worked out afresh before he is fetched, so that the bonuses go to
                // the one now in command.
                g->CalcLeader();
                TSubUnit* cmd = g->GetLeader();
                if (!cmd) continue;
                // Cleared before any of the exits, so bonuses do not pile up from call to call and
                // a leader outside an HQ stack, or without a parent GHQ, ends with none.
                cmd->StrategicBonus = cmd->OffensiveBonus = cmd->DefensiveBonus = 0;
                if (!g->IsHQStack()) continue;
                TGroup* parent = g->GetParentGHQ();
                if (!parent) continue;
                TIntList near;
                RegionDefs().GetRegionsList(parent->StartSubSpace, near,
                                            parent->GetGHQRadius(false), true, nullptr);
                // The parent's own region must count as near even if the radius search leaves it
                // out. Out of range, the strategic and offensive bonuses become -1 and the
                // defensive one stays 0.
                if (near.IndexOf(parent->StartSubSpace) < 0) near.Add(parent->StartSubSpace);
                if (near.IndexOf(g->StartSubSpace) < 0) {
                    HostLog({g->UID, g->GetName(), "too far away from parent GHQ", parent->UID,
                             parent->GetName()},
                            false, 0);
                    cmd->StrategicBonus = cmd->OffensiveBonus = -1;
                    continue;
                }
                const TSubUnit* ghq = parent->GetGHQLeader();
                if (!ghq) continue;
                // A strategic rating of 2 gives -1, of 1 or less -2, and of 3 or more no penalty.
                // This is the starting point for the strategic rolls below.
                if (ghq->Strategic() == 2) cmd->StrategicBonus = -1;
                if (ghq->Strategic() <= 1) cmd->StrategicBonus = -2;
                // The command regions must be recalculated before the lookup, which reads the list
                // stored on the parent.
                parent->CalcCommandRegions();
                if (parent->CommandRegions.IndexOf(g->StartSubSpace) < 0) {
                    cmd->StrategicBonus = cmd->OffensiveBonus = -1;
                    continue;
                }
                // Pairs each rating method with its bonus field and roll settings, so that one
                // loop serves all three ratings.
                struct Series {
                    int32_t (TSubUnit::*rating)() const;
                    int32_t TSubUnit::*bonus;
                    int32_t base, mod;
                };
                const Series series[] = {{&TSubUnit::Strategic, &TSubUnit::StrategicBonus,
                                          s.ldrGHQBonusRollBaseStrat, s.ldrGHQBonusRollModStrat},
                                         {&TSubUnit::Offensive, &TSubUnit::OffensiveBonus,
                                          s.ldrGHQBonusRollBaseOff, s.ldrGHQBonusRollModOff},
                                         {&TSubUnit::Defensive, &TSubUnit::DefensiveBonus,
                                          s.ldrGHQBonusRollBaseDef, s.ldrGHQBonusRollModDef}};
                // Each success adds 1 and the first failure ends the series. With a GHQ rating of
                // 4, base 0 and modifier -1, the die must be at most 4, then 3, then 2. The series
                // also ends once rating plus bonus reaches the GHQ leader's rating, so the rolls
                // cannot lift a leader above his superior. Early strategic successes first work
                // off a penalty.
                for (const Series& one : series) {
                    const int32_t top = (ghq->*one.rating)();
                    for (int32_t k = 1; k <= s.ldrGHQBonusMaxIter; ++k) {
                        if (top + one.base + (k - 1) * one.mod < Dice(6)) break;
                        if ((cmd->*one.rating)() + cmd->*one.bonus >= top) break;
                        cmd->*one.bonus += 1;
                    }
                }
            }
        }
        ProcessMessages();
        HostLog({"Ending GrantGHQStackBonus"}, false, 0);
        return true;
    });
}

// Settles each faction in two passes. The first charges for GHQ leaders placed ahead of a senior
// one, the second for leaders who lost their post. The first reads Spare2 of all units and the
// second clears it, so the passes cannot be merged.
bool THost::PayPoliticalCost() {
    return HostPhaseGuard("THost.PayPoliticalCost", "", [&]() {
        HostLog({"PayPoliticalCost"}, false, 0);
        // With rulCommandChain at 2, only units with a GHQ subunit are considered, in both passes.
        const bool anyUnit = Settings().rulCommandChain != 2;
        const int32_t turn = Game->Turn;
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            std::vector<int32_t> appointed;
            std::vector<TSubUnit*> ghqLeaders;
            for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
                TGroup* g = f->GetGroup(gi);
                for (int32_t u = 0; u < g->Count(); ++u) {
                    TUnit* unit = g->Get(u);
                    if (!anyUnit && !unit->HasGHQSubUnit()) continue;
                    // The appointed leader's UID rides in Spare2.
                    if (unit->Spare2 > 0) appointed.push_back(unit->Spare2);
                    if (unit->IsGHQUnit())
                        if (TSubUnit* l = unit->GetLeader()) ghqLeaders.push_back(l);
                }
            }
            for (TSubUnit* l : ghqLeaders) {
                // A leader whose UID is already recorded in some unit's Spare2 is no new
                // appointment and costs nothing here.
                if (std::find(appointed.begin(), appointed.end(), l->UID) != appointed.end())
                    continue;
                const TUnit* lu = l->GetUnit();
                const TGroup* lg = lu ? lu->GetGroup() : nullptr;
                // The domain for the seniority search is 0 for land and 2 for naval leaders;
                // others take the kind of their group, or 0 without one.
                const int32_t domain = l->IsLandLeader()    ? 0
                                       : l->IsNavalLeader() ? 2
                                       : lg                 ? lg->GetKind()
                                                            : 0;
                TSubUnit* senior = f->FindPrevalentLeader(l, domain, false, false);
                // Nothing is owed if no other leader comes before the appointed one.
                if (!senior || senior == l) continue;
                const int32_t pol = senior->POLValue();
                int32_t morale = costOfPOL(pol), vp = f->ScaleByVP(pol);
                AddToLog({l->GetName(), "has been appointed before", senior->GetName(),
                          "Player will pay", pol, "POL points."},
                         lsInfo, loNone, MainChannel);
                senior->SeniorityOffset += Dice(4);
                // Must come before the event, since it may reduce morale and vp. With 40 points
                // the morale cost is 8, and a computer faction is charged and shown 2.
                payPolitical(*f, morale, vp, turn);
                const int32_t region = lg ? lg->StartSubSpace : -1;
                f->Events.MakePOLCostLowerSeniorityEvent(senior->GetName(), l->GetName(), morale,
                                                         vp, region, true);
            }
            for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
                TGroup* g = f->GetGroup(gi);
                for (int32_t u = 0; u < g->Count(); ++u) {
                    TUnit* unit = g->Get(u);
                    if (!anyUnit && !unit->HasGHQSubUnit()) continue;
                    const TSubUnit* current = unit->GetLeader();
                    // No recorded UID, or the same leader still in place, means no change to
                    // settle. Spare2 then keeps its value for a later call.
                    if (unit->Spare2 < 1 || (current && current->UID == unit->Spare2)) continue;
                    TSubUnit* p = f->GetSubUnitByUID(unit->Spare2);
                    if (!p) continue;
                    if (!p->IsLeader()) {
                        HostLog({"Erroneous logic in Pay Political Cost"}, false, 2);
                        continue;
                    }
                    const int32_t pol = p->POLValue();
                    int32_t morale = costOfPOL(pol), vp = f->ScaleByVP(pol);
                    const TUnit* pu = p->GetUnit();
                    const bool pGHQ = pu && pu->IsGHQUnit();
                    // The offset grows for a leader outside a GHQ even if no cost follows, and it
                    // does so before the seniorities are compared.
                    if (!pGHQ) p->SeniorityOffset += Dice(4);
                    // A lower seniority number ranks higher. A leader now outside any GHQ costs
                    // points if his old unit has no leader or one who ranks below him.
                    if (!pGHQ && (!current || p->GetSeniority() < current->GetSeniority())) {
                        AddToLog({p->GetName(), "is not in a formed GHQ anymore. Player will pay",
                                  pol, "POL points."},
                                 lsInfo, loNone, MainChannel);
                        payPolitical(*f, morale, vp, turn);
                        const TGroup* pg = pu ? pu->GetGroup() : nullptr;
                        f->Events.MakePOLCostDismissedArmyEvent(p->GetName(), morale, vp,
                                                                pg ? pg->StartSubSpace : -1);
                    } else if (current && p->GetSeniority() < current->GetSeniority() && pu &&
                               pu->GetGroup() &&
                               pu->GetGroup()->GetPowerWithChildHQs(6) <
                                   g->GetPowerWithChildHQs(6)) {
                        AddToLog({p->GetName(),
                                  "The leader appointed to his previous GHQ had a lower seniority "
                                  "or his new army is weaker. Player will pay",
                                  pol, "POL points."},
                                 lsInfo, loNone, MainChannel);
                        payPolitical(*f, morale, vp, turn);
                        f->Events.MakePOLCostLowerSeniorityEvent(
                            p->GetName(), current->GetName(), morale, vp, g->StartSubSpace, false);
                    }
                    // Cleared whether or not anything was paid, so the same change is not charged
                    // again on the next call.
                    unit->Spare2 = -1;
                }
            }
        }
        ProcessMessages();
        HostLog({"PayPoliticalCost"}, false, 0);
        return true;
    });
}
