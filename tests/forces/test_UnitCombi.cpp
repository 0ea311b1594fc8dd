// Combined units: the combination list, merging and splitting back, the
// limits of a merge and the repair of a unit's leaders.
#include "ForcesWorld.h"

using namespace forcestest;

namespace {

// Demo unit definitions used here.
constexpr int32_t HordeRiders = 0;  // 4 horse archers (family 34), 2 lancers (53)
constexpr int32_t KeshanKhan = 1;   // one leader (model 7)

class UnitCombi : public ForcesWorld {
protected:
    TUnit* raise(TGroup* g, int32_t def, const std::string& name) {
        TUnit* u = g->CreateUnit(def, -2, 0, name);
        EXPECT_NE(u, nullptr);
        u->CreateSubUnitsFromDef(-1, 100, 0, 100);
        return u;
    }
    // The element UIDs, in the unit's order.
    static std::string uids(const TUnit& u) {
        std::string s;
        for (int32_t i = 0; i < u.Count(); ++i) s += (i ? " " : "") + std::to_string(u.Get(i)->UID);
        return s;
    }
    static std::vector<int32_t> uidSet(const TUnit& u) {
        std::vector<int32_t> v;
        for (int32_t i = 0; i < u.Count(); ++i) v.push_back(u.Get(i)->UID);
        std::sort(v.begin(), v.end());
        return v;
    }
};

}  // namespace

TEST_F(UnitCombi, EntriesParseByPositionAndMatchWholeUIDs) {
    TUnit unit(99, "Host");
    unit.CombiList = "A|3|t|10 11&B|4|u|12&";
    EXPECT_EQ(unit.GetCombinedCount(), 2);
    std::string name, elements, title;
    EXPECT_EQ(unit.GetCombinedUnitInfos(1, name, elements, title), 4);
    EXPECT_EQ(name, "B");
    EXPECT_EQ(title, "u");
    EXPECT_EQ(elements, "12");
    EXPECT_EQ(unit.GetCombinedUnitInfos(2, name, elements, title), -1);
    EXPECT_EQ(unit.GetFirstCombinationName(), "A");

    // UIDs compare as whole numbers: 12 is not found inside 112.
    unit.CombiList = "A|3|t|112 5&";
    EXPECT_FALSE(unit.IsInCombination(12));
    EXPECT_TRUE(unit.IsInCombination(112));
    EXPECT_EQ(unit.GetCombinationNameOf(12), "");
    EXPECT_EQ(unit.GetCombinationNameOf(5), "A");

    unit.CombiList = "A|3|t|10&B|4|u|12&";
    unit.DeleteCombination(0);
    EXPECT_EQ(unit.CombiList, "B|4|u|12&");
    unit.DeleteCombination(0);
    EXPECT_EQ(unit.CombiList, "");
}

TEST_F(UnitCombi, ABadDefinitionDropsOnlyItsEntry) {
    TUnit unit(99, "Host");
    unit.CombiList = "A|3|t|10&Bad|9999|x|11&C|4|u|12&";
    std::string name, elements, title;
    EXPECT_EQ(unit.GetCombinedUnitInfos(1, name, elements, title), -1);
    EXPECT_EQ(unit.CombiList, "A|3|t|10&C|4|u|12&");
    unit.CombiList = "A|3|t|10&Bad|zz|x|11&";
    EXPECT_EQ(unit.GetCombinedUnitInfos(1, name, elements, title), -1);
    EXPECT_EQ(unit.CombiList, "A|3|t|10&");
}

TEST_F(UnitCombi, CombineRecordsTheAbsorbedUnitAndSplitRestoresIt) {
    TGroup* g = group(Keshan, 1);
    TUnit* host = raise(g, HordeRiders, "First Horde");
    host->FormationLevel = 1;
    TUnit* guest = raise(g, HordeRiders, "Riders & Friends");
    const std::string guestUIDs = uids(*guest);
    const std::vector<int32_t> guestSet = uidSet(*guest);
    const int32_t guestUID = guest->UID;

    ASSERT_TRUE(host->CanCombineWith(guest));
    ASSERT_TRUE(host->CombineWith(guest, true, false));
    EXPECT_EQ(g->Count(), 1);
    EXPECT_EQ(host->Count(), 12);
    EXPECT_EQ(host->CombiList, "Riders / Friends|0|Riders / Friends|" + guestUIDs + "&");
    EXPECT_EQ(g->GetUnitByUID(guestUID, true), nullptr);

    // By own size: 12 elements on a definition of 6 give a new unit of 6,
    // and the listed elements are the ones that leave.
    ASSERT_TRUE(host->SplitLastCombination(true, true));
    ASSERT_EQ(g->Count(), 2);
    TUnit* back = g->Get(1);
    EXPECT_EQ(back->GetName(), "Riders / Friends");
    EXPECT_EQ(back->UnitType, HordeRiders);
    EXPECT_EQ(uidSet(*back), guestSet);
    EXPECT_EQ(host->Count(), 6);
    EXPECT_EQ(host->GetCombinedCount(), 0);
}

