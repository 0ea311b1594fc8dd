// The inspector's three views and the combined-units window in process,
// on the demo's forms and stacks built by each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ULocalize.h"
#include "gamedb/UUnitDef.h"
#include "gui/StackPanelWorld.h"
#include "settings/USettings.h"

using namespace guitest;

namespace {

class Inspector : public StackPanelWorld {
protected:
    // The stack panel shown on the stack, its unit view asked or not.
    void showPanel(TGroup* g, bool inspecting) {
        select(g);
        panel();
        inspector();
        GameStates().SetGUIStackPanel(true);
        panel().Inspecting = inspecting;
        log.clear();
        inspector().Update();
    }
    static std::string slot(const char* control, int32_t i) {
        return "GUIInspector." + std::string(control) + std::to_string(i);
    }
};

using CombiUnits = Inspector;

}  // namespace

TEST_F(Inspector, UnitViewBackgroundsAndDamagePictures) {
    TGroup* g = group(forcestest::Keshan, 3, "Horde");
    TUnit* u = unitOf(g, {1, 1, 1, 1, 1, 1, 1, 1});
    u->Name = "Iron Lancers";
    // Hits of 10: 80 % down to 10 %.
    const std::vector<int32_t> hits = {8, 7, 6, 5, 4, 3, 2, 1};
    for (int32_t i = 0; i < 8; ++i) u->Get(i)->Hits = hits[static_cast<size_t>(i)];
    showPanel(g, true);
    EXPECT_EQ(form("GUIInspector").BackImage, "Inspector_Back.png");
    const std::vector<std::string> expected = {
        "Nato_damage1.bmp", "Nato_damage2.bmp", "Nato_damage2.bmp", "Nato_damage3.bmp",
        "Nato_damage3.bmp", "Nato_damage4.bmp", "Nato_damage4.bmp"};
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(button(slot("btnBack", i)).DefaultImage, expected[static_cast<size_t>(i)]) << i;
    const TOrbGraphicButton& elt = button(slot("btnElt", 0));
    EXPECT_EQ(elt.ElementTag, "{SubUnit}");
    EXPECT_EQ(elt.ButtonUID, u->Get(0)->UID);
    EXPECT_EQ(elt.ElementParentUID, u->UID);
    EXPECT_EQ(elt.ElementFactionUID, u->FactionUID);
    EXPECT_EQ(label("GUIInspector.lbTitle1").Caption, "Iron Lancers");

    // A ninth element: the double background (threshold 9).
    u->Add(std::make_unique<TSubUnit>(MakeGameUID(-2, false), 1));
    inspector().Update();
    EXPECT_EQ(form("GUIInspector").BackImage, "Inspector_Back_double.png");
}

TEST_F(Inspector, NameLinesOfLeadersCombinedAndPlainElements) {
    TGroup* g = group(forcestest::Keshan, 3, "Horde");
    TUnit* u = unitOf(g, {forcestest::FieldCommander, 1, 1});
    u->Name = "Host";
    u->CombiList =
        "Vanguard|" + std::to_string(u->UnitType) + "|t|" + std::to_string(u->Get(2)->UID) + "&";
    showPanel(g, true);
    auto lineOf = [&](int32_t i) {
        const std::string& h = button(slot("btnElt", i)).HintTitle;
        return h.substr(0, h.find('\xA7'));
    };
    EXPECT_EQ(lineOf(0).find(", "), std::string::npos);
    EXPECT_EQ(lineOf(1), u->Get(1)->GetName() + " [" + u->Get(1)->GetModel()->Name + "], Host");
    EXPECT_EQ(lineOf(2),
              u->Get(2)->GetName() + " [" + u->Get(2)->GetModel()->Name + "], Vanguard, Host");
    // Languages 4 and 6 name elements by their models.
    Settings().Language = 6;
    inspector().Update();
    EXPECT_EQ(lineOf(0), u->Get(0)->GetModel()->Name);
    EXPECT_EQ(lineOf(1), u->Get(1)->GetModel()->Name + ", Host");
}

TEST_F(Inspector, EmptyRefreshesShowNothingAndLogNothing) {
    // Neither panel shown.
    inspector().Update();
    EXPECT_EQ(label("GUIInspector.lbTitle1").Caption, "");
    EXPECT_FALSE(button(slot("btnElt", 0)).HasImages);
    // The panel shown on a stack whose selection is empty.
    TGroup* g = stack(1);
    showPanel(g, false);
    game().SelUnits.clear();
    game().SelUnit = nullptr;
    log.clear();
    inspector().Update();
    panel().Inspecting = true;
    inspector().Update();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(label("GUIInspector.lbTitle1").Caption, "");
}

TEST_F(Inspector, StackViewGaugesAndAMissingTitle) {
    TGroup* g = group(forcestest::Keshan, 3, "Staff");
    unitOf(g, {forcestest::FieldCommander});
    showPanel(g, false);
    EXPECT_EQ(label("GUIInspector.lbTitle1").Caption, g->GetName());
    // Lone leaders: band 100 pictures, the real percentages in the captions.
    EXPECT_EQ(button(slot("btnElt", 1)).DefaultImage, "SupplyIndicator_100.bmp");
    EXPECT_EQ(label(slot("lbEltName", 1)).Caption, std::to_string(g->GetSupplyPercent(0)) + "%");
    EXPECT_EQ(label(slot("lbEltName", 0)).Caption.rfind(std::to_string(g->GetCmdUsed()) + " (", 0),
              0u);
    EXPECT_EQ(label(slot("lbEltName", 6)).Caption, " ");
    EXPECT_EQ(label(slot("lbEltName", 3)).FontId, "5");

    drop("GUIInspector.lbTitle2");
    log.clear();
    inspector().Update();
    inspector().Update();
    EXPECT_EQ(lines("is missing."), 1);
    EXPECT_EQ(label("GUIInspector.lbTitle1").Caption, g->GetName());
}

TEST_F(Inspector, DefinitionViewBackgroundByElementCount) {
    TUnitDef def;
    def.UID = 0;
    def.Name = "Steppe Riders";
    def.ModelCounts.Add(forcestest::LineInfantry, 6);
    def.ModelCounts.Add(forcestest::LightHorse, 2);
    game().SelUnitDef = &def;
    inspector();
    // The recruitment panel's place: a window that only counts.
    windows->GUIRecruitPanel = std::make_unique<TGUIWindow>();
    GameStates().SetGUIRecruitPanel(true);
    ASSERT_TRUE(GameStates().IsState(stGUIRecruitPanel));
    EXPECT_EQ(form("GUIInspector").BackImage, "Inspector_Back.png");
    EXPECT_EQ(label("GUIInspector.lbTitle1").Caption, "Steppe Riders");
    // Seven slots: the sixth line infantry fills slot 5, one horse slot 6.
    const TOrbGraphicButton& last = button(slot("btnElt", 6));
    EXPECT_EQ(last.ElementTag, "{SubModel}");
    EXPECT_EQ(last.ButtonUID, forcestest::LightHorse);
    EXPECT_EQ(last.ElementParentUID, def.UID);
    // Nine elements: the double background, whatever the threshold.
    def.ModelCounts.SetValue(forcestest::LightHorse, 3, false, false);
    inspector().DoubleThreshold = 20;
    inspector().Update();
    EXPECT_EQ(form("GUIInspector").BackImage, "Inspector_Back_double.png");
    game().SelUnitDef = nullptr;
}

