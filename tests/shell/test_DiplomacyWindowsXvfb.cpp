// The diplomacy window and the crisis plan as a person uses them on a
// virtual display, on the advanced demo game with the diplomacy fixture
// (tests/fixtures/diplomacywindows): F7 opens the diplomacy window; the
// League, at war with the khan, is chosen; among the options it may be
// offered the peace is opened, the Orvali March claimed in the left list
// (the war-score margin falls by its worth) and the peace sent; the saved
// order file holds it with its terms; the sent view withdraws it, and the
// next saved orders no longer hold it. Then the standoff's planning
// message opens the crisis plan, where three cards are laid on the agenda
// and validated: the saved orders hold the plan item with those three.
// And the report of the standoff over the Tamrik Vale that ended this
// turn: its message opens the crisis report, which shows the first round,
// and the right box steps to the last one and the closing summary.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/DemoGameWindow.h"
#include "shell/TurnFileEdit.h"

namespace {

constexpr const char* dwxGame = "DemoAdvanced/DemoAdvanced~KSH.trn";
constexpr const char* dwxOrderFile = "DemoAdvanced~KSH.ord";
constexpr int32_t dwxStDiplomacy = 61, dwxStCrisisPlan = 62, dwxStCrisisReport = 63, dwxStBar = 73,
                  dwxStList = 74;
constexpr const char* dwxLeague = "Orvali Sea League";
constexpr const char* dwxPeace = "Peace of the Salt Stone";
constexpr const char* dwxMarch = "Orvali March";
// The peace's sub-proposals in its definition's order: the claim is the
// third tab.
constexpr const char* dwxClaimTab = "GUIDiplomacy.btnPropTab2";
// The demo's options: the peace, the standoff's agenda, its placeholder.
constexpr int32_t dwxPeaceOption = 2, dwxAgendaOption = 15, dwxHoldCounsel = 16;
constexpr int32_t dwxMarchRegion = 15, dwxWarScore = 40;
// The planning message of the standoff over Ombrel, in the list of its
// category (the sixth button of the bar).
constexpr const char* dwxChallenge = "We challenge ";
constexpr int32_t dwxCrisisCategoryButton = 6;
// The screenshots are taken as the screen is: the pointer may rest on a
// button whose hint comes and goes. What is checked comes from the tree.
constexpr int64_t dwxAnyShot = 1920 * 1080;

// The khan's proposals (text 75), 75 lines below the faction's name: the
// demo's peace offer already on its way leaves no second peace to offer,
// so the check's copy starts without it.
constexpr const char* dwxFaction = "Keshan Horde";
constexpr int32_t dwxProposalsLine = 75;
constexpr const char* dwxPendingPeace = "#DO#1000001|1000002|1|1000|2|";

void dwxPrepare(const std::string& folder) {
    xscreen::PrepareNewWindowsGame(folder, dwxGame);
    std::string why;
    EXPECT_TRUE(
        orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("diplomacywindows"), why))
        << why;
    EXPECT_TRUE(xscreen::EditTurnFileLine(folder + "Zyv/Saves/" + dwxGame, dwxFaction,
                                          dwxProposalsLine,
                                          [](std::string& line) {
                                              if (line.rfind(dwxPendingPeace, 0) != 0) return false;
                                              line = "NULL";
                                              return true;
                                          }))
        << "no pending peace in the copy of " << dwxGame;
}

std::string dwxCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

bool dwxShown(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w && w->Visible && w->Width > 0;
}

// The first row (from 0) of the rows prefix<n> whose caption holds the
// text; -1 when none does.
int32_t dwxRowOf(const xscreen::TWidgetTree& t, const std::string& prefix, const std::string& text,
                 int32_t rows = 12) {
    for (int32_t row = 0; row < rows; ++row) {
        const xscreen::TDumpedWidget* w = t.Find(prefix + std::to_string(row));
        if (w && w->Visible && w->Caption.find(text) != std::string::npos) return row;
    }
    return -1;
}

// What a failed step tells: the states and the diplomacy window's rows.
std::string dwxState(const xscreen::TWidgetTree& t) {
    std::string out = xscreen::TreeState(t) + ", states";
    for (int32_t s : t.States) out += " " + std::to_string(s);
    for (const char* prefix : {"GUIDiplomacy.lbListName", "GUIDiplomacy.lbTreaty",
                               "GUIMsgCat.lbMsg", "GUICrisisPlan.imgAgenda"})
        for (int32_t row = 0; row < 10; ++row)
            if (const xscreen::TDumpedWidget* w = t.Find(prefix + std::to_string(row));
                w && w->Visible)
                out += std::string(", ") + prefix + std::to_string(row) + " \"" + w->Caption + "\"";
    for (const char* name : {"GUIDiplomacy.lbWarscore", "GUIDiplomacy.btValidateSend"})
        out += std::string(", ") + name + (dwxShown(t, name) ? " shown" : " hidden") + " \"" +
               dwxCaption(t, name) + "\"";
    return out;
}

// The diplomatic objects of the order file (its "#DO#" records), each as
// its "|"-separated fields.
std::vector<std::vector<std::string>> dwxObjects(const std::string& orders) {
    std::vector<std::vector<std::string>> out;
    const std::string mark = "#DO#";
    size_t at = 0;
    while ((at = orders.find(mark, at)) != std::string::npos) {
        const size_t end = orders.find(mark, at + mark.size());
        if (end == std::string::npos) break;
        std::vector<std::string> fields;
        std::stringstream record(orders.substr(at + mark.size(), end - at - mark.size()));
        for (std::string field; std::getline(record, field, '|');) fields.push_back(field);
        out.push_back(fields);
        at = end + mark.size();
    }
    return out;
}

// The record's field (option 4, state 5, war score 9, party text 16,
// terms 18); "" past its end.
std::string dwxField(const std::vector<std::string>& record, size_t field) {
    return field < record.size() ? record[field] : std::string();
}

class DiplomacyWindowsXvfb : public xscreen::DemoGameWindow {
protected:
    bool waitFor(xscreen::TWidgetTree& tree,
                 const std::function<bool(const xscreen::TWidgetTree&)>& condition) {
        return xscreen::WaitForTree(run, folder(), tree, condition);
    }
    // A press on the widget (it acts on its release, so only the button
    // held has to be seen), then a tree that shows what it did.
    bool press(const std::string& widget,
               const std::function<bool(const xscreen::TWidgetTree&)>& did,
               xscreen::TWidgetTree& tree) {
        return xscreen::PressWidget(run, folder(), place, widget,
                                    [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }) &&
               waitFor(tree, did);
    }
    // Taps F7 until the tree shows the diplomacy window open, and still
    // open half a second later: a key repeated under load toggles it shut
    // again. Three taps at most.
    bool openDiplomacy(xscreen::TWidgetTree& tree) {
        const auto shown = [](const xscreen::TWidgetTree& t) {
            return t.StateActive(dwxStDiplomacy) && dwxShown(t, "GUIDiplomacy.btTreatyAvailable");
        };
        for (int32_t tap = 0; tap < 3; ++tap) {
            if (!run.Key(place, place.Width / 2, place.Height - 40, "F7")) return false;
            if (!waitFor(tree, shown)) continue;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (xscreen::RequestWidgetTree(run, folder(), tree) && shown(tree)) return true;
        }
        return false;
    }
    // The khan's peace proposals to the League in the order file that claim
    // the Orvali March.
    static int32_t claimingPeaces(const std::string& orders) {
        const std::string claim = "*AskClaim*" + std::to_string(dwxMarchRegion) + "*AskClaim*";
        int32_t n = 0;
        for (const auto& r : dwxObjects(orders))
            if (dwxField(r, 4) == std::to_string(dwxPeaceOption) &&
                dwxField(r, 18).find(claim) != std::string::npos &&
                dwxField(r, 9) == std::to_string(dwxWarScore))
                ++n;
        return n;
    }
};

TEST_F(DiplomacyWindowsXvfb, APeaceClaimingARegionIsSentAndWithdrawnAndAStandoffPlanned) {
    ASSERT_TRUE(Continue(dwxPrepare)) << run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(waitFor(tree, [](const xscreen::TWidgetTree& t) { return t.MapRegions > 0; }))
        << run.Why;

    // F7: the diplomacy window; the League chosen in the faction list.
    ASSERT_TRUE(openDiplomacy(tree)) << run.Why << "; " << dwxState(tree);
    const int32_t league = dwxRowOf(tree, "GUIDiplomacy.lbListName", dwxLeague);
    ASSERT_GE(league, 0) << dwxState(tree);
    ASSERT_TRUE(press(
        "GUIDiplomacy.btnListImg" + std::to_string(league),
        [](const xscreen::TWidgetTree& t) {
            return t.StateActive(dwxStDiplomacy) && !(t.Buttons & 1);
        },
        tree))
        << run.Why << "; " << dwxState(tree);

    // View 1: what the League may be offered, the peace among it.
    const auto peaceListed = [](const xscreen::TWidgetTree& t) {
        return dwxRowOf(t, "GUIDiplomacy.lbTreaty", dwxPeace) >= 0;
    };
    ASSERT_TRUE(press("GUIDiplomacy.btTreatyAvailable", peaceListed, tree))
        << run.Why << "; " << dwxState(tree);
    const int32_t peace = dwxRowOf(tree, "GUIDiplomacy.lbTreaty", dwxPeace);
    // The editor opens on it, with its sub-proposal tabs.
    ASSERT_TRUE(press(
        "GUIDiplomacy.btnTreaty" + std::to_string(peace),
        [](const xscreen::TWidgetTree& t) { return dwxShown(t, dwxClaimTab); }, tree))
        << run.Why << "; " << dwxState(tree);
    // The claim tab: the left list holds the League's regions the khan may
    // claim, the Orvali March with its worth.
    const auto marchListed = [](const xscreen::TWidgetTree& t) {
        return dwxRowOf(t, "GUIDiplomacy.lbListName", dwxMarch) >= 0;
    };
    ASSERT_TRUE(press(dwxClaimTab, marchListed, tree)) << run.Why << "; " << dwxState(tree);
    const int32_t march = dwxRowOf(tree, "GUIDiplomacy.lbListName", dwxMarch);
    const std::string worthCaption =
        dwxCaption(tree, "GUIDiplomacy.lbListvalue" + std::to_string(march));
    ASSERT_EQ(worthCaption.rfind("WS ", 0), 0u) << worthCaption;
    const int32_t worth = std::atoi(worthCaption.c_str() + 3);
    ASSERT_GT(worth, 0);
    ASSERT_LE(worth, dwxWarScore);
    const std::string marginBefore = dwxCaption(tree, "GUIDiplomacy.lbWarscore");
    // Claimed: the row is checked and the margin falls by its worth; the
    // send button shows at a margin of 0 or more.
    const std::string marchRow = "GUIDiplomacy.btnListImg" + std::to_string(march);
    const auto claimed = [&](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* w = t.Find(marchRow);
        return w && w->Checked && dwxShown(t, "GUIDiplomacy.btValidateSend");
    };
    ASSERT_TRUE(press(marchRow, claimed, tree)) << run.Why << "; " << dwxState(tree);
    EXPECT_NE(dwxCaption(tree, "GUIDiplomacy.lbWarscore"), marginBefore) << dwxState(tree);
    EXPECT_NE(dwxCaption(tree, "GUIDiplomacy.lbWarscore").find(std::to_string(dwxWarScore - worth)),
              std::string::npos)
        << dwxState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), tree, shot, claimed,
        [&](const xscreen::TShot& s, const xscreen::TWidgetTree& t) {
            return ShowsPicture(s, t, marchRow, "Interface/Diplomacy/DiploListItemON.png");
        }))
        << run.Why << "; " << dwxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/diplomacy-claim.png");

    // Sent: the editor closes; the saved orders hold the peace with its
    // claim, priced at the war's score.
    ASSERT_TRUE(press(
        "GUIDiplomacy.btValidateSend",
        [](const xscreen::TWidgetTree& t) { return !dwxShown(t, "GUIDiplomacy.btValidateSend"); },
        tree))
        << run.Why << "; " << dwxState(tree);
    std::string orders;
    ASSERT_TRUE(SaveOrders(dwxOrderFile, orders)) << "no order file of the player";
    EXPECT_EQ(claimingPeaces(orders), 1) << orders.substr(0, 4000);

    // View 3: this turn's proposal withdrawn; the next orders lack it.
    const auto sentListed = [](const xscreen::TWidgetTree& t) {
        return dwxRowOf(t, "GUIDiplomacy.lbTreaty", dwxPeace) >= 0;
    };
    ASSERT_TRUE(press("GUIDiplomacy.btTreatySent", sentListed, tree))
        << run.Why << "; " << dwxState(tree);
    const int32_t before = [&] {
        int32_t n = 0;
        for (int32_t row = 0; row < 12; ++row)
            if (dwxCaption(tree, "GUIDiplomacy.lbTreaty" + std::to_string(row)).find(dwxPeace) !=
                std::string::npos)
                ++n;
        return n;
    }();
    // The newest proposal is the last of the view.
    int32_t last = -1;
    for (int32_t row = 0; row < 12; ++row)
        if (dwxCaption(tree, "GUIDiplomacy.lbTreaty" + std::to_string(row)).find(dwxPeace) !=
            std::string::npos)
            last = row;
    ASSERT_GE(last, 0);
    ASSERT_TRUE(press(
        "GUIDiplomacy.btnTreaty" + std::to_string(last),
        [&](const xscreen::TWidgetTree& t) {
            int32_t n = 0;
            for (int32_t row = 0; row < 12; ++row)
                if (dwxCaption(t, "GUIDiplomacy.lbTreaty" + std::to_string(row)).find(dwxPeace) !=
                    std::string::npos)
                    ++n;
            return n == before - 1;
        },
        tree))
        << run.Why << "; " << dwxState(tree);
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, dwxAnyShot));
    shot.SavePng(xscreen::ShotFolder() + "/diplomacy-withdrawn.png");
    ASSERT_TRUE(SaveOrders(dwxOrderFile, orders)) << "no order file of the player";
    EXPECT_EQ(claimingPeaces(orders), 0);

    // The standoff's planning message, from the bar's list, opens the
    // crisis plan.
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height - 40, "Escape"));
    ASSERT_TRUE(waitFor(tree,
                        [](const xscreen::TWidgetTree& t) {
                            return !t.StateActive(dwxStDiplomacy) &&
                                   (t.StateActive(dwxStBar) || t.StateActive(dwxStList));
                        }))
        << run.Why << "; " << dwxState(tree);
    if (!tree.StateActive(dwxStList) || dwxRowOf(tree, "GUIMsgCat.lbMsg", dwxChallenge, 9) < 0) {
        const std::string category =
            (tree.StateActive(dwxStList) ? "GUIMsgCat.btnMsgCat" : "GUIMsgBar.btnMsgCat") +
            std::to_string(dwxCrisisCategoryButton);
        ASSERT_TRUE(press(
            category,
            [](const xscreen::TWidgetTree& t) {
                return t.StateActive(dwxStList) &&
                       dwxRowOf(t, "GUIMsgCat.lbMsg", dwxChallenge, 9) >= 0;
            },
            tree))
            << run.Why << "; " << dwxState(tree);
    }
    const std::string challenge =
        "GUIMsgCat.btnMsg" + std::to_string(dwxRowOf(tree, "GUIMsgCat.lbMsg", dwxChallenge, 9));
    const auto planOpen = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(dwxStCrisisPlan) && dwxShown(t, "GUICrisisPlan.imgAgenda1") &&
               dwxShown(t, "GUICrisisPlan.btValidate");
    };
    // A first press may only close a window still open over the list.
    for (int32_t tap = 0; tap < 3 && !planOpen(tree); ++tap) {
        ASSERT_TRUE(
            xscreen::PressWidget(run, folder(), place, challenge,
                                 [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }))
            << run.Why << "; " << dwxState(tree);
        waitFor(tree,
                [&](const xscreen::TWidgetTree& t) { return planOpen(t) || !(t.Buttons & 1); });
    }
    ASSERT_TRUE(waitFor(tree, planOpen)) << run.Why << "; " << dwxState(tree);

    // Three cards from the agenda to the slots: each press takes the
    // agenda's first card, and the next one moves up in its place.
    for (int32_t card = 1; card <= 3; ++card) {
        const std::string slot = "GUICrisisPlan.btnSlot" + std::to_string(card);
        ASSERT_TRUE(press(
            "GUICrisisPlan.imgAgenda1",
            [&](const xscreen::TWidgetTree& t) { return dwxShown(t, slot); }, tree))
            << "card " << card << ": " << run.Why << "; " << dwxState(tree);
    }
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), tree, shot, planOpen,
        [&](const xscreen::TShot& s, const xscreen::TWidgetTree& t) {
            const xscreen::TDumpedWidget* w = t.Find("GUICrisisPlan.btnSlot1");
            if (!w) return false;
            // A card's flat colour (whichever of the six it is), not the
            // blank slot's.
            for (const char* card :
                 {"Procrastino", "Defensiva", "CausaJuste", "Superantia", "Pugnax", "Sceleratus"})
                for (const char* look : {"_OFF", "_HL"})
                    if (ShowsPicture(
                            s, t, "GUICrisisPlan.btnSlot1",
                            std::string("Interface/Crisis/CrisisCard_") + card + look + ".png"))
                        return true;
            return false;
        }))
        << run.Why << "; " << dwxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/crisis-plan.png");

    // Validated: the saved orders hold this turn's plan item for the
    // standoff, the three cards first and the placeholder after them.
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUICrisisPlan.btValidate",
                                     [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }))
        << run.Why << "; " << dwxState(tree);
    ASSERT_TRUE(waitFor(tree, [](const xscreen::TWidgetTree& t) { return !(t.Buttons & 1); }));
    ASSERT_TRUE(SaveOrders(dwxOrderFile, orders)) << "no order file of the player";
    int32_t plans = 0;
    for (const auto& r : dwxObjects(orders)) {
        if (dwxField(r, 4) != std::to_string(dwxAgendaOption)) continue;
        ++plans;
        std::vector<int32_t> moves;
        std::stringstream party(dwxField(r, 16));
        for (std::string m; std::getline(party, m, '&');) moves.push_back(std::atoi(m.c_str()));
        ASSERT_EQ(moves.size(), 6u) << dwxField(r, 16);
        for (size_t n = 0; n < moves.size(); ++n)
            EXPECT_EQ(moves[n] != dwxHoldCounsel, n < 3) << dwxField(r, 16);
    }
    EXPECT_EQ(plans, 1) << orders.substr(0, 4000);

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

// The ended standoff's report message, in the same category as the
// planning messages; what the report shows of it (the demo's generator
// writes its three rounds and its outcome).
constexpr const char* dwxReportMessage = "A new crisis: ";
constexpr const char* dwxOpening = "Keshan Horde contested Tamrik Clans over Tamrik Vale.";
constexpr const char* dwxClosing = "Tamrik Clans kept Tamrik Vale. Keshan Horde stepped back";

// A round's values as the report's row shows them: intensity, dominance,
// just cause and prestige.
std::string dwxRoundValues(const xscreen::TWidgetTree& t, int32_t round) {
    std::string out;
    for (const char* c : {"lbCI", "lbDom", "lbJC", "lbPres"})
        out += (out.empty() ? "" : "|") +
               dwxCaption(t, std::string("GUICrisisReport.") + c + std::to_string(round));
    return out;
}

TEST_F(DiplomacyWindowsXvfb, TheEndedStandoffsReportStepsToItsClosing) {
    ASSERT_TRUE(Continue(dwxPrepare)) << run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(waitFor(tree, [](const xscreen::TWidgetTree& t) { return t.MapRegions > 0; }))
        << run.Why;

    // The category of the crisis messages, from the bar; the report's
    // message pressed (a first press may only close a window over it).
    const auto listed = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(dwxStList) && dwxRowOf(t, "GUIMsgCat.lbMsg", dwxReportMessage, 9) >= 0;
    };
    ASSERT_TRUE(waitFor(tree,
                        [](const xscreen::TWidgetTree& t) {
                            return t.StateActive(dwxStBar) || t.StateActive(dwxStList);
                        }))
        << run.Why << "; " << dwxState(tree);
    if (!listed(tree)) {
        const std::string category =
            (tree.StateActive(dwxStList) ? "GUIMsgCat.btnMsgCat" : "GUIMsgBar.btnMsgCat") +
            std::to_string(dwxCrisisCategoryButton);
        ASSERT_TRUE(press(category, listed, tree)) << run.Why << "; " << dwxState(tree);
    }
    const std::string message =
        "GUIMsgCat.btnMsg" + std::to_string(dwxRowOf(tree, "GUIMsgCat.lbMsg", dwxReportMessage, 9));
    const auto reportOpen = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(dwxStCrisisReport) &&
               dwxCaption(t, "GUICrisisReport.lbCrisisSummary") == dwxOpening;
    };
    for (int32_t tap = 0; tap < 3 && !reportOpen(tree); ++tap) {
        ASSERT_TRUE(
            xscreen::PressWidget(run, folder(), place, message,
                                 [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }))
            << run.Why << "; " << dwxState(tree);
        waitFor(tree,
                [&](const xscreen::TWidgetTree& t) { return reportOpen(t) || !(t.Buttons & 1); });
    }
    ASSERT_TRUE(waitFor(tree, reportOpen))
        << run.Why << "; " << dwxState(tree) << ", summary \""
        << dwxCaption(tree, "GUICrisisReport.lbCrisisSummary") << "\"";
    // The first round: the khan's banners against the clans' walls, and the
    // values after it; the later rows blank.
    EXPECT_EQ(dwxRoundValues(tree, 1), "15|3|2|6");
    EXPECT_EQ(dwxRoundValues(tree, 2), " | | | ");
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), tree, shot, reportOpen,
        [&](const xscreen::TShot& s, const xscreen::TWidgetTree& t) {
            return ShowsPicture(s, t, "GUICrisisReport.btInit1",
                                "Interface/Crisis/CrisisCard_Superantia_OFF.png") ||
                   ShowsPicture(s, t, "GUICrisisReport.btInit1",
                                "Interface/Crisis/CrisisCard_Superantia_HL.png");
        }))
        << run.Why << "; " << dwxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/crisis-report-first.png");

    // The right box twice: the third round and the closing summary.
    for (int32_t round = 2; round <= 3; ++round) {
        const std::string row = "GUICrisisReport.lbCI" + std::to_string(round);
        ASSERT_TRUE(press(
            "GUICrisisReport.imgRightBox",
            [&](const xscreen::TWidgetTree& t) { return dwxCaption(t, row) != " "; }, tree))
            << "round " << round << ": " << run.Why << "; " << dwxState(tree);
    }
    EXPECT_EQ(dwxRoundValues(tree, 3), "12|1|5|12");
    EXPECT_EQ(dwxCaption(tree, "GUICrisisReport.lbCrisisSummary").rfind(dwxClosing, 0), 0u)
        << dwxCaption(tree, "GUICrisisReport.lbCrisisSummary");
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, dwxAnyShot));
    shot.SavePng(xscreen::ShotFolder() + "/crisis-report-closing.png");

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace
