// Values of an element against hand-computed figures: experience levels,
// fire values under a faction modifier, an ability that grows with
// experience, air missions under the weather, combat power, maximum
// cohesion, troop quality, build rate and cohesion regain; and the leader
// rules: rank, prevalence, promotion, random generals, model changes.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "ForcesWorld.h"
#include "forces/UStackCohesion.h"
#include "platform/StringList.h"

using namespace forcestest;

namespace {

class Values : public ForcesWorld {
protected:
    // One element of the model in a unit of its own, in a new group of the
    // faction standing in the region.
    TSubUnit* element(int32_t factionUID, int32_t model, int32_t region = 2) {
        TGroup* g = group(factionUID, region);
        TUnit* u = g->AddUnit(std::make_unique<TUnit>(MakeGameUID(-2, false), "Test Unit"));
        u->FactionUID = factionUID;
        TSubUnitStruc record;
        record.ModelUID = model;
        record.FactionUID = factionUID;
        record.ParentUnitUID = u->UID;
        TSubUnit* e = u->Add(TSubUnit::Create(u, record));
        g->BuildSubUnitList();
        return e;
    }
    // The first ability (forest scouts) becomes a cohesion ability of its
    // holder's unit: +10 for every element of that unit; experience adds
    // one point of cohesion a level.
    void scoutsRaiseTheirUnitsCohesion() {
        TAbiDef* scouts = AbiDefs().Get(0);
        scouts->Kind = 17;
        scouts->Appliance = apUnit;
        scouts->ListParams[0].Clear();
        scouts->Params.fill(0);
        scouts->Params[0] = 10;
        Settings().expGainPtsCoh = 100;
    }
    // The ability definition becomes one of the whole stack, of the kind and
    // family, found by the elements of onlyForFamily alone (all when -1),
    // with the one parameter set; the holder gets it at the level.
    static TAbiSubU* giveStackAbility(TSubUnit* holder, int32_t abi, int32_t kind, int32_t family,
                                      int32_t level, int32_t onlyForFamily, size_t param = 0,
                                      int32_t value = 0) {
        TAbiDef* def = AbiDefs().Get(abi);
        def->Kind = kind;
        def->Appliance = apGroup;
        def->Family = family;
        for (auto& list : def->ListParams) list.Clear();
        if (onlyForFamily >= 0) def->ListParams[3].Add(onlyForFamily);
        def->Params.fill(0);
        def->Params[param] = value;
        auto a = std::make_unique<TAbiSubU>();
        a->AbilityUID = def->UID;
        a->Definition = def;
        a->Level = level;
        TAbiSubU* given = a.get();
        holder->Abilities.push_back(std::move(a));
        return given;
    }
};

}  // namespace

TEST_F(Values, ExperienceLevelsFollowTheProgressionRate) {
    Models().Get(LineInfantry)->ProgRate = 10;
    TSubUnit* e = element(Keshan, LineInfantry);
    struct Case {
        int32_t xp, level, next;
    };
    // Steps cost 10, 20, 30, ...: level 1 at 10, 2 at 30, 3 at 60.
    for (const Case c : {Case{0, 0, 10}, Case{9, 0, 10}, Case{10, 1, 30}, Case{29, 1, 30},
                         Case{30, 2, 60}, Case{60, 3, 100}}) {
        e->SetXP(c.xp);
        EXPECT_EQ(e->GetXPLevel(), c.level) << c.xp;
        EXPECT_EQ(e->GetNextLevelXP(), c.level == 0 ? 10 : c.next) << c.xp;
    }
    Settings().expMaxLevel = 2;
    e->ResetXPLevel();
    EXPECT_EQ(e->GetXPLevel(), 2);
    EXPECT_EQ(e->GetNextLevelXP(), 10000);
    // Without progression the experience does not move.
    Models().Get(LineInfantry)->ProgRate = -1;
    e->SetXP(500);
    EXPECT_EQ(e->XP, 60);
}

TEST_F(Values, FireValuesTakeTheFactionModifierAndExperience) {
    Models().Get(LineInfantry)->ProgRate = 10;
    TSubUnit* e = element(Keshan, LineInfantry);
    TFaction* f = faction(Keshan);
    // OffFire 8, DefFire 8, Range 4 in the model; family 23.
    f->FM_SetFacModValue(52, 23, 50);            // +50 % offensive fire
    f->FM_SetFacModValue(45, 23, -25);           // -25 % range
    e->SetXP(60);                                // level 3
    EXPECT_EQ(e->OffFire(RangeMedium), 12 + 2);  // round(8 x 1.5) + round(3 x 50 %)
    EXPECT_EQ(e->DefFire(RangeMedium), 8 + 2);
    EXPECT_EQ(e->Range(RangeMedium), 3 + 0);  // round(4 x 0.75) + round(3 x 10 %)
    EXPECT_EQ(e->Assault(true), 15 + 1 + 2);  // + level div 2 + round(3 x 65 %)
    EXPECT_EQ(e->Initiative(RangeMedium), 8 + 1);
    // Maximum hits take their modifier too; an element outside any faction
    // takes the model's values as they are.
    f->FM_SetFacModValue(19, 23, 20);
    EXPECT_EQ(e->MaxHits(), 12);
    TSubUnit bare(1, LineInfantry);
    EXPECT_EQ(bare.OffFire(RangeMedium), 8);
    EXPECT_EQ(bare.TQ(), 8);
}

TEST_F(Values, ATerrainAbilityGrowsWithExperience) {
    // Forest scouts: kind 0, level 1, rate 10, Param0 15, on terrains 6, 7,
    // 15 and 25; the unit appliance makes it a terrain bonus.
    AbiDefs().Get(0)->Appliance = apUnit;
    Models().Get(13)->ProgRate = 10;
    TSubUnit* e = element(Tamrik, 13);
    e->BuildAbilities();
    ASSERT_EQ(e->Abilities.size(), 1u);
    EXPECT_EQ(e->GetTerrainAbiBonus(6), 15);
    EXPECT_EQ(e->GetTerrainAbiBonus(1), 0);
    e->SetXP(550);  // level 10: ability level 1 + 10 div 10
    ASSERT_EQ(e->GetXPLevel(), 10);
    e->ClearTerrainAbiCache();
    EXPECT_EQ(e->GetTerrainAbiBonus(25), 20);
    EXPECT_NE(e->GetBestAbility(0, apUnit), nullptr);
    EXPECT_EQ(e->GetBestAbility(0, apGroup), nullptr);
}

TEST_F(Values, AnAbilityAskedForAnyApplianceIsFoundWhateverItActsOn) {
    // Forest scouts given to leaders: the regional look-ups ask a leader for
    // its best ability of a kind, whatever the ability acts on.
    AbiDefs().Get(0)->Appliance = apLeader;
    TSubUnit* e = element(Tamrik, 13);
    e->BuildAbilities();
    ASSERT_EQ(e->Abilities.size(), 1u);
    struct Case {
        int32_t appliance;
        bool found;
    };
    for (const Case c : {Case{AbiAnyAppliance, true}, Case{apLeader, true}, Case{apSelf, false},
                         Case{apUnit, false}, Case{apGroup, false}})
        EXPECT_EQ(e->GetBestAbility(0, c.appliance) != nullptr, c.found) << c.appliance;
    EXPECT_EQ(e->GetBestAbility(1, AbiAnyAppliance), nullptr);
}

TEST_F(Values, AirMissionsShrinkWithTheWeatherAndCohesion) {
    TSubUnit* e = element(Orvali, LineInfantry, 3);
    e->AirMissions = 6;
    Models().Get(LineInfantry)->AirMissionNb = 6;
    struct Case {
        int32_t weather, cohesion, missions;
    };
    // Weather factors 100, 25, 25, 66, 0 %; cohesion out of 80.
    const Case cases[] = {
        {0, 80, 6},  // 6
        {3, 80, 4},  // 6 x 66 % = 3.96
        {1, 40, 1},  // 1.5 x 40 / 80 = 0.75
        {2, 10, 1},  // 0.1875 rounds to 0: one mission is kept
        {4, 80, 0},  // no flying at all
    };
    for (const Case& c : cases) {
        GameSim()->Weather->SetWeather(3, c.weather);
        e->StoreCohesion(c.cohesion);
        EXPECT_EQ(e->GetAvailableMissions(), c.missions) << c.weather << " " << c.cohesion;
    }
}

TEST_F(Values, CombatPowerByHand) {
    // Line infantry alone: a = 30/15 + 8/8 + 8/8 + 2/2 + 10/10 = 6;
    // b = 8/8 + 8/4 + 4/4 + 2/6 + 10/20 = 4.8333; p = 29.
    TSubUnit e(1, LineInfantry);
    e.StoreCohesion(80);
    e.Hits = 10;
    EXPECT_NEAR(e.GetCombatPower(), 29.0 * 10.5 / 10, 1e-9);
    e.Hits = 5;
    EXPECT_NEAR(e.GetCombatPower(), 29.0 * 5.5 / 10, 1e-9);
    e.StoreCohesion(40);  // b halves with cohesion
    EXPECT_NEAR(e.GetCombatPower(), 14.5 * 5.5 / 10, 1e-9);
    // A model without hits has no power, and no division by its hits.
    Models().Get(LineInfantry)->Hits = 0;
    EXPECT_EQ(e.GetCombatPower(), 0.0);
    EXPECT_EQ(e.GetHitsPercent(), 100);
    // Supply and a leader down to one hit are worth nothing.
    TSubUnit train(2, BaggageTrain);
    train.Hits = 4;
    EXPECT_EQ(train.GetCombatPower(), 0.0);
}

