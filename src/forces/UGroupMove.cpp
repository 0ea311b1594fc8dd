// Group movement: the move type, the cost of a step and of a path, the path
// search through the units, the next region, the day progress of a leg, the
// entry and carrying tests, cancelling and shortening a move.
#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// Ranks the move types of ships for PathExists, where the path of the lowest rank wins. The
// results run from 0 to 3, so the 4 that search starts from means that no ship has been looked at
// yet.
int32_t navalMoveTypeRank(int32_t moveType) {
    switch (moveType) {
        case 8:
            return 0;
        case 10:
            return 1;
        case 7:
            return 2;
        default:
            return 3;
    }
}

bool moveRegionExists(int32_t region) {
    return RegionDefs().Get(region) != nullptr;
}

// Adds a step cost to a running sum of days: impassable stays impassable.
int32_t addDays(int32_t sum, int32_t step) {
    // The sum is taken in 64 bits and capped before it is narrowed, so adding to a sum already at
    // ImpassableCost can neither overflow nor go past that value.
    return std::min<int64_t>(ImpassableCost, int64_t(sum) + step);
}

int32_t turnDays() {
    return Calendar().DaysPerTurn;
}

// The counter position of a region for the group: the game object places
// the counters; without a game, the region's centre.
void regionCounterPos(const TGroup& g, int32_t region, int32_t& x, int32_t& y) {
    // An unknown region gives -1, -1 in the branch without a game, so callers there must be ready
    // for a point that is not on the map.
    if (const TGameSim* game = GameSim()) {
        game->GetCoo(g.GetFaction(), region, g.GetKind(), x, y);
        return;
    }
    const TRegionDef* def = RegionDefs().Get(region);
    x = def ? def->X : -1;
    y = def ? def->Y : -1;
}

}  // namespace

// A path of two or more regions counts as moving even when start and end are equal, so a round
// trip such as 4, 7, 4 is a move. A one-region path between equal ends is not.
bool TGroup::IsMoving() const {
    return !(StartGameSpace == EndGameSpace && StartSubSpace == EndSubSpace && Path.Count() <= 1);
}

// ---------------------------------------------------------------------------
// Move type and costs

int32_t TGroup::GetMoveType() {
    // Only a group of kind 0 has a single move type. Other kinds get 0, the same value as a land
    // group in which nothing was found, and the misuse is logged only under FullDebug.
    if (GetKind() != 0) {
        if (Settings().FullDebug)
            AddToLog({"TGroup.GetMoveType", UID, GetName(),
                      "the function should only be called for land groups."},
                     lsError, loPadFirst, MainChannel);
        return 0;
    }
    int32_t best = 0, bestPriority = 0;
    // The first pass looks at units that are not lone leaders. The second looks at lone leaders
    // and runs only if the first found no type, so a leader can't set the pace of troops. Units
    // without elements are skipped in both.
    for (int pass = 0; pass < 2 && best == 0; ++pass) {
        for (const auto& u : units_) {
            if (u->Count() == 0 || u->IsLoneLeader() != (pass == 1)) continue;
            const int32_t mt = u->GetMoveType();
            const int32_t p = MoveTypePriority(mt);
            // The strict comparison keeps the first unit on equal priority, and a type whose
            // priority is 0 or less is not picked.
            if (p > bestPriority) {
                bestPriority = p;
                best = mt;
            }
        }
    }
    return best;
}

// The group moves as slowly as its slowest unit, so the cost is the highest among the units and
// not their sum. Unit costs of 2, 5 and 3 give 5.
int32_t TGroup::GetMoveCost(int32_t from, int32_t to, int32_t flag) {
    // Cleared on entry so that GetMoveFailText can't report a reason left by an earlier query.
    MoveFailReason = -1;
    if (!moveRegionExists(to)) {
        AddToLog({"TGroup.GetMoveCost", "Group (UID, Name):", UID, GetName(),
                  "Target region not found, check is really a region", to},
                 lsCritical, loPadFirst, MainChannel);
        return ImpassableCost;
    }
    const bool naval = GetKind() == 2;
    int32_t result = 0;
    for (const auto& u : units_) {
        // In a group of kind 2 the units of model type 0 don't count, so land that is closed to
        // ships, or water closed to them, is judged by the other units alone.
        if (u->Count() == 0 || (naval && u->GetModelType() == 0)) continue;
        result = std::max(result, u->GetMoveCost(from, to, flag));
        // Nothing later can raise the result further, so the remaining units need not be asked.
        if (result >= ImpassableCost) break;
    }
    return result;
}

int32_t TGroup::MainGameSpace() const {
    const TFaction* f = GetFaction();
    return f && f->Game ? f->Game->MainGameSpace : MainMapGameSpace();
}

// Both ends of the move must lie on the main map. Passing an operation name logs a failure under
// that name, and passing null makes this a silent test, as UpdatePathCosts uses it.
bool TGroup::OnMainMap(const char* operation) const {
    const int32_t main = MainGameSpace();
    if (StartGameSpace == main && EndGameSpace == main) return true;
    if (operation)
        AddToLog({operation, "Group (UID, Name):", UID, GetName(),
                  "Can only handle main map as of now, GameSpace UID:",
                  StartGameSpace != main ? StartGameSpace : EndGameSpace},
                 lsError, loPadFirst, MainChannel);
    return false;
}

