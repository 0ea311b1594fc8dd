// The ledger's military production page as a person uses it on a virtual
// display, in the advanced demo game with the page's option laid over the
// module: F9 opens it, its back and a card's back show their colours, a
// left click on the first replacement row orders one replacement, and the
// orders saved by Ctrl+Shift+S before and after differ by that order.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"
#include "shell/DemoGameWindow.h"
#include "support/TestPaths.h"

namespace {

constexpr const char* mpxGame = "DemoAdvanced/DemoAdvanced~KSH.trn";
constexpr const char* mpxOrderFile = "DemoAdvanced~KSH.ord";
constexpr int32_t mpxStMilitaryProd = 38;
constexpr const char* mpxForm = "GUIMilitaryProduction";

std::string mpxCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

// The replacement orders of a saved faction: the counts of its requests
// (records "tag&family&count&..." after "5100|"), added up.
int32_t mpxOrdered(const std::string& text) {
    int32_t total = 0;
    for (size_t at = text.find("|5100|"); at != std::string::npos;
         at = text.find("|5100|", at + 1)) {
        const size_t start = at + 6;
        const std::string record = text.substr(start, text.find('|', start) - start);
        std::vector<std::string> f;
        for (size_t p = 0, q; p <= record.size(); p = q + 1) {
            q = record.find('&', p);
            if (q == std::string::npos) q = record.size();
            f.push_back(record.substr(p, q - p));
        }
        const auto number = [](const std::string& s) {
            return !s.empty() && s.find_first_not_of("-0123456789") == std::string::npos;
        };
        // The pool's own entries start with numbers: only requests count.
        if (f.size() >= 3 && !number(f[0]) && number(f[1]) && number(f[2]))
            total += std::stoi(f[2]);
    }
    return total;
}

class MilitaryProdXvfb : public xscreen::DemoGameWindow {
protected:
    // Ctrl+Shift+S, the order file read whole and taken away again.
    bool saveOrders(std::string& text) {
        if (!run.Key(place, place.Width / 2, place.Height / 2, "s", {"Control_L", "Shift_L"}))
            return false;
        if (!xscreen::ReadSavedOrderFile(run.Folder(), mpxOrderFile, text)) return false;
        std::error_code ec;
        std::filesystem::remove(xscreen::FindProgramFile(run.Folder(), mpxOrderFile), ec);
        return !ec;
    }
    // The picture's colour at a point of the widget (its flat point by
    // default), as shot; or the colour of the highlight drawn over it (a
    // selected card's outline lies on its flat point).
    void expectFlat(const xscreen::TWidgetTree& tree, const std::string& widget,
                    const std::string& picture, int32_t dx = -1, int32_t dy = -1,
                    const std::string& highlight = "") {
        const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, picture);
        ASSERT_TRUE(p && !p->Colours.empty()) << picture;
        const scengen::TManifestPicture* over =
            highlight.empty() ? nullptr : scengen::FindManifestPicture(manifest, highlight);
        ASSERT_TRUE(highlight.empty() || (over && !over->Colours.empty())) << highlight;
        const xscreen::TDumpedWidget* w = tree.Find(widget);
        ASSERT_NE(w, nullptr) << widget;
        const uint32_t shown = xscreen::WidgetPixel(shot, place, *w, dx < 0 ? p->FlatX(0) : dx,
                                                    dy < 0 ? p->FlatY() : dy);
        EXPECT_TRUE(xscreen::ColoursNear(shown, p->Colours[0], 8) ||
                    (over && xscreen::ColoursNear(shown, over->Colours[0], 8)))
            << widget << " " << std::hex << shown;
    }
};

TEST_F(MilitaryProdXvfb, APageOfCardsOrdersAReplacement) {
    ASSERT_TRUE(Continue([](const std::string& f) {
        xscreen::PrepareNewWindowsGame(f, mpxGame);
        std::string why;
        EXPECT_TRUE(orbtest::LayModuleOverlay(f + "Zyv", orbtest::fixture("milprodcards"), why))
            << why;
    })) << run.Why;
    std::string before;
    ASSERT_TRUE(saveOrders(before)) << "no order file of the player";

    // F9: the page, its first replacement row filled.
    const std::string number = std::string(mpxForm) + ".lbNATONumber1";
    const auto open = [&](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* form = t.Find(mpxForm);
        const std::string n = mpxCaption(t, number);
        return t.StateActive(mpxStMilitaryProd) && form && form->Visible &&
               n.find(" (+") != std::string::npos;
    };
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "F9", {}));
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, open))
        << run.Why << "; " << xscreen::TreeState(tree) << "; state "
        << tree.StateActive(mpxStMilitaryProd) << ", form "
        << (tree.Find(mpxForm) ? tree.Find(mpxForm)->Visible : false) << ", first row \""
        << mpxCaption(tree, number) << "\"";
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, open)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/milprod-page.png");
    // The back between the cards and the details (its corner may lie under
    // the game screen's bars).
    expectFlat(tree, mpxForm, "Interface/MilProd/GUIMilitaryProduction_Back.png", 380, 200);
    // The first card shown, single or double, shows its back's colour.
    for (const xscreen::TDumpedWidget& w : tree.Widgets) {
        const std::string prefix = std::string(mpxForm) + ".img_BgProdUnit_";
        if (!w.Visible || w.Name.rfind(prefix, 0) != 0) continue;
        const bool twice = w.Name.compare(prefix.size(), 4, "Nav_") == 0;
        expectFlat(tree, w.Name,
                   twice ? "Interface/MilProd/MilScreen_Back162.png"
                         : "Interface/MilProd/MilScreen_Back81.png",
                   -1, -1,
                   twice ? "Interface/MilProd/MilScreen_Back162Over.png"
                         : "Interface/MilProd/MilScreen_Back81Over.png");
        break;
    }

    // A left click on the first family's symbol: one more ordered.
    const std::string first = mpxCaption(tree, number);
    const auto ordered = [&](const xscreen::TWidgetTree& t) {
        return open(t) && mpxCaption(t, number) != first;
    };
    const auto pressed = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, std::string(mpxForm) + ".imgNATOSymbol1",
                                     pressed))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, ordered))
        << run.Why << "; the row stayed " << first;
    const std::string stock = first.substr(0, first.find(' '));
    const int32_t asked = std::stoi(first.substr(first.find("(+") + 2));
    EXPECT_EQ(mpxCaption(tree, number), stock + " (+" + std::to_string(asked + 1) + ")");

    std::string after;
    ASSERT_TRUE(saveOrders(after)) << "no order file of the player after the order";
    EXPECT_EQ(mpxOrdered(after), mpxOrdered(before) + 1);
    EXPECT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace
