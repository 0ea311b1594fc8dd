// The last phase of a faction's AI run: every group's candidate agendas
// trimmed by the precedence rules, one drawn (weighted by worth) and turned
// into the group's orders: its target unit, its destination and path, and
// through FinalizeGroupAgenda its posture and special orders. Around it the
// post-iteration missions and the headquarters phases, the merging of
// stacks that travel together (UAIAutoMerge.cpp) and the agenda reports.
#include <stdexcept>

#include "ai/UAIAgendaReport.h"
#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UFaction.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The path-finding target and the ignore-threat flag are lowered whatever
// way the path checks of a group end.
struct TPathGuard {
    // The destructor runs on every exit from the scope that holds the guard: the early returns of
    // an unreachable group, the normal end and a thrown exception. The flag lives in a context
    // shared by all groups, so a leftover true would let the next group's path questions ignore
    // enemy strength.
    ~TPathGuard() { AIPathContext().IgnoreStrength = false; }
};

std::string ratio(double value) {
    return plat::formatFixed(value, 2);
}

// Only the tail of the log line: the caller writes the opening "*** Theater:" and the name, and
// the closing "***" comes from here.
std::string theaterHeader(const TArea& theater) {
    return "(Ext:" + ratio(theater.LandRatio) + " - Core:" + ratio(theater.LandCoreRatio) +
           " - Nav:" + ratio(theater.NavRatio) + ") ***";
}

}  // namespace

// The rules run in a fixed order and each one searches what the earlier ones left. A group with a
// landing goal, for example, is reduced to it by the first rule, so the merge, garrison, naval and
// attack rules then find nothing to act on. BestInGoals yields null when no listed goal is
// present.
void TAIEngine::TrimAgendas(TFaction& faction, TGroup& g) {
    TAIAgendas& agendas = g.Agendas;
    const int32_t start = g.StartSubSpace;
    if (agendas.BestInGoals({agLanding})) {
        agendas.KeepGoals({agLanding}, true);
        AILog({g.GetAIDescription(), "Keeping only Disembark goal."});
    }
    // Applies only to a merge with a stack of the same faction that itself holds an intercept
    // goal: the follower gives up its other goals to stay with it. The master's agendas are read
    // as they stand now, which may be before or after its own trimming, depending on its place in
    // the walk.
    if (const TAIAgenda* a = agendas.BestInGoals({agMerge});
        a && a->TargetFactionUID == faction.GetUID()) {
        const TUnit* unit = faction.GetUnitByUID(a->TargetUnitUID);
        TGroup* master = unit ? unit->GetGroup() : nullptr;
        if (master && master->Agendas.BestInGoals({agIntercept})) {
            agendas.KeepGoals({agMerge}, false);
            AILog({g.GetAIDescription(), "Keeping only Merge tw Master goal."});
        }
    }
    // A garrison already standing in its target region is pinned there when it is small for the
    // local situation and the region has strategic value. The power limit scales with LocalRatio:
    // at 1.5 a group of power 150 qualifies and one of 151 does not; from 3.0 upward no group
    // does. The committed strength must also equal this group's own power, so further strength
    // counted there releases it to its other goals.
    if (const TAIAgenda* a = agendas.BestInGoals({agGarrison}); a && a->TargetRegion == start) {
        const TRegion* here = faction.Regions.Find(start);
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        const int32_t power = g.GetPower();
        if (here && commons && here->AIValues().LocalRatio < 3.0 &&
            power <= here->AIValues().LocalRatio * 100 &&
            commons->GetStrategicValue(&faction, start, true) > 0 &&
            GetCommittedStrength(faction, start, false, true, 0, 0, {agNone, agGarrison}) ==
                power) {
            agendas.KeepGoals({agGarrison}, false);
            AILog({g.GetAIDescription(), "Keeping only the Garrison goal for", start,
                   aireport::regionName(start)});
        }
    }
    // The agenda is zeroed, not removed, so it can still appear in the list of agendas written to
    // the log. Should the draw return it all the same, applyGroupAgenda treats a BaseValue of 0 as
    // nothing to do.
    if (TAIAgenda* a = agendas.BestInGoals({agNavalCalling}); a && g.GetTransportCapacity() > 0) {
        TRegion* target = faction.Regions.Find(a->TargetRegion);
        if (!target || !IsCallingFleetTarget(*target)) {
            a->BaseValue = 0;
            AILog({g.GetAIDescription(),
                   "had a naval docking mission but no group is waiting anymore, setting to 0 the "
                   "value",
                   a->TargetRegion, aireport::regionName(a->TargetRegion)});
        }
    }
    if (const TAIAgenda* a = agendas.BestInGoals({agNavalSuperiority})) {
        // The sea region is copied out because the loop below removes agendas from the same list,
        // and the comparison must not depend on the agenda pointer after that.
        const int32_t sea = a->TargetRegion;
        for (int32_t landing : LandingTargets) {
            const TRegion* record = faction.Regions.Find(landing);
            const TRegion* from = record ? GetLandingSeaRegion(faction, *record) : nullptr;
            if (!from || from->UID != sea) continue;
            agendas.RemoveGoals({agNavalDocking, agNavalCalling});
            AILog({g.GetAIDescription(),
                   "a landing is planned, aborting Docking&Calling ops in favor of Naval "
                   "Superiority"});
        }
    }
    // An attack on the region the group already stands in needs no march, so it displaces every
    // other goal. An attack on a neighbouring region does not trigger this rule and stays in
    // competition with the rest.
    if (const TAIAgenda* a = agendas.BestInGoals({agAttack}); a && a->TargetRegion == start) {
        agendas.KeepGoals({agAttack}, true);
        AILog({g.GetAIDescription(), "Keeping only the Best Attack (is Assault) goal for", start,
               aireport::regionName(start)});
    }
}

bool TAIEngine::ApplyAgenda(TFaction& faction) {
    // Names the step in progress. It is handed by reference to applyGroupAgenda and by pointer to
    // AutoMerge, so the handler at the end can log how far the run got, down to the group or
    // region. Update it before a new step, not after.
    std::string label;
    // The agenda chosen for the group at hand: the reports name it.
    TAgendaReports reports;
    const int32_t warning = FullDebug ? 1 : 0;
    try {
        AILog({" "});
        AILog({"############ Starting ApplyAgenda: ", faction.GetName(), " ############"});
        AILog({" "});
        // Loop 0: the sea theaters' blockades.
        for (int32_t t = 0; t < Theaters.Count(); ++t) {
            TArea* theater = theaterRecord(faction, t);
            // Only sea theaters get past this test; the land ones wait for the next loop, which
            // takes both sorts.
            if (!theater || theater->IsLandArea()) continue;
            AILog({""});
            AILog({"*** Theater: ", theater->InternalName,
                   "( NavRatio:" + ratio(theater->NavRatio) + ") ***"});
            label = "BlockadeHarbors";
            BlockadeHarbors(faction, *theater);
        }
        // Loop I: the post-iteration missions.
        for (int32_t t = 0; t < Theaters.Count(); ++t) {
            TArea* theater = theaterRecord(faction, t);
            if (!theater) continue;
            AILog({""});
            AILog({"Loop I - post iteration missions"});
            AILog({"*** Theater: ", theater->InternalName, theaterHeader(*theater)});
            label = "ReceiveArties";
            ReceiveArties(faction, *theater);
            label = "ReceiveSupplies";
            ReceiveSupplies(faction, *theater);
            label = "GatherUnits";
            GatherUnits(faction, *theater);
            label = "GatherGarrisons";
            GatherGarrisons(faction, *theater);
        }
        // These three steps run once for the whole faction, after every theater has had its
        // missions and before the first group draws its agenda.
        label = "CollectLeaders";
        CollectLeaders(faction);
        label = "RemoveWeakInterests";
        RemoveWeakInterests(faction);
        label = "AddTheaterGoal";
        AddTheaterGoal(faction);
        // Loop II: each group's agenda chosen and applied.
        for (int32_t t = 0; t < Theaters.Count(); ++t) {
            TArea* theater = theaterRecord(faction, t);
            if (!theater) continue;
            AILog({""});
            AILog({"Loop II - agendas clean up and processing"});
            AILog({"*** Theater: ", theater->InternalName, theaterHeader(*theater)});
            // Groups merge into others as the walk goes: it holds UIDs, each
            // looked up again when its turn comes.
            std::vector<int32_t> walk;
            walk.reserve(static_cast<size_t>(faction.GroupCount()));
            for (int32_t i = faction.GroupCount() - 1; i >= 0; --i)
                if (const TGroup* g = faction.GetGroup(i)) walk.push_back(g->UID);
            for (int32_t uid : walk) {
                TGroup* g = faction.GetGroupByUID(uid);
                // A null means the group was merged away earlier in this walk. The finalized flag
                // keeps a group settled under one theater from drawing again under another, since
                // the walk is rebuilt from all the faction's groups for each theater.
                if (!g || g->AgendaFinalized) continue;
                const int32_t kind = g->GetKind();
                // Kind 0 is handled only by the theater whose core regions hold its start, kind 2
                // by a theater that merely contains it. Any other kind passes both tests in every
                // theater, so only the finalized flag or its disappearance keeps it from being
                // handled again.
                if (kind == 0 && !theater->CoreRegions.Contains(g->StartSubSpace)) continue;
                if (kind == 2 && !theater->Contains(g->StartSubSpace)) continue;
                // The group may be freed inside this call, so g must not be read after it; the
                // next turn of the loop starts from a UID.
                applyGroupAgenda(faction, *theater, *g, reports, label, warning);
            }
        }
        // Step 16: the headquarters phases, then the stacks renamed.
        label = "SplitStaticUnits";
        SplitStaticUnits(faction);
        for (int32_t t = 0; t < Theaters.Count(); ++t) {
            TArea* theater = theaterRecord(faction, t);
            if (!theater) continue;
            // Each phase is a timing row of its own, apart from ApplyAgenda's.
            const auto timed = [&](const char* name, bool (TAIEngine::*phase)(TFaction&, TArea&)) {
                label = name;
                const TRowMark mark = beginRow();
                (this->*phase)(faction, *theater);
                endRow(faction.GetUID(), name, mark);
            };
            // All four phases finish for one theater before the next theater starts. Their boolean
            // results are not used; a phase stops the run only by throwing, and the label then
            // holds its name.
            timed("ManageHQStacks", &TAIEngine::ManageHQStacks);
            timed("SynchHQStacks", &TAIEngine::SynchHQStacks);
            timed("DeclareNewHQStacks", &TAIEngine::DeclareNewHQStacks);
            timed("SplitLargeStacks", &TAIEngine::SplitLargeStacks);
        }
        label = "PromoteLeaders";
        PromoteLeaders(faction);
        label = "UpdateName";
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i)
            if (TGroup* g = faction.GetGroup(i)) g->UpdateName();
        AILog({" "});
        AILog({"ApplyAgenda", "AutoMerge"});
        label = "AutoMerge";
        // Has to follow loop II, because CanAutoMerge compares the destinations and links of the
        // stacks, and the destinations are set there.
        AutoMerge(faction, &label);
        label = "Reports";
        // By now the orders have been given. A failed save ends in the handler and makes the
        // method return false, but nothing is rolled back.
        if (!reports.Save(faction.GetTag(), GameSim ? GameSim->Turn : 0))
            throw std::runtime_error("Unable to write the agenda reports");
        return true;
    } catch (const std::exception& e) {
        // The path context outlives this run. An exception thrown between setting the target
        // region for a group and clearing it would otherwise leave that target in place for later
        // path questions.
        AIPathContext().IgnoreStrength = false;
        AIPathContext().TargetRegion = -1;
        AddToLog({"TAIEngine.ApplyAgenda", "Exception caught:", e.what(), "LogStep:", label},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
}

// Trims, draws, then turns the drawn agenda into orders, leaving early whenever a step settles the
// matter. Exits for an idle, unreachable or barred group set AgendaFinalized. Exits for an unknown
// faction, unit or region do not, so such a group can draw again under a later theater that
// accepts it.
void TAIEngine::applyGroupAgenda(TFaction& faction, TArea& theater, TGroup& group,
                                 TAgendaReports& reports, std::string& label, int32_t warning) {
    TGroup* g = &group;
    const std::string uidText = std::to_string(g->UID);
    AILog({" "});
    label = "Trimming agendas " + uidText + " " + g->GetName();
    TrimAgendas(faction, *g);

    // The choice.
    label = "Picking an agenda " + uidText + " " + g->GetName();
    // The pointer comes from the group's own agendas and is read down to the last line of this
    // method, so that list must not be changed from here on.
    TAIAgenda* chosen = g->Agendas.PickWeighted(RandomInt);
    if (!chosen || chosen->Goal == agNone || chosen->BaseValue == 0) {
        AILog({g->UID, g->GetName(), "is doing nothing in", g->GetStartRegionName(),
               " Power:", g->GetPower(), " HealthPerc:", g->GetHitsPercent(false)});
        g->AgendaFinalized = true;
        return;
    }
    // A Lock of 1000 only silences this listing; the agenda is applied like any other.
    if (chosen->Lock != 1000) {
        AILog({"List of Agendas for", g->GetAIDescription()});
        for (int32_t i = 0; i < g->Agendas.Count(); ++i)
            AILog({"Agenda ", i + 1, " :", g->Agendas.Items(i)->Describe()});
        AILog({"Choosen Agenda:", chosen->Describe()});
    }

    // Unit targets: interception, joining a stack, synchronising.
    label = "Handling Merging Agenda for" + uidText + " " + g->GetName();
    const TFactions* factions = GameSim ? GameSim->Factions.get() : nullptr;
    // Looks up the target faction, then its unit, and fills both references. On false a log line
    // has been written and at least one of them is null, so callers must return without using
    // them. Without a GameSim every faction counts as unknown.
    const auto targetOf = [&](const char* prefix, TFaction*& tf, TUnit*& unit) {
        tf = factions ? factions->GetFactionByUID(chosen->TargetFactionUID, false) : nullptr;
        if (!tf) {
            AILog({prefix, g->UID, g->GetName(), "is targeting an unknown Faction (UID)",
                   chosen->TargetFactionUID},
                  warning);
            return false;
        }
        unit = tf->GetUnitByUID(chosen->TargetUnitUID);
        if (!unit) {
            AILog({prefix, g->UID, g->GetName(), "is targeting an unknown Unit (UID)",
                   chosen->TargetUnitUID, "Faction", tf->GetName()},
                  warning);
            return false;
        }
        return true;
    };
    // Both UIDs must be set; -1 in either means the agenda has no complete unit target.
    if (chosen->TargetFactionUID != -1 && chosen->TargetUnitUID != -1) {
        if (chosen->Goal == agIntercept) {
            TFaction* tf = nullptr;
            TUnit* unit = nullptr;
            if (!targetOf("(intercept)", tf, unit)) return;
            g->InterceptFactionUID = tf->GetUID();
            g->InterceptUnitUID = unit->UID;
            if (g->IsGHQStack() && g->HasSpecOrder(13)) g->ApplySynchMove();
        } else {
            if (chosen->TargetFactionUID != faction.GetUID()) {
                AILog({"(agregate)", g->UID, g->GetName(), "is targeting another Faction (UID)",
                       chosen->TargetFactionUID},
                      warning);
                return;
            }
            TUnit* unit = faction.GetUnitByUID(chosen->TargetUnitUID);
            TGroup* master = unit ? unit->GetGroup() : nullptr;
            if (!master) {
                AILog({"(agregate)", g->UID, g->GetName(), "is targeting an unknown Unit (UID)",
                       chosen->TargetUnitUID, "Faction", faction.GetName()},
                      warning);
                return;
            }
            // Both stacks stand in the same region, so they join at once and no move is ordered.
            // The log line comes first because it still reads g, and the return is essential,
            // since neither g nor its chosen agenda may be touched after AddGroup. A group that
            // turns out to be its own master skips the merge but leaves here too.
            if (master->StartSubSpace == g->StartSubSpace) {
                AILog({g->UID, g->GetName(), g->GetStartRegionName(), "has been merged in ",
                       master->UID, master->GetName()});
                // The group is freed by the merge; the walk finds the next
                // one by its UID.
                if (master != g) master->AddGroup(g, true, false);
                return;
            }
            AILog({g->UID, g->GetName(), g->GetStartRegionName(), "Health:",
                   g->GetHitsPercent(false), "% will target ", master->UID, master->GetName()});
            g->InterceptFactionUID = faction.GetUID();
            g->InterceptUnitUID = unit->UID;
        }
    } else if (chosen->Goal == agSynchronize) {
        TFaction* tf = nullptr;
        TUnit* unit = nullptr;
        if (!targetOf("(synchronize)", tf, unit)) return;
        g->InterceptFactionUID = tf->GetUID();
        g->InterceptUnitUID = unit->UID;
    }

    // The target region.
    const int32_t target = chosen->TargetRegion;
    if (target == -1) return;
    // The region's definition is checked first, so Fetch is never asked for a number that
    // RegionDefs does not know.
    TRegion* region = RegionDefs().At(target) ? faction.Regions.Fetch(target, true) : nullptr;
    if (!region) {
        AILog({g->UID, g->GetName(), "is targeting an unknown region (UID)", target}, warning);
        return;
    }

    // The path checks.
    if (chosen->Goal != agSynchronize) {
        // Must exist before the flag is raised below. Its scope closes before the destination is
        // set, so only the path checks run with IgnoreStrength on.
        TPathGuard guard;
        TAIPathContext& context = AIPathContext();
        if (g->GetKind() == 2) {
            bool skipWater = false;
            // Every agenda with a positive value counts here, not just the drawn one. A fleet that
            // drew a docking mission but still holds a worthwhile amphibious operation therefore
            // also looks for its path without regard to threats.
            for (int32_t i = 0; i < g->Agendas.Count(); ++i) {
                const TAIAgenda* a = g->Agendas.Items(i);
                if (a->Value() <= 0) continue;
                if (a->Goal == agAmphibOperation) context.IgnoreStrength = true;
                if (a->Goal == agNavalSuperiority && !LandingTargets.empty())
                    context.IgnoreStrength = true;
                if (a->Goal == agHuntConvoyFleet || a->Goal == agBlockadeBoxRun) {
                    context.IgnoreStrength = true;
                    skipWater = true;
                }
            }
            // This only writes a log line; whether the group may go is decided by the cost and
            // path tests below.
            if (!skipWater && !HasNavalSuperiority(faction, *region, 120))
                AILog({"ApplyAgenda, Full Pathfinding:", g->UID, g->GetName(),
                       ", destination,  is not in friendly water and the mission is not ignoring "
                       "threats.",
                       target, aireport::regionName(target)});
        }
        label = "PF'ing " + uidText + " " + g->GetName();
        context.TargetRegion = target;
        // A linked group skips both reachability tests and later receives a direct two-point path
        // instead.
        const bool linked = g->LinkedGroupUID != -1;
        const auto unreachable = [&] {
            AILog({"ApplyAgenda, Full Pathfinding:", g->UID, g->GetName(), "unable to reach",
                   aireport::regionName(target), "(can be too much threat along the path)"});
            g->CancelMove(true);
            g->AgendaFinalized = true;
        };
        if (!linked && g->IsMoving() &&
            GetPathCost(*g, target, true, true, false) >= TAIAgentPlanner::UnreachableCost) {
            unreachable();
            return;
        }
        // A group standing still has no path yet (the cost question gives a
        // moving group its path): it gets the path it will walk, so that the
        // regions along it are checked and the order holds at the turn.
        if (!linked && g->StartSubSpace != target &&
            (g->Path.Count() == 0 || g->Path.Items(0) != g->StartSubSpace ||
             g->Path.Items(g->Path.Count() - 1) != target) &&
            !g->PathExists(target, true, false, 0)) {
            unreachable();
            return;
        }
        if (Settings().aiLocalInterestMoveCost) {
            // One region with an interest of 1 or less anywhere on the path cancels the whole
            // move; 2 is enough to pass.
            for (int32_t r : g->Path) {
                if (faction.AIGuide.GetInterest(r) > 1) continue;
                AILog({"ApplyAgenda, Full Pathfinding:", g->UID, g->GetName(),
                       "is prohibited from entering a region along the path toward",
                       aireport::regionName(target), "cancelling agenda."});
                g->CancelMove(true);
                g->AgendaFinalized = true;
                break;
            }
        }
        // The break above leaves only the loop. As the walk hands over no group already finalized,
        // a raised flag here means the path was barred.
        if (g->AgendaFinalized) return;
    }

    // The destination.
    AIPathContext().TargetRegion = -1;
    // The end region is open to change only around this one call.
    g->AllowEndSubSpaceEdit = true;
    g->SetEndSubSpace(target);
    g->AllowEndSubSpaceEdit = false;
    if (GameSim) {
        GameSim->GetCoo(&faction, g->StartSubSpace, g->GetKind(), g->StartX, g->StartY);
        GameSim->GetCoo(&faction, target, g->GetKind(), g->EndX, g->EndY);
    }
    // The start and end regions alone make up the path: from 12 to 15 it is 12, 15, with nothing
    // in between.
    if (g->LinkedGroupUID != -1) {
        TIntList path;
        path.Add(g->StartSubSpace);
        path.Add(target);
        g->SetPath(path);
    }

    // The summary.
    label = "Summary" + uidText + " " + g->GetName();
    std::string summary = uidText + "-" + g->GetName() + " Power:" + std::to_string(g->GetPower()) +
                          " Health:" + std::to_string(g->GetHitsPercent(false)) + "% " +
                          g->GetStartRegionName() + ">" + aireport::regionName(target) +
                          " Mission:" + TAIAgenda::GoalName(chosen->Goal);
    // These goals follow another unit, so without a recorded target the group is closed here and
    // gets no final orders. The unit's name is added to the summary only when it belongs to
    // another faction.
    if (chosen->Goal == agIntercept || chosen->Goal == agMerge || chosen->Goal == agSynchronize) {
        if (g->InterceptFactionUID == -1) {
            g->AgendaFinalized = true;
            return;
        }
        if (g->InterceptFactionUID != g->FactionUID) {
            const TFaction* tf =
                factions ? factions->GetFactionByUID(g->InterceptFactionUID, false) : nullptr;
            const TUnit* unit = tf ? tf->GetUnitByUID(g->InterceptUnitUID) : nullptr;
            summary += " " + (unit ? unit->GetName() : std::string());
        }
    }
    const TRegion::TAIValues& values = region->AIValues();
    summary += " Fitness:" + std::to_string(chosen->Weight) + "% " +
               "Need:" + std::to_string(values.AINeed) +
               " Threat:" + std::to_string(values.AIThreat) +
               " GoalValue: " + std::to_string(chosen->Value());
    // The two IsFixed tests differ in their first argument and gate only the log line and the
    // table row. The note is stored and the final orders are given either way.
    if (!g->IsFixed(true, 0)) AILog({summary});
    g->AINote = summary;
    if (FullDebug) reports.AddMission(chosen->Goal, summary);

    // The table's row and the orders.
    if (!g->IsFixed(false, 0)) reports.AddTableRow(*g, *chosen);
    label = "FinalizeGroupAgenda " + uidText + " " + g->GetName();
    // Comes last because the destination, the path and any unit to follow are all in place by now.
    FinalizeGroupAgenda(faction, &theater, *g, *chosen);
}
