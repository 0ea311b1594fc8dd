/*
 * Loads sets of faction modifiers from files and checks the parsed scopes and value pairs, the log
 * lines of the load checks, and the description text built for display. The constructor of
 * TFactionMods does the loading and the checking, so settings and files come first. Descriptions
 * are put together on request from aliases, localised strings and the merchandise list, so those
 * may be filled in after the sets are loaded.
 */
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/GameDbTest.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"

using gamedbtest::logLine;

namespace {

std::string factionModEdges() {
    return orbtest::fixture("facmods/edges");
}

}  // namespace

class FactionModsTest : public gamedbtest::GameDbTest {
protected:
    // Lines up to the summary, whose time varies.
    std::vector<std::string> loadLines() const {
        std::vector<std::string> out;
        for (const std::string& l : log.lines()) {
            // Everything after the summary is cut off too, so a caller that cares about later
            // lines must check the length of the log itself.
            if (l.find("Faction Modifiers loaded") != std::string::npos) break;
            out.push_back(l);
        }
        return out;
    }
};

TEST_F(FactionModsTest, LoadsScopesModifiersAndChecks) {
    TGameSim& game = CreateGameSim();
    TFactionMods list(&game, factionModEdges());
    EXPECT_EQ(list.Title, "Faction modifiers Definitions");
    ASSERT_EQ(list.Count(), 5);

    const TFactionMod* naval = list.Get(0);
    EXPECT_EQ(naval->Kind, fmsMilitary);
    EXPECT_EQ(naval->Text, "Gun crews at their pieces every dawn.");
    EXPECT_EQ(naval->DisplayKind, "Military");
    EXPECT_EQ(naval->ImageMedium, "drill_m.png");
    EXPECT_EQ(naval->Attributes, "*Naval*");
    // The naval group in its own order, then the plain family.
    EXPECT_EQ(naval->Scope.ToText(), "91|98|92|93|94|96|97|99|100|95|21|");
    // Modifier2 is missing: Modifier3 is never read.
    EXPECT_EQ(naval->Modifiers.Serialize(), "20|10|30|-5|");

    const TFactionMod* faulty = list.Get(1);
    // A missing key leaves -1, whereas a key with an unreadable value gives NoValue, as entry 4
    // shows below.
    EXPECT_EQ(faulty->Kind, -1);  // no Kind key
    // The scope entry reported as incorrect stays as -1 in its place, and the entries after it are
    // still read.
    EXPECT_EQ(faulty->Scope.ToText(), "4|-1|6|");
    // Every pair is kept, duplicates too; a value that is no number counts 0.
    EXPECT_EQ(faulty->Modifiers.Serialize(), "300|1|10|2|20|0|20|4|20|4|");

    EXPECT_EQ(list.Get(4)->Kind, NoValue);  // present but no number

    const std::string fms = "While defining Faction Modifier Set (FMS):";
    // Of the pairs in set 1, 300 is no known modifier, 10 takes no scope though the set has one,
    // and the first 20 carries the value 0. The repeated 20 with 4 draws no report.
    const std::vector<std::string> expected = {
        logLine(0, {"TFactionMods.LoadFromFile", "Incorrect Value for Scope in file",
                    factionModEdges() + "\\01_Checks.fmd"}),
        logLine(0, {"TFactionMods.LoadFromFile", fms, "1", "Faulty Set",
                    "this Faction Modifier (FM):", "300", "is not a correct value"}),
        logLine(0,
                {"TFactionMods.LoadFromFile", fms, "1", "Faulty Set",
                 "a scope has been found, but Faction Modifier (FM):", "10", "don't support one."}),
        logLine(0, {"TFactionMods.LoadFromFile", fms, "1", "Faulty Set",
                    "this Faction Modifier (FM):", "20",
                    "is valid, but has an improper value attached"}),
        logLine(0, {"TFactionMods.LoadFromFile", "Incorrect Value for database object in file",
                    factionModEdges() + "\\04_BadUID.fmd"}),
    };
    EXPECT_EQ(loadLines(), expected);
    // One line more than expected: the summary is the last line and nothing is logged after it.
    ASSERT_EQ(log.lines().size(), expected.size() + 1);
    // Searching backwards from position 0 is a test for a prefix, which leaves the varying time at
    // the end out of the comparison.
    EXPECT_EQ(log.lines().back().rfind(
                  logLine(0, {"TFactionMods.LoadFromFile ", "5", " Faction Modifiers loaded, from ",
                              "6", " files, in"}),
                  0),
              0u);

    // With "FullDebug" the same checks are errors.
    log.clear();
    // Set before the second load, since the checks run in the constructor. The five lines logged
    // at level 0 before now count as problems, while the summary still does not.
    Settings().FullDebug = true;
    TFactionMods again(&game, factionModEdges());
    EXPECT_EQ(problems().size(), expected.size());
}

