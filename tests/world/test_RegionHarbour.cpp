// Harbours and blockades, fleets that cannot stay, enemy control,
// detection and the picks of a faction's region record.
#include "SeaWorld.h"
#include "gamedb/UMerchandise.h"
#include "platform/StringList.h"
#include "platform/Text.h"

using namespace seatest;

namespace {

class RegionHarbour : public SeaWorld {
protected:
    RegionHarbour() {
        relate(Keshan, Orvali, -50);
        relate(Keshan, Tamrik, -50);
        relate(Keshan, Vessera, 50);
    }
};

}  // namespace

// Saltreach touches Greywater and then Shoal Reach: the harbour works as
// soon as one sea holds fewer than 12 enemy elements beyond the friendly.
TEST_F(RegionHarbour, BlockadedPort) {
    build(Keshan, Saltreach, StHarbour);
    TRegion* port = record(Keshan, Saltreach);
    army(Orvali, Greywater, Galleys, 4);  // 12 elements
    struct Case {
        int32_t shoalGalleys, shoalCarracks, friendly;
        bool operates;
    };
    for (const Case c : {Case{1, 2, 0, true},  // 11 elements
                         {4, 0, 0, false},     // 12 in both seas
                         {4, 0, 1, true}}) {   // 12 less 3 friendly
        for (int32_t f : {Orvali, Vessera}) {
            TRegion* sea = record(f, ShoalReach);
            while (sea->Groups.Count() > 0) {
                TGroup* g = sea->Groups.Get(0);
                faction(f)->KillGroup(g, false);
            }
        }
        if (c.shoalGalleys) army(Orvali, ShoalReach, Galleys, c.shoalGalleys);
        if (c.shoalCarracks) army(Orvali, ShoalReach, Carracks, c.shoalCarracks);
        if (c.friendly) army(Vessera, ShoalReach, Galleys, c.friendly);
        table().Update(ShoalReach, TRegionCmns::UpdGroups);
        port->CalcOperatingHarbor();
        EXPECT_EQ(port->HarborOperating == 1, c.operates) << c.shoalGalleys << c.friendly;
        EXPECT_EQ(port->IsBlockaded(), !c.operates);
        EXPECT_EQ(port->NoSeaAccess, 0);
    }
    // A city alone is no port to blockade; a harbour in an inland region has no sea access and
    // never works.
    build(Keshan, Kettle, StCity);
    TRegion* inland = record(Keshan, Kettle);
    inland->CalcOperatingHarbor();
    EXPECT_FALSE(inland->IsBlockaded());
    build(Keshan, Kettle, StHarbour);
    inland->CalcOperatingHarbor();
    EXPECT_EQ(inland->NoSeaAccess, 1);
    EXPECT_TRUE(inland->IsBlockaded());
}

TEST_F(RegionHarbour, FleetsThatCannotDockLeaveOrAreLost) {
    // Ombrel touches Greywater: the Orvali fleet is sent there.
    build(Keshan, Ombrel, StCity);
    TGroup* fleet = army(Orvali, Ombrel, Galleys);
    EXPECT_TRUE(record(Orvali, Ombrel)->CheckEjectFleets(false));
    EXPECT_EQ(fleet->EndSubSpace, Greywater);
    EXPECT_FALSE(fleet->InCreation);

    // Kettle touches no sea: the fleet is destroyed and its faction told.
    build(Keshan, Kettle, StCity);
    army(Orvali, Kettle, Galleys);
    const int32_t events = faction(Orvali)->Events.Count();
    EXPECT_TRUE(record(Orvali, Kettle)->CheckEjectFleets(false));
    EXPECT_EQ(record(Orvali, Kettle)->Groups.Count(), 0);
    EXPECT_EQ(faction(Orvali)->Events.Count(), events + 1);

    // A fleet where its faction may dock stays.
    build(Keshan, Saltreach, StHarbour);
    TGroup* own = army(Keshan, Saltreach, Galleys);
    EXPECT_FALSE(record(Keshan, Saltreach)->CheckEjectFleets(true));
    EXPECT_EQ(own->EndSubSpace, Saltreach);
}

TEST_F(RegionHarbour, EnemyOccupiedRegion) {
    TRegion* kettle = record(Keshan, Kettle);
    EXPECT_FALSE(kettle->IsEnemyControlled(false, false));  // nobody there
    TGroup* enemy = army(Tamrik, Kettle, ClanBand);
    EXPECT_TRUE(kettle->IsEnemyControlled(false, false));
    TGroup* own = army(Keshan, Kettle, HordeRiders);
    EXPECT_FALSE(kettle->IsEnemyControlled(false, false));
    EXPECT_TRUE(kettle->IsEnemyControlled(false, true));
    // A passive own group holds nothing; a passive enemy takes nothing.
    own->SetPosture(2);
    EXPECT_TRUE(kettle->IsEnemyControlled(false, false));
    enemy->SetPosture(2);
    EXPECT_FALSE(kettle->IsEnemyControlled(false, false));
    // A friend's army does not occupy.
    army(Vessera, Ashmere, ClanBand);
    EXPECT_FALSE(record(Keshan, Ashmere)->IsEnemyControlled(false, false));
}

TEST_F(RegionHarbour, DetectionPicksAndRecon) {
    EXPECT_EQ(record(Keshan, Kettle)->GetDetectValue(1, false), 0);
    EXPECT_TRUE(log.contains("The fonction only handle Land and Sea groups."));
    EXPECT_TRUE(log.contains("[Error    ]"));
    record(Keshan, Kettle)->SetControl(60);
    EXPECT_GE(record(Keshan, Kettle)->GetDetectValue(0, false), 2);

    army(Keshan, Kettle, HordeRiders, 1, 2);
    army(Keshan, Kettle, ClanBand, 1, 1);
    TRegion* r = record(Keshan, Kettle);
    EXPECT_EQ(r->PickRandomGroup(1 | 2), nullptr);  // neither passive nor offensive
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r->PickRandomGroup(1)->Posture, 1);
    TByteSet all;
    all.set(255);
    EXPECT_EQ(r->CountUnitsOfSubTypes(all), 2);

    // Hollin has no links: no die of no faces is rolled, no target.
    army(Keshan, Hollin, HordeRiders);
    EXPECT_EQ(record(Keshan, Hollin)->PickAirReconTarget(1, 1), nullptr);
    EXPECT_EQ(r->GetAirReconCost(Kettle), 1);
    EXPECT_EQ(r->GetAirReconCost(Ombrel), 2);
}

// A temporary garrison lost with its unit may cost its structure a level,
// never below level 1: the last level marks it for removal.
TEST_F(RegionHarbour, LostGarrisonWearsItsStructure) {
    StrucDefs().Get(StStockade)->GarrisonLossChance = 100;
    TStructure* fort = build(Keshan, Saltreach, StStockade, 2);
    TGroup* g = army(Keshan, Saltreach, HordeRiders, 3);
    for (int32_t i = 0; i < g->Count(); ++i) g->Get(i)->TempGarrison = fort->UID;
    g->DeleteUnit(g->Get(0), false);
    EXPECT_EQ(fort->Level, 2);
    g->DeleteUnit(g->Get(0), true);
    EXPECT_EQ(fort->Level, 1);
    EXPECT_EQ(fort->ToDestroy, 0);
    g->DeleteUnit(g->Get(0), true);
    EXPECT_EQ(fort->Level, 1);
    EXPECT_EQ(fort->ToDestroy, 1);
    EXPECT_EQ(g->Count(), 0);
    // Lone leaders only: full cohesion.
    TGroup* khans = army(Keshan, Saltreach, Khan, 2);
    EXPECT_EQ(khans->GetCohesionPercent(), 100);
}

