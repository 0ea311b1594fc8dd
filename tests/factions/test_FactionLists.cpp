// The force windows' lists: filters, sort values and their order.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "forces/UUnit.h"
#include "world/URegion.h"

using namespace forcestest;

namespace {

class FactionLists : public ForcesWorld {
protected:
    TGroup* raisedNamed(int32_t region, const std::string& groupName, const std::string& unitName) {
        TGroup* g = group(Orvali, region, groupName);
        TUnit* unit = g->CreateUnit(0, -2, 1, unitName);
        EXPECT_TRUE(unit && unit->CreateSubUnitsFromDef(-1, -1, 0, -1));
        g->Update(4);
        g->SetName(groupName);
        return g;
    }
};

std::vector<std::string> groupNames(const std::vector<TGroup*>& list) {
    std::vector<std::string> out;
    for (const TGroup* g : list) out.push_back(g->GetName());
    return out;
}

}  // namespace

TEST(FactionListNames, NumbersParticlesAndLetters) {
    // Larger value first in the lists: "5th" before "12th" before letters.
    EXPECT_GT(TFaction::ListNameValue("5th Foot", true),
              TFaction::ListNameValue("12th Foot", true));
    EXPECT_GT(TFaction::ListNameValue("12th Foot", true), TFaction::ListNameValue("Alder", true));
    EXPECT_EQ(TFaction::ListNameValue("5", true), TFaction::ListNameValue("005", true));
    EXPECT_EQ(TFaction::ListNameValue("0th", true), TFaction::ListNameValue("0th", false));
    // A particle is dropped only when asked: "Sir Amble" reads "Amble".
    EXPECT_EQ(TFaction::ListNameValue("Sir Amble", true), TFaction::ListNameValue("Amble", true));
    EXPECT_EQ(TFaction::ListNameValue("Lord Corven", true),
              TFaction::ListNameValue("Corven", true));
    EXPECT_EQ(TFaction::ListNameValue("von Brask", true), TFaction::ListNameValue("Brask", true));
    EXPECT_EQ(TFaction::ListNameValue("Sir Amble", false), TFaction::ListNameValue("Sir", false));
    // Short names are blank-padded, characters above 127 stay positive.
    EXPECT_GT(TFaction::ListNameValue("A", false), TFaction::ListNameValue("AB", false));
    EXPECT_LT(TFaction::ListNameValue("\xC3\x89t", false), TFaction::ListNameValue("Zz", false));
}

TEST_F(FactionLists, GroupsAndUnitsSortedAndFiltered) {
    TFaction* f = faction(Orvali);
    TGroup* letters = raisedNamed(2, "Border Guard", "Alder Riders");
    TGroup* twelve = raisedNamed(5, "12th Army", "12th Riders");
    TGroup* five = raisedNamed(3, "5th Army", "5th Riders");
    TGroup* empty = group(Orvali, 4, "Empty Host");

    f->BuildGroupList(1, -1);
    EXPECT_EQ(groupNames(f->GroupList),
              (std::vector<std::string>{"5th Army", "12th Army", "Border Guard", "Empty Host"}));
    // By unit count, ties by UID, largest first; key 0 leaves empty groups out.
    f->BuildGroupList(2, -1);
    ASSERT_EQ(f->GroupList.size(), 4u);
    EXPECT_EQ(f->GroupList.back(), empty);
    EXPECT_GT(f->GroupList[0]->UID, f->GroupList[1]->UID);
    f->BuildGroupList(0, -1);
    EXPECT_EQ(f->GroupList.size(), 3u);
    // Key 6 is no key of the group list.
    f->BuildGroupList(6, -1);
    EXPECT_TRUE(f->GroupList.empty());

    // Units fixed in place and free ones.
    twelve->Get(0)->Fixing = 1;
    f->BuildGroupList(1, 511);
    EXPECT_EQ(f->GroupList, (std::vector<TGroup*>{twelve}));
    f->BuildGroupList(1, 510);
    EXPECT_EQ(f->GroupList, (std::vector<TGroup*>{five, letters}));

    f->BuildUnitList(1, -1);
    ASSERT_EQ(f->UnitList.size(), 3u);
    ASSERT_FALSE(f->UnitList[0]->HasLeader());
    EXPECT_EQ(f->UnitList[0], five->Get(0));
    EXPECT_EQ(f->UnitList[1], twelve->Get(0));
    EXPECT_EQ(f->UnitList[2], letters->Get(0));
    // Every unit has elements: key 0 keeps all; an unknown key none.
    f->BuildUnitList(0, -1);
    EXPECT_EQ(f->UnitList.size(), 3u);
    f->BuildUnitList(16, -1);
    EXPECT_TRUE(f->UnitList.empty());
}

