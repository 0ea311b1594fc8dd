// The daily movement of a large game: 5,000 groups of four factions on a
// generated map of 2,000 regions (a 50 x 40 grid of plains and hills), each
// group of three units ordered to a region 8 to 30 steps away. A whole turn
// of 30 days is moved; the time of one day is printed beside the reference,
// reading the same game's groups once from their saved blocks (splitting
// the text and reading every "{Group}" block).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UGroupMoveStep.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// The width is also the stride: region r lies in column r % GridWidth and row r / GridWidth, so
// region 103 is at column 3, row 2.
const int32_t GridWidth = orbbench::Size(50, 10), GridHeight = orbbench::Size(40, 8);
const int32_t RegionCount = GridWidth * GridHeight;
constexpr int32_t FactionCount = 4;
const int32_t GroupCount = orbbench::Size(5000, 50);
constexpr int32_t UnitsPerGroup = 3, ElementsPerUnit = 3;
constexpr int32_t TurnDays = 30;

// Every weather gets the same cost, so the weather makes no difference to what a terrain costs to
// enter.
void addTerrain(int32_t uid, int32_t cost) {
    auto t = std::make_unique<TTerrainDef>();
    t->UID = uid;
    for (auto& weather : t->DayCosts) weather.fill(cost);
    TerrainDefs().Add(std::move(t));
}

void buildWorld() {
    LogService().Capture = true;
    Settings().rulCohesion = false;
    Settings().rulDirectionalLinkON = false;  // the generated links have no directions
    addTerrain(0, 2);
    // Terrains 1 to 4 fill the numbers between the two in use; no region is given one of them.
    for (int32_t t = 1; t <= 4; ++t) addTerrain(t, ImpassableCost);
    addTerrain(5, 4);
    std::mt19937 rng(20261212);
    // Regions are added in the order of their numbers, so position and UID are the same in the
    // list.
    for (int32_t r = 0; r < RegionCount; ++r) {
        auto def = std::make_unique<TRegionDef>();
        def->UID = r;
        def->Name = "Region " + std::to_string(r);
        def->X = 100 * (r % GridWidth);
        def->Y = 100 * (r / GridWidth);
        // About one region in three is hills, at twice the cost of the plains.
        def->TerrainType = rng() % 3 == 0 ? 5 : 0;
        RegionDefs().Add(std::move(def));
    }
    // A loop of its own, because a link also changes regions with higher numbers, which must all
    // exist by now. Each region looks only right and down and links both ways, so no pair is
    // linked twice. With 50 columns, region 0 is joined to 1 and 50, while region 49 is not joined
    // to 50.
    for (int32_t r = 0; r < RegionCount; ++r) {
        const int32_t x = r % GridWidth, y = r / GridWidth;
        if (x + 1 < GridWidth) {
            RegionDefs().Get(r)->Links.AddLink(r + 1);
            RegionDefs().Get(r + 1)->Links.AddLink(r);
        }
        if (y + 1 < GridHeight) {
            RegionDefs().Get(r)->Links.AddLink(r + GridWidth);
            RegionDefs().Get(r + GridWidth)->Links.AddLink(r);
        }
    }
    const int32_t ratios[] = {100, 75, 50};
    for (int32_t m = 0; m < 3; ++m) {
        auto model = std::make_unique<TModel>();
        model->UID = m;
        model->Name = "Foot " + std::to_string(m);
        model->Family = 23;
        TModel::FamilyClass(23, model->Kind, model->Domain, model->SubType);
        // The three models get move types 1, 2 and 3 with the ratios 100, 75 and 50, so the
        // columns do not all move alike.
        model->MoveType = 1 + m;
        model->MoveRatio = ratios[m];
        model->Hits = 10;
        model->Cohesion = 60;
        Models().Add(std::move(model));
    }
    TGameSim& game = CreateGameSim();
    game.Factions = std::make_unique<TFactions>(&game);
    game.RegionCmns = std::make_unique<TRegionCmns>(&game);
    game.RegionCmns->Build(RegionCount);
    // The two objects point at each other, so both must be built before either link is set. The
    // game owns them; these are plain pointers.
    game.Factions->RegionCmns = game.RegionCmns.get();
    game.RegionCmns->Factions = game.Factions.get();
    game.Weather = std::make_unique<TWeather>();
    // The definition is added before the faction that carries the same number.
    for (int32_t f = 0; f < FactionCount; ++f) {
        auto def = std::make_unique<TFactionDef>();
        def->UID = f;
        def->FactionTag = "BF" + std::to_string(f);
        FactionDefs().Add(std::move(def));
        auto faction = TFaction::Create(game.Factions.get(), f);
        faction->SetUID(f);
        game.Factions->Add(std::move(faction));
    }
}