// The checked form of the step cost used along a path: it tests the game space and both regions
// before asking a unit. The checks form a chain, so just the first failure is logged, and each of
// them yields ImpassableCost, which addDays then carries through the rest of the path.
int32_t TGroup::GetMoveCostOn(int32_t gameSpace, int32_t from, int32_t to) {
    MoveFailReason = -1;
    const char* failure = nullptr;
    int32_t value = 0;
    int severity = 3;
    if (gameSpace != MainGameSpace()) {
        // A game space comes from a saved game: bad data, not a fault.
        severity = 2;
        failure = "Can only handle main map as of now, GameSpace UID:";
        value = gameSpace;
    } else if (!moveRegionExists(from)) {
        failure = "Source region not found, check is really a region";
        value = from;
    } else if (!moveRegionExists(to)) {
        failure = "Target region not found, check is really a region";
        value = to;
    }
    if (failure) {
        AddToLog({"TGroup.GetMoveCost", "Group (UID, Name):", UID, GetName(), failure, value},
                 severity, loPadFirst, MainChannel);
        return ImpassableCost;
    }
    int32_t result = 0;
    for (const auto& u : units_) {
        if (u->Count() == 0) continue;
        result = std::max(result, u->GetMoveCost(from, to, 1));
        if (result >= ImpassableCost) break;
    }
    return result;
}

// Holds one cost per unit for a single leg, in the order of units_, empty units included, so that
// callers can index both lists alike. The tests here notice another leg or a changed number of
// units. Any other change that affects costs needs legCostsValid_ cleared. The returned reference
// shows new values once another leg is asked for.
const std::vector<int32_t>& TGroup::GetLegCosts(int32_t from, int32_t to) {
    if (!legCostsValid_ || legFrom_ != from || legTo_ != to || legCosts_.size() != units_.size()) {
        legCosts_.clear();
        for (const auto& u : units_) legCosts_.push_back(u->GetMoveCost(from, to, 1));
        legFrom_ = from;
        legTo_ = to;
        legCostsValid_ = true;
    }
    return legCosts_;
}

int32_t TGroup::GetMaxUnitMoveDays() const {
    int32_t best = 0;
    for (const auto& u : units_) best = std::max(best, u->MoveDays);
    return best;
}

// Adds up the days for the first steps of the given path, or of Path when none is given. The steps
// are capped at the number of legs, one less than the number of regions, and an empty or
// one-region path costs 0.
int32_t TGroup::GetPathCost(bool wholePath, int32_t steps, const TIntList* path) {
    const TIntList& p = path ? *path : Path;
    if (wholePath) steps = p.Count() - 1;
    steps = std::min(steps, p.Count() - 1);
    int32_t r = 0;
    if (steps <= 0) return 0;
    // Off the main map every step is impassable: said once, not per step.
    if (!OnMainMap("TGroup.GetPathCost")) return ImpassableCost;
    const int32_t unload = GetRgnToBeUnloaded(false);
    const int32_t load = GetRgnToBeLoaded(false);
    // A step into the region of loading or unloading has this fixed price instead of its terrain
    // cost. It is at most 5 and stays a day below the turn: a turn of 7 days gives 5, a turn of 4
    // gives 3.
    const int32_t handling = std::min(turnDays() - 1, 5);
    for (int32_t i = 1; i <= steps; ++i) {
        // The first step is priced from the group's present position, so a path that begins
        // elsewhere has no meaningful cost and the sum so far, 0, is returned.
        if (i == 1 && p.Items(0) != StartSubSpace) {
            AddToLog({"TGroup.GetPathCost",
                      "The start region is not listed as the first region in the path, for "
                      "group (UID/Name)",
                      UID, GetName()},
                     lsCritical, loPadFirst, MainChannel);
            return r;
        }
        const int32_t to = p.Items(i);
        int32_t step;
        if (to == unload || to == load)
            step = handling;
        else
            step = GetMoveCostOn(StartGameSpace, p.Items(i - 1), to);
        r = addDays(r, step);
        if (i == 1) {
            // Days already spent count only towards the first step, and only if every unit is
            // heading for that region. With a cost of 4 and 3 days spent, 1 day is left. With 4
            // spent the result would be 0 and is raised to 1. An impassable step is left alone,
            // since taking days off it would make it look passable.
            const bool allOnStep = std::all_of(units_.begin(), units_.end(),
                                               [&](const auto& u) { return u->MoveTarget == to; });
            if (allOnStep && r < ImpassableCost) r -= GetMaxUnitMoveDays();
            r = std::max(r, 1);
        }
    }
    return r;
}

void TGroup::UpdatePathCosts() {
    // Called for its effect on the units and not for its result: it points them at the next region
    // without adding a day, so that the deduction in GetPathCost can apply below. It must come
    // before PathCosts is rebuilt, because finding the next region may search a new Path.
    if (IsMoving() && Path.Count() > 1) GetMaxDaysSpent(GetNextSubSpaceUID(), false);
    PathCosts.Clear();
    if (Path.Count() == 0) return;
    // The costs are cumulative: each entry is the previous one plus one step,
    // so the list is built in one pass along the path.
    PathCosts.Add(0);
    if (Path.Count() < 2) return;
    // Only the first step goes through GetPathCost, for its deduction of days spent. The later
    // ones are added on top. Steps of 4, 3 and 2 days with 1 day spent give the list 0, 3, 6, 8.
    TIntList firstStep;
    firstStep.Add(Path.Items(0));
    firstStep.Add(Path.Items(1));
    int32_t sum = GetPathCost(true, 0, &firstStep);
    PathCosts.Add(sum);
    // Such a path can't be priced further. The zeros keep PathCosts as long as Path, so an index
    // into one stays valid in the other. The map test is silent because GetPathCost has already
    // logged the failure.
    if (Path.Items(0) != StartSubSpace || !OnMainMap()) {
        for (int32_t i = 2; i < Path.Count(); ++i) PathCosts.Add(0);
        return;
    }
    const int32_t unload = GetRgnToBeUnloaded(false);
    const int32_t load = GetRgnToBeLoaded(false);
    const int32_t handling = std::min(turnDays() - 1, 5);
    for (int32_t i = 2; i < Path.Count(); ++i) {
        const int32_t to = Path.Items(i);
        const int32_t step = (to == unload || to == load)
                                 ? handling
                                 : GetMoveCostOn(StartGameSpace, Path.Items(i - 1), to);
        sum = addDays(sum, step);
        PathCosts.Add(sum);
    }
}

