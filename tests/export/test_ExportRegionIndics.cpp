#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/UExportRegionIndics.h"
#include "export/UExportSteps.h"
#include "factionmods/UColonialModule.h"
#include "forces/ForcesWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UTerrainDef.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "support/TestSupport.h"
#include "world/UArea.h"
#include "world/UWeather.h"

using namespace forcestest;
using namespace TGameSimExport;

namespace {

constexpr int32_t SeaTerrain = 1;

// Eight regions in a row, 100 pixels apart, Keshan holding the first four
// and the player's faction; every region explored, fair weather, the map
// in the military lever at zoom 50.
class RegionIndics : public ForcesWorld {
protected:
    RegionIndics() {
        CreateTerrainDefs(demo("GameData/Terrains"));
        GameDB().RgnDecisionDefs =
            std::make_unique<TRgnDecisionDefs>(&game(), demo("GameData/RgnDecisions"));
        ThingState().CheckSuspended = true;
        for (int32_t r = 0; r < RegionCount; ++r) {
            TRegionDef* def = RegionDefs().At(r);
            def->X = 100 * r + 50;
            def->Y = 200;
            game().Weather->RegionWeathers.Add(0);
        }
        TFaction* k = faction(Keshan);
        game().PlayerFaction = k;
        for (TFaction* f : {k, faction(Orvali)}) f->Regions.FetchAll(RegionCount);
        for (int32_t r = 0; r < 4; ++r) game().RegionCmns->Get(r)->Owner = k;
        for (int32_t r = 0; r < RegionCount; ++r) game().VisibleRegions.push_back(r);
        GameStates().ToState(stMilitary);
        view.Zoom = 50;
        log.clear();
    }
    ~RegionIndics() override { SetOverlayAnswerCache(true); }

    TRegionCmn& rc(int32_t r) { return *game().RegionCmns->Get(r); }
    void frame() {
        things.Clear();
        ExportRegionIndicators(exportFrame);
    }
    // The elements of the frame showing the picture, in order.
    std::vector<const TThing*> shown(const std::string& picture) const {
        std::vector<const TThing*> out;
        for (int32_t i = 0; i < things.Count(); ++i)
            if (things.GetThing(i)->GetBitmap() == picture) out.push_back(things.GetThing(i));
        return out;
    }
    // The texts the old tooltip box shows this frame, joined.
    std::string tooltip() const {
        std::string out;
        for (int32_t i = 0; i < things.Count(); ++i) {
            const TThing& t = *things.GetThing(i);
            if (t.Z < 200) continue;
            for (int32_t k = 0; k < t.Slaves.Count(); ++k)
                if (t.Slaves.Get(k)->Kind() == TSlaveKind::Text) out += t.Slaves.Get(k)->S[0] + "|";
        }
        return out;
    }

    TRenderInfos view;
    TListThings things{"frame"};
    TExportFrame exportFrame{game(), view, things};
};

// The pictures that need a zoom above 39, the flag and the name above 79,
// and the four pictures the ethnic filter (and the supply filter with the
// pie chart) hide.
TEST_F(RegionIndics, ZoomAndFilterThresholds) {
    rc(0).Forage = 1;          // pillaged
    rc(0).TransportLvl = 131;  // destroyed railway
    struct Case {
        int32_t zoom, filter;
        bool pie;
        size_t pillage, flags;
        bool name;
    };
    const Case cases[] = {
        {39, 0, false, 0, 0, false}, {40, 0, false, 1, 4, false}, {79, 0, false, 1, 4, false},
        {80, 0, false, 1, 4, true},  {80, 16, false, 0, 4, true}, {80, 2, true, 0, 4, true},
        {80, 2, false, 1, 4, true},  {80, 1, false, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zoom) + " filter " + std::to_string(c.filter));
        view.Zoom = c.zoom;
        game().MapFilter = c.filter;
        Settings().inoShowSimpleAssetsPieChart = c.pie;
        frame();
        EXPECT_EQ(shown("map_pillage.png").size(), c.pillage);
        EXPECT_EQ(shown("map_destrail.png").size(), c.pillage);
        const std::string flag = faction(Keshan)->GetMiniFlagImage();
        EXPECT_EQ(shown(flag).size(), c.flags);
        const bool named = !shown(flag).empty() && shown(flag)[0]->Slaves.Count() > 0;
        EXPECT_EQ(named, c.name);
    }
    // Outside the levers nothing at all.
    GameStates().OutState(stMilitary);
    view.Zoom = 80;
    frame();
    EXPECT_EQ(things.Count(), 0);
}

// Pillage and the destroyed railway share slot 3: the second stands 36
// pixels right of the first. The mini flag (slot -1) never moves.
TEST_F(RegionIndics, SharedSlotsStandSideBySide) {
    rc(1).Forage = 1;
    rc(1).TransportLvl = 132;
    frame();
    ASSERT_EQ(shown("map_pillage.png").size(), 1u);
    ASSERT_EQ(shown("map_destrail.png").size(), 1u);
    EXPECT_EQ(shown("map_destrail.png")[0]->X - shown("map_pillage.png")[0]->X, 36);
    // The next region starts its own row again.
    rc(2).Forage = 1;
    frame();
    EXPECT_EQ(shown("map_pillage.png")[1]->X, RegionDefs().At(2)->X);
    TIndicatorStacking stacking;
    EXPECT_EQ(stacking.Take(-1), 0);
    EXPECT_EQ(stacking.Take(-1), 0);
    EXPECT_EQ(stacking.Take(32), 0);
    EXPECT_EQ(stacking.Take(32), 1);
    EXPECT_EQ(stacking.Take(33), 0);  // no such counter: never stacks
}

// A region without weather shows the blank flag and its name in white;
// with weather, the owner's flag and a black name.
TEST_F(RegionIndics, NoWeatherGivesTheBlankFlag) {
    game().Weather->RegionWeathers.Put(1, -1);
    view.Zoom = 80;
    frame();
    ASSERT_EQ(shown("blank.png").size(), 1u);
    const TThing& blank = *shown("blank.png")[0];
    EXPECT_EQ(blank.X, RegionDefs().At(1)->X);
    ASSERT_EQ(blank.Slaves.Count(), 1);
    EXPECT_EQ(blank.Slaves.Get(0)->S[0], "Region 1");
    EXPECT_EQ(blank.Slaves.Get(0)->P[0], 255);
    const std::vector<const TThing*> flags = shown(faction(Keshan)->GetMiniFlagImage());
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags[0]->Slaves.Get(0)->P[0], 0);
}

// 25 decisions in a region give 24 markers; a saved pair naming no
// decision draws nothing and does not stop the rest. The hovered marker
// shows its decision's lines.
TEST_F(RegionIndics, DecisionMarkers) {
    game().BindSysObjects();
    int32_t added = 0;
    for (int32_t f = 0; f < 5 && added < 25; ++f)
        for (int32_t d = 0; d < 5 && added < 25; ++d, ++added)
            faction(f)->AddRgnDecisionAct(2, d, 1);
    faction(Tamrik)->AddRgnDecisionAct(3, 999, 1);  // no such decision
    faction(Tamrik)->AddRgnDecisionAct(3, 1, 1);
    game().RebuildDecisionTexts();
    ASSERT_EQ(game().GetRegionDecisionCount(2), 25);
    frame();
    std::vector<const TThing*> markers;
    for (int32_t i = 0; i < things.Count(); ++i) {
        const TThing* t = things.GetThing(i);
        if (game().IndexOfIndicatorUID(t->GetUID()) >= 0) markers.push_back(t);
    }
    const int32_t inRegion2 = static_cast<int32_t>(std::count_if(
        markers.begin(), markers.end(), [](const TThing* t) { return t->SubspaceUID == 2; }));
    EXPECT_EQ(inRegion2, 24);
    const int32_t inRegion3 = static_cast<int32_t>(std::count_if(
        markers.begin(), markers.end(), [](const TThing* t) { return t->SubspaceUID == 3; }));
    EXPECT_EQ(inRegion3, 1);
    // Markers 18 pixels apart.
    ASSERT_GE(markers.size(), 2u);
    EXPECT_EQ(markers[1]->X - markers[0]->X, 18);
    // The pairs kept per region follow the region's text, whoever writes
    // it: rebuilt after a decision ends, or written as a saved game holds
    // it (a pair naming a faction that does not exist draws nothing).
    faction(Tamrik)->RemRgnDecisionAct(3, 1);
    game().RebuildDecisionTexts();
    EXPECT_EQ(RegionDecisionPairs(game(), 3).size(), 1u);
    game().RegionDecisionIndex[3] = "77|1|2|1|";
    ASSERT_EQ(RegionDecisionPairs(game(), 3).size(), 2u);
    EXPECT_EQ(RegionDecisionPairs(game(), 3)[1], (std::pair<int32_t, int32_t>{2, 1}));
    frame();
    int32_t shownIn3 = 0;
    for (int32_t i = 0; i < things.Count(); ++i)
        if (things.GetThing(i)->SubspaceUID == 3 &&
            game().IndexOfIndicatorUID(things.GetThing(i)->GetUID()) >= 0)
            ++shownIn3;
    EXPECT_EQ(shownIn3, 1);
    game().RebuildDecisionTexts();
    // The hint of the hovered marker, in the old tooltip box's form.
    Settings().ToolTipDelay = 0;
    game().CurRegion = 2;
    game().MouseOverUID = game().RegionIndicatorUIDs[0];
    frame();
    const TRgnDecisionDef* d = GameDB().RgnDecisionDefs->At(0);
    EXPECT_NE(tooltip().find(faction(Keshan)->GetName() + ": " + d->Name), std::string::npos)
        << tooltip();
}

// A hint shows only for the region under the mouse.
TEST_F(RegionIndics, HintsOfTheHoveredRegionOnly) {
    Settings().ToolTipDelay = 0;
    rc(1).Forage = 1;
    rc(2).Forage = 1;
    game().MouseOverUID = RegionMarkerUIDs(game()).Pillage;
    game().CurRegion = 5;
    frame();
    EXPECT_EQ(tooltip(), "");
    game().CurRegion = 2;
    frame();
    EXPECT_EQ(tooltip(), "strPillagedHint|");
    // A region mark's hint key, read from the marks' keys of the frame.
    game().MouseOverUID = RegionMarkerUIDs(game()).Marks[1];
    SetRegionMarkHints(2, {"strMarkA", "strMarkB"});
    frame();
    EXPECT_EQ(tooltip(), "strMarkB|");
    // The keys last one pass.
    frame();
    EXPECT_EQ(tooltip(), "");
}

// An owner without a record of its region (a damaged saved game): the
// region is skipped, logged once at severity 2 while it repeats, and the
// regions after it are still drawn; no record is made by the frame.
TEST_F(RegionIndics, OwnerWithoutRecordSkipsItsRegionOnly) {
    rc(4).Owner = faction(Tamrik);  // Tamrik keeps no records
    rc(4).Forage = 1;
    rc(6).Forage = 1;
    for (int pass = 0; pass < 3; ++pass) frame();
    ASSERT_EQ(shown("map_pillage.png").size(), 1u);
    EXPECT_EQ(shown("map_pillage.png")[0]->SubspaceUID, 6);
    EXPECT_EQ(faction(Tamrik)->Regions.Find(4), nullptr);
    int32_t lines = 0;
    for (const std::string& l : log.lines())
        if (l.find("is not referenced for faction") != std::string::npos) {
            ++lines;
            EXPECT_NE(l.find("[Error    ]"), std::string::npos) << l;
        }
    EXPECT_EQ(lines, 1);
}

// The production pie chart under the supply filter: one figure tile per
// produced asset, the tile of a figure beyond the picture's last clamped
// to it; a region producing nothing shows no chart.
TEST_F(RegionIndics, PieChartFigures) {
    Settings().inoShowSimpleAssetsPieChart = true;
    Settings().gxSplAssetsNumsMax = 80;
    game().MapFilter = 2;
    TAssets produced;
    produced.Money = 500;
    produced.Conscript = 3;
    produced.VP = 1;
    faction(Keshan)->Regions.Find(0)->Extra().ProductionCache = produced;
    TAssets none;
    for (int32_t r = 1; r < 4; ++r)
        faction(Keshan)->Regions.Find(r)->Extra().ProductionCache = none;
    frame();
    ASSERT_EQ(shown("Assets_PieChart.png").size(), 1u);
    const TThing& pie = *shown("Assets_PieChart.png")[0];
    EXPECT_EQ(pie.X, RegionDefs().At(0)->X + 60);
    EXPECT_EQ(pie.Y, 200 - 40);
    std::vector<int32_t> tiles;
    for (int32_t k = 0; k < pie.Slaves.Count(); ++k) tiles.push_back(pie.Slaves.Get(k)->AnimPhase);
    EXPECT_EQ(tiles, (std::vector<int32_t>{79, 2, 0}));
}

TEST_F(RegionIndics, DaysLeftTexts) {
    EXPECT_EQ(DaysLeftToText(0), "strIsActive");
    EXPECT_EQ(DaysLeftToText(1), "1 strDay strRemain");
    EXPECT_EQ(DaysLeftToText(12), "12 strDays strRemain");
}

// The overlay: placement tints, the staggered decision checks, filters.
class RegionOverlay : public RegionIndics {
protected:
    // The lever's second page, where the player places things: a lever
    // shown again turns to it (the military sub-state).
    bool placing(int32_t lever) {
        GameStates().OutState(stMilitary);
        Settings().inoEnableMultiMode = true;
        GameStates().ToState(lever);
        GameStates().ToState(lever);
        return GameStates().IsMilitarySubState();
    }
    void overlay() {
        things.Clear();
        game().RegionCmns->ClearOverlays();
        ExportRegionOverlay(exportFrame);
    }
    struct Mark {
        int32_t Mode;
        uint32_t Color, Color2;
        std::string Bitmap;
        bool operator==(const Mark&) const = default;
    };
    Mark mark(int32_t r) {
        const TRegionCmn& c = rc(r);
        return {c.GetOverlayMode(), c.OverlayColor, c.OverlayColor2, c.OverlayBitmap};
    }
    std::vector<Mark> marks() {
        std::vector<Mark> out;
        for (int32_t r = 0; r < RegionCount; ++r) out.push_back(mark(r));
        return out;
    }
};

// Under filter 2 water is tinted "colOvlSupVLow", explored or not; land
// by its supply level; a divider of 0 counts as 10.
TEST_F(RegionOverlay, SupplyFilterWaterAndDivider) {
    RegionDefs().At(6)->SetTerrainType(SeaTerrain);
    game().MapFilter = 2;
    Settings().inoSupplyDividerSimpleMode = 0;
    overlay();
    EXPECT_EQ(mark(6).Mode, 1);
    EXPECT_EQ(mark(6).Color, Settings().colOvlSupVLow);
    EXPECT_EQ(mark(0).Mode, 1);
    EXPECT_EQ(mark(0).Color >> 24, 200u);
}

// Filter 18: national regions tinted, claimed ones striped over the
// player's colour with alpha 0; filter 0 tints nothing while borders are
// not drawn as colours.
TEST_F(RegionOverlay, NationalAndClaimedRegions) {
    TFaction* k = faction(Keshan);
    k->GetNationalRgns().Clear();
    k->GetNationalRgns().Add(0);
    k->GetClaimedRgns().Clear();
    k->GetClaimedRgns().Add(1);
    game().MapFilter = 18;
    overlay();
    const uint32_t c = CapAlpha(k->GetColor(), 175);
    EXPECT_EQ(mark(0), (Mark{1, c, 0, NothingBitmap}));
    EXPECT_EQ(mark(1).Mode, 2);
    EXPECT_EQ(mark(1).Color, c);
    EXPECT_EQ(mark(1).Color2, k->GetColor() & 0x00FFFFFFu);
    EXPECT_EQ(mark(1).Bitmap, "stripes-1a.bmp");
    EXPECT_EQ(mark(2).Mode, 0);
    game().MapFilter = 0;
    overlay();
    for (int32_t r = 0; r < RegionCount; ++r) EXPECT_EQ(mark(r).Mode, 0) << r;
}

// The decision overlay evaluates a region once every 3 x range + 1
// frames, phased by its UID, and shows the kept colour in between; with a
// range of 0 every frame.
TEST_F(RegionOverlay, StaggeredDecisionChecks) {
    ASSERT_TRUE(placing(stDiplomacy));
    auto* d = GameDB().RgnDecisionDefs->At(0);
    game().SetSelDecision(d);
    for (int32_t range : {0, 2}) {
        SCOPED_TRACE(range);
        d->MustBeWithinRange = range;
        const int32_t period = 3 * range + 1;
        for (int32_t f = 0; f < 2 * period; ++f) {
            OverlayDecisionColors().assign(RegionCount, 0x12345678u);
            view.FrameCount = f;
            overlay();
            for (int32_t r = 0; r < RegionCount; ++r) {
                const bool evaluated = (r + f) % period == 0;
                EXPECT_EQ(mark(r).Mode, 1);
                EXPECT_EQ(mark(r).Color != 0x12345678u, evaluated) << r << " frame " << f;
            }
        }
    }
}

// The placement answers kept per region give the marks computed without
// them, and follow the balance: a decision taken (which raises the
// projected balance's revision, as every drop does) changes the answer.
TEST_F(RegionOverlay, KeptAnswersFollowTheirInputs) {
    ASSERT_TRUE(placing(stColonial));
    // Keshan may start decision 6 in its own regions.
    const TRgnDecisionDef* d = GameDB().RgnDecisionDefs->At(6);
    game().SetSelDecision(d);
    TFaction* k = faction(Keshan);
    SetOverlayAnswerCache(false);
    overlay();
    const std::vector<Mark> fresh = marks();
    SetOverlayAnswerCache(true);
    overlay();
    EXPECT_EQ(marks(), fresh);
    overlay();
    EXPECT_EQ(marks(), fresh);
    EXPECT_EQ(fresh[0].Color, Settings().colEco_CanBeBuild);
    // The decision taken in region 0 refuses a second request there.
    ASSERT_TRUE(k->AddRgnDecisionAct(0, d->UID, game().Turn));
    k->UpdateOverallBalance();
    overlay();
    EXPECT_EQ(mark(0).Color, Settings().colEco_CanNotBeB);
    SetOverlayAnswerCache(false);
    overlay();
    const std::vector<Mark> after = marks();
    SetOverlayAnswerCache(true);
    overlay();
    EXPECT_EQ(marks(), after);
    // A new turn is a new key as well.
    ASSERT_TRUE(k->RemRgnDecisionAct(0, d->UID));
    ++game().Turn;
    overlay();
    EXPECT_EQ(mark(0), fresh[0]);
}

// Filter 1: the controller's colour, a label from zoom 80 on, nothing
// without a controller; a controller without a record of the region is
// logged once and ends the pass (the regions after it stay untinted).
TEST_F(RegionOverlay, MilitaryControlFilter) {
    const auto control = [&](int32_t r, int32_t f) {
        auto info = std::make_unique<TRegionInfos>();
        info->Faction = faction(f);
        info->Control = 80;
        rc(r).ControlList.push_back(std::move(info));
    };
    control(0, Keshan);
    control(5, Orvali);
    game().MapFilter = 1;
    Settings().ovlMaxFilterOpacity = 150;
    for (int32_t zoom : {79, 80}) {
        SCOPED_TRACE(zoom);
        view.Zoom = zoom;
        overlay();
        EXPECT_EQ(mark(0).Color, CapAlpha(faction(Keshan)->GetColor(), 150));
        EXPECT_EQ(mark(5).Color, CapAlpha(faction(Orvali)->GetColor(), 150));
        EXPECT_EQ(mark(1).Mode, 0);
        bool labelled = false;
        for (int32_t i = 0; i < things.Count(); ++i)
            for (int32_t k = 0; k < things.GetThing(i)->Slaves.Count(); ++k)
                labelled = labelled || things.GetThing(i)->Slaves.Get(k)->S[0] == "Region 0";
        EXPECT_EQ(labelled, zoom == 80);
    }
    control(3, Tamrik);  // Tamrik keeps no records
    for (int pass = 0; pass < 2; ++pass) overlay();
    EXPECT_EQ(mark(0).Mode, 1);
    EXPECT_EQ(mark(5).Mode, 0);
    int32_t lines = 0;
    for (const std::string& l : log.lines())
        if (l.find("Region reference not found") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// Filter 15: a region with a revolting faction and a risk is tinted in
// that faction's colour, its alpha raised by the risk, with the marker
// and its hint ("0.00" of the risk's hundredths).
TEST_F(RegionOverlay, RevoltRiskFilter) {
    game().ColonialModule = std::make_unique<TColonialModule>();
    game().ColonialModule->RevoltFaction.assign(RegionCount, -1);
    game().ColonialModule->RevoltRisk.assign(RegionCount, 0);
    game().ColonialModule->RevoltFaction[2] = Orvali;
    game().ColonialModule->RevoltRisk[2] = 205;
    game().ColonialModule->RevoltFaction[3] = Orvali;  // no risk: nothing
    game().MapFilter = 15;
    Settings().ToolTipDelay = 0;
    game().CurRegion = 2;
    game().MouseOverUID = RegionMarkerUIDs(game()).RevoltRisk;
    overlay();
    // 100 + round(205 x 25 / 100) = 151.
    EXPECT_EQ(mark(2), (Mark{1, CapAlpha(faction(Orvali)->GetColor(), 151), 0, "White32.bmp"}));
    EXPECT_EQ(mark(3).Mode, 0);
    ASSERT_EQ(shown("RevoltRisk").size(), 1u);
    EXPECT_EQ(shown("RevoltRisk")[0]->Y, 200 - 24);
    EXPECT_EQ(tooltip(), "strRevoltRisk|");
}

// What the filters leave open: filter 17 over a legitimate owner other
// than the player sets the second layer and clears the first (rather than
// keep an earlier frame's colour); filter 8 leaves a region of a weather
// area without weather this turn untinted.
TEST_F(RegionOverlay, OpenChoicesOfFilters17And8) {
    rc(0).LegitOwner = faction(Keshan);
    rc(1).LegitOwner = faction(Orvali);
    game().MapFilter = 17;
    overlay();
    EXPECT_EQ(mark(0), (Mark{1, CapAlpha(faction(Keshan)->GetColor(), 150), 0, NothingBitmap}));
    EXPECT_EQ(mark(1), (Mark{2, 0, CapAlpha(faction(Orvali)->GetColor(), 150), "stripes-1a.bmp"}));
    EXPECT_EQ(mark(2).Mode, 0);
    for (int32_t r : {3, 4}) RegionDefs().At(r)->WeatherArea = 0;
    game().Weather->RegionWeathers.Put(3, 2);
    game().Weather->RegionWeathers.Put(4, -1);
    game().MapFilter = 8;
    overlay();
    EXPECT_EQ(mark(3), (Mark{1, MakeColor(249, 244, 232, 175), 0, NothingBitmap}));
    EXPECT_EQ(mark(4).Mode, 0);
    EXPECT_EQ(mark(0).Mode, 0);
}

// Filters 12 to 14 over a colonial area of regions 1 to 3 whose capital
// is region 2: Keshan (the player) has a foothold in region 1, Orvali holds
// the capital with a colonial status; region 3 has no stake, region 0 lies
// outside the area.
TEST_F(RegionOverlay, ColonialFiltersAndTheCapital) {
    auto area = std::make_unique<TArea>();
    const int32_t areaUID = area->UID = Areas().Count();
    area->Name = "Reedmarch";
    area->Color = MakeColor(20, 140, 200, 255);
    for (int32_t r : {1, 2, 3}) area->Add(r);
    Areas().Add(std::move(area));
    orbtest::TempDir folder;
    folder.write("ColonialAreas.ini", std::to_string(areaUID) + "|2\r\n");
    game().ColonialModule = std::make_unique<TColonialModule>(&game(), folder.path());
    ASSERT_TRUE(game().ColonialModule->IsColonialCapital(2));
    TFaction* k = faction(Keshan);
    TFaction* o = faction(Orvali);
    const auto stake = [&](TFaction* f, int32_t region, int32_t pen, int32_t status) {
        TRegion* r = f->Regions.Fetch(region, true);
        r->ColonialPen = pen;
        r->ColStatus = status;
        game().RegionCmns->Update(region, TRegionCmns::UpdOther);
    };
    stake(k, 1, 40, 0);
    stake(o, 2, 60, 2);
    const uint32_t white0 = MakeColor(255, 255, 255, 0);
    const std::string capitalFlag = o->GetFactionPickHLImage();

    // 12: the top penetration's colour at twice its penetration, striped;
    // a region without stake has its first layer cleared.
    game().MapFilter = 12;
    overlay();
    EXPECT_EQ(mark(1), (Mark{2, CapAlpha(k->GetColor(), 80), white0, "stripes-1a.bmp"}));
    EXPECT_EQ(mark(3), (Mark{2, 0, white0, "stripes-1a.bmp"}));
    EXPECT_EQ(mark(0).Mode, 0);
    // The capital: held with a status, so a plain tint; Orvali's flag on it.
    EXPECT_EQ(mark(2).Mode, 1);
    EXPECT_EQ(mark(2).Color & 0x00FFFFFFu, o->GetColor() & 0x00FFFFFFu);
    ASSERT_EQ(shown(capitalFlag).size(), 1u);
    EXPECT_EQ(shown(capitalFlag)[0]->X, RegionDefs().At(2)->X);

    // The capital's alpha pulses between 150 and 200 over a period.
    int32_t low = 255, high = 0;
    for (int32_t f = 0; f < 25; ++f) {
        view.FrameCount = f;
        overlay();
        const int32_t a = int32_t(mark(2).Color >> 24);
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_GE(low, 150);
    EXPECT_LE(high, 200);
    EXPECT_GE(high - low, 40);

    // 13: the area's colour, alpha lowered to 200.
    game().MapFilter = 13;
    overlay();
    EXPECT_EQ(mark(1), (Mark{2, MakeColor(20, 140, 200, 200), white0, "stripes-1a.bmp"}));
    EXPECT_EQ(mark(0).Mode, 0);

    // 14: the player's sphere of influence by its band.
    Settings().colSOIFilterColorVLow = MakeColor(1, 0, 0, 100);
    Settings().colSOIFilterColorLow = MakeColor(2, 0, 0, 100);
    Settings().colSOIFilterColorAvg = MakeColor(3, 0, 0, 100);
    Settings().colSOIFilterColorAbAvg = MakeColor(4, 0, 0, 100);
    Settings().colSOIFilterColorHigh = MakeColor(5, 0, 0, 100);
    Settings().colSOIFilterColorVHigh = MakeColor(6, 0, 0, 100);
    game().MapFilter = 14;
    overlay();
    for (int32_t r : {1, 3}) {
        const int32_t v = k->GetSOIValue(r);
        const int32_t band = v <= -3 ? 1 : v <= -1 ? 2 : v == 0 ? 3 : v <= 2 ? 4 : v <= 4 ? 5 : 6;
        EXPECT_EQ(mark(r), (Mark{2, MakeColor(uint8_t(band), 0, 0, 100), white0, "stripes-1a.bmp"}))
            << r << " of sphere " << v;
    }
    EXPECT_EQ(mark(0).Mode, 0);
    game().ColonialModule.reset();
}

}  // namespace
