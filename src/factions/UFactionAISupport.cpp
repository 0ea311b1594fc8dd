// The faction's support of the computer player: its theater records and
// the answers the AI's phase driver asks of it.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "factions/UFactionPowerView.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// How far a theater reaches beyond its own regions, and the radius of a
// region's local ratio.
constexpr int32_t TheaterDepth = 2;
// Every ratio is scaled down a little (the AI overrates itself otherwise)
// and kept within bounds.
constexpr double RatioScale = 0.85;
// These bounds hold for theater ratios and local ratios alike, so a side without any enemy ends at
// 5.00 instead of an unbounded number.
constexpr double RatioMin = 0.20, RatioMax = 5.00;
// A region's local ratio stays within this factor of its theater's.
constexpr double LocalRatioBand = 3.0;
// Coastal guns weigh three times their power against a sea region.
constexpr int32_t CoastalBombardPercent = 300;
// The local ratio's floor: 1 - (2 x enemy strength / 30) / 10.
constexpr double LocalFloorDivisor = 30.0;
// The weights of arriving units (due in 5 or more, 4, 3, 2, 1 turns).
constexpr TRegionPowerView::TWeights Arriving{10, 25, 50, 75, 100};
// Zero weights leave approaching units out of a sum, so just the strength already in place counts.
constexpr TRegionPowerView::TWeights PresentOnly{0, 0, 0, 0, 0};

// Ties go to the even millisecond: 2,500,000 ns gives 2 and 3,500,000 ns gives 4.
int64_t msOf(int64_t nanos) {
    return RoundHalfEven(static_cast<double>(nanos) / 1e6);
}

void aiLog(const TLogValues& values, int severity = 0) {
    AddToLog(values, severity, loNone, AIChannel);
}

// The setting "AIAgressivity" as a factor of every ratio.
double aggressivityFactor() {
    // Setting 1 and any value outside 0 to 2 leave the ratios unchanged.
    switch (Settings().AIAgressivity) {
        case 0:
            return 0.75;
        case 2:
            return 1.25;
        default:
            return 1.0;
    }
}

double clampRatio(double ratio) {
    return std::clamp(ratio, RatioMin, RatioMax);
}

// A region without a record in the table reads as 0, which callers treat as not blocked.
int32_t blockState(const TRegionCmns& table, int32_t region) {
    const TRegionCmn* r = table.Get(region);
    return r ? r->BlockState : 0;
}

// The groups of the kind standing in the regions that are not fixed, in
// the faction's order.
template <class F>
void forIdleGroups(TFaction& faction, const TIntList& regions, int32_t kind, F&& visit) {
    // One mark per region of the map: a theater may hold most of them.
    std::vector<bool> in(static_cast<size_t>(RegionDefs().Count()), false);
    // Region numbers outside the map are dropped here. A region listed twice sets the same mark,
    // so its groups are still visited once.
    for (int32_t r : regions)
        if (r >= 0 && r < static_cast<int32_t>(in.size())) in[static_cast<size_t>(r)] = true;
    // The walk goes over the groups and not the regions, which is what keeps the faction's order.
    // Groups without a valid land or sea region under them are passed over before the mark is
    // read.
    for (int32_t i = 0; i < faction.GroupCount(); ++i) {
        TGroup* g = faction.GetGroup(i);
        const int32_t at = g ? g->StartSubSpace : -1;
        if (!g || at < 0 || at >= static_cast<int32_t>(in.size()) || !in[static_cast<size_t>(at)])
            continue;
        if (g->GetKind() != kind || g->IsFixed(false, 0)) continue;
        visit(*g);
    }
}

}  // namespace

// The early exits name what keeps a faction awake: AI level 0, kind 3, a war, a game with fewer
// factions than aiLotFactions, or a waiting diplomatic proposal. Past those, the faction sleeps on
// every turn that is not its scheduled test turn, and on a test turn the kind and size decide.
bool TFaction::IsDormant() const {
    if (GetAILevel() == 0 || GetKind() == 3 || IsAtWar()) return false;
    if (!Owner || Owner->Count() < Settings().aiLotFactions) return false;
    if (DiploIncoming && DiploIncoming->GetCount() > 0) return false;
    const int32_t kind = GetKind();
    const bool tested = kind == 0   ? IsScheduledTurn(*this, 4, "DormancyTestMajors")
                        : kind == 2 ? IsScheduledTurn(*this, 8, "DormancyTestUnorganized")
                                    : IsScheduledTurn(*this, 12, "DormancyTestOthers");
    if (!tested) return true;
    // Kind 0 always wakes on its test turn; the size test below is for the other kinds.
    if (kind == 0) return false;
    // A small faction wakes as the game grows old or its forces grow.
    const int64_t turns = Game ? static_cast<int64_t>(Game->Turn) - Game->FirstTurn : 0;
    // The faction stays dormant below 100 points: after 20 turns with 9 groups it has 80 + 18 = 98
    // and sleeps, with 10 groups it has 100 and wakes. The turn difference is widened to 64 bits
    // first so that the multiplication cannot overflow.
    return turns * 4 + static_cast<int64_t>(GroupCount()) * 2 < 100;
}

// Rebuilds AITheaters in stages that depend on each other: pick the theaters, grow them, find
// their overlaps, rate them, then rate the single regions against the theater ratios. A caller may
// pass its own power view to share it; with null, one is built that lives just for this call.
bool TFaction::AIInitTheaters(TRegionPowerView* view) {
    const int64_t started = plat::perfCounter();
    aiLog({"Entering Faction.AIInitTheaters (_FIT_)"});
    // Cleared ahead of the guarded body, so the records of an earlier call are gone even when
    // there is no region table and the body returns at once.
    AITheaters.Clear();
    const std::string where = "TFaction.AIInitTheaters " + GetName();
    // Holds the last stage reached (15, 20, 25, 30) and is handed to the guard together with the
    // faction's name. A new stage should keep the numbers rising.
    int step = 0;
    const bool done = Guarded(where.c_str(), step, false, [&] {
        TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
        if (!table) return true;
        std::optional<TRegionPowerView> own;
        if (!view) view = &own.emplace(*table, *this);
        const bool atWar = IsAtWar();
        // In this mode enemy strength is taken as zero throughout. The ratios then divide by 1, so
        // even a modest force reaches the upper bound: 40 gives 40 / 1 x 0.85 = 34, cut to 5.00
        // when the other factors are neutral.
        const bool peaceMode = IsAtPeaceWithTribes() || (IsAtPeace() && GetKind() != 0);
        const int32_t regionCount = RegionDefs().Count();

        // Every region has a record, its AI values as at the start of a turn.
        Regions.FetchAll(regionCount);
        // The enemy strengths below are added onto what the record holds, so without this reset a
        // second call would pile them on top of the first call's.
        for (int32_t i = 0; i < Regions.Count(); ++i) Regions.Get(i)->ResetAIValues();
        step = 15;

        // The guide's totals already hold this turn's sums (SumGroupPowers):
        // only the theaters where the movable groups stand are wanted here.
        std::vector<int32_t> groupTheaters;
        // Fixed groups are passed over with the same test as in SumGroupPowers, so both look at
        // the same groups.
        for (int32_t i = 0; i < GroupCount(); ++i) {
            TGroup* g = GetGroup(i);
            if (!g || g->IsFixed(true, 0)) continue;
            const TArea* t = Theaters().GetTheaterOfRegion(g->StartSubSpace);
            if (t && std::find(groupTheaters.begin(), groupTheaters.end(), t->UID) ==
                         groupTheaters.end())
                groupTheaters.push_back(t->UID);
        }
        const auto holdsGroups = [&](int32_t theaterUID) {
            return std::find(groupTheaters.begin(), groupTheaters.end(), theaterUID) !=
                   groupTheaters.end();
        };

        // The selection below reads AdjacentTheaters, so the links have to be in place before the
        // loop.
        Theaters().LinkAdjacentTheaters();
        for (int32_t i = 0; i < Theaters().Count(); ++i) {
            const TArea* theater = Theaters().Get(i);
            if (!theater) continue;
            // An empty theater also counts as fully blocked, since all_of is true for an empty
            // range, and is skipped.
            const bool allBlocked = std::all_of(theater->begin(), theater->end(), [&](int32_t r) {
                return blockState(*table, r) != 0;
            });
            // Factions of a kind other than 0 keep just the theaters where their movable groups
            // stand. Kind 0 may also take an empty one, but at war and next to a theater that
            // holds groups.
            if (allBlocked || (GetKind() != 0 && !holdsGroups(theater->UID))) continue;
            if (!holdsGroups(theater->UID)) {
                if (!atWar) continue;
                const TArea* by = nullptr;
                for (int32_t adjacent : theater->AdjacentTheaters)
                    if (holdsGroups(adjacent)) {
                        by = Areas().FindByUID(adjacent);
                        break;
                    }
                if (!by) continue;
                aiLog({"0 unit there, but still added, as", theater->UID, theater->Name,
                       "is adjacent to", by->UID, by->Name});
            }
            // The record is the faction's own copy, so growing it leaves the shared theater alone.
            // CoreRegions keeps the list as it was before growth, including any blocked regions,
            // because the filter further down touches the grown list alone.
            auto record = std::make_unique<TArea>();
            record->AssignIntList(*theater);
            record->AllWater = theater->AllWater;
            record->Southern = theater->Southern;
            record->CoreRegions.AssignIntList(*theater);
            AITheaters.Add(std::move(record));
        }
        step = 20;

        // Each record grows by a ring of neighbours (two where the faction's
        // groups stand, at war, in a game of few factions), blocked regions
        // left out.
        const int32_t factionCount = Owner ? Owner->Count() : 0;
        for (int32_t i = 0; i < AITheaters.Count(); ++i) {
            TArea& theater = *AITheaters.At(i);
            TIntList blocked;
            for (int32_t r : theater)
                if (blockState(*table, r) != 0) blocked.Add(r);
            // Depth runs from 1 to 3: a theater with groups in a game of few factions gets 2, and
            // AIExtendTime adds one more ring.
            int32_t depth = 1;
            if (!peaceMode && holdsGroups(theater.UID))
                depth = factionCount < Settings().aiLotFactions ? 2 : 1;
            depth = std::max(depth + (Settings().AIExtendTime ? 1 : 0), 1);
            theater.Grow(depth, false, &blocked);
            // The blocked list given to Grow names the blocked regions of the starting list, not
            // those reached while growing. This second pass removes any of the latter, and
            // RebuildListParams must follow because the list was replaced beneath the record.
            TIntList kept;
            for (int32_t r : theater)
                if (blockState(*table, r) == 0) kept.Add(r);
            theater.TIntList::AssignIntList(kept);
            theater.RebuildListParams();
        }
        std::vector<TArea*> overlapping;
        // A separate loop, because overlaps can be judged only once every record has its final
        // extent.
        for (int32_t i = 0; i < AITheaters.Count(); ++i) {
            TArea& theater = *AITheaters.At(i);
            AITheaters.GetOverlappingAreas(&theater, overlapping);
            theater.AdjTheaters.Clear();
            for (const TArea* other : overlapping) theater.AdjTheaters.Add(other->UID);
        }
        step = 25;

        const int32_t uid = GetUID();
        const double aggressivity = aggressivityFactor();
        // Worked out once for the whole table and passed to each strategic value lookup below.
        const std::vector<int8_t> claims = table->StrongestClaims();
        for (int32_t i = 0; i < AITheaters.Count(); ++i) {
            TArea& t = *AITheaters.At(i);
            const TIntList& core = t.CoreRegions;
            // Allies count for half, rounded down: 100 of its own and 51 allied give 125.
            const auto ownPlusAllies = [&](const TIntList& regions,
                                           const TRegionPowerView::TWeights& weights,
                                           int32_t kind) {
                const int32_t own = view->OwnedPowerInArea(regions, weights, kind);
                const int32_t allied = view->FriendlyPowerInArea(regions, weights, kind);
                return SaturatingAdd(own, allied / 2);
            };
            // The enemy's approaching units are weighed in even where the faction's own sum takes
            // present units alone, so the full-theater ratios lean to the cautious side. Kind 0 is
            // the land strength and kind 2 the naval one.
            const auto enemy = [&](const TIntList& regions, int32_t kind) {
                return peaceMode ? 0 : view->EnemyPowerInArea(regions, Arriving, kind);
            };
            t.OwnPowLand = ownPlusAllies(t, PresentOnly, 0);
            t.OwnPowNav = ownPlusAllies(t, PresentOnly, 2);
            t.OppPowLand = enemy(t, 0);
            t.OppPowNav = enemy(t, 2);
            t.OwnPowLandCore = ownPlusAllies(core, Arriving, 0);
            t.OwnPowNavCore = ownPlusAllies(core, Arriving, 2);
            t.OwnPowLandCoreNow = ownPlusAllies(core, PresentOnly, 0);
            t.OppPowLandCore = enemy(core, 0);
            t.OppPowNavCore = enemy(core, 2);
            TByteSet family0, subTypes03, subTypes45;
            family0.set(0);
            for (int s : {0, 1, 2, 3}) subTypes03.set(static_cast<size_t>(s));
            for (int s : {4, 5}) subTypes45.set(static_cast<size_t>(s));
            t.CoreFamily0Count = table->GetNumOfSubUnitsFamiliesInArea(uid, core, false, family0);
            t.CoreSubType03Count =
                table->GetNumOfSubUnitsSubTypesInArea(uid, core, nullptr, false, subTypes03);
            t.CoreSubType45Count =
                table->GetNumOfSubUnitsSubTypesInArea(uid, core, nullptr, false, subTypes45);
            // Transport is summed over the grown theater, unlike the unit counts above, which
            // cover the core.
            t.TransportPoints = table->GetTransportPointsInArea(uid, t);
            // Uses the core strength already present, so units still on the way do not inflate the
            // average: 300 power over 3 + 1 units gives 75. The divisor is at least 1 for a core
            // without units.
            t.CorePowerPerUnit =
                RoundHalfEven(static_cast<double>(t.OwnPowLandCoreNow) /
                              std::max<int64_t>(1, static_cast<int64_t>(t.CoreSubType03Count) +
                                                       t.CoreSubType45Count));
            int64_t own = 0, all = 0;
            // Both totals run in 64 bits and are cut to 32 at the end, so a large core cannot wrap
            // around.
            for (int32_t r : core) {
                own += table->GetStrategicValue(this, r, false);
                all += table->GetStrategicValue(this, r, true, &claims);
            }
            t.StratValueOwn = Saturate32(own);
            t.StratValueAll = Saturate32(all);

            // The opposing side counts as at least 1 to avoid dividing by zero. 120 against 60
            // gives 2 x 0.85 = 1.7.
            const auto ratio = [](int32_t own, int32_t opp) {
                return static_cast<double>(own) / std::max(1, opp) * RatioScale;
            };
            // Pointers to the four fields let one loop below apply the same factors to each; the
            // fields must be filled before that loop runs.
            std::array<double*, 4> ratios{&t.LandRatio, &t.LandCoreRatio, &t.NavRatio,
                                          &t.NavCoreRatio};
            t.LandRatio = ratio(t.OwnPowLand, t.OppPowLand);
            t.LandCoreRatio = ratio(t.OwnPowLandCore, t.OppPowLandCore);
            t.NavRatio = ratio(t.OwnPowNav, t.OppPowNav);
            t.NavCoreRatio = ratio(t.OwnPowNavCore, t.OppPowNavCore);
            const int32_t aggro = AIGuide.GetAggro(t.UID);
            for (double* r : ratios) {
                *r *= aggressivity;
                // The script's value is a percentage. A ratio of 1.7 with the 1.25 aggressivity
                // factor is 2.125, and a value of 80 brings it back to 1.7. Clamping comes last so
                // that no factor can push the stored ratio out of bounds.
                if (aggro != 100) *r = *r * aggro / 100.0;
                *r = clampRatio(*r);
            }
            aiLog({"Theater:", t.UID, t.Name, "AggroCoeff from script:", aggro == 0 ? 100 : aggro,
                   "OwnPow Land:", t.OwnPowLand, "OppPow Land:", t.OppPowLand,
                   "OwnPow Nav :", t.OwnPowNav, "OppPow Nav :", t.OppPowNav});
            aiLog({"Ratio Land/LandCore:", plat::formatFixed(t.LandRatio, 2),
                   plat::formatFixed(t.LandCoreRatio, 2), "Ratio Nav/NavCore:",
                   plat::formatFixed(t.NavRatio, 2), plat::formatFixed(t.NavCoreRatio, 2),
                   "Reg Count:", core.Count(), ">", t.Count()});
        }
        step = 30;

        // The strengths of every region, once: the local ratios sum them
        // over rings.
        for (int32_t r = 0; r < regionCount; ++r) {
            // First the land regions: each gets the allied strength and, outside peace mode, the
            // enemy land strength. The seas need their own pass afterwards.
            TRegion* record = Regions.Find(r);
            if (!record || !RegionDefs().IsLand(r)) continue;
            TRegion::TAIValues& v = record->AI();
            v.AIOwnPower = view->AlliedStrength(r, 0);
            if (peaceMode) continue;
            v.AIOppPower = SaturatingAdd(v.AIOppPower, view->EnemyStrength(r, true, 1, 0));
            // Enemy fleets in a land region's harbour threaten the waters beside it. The full
            // strength goes to each adjacent sea and is not divided: 30 docked next to two seas
            // adds 30 to both.
            const int32_t docked = view->EnemyStrength(r, true, 0, 2);
            if (docked <= 0) continue;
            TIntList water;
            RegionDefs().GetAdjWaterRegionsList(r, water, false);
            for (int32_t w : water)
                if (TRegion* sea = Regions.Find(w))
                    sea->AI().AIOppPower = SaturatingAdd(sea->AI().AIOppPower, docked);
        }
        if (!peaceMode)
            for (int32_t r = 0; r < regionCount; ++r) {
                // Seas add to the docked fleets' share and never assign over it, since the land
                // pass has already written there.
                TRegion* record = Regions.Find(r);
                if (!record || RegionDefs().IsLand(r)) continue;
                TRegion::TAIValues& v = record->AI();
                int32_t guns = 0;
                // Added to what the fleets in the harbours around it gave
                // (whatever the order of the regions).
                if (record->HasAdjEnemyBombard(guns))
                    v.AIOppPower = SaturatingAdd(
                        v.AIOppPower,
                        RoundHalfEven(static_cast<double>(guns) * CoastalBombardPercent / 100.0));
                // Last come the enemy fleets in the sea region itself, on top of harbours and
                // guns. With guns of 7, the sea would already hold 21 from them.
                v.AIOppPower = SaturatingAdd(v.AIOppPower, view->EnemyStrength(r, true, 0, 2));
            }

        // What each region adds to the rings around it (nothing for a
        // sea, a blocked region or one the faction keeps no record of),
        // read once rather than once for every ring that holds it.
        std::vector<std::pair<int64_t, int64_t>> ringShare(
            static_cast<size_t>(std::max(regionCount, 0)), {0, 0});
        // Runs after both passes, since it copies the finished strengths. Skipped regions keep the
        // pair {0, 0} and so add nothing to a ring.
        for (int32_t n = 0; n < regionCount; ++n) {
            if (!RegionDefs().IsLand(n) || blockState(*table, n) != 0) continue;
            if (const TRegion* other = Regions.Find(n))
                ringShare[static_cast<size_t>(n)] = {other->AIValues().AIOwnPower,
                                                     other->AIValues().AIOppPower};
        }
        // Each region's theater as GetAreaOfRegion finds it (the first
        // record that holds it), looked up once.
        std::vector<const TArea*> theaterOf(static_cast<size_t>(std::max(regionCount, 0)), nullptr);
        // Going from the last record to the first lets an earlier record overwrite a later one, so
        // the first holder wins as in GetAreaOfRegion. Turning the loop round would change the
        // theater of regions shared by two cores.
        for (int32_t i = AITheaters.Count() - 1; i >= 0; --i)
            if (const TArea* a = AITheaters.At(i))
                for (int32_t r : a->CoreRegions)
                    if (r >= 0 && r < regionCount) theaterOf[static_cast<size_t>(r)] = a;
        TIntList near;
        for (int32_t r = 0; r < regionCount; ++r) {
            TRegion* record = Regions.Find(r);
            if (!record || !RegionDefs().IsLand(r)) continue;
            // The same list object is refilled for each region, which spares an allocation per
            // region.
            RegionDefs().GetRegionsList(r, near, TheaterDepth, true, nullptr);
            int64_t ownSum = 0, oppSum = 0;
            for (int32_t n : near) {
                if (n < 0 || n >= regionCount) continue;
                ownSum += ringShare[static_cast<size_t>(n)].first;
                oppSum += ringShare[static_cast<size_t>(n)].second;
            }
            // The divisor is at least 1, so a ring without enemies does not divide by zero.
            double local = static_cast<double>(ownSum) / std::max<int64_t>(1, oppSum);
            // The floor eases as enemies gather: an enemy sum of 0 gives 1.0, 30 gives 0.8, and
            // from 150 on it is zero or less and has no effect. A quiet region with nobody around
            // thus rates 1.0 and not 0.
            local = std::max(local,
                             1.0 - (2.0 * static_cast<double>(oppSum) / LocalFloorDivisor) / 10.0);
            // The theater's LandRatio must be final by now. At 1.2 it holds the local ratio
            // between 0.4 and 3.6 before the script's percentage is applied. A region in no
            // theater's core skips both steps.
            if (const TArea* theater = theaterOf[static_cast<size_t>(r)]) {
                if (theater->IsLandArea())
                    local = std::clamp(local, theater->LandRatio / LocalRatioBand,
                                       theater->LandRatio * LocalRatioBand);
                const int32_t aggro = AIGuide.GetAggro(theater->UID);
                if (aggro != 100) local = local * aggro / 100.0;
            }
            // Aggressivity and the common bounds apply to every rated land region, with or without
            // a theater.
            record->AI().LocalRatio = clampRatio(local * aggressivity);
        }
        return true;
    });
    // Logged outside the guarded body, so the time covers the whole call and is written whichever
    // result the body gave.
    aiLog({"_FIT_ Ended AIInitTheaters", msOf(plat::perfCounter() - started), "ms"});
    return done;
}

