// A small coast for the supply, harbour, production and query tests: the
// demo module's terrains, structures, abilities, models, unit types and
// factions, and eight regions linked as below, with a game object, its
// factions (UID = definition UID + 1), its region table and weather.
//
//   0 Ashmere - 1 Tarsk Ford - 2 Saltreach - 3 Ombrel - 4 Kettle
//                               |     \        |
//                       6 Shoal Reach - 5 Greywater      7 Hollin (alone)
//
// 5 and 6 are coastal water; 2 touches both seas, 3 only Greywater.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace seatest {

inline std::string demo(const std::string& rel) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/" + rel;
}

enum Region : int32_t {
    Ashmere = 0,
    TarskFord = 1,
    Saltreach = 2,
    Ombrel = 3,
    Kettle = 4,
    Greywater = 5,
    ShoalReach = 6,
    Hollin = 7
};
// Demo structures and unit types.
enum SeaStruc : int32_t { StHarbour = 0, StStockade = 1, StCity = 2, StDepot = 3, StGrain = 4 };
enum UnitType : int32_t {
    HordeRiders = 0,  // land, six elements
    Khan = 1,         // a lone leader
    MarineCompany = 3,
    Galleys = 4,     // naval, three elements
    Carracks = 5,    // naval, four elements
    ClanBand = 7,    // land, four elements
    Chieftain = 10,  // a lone leader
};
// The demo factions by UID (their definition UID plus one).
enum FactionUID : int32_t { Keshan = 1, Orvali = 2, Tamrik = 3, Vessera = 4, Rebels = 5 };

class SeaWorld : public ::testing::Test {
protected:
    static constexpr int32_t RegionCount = 8;

    SeaWorld() {
        resetAll();
        Settings().sysCachedModels = false;
        TFileParser::MakeAliases(demo("Aliases"));
        CreateTerrainDefs(demo("GameData/Terrains"));
        CreateStrucDefs(demo("GameData/Structures"));
        CreateAbiDefs(demo("GameData/Abilities"));
        CreateModels(demo("GameData/Models"));
        CreateUnitDefs(demo("GameData/Units"));
        CreateFactionDefs(demo("GameData/Factions"));
        const char* names[RegionCount] = {"Ashmere", "Tarsk Ford", "Saltreach",   "Ombrel",
                                          "Kettle",  "Greywater",  "Shoal Reach", "Hollin"};
        const std::initializer_list<int32_t> links[RegionCount] = {
            {1}, {0, 2}, {1, 3, 5, 6}, {2, 4, 5}, {3}, {2, 3, 6}, {2, 5}, {}};
        for (int32_t r = 0; r < RegionCount; ++r) {
            auto def = std::make_unique<TRegionDef>();
            def->UID = r;
            def->Name = names[r];
            def->TerrainType = (r == Greywater || r == ShoalReach) ? 13 : 5;
            def->X = 200 * r;
            def->XC = 200 * r + 50;
            for (int32_t t : links[r]) def->Links.AddLink(t);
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
        Settings().rulDiplomacyMode = 1;
        log.clear();
    }
    ~SeaWorld() override { resetAll(); }

    static void resetAll() {
        plat::GlobalSlot<TGameSim>().reset();
        plat::GlobalSlot<TSettings>().reset();
        ResetRegionDefs();
        ResetAreas();
        GameDB().FactionDefs.reset();
        GameDB().UnitDefs.reset();
        GameDB().Models.reset();
        GameDB().AbiDefs.reset();
        GameDB().StrucDefs.reset();
        GameDB().TerrainDefs.reset();
        plat::GlobalSlot<TUIDCounters>().reset();
        plat::GlobalSlot<TRandomState>().reset();
        FreeFileParser();
    }

    TGameSim& game() { return *GameSim(); }
    TRegionCmns& table() { return *game().RegionCmns; }
    TRegionCmn& common(int32_t r) { return *table().Get(r); }
    TFaction* faction(int32_t uid) { return game().Factions->GetFactionByUID(uid, false); }
    TRegion* record(int32_t f, int32_t r) { return faction(f)->Regions.Fetch(r, true); }

    // Sets the relation of two factions both ways: below 0 at war, 25 and
    // above friends.
    void relate(int32_t a, int32_t b, int32_t value) {
        faction(a)->AlterRelationshipWithFaction(faction(b), value, false);
    }

    // A group of the faction in the region holding `count` units of the
    // type.
    TGroup* army(int32_t f, int32_t region, int32_t unitType, int32_t count = 1,
                 int32_t posture = 1) {
        TGroup* g =
            faction(f)->CreateGroup(region, -2, "Force " + std::to_string(nextName_++), posture);
        for (int32_t i = 0; i < count; ++i)
            if (TUnit* u = g->CreateUnit(unitType, -2, 1, "_genName"))
                u->CreateSubUnitsFromDef(-1, -1, 0, -1);
        g->Update(2);
        table().Update(region, TRegionCmns::UpdGroups);
        return g;
    }

    // Joins a unit of the type to the group; the commander recomputed.
    TUnit* join(TGroup* g, int32_t unitType) {
        TUnit* u = g->CreateUnit(unitType, -2, 1, "_genName");
        if (u) u->CreateSubUnitsFromDef(-1, -1, 0, -1);
        g->Update(2);
        table().Update(g->StartSubSpace, TRegionCmns::UpdGroups);
        g->CalcLeader();
        return u;
    }
    // Joins a leader unit of the type; the group's commander after.
    TSubUnit* lead(TGroup* g, int32_t unitType) {
        join(g, unitType);
        return g->GetLeader();
    }
    // The group targets the other.
    static void aim(TGroup* g, const TGroup* target) {
        g->TargetFactionUID = target->FactionUID;
        g->TargetGroupUID = target->UID;
    }

    // A finished structure of the definition added to the faction's record.
    TStructure* build(int32_t f, int32_t region, int32_t defUID, int32_t level = 1) {
        TRegion* r = record(f, region);
        TStructureStruc rec = InitStructureStruc(defUID, f);
        rec.Level = level;
        auto s = TStructure::Create(&r->Structures, rec);
        TStructure* raw = s.get();
        if (!r->AddStructure(s)) return nullptr;
        raw->SetActive(true);
        table().Update(region, TRegionCmns::UpdOther);
        return raw;
    }

    // Puts the general supply of the group on its first element.
    static void setSupply(TGroup& g, int32_t total) {
        g.BuildSubUnitList();
        for (TSubUnit* e : g.SubUnitList()) e->Supply = 0;
        if (!g.SubUnitList().empty()) g.SubUnitList().front()->Supply = total;
    }

    orbtest::LogCapture log;

private:
    int32_t nextName_ = 1;
};

}  // namespace seatest
