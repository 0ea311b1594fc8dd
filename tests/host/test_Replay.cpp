// The replay file: a round trip field by field, the refusals of a bad or
// hostile file, the battles every recorder of a day keeps, and each
// recorder staying with its own faction.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "host/UHost.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Checks replays from recording to viewing: they are built in memory, turned into bytes or a file,
// read back and compared, then stepped through and opened on a starting view. sampleReplay
// supplies a replay with known values for the format tests, and ReplayGame supplies a small live
// game for the recorder tests. A replay holds an initial snapshot, BaseItem, apart from its
// numbered days, so Count and Get cover the days only. Recording needs an order: recorders are
// started, a shot is taken per day, and the files are saved at the end.
TReplay sampleReplay() {
    TReplay r(nullptr);
    r.Infos.Created = 46000.75;
    r.Infos.Turn = 7;
    r.Infos.Scenario = "The Ford of Orv";
    r.Infos.Faction = 3;
    r.Infos.ViewX = 120;
    r.Infos.ViewY = -40;
    // Fills the snapshot and the days alike, with figures that depend on the day so that a mix-up
    // between items shows.
    auto fill = [](TReplayItem& item, int32_t day) {
        item.Day = day;
        TRpRegion reg;
        reg.Region = 4;
        reg.Owner = 2;
        reg.Weather = 3;
        // The name holds a byte above 127, which has to come back unchanged.
        reg.Name = "Kelmarsh \xA7 fen";
        reg.VP = true;
        reg.Capital = true;
        reg.StructuresText = "{StrucList}\r\n4\r\n{/StrucList}";
        // Day 1 gives 10 to 17, day 2 gives 20 to 27, and the snapshot, day -1, gives -10 to -3,
        // so negative numbers are written too.
        for (int i = 0; i < 8; ++i) reg.Values[static_cast<size_t>(i)] = day * 10 + i;
        item.Regions.push_back(std::move(reg));
        // The stronger group is stored first on purpose: loading sorts by power, and the reversed
        // order makes that visible. The UIDs become 500900 and 500015.
        for (int32_t power : {900, 15}) {
            TRpGroup g;
            g.UID = 500000 + power;
            g.Name = "Grey Host " + std::to_string(power);
            g.X = 30;
            g.Y = 60;
            g.Region = 4;
            g.Portrait = "por_pike";
            g.Kind = 2;
            g.Faction = 1;
            g.InStructure = power == 15;
            g.Values = {power, 80, 70, 60, 5, 2, 3, 1, 0, 0};
            // Only texts 0 and 2 are filled, so empty entries beside filled ones must keep their
            // places.
            g.Texts[0] = "12";
            g.Texts[2] = "80";
            item.Groups.push_back(std::move(g));
        }
        // The snapshot gets no battle, which also covers an item with an empty battle list.
        if (day > 0) {
            TBattleSummary summary;
            summary.Rows[bsrTurn] = day;
            summary.Rows[bsrRegion] = 4;
            item.Battles.push_back(summary.Serialize());
        }
    };
    fill(r.BaseItem, -1);
    for (int32_t day : {1, 2}) {
        r.Items.push_back(std::make_unique<TReplayItem>(&r));
        fill(*r.Items.back(), day);
    }
    return r;
}

// A game of two regions and one person-played major faction per tag, each
// of which sees region 1.
struct ReplayGame {
    // The game is held by reference, and the factions and regions made below are owned by it. The
    // pointers kept in this struct only borrow them.
    TGameSim& game = CreateGameSim();
    std::vector<TFaction*> players;
    TRegionCmn* region = nullptr;

