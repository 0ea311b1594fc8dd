// The detail window of the stack panel in its two layouts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "export/SelGroupWorld.h"
#include "export/UExportSelGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProcColours.h"
#include "game/UGameSim.h"
#include "shell/UMain.h"
#include "shell/UOrbComponentManager.h"

using namespace exporttest;
using namespace forcestest;
using namespace TGameSimExport;

namespace {

class SelGroupDetail : public SelGroupWorld {
protected:
    // Three element places 30 pixels apart; the window at (100, 200).
    // Points: 0 faction picture, 1 title, 2 name, 3 element offset, 5 to 8
    // leader ratings, 10 large-unit offset (list) or column step (table),
    // 11 large-unit picture (list) or leader row (table).
    TFrontEndDef& detail(int32_t nameWidth, int32_t large, int32_t titleBack = 0) {
        return screen("DETAILWIN", detailWinUID, 100, 200, {{0, 0}, {0, 30}, {0, 60}},
                      {{5, 5},
                       {10, 0},
                       {20, 2},
                       {4, 4},
                       {0, 0},
                       {60, 0},
                       {60, 10},
                       {60, 20},
                       {60, 30},
                       {0, 0},
                       {100, 7},
                       {40, -30}},
                      {nameWidth, large, 0, 0, 0, titleBack}, {"Detail_Large.png"});
    }
    TFrontEndDef& stackWindow(int32_t longestTitle) {
        return screen("STACKWIN", stackWinUID, 0, 400, {}, {}, {longestTitle});
    }
    TUnit* unit(std::initializer_list<int32_t> models) {
        TGroup* g = group(Keshan, 2, "Khan's Host");
        return unitOf(g, models);
    }
    std::vector<int32_t> uidsDrawn() {
        std::vector<int32_t> out;
        for (TGameElt* e : elements("{SubUnit}")) out.push_back(e->GetUID());
        return out;
    }
};

// Rows go to the window's element places; a unit with more elements than
// places shows as many as there are places (nothing over the first place),
// and says so once however many frames ask.
TEST_F(SelGroupDetail, RowsBeyondThePlacesDrawNothingInBothLayouts) {
    detail(200, 99);
    stackWindow(30);
    TUnit* u = unit({FieldCommander, LineInfantry, LineInfantry, LightHorse, LightHorse});
    for (bool table : {false, true}) {
        SCOPED_TRACE(table ? "table" : "list");
        log.clear();
        ThingState().LoggedLines.clear();
        for (int frame = 0; frame < 3; ++frame) {
            newFrame();
            EXPECT_TRUE(table ? ExportSelGroupTable(rig.frame, *u) : ExportSelGroup(rig.frame, *u));
            const std::vector<TGameElt*> rows = elements("{SubUnit}");
            ASSERT_EQ(rows.size(), 3u);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(rows[i]->GetUID(), u->Get(i)->UID);
                // Place i + the window + the element offset (4, 4).
                EXPECT_EQ(rows[i]->X, 104);
                EXPECT_EQ(rows[i]->Y, 204 + 30 * i);
                EXPECT_EQ(rows[i]->ElementType, "{SubUnit}");
                EXPECT_EQ(rows[i]->ParentUID, u->UID);
                EXPECT_EQ(rows[i]->SuperParentUID, u->FactionUID);
            }
        }
        EXPECT_EQ(count("has no place for row"), 1);
        EXPECT_EQ(count("TFrontEndElt.GetCooElt"), 0);
    }
}

// "Large" starts at exactly the parameter: the large picture shows and the
// rows move by the large offset; one element fewer is an ordinary unit.
TEST_F(SelGroupDetail, ALargeUnitStartsAtExactlyTheParameter) {
    stackWindow(30);
    TFrontEndDef& def = detail(200, 0);
    TUnit* u = unit({LineInfantry, LineInfantry, LightHorse});
    CreateOrbComponents();
    OrbComponents()->GUIArmyOutliner = std::make_unique<TGUIWindow>();
    Settings().inoArmyOutlinerDefined = true;
    GameStates().ToState(stMilitary);
    GameStates().OutState(stMainMenu);
    ASSERT_FALSE(GameStates().IsMainMenu());
    for (int32_t large : {3, 4}) {
        SCOPED_TRACE(large);
        def.Params[1] = large;
        newFrame();
        thing(detailWinUID)->Slaves.Clear();
        ExportSelGroup(rig.frame, *u);
        const bool isLarge = large == 3;
        const std::vector<std::string> onWindow = pictures(*thing(detailWinUID));
        EXPECT_EQ(std::count(onWindow.begin(), onWindow.end(), "Detail_Large.png"), isLarge);
        EXPECT_EQ(elements("{SubUnit}").at(0)->X, 104 + (isLarge ? 100 : 0));
        // The army outliner gives way to a large unit's window.
        EXPECT_EQ(GameStates().IsArmyOutliner(), !isLarge);
    }
    FreeOrbComponents();
}

