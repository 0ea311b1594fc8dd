// Where stacks go and how regions are linked: the move legs of a stack and
// the coloured links of a region.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "export/UExportMilitary.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGeometry.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UTrigo.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UThing.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"

namespace TGameSimExport {
namespace {

// Builds lists of coloured segments between region points and hands them to the frame's map
// element. The links of a selected stack's end region, the legs of a stack's path and the links of
// the current region go through the same helpers. Segments are gathered in map coordinates, and
// legsCommit then moves and scales the whole list once for the view and gives it away. A link's
// crossing kind decides its colour first; the transport level of the region it leads to counts
// only after that.
constexpr uint32_t LegsGrey = MakeColor(192, 192, 192, 255);
constexpr uint32_t LegsCrossingBlue = MakeColor(0, 128, 255, 255);
constexpr uint32_t LegsRailBlack = MakeColor(0, 0, 0, 255);
constexpr uint32_t LegsRoadBrown = MakeColor(74, 47, 30, 255);
constexpr uint32_t LegsGhostWhite = MakeColor(255, 255, 255, 160);
constexpr const char* LegsTexture = "Alpha32b.png";
constexpr int32_t LegsThickness = 5;

// Both colour functions ask this test, so a kind added here turns blue for stack links, region
// links and move legs alike.
bool legsCrossing(int32_t kind) {
    return kind == 17 || kind == 18 || kind == 24 || kind == 25;
}

// The colour a region link has whoever crosses it: a plain adjacency road
// brown to land and ocean to water, a crossing blue; false for the other
// kinds, whose colour depends on the mover.
bool legsFixedLinkColor(const TRegionLink& link, uint32_t& color) {
    // The colour is written only together with a true result, so a caller's own default survives
    // when this returns false.
    if (link.CrossingTerrain == -1) {
        color = RegionDefs().IsWater(link.TargetUID) ? Settings().colOcean : LegsRoadBrown;
        return true;
    }
    if (legsCrossing(link.CrossingTerrain)) {
        color = LegsCrossingBlue;
        return true;
    }
    return false;
}

// A region without a record counts as level 0, which is neither road nor rail.
int32_t legsRailLevel(const TGameSim& sim, int32_t region) {
    const TRegionCmn* rc = sim.RegionCmns ? sim.RegionCmns->Get(region) : nullptr;
    return rc ? rc->TransportLvl : 0;
}

// The road levels lie on both sides of the rail levels 3 and 4, so a plain "at least" comparison
// would mix the two.
bool legsRoad(int32_t level) {
    return level == 2 || level == 5;
}
bool legsRail(int32_t level) {
    return level == 3 || level == 4;
}

// The colour of a link from a to b for a faction (none: no rail test).
uint32_t legsLinkColor(const TGameSim& sim, int32_t a, int32_t b, const TFaction* f,
                       bool railOrdered) {
    // Unlike legsFixedLinkColor, a plain link to land is not brown by itself here: the transport
    // level of b decides. With level 3 and no rail order the rail test fails and 3 is no road
    // level either, so the leg is grey.
    const TRegionDef* def = RegionDefs().At(a);
    const TRegionLink* link = def ? def->Links.Find(b) : nullptr;
    if (!link) return LegsGrey;
    if (link->CrossingTerrain == -1 && RegionDefs().At(b) && RegionDefs().IsWater(b))
        return Settings().colOcean;
    if (legsCrossing(link->CrossingTerrain)) return LegsCrossingBlue;
    const int32_t level = legsRailLevel(sim, b);
    if (f && legsRail(level) && railOrdered && f->CanUseRailLink(a, b, true)) return LegsRailBlack;
    return legsRoad(level) ? LegsRoadBrown : LegsGrey;
}

// Inner leg ends and day markers both take their points here with the same arguments, so legs meet
// at their joints and the markers keep a fixed distance from them.
void legsPoint(TGameSim& sim, const TFaction* f, int32_t region, int32_t& x, int32_t& y) {
    sim.GetCoo(f, region, 18, x, y);
}

void legsAddSegment(TSegments& segments, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    uint32_t color) {
    // The points stay in map coordinates. Scaling one here would scale it twice, as legsCommit
    // does it for the whole list.
    auto seg = std::make_unique<TSegment>(TCoo(x1, y1, 0), TCoo(x2, y2, 0));
    seg->Image = LegsTexture;
    seg->Color = color;
    segments.Add(std::move(seg));
}

// Takes ownership of the list. Without a map element the segments are simply freed and nothing is
// drawn, so a caller that needs them must see to the element first.
void legsCommit(TExportMapFrame& frame, std::unique_ptr<TSegments> segments, uint32_t color) {
    if (!frame.MapElement) return;
    segments->MoveAndScale(frame.View.OffsetX, frame.View.OffsetY, frame.View.Zoom);
    frame.MapElement->AddSegmentList(std::move(segments), LegsThickness, LegsTexture, color, true);
}

// Falls back to the constant when there is no front end or when the bound UID is 0 or less.
int32_t mainMapScreenUID() {
    const TFrontEnd* fe = FrontEnd();
    const int32_t uid = fe ? fe->BoundUID(fnMainMap) : -1;
    return uid > 0 ? uid : MainMapScreenUID;
}

}  // namespace

// Draws one segment from the middle of the stack to each region linked to its end region. Targets
// without a definition or a display point are passed over, since there is nowhere to draw to.
void ExportSelectedGroupLinks(TExportMapFrame& frame, TGroup& g) {
    TGameSim& sim = frame.Sim;
    const TRegionDef* def = RegionDefs().At(g.EndSubSpace);
    if (!def) return;
    const auto& size = g.IsLand() ? sim.ArmySpriteSize : sim.FleetSpriteSize;
    const TGroup::TMapPoint end = g.GetMapEnd();
    // Half the sprite size moves the start from the map end to the sprite's middle: a sprite 40
    // wide at X 100 starts its links at 120.
    const int32_t x0 = end.X + size.Width / 2, y0 = end.Y + size.Height / 2;
    const int32_t next = g.IsMoving() ? g.GetNextSubSpaceUID() : -1;
    auto segments = std::make_unique<TSegments>();
    for (int32_t i = 0; i < def->Links.Count(); ++i) {
        const TRegionLink* link = def->Links.Get(i);
        // The link the stack is about to travel is left out; next is -1 while it stands still.
        if (link->TargetUID == next) continue;
        const TRegionDef* target = RegionDefs().At(link->TargetUID);
        if (!target || target->DisplayCoos.Count() == 0) continue;
        uint32_t color = LegsGrey;
        const int32_t kind = link->CrossingTerrain;
        // The empty branch is meant: the test has already written the colour through its
        // reference. Otherwise a link turns red for the two pairs of kind and stack below, and
        // stays grey for the rest.
        if (legsFixedLinkColor(*link, color)) {
        } else if ((kind == 26 && g.IsNaval()) || (kind == 21 && g.IsLand())) {
            color = MakeColor(255, 0, 0, 255);
        }
        const TCoo* p = target->DisplayCoos.Get(0);
        legsAddSegment(*segments, x0, y0, p->X, p->Y, color);
    }
    legsCommit(frame, std::move(segments), ThingOpaqueWhite);
}

// Each point comes in with its Y before its X, and a swapped call would still compile. A selected
// stack gets all its legs, a marker per inner region and a ghost at the end; another stack gets
// its shorter legs and one stop picture.
void ExportMoveLegs(TExportMapFrame& frame, const TFrontEndDef* screen, TGroup& g,
                    const std::string& portrait, int32_t layer, int32_t endY, int32_t endX,
                    int32_t startY, int32_t startX) {
    TGameSim& sim = frame.Sim;
    const TSettings& s = Settings();
    TFaction* f = g.GetFaction();
    // The test of f keeps a stack without a faction from matching when there is no player faction
    // either.
    if (!(s.EditorMode || (f && f == sim.PlayerFaction) || sim.SeeAll)) return;
    const TIntList& path = g.Path;
    const int32_t count = path.Count();
    if (count < 2) return;
    const bool selected = &g == sim.GetSelGroup();
    uint32_t color = f ? f->GetSecondaryColor() : ThingOpaqueWhite;
    if (selected) {
        // Only the alpha byte pulses; the colour bits are kept. The product comes before the
        // division, as whole numbers would otherwise lose the percentage: alpha 255 at 40 percent
        // gives 10200 / 100 = 102.
        const int32_t p = PulsePercent(frame.View.FrameCount, 25);
        color = (color & 0x00FFFFFFu) |
                (static_cast<uint32_t>(((color >> 24) & 0xFFu) * p / 100) << 24);
    }
    // Kept on the stack and read again for the stop picture at the end, so it must be set before
    // that.
    g.DrawAngle = static_cast<int32_t>(OppositeAngle(startX, startY, endX, endY));
    const bool railOrdered = g.HasSpecOrder(20);
    const int32_t sx = startX + s.inoMAP_TrajectoryX, sy = startY + s.inoMAP_TrajectoryY;
    const int32_t ex = endX + s.inoMAP_TrajectoryX, ey = endY + s.inoMAP_TrajectoryY;
    auto segments = std::make_unique<TSegments>();
    // k is the path index of the leg's end: the colour comes from the regions k - 1 and k,
    // whatever points are drawn. Legs over the distance limit are dropped unless the stack is
    // selected.
    const auto leg = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t k) {
        if (!selected && Distance(x1, y1, x2, y2) > s.inoMaxShowDistStackWaypoint) return;
        legsAddSegment(*segments, x1, y1, x2, y2,
                       legsLinkColor(sim, path.Items(k - 1), path.Items(k), f, railOrdered));
    };
    if (count == 2) {
        leg(sx, sy, ex, ey, 1);
    } else {
        // The first and last points are the ones passed in, the inner ones come from the regions.
        // With four path regions, leg 1 runs from the start to region 1, the loop draws leg 2
        // between regions 1 and 2, and leg 3 ends at the passed end point. With three the loop
        // does not run.
        int32_t px = 0, py = 0, qx = 0, qy = 0;
        legsPoint(sim, f, path.Items(1), px, py);
        leg(sx, sy, px, py, 1);
        for (int32_t k = 2; k <= count - 2; ++k) {
            legsPoint(sim, f, path.Items(k - 1), px, py);
            legsPoint(sim, f, path.Items(k), qx, qy);
            leg(px, py, qx, qy, k);
        }
        legsPoint(sim, f, path.Items(count - 2), px, py);
        leg(px, py, ex, ey, count - 1);
    }
    const int32_t stopX = RoundHalfEven(static_cast<double>(ex));
    const int32_t stopY = RoundHalfEven(static_cast<double>(ey));
    legsCommit(frame, std::move(segments), color);

    const int32_t stopW = sim.MvtStopSize.Width, stopH = sim.MvtStopSize.Height;
    const int32_t screenUID = mainMapScreenUID();
    if (selected) {
        // The days needed to reach each region of the path, read only while
        // they were worked out for this path.
        const TIntList& days = g.PathCosts;
        const bool daysMatch = days.Count() == count;
        const int32_t dx = stopW / 2 + s.inoDaysIndicatorLegsX - 11;
        const int32_t dy = stopH / 2 + s.inoDaysIndicatorLegsY - 3;
        const int32_t mapX = frame.MapElement ? frame.MapElement->X : 0;
        const int32_t mapY = frame.MapElement ? frame.MapElement->Y : 0;
        // The start and the destination get no marker, so a path of two regions has none.
        for (int32_t i = 1; i <= count - 2; ++i) {
            const int32_t region = path.Items(i);
            int32_t x = 0, y = 0;
            legsPoint(sim, f, region, x, y);
            x -= 10;
            std::string marker = "mvt-road.png";
            if (RegionDefs().At(region) && RegionDefs().IsRiverRegion(region))
                marker = "mvt-river.png";
            else if (RegionDefs().At(region) && RegionDefs().IsWater(region))
                marker = "mvt-sea.png";
            else if (railOrdered && f && f->CanUseRailLink(region, path.Items(i - 1), true))
                marker = "mvt-rail.png";
            // The table needs at least 256 entries; markers from index 255 on share the last UID
            // and with it the tooltip test.
            const int32_t uid = sim.LegMarkerUIDs[std::min(i, 255)];
            TGameElt* m =
                AddGME(frame.Things, mapX + x - 2 * dx, mapY + y - 2 * dy, uid, 255, 255, 255, 255,
                       true, -1, screenUID, 3, region, 225, marker, "{None}", -1, -1);
            if (sim.MouseOverUID != -1 && sim.MouseOverUID == uid)
                ShowToolTip(frame.Things, {Localize("strDeleteMoveLegs")}, false, frame.View);
            if (frame.View.Zoom > 50) {
                // A cost of 0 shows as 1, and so does every marker when the costs do not match the
                // path.
                const int32_t d = daysMatch ? std::max(1, days.Items(i)) : 1;
                m->AddText(IntToText(d), frame.View.Zoom > 70 ? "0" : "6", stopW / 2 - 7,
                           stopH / 2 - 4, ThingOpaqueWhite, true, ThingOpaqueBlack, 0, 100, false);
            }
        }
        bool transported = false;
        const bool mayMove = !(s.Use3D || s.inoGroupImageStyle == 0);
        TGameElt* ghost = ExportGroupCounter(frame, screen, g, mayMove, g.EndSubSpace, endX, endY,
                                             layer, LegsGhostWhite, transported);
        if (ghost) {
            // The last cost is the whole journey: 1 takes the singular word, 3 the plural.
            const int32_t total = daysMatch ? days.Items(count - 1) : 1;
            const std::string text =
                IntToText(total) + " " + Localize(total > 1 ? "strDays" : "strDay");
            TMediaLibrarian* media = MediaLibrarian();
            const int32_t tile = media ? media->GetImageHeight(portrait) : 0;
            int32_t tx = 45, ty = tile - 18;
            if (s.Use3D)
                ty = tile - 20;
            else if (s.inoUseNewWindowsCW) {
                tx = s.inoDaysIndicatorX;
                ty = s.inoDaysIndicatorY;
            }
            ghost->AddText(text, "0", tx, ty, ThingOpaqueWhite, true, ThingOpaqueBlack, 0, 100,
                           false);
        }
        return;
    }
    TGameElt* stop =
        AddGME(frame.Things, stopX - stopW / 2, stopY - stopH / 2, g.UID, 255, 255, 255, 255, true,
               -1, g.StartSubSpace, layer, g.EndSubSpace, g.DrawAngle,
               g.IsLand() ? "mvt-stop.png" : "mvt-sea.png", "{Group}", f ? f->GetUID() : -1, -1);
    (void)stop;
}

