// The region values of the computer player on the forces' small linked
// map (land 0 - 1 - 2 - 3 - 4, water 5 and 6 off region 2, the headland 7
// by the water only): threat spreading and its fog floor, what a region is
// worth, pick values, the special regions of a theater, and the ratio
// percentage.
#include <gtest/gtest.h>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "factions/UFactionPowerView.h"
#include "forces/MoveWorld.h"
#include "forces/UAIPathContext.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace {

constexpr int32_t Stockade = 1;  // the demo's fort

class AIRegionValues : public MoveWorld {
protected:
    AIRegionValues() {
        TerrainDefs().Get(1)->Kind = 1;  // the sea
        CreateStrucDefs(demo("GameData/Structures"));
        host = &CreateHost(game());
        keshan = faction(Keshan);
        orvali = faction(Orvali);
        keshan->SetAILevel(2);
        auto area = std::make_unique<TArea>();
        area->UID = 3;
        area->InternalName = "Westmarch";
        for (int32_t r : {0, 1, 2, 3, 4, 5, 7}) area->Add(r);
        for (int32_t r : {0, 1, 2, 3}) area->CoreRegions.Add(r);
        theater = area.get();
        keshan->AITheaters.Add(std::move(area));
        ai().Theaters.Add(3, 0);
        game().Turn = 5;
        game().LastTurn = 50;
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    TRegion& record(int32_t region, TFaction* f = nullptr) {
        return *(f ? f : keshan)->Regions.Fetch(region, true);
    }
    TRegion::TAIValues& values(int32_t region) { return record(region).AI(); }
    TRegionCmn& common(int32_t region) { return *game().RegionCmns->Get(region); }
    TStructure* structure(TFaction* f, int32_t region, int32_t def, int32_t level) {
        TStructureStruc rec = InitStructureStruc(def, f->GetUID());
        rec.Level = level;
        auto s = TStructure::Create(&record(region, f).Structures, rec);
        TStructure* raw = s.get();
        record(region, f).AddStructure(s);
        game().RegionCmns->Update(region, TRegionCmns::UpdOther);
        return raw;
    }
    void atWar() {
        keshan->AlterRelationshipWithFaction(orvali, -50, false);
        orvali->AlterRelationshipWithFaction(keshan, -50, false);
    }

    THost* host = nullptr;
    TFaction* keshan = nullptr;
    TFaction* orvali = nullptr;
    TArea* theater = nullptr;
};

}  // namespace

