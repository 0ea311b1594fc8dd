// Sieges from both sides, worn-out stacks pulled back, garrisons merged,
// agendas of weak interest dropped and idle groups given theater goals.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/AIMoveWorld.h"
#include "factions/UAIAgents.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using namespace aitest;
using forcestest::Orvali;

namespace {

constexpr int32_t Harbour = 0, City = 2;

// Keshan holds the land road 0 - 4 as one theater; Orvali is its enemy.
class AISieges : public AIMoveWorld {
protected:
    AISieges() {
        CreateStrucDefs(forcestest::demo("GameData/Structures"));
        orvali = faction(Orvali);
        for (int32_t r = 0; r <= 4; ++r) {
            theater.Add(r);
            theater.CoreRegions.Add(r);
            keshan()->Regions.Fetch(r, true);
        }
        theater.OwnPowLandCore = 1;
        game().Turn = 10;
        log.clear();
    }
    TRegion& record(int32_t region) { return *keshan()->Regions.Fetch(region, true); }
    TStructure* structure(int32_t region, int32_t def, TFaction* owner) {
        TRegion& r = *owner->Regions.Fetch(region, true);
        auto s = TStructure::Create(&r.Structures, InitStructureStruc(def, owner->GetUID()));
        TStructure* raw = s.get();
        r.AddStructure(s);
        return raw;
    }
    TGroup* enemy(int32_t region, int32_t units = 1) {
        TGroup* g = group(Orvali, region, "Orvali Foot");
        for (int32_t i = 0; i < units; ++i) addUnit(g, quick);
        return g;
    }
    static const TAIAgenda* agendaOf(const TGroup* g, int32_t goal) {
        for (int32_t i = 0; i < g->Agendas.Count(); ++i)
            if (g->Agendas.Items(i)->Goal == goal) return g->Agendas.Items(i);
        return nullptr;
    }
    bool logged(const std::string& text) const {
        for (const std::string& l : aiText())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    TFaction* orvali = nullptr;
    TArea theater;
};

// ---------------------------------------------------------------------------
// Besieged stacks

// A stack shut in an open settlement (a harbour, no walls) out of supply
// weighs twice its power against the threat: at 70 % of the threat it
// breaks out, behind a city's walls it waits for help.
TEST_F(AISieges, AnOpenSettlementOutOfSupplyCountsTwice) {
    for (const int32_t def : {Harbour, City}) {
        SCOPED_TRACE(def);
        TGroup* b = foot(2, 2, "Shut In");
        b->SetInStructure(1);
        TGroup* e = enemy(2, 3);
        TStructure* s = structure(2, def, keshan());
        for (int32_t u = 0; u < b->Count(); ++u) b->Get(u)->Supplied = 0;
        ASSERT_NE(b->GetSupplyStatus(), 0);
        record(2).AI().AIThreat = b->GetPower() * 100 / 70;
        ASSERT_TRUE(ai().CheckBesiegedGroups(*keshan(), theater));
        if (def == Harbour) {
            ASSERT_NE(agendaOf(b, agBreakSiege), nullptr);
            EXPECT_EQ(agendaOf(b, agBreakSiege)->Lock, 200);
            EXPECT_EQ(agendaOf(b, agWaitForHelp), nullptr);
        } else {
            EXPECT_EQ(agendaOf(b, agBreakSiege), nullptr);
            ASSERT_NE(agendaOf(b, agWaitForHelp), nullptr);
            EXPECT_EQ(agendaOf(b, agWaitForHelp)->Lock, 50);
        }
        EXPECT_EQ(record(2).AIValues().AIGarrisonVal, b->GetPower());
        record(2).AI() = {};
        record(2).RemoveStructure(s);
        keshan()->KillGroup(b, false);
        orvali->KillGroup(e, false);
    }
}

// Only a stack behind the settlement's walls is shut in. Keshan's host
// camped before Orvali's city, with the city's garrison inside, and
// Keshan's picket in the open beside an Orvali column at its own city, are
// both left alone; the picket's comrades inside their city wait for help.
TEST_F(AISieges, AStackOutsideTheWallsIsNotBesieged) {
    structure(3, City, orvali);
    game().RegionCmns->Get(3)->Owner = orvali;
    TGroup* garrison = enemy(3, 2);
    garrison->SetInStructure(1);
    TGroup* besiegers = foot(3, 1, "Besiegers");
    structure(2, City, keshan());
    enemy(2, 2);
    TGroup* picket = foot(2, 1, "Picket");
    TGroup* inside = foot(2, 1, "Inside");
    inside->SetInStructure(1);
    for (const int32_t r : {2, 3}) record(r).AI().AIThreat = 10 * besiegers->GetPower();
    ASSERT_TRUE(ai().CheckBesiegedGroups(*keshan(), theater));
    for (const TGroup* g : {besiegers, picket}) {
        SCOPED_TRACE(g->GetName());
        EXPECT_EQ(agendaOf(g, agBreakSiege), nullptr);
        EXPECT_EQ(agendaOf(g, agWaitForHelp), nullptr);
    }
    EXPECT_NE(agendaOf(inside, agWaitForHelp), nullptr);
    // Only the stack inside is booked as the region's garrison.
    EXPECT_EQ(record(2).AIValues().AIGarrisonVal, inside->GetPower());
    EXPECT_EQ(record(3).AIValues().AIGarrisonVal, 0);
}

// Relief for a stack waiting in its city: a candidate bringing both to
// 125 .. 350 % of the threat (and matching the enemy's power) is the one
// relief; one stronger than that only supports, and supporters march
// only together at 125 % of the threat. The besieged stack always waits.
TEST_F(AISieges, ReliefByOneStackOrBySupporters) {
    struct Case {
        const char* what;
        int32_t reliefUnits;
        bool single, supported;
    };
    // The besieged stack has the power of one unit, the threat that of 2.
    const Case cases[] = {
        {"one more unit: a lone supporter short of 125 %", 1, false, false},
        {"two more: within the band", 2, true, false},
        {"nine more: 500 %, a supporter enough alone", 9, false, true},
    };
    structure(2, City, keshan());
    // An objective: worth one supporter.
    keshan()->SetObjective(2, 100);
    TGroup* e = enemy(2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup* b = foot(2, 1, "Shut In");
        b->SetInStructure(1);
        TGroup* relief = foot(0, c.reliefUnits, "Relief");
        const int32_t unit = b->GetPower(), help = relief->GetPower();
        record(2).AI() = {};
        record(2).AI().AIThreat = 2 * unit;
        record(2).AI().AIOppPower = unit;
        const int32_t percent = (help + unit) * 100 / (2 * unit);
        ASSERT_EQ(percent >= 125 && percent <= 350, c.single) << percent;
        ai().ClearPathCache();
        ASSERT_TRUE(ai().CheckBesiegedGroups(*keshan(), theater));
        ASSERT_NE(agendaOf(b, agWaitForHelp), nullptr);
        const TAIAgenda* a = agendaOf(relief, agAttack);
        EXPECT_EQ(a != nullptr, c.single || c.supported);
        if (a) {
            EXPECT_EQ(a->TargetRegion, 2);
            EXPECT_EQ(a->Lock, c.single ? 200 : 100);
        }
        EXPECT_EQ(logged("Sent as relief in region"), c.single);
        keshan()->KillGroup(b, false);
        keshan()->KillGroup(relief, false);
        log.clear();
    }
    orvali->KillGroup(e, false);
}

// The relief search keeps its candidates between passes: on stacks of
// every size around the besieged region, some busy, both searches give the
// same candidates in the same order.
TEST_F(AISieges, TheKeptReliefSearchPicksAsThePlainOne) {
    for (int32_t r = 0; r <= 4; ++r)
        for (int32_t n = 1; n <= 4; ++n) {
            TGroup* g = foot(r, (r * 3 + n) % 5 + 1, "Around");
            if ((r + n) % 4 == 0) {
                AgendaDesc d;
                TAIAgenda::InitDesc(d);
                d.OwnerUID = g->UID;
                d.Goal = agGarrison;
                d.Lock = 150;
                g->Agendas.AddFromDesc(d);
            }
        }
    const auto walk = [&](bool plain) {
        ai().PlainReliefSearch = plain;
        ai().ClearPathCache();
        TAIEngine::TReliefSearch search;
        search.Centre = 2;
        search.Steps = 4;
        search.Excluded.insert(keshan()->GetGroup(0)->UID);
        std::vector<int32_t> order;
        while (TGroup* g = ai().NextReliefCandidate(*keshan(), search)) order.push_back(g->UID);
        return order;
    };
    const std::vector<int32_t> plain = walk(true);
    EXPECT_GT(plain.size(), 10u);
    EXPECT_EQ(walk(false), plain);
}

// ---------------------------------------------------------------------------
// Besieging

// Keshan's stack before Orvali's city in 3 fits the need and assaults;
// the order clears the region's pick value, so a second theater holding
// the same region does not examine it again. With "rulBreachForAssault"
// at 0 harsh weather never holds an assault back.
TEST_F(AISieges, AnAssaultOrderClosesTheRegionForTheTurn) {
    structure(3, City, orvali);
    game().RegionCmns->Get(3)->Owner = orvali;
    TGroup* e = enemy(3, 1);
    TGroup* g = foot(3, 3, "Besiegers");
    TRegion& r = record(3);
    r.AI().AIPickVal = 40;
    r.AI().AIOppPower = e->GetPower();
    r.AI().AIThreat = 1;
    Settings().rulBreachForAssault = 0;
    ai().IsAtPeace = false;
    ASSERT_TRUE(ai().CheckBesieging(*keshan(), theater));
    const TAIAgenda* a = agendaOf(g, agAttack);
    ASSERT_NE(a, nullptr) << "need " << e->GetPower() * 175 / 100 << " power " << g->GetPower();
    EXPECT_EQ(a->Lock, 200);
    EXPECT_EQ(a->TargetRegion, 3);
    EXPECT_EQ(r.AIValues().AIPickVal, 0);
    EXPECT_TRUE(logged("_CBE_ Cover/Besiege/Assault:"));
    const int32_t agendas = g->Agendas.Count();
    ASSERT_TRUE(ai().CheckBesieging(*keshan(), theater));
    EXPECT_EQ(g->Agendas.Count(), agendas);
}

// "rulBreachForAssault" holds an assault back only in harsh weather and
// only before a fort of at least its level; at 0 it never does. The need
// before Orvali's stockade (level 1) is 250 % of the enemy's power: four
// units fit it.
TEST_F(AISieges, HarshWeatherHoldsBackAnAssaultOnAStrongEnoughFort) {
    constexpr int32_t Stockade = 1;
    struct Case {
        int32_t rule, harshness;
        bool assault;
    };
    const Case cases[] = {{0, 2, true}, {1, 1, false}, {1, 0, true}, {2, 1, true}};
    ASSERT_NE(structure(3, Stockade, orvali), nullptr);
    ASSERT_EQ(game().RegionCmns->GetEnemyFortLevel(3, keshan()), 1);
    TGroup* e = enemy(3, 1);
    ai().IsAtPeace = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << " harshness " << c.harshness);
        for (int32_t t = 0; t < TerrainDefs().Count(); ++t)
            if (TTerrainDef* def = TerrainDefs().Get(t)) def->Harshness.fill(c.harshness);
        Settings().rulBreachForAssault = c.rule;
        TGroup* g = foot(3, 4, "Besiegers");
        TRegion& r = record(3);
        r.AI() = {};
        r.AI().AIPickVal = 40;
        r.AI().AIOppPower = e->GetPower();
        ASSERT_TRUE(ai().CheckBesieging(*keshan(), theater));
        EXPECT_EQ(agendaOf(g, agAttack) != nullptr, c.assault);
        EXPECT_EQ(r.AIValues().AIPickVal == 0, c.assault);
        keshan()->KillGroup(g, false);
        log.clear();
    }
    for (int32_t t = 0; t < TerrainDefs().Count(); ++t)
        if (TTerrainDef* def = TerrainDefs().Get(t)) def->Harshness.fill(0);
    Settings().rulBreachForAssault = 0;
    orvali->KillGroup(e, false);
}

