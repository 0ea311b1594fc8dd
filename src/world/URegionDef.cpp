/*
 * Completes the region graph after the map is read and answers questions about it by region UID.
 * The constructor reads the map, then Build ties regions to areas and raises Loaded, which
 * GetRegionsList checks before it uses the lists kept in a region. Land and sailing tests rest on
 * GetTerrainDef; the neighbour lists combine them with GetCrossing. GetRegionsList chooses between
 * a region's own lists, the step cache and a fresh breadth-first search. The process-wide map sits
 * in one slot of the game database, which the functions at the end fill, replace and empty.
 */
#include "world/URegionDef.h"

#include <algorithm>
#include <cstdio>

#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "foundation/UTrigo.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"

namespace {

constexpr int GraphProfilerSlot = psRegionGraph;

void logGraph(const TLogValues& values, int severity, bool flush = true) {
    AddToLog(values, severity, loPadFirst | (flush ? loFlushNow : loNone), MainChannel);
}

// Without a weather source in the map state service each region has weather 0, so the water
// queries also work on a map that has no running game behind it.
int32_t weatherOf(int32_t region) {
    const auto weather = MapStateService().Weather;
    return weather ? weather(region) : 0;
}

// Orders by the decimal text of the numbers, so 2, 10, 1 becomes 1, 10, 2. cachedSearch fills a
// sorted list from this order and relies on it.
void sortAsText(std::vector<int32_t>& values) {
    std::sort(values.begin(), values.end(),
              [](int32_t a, int32_t b) { return TIntList::CompareAsText(a, b) < 0; });
}

}  // namespace

TRegionDefs::TRegionDefs(const std::string& regionsFolder, const std::string& mapFile) {
    ProfilerStart(GraphProfilerSlot);
    Loaded = false;
    Create(regionsFolder, mapFile);
    const int32_t language = Settings().Language;
    // The stripped name replaces the stored one, so in these languages FindRegionFile also builds
    // its first path from the name without accents; its later tries go by UID alone.
    if (language == 4 || language == 6)
        for (int32_t r = 0; r < Count(); ++r) At(r)->Name = StripAccents(At(r)->Name);
    Build();
    AddToLog({"Regions(Area) Loading", ProfilerStop(GraphProfilerSlot, "", false) / 1000, "ms"},
             lsInfo, loNone, MainChannel);
}

