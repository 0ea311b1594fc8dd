// Automatic garrison rules: replacement, look-up order and the empty list.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"

using namespace forcestest;

namespace {

class FactionGarrisons : public ForcesWorld {
protected:
    void SetUp() override {
        auto a = std::make_unique<TArea>();
        a->UID = 7;
        a->Add(3);
        Areas().Add(std::move(a));
    }
    struct Found {
        bool ok;
        int32_t unit, chance;
    };
    Found rule(const TFaction* f, int32_t region, int32_t family, bool exact) {
        Found r{};
        r.ok = f->GetGarrisonRule(region, family, exact, r.unit, r.chance);
        return r;
    }
};

}  // namespace

TEST_F(FactionGarrisons, ARuleOfTheSameAreaAndFamilyIsReplacedAtTheEnd) {
    TFaction* f = faction(Tamrik);
    EXPECT_EQ(f->GetGarrisonRuleCount(), 0);
    f->AddGarrisonsInfos(7, 2, 40, 8);
    f->AddGarrisonsInfos(-1, -1, 10, 9);
    f->AddGarrisonsInfos(7, 2, 60, 7);
    EXPECT_EQ(f->GetGarrisonRuleCount(), 2);
    EXPECT_EQ(f->GetText(ftGarrisonRules),
              "-1|-1|9|10|Gar1|Gar2|Gar3|Gar4&7|2|7|60|Gar1|Gar2|Gar3|Gar4&");
    f->ClearGarrisonRules();
    EXPECT_EQ(f->GetGarrisonRuleCount(), 0);
    EXPECT_FALSE(rule(f, 3, 2, false).ok);  // nothing read from an emptied list
}

TEST_F(FactionGarrisons, LookUpsByAreaFamilyAndExactness) {
    TFaction* f = faction(Tamrik);
    f->AddGarrisonsInfos(-1, -1, 10, 9);
    f->AddGarrisonsInfos(7, 2, 60, 7);
    struct Case {
        int32_t region, family;
        bool exact, ok;
        int32_t unit, chance;
    } cases[] = {
        {3, 2, true, true, 7, 60},   // the area lists region 3
        {4, 2, true, false, -1, 0},  // region 4 is in no area; "any" is not exact
        {4, 2, false, true, 9, 10},  // the rule for anywhere, second look-up
        {3, 2, false, true, 9, 10},  // the first applicable entry wins
        {3, 5, true, false, -1, 0},
    };
    for (const auto& c : cases) {
        const Found r = rule(f, c.region, c.family, c.exact);
        EXPECT_EQ(r.ok, c.ok) << c.region << " " << c.family;
        EXPECT_EQ(r.unit, c.unit) << c.region << " " << c.family;
        EXPECT_EQ(r.chance, c.chance) << c.region << " " << c.family;
    }
    // A chance that is not a number reads as 0.
    f->SetText(ftGarrisonRules, "7|3|8|often|Gar1|Gar2|Gar3|Gar4&");
    EXPECT_EQ(rule(f, 3, 3, true).unit, 8);
    EXPECT_EQ(rule(f, 3, 3, true).chance, 0);
}
