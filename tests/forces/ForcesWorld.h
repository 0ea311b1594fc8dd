// A small game for the forces tests: the demo module's abilities, unit
// models, unit types and factions, a process-wide game object holding one
// faction per definition (UID = definition UID), and eight regions. Every
// process-wide list it fills is freed again with it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace forcestest {

inline std::string demo(const std::string& rel) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/" + rel;
}

// Demo model UIDs used by the tests.
enum DemoModel : int32_t {
    FieldCommander = 0,  // land leader, 1 hit, the model at position 0
    LineInfantry = 1,    // family 23, 10 hits, cohesion 80
    LightHorse = 2,
    BaggageTrain = 3,
    MerchantTransport = 4,
};

// Two Keshan models (the Khan, a leader, and the lancers) and the Keshan
// unit type, for the tests of stack roles and lifetimes.
constexpr int32_t StackKhan = 7, StackLancers = 6, KeshanUnitDef = 1;

// The demo factions by definition UID.
enum DemoFaction : int32_t { Keshan = 0, Orvali = 1, Tamrik = 2, Vessera = 3, Rebels = 4 };

class ForcesWorld : public ::testing::Test {
protected:
    static constexpr int32_t RegionCount = 8;

    // The process-wide state is reset before and after every test.
    ForcesWorld() {
        // Read the definition files; write no cache into the module.
        Settings().sysCachedModels = false;
        TFileParser::MakeAliases(demo("Aliases"));
        CreateAbiDefs(demo("GameData/Abilities"));
        CreateModels(demo("GameData/Models"));
        CreateUnitDefs(demo("GameData/Units"));
        CreateFactionDefs(demo("GameData/Factions"));
        for (int32_t r = 0; r < RegionCount; ++r) {
            auto def = std::make_unique<TRegionDef>();
            def->UID = r;
            def->Name = "Region " + std::to_string(r);
            RegionDefs().Add(std::move(def));
        }
        TGameSim& game = CreateGameSim();
        game.Factions = std::make_unique<TFactions>(&game);
        game.RegionCmns = std::make_unique<TRegionCmns>(&game);
        game.RegionCmns->Build(RegionCount);
        game.Factions->RegionCmns = game.RegionCmns.get();
        game.RegionCmns->Factions = game.Factions.get();
        game.Weather = std::make_unique<TWeather>();
        for (int32_t i = 0; i < FactionDefs().Count(); ++i) {
            auto f = TFaction::Create(game.Factions.get(), i);
            f->SetUID(i);
            game.Factions->Add(std::move(f));
        }
        log.clear();
    }

    TGameSim& game() { return *GameSim(); }
    TFaction* faction(int32_t uid) { return game().Factions->Get(uid); }
    // An empty group of the faction standing in the region.
    TGroup* group(int32_t factionUID, int32_t region, const std::string& name = "Test Army") {
        return faction(factionUID)->CreateGroup(region, -2, name);
    }

    // A unit of hand-made elements of the models (full hits and cohesion),
    // added to the group.
    TUnit* unitOf(TGroup* g, std::initializer_list<int32_t> models, int32_t unitType = 0) {
        auto u = std::make_unique<TUnit>(MakeGameUID(-2, false), "Hand made");
        u->UnitType = unitType;
        u->FactionUID = g->FactionUID;
        for (int32_t m : models) {
            TSubUnit* e = u->Add(std::make_unique<TSubUnit>(MakeGameUID(-2, false), m));
            e->FactionUID = g->FactionUID;
            e->Hits = Models().Get(m)->Hits;
            e->StoreCohesion(Models().Get(m)->Cohesion);
        }
        return g->AddUnit(std::move(u));
    }

    orbtest::LogCapture log;
};

}  // namespace forcestest
