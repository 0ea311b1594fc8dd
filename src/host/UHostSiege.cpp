// Sieges: once a turn every besieged structure is weighed against its
// besiegers, and the dice give a surrender, a breach, hits on the garrison,
// a repair or nothing. Structures not under siege mend one breach.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// The lowest net result that opens a breach, given a besieging group able to make one.
constexpr int32_t BreachThreshold = 3;
// Hits asked for in each round of damage; the round may do fewer, which is why the sum is taken
// from HitsDone.
constexpr int32_t SiegeHitsPerRequest = 5;
// Enters the net result as this value minus 1, so at 1 it adds nothing.
constexpr int32_t SiegeTurnsInRow = 1;

// One side of a siege, kept as faction and UID instead of group pointers. Groups can be destroyed
// while the siege is worked out, so get looks the group up anew and its callers test the result
// for null.
struct TSiegeSide {
    std::vector<std::pair<TFaction*, int32_t>> groups;  // faction, group UID
    TGroup* get(size_t i) const { return groups[i].first->GetGroupByUID(groups[i].second); }
};

// Leaves out null groups and groups without a faction, and keeps the order of the list. The order
// matters, because the first entry gives the faction that speaks for the side.
TSiegeSide sideOf(const std::vector<TGroup*>& list) {
    TSiegeSide side;
    for (TGroup* g : list)
        if (TFaction* f = g ? g->GetFaction() : nullptr) side.groups.emplace_back(f, g->UID);
    return side;
}

}  // namespace

// Goes through the regions one by one. In a besieged one it sums attack, defence and intensity,
// rolls the net result, picks a defender and then tries surrender, breach, repair and hits in that
// order. A breach does not end the turn: hits can follow it.
bool THost::CheckSiege() {
    if (!Game->RegionCmns) return true;
    std::string context = "Accessing factions";
    return HostPhaseGuard("THost.CheckSiege", context, [&]() {
        HostLog({"Starting CheckSiege"}, false, 0);
        const TSettings& s = Settings();
        // In a tutorial scenario each siege that is worked through gives a breach and nothing
        // else: surrender, repair and hits are all shut off by this flag below.
        const bool tutorial = Game->IsTutorialScenario();
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t r = 0; r < table.Count(); ++r) {
            TRegionCmn* rc = table.Get(r);
            if (!rc) continue;
            context = "Accessing factions";
            // Cleared before the siege test, so a flag from an earlier turn does not outlast it;
            // below, only a surrender sets it.
            rc->SiegeFlag = 0;
            std::vector<TGroup*> outside, inside;
            if (!table.GetSiegeGroups(r, outside, inside)) {
                // Each structure of the region mends one breach, not just the main one, and never
                // falls below 0.
                for (TStructure* st : rc->Structures)
                    if (st->Breaches > 0) --st->Breaches;
                continue;
            }
            const TSiegeSide besiegers = sideOf(outside), besieged = sideOf(inside);
            // A side can be empty even under siege, since sideOf drops groups without a faction.
            // Past this line both sides have a first entry.
            if (besiegers.groups.empty() || besieged.groups.empty()) continue;
            // The first faction of each side stands for it: this attacker gets the points, morale,
            // prisoners and messages, even if several factions besiege.
            TFaction* attacker = besiegers.groups.front().first;
            TFaction* owner = besieged.groups.front().first;
            TRegion* ownerRecord = owner->Regions.Fetch(r, true);
            owner->TriggerRulesOnAttack(r);
            // 4. The besiegers.
            int32_t attack = 0, defence = 0, intensity = 0;
            bool canBreach = false;
            for (size_t i = 0; i < besiegers.groups.size(); ++i) {
                TGroup* g = besiegers.get(i);
                if (!g) continue;
                // Saturating sums keep very large values from wrapping round to the other sign.
                attack = SaturatingAdd(attack, g->GetSiegeAttackValue());
                // Besiegers stand in the open: seen until the next orders.
                bool fighter = false;
                for (int32_t u = 0; u < g->Count(); ++u) {
                    g->Get(u)->HideValue = 1;
                    // One combat unit that is no pillager is enough to make the group count as
                    // fighting.
                    fighter = fighter || (g->Get(u)->IsCombatUnit() && !g->Get(u)->IsPillager());
                }
                // A fighting group adds 1, whatever its size. The extra modifier from the settings
                // is added for each group, fighting or not.
                if (fighter) ++intensity;
                intensity += s.sieExtraModifier;
                // One group able to breach is enough for the whole side; the others are then no
                // longer asked.
                if (!canBreach) canBreach = g->CanDoBreach();
                // A group that cannot draw its supply halves the intensity gathered so far, not
                // just its own share, so the order of the groups counts. If the third of three
                // fighting groups fails and the extra modifier is 0, 3 becomes 1.5 and is rounded
                // to 2.
                if (!g->ConsumeSupplyPercent(1, 25))
                    intensity = RoundHalfEven(intensity * 50 / 100.0);
            }
            // 5. Distant siege engines of the besieger's side around.
            const int32_t distant = table.GetAttribSumAround(r, 1, "*DistantSiege*", 1, attacker);
            // Whole steps of 8 count, up to 2: a sum of 7 gives 0, 8 gives 1, and 16 or more gives
            // 2.
            intensity += std::min(2, distant / 8);
            // 6-7. The structure.
            context = "Accessing structure";
            TStructure* structure = table.GetMainStructure(r);
            if (!structure) {
                HostLog({"No structure found while region is under siege", HostRegionName(r)},
                        false, s.FullDebug ? 1 : 0);
                continue;
            }
            // Breaches from earlier turns add 1 each to the attack, so a siege grows stronger as
            // it succeeds. The level helps the defence only if the structure is a fort.
            attack = SaturatingAdd(attack, structure->Breaches);
            if (structure->IsFort()) defence = SaturatingAdd(defence, structure->Level);
            // 8-9. The besieged, and their supply.
            context = "Checking supply state";
            int32_t supplyState = 0;
            for (size_t i = 0; i < besieged.groups.size(); ++i) {
                TGroup* g = besieged.get(i);
                if (!g) continue;
                defence = SaturatingAdd(defence, g->GetSiegeDefenceValue());
                if (!g->ConsumeSupplyPercent(1, 15))
                    intensity = RoundHalfEven(intensity * 35 / 100.0);
                // Breaches wear down a further stock of the garrison, 5 percent for each: 3
                // breaches ask for 15.
                g->ConsumeSupplyPercent(0, structure->Breaches * 5);
                // The highest status among the groups counts for the whole garrison, so one badly
                // supplied group weakens the defence of the others.
                supplyState = std::max(supplyState, g->GetSupplyStatus());
            }
            // Status 2 takes 4 from the defence and status 1 takes 2.
            defence -= supplyState == 2 ? 4 : supplyState == 1 ? 2 : 0;
            // At least one side, so that a setting of 0 or less still gives a die that can be
            // rolled.
            const int32_t sides = std::max(1, s.sieOutcomeDiceRollSides);
            // Each side adds one roll. With attack 9, defence 7 and rolls of 4 and 2, the net
            // result is 4 + 9 - 7 - 2 = 4, enough for a breach.
            const int32_t net =
                Dice(sides) + attack - defence - Dice(sides) + (SiegeTurnsInRow - 1);
            // 11. The defender.
            context = "Finding a defender";
            // Larger groups are picked more often: the weight is the number of units, and at least
            // 1 so that an empty group can be drawn too. The bag holds positions in
            // besieged.groups, not UIDs.
            TRandomBag pick;
            for (size_t i = 0; i < besieged.groups.size(); ++i)
                if (TGroup* g = besieged.get(i))
                    pick.Add(static_cast<int32_t>(i), std::max(1, g->Count()), false);
            // With an empty bag position 0 is used. It exists, but its group is gone, so the null
            // test below ends the siege for this turn.
            const int32_t drawn = pick.Count() > 0 ? pick.Draw(true, true) : 0;
            TGroup* defender = besieged.get(static_cast<size_t>(drawn));
            if (!defender) continue;
            TFaction* defending = besieged.groups[static_cast<size_t>(drawn)].first;
            // The quality of the one picked group decides whether the whole garrison surrenders.
            const int32_t tq = defender->GetSiegeTQ();
            HostLog(
                {"Siege in region", HostRegionName(r), "Besieger Value", attack, "BesiegedValue",
                 defence, "Net result", net, "Picked group TQ", defender->GetName(), tq},
                false, 0);
            // 12. Protection by an HQ or a depot in supply.
            bool protectedSide = false;
            // Headquarters and depot help only a garrison in full supply. The headquarters may be
            // in any group of the defending faction in the region, not just a besieged one.
            if (supplyState == 0) {
                bool hq = false;
                if (const TRegion* dr = defending->Regions.Find(r))
                    for (int32_t gi = 0; gi < dr->Groups.Count() && !hq; ++gi)
                        if (TGroup* g = dr->Groups.Get(gi);
                            g && g->FactionUID == defending->GetUID())
                            hq = g->GetHQUnitCount() > 0;
                // The die is rolled only if there is a headquarters or a depot, and a success
                // rules out surrender this turn. Breaches and hits remain possible.
                if ((hq || ownerRecord->GetDepot()) && Dice(100) <= s.sieWagonDepotProtectChance)
                    protectedSide = true;
            }
            // An operating harbour gives a second chance of protection, whatever the supply state.
            if (!protectedSide && ownerRecord->GetHarbor() && ownerRecord->HarborOperating &&
                Dice(100) <= s.sieUnblockadedHarborProtect)
                protectedSide = true;
            // 13. Endangered garrisons surrender more easily.
            int32_t modifier = 0;
            // Endangered means three things at once: short of supply, at least one breach, and
            // weaker allied strength in the region than the attacker's.
            if (supplyState != 0 && structure->Breaches >= 1 &&
                table.GetAlliedStrength(defending, r, 0) <
                    table.GetAlliedStrength(attacker, r, 0)) {
                // The modifier is added to the quality, so a negative setting makes surrender
                // easier. With quality 6 and net 5 the garrison holds; with -2 it gives up, as 4 <
                // 5.
                modifier = s.sieSurrenderModEndangered;
                HostLog({"Siege", "quality modifier because of endangered besieged", modifier},
                        false, 0);
            }
            const std::string sname = structure->Name;
            bool surrendered = false;
            // 14-15. Surrender.
            if (!protectedSide && !tutorial && modifier + tq < net) {
                // Surrender needs a net result above the modified quality; an equal one is not
                // enough.
                context = "Surrender Event";
                surrendered = true;
                rc->SiegeFlag = 1;
                int32_t vp = 0, prisoners = 0, units = 0, groupsLost = 0;
                for (size_t i = 0; i < besieged.groups.size(); ++i) {
                    TGroup* g = besieged.get(i);
                    if (!g) continue;
                    // Points, prisoners and units are read before KillGroup, since the group
                    // cannot be asked afterwards. The loop takes the whole garrison, including
                    // groups of factions other than the picked one.
                    vp = SaturatingAdd(vp, g->GetVPValue());
                    prisoners = SaturatingAdd(prisoners, g->GetConscriptValue());
                    units += g->Count();
                    ++groupsLost;
                    besieged.groups[i].first->KillGroup(g, false);
                }
                if (s.FullDebug)
                    HostLog({defending->GetName(), "surrendered", sname, "losing", groupsLost,
                             "armies"},
                            false, 0);
                attacker->SetVP(SaturatingAdd(attacker->GetVP(), vp));
                attacker->History.SetOverTurnsData(1062, Game->Turn, false, vp);
                int32_t morale = 0;
                // A negative setting turns national morale off; the events then report a morale of
                // 0.
                if (s.rulNationalMorale != INT32_MIN && s.rulNationalMorale >= 0) {
                    // A defender whose morale is below 0 gives nothing away.
                    morale =
                        std::max(0, std::min(std::max(1, RoundHalfEven(vp / 100.0)),
                                             RoundHalfEven(defending->GetMorale() * 10 / 100.0)));
                    // What the attacker wins, the defender loses: one hundredth of the points, at
                    // least 1, but no more than a tenth of the defender's morale. With 300 points
                    // and a morale of 20, this is the smaller of 3 and 2, so 2.
                    attacker->SetAssetStock(10, SaturatingAdd(attacker->GetMorale(), morale));
                    defending->SetAssetStock(10, SaturatingAdd(defending->GetMorale(), -morale));
                    attacker->History.SetOverTurnsData(1307, Game->Turn, false, morale);
                    defending->History.SetOverTurnsData(1307, Game->Turn, false, -morale);
                }
                defending->Events.MakeSiegeEvent(40, attacker->GetName(), sname, r, vp, morale,
                                                 units);
                attacker->Events.MakeSiegeEvent(41, defending->GetName(), sname, r, vp, morale,
                                                units);
                if (s.rulPrisoners && prisoners > 0) {
                    attacker->ChangePrisoners(defending->GetTag(), prisoners);
                    // The event reports tens while the full number is credited: 57 prisoners are
                    // shown as 5, and fewer than 10 are credited without an event.
                    if (prisoners / 10 > 0)
                        attacker->Events.MakeCapturePrisonersEvent(prisoners / 10, r, true);
                }
            }
            // 16. Breach.
            if (!surrendered && (tutorial || (net >= BreachThreshold && canBreach))) {
                context = "Breach Event";
                // Raised before the events are made, so both sides read the new total.
                ++structure->Breaches;
                defending->Events.MakeSiegeEvent(42, attacker->GetName(), sname, r, 0, 0,
                                                 structure->Breaches);
                attacker->Events.MakeSiegeEvent(43, "", sname, r, 0, 0, structure->Breaches);
                if (s.FullDebug)
                    HostLog({sname, "suffered a breach in", sname, "current total of",
                             structure->Breaches},
                            false, 0);
            }
            // 17. Repair or nothing.
            if (tutorial || net < 1 || surrendered || intensity < 1) {
                // Reached in a tutorial, after a surrender, with a net result below 1 or an
                // intensity below 1. Each of these ends the region's turn without hits.
                context = "Repair Event";
                // A repair needs a net result below 0 and a structure that has breaches but is not
                // yet fully breached. A result of exactly 0 repairs nothing and gives the message
                // that nothing happened.
                if (net < 0 && structure->Breaches > 0 && !structure->IsBreached() && !tutorial) {
                    --structure->Breaches;
                    defending->Events.MakeSiegeEvent(48, "", sname, r, 0, 0, structure->Breaches);
                    attacker->Events.MakeSiegeEvent(49, "", sname, r, 0, 0, structure->Breaches);
                    if (s.FullDebug)
                        HostLog({sname, "repaired a breach in", sname, "current total",
                                 structure->Breaches},
                                false, 0);
                } else if (net < 1 && !tutorial) {
                    defending->Events.MakeSiegeEvent(46, attacker->GetName(), sname, r, 0, 0, 0);
                    attacker->Events.MakeSiegeEvent(47, "", sname, r, 0, 0, 0);
                }
                // Hits therefore need a net result and an intensity of at least 1, with the
                // garrison still in place.
                continue;
            }
            // 18. Hits on the besieged.
            context = "Hits Event";
            // A new bag, weighted by sub-units instead of units, so that hits spread by the size
            // of the groups. The list is built before it is counted, and groups without sub-units
            // stay out.
            TRandomBag bag;
            int32_t elements = 0;
            for (size_t i = 0; i < besieged.groups.size(); ++i)
                if (TGroup* g = besieged.get(i)) {
                    g->BuildSubUnitList();
                    const int32_t n = g->GetSubUnitCount();
                    elements += n;
                    if (n > 0) bag.Add(static_cast<int32_t>(i), n, false);
                }
            // Small garrisons count as 5 elements. With 20 elements, intensity 3, net 4 and a
            // setting of 10, the value is 20 * (1.5 + 2) * 10 / 100 = 7 rounds. Dividing by 2.0
            // keeps the halves.
            const int32_t rounds =
                RandomRound(std::max(5, elements) * (intensity / 2.0 + net / 2.0) *
                            s.sieDmgIncPercPerSU / 100.0);
            int32_t hits = 0;
            // Begins with the picked defender, so there is a faction to report to even if no round
            // strikes; the event then shows 0 hits.
            TFaction* lastHit = defending;
            for (int32_t k = 0; k < rounds; ++k) {
                // The minimum of 5 elements can give rounds even when no group has sub-units, and
                // then there is nothing to draw from.
                if (bag.Count() == 0) break;
                const size_t i = static_cast<size_t>(bag.Draw(true, true));
                // Looked up again in each round, because an earlier one may have destroyed the
                // group. A round that draws a lost group is spent without effect.
                TGroup* g = besieged.get(i);
                if (!g) continue;
                TFaction* f = besieged.groups[i].first;
                // The cause has to be set before DamageGroup and is changed to 6 right after it,
                // so that 3 is in force just while the siege damage is done.
                f->LossCause = 3;
                TDamageRequest request;
                InitDamageInfo(request);
                request.Hits = SiegeHitsPerRequest;
                // At least 1, so that a setting of 0 cannot ask for picks without hits.
                request.HitsPerPick = std::max(1, s.sieHitsUnitChunk);
                f->DamageGroup(g, request);
                if (g) g->UnfixUnits();
                f->LossCause = 6;
                // Counts what was really done: if 5 hits are asked for and 3 find a target, 3 are
                // added.
                hits += request.HitsDone;
                lastHit = f;
            }
            lastHit->ReportLosses();
            lastHit->Events.MakeSiegeEvent(44, attacker->GetName(), sname, r, hits, 0, 0);
            attacker->Events.MakeSiegeEvent(45, "", sname, r, hits, 0, 0);
        }
        ProcessMessages();
        HostLog({"Ending CheckSiege"}, false, 0);
        return true;
    });
}