    explicit ReplayGame(std::initializer_list<const char*> tags) {
        game.Factions = std::make_unique<TFactions>(&game);
        game.RegionCmns = std::make_unique<TRegionCmns>(&game, 2);
        // The factions borrow the region list that the game owns, so it has to be created first.
        game.Factions->RegionCmns = game.RegionCmns.get();
        for (const char* tag : tags) {
            auto def = std::make_unique<TFactionDef>();
            // Taken from the current count, so each new definition gets the next free position as
            // its UID.
            def->UID = FactionDefs().Count();
            def->FactionTag = tag;
            def->FactionFileID = tag;
            def->IsMajor = true;
            // Kept aside because def is empty once it has been moved into the table.
            const int32_t uid = def->UID;
            FactionDefs().Add(std::move(def));
            players.push_back(game.Factions->Add(TFaction::Create(game.Factions.get(), uid)));
            // Level 0 marks a person as the player, the state the recorder tests start from.
            players.back()->SetAILevel(0);
        }
        // Of the two regions only this one gets control entries. Region 0 stays unseen by all
        // players.
        region = game.RegionCmns->Get(1);
        for (TFaction* f : players) {
            auto seen = std::make_unique<TRegionInfos>();
            seen->Region = region;
            seen->RegionUID = 1;
            seen->Faction = f;
            seen->DetectLand = 5;
            region->ControlList.push_back(std::move(seen));
        }
    }
};

}  // namespace

TEST(Replay, SaveAndLoadGiveBackEveryField) {
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    const TReplay saved = sampleReplay();
    ASSERT_TRUE(saved.Save(tmp / "Replay_ORV.rpl"));
    TReplay read(nullptr);
    ASSERT_TRUE(read.Load(tmp / "Replay_ORV.rpl"));
    EXPECT_TRUE(read.Infos.Valid);
    EXPECT_EQ(read.Infos.Created, 46000.75);
    EXPECT_EQ(read.Infos.Turn, 7);
    EXPECT_EQ(read.Infos.Scenario, "The Ford of Orv");
    EXPECT_EQ(read.Infos.Faction, 3);
    EXPECT_EQ(read.Infos.ViewX, 120);
    EXPECT_EQ(read.Infos.ViewY, -40);
    ASSERT_EQ(read.Count(), 2);
    // This is the index of the last day, not a count: two days give 1.
    EXPECT_EQ(ReplayRecorders().LastReplayDay, 1);
    // Putting the snapshot in front makes index i equal to the day number for the two recorded
    // days, which the check of the battle's turn below relies on.
    std::vector<const TReplayItem*> a{&saved.BaseItem}, b{&read.BaseItem};
    for (int i = 0; i < 2; ++i) {
        a.push_back(saved.Get(i));
        b.push_back(read.Get(i));
    }
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i]->Day, a[i]->Day);
        ASSERT_EQ(b[i]->Regions.size(), 1u);
        const TRpRegion &x = a[i]->Regions[0], &y = b[i]->Regions[0];
        EXPECT_EQ(y.Region, x.Region);
        EXPECT_EQ(y.Owner, x.Owner);
        EXPECT_EQ(y.Weather, x.Weather);
        EXPECT_EQ(y.Name, x.Name);
        EXPECT_EQ(y.VP, x.VP);
        EXPECT_EQ(y.Objective, x.Objective);
        EXPECT_EQ(y.Capital, x.Capital);
        EXPECT_EQ(y.Values, x.Values);
        EXPECT_FALSE(y.Hidden);
        ASSERT_TRUE(y.Structures);
        // The number comes from parsing the structures text, which names region 4.
        EXPECT_EQ(y.Structures->RegionUID, 4);
        // The groups come back sorted by power (an HQ or GHQ stack last).
        ASSERT_EQ(b[i]->Groups.size(), 2u);
        const TRpGroup &weak = b[i]->Groups[0], &strong = b[i]->Groups[1];
        EXPECT_EQ(weak.Values[0], 15);
        EXPECT_TRUE(weak.InStructure);
        EXPECT_EQ(strong.UID, 500900);
        EXPECT_EQ(strong.Name, "Grey Host 900");
        EXPECT_EQ(strong.X, 30);
        EXPECT_EQ(strong.Y, 60);
        EXPECT_EQ(strong.Portrait, "por_pike");
        EXPECT_EQ(strong.Kind, 2);
        EXPECT_EQ(strong.Faction, 1);
        // The saved order is strongest first and the loaded order weakest first, so position 1
        // here is compared with position 0 there.
        EXPECT_EQ(strong.Values, a[i]->Groups[0].Values);
        EXPECT_EQ(strong.Texts, a[i]->Groups[0].Texts);
        EXPECT_EQ(b[i]->Battles, a[i]->Battles);
        // A loaded replay reads each battle into a summary.
        ASSERT_EQ(b[i]->Summaries.size(), b[i]->Battles.size());
        if (i > 0) {
            EXPECT_EQ(b[i]->Summaries[0]->Rows[bsrTurn], static_cast<int32_t>(i));
            EXPECT_EQ(b[i]->Summaries[0]->Rows[bsrRegion], 4);
        }
        // Both groups stand in region 4 and differ in power and in being inside a structure. The
        // expected answer is the one of power 900, also after the sort has moved it.
        EXPECT_EQ(b[i]->GetMostEntrenched(4, true), b[i]->GetByUID(500900));
    }
    EXPECT_TRUE(log.problems().empty());
}

