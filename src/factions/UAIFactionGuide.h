// The AI's guide of one faction: what steers the faction's computer player
// and survives from turn to turn: the tuning values of the region
// valuation, the coefficients and biases event scripts set (aggressiveness
// per theater, interest per region, prevalence per theater, diplomatic
// biases, the land and naval build balance) and the region requests a
// human player addresses to an AI ally. The faction holds it as part of
// the game model and saves it as its text 40 ("#Aifg#" sections); the AI
// fills it in and the model's rules read it.
//
// The guide also carries the landing operations' working lists and the
// faction's AI agents (UAIAgents.h), read, linked to their leaders and
// saved here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "factions/UAIAgents.h"
#include "foundation/UGlobClasses.h"

class TFaction;
class TRegion;
class TSubUnit;

// The amphibious planning of one faction's AI run: three lists of regions
// (by UID; the faction's records are looked up by them) that the naval
// landing phases fill and read, and a count kept with the guide. The lists
// live for one run only: they are not saved (written "NULL") and the
// engine clears them when a faction's run starts.
class TAILandingOps {
public:
    int32_t OpsCount = 0;
    // Filled by the planning of landing regions, read by the choice of
    // landing targets.
    std::vector<int32_t> PlannedLandingRegions;
    // Walked by the choice of landing targets; nothing fills it yet.
    std::vector<int32_t> LandingRegions2;
    std::vector<int32_t> LandingRegions3;

    void ClearLists();
    // The lists emptied and OpsCount 0.
    void Reset();
    // OpsCount, "&", then "NULL&" for each list.
    std::string Serialize() const;
    // Four "&" fields, the first OpsCount. Anything else is logged and
    // leaves OpsCount at 0; an empty text (a guide saved before the
    // section was written) is silently a new one.
    void UnSerialize(const std::string& text);
};

class TAIFactionGuide {
public:
    // What a region, a theater or a bias is worth when nothing set it.
    static constexpr int32_t NeutralInterest = 100;
    static constexpr int32_t TuningCount = 42;
    static constexpr size_t SectionCount = 10;
    static constexpr int32_t DefaultBuildCoeff = 50;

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
    // Every region of the map read again at its next look-up (each AI
    // turn, after the map may have changed).
    void ResetInterestCache();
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
    // The requests made to one ally made to another instead of its own.
    void CopyAllyRequests(int32_t fromAllyUID, int32_t toAllyUID);
    bool ClearAllyRequests(int32_t allyUID);
    void ClearAllAllyRequests();
    // The requests as a player's order file gives them.
    void SetAllyRequests(const TMixedDoubleList& requests);

    // Ten "#Aifg#" sections and a closing marker.
    std::string Serialize() const;
    // Section N is the text between the N-th and the next marker; an empty
    // or "NULL" section leaves the value as it is (sections 4 to 10), an
    // empty one clears the maps of sections 2 and 3. A damaged text is
    // logged (severity 2) piece by piece and loses only the damaged piece:
    // a missing section leaves its value as it is, an integer that does not
    // read gives its documented default (the build coefficients and the
    // tuning table's), a pair or an agent that does not read is left out.
    void UnSerialize(const std::string& text);

    // The weight of an objective in a region's strategic value, and its
    // divisor (read as at least 1).
    int32_t ObjectiveWeight = 1;
    int32_t ObjectiveDivisor = 1;

    TDoubleList TheaterAggro, LocalInterest, TheaterPrevalence;
    TMixedDoubleList DiploRelBias, DiploItemBias, AllyRequests;
    int32_t LandBuildCoeff = DefaultBuildCoeff, NavBuildCoeff = DefaultBuildCoeff;
    std::array<int32_t, TuningCount> Tuning = DefaultTuning();
    TAILandingOps LandingOps;
    TAIAgents Agents;

    // The landing lists start empty in each AI run of the faction.
    void ClearLandingLists() { LandingOps.ClearLists(); }

    // Summed by the AI at the start of each of its runs over the faction's
    // movable groups: land power and transport weight, naval power and
    // transport capacity; and the land and naval threat percentages (enemy
    // power against own and allied), at least 0. Not saved.
    int32_t LandPower = 0;
    int32_t LandTransportWeight = 0;
    int32_t NavalPower = 0;
    int32_t NavalTransportCapacity = 0;
    int32_t LandThreat = 0;
    int32_t NavalThreat = 0;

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

    // The faction's fronts (UAIFactionGuideFronts.cpp): chains of land
    // regions along its borders with hostile factions, each grown around
    // an anchor city, into the caller's array (the lists it held are
    // dropped); every region of a front is marked on the front and in the
    // front zone, its land neighbours in the front zone. Always false.
    bool CreateFrontsLists(TFaction& faction, std::vector<TIntList>& fronts);
    // The worth of a city region as a front's first anchor; -1 without a
    // city.
    int32_t GetPrimaryAnchorValue(TFaction& faction, const TRegion& region) const;
    // The worth of a region as a link of a front: its hostile, water and
    // blocked neighbours weighed by what it holds; -1 when it cannot be
    // one (hostile owner unless ignored, water, no own neighbour, no
    // hostile one when needed).
    int32_t GetAnchorValue(TFaction& faction, const TRegion& region, bool plain, bool ignoreOwner,
                           bool needHostile) const;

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
};
