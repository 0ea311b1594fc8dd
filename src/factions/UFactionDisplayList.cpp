// The faction's display list kept between frames, and what the player knows
// of a stack.
#include <algorithm>
#include <cstdint>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

namespace {

// FNV-1a over 32-bit words: enough to tell one frame's inputs from the next.
struct TDisplayKeyHash {
    uint64_t Value = 1469598103934665603ull;
    void Add(int64_t word) {
        for (int32_t i = 0; i < 8; ++i) {
            Value ^= static_cast<uint64_t>(word >> (i * 8)) & 0xFFu;
            Value *= 1099511628211ull;
        }
    }
};

}  // namespace

uint64_t TFaction::DisplayKey(const TGroup* selected, bool ownView) const {
    TDisplayKeyHash h;
    h.Add(ownView ? 1 : 2);
    h.Add(selected ? selected->UID : -1);
    h.Add(selected ? selected->StartSubSpace : -1);
    h.Add(selected ? selected->GetMapStart().X : -1);
    h.Add(selected ? selected->GetMapStart().Y : -1);
    h.Add(static_cast<int64_t>(groups_.size()));
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    for (const auto& g : groups_) {
        h.Add(g->UID);
        h.Add(g->StartSubSpace);
        // Where the map draws the stack: its placement, else its stored
        // position.
        const TGroup::TMapPoint at = g->GetMapStart();
        h.Add(at.X);
        h.Add(at.Y);
        h.Add(g->InStructure);
        h.Add(g->DisplayValue);
        h.Add(g->GetKind());
        h.Add(g->IsMoving() ? 1 : 0);
        h.Add(g->Count());
        // A harbour built or lost under a fleet moves it into or out of the
        // port's list.
        if (table && g->IsNaval()) h.Add(table->GetHarborLevel(g->StartSubSpace));
    }
    return h.Value == 0 ? 1 : h.Value;
}

void TFaction::RefreshDisplayGroups(TGroup* selected, bool ownView) {
    const uint64_t key = DisplayKey(selected, ownView);
    if (key == displayKey_) return;
    displayKey_ = key;
    ++DisplayBuilds;
    if (ownView)
        BuildGroupGridList(selected);
    else
        BuildRegionTopStacks(true);
}

bool TFaction::IsSameSide(const TFaction* other) const {
    if (!other) return false;
    return other == this || (Side != 0 && other->Side == Side);
}

int32_t TFaction::GetGroupDetectionLevel(TGroup& group) {
    const TGameSim* game = GameSim();
    if (Settings().EditorMode || (game && game->SeeAll) || group.GetFaction() == this ||
        IsSameSide(group.GetFaction()))
        return 3;
    return std::min(3, group.GetSeenMargin(this, group.GetWeather()));
}
