// The regional decisions panel of the widget set as a person uses it on a
// virtual display: the top-left bar's decisions button opens it on the
// Keshan court's cards, a card dragged onto one of the player's regions
// puts that decision in play there (one play fewer on its card), and the
// order file saved by Ctrl+Shift+S holds it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "shell/DemoGameWindow.h"

namespace {

constexpr const char* dpxGame = "Demo/Demo~KSH.trn";
constexpr const char* dpxOrderFile = "Demo~KSH.ord";
// The kurultai: two plays, so the card stays and counts one down.
constexpr const char* dpxCard = "Kurultai";
constexpr int32_t dpxKurultai = 10;
// The panel's interface state.
constexpr int32_t dpxStDecisions = 85;
// The player's regions: the Tarsk Steppe, the Tarsk Ford and Yurtfield;
// the khan's household stands in the first.
constexpr const char* dpxHousehold = "Khan's Household";
const std::vector<int32_t> dpxOwnRegions = {1, 7, 8};

std::string dpxCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

// The panel's slot showing the card of that short name; -1 when none does.
int32_t dpxSlotOf(const xscreen::TWidgetTree& t, const std::string& card) {
    for (int32_t s = 0; s < 8; ++s) {
        const xscreen::TDumpedWidget* w =
            t.Find("GUIDecisionsPanel.lbDecision" + std::to_string(s));
        if (w && w->Visible && w->Caption == card) return s;
    }
    return -1;
}

// What a failed step tells: the tree's state, the panel and its cards.
std::string dpxState(const xscreen::TWidgetTree& t) {
    std::string out = xscreen::TreeState(t);
    const xscreen::TDumpedWidget* panel = t.Find("GUIDecisionsPanel");
    out += panel ? (panel->Visible ? ", panel shown" : ", panel hidden") : ", no panel";
    for (int32_t s = 0; s < 3; ++s)
        out += ", card " + std::to_string(s) + " \"" +
               dpxCaption(t, "GUIDecisionsPanel.lbDecision" + std::to_string(s)) + "\" " +
               dpxCaption(t, "GUIDecisionsPanel.lbRGD_FP" + std::to_string(s));
    out += ", states";
    for (int32_t s : t.States) out += " " + std::to_string(s);
    return out;
}

const xscreen::TDumpedRegion* dpxOwnRegionInView(const xscreen::TWidgetTree& t) {
    for (int32_t r : dpxOwnRegions)
        if (const xscreen::TDumpedRegion* region = t.Region(r)) return region;
    return nullptr;
}

// The line after the decision plays (faction text 67) in the order file:
// the decisions in play, "region|decision&turn|..." pairs.
std::string dpxDecisionsInPlay(const std::string& orderFile) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < orderFile.size();) {
        size_t end = orderFile.find('\n', at);
        if (end == std::string::npos) end = orderFile.size();
        std::string line = orderFile.substr(at, end - at);
        at = end + 1;
        line.erase(0, line.find_first_not_of(" \t"));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        lines.push_back(line);
    }
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind("9|999|10|", 0) == 0) return lines[i + 1];
    return "?";
}

class DecisionsPanelXvfb : public xscreen::DemoGameWindow {};

TEST_F(DecisionsPanelXvfb, ACardDroppedOnTheKhansRegionPutsTheDecisionInPlay) {
    ASSERT_TRUE(Continue([](const std::string& f) { xscreen::PrepareNewWindowsGame(f, dpxGame); }))
        << run.Why;

    // "R" selects the player's next land stack: on to the khan's household,
    // which brings the Tarsk Steppe, his own, into view.
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::SelectLandStackNamed(run, folder(), place, dpxHousehold, tree)) << run.Why;

    // The top-left bar's decisions button opens the panel on the court's
    // three cards.
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* b = t.Find("GUITopLeft.btn_act_ToDecision");
        return b && b->Visible;
    })) << run.Why;
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUITopLeft.btn_act_ToDecision",
                                     [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }))
        << run.Why;
    const auto open = [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* panel = t.Find("GUIDecisionsPanel");
        return t.StateActive(dpxStDecisions) && panel && panel->Visible &&
               dpxSlotOf(t, dpxCard) >= 0;
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, open))
        << run.Why << "; " << dpxState(tree);
    const int32_t slot = dpxSlotOf(tree, dpxCard);
    const std::string plays = "GUIDecisionsPanel.lbRGD_FP" + std::to_string(slot);
    EXPECT_EQ(dpxCaption(tree, plays), "2");
    EXPECT_EQ(dpxSlotOf(tree, "Horse fair"), 0);
    EXPECT_EQ(dpxCaption(tree, "GUIDecisionsPanel.lbRGD_FP0"), "--");

    const auto openOverOwnLand = [&open](const xscreen::TWidgetTree& t) {
        return open(t) && dpxOwnRegionInView(t) != nullptr;
    };
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, openOverOwnLand))
        << run.Why << "; " << dpxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/decisionspanel-open.png");
    // The card's plate shows the white plate's flat colour.
    const scengen::TManifestPicture* plate = scengen::FindManifestPicture(
        manifest, "Interface/DecisionsPanel/single_rgd_back_white.png");
    ASSERT_TRUE(plate && !plate->Colours.empty());
    const xscreen::TDumpedWidget* w =
        tree.Find("GUIDecisionsPanel.btnDecisionPlate" + std::to_string(slot));
    ASSERT_NE(w, nullptr);
    const uint32_t shown = xscreen::WidgetPixel(shot, place, *w, plate->FlatX(0), plate->FlatY());
    EXPECT_TRUE(xscreen::ColoursNear(shown, plate->Colours[0], 8)) << std::hex << shown;

    // A bare point of one of them, as its tooltip names it.
    xscreen::TDumpedRegion region;
    xscreen::TWindowPoint target;
    bool found = false;
    for (int32_t r : dpxOwnRegions) {
        const xscreen::TDumpedRegion* inView = tree.Region(r);
        if (!inView) continue;
        region = *inView;
        found = xscreen::PointNamingRegion(run, folder(), place, region, tree, target);
        if (found) break;
    }
    ASSERT_TRUE(found) << run.Why << "; " << dpxState(tree);

    // The card dragged there in a few moves: the kurultai is in play, one
    // play left on its card.
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60)))
        << run.Why;
    ASSERT_TRUE(xscreen::DragWidgetOnto(
        run, folder(), place, "GUIDecisionsPanel.btnDecision" + std::to_string(slot), target))
        << run.Why << "; " << dpxState(tree);
    ASSERT_TRUE(xscreen::WaitForTree(
        run, folder(), tree,
        [&](const xscreen::TWidgetTree& t) { return dpxCaption(t, plays) == "1"; }))
        << run.Why << "; " << dpxState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), tree, shot,
        [&](const xscreen::TWidgetTree& t) { return dpxCaption(t, plays) == "1"; }))
        << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/decisionspanel-played.png");

    // Ctrl+Shift+S saves the orders: the decision in play in that region
    // from this turn.
    ASSERT_TRUE(xscreen::FindProgramFile(run.Folder(), dpxOrderFile).empty());
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "s", {"Control_L", "Shift_L"}));
    std::string text;
    ASSERT_TRUE(xscreen::ReadSavedOrderFile(run.Folder(), dpxOrderFile, text))
        << "no order file of the player";
    const std::string inPlay = dpxDecisionsInPlay(text);
    EXPECT_NE(inPlay.find(std::to_string(region.Index) + "|" + std::to_string(dpxKurultai) + "&1|"),
              std::string::npos)
        << inPlay;
    EXPECT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace
