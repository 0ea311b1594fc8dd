// The units list and the forces list on the demo's forms: the sortable
// table they share (ordinal names, keys without a value, header codes,
// paging by wheel and keys, nation flags, filters, a row's flag) and what
// each list draws of its own (orders, size symbols, leader hints, the
// switch between them).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ListTexts.h"
#include "StackPanelWorld.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProcGame.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIForcesList.h"
#include "gui/UGUISortableList.h"
#include "gui/UGUIUnitsList.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "world/URegion.h"

namespace {

using forcestest::FieldCommander;
using forcestest::Keshan;
using forcestest::LineInfantry;

// Demo unit types: Keshan horde riders and Orvali marines.
constexpr int32_t kKeshanType = 0, kOrvaliType = 3;

// Columns count from 1 while the bits of MissingKeys count from 0, so bit 7 marks column 8 as
// having no value. The power is still written to key 8 in that case, so a sort that ignored the
// mask would place the row by that number.
TGUISortRow sortRow(const std::string& name, int32_t power, bool noAutonomy = false) {
    TGUISortRow r;
    r.SetTextKey(2, name);
    r.SetIntKey(1, power);
    r.SetIntKey(8, power);
    if (noAutonomy) r.MissingKeys |= 1u << 7;
    return r;
}
std::vector<std::string> names(const std::vector<TGUISortRow>& rows) {
    std::vector<std::string> out;
    for (const TGUISortRow& r : rows) out.push_back(r.TextKey(2));
    return out;
}

// The compared text is padded first, so "1st Army" and "2nd Army" go in as "001st Army" and "002nd
// Army". Both then stand before "10th Army" in plain text order, and digits stand before the "A"
// of "Army of the Sea".
TEST(SortableTable, OrdinalNamesSortByNumberAndMissingKeysLast) {
    std::vector<TGUISortRow> rows = {sortRow("10th Army", 3), sortRow("2nd Army", 1, true),
                                     sortRow("1st Army", 2), sortRow("Army of the Sea", 5)};
    // A default order means column 2, the name, rising.
    TGUISortOrder o;
    GUISortRows(rows, o);
    EXPECT_EQ(names(rows),
              (std::vector<std::string>{"1st Army", "2nd Army", "10th Army", "Army of the Sea"}));
    o.Ascending = false;
    GUISortRows(rows, o);
    EXPECT_EQ(names(rows),
              (std::vector<std::string>{"Army of the Sea", "10th Army", "2nd Army", "1st Army"}));
    // The names keep their own text after the padded comparison.
    EXPECT_EQ(rows[3].TextKey(2), "1st Army");
    // A unit without autonomy is last in both directions.
    o = {8, true, true};
    // The present keys are 3, 2 and 5. "2nd Army" holds a 1 under its missing bit, so going by
    // value it would come first here; the mask is what sends it to the end.
    GUISortRows(rows, o);
    EXPECT_EQ(names(rows).back(), "2nd Army");
    o.Ascending = false;
    // The present rows turn round to 5, 3, 2 while the missing one stays put. Simply reversing the
    // rising result would bring "2nd Army" to the front.
    GUISortRows(rows, o);
    EXPECT_EQ(names(rows),
              (std::vector<std::string>{"Army of the Sea", "10th Army", "1st Army", "2nd Army"}));
}

// A single leading digit is padded when letters follow it, by two zeros in "1st" and by one in
// "2a". Two digits, a leading zero or a bare number stay as they are.
TEST(SortableTable, PaddingAndHeaderCodes) {
    EXPECT_EQ(GUISortPadOrdinal("1st"), "001st");
    EXPECT_EQ(GUISortPadOrdinal("2nd Army"), "002nd Army");
    EXPECT_EQ(GUISortPadOrdinal("2a"), "02a");
    EXPECT_EQ(GUISortPadOrdinal("12th Army"), "12th Army");
    EXPECT_EQ(GUISortPadOrdinal("0th"), "0th");
    EXPECT_EQ(GUISortPadOrdinal("7"), "7");
    // The sign and an offset of 100 are folded away to give the column: 105 and -5 both mean
    // number column 5. A code below -100 means a text column, so -102 is text column 2, but -105
    // is refused although 5 is a good number column. Number columns end at 17. INT32_MIN is listed
    // because its negation does not fit in an int32_t.
    const struct {
        int32_t Code;
        bool Ok;
        int32_t Column;
        bool Int;
    } cases[] = {{5, true, 5, true},      {105, true, 5, true},        {-5, true, 5, true},
                 {-102, true, 2, false},  {-104, true, 4, false},      {17, true, 17, true},
                 {18, false, 0, false},   {0, false, 0, false},        {-105, false, 0, false},
                 {-100, false, 0, false}, {INT32_MIN, false, 0, false}};
    for (const auto& c : cases) {
        int32_t column = 0;
        bool isInt = false;
        EXPECT_EQ(GUISortColumnOfCode(c.Code, column, isInt), c.Ok) << c.Code;
        // For a refused code just the return value is checked; what column and isInt hold then is
        // left open.
        if (c.Ok) {
            EXPECT_EQ(std::make_pair(column, isInt), std::make_pair(c.Column, c.Int)) << c.Code;
        }
    }
}

// The tests build stacks in the world, call Update on a list or click its controls, and then read
// the result back from the captions and images of the form. Rows on the form are numbered from 1
// to 14.
class MilitaryLists : public guitest::StackPanelWorld {
protected:
    MilitaryLists() {
        Settings().inoHasORBComponents = 2;
        Settings().inoArmyOutlinerDefined = false;
        guitest::LoadListTexts();
    }