TEST(Replay, BadMagicOtherVersionsAndHugeLengthsAreRefused) {
    orbtest::LogCapture log;
    const std::string good = sampleReplay().ToBytes();
    TReplay r(nullptr);
    EXPECT_FALSE(r.FromBytes("XRPL" + good.substr(4), false, "x.rpl"));
    EXPECT_TRUE(log.contains("Incorrect replay file"));
    std::string version3 = good;
    // The four magic bytes come first, so byte 4 is the lowest byte of the version number.
    version3[4] = 3;
    EXPECT_TRUE(r.FromBytes(version3, true, "x.rpl"));
    // A true result is not enough to use a replay: this call returned true, yet Valid says that
    // the content was not accepted.
    EXPECT_FALSE(r.Infos.Valid);
    // The scenario text announces 2 GiB: refused before anything is made.
    std::string huge = good;
    // Magic 4, version 4, creation date 8 and turn 4 put the length of the scenario text at offset
    // 20.
    const size_t scenarioLength = 4 + 4 + 8 + 4;
    // Stored lowest byte first, FF FF FF 7F reads as 2147483647, the largest positive 32-bit
    // length.
    for (int i = 0; i < 4; ++i)
        huge[scenarioLength + static_cast<size_t>(i)] = i < 3 ? '\xFF' : '\x7F';
    EXPECT_FALSE(r.FromBytes(huge, false, "x.rpl"));
    EXPECT_TRUE(log.contains("a length beyond the file"));
    // A file cut short.
    EXPECT_FALSE(r.FromBytes(good.substr(0, good.size() - 3), false, "x.rpl"));
}

// Each region's structures are read back as the list's own reader reads
// their text, whatever its shape: the short lists without structures that
// the reader takes apart itself, and the others.
TEST(Replay, EachRegionsStructuresReadAsTheListsReaderReadsThem) {
    orbtest::LogCapture log;
    // The shapes vary line ends, indentation, a number that does not parse, a wrong or missing
    // line, letter case, an empty text and one real structure.
    const std::vector<std::string> texts = {
        "{StrucList}\r\n4\r\n{/StrucList}",
        "{StrucList}\r\n4\r\n{/StrucList}\r\n",
        "  {StrucList} \n 17 \n\t{/StrucList}\n",
        "{StrucList}\r\nx9\r\n{/StrucList}",
        "{StrucList}\r\n{Structure}\r\n{/StrucList}",
        "{StrucList}\r\n4\r\n{/Structure}",
        "{StrucList}\r\n{/StrucList}",
        "{StrucList}\r\n4\r\n\r\n{/StrucList}",
        "{strucList}\r\n4\r\n{/StrucList}",
        "",
        "{StrucList}\r\n5\r\n  {Structure}\r\n  1000031\r\n  2\r\n  1\r\n  {/Structure}\r\n"
        "{/StrucList}",
    };
    TReplay saved = sampleReplay();
    // The sample serves as a carrier only. Its own region is dropped so that record i belongs to
    // text i.
    saved.BaseItem.Regions.clear();
    for (const std::string& text : texts) {
        TRpRegion rec;
        rec.Region = 4;
        rec.StructuresText = text;
        saved.BaseItem.Regions.push_back(std::move(rec));
    }
    TReplay read(nullptr);
    ASSERT_TRUE(read.FromBytes(saved.ToBytes(), false, "x.rpl"));
    // All eleven records carry region 4, and loading must keep each of them in order without
    // merging duplicates.
    ASSERT_EQ(read.BaseItem.Regions.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        plat::TStringList lines;
        lines.SetText(texts[i]);
        // The expected value is computed by the list's own reader and not written out by hand, so
        // this test stays valid if that reader changes, as long as the replay follows it.
        TStructures expected(4);
        expected.UnSerialize(lines);
        const TRpRegion& rec = read.BaseItem.Regions[i];
        // The raw text is kept beside the parsed list, byte for byte, odd spacing included.
        EXPECT_EQ(rec.StructuresText, texts[i]);
        ASSERT_TRUE(rec.Structures);
        EXPECT_EQ(rec.Structures->RegionUID, expected.RegionUID);
        EXPECT_EQ(rec.Structures->Count(), expected.Count());
    }
}