TEST_F(FactionModsTest, OwnerThatIsNoGameIsOnlyReported) {
    TFactionMods list(nullptr, factionModEdges());
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(log.lines().front(), logLine(3, {"TFactionMods.Create", "Owner is not a Gamesim"}));

    log.clear();
    // With five sets the highest index is 4, so 5 falls back to the first set and logs a single
    // line.
    EXPECT_EQ(list.Get(5), list.Get(0));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(3, {"TFactionMods.Get",
                              "TFactionMods Index out of range (Index/MaxIndex):", "5", "4"})}));
}

TEST_F(FactionModsTest, NumberingGapIsReported) {
    tmp.write("a.fmd", "UID = 0\nName = A\n");
    tmp.write("b.fmd", "UID = 2\nName = B\n");
    TGameSim& game = CreateGameSim();
    TFactionMods list(&game, tmp.path());
    EXPECT_EQ(list.Count(), 2);
    // Position 1 holds UID 2, so the gap is reported at index 1, though both sets stay in the
    // list.
    EXPECT_EQ(log.lines().back(), logLine(3, {"TFactionMods.LoadFromFile", "Index:", "1",
                                              TFactionMods::Rules.DiscrepancyMessage}));
}

TEST_F(FactionModsTest, ScopeSupportTable) {
    struct Case {
        int32_t index;
        // Several cases sit on both sides of an edge, such as 14 and 15, 86 and 87, 163 and 164,
        // or 267 and 268, so a range shifted by one fails here.
        bool supported;
    } cases[] = {{0, false},   {14, false},  {15, true},   {86, true},   {87, false},
                 {163, true},  {164, false}, {167, true},  {198, true},  {202, false},
                 {226, false}, {227, true},  {241, false}, {242, true},  {251, false},
                 {257, true},  {262, false}, {267, true},  {268, false}, {300, false}};
    for (const Case& c : cases) EXPECT_EQ(FMScopeSupport(c.index), c.supported) << c.index;
}

TEST_F(FactionModsTest, DescriptionsOfScopesAndModifiers) {
    TGameSim& game = CreateGameSim();
    tmp.write("mer/0.mer", "UID = 0\nName = Coin\n");
    tmp.write("mer/1.mer", "UID = 1\nName = Salt\n");
    tmp.write("mer/2.mer", "UID = 2\nName = $strMercGrain\n");
    // The alias must exist before the merchandise files are read, because the parser replaces
    // names marked with "$" while loading.
    TFileParser::AddAlias("strMercGrain", "Grain");
    GameDB().Merchandises = std::make_unique<TMerchandises>(tmp / "mer");
    TFactionMods list(&game, factionModEdges());

    TFileParser::AddAlias("strFMEffectFacMods", "Effects:");
    TFileParser::AddAlias("strFMScopeMilitary", "Troops: ");
    TFileParser::AddAlias("strFMScopeCommercial", "Goods: ");
    // The first mark \xA4 takes the value and the second the scope text; a text with one mark,
    // like the next, shows the value alone. Keep a character that is no hex digit after the
    // escape, or the compiler reads it as part of the number.
    TFileParser::AddAlias("strFMText20", "Attack \xA4 (\xA4)");
    TFileParser::AddAlias("strFMText30", "Morale \xA4");
    TFileParser::AddAlias("strFMText165", "Price \xA4% on \xA4");
    LocStrings()[TLocStrings::strShipType] = "Ships";
    LocStrings()[TLocStrings::strRegularType] = "Regulars";
    LocStrings()[TLocStrings::strFamSubmarine] = "Submarines";

    const std::string S = "\xA7";
    // Every naval family in the group's order, then the regulars (the other
    // family texts are left empty here).
    std::string families;
    // The places match the scope list 91, 98, 92 and so on: "Ships" stands for 91, "Submarines" in
    // eighth place for 99, and "Regulars" for 21. Blank names still get their comma. The first
    // name must not be blank, or the loop would leave out the comma after it.
    for (const char* f : {"Ships", "", "", "", "", "", "", "Submarines", "", "", "Regulars"})
        families += (families.empty() ? "" : ", ") + std::string(f);
    EXPECT_EQ(list.Get(0)->GetDescription(), "Fleet Drill" + S + "Effects:" + S + "Attack 10 (" +
                                                 "Troops: " + families + ")" + S + "Morale -5" + S);
    EXPECT_EQ(list.Get(3)->GetDescription(),
              "Salt Monopoly" + S + "Effects:" + S + "Price 5% on Goods: Salt, Grain" + S);
    // The one modifier 268: the set's own text alone.
    EXPECT_EQ(list.Get(2)->GetDescription(), "Envoys are bought and sold at court.");
    // Without modifiers only the header remains.
    EXPECT_EQ(list.Get(4)->GetDescription(), S + "Effects:" + S);

    TFactionMod empty;
    // A text made up of just the separator counts as no text, so the text-only modifier has
    // nothing to show and the "no effect" alias is used instead.
    empty.Text = S;
    empty.Modifiers.Add(FMTextOnlyIndex, 0);
    TFileParser::AddAlias("strFMEffectNoModifiers", "No effect.");
    EXPECT_EQ(empty.GetDescription(), "No effect.");
}
