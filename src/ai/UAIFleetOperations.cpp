// The fleets' missions of a theater ("_AFO_"): the faction's naval boxes
// (its convoy boxes and blockade boxes, and those of its strongest enemy)
// measured as five chances, then every fleet of the theater walked once and
// given what it should do: refit, resupply, patrol, land its troops, carry
// supplies or commerce, escort, blockade, run a blockade, raid convoys,
// fight for a sea, or dock. And the naval superiority missions ("_NVS_").
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UAIPathContext.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The five needs, in the order of the kept sums.
enum TNeed : int32_t {
    // The values index both NeedMissions and the kept sums, so a new need must take the same place
    // in each, and NeedCount has to stay last.
    NeedTransport,
    NeedEscort,
    NeedBlockader,
    NeedBlockadeRun,
    NeedConvoyHunt,
    NeedCount
};

// The mission whose fleets a need counts as committed to a box, and what
// it counts of them: 0 their power, 3 half their commerce ships and free
// transport room.
struct TNeedMission {
    int32_t Goal;
    int32_t Measure;
};
constexpr std::array<TNeedMission, NeedCount> NeedMissions{{
    {agConvoyTransport, 3},
    {agPatrolConvoyBox, 0},
    {agPatrolBlockadeBox, 0},
    {agBlockadeBoxRun, 0},
    {agHuntConvoyFleet, 0},
}};

// Percent of a committed measure that a box score gives up: 300 already on the way lowers the
// score by 99.
constexpr int32_t CommittedPercent = 33;
// Percent of the transport score that becomes the chance: a score of 120 gives 60, and from 200 up
// the cap of 100 holds.
constexpr int32_t TransportScale = 50;
constexpr int32_t EscortPresence = 80;
constexpr int32_t EscortScale = 50;
// Naval power wanted per point of box value. It serves both the blockader need and the test for
// room in blockade(), so changing it moves both.
constexpr int32_t BlockaderWeight = 250;
constexpr double BlockaderExponent = 0.65;
constexpr double BlockaderDivisor = 5.0;
constexpr int32_t BlockadeRunWeight = 300;
constexpr int32_t ConvoyHuntWeight = 10;
// Combat units a blockading fleet must still have before it gives one up to the transports it
// leaves behind.
constexpr int32_t EscortKeepsCombat = 3;
// Draws per attempt when looking for a runner or raider, since a drawn ship may fail the evasion,
// capacity or movement test.
constexpr int32_t SpecialShipDraws = 12;
constexpr int32_t LoneShipBonus = 25;
constexpr int32_t RefitCohesion = 75;
constexpr int32_t ResupplyCondition = 33;
constexpr double SupplyAutonomy = 2.0;
// Groups whose highest lock reaches this value are skipped by the pass, which leaves their agendas
// alone.
constexpr int32_t MaxLockTouched = 1000;
// PickUnitByRole: no support units, squared combat value, and the escort,
// runner or raider ships drawn first.
constexpr int32_t EscortPick = 512 | 256 | 16;
constexpr int32_t RunnerPick = 512 | 128 | 8;
constexpr int32_t RaiderPick = 512 | 64 | 8;
constexpr int32_t ShipSubType = 6;
constexpr int32_t MoveOcean = 7, MoveAllWater = 9;

// The naval superiority mission.
constexpr int32_t CombatWeight = 10;
constexpr int32_t SupportWeight = -15;
constexpr int32_t RatioBonus = 10;
// From this chance up, a fleet needs no die roll as long as some landing is being prepared.
constexpr int32_t AutoSuccess = 75;
constexpr int32_t LandingReach = 200;
constexpr int32_t OwnRegionBonus = 500;
constexpr int32_t WeakEnemy = 125;
constexpr int32_t CloseContest = 33;
constexpr int32_t StrongTarget = 200;
constexpr int32_t TravelDiscount = 50;
constexpr int32_t SuperiorityLock = 50;
constexpr int32_t SupportPenalty = 5;

const char* const CommerceShip = "*CommerceShip*";

// The floor of 10 keeps a reachable mission in play however dear the path. With the usual chance -
// cost + 100, a chance of 40 and a cost of 120 give 20, while a cost of 200 gives -60 and so 10.
// The sum arrives in 64 bits so that it cannot overflow before the clamp.
int32_t clampFitness(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 10, 100));
}

// The committed part of a measure: a third of it.
int64_t committedPart(int32_t committed) {
    return RoundHalfEven(int64_t{committed} * CommittedPercent, int64_t{100});
}

// The boxes a need scans: the faction's naval pools or blockades, or its
// strongest enemy's (none without one).
const TDoubleList* boxesOf(TFaction& faction, int32_t need) {
    // The result points into a list that a faction owns. Null means there is nothing to scan, and
    // both callers test for it.
    TFaction* enemy = faction.StrongestEnemy;
    switch (need) {
        case NeedTransport:
        case NeedEscort:
            return &faction.NavalPoolRegions;
        case NeedBlockader:
            return enemy ? &enemy->BlockadeRegions : nullptr;
        case NeedBlockadeRun:
            return &faction.BlockadeRegions;
        case NeedConvoyHunt:
            return enemy ? &enemy->NavalPoolRegions : nullptr;
        default:
            return nullptr;
    }
}

// The measure codes are the ones CommittedToBox hands to GetCommittedStrength when it does without
// the kept sums. Measure 3 adds before it halves: 40 of commerce and 60 of free room count as 50.
int64_t boxMeasure(TGroup& g, int32_t measure) {
    if (measure == 3)
        return SaturatingAdd(g.GetAttributeValueSum(CommerceShip), g.GetFreeTransportCapacity()) /
               2;
    return g.GetPower();
}