    // The window is made on first use and owned by its slot in windows, so repeated calls give the
    // same list with its order, filters and scroll position kept. The cast is unchecked: the slot
    // must hold nothing but a TGUIUnitsList.
    TGUIUnitsList& units() {
        if (!windows->GUIUnitsList) windows->GUIUnitsList = std::make_unique<TGUIUnitsList>();
        return static_cast<TGUIUnitsList&>(*windows->GUIUnitsList);
    }
    // This fills a separate slot, so a test that moves between the two lists has to call both
    // helpers first.
    TGUIForcesList& forces() {
        if (!windows->GUIForcesList) windows->GUIForcesList = std::make_unique<TGUIForcesList>();
        return static_cast<TGUIForcesList&>(*windows->GUIForcesList);
    }
    // A Keshan stack with one unit per type given, named "<stack> <i>".
    TGroup* stackOf(const std::string& name, std::initializer_list<int32_t> types,
                    int32_t region = 3) {
        TGroup* g = group(Keshan, region, name);
        int32_t i = 0;
        // The number counts places in the list whatever the type, so {Keshan, Orvali, Keshan}
        // gives the Orvali unit the name ending in 2.
        for (int32_t t : types)
            unitOf(g, {LineInfantry}, t)->Name = name + " " + std::to_string(++i);
        g->Update(3);
        g->CustomName = name;
        return g;
    }
    // Gives the drawn captions from top to bottom. A cleared row holds a single space and is
    // skipped, so the size of the result is the number of rows in use, at most 14 even when the
    // list has more.
    std::vector<std::string> column(const std::string& form, const char* control) {
        std::vector<std::string> out;
        for (int32_t n = 1; n <= 14; ++n) {
            const std::string c = label(form + "." + control + std::to_string(n)).Caption;
            if (c != " ") out.push_back(c);
        }
        return out;
    }
    // A two-state button is flipped before its handler runs, so the handler sees the new Checked
    // value and a second click releases the button. Images and plain buttons just get the call.
    static void click(TOrbDxComponent& w) {
        if (auto* b = dynamic_cast<TOrbGraphicButton*>(&w); b && b->TwoStates)
            b->Checked = !b->Checked;
        w.OnClick(w);
    }
    static std::string title(const std::string& form) {
        return label(form + ".lbTableTitle").Caption;
    }
};

TEST_F(MilitaryLists, FactionWithoutUnitsClearsEveryRow) {
    units().Update();
    EXPECT_EQ(units().PageRows, 14);
    // The upper number is the scroll position plus the page size, not the number of units, hence
    // 14 even with none.
    EXPECT_EQ(title("GUIUnitsList"), "Units 1 to 14 of 0, by name (rising)");
    for (int32_t n = 1; n <= 14; ++n) {
        EXPECT_EQ(label("GUIUnitsList.lbPower" + std::to_string(n)).Caption, " ");
        EXPECT_EQ(image("GUIUnitsList.imgFacTag" + std::to_string(n)).ImageName, "blank");
        EXPECT_FALSE(image("GUIUnitsList.imgFacTag" + std::to_string(n)).Visible);
    }
    EXPECT_TRUE(log.problems().empty());
}

// Clicking the header of the column already sorted by flips the direction.
TEST_F(MilitaryLists, HeadersSortAndKeepTheDirection) {
    stackOf("10th Army", {kKeshanType});
    stackOf("2nd Army", {kKeshanType, kKeshanType});
    stackOf("1st Army", {kKeshanType});
    units().Update();
    EXPECT_EQ(column("GUIUnitsList", "lbForceName"),
              (std::vector<std::string>{"1st Army 1", "2nd Army 1", "2nd Army 2", "10th Army 1"}));
    // Fewer rows than a page: the title still says 14, the rest is blank.
    EXPECT_EQ(title("GUIUnitsList"), "Units 1 to 14 of 4, by name (rising)");
    EXPECT_EQ(label("GUIUnitsList.lbAutonomy1").Caption, "6");
    EXPECT_EQ(label("GUIUnitsList.lbRegionName1").Caption, "Region 3");

    TOrbGraphicButton& name = button("GUIUnitsList.btnHeadForceName");
    click(name);
    EXPECT_EQ(title("GUIUnitsList"), "Units 1 to 14 of 4, by name (falling)");
    EXPECT_EQ(column("GUIUnitsList", "lbForceName").front(), "10th Army 1");
    // Another header keeps the direction.
    click(button("GUIUnitsList.btnHeadPower"));
    EXPECT_EQ(title("GUIUnitsList"), "Units 1 to 14 of 4, by power (falling)");
    click(button("GUIUnitsList.btnHeadPower"));
    EXPECT_EQ(title("GUIUnitsList"), "Units 1 to 14 of 4, by power (rising)");
}

// The power column works the stack's elements out once per kind: it must
// read as each unit's own power, elements alike or worn apart, a leader
// among them.
TEST_F(MilitaryLists, PowerIsEachUnitsOwn) {
    TGroup* g = stackOf("Horde", {kKeshanType, kKeshanType});
    // The leader, one fresh element, one with changed hits and one with changed cohesion share a
    // unit, so a figure kept per kind must still tell the worn elements from the fresh one.
    TUnit* mixed = unitOf(g, {FieldCommander, LineInfantry, LineInfantry, LineInfantry});
    mixed->Get(2)->Hits = 3;
    mixed->Get(3)->StoreCohesion(20);
    // The first plain unit is worn and the second left alone, so two units of one type need
    // separate figures.
    g->Get(0)->Get(0)->Hits = 5;
    g->Update(3);
    units().Update();
    // Stops here if rows are missing, since the loop below would pass on an empty list.
    ASSERT_EQ(units().Rows.size(), 3u);
    for (const TGUISortRow& row : units().Rows) {
        // Rows stand in sorted order, not stack order, so each is matched to its unit by UID.
        const TUnit* u = g->GetUnitByUID(row.UnitUID, true);
        ASSERT_NE(u, nullptr);
        EXPECT_GT(row.IntKey(1), 0) << u->Name;
        // The row keeps a whole number, and halves go to the even neighbour: 2.5 gives 2 and 3.5
        // gives 4. The expected value must be rounded the same way.
        EXPECT_EQ(row.IntKey(1), RoundHalfEven(u->CalcPower())) << u->Name;
    }
}

TEST_F(MilitaryLists, HeaderAndFilterCodesOutsideTheKeysAreRefusedOnce) {
    stackOf("Horde", {kKeshanType});
    units().Update();
    TOrbGraphicButton& head = button("GUIUnitsList.btnHeadPower");
    // 18 is the first code past the last number column.
    head.DataSetIdx = 18;
    click(head);
    click(head);
    // The refused clicks leave the sort on the name, and the second one adds no further line to
    // the log.
    EXPECT_EQ(units().Order.Column, 2);
    EXPECT_EQ(lines("Sort column out of range:"), 1);
    TOrbGraphicButton& filter = button("GUIUnitsList.btnFilterLand");
    filter.DataSetIdx = 25;
    click(filter);
    EXPECT_EQ(units().Filters, 0u);
    EXPECT_EQ(lines("Filter out of range:"), 1);
}

TEST_F(MilitaryLists, NationFlagsShowOneNationAtATime) {
    stackOf("Horde", {kKeshanType, kOrvaliType, kKeshanType});
    units().Update();
    // The order of the tags decides which button serves which nation: the first gets btnFlag1, the
    // second btnFlag2, and btnFlag3 is left without one.
    ASSERT_EQ(units().NationTags, (std::vector<std::string>{"KSH", "ORV"}));
    TOrbGraphicButton& ksh = button("GUIUnitsList.btnFlag1");
    TOrbGraphicButton& orv = button("GUIUnitsList.btnFlag2");
    EXPECT_EQ(ksh.DefaultImage, FactionDefs().GetFactionByTag("KSH")->GetBannerImage());
    EXPECT_EQ(ksh.DownImage, "Counter_KSH");
    // A chosen flag is drawn 2 to the right, so the resting places are noted before any click to
    // check that it returns.
    const int32_t kshLeft = ksh.Left, orvLeft = orv.Left;

    click(ksh);
    EXPECT_EQ(column("GUIUnitsList", "lbForceName"),
              (std::vector<std::string>{"Horde 1", "Horde 3"}));
    EXPECT_EQ(ksh.Left, kshLeft + 2);
    // Choosing a second nation releases the first flag and moves it back, so the filters do not
    // add up to both nations.
    click(orv);
    EXPECT_EQ(column("GUIUnitsList", "lbForceName"), std::vector<std::string>{"Horde 2"});
    EXPECT_FALSE(ksh.Checked);
    EXPECT_EQ(ksh.Left, kshLeft);
    EXPECT_EQ(orv.Left, orvLeft + 2);
    // Clicking the chosen flag again lifts the filter.
    click(orv);
    EXPECT_EQ(column("GUIUnitsList", "lbForceName").size(), 3u);
    EXPECT_EQ(orv.Left, orvLeft);
    // A flag without a nation shows all.
    click(button("GUIUnitsList.btnFlag3"));
    EXPECT_EQ(column("GUIUnitsList", "lbForceName").size(), 3u);
}

TEST_F(MilitaryLists, LeaderFilterListsLeadersLastNameFirst) {
    TGroup* g = stackOf("Horde", {kKeshanType});
    TUnit* led = unitOf(g, {FieldCommander, LineInfantry}, kKeshanType);
    led->Name = "Guard";
    led->Get(0)->Name = "Aru Temur Kesh";
    TUnit* lone = unitOf(g, {FieldCommander}, kKeshanType);
    lone->Name = "Staff";
    lone->Get(0)->Name = "Bayan";
    g->Update(3);
    units().Update();
    // Despite the button's name, this filter leaves the units with a leader, and each row shows
    // the leader's name instead of the unit's. The last word moves to the front, so "Aru Temur
    // Kesh" becomes "Kesh, Aru Temur", while a single word such as "Bayan" stays whole.
    click(button("GUIUnitsList.btnFilterNoLeader"));
    EXPECT_EQ(column("GUIUnitsList", "lbForceName"),
              (std::vector<std::string>{"Bayan", "Kesh, Aru Temur"}));
    // The lone leader uses no supplies: no autonomy, last when sorted by it.
    click(button("GUIUnitsList.btnFilterNoLeader"));
    // The first click sorts rising and the next one falling; "--" has to stay at the bottom both
    // times.
    click(button("GUIUnitsList.btnHeadAutonomy"));
    EXPECT_EQ(column("GUIUnitsList", "lbAutonomy").back(), "--");
    click(button("GUIUnitsList.btnHeadAutonomy"));
    EXPECT_EQ(column("GUIUnitsList", "lbAutonomy").back(), "--");
    // Filter 16 hides leader units, 17 the others.
    click(button("GUIUnitsList.btnFilterIsLeader"));
    EXPECT_EQ(column("GUIUnitsList", "lbForceName"), std::vector<std::string>{"Horde 1"});
}

TEST_F(MilitaryLists, WheelAndKeysPageWithinTheRows) {
    // Starting at 100 keeps all the numbers three digits long, so text order equals number order
    // and row n starts as "Stack 100" plus n - 1.
    for (int32_t s = 0; s < 20; ++s) stackOf("Stack " + std::to_string(100 + s), {kKeshanType});
    units().Update();
    TOrbMainForm& f = form("GUIUnitsList");
    f.OnScrollUp(f);
    EXPECT_EQ(units().ScrollPos(), 0);
    f.OnScrollDown(f);
    EXPECT_EQ(units().ScrollPos(), 1);
    EXPECT_EQ(column("GUIUnitsList", "lbForceName").front(), "Stack 101 1");
    // The down key pages by 16 rows, held at the last page.
    units().ScrollDown(TGUISortableList::KeyPageRows);
    // With 20 rows and 14 to a page the last position is 20 - 14 = 6, so 1 + 16 = 17 is cut back
    // to 6.
    EXPECT_EQ(units().ScrollPos(), 6);
    f.OnScrollDown(f);
    EXPECT_EQ(units().ScrollPos(), 6);
    EXPECT_EQ(title("GUIUnitsList"), "Units 7 to 20 of 20, by name (rising)");
    units().ScrollUp(TGUISortableList::KeyPageRows);
    EXPECT_EQ(units().ScrollPos(), 0);
    // Paging draws again without rebuilding: a new stack waits for one.
    stackOf("Stack 000", {kKeshanType});
    f.OnScrollDown(f);
    // There are 21 units by now, but Rows is filled by Update and scrolling does not call for it.
    EXPECT_EQ(units().Rows.size(), 20u);
}

TEST_F(MilitaryLists, RowFlagClosesCentresAndSelects) {
    // The region gets a known centre so that the map jump below can be traced to it.
    RegionDefs().At(5)->XC = 410;
    RegionDefs().At(5)->YC = 220;
    stackOf("Horde", {kKeshanType}, 3);
    TGroup* far = stackOf("Raiders", {kKeshanType}, 5);
    // Creates the window before ToState opens it.
    units();
    GameStates().ToState(stGUIUnitsList);
    ASSERT_TRUE(GameStates().IsGUIUnitsList());
    // A cleared row's flag finds no row.
    TOrbImage& cleared = image("GUIUnitsList.imgFacTag5");
    cleared.OnClick(cleared);
    EXPECT_TRUE(GameStates().IsGUIUnitsList());
    // Rows are sorted by name, so "Horde 1" is row 1 and "Raiders 1" is row 2. The click goes from
    // the unit's row to its stack, and from there to the stack's region.
    TOrbImage& flag = image("GUIUnitsList.imgFacTagBack2");
    flag.OnClick(flag);
    EXPECT_FALSE(GameStates().IsGUIUnitsList());
    EXPECT_EQ(game().MapJumpX, 410);
    EXPECT_EQ(game().MapJumpY, 220);
    EXPECT_EQ(game().SelGroup, far);
}

// ---- The forces list ---------------------------------------------------------------------------

TEST_F(MilitaryLists, ForcesListKindsOrdersAndSizeSymbols) {
    TGroup* empty = group(Keshan, 2, "Empty Camp");
    TGroup* staff = group(Keshan, 3, "Staff");
    unitOf(staff, {FieldCommander}, kKeshanType);
    staff->Update(3);
    staff->CustomName = "Staff";
    TGroup* rail = stackOf("Rail Host", {kKeshanType});
    // Two orders are set, yet the row has one order picture, and the rail one is expected in it.
    rail->SpecOrders.Add(7);
    rail->SpecOrders.Add(20);
    forces().Update();
    // The sorted names fix the row numbers used below: the empty stack is 1, the rail stack 2 and
    // the lone leader 3.
    EXPECT_EQ(column("GUIForcesList", "lbForceName"),
              (std::vector<std::string>{"Empty Camp", "Rail Host", "Staff"}));
    EXPECT_EQ(image("GUIForcesList.imgOrder2").ImageName, "Roster_Rail.png");
    EXPECT_EQ(image("GUIForcesList.imgFacTagBack2").ImageName,
              "Counter_NATOsize48x12_" + std::to_string(rail->GetNatoSizeClass()));
    // A stack of lone leaders, and an empty stack (naval), show no symbol.
    EXPECT_EQ(image("GUIForcesList.imgFacTagBack3").ImageName, " ");
    EXPECT_EQ(image("GUIForcesList.imgFacTagBack1").ImageName, " ");

    // The empty stack counts as naval under filters 3 and 14.
    for (const char* filter : {"btnFilterNav", "btnFilterHighAmmo"}) {
        click(button(std::string("GUIForcesList.") + filter));
        const std::vector<std::string> shown = column("GUIForcesList", "lbForceName");
        EXPECT_EQ(std::count(shown.begin(), shown.end(), empty->GetName()), 0) << filter;
        // The second click releases the filter, so the next one is tried alone.
        click(button(std::string("GUIForcesList.") + filter));
    }
}

// Under a debugger, with both switches on, showing the list works the
// player's fronts out again (a region's front mark is redrawn: this world
// has no city to anchor one); otherwise the list leaves the marks alone.
TEST_F(MilitaryLists, ForcesListRedrawsTheFrontsOnlyUnderADebuggerWithBothSwitches) {
    TRegion* region = faction(Keshan)->Regions.Fetch(3, true);
    struct Case {
        bool debugger, fullDebug, fronts, redrawn;
    };
    for (const Case c : {Case{false, true, true, false}, Case{true, false, true, false},
                         Case{true, true, false, false}, Case{true, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.debugger << c.fullDebug << c.fronts);
        // The mark is set afresh for each case, so a 5 afterwards means it was left alone and a 0
        // means it was worked out again.
        region->AI().AIFront = 5;
        // The plus turns each lambda into a plain function pointer, which gives both branches the
        // same type and fits the hook.
        TGUIForcesList::DebuggerAttached =
            c.debugger ? +[] { return true; } : +[] { return false; };
        Settings().FullDebug = c.fullDebug;
        Settings().aiUsesFronts = c.fronts;
        forces().Update();
        EXPECT_EQ(region->AIValues().AIFront, c.redrawn ? 0 : 5);
    }
    // The hook is static and outlives this test, so the real check has to be put back or later
    // tests would see a debugger attached.
    TGUIForcesList::DebuggerAttached = &RunningUnderDebugger;
}

TEST_F(MilitaryLists, ForcesListLeaderHints) {
    TGroup* g = group(Keshan, 3, "Council");
    for (const char* name : {"Aru", "Bayan", "Chagan"}) {
        TUnit* u = unitOf(g, {FieldCommander, LineInfantry}, kKeshanType);
        u->Get(0)->Name = name;
    }
    g->Update(3);
    forces().Update();
    const TSubUnit* chief = g->GetLeader();
    ASSERT_NE(chief, nullptr);
    const std::string hint = image("GUIForcesList.imgGeneralRank1").HintTitle;
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the hint begins with "@color=".
    EXPECT_EQ(hint.rfind("@color=", 0), 0u) << hint;
    EXPECT_NE(hint.find(chief->GetName()), std::string::npos);
    // The byte A7 stands between leaders, so three leaders give two of them.
    EXPECT_EQ(std::count(hint.begin(), hint.end(), '\xA7'), 2) << hint;
    // The chief's name comes before the first separator, so the stack's own leader heads the hint.
    EXPECT_LT(hint.find(chief->GetName()), hint.find('\xA7'));

    // The older tooltip's pieces: plain stars, lone "@" before each rating.
    Settings().inoUseNewWindowsCW = false;
    // The hint is built by a direct call, which reads the changed setting without drawing the list
    // again.
    const std::string plain = TGUIForcesList::StackLeaderHint(*chief);
    EXPECT_EQ(plain.find("@color="), std::string::npos);
    EXPECT_EQ(plain.find("@image="), std::string::npos);
    EXPECT_NE(plain.find("  (@"), std::string::npos) << plain;
    // Either a star or the byte A4 will do as the rank mark.
    EXPECT_NE(plain.find_first_of("*\xA4"), std::string::npos) << plain;
}

TEST_F(MilitaryLists, SwitchBetweenTheLists) {
    stackOf("Horde", {kKeshanType});
    TGameStatesHandler& states = GameStates();
    // Both windows must exist beforehand, because the switch opens each of them in turn.
    units();
    forces();
    GameStates().ToState(stForcesList);
    ASSERT_TRUE(states.IsForcesList());
    // The handler keeps the chosen list apart from the open one; the switch has to change both
    // together, in both directions.
    EXPECT_TRUE(states.IsForcesListChosen());
    forces().OnSwitchClick();
    EXPECT_TRUE(states.IsGUIUnitsList());
    EXPECT_FALSE(states.IsForcesList());
    EXPECT_FALSE(states.IsForcesListChosen());
    units().OnSwitchClick();
    EXPECT_TRUE(states.IsForcesList());
    EXPECT_TRUE(states.IsForcesListChosen());
    // Without the units list's option the switch does nothing.
    Settings().inoUseNewWindowsCW = false;
    forces().OnSwitchClick();
    EXPECT_TRUE(states.IsForcesList());
}

}  // namespace
