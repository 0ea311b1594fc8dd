// The debug console's command lines, over the demo game: the caption each
// leaves, the value it sets, the message box it shows; and what the next
// hosted turn makes of the values left pending.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "DemoHostGame.h"
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UMediaService.h"
#include "game/RecordingFront.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UResearchDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "platform/Dialogs.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Gives 0 when no research definitions are loaded, so callers can subtract or loop without a null
// check. Research UIDs run below this count.
int32_t researchCount() {
    return ResearchDefsOrNull() ? ResearchDefsOrNull()->Count() : 0;
}

// The first of a month whose turn lies beyond the one given.
std::string dateAfter(int32_t turn) {
    // Walks month by month through a hundred years from YearFirstTurn() and stops at the first
    // date whose turn is strictly greater than the one given. A date falling on that very turn is
    // passed over.
    for (int32_t year = YearFirstTurn(); year < YearFirstTurn() + 100; ++year)
        for (int32_t month = 1; month <= 12; ++month) {
            char text[32];
            // The zero padding matters: the console refuses a date such as 1702/3/1, so March has
            // to be written 03.
            std::snprintf(text, sizeof text, "%04d/%02d/01", year, month);
            if (DateToTurn(text) > turn) return text;
        }
    // An empty string means that no month in the range lies beyond the turn. The callers convert
    // the result with DateToTurn and compare it with what the console set.
    return {};
}

// Kept at namespace scope because recordSound is a free function with no object to write to. It
// outlives a single test, so a test that reads it clears it first.
std::vector<int32_t> soundsPlayed;
void recordSound(int32_t index) {
    soundsPlayed.push_back(index);
}

// Console() and the dialog record are shared by the whole process, so the fixture empties them
// before a test and resets the console again afterwards. The members are initialised before the
// constructor's body runs, which means the demo game already exists when the console is reset.
class ConsoleCommands : public ::testing::Test {
protected:
    ConsoleCommands() {
        Console().Reset();
        plat::HeadlessDialogs().ClearShown();
        Console().ShowWindow();
    }
    ~ConsoleCommands() override { Console().Reset(); }
    // The tag must belong to a faction of the game now loaded. The check is an EXPECT because a
    // gtest ASSERT needs a function that returns void. Tests that host a turn look the faction up
    // again afterwards instead of keeping this reference.
    TFaction& faction(const char* tag) {
        TFaction* f = game.FindFactionByTag(tag);
        EXPECT_NE(f, nullptr) << tag;
        return *f;
    }
    // A reference to the live record: it grows as commands show boxes and empties on ClearShown.
    const std::vector<std::string>& boxes() const { return plat::HeadlessDialogs().Shown(); }

    // Must stay ahead of game, whose initialiser calls into it.
    orbtest::DemoHostGame g;
    TGameSim& game = g.game();
    TConsole& console = Console();
};

// One row of the command table: the line typed, the exact caption expected after it, and a
// predicate on the state it leaves.
struct TCommandCase {
    std::string Line;
    std::string Caption;  // empty: the caption stays "Console"
    // Evaluated after the command has run. Row lambdas that need more than the console and the
    // game capture it by reference, so they see the values as they are then.
    std::function<bool(const TConsole&, const TGameSim&)> Value;
};

