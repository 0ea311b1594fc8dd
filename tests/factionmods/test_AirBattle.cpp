// Air battles: who fights, the duels' arithmetic, the planes that abort or
// leave the game, the highlights and the reports each faction receives.
#include <regex>

#include "factionmods/UComplexReport.h"
#include "factionmods/UGameEvent.h"
#include "factionmods/UGameModules.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UModel.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

class AirBattle : public SeaWorld {
protected:
    AirBattle() {
        relate(Keshan, Tamrik, -60);
        Settings().sysTestAirWar = true;  // every plane is graded a fighter
        module.Game = &game();
    }

    // `count` planes of the faction in Ashmere, each from a model of
    // combat value `combat`.
    std::vector<TSubUnit*> planes(int32_t f, int32_t unitType, int32_t count, int32_t combat) {
        TGroup* g = army(f, Ashmere, unitType);
        std::vector<TSubUnit*> out;
        g->BuildSubUnitList();
        for (TSubUnit* e : g->SubUnitList()) {
            auto* m = const_cast<TModel*>(e->GetModel());
            m->Domain = 1;
            m->AirCombat = combat;
            e->AirMissions = 20;
            e->SetCohesion(e->MaxCohesion());
            if (int32_t(out.size()) < count) out.push_back(e);
        }
        return out;
    }
    // Bombers (or fighters at bombing 0) of the faction in Ashmere; the
    // group that holds them.
    TGroup* airWing(int32_t f, int32_t unitType, int32_t bombing) {
        std::vector<TSubUnit*> wing = planes(f, unitType, 99, 8);
        setModels(wing, [&](TModel& m) {
            m.AirBombing = bombing;
            m.AirTacRange = 2;
        });
        return wing[0]->GetGroup();
    }
    template <class F>
    static void setModels(const std::vector<TSubUnit*>& elements, F change) {
        for (TSubUnit* e : elements) change(*const_cast<TModel*>(e->GetModel()));
    }
    // A Tamrik company in Ashmere fighting the group; the hits of its
    // elements.
    TGroup* target(TGroup* enemy) {
        TGroup* g = army(Tamrik, Ashmere, MarineCompany);
        g->BuildSubUnitList();
        const_cast<TModel*>(g->SubUnitList()[0]->GetModel())->CbtSignature = 1000;
        aim(g, enemy);
        return g;
    }
    static int32_t hits(TGroup* g) {
        g->BuildSubUnitList();
        int32_t n = 0;
        for (TSubUnit* e : g->SubUnitList()) n += e->Hits;
        return n;
    }
    std::vector<std::string> titles(int32_t f) {
        std::vector<std::string> out;
        const TGameEvents& list = faction(f)->Events;
        for (int32_t i = 0; i < list.Count(); ++i)
            if (list.Get(i)->Title.rfind("strTacS_", 0) == 0) out.push_back(list.Get(i)->Title);
        return out;
    }
    std::vector<const TGameEvent*> airEvents(int32_t f) {
        std::vector<const TGameEvent*> out;
        const TGameEvents& list = faction(f)->Events;
        for (int32_t i = 0; i < list.Count(); ++i)
            if (list.Get(i)->Kind >= 200 && list.Get(i)->Kind <= 219) out.push_back(list.Get(i));
        return out;
    }
    bool highlighted(int32_t code) { return game().CombatHighlights.ContainsKey(code); }
    // One round only.
    static void oneRound() {
        Settings().airBaseRndCbtNb = 0;
        Settings().airRndCbtNbDiceAdd = 1;
    }

    TAirModule module;
};

TEST_F(AirBattle, NothingHappensWithoutTwoHostileCamps) {
    auto own = planes(Keshan, HordeRiders, 2, 8);
    auto friendly = planes(Orvali, ClanBand, 2, 8);
    std::vector<TSubUnit*> none;
    game().CombatHighlights.Add(3, "kept");
    module.MakeAirBattle(Ashmere, 1, 0, none, own, 1);
    EXPECT_TRUE(highlighted(3)) << "an empty side does not even empty the highlights";

    // One camp only: a logged error, no report, nothing lost.
    module.MakeAirBattle(Ashmere, 1, 0, friendly, own, 1);
    EXPECT_TRUE(log.contains("Erroneous logic, only one side found for battle in"));
    EXPECT_EQ(own.size(), 2u);
    EXPECT_EQ(friendly.size(), 2u);
    EXPECT_TRUE(airEvents(Keshan).empty());
    EXPECT_TRUE(airEvents(Orvali).empty());
}

// With whole hits and cohesion per point the loser's losses are exact:
// d hits, 2d cohesion and the dogfight's 2 more; the winner loses 2.
TEST_F(AirBattle, DuelLossesFollowTheDifference) {
    oneRound();
    Settings().airCombatHealthPerHitH = 100;
    Settings().airCombatCohesionPerHitH = 200;
    Settings().Verbosity_Air = true;
    int32_t decided = 0;
    for (int32_t trial = 0; trial < 12; ++trial) {
        auto mission = planes(Keshan, HordeRiders, 1, 12);
        auto intercept = planes(Tamrik, ClanBand, 1, 12);
        TSubUnit* m = mission[0];
        TSubUnit* i = intercept[0];
        m->SetHits(40);
        i->SetHits(40);
        const int32_t mHits = m->Hits, iHits = i->Hits;
        const int32_t mCoh = m->GetCohesion(), iCoh = i->GetCohesion();
        log.clear();
        faction(Keshan)->Events.Clear();
        faction(Tamrik)->Events.Clear();
        module.MakeAirBattle(Ashmere, 1, 0, intercept, mission, 1);
        // The smaller side's plane (the interceptor on equal counts) rolls
        // first.
        std::vector<int32_t> finals;
        static const std::regex final(R"(Final AirCbt:\s*\|?\s*(\d+))");
        for (const std::string& l : log.lines(HostChannel)) {
            std::smatch match;
            if (std::regex_search(l, match, final)) finals.push_back(std::stoi(match[1]));
        }
        ASSERT_EQ(finals.size(), 2u);
        const int32_t fI = finals[0], fM = finals[1];
        if (fI == fM) {
            EXPECT_EQ(m->Hits, mHits);
            EXPECT_EQ(i->GetCohesion(), iCoh);
            EXPECT_EQ(mission.size(), 1u) << "an even duel hits no one";
            continue;
        }
        ++decided;
        const int32_t d = std::abs(fI - fM);
        TSubUnit* loser = fI < fM ? i : m;
        TSubUnit* winner = loser == i ? m : i;
        EXPECT_EQ(loser->Hits, (loser == i ? iHits : mHits) - d);
        EXPECT_EQ(loser->GetCohesion(), std::max(0, (loser == i ? iCoh : mCoh) - 2 * d - 2));
        EXPECT_EQ(winner->GetCohesion(), (winner == i ? iCoh : mCoh) - 2);
        EXPECT_TRUE(mission.empty() || intercept.empty()) << "the loser aborts";
        EXPECT_EQ(mission.size() + intercept.size(), 1u);
        EXPECT_TRUE(highlighted(55));
        // Each side's report with the losses booked to the loser's side.
        auto ks = airEvents(Keshan), ts = airEvents(Tamrik);
        ASSERT_EQ(ks.size(), 1u);
        ASSERT_EQ(ts.size(), 1u);
        EXPECT_EQ(ks[0]->Kind, 200);
        EXPECT_EQ(ts[0]->Kind, 201);
        EXPECT_EQ(ks[0]->Value2, loser == m ? d : 0) << "own losses";
        EXPECT_EQ(ks[0]->Value1, loser == i ? d : 0) << "opponent losses";
        EXPECT_EQ(ks[0]->Value3, 1) << "the day";
        TComplexReport back;
        back.UnSerialize(ks[0]->Detail);
        EXPECT_EQ(back.Values[0], Ashmere);
        EXPECT_EQ(back.MoreValues[0], 1);
        EXPECT_EQ(back.OwnStart.size(), 1u);
        EXPECT_EQ(back.OppStart.size(), 1u);
        EXPECT_EQ(back.OwnEnd.size() + back.OppEnd.size(), 1u);
    }
    EXPECT_GT(decided, 0);
}

// A plane shot down leaves its list and the game at once; the winner's
// experience comes from the loser's model.
TEST_F(AirBattle, ShotDownPlanesLeaveTheGame) {
    oneRound();
    Settings().airCombatHealthPerHitH = 10000;  // any decided duel destroys
    auto mission = planes(Keshan, HordeRiders, 1, 30);
    auto intercept = planes(Tamrik, ClanBand, 1, 30);
    const int32_t mUID = mission[0]->UID, iUID = intercept[0]->UID;
    for (int32_t trial = 0; trial < 20 && !mission.empty() && !intercept.empty(); ++trial)
        module.MakeAirBattle(Ashmere, 1, 1, intercept, mission, 2);
    ASSERT_TRUE(mission.empty() != intercept.empty());
    const bool missionLost = mission.empty();
    TFaction* lost = faction(missionLost ? Keshan : Tamrik);
    bool found = false;
    for (int32_t k = 0; k < lost->GroupCount(); ++k) {
        TGroup* g = lost->GetGroup(k);
        g->BuildSubUnitList();
        for (TSubUnit* e : g->SubUnitList()) found |= e->UID == (missionLost ? mUID : iUID);
    }
    EXPECT_FALSE(found);
    EXPECT_TRUE(highlighted(54));
    EXPECT_TRUE(highlighted(missionLost ? 59 : 60));
    EXPECT_FALSE(highlighted(58));
    auto ks = airEvents(Keshan);
    ASSERT_FALSE(ks.empty());
    EXPECT_EQ(ks.back()->Kind, 202) << "tactical support's mission side";
}

// Six planes against one: five excess planes, and code 61 with the larger
// side's faction once the lone interceptor is drawn.
TEST_F(AirBattle, ExcessPlanesRecordCode61) {
    oneRound();
    Settings().Verbosity_Air = true;
    auto mission = planes(Keshan, HordeRiders, 6, 8);
    auto intercept = planes(Tamrik, ClanBand, 1, 8);
    module.MakeAirBattle(Ashmere, 1, 0, intercept, mission, 1);
    EXPECT_TRUE(log.contains("Excess plane(s):", HostChannel));
    ASSERT_TRUE(highlighted(61));
    const int32_t row = game().CombatHighlights.Keys.IndexOf(61);
    EXPECT_NE(game().CombatHighlights.Values[row].find(faction(Keshan)->GetName()),
              std::string::npos);
    EXPECT_TRUE(log.problems().empty());
}

// A faction hostile to neither side leader fights but gets no message.
TEST_F(AirBattle, NeutralFactionGetsNoMessage) {
    relate(Vessera, Keshan, 0);
    relate(Vessera, Tamrik, 0);
    auto mission = planes(Keshan, HordeRiders, 3, 8);
    auto intercept = planes(Tamrik, ClanBand, 1, 8);
    intercept.push_back(planes(Vessera, MarineCompany, 1, 8)[0]);
    module.MakeAirBattle(Ashmere, 1, 0, intercept, mission, 1);
    EXPECT_EQ(airEvents(Keshan).size(), 1u);
    EXPECT_EQ(airEvents(Tamrik).size(), 1u);
    EXPECT_TRUE(airEvents(Vessera).empty());
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(AirBattle, TacticalSupportNeedsPlanesAndTargets) {
    const std::vector<TFaction*> engaged{faction(Keshan), faction(Tamrik)};
    army(Keshan, Ashmere, HordeRiders);
    EXPECT_FALSE(module.PerformTacSupport(Ashmere, 1, engaged, 1)) << "no plane anywhere";
    // Planes, but nobody fights and nobody is seen from the air.
    airWing(Keshan, HordeRiders, 50);
    EXPECT_FALSE(module.PerformTacSupport(Ashmere, 1, {faction(Keshan)}, 1));
    EXPECT_TRUE(titles(Keshan).empty());
    EXPECT_TRUE(log.problems().empty());
}

// One camp in the air: no air combat, its bombers strike the enemy, and
// only the enemy is told (the lone camp is hostile to no side leader).
TEST_F(AirBattle, OneCampBombsTheEnemy) {
    TGroup* wing = airWing(Keshan, HordeRiders, 400);
    TGroup* company = target(wing);
    const int32_t before = hits(company);
    const int32_t companyUID = company->UID;
    EXPECT_TRUE(module.PerformTacSupport(Ashmere, 1, {faction(Keshan), faction(Tamrik)}, 1));
    EXPECT_TRUE(airEvents(Keshan).empty()) << "no air battle";
    const TGroup* left = faction(Tamrik)->GetGroupByUID(companyUID);
    EXPECT_TRUE(!left || hits(const_cast<TGroup*>(left)) < before);
    EXPECT_EQ(titles(Tamrik), std::vector<std::string>{"strTacS_MessageOppSuccess"});
    EXPECT_TRUE(titles(Keshan).empty());
    wing->BuildSubUnitList();
    for (const TSubUnit* p : wing->SubUnitList())
        EXPECT_LT(p->GetCohesion(), p->MaxCohesion()) << "bombing tires the plane";
    EXPECT_TRUE(log.problems().empty());
}

// Each attack rolls once: a chance at or above the roll scores one hit and
// one more for every further 100 (chance 250 against roll 30 scores 3), a
// lower chance none; disruptions the same with their own chance. What the
// lines count is what the target loses and what the message reports.
TEST_F(AirBattle, EachBombingScoresOnePlusItsMarginInHundreds) {
    Settings().Verbosity_Air = true;
    TGroup* wing = airWing(Keshan, HordeRiders, 150);  // hit chances about 300
    TGroup* company = target(wing);
    for (int32_t i = 0; i < 3; ++i) join(company, MarineCompany);  // room for every hit
    company->BuildSubUnitList();
    int32_t cohesion = 0;
    for (const TSubUnit* e : company->SubUnitList()) cohesion += e->GetCohesion();
    const int32_t before = hits(company);
    ASSERT_TRUE(module.PerformTacSupport(Ashmere, 1, {faction(Keshan), faction(Tamrik)}, 1));

    static const std::regex line(
        R"((Perform a hit!|Failed to hit|Disrupt target succeed!|Failed to disrupt) Chance (-?\d+) %, DiceRoll (\d+))");
    struct TRun {
        bool hit;
        int32_t first, roll, scored;
    };
    std::vector<TRun> runs;
    int32_t hitLines = 0, disruptLines = 0;
    for (const std::string& l : log.lines(HostChannel)) {
        std::smatch m;
        if (!std::regex_search(l, m, line)) continue;
        const std::string what = m[1];
        const bool hit = what == "Perform a hit!" || what == "Failed to hit";
        const bool scored = what == "Perform a hit!" || what == "Disrupt target succeed!";
        const int32_t chance = std::stoi(m[2]), roll = std::stoi(m[3]);
        hitLines += hit && scored;
        disruptLines += !hit && scored;
        // A run goes on while the chance falls by 100 against the same roll.
        if (!runs.empty() && runs.back().hit == hit && runs.back().roll == roll && scored &&
            runs.back().scored > 0 && chance == runs.back().first - 100 * runs.back().scored)
            ++runs.back().scored;
        else
            runs.push_back({hit, chance, roll, scored ? 1 : 0});
    }
    ASSERT_GE(runs.size(), 2u);
    bool several = false;
    for (const TRun& r : runs) {
        EXPECT_EQ(r.scored, r.first >= r.roll ? 1 + (r.first - r.roll) / 100 : 0)
            << r.first << " against " << r.roll;
        several |= r.scored >= 2;
    }
    EXPECT_TRUE(several);
    EXPECT_EQ(hits(company), before - hitLines);
    int32_t after = 0;
    for (const TSubUnit* e : company->SubUnitList()) after += e->GetCohesion();
    EXPECT_EQ(after, cohesion - disruptLines);
    // The message to the bombed side: disruptions, hits, planes, region.
    const TGameEvents& events = faction(Tamrik)->Events;
    ASSERT_EQ(titles(Tamrik), std::vector<std::string>{"strTacS_MessageOppSuccess"});
    for (int32_t i = 0; i < events.Count(); ++i)
        if (events.Get(i)->Title == "strTacS_MessageOppSuccess") {
            EXPECT_EQ(events.Get(i)->Marker1, std::to_string(disruptLines));
            EXPECT_EQ(events.Get(i)->Marker2, std::to_string(hitLines));
        }
}

// Fighters on both sides fight for the sky, but nobody bombs: the support
// ran (true) and no message is sent.
TEST_F(AirBattle, FightersOnlyFightWithoutMessages) {
    Settings().sysTestAirWar = false;  // it would lend every plane some bombs
    Settings().expGainPtsAirBmb = 0;   // and so would the duels' experience
    TGroup* wing = airWing(Keshan, HordeRiders, 0);
    airWing(Tamrik, ClanBand, 0);
    TGroup* company = target(wing);
    const int32_t before = hits(company);
    EXPECT_TRUE(module.PerformTacSupport(Ashmere, 1, {faction(Keshan), faction(Tamrik)}, 1));
    EXPECT_EQ(hits(company), before);
    EXPECT_EQ(airEvents(Keshan).size(), 1u);
    EXPECT_GE(airEvents(Keshan)[0]->Kind, 202);
    EXPECT_TRUE(titles(Keshan).empty());
    EXPECT_TRUE(titles(Tamrik).empty());
}

// Planes come from within the seek range and their tactical range, and not
// from grounded groups.
TEST_F(AirBattle, MissionPlanesWithinReachAndAirborne) {
    Settings().airMaxSeekRangeAbs = 2;
    const auto gather = [&] {
        std::vector<TSubUnit*> g1, g2, g3;
        TAirModule::GetMissionPlanes(g1, g2, true, 2, Ashmere, *faction(Keshan), 5, g3);
        TAirModule::GetMissionPlanes(g1, g2, false, 2, Ashmere, *faction(Keshan), 0, g3);
        return g1.size() + g2.size() + g3.size();
    };
    TGroup* wing = airWing(Keshan, HordeRiders, 10);
    const size_t count = wing->SubUnitList().size();
    EXPECT_EQ(gather(), count) << "each plane once, in its best grade";
    struct Case {
        const char* what;
        int32_t region, tacRange, posture, order;
        bool testMode;
        size_t expected;
    };
    const Case cases[] = {
        {"two steps away, range 2", Saltreach, 2, 1, -1, false, count},
        {"two steps away, range 1", Saltreach, 1, 1, -1, false, 0},
        {"three steps away", Ombrel, 5, 1, -1, false, 0},
        {"passive", Ashmere, 2, 2, -1, false, 0},
        {"passive in the test mode", Ashmere, 2, 2, -1, true, count},
        {"order 15", Ashmere, 2, 1, 15, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().sysTestAirWar = c.testMode;
        const int32_t from = wing->StartSubSpace;
        record(Keshan, c.region)->PlaceGroup(wing, true);
        for (const int32_t r : {from, c.region}) table().Update(r, TRegionCmns::UpdGroups);
        wing->Posture = c.posture;
        wing->SpecOrders.Clear();
        if (c.order >= 0) wing->SpecOrders.Add(c.order);
        setModels(wing->SubUnitList(), [&](TModel& m) { m.AirTacRange = c.tacRange; });
        EXPECT_EQ(gather(), c.expected);
    }
}

}  // namespace