// The group's share of the kept sums taken out, then (for a group that
// still exists) worked out again and added.
void reshare(TAIEngine::TBoxCommitments& kept, TFaction& faction, int32_t uid, TGroup* g) {
    // The old share is taken out with the amounts stored at the time, not with fresh ones, because
    // the group's power or agendas may have changed since. Filing by UID lets this work for a
    // group that no longer exists.
    if (auto it = kept.ByGroup.find(uid); it != kept.ByGroup.end()) {
        for (const auto& [need, region, amount] : it->second)
            kept.Sums[static_cast<size_t>(need)][static_cast<int32_t>(region)] -= amount;
        kept.ByGroup.erase(it);
    }
    // From here on only a living naval group adds anything; for the others the removal above was
    // the whole job.
    if (!g || g->GetKind() != 2) return;
    std::vector<std::array<int64_t, 3>> shares;
    for (int32_t need = 0; need < NeedCount; ++need) {
        const TDoubleList* boxes = boxesOf(faction, need);
        if (!boxes) continue;
        const int32_t goal = NeedMissions[static_cast<size_t>(need)].Goal;
        for (int32_t k = 0; k < g->Agendas.Count(); ++k) {
            const TAIAgenda* a = g->Agendas.Items(k);
            const int32_t region = a->TargetRegion;
            // A fleet already standing in the box is not counted as on its way there, and an
            // agenda towards a region that is not among the need's boxes counts for nothing.
            if (a->Goal != goal || region == g->StartSubSpace || !boxes->ContainsKey(region))
                continue;
            // Once per box, however many agendas lead there.
            const bool counted = std::any_of(shares.begin(), shares.end(), [&](const auto& s) {
                return s[0] == need && s[1] == region;
            });
            if (counted) continue;
            const int64_t amount = boxMeasure(*g, NeedMissions[static_cast<size_t>(need)].Measure);
            kept.Sums[static_cast<size_t>(need)][region] += amount;
            shares.push_back({need, region, amount});
        }
    }
    // Emplace would not replace an existing entry, so it depends on the erase above. A group
    // without shares gets no entry at all.
    if (!shares.empty()) kept.ByGroup.emplace(uid, std::move(shares));
}

// The need's best box by the score (region record, box value, committed
// part): the first of the highest score above 0, its chance worked out
// again from the box's own (first) value; 0 and none when no box scores.
template <class Score>
int64_t bestBox(TAIEngine& ai, TFaction& faction, TFaction* recordsOf, int32_t need,
                TRegion*& region, Score score) {
    // Cleared first, so that a caller's old region does not survive a scan that finds nothing. A
    // result above 0 comes with a region, which callers rely on when they use the region after
    // testing the chance.
    region = nullptr;
    const TDoubleList* boxes = boxesOf(faction, need);
    if (!boxes || !recordsOf) return 0;
    const auto scoreOf = [&](TRegion& r, int32_t value) {
        // Scores are saturated to 32 bits, so a huge box value compares as the largest number
        // instead of wrapping to a negative one.
        return Saturate32(score(r, value, committedPart(ai.CommittedToBox(faction, need, r.UID))));
    };
    int32_t best = 0;
    for (int32_t i = 0; i < boxes->Count(); ++i) {
        TRegion* r = recordsOf->Regions.Fetch(boxes->Keys.Items(i), true);
        if (!r) continue;
        const int32_t s = scoreOf(*r, boxes->Values.Items(i));
        if (s > best) {
            best = s;
            region = r;
        }
    }
    if (!region) return 0;
    return scoreOf(*region, boxes->GetValue(region->UID));
}

int32_t chanceOf(int64_t score, int32_t percent) {
    if (score <= 0) return 0;
    return std::min<int32_t>(100, RoundHalfEven(score * percent, int64_t{100}));
}

// The chance grows with the square root of the score: 400 gives 20, 2500 gives 50, and 10000 or
// more gives 100.
int32_t rootChance(int64_t score) {
    if (score <= 0) return 0;
    return std::min<int32_t>(100, RoundHalfEven(std::sqrt(static_cast<double>(score))));
}

// Without a simulation or its region commons the strength reads as 0, so the run and hunt needs
// are then scored as if no enemy were there.
int32_t enemyNavalStrength(TAIEngine& ai, TFaction& faction, int32_t regionUID) {
    const TRegionCmns* commons = ai.GameSim ? ai.GameSim->RegionCmns.get() : nullptr;
    return commons ? commons->GetEnemyStrength(&faction, regionUID, true, 0, 2) : 0;
}

// Decides whether a fleet can be divided: detach() and blockade() split a unit off only while more
// than one of these remains, so that lone leaders are not left as the whole fleet.
int32_t countNonLoneLeaders(const TGroup& g) {
    int32_t n = 0;
    for (int32_t i = 0; i < g.Count(); ++i)
        if (const TUnit* u = g.Get(i); u && !u->IsLoneLeader()) ++n;
    return n;
}

int32_t countLoneLeaders(const TGroup& g) {
    return g.Count() - countNonLoneLeaders(g);
}

// The comparison is strict: two combat and two support units do not pass as a war fleet.
bool moreCombatThanSupport(const TGroup& g) {
    return g.GetCombatUnitCount(false) > g.GetSupportUnitCount(false);
}

// Moves the unit between two groups of a faction (mode 4); false, the
// unit left where it was, when the receiving group is full.
bool moveUnit(TGroup& from, TUnit* unit, TGroup& to) {
    // Accepting a null unit lets callers pass the result of a pick straight in, without a test of
    // their own.
    if (!unit || unit->GetGroup() != &from) return false;
    std::unique_ptr<TUnit> held = from.RemoveUnit(unit);
    if (!held) return false;
    to.AddUnit(held, 4);
    // A pointer that is still filled means the receiving group did not take the unit. It has to go
    // back to its old group, or it would be destroyed with the pointer on return.
    if (held) {
        from.AddUnit(held, 4);
        return false;
    }
    return true;
}

// One pass over a theater's fleets.
class TFleetPass {
public:
    TFleetPass(TAIEngine& ai, TFaction& faction, TArea& theater, std::string& label)
        : ai_(ai), faction_(faction), theater_(theater), label_(label) {}

