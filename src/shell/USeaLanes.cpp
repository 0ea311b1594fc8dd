/*
 * Puts decorative ships and trains on the trade lanes of the regions in view. Each update first
 * runs the particle engine, then on spawn frames draws a region by its trade, one of that region's
 * lanes, and a vehicle that follows the lane's polyline. The vehicle gets a name and, for a ship,
 * a cargo as its texts. The random choices here go through the presentation dice, whose rolls
 * start at 1, and the weighted ones share one pick function that answers -1 when nothing can be
 * drawn.
 */
#include "shell/USeaLanes.h"

#include <algorithm>
#include <array>
#include <memory>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UPresentationRandom.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "shell/UGameStates.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// The ship-name list is the product of these two word lists (19 x 13 =
// 247 names): "Amber Star", "Amber Wind", ... in that order. Ships are
// named after things, never after people.
constexpr std::array<const char*, 19> lanesShipFirst{
    "Amber", "Bright",  "Coral",   "Dawn",  "Elder", "Fair",  "Golden", "Harbour", "Iron",   "Jade",
    "Kind",  "Lantern", "Morning", "North", "Ocean", "Pearl", "Quiet",  "Silver",  "Western"};
constexpr std::array<const char*, 13> lanesShipSecond{
    "Star",   "Wind",    "Maiden", "Rose",  "Queen",  "Promise", "Voyager",
    "Trader", "Fortune", "Gull",   "Heron", "Beacon", "Anchor"};

// Kind 0, 1, 2 of a merchandise give these weights in the cargo draw; other
// kinds stay out.
int32_t lanesCargoWeight(int32_t kind) {
    switch (kind) {
        case 0:
            return 4;
        case 1:
            return 2;
        case 2:
            return 1;
        default:
            return 0;
    }
}

// The region's record, none outside the table (no log: a visible list and
// a table of another size are the view's business, not an error).
const TRegionCmn* lanesRecord(const TGameSim& sim, int32_t region) {
    const TRegionCmns* table = sim.RegionCmns.get();
    return table && region >= 0 && region < table->Count() ? table->Get(region) : nullptr;
}

// A region's name for a train: its city's, else its own.
std::string lanesPlaceName(const TGameSim& sim, int32_t region) {
    // A found record also proves that the region table exists, so GetCity can be reached through
    // it without another null check.
    if (lanesRecord(sim, region))
        if (const TStructure* city = sim.RegionCmns->GetCity(region))
            if (!city->Name.empty()) return city->Name;
    const TRegionDef* def = RegionDefs().At(region);
    return def ? def->Name : std::string();
}

const TListCoo* lanesPolyline(int32_t lane) {
    return RegionDefs().LaneCoos.Get(lane);
}

}  // namespace

