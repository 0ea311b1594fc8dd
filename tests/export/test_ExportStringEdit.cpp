// The text-entry step (the editing rule by mode, both forms) and the
// progress step (the progress window while the host is busy, the loading
// screen of the older screens).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UGameLoading.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThing.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "world/URegionDef.h"

namespace {

using namespace TGameSimExport;

// Each row is one call of EditTypedText, whose returned text is compared whole, so a refused
// character shows as the input coming back unchanged. No window, screen or game object is
// involved.
TEST(ExportStringEdit, TheEditingRuleByModeScreenAndLanguage) {
    // The lengths sit on either side of the limits: 29 letters take a 30th and 30 refuse another,
    // while with the extended characters 28 take a 29th and 29 refuse.
    const std::string name29(29, 'a'), name30(30, 'a'), name19(19, 'a'), name28(28, 'a');
    struct Case {
        const char* what;
        std::string text;
        // 8 is backspace and 0 means that no key is pending. A value such as '\xB0' is negative
        // where char is signed, so a plain comparison with the space character would wrongly
        // refuse it.
        char c;
        int32_t mode;
        // This matters in mode 8: with 20 characters already there, an extended "@" is refused on
        // the older screen and accepted in the new windows. In mode 4 the extended limit is the
        // same for both.
        bool newWindows;
        int32_t language;
        std::string result;
    } cases[] = {
        {"30th name character", name29, 'b', 4, false, 0, name29 + "b"},
        {"31st name character", name30, 'b', 4, true, 0, name30},
        {"not a name character", "Fen", '@', 4, false, 0, "Fen"},
        // Language 4: "@" is an extended character, up to 29 characters.
        {"29th extended, older screen", name28, '@', 4, false, 4, name28 + "@"},
        {"30th extended, older screen", name29, '@', 4, false, 4, name29},
        {"30th extended, new windows", name29, '@', 4, true, 4, name29},
        {"mode 8 extended stops at 20", name19 + "a", '@', 8, false, 6, name19 + "a"},
        {"mode 8 extended, new windows", name19 + "a", '@', 8, true, 6, name19 + "a@"},
        {"a search takes any printable", std::string(200, 'x'), '#', 9, false, 0,
         std::string(200, 'x') + "#"},
        {"a search refuses a control", "Ash", '\t', 9, true, 0, "Ash"},
        {"group punctuation and accents", "Reed", '\xB0', 10, true, 0, "Reed\xB0"},
        {"group: no @", "Reed", '@', 10, false, 0, "Reed"},
        {"backspace", "Reed", 8, 10, true, 0, "Ree"},
        {"backspace on nothing", "", 8, 4, false, 0, ""},
        {"backspace in mode 3", "Cam", 8, 3, false, 0, "Cam"},
        {"backspace in mode 6", "Cam", 8, 6, true, 0, "Cam"},
        {"no character", "Cam", 0, 4, true, 0, "Cam"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as all rows share the one expectation below.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EditTypedText(c.text, c.c, c.mode, c.newWindows, c.language), c.result);
    }
}

// A game object whose state set has the new windows' dialogs as counting
// base windows.
struct SeStepWorld : ::testing::Test {
    // Declared first, so it is built before the other members and destroyed after them, and also
    // captures what the game object logs while being created.
    orbtest::LogCapture log;
    TGameSim& sim = CreateGameSim();
    TRenderInfos view;
    TListThings things{"frame"};
    // Built from the three members above, which must stay declared before it because members are
    // initialised in order of declaration.
    TExportFrame frame{sim, view, things};
    TOrbComponentManager& windows = CreateOrbComponents();
    TGameStatesHandler& states = GameStates();
    // The body runs before any member is destroyed, so the log is still capturing here. The
    // windows reference must not be used after this call.
    ~SeStepWorld() override { FreeOrbComponents(); }
};

TEST_F(SeStepWorld, TheNewWindowsTakeThePendingCharacterAndRefreshTheirDialog) {
    Settings().inoUseNewWindowsCW = true;
    windows.GUIRenameGame = std::make_unique<TGUIWindow>();
    windows.GUINameNewGame = std::make_unique<TGUIWindow>();
    states.SetGUIRenameGame(true);
    // Opening a dialog already counts as an update, so the step's own refresh is measured from
    // this point.
    const int32_t opened = windows.GUIRenameGame->Updates;
    states.TypedKey = 'F';
    ExportStringEditStep(frame);
    EXPECT_EQ(states.GetEditText(), "F");
    // The step uses the character up; if it stayed, the next frame would type it again.
    EXPECT_EQ(states.TypedKey, 0);
    EXPECT_EQ(windows.GUIRenameGame->Updates, opened + 1);
    states.SetGUIRenameGame(false);
    // Closing empties the text. Without that the next dialog would begin with "F", and typing "W"
    // below would give "FW".
    EXPECT_EQ(states.GetEditText(), "");

    // The name-copy dialog follows the typing as the others do.
    states.SetGUINameNewGame(true);
    states.TypedKey = 'W';
    ExportStringEditStep(frame);
    EXPECT_EQ(states.GetEditText(), "W");
    // One update from opening the dialog and one from the typed character.
    EXPECT_EQ(windows.GUINameNewGame->Updates, 2);

    // No dialog open: the character waits.
    states.SetGUINameNewGame(false);
    states.TypedKey = 'x';
    ExportStringEditStep(frame);
    EXPECT_EQ(states.TypedKey, 'x');
}

TEST_F(SeStepWorld, AnEntryShowingWithoutAModeIsLoggedAndClosed) {
    Settings().inoUseNewWindowsCW = false;
    states.SetStringEdit(true);
    // With no purpose set there is no editing rule to apply, so the step closes the entry instead
    // of leaving it on screen.
    states.TextEntryPurpose = 0;
    ExportStringEditStep(frame);
    EXPECT_FALSE(states.IsStringEdit());
    // The lines are counted, not just searched for, so a message logged twice in the one step
    // would fail too.
    int n = 0;
    for (const std::string& line : log.lines())
        if (line.find("String Edit Dialog visible, but in uninvoked state") != std::string::npos)
            ++n;
    EXPECT_EQ(n, 1);
}

// The user-path window, opened by the general options, sets no edit mode:
// it is left open, with nothing logged.
TEST_F(SeStepWorld, TheUserPathWindowIsNoEntryLeftOpen) {
    Settings().inoUseNewWindowsCW = true;
    windows.GUIChangeUserPath = std::make_unique<TGUIWindow>();
    states.SetGUIChangeUserPath(true);
    // Several frames, so that a window closed only on a later frame would be noticed as well.
    for (int i = 0; i < 3; ++i) ExportStringEditStep(frame);
    EXPECT_TRUE(states.IsGUIChangeUserPath());
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
}

TEST_F(SeStepWorld, TheProgressWindowIsOpenExactlyWhileTheHostIsBusy) {
    Settings().inoUseNewWindowsCW = true;
    windows.GUIProgress = std::make_unique<TGUIWindow>();
    THost& host = HostOf(sim);
    ExportProgressBar(frame);
    EXPECT_FALSE(states.IsProgress());
    host.SetBusy(true);
    ExportProgressBar(frame);
    EXPECT_TRUE(states.IsProgress());
    // The frame that opens the window counts as a single update, and each later busy frame adds
    // one, which gives 1 + 3 = 4 below.
    EXPECT_EQ(windows.GUIProgress->Updates, 1);
    for (int i = 0; i < 3; ++i) ExportProgressBar(frame);
    EXPECT_EQ(windows.GUIProgress->Updates, 4);
    host.SetBusy(false);
    ExportProgressBar(frame);
    EXPECT_FALSE(states.IsProgress());
    // The one idle frame after the work hides the window once; the idle frame at the start hid
    // nothing.
    EXPECT_EQ(windows.GUIProgress->Hides, 1);
}

// The demo's screens loaded; one screen shown at (100, 50) in the frame's
// screens.
struct SeScreenWorld : SeStepWorld {
    // Kept apart from the frame's own things: a step adds new things to that list, but draws a
    // screen's texts and pictures as slaves of the thing held here.
    TListThings screens{"screens"};
    // Not owned: the global slot holds the front end, and this pointer is valid only until the
    // destructor resets the slot.
    TFrontEnd* fe = nullptr;
    // May be null if the screen was not found, so tests that rely on it assert it first.
    TFrontEndDef* def = nullptr;
    explicit SeScreenWorld(TFrontEndName name) {
        Settings().inoUseNewWindowsCW = false;
        Settings().inoUseNewMsgWindows = false;
        plat::GlobalSlot<TFrontEnd>() =
            std::make_unique<TFrontEnd>(std::string(ORB_MODULES_DIR) + "/Zyv/FrontEnd", 1024, 768);
        fe = FrontEnd();
        fe->Things = &screens;
        fe->View = &view;
        view.Width = 1024;
        view.Height = 768;
        const int32_t uid = fe->BoundUID(name);
        def = ScreenDef(name);
        // The list is empty until now, so GetThing(0) is this screen in all the tests below. They
        // may clear its slaves but must not clear the list.
        screens.Add(std::make_unique<TFrontEndElt>(MakeThingStruc(
            &screens, 100, 50, uid, uid, uid, 0, NothingBitmap, 10, -1, true, 255, 255, 255, 255)));
    }
    // The front end holds plain pointers to screens and view, so it is destroyed here, while both
    // members still exist.
    ~SeScreenWorld() override { plat::GlobalSlot<TFrontEnd>().reset(); }
    // The texts drawn on a list's things, with their colours.
    static std::vector<std::pair<std::string, uint32_t>> texts(const TListThings& list) {
        std::vector<std::pair<std::string, uint32_t>> out;
        for (int i = 0; i < list.Count(); ++i) {
            const TThing* t = list.GetThing(i);
            for (int k = 0; k < t->Slaves.Count(); ++k) {
                const TSlaveThing* slave = t->Slaves.Get(k);
                // Only text slaves carry a string in S[0] and a colour in P[0] to P[3] as read
                // below, so pictures are passed over.
                if (slave->Kind() != TSlaveKind::Text) continue;
                out.emplace_back(slave->S[0], MakeColor(static_cast<uint8_t>(slave->P[0]),
                                                        static_cast<uint8_t>(slave->P[1]),
                                                        static_cast<uint8_t>(slave->P[2]),
                                                        static_cast<uint8_t>(slave->P[3])));
            }
        }
        return out;
    }
};

struct SeStringEditWorld : SeScreenWorld {
    SeStringEditWorld() : SeScreenWorld(fnStringEdit) {
        for (int32_t r = 0; r < 45; ++r) {
            auto d = std::make_unique<TRegionDef>();
            d->UID = r;
            // Gives "Lowmere 0" to "Lowmere 39" and "Tarn 40" to "Tarn 44": forty names for a
            // search with too many matches, and five that can be told apart by number.
            d->Name = (r < 40 ? "Lowmere " : "Tarn ") + std::to_string(r);
            // Each region has its own centre, so the map's target tells which one was found.
            d->XC = 10 * r;
            d->YC = 5 * r;
            RegionDefs().Add(std::move(d));
        }
        states.SetStringEdit(true);
        states.TextEntryPurpose = 9;
    }
    // Runs one frame of the search with the given text, set directly and not typed. The output of
    // the previous frame is cleared from both lists first, so the tests see this frame alone.
    void frameWith(const std::string& text) {
        things.Clear();
        screens.GetThing(0)->Slaves.Clear();
        states.SetEditText(text);
        // The caret depends on the frame number, so each call has to count as a new frame.
        ++view.FrameCount;
        ExportStringEditStep(frame);
    }
};

TEST_F(SeStringEditWorld, AOneLetterSearchListsNamesUntilTheTextWouldPassNinetyNine) {
    ASSERT_NE(def, nullptr);
    frameWith("l");
    std::string block;
    // Joined with spaces, so a name broken at its space over two drawn texts is still found.
    for (const auto& [text, colour] : texts(things)) block += text + " ";
    EXPECT_NE(block.find("Lowmere 0"), std::string::npos);
    EXPECT_NE(block.find("..."), std::string::npos);
    // The ten one-digit names take 90 characters and "Lowmere 10" would make 100 even without
    // separators, so the list is cut long before this name.
    EXPECT_EQ(block.find("Lowmere 39"), std::string::npos);
    EXPECT_EQ(sim.MapCenterTarget[0], 0);
    // The typed text in black, the caret on every tenth frame.
    const auto typed = texts(screens);
    bool found = false;
    // rfind from position 0 matches only at the start, so a caret drawn after the typed letter
    // does no harm.
    for (const auto& [text, colour] : typed)
        if (text.rfind("l", 0) == 0 && colour == ThingOpaqueBlack) found = true;
    EXPECT_TRUE(found);
}

TEST_F(SeStringEditWorld, ASearchWithoutMatchIsRedAndLeavesTheMap) {
    // No region has a negative centre, so any move of the map would show.
    sim.MapCenterTarget = {-1, -1, -1, -1};
    frameWith("Qu");
    bool red = false;
    for (const auto& [text, colour] : texts(screens))
        if (text.rfind("Qu", 0) == 0) red = colour == MakeColor(255, 0, 0, 255);
    EXPECT_TRUE(red);
    EXPECT_EQ(things.Count(), 0);
    EXPECT_EQ(sim.MapCenterTarget[0], -1);
    // One match: its own message, and the map on it.
    frameWith("tarn 41");
    // Region 41 lies at 10 * 41 = 410 and 5 * 41 = 205. The lower-case text finds "Tarn 41", so
    // the search ignores case.
    EXPECT_EQ(sim.MapCenterTarget[0], 410);
    EXPECT_EQ(sim.MapCenterTarget[1], 205);
}

struct SeLoadingWorld : SeScreenWorld {
    SeLoadingWorld() : SeScreenWorld(fnProgress) {
        states.SetProgress(true);
        // Starts from the main menu, so that the change to the military state at the end of the
        // loading can be seen.
        states.ToState(stMainMenu);
    }
    // One frame: the bar's segments drawn (the step's only things of the
    // frame; its texts and picture go onto the screen's thing).
    int32_t frameSegments() {
        things.Clear();
        screens.GetThing(0)->Slaves.Clear();
        ExportProgressBar(frame);
        return things.Count();
    }
};

TEST_F(SeLoadingWorld, ALongListAdvancesTenRegionsAFrameAndOpensTheMap) {
    ASSERT_NE(def, nullptr);
    for (int32_t r = 0; r < 101; ++r) GameLoading().TexRegions.push_back(r);
    // The limit of 20 frames ends the loop if the loading never finishes. With 101 regions the
    // last index is 100, so position 10 gives 10 * 100 / 100 = 10 segments, already in the first
    // frame.
    std::vector<int32_t> segments;
    while (states.IsProgress() && segments.size() < 20) segments.push_back(frameSegments());
    EXPECT_EQ(segments, (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // The position stops at the last index, not at the number of regions, which is 101.
    EXPECT_EQ(GameLoading().TexPos, 100);
    EXPECT_TRUE(GameLoading().LoadingDone);
    EXPECT_TRUE(states.IsMilitary());
    EXPECT_FALSE(states.IsMainMenu());
}

TEST_F(SeLoadingWorld, AListOfOneOrNoneIsDoneInItsFirstFrame) {
    for (const std::vector<int32_t>& list : {std::vector<int32_t>{4}, std::vector<int32_t>{}}) {
        SCOPED_TRACE(list.size());
        // The list before this one closed the progress state when it finished, so it is opened
        // again, and the position and done flag are reset with it.
        states.SetProgress(true);
        GameLoading().TexRegions = list;
        GameLoading().TexPos = 0;
        GameLoading().LoadingDone = false;
        EXPECT_EQ(frameSegments(), 100);
        EXPECT_TRUE(GameLoading().LoadingDone);
        EXPECT_FALSE(states.IsProgress());
    }
    // One region leaves no distance between first and last index, so it counts as complete instead
    // of dividing by zero. For three regions, index 1 of 2 is half way.
    EXPECT_EQ(LoadingPercent(0, 1), 100);
    EXPECT_EQ(LoadingPercent(1, 3), 50);
}

TEST_F(SeLoadingWorld, TheLoadingPictureIsANumberedOneOrTheNameGivenAndIsKept) {
    // One frame moves from 0 to 10, short of the last index 20, so the loading does not end while
    // the position is reset before every frame.
    GameLoading().TexRegions = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    std::set<std::string> seen;
    // Enough rounds for all three pictures to turn up; if each is equally likely, one is missed
    // about three times in ten million runs.
    for (int i = 0; i < 40; ++i) {
        GameLoading().LoadingPicture.clear();
        GameLoading().TexPos = 0;
        frameSegments();
        seen.insert(GameLoading().LoadingPicture);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Loading1.png", "Loading2.png", "Loading3.png"}));
    // A name in the screen's own parameter takes precedence over the numbered pictures.
    def->StrParams[1] = "Harbour.PNG";
    GameLoading().LoadingPicture.clear();
    GameLoading().TexPos = 0;
    frameSegments();
    EXPECT_EQ(GameLoading().LoadingPicture, "Harbour.PNG");
    // A picture the catalogue knows stays for the whole loading.
    MediaService().GetMediaInfo = [](const std::string& name, bool) -> const TMediaInfo* {
        // Static, because the caller receives a pointer to it that has to outlive the call.
        static TMediaInfo known(nullptr, "known");
        return name == "Loading2.png" ? &known : nullptr;
    };
    // The screen still names "Harbour.PNG", so if the step chose again the picture would change;
    // the check below shows that it is kept.
    GameLoading().LoadingPicture = "Loading2.png";
    frameSegments();
    EXPECT_EQ(GameLoading().LoadingPicture, "Loading2.png");
    // The service is shared, so the hook is removed to keep later tests from finding this made-up
    // picture.
    MediaService().GetMediaInfo = nullptr;
}

// The demo's options screen: every tab's rows land on the screen's places
// with their value pictures, and nothing it names is missing.
struct SeOptionsWorld : SeScreenWorld {
    SeOptionsWorld() : SeScreenWorld(fnOptions) {}
};

TEST_F(SeOptionsWorld, EveryTabDrawsItsRowsWithoutAMissingPlaceOrPicture) {
    SeOptionsWorld& w = *this;
    ASSERT_NE(w.def, nullptr);
    EXPECT_EQ(w.def->EltCoo.Count(), 12);
    w.sim.BindSysObjects();
    Settings().UseZip = true;
    w.states.ToState(stOptions);
    for (int32_t tab = 0; tab < 4; ++tab) {
        w.sim.OptionsTab = tab;
        TThing* screen = w.screens.GetThing(0);
        // Cleared for every tab, so the counts below cannot be met by rows left from the tab
        // before.
        screen->Slaves.Clear();
        ExportOptions(w.frame);
        int32_t bitmaps = 0;
        for (int32_t k = 0; k < screen->Slaves.Count(); ++k)
            bitmaps += screen->Slaves.Get(k)->Kind() == TSlaveKind::Picture;
        EXPECT_GT(SeScreenWorld::texts(w.screens).size(), 2u) << tab;
        EXPECT_GT(bitmaps, 2) << tab;
    }
    // Read once after all four tabs. The log has been capturing since the fixture was built, so
    // messages from loading the screens count as well.
    for (const std::string& line : w.log.lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("has no point"), std::string::npos) << line;
    }
}

}  // namespace
