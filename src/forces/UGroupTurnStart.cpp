// What a group settles at the start of a turn: the posture its situation
// allows, the abilities it draws on for training, and the experience its
// drill gives.
#include <algorithm>

#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "gamedb/UAbilityDef.h"

// Moves a resting group in a structure from posture 0 to 1, gathers its sub-units' best abilities
// by family, and hands out experience; the three methods work on the group's own state and need no
// order among themselves.
void TGroup::ValidatePosture() {
    if (Posture == 0 && InStructure != 0 && !IsMoving()) {
        Posture = 1;
        if (SpecOrders.IndexOf(soAssault) < 0) SpecOrders.Add(soAssault);
    }
}

std::vector<TGroup::TGroupAbility> TGroup::GetAbilitiesOfKind(int32_t kind) {
    BuildSubUnitList();
    std::vector<TGroupAbility> out;
    std::vector<TAbiSubU*> list;
    for (TSubUnit* e : SubUnitList())
        for (int32_t appliance : {apSelf, apUnit, apGroup, apLeader}) {
            e->GetAbilities(kind, appliance, true, list);
            for (const TAbiSubU* a : list) {
                const TAbiDef* def = a->Definition;
                if (!def) continue;
                // One entry stands for each family. With levels 2, 4 and 4 found in that order,
                // the first 4 replaces the 2 and the second 4 changes nothing, as a tie keeps the
                // earlier find.
                auto it = std::find_if(out.begin(), out.end(), [def](const TGroupAbility& g) {
                    return g.Definition->Family == def->Family;
                });
                if (it == out.end())
                    out.push_back({def, a->EffectiveLevel});
                else if (a->EffectiveLevel > it->Level)
                    *it = {def, a->EffectiveLevel};
            }
        }
    std::sort(out.begin(), out.end(), [](const TGroupAbility& a, const TGroupAbility& b) {
        return a.Definition->Family < b.Definition->Family;
    });
    return out;
}

void TGroup::AddXP(int32_t points) {
    if (points == 0) return;
    for (int32_t u = 0; u < Count(); ++u) {
        TUnit* unit = Get(u);
        for (int32_t i = 0; i < unit->Count(); ++i) {
            TSubUnit* e = unit->Get(i);
            // Leaders gain nothing from drill, and the saturating sum keeps a large total from
            // wrapping round.
            if (!e->IsLeader()) e->SetXP(SaturatingAdd(e->XP, points));
        }
    }
}
