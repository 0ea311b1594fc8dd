// The demo module's definitions load cleanly: not one line above report,
// even with "FullDebug" raising every check to an error.
#include "GameDbTest.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UAgendaDef.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UReligions.h"
#include "gamedb/UTerrainDef.h"

namespace {

std::string gameData(const std::string& folder) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/GameData/" + folder;
}

}  // namespace

class DemoModuleGameDb : public gamedbtest::GameDbTest {
protected:
    DemoModuleGameDb() { Settings().FullDebug = true; }
};

TEST_F(DemoModuleGameDb, EveryListLoadsWithoutAWarning) {
    const TTerrainDefs& terrains = CreateTerrainDefs(gameData("Terrains"));
    EXPECT_GE(terrains.TerrainCount, 24);
    for (int32_t i = 0; i < terrains.Count(); ++i) EXPECT_EQ(terrains.At(i)->UID, i);
    ASSERT_NE(terrains.CityTerrain, nullptr);
    EXPECT_EQ(terrains.CityTerrain->UID, 23);
    EXPECT_EQ(terrains.ClearTerrain->UID, 0);
    ASSERT_NE(terrains.BeachTerrain, nullptr);
    ASSERT_NE(terrains.FortTerrain, nullptr);
    // Water stays water: no land mover crosses the open sea, and frozen
    // seas close in the frost.
    const TTerrainDef* sea = terrains.Get(2);
    EXPECT_NE(sea->Kind, 0);
    EXPECT_EQ(sea->GetDayCost(0, LitFoot), ImpassableCost);
    EXPECT_LT(sea->GetDayCost(0, Ocean), ImpassableCost);
    EXPECT_EQ(sea->GetDayCost(3, Ocean), ImpassableCost);
    EXPECT_LT(terrains.ClearTerrain->GetDayCost(4, LitFoot),
              terrains.Get(9)->GetDayCost(4, LitFoot));

    const TAbiDefs& abilities = CreateAbiDefs(gameData("Abilities"));
    EXPECT_GE(abilities.Count(), 4);
    for (int32_t i = 0; i < abilities.Count(); ++i) EXPECT_NE(abilities.Get(i), nullptr);

    TMerchandises merchandises(gameData("Merchandises"));
    EXPECT_TRUE(merchandises.LoadStats().NumberingOK);
    for (const TAssetMarkerRow& row : AssetMarkerRows)
        EXPECT_GE(AssetMercs().*(row.Index), 0) << row.Marker;

    TEthnics ethnics(gameData("Ethnics"));
    TReligions religions(gameData("Religions"));
    TAIAgentDefs agents(gameData("AI"));
    EXPECT_GE(ethnics.Count(), 3);
    EXPECT_GE(religions.Count(), 3);
    EXPECT_GE(agents.Count(), 3);
    for (int32_t i = 1; i < agents.Count(); ++i) EXPECT_EQ(agents.Get(i)->HostKind, 0);

    // One agenda definition per goal, numbered without a gap; the two the
    // planning looks up by text give a lock (an agenda's worth is 0
    // without one) and last the turn they are given.
    TAgendaDefs agendas(gameData("AI"));
    ASSERT_EQ(agendas.Count(), 37);
    EXPECT_TRUE(agendas.LoadStats().NumberingOK);
    for (const char* typeInfo : {"Attack_Region", "Defend_Region"}) {
        AgendaDesc desc;
        ASSERT_TRUE(agendas.InitAIADesc(typeInfo, desc, 4)) << typeInfo;
        EXPECT_GT(desc.Lock, 0) << typeInfo;
        EXPECT_EQ(desc.StartTurn, 4) << typeInfo;
        EXPECT_EQ(desc.EndTurn, 4) << typeInfo;
    }
    EXPECT_EQ(agendas.TypeInfoToDef("Attack_Region", true)->UID, 1);
    EXPECT_EQ(agendas.TypeInfoToDef("Defend_Region", true)->UID, 2);

    EXPECT_EQ(problems(), std::vector<std::string>{});
    EXPECT_FALSE(log.lines().empty());
}
