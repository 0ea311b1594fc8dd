// The faction guide's fronts: chains of land regions along the faction's
// borders with hostile factions. Each front grows from an anchor city
// facing the enemy: the two regions near it that are worth most as front
// links and lie farthest apart start two chains outward, the regions found
// are ordered into a line, the gaps in it are filled, and what cannot be a
// front link is dropped. Every region left is marked on the front; it and
// its land neighbours are in the front zone.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "factions/UAIFactionGuide.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// A strict limit in both places it is used: a further anchor exactly 500 away from the primary is
// refused, one at 501 passes.
constexpr int32_t AnchorSeparation = 500;
// Bounds the search around the primary for the two chain starts. The chains themselves may leave
// this area, since each of their steps searches again from the region last added.
constexpr int32_t SecondaryAnchorSteps = 4;
constexpr int32_t ChainSteps = 2;
constexpr int32_t GapPasses = 4;

const TRegionCmns* commonsOf(const TFaction& faction) {
    return faction.Owner ? faction.Owner->RegionCmns : nullptr;
}

// Null when the faction has no Owner or the region has no holder. Callers hand the result straight
// to IsHostile, and compare it with the faction's own address, which null never equals.
TFaction* ownerOf(const TFaction& faction, int32_t regionUID) {
    const TRegionCmns* c = commonsOf(faction);
    return c ? c->GetOwner(regionUID) : nullptr;
}

// An unknown region reads as 0, the same as an unblocked one. The two users differ: GetAnchorValue
// gives points for state 1 alone, while the cleaning step drops a region for any state but 0.
int32_t frontBlockState(const TFaction& faction, int32_t regionUID) {
    const TRegionCmns* c = commonsOf(faction);
    const TRegionCmn* r =
        c && regionUID >= 0 && regionUID < c->Count() ? c->Get(regionUID) : nullptr;
    return r ? r->BlockState : 0;
}

int32_t ownedVP(const TFaction& faction, int32_t regionUID) {
    const TRegionCmns* c = commonsOf(faction);
    return c ? c->GetOwnedVP(&faction, regionUID) : 0;
}

int32_t distance(int32_t a, int32_t b) {
    return RegionDefs().GetDistance(a, b, false);
}

bool contains(const TIntList& list, int32_t value) {
    return list.Contains(value);
}

std::string frontRegionName(int32_t uid) {
    const TRegionDef* d = RegionDefs().Get(uid);
    return d ? d->Name : std::string();
}

void report(const TLogValues& values) {
    AddToLog(values, lsInfo, loNone, MainChannel);
}

// A land neighbour of the region is held by a faction hostile to this one.
bool facesHostileLand(const TFaction& faction, int32_t regionUID) {
    TIntList adjacent;
    RegionDefs().GetAdjLandRegionsList(regionUID, adjacent, true);
    for (int32_t n : adjacent)
        if (faction.IsHostile(ownerOf(faction, n))) return true;
    return false;
}

}  // namespace

int32_t TAIFactionGuide::GetPrimaryAnchorValue(TFaction& faction, const TRegion& region) const {
    const TStructure* city = region.GetCity();
    if (!city) return -1;
    // Summed in 64 bits and narrowed at the end, so large values cannot overflow on the way. City
    // level 3, 4 structures, objective value 2, owned points 5 and a level 1 fort give 3 + 4 + 6 +
    // 10 - 1 + 5 = 27.
    int64_t value = int64_t{city->Level} + region.Structures.Count() +
                    3 * int64_t{faction.GetObjectiveValue(region.UID)} +
                    2 * int64_t{ownedVP(faction, region.UID)} - 1;
    if (const TStructure* fort = region.GetFort()) value += 5 * int64_t{fort->Level};
    return Saturate32(value);
}

