// The advanced demo game holds a stack or a record of each shape the stack
// panel's commands, the special orders' hints and the ledger's option pages
// act on, so that a player (and the tests) meet each of them in the demo.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "GameWorld.h"
#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameEvent.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/URegionDef.h"

namespace {

class DemoShapes : public gametest::GameWorld {
protected:
    DemoShapes() {
        plat::TStringList save;
        EXPECT_TRUE(save.LoadFromFile(tmp / "Zyv/Saves/DemoAdvanced/DemoAdvanced.hst"));
        EXPECT_TRUE(load(save));
        keshan = game->FindFactionByTag("KSH");
    }
    bool anyGroup(const std::function<bool(TGroup&)>& shape) const {
        for (int32_t i = 0; i < keshan->GroupCount(); ++i)
            if (shape(*keshan->GetGroup(i))) return true;
        return false;
    }
    bool anyUnit(const std::function<bool(TUnit&)>& shape) const {
        return anyGroup([&](TGroup& g) {
            for (int32_t u = 0; u < g.Count(); ++u)
                if (shape(*g.Get(u))) return true;
            return false;
        });
    }
    static bool allLightTroops(TGroup& g) {
        for (int32_t u = 0; u < g.Count(); ++u)
            if (g.Get(u)->GetSubType() != 1) return false;
        return g.Count() > 0;
    }
    static bool onOpenGround(const TGroup& g) {
        const TRegionDef* def = RegionDefs().At(g.StartSubSpace);
        const TTerrainDef* t = def ? TerrainDefs().Get(def->GetTerrainType()) : nullptr;
        return t && t->GetIsOpenTerrain();
    }
    TFaction* keshan = nullptr;
};

TEST_F(DemoShapes, TheAdvancedDemoHoldsEachShape) {
    ASSERT_NE(keshan, nullptr);
    std::set<int32_t> seniorities;
    anyUnit([&](TUnit& u) {
        for (int32_t e = 0; e < u.Count(); ++e)
            if (u.Get(e)->IsLeader()) seniorities.insert(u.Get(e)->GetSeniority());
        return false;
    });
    const auto apart = [&](int32_t gap) {
        for (int32_t s : seniorities)
            if (seniorities.count(s + gap)) return true;
        return false;
    };
    TByteSet cavalry;
    cavalry.set(3);
    struct Case {
        const char* shape;
        std::function<bool()> held;
    } cases[] = {
        {"two combinable units, the receiver with an HQ element",
         [&] {
             return anyGroup([](TGroup& g) {
                 for (int32_t a = 0; a < g.Count(); ++a)
                     for (int32_t b = 0; b < g.Count(); ++b)
                         if (a != b && g.Get(a)->HasHQSubUnit() && g.Get(a)->CanCombine({g.Get(b)}))
                             return true;
                 return false;
             });
         }},
        {"a formation unit", [&] { return anyUnit([](TUnit& u) { return u.IsFormationUnit(); }); }},
        {"a GHQ unit with a rank-3 leader",
         [&] {
             return anyUnit([](TUnit& u) {
                 return u.IsGHQUnit() && u.HasGHQSubUnit() && u.GetLeaderRank() >= 3;
             });
         }},
        {"leaders whose seniorities differ by 4", [&] { return apart(4); }},
        {"leaders whose seniorities differ by 5", [&] { return apart(5); }},
        {"light troops in broken ground (ambush chance above 0)",
         [&] {
             return anyGroup(
                 [](TGroup& g) { return allLightTroops(g) && g.GetAmbushChance() > 0; });
         }},
        {"light troops in the open",
         [&] {
             return anyGroup([](TGroup& g) {
                 return allLightTroops(g) && onOpenGround(g) && g.GetAmbushChance() == 0;
             });
         }},
        {"a stack half cavalry",
         [&] {
             return anyGroup([&](TGroup& g) {
                 const int32_t riders = g.GetUnitCountBySubTypes(cavalry, false);
                 return g.Count() >= 4 && 2 * riders == g.Count();
             });
         }},
        {"a besieged stack",
         [&] {
             for (int32_t f = 0; f < game->Factions->Count(); ++f) {
                 TFaction* faction = game->Factions->Get(f);
                 for (int32_t i = 0; faction && i < faction->GroupCount(); ++i)
                     if (faction->GetGroup(i)->IsBesieged()) return true;
             }
             return false;
         }},
        {"new recruits", [&] { return anyGroup([](TGroup& g) { return g.IsAllNewRecruits(); }); }},
        // The option pages and a second choice in each exclusive group, the
        // second counter and the second named option.
        {"the ledger's ten pages of the widget set, one of them options",
         [&] {
             const TSettings& s = Settings();
             return s.inoHasORBComponents == 2 && s.ledBookmarkNb == 10 && s.ledForcesList == 0 &&
                    s.ledGameOpt1 == 1 && s.ledGameOptVal1 == 5025 && s.ledObjectives == 2 &&
                    s.ledBackground == 3 && s.ledHistory == 4 && s.ledMilitaryProd == 5 &&
                    s.ledGUIRegionsList == 6 && s.ledGUIDiplomacy == 7 && s.ledWarmap == 8;
         }},
        {"second choices, counters, named options, replacement and area requests",
         [&] {
             for (int32_t uid : {5000, 5001, 5006, 5007, 5008, 5009, 5015, 5016, 5017, 5018, 5020,
                                 5021, 5025, 5026, 5100, 5101, 5102})
                 if (!keshan->HasActorPool({uid})) return false;
             return true;
         }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.held()) << c.shape;
}

}  // namespace

namespace {

// The demo game the main job hosts holds what the stack window shows: one
// stack with a unit that fills the detail window (eight elements), a lone
// leader, a combined unit and a unit still being raised; and a GHQ stack
// with two HQ stacks under it.
class DemoGameShapes : public gametest::GameWorld {
protected:
    DemoGameShapes() {
        plat::TStringList save;
        EXPECT_TRUE(save.LoadFromFile(tmp / "Zyv/Saves/Demo/Demo.hst"));
        EXPECT_TRUE(load(save));
        keshan = game->FindFactionByTag("KSH");
    }
    TGroup* named(const std::string& name) const {
        for (int32_t i = 0; keshan && i < keshan->GroupCount(); ++i)
            if (keshan->GetGroup(i)->GetName() == name) return keshan->GetGroup(i);
        return nullptr;
    }
    TFaction* keshan = nullptr;
};

TEST_F(DemoGameShapes, TheStackWindowsStacksAreInTheDemoGame) {
    TGroup* household = named("Khan's Household");
    ASSERT_NE(household, nullptr);
    ASSERT_EQ(household->Count(), 4);
    const auto held = [&](const std::function<bool(TUnit&)>& shape) {
        int32_t n = 0;
        for (int32_t u = 0; u < household->Count(); ++u) n += shape(*household->Get(u)) ? 1 : 0;
        return n;
    };
    // The detail window lays a unit of eight elements out as a great one.
    EXPECT_EQ(held([](TUnit& u) { return u.Count() == 8 && u.GetCombinedCount() == 0; }), 1);
    EXPECT_EQ(held([](TUnit& u) { return u.IsLoneLeader(); }), 1);
    EXPECT_EQ(held([](TUnit& u) { return u.GetCombinedCount() == 1; }), 1);
    // Between four and five tenths built (the entry's "04").
    EXPECT_EQ(held([](TUnit& u) {
                  return u.IsBuilding() && u.GetBuildPercent() >= 40 && u.GetBuildPercent() < 50;
              }),
              1);

    TGroup* host = named("Khagan's Host");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->IsGHQStack());
    for (const char* wing : {"Left Wing", "Right Wing"}) {
        TGroup* hq = named(wing);
        ASSERT_NE(hq, nullptr) << wing;
        EXPECT_TRUE(hq->IsHQStack()) << wing;
        EXPECT_EQ(hq->GetParentGHQ(), host) << wing;
    }
}

// Kites fly, but a stack of them is a land stack: air is a domain of their
// models, not a kind of stack, so the stack window gives a kite wing the
// land stack's special orders (the naval evasion is for other kinds).
TEST_F(DemoGameShapes, AKiteWingIsALandStackOfTheAirDomain) {
    constexpr int32_t kiteWing = 20, fireKiteWing = 21;
    int32_t wings = 0;
    for (int32_t f = 0; f < game->Factions->Count(); ++f) {
        TFaction* faction = game->Factions->Get(f);
        for (int32_t i = 0; faction && i < faction->GroupCount(); ++i) {
            TGroup* g = faction->GetGroup(i);
            if (g->Count() == 0) continue;
            const int32_t type = g->Get(0)->UnitType;
            if (type != kiteWing && type != fireKiteWing) continue;
            ++wings;
            EXPECT_EQ(g->GetKind(), 0) << g->GetName();
            const TModel* m = g->Get(0)->GetUnitDef()->GetFirstModel();
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->Domain, 1) << g->GetName();
        }
    }
    EXPECT_EQ(wings, 2);
}

}  // namespace