// GetRatioPercent: the smaller amount's share of the larger, as a
// percentage of the one percentage or the other; the edges of no amounts.
TEST(AIRatioPercent, SharesOfTwoAmounts) {
    struct Case {
        int32_t a, b, c, d, expected;
    };
    const Case cases[] = {
        {50, 100, 80, 60, 40}, {100, 50, 80, 60, 30}, {0, 0, 80, 60, 100},
        {150, 0, 80, 60, 100}, {40, -5, 80, 60, 40},  {-3, 10, 80, 60, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAIEngine::GetRatioPercent(c.a, c.b, c.c, c.d), c.expected) << c.a << " " << c.b;
}

// A threat spreads over land only, 40 % of the threat at the start of
// each round (40, 16, 6.4, 2.56 of the first), and never into water or
// over it.
// A region's base threat read through the faction's power view (one memo
// of each stack's elements for the whole map) is the plain sum: enemy
// stacks of several units, one unit's elements apart in hits and cohesion,
// a friend's and Keshan's own stacks left out, with the fog on and off.
TEST_F(AIRegionValues, BaseThreatThroughThePowerViewIsThePlainSum) {
    atWar();
    Settings().rulCohesion = true;
    std::vector<TUnit*> units;
    for (int32_t region : {1, 3, 4}) {
        TGroup* g = group(Orvali, region, "Raiders");
        units.push_back(addUnit(g, quick, 4));
        units.push_back(addUnit(g, slow, 2));
        units.push_back(addUnit(g, quick, 3));
        g->Update(3);
    }
    units.push_back(addUnit(group(Keshan, 1, "Guard"), quick, 3));
    units.push_back(addUnit(group(Tamrik, 3, "Guests"), quick, 2));
    for (TUnit* u : units)
        for (int32_t e = 0; e < u->Count(); ++e) u->Get(e)->SetCohesion(50);
    units[0]->Get(1)->Hits = 2;
    units[0]->Get(2)->SetCohesion(5);
    for (int32_t fog : {0, 1}) {
        Settings().FoWActivated = fog;
        TRegionPowerView view(*game().RegionCmns, *keshan);
        int32_t threatened = 0;
        for (int32_t r = 0; r < RegionCount; ++r) {
            SCOPED_TRACE(testing::Message() << "fog " << fog << " region " << r);
            const int32_t plain = ai().GetRegionBaseThreat(*keshan, record(r));
            EXPECT_EQ(ai().GetRegionBaseThreat(*keshan, record(r), &view), plain);
            threatened += plain > 0;
        }
        if (fog == 0) {
            EXPECT_EQ(threatened, 3);
        }
    }
    Settings().FoWActivated = 0;
    Settings().rulCohesion = false;
}

TEST_F(AIRegionValues, ThreatsSpreadFourRoundsOverLand) {
    for (int32_t r = 0; r < RegionCount; ++r) values(r).AIBaseThreat = 0;
    values(0).AIBaseThreat = 1000;
    values(6).AIBaseThreat = 500;  // water: spreads nothing
    ai().Theaters.Clear();         // no fog floor here
    ai().SpreadThreats(*keshan);
    const int32_t expected[RegionCount] = {1116, 663, 116, 7, 0, 0, 500, 0};
    for (int32_t r = 0; r < RegionCount; ++r) EXPECT_EQ(values(r).AIThreat, expected[r]) << r;
}

// Where the faction sees nothing of a core region its threat is at least
// 160, at detection level 1 at least 80, both divided by a land ratio
// below 1; better seen, outside the core or above the floor, the threat
// is what spreading made it.
TEST_F(AIRegionValues, TheFogFloor) {
    struct Case {
        const char* what;
        int32_t region, recon, threat;
        double ratio;
        int32_t floor;  // 0: none
    };
    const Case cases[] = {
        {"unseen", 1, 0, 0, 2.0, 160},
        {"unseen, weak", 1, 0, 0, 0.5, 320},
        {"half seen", 1, 1, 0, 1.0, 80},
        {"half seen, weak", 1, 1, 0, 0.5, 160},
        {"unseen, threat above the floor", 1, 0, 1000, 0.5, 0},
        {"well seen", 1, 2, 0, 0.5, 0},
        {"outside the core", 4, 0, 0, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t r = 0; r < RegionCount; ++r) {
            values(r).AIBaseThreat = 0;
            // Its neighbours see no more than it does.
            record(r).SetAirRecoMod(r == c.region ? c.recon : 0);
        }
        values(c.region).AIBaseThreat = c.threat;
        theater->LandRatio = c.ratio;
        ai().Theaters.Clear();
        ai().SpreadThreats(*keshan);
        const int32_t spread = values(c.region).AIThreat;
        ai().Theaters.Add(3, 0);
        ai().SpreadThreats(*keshan);
        EXPECT_EQ(values(c.region).AIThreat, c.floor ? c.floor : spread);
        if (c.threat) {
            EXPECT_GT(spread, 1000);
        }
    }
}

// What region 2 is worth to Keshan: its own stockade of level 2 (2 x 10
// x 300 % = 60), stocks of 200 (4), a railway (25), 2 VP (150) and an
// objective of value 4 (VP level 2), plus the base of 1; held at 50 %
// control (+25, and +5 as its controller), with no neighbour owned (66 %).
// The objective's bonus is 150 until ten turns before the last turn of
// 50, then 2 x 150 x (100 % + 25 % a turn); a ControlVal below 1 counts as
// 1 (+50 for the control).
TEST_F(AIRegionValues, WhatARegionIsWorth) {
    struct Case {
        const char* what;
        int32_t turn, controlVal;
        bool enemyOwned;
        double self, owner;
    };
    const Case cases[] = {
        {"long before the end", 5, 2, false, 335, 30},
        {"the last turn of the plain bonus", 39, 2, false, 335, 30},
        {"the bonus grows from 100 %", 40, 2, false, 463, 30},
        {"five turns later", 45, 2, false, 785, 30},
        {"ControlVal 0", 5, 0, false, 399, 30},
        {"an enemy's region, no fronts: a tenth", 5, 2, true, 34, 0},
    };
    structure(keshan, 2, Stockade, 2);
    TRegionCmn& c = common(2);
    c.SupplyStock = 100;
    c.AmmoStock = 50;
    c.PowerStock = 50;
    c.VP = 2;
    c.TransportLvl = 3;
    keshan->SetObjective(2, 4);
    record(2).Control = 50;
    game().RegionCmns->Update(2, TRegionCmns::UpdOther);
    theater->LandCoreRatio = 1.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        game().Turn = k.turn;
        keshan->AIGuide.Tuning[17] = k.controlVal;
        if (k.enemyOwned) atWar();
        c.Owner = k.enemyOwned ? orvali : nullptr;
        double self = -1, owner = -1;
        ASSERT_TRUE(ai().CalcLandRegionValues(*theater, *keshan, record(2), self, owner));
        EXPECT_EQ(self, k.self);
        if (!k.enemyOwned) {
            EXPECT_EQ(owner, k.owner);
        }
    }
}

