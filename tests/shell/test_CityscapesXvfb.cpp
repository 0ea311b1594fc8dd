// The demo game's settlements on a virtual display in the modular look and
// in the economic map's look, at zoom 100: each settlement the map says it
// drew shows its picture's flat colour (the demo's manifest) inside its
// rectangle, and no picture of the other look shows anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "shell/DemoGameWindow.h"
#include "shell/ModuleOverlay.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"

namespace {

constexpr const char* csGame = "Demo/Demo~KSH.trn";

bool csModular(const std::string& picture) {
    return picture.rfind("City", 0) == 0 && picture.find("_Lev") != std::string::npos;
}
bool csEconomic(const std::string& picture) {
    // The definition names it with its folder.
    const size_t name = picture.find_last_of("\\/");
    return picture.substr(name == std::string::npos ? 0 : name + 1) == "City_Sprite.png";
}

class CityscapesXvfb : public xscreen::DemoGameWindow {
protected:
    // The demo game continued with the structures' look of the option.
    bool ContinueInLook(int32_t look) {
        return Continue([look](const std::string& folder) {
            xscreen::WriteScreenFileOptions(folder);
            xscreen::SetLastPlayedGame(folder, csGame);
            const std::string options = folder + "Zyv/Settings/General.opt";
            std::string base;
            plat::readFile(options, base);
            plat::writeFile(
                options, orbtest::MergeOptionText(
                             base, "inoStructureExportStyle = " + std::to_string(look) + "\r\n"));
        });
    }
    // The flat colours of the manifest's pictures the test names.
    std::set<uint32_t> ColoursOf(bool (*picked)(const std::string&)) const {
        std::set<uint32_t> out;
        for (const scengen::TManifestPicture& p : manifest)
            if (picked(p.FileName()) && !p.Colours.empty()) out.insert(p.Colours[0]);
        return out;
    }
    // The window's pixels in one of the colours.
    int64_t PixelsIn(const xscreen::TShot& s, const std::set<uint32_t>& colours) const {
        int64_t n = 0;
        for (int32_t y = 0; y < place.Height; ++y)
            for (int32_t x = 0; x < place.Width; ++x)
                n += colours.count(s.At(place.X + x, place.Y + y) & 0xFFFFFF);
        return n;
    }
    // Waits for a frame whose tree lists a settlement of the look and a shot
    // showing, inside each such settlement's rectangle, its picture's flat
    // colour; the settlements checked.
    int32_t SettlementsShown(bool (*look)(const std::string&), xscreen::TWidgetTree& tree) {
        // "R" (the player's next land stack) brings the view to the
        // player's lands, where the settlements stand.
        const auto drawn = [look](const xscreen::TWidgetTree& t) {
            return std::any_of(t.Structures.begin(), t.Structures.end(),
                               [look](const auto& st) { return look(st.Picture); });
        };
        if (!xscreen::SelectLandStackUntil(run, folder(), place, drawn, tree, 3)) return 0;
        int32_t shown = 0;
        const bool ok = run.WaitForScreen(
            shot, std::chrono::seconds(90),
            [&](const xscreen::TShot& s) {
                if (!xscreen::RequestWidgetTree(run, folder(), tree)) return false;
                shown = 0;
                int32_t listed = 0;
                for (const xscreen::TDumpedStructure& st : tree.Structures) {
                    if (!look(st.Picture)) continue;
                    const scengen::TManifestPicture* p =
                        scengen::FindManifestPicture(manifest, st.Picture);
                    if (!p) continue;
                    // Of its rectangle inside the window, below the top bar
                    // and outside the hover tooltip (the resting pointer
                    // brings one up over the settlement once the hover delay
                    // has passed, sooner or later on a loaded machine),
                    // enough pixels in its flat colour: a stack's counter or
                    // the block letters may cover the rest.
                    const xscreen::TDumpedTip& tip = tree.Tip;
                    const auto underTip = [&tip](int32_t x, int32_t y) {
                        return tip.Shown && x >= tip.X && y >= tip.Y && x < tip.X + tip.Width &&
                               y < tip.Y + tip.Height;
                    };
                    int32_t inside = 0, flat = 0;
                    for (int32_t y = std::max(st.Y, 40);
                         y < std::min(st.Y + p->Height, place.Height); ++y)
                        for (int32_t x = std::max(st.X, 0);
                             x < std::min(st.X + p->Width, place.Width); ++x) {
                            if (underTip(x, y)) continue;
                            ++inside;
                            flat += xscreen::ColoursNear(s.At(place.X + x, place.Y + y),
                                                         p->Colours[0], 4);
                        }
                    if (inside < p->Width * p->Height / 4) continue;
                    ++listed;
                    shown += flat >= 40;
                }
                return listed > 0 && shown == listed;
            },
            1000);
        if (!ok) {
            shot.SavePng(xscreen::ShotFolder() + "/cityscapes-missed.png");
            for (const xscreen::TDumpedStructure& st : tree.Structures)
                ADD_FAILURE() << "drawn: " << st.Picture << " at " << st.X << "," << st.Y;
        }
        return ok ? shown : 0;
    }
};

TEST_F(CityscapesXvfb, TheModularLookDrawsTheTemplateOfEachSettlement) {
    ASSERT_TRUE(ContinueInLook(2)) << run.Why;
    xscreen::TWidgetTree tree;
    EXPECT_GT(SettlementsShown(csModular, tree), 0) << run.Why << "; " << xscreen::TreeState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/cityscapes-modular.png");
    EXPECT_EQ(PixelsIn(shot, ColoursOf(csEconomic)), 0);
}

TEST_F(CityscapesXvfb, TheEconomicLookDrawsTheCitySprites) {
    ASSERT_TRUE(ContinueInLook(3)) << run.Why;
    xscreen::TWidgetTree tree;
    EXPECT_GT(SettlementsShown(csEconomic, tree), 0) << run.Why << "; " << xscreen::TreeState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/cityscapes-economic.png");
    EXPECT_EQ(PixelsIn(shot, ColoursOf(csModular)), 0);
}

}  // namespace
