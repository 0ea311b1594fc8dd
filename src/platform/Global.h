// The one home of process-wide state. Each process-wide object sits in a
// slot of its own type, created the first time it is reached; ResetAll()
// frees every slot, the one reached last first, so that a test starts
// from a fresh process. Nothing else in the program keeps a global.
//
//   Global<TSettings>()          the object, made with its default
//                                constructor when the slot is empty
//   GlobalSlot<TGameSim>()       the owning slot itself, for an object
//                                that may be absent or is made with
//                                arguments
//
// A type is its slot's key: a subsystem that needs a second object of a
// type it shares wraps it in a small struct of its own.
#pragma once

#include <atomic>
#include <memory>

namespace plat {

namespace detail {
// Records how to free a slot; called once per slot, the first time it is
// reached. The function returns whether the slot held an object.
void RegisterGlobalSlot(bool (*reset)());
}  // namespace detail

template <class T>
std::unique_ptr<T>& GlobalSlot() {
    // Registered before the slot exists, so that the registry outlives it.
    static const bool registered = [] {
        detail::RegisterGlobalSlot([] {
            std::unique_ptr<T>& s = GlobalSlot<T>();
            if (!s) return false;
            // Detach first, so that a destructor that reaches its own
            // slot sees it empty.
            std::unique_ptr<T> old = std::move(s);
            old.reset();
            return true;
        });
        return true;
    }();
    (void)registered;
    static std::unique_ptr<T> slot;
    return slot;
}

namespace detail {
// Where a type's slot lives, learnt the first time Global<T>() fills or
// finds it. The definitions are read on every step of a turn, so the object
// of a filled slot is reached inline, without the guards of the slot's own
// first use. The link is a plain pointer: nothing to free at exit.
template <class T>
inline std::atomic<std::unique_ptr<T>*> slotLink{nullptr};

template <class T>
[[gnu::noinline]] T& fillGlobal() {
    std::unique_ptr<T>& slot = GlobalSlot<T>();
    slotLink<T>.store(&slot, std::memory_order_release);
    if (!slot) slot = std::make_unique<T>();
    return *slot;
}
}  // namespace detail

template <class T>
inline T& Global() {
    // The slot stays the one home: a slot emptied or refilled through
    // GlobalSlot<T>() is seen here at once.
    if (std::unique_ptr<T>* slot = detail::slotLink<T>.load(std::memory_order_acquire))
        if (T* object = slot->get()) [[likely]]
            return *object;
    return detail::fillGlobal<T>();
}

// The object when its slot is filled, else nil; never makes one. For a
// signal handler, which may not allocate.
template <class T>
inline T* GlobalIfPresent() noexcept {
    if (std::unique_ptr<T>* slot = detail::slotLink<T>.load(std::memory_order_acquire))
        return slot->get();
    return nullptr;
}

}  // namespace plat

// Frees every process-wide object, newest first: settings, strings, logs,
// parser cache, counters, random state, calendar, definition lists, game
// object and the installed services. Tests call it between cases.
void ResetAll();
