// The replay shown on the main map: its clock, the snapshots it draws, the
// gliding badges, the battles and the cityscapes, asserted on the frame's
// display list; recorded data that names what the game lacks is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/NamedPictures.h"
#include "export/ScreenWorld.h"
#include "export/UExportReplay.h"
#include "export/UExportStructures.h"
#include "factionmods/UBattleSummary.h"
#include "forces/ForcesWorld.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/ULocalize.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "host/UReplay.h"
#include "host/UReplayShown.h"
#include "shell/UGameStates.h"
#include "world/UStructures.h"

using namespace forcestest;
using namespace TGameSimExport;

namespace {

constexpr int32_t RpMapUID = 50001, RpPanelUID = 50777;
constexpr int32_t RpHarbour = 0, RpStockade = 1, RpCity = 2;
constexpr int32_t RpBattleIcon = 9100;

TRpGroup rpGroup(int32_t uid, int32_t region, int32_t x, int32_t y, int32_t faction = Keshan) {
    TRpGroup g;
    g.UID = uid;
    g.Name = "Horde " + std::to_string(uid);
    g.Region = region;
    g.X = x;
    g.Y = y;
    g.Faction = faction;
    g.PileCount = 2;
    g.Portrait = "Portrait.png";
    return g;
}

class ExportReplayTest : public ForcesWorld {
protected:
    ExportReplayTest() {
        CreateStrucDefs(demo("GameData/Structures"));
        for (int32_t r = 0; r < RegionCount; ++r) {
            TRegionDef& d = *RegionDefs().At(r);
            d.X = 100 * r;
            d.Y = 300;
            d.Bitmap = "Region" + std::to_string(r) + ".png";
            // The cityscape, flag, (unused) and battle points.
            for (int32_t k = 0; k < 4; ++k) d.DisplayCoos.AddXYZ(100 * r + 10 * k, 310, 0);
        }
        Settings().inoReplay = true;
        GameStates().ToState(stReplay);
        std::vector<std::pair<int32_t, int32_t>> points(40, {5, 7});
        rig.screen("MAINMAP", RpMapUID, 0, 0, {}, points);
        rig.screen("REPLAY", RpPanelUID, 0, 0, {},
                   std::vector<std::pair<int32_t, int32_t>>(13, {1, 2}));
        rig.view.Zoom = 100;
        game().VisibleRegions = {1, 2};
        game().ReplaySummaryUID = RpBattleIcon;
        for (int32_t i = 0; i < 9; ++i) game().ReplayBtnUIDs.UIDs.push_back(9000 + i);
        Settings().inoUseNewWindowsCW = true;
        TReplayShown& shown = ReplayShown();
        shown.Replay = std::make_unique<TReplay>(nullptr);
        shown.Active = true;
        replay().Infos.Faction = Keshan;
        fill(replay().BaseItem, -1);
        game().ReplayDay = 0;
        game().ReplayPos = 0;
        game().ReplayPlay = 0;
        ResetReplayExport();
        log.clear();
    }
    ~ExportReplayTest() override {
        ResetReplayExport();
        ReplayShown().Replay.reset();
        ReplayShown().Active = false;
    }

    TReplay& replay() { return *ReplayShown().Replay; }
    // Every region of the map recorded, owned by nobody.
    static void fill(TReplayItem& item, int32_t day) {
        item.Day = day;
        for (int32_t r = 0; r < RegionCount; ++r) {
            TRpRegion rec;
            rec.Region = r;
            rec.Name = "Place " + std::to_string(r);
            rec.SetExplored(true);
            rec.Structures = std::make_unique<TStructures>(r);
            item.Regions.push_back(std::move(rec));
        }
    }
    TReplayItem& day(std::vector<TRpGroup> groups = {}) {
        auto item = std::make_unique<TReplayItem>(&replay());
        fill(*item, replay().Count());
        item->Groups = std::move(groups);
        item->IndexGroups();
        replay().Items.push_back(std::move(item));
        return *replay().Items.back();
    }
    static void battle(TReplayItem& item, int32_t region, int32_t result, int32_t x, int32_t y,
                       int32_t faction = Keshan) {
        auto s = std::make_unique<TBattleSummary>();
        s->Rows[bsrRegion] = region;
        s->Rows[bsrResult] = result;
        s->Rows[bsrOwnFaction] = faction;
        s->Rows[bsrViewX] = x;
        s->Rows[bsrViewY] = y;
        item.Summaries.push_back(std::move(s));
        item.IndexGroups();
    }
    static void structure(TRpRegion& rec, int32_t def, int32_t level) {
        auto s = TStructure::Create(rec.Structures.get(), InitStructureStruc(def, Keshan));
        s->Level = level;
        rec.Structures->Add(std::move(s));
    }
    void frame() {
        rig.things.Clear();
        // The renderer's commands of the frame before are gone.
        const int32_t screen = ScreenUID(fnVirtualScr);
        if (TThing* virtualScreen = screen == -1 ? nullptr : rig.fe->GetFEEByUID(screen, true))
            virtualScreen->Slaves.Clear();
        TExportFrame f{game(), rig.view, rig.things};
        ExportReplay(f);
    }
    std::vector<std::string> pictures() const {
        std::vector<std::string> out = exporttest::FramePictures(rig.things);
        if (const TThing* map = rig.fe->GetFEEByUID(RpMapUID, true))
            for (int j = 0; j < map->Slaves.Count(); ++j) out.push_back(map->Slaves.Get(j)->Name);
        return out;
    }
    int count(const std::string& picture) const {
        const auto p = pictures();
        return static_cast<int>(std::count(p.begin(), p.end(), picture));
    }
    // The element of the group (its UID) drawn this frame.
    const TThing* badge(int32_t uid) const {
        for (int i = 0; i < rig.things.Count(); ++i)
            if (rig.things.GetThing(i)->GetUID() == uid) return rig.things.GetThing(i);
        return nullptr;
    }
    // The map-view commands the frame handed to the renderer.
    std::vector<std::string> mapViews() const {
        std::vector<std::string> out;
        const int32_t uid = ScreenUID(fnVirtualScr);
        if (const TThing* screen = uid == -1 ? nullptr : rig.fe->GetFEEByUID(uid, true))
            for (int j = 0; j < screen->Slaves.Count(); ++j)
                if (IsMapViewCommand(screen->Slaves.Get(j)->Name))
                    out.push_back(screen->Slaves.Get(j)->Name);
        return out;
    }
    void clearMap() {
        if (TThing* map = rig.fe->GetFEEByUID(RpMapUID, true)) map->Slaves.Clear();
    }

    exporttest::NamedPictures named;
    exporttest::ScreenRig rig{game()};
};

// 20 frames make a day; the ends pause; a day stepped by a control moves
// the clock; a step back from day 0 clamps to the start for good.
TEST_F(ExportReplayTest, ClockTurnsFramesIntoDays) {
    day();
    day();  // last day 1: the clock ends at frame 40
    TGameSim& g = game();
    g.ReplayPlay = 1;
    bool changed = false;
    for (int32_t i = 1; i <= 19; ++i) {
        EXPECT_EQ(ReplayClock(g, 1, changed), 0) << i;
        EXPECT_FALSE(changed);
    }
    EXPECT_EQ(ReplayClock(g, 1, changed), 1);
    EXPECT_TRUE(changed);
    EXPECT_EQ(&ReplaySnapshotAt(replay(), 0), &replay().BaseItem);
    EXPECT_EQ(&ReplaySnapshotAt(replay(), 1), replay().Get(0));
    EXPECT_EQ(&ReplayNextSnapshotAt(replay(), 1), replay().Get(1));
    EXPECT_EQ(&ReplayNextSnapshotAt(replay(), 2), replay().Get(1));
    for (int32_t i = 0; i < 25; ++i) ReplayClock(g, 1, changed);
    EXPECT_EQ(g.ReplayPos, 40);
    EXPECT_EQ(g.ReplayDay, 2);
    EXPECT_EQ(g.ReplayPlay, 0) << "the last frame pauses";

    OnReplayButton(g, &replay(), 1);  // to day 0
    EXPECT_EQ(ReplayClock(g, 1, changed), 0);
    EXPECT_EQ(g.ReplayPos, 0);
    OnReplayButton(g, &replay(), 5);  // one day back: -1
    EXPECT_EQ(g.ReplayDay, -1);
    EXPECT_EQ(ReplayClock(g, 1, changed), 0);
    EXPECT_EQ(g.ReplayDay, 0);
    EXPECT_EQ(g.ReplayPos, 0);
    EXPECT_EQ(g.ReplayPlay, 0);
    ReplayClock(g, 1, changed);
    EXPECT_FALSE(changed) << "a clamped day is not found changed again";
    OnReplayButton(g, &replay(), 2);
    EXPECT_EQ(ReplayClock(g, 1, changed), 1);
    EXPECT_EQ(g.ReplayPos, 20);
}

// Without daily snapshots the initial one is drawn, the clock stays at 0.
TEST_F(ExportReplayTest, ReplayWithoutDaysDrawsTheInitialSnapshot) {
    replay().BaseItem.Groups.push_back(rpGroup(70, 1, 120, 300));
    replay().BaseItem.IndexGroups();
    game().ReplayPlay = 1;
    frame();
    EXPECT_EQ(game().ReplayPos, 0);
    EXPECT_EQ(game().ReplayPlay, 0);
    ASSERT_NE(badge(70), nullptr);
    EXPECT_EQ(&ReplaySnapshotAt(replay(), 3), &replay().BaseItem);
}

// Badges glide straight from one day's place to the next.
TEST_F(ExportReplayTest, BadgesGlide) {
    struct Case {
        const char* what;
        int32_t x1, y1, x2, y2, f, x, y;
    };
    const Case cases[] = {
        {"horizontal", 0, 0, 100, 0, 10, 50, 0},   {"vertical keeps x", 7, 0, 7, 100, 5, 7, 25},
        {"diagonal", 0, 0, 40, 20, 10, 20, 10},    {"half to even", 0, 0, 1, 0, 10, 0, 0},
        {"half to even up", 0, 0, 3, 0, 10, 2, 0}, {"start", 10, 10, 50, 90, 0, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t x = 0, y = 0;
        ReplayGlide(rpGroup(1, 1, c.x1, c.y1), rpGroup(1, 1, c.x2, c.y2), c.f, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// A group only in today's record stays put, one only in tomorrow's is not
// drawn yet; the status flag hides a group until F1 shows all; strength -1
// reads "??"; a group of an unknown faction is skipped and said once.
TEST_F(ExportReplayTest, CountersOfTheDay) {
    TRpGroup inside = rpGroup(72, 1, 140, 300);
    inside.InStructure = true;
    TRpGroup stranger = rpGroup(73, 1, 150, 300, 4242);
    TRpGroup hidden = rpGroup(74, 1, 160, 300);
    hidden.Values[0] = -1;
    day({rpGroup(70, 1, 100, 300), rpGroup(71, 1, 120, 300), inside, stranger, hidden});
    day({rpGroup(70, 1, 200, 300), rpGroup(75, 1, 100, 300)});
    OnReplayButton(game(), &replay(), 2);
    frame();  // day 1, frame 20: today is the first daily snapshot
    game().ReplayPlay = 1;
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_EQ(game().ReplayPos, 30);
    const TThing* moving = badge(70);
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->X, 150 + 5);  // half way, plus the counter's point
    ASSERT_NE(badge(71), nullptr);
    EXPECT_EQ(badge(71)->X, 120 + 5);
    EXPECT_EQ(badge(75), nullptr);
    EXPECT_EQ(badge(72), nullptr);
    EXPECT_EQ(badge(73), nullptr);
    EXPECT_TRUE(log.contains("recorded for unknown faction"));
    ASSERT_NE(badge(74), nullptr);
    bool unknown = false;
    for (const auto& t : exporttest::ScreenRig::texts(*badge(74))) unknown |= t.Text == "2/??";
    EXPECT_TRUE(unknown);
    GameStates().ReplayInfoShown = true;
    frame();
    EXPECT_NE(badge(72), nullptr);
    GameStates().ReplayInfoShown = false;
}

// A hidden region shows its flag and cityscape, not its groups; a region
// the snapshot lacks (a short list) draws nothing of its record.
TEST_F(ExportReplayTest, HiddenRegionsAndShortLists) {
    TReplayItem& d = day({rpGroup(70, 1, 100, 300)});
    d.Regions[1].Hidden = true;
    d.Regions[1].Owner = Orvali;
    structure(d.Regions[1], RpCity, 3);
    d.Regions.resize(2);  // region 2 missing
    OnReplayButton(game(), &replay(), 2);
    game().VisibleRegions = {1, 2};
    frame();
    EXPECT_EQ(badge(70), nullptr);
    EXPECT_EQ(count(FactionDefs().GetFactionByUID(Orvali, false)->GetMiniFlagImage()), 1);
    EXPECT_GT(count(ModularTemplateName(0, 1, 0)), 0);
    EXPECT_TRUE(log.contains("regions, not region 2"));
}

// Two battles on one day: one icon each region, the view centred once on
// the first in region order; two battles in one region give one icon; the
// tooltip names the place, the day and the result, by the nation of the
// battle's leader when a faction carries its tag.
// The step runs after the frame's "Map view" step: the centring reaches the
// renderer as the frame's own map-view command, on the map position the
// battle recorded.
TEST_F(ExportReplayTest, BattlesCentreOncePerDay) {
    Settings().ReplayCenterOnBattle = true;
    TReplayItem& d = day({rpGroup(70, 2, 100, 300)});
    battle(d, 5, -1, 555, 66);
    battle(d, 2, 1, 222, 33);
    battle(d, 2, -1, 999, 99);
    // Region 5's definition gives no battle point: its icon sits on its
    // centre.
    TRegionDef& noPoint = *RegionDefs().At(5);
    noPoint.DisplayCoos.Clear();
    noPoint.XC = 520;
    noPoint.YC = 340;
    OnReplayButton(game(), &replay(), 2);
    frame();
    EXPECT_TRUE(mapViews().empty()) << "no screen to take the request: asked again";
    const TThing& map = *rig.fe->GetFEEByUID(RpMapUID, true);
    bool lossAtCentre = false;
    for (int j = 0; j < map.Slaves.Count(); ++j) {
        const TSlaveThing& icon = *map.Slaves.Get(j);
        if (icon.Name == "rpBattleLose.png")
            lossAtCentre = icon.X == 520 - 32 && icon.Y == 340 - 32;
    }
    EXPECT_TRUE(lossAtCentre);
    constexpr int32_t virtualScreen = 50999;
    rig.screen("VIRTUALSCR", virtualScreen, 0, 0, {}, {});
    clearMap();
    frame();
    // Region 2's first battle recorded its map position (222, 33); its icon
    // stands at the region's battle point.
    EXPECT_EQ(mapViews(), std::vector<std::string>{MapViewCommand(222, 33, -1, -1)});
    EXPECT_EQ(game().MapJumpX, 222);
    EXPECT_EQ(game().MapJumpY, 33);
    EXPECT_EQ(count("rpBattleWin.png"), 1);
    EXPECT_EQ(count("rpBattleLose.png"), 1);
    game().MapJumpX = game().MapJumpY = -1;
    clearMap();
    frame();
    EXPECT_EQ(game().MapJumpX, -1) << "centred once a day";
    EXPECT_TRUE(mapViews().empty());
    OnReplayButton(game(), &replay(), 5);
    frame();
    EXPECT_TRUE(mapViews().empty()) << "the initial snapshot has no battle";
    OnReplayButton(game(), &replay(), 2);
    frame();
    EXPECT_EQ(mapViews().size(), 1u) << "the day shown again centres again";
    TFileParser::AddParseVar("strBattleTitle", "Battle of \xA4, \xA4, day \xA4");
    TFileParser::AddParseVar("strResultVictory", "\xA4 victory");
    game().MouseOverUID = RpBattleIcon;
    game().CurRegion = 2;
    frame();
    const std::string won = FactionDefs().GetFactionByUID(Keshan, false)->AdjectiveF + " victory";
    EXPECT_TRUE(rig.frameShows("Battle of Place 2, "));
    EXPECT_TRUE(rig.frameShows(", day 0, " + won)) << "the first summary of the region";
    // Led by a model of the Orvali nation: the Orvali adjective.
    TFactionDef& orvali = *FactionDefs().GetFactionByUID(Orvali, false);
    int32_t leader = -1;
    for (int32_t m = 0; m < Models().Count() && leader < 0; ++m)
        if (TModel* model = Models().Find(m)) {
            model->NationTag = orvali.FactionTag;
            leader = m;
        }
    ASSERT_GE(leader, 0);
    for (const auto& b : d.Summaries)
        if (b->Rows[bsrRegion] == 2) {
            b->Rows[bsrOwnCommander] = leader;
            break;
        }
    frame();
    EXPECT_TRUE(rig.frameShows(", day 0, " + orvali.AdjectiveF + " victory"));
}

// Winter pictures follow the recorded weather unless "NoWinterBitmaps";
// a tile size of 0 draws no background and is said once; the regions in
// view are counted as drawn.
TEST_F(ExportReplayTest, WinterAndBackground) {
    TReplayItem& d = day();
    d.Regions[1].Weather = 3;
    OnReplayButton(game(), &replay(), 2);
    rig.fe->MapBackTile = "MapBackTile.png";
    Settings().sysMapBackTexSize = 0;
    frame();
    EXPECT_EQ(count("Winter_Region1.png"), 1);
    EXPECT_EQ(count("MapBackTile.png"), 0);
    EXPECT_TRUE(log.contains("is not above 0"));
    clearMap();
    Settings().NoWinterBitmaps = true;
    Settings().sysMapBackTexSize = 256;
    frame();
    EXPECT_EQ(count("Winter_Region1.png"), 0);
    EXPECT_EQ(count("Region1.png"), 1);
    EXPECT_GT(count("MapBackTile.png"), 0);
    EXPECT_EQ(rig.things.Marks.MapRegions, 2) << "the regions drawn, as the widget dump says";
}

// The new screens say each new day on the status line; the older ones
// draw the control panel instead, without the buttons past the end.
TEST_F(ExportReplayTest, StatusLineAndControlPanel) {
    day();
    OnReplayButton(game(), &replay(), 2);
    frame();
    EXPECT_NE(game().StatusMessage.find(" 1"), std::string::npos);
    Settings().inoUseNewWindowsCW = false;
    clearMap();
    frame();
    TThing* panel = rig.fe->GetFEEByUID(RpPanelUID, true);
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> shown;
    for (int j = 0; j < panel->Slaves.Count(); ++j) shown.push_back(panel->Slaves.Get(j)->Name);
    const auto has = [&](const char* p) {
        return std::find(shown.begin(), shown.end(), p) != shown.end();
    };
    EXPECT_TRUE(has("RpPauseO.png"));
    EXPECT_FALSE(has("RpPlayN.png")) << "at the end";
    EXPECT_TRUE(has("RpRewindN.png"));
}

// Cityscapes: a harbour alone is an anchorage on the older screens and the
// harbour's own picture, centred on its point, on the new ones; a fort
// without city prints its level on the plate; the new screens draw nothing
// below their zoom.
TEST_F(ExportReplayTest, Cityscapes) {
    TReplayItem& d = day();
    structure(d.Regions[1], RpHarbour, 2);
    d.Regions[2].Objective = true;
    d.Regions[2].Owner = Keshan;
    structure(d.Regions[2], RpStockade, 2);
    OnReplayButton(game(), &replay(), 2);
    Settings().inoUseNewWindowsCW = false;
    frame();
    EXPECT_EQ(count("Anchorage.png"), 1);
    EXPECT_EQ(count("PrewarFort_Base.png"), 1);
    EXPECT_TRUE(rig.frameShows("Place 2"));
    bool level = false;
    for (int i = 0; i < rig.things.Count(); ++i)
        for (const auto& t : exporttest::ScreenRig::texts(*rig.things.GetThing(i)))
            level |= t.Text == "2";
    EXPECT_TRUE(level);

    Settings().inoUseNewWindowsCW = true;
    game().HarbourImageSize = {40, 20};
    clearMap();
    frame();
    EXPECT_EQ(count("Anchorage.png"), 0);
    const std::string harbour = ReplaceMarkers(StrucDefs().Get(RpHarbour)->Bitmap,
                                               {std::to_string(RegionDefs().At(1)->SprFacing)});
    EXPECT_EQ(count(harbour), 1);
    // Centred on region 1's harbour point (110, 310).
    for (int i = 0; i < rig.things.Count(); ++i)
        if (const TThing* t = rig.things.GetThing(i); t->GetBitmap() == harbour) {
            EXPECT_EQ(t->X, 110 - 20);
            EXPECT_EQ(t->Y, 310 - 10);
        }
    EXPECT_GT(count(ModularTemplateName(0, 0, 2)), 0);
    rig.view.Zoom = Settings().inoCSE_ZoomNoShow - 1;
    clearMap();
    frame();
    EXPECT_EQ(count(harbour), 0);
    EXPECT_EQ(count(ModularTemplateName(0, 0, 2)), 0);
}

// A replay file naming regions, factions and a battle the game lacks reads
// and shows without a fault: what it names is skipped.
TEST_F(ExportReplayTest, FileWithUnknownThingsIsSkipped) {
    TReplayItem& d = day({rpGroup(70, 1, 100, 300, 4242), rpGroup(71, 99, 100, 300)});
    d.Regions[1].Owner = 4343;
    battle(d, 1, 1, 10, 10, 4444);
    for (auto& s : d.Summaries) d.Battles.push_back(s->Serialize());
    d.Regions[2].Region = 7;  // out of place
    const std::string bytes = replay().ToBytes();
    auto read = std::make_unique<TReplay>(nullptr);
    ASSERT_TRUE(read->FromBytes(bytes, false, "fixture.rpl"));
    ReplayShown().Replay = std::move(read);
    OnReplayButton(game(), &replay(), 2);
    game().MouseOverUID = RpBattleIcon;
    game().CurRegion = 1;
    frame();
    EXPECT_EQ(badge(70), nullptr);
    EXPECT_TRUE(log.contains("recorded for unknown faction 4343"));
    EXPECT_TRUE(log.contains("in the place of region 2"));
    EXPECT_TRUE(log.contains("of unknown faction 4444"));
    EXPECT_FALSE(log.contains("Exception caught"));
}

// The day's look-ups: a region's first battle, a UID's last record, the
// UIDs of a region in record order.
TEST_F(ExportReplayTest, SnapshotIndex) {
    TReplayItem& d = day({rpGroup(70, 1, 1, 1), rpGroup(71, 2, 2, 2), rpGroup(70, 1, 3, 3)});
    battle(d, 2, 1, 0, 0);
    battle(d, 2, -1, 0, 0);
    ASSERT_NE(d.GetByRegion(2), nullptr);
    EXPECT_EQ(d.GetByRegion(2)->Rows[bsrResult], 1);
    EXPECT_EQ(d.GetByRegion(3), nullptr);
    EXPECT_EQ(d.FindGroup(70)->X, 3);
    EXPECT_EQ(d.RegionGroupUIDs(1), (std::vector<int32_t>{70, 70}));
    d.Groups.push_back(rpGroup(72, 1, 4, 4));
    EXPECT_FALSE(d.Indexed());
}

}  // namespace