// The table lays a large unit out by its combined-unit entries: the leader
// in its own row (and again where an entry lists it), one column per
// entry, and nothing of an element no entry lists.
TEST_F(SelGroupDetail, TheTableShowsALargeUnitByItsEntries) {
    detail(200, 3);
    stackWindow(30);
    Settings().inoEltsDisplayTableFormat = true;
    TUnit* u = unit({FieldCommander, LineInfantry, LineInfantry, LightHorse});
    const auto uid = [&](int i) { return std::to_string(u->Get(i)->UID); };
    u->CombiList = "First|" + std::to_string(KeshanUnitDef) + "||" + uid(0) + " " + uid(1) +
                   "&Second|" + std::to_string(KeshanUnitDef) + "||" + uid(2) + "&";
    ExportSelGroupTable(rig.frame, *u);
    const std::vector<TGameElt*> rows = elements("{SubUnit}");
    ASSERT_EQ(rows.size(), 4u);
    // The leader row at the window + point 1 + point 11.
    EXPECT_EQ(rows[0]->GetUID(), u->Get(0)->UID);
    EXPECT_EQ(rows[0]->X, 100 + 10 + 40);
    EXPECT_EQ(rows[0]->Y, 200 + 0 - 30);
    // Column 0: the leader again, then the first infantry.
    EXPECT_EQ(rows[1]->GetUID(), u->Get(0)->UID);
    EXPECT_EQ(rows[2]->GetUID(), u->Get(1)->UID);
    EXPECT_EQ(rows[2]->Y, 234);
    // Column 1 starts at row 0, one column step (100, 7) over.
    EXPECT_EQ(rows[3]->GetUID(), u->Get(2)->UID);
    EXPECT_EQ(rows[3]->X, 204);
    EXPECT_EQ(rows[3]->Y, 211);
    // A large unit has no title and no names.
    EXPECT_TRUE(ScreenRig::texts(*rows[2]).empty());

    // A command unit's title is its leader's title and model: drawn only
    // for an ordinary unit (a large one has no title).
    newFrame();
    thing(detailWinUID)->Slaves.Clear();
    TUnit* staff = unit({FieldCommander, LineInfantry});
    staff->GHQTag = "Great Tent";
    ExportSelGroupTable(rig.frame, *staff);
    EXPECT_EQ(ScreenRig::texts(*thing(detailWinUID)).at(0).Text, staff->GetHQTitle());
    EXPECT_NE(staff->GetHQTitle(), staff->GetName());

    // Without a leader there is no leader row.
    newFrame();
    TUnit* troops = unit({LineInfantry, LineInfantry, LightHorse});
    troops->CombiList =
        "Only|" + std::to_string(KeshanUnitDef) + "||" + std::to_string(troops->Get(2)->UID) + "&";
    ExportSelGroupTable(rig.frame, *troops);
    EXPECT_EQ(uidsDrawn(), std::vector<int32_t>{troops->Get(2)->UID});
}

