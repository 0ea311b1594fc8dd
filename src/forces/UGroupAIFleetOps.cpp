// What the fleet operations of the computer player ask of a fleet beyond
// the waters its ships sail: whether it has troops aboard.
#include "forces/UGroup.h"
#include "forces/UUnit.h"

bool TGroup::HasLandAndNavalUnits() const {
    bool naval = false, land = false;
    for (int32_t i = 0; i < Count(); ++i) {
        const TUnit* u = Get(i);
        if (!u) continue;
        const int32_t type = u->GetModelType();
        if (type == 2)
            naval = true;
        else if (type == 0 && !u->IsLoneLeader())
            land = true;
    }
    return naval && land;
}
