// The AI turn's handling of the faction's agents: brought up to date as the
// faction's run starts (hosts, achieved objectives, the active ones by
// priority), then processed as phase "_PCA_": each host stack able to act
// is strengthened and sent toward the agent's next objective. Every step
// goes to the turn's agent report ("<tag><turn>_Agents.txt" in the AI
// folder), whose lines are the values each preceded by one blank.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "ai/UAIAgendaReport.h"
#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAIAgentDef.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// One report line: the values, each preceded by one blank.
void report(plat::TStringList& list, const TLogValues& values) {
    list.Add(JoinLogValues(values));
}

// What an agent asks of the engine while it picks its next objective: the
// engine's path costs (with the enemies along the way ignored on the
// agent's reckless turns) and the threats of the faction's evaluation.
class TEnginePlanner : public TAIAgentPlanner {
public:
    explicit TEnginePlanner(TAIEngine& engine) : engine_(engine) {}
    // Raises the shared path context's flag for the length of one cost query. A flag that was
    // already set stays set even when anyPower is false, because the two are combined with "or".
    int32_t GetPathCost(TGroup& group, int32_t regionUID, bool anyPower) override {
        TAIPathContext& context = AIPathContext();
        const bool kept = context.IgnoreStrength;
        context.IgnoreStrength = kept || anyPower;
        // Puts the flag back when the method is left. The destructor runs after the return
        // expression has been evaluated, and also when the engine throws, so a reckless query
        // cannot leak into later path costs.
        struct TRestore {
            bool& flag;
            bool value;
            ~TRestore() { flag = value; }
        } restore{context.IgnoreStrength, kept};
        return engine_.GetPathCost(group, regionUID, true, false, false);
    }
    // A region the faction has no record of counts as threat 0, the same fallback ProcessAgents
    // uses when it weighs an assault.
    int32_t GetRegionThreat(const TFaction& faction, int32_t regionUID) override {
        const TRegion* r = faction.Regions.Find(regionUID);
        return r ? r->AIValues().AIThreat : 0;
    }

private:
    TAIEngine& engine_;
};

}  // namespace

// Built from the faction's tag and the turn alone, so UpdateAgents and ProcessAgents reach the
// same file as long as both run in the same turn. Without a GameSim the turn is 0.
std::string TAIEngine::AgentReportPath(const TFaction& faction) const {
    return AgendaReportPath(faction.GetTag(), GameSim ? GameSim->Turn : 0, "_Agents.txt");
}

// Must run before ProcessAgents for the same faction: it fills ActiveAgents, whose raw pointers
// refer to the faction's own agent list, and begins the report that phase continues.
bool TAIEngine::UpdateAgents(TFaction& faction) {
    // Both lists are emptied before the early return, so a faction without agents cannot inherit
    // those of the faction handled before it.
    ActiveAgents.clear();
    AgentRegions.clear();
    TAIAgents& agents = faction.AIGuide.Agents;
    if (agents.Count() == 0) return true;
    return GuardedAt("TAIEngine.UpdateAgents", std::string(), false, [&] {
        plat::TStringList lines;
        std::array<int32_t, 3> states{};
        agents.CalcAllHosts(faction);
        agents.CheckAchievedObjectives(faction, lines);
        for (int32_t i = 0; i < agents.Count(); ++i) {
            TAIAgent* a = agents.At(i);
            // The range test keeps a state outside 0 to 2 from indexing past the array; such an
            // agent is missing from the three totals.
            if (a->State >= 0 && a->State < 3) ++states[static_cast<size_t>(a->State)];
            if (a->State != TAIAgent::asActive) continue;
            ActiveAgents.push_back(a);
            const TAIAgentDef* def = a->GetDefinition();
            // Only a hosted agent of host kind 0 contributes a region. The others stay in
            // ActiveAgents, and ProcessAgents reports why it skips them.
            if (!def || def->HostKind != 0 || !a->HasHost()) continue;
            const int32_t region = a->CurrentLeaderObj(faction);
            // -1 stands for no current objective. Two agents heading for the same region enter it
            // once.
            if (region != -1 &&
                std::find(AgentRegions.begin(), AgentRegions.end(), region) == AgentRegions.end())
                AgentRegions.push_back(region);
        }
        // The lowest priority first; equal priorities keep the list's order,
        // so that the same saved game plays its agents alike every time.
        std::stable_sort(
            ActiveAgents.begin(), ActiveAgents.end(),
            [](const TAIAgent* a, const TAIAgent* b) { return a->Priority < b->Priority; });
        // Inserted at the top because CheckAchievedObjectives may already have added its lines.
        lines.Insert(0, "Active: " + std::to_string(states[0]) + " Dormant: " +
                            std::to_string(states[1]) + " Dead: " + std::to_string(states[2]));
        const std::string path = AgentReportPath(faction);
        if (!WriteAIReport(path, lines.Text())) throw std::runtime_error("Unable to write " + path);
        return true;
    });
}

