// What a group costs: its political cost when dismissed, the price of its
// elements, its activation rating, a GHQ stack's command regions, and the
// destination the turn's phases give it.
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UModel.h"
#include "world/URegionDef.h"

TAssets TGroup::GetPoliticalCost() {
    TAssets cost;
    const TFaction* f = GetFaction();
    cost.VP = GetVPValue();
    // Morale starts from the group's victory points alone: 250 gives 2.5, rounded to the even 2.
    // The elements add to both figures below.
    cost.Morale = RoundHalfEven(cost.VP / 100.0);
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i) {
            const TSubUnit* e = u->Get(i);
            const int32_t pol = e->POLValue();
            // Leaders count twice whatever the sign of their value; other elements count once, and
            // only if it is positive. A leader worth 10, without faction scaling, adds 20 victory
            // points and 4 morale.
            const int32_t times = e->IsLeader() ? 2 : pol > 0 ? 1 : 0;
            for (int32_t t = 0; t < times; ++t) {
                cost.VP = SaturatingAdd(cost.VP, f ? f->ScaleByVP(pol) : pol);
                cost.Morale = SaturatingAdd(cost.Morale, RoundHalfEven(pol / 5.0));
            }
        }
    return cost;
}

TAssets TGroup::GetModelCosts() const {
    TAssets cost;
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i)
            if (const TModel* m = u->Get(i)->GetModel()) {
                cost.Conscript = SaturatingAdd(cost.Conscript, m->Cost.Conscript);
                cost.Money = SaturatingAdd(cost.Money, m->Cost.Money);
                cost.WarSupply = SaturatingAdd(cost.WarSupply, m->Cost.WarSupply);
            }
    return cost;
}

int32_t TGroup::GetActivationRating() {
    // Without a commander the rating falls back on detection, at sea for kind 2 and on land
    // otherwise.
    if (const TSubUnit* leader = GetLeader()) return leader->Strategic();
    return GetKind() == 2 ? GetDetectSea() : GetDetectLand();
}

void TGroup::CalcCommandRegions() {
    CommandRegions.Clear();
    if (!IsGHQStack()) return;
    RegionDefs().GetRegionsList(StartSubSpace, CommandRegions, GetGHQRadius(false), true, nullptr);
    // The stack's own region must be in the list, so it is added when the search didn't return it.
    if (CommandRegions.IndexOf(StartSubSpace) < 0) CommandRegions.Add(StartSubSpace);
}

void TGroup::SetDestination(int32_t regionUID) {
    InCreation = true;
    SetEndSubSpace(regionUID);
    InCreation = false;
    // The region's centre, as the counters stand.
    const TRegionDef* def = RegionDefs().Get(regionUID);
    // An unknown region leaves both coordinates at -1 instead of those of the previous
    // destination.
    EndX = def ? def->X : -1;
    EndY = def ? def->Y : -1;
}
