// The message windows of the widget set as a person reads a turn's messages
// on a virtual display. The demo turn is hosted by `orb host` first, with
// the fixture's event (tests/fixtures/msgcheck) leaving the Keshan player
// two tutorial pages, an event with three choices, a report on Deepholt and
// a detailed message with a picture; the game is then continued in the
// window: the turn opens on the first tutorial page, which pages on and
// back; the bar counts the messages by category and opens a category's
// list; the report centres the map on its region; the detailed message
// opens in its window with its picture; the event's second choice is
// picked and saved with the orders (Ctrl+Shift+S).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "shell/DemoGameWindow.h"

namespace {

constexpr const char* mwxGame = "Demo/Demo~KSH.trn";
constexpr const char* mwxOrderFile = "Demo~KSH.ord";
// The windows' interface states.
constexpr int32_t mwxStTutor = 21, mwxStChoices = 34, mwxStBar = 73, mwxStList = 74,
                  mwxStDetail = 75;
// The fixture's report and detailed message are of category 4, counted on
// the bar's fifth button; the tutorial pages and the event with choices
// are of category 0.
constexpr int32_t mwxReportCategory = 4, mwxEventCategory = 0;
// Deepholt, the report's region, stands at 2300, 1700 of the map.
constexpr int32_t mwxDeepholtX = 2300, mwxDeepholtY = 1700;
// The texts of the fixture's strings.
constexpr const char* mwxLesson1 = "First lesson: the message bar";
constexpr const char* mwxLesson2 = "Second lesson: the list";
// The list embosses the region's name in the report's text: its title is
// found by the words before it.
constexpr const char* mwxScouts = "Scouts sight riders near ";
constexpr const char* mwxEnvoy = "An envoy brings a painted map";
constexpr const char* mwxEnvoyText = "The envoy unrolls a map of the coast.";
constexpr const char* mwxVote = "The clans vote on the muster";
constexpr const char* mwxVoteEntry = "EvtMsgCheckVote";
const std::vector<std::string> mwxChoices = {"The khan himself", "The eldest chieftain",
                                             "Nobody: the clans stay home"};
// The data-set slots of the multi-choice window: the title, then the texts
// of choices 1 to 4 after 740 and their buttons' looks after 744.
constexpr int32_t mwxTitleSlot = 735, mwxChoiceTextSlot = 740, mwxChoiceLooksSlot = 744;

// The demo game with the widget-set windows and the fixture, its turn
// hosted in the background before the window opens.
void mwxPrepare(const std::string& folder) {
    xscreen::PrepareNewWindowsGame(folder, mwxGame);
    std::string why;
    ASSERT_TRUE(orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("msgcheck"), why))
        << why;
    const pid_t host = xscreen::Spawn({folder + "orb", "host", mwxGame}, {"SDL_AUDIODRIVER=dummy"},
                                      folder + "host.out");
    ASSERT_GT(host, 0);
    // Generous: under the sanitizers on a loaded machine.
    const int code = xscreen::WaitExit(host, std::chrono::seconds(300));
    if (code < 0) ::kill(host, SIGKILL);
    ASSERT_EQ(code, 0) << "orb host, see " << folder << "host.out";
}

std::string mwxCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

bool mwxShown(const xscreen::TWidgetTree& t, const std::string& form) {
    const xscreen::TDumpedWidget* w = t.Find(form);
    return w && w->Visible;
}

// The list's row (1 to 8) whose text holds the title; 0 when none does.
int32_t mwxRowOf(const xscreen::TWidgetTree& t, const std::string& title) {
    for (int32_t row = 1; row <= 8; ++row) {
        const xscreen::TDumpedWidget* w = t.Find("GUIMsgCat.lbMsg" + std::to_string(row));
        if (w && w->Visible && w->Caption.find(title) != std::string::npos) return row;
    }
    return 0;
}

// The "k/n" a row's text begins with: n, -1 without one.
int32_t mwxRowTotal(const std::string& caption) {
    const size_t slash = caption.find('/');
    if (slash == std::string::npos) return -1;
    return std::atoi(caption.c_str() + slash + 1);
}