bool TAIEngine::ProcessAgents(TFaction& faction) {
    if (ActiveAgents.empty()) return true;
    std::string label = "<>";
    try {
        AILog({"Entering ProcessAgents (_PCA_) - See folder AI\\xxx_Agents for details."});
        const int64_t started = plat::perfCounter();
        // The report begun by the agents' update of this run; a report gone
        // since (a cleaned log folder) is begun again rather than failing
        // the faction's agents.
        const std::string path = AgentReportPath(faction);
        plat::TStringList lines;
        if (plat::fileExists(path)) lines.LoadFromFile(path);
        // Written once before any agent is handled, so a report that cannot be written stops the
        // phase while every stack is still untouched. The lines gathered afterwards stay in memory
        // until the write at the end.
        if (!WriteAIReport(path, lines.Text())) throw std::runtime_error("Unable to write " + path);
        TEnginePlanner planner(*this);
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        for (size_t index = 0; index < ActiveAgents.size(); ++index) {
            TAIAgent& agent = *ActiveAgents[index];
            report(lines, {"--------------------------------------------------"});
            report(lines, {"Processing Agent", agent.UID, agent.Name, "Host:", agent.HostUID});
            const TAIAgentDef* def = agent.GetDefinition();
            if (!def || def->Kind != 0) {
                report(lines, {"Agent Kind not handled, skipped", agent.UID, agent.Name,
                               "Host:", agent.HostUID});
                continue;
            }
            if (def->HostKind != 0) {
                report(lines, {"Agent Host Kind not handled, skipped", agent.UID, agent.Name,
                               "Host:", agent.HostUID});
                continue;
            }
            // The label follows the work so that the handler at the end can name the step that
            // threw.
            label = "Checking Agent idx " + std::to_string(index);
            // The element named as host must stand in a stack, and be the
            // host the agents' update found.
            const TSubUnit* named = faction.GetSubUnitByUID(agent.HostUID);
            if (!named || !named->GetGroup()) {
                report(lines, {"Agent has no group host, skipped."});
                continue;
            }
            TSubUnit* host = agent.LeaderHost(faction);
            TGroup* g = host ? host->GetGroup() : nullptr;
            if (!g) {
                report(lines, {"Agent has no valid host, skipped", agent.UID, agent.Name,
                               "Host:", agent.HostUID});
                continue;
            }
            // The host unit's own region is preferred, with the stack's as fallback; it serves
            // only the report line.
            const TUnit* hostUnit = host->GetUnit();
            const int32_t hostRegion = hostUnit ? hostUnit->StartSubSpace : g->StartSubSpace;
            report(lines, {"Valid Host", host->GetName(), "in region", hostRegion,
                           aireport::regionName(hostRegion)});
            if (g->GetLeader() != host) {
                report(lines, {"Agent is not on stack leader, skipped for regions list."});
                continue;
            }
            if (g->IsFixed(true, 10)) {
                report(lines, {"Agent is on a fixed leader (or too static stack), skipped"});
                continue;
            }
            // Exactly 100 still passes; only a higher lock holds the agent back.
            if (g->Agendas.MaxLock() > 100) {
                report(lines, {"Agent is on a group with an important mission underway, skipped."});
                continue;
            }
            // A limit of 0 or less switches the test off, and reaching the limit already skips:
            // with SkipCohesion 40, a stack at 40 percent is skipped and one at 41 goes on. The
            // health test below works the same way.
            if (def->SkipCohesion > 0 && g->GetCohesionPercent() <= def->SkipCohesion) {
                report(lines, {"Agent has too low cohesion, skipped this turn."});
                continue;
            }
            if (def->SkipHealth > 0 && g->GetHitsPercent(false) <= def->SkipHealth) {
                report(lines, {"Agent has too low health, skipped this turn."});
                continue;
            }
            if (g->IsSupportOnly()) {
                report(lines, {"Agent has only supports or is a lone leader, skipped this turn."});
                continue;
            }
            // Taken before the call because AttractToLeaderAgent may merge stacks, after which the
            // old pointer is not relied on.
            const int32_t groupUID = g->UID;
            label = "Attract " + g->GetName();
            AttractToLeaderAgent(faction, agent, lines);
            // The host stack took others in: found again by its UID.
            g = faction.GetGroupByUID(groupUID);
            if (!g) continue;
            label = "Target " + g->GetName();
            // The power the agent believes it has: power 250 with Aggressivity 120 gives 300, with
            // 80 gives 200. The conversion to double comes before the product, so large values do
            // not overflow an int32_t.
            const int32_t strength = static_cast<int32_t>(
                RoundHalfEven(static_cast<double>(g->GetPower()) * def->Aggressivity / 100.0));
            const int32_t target = agent.PickNextObj(faction, planner, lines, strength, g);
            if (target == -1) {
                report(lines, {"Agent has no objective, skipped, still active."});
                continue;
            }
            label = "Plan " + g->GetName();
            TSubUnit* leader = g->GetLeader();
            report(lines, {leader ? leader->GetName() : std::string(), "commander of", g->UID,
                           g->GetName(), "Pwr", g->GetPower(), "Hits", g->GetTotalHits(false),
                           "planning Attack Move", target, aireport::regionName(target)});
            // The definition's priority, not the agent's own, picks between 200 and 100. The
            // result may be null, hence the test before SpecOrder1 is set.
            TAIAgenda* agenda = AddRegionTargetAgenda(*g, target, agAttack, 1000,
                                                      def->Priority >= 1000 ? 200 : 100, -1);
            const TRegion* record = faction.Regions.Find(target);
            const int32_t threat = record ? record->AIValues().AIThreat : 0;
            // With AssaultThreshold 150 and threat 200 the stack needs more than 300 power.
            // Special order 6 is the assault: if this agenda is later the chosen one,
            // SetAgendaOrders clears that order and then sets it from SpecOrder1, apart from its
            // own ratio test.
            if (agenda && commons && commons->HasEnemyStructure(target, &faction, true) &&
                g->GetPower() > def->AssaultThreshold / 100.0 * threat)
                agenda->SpecOrder1 = 6;
        }
        if (!WriteAIReport(path, lines.Text())) throw std::runtime_error("Unable to write " + path);
        AILog({"Ended ProcessAgents " + faction.GetName(), ElapsedMs(started), "ms"});
        return true;
    } catch (const std::exception& e) {
        // Agents handled before the exception keep the agendas and merged stacks they were given;
        // nothing is rolled back.
        AddToLog({"TAIEngine.ProcessAgents", "Exception caught:", e.what(), "Step:", label},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
}

// Brings at most one other stack to the host per call: merged at once when it stands in the same
// region, otherwise sent an agenda to join.
void TAIEngine::AttractToLeaderAgent(TFaction& faction, TAIAgent& agent, plat::TStringList& lines) {
    try {
        const TAIAgentDef* def = agent.GetDefinition();
        // A missing definition leaves host and g null as well, so def can be used freely past the
        // next check.
        TSubUnit* host = def ? agent.LeaderHost(faction) : nullptr;
        TGroup* g = host ? host->GetGroup() : nullptr;
        if (!g) return;
        // A stack above LowHits needs no help, and one already under a command penalty takes
        // nobody in. Exactly LowHits still asks.
        if (g->GetTotalHits(false) > def->LowHits || g->GetCmdPenalty() > 0) return;
        // Integer division: priority 449 gives radius 2, 450 gives 3, and from 900 on it stays at
        // 6. Below 150 the radius is 0.
        const int32_t radius = std::min(agent.Priority / 150, 6);
        const int32_t maxLock = def->Priority >= 1000 ? 100 : 50;
        std::unordered_set<int32_t> tried;
        TGroup* accepted = nullptr;
        while (!accepted) {
            TGroup* c = PickGroup(faction, g, g->StartSubSpace, radius, g->GetKind(), 50,
                                  TGoalSet{}, pgcPathToRegion | pgcPower, &tried);
            if (!c) break;
            // Entered before the tests, so a refused stack is known to the next PickGroup call.
            // The loop ends with the first stack accepted or when no candidate is left.
            tried.insert(c->UID);
            if (c->IsGHQStack()) continue;
            // A stack led by another agent's host is taken only if that agent's definition accepts
            // a takeover and its priority is strictly lower; equal priorities leave it alone.
            if (TSubUnit* leader = c->GetLeader(); leader && leader->HostsActiveAgent()) {
                const TAIAgent* top = leader->GetTopActiveAgent();
                const TAIAgentDef* topDef = top ? top->GetDefinition() : nullptr;
                if (!topDef || !topDef->AcceptTakeOver || top->Priority >= agent.Priority) continue;
            }
            if (!def->AllowTOAllTags && !g->CanCommandAnyNation(c->GetUnitNations())) continue;
            if (c->Agendas.MaxLock() > maxLock) continue;
            // HighHits caps the joined total, and 0 or less means no cap. With 500, hits of 300
            // and 200 are accepted, while 300 and 201 send the loop on to the next candidate. The
            // sum is made in 64 bits so it cannot overflow.
            if (def->HighHits <= 0 ||
                static_cast<int64_t>(g->GetTotalHits(false)) + c->GetTotalHits(false) <=
                    def->HighHits)
                accepted = c;
        }
        if (!accepted) return;
        if (accepted->StartSubSpace == g->StartSubSpace) {
            // Reported before the merge, since the line reads the UID and name of the stack about
            // to be freed.
            report(lines, {"_ALA_", accepted->UID, accepted->GetName(), "has been transferred into",
                           g->UID, g->GetName(), g->StartSubSpace,
                           aireport::regionName(g->StartSubSpace)});
            // The merged stack is freed: nothing here holds it afterwards.
            g->AddGroup(accepted, true, false);
            return;
        }
        AddGroupTargetAgenda(*accepted, *g, agMerge, def->Priority >= 500 ? 1000 : 500,
                             def->Priority >= 1000 ? 200 : 100, -1);
        report(lines,
               {"_ALA_ (Call distant Stack)", accepted->UID, accepted->GetName(), "will reinforce",
                g->UID, g->GetName(), g->StartSubSpace, aireport::regionName(g->StartSubSpace)});
    } catch (const std::exception& e) {
        // The exception ends here, so ProcessAgents goes on to pick an objective for the same
        // agent with the stack as it stands.
        AddToLog({"TAIEngine.AttractToLeaderAgent", "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
    }
}