// Shows the links of the region under the mouse while Shift is held, with no stack selected and
// nothing dragged. The zoom must be above 50; exactly 50 draws nothing.
void ExportRegionPathColor(TExportMapFrame& frame) {
    TGameSim& sim = frame.Sim;
    const int32_t r = sim.CurRegion;
    if (!GameStates().IsInAnyLever() || sim.MouseOverUID != mainMapScreenUID() ||
        sim.DraggedEltUID != -1 || sim.GetSelGroup() || !frame.View.ShiftDown ||
        frame.View.Zoom <= 50 || r == -1)
        return;
    const TRegionDef* def = RegionDefs().At(r);
    if (!def || def->DisplayCoos.Count() == 0) return;
    if (sim.PlayerFaction && !sim.PlayerFaction->IsRegionExplored(r)) return;
    if (mapfacts::RegionKind(r) == 1) return;
    const TRegionCmn* rc = sim.RegionCmns ? sim.RegionCmns->Get(r) : nullptr;
    const TFaction* owner = rc ? rc->Owner : nullptr;
    const TCoo* from = def->DisplayCoos.Get(0);
    auto segments = std::make_unique<TSegments>();
    uint32_t last = 0;
    for (int32_t i = 0; i < def->Links.Count(); ++i) {
        const TRegionLink* link = def->Links.Get(i);
        const TRegionDef* target = RegionDefs().At(link->TargetUID);
        if (!target || target->DisplayCoos.Count() == 0) continue;
        // Grey stays for a link without a fixed colour when the region has no owner, or when the
        // target's level gives neither usable rail nor road.
        uint32_t color = LegsGrey;
        if (legsFixedLinkColor(*link, color)) {
        } else if (owner) {
            const int32_t level = legsRailLevel(sim, link->TargetUID);
            if (legsRail(level) && owner->CanUseRailLink(r, link->TargetUID, true))
                color = LegsRailBlack;
            else if (legsRoad(level))
                color = LegsRoadBrown;
        }
        const TCoo* to = target->DisplayCoos.Get(0);
        legsAddSegment(*segments, from->X, from->Y, to->X, to->Y, color);
        last = color;
    }
    // The stacks' step made the map's element; without it (a frame with no
    // stack step, a test) one of its own carries the links.
    if (!frame.MapElement) {
        frame.MapElement =
            AddPlainGME(frame.Things, 0, 0, 255, 255, 255, 255, -1, -1, 3, NothingBitmapName);
        frame.MapElement->Heading = 225;
    }
    AddPlainGME(frame.Things, from->X - 20, from->Y - 20, 255, 255, 255, 255, -1, -1, 3,
                RegionDefs().IsWater(r) ? "mvt-sea.png" : "mvt-road.png")
        ->Heading = 225;
    // The list as a whole takes the colour of the last link drawn, or 0 when no link was; each
    // segment still carries its own.
    legsCommit(frame, std::move(segments), last);
}

}  // namespace TGameSimExport