// The value is the neighbour points times the region's own worth, divided by 100. One hostile and
// two water neighbours give 150; one owned point and one structure give a worth of 5, or 3 when
// plain. 750 / 100 rounds to 8, and the plain 450 / 100 rounds to 4, as halves go to the even
// number.
int32_t TAIFactionGuide::GetAnchorValue(TFaction& faction, const TRegion& region, bool plain,
                                        bool ignoreOwner, bool needHostile) const {
    const int32_t uid = region.UID;
    if (!ignoreOwner && faction.IsHostile(ownerOf(faction, uid))) return -1;
    if (RegionDefs().IsWater(uid)) return -1;
    const TRegionDef* def = RegionDefs().Get(uid);
    if (!def) return -1;
    int64_t sum = 0;
    bool ownNeighbour = false, hostileNeighbour = false;
    for (int32_t i = 0; i < def->Links.Count(); ++i) {
        const int32_t n = def->Links.Get(i)->TargetUID;
        const TFaction* owner = ownerOf(faction, n);
        if (owner == &faction) ownNeighbour = true;
        // Hostility is tested first, so a hostile neighbour that is also water or blocked counts
        // 100 and not 125. A blocked neighbour counts 25 even when the faction itself holds it.
        if (faction.IsHostile(owner)) {
            sum += 100;
            hostileNeighbour = true;
        } else if (RegionDefs().IsWater(n) || frontBlockState(faction, n) == 1) {
            sum += 25;
        }
    }
    // A sum of 0 is a region with nothing hostile, watery or blocked around it, which is no
    // border. Without a neighbour of its own the faction could not tie the region into a line.
    if (!ownNeighbour || sum == 0 || (needHostile && !hostileNeighbour)) return -1;
    // The 2 added when not plain lets a region that holds nothing still score: one hostile
    // neighbour makes it 100 * 2 / 100 = 2. When plain its worth is 0, so it fails the callers'
    // tests for a value above 0.
    int64_t worth = 2 * int64_t{ownedVP(faction, uid)} +
                    3 * int64_t{faction.GetObjectiveValue(uid)} + region.Structures.Count() +
                    (plain ? 0 : 2);
    if (const TStructure* fort = region.GetFort()) worth += 5 * int64_t{fort->Level};
    return RoundHalfEven(sum * worth, int64_t{100});
}

