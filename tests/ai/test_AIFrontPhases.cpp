// The late land phases of a theater: holding positions and reinforcing
// the fronts, local opportunities, superior groups against the strongest
// enemies, concentration and land resupply.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ai/AIMoveWorld.h"
#include "gamedb/UAgendaDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using namespace aitest;
using forcestest::Orvali;

namespace {

constexpr int32_t DepotStructure = 3;

// Keshan's theater is the land road 0..4; Orvali, at war with it, owns 3
// and 4. Every terrain is neutral to fire.
class AIFrontPhases : public AIMoveWorld {
protected:
    AIFrontPhases() {
        for (int32_t t = 0; t < TerrainDefs().Count(); ++t) {
            for (auto& weather : TerrainDefs().Get(t)->ATKFire) weather.fill(100);
            for (auto& weather : TerrainDefs().Get(t)->DefFire) weather.fill(100);
        }
        Models().Get(quick)->OffFire = 100;
        Models().Get(quick)->DefFire = 100;
        GameDB().AgendaDefs =
            std::make_unique<TAgendaDefs>(forcestest::demo("GameData/AI/Agendas"));
        orvali = faction(Orvali);
        for (int32_t r : {0, 1, 2, 3, 4}) {
            theater.Add(r);
            theater.CoreRegions.Add(r);
        }
        theater.OwnPowLand = theater.OwnPowLandCore = 1;
        for (int32_t r : {3, 4}) game().RegionCmns->Get(r)->Owner = orvali;
        for (int32_t r : {0, 1, 2}) game().RegionCmns->Get(r)->Owner = keshan();
        game().Turn = 10;
        ai().IsAtPeace = ai().IsAtFullPeace = false;
        log.clear();
    }
    TRegion& record(int32_t region) { return *keshan()->Regions.Fetch(region, true); }
    TGroup* enemy(int32_t region, int32_t units) {
        TGroup* g = group(Orvali, region, "Raiders");
        for (int32_t i = 0; i < units; ++i) addUnit(g, quick);
        return g;
    }
    static const TAIAgenda* agendaOf(const TGroup* g, int32_t goal) {
        for (int32_t i = 0; g && i < g->Agendas.Count(); ++i)
            if (g->Agendas.Items(i)->Goal == goal) return g->Agendas.Items(i);
        return nullptr;
    }
    bool logged(const std::string& start) const {
        const auto lines = aiText();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
    TFaction* orvali = nullptr;
    TArea theater;
};

// A group holds where the local ratio is at most 2.00, with a weight that
// follows the ratio (0.37 gives 37, never above 100); what it holds is
// booked as the region's garrison.
TEST_F(AIFrontPhases, KeepPositionFollowsTheLocalRatio) {
    struct Case {
        double ratio;
        int32_t weight;  // -1: no agenda
    };
    const Case cases[] = {{2.00, 100}, {2.01, -1}, {0.37, 37}, {1.0, 100}};
    TGroup* g = foot(2);
    // Well dug in: a low ratio without a fort does not stop it.
    g->Trench = 4;
    const int32_t power = g->GetPower();
    ASSERT_GT(power, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        g->Agendas.Clear();
        record(2).AI() = {};
        record(2).AI().LocalRatio = c.ratio;
        ASSERT_TRUE(ai().KeepPosition(*keshan(), theater));
        const TAIAgenda* a = agendaOf(g, agKeepPosition);
        if (c.weight < 0) {
            EXPECT_EQ(a, nullptr);
            EXPECT_EQ(record(2).AIValues().AIGarrisonVal, 0);
            continue;
        }
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Weight, c.weight);
        EXPECT_EQ(a->Lock, 50);
        EXPECT_EQ(a->Posture, 1);
        EXPECT_EQ(a->TargetRegion, 2);
        // No threat anywhere: (0 + 100) x (100 + 4 x 25) / 100, halved.
        EXPECT_EQ(a->BaseValue, 100);
        EXPECT_EQ(record(2).AIValues().AIGarrisonVal, power);
    }
}

// Without fronts no region is a front: only the entry and end lines. A
// core ratio of 3 skips the phase; 2.99 does not.
TEST_F(AIFrontPhases, ReinforceFrontFrames) {
    foot(1, 4);
    Settings().aiUsesFronts = false;
    record(2).AI().AIFront = 1;
    ASSERT_TRUE(ai().ReinforceFront(*keshan(), theater));
    auto lines = aiText();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Entering Reinforce Front (_RFF_)");
    EXPECT_EQ(lines[1].rfind("Ended ReinforceFront ", 0), 0u);

    Settings().aiUsesFronts = true;
    for (double ratio : {3.0, 2.99}) {
        log.clear();
        theater.LandCoreRatio = ratio;
        ai().ReinforceFront(*keshan(), theater);
        EXPECT_EQ(logged("Reinforce Front skipped, core ratio is 3"), ratio >= 3.0) << ratio;
        EXPECT_EQ(logged("Ended ReinforceFront"), ratio < 3.0) << ratio;
    }
}

// A large group sends a detachment of two line units to the front region
// for two turns, booked into the region. When it would keep a single
// combat unit the detachment merges back and is gone from the faction,
// so no empty group reaches the order file.
TEST_F(AIFrontPhases, ReinforceFrontDetachesOrMergesBack) {
    Settings().aiUsesFronts = true;
    Settings().aiCMN_CbtPwrBigLine = 0;
    for (int32_t units : {3, 4}) {
        SCOPED_TRACE(units);
        while (keshan()->GroupCount() > 0) {
            TGroup* old = keshan()->GetGroup(0);
            keshan()->KillGroup(old, false);
        }
        TGroup* g = foot(1, units);
        record(2).AI() = {};
        record(2).AI().AIFront = 1;
        record(2).AI().AINeed = 10;
        record(2).AI().AISelfVal = 100;
        ai().ClearPathCache();
        ai().ReinforceFront(*keshan(), theater);
        if (units == 3) {
            EXPECT_EQ(keshan()->GroupCount(), 1);
            EXPECT_EQ(g->Count(), 3);
            EXPECT_EQ(agendaOf(g, agGarrison), nullptr);
            EXPECT_EQ(record(2).AIValues().AIGarrisonVal, 0);
            continue;
        }
        ASSERT_EQ(keshan()->GroupCount(), 2);
        TGroup* d = keshan()->GetGroup(1);
        EXPECT_EQ(d->Count(), 2);
        const TAIAgenda* a = agendaOf(d, agGarrison);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->TargetRegion, 2);
        EXPECT_EQ(a->StartTurn, 10);
        EXPECT_EQ(a->EndTurn, 11);
        EXPECT_EQ(record(2).AIValues().AIGarrisonVal, d->GetPower());
        EXPECT_EQ(record(2).AIValues().AINeed, 0);
    }
}

