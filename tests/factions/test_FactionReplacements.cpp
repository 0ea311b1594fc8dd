// Replacements: the table bounds and categories, the maximum drawn from
// the army and the share bought on the first turn.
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
    f->RemplRequests.clear();
    f->SetRemplNumber("KSH", 34, true, 2);
    game().Turn = game().FirstTurn + 1;
    ASSERT_TRUE(f->BuildReplacements(nullptr));
    EXPECT_EQ(f->GetRemplRequest("KSH", 34), 2);  // round(3.64) - 2
}