bool TAIFactionGuide::CreateFrontsLists(TFaction& faction, std::vector<TIntList>& fronts) {
    // Declared outside the build so that the handlers below can still read it; set it before each
    // new step, or a logged failure names the wrong one.
    const char* stepText = "Init";
    TRegionDefs& map = RegionDefs();
    const auto record = [&](int32_t uid) { return faction.Regions.Fetch(uid, true); };
    // A region without a record gives -1, which the callers' tests above 0 reject like any other
    // unfit region.
    const auto anchorValue = [&](int32_t uid, bool plain, bool needHostile) {
        const TRegion* r = record(uid);
        return r ? GetAnchorValue(faction, *r, plain, false, needHostile) : -1;
    };
    // A lambda, so that its early returns and its exceptions all end at the one return below.
    const auto build = [&] {
        fronts.clear();
        stepText = "Preparing lists";
        std::vector<TRegion*> cities;
        for (int32_t i = 0; i < faction.Regions.Count(); ++i) {
            TRegion* r = faction.Regions.Get(i);
            // The old marks go before the first early return, so a faction that gets no front this
            // time keeps none from an earlier run.
            if (r->HasAIValues()) {
                r->AI().AIFront = 0;
                r->AI().AINearFront = 0;
            }
            if (r->GetCity()) cities.push_back(r);
        }
        if (cities.empty()) return;

        stepText = "Determining Best Primary Anchor";
        std::vector<TRegion*> facing;
        for (TRegion* c : cities)
            if (facesHostileLand(faction, c->UID)) facing.push_back(c);
        TRegion* primary = nullptr;
        // Starting at -1 lets an anchor worth 0 win, and the strict comparison keeps the first of
        // several equal cities.
        int32_t primaryValue = -1;
        for (TRegion* c : facing) {
            const int32_t v = GetPrimaryAnchorValue(faction, *c);
            if (v > primaryValue) {
                primaryValue = v;
                primary = c;
            }
        }
        if (!primary) return;
        fronts.emplace_back();
        fronts.back().Add(primary->UID);

        stepText = "Determining others Primary Anchors (additional fronts)";
        int32_t last = primary->UID;
        for (TRegion* c : facing) {
            if (c == primary) continue;
            // A further front needs an anchor worth more than a third of the primary: with a
            // primary of 30, a city worth 10 is refused and one worth 11 goes on to the distance
            // tests. The product is taken in 64 bits because the values may be saturated.
            if (int64_t{GetPrimaryAnchorValue(faction, *c)} * 3 <= primaryValue) continue;
            if (distance(c->UID, primary->UID) <= AnchorSeparation) continue;
            if (distance(c->UID, last) > AnchorSeparation) {
                fronts.emplace_back();
                fronts.back().Add(c->UID);
                last = c->UID;
            }
        }

        // The list of fronts no longer grows from here on, which keeps the reference to the
        // current front valid through the whole pass.
        for (size_t k = 0; k < fronts.size(); ++k) {
            TIntList& front = fronts[k];
            const int32_t p = front.Items(0);
            stepText = "Front calculations";
            report({"Front #", static_cast<int32_t>(k + 1),
                    "calculations:", "Primary Anchor Region", p, frontRegionName(p)});
            // Secondary anchors: the regions near the primary worth
            // being a link of the front, the farthest in the list
            // first.
            TIntList near;
            map.GetRegionsList(p, near, SecondaryAnchorSteps, true, nullptr);
            if (!contains(near, p)) near.Add(p);
            std::vector<int32_t> secondary;
            for (int32_t i = near.Count() - 1; i >= 0; --i)
                if (anchorValue(near.Items(i), true, false) > 0) {
                    secondary.push_back(near.Items(i));
                    report(
                        {"Secondary Anchor Region", near.Items(i), frontRegionName(near.Items(i))});
                }
            // The pair farthest apart.
            int32_t a1 = -1, a2 = -1, widest = 0;
            for (size_t i = 0; i < secondary.size(); ++i)
                for (size_t j = i + 1; j < secondary.size(); ++j) {
                    const int32_t d = distance(secondary[i], secondary[j]);
                    if (d > widest) {
                        widest = d;
                        a1 = secondary[i];
                        a2 = secondary[j];
                    }
                }
            // With fewer than two candidates, or none of them apart, the pair stays at -1. The
            // front then remains its anchor alone and the steps below are passed over.
            if (a1 == -1 && a2 == -1) continue;
            // The primary can itself be one of the pair and then stands in the list twice; the
            // ordering step adds a region once and so removes the repeat.
            front.Add(a1);
            report({"<Farther Apart> Anchor Region 1", a1, frontRegionName(a1)});
            front.Add(a2);
            report({"<Farther Apart> Secondary Anchor Region 2", a2, frontRegionName(a2)});
            int32_t start = a1 != -1 ? a1 : a2;

            // The chains grow outward, away from the primary anchor, each
            // step to the farthest region within two steps that can be a
            // link facing the enemy.
            const auto extend = [&](int32_t from, const char* title) {
                report({title});
                int32_t end = from;
                while (end != -1) {
                    TIntList around;
                    map.GetRegionsList(end, around, ChainSteps, true, nullptr);
                    const int32_t reach = distance(end, p);
                    int32_t next = -1;
                    // Regions that hold something are tried first. Bare ones are considered in the
                    // second round only when the first found none, even if a bare one lies farther
                    // out.
                    for (bool plain : {true, false}) {
                        // With 0 as the mark to beat, the chain's current end, at distance 0 from
                        // itself, is never chosen as its own successor.
                        int32_t farthest = 0;
                        for (int32_t r : around) {
                            // Keeps the chain from turning back: a candidate may lie as far from
                            // the primary as the current end does, but not nearer.
                            if (distance(r, p) < reach) continue;
                            if (anchorValue(r, plain, true) <= 0) continue;
                            const int32_t d = distance(r, end);
                            if (d > farthest) {
                                farthest = d;
                                next = r;
                            }
                        }
                        if (next != -1) break;
                    }
                    // This also makes the loop finite, as each step must add a region the front
                    // lacks. The second chain stops in the same way where its best step is a
                    // region of the first.
                    if (next == -1 || contains(front, next)) break;
                    front.Add(next);
                    report({"New tertiary found", next, frontRegionName(next)});
                    start = end;
                    end = next;
                }
            };
            stepText = "Extending chains";
            extend(a1, "Extending First secondary chain:");
            extend(a2, "Extending Second secondary chain:");

            // Into a line: from the start, always on to the nearest
            // region left. The nearest is taken however far it lies,
            // so the ordering always ends.
            stepText = "Ordering";
            // The start is in the pool too. It is nearest to itself, so a pass picks it, finds it
            // already in the line and just removes it; each pass shrinks the pool by one.
            std::vector<int32_t> pool(front.Values().begin(), front.Values().end());
            front.Clear();
            front.Add(start);
            while (pool.size() > 1) {
                const int32_t tail = front.Items(front.Count() - 1);
                size_t nearest = 0;
                for (size_t i = 1; i < pool.size(); ++i)
                    if (distance(pool[i], tail) < distance(pool[nearest], tail)) nearest = i;
                if (!contains(front, pool[nearest])) front.Add(pool[nearest]);
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(nearest));
            }
            // The last region left may belong at either end, so it goes to the nearer one: 200
            // from the head and 300 from the tail puts it at the head. A tie also goes to the
            // head.
            if (!pool.empty() && !contains(front, pool[0])) {
                const int32_t lastRegion = pool[0];
                const int32_t head = front.Items(0);
                const int32_t tail = front.Items(front.Count() - 1);
                if (distance(lastRegion, tail) < distance(lastRegion, head))
                    front.Add(lastRegion);
                else
                    front.Insert(0, lastRegion);
            }

            // Gaps: between two neighbours of the line, the land region
            // next to the later one nearest to the earlier one.
            stepText = "Filling gaps";
            bool added = true;
            for (int32_t pass = 1; pass <= GapPasses && added; ++pass) {
                added = false;
                report({"Filling gaps - ITERATION", pass, "(abs. max)", GapPasses});
                // The pass walks a copy, because the insertions below shift the live line. For the
                // same reason the place of a region is looked up again in the live line before
                // inserting.
                const TIntList copy = front;
                for (int32_t q = copy.Count() - 2; q >= 0; --q) {
                    const int32_t a = copy.Items(q + 1), b = copy.Items(q);
                    report({"Checking", a, frontRegionName(a), b, frontRegionName(b)});
                    TIntList around;
                    map.GetRegionsList(a, around, 1, true, nullptr);
                    if (!contains(around, a)) around.Add(a);
                    int32_t best = -1, second = -1, bestD = 9999, secondD = 9999;
                    for (int32_t r : around) {
                        if (!map.IsLand(r)) continue;
                        const int32_t d = distance(r, b);
                        if (d < bestD) {
                            bestD = d;
                            best = r;
                        } else if (d < secondD) {
                            secondD = d;
                            second = r;
                        }
                    }
                    if (best == -1 && second == -1) continue;
                    // The runner-up replaces the nearest region when it is worth more as a link
                    // facing the enemy, for example 4 against -1. An equal worth keeps the
                    // nearest.
                    if (second != -1 && (best == -1 || anchorValue(second, false, true) >
                                                           anchorValue(best, false, true)))
                        best = second;
                    // A candidate already in the line is not inserted again. When neither is new
                    // the pair gets nothing, and a pass that inserts nothing for any pair ends the
                    // filling before the limit.
                    int32_t fill = -1;
                    if (best != -1 && !contains(front, best))
                        fill = best;
                    else if (second != -1 && !contains(front, second))
                        fill = second;
                    if (fill == -1) continue;
                    const int32_t at = front.IndexOf(a);
                    if (at <= 0) {
                        // Before the line's first region: it keeps its
                        // place at the head.
                        front.Insert(at < 0 ? 0 : 1, fill);
                    } else {
                        front.Insert(at - 1, fill);
                    }
                    report({"Adding fill-gap region", fill, frontRegionName(fill)});
                    added = true;
                }
            }

            // What cannot be a front link leaves the line.
            stepText = "Cleaning";
            // Runs from the back so that a deletion does not move the regions still to be checked.
            // A hostile neighbour is not needed to stay: a bare region with two water neighbours
            // and one of its own scores 50 * 2 / 100 = 1, but with a single water neighbour 0.5
            // rounds to 0 and it goes. The primary anchor is tested like the rest.
            for (int32_t i = front.Count() - 1; i >= 0; --i) {
                const int32_t r = front.Items(i);
                if (map.IsWater(r) || frontBlockState(faction, r) != 0 ||
                    anchorValue(r, false, false) <= 0)
                    front.Delete(i);
            }

            stepText = "Marking";
            // Comes after the cleaning, so regions dropped there are not marked as front.
            // Neighbours get the zone mark alone, which leaves the front mark of a region on
            // another front untouched.
            for (int32_t r : front) {
                TRegion* rec = record(r);
                if (!rec) continue;
                rec->AI().AIFront = 1;
                rec->AI().AINearFront = 1;
                TIntList adjacent;
                map.GetAdjLandRegionsList(r, adjacent, true);
                for (int32_t n : adjacent)
                    if (TRegion* nr = record(n)) nr->AI().AINearFront = 1;
            }
        }
    };
    // The fronts built so far stay; the line tells how far it came.
    const auto caught = [&](const char* message) {
        AddToLog({"TAIFactionGuide.CreateFrontsLists", faction.GetName(),
                  "Exception caught:", message, stepText},
                 lsError, loPadFirst, MainChannel);
    };
    // Nothing thrown while building reaches the caller; the second handler takes what does not
    // derive from std::exception. As the result is the same either way, a failure shows in the log
    // and not in the return value.
    try {
        build();
    } catch (const std::exception& e) {
        caught(e.what());
    } catch (...) {
        caught("unknown exception");
    }
    return false;
}
