// The tooltip of the hovered region: its short forms, the lines each lever
// and filter add, the terrain block, and the step that keeps the lines
// until what they depend on changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "export/NamedPictures.h"
#include "export/UExportHoverKey.h"
#include "export/UExportMilitary.h"
#include "export/UExportRegionToolTip.h"
#include "export/UExportSteps.h"
#include "factionmods/UColonialModule.h"
#include "forces/ForcesWorld.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIBottomLeft.h"
#include "platform/Files.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/UArea.h"

using namespace forcestest;
using namespace TGameSimExport;

namespace {

constexpr int32_t ClearTerrain = 0, OpenSea = 1;
constexpr int32_t Land = 2, Sea = 5;

bool has(const std::vector<std::string>& lines, const std::string& piece) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(piece) != std::string::npos; });
}
int32_t countOf(const std::vector<std::string>& lines, const std::string& piece) {
    return static_cast<int32_t>(
        std::count_if(lines.begin(), lines.end(),
                      [&](const std::string& l) { return l.find(piece) != std::string::npos; }));
}

class RegionTip : public ForcesWorld {
protected:
    RegionTip() {
        CreateTerrainDefs(demo("GameData/Terrains"));
        for (int32_t r = 0; r < RegionCount; ++r)
            RegionDefs().At(r)->TerrainType = r == Sea ? OpenSea : ClearTerrain;
        // Every region in fair weather.
        for (int32_t r = 0; r < RegionCount; ++r) game().Weather->RegionWeathers.Add(0);
        player = faction(Keshan);
        game().PlayerFaction = player;
        player->Regions.FetchAll(RegionCount);
        GameStates().LeaveMainMenu();
        GameStates().EnterMilitary();
        log.clear();
    }
    TRegionCmn& common(int32_t r) { return *game().RegionCmns->Get(r); }
    std::vector<std::string> tip(int32_t r, TRegionTip expected = rtFull) {
        std::vector<std::string> lines;
        EXPECT_EQ(BuildRegionToolTip(game(), r, lines), expected);
        return lines;
    }
    TFaction* player = nullptr;
};

