#include "foundation/UPools.h"

#include <algorithm>
#include <new>

#include "platform/Global.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORB_POOLS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORB_POOLS_ASAN 1
#endif
#endif

#ifdef ORB_POOLS_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// A free slot and a fresh chunk are poisoned in sanitizer builds: an object
// read through a pointer kept after it was freed is reported there.
void poison([[maybe_unused]] void* at, [[maybe_unused]] size_t bytes) {
#ifdef ORB_POOLS_ASAN
    ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}

void unpoison([[maybe_unused]] void* at, [[maybe_unused]] size_t bytes) {
#ifdef ORB_POOLS_ASAN
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

// The set objects are drawn from now (see TPoolScope), and how many sets
// the process holds.
struct TPoolState {
    TPoolSet* Current = nullptr;
    size_t Sets = 0;
};

TPoolState& poolState() {
    return plat::Global<TPoolState>();
}

// The state's slot is made at start-up, before any owner of a set can
// be, so that it is freed after all of them: ResetAll frees the newest
// slot first, and the exit the last made first.
[[maybe_unused]] const bool poolStateSlotFirst = (plat::GlobalSlot<TPoolState>(), true);

// In a destructor the state is never made again: a ResetAll may be
// winding down.
TPoolState* poolStateIfPresent() {
    return plat::GlobalIfPresent<TPoolState>();
}

// Each object is preceded by the address of its slot pool (nullptr for an
// object from the heap), at the end of a header of at least this size that
// keeps the object aligned as the heap would.
constexpr size_t HeaderAlign = alignof(std::max_align_t);

size_t headerSize(size_t align) {
    return std::max(HeaderAlign, align);
}

size_t roundUp(size_t n, size_t to) {
    return (n + to - 1) / to * to;
}

// The first chunk of a pool holds this many slots, each next one twice as
// many up to the last figure: a faction of a few stacks holds little, a
// large one few chunks.
constexpr size_t FirstChunkSlots = 16;
constexpr size_t LargestChunkSlots = 64;

}  // namespace

struct TPoolSet::TSlotPool {
    TPoolSet* Set;
    size_t Size, Align, Header, Stride;
    // The chunks, each as given by the heap, and the bytes of each.
    std::vector<std::pair<std::byte*, size_t>> Chunks;
    // The slots of the newest chunk not handed out yet.
    std::byte* Next = nullptr;
    std::byte* End = nullptr;
    // Freed slots, linked through their first bytes: taken from the head
    // (freed longest ago), given to the tail.
    std::byte* FreeHead = nullptr;
    std::byte* FreeTail = nullptr;
    size_t ChunkSlots = FirstChunkSlots;
    // Slots handed out and not given back.
    size_t Live = 0;

    TSlotPool(TPoolSet* set, size_t size, size_t align)
        : Set(set),
          Size(size),
          Align(std::max(HeaderAlign, align)),
          Header(headerSize(align)),
          Stride(roundUp(headerSize(align) + size, std::max(HeaderAlign, align))) {}

    ~TSlotPool() { release(); }

    // Every chunk back to the heap, the pool as new.
    void release() {
        for (auto [chunk, bytes] : Chunks) {
            unpoison(chunk, bytes);
            ::operator delete(chunk, std::align_val_t(Align));
        }
        Chunks.clear();
        Next = End = FreeHead = FreeTail = nullptr;
        ChunkSlots = FirstChunkSlots;
    }

    static std::byte*& link(std::byte* slot) { return *reinterpret_cast<std::byte**>(slot); }

