/*
 * Writes small screen and button files into a temporary folder, loads them, and checks the
 * definitions read, the lines logged and the elements exported to a frame. Picture sizes come from
 * stubbed media hooks, so the positions expected can be worked out by hand. ScreenFiles supplies
 * the folder and the log capture, and Export adds a game, a clock the test moves and a base set of
 * screens that is read only when load() is called. Files must therefore be written before the
 * load, and the shared button list must be created before the front end that binds to it. The last
 * test reads the demo module's own folder instead, at two widths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/SysInfo.h"
#include "platform/front/Primitives.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/OffscreenScreen.h"
#include "shell/UButtonDef.h"
#include "shell/UDrawRoutines.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbFonts.h"
#include "shell/URenderer.h"
#include "support/TestSupport.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbMainForm.h"

namespace {

// Every picture is known, 200 x 100 except the buttons (40 x 20) and the
// bar pieces (2 x 10).
void installSizes() {
    // Says yes to whatever name it is asked for. The pointer is the address of a static int under
    // another type: it serves only as a non-null answer and must not be dereferenced. It is static
    // so that the address outlives the call.
    MediaService().GetMediaInfo = [](const std::string&, bool) {
        static const int entry = 0;
        return reinterpret_cast<const TMediaInfo*>(&entry);
    };
    // rfind(..., 0) == 0 is a "starts with" test, so "BtnNew.png" is 40 wide and "Back.png" 200.
    // The anchor, caption and progress bar results below are worked out from these sizes, and
    // changing one changes those numbers.
    MediaService().GetImageWidth = [](const std::string& name) {
        if (name.rfind("Btn", 0) == 0) return 40;
        return name == "ProgressBar2.png" ? 2 : 200;
    };
    MediaService().GetImageHeight = [](const std::string& name) {
        if (name.rfind("Btn", 0) == 0) return 20;
        return name == "ProgressBar2.png" ? 10 : 100;
    };
}

// The lines of a screen file: its required keys with the extra lines.
std::string screen(int32_t uid, const std::string& extra, int32_t capacity = 0) {
    // Each screen stands at corner (10, 10), which the expected positions below count on. The
    // extra lines come last and need their own line ends. A capacity above 0 also needs that many
    // Coo lines among them, or the file is refused.
    return "UID = " + std::to_string(uid) +
           "\r\nBitmap = Back.png\r\nx = 10\r\ny = 10\r\nz = 100\r\n" +
           "Capacity = " + std::to_string(capacity) + "\r\n" + extra;
}

// The media hooks and the reload flag belong to the whole process, not to the fixture, so the
// constructor sets them for each test. The folder and the log capture are new for each test.
struct ScreenFiles : ::testing::Test {
    orbtest::LogCapture log;
    orbtest::TempDir dir;
    ScreenFiles() {
        installSizes();
        // Tests write the same file name again with other text, as the refusal cases do with
        // Options.fte, and each load must see the new text. The destructor puts the flag back to
        // false for tests outside this fixture.
        TFileParser::ForceReload() = true;
    }
    ~ScreenFiles() override { TFileParser::ForceReload() = false; }
    // Returns the path of the written file, so a call can stand directly as LoadFrontEnd's
    // argument.
    std::string write(const std::string& name, const std::string& text) {
        return dir.write("FrontEnd/" + name, text);
    }
    std::string folder() const { return dir / "FrontEnd"; }
    // A running total since the test began or since the last log.clear(), so successive checks in
    // one test compare against the sum so far, not against the last call alone.
    size_t problems() const { return log.problems().size(); }
};

// Both files carry UID 50010, so only Param0 tells which of them was read: 2 for the variant, 1
// for the plain file.
TEST_F(ScreenFiles, TheVariantOfTheWidthClassIsReadUnderThePlainName) {
    write("Credits.fte", screen(50010, "Param0 = 1\r\n"));
    write("Credits@1280.fte", screen(50010, "Param0 = 2\r\n"));
    struct Case {
        int32_t width;
        int32_t param;
    };
    // 1300 reaches the 1280 class and takes the variant. 1279 is one pixel short and takes the
    // plain file, as 1100 does.
    for (const Case c : {Case{1300, 2}, Case{1100, 1}, Case{1279, 1}}) {
        TFrontEnd fe(folder(), c.width, 768);
        ASSERT_EQ(fe.Count(), 1) << c.width;
        EXPECT_EQ(fe.Items(0)->Name, "Credits");
        EXPECT_EQ(fe.Items(0)->GetParam(0, true), c.param) << c.width;
        EXPECT_EQ(fe.GetUIDByName("CREDITS"), 50010);
    }
    // A variant alone is never a screen.
    orbtest::TempDir only;
    only.write("Credits@1280.fte", screen(50010, ""));
    only.write("Options@1024.fte", screen(50011, ""));
    TFrontEnd fe(only.path(), 1300, 768);
    EXPECT_EQ(fe.Count(), 0);
    EXPECT_EQ(fe.GetUIDByName("CREDITS"), -1);
    // The two counts differ on purpose: both files are found in the folder, but neither has a
    // plain file to stand in for, so no definition comes of them.
    EXPECT_TRUE(log.contains("0  frontend definitions loaded, from 2  frontend files."));
}

TEST_F(ScreenFiles, PlacesAndKeysAsTheFileGivesThem) {
    TFrontEnd fe(800, 600);
    // Capacity 0 reads no place; "Btn" 1 and 3 without 2 give one place;
    // a caption of only a comment ends the text places; the opacity is
    // kept within a byte.
    ASSERT_TRUE(fe.LoadFrontEnd(
        write("Ledger.fte",
              screen(50020,
                     "Coo1 = 1|1|1\r\nBtn1 = ContinueGame|5|6 // first\r\nBtn3 = C|7|8\r\n"
                     "Various0 = 10|20\r\nCaption1 = // nothing\r\nVarious2 = 30|40\r\n"
                     "Opacity = 300\r\nParam0 = seven\r\nParam1 = 12 // twelve\r\n"
                     "StrParam0 = a|b // cut\r\nSlave0 = Deco.png|3|4\r\nCanBeMoved = 1\r\n")),
        800, 600));
    const TFrontEndDef& def = *fe.Items(0);
    EXPECT_EQ(def.EltCoo.Count(), 0);
    ASSERT_EQ(def.BtnCoo.Count(), 1);
    EXPECT_EQ(def.BtnCoo.Get(0)->X, 5);
    EXPECT_EQ(def.BtnCoo.Get(0)->Y, 6);
    // The place is kept although no button is bound to it. -1 marks the empty binding, so Buttons
    // stays as long as BtnCoo.
    EXPECT_EQ(def.Buttons, std::vector<int32_t>{-1});
    ASSERT_EQ(def.VariousCoo.Count(), 1);
    int32_t x = 0, y = 0;
    def.GetVariousCoo(0, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(def.Opacity, 255);
    // A value that is no number reads as 0 and still takes its index, so Param1 stays at index 1.
    // The trailing comment after 12 is cut.
    EXPECT_EQ(def.Params, (std::vector<int32_t>{0, 12}));
    // In a string parameter the bar is ordinary text and only the comment is cut, whereas for a
    // slave the name ends at the first bar.
    EXPECT_EQ(def.StrParams, std::vector<std::string>{"a|b"});
    EXPECT_EQ(def.SlaveNames, std::vector<std::string>{"Deco.png"});
    EXPECT_TRUE(def.CanBeMoved);
    EXPECT_EQ(def.GameState, "NoActionCoded");
    EXPECT_EQ(problems(), 0u);

    // -1 is the unset place without a word; another miss is logged.
    def.GetVariousCoo(-1, x, y);
    EXPECT_EQ(x, UnsetVariousCoo);
    EXPECT_EQ(problems(), 0u);
    def.GetVariousCoo(1, x, y);
    EXPECT_EQ(y, UnsetVariousCoo);
    // Params has two entries, so index 5 lies past the end and gives 0. The one problem counted
    // next is the miss of text place 1 above.
    EXPECT_EQ(def.GetParam(5, false), 0);
    EXPECT_EQ(problems(), 1u);
}

TEST_F(ScreenFiles, RefusedFilesReportTheirFirstFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Some texts have several faults: the second also lacks x, y, z and Capacity. Just one line is
    // expected for each, so reading has to stop at the first fault. The last case shows that a gap
    // in the Coo lines is an error when Capacity asks for them, while a gap in the Btn lines
    // merely ends the list.
    const Case cases[] = {
        {"Bitmap = B.png\r\nx=1\r\ny=1\r\nz=1\r\nCapacity=0\r\n", "UID"},
        {"UID = 5a\r\nBitmap = B.png\r\n", "Failed to retrieve key"},
        {"UID = 50030\r\nx=1\r\ny=1\r\nz=1\r\nCapacity=0\r\n", "Bitmap"},
        {"UID = 50030\r\nBitmap = B.png\r\nx=1\r\nz=1\r\nCapacity=0\r\n", "Failed to retrieve key"},
        {"UID = 50030\r\nBitmap = B.png\r\nx=1\r\ny=q\r\nz=1\r\nCapacity=0\r\n",
         "x,y or z is not a numeric in file"},
        {"UID = 50030\r\nBitmap = B.png\r\nx=1\r\ny=1\r\nz=1\r\n", "Capacity is not a numeric"},
        {"UID = 50030\r\nBitmap = B.png\r\nx=1\r\ny=1\r\nz=1\r\nCapacity=3\r\nCoo1=1|1|1\r\n"
         "Coo3=3|3|3\r\n",
         "Undefined Coordinate # 2 into file"},
    };
    for (const Case& c : cases) {
        // Without this the problem count would add up over the cases, and problems()[0] would be
        // the first case's line every time.
        log.clear();
        TFrontEnd fe(800, 600);
        EXPECT_FALSE(fe.LoadFrontEnd(write("Options.fte", c.text), 800, 600)) << c.text;
        EXPECT_EQ(fe.Count(), 0);
        // ASSERT and not EXPECT, because the next line reads element 0 and there must be one.
        ASSERT_EQ(problems(), 1u) << c.text;
        EXPECT_NE(log.problems()[0].find(c.message), std::string::npos) << log.problems()[0];
    }
    // A name outside the table is refused too.
    TFrontEnd fe(800, 600);
    EXPECT_FALSE(fe.LoadFrontEnd(write("Results.fte", screen(50031, "")), 800, 600));
    EXPECT_TRUE(log.contains("Failed to bind the front end to a variable, wrong name"));
}

// An anchored corner keeps the file's 10 pixels as a margin from that edge. BottomRight gives x =
// 800 - 200 - 10 = 590 and y = 600 - 100 - 10 = 490. Centring adds them instead: HCenter gives
// (800 - 200) / 2 + 10 = 310 and VCenter (600 - 100) / 2 + 10 = 260. Anchor words are matched with
// their case, so "bottomright" moves nothing.
TEST_F(ScreenFiles, AnchorsMoveTheCornerAgainstTheWindow) {
    struct Case {
        const char* anchor;
        int32_t x, y;
    };
    // Window 800 x 600, picture 200 x 100, corner (10, 10) in the file.
    for (const Case c : {Case{"BottomRight", 590, 490}, Case{"HCenter", 310, 10},
                         Case{"VCenter Right", 590, 260}, Case{"bottomright", 10, 10}}) {
        TFrontEnd fe(800, 600);
        ASSERT_TRUE(fe.LoadFrontEnd(
            write("Scorewin.fte", screen(50040, std::string("Anchor = ") + c.anchor + "\r\n")), 800,
            600));
        EXPECT_EQ(fe.Items(0)->X, c.x) << c.anchor;
        EXPECT_EQ(fe.Items(0)->Y, c.y) << c.anchor;
    }
}

TEST_F(ScreenFiles, ALaterFileWithTheSameUIDReplacesTheScreen) {
    TFrontEnd fe(800, 600);
    ASSERT_TRUE(fe.LoadFrontEnd(write("Ledger.fte", screen(50050, "")), 800, 600));
    ASSERT_TRUE(fe.LoadFrontEnd(write("Options.fte", screen(50050, "")), 800, 600));
    ASSERT_EQ(fe.Count(), 1);
    EXPECT_EQ(fe.GetFEDByUID(50050, true)->Name, "Options");
}

TEST_F(ScreenFiles, AnOversizedStackWindowLeavesTheEarlierOne) {
    TFrontEnd fe(800, 600);
    std::string places;
    // There are 65 places, so that the second file has every coordinate its capacity asks for and
    // can be refused only for the capacity itself. With capacity 4 the surplus places do no harm.
    for (int i = 1; i <= 65; ++i) places += "Coo" + std::to_string(i) + " = 1|1|1\r\n";
    ASSERT_TRUE(fe.LoadFrontEnd(write("STACKWIN.fte", screen(50060, places, 4)), 800, 600));
    EXPECT_FALSE(fe.LoadFrontEnd(write("StackWin.fte", screen(50060, places, 65)), 800, 600));
    EXPECT_TRUE(log.contains("Stack panel can't have a capacity greater than"));
    ASSERT_NE(fe.GetFEDByUID(50060, true), nullptr);
    // The refused file has the same UID and, in upper case, the same name. Capacity 4 shows that
    // the earlier definition was not replaced or half overwritten, and the name still leads to it.
    EXPECT_EQ(fe.GetFEDByUID(50060, true)->Capacity, 4);
    EXPECT_EQ(fe.GetUIDByName("STACKWIN"), 50060);
}

// ---------------------------------------------------------------------------
// Buttons

std::string buttonRecord(const std::string& keys) {
    // The closing tag follows the keys directly, so the last key must bring its own line end.
    return "{ButtonDef}\r\n" + keys + "{/ButtonDef}\r\n";
}

TEST_F(ScreenFiles, ARecordWithOnlyAnImageTakesTheDefaults) {
    write("Options.fte",
          screen(50070, "") + buttonRecord("Image = BtnA.png\r\n") +
              buttonRecord("Image = BtnB.png\r\nCapCoo = 5|7\r\nCapColor = 1|2|3|4\r\n"
                           "UpAction = Go\r\nCaption = Ride\r\n") +
              buttonRecord("Hint = no picture\r\n"));
    // Three records give three buttons, even though the last one has no picture: a faulty record
    // is logged and kept, so it still takes its place in the reading order.
    TListButtons list(folder(), 1024, 768);
    ASSERT_EQ(list.Count(), 3);
    const TButtonDef& a = *list.Items(0);
    EXPECT_EQ(a.OverImage, "BtnA.png");
    EXPECT_EQ(a.DownImage, "BtnA.png");
    EXPECT_EQ(a.DisaImage, "NothingBitmap.bmp");
    EXPECT_EQ(a.OverMask, "NothingBitmap.bmp");
    EXPECT_EQ(a.UpAction, "NoActionCoded");
    EXPECT_EQ(a.ClickSound, "-1");
    EXPECT_EQ(a.CapX, 0);
    EXPECT_EQ(a.CapY, 0);
    EXPECT_EQ(a.CapColor, MakeColor(0, 0, 0, 255));
    EXPECT_EQ(a.ParentName, "Options");
    // With no name of its own the button goes by its picture's name.
    EXPECT_EQ(a.Name, "BtnA.png");
    const TButtonDef& b = *list.Items(1);
    EXPECT_EQ(b.CapX, 5);
    EXPECT_EQ(b.CapY, 7);
    EXPECT_EQ(b.CapColor, MakeColor(1, 2, 3, 4));
    EXPECT_EQ(b.Caption, "Ride");
    // UIDs rise in reading order.
    EXPECT_LT(a.UID, b.UID);
    // The record without a picture stays, logged.
    EXPECT_EQ(list.Items(2)->Image, "InvalidBitmap.bmp");
    EXPECT_TRUE(log.contains("Invalid Image for button:"));
    EXPECT_TRUE(log.contains("3  buttons definitions loaded, from"));

    // This record gives one picture only, so states 0 and 1 both show it, and 3 and 4 fall to the
    // blank default. Numbers outside the known states, such as 7 and -1, give the invalid picture
    // and not an error.
    const std::vector<std::pair<int32_t, std::string>> looks = {
        {0, "BtnB.png"},          {1, "BtnB.png"},          {3, "NothingBitmap.bmp"},
        {4, "NothingBitmap.bmp"}, {7, "InvalidBitmap.bmp"}, {-1, "InvalidBitmap.bmp"}};
    for (const auto& [state, image] : looks) EXPECT_EQ(b.GetImage(state), image) << state;
}

TEST_F(ScreenFiles, LookUpsByUIDAndByAction) {
    write("Options.fte", screen(50080, "Btn1 = a|0|0\r\nBtn2 = b|0|0\r\n") +
                             buttonRecord("Image = BtnA.png\r\nUpAction = Same\r\nHint = h1\r\n") +
                             buttonRecord("Image = BtnB.png\r\nUpAction = Same\r\nHint = h2\r\n") +
                             buttonRecord("Image = BtnC.png\r\nUpAction = same\r\n"));
    // The list has to exist before the front end reads the same folder: the front end is not
    // handed the list, yet it fills each screen's Buttons with the UIDs of buttons found there.
    TListButtons& list = CreateListButtons(folder(), 1024, 768);
    TFrontEnd fe(folder(), 1024, 768);
    const int32_t first = list.Items(0)->UID, second = list.Items(1)->UID;
    // Two places, three buttons: the first two in reading order are bound.
    EXPECT_EQ(fe.Items(0)->Buttons, (std::vector<int32_t>{first, second}));
    // The third button got no place on the screen, but it still knows the screen it belongs to.
    EXPECT_EQ(list.Items(2)->ParentUID, 50080);
    // Two records share the action "Same" and the first one read answers. The last argument picks
    // the field compared, so the second is reached by its hint. Case and parent must both match,
    // as the two -1 results show.
    EXPECT_EQ(list.GetUIDFromAction(50080, "Same", bmUpAction), first);
    EXPECT_EQ(list.GetUIDFromAction(50080, "h2", bmHint), second);
    EXPECT_EQ(list.GetUIDFromAction(50080, "SAME", bmUpAction), -1);
    EXPECT_EQ(list.GetUIDFromAction(1, "Same", bmUpAction), -1);
    // Fetch gives out the list's own object, not a copy, so the pointer is good only as long as
    // the list is.
    EXPECT_EQ(list.Fetch(second), list.Items(1));
    EXPECT_EQ(list.GetHint(second), "h2");
    EXPECT_EQ(list.GetParent(second), 50080);
    EXPECT_TRUE(list.IsButton(first));
    log.clear();
    // A quiet miss says nothing; the others log as errors, never as
    // critical ones (they run during frames).
    EXPECT_EQ(list.GetUpAction(second + 100, true), "");
    EXPECT_EQ(problems(), 0u);
    EXPECT_EQ(list.GetUpAction(second + 100, false), "");
    EXPECT_EQ(list.Fetch(-5), nullptr);
    EXPECT_EQ(list.GetParent(second + 100), -1);
    EXPECT_FALSE(list.IsButton(-1));
    // One line for each of the four loud misses: GetUpAction with false, Fetch, GetParent and
    // IsButton.
    EXPECT_EQ(problems(), 4u);
    for (const std::string& line : log.problems())
        EXPECT_EQ(line.find("[Critical ]"), std::string::npos) << line;
    EXPECT_TRUE(log.contains("Undefined button (unknown UID:"));
    EXPECT_TRUE(log.contains("not found"));
}

TEST_F(ScreenFiles, ButtonsOfTheCurrentWidthVariantOnly) {
    write("MapMenu.fte", buttonRecord("Image = BtnPlain.png\r\n"));
    write("MapMenu@1280.fte", buttonRecord("Image = BtnWide.png\r\n"));
    write("MapMenu@1440.fte", buttonRecord("Image = BtnWider.png\r\n"));
    // Builds a new list for the width and gives back its pictures. The parent's name must come
    // without the "@1280" part, since the screen is known by its plain name.
    const auto images = [&](int32_t width) {
        TListButtons list(folder(), width, 768);
        std::vector<std::string> out;
        for (int32_t i = 0; i < list.Count(); ++i) {
            out.push_back(list.Items(i)->Image);
            EXPECT_EQ(list.Items(i)->ParentName, "MapMenu");
        }
        // Sorted so that the comparison does not depend on the order in which the files were read.
        std::sort(out.begin(), out.end());
        return out;
    };
    // The 1280 variant shuts out the plain file and the 1440 one. At 1100 all three are read,
    // unlike the front end, which at that width takes the plain file alone.
    EXPECT_EQ(images(1300), std::vector<std::string>{"BtnWide.png"});
    // Without a variant of its width every file of the screen is read.
    EXPECT_EQ(images(1100),
              (std::vector<std::string>{"BtnPlain.png", "BtnWide.png", "BtnWider.png"}));
}

// ---------------------------------------------------------------------------
// The manager

TEST_F(ScreenFiles, NamesBindByTheirUpperCaseAndTheLastBindingWins) {
    TFrontEnd fe(800, 600);
    EXPECT_TRUE(fe.BindFrontEnd("MainMap", 50001));
    EXPECT_TRUE(fe.BindFrontEnd("MAINMAP", 50002));
    EXPECT_TRUE(fe.BindFrontEnd("GUIResearchWin", 50003));
    EXPECT_FALSE(fe.BindFrontEnd("Results", 50004));
    EXPECT_EQ(fe.GetUIDByName("mainmap"), 50002);
    // The forms whose buttons are widgets are bound but not given out.
    EXPECT_EQ(fe.GetUIDByName("guiresearchwin"), -1);
    // The binding is still there when asked for by its number in the name table. Only the look-up
    // by name withholds it.
    EXPECT_EQ(fe.BoundUID(fnGUIResearchWin), 50003);
    EXPECT_EQ(fe.GetUIDByName("Results"), -1);
    EXPECT_STREQ(FrontEndNameText(fnGUIMultipStatus), "GUIMULTIPSTATUS");
}

TEST_F(ScreenFiles, ScrollingAndTheMinimap) {
    TFrontEnd fe(800, 600);
    auto def = std::make_unique<TFrontEndDef>();
    def->UID = 50090;
    def->ItemCount = 10;
    def->Capacity = 8;
    // The front end takes ownership, so the definition is fetched back by the index Add returned.
    // The local pointer is empty after the move.
    TFrontEndDef* d = fe.Items(fe.Add(std::move(def)));
    // Ten items with eight shown leave 10 - 8 = 2 as the last position: at 0 there is nothing
    // above, at 2 nothing below, and at 1 both ways are open.
    for (const auto& [pos, up, down] : std::vector<std::tuple<int32_t, bool, bool>>{
             {0, false, true}, {1, true, true}, {2, true, false}}) {
        d->SetScrollPos(pos);
        EXPECT_EQ(fe.CanScrollUp(50090), up) << pos;
        EXPECT_EQ(fe.CanScrollDown(50090), down) << pos;
    }
    EXPECT_FALSE(fe.CanScrollDown(12345));
    // A main form of the widget list with the UID answers in place of the
    // screen: its items against the items it shows.
    auto form = std::make_unique<TOrbMainForm>();
    form->FormUID = 50090;
    form->ScrollRowCount = 6;
    form->ScrollVisibleRows = 4;
    // Taken before the move below, while the pointer still holds the form. The component list then
    // owns the form, and the reference stays good because the object itself does not move.
    TOrbMainForm& f = *form;
    fe.Components->AddComponent(std::move(form));
    for (const auto& [pos, up, down] : std::vector<std::tuple<int32_t, bool, bool>>{
             {0, false, true}, {1, true, true}, {2, true, false}}) {
        f.ScrollPos = pos;
        // The screen is held at 0 while the form moves. If the screen still answered, "up" would
        // be false at positions 1 and 2. The form's 6 rows with 4 shown give the same last
        // position, 2.
        d->SetScrollPos(0);
        EXPECT_EQ(fe.CanScrollUp(50090), up) << pos;
        EXPECT_EQ(fe.CanScrollDown(50090), down) << pos;
    }

    TGameSim& sim = CreateGameSim();
    sim.CustomMM.Scale = 150;  // k = 1
    sim.CustomMM.X = 100;
    sim.CustomMM.Y = 50;
    fe.MinimapWidth = 200;
    fe.MinimapHeight = 100;
    fe.MinimapLeft = 600;
    fe.MinimapTop = 480;
    Settings().sysGameSimWidth = 1000;
    Settings().sysGameSimHeight = 500;
    // With a scale factor of 1 the map's corner (100, 50) is taken off first, giving (500, 250).
    // That is half of the 1000 x 500 world each way, hence half of the 200 x 100 minimap past its
    // corner (600, 480): the point (700, 530).
    int32_t x = 600, y = 300;
    fe.WorldToMinimap(x, y);
    EXPECT_EQ(x, 600 + 200 * 500 / 1000);
    EXPECT_EQ(y, 480 + 100 * 250 / 500);
    // A world width of 0 must not be divided by. The height is still 500, so y is mapped as
    // before.
    Settings().sysGameSimWidth = 0;
    x = 600;
    y = 300;
    fe.WorldToMinimap(x, y);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 530);
}

// A manager with the screens the export needs, all read from files.
struct Export : ScreenFiles {
    // Creates the game that the status, progress and filter tests change. It is made in the
    // fixture so that it exists before load() builds a front end.
    TGameSim& sim = CreateGameSim();
    // Empty until load(), because the folder is read when the front end is built. A test can thus
    // add files or overwrite the constructor's, then load. Loading again replaces the earlier
    // front end.
    std::unique_ptr<TFrontEnd> fe;
    TListThings things{"frame"};
    // The 64-bit tick the status line runs on, so a message posted just
    // below 2^32 ms meets no wrap.
    uint64_t now = 100000;

    Export() {
        // The clock reads the member on every call, so a test moves time just by changing now.
        plat::SetTickSource64([this] { return now; });
        write("MainMap.fte", screen(50001, ""));
        write("MainMenuBack.fte", screen(50002, "StrParam0 = Tile.png\r\n"));
        write("VirtualScr.fte", screen(50003, ""));
        std::string places;
        // The bar's places are 16 and 17, and reading stops at the first missing number, so 0 to
        // 15 must be filled although their values do not matter here.
        for (int i = 0; i < 16; ++i) places += "Various" + std::to_string(i) + " = 0|0\r\n";
        write("Messages.fte",
              screen(50004,
                     places + "Various16 = 20|30\r\nVarious17 = 2|3\r\nParam0 = 160\r\n" +
                         "Coo1 = 5|6|0\r\n",
                     1));
        write("StackWin.fte", screen(50005, ""));
    }
    // The clock function holds a pointer to this fixture and must be taken out before the fixture
    // is gone.
    ~Export() override { plat::SetTickSource64(nullptr); }
    void load() { fe = std::make_unique<TFrontEnd>(folder(), 800, 600); }
    TThing* element(int32_t uid) { return things.FindByUID(uid, true); }
    int32_t countSlaves(int32_t uid, const std::string& name) {
        int32_t n = 0;
        TThing* t = element(uid);
        for (int i = 0; t && i < t->Slaves.Count(); ++i) n += t->Slaves.Get(i)->Name == name;
        return n;
    }
    int32_t countThings(const std::string& bitmap) {
        int32_t n = 0;
        for (int i = 0; i < things.Count(); ++i) n += things.GetThing(i)->GetBitmap() == bitmap;
        return n;
    }
};

// Tile sizes 0, 1 and 15 count as unusable and give no tiles, which also avoids a division by 0
// and a flood of tiny pieces. At 100 the 800 x 600 window needs 8 x 6 tiles and gets two more each
// way: 10 x 8 = 80.
TEST_F(Export, TheMenuBackgroundIsTiledOnlyWithAUsableTileSize) {
    for (const auto& [size, tiles] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {15, 0}, {100, 10 * 8}}) {
        Settings().sysMenuBackTexSize = size;
        load();
        TListThings frame("frame");
        fe->ExportData(frame);
        TThing* back = frame.FindByUID(50002, true);

        ASSERT_NE(back, nullptr);
        int32_t n = 0;
        for (int i = 0; i < back->Slaves.Count(); ++i) n += back->Slaves.Get(i)->Name == "Tile.png";
        EXPECT_EQ(n, tiles) << size;
    }
    // Only the screens shown after loading are exported.
    TListThings frame("frame");
    fe->ExportData(frame);
    EXPECT_NE(frame.FindByUID(50001, true), nullptr);
    EXPECT_NE(frame.FindByUID(50003, true), nullptr);
    EXPECT_EQ(frame.FindByUID(50004, true), nullptr);
    EXPECT_EQ(frame.FindByUID(50005, true), nullptr);
}

TEST_F(Export, AStatusTextLastsTwoSecondsAfterItsMoment) {
    load();
    struct Case {
        // The start is a 32-bit value, but the sum is made in the 64-bit now: 4294967040 + 1999 =
        // 4294969039, past 2^32 and not wrapped to a small number. The 1999 and 2001 cases stand
        // on either side of the 2000 ms limit.
        uint32_t start, elapsed;
        bool shown;
    };
    // The last two are posted just before the 32-bit tick would wrap.
    for (const Case c : {Case{100000, 1999, true}, Case{100000, 2001, false},
                         Case{0xFFFFFF00u, 1999, true}, Case{0xFFFFFF00u, 2001, false}}) {
        const uint32_t elapsed = c.elapsed;
        const bool shown = c.shown;
        now = c.start;
        // The message takes its moment from the clock as it is posted, so now must be set to the
        // start before this call and moved on after it.
        sim.SetStatusMessage("The river is in flood", 0);
        now += elapsed;
        TListThings frame("frame");
        fe->ExportData(frame);
        TThing* screen = frame.FindByUID(50003, true);
        ASSERT_NE(screen, nullptr);
        bool found = false;
        for (int i = 0; i < screen->Slaves.Count(); ++i)
            found = found || screen->Slaves.Get(i)->S[0] == "The river is in flood";
        EXPECT_EQ(found, shown) << elapsed;
        // Exporting also cleans up: once the text is out of date, ExportData empties the message
        // itself and does not merely leave it out of the frame.
        EXPECT_EQ(sim.StatusMessage.empty(), !shown);
    }
    // The duration comes before the two seconds.
    now = 100000;
    // The end is 5000 + 2000 = 7000 ms after posting, so at 6999 the text still stands.
    sim.SetStatusMessage("Wait", 5000);
    now += 6999;
    TListThings frame("frame");
    fe->ExportData(frame);
    EXPECT_EQ(sim.StatusMessage, "Wait");
}

// The frame as drawn on SDL's offscreen display with the demo module's
// font: the message's white text lies in its box 80 pixels under
// "VIRTUALSCR" (10, 10, 200 x 100 here), and nothing is left there once
// it is 2000 ms past its time.
TEST_F(Export, TheStatusMessageIsDrawnUnderTheVirtualScreenUntilItExpires) {
    plat::front::TWindow window;
    if (!orbtest::OpenOffscreen(window, 800, 600)) GTEST_SKIP() << "no offscreen video";
    // From here to the end of the test the main window and the primitives point at local objects,
    // so the calls at the end must undo the bindings before those objects go.
    plat::front::SetMainWindow(&window);
    plat::front::TPrimitives outline, filled;
    outline.SetScreen(&window);
    filled.SetScreen(&window);
    BindPrimitives(&outline, &filled);
    const std::string module = std::string(ORB_MODULES_DIR) + "/Zyv/";
    CreateOrbFonts(module + "GameData/Fonts.ini", module + "Fonts");
    load();
    const auto draw = [&] {
        TListThings frame("frame");
        // The export comes first, while the stub sizes are in force, so the box lands where a 200
        // x 100 screen puts it. The librarian is created only for the drawing, and the stubs are
        // put back afterwards for the next export.
        fe->ExportData(frame);
        CreateMediaLibrarian(window.Renderer(), module + "Graphics");
        TRenderer renderer(800, 600);
        renderer.Things = &frame;
        const bool drawn = renderer.DrawThings();
        FreeMediaLibrarian();
        installSizes();
        return drawn;
    };
    // White pixels in the band the box takes, under the screen's bottom.
    const auto whiteInBand = [&] {
        int32_t n = 0;
        // The screen's bottom edge is at 10 + 100 = 110 and the box begins 80 lower, at 190. The
        // band starts ten rows further down, at 200.
        for (int32_t y = 200; y < 200 + 30; ++y)
            for (int32_t x = 0; x < 800; x += 1) n += orbtest::PixelAt(window, x, y) == 0xFFFFFFu;
        return n;
    };
    now = 500000;
    sim.SetStatusMessage("Orders sent to Vashel", 3000);
    // The text ends 3000 + 2000 = 5000 ms after posting. This first frame is at 4999, and the two
    // milliseconds added later bring the second to 5001.
    now += 3000 + 1999;
    ASSERT_TRUE(draw());
    EXPECT_GT(whiteInBand(), 10);
    now += 2;
    ASSERT_TRUE(draw());
    EXPECT_EQ(whiteInBand(), 0);
    EXPECT_TRUE(sim.StatusMessage.empty());
    FreeOrbFonts();
    UnbindPrimitives();
    plat::front::SetMainWindow(nullptr);
    orbtest::CloseOffscreen(window);
}

TEST_F(Export, TheProgressBarHasOnePiecePerPercent) {
    load();
    // These three steps bring about the situation in which the bar is drawn: a busy host, the
    // military state and a visible strip to hang it on.
    HostOf(sim).SetBusy(true);
    GameStates().EnterMilitary();
    fe->GetFEDByUID(50004, true)->Visible = true;  // the message strip
    struct Case {
        int32_t progress, day, days, pieces;
    };
    // A progress of 0 or more is taken as the percentage, with 250 held to 100. At -1 the day
    // decides: 15 of 30 gives 50 pieces. A turn of 0 days gives no pieces and must not be divided
    // by.
    for (const Case c : {Case{0, 0, 30, 0}, Case{3, 0, 30, 3}, Case{-1, 15, 30, 50},
                         Case{250, 0, 30, 100}, Case{-1, 5, 0, 0}}) {
        sim.Progress = c.progress;
        GameHost()->Day = c.day;
        Calendar().DaysPerTurn = c.days;
        TListThings frame("frame");
        fe->ExportData(frame);
        int32_t pieces = 0;
        int32_t firstX = -1, secondX = -1;
        for (int i = 0; i < frame.Count(); ++i)
            if (frame.GetThing(i)->GetBitmap() == "ProgressBar2.png") {
                if (pieces == 0) firstX = frame.GetThing(i)->X;
                if (pieces == 1) secondX = frame.GetThing(i)->X;
                ++pieces;
            }
        EXPECT_EQ(pieces, c.pieces) << c.progress << " " << c.day;
        TThing* strip = frame.FindByUID(50004, true);
        ASSERT_NE(strip, nullptr);
        int32_t backs = 0;
        for (int i = 0; i < strip->Slaves.Count(); ++i)
            backs += strip->Slaves.Get(i)->Name == "ProgressBackAlone.png";
        // The bar's background hangs on the strip as a slave, once and only if there is at least
        // one piece, whereas the pieces are things of their own in the frame.
        EXPECT_EQ(backs, c.pieces > 0 ? 1 : 0);
        if (pieces >= 2) {
            // Side by side from the bar's corner: (800 - 200) / 2 + 20 + 2,
            // moved by the strip's own corner.
            EXPECT_EQ(firstX, 300 + 20 + 2 + strip->X);
            EXPECT_EQ(secondX - firstX, 2);
        }
    }
    EXPECT_EQ(problems(), 0u);
}

// A strip whose text places stop before the bar's (16 and 17 after a gap,
// which the reader never reaches) draws no bar and says so once, however
// many frames of the turn ask.
TEST_F(Export, AStripWithoutTheBarsPlacesSaysSoOnceAndDrawsNoBar) {
    // Overwrites the strip file the fixture's constructor wrote, which works only because load()
    // has not yet read it.
    write("Messages.fte", screen(50004,
                                 "Various0 = 0|0\r\nVarious1 = 0|0\r\nVarious16 = 20|30\r\n"
                                 "Various17 = 2|3\r\nParam0 = 160\r\nCoo1 = 5|6|0\r\n",
                                 1));
    load();
    HostOf(sim).SetBusy(true);
    GameStates().EnterMilitary();
    fe->GetFEDByUID(50004, true)->Visible = true;
    // With the places present this would draw 40 pieces, so their absence below is due to the
    // places and not to an empty bar.
    sim.Progress = 40;
    for (int frame = 0; frame < 5; ++frame) {
        TListThings list("frame");
        fe->ExportData(list);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_NE(list.GetThing(i)->GetBitmap(), "ProgressBar2.png");
    }
    EXPECT_EQ(problems(), 1u);
    EXPECT_TRUE(log.contains("Index out of bound, while trying to retrieve coordinate # 16"));
}

TEST_F(Export, AMissingElementIsReportedOncePerUIDWithoutEndingTheGame) {
    load();
    HostOf(sim).SetBusy(true);
    GameStates().EnterMilitary();
    // The message strip is not shown: the frame has no element for it.
    for (int frame = 0; frame < 3; ++frame) {
        TListThings list("frame");
        fe->ExportData(list);
        // Together with the strip that ExportData looks for, three frames make six misses, of
        // which only the first for each UID is logged.
        EXPECT_EQ(fe->GetFEEByUID(777, false), nullptr);
    }
    EXPECT_EQ(problems(), 2u);  // the strip and 777, each once
    EXPECT_TRUE(log.contains("Target front end definition not found, seeking front end UID 50004"));
    for (const std::string& line : log.problems())
        EXPECT_EQ(line.find("[Critical ]"), std::string::npos) << line;
}

TEST_F(Export, ButtonsAndCaptionsOfVisibleScreens) {
    write(
        "MainMenu.fte",
        screen(50006, "Btn1 = a|10|20\r\nBtn2 = b|10|60\r\nSlave0 = Logo.png|1|1\r\n") +
            buttonRecord(
                "Image = BtnNew.png\r\nCaption = New\r\nCapCoo = 1|2\r\nUpAction = ToFilter3\r\n") +
            buttonRecord("Image = BtnQuit.png\r\n"));
    write("FilePick.fte", screen(50007, ""));
    // Must come before load(), or the menu's two places would find no buttons to bind.
    CreateListButtons(folder(), 800, 600);
    load();
    TFrontEndDef* menu = fe->GetFEDByUID(50006, true);
    menu->Visible = true;
    // Matches the action "ToFilter3" of the first button, which is what makes its caption take the
    // highlight colour.
    sim.MapFilter = 3;
    // The order matters: ExportAllButtons takes no list and hangs the buttons on the elements this
    // export has just made.
    fe->ExportData(things);
    fe->ExportAllButtons();
    TThing* e = element(50006);
    ASSERT_NE(e, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < e->Slaves.Count(); ++i) names.push_back(e->Slaves.Get(i)->Name);
    // Slaves are drawn in list order, so a caption follows its own button and its shadow precedes
    // the text. The second button has no caption and adds a single entry.
    EXPECT_EQ(names, (std::vector<std::string>{"Logo.png", "BtnNew.png", "&Text&", "&Text&",
                                               "BtnQuit.png"}));
    // The caption centred on the 40 x 20 button, highlighted (its filter is
    // the map's) with the dark shadow first.
    const TSlaveThing* text = e->Slaves.Get(3);
    EXPECT_EQ(text->S[0], "New");
    uint8_t r, g, b, a;
    SplitColor(Settings().colToolTip, r, g, b, a);
    EXPECT_EQ((std::vector<int32_t>{text->P[0], text->P[1], text->P[2], text->P[3]}),
              (std::vector<int32_t>{r, g, b, a}));
    EXPECT_EQ(text->Y, 20 + (20 - 10) / 2 + 2);
    // The logo goes while the file picker is shown.
    fe->GetFEDByUID(50007, true)->Visible = true;
    TListThings frame("frame");
    fe->ExportData(frame);
    // The buttons are not exported into this second frame, so the logo is the one slave that could
    // be here, and 0 means that it was left out.
    EXPECT_EQ(frame.FindByUID(50006, true)->Slaves.Count(), 0);
}

// ---------------------------------------------------------------------------
// The demo module's screens

TEST(DemoScreens, TheDemoFolderReadsWithoutAProblemAtBothWidths) {
    // Set up before anything is read, so that the check at the end covers the loading at both
    // widths.
    orbtest::LogCapture log;
    const std::string modules = ORB_MODULES_DIR;
    TFileParser::MakeAliases(modules + "/Zyv/Aliases");
    const std::string folder = modules + "/Zyv/FrontEnd";
    const std::vector<std::string> actions = {"NewGame", "LoadGame",       "ContinueGame",
                                              "Replay",  "GeneralOptions", "Credits",
                                              "Update",  "QuitGame"};
    for (const int32_t width : {1024, 1280}) {
        // Buttons first, then the front end, which binds its places to them. Both calls give
        // references to shared objects that are freed at the end of each pass.
        TListButtons& buttons = CreateListButtons(folder, width, 720);
        TFrontEnd& fe = CreateFrontEnd(folder, width, 720);
        EXPECT_EQ(fe.Count(), 32);
        EXPECT_EQ(fe.GetUIDByName("REPLAY"), 52500);
        const TFrontEndDef* menu = fe.GetFEDByUID(fe.GetUIDByName("MainMenu"), true);
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> bound;
        for (const int32_t uid : menu->Buttons) bound.push_back(buttons.GetUpAction(uid, false));
        EXPECT_EQ(bound, actions) << width;
        // Every choice where the file puts it: x 40, rows 38 apart at 1280
        // and 36 apart below (long action names once lost their x).
        ASSERT_EQ(menu->BtnCoo.Count(), 8);
        for (int32_t i = 0; i < 8; ++i) {
            EXPECT_EQ(menu->BtnCoo.Get(i)->X, 40) << width << " " << actions[size_t(i)];
            // The last row, i = 7, is thus at 96 + 266 = 362 at width 1280 and at 100 + 252 = 352
            // at 1024.
            EXPECT_EQ(menu->BtnCoo.Get(i)->Y, width == 1280 ? 96 + 38 * i : 100 + 36 * i)
                << width << " " << actions[size_t(i)];
        }
        // Captions come from the module's texts, not their keys.
        const TButtonDef* first = buttons.Fetch(menu->Buttons[0]);
        EXPECT_EQ(first->Caption, "Raise the banners");
        EXPECT_EQ(menu->SlaveNames, std::vector<std::string>{"Logo.png"});
        EXPECT_NE(fe.MinimapButtonUID, -1);
        EXPECT_EQ(fe.StackCapacity, 6);
        for (const char* name :
             {"MAINMAP", "MAINMENUBACK", "STACKWIN", "MESSAGES", "VIRTUALSCR", "YESNODIALOG",
              "MINIMAP", "MAINBAR", "MAPMENU", "MAPFRAME", "FILEPICK", "FACTIONPICK", "STRINGEDIT"})
            EXPECT_NE(fe.GetUIDByName(name), -1) << name;
        // Freed in the reverse order of creation, and before the next width builds its own pair.
        // The references buttons and fe, and the pointers menu and first, are dead from here on.
        FreeFrontEnd();
        FreeListButtons();
    }
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // line, so front() is never called on an empty one.
    EXPECT_TRUE(log.problems().empty()) << log.problems().front();
}

}  // namespace
