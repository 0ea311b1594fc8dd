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

template <class T>
T& Global() {
    std::unique_ptr<T>& slot = GlobalSlot<T>();
    if (!slot) slot = std::make_unique<T>();
    return *slot;
}

}  // namespace plat

// Frees every process-wide object, newest first: settings, strings, logs,
// parser cache, counters, random state, calendar, definition lists, game
// object and the installed services. Tests call it between cases.
void ResetAll();
