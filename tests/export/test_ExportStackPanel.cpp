// The stack window of the older screens: the panel of the selected stack,
// its unit entries and the unit hints, drawn into a frame's display list.
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/ScreenWorld.h"
#include "export/UExportStackPanel.h"
#include "export/UExportUnitEntry.h"
#include "forces/ForcesWorld.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "gamedb/UAbilityDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"

using namespace TGameSimExport;
using namespace forcestest;

namespace {

constexpr int32_t stpStackWinUID = 50004;
constexpr int32_t stpScreenX = 10, stpScreenY = 300;

// The names of a thing's pictures, in drawing order.
std::vector<std::string> stpPictures(const TThing& thing) {
    std::vector<std::string> out;
    for (int i = 0; i < thing.Slaves.Count(); ++i)
        if (thing.Slaves.Get(i)->Kind() == TSlaveKind::Picture)
            out.push_back(thing.Slaves.Get(i)->Name);
    return out;
}

const TSlaveThing* stpSlave(const TThing& thing, const std::string& name) {
    for (int i = 0; i < thing.Slaves.Count(); ++i)
        if (thing.Slaves.Get(i)->Name == name) return thing.Slaves.Get(i);
    return nullptr;
}

int stpCount(const orbtest::LogCapture& log, const std::string& text) {
    return log.count(text);
}

bool stpHas(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class StackPanel : public ForcesWorld {
protected:
    StackPanel() {
        game().PlayerFaction = faction(Keshan);
        game().BindSysObjects();
        rig = std::make_unique<exporttest::ScreenRig>(game());
        // Every named point of the window at its own index, so a point read
        // by the wrong index shows in the positions.
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int32_t i = 0; i < 42; ++i) points.push_back({100 + i, 200 + i});
        points[swpTabStep] = {60, 30};
        points[swpGaugeStep] = {20, 0};
        std::vector<std::pair<int32_t, int32_t>> places;
        for (int32_t i = 0; i < 6; ++i) places.push_back({12 + 96 * i, 20});
        TFrontEndDef& d =
            rig->screen("STACKWIN", stpStackWinUID, stpScreenX, stpScreenY, places, points);
        d.Params = {24, 12, 4, 3, 3};
        d.StrParams.assign(18, std::string());
        d.StrParams[0] = "Unit_Sel.png";
        d.StrParams[1] = "state_plain.png";
        d.StrParams[11] = "state_hq.png";
        d.StrParams[12] = "state_formation.png";
        d.StrParams[13] = "state_build\xA4.png";
        d.StrParams[14] = "Power_Back.png";
        d.StrParams[17] = "Unit_Sel_Double.png";
        d.Capacity = d.FileCapacity = 6;
        def = &d;
        dynamic_cast<TFrontEndElt*>(rig->shown(stpStackWinUID))
            ->ElementCoords.CopyFrom(d.EltCoo, true);
        game().UnitNameBgdWidth = 80;
        ResetUnitEntryNames();
    }
    ~StackPanel() override { rig.reset(); }

    TThing& window() { return *rig->shown(stpStackWinUID); }
    void frame() {
        rig->things.Clear();
        ExportStackPanel(rig->frame);
    }
    // The frame's game elements of a tag, in list order.
    std::vector<TGameElt*> elements(const std::string& tag) {
        std::vector<TGameElt*> out;
        for (int i = 0; i < rig->things.Count(); ++i)
            if (auto* e = dynamic_cast<TGameElt*>(rig->things.GetThing(i));
                e && e->ElementType == tag)
                out.push_back(e);
        return out;
    }
    TGroup* stackOf(std::initializer_list<std::initializer_list<int32_t>> units,
                    int32_t region = 3) {
        TGroup* g = group(Keshan, region, "Horde");
        for (auto models : units) unitOf(g, models);
        return g;
    }
    // One entry of the unit drawn alone, as the panel draws row 0.
    TGameElt* entryOf(TUnit& unit, bool doubleFlag, int32_t defUID = -1) {
        TUIUnitInfos e;
        e.Unit = &unit;
        e.DefUID = defUID;
        e.Def = def;
        e.Thing = &window();
        e.X = 50;
        e.Y = 60;
        e.StateX = 30;
        e.StateY = 4;
        e.SymbolX = 8;
        e.SymbolY = 40;
        e.BulletX = 2;
        e.BulletY = 2;
        e.PowerX = 60;
        e.PowerY = 50;
        e.PowerBackX = 55;
        e.PowerBackY = 48;
        rig->things.Clear();
        ExportUnit(rig->frame, e, doubleFlag);
        const std::vector<TGameElt*> units = elements("{Unit}");
        return units.empty() ? nullptr : units.front();
    }

    std::unique_ptr<exporttest::ScreenRig> rig;
    TFrontEndDef* def = nullptr;
};

// With the widget-set windows on, the older panel draws nothing, whatever
// is selected; while the host resolves a turn the selection goes on the
// first frame and the panel stays empty.
TEST_F(StackPanel, DrawsNothingUnderTheNewWindowsOrWhileAHostResolves) {
    TGroup* g = stackOf({{FieldCommander, LineInfantry}});
    game().SetSelGroup(g);
    Settings().inoUseNewWindowsCW = true;
    frame();
    EXPECT_EQ(rig->things.Count(), 0);
    EXPECT_EQ(game().GetSelGroup(), g);
    Settings().inoUseNewWindowsCW = false;
    HostOf(game()).SetBusy(true);
    frame();
    EXPECT_EQ(rig->things.Count(), 0);
    EXPECT_EQ(game().GetSelGroup(), nullptr);
    HostOf(game()).SetBusy(false);
}

// Seven stacks at three tabs a row: rows of 1, 3 and 3, the single tab on
// top, the selected one in its "On" picture.
TEST_F(StackPanel, TabsFillRowsFromTheBottomWithThePartialRowOnTop) {
    const std::vector<TStackTabPlace> places = StackTabPlaces(7, 3, 0, 100, 60, 30);
    ASSERT_EQ(places.size(), 7u);
    EXPECT_EQ(places[0].Y, 40);
    for (int i : {1, 2, 3}) EXPECT_EQ(places[static_cast<size_t>(i)].Y, 70) << i;
    for (int i : {4, 5, 6}) EXPECT_EQ(places[static_cast<size_t>(i)].Y, 100) << i;
    EXPECT_EQ(places[1].X, 0);
    EXPECT_EQ(places[3].X, 120);
    EXPECT_EQ(places[4].X, 0);
    // A tabs-per-row of 0 counts as 1: one tab a row.
    EXPECT_EQ(StackTabPlaces(2, 0, 0, 100, 60, 30)[0].Y, 70);

    std::vector<TGroup*> stacks;
    for (int i = 0; i < 7; ++i) stacks.push_back(stackOf({{LineInfantry}}));
    game().SetSelGroup(stacks[4]);
    frame();
    const std::vector<TGameElt*> tabs = elements("{Group}");
    ASSERT_EQ(tabs.size(), 7u);
    const int32_t top = stpScreenY + 200 + swpTabStart - 2 * 30;
    EXPECT_EQ(tabs[0]->Y, top);
    EXPECT_EQ(tabs[1]->Y, top + 30);
    EXPECT_EQ(tabs[6]->Y, top + 60);
    EXPECT_EQ(tabs[4]->GetBitmap(), "GroupTabOn.png");
    EXPECT_EQ(tabs[0]->GetBitmap(), "GroupTab.png");
}

// A page of 5 rows holding single, double, single and double units shows
// the first three; the fourth, a double one, does not fit.
TEST_F(StackPanel, APageShowsTheUnitsThatFitItsRows) {
    TGroup* g = group(Keshan, 3, "Horde");
    for (int i = 0; i < 4; ++i) {
        TUnit* u = unitOf(g, {LineInfantry});
        u->UnitType = i % 2 == 0 ? 0 : KeshanUnitDef;
    }
    UnitDefs().At(KeshanUnitDef)->DoubleLength = true;
    EXPECT_EQ(g->GetPageRowCount(0, 5), 3);
    EXPECT_EQ(g->GetPageRowCount(1, 5), 3);
    def->FileCapacity = 5;
    game().SetSelGroup(g);
    frame();
    const std::vector<TGameElt*> units = elements("{Unit}");
    ASSERT_EQ(units.size(), 3u);
    // The double entry takes two places: the third unit is at place 3.
    EXPECT_EQ(units[2]->X, stpScreenX + 12 + 96 * 3);
    EXPECT_EQ(def->ItemCount, 4);
    EXPECT_EQ(def->Capacity, 3);
}

// Rows beyond the window's places draw nothing (instead of piling up on
// the first place), with one line however many frames.
TEST_F(StackPanel, RowsBeyondThePlacesAreNotDrawn) {
    TGroup* g = group(Keshan, 3, "Horde");
    for (int i = 0; i < 8; ++i) unitOf(g, {LineInfantry});
    def->FileCapacity = 8;
    game().SetSelGroup(g);
    frame();
    frame();
    EXPECT_EQ(elements("{Unit}").size(), 6u);
    EXPECT_EQ(stpCount(log, "has no place"), 1);
}

// An all-leader stack shows both gauges full; the hovered rules-of-
// engagement button of a rule the stack may not use says so.
TEST_F(StackPanel, LeadersOnlyGaugesAndTheDisabledRuleHint) {
    TGroup* g = stackOf({{FieldCommander}, {FieldCommander}});
    game().SetSelGroup(g);
    g->Posture = 2;  // passive: only rule 4 (index 3) is allowed
    game().MouseOverUID = game().ROEBtnUIDs[0];
    frame();
    const std::vector<std::string> pictures = stpPictures(window());
    EXPECT_TRUE(stpHas(pictures, "SupplyIndicator_100.bmp"));
    EXPECT_TRUE(stpHas(pictures, "AmmoIndicator_100.bmp"));
    EXPECT_TRUE(stpHas(pictures, "ROE_def1_OFF.png"));
    EXPECT_TRUE(rig->frameShows("strROE_Disabled"));
    EXPECT_EQ(StackGaugeBand(10), "0");
    EXPECT_EQ(StackGaugeBand(11), "20");
    EXPECT_EQ(StackGaugeBand(91), "100");
    EXPECT_EQ(StackGaugeBand(1000), "0");
    EXPECT_EQ(StackGaugeBand(-1), "0");
}

// An empty stack selected, even another faction's, is removed by its own
// faction and the selection cleared.
TEST_F(StackPanel, AnEmptySelectedStackIsRemovedByItsFaction) {
    TGroup* g = group(Orvali, 3, "Hollow Guard");
    const int32_t uid = g->UID;
    game().SetSelGroup(g);
    frame();
    EXPECT_EQ(game().GetSelGroup(), nullptr);
    EXPECT_EQ(faction(Orvali)->GetGroupByUID(uid), nullptr);
    EXPECT_EQ(stpCount(log, "The selected group has not unit, group removed."), 1);
}

// A missing window is reported once at severity 2, not every frame.
TEST_F(StackPanel, AMissingWindowIsReportedOnce) {
    TGroup* g = stackOf({{LineInfantry}});
    game().SetSelGroup(g);
    rig->screens.Clear();
    frame();
    frame();
    EXPECT_EQ(stpCount(log, "Target front end element not found, seeking Stack Panel"), 1);
    EXPECT_EQ(stpCount(log, "[Critical"), 0);
    EXPECT_EQ(TMain::ExceptionCount(), 0);
}

// The hovered entry's hint: the 13 kinds of lines in their order.
TEST_F(StackPanel, TheHoveredEntryHintListsItsLinesInOrder) {
    TGroup* g = stackOf({{FieldCommander, LineInfantry, LineInfantry}});
    TUnit* u = g->Get(0);
    u->SetName("Iron Wolves");
    u->Fixing = -3;
    u->Supplied = 0;
    const std::vector<std::string> lines = StackUnitHintLines(game(), *u);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Iron Wolves");
    EXPECT_EQ(lines[1], " ");
    EXPECT_EQ(lines[2].rfind("@3 strElements (", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("strCmdRatings: @", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind("strSeniority @", 0), 0u) << lines[4];
    EXPECT_TRUE(lines[5] == "strLeaderActivable" || lines[5] == "strLeaderNotActivable");
    EXPECT_EQ(lines[6].rfind("strFixedTurnsAndFriend", 0), 0u) << lines[6];
    EXPECT_NE(lines[7].find("(@strUnSupplied)"), std::string::npos) << lines[7];
    EXPECT_EQ(lines[8].rfind("strAverageCohesionAndGain", 0), 0u) << lines[8];
    EXPECT_EQ(lines[9].rfind("strCommandCost: @", 0), 0u) << lines[9];
    // Hovering the entry shows them.
    game().SetSelGroup(g);
    game().MouseOverUID = u->UID;
    frame();
    EXPECT_TRUE(rig->frameShows("Iron Wolves"));
    EXPECT_TRUE(rig->frameShows("strCommandCost"));
}

// A unit without elements adds nothing; a double entry moves the symbol
// and power by 75 pixels and centres its name over twice the width.
TEST_F(StackPanel, EntriesSingleAndDouble) {
    TGroup* g = stackOf({{LineInfantry, LineInfantry}});
    TUnit& u = *g->Get(0);
    game().SetSelGroup(g);
    UnitDefs().At(u.UnitType)->DoubleLength = true;
    TGameElt* single = entryOf(u, false);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetBitmap(), "Unit_Back.png");
    const int32_t symbolX = single->Slaves.Get(2)->X;
    TGameElt* twin = entryOf(u, true);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->GetBitmap(), "Unit_Back_Double.png");
    EXPECT_EQ(twin->Slaves.Get(1)->Name, "double_state_plain.png");
    EXPECT_EQ(twin->Slaves.Get(2)->X, symbolX + 75);

    auto empty = std::make_unique<TUnit>(MakeGameUID(-2, false), "Nobody");
    EXPECT_EQ(entryOf(*empty, false), nullptr);
    EXPECT_EQ(rig->things.Count(), 0);
}

// A hovered combined unit shows its own entry and one per definition it
// holds; only the live row's state and symbol carry the row's reserved
// UIDs, so a press on a definition entry acts on no unit.
TEST_F(StackPanel, CombinedEntriesTakeNoRowUIDs) {
    TGroup* g = stackOf({{LineInfantry, LineInfantry, LineInfantry}, {LineInfantry}});
    TUnit* u = g->Get(0);
    u->CombiList =
        "Levy|" + std::to_string(g->Get(1)->UnitType) + "||" + std::to_string(u->Get(2)->UID) + "&";
    game().SetSelGroup(g);
    game().MouseOverUID = u->UID;
    frame();
    ASSERT_EQ(u->GetCombinedCount(), 1);
    // Count the pictures of the whole frame that carry row 0's UIDs.
    int stateRow0 = 0, symbolRow0 = 0, combinedStates = 0;
    for (int i = 0; i < rig->things.Count(); ++i) {
        const TThing& t = *rig->things.GetThing(i);
        for (int k = 0; k < t.Slaves.Count(); ++k) {
            const TSlaveThing& p = *t.Slaves.Get(k);
            if (p.UID == game().UnitRowUIDs[0]) ++stateRow0;
            if (p.UID == game().StackPlateUIDs[0]) ++symbolRow0;
            if (p.Name == "state_formation.png") ++combinedStates;
        }
    }
    EXPECT_EQ(combinedStates, 3);  // the row, the unit's definition, the absorbed one
    EXPECT_EQ(stateRow0, 1);
    EXPECT_EQ(symbolRow0, 1);
}

// The pictures an entry takes by value.
TEST_F(StackPanel, EntryPicturesByValue) {
    struct Cohesion {
        int32_t c, m;
        const char* picture;
    };
    for (const Cohesion& k :
         {Cohesion{30, 100, "Unit_Cohesion5_1.png"}, Cohesion{95, 100, "Unit_Cohesion5_5.png"},
          Cohesion{15, 15, "Unit_Cohesion1_1.png"}, Cohesion{150, 100, "Unit_Cohesion5_5.png"}})
        EXPECT_EQ(UnitCohesionPicture(k.c, k.m), k.picture) << k.c << "/" << k.m;
    EXPECT_EQ(UnitHitsPicture(10), "Unit_Gauge_0.png");
    EXPECT_EQ(UnitHitsPicture(19), "Unit_Gauge_1.png");
    EXPECT_EQ(UnitHitsPicture(80), "Unit_Gauge_5.png");
    EXPECT_EQ(UnitHitsPicture(-5), "Unit_Gauge_5.png");
    EXPECT_EQ(UnitSupplyGaugePicture(25), "supply-gauge_20.png");
    EXPECT_EQ(UnitSupplyGaugePicture(1000), "supply-gauge_100.png");
    // Chevrons: 2.5 rounds to even; a ratio below 1 counts as 1.
    Settings().inoChevronRatio = 2;
    EXPECT_EQ(ChevronCount(5), 2);
    EXPECT_EQ(ChevronCount(3), 2);
    EXPECT_EQ(ChevronCount(0), 0);
    Settings().inoChevronRatio = 0;
    EXPECT_EQ(ChevronCount(5), 5);
    EXPECT_EQ(ChevronCount(40), 10);
}

// A unit under construction shows its progress in tenths, in two digits,
// cut down: 45 in the hundred is "04", only the finished unit "10".
TEST_F(StackPanel, TheStatePictureOfAUnitBeingBuilt) {
    TGroup* g = stackOf({{LineInfantry, LineInfantry}});
    TUnit& u = *g->Get(0);
    game().SetSelGroup(g);
    u.SetBuildFlag(true);
    ASSERT_TRUE(u.IsBuilding());
    // Line infantry is ready at half its cohesion of 80.
    ASSERT_EQ(u.Get(0)->GetReadyCohesion(), 40);
    struct Case {
        int32_t cohesion, percent;
        const char* picture;
    } cases[] = {{2, 5, "state_build00.png"},
                 {18, 45, "state_build04.png"},
                 {38, 95, "state_build09.png"},
                 {40, 100, "state_build10.png"}};
    for (const Case& c : cases) {
        for (int32_t e = 0; e < u.Count(); ++e) u.Get(e)->StoreCohesion(c.cohesion);
        ASSERT_EQ(u.GetBuildPercent(), c.percent);
        TGameElt* entry = entryOf(u, false);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Slaves.Get(1)->Name, c.picture) << c.percent << " in the hundred";
    }
}

