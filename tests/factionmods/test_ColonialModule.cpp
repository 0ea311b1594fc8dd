// The colonial module: "ColonialAreas.ini" and its messages, the colonial
// status rules of an area's master, colonial upkeep, area transfers, the
// revolt risks; and the "#Revolt#" line of a faction's revolt record.
#include <gtest/gtest.h>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/RegionWorldState.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"

namespace {

// Regions 0..5: Fenlands {0, 1, 2}, Saltmarsh {3}, Kettle Reach {3, 4},
// Isles {5}. ORV and KSH are majors, TAM a tribe.
class ColonialTest : public ::testing::Test {
protected:
    ColonialTest() {
        ResetAreas();
        addArea("Fenlands", {0, 1, 2});
        addArea("Saltmarsh", {3});
        addArea("Kettle Reach", {3, 4});
        addArea("Isles", {5});
        Settings().rulDiplomacyMode = 1;
        orv = world.addFaction("ORV");
        ksh = world.addFaction("KSH");
        tam = world.addFaction("TAM", false);
        tam->SetKind(3);
        for (TFaction* f : {orv, ksh, tam}) world.game->AddFactionToMatrices(f->GetUID());
        log.clear();
    }
    ~ColonialTest() override {
        world.game->ColonialModule.reset();
        ResetAreas();
    }
    void addArea(const std::string& name, std::initializer_list<int32_t> regions) {
        auto a = std::make_unique<TArea>();
        a->UID = Areas().Count();
        a->Name = name;
        for (int32_t r : regions) a->Add(r);
        Areas().Add(std::move(a));
    }
    TColonialModule& load(const std::string& text) {
        tmp.write("GameData/ColonialAreas.ini", text);
        world.game->ColonialModule =
            std::make_unique<TColonialModule>(world.game, tmp / "GameData");
        return *world.game->ColonialModule;
    }
    // The faction's record of the region with its values, the region's
    // shared record brought up to date.
    TRegion* stake(TFaction* f, int32_t region, int32_t pen, int32_t status, int32_t control = 0,
                   int32_t loyalty = 0) {
        TRegion* r = f->Regions.Fetch(region, true);
        r->Control = control;
        r->Loyalty = loyalty;
        r->ColonialPen = pen;
        r->ColStatus = status;
        world.table().Update(region, TRegionCmns::UpdOther);
        return r;
    }
    void relation(TFaction* a, TFaction* b, int32_t value) {
        world.game->RelationMatrix->SetValueByUIDs(value, a->GetUID(), b->GetUID());
    }

    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    regiontest::RegionWorldState world;
    TFaction* orv = nullptr;
    TFaction* ksh = nullptr;
    TFaction* tam = nullptr;
};

TEST_F(ColonialTest, ReadsAreasAndLinksTheirRegions) {
    TFileParser::AddAlias("FENMIRE", "0");
    TColonialModule& m =
        load("$FENMIRE|0|third\r\n\r\n1|5\r\n999|3\r\n$NOPE|2\r\n-1|2\r\n2|4 // reach\r\n");
    ASSERT_EQ(m.Count(), 3) << ::testing::PrintToString(log.lines());
    // A third field is ignored; capital 0 is logged yet kept where region
    // 0 lies in the area.
    EXPECT_EQ(m.Get(0)->Name, "Fenlands");
    EXPECT_EQ(m.GetCapitalOfRegion(2), 0);
    EXPECT_TRUE(m.IsColonialCapital(0));
    EXPECT_TRUE(log.contains("don't have a proper capital identifier (Alias to 0)."));
    // A capital outside its area leaves the area without one.
    EXPECT_EQ(m.GetCapitalOfArea(1), -1);
    EXPECT_TRUE(log.contains("names a capital that is not one of its regions:"));
    // Area 999, an unresolved alias and a negative area are skipped.
    EXPECT_TRUE(log.contains("This colonial area 999 is not defined as an area"));
    EXPECT_TRUE(log.contains("Unable to find the UID for Colonial Area of alias NOPE|2"));
    EXPECT_TRUE(log.contains("Unable to find the UID for Colonial Area of alias -1|2"));
    // A region of two areas belongs to the later one, with a message.
    EXPECT_TRUE(
        log.contains("is trying to link region 3 Ombrel but the region was already linked."));
    EXPECT_EQ(m.GetAreaOfRegion(3)->UID, 2);
    EXPECT_EQ(m.GetAreaOfRegion(5), nullptr);
    EXPECT_EQ(m.GetCapitalColStatusOfRegion(5), -1);
    ASSERT_EQ(log.problems().size(), 6u) << ::testing::PrintToString(log.lines());
    for (const std::string& line : log.problems())
        EXPECT_NE(line.find("[Error    ]"), std::string::npos);
    // An index outside the list: severity 2, no area.
    log.clear();
    EXPECT_EQ(m.Get(3), nullptr);
    EXPECT_TRUE(log.contains("Index out of range (Index/MaxIndex): 3 2"));
}

TEST_F(ColonialTest, TheMasterDrawsItsAreaAfterItAndPushesOthersBack) {
    TColonialModule& m = load("0|0\r\n");
    stake(orv, 0, 30, 2, 60);
    stake(orv, 1, 23, 0);
    stake(orv, 2, 30, 0);
    stake(ksh, 2, 40, 0);
    stake(ksh, 1, 0, 0);
    m.CalcColonialStatus(-1, false);
    // Below the colony threshold the master gains a point of penetration.
    EXPECT_EQ(orv->Regions.Find(1)->ColonialPen, 24);
    EXPECT_EQ(orv->Regions.Find(2)->ColonialPen, 31);
    EXPECT_EQ(world.common(1).ColMasterUID, orv->GetUID());
    // Without decay nothing moves the others' penetration; no penetration
    // is no status.
    EXPECT_EQ(ksh->Regions.Find(2)->ColonialPen, 40);
    EXPECT_EQ(ksh->Regions.Find(1)->ColStatus, -1);
    // With decay (the master now at 32): keep = round(30 x 68 / 100) = 20,
    // below 40.
    m.CalcColonialStatus(0, true);
    EXPECT_EQ(ksh->Regions.Find(2)->ColonialPen, 38);
    // A protectorate follows once the penetration reaches 24.
    orv->Regions.Find(0)->SetColStatus(1);
    world.table().Update(0, TRegionCmns::UpdOther);
    m.CalcColonialStatus(0, false);
    EXPECT_EQ(orv->Regions.Find(1)->ColStatus, 1);
    EXPECT_EQ(m.GetCapitalColStatusOfRegion(2), 1);
    EXPECT_EQ(m.GetCapitalColMasterOfRegion(2), orv);
    std::array<int32_t, 5> counts{};
    m.CountAreasByStatus(orv, counts);
    EXPECT_EQ(counts, (std::array<int32_t, 5>{0, 1, 0, 0, 0}));
    m.CountAreasByStatus(ksh, counts);
    EXPECT_EQ(counts, (std::array<int32_t, 5>{}));
}

TEST_F(ColonialTest, SpheresOfInfluenceGrowUnderTheMasterAndAreasCountByStatus) {
    Settings().rulColonialMode = 2;
    TColonialModule& m = load("0|0\r\n1|3\r\n");
    stake(orv, 0, 60, 1, 80);
    stake(orv, 3, 30, 0, 60);
    orv->SOIValues.Add(0, 4);
    orv->CalcSOIValues();
    // The colonial structure weighs MinCP / 10, any other 5: a chance of
    // 999 + 5 + 5 in 1000 is never missed.
    TStrucDef* colonialDef = StrucDefs().At(0);
    colonialDef->ColonialStructure = true;
    colonialDef->MinCP = 9990;
    world.addStructure(orv, 0, 0);
    world.addStructure(orv, 0, 1);
    world.addStructure(orv, 0, 2);
    m.CheckSOIImprovements();
    EXPECT_EQ(orv->GetSOIValue(1), 5);
    EXPECT_EQ(orv->SOIValues.GetValue(0), 5);
    // At 5 (the default's absolute value) it grows no more.
    m.CheckSOIImprovements();
    EXPECT_EQ(orv->GetSOIValue(1), 5);
    TIntList areas;
    orv->GetProtectorateAreas(areas);
    EXPECT_EQ(areas.ToText(), "0|");
    orv->GetUncontrolledMasterAreas(areas);
    EXPECT_EQ(areas.ToText(), "1|");
}

TEST_F(ColonialTest, TribesHoldNoPenetration) {
    TColonialModule& m = load("0|0\r\n");
    stake(tam, 4, 50, 3);
    m.CalcColonialStatus(-1, false);
    EXPECT_EQ(tam->Regions.Find(4)->ColonialPen, 0);
    EXPECT_EQ(tam->Regions.Find(4)->ColStatus, 0);
}

TEST_F(ColonialTest, ColonialUpkeepOfAProtectorate) {
    TColonialModule& m = load("1|3\r\n");
    stake(orv, 3, 50, 1, 60);
    world.common(3).SetPopulation(250000);
    world.common(3).Development = 50;
    TDoubleList costs;
    m.CalcColonialCosts(costs, nullptr, -1);
    ASSERT_EQ(costs.Count(), 1);
    EXPECT_EQ(costs.GetValue(orv->GetUID()), 1260);
    EXPECT_EQ(m.GetColonialCost(orv, 1), 13);
    EXPECT_EQ(m.GetColonialCost(ksh, 1), 0);
    // A blocked region costs nothing.
    world.common(3).BlockState = 1;
    EXPECT_EQ(m.GetColonialCost(orv, 1), 0);
}

TEST_F(ColonialTest, TransferKeepsAFullHoldAndMovesTheRest) {
    TColonialModule& m = load("0|0\r\n");
    stake(orv, 1, 101, 5, 30, 40);
    stake(ksh, 1, 30, 1, 50, 3);
    stake(ksh, 2, 45, 2, 70, 20);
    stake(ksh, 0, 101, 6, 100, 90);
    m.Get(0)->TransferTo(orv, ksh);
    const TRegion* kept = orv->Regions.Find(1);
    EXPECT_EQ(kept->ColonialPen, 101);
    EXPECT_EQ(kept->Control, 80);
    EXPECT_EQ(kept->Loyalty, 43);
    EXPECT_EQ(ksh->Regions.Find(1)->ColonialPen, 0);
    EXPECT_EQ(ksh->Regions.Find(1)->ColStatus, -1);
    EXPECT_EQ(ksh->Regions.Find(1)->Loyalty, 0);
    const TRegion* taken = orv->Regions.Find(2);
    EXPECT_EQ(taken->ColonialPen, 45);
    EXPECT_EQ(taken->Control, 70);
    EXPECT_EQ(taken->Loyalty, 5);
    // The giver's fully held capital stays its own.
    EXPECT_EQ(ksh->Regions.Find(0)->ColonialPen, 101);
    EXPECT_EQ(ksh->Regions.Find(0)->Control, 100);
}

TEST_F(ColonialTest, RevoltRisks) {
    TColonialModule& m = load("");
    ksh->AdvRevolts.ForcePool.Add(3, 2);
    // KSH, loyal in ORV's region at relationship -20: 50 + 20 x 5.
    stake(orv, 3, 0, -1, 80, 0);
    stake(ksh, 3, 0, -1, 10, 100);
    relation(ksh, orv, -20);
    // ORV rises in its own discontented region only under the social
    // rules, its base halved at behaviour level 6.
    orv->AdvRevolts.CityUp = 3;
    stake(orv, 4, 0, -1, 90, 100);
    world.common(4).PopBehavior = 6;
    Settings().rulSocialMode = 2;
    ASSERT_TRUE(m.CalcTribalRevoltRisks());
    EXPECT_EQ(m.RevoltFaction[3], ksh->GetUID());
    EXPECT_EQ(m.RevoltRisk[3], 150);
    EXPECT_EQ(m.RevoltFaction[4], orv->GetUID());
    EXPECT_EQ(m.RevoltRisk[4], 25);
    EXPECT_EQ(m.RevoltFaction[0], -1);
    // The region's colonial value is that risk; KSH's region qualifies at
    // its own penetration from 30 ("colCPFractionKeepCol").
    EXPECT_EQ(orv->Regions.Find(3)->GetColonialValue(), 150);
    std::vector<TRegion*> colonizable;
    ksh->Regions.Find(3)->ColonialPen = 30;
    EXPECT_EQ(ksh->GetColonizableRegions(colonizable, 150), 1);
    EXPECT_EQ(ksh->GetColonizableRegions(colonizable, 151), 0);
    // Scripted locations weigh the computed probability; one off the map is
    // logged and left out.
    ksh->AdvRevolts.RevoltStrength = 100;
    ksh->AdvRevolts.Locations.Add(3, 50);
    ksh->AdvRevolts.Locations.Add(77, 50);
    ASSERT_TRUE(m.CalcTribalRevoltRisks());
    EXPECT_EQ(m.RevoltRisk[3], 75);
    EXPECT_TRUE(log.contains("Revolt location is not a region: 77 KSH"));
}

// Uncolonised land of a colonial area is open to all while no faction holds
// the area's capital as protector or more; elsewhere the owner's ban stands
// (ORV at relationship 10 with KSH, below passage).
TEST_F(ColonialTest, UncolonisedLandOfAnAreaNobodyHoldsIsOpenToAll) {
    Settings().rulColonialMode = 1;
    load("0|0\r\n");
    relation(orv, ksh, 10);
    stake(orv, 1, 30, 0, 80);
    stake(orv, 5, 0, -1, 80);
    ASSERT_EQ(world.table().GetOwner(1), orv);
    struct Case {
        const char* what;
        int32_t colonialMode;
        int32_t region;
        int32_t capitalStatus;  // ORV's at the area's capital
        int32_t regionStatus;   // ORV's in the region itself
        int32_t ban;
    };
    for (const Case c : {
             Case{"an area nobody holds", 1, 1, 0, 0, 0},
             Case{"a protectorate", 1, 1, 1, 0, 6},
             Case{"national land", 1, 1, 0, 6, 6},
             Case{"no colonial area", 1, 5, 0, -1, 6},
             Case{"the colonial rules off", 0, 1, 0, 0, 6},
         }) {
        Settings().rulColonialMode = c.colonialMode;
        stake(orv, 0, 60, c.capitalStatus, 60);
        stake(orv, 1, 30, c.regionStatus, 80);
        EXPECT_EQ(ksh->GetRegionAccessBan(c.region, false, false), c.ban) << c.what;
    }
}

TEST(AdvRevolts, TheRevoltLine) {
    TAdvRevolts r;
    EXPECT_EQ(r.Serialize(),
              "#Revolt#PH0|0|0|0|0|0|-1|-1|PH1|PH2|PH3|#Revolt#NULL#Revolt#NULL#Revolt#");
    r.RevoltStrength = 100;
    r.RegenAmount = 10;
    r.CurrentStrength = 40;
    r.MaxRegen = 50;
    r.Regenerated = 20;
    r.CityUp = 3;
    r.CountryUp = 4;
    r.ForcePool.Add(12, 5);
    r.Locations.Add(300, 150);
    const std::string line =
        "#Revolt#PH0|100|10|40|50|20|3|4|PH1|PH2|PH3|#Revolt#12|5|#Revolt#300|150|#Revolt#";
    EXPECT_EQ(r.Serialize(), line);
    TAdvRevolts back;
    back.Active = true;
    back.LosePerc = 1;
    back.WinPerc = 2;
    back.UnSerialize(line);
    EXPECT_EQ(back.Serialize(), line);
    EXPECT_FALSE(back.Active);
    EXPECT_EQ(back.LosePerc, 10);
    EXPECT_EQ(back.WinPerc, 50);
    EXPECT_FALSE(back.HasNoRevolt());
    for (const char* reset : {"NULL", " 0 ", ""}) {
        back.UnSerialize(reset);
        EXPECT_EQ(back.CityUp, -1);
        EXPECT_EQ(back.RevoltStrength, 0);
        EXPECT_TRUE(back.HasNoRevolt());
    }
    // A field that is not a number reads as 0.
    back.UnSerialize("#Revolt#PH0|x|10|#Revolt#NULL#Revolt#NULL#Revolt#");
    EXPECT_EQ(back.RevoltStrength, 0);
    EXPECT_EQ(back.RegenAmount, 10);
    EXPECT_EQ(back.CountryUp, 0);
}

}  // namespace

// What a peace may take from a colonial master: the areas it holds as
// protector or colonist (capital status 1 or 2), and the tribes at home in
// the capital of an area it dominates (status 3).
TEST_F(ColonialTest, APeaceSeesTheMastersColoniesAndTheTribesItDominates) {
    load("0|0\r\n1|3\r\n");
    stake(orv, 0, 60, 2, 60);
    stake(orv, 3, 80, 3, 60);
    stake(tam, 3, 0, -1, 10);
    tam->Capitals.Add(3, 10);
    std::vector<TIntList> colonies;
    ksh->GetColoniesHeldBy(orv, colonies);
    ASSERT_EQ(colonies.size(), 1u);
    EXPECT_EQ(colonies[0].Count(), 3);
    EXPECT_EQ(colonies[0].Items(0), 0);
    ksh->GetColoniesHeldBy(tam, colonies);
    EXPECT_TRUE(colonies.empty());
    std::vector<TFaction*> nations;
    ksh->GetLiberableNations(orv, nations);
    EXPECT_EQ(nations, std::vector<TFaction*>{tam});
    ksh->GetLiberableNations(ksh, nations);
    EXPECT_TRUE(nations.empty());
}

// A nation whose seat the master holds may be re-created by a peace; once
// it holds a capital of its own again it is no nation in exile.
TEST_F(ColonialTest, ANationInExileIsFreedFromWhoeverHoldsItsSeat) {
    load("0|0\r\n");
    TFaction* ves = world.addFaction("VES");
    world.game->AddFactionToMatrices(ves->GetUID());
    ves->Capitals.Add(4, 10);
    ves->Capitals.Add(5, 5);
    stake(orv, 4, 0, -1, 100);
    std::vector<TFaction*> nations;
    ksh->GetLiberableNations(orv, nations);
    EXPECT_EQ(nations, std::vector<TFaction*>{ves});
    ksh->GetLiberableNations(tam, nations);
    EXPECT_TRUE(nations.empty());
    // Home again in its second capital: nothing to free.
    stake(ves, 5, 0, -1, 100);
    ksh->GetLiberableNations(orv, nations);
    EXPECT_TRUE(nations.empty());
}

