// A faction's view of the forces for its theater set-up against the region
// table's own power and strength services, on the movement tests' map:
//
//   land: 0 - 1 - 2 - 3 - 4,  sea: 5 - 6 (5 off region 2),  7 a headland
//
// Keshan is at war with Orvali, friends with Tamrik and neither with
// Vessera; each has land and naval units, some still arriving.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "factions/UFactionPowerView.h"
#include "forces/MoveWorld.h"

using namespace forcestest;

namespace {

// The group's region field alone, as a move under way leaves it before the
// region records follow.
void standIn(TGroup& group, int32_t region) {
    group.InCreation = true;
    group.SetStartSubSpace(region);
    group.InCreation = false;
}

class FactionPowerView : public MoveWorld {
protected:
    FactionPowerView() {
        relate(Keshan, Orvali, -50);
        relate(Keshan, Tamrik, 50);
        relate(Orvali, Tamrik, -30);
        relate(Vessera, Orvali, 30);
        army(Keshan, 1, {0, 0, 2});
        army(Keshan, 2, {0, 5})->Trench = 2;
        army(Orvali, 2, {3, 0})->Trench = 1;
        army(Orvali, 3, {0, 0, 0, 1});
        army(Tamrik, 1, {0, 4});
        army(Vessera, 4, {0, 0});
        fleet(Keshan, 5, {0, 1});
        fleet(Orvali, 5, {0});
        fleet(Orvali, 6, {2});
        fleet(Tamrik, 6, {0});
    }

    void relate(int32_t a, int32_t b, int32_t value) {
        faction(a)->AlterRelationshipWithFaction(faction(b), value, false);
        faction(b)->AlterRelationshipWithFaction(faction(a), value, false);
    }
    // A group of units of the model, each due in the given turns (0 ready).
    TGroup* units(int32_t factionUID, int32_t region, int32_t model,
                  std::initializer_list<int32_t> fixing) {
        TGroup* g = group(factionUID, region, "Force");
        int32_t n = 1;
        for (int32_t turns : fixing) addUnit(g, model, n++)->Fixing = turns;
        g->Update(3);
        return g;
    }
    TGroup* army(int32_t f, int32_t region, std::initializer_list<int32_t> fixing) {
        return units(f, region, quick, fixing);
    }
    TGroup* fleet(int32_t f, int32_t region, std::initializer_list<int32_t> fixing) {
        return units(f, region, ship, fixing);
    }
    static TIntList listOf(std::initializer_list<int32_t> regions) {
        TIntList list;
        for (int32_t r : regions) list.Add(r);
        return list;
    }
    const TRegionCmns& table() { return *game().RegionCmns; }

