// Population shares, resources and loyalty changes of a region.
#include "SeaWorld.h"

using namespace seatest;

namespace {

// The loyalty rule is switched on because ChangeLoyalty moves nothing without it. Keshan and
// Orvali are at war, which makes each the rival that pays for the other's gain.
class RegionShares : public SeaWorld {
protected:
    RegionShares() {
        game().LoyaltyRule = 1;
        relate(Keshan, Orvali, -50);
    }
    int32_t loyalty(int32_t f, int32_t r) { return record(f, r)->Loyalty; }
    void setLoyalty(int32_t f, int32_t r, int32_t v) {
        record(f, r)->SetLoyalty(v);
        table().Update(r, TRegionCmns::UpdOther);
    }
};

}  // namespace

TEST_F(RegionShares, AddingAShareRescalesTheOthers) {
    TDoubleList& shares = common(Kettle).EthnicShares;
    // The fraction is rounded up or down by chance, so the addition is repeated from the same 60
    // and 40. The last pass leaves its shares for the checks below.
    for (int trial = 0; trial < 20; ++trial) {
        shares.Clear();
        shares.Add(10, 60);
        shares.Add(11, 40);
        table().AddEthnicShare(Kettle, 10, 20);
        EXPECT_EQ(shares.GetValue(10), 80);
        // 40 x 100 / 120 = 33.3: 33, or 34 by chance.
        EXPECT_TRUE(shares.GetValue(11) == 33 || shares.GetValue(11) == 34) << shares.GetValue(11);
    }
    // 80 - 80 leaves nothing, and the key goes with it. The remaining group is scaled by the new
    // sum, 33 x 100 / 33 = 100, with no fraction left to chance.
    table().AddEthnicShare(Kettle, 10, -80);
    EXPECT_FALSE(shares.ContainsKey(10));
    EXPECT_EQ(shares.GetValue(11), 100);
    // Nothing for 0, nothing for a key that a loss cannot add.
    table().AddEthnicShare(Kettle, 11, 0);
    table().AddEthnicShare(Kettle, 12, -5);
    EXPECT_EQ(shares.Count(), 1);
    EXPECT_EQ(shares.GetValue(11), 100);
}

TEST_F(RegionShares, MainAndSecondGroupsTakeTheFirstOnTies) {
    TDoubleList& ethnic = common(Kettle).EthnicShares;
    EXPECT_EQ(table().GetMainEthnic(Kettle), -1);
    EXPECT_EQ(table().GetSecondEthnic(Kettle), -1);
    ethnic.Add(7, 40);
    ethnic.Add(3, 40);
    ethnic.Add(5, 20);
    // 7 and 3 tie at 40, and 7 wins because it was added first, not because of its number.
    EXPECT_EQ(table().GetMainEthnic(Kettle), 7);
    EXPECT_EQ(table().GetSecondEthnic(Kettle), 3);
    EXPECT_EQ(table().GetTotalEthnicShare(Kettle), 100);
    common(Kettle).ReligionShares.Add(2, 70);
    common(Kettle).ReligionShares.Add(4, 30);
    EXPECT_EQ(table().GetMainReligion(Kettle, -1), 2);
    EXPECT_EQ(table().GetMainReligion(Kettle, 2), 4);
    // With true the main religion is left out of the draw, so 4 is the sole candidate in each of
    // the ten tries.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(table().PickRandomReligion(Kettle, true), 4);
}

TEST_F(RegionShares, ResourceLevelCountsEveryUser) {
    common(Kettle).DiscoveredSites.Add(24, 2);
    common(Kettle).ResourceSites.Add(24, 3);
    EXPECT_EQ(table().GetResourceLevel(Kettle, 24), 2);
    EXPECT_EQ(table().PickFreeResource(Kettle), 24);
    // The horse ranch needs resource 24; three of them, one inactive.
    StrucDefs().Get(4)->ResourceNeed = 24;
    build(Keshan, Kettle, 6);
    build(Keshan, Kettle, StGrain);
    build(Keshan, Kettle, StGrain)->SetActive(false);
    EXPECT_EQ(table().CountResourceUsers(Kettle, 24, false), 3);
    // The level is the 2 discovered sites less the users. 2 - 3 would be -1, but it stops at 0,
    // and the inactive structure counts as a user too.
    EXPECT_EQ(table().GetResourceLevel(Kettle, 24), 0);
    EXPECT_EQ(table().GetResourceLevel(Kettle, -1), 0);
    table().AddResourceLevel(Kettle, 24);
    EXPECT_EQ(table().GetResourcePresent(Kettle, 24), 3);
    EXPECT_FALSE(table().HasFreeResource(Kettle));
}

