/*
 * Drives the frame export, mostly whole through ExportData and in places one step at a time, and
 * reads the result from the game object, the frame's things and the log. ExportWorld puts a front
 * end in its global slot and lends it the fixture's own screens list and view; showScreens must
 * run before a frame that is to find the virtual screen. The step table's order and conditions
 * come first, then how a failing step is contained and timed, then single steps. Settings, string
 * tables, areas and the tick source are shared between tests, so some tests renew or put back what
 * they change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/NamedPictures.h"
#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/RecordingFront.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "platform/Global.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "shell/UButtonDef.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UViewState.h"
#include "support/TestSupport.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/UOrbTrackBar.h"
#include "world/UArea.h"

namespace {

using TGameSimExport::ExportData;

constexpr int32_t virtualScrUID = 50099;

// A game object in a window: a front end with the "VIRTUALSCR" screen
// shown (its thing in the screens' list of the frame).
struct ExportWorld : ::testing::Test {
    // Declared first, so it is built before the game object is created and destroyed after the
    // other members.
    orbtest::LogCapture log;
    TGameSim& sim = CreateGameSim();
    TRenderInfos view;
    // Two separate lists: the export reads the shown screens from this one, through the front end,
    // and adds what it draws to "things". A command for a screen is hung on the screen's thing
    // here.
    TListThings screens{"screens"};
    TListThings things{"frame"};
    TFrontEnd* fe = nullptr;

    ExportWorld() {
        // The slot is filled before FrontEnd() is asked for the object. The slot owns it, and "fe"
        // is only a shortcut.
        plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(1024, 768);
        fe = FrontEnd();
        fe->BindFrontEnd("VIRTUALSCR", virtualScrUID);
        fe->Things = &screens;
        fe->View = &view;
        view.Width = 1024;
        view.Height = 768;
    }
    // The front end points at "screens" and "view". This body runs before the members are
    // destroyed, so the front end goes while both still exist.
    ~ExportWorld() override { plat::GlobalSlot<TFrontEnd>().reset(); }

    // The screens of a frame: the virtual screen's thing unless hidden.
    void showScreens(bool virtualScreen) {
        // Clearing first leaves exactly one thing or none, and drops any command slave hung on the
        // thing by an earlier frame.
        screens.Clear();
        if (virtualScreen)
            screens.Add(std::make_unique<TFrontEndElt>(
                MakeThingStruc(&screens, 0, 0, virtualScrUID, virtualScrUID, virtualScrUID, 0,
                               NothingBitmap, 10, -1, true, 255, 255, 255, 255)));
    }
    TThing* virtualScreen() { return screens.Count() > 0 ? screens.GetThing(0) : nullptr; }
    int count(const std::string& text) const { return log.count(text); }
};

TEST(ExportSteps, TheTableRunsItsStepsInOrderUnderTheirConditions) {
    const std::vector<std::string> expected{"PreExport",
                                            "Button tooltip",
                                            "Military",
                                            "Region path color",
                                            "Military Construct",
                                            "Economy",
                                            "Eco Widgets",
                                            "Regional Decisions",
                                            "SelGroup",
                                            "Structures",
                                            "Map Frame",
                                            "Main Bar",
                                            "MiniMap",
                                            "Region tool tip",
                                            "Region Indics",
                                            "Region Overlay",
                                            "Messages",
                                            "Model Detail",
                                            "Battle Report",
                                            "Event Window",
                                            "Score Window",
                                            "MultiChEvent",
                                            "Tutor Window",
                                            "Multiplayer Status Window",
                                            "Particles",
                                            "Map Aleas",
                                            "Map Console Sprite Edit",
                                            "Options",
                                            "Ledger",
                                            "YesNoDialog",
                                            "StringEdit",
                                            "Credits",
                                            "ProgessBar",
                                            "HostBattleAnim",
                                            "HostBombardAnim",
                                            "ExportBlockadePercentage",
                                            "Map view",
                                            "Files picking",
                                            "Factions picking",
                                            "Region First Click",
                                            "Replay",
                                            "Automatic Tooltips",
                                            "Cursor",
                                            "test Img",
                                            "Music",
                                            "Switch&Jump"};
    // The whole sequence is compared, letter for letter, so a row added, dropped, moved or renamed
    // fails here. The order matters to other tests too: "Map view" has to come after "MiniMap" for
    // the failing-step test to prove anything.
    std::vector<std::string> labels;
    for (const TExportStep& s : ExportStepTable()) labels.push_back(s.Label);
    EXPECT_EQ(labels, expected);

    // The rows that run under each setting: (economy mode, structure
    // style, replay) -> Economy, Eco Widgets, Structures, Replay.
    struct Case {
        int32_t economy, style;
        bool replay;
        std::array<bool, 4> runs;
    };
    // Mode 2 alone runs the two economy rows, whatever the style. Styles 0 and 3 run Structures
    // while 4 and -1 do not, so both ends of the range are tried. Replay follows its own setting:
    // the third case has it on with the other three rows off.
    const Case cases[] = {
        {1, 0, false, {false, false, true, false}},
        {2, 3, false, {true, true, true, false}},
        {3, 4, true, {false, false, false, true}},
        {2, -1, true, {true, true, false, true}},
    };
    // An unknown label throws, so a renamed row stops the test with its name instead of passing as
    // a row that does not run.
    auto row = [](const char* label) -> const TExportStep& {
        for (const TExportStep& s : ExportStepTable())
            if (std::string(s.Label) == label) return s;
        throw std::logic_error(label);
    };
    for (const Case& c : cases) {
        // Made anew for each case and gone at the end of the loop body, before the next case
        // writes its settings.
        orbtest::FreshProcess fresh;
        Settings().rulEconomyMode = c.economy;
        Settings().inoStructureExportStyle = c.style;
        Settings().inoReplay = c.replay;
        const std::array<bool, 4> runs{
            ExportStepRuns(row("Economy")), ExportStepRuns(row("Eco Widgets")),
            ExportStepRuns(row("Structures")), ExportStepRuns(row("Replay"))};
        EXPECT_EQ(runs, c.runs) << c.economy << " " << c.style << " " << c.replay;
        int always = 0;
        for (const TExportStep& s : ExportStepTable())
            if (s.Condition == TExportCondition::Always)
                EXPECT_TRUE(ExportStepRuns(s)) << s.Label;
            else
                ++always;
        // The counter goes up for the rows that have a condition, not for the unconditional ones.
        // There are four, as many as the cases cover, so a new conditional row fails here until it
        // gets a column of its own.
        EXPECT_EQ(always, 4);
    }
}

TEST_F(ExportWorld, AFailingStepIsSkippedAloneAndLoggedOnceWhileItRepeats) {
    bool failing = true;
    std::vector<std::string> ran;
    // The probe is called with the label of each step, and an exception from it counts as the
    // step's own failure. The label is stored before the throw, so "ran" holds the failing step as
    // well.
    SetExportStepProbe([&](const std::string& label) {
        ran.push_back(label);
        if (label == "MiniMap" && failing) throw std::runtime_error("bad minimap");
    });
    for (int32_t frame = 0; frame < 100; ++frame) {
        view.FrameCount = frame;
        // The screens are made afresh for each frame, because the map view step hangs a command on
        // the virtual screen's thing; on a kept thing the slaves would add up and the count of 1
        // below would fail.
        showScreens(true);
        ran.clear();
        // Set again for each frame, since the export puts it back to -1 after handing it over. The
        // step that does so runs after the failing one, which makes it a witness that the rest of
        // the table still ran.
        sim.MapCenterTarget = {10, 20, -1, -1};
        ExportData(sim, view, things);
        // Every later step ran: the map view was handed over and reset.
        ASSERT_EQ(ran.back(), "Switch&Jump");
        EXPECT_EQ(virtualScreen()->Slaves.Count(), 1);
        EXPECT_EQ(sim.MapCenterTarget[0], -1);
    }
    // Once the table is through, the label no longer names a step, even though one of them failed.
    EXPECT_EQ(ExportStepLabel(), "Ending");
    EXPECT_EQ(count("bad minimap"), 1);
    EXPECT_TRUE(log.contains("TGameSim.ExportData"));
    EXPECT_TRUE(log.contains("Exception caught, ExportStep:"));
    // A hundred failing frames leave a single problem line, and it is written at error level.
    EXPECT_TRUE(log.problems().size() == 1 &&
                log.problems()[0].find("[Error    ]") != std::string::npos);
    // A clean frame arms the line again: the fault coming back is written.
    failing = false;
    ExportData(sim, view, things);
    failing = true;
    ExportData(sim, view, things);
    EXPECT_EQ(count("bad minimap"), 2);
}

// The frame benchmark's split by step: a step's processor time lands in its
// own row, a failing step's too, and nothing is summed while timing is off.
TEST_F(ExportWorld, StepTimingSumsEachRowsOwnTimeOnlyWhileOn) {
    // Spins on the thread's processor clock, the clock the sums are compared with. Sleeping would
    // use up almost no processor time and leave the rows near zero.
    const auto burn = [](int64_t nanos) {
        const int64_t until = plat::threadCpuNanos() + nanos;
        while (plat::threadCpuNanos() < until) {
        }
    };
    SetExportStepProbe([&](const std::string& label) {
        if (label == "Military") burn(3'000'000);
        if (label == "MiniMap") {
            burn(2'000'000);
            throw std::runtime_error("bad minimap");
        }
    });
    const std::span<const TExportStep> table = ExportStepTable();
    // The index found in the table serves for the sums as well, which lie in the same order.
    const auto rowOf = [&](const std::string& label) {
        for (size_t i = 0; i < table.size(); ++i)
            if (label == table[i].Label) return i;
        return table.size();
    };
    // Sums left by an earlier test would spoil the check for zero, so they are cleared before the
    // untimed frame. The probe burns time in that frame too, which shows that the switch, not
    // idleness, keeps the rows at 0.
    ResetExportStepCpuNanos();
    showScreens(true);
    ExportData(sim, view, things);
    for (const int64_t n : ExportStepCpuNanos()) EXPECT_EQ(n, 0);

    SetExportStepTiming(true);
    ExportData(sim, view, things);
    SetExportStepTiming(false);
    const std::span<const int64_t> sums = ExportStepCpuNanos();
    EXPECT_GE(sums[rowOf("Military")], 3'000'000);
    EXPECT_GE(sums[rowOf("MiniMap")], 2'000'000) << "the failed step's time is its own";
    // MiniMap burns 2 ms and then throws. If its time were carried on to a later row, Map view
    // would reach that bound.
    EXPECT_LT(sums[rowOf("Map view")], 2'000'000);
    ResetExportStepCpuNanos();
    for (const int64_t n : ExportStepCpuNanos()) EXPECT_EQ(n, 0);
}

TEST_F(ExportWorld, TheMapViewRequestGoesToTheVirtualScreenOnce) {
    struct Case {
        std::array<int32_t, 4> target;
        int32_t jumpX, jumpY;
        const char* command;  // "" none
    };
    // The target's four numbers go into the command as they stand, and one number other than -1 is
    // enough to make a request. The jump counts only when the target is all -1, and then fills the
    // first two places: 300 and 40 give |300|40|-1|-1. In the fourth case both are set and the
    // target wins.
    const Case cases[] = {
        {{10, -1, -1, -1}, -1, -1, "&CmdMapView&|10|-1|-1|-1"},
        {{-1, -1, 5, -1}, -1, -1, "&CmdMapView&|-1|-1|5|-1"},
        {{-1, -1, -1, -1}, 300, 40, "&CmdMapView&|300|40|-1|-1"},
        {{7, 8, 80, 0}, 300, 40, "&CmdMapView&|7|8|80|0"},
        {{-1, -1, -1, -1}, -1, -1, ""},
    };
    for (const Case& c : cases) {
        showScreens(true);
        sim.MapCenterTarget = c.target;
        sim.MapJumpX = c.jumpX;
        sim.MapJumpY = c.jumpY;
        ExportData(sim, view, things);
        const TThing* screen = virtualScreen();
        if (*c.command) {
            ASSERT_EQ(screen->Slaves.Count(), 1) << c.command;
            EXPECT_EQ(screen->Slaves.Get(0)->Name, c.command);
        } else {
            EXPECT_EQ(screen->Slaves.Count(), 0);
        }
        // Both requests are cleared after each frame, including a jump that lost to a target;
        // kept, it would move the view one frame later.
        EXPECT_EQ(sim.MapCenterTarget, (std::array<int32_t, 4>{-1, -1, -1, -1}));
        EXPECT_EQ(sim.MapJumpX, -1);
    }
    // Without the screen's thing the request is dropped, not kept.
    showScreens(false);
    sim.MapCenterTarget = {1, 2, -1, -1};
    ExportData(sim, view, things);
    // The screen is back but no new request is made, so a command on it could only come from the
    // one given while it was hidden.
    showScreens(true);
    ExportData(sim, view, things);
    EXPECT_EQ(virtualScreen()->Slaves.Count(), 0);
}

// A game just opened waits for the map before its view is placed: in the
// menus the request stays; on the map, a player without any place to show
// (no stack, no capital) clears it without a view command.
TEST_F(ExportWorld, TheOpeningViewWaitsForTheMap) {
    TExportFrame frame{sim, view, things};
    showScreens(true);
    sim.OpeningViewPending = true;
    // The step is called directly, so nothing but this step can change the flag or add a slave.
    TGameSimExport::ExportMapView(frame);
    EXPECT_TRUE(sim.OpeningViewPending);
    EXPECT_EQ(virtualScreen()->Slaves.Count(), 0);
    // The main menu is left before the military state is entered; the step then finds the map and
    // may settle the request.
    GameStates().LeaveMainMenu();
    GameStates().ToState(stMilitary);
    TGameSimExport::ExportMapView(frame);
    EXPECT_FALSE(sim.OpeningViewPending);
    EXPECT_EQ(virtualScreen()->Slaves.Count(), 0);
}

// The cursor follows what the mouse is over once the module asks for its
// own cursors ("Cursor" = "Software"); otherwise it is the default every
// frame. The busy cursor stays until the operation pops it.
TEST_F(ExportWorld, TheCursorShowsADragOnlyWithTheModulesCursors) {
    TExportFrame frame{sim, view, things};
    TViewState& shown = ViewState();
    struct Case {
        bool software, overElt, dragging;
        const char* before;
        int32_t slot;  // the cursor slot shown after the step
    };
    TSettings& s = Settings();
    // Each case first puts a cursor in place. Starting from "curDrag" and expecting the default
    // shows that the step writes the default back and does not merely leave the cursor alone.
    // "curLoad" and "-11" must come through unchanged, even with a drag going on.
    for (const Case& c :
         {Case{true, true, false, "curDefault", s.curDrag},
          Case{true, false, true, "curDefault", s.curDrag},
          Case{true, false, false, "curDrag", s.curDefault},
          Case{false, true, false, "curDrag", s.curDefault},
          Case{true, true, false, "curLoad", s.curLoad}, Case{false, true, true, "-11", -11}}) {
        s.SoftwareCursor = c.software;
        sim.SetCursorOverElt(c.overElt);
        // -1 means nothing is dragged; 7 is just some other UID.
        sim.DraggedEltUID = c.dragging ? 7 : -1;
        shown.ScreenCursor = c.before;
        TGameSimExport::ExportCursor(frame);
        EXPECT_EQ(CursorSlotOf(shown.ScreenCursor), c.slot)
            << c.software << c.overElt << c.dragging << " " << c.before;
    }
    // Slots by name, by number, and anything else the default's.
    s.curDefault = 1;
    EXPECT_EQ(CursorSlotOf("curDrag"), s.curDrag);
    // Text that is a number is taken as the slot itself. "cursor_32.png" is neither a known name
    // nor a number, although it contains digits, and so gives the default slot, set to 1 just
    // before.
    EXPECT_EQ(CursorSlotOf("12"), 12);
    EXPECT_EQ(CursorSlotOf("cursor_32.png"), 1);
}

TEST_F(ExportWorld, TheFirstFrameClearsTheDebugSwitchesUnlessFullDebug) {
    // Both passes start from the same values. Full debug keeps the four debug settings, while
    // MemUsage goes from 75 to 10 and TextureLevel from 3 to 2 either way.
    for (const bool fullDebug : {false, true}) {
        TSettings& s = Settings();
        s.FullDebug = fullDebug;
        s.AllAI = true;
        s.aiAutoTurn = 3;
        s.AutoTurnsLeft = 3;
        s.aiFlushOnCalc = true;
        s.MemUsage = 75;
        s.TextureLevel = 3;
        log.clear();
        // Frame number 0 marks the first frame; the export works from this number and not from a
        // memory of its own, so the second pass of the loop gets a first frame again.
        view.FrameCount = 0;
        ExportData(sim, view, things);
        EXPECT_EQ(s.AllAI, fullDebug);
        EXPECT_EQ(s.aiAutoTurn, fullDebug ? 3 : 0);
        // No lever shows: no automatic turn was taken.
        EXPECT_EQ(s.AutoTurnsLeft, fullDebug ? 3 : 0);
        EXPECT_EQ(s.aiFlushOnCalc, fullDebug);
        EXPECT_EQ(s.MemUsage, 10);
        EXPECT_EQ(s.TextureLevel, 2);
        EXPECT_TRUE(sim.ViewReady);
        EXPECT_EQ(count("Game Engine version:"), 1);
        // On frame 1 the opening work must not be repeated: a TextureLevel of 1 stays, and the
        // version line is still there only once.
        view.FrameCount = 1;
        s.TextureLevel = 1;
        ExportData(sim, view, things);
        EXPECT_EQ(s.TextureLevel, 1);
        EXPECT_EQ(count("Game Engine version:"), 1);
    }
}

TEST_F(ExportWorld, TheFirstClickTakesARegionOnlyWhenArmedAndReleasedOverOne) {
    // Without the map shown no region is under the mouse.
    struct Case {
        // -999 is the armed click waiting for a region, and -1 is a click that is not armed. With
        // no region under the mouse neither value changes.
        int32_t armed;
        bool released;
        int32_t expected;
    };
    // The region under the mouse is -1 without the map screen: the armed
    // click waits, whatever the release.
    const Case cases[] = {{-999, true, -999}, {-999, false, -999}, {-1, true, -1}};
    for (const Case& c : cases) {
        sim.PendingClickRegion = c.armed;
        sim.LeftReleased = c.released;
        ExportData(sim, view, things);
        EXPECT_EQ(sim.PendingClickRegion, c.expected);
        // The releases are of one frame only.
        EXPECT_FALSE(sim.LeftReleased);
    }
    // The hover count grows while the region stays (none here), from 1.
    sim.CurRegion = 5;
    // The region goes from 5 to -1 in this frame, which restarts the count at 1. Two more frames
    // with the same -1 bring it to 3.
    ExportData(sim, view, things);
    EXPECT_EQ(sim.CurRegion, -1);
    EXPECT_EQ(sim.HoverCount, 1);
    ExportData(sim, view, things);
    ExportData(sim, view, things);
    EXPECT_EQ(sim.HoverCount, 3);
}

// The lines the export writes (the turn's status lines, the stacks' hints)
// read as the demo's texts, not as their keys.
TEST(ExportStatusLine, TheExportsLinesHaveTheDemosTexts) {
    // The mask has to be set before LoadLocalStrings, which reads the files it matches.
    GlobVar().LocalStringsMask = std::string(ORB_MODULES_DIR) + "/Zyv/Settings/LocalStrings*.csv";
    LoadLocalStrings();
    // Localize gives back the key itself when it has no text for it, so a result that differs from
    // the key means the text was found.
    for (const char* key :
         {"strProcessing", "strDay", "strGUI_Status_TurnStart", "strNowPlayingMusic", "strAlsoHere",
          "strCurrentCommand", "strDeleteMoveLegs", "strDetectLand", "strDetectSea", "strHideValue",
          "strLeader", "strLedBy", "strMaxCommand", "strMaxCommandPenalty", "strMovingTo",
          "strPowerAbr", "strTransportCapacity", "strWeight"})
        EXPECT_NE(Localize(key), key);
    EXPECT_EQ(ReplaceMarkers(Localize("strGUI_Status_TurnStart"), {"spring"}),
              "A new turn begins: spring");
}

// The date plate's tooltip fills the demo's text with the turn played and
// the turns left, in that order: in the third turn of twelve, nine remain
// (one value for both markers counted the turns up instead).
TEST(ExportStatusLine, TheDatesTooltipCountsTheTurnsLeft) {
    GlobVar().LocalStringsMask = std::string(ORB_MODULES_DIR) + "/Zyv/Settings/LocalStrings*.csv";
    LoadLocalStrings();
    // The values fill the markers in the order given: turn 3 first, then 12 - 3 = 9.
    EXPECT_EQ(ReplaceMarkers(Localize("strHintTurnRemaining"), {"3", "9"}),
              "Turn 3: 9 turns remain in the scenario.");
}

TEST(ExportStatusLine, TheMessageLivesItsDurationAndTwoSecondsOnTheSixtyFourBitTick) {
    orbtest::LogCapture log;
    TGameSim& sim = CreateGameSim();
    uint64_t now = 0;
    // The source reads "now" by reference, so the loop moves time simply by assigning to it.
    plat::SetTickSource64([&] { return now; });
    struct Step {
        uint64_t at;
        const char* post;  // nullptr: nothing posted
        int64_t duration;
        const char* shown;
    };
    // Just below 2^32: the 32-bit tick wraps in the middle.
    const uint64_t base = (uint64_t{1} << 32) - 500;
    // "second" comes with duration 0 at base + 1000 and lives the two extra seconds: still shown
    // at base + 3000, gone at base + 3001. It also ends the ten seconds of "first", as only the
    // latest message's duration counts. An empty text clears "third" at once, whatever its
    // duration of 5000.
    const Step steps[] = {
        {base, "first", 10000, "first"},     {base + 1000, "second", 0, "second"},
        {base + 3000, nullptr, 0, "second"}, {base + 3001, nullptr, 0, ""},
        {base + 4000, "third", 0, "third"},  {base + 4001, "", 5000, ""},
    };
    for (const Step& s : steps) {
        now = s.at;
        // Posting comes before the expiry check, as a message must survive the check made at the
        // very tick it was posted.
        if (s.post) sim.SetStatusMessage(s.post, s.duration);
        sim.ExpireStatusMessage();
        EXPECT_EQ(sim.StatusMessage, s.shown) << s.at - base;
    }
    // The 32-bit tick is the low half of the 64-bit one: 2^32 - 500 + 4001 leaves 3501. An expiry
    // computed on it would have gone wrong between "first" and "second".
    EXPECT_EQ(plat::tickCount(), static_cast<uint32_t>(base + 4001));
    // The source refers to a local variable, so it has to be taken out before the test returns.
    plat::SetTickSource64(nullptr);
}

}  // namespace

namespace {

TEST(ExportMiniMap, TheViewRectangleFollowsTheZoomTheScaleAndTheMapSize) {
    struct Case {
        int32_t mapWidth, mapHeight, screenWidth, screenHeight, zoom, scale, w, h;
    };
    // For the first row, 200 * 1024 / 9621 is 21.29 and 142 * 768 / 6820 is 15.99, rounded to 21
    // and 16. Zoom 200 halves them to 10.64 and 7.995, giving 11 and 8. The scale multiplies the
    // rounded size: 21 * 2 is 42, where doubling first would give 42.57 and round to 43.
    const Case cases[] = {
        {9621, 6820, 1024, 768, 100, 100, 21, 16},
        {9621, 6820, 1024, 768, 200, 100, 11, 8},
        // A scale of 150 counts as 1, 250 as 2.
        {9621, 6820, 1024, 768, 100, 150, 21, 16},
        {9621, 6820, 1024, 768, 100, 250, 42, 32},
        // A map of no width or height: the rectangle's corner, no division.
        {0, 6820, 1024, 768, 100, 100, 0, 16},
        {9621, 0, 1024, 768, 100, 100, 21, 0},
    };
    for (const Case& c : cases) {
        orbtest::FreshProcess fresh;
        Settings().sysGameSimWidth = c.mapWidth;
        Settings().sysGameSimHeight = c.mapHeight;
        // Both start at -1, so an expected 0 must really have been written by the function.
        int32_t w = -1, h = -1;
        TGameSimExport::MiniMapViewSize(200, 142, c.screenWidth, c.screenHeight, c.zoom, c.scale, w,
                                        h);
        EXPECT_EQ(w, c.w) << c.mapWidth << " " << c.zoom << " " << c.scale;
        EXPECT_EQ(h, c.h) << c.mapHeight << " " << c.zoom << " " << c.scale;
    }
}

TEST(ExportSteps, AMissingScreenPointIsReportedOnceAndSkipped) {
    orbtest::LogCapture log;
    TFrontEndDef def;
    def.Name = "MainMap";
    def.VariousCoo.AddXYZ(12, 34, 0);
    int32_t x = 0, y = 0;
    EXPECT_TRUE(StepPoint("TGameSim.ExportMilitary", def, 0, x, y));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    // The definition has point 0 only, so index 52 does not exist. Fifty requests are all refused
    // but leave a single line in the log, as a step would ask again in every frame.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(StepPoint("TGameSim.ExportMilitary", def, 52, x, y));
    // A refused request does not leave the old 12 in place: the coordinate is overwritten with the
    // unset value, so a caller has to look at the result before using it.
    EXPECT_EQ(x, UnsetVariousCoo);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("has no point"), std::string::npos);
}

}  // namespace

namespace {

// A front end whose buttons take the looks a test gives them.
class LookingFront : public orbtest::RecordingFront {
public:
    std::map<int32_t, int32_t> Looks;
    // A button the test has given no look counts as 1, one of the two looks that still show a
    // hint.
    int32_t ButtonState(int32_t uid) override {
        const auto it = Looks.find(uid);
        return it == Looks.end() ? 1 : it->second;
    }
};

TEST_F(ExportWorld, AButtonShowsItsHintUnlessDisabledHiddenOrWithoutOne) {
    auto front = std::make_unique<LookingFront>();
    // The reference is taken before the pointer is moved away. The object itself stays where it
    // is, so the test can go on changing its looks after the front service owns it.
    LookingFront& looks = *front;
    InstallFrontService(std::move(front));
    plat::GlobalSlot<TListButtons>() = std::make_unique<TListButtons>();
    // Without a delay the hint appears in the first frame the mouse is over the button, so one
    // ExportData per case is enough.
    Settings().ToolTipDelay = 0;
    showScreens(true);
    struct Case {
        const char* hint;
        int32_t look;
        bool shown;
    };
    const Case cases[] = {
        {"Ends the turn", 1, true},
        {"Ends the turn", 2, true},
        {"Ends the turn", 3, false},
        {"Ends the turn", 4, false},
        {"NoHint", 1, false},
        {"NoActionCoded", 1, false},
        {"", 1, false},
        {" ", 1, false},
    };
    int32_t uid = 70000;
    for (const Case& c : cases) {
        auto button = std::make_unique<TButtonDef>();
        // Each case adds a button with a new UID and the earlier ones stay in the list, so the
        // mouse and the look must both use this case's UID.
        button->UID = ++uid;
        button->Hint = c.hint;
        ListButtons()->Add(std::move(button));
        looks.Looks[uid] = c.look;
        sim.MouseOverUID = uid;
        ExportData(sim, view, things);
        // The hint is looked for in all four text fields of each slave in the frame, so the check
        // does not depend on which field or thing the tooltip uses.
        bool shown = false;
        for (int i = 0; i < things.Count(); ++i)
            for (int k = 0; k < things.GetThing(i)->Slaves.Count(); ++k)
                for (int n = 0; n < 4; ++n)
                    shown = shown || things.GetThing(i)->Slaves.Get(k)->S[n] == c.hint;
        EXPECT_EQ(shown, c.shown) << "'" << c.hint << "' look " << c.look;
    }
    // No button under the mouse: nothing, and no line about it.
    sim.MouseOverUID = -1;
    ExportData(sim, view, things);
    for (const std::string& l : log.problems()) ADD_FAILURE() << l;
}

}  // namespace

namespace {

// The wheel through the frame: a track bar under the cursor first; else a
// window that can scroll that way, a widget-set form by its events, an
// older screen by its scroll step; a window at its end uses the turn up;
// with no screen under the cursor the turn waits, bar or not.
// A screen button's hint names a key of the string tables: the tooltip
// shows its text, not the key (the minimap's among the demo's).
TEST_F(ExportWorld, AButtonsHintIsTheTextOfItsKey) {
    GlobVar().LocalStringsMask = std::string(ORB_MODULES_DIR) + "/Zyv/Settings/LocalStrings*.csv";
    LoadLocalStrings();
    plat::GlobalSlot<TListButtons>() = std::make_unique<TListButtons>();
    Settings().ToolTipDelay = 0;
    showScreens(true);
    auto button = std::make_unique<TButtonDef>();
    button->UID = 71000;
    button->Hint = "strZyvMinimapHint";
    ListButtons()->Add(std::move(button));
    sim.MouseOverUID = 71000;
    ExportData(sim, view, things);
    // Gathers the first text field of each slave. The text must be among them and the key must
    // not, so a tooltip that showed both would fail as well.
    std::vector<std::string> texts;
    for (int i = 0; i < things.Count(); ++i)
        for (int k = 0; k < things.GetThing(i)->Slaves.Count(); ++k)
            texts.push_back(things.GetThing(i)->Slaves.Get(k)->S[0]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "The whole map: click to look there"),
              texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "strZyvMinimapHint"), texts.end());
}

TEST_F(ExportWorld, TheWheelGoesToTheBarThenTheWindowAndWaitsForAScreen) {
    constexpr int32_t formUID = 700, screenUID = 50200;
    auto front = std::make_unique<orbtest::RecordingFront>();
    orbtest::RecordingFront& recorded = *front;
    InstallFrontService(std::move(front));
    // This fixture's front end gets its component list here; the form and the bar are added to it
    // and owned by it.
    fe->Components = std::make_unique<TOrbDxComponentList>(fe);
    auto madeForm = std::make_unique<TOrbMainForm>("Reedbank");
    TOrbMainForm& form = *madeForm;
    form.FormUID = formUID;
    form.SetGameState(stMainMenu);
    // Ten rows with four visible make 6 the last scroll position. The case "form at its end"
    // starts there, and "form at its top" at 0.
    form.ScrollRowCount = 10;
    form.ScrollVisibleRows = 4;
    std::vector<std::string> events;
    form.OnScrollUp = [&](TOrbDxComponent&) { events.push_back("up"); };
    form.OnScrollDown = [&](TOrbDxComponent&) { events.push_back("down"); };
    fe->Components->AddComponent(std::move(madeForm));
    auto madeBar = std::make_unique<TOrbTrackBar>();
    TOrbTrackBar& bar = *madeBar;
    bar.SetName("Depth");
    bar.SetMax(50);
    bar.PageSize = 5;
    // The bar carries the form's UID and has the form as its parent, so hovering over the form
    // also covers the bar lying on it.
    bar.FormUID = formUID;
    bar.SetGameState(stMainMenu);
    bar.SetParent(&form);
    fe->Components->AddComponent(std::move(madeBar));
    // An older screen of 20 items, 5 a page, scrolled 3 a turn.
    auto madeScreen = std::make_unique<TFrontEndDef>(fe);
    TFrontEndDef& screen = *madeScreen;
    screen.Name = "Tollhouse";
    screen.UID = screenUID;
    screen.ItemCount = 20;
    screen.Capacity = 5;
    screen.MulScrollAmount = 3;
    fe->Add(std::move(madeScreen));
    recorded.Lists[screenUID] = {0, 20, 5};

    struct Case {
        const char* what;
        int32_t hover;
        bool overBar;
        int32_t formPos, screenPos, delta;
        // After the frame.
        int32_t barPos, screenPosAfter, pending;
        const char* event;  // "" none
    };
    // A positive turn is forward. On the bar it adds the page size of 5, from 10 to 15, and the
    // form gets no event. The older screen moves the other way by 3: from 4 back to 7 and forward
    // to 1. A window at its end still uses up the turn. With hover -1 or 0 there is no screen, so
    // the turn stays pending, even over the bar.
    const Case cases[] = {
        {"bar, forward", formUID, true, 2, 4, 120, 15, 4, 0, ""},
        {"bar, back", formUID, true, 2, 4, -120, 10, 4, 0, ""},
        {"form, forward", formUID, false, 2, 4, 120, 10, 4, 0, "up"},
        {"form, back", formUID, false, 2, 4, -120, 10, 4, 0, "down"},
        {"form at its top", formUID, false, 0, 4, 120, 10, 4, 0, ""},
        {"form at its end", formUID, false, 6, 4, -120, 10, 4, 0, ""},
        {"screen, back", screenUID, false, 2, 4, -120, 10, 7, 0, ""},
        {"screen, forward", screenUID, false, 2, 4, 120, 10, 1, 0, ""},
        {"screen at its top", screenUID, false, 2, 0, 120, 10, 0, 0, ""},
        {"no screen, over the bar", -1, true, 2, 4, 120, 10, 4, 120, ""},
        {"no screen", 0, false, 2, 4, -120, 10, 4, -120, ""},
    };
    // Set once and carried from case to case: the second case brings the bar from 15 back to 10,
    // and the rest find it there.
    bar.SetPosition(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        fe->HoverUID = c.hover;
        bar.TrackCursor->MouseOver = c.overBar;
        form.ScrollPos = c.formPos;
        screen.ScrollPos = c.screenPos;
        // The position is kept in two places, the screen's definition and the front's list. Both
        // are set, so that the step starts from the same number whichever it reads; the result is
        // checked in the list.
        recorded.Lists[screenUID].Pos = c.screenPos;
        view.WheelDelta = c.delta;
        ExportData(sim, view, things);
        EXPECT_EQ(bar.Position, c.barPos);
        EXPECT_EQ(recorded.Lists[screenUID].Pos, c.screenPosAfter);
        EXPECT_EQ(view.WheelDelta, c.pending);
        EXPECT_EQ(events,
                  *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }
    // The waiting turn is applied on the first frame with a screen.
    fe->HoverUID = formUID;
    bar.TrackCursor->MouseOver = true;
    view.WheelDelta = 120;
    ExportData(sim, view, things);
    EXPECT_EQ(bar.Position, 15);
    EXPECT_EQ(view.WheelDelta, 0);
    // The form's handlers hold a reference to the local "events", so the widgets are destroyed
    // here, before it goes. "form" and "bar" must not be used after this.
    fe->Components.reset();
}

}  // namespace

namespace {

// The older minimap shows the areas of overlay filters 5 (land) and 6
// (kind 1) at its point 0, over its own depth, in their colours, in the
// military lever only.
TEST_F(ExportWorld, TheMiniMapShowsTheAreasOfFiltersFiveAndSix) {
    const exporttest::NamedPictures names;
    constexpr int32_t minimapUID = 50300;
    fe->BindFrontEnd("MINIMAP", minimapUID);
    auto def = std::make_unique<TFrontEndDef>(fe);
    def->Name = "MiniMap";
    def->UID = minimapUID;
    def->VariousCoo.AddXYZ(12, 34, 0);
    fe->Add(std::move(def));
    const auto area = [](const char* name, int32_t kind, const char* picture, uint32_t colour) {
        auto a = std::make_unique<TArea>();
        a->Name = name;
        a->Kind = kind;
        a->SmlOutlineImg = picture;
        a->Color = colour;
        // The count is read before the area is added, so the UID equals its index in the list: 0
        // for Reedmarsh up to 3 for Bare Downs.
        a->UID = Areas().Count();
        Areas().Add(std::move(a));
    };
    // Filter 5 takes kind 0 and filter 6 kind 1. Greysound, of kind 2, belongs to neither, and
    // Bare Downs is of kind 0 but has no picture, so it gets no marker: each filter must show
    // exactly one.
    area("Reedmarsh", 0, "mm_reedmarsh.png", MakeColor(10, 200, 30, 180));
    area("Greysound", 2, "mm_greysound.png", MakeColor(0, 0, 200, 255));
    area("Saltfen", 1, "mm_saltfen.png", MakeColor(90, 90, 10, 255));
    area("Bare Downs", 0, "", MakeColor(1, 2, 3, 4));
    struct Case {
        int32_t state, filter;
        const char* shown;  // "" none
    };
    const Case cases[] = {
        {stMilitary, 5, "mm_reedmarsh.png"},
        {stMilitary, 6, "mm_saltfen.png"},
        {stMilitary, 4, ""},
        {stEconomy, 5, ""},
    };
    for (const Case& c : cases) {
        GameStates().ToState(c.state);
        sim.MapFilter = c.filter;
        screens.Clear();
        screens.Add(std::make_unique<TFrontEndElt>(
            MakeThingStruc(&screens, 600, 500, minimapUID, minimapUID, minimapUID, 0, NothingBitmap,
                           90, -1, true, 255, 255, 255, 255)));
        ExportData(sim, view, things);
        std::vector<const TThing*> markers;
        // The area pictures are the only ones here whose names begin with "mm_", which tells the
        // markers from the other things in the frame.
        for (int32_t i = 0; i < things.Count(); ++i)
            if (things.GetThing(i)->GetBitmap().rfind("mm_", 0) == 0)
                markers.push_back(things.GetThing(i));
        if (!*c.shown) {
            EXPECT_TRUE(markers.empty()) << c.state << " " << c.filter;
        } else {
            ASSERT_EQ(markers.size(), 1u) << c.filter;
            EXPECT_EQ(markers[0]->GetBitmap(), c.shown);
            // The minimap's thing stands at 600, 500 with depth 90, and its point 0 is 12, 34. The
            // marker therefore lies at 612, 534 and one deeper in number, at 91.
            EXPECT_EQ(markers[0]->X, 612);
            EXPECT_EQ(markers[0]->Y, 534);
            EXPECT_EQ(markers[0]->Z, 91);
            EXPECT_EQ(markers[0]->Color,
                      c.filter == 5 ? MakeColor(10, 200, 30, 180) : MakeColor(90, 90, 10, 255));
        }
        // Each case leaves the state it entered, so that the economy case does not run with the
        // military state still on.
        GameStates().OutState(c.state);
    }
    // The area list is global and outlives the fixture, so it is emptied here for the tests that
    // follow.
    ResetAreas();
}

}  // namespace
