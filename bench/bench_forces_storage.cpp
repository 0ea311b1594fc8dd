// Whether the forces would gain from being stored as tables: the campaign's
// elements, units and groups laid out as contiguous per-faction columns
// (the hot ones apart: model, hits, cohesion, ammunition, experience,
// flags, owner; names and texts left out; references as dense indexes),
// and the three hottest walks of a hosted turn timed over them beside the
// same walks over the objects the game holds today.
//
// Each walk is timed three ways:
//   - Objects: the walk as the turn runs it, the value functions with the
//     memo of each stack (TStackMaxCohesion) built anew for each stack;
//   - ObjectsKinds: over the objects, with the values a walk works out per
//     kind of element (a unit's elements alike in model, experience level,
//     hits, cohesion and ammunition) taken from a table filled before the
//     timing: what is left is reaching the elements;
//   - Tables: the same walk with the same table of values, over the
//     columns.
// Objects less ObjectsKinds is what working the values out costs (what a
// cache kept for the turn saves); ObjectsKinds less Tables is what the
// layout saves. The walks:
//   - the daily cohesion pass: every element of a stack that stands, its
//     maximum cohesion beside its cohesion;
//   - combat power: every unit's power, summed by stack;
//   - the computer player's power of a region: each faction's own and
//     enemy units in each region, weighted by arrival.
// And the forces' text: the element blocks of the game text read by the
// reader of today into an element, beside the same blocks read by the same
// cursor into columns.
//
// The figures and what they decide are in docs/forces-storage.md.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "factions/UFaction.h"
#include "factions/UFactionPowerView.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "world/URegionAreaVisit.h"
#include "world/URegionCommon.h"

namespace {

// The forces as columns: one table a faction, each column contiguous.
struct TForceTables {
    // Elements, in the order of their units.
    std::vector<int32_t> Model, Hits, Cohesion, Ammo, XPLevel, Flags, Unit;
    // The worked-out values of each element's kind (filled from the objects
    // once, as a kept cache would hold them).
    std::vector<int32_t> MaxCohesion;
    std::vector<double> Power;
    // Units: their elements as a range, their stack, arrival and model type.
    std::vector<int32_t> UnitFirst, UnitCount, UnitGroup, UnitFixing, UnitModelType;
    std::vector<uint8_t> UnitSupplied;
    // Groups: their units as a range, their region and whether they move.
    std::vector<int32_t> GroupFirst, GroupCount, GroupRegion;
    std::vector<uint8_t> GroupMoving;
};

struct TCampaign {
    std::vector<TForceTables> Tables;  // by faction index
    // The same kind values by element object, for the walk over objects.
    std::vector<const TSubUnit*> Elements;
    std::vector<int32_t> ElementMax;
    std::vector<double> ElementPower;
    std::string ElementText;  // every element's block, one after another
    int32_t ElementCount = 0;

    // The campaign's area files are written for this process into the
    // temporary folder (a RAM-backed one): removed at exit.
    ~TCampaign() {
        std::error_code ec;
        std::filesystem::remove_all(
            plat::tempFolder() + "orb_campaign_areas_" + std::to_string(getpid()), ec);
    }

    TCampaign() {
        plat::SetCommandLine({"bench_forces_storage"});
        const scengen::TLargePreset preset =
            orbbench::SmokeRun() ? scengen::SmallPreset() : scengen::CampaignPreset();
        scengen::LoadModule(&preset);
        plat::TStringList text;
        scengen::GenerateScenario(scengen::LargeScenario(preset), text);
        std::string all;
        for (int32_t i = 0; i < text.Count(); ++i) all += text[i] + "\r\n";
        if (!GameSim()->UnSerializeText(all, "bench_forces_storage.hst", false))
            std::fprintf(stderr, "the campaign did not load\n");
        build();
    }