// A blocked region, or one the faction may not enter, is worth nothing;
// an own region is worth the same to its owner.
TEST_F(AIRegionValues, BlockedBarredAndOwnRegions) {
    double self = -1, owner = -1;
    common(1).BlockState = 1;
    ASSERT_TRUE(ai().CalcLandRegionValues(*theater, *keshan, record(1), self, owner));
    EXPECT_EQ(self, 0);
    EXPECT_EQ(owner, 0);
    AIPathContext().LandAllowed.assign(RegionCount, 1);
    AIPathContext().LandAllowed[3] = 0;
    ASSERT_TRUE(ai().CalcLandRegionValues(*theater, *keshan, record(3), self, owner));
    EXPECT_EQ(self, 0);
    EXPECT_EQ(owner, 0);
    common(2).Owner = keshan;
    common(2).VP = 3;
    ASSERT_TRUE(ai().CalcLandRegionValues(*theater, *keshan, record(2), self, owner));
    EXPECT_GT(self, 1);
    EXPECT_EQ(owner, self);
}

// Pick values of the core regions 0, 1 and 2 (self values 200, 50 and 1)
// and 3 (Keshan's, needing nothing): without any threat M is 100; the
// largest pick becomes 100 (region 0 is worth more than that), the others
// in proportion, limited by their own value; 1 or less is dropped. An
// enemy's region draws as if it bore the worst threat.
TEST_F(AIRegionValues, PickValues) {
    struct Case {
        const char* what;
        int32_t threat1;
        bool enemy1;
        int32_t picks[4];
    };
    const Case cases[] = {
        {"no threat anywhere", 0, false, {100, 16, 0, 0}},
        {"a threat on region 1", 300, false, {100, 42, 0, 0}},
        {"region 1 the enemy's", 0, true, {100, 42, 0, 0}},
    };
    atWar();
    common(3).Owner = keshan;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t self[4] = {200, 50, 1, 80};
        for (int32_t r = 0; r < 4; ++r) {
            values(r).AISelfVal = self[r];
            values(r).AIThreat = 0;
            values(r).AINeed = r == 3 ? 0 : 5;
            record(r).SetPickVal(77);
        }
        values(1).AIThreat = c.threat1;
        common(1).Owner = c.enemy1 ? orvali : nullptr;
        ASSERT_TRUE(ai().CalcLandPickValues(*keshan, *theater, true));
        for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(values(r).AIPickVal, c.picks[r]) << r;
    }
}

// The regions of largest need, value and pick: land only, the first of
// equal maxima; region 0's record when none is above 0.
TEST_F(AIRegionValues, RegionsOfLargestNeedValueAndPick) {
    for (int32_t r = 0; r < RegionCount; ++r) values(r) = TRegion::TAIValues{};
    EXPECT_EQ(ai().GetMaxPickRegion(*keshan, *theater)->UID, 0);
    EXPECT_EQ(ai().GetMaxNeedRegion(*keshan, *theater)->UID, 0);
    values(2).AINeed = 30;
    values(3).AINeed = 30;
    values(5).AINeed = 90;  // water
    values(4).AISelfVal = 12;
    values(1).AIPickVal = 40;
    values(4).AIPickVal = 80;  // not a core region
    EXPECT_EQ(ai().GetMaxNeedRegion(*keshan, *theater)->UID, 2);
    EXPECT_EQ(ai().GetMaxValueRegion(*keshan, *theater)->UID, 4);
    EXPECT_EQ(ai().GetMaxPickRegion(*keshan, *theater)->UID, 1);
}

// The HQ region: the friendly core region of the best threat and pick
// score, never region 0 (however it scores); without one the best pick or
// value that the enemy does not hold, else the neighbouring theater's HQ
// region, else the capital.
TEST_F(AIRegionValues, TheHQRegion) {
    for (int32_t r = 0; r < RegionCount; ++r) values(r) = TRegion::TAIValues{};
    common(0).Owner = keshan;
    common(1).Owner = keshan;
    values(0) = {.AIPickVal = 100, .AIThreat = 100, .AIOwnPower = 100};
    values(1) = {.AIPickVal = 10, .AIThreat = 10, .AIOwnPower = 5};
    values(2).AISelfVal = 50;
    EXPECT_EQ(ai().GetHQRegion(*keshan, *theater, true)->UID, 1);
    // Region 1 no longer friendly: region 0 is the best pick, but stands
    // for none; region 2 is the most valuable.
    common(1).Owner = nullptr;
    EXPECT_EQ(ai().GetHQRegion(*keshan, *theater, true)->UID, 2);
    // Nothing of this theater: the neighbouring theater's, or the capital.
    values(2).AISelfVal = 0;
    keshan->Capitals.SetValue(4, 1, false, false);
    EXPECT_EQ(ai().GetHQRegion(*keshan, *theater, false)->UID, 4);
    auto east = std::make_unique<TArea>();
    east->UID = 5;
    east->InternalName = "Eastmarch";
    for (int32_t r : {3, 4}) {
        east->Add(r);
        east->CoreRegions.Add(r);
    }
    keshan->AITheaters.Add(std::move(east));
    theater->AdjTheaters.Add(5);
    common(3).Owner = keshan;
    values(3) = {.AIPickVal = 20, .AIThreat = 4, .AIOwnPower = 9};
    EXPECT_EQ(ai().GetHQRegion(*keshan, *theater, true)->UID, 3);
}

// The force a region needs: 135 % of its threat, or 60 in a region of no
// enemy, or its owner's value against the theater's enemies (the enemy
// core power over the value enemies hold), 20 % more per enemy fort level
// where the enemy stands.
TEST_F(AIRegionValues, WhatARegionNeeds) {
    struct Case {
        const char* what;
        bool enemyOwned;
        int32_t threat, ownVal, fortLevel;
        int32_t expected;
    };
    const Case cases[] = {
        {"no enemy's", false, 0, 500, 0, 60},
        {"no enemy's, threatened", false, 100, 500, 0, 135},
        {"the enemy's: value x 2", true, 0, 50, 0, 100},
        {"behind a stockade of level 2", true, 0, 50, 2, 140},
        {"the threat weighs more", true, 200, 50, 2, 270},
    };
    atWar();
    theater->OppPowLandCore = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (TStructure* s : std::vector<TStructure*>(common(2).Structures))
            record(2, orvali).RemoveStructure(s);
        // Where there is a stockade, Orvali holds the region's control.
        record(2, orvali).Control = c.fortLevel ? 60 : 0;
        if (c.fortLevel) structure(orvali, 2, Stockade, c.fortLevel);
        game().RegionCmns->Update(2, TRegionCmns::UpdOther);
        common(2).Owner = c.enemyOwned ? orvali : nullptr;
        values(2).AIThreat = c.threat;
        values(2).AIOwnVal = c.ownVal;
        EXPECT_EQ(ai().CalcRegionNeed(*keshan, *theater, 200, record(2)), c.expected);
    }
}