// A file's days are made from its bytes when first asked for: a second
// file read into the same replay replaces them, days never asked for are
// written back as read, and an emptied replay has none.
TEST(Replay, TheDaysOfAFileReadFollowTheFileLastRead) {
    orbtest::LogCapture log;
    const std::string first = sampleReplay().ToBytes();
    TReplay other = sampleReplay();
    // Get counts from 0, so this alters the second day, whose owner was 2 in the first file.
    other.Get(1)->Regions[0].Owner = 9;
    other.Items.push_back(std::make_unique<TReplayItem>(&other));
    other.Items.back()->Day = 3;
    const std::string second = other.ToBytes();
    TReplay read(nullptr);
    ASSERT_TRUE(read.FromBytes(first, false, "a.rpl"));
    ASSERT_EQ(read.Count(), 2);
    // Asking for the day here makes it from the first file, so the second read has something
    // outdated to replace.
    EXPECT_EQ(read.Get(1)->Regions[0].Owner, 2);
    ASSERT_TRUE(read.FromBytes(second, false, "b.rpl"));
    // Compared before any day of the second file is asked for, so the days are written while still
    // unmade.
    EXPECT_EQ(read.ToBytes(), second);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Get(1)->Regions[0].Owner, 9);
    EXPECT_EQ(read.Get(2)->Day, 3);
    // A day made on demand must point to the replay that read it, not to the one that wrote the
    // bytes.
    EXPECT_EQ(read.Get(2)->Replay, &read);
    EXPECT_EQ(ReplayRecorders().LastReplayDay, 2);
    read.Clear();
    EXPECT_EQ(read.Count(), 0);
    // An index outside the days gives null, so callers have to test the result.
    EXPECT_EQ(read.Get(0), nullptr);
    EXPECT_TRUE(log.problems().empty());
}

// A file cut anywhere leaves no half-read day behind, and a count that the
// bytes left could not hold is refused before a list is made for it.
TEST(Replay, AFileThatDoesNotReadWholeLeavesNothingRead) {
    orbtest::LogCapture log;
    const std::string good = sampleReplay().ToBytes();
    // The cuts fall three bytes before the end, at half and at a quarter, so reading stops at
    // different depths of the data.
    for (size_t cut : {good.size() - 3, good.size() / 2, good.size() / 4}) {
        TReplay r(nullptr);
        EXPECT_FALSE(r.FromBytes(good.substr(0, cut), false, "x.rpl"));
        EXPECT_EQ(r.Count(), 0);
        // The snapshot is emptied as well, although its part of the file may have been complete
        // before the cut.
        EXPECT_TRUE(r.BaseItem.Regions.empty());
        EXPECT_TRUE(r.BaseItem.Groups.empty());
    }
    // The initial snapshot announces 100,000 regions in a file of a few
    // hundred bytes.
    // Magic, version, date, turn, the scenario's text (15 bytes), faction,
    // view, 10 spare numbers and 10 empty texts, the day count; then the
    // snapshot's day, 10 spare numbers and 10 empty texts.
    const size_t header = 4 + 4 + 8 + 4 + (4 + 15) + 4 + 8 + 40 + 40 + 4 + 4 + 40 + 40;
    std::string many = good;
    const int32_t n = 100000;
    // Copied byte by byte because offset 219 is not aligned for a 32-bit number.
    std::memcpy(&many[header], &n, 4);
    TReplay r(nullptr);
    EXPECT_FALSE(r.FromBytes(many, false, "x.rpl"));
    EXPECT_TRUE(log.contains("a length beyond the file: 100000"));
    EXPECT_TRUE(r.BaseItem.Regions.empty());
}

