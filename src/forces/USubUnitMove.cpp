// Movement and supply values of an element: how the terrain's day cost
// becomes this element's day cost (roads, rails, rivers, leaders, supply,
// development, colonial rules), its movement ratio, the days to enter a
// region or take a crossing, its stock usages and its technology upgrade.
//
// Every cost is a number of days (at least 1) or ImpassableCost. The cost
// functions never raise: a failure is logged and the value reached is
// returned.
#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// Move types with a meaning of their own.
constexpr int32_t MoveRiver = 8;
// GetDayCost, GetMoveCost and GetCrossingCost test for this type, as such an element counts as a
// rail user even without RailCapable or a soRail order.
constexpr int32_t MoveRailOnly = 12;
// Road levels of a region's run-time record.
constexpr int32_t RoadTrack = 1, RoadMajor = 5, RailBroken = 131, RailBrokenDouble = 132;

// Falls back to weather 0 when there is no game, no weather object or a negative region, so cost
// lookups can be made before a region is known.
int32_t subMoveRegionWeather(int32_t region) {
    TGameSim* g = GameSim();
    if (!g || !g->Weather || region < 0) return 0;
    return g->Weather->GetWeather(region);
}

// A bad index or missing record gives 0, the same as a region without a road, which makes
// GetDayCost try the rail link instead of the road formula.
int32_t subMoveRoadLevel(int32_t region) {
    TGameSim* g = GameSim();
    if (!g || !g->RegionCmns || region < 0 || region >= g->RegionCmns->Count()) return 0;
    const TRegionCmn* r = g->RegionCmns->Get(region);
    return r ? r->TransportLvl : 0;
}

TRegionCmn* subMoveRecord(int32_t region) {
    TGameSim* g = GameSim();
    if (!g || !g->RegionCmns || region < 0 || region >= g->RegionCmns->Count()) return nullptr;
    return g->RegionCmns->Get(region);
}

bool subMoveTutorial() {
    TGameSim* g = GameSim();
    return g && g->IsTutorialScenario();
}

// One day is kept back from the turn, up to a ceiling of 5: a 15-day turn gives 5, a 4-day turn
// gives 3. A one-day turn gives 0, which the clamp in GetDayCost raises to 1.
int32_t subMoveCarriedCost() {
    return std::min(Calendar().DaysPerTurn - 1, 5);
}

bool subMoveLandTerrain(int32_t terrain) {
    const TTerrainDef* t = TerrainDefs().Get(terrain);
    return t && t->Kind == 0;
}

// The region holds a harbour of the faction or of a friend of it.
bool subMoveDockableHarbor(int32_t region, const TFaction* faction) {
    const TRegionCmn* r = subMoveRecord(region);
    if (!r || !faction) return false;
    for (const TStructure* s : r->Structures) {
        if (!s || !s->IsHarbor()) continue;
        // The faction is known to be non-null here, so a structure whose owner can't be found
        // never matches by accident.
        const TFaction* owner = FactionOfUID(s->FactionUID);
        if (owner == faction || (owner && faction->IsFriend(owner))) return true;
    }
    return false;
}

bool subMoveHasCityScape(int32_t region) {
    const TRegionCmn* r = subMoveRecord(region);
    if (!r) return false;
    return std::any_of(r->Structures.begin(), r->Structures.end(),
                       [](const TStructure* s) { return s && s->IsInCityScape(); });
}

// An uncolonised region (one of a colonial area that no faction owns) gives
// its colonisation value, the highest colonial penetration there; -1 for
// any other region.
int32_t subMoveColonisation(int32_t region) {
    const TRegionDef* def = RegionDefs().At(region);
    const TRegionCmn* rec = subMoveRecord(region);
    // Testing for -1 is how GetDayCost tells colonised land from an uncolonised region with
    // penetration 0, so the two results must stay distinct.
    if (!def || !rec || def->ColonialArea < 0 || rec->Owner) return -1;
    int32_t best = 0;
    // Starting at 0 means an empty control list, or one with only null entries, still counts as
    // uncolonised with no penetration.
    for (const auto& info : rec->ControlList)
        if (info) best = std::max(best, info->ColonialPen);
    return std::clamp(best, 0, 100);
}

bool subMoveIsCarrier(const TSubUnit& e) {
    // The weight -999 is a marker that identifies carriers, so weights must not be treated as
    // plain quantities before this test.
    return e.GetWeight() == -999;
}

// The first passable cost of a carrier element of the group.
int32_t subMoveCarrierDayCost(TGroup& g, int32_t terrain, int32_t weather) {
    // Elements are taken in group order and the first passable cost wins, not the lowest one.
    // Carriers that can't enter the terrain are passed over, and the result is impassable if none
    // can.
    for (int32_t i = 0; i < g.Count(); ++i) {
        TUnit* u = g.Get(i);
        for (int32_t j = 0; u && j < u->Count(); ++j) {
            TSubUnit* e = u->Get(j);
            if (!subMoveIsCarrier(*e)) continue;
            const int32_t c = e->GetTerrainDayCost(terrain, weather);
            if (c < ImpassableCost) return c;
        }
    }
    return ImpassableCost;
}

// The move ratio of the group's first carrier; 100 without one.
int32_t subMoveCarrierRatio(TGroup& g) {
    // Unlike the cost search above, this takes the first carrier whatever terrain it can enter,
    // and reads its plain model ratio without faction or leader modifiers.
    for (int32_t i = 0; i < g.Count(); ++i) {
        TUnit* u = g.Get(i);
        for (int32_t j = 0; u && j < u->Count(); ++j)
            if (subMoveIsCarrier(*u->Get(j))) return u->Get(j)->GetMoveRatio();
    }
    return 100;
}

}  // namespace

// ---------------------------------------------------------------------------
// Day costs

int32_t TSubUnit::GetTerrainDayCost(int32_t terrain, int32_t weather) const {
    // Callers outside GetDayCost get the lone leader's cap included, so they need not apply it
    // themselves.
    return terrainDayCost(terrain, weather, true);
}

// With leaderRule off, a lone leader's cost is left to the region rule of
// GetDayCost (the wild-terrain cost needs the terrain's own days).
int32_t TSubUnit::terrainDayCost(int32_t terrain, int32_t weather, bool leaderRule) const {
    const TTerrainDef* t = TerrainDefs().Get(terrain);
    if (!t) return ImpassableCost;
    const int32_t moveType = GetMoveType();
    int32_t c = t->GetDayCost(weather, moveType);
    TUnit* unit = GetUnit();
    TGroup* group = unit ? unit->GetGroup() : nullptr;
    // The river move type is a fallback, looked up only when the element's own type can't enter; a
    // passable cost of its own is kept even if the river cost would be lower.
    if (c >= ImpassableCost && unit && (RiverCapable || (group && group->HasSpecOrder(soRiver))))
        c = t->GetDayCost(weather, MoveRiver);
    if (c >= ImpassableCost && t->Kind == 0 && GetModelType() == 0 && unit &&
        subMoveHasCityScape(GetUnitStartRegion())) {
        // A land element starting from a region with a cityscape may borrow the cost of another
        // weather. Weathers are tried from 3 down to 0 and the first passable one is used, so the
        // order decides the result, not the lowest cost.
        for (int32_t w : {3, 2, 1, 0}) {
            const int32_t alt = t->GetDayCost(w, moveType);
            if (alt < ImpassableCost) {
                c = alt;
                break;
            }
        }
    }
    // The floor of 1 comes before the leader cap, so terLeaderCostOther can only lower a cost that
    // is already valid.
    c = std::max(1, c);
    if (leaderRule && IsLoneLeader() && c < ImpassableCost && !TransportElement)
        c = std::min(c, Settings().terLeaderCostOther);
    return c;
}

int32_t TSubUnit::GetDayCost(int32_t region, int32_t terrain, bool groupMove,
                             int32_t fromRegion) const {
    int step = 10;
    // The result lives outside the guarded body, so if a step fails the cost reached so far is
    // still there to be clamped and returned. It starts as impassable in case even the terrain
    // lookup fails.
    int32_t d = ImpassableCost;
    const TSettings& s = Settings();
    GuardedVoid(
        "TSubUnit.GetDayCost", step,
        [&] {
            // The leader rule is switched off because step 30 compares the raw terrain days with
            // terLeaderCostWild; a cost already capped would hide wild terrain.
            d = terrainDayCost(terrain, subMoveRegionWeather(region), false);
            TUnit* unit = GetUnit();
            TGroup* group = unit ? unit->GetGroup() : nullptr;
            TFaction* faction = group ? group->GetFaction() : nullptr;
            if (!unit || !group || !faction) return;
            const bool human = faction->GetAILevel() == 0;
            const bool landModel = GetModelType() == 0;
            step = 20;
            // Lack of supply slows human factions only. With SupMovePen at 50, a cost of 4 becomes
            // 4 * 150 / 100 = 6.
            if (d < ImpassableCost && !unit->IsSupplied() && human)
                if (const TModel* m = GetModel())
                    d = RoundHalfEven(static_cast<double>(d) * (m->SupMovePen + 100) / 100.0);
            step = 30;
            if (d < ImpassableCost && IsLoneLeader()) {
                const TRegionCmn* rec = subMoveRecord(region);
                const int32_t dev = rec ? rec->GetDevelopmentLevel() : 0;
                // Developed regions and easy terrain get the lower of the two costs, the rest get
                // the flat wild cost. With wild 4 and other 2, a cost of 10 becomes 2 in a
                // developed region and 4 in an undeveloped one, while a cost of 3 becomes 2 in
                // both.
                if (dev > 0 || d <= s.terLeaderCostWild)
                    d = std::min(d, s.terLeaderCostOther);
                else
                    d = s.terLeaderCostWild;
            }
            step = 40;
            const bool landGroup = group->GetKind() == 0;
            if (landGroup && fromRegion >= 0 && (RiverCapable || group->HasSpecOrder(soRiver)) &&
                RegionDefs().IsLandUnderWeather(region, subMoveRegionWeather(region)) &&
                RegionDefs().IsNavigable(fromRegion, subMoveRegionWeather(fromRegion))) {
                // Leaving navigable water for land has a fixed cost that replaces the terrain
                // days. The early return keeps roads, colonial status and development from
                // altering it.
                d = std::min(Calendar().DaysPerTurn - 1, 5);
                return;
            }
            step = 50;
            if (GetMoveType() == MoveRailOnly && landGroup && fromRegion >= 0) {
                // A rail-only element needs a usable link from the region it leaves; without one
                // the step is impassable whatever the terrain says.
                if (!faction->CanUseRailLink(fromRegion, region, false)) {
                    d = ImpassableCost;
                    return;
                }
                const int32_t a = subMoveRoadLevel(fromRegion), b = subMoveRoadLevel(region);
                // Damage at either end of the link multiplies the days by ten, so 2 becomes 20,
                // held at ImpassableCost. The return that follows skips the road formula for
                // rail-only elements.
                if (a == RailBroken || a == RailBrokenDouble || b == RailBroken ||
                    b == RailBrokenDouble)
                    d = std::min(ImpassableCost, d * 10);
                return;
            }
            step = 60;
            const int32_t road = subMoveRoadLevel(region);
            const TTerrainDef* t = TerrainDefs().Get(terrain);
            // A crossing is taken on its own terms: roads do not shorten it.
            const bool ignoresRoads = t && t->IsCrossing;
            if (d < ImpassableCost && road != 0 && landModel && !ignoresRoads) {
                // The road formulas use terrain 0 under the region's own weather as their
                // yardstick. This call has the leader rule on, so a lone leader's yardstick is
                // capped as well.
                const int32_t clearCost = GetTerrainDayCost(0, subMoveRegionWeather(region));
                int32_t real = s.terPercCostRealRoad, clear = s.terPercCostClearRoad;
                if (road == RoadTrack) {
                    real = s.terPercCostRealTrack;
                    clear = s.terPercCostClearTrack;
                } else if (road == RoadMajor && fromRegion >= 0 &&
                           faction->IsLinkOpen(fromRegion, region)) {
                    // Major road percentages need an open link between both regions. Without a
                    // starting region, as when GetCrossingCost passes -1, a major road counts as
                    // an ordinary one.
                    real = s.terPercCostRealMajorRoad;
                    clear = s.terPercCostClearMajorRoad;
                }
                double v;
                if (s.terNewRoadCalc == 1) {
                    double r = static_cast<double>(d) * real / 100.0;
                    // On terrain other than 0 the road can't bring this part below the yardstick
                    // cost; it is only the blend with the cheaper part below that can.
                    if (terrain != 0 && r < clearCost) r = clearCost;
                    double c = static_cast<double>(clear) * clearCost / 100.0;
                    if (d < c) c = d;
                    // The two partial costs are blended by weight. With d 10, yardstick 4, both
                    // percentages at 50 and a weight of 25, r is 5 and c is 2, so v is (25 * 2 +
                    // 75 * 5) / 100 = 4.25 and the cost ends at 4.
                    v = (s.terPercCostPercUseClear * c + (100 - s.terPercCostPercUseClear) * r) /
                        100.0;
                } else {
                    // The other formula ignores the real-terrain percentage: the road cost depends
                    // on the yardstick alone, and the element's own cost is kept when it is lower.
                    v = std::min(static_cast<double>(d),
                                 static_cast<double>(clear) * clearCost / 100.0);
                }
                d = std::max(1, RoundHalfEven(v));
            } else if (road == 0 && fromRegion >= 0 &&
                       (RailCapable || group->HasSpecOrder(soRail) ||
                        GetMoveType() == MoveRailOnly) &&
                       faction->CanUseRailLink(fromRegion, region, true)) {
                step = 70;
                // This branch does not test d, so a usable rail link opens a region without a road
                // even where the terrain itself is impassable.
                d = 1;
            }
            const int32_t colonised = subMoveColonisation(region);
            if (d < ImpassableCost && s.rulColonialMode > 1 && !subMoveTutorial() &&
                colonised >= 0) {
                // Penetration 0 doubles the cost and 100 leaves it unchanged; at 50, a cost of 4
                // becomes 150 * 4 / 100 = 6. This replaces the development rule below, so the two
                // never stack.
                d = RoundHalfEven((200.0 - colonised) * d / 100.0);
            } else if (d < ImpassableCost && s.rulRgnDevMoveSpeed && !subMoveTutorial()) {
                if (const TRegionCmn* rec = subMoveRecord(region))
                    d = RoundHalfEven(static_cast<double>(d) * 100.0 / rec->GetDevMoveSpeed());
            }
            // Transport elements keep the cost worked out so far. The landing and carrier rules
            // below are meant for elements that can be carried, and the final clamps are skipped
            // as well.
            if (TransportElement) return;
            // Only calls with groupMove set can land here, which GetMoveCost passes and
            // GetCrossingCost does not.
            step = 80;
            // Put ashore: only the carried group, never its carrier.
            if (groupMove && region >= 0 && group->GetTransportState() == 5 &&
                RegionDefs().RegionAreLinked(group->StartSubSpace, region, false, false) &&
                RegionDefs().IsLand(region) && subMoveLandTerrain(terrain))
                d = subMoveCarriedCost();
            step = 90;
            // An element that can't enter by itself travels at its carrier's cost. Only when no
            // carrier can enter either does the group's planned landing region, EndSubSpace, open
            // at the carried cost.
            if (d >= ImpassableCost && !subMoveIsCarrier(*this)) {
                d = subMoveCarrierDayCost(*group, terrain, subMoveRegionWeather(region));
                if (d >= ImpassableCost && groupMove && group->GetTransportState() == 6 &&
                    region == group->EndSubSpace)
                    d = subMoveCarriedCost();
            }
            d = std::clamp(d, 1, ImpassableCost);
        },
        2);
    // The early returns for river landings and rail-only moves, and a failed step, bypass the
    // clamp inside the body, so the range is enforced again here.
    if (!TransportElement) d = std::clamp(d, 1, ImpassableCost);
    return d;
}

// ---------------------------------------------------------------------------
// Ratios

namespace {

// The first two steps of both ratios: the model ratio by the faction's AI
// level. -1 when the ratio is final (0, or no unit or group).
int32_t subMoveBaseRatio(const TSubUnit& e, TGroup*& group, TFaction*& faction, bool& final) {
    // Sets group, faction and final for the caller, which must check final before using group. A
    // final ratio is the element's plain ratio, without any AI adjustment.
    int32_t r = e.GetMoveRatio();
    TUnit* unit = e.GetUnit();
    group = unit ? unit->GetGroup() : nullptr;
    faction = group ? group->GetFaction() : nullptr;
    final = r == 0 || !group;
    if (final) return r;
    // The adjustments are points added to the ratio, not percentages: 100 becomes 120 at level 4,
    // and 10 at level 1 falls to 0 through the floor below. A missing faction is treated as level
    // 0.
    switch (faction ? faction->GetAILevel() : 0) {
        case 1:
            r -= 15;
            break;
        case 3:
            r += 10;
            break;
        case 4:
            r += 20;
            break;
        default:
            break;
    }
    return std::max(0, r);
}

// The command penalty and the cohesion factor of a human faction's element.
int32_t subMoveCommandAndCohesion(TSubUnit& e, TGroup& g, TFaction& f, int32_t r) {
    // A group that isn't activated suffers the faction's maximum penalty instead of its own.
    const int32_t penalty = g.IsActivated() ? g.GetCmdPenalty() : f.GetMaxStackCmdPenalty();
    r = RoundHalfEven(static_cast<double>(r) * (100 - penalty) / 100.0);
    // Only half of the missing cohesion counts. With a penalty of 20 and cohesion of 80, a ratio
    // of 100 falls to 80, then to 80 * 90 / 100 = 72. Lone leaders skip this part.
    if (Settings().rulCohesion && !e.IsLoneLeader())
        r = RoundHalfEven(static_cast<double>(r) *
                          (100 - (100 - e.GetCohesionPercent(true)) / 2.0) / 100.0);
    return r;
}

}  // namespace

// The four terrain bonuses of a human faction's move: the element's own,
// its unit's, its stack's and its commander's.
int32_t TSubUnit::terrainMoveBonuses(TUnit& unit, TGroup& group, int32_t terrain) const {
    return GetTerrainAbiBonus(terrain) + unit.GetTerrainMoveBonus(terrain) +
           group.GetGroupTerrainMoveBonus(terrain) + group.GetLeaderTerrainMoveBonus(terrain);
}

int32_t TSubUnit::GetFinalMoveRatio(int32_t region) const {
    TGroup* group = nullptr;
    TFaction* faction = nullptr;
    bool final = false;
    // On success this leaves group non-null, which the body below relies on; faction may still be
    // null and is tested where it is used.
    int32_t r = subMoveBaseRatio(*this, group, faction, final);
    if (final) return r;
    int step = 0;
    return Guarded(
        "TSubUnit.GetFinalMoveRatio", step, r,
        [&] {
            const TSettings& s = Settings();
            TSubUnit& self = const_cast<TSubUnit&>(*this);
            TUnit* unit = GetUnit();
            if (TransportElement) return std::max(0, r);
            if (IsOutsideHome())
                r = RoundHalfEven(static_cast<double>(s.areaOutsideHomeMR) * r / 100.0);
            const int32_t kind = group->GetKind();
            // A negative region stands for no particular place and is rated as terrain 0 with
            // weather 0.
            const int32_t terrain = region >= 0 ? RegionDefs().Get(region)->GetTerrainType() : 0;
            const int32_t weather = subMoveRegionWeather(region);
            // For a group of kind 2, an element that can't cross the terrain itself moves at the
            // carrier's ratio. Returning here keeps its own bonuses and penalties out of it.
            if (kind == 2 && !subMoveIsCarrier(*this) &&
                GetTerrainDayCost(terrain, weather) >= ImpassableCost)
                return subMoveCarrierRatio(*group);
            // River movers coming onto land get a flat 100, so their day cost is neither stretched
            // nor shortened by the ratio.
            if (kind == 0 && (RiverCapable || group->HasSpecOrder(soRiver)) && region >= 0 &&
                RegionDefs().IsLandUnderWeather(region, weather))
                return 100;
            // Zero makes GetMoveCost report the step as impassable, which is how buildings are
            // kept in place.
            if (unit->IsBuilding()) return 0;
            const bool human = !faction || faction->GetAILevel() == 0;
            // Terrain and forced march points are added before the command, cohesion and traffic
            // steps, so the percentage penalties reduce the bonuses too. Moving this below them
            // would change the ratios.
            if (human) r += terrainMoveBonuses(*unit, *group, terrain);
            if (subMoveTutorial() || group->HasSpecOrder(soForcedMarch)) r += fm(242) + 25;
            if (human && faction) {
                r = subMoveCommandAndCohesion(self, *group, *faction, r);
                // Traffic can take at most about two thirds of the ratio: 90 with a loss of 80
                // stays at 30, not 10.
                if (s.rulTraffic > 0 && TrafficLoss > 0) r = std::max(r / 3, r - TrafficLoss);
            }
            if (faction) r = RoundHalfEven(static_cast<double>(r) * (fm(227) + 100) / 100.0);
            // Naval elements without power storage that still use more than one ammunition are
            // slowed under the economy rules, with separate percentages for human and AI factions.
            // At 50 percent, 80 becomes 40.
            if (s.rulEconomyMode > 1 && s.rulPowerUsage > 0 && GetModelType() == 2 &&
                PowerStore() <= 0 && AmmoUsage() > 1) {
                const int32_t p = human ? s.milUnsuppliedNavalMovementPercHuman
                                        : s.milUnsuppliedNavalMovementPercAI;
                r = RoundHalfEven(static_cast<double>(r) * p / 100.0);
            }
            return std::max(0, r);
        },
        2);
}

int32_t TSubUnit::GetFinalMoveRatio_ForCrossing(int32_t terrain) const {
    TGroup* group = nullptr;
    TFaction* faction = nullptr;
    bool final = false;
    int32_t r = subMoveBaseRatio(*this, group, faction, final);
    // Transport elements get only the AI adjustment, as in GetFinalMoveRatio.
    if (final || TransportElement) return r;
    const bool human = !faction || faction->GetAILevel() == 0;
    // This differs from GetFinalMoveRatio, where the percentage for being outside home applies to
    // AI factions too. The crossing ratio also knows no region, so it has no traffic, carrier or
    // river rule.
    if (human && IsOutsideHome())
        r = RoundHalfEven(static_cast<double>(Settings().areaOutsideHomeMR) * r / 100.0);
    if (group->HasSpecOrder(soForcedMarch)) r += fm(242) + 25;
    if (human && faction) {
        r += terrainMoveBonuses(*GetUnit(), *group, terrain);
        r = subMoveCommandAndCohesion(const_cast<TSubUnit&>(*this), *group, *faction, r);
    }
    return std::max(0, r);
}

// ---------------------------------------------------------------------------
// Costs of a step and of a crossing

int32_t TSubUnit::GetMoveCost(int32_t fromRegion, int32_t region) const {
    const TRegionDef* def = RegionDefs().At(region);
    if (!def) return ImpassableCost;
    // The ratio is checked before the day cost because a ratio of 0 means no movement at all, and
    // the division below needs a positive divisor.
    const int32_t r = GetFinalMoveRatio(region);
    if (r <= 0) return ImpassableCost;
    int32_t d = GetDayCost(region, def->GetTerrainType(), true, fromRegion);
    TUnit* unit = GetUnit();
    TGroup* group = unit ? unit->GetGroup() : nullptr;
    TFaction* faction = group ? group->GetFaction() : nullptr;
    if (unit && group && faction) {
        // A higher ratio shortens the step: 3 days at 150 become 2, and at 50 become 6.
        if (d < ImpassableCost) d = RoundHalfEven(static_cast<double>(d) * 100.0 / r);
        if (fromRegion >= 0) {
            const bool railMover =
                RailCapable || group->HasSpecOrder(soRail) || GetMoveType() == MoveRailOnly;
            // GetDayCost may already have given one day for rail, but the division above could
            // stretch it: 1 at ratio 50 gives 2. Setting it again here keeps rail steps at one
            // day, and also covers regions that do have a road.
            if (railMover && faction->CanUseRailLink(fromRegion, region, true)) d = 1;
        }
    }
    if (d >= ImpassableCost && GetModelType() == 2 && subMoveDockableHarbor(region, faction))
        if (const TModel* m = GetModel()) {
            const int32_t w = subMoveRegionWeather(region);
            // Ships may enter an otherwise impassable region to dock at a friendly harbour. The
            // cheaper of two terrain costs is used as it stands, without the move ratio.
            d = std::min(m->GetDayCost(1, w), m->GetDayCost(4, w));
        }
    d = std::max(1, d);
    if (d < ImpassableCost) {
        // The cap and the simple-cost setting touch passable costs only, so an impassable region
        // never becomes reachable through them.
        d = std::min(d, Settings().movMaxDayCost);
        if (Settings().sysSimplePFCost) d = 1;
    }
    return std::min(d, ImpassableCost);
}

int32_t TSubUnit::GetCrossingCost(int32_t terrain, int32_t fromRegion, int32_t region) const {
    (void)fromRegion;
    const int32_t r = GetFinalMoveRatio_ForCrossing(terrain);
    if (r <= 0) return ImpassableCost;
    // The starting region is withheld, so the rail and river rules of GetDayCost that need one do
    // not apply, and groupMove is off so no landing is assumed.
    int32_t d = GetDayCost(region, terrain, false, -1);
    if (d >= ImpassableCost) return ImpassableCost;
    if (IsLeader()) d = std::min(d, Settings().terLeaderCostOther);
    if (d > 0)
        d = static_cast<int32_t>(static_cast<int64_t>(d) * 100 / r);
    else if (d < 0)
        d = static_cast<int32_t>(static_cast<int64_t>(r) * d / 100);
    TUnit* unit = GetUnit();
    TGroup* group = unit ? unit->GetGroup() : nullptr;
    TFaction* faction = group ? group->GetFaction() : nullptr;
    if (d > 0 && region >= 0 && unit && faction && fromRegion >= 0 &&
        (RailCapable || group->HasSpecOrder(soRail) || GetMoveType() == MoveRailOnly) &&
        faction->CanUseRailLink(fromRegion, region, true))
        d = 0;
    if (Settings().sysSimplePFCost) d = 0;
    return std::min(d, ImpassableCost);
}

int32_t TSubUnit::GetTerrainValue(int32_t terrain, int32_t weather) const {
    const int32_t days = Calendar().DaysPerTurn;
    TGroup* group = GetGroup();
    // Without a faction, group or terrain the answer is the whole turn, the same value that serves
    // as the upper limit below.
    if (!GetFaction() || !group) return days;
    const TTerrainDef* t = TerrainDefs().Get(terrain);
    if (!t) return days;
    double v = t->GetDayCost(weather, GetMoveType());
    if (GetModelType() == 0) v = v * (cic(39) + 100) / 100.0;
    // Garrisons outside a structure count a third more: 6 days become 7.98, rounded to 8, as long
    // as the turn is that long.
    if (group->HasGarrisonUnit() && group->InStructure == 0) v *= 1.33;
    return std::min(days, RoundHalfEven(v));
}

// ---------------------------------------------------------------------------
// Usages and stocks

double TSubUnit::SupplyUsage() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    double v = m->SupplyUsage;
    if (GetFaction() && GetGroup()) {
        // The two modifiers compound, they are not summed: 10 percent on each turns 100 into 121.
        // An element outside a faction or group keeps the model's plain figure.
        v = v * (cicByDomain(37, 38, 37) + 100) / 100.0;
        v = v * (fm(72) + 100) / 100.0;
    }
    return std::max(0.0, v);
}

double TSubUnit::AmmoUsage() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    return std::max(0.0, m->AmmoUsage * (fm(73) + 100) / 100.0);
}

