// What a unit brings to an action: its mean protection where its group
// stands, and the weight of its assault.
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UBattlePlanDef.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

class ActionValues : public SeaWorld {
protected:
    // Every weather and sub-type of the terrain's protection tables.
    static void groundProtection(TTerrainDef& t, int32_t atk, int32_t def) {
        for (auto& row : t.ATKProt) row.fill(atk);
        for (auto& row : t.DEFProt) row.fill(def);
    }
    // Every element of the unit on the model values and hits.
    static void elements(TUnit& u, int32_t signature, int32_t hits, int32_t subType = -1) {
        for (int32_t i = 0; i < u.Count(); ++i) {
            TModel* m = Models().Get(u.Get(i)->ModelUID);
            m->CbtSignature = signature;
            if (subType >= 0) m->SubType = subType;
            u.Get(i)->Hits = hits;
        }
    }
};

}  // namespace

TEST_F(ActionValues, AverageProtectionByGroundPostureAndTrench) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    TUnit* u = g->Get(0);
    TTerrainDefs& terrains = TerrainDefs();
    TTerrainDef& open = *terrains.Get(RegionDefs().At(Kettle)->TerrainType);
    TTerrainDef& fortGround = *terrains.FortTerrain;
    groundProtection(open, 0, 0);
    groundProtection(fortGround, 0, 0);
    g->Trench = 0;
    g->Posture = 1;
    const int32_t base = u->GetAverageProtection();

    groundProtection(open, -1, 3);
    groundProtection(fortGround, 5, 2);
    TStructure* fort = build(Keshan, Kettle, 1, 3);
    ASSERT_NE(fort, nullptr);
    ASSERT_TRUE(fort->IsFort());
    struct Case {
        int32_t posture, trench, subType, inStructure, breaches;
        int32_t added;
    } const cases[] = {
        {1, 0, 0, 0, 0, 3},                        // the ground's defence value
        {0, 0, 0, 0, 0, -1},                       // its attack value when offensive
        {1, 3, 0, 0, 0, 4},                        // a trench counts at most 1 but for artillery
        {1, 3, 4, 0, 0, 6},  {0, 3, 4, 0, 0, -1},  // no trench when offensive
        {1, 0, 0, 1, 0, 6},                        // fort ground times the fort's level
        {0, 0, 0, 1, 0, 15}, {1, 0, 0, 1, 3, 2},   // breached: level 1
    };
    for (const Case& c : cases) {
        g->Posture = c.posture;
        g->Trench = c.trench;
        g->InStructure = c.inStructure;
        fort->Breaches = c.breaches;
        elements(*u, 10, 10, c.subType);
        EXPECT_EQ(u->GetAverageProtection(), base + c.added)
            << c.posture << " " << c.trench << " " << c.subType << " " << c.inStructure << " "
            << c.breaches;
    }
    // An unfinished fort gives no ground: the region's own.
    fort->DaysLeft = 5;
    g->Posture = 1;
    g->Trench = 0;
    g->InStructure = 1;
    elements(*u, 10, 10, 0);
    EXPECT_EQ(u->GetAverageProtection(), base + 3);
}

TEST_F(ActionValues, AssaultSignatureWeighsHitsPlanAndGround) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    TUnit* u = g->Get(0);
    ASSERT_GE(u->Count(), 2);
    const int32_t n = u->Count();
    TBattlePlanDef plan;
    plan.ModSignature = 150;

    elements(*u, 40, 10);  // 4 each
    EXPECT_EQ(u->GetAssaultSignature(nullptr, nullptr), 4 * n);
    EXPECT_EQ(u->GetAssaultSignature(nullptr, &plan), 6 * n);
    // A family list that leaves the elements out: unscaled.
    const int32_t family = u->Get(0)->GetFamily();
    plan.OwnAllowedFamilies = std::to_string(family == 200 ? 201 : 200);
    plan.MakeSets();
    EXPECT_EQ(u->GetAssaultSignature(nullptr, &plan), 4 * n);
    // The filter keeps only the first element.
    static const TSubUnit* first = nullptr;
    first = u->Get(0);
    EXPECT_EQ(u->GetAssaultSignature([](const TSubUnit& e) { return &e == first; }, nullptr), 4);

    // Clamped to 1..256.
    elements(*u, 9999, 10);
    EXPECT_EQ(u->GetAssaultSignature(nullptr, nullptr), 256);
    elements(*u, 40, 0);
    EXPECT_EQ(u->GetAssaultSignature(nullptr, nullptr), 1);
    // Elements that may not assault on the battleground weigh nothing.
    elements(*u, 40, 10);
    for (int32_t i = 0; i < n; ++i) Models().Get(u->Get(i)->ModelUID)->Attributes = "*SkipAssault*";
    Settings().cbtSkipCavOnAssaultCity = true;
    g->BattleTerrain = TerrainDefs().CityTerrain->UID;
    EXPECT_EQ(u->GetAssaultSignature(nullptr, nullptr), 1);
    g->BattleTerrain = -1;
    EXPECT_EQ(u->GetAssaultSignature(nullptr, nullptr), 4 * n);
}
