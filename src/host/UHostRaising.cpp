// Three post-turn phases that change a faction's forces by its rules
// rather than its orders: strategic redeployments move the stacks ordered
// to jump by rail, units raised for a war go home in peace once a year,
// and factions under the simple-loyalty rule raise units in threatened
// areas twice a year.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionMapFacts.h"

namespace {

// A faction's units as group and unit UIDs: a unit may leave its group
// while the list is walked.
struct TRaiseUnitRef {
    // Plain numbers instead of pointers, so an entry stays harmless after its unit or group has
    // been deleted; raiseUnitOf and GetGroupByUID turn it back into live objects.
    int32_t Group, Unit;
};

// Takes a snapshot, groups in faction order and units in group order. CheckAutoDismiss walks it
// from the back while deleting, which it could not do over the live lists by index without care.
std::vector<TRaiseUnitRef> raiseUnitRefs(const TFaction& f) {
    std::vector<TRaiseUnitRef> out;
    for (int32_t gi = 0; gi < f.GroupCount(); ++gi) {
        const TGroup* g = f.GetGroup(gi);
        for (int32_t u = 0; u < g->Count(); ++u) out.push_back({g->UID, g->Get(u)->UID});
    }
    return out;
}

// Gives null when the unit is no longer in this group; the caller then skips the entry.
TUnit* raiseUnitOf(TGroup& g, int32_t uid) {
    for (int32_t u = 0; u < g.Count(); ++u)
        if (g.Get(u)->UID == uid) return g.Get(u);
    return nullptr;
}

// Removes the unit; an emptied group leaves the faction.
void raiseDeleteUnit(TFaction& f, TGroup* g, TUnit* u) {
    // Read first, because the group may be gone by the time the region needs refreshing.
    const int32_t region = groupfacts::Region(*g);
    g->DeleteUnit(u, false);
    // Either branch invalidates the unit, and the second one the group as well, so a caller must
    // touch neither pointer after this call.
    if (g->Count() > 0)
        g->Update(4);
    else
        f.KillGroup(g, true);
    // The region's shared data is refreshed last, once the forces there have their new state. A
    // group without a valid region, or a faction without an owner, has nothing to refresh.
    if (f.Owner && f.Owner->RegionCmns && region >= 0) f.Owner->RegionCmns->Update(region, 16);
}

// The values of an area that decide how many units are raised there.
struct TRaiseArea {
    // FC and EC are counts of friendly and enemy cities, FP and EP the friendly and enemy power.
    // LV is the leader's bonus in percentage points, 0 when there is none. All are seen from one
    // faction, so CheckAutoRaise keeps a separate table of them per faction.
    int32_t FC = 0, EC = 0, FP = 0, EP = 0, LV = 0;
};

// Raising acts twice a year on fixed turns of the common calendars, every
// turn on any other.
bool raiseTurn(int32_t turn, int32_t turnsPerYear) {
    // Also guards the modulo below against a zero divisor.
    if (turnsPerYear <= 0) return true;
    // Position within the year, counted from 0. With 12 turns a year, turn 30 gives 6 and raises,
    // turn 31 gives 7 and does not.
    const int32_t k = turn % turnsPerYear;
    switch (turnsPerYear) {
        case 12:
            return k == 1 || k == 6;
        case 24:
            return k == 3 || k == 14;
        case 48:
            return k == 5 || k == 25;
        default:
            return true;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Strategic redeployments

bool THost::CheckStratRedeployments() {
    const TSettings& s = Settings();
    // Under any other setting the phase reports success and leaves orders and destinations as they
    // are.
    if (s.rulStratRedeploy != 2) return true;
    std::string step;
    return HostPhaseGuard("THost.CheckStratRedeployments", step, [&]() {
        HostLog({"Starting CheckStratRedeployments"}, false, 0);
        TFactions& factions = *Game->Factions;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction& f = *factions.Get(fi);
            // Factions of any kind but 0 and 1 are passed over, and their stacks keep whatever
            // order they hold.
            if (f.GetKind() != 0 && f.GetKind() != 1) continue;
            std::vector<int32_t> uids;
            // UIDs are collected before any stack moves, and each is looked up again in the loop,
            // so a stack that has gone meanwhile is skipped.
            for (int32_t gi = 0; gi < f.GroupCount(); ++gi) uids.push_back(f.GetGroup(gi)->UID);
            for (const int32_t uid : uids) {
                TGroup* g = f.GetGroupByUID(uid);
                if (!g) continue;
                // Only a stack holding the order is tested; any other loses
                // a destination it may still carry.
                const int32_t dest = g->RedeployRegion;
                // Order and destination must both be present. Either half alone is cleared here
                // without an event, and region 0 does not count as a destination.
                if (dest <= 0 || !g->HasSpecOrder(soRedeploy)) {
                    if (g->HasSpecOrder(soRedeploy)) DropSpecOrder(*g, soRedeploy);
                    if (g->RedeployRegion != -1) g->RedeployRegion = -1;
                    continue;
                }
                step = "Checking on " + f.GetName() + " - " + g->GetName();
                // Must be read before PlaceGroup moves the stack, since the report names the
                // region it left.
                const int32_t origin = groupfacts::Region(*g);
                bool moved = false;
                int32_t cost = 0;
                // If the move is no longer allowed, moved stays false and the stack gets the
                // cancellation below without any cost being worked out.
                if (f.CanRedeployGroupTo(*g, dest)) {
                    // The rail weight: units that rail cannot carry make the
                    // move free.
                    const int32_t weight = g->GetTransportWeightNoRail(100);
                    if (weight > 0) {
                        const TArea* from = Areas().GetGrandAreaOfRegion(origin);
                        const TArea* to = Areas().GetGrandAreaOfRegion(dest);
                        // The flat minimum applies to AI factions, to moves inside one grand area
                        // and when redCostOutside is below 1, which also keeps the division below
                        // away from zero. Otherwise the weight is divided: 600 at a redCostOutside
                        // of 200 gives 3, and redCostMinimum still applies if it is higher.
                        if (f.GetAILevel() != 0 || s.redCostOutside < 1 || from == to)
                            cost = s.redCostMinimum;
                        else
                            cost = std::max(
                                s.redCostMinimum,
                                RandomRound(static_cast<double>(weight) / s.redCostOutside));
                    }
                    // A person's move the rolling stock cannot pay is not
                    // made for free.
                    moved = f.GetAILevel() != 0 || cost <= 0 || f.GetRailPool() >= cost;
                }
                if (moved) {
                    // AI factions are charged as well, although their pool was not compared with
                    // the cost. A free move subtracts 0.
                    f.SetRailPool(f.GetRailPool() - cost);
                    if (TRegion* there = f.Regions.Fetch(dest, true)) there->PlaceGroup(g, true);
                    // Success is reported at the destination, a cancellation at the origin, where
                    // the stack still stands.
                    f.Events.MakeTextEvent(
                        "Strategic redeployment finished for \xA4, the force was redeployed from "
                        "\xA4 to \xA4. Rolling stocks decreased by \xA4.",
                        dest, 2, g->GetName(), HostRegionName(origin), HostRegionName(dest),
                        std::to_string(cost));
                } else {
                    // Reached both when the move is not allowed and when a person's rail pool is
                    // below the cost; the text is the same for the two cases.
                    f.Events.MakeTextEvent(
                        "Strategic redeployment cancelled for \xA4, as the move from \xA4 to \xA4 "
                        "is now invalid.",
                        origin, 2, g->GetName(), HostRegionName(origin), HostRegionName(dest), "");
                }
                // The order is used up whether or not the stack moved, so a cancelled redeployment
                // is not tried again next turn.
                g->RedeployRegion = -1;
                // The rail move given with the order goes with it.
                DropSpecOrder(*g, soRedeploy);
                DropSpecOrder(*g, soRail);
            }
        }
        HostLog({"Ending CheckStratRedeployments"}, false, 0);
        ProcessMessages();
        return true;
    });
}

// ---------------------------------------------------------------------------
// Automatic dismissal

bool THost::CheckAutoDismiss() {
    const int32_t tpy = Calendar().TurnsPerYear;
    // With 12 turns a year this runs on turns 12, 24 and so on, and on turn 0. A calendar without
    // a positive year length switches dismissal off, whereas raiseTurn lets raising act every turn
    // in that case.
    if (tpy <= 0 || Game->Turn % tpy != 0) return true;
    std::string step;
    return HostPhaseGuard("THost.CheckAutoDismiss", step, [&]() {
        HostLog({"Starting CheckAutoDismiss"}, false, 0);
        const bool debug = Settings().FullDebug;
        TRegionCmns& table = *Game->RegionCmns;
        TFactions& factions = *Game->Factions;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction& f = *factions.Get(fi);
            // City counts of an area, friendly and enemy, as this faction
            // sees them: worked out on first use.
            std::unordered_map<int32_t, std::pair<int32_t, int32_t>> cities;
            // Judged once per faction before any unit goes, so all its units are treated under the
            // same answer.
            const bool peace = f.IsAtPeaceNotThreatened();
            const std::vector<TRaiseUnitRef> refs = raiseUnitRefs(f);
            // Going backwards, the later units of a stack are tested first. The count of heavy
            // units further down therefore sees the stack as already reduced by earlier
            // dismissals.
            for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
                TGroup* g = f.GetGroupByUID(it->Group);
                TUnit* u = g ? raiseUnitOf(*g, it->Unit) : nullptr;
                if (!u) continue;
                step = std::to_string(u->UID) + " " + u->GetName() + " | Check";
                // A unit with a leader is exempt from both demobilization and the chance of
                // dismissal.
                if (u->HasLeader()) continue;
                const TUnitDef* def = u->GetUnitDef();
                if (!def) continue;
                const int32_t region = groupfacts::Region(*g);
                // Demobilization comes before the percentage test and needs no roll: at peace, a
                // unit with this attribute goes home whatever its dismissal chance is.
                if (peace && def->HasAttribute("*Mobilize*")) {
                    step = std::to_string(u->UID) + " " + u->GetName() + " | Demobilize";
                    f.Events.MakeUnitDismissedEvent(u->GetName(), region);
                    // The conscripts and officers in the model costs return to the faction's
                    // pools. Sums are 64-bit, then clamped to 32 bits and added with saturation,
                    // so a huge total stops at the limit instead of wrapping. Elements without a
                    // model return nothing.
                    int64_t conscripts = 0, officers = 0;
                    for (int32_t e = 0; e < u->Count(); ++e)
                        if (const TModel* m = u->Get(e)->GetModel()) {
                            conscripts += m->Cost.Conscript;
                            officers += m->Cost.Officer;
                        }
                    f.SetConscripts(
                        SaturatingAdd(f.GetConscripts(), static_cast<int32_t>(std::clamp<int64_t>(
                                                             conscripts, INT32_MIN, INT32_MAX))));
                    f.SetOfficers(SaturatingAdd(
                        f.GetOfficers(),
                        static_cast<int32_t>(std::clamp<int64_t>(officers, INT32_MIN, INT32_MAX))));
                    raiseDeleteUnit(f, g, u);
                    continue;
                }
                // From here c is the chance of dismissal in percent, adjusted step by step until
                // the roll. A base below 1 ends the matter, so the increases below cannot put such
                // a unit at risk.
                int32_t c = f.GetAutoRaiseDismiss(def->UID);
                if (c < 1) continue;
                // Lack of supply raises the chance by a quarter, in whole numbers: 30 becomes 37.
                if (!u->IsSupplied()) c = c * 125 / 100;
                // A definition with a negative area skips the city comparison but is still rolled
                // for. One naming an area that does not exist is logged and the unit is kept.
                if (def->Area >= 0) {
                    if (!Areas().Get(def->Area)) {
                        HostLog({"THost.CheckAutoDismiss", "Unknown area for unit", def->UID,
                                 def->Name, "Area ID", def->Area},
                                false, lsError);
                        continue;
                    }
                    auto found = cities.find(def->Area);
                    // Counted once per area and faction; the counts are friendly first, enemy
                    // second.
                    if (found == cities.end()) {
                        TIntList friendly, enemy;
                        table.GetFriendlyCitiesInArea(friendly, def->Area, true, f.GetUID());
                        table.GetEnemyCitiesInArea(enemy, def->Area, true, f.GetUID());
                        found =
                            cities.emplace(def->Area, std::pair{friendly.Count(), enemy.Count()})
                                .first;
                        if (debug) {
                            HostLog({"Friendly VP in Area", def->Area, friendly.Count()}, false, 0);
                            HostLog({"Enemy VP in Area", def->Area, enemy.Count()}, false, 0);
                        }
                    }
                    // Needs strictly more enemy than friendly cities; equal counts change nothing.
                    // Stacked on the supply increase, 30 goes to 37 and then to 46.
                    if (found->second.second > found->second.first) c = c * 125 / 100;
                }
                const TRegionCmn* common = table.Get(region);
                int32_t heavy = 0;
                // Counts the units of subtype 2 in the whole stack, the tested unit included.
                for (int32_t k = 0; k < g->Count(); ++k)
                    if (g->Get(k)->GetSubType() == 2) ++heavy;
                // Garrison exception: the chance drops to 0 for a unit whose first element is in
                // its home area, in a stack with InStructure at 1, in a region with victory
                // points. Three or more units of subtype 2 in the stack cancel the exception for
                // all of it.
                if (u->Count() > 0 && u->Get(0)->IsInHomeArea() && g->InStructure == 1 && common &&
                    common->VP > 0 && heavy <= 2)
                    c = 0;
                if (TSubUnit* leader = g->GetLeader()) {
                    const TAbiSubU* abi = leader->GetBestAbility(3, 5);
                    // The ability's first parameter serves here only as a switch: any value but 0
                    // enables the reduction, and the level alone sets its size.
                    if (abi && abi->Definition && abi->Definition->GetParam(0) != 0) {
                        // Five points for each level above the first: level 1 takes nothing, level
                        // 3 takes 10, so 46 becomes 36. The result may fall below zero.
                        const int32_t cut = (leader->GetAbiLevel(*abi) - 1) * 5;
                        c -= cut;
                        if (debug)
                            HostLog(
                                {"Dismissal reduction from", leader->Name, "Coefficient (%)", cut},
                                false, 0);
                    }
                }
                // The unit stays when its chance is below the roll; a roll equal to the chance
                // dismisses it.
                if (c < Dice(100)) continue;
                step = std::to_string(u->UID) + " " + u->GetName() + " | Dismiss";
                // The event and the log need the unit's name, so both come before the deletion.
                // Unlike demobilization, this path returns no conscripts or officers.
                f.Events.MakeUnitDismissedEvent(u->GetName(), region);
                if (debug)
                    HostLog({"Dismissing", u->GetName(), "in region", HostRegionName(region),
                             "% chance:", c},
                            false, 0);
                raiseDeleteUnit(f, g, u);
            }
        }
        ProcessMessages();
        HostLog({"Ending   CheckAutoDismiss"}, false, 0);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Automatic raising

bool THost::CheckAutoRaise() {
    if (!raiseTurn(Game->Turn, Calendar().TurnsPerYear)) return true;
    const TSettings& s = Settings();
    // Raising draws on the loyalty points of an area, and without the simple rule the phase ends
    // here with success and only a log line.
    if (!s.rulSimpleLoyalty) {
        HostLog({"THost.CheckAutoRaise", "Autoraise can only work with Simple Loyalty, exiting"},
                false, s.sysIsPrototype ? 1 : 0);
        return true;
    }
    std::string step;
    return HostPhaseGuard("THost.CheckAutoRaise", step, [&]() {
        HostLog({"Starting CheckAutoRaise"}, false, 0);
        const bool debug = s.FullDebug;
        TRegionCmns& table = *Game->RegionCmns;
        TFactions& factions = *Game->Factions;
        // Without a merchandise table the count is 0 and both history loops below do nothing.
        const int32_t mercs = GameDB().Merchandises ? GameDB().Merchandises->Count() : 0;
        // Loyalty points belong to the area, whoever raises there.
        std::unordered_map<int32_t, std::pair<int32_t, int32_t>> loyalty;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction& f = *factions.Get(fi);
            if (f.GetInt(fiAutoRaise) != 1) continue;
            // Units per definition, counted before anything is raised for this faction. Units
            // raised further down are not added.
            std::unordered_map<int32_t, int32_t> held;
            for (int32_t gi = 0; gi < f.GroupCount(); ++gi) {
                const TGroup* g = f.GetGroup(gi);
                for (int32_t u = 0; u < g->Count(); ++u) ++held[g->Get(u)->UnitType];
            }
            std::unordered_map<int32_t, TRaiseArea> areas;
            std::vector<int32_t> regions;
            std::vector<std::string> texts;
            // The stock is written negated before raising, and the loop at the end writes the
            // stock left to the same keys. Together the two figures give the change: -500 and 440
            // make -60.
            for (int32_t m = 0; m < mercs; ++m)
                f.History.SetOverTurnsData(1500 + m, Game->Turn, false, -f.GetResource(m));
            for (int32_t di = 0; di < UnitDefs().Count(); ++di) {
                const TUnitDef* def = UnitDefs().At(di);
                // An AutoRaise of 0 means never raised here, -1 means raised without a limit on
                // the number held, and a positive value is that limit.
                if (!def || def->BuildRule == -1 || def->AutoRaise == 0) continue;
                const int32_t most = f.GetAutoRaiseMax(def->UID);
                if (most == 0) continue;
                step = std::to_string(def->UID) + def->Name;
                // These defaults serve the unlimited case: no cap on room and no reduction through
                // the pool.
                int32_t room = INT32_MAX, pool = 100;
                if (def->AutoRaise != -1) {
                    const int32_t have = held[def->UID];
                    // Both the room and the pool percentage shrink as the limit fills. With a
                    // limit of 8 and 6 held, room is 2 and pool is 25. At or above the limit room
                    // is 0 and the definition is skipped.
                    room = std::max(0, def->AutoRaise - have);
                    if (room > 0)
                        pool = RandomRound(static_cast<double>(def->AutoRaise - have) * 100.0 /
                                           def->AutoRaise);
                }
                // The faction's own maximum bounds the result even when room is unlimited.
                const int32_t n = std::min(room, most);
                if (n <= 0) continue;
                if (def->Area < 0) {
                    HostLog({"Unknown area for unit", def->UID, def->Name, "Area ID", def->Area},
                            false, 0);
                    continue;
                }
                const TArea* area = Areas().Get(def->Area);
                if (!area) {
                    HostLog({"THost.CheckAutoRaise", "Unknown area for unit", def->UID, def->Name,
                             "Area ID", def->Area},
                            false, lsError);
                    continue;
                }
                auto at = areas.find(def->Area);
                // Worked out for the first definition of the area and reused for the others, so
                // units raised meanwhile do not alter the figures for this faction.
                if (at == areas.end()) {
                    TRaiseArea v;
                    TIntList list;
                    table.GetFriendlyCitiesInArea(list, def->Area, true, f.GetUID());
                    v.FC = list.Count();
                    // The same list serves both queries, so it is emptied between them.
                    list.Clear();
                    table.GetEnemyCitiesInArea(list, def->Area, true, f.GetUID());
                    v.EC = list.Count();
                    if (debug) {
                        HostLog({"Friendly VP in Area", area->Name, ":", v.FC}, false, 0);
                        HostLog({"Enemy VP in Area", area->Name, ":", v.EC}, false, 0);
                    }
                    v.FP = table.GetFriendlyPowerInArea(*area, f.GetUID(), 10, 25, 50, 75, 100, -1);
                    v.EP = table.GetEnemyPowerInArea(*area, f.GetUID(), 10, 25, 50, 75, 100, -1);
                    if (TSubUnit* leader = table.GetLeaderByAbiInArea(def->Area, f.GetUID(), 6)) {
                        const TAbiSubU* abi = leader->GetBestAbility(6, 3);
                        if (!abi || !abi->Definition) {
                            HostLog({"THost.CheckAutoRaise",
                                     "While checking leader value: erroneous logic", leader->Name},
                                    false, DebugHosting);
                        } else if (const int32_t value = abi->Definition->GetParam(0); value != 0) {
                            // Base value plus five points per level above the first: a value of 10
                            // at level 3 gives 20. Here, unlike in CheckAutoDismiss, the
                            // parameter's value counts.
                            v.LV = value + (leader->GetAbiLevel(*abi) - 1) * 5;
                        }
                    }
                    at = areas.emplace(def->Area, v).first;
                }
                auto lo = loyalty.find(def->Area);
                if (lo == loyalty.end()) {
                    int32_t lp = 0, op = 0;
                    table.GetLoyaltyPoints(def->Area, lp, op);
                    lo = loyalty.emplace(def->Area, std::pair{lp, op}).first;
                }
                const TRaiseArea& v = at->second;
                int32_t j = AutoRaisePercent(def->BuildRule, v.FC, v.EC, v.FP, v.EP,
                                             lo->second.first, lo->second.second);
                // Tested before the leader's bonus is added, so a leader can strengthen raising
                // but not open an area whose own percentage is 0 or less.
                if (j <= 0) continue;
                if (v.LV != 0) {
                    j += v.LV;
                    if (debug)
                        HostLog({"Patriotic leader in area", def->Area, "base adjusted by", v.LV},
                                false, 0);
                }
                // Both percentages scale the number. With n at 4, j at 50 and pool at 50 the
                // result is 1. Working in double keeps the fractions until RandomRound, and a
                // count of 0 makes raiseUnits do nothing.
                const int32_t count =
                    RandomRound(static_cast<double>(n) * j / 100.0 * pool / 100.0);
                if (debug)
                    HostLog({"AutoRaise coeff in Area", def->Area, "for", f.GetName(), def->Name,
                             "%:", j, "PoolCoeff:", pool, "MaxNb:", count},
                            false, 0);
                raiseUnits(f, *def, count, regions, texts);
            }
            // One event covers everything raised for the faction; regions and texts were filled by
            // the raiseUnits calls above.
            if (!regions.empty()) f.Events.MakeRenforcementEvent(regions, texts);
            for (int32_t m = 0; m < mercs; ++m)
                f.History.SetOverTurnsData(1500 + m, Game->Turn, false, f.GetResource(m));
        }
        HostLog({"Ending CheckAutoRaise"}, false, 0);
        ProcessMessages();
        return true;
    });
}

// Turns the state of an area into a percentage by build rule. The tests run in order and the first
// match decides, so moving one changes the results. The caller takes 0 or less as no raising.
int32_t THost::AutoRaisePercent(int32_t rule, int32_t fc, int32_t ec, int32_t fp, int32_t ep,
                                int32_t lp, int32_t op) {
    switch (rule) {
        case 0:
        case 2: {
            const bool zero = rule == 0;
            // Without friendly cities, against enemy ones, loyalty decides: fewer points than the
            // other side stop raising, otherwise a small chance is left.
            if (ec > 0 && fc == 0 && lp < op) return 0;
            if (ec > 0 && fc == 0) return zero ? 12 : 10;
            if (ec > fc && fc > 0) return zero ? 25 : 30;
            if (ec > 0 && ec <= fc) return zero ? 37 : 40;
            // The tests above have dealt with every positive enemy count, so no enemy city is left
            // from here on. The final 100 is for an area without cities of either side but with
            // enemy power in it.
            if (ec == 0 && fc > 0 && ep > 0) return 50;
            if (ep == 0) return zero ? 25 : 50;
            return 100;
        }
        case 1:
            // The lack of friendly power outranks the city tests. Equal city counts match none of
            // them and give 100.
            if (fp == 0) return 50;
            if (ec > fc && fc == 0) return 40;
            if (ec > fc && fc > 0) return 30;
            if (fc > ec) return 20;
            return 100;
        case 3:
        case 4:
        case 5: {
            const bool wild = rule == 3;
            int32_t j = 0;
            const int64_t l = lp, o = op;
            // Rules 3 to 5 add up three scores. The first is loyalty: below a third of the other
            // side's points gives -40, below it -20, more than three times as much 40, anything
            // else 20. Tripling is done in 64 bits because it could overflow 32.
            j += 3 * l < o ? -40 : l < o ? -20 : 3 * o < l ? 40 : 20;
            // Rule 3 gains where enemy cities dominate, while rules 4 and 5 lose. For those two,
            // -90 without friendly cities outweighs the best loyalty score of 40, and power adds
            // nothing, so they raise nothing there.
            if (ec == 0 && fc > 0)
                j += wild ? -10 : 30;
            else if (fc == 0 && ec > 0)
                j += wild ? 40 : -90;
            else if (3 * int64_t{fc} < ec)
                j += wild ? 30 : -30;
            else if (ec > fc)
                j += wild ? 20 : 0;
            // Example with loyalty 50 to 10, cities 1 to 5 and power 20 to 30: rule 3 gives 40 +
            // 30 + 20 = 90, rule 4 gives 40 - 30 - 20 = -10.
            if (3 * int64_t{fp} < ep)
                j += wild ? -10 : -40;
            else if (fp < ep)
                j += wild ? 20 : -20;
            else if (3 * int64_t{ep} < fp)
                j += wild ? -10 : 0;
            return j;
        }
        default:
            return 100;
    }
}

void THost::raiseUnits(TFaction& f, const TUnitDef& def, int32_t count,
                       std::vector<int32_t>& regions, std::vector<std::string>& texts) {
    const int32_t rule = def.BuildRule;
    const bool squaredVP = rule == 5;
    // Where to look, in order, for each rule.
    std::vector<std::pair<int32_t, std::string>> tries;
    // Rule 3 looks for wild terrain in the unit's own area and has no fallback to the alternate
    // one.
    if (rule == 3) {
        tries.push_back({def.Area, "WildTerrains;NotEnemy"});
    } else {
        tries.push_back(
            {def.Area, squaredVP ? "OwnedVPCities;NotEnemy;Squared" : "OwnedVPCities;NotEnemy"});
        // Rule 1 is held to cities with victory points in both areas; the other rules may fall
        // back to ordinary owned cities in at least one of them.
        if (rule != 1)
            tries.push_back({def.Area, squaredVP ? "OwnedVPCities;NotEnemy;Squared"
                                                 : "OwnedCities;NotEnemy;Squared"});
        tries.push_back({def.AltArea, "OwnedVPCities;NotEnemy;Squared"});
        if (rule != 1) tries.push_back({def.AltArea, "OwnedCities;NotEnemy;Squared"});
    }
    // Remembers the last group made, so that consecutive units in one region share it. Regions
    // chosen in the order A, B, A give three groups, because only the latest is kept.
    int32_t groupUID = -1, groupRegion = -1;
    for (int32_t k = 0; k < count; ++k) {
        int32_t region = -1;
        for (const auto& [area, criteria] : tries) {
            if (area < 0) continue;
            // Chosen afresh for each unit, so one batch may spread over several regions. The first
            // entry that yields a region wins, and a negative area, such as an unset alternate, is
            // passed over.
            region = SelectRegionFor(*Game, f, area, criteria, rule != 3);
            if (region >= 0) break;
        }
        // With no region found by any entry, the rest of the batch is dropped.
        if (region < 0) return;
        if (Settings().FullDebug)
            HostLog({"Region", region, HostRegionName(region), "will be used for UnitDef", def.UID,
                     def.Name},
                    false, 0);
        TGroup* g = f.GetGroupByUID(groupUID);
        if (!g || region != groupRegion) {
            g = f.CreateGroup(region, -2, forcestext::GenName, 1);
            if (!g) return;
            groupUID = g->UID;
            groupRegion = region;
        }
        TUnit* u = g->CreateUnit(def.UID, -2, 0, forcestext::GenName);
        if (!u || !u->CreateSubUnitsFromDef(-1, -1, 0, -1)) {
            if (u) g->DeleteUnit(u, false);
            return;
        }
        // The group is refreshed before the region, and both before the next region is chosen.
        g->Update(4);
        Game->RegionCmns->Update(region, 16);
        // The text joins definition UID and unit name with an ampersand, as in 212&Name, and is
        // collected for the faction's single reinforcement event.
        AddReinforcementEntry(regions, texts, region, std::to_string(def.UID) + "&" + u->GetName());
        if (Settings().FullDebug)
            HostLog({"Raising", f.GetName(), " - ", u->GetName(), "in region", region,
                     g->GetStartRegionName()},
                    false, 0);
    }
}
