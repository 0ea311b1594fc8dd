// Replacements: the table bounds and categories, the maximum drawn from
// the army, the share bought on the first turn, the missing hits the
// interface lists and the cost cache.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "gamedb/UGameDB.h"

using namespace forcestest;

namespace {

class Replacements : public ForcesWorld {
protected:
    Replacements() {
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
    }
    // n units of Keshan horde riders (4 archers of class 34, 2 lancers of
    // class 53, all of family "KSH") in one group.
    TGroup* army(int32_t n) {
        TGroup* g = group(Keshan, 1);
        for (int32_t i = 0; i < n; ++i) {
            TUnit* unit = g->CreateUnit(0, -2, 1, "Riders");
            EXPECT_TRUE(unit && unit->CreateSubUnitsFromDef(-1, -1, 0, -1));
        }
        g->Update(4);
        return g;
    }
};

}  // namespace

TEST_F(Replacements, ValuesStayWithinTheTableAndCategoriesShareACounter) {
    TFaction* f = faction(Keshan);
    f->SetRemplNumber("KSH", 34, true, 1500);
    EXPECT_EQ(f->GetRemplNumber("KSH", 34, true), 999);
    f->SetRemplNumber("KSH", 53, true, 5);
    f->ChangeRemplNumber("KSH", 53, true, -10);
    EXPECT_EQ(f->GetRemplNumber("KSH", 53, true), 0);
    EXPECT_EQ(f->CountRempls(true), 1);
    EXPECT_EQ(f->GetRemplNumber("ORV", 34, true), 0);

    // A class outside the table is reported at severity 2, and nothing
    // is stored.
    log.clear();
    f->SetRemplNumber("KSH", 250, true, 3);
    EXPECT_EQ(f->GetRemplNumber("KSH", 250, true), 0);
    EXPECT_TRUE(log.contains("[Error    ]"));
    EXPECT_FALSE(log.contains("[Critical ]"));

    Settings().rulRPLCategories = true;
    f->SetRemplNumber("KSH", 22, true, 7);
    EXPECT_EQ(f->GetRemplNumber("KSH", 42, true), 7);
    EXPECT_EQ(f->GetRemplNumber("KSH", 193, true), 7);
}

TEST_F(Replacements, TheMaximumFollowsTheArmy) {
    TFaction* f = faction(Keshan);
    TGroup* g = army(3);
    // An element of a family its definition does not field counts one.
    g->Get(0)->Add(std::make_unique<TSubUnit>(MakeGameUID(-2, false), LineInfantry));
    f->CalcMaxRempls();
    EXPECT_EQ(f->GetRemplNumber("KSH", 34, false), 12);
    EXPECT_EQ(f->GetRemplNumber("KSH", 53, false), 6);
    EXPECT_EQ(f->GetRemplNumber("CMN", 23, false), 1);
    // A family no unit fields has no maximum.
    EXPECT_EQ(f->GetRemplNumber("KSH", 97, false), 0);
}

TEST_F(Replacements, FirstTurnBuysFourPercent) {
    TFaction* f = faction(Keshan);
    army(13);  // 52 archers, 26 lancers
    for (int32_t field = 0; field <= 14; ++field) f->SetAssetStock(field, 100000);
    game().Turn = game().FirstTurn;
    ASSERT_TRUE(f->BuildReplacements(nullptr));
    EXPECT_EQ(f->GetRemplRequest("KSH", 34), 2);  // round(2.08)
    EXPECT_EQ(f->GetRemplRequest("KSH", 53), 1);  // round(1.04)

    // A second turn asks 7 %, less what is already held.
    f->ActorList.Clear();
    f->SetRemplNumber("KSH", 34, true, 2);
    game().Turn = game().FirstTurn + 1;
    ASSERT_TRUE(f->BuildReplacements(nullptr));
    EXPECT_EQ(f->GetRemplRequest("KSH", 34), 2);  // round(3.64) - 2
}

// Buying orders without paying (the delivery pays), so the orders of one
// call must fit in the stocks together: money for two of the three wanted.
TEST_F(Replacements, OrdersTogetherStayWithinTheStocks) {
    TFaction* f = faction(Keshan);
    army(13);  // wants 2 archers and 1 lancer on the first turn
    for (int32_t field = 0; field <= 14; ++field) f->SetAssetStock(field, 100000);
    TAssets archer, lancer;
    f->GetRemplCost("KSH", 34, archer);
    f->GetRemplCost("KSH", 53, lancer);
    ASSERT_GT(archer.Money, 0);
    ASSERT_GT(lancer.Money, 0);
    const int32_t money = 100 + archer.Money + lancer.Money;
    f->SetMoney(money);
    game().Turn = game().FirstTurn;
    ASSERT_TRUE(f->BuildReplacements(nullptr));
    const int32_t archers = f->GetRemplRequest("KSH", 34), lancers = f->GetRemplRequest("KSH", 53);
    EXPECT_EQ(archers + lancers, 2);
    EXPECT_LE(archers * archer.Money + lancers * lancer.Money, money - 100);
    EXPECT_EQ(f->GetMoney(), money);
}

// Outside a production turn nothing is bought.
TEST_F(Replacements, NothingIsBoughtOutsideAProductionTurn) {
    TFaction* f = faction(Keshan);
    army(13);
    for (int32_t field = 0; field <= 14; ++field) f->SetAssetStock(field, 100000);
    game().Turn = game().FirstTurn;
    Settings().rulProductionIndexes = "98 99";
    ASSERT_TRUE(f->BuildReplacements(nullptr));
    EXPECT_TRUE(f->ActorList.Count() == 0);
}

// The interface's list of missing hits: per family of the filter, per
// class (or category), leaving out full elements and units being built.
TEST_F(Replacements, MissingHitsPerFamilyAndClass) {
    TFaction* f = faction(Keshan);
    TGroup* g = army(3);
    const auto wound = [](TUnit* u, int32_t model, int32_t lost) {
        for (int32_t i = 0; i < u->Count(); ++i)
            if (u->Get(i)->GetModel()->Family == model) {
                u->Get(i)->Hits = u->Get(i)->MaxHits() - lost;
                return;
            }
    };
    wound(g->Get(0), 34, 2);
    wound(g->Get(1), 34, 1);
    wound(g->Get(1), 53, 3);
    wound(g->Get(2), 34, 5);
    g->Get(2)->Get(0)->BuildFlag = 1;  // the third unit is being built
    const auto hits = [](const std::vector<TFaction::TMissingElements>& list,
                         const std::string& family, int32_t cls) {
        for (const auto& r : list)
            if (r.Family == family) return r.Hits.GetValue(cls);
        return -1;
    };
    const auto all = f->GetMissingElements("KSH|CMN|");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(hits(all, "KSH", 34), 3);
    EXPECT_EQ(hits(all, "KSH", 53), 3);
    EXPECT_TRUE(f->GetMissingElements("ORV|").empty());
    Settings().rulRPLCategories = true;  // archers are infantry, lancers cavalry
    const auto byCategory = f->GetMissingElements("KSH");
    EXPECT_EQ(hits(byCategory, "KSH", 193), 3);
    EXPECT_EQ(hits(byCategory, "KSH", 194), 3);
    EXPECT_EQ(hits(byCategory, "KSH", 34), 0);
}

// The cost cache: an entry per family and class, the later cost wins, an
// empty cost is never stored, and clearing it forgets every entry.
TEST_F(Replacements, CostCache) {
    TFaction* f = faction(Keshan);
    TAssets cost, read;
    EXPECT_FALSE(f->GetCachedRemplCost("KSH", 34, read));
    EXPECT_TRUE(AssetsAreZero(read));
    cost.Money = 12;
    f->SetCachedRemplCost("KSH", 34, cost);
    cost.Money = 15;
    f->SetCachedRemplCost("KSH", 34, cost);
    ClearAssets(cost);
    f->SetCachedRemplCost("KSH", 53, cost);
    ASSERT_TRUE(f->GetCachedRemplCost("KSH", 34, read));
    EXPECT_EQ(read.Money, 15);
    EXPECT_FALSE(f->GetCachedRemplCost("KSH", 53, read));
    EXPECT_FALSE(f->GetCachedRemplCost("KSH", 3, read));  // "KSH|3" is not "KSH|34"
    f->GetRemplCost("KSH", 34, read);
    EXPECT_EQ(read.Money, 15);  // the cache answers first
    f->ClearRemplCostCache();
    EXPECT_FALSE(f->GetCachedRemplCost("KSH", 34, read));
}
