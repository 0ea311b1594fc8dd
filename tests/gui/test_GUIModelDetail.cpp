// The model detail on the demo's two forms: the tabbed form (style 3) for
// elements and models, its tabs, its line pairs and its abilities; the
// older sheet (styles 1 and 2) through its data-set slots, with the slide;
// and the view export's driving: filled only when what it shows changes or
// after it was closed, a failing fill logged once and not retried.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "StackPanelWorld.h"
#include "export/UExportModelDetail.h"
#include "export/UExportSteps.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "gui/UGUIModelDetail.h"
#include "gui/UGUIWindows.h"
#include "platform/Dialogs.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbRadioGroup.h"

namespace {

using forcestest::FieldCommander;
using forcestest::LightHorse;
using forcestest::LineInfantry;
using forcestest::MerchantTransport;

// Drives the model detail window without a running program: a test changes a model, an element or
// a setting, makes the window fill, and reads the result back as text. A fill comes either from a
// direct call of the window's update methods or from frame(), which runs the export step and lets
// it decide. The window is made on first use and then kept for the rest of the test, so its tab,
// slide and fill marks carry over between calls. The tabbed form is read through caption() and
// line(), the older sheet mostly through slot(), which looks into the data set. Models are shared
// objects, so a change to one has to be made before the fill that is to show it.
class ModelDetailWindow : public guitest::StackPanelWorld {
protected:
    // The style has to be set before the window is made, because the window takes its form from
    // it. The log is cleared last, so that the counts in a test start after the world's own
    // set-up.
    explicit ModelDetailWindow(int32_t style = 3) {
        Settings().inoModelDetailsStyle = style;
        Settings().inoUseNewWindowsCW = true;
        GameStates().SetModelDetail(true);
        log.clear();
    }

    // Makes the window in the component manager's slot, where the rest of the program looks for
    // it. The cast is unchecked and relies on the slot holding nothing but this class.
    TGUIModelDetail& window() {
        if (!windows->GUIModelDetail) windows->GUIModelDetail = std::make_unique<TGUIModelDetail>();
        return static_cast<TGUIModelDetail&>(*windows->GUIModelDetail);
    }
    // The view export's step, as a frame runs it.
    void frame() {
        TListThings things("frame");
        TExportFrame f{game(), view, things};
        TGameSimExport::ExportModelDetailStep(f);
    }
    static std::string caption(const std::string& control) {
        return label("GUIModelDetail." + control).GetCaption();
    }
    // Joins header and value with "=", so one comparison covers the pair. A blanked pair holds a
    // single space in each label and reads " = ", while a header with an empty value ends in "=".
    static std::string line(int32_t n) {
        return caption("lbHeader" + std::to_string(n)) + "=" +
               caption("lbData" + std::to_string(n));
    }
    static std::string slot(int32_t n) { return DataSet().Get(n); }
    // The id must exist, as the result of Get is dereferenced unchecked. The reference is to the
    // shared model itself, not to a copy.
    static TModel& model(int32_t uid) { return *Models().Get(uid); }
    // An element of the model in a fresh Keshan unit, with company.
    TSubUnit* element(int32_t modelUID, int32_t others = 1) {
        TGroup* g = group(forcestest::Keshan, 3, "Detail");
        // Both lists are named variables so that their arrays live until unitOf has read them.
        std::initializer_list<int32_t> two = {modelUID, LineInfantry};
        std::initializer_list<int32_t> one = {modelUID};
        TUnit* u = unitOf(g, others > 0 ? two : one);
        // The wanted model stands first in either list, so its element is at index 0.
        return u->Get(0);
    }
};

// The same fixture with style 2, which makes the window use the form ModelDetail and the numbered
// data-set slots.
class ModelDetailSheet : public ModelDetailWindow {
protected:
    ModelDetailSheet() : ModelDetailWindow(2) {}
};

// Makes the window by its registered class name instead of through window(), so the registration
// is tested together with the choice of form.
TEST_F(ModelDetailWindow, RegisteredAndShowsTheFormOfItsStyle) {
    RegisterGUIWindows();
    const TWindowConstructor* ctor = FindWindowClass("TGUIModelDetail");
    ASSERT_TRUE(ctor);
    auto made = (*ctor)();
    // The cast gives null when the name is registered for another class, and the assert then ends
    // the test before w is used.
    auto* w = dynamic_cast<TGUIModelDetail*>(made.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Form, &form("GUIModelDetail"));
    // The sheet shares the state: it is hidden with its widgets.
    EXPECT_FALSE(form("ModelDetail").Visible);
    EXPECT_FALSE(label("ModelDetail.UnitTitle").Visible);
    EXPECT_TRUE(form("GUIModelDetail").Visible);
    auto& tabs = widget<TOrbRadioGroup>("GUIModelDetail.rgDataTab");
    // Item 3 is the last of the four tabs; asserting it first ends the test before a missing
    // button is dereferenced.
    ASSERT_TRUE(tabs.GetItemButton(3));
    EXPECT_EQ(tabs.GetItemButton(0)->GetCaption(), "@image=MD_TabIcons_Generalities.png@Overview");
    EXPECT_EQ(tabs.GetItemButton(3)->GetCaption(), "@image=MD_TabIcons_Miscellaneous.png@Various");
    EXPECT_EQ(tabs.LabelGap, 0);
    EXPECT_EQ(log.count("is missing"), 0);
}

// Without an element there is no damage, supply or experience to read, so the model is shown at
// its full values and with a blank experience picture.
TEST_F(ModelDetailWindow, AModelShowsFullValuesAndNoExperience) {
    window().UpdateDetailViewCombo(nullptr, &model(LineInfantry));
    EXPECT_EQ(caption("lbName"), "Line Infantry");
    EXPECT_EQ(caption("lbTitle"), FamilyToText(23));
    EXPECT_EQ(image("GUIModelDetail.imgExp1").ImageName, "blank.png");
    EXPECT_EQ(caption("lbHits"), Localize("strGUIMDL_Hits") + " 10");
    EXPECT_EQ(line(3), Localize("strGUIMDL_SupplyLevel") + "=Full");
    EXPECT_EQ(line(4), Localize("strGUIMDL_AmmoLevel") + "=Plentiful");
    EXPECT_EQ(line(5), Localize("strGUIMDL_Health") + "=Full");
    // The model has 10 hits and shows 1000 men, thus 100 men a hit. The sheet test below raises
    // the hits to 15 and expects 1500.
    EXPECT_EQ(caption("lbTOE"), "@image=Soldier_Silhouette.png@ 1000 " + Localize("strMen") + " ");
    // Lines past the tab's are blank.
    EXPECT_EQ(line(7), " = ");
    EXPECT_EQ(label("GUIModelDetail.lbData15").GetCaption(), " ");
}

// Changes the same leader model step by step, each change staying in force for the next fill:
// first a custom name, then the naval flag, then more hits.
TEST_F(ModelDetailWindow, LeadersTitlesAndTheirOverview) {
    TModel& leader = model(FieldCommander);
    // The kind is appended with its own leading space, so it follows a title directly.
    const std::string landLeader = " [" + Localize("strIsLandLdr") + "]";
    // A one-hit land leader: its title and kind, also without element.
    window().UpdateDetailViewCombo(nullptr, &leader);
    EXPECT_EQ(caption("lbName"), "Field Commander");
    EXPECT_EQ(caption("lbTitle"), leader.Title + landLeader);
    EXPECT_EQ(caption("lbTOE"), " ");
    EXPECT_EQ(line(0), Localize("strSeniority") + "=10");
    EXPECT_EQ(line(2), Localize("strStrategic") + "=3");
    EXPECT_EQ(line(3), " = ");
    EXPECT_EQ(line(6), Localize("strDefensive") + "=2");
    leader.CustomNames.Add(0, "the Grey");
    window().UpdateDetailViewCombo(nullptr, &leader);
    // A custom name takes the place of the model's title and is not added to it. It brings its own
    // leading space and quotes.
    EXPECT_EQ(caption("lbTitle"), " 'the Grey'" + landLeader);
    leader.NavalLeader = true;
    window().UpdateDetailViewCombo(nullptr, &leader);
    EXPECT_EQ(caption("lbTitle"), " 'the Grey' [" + Localize("strLandAndNav") + "]");
    // More than one hit: named as any model, yet a leader's equipment line
    // and overview.
    leader.Hits = 3;
    window().UpdateDetailViewCombo(nullptr, &leader);
    EXPECT_EQ(caption("lbTitle"), FamilyToText(0));
    EXPECT_EQ(caption("lbTOE"), " ");
    EXPECT_EQ(line(0), Localize("strSeniority") + "=10");
}

// With language 0 the element's own name leads and the model's name goes to the title. With 4 and
// 6 the model's name leads and the title keeps a single space in its place.
TEST_F(ModelDetailWindow, ElementNameLinesByLanguage) {
    TSubUnit* e = element(LightHorse);
    e->SetName("Swift Riders");
    for (int32_t language : {0, 4, 6}) {
        SCOPED_TRACE(language);
        Settings().Language = language;
        window().UpdateDetailViewCombo(e, nullptr);
        const bool native = language == 0;
        // The brackets around the choice are needed, since + binds tighter than ?: and the suffix
        // would otherwise join the second name alone.
        EXPECT_EQ(caption("lbName"),
                  (native ? "Swift Riders" : "Light Horse") + std::string(" 1/2"));
        EXPECT_EQ(caption("lbTitle"),
                  (native ? "Light Horse" : " ") + std::string(", ") + FamilyToText(52));
    }
}

// The order of the two silhouettes in the equipment line depends on the game's year, which is
// worked out from the first year and the turn.
TEST_F(ModelDetailWindow, GunsFollowHorsesUntil1900) {
    TModel& m = model(LightHorse);
    m.GunsPerHit = 2;
    TSubUnit* e = element(LightHorse);
    Settings().YearFirstTurn = 1899;
    // With twelve turns to a year counted from 1899, turn 12 is still in 1899 and turn 13 is the
    // first of 1900. The cases therefore lie on both sides of the change.
    struct Case {
        int32_t turn;
        std::string first, second;
    } cases[] = {{1, "Horse", "Gun"}, {12, "Horse", "Gun"}, {13, "Gun", "Horse"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        game().Turn = c.turn;
        window().UpdateDetailViewCombo(e, nullptr);
        const std::string toe = caption("lbTOE");
        // The place of each picture's name within the caption tells which comes first.
        EXPECT_LT(toe.find(c.first + "_Silhouette"), toe.find(c.second + "_Silhouette")) << toe;
        // Two guns a hit and 16 guns shown mean 8 hits, none of them lost, hence the same figure
        // on both sides of the slash.
        EXPECT_NE(toe.find("@ 16/16 " + Localize("strGuns") + " "), std::string::npos) << toe;
    }
}

TEST_F(ModelDetailWindow, TabsWeightAndUncheckedIndexes) {
    TModel& m = model(forcestest::BaggageTrain);
    // This weight stands for a model that cannot be transported: the weight line must show a text
    // and not the number.
    m.Weight = -999;
    m.TechUpg = 999;
    TSubUnit* e = element(forcestest::BaggageTrain);
    TGUIModelDetail& w = window();
    w.UpdateDetailViewCombo(e, nullptr);
    // The radio group's click refills the same element with its tab.
    w.DetailElementUID = e->UID;
    game().SetSelSubUnit(e);
    auto& tabs = widget<TOrbRadioGroup>("GUIModelDetail.rgDataTab");
    ASSERT_TRUE(tabs.OnClick);
    // The index is set before the handler is called, because the handler takes the new tab from
    // the group.
    tabs.ItemIndex = 2;
    tabs.OnClick(tabs);
    EXPECT_EQ(w.CurrentTab, 2);
    EXPECT_EQ(line(7), Localize("strWeight") + "=" + Localize("strNotTransportable"));
    EXPECT_EQ(image("GUIModelDetail.imgData7").HintTitle, Localize("strGUIMDL_WeightHint"));
    EXPECT_EQ(calls("Sound $sndTick"), 1);
    // The combat tab: the demo world has no terrain list, so the frontage
    // lines stay empty, logged once.
    tabs.ItemIndex = 1;
    tabs.OnClick(tabs);
    // The number of lines after the first fill is kept and compared after a second fill of the
    // same tab. An error logged again at each fill would raise it.
    const int logged = log.count("Terrain out of range:");
    EXPECT_GT(logged, 0);
    tabs.OnClick(tabs);
    // Header present and value empty: the line belongs to the tab, but its terrain could not be
    // looked up. A line past the tab's would read " = ".
    EXPECT_EQ(line(9), Localize("strGUIMDL_FrontageOpen") + "=");
    EXPECT_EQ(log.count("Terrain out of range:"), logged);
    // Various: an upgrade naming no model.
    tabs.ItemIndex = 3;
    tabs.OnClick(tabs);
    bool upgrade = false;
    // Searches the sixteen pairs, so the test does not depend on the place the upgrade line has
    // among the others.
    for (int32_t n = 0; n < 16; ++n) upgrade |= line(n) == Localize("strGUIMDL_UpgradeTo") + "=";
    EXPECT_TRUE(upgrade);
    EXPECT_EQ(log.count("TechUpg names no model:"), 1);
}

// Gives the model two abilities more than the form shows. The fourteenth must still be filled, the
// fifteenth must stay blank, and the surplus must do no harm.
TEST_F(ModelDetailWindow, FourteenAbilitiesAtMost) {
    TModel& m = model(LineInfantry);
    const TAbiDef* def = AbiDefs().At(4);
    ASSERT_TRUE(def);
    // The model's own abilities are removed first, so that position and number are those of the
    // loop.
    m.Abilities.clear();
    for (int32_t i = 0; i < 16; ++i) {
        auto a = std::make_unique<TAbiModel>();
        // All sixteen point to the same definition, which stays with the definition list; only the
        // level differs.
        a->Definition = def;
        // The first ability alone gets level 2, because the hint names the level when it is above
        // 1 and leaves it out at 1.
        a->Level = i == 0 ? 2 : 1;
        m.Abilities.push_back(std::move(a));
    }
    window().UpdateDetailViewCombo(nullptr, &m);
    EXPECT_EQ(image("GUIModelDetail.ImgAbi14").ImageName, def->ImageID);
    EXPECT_EQ(image("GUIModelDetail.ImgAbiBg14").ImageName, "abi_circle.png");
    EXPECT_EQ(image("GUIModelDetail.ImgAbiBg14").ImageColor, def->Color);
    EXPECT_EQ(image("GUIModelDetail.ImgAbi15").ImageName, "blank");
    // The literal ends right after \xA7, since a hex escape would take in any hex digits that
    // followed it.
    EXPECT_EQ(image("GUIModelDetail.ImgAbi1").HintTitle, def->Name + "  (" + Localize("strLevel") +
                                                             "2)\xA7" + def->Text + "\xA7" +
                                                             ApplianceToText(def->GetAppliance()));
    EXPECT_EQ(image("GUIModelDetail.ImgAbi2").HintTitle,
              def->Name + "\xA7" + def->Text + "\xA7" + ApplianceToText(def->GetAppliance()));
}

TEST_F(ModelDetailWindow, LinePairsOfTheForm) {
    // The log is cleared before each fill, so a count below speaks of that one fill and not of the
    // earlier ones.
    const auto fill = [&] {
        log.clear();
        window().UpdateDetailViewCombo(nullptr, &model(LineInfantry));
    };
    fill();
    EXPECT_EQ(log.count("labels and data"), 0);
    // Twenty pairs: the blanking stops at the first missing pair.
    for (int32_t n = 16; n < 20; ++n)
        for (const char* c : {"lbHeader", "lbData"}) {
            auto l = std::make_unique<TOrbLabel>();
            // The name has to be set before the label is handed over, as the form's labels are
            // found by name and the manager owns the label afterwards.
            l->Name = "GUIModelDetail." + std::string(c) + std::to_string(n);
            FrontEnd()->Components->AddComponent(std::move(l));
        }
    fill();
    EXPECT_EQ(log.count("labels and data"), 0);
    EXPECT_EQ(label("GUIModelDetail.lbData19").GetCaption(), " ");
    // Removes pairs 12 to 19 and so leaves twelve, 0 to 11. That is below the sixteen the fill
    // expects, and it must say so once.
    for (int32_t n = 12; n < 20; ++n) {
        drop("GUIModelDetail.lbHeader" + std::to_string(n));
        drop("GUIModelDetail.lbData" + std::to_string(n));
    }
    fill();
    EXPECT_EQ(log.count("Expecting at least 16 labels and data"), 1);
    // A header without its value.
    drop("GUIModelDetail.lbData11");
    fill();
    EXPECT_EQ(log.count("Not same number of labels and data"), 1);
    // The fill went on.
    EXPECT_EQ(caption("lbName"), "Line Infantry");
}

TEST_F(ModelDetailWindow, TheExportRefillsOnlyOnChangeAndClosesOnTheSameElement) {
    // The game object's requests reach the state set.
    InstallShellFrontService();
    TGUIModelDetail& w = window();
    TSubUnit* e = element(LightHorse);
    // The fixture opened the detail; it is closed here so that the first request opens it.
    GameStates().SetModelDetail(false);
    game().ShowSubUnitDetail(e);
    ASSERT_TRUE(GameStates().IsModelDetail());
    frame();
    frame();
    // rfind with position 0 is a test for the beginning of the text, as the caption goes on with
    // the element's number in its unit.
    EXPECT_EQ(caption("lbName").rfind("Light Horse", 0), 0u);
    const int32_t afterElement = w.ComboUpdates;
    // A model next: refilled once.
    game().ShowModelDetail(&model(LineInfantry));
    frame();
    frame();
    EXPECT_EQ(caption("lbName"), "Line Infantry");
    // Four frames have run by now, two for each thing shown. The second frame with the model adds
    // no fill, or the difference would be more than 2.
    EXPECT_EQ(w.ComboUpdates, afterElement + 2);  // the element step's nil, then the model
    // The element again, then again: the second closes the window.
    game().ShowSubUnitDetail(e);
    frame();
    EXPECT_EQ(caption("lbName").rfind("Light Horse", 0), 0u);
    game().ShowSubUnitDetail(e);
    EXPECT_FALSE(GameStates().IsModelDetail());
    frame();
    // The frame after closing takes back the mark. Without that, the reopened window would see the
    // same element as before and keep its old text.
    EXPECT_FALSE(w.Filled);
    // Reopened on the same element: filled afresh.
    e->SetName("Renamed Riders");
    game().ShowSubUnitDetail(e);
    ASSERT_TRUE(GameStates().IsModelDetail());
    frame();
    EXPECT_EQ(caption("lbName"), "Renamed Riders 1/2");
    // An open window slides twice a frame, a closed one once.
    const int32_t slides = w.Slides;
    frame();
    EXPECT_EQ(w.Slides, slides + 2);
    // The front service is global, so it has to be taken out again before the next test.
    InstallFrontService(nullptr);
}

// Follows a click from the inspector's button through the game object and the state set to the
// window. It needs the service installed, the window made and the detail closed at the start.
TEST_F(ModelDetailWindow, AnInspectorElementAsksForItsDetail) {
    InstallShellFrontService();
    window();
    GameStates().SetModelDetail(false);
    TSubUnit* e = element(LightHorse);
    TGroup* g = e->GetGroup();
    select(g);
    panel();
    inspector();
    GameStates().SetGUIStackPanel(true);
    panel().Inspecting = true;
    // The unit has to be selected before the inspector's update, which gives its buttons the ids
    // of the unit's elements.
    game().SelectSingleUnit(e->GetUnit());
    inspector().Update();
    auto& elt = button("GUIInspector.btnElt0");
    // Button 0 belongs to the unit's first element, the one made here. The id is checked first,
    // because a click on a wrong button would make the later checks misleading.
    ASSERT_EQ(elt.ButtonUID, e->UID);
    ASSERT_TRUE(elt.OnClick);
    elt.OnClick(elt);
    EXPECT_TRUE(GameStates().IsModelDetail());
    EXPECT_EQ(game().GetSelSubUnit(), e);
    frame();
    EXPECT_EQ(caption("lbName").rfind("Light Horse", 0), 0u);
    // Pressed again, on the damage picture that lies over it: closed.
    auto& back = button("GUIInspector.btnBack0");
    ASSERT_TRUE(back.OnClick);
    // The picture's button has a handler of its own, which must ask for the same element and
    // thereby toggle the detail shut.
    back.OnClick(back);
    EXPECT_FALSE(GameStates().IsModelDetail());
    InstallFrontService(nullptr);
}

TEST_F(ModelDetailWindow, AFailingFillIsLoggedOnceAndNotRetried) {
    TGUIModelDetail& w = window();
    // The probe runs within the fill and stands for any error there. It throws each time it is
    // called, so a retry would show as a second line in the log.
    w.FillProbe = [] { throw std::runtime_error("broken model"); };
    game().SetSelSubUnit(element(LightHorse));
    for (int f = 0; f < 5; ++f) frame();
    // The mark is set although the fill failed. This is what keeps the next four frames from
    // trying again.
    EXPECT_TRUE(w.Filled);
    EXPECT_EQ(log.count("broken model"), 1);
    EXPECT_EQ(log.count("TGUIModelDetail.UpdateDetailViewCombo"), 1);
}

// The pass without full debug comes first and must not use up the single warning, for the second
// pass, with the same window, still expects one.
TEST_F(ModelDetailWindow, ThePerRangeWarningComesOnceAGame) {
    Settings().mdlAdvCbtDataSet = true;
    for (bool fullDebug : {false, true}) {
        SCOPED_TRACE(fullDebug);
        Settings().FullDebug = fullDebug;
        plat::HeadlessDialogs().ClearShown();
        log.clear();
        // Every fourth error of a short while asks whether the program
        // stalls: the errors the demo's forms logged while the world was made
        // would make the count of this test's own hang on their number.
        LogService().ErrorCount = 0;
        TGUIModelDetail& w = window();
        // A hundred fills stand for a window refilled through a long game; the warning must not
        // grow with their number.
        for (int i = 0; i < 100; ++i) w.UpdateDetailViewCombo(nullptr, &model(LineInfantry));
        const int expected = fullDebug ? 1 : 0;
        EXPECT_EQ(log.count("Some combats stats will be incorrect with mdlAdvCbtDataSet"),
                  expected);
        // The warning is also shown as a dialog, so the number of dialogs follows that of the log
        // lines.
        EXPECT_EQ(static_cast<int>(plat::HeadlessDialogs().Shown().size()), expected);
    }
    // A game loaded: the warning may come once more.
    log.clear();
    // UnInit takes back the mark that the warning was given. Full debug is still on from the last
    // pass of the loop, so the next fill warns.
    window().UnInit();
    window().UpdateDetailViewCombo(nullptr, &model(LineInfantry));
    EXPECT_EQ(log.count("Some combats stats will be incorrect"), 1);
}

// ---------------------------------------------------------------------------
// The older sheet

TEST_F(ModelDetailSheet, EquipmentPlacesAndHitFigures) {
    // The hits are set before the element is made. The element is then damaged: 12 of 15 hits
    // left.
    TModel& m = model(LineInfantry);
    m.Hits = 15;
    TSubUnit* e = element(LineInfantry);
    e->Hits = 12;
    TGUIModelDetail& w = window();
    w.UpdateElementSheet(e);
    EXPECT_EQ(slot(431), std::to_string(e->GetMenCount()) + "/1500");
    EXPECT_EQ(slot(569), "Soldier_Silhouette.png");
    EXPECT_EQ(image("ModelDetail.ImgRoster0").HintTitle, Localize("strMen"));
    // The model has men only, so the second and third equipment places must be emptied: no figure,
    // and a picture that shows nothing.
    for (int32_t n : {1, 2}) {
        EXPECT_EQ(slot(431 + n), "");
        EXPECT_EQ(slot(569 + n), "NothingBitmap.bmp");
    }
    int32_t men = 0, grey = 0, blank = 0;
    // The forty slots 590 to 629 hold one figure for each hit: 12 men, 3 grey ones for the lost
    // hits and 25 blanks make 40. Each comparison counts as 0 or 1.
    for (int32_t n = 590; n < 630; ++n) {
        men += slot(n) == "Hits_Man.png";
        grey += slot(n) == "Hits_Man_grey.png";
        blank += slot(n) == "blank";
    }
    EXPECT_EQ(men, 12);
    EXPECT_EQ(grey, 3);
    EXPECT_EQ(blank, 25);
    EXPECT_EQ(slot(2), "Line Infantry (" + FamilyToText(23) + ")");
    EXPECT_EQ(label("ModelDetail.UnitTitle").GetCaption(), e->GetName() + " 1/2");
    // A model: the empty places have no silhouette either.
    w.UpdateModelSheet(&model(LightHorse));
    EXPECT_EQ(slot(431), "400");
    EXPECT_EQ(slot(570), "Horse_Silhouette.png");
    EXPECT_EQ(slot(571), "");
    // A model has no experience, so the sheet shows the picture for none.
    EXPECT_EQ(slot(3), "ModelDetails XpNo.png");
}

TEST_F(ModelDetailSheet, CohesionRuleAndThePerRangeTable) {
    TModel& m = model(LineInfantry);
    // The band's attack of 11 differs from the model's plain 8, so slot 52 tells which of the two
    // sources was used. The zero rates of fire serve the table further down.
    m.CombatBands[bdShort][bvAttack] = 11;
    m.CombatBands[bdClose][bvROF] = 0;
    m.CombatBands[bdLong][bvROF] = 0;
    m.CombatBands[bdLong][bvAttack] = 3;
    TGUIModelDetail& w = window();
    Settings().rulCohesion = false;
    w.UpdateModelSheet(&m);
    EXPECT_EQ(slot(60), std::to_string(m.DmgDone));
    EXPECT_EQ(slot(61), std::to_string(m.AsltDmgDone));
    // Without the cohesion rule the slot is emptied and its label hidden, and the damage slots
    // show a single figure instead of a pair.
    EXPECT_EQ(slot(62), "");
    EXPECT_FALSE(label("ModelDetail.LbCohesionVal").Visible);
    EXPECT_EQ(slot(52), "8");
    Settings().rulCohesion = true;
    Settings().mdlAdvCbtDataSet = true;
    // One refill must follow both settings: the damage becomes a pair with a slash, and the attack
    // comes from the short band.
    w.UpdateModelSheet(&m);
    EXPECT_TRUE(label("ModelDetail.LbCohesionVal").Visible);
    EXPECT_EQ(slot(52), "11");
    EXPECT_EQ(slot(60), std::to_string(m.CombatBands[bdShort][bvDmgDone]) + "/" +
                            std::to_string(m.CombatBands[bdShort][bvCohDone]));
    // The table: eight heads, then Long, Medium, Short, Close with their
    // eight values; 0 shows "--" except in the row Close.
    const std::string table = slot(112);
    // A row is its name followed by its values, each on a line of its own. The attack of 3 set
    // above is the first value.
    const std::string longRow = "\r\nLong\r\n3\r\n";
    EXPECT_NE(table.find(longRow), std::string::npos) << table;
    // Close is the last row, so a search that starts here sees that row alone.
    const size_t close = table.find("\r\nClose\r\n");
    ASSERT_NE(close, std::string::npos);
    EXPECT_EQ(table.find("\r\n--", close), std::string::npos);
    // The rate of fire of 0 appears as a number here, while the same 0 in the row Long appears as
    // "--".
    EXPECT_NE(table.find("\r\n0", close), std::string::npos);
    EXPECT_NE(table.find("--"), std::string::npos);
    // The table begins with a line break, and each head is a picture with its hint after the bar.
    EXPECT_EQ(table.rfind("\r\n@Offensive Fire.png|" + Localize("strOffFire"), 0), 0u);
    EXPECT_EQ(slot(111), m.Text);
    // The element sheet marks its rows by picture.
    w.UpdateElementSheet(element(LineInfantry));
    EXPECT_NE(slot(112).find("\r\n@Long.png\r\n"), std::string::npos);
}

// Moves the slide by hand, without frames, to count its steps in one direction and check the way
// back.
TEST_F(ModelDetailSheet, TheSlideGoesOutAndBackByTwos) {
    TGUIModelDetail& w = window();
    auto& move = button("ModelDetail.BtnMove");
    w.UpdateModelSheet(&model(LineInfantry));
    ASSERT_TRUE(move.OnClick);
    move.OnClick(move);
    EXPECT_TRUE(w.Sliding);
    EXPECT_TRUE(move.IsDisabled());
    int32_t steps = 0;
    // The limit ends the loop if the slide never stops, so that a fault fails the test and does
    // not hang it.
    while (w.Sliding && steps < 1000) {
        w.UpdateSlide();
        ++steps;
        if (steps == 10) {
            // A second click while sliding does nothing.
            w.OnBtnMoveClick(move);
            EXPECT_EQ(w.SlideStep, 2);
        }
    }
    // 350 pixels by 2 a step are 175 steps. The extra click at step 10 neither turned nor
    // restarted the slide.
    EXPECT_EQ(steps, 175);
    EXPECT_EQ(w.SlidePos, 350);
    EXPECT_EQ(form("ModelDetail").OffsetX, 350);
    EXPECT_FALSE(move.IsDisabled());
    // The direction depends on where the form stands: from the far end the same button starts the
    // way back.
    w.OnBtnMoveClick(move);
    EXPECT_EQ(w.SlideStep, -2);
    while (w.Sliding) w.UpdateSlide();
    EXPECT_EQ(w.SlidePos, 0);
    EXPECT_EQ(form("ModelDetail").OffsetX, 0);
}

TEST_F(ModelDetailSheet, ALoneLeaderAndANationWithoutFaction) {
    TGUIModelDetail& w = window();
    // The sheet is the form of styles 1 and 2.
    EXPECT_EQ(w.Form, &form("ModelDetail"));
    EXPECT_FALSE(form("GUIModelDetail").Visible);
    // The tag of an existing faction is given to the model, so that a flag can be found for it.
    model(LineInfantry).NationTag = FactionDefs().At(0)->FactionTag;
    w.UpdateElementSheet(element(LineInfantry));
    EXPECT_NE(label("ModelDetail.UnitTitle").GetCaption(), "");
    const std::string flag = slot(51);
    EXPECT_NE(flag, "");
    // A one-hit leader element: no caption left of the element before.
    TSubUnit* leader = element(FieldCommander, 0);
    // Ends the test if the element does not count as a leader, since the checks below hold for
    // leaders alone.
    ASSERT_TRUE(leader->IsLeader());
    w.UpdateElementSheet(leader);
    EXPECT_EQ(label("ModelDetail.UnitTitle").GetCaption(), "");
    EXPECT_EQ(slot(2).rfind(Localize("strIsLandLdr") + "  (" + Localize("strSeniority") + " ", 0),
              0u);
    EXPECT_EQ(slot(75), std::to_string(leader->Strategic()));
    // The label is filled for the leader here; the next fill, with a model that is no leader, must
    // empty it again.
    EXPECT_EQ(label("ModelDetail.lbStrategic").GetCaption(), Localize("strStrategic"));
    EXPECT_EQ(slot(49), model(FieldCommander).GetPortrait());
    // A nation no faction definition has: no flag.
    model(LightHorse).NationTag = "NOPE";
    w.UpdateModelSheet(&model(LightHorse));
    EXPECT_EQ(slot(50), "NOPE");
    // The tag is still shown as it stands, but the flag slot has to be emptied, or the flag of an
    // earlier fill would remain.
    EXPECT_EQ(slot(51), "");
    EXPECT_EQ(label("ModelDetail.lbStrategic").GetCaption(), "");
}

}  // namespace