    // Every area power and region strength of the view against the
    // services, for each faction; the number of non-zero answers. With a
    // memo, every view reads through it.
    int32_t expectSameAnswers(TUnitPowerMemo* memo = nullptr) {
        int32_t nonZero = 0;
        const std::vector<TIntList> lists = {listOf({0, 1, 2, 3, 4, 5, 6, 7}), listOf({1, 2}),
                                             listOf({2, 2, 5}), listOf({6})};
        const std::array<TRegionPowerView::TWeights, 3> weights = {
            {{10, 25, 50, 75, 100}, {0, 0, 0, 0, 0}, {33, 0, 100, 1, 99}}};
        for (int32_t f = 0; f < game().Factions->Count(); ++f) {
            TFaction* viewer = faction(f);
            TRegionPowerView view(table(), *viewer, memo);
            for (size_t l = 0; l < lists.size(); ++l)
                for (const auto& w : weights)
                    for (int32_t model : {0, 2}) {
                        SCOPED_TRACE(testing::Message()
                                     << "faction " << f << " list " << l << " weights " << w[0]
                                     << " model " << model);
                        const TIntList& list = lists[l];
                        const int32_t owned = table().GetOwnedPowerInArea(list, f, w[0], w[1], w[2],
                                                                          w[3], w[4], model);
                        const int32_t friendly = table().GetFriendlyPowerInArea(
                            list, f, w[0], w[1], w[2], w[3], w[4], model);
                        const int32_t enemy = table().GetEnemyPowerInArea(list, f, w[0], w[1], w[2],
                                                                          w[3], w[4], model);
                        EXPECT_EQ(view.OwnedPowerInArea(list, w, model), owned);
                        EXPECT_EQ(view.FriendlyPowerInArea(list, w, model), friendly);
                        EXPECT_EQ(view.EnemyPowerInArea(list, w, model), enemy);
                        nonZero += (owned != 0) + (friendly != 0) + (enemy != 0);
                    }
            for (int32_t r = 0; r < RegionCount; ++r)
                for (int32_t kind : {-1, 0, 2}) {
                    SCOPED_TRACE(testing::Message()
                                 << "faction " << f << " region " << r << " kind " << kind);
                    const int32_t allied = table().GetAlliedStrength(viewer, r, kind);
                    EXPECT_EQ(view.AlliedStrength(r, kind), allied);
                    nonZero += allied != 0;
                    for (bool trench : {false, true})
                        for (int32_t fog : {0, 1}) {
                            const int32_t enemy =
                                table().GetEnemyStrength(viewer, r, trench, fog, kind);
                            EXPECT_EQ(view.EnemyStrength(r, trench, fog, kind), enemy);
                            nonZero += enemy != 0;
                        }
                }
        }
        return nonZero;
    }
};

}  // namespace

// Every faction's view answers as the services: owned, friendly (itself
// among its friends) and enemy powers with any arrival weights, a region
// listed twice counted twice, a blocked region not at all; strengths with
// and without entrenchment and fog.
TEST_F(FactionPowerView, AnswersAsTheRegionServices) {
    Settings().FoWActivated = 1;
    game().RegionCmns->Get(3)->BlockState = 1;
    EXPECT_GT(expectSameAnswers(), 100);
    game().RegionCmns->Get(3)->BlockState = 0;
    Settings().FoWActivated = 0;
    EXPECT_GT(expectSameAnswers(), 100);
}

// A view is read for one stretch of work: one built after the forces,
// their arrivals or the treaties changed answers as the services do then,
// while the view read before keeps what it read.
TEST_F(FactionPowerView, ANewViewFollowsWhatChanged) {
    TFaction* keshan = faction(Keshan);
    const TIntList all = listOf({0, 1, 2, 3, 4, 5, 6, 7});
    const TRegionPowerView::TWeights arriving{10, 25, 50, 75, 100};
    TRegionPowerView before(table(), *keshan);
    const int32_t enemy = before.EnemyPowerInArea(all, arriving, 0);
    const int32_t friendly = before.FriendlyPowerInArea(all, arriving, 0);
    ASSERT_GT(enemy, 0);

    // A unit of Orvali's arrives, a Vessera army marches in, Tamrik's
    // friendship ends and Vessera goes to war with Keshan.
    TGroup* orvali = game().RegionCmns->Get(3)->Groups.Get(0);
    ASSERT_EQ(orvali->FactionUID, Orvali);
    orvali->Get(3)->Fixing = 0;
    TGroup* vessera = game().RegionCmns->Get(4)->Groups.Get(0);
    standIn(*vessera, 3);
    relate(Keshan, Tamrik, 0);
    relate(Keshan, Vessera, -60);
    expectSameAnswers();

    TRegionPowerView after(table(), *keshan);
    EXPECT_GT(after.EnemyPowerInArea(all, arriving, 0), enemy);
    EXPECT_LT(after.FriendlyPowerInArea(all, arriving, 0), friendly);
    EXPECT_GT(after.EnemyStrength(3, false, 0, 0), 0);
    EXPECT_EQ(before.EnemyPowerInArea(all, arriving, 0), enemy);
    EXPECT_EQ(before.FriendlyPowerInArea(all, arriving, 0), friendly);
}

