// The battle planner through hosting as a person meets it on a virtual
// display: the demo game under the planner's options, the turn ended with
// Ctrl+F9, and the day-1 battle at Clanhold stopping the turn on the
// planner. A deployment, a plan and the commit button clicked, the turn
// goes on with the hosting screen's gauge window and ends with the
// battle's summary holding the plans; closing the program while the
// planner waits ends it after the day step with the game's files as they
// were; `orb host` on the same game never waits.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "shell/DemoGameWindow.h"
#include "support/GameFiles.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* bpxGame = "Demo/Demo~KSH.trn";
constexpr const char* bpxOrderFile = "Demo~KSH.ord";
constexpr int32_t bpxStPlanner = 88, bpxStHostScale = 22;
// The gauge window's balance picture.
constexpr int32_t bpxSlotBalance = 640;

// A battle plan of the module as its file gives it.
struct TBpxPlan {
    int32_t UID = -1;
    std::string Name, ImageMedium;
    uint32_t Background = 0;  // 0xRRGGBB
};

std::string bpxTrimmed(std::string s) {
    const char* blanks = " \t\r";
    s.erase(0, s.find_first_not_of(blanks));
    const size_t last = s.find_last_not_of(blanks);
    s.erase(last == std::string::npos ? 0 : last + 1);
    return s;
}

// The demo's battle plans, read from its files.
std::vector<TBpxPlan> bpxModulePlans() {
    std::vector<TBpxPlan> plans;
    for (const auto& e :
         fs::directory_iterator(fs::path(ORB_MODULES_DIR) / "Zyv/GameData/BattlePlans")) {
        std::string text;
        if (!plat::readFile(e.path().string(), text)) continue;
        TBpxPlan plan;
        for (const std::string& line : orbtest::overlay::splitLines(text)) {
            const size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = bpxTrimmed(line.substr(0, eq));
            const std::string value = bpxTrimmed(line.substr(eq + 1));
            if (key == "UID") plan.UID = std::stoi(value);
            if (key == "Name") plan.Name = value;
            if (key == "ImageMedium") plan.ImageMedium = value;
            if (key == "Background") {
                uint32_t rgb = 0;
                size_t at = 0;
                for (int32_t c = 0; c < 3; ++c) {
                    const size_t bar = value.find('|', at);
                    rgb = (rgb << 8) | uint32_t(std::stoi(value.substr(at, bar - at)) & 0xFF);
                    at = bar + 1;
                }
                plan.Background = rgb;
            }
        }
        plans.push_back(plan);
    }
    return plans;
}

const TBpxPlan* bpxPlanNamed(const std::vector<TBpxPlan>& plans, const std::string& caption,
                             const std::string& prefix) {
    if (caption.rfind(prefix, 0) != 0) return nullptr;
    const std::string name = bpxTrimmed(caption.substr(prefix.size()));
    for (const TBpxPlan& p : plans)
        if (p.Name == name) return &p;
    return nullptr;
}

bool bpxShown(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w && w->Visible;
}

std::string bpxCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

bool bpxPlannerOpen(const xscreen::TWidgetTree& t) {
    return t.StateActive(bpxStPlanner) && bpxShown(t, "GUIBattlePlanner") &&
           bpxShown(t, "GUIBattlePlanner.btnOurDeploy0");
}

std::string bpxState(const xscreen::TWidgetTree& t) {
    std::string out = "day " + std::to_string(t.Day) + ", turn " + std::to_string(t.Turn) +
                      ", status \"" + t.Status + "\", states";
    for (int32_t s : t.States) out += " " + std::to_string(s);
    return out;
}

// Trees asked for until the condition holds, with the hosting's ceiling:
// the turn's first phases run before the battle (longer under the
// sanitizers on a loaded machine).
bool bpxWaitHosting(xscreen::TWindowRun& run, const std::string& folder, xscreen::TWidgetTree& tree,
                    const std::function<bool(const xscreen::TWidgetTree&)>& condition,
                    const std::vector<std::string>& commands = {}) {
    const auto until = Clock::now() + std::chrono::seconds(180);
    while (Clock::now() < until) {
        if (!xscreen::RequestWidgetTree(run, folder, tree, std::chrono::seconds(60), commands))
            return false;
        if (condition(tree)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run.Why = "the hosting never showed the expected state (" + bpxState(tree) + ")";
    return false;
}

// The plans of a battle summary: the field of "|"-separated numbers in
// packs of eight a round (the player side's plan and outcomes, then the
// other side's) whose first plan is the deployment; the line's fields are
// separated by "\xA4". Empty when no line holds one.
std::vector<int32_t> bpxSummaryPlans(const std::string& file, int32_t deployment) {
    for (const std::string& line : orbtest::overlay::splitLines(file))
        for (size_t at = 0; at <= line.size();) {
            size_t end = line.find('\xA4', at);
            if (end == std::string::npos) end = line.size();
            const std::string field = line.substr(at, end - at);
            at = end + 1;
            if (field.empty() || field.back() != '|' ||
                field.find_first_not_of("0123456789-|") != std::string::npos)
                continue;
            std::vector<int32_t> values;
            for (size_t v = 0; v < field.size();) {
                const size_t bar = field.find('|', v);
                values.push_back(std::stoi(field.substr(v, bar - v)));
                v = bar + 1;
            }
            if (values.size() >= 16 && values.size() % 8 == 0 && values[0] == deployment)
                return values;
        }
    return {};
}

class BattlePlannerXvfb : public xscreen::DemoGameWindow {
protected:
    // The demo game under the screen-file windows with the planner's
    // options laid over them, continued; then Ctrl+F9 until the planner
    // stops the turn.
    void StartToThePlanner(xscreen::TWidgetTree& tree) {
        ASSERT_TRUE(Continue([](const std::string& f) {
            xscreen::WriteScreenFileOptions(f);
            xscreen::SetLastPlayedGame(f, bpxGame);
            std::string why;
            EXPECT_TRUE(
                orbtest::LayModuleOverlay(f + "Zyv", orbtest::fixture("battleplanner"), why))
                << why;
        })) << run.Why;
        ASSERT_TRUE(xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60)))
            << run.Why;
        startTurn = tree.Turn;
        before = orbtest::GameFilesIn(saves());
        ASSERT_FALSE(before.empty());
        ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "F9", {"Control_L"}));
        ASSERT_TRUE(bpxWaitHosting(run, folder(), tree, bpxPlannerOpen)) << run.Why;
        // A day of the turn, the turn not yet over.
        EXPECT_GE(tree.Day, 1);
        EXPECT_EQ(tree.Turn, startTurn);
    }
    fs::path saves() const { return fs::path(run.Folder()) / "Zyv/Saves/Demo"; }
    // The shot's colour at the flat point of the picture drawn in the
    // widget.
    uint32_t PicturePixel(const xscreen::TWidgetTree& tree, const std::string& widget,
                          const scengen::TManifestPicture& picture) {
        const xscreen::TDumpedWidget* w = tree.Find(widget);
        if (!w) return 0xFFFFFFFFu;
        return xscreen::WidgetPixel(shot, place, *w, picture.FlatX(0), picture.FlatY());
    }

    int32_t startTurn = 0;
    std::map<std::string, std::string> before;
};

