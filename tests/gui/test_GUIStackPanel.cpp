// The widget-set stack panel in process: its plates, title, tabs, scrolling,
// status buttons and special orders, on the demo's form and stacks built
// by each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gui/StackPanelWorld.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "shell/UMediaLibrarian.h"

using namespace guitest;

namespace {

constexpr int32_t spAmbushOrder = 8;

class StackPanel : public StackPanelWorld {
protected:
    // The UIDs the plate slots show, in slot order (-1 empty).
    std::vector<int32_t> plateUnits(int32_t slots) {
        std::vector<int32_t> out;
        for (int32_t s = 0; s < slots; ++s) {
            const TOrbGraphicButton& b = button("GUIStackPanel.btnBack" + std::to_string(s));
            out.push_back(b.HasImages ? b.Tag : -1);
        }
        return out;
    }
};

}  // namespace

TEST_F(StackPanel, PlatesFollowTheClampedScrollPosition) {
    TGroup* g = stack(12);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    TOrbMainForm& f = form("GUIStackPanel");
    ASSERT_EQ(f.ScrollVisibleRows, 8);  // 1920 pixels: the fifth number
    f.ScrollPos = 10;
    p.Update();
    EXPECT_EQ(f.ScrollPos, 4);
    EXPECT_EQ(f.ScrollRowCount, 12);
    std::vector<int32_t> expected;
    for (int32_t j = 4; j < 12; ++j) expected.push_back(g->Get(j)->UID);
    EXPECT_EQ(plateUnits(8), expected);
    // The selected unit (the stack's first, off this page) has no frame.
    EXPECT_EQ(widget<TOrbImage>("GUIStackPanel.imgSelector00").ImageName, "NothingBitmap.bmp");
}

TEST_F(StackPanel, FewerUnitsThanPlatesDoNotScroll) {
    TGroup* g = stack(3);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    const int sounds = calls("Sound");
    p.OnWheelDown();
    p.OnClickScrollRight();
    p.OnWheelUp();
    EXPECT_EQ(form("GUIStackPanel").ScrollPos, 0);
    EXPECT_EQ(calls("Sound"), sounds);
    const std::vector<int32_t> shown = plateUnits(4);
    EXPECT_EQ(shown, (std::vector<int32_t>{g->Get(0)->UID, g->Get(1)->UID, g->Get(2)->UID, -1}));
    // The first unit is selected: its plate is framed.
    EXPECT_EQ(widget<TOrbImage>("GUIStackPanel.imgSelector00").ImageName, "Unit_Selector.png");
}

TEST_F(StackPanel, TheLastPageStillClicksOnceAndIsPutBack) {
    TGroup* g = stack(9);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    TOrbMainForm& f = form("GUIStackPanel");
    f.ScrollPos = 1;  // the last page of 9 units on 8 plates
    const int sounds = calls("Sound");
    p.OnWheelDown();
    EXPECT_EQ(calls("Sound"), sounds + 1);
    EXPECT_EQ(f.ScrollPos, 1);
}

TEST_F(StackPanel, UpdateWithoutAStackChangesNothingAndLogsNothing) {
    TGUIStackPanel& p = panel();
    log.clear();
    p.Update();
    p.UpdateTitle();
    p.UpdateStatus();
    p.OnWheelDown();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(label("GUIStackPanel.lbArmyTitle").Caption, "");
}

TEST_F(StackPanel, TitleColourAndCompactForm) {
    TGroup* g = stack(2);
    select(g);
    TGUIStackPanel& p = panel();
    g->Sentry = 1;
    p.Update();
    TOrbLabel& title = label("GUIStackPanel.lbArmyTitle");
    EXPECT_EQ(title.FontColor, MakeColor(128, 128, 128, 255));
    EXPECT_NE(title.Caption.find(" - "), std::string::npos);
    EXPECT_NE(title.Caption.find(g->GetStartRegionName()), std::string::npos);
    g->Sentry = 0;
    p.Update();
    EXPECT_EQ(title.FontColor, MakeColor(255, 255, 255, 255));

    // "Language" 4 on a screen 1024 wide: name, count and power only.
    Settings().Language = 4;
    view.Width = 1024;
    p.Update();
    EXPECT_EQ(title.Caption.find(" - "), std::string::npos);
    EXPECT_EQ(title.Caption.find(g->GetStartRegionName()), std::string::npos);
    EXPECT_EQ(title.Caption.rfind(g->GetName(), 0), 0u);
}

TEST_F(StackPanel, OnlyTheFirstTabCountStacksGetTabs) {
    std::vector<TGroup*> groups;
    for (int i = 0; i < 8; ++i) groups.push_back(stack(1, 3, "Band " + std::to_string(i)));
    select(groups[2]);
    TGUIStackPanel& p = panel();
    ASSERT_EQ(p.TabCount, 6);
    p.Update();
    TRegion* record = faction(forcestest::Keshan)->Regions.Fetch(3, false);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->Groups.Count(), 8);
    for (int32_t k = 0; k < 6; ++k) {
        const TGroup* shown = record->Groups.Get(k);
        EXPECT_EQ(button("GUIStackPanel.btnTab" + std::to_string(k)).Tag, shown->UID);
        const TOrbLabel& l = label("GUIStackPanel.lbTab" + std::to_string(k));
        EXPECT_NE(l.Caption.find(shown->GetName()), std::string::npos);
        EXPECT_EQ(l.ColourPulse, shown == groups[2] ? 4 : 0) << k;
    }
    // A tab click selects its stack and leaves the unit view.
    p.Inspecting = true;
    const TGroup* other = record->Groups.Get(0);
    p.OnClickTab(button("GUIStackPanel.btnTab0"));
    EXPECT_EQ(game().GetSelGroup(), other);
    EXPECT_FALSE(p.Inspecting);
}

TEST_F(StackPanel, TabRowsFromTheFormsTopList) {
    struct Case {
        const char* Tops;
        std::vector<int32_t> Expected;  // tops of tabs 0..5
        int Logged;
    };
    const Case cases[] = {
        {"10|30|50", {10, 10, 30, 30, 50, 50}, 0},
        {"10|30|", {10, 10, 10, 30, 30, 30}, 0},
        // No rows: every tab keeps one row, said once (no division by 0).
        {"", {22, 22, 22, 22, 22, 22}, 1},
    };
    for (const Case& c : cases) {
        windows->GUIStackPanel.reset();
        for (int32_t i = 0; i < 6; ++i) button("GUIStackPanel.btnTab" + std::to_string(i)).Top = 22;
        form("GUIStackPanel").StorageVal[4] = c.Tops;
        log.clear();
        panel();
        std::vector<int32_t> tops;
        for (int32_t i = 0; i < 6; ++i)
            tops.push_back(button("GUIStackPanel.btnTab" + std::to_string(i)).Top);
        EXPECT_EQ(tops, c.Expected) << c.Tops;
        EXPECT_EQ(lines("do not fit its tabs"), c.Logged) << c.Tops;
    }
}

TEST_F(StackPanel, FlatInterfaceKeepsTheChoicesInColumns) {
    Settings().inoFlatUI = true;
    TGroup* g = stack(1);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    EXPECT_FALSE(button("GUIStackPanel.btnStackPosture").Visible);
    EXPECT_FALSE(button("GUIStackPanel.btnStackPosture").OnClick);
    // The rows never close: choosing still sets the posture.
    EXPECT_FALSE(button("GUIStackPanel.btnSubPosture2").IsDisabled());
    p.OnClickSubPosture(button("GUIStackPanel.btnSubPosture2"));
    EXPECT_EQ(g->Posture, 1);
    EXPECT_EQ(button("GUIStackPanel.btnSubPosture2").DefaultImage, "SmlStackPosture2ON.png");
}

TEST_F(StackPanel, PostureRowOpensAndAChoiceClosesIt) {
    TGroup* g = stack(1);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    TOrbGraphicButton& choice = button("GUIStackPanel.btnSubPosture3");
    EXPECT_TRUE(choice.IsDisabled());
    p.OnClickPosture();
    EXPECT_FALSE(choice.IsDisabled());
    p.OnClickSubPosture(choice);
    EXPECT_EQ(g->Posture, 2);
    EXPECT_TRUE(choice.IsDisabled());
    EXPECT_EQ(button("GUIStackPanel.btnStackPosture").DefaultImage, "StackPosture3.png");
}

TEST_F(StackPanel, NamePlatesAndShortNames) {
    TGroup* g = stack(2);
    TUnit* u = g->Get(0);
    TSubUnit* e = u->Get(0);
    e->BuildFlag = 1;
    const int32_t ready = e->GetReadyCohesion();
    e->StoreCohesion(ready * 45 / 100);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    EXPECT_EQ(button("GUIStackPanel.btnUnitPlate0").DefaultImage, "unit_name_bgd_04.png");
    e->StoreCohesion(ready);
    p.Update();
    EXPECT_EQ(button("GUIStackPanel.btnUnitPlate0").DefaultImage, "unit_name_bgd_10.png");
    EXPECT_EQ(button("GUIStackPanel.btnUnitPlate1").DefaultImage, "unit_name_bgd.png");

    // 6 pixels a character: a 5-pixel label ends with an empty caption.
    EXPECT_EQ(GUIShortenCaption("Lancers", "0", 5), "");
    EXPECT_EQ(GUIShortenCaption("Lancers", "0", 60), "Lancers");
    // Cut to the width less the margin: 54 pixels, 9 characters.
    EXPECT_EQ(GUIShortenCaption("Lancers of the Steppe", "0", 60), "Lancers o");
}

TEST_F(StackPanel, PlateClickSelectsTheUnitAndAStrangeTagIsOnlyWarned) {
    TGroup* g = stack(3);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    TOrbGraphicButton& plate = button("GUIStackPanel.btnUnit2");
    p.OnClickUnit(plate);
    EXPECT_TRUE(p.Inspecting);
    ASSERT_EQ(game().GetSelUnitCount(), 1);
    EXPECT_EQ(game().GetSelUnits(0), g->Get(2));
    EXPECT_EQ(widget<TOrbImage>("GUIStackPanel.imgSelector02").ImageName, "Unit_Selector.png");
    EXPECT_EQ(widget<TOrbImage>("GUIStackPanel.imgSelector00").ImageName, "NothingBitmap.bmp");

    log.clear();
    plate.Tag = 4242;
    p.OnClickUnit(plate);
    EXPECT_EQ(lines("Unable to fetch unit"), 1);
    EXPECT_EQ(game().GetSelUnits(0), g->Get(2));
}

TEST_F(StackPanel, StatusButtons) {
    TGroup* g = group(forcestest::Keshan, 3, "Staff");
    unitOf(g, {forcestest::FieldCommander});
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    // Lone leaders only: the band 100 whatever the stocks.
    EXPECT_EQ(button("GUIStackPanel.btnStatus1").DefaultImage, "SupplyIndicator_100.bmp");
    EXPECT_EQ(button("GUIStackPanel.btnStatus2").DefaultImage, "AmmoIndicator_100.bmp");
    EXPECT_EQ(button("GUIStackPanel.btnStatus3").DefaultImage, "icon-hide.bmp");
    EXPECT_EQ(button("GUIStackPanel.btnStatus0").Caption, "");

    // A stale penalty figure is cleared once the penalty is gone.
    button("GUIStackPanel.btnStatus0").SetCaption("25%");
    p.UpdateStatus();
    EXPECT_EQ(button("GUIStackPanel.btnStatus0").Caption, "");

    // A status button the form lacks is said once and skipped.
    drop("GUIStackPanel.btnStatus4");
    log.clear();
    p.UpdateStatus();
    p.UpdateStatus();
    EXPECT_EQ(lines("is missing."), 1);
    EXPECT_EQ(button("GUIStackPanel.btnStatus5").DefaultImage, "icon-entrench.bmp");
}