    void Run();

private:
    // A chance and the box it was worked out for belong together. Giving a mission can change
    // both, so the need is calculated again after each mission that serves it.
    struct TChance {
        int32_t Value = 0;
        TRegion* Region = nullptr;
    };
    // What became of a detachment: a mission given, to the whole fleet.
    struct TDetached {
        TGroup* Group = nullptr;
        bool Whole = false;
    };

    void measureChances();
    // Weighs a chance by the leader's interest in the region: 40 at an interest of 150 becomes 60.
    // Nothing caps the result at 100 here. Only the first measurement of the pass is weighed; the
    // recalculations after a mission are not.
    int32_t interest(int32_t chance, const TRegion* region) const {
        if (chance <= 0 || !region) return chance;
        return RandomRound(static_cast<double>(chance) * faction_.AIGuide.GetInterest(region->UID) /
                           100.0);
    }
    void logChance(const char* text, const TChance& c) const {
        if (c.Region)
            ai_.AILog({"_AFO_", text, c.Value, "in", aireport::regionName(c.Region->UID)});
    }
    // A null region is refused, so this test also guards the code after it that dereferences the
    // region.
    bool allows(TGroup& g, const TRegion* region) const {
        return region && LeaderAgentAllowsRegion(faction_.AIGuide.Agents, g, region->UID);
    }
    void refresh(TGroup* g) {
        if (g) refresh(g->UID, g);
    }
    // Taking the UID apart from the pointer allows a share to be cleared for a group that is gone.
    // When the kept sums are not in use for this faction, nothing happens.
    void refresh(int32_t uid, TGroup* g) {
        if (ai_.BoxCommitments.Faction == &faction_) reshare(ai_.BoxCommitments, faction_, uid, g);
    }
    // A new naval group in the fleet's region, as the pass makes them.
    TGroup* newGroupBeside(const TGroup& fleet) {
        TGroup* n = faction_.CreateGroup(fleet.StartSubSpace, -2, forcestext::GenName, 1, 2);
        if (!n) return nullptr;
        n->SetInStructure(0);
        n->SetTrench(0);
        return n;
    }
    TDetached detach(TGroup& fleet, TUnit* unit, TRegion& target, int32_t goal, int32_t chance,
                     int32_t priority);
    // The fleet's steps; false when the fleet is done with.
    void visit(TGroup& fleet);
    bool blockade(TGroup& fleet, bool refitting);
    // Steps 19 and 20: three attempts to send a runner or a raider.
    bool specialShips(TGroup& fleet, bool refitting, bool runner);

    TAIEngine& ai_;
    TFaction& faction_;
    TArea& theater_;
    std::string& label_;
    // Transport, escort, blockader, blockade run and convoy hunt, in that order. The fleets of the
    // pass share them, so what one fleet is sent to do changes the chances the next one meets.
    TChance t_, e_, b_, br_, h_;
    // Power of the fleets sent to blockade so far in this pass, whichever box they went to. It is
    // taken off the room left for the next one.
    int64_t blockadersPower_ = 0;
};

void TFleetPass::measureChances() {
    const TSettings& s = Settings();
    // Under the advanced economy, or without naval superiority, the transport chance stays 0 with
    // no region. That also switches off both convoy box steps in visit().
    if (s.rulEconomyMode < 2 && theater_.NavRatio > 1.0)
        t_.Value = ai_.CalcTransportNeed(faction_, t_.Region);
    if (t_.Value > 0) logChance("% Chance Transport/Commerce Need In Naval/Convoy Box", t_);

    e_.Value = ai_.CalcEscortNeed(faction_, e_.Region);
    if (e_.Value > 0) {
        e_.Value = interest(e_.Value, e_.Region);
        logChance("% Chance Escort Need In Naval/Convoy Box", e_);
    }
    // At peace the three remaining chances keep their 0 and null region, and the steps that depend
    // on them fall through.
    if (ai_.IsAtPeace) return;
    // The naval ratio scales the need before interest does: a need of 40 at a ratio of 1.5 becomes
    // 60. The result may pass 100.
    b_.Value = RoundHalfEven(ai_.CalcBlockaderNeed(faction_, b_.Region) * theater_.NavRatio);
    if (b_.Value > 0) {
        b_.Value = interest(b_.Value, b_.Region);
        logChance("% Chance Blockader Need In Blockade Box", b_);
    }
    br_.Value = ai_.CalcBlockadeRunNeed(faction_, br_.Region);
    if (br_.Value > 0) {
        br_.Value = interest(br_.Value, br_.Region);
        logChance("% Chance Blockade Run In Blockade Box", br_);
    }
    h_.Value = ai_.CalcConvoyHuntNeed(faction_, h_.Region);
    if (h_.Value > 0) {
        h_.Value = interest(h_.Value, h_.Region);
        logChance("% Chance Convoy Hunt In Naval/Convoy Box", h_);
    }
}

// Sends one unit on a mission, in a group of its own if the fleet has others to keep, else as the
// whole fleet. An empty result means no mission was given; Whole tells the caller that nothing is
// left to plan for.
TFleetPass::TDetached TFleetPass::detach(TGroup& fleet, TUnit* unit, TRegion& target, int32_t goal,
                                         int32_t chance, int32_t priority) {
    if (!unit) return {};
    TGroup* d = &fleet;
    if (countNonLoneLeaders(fleet) > 1) {
        d = newGroupBeside(fleet);
        if (!d) return {};
        if (!moveUnit(fleet, unit, *d)) {
            faction_.KillGroup(d, false);
            return {};
        }
    }
    // The cost is asked for the detachment itself, after the split, since the group that will
    // travel is no longer the fleet it came from.
    const int32_t cost = ai_.GetPathCost(*d, target.UID);
    if (cost >= TAIEngine::ImpassablePathCost) {
        if (d != &fleet) {
            // The UID is read before the merge because the kept share is filed under it and must
            // be taken out once the unit is back in its fleet.
            const int32_t uid = d->UID;
            fleet.AddGroup(d, true, false);
            refresh(uid, d);
            refresh(&fleet);
        }
        return {};
    }
    d->UpdateName();
    ai_.GiveNavalMission(*d, goal, clampFitness(int64_t{chance} - cost + 100), priority, target);
    // Both groups are counted again: the detachment for its new agenda, the fleet because its own
    // commitments now rest on fewer ships.
    refresh(d);
    refresh(&fleet);
    return {d, d == &fleet};
}

bool TFleetPass::blockade(TGroup& fleet, bool refitting) {
    TFaction* enemy = faction_.StrongestEnemy;
    // The cheap tests come before the roll, so no die is thrown without a need. The enemy is
    // tested here because the room below is read from its blockade list, and a need left over from
    // the first measurement does not prove it.
    if (b_.Value <= 0 || refitting || Dice(100) > b_.Value || !fleet.IsOceanGoing() || !enemy ||
        !moreCombatThanSupport(fleet) || !allows(fleet, b_.Region))
        return false;
    // With a box value of 4 the box wants 1000. With 300 of naval power there and 200 sent in this
    // pass, 500 is left: a fleet of 500 may go, one of 501 may not. Blockaders count here at full
    // power, not at the third used in the need.
    const int64_t room =
        int64_t{enemy->BlockadeRegions.GetValue(b_.Region->UID)} * BlockaderWeight -
        b_.Region->GetNavalPower() - blockadersPower_;
    if (room < fleet.GetPower()) return false;
    // The transports stay behind, one warship with them when the fleet can
    // spare it.
    TGroup* transports = nullptr;
    // The number of draws is fixed beforehand because the fleet shrinks in the loop. A draw may
    // bring a support unit without transport room, so some transports can stay with the fleet.
    const int32_t draws = fleet.Count();
    for (int32_t k = 0; k < draws && countNonLoneLeaders(fleet) > 1; ++k) {
        TUnit* u = fleet.PickSupportUnit(true, true);
        if (!u || u->GetTransportCapacity() <= 0) continue;
        // The second group is made only when the first transport turns up, so a fleet without any
        // creates nothing.
        if (!transports && !(transports = newGroupBeside(fleet))) break;
        if (moveUnit(fleet, u, *transports)) transports->UpdateName();
    }
    if (transports && transports->Count() == 0) faction_.KillGroup(transports, false);
    if (transports && fleet.GetCombatUnitCount(false) >= EscortKeepsCombat)
        if (moveUnit(fleet, fleet.PickUnit(true, true), *transports)) transports->UpdateName();
    // Measured after the transports have left, so the cost is that of the fleet as it would sail.
    const int32_t cost = ai_.GetPathCost(fleet, b_.Region->UID);
    if (cost >= TAIEngine::ImpassablePathCost) {
        // No way to the box: the transports rejoin the fleet, and it goes on to its other steps
        // undivided.
        if (transports) {
            const int32_t uid = transports->UID;
            fleet.AddGroup(transports, true, false);
            refresh(uid, transports);
        }
        refresh(&fleet);
        return false;
    }
    ai_.GiveNavalMission(fleet, agPatrolBlockadeBox, clampFitness(int64_t{b_.Value} - cost + 100),
                         100, *b_.Region);
    // Added after the split, so only the ships that really go to the blockade count.
    blockadersPower_ += fleet.GetPower();
    refresh(transports);
    refresh(&fleet);
    // The refreshes above must come first: the need reads the kept sums, and without them this
    // fleet would be missing from the committed part.
    b_.Value = RoundHalfEven(ai_.CalcBlockaderNeed(faction_, b_.Region) * theater_.NavRatio);
    logChance("% Chance Blockader Need In Blockade Box", b_);
    return true;
}

bool TFleetPass::specialShips(TGroup& fleet, bool refitting, bool runner) {
    const TSettings& s = Settings();
    TChance& c = runner ? br_ : h_;
    // Added to the chance only for the roll. It cannot start a mission by itself, as a chance of 0
    // is refused before.
    const int32_t bonus = fleet.AreUnitsInProfileA() ? LoneShipBonus : 0;
    TByteSet ships;
    ships.set(ShipSubType);
    // The attempt number is also the count of combat units required: a fleet with two gets two
    // attempts at most, the third needs three.
    for (int32_t attempt = 1; attempt <= 3; ++attempt) {
        if (c.Value <= 0 || fleet.GetCombatUnitCount(false) < attempt || refitting ||
            c.Value + bonus < Dice(100) || !allows(fleet, c.Region))
            continue;
        TUnit* chosen = nullptr;
        for (int32_t k = 0; k < SpecialShipDraws && !chosen; ++k) {
            TUnit* u = fleet.PickUnitByRole(ships, runner ? RunnerPick : RaiderPick);
            // The first subunit speaks for the whole unit in evasion and movement; a unit without
            // one is passed over.
            const TSubUnit* first = u ? u->Get(0) : nullptr;
            if (!first) continue;
            if (runner) {
                // A runner must be able to carry something through the blockade, while a raider is
                // asked for its type of movement instead.
                if (first->Evasion() >= s.omwMinEvadeForRunner && u->GetTransportCapacity() > 0)
                    chosen = u;
            } else {
                const int32_t move = first->GetMoveType();
                if (first->Evasion() >= s.omwMinEvadeForRaider &&
                    (move == MoveOcean || move == MoveAllWater))
                    chosen = u;
            }
        }
        // When no draw was suitable, the unit is null and detach() returns empty, so the attempt
        // ends without a mission.
        const TDetached d = detach(fleet, chosen, *c.Region,
                                   runner ? agBlockadeBoxRun : agHuntConvoyFleet, c.Value, 100);
        if (!d.Group) continue;
        if (runner) {
            c.Value = ai_.CalcBlockadeRunNeed(faction_, c.Region);
            logChance("% Chance Blockade Run In Blockade Box", c);
        } else {
            c.Value = ai_.CalcConvoyHuntNeed(faction_, c.Region);
            logChance("% Chance Convoy Hunt In Naval/Convoy Box", c);
        }
        // The fleet itself has left on the mission, and visit() must not give it another.
        if (d.Whole) return true;
    }
    return false;
}

void TFleetPass::visit(TGroup& g) {
    const TSettings& s = Settings();
    // The UID and the name are copied at the start because later steps may merge the fleet away,
    // while the labels and the lookup still need them.
    const int32_t uid = g.UID;
    const std::string who = std::to_string(uid) + " " + g.GetName();
    const auto step = [&](const char* text) { label_ = text + who; };
    TRegion* here = faction_.Regions.Fetch(g.StartSubSpace, true);
    if (!here) return;
    bool refitting = false;

    step("Continue Refiting ");
    // A fleet already in port stays there until its cohesion reaches 75 percent. With too little
    // supply it does not qualify here and goes through the search for a port below.
    if (s.rulCohesion && g.IsInPort() && g.GetMinSupplyAutonomy() >= SupplyAutonomy &&
        g.GetCohesionPercent() < RefitCohesion) {
        ai_.GiveNavalMission(g, agResupply, 100, 200, *here);
        refitting = true;
    }

    step("Resupply&Repair ");
    // Either low supply or a condition of 33 percent or less sends the fleet to a port. When none
    // can be reached it is not marked as refitting and stays available for the other steps.
    if (!refitting && !(g.GetMinSupplyAutonomy() >= SupplyAutonomy &&
                        g.GetConditionPercent(true) > ResupplyCondition)) {
        TRegion* port = ai_.PickFleetPort(g, true, false);
        const int32_t cost = port ? ai_.GetPathCost(g, port->UID) : TAIEngine::ImpassablePathCost;
        if (cost < TAIEngine::ImpassablePathCost) {
            ai_.GiveNavalMission(g, agResupply, clampFitness(100 - int64_t{cost}), 200, *port);
            refitting = true;
        }
    }

    // A landing under way is left as planned: no later step, docking included, touches this fleet.
    if (g.Agendas.BestByValue(agAmphibOperation)) return;

    step("Convoy Patrol/Transit ");
    if (!refitting && !g.HasLandAndNavalUnits()) {
        const bool inBlockade = g.IsInBlockadeRegion(faction_);
        const bool inPool = g.IsInNavalPool(faction_);
        const bool warships = moreCombatThanSupport(g);
        const bool room = g.GetFreeTransportCapacity() > 0;
        const bool commerce = g.GetAttributeValueSum(CommerceShip) > 0;
        const bool strong = theater_.NavRatio > 1.0;
        // The fleet stays where it is when it stands in a box whose need it can serve: warships
        // for blockade, escort and hunt, free room or commerce ships for the rest. Only the last
        // case asks for no chance at all, just the commerce mode.
        const bool patrol = (strong && b_.Value > 0 && inBlockade && warships) ||
                            (br_.Value > 0 && inBlockade && room) ||
                            (strong && e_.Value > 0 && inPool && warships) ||
                            (h_.Value > 0 && inPool && warships) ||
                            (t_.Value > 0 && strong && inPool && (room || commerce)) ||
                            (inPool && s.rulCommerceMode == 2 && commerce);
        if (patrol) {
            ai_.GiveNavalMission(g, agPatrolConvoyBox, 75, 100, *here);
            refresh(&g);
            return;
        }
    }

    // The landing routines may regroup what the fleet carries: the fleet
    // is looked up again after them.
    const auto again = [&]() -> TGroup* { return faction_.GetGroupByUID(uid); };
    step("Disembark ");
    // Stays false both for a fleet without troops and for one whose landing could not be prepared;
    // the latter gets a second try in the step below.
    bool carrying = g.HasLandAndNavalUnits() && ai_.PrepareForDisembark(faction_, g, theater_);
    TGroup* fleet = again();
    if (!fleet) return;
    refresh(fleet);

    step("Carry ");
    // A fleet that already has a landing or transport agenda keeps it, and no second destination
    // is picked.
    if (!carrying && fleet->HasLandAndNavalUnits() &&
        !fleet->Agendas.HasGoalIn(TGoalSet{agAmphibOperation, agTransport})) {
        TRegion* landing = ai_.PickLandingRegion(faction_, *fleet, false, nullptr);
        const int32_t cost =
            landing ? ai_.GetPathCost(*fleet, landing->UID) : TAIEngine::ImpassablePathCost;
        if (cost < TAIEngine::ImpassablePathCost) {
            carrying = true;
            ai_.GiveNavalMission(*fleet, agTransport, clampFitness(100 - int64_t{cost}), 100,
                                 *landing);
        }
    }
    // Troops aboard keep the fleet out of the blockades, runs and raids
    // whatever became of their landing.
    const bool laden = carrying || fleet->HasLandAndNavalUnits();

    step("Transport sent to Convoy Box ");
    // A transport or commerce ship sent to the convoy box; true when it
    // was the whole fleet.
    const auto toConvoyBox = [&](TUnit* u, const char* what, const char* chanceText) {
        // Dereferences the region, so both uses below make sure of it first: one by a chance above
        // 0, the other by testing the region.
        const TDetached d = detach(*fleet, u, *t_.Region, agConvoyTransport, t_.Value, 50);
        if (!d.Group) return false;
        // Each ship sent lowers what the box still needs, and the best box may now be another one
        // or none, hence the test before the log line.
        t_.Value = ai_.CalcTransportNeed(faction_, t_.Region);
        if (t_.Region)
            ai_.AILog({"_AFO_", what, d.Group->UID, d.Group->GetName(), chanceText, t_.Value, "in",
                       aireport::regionName(t_.Region->UID)});
        return d.Whole;
    };
    if (t_.Value > 0 && s.rulSupply > 1 && !refitting && !carrying && Dice(100) <= t_.Value &&
        fleet->IsOceanGoing() && fleet->GetFreeTransportCapacity() > 0) {
        TUnit* u = fleet->PickSupportUnit(true, true);
        // The single draw may bring a ship without transport room. It is dropped here, and
        // detach() then does nothing with the null.
        if (u && u->GetTransportCapacity() <= 0) u = nullptr;
        if (toConvoyBox(u, "Adding supply transport",
                        "New % Chance Transport Need In Naval/Convoy Box"))
            return;
    }
    // The region is asked for, not the chance. A score of 1 is scaled to 0.5 and rounds to a
    // chance of 0, but its region stays set, so commerce ships may still go there.
    if (t_.Region && !refitting && !carrying && fleet->IsOceanGoing() &&
        fleet->GetAttributeValueSum(CommerceShip) > 0 && allows(*fleet, t_.Region)) {
        TUnit* u = nullptr;
        for (int32_t k = 0; k < 2 && !u; ++k) {
            TUnit* drawn = fleet->PickSupportUnit(true, true);
            if (drawn && drawn->HasAttribute(CommerceShip)) u = drawn;
        }
        if (toConvoyBox(u, "Adding commerce", "New % Chance Commerce Need In Naval/Convoy Box"))
            return;
    }

    step("Escort Sent to Convoy Box ");
    TByteSet ships;
    ships.set(ShipSubType);
    for (int32_t attempt = 0; attempt < 3; ++attempt) {
        // Tested again on each attempt, because every escort sent away changes both the chance and
        // the balance of combat and support units left in the fleet.
        if (e_.Value <= 0 || !moreCombatThanSupport(*fleet) || refitting || Dice(100) > e_.Value ||
            !fleet->IsOceanGoing() || !allows(*fleet, e_.Region))
            continue;
        TUnit* u = fleet->PickUnitByRole(ships, EscortPick);
        const TDetached d = detach(*fleet, u, *e_.Region, agPatrolConvoyBox, e_.Value, 100);
        if (!d.Group) continue;
        e_.Value = ai_.CalcEscortNeed(faction_, e_.Region);
        logChance("% Chance Escort Need In Naval/Convoy Box", e_);
        if (d.Whole) return;
    }

    if (!laden) {
        step("Blockaders ");
        // The result is not used: whether or not it was sent to blockade, the fleet goes on
        // through the steps below.
        blockade(*fleet, refitting);
        step("Blockade Run ");
        if (specialShips(*fleet, refitting, true)) return;
        step("Convoy Raid ");
        if (specialShips(*fleet, refitting, false)) return;
    }

    step("Naval Superiority ");
    // Troops still aboard after a failed landing need no test here, as AssignNavalSuperiority
    // turns such fleets away itself.
    if (!ai_.IsAtPeace && !refitting && !carrying)
        ai_.AssignNavalSuperiority(faction_, theater_, *fleet);
    // Looked up again before docking, which needs a group that still exists.
    if (!(fleet = again())) return;

    step("Dock to Harbor ");
    ai_.DockToHarbor(faction_, theater_, *fleet);
    // Docking may change or dissolve the group, so the share is settled by UID with whatever the
    // lookup now finds.
    refresh(uid, again());
}