// Works in two passes: the first walks the areas and writes their UIDs into the regions, the
// second reports the regions left without one. The second can't be merged into the first, since a
// region may be attached by the last area of the list.
void TRegionDefs::Build() {
    const TSettings& s = Settings();
    const int attachSeverity = s.sysIsPrototype ? 1 : 2;
    TAreas& areas = Areas();
    // -1 in the field means not attached yet. A second claim is logged but still wins: if areas 3
    // and 7 both hold region 12, in that order, region 12 ends with 7. UIDs the map doesn't know
    // are skipped.
    auto attach = [&](TArea& area, int32_t TRegionDef::*field, const char* already) {
        for (int32_t r : area) {
            TRegionDef* def = Get(r);
            if (!def) continue;
            if (def->*field != -1)
                logGraph({"TRegionDefs.Create", "Region", r, def->Name, "trying to attach to area",
                          area.Name, area.UID, already, def->*field},
                         attachSeverity);
            def->*field = area.UID;
        }
    };
    for (int32_t a = 0; a < areas.Count(); ++a) {
        TArea& area = *areas.At(a);
        if (area.Hierarchy == 1) {
            attach(area, &TRegionDef::GrandArea, "but is already attached to the Grand Area");
        } else if (area.Hierarchy == 0) {
            attach(area, &TRegionDef::MidArea, "but is already attached to the Mid Area");
            // Only logs figures for the area; no coordinate is changed here. The factor is in
            // thousandths: with 750 the log shows "0.750", and a smallest X of 1500 is shown as
            // 1500 * 1000 / 750 = 2000.
            if (s.sysMapCompressFactor > 0) {
                int32_t minX = INT32_MAX, minY = INT32_MAX;
                for (int32_t r : area)
                    if (const TRegionDef* d = At(r)) {
                        minX = std::min(minX, d->PolyMinX);
                        minY = std::min(minY, d->PolyMinY);
                    }
                char factor[32];
                std::snprintf(factor, sizeof factor, "%.3f", s.sysMapCompressFactor / 1000.0);
                logGraph({"Area", area.UID, area.Name, "Min X / Min Y:", minX, minY,
                          "Compression Factor", std::string(factor), "Compress MinX / MinY",
                          RoundHalfEven(minX * 1000.0 / s.sysMapCompressFactor),
                          RoundHalfEven(minY * 1000.0 / s.sysMapCompressFactor)},
                         0);
            }
        } else if (area.Hierarchy == -2 && s.inoReplaceOverlayFour) {
            attach(area, &TRegionDef::OtherHierarchyArea,
                   "but is already attached to this hierarchy -2 area: ");
        }
        // A Kind given in the data is kept, except for Grand Areas, whose Kind is always counted
        // afresh from their regions.
        if (area.Kind == -1 || area.Hierarchy == 1) {
            int32_t land = 0;
            for (int32_t r : area)
                if (At(r) && IsLand(r)) ++land;
            // Half land is enough for Kind 0. The divisor is 2.0 so that odd counts aren't cut
            // down: of 5 regions, 2 on land fail against 2.5 and give Kind 2, while 3 give Kind 0.
            // UIDs unknown to the map still count in area.Count(), though never as land. An empty
            // area gets Kind 0.
            area.Kind = land >= area.Count() / 2.0 ? 0 : 2;
            if (area.Hierarchy == 1) area.AllWater = land == 0;
        }
    }
    const int unattachedSeverity = s.sysIsPrototype ? 0 : 2;
    for (int32_t r = 0; r < Count(); ++r) {
        TRegionDef& def = *At(r);
        // Regions of Kind 1 may stay unattached without a log line, and keep -1 in both fields.
        if (def.Kind == 1) continue;
        if (def.GrandArea == -1) {
            logGraph({"TRegionDefs.Create", "Region", def.UID, def.Name,
                      "is not attached to any Grand Area"},
                     unattachedSeverity);
            // A prototype map goes on with area 0 in place of -1; otherwise the region keeps -1
            // and readers of the field must expect it.
            if (s.sysIsPrototype) def.GrandArea = 0;
        }
        if (def.MidArea == -1) {
            logGraph({"TRegionDefs.Create", "Region", def.UID, def.Name,
                      "is not attached to any Mid Area"},
                     unattachedSeverity);
            if (s.sysIsPrototype) def.MidArea = 0;
        }
    }
    // Sets kept from an earlier build may follow old links. cachedSearch notices by itself only a
    // changed number of regions, so a rebuild with the same count depends on this clearing.
    stepCache_.clear();
    Loaded = true;
}

// ---------------------------------------------------------------------------
// Terrain questions

TTerrainDef* TRegionDefs::GetTerrainDef(int32_t region) const {
    // Null for a region the map doesn't know. The questions built on it turn that into an empty
    // name, a bonus of 0 or false.
    const TRegionDef* def = Get(region);
    return def ? def->GetTerrainDef() : nullptr;
}

std::string TRegionDefs::GetTerrainName(int32_t region) const {
    const TTerrainDef* t = GetTerrainDef(region);
    return t ? t->Name : std::string();
}

int32_t TRegionDefs::GetHideBonus(int32_t region, int32_t weather) const {
    const TTerrainDef* t = GetTerrainDef(region);
    return t ? t->GetHideBonus(weather) : 0;
}

// False also for an unknown region or one without terrain, so IsWater answers true for those.
// Callers that need real water must check the terrain too, as GetAdjWaterRegionsList does.
bool TRegionDefs::IsLand(int32_t region) const {
    const TTerrainDef* t = GetTerrainDef(region);
    return t && t->Kind == 0;
}