// The stances are the faction's own tests, asked once per faction.
TEST_F(FactionPowerView, StancesAreTheFactionsTests) {
    for (int32_t f = 0; f < game().Factions->Count(); ++f) {
        TFaction* viewer = faction(f);
        TFactionStances stances(*viewer);
        for (int32_t o = 0; o < game().Factions->Count(); ++o) {
            const TFaction* other = faction(o);
            SCOPED_TRACE(testing::Message() << f << " towards " << o);
            for (int pass = 0; pass < 2; ++pass) {
                EXPECT_EQ(stances.IsEnemy(other), viewer->IsEnemy(other));
                EXPECT_EQ(stances.IsFriend(other), other == viewer || viewer->IsFriend(other));
                EXPECT_EQ(stances.IsFriendByUID(other), viewer->IsFriendByUID(o));
            }
        }
        EXPECT_FALSE(stances.IsEnemy(nullptr));
        EXPECT_FALSE(stances.IsFriend(nullptr));
    }
}

// Under treaties the access ban of every region answers the same with the
// faction's stances as with its own tests: a hostile legitimate owner (the
// rebels always are) or a tribe opens the region, and so does control held
// by hostile factions (a tribe at odds with the faction is one); a region
// its owner holds is closed.
TEST_F(FactionPowerView, AccessBansWithStancesAreTheFactionsOwn) {
    Settings().rulDiplomacyMode = 2;
    faction(Tamrik)->SetKind(0);
    faction(Vessera)->SetKind(3);
    ASSERT_EQ(faction(Rebels)->GetTag(), "REB");
    // Owner and stakes (faction, control) of the land regions.
    struct Stakes {
        int32_t owner;
        std::vector<std::pair<int32_t, int32_t>> control;
    };
    const Stakes map[] = {{Tamrik, {{Tamrik, 80}}},
                          {Tamrik, {{Tamrik, 30}, {Rebels, 60}}},
                          {Tamrik, {{Tamrik, 40}, {Vessera, 55}}},
                          {Rebels, {{Rebels, 100}}},
                          {Vessera, {{Vessera, 90}}}};
    std::vector<std::unique_ptr<TRegionInfos>> kept;
    for (int32_t r = 0; r < 5; ++r) {
        TRegionCmn* c = game().RegionCmns->Get(r);
        c->LegitOwner = faction(map[r].owner);
        c->LegitOwnerUID = map[r].owner;
        c->ControlList.clear();
        for (const auto& [f, control] : map[r].control) {
            auto info = std::make_unique<TRegionInfos>();
            info->Faction = faction(f);
            info->Control = control;
            c->ControlList.push_back(std::move(info));
        }
    }
    for (int32_t tribeRelation : {-20, 20}) {
        relate(Vessera, Keshan, tribeRelation);
        relate(Vessera, Orvali, tribeRelation);
        std::vector<int32_t> bans;
        for (int32_t f : {Keshan, Orvali}) {
            TFactionStances stances(*faction(f));
            for (int32_t r = 0; r < RegionCount; ++r)
                for (bool flag : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "faction " << f << " region " << r);
                    const int32_t ban = faction(f)->GetRegionAccessBan(r, flag, false);
                    EXPECT_EQ(faction(f)->GetRegionAccessBan(r, flag, false, stances), ban);
                    if (f == Keshan && !flag && r < 5) bans.push_back(ban);
                }
        }
        const std::vector<int32_t> expected = tribeRelation < 0
                                                  ? std::vector<int32_t>{6, 0, 0, 0, 0}
                                                  : std::vector<int32_t>{6, 0, 6, 0, 0};
        EXPECT_EQ(bans, expected);
    }
}