// A stack sent whole to garrison one front region is booked there and
// offered to no other; a stack that only gave a detachment still serves
// the next region.
TEST_F(AIFrontPhases, ReinforceFrontBooksAStackOnce) {
    struct Case {
        const char* what;
        int32_t units, ceiling;
        int32_t booked;  // front regions given a garrison
        int32_t groups;  // the faction's groups after
    };
    const Case cases[] = {
        {"one small stack, two fronts", 2, 1000, 1, 1},
        {"a large stack details two parties", 6, 0, 2, 3},
    };
    Settings().aiUsesFronts = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (keshan()->GroupCount() > 0) {
            TGroup* old = keshan()->GetGroup(0);
            keshan()->KillGroup(old, false);
        }
        Settings().aiCMN_CbtPwrBigLine = c.ceiling;
        foot(1, c.units);
        for (const int32_t r : {1, 2}) {
            record(r).AI() = {};
            record(r).AI().AIFront = 1;
            record(r).AI().AINeed = 10;
            record(r).AI().AISelfVal = 100;
        }
        ai().ClearPathCache();
        ai().ReinforceFront(*keshan(), theater);
        int32_t booked = 0, garrisons = 0;
        for (const int32_t r : {1, 2}) booked += record(r).AIValues().AIGarrisonVal > 0;
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i)
            for (int32_t k = 0; k < keshan()->GetGroup(i)->Agendas.Count(); ++k)
                garrisons += keshan()->GetGroup(i)->Agendas.Items(k)->Goal == agGarrison;
        EXPECT_EQ(booked, c.booked);
        EXPECT_EQ(garrisons, c.booked);
        EXPECT_EQ(keshan()->GroupCount(), c.groups);
    }
}

// A group standing where the local ratio is at least 1.5 strikes the weak
// hostile region beside it, whole when it is small, for one turn; not from
// 1.49, not with a "Defend" agenda at a theater ratio of 2.50, not into a
// blocked region, never at peace.
TEST_F(AIFrontPhases, LocalOpportunities) {
    struct Case {
        const char* what;
        double ratio, theaterRatio;
        bool defend, blocked, peace, attacks;
    };
    const Case cases[] = {
        {"ratio 1.5", 1.5, 1.0, false, false, false, true},
        {"ratio 1.49", 1.49, 1.0, false, false, false, false},
        {"defending, theater 2.50", 2.0, 2.50, true, false, false, false},
        {"defending, theater 2.49", 2.0, 2.49, true, false, false, true},
        {"blocked first pick", 2.0, 1.0, false, true, false, false},
        {"at peace", 2.0, 1.0, false, false, true, false},
    };
    TGroup* g = foot(2, 2);
    const int32_t power = g->GetPower();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->Agendas.Clear();
        if (c.defend) {
            AgendaDesc d;
            TAIAgenda::InitDesc(d);
            d.OwnerUID = g->UID;
            d.Goal = agDefend;
            d.BaseValue = 10;
            d.Lock = 10;
            g->Agendas.AddFromDesc(d);
        }
        theater.LandRatio = c.theaterRatio;
        ai().IsAtPeace = c.peace;
        game().RegionCmns->Get(3)->BlockState = c.blocked ? 1 : 0;
        record(2).AI() = {};
        record(2).AI().LocalRatio = c.ratio;
        record(2).AI().AIOwnPower = 2 * power;
        // The target's threat is the whole group's power: no single unit
        // beats it, the group of two does.
        record(3).AI() = {};
        record(3).AI().AIThreat = power;
        record(3).AI().AISelfVal = 700;
        ai().ClearPathCache();
        ASSERT_TRUE(ai().CheckLocalOpportunities(*keshan(), theater));
        const TAIAgenda* a = agendaOf(g, agAttack);
        ASSERT_EQ(a != nullptr, c.attacks);
        EXPECT_EQ(keshan()->GroupCount(), 1);
        if (!a) continue;
        EXPECT_EQ(a->TargetRegion, 3);
        EXPECT_EQ(a->BaseValue, 500);
        EXPECT_EQ(a->Lock, 50);
        EXPECT_GE(a->Weight, 50);
        EXPECT_EQ(a->StartTurn, 10);
        EXPECT_EQ(a->EndTurn, 11);
    }
}

