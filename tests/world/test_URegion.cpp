// Faction region records and the region table: the "{Region}" block,
// attaching and detaching groups, the base, legitimate-owner and blockade
// updates.
#include <gtest/gtest.h>

#include "RegionWorld.h"

using namespace regiontest;

namespace {

class RegionTest : public RegionWorld {
protected:
    RegionTest() {
        keshan = addFaction("KSH");
        orvath = addFaction("ORV", false);
        vessera = addFaction("VES");
    }
    std::string save(TRegion& r) {
        plat::TStringList l;
        EXPECT_TRUE(r.Serialize(l));
        return l.Text();
    }
    static std::vector<const TFaction*> controlFactions(const TRegionCmn& c) {
        std::vector<const TFaction*> out;
        for (const auto& info : c.ControlList) out.push_back(info->Faction);
        return out;
    }
    TFaction* keshan = nullptr;
    TFaction* orvath = nullptr;
    TFaction* vessera = nullptr;
};

}  // namespace

TEST_F(RegionTest, BlockRoundTripsInBothForms) {
    for (bool keyed : {true, false})
        for (bool simpleLoyalty : {false, true}) {
            SCOPED_TRACE(std::string(keyed ? "keyed" : "plain") +
                         (simpleLoyalty ? " simple loyalty" : ""));
            Settings().sysOldLoading = keyed;
            Settings().rulSimpleLoyalty = simpleLoyalty;
            TRegion& r = *keshan->Regions.Fetch(2, true);
            r.Structures.Clear();
            r.SetControl(64);
            r.SetLoyalty(38);
            r.SetAirRecoMod(3);
            r.WasBesieged = 1;
            r.AIValue = 17;
            r.SetColonialPen(45);
            r.SetColStatus(2);
            r.SetStoredValue1(4);
            r.SetStoredValue2(5);
            addStructure(keshan, 2, City, 2);
            addStructure(keshan, 2, GrainFields);
            const std::string first = save(r);

            TListRegions other(vessera);
            auto loaded = TRegion::CreateFromText(lines(first), &other);
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->Name, "Saltreach");
            EXPECT_EQ(loaded->ColonialPen, 45);
            EXPECT_EQ(loaded->ColStatus, 2);
            EXPECT_EQ(loaded->Control, 64);
            EXPECT_EQ(loaded->Structures.Count(), 2);
            EXPECT_EQ(save(*loaded), first);
            auto again = TRegion::CreateFromText(lines(save(*loaded)), &other);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(save(*again), first);
        }
}

TEST_F(RegionTest, KeyedLinesAndShortBlocks) {
    TRegion& r = *keshan->Regions.Fetch(1, true);
    r.SetControl(30);
    plat::TStringList l;
    r.Serialize(l);
    EXPECT_EQ(l[1], "  UID              = 1");
    EXPECT_EQ(l[2], "  Control          = 30");
    EXPECT_EQ(l[7], "  ColonialPen      = 0");
    EXPECT_EQ(l[8], "  ColStatus        = -1");

    // An old keyed block of three lines, and a plain block that stops
    // after its control: the rest keeps its values.
    for (bool keyed : {true, false}) {
        SCOPED_TRACE(keyed);
        Settings().sysOldLoading = keyed;
        TRegion t(-1, &keshan->Regions);
        t.SetLoyalty(12);
        t.ColStatus = 3;
        const std::string text = keyed ? "{Region}\r\n  UID = 4\r\n  Control = 55\r\n  "
                                         "AirRecoMod = 2\r\n  {StrucList}\r\n  4\r\n  "
                                         "{/StrucList}\r\n{/Region}\r\n"
                                       : "{Region}\r\n4\r\n55\r\n{/Region}\r\n";
        ASSERT_TRUE(t.UnSerialize(lines(text)));
        EXPECT_EQ(t.UID, 4);
        EXPECT_EQ(t.Control, 55);
        EXPECT_EQ(t.Loyalty, 12);
        EXPECT_EQ(t.ColStatus, 3);
        EXPECT_EQ(t.AirRecoMod, keyed ? 2 : 0);
        // A keyed line of another key reads 0.
    }
    Settings().sysOldLoading = true;
    TRegion t(-1, &keshan->Regions);
    ASSERT_TRUE(t.UnSerialize(lines("{Region}\r\n  UID = 4\r\n  Loyalty = 55\r\n{/Region}\r\n")));
    EXPECT_EQ(t.Control, 0);
    EXPECT_FALSE(t.UnSerialize(lines("{Region}\r\n")));
    EXPECT_FALSE(t.UnSerialize(lines("{Region}\r\n  UID = 4\r\n{/region}\r\n")));
}

