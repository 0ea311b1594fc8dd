// Which unit definitions the recruitment panel lists under its kind and
// nationality filters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/UGameSim.h"
#include "game/UGameSimRecruit.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// Builds small unit definitions from hand-made models and checks which of them the recruitment
// filters let through. The helpers register models first, then units that refer to them by UID,
// and the tests pass those UIDs on. Most tests put one definition at a time to the kind filter;
// the last runs a whole offered list through kind and nation together and compares the serialized
// result.
struct RecruitFilter : ::testing::Test {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    TGameSim game;

    // A model; kind 2 is a ship, domain 1 air.
    int32_t model(int32_t subType, int32_t kind = 0, int32_t domain = 0, int32_t moveRatio = 100,
                  bool support = false) {
        auto m = std::make_unique<TModel>();
        // The UID is the count before the add, so it equals the position the model is about to
        // take.
        m->UID = Models().Count();
        m->SubType = subType;
        m->Kind = kind;
        m->Domain = domain;
        m->MoveRatio = moveRatio;
        m->IsSupport = support;
        // Copied out now because the move below leaves m null.
        const int32_t uid = m->UID;
        Models().Add(std::move(m));
        return uid;
    }
    int32_t unit(std::vector<int32_t> models, int32_t cmdCost = 1,
                 const std::string& nation = "KE") {
        auto d = std::make_unique<TUnitDef>();
        d->UID = UnitDefs().Count();
        d->CmdCost = cmdCost;
        d->NationTag = nation;
        // Each model is entered with a count of 1, in the order given, so a test can put the
        // deciding model second.
        for (int32_t m : models) d->ModelCounts.Add(m, 1);
        const int32_t uid = d->UID;
        UnitDefs().Add(std::move(d));
        return uid;
    }
    bool passes(int32_t uid, int32_t filter) {
        return PassRecruitKindFilter(*UnitDefs().At(uid), filter);
    }
};

TEST_F(RecruitFilter, KindFilters) {
    const int32_t foot = model(0), horse = model(3), gun = model(4, 0, 0, 100, true);
    const int32_t wagon = model(5, 0, 0, 100, true), ship = model(0, 2, 2);
    const int32_t fort = model(0, 0, 0, 35), balloon = model(5, 0, 1, 100, true);
    const int32_t infantry = unit({foot}), mixed = unit({gun, horse}), artillery = unit({gun});
    const int32_t train = unit({wagon}), fleet = unit({ship}), bastion = unit({fort});
    const int32_t spotter = unit({wagon, balloon});
    // Costs 1, 3 and 4 land in filters 4, 3 and 2. The units above use the default cost of 1,
    // which is why filter 4 lists eight of the ten.
    const int32_t brigade = unit({foot}, 1), division = unit({foot}, 3), corps = unit({foot}, 4);
    struct Case {
        int32_t filter;
        std::vector<int32_t> passing;
    };
    const std::vector<int32_t> all = {infantry, mixed,   artillery, train,    fleet,
                                      bastion,  spotter, brigade,   division, corps};
    const Case cases[] = {
        {1, all},
        {2, {corps}},
        {3, {division}},
        {4, {infantry, mixed, artillery, train, fleet, bastion, spotter, brigade}},
        {5, {infantry, fleet, bastion, brigade, division, corps}},
        {6, {mixed}},  // the second model counts for cavalry
        {7, {mixed, artillery}},
        {8, {train, spotter}},  // support only, no guns, not a ship
        {9, {fleet}},
        {10, {bastion}},
        {11, {spotter}},
        {0, {}},
        {12, {}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> seen;
        // Walking the units in their listed order makes the vector comparison below depend on
        // order, so each expected row must follow it too.
        for (int32_t uid : all)
            if (passes(uid, c.filter)) seen.push_back(uid);
        EXPECT_EQ(seen, c.passing) << "filter " << c.filter;
    }
}

TEST_F(RecruitFilter, CommandSizesFollowTheSettings) {
    const int32_t foot = model(0);
    const int32_t three = unit({foot}, 3);
    // With the medium bound raised to 4, a unit of cost 3 drops from filter 3 to filter 4.
    Settings().cmdMediumUnit = 4;
    Settings().cmdLargeUnit = 6;
    EXPECT_TRUE(passes(three, 4));
    EXPECT_FALSE(passes(three, 3));
}

TEST_F(RecruitFilter, AUnitWithoutModelsPassesOnlyTheModelFreeFilters) {
    // It has the default cost of 1, so it still counts as a small command under filter 4.
    const int32_t empty = unit({});
    for (int32_t filter : {1, 4}) EXPECT_TRUE(passes(empty, filter)) << filter;
    for (int32_t filter = 5; filter <= 11; ++filter) EXPECT_FALSE(passes(empty, filter)) << filter;
}

TEST_F(RecruitFilter, TheListKeepsOrderCountsAndTheChosenNation) {
    const int32_t foot = model(0), horse = model(3);
    const int32_t a = unit({foot}, 1, "KE"), b = unit({horse}, 1, "VA"), c = unit({foot}, 1, "VA");
    // Offered as c, a, b, which is not the order of creation, so a result sorted by UID would
    // fail.
    TDoubleList offered;
    offered.Add(c, 999);
    offered.Add(a, 2);
    offered.Add(b, 5);
    offered.Add(77, 1);  // no such definition
    // The nation filter is an index into these tags: 0 lifts the restriction, 2 keeps only VA, and
    // 3 is one past the end.
    RecruitPanel().RecruitNationTags = {"ALL", "KE", "VA"};
    struct Case {
        int32_t kind, nation;
        std::string expected;
    };
    // Expected text is UID and count pairs, each followed by a bar, and an empty list reads NULL.
    // Kind 6 with nation 1 is empty because the only horse unit, b, belongs to VA.
    const Case cases[] = {
        {1, 0, std::to_string(c) + "|999|" + std::to_string(a) + "|2|" + std::to_string(b) + "|5|"},
        {5, 0, std::to_string(c) + "|999|" + std::to_string(a) + "|2|"},
        {1, 2, std::to_string(c) + "|999|" + std::to_string(b) + "|5|"},
        {6, 1, "NULL"},
        {1, 3, "NULL"},  // an index past the tags lets nothing through
    };
    TDoubleList out;
    // A leftover entry, and the list is reused between cases, so each call has to replace the old
    // contents instead of appending.
    out.Add(1, 1);
    for (const Case& k : cases) {
        game.RecruitKindFilter = k.kind;
        game.RecruitNationFilter = k.nation;
        FilterRecruitList(game, offered, &out);
        EXPECT_EQ(out.Serialize(), k.expected) << k.kind << "/" << k.nation;
    }
    FilterRecruitList(game, offered, nullptr);  // no out list: nothing
}

}  // namespace
