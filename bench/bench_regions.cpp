// The region table's updates on generated maps of 500 to 8,000 regions
// with eight factions: four playable majors (a record of every region) and
// four minors with records in one region in ten, a group in one region in
// five. The full recomputation (base updates) should grow with the number
// of records, about linearly with the regions; moving one group from a
// region to its neighbour rebuilds the two regions only and should not
// grow with the map.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchSupport.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

struct World {
    explicit World(int32_t regions) {
        plat::GlobalSlot<TLogService>().reset();
        LogService().Capture = false;
        plat::GlobalSlot<TSettings>().reset();
        ResetRegionDefs();
        GameDB().FactionDefs.reset();
        plat::GlobalSlot<TUIDCounters>().reset();
        for (int32_t r = 0; r < regions; ++r) {
            auto def = std::make_unique<TRegionDef>();
            def->UID = r;
            def->Name = "Region " + std::to_string(r);
            RegionDefs().Add(std::move(def));
        }
        game = &CreateGameSim();
        game->Factions = std::make_unique<TFactions>(game);
        for (int32_t i = 0; i < 8; ++i) {
            auto def = std::make_unique<TFactionDef>();
            def->UID = i;
            def->FactionTag = "F" + std::to_string(i);
            def->Name = def->FactionTag;
            def->IsMajor = i < 4;
            def->Kind = i < 4 ? 0 : 1;
            FactionDefs().Add(std::move(def));
            TFaction* f = game->Factions->Add(TFaction::Create(game->Factions.get(), i));
            f->SetUID(i + 1);
            if (i >= 4) f->SetKind(1);
        }
        game->RegionCmns = std::make_unique<TRegionCmns>(game);
        game->Factions->RegionCmns = game->RegionCmns.get();
        game->RegionCmns->UpdatesSuspended = 1;
        for (int32_t r = 0; r < regions; ++r) {
            TFaction* f = game->Factions->Get(r % 8);
            if (r % 10 == 0) game->Factions->Get(4 + r % 4)->Regions.Fetch(r, true)->SetControl(30);
            if (r % 5 == 0) mover = f->CreateGroup(r, 100000 + r, "Group");
        }
        game->RegionCmns->UpdatesSuspended = 0;
        game->RegionCmns->BaseUpdates();
    }
    ~World() {
        plat::GlobalSlot<TGameSim>().reset();
        GameDB().FactionDefs.reset();
        ResetRegionDefs();
    }
    TGameSim* game = nullptr;
    TGroup* mover = nullptr;
};

void BM_BaseUpdates(benchmark::State& state) {
    World w(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(w.game->RegionCmns->BaseUpdates());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaseUpdates)->Apply(orbbench::Sizes<500, 2000, 8000>)->Unit(benchmark::kMicrosecond);

void BM_MoveOneGroup(benchmark::State& state) {
    World w(static_cast<int32_t>(state.range(0)));
    TGroup* g = w.mover;
    TFaction* f = g->GetFaction();
    const int32_t home = g->StartSubSpace;
    const int32_t next = home + 1;
    for (auto _ : state) {
        f->Regions.Fetch(next, true)->SetGroupHome(g);
        f->Regions.Fetch(home, true)->SetGroupHome(g);
    }
}
BENCHMARK(BM_MoveOneGroup)->Apply(orbbench::Sizes<500, 2000, 8000>)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
