// A group leaving a battle: into its structure, off the offensive, or
// toward the best region around.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Gives an empty name for a uid with no definition, so the log lines can ask for any link's target
// without testing it first.
std::string regionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

// Puts the group's UID and name in front of the caller's values, so that each outcome of a retreat
// reads alike on the battle channel.
void retreatLine(const TGroup& g, TLogValues tail) {
    TLogValues values{"Group", g.UID, g.GetName()};
    values.insert(values.end(), tail.begin(), tail.end());
    AddToLog(values, lsInfo, loNone, BattleChannel);
}

// Any group of another faction's land or naval kind in the region that the
// relation accepts, counted by the region table.
int32_t groupsOfKind(const TRegionCmns* table, const TGroup& g, int32_t region, int32_t relation) {
    // MakeRetreat asks with relation 3 for enemies and with relation 1 for friends. With no region
    // table the count is 0, which it reads as nobody being there.
    return table ? table->GetGroupsNb(g.GetKind(), g.GetFaction(), false, 0, 0, relation, region)
                 : 0;
}

}  // namespace

// Returns the region the group now heads for, or -1 when it stays in its region, whether in the
// structure, off the offensive or still in the battle. The cheap ways out are tested first. Only
// when none applies are the links of the region scored one by one, the best score winning, and
// then the move is set up.
int32_t TGroup::MakeRetreat(int32_t reason) {
    const TSettings& s = Settings();
    // Dropped before any test, so the synchronised move is gone whatever the outcome.
    SetSpecOrder(soSynchMove, false, false);
    TFaction* faction = GetFaction();
    TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    const int32_t here = StartSubSpace;
    TRegion* record = faction ? faction->Regions.Fetch(here, false) : nullptr;
    // The common way to end without a move. Postures 0 and 2 become 1 while other postures are
    // kept, and the -1 is handed back so that a caller can return it directly.
    const auto stay = [&](const char* line) {
        if (Posture == 0 || Posture == 2) SetPosture(1);
        CancelMove(false);
        RetreatChecked = false;
        Agendas.Clear();
        retreatLine(*this, {line});
        return -1;
    };

    // 1.-2. Into the structure, or off the offensive.
    const bool settled = record && record->GetCityScape();
    // When this holds, the two else branches further down are skipped. A group outside the
    // structure then goes straight to the links, even where no enemy is counted.
    if (settled) {
        bool garrison = false;
        for (const auto& u : units_)
            if (u->GarrisonRegion == here) garrison = true;
        // A unit garrisoned in this region takes the whole group inside even if the region is
        // marked occupied. Without one, the group needs the enter order and a region that is not
        // occupied.
        if (garrison || (HasSpecOrder(soEnter) && record && !record->Occupied)) {
            SetInStructure(1);
            SetPosture(1);
            CancelMove(false);
            RetreatChecked = false;
            Agendas.Clear();
            retreatLine(*this, {"is retreating into the region structure", regionName(here)});
            return -1;
        }
        if (InStructure == 1) return stay("will retreat in same region");
    } else if (reason == 1 && Posture == 0) {
        return stay("has called off offensive");
    } else if (groupsOfKind(table, *this, here, 3) == 0) {
        return stay("will retreat in same region");
    }

    // 3. The best linked region.
    const TRegionDef* def = RegionDefs().At(here);
    // -1 means that no link has been accepted yet. The first accepted link is taken whatever its
    // value, so a region with a negative score is still preferred to having nowhere to go.
    int32_t best = -1;
    int64_t bestValue = 0;
    const bool land = GetKind() == 0;
    for (int32_t i = 0; def && i < def->Links.Count(); ++i) {
        const int32_t cand = def->Links.Get(i)->TargetUID;
        AddToLog({"Retreat Path", "Inspecting", cand, regionName(cand)}, lsInfo, loNone,
                 BattleChannel);
        TRegion* candRecord = faction ? faction->Regions.Fetch(cand, true) : nullptr;
        // A link without a record ends the whole call with -1, and a region already found better
        // is not used.
        if (!candRecord) {
            AddToLog({"TGroup.MakeRetreat", "No reference found on this region ", cand}, lsError,
                     loNone, MainChannel);
            return -1;
        }
        if (!CanEnterRegion(cand, true)) {
            AddToLog({"Can't move into, discarded"}, lsInfo, loNone, BattleChannel);
            continue;
        }
        const int32_t control = candRecord->GetAlliedControl();
        // Control is a condition for land groups only. For other kinds it is neither tested here
        // nor counted in the score below.
        if (land && control < s.ctlAllowRetreat) {
            AddToLog({"Not enough control, discarded"}, lsInfo, loNone, BattleChannel);
            continue;
        }
        if (faction && !faction->IsLinkOpen(here, cand)) continue;
        int32_t cost = GetPathCost(true, -1);
        if (cost >= ImpassableCost / 3) {
            // The cost is worked out again once the slow units have been split off, since the rest
            // may now manage the move. If it can, the slow units stay in their own group.
            TGroup* slow = SplitSlowUnits(10, false, false);
            cost = GetPathCost(true, -1);
            if (cost >= ImpassableCost / 3) {
                if (slow) {
                    // The split did not help, so it is undone. Index 0 is taken each time because
                    // the group shrinks with each removal, and it must be empty before it is
                    // killed so that no unit goes with it.
                    while (slow->Count() > 0) {
                        std::unique_ptr<TUnit> held = slow->RemoveUnit(slow->Get(0));
                        if (held) AddUnit(held, 4);
                    }
                    if (faction) faction->KillGroup(slow, false);
                }
                AddToLog({"Too costly, discarded"}, lsInfo, loNone, BattleChannel);
                continue;
            }
        }
        // Starts from the control for land and from a flat 100 otherwise, then loses 5 per point
        // of cost: control 60 and cost 6 give 60 - 30 = 30. The sums run in 64 bits and are
        // saturated only for the log.
        int64_t v = land ? control : 100;
        AddToLog({"Initial value from MC:", Saturate32(v)}, lsInfo, loNone, BattleChannel);
        v -= 5 * int64_t{cost};
        AddToLog({"Value after move cost:", Saturate32(v)}, lsInfo, loNone, BattleChannel);
        const TFaction* owner = table ? table->GetOwner(cand) : nullptr;
        // Structures count only when the region's owner is the group's own faction or a friend.
        // Each level adds its setting, so a level 2 city with ctlRetreatAdjCity at 10 adds 20.
        if (owner && faction && (owner == faction || faction->IsFriend(owner)) && table) {
            v += int64_t{table->GetCityLevel(cand)} * s.ctlRetreatAdjCity +
                 int64_t{table->GetFortLevel(cand)} * s.ctlRetreatAdjFort +
                 int64_t{table->GetDepotLevel(cand)} * s.ctlRetreatAdjDepot;
            AddToLog({"Value after structures ownership:", Saturate32(v)}, lsInfo, loNone,
                     BattleChannel);
        }
        v -= int64_t{groupsOfKind(table, *this, cand, 3)} * s.cltRetPenaltyPerNmySU;
        AddToLog({"Value after enemy presence:", Saturate32(v)}, lsInfo, loNone, BattleChannel);
        // The same setting weighs friends and enemies, so they cancel one for one. With a value of
        // 10 per group, two enemies and one friend change the score by -20 + 10 = -10.
        v += int64_t{groupsOfKind(table, *this, cand, 1)} * s.cltRetPenaltyPerNmySU;
        AddToLog({"Value after friendly presence:", Saturate32(v)}, lsInfo, loNone, BattleChannel);
        // Each land link adds a percentage of the score itself: 40 with three land links at 5
        // percent gains 6 and becomes 46. A negative score is left out, as the same product would
        // push it further down.
        if (v > 0) {
            int32_t landLinks = 0;
            if (const TRegionDef* cd = RegionDefs().At(cand))
                for (int32_t j = 0; j < cd->Links.Count(); ++j)
                    if (RegionDefs().IsLand(cd->Links.Get(j)->TargetUID)) ++landLinks;
            v += RoundHalfEven(static_cast<double>(v) * landLinks * s.ctlRetreatLandLink / 100);
            const TRegionCmn* common = table ? table->Get(cand) : nullptr;
            // Transport levels 3 and 4 earn a flat bonus, added after the percentage so that it is
            // not multiplied by the links.
            if (common && (common->TransportLvl == 3 || common->TransportLvl == 4))
                v += s.ctlRetreatRailLink;
            AddToLog({"Value after bottleneckness / Passage hub :", Saturate32(v)}, lsInfo, loNone,
                     BattleChannel);
        }
        // The region the group came from is scaled by a percentage: 40 at 150 becomes 60. Negative
        // scores are skipped because a factor above 100 would make them worse.
        if (v > 0 && cand == PrevSubSpace) {
            v = RoundHalfEven(static_cast<double>(v) * s.ctlRetreatPrevSubSpaceCoeffH / 100);
            AddToLog({"Value after coming from this region bonus :", Saturate32(v)}, lsInfo, loNone,
                     BattleChannel);
        } else {
            AddToLog({cand == PrevSubSpace ? "Coming from this region but negative value, no change"
                                           : "Not coming from this region, no change"},
                     lsInfo, loNone, BattleChannel);
        }
        // Equal values keep the earlier link.
        if (best == -1 || v > bestValue) {
            best = cand;
            bestValue = v;
            AddToLog({"---> New best region: ", cand, regionName(cand), "Value:", Saturate32(v)},
                     lsInfo, loNone, BattleChannel);
        }
    }

    // 4. A crossing sends the group back where it came from (a group
    // fighting over a river crossing counts as crossing).
    const bool crossing = GetTransportState() == 7 || CrossingTerrain != -1;
    // The way back replaces the pick only if the loop found some region at all. Control here must
    // also reach ctlNoBeachHead, and control in the previous region must reach ctlAllowRetreat,
    // this time for any kind of group.
    if (best != -1 && crossing && PrevSubSpace >= 0 && faction) {
        const TRegion* from = faction->Regions.Fetch(PrevSubSpace, false);
        if (record && record->GetAlliedControl() >= s.ctlNoBeachHead && from &&
            from->GetAlliedControl() >= s.ctlAllowRetreat) {
            best = PrevSubSpace;
            AddToLog({"Switching to", best, regionName(best), "because of crossing"}, lsInfo,
                     loNone, BattleChannel);
        }
    }

    if (best == -1) {
        // 6. Nowhere to go: it fights on where it stands.
        if (faction) ++faction->BattleSummary.Rows[bsrOwnRetreated];
        // The faction recorded as the cause of the retreat is credited in its own summary, when
        // there is one.
        if (TFaction* cause = FactionOfUID(RetreatCauseFactionUID))
            ++cause->BattleSummary.Rows[bsrOppRetreated];
        // Unlike the stay outcome, this one leaves the group's move and its agendas as they are.
        EngagedFactionUID = -1;
        RetreatChecked = false;
        SetPosture(1);
        SetSpecOrder(soAssault, false, false);
        retreatLine(*this, {"managed a tactical retreat, but has no retreat possibilities in "
                            "another region, staying in battle in Defensive posture"});
        return -1;
    }

    // 5. Off toward the region.
    AddToLog({"Region picked :", best, regionName(best)}, lsInfo, loNone, BattleChannel);
    PathExists(best, true, true, 0);
    SetPosture(2);
    SetSpecOrder(soAssault, false, false);
    // InCreation is true only while the end region and its coordinates are written. A return added
    // between here and the reset would leave it set.
    InCreation = true;
    SetEndSubSpace(best);
    if (const TRegionDef* bd = RegionDefs().At(best)) {
        EndX = bd->XC;
        EndY = bd->YC;
    }
    InCreation = false;
    // Cleared only now, because the scoring and the crossing test both read it. Moving this line
    // up would lose the bonus and the way back.
    PrevSubSpace = -1;
    if (TSubUnit* commander = GetLeader())
        if (TUnit* u = commander->GetUnit()) u->SetActivation(1);
    ClearIntercept();
    // The bonus is a percentage of the turn's length in whole days: 20 percent of 30 days is 6,
    // and of 7 days is 1. A turn length below 1 counts as 1.
    const int32_t headStart =
        s.cbtPercDayBonusForRetreat * std::max(1, Calendar().DaysPerTurn) / 100;
    // Added to the move days a unit already has, so progress made earlier is kept.
    for (const auto& u : units_) u->SetMoveDays(u->MoveDays + headStart);
    // A retreating stack leaves its carrier or its landing; one with no
    // link has nothing to leave (clearing it would log a false error).
    if (LinkedGroupUID != -1) ClearBothLinking(false);
    Agendas.Clear();
    retreatLine(*this, {"is retreating toward", regionName(best)});
    return best;
}