// A name exactly as wide as the fitting width is abridged; one pixel more
// room keeps it whole. The title takes the unit's name up to the stack
// window's longest title, else its short name cut there with ".".
TEST_F(SelGroupDetail, NamesAndTitleAreAbridgedAtTheirLimits) {
    TUnit* u = unit({LineInfantry, LightHorse});
    u->Get(0)->SetName("Iron Guard");
    u->SetName("Tenth Line");
    u->ShortName = "Tenth";
    const int32_t width = GetTextWidth("Iron Guard", "6");
    TFrontEndDef& def = detail(0, 9);
    TFrontEndDef& stack = stackWindow(0);
    struct Case {
        int32_t nameWidth, longest;
        std::string name, title;
    };
    const Case cases[] = {
        {width, 10, FitTextToWidth("Iron Guard", "6", width), "Tenth Line"},
        {width + 1, 9, "Iron Guard", "Tenth."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nameWidth);
        def.Params[0] = c.nameWidth;
        stack.Params[0] = c.longest;
        newFrame();
        thing(detailWinUID)->Slaves.Clear();
        ExportSelGroup(rig.frame, *u);
        const std::vector<TextSeen> names = ScreenRig::texts(*elements("{SubUnit}").at(0));
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].Text, c.name);
        EXPECT_EQ(ScreenRig::texts(*thing(detailWinUID)).at(0).Text, c.title);
    }
    EXPECT_NE(FitTextToWidth("Iron Guard", "6", width), "Iron Guard");
}

// The hovered element's tooltip names its combination and unit; the hits
// gauge follows the element's hits.
TEST_F(SelGroupDetail, TheHoveredElementShowsItsTooltip) {
    detail(200, 99);
    stackWindow(30);
    TUnit* u = unit({LineInfantry, LineInfantry});
    u->SetName("Tenth Line");
    u->CombiList =
        "Old Fourth|" + std::to_string(KeshanUnitDef) + "||" + std::to_string(u->Get(1)->UID) + "&";
    u->Get(1)->Hits = 3;  // of 10: 30 %
    game().MouseOverUID = u->Get(1)->UID;
    ExportSelGroup(rig.frame, *u);
    EXPECT_EQ(elements("{SubUnit}").at(1)->GetBitmap(), "symbole jauge_4.bmp");
    EXPECT_TRUE(rig.frameShows(", Old Fourth, Tenth Line"));
    EXPECT_TRUE(rig.frameShows("strHits 3/10"));
    EXPECT_TRUE(rig.frameShows("strClickForDetails"));
}

// A failure inside the window is written at once, once while it repeats,
// and again after a clean frame; it never raises the main window's
// exception counter (whose climb would end in the terminate question).
TEST_F(SelGroupDetail, AFailureIsWrittenOnceAndLeavesTheExceptionCounter) {
    detail(200, 99);
    stackWindow(30);
    TUnit* u = unit({LineInfantry, LightHorse});
    const int32_t counter = TMain::ExceptionCount();
    const auto failing = [](int32_t, int32_t, TThingScreen&) -> bool {
        throw std::runtime_error("bad screen");
    };
    const auto working = ThingLookups().Screen;
    ThingLookups().Screen = failing;
    for (int frame = 0; frame < 5; ++frame) {
        newFrame();
        EXPECT_FALSE(ExportSelGroup(rig.frame, *u));
    }
    EXPECT_EQ(count("Exception caught, ExportStep:"), 1);
    EXPECT_TRUE(log.contains("bad screen"));
    ThingLookups().Screen = working;
    EXPECT_TRUE(ExportSelGroup(rig.frame, *u));
    ThingLookups().Screen = failing;
    ExportSelGroup(rig.frame, *u);
    EXPECT_EQ(count("Exception caught, ExportStep:"), 2);
    EXPECT_EQ(TMain::ExceptionCount(), counter);
    ThingLookups().Screen = working;
}

// A module without the detail window is told once, as an error (never the
// critical level that would end the game every frame); with the newer
// windows nothing is drawn.
TEST_F(SelGroupDetail, AMissingWindowIsReportedOnceAndNewWindowsDrawNothing) {
    TUnit* u = unit({LineInfantry});
    for (int frame = 0; frame < 3; ++frame) ExportSelGroup(rig.frame, *u);
    EXPECT_EQ(count("Detail window definition not found"), 1);
    EXPECT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("[Error    ]"), std::string::npos);

    detail(200, 99);
    Settings().inoUseNewWindowsCW = true;
    newFrame();
    EXPECT_FALSE(ExportSelGroup(rig.frame, *u));
    EXPECT_FALSE(ExportSelGroupTable(rig.frame, *u));
    EXPECT_EQ(rig.things.Count(), 0);
}

}  // namespace
