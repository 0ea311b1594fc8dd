// The research list, its technology detail and a game options page as a
// person uses them on a virtual display, on the advanced demo game with
// the ledger fixture (tests/fixtures/ledgerwindows): F7 opens the research
// list, a press on the Lodestone Needle's boost button takes its boost
// back (the saved order file says so), a press on its bar opens the
// detail, which walks to a research that requires it and back to its
// input; F8 opens the various options, where a press on the river tolls
// adopts them (the order file's complex actor); F9 opens the objectives
// page, whose first page button opens the custom reports on the leaders;
// F10 opens the colonial window on the khan's two spheres and their rivals.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "shell/DemoGameWindow.h"
#include "shell/TurnFileEdit.h"

namespace {

constexpr const char* ldxGame = "DemoAdvanced/DemoAdvanced~KSH.trn";
constexpr const char* ldxOrderFile = "DemoAdvanced~KSH.ord";
constexpr int32_t ldxStResearch = 29, ldxStResearchTree = 64, ldxStGameOptions = 55,
                  ldxStObjectives = 58, ldxStCustomReport = 99, ldxStColonial = 53;
// Keshan's actor pool is the faction's text 20, 20 lines below its name:
// the river tolls get a picture in the check's copy, so that a person can
// press them.
constexpr const char* ldxFaction = "Keshan Horde";
constexpr int32_t ldxPoolLine = 20;
constexpr const char* ldxTolls = "5026|1&0&NULL&River tolls&";
constexpr const char* ldxTollsPictured = "5026|1&0&GUIGameOptions_RiverTolls.png&River tolls&";
// The Lodestone Needle (research 0), Keshan's one research, boosted in
// the demo.
constexpr const char* ldxNeedle = "0|0|Lodestone Needle|";
// The screenshots are taken as the screen is: the pointer may rest on a
// button whose hint comes and goes. What is checked comes from the tree.
constexpr int64_t ldxAnyShot = 1920 * 1080;

void ldxPrepare(const std::string& folder) {
    xscreen::PrepareNewWindowsGame(folder, ldxGame);
    std::string why;
    EXPECT_TRUE(orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("ledgerwindows"), why))
        << why;
    EXPECT_TRUE(xscreen::EditTurnFileLine(folder + "Zyv/Saves/" + ldxGame, ldxFaction, ldxPoolLine,
                                          [](std::string& line) {
                                              const size_t at = line.find(ldxTolls);
                                              if (at == std::string::npos) return false;
                                              line.replace(at, std::string(ldxTolls).size(),
                                                           ldxTollsPictured);
                                              return true;
                                          }))
        << "no river tolls in the copy of " << ldxGame;
}

// The Needle's boost field (its seventh) in a saved text; -1 without it.
int32_t ldxBoost(const std::string& text) {
    size_t at = text.find(ldxNeedle);
    if (at == std::string::npos) return -1;
    at += std::string(ldxNeedle).size();
    for (int field = 0; field < 3; ++field) {
        at = text.find('|', at);
        if (at == std::string::npos) return -1;
        ++at;
    }
    return std::atoi(text.c_str() + at);
}

// The count of the river tolls' complex actor in the actor list; -1 when
// none is asked for.
int32_t ldxTollsAsked(const std::string& text) {
    const std::string key = "5026|River tolls&NULL&";
    const size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

class LedgerWindowsXvfb : public xscreen::DemoGameWindow {
protected:
    // Taps the ledger key until the tree shows the window open with the
    // widget drawn, and still open half a second later: a key repeated
    // under load toggles it shut again. Three taps at most.
    bool open(const std::string& key, int32_t state, const std::string& widget,
              xscreen::TWidgetTree& tree) {
        const auto shown = [&](const xscreen::TWidgetTree& t) {
            const xscreen::TDumpedWidget* w = t.Find(widget);
            return t.StateActive(state) && w && w->Visible && w->Width > 0;
        };
        for (int32_t tap = 0; tap < 3; ++tap) {
            if (!run.Key(place, place.Width / 2, place.Height - 40, key)) return false;
            if (!xscreen::WaitForTree(run, folder(), tree, shown)) continue;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (xscreen::RequestWidgetTree(run, folder(), tree) && shown(tree)) return true;
        }
        return false;
    }
    // A press on the widget (it acts on its release, so only the button
    // held has to be seen), then a tree that shows what it did.
    bool press(const std::string& widget,
               const std::function<bool(const xscreen::TWidgetTree&)>& did,
               xscreen::TWidgetTree& tree) {
        return xscreen::PressWidget(run, folder(), place, widget,
                                    [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }) &&
               xscreen::WaitForTree(run, folder(), tree, did);
    }
    // Ctrl+Shift+S, then the order file it wrote.
    bool saveOrders(std::string& text) {
        if (const std::string old = xscreen::FindProgramFile(run.Folder(), ldxOrderFile);
            !old.empty())
            std::filesystem::remove(old);
        return run.Key(place, place.Width / 2, place.Height - 40, "s", {"Control_L", "Shift_L"}) &&
               xscreen::ReadSavedOrderFile(run.Folder(), ldxOrderFile, text);
    }
    // The flat colour of a manifest picture at a widget's top-left corner
    // (2, 2 inside it).
    bool showsPicture(const xscreen::TShot& s, const xscreen::TWidgetTree& t,
                      const std::string& widget, const std::string& picture) {
        const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, picture);
        const xscreen::TDumpedWidget* w = t.Find(widget);
        return p && !p->Colours.empty() && w &&
               xscreen::ColoursNear(s.At(place.X + w->X + 2, place.Y + w->Y + 2), p->Colours[0], 8);
    }
};