// The need before Orvali's city is 175 % of the enemy's power (one unit,
// p): a stack of 3 units (within 250 % of the need) assaults alone; one
// of 8 sends a detachment of two; two lone units merge into one assault.
TEST_F(AISieges, AssaultByAStackADetachmentOrAMerge) {
    struct Case {
        const char* what;
        std::vector<int32_t> stacks;
        const char* line;
        int32_t stacksAfter, assaultUnits;
    };
    const Case cases[] = {
        {"alone", {3}, "stand-alone assault step (1).", 1, 3},
        {"detachment", {8}, "Detach for assault step (2).", 2, 2},
        {"merged", {1, 1}, "concentrated assault", 1, 2},
    };
    structure(3, City, orvali);
    TGroup* e = enemy(3, 1);
    ai().IsAtPeace = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TGroup*> mine;
        for (int32_t units : c.stacks) mine.push_back(foot(3, units, "Besiegers"));
        TRegion& r = record(3);
        r.AI() = {};
        r.AI().AIPickVal = 40;
        r.AI().AIOppPower = e->GetPower();
        ASSERT_TRUE(ai().CheckBesieging(*keshan(), theater));
        EXPECT_TRUE(logged(c.line));
        EXPECT_EQ(r.Groups.Count(), c.stacksAfter);
        int32_t assaults = 0;
        for (int32_t k = 0; k < r.Groups.Count(); ++k) {
            TGroup* g = r.Groups.Get(k);
            const TAIAgenda* a = agendaOf(g, agAttack);
            if (!a || a->Lock != 200) continue;
            ++assaults;
            EXPECT_EQ(g->Count(), c.assaultUnits);
        }
        EXPECT_EQ(assaults, 1);
        while (r.Groups.Count() > 0) {
            TGroup* g = r.Groups.Get(0);
            keshan()->KillGroup(g, false);
        }
        log.clear();
    }
    orvali->KillGroup(e, false);
}