TEST_F(StackPanel, OrderRowFillsByCategoryAndToggles) {
    GlobVar().SpecOrderSettings.assign(37, 0);
    GlobVar().SpecOrderSettings[17] = 1;
    GlobVar().SpecOrderSettings[19] = 1;
    GlobVar().SpecOrderSettings[9] = 1;
    GlobVar().SpecOrderSettings[10] = 1;
    TGroup* g = stack(2);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    TOrbGraphicButton& org = button("GUIStackPanel.btnStackActionOrg");
    EXPECT_FALSE(button("GUIStackPanel.btnOrder0").Visible);
    p.OnClickOrderCategory(org);
    EXPECT_EQ(p.OrderCategory, 1);
    EXPECT_TRUE(button("GUIStackPanel.btnOrder0").Visible);
    EXPECT_EQ(org.DefaultImage, "SP_CatOrg_ON.png");
    ASSERT_GT(p.OrderCount, 0);
    // Orders 17 and 19 leave the row while they cannot be given.
    std::vector<int32_t> orders;
    for (int32_t i = 0; i < p.OrderCount; ++i)
        orders.push_back(button("GUIStackPanel.btnOrder" + std::to_string(i)).Tag);
    for (int32_t n : orders) EXPECT_TRUE(n == 9 || n == 10 || n == 17 || n == 19) << n;
    std::string h;
    for (int32_t n : {17, 19}) {
        const bool can = game().GetSpecOrderHint(g, n, h);
        EXPECT_EQ(std::count(orders.begin(), orders.end(), n), can ? 1 : 0) << n;
    }
    for (int32_t i = 0; i < p.OrderCount; ++i) {
        TOrbGraphicButton& b = button("GUIStackPanel.btnOrder" + std::to_string(i));
        const bool can = game().GetSpecOrderHint(g, b.Tag, h);
        EXPECT_EQ(b.DisaImage, "SO" + std::to_string(b.Tag) + "_DIS.png");
        EXPECT_EQ(b.IsDisabled(), !can && !g->HasSpecOrder(b.Tag)) << b.Tag;
        if (h.find('\xA7') != std::string::npos) {
            const uint32_t first = can ? MakeColor(0, 128, 0, 255) : MakeColor(255, 0, 0, 255);
            EXPECT_EQ(b.HintTitle.rfind(ColorTag(first), 0), 0u) << b.Tag;
        }
    }
    // The same category again closes the row; every category in its
    // default look.
    p.OnClickOrderCategory(org);
    EXPECT_FALSE(button("GUIStackPanel.btnOrder0").Visible);
    EXPECT_EQ(org.DefaultImage, "SP_CatOrg.png");
}

TEST_F(StackPanel, WhileTheHostIsBusyClicksGiveNoOrders) {
    TGroup* g = stack(1);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    game().HostRunning = true;
    p.OnClickSubPosture(button("GUIStackPanel.btnSubPosture3"));
    p.OnClickSentry();
    EXPECT_EQ(g->Posture, 1);
    EXPECT_EQ(g->Sentry, 0);
    game().HostRunning = false;
}

