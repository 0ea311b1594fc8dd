// Shared routines of the computer player's phases on the forces' small
// world: the guide's threat figures, the strength committed to a region by
// agendas, and strategic redeployment.
#include <gtest/gtest.h>

#include <random>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "forces/ForcesWorld.h"
#include "host/UHost.h"

using namespace forcestest;

namespace {

class AIShared : public ForcesWorld {
protected:
    AIShared() {
        // Four factions; the rebels, every faction's enemy, stay out.
        game().Factions->Clear();
        for (int32_t i = 0; i < 4; ++i) {
            auto f = TFaction::Create(game().Factions.get(), i);
            f->SetUID(i);
            game().Factions->Add(std::move(f));
        }
        Settings().rulDiplomacyMode = 1;
        host = &CreateHost(game());
        keshan = faction(Keshan);
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    void relation(int32_t a, int32_t b, int32_t value) {
        faction(a)->AlterRelationshipWithFaction(faction(b), value, false);
    }
    void powers(int32_t f, int32_t land, int32_t naval) {
        faction(f)->AIGuide.LandPower = land;
        faction(f)->AIGuide.NavalPower = naval;
    }
    TGroup* army(int32_t region, int32_t units = 1) {
        TGroup* g = group(Keshan, region, "Army");
        for (int32_t i = 0; i < units; ++i) unitOf(g, {LineInfantry});
        return g;
    }

    THost* host = nullptr;
    TFaction* keshan = nullptr;
};

}  // namespace

// Keshan (100 on land, 50 at sea) against Orvali (200, 100) and Vessera
// (10, 5): Vessera counts by its share of Keshan's power, a fifth at
// least. Tamrik (60, 20), Keshan's friend, adds half its power once for
// each of Keshan's enemies it fights.
TEST_F(AIShared, ThreatFigures) {
    struct Case {
        const char* what;
        int32_t tamrikOrvali, tamrikVessera, orvaliLand;
        int32_t land, naval;
    };
    const Case cases[] = {
        // 100 x 202 / (100 + 30 + 30); 100 x 101 / (50 + 10 + 10).
        {"an ally at war with both enemies counts twice", -50, -50, 200, 126, 144},
        {"an ally at war with one counts once", -50, 0, 200, 155, 168},
        {"a friend at war with neither counts nothing", 0, 0, 200, 202, 202},
        {"the figure is at most 500", -50, -50, 100000, 500, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relation(Keshan, Orvali, -50);
        relation(Keshan, Vessera, -50);
        relation(Keshan, Tamrik, 50);
        relation(Tamrik, Orvali, c.tamrikOrvali);
        relation(Tamrik, Vessera, c.tamrikVessera);
        relation(Orvali, Vessera, 0);
        powers(Keshan, 100, 50);
        powers(Orvali, c.orvaliLand, 100);
        powers(Vessera, 10, 5);
        powers(Tamrik, 60, 20);
        ai().CalcThreatRatios(*keshan);
        EXPECT_EQ(keshan->AIGuide.LandThreat, c.land);
        EXPECT_EQ(keshan->AIGuide.NavalThreat, c.naval);
    }
}

// The run of a turn makes every faction's powers before any threat: the
// first faction's threat is the one worked out once all powers are known.
TEST_F(AIShared, ThreatsDoNotDependOnTheFactionOrder) {
    relation(Keshan, Orvali, -50);
    relation(Vessera, Tamrik, -50);
    for (int32_t f = 0; f < 4; ++f) unitOf(group(f, f, "Host"), {LineInfantry, LineInfantry});
    Settings().AIActivated = false;
    ai().Execute();
    std::vector<std::pair<int32_t, int32_t>> made;
    for (int32_t f = 0; f < 4; ++f)
        made.emplace_back(faction(f)->AIGuide.LandThreat, faction(f)->AIGuide.NavalThreat);
    EXPECT_GT(made[Keshan].first, 0);
    for (int32_t f = 0; f < 4; ++f) {
        ai().CalcThreatRatios(*faction(f));
        EXPECT_EQ(made[f],
                  std::make_pair(faction(f)->AIGuide.LandThreat, faction(f)->AIGuide.NavalThreat))
            << f;
    }
}

// The committed strengths of generated factions against a walk over every
// group, as each kind of change happens between the questions: agendas
// added and removed, groups moved, fixed, made and removed.
TEST_F(AIShared, CommittedStrengthsFollowTheGroupsAndTheirAgendas) {
    std::mt19937 dice(79);
    const auto roll = [&](int32_t n) { return static_cast<int32_t>(dice() % n); };
    const auto addAgenda = [&](TGroup* g) {
        AgendaDesc d;
        d.OwnerUID = g->UID;
        d.Goal = roll(5) == 0 ? agGarrison : 1 + roll(4);
        d.TargetRegion = roll(RegionCount);
        d.BaseValue = 10;
        g->Agendas.AddFromDesc(d);
    };
    for (int32_t i = 0; i < 40; ++i) {
        TGroup* g = army(roll(RegionCount), 1 + roll(3));
        for (int32_t k = roll(3); k > 0; --k) addAgenda(g);
    }
    // What a phase asks, the plain way.
    const auto walk = [&](int32_t x, bool elsewhere, bool inRegion, int32_t measure,
                          const TGoalSet& goals) {
        int64_t sum = 0;
        for (int32_t i = 0; i < keshan->GroupCount(); ++i) {
            TGroup* g = keshan->GetGroup(i);
            bool q = goals.Has(0) && g->Agendas.Empty() && !g->IsFixed(true, 0);
            for (int32_t k = 0; k < g->Agendas.Count(); ++k)
                q = q || (goals.Has(g->Agendas.Items(k)->Goal) &&
                          g->Agendas.Items(k)->TargetRegion == x);
            if (!q) continue;
            const bool here = g->StartSubSpace == x;
            if ((here && inRegion) || (!here && elsewhere))
                sum += measure == 0 ? g->GetPower() : g->GetTransportWeight();
        }
        return sum;
    };
    const TGoalSet sets[] = {{0, agGarrison}, {1, 2}, {3, 4, agGarrison}};
    const auto compare = [&](const char* after) {
        SCOPED_TRACE(after);
        for (int32_t x = 0; x < RegionCount; ++x)
            for (const TGoalSet& goals : sets)
                for (int32_t flags = 1; flags < 4; ++flags)
                    for (int32_t measure : {0, 1})
                        ASSERT_EQ(ai().GetCommittedStrength(*keshan, x, flags & 1, flags & 2, -1,
                                                            measure, goals),
                                  walk(x, flags & 1, flags & 2, measure, goals))
                            << x << " " << flags << " " << measure;
    };
    compare("the first questions");
    for (int32_t round = 0; round < 5; ++round) {
        addAgenda(keshan->GetGroup(roll(keshan->GroupCount())));
        compare("an agenda added");
        keshan->GetGroup(roll(keshan->GroupCount()))->Agendas.Clear();
        compare("a group's agendas cleared");
        TGroup* moving = keshan->GetGroup(roll(keshan->GroupCount()));
        keshan->Regions.Fetch(roll(RegionCount), true)->PlaceGroup(moving, false);
        compare("a group moved");
        keshan->GetGroup(roll(keshan->GroupCount()))->SetFixing(2);
        compare("a group fixed");
        TGroup* gone = keshan->GetGroup(roll(keshan->GroupCount()));
        keshan->KillGroup(gone, false);
        army(roll(RegionCount), 2);
        compare("a group removed and another made");
    }
}

// Goals 0 and 16: an idle stack without agendas counts, a fixed one not.
TEST_F(AIShared, AnIdleStackIsCommittedUnlessFixed) {
    TGroup* g = army(2, 2);
    const TGoalSet goals{0, agGarrison};
    EXPECT_EQ(ai().GetCommittedStrength(*keshan, 2, false, true, -1, 0, goals), g->GetPower());
    EXPECT_GT(g->GetPower(), 0);
    g->SetFixing(3);
    EXPECT_EQ(ai().GetCommittedStrength(*keshan, 2, false, true, -1, 0, goals), 0);
}

// Under "rulStratRedeploy" 1 a group jumps once a turn, counted by its
// leader's rank; merged into another it is gone.
TEST_F(AIShared, RedeploymentOnceATurn) {
    Settings().rulStratRedeploy = 1;
    TGroup* g = army(1);
    ai().StratRedeployTo(*g, 4);
    EXPECT_EQ(g->StartSubSpace, 4);
    EXPECT_EQ(ai().StratRedeployCounts, (std::array<int32_t, 3>{0, 0, 1}));
    EXPECT_FALSE(ai().CanStratRedeploy(*g, 5));
    ai().StratRedeployTo(*g, 5);
    EXPECT_EQ(g->StartSubSpace, 4);
    EXPECT_EQ(ai().StratRedeployCounts[2], 1);

    TGroup* mover = army(3, 2);
    TGroup* receiver = army(6);
    const int32_t moverUID = mover->UID;
    const TAIEngine::TMoveResult merged = ai().RedeployIntoGroup(*mover, *receiver);
    EXPECT_TRUE(merged.Moved);
    EXPECT_FALSE(merged.GroupRemains);
    EXPECT_EQ(keshan->GetGroupByUID(moverUID), nullptr);
    EXPECT_EQ(receiver->Count(), 3);
    EXPECT_EQ(ai().StratRedeployCounts[2], 2);
    // The receiver's units came by jump this turn: none jumps again.
    const TAIEngine::TMoveResult again = ai().RedeployIntoGroup(*receiver, *army(0));
    EXPECT_FALSE(again.Moved);
    EXPECT_TRUE(again.GroupRemains);

    Settings().rulStratRedeploy = 0;
    keshan->SetAILevel(2);
    TGroup* free = army(0);
    ai().StratRedeployTo(*free, 7);
    EXPECT_EQ(free->StartSubSpace, 7);
    EXPECT_EQ(free->Get(0)->AIMark, 0);
}

// A unit moving at 15 % or less makes the stack slow.
TEST_F(AIShared, SlowUnits) {
    Models().Get(LineInfantry)->MoveRatio = 100;
    TGroup* g = army(0);
    unitOf(g, {BaggageTrain});
    for (auto [ratio, slow] : {std::pair{16, false}, {15, true}, {0, true}}) {
        Models().Get(BaggageTrain)->MoveRatio = ratio;
        EXPECT_EQ(TAIEngine::HasSlowUnit(*g), slow) << ratio;
    }
}