// The strongest enemy seen is met by a master group fit for it: an
// "Intercept (Master)" agenda worth twice the enemy's power, scaled down
// by a theater ratio below 1.0. Below 0.50 the phase gives up; without
// enough power gathered nobody is ordered.
TEST_F(AIFrontPhases, SuperiorGroupMaster) {
    Settings().FoWActivated = false;
    TGroup* e = enemy(3, 1);
    const int32_t pe = e->GetPower();
    struct Case {
        const char* what;
        double landRatio;
        int32_t units, baseValue;  // -1: no agenda
        const char* line;
    };
    const Case cases[] = {
        {"too dangerous", 0.49, 2, -1, "_MSG_ Too dangerous position"},
        {"at 0.50", 0.50, 2, 0, "_MSG_ - MASTER"},
        {"ratio 0.8: 160 %", 0.8, 2, 0, "_MSG_ - MASTER"},
        {"not enough gathered", 1.0, 1, -1, "_MSG_ gathered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (keshan()->GroupCount() > 0) {
            TGroup* old = keshan()->GetGroup(0);
            keshan()->KillGroup(old, false);
        }
        log.clear();
        TGroup* m = foot(2, c.units);
        theater.LandRatio = c.landRatio;
        ai().ClearPathCache();
        ASSERT_TRUE(ai().MakeSuperiorGroup(*keshan(), theater));
        EXPECT_TRUE(logged(c.line));
        const TAIAgenda* a = agendaOf(m, agIntercept);
        ASSERT_EQ(a != nullptr, c.baseValue >= 0);
        if (!a) continue;
        const int32_t base = 2 * pe;
        EXPECT_EQ(a->BaseValue, c.landRatio < 1.0 ? RoundHalfEven(base * c.landRatio) : base);
        EXPECT_EQ(a->TargetRegion, 3);
        EXPECT_EQ(a->Lock, 200);
        EXPECT_EQ(a->TargetFactionUID, orvali->GetUID());
        EXPECT_EQ(a->Posture, 0);
    }
}

// An enemy passed over (its region blocked) is considered all the same:
// the next pass takes the next strongest enemy instead of the same one.
TEST_F(AIFrontPhases, SuperiorGroupSkippedEnemyIsNotTakenAgain) {
    Settings().FoWActivated = false;
    enemy(4, 2);
    game().RegionCmns->Get(4)->BlockState = 1;
    enemy(3, 1);
    TGroup* m = foot(2, 2);
    ASSERT_TRUE(ai().MakeSuperiorGroup(*keshan(), theater));
    const TAIAgenda* a = agendaOf(m, agIntercept);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->TargetRegion, 3);
}

// The partner of a concentration is the first group offered whose power
// is at least 30 % of the stack's; a weaker one offered first stays
// excluded and the search goes on. The kept candidate list offers the
// groups in the order the picker asked afresh would.
TEST_F(AIFrontPhases, ConcentrationPartner) {
    TGroup* g = foot(2, 4);
    TGroup* weak = foot(1, 1);
    TGroup* strong = foot(3, 2);
    // The strong one stands under a threat that weighs it below the weak
    // (2 x 6 / 20 of a unit's power), though above nothing.
    record(3).AI().AIThreat = 20 * weak->GetPower();
    record(2).AI().LocalRatio = 1.0;
    for (bool plain : {true, false}) {
        SCOPED_TRACE(plain);
        ai().PlainPartnerSearch = plain;
        EXPECT_EQ(ai().PickConcentrationPartner(*keshan(), *g, 200), strong);
        ai().ClearPathCache();
    }
    ASSERT_TRUE(ai().ConcentrateStacks(*keshan(), theater));
    const TAIAgenda* a = agendaOf(g, agConcentrate);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->TargetRegion, 3);
    EXPECT_EQ(a->Lock, 50);
    EXPECT_EQ(a->BaseValue, g->GetPower());
    EXPECT_EQ(a->TargetFactionUID, keshan()->GetUID());
}

// A stack where the local ratio is 3.0 or more is never drawn back.
TEST_F(AIFrontPhases, ConcentrationStopsAtRatioThree) {
    for (double ratio : {3.0, 2.99}) {
        SCOPED_TRACE(ratio);
        while (keshan()->GroupCount() > 0) {
            TGroup* old = keshan()->GetGroup(0);
            keshan()->KillGroup(old, false);
        }
        TGroup* g = foot(2, 1);
        foot(1, 1);
        record(2).AI().LocalRatio = ratio;
        ai().ClearPathCache();
        ai().ConcentrateStacks(*keshan(), theater);
        const TAIAgenda* a = agendaOf(g, agConcentrate);
        ASSERT_EQ(a != nullptr, ratio < 3.0);
        if (a) {
            EXPECT_EQ(a->Lock, 25);
        }
    }
}

