// Replacements: the pools pay element by element, immobile groups need a
// deeper pool, and a faction without pools is passed over.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "gamedb/UGameDB.h"
#include "host/UHost.h"

namespace hostreplacements {
namespace {

using forcestest::ForcesWorld;
using forcestest::Keshan;

constexpr int32_t Archers = 5, Lancers = 6;

class HostReplacements : public ForcesWorld {
protected:
    HostReplacements() {
        host = std::make_unique<THost>(&game());
        const TModel* m = Models().Get(Archers);
        family = m->NationTag.empty() ? "CMN" : m->NationTag;
        cls = m->Family;
        Models().Get(Archers)->RplUsage = 2;
    }
    // A unit two archers short in a group of the posture.
    TUnit* depleted(int32_t posture, bool fixed) {
        TGroup* g = group(Keshan, 1);
        g->Posture = posture;
        TUnit* u = unitOf(g, {Archers, Archers, Lancers, Lancers});
        if (fixed) u->Fixing = 1;
        g->Update(4);
        game().CalcRegionCommons(16);
        return u;
    }
    std::unique_ptr<THost> host;
    std::string family;
    int32_t cls = 0;
};

}  // namespace

TEST_F(HostReplacements, PoolsPayEachElementAndImmobileGroupsNeedSix) {
    struct Row {
        const char* what;
        int32_t posture;
        bool fixed;
        int32_t pool, elements, left;
    };
    const Row rows[] = {
        {"a pool covering one element gives one", 2, false, 3, 5, 1},
        {"a deep pool fills the unit", 1, false, 10, 6, 6},
        {"an immobile group with five points gets nothing", 0, true, 5, 4, 5},
        {"an immobile group with six points is served", 0, true, 6, 6, 2},
        {"a pool below the cost gives nothing", 2, false, 1, 4, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TFaction* k = faction(Keshan);
        while (k->GroupCount() > 0) {
            TGroup* g = k->GetGroup(0);
            k->KillGroup(g, false);
        }
        k->FM_SetFacModValue(195, -1, 9);  // up to ten elements a unit
        k->SetRemplNumber(family, cls, true, row.pool);
        TUnit* u = depleted(row.posture, row.fixed);
        ASSERT_TRUE(host->CheckReplacements());
        EXPECT_EQ(u->Count(), row.elements);
        EXPECT_EQ(k->GetRemplNumber(family, cls, true), row.left);
    }
}

}  // namespace hostreplacements
