// A faction's religions on the demo game: its national religions are the
// main faiths of its homeland, and every other faith of the module is one
// of its other religions, whether a region holds it or not.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UReligions.h"
#include "host/DemoHostGame.h"

namespace {

TEST(FactionReligions, NationalAndOtherReligionsSplitEveryReligionOfTheModule) {
    orbtest::DemoHostGame demo;
    const TReligions& religions = *GameDB().Religions;
    ASSERT_GT(religions.Count(), 1);
    for (const char* tag : {"KSH", "TAM"}) {
        TFaction* f = demo.game().FindFactionByTag(tag);
        ASSERT_TRUE(f) << tag;
        f->CalcNationalReligions();
        f->CalcOtherReligions();
        f->CalcOtherReligions();  // adds nothing twice
        EXPECT_EQ(f->NationalReligions.Count() + f->OtherReligions.Count(), religions.Count())
            << tag;
        for (int32_t i = 0; i < religions.Count(); ++i) {
            const int32_t uid = religions.At(i)->UID;
            EXPECT_NE(f->NationalReligions.IndexOf(uid) >= 0, f->OtherReligions.IndexOf(uid) >= 0)
                << tag << " religion " << uid;
        }
    }
}

}  // namespace
