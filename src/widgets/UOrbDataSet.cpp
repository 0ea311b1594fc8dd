/*
 * Slot reads and writes pass one range check, and a write that changes a text also draws the stamp
 * by which readers notice it.
 */
#include "widgets/UOrbDataSet.h"

#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "platform/Global.h"

const std::string& TOrbDataSet::Get(int32_t slot) const {
    // Static, so the reference returned for an unbound number outlives the call.
    static const std::string empty;
    return Binds(slot) ? slots_[static_cast<size_t>(slot)] : empty;
}

void TOrbDataSet::Set(int32_t slot, std::string text) {
    if (!Binds(slot)) return;
    std::string& kept = slots_[static_cast<size_t>(slot)];
    if (kept == text) return;
    kept = std::move(text);
    // Incremented before it is stored: the table's first change gets 1, never the 0 of an
    // untouched slot.
    stamps_[static_cast<size_t>(slot)] = ++lastStamp_;
}

uint64_t TOrbDataSet::Changes(int32_t slot) const {
    return Binds(slot) ? stamps_[static_cast<size_t>(slot)] : 0;
}

TOrbDataSet& DataSet() {
    return plat::Global<TOrbDataSet>();
}

int32_t ReadDataSetIdx(const std::string& value, const std::string& widgetName) {
    const int32_t slot = StrToIntSafe(value, true, 0);
    // 2048 is logged yet still returned; Binds turns it away later.
    if (slot >= TOrbDataSet::SlotCount)
        AddToLog(
            {"ReadDataSetIdx", "Data set index", slot, "out of range on component", widgetName},
            lsError, loPadFirst, MainChannel);
    return slot;
}
