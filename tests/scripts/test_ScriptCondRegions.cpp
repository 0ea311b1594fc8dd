// The region conditions and the structure search they share with the
// structure counts.
#include <gtest/gtest.h>

#include "gamedb/UStrucDef.h"
#include "scripts/ScriptHarness.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

class RegionCondWorld : public ScriptWorld {
protected:
    // The UIDs of the demo's structure definitions that the search of the
    // line's parameters matches.
    std::vector<int32_t> matching(const std::string& paramText) {
        const TScriptEngine::TStrucSearch s =
            engine().ReadStrucSearch(SplitScriptParams(paramText));
        std::vector<int32_t> out;
        for (int32_t i = 0; i < StrucDefs().Count(); ++i)
            if (s.Matches(StrucDefs().At(i))) out.push_back(StrucDefs().At(i)->UID);
        return out;
    }
};

}  // namespace

TEST_F(RegionCondWorld, StructureSearchReadsTheLastWordOfTheOrderAndItsValue) {
    ASSERT_TRUE(loaded);
    ASSERT_EQ(StrucDefs().Count(), 11);
    using V = std::vector<int32_t>;
    const struct {
        const char* params;
        V uids;
    } cases[] = {
        {"12;FACALL", V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // no search word: any
        {"12;FACALL;STRUCKIND 2", V{2}},                     // cities
        {"12;FACALL;StrucKind", V{0}},                       // no value: kind 0, harbours
        {"12;FACALL;STRUCKIND x", V{0}},                     // no number: 0
        {"12;FACALL;STRUCDEF 7", V{7}},
        {"12;FACALL;STRUCSUB 1", V{4, 5, 6}},
        {"12;FACALL;STRUCFAM 104", V{8, 10}},
        {"12;FACALL;STRUCATR *colextractres*", V{10}},  // an entry's first word, any case
        {"12;FACALL;STRUCATR 25", V{}},                 // a later word is no name
        // Two words: the later in the order decides, wherever it stands.
        {"12;STRUCFAM 100;STRUCKIND 2", V{0}},
        {"STRUCDEF 3;STRUCKIND 1", V{3}},
    };
    for (const auto& c : cases) EXPECT_EQ(matching(c.params), c.uids) << c.params;
    // The words of the search read stay in the engine's word list.
    engine().ReadStrucSearch(SplitScriptParams("1;STRUCATR *Harbour* extra"));
    EXPECT_EQ(engine().Word(1), "*Harbour*");
    EXPECT_EQ(engine().Word(2), "extra");
    // A structure without a definition is found only by the search for any.
    EXPECT_TRUE(engine().ReadStrucSearch(SplitScriptParams("1")).Matches(nullptr));
    EXPECT_FALSE(engine().ReadStrucSearch(SplitScriptParams("STRUCKIND 0")).Matches(nullptr));
}