// A structure completed in a colonial area: the owner's penetration rises
// over the area's other regions up to the cap, a rival's falls, and at the
// area's capital a structure may lift its master's status.
TEST_F(ColonialTest, ACompletedStructureWorksOverItsColonialArea) {
    Settings().rulColonialMode = 2;
    TColonialModule& m = load("0|0\r\n");
    stake(orv, 0, 60, 1, 80);
    stake(orv, 1, 20, 0);
    stake(orv, 2, 38, 0);
    stake(ksh, 0, 30, 0);
    stake(ksh, 1, 30, 0);
    TStrucDef* def = StrucDefs().At(0);
    def->OnBuildColCPChgSelfArea = 5;
    def->OnBuildColCPChgOtherArea = -4;
    def->ColCPChgCap = 40;
    def->OnBuildChangeColStatusTo = 2;
    TStructure* s = world.addStructure(orv, 0, 0);
    ASSERT_NE(s, nullptr);
    s->OnBuilt();
    // 20 + 5, and the master's point of the status run that follows.
    EXPECT_EQ(orv->Regions.Find(1)->ColonialPen, 26);
    EXPECT_EQ(orv->Regions.Find(2)->ColonialPen, 40);  // capped
    // The capital as a colony holds at least "colMinCPCapitalColo".
    EXPECT_EQ(orv->Regions.Find(0)->ColonialPen, 75);
    EXPECT_EQ(ksh->Regions.Find(1)->ColonialPen, 26);
    EXPECT_EQ(m.Get(0)->GetCapitalColStatus(), 2);
    // Another faction's structure at the capital lifts nothing.
    world.addStructure(ksh, 0, 0)->OnBuilt();
    EXPECT_EQ(m.Get(0)->GetCapitalColMaster(), orv);
    EXPECT_EQ(m.Get(0)->GetCapitalColStatus(), 2);
}
