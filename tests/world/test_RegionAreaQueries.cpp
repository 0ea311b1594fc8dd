// The AI's area questions of the region table about one faction: element
// and unit counts, its strongest own groups, the leader of the best
// ability, the strategic worth of an area and the mid areas holding its
// victory-point cities.
#include "SeaWorld.h"

using namespace seatest;

namespace {

// The values index the set directly, so they have to lie within its range; a negative one would
// become a huge index through the cast.
TByteSet byteSetOf(std::initializer_list<int32_t> values) {
    TByteSet s;
    for (int32_t v : values) s.set(static_cast<size_t>(v));
    return s;
}

TIntList regionsOf(std::initializer_list<int32_t> values) {
    TIntList l;
    for (int32_t v : values) l.Add(v);
    return l;
}

// Counts the elements in all units of a group. The tests use it for their expected values, so that
// they do not depend on how many elements the demo gives a unit.
int32_t elements(const TGroup& g) {
    int32_t n = 0;
    for (int32_t i = 0; i < g.Count(); ++i) n += g.Get(i)->Count();
    return n;
}

class RegionAreaQueries : public SeaWorld {
protected:
    // The foes of these tests are Tamrik's groups, so the relation is set to hostile before any
    // test places one.
    RegionAreaQueries() { relate(Keshan, Tamrik, -50); }
};

}  // namespace

TEST_F(RegionAreaQueries, ElementCountsOfTheFactionInTheListedRegions) {
    TGroup* riders = army(Keshan, Kettle, HordeRiders, 2);
    TGroup* khan = army(Keshan, Ombrel, Khan);
    TGroup* galleys = army(Keshan, Greywater, Galleys);
    TGroup* foe = army(Tamrik, Ombrel, ClanBand, 3);
    army(Keshan, Ashmere, HordeRiders);  // outside the list
    const TIntList area = regionsOf({Kettle, Ombrel, Greywater});
    // Every group of the faction inside the list, and nothing else: the foe in Ombrel and the
    // riders in Ashmere are there to be left out.
    const int32_t own = elements(*riders) + elements(*khan) + elements(*galleys);
    ASSERT_GT(elements(*foe), 0);
    const int32_t leaders = elements(*khan);
    ASSERT_GT(leaders, 0);
    // The helper only builds a list of numbers; here it holds a group's UID and not a region.
    const TIntList marked = regionsOf({galleys->UID});
    const TSubUnit* rider = riders->Get(0)->Get(0);
    const int32_t riderType = rider->GetSubType();
    // The riders mix models: count those of the first element's kind.
    int32_t ofType = 0, ofFamily = 0, familyPower = 0;
    for (int32_t i = 0; i < riders->Count(); ++i)
        for (int32_t e = 0; e < riders->Get(i)->Count(); ++e) {
            const TSubUnit* s = riders->Get(i)->Get(e);
            ofType += s->GetSubType() == riderType;
            if (s->GetFamily() != rider->GetFamily()) continue;
            ++ofFamily;
            // Each element's power is rounded before it is added, as the query does it. Two
            // elements of 1.4 give 1 + 1 = 2, whereas rounding their sum of 2.8 would give 3.
            familyPower += RoundHalfEven(s->GetCombatPower());
        }

    // An expected value of -1 marks a case to skip. That happens when the galleys share the
    // riders' sub-type, since ofType was counted over the riders only and would then be too low.
    struct Case {
        const char* what;
        const TIntList* marked;
        TByteSet set;
        int32_t expected;
    } cases[] = {
        {"255 counts every element", nullptr, byteSetOf({255}), own},
        {"254 leaves out the leaders", nullptr, byteSetOf({254}), own - leaders},
        {"marked groups only", &marked, byteSetOf({255}), elements(*galleys)},
        {"a sub-type", nullptr, byteSetOf({riderType}),
         riderType == galleys->Get(0)->Get(0)->GetSubType() ? -1 : ofType},
    };
    for (const Case& c : cases) {
        if (c.expected < 0) continue;
        EXPECT_EQ(table().GetNumOfSubUnitsSubTypesInArea(Keshan, area, c.marked, false, c.set),
                  c.expected)
            << c.what;
    }

    // A fixed unit's elements drop out when asked.
    riders->Get(0)->Fixing = 2;
    EXPECT_EQ(table().GetNumOfSubUnitsSubTypesInArea(Keshan, area, nullptr, true, byteSetOf({255})),
              own - riders->Get(0)->Count());

    // Families: one each, or with power the rounded combat power, the leader
    // family counting the rank.
    const TByteSet riderFamily = byteSetOf({rider->GetFamily()});
    EXPECT_EQ(table().GetNumOfSubUnitsFamiliesInArea(Keshan, area, false, riderFamily), ofFamily);
    const TSubUnit* lord = khan->Get(0)->Get(0);
    ASSERT_EQ(lord->GetFamily(), FamilyLeader);
    // With power asked for, a leader counts by rank, not by combat power. The khan is the
    // faction's only group in Ombrel, so the sum is that one rank.
    EXPECT_EQ(table().GetNumOfSubUnitsFamiliesInArea(Keshan, regionsOf({Ombrel}), true,
                                                     byteSetOf({FamilyLeader})),
              lord->GetLeaderRank());
    EXPECT_EQ(
        table().GetNumOfSubUnitsFamiliesInArea(Keshan, regionsOf({Kettle}), true, riderFamily),
        familyPower);

    // Units by sub-type follow the groups' own count; enemies never count.
    TByteSet every = byteSetOf({255});
    EXPECT_EQ(table().GetNumOfUnitsSubTypesInArea(Tamrik, area, false, every),
              foe->GetUnitCountBySubTypes(every, false));

    // A region without record stops the count where it is.
    log.clear();
    // The khan in Ombrel comes after the unknown region 99, so he is missing from the result: the
    // count is what had been gathered up to there, neither 0 nor the sum of the known regions.
    EXPECT_EQ(table().GetNumOfSubUnitsSubTypesInArea(Keshan, regionsOf({Kettle, 99, Ombrel}),
                                                     nullptr, false, byteSetOf({255})),
              elements(*riders));
    EXPECT_TRUE(log.contains("Unknown region"));
}

