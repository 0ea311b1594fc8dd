#include <gtest/gtest.h>

#include <string>

#include "foundation/UProfiler.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// An indicator anchor slot outside -1..32 would index past the 34 stacking
// counters of a region: it is refused where the option is read, logged
// once, and reads as -1 (no stacking). Other integer options keep any
// value.
TEST(SettingSlots, OutOfRangeSlotsAreRefusedWhenRead) {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    struct Case {
        const char* key;
        const char* value;
        int32_t stored;
        bool logged;
    };
    const Case cases[] = {
        {"riSiege", "40", -1, true},   {"riSiege", "32", 32, false},
        {"riHarbor", "-1", -1, false}, {"riRD", "-2", -1, true},
        {"riMiniFlag", "0", 0, false}, {"inoIsWeakStack", "40", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        log.clear();
        const TSettingKey* row = FindSettingKey(c.key);
        ASSERT_NE(row, nullptr);
        USettings::ApplySettingValue(*row, c.value, Settings());
        EXPECT_EQ(USettings::SettingValueText(*row, Settings()), std::to_string(c.stored));
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
        if (c.logged && !log.lines().empty())
            EXPECT_NE(log.lines()[0].find("indicator slot out of range -1..32"), std::string::npos)
                << log.lines()[0];
    }
}

}  // namespace