// A unit's power through the view is its own CalcPower, truncated, with
// cohesion on and the elements of one unit apart in hits and cohesion (the
// stack's memo shares only elements alike in both); asked twice, it stays.
TEST_F(FactionPowerView, UnitPowerIsTheUnitsOwn) {
    Settings().rulCohesion = true;
    TGroup* mixed = army(Orvali, 2, {0, 0, 0});
    TUnit* wide = addUnit(mixed, quick, 4);
    for (int32_t r = 0; r < RegionCount; ++r)
        for (int32_t k = 0; k < table().Get(r)->Groups.Count(); ++k) {
            TGroup* g = table().Get(r)->Groups.Get(k);
            for (int32_t u = 0; u < g->Count(); ++u)
                for (int32_t e = 0; e < g->Get(u)->Count(); ++e) g->Get(u)->Get(e)->SetCohesion(50);
        }
    wide->Get(1)->Hits = 3;
    wide->Get(2)->SetCohesion(10);
    wide->Get(3)->SetCohesion(10);
    mixed->Update(3);
    TRegionPowerView view(table(), *faction(Keshan));
    int32_t nonZero = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int32_t r = 0; r < RegionCount; ++r) {
            const TRegionCmn* c = table().Get(r);
            for (int32_t k = 0; k < c->Groups.Count(); ++k) {
                TGroup* g = c->Groups.Get(k);
                for (int32_t u = 0; u < g->Count(); ++u) {
                    const TUnit* unit = g->Get(u);
                    SCOPED_TRACE(testing::Message() << "region " << r << " unit " << unit->UID);
                    const int64_t own = static_cast<int64_t>(unit->CalcPower());
                    EXPECT_EQ(view.UnitPower(*g, *unit), own);
                    nonZero += own != 0;
                }
            }
        }
    EXPECT_GT(nonZero, 4);
    Settings().rulCohesion = false;
}