// The theater evaluation file: the theater's ratios, then each land core
// region in 25 columns with its values in 15 columns each, its owner, and
// its local ratio.
TEST_F(AIRegionValues, TheEvaluationFile) {
    atWar();
    theater->LandRatio = 2.0;
    theater->LandCoreRatio = 0.5;
    common(0).Owner = keshan;
    common(1).Owner = orvali;
    values(0) = {.AIPickVal = 100,
                 .AISelfVal = 12,
                 .AIOwnVal = 12,
                 .AIThreat = 160,
                 .AINeed = 216,
                 .LocalRatio = 1.25};
    values(1) = {.AIPickVal = 7, .AISelfVal = 3, .AIOwnVal = 40, .AIThreat = 5, .AINeed = 80};
    const std::string text = ai().EvaluationText(*keshan, *theater);
    EXPECT_EQ(
        text,
        "Theater: 3 Westmarch Ratio: 2.00 CoreRatio: 0.50\r\n"
        "0 Region 0                SelfVal:12     OwnerVal:12    Threat:160     Need:216       "
        "Pick:100       (Owned) LocalRatio:1.25\r\n"
        "1 Region 1                SelfVal:3      OwnerVal:40    Threat:5       Need:80        "
        "Pick:7         (Enemy) LocalRatio:1.00\r\n"
        "2 Region 2                SelfVal:0      OwnerVal:0     Threat:0       Need:0         "
        "Pick:0         (Neutral) LocalRatio:1.00\r\n"
        "3 Region 3                SelfVal:0      OwnerVal:0     Threat:0       Need:0         "
        "Pick:0         (Neutral) LocalRatio:1.00\r\n");
}

// The theaters by prevalence: a land ratio of 0.5 with strategic values 100
// (own) and 300 (all) gives 200, ordered as 20000; equal values walk the
// later record first; the guide's prevalence scales a theater; however
// large the values, the ordered one stays within the 32-bit range.
TEST_F(AIRegionValues, TheatersByPrevalence) {
    theater->LandRatio = 0.5;
    theater->StratValueOwn = 100;
    theater->StratValueAll = 300;
    const auto add = [&](int32_t uid, double ratio, int32_t own, int32_t all) {
        auto t = std::make_unique<TArea>();
        t->UID = uid;
        t->InternalName = "Theater " + std::to_string(uid);
        t->LandRatio = ratio;
        t->StratValueOwn = own;
        t->StratValueAll = all;
        keshan->AITheaters.Add(std::move(t));
    };
    add(8, 2.0, 50, 400);  // 400 / 2 = 200 too
    add(9, 1.0, 10, 10);
    ai().OrderTheaters(*keshan);
    EXPECT_EQ(ai().Theaters.Keys.Values(), (std::vector<int32_t>{8, 3, 9}));
    EXPECT_EQ(ai().Theaters.Values.Values(), (std::vector<int32_t>{20000, 20000, 1000}));
    EXPECT_EQ(theater->StratValueOwn, 200);
    keshan->AIGuide.SetTheaPrev(9, 300);
    keshan->AITheaters.FindByUID(9)->StratValueAll = 2000000000;
    keshan->AITheaters.FindByUID(9)->StratValueOwn = 2000000000;
    ai().OrderTheaters(*keshan);
    EXPECT_EQ(ai().Theaters.Keys.Values().front(), 9);
    EXPECT_EQ(ai().Theaters.Values.Values().front(), INT32_MAX);
}
