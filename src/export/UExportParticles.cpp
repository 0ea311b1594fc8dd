/*
 * Moves the map's particle engines and adds their visible particles to the frame's list of things.
 * ExportParticles runs expBody inside GuardedOnce, and expBody updates an engine before drawing
 * it, so the pictures show the new positions; only held lane traffic is drawn without an update.
 * Plain particles go through expDrawPlain, while expLanes passes each vehicle's own UID, which is
 * what the mouse test compares. The step number is shared by reference with the guard.
 */
#include "export/UExportParticles.h"

#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameSimParticles.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"

namespace TGameSimExport {
namespace {

constexpr const char* expWhere = "TGameSim.ExportParticles";
// The facing of the general particles and the clouds: their pictures have
// one direction.
constexpr int32_t expFacing = 225;
constexpr int32_t expLaneMinZoom = 50;

struct TExportParticlesState {
    std::string Failure;
};

// Truncates toward zero: 12.9 becomes 12 and -0.7 becomes 0.
int32_t expTrunc(float v) {
    return static_cast<int32_t>(v);
}

// The plain elements of an engine's particles in view.
void expDrawPlain(TExportFrame& frame, const TParticleEngine& engine, int32_t mapUID) {
    for (int32_t i = 0; i < engine.Count(); ++i) {
        const TParticle& p = *engine.Get(i);
        if (p.OutOfView) continue;
        TGameElt* e = AddPlainGME(frame.Things, expTrunc(p.X), expTrunc(p.Y), 255, 255, 255, 255,
                                  mapUID, p.FrameInCycle, p.Depth, p.GetPicture());
        if (e) e->Heading = expFacing;
    }
}

void expLanes(TExportFrame& frame, TOrbLanes& lanes, int32_t mapUID) {
    TGameSim& g = frame.Sim;
    const int32_t hovered = g.MouseOverUID;
    // The search stops at the first match. A hovered UID of -1 matches nothing, so a particle that
    // itself carries -1 cannot hold the traffic.
    bool vehicleHovered = false;
    for (int32_t i = 0; i < lanes.Engine.Count() && !vehicleHovered; ++i)
        vehicleHovered = hovered != -1 && lanes.Engine.Get(i)->UID == hovered;
    // A vehicle under the mouse holds the whole traffic, so its texts can
    // be read.
    if (!vehicleHovered) lanes.Update(g, frame.View);
    for (int32_t i = 0; i < lanes.Engine.Count(); ++i) {
        const TParticle& p = *lanes.Engine.Get(i);
        if (p.OutOfView) continue;
        AddGME(frame.Things, expTrunc(p.X), expTrunc(p.Y), p.UID, 255, 255, 255, 255, true,
               p.FrameInCycle, mapUID, p.Depth, mapUID, p.Heading, p.GetPicture(), "{None}", mapUID,
               mapUID);
        // Particles out of view were skipped above, so a hovered vehicle outside the view still
        // holds the traffic but gets no tooltip.
        if (hovered == -1 || p.UID != hovered) continue;
        std::vector<std::string> lines{p.Text1};
        if (!p.Text2.empty()) lines.push_back(p.Text2);
        ShowToolTip(frame.Things, lines, false, frame.View);
    }
}

void expBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    TGameParticles& particles = GameParticles(g);
    const int32_t mapUID = ScreenUID(fnMainMap);
    step = 10;
    particles.General.Update(frame.View);
    expDrawPlain(frame, particles.General, mapUID);
    if (!GameStates().IsInAnyLever()) return;
    step = 20;
    if (GameStates().IsWeather() && g.Weather) {
        UpdateWeatherParticles(*g.Weather, particles.Weather, frame.View);
        expDrawPlain(frame, particles.Weather, mapUID);
    }
    step = 30;
    // At a zoom of exactly 50 nothing is drawn, and because expLanes also does the updating, the
    // lanes do not move either.
    if (Settings().rulCommerceMode >= 2 && frame.View.Zoom > expLaneMinZoom && particles.Lanes)
        expLanes(frame, *particles.Lanes, mapUID);
}

}  // namespace

void ExportParticles(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce(expWhere, plat::Global<TExportParticlesState>().Failure, step,
                [&] { expBody(frame, step); });
}

}  // namespace TGameSimExport
