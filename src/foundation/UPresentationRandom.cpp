/*
 * Each draw with positive n steps one shared seed by a linear congruence modulo 2^32.
 */
#include "foundation/UPresentationRandom.h"

#include "platform/Global.h"
#include "platform/SysInfo.h"

namespace {

struct TPresentationRandom {
    uint32_t Seed = 0;
};

}  // namespace

int32_t PresentationDice(int32_t n) {
    if (n <= 0) return 0;
    uint32_t& seed = plat::Global<TPresentationRandom>().Seed;
    if (seed == 0) seed = uint32_t(plat::perfCounter()) | 1u;
    seed = seed * 1664525u + 1013904223u;
    // The product's high half scales the seed to 0..n-1: seed 2^31 with n = 6 gives 3, returned as
    // 4.
    return int32_t((uint64_t(seed) * uint64_t(n)) >> 32) + 1;
}

void SeedPresentationRandom(uint32_t seed) {
    plat::Global<TPresentationRandom>().Seed = seed;
}