// In winter quarters (harsh ground) every stack qualifies for resupply:
// one in a depot region resupplies where it stands, for three turns; a
// stack of lone leaders is never sent; on mild ground nothing is needed.
TEST_F(AIFrontPhases, LandResupply) {
    CreateStrucDefs(forcestest::demo("GameData/Structures"));
    Settings().rulSupply = 1;
    TRegion& r = record(2);
    auto depot =
        TStructure::Create(&r.Structures, InitStructureStruc(DepotStructure, keshan()->GetUID()));
    r.AddStructure(depot);
    ASSERT_NE(r.GetDepot(), nullptr);
    TGroup* g = foot(2, 1);
    TGroup* leaders = group(forcestest::Keshan, 2, "Staff");
    addUnit(leaders, scout);
    for (int32_t harsh : {1, 0}) {
        SCOPED_TRACE(harsh);
        g->Agendas.Clear();
        TerrainDefs().Get(0)->Harshness.fill(harsh);
        ASSERT_TRUE(ai().CheckForLandResupply(*keshan(), theater));
        const TAIAgenda* a = agendaOf(g, agResupply);
        EXPECT_EQ(agendaOf(leaders, agResupply), nullptr);
        ASSERT_EQ(a != nullptr, harsh == 1);
        if (!a) continue;
        EXPECT_EQ(a->TargetRegion, 2);
        EXPECT_EQ(a->BaseValue, 500);
        EXPECT_EQ(a->Lock, 200);
        EXPECT_EQ(a->EndTurn, 12);
    }
    // "rulSupply" 0: the first line only.
    log.clear();
    Settings().rulSupply = 0;
    ai().CheckForLandResupply(*keshan(), theater);
    EXPECT_EQ(aiText(), std::vector<std::string>{"Start of AI Check for Land Resupply"});
}

}  // namespace

namespace {

// A master must reach the enemy within the setting's share of a turn (200 %
// of 72 days is 144 at 5 turns a year; here 6 % of 72 days, 4.32, lets the
// 4 days into the hills do and 5 % does not), and is passed over when it
// is stronger than 4.5 times the need, even when it is the only group.
TEST_F(AIFrontPhases, SuperiorGroupMasterReachAndOverkill) {
    Settings().FoWActivated = false;
    SetTurnsPerYear(5);
    ASSERT_EQ(ai().DaysPerTurn(), 72);
    enemy(3, 1);
    struct Case {
        int32_t percent, units;
        bool master;
    };
    // The need is 1.4 units' power: 7 units exceed 4.5 times it, 6 do not.
    const Case cases[] = {{6, 2, true}, {5, 2, false}, {200, 6, true}, {200, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% " << c.units << " units");
        while (keshan()->GroupCount() > 0) {
            TGroup* old = keshan()->GetGroup(0);
            keshan()->KillGroup(old, false);
        }
        TGroup* m = foot(2, c.units);
        Settings().aiMSG_CounterGroupMaxDistanceInPercTurn = c.percent;
        ai().ClearPathCache();
        ASSERT_TRUE(ai().MakeSuperiorGroup(*keshan(), theater));
        EXPECT_EQ(agendaOf(m, agIntercept) != nullptr, c.master);
    }
    SetTurnsPerYear(12);
}

}  // namespace

namespace {

// A master led by a leader of strategic rating 4, short of power, musters
// a group one step behind it; where the local ratio is at most 1.0 it
// waits for it (special order 11, the delay the recruit's travel, a turn
// at most) rather than march; the recruit merges into it.
TEST_F(AIFrontPhases, SuperiorGroupMasterWaitsForItsRecruits) {
    Settings().FoWActivated = false;
    Models().Get(scout)->Strategic = 4;
    enemy(3, 2);
    TGroup* m = foot(2, 2);
    TUnit* leader = addUnit(m, scout);
    leader->SetActivation(1);
    m->Update(3);
    ASSERT_GE(m->GetLeader() ? m->GetLeader()->Strategic() : 0, 4);
    TGroup* recruit = foot(1, 1);
    record(2).AI().LocalRatio = 1.0;
    ASSERT_TRUE(ai().MakeSuperiorGroup(*keshan(), theater));
    ASSERT_NE(agendaOf(m, agIntercept), nullptr);
    EXPECT_TRUE(m->HasSpecOrder(11));
    EXPECT_EQ(m->SpecOrderDelay, ai().GetPathCost(*recruit, 2));
    const TAIAgenda* join = agendaOf(recruit, agMerge);
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->TargetRegion, 2);
    EXPECT_EQ(join->Posture, 1);
    EXPECT_EQ(join->Weight, 100 - ai().GetPathCost(*recruit, 3));
}

}  // namespace