// Whether the view's centre stands on the map point (zoom taken in).
bool mwxCentredOn(const xscreen::TWidgetTree& t, int32_t x, int32_t y) {
    const int32_t zoom = std::max(t.Zoom, 1);
    return std::abs(t.ViewWidth / 2 * 100 / zoom - t.ViewX - x) <= 2 &&
           std::abs(t.ViewHeight / 2 * 100 / zoom - t.ViewY - y) <= 2;
}

// What a failed step tells: the states and the windows' titles.
std::string mwxState(const xscreen::TWidgetTree& t) {
    std::string out = xscreen::TreeState(t) + ", states";
    for (int32_t s : t.States) out += " " + std::to_string(s);
    for (const char* title : {"GUITutorWin.lbTitle", "GUIMsgCat.lbTitle", "GUIMsgDetail.lbTitle"})
        out += std::string(", ") + title + " \"" + mwxCaption(t, title) + "\"";
    for (int32_t row = 1; row <= 8; ++row)
        out += ", row " + std::to_string(row) + " \"" +
               mwxCaption(t, "GUIMsgCat.lbMsg" + std::to_string(row)) + "\"";
    for (const char* form : {"GUIMsgBar", "GUIMsgCat", "GUIMsgDetail", "GUIMultiChoiceWin"})
        if (const xscreen::TDumpedWidget* w = t.Find(form))
            out += std::string(", ") + form + (w->Visible ? " shown at " : " hidden at ") +
                   std::to_string(w->X) + "," + std::to_string(w->Y) + " " +
                   std::to_string(w->Width) + "x" + std::to_string(w->Height);
    out += ", view " + std::to_string(t.ViewX) + "," + std::to_string(t.ViewY) + " at zoom " +
           std::to_string(t.Zoom);
    return out;
}

// The count of the entry's complex actor (its pick) in the order file: the
// number after its name and its empty second name; -1 without one.
int32_t mwxSavedPick(const std::string& orderFile, const std::string& entry) {
    const size_t at = orderFile.find(entry + "&");
    if (at == std::string::npos) return -1;
    const size_t second = orderFile.find('&', at + entry.size() + 1);
    if (second == std::string::npos) return -1;
    return std::atoi(orderFile.c_str() + second + 1);
}

class MsgWindowsXvfb : public xscreen::DemoGameWindow {
protected:
    bool waitFor(xscreen::TWidgetTree& tree,
                 const std::function<bool(const xscreen::TWidgetTree&)>& condition) {
        return xscreen::WaitForTree(run, folder(), tree, condition);
    }
    // A press on the widget, seen by the program.
    bool press(const std::string& name) {
        return xscreen::PressWidget(run, folder(), place, name,
                                    [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; });
    }
};

TEST_F(MsgWindowsXvfb, AHostedTurnsMessagesAreReadCentredOpenedAndAnswered) {
    ASSERT_TRUE(Continue(mwxPrepare)) << run.Why;
    xscreen::TWidgetTree tree;

    // The turn opens on the first tutorial page; it pages on, not past the
    // last page (the event with choices follows it), and back.
    const auto page = [](const std::string& title) {
        return [title](const xscreen::TWidgetTree& t) {
            return t.StateActive(mwxStTutor) && mwxShown(t, "GUITutorWin") &&
                   mwxCaption(t, "GUITutorWin.lbTitle") == title;
        };
    };
    ASSERT_TRUE(waitFor(tree, page(mwxLesson1))) << run.Why << "; " << mwxState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, page(mwxLesson1)))
        << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/msgwindows-tutorial.png");
    ASSERT_TRUE(press("GUITutorWin.btnRight")) << run.Why;
    ASSERT_TRUE(waitFor(tree, page(mwxLesson2))) << run.Why << "; " << mwxState(tree);
    ASSERT_TRUE(press("GUITutorWin.btnRight")) << run.Why;
    ASSERT_TRUE(waitFor(tree, [](const xscreen::TWidgetTree& t) { return !(t.Buttons & 1); }))
        << run.Why;
    ASSERT_TRUE(waitFor(tree, page(mwxLesson2))) << run.Why << "; " << mwxState(tree);
    ASSERT_TRUE(press("GUITutorWin.btnLeft")) << run.Why;
    ASSERT_TRUE(waitFor(tree, page(mwxLesson1))) << run.Why << "; " << mwxState(tree);

    // The bar counts the turn's messages by category.
    ASSERT_TRUE(waitFor(tree,
                        [](const xscreen::TWidgetTree& t) {
                            return t.StateActive(mwxStBar) && mwxShown(t, "GUIMsgBar");
                        }))
        << run.Why << "; " << mwxState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot,
                                             [](const xscreen::TWidgetTree& t) {
                                                 return t.StateActive(mwxStBar) &&
                                                        mwxShown(t, "GUIMsgBar");
                                             }))
        << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/msgwindows-bar.png");
    std::vector<int32_t> counts;
    for (int32_t n = 1; n <= 6; ++n)
        counts.push_back(
            std::atoi(mwxCaption(tree, "GUIMsgBar.btnNumMsg" + std::to_string(n)).c_str()));
    // The report and the detailed message; the pages and the event.
    EXPECT_GE(counts[mwxReportCategory], 2);
    EXPECT_GE(counts[mwxEventCategory], 3);

    // Its fifth button opens that category's list in its place: as many
    // rows as it counted, the report and the detailed message among them.
    ASSERT_LE(counts[mwxReportCategory], 8) << "the category's list takes more than a page";
    ASSERT_TRUE(press("GUIMsgBar.btnMsgCat" + std::to_string(mwxReportCategory + 1)))
        << run.Why << "; " << mwxState(tree);
    const auto listed = [&](const xscreen::TWidgetTree& t) {
        return t.StateActive(mwxStList) && mwxShown(t, "GUIMsgCat") && mwxRowOf(t, mwxScouts) > 0 &&
               mwxRowOf(t, mwxEnvoy) > 0;
    };
    ASSERT_TRUE(waitFor(tree, listed)) << run.Why << "; " << mwxState(tree);
    EXPECT_FALSE(tree.StateActive(mwxStBar));
    EXPECT_EQ(mwxCaption(tree, "GUIMsgCat.lbTitle"), "Control");
    for (int32_t row = 1; row <= 8; ++row) {
        const std::string caption = mwxCaption(tree, "GUIMsgCat.lbMsg" + std::to_string(row));
        if (row <= counts[mwxReportCategory])
            EXPECT_EQ(mwxRowTotal(caption), counts[mwxReportCategory]) << row << ": " << caption;
        else
            EXPECT_EQ(mwxRowTotal(caption), -1) << row << ": " << caption;
    }

    // The report: the map's view centres on Deepholt.
    EXPECT_FALSE(mwxCentredOn(tree, mwxDeepholtX, mwxDeepholtY)) << mwxState(tree);
    ASSERT_TRUE(press("GUIMsgCat.btnMsg" + std::to_string(mwxRowOf(tree, mwxScouts)))) << run.Why;
    const auto centred = [&](const xscreen::TWidgetTree& t) {
        return listed(t) && mwxCentredOn(t, mwxDeepholtX, mwxDeepholtY);
    };
    ASSERT_TRUE(waitFor(tree, centred)) << run.Why << "; " << mwxState(tree);
    EXPECT_FALSE(tree.StateActive(mwxStDetail));
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, centred)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/msgwindows-centred.png");

    // The detailed message: a first click only closes the tutorial, still
    // open; the next one opens its window, with its title, text and
    // picture.
    EXPECT_TRUE(tree.StateActive(mwxStTutor));
    const std::string envoyRow = "GUIMsgCat.btnMsg" + std::to_string(mwxRowOf(tree, mwxEnvoy));
    ASSERT_TRUE(press(envoyRow)) << run.Why;
    ASSERT_TRUE(waitFor(tree,
                        [&](const xscreen::TWidgetTree& t) {
                            return listed(t) && !t.StateActive(mwxStTutor) && !(t.Buttons & 1);
                        }))
        << run.Why << "; " << mwxState(tree);
    EXPECT_FALSE(tree.StateActive(mwxStDetail));
    ASSERT_TRUE(press(envoyRow)) << run.Why;
    const auto detail = [&](const xscreen::TWidgetTree& t) {
        return listed(t) && t.StateActive(mwxStDetail) && mwxShown(t, "GUIMsgDetail") &&
               mwxCaption(t, "GUIMsgDetail.lbTitle") == mwxEnvoy;
    };
    ASSERT_TRUE(waitFor(tree, detail)) << run.Why << "; " << mwxState(tree);
    EXPECT_EQ(mwxCaption(tree, "GUIMsgDetail.lbText"), mwxEnvoyText);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, detail)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/msgwindows-detail.png");
    // The message's own picture, in place of the one the form names.
    scengen::TPictureManifest fixturePictures;
    std::string why;
    ASSERT_TRUE(scengen::LoadPictureManifest(
        orbtest::fixture("msgcheck/") + scengen::PictureManifestFile, fixturePictures, why))
        << why;
    const scengen::TManifestPicture* picture =
        scengen::FindManifestPicture(fixturePictures, "Interface/Messages/MsgCheckEnvoyMap.png");
    ASSERT_TRUE(picture && !picture->Colours.empty());
    const xscreen::TDumpedWidget* image = tree.Find("GUIMsgDetail.imgPicture");
    ASSERT_NE(image, nullptr);
    const uint32_t shown =
        xscreen::WidgetPixel(shot, place, *image, picture->FlatX(0), picture->FlatY());
    EXPECT_TRUE(xscreen::ColoursNear(shown, picture->Colours[0], 8)) << std::hex << shown;

    // Escape closes it, the list stays.
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "Escape"));
    ASSERT_TRUE(waitFor(
        tree,
        [&](const xscreen::TWidgetTree& t) { return listed(t) && !t.StateActive(mwxStDetail); }))
        << run.Why << "; " << mwxState(tree);

    // The event with choices, in its category's list: its three choices
    // offered, the second one picked.
    ASSERT_TRUE(press("GUIMsgCat.btnMsgCat" + std::to_string(mwxEventCategory + 1))) << run.Why;
    ASSERT_TRUE(waitFor(tree,
                        [](const xscreen::TWidgetTree& t) {
                            return t.StateActive(mwxStList) && mwxRowOf(t, mwxVote) > 0;
                        }))
        << run.Why << "; " << mwxState(tree);
    ASSERT_TRUE(press("GUIMsgCat.btnMsg" + std::to_string(mwxRowOf(tree, mwxVote)))) << run.Why;
    const auto offered = [](const xscreen::TWidgetTree& t) {
        const auto slot = [&t](int32_t n) {
            const auto it = t.Slots.find(n);
            return it == t.Slots.end() ? std::string() : it->second;
        };
        if (!t.StateActive(mwxStChoices) || !mwxShown(t, "GUIMultiChoiceWin") ||
            slot(mwxTitleSlot) != mwxVote)
            return false;
        for (int32_t n = 1; n <= 3; ++n)
            if (slot(mwxChoiceTextSlot + n) != mwxChoices[static_cast<size_t>(n - 1)]) return false;
        return slot(mwxChoiceTextSlot + 4).empty();
    };
    ASSERT_TRUE(waitFor(tree, offered)) << run.Why << "; " << mwxState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, offered)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/msgwindows-choices.png");
    // The pick carries the player's signature in place of the button's
    // looks, which the other choices keep.
    ASSERT_TRUE(press("GUIMultiChoiceWin.btnChoice2")) << run.Why;
    const auto picked = [](const xscreen::TWidgetTree& t) {
        const auto looks = [&t](int32_t n) {
            const auto it = t.Slots.find(mwxChoiceLooksSlot + n);
            return it == t.Slots.end() ? std::string() : it->second;
        };
        return t.StateActive(mwxStChoices) && !looks(2).empty() && looks(2) != looks(1) &&
               looks(1) == looks(3);
    };
    ASSERT_TRUE(waitFor(tree, picked)) << run.Why << "; " << mwxState(tree);
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, picked)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/msgwindows-picked.png");

    // Ctrl+Shift+S saves the orders: the faction's complex actor of the
    // event holds choice 2.
    // The order file the hosted turn left goes first, so that the one read
    // is the one the keys save.
    if (const std::string old = xscreen::FindProgramFile(run.Folder(), mwxOrderFile);
        !old.empty()) {
        ASSERT_TRUE(std::filesystem::remove(old)) << old;
    }
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "s", {"Control_L", "Shift_L"}));
    std::string text;
    ASSERT_TRUE(xscreen::ReadSavedOrderFile(run.Folder(), mwxOrderFile, text))
        << "no order file of the player";
    EXPECT_EQ(mwxSavedPick(text, mwxVoteEntry), 2);
    EXPECT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace
