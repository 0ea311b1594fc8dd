// The daily phases and the phases of leaders and command: control and its
// floor and overrun, construction, orders that take days or end a stack,
// cohesion, entrenchment, seniority and mortality, activation and the GHQ
// bonus.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "factionmods/UGameModules.h"
#include "game/RecordingFront.h"
#include "gamedb/UModel.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "world/SeaWorld.h"
#include "world/UArea.h"

std::string LeaderModelDate(const TModel& model, bool last);

namespace hostdays {

using namespace seatest;

namespace {

class HostDays : public SeaWorld {
protected:
    HostDays() {
        host = std::make_unique<THost>(&game());
        relate(Keshan, Tamrik, -50);
        relate(Keshan, Orvali, 50);
        host->Day = 1;
    }
    int32_t control(int32_t f, int32_t r) { return record(f, r)->Control; }
    int32_t lastKind(int32_t f) {
        const TGameEvents& ev = faction(f)->Events;
        return ev.Count() > 0 ? ev.Get(ev.Count() - 1)->Kind : -1;
    }
    std::unique_ptr<THost> host;
};

}  // namespace

TEST_F(HostDays, ControlMovesOnEveryThirdDayOnlyAndAnEmptyListGoesToTheStrongest) {
    army(Keshan, Kettle, ClanBand);
    for (const int32_t day : {1, 2, 3}) {
        host->Day = day;
        ASSERT_TRUE(host->CheckControl());
        EXPECT_EQ(control(Keshan, Kettle), day == 3 ? 100 : 0) << day;
    }
    EXPECT_TRUE(log.contains("This region is controlled by no one, trying to fix..."));
}

TEST_F(HostDays, AnEmptyControlListWithNoLandForceAndNoRebelsIsLeftAsItIs) {
    // Only a fleet lies at the port, and the rebels go by another tag: nobody
    // may be given the region.
    auto* rebelsDef = const_cast<TFactionDef*>(faction(Rebels)->GetDefinition());
    ASSERT_NE(rebelsDef, nullptr);
    struct Retag {
        TFactionDef& def;
        TFaction* f;
        TFactions& all;
        std::string old;
        ~Retag() {
            def.FactionTag = old;
            all.KeysChanged(f);
        }
    } retag{*rebelsDef, faction(Rebels), *game().Factions, rebelsDef->FactionTag};
    rebelsDef->FactionTag = "BRG";
    game().Factions->KeysChanged(faction(Rebels));
    ASSERT_EQ(game().Factions->GetFactionByTag("REB", false), nullptr);
    ASSERT_EQ(game().Factions->GetFactionByTag("NON", false), nullptr);
    army(Orvali, Ombrel, Galleys);
    std::vector<int32_t> before;
    for (const int32_t f : {Keshan, Orvali, Tamrik, Vessera, Rebels})
        before.push_back(control(f, Ombrel));
    host->Day = 3;
    ASSERT_TRUE(host->CheckControl());
    EXPECT_TRUE(log.contains("This region is controlled by no one, trying to fix..."));
    const auto problems = log.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("[Error    ]"), std::string::npos);
    EXPECT_NE(problems[0].find("No faction to take control of region"), std::string::npos);
    std::vector<int32_t> after;
    for (const int32_t f : {Keshan, Orvali, Tamrik, Vessera, Rebels})
        after.push_back(control(f, Ombrel));
    EXPECT_EQ(after, before);
    EXPECT_FALSE(log.contains("...Fixed"));
}

TEST_F(HostDays, AFactionWithAGroupKeepsTheContestedFloor) {
    record(Keshan, Kettle)->SetControl(3);
    record(Tamrik, Kettle)->SetControl(97);
    army(Keshan, Kettle, ClanBand, 1, 2);  // passive: the enemy holds the region
    army(Tamrik, Kettle, ClanBand, 3);
    table().Update(Kettle, TRegionCmns::UpdOther);
    host->Day = 3;
    ASSERT_TRUE(host->CheckControl());
    EXPECT_EQ(control(Keshan, Kettle), Settings().ctlContested);
    EXPECT_GT(control(Tamrik, Kettle), 97);
}

TEST_F(HostDays, ControlWithoutGroupsFallsOnlyToAHostileOccupier) {
    // Keshan holds control where it has no group: a hostile stack takes
    // some of it, a friendly one none.
    struct Case {
        int32_t occupier;
        bool loses;
    };
    const Case cases[] = {{Tamrik, true}, {Orvali, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.occupier);
        for (const int32_t f : {Keshan, Orvali, Tamrik}) record(f, Kettle)->SetControl(0);
        record(Keshan, Kettle)->SetControl(60);
        record(c.occupier, Kettle)->SetControl(40);
        TGroup* g = army(c.occupier, Kettle, ClanBand, 3);
        table().Update(Kettle, TRegionCmns::UpdOther);
        host->Day = 3;
        ASSERT_TRUE(host->CheckControl());
        if (c.loses) {
            EXPECT_LT(control(Keshan, Kettle), 60);
            // What Keshan lost, and perhaps some more by its own patrols.
            EXPECT_GE(control(Tamrik, Kettle), 40 + 60 - control(Keshan, Kettle));
        } else {
            EXPECT_EQ(control(Keshan, Kettle), 60);
        }
        faction(c.occupier)->KillGroup(g, false);
        table().Update(Kettle, TRegionCmns::UpdOther);
    }
}

