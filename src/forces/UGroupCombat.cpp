// Battle helpers of groups, units and elements: command coefficients, the
// round eligibility, frontage and quality test of an element.
//
// Provisional: GetMeanMaxTQ is the least form of the group's troop quality
// that the forced-march chance reads, until the combat hooks are built
// here: the mean of the mean and the highest troop quality of the elements
// that are not lone leaders.
#include <algorithm>

#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

int32_t TGroup::GetMeanMaxTQ() {
    int64_t sum = 0;
    int32_t n = 0, most = 0;
    for (TSubUnit* e : subUnitList_) {
        if (e->IsLoneLeader()) continue;
        const int32_t tq = e->TQ();
        sum += tq;
        most = std::max(most, tq);
        ++n;
    }
    if (n == 0) return 0;
    return RoundHalfEven((static_cast<double>(sum) / n + most) / 2.0);
}

int32_t TGroup::GetCommandCoeff() {
    TSubUnit* commander = GetLeader();
    if (!commander) return 100;
    const int32_t rating = Posture == 0 ? commander->Offensive() : commander->Defensive();
    const double base = static_cast<double>(rating) * Settings().cbtLeaderBonus + 100.0;
    return RoundHalfEven(base * (100 - GetCmdPenalty()) / 100.0);
}

// The same weight of the commander, in the fire of a bombardment or an
// action.
int32_t TGroup::GetLeaderFireCoeff() {
    return GetCommandCoeff();
}

namespace {

template <class Count>
int32_t sumOverUnits(const std::vector<std::unique_ptr<TUnit>>& units, Count count) {
    int64_t sum = 0;
    for (const auto& u : units) sum += ((*u).*count)();
    return Saturate32(sum);
}

}  // namespace

int32_t TGroup::GetMenCount() const {
    return sumOverUnits(units_, &TUnit::GetMenCount);
}
int32_t TGroup::GetHorseCount() const {
    return sumOverUnits(units_, &TUnit::GetHorseCount);
}
int32_t TGroup::GetGunCount() const {
    return sumOverUnits(units_, &TUnit::GetGunCount);
}
int32_t TGroup::GetPlaneCount() const {
    return sumOverUnits(units_, &TUnit::GetPlaneCount);
}
int32_t TGroup::GetArmorCount() const {
    return sumOverUnits(units_, &TUnit::GetArmorCount);
}
int32_t TGroup::GetTruckCount() const {
    return sumOverUnits(units_, &TUnit::GetTruckCount);
}
int32_t TGroup::GetShipCount() const {
    return sumOverUnits(units_, &TUnit::GetShipCount);
}

const TBattleBonusAbiDesc& TGroup::GetBattleBonuses(int32_t, const TSubUnit*, const TSubUnit*) {
    battleBonuses_.Reset();
    return battleBonuses_;
}

bool TGroup::HasUnitsBoundTo(int32_t regionUID) const {
    const int32_t kind = GetKind();
    return std::any_of(units_.begin(), units_.end(), [&](const auto& u) {
        return regionUID >= 0 && u->GarrisonRegion == regionUID && !u->IsLoneLeader() &&
               u->GetModelType() == kind;
    });
}

int32_t TUnit::GetLeaderCommandCoeff() const {
    TSubUnit* leader = GetLeader();
    if (!leader) return 100;
    TGroup* group = GetGroup();
    if (group && group->GetLeader() == leader) return 100;
    const bool offensive = group && group->Posture == 0;
    const int32_t rating = offensive ? leader->Offensive() : leader->Defensive();
    return Saturate32(int64_t{rating} * Settings().cbtUnitLeaderBonus + 100);
}

bool TSubUnit::CanTakePartInRound(int32_t terrain) const {
    const TSettings& s = Settings();
    if (!s.cbtSkipCavOnAssaultCity && !s.cbtSkipCavOnAssaultFortB && !s.cbtSkipCavOnAssaultFortNB)
        return true;
    if (!HasAttribute("*SkipAssault*")) return true;
    const TTerrainDefs& terrains = TerrainDefs();
    const TTerrainDef* ground = terrains.Get(terrain);
    if (!ground) return true;
    if (ground == terrains.CityTerrain) return !s.cbtSkipCavOnAssaultCity;
    if (!ground->IsFort) return true;
    if (s.cbtSkipCavOnAssaultFortB) return false;
    if (!s.cbtSkipCavOnAssaultFortNB) return true;
    const TGameSim* game = GameSim();
    const TStructure* fort =
        game && game->RegionCmns ? game->RegionCmns->GetFort(GetUnitStartRegion()) : nullptr;
    return fort && fort->IsBreached();
}

int32_t TSubUnit::GetBattleFrontage(int32_t terrain, int32_t weather) const {
    const TTerrainDef* ground = TerrainDefs().Get(terrain);
    if (!ground) return ImpassableCost;
    int32_t cost = ground->GetDayCost(weather, GetMoveType());
    if (cost >= ImpassableCost || !IsLandDomain()) return cost;
    // A stack defending its own ground in the open spreads wider.
    const TGroup* group = GetGroup();
    if (group && group->InStructure != 1 && group->HasUnitsBoundTo(GetUnitStartRegion()))
        cost = RoundHalfEven(cost * 1.33);
    return std::min(cost, ImpassableCost);
}

bool TSubUnit::CheckBattleTQ() const {
    // The quality die of an assault: ten sides against the troop quality.
    if (Dice(10) <= TQ()) return true;
    if (Settings().FullDebug)
        AddToLog({"Failed TQ in battle", UID, GetName()}, lsInfo, loNone, BattleChannel);
    return false;
}