// The rows run in order on one console and build on each other. HARBOR checks that DYNGX2's mode
// has ended, and the refused TECH rows expect the caption left by the second FORCEEVENT, so moving
// or removing a row changes what later ones must expect.
TEST_F(ConsoleCommands, EachCommandLeavesItsCaptionAndValue) {
    const int32_t lastTech = researchCount() - 1;
    // TECH 1 must be valid and lastTech + 1 must be the first UID out of range. With 10
    // definitions lastTech is 9, and TECH 10 is refused.
    ASSERT_GT(lastTech, 1);
    const std::string techName = ResearchDefsOrNull()->Get(1)->Name;
    const std::string date = dateAfter(game.Turn);
    const int32_t forced = DateToTurn(date);
    ASSERT_GT(forced, 1);
    // A reference, not a copy, so that the rows read the settings after their command has changed
    // them.
    const TSettings& s = Settings();
    const std::vector<TCommandCase> cases = {
        {"RgnCoo", "Editing Region Coordinate 0(Use 2-4-6-8 on NUMPAD)",
         [](const TConsole&, const TGameSim&) { return GetRegionCooEditIndex() == 0; }},
        {"rgncoo 3", "Editing Region Coordinate 0(Use 2-4-6-8 on NUMPAD)",
         [](const TConsole&, const TGameSim&) { return GetRegionCooEditIndex() == 0; }},
        {"RGNCOO3", "Editing Region Coordinate 3(Use 2-4-6-8 on NUMPAD)",
         [](const TConsole&, const TGameSim&) {
             // The index counts when it is joined to the keyword: RGNCOO3 gives 3, while "rgncoo
             // 3" in the row before gave 0.
             return GetRegionCooEditIndex() == 3 && !IsDoodadEditing();
         }},
        {"DOODAD5", "Editing Doodad of index 5",
         [](const TConsole&, const TGameSim&) {
             // Starting one edit mode ends the other: the region coordinate edit begun by the
             // previous row must be off now.
             return GetDoodadEditIndex() == 5 && !IsRegionCooEditing();
         }},
        {"DYNGX2", "Editing Dyn Graphics 2 (Use 2-4-6-8 on NUMPAD)",
         [](const TConsole& c, const TGameSim&) {
             // The status text repeats the caption for as long as the mode lasts; STOP empties it
             // further down.
             return GetDynGxEditIndex() == 2 && c.DynGxStatus == c.Caption;
         }},
        {"HARBOR", "Rotating Harbors (Use 0-3 on NUMPAD)",
         [](const TConsole& c, const TGameSim&) { return c.HarborEdit && !IsDynGxEditing(); }},
        {"REGIONSPRITE", "Regional Sprite Edition is ON",
         [](const TConsole& c, const TGameSim&) { return c.RegionSpriteEdit && !c.HarborEdit; }},
        {"STOP", "Console",
         [](const TConsole& c, const TGameSim&) {
             return !c.RegionSpriteEdit && c.DynGxStatus.empty() && !IsRegionCooEditing();
         }},
        {"AUTOTURN 5", "Set AutoTurn to a value",
         [&](const TConsole&, const TGameSim&) {
             // One command sets both the standing setting and the count of turns still to run.
             return s.aiAutoTurn == 5 && s.AutoTurnsLeft == 5;
         }},
        {"AIFLUSH ONLY", "Set AI Flush on Calc to ON",
         [&](const TConsole&, const TGameSim&) { return s.aiFlushOnCalc; }},
        {"AIFLUSH OFF", "Set AI Flush on Calc to OFF",
         [&](const TConsole&, const TGameSim&) { return !s.aiFlushOnCalc; }},
        {"ForceDateTo " + date,
         "Date forced to: " + date + ", = turn number " + std::to_string(forced),
         [&](const TConsole&, const TGameSim& gm) {
             // The date moves the current turn at once and is also remembered in ForcedTurn. The
             // two refused dates that follow must leave this value as it is.
             return gm.Turn == forced && gm.ForcedTurn == forced;
         }},
        // A short or unreadable date moves nothing.
        {"FORCEDATETO 1702/3/1", "Date not understood: 1702/3/1 (YYYY/MM/DD)",
         [&](const TConsole&, const TGameSim& gm) { return gm.ForcedTurn == forced; }},
        {"FORCEDATETO", "Date not understood:  (YYYY/MM/DD)",
         [&](const TConsole&, const TGameSim& gm) { return gm.ForcedTurn == forced; }},
        {"FORCEEVENT", "Forcing FORCEEVENT Num Forced: 1",
         [](const TConsole& c, const TGameSim&) {
             // Without an argument the keyword itself is taken as the event's name, hence the odd
             // caption. The next row adds a second name, turned to capitals, and the count goes to
             // 2.
             return c.ForcedEvents == std::vector<std::string>{"FORCEEVENT"};
         }},
        {"forceevent EvtSpring", "Forcing EVTSPRING Num Forced: 2",
         [](const TConsole& c, const TGameSim&) { return c.ForcedEvents.back() == "EVTSPRING"; }},
        {"TECH 0", "Forcing EVTSPRING Num Forced: 2",
         [](const TConsole& c, const TGameSim&) { return c.ConsoleTechQueue.empty(); }},
        {"TECH " + std::to_string(lastTech + 1), "Forcing EVTSPRING Num Forced: 2",
         [](const TConsole& c, const TGameSim&) { return c.ConsoleTechQueue.empty(); }},
        // Two keywords: the earlier in dispatch order runs, on its own
        // argument rule (here a research UID that is no number).
        {"TECH NORETREAT 5", "Forcing EVTSPRING Num Forced: 2",
         [](const TConsole& c, const TGameSim&) {
             // NoRetreatRound still at -1 shows that the second keyword on the line did not run.
             return c.ConsoleTechQueue.empty() && c.NoRetreatRound == -1;
         }},
        {"TECH 1", "Tech " + techName + " will be discovered next turn.",
         [](const TConsole& c, const TGameSim&) {
             return c.ConsoleTechQueue == std::vector<int32_t>{1};
         }},
        {"NORETREAT 3", "No Retreat before Round 4",
         [](const TConsole& c, const TGameSim&) { return c.NoRetreatRound == 3; }},
        {"SWITCHFACTION orv", "Switching next turn to faction " + faction("ORV").GetName(),
         [&](const TConsole& c, const TGameSim&) {
             // The faction is held by UID until the next turn; CHANGEFACTION, in the last row,
             // swaps the player's faction immediately.
             return c.ConsoleSwitchFaction == faction("ORV").GetUID();
         }},
        {"SPEEDHOSTING 2", "Speed hosting 2",
         [](const TConsole& c, const TGameSim&) { return c.SpeedHosting == 2; }},
        {"RNDMAPJUMP 7", "Random map jump 7",
         [](const TConsole& c, const TGameSim&) { return c.RandomMapJumps == 7; }},
        {"RESETMILITANCY 40", "Militancy will be reset to 40",
         [&](const TConsole&, const TGameSim&) { return s.twkMilitancyResetTo == 40; }},
        {"CLEANUPLOYALTY", "Clean up loyalty Active",
         [](const TConsole&, const TGameSim& gm) { return gm.RegionCmns->CleanUpLoyalty; }},
        {"CLEANUPLOYALTY", "Clean up loyalty Disabled",
         [](const TConsole&, const TGameSim& gm) { return !gm.RegionCmns->CleanUpLoyalty; }},
        {"TESTSOUND 3", "Testing Sound (as an index) 3",
         [](const TConsole&, const TGameSim&) { return soundsPlayed == std::vector<int32_t>{3}; }},
        {"QUITREPLAY", "Quitting Replay ",
         [](const TConsole& c, const TGameSim&) { return c.IsWindowVisible(); }},
        {"CHANGEFACTION ORV",
         "Instant change of faction to " + faction("ORV").GetName() + " (don't host!)",
         [&](const TConsole&, const TGameSim& gm) { return gm.PlayerFaction == &faction("ORV"); }},
    };
    soundsPlayed.clear();
    // Installed before the loop so that TESTSOUND's index lands in soundsPlayed, where its row
    // looks for it.
    MediaService().PlaySoundByIndex = recordSound;
    for (const TCommandCase& c : cases) {
        // True means that the keyword was recognised, not that the argument was accepted: TECH 0
        // returns true and queues nothing. A line without a known keyword, such as HELLO below,
        // returns false.
        EXPECT_TRUE(console.ExecuteCommand(c.Line)) << c.Line;
        EXPECT_EQ(console.Caption, c.Caption) << c.Line;
        EXPECT_TRUE(c.Value(console, game)) << c.Line;
    }
    // The refusals in this table answer through the caption or not at all, never through a message
    // box.
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(console.ExecuteCommand("HELLO"));
}

