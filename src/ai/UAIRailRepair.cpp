// Destroyed railroads of a theater's core repaired by small detachments
// ("_RRN_"), as many as the faction's rail pool, war supply and steel pay
// for: first by light units standing on the broken line, then by units
// sent from nearby.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The transport levels of a destroyed railroad and double railroad.
constexpr int32_t BrokenRail = 131;
constexpr int32_t BrokenDoubleRail = 132;
constexpr int32_t RailBudgetDivisor = 30;
// A core region whose LocalRatio is under this is no candidate at all. The higher ratio below,
// together with the loyalty, only earns a region its base value.
constexpr double RepairMinLocalRatio = 0.5;
constexpr double RepairValueLocalRatio = 1.0;
constexpr int32_t RepairValueLoyalty = 40;
constexpr int32_t RepairMaxLock = 100;
constexpr int32_t RepairOrder = 22;

// The repair detachment: the group itself when it holds one unit at most,
// else one line unit of sub-type 2 without a leader; none when the split
// moves nothing.
TGroup* repairDetachment(TGroup& g) {
    // Returning the group itself, not a copy, lets the caller compare the two pointers to learn
    // whether a split took place and has to be undone.
    if (g.Count() <= 1) return &g;
    TGroupSplitRequest request;
    InitSplitRequest(request);
    request.LineTake = 1;
    request.LineKeep = 1;
    request.BalanceLeaders = false;
    request.LineType2Only = true;
    return g.Split(request);
}

}  // namespace

// Stocks are counted in thirtieths and rounded half to even; the larger of war supply and steel is
// then capped by the rail pool. With pool 75, supply 45 and steel 80 the stocks give 2 and 3, the
// pool gives 2.5, and the result rounds to 2. A pool of 15 gives 0.5, which rounds to 0, so
// nothing is repaired.
int32_t TAIEngine::RailRepairBudget(int32_t railPool, int32_t warSupply, int32_t steel) {
    const double d = RailBudgetDivisor;
    const int32_t assets = std::max(RoundHalfEven(warSupply / d), RoundHalfEven(steel / d));
    return RoundHalfEven(std::min(railPool / d, static_cast<double>(assets)));
}

// A region with enough ratio and loyalty starts at 1 for a broken railroad and 2 for a double one.
// Each structure in the regions around adds one, and each of those regions with an enemy structure
// takes one off. A double railroad at ratio 1.2 and loyalty 50, with three structures and one
// enemy region near, scores 2 + 3 - 1 = 4. The result can be zero or negative, and the caller has
// to deal with both.
int32_t TAIEngine::GetRailRepairValue(TFaction& faction, TRegion& region) {
    const TSettings& s = Settings();
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    // Summed in 64 bits and clamped only on return, so a long list of structures cannot wrap the
    // result.
    int64_t value = 0;
    // The second loyalty threshold (60) is tried only below 40 and so
    // decides nothing: the gate is the one threshold.
    if (region.AIValues().LocalRatio >= RepairValueLocalRatio &&
        region.GetLoyalty() >= RepairValueLoyalty) {
        const TRegionCmn* c = commons ? commons->Get(region.UID) : nullptr;
        value = c && c->TransportLvl == BrokenRail ? 1 : 2;
    }
    TIntList around;
    RegionDefs().GetRegionsList(region.UID, around, s.AIExtendTime ? 4 : 3, true, nullptr);
    for (int32_t uid : around) {
        if (const TRegion* r = faction.Regions.Fetch(uid, true)) value += r->Structures.Count();
        if (commons && commons->HasEnemyStructure(uid, &faction, false)) --value;
    }
    return Saturate32(value);
}

