// The failure every list of the foundation raises for an index outside its
// bounds: one definition for the lists' several source files, which a unity
// batch may compile together.
#pragma once

#include <cstdint>

namespace orblist {
[[noreturn]] void listIndexError(int64_t index);
}  // namespace orblist
