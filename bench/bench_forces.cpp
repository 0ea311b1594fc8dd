// The values the turn phases ask of every element many times a day, and the
// group block written into every saved game, on a synthetic army of 40
// units of 10 elements each (with leaders, experience and faction
// modifiers):
//   - the reference: reading the same values straight from the models;
//   - the computed values of an element (fire, assault, troop quality,
//     maximum cohesion, leader rating, combat power), which cache nothing
//     but the experience level;
//   - the group block written and read back, beside the split of the same
//     text into lines;
//   - every group of a faction of 1,000 to 5,000 small stacks (a GHQ
//     stack every fiftieth, led stacks attached to it by their HQ tag)
//     updated once: the cost per group stays flat as the faction grows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "settings/USettings.h"

namespace {

constexpr int32_t ModelCount = 20;
constexpr int32_t UnitCount = 40;
constexpr int32_t ElementsPerUnit = 10;

TGroup* army = nullptr;

void build() {
    LogService().Capture = true;
    for (int32_t m = 0; m < ModelCount; ++m) {
        auto model = std::make_unique<TModel>();
        model->UID = m;
        model->Name = "Model " + std::to_string(m);
        model->Family = m == 0 ? 0 : 23 + (m % 3);
        model->LeaderRank = m == 0 ? 2 : 0;
        model->LandLeader = m == 0;
        model->Hits = m == 0 ? 1 : 8 + m % 5;
        model->Cohesion = 60 + m;
        model->OffFire = 5 + m % 4;
        model->Attributes = m % 4 == 0 ? "*Light*|*MapAlea0* 40" : "";
        model->ProgRate = 10;
        model->Strategic = 3;
        Models().Add(std::move(model));
    }
    auto def = std::make_unique<TFactionDef>();
    def->UID = 0;
    def->FactionTag = "BEN";
    FactionDefs().Add(std::move(def));
    TGameSim& game = CreateGameSim();
    game.Factions = std::make_unique<TFactions>(&game);
    auto f = TFaction::Create(game.Factions.get(), 0);
    f->SetUID(0);
    TFaction* faction = game.Factions->Add(std::move(f));
    faction->FM_SetFacModValue(52, 23, 20);
    faction->FM_SetFacModValue(18, 24, 10);
    army = faction->CreateGroup(3, -2, "Bench Army");
    for (int32_t u = 0; u < UnitCount; ++u) {
        TUnit* unit = army->AddUnit(std::make_unique<TUnit>(MakeGameUID(-2, false), "Unit"));
        unit->FactionUID = 0;
        for (int32_t e = 0; e < ElementsPerUnit; ++e) {
            TSubUnitStruc record;
            record.ModelUID = e == 0 && u % 4 == 0 ? 0 : 1 + (u + e) % (ModelCount - 1);
            record.FactionUID = 0;
            record.ParentUnitUID = unit->UID;
            record.XP = 40 * e;
            unit->Add(TSubUnit::Create(unit, record));
        }
    }
    army->BuildSubUnitList();
}

void BM_ModelFieldsReference(benchmark::State& state) {
    for (auto _ : state) {
        int64_t sum = 0;
        for (TSubUnit* e : army->SubUnitList()) {
            const TModel* m = e->GetModel();
            sum += m->OffFire + m->DefFire + m->Assault + m->TQ + m->Cohesion + m->Strategic;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * army->GetSubUnitCount());
}

void BM_ElementValues(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (TSubUnit* e : army->SubUnitList())
            sum += e->OffFire(RangeMedium) + e->DefFire(RangeMedium) + e->Assault(true) + e->TQ() +
                   e->MaxCohesion() + e->Strategic() + e->GetCombatPower();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * army->GetSubUnitCount());
}

void BM_SplitGroupText(benchmark::State& state) {
    TStringList lines;
    army->Serialize(&lines);
    const std::string text = lines.Text();
    for (auto _ : state) {
        TStringList split;
        split.SetText(text);
        benchmark::DoNotOptimize(split.Count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_GroupBlockRoundTrip(benchmark::State& state) {
    int64_t bytes = 0;
    for (auto _ : state) {
        TStringList lines;
        army->Serialize(&lines);
        const std::string text = lines.Text();
        bytes += static_cast<int64_t>(text.size());
        TStringList read;
        read.SetText(text);
        std::unique_ptr<TGroup> copy = TGroup::CreateFromText(&read);
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetBytesProcessed(bytes);
}

// A stack of three units of four elements; a leader heads the first unit.
TGroup* smallStack(TFaction& f, int32_t i) {
    TGroup* g = f.CreateGroup(3, -2, "Stack " + std::to_string(i));
    for (int32_t u = 0; u < 3; ++u) {
        TUnit* unit = g->AddUnit(std::make_unique<TUnit>(MakeGameUID(-2, false), "Unit"));
        unit->FactionUID = f.GetUID();
        for (int32_t e = 0; e < 4; ++e) {
            TSubUnitStruc record;
            record.ModelUID = e == 0 && u == 0 ? 0 : 1 + (i + u + e) % (ModelCount - 1);
            record.FactionUID = f.GetUID();
            record.ParentUnitUID = unit->UID;
            unit->Add(TSubUnit::Create(unit, record));
        }
        if (u == 0) {
            if (i % 50 == 0)
                unit->GHQTag = "GHQ " + std::to_string(i / 50);
            else
                unit->HQTag = "GHQ " + std::to_string(i / 50);
        }
    }
    return g;
}

void BM_UpdateEveryGroup(benchmark::State& state) {
    TFaction* f = GameSim()->Factions->Get(0);
    const int32_t n = static_cast<int32_t>(state.range(0));
    std::vector<TGroup*> stacks;
    for (int32_t i = 0; i < n; ++i) stacks.push_back(smallStack(*f, i));
    for (TGroup* g : stacks) g->Update(3);
    for (auto _ : state)
        for (TGroup* g : stacks) g->Update(3);
    state.SetItemsProcessed(state.iterations() * n);
    for (TGroup* g : stacks) f->KillGroup(g, false);
}

}  // namespace

BENCHMARK(BM_UpdateEveryGroup)
    ->Apply(orbbench::Sizes<1000, 2000, 5000>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelFieldsReference);
BENCHMARK(BM_ElementValues);
BENCHMARK(BM_SplitGroupText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupBlockRoundTrip)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    build();
    std::printf("Army of %d units, %d elements\n", army->Count(), army->GetSubUnitCount());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetAll();
    return 0;
}
