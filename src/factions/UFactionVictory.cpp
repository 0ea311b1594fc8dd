// Victory points and ranks.
//
// Provisional: the rank alone, which loading a game needs; the objectives,
// capitals and victory rules come with their own work.
#include "factions/UFaction.h"

int32_t TFaction::GetVPRank(bool majorsOnly) const {
    if (!Owner) return 1;
    int32_t rank = 1;
    const int32_t own = GetVP();
    for (int32_t i = 0; i < Owner->Count(); ++i) {
        const TFaction* f = Owner->Get(i);
        if (!f || f == this || (majorsOnly && f->GetKind() != 0)) continue;
        if (f->GetVP() > own) ++rank;
    }
    return rank;
}
