// The forces registry: expeditionary forces given, tried and taken back.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UGameDB.h"

using namespace forcestest;

namespace {

class FactionForces : public ForcesWorld {
protected:
    TGroup* raised(int32_t factionUID, int32_t region) {
        TGroup* g = group(factionUID, region);
        TUnit* unit = g->CreateUnit(0, -2, 1, "Riders");
        EXPECT_TRUE(unit && unit->CreateSubUnitsFromDef(-1, -1, 0, -1));
        g->Update(4);
        return g;
    }
};

}  // namespace

TEST_F(FactionForces, TrialTakesEachGroupOnceAndLendingMovesTheUnits) {
    TFaction* giver = faction(Orvali);  // UID 0 would read as "not lent"
    TFaction* receiver = faction(Tamrik);
    giver->SetAILevel(2);
    giver->SetKind(0);
    receiver->SetKind(0);
    TGroup* g = raised(Orvali, 3);
    const int32_t p = RoundHalfEven(g->Get(0)->CalcPower());
    ASSERT_GT(p, 0);
    // Pass 2 takes the group; pass 3 would fit it again.
    const int32_t wanted = p * 7 / 2;
    std::vector<TGroup*> listed;
    // The computer lends only near an objective the receiver holds.
    EXPECT_EQ(giver->LeaseGroups(listed, receiver, wanted, 0, -1, true), 0);
    receiver->Objectives.Add(3, 5);
    EXPECT_EQ(giver->LeaseGroups(listed, receiver, wanted, 0, -1, true), 0);  // not held
    raised(Tamrik, 3);
    ASSERT_TRUE(game().RegionCmns->IsHeldObjective(receiver, 3, false));
    EXPECT_EQ(giver->LeaseGroups(listed, receiver, wanted, 0, -1, true), 1);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], g);
    EXPECT_EQ(g->Count(), 1);  // a trial moves nothing
    g->Get(0)->Supplied = 0;   // a group out of supply stays
    EXPECT_EQ(giver->LeaseGroups(listed, receiver, wanted, 0, -1, true), 0);
    g->Get(0)->Supplied = 1;
    EXPECT_TRUE(giver->CanGiveExpForce(receiver, -1, wanted, p, 0));
    EXPECT_FALSE(giver->CanGiveExpForce(receiver, -1, wanted, 2 * p, 0));

    const int32_t lentFrom = g->UID;
    EXPECT_EQ(giver->LeaseGroups(listed, receiver, wanted, 0, -1, false), 1);
    // The emptied stack is gone from the giver.
    EXPECT_EQ(giver->GetGroupByUID(lentFrom), nullptr);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->GetFaction(), receiver);
    EXPECT_EQ(listed[0]->StartSubSpace, 3);
    EXPECT_EQ(receiver->GetLentUnitsPower(giver, -1), p);
    EXPECT_EQ(giver->GetBackUnits(receiver, -1), 1);
    EXPECT_EQ(receiver->GetLentUnitsPower(giver, -1), 0);
}

TEST_F(FactionForces, TerritoryFromLoyaltyClaimsAndFronts) {
    TFaction* f = faction(Orvali);
    f->FixedClaimedRegions.Add(2);
    f->DeJureRegions.Add(3);
    f->DeJureRegions.Add(2);
    f->Objectives.Add(5, 10);
    f->Regions.Fetch(4, true)->SetLoyalty(60);
    f->Regions.Fetch(6, true)->SetLoyalty(30);
    // With simple loyalty: no national regions; claims from the lists and
    // the objectives, not from loyalty.
    Settings().rulSimpleLoyalty = true;
    f->CalcNationalRgns();
    EXPECT_EQ(f->NationalRegions.Count(), 0);
    f->CalcClaimedRgns();
    EXPECT_EQ(f->ClaimedRegions.Values(), (std::vector<int32_t>{2, 3, 5}));
    // Without it loyalty makes region 4 national and region 6 claimed; a
    // national region is no claim.
    Settings().rulSimpleLoyalty = false;
    f->FixedClaimedRegions.Add(4);
    f->CalcNationalRgns();
    EXPECT_EQ(f->NationalRegions.Values(), (std::vector<int32_t>{4}));
    f->CalcClaimedRgns();
    EXPECT_EQ(f->ClaimedRegions.Values(), (std::vector<int32_t>{2, 3, 5, 6}));
    // Under the social rules a national region is fully held, as a saved
    // record of it reads back.
    Settings().rulSocialMode = 2;
    f->FixedNationalRegions.Add(4);
    f->CalcNationalRgns();
    ASSERT_GE(f->NationalRegions.IndexOf(4), 0);
    EXPECT_EQ(f->Regions.Fetch(4, false)->ColStatus, 6);
    EXPECT_EQ(f->Regions.Fetch(4, false)->ColonialPen, 101);
}

namespace {

std::string joined(const plat::TStringList& l) {
    std::string out;
    for (const std::string& s : l.Lines()) out += s + "\n";
    return out;
}

}  // namespace

TEST_F(FactionForces, BlockWithNestedRecordsReadsBackWhatItWrote) {
    TFaction* f = faction(Orvali);
    raised(Orvali, 3);
    raised(Orvali, 5);
    f->Regions.Fetch(6, true)->SetLoyalty(70);
    f->Events.MakeGroupArrivedEvent("Harbour Watch", 3, 2);
    f->Events.MakeStrucStartedEvent(5, "Stone {Keep}");
    plat::TStringList first;
    ASSERT_TRUE(f->Serialize(first));
    // A group block emptied of its lines costs that group alone.
    plat::TStringList damaged = first;
    for (int i = 0; i < damaged.Count(); ++i)
        if (damaged[i] == "  {Group}") {
            while (damaged[i + 1] != "  {/Group}") damaged.Delete(i + 1);
            break;
        }

    auto copy = TFaction::CreateForLoad(game().Factions.get(), -1);
    TFaction* g = game().Factions->Add(std::move(copy));
    plat::TStringList in = first;
    ASSERT_TRUE(g->UnSerialize(in));
    EXPECT_EQ(g->GroupCount(), 2);
    EXPECT_EQ(g->Events.Count(), 2);
    ASSERT_NE(g->Regions.Fetch(6, false), nullptr);
    plat::TStringList second;
    ASSERT_TRUE(g->Serialize(second));
    plat::TStringList again = second;
    auto copy2 = TFaction::CreateForLoad(game().Factions.get(), -1);
    TFaction* h = game().Factions->Add(std::move(copy2));
    ASSERT_TRUE(h->UnSerialize(again));
    plat::TStringList third;
    ASSERT_TRUE(h->Serialize(third));
    EXPECT_EQ(joined(second), joined(third));

    auto copy3 = TFaction::CreateForLoad(game().Factions.get(), -1);
    TFaction* d = game().Factions->Add(std::move(copy3));
    ASSERT_TRUE(d->UnSerialize(damaged));
    EXPECT_EQ(d->GroupCount(), 1);
    EXPECT_EQ(d->Events.Count(), 2);
}

TEST_F(FactionForces, PasswordTravelsOnlyInItsOwnFactionsFiles) {
    TFaction* player = faction(Orvali);
    TFaction* other = faction(Tamrik);
    game().PlayerFaction = player;
    Settings().Password = "amber-gate";
    other->SetText(30, "tamrik-key");
    auto textOf = [](TFaction* f) {
        plat::TStringList l;
        EXPECT_TRUE(f->Serialize(l));
        return l[61 + 30];
    };
    EXPECT_EQ(textOf(player), "amber-gate");
    // While the host writes the turn file of Orvali, Tamrik's block in it
    // carries no password; the host file keeps both.
    game().HostRunning = true;
    game().HostCurrentFactionUID = player->GetUID();
    EXPECT_EQ(textOf(other), "NULL");
    EXPECT_EQ(textOf(player), "amber-gate");
    game().HostWritingHostFile = true;
    EXPECT_EQ(textOf(other), "tamrik-key");
}