void TFleetPass::Run() {
    // The kept sums live for this pass only, whichever way it ends.
    struct TKept {
        TAIEngine& ai;
        // Sums left behind would be taken as current by CommittedToBox on a later call for the
        // same faction.
        ~TKept() { ai.BoxCommitments = TAIEngine::TBoxCommitments{}; }
    } kept{ai_};
    if (!ai_.PlainBoxCommitments) {
        ai_.BoxCommitments.Faction = &faction_;
        // Every group's share must be in the sums before the chances are measured, since the needs
        // subtract what is already committed.
        for (int32_t i = 0; i < faction_.GroupCount(); ++i)
            if (TGroup* g = faction_.GetGroup(i)) refresh(g);
    }
    measureChances();
    // From the last group down; the groups the pass makes are not visited.
    for (int32_t i = faction_.GroupCount() - 1; i >= 0; --i) {
        // A visit can merge groups away and shorten the list, so the index may lie past its end.
        if (i >= faction_.GroupCount()) continue;
        TGroup* g = faction_.GetGroup(i);
        if (!g || !theater_.InCoreRegions(g->StartSubSpace) || g->GetKind() != 2 ||
            g->Agendas.MaxLock() >= MaxLockTouched)
            continue;
        visit(*g);
    }
}

}  // namespace

// Answers from the kept sums during a pass and otherwise counts afresh. A box without an entry has
// nothing committed to it and gives 0.
int32_t TAIEngine::CommittedToBox(TFaction& faction, int32_t need, int32_t regionUID) {
    if (need < 0 || need >= NeedCount) return 0;
    if (!PlainBoxCommitments && BoxCommitments.Faction == &faction) {
        const auto& sums = BoxCommitments.Sums[static_cast<size_t>(need)];
        const auto it = sums.find(regionUID);
        return it == sums.end() ? 0 : Saturate32(it->second);
    }
    const TNeedMission& m = NeedMissions[static_cast<size_t>(need)];
    return GetCommittedStrength(faction, regionUID, true, false, 2, m.Measure, TGoalSet{m.Goal});
}

// For routines that change a fleet while a pass is running. The group is looked up by UID, so one
// that has vanished merely loses its share.
void TAIEngine::RefreshBoxCommitments(TFaction& faction, int32_t groupUID) {
    if (BoxCommitments.Faction == &faction)
        reshare(BoxCommitments, faction, groupUID, faction.GetGroupByUID(groupUID));
}

bool TAIEngine::AssignFleetsOperations(TFaction& faction, TArea& theater) {
    // Nothing to do counts as success: a theater without own naval power in its core, or peace for
    // a faction that is not a major.
    if (theater.OwnPowNavCore == 0 || (IsAtPeace && faction.GetKind() != 0)) return true;
    AILog({"Start of AssignFleetsOperations (_AFO_)", theater.UID, theater.Name});
    const int64_t started = plat::perfCounter();
    // Written to by each step of the pass, so that the guard can tell which step and which fleet a
    // failure belongs to.
    std::string label = "Init";
    const bool done = GuardedAt("TAIEngine.AssignFleetsOperations", label, false, [&] {
        const TPortListScope ports(*this);
        TFleetPass(*this, faction, theater, label).Run();
        return true;
    });
    if (done) LogPhaseEnd("AssignFleetsOperations", started);
    return done;
}

int32_t TAIEngine::CalcTransportNeed(TFaction& faction, TRegion*& region) {
    // Held in 64 bits so that the product with the box value is not cut off before the score is
    // saturated.
    const int64_t coeff = Settings().aiOMW_ConvoyBoxTrsNeedCoeff;
    const int64_t s = bestBox(*this, faction, &faction, NeedTransport, region,
                              [&](TRegion& r, int32_t value, int64_t committed) {
                                  return value * coeff - r.GetShippingCapacity(false) - committed;
                              });
    return chanceOf(s, TransportScale);
}

int32_t TAIEngine::CalcEscortNeed(TFaction& faction, TRegion*& region) {
    // The box value plays no part, only the shipping found there. Shipping of 500 wants 400 of
    // naval power; with 150 present and a committed part of 50 the score is 200, and half of that
    // is a chance of 100.
    const int64_t s = bestBox(
        *this, faction, &faction, NeedEscort, region, [&](TRegion& r, int32_t, int64_t committed) {
            return int64_t{RoundHalfEven(int64_t{r.GetShippingCapacity(false)} * EscortPresence,
                                         int64_t{100})} -
                   r.GetNavalPower() - committed;
        });
    return chanceOf(s, EscortScale);
}

int32_t TAIEngine::CalcBlockaderNeed(TFaction& faction, TRegion*& region) {
    const int64_t s =
        bestBox(*this, faction, &faction, NeedBlockader, region,
                [&](TRegion& r, int32_t value, int64_t committed) {
                    return int64_t{value} * BlockaderWeight - r.GetNavalPower() - committed;
                });
    if (s <= 0) return 0;
    // The power flattens large scores: 1000 gives about 89, divided by 5 a chance of 18, and 100
    // is reached only at a score of about 14200.
    return std::min<int32_t>(
        100, RoundHalfEven(std::pow(static_cast<double>(s), BlockaderExponent) / BlockaderDivisor));
}

int32_t TAIEngine::CalcBlockadeRunNeed(TFaction& faction, TRegion*& region) {
    // A value of 3 is worth 900. Against an enemy strength of 400 and a committed part of 100 the
    // score is 400, and its root gives a chance of 20.
    const int64_t s = bestBox(*this, faction, &faction, NeedBlockadeRun, region,
                              [&](TRegion& r, int32_t value, int64_t committed) {
                                  return int64_t{value} * BlockadeRunWeight -
                                         enemyNavalStrength(*this, faction, r.UID) - committed;
                              });
    return rootChance(s);
}

int32_t TAIEngine::CalcConvoyHuntNeed(TFaction& faction, TRegion*& region) {
    // The boxes and their records come from the strongest enemy; without one the score is not
    // called and the need is 0. Shipping of 200 less 60 of enemy strength and a committed part of
    // 50 leaves 90, times 10 is 900, a chance of 30.
    const int64_t s = bestBox(*this, faction, faction.StrongestEnemy, NeedConvoyHunt, region,
                              [&](TRegion& r, int32_t, int64_t committed) {
                                  return ConvoyHuntWeight *
                                         (int64_t{r.GetShippingCapacity(false)} -
                                          enemyNavalStrength(*this, faction, r.UID) - committed);
                              });
    return rootChance(s);
}

void TAIEngine::AssignNavalSuperiority(TFaction& faction, TArea& theater, TGroup& fleet) {
    const int32_t support = fleet.GetSupportUnitCount(false);
    // Lone leaders count on the side of the combat units, and equal numbers pass.
    if (fleet.GetCombatUnitCount(false) + countLoneLeaders(fleet) < support ||
        fleet.AreUnitsInProfileA() || fleet.HasLandAndNavalUnits())
        return;
    TRegionDefs& map = RegionDefs();

    // The naval balance around the fleet.
    double ratio = 0.0;
    // A fleet standing in a land area is judged by the mean ratio of the sea areas next to it.
    // Without any, the ratio stays 0 and so does the chance.
    if (theater.IsLandArea()) {
        TIntList water;
        map.GetAdjWaterRegionsList(fleet.StartSubSpace, water, false);
        double sum = 0.0;
        int32_t seas = 0;
        for (int32_t w : water)
            if (const TArea* t = faction.GetAreaOfRegion(w); t && !t->IsLandArea()) {
                sum += t->NavRatio;
                ++seas;
            }
        if (seas > 0) ratio = sum / seas;
    } else {
        // Squaring widens the gap between strong and weak theaters: 1.5 becomes 2.25, 0.5 becomes
        // 0.25.
        ratio = theater.NavRatio * theater.NavRatio;
    }
    const int32_t supportCost = fleet.GetSupportUnitCount(true);
    // Six combat units and one support unit give 60 - 15 = 45. A ratio of 2 adds 20 for a chance
    // of 65; a ratio of 0.5 leaves 22.5, rounded to 22. Many support units can push the base below
    // 0, and the roll then fails.
    const int32_t base = static_cast<int32_t>(
        std::min<int64_t>(100, int64_t{CombatWeight} * fleet.GetCombatUnitCount(true) +
                                   int64_t{SupportWeight} * supportCost));
    const int32_t p = ratio > 1.0 ? base + std::min(base, RoundHalfEven(RatioBonus * ratio))
                                  : RoundHalfEven(base * ratio);
    // The landings being prepared this turn, not every region planned.
    const std::vector<int32_t>& landings = LandingTargets;
    if (p >= AutoSuccess && !landings.empty()) {
        AILog({"_NVS_ : Nav Supp", fleet.UID, fleet.GetName(),
               "Auto success as amphib is planned and Probability was", p, "%"});
    } else if (p < Dice(100)) {
        AILog({"_NVS_ : Nav Supp", fleet.UID, fleet.GetName(), "chance:", p, "failed."});
        return;
    }

    // In support of a planned landing: the sea off each landing the fleet
    // reaches within two turns, where the enemy outweighs what is already
    // sent.
    TRegion* target = nullptr;
    int32_t targetCost = ImpassablePathCost;
    std::vector<std::pair<TRegion*, int32_t>> supports;
    const int64_t reach = int64_t{DaysPerTurn()} * LandingReach / 100;
    // A fleet is asked of every landing: most lie beyond its waters.
    const TReachScope reachable(*this, fleet);
    for (int32_t uid : landings) {
        const TRegion* landing = faction.Regions.Fetch(uid, true);
        TRegion* sea = landing ? GetLandingSeaRegion(faction, *landing) : nullptr;
        if (!sea || !LeaderAgentAllowsRegion(faction.AIGuide.Agents, fleet, sea->UID)) continue;
        int32_t cost = ImpassablePathCost;
        {
            // The path test of a landing's sea region ignores enemy
            // strength on the way.
            const TAIEngine::TIgnoreThreatScope ignore;
            cost = GetPathCost(fleet, sea->UID);
        }
        // A sea that cannot be reached keeps the impassable cost and drops out here too, and a
        // cost exactly equal to the reach is already too far.
        if (cost >= reach) continue;
        const TArea* t = faction.GetAreaOfRegion(sea->UID);
        if (!t) continue;
        // The larger of the region's own figure and half the area's total: 100 in the region
        // against 300 and 100 in the area counts as 200.
        const int64_t enemy = std::max<int64_t>(sea->AIValues().AIOppPower,
                                                (int64_t{t->OppPowNavCore} + t->OppPowNav) / 2);
        // Equal strength still qualifies, so a sea without an enemy is eligible as long as nothing
        // has been committed to it.
        if (enemy >=
            GetCommittedStrength(faction, sea->UID, true, true, 2, 0, TGoalSet{agNavalSuperiority}))
            supports.emplace_back(sea, cost);
    }
    if (!supports.empty()) {
        // Each supported sea has the same chance, whatever its cost. The list was tested for
        // entries, so the draw has something to pick from.
        const auto& [sea, cost] =
            supports[static_cast<size_t>(RandomInt(static_cast<int32_t>(supports.size())))];
        target = sea;
        targetCost = cost;
    }

    // Otherwise a sea of the theater drawn by its naval value, near and
    // beatable seas weighing more.
    if (!target) {
        // The cost of one step where the fleet stands, multiplied by distance below, serves as a
        // cheap estimate; real paths are asked only for the seas drawn.
        const int32_t stepCost = fleet.GetMoveCost(fleet.StartSubSpace, fleet.StartSubSpace, 1);
        const bool holding = fleet.Agendas.BestByValue(agNavalSuperiority) != nullptr;
        const int64_t power = fleet.GetPower();
        TIntList weights;
        std::vector<int32_t> seas;
        for (int32_t i = 0; i < theater.Count(); ++i) {
            const int32_t uid = theater.Items(i);
            if (!map.IsWater(uid)) continue;
            const TRegion* r = faction.Regions.Fetch(uid, true);
            if (!r) continue;
            const int32_t distance = map.GetDistance(uid, fleet.StartSubSpace, true);
            double w = r->AIValues().AISelfNav;
            // Five times the weight for staying put, but only if the fleet already holds a
            // superiority agenda, so that it does not wander off each turn.
            if (distance == 0 && holding) w = RoundHalfEven(w * OwnRegionBonus / 100.0);
            const int64_t e = r->AIValues().AIOppPower;
            // Against an enemy of 100, a fleet below 100 leaves the sea alone, one of 100 to 124
            // keeps a third of the weight, and one of 125 or more doubles it. An empty sea keeps
            // its weight unchanged.
            if (power < e)
                w = 0;
            else if (e * WeakEnemy > power * 100)
                w = RoundHalfEven(w * CloseContest / 100.0);
            else if (e > 0)
                w = RoundHalfEven(w * StrongTarget / 100.0);
            // One step is added to the distance, so even the fleet's own region counts as some
            // travel.
            w = DecayByTravelTime(Saturate32(int64_t{stepCost} * (int64_t{distance} + 1)),
                                  TravelDiscount, w);
            // Weights and seas are filled together, because the index drawn from the bag is used
            // to look up the sea.
            weights.Add(RoundHalfEven(w));
            seas.push_back(uid);
        }
        weights.ScaleToMax(100);
        TRandomBag bag;
        for (int32_t k = 0; k < weights.Count(); ++k)
            if (weights.Items(k) > 0) bag.Add(k, weights.Items(k), false);
        // A refused or unreachable sea leads to another draw; if the bag runs dry, the target
        // stays null and the fleet gets no mission.
        while (bag.Count() > 0) {
            const int32_t uid = seas[static_cast<size_t>(bag.Draw(true, true))];
            if (!LeaderAgentAllowsRegion(faction.AIGuide.Agents, fleet, uid)) continue;
            const int32_t cost = GetPathCost(fleet, uid);
            if (cost < ImpassablePathCost) {
                target = faction.Regions.Fetch(uid, true);
                targetCost = cost;
                break;
            }
        }
    }
    if (!target) return;
    // A cost of 40 with a support cost of 2 gives 100 - 40 - 10 = 50. The floor of 10 keeps a
    // distant mission valid.
    const int64_t fitness =
        std::max<int64_t>(10, 100 - int64_t{targetCost} - int64_t{SupportPenalty} * supportCost);
    GiveNavalMission(fleet, agNavalSuperiority, static_cast<int32_t>(fitness), SuperiorityLock,
                     *target);
}