    void build() {
        TFactions& factions = *GameSim()->Factions;
        Tables.resize(static_cast<size_t>(factions.Count()));
        plat::TStringList block;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction& f = *factions.Get(fi);
            TForceTables& t = Tables[static_cast<size_t>(fi)];
            for (int32_t gi = 0; gi < f.GroupCount(); ++gi) {
                TGroup& g = *f.GetGroup(gi);
                TStackMaxCohesion memo(g);
                t.GroupFirst.push_back(static_cast<int32_t>(t.UnitFirst.size()));
                t.GroupCount.push_back(g.Count());
                t.GroupRegion.push_back(g.StartSubSpace);
                t.GroupMoving.push_back(g.IsMoving() ? 1 : 0);
                for (int32_t u = 0; u < g.Count(); ++u) {
                    TUnit& unit = *g.Get(u);
                    t.UnitFirst.push_back(static_cast<int32_t>(t.Model.size()));
                    t.UnitCount.push_back(unit.Count());
                    t.UnitGroup.push_back(gi);
                    t.UnitFixing.push_back(unit.Fixing);
                    t.UnitModelType.push_back(unit.GetModelType());
                    t.UnitSupplied.push_back(unit.IsSupplied() ? 1 : 0);
                    for (int32_t k = 0; k < unit.Count(); ++k) {
                        const TSubUnit& e = *unit.Get(k);
                        t.Model.push_back(e.ModelUID);
                        t.Hits.push_back(e.Hits);
                        t.Cohesion.push_back(e.Cohesion);
                        t.Ammo.push_back(e.Ammo);
                        t.XPLevel.push_back(e.GetXPLevel());
                        t.Flags.push_back(e.BuildFlag);
                        t.Unit.push_back(static_cast<int32_t>(t.UnitFirst.size()) - 1);
                        const int32_t max = memo.Of(e);
                        const double power = memo.ElementPower(e);
                        t.MaxCohesion.push_back(max);
                        t.Power.push_back(power);
                        Elements.push_back(&e);
                        ElementMax.push_back(max);
                        ElementPower.push_back(power);
                        block.Clear();
                        e.Serialize(&block);
                        for (int32_t l = 0; l < block.Count(); ++l) ElementText += block[l] + "\n";
                        ++ElementCount;
                    }
                }
            }
        }
        std::printf("campaign: %d factions, %d elements, %zu bytes of element blocks\n",
                    factions.Count(), ElementCount, ElementText.size());
    }
};

TCampaign& campaign() {
    static TCampaign c;
    return c;
}

// Times the walk, which answers a sum: the answer is shown as a counter,
// the same for each way of one walk.
template <class TWalk>
void timeWalk(benchmark::State& state, TWalk&& walk) {
    campaign();  // read before the timing
    double answer = 0;
    for (auto _ : state) {
        const double value = walk();
        benchmark::DoNotOptimize(value);
        answer = value;
    }
    state.counters["answer"] = answer;
}

// Every group of every faction of the campaign, in the factions' order.
template <class TVisit>
void eachGroup(TVisit&& visit) {
    campaign();
    TFactions& factions = *GameSim()->Factions;
    for (int32_t fi = 0; fi < factions.Count(); ++fi) {
        TFaction& f = *factions.Get(fi);
        for (int32_t gi = 0; gi < f.GroupCount(); ++gi) visit(*f.GetGroup(gi));
    }
}

// ---- The daily cohesion pass --------------------------------------------

void BM_CohesionPass_Objects(benchmark::State& state) {
    timeWalk(state, [&] {
        int64_t missing = 0;
        eachGroup([&](TGroup& g) {
            if (g.IsMoving()) return;
            TStackMaxCohesion memo(g);
            for (int32_t u = 0; u < g.Count(); ++u) {
                const TUnit& unit = *g.Get(u);
                if (!unit.IsSupplied()) continue;
                for (int32_t k = 0; k < unit.Count(); ++k) {
                    const TSubUnit& e = *unit.Get(k);
                    const int32_t max = memo.Of(e);
                    if (e.Cohesion < max) missing += max - e.Cohesion;
                }
            }
        });
        return static_cast<double>(missing);
    });
    state.counters["elements"] = campaign().ElementCount;
}

void BM_CohesionPass_ObjectsKinds(benchmark::State& state) {
    TCampaign& c = campaign();
    timeWalk(state, [&] {
        int64_t missing = 0;
        size_t at = 0;
        eachGroup([&](const TGroup& g) {
            const bool moving = g.IsMoving();
            for (int32_t u = 0; u < g.Count(); ++u) {
                const TUnit& unit = *g.Get(u);
                const bool skip = moving || !unit.IsSupplied();
                for (int32_t k = 0; k < unit.Count(); ++k, ++at) {
                    if (skip) continue;
                    const TSubUnit& e = *unit.Get(k);
                    const int32_t max = c.ElementMax[at];
                    if (e.Cohesion < max) missing += max - e.Cohesion;
                }
            }
        });
        return static_cast<double>(missing);
    });
}

void BM_CohesionPass_Tables(benchmark::State& state) {
    TCampaign& c = campaign();
    timeWalk(state, [&] {
        int64_t missing = 0;
        for (const TForceTables& t : c.Tables) {
            const size_t n = t.Model.size();
            for (size_t i = 0; i < n; ++i) {
                const auto unit = static_cast<size_t>(t.Unit[i]);
                if (!t.UnitSupplied[unit] || t.GroupMoving[static_cast<size_t>(t.UnitGroup[unit])])
                    continue;
                const int32_t max = t.MaxCohesion[i];
                if (t.Cohesion[i] < max) missing += max - t.Cohesion[i];
            }
        }
        return static_cast<double>(missing);
    });
}

// ---- Combat power of every unit -----------------------------------------

void BM_CombatPower_Objects(benchmark::State& state) {
    timeWalk(state, [&] {
        double sum = 0;
        eachGroup([&](TGroup& g) {
            TStackMaxCohesion memo(g);
            for (int32_t u = 0; u < g.Count(); ++u) sum += memo.UnitPower(*g.Get(u));
        });
        return static_cast<double>(sum);
    });
}

void BM_CombatPower_ObjectsKinds(benchmark::State& state) {
    TCampaign& c = campaign();
    timeWalk(state, [&] {
        double sum = 0;
        size_t at = 0;
        eachGroup([&](const TGroup& g) {
            for (int32_t u = 0; u < g.Count(); ++u) {
                const TUnit& unit = *g.Get(u);
                for (int32_t k = 0; k < unit.Count(); ++k, ++at)
                    if (unit.Get(k)->Hits > 0) sum += c.ElementPower[at];
            }
        });
        return static_cast<double>(sum);
    });
}

void BM_CombatPower_Tables(benchmark::State& state) {
    TCampaign& c = campaign();
    timeWalk(state, [&] {
        double sum = 0;
        for (const TForceTables& t : c.Tables) {
            const size_t n = t.Model.size();
            for (size_t i = 0; i < n; ++i)
                if (t.Hits[i] > 0) sum += t.Power[i];
        }
        return static_cast<double>(sum);
    });
}

// ---- The computer player's power of a region ----------------------------

// The arrival weights the theater set-up asks most.
const TRegionPowerView::TWeights Weights{20, 40, 60, 80, 100};

void BM_RegionPower_Objects(benchmark::State& state) {
    TGameSim& game = *GameSim();
    TFactions& factions = *game.Factions;
    TIntList regions;
    for (int32_t r = 0; r < game.RegionCmns->Count(); ++r) regions.Add(r);
    timeWalk(state, [&] {
        int64_t sum = 0;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TRegionPowerView view(*game.RegionCmns, *factions.Get(fi));
            sum += view.OwnedPowerInArea(regions, Weights, 0);
            sum += view.EnemyPowerInArea(regions, Weights, 0);
        }
        return static_cast<double>(sum);
    });
}

// The power of a unit in a region as the area powers weigh it, from the
// unit powers kept: by region, each faction's units with their power.
struct TRegionUnits {
    std::vector<int32_t> First;    // by region: first of its entries
    std::vector<int32_t> Faction;  // entries: the unit's faction index
    std::vector<int32_t> Fixing, ModelType;
    std::vector<int64_t> Power;
};

// The enemies of each faction by index, as the faction sees them.
std::vector<std::vector<uint8_t>> enemies() {
    TFactions& factions = *GameSim()->Factions;
    std::vector<std::vector<uint8_t>> out(static_cast<size_t>(factions.Count()));
    for (int32_t a = 0; a < factions.Count(); ++a)
        for (int32_t b = 0; b < factions.Count(); ++b)
            out[static_cast<size_t>(a)].push_back(factions.Get(a)->IsEnemy(factions.Get(b)) ? 1
                                                                                            : 0);
    return out;
}

