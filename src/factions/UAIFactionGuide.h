// The AI's guide of one faction: what steers the faction's computer player
// and survives from turn to turn: the tuning values of the region
// valuation, the coefficients and biases event scripts set (aggressiveness
// per theater, interest per region, prevalence per theater, diplomatic
// biases, the land and naval build balance) and the region requests a
// human player addresses to an AI ally. The faction holds it as part of
// the game model and saves it as its text 40 ("#Aifg#" sections); the AI
// fills it in and the model's rules read it.
//
// The landing operations belong to the AI: their section is kept as the
// text read until the AI builds them. The agents (UAIAgents.h) are read,
// linked to their leaders and saved here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "factions/UAIAgents.h"
#include "foundation/UGlobClasses.h"

class TSubUnit;

class TAIFactionGuide {
public:
    // What a region, a theater or a bias is worth when nothing set it.
    static constexpr int32_t NeutralInterest = 100;
    static constexpr int32_t TuningCount = 42;

    // The interest of the faction's AI in a region; 1 or less marks the
    // region as forbidden for the AI. Cached per region until its interest
    // is set again. A UID outside the map is logged and reads as neutral.
    int32_t GetInterest(int32_t regionUID) const;
    // Set: a stored value below 1 deletes it, an unstored one is stored
    // only above 0. Change: the delta is added to a stored value (deleted
    // below 1) or stored alone when above 0. A value that was stored and is
    // gone comes back as 1, so a stored coefficient never falls below 1.
    void SetLocalInterest(int32_t regionUID, int32_t value);
    void ChgLocalInterest(int32_t regionUID, int32_t delta);
    void ResetInterestCache() { interestCache_.clear(); }
    int32_t GetAggro(int32_t theaterUID) const;
    void SetAggro(int32_t theaterUID, int32_t value);
    void ChgAggro(int32_t theaterUID, int32_t delta);

    // Biases toward a faction (by tag) and toward a treaty attribute with
    // it; 100 when none is stored.
    int32_t GetDiploRelBias(const std::string& tag) const;
    void SetDiploRelBias(const std::string& tag, int32_t value);
    void ChgDiploRelBias(const std::string& tag, int32_t delta);
    int32_t GetDiploItemBias(const std::string& tag, const std::string& attribute) const;
    void SetDiploItemBias(const std::string& tag, const std::string& attribute, int32_t value);

    // Requests to an ally: key the ally's UID, text region + "/" + value.
    int32_t GetAllyRequest(int32_t allyUID, int32_t regionUID) const;
    bool RemoveAllyRequest(int32_t allyUID, int32_t regionUID);
    void AddAllyRequest(int32_t allyUID, int32_t regionUID, int32_t value);
    // Mode 1 the region; mode 2 with its neighbours of the same domain;
    // any other mode every region of its middle-level area.
    void ApplyAllyRequest(int32_t allyUID, int32_t regionUID, int32_t value, int32_t mode);
    bool ClearAllyRequests(int32_t allyUID);
    void ClearAllAllyRequests();
    // The requests as a player's order file gives them.
    void SetAllyRequests(const TMixedDoubleList& requests);

    // Ten "#Aifg#" sections and a closing marker.
    std::string Serialize() const;
    // Section N is the text between the N-th and the next marker; an empty
    // or "NULL" section leaves the value as it is (sections 4 to 10).
    void UnSerialize(const std::string& text);
    // Something was read or set: the faction then writes the guide's text.
    bool Changed() const { return changed_; }

    // The weight of an objective in a region's strategic value, and its
    // divisor (read as at least 1).
    int32_t ObjectiveWeight = 1;
    int32_t ObjectiveDivisor = 1;

    TDoubleList TheaterAggro, LocalInterest, TheaterPrevalence;
    TMixedDoubleList DiploRelBias, DiploItemBias, AllyRequests;
    int32_t LandBuildCoeff = 50, NavBuildCoeff = 50;
    std::array<int32_t, TuningCount> Tuning = DefaultTuning();
    std::string LandingOpsText;
    TAIAgents Agents;

    static std::array<int32_t, TuningCount> DefaultTuning();

    // The tuning integers by the keys scripts name them with, in save
    // order ("aiLRV_RegionBaseVal" ...).
    static const std::array<const char*, TuningCount>& TuningKeys();
    // The index of the key compared trimmed and without case; -1 for none.
    static int32_t TuningIndex(const std::string& key);
    void SetTuning(int32_t index, int32_t value);

    // Prevalence per theater: the set and change rules of the keyed lists,
    // without a floor (a value below 1 deletes it); 0 when none is stored.
    int32_t GetTheaPrev(int32_t theaterUID) const;
    void SetTheaPrev(int32_t theaterUID, int32_t value);
    void ChgTheaPrev(int32_t theaterUID, int32_t delta);
    void SetLandBuildCoeff(int32_t value);
    void SetNavBuildCoeff(int32_t value);

    // Agents on leaders. An agent enters its leader's list of hosted agents
    // at the next host computation, so a leader refuses only a definition
    // it already hosts after one.
    bool CanAddAgent(const TSubUnit* leader, int32_t defUID) const;
    // The new agent (active, host the leader, added this turn); nullptr
    // when the leader cannot take it.
    TAIAgent* AddLeaderAgent(TSubUnit* leader, int32_t defUID, int32_t turn);
    // Takes the leader's first agent of the definition off it and out of
    // the list, the hosts recomputed first when asked; false when the
    // leader hosts none.
    bool RemAgent(TFaction& faction, TSubUnit* leader, int32_t defUID, bool recompute);

private:
    int32_t itemBiasIndex(const std::string& tag, const std::string& attribute) const;
    int32_t allyRequestIndex(int32_t allyUID, int32_t regionUID) const;
    // Per region UID; 0 until computed.
    mutable std::vector<int32_t> interestCache_;
    void forgetInterest(int32_t regionUID);
    bool changed_ = false;
};
