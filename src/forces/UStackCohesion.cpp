#include "forces/UStackCohesion.h"

#include "forces/UGroup.h"
#include "forces/UUnit.h"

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