TEST_F(StackPanel, AnOrderClickGivesAndWithdrawsAndALapsedAmbushGoes) {
    GlobVar().SpecOrderSettings.assign(37, 0);
    TGroup* g = stack(2);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    p.OnClickOrderCategory(button("GUIStackPanel.btnStackActionCbt"));
    ASSERT_TRUE(button("GUIStackPanel.btnOrder0").Visible);
    // The first order the stack may take now.
    int32_t order = -1;
    for (int32_t i = 0; i < p.OrderCount && order < 0; ++i) {
        const TOrbGraphicButton& b = button("GUIStackPanel.btnOrder" + std::to_string(i));
        if (!b.IsDisabled() && b.Tag != 30) order = b.Tag;
    }
    ASSERT_GE(order, 0);
    auto slotOf = [&](int32_t n) -> TOrbGraphicButton& {
        for (int32_t i = 0; i < p.OrderCount; ++i) {
            TOrbGraphicButton& b = button("GUIStackPanel.btnOrder" + std::to_string(i));
            if (b.Tag == n) return b;
        }
        throw std::runtime_error("order not shown");
    };
    p.OnClickOrder(slotOf(order));
    EXPECT_TRUE(g->HasSpecOrder(order));
    EXPECT_EQ(slotOf(order).DefaultImage, "SO" + std::to_string(order) + "_ON.png");
    EXPECT_TRUE(button("GUIStackPanel.btnOrderFrame" + std::to_string(0)).Visible);
    p.OnClickOrder(slotOf(order));
    EXPECT_FALSE(g->HasSpecOrder(order));

    // An ambush that cannot be carried out is withdrawn before the hints.
    g->SetSpecOrder(spAmbushOrder, true, true);
    const bool lapsed = !g->IsActivated() || g->GetAmbushChance() <= 0;
    p.UpdateOrders();
    EXPECT_EQ(g->HasSpecOrder(spAmbushOrder), !lapsed);
}

TEST_F(StackPanel, SymbolClicksWalkTheModelSheetThroughTheElements) {
    TGroup* g = group(forcestest::Keshan, 3, "Horde");
    TUnit* u = unitOf(g, {forcestest::FieldCommander, 1, 1});
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    TOrbGraphicButton& symbol = button("GUIStackPanel.btnNATO0");
    ASSERT_EQ(symbol.Tag, u->UID);
    TGameStatesHandler& states = GameStates();
    std::vector<const TSubUnit*> shown;
    for (int click = 0; click < 4; ++click) {
        p.OnClickNatoSymbol(symbol);
        shown.push_back(states.IsModelDetail() ? game().GetSelSubUnit() : nullptr);
    }
    // First, second and third element, then the sheet closes.
    EXPECT_EQ(shown, (std::vector<const TSubUnit*>{u->Get(0), u->Get(1), u->Get(2), nullptr}));
}

TEST_F(StackPanel, TitleMakesRoomForTheOrderRowByScreenWidth) {
    // Two combat orders at most: the row is not full.
    GlobVar().SpecOrderSettings.assign(37, 1);
    GlobVar().SpecOrderSettings[3] = GlobVar().SpecOrderSettings[4] = 0;
    TGroup* g = stack(1);
    select(g);
    TGUIStackPanel& p = panel();
    p.Update();
    TOrbLabel& title = label("GUIStackPanel.lbArmyTitle");
    const int32_t designed = title.Left;
    p.OnClickOrderCategory(button("GUIStackPanel.btnStackActionCbt"));
    // 1920 pixels: right of the first slot after the filled ones.
    ASSERT_LT(p.OrderCount, 8);
    const TOrbGraphicButton& after =
        button("GUIStackPanel.btnOrder" + std::to_string(p.OrderCount));
    EXPECT_EQ(title.Left, after.Left + after.Width + 35);
    EXPECT_TRUE(p.TitleMoved);
    p.OnClickOrderCategory(button("GUIStackPanel.btnStackActionCbt"));
    EXPECT_EQ(title.Left, designed);
    EXPECT_FALSE(p.TitleMoved);
    // 1280 pixels: the open row hides the title instead.
    view.Width = 1280;
    p.OnClickOrderCategory(button("GUIStackPanel.btnStackActionCbt"));
    EXPECT_FALSE(title.Visible);
    EXPECT_EQ(title.Left, designed);
    p.OnClickOrderCategory(button("GUIStackPanel.btnStackActionCbt"));
    EXPECT_TRUE(title.Visible);

    // More orders than buttons: the row ends at its last button and the
    // title follows that one.
    GlobVar().SpecOrderSettings.assign(37, 0);
    view.Width = 1920;
    p.OnClickOrderCategory(button("GUIStackPanel.btnStackActionCbt"));
    ASSERT_EQ(p.OrderCount, 8);
    const TOrbGraphicButton& last = button("GUIStackPanel.btnOrder7");
    EXPECT_EQ(title.Left, last.Left + last.Width + 35);
}

TEST(StackPanelAbilities, ManyAbilitiesShowOnlyKind21AndItsParametersHideOthers) {
    // Four abilities: 10 and 11 plain, 12 of kind 21 naming 13 in a
    // parameter, 13 of kind 21.
    std::vector<std::unique_ptr<TAbiDef>> defs;
    TModel model;
    for (int32_t uid : {10, 11, 12, 13}) {
        auto d = std::make_unique<TAbiDef>();
        d->UID = uid;
        d->Kind = uid >= 12 ? 21 : 3;
        auto held = std::make_unique<TAbiModel>();
        held->Definition = d.get();
        model.Abilities.push_back(std::move(held));
        defs.push_back(std::move(d));
    }
    defs[2]->Params[5] = 13;
    auto uids = [&](int32_t slots) {
        std::vector<int32_t> out;
        for (const TAbiDef* a : GUIModelAbilitiesShown(model, slots))
            out.push_back(a ? a->UID : -1);
        return out;
    };
    // Three slots for four abilities: kind 21 only, 13 hidden by 12.
    EXPECT_EQ(uids(3), (std::vector<int32_t>{-1, -1, 12}));
    // Room for all: every one but the hidden.
    EXPECT_EQ(uids(5), (std::vector<int32_t>{10, 11, 12, -1}));
    EXPECT_TRUE(uids(0).empty());
}

// The order row offers what the stack's kind may take: the kind comes from
// the unit's definition, so a hand-built fleet needs a naval one. A fleet
// takes an order's fleet pictures where the catalogue has them; a land
// stack never does.
TEST_F(StackPanel, OrderRowFollowsTheStacksKind) {
    orbtest::TempDir pictures;
    for (const char* name : {"fleet_SO13_ON.png", "fleet_SO14_ON.png"})
        ASSERT_TRUE(plat::writeFileAtomic(pictures.path() + name, "-"));
    CreateMediaLibrarian(nullptr, pictures.path());
    struct FreeAtEnd {
        ~FreeAtEnd() { FreeMediaLibrarian(); }
    } freeAtEnd;
    constexpr int32_t spRaft = 8, spRaftFlotilla = 2;  // Keshan river raft, naval
    constexpr int32_t spLandOnly = 13, spNavalOnly = 14;
    struct Case {
        const char* Name;
        int32_t Model, UnitType;
        bool Naval;
    };
    const Case cases[] = {
        {"land stack", forcestest::LineInfantry, 0, false},
        {"fleet", spRaft, spRaftFlotilla, true},
    };
    // Only the two telling orders in the organisation row.
    GlobVar().SpecOrderSettings.assign(37, 2);
    GlobVar().SpecOrderSettings[spLandOnly] = GlobVar().SpecOrderSettings[spNavalOnly] = 1;
    for (const Case& c : cases) {
        TGroup* g = group(forcestest::Keshan, 3, c.Name);
        unitOf(g, {c.Model}, c.UnitType);
        select(g);
        TGUIStackPanel& p = panel();
        p.Update();
        ASSERT_EQ(g->IsNaval(), c.Naval) << c.Name;
        p.OnClickOrderCategory(button("GUIStackPanel.btnStackActionOrg"));
        ASSERT_EQ(p.OrderCount, 1) << c.Name;
        const TOrbGraphicButton& b = button("GUIStackPanel.btnOrder0");
        EXPECT_EQ(b.Tag, c.Naval ? spNavalOnly : spLandOnly) << c.Name;
        const std::string f = c.Naval ? "fleet_" : "";
        EXPECT_EQ(b.DisaImage, f + "SO" + std::to_string(b.Tag) + "_DIS.png") << c.Name;
        EXPECT_EQ(b.OverImage, f + "SO" + std::to_string(b.Tag) + "_HL.png") << c.Name;
        p.OnClickOrderCategory(button("GUIStackPanel.btnStackActionOrg"));
    }
}