// Places the groups and orders each to its destination.
void placeGroups() {
    TGameSim& game = *GameSim();
    // Seeded afresh on each call, so every timed pass starts from the same groups, places and
    // destinations.
    std::mt19937 rng(7);
    for (int32_t i = 0; i < GroupCount; ++i) {
        // Groups are dealt out in turn: 5,000 groups give each of the four factions 1,250.
        TFaction* f = game.Factions->Get(i % FactionCount);
        const int32_t start = static_cast<int32_t>(rng() % RegionCount);
        TGroup* g = f->CreateGroup(start, -2, "Column " + std::to_string(i));
        for (int32_t u = 0; u < UnitsPerGroup; ++u) {
            TUnit* unit = g->AddUnit(std::make_unique<TUnit>(MakeGameUID(-2, false), "Unit"));
            unit->FactionUID = f->GetUID();
            for (int32_t e = 0; e < ElementsPerUnit; ++e) {
                TSubUnitStruc record;
                // The three elements of a unit always hold three different models: unit 1 of group
                // 0 gets 1, 2 and 0. Every group therefore mixes all the move types.
                record.ModelUID = static_cast<int32_t>((u + e + i) % 3);
                record.FactionUID = f->GetUID();
                record.ParentUnitUID = unit->UID;
                unit->Add(TSubUnit::Create(unit, record));
            }
        }
        g->Update(2);
        // The destination lies up to 15 columns and 15 rows away, so at most 30 links, and is held
        // inside the grid: an offset of -7 from column 3 ends at column 0. The cast comes before
        // the subtraction because the generator's numbers are unsigned and could not go below
        // zero.
        const int32_t sx = start % GridWidth, sy = start / GridWidth;
        const int32_t dx =
            std::clamp<int32_t>(sx + static_cast<int32_t>(rng() % 31) - 15, 0, GridWidth - 1);
        const int32_t dy =
            std::clamp<int32_t>(sy + static_cast<int32_t>(rng() % 31) - 15, 0, GridHeight - 1);
        const int32_t destination = dy * GridWidth + dx;
        // A group whose destination is its own start gets no order and stays where it is.
        if (destination == start) continue;
        g->InCreation = true;
        g->SetEndSubSpace(destination);
        g->InCreation = false;
        g->PathExists(destination, true, false, 1);
    }
}

void clearGroups() {
    TGameSim& game = *GameSim();
    for (int32_t f = 0; f < game.Factions->Count(); ++f) {
        TFaction* faction = game.Factions->Get(f);
        // Takes groups from the end and asks for the count again each time, as every kill shortens
        // the list.
        while (faction->GroupCount() > 0) {
            TGroup* g = faction->GetGroup(faction->GroupCount() - 1);
            faction->KillGroup(g, false);
        }
    }
}