// ---------------------------------------------------------------------------
// Path search

bool TGroup::PathExists(int32_t target, bool replace, bool force, int32_t searchFlag) {
    if (units_.empty()) return true;
    // Without force, a target equal to the present region means to stay, so the move is cancelled
    // and counts as a success. With force the search runs, which allows a path that leads back to
    // the start.
    if (!force && target == StartSubSpace) {
        CancelMove(true);
        return true;
    }
    TUnit* first = units_.front().get();
    // The first unit stands for the whole group here. The result is true although no path was
    // made, so a caller must look at Path itself before using it.
    if (first->IsRegionBarred(StartSubSpace) || first->IsRegionBarred(target)) {
        CancelMove(true);
        return true;
    }
    TIntList found, kept;
    // When extending, the search starts from the last region of the existing path, and otherwise
    // from where the group stands.
    const int32_t origin =
        (!replace && Path.Count() > 0) ? Path.Items(Path.Count() - 1) : StartSubSpace;
    int32_t best = 4;
    // Each of these units must find a path, or the group has none. On failure a path to be
    // replaced is emptied, while one to be extended is kept as it was.
    for (TUnit* u : pathUnits()) {
        found.Clear();
        if (!u->PathExists(origin, target, searchFlag, &found)) {
            if (replace) Path.Clear();
            PathText = Path.ToText();
            return false;
        }
        if (u->GetModelType() == 2) {
            const int32_t r = navalMoveTypeRank(u->GetMoveType());
            // The best-ranked ship decides which path is kept, and a tie goes to the later one.
            // With move types 7, 8 and 10, type 7 sets rank 2, type 8 replaces it with rank 0, and
            // type 10 with rank 1 changes nothing.
            if (r <= best) kept = found;
            best = std::min(best, r);
        }
        // Holds only while no ship has been seen, so the path of another unit can't displace a
        // ship's.
        if (best == 4) kept = found;
    }
    if (!replace && Path.Count() > 0) {
        if (Path.Count() == 1)
            AddToLog({"TGroup.PathExists", "Erroneous logic, path with only one region listed"},
                     lsCritical, loPadFirst, MainChannel);
        // The first region found is the origin, which already ends Path. Starting at 1 avoids
        // listing it twice.
        for (int32_t i = 1; i < kept.Count(); ++i) Path.Add(kept.Items(i));
    } else {
        Path = kept;
    }
    PathText = Path.ToText();
    return true;
}

// Picks one unit for each move type in use, so PathExists and MarkOutOfReach need not search for
// every unit. The pointers are borrowed from units_ and hold only while those units stay in the
// group.
std::vector<TUnit*> TGroup::pathUnits() {
    // The units whose move types the path must suit, slowest of each.
    std::vector<TUnit*> pathUnits;
    if (units_.empty()) return pathUnits;
    std::array<bool, 14> flagged{};
    const int32_t kind = GetKind();
    // The value -1 marks the cache as not yet filled. It is filled only for land groups, since
    // GetMoveType serves no other kind.
    if (kind == 0 && MoveTypeCache == -1) {
        MoveTypeCache = GetMoveType();
        if (MoveTypeCache == -1)
            AddToLog({"TGroup.PathExists", "Erroneous logic, no move type found", UID, GetName()},
                     lsCritical, loPadFirst, MainChannel);
    }
    if (kind == 2) {
        for (const auto& u : units_)
            if (u->GetModelType() == 2) {
                const int32_t mt = u->GetMoveType();
                // Types outside 0 to 13 are dropped here, as they would index past the table.
                if (mt >= 0 && mt < 14) flagged[mt] = true;
            }
    } else {
        // An air group has no move type of its own: it searches with the move
        // type of its units as a land group would.
        const int32_t mt = kind == 0 ? MoveTypeCache : airMoveType();
        if (mt >= 0 && mt < 14) flagged[mt] = true;
    }
    for (int32_t mt = 0; mt < 14; ++mt) {
        if (!flagged[mt]) continue;
        TUnit* pick = nullptr;
        for (const auto& u : units_) {
            if (u->Count() == 0 || u->IsLoneLeader() || u->GetMoveType() != mt) continue;
            if (kind == 2 && u->GetModelType() == 0) continue;
            // The lowest move ratio stands for its type, so a path is searched with the weakest
            // unit. On equal ratios the earlier unit stays.
            if (!pick || u->GetMinMoveRatio() < pick->GetMinMoveRatio()) pick = u.get();
        }
        if (pick) pathUnits.push_back(pick);
    }
    // Units without elements and lone leaders are passed over above, so a group made only of
    // leaders would end with nothing to search for. Its first unit then stands in.
    if (pathUnits.empty()) pathUnits.push_back(units_.front().get());
    return pathUnits;
}

bool TGroup::MarkOutOfReach(std::vector<uint8_t>& outOfReach) {
    outOfReach.clear();
    if (units_.empty()) return false;
    std::vector<uint8_t> own;
    // Out of reach of any unit searched: the group's search fails there.
    for (TUnit* u : pathUnits()) {
        // One failed search voids the whole answer: the list is emptied, so that marks from the
        // units before it aren't taken for a full result.
        if (!u->MarkOutOfReach(StartSubSpace, own)) {
            outOfReach.clear();
            return false;
        }
        // The lists may differ in length. The result grows to the longest, with 0 for regions not
        // marked so far, before the marks are merged.
        if (own.size() > outOfReach.size()) outOfReach.resize(own.size(), 0);
        for (size_t r = 0; r < own.size(); ++r) outOfReach[r] |= own[r];
    }
    return true;
}

int32_t TGroup::airMoveType() const {
    for (const auto& u : units_)
        if (u->Count() > 0 && !u->IsLoneLeader()) return u->GetMoveType();
    return units_.empty() ? 0 : units_.front()->GetMoveType();
}

// Gives the region the group enters next, and is more than a look-up: it may search a new path,
// empty Path or change EndSubSpace. Callers should not hold on to earlier values of these across
// the call.
int32_t TGroup::GetNextSubSpaceUID() {
    // A group at rest has no next region, so its destination is set back to where it stands and
    // that region is returned.
    if (!IsMoving() || EndSubSpace == -1) {
        InCreation = true;
        SetEndSubSpace(StartSubSpace);
        InCreation = false;
        Path.Clear();
        PathText.clear();
        AddToLog({"TGroup.GetNextSubSpaceUID", "Call while the group is not moving"}, lsError,
                 loPadFirst, MainChannel);
        return StartSubSpace;
    }
    // The stored path is used only if it runs from the present region to the present destination.
    // With two or more regions the loop then matches at its first entry, even on a round trip, and
    // only a one-region path reaches the error.
    if (Path.Count() > 0 && Path.Items(Path.Count() - 1) == EndSubSpace &&
        Path.Items(0) == StartSubSpace) {
        for (int32_t i = 0; i < Path.Count() - 1; ++i)
            if (Path.Items(i) == StartSubSpace) return Path.Items(i + 1);
        AddToLog({"TGroup.GetNextSubSpaceUID",
                  "Erroneous logic, current position not found in the path"},
                 lsError, loPadFirst, MainChannel);
        Path.Clear();
        PathText.clear();
        return StartSubSpace;
    }
    // Success does not promise a usable path, since PathExists also returns true after cancelling
    // the move. The loop then finds no next step and the group stays where it is.
    if (PathExists(EndSubSpace, true, false, 1)) {
        for (int32_t i = 0; i + 1 < Path.Count(); ++i)
            if (Path.Items(i) == StartSubSpace) return Path.Items(i + 1);
        return StartSubSpace;
    }
    InCreation = true;
    int32_t result = StartSubSpace;
    // A failed search that was to replace the path has emptied it, so the destination falls back
    // to the present region and the move ends there.
    if (Path.Count() > 0) result = Path.Items(Path.Count() - 1);
    SetEndSubSpace(result);
    InCreation = false;
    return result;
}

// Drops the regions already passed. For the path 5, 8, 9 a group now in 8 keeps 8, 9, and one in 9
// would keep a single region, which is no move and is cleared. PathCosts is not touched here and
// must be rebuilt with UpdatePathCosts.
void TGroup::TrimPath() {
    const int32_t at = Path.IndexOf(StartSubSpace);
    for (int32_t i = 0; i < at; ++i) Path.Delete(0);
    if (Path.Count() == 1 || StartSubSpace == EndSubSpace) Path.Clear();
    PathText = Path.ToText();
}

// ---------------------------------------------------------------------------
// Day progress of a leg

std::vector<int32_t> TGroup::GetMaxDaysSpent(int32_t target, bool advance) {
    const std::vector<int32_t> costs = GetLegCosts(StartSubSpace, target);
    const int32_t a = advance ? 1 : 0;
    for (size_t i = 0; i < units_.size(); ++i) {
        TUnit& u = *units_[i];
        if (u.MoveTarget == target) {
            // A saved count near the top of the range must not wrap.
            u.MoveDays = std::min(SaturatingAdd(u.MoveDays, a), costs[i]);
        } else {
            // A unit turned back to the target it had before picks up the days saved for it. For a
            // new target the days of the abandoned leg are saved first, unless there were none, so
            // that an older saved leg isn't overwritten with nothing.
            if (u.PrevMoveTarget == target) {
                u.MoveDays = u.PrevMoveDays;
            } else {
                if (u.MoveDays > 0) {
                    u.PrevMoveDays = u.MoveDays;
                    u.PrevMoveTarget = u.MoveTarget;
                }
                u.MoveDays = a;
            }
            u.MoveTarget = target;
        }
    }
    double f = 100.0;
    for (size_t i = 0; i < units_.size(); ++i) {
        // A zero cost would divide by zero below, so the levelling is skipped for the whole group,
        // while the day counts set above remain.
        if (costs[i] == 0) {
            AddToLog({"TGroup.GetMaxDaysSpent", "Group (UID, Name):", UID, GetName(),
                      "has a unit with a 0 move cost", units_[i]->GetName()},
                     lsError, loPadFirst, MainChannel);
            return costs;
        }
        // The smallest share of the leg done by a unit holds back all others. The 100 it starts
        // from is only a high ceiling.
        f = std::min(f, static_cast<double>(units_[i]->MoveDays) / costs[i]);
    }
    for (size_t i = 0; i < units_.size(); ++i) {
        // With costs of 4 and 6 and 3 days spent by each, the shares are 0.75 and 0.5, so the caps
        // are 2 and 3 days. The small amount taken off keeps a rounding error just above a whole
        // number from being rounded up to an extra day.
        const auto cap = static_cast<int32_t>(std::ceil(costs[i] * f - 1e-9));
        units_[i]->MoveDays = std::min(units_[i]->MoveDays, cap);
    }
    return costs;
}

// The share of the present leg already covered: 2 days spent of 4 give 0.5. The cost is raised to
// at least 1 to avoid a division by zero. Asking for the next region may change the path, so this
// is not a pure query.
double TGroup::GetLegProgress() {
    const int32_t next = GetNextSubSpaceUID();
    return static_cast<double>(GetMaxUnitMoveDays()) /
           std::max(1, GetMoveCostOn(StartGameSpace, StartSubSpace, next));
}

// ---------------------------------------------------------------------------
// Entering and carrying

bool TGroup::CanEnterRegion(int32_t region, bool allowCarry) {
    // The first unit that can't enter settles the answer. If carrying is allowed and a group is
    // linked, it depends on whether both groups together can carry what can't cross by itself. A
    // group without units can enter.
    for (const auto& u : units_) {
        if (u->CanEnterRegion(region, allowCarry ? 1 : 0)) continue;
        if (allowCarry && LinkedGroupUID != -1)
            return CanCarryInto(region, nullptr, GetLinkedGroup());
        return false;
    }
    return true;
}

// Compares the carrying capacity of all units considered with the weight of those elements that
// can't cross the terrain on their own. The unit to be left out adds neither capacity nor weight,
// but it is looked for only in this group.
bool TGroup::CanCarryInto(int32_t region, const TUnit* exceptUnit, TGroup* extraGroup) {
    std::vector<TUnit*> considered;
    for (const auto& u : units_)
        if (u.get() != exceptUnit) considered.push_back(u.get());
    // The test against this group keeps its units from being counted twice.
    if (extraGroup && extraGroup != this)
        for (int32_t i = 0; i < extraGroup->Count(); ++i) considered.push_back(extraGroup->Get(i));
    int64_t capacity = 0;
    for (TUnit* u : considered)
        for (int32_t i = 0; i < u->Count(); ++i)
            if (const TAbiSubU* abi = u->Get(i)->GetBestAbility(2, apGroup))
                if (abi->Definition) capacity += abi->Definition->Params[0];
    const TRegionDef* def = RegionDefs().Get(region);
    if (!def) return false;
    const TGameSim* game = GameSim();
    // A missing game or weather, or a negative answer, falls back to weather 0.
    const int32_t weather =
        game && game->Weather ? std::max(0, game->Weather->GetWeather(region)) : 0;
    int64_t weight = 0;
    for (TUnit* u : considered)
        for (int32_t i = 0; i < u->Count(); ++i) {
            const TModel* m = u->Get(i)->GetModel();
            // An element that can cross by itself takes up no capacity.
            if (!m || m->GetDayCost(def->GetTerrainType(), weather) < ImpassableCost) continue;
            // The weight -999 marks a model that can't be carried. If it can't cross by itself
            // either, no capacity helps.
            if (m->Weight == -999) return false;
            weight += m->Weight;
            // With a capacity of 10, weights of 6 and 4 still fit, and one more of 1 fails. The
            // load may equal the capacity.
            if (weight > capacity) return false;
        }
    return true;
}

// Looks only at models with the weight -999, those CanCarryInto refuses to load, and returns the
// cost of the first one that can cross the terrain, which need not be the cheapest.
int32_t TGroup::GetCarrierDayCost(int32_t terrain, int32_t weather) const {
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i) {
            const TModel* m = u->Get(i)->GetModel();
            if (!m || m->Weight != -999) continue;
            const int32_t c = m->GetDayCost(terrain, weather);
            if (c != ImpassableCost) return c;
        }
    return ImpassableCost;
}

// ---------------------------------------------------------------------------
// Cancelling and shortening

bool TGroup::CancelMove(bool unlinkFirst) {
    // If clearing the link succeeds, the function ends here with true and resets nothing itself.
    // False means that the lines below have reset this group's own move.
    if (unlinkFirst && LinkedGroupUID != -1 && ClearBothLinking(true)) return true;
    InCreation = true;
    EndGameSpace = StartGameSpace;
    SetEndSubSpace(StartSubSpace);
    InCreation = false;
    EndX = StartX;
    EndY = StartY;
    Path.Clear();
    PathText.clear();
    PathCosts.Clear();
    InterceptFactionUID = -1;
    InterceptUnitUID = -1;
    return false;
}

// Takes the last region off the path. What that means depends on the transport state, because a
// linked group may have to be released as well. False means there was no leg to remove.
bool TGroup::DeleteLastLeg() {
    if (Path.Count() <= 1) return false;
    const int32_t state = GetTransportState();
    if (state == 6) {
        // In this state the link is cleared whatever the length of the path, instead of dropping
        // one region.
        ClearBothLinking(true);
    } else if (state == 5 && Path.Count() == 2) {
        const int32_t at = SpecOrders.IndexOf(soRiver);
        if (at >= 0) SpecOrders.Delete(at);
        ClearBothLinking(true);
    } else if (Path.Count() > 2) {
        // A path of 3, 7, 9 becomes 3, 7 with its destination in 7. The end point on the map is
        // then taken anew, as the old one belonged to the removed region.
        Path.Delete(Path.Count() - 1);
        InCreation = true;
        SetEndSubSpace(Path.Items(Path.Count() - 1));
        InCreation = false;
        regionCounterPos(*this, EndSubSpace, EndX, EndY);
        PathText = Path.ToText();
    } else {
        // The only leg is removed, so the whole move is cancelled. In state 4 the link is kept.
        CancelMove(state != 4);
    }
    // Once at rest, the group regains the shelter and trench it had at loading, so planning a move
    // and taking it back costs nothing. The structure is given back only if the region still has a
    // cityscape.
    if (!IsMoving()) {
        const TFaction* f = GetFaction();
        const TRegion* record =
            f ? const_cast<TFaction*>(f)->Regions.Fetch(StartSubSpace, false) : nullptr;
        if (InStructureAtLoad && record && record->GetCityScape()) InStructure = 1;
        if (TrenchAtLoad > 0) Trench = TrenchAtLoad;
    }
    // Repeated here because only CancelMove clears these, and the other branches don't all go
    // through it.
    InterceptFactionUID = -1;
    InterceptUnitUID = -1;
    // Must come last, since it reads the path and destination settled above.
    UpdatePathCosts();
    return true;
}

// ---------------------------------------------------------------------------
// Per-unit leg operations

void TGroup::SetUnitsLegDays(int32_t target, int32_t days) {
    // Adds days for units already on this leg and starts the count afresh for the others. Unlike
    // GetMaxDaysSpent it neither saves the abandoned leg nor caps or levels the days.
    if (!IsMoving()) return;
    for (const auto& u : units_) {
        if (u->MoveTarget == target) {
            u->MoveDays = SaturatingAdd(u->MoveDays, days);
        } else {
            u->MoveTarget = target;
            u->MoveDays = days;
        }
    }
}

// Brings the units to the group's region after it has changed and restarts their day count.
// MoveTarget is left as it is.
void TGroup::SetUnitsRegion() {
    for (const auto& u : units_) {
        u->StartSubSpace = StartSubSpace;
        u->MoveDays = 0;
    }
}

void TGroup::ResetUnitsMove() {
    for (const auto& u : units_) u->ResetMove();
}

void TGroup::SaveUnitsMove() {
    for (const auto& u : units_) u->SaveMove();
}

void TGroup::RestoreUnitsMove() {
    for (const auto& u : units_) u->RestoreMove();
}

// The weakest element decides. The result stays between 0 and 100: no units give 100, while a unit
// that is a building gives 0 at once, as does a ratio of 0 or less.
int32_t TGroup::GetMinMoveRatio() const {
    if (units_.empty()) return 100;
    int32_t best = 100;
    for (const auto& u : units_) {
        if (u->IsBuilding()) return 0;
        for (int32_t i = 0; i < u->Count(); ++i) {
            best = std::min(best, u->Get(i)->GetMoveRatio());
            if (best <= 0) return 0;
        }
    }
    return best;
}

// Reads the reason left by the latest cost query, so it must be called before another one. Reasons
// without a case, among them the -1 set at the start of a query, get the general text.
void TGroup::GetMoveFailText(std::string& text) const {
    const char* key = "strImpossibleCost";
    switch (MoveFailReason) {
        case 1:
            key = "strImpAreaBound";
            break;
        case 2:
            key = "strImpStraitBlock";
            break;
        case 3:
            key = "strImpWrongWater";
            break;
        case 4:
            key = "strImpWrongLand";
            break;
        case 5:
            key = "strImpSurrounded";
            break;
        case 7:
            key = "strImpBlockState";
            break;
        default:
            break;
    }
    text = Localize(key);
}

// ---------------------------------------------------------------------------
// Position while moving

void TGroup::GetMovingPos(int32_t next, int32_t& x, int32_t& y) {
    const TMapPoint from = GetMapStart(), to = GetMapEnd();
    // The start point is set first, so that each early return below leaves the caller with a valid
    // position.
    x = from.X;
    y = from.Y;
    const TGameSim* game = GameSim();
    if (!game || !game->HostRunning) {
        AddToLog({"TGroup.GetMovingPos", "Invalid call, no hosting is being done."}, lsWarning,
                 loPadFirst, MainChannel);
        return;
    }
    if (!IsMoving()) return;
    if (StartGameSpace != MainGameSpace()) {
        AddToLog({"TGroup.GetMovingPos", "Start position is not the map"}, lsError, loPadFirst,
                 MainChannel);
        return;
    }
    if (EndGameSpace != MainGameSpace()) {
        AddToLog({"TGroup.GetMovingPos", "Destination is not the map"}, lsError, loPadFirst,
                 MainChannel);
        return;
    }
    int32_t tx = to.X, ty = to.Y;
    // On the last leg the group's own end point is used as it is. Only a point on the way has to
    // be looked up and centred.
    if (next != EndSubSpace) {
        // Towards the next region's point, centred as the map's places are.
        // A faction keeps records only of the regions it knows: towards one
        // it has none of, the stack heads for the region's reference point,
        // where the look-up would leave it too, without the error the
        // look-up logs for a saved game's missing record (drawn every frame
        // of a turn being resolved, that error came for every such stack in
        // every frame, and four errors in ten seconds stop to ask the
        // player whether to go on).
        const TFaction* f = GetFaction();
        if (const TRegionDef* def = RegionDefs().At(next); def && f && !f->Regions.Find(next)) {
            tx = def->X;
            ty = def->Y;
        } else {
            regionCounterPos(*this, next, tx, ty);
        }
        int32_t dx = 0, dy = 0;
        game->GetCounterCentring(GetKind(), dx, dy);
        tx += dx;
        ty += dy;
    }
    const double p = GetLegProgress();
    // Moves from the start towards the target by the share of the leg done: from 100 to 140 at
    // 0.25 gives 110. The cast drops the fraction of the distance, so the position stays on the
    // start's side.
    x = from.X - static_cast<int32_t>((from.X - tx) * p);
    y = from.Y - static_cast<int32_t>((from.Y - ty) * p);
    const double angle =
        std::atan2(static_cast<double>(y - from.Y), static_cast<double>(x - from.X)) * 180.0 /
        3.14159265358979323846;
    // The half turn shifts the angle from -180 to 180 into 0 to 360, and the remainder folds 360
    // onto 0. A move towards larger x gives 180, one towards smaller x gives 0. A group that
    // hasn't left its start point gets 180.
    int32_t heading = static_cast<int32_t>(angle + 180.0) % 360;
    if (heading < 0) heading += 360;
    // The map's heading: the saved DisplayValue stays what the phases
    // wrote.
    DrawAngle = heading;
}

// ---------------------------------------------------------------------------
// Terrain move bonuses

