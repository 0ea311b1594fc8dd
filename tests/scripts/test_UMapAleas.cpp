// The active map hazards: the list, its entries and their saved text.
#include "gamedb/GameDbTest.h"
#include "scripts/HazardWorld.h"
#include "gamedb/UGameDB.h"
#include "platform/Files.h"

using gamedbtest::logLine;
using namespace hazardtest;

namespace {

// Fills the last six of an entry's ten fields. The reader counts fields, so these must be present
// although the tests give them no meaning.
const std::string Placeholders =
    "MAPlaceholder1|MAPlaceholder2|MAPlaceholder3|MAPlaceholder4|MAPlaceholder5|MAPlaceholder6|";

// A line written without a severity label.
std::string plainLine(const std::vector<std::string>& values) {
    // The prefix ends in a blank and every value brings its own, so two blanks follow the time.
    std::string line = "00:00:00 ";
    for (const std::string& v : values) line += " " + v;
    return line;
}

std::string readFixture(const std::string& name) {
    std::string text;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(plat::readFile(orbtest::fixture("hazards/" + name), text));
    return text;
}

}  // namespace

class MapAleasTest : public gamedbtest::GameDbTest {
protected:
    MapAleasTest() {
        // The order sets the type UIDs the tests use: Fever 0, Squall 1, Mire 2.
        world.addDef("Fever");
        world.addDef("Squall");
        world.addDef("Mire");
    }
    TMapAleas& list() { return *world.game.MapAleas; }
    HazardWorld world;
};

TEST_F(MapAleasTest, EntryTextForm) {
    TMapAlea& e = world.addEntry(4, 2);
    EXPECT_EQ(e.Name, "Mire");
    EXPECT_EQ(e.UID, 0);
    e.SetActiveIn(12, false);
    e.SetActiveIn(15, false);
    e.SetActiveIn(15, false);  // already off: no second copy
    // Area, type, active flag, then the disabled regions with a blank after each, the last one
    // too.
    EXPECT_EQ(e.Serialize(), "4|2|1|12 15 |" + Placeholders);
    // The list closes every entry with the single byte A7, even when there is just one.
    EXPECT_EQ(list().Serialize(), "4|2|1|12 15 |" + Placeholders + "\xA7");

    e.SetActiveIn(12, true);
    e.SetActiveIn(15, true);
    e.SetActive(false);
    // With both regions switched on again the field reads NULL and is not left empty, and the
    // entry's own flag is now 0.
    EXPECT_EQ(e.Serialize(), "4|2|0|NULL|" + Placeholders);

    TMapAlea back(&list(), true, -1, -1);
    ASSERT_TRUE(back.UnSerialize("4|2|1|12 15 |" + Placeholders));
    EXPECT_EQ(back.AreaUID, 4);
    EXPECT_EQ(back.TypeUID, 2);
    EXPECT_TRUE(back.Active);
    EXPECT_EQ(back.DisabledRegions.Values(), (std::vector<int32_t>{12, 15}));
    // The name is not part of the text; it comes from the definition of type 2.
    EXPECT_EQ(back.Name, "Mire");
    EXPECT_FALSE(back.IsActiveIn(15));
    EXPECT_TRUE(back.IsActiveIn(13));
    EXPECT_TRUE(problems().empty());
}

TEST_F(MapAleasTest, EmptyListAndUnsetEntries) {
    EXPECT_EQ(list().Serialize(), "NULL");
    list().UnSerialize("NULL");
    EXPECT_EQ(list().Count(), 0);

    // An entry that cannot be written saves as nothing, which reading drops.
    TMapAlea noArea(&list(), false, -1, 1);
    EXPECT_EQ(noArea.Serialize(), "");
    // Area and type are both required: either one at -1 gives an empty text and a log line.
    TMapAlea noType(&list(), false, 3, -1);
    EXPECT_EQ(noType.Serialize(), "");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               plainLine({"TMapAlea.Serialize", "AreaUID is not initialized."}),
                               plainLine({"TMapAlea.Serialize", "TypeUID is not initialized."})}));
}