// ---------------------------------------------------------------------------
// Damaged units

// At a land ratio of 1 the threshold is 30. A stack at exactly 75 % is
// left alone, at 74 % examined; a simple stack at 50 % sheds its units at
// 30 % or less; one at 25 % recovers whole. The recovery posture follows
// the recovery region's local ratio.
TEST_F(AISieges, DamagedStacksShedOrRecover) {
    theater.LandRatio = 1.0;
    const auto hurt = [](TUnit* u, int32_t percent) {
        for (int32_t i = 0; i < u->Count(); ++i) u->Get(i)->Hits = percent / 10;
    };
    for (int32_t r = 0; r <= 4; ++r) record(r).AI().LocalRatio = 3.0;
    // Without a region to recover in within 7 steps nobody is sent.
    TGroup* stranded = foot(4, 1, "Stranded");
    hurt(stranded->Get(0), 20);
    stranded->Update(2);
    ASSERT_TRUE(ai().DetachDamagedUnits(*keshan(), theater));
    EXPECT_TRUE(stranded->Agendas.Empty());
    keshan()->KillGroup(stranded, false);
    // Supplies to spare where the two worn stacks stand.
    for (int32_t r : {2, 3}) {
        structure(r, City, keshan());
        game().RegionCmns->Get(r)->SetSupplyStock(1000);
    }
    // 4 units: 100, 100, 70, 30 -> 75 %: left alone.
    TGroup* whole = foot(1, 4, "Three Quarters");
    hurt(whole->Get(2), 70);
    hurt(whole->Get(3), 30);
    whole->Update(2);
    ASSERT_EQ(whole->GetHitsPercent(false), 75);
    // 2 units: 70 and 30 -> 50 %: the 30 % unit leaves.
    TGroup* shed = foot(2, 2, "Half");
    hurt(shed->Get(0), 70);
    hurt(shed->Get(1), 30);
    shed->Update(2);
    // 2 units at 20 and 30 -> 25 %: the whole stack recovers.
    TGroup* spent = foot(3, 2, "Spent");
    hurt(spent->Get(0), 20);
    hurt(spent->Get(1), 30);
    spent->Update(2);
    const int32_t before = keshan()->GroupCount();
    ASSERT_TRUE(ai().DetachDamagedUnits(*keshan(), theater));
    EXPECT_TRUE(whole->Agendas.Empty());
    EXPECT_EQ(keshan()->GroupCount(), before + 1);
    TGroup* detached = keshan()->GetGroup(keshan()->GroupCount() - 1);
    EXPECT_EQ(shed->Count(), 1);
    EXPECT_EQ(detached->Count(), 1);
    EXPECT_TRUE(shed->Agendas.Empty());
    const TAIAgenda* a = agendaOf(detached, agRecover);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Weight, 100 - 30);
    EXPECT_EQ(a->Posture, 2);
    ASSERT_NE(agendaOf(spent, agRecover), nullptr);
    EXPECT_EQ(agendaOf(spent, agRecover)->Lock, 50);

    // Below 3.00 the recovery is defensive.
    for (int32_t r = 0; r <= 4; ++r) record(r).AI().LocalRatio = 2.99;
    spent->Agendas.Clear();
    ASSERT_TRUE(ai().DetachDamagedUnits(*keshan(), theater));
    ASSERT_NE(agendaOf(spent, agRecover), nullptr);
    EXPECT_EQ(agendaOf(spent, agRecover)->Posture, 1);
}