TEST_F(ConsoleCommands, RefusedArgumentsShowTheirMessageAndChangeNothing) {
    // Region arguments are examined under simple exploration; with 0 here the REVEALTI rows would
    // get the message checked at the end of this test.
    Settings().rulExploration = 1;
    // Valid indices end at Count() - 1, so the count itself is the smallest index that is too
    // large.
    const int32_t regions = RegionDefs().Count();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SWITCHFACTION XYZ", "Sorry no faction found with tag XYZ"},
        {"CHANGEFACTION XYZ", "Sorry no faction found with tag XYZ"},
        {"REVEALTI " + std::to_string(regions),
         "The specified region is unknown " + std::to_string(regions)},
        {"REVEALTI -2", "The specified region is unknown -2"},
        {"DIPLOADD KSH XYZ 3", "Sorry no faction found with tag XYZ"},
        {"DIPLOADD KSH ORV 0", "Sorry this diplomacy item is not recognized0"},
        {"DIPLOADD KSH ORV 999", "Sorry this diplomacy item is not recognized999"},
    };
    TFaction* player = game.PlayerFaction;
    for (const auto& [line, box] : cases) {
        // Cleared for each row so that the comparison proves exactly one box per refused command.
        plat::HeadlessDialogs().ClearShown();
        EXPECT_TRUE(console.ExecuteCommand(line)) << line;
        EXPECT_EQ(boxes(), std::vector<std::string>{box}) << line;
    }
    // A refusal by message box leaves the caption alone, and nothing may have been queued by any
    // of the rows.
    EXPECT_EQ(console.Caption, "Console");
    EXPECT_EQ(console.ConsoleSwitchFaction, -1);
    // Pending nothing is -1 here, because 0 is a real request that means all regions.
    EXPECT_EQ(console.ConsoleRevealRegion, -1);
    EXPECT_TRUE(console.QueuedDiplomacy.empty());
    EXPECT_EQ(game.PlayerFaction, player);

    plat::HeadlessDialogs().ClearShown();
    // Region 0 is a valid argument, so the refusal that follows comes from the exploration mode
    // alone.
    Settings().rulExploration = 0;
    EXPECT_TRUE(console.ExecuteCommand("REVEALTI 0"));
    EXPECT_EQ(boxes(),
              std::vector<std::string>{"ApplyRevealTI only handle simple exploration mode."});
}

