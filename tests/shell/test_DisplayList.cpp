/*
 * Checks how a list of drawable things is filled, sorted and searched, and how the slaves of a
 * thing encode draw commands. Tests put a fake picture catalogue behind the media service's
 * function hooks, add things through small helpers, then read back fields, slaves and captured log
 * lines. The hooks, the catalogue, the screen and button look-ups and the picture-check switch are
 * state shared outside the tests, so a test that depends on them sets them up before it adds
 * things. Log capture starts ahead of that, because creating a thing can already report. The last
 * test uses the demo module's own graphics in place of the fake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/UGlobProc.h"
#include "foundation/UMediaService.h"
#include "platform/Global.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"

namespace {

// A catalogue of a few pictures (tile size 40 x 20, "odd" 41 x 21) that
// records every name it is asked about.
struct ListFakeCatalogue {
    // Names absent from this set, such as "ghost", count as missing pictures. "odd" is here for
    // its uneven size, which shows how halves are rounded.
    std::set<std::string> known{
        "NothingBitmap.bmp", "InvalidBitmap.bmp", "flag", "odd", "btnUp", "btnOver", "btnMask"};
    // Grows with each query, so a test that wants to prove that nothing was looked up clears it
    // first.
    std::vector<std::string> asked;
};
// The hooks below capture nothing and reach the catalogue through this function, so they stay
// valid after the test that installed them has ended.
ListFakeCatalogue& listCatalogue() {
    return plat::Global<ListFakeCatalogue>();
}
void installListCatalogue() {
    TMediaService& m = MediaService();
    m.GetMediaInfo = [](const std::string& name, bool) -> const TMediaInfo* {
        listCatalogue().asked.push_back(name);
        // The result only says found or not found. The pointer really addresses the fake
        // catalogue, so code that read TMediaInfo fields through it would read unrelated memory.
        return listCatalogue().known.count(name)
                   ? reinterpret_cast<const TMediaInfo*>(&listCatalogue())
                   : nullptr;
    };
    m.GetImageWidth = [](const std::string& name) { return name == "odd" ? 41 : 40; };
    m.GetImageHeight = [](const std::string& name) { return name == "odd" ? 21 : 20; };
}

// The fixed values matter to the tests: 7 is the front end UID that slaves are later expected to
// carry, and 8 is a set subspace, without which a clickable thing would be reported at creation.
TThingStruc listStruc(TListThings& list, int32_t uid, const std::string& bitmap, int32_t z = 100,
                      bool clickable = false) {
    return MakeThingStruc(&list, 5, 6, uid, 7, 8, 0, bitmap, z, -1, clickable, 255, 255, 255, 255);
}

// The list takes ownership and the returned pointer is only borrowed, so it must not be used after
// the list is gone.
TThing* addListThing(TListThings& list, int32_t uid, int32_t z, bool clickable,
                     const std::string& bitmap = "flag") {
    return list.Adopt(std::make_unique<TThing>(listStruc(list, uid, bitmap, z, clickable)));
}

// Counts matching lines, not occurrences: a line that holds the text twice still adds one. It
// looks at the whole log, information lines included, unlike problems().
int countLines(const orbtest::LogCapture& log, const std::string& text) {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(DisplayList, PictureNamesAreCheckedOnceAndMissingOnesReportedOncePerRun) {
    orbtest::LogCapture log;
    installListCatalogue();
    TListThings list("frame");
    // The name "." is an alias for the empty picture and is replaced as the name is stored, both
    // for a thing and for a slave.
    TThing* dot = addListThing(list, -1, 100, false, ".");
    EXPECT_EQ(dot->GetBitmap(), "NothingBitmap.bmp");
    EXPECT_EQ(dot->AddSlaveAt(0, 0, ".")->Name, "NothingBitmap.bmp");

    // Draw commands are never looked up.
    listCatalogue().asked.clear();
    // Names that begin with "&" are commands. Both ways of storing one, a new slave and SetBitmap,
    // must leave the catalogue unasked.
    dot->AddSlaveAt(0, 0, "&CmdMapView&|1|2|3|4");
    dot->SetBitmap("&Text&");
    EXPECT_TRUE(listCatalogue().asked.empty());
    EXPECT_EQ(dot->GetBitmap(), "&Text&");

    // A missing picture, on things and slaves of three frames: one line.
    for (int frame = 0; frame < 3; ++frame) {
        // Each round stores the missing name twice, so six failed checks in total must leave a
        // single log line, while each of the six names is still replaced.
        TThing* t = addListThing(list, -1, 100, false, "ghost");
        EXPECT_EQ(t->GetBitmap(), "NothingBitmap.bmp");
        EXPECT_EQ(t->AddSlaveAt(1, 1, "ghost")->Name, "NothingBitmap.bmp");
    }
    EXPECT_EQ(countLines(log, "Unable to find MediaInfo for image:  ghost"), 1);
    EXPECT_TRUE(log.contains("TThing.SetBitmap:"));
    EXPECT_TRUE(log.problems().empty());  // an information line

    // While the check is suspended, names are stored as they are.
    SetBitmapCheckSuspended(true);
    // An empty record afterwards shows that suspension skips the look-up itself and does not
    // merely hide its result.
    listCatalogue().asked.clear();
    EXPECT_EQ(addListThing(list, -1, 100, false, "Regions\\Nowhere.png")->GetBitmap(),
              "Regions\\Nowhere.png");
    EXPECT_TRUE(listCatalogue().asked.empty());
    SetBitmapCheckSuspended(false);
    EXPECT_EQ(addListThing(list, -1, 100, false, "")->GetBitmap(), "");
}

// The checks run in a fixed order: owner, picture, UID, subspace. The first row breaks all four
// and yields only the owner message; the next rows repair one condition at a time, so the
// following check comes to light. The fifth row has the same unset UID and subspace as the third
// but is not clickable, and passes, so those two checks apply to clickable things only.
TEST(DisplayList, CreationChecksReportTheFirstThatApplies) {
    installListCatalogue();
    TListThings list("frame");
    struct Case {
        bool owner;
        std::string bitmap;
        int32_t uid;
        int32_t subspace;
        bool clickable;
        const char* message;  // nullptr: nothing reported
        const char* label;
    };
    const Case cases[] = {
        {false, "InvalidBitmap.bmp", -1, -1, true, "Owner not initialized", "[Critical ]"},
        {true, "InvalidBitmap.bmp", -1, -1, true, "bitmap not initialized", "[Error    ]"},
        {true, "flag", -1, -1, true, "UID not initialized", "[Critical ]"},
        {true, "flag", 12, -1, true, "Subspace not initialized", "[Critical ]"},
        {true, "flag", -1, -1, false, nullptr, nullptr},
        {true, "flag", 12, 3, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of exactly one problem from including what
        // earlier rows reported.
        orbtest::LogCapture log;
        installListCatalogue();
        TThingStruc s = MakeThingStruc(c.owner ? &list : nullptr, 0, 0, c.uid, 1, c.subspace, 0,
                                       c.bitmap, 100, -1, c.clickable, 1, 2, 3, 4);
        TThing thing(s);
        // The message is null in the rows that expect no report, so a substitute label is used for
        // the trace.
        SCOPED_TRACE(c.message ? c.message : "clean");
        if (!c.message) {
            EXPECT_TRUE(log.problems().empty());
            continue;
        }
        // Has to be an ASSERT, because the lines after it index the first problem and would read
        // past the end of an empty list.
        ASSERT_EQ(log.problems().size(), 1u);
        EXPECT_NE(log.problems()[0].find(c.message), std::string::npos);
        EXPECT_NE(log.problems()[0].find(c.label), std::string::npos);
        EXPECT_NE(log.problems()[0].find("TThing.Create"), std::string::npos);
    }
}

TEST(DisplayList, ProblemsThatModuleDataGivesEveryFrameAreErrorsReportedOnce) {
    orbtest::LogCapture log;
    installListCatalogue();
    TListThings list("frame");
    for (int frame = 0; frame < 3; ++frame) {
        // A button without a picture is drawn with the invalid one.
        TThing* button = addListThing(list, -1, 100, false, "InvalidBitmap.bmp");
        EXPECT_EQ(button->GetBitmap(), "InvalidBitmap.bmp");
        // A region picture added while the check is suspended.
        SetBitmapCheckSuspended(true);
        // Because the check is off, the unknown name is kept instead of being replaced by
        // "NothingBitmap.bmp". The size queries below therefore fail and give 0 by 0, where the
        // replacement would have given 40 by 20.
        TThing* region = addListThing(list, -1, 10, false, "Regions\\Nowhere.png");
        SetBitmapCheckSuspended(false);
        EXPECT_EQ(region->GetWidth(), 0);
        EXPECT_EQ(region->GetHeight(), 0);
        EXPECT_EQ(button->GetWidth(), 40);
        EXPECT_EQ(button->GetHeight(), 20);
        TThing* lined = addListThing(list, -1, 100, false);
        // The pattern has 5 characters where 32 are required. That is reported, yet the line is
        // still added, hence the non-null result.
        EXPECT_NE(lined->AddLine(0, 0, 5, 5, ThingOpaqueWhite, 1, "10101", 1.0f), nullptr);
        EXPECT_EQ(lined->AddSlave(0, "flag", ThingOpaqueWhite), nullptr);  // no screens
    }
    const auto problems = log.problems();
    // Five kinds of fault, each provoked in three frames: creation with the invalid picture,
    // width, height, line pattern and missing front end. Fifteen occurrences shrink to five lines.
    // The text counted twice below is shared by the width and height reports.
    ASSERT_EQ(problems.size(), 5u);
    for (const std::string& line : problems) EXPECT_NE(line.find("[Error    ]"), std::string::npos);
    EXPECT_EQ(countLines(log, "Thing creation: bitmap not initialized"), 1);
    EXPECT_EQ(countLines(log, "TThing.GetWidth"), 1);
    EXPECT_EQ(countLines(log, "TThing.GetHeight"), 1);
    EXPECT_EQ(countLines(log, "Can't retrieve bitmap infos"), 2);
    EXPECT_EQ(countLines(log, "Pattern must be either not defined or 32 chars in length"), 1);
    EXPECT_EQ(countLines(log, "Target front end definition not found, seeking front end UID:"), 1);
}

TEST(DisplayList, SlavesCarryTheirDrawCommands) {
    orbtest::LogCapture log;
    installListCatalogue();
    TListThings list("frame");
    TThing* t = addListThing(list, 40, 100, false);

    // Centred pictures move by half their tile size, rounded toward zero.
    TSlaveThing* flag = t->AddBitmap("flag", 100, 100, true, 9, true, 50, true, 3);
    // Half of 40 x 20 is 20 and 10, so 100, 100 becomes 80, 90. The scale of 50 does not enter
    // into it: the shift uses the unscaled tile size.
    EXPECT_EQ(std::make_pair(flag->X, flag->Y), std::make_pair(80, 90));
    // 41 / 2 gives 20, so the odd picture lands on 80 just like the even one. The fourth argument,
    // false here, is the click switch; the sixth is the one that centres.
    EXPECT_EQ(t->AddBitmap("odd", 100, 100, false, -1, true, 100, false, -1)->X, 80);
    // The front end UID 7 is not passed to AddBitmap. It comes from the thing, which got it from
    // listStruc.
    EXPECT_EQ(std::make_tuple(flag->UID, flag->Clickable, flag->Scale, flag->DrawFlag,
                              flag->AnimPhase, flag->FrontEndUID),
              std::make_tuple(9, true, 50, true, 3, 7));
    EXPECT_TRUE(log.problems().empty());
    // A UID on a slave that is not clickable draws a message. This call comes after the check for
    // an empty problem list so that it cannot disturb it.
    t->AddBitmap("flag", 0, 0, false, 9, false, 100, false, -1);
    EXPECT_TRUE(log.contains("Slave have a staticUID but no event handler"));

    // The parameter array holds width and height first, then the four components of each colour.
    // Position X, Y is not part of it. The closing -1 leaves the second colour's own fourth
    // component, 8, in P[9].
    TSlaveThing* rect =
        t->AddRectangle(1, 2, 30, 40, MakeColor(1, 2, 3, 4), MakeColor(5, 6, 7, 8), -1);
    EXPECT_EQ(std::vector<int32_t>(rect->P.begin(), rect->P.begin() + 10),
              (std::vector<int32_t>{30, 40, 1, 2, 3, 4, 5, 6, 7, 8}));
    // A last argument other than -1 replaces that fourth component: P[9] becomes 77 instead of 8.
    EXPECT_EQ(t->AddRectangle(1, 2, 30, 40, 0, MakeColor(5, 6, 7, 8), 77)->P[9], 77);

    TTriangles triangles;
    TSlaveThing* tex =
        t->AddTexture(3, 4, MakeColor(9, 8, 7, 6), triangles, 1, 2, 3, 4, "flag", 100, 25);
    // The slave keeps the address of the caller's triangles and makes no copy, so they must live
    // as long as the slave is used.
    EXPECT_EQ(tex->Triangles, &triangles);
    // The colour and the pair 100, 25 appear twice: once at P[0] to P[3] and P[8] to P[9], and
    // again from P[10] to P[15]. Code that reads these slots relies on this layout.
    EXPECT_EQ(std::vector<int32_t>(tex->P.begin(), tex->P.begin() + 16),
              (std::vector<int32_t>{9, 8, 7, 6, 1, 2, 3, 4, 100, 25, 9, 8, 7, 6, 100, 25}));
    EXPECT_EQ(tex->S[0], "flag");

    TSegments kept;
    // Passing the list by reference only lends it: the slave points at the caller's object and
    // P[6] is 0. P[4] carries the number 3 and P[5] the final flag.
    TSlaveThing* borrowed = t->AddSegmentList(kept, 3, "flag", ThingOpaqueWhite, true);
    EXPECT_EQ(std::make_tuple(borrowed->Segments, borrowed->P[4], borrowed->P[5], borrowed->P[6]),
              std::make_tuple(static_cast<const TSegments*>(&kept), 3, 1, 0));
    auto given = std::make_unique<TSegments>();
    // The address is noted before the move, since the unique_ptr is empty afterwards. The slave
    // must hold this same object, with P[6] set to 1 to mark a list that was handed over.
    const TSegments* givenRaw = given.get();
    TSlaveThing* owned = t->AddSegmentList(std::move(given), 2, "flag", ThingOpaqueWhite, false);
    EXPECT_EQ(std::make_tuple(owned->Segments, owned->P[6]), std::make_tuple(givenRaw, 1));

    // A chart of 40 slices keeps the first 32; colours as packed decimals.
    std::vector<TThing::TPieSlice> slices;
    // Slice i has i as its first colour component and i / 40 as its value, so a shifted or dropped
    // slice shows up at once in the checks below.
    for (int i = 0; i < 40; ++i)
        slices.push_back({MakeColor(uint8_t(i), 2, 3, 255), static_cast<float>(i) / 40.0f});
    TSlaveThing* pie = t->AddPieChart(77, 50, 60, 70, ThingOpaqueBlack, slices, 2, 32);
    EXPECT_EQ(std::make_tuple(pie->UID, pie->Clickable, pie->P[0], pie->P[7], pie->P[8]),
              std::make_tuple(77, true, 70, 50, 60));
    // The fourth colour component goes into the top byte, followed by the first, second and third.
    // Slice 1 is 255, 1, 2, 3 from the top, which reads "4278256131". The unsigned literals keep
    // 255 << 24 from overflowing a signed int.
    EXPECT_EQ(pie->S[1], std::to_string((255u << 24) | (1u << 16) | (2u << 8) | 3u));
    EXPECT_FLOAT_EQ(pie->F[31], 31.0f / 40.0f);
    EXPECT_EQ(pie->S[31], std::to_string((255u << 24) | (31u << 16) | (2u << 8) | 3u));
    EXPECT_EQ(pie->S[32], "");

    // The kinds as their names give them.
    const std::pair<const char*, TSlaveKind> kinds[] = {
        {"&Text&", TSlaveKind::Text},
        {"&Texture&", TSlaveKind::Texture},
        {"&LineTo&", TSlaveKind::LineTo},
        {"&LineTo&x", TSlaveKind::Unknown},
        {"&CmdMapView&|1|2|3|4", TSlaveKind::CmdMapView},
        {"&PieChart&", TSlaveKind::PieChart},
        {"flag", TSlaveKind::Picture},
    };
    // "&LineTo&" must match in full, so one extra character makes it Unknown, whereas
    // "&CmdMapView&" is recognised with its parameters behind it. A name without the leading "&"
    // is a picture.
    for (const auto& [name, kind] : kinds) EXPECT_EQ(SlaveKindOf(name), kind) << name;
}

TEST(DisplayList, ScreensAndButtonsGiveSlavesTheirPlacesAndLooks) {
    orbtest::LogCapture log;
    installListCatalogue();
    // Answers true for screen 600 whatever the index, but fills in a position for index 0 only.
    // The other indexes therefore leave the coordinates as the caller prepared them.
    ThingLookups().Screen = [](int32_t uid, int32_t index, TThingScreen& screen) {
        if (uid != 600) return false;
        screen.Width = 300;
        if (index == 0) screen.X = 12, screen.Y = 34;
        return true;
    };
    // The image depends on the state, but the mask is offered for each state, so it is up to
    // AddButton to decide when the mask is used.
    ThingLookups().Button = [](int32_t uid, int32_t state, TThingButton& button) {
        if (uid != 9001) return false;
        button.Image = state == 2 ? "btnOver" : "btnUp";
        button.OverMask = "btnMask";
        return true;
    };
    TListThings list("frame");
    // The thing's own UID, 600, is the key under which AddSlave looks for the screen, not its
    // front end UID 7.
    TThing* screen = addListThing(list, 600, 150, false);
    TSlaveThing* placed = screen->AddSlave(0, "flag", ThingOpaqueBlack);
    EXPECT_EQ(std::make_tuple(placed->X, placed->Y, placed->Color),
              std::make_tuple(12, 34, ThingOpaqueBlack));
    // A place the screen lacks stays unset, where nothing is drawn.
    TSlaveThing* lost = screen->AddSlave(5, "flag", ThingOpaqueWhite);
    EXPECT_EQ(std::make_pair(lost->X, lost->Y), std::make_pair(UnsetCoord, UnsetCoord));

    // State 4 yields nothing although the look-up above would answer for button 9001; 9999 fails
    // because the look-up does not know it. Neither may leave a half-made slave behind, which the
    // count of 2 confirms.
    EXPECT_EQ(screen->AddButton(9001, 1, 2, 4), nullptr);
    EXPECT_EQ(screen->AddButton(9999, 1, 2, 1), nullptr);
    EXPECT_EQ(screen->Slaves.Count(), 2);
    TSlaveThing* normal = screen->AddButton(9001, 1, 2, 1);
    EXPECT_EQ(std::make_tuple(normal->Name, normal->UID, normal->Clickable),
              std::make_tuple(std::string("btnUp"), 9001, true));
    EXPECT_EQ(screen->Slaves.Count(), 3);
    // The hover state adds two slaves, the picture and then its mask, so the count goes from 3 to
    // 5. The returned pointer is the picture, and the mask has to be fetched from the list.
    TSlaveThing* hover = screen->AddButton(9001, 1, 2, 2);
    EXPECT_EQ(hover->Name, "btnOver");
    ASSERT_EQ(screen->Slaves.Count(), 5);
    TSlaveThing* mask = screen->Slaves.Get(4);
    // The mask sits at the button's position but has no UID and is not clickable, so the button's
    // UID still leads to the picture beneath it.
    EXPECT_EQ(std::make_tuple(mask->Name, mask->UID, mask->Clickable, mask->X, mask->Y),
              std::make_tuple(std::string("btnMask"), -1, false, 1, 2));
    EXPECT_TRUE(log.problems().empty());
}

TEST(DisplayList, FrontEndElementsAcceptUpToTheirCapacity) {
    TListThings list("frame");
    TFrontEndElt elt(listStruc(list, 5, "flag"));
    EXPECT_EQ(elt.AcceptedTypes, "{Unit}");
    elt.AcceptedTypes = "{Group}{Unit}";
    struct Case {
        int32_t capacity;
        int32_t items;  // -1: no list
        const char* type;
        bool accepts;
    };
    // A capacity of -1 means no limit, so 500 items are fine. Otherwise the count must be below
    // the capacity: with 2, one item leaves room while two or three do not, and 0 refuses even
    // when empty. Without a list there is nothing to count and the element accepts. The last row
    // has room but a type that is not listed.
    const Case cases[] = {
        {-1, 500, "{Unit}", true},  {2, 2, "{Unit}", false}, {2, 3, "{Unit}", false},
        {2, 1, "{Group}", true},    {2, -1, "{Unit}", true}, {0, 0, "{Unit}", false},
        {5, 0, "{SubUnit}", false},
    };
    for (const Case& c : cases) {
        elt.Capacity = c.capacity;
        // Copied to a local and captured by value, because the callback is stored in the element
        // and called later.
        const int32_t items = c.items;
        elt.Contents = nullptr;
        if (items >= 0) elt.Contents = [items] { return items; };
        EXPECT_EQ(elt.Accepts(c.type), c.accepts) << c.capacity << " " << c.items << " " << c.type;
    }
}

TEST(DisplayList, ElementPlacesOutsideTheListFallBackAndAreReportedOnce) {
    orbtest::LogCapture log;
    TListThings list("frame");
    TFrontEndElt elt(listStruc(list, 5, "flag"));
    elt.ScreenName = "ZyvMuster";
    // No places at all: the unset coordinate, kept as such.
    TCoo none = elt.GetCooElt(0);
    EXPECT_EQ(std::make_pair(none.X, none.Y), std::make_pair(UnsetCoord, UnsetCoord));
    elt.ElementCoords.AddXYZ(10, 20, 0);
    elt.ElementCoords.AddXYZ(30, 40, 0);
    // Index 1 is within the list, so this call adds no report to those counted below.
    EXPECT_EQ(elt.GetCooElt(1).X, 30);
    for (int frame = 0; frame < 3; ++frame) {
        // Both indexes, too high and negative, fall back to the first place, 10, 20. Six calls
        // leave two reports, since each distinct index is reported once.
        EXPECT_EQ(elt.GetCooElt(7).Y, 20);
        EXPECT_EQ(elt.GetCooElt(-1).X, 10);
    }
    const auto problems = log.problems();
    ASSERT_EQ(problems.size(), 3u);  // indexes 0 (empty), 7 and -1
    for (const std::string& line : problems) {
        EXPECT_NE(line.find("[Error    ]"), std::string::npos);
        // The screen name is part of the message, so that a reader of the log can tell whose
        // places are wrong.
        EXPECT_NE(line.find("ZyvMuster"), std::string::npos);
    }
    EXPECT_EQ(countLines(log, "Erroneous index value of  7 when retrieving"), 1);
}

TEST(DisplayList, SortDrawsByLayerThenUIDAndKeepsOrderOfEquals) {
    TListThings list("frame");
    // Each pair is layer, then UID. The entries 0, 3 and 6 are identical, which is what tests the
    // order of equals.
    const int32_t keys[][2] = {{100, 9}, {5, 50}, {100, 3}, {100, 9}, {5, 2}, {199, 1}, {100, 9}};
    // X serves as a tag for the insertion order, as sorting does not look at it.
    for (int i = 0; i < 7; ++i) addListThing(list, keys[i][1], keys[i][0], false)->X = i;
    list.Sort();
    std::vector<int32_t> order;
    for (int i = 0; i < list.Count(); ++i) order.push_back(list.GetThing(i)->X);
    // Layer 5 comes first with UID 2 before 50 (4, 1), then layer 100 with UID 3 (2) and the three
    // equal ones in insertion order (0, 3, 6), and layer 199 last (5).
    EXPECT_EQ(order, (std::vector<int32_t>{4, 1, 2, 0, 3, 6, 5}));
}

// The look-up by UID gives what a walk of the list in order gives, however
// the list was changed.
TThing* linearFind(const TListThings& list, int32_t uid, bool includeNonClickable) {
    for (int i = 0; i < list.Count(); ++i) {
        TThing* t = list.GetThing(i);
        // The first match in list order wins, so with duplicate UIDs the right answer can change
        // when the list is sorted.
        if (t->GetUID() == uid && (includeNonClickable || t->Clickable)) return t;
    }
    return nullptr;
}

// The range goes beyond the UIDs in use, -1 to 30, on both sides, so misses are compared as well.
// A failing ASSERT leaves only this helper; the calling test goes on.
void expectSameAsLinear(const TListThings& list, const char* when) {
    for (int32_t uid = -2; uid < 40; ++uid)
        for (bool any : {false, true})
            ASSERT_EQ(list.FindByUID(uid, any), linearFind(list, uid, any))
                << when << ": UID " << uid << (any ? " any" : " clickable");
}

TEST(DisplayList, FindByUIDAnswersAsTheLinearSearchBeforeAndAfterChanges) {
    orbtest::LogCapture log;
    // A fixed seed makes a failing round repeatable.
    std::mt19937 rng(20261214);
    for (int round = 0; round < 20; ++round) {
        TListThings list("frame");
        std::uniform_int_distribution<int32_t> uid(-1, 30), z(0, 5), coin(0, 1);
        // The lists grow from 1 to 134 things. With just 32 possible UIDs the larger ones are
        // bound to hold duplicates.
        const int count = 1 + round * 7;
        // Clickable things need a UID; UID -1 stands for the many plain ones.
        const auto addRandom = [&](TListThings& to) {
            const int32_t u = uid(rng);
            // A clickable thing with UID -1 would be reported at creation and break the check for
            // an empty problem list at the end.
            addListThing(to, u, z(rng), u >= 0 && coin(rng) == 1);
        };
        for (int i = 0; i < count; ++i) addRandom(list);
        expectSameAsLinear(list, "built");
        list.Sort();
        expectSameAsLinear(list, "sorted");
        // Things added after a look-up, a UID and a click switch changed.
        auto other = std::make_unique<TListThings>("temp");
        for (int i = 0; i < 5; ++i) addRandom(*other);
        // Taken before the transfer to show that TakeAll moves the things themselves: the pointer
        // stays valid and its owner changes to the receiving list.
        TThing* moved = other->GetThing(0);
        list.TakeAll(std::move(other));
        EXPECT_EQ(moved->Owner, &list);
        expectSameAsLinear(list, "taken");
        // The UID goes through a setter while the click switch is assigned directly. Look-ups have
        // already been made by now, so the answers must follow both changes without a Sort in
        // between.
        list.GetThing(0)->SetUID(uid(rng));
        list.GetThing(list.Count() - 1)->Clickable = !list.GetThing(list.Count() - 1)->Clickable;
        expectSameAsLinear(list, "changed");
        list.Sort();
        expectSameAsLinear(list, "sorted again");
    }
    EXPECT_TRUE(log.problems().empty());
}

TEST(DisplayList, FindSlaveByUIDTakesTheFirstClickableSlave) {
    TListThings list("frame");
    TThing* a = addListThing(list, 1, 100, false);
    TThing* b = addListThing(list, 2, 100, false);
    // Created clickable and switched off afterwards, since a UID given to a slave that is not
    // clickable would be logged. It comes first in list order, so the search has to pass over it
    // and go on to the next thing.
    a->AddBitmap("flag", 0, 0, true, 8, false, 100, false, -1)->Clickable = false;
    TSlaveThing* first = b->AddBitmap("flag", 0, 0, true, 8, false, 100, false, -1);
    b->AddBitmap("flag", 0, 0, true, 8, false, 100, false, -1);
    EXPECT_EQ(list.FindSlaveByUID(8), first);
    EXPECT_EQ(list.FindSlaveByUID(9), nullptr);
}

TEST(DisplayList, GameElementsCarryTagAndParents) {
    installListCatalogue();
    TListThings list("frame");
    // Read before the call, because a UID argument of -2 asks for the next system UID and the
    // element must receive this value.
    const int32_t nextSystemUID = UIDCounters().cuSysUID;
    TGameElt* group = AddGME(list, 10, 20, -2, 1, 2, 3, 4, true, 6, 50001, 70, 12, 45, "flag",
                             "{Group}", 300, 400);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetThing(0), group);
    EXPECT_EQ(group->GetUID(), nextSystemUID);
    EXPECT_EQ(std::make_tuple(group->X, group->Y, group->Color, group->Clickable, group->AnimPhase,
                              group->FrontEndUID, group->Z, group->SubspaceUID, group->Heading,
                              group->GetBitmap(), group->Scale, group->Owner),
              std::make_tuple(10, 20, MakeColor(1, 2, 3, 4), true, 6, 50001, 70, 12, 45,
                              std::string("flag"), 100, &list));
    EXPECT_EQ(std::make_tuple(group->ElementType, group->ParentUID, group->SuperParentUID),
              std::make_tuple(std::string("{Group}"), 300, 400));

    TGameElt* plain =
        AddPlainGME(list, 1, 2, 255, 255, 255, 255, 225, -1, 201, "NothingBitmap.bmp");
    // Here the UID stays -1, unlike the -2 above, so plain elements cannot be told apart by UID.
    // The type and parents also take their unset defaults, "{None}" and -1.
    EXPECT_EQ(std::make_tuple(plain->GetUID(), plain->SubspaceUID, plain->Heading, plain->Clickable,
                              plain->FrontEndUID, plain->AnimPhase, plain->Z),
              std::make_tuple(-1, -1, -1, false, 225, -1, 201));
    EXPECT_EQ(std::make_tuple(plain->ElementType, plain->ParentUID, plain->SuperParentUID),
              std::make_tuple(std::string("{None}"), -1, -1));
    EXPECT_EQ(list.FindByUID(nextSystemUID, false), group);
}

}  // namespace

namespace {

// Over the demo module's own catalogue: every hint strip the text layout
// can ask for is one of its pictures, and the things' picture check and
// sizes come from the catalogue.
TEST(DisplayList, TheDemoCatalogueHoldsEveryPictureTheListAsksFor) {
    orbtest::LogCapture log;
    CreateMediaLibrarian(nullptr, std::string(ORB_MODULES_DIR) + "/Zyv/Graphics");
    // Accepts any screen and index and supplies a width only, which the text layout needs.
    ThingLookups().Screen = [](int32_t, int32_t, TThingScreen& screen) {
        screen.Width = 1024;
        return true;
    };
    TListThings list("frame");
    TThing* screen = addListThing(list, 600, 150, false, "NothingBitmap.bmp");
    // Runs through 81 text lengths, so that strips for short and long texts are all requested from
    // the real catalogue.
    for (int chars = 0; chars <= 80; ++chars) {
        TTextFormat f;
        f.X = 0;
        f.Y = chars;
        f.Text = std::string(static_cast<size_t>(chars), 'w');
        f.Hint = "Wardens of the Aun";
        screen->AddFEETextByFormat(f);
        const TSlaveThing& strip = *screen->Slaves.Get(screen->Slaves.Count() - 1);
        // rfind with position 0 tests for a prefix. A strip missing from the catalogue would have
        // been stored as "NothingBitmap.bmp" and fail here.
        ASSERT_EQ(strip.Name.rfind("LineSupport", 0), 0u) << chars;
    }
    EXPECT_FALSE(log.contains("Unable to find MediaInfo"));

    TThing* banner = addListThing(list, -1, 10, false, "Banner.png");
    EXPECT_EQ(banner->GetBitmap(), "Banner.png");
    // The thing stores the name with its extension while the librarian is asked without it; both
    // must lead to the same picture.
    EXPECT_EQ(banner->GetWidth(), MediaLibrarian()->GetImageWidth("Banner"));
    EXPECT_GT(banner->GetWidth(), 0);
    EXPECT_EQ(addListThing(list, -1, 10, false, "Griffin.png")->GetBitmap(),
              "NothingBitmap.bmp");
    EXPECT_EQ(countLines(log, "Unable to find MediaInfo for image:  Griffin.png"), 1);
    EXPECT_TRUE(log.problems().empty());
    FreeMediaLibrarian();
}

}  // namespace
