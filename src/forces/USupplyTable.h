// A flat copy of the supplies of a set of units: what each element holds,
// uses and can store, side by side, so that the many small moves of
// balancing and sharing walk one array instead of the elements' objects.
// The elements stay the record: a caller loads a unit's stocks before it
// works on them and stores them back after. Usage and storage are read
// once; they hold while the units' elements, their models and their
// groups stay as they were.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TArea;
class TFaction;
class TGroup;
class TModel;
class TSubUnit;
class TUnit;

class TSupplyTable {
public:
    // One element: its stocks (general supply, ammunition, power), its
    // rounded usage of each, its storage of each and its unrounded usage
    // of general supply.
    struct TSlot {
        std::array<int32_t, 3> Stock{}, Usage{}, Storage{};
        double SupplyUse = 0;
        TSubUnit* Element = nullptr;
    };
    // One unit: its elements' slots, the group's use rate and the unit's
    // sub-type once read. Balanced: balancing the loaded stocks would move
    // nothing (balancing twice moves what balancing once does).
    struct TRow {
        TUnit* Unit = nullptr;
        uint32_t First = 0, Count = 0;
        int32_t Rate = 100;
        int32_t SubType = -1;
        bool Balanced = false;
    };

    // The element's needs, read from it.
    static TSlot NeedsOf(TSubUnit& e);

    // An element's usage and storage follow from its model, its faction,
    // whether it stands in a group, that group's theater and whether it
    // leads a GHQ. A memo keeps them per such key for a time in which none
    // of the faction's modifiers changes (one phase), so that elements of
    // one model are worked out once.
    class TNeedsMemo {
    public:
        // The element's needs, worked out or remembered.
        const TSlot& Of(TSubUnit& e);

    private:
        struct TKey {
            const TModel* Model;
            const TFaction* Faction;
            const TArea* Theater;
            bool Grouped, GHQ;
            bool operator==(const TKey&) const = default;
        };
        struct THash {
            std::size_t operator()(const TKey& k) const;
        };
        std::unordered_map<TKey, TSlot, THash> slots_;
        // The theater of the last group asked for: a unit's elements come
        // one after the other.
        const TGroup* lastGroup_ = nullptr;
        int32_t lastRegion_ = -1;
        const TArea* lastTheater_ = nullptr;
    };

    // Reads the unit's needs into a new row (its stocks are loaded by
    // Load); rate is the group's supply use rate. With a memo, elements
    // whose needs are known already are not asked again.
    uint32_t AddUnit(TUnit& unit, int32_t rate, TNeedsMemo* memo = nullptr);
    // Room for this many rows and element slots.
    void Reserve(std::size_t rows, std::size_t slots) {
        rows_.reserve(rows);
        slots_.reserve(slots);
    }
    uint32_t RowCount() const { return static_cast<uint32_t>(rows_.size()); }
    const TRow& Row(uint32_t row) const { return rows_[row]; }
    // The row still describes its unit: the same elements, in order.
    bool Matches(uint32_t row) const;

    void Load(uint32_t row);
    void Store(uint32_t row) const;

    // A unit's own balancing, excess, free storage and payment of a day's
    // use of one type (TUnit's supply methods go through a one-row table),
    // on the loaded stocks.
    void Balance(uint32_t row);
    int32_t Excess(uint32_t row, int32_t type);
    int32_t FreeStorage(uint32_t row, int32_t type);
    bool Consume(uint32_t row, int32_t type);
    // No element lacks anything of any type (balanced first).
    bool IsFull(uint32_t row);
    // Points handed one by one, element after element, to those with room.
    int32_t Add(uint32_t row, int32_t type, int32_t points);

    // The group's units, rows first .. first + count - 1 in the group's
    // order, even out their supplies (see TGroup::ShareSupply): loaded,
    // shared and stored.
    void Share(TGroup& group, uint32_t first, uint32_t count);

private:
    int32_t& stock(uint32_t row, uint32_t i, int32_t type) {
        return slots_[rows_[row].First + i].Stock[static_cast<std::size_t>(type)];
    }
    void giveFirst(uint32_t row, int32_t type, int64_t points);

    std::vector<TSlot> slots_;
    std::vector<TRow> rows_;
};