TEST_F(HostDays, AFailedGroupVisitNamesTheGroupBeforeItsStep) {
    // The context is made only for a failure: the group's UID and name come
    // before what the visit wrote, also when the visit removed the group.
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        TGroup* g = army(Keshan, Kettle, ClanBand);
        const int32_t uid = g->UID;
        const std::string name = g->GetName();
        std::string context;
        EXPECT_THROW(ForEachGroupLastFirst(*game().Factions, context,
                                           [&](TFaction* f, TGroup* visited) {
                                               if (visited->UID != uid) return;
                                               context += " step 10";
                                               if (removed) f->KillGroup(visited, false);
                                               throw std::runtime_error("failed");
                                           }),
                     std::runtime_error);
        EXPECT_EQ(context, std::to_string(uid) + " " + (removed ? "" : name) + " step 10");
        if (!removed) faction(Keshan)->KillGroup(g, false);
    }
}

TEST_F(HostDays, OverrunNeedsFiveTimesThePatrolAndTakesAtMost15) {
    struct Case {
        int32_t region, enemies;
    };
    const Case cases[] = {{Kettle, 1}, {Ombrel, 6}};
    for (const Case& c : cases) {
        record(Keshan, c.region)->SetControl(60);
        record(Tamrik, c.region)->SetControl(40);
        army(Keshan, c.region, ClanBand);
        army(Tamrik, c.region, ClanBand, c.enemies);
        table().Update(c.region, TRegionCmns::UpdOther);
    }
    host->Day = host->DaysPerTurn();
    ASSERT_TRUE(host->CheckControl());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemies);
        const int32_t po = std::max(1, table().GetPatrolValue(c.region, Keshan, false));
        const int32_t pe = table().GetPatrolValue(c.region, Keshan, true);
        const int32_t lost = 60 - control(Keshan, c.region);
        if (pe >= 5 * po) {
            EXPECT_GT(lost, 0);
            EXPECT_LE(lost, 15);
            EXPECT_EQ(control(Tamrik, c.region), 40 + lost);
        } else {
            EXPECT_EQ(lost, 0);
        }
    }
}

TEST_F(HostDays, ConstructionCountsDownAppliesAttributesAndDropsRequests) {
    struct Case {
        const char* attributes;
        int32_t dayCost;
        int32_t daysLeft;
        bool stays;
        int32_t daysAfter;
    };
    const Case cases[] = {
        {"", 0, 5, true, 5},               // no build days: never counted down
        {"", 10, 3, true, 2},              // one day less
        {"*Railroad1*", 10, 1, false, 0},  // finished and gone, the rail laid
        {"*AddDynGraphic* a.png b.png 1 2 3 tip", 10, 1, true, 0},  // finished, stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        record(Keshan, Kettle)->Structures.Clear();
        TStrucDef* def = StrucDefs().Get(StGrain);
        def->Attributes = c.attributes;
        def->Cost.Day = c.dayCost;
        TStructure* s = build(Keshan, Kettle, StGrain);
        s->DaysLeft = c.daysLeft;
        const int32_t uid = s->UID;
        common(Kettle).TransportLvl = 0;
        ASSERT_TRUE(host->BuildStructures());
        TStructure* after = record(Keshan, Kettle)->Structures.GetStrucByUID(uid, true);
        EXPECT_EQ(after != nullptr, c.stays);
        if (after) {
            EXPECT_EQ(after->DaysLeft, c.daysAfter);
        }
        if (std::string(c.attributes) == "*Railroad1*") {
            EXPECT_EQ(common(Kettle).TransportLvl, 3);
        }
    }
    // An upgrade of a definition that is not obsolete is dropped; a
    // destruction request is carried out.
    record(Keshan, Kettle)->Structures.Clear();
    TStructure* city = build(Keshan, Kettle, StCity);
    city->UpgradeOrder = 1;
    const int32_t def = city->DefUID;
    TStructure* depot = build(Keshan, Kettle, StDepot);
    depot->DestroyRequest = 1;
    const int32_t depotUID = depot->UID;
    ASSERT_TRUE(host->BuildStructures());
    EXPECT_EQ(city->UpgradeOrder, 0);
    EXPECT_EQ(city->DefUID, def);
    EXPECT_EQ(record(Keshan, Kettle)->Structures.GetStrucByUID(depotUID, true), nullptr);
}

TEST_F(HostDays, UnderTheFullEconomyAStructureThatMayNotStayGoesWithItsReason) {
    Settings().rulEconomyMode = 2;
    record(Keshan, Kettle)->Structures.Clear();
    TStructure* s = build(Keshan, Kettle, StGrain);
    const int32_t uid = s->UID;
    StrucDefs().Get(StGrain)->DestroyedNoFP = true;  // and Keshan has no build points
    faction(Keshan)->StrucPool.Clear();
    const int32_t code = faction(Keshan)->CanBuildStruc(Kettle, s, false, false, nullptr);
    ASSERT_NE(code, 0);
    ASSERT_TRUE(host->BuildStructures());
    EXPECT_EQ(record(Keshan, Kettle)->Structures.GetStrucByUID(uid, true), nullptr);
    const TGameEvents& ev = faction(Keshan)->Events;
    ASSERT_GT(ev.Count(), 0);
    EXPECT_EQ(ev.Get(ev.Count() - 1)->Title, TGameSim::GetStrucRefusalKey(code, true));
    EXPECT_EQ(TGameSim::GetStrucRefusalKey(12, true), "strStrucUnknownMaintain");
}