TEST_F(RegionAreaQueries, StrongestOwnGroups) {
    TGroup* small = army(Keshan, Kettle, HordeRiders, 1);
    TGroup* big = army(Keshan, Ombrel, HordeRiders, 3);
    TGroup* fleet = army(Keshan, Greywater, Carracks, 2);
    // Two decoys: a foe's group in a listed region and an own group outside the list. Either would
    // be the likely winner if the faction or the list were ignored.
    army(Tamrik, Ombrel, HordeRiders, 5);
    army(Keshan, Ashmere, HordeRiders, 6);  // outside the list
    // The order of the answers rests on this, so it is required rather than assumed from the unit
    // counts of 1 and 3.
    ASSERT_GT(big->GetPower(), small->GetPower());
    const TIntList area = regionsOf({Kettle, Ombrel, Greywater, Hollin});  // no record in Hollin
    const std::vector<TGroup*> noBig{big};

    struct Case {
        const char* what;
        const std::vector<TGroup*>* excluded;
        bool skipFixed;
        int32_t kind;
        TGroup* expected;
    } cases[] = {
        {"strongest land group", nullptr, false, 0, big},
        {"excluded", &noBig, false, 0, small},
        {"naval", nullptr, false, 2, fleet},
    };
    // Without a list to fill, only the returned group matters. Kind 0 takes land groups and kind 2
    // fleets; with the big group excluded, the answer is the next strongest and not null.
    for (const Case& c : cases)
        EXPECT_EQ(table().GetMostPowOwnGroup(nullptr, 5, c.excluded, c.skipFixed, c.kind,
                                             faction(Keshan), area),
                  c.expected)
            << c.what;

    std::vector<TGroup*> out;
    // With a list given, it is filled from the strongest downward.
    table().GetMostPowOwnGroup(&out, 2, nullptr, false, 0, faction(Keshan), area);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], big);
    EXPECT_EQ(out[1], small);
    // The list still holds two groups from the call before. A faction without a matching group
    // must empty it as well as answer null.
    EXPECT_EQ(table().GetMostPowOwnGroup(&out, 2, nullptr, false, 2, faction(Vessera), area),
              nullptr);
    EXPECT_TRUE(out.empty());
}