// Looks at core regions alone: a region that a theater took in by growing does not count as its
// own. The first match in AITheaters order wins, and null means that no core holds the region.
TArea* TFaction::GetAreaOfRegion(int32_t regionUID) const {
    for (int32_t i = 0; i < AITheaters.Count(); ++i)
        if (TArea* a = AITheaters.At(i); a && a->InCoreRegions(regionUID)) return a;
    return nullptr;
}

// Marks the theaters first and lists them afterwards, so each UID appears once and in the order of
// Theaters(), however the owned regions are sorted. Regions without a theater are ignored.
void TFaction::RebuildTheaterList() {
    TheaterList.Clear();
    std::vector<bool> held(static_cast<size_t>(Theaters().Count()), false);
    for (int32_t r : OwnedRegions) {
        const int32_t i = Theaters().IndexOf(Theaters().GetTheaterOfRegion(r));
        if (i >= 0) held[static_cast<size_t>(i)] = true;
    }
    for (int32_t i = 0; i < Theaters().Count(); ++i)
        if (held[static_cast<size_t>(i)]) TheaterList.Add(Theaters().Get(i)->UID);
}

// Writes into the shared area records and not into AITheaters, so another faction's call
// overwrites the figures of any theater both hold; use them before that happens. Unlike
// AIInitTheaters, it leaves out allies, the 0.85 scale and the aggressivity factors.
void TFaction::CalcTheaterLandRatios(TRegionPowerView* view) {
    // Done before the table check, so TheaterList is current even when no ratios can be computed.
    RebuildTheaterList();
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return;
    std::optional<TRegionPowerView> own;
    if (!view) view = &own.emplace(*table, *this);
    for (int32_t uid : TheaterList) {
        TArea* theater = Areas().FindByUID(uid);
        if (!theater) continue;
        // Both powers are raised to at least 1, which keeps the division valid and rates an empty
        // theater 1.0.
        theater->OwnPowLand = std::max(1, view->OwnedPowerInArea(*theater, Arriving, 0));
        theater->OppPowLand = std::max(1, view->EnemyPowerInArea(*theater, Arriving, 0));
        theater->LandRatio =
            clampRatio(static_cast<double>(theater->OwnPowLand) / theater->OppPowLand);
    }
}

