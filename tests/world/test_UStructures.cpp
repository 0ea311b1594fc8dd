// Structures: creation, the "{StrucList}" and "{Structure}" blocks, the
// list rules and the loss effects.
#include <gtest/gtest.h>

#include "RegionWorld.h"
#include "gamedb/UMerchandise.h"

using namespace regiontest;

namespace {

class StructureTest : public RegionWorld {
protected:
    StructureTest() {
        keshan = addFaction("KSH");
        orvath = addFaction("ORV");
    }
    TFaction* keshan = nullptr;
    TFaction* orvath = nullptr;
};

std::string text(const TStructures& list) {
    plat::TStringList l;
    list.Serialize(l);
    return l.Text();
}

}  // namespace

TEST_F(StructureTest, ListRoundTripsByteForByte) {
    addStructure(keshan, 1, City, 3);
    addStructure(keshan, 1, GrainFields, 2);
    addStructure(keshan, 1, GrainFields, 4);
    TStructure* depot = addStructure(keshan, 1, Depot);
    ASSERT_NE(depot, nullptr);
    depot->Breaches = 1;
    depot->UpgradeOrder = 2;
    depot->Text = "north gate";
    const TStructures& source = keshan->Regions.Fetch(1, false)->Structures;
    ASSERT_EQ(source.Count(), 4);
    EXPECT_EQ(source.Get(0)->Name, "City");  // no custom names: the definition's
    const std::string first = text(source);

    TStructures loaded(-1);
    ASSERT_TRUE(loaded.UnSerialize(lines(first)));
    EXPECT_EQ(loaded.RegionUID, 1);
    EXPECT_EQ(text(loaded), first);
    EXPECT_EQ(loaded.Get(3)->Text, "north gate");
    EXPECT_EQ(loaded.Get(0)->Faction, keshan);
    TStructures again(-1);
    ASSERT_TRUE(again.UnSerialize(lines(text(loaded))));
    EXPECT_EQ(text(again), first);
}

TEST_F(StructureTest, OlderAndOddBlocks) {
    TStructure s;
    s.InputsPaid = 9;
    // Three integers, then the name: the later fields keep their values.
    ASSERT_TRUE(
        s.UnSerialize(lines("{Structure}\r\n1000123\r\n2\r\n4\r\nOld Keep\r\nNULL\r\n"
                            "{/Structure}\r\n")));
    EXPECT_EQ(s.UID, 1000123);
    EXPECT_EQ(s.DefUID, 2);
    EXPECT_EQ(s.Level, 4);
    EXPECT_EQ(s.InputsPaid, 9);
    EXPECT_EQ(s.Name, "Old Keep");
    EXPECT_EQ(s.Text, "");
    // "NULL" is an empty name; an empty name is written as an empty line.
    ASSERT_TRUE(s.UnSerialize(lines("{Structure}\r\n5\r\nNULL\r\n{/Structure}\r\n")));
    EXPECT_EQ(s.Name, "");
    plat::TStringList l;
    s.Serialize(l);
    EXPECT_EQ(l[13], "");
    // Accents go under languages 4 and 6 only.
    for (int32_t language : {4, 5}) {
        Settings().Language = language;
        ASSERT_TRUE(s.UnSerialize(lines("{Structure}\r\n5\r\nFor\xEAt\r\n{/Structure}\r\n")));
        EXPECT_EQ(s.Name, language == 4 ? "Foret" : "For\xEAt");
    }
    EXPECT_FALSE(s.UnSerialize(lines("{Structure}\r\n5\r\n{/structure}\r\n")));
    EXPECT_FALSE(s.UnSerialize(lines("{Structure}\r\n")));
}

TEST_F(StructureTest, ListRefusesBlocksOfUnknownDefinitions) {
    TStructures list(2);
    ASSERT_TRUE(list.UnSerialize(
        lines("{StrucList}\r\n2\r\n  {Structure}\r\n  7\r\n  999\r\n  1\r\n  {/Structure}\r\n"
              "  {Structure}\r\n  8\r\n  3\r\n  1\r\n  {/Structure}\r\n{/StrucList}\r\n")));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->DefUID, Depot);
    EXPECT_TRUE(log.contains("Erroneous structure definition UID:"));
    EXPECT_FALSE(log.contains("[Critical ]"));
}

