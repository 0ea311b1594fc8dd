// Strong land stacks of a theater broken into smaller forces so that more
// regions can be covered ("_SPG_"). The first pass draws stacks by their
// combat units and detaches a single strong unit, or a small mixed
// detachment, where the regions within four steps need more stacks than
// stand there; the second draws stacks over the faction's command limit
// and splits off what they cannot command.
//
// A drawn stack that has nothing to give is discarded: its own remaining
// copies leave the bag, and no other stack loses its turn.
#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "ai/UAIEngine.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAIAgentDef.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr int32_t SurveyRadius = 4;
constexpr int32_t Pass1MaxLock = 50;
constexpr int32_t Pass2MaxLock = 100;
constexpr int32_t LargeSegmentMinPower = 25;

// A stack of the theater that may be split in the pass (1 or 2).
bool splitCandidate(TFaction& faction, const std::unordered_set<int32_t>& core, TGroup& g,
                    int32_t pass) {
    if (g.GetKind() != 0 || !core.count(g.StartSubSpace) || g.IsFixed(true, 0)) return false;
    if (g.GetCombatUnitCount(false) <= 0) return false;
    const bool fronts = Settings().aiUsesFronts;
    if (!fronts) {
        const TRegion* r = faction.Regions.Find(g.StartSubSpace);
        if (r && g.GetPower() < r->AIValues().AIThreat) return false;
    }
    if (g.IsBesieged()) return false;
    if (pass == 2) {
        const int32_t penalty = g.GetCmdPenalty();
        if (fronts ? penalty == 0 : penalty < faction.GetMaxStackCmdPenalty()) return false;
    }
    if (const TAIAgent* agent = FindLeaderAgent(faction.AIGuide.Agents, g))
        if (const TAIAgentDef* def = agent->GetDefinition();
            def && g.GetTotalHits(false) > def->HighHits)
            return false;
    return g.Agendas.MaxLock() <= (pass == 1 ? Pass1MaxLock : Pass2MaxLock);
}

// What the regions around a drawn stack ask for: regions that need a stack
// (valuable, or holding hostile land units) less the faction's stacks with
// combat units standing there, and the threat over the valuable ones.
struct TSurvey {
    int32_t Needed = 0;
    int64_t ThreatSum = 0;
    int32_t ValuedCount = 0;
};

// The survey's inputs that the phase never changes (the regions around a
// start, each region's worth and threat) are read once a call; the count
// of the faction's stacks with combat units in a region is read again
// only after a split or a merge there.
class TSplitSurveyor {
public:
    TSplitSurveyor(TFaction& faction, const TRegionCmns* table, bool plain)
        : faction_(faction), table_(table), plain_(plain) {}

    TSurvey Survey(int32_t start) {
        TSurvey s;
        for (int32_t uid : around(start)) {
            const TFacts& f = facts(uid);
            if (f.Valued || f.Hostile) ++s.Needed;
            s.Needed -= combatStacks(uid);
            if (f.Valued) {
                s.ThreatSum += f.Threat;
                ++s.ValuedCount;
            }
        }
        return s;
    }
    // The faction's stacks in the region changed.
    void Changed(int32_t region) { stacks_.erase(region); }

private:
    struct TFacts {
        bool Valued = false, Hostile = false;
        int32_t Threat = 0;
    };
    const std::vector<int32_t>& around(int32_t start) {
        auto it = plain_ ? regions_.end() : regions_.find(start);
        if (it == regions_.end()) {
            TIntList list;
            RegionDefs().GetRegionsList(start, list, SurveyRadius, true, nullptr);
            it = regions_.insert_or_assign(start, list.Values()).first;
        }
        return it->second;
    }
    const TFacts& facts(int32_t uid) {
        auto it = plain_ ? facts_.end() : facts_.find(uid);
        if (it != facts_.end()) return it->second;
        TFacts f;
        if (table_) {
            f.Valued = table_->GetStrategicValue(&faction_, uid, false) > 0;
            f.Hostile =
                !f.Valued && table_->GetEnemyGroupsNb(0, faction_.GetUID(), false, 16, uid) > 0;
        }
        if (const TRegion* r = faction_.Regions.Find(uid)) f.Threat = r->AIValues().AIThreat;
        return facts_.insert_or_assign(uid, f).first->second;
    }
    int32_t combatStacks(int32_t uid) {
        auto it = plain_ ? stacks_.end() : stacks_.find(uid);
        if (it != stacks_.end()) return it->second;
        int32_t n = 0;
        if (const TRegion* r = faction_.Regions.Find(uid))
            for (int32_t i = 0; i < r->Groups.Count(); ++i)
                if (const TGroup* g = r->Groups.Get(i); g && g->GetCombatUnitCount(false) > 0) ++n;
        return stacks_.insert_or_assign(uid, n).first->second;
    }

    TFaction& faction_;
    const TRegionCmns* table_;
    bool plain_;
    std::unordered_map<int32_t, std::vector<int32_t>> regions_;
    std::unordered_map<int32_t, TFacts> facts_;
    std::unordered_map<int32_t, int32_t> stacks_;
};

// A unit of the first sub-type set of the list the stack holds (lone
// leaders left out), the weaker the likelier.
TUnit* pickSegmentUnit(TGroup& g) {
    for (int32_t st : {2, 3, 1, 0}) {
        TByteSet set;
        set.set(static_cast<size_t>(st));
        if (TUnit* u = g.PickUnitByRole(set, 2048 | 2)) return u;
    }
    return nullptr;
}

}  // namespace

