/*
 * Checks how a thing turns text requests into slaves: where each text lands, which shadows go with
 * it, and which hint strip and tooltip it gets. Each case builds a fresh TextThing, which installs
 * fixed look-ups for text width, pictures and screens, so the expected coordinates are plain
 * arithmetic. The thing's slaves are then read back in order, as position and colour rows or field
 * by field. The hint strips draw on the shared tooltip pool, which the tests using it reset before
 * they count entries. The last test follows that pool through two frames and past its end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "settings/USettings.h"
#include "shell/UThing.h"
#include "shell/UTooltips.h"
#include "support/TestSupport.h"

namespace {

// Every character is 10 pixels wide; screen 600 is 300 pixels wide with
// its text place 0 at (40, 50) and place 1 at (0, 8); every picture is known.
void installTextRig() {
    FontMetricsService().TextWidth = [](int32_t, const std::string& text, int32_t& width) {
        width = static_cast<int32_t>(text.size()) * 10;
        return true;
    };
    // Whatever the name, the answer is the same non-null pointer, so a look-up here tells that a
    // picture is known and nothing about its size or frames.
    MediaService().GetMediaInfo = [](const std::string&, bool) -> const TMediaInfo* {
        return reinterpret_cast<const TMediaInfo*>(&MediaService());
    };
    // For a place other than 0 and 1 on screen 600 this still returns true but leaves X and Y as
    // the caller set them. That keeps a missing place apart from an unknown screen, which returns
    // false.
    ThingLookups().Screen = [](int32_t uid, int32_t index, TThingScreen& screen) {
        if (uid != 600) return false;
        screen.Width = 300;
        if (index == 0) screen.X = 40, screen.Y = 50;
        if (index == 1) screen.X = 0, screen.Y = 8;
        return true;
    };
}

// The list takes ownership of the thing, so the raw pointer is good only as long as this fixture
// lives.
struct TextThing {
    TListThings list{"frame"};
    TThing* thing;
    explicit TextThing(int32_t uid = 600) {
        installTextRig();
        thing = list.Adopt(std::make_unique<TThing>(MakeThingStruc(&list, 0, 0, uid, uid, -1, 0,
                                                                   "NothingBitmap.bmp", 150, -1,
                                                                   false, 255, 255, 255, 255)));
    }
    // (x, y, colour) of each text slave in order.
    std::vector<std::tuple<int32_t, int32_t, uint32_t>> texts() const {
        // Strips and other kinds of slave are left out, so a row count here can be lower than
        // Slaves.Count(). The colour is put together again from P[0] to P[3], which lets a row
        // compare it as one value, alpha included.
        std::vector<std::tuple<int32_t, int32_t, uint32_t>> out;
        for (int i = 0; i < thing->Slaves.Count(); ++i) {
            const TSlaveThing& s = *thing->Slaves.Get(i);
            if (s.Kind() == TSlaveKind::Text)
                out.emplace_back(
                    s.X, s.Y,
                    MakeColor(uint8_t(s.P[0]), uint8_t(s.P[1]), uint8_t(s.P[2]), uint8_t(s.P[3])));
        }
        return out;
    }
    int32_t lastX() const { return thing->Slaves.Get(thing->Slaves.Count() - 1)->X; }
};

using TextRow = std::tuple<int32_t, int32_t, uint32_t>;
// Neither white nor black, so it takes the third shadow case, the one with two shadows.
constexpr uint32_t Red = MakeColor(200, 0, 0, 255);

TEST(ThingTexts, ShadowsDependOnTheTextColour) {
    struct Case {
        uint32_t color;
        std::vector<TextRow> expected;
    };
    // Shadows sit one pixel right and down, (10, 20) giving (11, 21), and come before the text in
    // the slave list. The order of the rows matters, as the vectors are compared element by
    // element.
    const Case cases[] = {
        {ThingOpaqueWhite, {{11, 21, ThingOpaqueBlack}, {10, 20, ThingOpaqueWhite}}},
        {ThingOpaqueBlack, {{11, 21, ThingTranslucentWhite}, {10, 20, ThingOpaqueBlack}}},
        {Red, {{11, 21, ThingTranslucentWhite}, {11, 21, ThingOpaqueBlack}, {10, 20, Red}}},
    };
    for (const Case& c : cases) {
        TextThing t;
        TSlaveThing* text =
            t.thing->AddText("Zyv", "3", 10, 20, c.color, true, ThingNoTint, 7, 80, true);
        EXPECT_EQ(t.texts(), c.expected);
        // The returned slave is the text itself, not a shadow, and it is the last one added.
        EXPECT_EQ(text, t.thing->Slaves.Get(t.thing->Slaves.Count() - 1));
        // The shadows must carry the same strings and the same P[4] and P[5] as the text, and none
        // of these slaves reacts to clicks.
        for (int i = 0; i < t.thing->Slaves.Count(); ++i) {
            const TSlaveThing& s = *t.thing->Slaves.Get(i);
            EXPECT_EQ(std::make_tuple(s.Name, s.S[0], s.S[1], s.P[4], s.P[5], s.UID, s.Clickable),
                      std::make_tuple(std::string("&Text&"), std::string("Zyv"), std::string("3"),
                                      7, 80, -1, false));
        }
    }
    // The simple form adds no shadow for any of the three colours and fills in 0 and 100 for P[4]
    // and P[5].
    for (uint32_t color : {ThingOpaqueWhite, ThingOpaqueBlack, Red}) {
        TextThing t;
        t.thing->AddSimpleText("Zyv", "0", 1, 2, color);
        EXPECT_EQ(t.texts(), (std::vector<TextRow>{{1, 2, color}}));
        EXPECT_EQ(std::make_pair(t.thing->Slaves.Get(0)->P[4], t.thing->Slaves.Get(0)->P[5]),
                  std::make_pair(0, 100));
    }
}

TEST(ThingTexts, ScreenTextsArePlacedAtTheScreensPlaces) {
    orbtest::LogCapture log;
    // Text of 50 pixels on the 300-pixel screen.
    struct Case {
        int32_t place;
        bool centred, right;
        int32_t dx, dy;
        int32_t x, y;
    };
    // Centring gives (300 - 50) / 2 = 125 at place 1, whose X is 0. At place 0 the place's X is
    // taken off, giving 85. Right alignment moves the text left by its width, so 40 becomes -10,
    // and together with centring 125 becomes 75.
    const Case cases[] = {
        {0, false, false, 0, 0, 40, 50},     {0, false, false, 3, -4, 43, 46},
        {1, true, false, 0, 0, 125, 8},      {0, true, false, 0, 0, 125 - 40, 50},
        {0, false, true, 0, 0, 40 - 50, 50}, {1, true, true, 0, 0, 75, 8},
    };
    for (const Case& c : cases) {
        TextThing t;
        ASSERT_NE(t.thing->AddFEEText(c.place, "Ulmar", "0", ThingOpaqueWhite, false, c.centred, 0,
                                      100, false, c.right, c.dx, c.dy),
                  nullptr);
        EXPECT_EQ(t.texts(), (std::vector<TextRow>{{c.x, c.y, ThingOpaqueWhite}}))
            << c.place << c.centred << c.right;
    }
    // A place the screen lacks: nothing, silently.
    TextThing t;
    EXPECT_EQ(t.thing->AddFEEText(5, "Ulmar", "0", Red, true, false, 0, 100, true, false, 0, 0),
              nullptr);
    EXPECT_EQ(t.thing->Slaves.Count(), 0);
    // This has to be checked before the stray thing is used, because the same log then collects
    // that thing's problem.
    EXPECT_TRUE(log.problems().empty());
    // A thing that is no screen: nothing, reported.
    TextThing stray(601);
    EXPECT_EQ(stray.thing->AddFEEText(0, "Ulmar", "0", Red, true, false, 0, 100, true, false, 0, 0),
              nullptr);
    TTextFormat format;
    EXPECT_EQ(stray.thing->AddFEETextByFormat(format), nullptr);
    // Both calls on the stray thing return null, yet the log holds a single problem after them.
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_TRUE(log.contains("TThing.AddFEEText"));
    EXPECT_TRUE(log.contains("Target front end definition not found, seeking front end UID: 601"));
}

TEST(ThingTexts, FormattedScreenTextsAreLaidOut) {
    struct Case {
        const char* what;
        int32_t x, y, place;
        bool centred, right;
        int32_t rightEdge, boxWidth;
        int32_t expectX, expectY;
    };
    // Given coordinates win over the place only when both are set: with X alone, the place's (40,
    // 50) is used. Centring here keeps the start X: (300 - 40 - 50) / 2 = 105 is added to 40,
    // unlike the 85 that AddFEEText gives for the same place. With an edge it is (260 - 100 - 50)
    // / 2 = 55, and a box width takes precedence over the edge: (90 - 50) / 2 = 20.
    const Case cases[] = {
        {"explicit", 7, 9, 1, false, false, 0, UnsetCoord, 7, 9},
        {"only x given", 7, UnsetCoord, 0, false, false, 0, UnsetCoord, 40, 50},
        {"centred on screen", UnsetCoord, UnsetCoord, 0, true, false, 0, UnsetCoord, 40 + 105, 50},
        {"centred to edge", 100, 9, 0, true, false, 260, UnsetCoord, 100 + 55, 9},
        {"centred in box", 100, 9, 0, true, false, 260, 90, 100 + 20, 9},
        {"right aligned", 100, 9, 0, false, true, 0, UnsetCoord, 50, 9},
        {"unset place", UnsetCoord, UnsetCoord, 4, true, false, 0, UnsetCoord, 0, 0},
    };
    for (const Case& c : cases) {
        TextThing t;
        TTextFormat f;
        InitTextFormat(f);
        f.Text = "Varsk";
        f.X = c.x;
        f.Y = c.y;
        f.VariousIndex = c.place;
        f.Centred = c.centred;
        f.RightAligned = c.right;
        f.RightEdge = c.rightEdge;
        f.BoxWidth = c.boxWidth;
        f.Color = Red;
        TSlaveThing* text = t.thing->AddFEETextByFormat(f);
        // Place 4 has no coordinates on the screen and the format gives none either, so nothing is
        // added and the expected position in the table is not looked at.
        if (c.place == 4) {
            EXPECT_EQ(text, nullptr);
            EXPECT_EQ(t.thing->Slaves.Count(), 0);
            continue;
        }
        EXPECT_EQ(t.texts(), (std::vector<TextRow>{{c.expectX, c.expectY, Red}})) << c.what;
    }
}

TEST(ThingTexts, HintsGetAStripOfTheirTextsWidthAndATooltip) {
    struct Case {
        int chars;
        const char* strip;
    };
    // The texts are 0, 100 and 400 pixels wide. The 100 pixels get the 112 strip, which covers
    // them, while 400 pixels get the 320 strip, so a strip can be narrower than its text.
    const Case cases[] = {
        {0, "LineSupport16.bmp"},
        {10, "LineSupport112.bmp"},
        {40, "LineSupport320.bmp"},
    };
    Tooltips().Reset();
    // Runs on across the cases, since the pool is reset only once: each hinted text takes the next
    // entry.
    int32_t index = 0;
    for (const Case& c : cases) {
        TextThing t;
        TTextFormat f;
        f.Text = std::string(static_cast<size_t>(c.chars), 'x');
        f.X = 30;
        f.Y = 60;
        f.Hint = "Ridge of Aun";
        t.thing->AddFEETextByFormat(f);
        ASSERT_EQ(t.thing->Slaves.Count(), 2);
        const TSlaveThing& strip = *t.thing->Slaves.Get(1);
        TToolTip* tip = Tooltips().Get(index++);
        // The strip lies at the text's own position and carries the tooltip's UID, which is the
        // link from a clickable slave back to its hint.
        EXPECT_EQ(std::make_tuple(strip.Name, strip.X, strip.Y, strip.Clickable, strip.UID,
                                  strip.Scale, strip.DrawFlag, strip.AnimPhase),
                  std::make_tuple(std::string(c.strip), 30, 60, true, tip->UID, 100, false, -1));
        EXPECT_EQ(tip->Text, "Ridge of Aun");
    }
}

TEST(ThingTexts, GameElementTextsNeedCoordinates) {
    // With Centred the right edge acts as a coordinate: 100 + (300 - 100 - 50) / 2 = 175. With
    // BoxCentred it acts as a width counted from X: 100 + (300 - 50) / 2 = 225. Right alignment
    // ends the text at X: 100 - 50 = 50.
    struct Case {
        bool centred, boxCentred, right;
        int32_t x;
    };
    // X 100, right edge 300, a text 50 pixels wide.
    const Case cases[] = {
        {true, false, false, 175},
        {false, true, false, 225},
        {false, false, true, 50},
        {false, false, false, 100},
    };
    for (const Case& c : cases) {
        TextThing t;
        TTextFormat f;
        f.Text = "Aunbo";
        f.X = 100;
        f.Y = 12;
        f.RightEdge = 300;
        f.Centred = c.centred;
        f.BoxCentred = c.boxCentred;
        f.RightAligned = c.right;
        // Asks for the black shadow alone, so even a red text gets one shadow here instead of two.
        f.DarkShadow = true;
        f.Color = Red;
        t.thing->AddGMEText(f);
        EXPECT_EQ(t.texts(),
                  (std::vector<TextRow>{{c.x + 1, 13, ThingOpaqueBlack}, {c.x, 12, Red}}));
    }
    for (bool fullDebug : {false, true}) {
        orbtest::LogCapture log;
        Settings().FullDebug = fullDebug;
        TextThing t;
        TTextFormat f;
        // Y stays unset, and one coordinate is not enough. The text is refused whatever the
        // setting; FullDebug decides only whether that is logged.
        f.X = 100;
        EXPECT_EQ(t.thing->AddGMEText(f), nullptr);
        EXPECT_EQ(t.thing->Slaves.Count(), 0);
        EXPECT_EQ(log.contains("Unspecified coordinates for TextFormat struc, string name "
                               "InvalidString"),
                  fullDebug);
    }
}

TEST(Tooltips, ThePoolHandsOutTheSameEntriesEveryFrame) {
    TTooltips& tips = Tooltips();
    ASSERT_EQ(tips.Count(), 256);
    std::set<int32_t> uids;
    for (int i = 0; i < tips.Count(); ++i) uids.insert(tips.Get(i)->UID);
    EXPECT_EQ(uids.size(), 256u);
    // Plain texts have UID -1, so this value must not lead to a tooltip.
    EXPECT_EQ(tips.FindByUID(-1), nullptr);
    EXPECT_EQ(tips.FindByUID(tips.Get(7)->UID), tips.Get(7));

    // Each frame: 258 texts with hints; the first two in the same order
    // get the same UIDs again; past the pool a text goes without strip.
    std::vector<int32_t> firstFrame;
    for (int frame = 0; frame < 2; ++frame) {
        // Reset empties the texts and rewinds the index to -1, but the entries keep their UIDs,
        // which the comparison of the two frames relies on.
        tips.Reset();
        EXPECT_EQ(tips.LastIndex(), -1);
        for (int i = 0; i < tips.Count(); ++i) ASSERT_TRUE(tips.Get(i)->Text.empty());
        TextThing t;
        std::vector<int32_t> stripUIDs;
        for (int i = 0; i < 258; ++i) {
            TTextFormat f;
            f.X = 0;
            f.Y = i;
            f.Text = "Brae";
            f.Hint = "hint " + std::to_string(i);
            const int before = t.thing->Slaves.Count();
            ASSERT_NE(t.thing->AddFEETextByFormat(f), nullptr);
            const int added = t.thing->Slaves.Count() - before;
            // Texts 256 and 257 find the pool used up and add just themselves; the call still
            // returns the text.
            EXPECT_EQ(added, i < 256 ? 2 : 1) << i;
            if (added == 2) stripUIDs.push_back(t.thing->Slaves.Get(before + 1)->UID);
        }
        EXPECT_EQ(tips.FindByUID(stripUIDs[1])->Text, "hint 1");
        EXPECT_NE(stripUIDs[0], stripUIDs[1]);
        // Compares all 256 strip UIDs in order, not just the first two.
        if (frame == 0)
            firstFrame = stripUIDs;
        else
            EXPECT_EQ(stripUIDs, firstFrame);
    }
}

}  // namespace
