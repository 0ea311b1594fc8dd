// A unit's movement costs, the regions barred to it and its paths; its
// power and strength; the construction of its elements; and the supplies
// that its elements hold, which the unit moves between them.
//
// The move-cost cache keeps the first answer of a turn for each step, from
// the moment the game is wholly read. Its
// key holds the two region UIDs whole (64 bits) and the two things that
// change the answer besides them: whether crossings were asked, and
// whether the AI's planning terms (landing and crossing strength tests)
// were part of it, so that the AI's answers never reach another caller.
#include <algorithm>
#include <cmath>

#include "factions/UAIFactionGuide.h"
#include "factions/UFaction.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "forces/USupplyTable.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

// Prices a unit's steps and finds its routes, then reports on its strength, construction and
// supplies from the elements it holds. PathExists and MarkOutOfReach lend GetNodeCost to the
// faction's path finder; GetNodeCost applies the AI's limits on a region and passes what remains
// to GetMoveCost, which asks the element picked by GetMoveSubUnit. The planning limits come from
// one global context, so GetNodeCost prices a step differently while the AI runs. Refusals leave a
// reason code on the unit's group. Several supply questions work on a table loaded from the
// elements and then store it back, so asking can shift stocks between elements.
TAIPathContext& AIPathContext() {
    return plat::Global<TAIPathContext>();
}

namespace {

// The fields stay apart only for non-negative UIDs: `to` then fills bits 2 to 32 and `from` bits
// 33 to 63. A negative `to` would reach into bit 33, which is why GetMoveCost keeps no answers for
// negative regions. From 3 to 5 with crossings and without strength terms gives 3 * 2^33 + 20 + 2.
uint64_t unitMoveKey(int32_t from, int32_t to, bool crossings, bool strength) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 33) |
           (static_cast<uint64_t>(static_cast<uint32_t>(to)) << 2) |
           (static_cast<uint64_t>(crossings) << 1) | static_cast<uint64_t>(strength);
}

// Answers are kept only while a turn is resolved on a whole game. The host
// is already busy while it reads the host file, and groups work out their
// path costs as their faction's block is read: those answers come from a
// half-read game (cohesion not yet read, factions and treaties further on
// in the file missing) and would otherwise stand for the whole turn.
bool unitMoveKeepsAnswers() {
    TGameSim* g = GameSim();
    return g && g->HostRunning && !g->Loading;
}

// The AI's values of the faction's record of the region; the defaults
// without a record.
const TRegion::TAIValues& unitMoveAIValues(TFaction* f, int32_t region) {
    // Static, because the function returns a reference that must stay valid after the call when
    // there is no record.
    static const TRegion::TAIValues none;
    const TRegion* r = f ? f->Regions.Fetch(region, false) : nullptr;
    return r ? r->AIValues() : none;
}
// The enemy strength the AI sees in the region.
int32_t unitMoveEnemyStrength(TFaction* f, int32_t region) {
    return unitMoveAIValues(f, region).AIOppPower;
}

// The strength test of a landing or a crossing: an enemy stronger than the
// group makes the step impassable, one up to `near` or `far` times its
// strength multiplies it.
int32_t unitMoveStrengthTest(int32_t cost, int32_t power, int32_t enemy, int32_t near,
                             int32_t far) {
    if (power < enemy) return ImpassableCost;
    // The products are taken in 64 bits and capped, so neither doubling the enemy nor multiplying
    // a large cost can overflow. With cost 4, enemy 10, near 5 and far 3, power 9 is impassable,
    // 10 to 19 costs 20, 20 to 29 costs 12, and from 30 on the cost stays 4. An enemy of 0 leaves
    // the cost alone.
    if (power < 2 * static_cast<int64_t>(enemy))
        return static_cast<int32_t>(
            std::min<int64_t>(static_cast<int64_t>(near) * cost, ImpassableCost));
    if (power < 3 * static_cast<int64_t>(enemy))
        return static_cast<int32_t>(
            std::min<int64_t>(static_cast<int64_t>(far) * cost, ImpassableCost));
    return cost;
}

// A naval group that cannot carry the elements unable to move on the
// terrain of its region.
bool unitMoveOverloaded(TGroup& g) {
    const TRegionDef* def = RegionDefs().At(g.StartSubSpace);
    // Without a region or terrain definition the group counts as not overloaded, so gaps in the
    // data add no penalty.
    if (!def) return false;
    const int32_t terrain = def->GetTerrainType();
    const TTerrainDef* t = TerrainDefs().Get(terrain);
    if (!t || t->Kind != 1) return false;
    return !g.CanCarryOwnOnTerrain(terrain);
}

// A percentage of normal use; a unit without a group uses supplies at the full 100.
int32_t unitSupplyUseRate(TGroup* g) {
    return g ? g->GetSupplyUseRate() : 100;
}

