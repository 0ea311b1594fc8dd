// The ministry of industry and the structures catalogue as a person uses
// them on a virtual display, in the advanced demo game: F7 opens the
// ministry, a press at the end of the corporate tax bar sets the rate, the
// food switch stops the grain's conversion; F8 opens the catalogue, which
// lists the sites by their outputs and switches the first one. The orders
// saved by Ctrl+Shift+S before and after differ in those lines.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/StringList.h"
#include "platform/Text.h"
#include "shell/DemoGameWindow.h"
#include "support/TestPaths.h"

namespace {

constexpr const char* ewxGame = "DemoAdvanced/DemoAdvanced~KSH.trn";
constexpr const char* ewxOrderFile = "DemoAdvanced~KSH.ord";
constexpr int32_t ewxStMinistry = 39, ewxStCatalogue = 66;

std::string ewxCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

bool ewxShown(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w && w->Visible;
}

// The order file's lines without the blanks around them.
std::vector<std::string> ewxLines(const std::string& text) {
    std::vector<std::string> lines = plat::splitLines(text);
    for (std::string& line : lines) line = plat::trim(line);
    return lines;
}

class EconomyWindowsXvfb : public xscreen::DemoGameWindow {
protected:
    // Ctrl+Shift+S, the order file read whole and taken away again.
    bool saveOrders(std::string& text) {
        if (!run.Key(place, place.Width / 2, place.Height / 2, "s", {"Control_L", "Shift_L"}))
            return false;
        if (!xscreen::ReadSavedOrderFile(run.Folder(), ewxOrderFile, text)) return false;
        std::error_code ec;
        std::filesystem::remove(xscreen::FindProgramFile(run.Folder(), ewxOrderFile), ec);
        return !ec;
    }
};

TEST_F(EconomyWindowsXvfb, TaxesConversionsAndASiteSwitchReachTheOrders) {
    ASSERT_TRUE(Continue([](const std::string& f) {
        xscreen::PrepareNewWindowsGame(f, ewxGame);
        std::string why;
        EXPECT_TRUE(orbtest::LayModuleOverlay(f + "Zyv", orbtest::fixture("economywindows"), why))
            << why;
    })) << run.Why;
    std::string before;
    ASSERT_TRUE(saveOrders(before)) << "no order file of the player";

    // F7: the ministry, its tax rates filled.
    xscreen::TWidgetTree tree;
    const std::string rate = "GUIMinistryIndustry.lbTax2";
    const auto ministryOpen = [&](const xscreen::TWidgetTree& t) {
        return t.StateActive(ewxStMinistry) && ewxShown(t, "GUIMinistryIndustry") &&
               !ewxCaption(t, rate).empty();
    };
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "F7", {}));
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, ministryOpen))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, ministryOpen)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/economywindows-ministry.png");
    const scengen::TManifestPicture* factories = scengen::FindManifestPicture(
        manifest, "Interface/Ministry/GUIMinistryIndustry_Factories.png");
    ASSERT_TRUE(factories && !factories->Colours.empty());
    const xscreen::TDumpedWidget* button = tree.Find("GUIMinistryIndustry.btnFactories");
    ASSERT_NE(button, nullptr);
    const uint32_t shown =
        xscreen::WidgetPixel(shot, place, *button, factories->FlatX(0), factories->FlatY());
    EXPECT_TRUE(xscreen::ColoursNear(shown, factories->Colours[0], 8)) << std::hex << shown;

    // A press near an end of the corporate tax bar's track: the rate moves
    // there (near the far end, or the near one when it stood there).
    const std::string first = ewxCaption(tree, rate);
    const xscreen::TDumpedWidget* bar = tree.Find("GUIMinistryIndustry.trk_CorpTaxes");
    ASSERT_NE(bar, nullptr);
    const auto moved = [&](const xscreen::TWidgetTree& t) {
        return ministryOpen(t) && ewxCaption(t, rate) != first;
    };
    const auto pressed = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
    bool changed = false;
    for (const int32_t x : {bar->X + bar->Width * 4 / 5, bar->X + bar->Width / 5}) {
        ASSERT_TRUE(xscreen::PressAt(run, folder(), place, x, bar->Y + bar->Height / 2, pressed))
            << run.Why;
        xscreen::TWidgetTree after;
        if (xscreen::WaitForTree(run, folder(), after, moved)) {
            tree = after;
            changed = true;
            break;
        }
    }
    ASSERT_TRUE(changed) << "the corporate rate stayed " << first;
    const std::string corporate =
        ewxCaption(tree, rate).substr(0, ewxCaption(tree, rate).find(' '));

    // The food switch: the grain's conversion into rations stops.
    ASSERT_TRUE(
        xscreen::PressWidget(run, folder(), place, "GUIMinistryIndustry.btnConvertFood", pressed))
        << run.Why;

    // F8: the catalogue, by the sites' outputs; the first site switched.
    const auto catalogueOpen = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(ewxStCatalogue) && !t.StateActive(ewxStMinistry) &&
               ewxShown(t, "GUIStructuresInfoWin");
    };
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "F8", {}));
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, catalogueOpen))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(
        xscreen::PressWidget(run, folder(), place, "GUIStructuresInfoWin.butFilterOutput", nullptr))
        << run.Why;
    const auto listed = [&](const xscreen::TWidgetTree& t) {
        return catalogueOpen(t) &&
               ewxShown(t, "GUIStructuresInfoWin.butStructure_ActiveSwitcher1") &&
               !ewxCaption(t, "GUIStructuresInfoWin.lbStructure_Name1").empty();
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, listed))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, listed)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/economywindows-catalogue.png");
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place,
                                     "GUIStructuresInfoWin.butStructure_ActiveSwitcher1", pressed))
        << run.Why;

    std::string after;
    ASSERT_TRUE(saveOrders(after)) << "no order file of the player after the changes";
    const std::vector<std::string> a = ewxLines(before), b = ewxLines(after);
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> differing;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) differing.push_back(b[i]);
    const auto anyHolds = [&](const std::string& part) {
        for (const std::string& line : differing)
            if (("|" + line).find("|" + part) != std::string::npos) return true;
        return false;
    };
    // The tax rates (corporate is tax 1), the grain's conversion (22), and
    // at least one line more: the switched site's.
    EXPECT_TRUE(anyHolds("1|" + corporate + "|")) << corporate;
    EXPECT_TRUE(anyHolds("22|0|"));
    EXPECT_GE(differing.size(), 3u);
    EXPECT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace
