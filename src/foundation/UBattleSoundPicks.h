// The battle noises chosen by a value and a die: the artillery by the size
// of the battle, naval fire by a range, naval armour by a protection, close
// quarters and musketry by the die alone. The media catalogue's pickers and
// the battle presentation (which rolls its own dice) share these tables.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

// n elements in the battle, d25 a roll of 1..25: round(n ^ 0.8) + d25 by
// bands.
inline std::string ArtillerySoundAlias(int32_t n, int32_t d25) {
    const int32_t v =
        static_cast<int32_t>(std::nearbyint(std::pow(static_cast<double>(n > 0 ? n : 0), 0.8))) +
        d25;
    return v <= 15   ? "$sndArtillery1"
           : v <= 29 ? "$sndArtillery2"
           : v <= 45 ? "$sndArtillery3"
           : v <= 60 ? "$sndArtillery6"
           : v <= 75 ? "$sndArtillery7"
           : v <= 90 ? "$sndArtillery4"
                     : "$sndArtillery5";
}
// A range plus a roll of 1..3.
inline std::string NavalFireSoundAlias(int32_t range, int32_t d3) {
    const int32_t v = range + d3;
    return v >= 3 && v <= 7 ? "$sndNavalFire1"
           : v == 8         ? "$sndNavalFire2"
           : v == 9         ? "$sndNavalFire3"
                            : "$sndNavalFire4";
}
// A protection plus a roll of 1..2.
inline std::string NavalArmourSoundAlias(int32_t protection, int32_t d2) {
    const int32_t v = protection + d2;
    return v >= 1 && v <= 5   ? "$sndNavalArmor1"
           : v >= 6 && v <= 7 ? "$sndNavalArmor2"
                              : "$sndNavalArmor3";
}
// A roll of 1..5; the alternative set's first sound for natives.
inline std::string CloseQuarterSoundAlias(bool alternative, int32_t d5) {
    static const char* const others[] = {"$sndCloseQ1", "$sndCloseQ2", "$sndCloseQ3",
                                         "$sndCloseQ4"};
    if (d5 <= 1) return alternative ? "$sndMuskInds" : "$sndCloseQ";
    return others[(d5 > 5 ? 5 : d5) - 2];
}
// A roll of 1..6.
inline std::string MusketrySoundAlias(int32_t d6) {
    static const char* const aliases[] = {"$sndMusket1", "$sndRifle2",  "$sndRifle3",
                                          "$sndRifle4",  "$sndMusket2", "$sndMusket3"};
    return aliases[(d6 < 1 ? 1 : d6 > 6 ? 6 : d6) - 1];
}
