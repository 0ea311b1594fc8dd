// The event, score, multiple-choice and tutorial windows of the older
// screens.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/NamedPictures.h"
#include "export/SelGroupWorld.h"
#include "export/UExportEventWindows.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UMediaService.h"
#include "gamedb/UUnitDef.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"

using namespace exporttest;
using namespace forcestest;
using namespace TGameSimExport;

namespace {

constexpr int32_t eventWinUID = 51101, scoreWinUID = 51102, choiceWinUID = 51103,
                  tutorWinUID = 51104;

// Each limit belongs to the smaller size: with limits 100, 80 and 40, a length of 39 is still
// Large, 40 is already Medium, 80 is Small, and from 100 on the empty name means no illustration.
TEST(EventWindow, IllustrationSizeByTextLength) {
    const std::pair<int32_t, const char*> cases[] = {
        {20, "Large"}, {39, "Large"}, {40, "Medium"}, {60, "Medium"},
        {80, "Small"}, {90, "Small"}, {100, ""},      {120, ""},
    };
    for (const auto& [length, size] : cases)
        EXPECT_EQ(EventIllustrationSize(length, 100, 80, 40), size) << length;
}

// The expected numbers come from the free space: 1024 - 200 = 824 is the right edge and half of
// it, 412, the centre; 768 - 100 = 668 is the bottom and half of it, 334, the middle. The top row
// stands at 50, not 0. Codes 0 and 99 both fall back to the top left.
TEST(TutorWindow, PlacementCodes) {
    struct Case {
        int32_t code, x, y;
    };
    // A 1024 x 768 screen, a 200 x 100 window.
    const Case cases[] = {{8, 0, 334},  {7, 0, 668},  {6, 412, 668}, {5, 824, 668}, {4, 824, 334},
                          {3, 824, 50}, {2, 412, 50}, {0, 0, 50},    {99, 0, 50}};
    for (const Case& c : cases) {
        const TTutorPlace p = TutorWindowPlace(c.code, 1024, 768, 200, 100);
        EXPECT_EQ(p.X, c.x) << c.code;
        EXPECT_EQ(p.Y, c.y) << c.code;
    }
}

// Pictures the catalogue holds for these checks, with their sizes.
std::set<std::string>& knownPictures() {
    // The set lives in a function because the media hooks below capture nothing and still have to
    // reach it. The fixture assigns it whole, so no test inherits names from another.
    static std::set<std::string> names;
    return names;
}

// Puts an event window on screen at (100, 50), with fake media hooks in place of real pictures. A
// test sets the selected message, calls frame() to run the exporters, then looks for the drawn
// pictures with slave() and for texts with blocks(). Slave positions count from the window, while
// block positions include its origin.
struct EventWindows : SelGroupWorld {
    NamedPictures named;
    TGameEvent* event = nullptr;