// A structure whose generated name finds no faction is not handed back.
TEST_F(StructureTest, FailedCreationGivesNone) {
    TStructures list(0);
    EXPECT_EQ(TStructure::Create(&list, InitStructureStruc(City, 4242)), nullptr);
    EXPECT_TRUE(log.contains("Faction not found, for UID"));
    EXPECT_EQ(TStructure::Create(&list, InitStructureStruc(77, keshan->GetUID())), nullptr);
    EXPECT_FALSE(log.contains("[Critical ]"));
}

TEST_F(StructureTest, CreationProgressAndSwitches) {
    TStructures list(0);
    TStructureStruc rec = InitStructureStruc(GrainFields, keshan->GetUID());
    rec.Name = "Fields";
    rec.NotStarted = 1;
    auto notStarted = TStructure::Create(&list, rec);
    ASSERT_NE(notStarted, nullptr);
    EXPECT_EQ(notStarted->DaysLeft, 30);
    EXPECT_TRUE(notStarted->IsNotStarted());
    notStarted->SetActive(true);
    EXPECT_FALSE(notStarted->IsActive());
    rec.NotStarted = 0;
    rec.PctBuilt = 50;
    EXPECT_EQ(TStructure::Create(&list, rec)->DaysLeft, 15);
    rec.Level = 0;
    EXPECT_EQ(TStructure::Create(&list, rec)->Level, 1);
    rec.Level = 99;
    EXPECT_EQ(TStructure::Create(&list, rec)->Level, 5);

    auto city = TStructure::Create(&list, InitStructureStruc(City, keshan->GetUID()));
    city->SetActive(false);
    EXPECT_TRUE(city->IsActive());
    EXPECT_EQ(list.GetMaxAttribValue("*Anything*", false), INT32_MIN);
}

TEST_F(StructureTest, DuplicatesAndMainStructure) {
    ASSERT_NE(addStructure(keshan, 2, Stockade), nullptr);
    EXPECT_EQ(addStructure(keshan, 2, Stockade), nullptr);
    EXPECT_TRUE(log.contains("and don't accept duplicates."));
    EXPECT_NE(addStructure(keshan, 3, GrainFields), nullptr);
    EXPECT_NE(addStructure(keshan, 3, GrainFields), nullptr);
    const TStructures& fields = keshan->Regions.Fetch(3, false)->Structures;
    EXPECT_EQ(fields.GetMainStructure(), fields.Get(0));
    addStructure(keshan, 3, Depot);
    TStructure* city = addStructure(keshan, 3, City);
    EXPECT_EQ(fields.GetMainStructure(), city);
    // The region record lists them all, and the city's owner owns it.
    EXPECT_EQ(common(3).Structures.size(), 4u);
    EXPECT_EQ(common(3).Owner, keshan);
}

// A destroyed structure has no capturer: only its owner's record changes.
TEST_F(StructureTest, LossTouchesTheCapturerOnlyWhenThereIsOne) {
    Settings().rulColonialMode = 1;
    for (bool captured : {false, true}) {
        SCOPED_TRACE(captured);
        const int32_t region = captured ? 4 : 5;
        TStructure* post = addStructure(keshan, region, TradingPost);
        ASSERT_NE(post, nullptr);
        keshan->Regions.Fetch(region, false)->SetColonialPen(30);
        orvath->Regions.Fetch(region, true)->SetColonialPen(20);
        post->OnLost(captured ? orvath : nullptr);
        EXPECT_EQ(keshan->Regions.Fetch(region, false)->ColonialPen, 25);
        EXPECT_EQ(orvath->Regions.Fetch(region, false)->ColonialPen, captured ? 15 : 20);
    }
}

// The victory points a structure gives and takes reach the factions'
// history on the turn they change: a built structure under its own series,
// a lost one under the capture series, a fort's levels counted for both
// sides of a capture.
TEST_F(StructureTest, VictoryPointChangesAreWrittenToTheHistory) {
    const int32_t turn = game->Turn;
    StrucDefs().At(Stockade)->VPGainOnStcBuilt = 3;
    StrucDefs().At(Stockade)->VPLossOnStcLost = 2;
    TStructure* city = addStructure(keshan, 1, City);
    ASSERT_NE(city, nullptr);
    city->OnBuilt();
    EXPECT_EQ(keshan->History.GetOverTurnsData(1055, turn), 5);
    city->OnLost(nullptr);
    EXPECT_EQ(keshan->History.GetOverTurnsData(1054, turn), -5);
    TStructure* fort = addStructure(keshan, 2, Stockade, 2);
    ASSERT_NE(fort, nullptr);
    fort->OnLost(orvath);
    EXPECT_EQ(keshan->History.GetOverTurnsData(1054, turn), -5 - (2 + 10));
    EXPECT_EQ(orvath->History.GetOverTurnsData(1054, turn), 3 + 10);
    EXPECT_EQ(orvath->History.GetOverTurnsData(1055, turn), 0);
    EXPECT_FALSE(log.contains("Turn before the first turn"));
}

TEST_F(StructureTest, PictureNames) {
    StrucDefs().Get(City)->Bitmap = "City\xA4_\xA4_\xA4.png";
    StrucDefs().Get(Stockade)->Bitmap = "Fort\xA4.png";
    StrucDefs().Get(GrainFields)->Bitmap = "Fields\xA4.png";
    TStructure* city = addStructure(keshan, 1, City, 13);
    EXPECT_EQ(city->GetBitmapName(7), "City07_2_" + std::to_string(keshan->GetFacStyle()) + ".png");
    common(1).CityStyle = 12;
    EXPECT_EQ(addStructure(keshan, 1, Stockade)->GetBitmapName(-1), "Fort12.png");
    EXPECT_EQ(addStructure(keshan, 1, GrainFields, 3)->GetBitmapName(4), "Fields4.png");
}

// A structure draws its inputs only through its region's trade area.
TEST_F(StructureTest, InputsComeThroughATradeArea) {
    GameDB().Merchandises =
        std::make_unique<TMerchandises>(regiontest::module("GameData/Merchandises"));
    table().Build(RegionCount);
    StrucDefs().At(GrainFields)->Inputs.Money = 5;
    keshan->SetMoney(100);
    addStructure(keshan, 1, Depot);  // makes the region a supply source
    TStructure* fields = addStructure(keshan, 1, GrainFields);
    fields->SetActive(true);
    table().Update(1, 16);
    EXPECT_FALSE(fields->CanPayInputs());  // the region lies in no trade area
    // In a trade area the inputs still need one of the faction's collection
    // points in reach (the host's production tests cover a working site).
    int tradeArea = 0;
    RegionDefs().Get(1)->TradeArea = &tradeArea;
    EXPECT_FALSE(fields->CanPayInputs());
    RegionDefs().Get(1)->TradeArea = nullptr;
}

TEST_F(StructureTest, ATransferTheDestinationRefusesKeepsTheStructure) {
    TStructure* home = addStructure(keshan, 1, Depot);
    addStructure(keshan, 1, City);
    addStructure(keshan, 2, Depot);  // the depot allows no second one
    TRegion* from = keshan->Regions.Fetch(1, false);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(from->TransferStructure(home, 2));
    // Still held (at the end of the list), not freed.
    ASSERT_EQ(from->Structures.Count(), 2);
    EXPECT_EQ(from->Structures.Get(1), home);
    EXPECT_EQ(home->Owner, &from->Structures);
    EXPECT_EQ(keshan->Regions.Fetch(2, false)->Structures.Count(), 1);
    TStructure* city = from->Structures.Get(0);
    EXPECT_TRUE(from->TransferStructure(city, 3));
    EXPECT_EQ(keshan->Regions.Fetch(3, false)->Structures.Get(0), city);
}