// Both battles lie in the same region and differ by the faction UID they are addressed to. Each
// recorder must pick its own, and the first shot must not use up what the second still needs.
TEST(Replay, EveryRecorderOfADayKeepsItsBattles) {
    orbtest::LogCapture log;
    ReplayGame g({"ORV", "KEL"});
    const std::vector<TFaction*>& humans = g.players;
    for (TFaction* f : humans)
        g.region->BattleItems.push_back({f->GetUID(), 0, "battle seen by " + f->GetName()});
    TReplay replay(nullptr);
    TReplayItem first(&replay), second(&replay);
    first.TakeShot(3, *humans[0]);
    second.TakeShot(3, *humans[1]);
    ASSERT_EQ(first.Battles.size(), 1u);
    ASSERT_EQ(second.Battles.size(), 1u);
    EXPECT_EQ(first.Battles[0], "battle seen by " + humans[0]->GetName());
    EXPECT_EQ(second.Battles[0], "battle seen by " + humans[1]->GetName());
    // Region 0 is seen by nobody: a record without groups or battles.
    EXPECT_TRUE(first.Regions[0].Hidden);
    EXPECT_FALSE(first.Regions[1].Hidden);
}

// Guards the link between recorder and faction. If recorders were matched by position among the
// human players, the departure of the first one on day 4 would shift the other two and mix their
// battles.
TEST(Replay, EachPlayersFileHoldsItsOwnViewAfterAnotherDropsOutMidTurn) {
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    // Set before the recorders are started.
    Settings().inoReplay = true;
    ReplayGame g({"ORV", "KEL", "TAM"});
    const std::vector<TFaction*>& players = g.players;
    TRegionCmn* region = g.region;
    THost& host = CreateHost(g.game);
    StartReplayRecorders(host);
    for (int32_t day = 1; day <= 6; ++day) {
        // The first player leaves the game after day 3: the computer
        // takes its faction over.
        if (day == 4) players[0]->SetAILevel(2);
        for (TFaction* f : players)
            region->BattleItems.push_back({f->GetUID(), 0, f->GetTag() + " fought"});
        TakeReplayShots(host, day);
        // Battles belong to one day. Left in place, day 2 would offer two entries per player, and
        // the check for exactly one would fail.
        region->BattleItems.clear();
    }
    SaveReplayRecorders(host, tmp.path());
    // Only the two players who stayed are checked, and their files must cover all six days without
    // a gap.
    for (TFaction* f : {players[1], players[2]}) {
        TReplay replay(nullptr);
        ASSERT_TRUE(replay.Load(tmp / ("Replay_" + f->GetTag() + ".rpl"))) << f->GetTag();
        ASSERT_EQ(replay.Count(), 6) << f->GetTag();
        for (int32_t d = 0; d < replay.Count(); ++d) {
            const TReplayItem* item = replay.Get(d);
            ASSERT_EQ(item->Battles.size(), 1u) << f->GetTag() << " day " << d + 1;
            EXPECT_EQ(item->Battles[0], f->GetTag() + " fought") << "day " << d + 1;
        }
    }
}

