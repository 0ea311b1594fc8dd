// Scratch lists of the ability look-ups that run for every element of every
// stack: each call site reuses its own list instead of allocating one per
// call. They sit in a process-wide slot, so ResetAll frees them with the
// rest and no list keeps pointers into a game that is gone.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/Global.h"

class TAbiSubU;

// One list per call site; a site never calls another site's code while it
// holds its list, except through a site of its own.
enum class TAbilityScratchSite : size_t {
    SubUnitBestAbility,
    SubUnitTerrainBonus,
    UnitOwnAbilities,
    UnitAbilityKind,
    PatrolValue,
    DetectValue,
    HideValue,
    MaxCohesion,
    RegainFactor,
    StackElementAbilities,
    StackGathered,
    StackPicked,
    StackOfAllAbilities,
    Count
};

struct TAbilityScratch {
    std::array<std::vector<TAbiSubU*>, static_cast<size_t>(TAbilityScratchSite::Count)> Lists;
};

inline std::vector<TAbiSubU*>& AbilityScratch(TAbilityScratchSite site) {
    return plat::Global<TAbilityScratch>().Lists[static_cast<size_t>(site)];
}
