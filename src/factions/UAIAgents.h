// The AI agents of one faction: standing missions that an event script
// puts on a leader (objective regions to take, optionally within some
// areas). They belong to the faction's AI guide and are saved inside its
// text as one "#AiA#" text. The AI engine that pursues them reads these
// records; until then they are kept, linked to their leaders and saved.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

class TFaction;
class TSubUnit;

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
    // then stays reset).
    bool UnSerialize(const std::string& text);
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

private:
    std::vector<std::unique_ptr<TAIAgent>> items_;
};