TEST_F(FactionLists, OrderOfBattleSeriesOfTheTurn) {
    TFaction* f = faction(Orvali);
    const int32_t turn = game().Turn;
    f->CalcPowerAndOOBHistory();
    for (int32_t code = 1700; code <= 1730; ++code)
        EXPECT_EQ(f->History.GetOverTurnsData(code, turn), 0) << code;

    TGroup* g = raisedNamed(3, "5th Army", "5th Riders");
    TUnit* u = g->Get(0);
    TRegion* record = f->Regions.Fetch(3, false);
    ASSERT_TRUE(record);
    record->SetControl(60);
    record->SetLoyalty(40);
    int32_t carried = 0;
    for (int32_t e = 0; e < u->Count(); ++e) carried += u->Get(e)->Supply;
    f->Replacements.push_back({"CMN", {}});
    f->Replacements.back().Values[23] = 4;
    f->Replacements.back().Values[52] = 1;

    f->CalcPowerAndOOBHistory();
    const int32_t p = RoundHalfEven(u->CalcPower());
    ASSERT_GT(p, 0);
    EXPECT_EQ(f->PowerValues[0], p);
    EXPECT_EQ(f->History.GetOverTurnsData(1700, turn), p);
    EXPECT_EQ(f->History.GetOverTurnsData(1701, turn), 0);
    EXPECT_EQ(f->History.GetOverTurnsData(1713, turn), u->Count());
    EXPECT_EQ(f->History.GetOverTurnsData(1714, turn), 0);
    EXPECT_EQ(f->History.GetOverTurnsData(1715, turn), u->Count());
    EXPECT_EQ(f->History.GetOverTurnsData(1716, turn), carried / u->Count());
    EXPECT_EQ(f->History.GetOverTurnsData(1728, turn), 1);
    EXPECT_EQ(f->History.GetOverTurnsData(1729, turn), 0);
    EXPECT_EQ(f->History.GetOverTurnsData(1730, turn), 2);
    EXPECT_EQ(f->History.GetOverTurnsData(1703, turn), 0);
    // Standing in a front region, the land stack counts in 1703; the values
    // of the turn are replaced, not added.
    f->GetFrontRegions();
    f->FrontRegions.Clear();
    f->FrontRegions.Add(3);
    record->SetLoyalty(70);
    f->CalcPowerAndOOBHistory();
    EXPECT_EQ(f->History.GetOverTurnsData(1714, turn), u->Count());
    EXPECT_EQ(f->History.GetOverTurnsData(1715, turn), 0);
    EXPECT_EQ(f->History.GetOverTurnsData(1700, turn), p);
    EXPECT_EQ(f->History.GetOverTurnsData(1703, turn), p);
}

