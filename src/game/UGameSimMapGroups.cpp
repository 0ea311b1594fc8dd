// Where a stack stands on the map, brought up to date between turns, and the
// fleet slots of the sea regions that have them. The places go to the
// stack's run-time map place: what a frame computes never reaches the
// stored positions, so the saved game and the turn's decisions are those of
// the same game hosted without a window.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// A move whose next step costs this many days or more cannot be made.
constexpr int32_t MapGroupsImpassableDays = 3000;
// A fixed-sprite stack further than this from its point is put back.
constexpr int32_t MapGroupsTolerance = 128;
constexpr int32_t MapGroupsUpdatePeriod = 100;

}  // namespace

std::array<int32_t, 9>& TGameSim::FleetSlotsOf(int32_t regionUID) const {
    auto& owners = MapPlacing > 0 ? MapFleetSlotOwners : FleetSlotOwners;
    auto [it, made] = owners.try_emplace(regionUID);
    if (made) it->second.fill(-1);
    return it->second;
}

int32_t TGameSim::ClaimFleetSlot(int32_t regionUID, int32_t factionUID) const {
    std::array<int32_t, 9>& slots = FleetSlotsOf(regionUID);
    int32_t slot = 8;
    for (int32_t i = 0; i < 9; ++i) {
        if (slots[static_cast<size_t>(i)] == -1 || slots[static_cast<size_t>(i)] == factionUID) {
            slot = i;
            break;
        }
    }
    slots[static_cast<size_t>(slot)] = factionUID;
    return slot;
}

void TGameSim::GroupAutoUpdate(TGroup& group, bool forced, int32_t frame, bool hostBusy) {
    if (!forced && (frame + group.UID) % MapGroupsUpdatePeriod != 0) return;
    // Nothing of a stack changes while the host resolves the turn: the
    // same turn hosted without a window runs no frames.
    if (hostBusy) return;
    int32_t step = 15;
    try {
        const TSettings& s = Settings();
        TRegionCmns* table = RegionCmns.get();
        TFaction* faction = group.GetFaction();
        const int32_t kind = group.GetKind();
        if (group.IsMoving()) {
            // The leg's day costs alone: counting the units' days spent
            // (GetMaxDaysSpent) would write their saved move counters from a
            // frame.
            const std::vector<int32_t> days =
                group.GetLegCosts(group.StartSubSpace, group.GetNextSubSpaceUID());
            if (!days.empty() && days.back() >= MapGroupsImpassableDays) group.CancelMove(true);
        }
        if ((!group.IsActivated() || group.IsBuilding()) && group.Posture == 0) group.SetPosture(1);
        if (kind == 2) {
            if (group.HasSpecOrder(soForcedMarch)) group.SetSpecOrder(soForcedMarch, false, true);
            if (group.HasSpecOrder(soAmbush)) group.SetSpecOrder(soAmbush, false, true);
        }
        if (group.HasSpecOrder(soDisband) && group.Posture < 2) group.SetPosture(2);

        step = 20;
        const int32_t cityHalfW = CityScapeWidth / 2, cityHalfH = CityScapeHeight / 2;
        const auto harbourPoint = [&](int32_t region, int32_t& x, int32_t& y) {
            GetCoo(faction, region, 4, x, y);
            if (CityScapeWidth > 10) {
                x += -cityHalfW + FleetSpriteSize.Width / 2;
                y += -cityHalfH + FleetSpriteSize.Height / 2;
            }
            x += s.ino2DFleetHarborShiftX;
            y += s.ino2DFleetHarborShiftY;
        };
        const bool factionFixed = faction && faction->FixedSprite;
        const auto fixedHere = [&](int32_t region) {
            const TRegionDef* def = RegionDefs().At(region);
            return (def && def->FixedSprite == 1) ||
                   ((s.inoContestedRgnsFixSprite || factionFixed) && table &&
                    table->HasHostileGroups(region, false));
        };
        const int32_t shiftX = kind == 0 ? s.ino2DArmyShiftX : s.ino2DFleetShiftX;
        const int32_t shiftY = kind == 0 ? s.ino2DArmyShiftY : s.ino2DFleetShiftY;
        const TGroup::TMapPoint startAt = group.GetMapStart(), endAt = group.GetMapEnd();
        // A stack's point on the map, its counter centred as the map draws it.
        const auto counterPoint = [&](int32_t region, int32_t& px, int32_t& py) {
            GetCoo(faction, region, kind, px, py);
            int32_t dx = 0, dy = 0;
            GetCounterCentring(kind, dx, dy);
            px += dx;
            py += dy;
        };
        int32_t x = startAt.X, y = startAt.Y;
        const int32_t start = group.StartSubSpace;
        if (kind == 0 && group.InStructure == 1) {
            step = 21;
            if (table && table->GetMainStructure(start)) {
                GetCoo(faction, start, 5, x, y);
                x -= cityHalfW;
                y -= cityHalfH;
            } else {
                group.SetInStructure(0);
            }
        } else if (kind == 2 && group.InStructure == 1) {
            step = 22;
            if (table && table->GetHarbor(start)) harbourPoint(start, x, y);
        } else if (fixedHere(start)) {
            step = 23;
            counterPoint(start, x, y);
            x += shiftX / 2;
            y += shiftY / 2;
        } else if (factionFixed && faction != PlayerFaction) {
            step = 24;
            int32_t px = 0, py = 0;
            counterPoint(start, px, py);
            if (std::abs(x - px) > MapGroupsTolerance || std::abs(y - py) > MapGroupsTolerance) {
                x = px + shiftX / 2;
                y = py + shiftY / 2;
            }
        }

        step = 30;
        int32_t ex = endAt.X, ey = endAt.Y;
        const int32_t end = group.EndSubSpace;
        if (kind == 2 && table && table->GetDockableHarbor(end, faction)) {
            harbourPoint(end, ex, ey);
        } else if (fixedHere(end)) {
            counterPoint(end, ex, ey);
        }
        if (x != startAt.X || y != startAt.Y) group.SetMapStart(x, y);
        if (ex != endAt.X || ey != endAt.Y) group.SetMapEnd(ex, ey);

        step = 34;
        if (&group == SelGroup) group.UpdatePathCosts();
        if (group.LinkedGroupUID != -1) group.GetLinkedGroup();
        if (group.Posture != 0 && group.HasSpecOrder(soAssault))
            group.SetSpecOrder(soAssault, false, true);
        group.ValidateROE();

        // Fleet slots of the sea regions that hold them.
        const TRegionDef* def = RegionDefs().At(start);
        if (kind == 2 && def && def->IsMarket && faction) {
            const int32_t slot = ClaimFleetSlot(start, faction->GetUID());
            if (slot < def->DisplayCoos.Count())
                group.SetMapStart(def->DisplayCoos.Get(slot)->X, def->DisplayCoos.Get(slot)->Y);
        }
    } catch (const std::exception& e) {
        AddToLog({"TGameSim.GroupAutoUpdate", "Exception caught:", e.what(), "DebugStep:", step,
                  group.UID, group.GetName()},
                 lsError, loPadFirst, MainChannel);
    }
}
