// Revolts and their spawning, the normalisation of the regions' shares and
// the loyalty effects, on the small forces world.
#include <gtest/gtest.h>

#include "factionmods/UColonialModule.h"
#include "forces/ForcesWorld.h"
#include "forces/UUnit.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"

namespace hostrevolts {
namespace {

using forcestest::demo;
using forcestest::ForcesWorld;
using forcestest::Keshan;
using forcestest::Orvali;
using forcestest::Tamrik;

constexpr int32_t ClanBand = 7;  // four elements of one model

class HostRevolts : public ForcesWorld {
protected:
    HostRevolts() {
        CreateTerrainDefs(demo("GameData/Terrains"));
        CreateStrucDefs(demo("GameData/Structures"));
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        host = std::make_unique<THost>(&game());
    }
    ~HostRevolts() override {
        GameDB().Merchandises.reset();
        GameDB().TerrainDefs.reset();
        GameDB().StrucDefs.reset();
    }
    TRegion* stake(int32_t factionUID, int32_t region, int32_t control, int32_t loyalty = 0) {
        TRegion* r = faction(factionUID)->Regions.Fetch(region, true);
        r->SetControl(control);
        r->SetLoyalty(loyalty);
        game().RegionCmns->Update(region, TRegionCmns::UpdOther);
        return r;
    }
    int32_t unitsOf(TFaction* f) {
        int32_t n = 0;
        for (int32_t g = 0; g < f->GroupCount(); ++g) n += f->GetGroup(g)->Count();
        return n;
    }
    std::unique_ptr<THost> host;
};

}  // namespace

TEST_F(HostRevolts, APrimaryPoolBelowTenSpawnsNothingYetStarts) {
    TFaction* t = faction(Tamrik);
    stake(Tamrik, 3, 10, 80);
    TAdvRevolts& rv = t->AdvRevolts;
    rv.RevoltStrength = 9;
    rv.CurrentStrength = 2;
    rv.ForcePool.Add(ClanBand, 3);
    EXPECT_TRUE(t->TriggerAdvRevolt(rv, -1, 5));
    EXPECT_TRUE(rv.Active);
    EXPECT_EQ(rv.CurrentStrength, 9);
    EXPECT_EQ(unitsOf(t), 0);
    // Without unit types nothing starts.
    TAdvRevolts none(t);
    EXPECT_FALSE(t->TriggerAdvRevolt(none, -1, 5));
}

TEST_F(HostRevolts, ARecruitmentInACityRaisesTheCityUnitOnlyAndCalmsMilitancy) {
    TFaction* t = faction(Tamrik);
    stake(Tamrik, 2, 60, 100);
    const TStrucDef* cityDef = nullptr;
    for (int32_t i = 0; i < StrucDefs().Count() && !cityDef; ++i)
        if (StrucDefs().At(i)->IsCity) cityDef = StrucDefs().At(i);
    ASSERT_NE(cityDef, nullptr);
    ASSERT_NE(t->CreateStructure(*cityDef, 2, "Clanhold", false, false, 100, 1), nullptr);
    game().RegionCmns->Update(2, TRegionCmns::UpdOther);
    // Another faction's stack in the region takes none of the new units.
    TGroup* other = group(Keshan, 2, "Keshan Camp");
    unitOf(other, {forcestest::LineInfantry});
    TAdvRevolts& rv = t->AdvRevolts;
    rv.RevoltStrength = 30;  // at most 3 units
    rv.RegenAmount = 1000;
    rv.CityUp = ClanBand;
    rv.CountryUp = 8;
    rv.ForcePool.Add(8, 5);
    game().RegionCmns->Get(2)->Militancy = 50;
    ASSERT_TRUE(t->TriggerAdvRevolt(rv, 2, 20));
    EXPECT_EQ(other->Count(), 1);
    ASSERT_EQ(t->GroupCount(), 1);
    // One region copy of weight 100 per draw: the centre serves every unit.
    const TGroup* raised = t->GetGroup(0);
    ASSERT_EQ(raised->Count(), 3);
    for (int32_t u = 0; u < raised->Count(); ++u)
        EXPECT_EQ(raised->Get(u)->GetUnitDef()->UID, ClanBand);
    EXPECT_EQ(game().RegionCmns->Get(2)->Militancy, 50 - raised->Count());
    bool uprising = false;
    for (int32_t i = 0; i < t->Events.Count(); ++i) uprising |= t->Events.Get(i)->Kind == 180;
    EXPECT_TRUE(uprising);
}

TEST_F(HostRevolts, RevoltOutcomeByTheShareOfFriendlyRegions) {
    struct Case {
        int32_t friendly;  // of ten regions... of the revolt's locations
        int32_t total;
        bool active;
    };
    // 1 of 2 held: 50 wins; 1 of 10 would be 10, which loses (two of
    // eight regions of the world: 1 of 8 is 12, which goes on).
    for (const Case c : {Case{1, 2, false}, Case{0, 2, false}, Case{1, 8, true}}) {
        TFaction* t = faction(Tamrik);
        for (int32_t g = t->GroupCount() - 1; g >= 0; --g) {
            TGroup* grp = t->GetGroup(g);
            t->KillGroup(grp, false);
        }
        TAdvRevolts& rv = t->AdvRevolts;
        rv.Reset();
        rv.Active = true;
        for (int32_t r = 0; r < c.total; ++r) {
            rv.Locations.Add(r, 1);
            stake(Tamrik, r, r < c.friendly ? 100 : 0);
            stake(Orvali, r, r < c.friendly ? 0 : 100);
        }
        t->Capitals.Clear();
        t->Capitals.Add(0, 1);
        group(Tamrik, 0, "Rebel Band");
        ASSERT_TRUE(host->CheckAdvancedRevolts());
        EXPECT_EQ(rv.Active, c.active) << c.friendly << " of " << c.total;
        if (!c.active && c.friendly == 0) {
            EXPECT_EQ(t->GroupCount(), 0);
        }
    }
}

TEST_F(HostRevolts, ARevoltWithoutRegionsOfItsOwnIsJudgedAroundItsCapital) {
    // No revolt regions: the regions of loyalty around the capital decide,
    // and the messages name the first of them.
    TFaction* t = faction(Tamrik);
    t->AdvRevolts.Active = true;
    t->Capitals.Add(3, 1);
    stake(Tamrik, 3, 0, 50);
    stake(Orvali, 3, 100);
    ASSERT_TRUE(host->CheckAdvancedRevolts());
    EXPECT_FALSE(t->AdvRevolts.Active);
    bool named = false;
    for (int32_t i = 0; i < t->Events.Count(); ++i) {
        const TGameEvent* e = t->Events.Get(i);
        if (e->Title.rfind("strNationalRevoltLoseOwn", 0) == 0) named = e->RegionUID == 3;
    }
    EXPECT_TRUE(named);
}

// A region's risk is tried against a roll of 10000; a running revolt of its
// faction weighs it by "popAdvRevoltCoeffActive" (150 %): 150 is tried at 225.
TEST_F(HostRevolts, AnOutbreakIsTriedAtTheRiskRaisedForARunningRevolt) {
    Settings().rulDiplomacyMode = 1;
    for (int32_t i = 0; i < game().Factions->Count(); ++i)
        game().AddFactionToMatrices(game().Factions->Get(i)->GetUID());
    game().ColonialModule = std::make_unique<TColonialModule>(&game(), demo("Nowhere"));
    TFaction* k = faction(Keshan);
    game().RelationMatrix->SetValueByUIDs(-20, Keshan, Orvali);
    // A seed whose first roll of 10000 is the given value.
    auto seedRolling = [](int32_t roll) {
        for (uint32_t seed = 1;; ++seed) {
            RandomState().RandSeed = seed;
            if (Dice(10000) == roll) return seed;
        }
    };
    struct Case {
        bool running;
        int32_t roll;
        bool outbreak;
    };
    for (const Case c : {Case{true, 225, true}, Case{true, 226, false}, Case{false, 150, true},
                         Case{false, 151, false}}) {
        SCOPED_TRACE(::testing::Message() << c.running << " at " << c.roll);
        // KSH, loyal in Orvali's region at relationship -20: 50 + 20 x 5.
        k->AdvRevolts.Reset();
        k->AdvRevolts.ForcePool.Add(ClanBand, 1);
        k->AdvRevolts.Active = c.running;
        stake(Orvali, 3, 80);
        stake(Keshan, 3, 10, 100);
        log.clear();
        RandomState().RandSeed = seedRolling(c.roll);
        ASSERT_TRUE(host->CheckAdvancedRevolts());
        ASSERT_EQ(game().ColonialModule->RevoltRisk[3], 150);
        EXPECT_EQ(log.contains(
                      c.running ? "A secondary revolt occurs in 3" : "A primary revolt occurs in 3",
                      HostChannel),
                  c.outbreak);
    }
    game().ColonialModule.reset();
}

TEST_F(HostRevolts, ControlsAndSharesAddUpToAHundred) {
    TRegion* k = stake(Keshan, 1, 80);
    TRegion* o = stake(Orvali, 1, 60);
    TRegionCmn* rc = game().RegionCmns->Get(4);
    rc->EthnicShares.Add(0, 30);
    rc->EthnicShares.Add(1, 30);
    ASSERT_TRUE(host->NormalizeRegionalData());
    EXPECT_EQ(k->Control + o->Control, 100);
    EXPECT_GE(k->Control, 57);
    EXPECT_LE(k->Control, 58);
    EXPECT_EQ(rc->EthnicShares.GetValue(0), 50);
    EXPECT_EQ(rc->EthnicShares.GetValue(1), 50);
}

TEST_F(HostRevolts, TheLegitimateOwnerTakesBackFromTheNotHostile) {
    Settings().rulDiplomacyMode = 2;
    for (const auto& [held, left] : {std::pair{3, 0}, std::pair{12, 7}}) {
        TRegion* o = stake(Orvali, 2, 40);
        TRegion* k = stake(Keshan, 2, held);
        TRegionCmn* rc = game().RegionCmns->Get(2);
        rc->LegitOwnerUID = Orvali;
        game().RegionCmns->CalcLegitOwners();
        ASSERT_TRUE(host->NormalizeRegionalData());
        EXPECT_EQ(k->Control, left) << held;
        EXPECT_EQ(o->Control, 40 + held - left) << held;
    }
}

TEST_F(HostRevolts, LoyaltyEffects) {
    // The rule off: nothing done, nothing logged.
    ASSERT_TRUE(host->CheckLoyaltyEffects());
    EXPECT_FALSE(log.contains("CheckLoyaltyEffects", 1));
    // Disband 100, return 0: every militia unit goes, and its emptied stack.
    game().LoyaltyRule = 1;
    TFaction* t = faction(Tamrik);
    t->SetText(82, std::to_string(ClanBand) + "|0|100|0");
    TGroup* g = group(Tamrik, 5, "Militia");
    const int32_t uid = g->UID;
    ASSERT_NE(g->CreateUnit(ClanBand, -2, 0, "Militia"), nullptr);
    ASSERT_TRUE(host->CheckLoyaltyEffects());
    EXPECT_EQ(t->GetGroupByUID(uid), nullptr);
    EXPECT_TRUE(log.contains("Ending CheckLoyaltyEffects", 1));
}

TEST_F(HostRevolts, ALoyalPopulationWearsDownAnUnguardedOccupier) {
    game().LoyaltyRule = 1;
    Settings().rulDiplomacyMode = 0;  // every other faction an enemy
    TFaction* t = faction(Tamrik);
    TFaction* o = faction(Orvali);
    t->SetText(82, std::to_string(ClanBand) + "|20|0|0");
    TRegion* loyal = stake(Tamrik, 3, 0, 60);
    TRegion* held = stake(Orvali, 3, 2);
    const TStrucDef* cityDef = nullptr;
    for (int32_t i = 0; i < StrucDefs().Count() && !cityDef; ++i)
        if (StrucDefs().At(i)->IsCity) cityDef = StrucDefs().At(i);
    ASSERT_NE(cityDef, nullptr);
    ASSERT_NE(o->CreateStructure(*cityDef, 3, "Ombrel", false, false, 100, 2), nullptr);
    // Only a baggage train stands there: no fighting troops.
    TGroup* train = group(Orvali, 3, "Train");
    train->Posture = 0;
    unitOf(train, {forcestest::BaggageTrain});
    game().RegionCmns->Update(3, TRegionCmns::UpdOther);
    ASSERT_TRUE(host->CheckLoyaltyEffects());
    // At most the occupier's 2 points change hands.
    EXPECT_GE(held->Control, 0);
    EXPECT_LE(held->Control, 1);
    EXPECT_EQ(loyal->Control + held->Control, 2);
    // 60 + 20 + 2 - 100 = -18: no rising.
    EXPECT_EQ(t->GroupCount(), 0);
}

TEST_F(HostRevolts, ParentlessSpawnsGoOnlyWithTheirKillAttribute) {
    // Light horse dies with its parent; line infantry stays, parentless.
    Models().Get(forcestest::LightHorse)->Attributes = "*SpawnKillNoParent*";
    TFaction* k = faction(Keshan);
    TGroup* g = group(Keshan, 2, "Spawned");
    TUnit* horse = unitOf(g, {forcestest::LightHorse});
    TUnit* foot = unitOf(g, {forcestest::LineInfantry});
    horse->Get(0)->SpawnerUID = 999999;
    foot->Get(0)->SpawnerUID = 999999;
    const int32_t footUID = foot->Get(0)->UID;
    const int32_t horseUID = horse->Get(0)->UID;
    g->Update(4);
    ASSERT_TRUE(host->DoUnitsSpawningFromAbi());
    EXPECT_EQ(k->GetSubUnitByUID(horseUID), nullptr);
    ASSERT_NE(k->GetSubUnitByUID(footUID), nullptr);
    EXPECT_EQ(k->GetSubUnitByUID(footUID)->SpawnerUID, -1);
}

TEST_F(HostRevolts, EndOfTurnUpkeepOfMoraleInflationAndRollingStock) {
    TFaction* k = faction(Keshan);
    TFaction* o = faction(Orvali);
    TFaction* t = faction(Tamrik);
    k->SetMorale(110);
    o->SetMorale(99);
    o->SetRailPool(50);
    o->SetAILevel(4);
    o->SetInflation(20);
    // A decided faction keeps its morale and inflation.
    t->SetInt(14, 1);
    t->SetMorale(99);
    t->SetAILevel(4);
    t->SetInflation(20);
    // A stack without units goes; one of a single unit takes its name.
    const int32_t emptyUID = group(Keshan, 1, "Empty")->UID;
    TGroup* single = group(Keshan, 1, "Single");
    unitOf(single, {forcestest::LineInfantry})->SetName("Fen Guard");
    ASSERT_TRUE(host->UpdateVariousGameObjects());
    EXPECT_GE(k->GetMorale(), 100);
    EXPECT_LE(k->GetMorale(), 110);
    EXPECT_EQ(o->GetMorale(), 100);
    EXPECT_EQ(o->GetRailPool(), 49);
    EXPECT_LE(o->GetInflation(), 5);
    EXPECT_EQ(t->GetMorale(), 99);
    EXPECT_EQ(t->GetInflation(), 20);
    EXPECT_EQ(k->GetGroupByUID(emptyUID), nullptr);
    EXPECT_EQ(single->GetName(), "Fen Guard");
}

TEST_F(HostRevolts, EndOfTurnUpkeepClearsWhatTheStacksKeptForTheTurn) {
    TFaction* k = faction(Keshan);
    // Engineers at full repair power mend the damaged railroad of their
    // own region; no civilian can mend the other (development 0, no
    // owner).
    Models().Get(forcestest::LineInfantry)->Attributes = "*RailRepair* 100";
    Models().Get(forcestest::LightHorse)->AirMissionNb = 3;
    game().RegionCmns->Get(2)->TransportLvl = 131;
    game().RegionCmns->Get(5)->TransportLvl = 132;
    game().RegionCmns->Get(5)->Development = 0;
    TGroup* g = group(Keshan, 2, "Sappers");
    unitOf(g, {forcestest::LineInfantry});
    TUnit* riders = unitOf(g, {forcestest::LightHorse});
    riders->Get(0)->AirMissions = 0;
    riders->GarrisonRegion = 2;
    riders->TargetUID = 1000;
    g->Surprise = 30;
    g->CounterSurprise = 20;
    g->LastEvasionRegion = 4;
    g->ReserveDay = 6;
    g->ReserveRegion = 3;
    g->SetSpecOrder(7, true, false);
    // A stack inside its settlement garrisons it next turn.
    const TStrucDef* cityDef = nullptr;
    for (int32_t i = 0; i < StrucDefs().Count() && !cityDef; ++i)
        if (StrucDefs().At(i)->IsCity) cityDef = StrucDefs().At(i);
    ASSERT_NE(cityDef, nullptr);
    ASSERT_NE(k->CreateStructure(*cityDef, 3, "Ombrel", false, false, 100, 2), nullptr);
    TGroup* inside = group(Keshan, 3, "Watch");
    TUnit* watch = unitOf(inside, {forcestest::BaggageTrain, forcestest::BaggageTrain});
    inside->SetInStructure(1);
    k->BattlesNMChgList.Add(-3);
    k->SetRedeploymentsUsed(2);
    k->History.AddHitsDealtByFamily(23, 40);
    ASSERT_TRUE(host->UpdateVariousGameObjects());
    EXPECT_EQ(game().RegionCmns->Get(2)->TransportLvl, 3);
    EXPECT_EQ(game().RegionCmns->Get(5)->TransportLvl, 132);
    EXPECT_EQ(g->Surprise, 0);
    EXPECT_EQ(g->CounterSurprise, 0);
    EXPECT_EQ(g->LastEvasionRegion, -1);
    EXPECT_EQ(g->ReserveDay, -1);
    EXPECT_EQ(g->ReserveRegion, -1);
    EXPECT_FALSE(g->HasSpecOrder(7));
    EXPECT_EQ(riders->Get(0)->AirMissions, 3);
    EXPECT_EQ(riders->GarrisonRegion, -1);
    EXPECT_EQ(riders->TargetUID, -1);
    EXPECT_EQ(watch->GarrisonRegion, 3);
    EXPECT_EQ(k->BattlesNMChgList.Count(), 0);
    EXPECT_EQ(k->GetRedeploymentsUsed(), 0);
    EXPECT_EQ(k->History.GetHitsDealtByFamily(23), 0);
}

TEST_F(HostRevolts, SpawningRaisesUnitsInEveryColonialModeAndNewUnitsWait) {
    // Every clan warrior may raise a clan band; the band's own warriors
    // carry the same ability but wait for the next run.
    constexpr int32_t ClanWarrior = 13;
    auto def = std::make_unique<TAbiDef>();
    def->UID = AbiDefs().Count();
    def->Name = "Gathering of the clans";
    def->Kind = 26;
    def->Appliance = apSelf;
    def->Params[0] = ClanBand;
    def->Params[1] = 100;
    def->Params[AbiAreaParam] = -1;
    auto entry = std::make_unique<TAbiModel>();
    entry->AbilityUID = def->UID;
    entry->Definition = def.get();
    entry->Level = 1;
    AbiDefs().Add(std::move(def));
    Models().Get(ClanWarrior)->Abilities.push_back(std::move(entry));
    TFaction* t = faction(Tamrik);
    for (const int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Settings().rulColonialMode = mode;
        TGroup* g = group(Tamrik, 2 + mode, "Gathering");
        TSubUnit* spawner = unitOf(g, {ClanWarrior})->Get(0);
        spawner->BuildAbilities();
        const int32_t spawnerUID = spawner->UID;
        const int32_t groupUID = g->UID;
        ASSERT_TRUE(host->DoUnitsSpawningFromAbi());
        g = t->GetGroupByUID(groupUID);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->Count(), 2);
        EXPECT_EQ(g->Get(1)->Get(0)->SpawnerUID, spawnerUID);
        // The phase's time goes to the main log once it succeeded.
        EXPECT_TRUE(log.contains("DoUnitsSpawningFromAbi"));
        t->KillGroup(g, false);
        // The colonial changes run under the advanced colonial rules only.
        log.clear();
        ASSERT_TRUE(host->CheckColonialChanges());
        EXPECT_EQ(log.contains("Starting CheckColonialChanges", HostChannel), mode == 2);
    }
}

TEST_F(HostRevolts, ForeignEntryLeansTowardsTheSideAhead) {
    // Keshan is ahead of its strongest enemy in morale and VP, Tamrik
    // behind it; Vessera's foreign entry does not move.
    FactionDefs().At(Keshan)->ForeignEntryKind = 1;
    FactionDefs().At(Tamrik)->ForeignEntryKind = 1;
    FactionDefs().At(Orvali)->ForeignEntryKind = 2;
    TFaction* k = faction(Keshan);
    TFaction* o = faction(Orvali);
    TFaction* t = faction(Tamrik);
    TFaction* v = faction(forcestest::Vessera);
    k->StrongestEnemy = t->StrongestEnemy = v->StrongestEnemy = o;
    o->SetMorale(60);
    o->SetAssetStock(11, 10);
    k->SetMorale(90);
    k->SetAssetStock(11, 20);
    t->SetMorale(30);
    t->SetAssetStock(11, 5);
    v->SetMorale(90);
    for (int32_t run = 0; run < 10; ++run) ASSERT_TRUE(host->UpdateVariousGameObjects());
    // Two even rolls a run: ten runs without a step are one in a million.
    EXPECT_GT(k->GetForeignEntry(), 0);
    EXPECT_LE(k->GetForeignEntry(), 20);
    EXPECT_LT(t->GetForeignEntry(), 0);
    EXPECT_GE(t->GetForeignEntry(), -20);
    EXPECT_EQ(v->GetForeignEntry(), 0);
}

TEST_F(HostRevolts, ContentRebelsJoinTheRunnerUpNextDoor) {
    Settings().rulColonialMode = 0;
    Settings().popRebelsJoinChance = 100;
    TFaction* reb = faction(forcestest::Rebels);
    RegionDefs().At(4)->Links.AddLink(5);
    TRegion* held = stake(forcestest::Rebels, 4, 60, 20);
    TRegion* runnerUp = stake(Orvali, 4, 30, 10);
    stake(Keshan, 4, 10);
    stake(Orvali, 5, 100);
    game().RegionCmns->Get(4)->Contentment = 60;
    const int32_t there = group(forcestest::Rebels, 4, "Rebel Band")->UID;
    const int32_t away = group(forcestest::Rebels, 6, "Rebel Band")->UID;
    unitOf(reb->GetGroupByUID(there), {forcestest::LineInfantry});
    unitOf(reb->GetGroupByUID(away), {forcestest::LineInfantry});
    ASSERT_EQ(game().RegionCmns->GetOwner(4), reb);
    ASSERT_TRUE(host->CheckAdvancedRevolts());
    EXPECT_EQ(runnerUp->Control, 90);
    EXPECT_EQ(runnerUp->Loyalty, 30);
    EXPECT_EQ(held->Control, 0);
    // Only the rebels' stacks in the region that joined go.
    EXPECT_EQ(reb->GetGroupByUID(there), nullptr);
    EXPECT_NE(reb->GetGroupByUID(away), nullptr);
}