// The short forms: nothing, the debug lines alone, the drag line, and the
// four lines of a region out of play.
TEST_F(RegionTip, ShortFormsByRegionAndDrag) {
    struct Case {
        const char* what;
        bool unexplored, kind1, fullDebug, dragged, newWindows, outOfPlay;
        TRegionTip result;
        std::vector<std::string> lines;  // empty: not compared
    };
    const Case cases[] = {
        {"unexplored", true, false, false, false, false, false, rtNone, {}},
        {"unexplored, debug", true, false, true, false, false, false, rtLines, {"", "ID# 2"}},
        {"kind 1", false, true, true, false, false, false, rtNone, {}},
        {"dragged, old box", false, false, false, true, false, false, rtNone, {}},
        {"dragged, new windows", false, false, false, true, true, false, rtLines, {}},
        {"out of play",
         false,
         false,
         false,
         false,
         false,
         true,
         rtLines,
         {"Region 2", "strRegionNotPlayable", " ", ", "}},
        {"out of play, debug",
         false,
         false,
         true,
         false,
         false,
         true,
         rtLines,
         {"Region 2", "strRegionNotPlayable", " ", ", ", "", "ID# 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().rulExploration = 1;
        player->ResetExploration();
        if (c.unexplored) player->SetRegionUnexplored(Land);
        RegionDefs().At(Land)->Kind = c.kind1 ? 1 : 0;
        Settings().FullDebug = c.fullDebug;
        game().DraggedEltUID = c.dragged ? 4242 : -1;
        Settings().inoUseNewWindowsCW = c.newWindows;
        common(Land).BlockState = c.outOfPlay ? 2 : 0;
        const std::vector<std::string> lines = tip(Land, c.result);
        if (!c.lines.empty()) {
            EXPECT_EQ(lines, c.lines);
        }
        if (c.dragged && c.newWindows) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind("strOverRegion @color=", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find("Region 2"), std::string::npos);
        }
        if (c.result == rtNone) {
            EXPECT_TRUE(lines.empty());
        }
    }
}

// The relation of the title: none while the legal owner holds the region
// and is the player; against the owner when another holds it; against the
// player otherwise, naming the player.
TEST_F(RegionTip, TitleRelationOfTheLegalOwner) {
    Settings().rulSimpleLoyalty = true;  // relations by sides
    TFaction* orvali = faction(Orvali);
    TFaction* tamrik = faction(Tamrik);
    tamrik->Side = 1;
    TRegionCmn& rc = common(Land);
    rc.Owner = rc.LegitOwner = player;
    EXPECT_EQ(tip(Land)[0].find('\xA7'), std::string::npos);

    rc.Owner = tamrik;
    rc.LegitOwner = orvali;
    std::string title = tip(Land)[0];
    EXPECT_NE(title.find("\xA7strRelAtWarWith"), std::string::npos) << title;

    rc.Owner = rc.LegitOwner = orvali;
    title = tip(Land)[0];
    // Same side as the player: neutral, the value naming the player.
    EXPECT_NE(title.find("\xA7strRelNeutralWith"), std::string::npos) << title;
    // The owner's name follows the region's, the terrain and weather next.
    EXPECT_NE(title.find("Region 2, " + orvali->GetName() + "  (Open Plain, Fair)"),
              std::string::npos)
        << title;
}

TEST_F(RegionTip, VictoryPointLines) {
    TRegionCmn& rc = common(Land);
    for (bool prestige : {true, false}) {
        Settings().rulPrestige = prestige;
        rc.VP = 0;
        EXPECT_FALSE(has(tip(Land), "strPrestigeVal"));
        EXPECT_FALSE(has(tip(Land), "strVictoryPts"));
        rc.VP = 7;
        const std::vector<std::string> lines = tip(Land);
        if (prestige) {
            EXPECT_TRUE(has(lines, "strPrestigeVal: @7"));
        } else {
            EXPECT_TRUE(std::find(lines.begin(), lines.end(), "strVictoryPts") != lines.end());
        }
    }
}

// The control line takes "strDispOwner" at its end and "strAlsoHere" comes
// once, before the first other controlling faction; the non-simple loyalty
// line is there even when empty.
TEST_F(RegionTip, ControlAndLoyaltyLines) {
    game().LoyaltyRule = 1;
    Settings().rulSimpleLoyalty = false;
    TFaction* orvali = faction(Orvali);
    TFaction* tamrik = faction(Tamrik);
    orvali->Regions.Fetch(Land, true)->SetControl(60);
    tamrik->Regions.Fetch(Land, true)->SetControl(30);
    player->Regions.Fetch(Land, true)->SetControl(10);
    game().RegionCmns->Get(Land)->Update(TRegionCmns::UpdOther);
    std::vector<std::string> lines = tip(Land);
    const auto control = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("strControlBy ", 0) == 0;
    });
    ASSERT_NE(control, lines.end());
    EXPECT_NE(control->find(orvali->GetName()), std::string::npos);
    EXPECT_EQ(control->substr(control->size() - 12), "strDispOwner") << *control;
    EXPECT_EQ(countOf(lines, "strAlsoHere"), 1);
    ASSERT_LT(control + 3, lines.end());
    EXPECT_EQ(*(control + 1), "strAlsoHere");
    // The loyalty line sits before the areas, empty without loyalty.
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "") != lines.end());

    game().LoyaltyRule = 0;
    lines = tip(Land);
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "") == lines.end());
}

// Population, ethnic groups and colonial status: classes with people only,
// ethnic entries naming no group skipped.
TEST_F(RegionTip, PopulationAndEthnicLines) {
    GameDB().Ethnics = std::make_unique<TEthnics>(demo("GameData/Ethnics"));
    const int32_t ethnics = GameDB().Ethnics->Count();
    ASSERT_GT(ethnics, 0);
    Settings().rulSocialMode = 2;
    Settings().inoEnableMultiMode = true;
    GameStates().EnterSocial();
    TRegionCmn& rc = common(Land);
    rc.PopPeasants = 500;
    rc.PopUpper = 20;
    rc.EthnicShares.Add(0, 70);
    rc.EthnicShares.Add(-1, 5);
    rc.EthnicShares.Add(ethnics, 5);
    rc.EthnicShares.Add(300, 5);
    const std::vector<std::string> lines = tip(Land);
    EXPECT_TRUE(has(lines, "strPeasants: @500"));
    EXPECT_TRUE(has(lines, "strUpper: @20"));
    EXPECT_FALSE(has(lines, "strAristocrats"));
    EXPECT_TRUE(has(lines, "strTotalCountry: @" + std::to_string(rc.GetRuralPopulation())));
    EXPECT_TRUE(has(lines, GameDB().Ethnics->Get(0)->Name + ": @70%"));
    EXPECT_EQ(countOf(lines, ": @5%"), 0);
}

// A colonial area of two regions, its capital the sea's neighbour: the
// outposts of each faction, the player's sway without an outpost, and the
// strongest hold with the player's own.
TEST_F(RegionTip, ColonialLines) {
    auto area = std::make_unique<TArea>();
    area->UID = 0;
    area->Name = "Reedmarch";
    area->Add(Land);
    area->Add(3);
    Areas().Add(std::move(area));
    orbtest::TempDir folder;
    ASSERT_TRUE(plat::writeFile(folder / "ColonialAreas.ini", "0|3\r\n"));
    game().ColonialModule = std::make_unique<TColonialModule>(&game(), folder.path());
    ASSERT_NE(game().ColonialModule->GetAreaOfRegion(Land), nullptr);
    TFaction* orvali = faction(Orvali);
    orvali->Regions.Fetch(Land, true)->SetColonialPen(40);
    orvali->Regions.Fetch(Land, true)->SetColStatus(2);
    game().RegionCmns->Get(Land)->Update(TRegionCmns::UpdOther);
    Settings().inoEnableMultiMode = true;
    GameStates().EnterColonial();
    const std::vector<std::string> lines = tip(Land);
    EXPECT_TRUE(has(lines, "strColonialArea"));
    EXPECT_TRUE(has(lines, "strColonialPen"));
    EXPECT_TRUE(has(lines, "strSOIDesc"));
    // The player has no outpost: its own sway line.
    EXPECT_TRUE(has(lines, "strSOINoCPDesc"));
    EXPECT_TRUE(has(lines, "strColHighestStatus " + orvali->GetName()));
    EXPECT_TRUE(has(lines, "strColHighestStatusUs " + player->GetName()));
}

// Without a selected stack the ban of the region shows only in a game of
// at least 20 factions.
TEST_F(RegionTip, AccessBanWithoutAStackNeedsTwentyFactions) {
    common(Land).Owner = common(Land).LegitOwner = faction(Orvali);
    ASSERT_NE(player->GetRegionAccessBan(Land, false, false), 0);
    TFactions& factions = *game().Factions;
    while (factions.Count() < 19) {
        auto f = TFaction::Create(&factions, Rebels);
        f->SetUID(factions.Count());
        factions.Add(std::move(f));
    }
    EXPECT_FALSE(has(tip(Land), "strImpBlockState"));
    auto f = TFaction::Create(&factions, Rebels);
    f->SetUID(factions.Count());
    factions.Add(std::move(f));
    EXPECT_TRUE(has(tip(Land), "strImpBlockState"));
}

TEST_F(RegionTip, NoRecordIsMadeByHovering) {
    TFaction* orvali = faction(Orvali);
    game().PlayerFaction = orvali;
    ASSERT_EQ(orvali->Regions.Find(Land), nullptr);
    for (bool military : {true, false}) {
        if (!military) GameStates().EnterEconomy();
        tip(Land);
        tip(Sea);
    }
    EXPECT_EQ(orvali->Regions.Find(Land), nullptr);
    EXPECT_EQ(orvali->Regions.Find(Sea), nullptr);
}

TEST_F(RegionTip, AllyRequestLineHasNoBlankBeforeTheFigures) {
    const TFaction& orvali = *faction(Orvali);
    // A neutral interest and no request: no line.
    EXPECT_EQ(AllyRequestLine(*player, orvali, Land), "");
    player->AIGuide.AddAllyRequest(Orvali, Land, 3);
    EXPECT_EQ(AllyRequestLine(*player, orvali, Land), "Allied AI Interest (Current/+Request)100/3");
}

// The terrain block under the region's weather: "strDay" up to one day,
// and a region without weather at 3000.
TEST_F(RegionTip, TerrainBlock) {
    std::vector<std::string> lines;
    GetRegionTerrainInfos(lines, Land);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "strStandardMoveCost");
    // Open Plain in fair weather: light foot 2 days.
    EXPECT_EQ(lines[1], "strPassNimble 2 strDays");
    EXPECT_EQ(lines[7], "strRegularType O: @100% - D: @100%");
    EXPECT_EQ(lines[11], "strMaxRange @7 - strRangeMod @0");
    EXPECT_EQ(lines[14], "strFrontLineElt O: @250 - D: @250");

    // A day cost of 0 reads as one day.
    TerrainDefs().Get(ClearTerrain)->DayCosts[0][1] = 0;
    lines.clear();
    GetRegionTerrainInfos(lines, Land);
    EXPECT_EQ(lines[1], "strPassNimble 1 strDay");

    game().Weather->RegionWeathers.Put(Land, -1);
    lines.clear();
    GetRegionTerrainInfos(lines, Land);
    EXPECT_EQ(lines[1], "strPassNimble 3000 strDays");
    EXPECT_EQ(lines[7], "strRegularType O: @3000% - D: @3000%");
    EXPECT_NE(tip(Land)[0].find(", strUnknown)"), std::string::npos);
    EXPECT_TRUE(log.problems().empty());
}

TEST(RegionTipFrontage, CountsOfAQuota) {
    struct Case {
        int32_t quota, offCost;
        bool offensive;
        double average;
        int32_t count;
    } const cases[] = {
        {230, 100, false, 2.0, 115}, {230, 150, true, 2.0, 172},  // 345 / 2: halves to even
        {0, 100, false, 4.0, 0},   // the quota raised to 1, a quarter rounds to 0
        {3, 100, false, 2.0, 2},   // 1.5 rounds to 2
        {230, 100, true, 0.0, 0},  // no element of the kind
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrontageCount(c.quota, c.offCost, c.offensive, c.average), c.count)
            << c.quota << " " << c.offCost << " " << c.average;
}

// The step: the lines reach the tooltip while the mouse is over the map
// itself, and they are built again whenever an input of the key changes
// (and only then).
class RegionTipStep : public RegionTip, public exporttest::NamedPictures {
protected:
    RegionTipStep() {
        Settings().ToolTipDelay = 0;
        ThingState().CheckSuspended = true;
        game().CurRegion = Land;
        game().MouseOverUID = MainMapScreenUID;
    }
    TRenderInfos view;
    TListThings things{"frame"};
    TExportFrame frame{game(), view, things};
    bool shows(const std::string& piece) {
        things.Clear();
        ExportRegionToolTip(frame);
        for (int i = 0; i < things.Count(); ++i) {
            const TThing& t = *things.GetThing(i);
            for (int j = 0; j < t.Slaves.Count(); ++j) {
                const TSlaveThing& s = *t.Slaves.Get(j);
                if (s.Kind() == TSlaveKind::Text && s.S[0].find(piece) != std::string::npos)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(RegionTipStep, ShownOverTheMapOnly) {
    EXPECT_TRUE(shows("Region 2"));
    game().MouseOverUID = 12;
    EXPECT_FALSE(shows("Region 2"));
    game().MouseOverUID = MainMapScreenUID;
    GameStates().OutState(stMilitary);
    EXPECT_FALSE(shows("Region 2"));
}

// A stack standing in the region under the mouse: while the pointer is on
// its counter the frame's tooltip is the stack's hint, the military step
// and the region's step running in the driver's order; on the bare map it
// is the region's.
TEST_F(RegionTipStep, AStackUnderThePointerShowsItsHintInPlaceOfTheRegions) {
    Settings().FoWActivated = false;
    view.Zoom = 100;
    TGroup* own = group(Keshan, Land, "Khan's Host");
    unitOf(own, {FieldCommander, LineInfantry});
    own->StartX = own->EndX = 100;
    own->StartY = own->EndY = 100;
    game().VisibleRegions = {Land};
    const auto frameTip = [&](int32_t picked) {
        game().MouseOverUID = picked;
        things.Clear();
        ExportMilitary(frame);
        ExportRegionToolTip(frame);
        return things.Marks;
    };
    const auto names = [](const TFrameMarks& m, const std::string& text) {
        return std::any_of(m.ToolTipLines.begin(), m.ToolTipLines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    TFrameMarks m = frameTip(own->UID);
    ASSERT_TRUE(m.ToolTip);
    EXPECT_EQ(m.ToolTipPicked, own->UID);
    EXPECT_TRUE(names(m, "Khan's Host"));
    EXPECT_FALSE(names(m, "strGeoArea")) << "the region's lines";
    m = frameTip(MainMapScreenUID);
    ASSERT_TRUE(m.ToolTip);
    EXPECT_FALSE(names(m, "Khan's Host"));
    EXPECT_TRUE(names(m, "strGeoArea"));
}

TEST_F(RegionTipStep, TheLinesFollowEveryInputOfTheKey) {
    TRegionCmn& rc = common(Land);
    EXPECT_FALSE(shows("strPillaged"));
    // A change the key does not see keeps the lines as they were built.
    rc.Forage = 1;
    EXPECT_FALSE(shows("strPillaged"));
    struct Input {
        const char* what;
        void (*change)(TGameSim&);
    } const inputs[] = {
        {"filter", [](TGameSim& s) { s.MapFilter = 2; }},
        {"turn", [](TGameSim& s) { ++s.Turn; }},
        {"region", [](TGameSim& s) { s.CurRegion = 3; }},
        {"picked thing", [](TGameSim& s) { s.MouseOverUID = -5; }},
        {"dragged thing", [](TGameSim& s) { s.DraggedEltUID = 77; }},
        {"lever", [](TGameSim&) { GameStates().EnterMilitary(); }},
        {"recruitment checks", [](TGameSim&) { TFaction::ClearBuildTestCaches(); }},
        {"setting", [](TGameSim&) { Settings().rulPrestige = true; }},
        {"player", [](TGameSim& s) { s.PlayerFaction = s.Factions->Get(Orvali); }},
        {"selected stack",
         [](TGameSim& s) { s.SelGroup = s.Factions->Get(Keshan)->CreateGroup(3, -2, "Sel"); }},
    };
    bool built = false;  // whether the lines shown were built with the pillage
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.what);
        TGameSim& s = game();
        const auto baseline = [&] {
            s.MapFilter = 0;
            s.CurRegion = Land;
            s.MouseOverUID = MainMapScreenUID;
            s.DraggedEltUID = -1;
            s.SelGroup = nullptr;
            s.PlayerFaction = player;
            Settings().rulPrestige = false;
            if (GameStates().IsMilitarySubState()) GameStates().EnterMilitary();
        };
        baseline();
        rc.Forage = built ? 0 : 1;
        EXPECT_EQ(shows("strPillaged"), built);
        input.change(s);
        shows("");
        baseline();
        built = !built;
        EXPECT_EQ(shows("strPillaged"), built);
    }
}

// With the new windows the full tooltip tells the bottom-left panel the
// region; without the panel the step goes on.
TEST_F(RegionTipStep, TheBottomLeftPanelFollowsTheRegion) {
    Settings().inoUseNewWindowsCW = true;
    CreateOrbComponents();
    // Rich lines: the old box draws their figures apart.
    EXPECT_TRUE(shows("Region "));
    OrbComponents()->GUIBottomLeft = std::make_unique<TGUIBottomLeft>();
    auto* panel = static_cast<TGUIBottomLeft*>(OrbComponents()->GUIBottomLeft.get());
    panel->Init();
    shows("");
    EXPECT_EQ(panel->Region, Land);
    game().CurRegion = 3;
    shows("");
    EXPECT_EQ(panel->Region, 3);
    EXPECT_EQ(panel->PreviousRegion, Land);
    FreeOrbComponents();
}

}  // namespace
