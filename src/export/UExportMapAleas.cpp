// The map hazards of the older screens.
#include "export/UExportMapAleas.h"

#include <functional>
#include <string>
#include <vector>

#include "export/UExportRegionIndics.h"
#include "export/UExportSteps.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UPresentationRandom.h"
#include "game/UGameSim.h"
#include "game/UMapAleas.h"
#include "gamedb/UMapAleaDef.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace TGameSimExport {
namespace {

// Draws the map hazards once per run. ExportMapAleas calls aleasBody through GuardedOnce; the body
// walks the hazards and, for each, the regions malRegions returns. An icon must pass the
// visibility, activity and weather tests before the current region can add tooltip text or a
// sound. Tooltip text gathers over the whole walk and is shown once at its end. TMapAleaStepState
// outlives the frame: its visible table is refilled on a run that draws, while the frame of the
// last sound and the two hooks carry over.
constexpr const char* malWhere = "TGameSim.ExportMapAleas";
constexpr int32_t malSlotStep = 36;
constexpr int32_t malDepth = 3;
constexpr int32_t malKind = 17;

struct TMapAleaStepState {
    std::string Failure;
    // The frame counter when a hazard's sound last played.
    int64_t LastSoundFrame = 0;
    // Per region of the map: whether it is in this frame's visible list,
    // made once a frame from that list (which the map rebuilds when the view
    // changes) so each hazard's regions are answered without a search.
    std::vector<uint8_t> Visible;
    std::function<int32_t()> Roll;
    std::function<void(int32_t)> Play;
};
TMapAleaStepState& malState() {
    return plat::Global<TMapAleaStepState>();
}

int32_t malRoll() {
    TMapAleaStepState& s = malState();
    return s.Roll ? s.Roll() : PresentationDice(10000);
}

void malPlay(int32_t sound) {
    TMapAleaStepState& s = malState();
    if (s.Play)
        s.Play(sound);
    else
        PlayMediaSoundByIndex(sound);
}

// The regions of a hazard's area in its order; every region of the map
// for a negative area.
std::vector<int32_t> malRegions(int32_t areaUID) {
    // An area UID that Areas() does not know gives an empty list, so its hazard is drawn nowhere.
    std::vector<int32_t> out;
    if (areaUID < 0) {
        for (int32_t r = 0; r < RegionDefs().Count(); ++r) out.push_back(r);
        return out;
    }
    if (const TArea* area = Areas().Get(areaUID))
        for (int32_t i = 0; i < area->Count(); ++i) out.push_back(area->Items(i));
    return out;
}

void aleasBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    if (frame.View.Zoom < 40 || GameStates().IsReplay() || !g.MapAleas) return;
    TMapAleaStepState& state = malState();
    state.Visible.assign(static_cast<size_t>(RegionDefs().Count()), 0);
    for (const int32_t r : g.VisibleRegions)
        if (r >= 0 && r < RegionDefs().Count()) state.Visible[static_cast<size_t>(r)] = 1;
    const TSettings& s = Settings();
    const int32_t mapUID = ScreenUID(fnMainMap);
    const int64_t frameNo = frame.View.FrameCount;
    std::vector<int32_t> stacked(static_cast<size_t>(RegionDefs().Count()), 0);
    std::string tip;
    int32_t counted = 0;
    for (int32_t h = 0; h < g.MapAleas->Count(); ++h) {
        // step belongs to ExportMapAleas, so it still holds the index of the hazard at work if the
        // body throws.
        step = h;
        const TMapAlea* alea = g.MapAleas->Get(h);
        const TMapAleaDef* def = alea && alea->Active ? alea->GetDef() : nullptr;
        // Without an icon the hazard is skipped whole, so it gives no tooltip text and no sound
        // either.
        if (!def || def->Region_Icon.empty() || def->Region_Icon == "nothingbitmap") continue;
        const std::string tipKey = plat::trim(def->Region_Tooltip);
        const bool hasTip = !tipKey.empty() && !plat::sameText(tipKey, "NULL");
        for (const int32_t region : malRegions(alea->AreaUID)) {
            if (region < 0 || region >= static_cast<int32_t>(state.Visible.size()) ||
                !state.Visible[static_cast<size_t>(region)] || !alea->IsActiveIn(region))
                continue;
            // Without a weather object the region counts as weather 0. Both bounds are inclusive
            // and -1 switches one off: with 2 and 4, weather 4 passes and 5 is skipped.
            const int32_t weather = g.Weather ? g.Weather->GetWeather(region) : 0;
            if ((def->MinWeather != -1 && weather < def->MinWeather) ||
                (def->MaxWeather != -1 && weather > def->MaxWeather))
                continue;
            int32_t x = 0, y = 0;
            g.GetCoo(g.PlayerFaction, region, malKind, x, y);
            // After the region's indicators of the same slot this frame, then
            // after the hazards already drawn there; slot -1 never stacks.
            const int32_t slot = g.GetIndicatorSlot(g.PlayerFaction, region, malKind, 0);
            // With two indicators in the slot and one hazard already drawn, the next icon moves 36
            // * (2 + 1) = 108 along x.
            if (slot >= 0)
                x += malSlotStep * (IndicatorsInSlot(region, slot, frame.View.FrameCount) +
                                    stacked[static_cast<size_t>(region)]++);
            if (!hasTip)
                AddPlainGME(frame.Things, x, y, 255, 255, 255, 255, mapUID, -1, malDepth,
                            def->Region_Icon);
            else
                AddGME(frame.Things, x, y, g.MapAleaSlotUID, 255, 255, 255, 255, true, -1, mapUID,
                       malDepth, region, 225, def->Region_Icon, "{None}", region, mapUID);
            if (region != g.CurRegion) continue;
            // Hazards with a tooltip share one slot UID, so the CurRegion test above decides whose
            // text is gathered. The check against -1 keeps an unset slot from matching an empty
            // mouse UID.
            if (hasTip && g.MouseOverUID == g.MapAleaSlotUID && g.MapAleaSlotUID != -1) {
                ++counted;
                tip += Localize(tipKey) + "\xA7\xA7";
            }
            // The cursor need not rest on the icon. Playing sets LastSoundFrame to this frame, so
            // with a delay of 0 or more no second hazard sounds in it.
            if (def->Sound_Over != -1 && g.HoverCount > s.aleaMinDelayMouseOver &&
                state.LastSoundFrame + s.aleaMinDelayBetweenSounds < frameNo) {
                // With SoundProba_Over at 500 the rare sound needs a roll of at most 50; failing
                // that, a new roll of at most 500 plays the ordinary one. A value under 10 divides
                // to 0, which rolls starting at 1 do not reach.
                if (malRoll() <= def->SoundProba_Over / 10) {
                    malPlay(def->SoundRare_Over);
                    state.LastSoundFrame = frameNo;
                } else if (malRoll() <= def->SoundProba_Over) {
                    malPlay(def->Sound_Over);
                    state.LastSoundFrame = frameNo;
                }
            }
        }
    }
    if (counted == 0) return;
    if (counted >= 2) tip = Localize("MapAlea_TooltipTitle") + tip;
    ShowToolTip(frame.Things, {tip}, false, frame.View);
}

}  // namespace

void ExportMapAleas(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce(malWhere, malState().Failure, step, [&] { aleasBody(frame, step); });
}

void SetMapAleaSoundHooks(std::function<int32_t()> roll, std::function<void(int32_t)> play) {
    malState().Roll = std::move(roll);
    malState().Play = std::move(play);
}

}  // namespace TGameSimExport