TEST_F(HostRevolts, ATemporaryGarrisonStaysWhileThreatened) {
    Settings().rulDiplomacyMode = 0;  // every other faction an enemy
    TFaction* k = faction(Keshan);
    k->SetText(ftGarrisonRules, "0|23|1|100|0|0|0|0&");
    ASSERT_GT(k->GetGarrisonRuleCount(), 0);
    auto garrison = [&](int32_t region) {
        TGroup* g = group(Keshan, region, "Garrison");
        unitOf(g, {forcestest::LineInfantry})->TempGarrison = 1;
        return g->UID;
    };
    const int32_t quiet = garrison(1);
    const int32_t threatened = garrison(2);
    unitOf(group(Orvali, 2, "Raiders"), {forcestest::LineInfantry});
    game().RegionCmns->Update(2, TRegionCmns::UpdGroups);
    ASSERT_TRUE(host->CleanupTempGarrisons());
    EXPECT_EQ(k->GetGroupByUID(quiet), nullptr);
    ASSERT_NE(k->GetGroupByUID(threatened), nullptr);
    EXPECT_EQ(k->GetGroupByUID(threatened)->Count(), 1);
}

// The automatic raising table: an entry set, changed by deltas and dropped
// once its maximum falls below 0; a change to a missing entry adds it.
TEST_F(HostRevolts, TheAutoRaiseTableSetsChangesAndDropsEntries) {
    TFaction* t = faction(Tamrik);
    t->SetAutoRaise(7, 3, 50);
    t->SetAutoRaise(9, 1, 20);
    t->SetAutoRaise(7, 4, 60);
    EXPECT_EQ(t->GetAutoRaiseMax(7), 4);
    EXPECT_EQ(t->GetAutoRaiseDismiss(7), 60);
    t->ChangeAutoRaise(9, 2, -5);
    EXPECT_EQ(t->GetAutoRaiseMax(9), 3);
    EXPECT_EQ(t->GetAutoRaiseDismiss(9), 15);
    t->ChangeAutoRaise(7, -5, 0);
    EXPECT_EQ(t->GetAutoRaiseMax(7), 0);
    EXPECT_EQ(t->GetText(3), "9|");
    t->ChangeAutoRaise(11, 2, 30);
    EXPECT_EQ(t->GetAutoRaiseMax(11), 2);
    EXPECT_EQ(t->GetAutoRaiseDismiss(11), 30);
}

}  // namespace hostrevolts