// A fleet lies in port in a land region where its faction may dock: its own
// harbour or a friend's; never at sea, never without a harbour.
TEST_F(RegionHarbour, FleetsInPort) {
    build(Keshan, Saltreach, StHarbour);
    TGroup* docked = army(Keshan, Saltreach, Galleys);
    TGroup* guest = army(Vessera, Saltreach, Galleys);
    TGroup* atSea = army(Keshan, Greywater, Galleys);
    TGroup* riders = army(Keshan, Saltreach, HordeRiders);
    TGroup* stranded = army(Keshan, Ombrel, Galleys);
    EXPECT_TRUE(docked->IsInPort());
    EXPECT_TRUE(guest->IsInPort());
    EXPECT_FALSE(atSea->IsInPort());
    EXPECT_FALSE(riders->IsInPort());
    EXPECT_FALSE(stranded->IsInPort());
    EXPECT_TRUE(record(Keshan, Saltreach)->HasDockedFleet());
    EXPECT_FALSE(record(Keshan, Ombrel)->HasDockedFleet());
}

// Fog of war hides an enemy the faction cannot detect from the strength it
// counts; with fog off, or without asking for it, the enemy counts.
TEST_F(RegionHarbour, UnseenEnemiesDoNotCount) {
    TGroup* enemy = army(Tamrik, Kettle, ClanBand);
    const TFaction* keshan = faction(Keshan);
    ASSERT_FALSE(enemy->IsSeenBy(keshan, -1));
    EXPECT_EQ(table().GetEnemyStrength(keshan, Kettle, false, 1, -1), 0);
    EXPECT_GT(table().GetEnemyStrength(keshan, Kettle, false, 0, -1), 0);
    Settings().FoWActivated = false;
    EXPECT_TRUE(enemy->IsSeenBy(keshan, -1));
    EXPECT_GT(table().GetEnemyStrength(keshan, Kettle, false, 1, -1), 0);
}

// Blockade regions and naval pools: the faction's own list, or the list of
// the faction it keeps as its strongest enemy; no other faction's list
// counts. Under the market commerce rules the world market's sea regions
// count as both, whatever the lists say.
TEST_F(RegionHarbour, BlockadeRegionsAndNavalPools) {
    TFaction* keshan = faction(Keshan);
    TFaction* orvali = faction(Orvali);
    TFaction* tamrik = faction(Tamrik);
    keshan->BlockadeRegions.SetValue(Greywater, 2, false, false);
    orvali->NavalPoolRegions.SetValue(ShoalReach, 1, false, false);
    tamrik->BlockadeRegions.SetValue(ShoalReach, 3, false, false);
    keshan->StrongestEnemy = orvali;
    RegionDefs().Get(ShoalReach)->IsMarket = true;
    TGroup* fleet = army(Keshan, ShoalReach, Galleys);
    struct Case {
        int32_t commerceMode, region;
        bool blockade, pool;
    };
    for (const Case c : {Case{0, Greywater, true, false},  // own blockade list
                         {0, ShoalReach, false, true},     // the strongest enemy's pool;
                                                           // Tamrik's list is not read
                         {0, Saltreach, false, false},
                         {2, Greywater, false, false},  // not a market sea region
                         {2, ShoalReach, true, true}}) {
        Settings().rulCommerceMode = c.commerceMode;
        const TRegion* r = record(Keshan, c.region);
        EXPECT_EQ(r->IsBlockadeRegion(), c.blockade) << c.commerceMode << " " << c.region;
        EXPECT_EQ(r->IsNavalPool(), c.pool) << c.commerceMode << " " << c.region;
    }
    Settings().rulCommerceMode = 0;
    EXPECT_FALSE(fleet->IsInBlockadeRegion(*keshan));
    EXPECT_TRUE(fleet->IsInNavalPool(*keshan));
    keshan->StrongestEnemy = nullptr;
    EXPECT_FALSE(fleet->IsInNavalPool(*keshan));
    EXPECT_TRUE(fleet->IsInBlockadeRegion(*tamrik));
}

