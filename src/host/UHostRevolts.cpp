// Revolts before the days: the outcome of running revolts, outbreaks from
// the regions' revolt risks, reinforcements, rebels joining a neighbour
// and tribal recruitment; the colonial phase; and, after the days, the
// conversion of loyalties and the clean-up of temporary garrisons.
#include <algorithm>

#include "factionmods/UColonialModule.h"
#include "factionmods/UFactionHistory.h"
#include "factions/UFaction.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr int32_t SpawningAbility = 26;

// Every group of the faction, from the last to the first, looked up by
// UID as it comes.
void killAllGroups(TFaction& f, int32_t regionUID = -1) {
    // The UIDs are gathered before anything is killed, so removing groups does not disturb the
    // loop, and a group that has gone by its turn is passed over by the null test below.
    for (const int32_t uid : GroupUIDsLastFirst(f)) {
        TGroup* g = f.GetGroupByUID(uid);
        // A negative regionUID switches the region filter off, so the default of -1 kills the
        // faction's groups wherever they stand.
        if (!g || (regionUID >= 0 && g->StartSubSpace != regionUID)) continue;
        f.KillGroup(g, false);
    }
}

// The faction of the highest control in the region (first on ties), and
// the runner-up.
void topControllers(const TRegionCmns& table, int32_t regionUID, TFaction*& first,
                    TFaction*& second) {
    // Both results stay null when the region is unknown or nobody has positive control there, so
    // callers must test them.
    first = second = nullptr;
    int32_t a = 0, b = 0;
    const TRegionCmn* r = table.Get(regionUID);
    if (!r) return;
    for (const auto& info : r->ControlList) {
        if (!info->Faction || info->Control <= 0) continue;
        // One pass keeps the two best. With controls 30, 50, 50 and 40 in list order, the 30 leads
        // first, the first 50 pushes it to second, the next 50 fails the strict test but replaces
        // the 30 as runner-up, and the 40 changes nothing.
        if (!first || info->Control > a) {
            second = first;
            b = a;
            first = info->Faction;
            a = info->Control;
        } else if (!second || info->Control > b) {
            second = info->Faction;
            b = info->Control;
        }
    }
}