// Water that no ship can enter under this weather counts as land. For a region with terrain this
// is the exact opposite of IsNavigable; without terrain both are false.
bool TRegionDefs::IsLandUnderWeather(int32_t region, int32_t weather) const {
    const TTerrainDef* t = GetTerrainDef(region);
    if (!t) return false;
    return t->Kind == 0 || t->GetDayCost(weather, MoveAllWater) == ImpassableCost;
}

bool TRegionDefs::IsNavigable(int32_t region, int32_t weather) const {
    const TTerrainDef* t = GetTerrainDef(region);
    return t && t->Kind != 0 && t->GetDayCost(weather, MoveAllWater) != ImpassableCost;
}

// Decided by terrain code alone, without the terrain's Kind or the weather.
bool TRegionDefs::IsRiverRegion(int32_t region) const {
    const TRegionDef* def = Get(region);
    if (!def) return false;
    const int32_t t = def->GetTerrainType();
    return t == 17 || t == 18 || t == 51 || t == 52 || t == 53;
}

bool TRegionDefs::IsOcean(int32_t region) const {
    const TRegionDef* def = Get(region);
    if (!def) return false;
    const int32_t t = def->GetTerrainType();
    return t == 1 || t == 2;
}

// ---------------------------------------------------------------------------
// Neighbours

void TRegionDefs::GetAdjWaterRegionsList(int32_t region, TIntList& list, bool oceanOnly) const {
    list.Clear();
    const TRegionDef* def = Get(region);
    if (!def) return;
    const int32_t move = oceanOnly ? MoveOcean : MoveAllWater;
    for (int32_t i = 0; i < def->Links.Count(); ++i) {
        const int32_t t = def->Links.Get(i)->TargetUID;
        if (IsLand(t)) continue;
        // The weather is the neighbour's, not that of the region asked about, and it is used both
        // for the crossing between them and for the neighbour's own terrain. Both must be passable
        // for the neighbour to be listed.
        const int32_t w = weatherOf(t);
        if (const TTerrainDef* crossing = GetCrossing(region, t))
            if (crossing->GetDayCost(w, move) == ImpassableCost) continue;
        // IsLand is false for a neighbour without terrain too, so such a neighbour gets this far
        // and is dropped by the null test.
        const TTerrainDef* own = GetTerrainDef(t);
        if (own && own->GetDayCost(w, move) != ImpassableCost) list.Add(t);
    }
}

// Unlike the water list, this one ignores the current weather: a crossing is tested for medium
// foot at weather 0, and the neighbour's own terrain cost isn't tested at all. With
// ignoreCrossings every linked land region is listed.
void TRegionDefs::GetAdjLandRegionsList(int32_t region, TIntList& list,
                                        bool ignoreCrossings) const {
    list.Clear();
    const TRegionDef* def = Get(region);
    if (!def) return;
    for (int32_t i = 0; i < def->Links.Count(); ++i) {
        const int32_t t = def->Links.Get(i)->TargetUID;
        if (!IsLand(t)) continue;
        if (!ignoreCrossings)
            if (const TTerrainDef* crossing = GetCrossing(region, t))
                if (crossing->GetDayCost(0, MoveMediumFoot) == ImpassableCost) continue;
        list.Add(t);
    }
}

// Intersects the link targets of both regions: if a links to 4, 7 and 9 and b to 7, 9 and 11, the
// list gets 7 and 9. When both are unknown, only a is named in the log.
void TRegionDefs::GetCommonRegion(int32_t a, int32_t b, TIntList& list) const {
    list.Clear();
    const TRegionDef* da = At(a);
    const TRegionDef* db = At(b);
    if (!da || !db) {
        logGraph({"TRegionDefs.GetCommonRegion", "Unknown region", da ? b : a}, 3);
        return;
    }
    for (int32_t i = 0; i < da->Links.Count(); ++i)
        for (int32_t j = 0; j < db->Links.Count(); ++j)
            if (da->Links.Get(i)->TargetUID == db->Links.Get(j)->TargetUID)
                list.Add(da->Links.Get(i)->TargetUID);
}