TEST_F(BattlePlannerXvfb, TheTurnWaitsOnThePlannerAndFightsWithTheCommittedPlans) {
    xscreen::TWidgetTree tree;
    StartToThePlanner(tree);
    if (HasFatalFailure()) return;
    const std::vector<TBpxPlan> plans = bpxModulePlans();
    ASSERT_FALSE(plans.empty());

    // The first deployment slot, its plan known by the picture it shows.
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, bpxPlannerOpen))
        << run.Why << "; " << bpxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/battleplanner-open.png");
    const TBpxPlan* deployment = nullptr;
    for (const TBpxPlan& p : plans) {
        const scengen::TManifestPicture* picture =
            scengen::FindManifestPicture(manifest, "Left_" + p.ImageMedium);
        ASSERT_NE(picture, nullptr) << p.ImageMedium;
        if (xscreen::ColoursNear(PicturePixel(tree, "GUIBattlePlanner.btnOurDeploy0", *picture),
                                 picture->Colours[0], 8))
            deployment = &p;
    }
    ASSERT_NE(deployment, nullptr) << "the first slot shows no plan's picture";

    // Clicked: its name in the selection text, the plans after it shown.
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUIBattlePlanner.btnOurDeploy0",
                                     [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return bpxShown(t, "GUIBattlePlanner.btnCancelDeploy") &&
                                                bpxShown(t, "GUIBattlePlanner.btnOurPlan0");
                                     }))
        << run.Why << "; " << bpxState(tree);
    EXPECT_EQ(
        bpxPlanNamed(plans, bpxCaption(tree, "GUIBattlePlanner.lbOurDeployText"), "Deployment: "),
        deployment)
        << bpxCaption(tree, "GUIBattlePlanner.lbOurDeployText");
    EXPECT_FALSE(bpxShown(tree, "GUIBattlePlanner.btnCommitSelection"));

    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUIBattlePlanner.btnOurPlan0",
                                     [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }))
        << run.Why;
    const auto chosen = [](const xscreen::TWidgetTree& t) {
        return bpxPlannerOpen(t) && bpxShown(t, "GUIBattlePlanner.btnCommitSelection");
    };
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, chosen))
        << run.Why << "; " << bpxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/battleplanner-chosen.png");
    const TBpxPlan* plan =
        bpxPlanNamed(plans, bpxCaption(tree, "GUIBattlePlanner.lbOurPlanText"), "Battle plan: ");
    ASSERT_NE(plan, nullptr) << bpxCaption(tree, "GUIBattlePlanner.lbOurPlanText");
    // On screen: the chosen deployment's slot in its plan's colour around
    // its picture, and the plan's picture in the first plan slot.
    const scengen::TManifestPicture* slotBack =
        scengen::FindManifestPicture(manifest, "BP_SlotBack.png");
    ASSERT_NE(slotBack, nullptr);
    const uint32_t back = PicturePixel(tree, "GUIBattlePlanner.btnOurDeploy_back0", *slotBack);
    EXPECT_TRUE(xscreen::ColoursNear(back, deployment->Background, 8))
        << std::hex << back << " for " << deployment->Background;
    const scengen::TManifestPicture* planPicture =
        scengen::FindManifestPicture(manifest, "Left_" + plan->ImageMedium);
    ASSERT_NE(planPicture, nullptr);
    const uint32_t shown = PicturePixel(tree, "GUIBattlePlanner.btnOurPlan0", *planPicture);
    EXPECT_TRUE(xscreen::ColoursNear(shown, planPicture->Colours[0], 8)) << std::hex << shown;

    // Committed: the planner closes and the turn goes on. The days after
    // the battle run within a second, so the trees are asked with the
    // hosting screen held (the window's own frame takes the hold, between
    // two day steps), and the screen is taken once the gauge window shows
    // the battle's balance; a later battle of the player's opens the
    // planner again, which the staff's choice answers.
    ASSERT_TRUE(
        xscreen::PressWidget(run, folder(), place, "GUIBattlePlanner.btnCommitSelection", nullptr))
        << run.Why;
    const auto gaugeShown = [](const xscreen::TWidgetTree& t) {
        const auto slot = t.Slots.find(bpxSlotBalance);
        return t.StateActive(bpxStHostScale) && bpxShown(t, "GUICombatGauge") &&
               slot != t.Slots.end() && !slot->second.empty() && !t.StateActive(bpxStPlanner);
    };
    bool gaugeTaken = false, holding = true;
    int32_t heldBare = 0;
    const auto turnEnd = Clock::now() + std::chrono::seconds(300);
    while (Clock::now() < turnEnd) {
        ASSERT_TRUE(xscreen::RequestWidgetTree(
            run, folder(), tree, std::chrono::seconds(60),
            holding ? std::vector<std::string>{"hold\t1"} : std::vector<std::string>{}))
            << run.Why;
        if (tree.Turn > startTurn) break;
        if (bpxPlannerOpen(tree)) {
            ASSERT_TRUE(
                xscreen::PressWidget(run, folder(), place, "GUIBattlePlanner.btnHelper", nullptr))
                << run.Why;
            ASSERT_TRUE(xscreen::WaitForTree(
                run, folder(), tree,
                [](const xscreen::TWidgetTree& t) {
                    return !bpxPlannerOpen(t) || bpxShown(t, "GUIBattlePlanner.btnCommitSelection");
                }))
                << run.Why;
            if (bpxPlannerOpen(tree)) {
                ASSERT_TRUE(xscreen::PressWidget(run, folder(), place,
                                                 "GUIBattlePlanner.btnCommitSelection", nullptr))
                    << run.Why;
            }
            continue;
        }
        // Held with no balance shown: the battle drew no gauge, and holding
        // on would stop the turn for good.
        if (holding && tree.StateActive(bpxStHostScale) && !gaugeShown(tree) && ++heldBare > 20) {
            holding = false;
            ASSERT_TRUE(xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60),
                                                   {"hold\t0"}))
                << run.Why;
        }
        if (!gaugeTaken && holding && gaugeShown(tree)) {
            const xscreen::TWidgetTree held = tree;
            ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
            ASSERT_TRUE(xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60),
                                                   {"hold\t1"}))
                << run.Why;
            if (!gaugeShown(tree) || tree.Day != held.Day ||
                tree.Slots.at(bpxSlotBalance) != held.Slots.at(bpxSlotBalance))
                continue;
            shot.SavePng(xscreen::ShotFolder() + "/battleplanner-gauge.png");
            gaugeTaken = true;
            holding = false;
            const std::string balance = tree.Slots.at(bpxSlotBalance);
            // The slot names the picture without its extension.
            const scengen::TManifestPicture* picture =
                scengen::FindManifestPicture(manifest, balance + ".png");
            ASSERT_NE(picture, nullptr) << balance;
            EXPECT_EQ(balance.rfind("CombatGauge_", 0), 0u) << balance;
            const uint32_t gauge = PicturePixel(tree, "GUICombatGauge.imgGauge", *picture);
            EXPECT_TRUE(xscreen::ColoursNear(gauge, picture->Colours[0], 8))
                << std::hex << gauge << " for " << balance;
            ASSERT_TRUE(xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60),
                                                   {"hold\t0"}))
                << run.Why;
        }
    }
    ASSERT_GT(tree.Turn, startTurn) << "the turn did not end: " << bpxState(tree);
    EXPECT_TRUE(gaugeTaken) << "the gauge window never showed a balance";

    // The new turn's file of the player: the battle's summary holds the
    // deployment for the first round and the plan for each later one, or
    // none after a round in which the plan failed or was countered (which
    // drops the later rounds' plans).
    std::string turnFile;
    ASSERT_TRUE(plat::readFile((saves() / "Demo~KSH.trn").string(), turnFile));
    const std::vector<int32_t> packs = bpxSummaryPlans(turnFile, deployment->UID);
    ASSERT_FALSE(packs.empty()) << "no battle summary with the deployment " << deployment->UID;
    bool dropped = false;
    for (size_t round = 1; round < packs.size() / 8; ++round) {
        dropped = dropped || packs[(round - 1) * 8 + 2] > 0 || packs[(round - 1) * 8 + 3] > 0;
        const int32_t shownPlan = packs[round * 8];
        EXPECT_TRUE(shownPlan == plan->UID || (dropped && shownPlan == 0))
            << "round " << round << ": " << shownPlan;
    }
    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

