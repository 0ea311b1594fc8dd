// Pools of fixed-size slots for the objects a game holds by the thousand
// (its stacks, units and elements): one set of pools per owner (a faction),
// drawn from in the order the objects are made, so a walk over an owner's
// objects in the order they were read reads memory in order.
//
// A class takes part by declaring its own allocation functions:
//
//     static void* operator new(size_t size) { return TPoolSet::Allocate(size, alignof(T)); }
//     static void operator delete(void* p) noexcept { TPoolSet::Free(p, alignof(T)); }
//
// Owners keep holding the objects as before (std::unique_ptr, owning
// lists): only where the memory comes from changes. An object made while a
// TPoolScope stands comes from that scope's set, any other from the heap;
// an object finds its set again when freed. A set lives while its owner
// holds it or any object drawn from it lives, so an object that changes
// hands (a unit given to another faction) outlives its first owner safely.
// Freed slots are used again, the one freed longest ago first; a slot is
// never handed out while its object lives; in sanitizer builds a free slot
// is poisoned, so a read through a pointer kept after the free is caught.
// (Our own pool rather than a std::pmr pool resource: that one rounds a
// slot up to its next size class, as much as a fifth more for a stack,
// poisons nothing, and read the large game more slowly.) The game runs on
// one thread: nothing here is synchronised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TPoolSet {
public:
    TPoolSet(const TPoolSet&) = delete;
    TPoolSet& operator=(const TPoolSet&) = delete;

    // A slot of the size for an object of the alignment: from the set of
    // the standing TPoolScope, or from the heap when none stands.
    static void* Allocate(size_t size, size_t align);
    // Gives the object's slot back to its set (the set goes when its owner
    // is gone and this was its last object), or to the heap.
    static void Free(void* object, size_t align) noexcept;
    // The set the object was drawn from; nullptr for one from the heap.
    static TPoolSet* Of(const void* object) noexcept;

    // Objects drawn from the set and not yet freed.
    size_t Live() const { return live_; }
    // Bytes the set holds from the heap (its slots, used or free).
    size_t Reserved() const;
    // Sets in the process: held by an owner or by an object drawn from them.
    static size_t Count();

    // The slots of one size and alignment (UPools.cpp).
    struct TSlotPool;

private:
    friend class TPoolOwner;
    friend struct std::default_delete<TPoolSet>;
    TPoolSet();
    ~TPoolSet();
    TSlotPool& poolFor(size_t size, size_t align);

    std::vector<std::unique_ptr<TSlotPool>> pools_;
    size_t live_ = 0;
    bool owned_ = true;
};

// Holds a set for its owner: the set outlives it while objects drawn from
// it live.
class TPoolOwner {
public:
    TPoolOwner();
    ~TPoolOwner();
    TPoolOwner(const TPoolOwner&) = delete;
    TPoolOwner& operator=(const TPoolOwner&) = delete;
    TPoolSet* Get() const { return set_.get(); }

private:
    std::unique_ptr<TPoolSet> set_;
};

// While it stands, pooled objects are drawn from the set (nullptr: from the
// heap); the scope it replaced comes back when it ends.
class TPoolScope {
public:
    explicit TPoolScope(TPoolSet* set);
    ~TPoolScope();
    TPoolScope(const TPoolScope&) = delete;
    TPoolScope& operator=(const TPoolScope&) = delete;

private:
    TPoolSet* previous_;
};
