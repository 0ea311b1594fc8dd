/*
 * Loads structure definitions from .str files and checks the resulting fields, the derived kind
 * flags, the look-ups and the exact log lines. The first two tests share one fixture folder, where
 * the position in the list equals the UID, while the later loading tests write small files of
 * their own into a temporary folder. CreateStrucDefs fills the list that StrucDefs() returns,
 * whereas a TStrucDefs built in a test is a separate object. The log gathers lines across calls,
 * so tests clear it wherever only the next step counts. Log comparisons are mostly on whole
 * vectors, which makes the order and number of messages part of the expected behaviour.
 */
#include "GameDbTest.h"
#include "foundation/OrbProcUtils.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"

using gamedbtest::logLine;

namespace {

// Serves both as the folder to load and as the start of the paths in the expected log lines, so
// the two cannot drift apart.
std::string strucEdges() {
    return orbtest::fixture("structures/edges");
}

}  // namespace

class StrucDefTest : public gamedbtest::GameDbTest {
protected:
    // The path of a fixture file as the folder scan lists it.
    static std::string file(const std::string& name) { return strucEdges() + "\\" + name; }
};

TEST_F(StrucDefTest, LoadsKindsDefaultsAndTwinKeys) {
    TStrucDefs& list = CreateStrucDefs(strucEdges());
    EXPECT_EQ(&StrucDefs(), &list);
    // Seven of nine files are kept: 06_BadUID.str is refused and a second UID 2 is reported as
    // redundant. The test stops here on a wrong count, because Get gives null outside the list and
    // the checks below would dereference it.
    ASSERT_EQ(list.Count(), 7);

    // Kind 2: a city, exclusive and never duplicated whatever the file says.
    const TStrucDef* city = list.Get(0);
    EXPECT_EQ(city->Kind, skCity);
    EXPECT_TRUE(city->IsCity);
    EXPECT_TRUE(city->IsExclusive);
    EXPECT_FALSE(city->CanDuplicate);
    EXPECT_FALSE(city->PillagerCanCapture);
    EXPECT_TRUE(city->InCityScape);
    EXPECT_EQ(city->Text, "Walls, wells and a market.");
    EXPECT_EQ(city->Layer, 4);
    EXPECT_EQ(city->Cost.Money, 500);  // StateFunds 0: MoneyCost decides
    EXPECT_EQ(city->Cost.Day, 15);
    // Only the first slot is filled; -1 in ModelType[1] marks a slot without a model.
    EXPECT_EQ(city->ModelType[0], 4);
    EXPECT_EQ(city->UnitCost[0], 999);
    EXPECT_EQ(city->ModelType[1], -1);
    EXPECT_EQ(city->MaxLevel, 10);
    EXPECT_EQ(city->MaxCP, 101);
    EXPECT_EQ(city->ReplPeasants, 50);
    EXPECT_EQ(city->AIBuildCoeff, 100);
    EXPECT_EQ(city->UpgradeTo1, -1);
    EXPECT_EQ(city->Sprite, "NothingBitmap.bmp");
    // The second names decide only where the file gives them.
    EXPECT_EQ(city->GarrisonLossChance, 30);
    EXPECT_EQ(city->Inputs.WarSupply, 7);
    EXPECT_EQ(city->Outputs.WarSupply, 5);
    EXPECT_EQ(city->Outputs.ForeignEntry, 5);
    EXPECT_EQ(city->Outputs.Money, 2);
    // Holds although the city has asset outputs of 5 war supply and 2 money, so those amounts
    // alone do not make it a producing structure. The farm below, with output goods, answers
    // false.
    EXPECT_TRUE(city->IsNonProducing());

    // No kind, two Is keys: both flags, the fort comes first.
    const TStrucDef* keep = list.Get(1);
    EXPECT_EQ(keep->Kind, skFort);
    // Kind can name only one role, so code that looks for a depot has to ask the flag. The next
    // test relies on this entry being found both ways.
    EXPECT_TRUE(keep->IsFort);
    EXPECT_TRUE(keep->IsDepot);
    EXPECT_FALSE(keep->InCityScape);  // nothing left over from the city's file
    EXPECT_EQ(keep->Cost.Money, 300);
    EXPECT_EQ(keep->Cost.Day, 40);
    EXPECT_EQ(keep->ModelType[0], 5);
    EXPECT_EQ(keep->UnitCost[0], 2);
    EXPECT_EQ(keep->GetUnitElementCount(), 12);
    EXPECT_EQ(keep->GarrisonLossChance, 0);
    EXPECT_TRUE(keep->HasUnitElements());

    // Not exclusive: duplicates allowed and pillagers capture it.
    const TStrucDef* farm = list.Get(2);
    EXPECT_EQ(farm->Kind, skProdSite);
    EXPECT_TRUE(farm->IsAgricultural);
    EXPECT_FALSE(farm->IsMine);
    EXPECT_FALSE(farm->IsExclusive);
    EXPECT_TRUE(farm->CanDuplicate);
    EXPECT_TRUE(farm->PillagerCanCapture);
    EXPECT_TRUE(farm->HasEccAttribute());
    // A key, then its amount, each closed by a bar: merchandise 3 stays in the list with amount 0.
    // The rejected pairs of this file appear only as log lines.
    EXPECT_EQ(farm->InputGoods.Serialize(), "3|0|");
    EXPECT_EQ(farm->OutputGoods.Serialize(), "9|2|");
    EXPECT_FALSE(farm->IsNonProducing());
    // A name in other letter case passes the test but gives no words.
    EXPECT_EQ(farm->ChangeOutputs.Serialize(), "0|0|1|2|");
    // One extra number per pair of ChangeOutputs, in the same order: pair 0|0 has the extra 0 and
    // pair 1|2 has the extra 3.
    EXPECT_EQ(farm->ChangeOutputExtras.ToText(), "0|3|");

    const TStrucDef* bare = list.Get(3);
    EXPECT_EQ(bare->Kind, skVarious);
    // With no usable kind the structure gets the restrictive values, exclusive and not to be
    // duplicated, the opposite of the farm.
    EXPECT_TRUE(bare->IsExclusive);
    EXPECT_FALSE(bare->CanDuplicate);
    // The layer in the file is no number, so the default 1 stays and a line of severity 2 is
    // logged.
    EXPECT_EQ(bare->Layer, 1);
    EXPECT_EQ(bare->Cost.Day, 15);  // "soon": logged, the default
    EXPECT_EQ(bare->Bitmap, "NothingBitmap.bmp");

    EXPECT_EQ(list.Get(4)->Kind, skVarious);  // kind 7 wins over IsCity
    EXPECT_FALSE(list.Get(4)->IsCity);
    EXPECT_TRUE(list.Get(4)->IsVarious);
    EXPECT_EQ(list.Get(5)->Kind, skVarious);  // present but empty
    EXPECT_EQ(list.Get(6)->Name, "Tower");    // from the sub-folder

    const std::string badValue = "StrucDef value is not a numeric in file";
    // The whole log in order. The lines of a file stand together, with the value errors ahead of
    // the TStrucDef.Create checks that look at the finished definition. The same text appears
    // twice for the farm, so equal messages are expected unmerged. The count of loaded structures
    // comes last.
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            logLine(2,
                    {"TStrucDef.Create",
                     "StrucDef kind definition is erroneous for: (UID/Name):", "1", "Border Keep"}),
            logLine(2, {"TStrucDefs.LoadFromFile", "2", "Millet Farm",
                        "a merchandise (Input) has an improper amount, check the value used."}),
            logLine(2, {"TStrucDefs.LoadFromFile", "2", "Millet Farm",
                        "a merchandise (Input) has an improper UID, check the alias used."}),
            logLine(2, {"TStrucDefs.LoadFromFile", "2", "Millet Farm",
                        "a merchandise (Input) has an improper UID, check the alias used."}),
            logLine(2, {"TStrucDefs.LoadFromFile", "2", "Millet Farm",
                        "a merchandise (Output) has an improper amount, check the value used."}),
            logLine(0, {"TStrucDefs.LoadFromFile", badValue, file("03_Bare.str"), "DayCost"}),
            logLine(2, {"TStrucDefs.LoadFromFile", "StrucDef layer is not a numeric in file",
                        file("03_Bare.str")}),
            logLine(2, {"TStrucDef.Create",
                        "StrucDef kind definition is erroneous for: (UID/Name):", "3", ""}),
            logLine(2, {"TStrucDef.Create", "StrucDef definition is not complete, (UID/Name):", "3",
                        ""}),
            logLine(2, {"TStrucDef.Create", "StrucDef definition is not complete, (UID/Bitmap):",
                        "3", "NothingBitmap.bmp"}),
            logLine(0, {"TStrucDefs.LoadFromFile", badValue, file("05_KindEmpty.str"), "Kind"}),
            logLine(3, {"TStrucDefs.LoadFromFile", "StrucDef UID is not a numeric in file",
                        file("06_BadUID.str")}),
            logLine(0, {"TUIDObjectList.IsRedundant on UID", "2", ""}),
            logLine(0, {"TStrucDefs.LoadFromFile ", "7", " StrucDef loaded, out of ", "9",
                        " StrucDef files."}),
        }));
}

TEST_F(StrucDefTest, LookUpsOfTheSpecialStructures) {
    TStrucDefs& list = CreateStrucDefs(strucEdges());
    // Drops the many messages of the load, so that the empty problem list below speaks for the
    // look-ups alone.
    log.clear();
    // Orders 3 and 4 both lead to the keep, which carries the fort and the depot flag together.
    EXPECT_EQ(list.GetSpecOpStruc(3), list.Get(1));
    EXPECT_EQ(list.GetSpecOpStruc(4), list.Get(1));
    EXPECT_EQ(list.GetFirstDepot(), list.Get(1));
    // The letter case of the attribute does not matter here. An attribute that no structure has
    // gives null without a log line, unlike GetSpecOpStruc.
    EXPECT_EQ(list.GetByAttribute("*colcolony*"), list.Get(6));
    EXPECT_EQ(list.GetByAttribute("*ColDominion*"), nullptr);
    // Words are counted from the attribute on, so position 1 is the first word after it. A
    // position without a word gives an empty text and no message.
    EXPECT_EQ(list.Get(6)->GetAttributeInt("*ColColony*", 1), 4);
    EXPECT_EQ(list.Get(6)->GetAttributeWord("*ColColony*", 2), "");
    EXPECT_EQ(list.Get(6)->GetAttributeWord("*ConvertOther*", 1), "");
    EXPECT_EQ(problems(), std::vector<std::string>{});

    // Order 5 has no structure: reported at once and again when none is
    // found.
    EXPECT_EQ(list.GetSpecOpStruc(5), nullptr);
    const std::string none =
        logLine(2, {"TStrucDefs.GetSpecOpStruc", "Spec Order", "5", "has no related structure"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{none, none}));

    // One city: quiet even in social mode. Two: the lower index, reported.
    log.clear();
    Settings().rulSocialMode = 1;
    EXPECT_EQ(list.GetCity(), list.Get(0));
    EXPECT_TRUE(log.lines().empty());
    // Only the flag changes while Kind stays skVarious, which shows that GetCity counts by IsCity.
    list.Get(5)->IsCity = true;
    EXPECT_EQ(list.GetCity(), list.Get(0));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{logLine(
                               2, {"TStrucDefs.GetCity",
                                   "There must be one and only one structure defined as a city. "
                                   "Nb found:",
                                   "2"})}));

    // Outside the list: a critical line and none.
    for (int32_t index : {-1, 7}) {
        // Cleared in each pass, since each index must give exactly one line. Index 7 equals the
        // count and is the first one past the end; the line names 6 as the highest index.
        log.clear();
        EXPECT_EQ(list.Get(index), nullptr);
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{logLine(
                      3, {"TStrucDefs.Get", "StrucDefs Index out of range (Index/MaxIndex):",
                          std::to_string(index), "6"})}));
    }
}

TEST_F(StrucDefTest, NumberingGapSkipsTheLookUpChecks) {
    // Kind, Name, z and Bitmap are all given so that the files cause no messages of their own.
    // That is what lets the last check of this test expect two lines and no more.
    tmp.write("a.str", "UID = 0\nKind = 2\nName = A\nz = 1\nBitmap = a.png\n");
    tmp.write("b.str", "UID = 1\nKind = 5\nName = B\nz = 1\nBitmap = b.png\n");
    tmp.write("c.str", "UID = 3\nKind = 5\nName = C\nz = 1\nBitmap = c.png\n");
    TStrucDefs list(tmp.path());
    ASSERT_EQ(list.Count(), 3);
    // The entry with the wrong number is kept at position 2, so from here on a position and a UID
    // no longer mean the same. At reads by position.
    EXPECT_EQ(list.At(2)->UID, 3);
    // No fort or depot, yet no special-order line: the checks did not run.
    EXPECT_EQ(log.lines().back(), logLine(3, {"TStrucDefs.LoadFromFile",
                                              std::string(TStrucDefs::DiscrepancyText) + "\n\rItem",
                                              "2", "UID:", "3"}));
    EXPECT_FALSE(log.contains("GetSpecOpStruc"));

    // With the numbering right, a list without fort or depot says so.
    log.clear();
    // Replaces the third file, so the UIDs are now 0, 1 and 2 and match the positions.
    tmp.write("c.str", "UID = 2\nKind = 5\nName = C\nz = 1\nBitmap = c.png\n");
    TStrucDefs fixed(tmp.path());
    const std::string none3 =
        logLine(2, {"TStrucDefs.GetSpecOpStruc", "Spec Order", "3", "has no related structure"});
    const std::string none4 =
        logLine(2, {"TStrucDefs.GetSpecOpStruc", "Spec Order", "4", "has no related structure"});
    // Each missing structure is reported once, order 3 before order 4.
    EXPECT_EQ(problems(), (std::vector<std::string>{none3, none4}));
}

