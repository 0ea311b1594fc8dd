// The battle planner's call before a battle of the player: when it opens,
// how the battle waits for it under the host's hold, and why it stays shut
// (no window, no deployment worth choosing, no commander of the player's
// own, a planner the front end could not open, a program that is ending).
#include <string>
#include <vector>

#include "battle/UBattleEngine.h"
#include "battle/UBattlePlannerChoice.h"
#include "game/RecordingFront.h"
#include "game/UGameSimHostBattle.h"
#include "game/UViewService.h"
#include "gamedb/UBattlePlanDef.h"
#include "host/UHost.h"
#include "host/UHostWait.h"
#include "platform/Files.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

// What the window's stand-ins saw: frames drawn with the hold count each
// had, events handled, and when the player closes the planner (after that
// many events) or the program ends.
struct TPlannerWindow {
    orbtest::RecordingFront* Front = nullptr;
    THost* Host = nullptr;
    std::vector<int32_t> FrameHolds;
    int32_t Events = 0;
    int32_t CloseAfterEvents = 3;
    int32_t EndAfterEvents = -1;
};
TPlannerWindow& plannerWindow() {
    static TPlannerWindow w;
    return w;
}

class PlannerCall : public SeaWorld {
public:
    void TestBody() override {}
    using SeaWorld::army;
    using SeaWorld::lead;
    using SeaWorld::relate;

    // Plans: 0 a deployment with a plan after it (2), 1 a deployment with
    // nothing after it, 2 valid after 0 only.
    explicit PlannerCall(const std::vector<std::string>& plans = {
                             "UID = 0\r\nName = Line\r\nKind = 0\r\n",
                             "UID = 1\r\nName = Column\r\nKind = 0\r\n",
                             "UID = 2\r\nName = Flank\r\nKind = 1\r\nDeployments = 0\r\n"}) {
        for (size_t i = 0; i < plans.size(); ++i)
            plat::writeFile(tmp / ("0" + std::to_string(i) + "_plan.bpl"), plans[i]);
        GameDB().BattlePlanDefs = std::make_unique<TBattlePlanDefs>(tmp.path());
        relate(Keshan, Tamrik, -60);
        for (int32_t uid : {Orvali, Tamrik, Vessera, Rebels}) faction(uid)->SetAILevel(1);
        game().PlayerFaction = faction(Keshan);
        Settings().rulUseBattlePlanner = true;
        own = army(Keshan, Kettle, HordeRiders, 1, 0);
        army(Tamrik, Kettle, ClanBand, 1, 1);
        front = &orbtest::RecordingFront::Install();
        TPlannerWindow& w = plannerWindow();
        w = TPlannerWindow{};
        w.Front = front;
        w.Host = &host;
        ViewService().RenderFrame = [] {
            plannerWindow().FrameHolds.push_back(plannerWindow().Host->HoldCount);
        };
        ViewService().ProcessMessages = [] {
            TPlannerWindow& pw = plannerWindow();
            if (++pw.Events == pw.CloseAfterEvents) pw.Front->States.erase(88);
        };
        ViewService().Closing = [] {
            const TPlannerWindow& pw = plannerWindow();
            return pw.EndAfterEvents >= 0 && pw.Events >= pw.EndAfterEvents;
        };
    }
    ~PlannerCall() override {
        ViewService() = TViewService{};
        InstallFrontService(nullptr);
        GameDB().BattlePlanDefs.reset();
    }
    // A commander of rank 3 for the stack.
    TSubUnit* command(TGroup* g) {
        TSubUnit* c = lead(g, Khan);
        if (c) c->Promotions = 3;
        return c;
    }
    bool plannerOpened() const { return front->Called("ToState 88"); }

    orbtest::TempDir tmp;
    THost host{&game()};
    TGroup* own = nullptr;
    orbtest::RecordingFront* front = nullptr;
};

}  // namespace

// Only the deployments that leave the commander a plan after them are
// offered; without a commander none is, and the planner has nothing to
// offer.
TEST(BattlePlannerCall, DeploymentsLeaveTheCommanderAPlanAfterThem) {
    PlannerCall w;
    TFaction& player = *GameSim()->PlayerFaction;
    EXPECT_FALSE(PlannerOffersDeployment(player, Kettle));
    TSubUnit* c = w.command(w.own);
    ASSERT_NE(c, nullptr);
    std::vector<int32_t> d{0, 1};
    FilterBattleDeployments(player, Kettle, c, d);
    EXPECT_EQ(d, std::vector<int32_t>{0});
    EXPECT_TRUE(PlannerOffersDeployment(player, Kettle));
    d = {0, 1};
    FilterBattleDeployments(player, Kettle, nullptr, d);
    EXPECT_TRUE(d.empty());
}

// The planner opens for the player's battle and the battle waits, under
// the host's hold, until the player closes it: a first frame, then frames
// and events until the state is left; the hold is released after.
TEST(BattlePlannerCall, TheBattleWaitsUnderTheHoldUntilThePlannerCloses) {
    PlannerCall w;
    ASSERT_NE(w.command(w.own), nullptr);
    w.host.BattleEngine->CallBattlePlanner(Kettle);
    EXPECT_TRUE(w.plannerOpened());
    EXPECT_EQ(w.host.BattleEngine->PlannerRegionID, Kettle);
    EXPECT_EQ(w.host.BattleEngine->PlannerFactionUID, Keshan);
    EXPECT_EQ(plannerWindow().Events, 3);
    ASSERT_FALSE(plannerWindow().FrameHolds.empty());
    // Each frame is drawn with the wait's hold and the frame's own.
    for (int32_t hold : plannerWindow().FrameHolds) EXPECT_EQ(hold, 2);
    EXPECT_EQ(w.host.HoldCount, 0);
    EXPECT_FALSE(w.front->Called("OutState 88"));
}

// Reasons for no planner, one set-up each: nothing is entered and no frame
// drawn.
TEST(BattlePlannerCall, NoPlannerWithoutAWindowADeploymentOrAnOwnCommander) {
    struct TCase {
        const char* Name;
        void (*Arrange)(PlannerCall&);
    };
    const TCase cases[] = {
        {"background hosting has no frames",
         [](PlannerCall& w) {
             w.command(w.own);
             ViewService().RenderFrame = nullptr;
         }},
        {"the rule is off",
         [](PlannerCall& w) {
             w.command(w.own);
             Settings().rulUseBattlePlanner = false;
         }},
        {"no commander", [](PlannerCall&) {}},
        {"the player's stack has no commander, an ally's has",
         [](PlannerCall& w) {
             w.relate(Keshan, Orvali, 100);
             w.command(w.army(Orvali, Kettle, HordeRiders, 1, 0));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PlannerCall w;
        c.Arrange(w);
        w.host.BattleEngine->CallBattlePlanner(Kettle);
        EXPECT_FALSE(w.plannerOpened());
        EXPECT_TRUE(plannerWindow().FrameHolds.empty());
        EXPECT_EQ(w.host.HoldCount, 0);
    }
    // Deployments with nothing after them: nothing to choose.
    PlannerCall w(
        {"UID = 0\r\nName = Line\r\nKind = 0\r\n", "UID = 1\r\nName = Column\r\nKind = 0\r\n"});
    w.command(w.own);
    w.host.BattleEngine->CallBattlePlanner(Kettle);
    EXPECT_FALSE(w.plannerOpened());
}

// A planner the front end could not open (no window registered, or one
// without its form or commit button) leaves the state unset: one frame,
// no wait. A program ending while the planner is open closes it without a
// commit and the battle goes on.
TEST(BattlePlannerCall, TheWaitEndsWhenThePlannerCannotOpenOrTheProgramEnds) {
    {
        PlannerCall w;
        w.command(w.own);
        plannerWindow().CloseAfterEvents = 0;
        // The recorder's state set refuses the planner.
        w.front->States.clear();
        struct TRefusing : orbtest::RecordingFront {
            void ToState(int32_t state) override {
                Calls.push_back("ToState " + std::to_string(state));
            }
        };
        auto refusing = std::make_unique<TRefusing>();
        orbtest::RecordingFront* kept = refusing.get();
        InstallFrontService(std::move(refusing));
        plannerWindow().Front = kept;
        w.host.BattleEngine->CallBattlePlanner(Kettle);
        EXPECT_TRUE(kept->Called("ToState 88"));
        EXPECT_EQ(plannerWindow().FrameHolds.size(), 1u);
        EXPECT_EQ(plannerWindow().Events, 0);
        EXPECT_EQ(w.host.HoldCount, 0);
    }
    {
        PlannerCall w;
        w.command(w.own);
        plannerWindow().CloseAfterEvents = 1000;
        plannerWindow().EndAfterEvents = 2;
        w.host.BattleEngine->CallBattlePlanner(Kettle);
        EXPECT_TRUE(w.plannerOpened());
        EXPECT_TRUE(w.front->Called("OutState 88"));
        EXPECT_EQ(plannerWindow().Events, 2);
        EXPECT_EQ(w.host.HoldCount, 0);
    }
}
