// Region decisions: the faction's eligibility codes, the turn's handling of
// running decisions, and one faction absorbing another.
#include <gtest/gtest.h>

#include "factionmods/UColonialModule.h"
#include "factionmods/UDiplomacy.h"
#include "factionmods/UFactionHistory.h"
#include "factionmods/UGameModules.h"
#include "forces/ForcesWorld.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "host/UHost.h"
#include "support/TestSupport.h"
#include "world/UArea.h"

namespace hostrgndecisions {
namespace {

using forcestest::demo;
using forcestest::ForcesWorld;
using forcestest::Keshan;
using forcestest::Orvali;
using forcestest::Rebels;

// Drives regional decisions against the shared demo world, both as single rule checks and as whole
// turns. Tests build definitions with decision(), place holdings with stake() and enter running
// decisions through AddRgnDecisionAct. They then query CanPlayRegionDecision, or run
// CheckRegionalDecisions and read back control, loyalty, groups and events. Absorption is tested
// by direct calls to AbsorbFaction and through a decision that raises colonial status. The
// definition lists and areas are global, so the destructor has to clear what the constructor,
// marsh() and single tests put there.
class HostRgnDecisions : public ForcesWorld {
protected:
    HostRgnDecisions() {
        CreateTerrainDefs(demo("GameData/Terrains"));
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        GameDB().RgnDecisionDefs =
            std::make_unique<TRgnDecisionDefs>(&game(), demo("GameData/RgnDecisions"));
        host = std::make_unique<THost>(&game());
    }
    ~HostRgnDecisions() override {
        // Only marsh() sets this flag. The colonial module is dropped before the areas it was
        // built over.
        if (areasMade) {
            game().ColonialModule.reset();
            ResetAreas();
        }
        // One test alone fills this list; for the others the reset does nothing.
        GameDB().DiplomacyDefs.reset();
        GameDB().RgnDecisionDefs.reset();
        GameDB().Merchandises.reset();
        GameDB().TerrainDefs.reset();
    }
    // A plain decision with the next UID: always succeeds, one turn.
    TRgnDecisionDef& decision(const std::string& name = "Survey") {
        auto d = std::make_unique<TRgnDecisionDef>();
        // Taken before Add, so the UID equals the definition's place in the list. It also makes
        // Count() the first UID that no definition has, which EligibilityCodes relies on.
        d->UID = GameDB().RgnDecisionDefs->Count();
        d->Name = name;
        d->Owner = GameDB().RgnDecisionDefs.get();
        d->BaseSuccess = 100;
        d->Duration = 1;
        // This title is the default sign of success: tests look for it, or for its absence, to
        // learn how a decision ended.
        d->Effect_Str_Success = "strSurveyDone";
        // Taken before the move, because d is empty afterwards. The definition itself stays where
        // it is on the heap, so tests can go on changing it through the reference once it is in
        // the list.
        TRgnDecisionDef& ref = *d;
        GameDB().RgnDecisionDefs->Add(std::move(d));
        return ref;
    }
    TRegion* stake(int32_t factionUID, int32_t region, int32_t control, int32_t loyalty = 0) {
        TRegion* r = faction(factionUID)->Regions.Fetch(region, true);
        r->SetControl(control);
        r->SetLoyalty(loyalty);
        // Must follow both setters, so that the region's common record is refreshed from the new
        // control and loyalty.
        game().RegionCmns->Update(region, TRegionCmns::UpdOther);
        return r;
    }
    // Looks for an exact title among all events the faction still holds. A test that runs several
    // turns must clear the events between them, or an old message counts again.
    bool told(int32_t factionUID, const std::string& title) {
        const TFaction* f = faction(factionUID);
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Title == title) return true;
        return false;
    }
    // The Marsh (regions 1, 2 and 3, capital 2) is the one colonial area.
    void marsh() {
        ResetAreas();
        auto area = std::make_unique<TArea>();
        // Must match the first number of the ini line below: "0|2" gives area 0 the capital region
        // 2.
        area->UID = 0;
        area->Name = "Marsh";
        for (int32_t r : {1, 2, 3}) area->Add(r);
        Areas().Add(std::move(area));
        // The folder lasts only as long as this function, so the module has to take what it needs
        // from the file while it is constructed.
        orbtest::TempDir dir;
        dir.write("GameData/ColonialAreas.ini", "0|2\n");
        game().ColonialModule = std::make_unique<TColonialModule>(&game(), dir / "GameData");
        areasMade = true;
    }
    std::unique_ptr<THost> host;
    bool areasMade = false;
};

// ---------------------------------------------------------------------------
// Eligibility

TEST_F(HostRgnDecisions, EligibilityCodes) {
    TFaction* k = faction(Keshan);
    stake(Keshan, 1, 50, 50);
    TRgnDecisionDef& endless = decision("Endless");
    endless.Duration = 999;
    TRgnDecisionDef& brief = decision("Brief");
    brief.Duration = 2;
    TRgnDecisionDef& pricey = decision("Pricey");
    pricey.InputAbs.Money = 1000;
    pricey.Duration = 5;
    // Stock 0 is the one that pays InputAbs.Money, so with nothing in it the price of 1000 cannot
    // be met.
    k->SetAssetStock(0, 0);
    TRgnDecisionDef& capped = decision("Capped");
    TRgnDecisionDef& open = decision("Open");
    open.MaxCP = 0;
    // All three start in region 1 on turn 1. Capped and Open are left out, so that a new request
    // for them is not refused as already running.
    for (const TRgnDecisionDef* d : {&endless, &brief, &pricey}) k->AddRgnDecisionAct(1, d->UID, 1);
    struct Case {
        const TRgnDecisionDef* d;
        bool newRequest;
        int32_t turn, code;
    };
    // Brief starts on turn 1 and lasts 2 turns, so it is valid on turns 1 and 2; on turn 3 two
    // turns have passed and the code is 1. Pricey fails on turn 1, its start turn, but passes on
    // turn 2 with the stock still empty.
    const Case cases[] = {
        {&endless, false, 50, 0},  // "Duration" 999 never runs its course
        {&brief, false, 2, 0},    {&brief, false, 3, 1},
        {&brief, true, 2, 23},    // already running there
        {&pricey, false, 1, 12},  // unpaid on its first turn
        {&pricey, false, 2, 0},   // later turns are not tested against the stocks
        {&capped, true, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(k->CanPlayRegionDecision(1, c.d->UID, c.newRequest, c.turn), c.code)
            << c.d->Name << " turn " << c.turn;
    EXPECT_EQ(k->CanPlayRegionDecision(1, GameDB().RgnDecisionDefs->Count(), true, 1), -1);
    // "MaxCP" 100 fails where some faction holds the region fully; 0 never.
    capped.MaxCP = 100;
    // The blocking figure belongs to Orvali while Keshan asks: the cap looks at every faction in
    // the region, not just the one making the request.
    faction(Orvali)->Regions.Fetch(1, true)->SetColonialPen(101);
    game().RegionCmns->Update(1, TRegionCmns::UpdOther);
    // The same request gave 0 in the table above, before the cap and the new figure were set.
    EXPECT_EQ(k->CanPlayRegionDecision(1, capped.UID, true, 1), 15);
    EXPECT_EQ(k->CanPlayRegionDecision(1, open.UID, true, 1), 0);
}

TEST_F(HostRgnDecisions, ALoyalComputerFactionNeedsNoUnitsPresent) {
    TFaction* k = faction(Keshan);
    TRgnDecisionDef& d = decision("Muster");
    d.MustHaveInThisSUFamily = "23";
    k->SetAILevel(2);
    // The two values sit on either side of the limit: loyalty must be above 75, and exactly 75
    // still gives code 4.
    for (const auto& [loyalty, code] : {std::pair{76, 0}, std::pair{75, 4}}) {
        stake(Keshan, 1, 50, loyalty);
        EXPECT_EQ(k->CanPlayRegionDecision(1, d.UID, true, 1), code) << loyalty;
    }
    // With a line infantry element there (family 23) anyone qualifies.
    k->SetAILevel(0);
    // The loop left loyalty at 75 and the AI level is now 0, so the unit alone can turn the code
    // to 0.
    unitOf(group(Keshan, 1), {forcestest::LineInfantry});
    EXPECT_EQ(k->CanPlayRegionDecision(1, d.UID, true, 1), 0);
}

TEST_F(HostRgnDecisions, PlaysLeftCountRunningEntriesUnlessUnlimited) {
    TFaction* k = faction(Keshan);
    TRgnDecisionDef& d = decision();
    k->SetRgnDecisionPlays(d.UID, 3);
    k->AddRgnDecisionAct(1, d.UID, 1);
    k->AddRgnDecisionAct(2, d.UID, 1);
    // The same decision already runs in region 2, so the entry is refused and uses up no play.
    EXPECT_FALSE(k->AddRgnDecisionAct(2, d.UID, 1));
    // 3 plays less the 2 running entries leaves 1. Passing true skips the subtraction and gives
    // the stored 3.
    EXPECT_EQ(k->GetRgnDecisionPlaysLeft(d.UID, false), 1);
    EXPECT_EQ(k->GetRgnDecisionPlaysLeft(d.UID, true), 3);
    k->SetRgnDecisionPlays(d.UID, 999);
    // 999 means unlimited and is returned as it is; subtracting the running entries would have
    // given 997.
    EXPECT_EQ(k->GetRgnDecisionPlaysLeft(d.UID, false), 999);
    k->SetRgnDecisionPlays(d.UID, 0);
    // Setting 0 plays removes the record instead of storing a zero.
    EXPECT_EQ(k->RgnDecisionPlays.Count(), 0);
}

TEST_F(HostRgnDecisions, AnOrderFileAddsOnlyWhatANewRequestMay) {
    TFaction* k = faction(Keshan);
    TRgnDecisionDef& camp = decision("Pitch camp");
    camp.Duration = 999;
    TRgnDecisionDef& survey = decision();
    game().Turn = 5;
    k->AddRgnDecisionAct(1, camp.UID, 3);
    // A single play, which the entry for region 2 uses up. That is why the later entry for region
    // 4, otherwise valid, is one too many.
    k->SetRgnDecisionPlays(survey.UID, 1);
    const std::string c = std::to_string(camp.UID), v = std::to_string(survey.UID);
    // The game's entry claimed with another start turn; a new one; one
    // dated before this turn; one off the map; one past the plays left.
    TFaction* orders = faction(Orvali);
    // Each entry reads region|decision&start turn|. Orvali serves here only as a holder for the
    // parsed text; the orders are merged into Keshan.
    orders->SetText(ftActiveDecisions,
                    "1|" + c + "&1|2|" + v + "&5|3|" + v + "&4|9999|" + v + "&5|4|" + v + "&5|");
    k->MergeOrdersFrom(*orders);
    // Region 1 keeps the game's start turn 3, not the 1 claimed in the orders, and region 2 is the
    // one addition.
    EXPECT_EQ(k->RgnDecisionActs.Serialize(false), "1|" + c + "&3|2|" + v + "&5|");
    // Four of the five entries add nothing, yet only three problems are logged.
    EXPECT_EQ(log.problems(HostChannel).size(), 3u);
}

// ---------------------------------------------------------------------------
// The turn

TEST_F(HostRgnDecisions, APostponedOneShotPaysOnceAndActsOnItsLastTurn) {
    TFaction* k = faction(Keshan);
    stake(Keshan, 1, 50, 50);
    TRgnDecisionDef& d = decision("Dig canals");
    d.Duration = 3;
    d.Effect_PostponeEnd = true;
    d.Effect_Str_Ongoing = "strCanalsOngoing";
    d.Effect_DevLevelMod = 5;
    d.InputAbs.Money = 10;
    k->SetAssetStock(0, 100);
    game().RegionCmns->Get(1)->SetDevelopment(40);
    k->AddRgnDecisionAct(1, d.UID, 10);
    // Start 10 and duration 3 make turn 12 the last (10 + 3 - 1). Turns 10 and 11 report the work
    // as ongoing with development at 40; turn 12 brings 45.
    for (int32_t t = 10; t <= 12; ++t) {
        game().Turn = t;
        ASSERT_TRUE(host->CheckRegionalDecisions());
        EXPECT_EQ(told(Keshan, "strCanalsOngoing"), t < 12) << t;
        EXPECT_EQ(game().RegionCmns->Get(1)->Development, t < 12 ? 40 : 45) << t;
        // The price of 10 is taken on turn 10 only: the stock goes from 100 to 90 and stays there.
        EXPECT_EQ(k->GetAssetStock(0), 90) << t;
        // Without this, told() would find the ongoing message of turn 11 again on turn 12.
        k->Events.Clear();
    }
    EXPECT_FALSE(k->HasRgnDecisionAct(1));
}

TEST_F(HostRgnDecisions, DevelopmentPastItsCapStaysButIsTold) {
    TFaction* k = faction(Keshan);
    stake(Keshan, 1, 50, 50);
    TRgnDecisionDef& d = decision("Build roads");
    d.Effect_DevLevelMod = 5;
    d.DevLevelCap = 100;
    d.Effect_Str_DevLevelChg = "strRoadsBuilt";
    // 98 + 5 = 103 would pass the cap of 100. The whole change is then dropped, not cut down to 2,
    // while the decision still counts as a success.
    game().RegionCmns->Get(1)->SetDevelopment(98);
    k->AddRgnDecisionAct(1, d.UID, game().Turn);
    ASSERT_TRUE(host->CheckRegionalDecisions());
    EXPECT_EQ(game().RegionCmns->Get(1)->Development, 98);
    EXPECT_TRUE(told(Keshan, "strRoadsBuilt"));
    EXPECT_TRUE(told(Keshan, "strSurveyDone"));
}

TEST_F(HostRgnDecisions, OwnGroupsHideAndFightByTheDecision) {
    TFaction* k = faction(Keshan);
    stake(Keshan, 1, 50, 50);
    TGroup* g = group(Keshan, 1, "Scouts");
    unitOf(g, {forcestest::LineInfantry});
    TRgnDecisionDef& d = decision("Camouflage");
    d.Effect_HideModSelf = 2;
    d.Effect_Str_HideModSelf = "strHidden";
    d.Effect_CbtToHitCoeffOwn = 120;    // a fifth more
    d.Effect_CbtRetPercCoeffOwn = 100;  // none
    k->AddRgnDecisionAct(1, d.UID, game().Turn);
    ASSERT_TRUE(host->CheckRegionalDecisions());
    // The turn writes the decision's figures onto the faction's group in that region. The
    // coefficients are percentages, where 100 changes nothing.
    EXPECT_EQ(g->HideMod, 2);
    EXPECT_EQ(g->ToHitCoeff, 120);
    EXPECT_EQ(g->RetreatCoeff, 100);
    EXPECT_TRUE(told(Keshan, "strHidden"));
}

TEST_F(HostRgnDecisions, ARemoverGoesFirstAndItsVictimIsNotHandled) {
    stake(Keshan, 1, 50, 50);
    stake(Orvali, 1, 40, 50);
    TRgnDecisionDef& camp = decision("Pitch camp");
    camp.Attributes = "*Camp*";
    // A standing decision with no end would report strCampStands each time it is handled, so the
    // missing title below shows that it was removed before its own handling.
    camp.Effect_IsOneShot = false;
    camp.Duration = 999;
    camp.Effect_Str_Success = "strCampStands";
    TRgnDecisionDef& raid = decision("Raid the camps");
    raid.Effect_RemoveOtherThisAttrib = "*Camp*";
    game().Turn = 5;
    // The camp is entered first and has the earlier start turn, so neither of these can explain
    // why the raid is handled before it.
    faction(Orvali)->AddRgnDecisionAct(1, camp.UID, 3);
    faction(Keshan)->AddRgnDecisionAct(1, raid.UID, 5);
    ASSERT_TRUE(host->CheckRegionalDecisions());
    EXPECT_FALSE(faction(Orvali)->HasRgnDecisionAct(1));
    EXPECT_FALSE(told(Orvali, "strCampStands"));
}

TEST_F(HostRgnDecisions, ARevoltAgainstOnesOwnRevoltFactionEndsTheDecision) {
    TFaction* k = faction(Keshan);
    stake(Keshan, 1, 50, 50);
    game().ColonialModule = std::make_unique<TColonialModule>(&game(), demo("GameData"));
    // Replaces whatever the demo data loaded: -1 stands for no revolt faction, so region 1 is the
    // only one with a faction set.
    game().ColonialModule->RevoltFaction.assign(RegionCount, -1);
    game().ColonialModule->RevoltRisk.assign(RegionCount, 0);
    game().ColonialModule->RevoltFaction[1] = Keshan;
    TRgnDecisionDef& d = decision("Stir the clans");
    d.Effect_RevoltTriggerChance = 100;
    d.Effect_Str_RevoltTrigger = "strClansStirred";
    k->AddRgnDecisionAct(1, d.UID, game().Turn);
    ASSERT_TRUE(host->CheckRegionalDecisions());
    EXPECT_FALSE(k->HasRgnDecisionAct(1));
    EXPECT_TRUE(told(Keshan, "strClansStirred"));
    // The trigger fires and is reported, but the faction would be rising against itself. The
    // decision ends as a failure despite its base success of 100.
    EXPECT_TRUE(told(Keshan, "rgd_Msg_NoSuccess"));
    EXPECT_FALSE(told(Keshan, "strSurveyDone"));
}

TEST_F(HostRgnDecisions, InvalidEntriesGoWithTheirCodeAndTheSeriesRecordZeros) {
    TFaction* k = faction(Keshan);
    TRgnDecisionDef& d = decision("Brief");
    d.Duration = 1;
    game().Turn = 4;
    // Started on turn 2 for one turn, so by turn 4 it is over. The validity code 1 becomes the
    // ending of the message title checked below.
    k->AddRgnDecisionAct(1, d.UID, 2);  // ran its course
    ASSERT_TRUE(host->CheckRegionalDecisions());
    EXPECT_FALSE(k->HasRgnDecisionAct(1));
    EXPECT_TRUE(told(Keshan, "strRGDReturnCode1"));
    // Orvali has no decision here, yet its history gets the zeros too: the series are written for
    // factions without any effect to record.
    for (int32_t f : {Keshan, Orvali})
        for (int32_t series : {1052, 1306, 1105, 1353, 1403, 1204, 1653})
            EXPECT_NE(faction(f)->History.Serialize().find(std::to_string(series) + "|0|"),
                      std::string::npos)
                << series;
}

// ---------------------------------------------------------------------------
// Absorption

TEST_F(HostRgnDecisions, AbsorbingMovesControlAndGroupsByTheShares) {
    TFaction* k = faction(Keshan);
    TFaction* o = faction(Orvali);
    stake(Keshan, 2, 70, 20);
    stake(Orvali, 2, 60, 40);
    TGroup* land = group(Orvali, 2, "Orvali Foot");
    unitOf(land, {forcestest::LineInfantry});
    // Kept because the group is gone after the absorption and the pointer may no longer be used.
    const int32_t landUID = land->UID;
    // PercLand 0: the land group goes, nothing of it moves; PercMC 50.
    game().RegionCmns->AbsorbFaction(k, o, 100, 100, 100, 50, 100, 0, 100, -1);
    EXPECT_EQ(k->Regions.Find(2)->Control, 100);
    EXPECT_EQ(o->Regions.Find(2)->Control, 30);
    EXPECT_EQ(k->Regions.Find(2)->GetLoyalty(), 60);
    EXPECT_EQ(o->Regions.Find(2)->GetLoyalty(), 0);
    EXPECT_EQ(o->GetGroupByUID(landUID), nullptr);
    EXPECT_EQ(k->GroupCount(), 0);
    // A faction never absorbs itself.
    game().RegionCmns->AbsorbFaction(k, k, 100, 100, 100, 100, 100, 100, 100, -1);
    EXPECT_EQ(k->Regions.Find(2)->Control, 100);
    // All 100: the groups move to the taker.
    TGroup* again = group(Orvali, 3, "Orvali Guard");
    unitOf(again, {forcestest::LineInfantry});
    game().RegionCmns->AbsorbFaction(k, o, 100, 100, 100, 100, 100, 100, 100, -1);
    EXPECT_EQ(o->GroupCount(), 0);
    EXPECT_EQ(k->GroupCount(), 1);
    EXPECT_EQ(o->Regions.Find(2)->Control, 0);
}

TEST_F(HostRgnDecisions, AbsorbingMovesAirGroupsAnywayAndLegitRegionsFiveLoyaltyAtATime) {
    TFaction* k = faction(Keshan);
    TFaction* o = faction(Orvali);
    Settings().rulDiplomacyMode = 2;
    // A wing of the clans' kites (unit definition 20, model 24) serving
    // Orvale; models take kind 0 from their family, so the kites are given
    // the air kind here.
    constexpr int32_t KiteWing = 20, Kite = 24;
    // Has to come before the group's kind is worked out; the assertion below stops the test if the
    // wing does not count as air.
    Models().Get(Kite)->Kind = 1;
    TGroup* air = group(Orvali, 2, "Orvali Kites");
    unitOf(air, {Kite}, KiteWing);
    ASSERT_EQ(air->CalcKind(), 1);
    TGroup* land = group(Orvali, 2, "Orvali Foot");
    unitOf(land, {forcestest::LineInfantry});
    const int32_t landUID = land->UID;
    // Orvale is the legitimate owner of region 3 with loyalty 40 there.
    stake(Keshan, 3, 0, 10);
    stake(Orvali, 3, 60, 40);
    TRegionCmn& c = *game().RegionCmns->Get(3);
    // Pointer and UID describe the same owner and are set together to keep the record consistent.
    c.LegitOwner = o;
    c.LegitOwnerUID = o->GetUID();
    // PercLand 0, PercLoy 0: only the legitimate owner's transfer moves
    // loyalty, and no more than 5 points of it.
    game().RegionCmns->AbsorbFaction(k, o, 100, 100, 0, 100, 100, 0, 100, -1);
    EXPECT_EQ(o->GroupCount(), 0);
    EXPECT_EQ(o->GetGroupByUID(landUID), nullptr);
    ASSERT_EQ(k->GroupCount(), 1);
    EXPECT_EQ(k->GetGroup(0)->GetKind(), 1);
    EXPECT_EQ(k->GetGroup(0)->StartSubSpace, 2);
    EXPECT_EQ(k->Regions.Find(3)->GetLoyalty(), 15);
    EXPECT_EQ(o->Regions.Find(3)->GetLoyalty(), 35);
    EXPECT_EQ(k->Regions.Find(3)->Control, 60);
}

TEST_F(HostRgnDecisions, AColonialRaiseAbsorbsTheFactionsWithTheirCapitalInTheArea) {
    marsh();
    TFaction* k = faction(Keshan);
    TFaction* o = faction(Orvali);
    TFaction* t = faction(forcestest::Tamrik);
    // Keshan tops the capital's colonial values and holds its own capital
    // in the area; Orvale's capital lies in the area, Tamrik's outside.
    TRegion* mine = stake(Keshan, 2, 40, 30);
    mine->SetColonialPen(60);
    mine->SetColStatus(1);
    stake(Keshan, 1, 100, 100);
    k->Capitals.Add(1, 10);
    stake(Orvali, 3, 80, 20);
    o->Capitals.Add(3, 10);
    stake(forcestest::Tamrik, 5, 90, 50);
    t->Capitals.Add(5, 10);
    // Comes after all the holdings and capitals are in place, since the master of the capital is
    // worked out from them.
    game().ColonialModule->CalcColonialStatus(-1, false);
    ASSERT_EQ(game().ColonialModule->GetCapitalColMasterOfRegion(2), k);
    TRgnDecisionDef& d = decision("Raise the residency");
    // The status in region 2 stands at 1, so this is a real rise, and the rise is what sets off
    // the absorption.
    d.Effect_RiseOwnColStatusTo = 2;
    k->AddRgnDecisionAct(2, d.UID, game().Turn);
    ASSERT_TRUE(host->CheckRegionalDecisions());
    EXPECT_EQ(k->Regions.Find(2)->ColStatus, 2);
    // Orvale's share passes to Keshan; Tamrik and Keshan's own keep theirs.
    EXPECT_EQ(o->Regions.Find(3)->Control, 0);
    EXPECT_EQ(k->Regions.Find(3)->Control, 80);
    EXPECT_EQ(t->Regions.Find(5)->Control, 90);
    EXPECT_EQ(k->Regions.Find(1)->Control, 100);
    EXPECT_TRUE(told(Orvali, "strAbsorbNonTribal"));
}

TEST_F(HostRgnDecisions, ContestingAColonialAreaStartsACrisisWithItsMasterOverTheCapital) {
    marsh();
    Settings().rulDiplomacyMode = 2;
    GameDB().DiplomacyDefs = std::make_unique<TDiplomacyDefList>();
    GameDB().DiplomacyDefs->LoadFromFile(demo("GameData/Diplomacy"));
    TFaction* k = faction(Keshan);
    TFaction* o = faction(Orvali);
    for (int32_t i = 0; i < game().Factions->Count(); ++i) {
        game().AddFactionToMatrices(faction(i)->GetUID());
        // Only Keshan may start a crisis, and only Orvale (a minor) may
        // suffer one.
        if (i != Keshan && i != Orvali) faction(i)->SetKind(2);
    }
    o->SetKind(1);
    k->AlterRelationshipWithFaction(o, -30, false);
    o->AlterRelationshipWithFaction(k, -30, false);
    stake(Keshan, 1, 100, 100);
    k->Capitals.Add(1, 10);
    stake(Orvali, 4, 100, 100);
    o->Capitals.Add(4, 10);
    // Orvale is the master of the Marsh's capital; Keshan contested the
    // area from region 3 on an earlier turn.
    TRegion* held = stake(Orvali, 2, 50, 50);
    held->SetColonialPen(80);
    held->SetColStatus(2);
    game().ColonialModule->CalcColonialStatus(-1, false);
    ASSERT_EQ(game().ColonialModule->GetCapitalColMasterOfRegion(3), o);
    TRgnDecisionDef& d = decision("Contest the Marsh");
    d.Attributes = "*ContestStake*";
    game().Turn = 10;
    // The turn's decision handling is never run here: the running entry, begun a turn earlier, is
    // enough for the crisis draw to see the contest.
    k->AddRgnDecisionAct(3, d.UID, 9);
    // Whichever faction the draw takes first, a crisis that starts is
    // Keshan's against Orvale over the area's capital.
    int32_t started = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Removes the crisis of the previous seed, which would otherwise still be found as active.
        // The fixed seeds make each draw repeatable.
        game().DiploObjects->Clear();
        RandomState().RandSeed = seed;
        game().Diplomacy->GenerateNewCrisis(nullptr, nullptr, -1);
        const TDiploObject* crisis = game().Diplomacy->GetActiveCrisis(o);
        if (!crisis) continue;
        ++started;
        EXPECT_EQ(crisis->SenderUID, k->GetUID()) << seed;
        EXPECT_EQ(crisis->StakeKind, 0) << seed;
        // The decision runs in region 3, but the stake is region 2, the capital of the area.
        EXPECT_EQ(crisis->Stake, 2) << seed;
    }
    // Draws that start no crisis are skipped, so without this check the test could pass having
    // examined none.
    EXPECT_GT(started, 0);
}

}  // namespace
}  // namespace hostrgndecisions