// A region argument that is no number would read as 0, which reveals every
// region: only the caption answers it.
TEST_F(ConsoleCommands, ARevealOfAWordThatIsNoNumberRevealsNothing) {
    Settings().rulExploration = 1;
    TFaction& orv = faction("ORV");
    // Adds one for each region ORV has explored. A reveal of everything would raise this to the
    // full region count.
    const auto explored = [&] {
        int32_t n = 0;
        for (int32_t r = 0; r < RegionDefs().Count(); ++r) n += orv.IsRegionExplored(r);
        return n;
    };
    const int32_t before = explored();
    // If ORV already knew every region, a mistaken reveal could not be noticed.
    ASSERT_LT(before, RegionDefs().Count());
    // The console reads its lines in capitals.
    for (const std::string arg : {"ABC", "3X", "REVEALTI"}) {
        // The last case sends the bare keyword. It then stands as its own argument, so the caption
        // names REVEALTI as the unknown region. The "3X" case shows that a leading digit is not
        // enough to be read as region 3.
        const std::string line = arg == "REVEALTI" ? arg : "revealti " + arg;
        EXPECT_TRUE(console.ExecuteCommand(line)) << line;
        EXPECT_EQ(console.Caption, "The specified region is unknown " + arg) << line;
        EXPECT_EQ(console.ConsoleRevealRegion, -1) << line;
    }
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(explored(), before);
}