// The pass's memo of unit powers follows each faction's run: the running
// faction's stacks are worked out afresh, whatever its run writes to them,
// and what other views kept of them is forgotten when its run begins. A
// faction that does not run is kept: written behind the memo's back, its
// answer stays until its own run. The input written is the posture, which
// the maximum cohesion (and through it the power) reads and no element's
// own values show.
TEST_F(FactionPowerView, ThePassMemoFollowsEachRunsOwnStacks) {
    Settings().rulCohesion = true;
    for (int32_t f : {Keshan, Orvali, Vessera}) faction(f)->FM_SetFacModValue(15, 23, 20);
    const auto armyOf = [&](int32_t f) {
        for (int32_t r = 0; r < RegionCount; ++r)
            for (int32_t k = 0; k < table().Get(r)->Groups.Count(); ++k) {
                TGroup* g = table().Get(r)->Groups.Get(k);
                if (g->FactionUID == f && g->Get(0)->GetModelType() == 0) return g;
            }
        return static_cast<TGroup*>(nullptr);
    };
    for (int32_t r = 0; r < RegionCount; ++r)
        for (int32_t k = 0; k < table().Get(r)->Groups.Count(); ++k) {
            TGroup* g = table().Get(r)->Groups.Get(k);
            g->SetPosture(1);
            for (int32_t u = 0; u < g->Count(); ++u)
                for (int32_t e = 0; e < g->Get(u)->Count(); ++e) g->Get(u)->Get(e)->SetCohesion(50);
        }
    TUnitPowerMemo memo;
    // Every unit's power as a view with the memo gives it, and as the unit's
    // own CalcPower gives it now.
    const auto powers = [&](int32_t viewer, const TGroup* of) {
        TRegionPowerView view(table(), *faction(viewer), &memo);
        std::vector<int64_t> seen, own;
        for (int32_t r = 0; r < RegionCount; ++r)
            for (int32_t k = 0; k < table().Get(r)->Groups.Count(); ++k) {
                TGroup* g = table().Get(r)->Groups.Get(k);
                if (of && g != of) continue;
                for (int32_t u = 0; u < g->Count(); ++u) {
                    seen.push_back(view.UnitPower(*g, *g->Get(u)));
                    own.push_back(static_cast<int64_t>(g->Get(u)->CalcPower()));
                }
            }
        return std::pair{seen, own};
    };
    const auto offensive = [&](TGroup* g, bool on) {
        g->SetPosture(on ? 0 : 1);
        g->ResetValueCaches();
    };
    TGroup* keshan = armyOf(Keshan);
    TGroup* orvali = armyOf(Orvali);
    TGroup* vessera = armyOf(Vessera);
    ASSERT_TRUE(keshan && orvali && vessera);

    memo.BeginRun(Keshan);
    auto [seen, own] = powers(Orvali, nullptr);
    EXPECT_EQ(seen, own);
    const auto orvaliBefore = powers(Keshan, orvali).first;
    // The running faction's stack changes under its run.
    offensive(keshan, true);
    std::tie(seen, own) = powers(Orvali, keshan);
    EXPECT_EQ(seen, own);
    // A stack of a faction not running is kept from its first reading.
    const auto [vesseraBefore, unused] = powers(Keshan, vessera);
    offensive(vessera, true);
    std::tie(seen, own) = powers(Orvali, vessera);
    EXPECT_NE(own, vesseraBefore);
    EXPECT_EQ(seen, vesseraBefore);
    offensive(vessera, false);
    memo.EndRun();

    // Orvali's stack, kept while Keshan ran, is read afresh while Orvali
    // runs; what its run leaves is read once it has ended.
    memo.BeginRun(Orvali);
    offensive(orvali, true);
    std::tie(seen, own) = powers(Keshan, orvali);
    EXPECT_NE(own, orvaliBefore);
    EXPECT_EQ(seen, own);
    memo.EndRun();
    memo.BeginRun(Tamrik);
    std::tie(seen, own) = powers(Vessera, nullptr);
    EXPECT_EQ(seen, own);
    memo.EndRun();
    Settings().rulCohesion = false;
}

// Through the pass's memo, each faction's run writing its own units as it
// goes (an arrival brought forward, a unit joining a stack, a fleet sailing
// off): every view, the running faction's and the others', sums the area
// powers as the services do, a region's sum asked of several areas and
// weights alike.
TEST_F(FactionPowerView, AreaPowersThroughThePassMemoFollowEachRun) {
    TUnitPowerMemo memo;
    int32_t nonZero = 0;
    for (int32_t f = 0; f < game().Factions->Count(); ++f) {
        SCOPED_TRACE(testing::Message() << "run of " << f);
        memo.BeginRun(f);
        nonZero += expectSameAnswers(&memo);
        for (int32_t r = 0; r < RegionCount; ++r)
            for (int32_t k = 0; k < table().Get(r)->Groups.Count(); ++k) {
                TGroup* g = table().Get(r)->Groups.Get(k);
                if (g->FactionUID != f) continue;
                for (int32_t u = 0; u < g->Count(); ++u)
                    if (g->Get(u)->Fixing != 0) g->Get(u)->Fixing -= 1;
                if (g->Get(0)->GetModelType() == 0) {
                    addUnit(g, quick, 9)->Fixing = 3;
                    g->Update(3);
                }
            }
        TGroup* fleet = nullptr;
        for (int32_t r = 0; r < RegionCount && !fleet; ++r)
            for (int32_t k = 0; k < table().Get(r)->Groups.Count(); ++k) {
                TGroup* g = table().Get(r)->Groups.Get(k);
                if (g->FactionUID == f && r != 6 && g->Get(0)->GetModelType() == 2) fleet = g;
            }
        if (fleet) standIn(*fleet, 6);
        nonZero += expectSameAnswers(&memo);
        memo.EndRun();
    }
    EXPECT_GT(nonZero, 400);
}