namespace {

// The lowest 32-bit value marks an entry not yet worked out. Zero can't serve, because it is a
// valid bonus that should be cached too. It is written as a subtraction because the positive
// number would not fit the type.
constexpr int32_t StaleBonus = -2147483647 - 1;

// Level 1 gives the plain parameter and each further level adds 5: a parameter of 10 at level 3
// gives 20.
int32_t abilityMoveBonus(const TSubUnit& holder, const TAbiSubU& abi) {
    const int32_t param = abi.Definition ? abi.Definition->Params[0] : 0;
    return param + (holder.GetAbiLevel(abi) - 1) * 5;
}

}  // namespace

// Needed whenever something the bonuses rest on changes: the leader, the units, their abilities,
// or the group's region, which the leader's bonus may be bound to.
void TGroup::ResetMoveBonusCaches() {
    // Each table is made on its first ask: most stacks never move in a
    // turn, and an order file's copies never do.
    std::fill(leaderTerrainBonus_.begin(), leaderTerrainBonus_.end(), StaleBonus);
    std::fill(groupTerrainBonus_.begin(), groupTerrainBonus_.end(), StaleBonus);
    for (const auto& u : units_) u->ResetTerrainCache();
}

int32_t TGroup::GetLeaderTerrainMoveBonus(int32_t terrain) {
    if (terrain < 0) return 0;
    // The table grows to hold at least this terrain. The reference is taken only afterwards, as
    // growing may move the entries.
    if (static_cast<size_t>(terrain) >= leaderTerrainBonus_.size())
        leaderTerrainBonus_.resize(std::max(terrain + 1, TerrainDefs().Count()), StaleBonus);
    int32_t& cached = leaderTerrainBonus_[terrain];
    if (cached != StaleBonus) return cached;
    // Set before the tests so that each early return below also leaves a cached 0, and the search
    // isn't repeated for a leader without a bonus.
    cached = 0;
    TSubUnit* leader = GetLeader();
    if (!leader) return cached;
    const TAbiSubU* abi = leader->GetAbiForList(3, terrain);
    if (!abi || !abi->Definition) return cached;
    const int32_t area = abi->Definition->Params[AbiAreaParam];
    // The values -1 and -999 mean that the ability works everywhere. Otherwise the group must
    // stand in the named area, and an unknown area gives no bonus.
    if (area != -1 && area != -999) {
        const TArea* a = Areas().Get(area);
        if (!a || !a->ContainsRegion(StartSubSpace)) return cached;
    }
    cached = abilityMoveBonus(*leader, *abi);
    return cached;
}

int32_t TGroup::GetGroupTerrainMoveBonus(int32_t terrain) {
    if (terrain < 0) return 0;
    if (static_cast<size_t>(terrain) >= groupTerrainBonus_.size())
        groupTerrainBonus_.resize(std::max(terrain + 1, TerrainDefs().Count()), StaleBonus);
    int32_t& cached = groupTerrainBonus_[terrain];
    if (cached != StaleBonus) return cached;
    BuildSubUnitList();
    // The best ability of each family, with the element that holds it.
    std::array<std::pair<const TSubUnit*, const TAbiSubU*>, 100> best{};
    for (const TSubUnit* e : subUnitList_) {
        const TAbiSubU* abi = e->GetAbiForList(2, terrain);
        if (!abi || !abi->Definition) continue;
        const int32_t family = abi->Definition->Family;
        if (family < 0 || family >= 100) continue;
        auto& slot = best[family];
        // Abilities of one family don't add up: only the highest level counts, and on a tie the
        // first holder stays. Levels 2 and 4 in one family leave only the 4, while another family
        // adds its own best.
        if (slot.second && slot.first->GetAbiLevel(*slot.second) >= e->GetAbiLevel(*abi)) continue;
        slot = {e, abi};
    }
    int32_t sum = 0;
    for (const auto& [holder, abi] : best)
        if (abi) sum += abilityMoveBonus(*holder, *abi);
    cached = sum;
    return cached;
}

int32_t TGroup::GetTerrainType() const {
    const TRegionDef* def = RegionDefs().Get(StartSubSpace);
    return def ? def->GetTerrainType() : -1;
}

// ---------------------------------------------------------------------------
// Move sound and small predicates

int32_t TGroup::GetMoveSound() {
    const int32_t n = Count();
    auto familyCount = [this](std::initializer_list<int32_t> families) {
        TByteSet set;
        for (int32_t f : families) set.set(f);
        return CountSubUnitsInFamilies(set);
    };
    auto subTypes = [this](std::initializer_list<int32_t> types) {
        TByteSet set;
        for (int32_t t : types) set.set(t);
        return GetUnitCountBySubTypes(set, false);
    };
    const int32_t leaders = static_cast<int32_t>(
        std::count_if(units_.begin(), units_.end(), [](const auto& u) { return u->HasLeader(); }));
    std::string name = "$sndMoveInf";
    // Kept as a function so that the rail link is checked only once the rail order has been found.
    const auto railLink = [this]() {
        const TFaction* f = GetFaction();
        return f && f->CanUseRailLink(StartSubSpace, EndSubSpace, true);
    };
    // Leaders count towards the share of a family, but at least one element of that family must be
    // present. With n at 5, one leader and one element of family 54 reach the 2 needed for the
    // truck sound. The tests for n above 0 keep an empty group from matching, since 0 is at least
    // half of 0.
    if (n > 0 && leaders == n)
        name = "$sndMoveOnlyLeaders";
    else if (SpecOrders.IndexOf(soRail) >= 0 && railLink())
        name = "$sndRailFew";
    else if (familyCount({66}) > 0 && leaders + familyCount({66}) >= 0.6 * n)
        name = "$sndRailLot";
    else if (familyCount({54}) > 0 && leaders + familyCount({54}) >= 0.4 * n)
        name = "$sndMoveTruck";
    else if (familyCount({56, 57}) > 0 && leaders + familyCount({56, 57}) >= 0.4 * n)
        name = "$sndMoveArmoredHeavy";
    else if (familyCount({55, 56, 57}) > 0 && leaders + familyCount({55, 56, 57}) >= 0.4 * n)
        name = "$sndMoveArmored";
    else if (subTypes({4, 5}) >= n / 2.0 && n > 0)
        name = "$sndMoveBig";
    else if (n > 0 && (subTypes({3}) >= n / 2.0 || subTypes({3}) == n))
        name = "$sndMoveCav";
    else if (n > 0 && subTypes({1}) >= n / 2.0)
        name = "$sndMoveIrreg";
    else if (n >= 8)
        name = "$sndMoveBig";
    return SoundIndexOfAlias(name);
}

