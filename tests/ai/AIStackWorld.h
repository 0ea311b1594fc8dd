// The movement tests' map with what the stack phases split and hand out:
// bombards (artillery), baggage trains (supply) and riders, and one land
// theater over the land regions 0 to 4 and the headland 7.
#pragma once

#include <memory>
#include <string>

#include "ai/AIMoveWorld.h"
#include "forces/UAIAgenda.h"
#include "world/UArea.h"

namespace aitest {

class AIStackWorld : public AIMoveWorld {
protected:
    AIStackWorld() {
        bombard = addModel("Bombard", 62);
        rider = addModel("Rider", 42);
        for (int32_t r : {0, 1, 2, 3, 4, 7}) theater.CoreRegions.Add(r);
        theater.UID = 90;
        theater.Name = "Western March";
        theater.OwnPowLandCore = 1;
        game().Turn = 10;
        log.clear();
    }
    // A Keshan stack of the units in the region: foot, bombards, baggage
    // trains and riders.
    TGroup* stack(int32_t region, int32_t foot, int32_t bombards = 0, int32_t trains = 0,
                  int32_t riders = 0, const std::string& name = "Host") {
        TGroup* g = group(forcestest::Keshan, region, name);
        for (int32_t i = 0; i < foot; ++i) addUnit(g, quick);
        for (int32_t i = 0; i < bombards; ++i) addUnit(g, bombard);
        for (int32_t i = 0; i < trains; ++i) addUnit(g, forcestest::BaggageTrain);
        for (int32_t i = 0; i < riders; ++i) addUnit(g, rider);
        return g;
    }
    TRegion& record(int32_t region) { return *keshan()->Regions.Fetch(region, true); }
    // The groups of the faction holding an agenda of the goal.
    int32_t holding(int32_t goal) {
        int32_t n = 0;
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i)
            if (keshan()->GetGroup(i)->Agendas.HasGoalIn({goal})) ++n;
        return n;
    }
    static AgendaDesc agenda(const TGroup* g, int32_t goal, int32_t target, int32_t turn) {
        AgendaDesc d;
        TAIAgenda::InitDesc(d);
        d.OwnerUID = g->UID;
        d.Goal = goal;
        d.BaseValue = 100;
        d.TargetRegion = target;
        d.Weight = 100;
        d.Lock = 50;
        d.StartTurn = d.EndTurn = turn;
        return d;
    }
    // Where the faction's groups stand and how many units each holds.
    std::string layout() {
        std::string out;
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) {
            const TGroup* g = keshan()->GetGroup(i);
            out += std::to_string(g->StartSubSpace) + ":" + std::to_string(g->Count()) + " ";
        }
        return out;
    }
    void clearGroups() {
        while (keshan()->GroupCount() > 0) {
            TGroup* g = keshan()->GetGroup(0);
            keshan()->KillGroup(g, false);
        }
    }
    int32_t lines(const std::string& text) const {
        int32_t n = 0;
        for (const std::string& l : aiText())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    TArea theater;
    int32_t bombard = -1, rider = -1;

private:
    static int32_t addModel(const std::string& name, int32_t family) {
        auto m = std::make_unique<TModel>();
        m->UID = Models().Count();
        m->Name = name;
        m->Family = family;
        TModel::FamilyClass(family, m->Kind, m->Domain, m->SubType);
        m->MoveType = 1;
        m->MoveRatio = 100;
        m->Hits = 10;
        m->Cohesion = 50;
        m->IsSupport = false;
        const int32_t uid = m->UID;
        Models().Add(std::move(m));
        return uid;
    }
};

}  // namespace aitest
