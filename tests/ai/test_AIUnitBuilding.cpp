// The computer player's purchases of forces on the demo game: new units
// are requests the host raises and pays when it resolves the turn, the
// military budget of the advanced economy only plans them, nothing is
// bought off production turns, and the two variants read the pool ratios
// each in its own key space.
#include <gtest/gtest.h>

#include <memory>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "game/GameWorld.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "settings/USettings.h"

namespace {

constexpr int32_t HordeRiders = 0, RaftFlotilla = 2;
// Enough for a horde at the demo's prices, many times over.
constexpr int32_t RichTreasury = 100000000;

class AIUnitBuilding : public gametest::GameWorld {
protected:
    AIUnitBuilding() {
        EXPECT_TRUE(load(demoSave()));
        host = std::make_unique<THost>(game);
        ksh = game->Factions->GetFactionByTag("KSH", false);
        ksh->SetAILevel(2);
        ksh->ActorList.Clear();
        ksh->ActorPool.Clear();
        ksh->SetInflation(0);
        for (int32_t field = 0; field <= 14; ++field) ksh->SetAssetStock(field, 100000);
        ksh->SetMoney(RichTreasury);
        // Room for one horde of riders, nothing else.
        ksh->SetForcePool(RaftFlotilla, 0);
        // (The khan's modifiers cut the pool: raised until one is free.)
        const TUnitDef& riders = *UnitDefs().Get(HordeRiders);
        const int32_t held = ksh->GetUnitDefCount(HordeRiders);
        for (int32_t pool = held + 1; ksh->GetForcePool(riders, false) <= held; ++pool)
            ksh->SetForcePool(HordeRiders, pool);
        EXPECT_EQ(ksh->GetForcePool(riders, false), held + 1);
        game->Turn = game->FirstTurn + 2;
        Settings().rulProductionIndexes.clear();
        log.clear();
    }
    ~AIUnitBuilding() override { host.reset(); }
    TAIEngine& ai() { return *host->AIEngine; }
    TAssets riderCost() {
        TAssets cost;
        ksh->GetUnitDefCost(*UnitDefs().Get(HordeRiders), cost);
        return cost;
    }
    std::vector<std::string> aiText() const { return AILogTexts(log); }

    std::unique_ptr<THost> host;
    TFaction* ksh = nullptr;
};

}  // namespace

