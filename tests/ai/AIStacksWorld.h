// The land theater 0..4 of the movement map with Keshan's stacks for the
// phases that reshape stacks: units of the Keshan unit type (command cost
// 1), khans of rank 2 or 3 leading lancers, an army holding the tent and
// its HQ stacks, and models of any family.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "ai/AIMoveWorld.h"
#include "forces/UUnit.h"
#include "gamedb/UModel.h"
#include "world/UArea.h"
#include "world/URegion.h"

namespace aitest {

using namespace forcestest;

constexpr const char* Tent = "Great Tent of the Khagan";

class AIStacksWorld : public aitest::AIMoveWorld {
protected:
    AIStacksWorld() {
        Settings().rulCommandChain = 1;
        Settings().rulCombi = true;
        theater.UID = 3;
        for (int32_t r = 0; r <= 4; ++r) {
            theater.Add(r);
            theater.CoreRegions.Add(r);
            keshan()->Regions.Fetch(r, true)->AI().LocalRatio = 2.0;
        }
        theater.OwnPowLandCore = 1;
        ghqModel = familyModel(11);
        supplyModel = familyModel(72);
        log.clear();
    }

    // A unit of one element of each model, of the Keshan unit type
    // (command cost 1).
    TUnit* unit(TGroup* g, std::initializer_list<int32_t> models) {
        TUnit* u = g->AddUnit(std::make_unique<TUnit>(nextUnit_++, "Unit"));
        u->UnitType = KeshanUnitDef;
        u->FactionUID = g->FactionUID;
        for (int32_t m : models) {
            TSubUnit* e = u->Add(std::make_unique<TSubUnit>(nextElement_++, m));
            e->FactionUID = g->FactionUID;
            e->Hits = Models().Get(m)->Hits;
        }
        g->Update(3);
        return u;
    }
    // A khan leading `troops` lancers; rank 2, or 3 with a promotion.
    TUnit* khan(TGroup* g, int32_t rank) {
        TUnit* u = unit(g, {StackKhan});
        u->Get(0)->Promotions = rank - 2;
        g->Update(3);
        return u;
    }
    TGroup* stack(int32_t region, const std::string& name, int32_t rank, int32_t troops) {
        TGroup* g = group(Keshan, region, name);
        if (rank > 0) khan(g, rank);
        for (int32_t i = 0; i < troops; ++i) unit(g, {StackLancers});
        g->Update(3);
        return g;
    }
    // An army: a rank-3 khan holding the tent, with lancers.
    TGroup* army(int32_t region, int32_t troops) {
        TGroup* g = stack(region, "Army", 3, troops);
        g->Get(0)->GHQTag = Tent;
        g->Update(3);
        return g;
    }
    // An HQ stack of the army: a rank-2 khan with lancers.
    TGroup* corps(TGroup* ghq, int32_t region, int32_t troops) {
        TGroup* g = stack(region, "Corps", 2, troops);
        g->Get(0)->HQTag = ghq->GetGHQName();
        g->Update(3);
        ghq->CalcChildHQs();
        return g;
    }
    int32_t familyModel(int32_t family) {
        auto m = std::make_unique<TModel>();
        m->UID = Models().Count();
        m->Name = "Family " + std::to_string(family);
        m->Family = family;
        TModel::FamilyClass(family, m->Kind, m->Domain, m->SubType);
        m->MoveType = 1;
        m->MoveRatio = 100;
        m->Hits = 10;
        const int32_t uid = m->UID;
        Models().Add(std::move(m));
        return uid;
    }
    bool logged(const std::string& text) const {
        const auto lines = aiText();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    int32_t unitsOfFaction() {
        int32_t n = 0;
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) n += keshan()->GetGroup(i)->Count();
        return n;
    }
    bool noEmptyGroup() {
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i)
            if (keshan()->GetGroup(i)->Count() == 0) return false;
        return true;
    }

    TArea theater;
    int32_t ghqModel = -1, supplyModel = -1;
    int32_t nextUnit_ = 700, nextElement_ = 7000;
};

}  // namespace aitest