TEST_F(ConsoleCommands, TheEditBoxEchoesClearsHelpsAndQuits) {
    console.EnterLine("?");
    // One banner, 29 help lines and the echoed "?" make 31. The echo comes after the output of its
    // command, which is why it is the last entry.
    ASSERT_EQ(console.Output.size(), 1u + 29u + 1u);
    EXPECT_EQ(console.Output[0], TConsole::Banner);
    EXPECT_EQ(console.Output[2], "Quit : Quit the Console");
    EXPECT_EQ(console.Output.back(), "?");
    console.EnterLine("what now");
    // For an unknown line the answer, not the echo, ends the output.
    EXPECT_EQ(console.Output.back(), "Unknown Command");
    console.EnterLine(" Clear");
    // The leading space does not hinder the match, yet the echo keeps it. Clearing happens before
    // the echo, so that one line is left.
    EXPECT_EQ(console.Output, std::vector<std::string>{" Clear"});
    console.EnterLine("stop");
    EXPECT_EQ(console.Output.back(), "stop");
    // QUIT in any case hides the window and is not echoed; QUITREPLAY is
    // no QUIT.
    console.EnterLine("QuitReplay");
    EXPECT_TRUE(console.IsWindowVisible());
    console.EnterLine(" qUiT ");
    EXPECT_FALSE(console.IsWindowVisible());
    // The last entry is still the line before the quit, which shows that " qUiT " added nothing.
    EXPECT_EQ(console.Output.back(), "QuitReplay");

    // Either console key in the window hides it, is swallowed and
    // remembered: the backquote that opened it closes it too.
    for (int32_t consoleKey : {222, 192}) {
        // Both the window and the flag are put back for each key; otherwise the second key would
        // pass on what the first one left.
        console.ShowWindow();
        console.JustClosed = false;
        // FormKeyDown takes the key by reference and sets it to 0 to swallow it, so it gets a copy
        // to change.
        int32_t key = consoleKey;
        console.FormKeyDown(key);
        EXPECT_EQ(key, 0) << consoleKey;
        EXPECT_FALSE(console.IsWindowVisible()) << consoleKey;
        EXPECT_TRUE(console.JustClosed) << consoleKey;
    }
    // Other keys are the console's own.
    console.ShowWindow();
    int32_t key = 'A';
    console.FormKeyDown(key);
    EXPECT_EQ(key, 'A');
    EXPECT_TRUE(console.IsWindowVisible());
}

TEST_F(ConsoleCommands, RevealZeroShowsEveryRegionToEveryFactionNow) {
    Settings().rulExploration = 1;
    const int32_t regions = RegionDefs().Count();
    // Three characters are written whatever the number of regions, and the assertion below
    // confirms that the last region reads as unexplored. The reveal therefore has to cover regions
    // this text does not.
    for (int32_t i = 0; i < game.Factions->Count(); ++i)
        game.Factions->Get(i)->SetText(ftExploration, std::string(3, '0'));
    ASSERT_FALSE(faction("ORV").IsRegionExplored(regions - 1));
    EXPECT_TRUE(console.ExecuteCommand("REVEALTI 0"));
    EXPECT_EQ(console.Caption, "Revealing this region (0 = all) ");
    // The reveal has already been applied, but the request also stays pending for the next hosted
    // turn.
    EXPECT_EQ(console.ConsoleRevealRegion, 0);
    for (int32_t i = 0; i < game.Factions->Count(); ++i)
        for (int32_t r = 0; r < regions; ++r)
            EXPECT_TRUE(game.Factions->Get(i)->IsRegionExplored(r)) << i << " " << r;

    // Darkens the map again, since after the full reveal a reveal of region 2 alone would change
    // nothing visible.
    for (int32_t i = 0; i < game.Factions->Count(); ++i)
        game.Factions->Get(i)->SetText(ftExploration, std::string(3, '0'));
    EXPECT_TRUE(console.ExecuteCommand("REVEALTI 2"));
    EXPECT_TRUE(faction("KSH").IsRegionExplored(2));
    // Region 1 staying dark separates a reveal of one region from a reveal of all.
    EXPECT_FALSE(faction("KSH").IsRegionExplored(1));
}