// A stack's display values are those of its state at the first read after
// its last update: a change shows once the stack is updated again.
TEST_F(Values, DisplayValuesFollowTheStacksUpdates) {
    TSubUnit* e = element(Vessera, LineInfantry);
    TGroup* g = e->GetUnit()->GetGroup();
    g->Update(4);
    EXPECT_EQ(g->HitsPercentShown(), 100);
    const int32_t cohesion = g->CohesionPercentShown();
    EXPECT_EQ(cohesion, g->GetCohesionPercent());
    e->Hits = 5;
    e->StoreCohesion(e->GetCohesion() / 2);
    EXPECT_EQ(g->HitsPercentShown(), 100);
    EXPECT_EQ(g->CohesionPercentShown(), cohesion);
    g->Update(4);
    EXPECT_EQ(g->HitsPercentShown(), g->GetHitsPercent(true));
    EXPECT_LT(g->HitsPercentShown(), 100);
    EXPECT_EQ(g->CohesionPercentShown(), g->GetCohesionPercent());
    EXPECT_LT(g->CohesionPercentShown(), cohesion);
    EXPECT_EQ(g->SupplyPercentShown(), g->GetSupplyPercent(0));
    EXPECT_EQ(g->CmdPenaltyShown(), g->GetCmdPenalty());
}

TEST_F(Values, MaximumCohesionAndTroopQualityInAGroup) {
    TSubUnit* e = element(Vessera, LineInfantry);
    TFaction* f = faction(Vessera);
    EXPECT_EQ(e->MaxCohesion(), 80);
    f->FM_SetFacModValue(18, 23, 25);  // defensive and passive postures
    EXPECT_EQ(e->MaxCohesion(), 100);
    e->GetGroup()->SetPosture(0);
    EXPECT_EQ(e->MaxCohesion(), 80);
    f->FM_SetFacModValue(15, 23, 20);  // + 20 in offensive posture
    EXPECT_EQ(e->MaxCohesion(), 100);
    // Facts taken once of the stack give the same; another stack's facts,
    // even with another morale, are not the element's own.
    EXPECT_EQ(e->MaxCohesion(TSubUnit::StackCohesionFacts(*e->GetGroup())), 100);
    TStackCohesionFacts foreign =
        TSubUnit::StackCohesionFacts(*element(Keshan, LineInfantry)->GetGroup());
    foreign.MoraleEfficiency = 10;
    EXPECT_EQ(e->MaxCohesion(foreign), 100);
    Settings().rulCohesion = false;
    EXPECT_EQ(e->MaxCohesion(), 1);
    Settings().rulCohesion = true;
    // Troop quality 8 falls by 1 at half cohesion and by 2 at a quarter.
    struct Case {
        int32_t cohesion, tq;
    };
    for (const Case c :
         {Case{100, 8}, Case{51, 8}, Case{50, 7}, Case{26, 7}, Case{25, 6}, Case{0, 6}}) {
        e->StoreCohesion(c.cohesion);
        EXPECT_EQ(e->TQ(), c.tq) << c.cohesion;
    }
}

TEST_F(Values, AStackMemoAnswersEachElementsOwnMaximumCohesion) {
    // Forest scouts turned into a cohesion ability of their unit: +10 for
    // every element of a unit holding clan warriors. Experience adds one
    // point a level.
    scoutsRaiseTheirUnitsCohesion();
    Models().Get(LineInfantry)->ProgRate = 10;
    TGroup* g = group(Tamrik, 2);
    TUnit* scouted = unitOf(g, {LineInfantry, LineInfantry, 13});
    TUnit* plain = unitOf(g, {LineInfantry, LineInfantry});
    for (TUnit* u : {scouted, plain})
        for (int32_t i = 0; i < u->Count(); ++i) u->Get(i)->BuildAbilities();
    scouted->Get(1)->SetXP(60);  // level 3
    plain->Get(1)->SetXP(60);
    g->BuildSubUnitList();
    const int32_t base = plain->Get(0)->MaxCohesion();
    // The same model in two units, and at two levels in one, differ.
    EXPECT_EQ(plain->Get(1)->MaxCohesion(), base + 3);
    EXPECT_EQ(scouted->Get(0)->MaxCohesion(), base + 10);
    EXPECT_EQ(scouted->Get(1)->MaxCohesion(), base + 13);
    TStackMaxCohesion most(*g);
    // In the stack's order, then backwards: each element gets its own.
    std::vector<TSubUnit*> elements;
    for (TUnit* u : {scouted, plain})
        for (int32_t i = 0; i < u->Count(); ++i) elements.push_back(u->Get(i));
    for (int pass = 0; pass < 2; ++pass) {
        for (TSubUnit* e : elements) {
            EXPECT_EQ(most.Of(*e), e->MaxCohesion()) << e->UID;
            EXPECT_EQ(e->MaxCohesion(most.Facts()), e->MaxCohesion()) << e->UID;
        }
        std::reverse(elements.begin(), elements.end());
    }
    // An element of another stack is its own stack's.
    TSubUnit* other = element(Tamrik, LineInfantry);
    EXPECT_EQ(most.Of(*other), other->MaxCohesion());
    // The values read through the facts see the memo's maximum.
    plain->Get(1)->StoreCohesion(base / 2);
    EXPECT_EQ(plain->Get(1)->GetCohesionPercent(false, &most.Facts()),
              plain->Get(1)->GetCohesionPercent(false));
    EXPECT_EQ(plain->Get(1)->TQ(&most.Facts()), plain->Get(1)->TQ());
}

TEST_F(Values, AStackMemoGathersTheStacksAbilitiesForEachSubTypeAndFamily) {
    // Two cohesion abilities of the whole stack in one family: drill (+10,
    // level 3) for the line infantry's family only, and a camp song (+4,
    // level 1) for everyone. The infantry take the drill, the horse the
    // song: the stack's list differs by the asking element.
    ASSERT_NE(Models().Get(LineInfantry)->Family, Models().Get(LightHorse)->Family);
    TGroup* g = group(Tamrik, 2);
    TUnit* foot = unitOf(g, {LineInfantry, LineInfantry});
    TUnit* horse = unitOf(g, {LightHorse, LightHorse});
    TUnit* mixed = unitOf(g, {LightHorse, LineInfantry});
    g->BuildSubUnitList();
    std::vector<TSubUnit*> elements;
    for (TUnit* u : {foot, horse, mixed})
        for (int32_t i = 0; i < u->Count(); ++i) elements.push_back(u->Get(i));
    std::vector<int32_t> base;
    for (TSubUnit* e : elements) base.push_back(e->MaxCohesion());
    giveStackAbility(foot->Get(0), 0, 17, 5, 3, Models().Get(LineInfantry)->Family, 0, 10);
    giveStackAbility(horse->Get(1), 1, 17, 5, 1, -1, 0, 4);
    g->ResetValueCaches();
    TStackMaxCohesion most(*g);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < elements.size(); ++i) {
            TSubUnit* e = elements[i];
            const int32_t bonus = e->ModelUID == LineInfantry ? 10 : 4;
            EXPECT_EQ(e->MaxCohesion(), base[i] + bonus) << e->UID;
            EXPECT_EQ(most.Of(*e), base[i] + bonus) << e->UID;
        }
        // Backwards: the horse asks first this time.
        std::reverse(elements.begin(), elements.end());
        std::reverse(base.begin(), base.end());
    }
    double plain = 0;
    for (int32_t i = 0; i < mixed->Count(); ++i) plain += mixed->Get(i)->GetCombatPower();
    EXPECT_EQ(most.UnitPower(*mixed), plain);
    EXPECT_EQ(mixed->CalcPower(), plain);
    // The stack's mean troop quality and cohesion percentage ask the memo:
    // the same as each element asked alone.
    int64_t tq = 0;
    int32_t best = 0;
    for (TSubUnit* e : elements) {
        tq += e->TQ();
        best = std::max(best, e->TQ());
    }
    EXPECT_EQ(g->GetMeanMaxTQ(),
              RoundHalfEven((static_cast<double>(tq) / elements.size() + best) / 2.0));
    elements.front()->StoreCohesion(base.front() / 3);
    int64_t percent = 0;
    for (TUnit* u : {foot, horse, mixed}) {
        int64_t unitSum = 0;
        for (int32_t i = 0; i < u->Count(); ++i) unitSum += u->Get(i)->GetCohesionPercent(false);
        percent += RoundHalfEven(static_cast<double>(unitSum) / u->Count());
    }
    EXPECT_EQ(g->GetCohesionPercent(), RoundHalfEven(static_cast<double>(percent) / 3));
}

