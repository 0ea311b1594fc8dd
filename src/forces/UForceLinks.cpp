#include "forces/UForceLinks.h"

#include <algorithm>
#include <vector>

#include "platform/Global.h"

namespace {
struct ForceLinkHolders {
    std::vector<TForceLinkHolder*> list;
};

// The list when some holder listens; nullptr otherwise (also while the
// process state is torn down, when the slot may already be gone).
ForceLinkHolders* holders() {
    ForceLinkHolders* h = plat::GlobalSlot<ForceLinkHolders>().get();
    return h && !h->list.empty() ? h : nullptr;
}
}  // namespace

void AddForceLinkHolder(TForceLinkHolder* holder) {
    if (holder) plat::Global<ForceLinkHolders>().list.push_back(holder);
}

void RemoveForceLinkHolder(TForceLinkHolder* holder) {
    if (ForceLinkHolders* h = plat::GlobalSlot<ForceLinkHolders>().get())
        std::erase(h->list, holder);
}

void ForgetFreedGroup(const TGroup& group) {
    if (ForceLinkHolders* h = holders())
        for (TForceLinkHolder* x : h->list) x->ForgetGroup(group);
}

void ForgetFreedUnit(const TUnit& unit) {
    if (ForceLinkHolders* h = holders())
        for (TForceLinkHolder* x : h->list) x->ForgetUnit(unit);
}

void ForgetFreedSubUnit(const TSubUnit& element) {
    if (ForceLinkHolders* h = holders())
        for (TForceLinkHolder* x : h->list) x->ForgetSubUnit(element);
}