TEST_F(FactionForces, HistoryKeepsTheSpanOfItsKindAndReadsBack) {
    TFaction* f = faction(Orvali);
    game().FirstTurn = 1;
    SetTurnsPerYear(12);
    f->SetKind(1);  // a minor keeps 24 turns
    for (int32_t turn = 1; turn <= 31; ++turn) f->History.SetOverTurnsData(1700, turn, true, turn);
    EXPECT_FALSE(f->History.HasTurnEntry(6));
    EXPECT_TRUE(f->History.HasTurnEntry(7));
    EXPECT_EQ(f->History.GetOverTurnsData(1700, 31), 31);
    EXPECT_EQ(f->History.GetOverTurnsData(1700, 0), 0);
    EXPECT_EQ(f->History.GetOverTurnsData(1700, 40), 0);
    f->History.SetOverTurnsData(1700, 31, true, 5);
    EXPECT_EQ(f->History.GetOverTurnsData(1700, 31), 5);
    EXPECT_EQ(f->History.GetOverYearsData(1700, 2), 5);  // the last value set that year
    f->History.AddHitsDealtByAttribute("Cavalry 2|Guard", 4);
    f->History.AddHitsDealtByAttribute("cavalry", 3);
    EXPECT_EQ(f->History.GetHitsDealtByAttribute("CAVALRY"), 7);
    const std::string saved = f->History.Serialize();
    TFactionHistory copy(f);
    copy.UnSerialize(saved);
    EXPECT_EQ(copy.Serialize(), saved);
    EXPECT_EQ(copy.GetOverTurnsData(1700, 20), 20);
    // Tallies alone: no series written, none read.
    TFactionHistory tallies(f);
    tallies.AddHitsDealtByFamily(23, 9);
    EXPECT_EQ(tallies.Serialize(), "23|9|&NULL&NULL&NULL&");
}

TEST_F(FactionForces, ForcePoolAndRecruitmentTest) {
    CreateTerrainDefs(demo("GameData/Terrains"));  // clear land everywhere
    TFaction* f = faction(Keshan);
    TUnitDef& riders = *UnitDefs().At(0);
    riders.Area = -1;
    riders.BuildRule = 5;  // raised in the wilds: no city, no ownership needed
    const auto hold = [&](int32_t region, int32_t loyalty) {
        TRegion* r = f->Regions.Fetch(region, true);
        r->Control = 100;
        r->SetLoyalty(loyalty);
        game().CalcRegionCommons(16);
    };
    hold(1, 80);
    // No pool entry: nothing may be raised.
    EXPECT_EQ(f->GetForcePool(riders, false), 0);
    EXPECT_EQ(f->CanRecruitInRegion(1, riders), 1);
    // The faction's rulers neither raise nor lower the pool here.
    Settings().rulerChangeUnitToForcePool = 0;
    f->SetText(ftForcePool, "0|1|0|1|");  // duplicate keys add up
    f->ReadForcePool();
    EXPECT_EQ(f->GetForcePool(riders, false), 2);
    EXPECT_EQ(f->CanRecruitInRegion(1, riders), 0);
    raised(Keshan, 2);
    raised(Keshan, 2);
    EXPECT_EQ(f->CanRecruitInRegion(1, riders), 1);  // both in the field
    f->SetForcePool(0, 5000);
    EXPECT_EQ(f->GetForcePool(riders, false), 999);  // without limit
    EXPECT_EQ(f->CanRecruitInRegion(1, riders), 0);
    // The region's own tests, in their order.
    hold(1, 10);
    EXPECT_EQ(f->CanRecruitInRegion(1, riders), 6);
    hold(1, 80);
    // The results are kept: state changed behind the game's back needs the
    // caches forgotten.
    game().RegionCmns->Get(1)->BlockState = 1;
    TFaction::ClearBuildTestCaches();
    EXPECT_EQ(f->CanRecruitInRegion(1, riders), 3);
    game().RegionCmns->Get(1)->BlockState = 0;
    riders.BuildRule = 6;  // a city is needed, and the region must be the faction's
    TFaction::ClearBuildTestCaches();
    EXPECT_EQ(f->CanRecruitInRegion(1, riders), game().RegionCmns->Get(1)->Owner == f ? 10 : 4);
    riders.BuildRule = 5;
    riders.Area = 0;
    riders.AltArea = -1;
    TFaction::ClearBuildTestCaches();
    EXPECT_EQ(f->CanRecruitInRegion(1, riders),
              Areas().At(0) && Areas().At(0)->ContainsRegion(1) ? 0 : 9);
    GameDB().TerrainDefs.reset();
}
