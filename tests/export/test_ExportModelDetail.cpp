// The model detail step: the element sheet on "MODELDETAIL" (style 0) and
// the hand-over to the model detail window (styles 1 to 3).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/SelGroupWorld.h"
#include "export/UExportModelDetail.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "shell/UOrbComponentManager.h"

using namespace exporttest;
using namespace forcestest;
using namespace TGameSimExport;

namespace {

class ModelDetail : public SelGroupWorld {
protected:
    TFrontEndDef* def = nullptr;
    TUnit* unit = nullptr;

    ModelDetail() {
        Settings().inoModelDetailsStyle = 0;
        unit = unitOf(group(Keshan, 2, "Khan's Host"), {FieldCommander, LineInfantry});
        GameStates().SetModelDetail(true);
    }
    // The sheet at (300, 100): point i at (0, 20 i); place i at (10 i, 0).
    // Params: 0 value gap, 1 experience step, 2 hit gap, 3 experience
    // marks, 4 hits per row, 6 ability step, 7 most abilities.
    void sheet(int32_t hitsPerRow) {
        std::vector<std::pair<int32_t, int32_t>> points, places;
        for (int32_t i = 0; i < 14; ++i) points.push_back({0, 20 * i});
        for (int32_t i = 0; i < 10; ++i) places.push_back({10 * i, 0});
        def = &screen("MODELDETAIL", modelDetailUID, 300, 100, places, points,
                      {5, 12, 10, 4, hitsPerRow, 0, 20, 8},
                      {"XP_On.png", "XP_Off.png", "Hit_On.png", "Hit_Off.png", "Ldr_Mark.png"});
    }
    void frame(TSubUnit* element) {
        thing(modelDetailUID)->Slaves.Clear();
        newFrame();
        ExportUnitDetail(rig.frame, element);
    }
    // The hit pictures on the sheet, with their offsets from place 2.
    std::vector<std::string> hitRows() {
        std::vector<std::string> out;
        const TThing& t = *thing(modelDetailUID);
        for (int i = 0; i < t.Slaves.Count(); ++i) {
            const TSlaveThing& s = *t.Slaves.Get(i);
            if (s.Name == "Hit_On.png" || s.Name == "Hit_Off.png")
                out.push_back(std::string(s.Name == "Hit_On.png" ? "+" : "-") + "@" +
                              std::to_string((s.X - 20) / 10) + "," + std::to_string(s.Y / 10));
        }
        return out;
    }
    std::vector<std::string> sheetTexts() {
        std::vector<std::string> out;
        for (const TextSeen& t : ScreenRig::texts(*thing(modelDetailUID))) out.push_back(t.Text);
        for (int i = 0; i < rig.things.Count(); ++i)
            for (const TextSeen& t : ScreenRig::texts(*rig.things.GetThing(i)))
                out.push_back(t.Text);
        return out;
    }
    bool shows(const std::string& text) {
        for (const std::string& t : sheetTexts())
            if (t == text) return true;
        return false;
    }
};

// Hits wrap after Param 4 pictures counted over both kinds; a Param 4
// below 1 keeps one row.
TEST_F(ModelDetail, HitsWrapAtTheirRowLength) {
    TSubUnit* infantry = unit->Get(1);
    infantry->Hits = 7;  // of 10
    struct Case {
        int32_t perRow;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {5,
         {"+@0,0", "+@1,0", "+@2,0", "+@3,0", "+@4,0", "+@0,1", "+@1,1", "-@2,1", "-@3,1",
          "-@4,1"}},
        {0,
         {"+@0,0", "+@1,0", "+@2,0", "+@3,0", "+@4,0", "+@5,0", "+@6,0", "-@7,0", "-@8,0",
          "-@9,0"}},
    };
    sheet(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perRow);
        def->Params[4] = c.perRow;
        frame(infantry);
        EXPECT_EQ(hitRows(), c.hits);
    }
}

// A leader whose model has several hits is titled as any element (its
// place in the unit) but keeps the leader's line and ratings.
TEST_F(ModelDetail, ALeaderOfAMultiHitModelIsTitledAsAnElement) {
    sheet(5);
    TModel* model = Models().Get(FieldCommander);
    model->Hits = 3;
    TSubUnit* leader = unit->Get(0);
    frame(leader);
    EXPECT_TRUE(shows(leader->GetName() + " 1/2"));
    EXPECT_TRUE(shows("strCmdRatings"));
    EXPECT_TRUE(shows("strStrategic"));
    bool leaderLine = false;
    for (const std::string& t : sheetTexts())
        leaderLine = leaderLine || t.rfind("strIsLandLdr  (strSeniority", 0) == 0 ||
                     t.rfind("strLandAndNav  (strSeniority", 0) == 0;
    EXPECT_TRUE(leaderLine);
    // The sheet's UIDs are not bound here: the portrait and marks are drawn
    // without one rather than with a wrong one.
    const TThing& t = *thing(modelDetailUID);
    int pictures = 0;
    for (int i = 0; i < t.Slaves.Count(); ++i)
        if (t.Slaves.Get(i)->Name == "XP_On.png" || t.Slaves.Get(i)->Name == "XP_Off.png") {
            ++pictures;
            EXPECT_EQ(t.Slaves.Get(i)->UID, -1);
            EXPECT_FALSE(t.Slaves.Get(i)->Clickable);
        }
    EXPECT_EQ(pictures, 4);
}

// A weight of -999 reads as not transportable; without the cohesion rule
// the damages have no cohesion part and the cohesion line is gone.
TEST_F(ModelDetail, WeightAndTheCohesionRule) {
    sheet(5);
    TSubUnit* infantry = unit->Get(1);
    Models().Get(LineInfantry)->Weight = -999;
    Settings().rulCohesion = true;
    frame(infantry);
    EXPECT_TRUE(shows("strNotTransportable"));
    EXPECT_TRUE(shows("strCohesionDetail"));
    const std::string damage = std::to_string(infantry->DmgDone(-3));
    EXPECT_TRUE(shows(damage + "/" + std::to_string(infantry->CohDone(-3))));
    Settings().rulCohesion = false;
    frame(infantry);
    EXPECT_FALSE(shows("strCohesionDetail"));
    EXPECT_TRUE(shows(damage));
}

// Without an element the sheet closes; a missing screen is told once, as
// an error.
TEST_F(ModelDetail, TheSheetClosesWithoutAnElementAndAMissingScreenIsToldOnce) {
    for (int f = 0; f < 3; ++f) ExportUnitDetail(rig.frame, unit->Get(1));
    EXPECT_EQ(count("seeking Model Detail"), 1);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("[Error    ]"), std::string::npos);
    ExportUnitDetail(rig.frame, nullptr);
    EXPECT_FALSE(GameStates().IsModelDetail());
}

// Styles 1 to 3 hand the element or model to the window once while it is
// shown, advancing its slide twice a frame while it is open (the element's
// step, then the model's); style 0 hands over no model; without the window
// nothing is handed over.
TEST_F(ModelDetail, TheWindowIsFilledOnlyWhenWhatItShowsChanges) {
    CreateOrbComponents();
    TGUIWindow* window = nullptr;
    // A fresh window double in the registry's field.
    const auto fresh = [&] {
        OrbComponents()->GUIModelDetail = std::make_unique<TGUIWindow>();
        window = OrbComponents()->GUIModelDetail.get();
        return window;
    };
    struct Case {
        int32_t style;
        int32_t elementShows, comboUpdates;
    };
    for (const Case& c : {Case{1, 2, 0}, Case{3, 0, 2}}) {
        SCOPED_TRACE(c.style);
        Settings().inoModelDetailsStyle = c.style;
        TGUIWindow& w = *fresh();
        GameStates().SetModelDetail(true);
        game().SetSelSubUnit(unit->Get(0));
        for (int f = 0; f < 3; ++f) ExportModelDetailStep(rig.frame);
        game().SetSelSubUnit(unit->Get(1));
        ExportModelDetailStep(rig.frame);
        EXPECT_EQ(w.ElementShows, c.elementShows);
        EXPECT_EQ(w.ComboUpdates, c.comboUpdates);
        EXPECT_EQ(w.Slides, 8);
        EXPECT_EQ(w.DetailElementUID, unit->Get(1)->UID);
    }
    // A model: once, then not again while shown.
    Settings().inoModelDetailsStyle = 2;
    game().SetSelSubUnit(nullptr);
    game().SelModel = Models().Get(LineInfantry);
    TGUIWindow& w = *fresh();
    for (int f = 0; f < 2; ++f) ExportModelDetailStep(rig.frame);
    EXPECT_EQ(w.ModelShows, 1);
    // Style 0 hands no model over.
    Settings().inoModelDetailsStyle = 0;
    ExportModelDetail(rig.frame, Models().Get(LightHorse));
    EXPECT_EQ(w.ModelShows, 1);
    // Nothing selected: the window is closed.
    Settings().inoModelDetailsStyle = 1;
    game().SelModel = nullptr;
    ExportModelDetailStep(rig.frame);
    EXPECT_FALSE(GameStates().IsModelDetail());
    EXPECT_FALSE(w.Filled);
    // Without the window nothing is handed over (and nothing fails).
    OrbComponents()->GUIModelDetail.reset();
    GameStates().SetModelDetail(true);
    game().SetSelSubUnit(unit->Get(0));
    ExportModelDetailStep(rig.frame);
    FreeOrbComponents();
}

}  // namespace