TEST_F(MapAleasTest, SavedListRoundTripsByteForByte) {
    const std::string saved = readFixture("saved_list.txt");
    list().UnSerialize(saved);
    ASSERT_EQ(list().Count(), 3);
    // A negative area is a valid value here and must not be taken for an unset one.
    EXPECT_EQ(list().Get(2)->AreaUID, -3);
    EXPECT_EQ(list().Get(1)->DisabledRegions.Count(), 0);
    EXPECT_FALSE(list().Get(1)->Active);
    EXPECT_EQ(list().Serialize(), saved);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MapAleasTest, MalformedEntriesAreDroppedOneByOne) {
    world.addEntry(6, 0);  // replaced by what is read
    const std::string saved = readFixture("saved_malformed.txt");
    list().UnSerialize(saved);
    ASSERT_EQ(list().Count(), 2);
    EXPECT_EQ(list().Get(0)->Serialize(), "4|2|1|12 15 |" + Placeholders);
    // Fields that are no numbers read as 0.
    const TMapAlea* lax = list().Get(1);
    EXPECT_EQ(lax->AreaUID, 0);
    EXPECT_EQ(lax->TypeUID, 1);
    EXPECT_FALSE(lax->Active);
    EXPECT_EQ(lax->DisabledRegions.Values(), (std::vector<int32_t>{3, 0, 4}));

    // The | at the end does not open another field, so this text counts as nine and is refused.
    const std::string nine =
        "5|1|1|NULL|MAPlaceholder1|MAPlaceholder2|MAPlaceholder3|MAPlaceholder4|MAPlaceholder5|";
    // One line for each dropped entry, in reading order: a field too few, a type 9 where 2 is the
    // highest, and a text cut off after four fields.
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            plainLine(
                {"TMapAlea.UnSerialize", "Expected count is", "10", "found", "9", "in", nine}),
            logLine(2, {"TMapAleaDefs.Get", "xxxx Index out of range (Index/MaxIndex):", "9", "2"}),
            plainLine({"TMapAlea.UnSerialize", "Expected count is", "10", "found", "4", "in",
                       "2|0|1|NU"})}));
    // Whatever is read back saves again in the same form.
    const std::string again = list().Serialize();
    // Reading replaces the list. The lax entry is now written with its zeros, so from here on
    // saving gives the same text again.
    list().UnSerialize(again);
    EXPECT_EQ(list().Serialize(), again);
}

TEST_F(MapAleasTest, FindExistsRemove) {
    world.addEntry(1, 0);
    world.addEntry(2, 1);
    // Shares its area with the first entry and its type with the second, so a search that compared
    // one of the two would find the wrong entry.
    TMapAlea& third = world.addEntry(1, 1);
    EXPECT_TRUE(list().Exists(1, 1));
    EXPECT_FALSE(list().Exists(2, 0));
    EXPECT_EQ(list().Find(1, 1), &third);
    EXPECT_EQ(list().Find(3, 0), nullptr);
    EXPECT_TRUE(list().Remove(2, 1));
    EXPECT_FALSE(list().Remove(2, 1));
    ASSERT_EQ(list().Count(), 2);
    // The later entry moves up to index 1 but is still the same object, so a pointer to it
    // outlives the removal of another.
    EXPECT_EQ(list().Get(1), &third);

    // As with the definitions, a bad index is logged and gives entry 0.
    EXPECT_EQ(list().Get(5), list().Get(0));
    EXPECT_EQ(
        log.lines().back(),
        logLine(3, {"TMapAleas.Get", "MapAleas Index out of range (Index/MaxIndex):", "5", "1"}));
}

TEST_F(MapAleasTest, OwnFactionAndOwner) {
    world.addFaction("KSH");
    TFaction* ves = world.addFaction("VES");
    // Set on the definitions, since an entry takes its faction from its type.
    GameDB().MapAleaDefs->Get(2)->Effect_OwnFaction = "VES";
    GameDB().MapAleaDefs->Get(1)->Effect_OwnFaction = "GONE";
    EXPECT_EQ(world.addEntry(0, 2).GetOwnFaction(), ves);
    // A tag that matches no faction gives null, just as for type 0, where no tag was set, and
    // neither is logged as a problem.
    EXPECT_EQ(world.addEntry(0, 1).GetOwnFaction(), nullptr);
    EXPECT_EQ(world.addEntry(0, 0).GetOwnFaction(), nullptr);
    EXPECT_TRUE(problems().empty());

    // A list without a game can still be built, but its constructor logs the missing owner.
    TMapAleas orphan(nullptr);
    EXPECT_EQ(log.lines().back(), logLine(3, {"TMapAleas.Create", "Owner is not TGameSim"}));
}