TEST_F(RegionAreaQueries, StrategicSumAndVictoryAreas) {
    // Two areas with the same regions and the same core, differing only in UID and hierarchy.
    // Whatever the mid area query answers can therefore depend on nothing but the hierarchy.
    for (int32_t uid : {0, 1}) {
        auto area = std::make_unique<TArea>();
        area->UID = uid;
        area->Hierarchy = uid == 0 ? 0 : 1;
        for (int32_t r : {Kettle, Ombrel}) area->Add(r);
        area->CoreRegions.Add(Kettle);
        Areas().Add(std::move(area));
    }
    common(Kettle).VP = 6;
    common(Ombrel).VP = 1;
    TFaction* k = faction(Keshan);
    const int32_t kettle = table().GetStrategicValue(k, Kettle, false);
    const int32_t ombrel = table().GetStrategicValue(k, Ombrel, false);
    // Both values have to be above 0, or the sum over the whole area could not be told from that
    // over its core, which is Kettle alone.
    ASSERT_GT(kettle, 0);
    ASSERT_GT(ombrel, 0);
    EXPECT_EQ(table().GetStrategicValueSum(k, 0, false, false), kettle + ombrel);
    EXPECT_EQ(table().GetStrategicValueSum(k, 0, false, true), kettle);
    EXPECT_EQ(table().GetStrategicValueSum(k, 42, false, false), 0);
    EXPECT_TRUE(log.contains("Unknown area"));

    // Only the mid area (hierarchy 0) holding the faction's VP city.
    TIntList list = regionsOf({7});
    table().GetAreasWithOwnedVPCities(list, Keshan);
    EXPECT_EQ(list.Count(), 0);
    // The city in Kettle is what makes its victory points count. The answer is the UID of the area
    // with hierarchy 0; area 1 holds the same city and is not listed.
    build(Keshan, Kettle, StCity, 1);
    table().GetAreasWithOwnedVPCities(list, Keshan);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), 0);
    table().GetAreasWithOwnedVPCities(list, Orvali);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(RegionAreaQueries, FleetsUnitsAndLeadersOfARecord) {
    TGroup* galleys = army(Keshan, Greywater, Galleys, 1);
    TGroup* carracks = army(Keshan, Greywater, Carracks, 2);
    army(Keshan, Greywater, HordeRiders, 1);  // carried troops are no fleet
    TRegion* sea = record(Keshan, Greywater);
    // Which fleet has more room is worked out here and not assumed. On a tie the galleys are
    // expected, the group placed first.
    TGroup* roomiest = galleys->GetFreeTransportCapacity() >= carracks->GetFreeTransportCapacity()
                           ? galleys
                           : carracks;
    EXPECT_EQ(sea->GetBestTransportFleet(), roomiest);
    // A group counts as fixed once its units are, so every unit is marked. The other fleet then
    // becomes the best one, although it has no more room.
    for (int32_t i = 0; i < roomiest->Count(); ++i) roomiest->Get(i)->Fixing = 1;
    ASSERT_TRUE(roomiest->IsFixed());
    EXPECT_EQ(sea->GetBestTransportFleet(), roomiest == galleys ? carracks : galleys);
    EXPECT_EQ(record(Keshan, Kettle)->GetBestTransportFleet(), nullptr);

    // Units of a definition, with the combined entries when asked.
    const TUnitDef* carrackDef = carracks->Get(0)->GetUnitDef();
    ASSERT_NE(carrackDef, nullptr);
    EXPECT_EQ(sea->CountUnitsOfDef(carrackDef, false), 2);
    // One combined entry whose second field is the carrack definition's UID. It adds one to the
    // two real carracks, 2 + 1 = 3, and only when combined entries are asked for.
    galleys->Get(0)->CombiList = "Old Hull|" + std::to_string(carrackDef->UID) + "|First|1 2&";
    EXPECT_EQ(sea->CountUnitsOfDef(carrackDef, false), 2);
    EXPECT_EQ(sea->CountUnitsOfDef(carrackDef, true), 3);
    EXPECT_EQ(sea->CountUnitsOfDef(nullptr, true), 0);

    // Commanders by rank.
    TGroup* khan = army(Keshan, Kettle, Khan);
    TSubUnit* lord = khan->GetLeader();
    ASSERT_NE(lord, nullptr);
    const int32_t rank = lord->GetLeaderRank();
    khan->Get(0)->Name = "Ulag";
    TRegion* land = record(Keshan, Kettle);
    std::string text = "stale";
    // Rank is matched exactly unless orAbove is set: asking for one rank less finds the leader
    // only with orAbove, and one rank more never does. Kind -1 does not filter. Each name comes
    // with a bar in front of it.
    struct Case {
        int32_t rank;
        int32_t kind;
        bool orAbove;
        const char* expected;
    } cases[] = {
        {rank, -1, false, "|Ulag"},
        {rank + 1, -1, false, ""},
        {rank - 1, -1, true, "|Ulag"},
        {rank + 1, -1, true, ""},
        {rank, 0, false, lord->IsLeaderForKind(0) ? "|Ulag" : ""},
    };
    for (const Case& c : cases) {
        // The same text goes through all the cases, first holding "stale" and then the previous
        // answer, so the call has to replace it, also when no leader fits.
        land->ListLeaders(c.rank, c.kind, text, c.orAbove);
        EXPECT_EQ(text, c.expected) << c.rank << " " << c.kind << " " << c.orAbove;
    }
}

