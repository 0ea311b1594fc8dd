// The demo game's map layers as a person sees them on a virtual display:
// the tooltip of a region and of a structure under the pointer, the
// overlay filters 1, 2 and 8 chosen by their keys, and the placement tint
// of a unit type chosen for recruitment, each checked at points where the
// region's generated picture is flat.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scengen/DemoMedia.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* layersGame = "Demo/Demo~KSH.trn";

int32_t layersChannel(uint32_t c, int shift) {
    return int32_t((c >> shift) & 0xFF);
}

// The screen's 0xRRGGBB of a mark (0xRRGGBBAA) laid over a picture's
// 0xRRGGBB, as the renderer blends a shape of that colour.
uint32_t layersBlend(uint32_t under, uint32_t mark) {
    const int32_t a = int32_t(mark & 0xFF);
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t top = layersChannel(mark, shift + 8), below = layersChannel(under, shift);
        out |= uint32_t((top * a + below * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

// A point of a region where the map showed a flat area of its picture
// before any overlay (the picture's fill, darkened where the fog lies):
// x, y in the window, the colour seen there.
struct TLayersPoint {
    int32_t X = 0, Y = 0;
    uint32_t Fill = 0;
};
struct TLayersRegion {
    xscreen::TDumpedRegion Region;
    // 1 when the points show the winter fill of the terrain, 0 the summer
    // one, -1 neither (fogged).
    int32_t Winter = -1;
    std::vector<TLayersPoint> Points;
};

// The flat points of every region in view: a grid over its box, kept
// where the shot shows one colour over the point and the pixels 1 and 3
// away on each side (no pattern dot, edge, structure, stack or label),
// and, given a second shot, the same colour there (nothing moving or
// pulsing over it).
std::vector<TLayersRegion> layersFlatPoints(const xscreen::TWidgetTree& tree,
                                            const xscreen::TShot& shot,
                                            const xscreen::TPlace& place,
                                            const xscreen::TShot* again = nullptr) {
    std::vector<TLayersRegion> out;
    for (const xscreen::TDumpedRegion& r : tree.Regions) {
        TLayersRegion found{r, -1, {}};
        for (int32_t i = 1; i < 8; ++i)
            for (int32_t j = 1; j < 8; ++j) {
                const int32_t x = r.X + r.Width * i / 8, y = r.Y + r.Height * j / 8;
                // Inside the window, below the bar along the top.
                if (x < 8 || y < 50 || x >= place.Width - 8 || y >= place.Height - 8) continue;
                const uint32_t seen = shot.At(place.X + x, place.Y + y);
                bool flat = true;
                for (const int32_t d : {-3, -1, 1, 3})
                    flat = flat && shot.At(place.X + x + d, place.Y + y) == seen &&
                           shot.At(place.X + x, place.Y + y + d) == seen;
                if (!flat || (again && again->At(place.X + x, place.Y + y) != seen)) continue;
                found.Points.push_back({x, y, seen});
                for (const bool winter : {false, true})
                    if (seen == scengen::RegionFillColour(r.Terrain, winter)) found.Winter = winter;
            }
        if (found.Points.size() >= 4) out.push_back(std::move(found));
    }
    return out;
}

// Of the region's points that no screen-file window or its buttons cover
// in the tree (a filter's key or the military lever's second page may
// open one over the map), how many there are and how many show the mark
// over their fill. Most of them must: a supply picture or a moving animal
// may cover a few.
struct TLayersTint {
    int32_t Seen = 0, Tinted = 0;
    bool Shown() const { return 2 * Tinted >= Seen; }
};
TLayersTint layersTint(const TLayersRegion& r, uint32_t mark, const xscreen::TShot& shot,
                       const xscreen::TPlace& place, const xscreen::TWidgetTree& over) {
    const auto inside = [](const TLayersPoint& p, int32_t x, int32_t y, int32_t w, int32_t h) {
        return p.X >= x && p.Y >= y && p.X < x + w && p.Y < y + h;
    };
    TLayersTint out;
    for (const TLayersPoint& p : r.Points) {
        if (std::any_of(
                over.Screens.begin(), over.Screens.end(),
                [&](const auto& sc) { return inside(p, sc.X, sc.Y, sc.Width, sc.Height); }) ||
            std::any_of(over.Parts.begin(), over.Parts.end(),
                        [&](const auto& pt) { return inside(p, pt.X, pt.Y, pt.Width, pt.Height); }))
            continue;
        ++out.Seen;
        out.Tinted += xscreen::ColoursNear(shot.At(place.X + p.X, place.Y + p.Y),
                                           layersBlend(p.Fill, mark), 3);
    }
    return out;
}

// The demo's options and data (Settings/General.opt, the factions' files).
constexpr uint32_t layersSupVLow = 0x3C5A9678;   // "colOvlSupVLow"
constexpr uint32_t layersSupLow = 0xD66030C8;    // "colOvlSupLow", alpha 200
constexpr uint32_t layersSupHigh = 0x48A850C8;   // "colOvlSupHigh", alpha 200
constexpr uint32_t layersCanBuild = 0x40B04878;  // "colEco_CanBeBuild"
constexpr uint32_t layersCanNot = 0xD0302878;    // "colEco_CanNotBeB"
constexpr uint32_t layersNoMoney = 0xD8B82878;   // "colEco_CanBuildNoMoney"
constexpr uint32_t layersFactions[] = {0xB04020, 0x2060B0, 0x608030, 0xC8B040};
constexpr int32_t layersMaxOpacity = 150;  // "ovlMaxFilterOpacity"
// The weather tints of filter 8: fair, mud, snow, harsh, very harsh.
constexpr uint32_t layersWeather[] = {0x91B968AF, 0xFAD88FAF, 0xF9F4E8AF, 0xFF6B39AF, 0xFF4A07AF};

bool layersIsFactionTint(uint32_t mark) {
    if (int32_t(mark & 0xFF) != layersMaxOpacity) return false;
    return std::find(std::begin(layersFactions), std::end(layersFactions), mark >> 8) !=
           std::end(layersFactions);
}

class MapLayersXvfb : public ::testing::Test {
protected:
    // Where the pointer rests between checks: on the bar along the top,
    // clear of the 5 pixels along the edge that scroll the map.
    static constexpr int32_t parkY = 20;
    orbtest::TempDir dump;
    xscreen::TWindowRun run;
    xscreen::TPlace place;
    xscreen::TWidgetTree tree;
    xscreen::TShot shot, earlier;

    void SetUp() override {
        if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
        ASSERT_TRUE(xscreen::ContinueScreenFileGame(run, dump.path(), layersGame, place))
            << run.Why;
    }

    bool waitTree(const std::function<bool(const xscreen::TWidgetTree&)>& condition,
                  const std::vector<std::string>& commands = {}) {
        if (!commands.empty() &&
            !xscreen::RequestWidgetTree(run, dump.path(), tree, std::chrono::seconds(60), commands))
            return false;
        return xscreen::WaitForTree(run, dump.path(), tree, condition);
    }

    // Shots until the condition holds (60 s): pulsing marks never settle
    // the screen, so no two equal shots are awaited here.
    bool waitShot(const std::function<bool(const xscreen::TShot&)>& condition) {
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < end) {
            if (xscreen::GrabRoot(run.Display(), shot) && condition(shot)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    // The pointer to a point of the window; the tree once the program
    // shows it there.
    bool pointTo(int32_t x, int32_t y) {
        if (!xscreen::PointerTo(run.Display(), place.X + x, place.Y + y)) return false;
        return waitTree(
            [&](const xscreen::TWidgetTree& t) { return t.CursorX == x && t.CursorY == y; });
    }

    // Two trees half a second apart show the same view (60 s).
    bool stillView() {
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < end) {
            if (!xscreen::RequestWidgetTree(run, dump.path(), tree, std::chrono::seconds(60)))
                return false;
            const int32_t x = tree.ViewX, y = tree.ViewY, zoom = tree.Zoom;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (!xscreen::RequestWidgetTree(run, dump.path(), tree, std::chrono::seconds(60)))
                return false;
            if (tree.ViewX == x && tree.ViewY == y && tree.Zoom == zoom) return true;
        }
        run.Why = "the view never came to rest";
        return false;
    }

    // Two shots half a second apart: earlier, then shot.
    bool stillShot() {
        if (!xscreen::GrabRoot(run.Display(), earlier)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return xscreen::GrabRoot(run.Display(), shot);
    }

    void save(const std::string& name) {
        shot.SavePng(xscreen::ShotFolder() + "/" + name + ".png");
    }
};

TEST_F(MapLayersXvfb, TooltipsFiltersAndTheRecruitmentTintShowOnTheMap) {
    if (IsSkipped() || HasFatalFailure()) return;
    // "R" (the next land stack) brings the view to the player's lands, and
    // the view glides there: the structures' places are taken once it
    // rests (on a slow machine a tree taken on the way shows them where
    // they no longer are).
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    ASSERT_TRUE(xscreen::SelectLandStackUntil(
        run, dump.path(), place, [](const xscreen::TWidgetTree& t) { return !t.Regions.empty(); },
        tree, 1))
        << run.Why;

    // A structure of the player's lands under the pointer: it is picked and
    // its own tooltip shows, naming it. The middle of a settlement's
    // picture is opaque (the generator's transparent style keeps only its
    // margin clear); one whose middle is clear of the bars, the panels and
    // the scrolling band is taken.
    const auto clear = [&](const xscreen::TDumpedStructure& s) {
        const int32_t x = s.X + s.Width / 2, y = s.Y + s.Height / 2;
        return s.Width > 0 && !s.Name.empty() && x > 12 && y > 60 && x < place.Width - 12 &&
               y < place.Height * 2 / 3;
    };
    waitTree([&](const xscreen::TWidgetTree& t) {
        return std::any_of(t.Structures.begin(), t.Structures.end(), clear);
    });
    const xscreen::TWidgetTree lands = tree;
    const auto structure = std::find_if(lands.Structures.begin(), lands.Structures.end(), clear);
    std::string drawn;
    for (const xscreen::TDumpedStructure& s : lands.Structures)
        drawn += " " + s.Picture + "(" + std::to_string(s.X) + "," + std::to_string(s.Y) + ")";
    ASSERT_NE(structure, lands.Structures.end())
        << "no named structure inside the window at " << lands.ViewX << "," << lands.ViewY
        << " zoom " << lands.Zoom << ":" << drawn;
    // A point of the picture's opaque block that no stack counter covers
    // (a stack of the town's garrison stands on it), the nearest to its
    // middle.
    int32_t hx = -1, hy = -1, best = 1 << 30;
    const int32_t mx = structure->Width / 6 + 2, my = structure->Height / 6 + 2;
    for (int32_t y = structure->Y + my; y < structure->Y + structure->Height - my; y += 2)
        for (int32_t x = structure->X + mx; x < structure->X + structure->Width - mx; x += 2) {
            const bool covered =
                std::any_of(lands.Stacks.begin(), lands.Stacks.end(), [&](const auto& st) {
                    return x >= st.X - 3 && x <= st.X + st.Width + 3 && y >= st.Y - 3 &&
                           y <= st.Y + st.Height + 3;
                });
            const int32_t dx = x - structure->X - structure->Width / 2,
                          dy = y - structure->Y - structure->Height / 2;
            if (!covered && dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                hx = x;
                hy = y;
            }
        }
    std::string stacks;
    for (const auto& st : lands.Stacks)
        stacks += " (" + std::to_string(st.X) + "," + std::to_string(st.Y) + " " +
                  std::to_string(st.Width) + "x" + std::to_string(st.Height) + ")";
    ASSERT_GE(hx, 0) << "stacks cover the whole of " << structure->Name << " (" << structure->X
                     << "," << structure->Y << " " << structure->Width << "x" << structure->Height
                     << "):" << stacks;
    ASSERT_TRUE(pointTo(hx, hy)) << run.Why;
    EXPECT_TRUE(waitTree([&](const xscreen::TWidgetTree& t) {
        return t.PickedUID == structure->UID && t.Tip.Shown &&
               t.Tip.Text.find(structure->Name) != std::string::npos;
    })) << run.Why
        << " (structure " << structure->UID << " " << structure->Name << " " << structure->Picture
        << " picked " << tree.PickedUID << ", " << tree.Tip.Text << ")";
    if (xscreen::GrabRoot(run.Display(), shot)) save("layers-structure-tip");

    // The pointer held on the window's bottom edge scrolls the map down
    // to the coast south of the player's lands, where land and sea meet
    // (Salt Bay begins at map row 2000).
    ASSERT_TRUE(
        xscreen::PointerTo(run.Display(), place.X + place.Width / 2, place.Y + place.Height - 2));
    ASSERT_TRUE(waitTree([](const xscreen::TWidgetTree& t) { return t.ViewY <= -1500; }))
        << run.Why << " (view at " << tree.ViewY << ")";
    ASSERT_TRUE(pointTo(place.Width / 2, parkY)) << run.Why;
    // The edge scroll speeds up frame by frame, so on a slow machine (the
    // sanitizers) it runs on to the map's end before the pointer leaves
    // the edge, where little land is left in view: the arrow keys, a fixed
    // step a press, each awaited, bring the view back to the coast.
    const auto atCoast = [](const xscreen::TWidgetTree& t) {
        return t.ViewY <= -1500 && t.ViewY > -1600;
    };
    ASSERT_TRUE(stillView()) << run.Why;
    for (int32_t press = 0; press < 60 && !atCoast(tree); ++press) {
        const int32_t y = tree.ViewY;
        ASSERT_TRUE(run.Key(place, place.Width / 2, parkY, y > -1500 ? "Down" : "Up"));
        ASSERT_TRUE(waitTree([&](const xscreen::TWidgetTree& t) { return t.ViewY != y; }))
            << run.Why << " (view at " << tree.ViewY << ")";
    }
    ASSERT_TRUE(atCoast(tree)) << "view at " << tree.ViewY;
    ASSERT_TRUE(waitTree([](const xscreen::TWidgetTree& t) {
        return t.Filter == 0 && !t.Regions.empty();
    })) << run.Why;
    // Pairs of shots until one shows flat points in three regions (60 s):
    // on a loaded machine a shot may catch a frame half drawn or a hint
    // coming over the map.
    std::vector<TLayersRegion> flat;
    for (const auto end = Clock::now() + std::chrono::seconds(60); Clock::now() < end;) {
        ASSERT_TRUE(stillView()) << run.Why;
        ASSERT_TRUE(stillShot()) << run.Why;
        flat = layersFlatPoints(tree, shot, place, &earlier);
        if (flat.size() >= 3) break;
    }
    save("layers-plain");
    std::string seen;
    for (const xscreen::TDumpedRegion& r : tree.Regions) {
        char probe[96];
        const int32_t px = std::clamp(r.X + r.Width / 2 + 12, 8, place.Width - 8),
                      py = std::clamp(r.Y + r.Height / 2 + 12, 50, place.Height - 8);
        std::snprintf(probe, sizeof probe, " shows %06X (fills %06X, %06X)",
                      shot.At(place.X + px, place.Y + py),
                      scengen::RegionFillColour(r.Terrain, false),
                      scengen::RegionFillColour(r.Terrain, true));
        seen += " " + r.Name + "(" + std::to_string(r.X) + "," + std::to_string(r.Y) + ")" + probe;
    }
    // What lay over the map then, and the shot before, for a check that
    // fails on a slow machine.
    std::string over;
    for (const xscreen::TDumpedScreen& sc : tree.Screens)
        over += " " + sc.Name + "(" + std::to_string(sc.X) + "," + std::to_string(sc.Y) + " " +
                std::to_string(sc.Width) + "x" + std::to_string(sc.Height) + ")";
    if (flat.size() < 3) earlier.SavePng(xscreen::ShotFolder() + "/layers-plain-earlier.png");
    ASSERT_GE(flat.size(), 3u) << "too few regions in the clear at zoom " << tree.Zoom
                               << "; in view:" << seen << "; windows:" << over;

    // A land region under the pointer: its tooltip names it.
    const auto land = std::find_if(flat.begin(), flat.end(), [](const TLayersRegion& r) {
        return !scengen::IsWaterTerrain(r.Region.Terrain);
    });
    ASSERT_NE(land, flat.end()) << "no land region in the clear";
    const TLayersPoint at = land->Points[land->Points.size() / 2];
    ASSERT_TRUE(pointTo(at.X, at.Y)) << run.Why;
    const std::string name = land->Region.Name;
    EXPECT_TRUE(waitTree([&](const xscreen::TWidgetTree& t) {
        return t.Tip.Shown && t.Tip.Text.find(name) != std::string::npos;
    })) << run.Why
        << " (no tooltip naming " << name << ")";
    if (xscreen::GrabRoot(run.Display(), shot)) save("layers-region-tip");

    ASSERT_TRUE(pointTo(place.Width / 2, parkY)) << run.Why;

    // Each filter by its key: the marks the step writes are the filter's
    // colours, and the map shows them over the flat points.
    struct FilterCase {
        const char* Key;
        int32_t Filter;
        // The mark the filter may give the region; false for a wrong one.
        std::function<bool(const TLayersRegion&, uint32_t)> Rule;
    };
    const FilterCase cases[] = {
        {"1", 1, [](const TLayersRegion&, uint32_t mark) { return layersIsFactionTint(mark); }},
        {"2", 2,
         [](const TLayersRegion& r, uint32_t mark) {
             if (scengen::IsWaterTerrain(r.Region.Terrain)) return mark == layersSupVLow;
             return mark == layersSupLow || mark == layersSupHigh || mark == 0xFFFFFFC8 ||
                    (mark >> 8 == layersSupHigh >> 8);  // pulsing with a depot
         }},
        {"8", 8,
         [](const TLayersRegion& r, uint32_t mark) {
             const auto* w = std::find(std::begin(layersWeather), std::end(layersWeather), mark);
             if (w == std::end(layersWeather)) return false;
             // Land shows its winter picture in snow and worse.
             return scengen::IsWaterTerrain(r.Region.Terrain) || r.Winter < 0 ||
                    r.Winter == int32_t(w - std::begin(layersWeather) >= 2);
         }},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.Key);
        ASSERT_TRUE(run.Key(place, place.Width / 2, parkY, c.Key)) << run.Why;
        ASSERT_TRUE(waitTree([&](const xscreen::TWidgetTree& t) { return t.Filter == c.Filter; }))
            << run.Why;
        // A tree of a frame after the switch, whose marks the map paints.
        ASSERT_TRUE(waitTree([&](const xscreen::TWidgetTree& t) {
            return std::any_of(t.Regions.begin(), t.Regions.end(),
                               [](const xscreen::TDumpedRegion& r) { return r.Mode == 1; });
        })) << run.Why;
        int32_t marked = 0;
        std::vector<std::pair<const TLayersRegion*, uint32_t>> expected;
        for (const TLayersRegion& r : flat) {
            const xscreen::TDumpedRegion* now = tree.Region(r.Region.Index);
            if (!now || now->Mode != 1) continue;
            ++marked;
            EXPECT_TRUE(c.Rule(r, now->Colour))
                << r.Region.Name << " marked " << std::hex << now->Colour;
            // A pulsing mark has no one colour to wait for.
            if ((now->Colour & 0xFF) == 0xC8 || (now->Colour & 0xFF) == 0x78 ||
                (now->Colour & 0xFF) == 0xAF || (now->Colour & 0xFF) == layersMaxOpacity)
                expected.push_back({&r, now->Colour});
        }
        EXPECT_GT(marked, 0) << "no region in the clear is marked";
        // Each shot judged with the windows a tree shows right after it.
        const bool shown = waitShot([&](const xscreen::TShot& s) {
            if (!xscreen::RequestWidgetTree(run, dump.path(), tree, std::chrono::seconds(60)))
                return false;
            for (const auto& [r, mark] : expected)
                if (!layersTint(*r, mark, s, place, tree).Shown()) return false;
            return true;
        });
        save(std::string("layers-filter") + c.Key);
        int32_t judged = 0;
        for (const auto& [r, mark] : expected) {
            const TLayersTint t = layersTint(*r, mark, shot, place, tree);
            judged += t.Seen > 0;
            EXPECT_TRUE(t.Shown())
                << (shown ? "" : "not seen within 60 s: ") << r->Region.Name << " under "
                << std::hex << mark << std::dec << ": " << t.Tinted << " of " << t.Seen;
        }
        EXPECT_GT(judged, 0) << "windows cover every marked region";
    }
    // The same key again turns the filter off.
    ASSERT_TRUE(run.Key(place, place.Width / 2, parkY, "8")) << run.Why;
    ASSERT_TRUE(waitTree([](const xscreen::TWidgetTree& t) { return t.Filter == 0; })) << run.Why;

    // A unit type chosen for recruitment tints every explored land region
    // by the check: a region where it can be raised and one where it is
    // refused show apart. The map scrolled back north, where the player's
    // lands (Tarsk Ford) meet Saltreach, and east to bring Yurtfield's
    // town in, first seen without overlay.
    // (The top edge lies under the bar, which scrolls nothing: the arrow
    // key goes north, a step a press.)
    for (int press = 0; press < 20 && tree.ViewY < -1150; ++press) {
        const int32_t y = tree.ViewY;
        ASSERT_TRUE(run.Key(place, place.Width / 2, parkY, "Up"));
        ASSERT_TRUE(waitTree([&](const xscreen::TWidgetTree& t) { return t.ViewY != y; }))
            << run.Why << " (view at " << tree.ViewY << ")";
    }
    ASSERT_GE(tree.ViewY, -1150) << run.Why;
    ASSERT_TRUE(
        xscreen::PointerTo(run.Display(), place.X + place.Width - 2, place.Y + place.Height / 2));
    ASSERT_TRUE(waitTree([](const xscreen::TWidgetTree& t) { return t.ViewX <= -250; }))
        << run.Why << " (view at " << tree.ViewX << ")";
    ASSERT_TRUE(pointTo(place.Width / 2, parkY)) << run.Why;
    // The view come to rest; the steppe's stacks may pulse or move here,
    // so the screen as a whole need not settle: of two shots half a second
    // apart only the points that stayed the same are kept.
    ASSERT_TRUE(stillView()) << run.Why;
    ASSERT_TRUE(waitTree([](const xscreen::TWidgetTree& t) { return t.Filter == 0; })) << run.Why;
    ASSERT_TRUE(stillShot()) << run.Why;
    save("layers-north");
    // The points of the window's upper two thirds: the military lever's
    // second page may open panels over the lower part.
    std::vector<TLayersRegion> north;
    for (TLayersRegion r : layersFlatPoints(tree, shot, place, &earlier)) {
        std::erase_if(r.Points, [&](const TLayersPoint& p) { return p.Y >= place.Height * 2 / 3; });
        if (r.Points.size() >= 4) north.push_back(std::move(r));
    }
    const auto placement = [](uint32_t c) {
        return c == layersCanBuild || c == layersNoMoney || c == layersCanNot;
    };
    ASSERT_TRUE(waitTree(
        [&](const xscreen::TWidgetTree& t) {
            for (const TLayersRegion& r : north) {
                const xscreen::TDumpedRegion* now = t.Region(r.Region.Index);
                if (scengen::IsWaterTerrain(r.Region.Terrain)) continue;
                if (!now || now->Mode != 1 || !placement(now->Colour)) return false;
            }
            return true;
        },
        {"recruit\t2"}))
        << run.Why;
    const TLayersRegion* allowed = nullptr;
    const TLayersRegion* refused = nullptr;
    std::vector<std::pair<const TLayersRegion*, uint32_t>> placed;
    for (const TLayersRegion& r : north) {
        const xscreen::TDumpedRegion* now = tree.Region(r.Region.Index);
        if (!now || now->Mode != 1) continue;
        placed.push_back({&r, now->Colour});
        if (!allowed && now->Colour != layersCanNot) allowed = &r;
        if (!refused && now->Colour == layersCanNot) refused = &r;
    }
    ASSERT_FALSE(placed.empty()) << "no land region in the clear";
    const bool tinted = waitShot([&](const xscreen::TShot& s) {
        if (!xscreen::RequestWidgetTree(run, dump.path(), tree, std::chrono::seconds(60)))
            return false;
        for (const auto& [r, mark] : placed)
            if (!layersTint(*r, mark, s, place, tree).Shown()) return false;
        return true;
    });
    save("layers-recruit");
    EXPECT_TRUE(tinted) << "the placement tints were not seen within 60 s";
    for (const auto& [r, mark] : placed) {
        const TLayersTint t = layersTint(*r, mark, shot, place, tree);
        EXPECT_TRUE(t.Shown()) << r->Region.Name << " under " << std::hex << mark << std::dec
                               << ": " << t.Tinted << " of " << t.Seen;
    }
    // The Keshan rafts are raised in any town: Yurtfield's allows them,
    // Tarsk Ford (no town) refuses them, and the two show apart.
    ASSERT_NE(allowed, nullptr) << "no region in the clear allows the rafts";
    ASSERT_NE(refused, nullptr) << "no region in the clear refuses the rafts";
    const TLayersPoint a = allowed->Points.front(), r = refused->Points.front();
    EXPECT_NE(shot.At(place.X + a.X, place.Y + a.Y), shot.At(place.X + r.X, place.Y + r.Y))
        << allowed->Region.Name << " and " << refused->Region.Name << " look alike";

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

}  // namespace
