// The order of battle: the power values and, once per turn, the series of
// the faction's history that the history and statistics windows show.
#include <array>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UStackCohesion.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcGame.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"

namespace {

// A region without the structure adds 0 to the series, so the region walk needs no null tests of
// its own.
int32_t oobLevel(const TStructure* s) {
    return s ? s->Level : 0;
}

int32_t oobShips(const TUnit& u) {
    int32_t ships = 0;
    for (int32_t i = 0; i < u.Count(); ++i) {
        const TSubUnit* e = u.Get(i);
        const TModel* m = e->GetModel();
        // This also keeps the division below away from a zero HitsPerShip.
        if (!m || m->HitsPerShip == 0) continue;
        // An element that is present counts for at least one ship: with HitsPerShip 10, 34 hits
        // give 3 ships and 2 hits still give 1.
        ships = SaturatingAdd(
            ships, std::max(1, RoundHalfEven(static_cast<double>(e->Hits) / m->HitsPerShip)));
    }
    return ships;
}

// At least half of the elements (the half rounded down) in the classes.
bool oobHalfOf(const TUnit& u, std::initializer_list<int32_t> classes) {
    // A unit of 5 elements needs 5 / 2 = 2 of them in the classes.
    TByteSet set;
    for (int32_t c : classes) set.set(static_cast<size_t>(c));
    return u.CountSubUnitsInFamilies(set) >= u.Count() / 2;
}

// The first element speaks for the whole unit. The -1 of an empty unit or a missing model matches
// neither kind 0 nor kind 2, which keeps that unit out of series 1700 to 1702 and out of the ship
// series.
int32_t oobFirstModelKind(const TUnit& u) {
    const TModel* m = u.Count() > 0 ? u.Get(0)->GetModel() : nullptr;
    return m ? m->Kind : -1;
}

}  // namespace

// Works in three steps: the region records, then the stacks, then the series derived from those
// sums. Nothing reaches History before the end. Besides the history it refreshes PowerValues and
// the saved power of the units it walks.
void TFaction::CalcPowerAndOOBHistory() {
    // The series by code, 1700 to 1730.
    std::array<int64_t, 31> series{};
    // The code is not checked: one outside 1700 to 1730 would index past the array.
    auto s = [&series](int32_t code) -> int64_t& {
        return series[static_cast<size_t>(code - 1700)];
    };
    PowerValues.fill(0);
    TIntList& fronts = GetFrontRegions();
    const TRegionCmns* commons = Owner ? Owner->RegionCmns : nullptr;
    const auto common = [&](int32_t regionUID) -> const TRegionCmn* {
        if (!commons || regionUID < 0 || regionUID >= commons->Count()) return nullptr;
        return commons->Get(regionUID);
    };
    // Both sums mix two sources, the city stocks gathered here and the supplies carried by the
    // elements of kind 0 stacks further down. They become averages in 1716 and 1717.
    int64_t supply = 0, ammo = 0;
    for (int32_t r = 0; r < Regions.Count(); ++r) {
        const TRegion* record = Regions.Get(r);
        if (!record) continue;
        s(1721) += oobLevel(record->GetHarbor());
        s(1720) += oobLevel(record->GetCity());
        s(1719) += oobLevel(record->GetFort());
        s(1718) += oobLevel(record->GetDepot());
        // Series 1729 is a subset of 1728: loyalty is looked at only where control already reaches
        // 50.
        if (record->Control >= 50) {
            ++s(1728);
            if (record->GetLoyalty() >= 50) ++s(1729);
        }
        if (record->GetCityScape())
            if (const TRegionCmn* c = common(record->UID)) {
                supply += c->SupplyStock;
                ammo += c->AmmoStock;
            }
    }
    // Asked for every land stack and each of its links: marked once.
    std::vector<bool> frontMarks;
    // The marks grow to the highest front UID met, so isFront has to treat an index past the end
    // as no front.
    for (int32_t i = 0; i < fronts.Count(); ++i) {
        const int32_t uid = fronts.Items(i);
        if (uid < 0) continue;
        if (static_cast<size_t>(uid) >= frontMarks.size())
            frontMarks.resize(static_cast<size_t>(uid) + 1, false);
        frontMarks[static_cast<size_t>(uid)] = true;
    }
    const auto isFront = [&](int32_t regionUID) {
        return regionUID >= 0 && static_cast<size_t>(regionUID) < frontMarks.size() &&
               frontMarks[static_cast<size_t>(regionUID)];
    };
    // Kept parallel to the stack's units, empty ones included, because the last loop reads it by
    // the same index.
    std::vector<int32_t> unitPowers;
    for (const auto& gp : groups_) {
        TGroup& g = *gp;
        const int32_t start = g.StartSubSpace;
        // The fetch may yield no record, hence the null test in front of each use. Without a
        // record the stack counts as neither blockaded nor loyal.
        TRegion* record = Regions.Fetch(start, false);
        // The faction's harbour in the stack's region does not work.
        const bool blockaded = record && record->IsBlockaded();
        const bool loyal = record && record->GetLoyalty() >= 50;
        // Each unit's power, computed once for the sums below.
        unitPowers.clear();
        int64_t power = 0;
        TStackMaxCohesion most(g);
        for (int32_t i = 0; i < g.Count(); ++i) {
            unitPowers.push_back(RoundHalfEven(most.UnitPower(*g.Get(i))));
            g.Get(i)->SetSavedPower(unitPowers.back());
            power += unitPowers.back();
        }
        if (g.GetKind() == 0) {
            // Series 1704 takes the stack's power when the faction has transport capacity in the
            // same region. The capacity is tested for being above 0 and is not compared with the
            // size of the stack.
            if (record && record->HarborOperating) {
                int64_t capacity = 0;
                for (int32_t k = 0; k < record->Groups.Count(); ++k) {
                    TGroup* other = record->Groups.Get(k);
                    // The region lists the stacks of other factions too, and their transports must
                    // not count.
                    if (!other || other->GetFaction() != this || other->GetKind() != 2) continue;
                    for (int32_t i = 0; i < other->Count(); ++i)
                        capacity += other->Get(i)->GetTransportCapacity();
                }
                if (capacity > 0) s(1704) += power;
            }
            for (int32_t i = 0; i < g.Count(); ++i) {
                const TUnit* u = g.Get(i);
                s(1705) += u->GetMenCount();
                s(1706) += u->GetHorseCount();
                s(1707) += u->GetGunCount();
                for (int32_t e = 0; e < u->Count(); ++e) {
                    supply += u->Get(e)->Supply;
                    ammo += u->Get(e)->Ammo;
                }
            }
            // The links come from the map itself: the region's list of
            // adjacent records is scratch space other phases refill, and it
            // is empty after a load.
            bool front = isFront(start);
            // A stack behind the front still counts when its region is held at 50 or more and
            // touches a front region. The search stops at the first such link, since the power is
            // added once per stack.
            if (!front && record && record->Control >= 50)
                for (int32_t link : mapfacts::LinkTargets(start))
                    if (isFront(link)) {
                        front = true;
                        break;
                    }
            if (front) s(1703) += power;
        }
        for (int32_t i = 0; i < g.Count(); ++i) {
            TUnit* u = g.Get(i);
            if (u->Count() == 0) continue;
            // Stacks of every kind count here, so 1713 covers land and naval elements alike.
            s(loyal ? 1714 : 1715) += u->Count();
            if (const TSubUnit* leader = u->GetLeader()) {
                const int32_t rank = leader->GetLeaderRank();
                // Ranks 1 to 3 fill 1722 to 1724 for land leaders and 1725 to 1727 for the others:
                // a land leader of rank 2 goes to 1721 + 2 = 1723.
                if (rank >= 1 && rank <= 3) ++s((leader->IsLandLeader() ? 1721 : 1724) + rank);
            }
            const int32_t p = AddUnitPower(*u, unitPowers[static_cast<size_t>(i)]);
            const int32_t kind = oobFirstModelKind(*u);
            if (kind == 0) s(1700) += p;
            if (kind != 2) continue;
            s(1701) += p;
            if (blockaded) s(1702) += p;
            const int32_t ships = oobShips(*u);
            // The ships of a unit go to either 1708 or 1709. Series 1710 overlaps both, while 1711
            // and 1712 exclude each other.
            s(oobHalfOf(*u, {92, 96, 98}) ? 1708 : 1709) += ships;
            if (u->GetTransportCapacity() > 0) s(1710) += ships;
            if (u->SumAttributeValue("*CommerceShip*") > 0)
                s(1711) += ships;
            else if (oobHalfOf(*u, {94, 99}))
                s(1712) += ships;
        }
    }
    PowerValues[4] = PowerValues[1];
    s(1713) = s(1714) + s(1715);
    // At least 1, so a faction without elements does not divide by zero. The averages below drop
    // the fraction: 250 supply over 100 elements gives 2.
    const int64_t elements = std::max<int64_t>(1, s(1713));
    s(1716) = supply / elements;
    s(1717) = ammo / elements;
    // Counts the values that are not zero and does not sum them.
    for (const TReplacementRecord& rec : Replacements)
        for (int32_t v : rec.Values)
            if (v != 0) ++s(1730);
    if (Settings().sysNFS)
        texts_[ftPowerValues] =
            std::to_string(PowerValues[0]) + "|" + std::to_string(PowerValues[1]) + "|" +
            std::to_string(PowerValues[2]) + "|" + std::to_string(PowerValues[3]);
    const int32_t turn = Game ? Game->Turn : 0;
    std::vector<int32_t> order;
    for (int32_t code = 1700; code <= 1712; ++code) order.push_back(code);
    order.push_back(1730);
    for (int32_t code : {1713, 1714, 1715, 1722, 1723, 1724, 1725, 1726, 1727, 1716, 1717, 1718,
                         1719, 1720, 1721, 1728, 1729})
        order.push_back(code);
    // Each of the 31 codes is written once, zeros included, and cut to the 32-bit range here
    // because the sums are kept in 64 bits.
    for (int32_t code : order)
        History.SetOverTurnsData(
            code, turn, true,
            static_cast<int32_t>(std::clamp<int64_t>(s(code), INT32_MIN, INT32_MAX)));
}