// A leader who may be promoted is marked on his plate, and pulses.
TEST_F(StackPanel, APromotableLeaderIsMarked) {
    constexpr int32_t spWarden = 21, spWardenUnit = 16;  // rank 2, trains up
    struct Case {
        int32_t Promotable;
        const char* Suffix;
        int32_t Pulse;
    };
    const Case cases[] = {{1, " +", 4}, {0, "", 0}};
    for (const Case& c : cases) {
        TGroup* g = group(forcestest::Keshan, 3, "Wardens");
        TUnit* u = unitOf(g, {spWarden}, spWardenUnit);
        u->Name = "Warden";
        u->Get(0)->Promotable = c.Promotable;
        u->Get(0)->SeniorityOffset = -8;  // first in line: seniority 2
        ASSERT_EQ(u->Get(0)->CanBePromoted(), c.Promotable == 1);
        select(g);
        panel().Update();
        const TOrbLabel& name = label("GUIStackPanel.lbUnit0");
        EXPECT_EQ(name.Caption, std::string("Warden") + c.Suffix) << c.Promotable;
        EXPECT_EQ(name.ColourPulse, c.Pulse) << c.Promotable;
    }
}

// The elements' abilities on a plate: an ability two elements carry is
// shown once, in element order; one that does not work in the unit's
// activation state is drawn red and says so in its hint.
TEST_F(StackPanel, ElementAbilitiesShowOnceAndRedWhereTheyDoNotWork) {
    // 40 plain, 41 working only while activated, 42 only while not.
    std::vector<std::unique_ptr<TAbiDef>> defs;
    for (int32_t uid : {40, 41, 42}) {
        auto d = std::make_unique<TAbiDef>();
        d->UID = uid;
        d->Kind = 3;
        d->Name = "Abi" + std::to_string(uid);
        d->Text = "Text" + std::to_string(uid);
        d->ImageID = "abi" + std::to_string(uid) + ".png";
        d->Color = MakeColor(10, 20, 30, 200);
        d->Params[AbiEffectivityParam] = uid == 41 ? 1 : uid == 42 ? -1 : 0;
        defs.push_back(std::move(d));
    }
    TGroup* g = group(forcestest::Keshan, 3, "Band");
    TUnit* u = unitOf(g, {forcestest::LineInfantry, forcestest::LineInfantry});
    auto give = [&](TSubUnit* e, std::initializer_list<size_t> which) {
        e->Abilities.clear();
        for (size_t i : which) {
            auto held = std::make_unique<TAbiSubU>();
            held->Definition = defs[i].get();
            held->AbilityUID = defs[i]->UID;
            held->Level = 2;
            e->Abilities.push_back(std::move(held));
        }
    };
    give(u->Get(0), {0, 1});
    give(u->Get(1), {0, 2});  // 40 again: not a second time

    struct Case {
        int32_t Activation;
        bool Red[3];  // positions 0..2: 40, 41, 42
    };
    const Case cases[] = {{0, {false, true, false}}, {1, {false, false, true}}};
    for (const Case& c : cases) {
        u->SetActivation(c.Activation);
        ASSERT_EQ(u->GetActivation(), c.Activation);
        select(g);
        panel().Update();
        for (size_t k = 0; k < 3; ++k) {
            const std::string at = "00_" + std::to_string(k);
            const TOrbImage& circle = widget<TOrbImage>("GUIStackPanel.imgAbiesBack" + at);
            const TOrbImage& picture = widget<TOrbImage>("GUIStackPanel.imgAbies" + at);
            EXPECT_EQ(picture.ImageName, defs[k]->ImageID) << c.Activation << " at " << k;
            EXPECT_EQ(circle.ImageName, "abi_circle.png");
            EXPECT_EQ(circle.ImageColor, MakeColor(c.Red[k] ? 255 : 10, 20, 30, 200))
                << c.Activation << " at " << k;
            const std::string hint = circle.HintTitle;
            EXPECT_EQ(
                hint.rfind(defs[k]->Name + "  (" + Localize("strLevel") + "@2)\xA7" + defs[k]->Text,
                           0),
                0u)
                << hint;
            EXPECT_EQ(hint.find(Localize("strNonEffective")) != std::string::npos, c.Red[k])
                << c.Activation << " at " << k;
        }
    }
}