// A record of a region off the map is skipped with an error.
TEST_F(RegionTest, RecordOffTheMapIsSkipped) {
    for (const char* uid : {"6", "-2"}) {
        log.clear();
        EXPECT_EQ(TRegion::CreateFromText(
                      lines(std::string("{Region}\r\n  UID = ") + uid + "\r\n{/Region}\r\n"),
                      &keshan->Regions),
                  nullptr);
        EXPECT_TRUE(log.contains("is not on the map"));
        EXPECT_FALSE(log.contains("[Critical ]"));
    }
}

// Records made in bulk go to their places among those held, which stay the
// same objects, and are found by UID afterwards.
TEST_F(RegionTest, RecordsMadeInBulkKeepTheRegionOrder) {
    TListRegions list(keshan);
    const TRegion* held = list.Fetch(3, true);
    auto uids = [&] {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Get(i)->UID);
        return out;
    };
    // Off the map (-1, 6, 9) is left out; repeats make one record.
    list.FetchEach({5, 1, 3, 1, -1, 6, 9});
    EXPECT_EQ(uids(), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(list.Find(3), held);
    EXPECT_EQ(list.Find(5), list.Get(2));
    EXPECT_EQ(list.Find(6), nullptr);
    list.Fetch(2, true);
    EXPECT_EQ(uids(), (std::vector<int32_t>{1, 2, 3, 5}));
    list.FetchAll(6);
    EXPECT_EQ(uids(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.Find(3), held);
    EXPECT_EQ(list.Find(4), list.Get(4));
}

TEST_F(RegionTest, AIValuesAreMadeOnFirstUseAndResetKeepsTheFronts) {
    TRegion& r = *keshan->Regions.Fetch(0, true);
    // Read before any are made: the defaults, and nothing is made.
    EXPECT_FALSE(r.HasAIValues());
    EXPECT_EQ(r.AIValues().AINavalOwnStrength, -1);
    r.ResetAIValues();
    EXPECT_FALSE(r.HasAIValues());
    r.AI().AIThreat = 40;
    r.AI().AIFront = 1;
    r.AI().AINearFront = 1;
    EXPECT_TRUE(r.HasAIValues());
    // The AI's values do not make the production cache.
    EXPECT_EQ(r.FindExtra(), nullptr);
    r.ResetAIValues();
    EXPECT_EQ(r.AIValues().AIThreat, 0);
    EXPECT_EQ(r.AIValues().AIFront, 1);
    EXPECT_EQ(r.AIValues().AINearFront, 1);
}

TEST_F(RegionTest, ReleasedAIValuesComeBackAsNewOnTheNextUse) {
    TRegion& r = *keshan->Regions.Fetch(0, true);
    r.Extra().ProductionCache.Money = 7;
    r.AI().AIThreat = 40;
    r.AI().AINavalOwnStrength = 12;
    r.AI().AIFront = 1;
    r.ReleaseAIValues();
    EXPECT_FALSE(r.HasAIValues());
    // Read: the defaults; the front marks go too, and the production cache
    // stays.
    EXPECT_EQ(r.AIValues().AIThreat, 0);
    EXPECT_EQ(r.AIValues().AINavalOwnStrength, -1);
    EXPECT_EQ(r.AIValues().AIFront, 0);
    EXPECT_FALSE(r.HasAIValues());
    ASSERT_NE(r.FindExtra(), nullptr);
    EXPECT_EQ(r.FindExtra()->ProductionCache.Money, 7);
    // Changed: made afresh, nothing of the old values.
    r.AI().AIOwnPower = 3;
    EXPECT_TRUE(r.HasAIValues());
    EXPECT_EQ(r.AIValues().AIThreat, 0);
    EXPECT_EQ(r.AIValues().AINavalOwnStrength, -1);
    EXPECT_EQ(r.AIValues().AIOwnPower, 3);
    r.ReleaseAIValues();
    r.ReleaseAIValues();
    EXPECT_FALSE(r.HasAIValues());
}

TEST_F(RegionTest, SettersAndColonialStatus) {
    TRegion& r = *keshan->Regions.Fetch(0, true);
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.ColStatus, -1);
    EXPECT_EQ(r.Extra().ProductionCache.Money, INT32_MIN);
    r.SetControl(150);
    EXPECT_EQ(r.Control, 100);
    r.SetLoyalty(-5);
    EXPECT_EQ(r.Loyalty, -1);
    r.SetColonialPen(120);
    EXPECT_EQ(r.ColonialPen, 101);
    EXPECT_EQ(r.ColStatus, 5);

    TRegion& s = *keshan->Regions.Fetch(1, true);
    s.SetColonialPen(40);
    s.SetColStatus(6);
    EXPECT_EQ(s.ColonialPen, 101);
    s.SetColStatus(2);
    EXPECT_EQ(s.ColonialPen, Settings().colMinCPOtherColo);
    // The region record hears of it.
    ASSERT_NE(table().GetRegionInfos(1, keshan), nullptr);
    EXPECT_EQ(table().GetRegionInfos(1, keshan)->ColStatus, 2);
}

