// The application of the agendas on the forces' small linked map: the
// precedence rules that trim a group's candidates, the weighted draw, the
// orders a drawn agenda becomes (a merge, a destination and its path, a
// path refused by the guide's interests), the agenda table, and the merging
// of stacks that travel together.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ai/AITestLog.h"
#include "ai/UAIAgendaReport.h"
#include "ai/UAIEngine.h"
#include "forces/MoveWorld.h"
#include "foundation/UGlobVar.h"
#include "gamedb/UAbilityDef.h"
#include "host/UHost.h"
#include "platform/Files.h"

using namespace forcestest;

namespace {

AgendaDesc candidate(int32_t goal, int32_t base, int32_t region, int32_t lock = 100) {
    AgendaDesc d;
    d.Goal = goal;
    d.BaseValue = base;
    d.Weight = 100;
    d.Lock = lock;
    d.TargetRegion = region;
    return d;
}

// Keshan plays a land theater whose core is the land line 0..4; its groups
// stand on it.
class AIApplyAgenda : public MoveWorld {
protected:
    AIApplyAgenda() {
        GlobVar().AILogsPath = tmp.path() + "AI/";
        Models().Get(quick)->IsSupport = false;
        Models().Get(slow)->IsSupport = false;
        // Regions 5 and 6 are open sea.
        TerrainDefs().Get(1)->Kind = 1;
        for (int32_t r : {5, 6}) RegionDefs().Get(r)->SetTerrainType(1);
        host = &CreateHost(game());
        keshan = faction(Keshan);
        keshan->SetAILevel(2);
        auto west = std::make_unique<TArea>();
        west->UID = 3;
        west->InternalName = "Westmarch";
        for (int32_t r = 0; r < RegionCount; ++r) west->Add(r);
        for (int32_t r = 0; r <= 4; ++r) west->CoreRegions.Add(r);
        keshan->AITheaters.Add(std::move(west));
        ai().Theaters.Add(3, 0);
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    TGroup* army(int32_t region, const std::string& name, int32_t units = 1, int32_t model = -1) {
        TGroup* g = group(Keshan, region, name);
        for (int32_t i = 0; i < units; ++i) addUnit(g, model < 0 ? quick : model);
        return g;
    }
    std::vector<int32_t> goals(const TGroup& g) const {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < g.Agendas.Count(); ++i) out.push_back(g.Agendas.Items(i)->Goal);
        return out;
    }
    bool aiLogged(const std::string& text) const {
        for (const std::string& l : AILogTexts(log))
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string table() {
        std::string text;
        plat::readFile(AgendaReportPath(keshan->GetTag(), game().Turn, "_Agendas.csv"), text);
        return text;
    }

    orbtest::TempDir tmp;
    THost* host = nullptr;
    TFaction* keshan = nullptr;
};

}  // namespace

// Each precedence rule on its own, and a case beside it where it does not
// apply: the goals the group keeps, in list order.
TEST_F(AIApplyAgenda, TheTrimmingRules) {
    game().RegionCmns->Get(0)->VP = 10;
    keshan->Regions.Fetch(0, true)->AI().LocalRatio = 2.0;
    struct Case {
        const char* what;
        std::function<TGroup*()> make;
        std::vector<int32_t> kept;
        // The value the call for a fleet is left with (-1: not looked at).
        int32_t calling = -1;
    };
    // A cog whose hold carries troops, sent to call at the coast of 2.
    TAbiDef cargo;
    cargo.Kind = 2;
    cargo.Appliance = apGroup;
    cargo.Params[0] = 40;
    const auto caller = [&](bool hold) {
        TGroup* g = army(5, "Transport", 1, ship);
        if (hold)
            for (int32_t i = 0; i < g->Get(0)->Count(); ++i) {
                auto a = std::make_unique<TAbiSubU>();
                a->Definition = &cargo;
                a->Level = 1;
                g->Get(0)->Get(i)->Abilities.push_back(std::move(a));
            }
        g->ResetValueCaches();
        g->Agendas.AddFromDesc(candidate(agNavalCalling, 5, 2));
        return g;
    };
    // A stack on the coast of 2, calling for a fleet or not, its own best
    // agenda (if any) elsewhere.
    const auto standing = [&](bool calling, bool elsewhere) {
        TGroup* w = army(2, "Waiting");
        w->CallingFleet = calling;
        if (elsewhere) w->Agendas.AddFromDesc(candidate(agAttack, 5, 3));
    };
    const auto master = [&](bool intercepting) {
        TGroup* m = army(2, "Master");
        if (intercepting) m->Agendas.AddFromDesc(candidate(agIntercept, 5, 3));
        return m;
    };
    const auto merging = [&](bool intercepting) {
        TGroup* m = master(intercepting);
        TGroup* g = army(0, "Slave");
        AgendaDesc d = candidate(agMerge, 5, 2);
        d.TargetFactionUID = keshan->GetUID();
        d.TargetUnitUID = m->Get(0)->UID;
        g->Agendas.AddFromDesc(d);
        g->Agendas.AddFromDesc(candidate(agAttack, 9, 3));
        return g;
    };
    const Case cases[] = {
        {"a landing wins, the best one only",
         [&] {
             TGroup* g = army(0, "Landers");
             g->Agendas.AddFromDesc(candidate(agLanding, 5, 2));
             g->Agendas.AddFromDesc(candidate(agAttack, 9, 3));
             g->Agendas.AddFromDesc(candidate(agLanding, 7, 2));
             return g;
         },
         {agLanding}},
        {"a merge toward an intercepting master wins", [&] { return merging(true); }, {agMerge}},
        {"a merge toward a master that does not intercept does not",
         [&] { return merging(false); },
         {agMerge, agAttack}},
        {"the only idle stack of a valued region garrisons it",
         [&] {
             TGroup* g = army(0, "Garrison");
             g->Agendas.AddFromDesc(candidate(agGarrison, 5, 0));
             g->Agendas.AddFromDesc(candidate(agAttack, 9, 3));
             return g;
         },
         {agGarrison}},
        {"not when another idle stack stands there",
         [&] {
             army(0, "Idle");
             TGroup* g = army(0, "Garrison");
             g->Agendas.AddFromDesc(candidate(agGarrison, 5, 0));
             g->Agendas.AddFromDesc(candidate(agAttack, 9, 3));
             return g;
         },
         {agGarrison, agAttack}},
        {"an attack on the stack's own region: the best attack only",
         [&] {
             TGroup* g = army(1, "Assault");
             g->Agendas.AddFromDesc(candidate(agAttack, 5, 1));
             g->Agendas.AddFromDesc(candidate(agDefend, 9, 3));
             g->Agendas.AddFromDesc(candidate(agAttack, 8, 1));
             return g;
         },
         {agAttack}},
        {"an attack elsewhere keeps the others",
         [&] {
             TGroup* g = army(1, "Assault");
             g->Agendas.AddFromDesc(candidate(agAttack, 5, 2));
             g->Agendas.AddFromDesc(candidate(agDefend, 9, 3));
             return g;
         },
         {agAttack, agDefend}},
        {"a landing prepared beside the naval target drops docking and calling",
         [&] {
             ai().LandingTargets = {2};
             TGroup* g = army(5, "Squadron", 1, ship);
             g->Agendas.AddFromDesc(candidate(agNavalDocking, 5, 2));
             g->Agendas.AddFromDesc(candidate(agNavalSuperiority, 9, 5));
             g->Agendas.AddFromDesc(candidate(agNavalCalling, 5, 2));
             return g;
         },
         {agNavalSuperiority}},
        {"a landing only planned there, none prepared, drops nothing",
         [&] {
             ai().LandingTargets.clear();
             keshan->AIGuide.LandingOps.PlannedLandingRegions = {2};
             TGroup* g = army(5, "Squadron", 1, ship);
             g->Agendas.AddFromDesc(candidate(agNavalDocking, 5, 2));
             g->Agendas.AddFromDesc(candidate(agNavalSuperiority, 9, 5));
             return g;
         },
         {agNavalDocking, agNavalSuperiority}},
        {"without a landing there, they stay",
         [&] {
             ai().LandingTargets = {4};
             TGroup* g = army(5, "Squadron", 1, ship);
             g->Agendas.AddFromDesc(candidate(agNavalDocking, 5, 2));
             g->Agendas.AddFromDesc(candidate(agNavalSuperiority, 9, 5));
             return g;
         },
         {agNavalDocking, agNavalSuperiority}},
        {"a transport's call where no stack waits is worth nothing",
         [&] { return caller(true); },
         {agNavalCalling},
         0},
        {"nor where the stack standing calls for none",
         [&] {
             standing(false, false);
             return caller(true);
         },
         {agNavalCalling},
         0},
        {"nor where the stack calling has its mind elsewhere",
         [&] {
             standing(true, true);
             return caller(true);
         },
         {agNavalCalling},
         0},
        {"a stack waiting there keeps the call",
         [&] {
             standing(true, false);
             return caller(true);
         },
         {agNavalCalling},
         5},
        {"a ship without a hold is not held to it",
         [&] { return caller(false); },
         {agNavalCalling},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (keshan->GroupCount() > 0) {
            TGroup* g = keshan->GetGroup(0);
            keshan->KillGroup(g, false);
        }
        TGroup* g = c.make();
        const int32_t uid = g->UID;
        ai().TrimAgendas(*keshan, *g);
        ASSERT_EQ(keshan->GetGroupByUID(uid), g);
        EXPECT_EQ(goals(*g), c.kept);
        if (c.kept == std::vector<int32_t>{agLanding}) {
            EXPECT_EQ(g->Agendas.Items(0)->BaseValue, 7);
        }
        if (c.calling >= 0) {
            EXPECT_EQ(g->Agendas.Items(0)->BaseValue, c.calling);
        }
    }
}

// The draw weighs each agenda by its worth rescaled to 100 for the best:
// worths 1 and 1000 weigh 1 and 100.
TEST_F(AIApplyAgenda, TheDrawWeighsByWorth) {
    TGroup* g = army(0, "Chooser");
    g->Agendas.AddFromDesc(candidate(agAttack, 1, 2));
    g->Agendas.AddFromDesc(candidate(agDefend, 1000, 3));
    int32_t total = 0;
    const auto answer = [&](int32_t value) {
        return [&total, value](int32_t n) {
            total = n;
            return value;
        };
    };
    EXPECT_EQ(g->Agendas.PickWeighted(answer(0))->Goal, agAttack);
    EXPECT_EQ(total, 101);
    EXPECT_EQ(g->Agendas.PickWeighted(answer(1))->Goal, agDefend);
    EXPECT_EQ(g->Agendas.PickWeighted(answer(100))->Goal, agDefend);
}

// What the chosen agenda becomes: the list of candidates in the log unless
// it is forced, a destination with its path, the summary and the table's
// row.
TEST_F(AIApplyAgenda, AChosenAgendaBecomesOrders) {
    TGroup* forced = army(0, "Forced March");
    forced->Agendas.AddFromDesc(candidate(agAttack, 100, 2, 1000));
    TGroup* free = army(4, "Free Foot");
    free->Agendas.AddFromDesc(candidate(agDefend, 100, 3));
    ASSERT_TRUE(ai().ApplyAgenda(*keshan));
    // (The stacks are renamed after their orders: the log names them by
    // UID.)
    EXPECT_TRUE(aiLogged("List of Agendas for " + std::to_string(free->UID) + " "));
    EXPECT_FALSE(aiLogged("List of Agendas for " + std::to_string(forced->UID) + " "));
    EXPECT_TRUE(forced->AgendaFinalized);
    EXPECT_EQ(forced->EndSubSpace, 2);
    EXPECT_EQ(forced->Path.Values(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(free->EndSubSpace, 3);
    EXPECT_EQ(free->AINote.rfind(std::to_string(free->UID) + "-Free Foot Power:", 0), 0u);
    EXPECT_NE(free->AINote.find("Region 4>Region 3 Mission:Defend Fitness:100% Need:0 Threat:0"),
              std::string::npos);
    // The table: the header, then the groups as they were handled (the
    // last in the list first).
    const std::string text = table();
    EXPECT_EQ(text.rfind(std::string(AgendaTableHeader) + "\r\n" + std::to_string(free->UID) +
                             ";Free Foot;LAND;",
                         0),
              0u);
    EXPECT_NE(text.find("\r\n" + std::to_string(forced->UID) + ";Forced March;LAND;"),
              std::string::npos);
    // (The bare world's special orders may complain; the phase does not.)
    for (const std::string& l : log.problems())
        EXPECT_EQ(l.find("ApplyAgenda"), std::string::npos) << l;
}

// A faction without theaters handles no group but still writes its table,
// the header alone.
TEST_F(AIApplyAgenda, WithoutTheatersTheTableHoldsTheHeaderOnly) {
    TGroup* g = army(0, "Idle Foot");
    g->Agendas.AddFromDesc(candidate(agAttack, 100, 2));
    ai().Theaters.Clear();
    ASSERT_TRUE(ai().ApplyAgenda(*keshan));
    EXPECT_EQ(table(), std::string(AgendaTableHeader) + "\r\n");
    EXPECT_EQ(g->EndSubSpace, 0);
}

// A stack told to join one in its own region merges into it at once and
// gets no orders of its own; one told to join a stack elsewhere targets it.
TEST_F(AIApplyAgenda, AMergeInTheSameRegionHappensAtOnce) {
    TGroup* master = army(0, "Master", 2);
    TGroup* slave = army(0, "Slave");
    const int32_t slaveUID = slave->UID;
    AgendaDesc d = candidate(agMerge, 100, 0);
    d.TargetFactionUID = keshan->GetUID();
    d.TargetUnitUID = master->Get(0)->UID;
    slave->Agendas.AddFromDesc(d);
    TGroup* far = army(3, "Far Foot");
    d.TargetRegion = 0;
    far->Agendas.AddFromDesc(d);
    ASSERT_TRUE(ai().ApplyAgenda(*keshan));
    EXPECT_EQ(keshan->GetGroupByUID(slaveUID), nullptr);
    EXPECT_EQ(master->Count(), 3);
    EXPECT_TRUE(aiLogged("has been merged in  " + std::to_string(master->UID) + " Master"));
    EXPECT_EQ(table().find(";Slave;"), std::string::npos);
    EXPECT_EQ(far->InterceptFactionUID, keshan->GetUID());
    EXPECT_EQ(far->InterceptUnitUID, master->Get(0)->UID);
    EXPECT_EQ(far->EndSubSpace, 0);
}

// A carried or carrying group goes straight from its region to the target;
// a region of interest 1 or less along a path cancels the agenda, unless
// the guide's interests do not bar paths. (An agenda aimed at such a
// region itself is dropped before, as a weak interest.)
TEST_F(AIApplyAgenda, PathsOfLinkedGroupsAndForbiddenRegions) {
    TGroup* linked = army(0, "Carried Foot");
    TGroup* carrier = army(0, "Carrier");
    linked->LinkedGroupUID = carrier->UID;
    linked->Agendas.AddFromDesc(candidate(agAttack, 100, 2));
    carrier->AgendaFinalized = true;
    TGroup* walker = army(4, "Walker");
    walker->Agendas.AddFromDesc(candidate(agAttack, 100, 2));
    keshan->AIGuide.SetLocalInterest(3, 1);
    ASSERT_TRUE(ai().ApplyAgenda(*keshan));
    EXPECT_EQ(linked->Path.Values(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(linked->EndSubSpace, 2);
    EXPECT_TRUE(
        aiLogged("is prohibited from entering a region along the path toward Region 2 "
                 "cancelling agenda."));
    EXPECT_TRUE(walker->AgendaFinalized);
    EXPECT_FALSE(walker->IsMoving());

    Settings().aiLocalInterestMoveCost = false;
    walker->AgendaFinalized = false;
    ASSERT_TRUE(ai().ApplyAgenda(*keshan));
    EXPECT_EQ(walker->EndSubSpace, 2);
    EXPECT_EQ(walker->Path.Values(), (std::vector<int32_t>{4, 3, 2}));
}

// Stacks standing still with the same destination merge: of two equal
// stacks the one found first (the last in the region) takes the other, and
// three end as one.
TEST_F(AIApplyAgenda, AutoMergeOfStacksStandingStill) {
    TGroup* first = army(1, "First");
    TGroup* second = army(1, "Second");
    const int32_t firstUID = first->UID;
    ai().AutoMerge(*keshan);
    EXPECT_EQ(keshan->GetGroupByUID(firstUID), nullptr);
    EXPECT_EQ(second->Count(), 2);
    EXPECT_TRUE(aiLogged(std::to_string(firstUID) + " First will be merged into " +
                         std::to_string(second->UID) + " Second in region Region 1"));
    // The larger one takes the smaller, wherever it stands in the list.
    TGroup* big = army(2, "Big", 3);
    army(2, "Small");
    army(2, "Smaller");
    ai().AutoMerge(*keshan);
    const TRegion* two = keshan->Regions.Find(2);
    ASSERT_EQ(two->Groups.Count(), 1);
    EXPECT_EQ(two->Groups.Get(0), big);
    EXPECT_EQ(big->Count(), 5);
    // A stack bound elsewhere stays apart.
    TGroup* leaving = army(1, "Leaving");
    ASSERT_TRUE(leaving->PathExists(2, true, false, 0));
    leaving->AllowEndSubSpaceEdit = true;
    leaving->SetEndSubSpace(2);
    leaving->AllowEndSubSpaceEdit = false;
    ai().AutoMerge(*keshan);
    EXPECT_EQ(keshan->Regions.Find(1)->Groups.Count(), 2);
}

// The merging that looks again only at the pairs a merge changed merges the
// same stacks in the same direction as the loop that starts a region over
// after every merge, on regions crowded with stacks of various sizes,
// destinations and paces.
TEST_F(AIApplyAgenda, AutoMergeMatchesTheRestartingLoop) {
    const auto build = [&](int32_t factionUID, uint32_t seed) {
        std::mt19937 random(seed);
        std::vector<int32_t> made;
        for (int32_t region : {0, 2, 4})
            for (int32_t i = 0; i < 9; ++i) {
                TGroup* g = group(factionUID, region, "Stack " + std::to_string(i));
                const int32_t units = 1 + static_cast<int32_t>(random() % 3);
                for (int32_t u = 0; u < units; ++u) addUnit(g, random() % 4 == 0 ? slow : quick);
                const int32_t destination = static_cast<int32_t>(random() % 3);
                if (destination != 0) {
                    const int32_t target = region == 4 ? 4 - destination : region + destination;
                    g->PathExists(target, true, false, 0);
                    g->AllowEndSubSpaceEdit = true;
                    g->SetEndSubSpace(target);
                    g->AllowEndSubSpaceEdit = false;
                }
                made.push_back(g->UID);
            }
        return made;
    };
    // The loop that starts over: the first pair found merges, then the
    // region's pass begins again.
    const auto restarting = [&](TFaction& f) {
        for (int32_t r = 0; r < f.Regions.Count(); ++r) {
            TRegion* region = f.Regions.Get(r);
            for (bool merged = true; merged;) {
                merged = false;
                std::vector<TGroup*> groups;
                for (int32_t i = 0; i < region->Groups.Count(); ++i)
                    groups.push_back(region->Groups.Get(i));
                for (size_t i = groups.size(); i-- > 0 && !merged;)
                    for (size_t j = groups.size(); j-- > 0 && !merged;) {
                        if (!ai().CanAutoMerge(*groups[i], *groups[j])) continue;
                        TGroup* g = groups[i];
                        TGroup* h = groups[j];
                        if (g->Count() >= h->Count())
                            g->AddGroup(h, true, false);
                        else
                            h->AddGroup(g, true, false);
                        merged = true;
                    }
            }
        }
    };
    // Each stack by the order it was made, with the units it holds.
    const auto outcome = [](const std::vector<int32_t>& made, TFaction& f) {
        std::vector<std::pair<size_t, int32_t>> out;
        for (size_t k = 0; k < made.size(); ++k)
            if (const TGroup* g = f.GetGroupByUID(made[k])) out.emplace_back(k, g->Count());
        return out;
    };
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        for (int32_t uid : {Keshan, Orvali})
            while (faction(uid)->GroupCount() > 0) {
                TGroup* g = faction(uid)->GetGroup(0);
                faction(uid)->KillGroup(g, false);
            }
        const auto restartMade = build(Orvali, seed);
        const auto made = build(Keshan, seed);
        restarting(*faction(Orvali));
        ai().AutoMerge(*keshan);
        EXPECT_EQ(outcome(made, *keshan), outcome(restartMade, *faction(Orvali)));
        EXPECT_EQ(restartMade.size(), made.size());
        EXPECT_LT(keshan->GroupCount(), static_cast<int32_t>(made.size()));
    }
}