TEST_F(RegionAreaQueries, LeaderOfTheBestAbilityInAnArea) {
    auto area = std::make_unique<TArea>();
    area->UID = 4;
    for (int32_t r : {Kettle, Ombrel}) area->Add(r);
    Areas().Add(std::move(area));
    TGroup* khan = army(Keshan, Ombrel, Khan);
    army(Keshan, Kettle, HordeRiders);
    TSubUnit* lord = khan->GetLeader();
    ASSERT_NE(lord, nullptr);
    // An ability of its own (kind 23) that no other leader here has.
    const int32_t kind = 23;
    EXPECT_EQ(table().GetLeaderByAbiInArea(4, Keshan, kind), nullptr);  // level 0 never wins
    TAbiDef def;
    def.Kind = kind;
    def.Appliance = apLeader;
    auto holder = std::make_unique<TAbiSubU>();
    // The ability keeps only a plain pointer to its definition, so def is declared outside the
    // holder and must be there for as long as the queries read it.
    holder->Definition = &def;
    holder->Level = 2;
    holder->EffectiveLevel = 2;
    lord->Abilities.push_back(std::move(holder));
    EXPECT_EQ(table().GetLeaderByAbiInArea(4, Keshan, kind), lord);
    // The same area and ability asked for another faction finds nobody, and so does an unknown
    // area, which is also logged.
    EXPECT_EQ(table().GetLeaderByAbiInArea(4, Tamrik, kind), nullptr);
    EXPECT_EQ(table().GetLeaderByAbiInArea(99, Keshan, kind), nullptr);
    EXPECT_TRUE(log.contains("Unknown area"));
}
