// One battle day of the battle engine: a land battle of two factions with
// 40 stacks each (about 1,000 elements) and a naval battle of 20 fleets
// each, on the definitions of the demo module beside the program
// (build/Zyv). Each prints the actions of its day and the time of one
// action with its log lines. Targets: a land battle day within 100 ms, a
// naval one within 30 ms, 20 µs an action.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/UBattleEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// The demo's unit types and factions (UID = definition + 1).
constexpr int32_t HordeRiders = 0, Carracks = 5, Galleys = 4, ClanBand = 7;
constexpr int32_t Keshan = 1, Orvali = 2, Tamrik = 3, Vessera = 4;

void resetWorld() {
    ResetAll();
}

struct BattleWorld {
    // Region 0 open land, region 1 coastal water; stacks a side of the
    // unit type, units a stack.
    BattleWorld(bool naval, int32_t stacks, int32_t units) {
        resetWorld();
        plat::GlobalSlot<TLogService>().reset();
        LogService().Capture = true;
        const std::string zyv = plat::executableFolder() + "Zyv/";
        Settings().sysCachedModels = false;
        Settings().rulROE = false;
        Settings().RetreatRule = 0;  // both sides fight the whole day
        Settings().rulDiplomacyMode = 1;
        TFileParser::MakeAliases(zyv + "Aliases");
        CreateTerrainDefs(zyv + "GameData/Terrains");
        CreateStrucDefs(zyv + "GameData/Structures");
        CreateAbiDefs(zyv + "GameData/Abilities");
        CreateModels(zyv + "GameData/Models");
        CreateUnitDefs(zyv + "GameData/Units");
        CreateFactionDefs(zyv + "GameData/Factions");
        for (int32_t r = 0; r < 2; ++r) {
            auto def = std::make_unique<TRegionDef>();
            def->UID = r;
            def->Name = r == 0 ? "Long Field" : "Grey Sound";
            def->TerrainType = r == 0 ? 5 : 13;
            def->Links.AddLink(1 - r);
            RegionDefs().Add(std::move(def));
        }
        TGameSim& game = CreateGameSim();
        game.Factions = std::make_unique<TFactions>(&game);
        game.RegionCmns = std::make_unique<TRegionCmns>(&game);
        game.Factions->RegionCmns = game.RegionCmns.get();
        game.RegionCmns->Factions = game.Factions.get();
        game.Weather = std::make_unique<TWeather>();
        for (int32_t i = 0; i < FactionDefs().Count(); ++i) {
            auto f = TFaction::Create(game.Factions.get(), i);
            f->SetUID(i + 1);
            game.Factions->Add(std::move(f));
        }
        const int32_t a = naval ? Orvali : Keshan, b = naval ? Vessera : Tamrik;
        TFaction* fa = game.Factions->GetFactionByUID(a, false);
        TFaction* fb = game.Factions->GetFactionByUID(b, false);
        fa->AlterRelationshipWithFaction(fb, -60, false);
        Region = naval ? 1 : 0;
        for (int32_t s = 0; s < 2 * stacks; ++s) {
            TFaction* f = s % 2 == 0 ? fa : fb;
            const int32_t type =
                naval ? (s % 2 == 0 ? Carracks : Galleys) : (s % 2 == 0 ? HordeRiders : ClanBand);
            TGroup* g =
                f->CreateGroup(Region, -2, "Stack " + std::to_string(s), s % 2 == 0 ? 0 : 1);
            for (int32_t u = 0; u < units; ++u)
                if (TUnit* unit = g->CreateUnit(type, -2, 1, "_genName"))
                    unit->CreateSubUnitsFromDef(-1, -1, 0, -1);
            g->Update(2);
            // Full stores: no fleet turns back for want of ammunition.
            g->BuildSubUnitList();
            for (TSubUnit* e : g->SubUnitList()) e->Ammo = e->AmmoStore();
        }
        game.RegionCmns->Update(Region, TRegionCmns::UpdGroups);
        Elements = 0;
        const TRegionCmn* rc = game.RegionCmns->Get(Region);
        for (int32_t i = 0; i < rc->Groups.Count(); ++i) {
            rc->Groups.Get(i)->BuildSubUnitList();
            Elements += static_cast<int32_t>(rc->Groups.Get(i)->SubUnitList().size());
        }
        RandomState().RandSeed = 4711;
    }
    ~BattleWorld() { resetWorld(); }
    int32_t Region = 0;
    int32_t Elements = 0;
};

void runBattleDay(benchmark::State& state, bool naval, int32_t stacks, int32_t units) {
    int64_t actions = 0, elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<BattleWorld>(naval, stacks, units);
        TBattleEngine engine(nullptr);
        TIntList factions;
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine.CheckBattles(world->Region, 1, factions));
        state.PauseTiming();
        actions += static_cast<int64_t>(engine.ActedElements.size());
        elements = world->Elements;
        world.reset();
        state.ResumeTiming();
    }
    const double perDay = static_cast<double>(actions) / static_cast<double>(state.iterations());
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["actions"] = perDay;
    // Seconds of the timed days per action (printed with its prefix, "u").
    state.counters["per_action"] = benchmark::Counter(
        static_cast<double>(actions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LandBattleDay(benchmark::State& state) {
    runBattleDay(state, false, 40, 2);
}
BENCHMARK(BM_LandBattleDay)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_NavalBattleDay(benchmark::State& state) {
    runBattleDay(state, true, 20, 1);
}
BENCHMARK(BM_NavalBattleDay)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
