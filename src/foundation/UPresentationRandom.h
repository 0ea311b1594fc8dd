// The presentation's own random generator: sounds, music choice, voices,
// particles, lanes and splash pictures draw from it, never from the game's
// dice or the pre-rolled table, so a turn resolved behind a window gives
// the same files as the same turn hosted in the background.
#pragma once

#include <cstdint>

// A whole number 1..n (0 when n is below 1).
int32_t PresentationDice(int32_t n);
// Seeds the generator (tests); 0 seeds it from the clock at the next draw.
void SeedPresentationRandom(uint32_t seed);
