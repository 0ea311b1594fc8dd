#include <gtest/gtest.h>

#include <string>

#include "foundation/UProfiler.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// An indicator anchor slot outside -1..32 would index past the 34 stacking
// counters of a region: it is refused where the option is read, logged
// once, and reads as -1 (no stacking). A city style encoding other than
// the template table is refused the same way and reads 0. Other integer
// options keep any value.
TEST(SettingSlots, OutOfRangeSlotsAreRefusedWhenRead) {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    struct Case {
        const char* key;
        const char* value;
        int32_t stored;
        const char* logged;  // the refusal's words, or nothing
    };
    const char* slot = "indicator slot out of range -1..32";
    const char* encode = "only the template table (0) is drawn";
    const Case cases[] = {
        {"riSiege", "40", -1, slot},
        {"riSiege", "32", 32, nullptr},
        {"riHarbor", "-1", -1, nullptr},
        {"riRD", "-2", -1, slot},
        {"riMiniFlag", "0", 0, nullptr},
        {"inoIsWeakStack", "40", 40, nullptr},
        {"inoCSE_CityStyleEncode", "1", 0, encode},
        {"inoCSE_CityStyleEncode", "0", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        log.clear();
        const TSettingKey* row = FindSettingKey(c.key);
        ASSERT_NE(row, nullptr);
        USettings::ApplySettingValue(*row, c.value, Settings());
        EXPECT_EQ(USettings::SettingValueText(*row, Settings()), std::to_string(c.stored));
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
        if (c.logged && !log.lines().empty()) {
            EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        }
    }
}

}  // namespace