    EventWindows() {
        game().BindSysObjects();
        knownPictures() = {"Event-img_CMN_NoImage3.bmp", "evt_Tall.png", "evt_Wide.png"};
        // One shared info object serves all known names, as the checks depend only on null or not
        // null. A name outside the set, such as evt_Missing.png, gets null.
        MediaService().GetMediaInfo = [](const std::string& name, bool) -> const TMediaInfo* {
            static TMediaInfo known(nullptr, "known");
            return knownPictures().count(name) ? &known : nullptr;
        };
        // With the height hook below, evt_Tall.png is 40 x 90, a portrait; any other name,
        // illustrations included, is 80 x 30, a landscape.
        MediaService().GetImageWidth = [](const std::string& name) {
            return name == "evt_Tall.png" ? 40 : 80;
        };
        MediaService().GetImageHeight = [](const std::string& name) {
            return name == "evt_Tall.png" ? 90 : 30;
        };
        // Point i lies at (10 * i, 5 * i), so an expected position tells which point was used:
        // (60, 30) can only be point 6.
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int32_t i = 0; i < 12; ++i) points.push_back({10 * i, 5 * i});
        screen("EVENTWINDOW", eventWinUID, 100, 50, {}, points, {60, 30, 12, 50, 100, 80, 40, 1, 8},
               {"Illus_\xA4.png"});
        GameStates().ToState(stEvtWindow);
    }
    ~EventWindows() override {
        // The hooks are set on a service shared between tests, so they are emptied here or they
        // would stay in force for the next test.
        MediaService().GetMediaInfo = nullptr;
        MediaService().GetImageWidth = nullptr;
        MediaService().GetImageHeight = nullptr;
    }
    void select(int32_t kind, const std::string& text, const std::string& picture) {
        auto e = std::make_shared<TGameEvent>();
        e->Kind = kind;
        e->Title = "Tidings";
        e->FlavorText = text;
        e->Name1 = picture;
        game().SelMessage = e;
    }
    std::vector<std::string> frame(int32_t uid = eventWinUID) {
        // The window's slaves are cleared first, so the returned pictures are those of this frame
        // alone. All four exporters run each time; a test of another window therefore leaves
        // stEvtWindow and enters that window's state beforehand. The window must already have been
        // set up, as its thing is dereferenced.
        newFrame();
        thing(uid)->Slaves.Clear();
        ExportEventWindow(rig.frame);
        ExportScoreWindow(rig.frame);
        ExportMultiChEvent(rig.frame);
        ExportTutorWindow(rig.frame);
        return pictures(*thing(uid));
    }
    // A tutorial page of the player, the one page the list shows.
    TGameEvent* keshanPage(const std::string& pointer) {
        auto e = std::make_unique<TGameEvent>();
        e->Kind = 67;
        e->Title = "First steps";
        e->FlavorText = "Raise the levies";
        e->Name1 = pointer;
        TGameEvents& events = game().PlayerFaction->Events;
        // The faction's list takes ownership and e is empty afterwards, so the index and the
        // returned pointer are both taken from the list, where the new page is the last one.
        events.Add(std::move(e));
        game().MsgIndexes.Clear();
        game().MsgIndexes.Add(events.Count() - 1);
        return events.Get(events.Count() - 1);
    }
    // The slave of the picture on the window, if drawn.
    const TSlaveThing* slave(int32_t uid, const std::string& name) {
        // Gives the first match in drawing order, which matters when several lines draw the same
        // picture.
        const TThing& t = *thing(uid);
        for (int i = 0; i < t.Slaves.Count(); ++i)
            if (t.Slaves.Get(i)->Name == name) return t.Slaves.Get(i);
        return nullptr;
    }
    // The frame's text blocks holding the piece: their positions.
    std::vector<std::pair<int32_t, int32_t>> blocks(const std::string& piece) {
        // Matches any part of a text and gives the position of the thing that holds it, once for
        // each matching text.
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int i = 0; i < rig.things.Count(); ++i) {
            const TThing& t = *rig.things.GetThing(i);
            for (const TextSeen& s : ScreenRig::texts(t))
                if (s.Text.find(piece) != std::string::npos) out.push_back({t.X, t.Y});
        }
        return out;
    }
};

TEST_F(EventWindows, AnUnknownPictureGivesThePlaceholderOfItsTextLength) {
    const std::string text(35, 'x');
    struct Case {
        int32_t kind;
        std::string picture;
        std::string drawn;  // at point 6; "" none
    };
    const Case cases[] = {
        {1, "evt_Missing.png", "Event-img_CMN_NoImage3.bmp"},
        {1, "evt_Wide.png", "evt_Wide.png"},
    };
    for (const Case& c : cases) {
        select(c.kind, text, c.picture);
        frame();
        const TSlaveThing* s = slave(eventWinUID, c.drawn);
        ASSERT_NE(s, nullptr) << c.picture;
        EXPECT_EQ(s->X, 60);
        EXPECT_EQ(s->Y, 30);
    }
    // A reinforcement message never takes the placeholder.
    select(28, "", "");
    frame();
    EXPECT_EQ(slave(eventWinUID, "Event-img_CMN_NoImage0.bmp"), nullptr);
    EXPECT_EQ(slave(eventWinUID, "Event-img_CMN_NoImage3.bmp"), nullptr);
}