TEST_F(HostDays, RailRepairAndAFinishedOrderKeepsTheGroupStill) {
    TGroup* g = army(Keshan, Kettle, ClanBand);
    common(Kettle).TransportLvl = 131;
    g->SetSpecOrder(22, true, false);
    if (!g->HasSpecOrder(22)) GTEST_SKIP() << "the rail order is refused here";
    const int32_t wsu = faction(Keshan)->GetWSU();
    int32_t days = 0;
    for (; days < 12 && common(Kettle).TransportLvl == 131; ++days) {
        host->Day = days + 1;
        ASSERT_TRUE(host->CheckTimeUsingSpecOrders());
    }
    EXPECT_EQ(common(Kettle).TransportLvl, 3);
    EXPECT_EQ(days, 11);  // set on the first day, ten days counted
    EXPECT_EQ(faction(Keshan)->GetWSU(), std::max(0, wsu - 3));
    EXPECT_TRUE(g->OrderFinished);
    ASSERT_TRUE(host->MoveGroups());
    EXPECT_FALSE(g->OrderFinished);  // spent standing still
}

TEST_F(HostDays, DisbandOnTheLastDayAndSurrenderWithoutBesiegers) {
    TGroup* d = army(Keshan, Kettle, ClanBand);
    d->SetSpecOrder(33, true, false);
    TGroup* s = army(Keshan, Ombrel, ClanBand);
    s->SetSpecOrder(34, true, false);
    const bool disband = d->CanUseSpecOrder(33), surrender = s->CanUseSpecOrder(34);
    const int32_t before = faction(Keshan)->GroupCount();
    host->Day = host->DaysPerTurn();
    ASSERT_TRUE(host->CheckSpecOrdersByStep());
    EXPECT_EQ(faction(Keshan)->GroupCount(), before - disband - surrender);
    if (!disband && !surrender) GTEST_SKIP() << "both orders refused here";
}

TEST_F(HostDays, AnEndingOrderGivenMidTurnIsCarriedOutOnTheDayItIsFound) {
    // Every day but the last finds no order that ends the stack; then a
    // disbanding is given, through the setter or written straight into the
    // saved list, and the last day's check (whose roll it always meets)
    // carries it out.
    struct Case {
        const char* how;
        std::function<void(TGroup&)> give;
    };
    const Case cases[] = {
        {"through the setter", [](TGroup& g) { g.SetSpecOrder(33, true, false); }},
        {"written into the list", [](TGroup& g) { g.SpecOrders.Add(33); }},
    };
    TFaction* k = faction(Keshan);
    const int32_t last = host->DaysPerTurn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TGroup* g = army(Keshan, Kettle, ClanBand);
        const int32_t uid = g->UID;
        for (int32_t day = 1; day < last; ++day) {
            host->Day = day;
            ASSERT_TRUE(host->CheckSpecOrdersByStep());
        }
        ASSERT_EQ(k->GetGroupByUID(uid), g);
        c.give(*g);
        ASSERT_TRUE(g->HasSpecOrder(33));
        ASSERT_TRUE(g->CanUseSpecOrder(33));
        host->Day = last;
        ASSERT_TRUE(host->CheckSpecOrdersByStep());
        EXPECT_EQ(k->GetGroupByUID(uid), nullptr);
    }
}

TEST_F(HostDays, CohesionSkipsMovingStacksAndRaisedElementsWaitForTheLastDay) {
    Settings().rulCohesion = true;
    TGroup* still = army(Keshan, Kettle, ClanBand);
    TGroup* moving = army(Keshan, Ombrel, ClanBand);
    moving->EndSubSpace = Kettle;
    ASSERT_TRUE(moving->IsMoving());
    for (TGroup* g : {still, moving})
        for (int32_t u = 0; u < g->Count(); ++u)
            for (int32_t k = 0; k < g->Get(u)->Count(); ++k) g->Get(u)->Get(k)->SetCohesion(1);
    TSubUnit* raised = still->Get(0)->Get(0);
    raised->BuildFlag = 1;
    TSubUnit* plain = still->Get(0)->Get(1);
    host->Day = 1;
    ASSERT_TRUE(host->UpdateDailyCohesion());
    EXPECT_EQ(raised->GetCohesion(), 1);
    EXPECT_GE(plain->GetCohesion(), 1);
    EXPECT_EQ(moving->Get(0)->Get(0)->GetCohesion(), 1);
    host->Day = host->DaysPerTurn();
    ASSERT_TRUE(host->UpdateDailyCohesion());
    EXPECT_GT(raised->GetCohesion(), 1);
    EXPECT_EQ(moving->Get(0)->Get(0)->GetCohesion(), 1);
}