// An element's name under its picture (a label 38 pixels wide, two lines
// high, 6 pixels a character): the whole name where its lines fit, else
// the short name, else the short name cut to the box a word a line.
TEST_F(Inspector, ElementNamesFitTheLabelUnderTheirPicture) {
    while (OrbFonts()->Count() < 7) OrbFonts()->Add(std::make_unique<TOrbFont>());
    TModel* m = Models().Find(forcestest::LineInfantry);
    ASSERT_NE(m, nullptr);
    TUnitDef def;
    def.UID = 0;
    def.Name = "Steppe Riders";
    def.ModelCounts.Add(forcestest::LineInfantry, 1);
    game().SelUnitDef = &def;
    inspector();
    windows->GUIRecruitPanel = std::make_unique<TGUIWindow>();
    GameStates().SetGUIRecruitPanel(true);
    struct TCase {
        const char* Name;
        const char* Short;
        std::vector<std::string> Lines;
    };
    for (const TCase& c :
         std::vector<TCase>{{"Horse", "H", {"Horse"}},
                            {"Red Foot", "Foot", {"Red", "Foot"}},
                            {"Tamrik Reef Guard", "Reef Guard", {"Reef", "Guard"}},
                            {"Keshan Lancers", "Lancers", {"Lance."}},
                            {"Keshan Horse Archers", "Horse Archers", {"Horse", "Arche."}},
                            {"Longbowmen", "", {"Longb."}}}) {
        m->Name = c.Name;
        m->ShortName = c.Short;
        inspector().Update();
        const TOrbLabel& name = label(slot("lbEltName", 0));
        EXPECT_EQ(name.Lines, c.Lines) << c.Name;
        EXPECT_EQ(name.Width, 38) << c.Name;
        // The picture's hint keeps the whole name.
        EXPECT_EQ(button(slot("btnElt", 0)).HintTitle.rfind(c.Name, 0), 0u) << c.Name;
    }
    game().SelUnitDef = nullptr;
}

TEST_F(CombiUnits, ComponentsAndGaps) {
    TGroup* g = group(forcestest::Keshan, 3, "Horde");
    TUnit* u = unitOf(g, {forcestest::FieldCommander, 1});
    u->Name = "Host";
    const std::string def = std::to_string(u->UnitType);
    // Two good entries around a bad one: the bad one leaves a gap and stays.
    u->CombiList = "Vanguard|" + def + "|t|&Broken|9999|t|&Rearguard|" + def + "|t|&";
    TGUICombiUnits& w = combi();
    w.UnitUID = u->UID;
    w.FactionUID = u->FactionUID;
    w.Update();
    EXPECT_EQ(label("GUICombiUnits.lbTitle").Caption, "Host");
    EXPECT_EQ(label("GUICombiUnits.lbUnit0").Caption, u->Get(0)->GetName());
    EXPECT_EQ(label("GUICombiUnits.lbUnit1").Caption, "Vanguard");
    EXPECT_EQ(label("GUICombiUnits.lbUnit2").Caption, "");
    EXPECT_FALSE(button("GUICombiUnits.btnBack2").HasImages);
    EXPECT_EQ(label("GUICombiUnits.lbUnit3").Caption, "Rearguard");
    EXPECT_EQ(u->GetCombinationEntries().size(), 3u);

    // Without entries: one plate per element, each with its model's symbol.
    u->CombiList.clear();
    w.Update();
    EXPECT_EQ(label("GUICombiUnits.lbUnit1").Caption, u->Get(1)->GetName());
    EXPECT_EQ(button("GUICombiUnits.btnNATO1").DefaultImage, u->Get(1)->GetModel()->GetImageID());
    EXPECT_EQ(label("GUICombiUnits.lbUnit2").Caption, "");
}

TEST_F(CombiUnits, HoveringASingleElementOpensNothing) {
    TGroup* g = group(forcestest::Keshan, 3, "Horde");
    unitOf(g, {1});
    unitOf(g, {forcestest::FieldCommander, 1});
    select(g);
    combi();
    TGUIStackPanel& p = panel();
    GameStates().SetGUIStackPanel(true);
    p.OnEnterNatoSymbol(button("GUIStackPanel.btnNATO0"));
    EXPECT_FALSE(GameStates().IsState(stGUICombiUnits));
    EXPECT_FALSE(p.ShowTOE);
    p.OnEnterNatoSymbol(button("GUIStackPanel.btnNATO1"));
    EXPECT_TRUE(GameStates().IsState(stGUICombiUnits));
    EXPECT_TRUE(p.ShowTOE);
    EXPECT_EQ(label("GUICombiUnits.lbTitle").Caption, g->Get(1)->GetName());
    p.OnLeaveNatoSymbol();
    EXPECT_FALSE(GameStates().IsState(stGUICombiUnits));
    EXPECT_FALSE(p.ShowTOE);
}

// A stack over its command: the penalty in red beside the command figures,
// and on the panel's first status button.
TEST_F(Inspector, CommandPenaltyShowsInRed) {
    TGroup* g = group(forcestest::Keshan, 3, "Rabble");
    for (int i = 0; i < 3; ++i) unitOf(g, {forcestest::LineInfantry}, forcestest::KeshanUnitDef);
    g->Update(3);
    const int32_t penalty = g->GetCmdPenalty();
    ASSERT_GT(penalty, 0);
    showPanel(g, false);
    const TOrbLabel& cmd = label(slot("lbEltName", 0));
    EXPECT_EQ(cmd.Caption, std::to_string(g->GetCmdUsed()) + " (" +
                               std::to_string(g->GetCmdCapacity()) + ") " +
                               std::to_string(penalty) + "%");
    EXPECT_EQ(cmd.FontColor, MakeColor(255, 0, 0, 255));
    panel().UpdateStatus();
    const TOrbGraphicButton& status = button("GUIStackPanel.btnStatus0");
    EXPECT_EQ(status.Caption, std::to_string(penalty) + "%");
    EXPECT_EQ(status.FontColor & MakeColor(255, 0, 0, 0), MakeColor(255, 0, 0, 0));
}

// The header of a GHQ names its HQ stacks and where they stand; an HQ
// stack's names its GHQ, with the leader's bonuses once he has any.
TEST_F(Inspector, HeaderOfGHQAndHQStacks) {
    // A GHQ named in the Keshan faction's definition.
    const std::string tent = "Great Tent of the Khagan";
    auto leaderStack = [&](const std::string& name, int32_t region) {
        TGroup* g = group(forcestest::Keshan, region, name);
        unitOf(g, {forcestest::StackKhan}, forcestest::KeshanUnitDef);
        unitOf(g, {forcestest::StackLancers}, forcestest::KeshanUnitDef);
        return g;
    };
    TGroup* ghq = leaderStack("Army of the Steppe", 3);
    TUnit* khagan = ghq->Get(0);
    khagan->Get(0)->Promotions = 1;  // rank 3
    khagan->GHQTag = tent;
    ghq->Update(3);
    TGroup* corps = leaderStack("Left Wing", 4);
    corps->Get(0)->HQTag = tent;
    corps->Update(3);
    ghq->CalcChildHQs();
    ASSERT_TRUE(ghq->IsGHQStack());
    ASSERT_EQ(corps->GetParentGHQ(), ghq);
    TGroup* plain = leaderStack("Scouts", 3);
    plain->Update(3);

    struct Case {
        const char* Name;
        TGroup* Stack;
        int32_t Bonus;  // the HQ leader's strategic bonus
        const char* Image;
        std::string Hint;
    };
    // The HQ stack takes the faction's HQ name when it is linked.
    const std::string left = corps->GetName() + " - " + corps->GetStartRegionName();
    const std::vector<std::string> parent = {ghq->GetName(), ghq->GetStartRegionName()};
    const Case cases[] = {
        {"GHQ", ghq, 0, "Inspector_Army.png",
         ReplaceMarkers(Localize("strChildStackLocations"), {ghq->GetName()}) + "\xA7" + left},
        {"HQ without bonus", corps, 0, "Inspector_Corps.png",
         ReplaceMarkers(Localize("strParentGHQNoBonusYet"), parent)},
        {"HQ with a bonus", corps, 2, "Inspector_Corps.png",
         ReplaceMarkers(Localize("strParentGHQVariousInfos"),
                        {parent[0], parent[1], "@2", "@0", "@0"})},
        // Last: nothing of the HQ before it stays behind.
        {"simple stack", plain, 0, "NothingBitmap.bmp", ""},
    };
    for (const Case& c : cases) {
        const TOrbImage& header = widget<TOrbImage>("GUIInspector.imgHeader");
        c.Stack->GetLeader()->StrategicBonus = c.Bonus;
        showPanel(c.Stack, false);
        EXPECT_EQ(header.ImageName, c.Image) << c.Name;
        EXPECT_EQ(header.HintTitle, c.Hint) << c.Name;
    }
}