// Under the advanced economy the military budget must cover a unit and
// gives up its cost only when the unit is requested; the stocks pay
// nothing at request. The host pays the unit once when it raises it; a
// unit the stocks cannot carry beside the requests is not requested, and
// neither the budget nor the stocks lose anything.
TEST_F(AIUnitBuilding, AUnitIsPaidOnceWhenTheHostRaisesIt) {
    Settings().rulEconomyMode = 2;
    const TAssets cost = riderCost();
    ASSERT_GT(cost.Money, 0);
    struct Case {
        const char* what;
        int32_t budgetUnits;
        bool affordable;
        bool requested;
    };
    const Case cases[] = {
        {"covered by the budget and the stocks", 3, true, true},
        {"no budget", 0, true, false},
        {"the stocks cannot carry it", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ksh->ActorList.Clear();
        ksh->SetMoney(c.affordable ? RichTreasury : 0);
        TDoubleList& budget = ai().MilSpend;
        budget.Clear();
        for (int32_t i = 0; i < c.budgetUnits; ++i) AssetsToDoubleList(cost, budget, false);
        const TDoubleList before = budget;
        const int32_t money = ksh->GetMoney(), wsu = ksh->GetWSU();
        ASSERT_TRUE(ai().BuildNewUnitsRegional(*ksh));
        EXPECT_EQ(ksh->GetSimpleActorBuilt(HordeRiders), c.requested ? 1 : 0);
        EXPECT_EQ(ksh->GetMoney(), money);
        EXPECT_EQ(ksh->GetWSU(), wsu);
        TDoubleList expected = before;
        if (c.requested) StockDeductAssets(expected, cost);
        EXPECT_EQ(budget.Serialize(), expected.Serialize());
        if (!c.requested) continue;
        const int32_t held = ksh->GetUnitDefCount(HordeRiders);
        ASSERT_TRUE(host->CheckGameActorsTransaction());
        ASSERT_EQ(ksh->GetUnitDefCount(HordeRiders), held + 1) << "the host raised it";
        EXPECT_EQ(ksh->GetMoney(), money - cost.Money);
        EXPECT_EQ(ksh->GetWSU(), wsu - cost.WarSupply);
    }
}

// Off production turns neither variant buys, and each logs only its
// entering and ending lines; with no production turns listed every turn
// is one.
TEST_F(AIUnitBuilding, NothingIsBoughtOffProductionTurns) {
    TUnitDef& riders = *UnitDefs().Get(HordeRiders);
    ksh->SetAIPoolRatio(riders.GetFirstModel()->Family, 100);
    // Raised in one of the faction's theaters, which the family variant asks.
    ksh->RebuildTheaterList();
    ASSERT_GT(ksh->TheaterList.Count(), 0);
    riders.Area = riders.AltArea = ksh->TheaterList.Items(0);
    for (const bool regional : {true, false}) {
        SCOPED_TRACE(regional ? "regional" : "pool ratios");
        ksh->ActorList.Clear();
        log.clear();
        Settings().rulProductionIndexes = "99 98";
        ASSERT_FALSE(game->IsProductionTurn());
        ASSERT_TRUE(regional ? ai().BuildNewUnitsRegional(*ksh) : ai().BuildNewUnits(*ksh));
        const auto lines = aiText();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Entering BuildNewUnits (_BNU_)");
        EXPECT_EQ(lines[1].rfind(regional ? "Ended BuildNewUnits, not a production turn "
                                          : "Ended BuildNewUnits ",
                                 0),
                  0u);
        EXPECT_EQ(ksh->GetSimpleActorBuilt(HordeRiders), 0);
        Settings().rulProductionIndexes.clear();
        ASSERT_TRUE(regional ? ai().BuildNewUnitsRegional(*ksh) : ai().BuildNewUnits(*ksh));
        EXPECT_EQ(ksh->GetSimpleActorBuilt(HordeRiders), 1);
    }
}

// The pool ratios: the regional variant reads a key as a unit definition's
// build percentage, the pool-ratio variant as a model family. A ratio set
// for the riders' definition alone leaves the family variant without
// ratios; a ratio of the riders' family buys them there when they are
// raised in one of the faction's theaters, unless the family's gate
// (conscripts) is shut; without an area the one free unit weighs 0.3,
// which rounds to nothing.
TEST_F(AIUnitBuilding, EachVariantReadsThePoolRatiosInItsOwnKeys) {
    TUnitDef& riders = *UnitDefs().Get(HordeRiders);
    const int32_t family = riders.GetFirstModel()->Family;
    // A definition key no model family answers.
    const int32_t definitionKey = 150;
    for (int32_t i = 0; i < Models().Count(); ++i)
        ASSERT_NE(Models().Get(i)->Family, definitionKey);
    ksh->SetAIPoolRatio(definitionKey, 100);
    ASSERT_TRUE(ai().BuildNewUnits(*ksh));
    EXPECT_EQ(aiText().back(), "BuildNewUnits not possible, no Pool Ratios set (_BNU_)");
    ksh->SetAIPoolRatio(definitionKey, 0);
    ksh->SetAIPoolRatio(family, 100);
    ksh->RebuildTheaterList();
    ASSERT_GT(ksh->TheaterList.Count(), 0);
    const int32_t theater = ksh->TheaterList.Items(0);
    struct Case {
        const char* what;
        int32_t area, conscripts, bought;
    };
    const Case cases[] = {
        {"raised in a theater, conscripts at hand", theater, 100000, 1},
        {"raised in a theater, no conscripts", theater, 0, 0},
        {"no area", -1, 100000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ksh->ActorList.Clear();
        riders.Area = riders.AltArea = c.area;
        ksh->SetConscripts(c.conscripts);
        ASSERT_EQ(ai().GetConscriptsLevel(*ksh) >= 1, c.conscripts > 0);
        ASSERT_TRUE(ai().BuildNewUnits(*ksh));
        EXPECT_EQ(ksh->GetSimpleActorBuilt(HordeRiders), c.bought);
    }
}

// Neither variant asks for a unit that no region of the faction can raise:
// Keshan holds no harbour, so its rafts are never asked for, however the
// ratios favour them, while the riders drawn beside them are.
TEST_F(AIUnitBuilding, NoVariantAsksForAUnitNoRegionCanRaise) {
    TUnitDef& riders = *UnitDefs().Get(HordeRiders);
    const TUnitDef& rafts = *UnitDefs().Get(RaftFlotilla);
    ksh->SetForcePool(RaftFlotilla, ksh->GetUnitDefCount(RaftFlotilla) + 5);
    ASSERT_FALSE(ksh->HasBuildRegion(rafts));
    ksh->RebuildTheaterList();
    ASSERT_GT(ksh->TheaterList.Count(), 0);
    riders.Area = riders.AltArea = ksh->TheaterList.Items(0);
    ASSERT_TRUE(ksh->HasBuildRegion(riders));
    for (const bool regional : {true, false}) {
        SCOPED_TRACE(regional ? "regional" : "pool ratios");
        ksh->ActorList.Clear();
        if (regional) {
            ksh->SetAIPoolRatio(RaftFlotilla, 1000);
            ksh->SetAIPoolRatio(HordeRiders, 100);
        } else {
            ksh->SetAIPoolRatio(rafts.GetFirstModel()->Family, 1000);
            ksh->SetAIPoolRatio(riders.GetFirstModel()->Family, 100);
        }
        ASSERT_TRUE(regional ? ai().BuildNewUnitsRegional(*ksh) : ai().BuildNewUnits(*ksh));
        EXPECT_EQ(ksh->GetSimpleActorBuilt(RaftFlotilla), 0);
        EXPECT_EQ(ksh->GetSimpleActorBuilt(HordeRiders), 1);
    }
}

// A pool of 999 (no limit) counts as twice the pairwise lower levels: at
// most 36 units with every level at 6.
TEST(AIUnitBuildingShare, AnUnlimitedPoolFollowsTheLevels) {
    struct Case {
        int32_t steel, money, conscripts, share;
    };
    for (const Case& c : {Case{6, 6, 6, 36}, Case{0, 6, 6, 12}, Case{3, 1, 2, 8}, Case{0, 0, 0, 0}})
        EXPECT_EQ(TAIEngine::UnlimitedPoolShare(c.steel, c.money, c.conscripts), c.share)
            << c.steel << " " << c.money << " " << c.conscripts;
}

// Replacements under the advanced economy are planned on the military
// budget, looked up by the merchandise standing for each asset, and paid
// only when the host delivers them; without the replacements option among
// its options a faction orders none (the host would refuse them).
TEST_F(AIUnitBuilding, ReplacementsArePlannedOnTheMilitaryBudget) {
    Settings().rulEconomyMode = 2;
    Settings().rulRPLCategories = false;
    struct Case {
        const char* what;
        bool option, budget, ordered;
        // Money carried by a merchandise whose index is no asset field's.
        bool moneyElsewhere = false;
    };
    const Case cases[] = {
        {"a budget and the option", true, true, true},
        {"money under another merchandise", true, true, true, true},
        {"no budget", true, false, false},
        {"no replacements option", false, true, false},
    };
    const int32_t moneyMerc = AssetMercs().MoneyAsset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetMercs().MoneyAsset = c.moneyElsewhere ? 23 : moneyMerc;
        ksh->ActorList.Clear();
        ksh->ActorPool.Clear();
        if (c.option) {
            TActorPoolRec rec;
            ClearActorPoolRec(rec);
            rec.MaxUse() = 1;
            ksh->SetActorPoolRec(5100, rec);
        }
        TDoubleList& budget = ai().MilSpend;
        budget.Clear();
        if (c.budget)
            for (int32_t field : CarriedAssetFields)
                if (AssetMercOfField(field) >= 0)
                    budget.SetValue(AssetMercOfField(field), 10000000, false, false);
        const TDoubleList before = budget;
        const int32_t money = ksh->GetMoney(), conscripts = ksh->GetConscripts();
        ASSERT_TRUE(ai().BuildReplacements(*ksh));
        EXPECT_EQ(ksh->ActorList.ContainsKey(5100), c.ordered);
        EXPECT_EQ(budget.Serialize() != before.Serialize(), c.ordered);
        EXPECT_EQ(ksh->GetMoney(), money);
        EXPECT_EQ(ksh->GetConscripts(), conscripts);
    }
}