TEST_F(HostDays, AnEnemyStructureSlowsRegainAndNavalEngineersSpeedUpTheShips) {
    // Each row's element is taken at half cohesion; the regain is compared
    // with that of the same stack where neither term applies.
    Settings().rulCohesion = true;
    struct Row {
        const char* what;
        int32_t structureOwner;  // -1 none
        int32_t posture;
        bool naval, engineersOwn, engineersOther;
        double change;
    };
    const Row rows[] = {
        {"an army beside an enemy's stockade", Tamrik, 1, false, false, false, -0.5},
        {"a passive army beside it", Tamrik, 2, false, false, false, 0.0},
        {"an army beside a friend's stockade", Orvali, 1, false, false, false, 0.0},
        {"a fleet beside the faction's naval engineers", -1, 1, true, true, false, 0.5},
        {"a fleet beside another faction's engineers", -1, 1, true, false, true, 0.0},
        {"an army beside the faction's engineers", -1, 1, false, true, false, 0.0},
    };
    int32_t region = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh land region per row (the sea rows stand in the sea).
        const int32_t at = row.naval ? (region % 2 ? Greywater : ShoalReach)
                                     : std::array{Ashmere, TarskFord, Ombrel, Kettle}[region % 4];
        ++region;
        TGroup* g = army(Keshan, at, row.naval ? Galleys : ClanBand, 1, row.posture);
        TSubUnit* e = g->Get(0)->Get(0);
        e->SetCohesion(e->MaxCohesion() / 2);
        const double plain = e->GetCohesionRegain();
        if (row.structureOwner >= 0) build(row.structureOwner, at, StStockade);
        TModel* engineer = Models().Get(
            army(row.engineersOwn ? Keshan : Tamrik, at, Carracks)->Get(0)->Get(0)->ModelUID);
        const int32_t family = engineer->Family;
        if (row.engineersOwn || row.engineersOther) engineer->Family = 76;
        EXPECT_NEAR(e->GetCohesionRegain() - plain, row.change, 1e-9);
        engineer->Family = family;
    }
}

TEST_F(HostDays, ARaisingEndsOnlyInAStillStackWithASuppliedUnit) {
    Settings().rulCohesion = true;
    struct Case {
        const char* name;
        bool moving;
        bool supplied;
        bool ends;
    };
    for (const Case c :
         {Case{"still and supplied", false, true, true}, Case{"moving", true, true, false},
          Case{"no unit supplied", false, false, false}}) {
        SCOPED_TRACE(c.name);
        TGroup* g = army(Keshan, Kettle, ClanBand);
        if (c.moving) g->EndSubSpace = Ombrel;
        ASSERT_EQ(g->IsMoving(), c.moving);
        TUnit* unit = g->Get(0);
        unit->Supplied = c.supplied ? 1 : 0;
        // Every element at its maximum, the last one raised: nothing is left
        // to gain, and the raising is ready to end.
        for (int32_t k = 0; k < unit->Count(); ++k)
            unit->Get(k)->SetCohesion(unit->Get(k)->MaxCohesion());
        TSubUnit* raised = unit->Get(unit->Count() - 1);
        raised->BuildFlag = 1;
        host->Day = 1;
        ASSERT_TRUE(host->UpdateDailyCohesion());
        EXPECT_EQ(raised->BuildFlag, c.ends ? 0 : 1);
        TGroup* doomed = g;
        faction(Keshan)->KillGroup(doomed, false);
    }
}

TEST_F(HostDays, ElementsOfOneModelKeepTheMaximumOfTheirOwnExperience) {
    Settings().rulCohesion = true;
    Settings().expGainPtsCoh = 100;  // each experience level adds a point
    TGroup* g = army(Keshan, Kettle, ClanBand);
    TUnit* unit = g->Get(0);
    ASSERT_GE(unit->Count(), 2);
    TSubUnit* veteran = unit->Get(0);
    TSubUnit* recruit = unit->Get(1);
    ASSERT_EQ(veteran->ModelUID, recruit->ModelUID);
    Models().Get(veteran->ModelUID)->ProgRate = 10;
    Settings().expProgCoeff = 100;
    veteran->SetXP(100);
    ASSERT_GT(veteran->GetXPLevel(), 0);
    const int32_t recruitMax = recruit->MaxCohesion();
    const int32_t veteranMax = veteran->MaxCohesion();
    ASSERT_GT(veteranMax, recruitMax);
    // Both at the recruit's maximum: only the veteran may still gain.
    veteran->SetCohesion(recruitMax);
    recruit->SetCohesion(recruitMax);
    for (int32_t day = 1; day <= 5; ++day) {
        host->Day = day;
        ASSERT_TRUE(host->UpdateDailyCohesion());
    }
    EXPECT_GT(veteran->GetCohesion(), recruitMax);
    EXPECT_LE(veteran->GetCohesion(), veteranMax);
    EXPECT_EQ(recruit->GetCohesion(), recruitMax);
}

TEST_F(HostDays, EveryInputOfTheDailyGainWrittenDirectlyIsReadOnTheNextDay) {
    // A stack at half its cohesion gains on day 2; then one thing the
    // maximum or the gain reads is written straight into its field (or
    // through the one setter it has), and the next day's walk must leave
    // every element where a fresh reckoning from the rules leaves it: the
    // element's maximum and daily gain asked anew, drawn with the same dice.
    Settings().rulCohesion = true;
    Settings().expGainPtsCoh = 100;  // each experience level adds a point
    Settings().expProgCoeff = 100;
    TGroup* probe = army(Keshan, Kettle, ClanBand);
    const int32_t modelUID = probe->Get(0)->Get(0)->ModelUID;
    ASSERT_TRUE(faction(Keshan)->KillGroup(probe, false));
    TModel* model = Models().Get(modelUID);
    const int32_t family = model->Family;
    model->ProgRate = 10;
    // An enemy's stockade where the stack's region field will point.
    build(Tamrik, Ombrel, StStockade);
    // A stack without posture holds 20 more for this family.
    faction(Keshan)->FM_SetFacModValue(15, family, 20);
    struct Case {
        const char* name;
        int32_t day;
        std::function<void(TGroup&)> change;
    };
    const int32_t last = host->DaysPerTurn();
    const std::vector<Case> cases = {
        {"the stack's region fields", 3,
         [](TGroup& g) {
             g.StartSubSpace = Ombrel;
             g.EndSubSpace = Ombrel;
         }},
        {"the posture field", 3, [](TGroup& g) { g.Posture = 0; }},
        {"the entrenchment field", 3, [](TGroup& g) { g.Trench = 2; }},
        {"the structure field", 3, [](TGroup& g) { g.InStructure = 1; }},
        {"a unit's supply field", 3, [](TGroup& g) { g.Get(0)->Supplied = 0; }},
        {"an element's raising flag, on the last day", last,
         [](TGroup& g) { g.Get(1)->Get(0)->BuildFlag = 1; }},
        {"an element's model field", 3,
         [&](TGroup& g) {
             TGroup* other = army(Keshan, Hollin, HordeRiders);
             g.Get(0)->Get(1)->ModelUID = other->Get(0)->Get(0)->ModelUID;
             faction(Keshan)->KillGroup(other, false);
         }},
        {"an element's experience", 3, [](TGroup& g) { g.Get(1)->Get(2)->SetXP(100); }},
        {"the faction's modifier", 3,
         [&](TGroup&) { faction(Keshan)->FM_SetFacModValue(16, family, 20); }},
        {"a rule", 3, [](TGroup&) { Settings().expGainPtsCoh = 300; }},
    };
    // What the rules give each element, asked anew.
    using TFacts = std::vector<std::pair<int32_t, double>>;
    auto facts = [](const TGroup& g) {
        TFacts out;
        for (int32_t u = 0; u < g.Count(); ++u)
            for (int32_t k = 0; k < g.Get(u)->Count(); ++k) {
                const TSubUnit* e = g.Get(u)->Get(k);
                out.emplace_back(e->MaxCohesion(), e->GetCohesionRegain());
            }
        return out;
    };
    auto cohesions = [](const TGroup& g) {
        std::vector<int32_t> out;
        for (int32_t u = 0; u < g.Count(); ++u)
            for (int32_t k = 0; k < g.Get(u)->Count(); ++k)
                out.push_back(g.Get(u)->Get(k)->GetCohesion());
        return out;
    };
    // A still stack's day, from the rules, the elements' cohesion left as
    // it is.
    auto reckon = [&](const TGroup& g, bool lastDay) {
        if (g.IsMoving()) return cohesions(g);
        std::vector<int32_t> out;
        for (int32_t u = 0; u < g.Count(); ++u)
            for (int32_t k = 0; k < g.Get(u)->Count(); ++k) {
                const TSubUnit* e = g.Get(u)->Get(k);
                const int32_t max = e->MaxCohesion(), now = e->GetCohesion();
                if (!g.Get(u)->IsSupplied() || now >= max) {
                    out.push_back(now);
                    continue;
                }
                const double gain = e->BuildFlag != 1 ? e->GetCohesionRegain()
                                    : lastDay         ? e->GetCohesionRegain() * host->DaysPerTurn()
                                                      : 0.0;
                const int32_t next = std::min(max, now + RandomRound(gain));
                out.push_back(e->IsLeader() ? max : next);
            }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t xpRule = Settings().expGainPtsCoh;
        TGroup* g = army(Keshan, Kettle, ClanBand, 2);
        int32_t stacks = 0;
        for (int32_t f = 0; f < game().Factions->Count(); ++f)
            stacks += game().Factions->Get(f)->GroupCount();
        ASSERT_EQ(stacks, 1);  // the dice go to this stack alone
        for (int32_t u = 0; u < g->Count(); ++u)
            for (int32_t k = 0; k < g->Get(u)->Count(); ++k)
                g->Get(u)->Get(k)->SetCohesion(g->Get(u)->Get(k)->MaxCohesion() / 2);
        g->Get(0)->Get(2)->SetXP(100);  // a veteran among them
        host->Day = 2;
        ASSERT_TRUE(host->UpdateDailyCohesion());
        const TFacts before = facts(*g);
        c.change(*g);
        EXPECT_NE(facts(*g), before) << "the change reaches no element";
        const std::vector<int32_t> start = cohesions(*g);
        RandomState().RandSeed = 4242;
        const std::vector<int32_t> expected = reckon(*g, c.day == last);
        EXPECT_NE(expected, start);
        RandomState().RandSeed = 4242;
        host->Day = c.day;
        ASSERT_TRUE(host->UpdateDailyCohesion());
        EXPECT_EQ(cohesions(*g), expected);
        Settings().expGainPtsCoh = xpRule;
        faction(Keshan)->FM_SetFacModValue(16, family, 0);
        g->StartSubSpace = g->EndSubSpace = Kettle;  // where the region table holds it
        TGroup* doomed = g;
        faction(Keshan)->KillGroup(doomed, false);
    }
}

