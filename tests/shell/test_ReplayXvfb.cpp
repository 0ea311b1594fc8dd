// The replay of a hosted turn in the program's window on a virtual display,
// as a person watches it: the Keshan player's replay of the demo's hosted
// turn (the fixture tests/fixtures/replay keeps, hosted with "inoReplay")
// in the game's folder, the main menu's Replay, the file picker's line of
// that replay, then played: it opens on the Keshan capital with its
// regions drawn, the first day shows at the clock's frame 20 and the view
// goes to that day's battle, and stepping back past day 0 with the control
// panel holds the replay at day 0 with nothing of it lost.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "factionmods/UBattleSummary.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "shell/ModuleOverlay.h"
#include "shell/UGameStates.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

// The file picker's picture (480 x 360) centred in the 1280 x 720 window;
// its first line at (24, 48) on it.
constexpr int32_t rpxLineX = (1280 - 480) / 2 + 24, rpxLineY = (720 - 360) / 2 + 48;

// A region of the demo's map as its definition file gives it: its map
// point (the corner of its picture) and its picture.
struct TRpxRegion {
    int32_t X = 0, Y = 0;
    std::string Bitmap;
};

std::string rpxKey(const std::string& text, const std::string& key) {
    for (const std::string& line : plat::splitLines(text)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = line.substr(0, eq);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (name != key) continue;
        size_t from = eq + 1;
        while (from < line.size() && line[from] == ' ') ++from;
        return line.substr(from);
    }
    return {};
}

bool rpxRegion(const std::string& folder, int32_t uid, TRpxRegion& out) {
    const std::string prefix = std::to_string(uid);
    for (const auto& e : std::filesystem::directory_iterator(folder + "Zyv/GameData/Regions")) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() ||
            std::isdigit(static_cast<unsigned char>(name[prefix.size()])))
            continue;
        std::string text;
        if (!plat::readFile(e.path().string(), text)) return false;
        out.X = std::atoi(rpxKey(text, "x").c_str());
        out.Y = std::atoi(rpxKey(text, "y").c_str());
        out.Bitmap = rpxKey(text, "Bitmap");
        return true;
    }
    return false;
}

// The map point at the centre of the view.
int32_t rpxCentreX(const xscreen::TWidgetTree& t) {
    return -t.ViewX + t.ViewWidth * 50 / std::max(t.Zoom, 1);
}
int32_t rpxCentreY(const xscreen::TWidgetTree& t) {
    return -t.ViewY + t.ViewHeight * 50 / std::max(t.Zoom, 1);
}

struct TRpxSurfaceDrop {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using TRpxSurface = std::unique_ptr<SDL_Surface, TRpxSurfaceDrop>;

// How many points of the land region's picture (its winter one in the
// snow the day recorded), of a grid around the view's centre, the window
// shows in the picture's own colour (groups, flags and cityscapes may
// cover a few; points off the picture do not count).
int32_t rpxPictureShown(const std::string& folder, const TRpxRegion& region, int32_t weather,
                        const xscreen::TWidgetTree& t, const xscreen::TPlace& place,
                        const xscreen::TShot& shot) {
    const std::string name = (weather >= 2 && weather <= 4 ? "Winter_" : "") + region.Bitmap;
    TRpxSurface raw(IMG_Load((folder + "Zyv/Graphics/Regions/" + name).c_str()));
    if (!raw) return -1;
    TRpxSurface picture(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!picture || t.Zoom != 100) return -1;
    int32_t shown = 0;
    constexpr int32_t grid[] = {-200, -150, -100, -50, 50, 100, 150, 200};
    for (const int32_t dx : grid)
        for (const int32_t dy : grid) {
            const int32_t mx = rpxCentreX(t) + dx, my = rpxCentreY(t) + dy;
            const int32_t px = mx - region.X, py = my - region.Y;
            if (px < 0 || py < 0 || px >= picture->w || py >= picture->h) continue;
            const auto* p =
                static_cast<const uint8_t*>(picture->pixels) + py * picture->pitch + px * 4;
            const uint32_t colour = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            const int32_t sx = place.X + mx + t.ViewX, sy = place.Y + my + t.ViewY;
            shown += xscreen::ColoursNear(shot.At(sx, sy) & 0xFFFFFF, colour, 4) ? 1 : 0;
        }
    return shown;
}

// The weather the snapshot shown at position p recorded in the region.
int32_t rpxWeather(const TReplay& replay, int32_t p, int32_t region) {
    const TReplayItem* item = p <= 0 ? &replay.BaseItem : replay.Get(p - 1);
    for (const TRpRegion& rec : item ? item->Regions : replay.BaseItem.Regions)
        if (rec.Region == region) return rec.Weather;
    return 0;
}

// The screen-file windows with replays on and the view centred on each
// day's battle; the replay of the demo's hosted turn in the game's folder.
void replayPrepare(const std::string& folder) {
    xscreen::WriteScreenFileOptions(folder);
    const std::string options = folder + "Zyv/Settings/General.opt";
    std::string base;
    plat::readFile(options, base);
    plat::writeFile(
        options, orbtest::MergeOptionText(base, "inoReplay = 1\r\nReplayCenterOnBattle = 1\r\n"));
    ASSERT_TRUE(plat::copyFile(orbtest::fixture("replay/Replay_KSH.rpl"),
                               folder + "Zyv/Saves/Demo/Replay_KSH.rpl", true));
}

// The region whose battle the view shows at position p: the first battle
// in region order of the last day up to p that fought one; -1 (the view
// stays where the replay opened) when none did.
int32_t rpxBattleShown(const TReplay& replay, int32_t p) {
    for (int32_t day = p; day >= 1; --day) {
        const TReplayItem* item = replay.Get(day - 1);
        if (!item || item->Summaries.empty()) continue;
        int32_t first = -1;
        for (const auto& b : item->Summaries)
            if (first == -1 || b->Rows[bsrRegion] < first) first = b->Rows[bsrRegion];
        return first;
    }
    return -1;
}

TEST(ReplayXvfb, TheHostedTurnChosenPlayedAndHeldAtDayZero) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    TReplay replay(nullptr);
    ASSERT_TRUE(replay.Load(orbtest::fixture("replay/Replay_KSH.rpl")));
    ASSERT_GE(rpxBattleShown(replay, replay.Count()), 0) << "the replay fought no battle";
    xscreen::TWidgetCheck check;
    ASSERT_TRUE(check.Start(replayPrepare)) << check.Run.Why;
    xscreen::TWindowRun& run = check.Run;
    const xscreen::TPlace& place = check.Place;
    const std::string& dump = check.Folder();
    xscreen::TWidgetTree tree;
    const auto state = [](int32_t s) {
        return [s](const xscreen::TWidgetTree& t) { return t.StateActive(s); };
    };
    const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };

    // Replay on the main menu: the file picker lists the turn's replay.
    int32_t x = 0, y = 0;
    ASSERT_TRUE(
        xscreen::ScreenButtonCentre(run.Folder(), "MainMenu@1280.fte", "Replay", place, x, y));
    ASSERT_TRUE(xscreen::PressAt(run, dump, place, x, y, held)) << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, state(stFilePick))) << run.Why;
    // Its line: the replay shown paused at day 0, on the Keshan capital the
    // replay opens on, its regions drawn.
    ASSERT_TRUE(xscreen::PressAt(run, dump, place, rpxLineX + 40, rpxLineY + 14, state(stReplay)))
        << run.Why;
    const auto centredOn = [](int32_t mx, int32_t my) {
        return [mx, my](const xscreen::TWidgetTree& t) {
            return std::abs(rpxCentreX(t) - mx) <= 1 && std::abs(rpxCentreY(t) - my) <= 1;
        };
    };
    const auto viewText = [](const xscreen::TWidgetTree& t) {
        return "view centre " + std::to_string(rpxCentreX(t)) + "," +
               std::to_string(rpxCentreY(t)) + " at zoom " + std::to_string(t.Zoom) +
               ", regions drawn " + std::to_string(t.MapRegions);
    };
    const auto opened = centredOn(replay.Infos.ViewX, replay.Infos.ViewY);
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree,
                                     [&](const xscreen::TWidgetTree& t) {
                                         return t.ReplayShown && t.MapRegions > 0 && opened(t);
                                     }))
        << run.Why << "; shown " << tree.ReplayShown << ", " << viewText(tree) << "; "
        << xscreen::TreeState(tree);
    EXPECT_EQ(tree.ReplayDay, 0);
    EXPECT_EQ(tree.ReplayFrame, 0);
    EXPECT_EQ(tree.ReplayMode, 0);
    int32_t capital = -1;
    for (const TRpRegion& rec : replay.BaseItem.Regions)
        if (rec.Capital && rec.Owner == replay.Infos.Faction && capital == -1) capital = rec.Region;
    TRpxRegion region;
    ASSERT_TRUE(rpxRegion(run.Folder(), capital, region)) << "region " << capital;
    // The pointer off the capital (a hovered region is drawn highlighted),
    // where the keys below are pressed.
    ASSERT_TRUE(run.Key(place, 40, 40, "Shift_L"));
    const int32_t capitalWeather = rpxWeather(replay, 0, capital);
    check.Shot = xscreen::TShot();
    EXPECT_TRUE(run.WaitForScreen(check.Shot, std::chrono::seconds(60),
                                  [&](const xscreen::TShot& s) {
                                      return rpxPictureShown(run.Folder(), region, capitalWeather,
                                                             tree, place, s) >= 6;
                                  }))
        << run.Why << "; the capital's picture " << region.Bitmap << " not shown";
    check.SaveShot("replay-day0");

    // Space plays it: every tree before the clock's frame 20 shows day 0,
    // the first from frame 20 day 1.
    ASSERT_TRUE(run.Key(place, 40, 40, "space"));
    std::string seen;
    const bool played = xscreen::WaitForTree(run, dump, tree, [&](const xscreen::TWidgetTree& t) {
        seen += " " + std::to_string(t.ReplayFrame) + ":" + std::to_string(t.ReplayDay);
        if (t.ReplayFrame < 20) {
            EXPECT_EQ(t.ReplayDay, 0) << "frame " << t.ReplayFrame;
        }
        return t.ReplayFrame >= 20;
    });
    ASSERT_TRUE(played) << run.Why << seen;
    EXPECT_EQ(tree.ReplayMode, 1);
    EXPECT_EQ(tree.ReplayDay, tree.ReplayFrame / 20) << seen;
    // Paused, then the control panel's step back, again and again past
    // day 0: held at day 0, the replay and its map still there.
    ASSERT_TRUE(run.Key(place, 40, 40, "space"));
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [](const xscreen::TWidgetTree& t) {
        return t.ReplayMode == 0;
    })) << run.Why;
    // The view went to the battle of the last day shown that fought one,
    // at the map point its summary recorded (the battle region's own),
    // that region's picture drawn around it.
    const int32_t battle = rpxBattleShown(replay, tree.ReplayDay);
    ASSERT_GE(battle, 0) << "no battle by day " << tree.ReplayDay;
    ASSERT_TRUE(rpxRegion(run.Folder(), battle, region)) << "region " << battle;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, centredOn(region.X, region.Y)))
        << run.Why << "; day " << tree.ReplayDay << ", battle in region " << battle << " at "
        << region.X << "," << region.Y << ", " << viewText(tree);
    EXPECT_GT(tree.MapRegions, 0);
    const int32_t battleWeather = rpxWeather(replay, tree.ReplayDay, battle);
    EXPECT_TRUE(run.WaitForScreen(check.Shot, std::chrono::seconds(60),
                                  [&](const xscreen::TShot& s) {
                                      return rpxPictureShown(run.Folder(), region, battleWeather,
                                                             tree, place, s) >= 6;
                                  }))
        << run.Why << "; the battle region's picture " << region.Bitmap << " not shown";
    check.SaveShot("replay-day1");
    // Each press steps one day back; at day 0 the button is gone, and a
    // press where it was changes nothing.
    xscreen::TDumpedPart back;
    for (int32_t step = 0; step < 40; ++step) {
        const xscreen::TDumpedPart* shown = nullptr;
        for (const xscreen::TDumpedPart& p : tree.Parts)
            if (p.Picture == "RpRewindN.png" || p.Picture == "RpRewindH.png") shown = &p;
        if (!shown) break;
        back = *shown;
        const int32_t before = tree.ReplayDay;
        ASSERT_TRUE(xscreen::PressAt(run, dump, place, back.X + back.Width / 2,
                                     back.Y + back.Height / 2, held))
            << run.Why;
        ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [&](const xscreen::TWidgetTree& t) {
            return t.ReplayDay == before - 1 || t.ReplayDay == 0;
        })) << run.Why;
    }
    ASSERT_GT(back.Width, 0) << "the control panel showed no step back";
    ASSERT_TRUE(
        xscreen::PressAt(run, dump, place, back.X + back.Width / 2, back.Y + back.Height / 2, held))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [](const xscreen::TWidgetTree& t) {
        return t.ReplayDay == 0;
    })) << run.Why;
    EXPECT_TRUE(tree.ReplayShown);
    EXPECT_TRUE(tree.StateActive(stReplay));
    EXPECT_EQ(tree.ReplayFrame, 0);
    ASSERT_TRUE(run.WaitForScreen(check.Shot, std::chrono::seconds(60))) << run.Why;
    check.SaveShot("replay-held-at-day0");
    // Played again from there: day 1 comes back.
    ASSERT_TRUE(run.Key(place, 40, 40, "space"));
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [](const xscreen::TWidgetTree& t) {
        return t.ReplayDay >= 1;
    })) << run.Why;
    EXPECT_EQ(run.MainLog().find("[Critical"), std::string::npos);
    EXPECT_EQ(run.MainLog().find("has no point"), std::string::npos) << "a screen lacks a point";
    EXPECT_TRUE(check.Stop());
}

}  // namespace
