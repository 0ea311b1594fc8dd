// The map layer of the main map screen: each frame the regions in view
// become slaves of the main map's element (background tiles, region
// pictures or textured shapes, decorations, highlights), and what lies
// above them or answers the mouse becomes game elements of the frame's list
// (dynamic graphics, borders, railways, animals, sea-trade boxes). Stacks
// and structures are the view export's.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "factions/UAIFactionGuide.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UDoodadDef.h"
#include "gamedb/UFactionDef.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UDrawRoutines.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThingState.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

constexpr const char* unexploredPicture = "MapBack.bmp";
constexpr const char* borderPicture = "RedAlt32.bmp";
constexpr const char* railwayPicture = "Railway32.bmp";
constexpr const char* seaBoxOff = "Goto_SeaBox_OFF.png";
constexpr const char* seaBoxHover = "Goto_SeaBox_HL.png";
constexpr const char* seaBoxPressed = "Goto_SeaBox_ON.png";

// The animal kinds' pictures, by kind.
constexpr std::array<const char*, 13> animalPictures = {
    "lionAnimfull_SE.png", "2Sheeps.png",    "Cow.png",        "tigeranimfull_SW.png",
    "Whale.png",           "blackbirds.png", "Whitebirds.png", "Horse.png",
    "MonkeyAnimSE.png",    "BearAnimSW.png", "WolfAnimSE.png", "CamelAnimSW.png",
    "lionAnimfull_SE.png",
};

constexpr uint32_t unexploredTint = MakeColor(64, 64, 64, 255);
constexpr uint32_t blockedPassageTint = MakeColor(255, 0, 0, 255);

// A region of this kind is left uncoloured and without overlays.
constexpr int32_t plainKind = 1;
// The lane kind of a railway.
constexpr int32_t railwayLaneKind = 1;
// Dynamic graphics a region may show with a UID of their own.
constexpr int32_t dynGfxUIDCount = 32;
// Borders and railways show above this zoom, animals and trade boxes above
// the second.
constexpr int32_t segmentsZoom = 29;
constexpr int32_t animalsZoom = 49;
// The coordinate of a region that places its sea-trade box.
constexpr int32_t seaBoxCoordinate = 9;
// The key code of Shift and the recorded shift state of Shift alone.
constexpr uint16_t shiftKeyCode = 16;
constexpr uint8_t shiftAlone = 1;
// Special orders that mark a target region: distant unload and strategic
// redeployment.
constexpr int32_t distantUnloadOrder = 14;
constexpr int32_t redeployOrder = 31;

uint32_t withAlpha(uint32_t color, uint8_t alpha) {
    return (color & 0x00FFFFFFu) | (uint32_t{alpha} << 24);
}

uint32_t withRGB(uint32_t color, uint8_t red, uint8_t green, uint8_t blue) {
    return MakeColor(red, green, blue, static_cast<uint8_t>(color >> 24));
}

// Every region colour goes through the map's brightness.
uint32_t mapColor(uint32_t color) {
    return AdjustColor(color, Settings().MapBrigthness, 0, false, 255);
}

// An action that is empty or "null" in any case, blanks around it aside:
// the picture is only shown.
bool isNoAction(std::string_view action) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!action.empty() && blank(action.front())) action.remove_prefix(1);
    while (!action.empty() && blank(action.back())) action.remove_suffix(1);
    if (action.empty()) return true;
    if (action.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if ((action[i] & ~0x20) != "NULL"[i]) return false;
    return true;
}

// The picture check of the display list, suspended for the lifetime.
class TCheckSuspended {
public:
    TCheckSuspended() : before_(BitmapCheckSuspended()) { SetBitmapCheckSuspended(true); }
    ~TCheckSuspended() { SetBitmapCheckSuspended(before_); }
    TCheckSuspended(const TCheckSuspended&) = delete;
    TCheckSuspended& operator=(const TCheckSuspended&) = delete;

private:
    bool before_;
};