// Returns the index of the drawn weight, or -1 if no weight is positive. The roll is reduced by
// one weight after another until it reaches zero. With weights 4, 0, 2 the total is 6; a roll of 5
// leaves 1, still 1, then -1, giving index 2. Zero and negative weights are never drawn, because
// the remainder is still positive when they are passed.
int32_t PresentationWeightedPick(const std::vector<int32_t>& weights) {
    int64_t total = 0;
    for (const int32_t w : weights) total += std::max(w, 0);
    if (total <= 0) return -1;
    // The total of a few hundred capped weights fits a die of int32_t.
    int64_t k = PresentationDice(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    for (size_t i = 0; i < weights.size(); ++i) {
        k -= std::max(weights[i], 0);
        if (k <= 0) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(weights.size()) - 1;
}

// One departure slot per region, with NoValue until the first departure. A negative region count
// gives an empty list, and Update then skips every region.
TOrbLanes::TOrbLanes(int32_t regionCount, int32_t visibleLimit)
    : LastDeparture(static_cast<size_t>(std::max(regionCount, 0)), NoValue),
      Engine(visibleLimit),
      VisibleLimit(visibleLimit) {}

int32_t TOrbLanes::ShipNameCount() {
    return static_cast<int32_t>(lanesShipFirst.size() * lanesShipSecond.size());
}

// The second word changes fastest: index 14 is 14 / 13 = 1 and 14 % 13 = 1, "Bright Wind". An
// index out of range gives an empty name.
std::string TOrbLanes::ShipNameAt(int32_t index) {
    const auto n = static_cast<int32_t>(lanesShipSecond.size());
    if (index < 0 || index >= ShipNameCount()) return {};
    return std::string(lanesShipFirst[static_cast<size_t>(index / n)]) + " " +
           lanesShipSecond[static_cast<size_t>(index % n)];
}

// The word-list name is drawn first and serves as the fallback wherever the search for an owner's
// own ship name ends early. That roll is therefore used up even when a custom name replaces it.
std::string TOrbLanes::ShipName(const TGameSim& sim, int32_t originRegion) {
    std::string name = ShipNameAt(PresentationDice(ShipNameCount()) - 1);
    const TRegionCmn* rc = lanesRecord(sim, originRegion);
    const TFaction* owner = rc ? rc->Owner : nullptr;
    if (!owner) return name;
    // The owner's commerce ships, in proportion to their pools.
    std::vector<const TUnitDef*> defs;
    std::vector<int32_t> weights;
    const TDoubleList& pool = owner->ForcePool;
    for (int32_t i = 0; i < pool.Count(); ++i) {
        const TUnitDef* def = UnitDefs().At(pool.Keys.Items(i));
        if (!def || pool.Values.Items(i) <= 0) continue;
        const TModel* first = def->ModelCounts.Count() > 0 ? def->GetFirstModel() : nullptr;
        // The attribute counts on either the first model or the unit definition itself.
        if (!(first && first->HasAttribute("*CommerceShip*")) &&
            !def->HasAttribute("*CommerceShip*"))
            continue;
        // Both lists grow together, so an index drawn from the weights is valid for the
        // definitions.
        defs.push_back(def);
        weights.push_back(pool.Values.Items(i));
    }
    const int32_t pick = PresentationWeightedPick(weights);
    if (pick < 0) return name;
    const TUnitDef* ship = defs[static_cast<size_t>(pick)];
    const TModel* model = ship->ModelCounts.Count() > 0 ? ship->GetFirstModel() : nullptr;
    if (!model || model->CustomNames.Count() == 0) return name;
    return model->CustomNames.Values[PresentationDice(model->CustomNames.Count()) - 1];
}

std::string TOrbLanes::TrainName(const TGameSim& sim, int32_t origin, int32_t destination) {
    const std::string o = lanesPlaceName(sim, origin);
    const std::string d = lanesPlaceName(sim, destination);
    switch (PresentationDice(3)) {
        case 1:
            return d + " Express";
        case 2:
            return o + " - " + d + " Rail Company";
        default:
            return o + " Bullet";
    }
}

std::string TOrbLanes::DrawCargo() {
    const TMerchandises* mercs = GameDB().Merchandises.get();
    if (!mercs) return {};
    // One weight per merchandise, in table order, so the drawn index is also the table index.
    // Null, untradable and immaterial entries keep weight 0 and cannot be drawn, which is why the
    // result is used below without a null check.
    std::vector<int32_t> weights(static_cast<size_t>(mercs->Count()), 0);
    for (int32_t i = 0; i < mercs->Count(); ++i) {
        const TMerchandise* m = mercs->At(i);
        if (m && m->CanTrade && !m->Immaterial)
            weights[static_cast<size_t>(i)] = lanesCargoWeight(m->Kind);
    }
    const int32_t pick = PresentationWeightedPick(weights);
    return pick < 0 ? std::string() : mercs->At(pick)->Name;
}

void TOrbLanes::Update(TGameSim& sim, const TRenderInfos& view) {
    if (!GameStates().IsInAnyLever()) return;
    // Runs before the period test, so that only spawning is limited to certain frames.
    Engine.Update(view);
    const int32_t frame = view.FrameCount;
    if (frame % LaneSpawnPeriod != 0 || !Engine.CanSpawn()) return;
    // At the cap one vehicle is removed first, even if no new one follows because a later step
    // returns.
    if (Engine.Count() >= LaneEngineCap) Engine.RemoveOne(true);
    if (!sim.RegionCmns || !sim.PlayerFaction) return;

    // The regions in view that may send a vehicle now, by their trade.
    std::vector<int32_t> regions, weights;
    for (const int32_t r : sim.VisibleRegions) {
        if (r < 0 || r >= static_cast<int32_t>(LastDeparture.size())) continue;
        const TRegionCmn* rc = lanesRecord(sim, r);
        if (!rc || !sim.PlayerFaction->IsRegionExplored(r)) continue;
        // A region that sent a vehicle at frame f can send again from f + LaneRegionPause + 1. The
        // sum is made in 64 bits so that it cannot overflow.
        if (static_cast<int64_t>(LastDeparture[static_cast<size_t>(r)]) + LaneRegionPause >= frame)
            continue;
        const int64_t trade = static_cast<int64_t>(rc->LaneTraffic) + rc->RailLaneTraffic;
        if (trade <= 0) continue;
        regions.push_back(r);
        // The cap limits how far a busy region outweighs the others, and makes the 64-bit sum fit
        // the weight.
        weights.push_back(static_cast<int32_t>(std::min<int64_t>(trade, LaneRegionWeightCap)));
    }
    const int32_t pickedRegion = PresentationWeightedPick(weights);
    if (pickedRegion < 0) return;
    const int32_t region = regions[static_cast<size_t>(pickedRegion)];
    // Stamped before a lane is chosen, so a region without a usable lane also waits out the pause
    // instead of being drawn again at once.
    LastDeparture[static_cast<size_t>(region)] = frame;

    const TRegionCmn& rc = *lanesRecord(sim, region);
    // With lanes both ways, LaneIncomingOdds is the percentage of incoming picks. With only one
    // kind present, that kind is taken whatever the roll.
    const bool incoming = rc.LanesIn.Count() > 0 &&
                          (PresentationDice(100) <= LaneIncomingOdds || rc.LanesOut.Count() == 0);
    const TIntList& lanes = incoming ? rc.LanesIn : rc.LanesOut;
    if (lanes.Count() == 0) return;
    const int32_t lane = lanes.Items(PresentationDice(lanes.Count()) - 1);
    const TListCoo* points = lanesPolyline(lane);
    if (!points || points->Count() == 0) return;

    // An incoming lane is walked backwards, so the vehicle always leaves
    // the region that sent it.
    auto walk = std::make_unique<TSplineEquation>(incoming, *points);
    TRegionDefs& map = RegionDefs();
    // Only a lane of kind 0 carries a ship; other kinds, and lanes outside the kind table, get a
    // train.
    const bool ship = map.LaneKinds.Count() > lane && lane >= 0 && map.LaneKinds.Items(lane) == 0;
    // The start point is read from the walk here, so the spawn must come before the walk is moved
    // into the vehicle.
    TParticle* vehicle = Engine.SpawnParticle(ship ? LaneShipDef : LaneTrainDef, LaneDepth, 0, 0,
                                              walk->StartY, walk->StartX, -2);
    if (!vehicle) return;
    vehicle->Heading = 0;
    vehicle->Speed = 1.0f;
    vehicle->SetOwnTrajectory(std::move(walk));
    // Origin and destination belong to the lane, not to the direction of travel, so on an incoming
    // lane the names still follow the lane's own origin.
    const int32_t origin = map.GetSeaLaneOrigin(lane);
    if (ship) {
        vehicle->Text1 = ShipName(sim, origin);
        vehicle->Text2 = DrawCargo();
    } else {
        vehicle->Text1 = TrainName(sim, origin, map.GetSeaLaneDestination(lane));
        vehicle->Text2.clear();
    }
}
