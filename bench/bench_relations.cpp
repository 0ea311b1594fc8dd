// Relation tests in treaty mode on a game of 40 factions and 4,000
// diplomatic objects in effect: "hostile" between two factions asks the
// global list for the objects of the pair on every call. With the look-up
// the pair's objects are kept until the list changes; the reference is the
// same question answered by a walk over the whole list (look-up off).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "platform/Global.h"
#include "settings/USettings.h"

namespace {

constexpr int32_t FactionCount = 40, ObjectCount = 4000, OptionCount = 12;

struct World {
    World() {
        ResetAll();
        LogService().Capture = false;
        Settings().rulDiplomacyMode = 2;
        game = &CreateGameSim();
        game->Factions = std::make_unique<TFactions>(game);
        for (int32_t i = 0; i < FactionCount; ++i) {
            auto def = std::make_unique<TFactionDef>();
            def->UID = i;
            def->FactionTag = "F" + std::to_string(i);
            def->Name = def->FactionTag + " realm";
            FactionDefs().Add(std::move(def));
            game->Factions->Add(TFaction::Create(game->Factions.get(), i));
        }
        for (int32_t o = 0; o < OptionCount; ++o) {
            auto d = std::make_unique<TDiplomacyDef>();
            d->UID = o;
            d->Name = "Option " + std::to_string(o);
            d->Attributes = o == 0 ? "*War*" : "*Commerce*|*Passage* " + std::to_string(o);
            GameDB().DiplomacyDefs->Add(std::move(d));
        }
        for (int32_t n = 0; n < ObjectCount; ++n) {
            TDiploObjectStruc r;
            r.SenderUID = game->Factions->Get(n % FactionCount)->GetUID();
            r.ReceiverUID = game->Factions->Get((n * 7 + 1) % FactionCount)->GetUID();
            r.OptionUID = 1 + n % (OptionCount - 1);
            r.State = dsInEffect;
            r.EndTurn = 999;
            game->DiploObjects->AddByStruc(r);
        }
    }
    ~World() { ResetAll(); }
    TGameSim* game;
};

void hostileQueries(benchmark::State& state, bool lookup) {
    World w;
    w.game->DiploObjects->SetUseLookup(lookup);
    TFactions& f = *w.game->Factions;
    int32_t i = 0;
    for (auto _ : state) {
        const TFaction* a = f.Get(i % FactionCount);
        const TFaction* b = f.Get((i * 3 + 5) % FactionCount);
        benchmark::DoNotOptimize(a->IsHostile(b));
        ++i;
    }
}

void BM_HostileWithLookup(benchmark::State& state) {
    hostileQueries(state, true);
}
void BM_HostileListWalkReference(benchmark::State& state) {
    hostileQueries(state, false);
}

}  // namespace

BENCHMARK(BM_HostileWithLookup);
BENCHMARK(BM_HostileListWalkReference);
BENCHMARK_MAIN();