TEST_F(ConsoleCommands, AQueuedEntryIsCreatedUnlessItOrItsMirrorExists) {
    const TDiplomacyDefList& defs = *GameDB().DiplomacyDefs;
    // The test uses options 7 and 8, so there must be at least nine definitions.
    ASSERT_GT(defs.Count(), 8);
    TFaction& ksh = faction("KSH");
    TFaction& orv = faction("ORV");
    TDiploObjectList& list = *game.DiploObjects;
    // The demo's option 7 between the two is already there the other way.
    TDiploObjectStruc mirror;
    // Fills the whole structure first; the assignments below then override four fields, and in the
    // other order they could be lost.
    InitDiploObjectStruc(mirror);
    mirror.SenderUID = orv.GetUID();
    mirror.ReceiverUID = ksh.GetUID();
    mirror.OptionUID = 7;
    mirror.State = dsInEffect;
    // Added only if neither direction exists, so that the pair holds option 7 in one direction and
    // no second entry is made.
    if (!list.FetchDiploObjectUniDir(&orv, &ksh, 7) && !list.FetchDiploObjectUniDir(&ksh, &orv, 7))
        list.AddByStruc(mirror);
    // Option 8 must be absent both ways, or the queued entry would be skipped and the count would
    // not rise.
    const bool fresh8 =
        !list.FetchDiploObjectUniDir(&orv, &ksh, 8) && !list.FetchDiploObjectUniDir(&ksh, &orv, 8);
    ASSERT_TRUE(fresh8);
    const int32_t before = list.GetCount();

    // Queuing does not look for an existing entry: option 7 is accepted here and dropped later by
    // ApplyDiploAdds.
    EXPECT_TRUE(console.ExecuteCommand("DIPLOADD KSH ORV 7"));
    EXPECT_EQ(console.Caption, ksh.GetName() + " > " + defs.Get(7)->Name + " > " + orv.GetName());
    EXPECT_TRUE(console.ExecuteCommand("DIPLOADD ksh orv 8"));
    // The queue is flat, three numbers per entry: sender UID, receiver UID, option. Two commands
    // leave six.
    EXPECT_EQ(console.QueuedDiplomacy,
              (std::vector<int32_t>{ksh.GetUID(), orv.GetUID(), 7, ksh.GetUID(), orv.GetUID(), 8}));
    console.ApplyDiploAdds(game);
    EXPECT_TRUE(console.QueuedDiplomacy.empty());
    // Two entries were queued and one is created: 8 is new, while 7 is already there as its
    // mirror.
    ASSERT_EQ(list.GetCount(), before + 1);
    const TDiploObject* added = list.FetchDiploObjectUniDir(&ksh, &orv, 8);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->State, dsInEffect);
    EXPECT_EQ(added->StartTurn, game.Turn);
    // The end follows from the definition: applied on turn 5 with a duration of 12, the entry
    // would end on turn 17.
    EXPECT_EQ(added->EndTurn, game.Turn + defs.Get(8)->DIDuration);
    EXPECT_EQ(list.FetchDiploObjectUniDir(&ksh, &orv, 7), nullptr);

    // A queue whose length is no multiple of three creates nothing.
    console.QueuedDiplomacy = {ksh.GetUID(), orv.GetUID()};
    console.ApplyDiploAdds(game);
    // The incomplete queue is discarded, not kept for a later call to complete.
    EXPECT_TRUE(console.QueuedDiplomacy.empty());
    EXPECT_EQ(list.GetCount(), before + 1);
}