// The faction the unit moves for: its group's.
TFaction* unitMoveFaction(const TUnit& u) {
    TGroup* g = u.GetGroup();
    TFaction* f = g ? g->GetFaction() : nullptr;
    return f ? f : u.GetFaction();
}

// Admits the types 0, 1 and 2 and logs anything else under the caller's name in `where`. The
// callers turn a refusal into 0 or false before any stock is read or changed.
bool unitSupplyTypeKnown(const char* where, int32_t type) {
    if (type >= 0 && type <= 2) return true;
    AddToLog({where, "Unknown supply type", type}, lsError, loPadFirst, MainChannel);
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Move state and the moving element

void TUnit::ResetMove() {
    // -1 stands for no target, since 0 can be a region. The saved pair is left alone, so a
    // RestoreMove after this still brings back the last saved move.
    MoveDays = 0;
    MoveTarget = -1;
    PrevMoveDays = 0;
    PrevMoveTarget = -1;
}

// There is a single save slot: a second SaveMove before RestoreMove overwrites the first. The Prev
// fields are not part of it.
void TUnit::SaveMove() {
    SavedMoveDays = MoveDays;
    SavedMoveTarget = MoveTarget;
}

void TUnit::RestoreMove() {
    MoveDays = SavedMoveDays;
    MoveTarget = SavedMoveTarget;
}

// Picks the element with the lowest move ratio, as the slowest sets the pace. Equal ratios are
// settled by the higher MoveTypePriority, and a full tie keeps the earlier element. With ratio 80,
// then 60 of move type 1 (rank 30), then 60 of move type 3 (rank 85), the third is chosen.
TSubUnit* TUnit::GetMoveSubUnit() const {
    if (subUnits_.empty()) {
        AddToLog({"TUnit.GetMoveSubUnit", "no SU in unit", UID, Name}, lsError, loPadFirst,
                 MainChannel);
        return nullptr;
    }
    // The fallback for a unit made up of lone leaders, which the loop skips; thanks to it the
    // result is null only for a unit without elements.
    TSubUnit* best = subUnits_.front().get();
    TSubUnit* chosen = nullptr;
    int32_t bestRatio = 0, bestRank = -1;
    for (const auto& e : subUnits_) {
        if (e->IsLoneLeader()) continue;
        const int32_t ratio = e->GetMoveRatio();
        const int32_t rank = MoveTypePriority(e->GetMoveType());
        if (!chosen || ratio < bestRatio || (ratio == bestRatio && rank > bestRank)) {
            chosen = e.get();
            bestRatio = ratio;
            bestRank = rank;
        }
    }
    return chosen ? chosen : best;
}

int32_t TUnit::GetMoveType() const {
    TSubUnit* e = GetMoveSubUnit();
    return e ? e->GetMoveType() : 2;
}

// A unit in construction cannot move, hence 0. Unlike GetMoveSubUnit this counts leaders too, and
// the result never exceeds 100, which is also the answer for a unit without elements.
int32_t TUnit::GetMinMoveRatio() const {
    if (IsBuilding()) return 0;
    int32_t r = 100;
    for (const auto& e : subUnits_) r = std::min(r, e->GetMoveRatio());
    return r;
}

// ---------------------------------------------------------------------------
// Terrain bonus

int32_t TUnit::CalcTerrainMoveBonus(int32_t terrain) const {
    // One slot for each ability family: abilities of the same family do not add up across the
    // elements, only the one with the highest effective level counts, while different families are
    // summed.
    std::array<TAbiSubU*, AbiFamilyCount> best{};
    std::vector<TAbiSubU*> own;
    for (const auto& e : subUnits_) {
        e->GetAbilities(1, 1, true, own);
        for (TAbiSubU* a : own) {
            const TAbiDef* def = a->Definition;
            if (!def || !def->MatchesListParam0(terrain)) continue;
            // The family indexes the array below, so a value out of range has to be dropped here.
            if (def->Family < 0 || def->Family >= AbiFamilyCount) continue;
            TAbiSubU*& slot = best[static_cast<size_t>(def->Family)];
            if (!slot || a->EffectiveLevel > slot->EffectiveLevel) slot = a;
        }
    }
    int64_t sum = 0;
    // Each level above the first adds 5. A family with Params[0] of 20 at level 3 gives 30,
    // another with 10 at level 1 gives 10, and the unit's bonus is 40. Definition needs no test
    // here, as only abilities that have one reach a slot.
    for (TAbiSubU* a : best)
        if (a) sum += a->Definition->Params[0] + (a->EffectiveLevel - 1) * 5;
    return Saturate32(sum);
}

int32_t TUnit::GetTerrainMoveBonus(int32_t terrain) {
    if (terrain < 0) return 0;
    // Grows the cache to the full terrain count at once, so that asking for terrains in rising
    // order does not resize it each time. New slots hold INT32_MIN, which means not yet worked
    // out; 0 could not serve, being a valid bonus.
    if (terrain >= static_cast<int32_t>(terrainMoveBonus_.size()))
        terrainMoveBonus_.resize(static_cast<size_t>(std::max(terrain + 1, TerrainDefs().Count())),
                                 INT32_MIN);
    int32_t& slot = terrainMoveBonus_[static_cast<size_t>(terrain)];
    if (slot == INT32_MIN) slot = CalcTerrainMoveBonus(terrain);
    return slot;
}

// GetTerrainMoveBonus goes on returning a kept value until this runs, so it belongs after a change
// to the elements or their abilities. The elements' own caches are cleared as well, because the
// unit's bonus is built from their abilities.
void TUnit::ResetTerrainCache() {
    std::fill(terrainMoveBonus_.begin(), terrainMoveBonus_.end(), INT32_MIN);
    for (const auto& e : subUnits_) e->ClearTerrainAbiCache();
}

// ---------------------------------------------------------------------------
// Barred regions

bool TUnit::IsRegionBarred(int32_t region) const {
    // A unit led by a transport element is never barred; this comes before the block state and the
    // access ban, so neither applies to it.
    if (!subUnits_.empty() && subUnits_.front()->TransportElement) return false;
    TGameSim* game = GameSim();
    const TRegionCmn* rec =
        game && game->RegionCmns && region >= 0 && region < game->RegionCmns->Count()
            ? game->RegionCmns->Get(region)
            : nullptr;
    // A blocked region stops everyone else, whatever the faction's access. This is the only
    // refusal in this method that leaves a reason (7) on the group.
    if (rec && rec->BlockState != 0) {
        if (group_) group_->MoveFailReason = 7;
        return true;
    }
    TFaction* f = unitMoveFaction(*this);
    if (!f) return false;
    const bool naval = GetModelType() == 2;
    const bool lone = IsLoneLeader();
    // Ban 0 means free access. Anything else bars the region unless one of the exceptions below
    // softens it.
    if (f->GetRegionAccessBan(region, naval, lone) == 0) return false;
    const bool landRegion = RegionDefs().IsLand(region);
    bool canal = false;
    if (rec)
        canal = std::any_of(rec->Structures.begin(), rec->Structures.end(),
                            [](const TStructure* s) { return s && s->HasAttribute("*Is_Canal*"); });
    const bool navalGroup = group_ && group_->GetKind() == 2;
    // Two cases soften a ban: a lone leader or a naval group entering a land region with a canal,
    // and a unit of model type 0 entering a non-land region while its group has the river order.
    const bool soft =
        ((lone || navalGroup) && landRegion && canal) ||
        (!landRegion && GetModelType() == 0 && group_ && group_->HasSpecOrder(soRiver));
    if (!soft) return true;
    // Even a softened ban holds where the faction's own record shows enemy control. Without a
    // record nothing speaks against entry, so the region is open.
    TRegion* own = f->Regions.Fetch(region, false);
    return own && own->IsEnemyControlled(false, true);
}

// The bar is tested first, so a blocked region keeps its reason 7 instead of the general 3 or 4
// set at the end.
bool TUnit::CanEnterRegion(int32_t region, bool groupMove) {
    if (IsRegionBarred(region)) return false;
    if (subUnits_.empty()) return false;
    const TRegionDef* def = RegionDefs().At(region);
    if (!def) return false;
    // The last element speaks for the whole unit; GetMoveCost looks at the same one to recognise
    // land units in a naval group.
    TSubUnit* last = subUnits_.back().get();
    if (last->GetDayCost(region, def->GetTerrainType(), groupMove, -1) < ImpassableCost)
        return true;
    // A region with no passable cost for a naval element can still be entered if it has a harbor
    // of the unit's faction or of a friend.
    if (last->GetModelType() == 2) {
        const TRegionCmn* rec =
            GameSim() && GameSim()->RegionCmns ? GameSim()->RegionCmns->Get(region) : nullptr;
        TFaction* f = unitMoveFaction(*this);
        if (rec && f)
            for (const TStructure* s : rec->Structures)
                if (s && s->IsHarbor() &&
                    (s->FactionUID == f->GetUID() || f->IsFriendByUID(s->FactionUID)))
                    return true;
    }
    // Reason 3 is a naval unit refused by a non-land region, 4 is any other refusal on cost.
    // GetMoveCost uses the same pair.
    if (group_)
        group_->MoveFailReason = GetModelType() == 2 && !RegionDefs().IsLand(region) ? 3 : 4;
    return false;
}

// ---------------------------------------------------------------------------
// Move costs

int32_t TUnit::GetMoveCost(int32_t from, int32_t to, bool useCrossings) {
    const TAIPathContext& ai = AIPathContext();
    // The AI's strength terms only enter land steps while the AI plans, and
    // not while it ignores enemy strength. They are the only difference the
    // AI makes here, so they alone part the kept answers: an answer priced
    // without them must not stand for one priced with them.
    const bool strengthTerms = ai.Running && !ai.IgnoreStrength && group_ && group_->GetKind() == 0;
    const uint64_t key = unitMoveKey(from, to, useCrossings, strengthTerms);
    // Regions of -1 can arrive from the path finder's callback when a node is null. They are
    // priced but not kept, as the key is only unique for non-negative UIDs.
    const bool cacheable = from >= 0 && to >= 0 && unitMoveKeepsAnswers();
    if (cacheable) {
        auto it = moveCostCache_.find(key);
        if (it != moveCostCache_.end()) return it->second;
    }
    int32_t result = ImpassableCost;
    // Every later exit goes through this, so refusals are kept as well as real costs and a
    // repeated question skips the whole calculation.
    auto keep = [&](int32_t value) {
        if (cacheable) moveCostCache_.emplace(key, value);
        return value;
    };
    if (subUnits_.empty()) {
        AddToLog({"TUnit.GetMoveCost(1)", "Unit (UID, Name):", UID, Name, "no SU in unit"},
                 lsWarning, loPadFirst, MainChannel);
        return keep(ImpassableCost);
    }
    if (!group_) {
        // A unit without group during a turn is a flaw of the game's data,
        // not a reason to stop the program.
        AddToLog({"TUnit.GetMoveCost(2)", "Unit (UID, Name):", UID, Name, "has no parent group"},
                 lsError, loPadFirst, MainChannel);
        return keep(ImpassableCost);
    }
    // A land unit carried by a naval group must not hold it back: it reports the lowest cost, 1,
    // and leaves the price to the naval units. This comes before the bar test, so a region barred
    // to the carried unit does not stop the group through it.
    const bool landInNaval = subUnits_.back()->GetModelType() == 0 && group_->GetKind() == 2;
    if (landInNaval) return keep(1);
    // Only the carried group moves at the carrier's pace; the carrier pays
    // its own way.
    if (group_->LinkedGroupUID != -1) {
        // A carried group's step is limited by the length of the turn: 5 when a turn has 7 days, 3
        // when it has 4.
        const int32_t state = group_->GetTransportState();
        if (state == 5 || state == 6) return keep(std::min(Calendar().DaysPerTurn - 1, 5));
    }
    // IsRegionBarred may set the fail reason on the group, which is known to exist from here on.
    if (IsRegionBarred(to)) return keep(ImpassableCost);
    int step = 10;
    result = Guarded(
        "TUnit.GetMoveCost (FullDebug)", step, result,
        [&]() -> int32_t {
            int32_t r = 1;
            const TTerrainDef* crossing =
                useCrossings ? RegionDefs().GetCrossing(from, to) : nullptr;
            // Not null in practice, because a unit without elements has already left above; the
            // crossing branch relies on that when it uses the mover without a test.
            TSubUnit* mover = GetMoveSubUnit();
            int32_t g = mover ? mover->GetMoveCost(from, to) : ImpassableCost;
            step = 20;
            TFaction* f = unitMoveFaction(*this);
            // The stack's power is worked out only for the computer player's
            // strength terms, which alone read it.
            const int32_t power = strengthTerms ? group_->GetPower() : 0;
            // A landing from water weighs heavier than a crossing: factors 5 and 3 here, 4 and 2
            // below. A step that is both takes both tests, each on its own part of the cost.
            if (strengthTerms && RegionDefs().IsWater(from) && RegionDefs().IsLand(to))
                g = unitMoveStrengthTest(g, power, unitMoveEnemyStrength(f, to), 5, 3);
            step = 30;
            if (crossing) {
                const int32_t h = mover->GetCrossingCost(crossing->UID, from, to);
                // Both the terrain and the crossing must be passable; a cheap crossing does not
                // make up for impassable ground.
                if (g >= ImpassableCost || h >= ImpassableCost) {
                    group_->MoveFailReason = GetModelType() == 2 ? 3 : 4;
                    return ImpassableCost;
                }
                int32_t hh = h;
                // A crossing that costs nothing is exempt from the strength test, so enemy
                // strength cannot close it.
                if (strengthTerms && h > 0 && h < ImpassableCost)
                    hh = unitMoveStrengthTest(h, power, unitMoveEnemyStrength(f, to), 4, 2);
                step = 40;
                // With a move cost of 3 and a crossing of 2 against a near enemy, the step costs 3
                // + 4 * 2 = 11. The sum is taken in 64 bits and held between 1 and ImpassableCost,
                // so two large parts cannot wrap round.
                return static_cast<int32_t>(
                    std::min<int64_t>(ImpassableCost, std::max<int64_t>(1, int64_t{g} + hh)));
            }
            step = 50;
            r = g;
            if (r >= ImpassableCost) {
                group_->MoveFailReason = GetModelType() == 2 && !RegionDefs().IsLand(to) ? 3 : 4;
            } else if (group_->GetKind() == 2 && unitMoveOverloaded(*group_)) {
                // An overloaded naval group pays double, so 3 becomes 6. This applies only to
                // steps without a crossing, as the branch above has already returned.
                r = std::min(ImpassableCost, RoundHalfEven(200.0 * r / 100.0));
            }
            return r;
        },
        Settings().FullDebug ? 2 : 0);
    return keep(std::min(result, ImpassableCost));
}

// The cost callback for the path finder: the price of entering `n` from `a`. The first branch that
// applies decides alone, so the order of the tests matters; a land region under avoidance, for
// example, is not looked up in the allowed lists.
int32_t TUnit::GetNodeCost(int32_t a, int32_t n) {
    const TAIPathContext& ai = AIPathContext();
    TFaction* f = unitMoveFaction(*this);
    int32_t cost;
    // The target and the unit's own region are exempt, otherwise a group could neither attack a
    // strongly held target nor leave a threatened place.
    const bool avoid = ai.Running && !ai.IgnoreStrength && !ai.AvoidanceOff &&
                       n != ai.TargetRegion && n != StartSubSpace;
    const int32_t power = group_ ? group_->GetPower() : 0;
    if (avoid && RegionDefs().IsLand(n)) {
        // The threat on the region less what already garrisons it.
        const TRegion::TAIValues& v = unitMoveAIValues(f, n);
        // With a threat of 50 and a garrison worth 20 the margin is 30: power 29 is kept out,
        // power 30 may pass.
        const int32_t margin = Saturate32(int64_t{v.AIThreat} - v.AIGarrisonVal);
        TRegion* rec = f ? f->Regions.Fetch(n, false) : nullptr;
        if (power < margin)
            cost = ImpassableCost;
        else if (group_ && group_->IsSupportOnly() &&
                 Settings().aiMCThresholdSupportMove >= (rec ? rec->Control : 0))
            cost = ImpassableCost;
        else
            cost = GetMoveCost(a, n, true);
    } else if (ai.Running && group_ && group_->GetKind() == 0 &&
               !TAIPathContext::allowed(ai.LandAllowed, n)) {
        cost = ImpassableCost;
    } else if (ai.Running && !TAIPathContext::allowed(ai.AllAllowed, n)) {
        cost = ImpassableCost;
    } else if (avoid && !subUnits_.empty() && group_ &&
               (group_->GetKind() == 2 || group_->HasSpecOrder(soRiver))) {
        // On the water or a river the enemy strength is compared directly, with no allowance for a
        // garrison and no multiplier: equal power is enough to pass.
        cost = power < unitMoveEnemyStrength(f, n) ? ImpassableCost : GetMoveCost(a, n, true);
    } else if (!subUnits_.empty() && subUnits_.front()->TransportElement && f) {
        // The list is worked out on demand, when the region lies beyond its present size. A
        // transport element may then enter only the faction's free move regions.
        if (n >= static_cast<int32_t>(f->FreeMoveRegions.size())) f->CalcFreeMoveRegions();
        cost = f->IsFreeMoveRegion(n) ? GetMoveCost(a, n, true) : ImpassableCost;
    } else {
        cost = GetMoveCost(a, n, true);
    }
    if (ai.Running && Settings().aiLocalInterestMoveCost && f) {
        // Interest is a percentage that divides the cost: 4 becomes 8 at interest 50 and stays 4
        // at 100. Interest of 1 or less closes the region, which also keeps the division away from
        // zero.
        const int32_t interest = f->AIGuide.GetInterest(n);
        if (interest <= 1)
            cost = ImpassableCost;
        else if (interest != 100)
            cost = static_cast<int32_t>(
                std::min<int64_t>(ImpassableCost, static_cast<int64_t>(cost) * 100 / interest));
    }
    return cost;
}

// Both regions are checked before the path is touched, so an unknown region leaves the caller's
// list as it was. A route to the unit's own place succeeds with that one region in it.
bool TUnit::PathExists(int32_t from, int32_t to, bool flag, TIntList* path) {
    if (!RegionDefs().At(to)) {
        AddToLog({"TUnit.PathExists", "Unit (UID, Name):", UID, Name,
                  "Target region not found, check is really a region", to},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    if (!RegionDefs().At(from)) {
        AddToLog({"TUnit.PathExists", "Unit (UID, Name):", UID, Name,
                  "Origin region not found, check is really a region", from},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    if (from == to) {
        if (path) {
            path->Clear();
            path->Add(from);
        }
        return true;
    }
    TFaction* f = unitMoveFaction(*this);
    if (!f) return false;
    TIntList own;
    TIntList& route = path ? *path : own;
    route.Clear();
    TPathFinder& finder = f->GetPathFinder();
    // The finder belongs to the faction and is shared by its units. Its callback is put aside and
    // restored after the search; otherwise later searches would be priced for this unit, through a
    // pointer that may no longer be valid.
    TPathCostEvent previous = finder.OnGetCost;
    finder.OnGetCost = [this](TPathNode* a, TPathNode* b) {
        return GetNodeCost(a ? a->UID : -1, b ? b->UID : -1);
    };
    const bool found = finder.Find(from, to, route, true, flag);
    finder.OnGetCost = std::move(previous);
    return found;
}

// False means that nothing could be worked out, and for a missing faction or origin the list is
// empty, so callers must check the result before indexing it.
bool TUnit::MarkOutOfReach(int32_t from, std::vector<uint8_t>& outOfReach) {
    outOfReach.clear();
    TFaction* f = unitMoveFaction(*this);
    if (!f || !RegionDefs().At(from)) return false;
    TPathFinder& finder = f->GetPathFinder();
    TPathCostEvent previous = finder.OnGetCost;
    finder.OnGetCost = [this](TPathNode* a, TPathNode* b) {
        return GetNodeCost(a ? a->UID : -1, b ? b->UID : -1);
    };
    const bool known = finder.MarkOutOfReach(from, outOfReach, true);
    finder.OnGetCost = std::move(previous);
    return known;
}

// ---------------------------------------------------------------------------
// Power and strength

int32_t TUnit::CalcDefPower() const {
    const TUnitDef* def = GetUnitDef();
    if (!def) return 0;
    double sum = 0;
    for (int32_t i = 0; i < def->ModelCounts.Count(); ++i)
        if (const TModel* m = Models().Find(def->ModelCounts.Keys.Items(i)))
            sum += def->ModelCounts.Values.Items(i) * m->GetCombatPower();
    // Rounded once, after the sum, with halves going to the even number: 6.5 gives 6 and 7.5 gives
    // 8. Models that are not found add nothing.
    return RoundHalfEven(sum);
}

// Measures the hits against the elements present, or with `byDefinition` against the unit's full
// definition, where lost elements lower the result. Two elements with 5 of 10 hits each give 50;
// against a definition of 40 they give 25.
int32_t TUnit::GetHitsPercent(bool byDefinition) const {
    if (subUnits_.empty()) return 0;
    int64_t hits = 0, maximum = 0;
    for (const auto& e : subUnits_) {
        hits += e->Hits;
        if (const TModel* m = e->GetModel()) maximum += m->Hits;
    }
    if (byDefinition) maximum = GetDefMaxHits();
    return std::clamp(
        RoundHalfEven(static_cast<double>(hits) / std::max<int64_t>(1, maximum) * 100.0), 0, 100);
}

int32_t TUnit::GetStrengthPercent(bool minimum) const {
    const int32_t hits = GetHitsPercent(false);
    if (!Settings().rulCohesion) return hits;
    const int32_t coh = GetCohesionPercent();
    // Hits of 80 and cohesion of 45 give 45 as the minimum, or 62 as the average, since 62.5
    // rounds to the even number.
    return minimum ? std::min(hits, coh) : RoundHalfEven((hits + coh) / 2.0);
}

// ---------------------------------------------------------------------------
// Construction

bool TUnit::CompleteBuild() {
    // True only in the call that finishes the last element. If one of two elements is ready, it is
    // completed and the call returns false; the call that completes the second returns true, and
    // later calls return false again.
    bool completed = false, pending = false;
    for (const auto& e : subUnits_) {
        if (e->BuildFlag != 1) continue;
        const int32_t ready = e->GetModelType() == 2 ? 75 : 50;
        if (e->GetCohesionPercent(false) >= ready) {
            e->BuildFlag = 0;
            e->RefitFlag = 0;
            e->SetHits(e->MaxHits());
            completed = true;
        } else {
            pending = true;
        }
    }
    return completed && !pending;
}

int32_t TUnit::GetBuildTimeLeft() const {
    int32_t most = 0;
    for (const auto& e : subUnits_) {
        if (e->IsLeader()) continue;
        const int32_t lack =
            e->BuildFlag == 1 ? std::max(0, e->GetReadyCohesion() - e->GetCohesion()) : 0;
        // Nothing lacking, nothing to wait for: the regain (a walk of the
        // stack's and region's facts) is asked only of elements in the making.
        if (lack == 0) continue;
        // Elements are built side by side, so the slowest decides, not the sum. A lack of 12 at a
        // regain of 4 takes 3. The floor of 0.1 avoids a division by zero and turns a standstill
        // into a long but finite time: 12 becomes 120.
        most = std::max(most, RoundHalfEven(lack / std::max(e->GetCohesionRegain(), 0.1)));
    }
    return most;
}

int32_t TUnit::GetBuildPercent() const {
    if (subUnits_.empty() || !IsBuilding()) return 100;
    double ratio = 1.0;
    for (const auto& e : subUnits_) {
        if (e->BuildFlag != 1) continue;
        const double r = static_cast<double>(e->GetCohesion()) / std::max(1, e->GetReadyCohesion());
        // The element furthest behind stands for the unit: at 10 of 40 and 30 of 40 the answer is
        // 25.
        if (r < ratio) ratio = r;
    }
    return RoundHalfEven(100.0 * ratio);
}

double TUnit::GetAverageBuildRate() const {
    if (subUnits_.empty() || IsLoneLeader()) return 0;
    double sum = 0;
    for (const auto& e : subUnits_) sum += e->GetCohesionRegain();
    const int32_t n = Count() - (HasLeader() ? 1 : 0);
    return n > 0 ? sum / n : 0;
}

// ---------------------------------------------------------------------------
// Supplies

int32_t TUnit::AddSupplies(int32_t type, int32_t points) {
    if (!unitSupplyTypeKnown("TUnit.AddSupplies", type)) return 0;
    int32_t given = 0;
    while (given < points) {
        bool any = false;
        for (const auto& e : subUnits_) {
            if (given >= points) break;
            if (e->GetStock(type) < e->GetStorage(type)) {
                e->SetStock(type, e->GetStock(type) + 1);
                ++given;
                any = true;
            }
        }
        if (!any) break;
    }
    return given;
}

// The mirror of AddSupplies: one point per element and round. Taking 4 from stocks of 1 and 4
// removes 1 and 3. The result falls short of `points` when the unit runs dry.
int32_t TUnit::RemoveSupplies(int32_t type, int32_t points) {
    if (!unitSupplyTypeKnown("TUnit.RemoveSupplies", type)) return 0;
    int32_t taken = 0;
    while (taken < points) {
        bool any = false;
        for (const auto& e : subUnits_) {
            if (taken >= points) break;
            if (e->GetStock(type) > 0) {
                e->SetStock(type, e->GetStock(type) - 1);
                ++taken;
                any = true;
            }
        }
        if (!any) break;
    }
    return taken;
}

namespace {

// The unit's needs read once into a one-row supply table, its stocks
// loaded: the unit balances, measures and pays through the same moves as a
// phase's table; Store writes the stocks back.
struct TUnitSupply {
    // Must stay declared before Row: members are initialised in this order, and Row's initialiser
    // already calls AddUnit on the table.
    TSupplyTable Table;
    uint32_t Row;
    TUnitSupply(TUnit& unit, int32_t rate) : Row(Table.AddUnit(unit, rate)) { Table.Load(Row); }
    // Nothing calls this by itself; a caller that leaves it out loses the changes made in the
    // table.
    void Store() const { Table.Store(Row); }
};

}  // namespace

void TUnit::BalanceSupplies() {
    if (subUnits_.empty()) return;
    TUnitSupply s(*this, 100);
    s.Table.Balance(s.Row);
    s.Store();
}

// Stock less need, so a negative result is a shortage. Without `balanceFirst` it only reads: a
// stock of 30 and a usage of 20 at a use rate of 50 leave 20. With it, the table's stocks are
// written back to the elements.
int32_t TUnit::GetSupExcess(int32_t type, bool balanceFirst) {
    if (!unitSupplyTypeKnown("TUnit.GetSupExcess", type)) return 0;
    if (!balanceFirst) {
        int64_t stock = 0, usage = 0;
        for (const auto& e : subUnits_) {
            stock += e->GetStock(type);
            usage += e->GetRoundedUsage(type);
        }
        return Saturate32(
            stock - RoundHalfEven(static_cast<double>(usage) * unitSupplyUseRate(group_) / 100.0));
    }
    TUnitSupply s(*this, unitSupplyUseRate(group_));
    const int32_t excess = s.Table.Excess(s.Row, type);
    s.Store();
    return excess;
}

int32_t TUnit::GetSupFreeStorage(int32_t type) {
    if (!unitSupplyTypeKnown("TUnit.GetSupFreeStorage", type)) return 0;
    TUnitSupply s(*this, 100);
    const int32_t free = s.Table.FreeStorage(s.Row, type);
    s.Store();
    return free;
}

int32_t TUnit::GetSupplyPercent(int32_t type) const {
    if (!unitSupplyTypeKnown("TUnit.GetSupplyPercent", type)) return 0;
    const int64_t stock = GetTotalCurrentSupplies(type), storage = GetTotalSuppliesStorage(type);
    // A unit with no storage for the type counts as full; this also avoids dividing by zero.
    if (storage <= 0) return 100;
    return RoundHalfEven(static_cast<double>(stock) / storage * 100.0);
}

// Each element must be full by itself; a surplus in one does not cover another, which is why
// balancing first can change the answer. A unit without elements counts as fully supplied.
bool TUnit::IsFullySupplied(int32_t type, bool balanceFirst) {
    if (!unitSupplyTypeKnown("TUnit.IsFullySupplied", type)) return false;
    if (balanceFirst) BalanceSupplies();
    return std::all_of(subUnits_.begin(), subUnits_.end(),
                       [type](const auto& e) { return e->GetStock(type) >= e->GetStorage(type); });
}

bool TUnit::HasNoSupplyShortage() {
    return GetSupExcess(0, true) >= 0;
}

bool TUnit::NeedsSupplies() {
    // Only the first test balances. BalanceSupplies takes no type, so the other two can read the
    // stocks it left.
    return !IsFullySupplied(0, true) || !IsFullySupplied(1, false) || !IsFullySupplied(2, false);
}

bool TUnit::ConsumeSupplies(int32_t type) {
    if (!unitSupplyTypeKnown("TUnit.ConsumeSupplies", type)) return false;
    TUnitSupply s(*this, unitSupplyUseRate(group_));
    const bool ok = s.Table.Consume(s.Row, type);
    // Stored whatever Consume reports, so on a false result the elements still take over the
    // stocks as the table left them.
    s.Store();
    return ok;
}

bool TUnit::TakeSupplies(int32_t type, int32_t points) {
    if (!unitSupplyTypeKnown("TUnit.TakeSupplies", type)) return false;
    // All or nothing, and only from what the unit does not need itself: with a stock of 30 and a
    // need of 20, a request for 12 is refused and one for 10 is met. The balancing done by the
    // question stays in effect even after a refusal.
    if (GetSupExcess(type, true) < points) return false;
    return RemoveSupplies(type, points) == points;
}

int32_t TUnit::GetTotalCurrentSupplies(int32_t type) const {
    int64_t sum = 0;
    for (const auto& e : subUnits_) sum += e->GetStock(type);
    return Saturate32(sum);
}

int32_t TUnit::GetTotalSuppliesStorage(int32_t type) const {
    int64_t sum = 0;
    for (const auto& e : subUnits_) sum += e->GetStorage(type);
    return Saturate32(sum);
}

// Type 0 is supply and type 1 ammo; other types give 0. The group's use rate is not applied,
// unlike in GetSupExcess.
double TUnit::GetTotalSupUsage(int32_t type) const {
    double sum = 0;
    for (const auto& e : subUnits_)
        sum += type == 0 ? e->SupplyUsage() : type == 1 ? e->AmmoUsage() : 0.0;
    return sum;
}

// ---------------------------------------------------------------------------
// Weather abilities

int32_t TUnit::GetHarshWeatherBonus() const {
    std::vector<TAbiSubU*> list;
    if (GetUnitAbilities(24, list, nullptr) == 0) return 0;
    TGameSim* g = GameSim();
    const int32_t harsh = g && g->Weather ? g->Weather->GetHarshness(StartSubSpace) : 0;
    if (harsh == 0) return 0;
    int64_t sum = 0;
    // Harshness 1 reads the first parameter, any other non-zero harshness the second. The
    // abilities of all listed elements add up.
    for (TAbiSubU* a : list) sum += a->Definition->Params[harsh == 1 ? 0 : 1];
    return Saturate32(sum);
}

int32_t TUnit::GetWeatherSupplyAbility(int32_t& sum) const {
    sum = 0;
    std::vector<TAbiSubU*> list;
    if (GetUnitAbilities(24, list, nullptr) == 0) return 0;
    int32_t result = 0;
    int64_t total = 0;
    for (TAbiSubU* a : list) {
        const auto& p = a->Definition->Params;
        total += p[4];
        // Each ability raises the result by p[2] but not past its own cap p[3], and one whose cap
        // is already reached is passed over, so a low cap cannot pull the result down. Three
        // abilities with 10 and a cap of 15 give 10, 15 and 15.
        if (result < p[3]) result = std::min(result + p[2], p[3]);
    }
    sum = Saturate32(total);
    return result;
}

// GetMoveSubUnit compares these ranks to settle equal move ratios, so only their order matters
// there. Unlisted types rank just above type 0 and below all the others.
int32_t MoveTypePriority(int32_t moveType) {
    switch (moveType) {
        case 0:
            return 0;
        case 1:
            return 30;
        case 2:
            return 60;
        case 3:
            return 85;
        case 4:
            return 40;
        case 5:
            return 50;
        case 6:
            return 90;
        case 11:
            return 20;
        case 12:
            return 100;
        case 13:
            return 75;
        default:
            return 2;
    }
}