int64_t weighed(int64_t power, int32_t fixing) {
    return static_cast<int64_t>(regionarea::UnitPowerPart(power, fixing, Weights[0], Weights[1],
                                                          Weights[2], Weights[3], Weights[4]));
}

void BM_RegionPower_ObjectsKinds(benchmark::State& state) {
    TCampaign& c = campaign();
    TGameSim& game = *GameSim();
    TFactions& factions = *game.Factions;
    const auto hostile = enemies();
    // Each unit's power, summed from its elements' kept powers, by the
    // stack's UID and the unit's place in it; the factions by UID.
    std::vector<std::vector<int64_t>> unitPower;
    std::vector<int32_t> index;
    {
        size_t at = 0;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            const TFaction& f = *factions.Get(fi);
            const auto uid = static_cast<size_t>(f.GetUID());
            if (index.size() <= uid) index.resize(uid + 1, -1);
            index[uid] = fi;
            for (int32_t gi = 0; gi < f.GroupCount(); ++gi) {
                const TGroup& g = *f.GetGroup(gi);
                const auto guid = static_cast<size_t>(g.UID);
                if (unitPower.size() <= guid) unitPower.resize(guid + 1);
                for (int32_t u = 0; u < g.Count(); ++u) {
                    double p = 0;
                    for (int32_t k = 0; k < g.Get(u)->Count(); ++k) p += c.ElementPower[at++];
                    unitPower[guid].push_back(static_cast<int64_t>(p));
                }
            }
        }
    }
    timeWalk(state, [&] {
        int64_t sum = 0;
        for (size_t fi = 0; fi < hostile.size(); ++fi)
            for (int32_t r = 0; r < game.RegionCmns->Count(); ++r) {
                const TRegionCmn* region = game.RegionCmns->Get(r);
                if (!region || region->BlockState != 0) continue;
                for (int32_t k = 0; k < region->Groups.Count(); ++k) {
                    const TGroup* g = region->Groups.Get(k);
                    const TFaction* gf = g->GetFaction();
                    if (!gf) continue;
                    const auto other =
                        static_cast<size_t>(index[static_cast<size_t>(gf->GetUID())]);
                    if (other != fi && !hostile[fi][other]) continue;
                    const std::vector<int64_t>& powers = unitPower[static_cast<size_t>(g->UID)];
                    for (int32_t u = 0; u < g->Count(); ++u) {
                        const TUnit* unit = g->Get(u);
                        if (unit->GetModelType() != 0) continue;
                        sum += weighed(powers[static_cast<size_t>(u)], unit->Fixing);
                    }
                }
            }
        return static_cast<double>(sum);
    });
}

void BM_RegionPower_Tables(benchmark::State& state) {
    TCampaign& c = campaign();
    TGameSim& game = *GameSim();
    const auto hostile = enemies();
    // The units by region (a counting sort of every faction's units), their
    // powers summed from the kept element powers.
    TRegionUnits byRegion;
    const auto regionCount = static_cast<size_t>(game.RegionCmns->Count());
    std::vector<int32_t> counts(regionCount + 1, 0);
    for (const TForceTables& t : c.Tables)
        for (size_t u = 0; u < t.UnitFirst.size(); ++u) {
            const int32_t r = t.GroupRegion[static_cast<size_t>(t.UnitGroup[u])];
            if (r >= 0 && static_cast<size_t>(r) < regionCount)
                ++counts[static_cast<size_t>(r) + 1];
        }
    for (size_t r = 1; r <= regionCount; ++r) counts[r] += counts[r - 1];
    byRegion.First = counts;
    const auto total = static_cast<size_t>(counts[regionCount]);
    byRegion.Faction.resize(total);
    byRegion.Fixing.resize(total);
    byRegion.ModelType.resize(total);
    byRegion.Power.resize(total);
    std::vector<int32_t> next(counts.begin(), counts.end() - 1);
    for (size_t fi = 0; fi < c.Tables.size(); ++fi) {
        const TForceTables& t = c.Tables[fi];
        for (size_t u = 0; u < t.UnitFirst.size(); ++u) {
            const int32_t r = t.GroupRegion[static_cast<size_t>(t.UnitGroup[u])];
            if (r < 0 || static_cast<size_t>(r) >= regionCount) continue;
            double p = 0;
            for (int32_t k = 0; k < t.UnitCount[u]; ++k)
                p += t.Power[static_cast<size_t>(t.UnitFirst[u] + k)];
            const auto at = static_cast<size_t>(next[static_cast<size_t>(r)]++);
            byRegion.Faction[at] = static_cast<int32_t>(fi);
            byRegion.Fixing[at] = t.UnitFixing[u];
            byRegion.ModelType[at] = t.UnitModelType[u];
            byRegion.Power[at] = static_cast<int64_t>(p);
        }
    }
    std::vector<uint8_t> open(regionCount, 0);
    for (size_t r = 0; r < regionCount; ++r)
        if (const TRegionCmn* region = game.RegionCmns->Get(static_cast<int32_t>(r)))
            open[r] = region->BlockState == 0 ? 1 : 0;
    timeWalk(state, [&] {
        int64_t sum = 0;
        for (size_t fi = 0; fi < hostile.size(); ++fi)
            for (size_t r = 0; r < regionCount; ++r) {
                if (!open[r]) continue;
                const auto end = static_cast<size_t>(byRegion.First[r + 1]);
                for (auto at = static_cast<size_t>(byRegion.First[r]); at < end; ++at) {
                    const auto other = static_cast<size_t>(byRegion.Faction[at]);
                    if (other != fi && !hostile[fi][other]) continue;
                    if (byRegion.ModelType[at] != 0) continue;
                    sum += weighed(byRegion.Power[at], byRegion.Fixing[at]);
                }
            }
        return static_cast<double>(sum);
    });
}

