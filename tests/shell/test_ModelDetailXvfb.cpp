// The model detail as a person opens it on a virtual display: a stack
// selected, one of its units pressed in the stack panel, then an element of
// that unit pressed in the inspector. With style 3 the tabbed form opens
// and its four tabs show their flat-coloured icons; with style 2 the older
// sheet opens and its slide button moves it sideways.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "scengen/DemoMedia.h"
#include "shell/DemoGameWindow.h"
#include "shell/ModuleOverlay.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* mdxGame = "Demo/Demo~KSH.trn";
constexpr const char* mdxHousehold = "Khan's Household";
constexpr int32_t mdxStModelDetail = 13, mdxStPanel = 81, mdxStInspector = 82;
// Screenshots are taken as the screen is: what is checked comes from the
// widget tree, or is searched for in fresh shots until it shows.
constexpr int64_t mdxAnyShot = 1920 * 1080;

void mdxPrepare(const std::string& folder, int32_t style) {
    xscreen::PrepareNewWindowsGame(folder, mdxGame);
    std::string why;
    EXPECT_TRUE(orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("modeldetail"), why))
        << why;
    if (style == 3) return;
    const std::string options = folder + "Zyv/Settings/General.opt";
    std::string base;
    EXPECT_TRUE(plat::readFile(options, base)) << options;
    EXPECT_TRUE(plat::writeFileAtomic(
        options, orbtest::MergeOptionText(
                     base, "inoModelDetailsStyle = " + std::to_string(style) + "\r\n")));
}

bool mdxVisible(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w && w->Visible && w->Width > 0;
}

class ModelDetailXvfb : public xscreen::DemoGameWindow {
protected:
    // The household selected, its second unit pressed in the panel, then
    // the unit's first element pressed in the inspector: the model detail
    // opens with the form.
    bool openDetail(const std::string& form, xscreen::TWidgetTree& tree) {
        if (!xscreen::SelectLandStackNamed(run, folder(), place, mdxHousehold, tree)) return false;
        const auto panels = [](const xscreen::TWidgetTree& t) {
            return t.StateActive(mdxStPanel) && t.StateActive(mdxStInspector) &&
                   mdxVisible(t, "GUIInspector.btnElt0");
        };
        if (!xscreen::WaitForTree(run, folder(), tree, panels)) return false;
        if (!xscreen::PressWidget(run, folder(), place, "GUIStackPanel.btnUnit1", nullptr))
            return false;
        if (!xscreen::WaitForTree(run, folder(), tree, panels)) return false;
        const auto open = [&](const xscreen::TWidgetTree& t) {
            return t.StateActive(mdxStModelDetail) && mdxVisible(t, form);
        };
        // The element's button asks for the detail when it is released.
        if (!xscreen::PressWidget(run, folder(), place, "GUIInspector.btnElt0", nullptr))
            return false;
        if (xscreen::WaitForTree(run, folder(), tree, open)) return true;
        const xscreen::TDumpedWidget* w = tree.Find(form);
        run.Why += "; state " + std::to_string(tree.StateActive(mdxStModelDetail)) + ", " + form +
                   (w ? (w->Visible ? " visible" : " hidden") + std::string(" ") +
                            std::to_string(w->Width) + "x" + std::to_string(w->Height)
                      : std::string(" missing"));
        return false;
    }
    // Fresh shots until every colour shows somewhere in the widget's
    // rectangle (60 s at most).
    bool coloursIn(const xscreen::TDumpedWidget& w, const std::vector<uint32_t>& colours) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            if (!run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, mdxAnyShot))
                return false;
            size_t found = 0;
            for (uint32_t colour : colours) {
                bool seen = false;
                for (int32_t y = w.Y; y < w.Y + w.Height && !seen; ++y)
                    for (int32_t x = w.X; x < w.X + w.Width && !seen; ++x)
                        seen = xscreen::ColoursNear(shot.At(place.X + x, place.Y + y), colour, 8);
                found += seen;
            }
            if (found == colours.size()) return true;
        }
        run.Why = "the colours did not show in " + w.Name;
        return false;
    }
};

TEST_F(ModelDetailXvfb, TheTabbedFormShowsAnElementWithItsTabIcons) {
    ASSERT_TRUE(Continue([](const std::string& f) { mdxPrepare(f, 3); })) << run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(openDetail("GUIModelDetail", tree)) << run.Why << "; " << xscreen::TreeState(tree);
    EXPECT_FALSE(mdxVisible(tree, "ModelDetail"));
    const xscreen::TDumpedWidget* name = tree.Find("GUIModelDetail.lbName");
    ASSERT_NE(name, nullptr);
    EXPECT_NE(name->Caption, "");
    const xscreen::TDumpedWidget* tabs = tree.Find("GUIModelDetail.rgDataTab");
    ASSERT_NE(tabs, nullptr);
    std::vector<uint32_t> icons;
    for (const char* picture : {"Interface/ModelDetail/MD_TabIcons_Generalities.png",
                                "Interface/ModelDetail/MD_TabIcons_Combat.png",
                                "Interface/ModelDetail/MD_TabIcons_Mobility.png",
                                "Interface/ModelDetail/MD_TabIcons_Miscellaneous.png"}) {
        const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, picture);
        ASSERT_NE(p, nullptr) << picture;
        ASSERT_FALSE(p->Colours.empty()) << picture;
        icons.push_back(p->Colours[0]);
    }
    EXPECT_TRUE(coloursIn(*tabs, icons)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/modeldetail-tabbed.png");
}

TEST_F(ModelDetailXvfb, TheOlderSheetShowsAnElementAndSlides) {
    ASSERT_TRUE(Continue([](const std::string& f) { mdxPrepare(f, 2); })) << run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(openDetail("ModelDetail", tree)) << run.Why << "; " << xscreen::TreeState(tree);
    EXPECT_FALSE(mdxVisible(tree, "GUIModelDetail"));
    // The title line (data-set entry 2) is written for any element.
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* line = t.Find("ModelDetail.lbTitleLine");
        return line && !line->Caption.empty();
    })) << run.Why;
    if (run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, mdxAnyShot))
        shot.SavePng(xscreen::ShotFolder() + "/modeldetail-sheet.png");
    const int32_t left = tree.Find("ModelDetail")->X;
    // The slide: out by 350 pixels, the button usable again at the end.
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "ModelDetail.BtnMove", nullptr))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [&](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* sheet = t.Find("ModelDetail");
        return sheet && sheet->X == left + 350;
    })) << run.Why;
    if (run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, mdxAnyShot))
        shot.SavePng(xscreen::ShotFolder() + "/modeldetail-slid.png");
}

}  // namespace