bool ownsAdjacentLand(const TRegionCmns& table, const TFaction* f, int32_t regionUID) {
    // Accepting null lets CheckAdvancedRevolts pass in a missing controller or runner-up without
    // testing it first.
    if (!f) return false;
    TIntList adjacent;
    RegionDefs().GetAdjLandRegionsList(regionUID, adjacent, false);
    for (int32_t r : adjacent)
        if (table.GetOwner(r) == f) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Advanced revolts

bool THost::CheckAdvancedRevolts() {
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckAdvancedRevolts", step, [&] {
        HostLog({"Starting CheckAdvancedRevolts"}, false, 0);
        if (!Game->Factions || !Game->RegionCmns) return true;
        TFactions& factions = *Game->Factions;
        TRegionCmns& table = *Game->RegionCmns;
        TColonialModule* colonial = Game->ColonialModule.get();
        const TSettings& s = Settings();
        // This has to come before step 2, which reads the module's revolt factions and risks.
        if (colonial) colonial->CalcTribalRevoltRisks();
        // May be null. Step 2 then lets the revolting faction lead its own revolt, and step 4 is
        // skipped altogether.
        TFaction* reb = factions.GetFactionByTag("REB", false);
        // 1. Outcome of the running revolts.
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* x = factions.Get(i);
            TAdvRevolts& rv = x->AdvRevolts;
            // Only revolts already running are judged. One that breaks out in step 2 is not judged
            // until the next run, because this loop has finished by then.
            if (!rv.Active) continue;
            step = "Outcome " + x->GetName();
            TDoubleList regions;
            // Work on a local list, because the fallback below may fill it with regions that are
            // not part of the revolt's own locations.
            regions.CopyFrom(rv.Locations, true);
            TRegion* capital = x->GetCapital(false, false);
            // A revolt without locations is judged on the regions around its capital. With neither
            // locations nor a capital there is nothing to judge, and it stays active.
            if (regions.Count() == 0 && capital)
                x->GetRevoltRegions(capital->UID, s.popAdvRevoltMaxDistanceHeur, regions);
            if (regions.Count() == 0) continue;
            int32_t friendly = 0, counted = 0;
            std::vector<TFaction*> opponents;
            for (int32_t k = 0; k < regions.Count(); ++k) {
                const int32_t r = regions.Keys.Items(k);
                // Regions outside the table count neither for nor against the revolt, so they do
                // not dilute the share.
                if (r < 0 || r >= table.Count()) continue;
                ++counted;
                TFaction* owner = table.GetOwner(r);
                // The two tests are independent: an owner other than the revolting faction goes on
                // the opponents list once even if it is a friend, and so also gets the closing
                // message.
                if (owner && owner->IsFriend(x)) ++friendly;
                if (owner && owner != x &&
                    std::find(opponents.begin(), opponents.end(), owner) == opponents.end())
                    opponents.push_back(owner);
            }
            if (counted == 0) continue;
            // Integer division rounds down: 2 friendly regions out of 3 give 66, which does not
            // meet a WinPerc of 67. The test above keeps the divisor from being zero.
            const int32_t share = 100 * friendly / counted;
            TFaction* capitalOwner = capital ? table.GetOwner(capital->UID) : nullptr;
            // Winning takes both the share and a capital in friendly hands, so a faction without a
            // capital can lose its revolt but not win it.
            const bool win =
                capital && capitalOwner && capitalOwner->IsFriend(x) && share >= rv.WinPerc;
            // A win takes precedence if the percentages overlap. A share between the two limits
            // leaves the revolt running.
            const bool lose = !win && share <= rv.LosePerc;
            if (!win && !lose) continue;
            // Picks the message family only: a capital on uncolonized land makes the revolt
            // colonial, and everything else counts as national.
            const bool colonialRevolt = capital && table.IsUncolonized(capital->UID);
            // The messages name the first region of the list the outcome was
            // judged on (the revolt's own, or the regions around its capital).
            int32_t named = -1;
            for (int32_t k = 0; k < regions.Count() && named < 0; ++k)
                if (regions.Keys.Items(k) >= 0 && regions.Keys.Items(k) < table.Count())
                    named = regions.Keys.Items(k);
            const std::string regionName = HostRegionName(named);
            // Cleared before step 2, so a new outbreak for this faction in the same run is rolled
            // at its full risk and logged as primary, not secondary.
            rv.Active = false;
            if (lose) killAllGroups(*x);
            // The capital may be held by a friend rather than by the faction itself; the transfer
            // then moves structures there from that friend to the winner.
            if (win && capitalOwner && capitalOwner != x) {
                TRegionCmns::TTransferOptions o;
                o.FromFactionUID = capitalOwner->GetUID();
                o.Value = Day;
                table.TransfertStruc(x, capital->UID, o);
            }
            const std::string outcome = win ? "Win" : "Lose";
            const std::string kind = colonialRevolt ? "strColonial" : "strNational";
            // The text key is put together from parts, for example strNationalRevoltWinOwn
            // followed by the number rolled. Searching the code for a whole key finds nothing, so
            // change these parts and the text keys together.
            x->Events.MakeTextEvent(kind + "Revolt" + outcome + "Own" + std::to_string(Dice(2)),
                                    named, 7, regionName, "", "", "");
            for (TFaction* o : opponents)
                o->Events.MakeTextEvent(kind + "Revolt" + outcome + "Opp" + std::to_string(Dice(2)),
                                        named, 7, x->GetAdjectiveF(), regionName,
                                        o->GetAdjectiveF(), "");
        }
        // 2. Outbreaks.
        step = "Outbreaks";
        if (colonial)
            for (int32_t r = 0; r < static_cast<int32_t>(colonial->RevoltFaction.size()); ++r) {
                // RevoltFaction and RevoltRisk are parallel arrays indexed by region UID. The loop
                // is bounded by the first, so the second must be at least as long.
                const int32_t tUID = colonial->RevoltFaction[static_cast<size_t>(r)];
                int32_t k = colonial->RevoltRisk[static_cast<size_t>(r)];
                TFaction* t = tUID >= 0 ? factions.GetFactionByUID(tUID, false) : nullptr;
                if (!t || k <= 0) continue;
                // The setting is a percentage: a risk of 250 with a coefficient of 50 becomes 125
                // while the faction already has a revolt running.
                if (t->AdvRevolts.Active) k = RoundHalfEven(k * s.popAdvRevoltCoeffActive / 100.0);
                // Risks are on a scale of ten thousand, so 250 means a chance of about 2.5 percent
                // in this run.
                if (k < Dice(10000)) continue;
                TFaction* owner = table.GetOwner(r);
                // The faction already owns the region, so this is a tertiary revolt, led by the
                // rebels when that faction exists.
                if (owner == t) {
                    TFaction* leader = reb ? reb : t;
                    // The call is made on the leader but is given the revolting faction's own
                    // record. The state of the revolt thus stays with that faction even when the
                    // rebels lead.
                    leader->TriggerAdvRevolt(t->AdvRevolts, r, 15);
                    HostLog({"A tertiary revolt occurs in", r, HostRegionName(r), "from",
                             t->GetUID(), t->GetName()},
                            false, 0);
                    continue;
                }
                // The rebels stand in only where the region has an owner to whom the faction is
                // not hostile. With a hostile owner, or none, the faction leads the revolt itself.
                TFaction* leader = reb && owner && !t->IsHostile(owner) ? reb : t;
                // Read before the trigger call, which receives the same record and could change
                // it, so that the argument and the log line agree on the kind of revolt.
                const bool secondary = t->AdvRevolts.Active;
                leader->TriggerAdvRevolt(t->AdvRevolts, r, secondary ? 10 : 5);
                HostLog({secondary ? "A secondary revolt occurs in" : "A primary revolt occurs in",
                         r, HostRegionName(r), "from", leader->GetUID(), leader->GetName()},
                        false, 0);
            }
        // 3. Reinforcements.
        step = "Reinforcements";
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            TAdvRevolts& rv = f->AdvRevolts;
            if (!rv.Active || rv.Regenerated >= rv.MaxRegen) continue;
            if (Dice(100) > s.popAdvRevoltReinforcePerc) continue;
            // The last reinforcement is cut to what remains: with RegenAmount 3, MaxRegen 10 and 9
            // already regenerated, only 1 is added.
            const int32_t m = std::min(rv.RegenAmount, rv.MaxRegen - rv.Regenerated);
            rv.Regenerated += m;
            rv.CurrentStrength = SaturatingAdd(rv.CurrentStrength, m);
            // The counters are raised first, then the same amount is passed on. Region -1 names no
            // particular place, unlike the outbreak calls above.
            f->TriggerAdvRevolt(rv, -1, 1, m);
        }
        // 4. Rebels join a neighbour.
        step = "Rebels join";
        if (reb)
            for (int32_t r = 0; r < table.Count(); ++r) {
                // Only colonized regions that the rebels own outright can change sides.
                if (table.GetOwner(r) != reb || table.IsUncolonized(r)) continue;
                if (table.Get(r)->Contentment < 50) continue;
                if (Dice(100) > s.popRebelsJoinChance) continue;
                TFaction *a = nullptr, *b = nullptr;
                topControllers(table, r, a, b);
                // Only the two highest controllers are candidates, and the first is preferred. If
                // neither owns adjacent land, the region stays with the rebels.
                TFaction* j = ownsAdjacentLand(table, a, r)   ? a
                              : ownsAdjacentLand(table, b, r) ? b
                                                              : nullptr;
                if (!j || j == reb) continue;
                TRegion* to = j->Regions.Fetch(r, true);
                TRegion* from = reb->Regions.Fetch(r, true);
                if (!to || !from) continue;
                // The rebels' control and loyalty are added to the neighbour's before being
                // zeroed, and the order matters: 45 rebel control on top of 30 gives 75, but
                // zeroing first would lose the 45. The sum saturates instead of overflowing.
                to->SetControl(SaturatingAdd(to->Control, from->Control));
                from->SetControl(0);
                to->SetLoyalty(SaturatingAdd(to->Loyalty, from->Loyalty));
                from->SetLoyalty(0);
                // The region argument limits this to rebel groups standing here; those in other
                // regions live on.
                killAllGroups(*reb, r);
                TRegionCmns::TTransferOptions o;
                o.FromFactionUID = reb->GetUID();
                o.Value = Day;
                table.TransfertStruc(j, r, o);
                // The region is updated after control, loyalty, groups and structures have all
                // changed, so the update works on the finished handover.
                table.Update(r, TRegionCmns::UpdOther);
                // Every faction is told, not just the two involved.
                for (int32_t i = 0; i < factions.Count(); ++i)
                    factions.Get(i)->Events.MakeTextEvent("strRebelsJoin", r, 7, HostRegionName(r),
                                                          j->GetAdjectiveF(), "", "");
            }
        HostLog({"Ending CheckAdvancedRevolts"}, false, 0);
        return true;
    });
}

