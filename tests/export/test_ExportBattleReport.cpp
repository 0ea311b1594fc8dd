// The battle report of the older screens ("BATTLEREPORT").
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "export/NamedPictures.h"
#include "export/SelGroupWorld.h"
#include "export/UExportBattleReport.h"
#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UMediaService.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "shell/UGameStates.h"

using namespace exporttest;
using namespace forcestest;
using namespace TGameSimExport;

namespace {

constexpr int32_t reportUID = 51201;
// Every picture is 20 x 10 here; the heart too.
constexpr int32_t picW = 20, picH = 10;

// What the catalogue answers is read while the report draws: the host's
// hold counter seen then, and a picture that throws.
struct MediaProbe {
    int32_t HoldSeen = -1;
    std::string Throws;
};
MediaProbe& probe() {
    static MediaProbe p;
    return p;
}

struct BattleReportScreen : SelGroupWorld {
    NamedPictures named;

    explicit BattleReportScreen(int32_t modelsPerRow = 18) {
        Settings().cbtReportModelsNb = modelsPerRow;
        game().BindSysObjects();
        probe() = {};
        MediaService().GetImageWidth = [](const std::string& name) {
            if (const THost* host = GameHost()) probe().HoldSeen = host->HoldCount;
            if (!probe().Throws.empty() && name == probe().Throws)
                throw std::runtime_error("bad picture");
            return picW;
        };
        MediaService().GetImageHeight = [](const std::string&) { return picH; };
        // Region 0 on land, region 1 at sea.
        for (int32_t kind : {0, 1}) {
            auto terrain = std::make_unique<TTerrainDef>();
            terrain->UID = kind;
            terrain->Kind = kind;
            terrain->Name = kind == 0 ? "Steppe" : "Sound";
            TerrainDefs().Add(std::move(terrain));
        }
        RegionDefs().At(0)->SetTerrainType(0);
        RegionDefs().At(1)->SetTerrainType(1);
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int32_t i = 0; i < 80; ++i) points.push_back({10 * i, 1000 + i});
        std::vector<std::string> pictures;
        for (int32_t i = 0; i <= 30; ++i) pictures.push_back("S" + std::to_string(i));
        screen("BATTLEREPORT", reportUID, 0, 0, {}, points,
               {4, 0, 0, 0, 0, 6, 26, 20, 12, 0, 10, 5}, pictures);
        for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
                 {"strBattleTitle", "Battle of \xA4, \xA4, day \xA4"},
                 {"strResultVictory", "\xA4 victory"},
                 {"strNoGeneral", "No general"},
                 {"strMen", "men"},
                 {"strCbtLost", "lost"},
                 {"strUnknown", "Unknown"},
                 {"strCbtPowBalance", "Power \xA4 against \xA4"},
                 {"strStrategic", "S"},
                 {"strOffensive", "O"},
                 {"strDefensive", "D"}})
            TFileParser::AddParseVar(key, text);
    }
    ~BattleReportScreen() override {
        MediaService().GetImageWidth = nullptr;
        MediaService().GetImageHeight = nullptr;
    }

    // A land battle in region 0 won by the Keshan against the Tamrik,
    // neither side led.
    static TBattleSummary battle(int32_t region = 0) {
        TBattleSummary s;
        s.Rows[bsrRegion] = region;
        s.Rows[bsrResult] = 1;
        s.Rows[bsrOwnFaction] = Keshan;
        s.Rows[bsrOppFaction] = Tamrik;
        s.Rows[bsrOwnCommander] = s.Rows[bsrOppCommander] = -1;
        s.Rows[bsrOwnPosture] = 1;
        s.Rows[bsrOppPosture] = -1;
        s.OwnStart = {1000};
        s.OppStart = {800};
        return s;
    }
    void select(TBattleSummary& s, int32_t day = 3) {
        TGameEvent e;
        e.Kind = 23;
        e.Extra2 = day;
        e.Detail = s.Serialize();
        game().SelMessage = std::make_shared<const TGameEvent>(e);
    }
    void open(TBattleSummary& s, int32_t day = 3) {
        select(s, day);
        GameStates().SetBattleReport(true);
        ASSERT_TRUE(GameStates().IsBattleReport());
    }
    // One frame of the step; the report's pictures in order.
    std::vector<std::string> frame() {
        newFrame();
        thing(reportUID)->Slaves.Clear();
        ExportBattleReportStep(rig.frame);
        return pictures(*thing(reportUID));
    }
    std::vector<TextSeen> texts() { return ScreenRig::texts(*thing(reportUID)); }
    const TSlaveThing* slaveAt(const std::string& name, int32_t n = 0) {
        const TThing& t = *thing(reportUID);
        for (int i = 0; i < t.Slaves.Count(); ++i)
            if (t.Slaves.Get(i)->Name == name && n-- == 0) return t.Slaves.Get(i);
        return nullptr;
    }
    const TextSeen* textHolding(const std::string& piece) {
        static std::vector<TextSeen> seen;
        seen = texts();
        for (const TextSeen& t : seen)
            if (t.Text.find(piece) != std::string::npos) return &t;
        return nullptr;
    }
    static int32_t count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int32_t>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(BattleReportScreen, NothingUnderThePointerStillDrawsAndAMissingMessageIsToldOnce) {
    TBattleSummary s = battle();
    open(s);
    game().MouseOverUID = -1;
    EXPECT_FALSE(frame().empty());
    EXPECT_EQ(log.count("No message selected"), 0);
    // No message: the report closes, the line is written once however
    // often the report is opened again without one.
    game().SelMessage = nullptr;
    frame();
    EXPECT_FALSE(GameStates().IsBattleReport());
    GameStates().SetBattleReport(true);
    frame();
    EXPECT_EQ(log.count("No message selected"), 1);
    // Not a battle, or a battle text that does not read: closed.
    for (const auto& [kind, detail] :
         std::vector<std::pair<int32_t, std::string>>{{12, s.Serialize()}, {24, "not a battle"}}) {
        TGameEvent e;
        e.Kind = kind;
        e.Detail = detail;
        game().SelMessage = std::make_shared<const TGameEvent>(e);
        GameStates().SetBattleReport(true);
        frame();
        EXPECT_FALSE(GameStates().IsBattleReport()) << kind;
    }
    // The new windows' step writes nothing while no window of theirs is open.
    Settings().inoUseNewWindowsCW = true;
    frame();
    EXPECT_EQ(log.count("No message selected"), 1);
}

TEST_F(BattleReportScreen, SidesTakeTheirLeadersNationOrTheSummarysFaction) {
    TModel* commander = Models().Find(FieldCommander);
    commander->NationTag = "TAM";
    TBattleSummary s = battle();
    s.Rows[bsrOppCommander] = FieldCommander;
    s.OppLeadersText = "0|3|4|5|2|0|";
    // Leaders travel in the lists: engaged, and lost to fire.
    s.Lists[1] = {{FieldCommander, 1}};
    s.Lists[2] = {{FieldCommander, 1}};
    s.Rows[bsrOppFaction] = Orvali;
    open(s, 7);
    const std::vector<std::string> p = frame();
    // Own side: no leader, its faction from the summary.
    const TextSeen* none = textHolding("No general");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->X, 550);
    EXPECT_EQ(count(p, FactionDefs().At(Keshan)->LeftFlagImg), 1);
    // The other side: the leader's nation, his portrait, name with ratings
    // and the lost mark.
    EXPECT_EQ(count(p, FactionDefs().At(Tamrik)->RightFlagImg), 1);
    EXPECT_EQ(count(p, commander->GetPortrait()), 1);
    ASSERT_NE(textHolding("(3-4-5)"), nullptr);
    EXPECT_LE(textHolding("(3-4-5)")->X, 560);
    EXPECT_NE(slaveAt("S18"), nullptr);
    EXPECT_NE(textHolding("Battle of Region 0"), nullptr);
    EXPECT_NE(textHolding("day 7, Keshan victory"), nullptr);
    // Under the option both sides are the summary's factions.
    Settings().inoMainFactionInBattleReport = true;
    const std::vector<std::string> q = frame();
    EXPECT_EQ(count(q, FactionDefs().At(Orvali)->RightFlagImg), 1);
    EXPECT_EQ(count(q, FactionDefs().At(Tamrik)->RightFlagImg), 0);
}

}  // namespace