TEST_F(ConsoleCommands, OneHostedTurnConsumesWhatWasLeftPendingAcrossTheHostsReload) {
    const std::string folder = g.tmp / "Zyv/Saves/Demo";
    // Hosting works on the saved files in the temporary folder, so the game is loaded from there
    // first. The setting and the faction lookups follow the load so that they apply to the game
    // that is hosted.
    ASSERT_TRUE(game.OnLoadGame_FilePicked(folder + "/Demo~KSH.trn"));
    Settings().rulExploration = 1;
    TFaction& orv = faction("ORV");
    int32_t tech = -1;
    // Picks the first research ORV has not mastered; otherwise its mastery after the turn would
    // prove nothing about the TECH command.
    for (int32_t uid = 1; uid < researchCount() && tech < 0; ++uid)
        if (!orv.Research.IsMastered(uid)) tech = uid;
    ASSERT_GT(tech, 0);
    // The UID is kept because the host reloads the game, and a pointer taken now might not name
    // the same faction later.
    const int32_t orvUID = orv.GetUID();
    const std::vector<std::string> lines = {
        "SWITCHFACTION ORV",         "REVEALTI 0",
        "DIPLOADD KSH ORV 8",        "TECH " + std::to_string(tech),
        "FORCEEVENT EVTNOSUCHEVENT", "NORETREAT 3"};
    for (const std::string& line : lines) ASSERT_TRUE(console.ExecuteCommand(line)) << line;
    ASSERT_TRUE(boxes().empty());

    // The result is stored so that the logged problems are reported before the assertion can stop
    // the test.
    const bool ended = EndTurn(game);
    for (const std::string& line : g.log.problems()) ADD_FAILURE() << line;
    ASSERT_TRUE(ended);
    // EndTurn may return with hosting still under way, so the loop steps the host until it is idle
    // before the results are read.
    THost& host = HostOf(game);
    while (host.Busy()) ASSERT_TRUE(host.MakeStep());

    ASSERT_NE(game.PlayerFaction, nullptr);
    EXPECT_EQ(game.PlayerFaction->GetUID(), orvUID);
    TFaction* ksh = game.FindFactionByTag("KSH");
    TFaction* orvAfter = game.FindFactionByTag("ORV");
    ASSERT_TRUE(ksh && orvAfter);
    // The technology goes to ORV, the faction switched to, although the game was loaded from KSH's
    // turn file.
    EXPECT_TRUE(orvAfter->Research.IsMastered(tech));
    EXPECT_NE(game.DiploObjects->FetchDiploObjectUniDir(ksh, orvAfter, 8), nullptr);
    for (int32_t i = 0; i < game.Factions->Count(); ++i)
        for (int32_t r = 0; r < RegionDefs().Count(); ++r)
            EXPECT_TRUE(game.Factions->Get(i)->IsRegionExplored(r)) << i << " " << r;
    // All the one-turn requests are back to their empty values, so a second hosted turn would not
    // repeat them.
    EXPECT_EQ(console.ConsoleSwitchFaction, -1);
    EXPECT_EQ(console.ConsoleRevealRegion, -1);
    EXPECT_TRUE(console.QueuedDiplomacy.empty());
    EXPECT_TRUE(console.ConsoleTechQueue.empty());
    EXPECT_TRUE(console.ForcedEvents.empty());
    // The round is a standing setting, not a one-turn value.
    EXPECT_EQ(console.NoRetreatRound, 3);
}

// A forced turn reaches the host through its reload of the host file: the
// check of the host file's turn holds against the turn the game's files are
// of, the first turn's exemption from missing orders too; the turn resolved
// is the forced one.
TEST_F(ConsoleCommands, AForcedDateIsTheTurnTheHostResolves) {
    const std::string folder = g.tmp / "Zyv/Saves/Demo";
    ASSERT_TRUE(game.OnLoadGame_FilePicked(folder + "/Demo~KSH.trn"));
    const int32_t filesTurn = game.Turn;
    // Asks for a date strictly beyond filesTurn + 2, so the forced turn is at least three ahead:
    // with files of turn 5 it is 8 or later.
    const std::string date = dateAfter(filesTurn + 2);
    const int32_t forced = DateToTurn(date);
    ASSERT_TRUE(console.ExecuteCommand("FORCEDATETO " + date));
    ASSERT_EQ(game.Turn, forced);
    // Forcing moves Turn but not FilesTurn(), which still names the turn of the files on disk. The
    // host's check relies on that difference.
    EXPECT_EQ(game.FilesTurn(), filesTurn);

    const bool ended = EndTurn(game);
    for (const std::string& line : g.log.problems()) ADD_FAILURE() << line;
    ASSERT_TRUE(ended);
    THost& host = HostOf(game);
    while (host.Busy()) ASSERT_TRUE(host.MakeStep());
    // Hosting advances from the forced turn, not from the turn of the files. Afterwards the forced
    // value is cleared and the game, its files and the host file agree on the new turn.
    EXPECT_EQ(game.Turn, forced + THost::NumTurnsInRow);
    EXPECT_EQ(game.ForcedTurn, 0);
    EXPECT_EQ(game.FilesTurn(), game.Turn);
    EXPECT_EQ(THost::ReadGameFileTurn(folder + "/Demo.hst"), game.Turn);
}

