/*
 * Fills the pool once, then clears and searches entries in place, so a TToolTip pointer stays good
 * from frame to frame.
 */
#include "shell/UTooltips.h"

#include "foundation/UGlobProc.h"
#include "platform/Global.h"

TToolTip::TToolTip() : UID(MakeSystemUID(-2)) {}

TTooltips::TTooltips() {
    items_.reserve(PoolSize);
    for (int i = 0; i < PoolSize; ++i) Add(std::make_unique<TToolTip>());
}

void TTooltips::Reset() {
    for (auto& entry : items_) entry->Text.clear();
    // NextIndex adds one before it answers, so the frame's first entry is index 0.
    lastIndex_ = -1;
}

TToolTip* TTooltips::Get(int32_t index) const {
    return (index >= 0 && index < Count()) ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TToolTip* TTooltips::FindByUID(int32_t uid) const {
    for (const auto& entry : items_)
        if (entry->UID == uid) return entry.get();
    return nullptr;
}

TTooltips& Tooltips() {
    return plat::Global<TTooltips>();
}
