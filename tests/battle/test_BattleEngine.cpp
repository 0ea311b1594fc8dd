// The battle engine's pieces of a round: its log, the round sub-lists and
// the leader effect, on the small coast of the world tests.
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "battle/UBattleEngine.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "platform/Files.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

class BattleEngine : public SeaWorld {
protected:
    TBattleEngine engine{nullptr};

    // Every land move costs `cost` on Farmland in fair weather; quotas and
    // off-costs as given.
    TTerrainDef& farmland(int32_t cost, int32_t lineQuota, int32_t supportQuota,
                          int32_t offCost = 100) {
        TTerrainDef& t = *TerrainDefs().Get(5);
        t.DayCosts[0].fill(cost);
        t.Combat_Units_Quota[0] = lineQuota;
        t.Support_Units_Quota[0] = supportQuota;
        t.Combat_Units_OffCost[0] = offCost;
        t.Support_Units_OffCost[0] = offCost;
        return t;
    }
    std::vector<TSubUnit*> elements(TGroup* g) {
        g->BuildSubUnitList();
        return g->SubUnitList();
    }
    // Sets the rating read for the group's posture to exactly r.
    static void rate(TSubUnit* leader, bool offensive, int32_t r) {
        if (offensive)
            leader->OffensiveBonus += r - leader->Offensive();
        else
            leader->DefensiveBonus += r - leader->Defensive();
    }
    int32_t battleLines() const { return static_cast<int32_t>(log.lines(BattleChannel).size()); }

    std::vector<TSubUnit*> selected;
    std::vector<TSUBattleInfos> infos;
    void draw(const std::vector<TFaction*>& factions, const std::vector<TSubUnit*>& candidates,
              int32_t round = 1) {
        engine.GetRoundSubList(factions, candidates, selected, infos, TerrainDefs().Get(5), Kettle,
                               round, 0, 1, true);
    }
};

}  // namespace

TEST_F(BattleEngine, FirstBattleLineOfARunStartsAFreshFile) {
    const std::string path = plat::tempFolder() + "/orb_battle_log_test.txt";
    SetLogFileName(BattleChannel, path);
    auto contents = [&] {
        FlushLogChannel(BattleChannel);
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::ofstream(path) << "last run\n";
    engine.BattleLog({"first"});
    EXPECT_EQ(contents().find("last run"), std::string::npos);
    EXPECT_FALSE(engine.BattleLogPending);
    engine.BattleLog({"second"});
    const std::string text = contents();
    EXPECT_NE(text.find("first"), std::string::npos);
    EXPECT_NE(text.find("second"), std::string::npos);
    std::remove(path.c_str());
}

TEST_F(BattleEngine, FrontageQuotaAndOffensiveCost) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);  // six line elements
    const auto candidates = elements(g);
    for (const TSubUnit* e : candidates) ASSERT_FALSE(e->IsSupport());
    farmland(100, 230, 120);
    draw({faction(Keshan)}, candidates);
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_EQ(infos.size(), 2u);
    EXPECT_EQ(faction(Keshan)->RoundLineFrontage, 200);
    EXPECT_EQ(faction(Keshan)->RoundLineCount, 2);
    // Only the sub-list's own line reaches the battle log without
    // "FullDebug".
    EXPECT_EQ(battleLines(), 1);
    EXPECT_TRUE(log.contains("GetRound SubList 6 SUs can be involved", BattleChannel));
    // An offensive stack pays half: four fit (200), the fifth would not.
    farmland(100, 230, 120, 50);
    g->Posture = 0;
    draw({faction(Keshan)}, candidates);
    EXPECT_EQ(selected.size(), 4u);
    EXPECT_EQ(faction(Keshan)->RoundLineFrontage, 200);
    // Every selected element is entered in the side's battle log.
    EXPECT_FALSE(faction(Keshan)->BattleSummary.BattleLog.OwnUnits.empty());
}

TEST_F(BattleEngine, SecondaryElementsComeLastAndAloneNeverFight) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    join(g, Khan);
    farmland(1, 1000, 1000);
    const auto candidates = elements(g);
    draw({faction(Keshan)}, candidates);
    ASSERT_EQ(selected.size(), candidates.size());
    EXPECT_TRUE(selected.back()->IsLeader());
    for (size_t i = 0; i + 1 < selected.size(); ++i) EXPECT_FALSE(selected[i]->IsLeader());
    for (const auto& info : infos) {
        EXPECT_GE(info.RoundInitiative, 3);
        EXPECT_LE(info.RoundInitiative, 15);
    }
    // Only leaders: the main bag is empty, nobody is drawn.
    TGroup* lone = army(Keshan, Ombrel, Khan);
    draw({faction(Keshan)}, elements(lone));
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(infos.empty());
}

TEST_F(BattleEngine, InitiativeIsKeptWithin3And15) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    farmland(1, 1000, 1000);
    const auto candidates = elements(g);
    TModel* model = Models().Get(candidates.front()->ModelUID);
    struct Case {
        int32_t initiative, expected;
    } const cases[] = {{40, 15}, {0, 3}};
    for (const auto& c : cases) {
        model->Initiative = c.initiative;
        draw({faction(Keshan)}, candidates);
        ASSERT_FALSE(infos.empty());
        for (size_t i = 0; i < infos.size(); ++i)
            if (selected[i]->ModelUID == candidates.front()->ModelUID) {
                EXPECT_EQ(infos[i].RoundInitiative, c.expected) << c.initiative;
            }
    }
    // Round 0 without a target: no counter-surprise, said on the main log.
    draw({faction(Keshan)}, candidates, 0);
    EXPECT_TRUE(log.contains("No counter surprise calculated while checking"));
}

TEST_F(BattleEngine, LeaderEffect) {
    TGroup* a = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* b = army(Tamrik, Kettle, ClanBand, 1, 1);
    TSubUnit* rider = elements(a).front();
    TSubUnit* warrior = elements(b).front();
    // Neither group has a commander: 100 and nothing written.
    EXPECT_FLOAT_EQ(engine.GetLeaderBattleEffect(*rider, *warrior, 1), 100.0f);
    EXPECT_EQ(battleLines(), 0);

    join(a, Khan);
    TSubUnit* khan = a->GetLeader();
    ASSERT_NE(khan, nullptr);
    ASSERT_EQ(a->GetCmdPenalty(), 0);
    rate(khan, true, 6);
    EXPECT_EQ(a->GetCommandCoeff(), 130);
    EXPECT_EQ(a->GetLeaderFireCoeff(), 130);
    EXPECT_FLOAT_EQ(engine.GetLeaderBattleEffect(*rider, *warrior, 1), 130.0f);
    EXPECT_TRUE(log.contains("Battle effectiveness with leader rating: 130.00 %", BattleChannel));
    // The opponent's better command never lowers the result below 100.
    EXPECT_FLOAT_EQ(engine.GetLeaderBattleEffect(*warrior, *rider, 1), 100.0f);

    // gA 115, gB 120, uA 106, uB 100: 106. The acting element is a second
    // leader, its unit's own leader and not the commander.
    join(b, 10);  // a chieftain commands the warriors
    TSubUnit* chief = b->GetLeader();
    ASSERT_NE(chief, nullptr);
    rate(chief, false, 4);
    rate(khan, true, 3);
    TUnit* second = join(a, Khan);
    TSubUnit* aide = second->GetLeader();
    if (a->GetLeader() == aide) std::swap(khan, aide);
    rate(khan, true, 3);
    rate(aide, true, 2);
    EXPECT_EQ(a->GetCommandCoeff(), 115);
    EXPECT_EQ(b->GetCommandCoeff(), 120);
    EXPECT_EQ(aide->GetUnit()->GetLeaderCommandCoeff(), 106);
    EXPECT_EQ(khan->GetUnit()->GetLeaderCommandCoeff(), 100);  // commands: counts once
    EXPECT_FLOAT_EQ(engine.GetLeaderBattleEffect(*aide, *warrior, 1), 106.0f);
    EXPECT_TRUE(log.contains("- Unit Commander: ", BattleChannel));
}

TEST_F(BattleEngine, GroupTotalsAddTheirUnits) {
    TGroup* horde = army(Keshan, Ombrel, HordeRiders, 3);
    TGroup* fleet = army(Orvali, Greywater, Galleys, 2);
    int32_t men = 0, horses = 0, ships = 0;
    for (int32_t i = 0; i < horde->Count(); ++i) {
        men += horde->Get(i)->GetMenCount();
        horses += horde->Get(i)->GetHorseCount();
    }
    for (int32_t i = 0; i < fleet->Count(); ++i) ships += fleet->Get(i)->GetShipCount();
    EXPECT_GT(men, 0);
    EXPECT_GT(ships, 0);
    EXPECT_EQ(horde->GetMenCount(), men);
    EXPECT_EQ(horde->GetHorseCount(), horses);
    EXPECT_EQ(fleet->GetShipCount(), ships);
    // The seven totals of one walk, in their order, as each getter gives
    // them (a stack of riders and a leader, and a fleet).
    join(horde, Khan);
    for (TGroup* g : {horde, fleet}) {
        const std::array<int32_t, 7> each = {
            g->GetMenCount(),   g->GetHorseCount(), g->GetGunCount(), g->GetPlaneCount(),
            g->GetArmorCount(), g->GetTruckCount(), g->GetShipCount()};
        EXPECT_EQ(g->GetEquipmentCounts(), each);
    }
    EXPECT_GT(horde->GetEquipmentCounts()[1], 0);
    EXPECT_GT(fleet->GetEquipmentCounts()[6], 0);
}

TEST_F(BattleEngine, MeanMaxTroopQualityCountsEveryElement) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    join(g, Khan);
    const auto list = elements(g);
    for (TSubUnit* e : list) Models().Get(e->ModelUID)->TQ = e->IsLeader() ? 10 : 6;
    for (TSubUnit* e : list) ASSERT_EQ(e->TQ(), e->IsLeader() ? 10 : 6);
    // Six at 6 and one at 10: mean 46 / 7, (6.57 + 10) / 2 = 8.29.
    EXPECT_EQ(g->GetMeanMaxTQ(), 8);
    TGroup* empty = faction(Keshan)->CreateGroup(Ombrel, -2, "Empty", 1);
    EXPECT_EQ(empty->GetMeanMaxTQ(), 1);
}

TEST_F(BattleEngine, AverageTerrainValueOfLineOrSupport) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    join(g, Khan);
    const auto list = elements(g);
    int64_t sum = 0;
    int32_t line = 0;
    for (TSubUnit* e : list)
        if (!e->IsLeader() && !e->IsSupport()) {
            sum += e->GetTerrainValue(5, 0);
            ++line;
        }
    ASSERT_GT(line, 0);
    EXPECT_EQ(g->GetAvgTerrainValue(false, -1), RoundHalfEven(double(sum) / line));
    EXPECT_EQ(g->GetAvgTerrainValue(false, 5), g->GetAvgTerrainValue(false, -1));
    // The khan is a leader: no support element is left to average.
    EXPECT_EQ(g->GetAvgTerrainValue(true, -1), 0);
}