namespace {

// What the diplomacy and crisis windows show on the advanced demo, from
// the player's (Keshan's) chair: a war with a score and something to
// claim, a colony and a people to free from the enemy, a request to
// answer, treaties the player may and may not break, a main ally, and a standoff in effect whose
// planning messages name it.
TEST_F(DemoShapes, TheAdvancedDemoHoldsEachDiplomaticShape) {
    ASSERT_NE(keshan, nullptr);
    TFaction* orv = game->FindFactionByTag("ORV");
    ASSERT_NE(orv, nullptr);
    const auto objects = [&](const std::function<bool(const TDiploObject&)>& shape) {
        int32_t n = 0;
        for (int32_t i = 0; i < game->DiploObjects->GetCount(); ++i)
            n += shape(*game->DiploObjects->Get(i)) ? 1 : 0;
        return n;
    };
    const auto option = [](const TDiploObject& o) {
        return GameDB().DiplomacyDefs ? GameDB().DiplomacyDefs->At(o.OptionUID) : nullptr;
    };
    struct Case {
        const char* shape;
        std::function<bool()> held;
    } cases[] = {
        {"a war with the League whose score favours Keshan",
         [&] {
             const TDiploObject* war = keshan->GetWarObject(orv);
             return war && war->GetWarScore(keshan) > 0;
         }},
        {"a League region Keshan may claim within its score",
         [&] {
             const TDiploObject* war = keshan->GetWarObject(orv);
             TDoubleList regions;
             keshan->GetClaimableRegions(orv, regions);
             for (int32_t i = 0; war && i < regions.Count(); ++i)
                 if (regions.Values.Items(i) <= war->GetWarScore(keshan)) return true;
             return false;
         }},
        {"a colony the League holds",
         [&] {
             std::vector<TIntList> colonies;
             keshan->GetColoniesHeldBy(orv, colonies);
             return !colonies.empty();
         }},
        {"a people the League holds down",
         [&] {
             std::vector<TFaction*> nations;
             keshan->GetLiberableNations(orv, nations);
             return !nations.empty();
         }},
        {"a request awaiting Keshan's answer",
         [&] { return keshan->DiploIncoming && keshan->DiploIncoming->GetCount() > 0; }},
        {"a treaty of Keshan's without a breaking option",
         [&] {
             return objects([&](const TDiploObject& o) {
                        const TDiplomacyDef* d = option(o);
                        return o.State == dsInEffect && d && d->IsAbortedBy < 0 &&
                               (o.GetSender() == keshan || o.GetReceiver() == keshan);
                    }) > 0;
         }},
        {"a treaty of Keshan's with one",
         [&] {
             return objects([&](const TDiploObject& o) {
                        const TDiplomacyDef* d = option(o);
                        return o.State == dsInEffect && d && d->IsAbortedBy >= 0 &&
                               (o.GetSender() == keshan || o.GetReceiver() == keshan);
                    }) > 0;
         }},
        {"a main ally", [&] { return keshan->GetActiveAlly() != nullptr; }},
        {"a standoff Keshan started, with a third party",
         [&] {
             const TDiploObject* c = game->Diplomacy->GetActiveCrisis(keshan);
             return c && c->GetSender() == keshan && c->GetThirdParty(0);
         }},
        {"the standoff's planning message for Keshan",
         [&] {
             for (int32_t i = 0; i < keshan->Events.Count(); ++i)
                 if (keshan->Events.Get(i)->Kind == 220) return true;
             return false;
         }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.held()) << c.shape;
}

}  // namespace

namespace {

// A vassal is kept by the game file: the minor's satellite flag (what the
// "SetSatellite" command sets) is written with its block and read back, so
// a loaded game still knows Vessera is subdued and under whom.
TEST_F(DemoShapes, ASubduedMinorStaysSubduedThroughTheGameFile) {
    ASSERT_NE(keshan, nullptr);
    TFaction* vessera = game->FindFactionByTag("VES");
    ASSERT_NE(vessera, nullptr);
    ASSERT_EQ(vessera->GetKind(), 1);
    EXPECT_FALSE(vessera->IsSubduedMinor());
    vessera->SetInt(fiSatellite, 1);
    ASSERT_TRUE(vessera->IsSubduedMinor());
    const std::string text = save();
    plat::TStringList lines;
    lines.SetText(text);
    ASSERT_TRUE(load(lines));
    vessera = game->FindFactionByTag("VES");
    ASSERT_NE(vessera, nullptr);
    EXPECT_TRUE(vessera->IsSubduedMinor());
    EXPECT_EQ(vessera->GetOverlord(), game->FindFactionByTag("KSH"));
    // And a minor set free again is saved free.
    vessera->SetInt(fiSatellite, 0);
    lines.SetText(save());
    ASSERT_TRUE(load(lines));
    EXPECT_FALSE(game->FindFactionByTag("VES")->IsSubduedMinor());
}

}  // namespace
