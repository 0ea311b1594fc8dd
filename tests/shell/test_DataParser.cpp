/*
 * Feeds mouse moves, presses, releases and frame exports to the data parser and checks the
 * selection, drags, drops and clicks that come out. The Parser fixture puts its own functions in
 * place of the game's rules, the picture catalogue and the clock, and MovableScreen adds a front
 * end with one movable window. A gesture runs in order: a move sets the position, a press makes a
 * drag candidate, a further move turns it into the dragged thing, and a release drops it. Parser
 * and game object share this state as UIDs, with -1 for none, so the tables of cases reset it
 * between rounds. A dragged thing gets its position during the export, so tests run one before
 * they read coordinates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "forces/UGroup.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "shell/UDataParser.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// Pictures the parser's catalogue knows, with their tile sizes.
struct ParserPictures {
    std::set<std::string> known{"NothingBitmap.bmp", "stack", "slavepic", "screen", "map"};
};
void installParserPictures() {
    TMediaService& m = MediaService();
    // The pointer only says that the name is known. It leads to the test's own object and not to a
    // media record, so it may be compared with null but never read through.
    m.GetMediaInfo = [](const std::string& name, bool) -> const TMediaInfo* {
        return plat::Global<ParserPictures>().known.count(name)
                   ? reinterpret_cast<const TMediaInfo*>(&plat::Global<ParserPictures>())
                   : nullptr;
    };
    // Three different sizes, stack 40 x 20, slavepic 30 x 16 and 300 x 200 for other names, so a
    // centred position tells which picture was measured.
    m.GetImageWidth = [](const std::string& name) {
        return name == "stack" ? 40 : name == "slavepic" ? 30 : 300;
    };
    m.GetImageHeight = [](const std::string& name) {
        return name == "stack" ? 20 : name == "slavepic" ? 16 : 200;
    };
}

// A data parser over the game object and a view state of its own, at
// zoom 100 with no scroll, the tick count the test's. Unless a test says
// otherwise the game lets everything be selected and dragged, and accepts
// every drop, which it records.
struct Parser : ::testing::Test {
    orbtest::LogCapture log;
    // Moves only when a test changes it, so limits can be checked to the millisecond.
    uint32_t now = 100000;
    TGameSim& sim = CreateGameSim();
    TRenderInfos view;
    TDataParser parser;
    // Dragged UID and target UID, one pair for each call of the drop rule, including the drops it
    // refuses.
    std::vector<std::pair<int32_t, int32_t>> drops;
    bool acceptDrops = true;

    Parser() {
        // Every window exists, so the states the parser enters and closes
        // are not refused for want of theirs.
        TOrbComponentManager& windows = CreateOrbComponents();
        // Goes through the manager's own table of member pointers, so a window added to that table
        // gets its object here as well.
        for (const TOrbComponentManager::TWindowField& f : TOrbComponentManager::Windows())
            windows.*f.Field = std::make_unique<TGUIWindow>();
        installParserPictures();
        plat::SetTickSource([this] { return now; });
        view.Zoom = 100;
        view.OffsetX = view.OffsetY = 0;
        // The parser works on this view by pointer, so a test changes zoom, offsets or the Ctrl
        // state directly and the next event sees it. The view is declared before the parser and so
        // outlives it.
        parser.RenderInfos = &view;
        // As after the first frame.
        sim.ViewReady = true;
        parser.Rules.CanSelect = [](const TGameMapElt&) { return true; };
        // Answers with the UID that became selected; -1 would mean that nothing did, and then no
        // drag candidate is made.
        parser.Rules.Select = [](const TGameMapElt& elt) { return elt.UID; };
        parser.Rules.CanDrag = [](const TGameMapElt&) { return true; };
        parser.Rules.Drop = [this](const TGameMapElt& dragged, const TGameMapElt& target) {
            drops.emplace_back(dragged.UID, target.UID);
            return acceptDrops;
        };
    }
    // The tick source holds this fixture's address, so it has to be taken out before the fixture
    // is gone.
    ~Parser() override { plat::SetTickSource(nullptr); }

    TListThings& things() { return *parser.Things; }
    // All elements lie at the same spot, which does no harm: the events name the thing they hit by
    // its UID, so nothing is looked up by position.
    TGameElt* element(int32_t uid, const std::string& tag, int32_t frontEndUID = MainMapScreenUID,
                      const std::string& bitmap = "stack") {
        return AddGME(things(), 10, 10, uid, 255, 255, 255, 255, true, -1, frontEndUID, 50,
                      frontEndUID, 0, bitmap, tag, -1, -1);
    }
    static TFrontEndElt* screenElt(TListThings& list, int32_t uid, int32_t x, int32_t y,
                                   int32_t z) {
        // The list owns the element; the pointer handed back lasts only as long as the list keeps
        // it.
        return list.Adopt(std::make_unique<TFrontEndElt>(MakeThingStruc(
            &list, x, y, uid, uid, uid, 0, "screen", z, -1, true, 255, 255, 255, 255)));
    }
    TFrontEndElt* screenElt(int32_t uid) { return screenElt(things(), uid, 0, 0, 120); }

    // A press carries no coordinates. Where it happened is the position of the last move, so tests
    // that depend on the place move first.
    void press(int32_t uid, int32_t button = 0) { parser.OnMouseDown({uid, button}); }
    void release(int32_t uid, int32_t button = 0) { parser.OnMouseUp({uid, button}); }
    void move(int32_t x, int32_t y, int32_t offX = 0, int32_t offY = 0, int32_t uid = -1) {
        parser.OnMouseMove({x, y, offX, offY, uid});
    }
    // Places the dragged thing and sorts, as the frame does after its
    // gathering.
    TListThings* place() {
        // The export points this at the parser's own list, so there is nothing to free.
        TListThings* list = nullptr;
        parser.ExportData(list);
        return list;
    }
    int32_t dragged() const { return sim.DraggedEltUID; }
    bool logged(const std::string& text) const { return log.contains(text); }
};

TEST_F(Parser, ADragStartsOnceTheMouseIsMoreThanTenMapUnitsAwayOnEitherAxis) {
    // At zoom 50 a screen pixel is two map units; the offsets move the map
    // by one unit where a pixel cannot.
    view.Zoom = 50;
    element(7, "{Unit}");
    // A map coordinate is the screen coordinate times 2 minus the offset. From 100, x = 55 gives
    // 110, ten away and no drag; x = 56 with offset 1 gives 111, eleven away and a drag. On the
    // other side 45 gives 90, and 44 with offset -1 gives 89.
    struct Case {
        int32_t x, y, offX, offY;
        bool drags;
    } const cases[] = {
        {55, 50, 0, 0, false}, {56, 50, 1, 0, true},  {45, 50, 0, 0, false},
        {44, 50, -1, 0, true}, {50, 55, 0, 0, false}, {50, 56, 0, 1, true},
    };
    for (const Case& c : cases) {
        // The drag of the case before has to end first, because a press makes no candidate while
        // something is dragged.
        sim.DraggedEltUID = -1;
        parser.SetDragCandidate(-1);
        move(50, 50);  // map (100, 100)
        press(7);
        ASSERT_EQ(parser.DragCandidate, 7);
        ASSERT_EQ(sim.DragCandidateUID, 7);
        move(c.x, c.y, c.offX, c.offY);
        const int32_t mapX = c.x * 2 - c.offX, mapY = c.y * 2 - c.offY;
        EXPECT_EQ(dragged(), c.drags ? 7 : -1) << mapX << "," << mapY;
        // The candidate is used up when the drag starts, and stays in place for a later move when
        // it doesn't.
        EXPECT_EQ(parser.DragCandidate, c.drags ? -1 : 7) << mapX << "," << mapY;
        EXPECT_EQ(sim.DragCandidateUID, parser.DragCandidate);
    }
}

TEST_F(Parser, CtrlHeldNeverStartsADrag) {
    element(7, "{Unit}");
    move(100, 100);
    press(7);
    view.CtrlDown = 1;
    // Each of these moves goes far beyond ten units, so Ctrl alone holds the drag back.
    for (const int32_t x : {150, 400, 0}) move(x, 400);
    EXPECT_EQ(dragged(), -1);
    EXPECT_EQ(parser.DragCandidate, 7);
    view.CtrlDown = 0;
    // The candidate outlived the moves with Ctrl down, so the first move without it starts the
    // drag with no new press.
    move(0, 400);
    EXPECT_EQ(dragged(), 7);
}

TEST_F(Parser, APressMakesNoCandidateWhenTheGameOrTheButtonSaysNo) {
    element(7, "{Unit}");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int32_t button;
    } const cases[] = {
        {"not draggable", [&] { parser.Rules.CanDrag = [](const TGameMapElt&) { return false; }; },
         0},
        {"not selectable",
         [&] { parser.Rules.CanSelect = [](const TGameMapElt&) { return false; }; }, 0},
        {"nothing became selected",
         [&] { parser.Rules.Select = [](const TGameMapElt&) { return -1; }; }, 0},
        {"the right button", [] {}, 1},
        {"StickDrop", [] { Settings().StickDrop = true; }, 0},
        {"something is dragged", [&] { sim.DraggedEltUID = 99; }, 0},
    };
    for (const Case& c : cases) {
        // Most cases replace one rule, so the whole set is saved and put back; otherwise a refusal
        // would leak into the next case and hide its own cause.
        const TMapInputRules kept = parser.Rules;
        c.arrange();
        press(7, c.button);
        EXPECT_EQ(parser.DragCandidate, -1) << c.what;
        // The press is still recorded: these conditions stop the drag and not the click.
        EXPECT_EQ(sim.PressedUID, 7) << c.what;
        parser.Rules = kept;
        Settings().StickDrop = false;
        sim.DraggedEltUID = -1;
    }
}

TEST_F(Parser, ReleasesOnOneUIDWithinFiveHundredMillisecondsAreADoubleClick) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, uint32_t>> releases;  // UID, ms after the first
        int32_t doubleAfterLast;
    } const cases[] = {
        {"500 ms apart", {{5, 0}, {5, 500}}, 5},
        {"501 ms apart", {{5, 0}, {5, 501}}, -1},
        {"a third within 500 ms of the first", {{5, 0}, {5, 300}, {5, 500}}, 5},
        {"a third past 500 ms of the first", {{5, 0}, {5, 300}, {5, 501}}, -1},
        {"another UID between", {{5, 0}, {6, 100}, {5, 200}}, -1},
    };
    // The time runs from the first release of a series and a double click doesn't renew it. With
    // releases at 0, 300 and 501 the last two are 201 ms apart, yet the third is no double click
    // because it is 501 ms after the first.
    for (const Case& c : cases) {
        sim.LastClickedUID = -1;
        // Ten seconds between cases keep the last release of one from pairing with the first of
        // the next.
        const uint32_t start = now += 10000;
        for (const auto& [uid, at] : c.releases) {
            // Cleared before each release, so the value checked below comes from the last one
            // alone.
            sim.DoubleClickUID = -1;
            now = start + at;
            release(uid, 1);
        }
        EXPECT_EQ(sim.DoubleClickUID, c.doubleAfterLast) << c.what;
    }
}

TEST_F(Parser, APressOnAStackPictureBringsTheMilitaryMapEvenWhenItCannotBeSelected) {
    parser.Rules.CanSelect = [](const TGameMapElt&) { return false; };
    element(7, "{Group}");
    element(8, "{Unit}");
    TGameStatesHandler& states = GameStates();
    // A unit goes first to show that the mode change belongs to the group's tag and not to presses
    // in general.
    press(8);
    EXPECT_FALSE(states.IsMilitary());
    press(7);
    EXPECT_TRUE(states.IsMilitary());

    // The military map is left first, so that finding it closed at the end shows that the press in
    // the replay didn't open it.
    states.OutState(stMilitary);
    Settings().inoReplay = true;  // the replay mode exists
    states.ToState(stReplay);
    ASSERT_TRUE(states.IsReplay());
    press(7);
    EXPECT_FALSE(states.IsMilitary()) << "a replay keeps its own mode";
}

// A movable screen and the main map as the front end exports them each
// frame, from definitions the test holds.
struct MovableScreen : Parser {
    // Stands for the front end's stored definition of the window: movable, at (200, 100). The
    // export reads it and MoveScreen writes it.
    TParserScreen def{true, 200, 100};
    std::vector<std::string> calls;

    MovableScreen() {
        // Builds the window anew from the definition in each frame, so a move that isn't written
        // there would be lost with the next frame.
        parser.FrontEnd.ExportData = [this](TListThings& list) {
            calls.push_back("screens");
            screenElt(list, MainMapScreenUID, 0, 0, 0);
            screenElt(list, 50002, def.X, def.Y, 120);
        };
        // A false answer means that the UID is no screen. The main map is one, but gets a default
        // definition and so isn't movable.
        parser.FrontEnd.ScreenOfElement = [this](int32_t uid, TParserScreen& screen) {
            if (uid == 50002)
                screen = def;
            else if (uid == MainMapScreenUID)
                screen = TParserScreen{};
            else
                return false;
            return true;
        };
        parser.FrontEnd.MoveScreen = [this](int32_t uid, int32_t x, int32_t y) {
            EXPECT_EQ(uid, 50002);
            def.X = x;
            def.Y = y;
        };
    }
    // One whole frame: gather the things, then place the dragged one and sort. The next frame
    // rebuilds the list, so the pointer must be fetched again after each call.
    const TThing* frame() {
        parser.GSExport();
        place();
        return things().FindByUID(50002, true);
    }
};

TEST_F(MovableScreen, FollowsTheCursorWithItsGrabOffsetAndStaysWhereItIsDropped) {
    // The press below needs the window in the list, and it gets there with a first frame.
    frame();
    // Takes hold 30 right of and 40 below the window's corner at (200, 100). With the cursor at
    // (300, 300) the corner therefore belongs at (270, 260).
    move(230, 140);
    press(50002);
    // Already dragged after the press alone; the ten units a game piece must travel don't apply to
    // a screen.
    EXPECT_EQ(dragged(), 50002) << "a screen moves at once";
    move(300, 300);
    const TThing* screen = frame();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->X, 270);
    EXPECT_EQ(screen->Y, 260);
    // While dragged the window is lifted from its own layer, 120; the frame after the release puts
    // it back there.
    EXPECT_EQ(screen->Z, DragLayer);
    EXPECT_TRUE(screen->Dragged);

    release(MainMapScreenUID);
    // The release hands the position to the front end's definition, which is why the next frame
    // still shows it there.
    EXPECT_EQ(def.X, 270);
    EXPECT_EQ(def.Y, 260);
    EXPECT_EQ(dragged(), -1);
    EXPECT_TRUE(drops.empty()) << "a moved screen is no order of the game";
    screen = frame();
    EXPECT_EQ(screen->Z, 120);
    EXPECT_EQ(screen->X, 270);
}

TEST_F(MovableScreen, TakenAtItsCornerItDoesNotJumpToTheCursor) {
    frame();
    // Exactly the window's corner, so the grab offset is (0, 0). That is still a valid offset:
    // centring the 300 x 200 picture on the cursor instead would put it at (100, 30).
    move(200, 100);
    press(50002);
    move(250, 130);
    const TThing* screen = frame();
    EXPECT_EQ(screen->X, 250);
    EXPECT_EQ(screen->Y, 130);
}

TEST_F(MovableScreen, TheFrameTakesScreensThenTheGameThenButtonsAndSortsByLayer) {
    // Buttons are gathered last but lie on layer 100, between the map at 0 and the window at 120,
    // so the order checked below can only come from the sort.
    parser.FrontEnd.ExportAllButtons = [this](TListThings& list) {
        calls.push_back("buttons");
        AddPlainGME(list, 0, 0, 255, 255, 255, 255, 50002, -1, 100, "stack");
    };
    TListThings* list = nullptr;
    // Two frames, so that things left over from the first would show as a count of six.
    for (int n = 0; n < 2; ++n) {
        parser.GSExport();
        parser.ExportData(list);
    }
    EXPECT_EQ(list, parser.Things.get());
    EXPECT_EQ((std::vector<std::string>{"screens", "buttons", "screens", "buttons"}), calls);
    ASSERT_EQ(list->Count(), 3) << "the last frame's things are gone";
    EXPECT_EQ(list->GetThing(0)->Z, 0);
    EXPECT_EQ(list->GetThing(1)->Z, 100);
    EXPECT_EQ(list->GetThing(2)->Z, 120);

    // An exception passes through to the caller, but the parser must not stay marked as busy
    // because of it.
    parser.FrontEnd.ExportAllButtons = [](TListThings&) { throw std::runtime_error("lost"); };
    EXPECT_THROW(parser.GSExport(), std::runtime_error);
    EXPECT_FALSE(parser.Busy);
}

TEST_F(Parser, ADraggedThingIsCentredOnTheCursor) {
    view.Zoom = 200;
    element(7, "{Group}");
    // Without a picture of its own the thing is measured by its first slave, at that picture's
    // plain size even at zoom 200. The second slave is larger and would give (480, 290) instead of
    // (485, 292).
    TGameElt* slavesOnly = element(8, "{Unit}", MainMapScreenUID, NothingBitmap);
    slavesOnly->AddSlaveAt(0, 0, "slavepic");
    slavesOnly->AddSlaveAt(0, 0, "stack");
    struct Case {
        int32_t uid, x, y;
    } const cases[] = {
        {7, 500 - 40, 300 - 20},  // its picture at the zoom: 80 x 40
        {8, 500 - 15, 300 - 8},   // its first slave's picture: 30 x 16
    };
    move(500, 300);
    for (const Case& c : cases) {
        // Set directly, so the placing is tested without a press or a distance to travel.
        sim.DraggedEltUID = c.uid;
        place();
        const TThing* t = things().FindByUID(c.uid, true);
        EXPECT_EQ(t->X, c.x) << c.uid;
        EXPECT_EQ(t->Y, c.y) << c.uid;
        EXPECT_EQ(t->Z, DragLayer) << c.uid;
    }

    // No thing has this UID. The drag is given up and logged, so later frames don't look for it
    // again.
    sim.DraggedEltUID = 12;
    place();
    EXPECT_EQ(dragged(), -1);
    EXPECT_TRUE(logged("Can't retrieve object of UID:"));
}

TEST_F(Parser, ARightClickClosesTheFirstOpenReportAndOnlyThat) {
    TGroup group;
    TStructure structure;
    TGameStatesHandler& states = GameStates();
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<bool()> isOpen;
        std::string hoverImage;
        bool keepsSelection;
    } const cases[] = {
        {"model detail", [&] { states.SetModelDetail(true); },
         [&] { return states.IsModelDetail(); }, "stack", true},
        {"battle report", [&] { states.SetBattleReport(true); },
         [&] { return states.IsBattleReport(); }, "stack", true},
        {"battle summary", [&] { states.ToState(stGUIBattleSummary); },
         [&] { return states.IsGUIAdvBattleReport(); }, "stack", true},
        {"nothing open", [] {}, [] { return false; }, "stack", false},
        {"nothing open, on a group tab", [] {}, [] { return false; }, "GroupTab_Army.png", false},
    };
    // One right click does one thing. With a report open it closes the report and leaves the
    // candidate, group and structure alone; with none open it clears them, except that over a
    // group tab's picture the group stays selected.
    for (const Case& c : cases) {
        c.open();
        sim.SelGroup = &group;
        sim.SelStructure = &structure;
        sim.MouseOverImage = c.hoverImage;
        parser.SetDragCandidate(7);
        release(MainMapScreenUID, 1);
        EXPECT_FALSE(c.isOpen()) << c.what;
        EXPECT_EQ(parser.DragCandidate, c.keepsSelection ? 7 : -1) << c.what;
        EXPECT_EQ(sim.SelStructure != nullptr, c.keepsSelection) << c.what;
        const bool groupKept = c.keepsSelection || c.hoverImage == "GroupTab_Army.png";
        EXPECT_EQ(sim.SelGroup != nullptr, groupKept) << c.what;
    }
    // Both objects are local to this test, so the game object must not keep their addresses.
    sim.SelGroup = nullptr;
    sim.SelStructure = nullptr;
}

TEST_F(Parser, ADropOnTheScreenItCameFromDropsNothingUnlessThatIsTheMainMap) {
    element(900, "{Unit}");  // a stack on the map as a target
    for (const int32_t uid : {MainMapScreenUID, 50003, 50004}) screenElt(uid);
    TFrontEndElt* groupsOnly = screenElt(50005);
    // Limits what this window takes. The other two screens keep their defaults and take the unit
    // or the group dropped on them.
    groupsOnly->AcceptedTypes = "{Group}";
    struct Case {
        const char* tag;
        int32_t from, target;
        bool drops;
    } const cases[] = {
        {"{Unit}", 50003, 50003, false},
        {"{Unit}", 50003, 50004, true},
        {"{Unit}", MainMapScreenUID, MainMapScreenUID, true},
        {"{Unit}", 50003, 900, true},
        // A window that takes no units (the stack panel that opened under
        // the pointer): a unit or a stack still goes to the game, which
        // says where it must go; a recruit's card does not.
        {"{Unit}", 50003, 50005, true},
        {"{Group}", MainMapScreenUID, 50004, true},
        {"{UnitDef}", 50003, 50005, false},
    };
    // The elements of earlier cases stay in the list, so each case needs a UID of its own to be
    // found with its own tag and screen.
    int32_t uid = 700;
    for (const Case& c : cases) {
        element(++uid, c.tag, c.from);
        drops.clear();
        sim.DraggedEltUID = uid;
        release(c.target);
        EXPECT_EQ(drops.size(), c.drops ? 1u : 0u) << c.tag << " " << c.from << " on " << c.target;
        // Outside StickDrop the release ends the drag, whether or not the game was asked.
        EXPECT_EQ(dragged(), -1);
    }
}

TEST_F(Parser, ALeftClickOnTheMainMapInTheEconomySelectsTheRegionUnderTheCursor) {
    sim.RegionCmns = std::make_unique<TRegionCmns>(&sim, 4);
    parser.FrontEnd.ScreenOfElement = [](int32_t uid, TParserScreen&) {
        return uid == MainMapScreenUID || uid == 50003;
    };
    TStructure structure;                  // in no region
    Settings().inoEnableMultiMode = true;  // the levers besides the military one
    TGameStatesHandler& states = GameStates();
    struct Case {
        const char* what;
        bool economy;
        int32_t released, region;
        int32_t selectedAfter;  // -1: the selection kept
        bool structureKept;
    } const cases[] = {
        {"a region", true, MainMapScreenUID, 2, 2, false},
        {"no region", true, MainMapScreenUID, -1, -1, true},
        {"another screen", true, 50003, 2, -1, true},
        {"outside the economy", false, MainMapScreenUID, 2, -1, true},
    };
    for (const Case& c : cases) {
        // The economy is entered once and kept for the next cases; the last case leaves it to show
        // that the same click then selects nothing.
        if (c.economy && !states.IsEconomy()) states.ToState(stEconomy);
        if (!c.economy) states.OutState(stEconomy);
        // Region 1 is selected before each click, so a table value of -1 is read as UID 1 still
        // being selected. The first case ends with region 2 and no structure.
        sim.SelRegion = sim.RegionCmns->Get(1);
        sim.SelStructure = &structure;
        // The region under the cursor is given directly, so no move or region map is needed.
        sim.CurRegion = c.region;
        release(c.released);
        EXPECT_EQ(sim.SelRegion->UID, c.selectedAfter == -1 ? 1 : c.selectedAfter) << c.what;
        EXPECT_EQ(sim.SelStructure != nullptr, c.structureKept) << c.what;
    }
    // The structure is a local, so its address is taken out of the game object before it goes.
    sim.SelStructure = nullptr;
}

TEST_F(Parser, WithStickDropARefusedDropKeepsTheThingAndALongPressPicksOneUp) {
    Settings().StickDrop = true;
    acceptDrops = false;
    element(7, "{Unit}");
    screenElt(50004);
    sim.DraggedEltUID = 7;
    // The drop rule is asked once and refuses. In this mode the thing then stays on the cursor for
    // another try.
    release(50004);
    EXPECT_EQ(drops.size(), 1u);
    EXPECT_EQ(dragged(), 7);
    release(50004, 1);  // the right button cancels
    EXPECT_EQ(dragged(), -1);

    // The limit lies between the two: held for 175 ms the thing stays where it is, at 176 ms it is
    // picked up.
    for (const auto& [held, picks] : {std::pair{175u, false}, {176u, true}}) {
        parser.SetDragCandidate(-1);
        press(7);
        now += held;
        // In this mode the press makes no candidate; the release does, once it knows how long the
        // button was held.
        release(7);
        EXPECT_EQ(parser.DragCandidate, picks ? 7 : -1) << held;
    }
    // The candidate left by the 176 ms round becomes a drag on this move, with no button down.
    move(200, 200);
    EXPECT_EQ(dragged(), 7);
}

TEST_F(Parser, AClickReachesTheCommandTableWithTheSlaveOrThingUnderTheCursor) {
    TGameElt* button = element(800, "{None}");
    // The slave picture has a UID of its own, 7001, but is no entry of the list, so a click on it
    // has to be found through the thing that carries it.
    button->AddBitmap("stack", 0, 0, true, 7001, false, 100, false, -1);
    struct Case {
        int32_t uid, button;
        bool dispatched;
    } const cases[] = {
        {7001, 0, true},
        {800, 1, true},
        {800, 2, false},
        {12345, 0, false},
    };
    // The dispatch keeps the UID of every click it is handed.
    for (const Case& c : cases) {
        // Cleared before each release, so a click that isn't passed on shows as -1 and not as the
        // UID of the case before.
        sim.LastActionUID = -1;
        release(c.uid, c.button);
        EXPECT_EQ(sim.LastActionUID, c.dispatched ? c.uid : -1) << c.uid << "/" << c.button;
    }

    sim.LastActionUID = -1;
    // With input off neither the press nor the release may leave a trace.
    sim.InputEnabled = 0;
    press(800);
    release(800);
    EXPECT_EQ(sim.LastActionUID, -1);
    EXPECT_EQ(sim.PressedUID, -1) << "the press went unseen";
}

// Until the first frame is exported a press or a release reaches nothing;
// the frame's export makes the view ready.
TEST_F(Parser, PressesWaitForTheFirstExportedFrame) {
    // Undoes what the fixture set, to stand before the first frame.
    sim.ViewReady = false;
    element(800, "{None}");
    press(800);
    release(800);
    EXPECT_EQ(sim.PressedUID, -1);
    EXPECT_EQ(sim.LastActionUID, -1);
    EXPECT_FALSE(sim.LeftReleased);
    parser.GSExport();
    ASSERT_TRUE(sim.ViewReady);
    // The export emptied the list, so the element has to be added again before it can be clicked.
    element(800, "{None}");
    press(800);
    EXPECT_EQ(sim.PressedUID, 800);
    release(800);
    EXPECT_EQ(sim.LastActionUID, 800);
}

TEST_F(Parser, AMoveReportsWhatIsUnderTheCursorAndZoomZeroNeverDivides) {
    TGameElt* stack = element(7, "{Group}", 50003);
    // The parent differs from the stack's own UID and from its screen, so the hover check can't
    // pass with one of those.
    stack->ParentUID = 3;
    stack->SuperParentUID = 4;
    screenElt(50003);
    struct Case {
        int32_t hoverThing, screen, parent;
    } const cases[] = {
        {7, 50003, 3},
        {50003, 50003, -1},
        {-1, MainMapScreenUID, -1},
    };
    for (const Case& c : cases) {
        // The hovered thing is given both in the view and in the event. Its screen is looked up
        // from it: the stack leads to 50003, a screen to itself, and nothing at all to the main
        // map.
        view.HoverThingUID = c.hoverThing;
        move(10, 10, 0, 0, c.hoverThing);
        EXPECT_EQ(parser.FrontEnd.HoveredScreen, c.screen) << c.hoverThing;
        EXPECT_EQ(sim.HoverParentUID, c.parent) << c.hoverThing;
        EXPECT_EQ(sim.MouseOverUID, c.hoverThing);
    }
    // The later moves over the screen and over nothing left the stack's type in place.
    EXPECT_EQ(sim.HoverElementType, "{Group}");

    // Zoom 0 counts as 1: 30 * 100 / 1 - 5 = 2995, and 40 * 100 / 1 - 5 = 3995.
    view.Zoom = 0;
    move(30, 40, 5, 5);
    EXPECT_EQ(parser.MapX, 2995);
    EXPECT_EQ(parser.MapY, 3995);
}

}  // namespace
