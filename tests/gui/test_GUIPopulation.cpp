// The population window on the demo's form: which regions its table lists
// under the three kind filters, the blank rows of a short table, sorting by
// a column (text, numbers, the "--" cells), scrolling limits, a region
// record that cannot be fetched, the cells of behaviour, religion and
// ethnic columns, the reform slots and their clicks, the charts of a
// faction without national regions and the needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ListTexts.h"
#include "StackPanelWorld.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UReligions.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "gui/UGUIPopulation.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbDataSet.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

using forcestest::Keshan;

// One line a cell, as the window writes the grid's slot.
std::vector<std::string> popLines(const std::string& text) {
    // A cell counts only when a line break closes it: "a\r\nb" gives just "a". Tests that count
    // cells rely on this, as text after the last break is dropped.
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        out.push_back(text.substr(from, at - from));
        // Steps over both characters of the break, so two breaks in a row give an empty cell
        // instead of losing one and shifting the columns.
        from = at + 2;
    }
    return out;
}

// Sets up regions and reforms in the player's faction, then reads the window's rows from PopList
// and its drawn cells from the shared data set.
class Population : public guitest::StackPanelWorld {
protected:
    Population() {
        guitest::LoadListTexts("LocalStringsPopulation.csv");
        keshan = faction(Keshan);
    }
    TGUIPopulation& window() {
        if (!windows->GUIPopulation) windows->GUIPopulation = std::make_unique<TGUIPopulation>();
        return static_cast<TGUIPopulation&>(*windows->GUIPopulation);
    }
    // More regions than the world's eight (before anything is held).
    void regions(int32_t count) {
        // Continues from the definitions already there and keeps UID equal to the index, so
        // At(uid) finds the right region.
        for (int32_t r = RegionDefs().Count(); r < count; ++r) {
            auto def = std::make_unique<TRegionDef>();
            def->UID = r;
            def->Name = "Region " + std::to_string(r);
            RegionDefs().Add(std::move(def));
        }
        // The run-time table is a second list beside the definitions and has to cover the same
        // ids, or an owner cannot be set for the new regions.
        game().RegionCmns->Build(count);
    }
    // The player's record of the region, owned by him.
    TRegion* held(int32_t uid, int32_t control, int32_t colonialPen = 0) {
        // Creates the faction's record when it has none. The owner is kept apart from it in the
        // run-time record, so both must be written for a region to count as held.
        TRegion* r = keshan->Regions.Fetch(uid, true);
        r->Control = control;
        r->ColonialPen = colonialPen;
        game().RegionCmns->Fetch(uid)->Owner = keshan;
        return r;
    }
    void filters(bool national, bool colonial, bool other) {
        // Sets the buttons' state without a click, so nothing is refreshed until the test calls
        // Update().
        button("GUIPopulation.btnRgnNatFilter").Checked = national;
        button("GUIPopulation.btnRgnColFilter").Checked = colonial;
        button("GUIPopulation.btnRgnOtherFilter").Checked = other;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const TGuiPopItem& r : window().PopList.Items) out.push_back(r.Name);
        return out;
    }
    static std::vector<std::string> table() { return popLines(DataSet().Get(PopTableSlot)); }
    void header(int32_t n) {
        // Runs the button's own handler, which takes the column from its Tag and not from its
        // name.
        TOrbGraphicButton& b = button("GUIPopulation.imgRgnLstColHead" + std::to_string(n));
        b.OnClick(b);
    }
    // A pool entry of the reforms (one choice unless said).
    void reform(const std::string& name, int32_t choices = 1) {
        TActorPoolRec r;
        // Clears the record first, so that fields not set here hold no leftovers.
        ClearActorPoolRec(r);
        r.IntsA[0] = 1;
        r.IntsA[1] = choices;
        r.TextsA = {"Reform" + name + ".png", "Title " + name, "Text " + name, "Desc " + name};
        // The name is the key under which a pick is recorded and built() looks it up.
        r.TextE = name;
        keshan->SetActorPoolRec(PopReformActor, r);
    }
    int32_t built(const std::string& name) const {
        // 0 when nothing was picked, 1 for a built reform of one choice, otherwise the number of
        // the choice picked.
        return keshan->GetComplexActor(PopReformActor, name, "NULL").Count();
    }
    static TOrbImage& slot(int32_t k) {
        return image("GUIPopulation.imgReformItem" + std::to_string(k));
    }
    static void click(TOrbImage& i) { i.OnClick(i); }

    TFaction* keshan = nullptr;
};

TEST_F(Population, FiltersListRegionsByKindButNeverARiverOrAPlaceWithoutHold) {
    // Land: under the colonial rules a region of nobody's nation is colonial.
    auto land = std::make_unique<TTerrainDef>();
    land->Kind = 0;
    TerrainDefs().Add(std::move(land));
    keshan->NationalRegions.Add(1);
    held(1, 50);
    held(2, 0, 10);  // colonial penetration alone
    held(3, 30);
    held(5, 0);  // no hold at all
    RegionDefs().At(4)->TerrainType = 17;
    held(4, 80);  // a river
    // The regions stay the same and only the mode and filters change: 2 and 3 count as colonial
    // under mode 2 and as other under mode 0. Rivers and regions without hold stay out even with
    // all three filters on.
    const struct {
        int32_t ColonialMode;
        bool National, Colonial, Other;
        std::vector<std::string> Listed;
    } cases[] = {
        {2, true, false, false, {"Region 1"}},
        {2, false, true, false, {"Region 2", "Region 3"}},
        {0, false, true, false, {}},
        {0, false, false, true, {"Region 2", "Region 3"}},
        {2, true, true, true, {"Region 1", "Region 2", "Region 3"}},
    };
    for (const auto& c : cases) {
        Settings().rulColonialMode = c.ColonialMode;
        filters(c.National, c.Colonial, c.Other);
        window().Update();
        EXPECT_EQ(names(), c.Listed) << c.ColonialMode << c.National << c.Colonial << c.Other;
    }
}

TEST_F(Population, AShortTableEndsInBlankRowsUpTo17) {
    regions(20);
    const struct { int32_t Rows, Blank; } cases[] = {{0, 17}, {16, 1}, {17, 0}};
    for (const auto& c : cases) {
        // Both lists are emptied so that the regions of one case do not add to the next; the
        // window itself is reused.
        keshan->Regions.Clear();
        keshan->NationalRegions.Clear();
        for (int32_t uid = 0; uid < c.Rows; ++uid) {
            held(uid, 40);
            keshan->NationalRegions.Add(uid);
        }
        filters(c.Rows > 0, false, false);
        window().Update();
        const std::vector<std::string> lines = table();
        // Rows and blanks come to 17 in each case, for example 16 + 1. This is an ASSERT because
        // the indexes below would otherwise read past the end.
        ASSERT_EQ(lines.size(), static_cast<size_t>((c.Rows + c.Blank) * PopColumns)) << c.Rows;
        EXPECT_EQ(form("GUIPopulation").ScrollPos, 0);
        if (c.Blank == 0) continue;
        const size_t blank = static_cast<size_t>(c.Rows * PopColumns);
        EXPECT_EQ(lines[blank], "");
        // Offsets 4 and 8 are columns 5 and 9, the picture columns, so a blank row names an empty
        // picture there instead of an empty text.
        EXPECT_EQ(lines[blank + 4], "@NothingBitmap.bmp| ");
        EXPECT_EQ(lines[blank + 8], "@NothingBitmap.bmp| ");
    }
}

TEST_F(Population, HeadersSortTextNumbersAndEmptyCells) {
    Settings().rulColonialMode = 0;
    filters(false, false, true);
    held(1, 30);
    held(2, 90);
    held(3, 5);
    window().Update();
    // By name first, rising.
    EXPECT_EQ(names(), (std::vector<std::string>{"Region 1", "Region 2", "Region 3"}));
    header(3);  // control: numbers
    // Controls 5, 30 and 90 in number order. Compared as text, "30" would come before "5" and
    // region 1 would lead.
    EXPECT_EQ(names(), (std::vector<std::string>{"Region 3", "Region 1", "Region 2"}));
    header(3);
    // A second click on the same header turns the order round; 0 is falling and 1 rising.
    EXPECT_EQ(window().SortDirection, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Region 2", "Region 1", "Region 3"}));
    header(3);
    EXPECT_EQ(window().SortDirection, 1);
    // Another header starts rising; equal keys keep the made order.
    header(19);
    EXPECT_EQ(window().SortColumn, 19);
    // The direction was 1 before this click, so a plain toggle would have given 0: a new column
    // resets it.
    EXPECT_EQ(window().SortDirection, 1);
    // All three cells are "--", so the rows return to name order and do not keep the order column
    // 3 gave them.
    EXPECT_EQ(names(), (std::vector<std::string>{"Region 1", "Region 2", "Region 3"}));
    EXPECT_EQ(window().PopList.Items[0].Cell(19), "--");
    EXPECT_EQ(window().PopList.Items[0].CityLevel, -1);

    // Column 7 is text: "10.0" before "9.0".
    TGUIPopList list;
    for (const char* risk : {"9.0", "10.0", "2.5"}) {
        TGuiPopItem row;
        row.RevoltRiskText = risk;
        list.Items.push_back(row);
    }
    // Sorts a list on its own, without a window. As text the order is 10.0, 2.5, 9.0; as numbers
    // 2.5 would come first.
    list.SortBy(7, 1);
    EXPECT_EQ(list.Items[0].RevoltRiskText, "10.0");
    EXPECT_EQ(list.Items[2].RevoltRiskText, "9.0");
}

TEST_F(Population, HeaderTagOutsideTheColumnsIsRefusedOnce) {
    TOrbGraphicButton& b = button("GUIPopulation.imgRgnLstColHead5");
    window().Update();
    b.Tag = 30;
    b.OnClick(b);
    b.OnClick(b);
    // Column 1 is the one a new window sorts by, so the refused clicks changed nothing.
    EXPECT_EQ(window().SortColumn, 1);
    EXPECT_EQ(lines("TGUIPopulation.OnColumnHeaderClick"), 1);
}

TEST_F(Population, ScrollingStopsAtTheLastPageAndTheTop) {
    regions(20);
    Settings().rulColonialMode = 0;
    filters(false, false, true);
    for (int32_t uid = 0; uid < 20; ++uid) held(uid, 40);
    window().Update();
    TOrbMainForm& f = form("GUIPopulation");
    for (int32_t i = 0; i < 8; ++i) f.OnScrollDown(f);
    // Eight steps would reach 8, but 20 regions less a page of 15 leave 5 as the last start.
    EXPECT_EQ(f.ScrollPos, 5);
    // Rows 5 to 19 are written, with no blank ones added after them.
    EXPECT_EQ(table().size(), static_cast<size_t>(15 * PopColumns));
    EXPECT_EQ(table()[0], window().PopList.Items[5].Name);
    for (int32_t i = 0; i < 8; ++i) f.OnScrollUp(f);
    EXPECT_EQ(f.ScrollPos, 0);
    // Fewer rows than a page: back to the top.
    f.SetScrollPos(4);
    // Without control a region drops out of the list, so only regions 0 to 2 remain and the scroll
    // position of 4 is no longer valid.
    for (int32_t uid = 3; uid < 20; ++uid) keshan->Regions.Fetch(uid, false)->Control = 0;
    window().Update();
    EXPECT_EQ(f.ScrollPos, 0);
}

TEST_F(Population, ARegionWithoutRunTimeRecordStopsTheUpdateAndKeepsTheWindow) {
    Settings().rulColonialMode = 0;
    filters(false, false, true);
    held(1, 40);
    window().Update();
    const std::string before = DataSet().Get(PopTableSlot);
    // A region the map knows but the run-time table lacks.
    regions(9);
    // Shrinks only the run-time table: region 8 keeps its definition but has no run-time record.
    game().RegionCmns->Build(8);
    // held() cannot be used for this region, since it writes the owner through the very record
    // that is absent.
    keshan->Regions.Fetch(8, true)->Control = 50;
    // Shows how far the update got: had it gone past the table, ReformCount would be 1.
    reform("Serfdom");
    window().Update();
    window().Update();
    EXPECT_EQ(lines("Cannot Fetch TRegionCmn"), 1);
    EXPECT_EQ(DataSet().Get(PopTableSlot), before);
    // The rest of the window was left as it was: the reform never shown.
    EXPECT_EQ(window().ReformCount, 0);
}

TEST_F(Population, CellsOfBehaviourColonialStatusReligionAndPeoples) {
    GameDB().Religions = std::make_unique<TReligions>();
    GameDB().Ethnics = std::make_unique<TEthnics>();
    for (const char* n : {"Sky Father", "Old Wells Faith"}) {
        auto r = std::make_unique<TReligion>();
        // The UID is the count before adding, so the two faiths get 0 and 1, the ids used in the
        // shares below.
        r->UID = GameDB().Religions->Count();
        r->Name = n;
        GameDB().Religions->Add(std::move(r));
    }
    auto e = std::make_unique<TEthnic>();
    e->Name = "Keshani";
    GameDB().Ethnics->Add(std::move(e));
    // Region 1 is the capital, and faith 0 leads there with 60 against 40.
    keshan->SetCapitalValue(1, 10);
    TRegionCmns& commons = *game().RegionCmns;
    commons.AddReligionShare(1, 0, 60);  // the state religion
    commons.AddReligionShare(1, 1, 40);
    commons.AddEthnicShare(1, 0, 70);
    commons.AddEthnicShare(1, 7, 30);     // a people the module does not define
    commons.AddReligionShare(2, 9, 100);  // nor this faith
    commons.Fetch(1)->PopBehavior = -2;
    commons.Fetch(2)->PopBehavior = 8;
    held(1, 40)->ColStatus = -3;
    held(2, 40)->ColStatus = 2;
    Settings().rulColonialMode = 0;
    filters(false, false, true);
    window().Update();
    const TGuiPopItem& a = window().PopList.Items[0];
    const TGuiPopItem& b = window().PopList.Items[1];
    // The picture number is the behaviour plus 3: -2 gives 1 here, and 8 gives 11 for the other
    // region, which has no hint text.
    EXPECT_EQ(a.Cell(5), "@PopBehavior1_sm.png|$strPopBehavior1");
    EXPECT_EQ(b.Cell(5), "@PopBehavior11_sm.png");
    // A status of 2 gives picture 3, one higher, while -3 stops at picture 0 and reads as
    // unclaimed.
    EXPECT_EQ(a.Cell(9), "@ColStatus0.png|$strPopHintColUnclaimed");
    EXPECT_EQ(b.Cell(9), "@ColStatus3.png|$strPopHintColColony");
    EXPECT_EQ(a.Cell(26), "60");
    // Column 26 holds the state religion's share alone; the other faith goes to column 27, its
    // name cut to ten characters. The expected strings are split after \xA7 because a digit that
    // follows would be read as part of the hex escape.
    EXPECT_EQ(a.Cell(27),
              "Old Wells \xA7"
              "40%");
    EXPECT_EQ(a.Cell(28),
              "Keshani\xA7"
              "70%");
    // The 30 of the undefined people are left out, so there is no second people to show.
    EXPECT_EQ(a.Cell(29), "--");
    EXPECT_EQ(b.Cell(27), "--");
    // -1 stands behind a share that is absent, which keeps it apart from a real share of 0.
    EXPECT_EQ(b.ReligionShare, -1);
    EXPECT_EQ(button("GUIPopulation.imgRgnLstColHead26").HintTitle,
              "State religion share\xA7Sky Father");
}

TEST_F(Population, NoStateReligionIsLoggedOnce) {
    window().Update();
    window().Update();
    // Neither update finds a state religion, yet the log gets a single line.
    EXPECT_EQ(lines("No State Religion found!!"), 1);
}

TEST_F(Population, ReformSlotsShowTheFirstFiveAndClicksToggleThem) {
    window().Update();
    for (int32_t k = 1; k <= 5; ++k) {
        EXPECT_EQ(slot(k).ImageName, "NothingBitmap.bmp") << k;
        EXPECT_FALSE(slot(k).OnClick) << k;
        // Controls count from 1 and data slots from 0, hence the - 1.
        EXPECT_EQ(DataSet().Get(PopReformSlot + k - 1), "") << k;
    }
    for (const char* n : {"A", "B", "C", "D", "E", "F", "G"}) reform(n);
    window().Update();
    // The count covers all seven reforms, though only five have a slot.
    EXPECT_EQ(window().ReformCount, 7);
    EXPECT_EQ(slot(1).ImageName, "ReformA_OFF.png");
    EXPECT_EQ(slot(5).ImageName, "ReformE_OFF.png");
    EXPECT_EQ(slot(5).Tag, 4);
    EXPECT_EQ(slot(1).HintTitle,
              "Title A\xA7Text A\xA7"
              "Desc A");
    // A reform of one choice is built by the click itself, and the picture and its data slot
    // follow without an Update() from the test.
    click(slot(2));
    EXPECT_EQ(built("B"), 1);
    EXPECT_EQ(slot(2).ImageName, "ReformB_ON.png");
    EXPECT_EQ(DataSet().Get(PopReformSlot + 1), "ReformB_ON.png");
    click(slot(2));
    EXPECT_EQ(built("B"), 0);
    EXPECT_EQ(slot(2).ImageName, "ReformB_OFF.png");
}

TEST_F(Population, AReformOfTwoChoicesOpensTheMultiChoiceWindowAndThePickShows) {
    Settings().inoMultiChoiceGUI = true;
    // The real window is needed here, because its OnClickChoice() records the pick.
    windows->GUIMultiChoiceWin = std::make_unique<TGUIMultiChoiceWin>();
    auto& chooser = static_cast<TGUIMultiChoiceWin&>(*windows->GUIMultiChoiceWin);
    reform("Charter", 2);
    window();
    // Entering the state fills the window, so the first slot already has its picture and handler
    // before the click.
    GameStates().ToState(stPopulation);
    ASSERT_EQ(slot(1).ImageName, "ReformCharter_OFF.png");
    click(slot(1));
    // With two choices the click only opens the chooser; nothing is recorded until a choice is
    // picked there.
    EXPECT_EQ(built("Charter"), 0);
    EXPECT_TRUE(GameStates().IsMultiChEvt());
    EXPECT_EQ(chooser.ActorName, "Charter");
    ASSERT_TRUE(GameStates().IsPopulation());
    chooser.OnClickChoice(&button("GUIMultiChoiceWin.btnChoice2"));
    EXPECT_EQ(built("Charter"), 2);
    // The pick refreshes the population window beneath, and any choice above 0 shows the ON
    // picture.
    EXPECT_EQ(slot(1).ImageName, "ReformCharter_ON.png");
}

TEST_F(Population, ReformPicturesOnAndOff) {
    const struct {
        const char* Name;
        bool On;
        const char* Picture;
    } cases[] = {{"R.png", true, "R_ON.png"},
                 {"R.png", false, "R_OFF.png"},
                 {"R_ON.png", false, "R_OFF.png"},
                 {"Dir/R_ON.png_ON.png.bmp", true, "Dir/R.png.png_ON.bmp"},
                 {"R", true, "R_ON"}};
    // Every old _ON is taken out first, then the new mark goes before the last extension:
    // "Dir/R_ON.png_ON.png.bmp" becomes "Dir/R.png.png.bmp" and then "Dir/R.png.png_ON.bmp". A
    // name without an extension gets the mark at its end.
    for (const auto& c : cases)
        EXPECT_EQ(TGUIPopulation::GetReformImage(c.Name, c.On), c.Picture) << c.Name;
}

TEST_F(Population, ChartsOfAFactionWithoutNationalRegionsAndTheNeeds) {
    Settings().rulSocialMode = 2;
    window().Update();
    const std::string green = "0|128|0|255", red = "255|0|0|255";
    EXPECT_EQ(DataSet().Get(PopChartSlot),
              "0*" + green + "*Contentment: 0%\r\n100*" + red + "*Contentment: 0%");
    // The colours run the other way for militancy: 0% fills the green slice, while 0% contentment
    // or education fills the red one.
    EXPECT_EQ(DataSet().Get(PopChartSlot + 2),
              "100*" + green + "*Militancy: 0%\r\n0*" + red + "*Militancy: 0%");
    EXPECT_EQ(DataSet().Get(PopChartSlot + 3),
              "0*" + green + "*Education: 0%\r\n100*" + red + "*Education: 0%");
    EXPECT_EQ(popLines(DataSet().Get(PopChartSlot + 1)).size(), 5u);  // six, no last break
    // With no faith to draw, the whole 100 goes to the grey remainder.
    EXPECT_EQ(DataSet().Get(PopChartSlot + 4), "100*128|128|128|255*Other: 100%\r\n");
    EXPECT_EQ(DataSet().Get(PopChartTitleSlot), "$strPSContent");
    const std::vector<std::string> needs = popLines(DataSet().Get(PopNeedsSlot));
    ASSERT_EQ(needs.size(), 18u);
    // Numbers are padded on the left to four characters.
    EXPECT_EQ(needs[0], "   0");
    EXPECT_EQ(image("GUIPopulation.imgPopNeedRow3").HintTitle, "Luxuries");
}

TEST_F(Population, ReligionSharesOfAHundredLeaveNoOtherSlice) {
    GameDB().Religions = std::make_unique<TReligions>();
    auto r = std::make_unique<TReligion>();
    r->Name = "Sky Father";
    r->Color = MakeColor(10, 20, 30, 255);
    GameDB().Religions->Add(std::move(r));
    // The chart is drawn from the national regions, so holding region 1 is not enough by itself.
    keshan->NationalRegions.Add(1);
    held(1, 60);
    game().RegionCmns->AddReligionShare(1, 0, 100);
    window().Update();
    // The remainder is 0, so no grey slice follows, but the line break after the last faith stays.
    EXPECT_EQ(DataSet().Get(PopChartSlot + 4), "100*10|20|30|255*Sky Father: 100%\r\n");
}

}  // namespace