// Breadth-first search over links. Although const, it writes the shared marks_ and markStamp_, so
// two searches on the same map must not run at the same time.
std::vector<int32_t> TRegionDefs::search(const std::vector<int32_t>& seeds, int32_t depth,
                                         const TIntList* exclusion) const {
    const size_t n = static_cast<size_t>(Count());
    // Two stamps per call: one marks the regions reached, the next the
    // excluded ones.
    if (marks_.size() != n) {
        // 0 is never handed out as a stamp, so a fresh array reads as not reached and not
        // excluded.
        marks_.assign(n, 0);
        markStamp_ = 0;
    }
    // Restarts the numbering before the two increments below could wrap round, when an old mark
    // might equal a new stamp.
    if (markStamp_ >= UINT32_MAX - 2) {
        std::fill(marks_.begin(), marks_.end(), 0);
        markStamp_ = 0;
    }
    // Rising stamps spare clearing the array on each call: the first call uses 1 and 2, the next 3
    // and 4, so a leftover 2 then means nothing.
    const uint32_t reached = ++markStamp_;
    const uint32_t excluded = ++markStamp_;
    std::vector<int32_t> out;
    // Exclusions are marked before the seeds, and a seed overwrites its mark. A seed on the
    // exclusion list is therefore still returned and expanded; only regions met through links are
    // held back.
    if (exclusion)
        for (int32_t x : *exclusion)
            if (x >= 0 && static_cast<size_t>(x) < n) marks_[static_cast<size_t>(x)] = excluded;
    std::vector<int32_t> frontier;
    for (int32_t s : seeds) {
        // Each seed is returned, even one outside the map, but only a valid one not seen before is
        // expanded. Repeats are removed at the end.
        out.push_back(s);
        if (s < 0 || static_cast<size_t>(s) >= n || marks_[static_cast<size_t>(s)] == reached)
            continue;
        marks_[static_cast<size_t>(s)] = reached;
        frontier.push_back(s);
    }
    std::vector<int32_t> next;
    // Each pass expands one ring. On a chain 1-2-3-4 from region 1 with depth 2, the first pass
    // finds 2 and the second 3, giving 1, 2, 3. Marking at discovery keeps a region from being
    // expanded twice, also in a graph with loops.
    for (int32_t pass = 0; pass < depth && !frontier.empty(); ++pass) {
        next.clear();
        for (int32_t u : frontier) {
            const TRegionDef* d = At(u);
            for (int32_t i = 0; i < d->Links.Count(); ++i) {
                const int32_t t = d->Links.Get(i)->TargetUID;
                if (t < 0 || static_cast<size_t>(t) >= n) continue;
                uint32_t& m = marks_[static_cast<size_t>(t)];
                if (m == reached || m == excluded) continue;
                m = reached;
                next.push_back(t);
                out.push_back(t);
            }
        }
        frontier.swap(next);
    }
    // std::unique drops only neighbouring equals, so the sort has to come first.
    sortAsText(out);
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The reference stays valid while further sets are added, as unordered_map doesn't move its
// elements, but not once the cache is cleared by Build or by a change in the number of regions.
// Callers copy from it at once.
const TIntList& TRegionDefs::cachedSearch(int32_t region, int32_t depth) {
    // Regions added since (a map built by hand) make the kept sets stale.
    if (cachedCount_ != Count()) {
        stepCache_.clear();
        cachedCount_ = Count();
    }
    // The key is unique only while depth stays below 16: region 3 at depth 2 gives 50, but depth
    // 16 of region 3 would equal depth 0 of region 4.
    const int64_t key = static_cast<int64_t>(region) * 16 + depth;
    auto it = stepCache_.find(key);
    if (it != stepCache_.end()) return it->second;
    TIntList found;
    found.SetSorted(true);
    found.SetDuplicates(plat::Duplicates::Ignore);
    // Already in text order and without duplicates: each value goes last.
    for (int32_t r : search({region}, depth, nullptr)) found.Add(r);
    return stepCache_.emplace(key, std::move(found)).first->second;
}

// The regions within depth steps of a region. With fullSearch the list is
// the region and every region reachable over at most depth links without
// entering a region of the exclusion list. Without it the search starts
// from what the list holds and goes one step; an empty list is then
// answered from the region's RegionList of that depth, which is computed
// when the map came from the cache (whose records carry no RegionList) so
// that both loads give the same answer. Results come in text order, "10"
// before "2", without duplicates.
void TRegionDefs::GetRegionsList(int32_t region, TIntList& list, int32_t depth, bool fullSearch,
                                 const TIntList* exclusion) {
    // From here on a full search has a list that isn't empty, so it passes over the region's own
    // lists below, which serve only a call with an empty list and no full search.
    if (fullSearch) {
        list.Clear();
        list.Add(region);
    }
    if (depth <= 0) {
        if (list.Empty()) list.Add(region);
        return;
    }
    TRegionDef* def = At(region);
    if (!def) {
        Get(region);
        return;
    }
    // With a ListDepth of 3, a request for 5 steps becomes 3 in a full search and 1 otherwise. A
    // region with ListDepth 0 leaves the list as it is now.
    const int32_t n = def->ListDepth();
    depth = std::min(depth, n);
    if (!fullSearch && depth > 1) depth = 1;
    if (depth <= 0) return;
    if (Settings().sysEnableRegionSearchCache && list.Empty() && Loaded) {
        GuardedVoid("TRegionDefs.GetRegionsList", depth, [&] {
            // Filled on first use and then kept in the region: from the text of its file if there
            // is one, else from a computed search. Depth 1 is at index 0.
            TIntList& cached = def->RegionLists[static_cast<size_t>(depth - 1)];
            if (cached.Empty()) {
                const std::string& text = def->RegionListText[static_cast<size_t>(depth - 1)];
                if (!text.empty())
                    cached.ReadFrmStr(text, true);
                else
                    for (int32_t r : cachedSearch(region, depth)) cached.Add(r);
            }
            for (int32_t r : cached)
                if (list.IndexOf(r) < 0) list.Add(r);
        });
        if (!list.Empty()) return;
    }
    // A result shaped by an exclusion list fits only that caller, so it is searched afresh and
    // never kept.
    if (fullSearch && !exclusion) {
        // The kept list is what the list would become: sorted, duplicates
        // ignored, the found regions in text order.
        list = cachedSearch(region, depth);
        return;
    }
    // The seeds are copied because the list itself is about to change. They come back among the
    // found regions, so duplicates must be ignored before the adds.
    std::vector<int32_t> seeds(list.begin(), list.end());
    const std::vector<int32_t> found = search(seeds, depth, exclusion);
    list.SetSorted(true);
    list.SetDuplicates(plat::Duplicates::Ignore);
    for (int32_t r : found) list.Add(r);
}

// n counts from 0 over the water neighbours passable under the current weather. IsCoastal asks for
// n = 0, so its answer can change when the adjoining water becomes impassable.
int32_t TRegionDefs::GetAdjWaterTerrain(int32_t region, int32_t n) const {
    TIntList list;
    GetAdjWaterRegionsList(region, list, false);
    if (n < 0 || n >= list.Count()) return -1;
    const TRegionDef* def = At(list.Items(n));
    return def ? def->GetTerrainType() : -1;
}

// Counts only water that can be entered now. Terrains 1, 13, 4 and 17 next to the region would
// give one ocean, one coastal and one shallow; 17 falls in no group.
void TRegionDefs::CountAdjWaterTerrains(int32_t region, int32_t& ocean, int32_t& coastal,
                                        int32_t& shallow) const {
    ocean = coastal = shallow = 0;
    TIntList list;
    GetAdjWaterRegionsList(region, list, false);
    for (int32_t r : list) {
        const int32_t t = At(r)->GetTerrainType();
        if (t == 1 || t == 2)
            ++ocean;
        else if (t == CoastalTerrain)
            ++coastal;
        else if (t == 3 || t == 4)
            ++shallow;
    }
}

bool TRegionDefs::HasOceanOrCoastalNeighbour(int32_t region) const {
    int32_t ocean = 0, coastal = 0, shallow = 0;
    CountAdjWaterTerrains(region, ocean, coastal, shallow);
    return ocean + coastal > 0;
}

int32_t TRegionDefs::CountAdjLandRegions(int32_t region, bool ignoreCrossings) const {
    TIntList list;
    GetAdjLandRegionsList(region, list, ignoreCrossings);
    return list.Count();
}

// Returns the region itself when it is land, unknown or without adjoining land, so a caller must
// test the result with IsLand. Impassable crossings don't matter here.
int32_t TRegionDefs::GetNearestAdjLand(int32_t region) const {
    if (IsLand(region)) return region;
    const TRegionDef* def = Get(region);
    if (!def) return region;
    TIntList list;
    GetAdjLandRegionsList(region, list, true);
    int32_t best = region, bestDistance = INT32_MAX;
    for (int32_t r : list) {
        const TRegionDef* d = At(r);
        const int32_t dist = RoundHalfEven(Distance(def->XC, def->YC, d->XC, d->YC));
        // Distances are compared after rounding and the first of equals stays: 10.2 followed by
        // 9.8 is a tie at 10, and the first is kept.
        if (dist < bestDistance) {
            bestDistance = dist;
            best = r;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------
// Links, crossings, distances

bool TRegionDefs::RegionAreLinked(int32_t a, int32_t b, bool refuse21, bool refuse26) const {
    // Only the links stored in a are read, so a link recorded on one side alone is found in that
    // direction only.
    if (a == -1 || b == -1) {
        logGraph({"TRegionDefs.RegionAreLinked", "Undefined regions: start", a, "end:", b}, 3);
        return false;
    }
    const TRegionDef* def = Get(a);
    if (!def) return false;
    for (int32_t i = 0; i < def->Links.Count(); ++i) {
        const TRegionLink* l = def->Links.Get(i);
        if (l->TargetUID != b) continue;
        // Goes on rather than returning false, since another link to the same target may have a
        // crossing that isn't refused.
        if (refuse21 && l->CrossingTerrain == 21) continue;
        if (refuse26 && l->CrossingTerrain == 26) continue;
        return true;
    }
    return false;
}

// Null covers several cases: undefined or unknown regions, no link, a link without crossing, and a
// terrain not flagged as a crossing. It therefore doesn't prove that the regions are unlinked;
// RegionAreLinked answers that.
TTerrainDef* TRegionDefs::GetCrossing(int32_t a, int32_t b) const {
    if (a == -1 || b == -1) {
        logGraph({"TRegionDefs.GetCrossing", "Undefined regions: start", a, "end:", b}, 3);
        return nullptr;
    }
    const TRegionDef* def = Get(a);
    if (!def) return nullptr;
    const TRegionLink* link = def->Links.Find(b);
    if (!link) return nullptr;
    const int32_t c = link->CrossingTerrain;
    // A code beyond the terrain table is a data error and is logged before it can be used as an
    // index. A negative code just means no crossing and passes without a log line.
    if (c > TerrainDefs().Count() - 1) {
        logGraph({"TRegionDefs.GetCrossing", "Undefined terrain type", c, "between regions", a,
                  "and", b, "please check the region files for erroneous terrain type"},
                 3);
        return nullptr;
    }
    if (c < 0) return nullptr;
    TTerrainDef* t = TerrainDefs().Get(c);
    return t && t->IsCrossing ? t : nullptr;
}

int32_t TRegionDefs::GetCrossingTerrain(int32_t a, int32_t b) const {
    const TTerrainDef* t = GetCrossing(a, b);
    return t ? t->UID : -1;
}

// -1 stands both for an unknown region and for a target without an entry.
int32_t TRegionDefs::GetTransLink(int32_t region, int32_t target) const {
    const TRegionDef* def = Get(region);
    if (!def) return -1;
    int32_t value = -1;
    def->TransLinks.TryGetValue(target, value, -1);
    return value;
}

// An unknown region gives 0, the same as the distance from a region to itself.
int32_t TRegionDefs::GetDistance(int32_t a, int32_t b, bool movementUnits) const {
    if (a == b) return 0;
    const TRegionDef* da = Get(a);
    const TRegionDef* db = Get(b);
    if (!da || !db) return 0;
    const double d = Distance(da->XC, da->YC, db->XC, db->YC);
    if (!movementUnits) return RoundHalfEven(d);
    const bool landA = IsLand(a), landB = IsLand(b);
    // A step is 384 units on water and 192 on land; a mixed pair uses their mean, 288. For d = 960
    // that gives 2 on water (2.5 rounds to even), 5 on land and 3 mixed. Only the mixed case has a
    // minimum of 1: d = 90 gives 1 there but 0 between two land regions.
    if (!landA && !landB) return RoundHalfEven(d / 384.0);
    if (landA && landB) return RoundHalfEven(d / 192.0);
    return std::max(RoundHalfEven(2.0 * d / (384.0 + 192.0)), 1);
}

// ---------------------------------------------------------------------------
// Display and editing

uint32_t TRegionDefs::GetTerrainColor(int32_t region, bool capAlpha) const {
    const TRegionDef* def = Get(region);
    const TSettings& s = Settings();
    // Stays the colour for an unknown region and for terrain codes the switch doesn't list.
    uint32_t colour = s.colPlain;
    if (def) switch (def->GetTerrainType()) {
            case 1:
                colour = s.colOcean;
                break;
            case 2:
                colour = s.colOceanFrz;
                break;
            case 3:
                colour = s.colRiverFrz;
                break;
            case 4:
                colour = s.colRiver;
                break;
            case 5:
                colour = s.colPrairie;
                break;
            case 6:
                colour = s.colForest;
                break;
            case 7:
                colour = s.colWood;
                break;
            case 8:
                colour = s.colWilderness;
                break;
            case 9:
                colour = s.colMountain;
                break;
            case 10:
                colour = s.colDesert;
                break;
            case 11:
                colour = s.colImpMount;
                break;
            case 12:
                colour = s.colMarsh;
                break;
            case 13:
                colour = s.colCoastal;
                break;
            case 14:
                colour = s.colHill;
                break;
            case 15:
                colour = s.colWoodHill;
                break;
            case 16:
                colour = s.colSwamp;
                break;
            case 29:
                colour = s.colSteppes;
                break;
            case 30:
                colour = s.colAlpine;
                break;
            case 31:
                colour = s.colBocage;
                break;
            case 32:
                colour = s.colMoor;
                break;
            default:
                break;
        }
    // The top byte is the alpha. It is lowered to at most 90 (0x5A) and never raised: 0xFF204060
    // becomes 0x5A204060, while an alpha of 40 stays.
    if (capAlpha) {
        const uint32_t alpha = std::min<uint32_t>(colour >> 24, 90);
        colour = (colour & 0x00FFFFFFu) | (alpha << 24);
    }
    return colour;
}

std::string TRegionDefs::GetTerrainTexture(int32_t) const {
    return TerrainTexture;
}

// Matches the beginning of the name only. The length test keeps names shorter than the text from
// matching, and hits are appended to what the list already holds.
void TRegionDefs::FindRegionsByName(const std::string& text, TMixedDoubleList& list) const {
    for (int32_t r = 0; r < Count(); ++r) {
        const TRegionDef* d = At(r);
        if (d->Name.size() >= text.size() &&
            plat::sameText(std::string_view(d->Name).substr(0, text.size()), text))
            list.Add(d->UID, d->Name);
    }
}

std::string TRegionDefs::FindRegionFile(const TRegionDef& def, std::string& lastTried) const {
    const std::string uid = std::to_string(def.UID);
    // A name that would lead out of the regions folder names no file here.
    const bool plainName = def.Name.find_first_of("/\\:") == std::string::npos &&
                           def.Name.find("..") == std::string::npos;
    // Recorded even when the name isn't plain and the path is not looked up, but the next try then
    // replaces it.
    lastTried = folder_ + "\\" + uid + def.Name + ".rgn";
    if (plainName && plat::fileExists(lastTried)) return lastTried;
    // UID 42 gives "00042Region.rgn". The wildcard search below leaves lastTried at this path,
    // whether or not it finds a file.
    lastTried = folder_ + "\\" + PadLeft(uid, 5, '0') + "Region.rgn";
    if (plat::fileExists(lastTried)) return lastTried;
    plat::TStringList found;
    SplitToListBySet(ListFiles(folder_ + "\\" + uid + "*.rgn", true), found, "\r\n", true);
    // A match of "<uid>*.rgn" may belong to another region ("12..." for
    // region 1), even when it is the only one: its leading number decides.
    for (const std::string& f : found.Lines())
        if (ExtractFirstNumber(ExtractFileName(f)) == def.UID) return f;
    return std::string();
}

// Changes the file only; the region in memory keeps its coordinates.
bool TRegionDefs::SaveCoo(int32_t region, int32_t n, int32_t x, int32_t y,
                          std::string* missingFile) {
    const TRegionDef* def = At(region);
    if (!def) return false;
    std::string tried;
    const std::string file = FindRegionFile(*def, tried);
    if (file.empty()) {
        // A caller that passes missingFile gets the path and no dialog, so it can report the
        // problem in its own way.
        if (missingFile)
            *missingFile = tried;
        else
            plat::Dialogs().ShowMessage("File " + tried +
                                        " does not exist, can't edit coordinate.");
        return false;
    }
    // For n = 2, x = 340 and y = 120 the key is "Coo2" and the value "340|120|0". A negative
    // result of WriteValue becomes false.
    return WriteValue(file, "Coo" + std::to_string(n),
                      std::to_string(x) + "|" + std::to_string(y) + "|0") >= 0;
}

void TRegionDefs::WriteRegionLists(TRegionDef& def, const std::string& fileName) {
    plat::TStringList lines;
    const std::string path = plat::resolvePath(fileName);
    lines.LoadFromFile(path);
    // Runs backwards so that a deletion doesn't shift the lines still to be checked. Every line
    // containing the word goes, wherever it stands in the line.
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (lines[i].find("RegionList") != std::string::npos) lines.Delete(i);
    Loaded = false;
    TIntList work;
    for (int32_t d = 1; d <= def.ListDepth(); ++d) {
        def.RegionListText[static_cast<size_t>(d - 1)].clear();
        def.RegionLists[static_cast<size_t>(d - 1)].Clear();
        GetRegionsList(def.UID, work, d, true, nullptr);
        const std::string values = work.ToText();
        lines.Add("RegionList" + std::to_string(d) + " = " + values);
        // The new text is kept while the parsed list stays empty, so the next GetRegionsList that
        // needs it reads this text. It is kept even if the save below fails.
        def.RegionListText[static_cast<size_t>(d - 1)] = values;
    }
    if (!lines.SaveToFile(path))
        logGraph({"TRegionDefs.WriteRegionLists", "Unable to write file:", fileName}, 2);
    // The parser's line cache may hold the old text of the file.
    TFileParser::ForgetCache();
    Loaded = true;
}

// ---------------------------------------------------------------------------
// The process-wide map, owned by the game database

namespace {

// Returns the owning pointer by reference, so the functions below can replace or free the map in
// place.
std::unique_ptr<TRegionDefs>& regionDefsSlot() {
    return GameDB().RegionDefs;
}

}  // namespace

// Makes an empty map on first use, so callers never deal with a null. The reference must not be
// held across CreateRegionDefs or ResetRegionDefs, which destroy the map behind it.
TRegionDefs& RegionDefs() {
    auto& slot = regionDefsSlot();
    if (!slot) slot = std::make_unique<TRegionDefs>();
    return *slot;
}

TRegionDefs& CreateRegionDefs(const std::string& regionsFolder) {
    auto& slot = regionDefsSlot();
    // The old map is freed before the new one is read, so the two are never in memory together.
    // Until the constructor returns the slot is empty, and a RegionDefs() call made meanwhile
    // would get a new empty map, not the one being read.
    slot.reset();
    slot = std::make_unique<TRegionDefs>(regionsFolder);
    return *slot;
}

void ResetRegionDefs() {
    regionDefsSlot().reset();
}