TEST_F(RegionTest, AttachAndDetachUpdateOneRegion) {
    table().BaseUpdates();
    const TRegionInfos* elsewhere = common(4).ControlList.at(0).get();

    TGroup* g = addGroup(orvath, 2);
    EXPECT_EQ(common(2).Groups.IndexOf(g), 0);
    // Majors have a record everywhere; the minor only where it stands;
    // the list follows the faction order.
    EXPECT_EQ(controlFactions(common(2)), (std::vector<const TFaction*>{keshan, orvath, vessera}));
    EXPECT_EQ(controlFactions(common(4)), (std::vector<const TFaction*>{keshan, vessera}));
    // Region 4 was not rebuilt.
    EXPECT_EQ(common(4).ControlList.at(0).get(), elsewhere);

    // Attaching twice keeps one entry; re-homing moves it.
    orvath->Regions.Fetch(2, false)->AttachGroup(g, false);
    EXPECT_EQ(common(2).Groups.Count(), 1);
    ASSERT_TRUE(orvath->Regions.Fetch(3, true)->SetGroupHome(g));
    EXPECT_EQ(common(2).Groups.Count(), 0);
    EXPECT_EQ(common(3).Groups.IndexOf(g), 0);
    EXPECT_EQ(g->StartSubSpace, 3);

    // Detaching an absent group without report does nothing.
    orvath->Regions.Fetch(2, false)->DetachGroup(g, false);
    EXPECT_EQ(common(3).Groups.Count(), 1);
    TGroup* gone = g;
    EXPECT_TRUE(orvath->KillGroup(gone, true));
    EXPECT_EQ(common(3).Groups.Count(), 0);
}

// Re-homing carries the group's previous region, position, path and
// engagement along; placing it makes the region its destination too.
TEST_F(RegionTest, ReHomingMovesTheGroupsWholeStanding) {
    RegionDefs().Get(3)->X = 140;
    RegionDefs().Get(3)->Y = 60;
    TGroup* g = addGroup(orvath, 2);
    g->InCreation = true;
    g->SetEndSubSpace(4);
    g->InCreation = false;
    g->EndX = 400;
    g->EndY = 410;
    for (int32_t r : {2, 3, 4}) g->Path.Add(r);
    g->EngagedFactionUID = keshan->GetUID();
    ASSERT_TRUE(orvath->Regions.Fetch(3, true)->SetGroupHome(g));
    EXPECT_EQ(g->PrevSubSpace, 2);
    EXPECT_EQ(g->StartGameSpace, g->MainGameSpace());
    EXPECT_EQ(g->Path.ToText(), "3|4|");
    EXPECT_EQ(g->EngagedFactionUID, -1);
    EXPECT_EQ(g->StartX, 140);
    EXPECT_EQ(g->StartY, 60);
    // Arrived: it stands where its destination shows it.
    ASSERT_TRUE(orvath->Regions.Fetch(4, true)->SetGroupHome(g));
    EXPECT_EQ(g->StartX, 400);
    EXPECT_EQ(g->StartY, 410);
    EXPECT_EQ(g->Path.Count(), 0);
    // Placed at once: no previous region, home and destination the same.
    orvath->Regions.Fetch(3, false)->PlaceGroup(g, false);
    EXPECT_EQ(g->PrevSubSpace, -1);
    EXPECT_EQ(g->EndSubSpace, 3);
    EXPECT_EQ(g->EndX, 140);
    EXPECT_EQ(g->StartX, 140);
    // A group bound for another game space stays where it is.
    g->EndGameSpace = g->MainGameSpace() + 1;
    EXPECT_FALSE(orvath->Regions.Fetch(2, false)->SetGroupHome(g));
    EXPECT_EQ(g->StartSubSpace, 3);
    EXPECT_EQ(common(3).Groups.IndexOf(g), 0);
    EXPECT_TRUE(log.contains("Can only handle main map as of now, GameSpace UID:"));
}

