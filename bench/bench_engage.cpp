// The round's hand-out of targets in one battle region of 20 to 160 stacks
// (two factions at war, half the stacks of each already fighting, the rest
// defensive), beside the reference of the same number of stacks asking
// once each who attacks them. A call should stay under 1 ms at 80 stacks:
// the attackers are indexed once per call, not scanned per group.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchSupport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Builds the whole battle in global slots, so two of these must not be alive at once: the second
// constructor would reset what the first still points to.
struct Battle {
    explicit Battle(int32_t stacks) {
        // Each run of a benchmark function builds a new battle in the same process, so the global
        // state is cleared first and the settings are written after their reset, which would
        // otherwise drop them.
        plat::GlobalSlot<TLogService>().reset();
        LogService().Capture = true;
        plat::GlobalSlot<TSettings>().reset();
        Settings().rulDiplomacyMode = 1;
        ResetRegionDefs();
        GameDB().FactionDefs.reset();
        GameDB().Models.reset();
        plat::GlobalSlot<TUIDCounters>().reset();
        auto model = std::make_unique<TModel>();
        // The elements below name this model by its UID, 0.
        model->UID = 0;
        model->Name = "Spearmen";
        model->Family = 23;
        model->Hits = 10;
        model->Cohesion = 60;
        model->IsSupport = false;
        Models().Add(std::move(model));
        for (int32_t r = 0; r < 2; ++r) {
            auto def = std::make_unique<TRegionDef>();
            def->UID = r;
            def->Name = "Field " + std::to_string(r);
            def->TerrainType = 5;
            RegionDefs().Add(std::move(def));
        }
        game = &CreateGameSim();
        game->Factions = std::make_unique<TFactions>(game);
        for (int32_t i = 0; i < 2; ++i) {
            auto def = std::make_unique<TFactionDef>();
            def->UID = i;
            def->FactionTag = "S" + std::to_string(i);
            def->Name = def->FactionTag;
            def->IsMajor = true;
            FactionDefs().Add(std::move(def));
            TFaction* f = game->Factions->Add(TFaction::Create(game->Factions.get(), i));
            // UIDs run 1 and 2 while the indexes run 0 and 1: Get below takes the index, units and
            // elements carry the UID.
            f->SetUID(i + 1);
        }
        game->RegionCmns = std::make_unique<TRegionCmns>(game);
        // Factions and regions point at each other through borrowed pointers, set once both exist;
        // the game owns both.
        game->Factions->RegionCmns = game->RegionCmns.get();
        game->RegionCmns->Factions = game->Factions.get();
        TFaction* a = game->Factions->Get(0);
        TFaction* b = game->Factions->Get(1);
        a->AlterRelationshipWithFaction(b, -60, false);
        for (int32_t s = 0; s < stacks; ++s) {
            TFaction* f = s % 2 == 0 ? a : b;
            // Parity picks the faction and s % 4 the last argument, so both sides get both values:
            // stacks 0 and 1 pass 0, stacks 2 and 3 pass 1, then the pattern repeats.
            TGroup* g = f->CreateGroup(0, -2, "Stack " + std::to_string(s), s % 4 < 2 ? 0 : 1);
            for (int32_t u = 0; u < 2; ++u) {
                TUnit* unit =
                    g->AddUnit(std::make_unique<TUnit>(MakeGameUID(-2, false), "Company"));
                unit->FactionUID = f->GetUID();
                for (int32_t e = 0; e < 3; ++e) {
                    TSubUnitStruc record;
                    record.ModelUID = 0;
                    record.FactionUID = f->GetUID();
                    record.ParentUnitUID = unit->UID;
                    // The unit joins its group before this, as the record needs its UID. Two units
                    // of three elements make six a stack, 960 at 160 stacks.
                    unit->Add(TSubUnit::Create(unit, record));
                }
            }
            g->Update(2);
            groups.push_back(g);
        }
        // Runs after the last stack is created, so that the region's update covers them all.
        game->RegionCmns->Update(0, TRegionCmns::UpdGroups);
        // The offensive half fights the first stacks of the other side.
        for (size_t i = 0; i + 1 < groups.size(); i += 4) groups[i]->SetTarget(groups[i + 1]);
    }
    ~Battle() {
        // The game goes before the models and definitions its forces refer to.
        plat::GlobalSlot<TGameSim>().reset();
        GameDB().FactionDefs.reset();
        GameDB().Models.reset();
        ResetRegionDefs();
    }
    TGameSim* game = nullptr;
    // Borrowed from the factions, in order of creation: even places belong to the first faction,
    // odd ones to the second, so neighbours are enemies.
    std::vector<TGroup*> groups;
};

void BM_GiveGroupsTargets(benchmark::State& state) {
    // Built outside the timed loop and shared by its iterations: whatever one call changes in the
    // battle, the next one finds.
    Battle b(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(b.game->RegionCmns->GiveGroupsTargets(0, 0, 0, 1, false));
    // Counts stacks, not calls: 1,000 iterations at 80 stacks give 80,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GiveGroupsTargets)->Apply(orbbench::Sizes<20, 80, 160>)->Unit(benchmark::kMicrosecond);

// Reference: every stack asks once who attacks it (a scan of the region).
void BM_AttackerScanPerStack(benchmark::State& state) {
    Battle b(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        for (TGroup* g : b.groups)
            benchmark::DoNotOptimize(b.game->RegionCmns->GetAttackersWeight(*g, 0));
    // One iteration asks for all the stacks, so the item rate compares directly with that of the
    // hand-out.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AttackerScanPerStack)
    ->Apply(orbbench::Sizes<20, 80, 160>)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