// A unit's maximum cohesion owes something to its stack: a captain's
// ability here doubles it. Units worn to 25 % of it leave the line, and
// their detachment, out of the captain's stack, would read 50 %: it is
// judged as its units stood in the line, recovering at 25 % with no
// complaint of being too healthy.
TEST_F(AISieges, ADetachmentIsJudgedAsItStoodInTheLine) {
    Settings().rulCohesion = true;
    theater.LandRatio = 1.0;
    for (int32_t r = 0; r <= 4; ++r) record(r).AI().LocalRatio = 3.0;
    for (int32_t r : {1, 2}) {
        structure(r, City, keshan());
        game().RegionCmns->Get(r)->SetSupplyStock(1000);
    }
    TAbiDef inspiring;
    inspiring.Kind = 17;
    inspiring.Appliance = apGroup;
    inspiring.Params.fill(0);
    inspiring.Params[0] = 50;
    TGroup* line = foot(1, 4, "Line");
    TSubUnit* captain = addUnit(line, scout)->Get(0);
    auto ability = std::make_unique<TAbiSubU>();
    ability->Definition = &inspiring;
    ability->Level = 1;
    captain->Abilities.push_back(std::move(ability));
    for (int32_t u = 0; u < 4; ++u) line->Get(u)->Get(0)->StoreCohesion(u < 2 ? 25 : 100);
    line->Update(4);
    ASSERT_EQ(line->Get(0)->Get(0)->MaxCohesion(), 100);
    ASSERT_EQ(line->GetCohesionPercent(), 62);
    ASSERT_TRUE(ai().DetachDamagedUnits(*keshan(), theater));
    ASSERT_EQ(keshan()->GroupCount(), 2);
    TGroup* worn = keshan()->GetGroup(1);
    EXPECT_EQ(worn->Count(), 2);
    // Out of the captain's stack the same cohesion reads twice as high.
    EXPECT_EQ(worn->GetCohesionPercent(), 50);
    EXPECT_FALSE(logged("too healthy/Too much cohesion"));
    const TAIAgenda* a = agendaOf(worn, agRecover);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Weight, 100 - 25);
}