namespace {

// A group of three strikes with one unit strong enough alone: the unit
// leaves in a group of its own, which gets the attack; the rest stays.
TEST_F(AIFrontPhases, LocalOpportunitySendsOneStrongUnit) {
    TGroup* g = foot(2, 3);
    ASSERT_EQ(g->GetCombatUnitCount(true), 3);
    const int32_t unitPower = static_cast<int32_t>(g->Get(0)->CalcPower());
    record(2).AI().LocalRatio = 2.0;
    record(2).AI().AIOwnPower = g->GetPower();
    record(3).AI().AIThreat = unitPower;
    record(3).AI().AISelfVal = 50;
    ASSERT_TRUE(ai().CheckLocalOpportunities(*keshan(), theater));
    ASSERT_EQ(keshan()->GroupCount(), 2);
    TGroup* n = keshan()->GetGroup(1);
    EXPECT_EQ(n->Count(), 1);
    EXPECT_EQ(g->Count(), 2);
    EXPECT_EQ(agendaOf(g, agAttack), nullptr);
    const TAIAgenda* a = agendaOf(n, agAttack);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->TargetRegion, 3);
    EXPECT_EQ(a->BaseValue, 100);
}

}  // namespace

// Local attacks and concentration are for the great powers and the human
// players' realms: a minor realm the computer plays runs neither, and
// writes none of their lines.
TEST_F(AIFrontPhases, AMinorRealmNeitherAttacksLocallyNorConcentrates) {
    struct Case {
        const char* what;
        int32_t aiLevel;
        bool major, runs;
    };
    const Case cases[] = {
        {"minor, computer", 2, false, false},
        {"major, computer", 2, true, true},
        {"minor, human", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (keshan()->GroupCount() > 0) {
            TGroup* old = keshan()->GetGroup(0);
            keshan()->KillGroup(old, false);
        }
        keshan()->SetAILevel(c.aiLevel);
        FactionDefs().Get(forcestest::Keshan)->IsMajor = c.major;
        ASSERT_EQ(keshan()->IsHumanOrMajor(), c.runs);
        // The local attack of the opportunities' table (ratio 2.0 beside a
        // valuable region whose threat the group of two beats).
        TGroup* attacker = foot(2, 2);
        theater.LandRatio = 1.0;
        record(2).AI() = {};
        record(2).AI().LocalRatio = 2.0;
        record(2).AI().AIOwnPower = 2 * attacker->GetPower();
        record(3).AI() = {};
        record(3).AI().AIThreat = attacker->GetPower();
        record(3).AI().AISelfVal = 700;
        ai().ClearPathCache();
        log.clear();
        ASSERT_TRUE(ai().CheckLocalOpportunities(*keshan(), theater));
        EXPECT_EQ(agendaOf(attacker, agAttack) != nullptr, c.runs);
        EXPECT_EQ(!aiText().empty(), c.runs);
        // The drawing back of the concentration table (ratio 2.99, a
        // partner in the next region).
        keshan()->KillGroup(attacker, false);
        TGroup* g = foot(2, 1);
        foot(1, 1);
        record(2).AI().LocalRatio = 2.99;
        ai().ClearPathCache();
        log.clear();
        ai().ConcentrateStacks(*keshan(), theater);
        EXPECT_EQ(agendaOf(g, agConcentrate) != nullptr, c.runs);
        EXPECT_EQ(!aiText().empty(), c.runs);
    }
}