// A region's shape with a texture, at the region's position.
void addShape(TThing& element, const TRegionDef& def, uint32_t color, const std::string& texture,
              int32_t percent) {
    element.AddTexture(def.X, def.Y, color, def.Triangles, def.PolyMinX, def.PolyMinY, def.PolyMaxX,
                       def.PolyMaxY, texture, percent, percent);
}

}  // namespace

bool AllyRequestTint(const TFaction& player, const TFaction& requester, int32_t region,
                     uint32_t& color) {
    const int32_t a = player.AIGuide.GetAllyRequest(requester.GetUID(), region);
    const int32_t interest = requester.AIGuide.GetInterest(region);
    if ((a == 0 || a == 100) && interest == 100) return false;
    const TFactionDef* def = requester.GetDefinition();
    if (a < 100 || interest < 100)
        color = withAlpha(def ? def->SecondaryColor : 0, a > 50 ? 200 : 135);
    else
        color = withAlpha(def ? def->Color : 0, a > 200 ? 200 : 135);
    return true;
}

void TFrontEnd::buildMapMarks(int32_t regionCount) {
    const auto count = static_cast<size_t>(std::max(regionCount, 0));
    animalMarks_.assign(count, 0);
    tradeBoxMarks_.assign(count, 0);
    for (size_t k = 0; k < AnimalRegions.size(); ++k)
        for (int32_t r : AnimalRegions[k])
            if (r >= 0 && static_cast<size_t>(r) < count)
                animalMarks_[static_cast<size_t>(r)] |= static_cast<uint16_t>(1u << k);
    for (int32_t r : CommerceRegions)
        if (r >= 0 && static_cast<size_t>(r) < count) tradeBoxMarks_[static_cast<size_t>(r)] = 1;
}

const std::string& TFrontEnd::prefixedName(std::vector<std::string>& cache, const char* prefix,
                                           int32_t region, const std::string& name) {
    const auto at = static_cast<size_t>(region);
    if (cache.size() <= at) cache.resize(at + 1);
    std::string& cached = cache[at];
    // Kept until the region's picture name changes.
    if (cached.size() != name.size() + std::char_traits<char>::length(prefix) ||
        cached.compare(cached.size() - name.size(), name.size(), name) != 0)
        cached = prefix + name;
    return cached;
}

bool TFrontEnd::overlayPulses(int32_t region, const TRegionCmn& rec) {
    if (region < 0 || static_cast<size_t>(region) >= overlaySeen_.size()) return false;
    TOverlaySeen& seen = overlaySeen_[static_cast<size_t>(region)];
    constexpr uint32_t rgb = 0x00FFFFFFu;
    const int32_t mode = rec.GetOverlayMode();
    if (seen.Mode != mode || seen.Bitmap != rec.OverlayBitmap ||
        (seen.Color & rgb) != (rec.OverlayColor & rgb) ||
        (seen.Color2 & rgb) != (rec.OverlayColor2 & rgb)) {
        // A new mark: steady until its alpha changes.
        seen.Mode = mode;
        seen.Bitmap = rec.OverlayBitmap;
        seen.Pulsing = false;
    } else if (seen.Color != rec.OverlayColor || seen.Color2 != rec.OverlayColor2) {
        seen.Pulsing = true;
    }
    seen.Color = rec.OverlayColor;
    seen.Color2 = rec.OverlayColor2;
    return seen.Pulsing;
}

bool TFrontEnd::AddMapBackTiles(TThing& element, const TRenderInfos& view) const {
    // Fixed to the window whatever the scroll. A tile size of 0 or below
    // tiles nothing.
    const int32_t tile = Settings().sysMapBackTexSize;
    const int32_t zoom = view.Zoom;
    if (MapBackTile == NothingBitmap || MapBackTile.empty() || tile <= 0 || zoom <= 0) return false;
    const auto columns = static_cast<int32_t>(view.Width * 100.0 / tile / zoom);
    const auto rows = static_cast<int32_t>(view.Height * 100.0 / tile / zoom);
    for (int32_t c = 0; c <= columns + 1; ++c)
        for (int32_t r = 0; r <= rows + 1; ++r)
            element.AddSlaveAt(c * tile - view.OffsetX, r * tile - view.OffsetY, MapBackTile);
    return true;
}

