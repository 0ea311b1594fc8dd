// Forces changed by rule after the turn, on the demo game: strategic
// redeployments and their rolling-stock charge, the yearly dismissal and
// demobilisation, and automatic raising's calendar, refusal and
// percentages.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "game/GameWorld.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "world/URegionMapFacts.h"

namespace hostraising {
namespace {

// Runs the host's after-turn checks on a loaded demo save and reads the outcome from the faction's
// groups, unit counts, pools and events and from the host log. The fixture loads the game, builds
// the host on it and picks the faction that the tests work with. Settings, turn number and shared
// unit definitions are changed before a check is called, because they decide whether it acts.
// Steps inside a test build on each other: events pile up and a moved stack stays moved, so their
// order matters.
class HostRaising : public gametest::GameWorld {
protected:
    HostRaising() {
        // A constructor cannot hold a fatal ASSERT, so a failed load is only recorded here and the
        // lines below still run.
        EXPECT_TRUE(load(demoSave()));
        host = std::make_unique<THost>(game);
        ksh = game->Factions->GetFactionByTag("KSH", false);
    }
    ~HostRaising() override { host.reset(); }
    int32_t textEvents(TFaction* f, const std::string& start) {
        int32_t n = 0;
        // Searching backwards from position 0 can match only at the start of the title, so this is
        // a prefix test. The count covers the faction's whole event list, including events from
        // earlier steps of the same test.
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Title.rfind(start, 0) == 0) ++n;
        return n;
    }
    // A land group of the faction standing somewhere with units.
    TGroup* landGroup(TFaction* f) {
        // Takes the first group of kind 0 that has units. Callers must check for null, the result
        // when there is none.
        for (int32_t i = 0; i < f->GroupCount(); ++i)
            if (f->GetGroup(i)->GetKind() == 0 && f->GetGroup(i)->Count() > 0)
                return f->GetGroup(i);
        return nullptr;
    }
    std::unique_ptr<THost> host;
    TFaction* ksh = nullptr;
};

}  // namespace

TEST_F(HostRaising, RedeploymentsMoveOrCancelAndClearTheOrder) {
    Settings().rulStratRedeploy = 2;
    Settings().redCostMinimum = 3;
    // Only the stack of the test is ordered to redeploy.
    for (int32_t i = 0; i < ksh->GroupCount(); ++i) {
        // Orders already in the save would add their own charges and events, and the exact pool
        // and event counts below would no longer hold.
        ksh->GetGroup(i)->SetSpecOrder(31, false, false);
        ksh->GetGroup(i)->RedeployRegion = -1;
    }
    TGroup* g = landGroup(ksh);
    ASSERT_NE(g, nullptr);
    const int32_t uid = g->UID, from = groupfacts::Region(*g);
    // A destination without the order is forgotten without a word.
    g->RedeployRegion = 7;
    const int32_t before = ksh->Events.Count();
    ASSERT_TRUE(host->CheckStratRedeployments());
    EXPECT_EQ(g->RedeployRegion, -1);
    EXPECT_EQ(ksh->Events.Count(), before);

    // A computer faction pays the least charge wherever it goes.
    int32_t dest = -1;
    // There is no break, so the last reachable candidate wins: if 1 and 8 both qualify, the
    // destination is 8. The search is repeated after the AI level is set, in case nothing was
    // reachable before.
    for (const int32_t r : {1, 7, 8, 10})
        if (r != from && ksh->CanRedeployGroupTo(*g, r)) dest = r;
    ksh->SetInt(fiAILevel, 3);
    if (dest < 0)
        for (const int32_t r : {1, 7, 8, 10})
            if (r != from && ksh->CanRedeployGroupTo(*g, r)) dest = r;
    ASSERT_GE(dest, 0);
    ksh->SetRailPool(10);
    g->SetSpecOrder(31, true, false);
    g->SetSpecOrder(20, true, false);
    g->RedeployRegion = dest;
    ASSERT_TRUE(host->CheckStratRedeployments());
    // The stack is looked up again by UID, so the assertions do not depend on the old pointer
    // outliving the move.
    g = ksh->GetGroupByUID(uid);
    ASSERT_NE(g, nullptr);
    // A stack with no weight to carry pays nothing and the pool stays at 10. Otherwise the minimum
    // charge of 3 leaves 7.
    const bool free = g->GetTransportWeightNoRail(100) <= 0;
    EXPECT_EQ(groupfacts::Region(*g), dest);
    EXPECT_EQ(ksh->GetRailPool(), free ? 10 : 7);
    EXPECT_FALSE(g->HasSpecOrder(31));
    EXPECT_FALSE(g->HasSpecOrder(20));
    EXPECT_EQ(g->RedeployRegion, -1);
    EXPECT_EQ(textEvents(ksh, "Strategic redeployment finished"), 1);

    // A person's move that the rolling stock cannot pay is cancelled.
    ksh->SetInt(fiAILevel, 0);
    ksh->SetRailPool(0);
    g->SetSpecOrder(31, true, false);
    g->RedeployRegion = from;
    ASSERT_TRUE(host->CheckStratRedeployments());
    g = ksh->GetGroupByUID(uid);
    // A stack that weighs nothing may still go back with an empty pool, so the cancellation is
    // expected only if it has to pay or cannot return.
    if (!free || !ksh->CanRedeployGroupTo(*g, from)) {
        EXPECT_EQ(groupfacts::Region(*g), dest);
        EXPECT_EQ(textEvents(ksh, "Strategic redeployment cancelled"), 1);
    }
    EXPECT_EQ(ksh->GetRailPool(), 0);

    // The rule switched off does nothing.
    Settings().rulStratRedeploy = 1;
    g->SetSpecOrder(31, true, false);
    g->RedeployRegion = from;
    ASSERT_TRUE(host->CheckStratRedeployments());
    // The destination survives, unlike in the first step, where the active rule reset it to -1.
    EXPECT_EQ(g->RedeployRegion, from);
}

TEST_F(HostRaising, DismissalComesOnceAYearAndSparesLeadersAndBadAreasSkip) {
    TGroup* g = landGroup(ksh);
    ASSERT_NE(g, nullptr);
    // A unit without a leader.
    TUnitDef* def = const_cast<TUnitDef*>(g->Get(g->Count() - 1)->GetUnitDef());
    ASSERT_NE(def, nullptr);
    ASSERT_FALSE(g->Get(g->Count() - 1)->HasLeader());
    ksh->SetAutoRaise(def->UID, 0, 100);  // always dismissed
    const int32_t held = ksh->GetUnitDefCount(def->UID);
    ASSERT_GT(held, 0);
    game->Turn = 13;
    ASSERT_TRUE(host->CheckAutoDismiss());
    // The chance is already 100, so only the turn holds the dismissal back. The missing start line
    // in the log shows that the check left before doing any work.
    EXPECT_EQ(ksh->GetUnitDefCount(def->UID), held);
    EXPECT_FALSE(log.contains("Starting CheckAutoDismiss", HostChannel));

    // A definition naming an area that does not exist is skipped, logged.
    const int32_t area = def->Area;
    def->Area = 999;
    game->Turn = 24;
    ASSERT_TRUE(host->CheckAutoDismiss());
    EXPECT_EQ(ksh->GetUnitDefCount(def->UID), held);
    EXPECT_TRUE(log.contains("Unknown area for unit", HostChannel));
    // The definition is shared, and the next call on the same turn 24 can dismiss only once its
    // area is valid again.
    def->Area = area;

    // A chance of 100 sends every unit of the definition home, but for a
    // unit holding a leader.
    int32_t withLeader = 0;
    // Counted before the check, since these units are all that should remain afterwards.
    for (int32_t i = 0; i < ksh->GroupCount(); ++i)
        for (int32_t u = 0; u < ksh->GetGroup(i)->Count(); ++u) {
            const TUnit* unit = ksh->GetGroup(i)->Get(u);
            if (unit->UnitType == def->UID && unit->HasLeader()) ++withLeader;
        }
    ASSERT_TRUE(host->CheckAutoDismiss());
    EXPECT_EQ(ksh->GetUnitDefCount(def->UID), withLeader);
    EXPECT_TRUE(log.contains("Ending   CheckAutoDismiss", HostChannel));
}

TEST_F(HostRaising, MobilisedUnitsGoHomeInPeaceWithTheirConscripts) {
    TGroup* g = landGroup(ksh);
    ASSERT_NE(g, nullptr);
    TUnit* unit = g->Get(g->Count() - 1);
    TUnitDef* def = const_cast<TUnitDef*>(unit->GetUnitDef());
    if (unit->HasLeader()) GTEST_SKIP() << "the demo's first stack ends with a leader";
    def->Attributes += "*Mobilize*";
    // At peace: every relation friendly.
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* other = game->Factions->Get(i);
        if (other != ksh) ksh->AlterRelationshipWithFaction(other, 50, false);
    }
    if (!ksh->IsAtPeaceNotThreatened()) GTEST_SKIP() << "the faction stays at war";
    int32_t conscripts = 0;
    // Summed before the check, while the unit surely still exists. Other units of the definition
    // may go home too, so this is a lower bound and the assertions below use inequalities.
    for (int32_t e = 0; e < unit->Count(); ++e)
        conscripts += unit->Get(e)->GetModel()->Cost.Conscript;
    const int32_t before = ksh->GetConscripts(), held = ksh->GetUnitDefCount(def->UID);
    game->Turn = 12;
    ASSERT_TRUE(host->CheckAutoDismiss());
    EXPECT_LT(ksh->GetUnitDefCount(def->UID), held);
    EXPECT_GE(ksh->GetConscripts(), before + conscripts);
}