// Two passes share one budget and one bag: regions not served on the spot stay in the bag for the
// distant pass. The result is true in every case, also when there is nothing to do or an exception
// was caught and logged.
bool TAIEngine::RepairRailNetwork(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0 || IsAtFullPeace) return true;
    int32_t budget = RailRepairBudget(faction.GetRailPool(), faction.GetWSU(), faction.GetSteel());
    if (budget <= 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering Repair Rail Network"});
    std::string step = "Candidates";
    try {
        const TSettings& s = Settings();
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        if (!commons) throw std::runtime_error("no region table");
        const int32_t turn = GameSim->Turn;
        const int32_t bigLine = s.aiCMN_CbtPwrBigLine;
        // RailRepairRegions outlives this call and is only added to here, so a region given a
        // detachment earlier is dropped from the bag instead of getting a second one.
        const auto handled = [&](int32_t uid) {
            return std::find(RailRepairRegions.begin(), RailRepairRegions.end(), uid) !=
                   RailRepairRegions.end();
        };
        const auto addAgenda = [&](TGroup& g, int32_t uid, int32_t baseValue, int32_t weight) {
            AgendaDesc d;
            TAIAgenda::InitDesc(d);
            d.OwnerUID = g.UID;
            d.Goal = agRepairRailroad;
            d.BaseValue = baseValue;
            d.TargetRegion = uid;
            d.Weight = weight;
            d.Lock = 50;
            d.StartTurn = d.EndTurn = turn;
            d.Posture = 1;
            d.SpecOrder1 = RepairOrder;
            if (const TAIAgenda* a = g.Agendas.AddFromDesc(d)) AILog({a->Describe()});
        };
        TRandomBag bag;
        for (int32_t i = 0; i < theater.CoreRegions.Count(); ++i) {
            const int32_t uid = theater.CoreRegions.Items(i);
            TRegion* r = faction.Regions.Fetch(uid, true);
            const TRegionCmn* c = commons->Get(uid);
            if (!r || !c || (c->TransportLvl != BrokenRail && c->TransportLvl != BrokenDoubleRail))
                continue;
            if (r->AIValues().LocalRatio < RepairMinLocalRatio) continue;
            const int32_t value = GetRailRepairValue(faction, *r);
            if (value == 0) continue;
            // A weight below 1 adds nothing: a negative value is logged,
            // never drawn.
            bag.Add(uid, value, false);
            AILog({"_RRN_ Region", uid, aireport::regionName(uid), "Interest value: ", value});
        }

        // Repairs on the spot.
        step = "On the spot";
        // The number of draws is fixed beforehand because a region whose attempt fails stays in
        // the bag; looping on the bag alone might not end. The same region can be drawn twice, and
        // each draw counts.
        for (int32_t draws = bag.Count(); draws > 0 && bag.Count() > 0 && budget > 0; --draws) {
            const int32_t uid = bag.Draw(false, false);
            if (handled(uid)) {
                bag.Remove(uid, true);
                continue;
            }
            const TRegion* r = faction.Regions.Fetch(uid, true);
            TUnit* u = nullptr;
            // Sub-types are tried in this order and the first hit is kept: 2, then 3, and 0 only
            // when neither is present.
            for (int32_t st : {2, 3, 0})
                if (!u && r) u = r->PickRandomUnit(st, true);
            TGroup* g = u ? u->GetGroup() : nullptr;
            if (!g || u->CalcPower() >= bigLine || g->Agendas.MaxLock() > RepairMaxLock) continue;
            TGroup* d = repairDetachment(*g);
            // A failed split leaves region and budget untouched, so the distant pass can still
            // serve the region.
            if (!d) continue;
            bag.Remove(uid, true);
            --budget;
            RailRepairRegions.push_back(uid);
            AILog({" "});
            AILog({"_RRN_ - Repairing rail", d->GetAIDescription(), "will repair in region",
                   aireport::regionName(uid), " (Already in place)."});
            addAgenda(*d, uid, 100, 100);
        }

        // Repairs at a distance.
        step = "Distant";
        std::unordered_set<int32_t> excluded;
        const int32_t radius = s.AIExtendTime ? 8 : 6;
        for (int32_t draws = bag.Count(); draws > 0 && bag.Count() > 0 && budget > 0; --draws) {
            const int32_t uid = bag.Draw(false, false);
            if (handled(uid)) {
                bag.Remove(uid, true);
                continue;
            }
            TGroup* g = PickGroup(faction, nullptr, uid, radius, 0, RepairMaxLock, TGoalSet{},
                                  pgcPathToRegion | pgcSqrtPower, &excluded);
            if (!g) break;
            // Entered before the group is tested, so one that is turned down is not offered again
            // for the next region.
            excluded.insert(g->UID);
            TByteSet lightTypes;
            lightTypes.set(2);
            lightTypes.set(3);
            TUnit* u = g->PickUnitByRole(lightTypes, 2048 | 4);
            if (!u) {
                TByteSet regular;
                regular.set(0);
                u = g->PickUnitByRole(regular, 2048 | 4);
            }
            if (!u || u->CalcPower() >= bigLine || g->IsFixed(true, 0) ||
                g->Agendas.MaxLock() > RepairMaxLock)
                continue;
            TGroup* d = repairDetachment(*g);
            if (!d) continue;
            bag.Remove(uid, true);
            --budget;
            RailRepairRegions.push_back(uid);
            TRegion* target = faction.Regions.Fetch(uid, true);
            // Fitness is taken for the detachment, not for the stack it left, and so can be known
            // only after the split. An unknown target region counts as fitness 0 and takes the
            // rollback below.
            const int32_t fitness =
                target ? GetGroupFitness(faction, theater, *target, 2, *d, 0) : 0;
            if (fitness == 0) {
                AILog({"_RRN_", "RollBack of", d->GetAIDescription(), "Fitness 0 toward", uid,
                       aireport::regionName(uid), "can be a PF problem"});
                // The log line comes first because the merge frees the emptied detachment. When d
                // is the whole group nothing was split off, and there is nothing to give back.
                if (d != g) g->AddGroup(d, true, false);
                continue;
            }
            AILog({" "});
            AILog({"_RRN_ - Repairing rail", d->GetAIDescription(), "in", d->StartSubSpace,
                   d->GetStartRegionName(), "will repair rail in region", uid,
                   aireport::regionName(uid), "(Distant Mission)."});
            addAgenda(*d, uid, 500, fitness);
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.RepairRailNetwork", "Exception caught:", e.what(), step}, lsError,
                 loPadFirst, MainChannel);
    }
    AILog({"Ended Repair Rail Network", ElapsedMs(started), "ms"});
    return true;
}