// The text goes beside a landscape picture (point 3), a portrait one
// (point 4, the medium background) or alone (point 2); the illustration
// stands on point 8 by its bottom-left corner.
TEST_F(EventWindows, TheTextAndItsIllustrationFollowThePicture) {
    struct Case {
        std::string picture;
        int32_t x, y;
        std::string illustration;
    };
    // Twenty characters stay under the limit of 40, hence the Large illustration in all three
    // cases.
    const std::string text(20, 't');
    const Case cases[] = {
        {"", 100 + 20, 50 + 10, "Illus_Large.png"},
        {"evt_Wide.png", 100 + 30, 50 + 15, "Illus_Large.png"},
        {"evt_Tall.png", 100 + 40, 50 + 20, "Illus_Large.png"},
    };
    for (const Case& c : cases) {
        select(1, text, c.picture);
        frame();
        const auto at = blocks(text);
        ASSERT_EQ(at.size(), 1u) << c.picture;
        EXPECT_EQ(at[0], std::make_pair(c.x, c.y)) << c.picture;
        const TSlaveThing* ill = slave(eventWinUID, c.illustration);
        ASSERT_NE(ill, nullptr);
        EXPECT_EQ(ill->X, 80);
        // Point 8 is (80, 40) and the height hook gives 30 for the illustration, so its top is at
        // 10.
        EXPECT_EQ(ill->Y, 40 - 30);
    }
    // This reads the background left by the last case, the portrait one, so that case has to stay
    // last.
    EXPECT_EQ(ScreenDef(fnEventWindow)->Bitmap, "EvtBack-Medium.png");
}

// The window stays drawn with nothing under the pointer; a window open
// without a message is told once.
TEST_F(EventWindows, NothingUnderThePointerStillDrawsAndNoEventIsToldOnce) {
    select(1, "A quiet harvest", "evt_Wide.png");
    game().MouseOverUID = -1;
    frame();
    EXPECT_FALSE(blocks("A quiet harvest").empty());
    EXPECT_EQ(count("No message selected"), 0);
    game().SelMessage.reset();
    // The state still says the window is open. Several frames are needed to tell one report from
    // one per frame.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(count("No event selected"), 1);
}

TEST_F(EventWindows, TheReinforcementListTagsUnitsWithTheirRegion) {
    UnitDefs().At(KeshanUnitDef)->Color = MakeColor(10, 20, 30, 255);
    auto e = std::make_shared<TGameEvent>();
    e->Kind = 28;
    e->RegionUID = -1;
    const std::string unit = std::to_string(KeshanUnitDef);
    // Each record ends with \xA4 and holds a region, then its units as "unit&name" parted by "|".
    // Here that makes region 3, Lancers, Pikes, region 5 and Guns: five lines. The "5" is a
    // separate literal because a hex escape would otherwise take it in as a further digit.
    e->Marker1 = "3|" + unit + "&Lancers|" + unit + "&Pikes\xA4" + "5|" + unit + "&Guns\xA4";
    game().SelMessage = e;
    frame();
    EXPECT_EQ(ScreenDef(fnEventWindow)->ItemCount, 6);  // five lines and the closing one
    // Scrolled to the second unit of region 3: it still carries region 3.
    ScreenDef(fnEventWindow)->ScrollPos = 2;
    frame();
    // Scrolling by 2 skips the region 3 line and Lancers, so the first tag drawn is that of Pikes.
    const TSlaveThing* back = slave(eventWinUID, "BR-OTANBack.bmp");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->UID, 3);
    EXPECT_EQ(back->Color, MakeColor(10, 20, 30, 255));
    EXPECT_FALSE(blocks("Pikes").empty());
    EXPECT_TRUE(blocks("Lancers").empty());

    // A region line of UID 0 draws nothing and keeps the pen.
    ScreenDef(fnEventWindow)->ScrollPos = 0;
    // The selected message is this same object, so a change to the marker shows at the next frame
    // without selecting it again.
    e->Marker1 = "5|" + unit + "&Guns\xA4";
    frame();
    const auto alone = blocks("Region 5");
    e->Marker1 =
        "0|\xA4"
        "5|" +
        unit + "&Guns\xA4";
    frame();
    // An equal position shows that the record of region 0, though it comes first, took up no room.
    EXPECT_EQ(blocks("Region 5"), alone);
    EXPECT_TRUE(blocks("Region 0").empty());
}

TEST_F(EventWindows, TheScoreShowsBothSidesAndTheOutcome) {
    screen("SCOREWIN", scoreWinUID, 0, 0, {}, {{0, 0}, {10, 10}, {20, 20}, {30, 30}}, {40});
    GameStates().OutState(stEvtWindow);
    GameStates().ToState(stScoreWin);
    for (const auto& [kind, picture] :
         {std::pair{65, "scores_victory.png"}, std::pair{66, "scores_defeat.png"}}) {
        select(kind, "We hold \xA4 points against \xA4.", "evt_Wide.png");
        frame(scoreWinUID);
        EXPECT_NE(slave(scoreWinUID, picture), nullptr) << kind;
        EXPECT_FALSE(
            blocks("We hold " + std::to_string(faction(Keshan)->GetVP()) + " points against")
                .empty());
        // The text has two \xA4 marks; the first becomes the player's points, and neither may be
        // left on screen.
        EXPECT_TRUE(blocks("\xA4").empty());
    }
}

TEST_F(EventWindows, AChoiceEventShowsOneToFourChoicesAndMarksTheAnswer) {
    screen("MULTICHOICEEVENT", choiceWinUID, 0, 0, {{0, 100}, {0, 130}, {0, 160}, {0, 190}},
           {{5, 0}, {0, 0}, {0, 20}, {0, 10}, {50, 0}}, {40, 30}, {"Choice.png"});
    GameStates().OutState(stEvtWindow);
    GameStates().ToState(stMultiChEvt);
    TFaction& keshan = *faction(Keshan);
    // The third argument is the event's name here, matched by TextE of the record below, not a
    // picture file.
    select(184, "", "WellDispute");
    const auto choices = [&] {
        const std::vector<std::string> p = frame(choiceWinUID);
        return std::count(p.begin(), p.end(), std::string("Choice.png"));
    };
    // The wanted number is held between 1 and 4: 6 shows 4 and 0 shows 1. The pair with 2 comes
    // last because the answer check below relies on two buttons being shown.
    for (const auto& [max, shown] : {std::pair{6, 4}, std::pair{0, 1}, std::pair{2, 2}}) {
        TActorPoolRec rec;
        rec.IntsA = {1, max, 0};
        rec.TextsA = {"Elder.png", "The well", "Who draws first?", "The elder"};
        rec.TextE = "WellDispute";
        // The answer texts go to every second slot: 3, 5, 7 and 9.
        for (int32_t k = 0; k < 4; ++k)
            rec.TextsB[size_t(3 + 2 * k)] = "Answer " + std::to_string(k);
        keshan.SetActorPoolRec(5049, rec);
        EXPECT_EQ(choices(), shown) << max;
    }
    EXPECT_EQ(game().ChoiceEventName, "WellDispute");
    // The answer given is marked on its button.
    game().OnEventChoice(game().EventChoiceUIDs[2]);
    frame(choiceWinUID);
    const TSlaveThing* sign = slave(choiceWinUID, keshan.GetSignatureSmallImage());
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->X, 50);
    // The mark is on the second button, at (0, 130), moved by point 4, (50, 0). EventChoiceUIDs[2]
    // is that second button, so the list counts from 1.
    EXPECT_EQ(sign->Y, 130);
}

TEST_F(EventWindows, TheTutorialPointerCountsFromTheRightEdge) {
    screen("TUTORWIN", tutorWinUID, 0, 0, {}, {{0, 0}, {0, 20}}, {0, 40});
    GameStates().OutState(stEvtWindow);
    GameStates().ToState(stTutorWin);
    TGameEvent* page = keshanPage("arrow.png -50 100");
    // The faction's list already owns the page, so the selection gets a copy; a shared pointer to
    // the page itself would delete it a second time.
    game().SelMessage = std::make_shared<const TGameEvent>(*page);
    frame(tutorWinUID);
    // The pointer is a thing of its own in the frame, not a slave of the window, and its bitmap
    // keeps the whole text with the two numbers.
    std::vector<TGameElt*> pointers;
    for (int i = 0; i < rig.things.Count(); ++i)
        if (auto* e = dynamic_cast<TGameElt*>(rig.things.GetThing(i));
            e && e->GetBitmap() == "arrow.png -50 100")
            pointers.push_back(e);
    ASSERT_EQ(pointers.size(), 1u);
    // A negative X counts back from the right edge: 1024 - 50 = 974. The positive Y is used as
    // given.
    EXPECT_EQ(pointers[0]->X, 974);
    EXPECT_EQ(pointers[0]->Y, 100);
    EXPECT_EQ(pointers[0]->Z, 201);
    EXPECT_FALSE(blocks("Raise the levies").empty());
}

}  // namespace