// Ability circles: an element with more abilities than the allowance left
// shows only its kind-21 ones, a kind-21 ability hides those it names, an
// ability shown for one element is not repeated for another, and the
// dragged unit shows its model's abilities without UIDs or stars.
TEST_F(StackPanel, AbilityCirclesFollowTheAllowance) {
    ASSERT_GE(AbiDefs().Count(), 4);
    TAbiDef* plain = AbiDefs().At(0);
    TAbiDef* other = AbiDefs().At(1);
    TAbiDef* hider = AbiDefs().At(2);
    TAbiDef* hidden = AbiDefs().At(3);
    plain->Kind = other->Kind = hidden->Kind = 1;
    hider->Kind = 21;
    hider->Params.fill(0);
    hider->Params[0] = hidden->UID;
    TGroup* g = stackOf({{LineInfantry, LineInfantry}});
    TUnit& u = *g->Get(0);
    game().SetSelGroup(g);
    auto give = [](TSubUnit& e, std::initializer_list<TAbiDef*> defs) {
        e.Abilities.clear();
        for (TAbiDef* d : defs) {
            auto a = std::make_unique<TAbiSubU>();
            a->Definition = d;
            a->AbilityUID = d->UID;
            e.Abilities.push_back(std::move(a));
        }
    };
    // Allowance 4: the first element's two (hidden left out), the second's
    // repeat of `plain` skipped.
    give(*u.Get(0), {plain, hider, hidden});
    give(*u.Get(1), {plain, other});
    ClearShownAbilities();
    entryOf(u, false);
    EXPECT_EQ(ShownAbilityCount(), 3);
    EXPECT_EQ(elements("{Ability}").size(), 3u);
    // Allowance 2 with three abilities: crowded, only the kind-21 one.
    def->Params[2] = 2;
    ClearShownAbilities();
    entryOf(u, false);
    const std::vector<TGameElt*> circles = elements("{Ability}");
    ASSERT_GE(circles.size(), 1u);
    EXPECT_EQ(circles[0]->Slaves.Get(0)->Name, hider->ImageID);
    // The dragged unit: no circle elements, no UIDs.
    def->Params[2] = 4;
    game().DraggedEltUID = u.UID;
    ClearShownAbilities();
    TGameElt* e = entryOf(u, false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(ShownAbilityCount(), 0);
    EXPECT_TRUE(elements("{Ability}").empty());
    EXPECT_EQ(stpSlave(*e, "xp-star.png"), nullptr);
    game().DraggedEltUID = -1;
}

// The widget-set stack panel's hint text.
TEST_F(StackPanel, TheUnitHintTextCases) {
    TGroup* g = stackOf({{FieldCommander}, {FieldCommander, LineInfantry}, {LineInfantry}});
    TUnit& leaderOnly = *g->Get(0);
    TUnit& pair = *g->Get(1);
    TUnit& troops = *g->Get(2);
    auto lines = [&](TUnit& u) {
        std::vector<std::string> out;
        const std::string text = GetUnitHintText(game(), u);
        EXPECT_EQ(text.back(), '\xA7');
        size_t start = 0;
        for (size_t at = text.find('\xA7'); at != std::string::npos;
             start = at + 1, at = text.find('\xA7', start))
            out.push_back(text.substr(start, at - start));
        return out;
    };
    // A single element with a leader, neither GHQ nor HQ: no composition.
    std::vector<std::string> l = lines(leaderOnly);
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[2].rfind("strCmdRatings", 0), 0u) << l[2];
    // Exactly two elements: the plural.
    l = lines(pair);
    EXPECT_EQ(l[2].rfind("@2 strElements (", 0), 0u) << l[2];
    // A fixing counter of -3: "@3" then the threshold; -999 and 999 are not
    // turn counts.
    for (int32_t fixing : {-3, -999, 999}) {
        troops.Fixing = fixing;
        l = lines(troops);
        const char* key = fixing == -3    ? "strFixedTurnsAndFriend"
                          : fixing == 999 ? "strFixedPermanent"
                                          : "strFixedFriend";
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& s) {
            return s.rfind(key, 0) == 0;
        })) << fixing;
    }
    troops.Fixing = 0;
    // The cohesion gain with two decimals and "." under a locale writing
    // ",", in a template that places it.
    orbtest::TempDir dir;
    dir.write("LocalStrings.csv",
              "strAverageCohesionAndGain;Cohesion \xA4, gain \xA4;Kohesyon \xA4, gayn \xA4\r\n");
    GlobVar().LocalStringsMask = dir / "LocalStrings*.csv";
    LoadLocalStrings();
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaPoint));
    l = lines(troops);
    std::locale::global(previous);
    const auto cohesion = std::find_if(
        l.begin(), l.end(), [](const std::string& s) { return s.rfind("Cohesion @", 0) == 0; });
    ASSERT_NE(cohesion, l.end());
    EXPECT_NE(cohesion->find(", gain @0.00"), std::string::npos) << *cohesion;
}

}  // namespace

namespace {

// A panel's failure is written once while it repeats, again after a clean
// frame, and never raises the program's count of unexpected exceptions.
TEST_F(StackPanel, APanelFailureIsLoggedOnceAndNotCounted) {
    std::string failure;
    int32_t step = 0;
    auto failing = [&] {
        step = 30;
        throw std::runtime_error("no such tab");
    };
    const int32_t before = TMain::ExceptionCount();
    for (int frame = 0; frame < 3; ++frame)
        GuardedOnce("TGameSim.ExportSelGroup", failure, step, failing);
    EXPECT_EQ(stpCount(log, "TGameSim.ExportSelGroup"), 1);
    EXPECT_EQ(stpCount(log, "Exception caught, ExportStep: 30 no such tab"), 1);
    GuardedOnce("TGameSim.ExportSelGroup", failure, step, [] {});
    EXPECT_TRUE(failure.empty());
    GuardedOnce("TGameSim.ExportSelGroup", failure, step, failing);
    EXPECT_EQ(stpCount(log, "TGameSim.ExportSelGroup"), 2);
    EXPECT_EQ(TMain::ExceptionCount(), before);
}

}  // namespace
