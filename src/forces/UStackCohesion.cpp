#include "forces/UStackCohesion.h"

#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "gamedb/UModel.h"

TStackMaxCohesion::TStackMaxCohesion(TGroup& g)
    : facts_(TSubUnit::StackCohesionFacts(g)), memoFacts_(facts_) {
    memoFacts_.Known = this;
}

int32_t TStackMaxCohesion::Of(const TSubUnit& e) {
    const TUnit* unit = e.GetUnit();
    if (!unit || unit->GetGroup() != facts_.Group) return e.MaxCohesion(facts_);
    const TModel* model = e.GetModel();
    const TFaction* faction = e.GetFaction();
    const int32_t level = e.GetXPLevel();
    // A walk goes unit by unit: the element's unit is at the back.
    for (auto k = kinds_.rbegin(); k != kinds_.rend(); ++k)
        if (k->Unit == unit && k->Model == model && k->Faction == faction && k->XPLevel == level)
            return k->Value;
    const int32_t value = e.MaxCohesion(facts_);
    kinds_.push_back({unit, model, faction, level, value});
    return value;
}

double TStackMaxCohesion::UnitPower(const TUnit& u) {
    double sum = 0;
    for (int32_t i = 0; i < u.Count(); ++i) {
        const TSubUnit& e = *u.Get(i);
        const TModel* model = e.GetModel();
        // A leader's worth reads its promotions and commands.
        if (!model || model->LandLeader || model->NavalLeader) {
            sum += e.GetCombatPower(&memoFacts_);
            continue;
        }
        const TFaction* faction = e.GetFaction();
        const int32_t level = e.GetXPLevel();
        const TPowerKind* known = nullptr;
        for (auto k = powers_.rbegin(); k != powers_.rend() && !known; ++k)
            if (k->Unit == &u && k->Model == model && k->Faction == faction &&
                k->XPLevel == level && k->Hits == e.Hits && k->Cohesion == e.Cohesion &&
                k->Ammo == e.Ammo && k->AbilityCount == e.Abilities.size())
                known = &*k;
        if (!known) {
            powers_.push_back({&u, model, faction, level, e.Hits, e.Cohesion, e.Ammo,
                               e.Abilities.size(), e.GetCombatPower(&memoFacts_)});
            known = &powers_.back();
        }
        sum += known->Value;
    }
    return sum;
}