TEST_F(FactionLists, SingleUnitGroupsSplitGroupsAndRemovedElements) {
    TFaction* f = faction(Orvali);
    TGroup* g = f->CreateSingleUnitGroup(3, 0, true, true);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->Count(), 1);
    TUnit* u = g->Get(0);
    ASSERT_GT(u->Count(), 0);
    EXPECT_EQ(u->IsNewRecruit(), !u->IsLoneLeader());
    for (int32_t i = 0; i < u->Count(); ++i)
        EXPECT_EQ(u->Get(i)->BuildFlag, u->IsLoneLeader() ? 0 : 1) << i;
    // Neither a recruit nor marked: whole from the start.
    TGroup* plain = f->CreateSingleUnitGroup(3, 0, false, false);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->Get(0)->IsNewRecruit());
    EXPECT_EQ(plain->Get(0)->Get(0)->BuildFlag, 0);
    EXPECT_EQ(g->Posture, 1);
    EXPECT_EQ(f->CreateSingleUnitGroup(3, 9999, false, false), nullptr);

    g->SpecOrders.Add(36);
    g->SpecOrders.Add(11);
    g->InStructure = 1;
    g->NameMemo = "memo";
    TGroup* split = f->SplitOffGroup(*g, 3, 5);
    ASSERT_TRUE(split);
    EXPECT_TRUE(f->HasGroup(split));
    EXPECT_EQ(split->Count(), 0);
    EXPECT_EQ(split->StartSubSpace, 3);
    EXPECT_EQ(split->EndSubSpace, 5);
    EXPECT_EQ(split->SpecOrders.Values(), (std::vector<int32_t>{11}));
    EXPECT_EQ(split->InStructure, 0);  // no settlement in region 3
    EXPECT_TRUE(split->NameMemo.empty());
    EXPECT_NE(split->GetName(), "_genName");

    // Removing the elements one by one: the last takes the unit and the
    // group with it, out of the faction and its region's record.
    TRegion* record = f->Regions.Fetch(3, false);
    ASSERT_TRUE(record);
    TGroup* kept = g;
    while (kept->Count() > 0 && kept->Get(0)->Count() > 1)
        EXPECT_FALSE(f->RemoveSubUnit(kept->Get(0)->Get(0)));
    EXPECT_TRUE(f->RemoveSubUnit(kept->Get(0)->Get(0)));
    EXPECT_FALSE(f->HasGroup(kept));
    EXPECT_LT(record->Groups.IndexOf(kept), 0);
    EXPECT_TRUE(f->HasGroup(split));
}

TEST_F(FactionLists, LoadedBlockDropsEmptyUnitsAndSummarisesTheArmy) {
    TFaction* f = faction(Orvali);
    f->SetAILevel(0);
    TGroup* g = raisedNamed(3, "5th Army", "5th Riders");
    g->Get(0)->FormationLevel = 1;
    g->CreateUnit(0, -2, 1, "Hollow Riders");  // no element
    ASSERT_EQ(g->Count(), 2);
    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));

    const auto load = [&](bool reports, int32_t turn) {
        Settings().inoCustomReports = reports;
        game().Turn = turn;
        TFaction* copy = game().Factions->Add(TFaction::CreateForLoad(game().Factions.get(), -1));
        plat::TStringList in = block;
        EXPECT_TRUE(copy->UnSerialize(in));
        return copy;
    };
    const auto summaries = [](const TFaction* c) {
        int32_t n = 0;
        for (int32_t i = 0; i < c->Events.Count(); ++i)
            if (c->Events.Get(i)->Kind == 224) {
                EXPECT_EQ(c->Events.Get(i)->Value4, 1);  // one formation unit
                ++n;
            }
        return n;
    };
    TFaction* later = load(true, game().FirstTurn + 1);
    ASSERT_EQ(later->GroupCount(), 1);
    EXPECT_EQ(later->GetGroup(0)->Count(), 1);
    EXPECT_EQ(summaries(later), 1);
    EXPECT_EQ(summaries(load(false, game().FirstTurn + 1)), 0);
    EXPECT_EQ(summaries(load(true, game().FirstTurn)), 0);
}