// The band under a plate and its hint follow the unit's fixed value; a
// unit under construction that is not fixed cannot move and gets the
// other band; a free unit none.
TEST_F(StackPanel, LockBandsAndTheirHintsByFixedValue) {
    for (const char* key : {"strFixedFriend", "strFixedPermanent", "strFixedTurnsAndFriend",
                            "strStaticUnit", "strFixedTurns"})
        TFileParser::AddParseVar(key, std::string(key) + ":\xA4|\xA4|\xA4");
    TGroup* g = stack(1);
    TUnit* u = g->Get(0);
    u->Name = "Keep";
    const int32_t q = u->GetPowerRank();
    const auto num = [](int32_t n) {
        return "@Color=255|069|000|255@" + std::to_string(n) + "@Color=255|255|255|255@";
    };
    struct Case {
        int32_t Fixing;
        bool Building;
        const char* Image;
        uint32_t Colour;
        std::string Hint;
    };
    const uint32_t fixedRed = MakeColor(128, 0, 0, 255), staticBrown = MakeColor(74, 47, 30, 255);
    const Case cases[] = {
        {999, false, "Fixed_Band.png", fixedRed, "strFixedPermanent:Keep|\xA4|\xA4"},
        {-999, false, "Fixed_Band.png", fixedRed, "strFixedFriend:Keep|" + num(q) + "|\xA4"},
        {-3, false, "Fixed_Band.png", fixedRed,
         "strFixedTurnsAndFriend:Keep|" + num(3) + "|" + num(q)},
        {5, false, "Fixed_Band.png", fixedRed, "strFixedTurns:Keep|" + num(5) + "|\xA4"},
        {0, true, "alt_Fixed_Band.png", staticBrown, "strStaticUnit:Keep|" + num(0) + "|\xA4"},
        {0, false, "NothingBitmap.bmp", 0, ""},
    };
    for (const Case& c : cases) {
        u->Fixing = c.Fixing;
        u->Get(0)->BuildFlag = c.Building ? 1 : 0;
        select(g);
        panel().Update();
        const TOrbImage& band = widget<TOrbImage>("GUIStackPanel.imgLock0");
        EXPECT_EQ(band.ImageName, c.Image) << c.Fixing;
        if (c.Hint.empty()) continue;
        EXPECT_EQ(band.ImageColor, c.Colour) << c.Fixing;
        EXPECT_EQ(band.HintTitle, "@Color=255|255|255|255@" + c.Hint) << c.Fixing;
    }
}

// Units of sub-type 5: a supply train shows its supply on the first gauge
// and nothing on the second; any other (a war tent) shows no gauge.
TEST_F(StackPanel, SubType5GaugesOnlyForSupplyTrains) {
    constexpr int32_t spWarTent = 29;  // family 11
    struct Case {
        const char* Name;
        int32_t Model;
        bool SupplyGauge;
    };
    const Case cases[] = {{"baggage train", forcestest::BaggageTrain, true},
                          {"war tent", spWarTent, false}};
    for (const Case& c : cases) {
        TGroup* g = group(forcestest::Keshan, 3, c.Name);
        TUnit* u = unitOf(g, {c.Model});
        ASSERT_EQ(u->GetCachedSubType(), 5) << c.Name;
        select(g);
        panel().Update();
        const TOrbGraphicButton& a = button("GUIStackPanel.btnGaugeA0");
        const TOrbGraphicButton& b = button("GUIStackPanel.btnGaugeB0");
        EXPECT_EQ(a.HasImages, c.SupplyGauge) << c.Name;
        if (c.SupplyGauge) {
            EXPECT_EQ(a.DefaultImage.rfind("supply-gauge_", 0), 0u) << a.DefaultImage;
        }
        EXPECT_FALSE(b.HasImages) << c.Name;
    }
}
