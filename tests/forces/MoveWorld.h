// A small linked map for the movement tests, on top of the forces world:
//
//   land: 0 - 1 - 2 - 3 - 4      (1 and 3 hills, the others plains)
//                 |
//   sea:          5 - 6          (5 coast of 2, both open sea)
//                  \ /
//                   7            (a headland of plains by both)
//
// Plains cost every land move type 2 days, hills 4, the sea is impassable
// on land and costs ships 1 day. Models (appended after the demo ones):
// quick and slow foot (move ratios 100 and 50, so the slow one needs twice
// the days), a ship, and a lone leader of move type 3.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ForcesWorld.h"
#include "forces/UGroupMoveStep.h"
#include "gamedb/UTerrainDef.h"

namespace forcestest {

class MoveWorld : public ForcesWorld {
protected:
    MoveWorld() {
        addTerrain(0, 2, ImpassableCost);
        for (int32_t t = 1; t <= 4; ++t) addTerrain(t, ImpassableCost, 1);
        addTerrain(5, 4, ImpassableCost);
        const int32_t terrains[RegionCount] = {0, 5, 0, 5, 0, 1, 1, 0};
        for (int32_t r = 0; r < RegionCount; ++r) {
            TRegionDef* def = RegionDefs().Get(r);
            def->TerrainType = terrains[r];
            def->X = 100 * r;
            def->Y = 50;
        }
        link(0, 1);
        link(1, 2);
        link(2, 3);
        link(3, 4);
        link(2, 5);
        link(5, 6);
        link(5, 7);
        link(6, 7);
        quick = addModel("Quick Foot", 23, 1, 100, 10);
        slow = addModel("Slow Foot", 23, 1, 50, 10);
        ship = addModel("Cog", 92, 8, 100, 10);
        scout = addModel("Scout Captain", 0, 3, 100, 1);
        Models().Get(scout)->LeaderRank = 1;
        Models().Get(scout)->LandLeader = true;
        Settings().rulCohesion = false;
        // The map gives its links no direction values.
        Settings().rulDirectionalLinkON = false;
    }

    // A unit of n elements of the model, placed in the group.
    TUnit* addUnit(TGroup* g, int32_t model, int32_t n = 1) {
        const int32_t uid = nextUID_++;
        auto unit = std::make_unique<TUnit>(uid, "Unit " + std::to_string(uid));
        unit->FactionUID = g->FactionUID;
        for (int32_t i = 0; i < n; ++i) {
            TSubUnit* e = unit->Add(std::make_unique<TSubUnit>(nextUID_++, model));
            e->Hits = Models().Get(model)->Hits;
            e->FactionUID = g->FactionUID;
        }
        TUnit* raw = g->AddUnit(std::move(unit));
        g->Update(2);
        return raw;
    }

    // Orders the group to the region along the shortest path.
    bool order(TGroup* g, int32_t destination) {
        g->InCreation = true;
        g->SetEndSubSpace(destination);
        g->InCreation = false;
        return g->PathExists(destination, true, false, 1);
    }

    // Runs whole days of movement for every faction; returns the day (of
    // `days`) on which the group's faction got its arrival message, 0 none.
    int32_t runDays(TFaction* f, int32_t days, const std::string& groupName) {
        for (int32_t d = 1; d <= days; ++d) {
            TIntList regions;
            MoveFactionGroups(*f, d, days, regions);
            for (int32_t i = 0; i < f->Events.Count(); ++i)
                if (f->Events.Get(i)->Kind == 10 && f->Events.Get(i)->Name1 == groupName) return d;
        }
        return 0;
    }

    // A model of the family, move type, ratio and hits, appended to the
    // demo's.
    static int32_t addModel(const std::string& name, int32_t family, int32_t moveType,
                            int32_t moveRatio, int32_t hits) {
        auto m = std::make_unique<TModel>();
        m->UID = Models().Count();
        m->Name = name;
        m->Family = family;
        TModel::FamilyClass(family, m->Kind, m->Domain, m->SubType);
        m->MoveType = moveType;
        m->MoveRatio = moveRatio;
        m->Hits = hits;
        m->Cohesion = 50;
        const int32_t uid = m->UID;
        Models().Add(std::move(m));
        return uid;
    }

    int32_t quick = -1, slow = -1, ship = -1, scout = -1;

private:
    static void addTerrain(int32_t uid, int32_t landCost, int32_t waterCost) {
        auto t = std::make_unique<TTerrainDef>();
        t->UID = uid;
        for (auto& weather : t->DayCosts) {
            weather.fill(landCost);
            for (int32_t mt : {7, 8, 9, 10}) weather[mt] = waterCost;
        }
        TerrainDefs().Add(std::move(t));
    }
    static void link(int32_t a, int32_t b) {
        RegionDefs().Get(a)->Links.AddLink(b);
        RegionDefs().Get(b)->Links.AddLink(a);
    }
    int32_t nextUID_ = 500;
};

}  // namespace forcestest
