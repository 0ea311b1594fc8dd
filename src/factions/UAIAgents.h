// The AI agents of one faction: standing missions that an event script
// puts on a leader (objective regions to take, optionally within some
// areas). They belong to the faction's AI guide and are saved inside its
// text as one "#AiA#" text. Each AI turn the engine links them to their
// leaders again, drops the objectives they reached and asks each active
// one for its next objective; its phases ask whether a stack's leader
// carries an agent and whether that agent lets the stack into a region.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

class TAIAgentDef;
class TFaction;
class TGroup;
class TSubUnit;
namespace plat {
class TStringList;
}

// What an agent asks of the AI's working values of the turn while it picks
// its next objective. The AI engine answers; a test answers with a double.
class TAIAgentPlanner {
public:
    // The travel cost of a region a group cannot reach.
    static constexpr int32_t UnreachableCost = 3000;
    virtual ~TAIAgentPlanner() = default;
    // The group's travel cost to the region in days (0 standing there;
    // UnreachableCost or more when it cannot get there). With anyPower the
    // enemies along the way bar no region (an agent's reckless turns).
    virtual int32_t GetPathCost(TGroup& group, int32_t regionUID, bool anyPower) = 0;
    // The enemy strength threatening the region, as the faction's AI
    // valued it this turn.
    virtual int32_t GetRegionThreat(const TFaction& faction, int32_t regionUID) = 0;
};

class TAIAgent : public TUIDObject {
public:
    enum TState : int32_t { asActive = 0, asDormant = 1, asDead = 2 };
    static constexpr int32_t IntCount = 16;
    static constexpr int32_t TextCount = 4;
    static constexpr int32_t FieldCount = IntCount + TextCount;

    // A new game UID, everything else cleared (Active, no host).
    TAIAgent();
    TAIAgent(int32_t hostUID, int32_t defUID);

    // Fields 1 to 5 of the sixteen saved integers; the eleven others are
    // reserved, kept and saved as read.
    int32_t DefUID = 0;
    int32_t HostUID = 0;
    int32_t State = asActive;
    int32_t Priority = 0;
    int32_t StartTurn = 0;
    std::array<int32_t, IntCount - 5> Reserved{};
    // Texts 17 to 20; the first two are refreshed from the lists on save.
    std::string ObjectivesText, RestrictionsText, Spare1, Spare2;
    std::vector<int32_t> ObjectiveRegions;
    // Area UIDs; empty: no restriction.
    std::vector<int32_t> RestrictionAreas;
    // Found by the host computation; not saved.
    bool Hosted = false;

    void Reset();
    // Twenty fields, each followed by "&".
    std::string Serialize();
    // False, logged, when the text does not hold twenty fields (the agent
    // then stays reset). An objective naming no region of the map or a
    // restriction naming no area is left out (logged).
    bool UnSerialize(const std::string& text);

    // The agent's definition; nullptr (logged) when DefUID names none.
    const TAIAgentDef* GetDefinition() const;
    // The definition is of the kind hosted by a leader and, when asked, the
    // agent has its leader now.
    bool IsLeaderKind(const TFaction& faction, bool needHost) const;
    // The leader of an active leader agent; nullptr without one (an agent
    // of another kind or not active is logged).
    TSubUnit* LeaderHost(const TFaction& faction) const;
    bool HasHost() const { return Hosted; }
    // The objective the host's stack marches to, else the one it stands
    // in; -1 when neither is an objective (or the agent cannot say).
    int32_t CurrentLeaderObj(const TFaction& faction) const;
    // Nobody owns the region, or a friend of the host's faction owns it and
    // no enemy of the host stack's kind stands in it.
    bool IsAchievedRegion(const TFaction& faction, int32_t regionUID) const;
    // No restriction, or one of the areas holds the region.
    bool AllowsRegion(int32_t regionUID) const;
    // One line for whoever debugs the computer player: the definition, the
    // host, the state, the priority, the turns since it was added, the
    // objectives and restrictions as last saved, the current objective.
    std::string Describe(const TFaction& faction) const;

    // The next objective region by the definition's rule, or -1: 1 a draw
    // among the enemy-held objectives, 2 the first reachable ones in list
    // order (up to the definition's depth, one drawn), 3 the track of
    // objectives the host follows. An objective whose threat exceeds the
    // strength (outside the reckless turns) or that the group cannot reach
    // is passed over, at most Priority / 100 (at least 1) times. Draws come
    // from the game's generator; the steps go to the report.
    int32_t PickNextObj(const TFaction& faction, TAIAgentPlanner& planner,
                        plat::TStringList& report, int32_t strength, TGroup* group);

private:
    int32_t pickFIFO(const TFaction& faction, TAIAgentPlanner& planner, plat::TStringList& report,
                     const TAIAgentDef& def, int32_t strength, TGroup* group, bool reckless,
                     const std::string& host);
    int32_t pickTrack(const TFaction& faction, TAIAgentPlanner& planner, plat::TStringList& report,
                      int32_t strength, TGroup* group, bool reckless, const std::string& host);
    int32_t pickRandom(const TFaction& faction, TAIAgentPlanner& planner, plat::TStringList& report,
                       int32_t strength, TGroup* group, bool reckless);
};

class TAIAgents {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // nullptr outside the list.
    TAIAgent* At(int32_t index) const;
    TAIAgent* FindByUID(int32_t uid) const;
    TAIAgent* Add(std::unique_ptr<TAIAgent> agent);
    void Delete(int32_t index);
    void Clear() { items_.clear(); }

    // "#AiA#", then each agent's text followed by "#AiA#"; empty without
    // agents.
    std::string Serialize() const;
    void UnSerialize(const std::string& text);

    // Links every active leader agent to the faction's leader whose UID is
    // its host UID (the leader's list of hosted agents); agents whose
    // definition is gone are deleted, active ones without a host become
    // dormant. False when something failed (logged).
    bool CalcAllHosts(TFaction& faction);
    // For each active hosted agent: an objective its stack stands in and
    // has achieved is dropped (RemObjOnAchieve), every achieved objective
    // is dropped (RemAllControlObj), and an agent left without an
    // enemy-held objective falls dormant (DormantOnAllDone). The changes go
    // to the report; false when something failed (logged).
    bool CheckAchievedObjectives(const TFaction& faction, plat::TStringList& report);

    // The agent the group's commander hosts (FindLeaderAgent); none when
    // the commander carries none.
    TAIAgent* GetAgentHostedBy(TGroup& group) const;
    bool HasAgentHostedBy(TGroup& group) const { return GetAgentHostedBy(group) != nullptr; }

private:
    std::vector<std::unique_ptr<TAIAgent>> items_;
};

// The first active agent of leader kind hosted by the group's commander;
// nullptr when the commander carries none.
TAIAgent* FindLeaderAgent(const TAIAgents& agents, TGroup& group);
bool HasLeaderAgent(const TAIAgents& agents, TGroup& group);
// The commander's agent allows the region, or the commander carries none.
bool LeaderAgentAllowsRegion(const TAIAgents& agents, TGroup& group, int32_t regionUID);
