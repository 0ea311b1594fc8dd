// What the computer player's naval phases ask of a fleet and its ships:
// which waters its ships sail, and which units are light warships.
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"

namespace {

constexpr int32_t ShipOcean = 7, ShipShallow = 8, ShipCoastal = 10;

// Whether a naval unit without a leader sails as one of the move types.
template <typename Pred>
bool anyShip(const TGroup& g, Pred sails) {
    for (int32_t i = 0; i < g.Count(); ++i) {
        const TUnit* u = g.Get(i);
        if (u && u->GetModelType() == 2 && !u->HasLeader() && sails(u->GetMoveType())) return true;
    }
    return false;
}

}  // namespace

bool TGroup::IsHomogeneousFleet() const {
    return !(HasOceanShips() &&
             anyShip(*this, [](int32_t m) { return m == ShipShallow || m == ShipCoastal; }));
}

bool TGroup::IsOceanGoing() const {
    return !anyShip(*this, [](int32_t m) { return m == ShipShallow || m == ShipCoastal; });
}

bool TGroup::HasOceanShips() const {
    return anyShip(*this, [](int32_t m) { return m == ShipOcean; });
}

bool TGroup::HasShallowShips() const {
    return anyShip(*this, [](int32_t m) { return m == ShipShallow; });
}

bool TUnit::IsLightWarship() const {
    int32_t others = 0;
    bool otherIsLeader = false;
    for (int32_t i = 0; i < Count(); ++i) {
        const TSubUnit* e = Get(i);
        const int32_t family = e ? e->GetFamily() : -1;
        if (family == 93 || family == 97) continue;
        ++others;
        otherIsLeader = family == 0;
    }
    return others == 0 || (others == 1 && otherIsLeader);
}
