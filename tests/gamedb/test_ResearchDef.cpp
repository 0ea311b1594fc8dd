/*
 * Loads research definitions from small files written into a temporary folder and checks what the
 * list makes of them. The tests write their files first and then construct the list on that
 * folder, since the constructor does the reading. Faulty values are covered along with good ones:
 * a bad value falls back to a default or is dropped, while the definition itself is still loaded.
 * The remaining tests cover numbering, look-ups by position and by UID, and the rule that switches
 * research off.
 */
#include "GameDbTest.h"
#include "foundation/UAssetRecords.h"
#include "gamedb/UResearchDef.h"
#include "platform/Files.h"

using gamedbtest::logLine;

namespace {

class ResearchDefTest : public gamedbtest::GameDbTest {
protected:
    // Without this rule the list stays empty whatever files are there, as the last test shows.
    ResearchDefTest() { Settings().rulResearches = true; }
    void file(const std::string& name, const std::string& body) {
        plat::writeFile(tmp / name, body);
    }
    // A definition with every "ModBy...Faction" key, so only the lines a
    // test adds are reported.
    static std::string item(int32_t uid, const std::string& extra = "") {
        std::string s = "UID = " + std::to_string(uid) + "\r\nName = Item " + std::to_string(uid) +
                        "\r\nKind = 1\r\n";
        for (const char* k : {"ModByFriendlyFaction", "ModByCooperativeFaction",
                              "ModByFriendlyMonopol", "ModByHostileFactionOnly",
                              "ModByHostileMonopol", "ModByNeutralMonopol", "ModByNeutralFaction"})
            s += std::string(k) + " = 0|0\r\n";
        // The extra lines come after the common ones, so a test can add keys without repeating the
        // basic record.
        return s + extra;
    }
};

TEST_F(ResearchDefTest, DefaultsListsAndFamilies) {
    // The cost list names assets by number. These two settings decide which numbers are money and
    // capital, so they are set before the list is loaded: "3 500|7 20" then gives 500 money and 20
    // capital.
    AssetMercs().MoneyAsset = 3;
    AssetMercs().CapitalAsset = 7;
    file("a.res", item(0,
                       "FactionKindMustBe = -1\r\nRIMustMaster = 2|-1|4\r\n"
                       "ModByFacAttribute1 = 20|5|10|15\r\n"
                       "ModByFacAttribute2 = 20|5|10|15|20\r\n"
                       "ModByFacAttribute3 = 10|5|10|20|30\r\n"
                       "ModByEthnic1 = 4|50\r\nModByEthnic3 = 5|60\r\n"
                       "BoostCost = 3 500|7 20|9 4\r\n"
                       "MinDate = 1801/1/1\r\nAutoGiveDate = 99\r\n"
                       "FacModAdd = 1|x\r\n"));
    // Leaves out the "ModBy...Faction" keys on purpose, and gives a cost with an asset but no
    // value.
    file("b.res", "UID = 1\r\nName = Item 1\r\nKind = 0\r\nBoostCost = 3\r\n");
    TResearchDefs list(nullptr, tmp.path());
    ASSERT_EQ(list.Count(), 2);
    const TResearchDef& a = *list.Get(0);
    // Neither MaxPerc nor MaxDate is in the file, so these are the defaults.
    EXPECT_EQ(a.MaxPerc, 100);
    EXPECT_EQ(a.MaxDate, "9999/00/00");
    // A date of the wrong length keeps the key's default: an empty date
    // would open the item, or give it, at the first turn.
    EXPECT_EQ(a.MinDate, "0000/00/00");
    // The text "99" has 2 characters where a date needs 10.
    EXPECT_EQ(a.AutoGiveDate, "9999/01/01");
    EXPECT_TRUE(a.FactionKindMustBe.empty());
    // The entry -1 is dropped from a list of UIDs, so "2|-1|4" leaves 2 and 4, and a lone -1
    // leaves the list empty.
    EXPECT_EQ(a.RIMustMaster, (std::vector<int32_t>{2, 4}));
    // Here the bad entry keeps its place as NoValue, so the entries around it do not move.
    EXPECT_EQ(a.FacModAdd, (std::vector<int32_t>{1, NoValue}));
    // Trade's three levels from the first line; the second is refused;
    // the third fills Tech and nothing else.
    EXPECT_EQ(a.ModByFacAttribute.getModFatTrade(2), 15);
    // The first number of a line picks the attribute, 20 for Trade and 10 for Tech, and the levels
    // follow from index 0. So "10|5|10|20|30" puts 30 at index 3, while Trade ends at index 2 and
    // gives 0 beyond it.
    EXPECT_EQ(a.ModByFacAttribute.getModFatTech(3), 30);
    EXPECT_EQ(a.ModByFacAttribute.getModFatGovernment(0), 0);
    EXPECT_EQ(a.ModByFacAttribute.getModFatTrade(3), 0);
    EXPECT_EQ(a.ModByFacAttribute.getModFatTrade(-1), 0);
    ASSERT_EQ(a.ModByEthnic.size(), 1u);  // the family stops at the gap
    EXPECT_EQ(a.ModByEthnic[0].Factor, 50);
    EXPECT_EQ(a.BoostCost.Money, 500);
    EXPECT_EQ(a.BoostCost.Capital, 20);
    const TResearchDef& b = *list.Get(1);
    EXPECT_EQ(b.ModByCooperativeFaction.Value, 0);
    // An asset without its value is not a pair, so no cost is set at all.
    EXPECT_TRUE(AssetsAreZero(b.BoostCost));
    // Checks are reported only with "FullDebug": reported at 0 here.
    for (const char* text :
         {"Incorrect number of parameters for ModByFacAttribute (fatTrade) in file",
          "MinDate: Wrong date length (expected 10)",
          "Incorrect number of parameters (ModByCooperativeFaction) in file",
          "BoostCost: Incorrect number of parameters, must be paired: Asset "
          "Value ",
          "FacModAdd: non-numerical parameter found (Alias correct?). File"})
        EXPECT_TRUE(log.contains(text)) << text;
    EXPECT_TRUE(problems().empty());
}

TEST_F(ResearchDefTest, AGapInTheUIDsAndLookUpsOutsideAreErrors) {
    for (int32_t uid : {0, 1, 3}) file("r" + std::to_string(uid) + ".res", item(uid));
    TResearchDefs list(nullptr, tmp.path());
    ASSERT_EQ(list.Count(), 3);
    // Position 2 holds UID 3, and that mismatch is reported once. The three definitions stay in
    // the list.
    EXPECT_EQ(problems(),
              (std::vector<std::string>{logLine(
                  2, {"TResearchDefs.LoadFromFile", "Index", "2",
                      "Research definitions structure has some discrepancies, make sure that 1 "
                      "- the UID are numbered in sequence, 2 - Start from zero"})}));
    // GetByUID searches for the UID and so still finds 3 behind the gap, whereas Get takes a
    // position, whose highest value is 2 here.
    EXPECT_EQ(list.GetByUID(3)->UID, 3);
    EXPECT_EQ(list.GetByUID(2), nullptr);
    log.clear();
    EXPECT_EQ(list.Get(5), nullptr);
    EXPECT_EQ(
        problems(),
        (std::vector<std::string>{logLine(
            2, {"TResearchDefs.Get", "Research Index out of range (Index/MaxIndex):", "5", "2"})}));
}

TEST_F(ResearchDefTest, TheRuleOffLeavesTheListEmpty) {
    Settings().rulResearches = false;
    // A valid file is present, so the empty list is due to the rule and not to an empty folder.
    file("r0.res", item(0));
    TResearchDefs list(nullptr, tmp.path());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.At(0), nullptr);
}

}  // namespace