// The window closed while the turn waits on the planner: the planner
// closes without a commit, the day step runs to its end, and the program
// ends then without the turn's files: the game's files stay as they were
// (the order file written by ending the turn aside).
TEST_F(BattlePlannerXvfb, ClosingWhileThePlannerWaitsEndsAfterTheDayStep) {
    xscreen::TWidgetTree tree;
    StartToThePlanner(tree);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(120)), 0);
    const std::string log = run.MainLog();
    EXPECT_NE(log.find("Application ended"), std::string::npos);
    const std::map<std::string, std::string> after = orbtest::GameFilesIn(saves());
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        EXPECT_TRUE(it != after.end() && it->second == bytes) << name << " changed";
    }
    for (const auto& [name, bytes] : after)
        EXPECT_TRUE(before.count(name) || name == bpxOrderFile) << name << " was written";
}

// Background hosting under the same options has no window to wait on: the
// turn is resolved and the program ends.
TEST(BattlePlannerHosting, OrbHostUnderThePlannerOptionsNeverWaits) {
    orbtest::TempDir hosted;
    orbtest::CopyModules(hosted.path());
    std::string why;
    ASSERT_TRUE(orbtest::LayModuleOverlay(hosted / "Zyv", orbtest::fixture("battleplanner"), why))
        << why;
    orbtest::PlaceProgram(hosted / "orb");
    const std::map<std::string, std::string> before =
        orbtest::GameFilesIn(hosted / "Zyv/Saves/Demo");
    const pid_t host = xscreen::Spawn({hosted / "orb", "host", bpxGame},
                                      {"SDL_AUDIODRIVER=dummy", "DISPLAY="}, hosted / "host.out");
    ASSERT_GT(host, 0);
    ASSERT_EQ(xscreen::WaitExit(host, std::chrono::seconds(180)), 0);
    const std::map<std::string, std::string> after =
        orbtest::GameFilesIn(hosted / "Zyv/Saves/Demo");
    ASSERT_TRUE(after.count("Demo~KSH.trn"));
    EXPECT_NE(after.at("Demo~KSH.trn"), before.at("Demo~KSH.trn")) << "no turn was resolved";
}

}  // namespace
