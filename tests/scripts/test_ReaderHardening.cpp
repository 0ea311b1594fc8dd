// Inputs found by fuzzing the game database's readers, each kept as a
// fixture under tests/fixtures and checked here.
#include <string>

#include "gamedb/GameDbTest.h"
#include "scripts/HazardWorld.h"
#include "platform/Files.h"

namespace {

class ReaderHardening : public gamedbtest::GameDbTest {};

// The saved text of the active hazards was read field by field from the
// start of the text for every entry: 200 KB of entries took minutes. The
// text is now split once; what is read, and what is logged, stays.
TEST_F(ReaderHardening, SavedHazardListOfManyEntriesReadsInOnePass) {
    hazardtest::HazardWorld world;
    world.addDef("Fever");
    world.addDef("Squall");
    std::string unit;
    ASSERT_TRUE(plat::readFile(orbtest::fixture("hazards/saved_repeat_unit.txt"), unit));
    // One entry that reads, one that does not; 20,000 times over.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += unit;
    TMapAleas& list = *world.game.MapAleas;
    list.UnSerialize(text);
    EXPECT_EQ(list.Count(), 20000);
    EXPECT_EQ(list.Get(19999)->Name, "Squall");
    size_t dropped = 0;
    for (const std::string& line : log.lines())
        if (line.find("TMapAlea.UnSerialize Expected count is 10 found 2 in short|entry|") !=
            std::string::npos)
            ++dropped;
    EXPECT_EQ(dropped, 20000u);

    // A run of separators counts as one field; a closing one opens none.
    log.clear();
    list.UnSerialize(unit + "\xA7\xA7" + unit);
    EXPECT_EQ(list.Count(), 2);
    // 6 fields counted, 4 runs: the last two fields are empty, each logged.
    size_t empty = 0;
    for (const std::string& line : log.lines())
        if (line.find("Expected count is 10 found 0 in") != std::string::npos) ++empty;
    EXPECT_EQ(empty, 2u);
}

}  // namespace
