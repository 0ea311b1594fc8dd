// Game events: the saved block read and written back byte for byte, broken
// blocks dropped, the categories of the kinds, the fields every maker fills
// and the display texts against the demo module's strings.
#include <gtest/gtest.h>

#include <functional>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/URegionDef.h"

namespace {

// Checks game events from two sides: blocks of text read into an event and written back, and a
// faction's event list whose makers build events from plain arguments. Small helpers carry an
// event between fixture text, a list of lines and saved text, so that whole blocks can be compared
// as one string. The maker tests then look at the fields, the place in the list or the display
// text. Region and faction definitions, aliases and strings live in process-wide tables, so a test
// fills those it needs before it makes or displays an event.
std::string readFixture(const std::string& name) {
    std::string data;
    plat::readFile(orbtest::fixture("events/" + name), data);
    return data;
}

plat::TStringList linesOf(const std::string& text) {
    plat::TStringList l;
    l.SetText(text);
    return l;
}

// Joins the lines from Serialize into one text, so that a comparison covers tags and line ends as
// well as the fields.
std::string save(const TGameEvent& e) {
    plat::TStringList out;
    e.Serialize(out);
    return out.Text();
}

// The capture is a member, and gtest builds a new fixture for each test, so messages logged by one
// test are not counted in another.
class GameEventTest : public ::testing::Test {
protected:
    orbtest::LogCapture log;
};

}  // namespace

TEST_F(GameEventTest, BlocksReadBackByteForByte) {
    for (const char* name :
         {"text_separators.txt", "battle_won.txt", "unknown_kind.txt", "text_line_breaks.txt"}) {
        SCOPED_TRACE(name);
        const std::string original = readFixture(name);
        auto first = TGameEvent::FromBlock(linesOf(original));
        // A refused block gives a null pointer, so the test has to stop here before the event is
        // dereferenced.
        ASSERT_NE(first, nullptr);
        const std::string saved = save(*first);
        EXPECT_EQ(saved, original);
        // The second pass still runs when the text differs from the original, and then tells
        // whether the saved form is at least stable once written.
        auto second = TGameEvent::FromBlock(linesOf(saved));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(save(*second), saved);
    }
    // An unknown kind is no error when read: that fixture must pass as silently as the others.
    EXPECT_TRUE(log.problems().empty());

    // Equal text does not show that each line reached its own field, since a swap made in both
    // reading and writing would cancel out. A few fields are therefore compared with known values.
    auto e = TGameEvent::FromBlock(linesOf(readFixture("text_line_breaks.txt")));
    EXPECT_EQ(e->FlavorText, "The Ombrel rose.\r\nThe fords are closed.");
    EXPECT_EQ(e->Kind, 27);
    EXPECT_EQ(e->DisplayType, 2);
    auto battle = TGameEvent::FromBlock(linesOf(readFixture("battle_won.txt")));
    EXPECT_EQ(battle->Value4, 0);
    EXPECT_EQ(battle->Value1, 5);
    EXPECT_EQ(battle->Value2, 3);
    EXPECT_EQ(battle->SoundID, 14);
    EXPECT_EQ(battle->Extra2, 7);
    // The bar separates entries inside this one field and must come through untouched.
    EXPECT_EQ(battle->Detail, "Keshan 3 squadrons|Orvali 2 companies");
}

TEST_F(GameEventTest, TextsWithLineBreaksKeepTheBlockShape) {
    TGameEvents events(1000005);
    // The text mixes the three kinds of break, LF, CRLF and a lone CR at the end, and each must
    // come back as it was rather than as one common form.
    TGameEvent* e = events.MakeFlavorMsgEvent("strFlood", "First line\nsecond\r\nthird\r",
                                              "Pic.png", 2, 3, -1, false, "a\nb", "", "", "", 0);
    e->Name2 = "  padded \x7Fx kept";
    plat::TStringList out;
    e->Serialize(out);
    // A block has exactly 35 lines, tags included; the reader refuses another count.
    ASSERT_EQ(out.Count(), 35);
    auto back = TGameEvent::FromBlock(out);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->FlavorText, "First line\nsecond\r\nthird\r");
    EXPECT_EQ(back->Marker1, "a\nb");
    // Lines are trimmed as they always were; other bytes stay.
    EXPECT_EQ(back->Name2, "padded \x7Fx kept");
    // Here the block passes through one joined text, where a break left raw in a field would split
    // it into more than 35 lines and the block would be refused. It starts from the event read
    // back, whose padding is already trimmed.
    EXPECT_EQ(save(*back), save(*TGameEvent::FromBlock(linesOf(save(*back)))));
}

// Each bad block must leave the list as it was and log two errors: first the reader's reason, then
// the list's own message naming its faction.
TEST_F(GameEventTest, BrokenBlocksAreDroppedWithAnError) {
    TGameEvents events(7);
    events.MakeTextEvent("strHello", -1, 0, "", "", "", "");
    const std::string good = save(*events.Get(0));
    plat::TStringList longer = linesOf(good);
    // Even an empty line counts, which makes 36.
    longer.Add("");
    plat::TStringList wrongStart = linesOf(good);
    // The number of lines stays right, so the tag alone causes the refusal.
    wrongStart[0] = "{Evnt}";
    // The block of one line gets its own message, not the one about 35 records, so that check has
    // to come before the count.
    struct Case {
        const char* what;
        plat::TStringList block;
        const char* message;
    } cases[] = {
        {"34 lines", linesOf(readFixture("short_block.txt")),
         "Wrong nb of records in container data found: 34 expected: 35"},
        {"36 lines", longer, "Wrong nb of records in container data found: 36 expected: 35"},
        {"one line", linesOf("{Event}\r\n"), "Too few entries 1"},
        {"start tag", wrongStart, "Wrong start tag, found: {Evnt} expected: {Event}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the messages of the earlier cases would add to the two expected below.
        log.clear();
        EXPECT_FALSE(events.AddFromBlock(c.block));
        EXPECT_EQ(events.Count(), 1);
        ASSERT_EQ(log.problems().size(), 2u);
        EXPECT_NE(log.problems()[0].find("[Error    ]"), std::string::npos);
        EXPECT_NE(log.problems()[0].find(c.message), std::string::npos) << log.problems()[0];
        EXPECT_NE(log.problems()[1].find("Unreadable event dropped for faction 7"),
                  std::string::npos);
    }
    // The unaltered text is accepted by the same list, so the refusals above come from the
    // alterations.
    EXPECT_TRUE(events.AddFromBlock(linesOf(good)));
    EXPECT_EQ(events.Count(), 2);
}

TEST_F(GameEventTest, ReadingRegistersTheUID) {
    std::string text = readFixture("battle_won.txt");
    // Finds the first line holding just -1, skips its leading CRLF with + 2 and replaces the two
    // characters of the number, so that both line ends stay and the block keeps its length.
    text.replace(text.find("\r\n-1\r\n") + 2, 2, "1000777");
    auto e = TGameEvent::FromBlock(linesOf(text));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->UID, 1000777);
    // Reading has to move the UID counter past the UID it met: after 1000777 the next one is
    // 1000778. Otherwise a new object could be given a UID already in use.
    EXPECT_EQ(MakeGameUID(-2, false), 1000778);
}

TEST_F(GameEventTest, CategoriesOfEveryKind) {
    // Walks the whole range of kinds, so a kind added without a category from 0 to 7 fails here
    // with its number.
    for (int32_t k = 0; k < EventKindCount; ++k) {
        const int32_t c = TGameEvent::KindCategory(k);
        EXPECT_GE(c, 0) << k;
        EXPECT_LE(c, 7) << k;
    }
    // A sub type other than 0 takes the place of the kind's category: kind 23 is in 1, but with
    // sub type 4 it is in 4. This holds for an unknown kind too, so 999 with sub type 2 gives 2,
    // while without one it gives UnknownEventCategory.
    struct Case {
        int32_t kind, subType, category;
    } cases[] = {
        {0, 0, 0},
        {23, 0, 1},
        {10, 0, 2},
        {6, 0, 3},
        {11, 0, 4},
        {7, 0, 5},
        {144, 0, 5},
        {172, 0, 5},
        {197, 0, 5},
        {192, 0, 1},
        {210, 0, 1},
        {184, 0, 0},
        {23, 4, 4},
        {999, 0, UnknownEventCategory},
        {-3, 0, UnknownEventCategory},
        {999, 2, 2},
    };
    for (const Case& c : cases) {
        TGameEvent e;
        e.Kind = c.kind;
        e.SubType = c.subType;
        EXPECT_EQ(e.GetCategory(), c.category) << c.kind << "/" << c.subType;
    }
    // The kind's own category can differ from the event's: KindCategory gives 6 for 144 and 7 for
    // 172, yet GetCategory above folds both into 5.
    EXPECT_EQ(TGameEvent::KindCategory(144), 6);
    EXPECT_EQ(TGameEvent::KindCategory(172), 7);
}

TEST_F(GameEventTest, MakersFillTheirFields) {
    // The aliases give the sound names numbers that the cases can recognise in SoundID; they must
    // be in place before a maker runs.
    TFileParser::AddAlias("$sndVictory", "11");
    TFileParser::AddAlias("$sndDefeat", "12");
    TFileParser::AddAlias("$sndReinforce1", "21");
    TFileParser::AddAlias("$sndReinforce2", "22");
    auto def = std::make_unique<TRegionDef>();
    // Region 0 is the first argument of the battle makers below, and its name ends up in the
    // title.
    def->UID = 0;
    def->Name = "Tarsk Ford";
    RegionDefs().Add(std::move(def));

    // Each case runs one maker on a new list and then checks the event it left there. Fields
    // common to the makers are checked once, in the loop at the end.
    struct Case {
        const char* what;
        std::function<void(TGameEvents&)> make;
        std::function<void(const TGameEvent&)> check;
    } cases[] = {
        {"battle won, count 3",
         [](TGameEvents& l) { l.MakeBattleWonEvent(0, 9, 4, 120, "details", 3); },
         [](const TGameEvent& e) {
             EXPECT_EQ(e.Kind, 23);
             EXPECT_EQ(e.Title, "strBRWindowTitle: Tarsk Ford");
             EXPECT_EQ(e.Value2, 3);
             // A count of 3 brings the victory sound; the next case shows that a count of 1 leaves
             // the event silent with -1.
             EXPECT_EQ(e.SoundID, 11);
             EXPECT_EQ(e.DisplayType, 2);
             EXPECT_EQ(e.Detail, "details");
             EXPECT_EQ(e.Extra2, 4);
             EXPECT_EQ(e.Value1, 120);
             EXPECT_EQ(e.OtherFactionUID, 9);
         }},
        {"battle won, count 1", [](TGameEvents& l) { l.MakeBattleWonEvent(0, 9, 4, 120, "", 1); },
         [](const TGameEvent& e) {
             EXPECT_EQ(e.Value2, 1);
             EXPECT_EQ(e.SoundID, -1);
         }},
        {"battle lost, no count",
         [](TGameEvents& l) { l.MakeBattleLostEvent(0, 9, 4, 120, "", NoValue); },
         [](const TGameEvent& e) {
             EXPECT_EQ(e.Kind, 24);
             // A count of NoValue is stored as 0, so the marker value does not get into the event.
             EXPECT_EQ(e.Value2, 0);
             EXPECT_EQ(e.SoundID, -1);
         }},
        {"reinforcements in one region",
         [](TGameEvents& l) { l.MakeRenforcementEvent({12}, {"2&Lancers"}); },
         [](const TGameEvent& e) {
             EXPECT_EQ(e.Kind, 28);
             // With one region the event points at it; with several, as in the next case, it
             // points at none and holds -1.
             EXPECT_EQ(e.RegionUID, 12);
             EXPECT_EQ(e.SoundID, -1);
             // Marker1 holds, for each region, its UID, a bar and its units, closed by the byte
             // A4. The entry is closed even when it is the last.
             EXPECT_EQ(e.Marker1, "12|2&Lancers\xA4");
         }},
        {"reinforcements in six regions",
         [](TGameEvents& l) {
             l.MakeRenforcementEvent({1, 2, 3, 4, 5, 6}, {"a", "b", "c", "d", "e", "f"});
         },
         [](const TGameEvent& e) {
             EXPECT_EQ(e.RegionUID, -1);
             // The sound grows with the number of regions: none for one, the first reinforcement
             // sound for six, the second for fifteen.
             EXPECT_EQ(e.SoundID, 21);
         }},
        {"reinforcements in fifteen regions",
         [](TGameEvents& l) {
             // The round brackets matter: they make fifteen elements of value 1, where braces
             // would make the two elements 15 and 1.
             l.MakeRenforcementEvent(std::vector<int32_t>(15, 1), std::vector<std::string>(15));
         },
         [](const TGameEvent& e) { EXPECT_EQ(e.SoundID, 22); }},
        {"eco impact of war supplies only",
         [](TGameEvents& l) { l.MakeEcoImpactEvent("Mill", 0, 0, 5, 3, 2); },
         [](const TGameEvent& e) {
             // The kind follows from which amounts are not zero: 110 for none, 112 for war
             // supplies alone, 115 for ammunition and war supplies together.
             EXPECT_EQ(e.Kind, 112);
             EXPECT_EQ(e.Extra1, 3);
         }},
        {"eco impact of nothing", [](TGameEvents& l) { l.MakeEcoImpactEvent("", 0, 0, 0, 0, 2); },
         [](const TGameEvent& e) { EXPECT_EQ(e.Kind, 110); }},
        {"eco impact of ammunition and war supplies",
         [](TGameEvents& l) { l.MakeEcoImpactEvent("", 0, 1, 1, 0, 2); },
         [](const TGameEvent& e) { EXPECT_EQ(e.Kind, 115); }},
        {"plain text of category 9",
         [](TGameEvents& l) { l.MakeTextEvent("strX", 4, 9, "m1", "", "", "m4"); },
         [](const TGameEvent& e) {
             // The category chooses the kind of a plain text: 9 gives 191 here, 6 gives 197 in the
             // next case.
             EXPECT_EQ(e.Kind, 191);
             EXPECT_EQ(e.Detail, "strX");
             EXPECT_EQ(e.Marker4, "m4");
         }},
        {"plain text of category 6",
         [](TGameEvents& l) { l.MakeTextEvent("strX", 4, 6, "", "", "", ""); },
         [](const TGameEvent& e) { EXPECT_EQ(e.Kind, 197); }},
        {"siege values", [](TGameEvents& l) { l.MakeSiegeEvent(42, "Ram", "Keep", 3, 20, 40, 30); },
         [](const TGameEvent& e) {
             EXPECT_EQ(e.Kind, 42);
             // The last two arguments are stored crosswise: 20, 40, 30 become Value2 20, Value4 40
             // and Value3 30.
             EXPECT_EQ(e.Value2, 20);
             EXPECT_EQ(e.Value3, 30);
             EXPECT_EQ(e.Value4, 40);
         }},
        {"morale loss, level 2",
         [](TGameEvents& l) { l.MakeMoraleObjEvent("A", "B", 1, false, 2); },
         [](const TGameEvent& e) { EXPECT_EQ(e.Kind, 102); }},
        {"air battle, intercepting a support mission",
         [](TGameEvents& l) { l.MakeAirBattleEvent(1, 2, 3, "air", 1, true, 4, 5); },
         [](const TGameEvent& e) {
             EXPECT_EQ(e.Kind, 203);
             EXPECT_EQ(e.Detail, "air");
         }},
        {"crisis planning without region",
         [](TGameEvents& l) { l.MakeCrisisThirdPartyPlanningEvent(8, 9, 2); },
         [](const TGameEvent& e) {
             EXPECT_EQ(e.Kind, 222);
             EXPECT_EQ(e.RegionUID, -1);
             EXPECT_EQ(e.Value2, 9);
             EXPECT_EQ(e.Value3, 2);
         }},
        {"promotion with seniority",
         [](TGameEvents& l) {
             TLeaderRecord r{"Ulgan", 55, "KSH", 4, 3, 2, 1, 6, true, true};
             l.MakeLeaderSeniorityGainPromEvent(r, 3);
         },
         [](const TGameEvent& e) {
             EXPECT_EQ(e.Kind, 97);
             EXPECT_EQ(e.Value2, 55);
             // Name3 packs the faction tag, the record's five numbers in their order and last the
             // maker's second argument, here 3.
             EXPECT_EQ(e.Name3, "KSH&4&3&2&1&6&3");
             EXPECT_EQ(e.DisplayType, 1);
         }},
        {"resources sold", [](TGameEvents& l) { l.MakeResourcesSoldEvent(3, 7, 100, 250); },
         [](const TGameEvent& e) {
             EXPECT_EQ(e.Kind, 164);
             // The goods and the amount do not follow the order of the arguments: 7 goes to
             // Value3, 100 to Value2 and 250 to Value4.
             EXPECT_EQ(e.Value3, 7);
             EXPECT_EQ(e.Value2, 100);
             EXPECT_EQ(e.Value4, 250);
             EXPECT_EQ(e.RegionUID, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case makes a count of 1 mean that the maker added exactly one event.
        TGameEvents list(1000042);
        c.make(list);
        ASSERT_EQ(list.Count(), 1);
        const TGameEvent& e = *list.Get(0);
        // Makers leave the UID at -1 and take the faction from the list they are called on.
        EXPECT_EQ(e.UID, -1);
        EXPECT_EQ(e.FactionUID, 1000042);
        c.check(e);
    }
}

TEST_F(GameEventTest, MismatchedReinforcementListsKeepAnEmptyMarker) {
    TGameEvents list(1);
    // Regions and units are paired by index, so lists of different lengths cannot be matched. The
    // event is still added, with an empty marker and a logged message.
    list.MakeRenforcementEvent({1, 2}, {"a"});
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->Marker1, "");
    EXPECT_TRUE(log.contains("TGameEvents.MakeRenforcementEvent"));
}

TEST_F(GameEventTest, VictoryMessagesKeepEmptyFieldsInPlace) {
    TGameEvents list(1);
    list.MakeTextEvent("strFirst", -1, 0, "", "", "", "");
    // The five fields are key, display type, text, picture and sound. If the empty third one were
    // skipped, Victory.png would slide into FlavorText.
    list.MakeVictoryMsgEvent("strWon|2||Victory.png|7");
    list.MakeDefeatMsgEvent("strLost|1|Sad||0");
    // Four fields or an empty text add no event, so the list ends with the plain text, one victory
    // and one defeat.
    list.MakeVictoryMsgEvent("strWon|2|four|fields");
    list.MakeVictoryMsgEvent("");
    ASSERT_EQ(list.Count(), 3);
    // Victory and defeat messages go to the front of the list, so the later one, the defeat, comes
    // first.
    const TGameEvent& defeat = *list.Get(0);
    EXPECT_EQ(defeat.Kind, 66);
    EXPECT_EQ(defeat.FlavorText, "Sad");
    EXPECT_EQ(defeat.Name1, "");
    EXPECT_EQ(defeat.SoundID, 0);
    const TGameEvent& victory = *list.Get(1);
    EXPECT_EQ(victory.Kind, 65);
    EXPECT_EQ(victory.DisplayType, 2);
    EXPECT_EQ(victory.FlavorText, "");
    EXPECT_EQ(victory.Name1, "Victory.png");
    EXPECT_EQ(victory.SoundID, 7);
    EXPECT_EQ(victory.Detail, "strWon");
}

// Names give one event each, while light losses give one event whatever their number, as 4 does
// under bombardment. Under bombardment ships come before light and light before land, and the
// first group present is the one told. An unknown cause adds nothing.
TEST_F(GameEventTest, LossRecordsByCause) {
    auto record = [](uint8_t cause, std::vector<std::string> naval, int32_t light,
                     std::vector<std::string> land) {
        TLoss l(5, "Second Tumen", 3, 17, cause);
        for (auto& n : naval) l.Names1.Add(n);
        for (auto& n : land) l.Names2.Add(n);
        l.LostLowCount = light;
        return l;
    };
    struct Case {
        const char* what;
        TLoss loss;
        std::vector<int32_t> kinds;
    } cases[] = {
        {"bombardment, ships first", record(1, {"Cog", "Hulk"}, 0, {"A", "B", "C"}), {151, 151}},
        {"bombardment, light before land", record(1, {}, 4, {"A"}), {152}},
        {"weather, land", record(0, {}, 0, {"A", "B"}), {153, 153}},
        {"forced march, land", record(5, {}, 0, {"A", "B"}), {159, 159}},
        // A forced march has no naval kind: ships and land both get told.
        {"forced march, ships and land", record(5, {"Cog"}, 0, {"A"}), {159, 159}},
        {"forced march, ships and light", record(5, {"Cog"}, 2, {}), {159, 160}},
        {"unknown cause", record(9, {"Cog"}, 2, {"A"}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGameEvents list(1);
        list.MakeLossEvents(c.loss);
        // Stops on a wrong count, as the loop uses the list's index on the expected kinds.
        ASSERT_EQ(list.Count(), static_cast<int32_t>(c.kinds.size()));
        for (int32_t i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Get(i)->Kind, c.kinds[static_cast<size_t>(i)]);
            EXPECT_EQ(list.Get(i)->Name2, "Second Tumen");
            EXPECT_EQ(list.Get(i)->Value1, 17);
            EXPECT_EQ(list.Get(i)->RegionUID, 3);
        }
    }
}

TEST_F(GameEventTest, MoveLastTo) {
    auto listOf5 = [] {
        auto l = std::make_unique<TGameEvents>(1);
        for (int i = 0; i < 5; ++i)
            l->MakeTextEvent("t" + std::to_string(i), -1, 0, "", "", "", "");
        return l;
    };
    auto titles = [](const TGameEvents& l) {
        std::string s;
        for (int i = 0; i < l.Count(); ++i) s += l.Get(i)->Title;
        return s;
    };
    auto l = listOf5();
    l->MoveLastTo(0);
    EXPECT_EQ(titles(*l), "t4t0t1t2t3");
    l = listOf5();
    l->MoveLastTo(9);
    // An index past the end is cut to the next to last place, 3 of 0 to 4, so t4 still moves ahead
    // of t3.
    EXPECT_EQ(titles(*l), "t0t1t2t4t3");
    l = listOf5();
    l->MoveLastTo(-1);
    // A negative index leaves the order alone.
    EXPECT_EQ(titles(*l), "t0t1t2t3t4");
}

TEST_F(GameEventTest, TextMessagesForAllAndForOthers) {
    TFactions factions;
    for (const char* tag : {"KSH", "ORV", "TAM", "VES"}) {
        auto def = std::make_unique<TFactionDef>();
        def->UID = FactionDefs().Count();
        def->FactionTag = tag;
        def->Name = tag;
        // The UID is copied out first, because def is null once it has been moved into the list.
        const int32_t uid = def->UID;
        FactionDefs().Add(std::move(def));
        factions.Add(TFaction::Create(&factions, uid));
    }
    for (int i = 0; i < 4; ++i) factions.Get(i)->Events.MakeTextEvent("old", -1, 0, "", "", "", "");
    TGameEvents unrelated(99);
    unrelated.MakeTextEventForAll(factions, "strAll", -1, 7, "x", "", "", "");
    // The list is just the means of the call: the events go to the factions' own lists and carry
    // those factions' UIDs, not 99.
    EXPECT_EQ(unrelated.Count(), 0);
    // The two UIDs are the factions left out, so the second and fourth get the message. The final
    // true puts it at the front, ahead of "old".
    unrelated.MakeTextEventForOthers(factions, "strOthers", -1, 7, factions.Get(0)->GetUID(),
                                     factions.Get(2)->GetUID(), "", "", "", "", true);
    for (int i = 0; i < 4; ++i) {
        const TGameEvents& ev = factions.Get(i)->Events;
        EXPECT_EQ(ev.Get(ev.Count() - 1)->Title, "strAll");
        // The condition is grouped as (i == 1 || i == 3) ? 3 : 2: old, strAll and, for those two,
        // strOthers.
        EXPECT_EQ(ev.Count(), i == 1 || i == 3 ? 3 : 2);
        EXPECT_EQ(ev.Get(0)->Title, i == 1 || i == 3 ? "strOthers" : "old");
        EXPECT_EQ(ev.Get(ev.Count() - 1)->FactionUID, factions.Get(i)->GetUID());
    }
}

TEST_F(GameEventTest, TextsAgainstTheDemoStrings) {
    // The mask has to be set before the strings are loaded, since it names the files to read.
    GlobVar().LocalStringsMask = std::string(ORB_MODULES_DIR) + "/Zyv/Settings/LocalStrings*.csv";
    LoadLocalStrings();
    for (const char* name : {"Nowhere", "Ashmere", "Tarsk Ford"}) {
        auto def = std::make_unique<TRegionDef>();
        def->UID = RegionDefs().Count();
        def->Name = name;
        RegionDefs().Add(std::move(def));
    }
    TGameEvents list(1);
    list.MakeGroupArrivedEvent("First Tumen", 2, 4);
    list.MakeStrucFinishedEvent(1, "Granary", 2);
    list.MakeLossEvent(153, 2, "Lancers", "First Tumen", 3);
    list.MakeRenforcementEvent({12, 13}, {"2&Lancers|1&Archers", "3&Guards"});
    list.MakeTextEvent("strGroupArrived", 1, 2, "", "X", "Y", "");
    TGameEvent unknown;
    unknown.Kind = 999;
    TGameEvent outOfMap;
    outOfMap.Kind = 10;
    // Three regions are defined, 0 to 2, so 3 is just past the end and its name is displayed as
    // InvalidString.
    outOfMap.RegionUID = 3;
    outOfMap.Name1 = "Scouts";
    EXPECT_EQ(list.Get(0)->GetText(), "First Tumen has arrived in Tarsk Ford.");
    EXPECT_EQ(list.Get(1)->GetText(), "The Granary in Ashmere is finished.");
    EXPECT_EQ(list.Get(2)->GetText(), "Lancers lost men to the weather at Tarsk Ford.");
    // The 3 counts unit entries over both regions, not the men or units in them, which would be 2
    // + 1 + 3.
    EXPECT_EQ(list.Get(3)->GetText(), "Reinforcement levies (3, Units)");
    EXPECT_EQ(list.Get(4)->GetText(), "X has arrived in Y.");
    EXPECT_EQ(unknown.GetText(), "Unknown event");
    EXPECT_EQ(outOfMap.GetText(), "Scouts has arrived in InvalidString.");

    std::vector<std::string> units;
    // The result counts the units alone, while the list also holds each region's UID before its
    // units and an empty last entry left by the closing separator.
    EXPECT_EQ(list.Get(3)->GetRenforcementList(units), 3);
    EXPECT_EQ(units,
              (std::vector<std::string>{"12", "2&Lancers", "1&Archers", "13", "3&Guards", ""}));
    // An event of another kind empties the list passed in, which still holds six entries from the
    // call above.
    EXPECT_EQ(list.Get(0)->GetRenforcementList(units), 0);
    EXPECT_TRUE(units.empty());
}

// The message list centres the map on an event's region: its definition's
// centre, -1 on both axes for no region or one the map lacks.
TEST_F(GameEventTest, MapPositionIsTheRegionsCentreOrMinusOne) {
    for (int32_t r = 0; r < 2; ++r) {
        auto def = std::make_unique<TRegionDef>();
        def->UID = r;
        // X and Y differ from each other and from region to region, so a swapped axis or a wrong
        // region shows.
        def->XC = 100 + r;
        def->YC = 200 + r;
        RegionDefs().Add(std::move(def));
    }
    TGameEvent e;
    const struct {
        int32_t region, x, y;
    } cases[] = {{1, 101, 201}, {0, 100, 200}, {-1, -1, -1}, {2, -1, -1}};
    for (const auto& c : cases) {
        // One event is used again for each region, so the position has to follow RegionUID at
        // every call and not be remembered.
        e.RegionUID = c.region;
        EXPECT_EQ(e.GetMapX(), c.x) << c.region;
        EXPECT_EQ(e.GetMapY(), c.y) << c.region;
    }
}