    std::byte* take() {
        ++Live;
        if (FreeHead) {
            std::byte* slot = FreeHead;
            unpoison(slot, Stride);
            FreeHead = link(slot);
            if (!FreeHead) FreeTail = nullptr;
            return slot;
        }
        if (Next == End) {
            const size_t bytes = ChunkSlots * Stride;
            auto* chunk = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(Align)));
            Chunks.emplace_back(chunk, bytes);
            poison(chunk, bytes);
            Next = chunk;
            End = chunk + bytes;
            ChunkSlots = std::min(ChunkSlots * 2, LargestChunkSlots);
        }
        std::byte* slot = Next;
        Next += Stride;
        unpoison(slot, Stride);
        return slot;
    }

    void give(std::byte* slot) {
        // The last object gone, the chunks go too: an owner that frees all
        // its objects of a kind (an order's elements, freed once read)
        // holds none of their room while its others live on.
        if (--Live == 0) {
            release();
            return;
        }
        link(slot) = nullptr;
        if (FreeTail) {
            unpoison(FreeTail, sizeof(std::byte*));
            link(FreeTail) = slot;
            poison(FreeTail, Stride);
        } else {
            FreeHead = slot;
        }
        FreeTail = slot;
        poison(slot, Stride);
    }
};

namespace {

// The word before an object: its slot pool.
TPoolSet::TSlotPool*& poolWord(void* object) {
    return *reinterpret_cast<TPoolSet::TSlotPool**>(static_cast<std::byte*>(object) -
                                                    sizeof(void*));
}

}  // namespace

TPoolSet::TPoolSet() {
    ++poolState().Sets;
}

TPoolSet::~TPoolSet() {
    if (TPoolState* state = poolStateIfPresent(); state && state->Sets > 0) --state->Sets;
}

size_t TPoolSet::Count() {
    return poolState().Sets;
}

TPoolSet::TSlotPool& TPoolSet::poolFor(size_t size, size_t align) {
    for (const auto& p : pools_)
        if (p->Size == size && p->Align == std::max(HeaderAlign, align)) return *p;
    return *pools_.emplace_back(std::make_unique<TSlotPool>(this, size, align));
}

void* TPoolSet::Allocate(size_t size, size_t align) {
    const size_t header = headerSize(align);
    TPoolSet* currentSet = poolState().Current;
    if (!currentSet) {
        auto* block = static_cast<std::byte*>(
            ::operator new(header + size, std::align_val_t(std::max(HeaderAlign, align))));
        void* object = block + header;
        poolWord(object) = nullptr;
        return object;
    }
    TSlotPool& pool = currentSet->poolFor(size, align);
    void* object = pool.take() + header;
    poolWord(object) = &pool;
    ++currentSet->live_;
    return object;
}

void TPoolSet::Free(void* object, size_t align) noexcept {
    if (!object) return;
    TSlotPool* pool = poolWord(object);
    std::byte* slot = static_cast<std::byte*>(object) - headerSize(align);
    if (!pool) {
        ::operator delete(slot, std::align_val_t(std::max(HeaderAlign, align)));
        return;
    }
    pool->give(slot);
    TPoolSet* set = pool->Set;
    // An orphaned set (see ~TPoolOwner) goes with its last object.
    if (--set->live_ == 0 && !set->owned_) std::unique_ptr<TPoolSet> last(set);
}

TPoolSet* TPoolSet::Of(const void* object) noexcept {
    if (!object) return nullptr;
    const TSlotPool* pool = poolWord(const_cast<void*>(object));
    return pool ? pool->Set : nullptr;
}

size_t TPoolSet::Reserved() const {
    size_t bytes = 0;
    for (const auto& p : pools_)
        for (const auto& chunk : p->Chunks) bytes += chunk.second;
    return bytes;
}

TPoolOwner::TPoolOwner() : set_(new TPoolSet()) {}

TPoolOwner::~TPoolOwner() {
    if (TPoolState* state = poolStateIfPresent(); state && state->Current == set_.get())
        state->Current = nullptr;
    // Objects still drawn from the set keep it: the last one freed frees it.
    if (set_->live_ > 0) {
        set_->owned_ = false;
        (void)set_.release();
    }
}

TPoolScope::TPoolScope(TPoolSet* set) : previous_(poolState().Current) {
    poolState().Current = set;
}

TPoolScope::~TPoolScope() {
    if (TPoolState* state = poolStateIfPresent()) state->Current = previous_;
}