TEST_F(HostDays, OneDaysWalkReadsEachStacksTheaterAndEachElementsFaction) {
    // Two stacks in two theaters, the faction stronger in the first. Each
    // element starts a point under its maximum asked anew, so one day brings
    // it there exactly when the walk reads the maximum of its own stack's
    // theater. In the second stack an element of another faction, whose
    // broken guard reads its cohesion as 0: it gains from there, not from
    // the stored value its stack's faction would read.
    Settings().rulCohesion = true;
    std::array<TArea, 2> theaters;
    for (int32_t t = 0; t < 2; ++t) {
        theaters[static_cast<size_t>(t)].UID = t;
        theaters[static_cast<size_t>(t)].Hierarchy = 1;
        Theaters().Add(&theaters[static_cast<size_t>(t)]);
    }
    struct TForget {
        ~TForget() { ResetAreas(); }
    } forget;
    RegionDefs().Get(Kettle)->GrandArea = 0;
    RegionDefs().Get(Ombrel)->GrandArea = 1;
    TFaction::TCICAbiMods mods;
    mods.TheaterUID = 0;
    mods.Mods[0] = 20;  // land elements hold 20 more in the first theater
    faction(Keshan)->CiCAbiMods.push_back(mods);
    TGroup* first = army(Keshan, Kettle, ClanBand, 2);
    TGroup* second = army(Keshan, Ombrel, ClanBand, 2);
    ASSERT_EQ(first->Get(0)->Get(0)->MaxCohesion(), second->Get(0)->Get(0)->MaxCohesion() + 20);
    TSubUnit* lent = second->Get(1)->Get(0);
    lent->FactionUID = Tamrik;
    faction(Tamrik)->BattleCohesionMod = -1000;
    std::vector<std::pair<TSubUnit*, int32_t>> expected;
    for (TGroup* g : {first, second})
        for (int32_t u = 0; u < g->Count(); ++u)
            for (int32_t k = 0; k < g->Get(u)->Count(); ++k) {
                TSubUnit* e = g->Get(u)->Get(k);
                const int32_t max = e->MaxCohesion();
                e->StoreCohesion(max - 1);
                ASSERT_GE(e->GetCohesionRegain(), 1.0);
                if (e != lent) expected.emplace_back(e, max);
            }
    ASSERT_EQ(lent->GetCohesion(), 0);
    const int32_t lentMost = static_cast<int32_t>(std::ceil(lent->GetCohesionRegain()));
    ASSERT_LT(lentMost, lent->MaxCohesion() - 1);
    host->Day = 2;
    ASSERT_TRUE(host->UpdateDailyCohesion());
    for (const auto& [e, value] : expected) {
        SCOPED_TRACE("element " + std::to_string(e->UID));
        EXPECT_EQ(e->GetCohesion(), value);
    }
    EXPECT_LE(int32_t{lent->Cohesion}, lentMost);
    faction(Tamrik)->BattleCohesionMod = 0;
}

TEST_F(HostDays, SharedTrenchesNeedHalfTheControl) {
    Settings().rulMutualTrenches = true;
    for (const int32_t ctl : {49, 50}) {
        SCOPED_TRACE(ctl);
        record(Keshan, Kettle)->SetControl(ctl);
        common(Kettle).MaxTrench = 2;
        TGroup* g = army(Keshan, Kettle, ClanBand);
        g->SetTrench(0);
        ASSERT_TRUE(host->UpdateEntrenchments());
        EXPECT_EQ(g->Trench, ctl >= 50 ? std::min(2, g->GetMaxTrench()) : 0);
        TGroup* doomed = g;
        faction(Keshan)->KillGroup(doomed, false);
    }
}

TEST_F(HostDays, SeniorityChangeIsClampedAndMeritSpent) {
    TGroup* g = army(Keshan, Kettle, Khan);
    TSubUnit* leader = g->Get(0)->Get(0);
    ASSERT_TRUE(leader->IsLeader());
    const int32_t before = leader->SeniorityOffset;
    leader->LeaderMerit = 100;
    ASSERT_TRUE(host->CheckSeniority());
    EXPECT_EQ(leader->SeniorityOffset, before - 5);
    EXPECT_EQ(leader->LeaderMerit, 0);
    EXPECT_EQ(lastKind(Keshan), 96);
}

TEST_F(HostDays, BareYearDatesReadAsTheFirstAndLastDayOfTheYear) {
    TModel m;
    struct Case {
        const char* in;
        const char* out;
        const char* first;
        const char* last;
    };
    for (const Case c : {Case{"0810", "0810", "0810/01/01", "0810/12/31"},
                         Case{"0805/03/01", "0810/31/12", "0805/03/01", "0810/12/31"},
                         Case{"NULL", "NULL", "NULL", "NULL"}}) {
        m.DateIn = c.in;
        m.DateOut = c.out;
        EXPECT_EQ(LeaderModelDate(m, false), c.first);
        EXPECT_EQ(LeaderModelDate(m, true), c.last);
        EXPECT_EQ(m.DateOut, c.out);  // the model keeps its text
    }
}

TEST_F(HostDays, ARetiredLeaderGoesOnceAndNoCapitalMeansNoNewLeader) {
    Settings().ldrDeathBySickness = true;
    TGroup* g = army(Keshan, Kettle, Khan);
    TSubUnit* leader = g->Get(0)->Get(0);
    TModel* m = Models().Get(leader->ModelUID);
    m->DateOut = "0001";  // a bare year: its last day has passed
    game().Turn = DateToTurn("0001/12/31") + 1;
    m->DeathChance = 0;
    faction(Keshan)->SetText(ftLeadersPerRank, "1|1|");
    const int32_t model = leader->ModelUID;
    const int32_t groups = faction(Keshan)->GroupCount();
    ASSERT_TRUE(host->CheckMortality());
    EXPECT_TRUE(faction(Keshan)->DeadLeaders.ContainsKey(model));
    EXPECT_EQ(faction(Keshan)->GroupCount(), groups - 1);
    EXPECT_TRUE(log.contains("has retired.", HostChannel));
    EXPECT_FALSE(log.contains("Automated Leader Entry"));  // no capital
}

TEST_F(HostDays, ActivationOffClearsNothingAndAPortFleetStayingIsNeverDelayed) {
    Settings().ActivationLevel = 0;
    TGroup* g = army(Keshan, Kettle, ClanBand, 1, 0);
    ASSERT_TRUE(host->CheckActivation());
    EXPECT_EQ(g->Posture, 0);
    TGroup* fleet = army(Keshan, Saltreach, Galleys);
    ASSERT_TRUE(host->CheckActivation());
    EXPECT_EQ(fleet->SpecOrderDelay, 0);
    EXPECT_FALSE(fleet->HasSpecOrder(11));
}

TEST_F(HostDays, ALeaderLeftOutOfHisAppointmentCostsAComputerFactionAQuarter) {
    TGroup* troops = army(Keshan, Kettle, ClanBand);
    TSubUnit* leader = army(Keshan, Kettle, Khan)->Get(0)->Get(0);
    leader->POLBonus = 40;
    const int32_t pol = leader->POLValue();
    ASSERT_GE(pol, 10) << "a cost worth a quarter";
    struct Case {
        int32_t ai, moraleLost;
    } cases[] = {{0, pol / 5}, {3, RoundHalfEven(pol / 5 * 0.25)}};
    TFaction* f = faction(Keshan);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ai);
        f->SetAILevel(c.ai);
        // The morale paid is kept in the history series of the turn.
        const int32_t before = f->History.GetOverTurnsData(1305, game().Turn);
        troops->Get(0)->Spare2 = leader->UID;  // appointed, but leads no one here
        ASSERT_TRUE(host->PayPoliticalCost());
        EXPECT_EQ(f->History.GetOverTurnsData(1305, game().Turn), before - c.moraleLost);
        EXPECT_EQ(troops->Get(0)->Spare2, -1);
    }
}

TEST_F(HostDays, NoParentGHQMeansNoBonus) {
    TGroup* g = army(Keshan, Kettle, Khan);
    TSubUnit* leader = g->Get(0)->Get(0);
    leader->StrategicBonus = leader->OffensiveBonus = leader->DefensiveBonus = 3;
    ASSERT_TRUE(host->GrantGHQStackBonus());
    EXPECT_EQ(leader->StrategicBonus, 0);
    EXPECT_EQ(leader->OffensiveBonus, 0);
    EXPECT_EQ(leader->DefensiveBonus, 0);
}

TEST_F(HostDays, AirReconnaissanceRunsOnItsDayOnly) {
    Settings().rulAirRules = 1;
    host->AirReconDay = 12;
    record(Keshan, Kettle)->SetReconLevel(2);
    host->Day = 11;
    ASSERT_TRUE(host->CheckAirRecons());
    EXPECT_EQ(record(Keshan, Kettle)->GetReconLevel(), 2);
    host->Day = 12;
    ASSERT_TRUE(host->CheckAirRecons());
    EXPECT_EQ(record(Keshan, Kettle)->GetReconLevel(), 0);
    EXPECT_FALSE(log.contains("MakeAirBattle"));  // no planes, no fight
}

// Reconnaissance marks the map through the front end, near the target: an
// air fight above and left of it (the module's first particle), a region
// seen below and right (the second); the offsets are drawn by the window.
TEST_F(HostDays, AirReconnaissanceMarksTheFightAndTheRegionSeen) {
    orbtest::RecordingFront& front = orbtest::RecordingFront::Install();
    Settings().rulAirRules = 1;
    Settings().airReconFirstThreshold = 1;  // any scout's points see
    game().AirModule = std::make_unique<TAirModule>(&game());
    host->AirReconDay = host->Day = 12;
    auto flying = [](TGroup* g, int32_t recon, int32_t combat) {
        g->BuildSubUnitList();
        for (TSubUnit* e : g->SubUnitList()) {
            auto* m = const_cast<TModel*>(e->GetModel());
            m->Domain = 1;
            m->AirRecon = recon;
            m->AirCombat = combat;
            e->SetCohesion(e->MaxCohesion());
        }
    };
    flying(army(Keshan, Kettle, MarineCompany), 10, 1);
    army(Tamrik, Kettle, ClanBand);  // what the scouts look for
    ASSERT_TRUE(host->CheckAirRecons());
    EXPECT_EQ(front.CallsStarting("Particle"),
              std::vector<std::string>{"Particle 1 15 800 0 26 50"});

    // Next turn Tamrik fighters rise against the scouts.
    ++game().Turn;
    front.Calls.clear();
    flying(army(Tamrik, Kettle, HordeRiders), 0, 5);
    ASSERT_TRUE(host->CheckAirRecons());
    const std::vector<std::string> marks = front.CallsStarting("Particle");
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks[0], "Particle 0 15 800 0 -50 -26");
    InstallFrontService(nullptr);
}

// The two rolls of a forced march against its chance: above it at the first
// the march fails (order dropped, damage), above it at the second only it
// succeeds at a cost (order kept, damage), else it succeeds unharmed. A
// group the damage destroys is not touched again, and the next group still
// rolls.
TEST_F(HostDays, ForcedMarchRollsAndADestroyedGroupStops) {
    RegionDefs().At(Kettle)->MidArea = 0;
    TGroup* probe = army(Keshan, Kettle, ClanBand);
    const int32_t chance = probe->GetForcedMarchChance();
    ASSERT_GT(chance, 0);
    ASSERT_LT(chance, 100);
    ASSERT_TRUE(faction(Keshan)->KillGroup(probe, false));
    // The first seed whose next two percentile rolls fall as asked.
    auto seedFor = [&](auto wanted) {
        for (uint32_t seed = 1; seed < 100000; ++seed) {
            RandomState().RandSeed = seed;
            const int32_t first = Dice(100), second = Dice(100);
            if (wanted(first, second)) {
                RandomState().RandSeed = seed;
                return true;
            }
        }
        return false;
    };
    struct Case {
        const char* name;
        bool (*rolls)(int32_t, int32_t, int32_t);
        int32_t kind;
        bool keepsOrder, damaged;
    };
    const Case cases[] = {
        {"fails", [](int32_t c, int32_t a, int32_t) { return a > c; }, 76, false, true},
        {"at a cost", [](int32_t c, int32_t a, int32_t b) { return a <= c && b > c; }, 75, true,
         true},
        {"unharmed", [](int32_t c, int32_t a, int32_t b) { return a <= c && b <= c; }, 74, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGroup* g = army(Keshan, Kettle, ClanBand);
        const int32_t uid = g->UID;
        g->SetSpecOrder(7, true, false);
        ASSERT_TRUE(g->HasSpecOrder(7));
        const int32_t hits = g->GetTotalHits(false);
        ASSERT_TRUE(seedFor([&](int32_t a, int32_t b) { return c.rolls(chance, a, b); }));
        ASSERT_TRUE(host->CheckSpecOrders());
        g = faction(Keshan)->GetGroupByUID(uid);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(lastKind(Keshan), c.kind);
        EXPECT_EQ(g->HasSpecOrder(7), c.keepsOrder);
        EXPECT_EQ(g->GetTotalHits(false) < hits, c.damaged);
        EXPECT_EQ(faction(Keshan)->LossCause, 6);
        ASSERT_TRUE(faction(Keshan)->KillGroup(g, false));
    }

    // A failed march that kills the whole stack: the stack goes, the loss
    // context is reset, and the other marching stack still rolls.
    // Groups are taken from the last to the first: the frail one, made
    // last, rolls first.
    TGroup* other = army(Keshan, Kettle, ClanBand);
    TGroup* frail = army(Keshan, Kettle, ClanBand);
    const int32_t frailUID = frail->UID, otherUID = other->UID;
    for (TGroup* g : {frail, other}) g->SetSpecOrder(7, true, false);
    frail->BuildSubUnitList();
    // No cohesion left to take a hit in place of the element.
    for (TSubUnit* e : frail->SubUnitList()) {
        e->SetHits(1);
        e->SetCohesion(0);
    }
    const int32_t before = faction(Keshan)->Events.Count();
    ASSERT_TRUE(seedFor([&](int32_t a, int32_t) { return a > chance; }));
    ASSERT_TRUE(host->CheckSpecOrders());
    EXPECT_EQ(faction(Keshan)->GetGroupByUID(frailUID), nullptr);
    EXPECT_NE(faction(Keshan)->GetGroupByUID(otherUID), nullptr);
    int32_t marches = 0;
    for (int32_t i = before; i < faction(Keshan)->Events.Count(); ++i) {
        const int32_t kind = faction(Keshan)->Events.Get(i)->Kind;
        marches += kind >= 74 && kind <= 76;
    }
    EXPECT_EQ(marches, 2);
    // Alone, the stack destroyed last leaves no forced-march cause behind
    // for the faction's later losses.
    TGroup* last = army(Keshan, Kettle, ClanBand);
    last->SetSpecOrder(7, true, false);
    last->BuildSubUnitList();
    for (TSubUnit* e : last->SubUnitList()) {
        e->SetHits(1);
        e->SetCohesion(0);
    }
    TGroup* survivor = faction(Keshan)->GetGroupByUID(otherUID);
    ASSERT_TRUE(faction(Keshan)->KillGroup(survivor, false));
    ASSERT_TRUE(seedFor([&](int32_t a, int32_t) { return a > chance; }));
    ASSERT_TRUE(host->CheckSpecOrders());
    EXPECT_EQ(faction(Keshan)->GroupCount(), 0);
    EXPECT_EQ(faction(Keshan)->LossCause, 6);
}

// A tribe drifts one point a turn away from the strongest army in its
// capital while it holds no colonial standing there, and tells that army's
// faction only when the relationship first turns hostile.
TEST_F(HostDays, ATribeTurnsAgainstTheStrongestArmyInItsCapital) {
    Settings().rulDiplomacyMode = 2;
    TFaction* tam = faction(Tamrik);
    TFaction* ksh = faction(Keshan);
    ASSERT_EQ(tam->GetKind(), 3);
    tam->Capitals.Add(Kettle, 1);
    army(Keshan, Kettle, ClanBand);
    relate(Keshan, Tamrik, 0);
    auto tribal = [&]() {
        int32_t n = 0;
        for (int32_t i = 0; i < ksh->Events.Count(); ++i)
            n += ksh->Events.Get(i)->Title.rfind("strTribalAtWar", 0) == 0;
        return n;
    };
    const int32_t expected[][2] = {{-1, 1}, {-2, 1}, {-3, 1}};
    for (const auto& e : expected) {
        ASSERT_TRUE(host->CheckDiplomacy());
        EXPECT_EQ(tam->GetRelationship(ksh, false), e[0]);
        EXPECT_EQ(tribal(), e[1]);
    }
}

}  // namespace hostdays
