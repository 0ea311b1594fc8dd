#include "platform/Global.h"

#include <mutex>
#include <vector>

namespace {

struct Registry {
    std::mutex lock;
    std::vector<bool (*)()> resets;
};

// Made before any slot, so destroyed after every one at program end.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

namespace plat::detail {

void RegisterGlobalSlot(bool (*reset)()) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.resets.push_back(reset);
}

}  // namespace plat::detail

void ResetAll() {
    Registry& r = registry();
    // A destructor may reach a slot already freed and fill it again; a few
    // passes empty those too.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<bool (*)()> resets;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            resets = r.resets;
        }
        bool freedAny = false;
        for (auto it = resets.rbegin(); it != resets.rend(); ++it) freedAny |= (*it)();
        if (!freedAny) return;
    }
}
