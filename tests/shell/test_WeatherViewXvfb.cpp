// The weather view as a person turns it on and off on a virtual display:
// the demo game continued under the screen-file windows, the top bar's
// weather button pressed: clouds drift over the map in the weather
// pictures' own colours; pressed again, they are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "shell/DemoGameWindow.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"

namespace {

constexpr const char* wvGame = "Demo/Demo~KSH.trn";
constexpr int32_t wvStWeather = 11;
// The clouds' colours of the manifest, one a weather (fair, mud, snow,
// frozen, blizzard).
constexpr uint32_t wvCloudColours[] = {0xF0F0F0, 0x8C7A5A, 0xDCE8F4, 0xA0C8E8, 0x6A7C94};

bool wvIsButton(const xscreen::TDumpedPart& p) {
    return p.Picture.rfind("BtnWeatherView", 0) == 0;
}

// The window's pixels in a cloud's colour.
int64_t wvCloudPixels(const xscreen::TShot& shot, const xscreen::TPlace& place) {
    int64_t n = 0;
    for (int32_t y = 0; y < place.Height; ++y)
        for (int32_t x = 0; x < place.Width; ++x) {
            const uint32_t c = shot.At(place.X + x, place.Y + y);
            n += std::any_of(std::begin(wvCloudColours), std::end(wvCloudColours),
                             [c](uint32_t cloud) { return xscreen::ColoursNear(c, cloud, 6); });
        }
    return n;
}

class WeatherViewXvfb : public xscreen::DemoGameWindow {};

TEST_F(WeatherViewXvfb, TheBarsButtonBringsTheCloudsAndTakesThemAway) {
    ASSERT_TRUE(ContinueScreenFiles(wvGame)) << run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        return t.MapRegions > 0 && std::any_of(t.Parts.begin(), t.Parts.end(), wvIsButton);
    })) << run.Why;
    EXPECT_FALSE(tree.StateActive(wvStWeather));
    const xscreen::TDumpedPart button =
        *std::find_if(tree.Parts.begin(), tree.Parts.end(), wvIsButton);
    const int32_t x = button.X + button.Width / 2, y = button.Y + button.Height / 2;
    // The screen before: what already shows in the clouds' colours (the
    // map's own pictures) while the pointer rests on the button.
    ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + x, place.Y + y));
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, 2000)) << run.Why;
    const int64_t before = wvCloudPixels(shot, place);
    // The button in its hover look, the manifest's flat colour at (2, 2).
    EXPECT_TRUE(
        xscreen::ColoursNear(shot.At(place.X + button.X + 2, place.Y + button.Y + 2), 0x5A84A8, 8))
        << std::hex << shot.At(place.X + button.X + 2, place.Y + button.Y + 2);

    const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
    ASSERT_TRUE(xscreen::PressAt(run, folder(), place, x, y, held)) << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(
        run, folder(), tree,
        [](const xscreen::TWidgetTree& t) { return t.StateActive(wvStWeather); }))
        << run.Why << "; " << xscreen::TreeState(tree);
    // A cloud drifts, so the screen never rests: two shots 500 ms apart
    // may differ by a cloud's path; one of them shows a cloud.
    ASSERT_TRUE(run.WaitForScreen(
        shot, std::chrono::seconds(60),
        [&](const xscreen::TShot& s) { return wvCloudPixels(s, place) > before + 40; }, 20000))
        << run.Why << "; " << before << " pixels in the clouds' colours before";
    shot.SavePng(xscreen::ShotFolder() + "/weatherview-clouds.png");

    ASSERT_TRUE(xscreen::PressAt(run, folder(), place, x, y, held)) << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(
        run, folder(), tree,
        [](const xscreen::TWidgetTree& t) { return !t.StateActive(wvStWeather); }))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(run.WaitForScreen(
        shot, std::chrono::seconds(60),
        [&](const xscreen::TShot& s) { return wvCloudPixels(s, place) <= before; }, 2000))
        << run.Why;
}

}  // namespace
