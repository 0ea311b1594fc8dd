// A list of regions as one mark per region of the map, for the loops that
// ask of every group or region of a faction whether it stands in a
// theater's core: the answer of TIntList::Contains without a scan of the
// list each time. Taken when the loop starts, it stays valid while the list
// it was taken from is not changed (no phase changes a theater's core
// regions while it walks them).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/UGlobClasses.h"

class TAIRegionMarks {
public:
    explicit TAIRegionMarks(const TIntList& regions) {
        for (int32_t r : regions) {
            if (r < 0) continue;
            if (static_cast<size_t>(r) >= marks_.size())
                marks_.resize(static_cast<size_t>(r) + 1, 0);
            marks_[static_cast<size_t>(r)] = 1;
        }
    }
    bool Has(int32_t region) const {
        return region >= 0 && static_cast<size_t>(region) < marks_.size() &&
               marks_[static_cast<size_t>(region)] != 0;
    }

private:
    std::vector<uint8_t> marks_;
};