TEST_F(LedgerWindowsXvfb, ABoostAWalkThroughTheResearchAndAnAdoptedOption) {
    ASSERT_TRUE(Continue(ldxPrepare)) << run.Why;
    std::string turn;
    ASSERT_TRUE(plat::readFile(run.Folder() + "Zyv/Saves/" + ldxGame, turn));
    ASSERT_EQ(ldxBoost(turn), 1) << "the demo's needle is not boosted";
    ASSERT_EQ(ldxTollsAsked(turn), -1);
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        return t.MapRegions > 0;
    })) << run.Why;

    // F7: the research list, the needle on its first row, boosted.
    const std::string boost = "GUIResearch.imgTech1b";
    ASSERT_TRUE(open("F7", ldxStResearch, boost, tree))
        << run.Why << "; " << xscreen::TreeState(tree);
    const auto slot = [](const xscreen::TWidgetTree& t, int32_t n) {
        const auto it = t.Slots.find(n);
        return it == t.Slots.end() ? std::string() : it->second;
    };
    EXPECT_EQ(slot(tree, 401), "Lodestone Needle");
    EXPECT_EQ(slot(tree, 377), "GUIResearchIcon_Naval_ON_48.png");
    // The progress bar (30 %) in its flat colour, the lit boost button.
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), tree, shot,
        [](const xscreen::TWidgetTree& t) { return t.StateActive(ldxStResearch); },
        [&](const xscreen::TShot& s, const xscreen::TWidgetTree& t) {
            return showsPicture(s, t, "GUIResearch.imgProgressBar1",
                                "Interface/Research/ResearchProgress_030.png") &&
                   showsPicture(s, t, boost, "Interface/Research/GUIResearchIcon_Naval_ON_48.png");
        }))
        << run.Why << "; " << xscreen::TreeState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/ledger-research.png");

    // The boost taken back: the button goes dark and the order file says so.
    ASSERT_TRUE(press(
        boost,
        [&](const xscreen::TWidgetTree& t) {
            const auto it = t.Slots.find(377);
            return it != t.Slots.end() && it->second == "GUIResearchIcon_Naval_OFF_48.png";
        },
        tree))
        << run.Why << "; " << xscreen::TreeState(tree);
    std::string orders;
    ASSERT_TRUE(saveOrders(orders)) << "no order file of the player";
    EXPECT_EQ(ldxBoost(orders), 0);

    // The bar opens the detail on the needle; its first output is the tide
    // tables, whose first input is the needle again.
    ASSERT_TRUE(press(
        "GUIResearch.imgProgressBar1",
        [](const xscreen::TWidgetTree& t) { return t.StateActive(ldxStResearchTree); }, tree))
        << run.Why << "; " << xscreen::TreeState(tree);
    const auto naming = [](const std::string& name) {
        return [name](const xscreen::TWidgetTree& t) {
            const xscreen::TDumpedWidget* w = t.Find("GUIResearchTreeWin.lbTechName");
            return t.StateActive(ldxStResearchTree) && w && w->Caption == name;
        };
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, naming("Lodestone Needle")))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(press("GUIResearchTreeWin.imgTechOutput1", naming("Tide Tables"), tree))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(press("GUIResearchTreeWin.imgTechInput1", naming("Lodestone Needle"), tree))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, ldxAnyShot));
    shot.SavePng(xscreen::ShotFolder() + "/ledger-technology.png");

    // F8: the various options; the river tolls' picture pressed adopts
    // them: the order file asks for them.
    const std::string tolls = "GUIGameOptions.imgMainImage1";
    ASSERT_TRUE(open("F8", ldxStGameOptions, tolls, tree))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), tree, shot,
        [](const xscreen::TWidgetTree& t) { return t.StateActive(ldxStGameOptions); },
        [&](const xscreen::TShot& s, const xscreen::TWidgetTree& t) {
            return showsPicture(s, t, tolls, "Interface/GameOptions/GUIGameOptions_RiverTolls.png");
        }))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, tolls,
                                     [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(saveOrders(orders)) << "no order file of the player";
    EXPECT_EQ(ldxTollsAsked(orders), 1);
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, ldxAnyShot));
    shot.SavePng(xscreen::ShotFolder() + "/ledger-gameoptions.png");

    // F9: the objectives page with its page buttons in their flat colours;
    // the first opens the custom reports on the leaders and closes the page.
    const std::string leaders = "GUIObjectives.btnPage1";
    ASSERT_TRUE(open("F9", ldxStObjectives, leaders, tree))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), tree, shot,
        [](const xscreen::TWidgetTree& t) { return t.StateActive(ldxStObjectives); },
        [&](const xscreen::TShot& s, const xscreen::TWidgetTree& t) {
            return showsPicture(s, t, leaders, "Interface/Ledger/GUIObjectives_Page1.png") &&
                   showsPicture(s, t, "GUIObjectives.btnSwitchObj",
                                "Interface/Ledger/GUIObjectives_Switch.png");
        }))
        << run.Why << "; " << xscreen::TreeState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/ledger-objectives.png");
    ASSERT_TRUE(press(
        leaders,
        [](const xscreen::TWidgetTree& t) {
            const xscreen::TDumpedWidget* title = t.Find("GUICustomReport.lbTitle");
            return t.StateActive(ldxStCustomReport) && !t.StateActive(ldxStObjectives) && title &&
                   title->Caption == "Leaders awaiting promotion";
        },
        tree))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, ldxAnyShot));
    shot.SavePng(xscreen::ShotFolder() + "/ledger-customreport.png");

    // F10: the colonial window. The highlands come first, the Vesseran
    // mission's flag before the League's; in the Fenlands the Vesseran
    // court's Cinderstrand, held in full, leads the League's protectorate.
    // Flags in their flat colours, figures from the tree.
    ASSERT_TRUE(open("F10", ldxStColonial, "GUIColonialWin.lb_Col_AlertArea_Row1", tree))
        << run.Why << "; " << xscreen::TreeState(tree);
    const bool flags = xscreen::WaitForSteadyScreen(
        run, folder(), tree, shot,
        [](const xscreen::TWidgetTree& t) { return t.StateActive(ldxStColonial); },
        [&](const xscreen::TShot& s, const xscreen::TWidgetTree& t) {
            return showsPicture(s, t, "GUIColonialWin.btn_Col_Alert3_Row1",
                                "Factions/VES_MiniFlag.png") &&
                   showsPicture(s, t, "GUIColonialWin.btn_Col_Alert5_Row1",
                                "Factions/ORV_MiniFlag.png") &&
                   showsPicture(s, t, "GUIColonialWin.btn_Col_Alert3_Row2",
                                "Factions/VES_MiniFlag.png") &&
                   showsPicture(s, t, "GUIColonialWin.btn_Col_Alert5_Row2",
                                "Factions/ORV_MiniFlag.png");
        });
    shot.SavePng(xscreen::ShotFolder() + "/ledger-colonial.png");
    const auto row = [&](int32_t i) {
        std::string texts;
        for (const char* column : {"lb_Col_AlertArea", "lb_Col_Alert1", "lb_Col_Alert2",
                                   "lb_Col_Alert4", "lb_Col_Alert6"}) {
            const xscreen::TDumpedWidget* w =
                tree.Find("GUIColonialWin." + std::string(column) + "_Row" + std::to_string(i));
            texts += (w ? w->Caption : "?") + "|";
        }
        return texts;
    };
    EXPECT_EQ(row(1), "Tamrik Highlands|36|21|15|14|");
    EXPECT_EQ(row(2), "Fenlands|24|3|101|18|");
    EXPECT_EQ(row(3), "|||||");
    ASSERT_TRUE(flags) << run.Why << "; " << xscreen::TreeState(tree);

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace
