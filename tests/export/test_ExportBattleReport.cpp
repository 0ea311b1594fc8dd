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

namespace {

// Four pictures a row wrap after the second; the fifth model is not shown.
struct BattleReportFourARow : BattleReportScreen {
    BattleReportFourARow() : BattleReportScreen(4) {}
};

TEST_F(BattleReportFourARow, RowsSortByCountThenUIDAndWrapHalfway) {
    TBattleSummary s = battle();
    s.Lists[0] = {{LineInfantry, 3},
                  {LightHorse, 5},
                  {BaggageTrain, 3},
                  {MerchantTransport, 1},
                  {StackLancers, 2}};
    open(s);
    frame();
    // Own engaged (point 27 at 270, 1027; counts at point 42, 420, 1042):
    // 5 x model 2, 3 x model 3, then the row's second line: 3 x model 1,
    // 2 x the lancers; the one merchant is past the four places.
    struct Place {
        int32_t Model, X, Y, Count, CountX, CountY;
    };
    const int32_t line2 = picH + 6;
    const Place places[] = {
        {LightHorse, 270 - picW / 2, 1027 - picH / 2, 5, 420, 1042 + picH},
        {BaggageTrain, 270 - (picW + 4) - picW / 2, 1027 - picH / 2, 3, 420 - (picW + 4),
         1042 + picH},
        {LineInfantry, 270 - picW / 2, 1027 + line2 - picH / 2, 3, 420, 1042 + picH + line2},
        {StackLancers, 270 - (picW + 4) - picW / 2, 1027 + line2 - picH / 2, 2, 420 - (picW + 4),
         1042 + picH + line2},
    };
    const std::vector<TextSeen> t = texts();
    for (const Place& p : places) {
        const TModel* m = Models().Find(p.Model);
        const TSlaveThing* pic = slaveAt(m->GetImageID());
        ASSERT_NE(pic, nullptr) << p.Model;
        EXPECT_EQ(pic->X, p.X) << p.Model;
        EXPECT_EQ(pic->Y, p.Y) << p.Model;
        const bool counted = std::any_of(t.begin(), t.end(), [&](const TextSeen& x) {
            return x.Text == "x" + std::to_string(p.Count) && x.X == p.CountX && x.Y == p.CountY;
        });
        EXPECT_TRUE(counted) << p.Model;
    }
    EXPECT_EQ(slaveAt(Models().Find(MerchantTransport)->GetImageID()), nullptr);
    // The slots remember their models for the tooltips.
    EXPECT_EQ(game().ReportModelValues[0], LightHorse);
    EXPECT_EQ(game().ReportModelValues[3], StackLancers);
}

TEST_F(BattleReportScreen, OnWaterOnlyOwnEngagedLandModelsThatFireOnWaterGetTheSlot) {
    TModel* infantry = Models().Find(LineInfantry);
    ASSERT_EQ(infantry->Kind, 0);
    TBattleSummary s = battle(1);
    s.Lists[0] = {{LineInfantry, 2}};  // own engaged
    s.Lists[1] = {{LineInfantry, 2}};  // the enemy's engaged
    s.Lists[4] = {{LineInfantry, 1}};  // own lost to fire
    open(s);
    EXPECT_EQ(count(frame(), "S21"), 0);
    infantry->Attributes = "*CanFireWater*";
    EXPECT_EQ(count(frame(), "S21"), 1);
    // On land every land model has its slot.
    s.Rows[bsrRegion] = 0;
    open(s);
    EXPECT_EQ(count(frame(), "S21"), 3);
}

TEST_F(BattleReportScreen, LossesAreBlurredWithinTheirBoundsAndTheSameEveryFrame) {
    for (int32_t run = 0; run < 50; ++run) {
        RandomState().SeededRandomSeed = static_cast<uint32_t>(run * 7919);
        const int32_t shown = BattleReportLossEstimate(1000, 400);
        EXPECT_LE(shown, 410);
        EXPECT_GE(shown, 390);
        // Never more than was engaged.
        EXPECT_LE(BattleReportLossEstimate(100, 100), 100);
    }
    TBattleSummary s = battle();
    s.OwnStart = {1000};
    s.OwnLoss = {400};
    open(s);
    frame();
    const TextSeen* lost = textHolding("lost");
    ASSERT_NE(lost, nullptr);
    const std::string first = lost->Text;
    frame();
    EXPECT_EQ(textHolding("lost")->Text, first);
    EXPECT_NE(textHolding("1000 men"), nullptr);
}

TEST_F(BattleReportScreen, IndicatorsTakeTheCompactSpacingAndAtMostTwelveAbilities) {
    struct Case {
        int32_t Slot, Mine, Theirs;
        uint32_t Tint;
    };
    const uint32_t orange = MakeColor(243, 141, 29, 255), green = MakeColor(145, 185, 104, 255),
                   red = MakeColor(255, 74, 7, 255), blue = MakeColor(108, 145, 219, 255);
    const Case cases[] = {
        {0, 2, 1, orange}, {0, 1, 2, green},  {1, 1, 2, red},   {1, 2, 2, blue}, {3, 2, 1, red},
        {4, 1, 1, blue},   {6, 1, 2, orange}, {6, 2, 1, green}, {9, 0, 1, red},  {11, 0, 0, orange},
        {11, 1, 0, green}, {11, 2, 0, blue},  {11, -1, 0, red}, {11, 7, 0, red}};
    for (const Case& c : cases)
        EXPECT_EQ(BattleReportIndicatorTint(c.Slot, c.Mine, c.Theirs), c.Tint)
            << c.Slot << " " << c.Mine;
    TBattleSummary s = battle();
    // Six indicators always and the six optional ones of the own side:
    // twelve fit at the normal spacing.
    for (int32_t k : {0, 3, 5, 7, 8, 10}) s.Rows[bsrOwnStanceRetreats + 2 * k] = 1;
    open(s);
    frame();
    const TSlaveThing* first = slaveAt("abi_square.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->X, 650);
    EXPECT_EQ(slaveAt("abi_square.png", 1)->X, 650 - 26);
    // With fourteen abilities of its leader (read through the leader's
    // model) the compact spacing, and twelve of them shown.
    ASSERT_GT(AbiDefs().Count(), 0);
    AbiDefs().At(0)->Kind = 0;
    TModel* horse = Models().Find(LightHorse);
    for (int32_t i = 0; i < 14; ++i) {
        auto a = std::make_unique<TAbiModel>();
        a->AbilityUID = 0;
        horse->Abilities.push_back(std::move(a));
    }
    horse->LeaderRank = 1;
    s.Lists[0] = {{LightHorse, 1}};
    open(s);
    frame();
    const int32_t squares = count(pictures(*thing(reportUID)), "abi_square.png");
    const int32_t circles = count(pictures(*thing(reportUID)), "abi_circle.png");
    EXPECT_EQ(squares, 12 + 6);  // own: 5 + 6 optional + posture; the enemy: 5 + posture
    EXPECT_EQ(circles, 12);
    EXPECT_EQ(slaveAt("abi_square.png", 1)->X, 650 - 20);
}

TEST_F(BattleReportScreen, UnknownWeatherAndIndexesOutOfRangeAreShownSafelyAndToldOnce) {
    TBattleSummary s = battle();
    s.Rows[bsrWeather] = -1;
    open(s);
    std::vector<std::string> p = frame();
    EXPECT_EQ(count(p, "weather_fair.png"), 1);
    EXPECT_NE(textHolding("Unknown"), nullptr);
    // A model, a region and a weather the module does not have.
    s.Lists[0] = {{9999, 4}, {LineInfantry, 2}};
    s.Rows[bsrRegion] = 99;
    s.Rows[bsrWeather] = 12;
    open(s);
    p = frame();
    frame();
    EXPECT_EQ(log.count("Model out of range"), 1);
    EXPECT_EQ(log.count("Region out of range"), 1);
    EXPECT_EQ(log.count("Weather out of range"), 1);
    EXPECT_EQ(count(p, Models().Find(LineInfantry)->GetImageID()), 1);
    EXPECT_EQ(log.count("Exception caught"), 0);
}

TEST_F(BattleReportScreen, TooltipsFollowThePickedThing) {
    TModel* commander = Models().Find(FieldCommander);
    TBattleSummary s = battle();
    s.Rows[bsrOwnPower] = 120;
    s.Rows[bsrOppPower] = 80;
    s.Lists[0] = {{FieldCommander, 1}};  // a leader of the own side, not its main one
    s.OwnLeadersText = "0|2|6|1|" + std::to_string(commander->LeaderRank) + "|0|";
    open(s);
    frame();
    game().MouseOverUID = game().ReportSlotUIDs[12];
    frame();
    EXPECT_TRUE(rig.frameShows("Power 120 against 80"));
    // The leader's picture slot: his ratings.
    const TSlaveThing* leader = slaveAt(commander->GetImageID());
    ASSERT_NE(leader, nullptr);
    game().MouseOverUID = leader->UID;
    frame();
    EXPECT_TRUE(rig.frameShows(commander->Name + " (S 2, O 6, D 1)"));
    // The main leader's portrait carries no UID: nothing to point at.
    s.Rows[bsrOwnCommander] = FieldCommander;
    open(s);
    frame();
    const TSlaveThing* portrait = slaveAt(commander->GetPortrait());
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->UID, -1);
}

TEST_F(BattleReportScreen, TheHostIsHeldWhileTheReportDrawsAndReleasedOnEveryPath) {
    THost& host = HostOf(game());
    host.SetHoldCount(2);
    TBattleSummary s = battle();
    open(s);
    frame();
    EXPECT_EQ(probe().HoldSeen, 2);  // idle: not held
    host.SetBusy(true);
    frame();
    EXPECT_EQ(probe().HoldSeen, 3);
    EXPECT_EQ(host.HoldCount, 2);
    // A drawing that fails: written once, the counter back all the same.
    probe().Throws = "S24";
    frame();
    frame();
    EXPECT_EQ(host.HoldCount, 2);
    EXPECT_EQ(log.count("Exception caught"), 1);
    // Closed during the turn: as it was.
    GameStates().SetBattleReport(false);
    frame();
    EXPECT_EQ(host.HoldCount, 2);
    host.SetBusy(false);
}

TEST_F(BattleReportScreen, ThePlayersOwnSummaryIsNeverTouched) {
    TFaction* player = game().PlayerFaction;
    player->BattleSummary.Rows[bsrRegion] = 5;
    player->BattleSummary.Rows[bsrOwnPower] = 77;
    TBattleSummary s = battle();
    s.Rows[bsrOwnPower] = 1;
    open(s);
    frame();
    frame();
    EXPECT_EQ(player->BattleSummary.Rows[bsrRegion], 5);
    EXPECT_EQ(player->BattleSummary.Rows[bsrOwnPower], 77);
    // Another battle selected while the report is open is shown at once.
    TBattleSummary other = battle();
    other.OwnStart = {4321};
    select(other);
    frame();
    EXPECT_NE(textHolding("4321 men"), nullptr);
}

}  // namespace