// The force lists filter and sort by a stack's command penalty.
TEST_F(FactionLists, CommandPenaltyFilter) {
    TFaction* f = faction(Orvali);
    TGroup* small = raisedNamed(2, "Small Guard", "Alder Riders");
    TUnit* leader = small->CreateUnit(1, -2, 1, "Captain");  // a leader
    ASSERT_TRUE(leader && leader->CreateSubUnitsFromDef(-1, -1, 0, -1));
    small->Update(4);
    TGroup* crowd = raisedNamed(3, "Great Crowd", "First Riders");
    for (int32_t i = 0; i < 11; ++i) {
        TUnit* unit = crowd->CreateUnit(0, -2, 1, "More Riders " + std::to_string(i));
        ASSERT_TRUE(unit && unit->CreateSubUnitsFromDef(-1, -1, 0, -1));
    }
    crowd->Update(4);
    ASSERT_GE(crowd->GetCmdPenalty(), 5);
    ASSERT_LT(small->GetCmdPenalty(), 5);
    f->BuildGroupList(1, 507);
    EXPECT_EQ(f->GroupList, (std::vector<TGroup*>{crowd}));
}

TEST_F(FactionLists, UnitsInProductionByDaysLeft) {
    // An unsupplied building element regains no cohesion: each point it
    // lacks counts ten days.
    Settings().rulCohesion = true;
    TFaction* f = faction(Orvali);
    auto building = [&](int32_t region, int32_t lack) {
        TUnit* u = unitOf(group(Orvali, region), {LineInfantry, LineInfantry});
        u->Supplied = 0;
        for (int32_t e = 0; e < u->Count(); ++e) {
            TSubUnit* s = u->Get(e);
            s->BuildFlag = 1;
            s->StoreCohesion(s->GetReadyCohesion() - (e == 0 ? lack : 0));
        }
        return u;
    };
    TUnit* slow = building(1, 3);
    TUnit* quick = building(2, 1);
    TUnit* tieLater = building(3, 2);
    TUnit* tieEarlier = building(4, 2);
    ASSERT_LT(tieLater->UID, tieEarlier->UID) << "the helper makes UIDs in order";
    std::swap(tieLater, tieEarlier);
    TUnit* ready = unitOf(group(Orvali, 5), {LineInfantry});
    // A leader's build flag alone still counts the unit as being built.
    TUnit* leader = unitOf(group(Orvali, 6), {FieldCommander});
    leader->Get(0)->BuildFlag = 1;
    ASSERT_EQ(leader->GetBuildTimeLeft(), 0);
    ASSERT_EQ(quick->GetBuildTimeLeft(), 10);

    std::vector<TUnit*> list{ready};
    f->GetUnitsInProduction(list);
    EXPECT_EQ(list, (std::vector<TUnit*>{leader, quick, tieEarlier, tieLater, slow}));
    // The force windows' list is refreshed on the way.
    EXPECT_EQ(f->UnitList.size(), 6u);

    // Another faction's units stay out; a faction without units gets none.
    faction(Tamrik)->GetUnitsInProduction(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(FactionLists, OriginFactionDefinitionOfAUnit) {
    // An Orvali unit type raised by the Keshan: its nation, unless its
    // override list names the owner; an unknown nation falls back to the
    // owner's.
    TUnitDef* def = UnitDefs().Get(3);
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->NationTag, "ORV");
    TUnit* u = unitOf(group(Keshan, 1), {LineInfantry}, 3);
    struct Case {
        const char *nation, *overrides;
        int32_t expected;
    };
    const Case cases[] = {
        {"ORV", "ORV", Orvali}, {"ORV", "TAM|KSH", Keshan}, {"ORV", "TAM", Orvali},
        {"XXX", "", Keshan},    {"", "", Keshan},           {"VES", "|KSH|", Keshan},
    };
    for (const Case& c : cases) {
        def->NationTag = c.nation;
        def->OverrideTag = c.overrides;
        const TFactionDef* origin = u->GetOriginFactionDef();
        ASSERT_NE(origin, nullptr);
        EXPECT_EQ(origin->UID, c.expected) << c.nation << " " << c.overrides;
    }
    // The owner is read at each call: the unit changes hands, its nation
    // follows.
    def->NationTag = "XXX";
    u->FactionUID = Tamrik;
    EXPECT_EQ(u->GetOriginFactionDef()->UID, Tamrik);
}