void TFrontEnd::AddRegionDoodads(TThing& element, TListThings& things, const TRegionDef& def,
                                 bool winter) const {
    for (int32_t d = 0; d < def.Doodads.Count(); ++d) {
        const TDoodad* doodad = def.Doodads.Get(d);
        const TDoodadDef* dd = doodad ? doodad->Def : nullptr;
        if (!dd) continue;
        const std::string& look = winter && !dd->AltImageID.empty() ? dd->AltImageID : dd->ImageID;
        if (dd->z > 0)
            AddPlainGME(things, doodad->X, doodad->Y, 255, 255, 255, 255, -1, -1, dd->z, look);
        else
            element.AddSlaveAtColor(doodad->X, doodad->Y, look, ThingOpaqueWhite);
    }
}

void TFrontEnd::ExportMainMap(TThing& element, TListThings& things) {
    TGameSim* sim = GameSim();
    if (!sim || !View || !sim->RegionCmns) return;
    TRenderInfos& view = *View;
    const TSettings& settings = Settings();
    TRegionDefs& defs = RegionDefs();
    TRegionCmns& commons = *sim->RegionCmns;
    const int32_t mainMap = BoundUID(fnMainMap);
    const int32_t zoom = view.Zoom;
    const bool viewChanged = sim->VisibleRegionsChanged;
    tooltipShown_ = false;
    if (viewChanged || animalMarks_.size() != static_cast<size_t>(defs.Count()))
        buildMapMarks(defs.Count());

    // Reserved before the others below, so that nothing the map layer adds
    // on the map's layer sorts between the map and its pulsing marks.
    if (pulseElementUID_ == -1) pulseElementUID_ = MakeSystemUID(-2);
    // The reserved UIDs of the map's clickable pictures.
    if (sim->DynGfxUIDs.empty())
        for (int32_t i = 0; i < dynGfxUIDCount; ++i) sim->DynGfxUIDs.push_back(MakeSystemUID(-2));
    if (sim->AnimalUID == -1) sim->AnimalUID = MakeSystemUID(-2);
    if (sim->SeaTradeBoxUID == -1) sim->SeaTradeBoxUID = MakeSystemUID(-2);

    // 1. Background tiles.
    AddMapBackTiles(element, view);

    // 2. The selected stack: a land stack's neighbours, a GHQ's command.
    TGroup* group = sim->GetSelGroup();
    const bool landGroup = group && group->GetKind() == 0;
    if (landGroup) {
        if (group->UID != adjGroupUID_ || group->StartSubSpace != adjRegion_) {
            adjGroupUID_ = group->UID;
            adjRegion_ = group->StartSubSpace;
            adjRegions_.Clear();
            if (defs.At(adjRegion_)) defs.GetAdjLandRegionsList(adjRegion_, adjRegions_, false);
        }
    } else {
        adjGroupUID_ = adjRegion_ = -1;
    }
    const bool ghq = group && group->IsGHQStack();
    if (ghq && group->GetLeader() && group->CommandRegions.Count() == 0)
        group->CalcCommandRegions();
    const bool navalUnload =
        group && group->GetKind() == 2 && group->HasSpecOrder(distantUnloadOrder);
    const int32_t unloadTarget = navalUnload ? group->GetRgnToBeUnloaded(false) : -1;
    const int32_t redeployTarget =
        group && group->HasSpecOrder(redeployOrder) ? group->RedeployRegion : -1;

    // A region without a run-time record (a map and a game out of step) is
    // left out quietly: a frame would report it again and again.
    auto record = [&](int32_t r) {
        return r >= 0 && r < commons.Count() ? commons.Get(r) : nullptr;
    };
    TFaction* player = sim->PlayerFaction;
    auto explored = [&](int32_t r) {
        return settings.sysIsPrototype || RandomMapJumps > 0 ||
               (player && player->IsRegionExplored(r));
    };
    const uint8_t pulse = static_cast<uint8_t>(PulsePercent(view.FrameCount, 25) * 255 / 100);
    const int32_t underMouse = sim->CurRegion;

    // The faction whose ally request is shown: only while its window is
    // open on one.
    TFaction* requester = nullptr;
    if (GameStates().IsGUIAllyRequest() && player && sim->Factions)
        if (const TOrbComponentManager* windows = OrbComponents();
            windows && windows->GUIAllyRequest)
            if (windows->GUIAllyRequest->RequestFactionUID != -1)
                requester = sim->Factions->GetFactionByUID(
                    windows->GUIAllyRequest->RequestFactionUID, false);
    const bool commandOverlay = view.LastKeyDown == shiftKeyCode && sim->ShiftState == shiftAlone &&
                                ghq && group->CommandRegions.Count() > 0;
    // What changes from frame to frame (a region's picture in a pulsing
    // colour, a mark whose alpha alone moves) goes on an element of its own
    // drawn right after the map, so that the map's element stays as it was
    // and the renderer copies it from its kept picture. Region shapes do not
    // overlap, so moving a region from one element to the other changes no
    // pixel; a region whose picture pulses takes its highlight and its
    // overlay along, to stay above its picture.
    TThing* pulsing = nullptr;
    auto pulseElement = [&]() -> TThing& {
        if (!pulsing)
            pulsing = AddGME(things, element.X, element.Y, pulseElementUID_, 255, 255, 255, 255,
                             false, -1, -1, element.Z, -1, -1, NothingBitmap, "{None}", -1, -1);
        return *pulsing;
    };
    // The few regions whose picture pulses in this frame.
    std::array<int32_t, 3> pulsedPictures{-1, -1, -1};
    size_t pulsedCount = 0;
    const auto pictureOnPulse = [&](int32_t r) {
        return std::find(pulsedPictures.begin(), pulsedPictures.begin() + pulsedCount, r) !=
               pulsedPictures.begin() + pulsedCount;
    };
    const bool textureOnly = settings.UseTexOnly;
    static constexpr std::array<int32_t, 3> plainLimits = {768, 1024, 1512};
    const int32_t level = settings.TextureLevel;

    // 3. The regions in view.
    for (const int32_t r : sim->VisibleRegions) {
        TRegionDef* def = defs.At(r);
        TRegionCmn* rec = record(r);
        if (!def || !rec) continue;
        ++things.Marks.MapRegions;
        if (!explored(r)) {
            addShape(element, *def, unexploredTint, unexploredPicture, 100);
            continue;
        }
        const bool land = defs.IsLand(r);
        bool winter = false;
        if (RandomMapJumps > 0) {
            winter = RandomMapJumps % 2 == 0;
        } else if (!settings.NoWinterBitmaps && sim->Weather) {
            const int32_t weather = sim->Weather->GetWeather(r);
            winter = land ? weather >= 2 && weather <= 4 : weather == 3 || weather == 4;
        }
        if (settings.NoWinterBitmaps) winter = false;
        const std::string& bitmap = def->GetBitmap();
        const std::string* picture =
            winter ? &prefixedName(winterNames_, "Winter_", r, bitmap) : &bitmap;
        if (settings.inoPeriodMapOverlay && def->Kind != plainKind && rec->BlockState == 2)
            picture = &prefixedName(flavorNames_, "flavor_", r, bitmap);
        bool plain = true;
        if (textureOnly) {
            plain = false;
        } else if (level >= 0 && level <= 2) {
            const int32_t limit = plainLimits[static_cast<size_t>(level)];
            plain = def->PolyWidth < limit && def->PolyHeight < limit;
        }

        AddRegionDoodads(element, things, *def, winter);

        const size_t entries =
            std::min({rec->DynImages.size(), rec->DynAltImages.size(), rec->DynX.size(),
                      rec->DynY.size(), rec->DynTooltips.size(), rec->DynParams.size()});
        // An entry beyond the UIDs reserved for them has no UID to answer
        // the mouse with: it is not drawn.
        const size_t shown = std::min(entries, sim->DynGfxUIDs.size());
        for (size_t i = 0; i < shown; ++i) {
            const std::string& look = winter ? rec->DynAltImages[i] : rec->DynImages[i];
            const int32_t x = rec->DynX[i] + def->X, y = rec->DynY[i] + def->Y;
            if (isNoAction(rec->DynTooltips[i]))
                AddPlainGME(things, x, y, 255, 255, 255, 255, -1, -1, rec->DynParams[i], look);
            else
                AddGME(things, x, y, sim->DynGfxUIDs[i], 255, 255, 255, 255, true, -1, mainMap,
                       rec->DynParams[i], mainMap, 0, look, "{None}", r, mainMap);
        }

        bool pulses = false;
        if (plain) {
            uint32_t color = ThingOpaqueWhite;
            const bool fow = settings.FoWActivated;
            if (def->Kind == plainKind && fow) {
            } else if (rec->BlockState == 2 && settings.inoPeriodMapOverlay) {
            } else if (r == sim->BattleRegion) {
                color = withRGB(color, 255, pulse, pulse);
                pulses = true;
            } else if (rec->BlockState == 2 && fow) {
                color = settings.colPermaBlock;
            } else if (rec->BlockState == 1 && fow) {
                color = settings.colEventBlock;
            } else if (r != underMouse && landGroup && adjRegions_.Contains(r) &&
                       !group->CanPassRegion(r)) {
                color = blockedPassageTint;
            } else if (fow && RandomMapJumps == 0 && !settings.EditorMode &&
                       sim->IsRegionFogged(r)) {
                color = settings.colFoW;
            } else if (navalUnload && unloadTarget == r) {
                color = withRGB(color, pulse, pulse, 255);
                pulses = true;
            } else if (r != underMouse && redeployTarget == r) {
                color = withRGB(color, pulse, 255, pulse);
                pulses = true;
            }
            if (pulses && pulsedCount < pulsedPictures.size())
                pulsedPictures[pulsedCount++] = r;
            else
                pulses = false;
            const TCheckSuspended suspended;
            (pulses ? pulseElement() : element)
                .AddSlaveAtColor(def->X, def->Y, *picture, mapColor(color));
        } else {
            addShape(element, *def, mapColor(defs.GetTerrainColor(r, false)), MapBackTile, 100);
        }

        // Overlays of the moment.
        if (requester) {
            if (uint32_t tint = 0; AllyRequestTint(*player, *requester, r, tint)) {
                commons.MarkOverlay(r, 1);
                rec->OverlayBitmap = NothingBitmap;
                rec->OverlayColor = tint;
            }
            continue;
        }
        if (commandOverlay && r != underMouse && group->CommandRegions.Contains(r)) {
            const TFaction* owner = group->GetFaction();
            commons.MarkOverlay(r, 1);
            rec->OverlayBitmap = NothingBitmap;
            rec->OverlayColor = withAlpha(owner ? owner->GetColor() : 0, 150);
            continue;
        }
        if (r == underMouse && HoverUID == mainMap && def->Kind != plainKind)
            addShape(pulses ? pulseElement() : element, *def,
                     mapColor(defs.GetTerrainColor(r, true)), NothingBitmap, 100);
    }

    // 4. The regions' overlays: the steady ones on the map's element, the
    // pulsing ones (and those of a pulsing picture) on the pulse element.
    if (overlaySeen_.size() != static_cast<size_t>(defs.Count()))
        overlaySeen_.assign(static_cast<size_t>(std::max(defs.Count(), 0)), TOverlaySeen{});
    for (const int32_t r : sim->VisibleRegions) {
        TRegionDef* def = defs.At(r);
        TRegionCmn* rec = record(r);
        if (!def || !rec || def->Kind == plainKind) continue;
        const int32_t mode = rec->GetOverlayMode();
        if (mode != 1 && mode != 2) {
            if (static_cast<size_t>(r) < overlaySeen_.size())
                overlaySeen_[static_cast<size_t>(r)].Mode = 0;
            continue;
        }
        // Asked first: it remembers the mark for the next frame.
        const bool markPulses = overlayPulses(r, *rec);
        TThing* target = markPulses || pictureOnPulse(r) ? &pulseElement() : &element;
        if (mode == 1)
            addShape(*target, *def, mapColor(rec->OverlayColor), rec->OverlayBitmap, 25);
        else
            target->AddTextureEx(def->X, def->Y, mapColor(rec->OverlayColor),
                                 mapColor(rec->OverlayColor2), def->Triangles, def->PolyMinX,
                                 def->PolyMinY, def->PolyMaxX, def->PolyMaxY, rec->OverlayBitmap,
                                 rec->OverlayBitmap, 25, 25, 25, 25);
    }

    if (settings.RegionsBorders && zoom > segmentsZoom) {
        // 5. Borders between owners, rebuilt only when the view or the
        // owners changed.
        if (viewChanged || sim->BordersChanged) {
            sim->BordersChanged = false;
            BorderSegments.Clear();
            if (!borderDuplicates_) borderDuplicates_ = std::make_unique<plat::TStringList>();
            borderDuplicates_->Clear();
            for (const int32_t r : sim->VisibleRegions) {
                TRegionDef* def = defs.At(r);
                TRegionCmn* rec = record(r);
                if (!def || !rec || !explored(r)) continue;
                const auto count = static_cast<int32_t>(rec->Borders.size());
                if (count != def->Segments.Count()) {
                    LogThingOnce(
                        {"TFrontEnd.ExportData", "Region Common", def->Name, "has", count,
                         "borders infos while corresponding Region Def has", def->Segments.Count()},
                        lsError);
                    continue;
                }
                for (int32_t i = 0; i < count; ++i) {
                    TSegment* s = def->Segments.Get(i);
                    const bool border = rec->Borders[static_cast<size_t>(i)]->BorderKind == 3;
                    s->Image = border ? borderPicture : NothingBitmap;
                    s->Color = ThingOpaqueWhite;
                }
                BorderSegments.Assign(def->Segments, borderDuplicates_.get(), false, true);
            }
            BorderSegments.MoveAndScale(view.OffsetX, view.OffsetY, zoom);
        }
        AddPlainGME(things, 0, 0, 255, 255, 255, 255, -1, -1, element.Z + 1, NothingBitmap)
            ->AddSegmentList(BorderSegments, 2, NothingBitmap, ThingOpaqueWhite, false);

        // 6. Railways, rebuilt likewise.
        if (viewChanged || sim->RailwaysChanged) {
            sim->RailwaysChanged = false;
            RailSegments.Clear();
            const int32_t lanes = defs.LaneCoos.Count();
            laneMarks_.assign(static_cast<size_t>(std::max(lanes, 0)), 0);
            railLanes_.clear();
            // A lane index from a region's record that names no lane is
            // reported once and skipped; the others are drawn.
            auto take = [&](const TRegionDef& def, const TIntList& list, bool anyKind) {
                for (int32_t i = 0; i < list.Count(); ++i) {
                    const int32_t lane = list.Items(i);
                    if (lane < 0 || lane >= lanes || lane >= defs.LaneKinds.Count()) {
                        LogThingOnce(
                            {"TFrontEnd.ExportData", "Region Common", def.Name, "has a link index",
                             lane, "outside the", lanes, "map links, skipped"},
                            lsError);
                        continue;
                    }
                    if (!anyKind && defs.LaneKinds.Items(lane) != railwayLaneKind) continue;
                    if (laneMarks_[static_cast<size_t>(lane)]) continue;
                    laneMarks_[static_cast<size_t>(lane)] = 1;
                    railLanes_.push_back(lane);
                }
            };
            for (const int32_t r : sim->VisibleRegions) {
                const TRegionDef* def = defs.At(r);
                const TRegionCmn* rec = record(r);
                if (!def || !rec || !explored(r)) continue;
                take(*def, rec->LanesOut, settings.DebugShowAllLanes);
                take(*def, rec->LanesIn, false);
            }
            TSegments pieces;
            for (const int32_t lane : railLanes_) {
                const TListCoo* points = defs.LaneCoos.Get(lane);
                if (!points) continue;
                points->ToSegments(pieces, false);
                for (int32_t i = 0; i < pieces.Count(); ++i) {
                    pieces.Get(i)->Image = railwayPicture;
                    pieces.Get(i)->Color = ThingOpaqueWhite;
                }
                RailSegments.Assign(pieces, nullptr, false, false);
            }
            RailSegments.MoveAndScale(view.OffsetX, view.OffsetY, zoom);
        }
        // The copy keeps its segments: once as long as the kept list, a
        // frame only copies values into them.
        if (RailCopy.Count() != RailSegments.Count()) {
            RailCopy.Clear();
            for (int32_t i = 0; i < RailSegments.Count(); ++i)
                RailCopy.Add(std::make_unique<TSegment>());
        }
        for (int32_t i = 0; i < RailSegments.Count(); ++i) *RailCopy.Get(i) = *RailSegments.Get(i);
        const TSegment* style = RailCopy.Get(0);
        AddPlainGME(things, 0, 0, 255, 255, 255, 255, -1, -1, element.Z + 1, NothingBitmap)
            ->AddSegmentList(RailCopy, 2, style ? style->Image : railwayPicture,
                             style ? style->Color : ThingOpaqueWhite, true);
    }
    // Left set, the segments would be rebuilt every frame after the first
    // scroll.
    sim->VisibleRegionsChanged = false;

    // 7. Animals and sea-trade boxes.
    if (zoom <= animalsZoom) return;
    for (const int32_t r : sim->VisibleRegions) {
        const TRegionDef* def = defs.At(r);
        if (!def || !explored(r)) continue;
        const auto at = static_cast<size_t>(r);
        const uint16_t animals = at < animalMarks_.size() ? animalMarks_[at] : 0;
        for (size_t k = 0; animals != 0 && k < animalPictures.size(); ++k) {
            if (!(animals & (1u << k))) continue;
            const auto heading = static_cast<int32_t>((int64_t{sim->Turn} * r % 360 + 360) % 360);
            AddGME(things, def->XC, def->YC, sim->AnimalUID, 255, 255, 255, 255, true, -1, mainMap,
                   element.Z + 1, mainMap, heading, animalPictures[k], "{None}", r, mainMap);
            if (settings.rulColonialMode == 2 && sim->MouseOverUID == sim->AnimalUID &&
                !tooltipShown_) {
                tooltipShown_ = true;
                ShowToolTip(things, {Localize("strToColonialMode")}, true, view);
            }
        }
        if (at < tradeBoxMarks_.size() && tradeBoxMarks_[at] &&
            def->DisplayCoos.Count() > seaBoxCoordinate) {
            const TCoo* place = def->DisplayCoos.Get(seaBoxCoordinate);
            const bool hovered = sim->MouseOverUID == sim->SeaTradeBoxUID;
            const char* look = !hovered                  ? seaBoxOff
                               : (sim->ButtonsDown & 1u) ? seaBoxPressed
                                                         : seaBoxHover;
            AddGME(things, place->X, place->Y, sim->SeaTradeBoxUID, 255, 255, 255, 255, true, -1,
                   mainMap, element.Z + 1, mainMap, 0, look, "{None}", r, mainMap);
            if (hovered && !tooltipShown_) {
                tooltipShown_ = true;
                ShowToolTip(things, {Localize("strGoToSeaTradeBox")}, true, view);
            }
        }
    }
}
