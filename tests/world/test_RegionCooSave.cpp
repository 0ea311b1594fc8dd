// The region coordinate save of the sprite editor: the key "Coo" n of the
// region's own file, never another region's.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "world/UMap.h"

namespace {

using worldtest::RegionSpec;

class RegionCooSave : public worldtest::WorldTest {};

// A found file gets its "Coo" line replaced, every other line kept; a
// region whose files are gone is not written into the only other file
// that "<uid>*.rgn" matches (region 10's for region 1), and says so.
TEST_F(RegionCooSave, WritesOnlyTheRegionsOwnFile) {
    std::vector<RegionSpec> specs;
    for (int32_t r = 0; r <= 10; ++r)
        specs.push_back({r, "R" + std::to_string(r), 0, 100 * r, 0, {}, {}});
    const std::string folder = writeMap("Regions", specs);
    TRegionDefs& map = CreateRegionDefs(folder);
    ASSERT_EQ(map.Count(), 11);

    const std::string file0 = folder + "/0R0.rgn";
    const std::string before = read(file0);
    ASSERT_TRUE(map.SaveCoo(0, 0, 321, 654));
    const std::string after = read(file0);
    // The "Coo0" line holds the new place; every other line is kept.
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        size_t from = 0;
        for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
            out.push_back(text.substr(from, at - from));
        return out;
    };
    const std::vector<std::string> was = lines(before), now = lines(after);
    ASSERT_EQ(was.size(), now.size()) << after;
    for (size_t i = 0; i < was.size(); ++i) {
        if (was[i].rfind("Coo0", 0) == 0)
            EXPECT_NE(now[i].find("321|654|0"), std::string::npos) << now[i];
        else
            EXPECT_EQ(now[i], was[i]);
    }

    // A name that holds folder steps leads no write out of the folder: the
    // region's own file, found by its number, is written.
    std::filesystem::create_directories(folder + "/2x");
    tmp.write("Outside.rgn", "Coo0 = 1|1|0\r\n");
    map.At(2)->Name = "x/../../Outside";
    ASSERT_TRUE(map.SaveCoo(2, 0, 7, 8));
    EXPECT_EQ(read(tmp / "Outside.rgn"), "Coo0 = 1|1|0\r\n");
    EXPECT_NE(read(folder + "/2R2.rgn").find("7|8|0"), std::string::npos);

    std::remove((folder + "/1R1.rgn").c_str());
    const std::string tenBefore = read(folder + "/10R10.rgn");
    EXPECT_FALSE(map.SaveCoo(1, 0, 5, 5));
    EXPECT_EQ(read(folder + "/10R10.rgn"), tenBefore);
}

}  // namespace