bool THost::CheckTribalReinforcements() {
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckTribalReinforcements", step, [&] {
        const TSettings& s = Settings();
        // The zero test must come first: it turns recruitment off and also keeps the modulo from
        // dividing by zero. With a frequency of 3, the phase runs when the turn of the year is 0,
        // 3, 6 and so on.
        if (s.popTribalRecFreq == 0 || TurnOfYear(Game->Turn) % s.popTribalRecFreq != 0)
            return true;
        HostLog({"Starting CheckTribalReinforcements"}, false, 0);
        if (!Game->RegionCmns) return true;
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t r = 0; r < table.Count(); ++r) {
            TFaction* f = table.GetOwner(r);
            if (!f) continue;
            step = "Region " + std::to_string(r) + " " + std::to_string(f->GetUID()) + " " +
                   f->GetName();
            TAdvRevolts& rv = f->AdvRevolts;
            // A running revolt shuts out recruitment; such a faction grows through the
            // reinforcement step of CheckAdvancedRevolts instead.
            if (f->GetKind() != 3 || rv.RevoltStrength == 0 || rv.Active) continue;
            const TRegion* rec = f->Regions.Find(r);
            // An owner without a record for the region counts as having no loyalty there, which
            // makes the chance zero.
            const int32_t loyalty = rec ? rec->GetLoyalty() : 0;
            // Loyalty 80, population 2500 and a base chance of 10 give 0.8 * 2.5 * 10 = 20
            // percent. A population below 1000 counts as 1000, so small regions still recruit. The
            // result is not capped, and anything above 100 simply cannot fail the roll.
            const int32_t chance =
                RandomRound(loyalty / 100.0 * std::max(1000, table.Get(r)->GetPopulation()) /
                            1000.0 * s.popTribalRecBaseChance);
            if (Dice(100) > chance) continue;
            f->TriggerAdvRevolt(rv, r, 20);
            HostLog({"A tribal recruitment occurs in", r, HostRegionName(r), "for", f->GetUID(),
                     f->GetName()},
                    false, 0);
        }
        HostLog({"Ending CheckTribalReinforcements"}, false, 0);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Loyalties and temporary garrisons after the days