double TSubUnit::PowerUsage() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    return std::max(0.0, m->PowerUsage * (fm(74) + 100) / 100.0);
}

int32_t TSubUnit::GetRoundedUsage(int32_t type) const {
    switch (type) {
        case 0:
            return RoundHalfEven(SupplyUsage());
        case 1:
            return RoundHalfEven(AmmoUsage());
        default:
            return 0;
    }
}

double TSubUnit::GetSupplyDays() const {
    // Measures how long the storage capacity would last, not the stock in Supply. The 0.1 floor
    // avoids dividing by zero, so a capacity of 20 with no usage gives 200 days.
    return SupplyStore() / std::max(SupplyUsage(), 0.1);
}

double TSubUnit::GetAmmoDays() const {
    return AmmoStore() / std::max(AmmoUsage(), 0.1);
}

double TSubUnit::GetPowerMissing() const {
    const int32_t store = PowerStore();
    return store > 0 ? static_cast<double>(store - Power) : 0.0;
}

void TSubUnit::ConsumePower() {
    // Elements without power storage are left alone. The result stops at 0, so 3 in stock with a
    // usage of 5 leaves 0.
    if (PowerStore() > 0) Power = std::max(0, RoundHalfEven(Power - PowerUsage()));
}

void TSubUnit::RefillPower() {
    const int32_t store = PowerStore();
    // Taking the larger value means a refill never lowers a stock that already exceeds the
    // storage.
    if (store > 0) Power = std::max(Power, store);
}

int32_t TSubUnit::GetStock(int32_t type) const {
    return type == 0 ? Supply : type == 1 ? Ammo : type == 2 ? Power : 0;
}

void TSubUnit::SetStock(int32_t type, int32_t value) {
    // The type numbers must match GetStock and GetStorage; an unknown type changes nothing here
    // and reads as 0 there.
    if (type == 0)
        Supply = value;
    else if (type == 1)
        Ammo = value;
    else if (type == 2)
        Power = value;
}

int32_t TSubUnit::GetStorage(int32_t type) const {
    return type == 0 ? SupplyStore() : type == 1 ? AmmoStore() : type == 2 ? PowerStore() : 0;
}

int32_t TSubUnit::GiveExcess(int32_t type) {
    if (type < 0 || type > 2) {
        AddToLog({"TSubUnit.GiveExcess", "Unknown supply type", type}, lsError, loPadFirst,
                 MainChannel);
        return 0;
    }
    const int32_t limit = GetRoundedUsage(type);
    const int32_t stock = GetStock(type);
    if (stock <= limit) return 0;
    // The surplus leaves the element here, so a caller that ignores the returned amount loses it.
    // With usage 4 and stock 9, 4 stay and 5 are returned; a stock at or below the usage is left
    // as it is.
    SetStock(type, limit);
    return stock - limit;
}

// ---------------------------------------------------------------------------
// Technology upgrade

bool TSubUnit::DoTechUpgradeUntilNotObsolete(bool rename) {
    TFaction* f = GetFaction();
    if (!f) {
        AddToLog({"TSubUnit.DoTechUpgradeUntilNotObsolete",
                  "No parent faction when altering SubUnit", UID, Name},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    const TModel* m = GetModel();
    if (!m) return false;
    // The direct upgrade is taken only if that model exists, so the element never gets a UID that
    // can't be looked up from this step.
    if (m->TechUpg >= 0 && Models().Find(m->TechUpg)) SetModelUID(m->TechUpg);
    // The model is fetched again because the line above may have replaced it; the faction's
    // upgrade must start from the current model, not from m.
    if (const TModel* now = GetModel()) SetModelUID(f->GetUpgradedModel(*now).UID);
    if (rename)
        if (const TModel* now = GetModel()) SetName(now->Name);
    // Abilities, the terrain cache and the experience level are refreshed only after the last
    // model change, so none is left over from the earlier model. Success is returned even if the
    // model stayed the same.
    BuildAbilities();
    ClearTerrainAbiCache();
    ResetXPLevel();
    return true;
}