TEST(Replay, TheButtonsStepTheDayShownWithinTheReplay) {
    orbtest::FreshProcess fresh;
    TGameSim& game = CreateGameSim();
    TReplay shown(nullptr);
    // Three days, 0 to 2, so the day shown can range from -1, before the first, to 3, after the
    // last.
    for (int32_t day = 0; day < 3; ++day) {
        shown.Items.push_back(std::make_unique<TReplayItem>(&shown));
        shown.Items.back()->Day = day;
    }
    struct Case {
        const char* name;
        const TReplay* replay;
        int32_t button;
        int32_t dayBefore, dayAfter;
        int32_t playAfter;
    };
    const Case cases[] = {
        {"the last day", &shown, 0, 0, 2, 0},
        {"the first day", &shown, 1, 2, 0, 0},
        {"previous on day 0", &shown, 5, 0, -1, 0},
        {"previous again stays", &shown, 5, -1, -1, 0},
        {"next up to the last day + 1", &shown, 2, 2, 3, 0},
        {"next stops there", &shown, 2, 3, 3, 0},
        {"play", &shown, 4, 1, 1, 1},
        {"play backward", &shown, 6, 1, 1, 2},
        {"pause", &shown, 3, 1, 1, 0},
        {"no replay shown", nullptr, 0, 1, 1, 0},
    };
    // The rows run in order on one game, and only the day is reset between them. ReplayPlay
    // carries over, so the pause row starts from the 2 left by playing backward and has to bring
    // it to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.ReplayDay = c.dayBefore;
        // Without a replay the call must leave the day alone, as the last row shows with 1 before
        // and after.
        OnReplayButton(game, c.replay, c.button);
        EXPECT_EQ(game.ReplayDay, c.dayAfter);
        EXPECT_EQ(game.ReplayPlay, c.playAfter);
    }
}

// A replay opens where its header says; a header that recorded no view
// (0,0) opens on the replay faction's capital in the initial snapshot, else
// on its first region there; a recorded region the map lacks is passed over.
TEST(Replay, AReplayOpensOnItsRecordedViewElseOnItsFactionsCapital) {
    orbtest::FreshProcess fresh;
    constexpr int32_t faction = 7, other = 5;
    // Each region's centre is derived from its UID, so the result tells which region was chosen:
    // region 2 lies at 102, 202.
    for (int32_t r = 0; r < 3; ++r) {
        auto def = std::make_unique<TRegionDef>();
        def->UID = r;
        def->XC = 100 + r;
        def->YC = 200 + r;
        RegionDefs().Add(std::move(def));
    }
    struct Region {
        int32_t uid, owner;
        bool capital;
    };
    struct Case {
        const char* name;
        int32_t viewX, viewY;
        std::vector<Region> regions;
        bool found;
        int32_t x, y;
    };
    // In the first row region 2 would give 102, 202, so 70, 90 shows that the recorded view wins.
    // In the capital row, 9 has no definition, 0 is held but no capital and 1 is another faction's
    // capital, which leaves 2. Without a capital, region 0 gives 100, 200.
    const Case cases[] = {
        {"the recorded view", 70, 90, {{2, faction, true}}, true, 70, 90},
        {"the capital",
         0,
         0,
         {{9, faction, true}, {0, faction, false}, {1, other, true}, {2, faction, true}},
         true,
         102,
         202},
        {"the first region held", 0, 0, {{1, other, true}, {0, faction, false}}, true, 100, 200},
        {"nothing held", 0, 0, {{1, other, true}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TReplay replay(nullptr);
        replay.Infos.Faction = faction;
        replay.Infos.ViewX = c.viewX;
        replay.Infos.ViewY = c.viewY;
        for (const Region& r : c.regions) {
            TRpRegion rec;
            rec.Region = r.uid;
            rec.Owner = r.owner;
            rec.Capital = r.capital;
            replay.BaseItem.Regions.push_back(std::move(rec));
        }
        int32_t x = 0, y = 0;
        EXPECT_EQ(ReplayStartView(replay, x, y), c.found);
        // Coordinates are compared only when a view was found, so nothing is promised about x and
        // y after a false result.
        if (c.found) {
            EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y));
        }
    }
}
