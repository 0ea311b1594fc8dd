// The wait of a watched battle on its report: while one of the three
// report windows is open the battle's day waits under the host's hold,
// its frames drawn with the battle's place kept for the view; closing the
// report resumes, and the hold is released. No window or a battle the
// player does not watch: no wait and no frame.
#include <set>
#include <vector>

#include "battle/UBattleEngine.h"
#include "game/RecordingFront.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimHostBattle.h"
#include "game/UViewService.h"
#include "host/UHost.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

// The window's stand-ins: per frame the hold count and the region shown;
// the events handled, and after how many the player closes the report.
struct TReportWindow {
    orbtest::RecordingFront* Front = nullptr;
    THost* Host = nullptr;
    std::vector<int32_t> FrameHolds, FrameRegions, FrameBursts;
    int32_t Events = 0;
    int32_t CloseAfterEvents = 3;
};
TReportWindow& reportWindow() {
    static TReportWindow w;
    return w;
}

class ReportWait : public SeaWorld {
public:
    void TestBody() override {}

    ReportWait() {
        relate(Keshan, Tamrik, -60);
        game().PlayerFaction = faction(Keshan);
        army(Keshan, Kettle, HordeRiders, 1, 0);
        army(Tamrik, Kettle, ClanBand, 1, 1);
        front = &orbtest::RecordingFront::Install();
        TReportWindow& w = reportWindow();
        w = TReportWindow{};
        w.Front = front;
        w.Host = &host;
        ViewService().RenderFrame = [] {
            reportWindow().FrameHolds.push_back(reportWindow().Host->HoldCount);
            reportWindow().FrameRegions.push_back(HostBattle().HostBattleRegion);
            reportWindow().FrameBursts.push_back(GameSim()->HostBurstCount);
        };
        ViewService().ProcessMessages = [] {
            TReportWindow& rw = reportWindow();
            if (++rw.Events == rw.CloseAfterEvents) rw.Front->States.clear();
        };
    }
    ~ReportWait() override {
        ViewService() = TViewService{};
        InstallFrontService(nullptr);
    }

    THost host{&game()};
    orbtest::RecordingFront* front = nullptr;
};

}  // namespace

// Each report window holds the day until the player closes it; its frames
// count as a long operation's own.
TEST(BattleReportWait, EachReportWindowHoldsTheDayUntilItCloses) {
    for (int32_t state :
         {FrontStateBattleReport, FrontStateGUIAdvBattleReport, FrontStateGUIBattleSummary}) {
        SCOPED_TRACE(state);
        ReportWait w;
        w.front->States.insert(state);
        EXPECT_TRUE(w.host.BattleEngine->WaitForBattleReport(Kettle));
        EXPECT_EQ(reportWindow().Events, 3);
        ASSERT_FALSE(reportWindow().FrameHolds.empty());
        // Each frame is drawn under the wait's hold and the frame's own,
        // with the battle's place shown.
        for (int32_t hold : reportWindow().FrameHolds) EXPECT_EQ(hold, 2);
        for (int32_t region : reportWindow().FrameRegions) EXPECT_EQ(region, Kettle);
        // Frames a long operation draws itself: a report may open in them.
        for (int32_t burst : reportWindow().FrameBursts) EXPECT_EQ(burst, 1);
        EXPECT_EQ(w.host.HoldCount, 0);
        EXPECT_EQ(GameSim()->HostBurstCount, 0);
        EXPECT_EQ(HostBattle().HostBattleRegion, -1);
    }
}

// No report open: one frame and on. No window, or a battle elsewhere:
// nothing at all.
TEST(BattleReportWait, NoWaitWithoutAReportAWindowOrAWatcher) {
    {
        ReportWait w;
        EXPECT_TRUE(w.host.BattleEngine->WaitForBattleReport(Kettle));
        EXPECT_EQ(reportWindow().FrameHolds.size(), 1u);
        EXPECT_EQ(reportWindow().Events, 0);
    }
    {
        ReportWait w;
        w.front->States.insert(FrontStateGUIBattleSummary);
        ViewService().RenderFrame = nullptr;
        EXPECT_FALSE(w.host.BattleEngine->WaitForBattleReport(Kettle));
        EXPECT_EQ(reportWindow().Events, 0);
        EXPECT_EQ(w.host.HoldCount, 0);
    }
    {
        ReportWait w;
        w.front->States.insert(FrontStateGUIBattleSummary);
        // The player has no stack at Hollin.
        EXPECT_FALSE(w.host.BattleEngine->WaitForBattleReport(Hollin));
        EXPECT_TRUE(reportWindow().FrameHolds.empty());
        EXPECT_EQ(w.host.HoldCount, 0);
    }
}
