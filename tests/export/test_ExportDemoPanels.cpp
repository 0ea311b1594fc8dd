// The older panels on the demo module's own screens: each finds every
// screen, point and picture parameter it reads there.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/UExportDecisions.h"
#include "export/UExportEventWindows.h"
#include "export/UExportMapSteps.h"
#include "export/UExportMilitary.h"
#include "export/UExportRecruit.h"
#include "export/UExportReplay.h"
#include "export/UExportSteps.h"
#include "export/UExportStructures.h"
#include "export/UGameSimExport.h"
#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProcGame.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UUnitDef.h"
#include "host/DemoHostGame.h"
#include "host/UGameFlows.h"
#include "host/UReplay.h"
#include "host/UReplayShown.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// A demo game ("Demo", "DemoAdvanced") as the Keshan player loads it, with
// the module's screens in a 1280 x 720 window.
struct DemoPanels {
    orbtest::DemoSavedGame demo;
    TRenderInfos view;
    TListThings screens{"screens"}, things{"frame"};
    TExportFrame frame{demo.game(), view, things};

    explicit DemoPanels(const std::string& save = "Demo") : demo(save, "KSH") {
        if (demo.game().PanelRowUIDs.Count() == 0) demo.game().BindSysObjects();
        view.Width = 1280;
        view.Height = 720;
        plat::GlobalSlot<TFrontEnd>() =
            std::make_unique<TFrontEnd>(demo.tmp / "Zyv/FrontEnd", 1280, 720);
        FrontEnd()->Things = &screens;
        FrontEnd()->View = &view;
        // Texts placed at a screen's points find the screen as the window's
        // front end lets them.
        ThingLookups().Screen = [](int32_t uid, int32_t index, TThingScreen& screen) {
            const TFrontEndDef* def = FrontEnd() ? FrontEnd()->GetFEDByUID(uid, false) : nullptr;
            if (!def) return false;
            screen.Width = 1280;
            def->GetVariousCoo(index, screen.X, screen.Y);
            return true;
        };
    }
    ~DemoPanels() {
        for (const int32_t lever : {stMilitary, stColonial, stDiplomacy, stSocial})
            GameStates().OutState(lever);
        ThingLookups().Screen = nullptr;
        plat::GlobalSlot<TFrontEnd>().reset();
    }
    DemoPanels(const DemoPanels&) = delete;
    DemoPanels& operator=(const DemoPanels&) = delete;

    // The screens shown this frame, then one step over them.
    void frameOf(void (*step)(TExportFrame&)) {
        screens.Clear();
        things.Clear();
        ++view.FrameCount;
        FrontEnd()->ExportData(screens);
        step(frame);
    }
    int32_t tagged(const std::string& tag) const {
        int32_t n = 0;
        for (int32_t i = 0; i < things.Count(); ++i)
            if (const auto* e = dynamic_cast<const TGameElt*>(things.GetThing(i)))
                n += e->ElementType == tag;
        return n;
    }
    // Lines telling that something the panel reads is not in the module.
    std::vector<std::string> missing() const {
        std::vector<std::string> out;
        for (const std::string& l : demo.log.lines())
            for (const char* what : {"not found", "has no point", "is missing", "has no place",
                                     "has no text parameter", "has no entry"})
                if (l.find(what) != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST(DemoPanels, TheMilitaryLeversSubStateListsTheRecruitsOnTheDemosScreens) {
    DemoPanels d;
    ASSERT_NE(d.demo.game().PlayerFaction, nullptr);
    Settings().inoUseNewWindowsCW = false;
    GameStates().ToState(stMilitary);
    GameStates().ToState(stMilitary);  // the second press opens the sub-state
    ASSERT_TRUE(GameStates().IsMilitarySubState());
    for (int32_t f = 0; f < 3; ++f) d.frameOf(TGameSimExport::ExportMilSubMode_Recruit);
    EXPECT_GT(d.tagged("{UnitDef}"), 0);
    EXPECT_EQ(d.missing(), std::vector<std::string>{});
}

// A dispatch with a short text in the demo's event window: its date, title,
// text and illustration find their points and parameters.
TEST(DemoPanels, TheEventWindowFindsEveryPlaceItDrawsOnTheDemosScreen) {
    DemoPanels d;
    ASSERT_NE(d.demo.game().PlayerFaction, nullptr);
    auto event = std::make_shared<TGameEvent>();
    event->Kind = 1;
    event->Title = "The harvest is in";
    event->FlavorText = "The granaries of the steppe are full.";
    event->Name1 = "evt_Harvest.png";
    d.demo.game().SelMessage = event;
    GameStates().SetEvtWindow(true);
    for (int32_t f = 0; f < 3; ++f) d.frameOf(TGameSimExport::ExportEventWindow);
    GameStates().SetEvtWindow(false);
    EXPECT_EQ(d.missing(), std::vector<std::string>{});
}

// Each decision lever's own screen: the playable decisions of its kind as
// entries in its places, the title and plates at the economy window's
// points, the frame of the chosen one (the social lever's are the Keshan
// court's own).
TEST(DemoPanels, EachDecisionLeverListsItsDecisionsOnItsDemoScreen) {
    DemoPanels d;
    TGameSim& g = d.demo.game();
    ASSERT_NE(g.PlayerFaction, nullptr);
    Settings().inoUseNewWindowsCW = false;
    Settings().inoEnableMultiMode = true;
    // Two plays of every decision of the demo (its start grants only the
    // court's own).
    for (int32_t uid = 0; uid < GameDB().RgnDecisionDefs->Count(); ++uid)
        g.PlayerFaction->SetRgnDecisionPlays(uid, 2);
    for (const int32_t lever : {stColonial, stDiplomacy, stSocial}) {
        SCOPED_TRACE(lever);
        GameStates().ToState(lever);
        if (lever == stColonial)
            GameStates().ToState(stColonial);  // the second press opens the decisions
        else
            GameStates().SetSubStateFor(lever);
        ASSERT_TRUE(GameStates().IsMilitarySubState());
        g.SelDecision = nullptr;
        for (int32_t f = 0; f < 2; ++f) d.frameOf(TGameSimExport::ExportRegionDecisions);
        EXPECT_GT(d.tagged("{RegionDecision}"), 0);
        EXPECT_NE(g.SelDecision, nullptr);
        GameStates().OutState(lever);
    }
    EXPECT_EQ(d.missing(), std::vector<std::string>{});
}

// The blockade figures with the rule on: each seafaring faction of the demo
// at its own places on the map, its blockade rounded to 5 % (42 gives 40,
// 3 gives 5), in a picture of the demo's catalogue (an unknown one would
// be drawn as nothing).
TEST(DemoPanels, TheBlockadeFiguresArePicturesOfTheDemoAtEachFactionsPlaces) {
    DemoPanels d;
    TGameSim& g = d.demo.game();
    TFaction* league = g.FindFactionByTag("ORV");
    TFaction* isles = g.FindFactionByTag("VES");
    ASSERT_TRUE(league && isles);
    league->SetInt(fiBlockadePerc, 42);
    isles->SetInt(fiBlockadePerc, 3);
    CreateMediaLibrarian(nullptr, d.demo.tmp / "Zyv/Graphics");
    Settings().rulBlockade = true;
    GameStates().ToState(stMilitary);
    d.frameOf(TGameSimExport::ExportBlockadePercentage);
    GameStates().OutState(stMilitary);
    const TThing* map = ScreenThing(fnMainMap, true);
    ASSERT_NE(map, nullptr);
    std::vector<std::string> drawn;
    for (int32_t i = 0; i < map->Slaves.Count(); ++i) {
        const TSlaveThing& s = *map->Slaves.Get(i);
        if (s.Name.rfind("Blockade", 0) == 0)
            drawn.push_back(s.Name + " " + std::to_string(s.X) + "," + std::to_string(s.Y));
    }
    FreeMediaLibrarian();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Blockade40.png 1200,860", "Blockade40.png 1310,905",
                                               "Blockade5.png 1520,1180"}));
}

// The Keshan player's replay of the hosted demo turn picked from the file
// picker and played through the whole frame: it opens on the Keshan
// capital, and on the frame that shows day 1 the view goes where the first
// of that day's battles in region order was watched, once (the replay's
// step runs after the frame's "Map view" step, whose request the frame's
// end resets).
TEST(DemoPanels, TheHostedReplayOpensOnTheCapitalAndCentresOnEachDaysFirstBattle) {
    DemoPanels d;
    TGameSim& g = d.demo.game();
    Settings().inoReplay = true;
    Settings().inoUseNewWindowsCW = false;
    Settings().ReplayCenterOnBattle = true;
    const std::string fixture = orbtest::fixture("replay/Replay_KSH.rpl");
    ASSERT_TRUE(OnReplay_FilePicked(g, fixture));
    GameStates().ToState(stReplay);
    const TReplay& replay = *ReplayShown().Replay;
    const auto centre = [](int32_t region) {
        const TRegionDef* def = RegionDefs().At(region);
        return def ? MapViewCommand(def->XC, def->YC, -1, -1) : std::string("no region");
    };
    // The map-view commands of a whole frame.
    const auto frame = [&] {
        d.screens.Clear();
        d.things.Clear();
        ++d.view.FrameCount;
        FrontEnd()->ExportData(d.screens);
        TGameSimExport::ExportData(g, d.view, d.things);
        std::vector<std::string> out;
        if (const TThing* screen = ScreenThing(fnVirtualScr, true))
            for (int32_t i = 0; i < screen->Slaves.Count(); ++i)
                if (IsMapViewCommand(screen->Slaves.Get(i)->Name))
                    out.push_back(screen->Slaves.Get(i)->Name);
        return out;
    };
    int32_t capital = -1;
    for (const TRpRegion& rec : replay.BaseItem.Regions)
        if (rec.Capital && rec.Owner == replay.Infos.Faction && capital == -1) capital = rec.Region;
    ASSERT_NE(capital, -1);
    EXPECT_EQ(frame(), std::vector<std::string>{centre(capital)});
    ASSERT_GT(replay.Count(), 0);
    const TReplayItem& day1 = *replay.Get(0);
    ASSERT_FALSE(day1.Summaries.empty()) << "the fixture's turn fought on day 1";
    // The first battle in region order, at the map position it recorded.
    const TBattleSummary* first = nullptr;
    for (const auto& b : day1.Summaries)
        if (!first || b->Rows[bsrRegion] < first->Rows[bsrRegion]) first = b.get();
    g.ReplayPlay = 1;
    for (int32_t f = 1; f < TGameSimExport::ReplayFramesPerDay; ++f)
        EXPECT_EQ(frame(), std::vector<std::string>{}) << "frame " << f;
    EXPECT_EQ(frame(), std::vector<std::string>{
                           MapViewCommand(first->Rows[bsrViewX], first->Rows[bsrViewY], -1, -1)});
    EXPECT_EQ(g.ReplayDay, 1);
    EXPECT_EQ(frame(), std::vector<std::string>{}) << "once a day";
    GameStates().OutState(stReplay);
    EXPECT_EQ(d.missing(), std::vector<std::string>{});
}

// The modular look on the demo's 64-pixel templates: at zoom 40 as at 100
// each settlement's template is centred on its city's point, and every
// part laid with it (the faction's flag, the flags of the stacks inside,
// the bullets, the name plate's corner) stays within a template's width of
// that point instead of floating off the settlement.
TEST(DemoPanels, TheModularLookKeepsItsPartsOnTheDemosTemplatesAtEveryZoom) {
    DemoPanels d;
    TGameSim& g = d.demo.game();
    ASSERT_NE(g.PlayerFaction, nullptr);
    CreateMediaLibrarian(nullptr, d.demo.tmp / "Zyv/Graphics");
    g.MeasureSprites();
    ASSERT_EQ(g.CityScapeWidth, 64);
    GameStates().ToState(stMilitary);
    g.MapFilter = 0;
    g.VisibleRegions.clear();
    for (int32_t r = 0; r < RegionDefs().Count(); ++r) {
        g.VisibleRegions.push_back(r);
        // A settlement named apart from its kind has a plate; the land
        // stacks of its region stand inside it.
        TRegionCmn* rc = g.RegionCmns->Get(r);
        if (!rc) continue;
        bool city = false;
        for (TStructure* st : rc->Structures)
            if (st && st->IsCity()) {
                st->Name = "Town " + std::to_string(r);
                city = true;
            }
        if (city)
            for (int32_t i = 0; i < rc->Groups.Count(); ++i)
                if (TGroup* group = rc->Groups.Get(i); group && group->IsLand())
                    group->InStructure = 1;
    }
    // Map units around a point the parts of its settlement may take.
    constexpr int32_t reach = 64;
    for (const int32_t zoom : {40, 100}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        d.view.Zoom = zoom;
        d.frameOf(TGameSimExport::ExportStructures_SplMod);
        std::vector<std::pair<int32_t, int32_t>> points;
        const auto near = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
            for (const auto& [px, py] : points)
                if (x >= px - reach && x + w <= px + reach && y >= py - reach &&
                    y + h <= py + reach)
                    return true;
            return false;
        };
        const auto size = [](const std::string& picture, int32_t& w, int32_t& h) {
            w = MediaLibrarian()->GetImageWidth(picture);
            h = MediaLibrarian()->GetImageHeight(picture);
        };
        for (int32_t i = 0; i < d.things.Count(); ++i) {
            const auto* e = dynamic_cast<const TGameElt*>(d.things.GetThing(i));
            if (!e || e->ElementType != "{Structure}" || e->GetBitmap().rfind("City", 0) != 0)
                continue;
            int32_t x = 0, y = 0;
            TFaction* owner = g.RegionCmns->GetStrucOwner(e->ParentUID);
            g.GetCoo(owner, e->ParentUID, 5, x, y);
            EXPECT_EQ(e->X + 32, x) << e->GetBitmap();
            EXPECT_EQ(e->Y + 32, y) << e->GetBitmap();
            points.emplace_back(x, y);
        }
        ASSERT_FALSE(points.empty()) << "no settlement drawn";
        int32_t parts = 0;
        for (int32_t i = 0; i < d.things.Count(); ++i) {
            const TThing& t = *d.things.GetThing(i);
            int32_t w = 0, h = 0;
            if (t.GetBitmap().rfind("Plate_", 0) == 0) {
                // A plate grows to the right with its name.
                size(t.GetBitmap(), w, h);
                EXPECT_TRUE(near(t.X, t.Y, 0, h)) << t.GetBitmap() << " at " << t.X << "," << t.Y;
                ++parts;
            }
            const auto* e = dynamic_cast<const TGameElt*>(&t);
            if (!e || e->ElementType != "{Structure}" || e->GetBitmap().rfind("City", 0) != 0)
                continue;
            for (int32_t j = 0; j < t.Slaves.Count(); ++j) {
                const TSlaveThing& part = *t.Slaves.Get(j);
                size(part.Name, w, h);
                EXPECT_TRUE(near(t.X + part.X, t.Y + part.Y, w, h))
                    << part.Name << " at " << part.X << "," << part.Y << " on " << t.GetBitmap();
                ++parts;
            }
        }
        EXPECT_GT(parts, static_cast<int32_t>(points.size())) << "flags and plates drawn";
    }
    GameStates().OutState(stMilitary);
    FreeMediaLibrarian();
}

// The older yes/no and credits screens of the demo: each text the step
// draws stands inside the screen's picture, and texts that differ stand on
// lines of their own (a text at a place the file lacks is not drawn, one at
// an empty place lands on the screen's top corner).
// Each older screen of the demo gives every element place and text place
// its step reads: the reader stops at the first missing number, so a gap
// hides the places after it, and a capacity below the places leaves them
// unread.
TEST(DemoPanels, EveryScreenGivesThePlacesItsStepReads) {
    DemoPanels d;
    struct Case {
        const char* name;
        TFrontEndName screen;
        int32_t places, points;
    };
    const Case cases[] = {
        {"yes/no question", fnYesNoDialog, 1, 4},
        {"credits", fnCredits, 0, 19},
        {"file picker and its description", fnFilePick, 8, 4},
        {"message strip and its progress bar", fnMessages, 2, 18},
        {"model sheet", fnModelDetail, 10, 14},
        {"text entry", fnStringEdit, 0, 5},
        {"progress", fnProgress, 0, 3},
        {"hosted battle", fnHostScale, 0, 9},
        {"event window", fnEventWindow, 0, 12},
        {"choice event", fnMultiChoiceEvent, 4, 5},
        {"score", fnScoreWin, 0, 4},
        {"tutorial", fnTutorWin, 0, 2},
        {"options", fnOptions, 12, 5},
        {"ledger", fnLedger, 1, 94},
        {"detail window", fnDetailWin, 1, 12},
        {"stack window", fnStackWin, 2, 42},
        {"economy window", fnEconWin, 1, 55},
        {"main bar", fnMainBar, 2, 90},
        {"minimap", fnMinimap, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TFrontEndDef* def = ScreenDef(c.screen);
        ASSERT_NE(def, nullptr);
        EXPECT_GE(def->EltCoo.Count(), c.places);
        EXPECT_GE(def->VariousCoo.Count(), c.points);
    }
}

TEST(DemoPanels, TheOlderDialogTextsStandInsideTheirDemoScreensOnLinesOfTheirOwn) {
    DemoPanels d;
    CreateMediaLibrarian(nullptr, d.demo.tmp / "Zyv/Graphics");
    ThingLookups().Screen = [](int32_t uid, int32_t index, TThingScreen& screen) {
        const TFrontEndDef* def = FrontEnd() ? FrontEnd()->GetFEDByUID(uid, false) : nullptr;
        if (!def) return false;
        screen.Width = def->GetWidth();
        def->GetVariousCoo(index, screen.X, screen.Y);
        return true;
    };
    Settings().inoNewYesNoDialog = 0;
    struct Case {
        const char* name;
        TFrontEndName screen;
        void (*open)();
        void (*step)(TExportFrame&);
        size_t lines;
    };
    const Case cases[] = {
        {"quit question", fnYesNoDialog,
         [] {
             GameStates().SetYesNoDialog(true);
             GameStates().YesNoPurpose = 2;
         },
         TGameSimExport::ExportYesNoDialog, 1},
        {"credits", fnCredits, [] { GameStates().ToState(stCredits); },
         TGameSimExport::ExportCredits, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        d.frameOf(c.step);
        const TThing* screen = ScreenThing(c.screen, true);
        ASSERT_NE(screen, nullptr);
        const int32_t w = MediaLibrarian()->GetImageWidth(screen->GetBitmap());
        const int32_t h = MediaLibrarian()->GetImageHeight(screen->GetBitmap());
        std::vector<std::pair<std::string, int32_t>> lines;
        for (int32_t i = 0; i < screen->Slaves.Count(); ++i) {
            const TSlaveThing& s = *screen->Slaves.Get(i);
            if (s.Kind() != TSlaveKind::Text) continue;
            EXPECT_TRUE(s.X > 0 && s.X < w && s.Y > 0 && s.Y < h)
                << s.S[0] << " at " << s.X << "," << s.Y << " on " << w << "x" << h;
            const auto same = [&](const auto& l) { return l.first == s.S[0]; };
            if (std::none_of(lines.begin(), lines.end(), same)) lines.emplace_back(s.S[0], s.Y);
        }
        EXPECT_EQ(lines.size(), c.lines);
        for (size_t a = 0; a < lines.size(); ++a)
            for (size_t b = a + 1; b < lines.size(); ++b)
                EXPECT_GE(std::abs(lines[a].second - lines[b].second), 16)
                    << lines[a].first << " / " << lines[b].first;
    }
    GameStates().SetYesNoDialog(false);
    GameStates().OutState(stCredits);
    FreeMediaLibrarian();
    EXPECT_EQ(d.missing(), std::vector<std::string>{});
}

// The counters of the newer look on the advanced demo's map: the khan's
// siege train, whose units are still being raised at Yurtfield, shows the
// band of a stack that cannot march and the size of its five units, each
// at its point of the demo's main map and in a picture of the demo.
TEST(DemoPanels, TheSiegeTrainsCounterShowsItsSizeAndTheBandOfAStackThatCannotMarch) {
    DemoPanels d("DemoAdvanced");
    TGameSim& g = d.demo.game();
    ASSERT_NE(g.PlayerFaction, nullptr);
    CreateMediaLibrarian(nullptr, d.demo.tmp / "Zyv/Graphics");
    Settings().Use3D = false;
    Settings().inoGroupImageStyle = 1;
    Settings().inoNATOMode = false;
    GameStates().ToState(stMilitary);
    d.view.Zoom = 100;
    g.VisibleRegions.clear();
    for (int32_t r = 0; r < RegionDefs().Count(); ++r) g.VisibleRegions.push_back(r);
    TGroup* train = nullptr;
    for (int32_t i = 0; i < g.PlayerFaction->GroupCount() && !train; ++i)
        if (g.PlayerFaction->GetGroup(i)->GetName() == "Yurtfield Siege Train")
            train = g.PlayerFaction->GetGroup(i);
    ASSERT_NE(train, nullptr);
    ASSERT_EQ(train->GetMinMoveRatio(), 0) << "its units are still raised";
    // Chosen, so that it leads its place on the map.
    g.SetSelGroup(train);
    d.frameOf([](TExportFrame& f) { TGameSimExport::ExportMilitary(f); });
    GameStates().OutState(stMilitary);
    const TGameElt* counter = nullptr;
    for (int32_t i = 0; i < d.things.Count() && !counter; ++i)
        if (const auto* e = dynamic_cast<const TGameElt*>(d.things.GetThing(i));
            e && e->ElementType == "{Group}" && e->GetUID() == train->UID && e->Slaves.Count() > 0)
            counter = e;
    ASSERT_NE(counter, nullptr) << "the train has no counter";
    const TFrontEndDef* map = FrontEnd()->GetFEDByUID(ScreenUID(fnMainMap), false);
    ASSERT_NE(map, nullptr);
    const auto at = [&](int32_t point) {
        int32_t x = 0, y = 0;
        map->GetVariousCoo(point, x, y);
        return std::to_string(x) + "," + std::to_string(y);
    };
    std::vector<std::string> parts;
    for (int32_t i = 0; i < counter->Slaves.Count(); ++i) {
        const TSlaveThing& s = *counter->Slaves.Get(i);
        if (s.Name.find("_Band") != std::string::npos ||
            s.Name.find("NATOsize") != std::string::npos) {
            parts.push_back(s.Name + " " + std::to_string(s.X) + "," + std::to_string(s.Y));
            EXPECT_NE(MediaLibrarian()->FastFind(s.Name), nullptr)
                << s.Name << " is not the demo's";
        }
    }
    FreeMediaLibrarian();
    EXPECT_EQ(parts, (std::vector<std::string>{"Counter_NATOsize48x12_" +
                                                   std::to_string(train->GetNatoSizeClass()) + " " +
                                                   at(30),
                                               "alt_Fixed_Band.png " + at(36)}));
}

// The pictures of a frame's display list (its screens and its things),
// each thing's own and its layers'.
void picturesOf(const TListThings& list, std::set<std::string>& out) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TThing& t = *list.GetThing(i);
        if (!t.GetBitmap().empty()) out.insert(t.GetBitmap());
        for (int32_t j = 0; j < t.Slaves.Count(); ++j)
            if (const std::string& name = t.Slaves.Get(j)->Name;
                !name.empty() && SlaveKindOf(name) == TSlaveKind::Picture)
                out.insert(name);
    }
}

// What the replay asks of the demo's pictures as the hosted turn is played
// through, day by day, in both generations of the interface (the older one
// with its control panel in every look: each mode, each button under the
// mouse), and what the modular and advanced cityscapes ask on the live map
// of both demo games, in fair and harsh weather: every picture is one the
// demo's catalogue holds.
TEST(DemoPanels, EveryPictureTheReplayAndTheCityscapesAskForIsTheDemos) {
    std::set<std::string> asked;
    {
        DemoPanels d;
        TGameSim& g = d.demo.game();
        // The names as the steps ask them, not the empty picture the
        // drawing puts in the place of one the catalogue lacks.
        SetBitmapCheckSuspended(true);
        Settings().inoReplay = true;
        ASSERT_TRUE(OnReplay_FilePicked(g, orbtest::fixture("replay/Replay_KSH.rpl")));
        const int32_t days = ReplayShown().Replay->Count();
        ASSERT_GT(days, 0);
        g.VisibleRegions.clear();
        for (int32_t r = 0; r < RegionDefs().Count(); ++r) g.VisibleRegions.push_back(r);
        for (const bool newWindows : {false, true}) {
            Settings().inoUseNewWindowsCW = newWindows;
            GameStates().ToState(stReplay);
            for (int32_t day = 0; day <= days + 1; ++day)
                for (int32_t mode = 0; mode <= 2; ++mode)
                    for (int32_t b = -1; b < g.ReplayBtnUIDs.Count(); ++b) {
                        g.ReplayPlay = static_cast<uint8_t>(mode);
                        g.ReplayDay = day;
                        g.ReplayPos = day * TGameSimExport::ReplayFramesPerDay;
                        g.MouseOverUID = b < 0 ? g.ReplaySummaryUID : g.ReplayBtnUIDs[b];
                        d.frameOf(TGameSimExport::ExportReplay);
                        picturesOf(d.screens, asked);
                        picturesOf(d.things, asked);
                    }
            GameStates().OutState(stReplay);
        }
    }
    for (const char* save : {"Demo", "DemoAdvanced"}) {
        DemoPanels d(save);
        TGameSim& g = d.demo.game();
        SetBitmapCheckSuspended(true);
        CreateMediaLibrarian(nullptr, d.demo.tmp / "Zyv/Graphics");
        g.MeasureSprites();
        GameStates().ToState(stMilitary);
        g.VisibleRegions.clear();
        for (int32_t r = 0; r < RegionDefs().Count(); ++r) g.VisibleRegions.push_back(r);
        d.view.Zoom = 100;
        for (const bool harsh : {false, true}) {
            Settings().inoCSE_HaveHarshStyleCS = harsh;
            for (int32_t r = 0; harsh && r < RegionDefs().Count(); ++r)
                if (g.Weather) g.Weather->SetWeather(r, 2);
            d.frameOf(TGameSimExport::ExportStructures_SplMod);
            picturesOf(d.things, asked);
            d.frameOf(TGameSimExport::ExportStructures_AdvMod);
            picturesOf(d.things, asked);
        }
        GameStates().OutState(stMilitary);
        FreeMediaLibrarian();
    }
    // Beside what the frames showed, what the demo's definitions can give
    // them on another day: every template of the modular table, in fair
    // and harsh weather (a settlement of a fort alone is of size 0); the
    // badge, counter and flags of every faction and the counter picture
    // of every unit type, which the recorded stacks carry.
    orbtest::DemoHostGame pictures;
    for (int32_t style = 0; style < 12; ++style)
        for (int32_t size = 0; size <= 4; ++size)
            for (int32_t fort = 0; fort <= Settings().inoCSE_MaxFortLevel; ++fort)
                for (const bool harsh : {false, true})
                    asked.insert(TGameSimExport::ModularHarsh(
                        TGameSimExport::ModularTemplateName(style, size, fort), harsh));
    for (int32_t i = 0; i < FactionDefs().Count(); ++i) {
        const TFactionDef& f = *FactionDefs().At(i);
        for (const std::string& name : {f.GetCounterImage(), f.GetMiniFlagImage(), f.ArmyBullet,
                                        f.FleetBullet, f.FactionPickFlag})
            if (!name.empty()) asked.insert(name);
    }
    for (int32_t i = 0; i < UnitDefs().Count(); ++i)
        if (TUnitDef* u = UnitDefs().At(i)) asked.insert(u->GetForcePortraitName());
    CreateMediaLibrarian(nullptr, pictures.tmp / "Zyv/Graphics");
    std::vector<std::string> missing;
    for (const std::string& name : asked)
        if (!MediaLibrarian()->GetMediaInfo(name, true)) missing.push_back(name);
    FreeMediaLibrarian();
    EXPECT_GT(asked.size(), 50u);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
