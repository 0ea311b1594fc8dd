/*
 * Keeps one set of particle engines for the current game and feeds them with map marks and weather
 * clouds. GameParticles hands out the set; the other two functions work on whichever engine the
 * caller passes. Random places come from the presentation dice.
 */
#include "shell/UGameSimParticles.h"

#include <algorithm>
#include <utility>

#include "foundation/UGlobProc.h"
#include "foundation/UPresentationRandom.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

struct TGameParticlesSlot {
    std::unique_ptr<TGameParticles> Particles;
};

// Shifts the roll down by one to serve as an offset from 0; an empty range gives 0 without
// rolling.
int32_t gspRandom(int32_t n) {
    return n > 0 ? PresentationDice(n) - 1 : 0;
}

}  // namespace

TGameParticles& GameParticles(const TGameSim& sim) {
    std::unique_ptr<TGameParticles>& slot = plat::Global<TGameParticlesSlot>().Particles;
    const int32_t regions = RegionDefs().Count();
    // A change of game or region count replaces the whole set, particles included, so references
    // from an earlier call no longer hold.
    if (!slot || slot->Game != &sim || slot->Regions != regions) {
        slot = std::make_unique<TGameParticles>();
        slot->Game = &sim;
        slot->Regions = regions;
        slot->Lanes = std::make_unique<TOrbLanes>(regions, GameLanesVisibleLimit);
    }
    return *slot;
}

TParticle* SpawnMapParticle(TParticleEngine& engine, int32_t defUID, int32_t depth, int32_t x,
                            int32_t y, int32_t low, int32_t high) {
    if (high < low) std::swap(low, high);
    // Both ends count: -5 to 5 spans 11 values.
    const int32_t span = high - low + 1;
    const int32_t px = x + low + gspRandom(span);
    const int32_t py = y + low + gspRandom(span);
    const TSettings& s = Settings();
    TParticle* mark =
        engine.SpawnParticle(defUID, depth, s.sysGameSimHeight, s.sysGameSimWidth, py, px, -1);
    if (!mark) return nullptr;
    // Written again after the spawn, so a computed -1 stays a place.
    mark->X = static_cast<float>(px);
    mark->Y = static_cast<float>(py);
    return mark;
}

void UpdateWeatherParticles(const TWeather& weather, TParticleEngine& engine,
                            const TRenderInfos& view) {
    // Set first, since the removal and spawn checks below depend on this limit.
    engine.VisibleLimit = weather.ParticleLimit;
    engine.Update(view);
    const TRegionDefs& map = RegionDefs();
    if (view.FrameCount % WeatherRefreshPeriod == 0 && map.Count() > 0) {
        for (int32_t i = 0; i < engine.Count(); ++i) {
            TParticle& p = *engine.Get(i);
            if (p.OutOfView) continue;
            const int32_t region = map.GetRegionAtPoint(RoundHalfEven(p.X), RoundHalfEven(p.Y));
            if (region < 0) continue;
            // Keeps the weather value within the picture slots.
            const int32_t slot = std::clamp(weather.GetWeather(region), 0, ParticleImageSlots - 1);
            if (slot != p.ImageSlot) p.ImageSlot = slot;
        }
    }
    // Frees at most one cloud a frame: with a limit of 10, from 21 in view. A negative limit skips
    // this.
    if (engine.VisibleLimit >= 0 && engine.CountVisible() > 2 * engine.VisibleLimit)
        engine.RemoveOne(false);
    if (!engine.CanSpawn()) return;
    if (engine.Count() >= WeatherEngineCap) engine.RemoveOne(true);
    const TSettings& s = Settings();
    const TViewRect rect = view.GetViewRect();
    int32_t x = rect.Left + gspRandom(view.Width);
    int32_t y = rect.Top + gspRandom(view.Height);
    // One coordinate off the map discards both, asking the engine for a random place.
    if (x < 0 || x > s.sysGameSimWidth || y < 0 || y > s.sysGameSimHeight) x = y = -1;
    TParticle* cloud = engine.SpawnParticle(WeatherParticleDef, WeatherParticleDepth,
                                            s.sysGameSimHeight, s.sysGameSimWidth, y, x, -1);
    if (!cloud) return;
    cloud->SetTrajectory(SharedDrift());
    cloud->Heading = 0;
    cloud->Speed = 1.0f;
}
