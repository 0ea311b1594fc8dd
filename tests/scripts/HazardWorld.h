// A small game for the map hazard tests: regions, areas, unit models, a
// game object with its region records, factions, weather and hazard lists,
// and helpers that raise groups. Every process-wide list it fills is freed
// again with it.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "game/UGameSim.h"
#include "game/UMapAleas.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UModel.h"
#include "scripts/UScriptEngine.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace hazardtest {

// The unit models of the world, by UID.
enum Model : int32_t {
    Infantry = 0,  // 10 hits, cohesion 40
    General,       // a lone land leader
    Rangers,       // "*MapAlea0* 40": takes 60 % of the losses
    FenDwellers,   // "*MapAlea0* 100": never struck
    Lowlanders,    // "*MapAlea0* -50": takes 150 % of the losses
    Surgeons,      // "*ProtectMapAlea0* 60" for their group
    Cog,           // a ship, 8 hits
};

class HazardWorld {
public:
    static constexpr int32_t RegionCount = 8;

    HazardWorld() {
        InstallScriptService();
        const char* names[RegionCount] = {"Nowhere", "Ashmere", "Tarsk Ford", "Saltreach",
                                          "Ombrel",  "Kettle",  "Greywater",  "Dunmark"};
        for (int32_t r = 0; r < RegionCount; ++r) {
            auto def = std::make_unique<TRegionDef>();
            def->UID = r;
            def->Name = names[r];
            RegionDefs().Add(std::move(def));
        }
        addModel("Line infantry", 10, "");
        TModel* general = addModel("General", 1, "");
        general->LeaderRank = 1;
        general->LandLeader = true;
        addModel("Marsh rangers", 10, "*Light*|*MapAlea0* 40");
        addModel("Fen dwellers", 10, "*MapAlea0* 100");
        addModel("Lowlanders", 10, "*mapalea0* -50");
        addModel("Field surgeons", 10, "*ProtectMapAlea0* 60");
        addModel("Cog", 8, "")->Kind = 2;

        GameDB().MapAleaDefs = std::make_unique<TMapAleaDefs>();
        game.RegionCmns = std::make_unique<TRegionCmns>(&game);
        game.RegionCmns->Build(RegionCount);
        game.Factions = std::make_unique<TFactions>(&game);
        game.Factions->RegionCmns = game.RegionCmns.get();
        game.Weather = std::make_unique<TWeather>();
        game.MapAleas = std::make_unique<TMapAleas>(&game);
    }
    HazardWorld(const HazardWorld&) = delete;
    HazardWorld& operator=(const HazardWorld&) = delete;

    // A definition with the next UID: a sure strike of plain losses unless
    // the caller changes it.
    TMapAleaDef& addDef(const std::string& name = "Plague") {
        auto def = std::make_unique<TMapAleaDef>();
        def->UID = GameDB().MapAleaDefs->Count();
        def->Name = name;
        def->RegionProba = 100;
        TMapAleaDef& ref = *def;
        GameDB().MapAleaDefs->Add(std::move(def));
        return ref;
    }
    TMapAlea& addEntry(int32_t area, int32_t type) {
        auto entry = std::make_unique<TMapAlea>(game.MapAleas.get(), true, area, type);
        TMapAlea& ref = *entry;
        game.MapAleas->Add(std::move(entry));
        return ref;
    }
    int32_t addArea(const std::string& name, std::initializer_list<int32_t> regions) {
        auto area = std::make_unique<TArea>();
        area->UID = Areas().Count();
        area->Name = name;
        for (int32_t r : regions) area->Add(r);
        return Areas().Add(std::move(area));
    }
    TFaction* addFaction(const std::string& tag, int32_t aiLevel = 0) {
        // A definition of the tag, and a faction made from it whose UID is
        // its place in the list.
        auto def = std::make_unique<TFactionDef>();
        def->UID = FactionDefs().Count();
        def->FactionTag = tag;
        def->Name = tag;
        const int32_t defUID = def->UID;
        FactionDefs().Add(std::move(def));
        auto f = TFaction::Create(game.Factions.get(), defUID);
        f->SetUID(game.Factions->Count());
        f->SetAILevel(aiLevel);
        return game.Factions->Add(std::move(f));
    }
    // A group of one unit holding one element of each model given, at full
    // hits, cohesion 40 and supply 20.
    TGroup* addGroup(TFaction* faction, int32_t region, std::initializer_list<int32_t> models) {
        const int32_t groupUID = nextUID_++;
        TGroup* g = faction->CreateGroup(region, groupUID, "Group " + std::to_string(groupUID));
        const int32_t unitUID = nextUID_++;
        auto unit = std::make_unique<TUnit>(unitUID, "Unit " + std::to_string(unitUID));
        for (int32_t m : models) unit->AddSubUnit(makeElement(m));
        g->AddUnit(std::move(unit));
        return g;
    }
    // Adds a unit of one element to a group.
    TUnit* addUnit(TGroup* group, int32_t model) {
        const int32_t unitUID = nextUID_++;
        auto unit = std::make_unique<TUnit>(unitUID, "Unit " + std::to_string(unitUID));
        unit->AddSubUnit(makeElement(model));
        return group->AddUnit(std::move(unit));
    }
    std::unique_ptr<TSubUnit> makeElement(int32_t model) {
        auto su = std::make_unique<TSubUnit>(nextUID_++, model);
        su->Hits = Models().At(model)->Hits;
        su->StoreCohesion(40);
        su->Supply = 20;
        return su;
    }
    TListGroups& groupsIn(int32_t region) { return game.RegionCmns->Get(region)->Groups; }
    // Takes every group out of the region (the groups stay with their
    // factions).
    void clearGroupsIn(int32_t region) {
        for (int32_t i = 0; i < game.Factions->Count(); ++i)
            if (TRegion* r = game.Factions->Get(i)->Regions.Fetch(region, false))
                while (r->Groups.Count() > 0) r->DetachGroup(r->Groups.Get(0), false);
    }

    TGameSim game;

private:
    TModel* addModel(const std::string& name, int32_t hits, const std::string& attributes) {
        auto m = std::make_unique<TModel>();
        m->UID = Models().Count();
        m->Name = name;
        m->Hits = hits;
        m->Cohesion = 40;
        m->Attributes = attributes;
        TModel* raw = m.get();
        Models().Add(std::move(m));
        return raw;
    }
    int32_t nextUID_ = 100;
};

}  // namespace hazardtest
