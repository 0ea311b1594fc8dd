#include "forces/UStackCohesion.h"

#include <algorithm>

#include "forces/UAbilityScratch.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "gamedb/UModel.h"

TStackMaxCohesion::TStackMaxCohesion(TGroup& g)
    : group_(g), facts_(TSubUnit::StackCohesionFacts(g)) {
    facts_.Abilities = this;
    memoFacts_ = facts_;
    memoFacts_.Known = this;
}

const std::vector<TAbiSubU*>& TStackMaxCohesion::StackAbilities(int32_t kind, const TSubUnit& e) {
    const int32_t subType = e.GetSubType(), family = e.GetFamily();
    for (const TAbilityKind& k : abilities_)
        if (k.Kind == kind && k.SubType == subType && k.Family == family) return k.List;
    // As TGroup::GetAllAbilities with the element as the opponent: the
    // commander's first (the opponent chooses none of them), then the best
    // of the stack's that the element meets.
    auto g = std::find_if(gathered_.begin(), gathered_.end(),
                          [&](const TGathered& k) { return k.Kind == kind; });
    if (g == gathered_.end()) {
        g = gathered_.insert(gathered_.end(), TGathered{kind, {}, {}});
        GatherStackAbilities(group_, kind, g->Stack);
        group_.GetLeaderAbilities(kind, g->Leader, nullptr);
    }
    TAbilityKind& k = abilities_.emplace_back(TAbilityKind{kind, subType, family, {}});
    std::vector<TAbiSubU*>& picked = AbilityScratch(TAbilityScratchSite::StackPicked);
    PickStackAbilities(g->Stack, &e, picked);
    k.List = g->Leader;
    k.List.insert(k.List.end(), picked.begin(), picked.end());
    return k.List;
}

// Elements are told apart by their model and faction UIDs, which name the
// same model and (within one stack) the same faction without looking them up.
int32_t TStackMaxCohesion::Of(const TSubUnit& e) {
    const TUnit* unit = e.GetUnit();
    if (!unit || unit->GetGroup() != facts_.Group) return e.MaxCohesion(facts_);
    const int32_t level = e.GetXPLevel();
    // A walk goes unit by unit: the element's unit is at the back.
    for (auto k = kinds_.rbegin(); k != kinds_.rend(); ++k)
        if (k->Unit == unit && k->ModelUID == e.ModelUID && k->FactionUID == e.FactionUID &&
            k->XPLevel == level)
            return k->Value;
    const int32_t value = e.MaxCohesion(facts_);
    kinds_.push_back({unit, e.ModelUID, e.FactionUID, level, value});
    return value;
}

double TStackMaxCohesion::UnitPower(const TUnit& u) {
    double sum = 0;
    for (int32_t i = 0; i < u.Count(); ++i) sum += ElementPower(*u.Get(i));
    return sum;
}

double TStackMaxCohesion::ElementPower(const TSubUnit& e) {
    const TUnit* u = e.GetUnit();
    // An element outside the stack is worked out with its own stack's facts.
    if (!u || u->GetGroup() != facts_.Group) return e.GetCombatPower();
    const int32_t level = e.GetXPLevel();
    for (auto k = powers_.rbegin(); k != powers_.rend(); ++k)
        if (k->Unit == u && k->ModelUID == e.ModelUID && k->FactionUID == e.FactionUID &&
            k->XPLevel == level && k->Hits == e.Hits && k->Cohesion == e.Cohesion &&
            k->Ammo == e.Ammo && k->AbilityCount == e.Abilities.size())
            return k->Value;
    const double value = e.GetCombatPower(&memoFacts_);
    // A leader's worth reads its promotions and commands: each its own.
    const TModel* model = e.GetModel();
    if (model && !model->LandLeader && !model->NavalLeader)
        powers_.push_back({u, e.ModelUID, e.FactionUID, level, e.Hits, e.Cohesion, e.Ammo,
                           e.Abilities.size(), value});
    return value;
}