TEST_F(RegionShares, LoyaltyChangeMovesPointsFromTheRival) {
    setLoyalty(Keshan, Kettle, 95);
    setLoyalty(Orvali, Kettle, 50);
    // 95 + 10 stops at 100, so the real gain is 5, and that is what the rival pays instead of the
    // 10 asked for.
    table().ChangeLoyalty(faction(Keshan), Kettle, false, 10);
    EXPECT_EQ(loyalty(Keshan, Kettle), 100);
    EXPECT_EQ(loyalty(Orvali, Kettle), 45);  // only the 5 points gained
    EXPECT_EQ(table().GetMostLoyal(Kettle, -1), faction(Keshan));
    EXPECT_EQ(table().GetSecondMostLoyal(Kettle, -1), faction(Orvali));
    // Keshan is at war with Orvali only.
    EXPECT_EQ(table().GetMostLoyal(Kettle, Keshan), faction(Orvali));

    // Positive loyalties only: a faction at 0 keeps 0.
    setLoyalty(Tamrik, Kettle, 0);
    // The flag limits the change to factions that already have some loyalty, so the call cannot
    // give a first foothold.
    table().ChangeLoyalty(faction(Tamrik), Kettle, true, 10);
    EXPECT_EQ(loyalty(Tamrik, Kettle), 0);

    // Without a rival the rebels lose what the faction gains.
    setLoyalty(Orvali, Kettle, 0);
    setLoyalty(Keshan, Ombrel, 40);
    table().ChangeLoyalty(faction(Keshan), Ombrel, false, 10);
    EXPECT_EQ(loyalty(Keshan, Ombrel), 50);
    TFaction* rebels = game().Factions->GetRebelFaction();
    ASSERT_NE(rebels, nullptr);
    EXPECT_EQ(rebels->Regions.Fetch(Ombrel, false)->Loyalty, 0);

    // Water regions hold no loyalty.
    setLoyalty(Keshan, Greywater, 20);
    table().ChangeLoyalty(faction(Keshan), Greywater, false, 10);
    EXPECT_EQ(loyalty(Keshan, Greywater), 20);
}

TEST_F(RegionShares, NoLoyaltyChangesWhileTheRuleIsOff) {
    game().LoyaltyRule = 0;
    setLoyalty(Keshan, Kettle, 40);
    setLoyalty(Orvali, Kettle, 40);
    // The two are at war with 40 each, so with the rule on this call would move points between
    // them.
    table().ChangeLoyalty(faction(Keshan), Kettle, false, 10);
    TIntList list;
    list.Add(Kettle);
    table().ChangeLoyaltyList(faction(Keshan), list, false, 10);
    table().ConvertLoyalties();
    EXPECT_EQ(loyalty(Keshan, Kettle), 40);
    EXPECT_EQ(loyalty(Orvali, Kettle), 40);
    EXPECT_EQ(table().GetLoyaltyFavourite(Kettle), nullptr);
}

TEST_F(RegionShares, SimpleLoyaltyMovesTheRegionValueBySide) {
    Settings().rulSimpleLoyalty = true;
    faction(Keshan)->Side = 0;
    faction(Orvali)->Side = 1;
    common(Kettle).SetLoyalty(60);
    // The region holds one value for both sides: side 0 pushes it up, 60 + 10 = 70, and side 1
    // pulls it down, 70 - 80, stopped at 0. At 0 the favourite is the faction of side 1.
    table().ChangeLoyalty(faction(Keshan), Kettle, false, 10);
    EXPECT_EQ(common(Kettle).Loyalty, 70);
    table().ChangeLoyalty(faction(Orvali), Kettle, false, 80);
    EXPECT_EQ(common(Kettle).Loyalty, 0);
    EXPECT_EQ(table().GetLoyaltyFavourite(Kettle), faction(Orvali));
    // A region without loyalty stays without.
    common(Ombrel).SetLoyalty(-1);
    // -1 is a mark and not an amount; adding to it would turn the region into one with a loyalty
    // of 9.
    table().ChangeLoyalty(faction(Keshan), Ombrel, false, 10);
    EXPECT_EQ(common(Ombrel).Loyalty, -1);
}

TEST_F(RegionShares, CaptureOfACityWithoutRecordIsReported) {
    // Vessera has no record in Hollin, so the capture has to end with a log entry and not with a
    // critical error.
    table().LoyaltyOnCaptureCity(faction(Vessera), Hollin);
    EXPECT_TRUE(log.contains("Unknown region"));
    EXPECT_FALSE(log.contains("[Critical ]"));
}