TEST_F(HostRaising, RaisingKeepsItsCalendarAndNeedsSimpleLoyalty) {
    // With simple loyalty off, the refusal line in the log shows that the calendar let the check
    // through, without anything being raised.
    Settings().rulSimpleLoyalty = false;
    struct Row {
        int32_t turnsPerYear, turn;
        bool acts;
    };
    // The place in the year counts, not the turn alone: turn 14 is 2 past a 12-turn year and is
    // idle, while turn 6 is 2 past a 4-turn year and acts.
    const Row rows[] = {{12, 13, true}, {12, 18, true}, {12, 14, false},
                        {24, 27, true}, {48, 53, true}, {4, 6, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.turn);
        SetTurnsPerYear(row.turnsPerYear);
        game->Turn = row.turn;
        // Without this, the refusal logged by an earlier row would make the idle row, turn 14,
        // look active.
        log.clear();
        ASSERT_TRUE(host->CheckAutoRaise());
        EXPECT_EQ(log.contains("Autoraise can only work with Simple Loyalty, exiting", HostChannel),
                  row.acts);
    }
}

TEST_F(HostRaising, RaisingPercentagesFollowTheAreasSituation) {
    struct Row {
        const char* what;
        int32_t rule, fc, ec, fp, ep, lp, op, j;
    };
    // Neighbouring rows pin the limits. Under rule 4, 100 against 30 gives 70 but 90 against 30
    // gives 50, so exactly three times is not enough.
    const Row rows[] = {
        {"rule 0, enemy cities only and disloyal: none", 0, 0, 2, 5, 5, 10, 20, 0},
        {"rule 0, enemy cities only", 0, 0, 2, 5, 5, 30, 20, 12},
        {"rule 0, no enemy power", 0, 0, 0, 5, 0, 30, 20, 25},
        {"rule 1, no friendly power", 1, 2, 0, 0, 5, 30, 20, 50},
        {"rule 1, more friendly cities", 1, 3, 1, 5, 5, 30, 20, 20},
        {"rule 2, even cities", 2, 2, 2, 5, 5, 30, 20, 40},
        {"rule 4, loyal, own cities, strong", 4, 2, 0, 40, 10, 100, 30, 70},
        {"rule 4, loyalty exactly three times", 4, 2, 0, 40, 10, 90, 30, 50},
        {"rule 3, wild land, enemy cities only", 3, 0, 2, 10, 10, 30, 50, 20},
        {"a rule past 5", 7, 0, 0, 0, 0, 0, 0, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(THost::AutoRaisePercent(row.rule, row.fc, row.ec, row.fp, row.ep, row.lp, row.op),
                  row.j);
    }
}

}  // namespace hostraising

namespace hostraising {

TEST_F(HostRaising, AFactionRaisesItsLevyInTheAreaWithoutCost) {
    Settings().rulSimpleLoyalty = true;
    SetTurnsPerYear(12);
    // Turn 13 of a 12-turn year is one on which the calendar lets raising act.
    game->Turn = 13;
    // The demo's loyalty rule leaves the steppe too disloyal to raise in.
    game->LoyaltyRule = 0;
    TUnitDef* levy = const_cast<TUnitDef*>(UnitDefs().Get(19));
    ASSERT_NE(levy, nullptr);
    levy->AutoRaise = -1;  // no limit
    levy->BuildRule = 7;   // a rule past 5 raises all it may
    ksh->SetInt(fiAutoRaise, 1);
    // Two units are to be raised, with a dismissal chance of 0.
    ksh->SetAutoRaise(19, 2, 0);
    const int32_t money = ksh->GetMoney(), before = ksh->GetUnitDefCount(19);
    const int32_t events = ksh->Events.Count();
    ASSERT_TRUE(host->CheckAutoRaise());
    EXPECT_EQ(ksh->GetUnitDefCount(19), before + 2);
    EXPECT_EQ(ksh->GetMoney(), money);
    // Two units arrive but only one event is added, so the report is not made per unit.
    EXPECT_EQ(ksh->Events.Count(), events + 1);  // one reinforcement event
    EXPECT_TRUE(log.contains("Ending CheckAutoRaise", HostChannel));

    // A faction without the switch raises nothing.
    ksh->SetInt(fiAutoRaise, 0);
    // Turn, definition and order are unchanged, so the cleared switch alone explains why the count
    // stays at two above the start.
    ASSERT_TRUE(host->CheckAutoRaise());
    EXPECT_EQ(ksh->GetUnitDefCount(19), before + 2);
}

}  // namespace hostraising