bool THost::ConvertLoyalties() {
    // Having no region table is not an error: the phase then does nothing and still reports
    // success.
    if (Game->RegionCmns) Game->RegionCmns->ConvertLoyalties();
    return true;
}

bool THost::CleanupTempGarrisons() {
    std::string step;
    return HostPhaseGuard("THost.CleanupTempGarrisons", step, [&] {
        HostLog({"Starting CleanupTempGarrisons"}, false, 0);
        if (!Game->Factions || !Game->RegionCmns) return true;
        TFactions& factions = *Game->Factions;
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            // Factions without garrison rules are skipped, so their groups are not searched for
            // temporary units.
            if (f->GetGarrisonRuleCount() <= 0) continue;
            // UIDs rather than positions, because groups emptied below are killed while the loop
            // is running.
            for (const int32_t uid : GroupUIDsLastFirst(*f)) {
                TGroup* g = f->GetGroupByUID(uid);
                if (!g || g->GetKind() != 0) continue;
                const int32_t r = g->StartSubSpace;
                if (r < 0 || r >= table.Count()) continue;
                step = std::to_string(g->UID) + " " + g->GetName();
                // Any enemy strength there, of any kind, keeps the garrison.
                if (table.GetEnemyStrength(f, r, false, 0, -1) > 0) continue;
                // A harbour with an enemy fleet off its coast keeps its garrison.
                const TStructure* harbour = table.GetHarbor(r);
                // The threat is judged for the faction that holds the harbour, which need not be
                // the one whose garrison is being checked.
                if (harbour && table.IsHarborThreatened(harbour->Faction, r)) continue;
                // Counting down keeps the remaining indexes valid as units are deleted.
                for (int32_t u = g->Count() - 1; u >= 0; --u) {
                    TUnit* unit = g->Get(u);
                    if (unit && unit->TempGarrison > 0) g->DeleteUnit(unit, false);
                }
                // A group that also holds permanent units survives with those; one left with none
                // is removed.
                if (g->Count() == 0) f->KillGroup(g, true);
            }
        }
        HostLog({"Ending CleanupTempGarrisons"}, false, 0);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Colonial changes

bool THost::CheckColonialChanges() {
    // Colonial changes belong to mode 2 only. The other modes leave before any logging or
    // profiling starts.
    if (Settings().rulColonialMode != 2) return true;
    std::string step = "Step: Init";
    return HostPhaseGuard(
        "THost.CheckColonialChanges", step,
        [&] {
            HostLog({"Starting CheckColonialChanges"}, false, 0);
            ProfilerStart(psEconomyPhase);
            if (!Game->Factions || !Game->RegionCmns) return true;
            TFactions& factions = *Game->Factions;
            TRegionCmns& table = *Game->RegionCmns;
            TColonialModule* colonial = Game->ColonialModule.get();
            step = "Step: Synch Status";
            // Status is brought up to date before the prestige gains, upkeep and structures below
            // are worked out.
            if (colonial) colonial->CalcColonialStatus(-1, true);
            step = "Step: SOI Changes";
            {
                // Two passes are needed: each message quotes the average and the leader, which are
                // known only once every change has been read. No prestige is altered until then.
                std::vector<std::pair<int32_t, int32_t>> changes;  // faction UID, change
                const TFaction* leader = nullptr;
                int32_t leading = 0, number = 0;
                int64_t total = 0;
                for (int32_t i = 0; i < factions.Count(); ++i) {
                    TFaction* f = factions.Get(i);
                    if (f->GetKind() == 3) continue;
                    const int32_t change = f->GetSOIVPGain();
                    if (change == 0) continue;
                    changes.emplace_back(f->GetUID(), change);
                    total += change;
                    ++number;
                    // Testing for a missing leader first makes this work when all changes are
                    // losses: of -5 and -2, the -2 leads. On a tie the earlier faction stays.
                    if (!leader || change > leading) {
                        leader = f;
                        leading = change;
                    }
                }
                // The average only over the factions whose prestige moved.
                const int32_t average = number > 0 ? Saturate32(total / number) : 0;
                for (const auto& [uid, change] : changes) {
                    TFaction* f = factions.GetFactionByUID(uid, false);
                    if (!f) continue;
                    f->SetVP(SaturatingAdd(f->GetVP(), change));
                    f->Events.MakeTextEvent(
                        change > 0 ? "strSOIPrestigeGain" : "strSOIPrestigeLoss", -1, 7,
                        std::to_string(average), leader ? leader->GetName() : "",
                        std::to_string(change), "");
                    f->History.SetOverTurnsData(1053, Game->Turn, true, change);
                }
            }
            step = "Step: Pay Upkeep";
            if (colonial) {
                TDoubleList spending;
                colonial->CalcColonialCosts(spending, nullptr, -1);
                for (int32_t i = 0; i < spending.Count(); ++i) {
                    TFaction* f = factions.GetFactionByUID(spending.Keys.Items(i), false);
                    if (!f) continue;
                    // Costs come in hundredths, so 250 stands for 2.5 before rounding. The rounded
                    // figure is kept so that the sum charged and the sum reported are the same.
                    const int32_t paid = RandomRound(spending.Values.Items(i) / 100.0);
                    // No floor is applied here, so upkeep can push a treasury below zero.
                    f->SetMoney(SaturatingAdd(f->GetMoney(), -paid));
                    f->Events.MakeTextEvent("strStateColonialSpending", -1, 7, std::to_string(paid),
                                            "", "", "");
                }
            }
            if (colonial) colonial->CheckSOIImprovements();
            step = "Step: Structures";
            for (int32_t i = 0; i < factions.Count(); ++i) {
                TFaction* owner = factions.Get(i);
                // This walks the faction's own region records without asking the table who owns
                // the region, so structures count for the faction whose record holds them.
                for (int32_t k = 0; k < owner->Regions.Count(); ++k) {
                    TRegion* rec = owner->Regions.Get(k);
                    const int32_t r = rec->UID;
                    for (int32_t n = 0; n < rec->Structures.Count(); ++n) {
                        const TStructure* st = rec->Structures.Get(n);
                        const TStrucDef* d = st ? st->GetDefinition() : nullptr;
                        if (!d) continue;
                        // The one value serves both as the percentage chance and as the gain: 5
                        // means a 5 percent chance of 5 more penetration. Conditions are tested in
                        // order, so the die is rolled only where there is room under the cap;
                        // reordering them changes how many rolls are made.
                        const int32_t c = d->ColCPChgTurn;
                        if (c > 0 && SaturatingAdd(rec->ColonialPen, c) < d->ColCPChgCap &&
                            Dice(100) <= c && table.IsUncolonized(r)) {
                            const int32_t before = rec->ColonialPen;
                            rec->SetColonialPen(std::min(rec->ColonialPen + c, d->ColCPChgCap));
                            // The message is sent only if the stored value really rose, whatever
                            // the setter made of the request.
                            if (rec->ColonialPen > before)
                                owner->Events.MakeTextEvent("strStrucCPChange", r, 7,
                                                            HostRegionName(r), st->Name, "", "");
                        }
                        // The extraction chance is the level of the definition's
                        // "*ColExtractRes*" attribute.
                        const int32_t extract = d->GetAttributeInt("*ColExtractRes*", 1);
                        // Rolled separately from the penetration change, so a structure can do
                        // both in one turn. Structures without the attribute use up no roll.
                        if (extract <= 0 || Dice(100) > extract) continue;
                        // The resource goes to the faction's stock, but a capital is still
                        // required, and the message names it as the destination.
                        TRegion* capital = owner->GetCapital(false, false);
                        if (!capital) continue;
                        // A negative result means there is nothing to extract in this region.
                        const int32_t merc = table.PickPresentResource(r);
                        if (merc < 0) continue;
                        owner->ChangeResource(merc, 1);
                        owner->Events.MakeTextEvent(
                            "strStrucExtractRes", r, 7, HostRegionName(capital->UID),
                            MerchandiseName(merc), HostRegionName(r), st->Name);
                    }
                }
            }
            const int64_t us = ProfilerStop(psEconomyPhase, "CheckColonialChanges", false);
            HostLog({"Ended CheckColonialChanges", us / 1000, "ms"}, false, 0);
            return true;
        },
        "Exception caught:");
}

// ---------------------------------------------------------------------------
// Units spawning from abilities

namespace {

// Plain pointers owned by the faction's groups. A list of these is good only until an element,
// unit or group is removed.
struct TElementAt {
    TSubUnit* Element;
    TGroup* Group;
};

// Every element of the faction with its group, in group and unit order.
std::vector<TElementAt> elementsOf(TFaction& f) {
    std::vector<TElementAt> out;
    for (int32_t g = 0; g < f.GroupCount(); ++g) {
        TGroup* group = f.GetGroup(g);
        for (int32_t u = 0; u < group->Count(); ++u) {
            TUnit* unit = group->Get(u);
            if (!unit) continue;
            for (int32_t e = 0; e < unit->Count(); ++e)
                if (TSubUnit* el = unit->Get(e)) out.push_back({el, group});
        }
    }
    return out;
}

}  // namespace

bool THost::DoUnitsSpawningFromAbi() {
    std::string step;
    ProfilerStart(psSpawningPhase);
    const bool ok = HostPhaseGuard(
        "THost.DoUnitsSpawningFromAbi", step,
        [&] {
            HostLog({"Starting DoUnitsSpawningFromAbi"}, false, 0);
            if (!Game->Factions || !Game->RegionCmns) return true;
            TFactions& factions = *Game->Factions;
            TRegionCmns& table = *Game->RegionCmns;
            const bool debug = Settings().FullDebug;
            for (int32_t fi = 0; fi < factions.Count(); ++fi) {
                TFaction* f = factions.Get(fi);
                step = "Spawner clearing " + f->GetName();
                std::vector<TElementAt> all = elementsOf(*f);
                // Counts are rebuilt from nothing on each run; without the reset, old offspring
                // would be added again and distort the spawn chances below.
                for (const TElementAt& at : all) at.Element->OffspringCount = 0;
                step = "Spawner and offsprings checks " + f->GetName();
                std::vector<int32_t> marked;
                for (const TElementAt& at : all) {
                    TSubUnit* e = at.Element;
                    // Below 1 means the element has no spawner to check. That includes orphans,
                    // which are set to -1 further down.
                    if (e->SpawnerUID < 1) continue;
                    // The spawner is looked for only among this faction's elements, so one that
                    // has died or is no longer in the faction counts as gone.
                    const auto parent = std::find_if(
                        all.begin(), all.end(),
                        [&](const TElementAt& p) { return p.Element->UID == e->SpawnerUID; });
                    bool kill = false;
                    if (parent != all.end()) {
                        // Offspring in another region still count towards their spawner, unless
                        // their attribute has them killed for leaving it.
                        if (parent->Group->StartSubSpace == at.Group->StartSubSpace)
                            ++parent->Element->OffspringCount;
                        else if (e->HasAttribute("*SpawnKillNoRegion*"))
                            kill = true;
                        else
                            ++parent->Element->OffspringCount;
                    } else {
                        // Cutting the link means the loss of a parent is judged once: an orphan
                        // that survives this run is passed over by the SpawnerUID test in later
                        // ones.
                        e->SpawnerUID = -1;
                        kill = e->HasAttribute("*SpawnKillNoParent*") ||
                               e->HasAttribute("*SpawnKillNoRegion*");
                    }
                    if (!kill && e->HasAttribute("*SpawnKillNoBesiege*") &&
                        !at.Group->IsBesiegingUnopposed())
                        kill = true;
                    // Elements are only marked here, because removing one now would leave dangling
                    // pointers in the list being walked.
                    if (kill) marked.push_back(e->UID);
                }
                step = "Kill Spawns " + f->GetName();
                for (const int32_t uid : marked)
                    if (TSubUnit* e = f->GetSubUnitByUID(uid)) f->RemoveSubUnit(e);
                // The spawners as they stand now: a unit raised below does not
                // spawn again in the same run. A spawning ability is of kind 26
                // on the element itself: a definition file can name no other
                // target (its appliance reads only 0 to 3).
                std::vector<std::pair<int32_t, int32_t>> spawners;
                // The list is built afresh, since the kills above may have left stale pointers in
                // the earlier one.
                for (const TElementAt& at : elementsOf(*f))
                    if (at.Element->GetBestAbility(SpawningAbility, apSelf))
                        spawners.emplace_back(at.Element->UID, at.Group->UID);
                for (const auto& [elementUID, groupUID] : spawners) {
                    // Looked up again by UID, as units created or deleted for an earlier spawner
                    // may have changed the groups.
                    TGroup* g = f->GetGroupByUID(groupUID);
                    TSubUnit* e = f->GetSubUnitByUID(elementUID);
                    if (!g || !e) continue;
                    const TAbiSubU* abi = e->GetBestAbility(SpawningAbility, apSelf);
                    const TAbiDef* def = abi ? abi->Definition : nullptr;
                    if (!def) continue;
                    const int32_t region = g->StartSubSpace;
                    if (region < 0 || region >= table.Count()) continue;
                    step = "Spawning " + std::to_string(e->UID) + " in " + HostRegionName(region);
                    HostLog(
                        {"Ability", def->Name, "found on", e->UID, "in", HostRegionName(region)},
                        false, 0);
                    // Parameter 7 set to 1 limits the ability to groups besieging unopposed; other
                    // values skip the test.
                    if (def->GetParam(7) == 1 && !g->IsBesiegingUnopposed()) continue;
                    const int32_t terrain = g->GetTerrainType();
                    if (!def->MatchesListParam0(terrain)) continue;
                    const TTerrainDef* td = TerrainDefs().At(terrain);
                    // One modifier applies to all three chances. With 2 offspring, parameter 6 at
                    // -10 and a wild terrain bonus of 15, it is -20 + 15 = -5, so a base chance of
                    // 30 becomes 25. A negative parameter 6 thus slows a spawner that already has
                    // many offspring. The sum is 64-bit, then saturated.
                    int64_t m = static_cast<int64_t>(e->OffspringCount) * def->GetParam(6);
                    if (td && td->IsWildTerrain) m += def->GetParam(9);
                    if (td && td->IsOpenTerrain) m += def->GetParam(8);
                    const int32_t mod = Saturate32(m);
                    HostLog({"Ability conditions on Siege and Terrains ok", "ProbaMod is", mod,
                             "Chance for Unit1:", def->GetParam(1) + mod, "UID", def->GetParam(0),
                             "Chance for Unit2:", def->GetParam(3) + mod, "UID", def->GetParam(2),
                             "Chance for Unit3:", def->GetParam(5) + mod, "UID", def->GetParam(4)},
                            false, 0);
                    TRandomBag bag;
                    int64_t total = 0;
                    for (int32_t k = 0; k < 3; ++k) {
                        // Parameters 0 to 5 form three pairs of unit type and chance: for k = 1
                        // the type is parameter 2 and the chance parameter 3.
                        const int32_t chance = SaturatingAdd(def->GetParam(2 * k + 1), mod);
                        total += std::max(0, chance);
                        const int32_t unitDef = def->GetParam(2 * k);
                        // Tested before the unit type is looked up, so a slot left without a
                        // chance does not log an error.
                        if (chance <= 0) continue;
                        if (!UnitDefs().At(unitDef)) {
                            AddToLog({"THost.DoUnitsSpawningFromAbi", "Ability", def->Name,
                                      "names no unit type:", unitDef},
                                     lsError, loPadFirst, MainChannel);
                            continue;
                        }
                        bag.Add(unitDef, chance, false);
                    }
                    // The sum decides whether anything spawns, and the bag decides what. Chances
                    // of 20 and 10 give about 30 percent for a spawn, with the first type drawn
                    // twice as often as the second.
                    if (total < Dice(100) || bag.Count() == 0) continue;
                    const int32_t unitDef = bag.Draw(false, false);
                    TUnit* u = g->CreateUnit(unitDef, -2, 0, forcestext::GenName);
                    // A unit that could not be given its elements is deleted again, so no empty
                    // unit stays in the group.
                    if (!u || !u->CreateSubUnitsFromDef(-1, -1, 0, -1)) {
                        if (u) g->DeleteUnit(u, false);
                        continue;
                    }
                    HostLog({"Creating unit Def", unitDef, "in", g->GetName()}, false, 0);
                    // This is the link the checks at the top follow in the next run. It holds the
                    // UID of the spawning element, not of its unit or group.
                    for (int32_t k = 0; k < u->Count(); ++k) u->Get(k)->SpawnerUID = elementUID;
                    // The group is refreshed once the unit is complete, and the region's group
                    // data after that, so the table sees the group with its new unit.
                    g->Update(4);
                    f->Events.MakeTextEvent("strUnitSpawned", region, 3, HostRegionName(region),
                                            u->GetName(), g->GetName(), "");
                    table.Update(region, TRegionCmns::UpdGroups);
                    if (debug)
                        HostLog({"Creating", f->GetName() + " - " + u->GetName(), "in region",
                                 HostRegionName(region)},
                                false, 0);
                }
            }
            HostLog({"Ending DoUnitsSpawningFromAbi"}, false, 0);
            return true;
        },
        "Error Exception caught:");
    if (ok) ProfilerStop(psSpawningPhase, "DoUnitsSpawningFromAbi", true);
    return ok;
}