TEST_F(RegionTest, SuspendedAndGraphicsOnlyUpdates) {
    TGroup* g = addGroup(keshan, 1);
    TRegion& r = *keshan->Regions.Fetch(1, false);
    r.Groups.Remove(g);
    table().Update(1, 8);
    EXPECT_EQ(common(1).Groups.Count(), 1);
    table().UpdatesSuspended = 1;
    table().Update(1, 16);
    EXPECT_TRUE(table().BaseUpdates());
    EXPECT_EQ(common(1).Groups.Count(), 1);
    table().UpdatesSuspended = 0;
    table().Update(1, 4);
    EXPECT_EQ(common(1).Groups.Count(), 0);
}

TEST_F(RegionTest, BaseUpdatesOwnersAndLegitimateOwners) {
    // The structure owner wins over the faction holding all the control.
    addStructure(orvath, 1, Stockade);
    keshan->Regions.Fetch(1, true)->SetControl(100);
    keshan->Regions.Fetch(2, true)->SetControl(40);
    vessera->Regions.Fetch(2, true)->SetControl(40);
    common(0).LegitOwnerUID = keshan->GetUID();
    common(1).LegitOwnerUID = 0;
    common(2).LegitOwnerUID = 99;
    common(3).LegitOwnerUID = -1;
    common(4).LegitOwnerUID = vessera->GetUID();
    for (int pass = 0; pass < 2; ++pass) ASSERT_TRUE(table().BaseUpdates());
    EXPECT_EQ(common(1).Owner, orvath);
    EXPECT_EQ(common(2).Owner, keshan);  // the first on ties
    EXPECT_EQ(common(5).Owner, nullptr);
    EXPECT_EQ(common(0).LegitOwner, keshan);
    for (int32_t r : {1, 2, 3}) EXPECT_EQ(common(r).LegitOwnerUID, -1);
    EXPECT_EQ(keshan->OwnedRegions.Count(), 1);
    EXPECT_EQ(vessera->OwnedRegions.Count(), 1);
    EXPECT_EQ(vessera->OwnedRegions.Items(0), 4);
    // Every major has a record of every region, the minor only its own.
    EXPECT_EQ(keshan->Regions.Count(), RegionCount);
    EXPECT_EQ(orvath->Regions.Count(), 1);
}

TEST_F(RegionTest, BlockadePairs) {
    game->DistantBlockades = {{1, 3}, {9, 2}};
    ASSERT_TRUE(table().BlockadeUpdates());
    EXPECT_EQ(common(1).BlockadeTargets.Count(), 1);
    EXPECT_EQ(common(1).BlockadeTargets.Items(0), 3);
    EXPECT_EQ(common(3).BlockadeSources.Items(0), 1);
    EXPECT_EQ(common(3).BlockadeTargets.Count(), 0);
    EXPECT_EQ(common(2).BlockadeSources.Count(), 0);
    EXPECT_TRUE(log.contains("Erroneous blockade pair:"));
}

// Each edge of the outline: coast when either side or the next neighbour
// is water (the last edge looks at the first), else by the owners.
TEST_F(RegionTest, BordersOfTheOutline) {
    RegionDefs().At(3)->TerrainType = 1;  // open sea
    TRegionDef& def = *RegionDefs().At(0);
    for (int32_t a : {3, 1, -1, 2}) def.Adjacency.Add(a);
    addStructure(keshan, 0, Stockade);
    addStructure(keshan, 1, Depot);
    auto kinds = [&] {
        std::vector<int32_t> out;
        for (const auto& b : common(0).Borders) out.push_back(b->BorderKind);
        return out;
    };
    common(0).CalcBorders(false);
    EXPECT_EQ(kinds(), (std::vector<int32_t>{1, 2, 0, 1}));
    EXPECT_EQ(common(0).Borders[1]->Faction, keshan);
    // Computed once unless forced.
    addStructure(vessera, 0, City);
    keshan->Regions.Fetch(0, false)->Structures.Clear();
    table().Update(0, 16);
    common(0).CalcBorders(false);
    EXPECT_EQ(common(0).Borders[1]->BorderKind, 2);
    common(0).CalcBorders(true);
    EXPECT_EQ(common(0).Borders[1]->BorderKind, 3);
    EXPECT_EQ(common(0).Borders[1]->Faction, vessera);
}

TEST_F(RegionTest, NeighboursSortedByDayCost) {
    RegionDefs().At(1)->TerrainType = 9;  // mountains
    for (int32_t target : {1, 2, 3}) RegionDefs().At(0)->Links.AddLink(target);
    TRegion& r = *keshan->Regions.Fetch(0, true);
    r.FillAdjacentRegions(true);
    ASSERT_EQ(r.AdjacentRegions.size(), 3u);
    r.SortListLinks(MoveMediumFoot);
    std::vector<int32_t> order;
    for (const TRegion* a : r.AdjacentRegions) order.push_back(a->UID);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 1}));
}
