// The values derived from a unit model: combat power, day costs,
// portraits, element counts, attributes and the image ranks of saved games.
#include "foundation/UFileParser.h"
#include "test_UModelSupport.h"

using gamedbtest::logLine;
using modeltest::demoData;

// Most tests here build models by hand, so that a result can be worked out from a few fields. The
// demo test then checks the same methods on the module's own data.
class ModelDerivedTest : public modeltest::ModelDbTest {
protected:
    // The line infantry of the worked example.
    static std::unique_ptr<TModel> example() {
        // These figures give a power of 5 * 23/6 * 1.05 = 20.125. The tests below change one thing
        // at a time, so altering a field here shifts all their expected numbers.
        auto m = std::make_unique<TModel>();
        m->UID = 1;
        m->Family = 23;
        m->OffFire = 8;
        m->DefFire = 8;
        m->Assault = 15;
        m->Protection = 2;
        m->Penetration = 0;
        m->Hits = 10;
        m->TQ = 8;
        m->Initiative = 8;
        m->Range = 4;
        return m;
    }
    static void addAbility(TModel& m, int32_t uid) {
        auto a = std::make_unique<TAbiModel>();
        a->AbilityUID = uid;
        // Loading from a file makes this link by itself; a model built by hand needs it set, since
        // the kind of an ability is found in its definition.
        a->Definition = AbiDefs().Get(uid);
        m.Abilities.push_back(std::move(a));
    }
};

TEST_F(ModelDerivedTest, CombatPowerOfTheWorkedExamples) {
    auto m = example();
    EXPECT_DOUBLE_EQ(m->GetCombatPower(), 20.125);
    m->Attributes = "*Elite* *armoredship*";  // letter case ignored
    // The two attributes together double the power: 2 * 20.125 = 40.25.
    EXPECT_DOUBLE_EQ(m->GetCombatPower(), 40.25);
    m->Attributes.clear();
    addAbility(*m, 1);  // kind 9: +2 before the final factor
    addAbility(*m, 2);  // kind 3: nothing
    // The bonus of 2 is added before the factor 1.05, giving about 22.225. Added afterwards it
    // would give 22.125.
    EXPECT_DOUBLE_EQ(m->GetCombatPower(), (19.0 + 1.0 / 6.0 + 2.0) * 10.5 / 10.0);

    // The divisors come from the settings.
    m->Abilities.clear();
    // Halving the divisor raises the first factor from 16/8 + 3 = 5 to 16/4 + 3 = 7, where 16 is
    // the sum of OffFire and DefFire.
    Settings().cbtPowerFormulaFireDiv = 4;
    EXPECT_DOUBLE_EQ(m->GetCombatPower(), 7.0 * (3.0 + 5.0 / 6.0) * 1.05);
    // The divisor goes back to 8 before the next cases.
    Settings().cbtPowerFormulaFireDiv = 8;

    // No power: supply, a lone leader, and no hits at all (the model of
    // UID 0 may keep 0 hits; nothing is divided by them).
    m->Family = FamilySupply;
    EXPECT_EQ(m->GetCombatPower(), 0.0);
    m->Family = 23;
    m->LeaderRank = 1;
    m->Hits = 1;
    EXPECT_EQ(m->GetCombatPower(), 0.0);
    // The rank returns to 0 so that the missing hits alone explain the next zero.
    m->LeaderRank = 0;
    m->Hits = 0;
    EXPECT_EQ(m->GetCombatPower(), 0.0);
}

