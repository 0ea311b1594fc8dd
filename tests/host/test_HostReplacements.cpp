// Replacements: the pools pay element by element, immobile groups need a
// deeper pool, a faction without pools is passed over, and only a region
// whose owner is a friend with a structure serving the group's kind at its
// replacement level lets them through.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "world/UStructures.h"

namespace hostreplacements {
namespace {

using forcestest::demo;
using forcestest::ForcesWorld;
using forcestest::Keshan;
using forcestest::Orvali;
using forcestest::Tamrik;

constexpr int32_t ReplacedArchers = 5, Lancers = 6;
constexpr int32_t Harbour = 0, Depot = 3;  // demo structures

class HostReplacements : public ForcesWorld {
protected:
    HostReplacements() {
        CreateStrucDefs(demo("GameData/Structures"));
        StrucDefs().Get(Depot)->RplMinLevel = 2;
        StrucDefs().Get(Harbour)->RplMinLevel = 1;
        StrucDefs().Get(Harbour)->RecovKind = 2;
        Settings().rulDiplomacyMode = 1;
        host = std::make_unique<THost>(&game());
        const TModel* m = Models().Get(ReplacedArchers);
        family = m->NationTag.empty() ? "CMN" : m->NationTag;
        cls = m->Family;
        Models().Get(ReplacedArchers)->RplUsage = 2;
    }
    ~HostReplacements() override { GameDB().StrucDefs.reset(); }
    // A finished structure of the faction in the region.
    void structure(int32_t owner, int32_t region, int32_t def, int32_t level) {
        TRegion* r = faction(owner)->Regions.Fetch(region, true);
        TStructureStruc rec = InitStructureStruc(def, owner);
        rec.Level = level;
        auto s = TStructure::Create(&r->Structures, rec);
        TStructure* raw = s.get();
        ASSERT_TRUE(r->AddStructure(s));
        raw->SetActive(true);
        game().CalcRegionCommons(16);
    }
    // A unit two archers short in a group of the posture.
    TUnit* depleted(int32_t posture, bool fixed, int32_t region = 1) {
        TGroup* g = group(Keshan, region);
        g->Posture = posture;
        TUnit* u = unitOf(g, {ReplacedArchers, ReplacedArchers, Lancers, Lancers});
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
    structure(Keshan, 1, Depot, 2);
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

TEST_F(HostReplacements, OnlyAFriendlyOwnersStructureOfTheKindAtItsLevelLetsThemThrough) {
    // Each row's region holds the depot of the row's owner; the faction has
    // pools to spare and its passive unit misses two archers. Archers and
    // lancers count as line troops here: light troops are served anywhere.
    struct Row {
        const char* what;
        int32_t owner;  // -1: no structure, nobody holds the region
        int32_t def, level;
        bool served;
    };
    const Row rows[] = {
        {"a region nobody owns", -1, Depot, 0, false},
        {"its own depot at the replacement level", Keshan, Depot, 2, true},
        {"its own depot below that level", Keshan, Depot, 1, false},
        {"a friend's depot", Orvali, Depot, 2, true},
        {"an enemy's depot", Tamrik, Depot, 2, false},
        {"a structure that serves fleets only", Keshan, Harbour, 3, false},
    };
    Models().Get(ReplacedArchers)->SubType = 0;
    Models().Get(Lancers)->SubType = 0;
    game().PlayerFaction = faction(Keshan);  // its structures name faction 0
    faction(Keshan)->AlterRelationshipWithFaction(faction(Orvali), 50, false);
    faction(Keshan)->AlterRelationshipWithFaction(faction(Tamrik), -50, false);
    int32_t region = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ++region;
        if (row.owner >= 0) structure(row.owner, region, row.def, row.level);
        TFaction* k = faction(Keshan);
        while (k->GroupCount() > 0) {
            TGroup* gone = k->GetGroup(0);
            k->KillGroup(gone, false);
        }
        k->SetRemplNumber(family, cls, true, 10);
        TUnit* u = depleted(2, false, region);
        ASSERT_TRUE(host->CheckReplacements());
        EXPECT_EQ(u->Count(), row.served ? 5 : 4);
    }
}

}  // namespace hostreplacements