// A day's march wears a garrison down where it stands: hits lost give
// conscripts back to the faction, unless the garrison is besieged (inside
// its structure while the enemy holds the region).
TEST_F(RegionHarbour, ABesiegedGarrisonGivesNoConscriptsBack) {
    GameDB().Merchandises = std::make_unique<TMerchandises>(seatest::demo("GameData/Merchandises"));
    Settings().rulCohesion = true;
    Settings().atrMoveCoeffMilContr = 100000;  // uncontrolled ground wears hard
    faction(Keshan)->SetAILevel(0);
    build(Keshan, Saltreach, StCity);
    TGroup* garrison = army(Keshan, Saltreach, HordeRiders, 3);
    garrison->InStructure = 1;
    garrison->Posture = 0;  // the offensive posture adds to the wear
    garrison->BuildSubUnitList();
    ASSERT_GT(garrison->SubUnitList().front()->AtrMove(), 0);
    const auto wear = [&] {
        for (TSubUnit* e : garrison->SubUnitList()) e->Hits = e->GetModel()->Hits;
        const int32_t before = faction(Keshan)->GetConscripts();
        for (int32_t day = 0; day < 20; ++day) garrison->ApplyMoveLosses();
        return faction(Keshan)->GetConscripts() - before;
    };
    ASSERT_FALSE(garrison->IsBesieged());
    EXPECT_GT(wear(), 0);
    TGroup* siege = army(Orvali, Saltreach, ClanBand, 2);
    ASSERT_TRUE(garrison->IsBesieged());
    EXPECT_EQ(wear(), 0);
    EXPECT_GT(garrison->AttritionLosses, 0);
    siege->SetPosture(2);  // a passive enemy besieges nobody
    EXPECT_GT(wear(), 0);
}

// Another faction's turn file carries the groups that faction sees, and
// every group on a sea region of the world market.
TEST_F(RegionHarbour, TurnFilesShowTheGroupsTheirFactionSees) {
    TGroup* hidden = army(Tamrik, Kettle, ClanBand);
    army(Tamrik, Greywater, Galleys);
    RegionDefs().Get(Greywater)->IsMarket = true;
    ASSERT_FALSE(hidden->IsSeenBy(faction(Keshan), -1));
    const auto groupsWritten = [&] {
        plat::TStringList block;
        EXPECT_TRUE(faction(Tamrik)->Serialize(block));
        int32_t n = 0;
        for (const std::string& line : block.Lines()) n += plat::trim(line) == "{Group}";
        return n;
    };
    EXPECT_EQ(groupsWritten(), 2);  // not hosting: all
    game().HostRunning = true;
    game().HostCurrentFactionUID = Keshan;
    EXPECT_EQ(groupsWritten(), 1);
    Settings().FoWActivated = false;
    EXPECT_EQ(groupsWritten(), 2);
}

// The order of battle counts the power of ships whose stack lies in a
// blockaded harbour of its faction.
TEST_F(RegionHarbour, ShipsInABlockadedHarbourAreCounted) {
    build(Keshan, Saltreach, StHarbour);
    army(Keshan, Saltreach, Galleys);
    TFaction* keshan = faction(Keshan);
    const auto blockadedPower = [&] {
        keshan->CalcPowerAndOOBHistory();
        return keshan->History.GetOverTurnsData(1702, game().Turn);
    };
    TRegion* port = record(Keshan, Saltreach);
    port->CalcOperatingHarbor();
    ASSERT_FALSE(port->IsBlockaded());
    EXPECT_EQ(blockadedPower(), 0);
    army(Orvali, Greywater, Galleys, 4);
    army(Orvali, ShoalReach, Galleys, 4);
    port->CalcOperatingHarbor();
    ASSERT_TRUE(port->IsBlockaded());
    EXPECT_GT(blockadedPower(), 0);
}