// GetInputs and GetOutputs turn named assets into merchandise indexes and then append the goods
// pairs. An asset that no merchandise carries is left out: the 4 coal of the mill appear nowhere.
TEST_F(StrucDefTest, InputsAndOutputsGoUnderTheirMerchandises) {
    // Money on merchandise 0, war supply on 1; no merchandise carries coal.
    tmp.write("mer/0.mer", "UID = 0\nName = Coin\nAttributes = *MoneyAsset*\n");
    tmp.write("mer/1.mer", "UID = 1\nName = Powder\nAttributes = *WSUAsset*\n");
    // Loaded before the structures are asked for their goods, since the indexes of money and war
    // supply come from these merchandises.
    TMerchandises mercs(tmp / "mer");
    tmp.write("str/0.str",
              "UID = 0\nKind = 4\nName = Mill\nz = 1\nBitmap = m.png\n"
              "Inp_Money = 3\nInp_Coal = 4\nInp_Goods0 = 7|2\nInp_Goods1 = 0|5\n"
              "Out_WSU = 6\nOut_Goods0 = 1|1\n");
    TStrucDefs list(tmp / "str");
    const TStrucDef* mill = list.Get(0);
    TDoubleList in, out;
    in.Add(99, 99);  // cleared first
    mill->GetInputs(in);
    // Money 3 becomes 0|3, then the goods 7|2 and 0|5 follow. Merchandise 0 stands there twice, so
    // a caller that wants its total of 8 has to add the pairs up.
    EXPECT_EQ(in.Serialize(), "0|3|7|2|0|5|");  // goods pairs appended unmerged
    mill->GetOutputs(out);
    // War supply 6 becomes 1|6 and the goods pair 1|1 stays separate, again two entries for one
    // merchandise.
    EXPECT_EQ(out.Serialize(), "1|6|1|1|");
}

// The two aliases differ only in what follows the blank. While structures load, "$LVL 2" is read
// as the alias LVL followed by the word 2, giving "7 2"; taking the blank as part of the name
// would have given "wrong".
TEST_F(StrucDefTest, BlankEndsAnAliasWhileStructuresLoad) {
    TFileParser::AddAlias("LVL", "7");
    TFileParser::AddAlias("LVL 2", "wrong");
    tmp.write("0.str",
              "UID = 0\nKind = 5\nName = Tower\nz = 1\nBitmap = t.png\n"
              "Attributes = *LevelUp* $LVL 2\n");
    TStrucDefs list(tmp.path());
    EXPECT_EQ(list.Get(0)->Attributes, "*LevelUp* 7 2");
    // Position 2 is the number after the replaced alias, so the attribute still has two separate
    // words.
    EXPECT_EQ(list.Get(0)->GetAttributeInt("*LevelUp*", 2), 2);
    // The blank rule is shared parser state. It has to be back to true after the load, or files
    // read later would resolve their aliases differently.
    EXPECT_TRUE(TFileParser::AliasIgnoresBlank());
}

TEST_F(StrucDefTest, ShortNameIsFittedOnce) {
    TStrucDef def;
    def.Name = "Great Harbour of the Salt Gulf";
    const std::string first = def.GetShortName("0", 100);
    EXPECT_EQ(first, FitTextToWidth(def.Name, "0", 100));
    // Makes sure that width 100 really shortens this name; with a name that fits, the checks below
    // would prove nothing.
    EXPECT_LT(first.size(), def.Name.size());
    // The first result is stored in ShortName and returned again, so a smaller width in a later
    // call has no effect.
    EXPECT_EQ(def.GetShortName("0", 50), first);
    EXPECT_EQ(def.ShortName, first);
}
