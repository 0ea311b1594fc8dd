// The modifiers a region decision gives the groups of a region: hiding,
// and the to-hit and retreat coefficients of the turn, for the record's
// own groups or for the enemy groups standing there.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

// Every group the modifier reaches: the record's own, or the enemies of
// its faction standing in the region.
template <class Change>
int32_t forGroups(const TRegion& rec, bool enemies, Change&& change) {
    int32_t changed = 0;
    if (!enemies) {
        for (int32_t i = 0; i < rec.Groups.Count(); ++i) changed += change(*rec.Groups.Get(i));
        return changed;
    }
    const TFaction* f = rec.GetFaction();
    const TRegionCmn* c = rec.GetCommon();
    if (!f || !c) return 0;
    for (int32_t i = 0; i < c->Groups.Count(); ++i) {
        TGroup* g = c->Groups.Get(i);
        if (f->IsEnemy(g->GetFaction())) changed += change(*g);
    }
    return changed;
}

int32_t hide(const TRegion& rec, bool enemies, int32_t plain, int32_t special) {
    return forGroups(rec, enemies, [&](TGroup& g) {
        const int32_t v = special != 0 && g.AreUnitsInFamilySet() ? special : plain;
        if (v == 0) return 0;
        g.HideMod = SaturatingAdd(g.HideMod, v);
        return 1;
    });
}

// A coefficient of 100 is no change; another moves the turn's value by
// its distance from 100, not below 0.
int32_t coefficient(const TRegion& rec, bool enemies, int32_t TGroup::*field, int32_t v) {
    if (v == 100) return 0;
    return forGroups(rec, enemies, [&](TGroup& g) {
        g.*field = std::max(0, SaturatingAdd(g.*field, v - 100));
        return 1;
    });
}

}  // namespace

int32_t TRegion::AddHideMod(int32_t own, int32_t special) {
    return hide(*this, false, own, special);
}

int32_t TRegion::AddEnemyHideMod(int32_t other, int32_t special) {
    return hide(*this, true, other, special);
}

int32_t TRegion::AddToHitMod(int32_t v) {
    return coefficient(*this, false, &TGroup::ToHitCoeff, v);
}

int32_t TRegion::AddEnemyToHitMod(int32_t v) {
    return coefficient(*this, true, &TGroup::ToHitCoeff, v);
}

int32_t TRegion::AddRetreatMod(int32_t v) {
    return coefficient(*this, false, &TGroup::RetreatCoeff, v);
}

int32_t TRegion::AddEnemyRetreatMod(int32_t v) {
    return coefficient(*this, true, &TGroup::RetreatCoeff, v);
}