TEST_F(ModelDerivedTest, CountsPortraitsAttributesAndDayCosts) {
    TModel m;
    m.Hits = 10;
    m.MenPerHit = 100;
    m.GunsPerHit = 2;
    m.HorsesPerHit = 3;
    m.PlanesPerHit = 4;
    m.ArmouredPerHit = 5;
    m.VehiclesPerHit = 6;
    // Each count is the hits times the number per hit, so men are 10 * 100 = 1000.
    EXPECT_EQ(m.GetMen(), 1000);
    EXPECT_EQ(m.GetGuns(), 20);
    EXPECT_EQ(m.GetHorses(), 30);
    EXPECT_EQ(m.GetPlanes(), 40);
    EXPECT_EQ(m.GetArmoured(), 50);
    EXPECT_EQ(m.GetVehicles(), 60);
    // HitsPerShip is not set yet; the answer is 0 ships and no division by zero.
    EXPECT_EQ(m.GetShips(), 0);
    m.HitsPerShip = 4;
    // An exact half goes to the even number: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up
    // would give 3 here.
    EXPECT_EQ(m.GetShips(), 2);  // 2.5
    m.Hits = 14;
    EXPECT_EQ(m.GetShips(), 4);  // 3.5

    struct Case {
        const char* portrait;
        int32_t rank;
        const char* shown;
        const char* unit;
    };
    // With several portraits the rank picks one, counting from 1; rank 0 or 3 of two gives an
    // empty name. A single portrait is used whatever the rank, even 5. The unit picture is "Unit"
    // plus the part from the underscore on, so "Hussar_Fr2" gives "Unit_Fr2", or plus the whole
    // name if it has no underscore.
    for (const Case& c :
         {Case{"Hussar_Fr|Hussar_Fr2", 1, "Hussar_Fr", "Unit_Fr"},
          Case{"Hussar_Fr|Hussar_Fr2", 2, "Hussar_Fr2", "Unit_Fr2"},
          Case{"Hussar_Fr|Hussar_Fr2", 3, "", "Unit"}, Case{"Hussar_Fr|Hussar_Fr2", 0, "", "Unit"},
          Case{"Hussar_Fr", 5, "Hussar_Fr", "Unit_Fr"},
          Case{"Hussar", 1, "Hussar", "UnitHussar"}}) {
        SCOPED_TRACE(std::string(c.portrait) + " " + std::to_string(c.rank));
        m.Portrait = c.portrait;
        m.ImageRank = c.rank;
        EXPECT_EQ(m.GetPortrait(), c.shown);
        EXPECT_EQ(m.GetUnitPortraitName(), c.unit);
    }

    m.Attributes = "*ArmoredShip* *Flagship*";
    EXPECT_TRUE(m.HasAttribute("*flagship*"));
    EXPECT_FALSE(m.HasAttribute("*Raider*"));
    // An empty text would be found inside any string by a plain search, so it has to be refused
    // separately.
    EXPECT_FALSE(m.HasAttribute(""));

    auto terrain = std::make_unique<TTerrainDef>();
    terrain->UID = 0;
    for (auto& weather : terrain->DayCosts) weather.fill(1);
    // The first index is the weather and the second the move type.
    terrain->DayCosts[0][2] = 3;
    terrain->DayCosts[1][2] = ImpassableCost;
    TerrainDefs().Add(std::move(terrain));
    m.MoveType = 2;
    m.MoveRatio = 50;
    // The cost is divided by the ratio in percent: 3 * 100 / 50 = 6.
    EXPECT_EQ(m.GetDayCost(0, 0), 6);
    // An impassable cost is passed on as it is, not scaled by the ratio. A weather outside the
    // table counts as impassable too.
    EXPECT_EQ(m.GetDayCost(0, 1), ImpassableCost);
    EXPECT_EQ(m.GetDayCost(0, -1), ImpassableCost);
    m.MoveType = 3;
    m.MoveRatio = 150;
    EXPECT_EQ(m.GetDayCost(0, 0), 1);  // 0.67
    m.MoveRatio = 0;
    // A ratio of 0 would mean dividing by zero, so it makes the terrain impassable.
    EXPECT_EQ(m.GetDayCost(0, 0), ImpassableCost);
    m.MoveRatio = 100;
    EXPECT_EQ(m.GetDayCost(7, 0), ImpassableCost);  // no such terrain (logged)
}

TEST_F(ModelDerivedTest, DemoModelsLoadCleanlyWithTheirDerivedValues) {
    Settings().FullDebug = true;
    // The order matters: aliases have to be known when the files that use them are read, and
    // abilities have to exist before the models that refer to them.
    TFileParser::MakeAliases(std::string(ORB_MODULES_DIR) + "/Zyv/Aliases");
    CreateAbiDefs(demoData("Abilities"));
    TModels& models = CreateModels(demoData("Models"));
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
    // The lower limit leaves room for more demo models; 20 is the highest UID read below.
    ASSERT_GE(models.Count(), 21);
    for (int32_t i = 0; i < models.Count(); ++i) EXPECT_EQ(models.At(i)->UID, i);

    struct Row {
        int32_t uid;
        const char* name;
        double power;
        int32_t men, guns, horses, ships;
        int32_t domain;
        const char* unitPortrait;
    };
    // Line Infantry has the same power as the hand-built example. The commander and the baggage
    // train show the cases without power, and the two sailing ships are the rows with a ship count
    // and domain 2.
    const Row rows[] = {
        {0, "Field Commander", 0.0, 20, 0, 20, 0, 0, "Unit_Zyv"},
        {1, "Line Infantry", 20.125, 1000, 0, 0, 0, 0, "Unit_Zyv"},
        {3, "Baggage Train", 0.0, 120, 0, 160, 0, 0, "UnitModels\\BaggageTrain.png"},
        {5, "Keshan Horse Archers", 15.61255208333333, 400, 0, 400, 0, 0, "Unit_Ksh"},
        {9, "Orvali Marines", 22.295, 1000, 0, 0, 0, 0, "Unit_Orv"},
        {11, "Orvali Great Carrack", 32.74305555555555, 600, 20, 0, 2, 2, "Unit_Orv"},
        {13, "Tamrik Clan Warriors", 22.166666666666664, 1000, 0, 0, 0, 0, "Unit_Tam"},
        {14, "Tamrik Mountain Guns", 20.145, 120, 8, 40, 0, 0,
         "UnitModels\\TamrikMountainGuns.png"},
        {17, "Vesseran Reef Guard", 24.15, 1000, 0, 0, 0, 0, "Unit_Ves"},
        {19, "Vesseran War Galleon", 58.48194444444446, 600, 20, 0, 2, 2, "Unit_Ves"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TModel* m = models.Get(r.uid);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Name, r.name);
        // Several powers are repeating decimals, such as 22.1666, so a small tolerance is needed.
        EXPECT_NEAR(m->GetCombatPower(), r.power, 1e-9);
        EXPECT_EQ(m->GetMen(), r.men);
        EXPECT_EQ(m->GetGuns(), r.guns);
        EXPECT_EQ(m->GetHorses(), r.horses);
        EXPECT_EQ(m->GetShips(), r.ships);
        EXPECT_EQ(m->Domain, r.domain);
        EXPECT_EQ(m->GetUnitPortraitName(), r.unitPortrait);
    }
    // Templates passed on: the Vesseran captain descends from the Orvali
    // admiral, itself from the field commander.
    const TModel* captain = models.Get(20);
    EXPECT_TRUE(captain->NavalLeader);
    EXPECT_FALSE(captain->LandLeader);
    // The rating is the plain sum of the three leader values.
    EXPECT_EQ(captain->GetLeaderRating(), 3 + 4 + 3);
    EXPECT_EQ(captain->NationTag, "VES");
    EXPECT_EQ(models.GetLastTechModel(models.Get(10)), models.Get(11));
}

TEST_F(ModelDerivedTest, ImageRanksRoundTripThroughTheirText) {
    TModels& models = Models();
    for (int32_t uid = 0; uid < 10; ++uid) {
        auto m = std::make_unique<TModel>();
        // UIDs are given in the order of adding, so that each equals its index, as Get expects.
        m->UID = uid;
        models.Add(std::move(m));
    }
    EXPECT_EQ(models.ImageRanksToText(), "NoImageRanksChanged");
    models.Get(4)->ImageRank = 1;
    models.Get(7)->ImageRank = 3;
    models.Get(9)->ImageRank = 2;
    // The text lists pairs of UID and rank. Model 4 is missing because rank 1 counts as unchanged.
    EXPECT_EQ(models.ImageRanksToText(), "7|3|9|2|");

    // Injecting touches only the UIDs named in the text, so all ranks are first put back to 1.
    for (int32_t uid = 0; uid < 10; ++uid) models.Get(uid)->ImageRank = 1;
    models.InjectModelImgRanks("1|5|7|3|");
    EXPECT_EQ(models.Get(1)->ImageRank, 5);
    EXPECT_EQ(models.Get(7)->ImageRank, 3);
    // Ranks are reset after some checks so that the final text holds just the pairs for 7 and 8.
    models.Get(1)->ImageRank = 1;
    // UID 0 is a model unless zero stands for an alias that failed.
    Settings().sysErroneousZero = true;
    models.InjectModelImgRanks("0|6|");
    EXPECT_EQ(models.Get(0)->ImageRank, 1);
    Settings().sysErroneousZero = false;
    models.InjectModelImgRanks("0|6|");
    EXPECT_EQ(models.Get(0)->ImageRank, 6);
    models.Get(0)->ImageRank = 1;
    models.InjectModelImgRanks("8|4|9");  // the odd field is ignored
    EXPECT_EQ(models.Get(8)->ImageRank, 4);
    EXPECT_EQ(models.Get(9)->ImageRank, 1);
    // From a saved game: UIDs outside the list are skipped silently.
    models.InjectModelImgRanks("-4|2|10|2|99999|2|");
    // The word written when nothing changed reads back as no change, and so does an empty text.
    models.InjectModelImgRanks("NoImageRanksChanged");
    models.InjectModelImgRanks("");
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
    EXPECT_EQ(models.ImageRanksToText(), "7|3|8|4|");
}
