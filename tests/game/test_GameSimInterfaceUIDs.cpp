// The interface's UID runs: bound once from the options, each UID used
// once, and every look-up finding its own run's positions and nothing else.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "GameWorld.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UMediaService.h"
#include "game/UGameSimPanelSlots.h"
#include "gamedb/UStrucDef.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "world/UStructures.h"

namespace {

using gametest::GameWorld;

// Gathers the runs whose UIDs must not overlap. The pointers reach into g and into the shared
// panel slots, so they hold only while both live. A run left out of this list escapes the
// duplicate check below, so a new run has to be added here as well.
std::vector<const TSysUIDRun*> allRuns(const TGameSim& g) {
    return {&g.SingleSlotUIDs,       &g.BuildFilterUIDs,
            &g.RecruitFilterUIDs,    &g.SubFactionFilterUIDs,
            &g.FileRowUIDs,          &g.PanelRowUIDs,
            &g.RowWorkBtnUIDs,       &g.RowUpgrade1UIDs,
            &g.RowUpgrade2UIDs,      &g.PostureBtnUIDs,
            &g.ROEBtnUIDs,           &g.UnitRowUIDs,
            &g.TopLeftIndicatorUIDs, &g.ReportSideAUIDs,
            &g.ReportSideBUIDs,      &g.ReportSlotUIDs,
            &g.ReportModelUIDs,      &g.SpecOrderBtnUIDs,
            &g.OptionRowUIDs,        &g.LedgerRowAUIDs,
            &g.LedgerRowBUIDs,       &g.LedgerRowCUIDs,
            &g.LedgerRowDUIDs,       &g.ForcesListBtnUIDs,
            &g.LedgerLineBtnUIDs,    &g.ReplRowUIDs,
            &g.OptionBtnUIDs,        &g.Actor5102RowUIDs,
            &g.Actor5101RowUIDs,     &g.ScrollBtnUIDs,
            &g.BookmarkUIDs,         &g.MsgCategoryUIDs,
            &g.EventChoiceUIDs,      &g.CreditsLineUIDs,
            &g.ReplayBtnUIDs,        &g.ReplayBtn2UIDs,
            &g.NationIconUIDs,       &g.StackPlateUIDs,
            &g.LegMarkerUIDs,        &g.StrucViewBtnUIDs,
            &g.MapAleaIconUIDs,      &g.RegionIndicatorUIDs,
            &g.GeneralSlotUIDs,      &PanelSlots().ModelSheetUIDs};
}

TEST_F(GameWorld, BindingTakesCountsFromOptionsAndUsesEachUIDOnce) {
    // The three counts must be set before binding, because BindSysObjects reads them while it
    // builds the runs.
    Settings().inoMaxSubFactionFilterNumber = 3;
    Settings().ledBookmarkNb = 4;
    Settings().cbtReportModelsNb = 5;
    game->BindSysObjects();
    EXPECT_EQ(game->SubFactionFilterUIDs.Count(), 3);
    EXPECT_EQ(game->BookmarkUIDs.Count(), 4);
    // The model run grows by eight cells for each unit of the setting: 5 gives 5 * 8 = 40. The
    // values list runs parallel to it, one -1 per cell.
    EXPECT_EQ(game->ReportModelUIDs.Count(), 40);
    EXPECT_EQ(game->ReportModelValues, std::vector<int32_t>(40, -1));
    EXPECT_EQ(game->FileRows.size(), 128u);
    EXPECT_EQ(game->FileRows[0].Colour, "colFileList");

    std::set<int32_t> seen;
    size_t made = 0;
    // The check for duplicates compares two counts: made rises for each UID, while the set
    // swallows repeats. If one UID stood in two runs, seen would end up smaller than made. Slots
    // holding -1 are empty and may repeat, so they are skipped.
    for (const TSysUIDRun* run : allRuns(*game))
        for (int32_t uid : run->UIDs)
            if (uid != -1) {
                ++made;
                seen.insert(uid);
            }
    // These three UIDs are single fields outside the runs, so they are added by hand to take part
    // in the same check.
    for (int32_t uid : {game->ReplaySummaryUID, game->StrucViewSlotUID, game->MapAleaSlotUID}) {
        ++made;
        seen.insert(uid);
    }
    EXPECT_EQ(seen.size(), made);
    // The set is ordered, so its first element is the smallest UID bound; this one test therefore
    // gives the lower bound for them all.
    EXPECT_GE(*seen.begin(), 500001);
    // The last group ends in three empty slots.
    const auto& general = game->GeneralSlotUIDs.UIDs;
    // Must stop the test on a wrong size, since the lines below step back from the end and read
    // index 31. Of the 35 slots, 0 to 31 come before the empty ones and 32 to 34 hold -1.
    ASSERT_EQ(general.size(), 35u);
    EXPECT_EQ(std::vector<int32_t>(general.end() - 3, general.end()), std::vector<int32_t>(3, -1));
    EXPECT_NE(general[31], -1);

    // One catalogue sample per structure definition, level 1, faction 0.
    ASSERT_NE(game->StrucCatalogue, nullptr);
    // The loop below fetches a sample for each definition index, so a differing count has to end
    // the test here.
    ASSERT_EQ(game->StrucCatalogue->Count(), StrucDefs().Count());
    for (int32_t i = 0; i < StrucDefs().Count(); ++i) {
        const TStructure* s = game->StrucCatalogue->Get(i);
        EXPECT_EQ(s->DefUID, i);
        EXPECT_EQ(s->Level, 1);
        EXPECT_EQ(s->FactionUID, 0);
        EXPECT_EQ(s->Name, StrucDefs().At(i)->Name);
        // The insert reports false when the UID is already in the set. Sample UIDs must thus
        // differ from the interface's UIDs gathered above as well as from one another.
        EXPECT_TRUE(seen.insert(s->UID).second);
    }
    // Bound again (a window's game object made anew): an empty catalogue
    // refilled, never doubled.
    game->BindSysObjects();
    EXPECT_EQ(game->StrucCatalogue->Count(), StrucDefs().Count());
    EXPECT_TRUE(problems().empty());
}

// A negative count gives an empty run and exactly one error line naming the setting, and binding
// goes on with the groups that follow.
TEST_F(GameWorld, NegativeCountsFromOptionsBindNothingAndSaySo) {
    struct Case {
        const char* key;
        // Members are held as pointers to members, so one loop can change a different setting and
        // inspect a different run for each case.
        int32_t TSettings::*field;
        const TSysUIDRun TGameSim::*run;
    };
    const Case cases[] = {
        {"inoMaxSubFactionFilterNumber", &TSettings::inoMaxSubFactionFilterNumber,
         &TGameSim::SubFactionFilterUIDs},
        {"ledBookmarkNb", &TSettings::ledBookmarkNb, &TGameSim::BookmarkUIDs},
        {"cbtReportModelsNb", &TSettings::cbtReportModelsNb, &TGameSim::ReportModelUIDs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Binding in an earlier case has already logged its error; without clearing, the count of
        // one problem would fail from the second case on.
        log.clear();
        const int32_t kept = Settings().*c.field;
        Settings().*c.field = -2;
        game->BindSysObjects();
        // Put back before any check, because a failing ASSERT leaves the test at once and would
        // otherwise leave -2 in the shared settings. It also keeps the next case down to one bad
        // setting.
        Settings().*c.field = kept;
        EXPECT_EQ((game->*c.run).Count(), 0);
        // Ends the test if there is no line, as the next two checks read element 0.
        ASSERT_EQ(problems().size(), 1u);
        EXPECT_NE(problems()[0].find("[Error    ]"), std::string::npos);
        EXPECT_NE(problems()[0].find(c.key), std::string::npos);
        // The groups after it are bound all the same.
        EXPECT_EQ(game->GeneralSlotUIDs.Count(), 35);
    }
    // The last case left the model run empty: the setting was restored, but nothing was bound
    // again. A search in an empty run must simply fail, whatever the UID.
    int32_t row = 0, col = 0;
    EXPECT_FALSE(game->FindReportModelUID(game->GeneralSlotUIDs[0], row, col));
}

TEST_F(GameWorld, EachLookupGivesItsRunsPositionAndMinusOneForOtherUIDs) {
    game->BindSysObjects();
    // Drops what binding may have logged, so that the empty log asked for at the end speaks for
    // the look-ups alone.
    log.clear();
    using Lookup = int32_t (TGameSim::*)(int32_t) const;
    // Pairs a look-up with the run it should search and the size that run has after binding. The
    // checks need at least one entry in each run, as they read its first and last.
    struct Case {
        const char* name;
        Lookup lookup;
        const TSysUIDRun* run;
        int32_t count;
    };
    const TGameSim& g = *game;
    const Case cases[] = {
        {"FileRow", &TGameSim::IndexOfFileRowUID, &g.FileRowUIDs, 128},
        {"PanelRow", &TGameSim::IndexOfPanelRowUID, &g.PanelRowUIDs, 128},
        {"RowWorkBtn", &TGameSim::IndexOfRowWorkBtnUID, &g.RowWorkBtnUIDs, 128},
        {"RowUpgrade1", &TGameSim::IndexOfRowUpgrade1UID, &g.RowUpgrade1UIDs, 128},
        {"RowUpgrade2", &TGameSim::IndexOfRowUpgrade2UID, &g.RowUpgrade2UIDs, 128},
        {"ElementRow", &TGameSim::IndexOfElementRowUID, &g.UnitRowUIDs, 256},
        {"ReportSideA", &TGameSim::IndexOfReportSideAUID, &g.ReportSideAUIDs, 24},
        {"ReportSideB", &TGameSim::IndexOfReportSideBUID, &g.ReportSideBUIDs, 24},
        {"PostureBtn", &TGameSim::IndexOfPostureBtnUID, &g.PostureBtnUIDs, 4},
        {"ROEBtn", &TGameSim::IndexOfROEBtnUID, &g.ROEBtnUIDs, 4},
        {"ReplayBtn", &TGameSim::IndexOfReplayBtnUID, &g.ReplayBtnUIDs, 9},
        {"SpecOrderBtn", &TGameSim::IndexOfSpecOrderBtnUID, &g.SpecOrderBtnUIDs, 111},
        {"OrdersTab", &TGameSim::IndexOfOrdersTabUID, &g.StrucViewBtnUIDs, 3},
        {"OptionRow", &TGameSim::IndexOfOptionRowUID, &g.OptionRowUIDs, 12},
        {"BuildFilter", &TGameSim::IndexOfBuildFilterUID, &g.BuildFilterUIDs, 8},
        {"RecruitFilter", &TGameSim::IndexOfRecruitFilterUID, &g.RecruitFilterUIDs, 12},
        {"SubFactionFilter", &TGameSim::IndexOfSubFactionFilterUID, &g.SubFactionFilterUIDs, 8},
        {"ReplRow", &TGameSim::IndexOfReplRowUID, &g.ReplRowUIDs, 255},
        {"Actor5102Row", &TGameSim::IndexOfActor5102RowUID, &g.Actor5102RowUIDs, 50},
        {"Actor5101Row", &TGameSim::IndexOfActor5101RowUID, &g.Actor5101RowUIDs, 50},
        {"OptionBtn", &TGameSim::IndexOfOptionBtnUID, &g.OptionBtnUIDs, 100},
        {"Bookmark", &TGameSim::IndexOfBookmarkUID, &g.BookmarkUIDs, 10},
        // The ledger's second and third rows are read at the counts bound.
        {"LedgerRowA", &TGameSim::IndexOfLedgerRowAUID, &g.LedgerRowAUIDs, 14},
        {"LedgerRowB", &TGameSim::IndexOfLedgerRowBUID, &g.LedgerRowBUIDs, 24},
        {"LedgerRowC", &TGameSim::IndexOfLedgerRowCUID, &g.LedgerRowCUIDs, 9},
        {"LedgerRowD", &TGameSim::IndexOfLedgerRowDUID, &g.LedgerRowDUIDs, 11},
        {"Indicator", &TGameSim::IndexOfIndicatorUID, &g.RegionIndicatorUIDs, 24},
        {"MsgCategory", &TGameSim::IndexOfMsgCategoryUID, &g.MsgCategoryUIDs, 6},
        {"StackPlate", &TGameSim::IndexOfStackPlateUID, &g.StackPlateUIDs, 64},
        {"LegMarker", &TGameSim::IndexOfLegMarkerUID, &g.LegMarkerUIDs, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.run->Count(), c.count);
        // Round trip: the UID stored at position i must come back as i, for every position. ASSERT
        // stops at the first miss instead of reporting up to 256 of them.
        for (int32_t i = 0; i < c.count; ++i) ASSERT_EQ((g.*c.lookup)((*c.run)[i]), i);
        const int32_t first = (*c.run)[0], last = (*c.run)[c.count - 1];
        // Probes the empty mark, zero, the neighbours of the run's ends and a UID of another
        // group. Some may belong to the run itself, as first + 1 does when the UIDs are
        // consecutive, so those present are filtered out before -1 is expected.
        for (int32_t other : {-1, 0, first - 1, first + 1, last + 1, g.GeneralSlotUIDs[0]})
            if (std::find(c.run->UIDs.begin(), c.run->UIDs.end(), other) == c.run->UIDs.end()) {
                EXPECT_EQ((g.*c.lookup)(other), -1) << other;
            }
    }
    // The pairwise rows: either side gives the row; the other side's UID is
    // not in this side's column.
    for (int32_t i = 0; i < 24; ++i) {
        EXPECT_EQ(g.IndexOfReportRowUID(g.ReportSideAUIDs[i]), i);
        EXPECT_EQ(g.IndexOfReportRowUID(g.ReportSideBUIDs[i]), i);
        EXPECT_EQ(g.IndexOfReportSideAUID(g.ReportSideBUIDs[i]), -1);
    }
    // Model cells give row and column.
    int32_t row = 0, col = 0;
    // The cells lie row by row, 18 to a row: position 2 * 18 + 7 = 43 splits into row 43 / 18 = 2
    // and column 43 % 18 = 7.
    ASSERT_TRUE(g.FindReportModelUID(g.ReportModelUIDs[2 * 18 + 7], row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 7);
    // A failed search overwrites both outputs with -1. They still held 2 and 7 from the hit above,
    // so leaving them untouched would show here.
    EXPECT_FALSE(g.FindReportModelUID(g.ReportSlotUIDs[0], row, col));
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);
    // The panels' four runs answer together, each with its row.
    EXPECT_EQ(g.IndexOfPanelUID(g.PanelRowUIDs[5]), 5);
    // The answer is the row within the UID's own run, not a position counted across the four runs
    // together.
    EXPECT_EQ(g.IndexOfPanelUID(g.RowUpgrade2UIDs[127]), 127);
    EXPECT_EQ(g.IndexOfPanelUID(g.PostureBtnUIDs[0]), -1);
    // Only answers 1 to 4 are choices; the selectors carry no UIDs.
    EXPECT_EQ(g.IndexOfEventChoiceUID(g.EventChoiceUIDs[0]), -1);
    // The choice number equals the position in the run, so position 4 answers 4, while position 0
    // is bound but is refused as a choice.
    EXPECT_EQ(g.IndexOfEventChoiceUID(g.EventChoiceUIDs[4]), 4);
    EXPECT_EQ(g.IndexOfSelectorUID(0), -1);
    // The slots left empty are never found.
    EXPECT_EQ(g.GeneralSlotUIDs.IndexOf(-1), -1);
    // Dynamic runs: the decision icons, by a map.
    game->SetDecisionIconUIDs({900010, 900003, 900020});
    // The UIDs are given out of order on purpose: 900003 is the smallest but stands second, so its
    // position is 1. 900004 lies between known UIDs and must still not be found.
    EXPECT_EQ(g.IndexOfDecisionIconUID(900003), 1);
    EXPECT_EQ(g.IndexOfDecisionIconUID(900004), -1);
    EXPECT_EQ(g.IndexOfResourceIconUID(g.GeneralSlotUIDs[0]), -1);
    // A miss is an ordinary answer: none of the failed look-ups above may write a log line.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameWorld, MessageUIDsAndNavigationFollowThePlayersMessages) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* player = game->PlayerFaction;
    ASSERT_NE(player, nullptr);
    // The loaded save may bring events of its own; clearing them makes the counts and positions
    // below depend only on the events made here.
    player->Events.Clear();
    for (int32_t r : {3, 4, 5}) player->Events.MakeStrucStartedEvent(r, "Keep");
    // ResetVariables rebuilds the message UIDs from the player's events, one for each, so it must
    // run after the events are made.
    game->ResetVariables();
    ASSERT_EQ(game->MsgUIDs.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(game->IndexOfMsgUID(game->MsgUIDs[i]), i);
    EXPECT_EQ(game->IndexOfMsgUID(game->MsgUIDs[2] + 1), -1);
    // Made anew (a new turn's messages): the old UIDs are no rows.
    const int32_t old = game->MsgUIDs[0];
    player->Events.MakeStrucStartedEvent(6, "Keep");
    game->ResetVariables();
    ASSERT_EQ(game->MsgUIDs.size(), 4u);
    EXPECT_EQ(game->IndexOfMsgUID(old), -1);
    EXPECT_EQ(game->IndexOfMsgUID(game->MsgUIDs[3]), 3);

    // Fetched only after the fourth event was added, so the pointers describe the final list in
    // its order.
    TGameEvent* a = player->Events.Get(0);
    TGameEvent* b = player->Events.Get(1);
    TGameEvent* c = player->Events.Get(2);
    TGameEvent* last = player->Events.Get(3);
    EXPECT_EQ(game->GetPrevMessage(a), nullptr);
    EXPECT_EQ(game->GetPrevMessage(c), b);
    EXPECT_EQ(game->GetNextMessage(c), last);
    EXPECT_EQ(game->GetNextMessage(a), b);
    EXPECT_EQ(game->GetNextMessage(last), nullptr);
    // An event that is not in the player's list has no neighbours, and neither has null: both give
    // null, just like stepping past either end.
    TGameEvent stranger;
    EXPECT_EQ(game->GetNextMessage(&stranger), nullptr);
    EXPECT_EQ(game->GetPrevMessage(nullptr), nullptr);
}

// A catalogue of a few pictures, for the sizes measured at creation.
struct PictureSizes {
    // One map for all instances, because the callbacks below capture nothing and can reach it only
    // through a static function. Tests change it through the returned reference, and the callbacks
    // see the change at once.
    static std::map<std::string, std::pair<int32_t, int32_t>>& sizes() {
        static std::map<std::string, std::pair<int32_t, int32_t>> s;
        return s;
    }
    // Installs the callbacks on the shared media service for the lifetime of this object. An
    // unknown name gives width and height 0 and no info entry.
    PictureSizes() {
        TMediaService& m = MediaService();
        m.GetImageWidth = [](const std::string& n) {
            auto it = sizes().find(n);
            return it == sizes().end() ? 0 : it->second.first;
        };
        m.GetImageHeight = [](const std::string& n) {
            auto it = sizes().find(n);
            return it == sizes().end() ? 0 : it->second.second;
        };
        // Known names only; the entry itself is never read.
        m.GetMediaInfo = [](const std::string& n, bool) {
            static int entry = 0;
            return sizes().count(n) ? reinterpret_cast<const TMediaInfo*>(&entry) : nullptr;
        };
    }
    // Resets the shared service and empties the static map; otherwise the next test would begin
    // with this one's callbacks and pictures.
    ~PictureSizes() {
        MediaService() = TMediaService{};
        sizes().clear();
    }
};

TEST_F(GameWorld, SpriteSizesAndTheStandardCityscapeWidth) {
    TStrucDef* city = StrucDefs().GetCity();
    ASSERT_NE(city, nullptr);
    // Each template has three \xA4 marks to be filled in. The cases below use two fillings: the
    // plain Town_1_1_1.png and the padded Town_01_1_1.png.
    city->Bitmap = "Town_\xA4_\xA4_\xA4.png";
    city->Sprite = "Burg_\xA4_\xA4_\xA4.png";
    const std::string noSprite = "No sprite found to calculate standard cityscape width!";

    // No catalogue: every size 0, and the line.
    game->MeasureSprites();
    EXPECT_EQ(game->ArmySpriteSize.Width, 0);
    EXPECT_EQ(game->CityScapeWidth, 0);
    EXPECT_TRUE(log.contains(noSprite));

    PictureSizes media;
    // A reference to the shared map, not a copy, so the entries each case adds are what
    // MeasureSprites is given.
    auto& sizes = PictureSizes::sizes();
    sizes = {{"Army_Frame.png", {48, 40}},    {"Fleet_Frame.png", {52, 36}},
             {"unit_name_bgd.png", {90, 12}}, {"GroupTab.png", {30, 14}},
             {"mvt-stop.png", {16, 18}},      {"Burg_01_1_1.png", {120, 80}}};
    // The extra pictures stay in the map from case to case, so the order matters: the case without
    // any Town picture has to come first. The third case then replaces the padded picture's width
    // of 140 with 9.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int32_t>> extra;
        int32_t width, height;
        bool line;
    };
    const Case cases[] = {
        // The first template's plain form is unknown: the second one's size.
        {"second template", {}, 120, 80, false},
        {"first template", {{"Town_1_1_1.png", 5}, {"Town_01_1_1.png", 140}}, 140, 70, false},
        {"too narrow", {{"Town_1_1_1.png", 5}, {"Town_01_1_1.png", 9}}, 9, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line was already logged by the measuring without a catalogue, so it must go before
        // each case looks for its presence or absence.
        log.clear();
        // Each picture as high as half its width.
        for (const auto& [n, w] : c.extra) sizes[n] = {w, w / 2};
        game->MeasureSprites();
        EXPECT_EQ(game->CityScapeWidth, c.width);
        EXPECT_EQ(game->CityScapeHeight, c.height);
        // In the too narrow case the line is logged although a picture was measured, and its 9 by
        // 4 is still kept as the result.
        EXPECT_EQ(log.contains(noSprite), c.line);
    }
    EXPECT_EQ(game->ArmySpriteSize.Width, 48);
    EXPECT_EQ(game->ArmySpriteSize.Height, 40);
    EXPECT_EQ(game->FleetSpriteSize.Height, 36);
    EXPECT_EQ(game->UnitNameBgdWidth, 90);
    EXPECT_EQ(game->GroupTabWidth, 30);
    EXPECT_EQ(game->MvtStopSize.Height, 18);
}

// The panels' pictures the demo module holds are the ones measured, under
// the names the game object asks for.
TEST_F(GameWorld, TheDemosPanelPicturesAreTheOnesMeasured) {
    PictureSizes media;
    const std::filesystem::path panels = tmp / "Zyv/Graphics/Interface/Panels";
    for (const char* name : {"Army_Frame.png", "Fleet_Frame.png", "unit_name_bgd.png",
                             "GroupTab.png", "mvt-stop.png"}) {
        std::string bytes;
        // Reading must succeed before the header is looked at; the name is added to the message
        // because five files share this check.
        ASSERT_TRUE(plat::readFile((panels / name).string(), bytes)) << name;
        // A PNG's width and height stand big-endian at bytes 16 and 20.
        ASSERT_GE(bytes.size(), 24u) << name;
        // Joins four bytes, highest first: 0, 0, 0, 48 gives 48, and 0, 0, 1, 40 gives 256 + 40 =
        // 296. The bytes are read as unsigned char, since a signed byte of 128 or more would turn
        // negative and spoil the upper bits.
        auto at = [&](size_t i) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + i;
            return int32_t(b[0]) << 24 | int32_t(b[1]) << 16 | int32_t(b[2]) << 8 | b[3];
        };
        // Registers the size read from the real file under its bare name. A name that
        // MeasureSprites does not ask for would leave the matching size at 0 below.
        PictureSizes::sizes()[name] = {at(16), at(20)};
    }
    game->MeasureSprites();
    // The same numbers as those typed into the map of the test before, so a change to a demo
    // picture's size has to be made in both tests.
    EXPECT_EQ(game->ArmySpriteSize.Width, 48);
    EXPECT_EQ(game->ArmySpriteSize.Height, 40);
    EXPECT_EQ(game->FleetSpriteSize.Width, 52);
    EXPECT_EQ(game->FleetSpriteSize.Height, 36);
    EXPECT_EQ(game->UnitNameBgdWidth, 90);
    EXPECT_EQ(game->GroupTabWidth, 30);
    EXPECT_EQ(game->MvtStopSize.Width, 16);
    EXPECT_EQ(game->MvtStopSize.Height, 18);
}

}  // namespace
