// The battle reports on the battles of the demo's hosted turn, as the
// player's turn file holds them once the turn is resolved
// (tests/fixtures/hosting/DemoTurn2): at sea in the Gull Sound, where the
// khan's rafts carry a lancer host, and on land at Deepholt, where unled
// lancer hosts assault the clans dug in under their chieftain and a worn
// clan band does not survive. The older screens' report and the new
// windows (the summary and the advanced report) each show the shapes as
// the player sees them: the wind at sea, the trenches, the lost unit and
// the side without a commander.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UBtlReportData.h"
#include "gui/UGUIAdvBattleReport.h"
#include "gui/UGUIBattleSummary.h"
#include "settings/USettings.h"
#include "shell/FrontRig.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThingState.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbMainForm.h"

namespace {

constexpr int32_t hbDeepholt = 17, hbGullSound = 26;
// The demo's unit definitions in those battles.
constexpr int32_t hbRaftFlotilla = 2, hbLancerHost = 15, hbClanBand = 7, hbChieftain = 10;

// The hosted turn's files laid into the module copy's Saves, and the
// player's turn file loaded.
bool hbLoadHostedTurn(orbtest::TFrontRig& rig) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::copy(orbtest::fixture("hosting/DemoTurn2"),
             fs::path(rig.Folder()) / "Zyv" / "Saves" / "DemoTurn2", fs::copy_options::recursive,
             ec);
    return !ec && rig.LoadSavedGame("DemoTurn2\\Demo~KSH.trn") && GameSim()->PlayerFaction;
}

// The player's battle message of the region; nullptr without one.
std::shared_ptr<const TGameEvent> hbBattleAt(int32_t region) {
    const TGameEvents& events = GameSim()->PlayerFaction->Events;
    for (int32_t i = 0; i < events.Count(); ++i) {
        const TGameEvent* e = events.Get(i);
        if (e && e->Kind >= 23 && e->Kind <= 25 && e->RegionUID == region)
            return std::make_shared<const TGameEvent>(*e);
    }
    return nullptr;
}

TBattleSummary hbRead(const TGameEvent& e) {
    TBattleSummary s;
    EXPECT_TRUE(s.UnSerialize(e.Detail)) << e.RegionUID;
    return s;
}

int32_t hbModelOf(int32_t unitDef) {
    const TUnitDef* def = UnitDefs().At(unitDef);
    const TModel* m = def ? def->GetFirstModel() : nullptr;
    return m ? m->UID : -1;
}

// The units of a side's log that some round leaves with no hits.
int32_t hbDestroyed(const std::vector<std::unique_ptr<TBattleLogUnitInfo>>& side) {
    std::set<int32_t> destroyed;
    for (const auto& e : side)
        if (e->EndHits <= 0) destroyed.insert(e->UnitUID);
    return static_cast<int32_t>(destroyed.size());
}

// The generated turn holds what the report checks below read: if a change
// of the demo or of the battles loses a shape, this says which.
TEST(HostedBattleReports, TheHostedTurnHoldsABattleOfEachShape) {
    orbtest::TFrontRig rig({.Width = 1280, .Height = 720, .Overlay = {}, .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    ASSERT_TRUE(hbLoadHostedTurn(rig));
    const auto sea = hbBattleAt(hbGullSound), land = hbBattleAt(hbDeepholt);
    ASSERT_TRUE(sea && land);

    const TBattleSummary s = hbRead(*sea);
    EXPECT_FALSE(BtlReportOnLand(s));
    // Troops aboard: the rafts and the lancers they carry are engaged.
    const auto engaged = [&](int32_t model) {
        return std::any_of(s.Lists[0].begin(), s.Lists[0].end(),
                           [&](const auto& p) { return p.first == model; });
    };
    EXPECT_TRUE(engaged(hbModelOf(hbRaftFlotilla)));
    EXPECT_TRUE(engaged(hbModelOf(hbLancerHost)));

    const TBattleSummary l = hbRead(*land);
    EXPECT_TRUE(BtlReportOnLand(l));
    EXPECT_EQ(l.Rows[bsrOwnCommander], -1);
    EXPECT_EQ(l.Rows[bsrOppCommander], hbModelOf(hbChieftain));
    EXPECT_EQ(l.Rows[bsrOwnTrench], 0);
    EXPECT_GE(l.Rows[bsrOppTrench], 300);
    EXPECT_GE(hbDestroyed(l.BattleLog.OppUnits), 1);
}

// The pictures and texts of the last frame.
struct HbFrame {
    std::vector<std::string> Pictures, Texts;
    int32_t count(const std::string& picture) const {
        return static_cast<int32_t>(std::count(Pictures.begin(), Pictures.end(), picture));
    }
    bool shows(const std::string& piece) const {
        return std::any_of(Texts.begin(), Texts.end(), [&](const std::string& t) {
            return t.find(piece) != std::string::npos;
        });
    }
};
HbFrame hbLastFrame() {
    HbFrame f;
    const TListThings* things = orbtest::TFrontRig::LastFrame();
    if (!things) return f;
    for (int i = 0; i < things->Count(); ++i) {
        const TThing* t = things->GetThing(i);
        for (int k = 0; k < t->Slaves.Count(); ++k) {
            const TSlaveThing* s = t->Slaves.Get(k);
            if (s->Kind() == TSlaveKind::Picture) f.Pictures.push_back(s->GetBitmap());
            if (s->Kind() == TSlaveKind::Text) f.Texts.push_back(s->S[0]);
        }
    }
    return f;
}

// The older screens' report: at sea the wind icon marks the side with the
// greater wind and no trench icon shows; at Deepholt the clans' trench is
// on and the riders' off, the riders' side says it has no leader and the
// worn band's warriors stand in the clans' lost rows.
TEST(HostedBattleReports, TheScreenReportShowsEachShape) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("oldgamescreen"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    ASSERT_TRUE(hbLoadHostedTurn(rig));
    TGameSim& game = *GameSim();
    GameStates().EnterMilitary();
    const auto open = [&](int32_t region) {
        game.SelMessage = hbBattleAt(region);
        std::fill(game.ReportModelValues.begin(), game.ReportModelValues.end(), -1);
        GameStates().SetBattleReport(true);
        rig.Frames(2);
        return GameStates().IsBattleReport();
    };

    ASSERT_TRUE(open(hbGullSound));
    HbFrame f = hbLastFrame();
    const TBattleSummary s = hbRead(*game.SelMessage);
    const int32_t own = s.Rows[bsrOwnWind], opp = s.Rows[bsrOppWind];
    EXPECT_EQ(f.count("BattleReport_WindOn.png"), (own > opp) + (opp > own)) << own << " " << opp;
    EXPECT_EQ(f.count("BattleReport_WindOn.png") + f.count("BattleReport_WindOff.png"), 2);
    EXPECT_EQ(f.count("BattleReport_TrenchOn.png") + f.count("BattleReport_TrenchOff.png"), 0);
    // The lancers aboard are among the engaged (row 0).
    const int32_t perRow = Settings().cbtReportModelsNb;
    const auto inRows = [&](int32_t model, std::initializer_list<int32_t> rows) {
        for (int32_t row : rows)
            for (int32_t k = 0; k < perRow; ++k)
                if (game.ReportModelValues[static_cast<size_t>(row * perRow + k)] == model)
                    return true;
        return false;
    };
    EXPECT_TRUE(inRows(hbModelOf(hbLancerHost), {0}));
    EXPECT_TRUE(inRows(hbModelOf(hbRaftFlotilla), {0}));

    ASSERT_TRUE(open(hbDeepholt));
    f = hbLastFrame();
    EXPECT_EQ(f.count("BattleReport_TrenchOn.png"), 1);
    EXPECT_EQ(f.count("BattleReport_TrenchOff.png"), 1);
    EXPECT_EQ(f.count("BattleReport_WindOn.png") + f.count("BattleReport_WindOff.png"), 0);
    EXPECT_TRUE(f.shows(Localize("strNoGeneral")));
    const TModel* chieftain = Models().Find(hbModelOf(hbChieftain));
    ASSERT_NE(chieftain, nullptr);
    EXPECT_TRUE(f.shows(chieftain->Name + " ("));
    // The chieftain's portrait and each side's flag, pictures the demo
    // draws: the khan's on the left, the clans' on the right.
    for (const char* picture :
         {"Leader_Tam", "Factions\\KSH_FlagL.png", "Factions\\TAM_FlagR.png"}) {
        EXPECT_EQ(f.count(picture), 1) << picture;
        EXPECT_GT(MediaLibrarian()->GetImageWidth(picture), 0) << picture;
    }
    // The worn band is lost: its warriors in the clans' lost rows (4 to
    // fire, 5 to assault).
    EXPECT_TRUE(inRows(hbModelOf(hbClanBand), {4, 5}));
    for (const auto& [line, repeats] : ThingState().LoggedLines)
        EXPECT_EQ(line.find("out of range"), std::string::npos) << line;
    rig.SaveShot("hosted-screen-report-deepholt");
}

// The new windows: the summary and the advanced report on each battle.
TEST(HostedBattleReports, TheNewWindowsShowEachShape) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("battlewindows"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    ASSERT_TRUE(hbLoadHostedTurn(rig));
    TGameSim& game = *GameSim();
    TOrbComponentManager* reg = OrbComponents();
    ASSERT_NE(reg, nullptr);
    auto* report = dynamic_cast<TGUIAdvBattleReport*>(reg->GUIAdvBattleReport.get());
    ASSERT_TRUE(report && report->Form);
    GameStates().EnterMilitary();
    const std::string engineCopy = game.PlayerFaction->BattleSummary.Serialize();
    const auto image = [&](const std::string& name) {
        const auto* i = dynamic_cast<TOrbImage*>(rig.Widget("GUIAdvBattleReport." + name));
        return i ? i->ImageName : std::string("(missing)");
    };
    const auto caption = [&](const std::string& name) {
        TOrbDxComponent* w = rig.Widget(name);
        return w ? w->GetCaption() : std::string("(missing)");
    };
    // The summary first, then the report in its result view.
    std::string summaryLeft;
    const auto open = [&](int32_t region) {
        GameStates().SetGUIAdvBattleReport(false);
        game.SelMessage = hbBattleAt(region);
        report->ShowSummary = true;
        GameStates().SetGUIAdvBattleReport(true);
        rig.Frames(2);
        if (!GameStates().IsState(stGUIBattleSummary)) return false;
        summaryLeft = caption("GUIBattleSummary.lbLeftLeaderName");
        report->ShowSummary = false;
        GameStates().SetGUIAdvBattleReport(true);
        rig.Frames(2);
        return GameStates().IsState(stGUIAdvBattleReport);
    };

    ASSERT_TRUE(open(hbGullSound));
    EXPECT_EQ(report->Form->BackImage, report->NavalBackground);
    // The wind marks both sides alike, the trenches show nowhere at sea.
    const std::string wind = image("imgCityscapeOwn");
    EXPECT_TRUE(wind == "BR-navalweather_on.png" || wind == "BR-navalweather_off.png") << wind;
    EXPECT_EQ(image("imgCityscapeEnm"), wind);
    EXPECT_EQ(image("imgEntrenchOwn"), "NothingBitmap.bmp");
    EXPECT_EQ(image("imgEntrenchEnm"), "NothingBitmap.bmp");

    ASSERT_TRUE(open(hbDeepholt));
    EXPECT_EQ(report->Form->BackImage, report->EntrenchedBackground);
    EXPECT_EQ(image("imgEntrenchOwn"), "BR-entranch_off.png");
    EXPECT_EQ(image("imgEntrenchEnm"), "BR-entranch_on.png");
    // The riders without a commander: the unknown portrait, no leader's name,
    // in the summary too; the command rows open both sides.
    EXPECT_EQ(image("imgLeftPortrait"), "Unit_KSH_unknown");
    EXPECT_EQ(image("imgRightPortrait"), "Leader_Tam");
    EXPECT_GT(MediaLibrarian()->GetImageWidth("Leader_Tam"), 0);
    EXPECT_EQ(caption("GUIAdvBattleReport.lbLeftLeaderName"), Localize("strNoGeneral"));
    EXPECT_EQ(summaryLeft, Localize("strNoGeneral"));
    const TModel* chieftain = Models().Find(hbModelOf(hbChieftain));
    ASSERT_NE(chieftain, nullptr);
    EXPECT_EQ(caption("GUIAdvBattleReport.lbRightLeaderName"),
              chieftain->Title + " " + chieftain->Name);
    // The worn band's row (the clans' side, slots 7 to 12) carries the
    // black ribbon in the result view.
    int32_t ribbons = 0;
    for (int32_t slot = 7; slot <= 12; ++slot)
        ribbons += image("imgBlackRibbon" + std::to_string(slot)) == "BR-deadunit.png";
    EXPECT_GE(ribbons, 1);
    EXPECT_EQ(rig.MissingControls(), "");
    EXPECT_EQ(game.PlayerFaction->BattleSummary.Serialize(), engineCopy);
    rig.SaveShot("hosted-battle-report-deepholt");
}

}  // namespace