TEST_F(UnitCombi, MergeLimits) {
    TGroup* g = group(Keshan, 1);
    TUnit* host = raise(g, HordeRiders, "Host");
    TUnit* other = raise(g, HordeRiders, "Other");
    // A plain unit at its definition's size has no room.
    EXPECT_FALSE(host->CanCombineWith(other));
    host->FormationLevel = 1;
    EXPECT_TRUE(host->CanCombineWith(other));

    // At most "ldrMaxNbCombiUnits" entries: 14 take one more, not two.
    std::string list;
    for (int32_t i = 0; i < 14; ++i) list += "U|0|t|" + std::to_string(900 + i) + "&";
    host->CombiList = list;
    TUnit* third = raise(g, KeshanKhan, "Khan");
    third->Get(0)->SetName("Khan");
    TUnit* fourth = raise(g, HordeRiders, "Fourth");
    EXPECT_TRUE(host->CanCombine({other}));
    EXPECT_FALSE(host->CanCombine({other, fourth}));

    // No more than "subMaxNbPerUnit" elements.
    host->CombiList.clear();
    Settings().subMaxNbPerUnit = 11;
    EXPECT_FALSE(host->CanCombineWith(other));

    // Fixed and command-tagged units never merge.
    Settings().subMaxNbPerUnit = 33;
    host->GHQTag = "G";
    EXPECT_FALSE(host->CanCombineWith(other));
}

TEST_F(UnitCombi, ASecondLeaderLeavesForAUnitOfItsOwn) {
    TGroup* g = group(Keshan, 1);
    TUnit* host = raise(g, HordeRiders, "Host");
    TUnit* khan1 = raise(g, KeshanKhan, "Khan One");
    TUnit* khan2 = raise(g, KeshanKhan, "Khan Two");
    host->FormationLevel = 1;
    // Forced: the rules would refuse a second leader.
    ASSERT_TRUE(host->Combine({khan1, khan2}, false, true));
    EXPECT_EQ(host->CountLeaders(), 1);
    ASSERT_EQ(g->Count(), 2);
    EXPECT_EQ(g->Get(1)->UnitType, KeshanKhan);
    EXPECT_EQ(g->Get(1)->Count(), 1);
}

TEST_F(UnitCombi, CheckCombinationsRestoresASingleElement) {
    TGroup* g = group(Keshan, 1);
    TUnit* host = raise(g, HordeRiders, "Host");
    while (host->Count() > 1) host->Delete(host->Count() - 1);
    const int32_t model = host->Get(0)->ModelUID;
    ASSERT_TRUE(UnitDefs().At(HordeRiders)->HasModel(model));
    host->UnitType = KeshanKhan;
    host->CombiList = "Old Riders|0|t|1&";
    host->CheckCombinations();
    EXPECT_EQ(host->UnitType, HordeRiders);
    EXPECT_EQ(host->GetName(), "Old Riders");
    EXPECT_EQ(host->CombiList, "");
}

// Removing one element of a combined unit first gives back the units it
// still backs; the element then leaves the unit it stands in.
TEST_F(UnitCombi, RemovingAnElementSplitsTheCombinationFirst) {
    TGroup* g = group(Keshan, 1);
    TUnit* host = raise(g, HordeRiders, "First Horde");
    host->FormationLevel = 1;
    TUnit* guest = raise(g, HordeRiders, "Second Horde");
    const int32_t guestElement = guest->Get(0)->UID;
    ASSERT_TRUE(host->CombineWith(guest, true, false));
    ASSERT_EQ(g->Count(), 1);
    TSubUnit* e = nullptr;
    for (int32_t i = 0; i < host->Count(); ++i)
        if (host->Get(i)->UID == guestElement) e = host->Get(i);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(faction(Keshan)->RemoveSubUnit(e));
    ASSERT_EQ(g->Count(), 2);
    EXPECT_EQ(host->Count(), 6);
    EXPECT_EQ(host->GetCombinedCount(), 0);
    EXPECT_EQ(g->Get(1)->Count(), 5);
}
