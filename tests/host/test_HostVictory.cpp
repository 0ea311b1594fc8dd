// Victory, the engagement points, the events phase's frame and the
// faction's overall balance.
#include <gtest/gtest.h>

#include <filesystem>

#include "factions/UFaction.h"
#include "forces/ForcesWorld.h"
#include "forces/UScriptedEvents.h"
#include "forces/UUnit.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobVar.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UResearchDef.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "platform/Files.h"

namespace {

using forcestest::Keshan;
using forcestest::Orvali;
using forcestest::Rebels;
using forcestest::Tamrik;
using forcestest::Vessera;

// Drives the host's end-of-turn checks on a small five-faction world and reads the results back
// from faction fields, events, history series and the host log. HostVictory puts the factions on
// neutral ground: turn 5 of 20, no victory points and a morale of 30, between the defeat level 10
// and the win level 50, so a test changes only what should tip the outcome. FactionBalance builds
// on it with research definitions and checks projected stocks, which have to be recomputed after a
// request or a stock changes. The rules, the console and the game database are reached through
// global accessors, so fixtures and tests set them before calling the host.
class HostVictory : public forcestest::ForcesWorld {
protected:
    HostVictory() {
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
        host = std::make_unique<THost>(&game());
        game().Turn = 5;
        game().LastTurn = 20;
        Settings().rulSimpleLoyalty = 1;
        for (int32_t uid : all) {
            TFaction* f = faction(uid);
            f->SetInt(fiWinLevel, 100);
            f->SetInt(fiWinMoraleLevel, 50);
            f->SetInt(fiLoseMoraleLevel, 10);
            f->SetMorale(30);
            f->SetVP(0);
        }
    }
    ~HostVictory() override {
        // The host was built on the game of the base fixture and goes first, while that game and
        // the merchandise table still exist.
        host.reset();
        GameDB().Merchandises.reset();
    }
    int32_t status(int32_t uid) { return faction(uid)->GetInt(fiVictoryStatus); }
    static int32_t countEvents(const TFaction* f, int32_t kind) {
        int32_t n = 0;
        // The comparison yields 0 or 1, so adding it counts the matches.
        for (int32_t i = 0; i < f->Events.Count(); ++i) n += f->Events.Get(i)->Kind == kind;
        return n;
    }
    static constexpr int32_t all[] = {Keshan, Orvali, Tamrik, Vessera, Rebels};
    std::unique_ptr<THost> host;
};

// Morale alone brings both wins: 80 and 90 pass the level of 50, while 10 and 20 victory points
// stay far below the 100 required.
TEST_F(HostVictory, TwoWinnersInOneTurn) {
    Settings().rulNationalMorale = 2;
    for (int32_t uid : all) faction(uid)->SetInt(fiSuddenDeath, 1);
    faction(Keshan)->SetMorale(80);
    faction(Keshan)->SetVP(10);
    faction(Orvali)->SetMorale(90);
    faction(Orvali)->SetVP(20);
    faction(Orvali)->SetText(ftVictoryText, "Triumph|1|The league rules the sea|seal.png|3");
    // Vessera stands with the better winner; the Rebels do not.
    faction(Vessera)->Side = faction(Orvali)->Side = 0;
    faction(Rebels)->Side = 1;
    faction(Keshan)->Side = 2;
    ASSERT_TRUE(host->CheckVictory());
    // Winning is not exclusive. Keshan keeps status 1 although Orvali is ahead in both morale and
    // points, and only the factions that did not win are graded by their side.
    EXPECT_EQ(status(Keshan), 1);
    EXPECT_EQ(status(Orvali), 1);
    EXPECT_EQ(status(Vessera), 5);
    EXPECT_EQ(status(Rebels), 2);
    EXPECT_EQ(countEvents(faction(Orvali), 65), 1);
    EXPECT_TRUE(log.contains("Ending CheckVictory", HostChannel));

    // The turn after: reminders only, and no VP are added.
    faction(Orvali)->Events.Clear();
    // Read after the first check, so that points granted by the victory itself do not count as a
    // change.
    const int32_t vp = faction(Orvali)->GetVP();
    game().Turn += 1;
    ASSERT_TRUE(host->CheckVictory());
    EXPECT_EQ(faction(Orvali)->GetVP(), vp);
    // The list was emptied above, so the single event left is the reminder of this second check.
    EXPECT_EQ(faction(Orvali)->Events.Count(), 1);
    EXPECT_EQ(countEvents(faction(Tamrik), 27), 0);  // tribes get no reminder
    EXPECT_EQ(status(Orvali), 1);
}

// Only Keshan leaves the neutral start: 5 is under its defeat level of 10, while the other four
// stay at 30, which neither wins nor loses. The statuses of the rest therefore follow from the
// side they share or do not share with Keshan.
TEST_F(HostVictory, AFactionBelowItsDefeatMoraleHandsTheGameToItsEnemies) {
    Settings().rulNationalMorale = 2;
    for (int32_t uid : all) faction(uid)->SetInt(fiSuddenDeath, 1);
    faction(Keshan)->SetMorale(5);
    faction(Keshan)->Side = 0;
    faction(Vessera)->Side = 0;
    faction(Orvali)->Side = 1;
    faction(Rebels)->Side = 1;
    ASSERT_TRUE(host->CheckVictory());
    EXPECT_EQ(status(Keshan), 2);
    EXPECT_EQ(status(Vessera), 3);  // its friend
    EXPECT_EQ(status(Orvali), 1);   // its enemies
    EXPECT_EQ(status(Rebels), 1);
}

// Neither 50 nor 10 points reaches the level of 100, so the end comes from Turn being equal to
// LastTurn. The higher score is graded 5 and the lower one 3, and nobody receives the outright
// win, 1.
TEST_F(HostVictory, TheLastTurnWithNobodyWinningRanksByVP) {
    Settings().rulNationalMorale = 1;
    game().Turn = game().LastTurn;
    faction(Orvali)->SetVP(50);
    faction(Keshan)->SetVP(10);
    ASSERT_TRUE(host->CheckVictory());
    EXPECT_EQ(status(Orvali), 5);
    EXPECT_EQ(status(Keshan), 3);
    EXPECT_EQ(GameIsOver(game()), 4);
}

TEST_F(HostVictory, EngagementPointsGoToHumanAndMajorFactionsOnly) {
    Settings().rulEngagementPts = 1;
    Settings().eptEngagementPtsStrat = 10;
    Settings().eptGlobalCoeff = 100;
    for (int32_t uid : all) {
        // Everyone starts as computer played with equal points, so that differences in the result
        // come from the kind of faction and from the one AI level changed below.
        faction(uid)->SetAILevel(2);
        faction(uid)->ControlledVP = 100;
        faction(uid)->SetEP(0);
    }
    faction(Tamrik)->SetAILevel(0);  // a human tribe
    ASSERT_TRUE(host->CheckEngagementPtsGain());
    EXPECT_EQ(faction(Keshan)->GetEP(), 10);
    EXPECT_EQ(faction(Tamrik)->GetEP(), 10);
    EXPECT_EQ(faction(Rebels)->GetEP(), 0);  // computer played, not major
    // The gain is also recorded in series 1202 under the current turn, 5.
    EXPECT_EQ(faction(Keshan)->History.GetOverTurnsData(1202, 5), 10);
    // Without the rule nothing is given.
    Settings().rulEngagementPts = 0;
    ASSERT_TRUE(host->CheckEngagementPtsGain());
    // A second grant would have made this 20.
    EXPECT_EQ(faction(Keshan)->GetEP(), 10);
    EXPECT_EQ(faction(Keshan)->History.GetOverTurnsData(1202, 5), 10);
}

TEST_F(HostVictory, TheEventFileIsFoundByAPlainNameOnly) {
    orbtest::TempDir tmp;
    std::filesystem::create_directories(tmp / "Events");
    // Evil.sct lies one level above the events folder, so "../Evil" points at a file that exists.
    // An empty answer then shows that the name was refused, not that the file was missing.
    for (const char* f : {"Events/Coast.sct", "Evil.sct"}) {
        plat::writeFile(tmp / f, "");
    }
    GlobVar().EventsPath = tmp / "Events";
    game().GameFile = tmp / "Saves/Other.trn";
    game().ScenName = "Coast";
    EXPECT_NE(host->EventFileName().find("Coast.sct"), std::string::npos);
    for (const char* name : {"../Evil", "..", "", "C:Evil", "x/../../Evil"}) {
        game().ScenName = name;
        EXPECT_EQ(host->EventFileName(), "") << name;
    }
    // No file: only the frame, and 0 in every faction's series 1057.
    ASSERT_TRUE(host->CheckEvents());
    EXPECT_TRUE(log.contains("Ending CheckEvents", HostChannel));
    EXPECT_EQ(faction(Keshan)->History.GetOverTurnsData(1057, 5), 0);
    EXPECT_FALSE(ScriptedEventsRunning());
}

// Both stock records are taken with the same 70 in hand, so their difference is 0. It is read
// under turn 4, one before the current turn.
TEST_F(HostVictory, SpeedHostingSkipsTheEventsAndTheStockSeriesNetNothing) {
    faction(Keshan)->SetMoney(70);
    Console().SpeedHosting = 2;
    Console().ForcedEvents = {"EvtAnything"};
    ASSERT_TRUE(host->RecordPreEventStocks());
    ASSERT_TRUE(host->CheckEvents());
    ASSERT_TRUE(host->RecordPostEventStocks());
    // The check returns true without even writing its opening log line.
    EXPECT_FALSE(log.contains("Starting CheckEvents", HostChannel));
    EXPECT_EQ(faction(Keshan)->History.GetOverTurnsData(500 + AssetMercs().MoneyAsset, 4), 0);
    // The forced event is still queued, since the skipped phase did not consume it.
    EXPECT_EQ(Console().ForcedEvents.size(), 1u);
    // The console is reached through a global accessor and not owned by the fixture, so its
    // defaults are put back here.
    Console() = TConsole{};
}

class FactionBalance : public HostVictory {
protected:
    FactionBalance() {
        GameDB().ResearchDefs = std::make_unique<TResearchDefs>();
        money = AssetMercs().MoneyAsset;
    }
    ~FactionBalance() override { GameDB().ResearchDefs.reset(); }
    // A boost of that much money asked on an item of the faction.
    void boost(TFaction* f, int32_t cost) {
        auto d = std::make_unique<TResearchDef>();
        // The UID is the count before adding, which makes it equal to the position the definition
        // is about to take.
        d->UID = GameDB().ResearchDefs->Count();
        d->BoostCost.Money = cost;
        TResearchItem* it = f->Research.AddNew();
        // Copied before the definition is moved into the table, after which d is empty.
        it->UID = d->UID;
        it->ActiveBoost = true;
        GameDB().ResearchDefs->Add(std::move(d));
    }
    int32_t money = -1;
};

TEST_F(FactionBalance, RequestsComeOffTheStock) {
    TFaction* k = faction(Keshan);
    k->SetMoney(100);
    boost(k, 30);
    k->UpdateOverallBalance();
    EXPECT_EQ(k->ProjectedBalance.GetValue(money), 70);
    // The details keep a request as a negative amount, here in list 13.
    EXPECT_EQ(k->BalanceDetails.List(13).GetValue(money), -30);

    // A unit being built is a request too.
    TGroup* g = group(Keshan, 1);
    TUnit* u = unitOf(g, {forcestest::LineInfantry}, 0);
    u->SetBuildFlag(true);
    TAssets cost;
    k->GetUnitDefCost(*UnitDefs().Get(0), cost);
    k->UpdateOverallBalance();
    // The starting point is 70 and not 40: a second update rebuilds the balance and does not
    // subtract the boost of 30 again.
    EXPECT_EQ(k->ProjectedBalance.GetValue(money), 70 - cost.Money);
}

TEST_F(FactionBalance, WithNothingRequestedItIsTheStockTest) {
    TFaction* k = faction(Keshan);
    k->SetMoney(100);
    k->UpdateOverallBalance();
    // The bound is inclusive: with 100 in stock, 1 and 100 can be paid and 101 cannot.
    for (int32_t amount : {1, 100, 101}) {
        TAssets cost;
        cost.Money = amount;
        EXPECT_EQ(k->CanAffordFromBalance(cost), amount <= 100) << amount;
    }
}

TEST_F(FactionBalance, ATribeGetsEmptyLists) {
    TFaction* t = faction(Tamrik);
    ASSERT_EQ(t->GetKind(), 3);
    t->SetMoney(100);
    boost(t, 30);
    t->BalanceDetails.Figure(25) = 7;
    TDoubleList costs, gains, net;
    // A leftover entry, to show that the call empties the lists it is given.
    net.Add(money, 1);
    t->GetOverallBalance(costs, gains, net, true, true, true, true, true);
    EXPECT_EQ(costs.Count() + gains.Count() + net.Count(), 0);
    // The marker 7 survives, so for a tribe the stored details are left untouched.
    EXPECT_EQ(t->BalanceDetails.Figure(25), 7);
}

}  // namespace

namespace {

TEST_F(FactionBalance, ResourceLevelsGradeWhatTheBalanceLeaves) {
    TFaction* k = faction(Keshan);
    k->SetMoney(0);
    boost(k, 30);  // money is asked and there is none
    k->CalcResourcesLevels(true, false, false);
    EXPECT_EQ(k->GetResourceLevel(money), 1);
    EXPECT_EQ(k->GetResourceLevel(22), 3);  // grain: no costs, contentment 1
    EXPECT_EQ(k->GetResourceLevel(23), 4);  // timber: no costs, no contentment
}

}  // namespace