namespace {

// A ship unit with a leader doesn't count here, which the three tests of move types below inherit.
bool shipsOfMoveTypes(const std::vector<std::unique_ptr<TUnit>>& units,
                      std::initializer_list<int32_t> types) {
    return std::any_of(units.begin(), units.end(), [&](const auto& u) {
        if (u->GetModelType() != 2 || u->HasLeader()) return false;
        const int32_t mt = u->GetMoveType();
        return std::find(types.begin(), types.end(), mt) != types.end();
    });
}

}  // namespace

bool TGroup::IsInBlockadeRegion(TFaction& faction) const {
    const TRegion* record = faction.Regions.Fetch(StartSubSpace, true);
    return record && record->IsBlockadeRegion();
}

bool TGroup::IsInNavalPool(TFaction& faction) const {
    const TRegion* record = faction.Regions.Fetch(StartSubSpace, true);
    return record && record->IsNavalPool();
}

// Also true for a group with no ships at all.
bool TGroup::LacksShipsOfMoveType8Or10() const {
    return !shipsOfMoveTypes(units_, {8, 10});
}

bool TGroup::HasShipsOfMoveType7() const {
    return shipsOfMoveTypes(units_, {7});
}

bool TGroup::HasShipsOfMoveType8() const {
    return shipsOfMoveTypes(units_, {8});
}

// Without the steam ship rule no element counts as protected, whatever its value.
bool TGroup::HasProtectedElements() const {
    if (!Settings().rulHasSteamShips) return false;
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i)
            if (u->Get(i)->Protection() >= 2) return true;
    return false;
}

void TGroup::EnterCity() {
    TFaction* f = GetFaction();
    const TRegion* record = f ? f->Regions.Fetch(StartSubSpace, false) : nullptr;
    // Without a known city in the region the group is left entirely unchanged.
    if (!record || !record->GetCity()) return;
    InStructure = 1;
    // The trench held at loading comes back only if the group was also in a structure then.
    // Otherwise it starts from 0.
    Trench = (TrenchAtLoad > 0 && InStructureAtLoad) ? TrenchAtLoad : 0;
    const bool waiting = SpecOrders.IndexOf(soSynchWait) >= 0;
    // Entering drops all special orders except waiting for synchronisation, which is noted
    // beforehand and put back. The text is then rebuilt to match the list.
    SpecOrders.Clear();
    if (waiting) SpecOrders.Add(soSynchWait);
    SpecOrdersText = SpecOrders.ToText();
}

// Besides enough range, a land group needs either a deep enough trench or a place inside the
// structure of a fort region.
bool TGroup::CanBombard() {
    if (GetKind() != 0 || GetMaxRange() < Settings().bmbRange) return false;
    if (Trench >= Settings().bmbMinEntrenchLevel) return true;
    return InStructure == 1 && IsInFortRegion();
}

// Collects the enemy groups that can fire on a leg from the regions adjoining both its ends. The
// list is emptied first and holds borrowed pointers. The result tells whether it has entries.
bool TGroup::GetFlankingBombarders(int32_t from, int32_t to, std::vector<TGroup*>& list) {
    list.clear();
    // A start of -1 stands for no leg and is treated as staying in the target region.
    if (from == -1) from = to;
    if (Settings().rulStraitBlockOn) {
        const TRegionDef* a = RegionDefs().Get(from);
        const TRegionDef* b = RegionDefs().Get(to);
        // Under the strait rule, at least one end of the leg must have a strait block, or nobody
        // can fire on it.
        if (!(a && a->StraitBlock != 0) && !(b && b->StraitBlock != 0)) return false;
    }
    const int32_t terrain = GetTerrainType();
    // A group that doesn't change region is exposed only with posture 0 on terrain 3 or 4. The
    // terrain is that of the group's present region, not of the one passed in.
    if (from == to && !(Posture == 0 && (terrain == 3 || terrain == 4))) return false;
    TIntList common;
    RegionDefs().GetCommonRegion(from, to, common);
    const TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    TFaction* own = GetFaction();
    const int32_t weather = game && game->Weather ? game->Weather->GetWeather(StartSubSpace) : 0;
    for (int32_t i = 0; i < common.Count(); ++i) {
        const TRegionCmn* record = table ? table->Get(common.Items(i)) : nullptr;
        if (!record) continue;
        for (int32_t g = record->Groups.Count() - 1; g >= 0; --g) {
            TGroup* other = record->Groups.Get(g);
            if (!other || !own || !own->IsEnemyByUID(other->FactionUID)) continue;
            // The other side must see this group in the present weather and be able to bombard. It
            // must also have the order to do so, unless it is in a fort region, where no order is
            // needed.
            if (!IsSeenBy(other->GetFaction(), weather) || !other->CanBombard()) continue;
            if (other->SpecOrders.IndexOf(soBombard) < 0 && !other->IsInFortRegion()) continue;
            list.push_back(other);
        }
    }
    return !list.empty();
}

bool TGroup::IsLegUnderFire(int32_t from, int32_t to) {
    std::vector<TGroup*> scratch;
    return GetFlankingBombarders(from, to, scratch);
}