int32_t TAIEngine::GetNeededSupport(TGroup& group, int32_t subType) {
    int32_t n = 0;
    if (subType == 4) {
        n = group.GetCombatUnitCount(true);
    } else if (subType == 5) {
        n = group.Count() - group.GetLoneLeaderCount();
    } else {
        AddToLog({"TAIEngine.GetNeededSupport", "Unsupported (!) support type"}, lsWarning,
                 loPadFirst, MainChannel);
        return 0;
    }
    return n < 2 ? 0 : 1 + RoundHalfEven(int64_t{n} - 2, 4);
}

namespace {

// A stack of the faction standing where `like` stands, set as it is.
TGroup* createSegment(TFaction& faction, TGroup& like, const std::string& name) {
    TGroup* created = faction.CreateGroup(like.StartSubSpace, -2, name, like.Posture, 0);
    if (!created) return nullptr;
    created->SetInStructure(like.InStructure);
    created->SetTrench(like.Trench);
    return created;
}

void refreshRegion(TRegionCmns* table, int32_t region) {
    if (table) table->Update(region, TRegionCmns::UpdGroups);
}

}  // namespace

bool TAIEngine::SplitGroups(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering SplitGroups (_SPG_)"});
    try {
        const std::unordered_set<int32_t> core(theater.CoreRegions.begin(),
                                               theater.CoreRegions.end());
        const int32_t rank1 = Settings().ldrCommandMaximaRank1;
        TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        TSplitSurveyor surveyor(faction, table, SplitPlainSurvey);
        TRandomBag bag;
        // Pass 1: small segments.
        for (int32_t i = 0; i < faction.GroupCount(); ++i)
            if (TGroup* g = faction.GetGroup(i); g && splitCandidate(faction, core, *g, 1))
                bag.Add(g->UID, g->GetCombatUnitCount(false), false);
        while (bag.Count() > 0) {
            const int32_t uid = bag.Draw(true, false);
            TGroup* g = faction.GetGroupByUID(uid);
            if (!g) continue;
            const int32_t region = g->StartSubSpace;
            const TSurvey s = surveyor.Survey(region);
            const int32_t combat = g->GetCombatUnitCount(false);
            const TRegion* record = faction.Regions.Find(region);
            const int32_t threat = record ? record->AIValues().AIThreat : 0;
            const int32_t power = g->GetPower();
            const int32_t unitPower = combat > 0 ? power / combat : 0;
            if (s.Needed <= 0 || combat == 0 || g->Count() == 1 || power - unitPower < threat) {
                bag.Remove(uid, true);
                continue;
            }
            const int64_t spare = int64_t{power} - RoundHalfEven(0.75 * threat);
            const int64_t meanThreat = s.ThreatSum / std::max(1, s.ValuedCount);
            TUnit* unit = pickSegmentUnit(*g);
            if (!unit) continue;
            const double unitValue = unit->CalcPower();
            if (unitValue >= static_cast<double>(meanThreat) &&
                static_cast<double>(spare) >= unitValue && unit->IsCombatUnit()) {
                TGroup* created = createSegment(faction, *g, unit->GetName());
                if (!created) continue;
                std::unique_ptr<TUnit> held = g->RemoveUnit(unit);
                if (held) created->AddUnit(held, 4);
                g->Update(2);
                refreshRegion(table, region);
                surveyor.Changed(region);
                AILog({"_SPG_", "Small Force Segment I", created->GetAIDescription(), "created"});
                continue;
            }
            if (meanThreat >= int64_t{rank1} * unitPower) continue;
            TGroupSplitRequest request;
            InitSplitRequest(request);
            request.LineTake = rank1;
            request.LineKeep = 1;
            request.ArtilleryTake = 1;
            request.SupplyTake = 1;
            request.ArtilleryKeep = GetNeededSupport(*g, 4);
            request.SupplyKeep = GetNeededSupport(*g, 5);
            if (TGroup* created = g->Split(request))
                AILog({"_SPG_", "Small Force Segment II", created->GetAIDescription(), "created"});
            refreshRegion(table, region);
            surveyor.Changed(region);
        }
        bag.Clear();
        // Pass 2: large segments of the stacks over the command limit.
        const bool fronts = Settings().aiUsesFronts;
        for (int32_t i = 0; i < faction.GroupCount(); ++i)
            if (TGroup* g = faction.GetGroup(i); g && splitCandidate(faction, core, *g, 2))
                bag.Add(g->UID, std::max(1, g->GetCmdPenalty() / 5), false);
        while (bag.Count() > 0) {
            const int32_t uid = bag.Draw(true, false);
            TGroup* g = faction.GetGroupByUID(uid);
            if (!g) continue;
            const int32_t region = g->StartSubSpace;
            const int32_t take = std::max(1, g->GetCmdPenalty() / 3);
            TGroupSplitRequest request;
            InitSplitRequest(request);
            request.LineTake = take;
            request.LineKeep = 1;
            request.ArtilleryTake = std::max(1, take / 2);
            request.SupplyTake = std::max(1, take / 3);
            request.ArtilleryKeep = GetNeededSupport(*g, 4);
            request.SupplyKeep = GetNeededSupport(*g, 5);
            if (TGroup* created = g->Split(request)) {
                if (created->GetCombatUnitCount(false) > 0 &&
                    created->GetPower() > LargeSegmentMinPower) {
                    AILog({"_SPG_", "Large Force Segment", created->GetAIDescription(), "created"});
                } else {
                    g->AddGroup(created, true, true);
                    refreshRegion(table, region);
                }
            }
            refreshRegion(table, region);
            surveyor.Changed(region);
            const int32_t penalty = g->GetCmdPenalty();
            if (fronts ? penalty == 0 : penalty < faction.GetMaxStackCmdPenalty())
                bag.Remove(uid, true);
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.SplitGroups", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
        return false;
    }
    AILog({"Ended SplitGroups", ElapsedMs(started), "ms"});
    return true;
}