// Joins the saved lines of all groups into one text, faction by faction, which the reference
// benchmark splits again at the "{Group}" lines.
std::string savedGroups() {
    TGameSim& game = *GameSim();
    TStringList all;
    for (int32_t f = 0; f < game.Factions->Count(); ++f) {
        TFaction* faction = game.Factions->Get(f);
        for (int32_t i = 0; i < faction->GroupCount(); ++i) {
            TStringList lines;
            faction->GetGroup(i)->Serialize(&lines);
            for (int32_t l = 0; l < lines.Count(); ++l) all.Add(lines.Get(l));
        }
    }
    return all.Text();
}

// Both are overwritten in each pass, so the counters show the last pass and not an average.
double msPerDay = 0;
int32_t arrivals = 0;

void BM_MoveOneTurn(benchmark::State& state) {
    TGameSim& game = *GameSim();
    for (auto _ : state) {
        state.PauseTiming();
        clearGroups();
        // Events left from the pass before would be counted again as arrivals below.
        for (int32_t f = 0; f < game.Factions->Count(); ++f) game.Factions->Get(f)->Events.Clear();
        placeGroups();
        state.ResumeTiming();
        // As while a turn is resolved (the unit step costs are kept for it).
        game.HostRunning = true;
        // A clock of its own, read around the days only, gives the time per day: 600 ms for the 30
        // days is 20 ms.
        const auto t0 = std::chrono::steady_clock::now();
        // The days are the outer loop, so all factions finish a day before any starts the next.
        for (int32_t d = 1; d <= TurnDays; ++d)
            for (int32_t f = 0; f < game.Factions->Count(); ++f) {
                TIntList regions;
                MoveFactionGroups(*game.Factions->Get(f), d, TurnDays, regions);
            }
        const auto t1 = std::chrono::steady_clock::now();
        game.HostRunning = false;
        msPerDay = std::chrono::duration<double, std::milli>(t1 - t0).count() / TurnDays;
        state.PauseTiming();
        arrivals = 0;
        for (int32_t f = 0; f < game.Factions->Count(); ++f) {
            const TFaction* faction = game.Factions->Get(f);
            for (int32_t i = 0; i < faction->Events.Count(); ++i)
                arrivals += faction->Events.Get(i)->Kind == 10;
        }
        // The clock has to run again before the pass ends, because the next pass begins by pausing
        // it.
        state.ResumeTiming();
    }
    state.counters["ms_per_day"] = msPerDay;
    state.counters["arrived"] = arrivals;
}

void BM_ReadSameGameReference(benchmark::State& state) {
    // Saved once, before timing. The groups stand where the last moved turn left them, or where
    // main placed them if that benchmark was not run.
    const std::string text = savedGroups();
    int32_t groups = 0;
    for (auto _ : state) {
        TStringList lines;
        lines.SetText(text);
        groups = 0;
        TStringList block;
        for (int32_t i = 0; i < lines.Count(); ++i) {
            const std::string& line = lines.Get(i);
            // A "{Group}" line closes the block before it. The count test keeps the very first
            // header from handing over an empty block.
            if (line == "{Group}" && block.Count() > 0) {
                std::unique_ptr<TGroup> g = TGroup::CreateFromText(&block);
                groups += g ? 1 : 0;
                block.Clear();
            }
            block.Add(line);
        }
        // No header follows the last group, so its block is still waiting when the lines run out.
        if (block.Count() > 0) groups += TGroup::CreateFromText(&block) ? 1 : 0;
        benchmark::DoNotOptimize(groups);
    }
    state.counters["groups"] = groups;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

}  // namespace

// The number of passes is fixed, as each one clears and places all the groups again, off the clock
// but still taking time.
BENCHMARK(BM_MoveOneTurn)->Unit(benchmark::kMillisecond)->Iterations(orbbench::Size(3, 1));
BENCHMARK(BM_ReadSameGameReference)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    buildWorld();
    // Groups are placed here as well, so that the reading benchmark has some even when a filter
    // leaves out the movement.
    placeGroups();
    std::printf("Map of %d regions, %d groups of %d units\n", RegionCount, GroupCount,
                UnitsPerGroup);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetAll();
    return 0;
}