// ---------------------------------------------------------------------------
// Garrisons absorbing stacks

// Three garrison stacks of region 1: the first absorbs the other two and
// keeps the deepest entrenchment; a stack with a unit at move ratio 15
// is never merged. A stack garrisoning another region stays apart.
TEST_F(AISieges, GarrisonsOfARegionBecomeOne) {
    const auto garrisonOf = [&](TGroup* g, int32_t region) {
        ai().AssignGarrison(*keshan(), &theater, 100, &record(region), *g);
    };
    TGroup* keeper = foot(1, 1, "Keeper");
    keeper->SetTrench(1);
    TGroup* second = foot(1, 1, "Second");
    second->SetTrench(3);
    TGroup* third = foot(1, 2, "Third");
    TGroup* slow = group(forcestest::Keshan, 1, "Slow");
    addUnit(slow, this->slow);
    Models().Get(this->slow)->MoveRatio = 15;
    TGroup* elsewhere = foot(1, 1, "Elsewhere");
    for (TGroup* g : {keeper, second, third, slow}) garrisonOf(g, 1);
    garrisonOf(elsewhere, 2);
    const int32_t secondUID = second->UID, thirdUID = third->UID;
    ASSERT_TRUE(ai().GatherGarrisons(*keshan(), theater));
    EXPECT_EQ(keshan()->GetGroupByUID(secondUID), nullptr);
    EXPECT_EQ(keshan()->GetGroupByUID(thirdUID), nullptr);
    EXPECT_EQ(keeper->Count(), 4);
    EXPECT_EQ(keeper->Trench, 3);
    EXPECT_EQ(slow->Count(), 1);
    EXPECT_EQ(elsewhere->Count(), 1);
    EXPECT_TRUE(logged("and will absorb"));

    TArea empty;
    log.clear();
    EXPECT_FALSE(ai().GatherGarrisons(*keshan(), empty));
    EXPECT_TRUE(aiText().empty());
}

// ---------------------------------------------------------------------------
// Weak interests

// Interest 100 is kept, 1 always dropped; resupply and landing agendas
// survive whatever their target. A minor's land group drops an agenda aimed
// at foreign ground; a major's only one aimed at a safe neutral region.
TEST_F(AISieges, AgendasOfWeakInterestAreDropped) {
    const auto aim = [](TGroup* g, int32_t goal, int32_t region) {
        AgendaDesc d;
        TAIAgenda::InitDesc(d);
        d.OwnerUID = g->UID;
        d.Goal = goal;
        d.BaseValue = 100;
        d.TargetRegion = region;
        d.Weight = 100;
        d.Lock = 50;
        g->Agendas.AddFromDesc(d);
    };
    keshan()->AIGuide.SetLocalInterest(1, 1);
    for (int32_t r : {0, 1, 2}) game().RegionCmns->Get(r)->Owner = keshan();
    TGroup* g = foot(0, 1, "Aimed");
    aim(g, agAttack, 2);
    aim(g, agAttack, 1);
    aim(g, agResupply, 1);
    aim(g, agLanding, 1);
    ASSERT_TRUE(ai().RemoveWeakInterests(*keshan()));
    ASSERT_EQ(g->Agendas.Count(), 3);
    EXPECT_EQ(g->Agendas.Items(0)->TargetRegion, 2);
    EXPECT_EQ(g->Agendas.Items(1)->Goal, agResupply);
    EXPECT_EQ(g->Agendas.Items(2)->Goal, agLanding);
    EXPECT_TRUE(logged("_RWI__A"));

    // Region 3 is Orvali's, and not hostile: safe above a ratio of 4.
    game().RegionCmns->Get(3)->Owner = orvali;
    keshan()->AlterRelationshipWithFaction(orvali, 60, false);
    orvali->AlterRelationshipWithFaction(keshan(), 60, false);
    record(3).AI().LocalRatio = 4.5;
    g->Agendas.Clear();
    aim(g, agAttack, 3);
    const bool major = keshan()->IsHumanOrMajor();
    ASSERT_TRUE(ai().RemoveWeakInterests(*keshan()));
    EXPECT_TRUE(g->Agendas.Empty());
    EXPECT_TRUE(logged(major ? "_RWI__C" : "_RWI__B"));
}

// ---------------------------------------------------------------------------
// Theater goals