TEST_F(Values, AStacksPatrolWeighsEachElementAtItsOwnMaximumCohesion) {
    // The elements' maxima differ by unit (a cohesion ability of one unit)
    // and by experience level; some are shaken. The stack's patrol is the
    // sum of each element's own patrol at its own cohesion percentage.
    scoutsRaiseTheirUnitsCohesion();
    Settings().expGainPtsPatrol = 100;
    Models().Get(LineInfantry)->ProgRate = 10;
    Models().Get(LineInfantry)->Patrol = 40;
    TGroup* g = group(Tamrik, 2);
    TUnit* scouted = unitOf(g, {LineInfantry, LineInfantry, 13});
    TUnit* plain = unitOf(g, {LineInfantry, LineInfantry, LineInfantry});
    for (TUnit* u : {scouted, plain})
        for (int32_t i = 0; i < u->Count(); ++i) u->Get(i)->BuildAbilities();
    scouted->Get(1)->SetXP(60);  // level 3
    plain->Get(1)->SetXP(60);
    plain->Get(2)->SetXP(30);  // level 2
    g->BuildSubUnitList();
    const int32_t base = plain->Get(0)->MaxCohesion();
    struct Case {
        const char* what;
        std::vector<int32_t> cohesion;  // scouted's three, then plain's three
    };
    const Case cases[] = {
        {"all at the model's maximum", {base, base, base, base, base, base}},
        {"shaken apart", {base / 2, base, base / 4, base / 3, base, base / 2}},
        {"above the model's maximum", {base + 10, base + 13, base + 10, base, base + 3, base + 2}},
    };
    for (const Case& c : cases) {
        int64_t expected = 0;
        size_t k = 0;
        for (TUnit* u : {scouted, plain})
            for (int32_t i = 0; i < u->Count(); ++i) {
                TSubUnit* e = u->Get(i);
                e->StoreCohesion(c.cohesion[k++]);
                expected += static_cast<int64_t>(e->Patrol()) * e->GetCohesionPercent() / 100;
            }
        ASSERT_GT(expected, 0) << c.what;
        g->ResetVisibilityCaches();
        EXPECT_EQ(g->GetPatrolValue(), expected) << c.what;
    }
}

TEST_F(Values, AStacksPowerCountsEachElementAsItsOwnWalkWould) {
    // Two units of line infantry, alike but for hits, cohesion, ammunition
    // and experience as each case sets, with a commander; the stack's power
    // is the commander's share of the elements' own powers, each worked out
    // alone.
    Models().Get(LineInfantry)->ProgRate = 10;
    TGroup* g = group(Keshan, 2);
    TUnit* first = unitOf(g, {LineInfantry, LineInfantry, LineInfantry, FieldCommander});
    TUnit* second = unitOf(g, {LineInfantry, LineInfantry});
    g->Update(1);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"all alike", [] {}},
        {"one hit", [&] { first->Get(1)->Hits = 5; }},
        {"one shaken", [&] { second->Get(0)->StoreCohesion(20); }},
        {"one seasoned", [&] { first->Get(2)->SetXP(60); }},
        {"one short of shot", [&] { second->Get(1)->Ammo = 0; }},
    };
    for (const Case& c : cases) {
        c.change();
        g->ResetValueCaches();
        double sum = 0;
        for (TUnit* u : {first, second})
            for (int32_t i = 0; i < u->Count(); ++i) {
                const TSubUnit* e = u->Get(i);
                if (!e->IsLeader() || e->Hits > 1) sum += e->GetCombatPower();
            }
        ASSERT_NE(g->GetLeader(), nullptr) << c.what;
        const double share = sum * g->GetLeader()->GetLeaderPower() / 100.0;
        EXPECT_EQ(g->GetPower(), RoundHalfEven((100.0 - g->GetCmdPenalty()) * share / 100.0))
            << c.what;
    }
}

TEST_F(Values, AStackMemoSumsAUnitsPowerAsTheUnitDoes) {
    // Line infantry full, hit, shaken and full again, and a leader: the
    // elements that differ in hits or cohesion are each worth their own.
    TGroup* g = group(Keshan, 2);
    TUnit* u = unitOf(g, {LineInfantry, LineInfantry, LineInfantry, LineInfantry, FieldCommander});
    u->Get(1)->Hits = 5;
    u->Get(2)->StoreCohesion(20);
    g->BuildSubUnitList();
    // The plain sum: each element worked out alone.
    const auto elementSum = [](const TUnit& unit) {
        double sum = 0;
        for (int32_t i = 0; i < unit.Count(); ++i) sum += unit.Get(i)->GetCombatPower();
        return sum;
    };
    const double expected = elementSum(*u);
    ASSERT_GT(expected, 0.0);
    EXPECT_EQ(u->CalcPower(), expected);
    TStackMaxCohesion most(*g);
    EXPECT_EQ(most.UnitPower(*u), expected);
    EXPECT_EQ(most.UnitPower(*u), expected);
    // An element of another unit, hit harder, is worth its own.
    TUnit* other = unitOf(g, {LineInfantry});
    other->Get(0)->Hits = 3;
    EXPECT_EQ(most.UnitPower(*other), elementSum(*other));
    EXPECT_EQ(other->CalcPower(), elementSum(*other));
}

TEST_F(Values, BuildRateNeverDividesByZeroNorChangesTheModel) {
    TSubUnit* e = element(Keshan, LineInfantry);
    EXPECT_EQ(e->GetBuildRate(), 30 * 100 / 60);  // 60 build days, 30-day turns
    Models().Get(LineInfantry)->Cost.Day = 0;
    EXPECT_EQ(e->GetBuildRate(), 3000);
    EXPECT_EQ(Models().Get(LineInfantry)->Cost.Day, 0);
    EXPECT_EQ(e->GetReadyCohesion(), 40);
}

TEST_F(Values, CohesionRegainByHand) {
    // A supplied land regiment of a human major faction, below its maximum.
    TSubUnit* e = element(Keshan, LineInfantry);
    TGroup* g = e->GetGroup();
    struct Case {
        const char* what;
        int32_t posture, inStructure, trench, build;
        double regain;
    };
    const Case cases[] = {
        {"defensive, open", 1, 0, 0, 0, 1.0},
        {"offensive", 0, 0, 0, 0, 0.5},
        {"entrenched", 1, 0, 2, 0, 1.5},
        {"in a structure", 1, 1, 0, 0, 3.0},  // 100 + 100 + 100 for a land model
        {"passive", 2, 0, 0, 0, 2.0},
        // round(80 x 100 / (30 x 4/3)) = 200 %, times the build rate of 50 %.
        {"being built", 1, 0, 0, 1, 1.0},
    };
    for (const Case& c : cases) {
        g->Posture = c.posture;
        g->InStructure = c.inStructure;
        g->Trench = c.trench;
        e->BuildFlag = c.build;
        e->StoreCohesion(40);
        EXPECT_NEAR(e->GetCohesionRegain(), c.regain, 1e-9) << c.what;
    }
    e->BuildFlag = 0;
    g->Posture = 1;
    g->InStructure = 0;
    g->Trench = 0;
    e->StoreCohesion(80);
    EXPECT_EQ(e->GetCohesionRegain(), 0.0);  // already at its maximum
    e->StoreCohesion(40);
    e->GetUnit()->Supplied = 0;
    EXPECT_EQ(e->GetCohesionRegain(), 0.0);

    // Where it stands: a loyal region adds what its loyalty has above 50;
    // an enthusiastic population, under the social rules, half as much
    // again; a siege takes 100.
    e->GetUnit()->Supplied = 1;
    faction(Keshan)->Regions.Fetch(g->StartSubSpace, true)->SetLoyalty(80);
    EXPECT_NEAR(e->GetCohesionRegain(), 1.3, 1e-9);
    Settings().rulSocialMode = 2;
    GameSim()->RegionCmns->Get(g->StartSubSpace)->PopBehavior = -2;
    EXPECT_NEAR(e->GetCohesionRegain(), 1.95, 1e-9);
}

TEST_F(Values, LeaderRankPrevalenceAndPromotion) {
    TSubUnit* khan = element(Keshan, 7);  // rank 2
    khan->Promotions = 2;
    EXPECT_EQ(khan->GetLeaderRank(), 3);
    EXPECT_EQ(khan->Promotions, 1);  // the stored correction

    TSubUnit* a = element(Keshan, FieldCommander);
    TSubUnit* b = element(Keshan, FieldCommander);
    EXPECT_FALSE(a->LeaderIsPrevalent(b, 0, false));
    EXPECT_FALSE(b->LeaderIsPrevalent(a, 0, false));
    EXPECT_TRUE(khan->LeaderIsPrevalent(a, 0, false));
    EXPECT_FALSE(a->LeaderIsPrevalent(khan, 0, false));
    b->SeniorityOffset = -5;  // more senior
    EXPECT_TRUE(b->LeaderIsPrevalent(a, 0, false));
    EXPECT_FALSE(a->LeaderIsPrevalent(nullptr, 0, false));
    // Nothing leads an air group.
    EXPECT_FALSE(khan->LeaderIsPrevalent(a, 1, false));

    Models().Get(FieldCommander)->GenPromotable = 3;
    Models().Get(FieldCommander)->Seniority = 20;
    a->XP = 41;
    ASSERT_TRUE(a->HasPromotionPath());
    EXPECT_TRUE(a->Promote());
    EXPECT_EQ(a->GetLeaderRank(), 2);
    EXPECT_EQ(a->SeniorityOffset, 4);
}

TEST_F(Values, RandomGeneralsStayWithinTheirBands) {
    Settings().rulRandomGenerals = 3;
    TModel* m = Models().Get(FieldCommander);
    m->Strategic = 7;
    m->Offensive = 0;
    TSubUnit* e = element(Orvali, FieldCommander);
    RandomState().RandSeed = 12345;
    for (int i = 0; i < 200; ++i) {
        e->RandomizeLeader();
        EXPECT_GE(m->Strategic + e->StrategicVar, 5);
        EXPECT_LE(m->Strategic + e->StrategicVar, 7);
        EXPECT_GE(e->OffensiveVar, 0);
        EXPECT_LE(e->OffensiveVar, 7);
    }
}

TEST_F(Values, ModelChangesKeepLeadersLeadersAndUIDsInRange) {
    TSubUnit* troops = element(Tamrik, LineInfantry);
    const int32_t count = Models().Count();
    EXPECT_FALSE(troops->ChangeModelType(count, true));  // one past the last model
    EXPECT_TRUE(log.contains("Erroneous model type when altering SubUnit"));
    EXPECT_FALSE(troops->ChangeModelType(FieldCommander, true));
    EXPECT_EQ(troops->ModelUID, LineInfantry);
    EXPECT_TRUE(troops->ChangeModelType(13, true));
    EXPECT_EQ(troops->Name, Models().Get(13)->Name);
    EXPECT_EQ(troops->Abilities.size(), 1u);
    TSubUnit* leader = element(Tamrik, 16);
    EXPECT_FALSE(leader->ChangeModelType(13, false));
    EXPECT_EQ(leader->ModelUID, 16);
    // An element of a model UID outside the list reads model 0.
    TSubUnit stray(5, count);
    EXPECT_EQ(stray.GetModel(), Models().Get(0));
}

// The model an element keeps follows every way its model UID is written:
// directly, through SetModelUID and ChangeModelType, and through the block
// reader; a UID outside the list reads model 0 until the model it names is
// added, and a list without models answers nullptr until it has one.
TEST_F(Values, TheModelFollowsEveryWriteOfTheModelUID) {
    TSubUnit* e = element(Keshan, LineInfantry);
    ASSERT_EQ(e->GetModel(), Models().Get(LineInfantry));
    e->ModelUID = LightHorse;
    EXPECT_EQ(e->GetModel(), Models().Get(LightHorse));
    EXPECT_TRUE(e->SetModelUID(BaggageTrain));
    EXPECT_EQ(e->GetModel(), Models().Get(BaggageTrain));
    EXPECT_TRUE(e->ChangeModelType(13, true));
    EXPECT_EQ(e->GetModel(), Models().Get(13));
    plat::TStringList block;
    e->ModelUID = LineInfantry;
    ASSERT_TRUE(e->Serialize(&block));
    e->ModelUID = LightHorse;
    ASSERT_EQ(e->GetModel(), Models().Get(LightHorse));
    ASSERT_TRUE(e->UnSerialize(e->FactionUID, e->ParentUnitUID, &block));
    EXPECT_EQ(e->ModelUID, LineInfantry);
    EXPECT_EQ(e->GetModel(), Models().Get(LineInfantry));

    const int32_t next = Models().Count();
    TSubUnit stray(5, next);
    EXPECT_EQ(stray.GetModel(), Models().Get(0));
    auto added = std::make_unique<TModel>();
    added->UID = next;
    const TModel* model = added.get();
    Models().Add(std::move(added));
    EXPECT_EQ(stray.GetModel(), model);
    stray.ModelUID = -1;
    EXPECT_EQ(stray.GetModel(), Models().Get(0));
}

TEST_F(Values, CohesionCombatCoefficientByRangeAndBonus) {
    TSubUnit* e = element(Keshan, LineInfantry);  // cohesion 80
    ASSERT_EQ(e->MaxCohesion(), 80);
    struct Case {
        int32_t cohesion, bonus, range, percent, coeff;
    } const cases[] = {
        {80, 0, 1, 100, 100}, {24, 0, 1, 30, 95}, {24, 0, 0, 30, 85}, {48, 0, 0, 60, 100},
        {0, 0, 1, 0, 0},      {4, 20, 1, 24, 92}, {1, 0, 0, 1, 71},
    };
    for (const Case& c : cases) {
        e->StoreCohesion(c.cohesion);
        EXPECT_EQ(e->GetEffCohesionPercent(c.bonus), c.percent) << c.cohesion << " " << c.bonus;
        EXPECT_EQ(e->GetCohesionCombatCoeff(c.range, c.bonus), c.coeff)
            << c.cohesion << " " << c.bonus << " " << c.range;
    }
    Settings().rulCohesion = false;
    e->StoreCohesion(0);
    EXPECT_EQ(e->GetCohesionCombatCoeff(1, 0), 100);
    EXPECT_EQ(e->GetEffCohesionPercent(0), 100);
}

TEST_F(Values, AStacksAbilitiesAreTheBestOfEachFamilyInTheOrderOfTheFamilies) {
    // Stack abilities of one kind spread over families on both sides of 64
    // and given out of order; within family 5 a weaker one comes first, a
    // stronger one next and an equal one last (the first of the best stays).
    // One of another kind, one of a family past the table and one that
    // only the horse's family finds are left out where they do not apply.
    TGroup* g = group(Tamrik, 2);
    unitOf(g, {LineInfantry, LineInfantry, LineInfantry});
    unitOf(g, {LineInfantry, LineInfantry, LineInfantry});
    g->BuildSubUnitList();
    // The stack's units in the order the walk takes them.
    TUnit* foot = g->Get(0);
    TUnit* more = g->Get(1);
    const int32_t horseFamily = Models().Get(LightHorse)->Family;
    ASSERT_NE(Models().Get(LineInfantry)->Family, horseFamily);
    struct TGiven {
        TSubUnit* Holder;
        int32_t Kind, Family, Level, OnlyForFamily;
    };
    const std::vector<TGiven> given = {
        {foot->Get(0), 17, 70, 1, -1},  {foot->Get(1), 17, 5, 1, -1},
        {more->Get(0), 17, 64, 2, -1},  {more->Get(1), 17, 5, 3, -1},
        {foot->Get(2), 17, 5, 3, -1},   {foot->Get(0), 6, 2, 9, -1},
        {more->Get(1), 17, 100, 9, -1}, {foot->Get(1), 17, 63, 4, horseFamily},
    };
    std::vector<TAbiSubU*> made;
    for (size_t i = 0; i < given.size(); ++i)
        made.push_back(giveStackAbility(given[i].Holder, static_cast<int32_t>(i), given[i].Kind,
                                        given[i].Family, given[i].Level, given[i].OnlyForFamily));
    std::vector<TAbiSubU*> list;
    // Without an opponent every family's condition is met.
    EXPECT_EQ(g->GetStackAbilities(17, list, nullptr), 4);
    EXPECT_EQ(list, (std::vector<TAbiSubU*>{made[4], made[7], made[2], made[0]}));
    // The infantry does not meet the family-63 ability's condition.
    EXPECT_EQ(g->GetStackAbilities(17, list, foot->Get(0)), 3);
    EXPECT_EQ(list, (std::vector<TAbiSubU*>{made[4], made[2], made[0]}));
    EXPECT_EQ(g->GetStackAbilities(6, list, foot->Get(0)), 1);
    EXPECT_EQ(list, (std::vector<TAbiSubU*>{made[5]}));
    EXPECT_EQ(g->GetStackAbilities(11, list, foot->Get(0)), 0);
    EXPECT_TRUE(list.empty());
    // All of them: the commander's first (this stack has none), then the
    // stack's, into a list that held something before.
    list.assign(3, nullptr);
    g->GetAllAbilities(17, foot->Get(0), list);
    EXPECT_EQ(list, (std::vector<TAbiSubU*>{made[4], made[2], made[0]}));
    // The stack's memo picks each asker's from what it gathered once: the
    // same lists, a horseman of another stack's too.
    TSubUnit* horseman = element(Keshan, LightHorse, 3);
    TStackMaxCohesion memo(*g);
    for (const TSubUnit* asker : {foot->Get(0), more->Get(2), horseman, foot->Get(1)})
        for (int32_t kind : {17, 6, 11}) {
            g->GetAllAbilities(kind, asker, list);
            EXPECT_EQ(memo.StackAbilities(kind, *asker), list) << kind;
        }
}

TEST_F(Values, ACohesionRegainAskedWithTheStackMemoIsTheRegainAskedWithout) {
    // Two stack abilities that raise the daily regain: +50 % for the line
    // infantry's family only, +20 % for everyone. The day's walk asks the
    // regain with the stack's memo; each element gains as it would alone,
    // and a memo built after an ability is taken away follows.
    TGroup* g = group(Tamrik, 2);
    TUnit* foot = unitOf(g, {LineInfantry, LineInfantry});
    TUnit* horse = unitOf(g, {LightHorse, LightHorse});
    g->BuildSubUnitList();
    std::vector<TSubUnit*> elements;
    for (TUnit* u : {foot, horse}) {
        u->Supplied = 1;
        for (int32_t i = 0; i < u->Count(); ++i) elements.push_back(u->Get(i));
    }
    for (TSubUnit* e : elements) e->StoreCohesion(10);
    const auto regains = [&](const TStackCohesionFacts* facts) {
        std::vector<double> out;
        for (TSubUnit* e : elements) out.push_back(e->GetCohesionRegain(e->MaxCohesion(), facts));
        return out;
    };
    const std::vector<double> without = regains(nullptr);
    giveStackAbility(foot->Get(0), 0, 17, 5, 1, Models().Get(LineInfantry)->Family, 3, 50);
    giveStackAbility(horse->Get(1), 1, 17, 6, 1, -1, 3, 20);
    g->ResetValueCaches();
    const std::vector<double> plain = regains(nullptr);
    for (size_t i = 0; i < elements.size(); ++i) {
        const double factor = elements[i]->ModelUID == LineInfantry ? 1.7 : 1.2;
        EXPECT_NEAR(plain[i], without[i] * factor, 1e-9) << i;
    }
    {
        TStackMaxCohesion memo(*g);
        EXPECT_EQ(regains(&memo.Facts()), plain);
    }
    foot->Get(0)->Abilities.clear();
    g->ResetValueCaches();
    TStackMaxCohesion memo(*g);
    const std::vector<double> after = regains(&memo.Facts());
    for (size_t i = 0; i < elements.size(); ++i) EXPECT_NEAR(after[i], without[i] * 1.2, 1e-9) << i;
    EXPECT_EQ(after, regains(nullptr));
}
