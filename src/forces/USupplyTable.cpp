// The flat supply table: the same moves as the units' own balancing and
// the group's sharing, made on copied stocks.
#include "forces/USupplyTable.h"

#include <algorithm>

#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"
#include "world/UArea.h"

// Works out the fixed figures of one element and leaves its stock to Load. Index 0 is general
// supply, 1 ammunition and 2 power in every array of the slot. SupplyUse keeps the unrounded value
// because Consume scales it before rounding, while the balancing works with the rounded Usage.
// Power has a usage of 0, so Balance pools all positive power stocks and hands them out against
// storage alone.
TSupplyTable::TSlot TSupplyTable::NeedsOf(TSubUnit& e) {
    TSlot slot;
    slot.Element = &e;
    slot.SupplyUse = e.SupplyUsage();
    slot.Usage = {RoundHalfEven(slot.SupplyUse), e.GetRoundedUsage(1), 0};
    slot.Storage = {e.GetStorage(0), e.GetStorage(1), e.GetStorage(2)};
    return slot;
}

std::size_t TSupplyTable::TNeedsMemo::THash::operator()(const TKey& k) const {
    std::size_t h = std::hash<const void*>()(k.Model);
    h = h * 31 + std::hash<const void*>()(k.Faction);
    h = h * 31 + std::hash<const void*>()(k.Theater);
    // Multiplying by 4 frees the two lowest bits, so the four combinations of the flags add 0 to 3
    // and never collide for the same three pointers.
    return h * 4 + (k.Grouped ? 2 : 0) + (k.GHQ ? 1 : 0);
}

// Elements with equal keys share one slot, so NeedsOf runs once per key. An entry is not
// recomputed afterwards, so a memo holds good only while the settings and modifiers behind the
// figures stay unchanged. The returned slot still names the element that first produced it; the
// caller must put in its own.
const TSupplyTable::TSlot& TSupplyTable::TNeedsMemo::Of(TSubUnit& e) {
    const TSettings& s = Settings();
    TKey key{e.GetModel(), e.GetFaction(), nullptr, false, false};
    // The theater's modifiers and the faction's usage modifier enter the
    // usage only for an element of a faction standing in a group.
    const TGroup* g = e.GetGroup();
    key.Grouped = g != nullptr;
    if (g && key.Faction) {
        // Consecutive elements usually belong to the same group, so the theater is looked up again
        // only when the group or its region changes.
        if (g != lastGroup_ || g->StartSubSpace != lastRegion_) {
            lastGroup_ = g;
            lastRegion_ = g->StartSubSpace;
            lastTheater_ = Theaters().GetTheaterOfRegion(lastRegion_);
        }
        key.Theater = lastTheater_;
    }
    // Only a storage bonus makes a GHQ's leader differ from its model.
    if (key.Faction &&
        (s.supGHQLeaderGenBonus > 0 || s.supGHQLeaderAmmoBonus > 0 || s.supGHQLeaderPowerBonus > 0))
        key.GHQ = e.IsGHQLeader();
    auto it = slots_.find(key);
    if (it == slots_.end()) it = slots_.emplace(key, NeedsOf(e)).first;
    return it->second;
}

// Appends one row whose slots lie side by side from First, in the unit's own element order, and
// returns the row's index for the other methods. Stocks are not read here, so Load must run before
// the row is balanced or queried.
uint32_t TSupplyTable::AddUnit(TUnit& unit, int32_t rate, TNeedsMemo* memo) {
    TRow row;
    row.Unit = &unit;
    row.First = static_cast<uint32_t>(slots_.size());
    row.Count = static_cast<uint32_t>(std::max(0, unit.Count()));
    row.Rate = rate;
    for (int32_t i = 0; i < unit.Count(); ++i) {
        TSubUnit* e = unit.Get(i);
        TSlot slot = memo ? memo->Of(*e) : NeedsOf(*e);
        slot.Element = e;
        slots_.push_back(slot);
    }
    rows_.push_back(row);
    return static_cast<uint32_t>(rows_.size() - 1);
}

// Tells whether the row still describes its unit: same number of elements, same objects, same
// order. The counts are compared first so that Get is not asked for an index beyond the unit.
// Stocks and needs are not compared.
bool TSupplyTable::Matches(uint32_t row) const {
    const TRow& r = rows_[row];
    if (!r.Unit || r.Unit->Count() != static_cast<int32_t>(r.Count)) return false;
    for (uint32_t i = 0; i < r.Count; ++i)
        if (slots_[r.First + i].Element != r.Unit->Get(static_cast<int32_t>(i))) return false;
    return true;
}

void TSupplyTable::Load(uint32_t row) {
    TRow& r = rows_[row];
    // Fresh stocks have not been evened out, so the next query must balance them again.
    r.Balanced = false;
    for (uint32_t i = r.First; i < r.First + r.Count; ++i) {
        const TSubUnit& e = *slots_[i].Element;
        slots_[i].Stock = {e.Supply, e.Ammo, e.Power};
    }
}

// Writes the stocks back exactly as they stand, without balancing first. Until this runs, the
// moves made in the table leave the elements untouched.
void TSupplyTable::Store(uint32_t row) const {
    const TRow& r = rows_[row];
    for (uint32_t i = r.First; i < r.First + r.Count; ++i) {
        TSubUnit& e = *slots_[i].Element;
        e.Supply = slots_[i].Stock[0];
        e.Ammo = slots_[i].Stock[1];
        e.Power = slots_[i].Stock[2];
    }
}

// Evens out each type within one row; the flag makes repeated calls free until a stock changes.
// With uses 5 and 5, storages 10 and 10 and stocks 12 and 1, the first gives up 7, the second
// takes 4 to reach its use, and the remaining 3 fill neither lack of 5, so they go to the last
// element: 5 and 8.
void TSupplyTable::Balance(uint32_t row) {
    TRow& r = rows_[row];
    if (r.Balanced || r.Count == 0) return;
    r.Balanced = true;
    TSlot* slot = slots_.data() + r.First;
    const uint32_t n = r.Count;
    for (size_t t = 0; t < 3; ++t) {
        int64_t pool = 0;
        // Every element gives up what it holds beyond its own use.
        for (uint32_t i = 0; i < n; ++i) {
            int32_t& s = slot[i].Stock[t];
            if (s > slot[i].Usage[t]) {
                pool += s - slot[i].Usage[t];
                s = slot[i].Usage[t];
            }
        }
        // Each pass hands an element all it lacks, or nothing: first up to
        // its use, then up to its storage.
        for (const auto target : {&TSlot::Usage, &TSlot::Storage}) {
            for (bool changed = true; pool > 0 && changed;) {
                changed = false;
                for (uint32_t i = 0; i < n; ++i) {
                    const int32_t want = (slot[i].*target)[t];
                    const int64_t lack = int64_t{want} - slot[i].Stock[t];
                    // A lack larger than the pool is passed over, so a later element with a
                    // smaller lack can still be served. Element order decides who comes first.
                    if (lack > 0 && lack <= pool) {
                        slot[i].Stock[t] = want;
                        pool -= lack;
                        changed = true;
                    }
                }
            }
        }
        // The remainder goes to the last element even beyond its storage, which keeps the row's
        // total.
        if (pool > 0) slot[n - 1].Stock[t] = Saturate32(slot[n - 1].Stock[t] + pool);
    }
}

// A negative result is a deficit. The summed use is scaled by the rate in percent and rounded
// once: a stock of 12 against a use of 10 at rate 150 gives 12 - 15 = -3.
int32_t TSupplyTable::Excess(uint32_t row, int32_t type) {
    Balance(row);
    const TRow& r = rows_[row];
    const auto t = static_cast<size_t>(type);
    int64_t stock = 0, usage = 0;
    for (uint32_t i = r.First; i < r.First + r.Count; ++i) {
        stock += slots_[i].Stock[t];
        usage += slots_[i].Usage[t];
    }
    return Saturate32(stock - RoundHalfEven(static_cast<double>(usage) * r.Rate / 100.0));
}

// An overfilled element counts against the room of the others: 8 free in one and 5 too many in
// another leave 3.
int32_t TSupplyTable::FreeStorage(uint32_t row, int32_t type) {
    Balance(row);
    const TRow& r = rows_[row];
    const auto t = static_cast<size_t>(type);
    int64_t free = 0;
    for (uint32_t i = r.First; i < r.First + r.Count; ++i)
        free += int64_t{slots_[i].Storage[t]} - slots_[i].Stock[t];
    return Saturate32(free);
}

// Takes one round of use from each element after balancing, so that one element's surplus covers
// another's shortage first. A shortage stops at zero and makes the result false, but the remaining
// elements still consume.
bool TSupplyTable::Consume(uint32_t row, int32_t type) {
    Balance(row);
    TRow& r = rows_[row];
    r.Balanced = false;
    const auto t = static_cast<size_t>(type);
    bool ok = true;
    for (uint32_t i = r.First; i < r.First + r.Count; ++i) {
        // General supply at the group's rate, with random rounding;
        // ammunition at each element's rounded use; power is not used.
        int32_t use = 0;
        if (type == 0) {
            const double u = slots_[i].SupplyUse;
            // A negative use adds to the stock and is scaled the other way round: at rate 50, a
            // use of 10 becomes 5, but -10 becomes -20. The lower bound of 1 prevents division by
            // zero.
            use = RandomRound(u >= 0 ? u * r.Rate / 100.0 : u * 100.0 / std::max(1, r.Rate));
        } else if (type == 1) {
            use = slots_[i].Usage[1];
        }
        int32_t left = slots_[i].Stock[t] - use;
        if (left < 0) {
            left = 0;
            ok = false;
        }
        slots_[i].Stock[t] = left;
    }
    return ok;
}

// Every element must reach its storage in all three types; a row without elements counts as full.
bool TSupplyTable::IsFull(uint32_t row) {
    Balance(row);
    const TRow& r = rows_[row];
    for (uint32_t i = r.First; i < r.First + r.Count; ++i)
        for (size_t t = 0; t < 3; ++t)
            if (slots_[i].Stock[t] < slots_[i].Storage[t]) return false;
    return true;
}

// Deals out single points in turns, so elements fill evenly. With room for 1 and 3 and 3 points to
// give, the first gets 1 and the second 2. The result is below the requested points when storage
// runs out.
int32_t TSupplyTable::Add(uint32_t row, int32_t type, int32_t points) {
    TRow& r = rows_[row];
    r.Balanced = false;
    const auto t = static_cast<size_t>(type);
    int32_t given = 0;
    while (given < points) {
        bool any = false;
        for (uint32_t i = r.First; i < r.First + r.Count && given < points; ++i)
            if (slots_[i].Stock[t] < slots_[i].Storage[t]) {
                ++slots_[i].Stock[t];
                ++given;
                any = true;
            }
        if (!any) break;
    }
    return given;
}

// Puts the points on the row's first element and lets Balance spread them. The row needs at least
// one element, and the flag must be cleared first or Balance would return at once.
void TSupplyTable::giveFirst(uint32_t row, int32_t type, int64_t points) {
    int32_t& s = stock(row, 0, type);
    s = Saturate32(s + points);
    rows_[row].Balanced = false;
    Balance(row);
}

void TSupplyTable::Share(TGroup& group, uint32_t first, uint32_t count) {
    group.CurrentSubUnitList();
    for (uint32_t k = 0; k < count; ++k) Load(first + k);
    auto storeAll = [&]() {
        for (uint32_t k = 0; k < count; ++k) Store(first + k);
    };
    for (uint32_t k = 0; k < count; ++k) {
        const TRow& r = rows_[first + k];
        if (r.Count == 0) {
            AddToLog({"TGroup.ShareSupply", "This unit", r.Unit->UID, r.Unit->GetName(),
                      "has no sub units", "no supply sharing done for group", group.GetName()},
                     lsError, loPadFirst, MainChannel);
            // The rows balanced before the empty unit was met are still written back, so their
            // internal balancing takes effect although nothing is shared between units.
            storeAll();
            return;
        }
        Balance(first + k);
    }
    if (count == 0) return;
    const uint32_t n = count;
    for (int32_t type = 0; type < 3; ++type) {
        const auto t = static_cast<size_t>(type);
        // Every element gives up what it holds beyond its own use. No
        // element is left above its use of the type, so balancing the
        // rows would still move nothing.
        int64_t pool = 0;
        for (uint32_t k = 0; k < n; ++k) {
            const TRow& r = rows_[first + k];
            for (uint32_t i = r.First; i < r.First + r.Count; ++i) {
                int32_t& s = slots_[i].Stock[t];
                if (s > slots_[i].Usage[t]) {
                    pool += s - slots_[i].Usage[t];
                    s = slots_[i].Usage[t];
                }
            }
        }
        // Deficits first: general supply is handed from the last unit up,
        // ammunition and power from the first down.
        for (bool changed = true; pool > 0 && changed;) {
            changed = false;
            for (uint32_t k = 0; k < n && pool > 0; ++k) {
                const uint32_t at = first + (type == 0 ? n - 1 - k : k);
                const int32_t x = Excess(at, type);
                // A deficit is covered whole or not at all, and only if something remains in the
                // pool: with 10 pooled, a deficit of 4 is met, while one of exactly 10 is left to
                // the storage passes.
                if (x < 0 && pool + x > 0) {
                    giveFirst(at, type, -int64_t{x});
                    pool += x;
                    changed = true;
                }
            }
        }
        // Then free storage: units other than sub-types 5 and 6, then
        // units that are not naval, then every unit.
        for (int32_t pass = 0; pass < 3 && pool > 0; ++pass) {
            for (bool changed = true; pool > 0 && changed;) {
                changed = false;
                for (uint32_t k = 0; k < n && pool > 0; ++k) {
                    TRow& r = rows_[first + k];
                    if (pass == 0) {
                        // A negative SubType means not fetched yet; the value is kept in the row
                        // for later types and passes.
                        if (r.SubType < 0) r.SubType = r.Unit->GetSubType();
                        if (r.SubType == 5 || r.SubType == 6) continue;
                    } else if (pass == 1 && r.Unit->GetModelType() == 2) {
                        continue;
                    }
                    const int32_t f = FreeStorage(first + k, type);
                    if (f > 0) {
                        // Unlike deficits, storage may be filled in part: with 7 pooled, a unit
                        // with room for 5 takes 5 and the next gets the remaining 2.
                        const int64_t given = std::min<int64_t>(f, pool);
                        giveFirst(first + k, type, given);
                        pool -= given;
                        changed = true;
                    }
                }
            }
        }
        // Nothing is lost: what no unit has room for stays with the last.
        if (pool > 0) {
            int32_t& s = stock(first + n - 1, 0, type);
            s = Saturate32(s + pool);
            // This surplus sits on the unit's first element and is stored that way; clearing the
            // flag lets a later query on the row spread it.
            rows_[first + n - 1].Balanced = false;
        }
    }
    storeAll();
}