// A strong idle group (power p, core ratio 2) takes an enemy objective of
// threat 2p and skips one of 2p + 1; the goal's weight falls 10 a
// movement unit, never below 1, and it ends three turns on.
TEST_F(AISieges, IdleGroupsGetObjectives) {
    keshan()->AITheaters.Add(std::make_unique<TArea>());
    TArea* t = keshan()->AITheaters.At(keshan()->AITheaters.Count() - 1);
    for (int32_t r = 0; r <= 4; ++r) {
        t->Add(r);
        t->CoreRegions.Add(r);
    }
    t->LandCoreRatio = 2.0;
    keshan()->SetObjective(4, 100);
    game().RegionCmns->Get(4)->Owner = orvali;
    TGroup* o = enemy(4, 1);
    TGroup* g = foot(0, 2, "Idle");
    const int32_t p = g->GetPower();
    record(4).AI().AISelfVal = 300;
    for (const int32_t extra : {1, 0}) {
        SCOPED_TRACE(extra);
        record(4).AI().AIThreat = 2 * p + extra;
        ASSERT_TRUE(ai().AddTheaterGoal(*keshan()));
        const TAIAgenda* a = agendaOf(g, agAttack);
        ASSERT_EQ(a != nullptr, extra == 0);
        if (!a) continue;
        EXPECT_EQ(a->TargetRegion, 4);
        EXPECT_EQ(a->BaseValue, 300);
        EXPECT_EQ(a->Lock, 50);
        EXPECT_EQ(a->EndTurn, game().Turn + 3);
        EXPECT_EQ(a->Weight, std::max(1, 100 - 10 * RegionDefs().GetDistance(0, 4, true)));
    }
    orvali->KillGroup(o, false);
}

// A land group resting in a friend's region goes home to the capital when
// the region's local ratio is exactly 5.0, not at 4.99.
TEST_F(AISieges, GroupsInASafeFriendlyRegionGoHome) {
    keshan()->AITheaters.Add(std::make_unique<TArea>());
    TArea* t = keshan()->AITheaters.At(keshan()->AITheaters.Count() - 1);
    for (int32_t r = 0; r <= 4; ++r) {
        t->Add(r);
        t->CoreRegions.Add(r);
    }
    structure(0, City, keshan());
    record(0).Control = 100;
    keshan()->Capitals.Add(0, 10);
    game().RegionCmns->Get(0)->Owner = keshan();
    game().RegionCmns->Get(3)->Owner = orvali;
    keshan()->AlterRelationshipWithFaction(orvali, 100, false);
    orvali->AlterRelationshipWithFaction(keshan(), 100, false);
    ASSERT_FALSE(orvali->IsHostile(keshan()));
    Settings().rulStratRedeploy = 2;
    for (const double ratio : {4.99, 5.0}) {
        SCOPED_TRACE(ratio);
        TGroup* g = foot(3, 1, "Guest");
        // (A new group's arrival settles the region's owner anew.)
        game().RegionCmns->Get(3)->Owner = orvali;
        record(3).AI().LocalRatio = ratio;
        ASSERT_TRUE(ai().AddTheaterGoal(*keshan()));
        EXPECT_EQ(g->StartSubSpace, ratio == 5.0 ? 0 : 3);
        EXPECT_EQ(logged("moving back to own capital"), ratio == 5.0);
        keshan()->KillGroup(g, false);
        log.clear();
    }
}

// The loyalty rule: a stack of pillagers only takes a structure where its
// own region is loyal enough.
TEST_F(AISieges, ALoyalRegionHandsOverItsStructure) {
    structure(3, City, orvali);
    TGroup* g = foot(3, 1, "Raiders");
    EXPECT_TRUE(g->CanCaptureStructure(3));
    TGroup* none = group(forcestest::Keshan, 3, "Nobody");
    addUnit(none, scout);
    EXPECT_FALSE(none->CanCaptureStructure(3));
    game().LoyaltyRule = 1;
    record(3).SetLoyalty(Settings().popLoyaltyStratControl);
    EXPECT_TRUE(none->CanCaptureStructure(3));
    record(3).SetLoyalty(Settings().popLoyaltyStratControl - 1);
    EXPECT_FALSE(none->CanCaptureStructure(3));
}

}  // namespace