// Scores each military ally as land power plus half its naval power: 100 and 51 give 125.
TFaction* TFaction::GetStrongestMilitaryAlly() const {
    if (!Owner) return nullptr;
    const bool firstTurn = Game && Game->Turn == Game->FirstTurn;
    TFaction* best = nullptr;
    int64_t top = 0;
    for (int32_t i = 0; i < Owner->Count(); ++i) {
        TFaction* other = Owner->Get(i);
        if (!other || other == this) continue;
        // Factions at AI level 0 are considered on the first turn alone.
        if (!firstTurn && other->GetAILevel() == 0) continue;
        if (!IsMilitaryAlly(other, false)) continue;
        const int64_t score =
            static_cast<int64_t>(FactionPower(*other, 0)) + FactionPower(*other, 2) / 2;
        // The strict comparison starting from 0 means that a tie keeps the earlier faction, and
        // that null is returned when no ally has any power.
        if (score > top) {
            top = score;
            best = other;
        }
    }
    return best;
}

// Fills the totals in AIGuide from the movable groups of kinds 0 and 2; groups of other kinds add
// nothing. It has to run before AIInitTheaters in a turn, which relies on these sums and does not
// compute them again.
void TFaction::SumGroupPowers() {
    int64_t land = 0, landWeight = 0, naval = 0, navalCapacity = 0;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        TGroup* g = GetGroup(i);
        if (!g || g->IsFixed(true, 0)) continue;
        switch (g->GetKind()) {
            case 0:
                land += g->GetPower();
                landWeight += g->GetTransportWeight();
                break;
            case 2:
                naval += g->GetPower();
                navalCapacity += g->GetTransportCapacity();
                break;
            default:
                break;
        }
    }
    // The phases divide by the powers.
    AIGuide.LandPower = std::max(1, Saturate32(land));
    // Weight and capacity may stay 0, unlike the two powers, so code dividing by them needs its
    // own check.
    AIGuide.LandTransportWeight = Saturate32(landWeight);
    AIGuide.NavalPower = std::max(1, Saturate32(naval));
    AIGuide.NavalTransportCapacity = Saturate32(navalCapacity);
}

// Idle here means not fixed under IsFixed(false, 0), a different argument from the one
// SumGroupPowers passes, so the two need not cover the same groups.
int32_t TFaction::CountIdleGroupsInTheater(const TIntList& regions, int32_t kind) {
    int32_t n = 0;
    forIdleGroups(*this, regions, kind, [&](TGroup&) { ++n; });
    return n;
}

// Appends one line per group, such as "12 Name (Pow.340)", and does not clear the list, so a
// caller can gather several theaters in it.
void TFaction::ListIdleGroupsInTheater(const TIntList& regions, plat::TStringList& lines,
                                       int32_t kind) {
    forIdleGroups(*this, regions, kind, [&](TGroup& g) {
        lines.Add(std::to_string(g.UID) + " " + g.GetName() + " (Pow." +
                  std::to_string(g.GetPower()) + ")");
    });
}
