// Leaders put up for promotion (special order 26): a commander who can be
// promoted, when the rank above would not cost him more than 3 points of
// his ratings, when no rank above is modelled, or when his stack is over
// command; never a stack without a commander or one who cannot be.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/AIMoveWorld.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UModel.h"

using namespace forcestest;

namespace {

class AIPromotion : public aitest::AIMoveWorld {
protected:
    AIPromotion() {
        TModel& captain = *Models().Get(scout);
        captain.Strategic = captain.Offensive = captain.Defensive = 3;
        auto m = std::make_unique<TModel>();
        m->UID = Models().Count();
        m->Name = "Marshal";
        m->Family = captain.Family;
        m->Kind = captain.Kind;
        m->LeaderRank = 2;
        m->Hits = 1;
        marshal = m->UID;
        Models().Add(std::move(m));
    }
    // A stack led by a captain whose next rank rates `rating` in all.
    TGroup* ledStack(int32_t rating) {
        TModel& up = *Models().Get(marshal);
        up.Strategic = rating;
        up.Offensive = up.Defensive = 0;
        TGroup* g = foot(0, 1, "Led");
        addUnit(g, scout);
        return g;
    }
    int32_t marshal = -1;
};

}  // namespace

TEST_F(AIPromotion, WhoIsPutUpForPromotion) {
    struct Case {
        const char* what;
        bool led, upgrade, promotable;
        int32_t rating;
        bool ordered;
    };
    const Case cases[] = {
        {"no commander", false, true, true, 9, false},
        {"the next rank rates as well", true, true, true, 9, true},
        {"the next rank rates 3 less", true, true, true, 6, true},
        {"the next rank rates 4 less", true, true, true, 5, false},
        {"a leader who cannot be promoted", true, true, false, 9, false},
        {"no rank above modelled (generic promotions)", true, false, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TModel& captain = *Models().Get(scout);
        captain.TechUpg = c.upgrade ? marshal : -1;
        Settings().rulGenericPromotions = !c.upgrade;
        captain.GenPromotable = c.upgrade ? 0 : 3;
        TGroup* g = c.led ? ledStack(c.rating) : foot(0, 1, "Unled");
        if (c.led) {
            TSubUnit* leader = g->GetLeader();
            ASSERT_NE(leader, nullptr);
            leader->Promotable = c.promotable ? 1 : 0;
            ASSERT_EQ(leader->CanBePromoted(), c.promotable);
        }
        ASSERT_TRUE(ai().PromoteLeaders(*keshan()));
        EXPECT_EQ(g->HasSpecOrder(26), c.ordered);
        keshan()->KillGroup(g, false);
    }
}