// ---- The forces' text ---------------------------------------------------

// The element blocks as the game text's reader finds them: each block's
// lines where they stand.
std::vector<plat::TLineSpan> elementBlocks(const std::vector<std::string_view>& lines) {
    std::vector<plat::TLineSpan> blocks;
    size_t start = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "{SubUnit}") start = i;
        if (lines[i] == "{/SubUnit}")
            blocks.push_back(plat::TLineSpan(lines).subspan(start, i - start + 1));
    }
    return blocks;
}

std::vector<std::string_view> lineViews(const std::string& text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        lines.push_back(std::string_view(text).substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Today's reader: each block read and applied to an element (one element
// for all, so that the figure is the reader's and not the allocator's).
void BM_ElementText_Objects(benchmark::State& state) {
    TCampaign& c = campaign();
    const std::vector<std::string_view> lines = lineViews(c.ElementText);
    const std::vector<plat::TLineSpan> blocks = elementBlocks(lines);
    TSubUnit scratch;
    timeWalk(state, [&] {
        int64_t read = 0;
        for (const plat::TLineSpan& block : blocks)
            if (scratch.UnSerializeLines(0, -1, block)) read += scratch.Hits;
        return static_cast<double>(read);
    });
}

// The same blocks, read by the same cursor, their integers appended to
// columns and their names to a list of their own.
void BM_ElementText_Tables(benchmark::State& state) {
    TCampaign& c = campaign();
    const std::vector<std::string_view> lines = lineViews(c.ElementText);
    const std::vector<plat::TLineSpan> blocks = elementBlocks(lines);
    std::vector<std::vector<int32_t>> columns(SubUnitSavedIntCount);
    std::vector<std::string> names;
    for (auto _ : state) {
        for (auto& column : columns) column.clear();
        names.clear();
        for (const plat::TLineSpan& span : blocks) {
            TSubUnitBlock block;
            forcestext::TLineCursor cursor(span);
            cursor.SplitEnds(block.StartLine, block.EndLine);
            block.IntsRead = forcestext::readBlockHead(cursor, TSubUnit::BlockHead(block),
                                                       forcestext::noTagEnds);
            for (size_t i = 0; i < block.IntsRead; ++i) columns[i].push_back(block.Ints[i]);
            names.push_back(std::move(block.Name));
        }
        benchmark::DoNotOptimize(columns[2].data());
    }
}

}  // namespace

BENCHMARK(BM_CohesionPass_Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CohesionPass_ObjectsKinds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CohesionPass_Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombatPower_Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombatPower_ObjectsKinds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombatPower_Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionPower_Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionPower_ObjectsKinds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionPower_Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementText_Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementText_Tables)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