// A forced turn belongs to its game: a flush or another game read drops it.
TEST_F(ConsoleCommands, AForcedTurnGoesWithItsGame) {
    const std::string saved = g.tmp / "Zyv/Saves/Demo/Demo~KSH.trn";
    const std::string date = dateAfter(game.Turn + 1);
    ASSERT_TRUE(console.ExecuteCommand("FORCEDATETO " + date));
    ASSERT_NE(game.ForcedTurn, 0);
    // Covers the first way of dropping the forced turn; the load after it brings a game back for
    // the second.
    game.Flush();
    EXPECT_EQ(game.ForcedTurn, 0);
    ASSERT_TRUE(game.OnLoadGame_FilePicked(saved));
    const int32_t filesTurn = game.Turn;
    ASSERT_TRUE(console.ExecuteCommand("FORCEDATETO " + dateAfter(filesTurn + 1)));
    ASSERT_NE(game.ForcedTurn, 0);
    // Reads the same file again over a forced turn, this time without a flush by the test. The
    // turn of the files must come from the save, unaffected by the date.
    ASSERT_TRUE(game.OnLoadGame_FilePicked(saved));
    EXPECT_EQ(game.ForcedTurn, 0);
    EXPECT_EQ(game.FilesTurn(), filesTurn);
}

TEST_F(ConsoleCommands, ALoadOrANewGameThePlayerStartsDropsThePendingValues) {
    // The recording front lets the test set the front state and the purpose of the file pick that
    // the selection below depends on.
    orbtest::RecordingFront& front = orbtest::RecordingFront::Install();
    game.BindSysObjects();
    // An ASSERT inside a lambda leaves the lambda only, so the closing check on
    // ConsoleSwitchFaction reports requests that did not take hold but does not end the test
    // itself.
    const auto leavePending = [&] {
        for (const char* line : {"SWITCHFACTION ORV", "REVEALTI 3", "DIPLOADD KSH ORV 8", "TECH 1"})
            ASSERT_TRUE(console.ExecuteCommand(line)) << line;
        ASSERT_NE(console.ConsoleSwitchFaction, -1);
    };
    const auto nothingPending = [&] {
        EXPECT_EQ(console.ConsoleSwitchFaction, -1);
        EXPECT_EQ(console.ConsoleRevealRegion, -1);
        EXPECT_TRUE(console.QueuedDiplomacy.empty());
        EXPECT_TRUE(console.ConsoleTechQueue.empty());
    };
    Settings().rulExploration = 1;
    leavePending();
    const std::string saved = g.tmp / "Zyv/Saves/Demo/Demo~KSH.trn";
    game.FileRows[0].Path = saved;
    front.States = {FrontStateFilePick};
    front.Purposes["FILEPICK"] = "LoadGame";
    // Loads through the file row as a player's pick would. The host's own reload keeps pending
    // requests until they are used, whereas this path must drop them.
    SelectGameElt(game, {game.FileRowUIDs[0], "{File}", -1, -1, ""});
    ASSERT_NE(game.PlayerFaction, nullptr);
    nothingPending();

    // Needed again because the load has just emptied the requests; without it the new game would
    // have nothing to drop.
    leavePending();
    ASSERT_TRUE(OnNewGame_FilePicked(game, g.tmp / "Zyv/Scens/Demo.scn"));
    nothingPending();
}

}  // namespace
