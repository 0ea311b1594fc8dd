// The group's supplies (general supply, ammunition and power of every
// element), their decay, the rates its abilities give, its HQ supply, the
// points moved between groups, its transport capacity and weights, its
// power and the routing test of its combat stance.
#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "forces/USupplyTable.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// Any type other than 0 and 1 lands on Power here, whereas the two readers below give 0 for an
// unknown type. The point helpers test those readers before they write, so an unknown type never
// reaches a stock through them.
int32_t& gsStockRef(TSubUnit& e, int32_t type) {
    return type == 0 ? e.Supply : type == 1 ? e.Ammo : e.Power;
}

int32_t gsStock(const TSubUnit& e, int32_t type) {
    return type == 0 ? e.Supply : type == 1 ? e.Ammo : type == 2 ? e.Power : 0;
}

int32_t gsStore(const TSubUnit& e, int32_t type) {
    return type == 0 ? e.SupplyStore() : type == 1 ? e.AmmoStore() : type == 2 ? e.PowerStore() : 0;
}

// Summed in 64 bits. Callers that return 32 bits saturate the group's total once, at the end.
int64_t gsUnitStock(const TUnit& u, int32_t type) {
    int64_t sum = 0;
    for (int32_t i = 0; i < u.Count(); ++i) sum += gsStock(*u.Get(i), type);
    return sum;
}

int64_t gsUnitStore(const TUnit& u, int32_t type) {
    int64_t sum = 0;
    for (int32_t i = 0; i < u.Count(); ++i) sum += gsStore(*u.Get(i), type);
    return sum;
}

// One point into the first element of the unit that has room (the last
// one when none has).
bool gsAddPoint(TUnit& u, int32_t type) {
    // Room is judged on the unit as a whole, so an overfull element uses up the room of the
    // others. With stores of 5 and 5 and stocks of 8 and 2, the free room is 0 and nothing is
    // added.
    if (u.Count() == 0 || gsUnitStore(u, type) - gsUnitStock(u, type) < 1) return false;
    for (int32_t i = 0; i < u.Count(); ++i) {
        TSubUnit& e = *u.Get(i);
        if (gsStock(e, type) < gsStore(e, type)) {
            ++gsStockRef(e, type);
            return true;
        }
    }
    ++gsStockRef(*u.Get(u.Count() - 1), type);
    return true;
}

double gsUnitUsage(const TUnit& u, int32_t type) {
    return u.GetTotalSupUsage(type);
}

// Drains the elements in order, the first one with a point left paying. False means that the whole
// unit is empty for this type.
bool gsTakePoint(TUnit& u, int32_t type) {
    for (int32_t i = 0; i < u.Count(); ++i) {
        TSubUnit& e = *u.Get(i);
        if (gsStock(e, type) >= 1) {
            --gsStockRef(e, type);
            return true;
        }
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Supply status, rates and totals

int32_t TGroup::GetSupplyStatus() const {
    // 0 means that every unit is supplied, 1 that some are and 2 that none is. A group without
    // units gives 2, which is why the emptiness test comes along with the count.
    int32_t supplied = 0;
    for (const auto& u : units_)
        if (u->IsSupplied()) ++supplied;
    if (!units_.empty() && supplied == Count()) return 0;
    return supplied > 0 ? 1 : 2;
}

// All the units enter the table at the group's use rate before it shares, since the range passed
// to Share spans all its rows.
void TGroup::ShareSupply() {
    TSupplyTable table;
    const int32_t rate = units_.empty() ? 100 : GetSupplyUseRate();
    for (const auto& u : units_) table.AddUnit(*u, rate);
    table.Share(*this, 0, table.RowCount());
}

// Returns the number of points lost. Every point of an element is rolled for on its own, and it is
// lost only if it fails each protection in turn: the group's, the unit's and the element's.
int32_t TGroup::ApplySupplyDecay(int32_t chance, int32_t type) {
    if (type != 0) {
        AddToLog({"TGroup.ApplySupplyDecay", "Only general supply is handled for now."}, lsError,
                 loPadFirst, MainChannel);
        return 0;
    }
    const int32_t protection = GetWeatherSupplyProtection();
    // The loop below walks this list by index, so it has to match the current units first.
    BuildSubUnitList();
    int32_t decayed = 0;
    // The first element of the list keeps its supply.
    for (size_t i = 1; i < subUnitList_.size(); ++i) {
        TSubUnit* e = subUnitList_[i];
        TUnit* unit = e->GetUnit();
        // The unit's weather supply ability: a chance to keep each point
        // and a floor of general supply below which nothing more decays.
        int32_t floor = 0;
        const int32_t abilityChance = unit ? unit->GetWeatherSupplyAbility(floor) : 0;
        const int32_t points = e->Supply;
        for (int32_t p = 0; p < points; ++p) {
            // The rolls stop at the first one that keeps the point. With chance 20, protection 50
            // and no unit ability, about 10 points in 100 go on to the floor test, for a Dice(100)
            // that rolls 1 to 100 evenly.
            if (Dice(100) > chance || Dice(100) <= protection || Dice(100) <= abilityChance)
                continue;
            // The unit's total is read afresh for each point, because losses in its earlier
            // elements count too. Only a total already under the floor stops the decay, so a unit
            // at its floor of 10 can still drop to 9, but no further.
            if (unit && unit->GetTotalCurrentSupplies(0) < floor) break;
            if (Dice(100) <= e->GetAttributeValue("*SupplyDecayProtect*")) continue;
            e->Supply -= 1;
            ++decayed;
        }
    }
    return decayed;
}

// The abilities add up on a base of 100, so parameters of -20 and -30 give a rate of 50. The
// result is held at 0 or above, and 0 means that nothing is consumed.
int32_t TGroup::GetSupplyUseRate() {
    std::vector<TAbiSubU*> abilities;
    GetAllAbilities(8, nullptr, abilities);
    if (abilities.empty()) return 100;
    int64_t rate = 100;
    for (const TAbiSubU* a : abilities)
        if (a->Definition) rate += a->Definition->GetParam(0);
    return Saturate32(std::max<int64_t>(0, rate));
}

// Reads the same abilities as the use rate but another parameter, and multiplies instead of
// adding: 50 and 80 give 40, not 30. A single parameter of 0 brings the whole intake to 0.
int32_t TGroup::GetSupplyIntakeRate() {
    std::vector<TAbiSubU*> abilities;
    GetAllAbilities(8, nullptr, abilities);
    if (abilities.empty()) return 100;
    double product = 1.0;
    for (const TAbiSubU* a : abilities)
        if (a->Definition) product *= a->Definition->GetParam(1) / 100.0;
    return RoundHalfEven(100.0 * product);
}

// The weather of the group's region picks the parameter: harshness 1 reads the first, any other
// harshness but 0 the second. Mild weather, or no weather at all, gives no bonus.
int32_t TGroup::GetHarshWeatherBonus() {
    std::vector<TAbiSubU*> abilities;
    GetAllAbilities(24, nullptr, abilities);
    if (abilities.empty()) return 0;
    const TGameSim* game = GameSim();
    const int32_t harshness =
        game && game->Weather ? game->Weather->GetHarshness(groupfacts::Region(*this)) : 0;
    if (harshness == 0) return 0;
    int64_t sum = 0;
    for (const TAbiSubU* a : abilities)
        if (a->Definition) sum += a->Definition->GetParam(harshness == 1 ? 0 : 1);
    return Saturate32(sum);
}

int32_t TGroup::GetWeatherSupplyProtection() {
    std::vector<TAbiSubU*> abilities;
    GetAllAbilities(24, nullptr, abilities);
    int32_t value = 0;
    for (const TAbiSubU* a : abilities) {
        if (!a->Definition) continue;
        const int32_t cap = a->Definition->GetParam(3);
        // Each ability adds its own amount but cannot lift the total above its own cap. Two
        // abilities of 30 capped at 40 give 30, then 40. A third one capped at 20 changes nothing,
        // as a cap never lowers what is already reached.
        if (value < cap) value = std::min(SaturatingAdd(value, a->Definition->GetParam(2)), cap);
    }
    return value;
}

int32_t TGroup::GetTotalSupplies(int32_t type) const {
    int64_t sum = 0;
    for (const auto& u : units_) sum += gsUnitStock(*u, type);
    return Saturate32(sum);
}

int32_t TGroup::GetStorage(int32_t type) const {
    int64_t sum = 0;
    for (const auto& u : units_) sum += gsUnitStore(*u, type);
    return Saturate32(sum);
}

// Subtracts in 64 bits, so two extreme totals cannot overflow. An overfull group gives a negative
// difference and so has no room.
bool TGroup::HasFreeStorage(int32_t type) const {
    return static_cast<int64_t>(GetStorage(type)) - GetTotalSupplies(type) > 0;
}

// No storage gives 0, which also avoids the division. Stocks above the storage are shown as 100.
int32_t TGroup::GetSupplyPercent(int32_t type) const {
    const int32_t storage = GetStorage(type);
    if (storage <= 0) return 0;
    return std::min(100,
                    RoundHalfEven(static_cast<double>(GetTotalSupplies(type)) / storage * 100));
}

int32_t TGroup::GetBattleAmmoPercent() const {
    // A group that has no room for ammunition counts as full here, where the plain percentage
    // would report it as empty.
    return GetStorage(1) > 0 ? GetSupplyPercent(1) : 100;
}

int32_t TGroup::GetSupplyUsage(int32_t type) {
    double usage = 0;
    for (const auto& u : units_) usage += gsUnitUsage(*u, type);
    // Rounded once for the whole group rather than unit by unit. Usages of 3 and 4.5 at a rate of
    // 80 give 80 * 7.5 / 100 = 6.
    return RoundHalfEven(GetSupplyUseRate() * usage / 100.0);
}

// The number of times the stock covers the group's usage: 30 points with a usage of 10 at a rate
// of 150 last 30 / 15 = 2. The 100 returned when nothing is consumed is no upper limit, as a large
// stock can give more.
double TGroup::GetSupplyAutonomy(int32_t type) {
    double usage = 0;
    for (const auto& u : units_) usage += gsUnitUsage(*u, type);
    const int32_t rate = GetSupplyUseRate();
    // A use rate of 0 consumes nothing, as no usage does: no division.
    if (usage <= 0 || rate <= 0) return 100.0;
    return GetTotalSupplies(type) / (rate * usage / 100.0);
}

// The scarcest of the three types decides. A type the group does not use gives 100 and so rarely
// does.
double TGroup::GetMinSupplyAutonomy() {
    double least = GetSupplyAutonomy(0);
    for (int32_t t = 1; t < 3; ++t) least = std::min(least, GetSupplyAutonomy(t));
    return least;
}

int32_t TGroup::CountSupplyUsers() const {
    int32_t n = 0;
    for (const auto& u : units_)
        if (gsUnitUsage(*u, 0) > 0) ++n;
    return n;
}

// Works from each unit's plain usage, without the group's use rate, and rounds it per unit: 50
// percent of 3 is 1.5 and takes 2 points, while 50 percent of 1 is 0.5 and takes none. A unit that
// falls short makes the result false, but the others still pay.
bool TGroup::ConsumeSupplyPercent(int32_t type, int32_t percent) {
    bool all = true;
    for (const auto& u : units_) {
        const int32_t points = RoundHalfEven(percent * gsUnitUsage(*u, type) / 100.0);
        if (points <= 0) continue;
        if (!u->TakeSupplies(type, points)) all = false;
    }
    return all;
}

int32_t TGroup::GetHQSupplyOffer(int32_t type) const {
    // Halved unit by unit: two HQ units of 5 call for 4, not 5.
    int64_t sum = 0;
    for (const auto& u : units_)
        if (u->IsHQUnit()) sum += gsUnitStore(*u, type) * 50 / 100;
    return Saturate32(sum);
}

int32_t TGroup::GetHQSupplies(int32_t type) const {
    int64_t sum = 0;
    for (const auto& u : units_)
        if (u->IsHQUnit()) sum += gsUnitStock(*u, type);
    return Saturate32(sum);
}

int32_t TGroup::GetHQStorage(int32_t type) const {
    int64_t sum = 0;
    for (const auto& u : units_)
        if (u->IsHQUnit()) sum += gsUnitStore(*u, type);
    return Saturate32(sum);
}

// Can be negative when the HQ units hold more than their storage, so callers should test for at
// least 1, as HasHQFreeStorage does.
int32_t TGroup::GetHQFreeStorage(int32_t type) const {
    return Saturate32(static_cast<int64_t>(GetHQStorage(type)) - GetHQSupplies(type));
}

bool TGroup::HasHQFreeStorage() const {
    for (int32_t t = 0; t < 3; ++t)
        if (GetHQFreeStorage(t) >= 1) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Points handed between groups

int32_t TGroup::AddSuppliesPointwise(int32_t type, int32_t n, bool hqOnly) {
    // Hands out one point per unit and pass, so the units fill evenly until some are full. Five
    // points for units with room for 1 and 10 end up as 1 and 4. The return value is what found no
    // room, so 0 means that all was placed. A negative n counts as 0.
    n = std::max(n, 0);
    while (n > 0) {
        bool any = false;
        for (const auto& u : units_) {
            if (n == 0) break;
            if (hqOnly && !u->IsHQUnit()) continue;
            if (gsUnitStore(*u, type) - gsUnitStock(*u, type) < 1) continue;
            if (gsAddPoint(*u, type)) {
                --n;
                any = true;
            }
        }
        // A pass that placed nothing means that every unit allowed is full. Without this exit the
        // loop would never end.
        if (!any) break;
    }
    return n;
}

// The mirror of the adding method, one point from each unit per pass. It returns the points that
// could not be taken, so here too 0 is success.
int32_t TGroup::RemoveSuppliesPointwise(int32_t type, int32_t n, bool hqOnly) {
    n = std::max(n, 0);
    while (n > 0) {
        bool any = false;
        for (const auto& u : units_) {
            if (n == 0) break;
            if (hqOnly && !u->IsHQUnit()) continue;
            if (gsTakePoint(*u, type)) {
                --n;
                any = true;
            }
        }
        if (!any) break;
    }
    return n;
}

// Moves single points so that nothing is lost when either side runs out, and returns the number
// that arrived. hqOnly limits the units that give, while any unit of the receiver may take.
int32_t TGroup::TransferSupplies(TGroup* receiver, int32_t type, bool hqOnly, int32_t n) {
    if (!receiver || receiver == this || n <= 0) return 0;
    int32_t moved = 0;
    // A remainder of 0 from the removal means that one point is now in hand and belongs to neither
    // group until it is added.
    while (moved < n && RemoveSuppliesPointwise(type, 1, hqOnly) == 0) {
        if (receiver->AddSuppliesPointwise(type, 1, false) != 0) {
            // The receiver is full: the point goes back.
            AddSuppliesPointwise(type, 1, hqOnly);
            break;
        }
        ++moved;
    }
    return moved;
}

// ---------------------------------------------------------------------------
// Transport

int32_t TGroup::GetTransportCapacity() {
    // INT32_MIN marks a total not yet worked out. Any change to the units needs ResetValueCaches
    // before this is read again, or the old sum is returned.
    if (transportCapacityCache_ == INT32_MIN) {
        int64_t sum = 0;
        for (const auto& u : units_) sum += u->GetTransportCapacity();
        transportCapacityCache_ = Saturate32(sum);
    }
    return transportCapacityCache_;
}

int32_t TGroup::GetTransportWeight() {
    if (transportWeightCache_ != -1) return transportWeightCache_;
    int64_t sum = 0;
    for (const auto& u : units_) {
        const int32_t w = u->GetTransportWeight(false);
        // One unit reporting -999 makes the whole group -999. That result is not cached, so the
        // next call asks the units again.
        if (w == -999) return -999;
        sum += w;
    }
    transportWeightCache_ = Saturate32(sum);
    return transportWeightCache_;
}

// The cache holds the full weight, and the percentage is applied on the way out, so calls with
// different percentages can share it. Half of 81 is 40.5 and comes out as 40. Here -999 is cached
// too, and no percentage is applied to it.
int32_t TGroup::GetTransportWeightNoRail(int32_t percent) {
    if (transportWeightNoRailCache_ == -1) {
        int64_t sum = 0;
        bool carried = true;
        for (const auto& u : units_) {
            const int32_t w = u->GetTransportWeight(true);
            if (w == -999) {
                carried = false;
                break;
            }
            sum += w;
        }
        transportWeightNoRailCache_ = carried ? Saturate32(sum) : -999;
    }
    const int32_t sum = transportWeightNoRailCache_;
    if (sum == -999 || percent == 100) return sum;
    return RoundHalfEven(static_cast<double>(percent) * sum / 100.0);
}

// ---------------------------------------------------------------------------
// Power

double TGroup::CalcPower() {
    // Fills both the power and the score caches in one pass, which is why either getter can call
    // it. Without a commander the sum counts at 100 percent.
    BuildSubUnitList();
    const int32_t kind = GetKind();
    double percentage = 100;
    if (TSubUnit* commander = GetLeader()) percentage = commander->GetLeaderPower();
    double sum = 0;
    int64_t leaderPart = 0;
    // The stack's memo works out each kind of element of a unit once (its
    // maximum cohesion, and the power of the elements alike in hits,
    // cohesion and ammunition); leaders each their own.
    TStackMaxCohesion memo(*this);
    const TStackCohesionFacts& facts = memo.Facts();
    for (const TSubUnit* e : subUnitList_) {
        const bool leader = e->IsLeader();
        // Elements of another model type than the group's kind add nothing. Leaders pass this test
        // whatever their type.
        if (!leader && e->GetModelType() != kind) continue;
        if (!leader) sum += memo.ElementPower(*e);
        // A leader adds fighting power only with more than 1 hit left, but his rank below counts
        // in the score regardless.
        if (leader && e->Hits > 1) sum += e->GetCombatPower(&facts);
        if (leader) {
            const int32_t rank = e->GetLeaderRank();
            leaderPart += rank < 2 ? 100 : rank == 2 ? 1000 : 10000;
        }
    }
    const int32_t penalty = GetCmdPenalty();
    // The commander scales the sum and the command penalty then cuts it: 200 at 120 percent is
    // 240, and a penalty of 25 leaves 180. With one leader of rank 2 the score is 1000 + 180 =
    // 1180.
    powerCache_ = RoundHalfEven((100.0 - penalty) * (sum * percentage / 100.0) / 100.0);
    powerScoreCache_ = Saturate32(leaderPart + powerCache_);
    return powerCache_;
}

int32_t TGroup::GetPower() {
    if (powerCache_ == -1) CalcPower();
    return powerCache_;
}

int32_t TGroup::GetPowerScore() {
    if (powerScoreCache_ == -1) CalcPower();
    return powerScoreCache_;
}

int32_t TGroup::GetWeather() const {
    const TGameSim* game = GameSim();
    return game && game->Weather ? game->Weather->GetWeather(groupfacts::Region(*this)) : 0;
}

// Each value goes back to the mark its own getter tests for, so the marks here and there must
// change together. Until this runs, the getters keep giving the totals of the earlier units.
void TGroup::ResetValueCaches() {
    transportCapacityCache_ = INT32_MIN;
    transportWeightCache_ = -1;
    transportWeightNoRailCache_ = -1;
    powerCache_ = -1;
    powerScoreCache_ = -1;
    abilityKindCache_ = staleAbilityKinds();
    carriedWeightsValid_ = false;
}

// ---------------------------------------------------------------------------
// Echelon and unit order

int32_t TGroup::GetEchelon() {
    if (echelonCache_ != -1) return echelonCache_;
    const TSettings& st = Settings();
    // The limits are widened to 64 bits so that doubling a large setting below cannot overflow.
    const int32_t a = GetLeaderRank();
    const int64_t u = GetCmdUsed();
    const int64_t large = st.cmdLargeUnit, medium = st.cmdMediumUnit,
                  rank3 = st.ldrCommandMaximaRank3;
    // The first match wins, so the tests must stay in this order. For a leader of rank 1 with
    // cmdMediumUnit at 10, 9 points of command used give 5, 8 give 4, 7 give 3 and fewer give 2,
    // while 10 or more are caught by the branches above. Without a leader the size decides, and
    // then the number of units.
    int32_t e;
    if ((a > 2 && (u >= 2 * rank3 || u >= large)) || (a == 2 && u >= 2 * large))
        e = 9;
    else if ((a == 3 && u >= medium) || (a > 0 && u >= large))
        e = 7;
    else if (a > 0 && u >= medium)
        e = 6;
    else if (a >= 2 && GetLeaderCount(-1, false) != GetLoneLeaderCount())
        e = 5;
    else if (a >= 2)
        e = 2;
    else if (a == 1)
        e = medium == u + 1 ? 5 : medium == u + 2 ? 4 : medium == u + 3 ? 3 : 2;
    else if (u >= large)
        e = 7;
    else if (u >= medium)
        e = 6;
    else if (Count() >= 3)
        e = 5;
    else if (Count() == 2)
        e = 4;
    else if (GetCombatUnitCount(false) == 0)
        e = 1;
    else
        e = 3;
    echelonCache_ = e;
    return e;
}

// Higher keys come first in SortUnits. An empty unit gets -1 and so ends up behind even the units
// of other domains, which get 0.
int64_t TGroup::UnitOrderKey(const TUnit& u) {
    const TSubUnit* commander = GetLeader();
    if (u.Count() == 0) return -1;
    if (const TSubUnit* leader = u.GetLeader()) {
        // Rank outweighs seniority, and a lower seniority number gives a higher key: rank 2 with
        // seniority 3 is 200,009,997. The factor 5 lifts the commander, so one of rank 1 and
        // seniority 1 reaches 500,049,995 and stands ahead of a rank 3 leader at about 300
        // million.
        const int64_t k =
            int64_t{100'000'000} * leader->GetLeaderRank() + 10'000 - leader->GetSeniority();
        return leader == commander ? 5 * k : k;
    }
    const int64_t power = static_cast<int64_t>(std::llround(u.CalcPower()));
    switch (u.GetDomain()) {
        case 2: {
            int64_t base = 10'000'000;
            // The families are 10 million apart, so power only orders units within a family as
            // long as it stays below that gap.
            switch (u.GetMainFamily()) {
                case 98:
                    base = 90'000'000;
                    break;
                case 92:
                    base = 80'000'000;
                    break;
                case 96:
                    base = 70'000'000;
                    break;
                case 93:
                    base = 60'000'000;
                    break;
                case 97:
                    base = 50'000'000;
                    break;
                case 94:
                    base = 40'000'000;
                    break;
                case 99:
                    base = 30'000'000;
                    break;
                case 100:
                    base = 20'000'000;
                    break;
                default:
                    break;
            }
            return base + power;
        }
        case 0:
            // Combat units come before the others by the same means, with a gap of 500,000: a
            // support unit of power 300 gets 500,300.
            return (u.IsCombatUnit() ? 1'000'000 : 500'000) + power;
        default:
            return 0;
    }
}

void TGroup::SortUnits() {
    std::vector<std::pair<int64_t, std::unique_ptr<TUnit>>> keyed;
    keyed.reserve(units_.size());
    // Every key first: the commander is read from the whole group.
    std::vector<int64_t> keys;
    keys.reserve(units_.size());
    for (const auto& u : units_) keys.push_back(UnitOrderKey(*u));
    // From here until the units are moved back, units_ holds null pointers, so nothing that walks
    // the group may be called in between.
    for (size_t i = 0; i < units_.size(); ++i) keyed.emplace_back(keys[i], std::move(units_[i]));
    // The stable sort keeps units with equal keys in their present order, so sorting again changes
    // nothing.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    for (size_t i = 0; i < keyed.size(); ++i) units_[i] = std::move(keyed[i].second);
    // The element list follows the order of the units, so it is rebuilt once they are back in
    // place.
    BuildSubUnitList();
}

// Orders by StartY downwards, then StartX upwards, then groups inside a structure first, then the
// weaker score first. The UID, higher first, settles what is left, so two groups with different
// UIDs never tie. Reading the score may run CalcPower, so it comes after the cheaper tests.
bool CompareGroupsByPosition(TGroup* a, TGroup* b) {
    if (a->StartY != b->StartY) return a->StartY > b->StartY;
    if (a->StartX != b->StartX) return a->StartX < b->StartX;
    const bool ia = a->InStructure == 1, ib = b->InStructure == 1;
    if (ia != ib) return ia;
    const int32_t pa = a->GetPowerScore(), pb = b->GetPowerScore();
    if (pa != pb) return pa < pb;
    return a->UID > b->UID;
}

// ---------------------------------------------------------------------------
// Routing

bool TGroup::CheckRouting() {
    // True means that the stack holds and false that it routs. A group without combat units holds,
    // which also keeps the division below from a zero count.
    const int32_t n = GetCombatUnitCount(false);
    if (n <= 0) return true;
    int32_t flagged = 0;
    for (const auto& u : units_)
        if (!u->IsLoneLeader() && u->IsCombatUnit() && !u->IsDestroyed() && u->IsMostlyFlagged())
            ++flagged;
    const double q = static_cast<double>(flagged) / n * 100.0;
    // Under 30 percent of flagged units the stack holds without a roll.
    if (q < 30) return true;
    int32_t r = 0;
    // The commander's offensive rating counts in posture 0 and his defensive one in any other.
    // Without a commander the rating stays 0.
    if (TSubUnit* commander = GetLeader())
        r = Posture == 0 ? commander->Offensive() : commander->Defensive();
    // Each point of rating raises the limit by 3: with a rating of 2 the stack routs without a
    // roll above 56 percent, and with none above 50.
    if (q > 3.0 * r + 50) {
        AddToLog({"Stack:", UID, GetName(), "is routing automatically."}, lsInfo, loNone,
                 BattleChannel);
        return false;
    }
    // Rating beyond 2 counts by half, rounded to even: 5 becomes 2 + 2 = 4, so the stack routs on
    // a roll above 7. A rating of 3 gives 0.5, rounded to 0, and so helps no more than a 2.
    const int32_t rr = r > 2 ? RoundHalfEven((r - 2) * 50 / 100.0) + 2 : r;
    const int32_t roll = Dice(10);
    if (roll > rr + 3) {
        AddToLog({"Stack:", UID, GetName(), "is routing, Dice rolled:", roll, "Against:", rr + 3},
                 lsInfo, loNone, BattleChannel);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Cohesion, blockade value and the structure a lost garrison wears

int32_t TGroup::GetCohesionPercent() {
    // The plain average over the units, whatever their size, so 80 and 95 give 87.5, rounded to
    // 88. It is 100 when the cohesion rule is off or when the group holds nothing but lone
    // leaders.
    if (!Settings().rulCohesion) return 100;
    // Each kind of element's maximum worked out once.
    TStackMaxCohesion memo(*this);
    int64_t sum = 0;
    int32_t n = 0;
    for (const auto& u : units_) {
        if (u->IsLoneLeader()) continue;
        sum += u->GetCohesionPercent(&memo.Facts());
        ++n;
    }
    return n == 0 ? 100 : RoundHalfEven(static_cast<double>(sum) / n);
}

int32_t TGroup::GetBlockadeValue() const {
    int64_t sum = 0;
    for (const auto& u : units_) sum += u->GetBlockadeValue();
    int32_t f = 100;
    switch (Settings().OMBHandling) {
        case 1:
            f = 75;
            break;
        case 2:
            f = 66;
            break;
        case 3:
            f = 50;
            break;
        default:
            break;
    }
    // The share is applied to the sum and rounded once. A sum of 10 gives 8 at 75 percent, 7 at 66
    // and 5 at 50.
    return RoundHalfEven(static_cast<double>(sum) * f / 100.0);
}

// Looks up the structure by its UID in the group's current region and rolls once for it. Without a
// region entry or a matching structure nothing happens.
void TGroup::wearGarrisonedStructure(int32_t structureUID) {
    const TGameSim* game = GameSim();
    const TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    const TRegionCmn* region = table ? table->Get(groupfacts::Region(*this)) : nullptr;
    if (!region) return;
    for (TStructure* s : region->Structures) {
        if (s->UID != structureUID) continue;
        const TStrucDef* def = s->GetDefinition();
        // A definition with no loss chance never wears, whatever its level modifier, and a
        // structure already marked for removal is not rolled for again.
        if (!def || def->GarrisonLossChance <= 0 || s->ToDestroy) return;
        // The base chance is that of level 1, and each further level adds the modifier: a base of
        // 20 with 5 per level makes 30 at level 3.
        const int32_t chance =
            def->ChanceLoseLvlModPerLevel * (s->Level - 1) + def->GarrisonLossChance;
        if (Dice(100) > chance) return;
        // Never below level 1: the last level marks the structure for
        // removal.
        if (s->Level > 1)
            s->SetLevel(s->Level - 1);
        else
            s->ToDestroy = 1;
        return;
    }
}
