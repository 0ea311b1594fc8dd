// The research list and the technology detail on the demo's forms, over
// research definitions each test writes: the filters, the page and its
// title, the sorts, the progress digits, boosts, the hover detail that is
// rebuilt only when the row changes, and the detail's picture, texts and
// its walk along inputs and outputs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StackPanelWorld.h"
#include "factionmods/UResearch.h"
#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/ULocalize.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UResearchDef.h"
#include "gui/UGUIResearchTreeWin.h"
#include "gui/UGUIResearchWin.h"
#include "gui/UGUIWindows.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbDataSet.h"

namespace {

// Common ground for the list and detail tests. Each test begins with an empty definition table and
// writes its definitions with def(), then the player's progress with know(), and only then shows
// or updates a window, since the expected texts and pictures are built from both.
class ResearchWin : public guitest::StackPanelWorld {
protected:
    ResearchWin() {
        Settings().rulResearches = true;
        GameDB().ResearchDefs = std::make_unique<TResearchDefs>();
        player = faction(forcestest::Keshan);
    }
    // GameDB() is reached through a function and outlives the fixture, so the definitions are
    // dropped here; otherwise those of one test would still be there after it.
    ~ResearchWin() override { GameDB().ResearchDefs.reset(); }

    // A definition of that kind and category.
    TResearchDef& def(int32_t kind, int32_t category) {
        auto d = std::make_unique<TResearchDef>();
        // The UID is the count before the insertion, so it equals the position in the table: the
        // first definition gets 0, the next 1. The tests lean on this when they fetch a definition
        // by UID with At().
        d->UID = GameDB().ResearchDefs->Count();
        d->Name = "Craft " + std::to_string(d->UID);
        d->Text = "How craft " + std::to_string(d->UID) + " works.";
        d->Kind = kind;
        d->Category = category;
        d->IconImage = "Icon" + std::to_string(d->UID);
        d->ImageRI = "Picture" + std::to_string(d->UID) + ".png";
        // The reference is taken before the move because d is null afterwards. The definition
        // itself stays where it is on the heap, so the reference holds until the table is
        // replaced.
        TResearchDef& ref = *d;
        GameDB().ResearchDefs->Add(std::move(d));
        return ref;
    }
    // The player knows the definition at that progress since that turn.
    TResearchItem& know(const TResearchDef& d, int32_t progress, int32_t turn = 1) {
        // The faction's list owns the new item. The order of know() calls is the faction order,
        // which the sort tests count on to break ties.
        TResearchItem* it = player->Research.AddNew();
        it->UID = d.UID;
        it->Name = d.Name;
        it->DiscoveryPerc = progress;
        it->TurnKnown = turn;
        return *it;
    }
    // n known applied land researches of progress 10, 20, ...
    void known(int32_t n) {
        // Progress climbs by one per research: known(15) gives 10 to 24. Sorted by progress, the
        // rows therefore follow the UIDs, and the paging test can expect plain numbers as row
        // tags.
        for (int32_t i = 0; i < n; ++i) know(def(1, 0), 10 + i);
    }
    TGUIResearchWin& list() {
        // Created on first use and then reused, so a test may call list() just to have the window
        // in place before the game state opens it. The cast below holds as long as nothing else
        // fills this pointer.
        if (!windows->GUIResearchWin) windows->GUIResearchWin = std::make_unique<TGUIResearchWin>();
        return static_cast<TGUIResearchWin&>(*windows->GUIResearchWin);
    }
    TGUIResearchTreeWin& tree() {
        if (!windows->GUIResearchTreeWin)
            windows->GUIResearchTreeWin = std::make_unique<TGUIResearchTreeWin>();
        return static_cast<TGUIResearchTreeWin&>(*windows->GUIResearchTreeWin);
    }
    static const std::string& slot(int32_t n) { return DataSet().Get(n); }
    // The first number is the scroll offset, counted from 0, and the last is that offset plus the
    // rows shown: 15 researches from the top give "(0-12/15)", one step down "(1-13/15)".
    static std::string title(int32_t first, int32_t last, int32_t n) {
        return Localize("$strResearchList") + " (" + std::to_string(first) + "-" +
               std::to_string(last) + "/" + std::to_string(n) + ")";
    }
    // Rows count from 1 in the control names: row("imgTech", 3, "b") is "GUIResearch.imgTech3b".
    // The suffix tells apart controls that share a name within one row.
    static TOrbGraphicButton& row(const char* control, int32_t r1, const char* suffix = "") {
        return button(std::string("GUIResearch.") + control + std::to_string(r1) + suffix);
    }
    // Runs the handler directly, with no mouse position or visibility involved. The button must
    // have a handler, so rows emptied by a filter can't be clicked this way.
    static void click(TOrbGraphicButton& b) { b.OnClick(b); }

    TFaction* player = nullptr;
};

// Progress goes to the nearest step of five: 42 falls back to 40, 43 rises to 45 and 7 drops to 5.
// A result of 0, as for 2, gives the empty bitmap instead of a digit picture.
TEST_F(ResearchWin, ProgressDigitsAndCategoryPictures) {
    const struct {
        int32_t progress;
        const char* image;
    } cases[] = {
        {42, "ResearchProgress_040.png"},  {43, "ResearchProgress_045.png"},
        {100, "ResearchProgress_100.png"}, {2, "NothingBitmap.bmp"},
        {7, "ResearchProgress_005.png"},   {0, "NothingBitmap.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TGUIResearchWin::ProgressImage(c.progress), c.image) << c.progress;
    EXPECT_EQ(TGUIResearchWin::CategoryImage(def(0, 0)), "Tech_Army_CatTheo");
    EXPECT_EQ(TGUIResearchWin::CategoryImage(def(1, 4)), "Tech_Diplomacy_Cat");
    // Category 5 has no picture, and the answer is an empty name.
    EXPECT_EQ(TGUIResearchWin::CategoryImage(def(1, 5)), "");
}

TEST_F(ResearchWin, BothKindFiltersOffListNothing) {
    RegisterGUIWindows();
    const TWindowConstructor* make = FindWindowClass("TGUIResearchWin");
    ASSERT_TRUE(make);
    EXPECT_TRUE(dynamic_cast<TGUIResearchWin*>((*make)().get()));

    known(3);
    list();
    GameStates().SetResearchWin(true);
    EXPECT_EQ(slot(TGUIResearchWin::SlotTitle), title(0, 3, 3));
    EXPECT_TRUE(row("imgTech", 3, "b").Visible);
    click(button("GUIResearch.btnFilterApp"));
    click(button("GUIResearch.btnFilterTheo"));
    EXPECT_EQ(button("GUIResearch.btnFilterApp").HintTitle,
              Localize("strResearchFilterAppliedShow"));
    EXPECT_EQ(slot(TGUIResearchWin::SlotTitle), title(0, 0, 0));
    for (int32_t r1 = 1; r1 <= TGUIResearchWin::PageRows; ++r1) {
        EXPECT_FALSE(row("imgBgProgess", r1).Visible) << r1;
        EXPECT_FALSE(row("imgTech", r1, "b").Visible) << r1;
        // An emptied row loses its tag and its handler as well as its visibility, so it can't act
        // on the research it showed before.
        EXPECT_EQ(row("imgTech", r1, "b").Tag, -1) << r1;
        EXPECT_FALSE(row("imgTech", r1, "b").OnClick) << r1;
    }
    // The names the rows had stay in their entries.
    EXPECT_EQ(slot(TGUIResearchWin::SlotName), "Craft 0");
}

TEST_F(ResearchWin, ThePageScrollsToItsLastFullPageAndAShortListStaysAtTheTop) {
    known(15);
    list().Show();
    EXPECT_EQ(slot(TGUIResearchWin::SlotTitle), title(0, 12, 15));
    EXPECT_EQ(row("imgProgressBar", 1).Tag, 0);
    list().OnScrollDown();
    EXPECT_EQ(slot(TGUIResearchWin::SlotTitle), title(1, 13, 15));
    EXPECT_EQ(row("imgProgressBar", 1).Tag, 1);
    // From offset 1 three more steps would reach 4, but 15 researches on 12 rows allow at most 15
    // - 12 = 3. Row 12 then shows the fifteenth research, tag 14.
    for (int i = 0; i < 3; ++i) list().OnScrollDown();
    EXPECT_EQ(slot(TGUIResearchWin::SlotTitle), title(3, 15, 15));
    EXPECT_EQ(row("imgProgressBar", 12).Tag, 14);
    EXPECT_EQ(row("imgProgressBar", 12).ButtonTag, 14);

    // Five items of another faction's game: the page goes back to the top.
    player->Research.Clear();
    // Known items refer to definitions by UID only, so list and table are replaced together.
    // Numbering starts again at 0, and references from earlier def() calls are dead from here on.
    GameDB().ResearchDefs = std::make_unique<TResearchDefs>();
    known(5);
    list().Show();
    list().OnScrollDown();
    // The offset was 3. Five researches fit on one page, so it falls to 0 and a further step down
    // can't raise it.
    EXPECT_EQ(list().Form->ScrollPos, 0);
    EXPECT_EQ(slot(TGUIResearchWin::SlotTitle), title(0, 5, 5));
    EXPECT_FALSE(row("imgBgProgess", 6).Visible);
}

TEST_F(ResearchWin, RowsShowNameProgressCategoryAndBoost) {
    // The \xA4 marks are filled in order, and the bar parts the hint's title from its text. These
    // strings must be set before Show(), which builds the hints from them.
    TFileParser::AddParseVar("strResearchBoost", "Boost|\xA4 money, \xA4 points");
    TFileParser::AddParseVar("strDiscoveryPerc", "At \xA4 %");
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the C of "Click" would become part of \xA7.
    TFileParser::AddParseVar("strCheckResearchDetails",
                             "\xA7"
                             "Click");
    TFileParser::AddParseVar("strResearchCatLand", "Land");
    TResearchDef& d = def(0, 0);
    // The bonus is held in hundredths: 1525 appears as 15.25 in the hint, while the cost of 40
    // appears as it is.
    d.BoostBonus = 1525;
    d.BoostCost.Money = 40;
    know(d, 42).ActiveBoost = true;
    list().Show();
    EXPECT_EQ(slot(TGUIResearchWin::SlotName), "Craft 0");
    EXPECT_EQ(slot(TGUIResearchWin::SlotProgress), "ResearchProgress_040.png");
    EXPECT_EQ(slot(TGUIResearchWin::SlotBarBack), "ResearchProgress.png");
    EXPECT_EQ(slot(TGUIResearchWin::SlotCategory), "Tech_Army_CatTheo");
    EXPECT_EQ(slot(TGUIResearchWin::SlotBoost), "Icon0_ON_48.png");
    EXPECT_EQ(row("imgTech", 1, "b").HintTitle, "Boost");
    EXPECT_EQ(row("imgTech", 1, "b").HintText, "40 money, 15.25 points");
    EXPECT_EQ(row("imgBgProgess", 1).HintTitle,
              "At @42 %\xA7"
              "Click");
    EXPECT_EQ(row("imgTech", 1, "a").HintTitle,
              "Land\xA7"
              "Click");
}

TEST_F(ResearchWin, TheBoostButtonTogglesOnlyWhatIsNotMastered) {
    const TResearchDef& open = def(1, 0);
    const TResearchDef& done = def(1, 1);
    TResearchItem& a = know(open, 50);
    TResearchItem& b = know(done, 100);
    list().Show();
    // Sorted by progress: the open research first.
    click(row("imgTech", 1, "b"));
    EXPECT_TRUE(a.ActiveBoost);
    EXPECT_EQ(slot(TGUIResearchWin::SlotBoost), open.IconImage + "_ON_48.png");
    click(row("imgTech", 1, "b"));
    EXPECT_FALSE(a.ActiveBoost);
    // The mastered research still has a handler on its boost button; the handler itself leaves the
    // flag alone. Its picture is in the second boost entry, as the entries of successive rows
    // follow one another.
    click(row("imgTech", 2, "b"));
    EXPECT_FALSE(b.ActiveBoost);
    EXPECT_EQ(slot(TGUIResearchWin::SlotBoost + 1), done.IconImage + "_OFF_48.png");
}

TEST_F(ResearchWin, TheCurrentSortsButtonReturnsToTheGatheringOrder) {
    // Faction order: theoretical land, applied naval, applied land (twice).
    know(def(0, 0), 90, 1);
    know(def(1, 1), 10, 3);
    know(def(1, 0), 50, 2);
    know(def(1, 0), 30, 4);
    list().Show();
    EXPECT_TRUE(button("GUIResearch.btnSortProgress").Checked);
    // Ascending progress: 10, 30, 50 and 90 belong to UIDs 1, 3, 2 and 0.
    EXPECT_EQ(list().PageUIDs, (std::vector<int32_t>{1, 3, 2, 0}));
    // Sort 3 is the progress sort that is already active, so choosing it again switches it off
    // rather than reversing it.
    list().OnSortClick(3);
    EXPECT_FALSE(button("GUIResearch.btnSortProgress").Checked);
    // Applied before theoretical, categories ascending, faction order.
    EXPECT_EQ(list().PageUIDs, (std::vector<int32_t>{2, 3, 1, 0}));
    list().OnSortClick(1);
    EXPECT_TRUE(button("GUIResearch.btnSortDate").Checked);
    // Ordered by the turn each became known: turns 1, 2, 3 and 4 belong to UIDs 0, 2, 1 and 3.
    EXPECT_EQ(list().PageUIDs, (std::vector<int32_t>{0, 2, 1, 3}));
    // A category filter off leaves its research out.
    click(button("GUIResearch.btnFieldArmy"));
    EXPECT_EQ(list().PageUIDs, (std::vector<int32_t>{1}));
}

TEST_F(ResearchWin, TheHoverDetailIsRebuiltOnlyWhenTheRowChanges) {
    TResearchDef& d = def(1, 2);
    know(d, 25);
    know(def(1, 2), 60);
    list();
    GameStates().SetResearchWin(true);
    TOrbMainForm& f = *list().Form;
    // A hundred frames through the registry: nothing hovered, a row, the
    // next row, nothing again.
    const int32_t tags[] = {-1, 0, 1, -1};
    for (int32_t tag : tags)
        for (int i = 0; i < 25; ++i) {
            f.HoveredTag = tag;
            windows->UpdateDynComponents(view);
        }
    // The tag changes three times, and one more build happens before the first change. The other
    // frames of each run of 25 must not add to the count.
    EXPECT_EQ(list().DetailRebuilds, 4);
    EXPECT_FALSE(image("GUIResearch.imgTextZone").Visible);
    f.HoveredTag = 0;
    list().Refresh();
    EXPECT_TRUE(label("GUIResearch.lbDetailedText").Visible);
    EXPECT_EQ(
        slot(TGUIResearchWin::SlotDetailText),
        ReplaceMarkers(Localize("$strResearchDetailsDesc"), {d.Name, "@25", d.Text}) + "\xA7");
    EXPECT_EQ(slot(TGUIResearchWin::SlotDetailPicture), d.ImageRI);
}

TEST_F(ResearchWin, ARowClickSelectsTheResearchButDoesNotRefreshAnOpenDetail) {
    // UID 0 stays unknown, so the first row holds UID 1. A click that passed on the row's position
    // instead of the UID would show up below.
    def(1, 0);
    know(def(1, 0), 40);
    TGUIResearchTreeWin& t = tree();
    list();
    GameStates().SetResearchWin(true);
    click(row("imgTech", 1, "a"));
    EXPECT_TRUE(GameStates().IsState(stResearchTreeWin));
    EXPECT_EQ(t.SelectedUID, 1);
    EXPECT_EQ(t.Updates, 1);
    EXPECT_EQ(label("GUIResearchTreeWin.lbTechName").GetCaption(), "Craft 1");
    // A second research known meanwhile, clicked while the detail is open.
    know(*GameDB().ResearchDefs->At(0), 70);
    list().Show();
    // With progress 70 the new research sorts behind the one at 40 and lands in row 2. The click
    // moves the selection, but Updates and the caption stay as they were.
    click(row("imgProgressBar", 2));
    EXPECT_EQ(t.SelectedUID, 0);
    EXPECT_EQ(t.Updates, 1);
    EXPECT_EQ(label("GUIResearchTreeWin.lbTechName").GetCaption(), "Craft 1");
}

// ---------------------------------------------------------------------------
// The technology detail

class ResearchTree : public ResearchWin {
protected:
    // Definitions 0 .. 20; 20 the one the window opens on.
    ResearchTree() {
        // Twenty-one definitions are the fewest that include UID 20. All are applied, and the
        // categories run through 0 to 4.
        for (int32_t i = 0; i <= 20; ++i) def(1, i % 5);
    }
    TResearchDef& at(int32_t uid) { return *GameDB().ResearchDefs->At(uid); }
    static const std::string& caption(const char* control) {
        return label(std::string("GUIResearchTreeWin.") + control).GetCaption();
    }
    static TOrbGraphicButton& slotButton(const char* control, int32_t n) {
        return button(std::string("GUIResearchTreeWin.") + control + std::to_string(n));
    }
};

TEST_F(ResearchTree, UnknownKnownAndMasteredResearch) {
    RegisterGUIWindows();
    ASSERT_TRUE(FindWindowClass("TGUIResearchTreeWin"));
    const TOrbGraphicButton& picture = button("GUIResearchTreeWin.imgTechSelected");
    const struct {
        int32_t progress;  // -1: not known
        const char* look;
        const char* level;
    } cases[] = {
        {-1, "Icon20_OFF.png", "strResearchTechTreeRIUnknown"},
        {60, "Icon20_OFF.png", "strResearchTechTreeRIKnown"},
        {100, "Icon20_ON.png", "strResearchTechTreeRIMastered"},
    };
    for (const auto& c : cases) {
        // Cleared in each round so that the faction has at most one entry for UID 20. Known but
        // unmastered research keeps the same dark picture as unknown research; only the level text
        // differs.
        player->Research.Clear();
        if (c.progress >= 0) know(at(20), c.progress);
        tree().Update();
        EXPECT_EQ(picture.DefaultImage, c.look) << c.progress;
        EXPECT_EQ(picture.DownImage, c.look) << c.progress;
        EXPECT_EQ(caption("lbDiscoveryLevel"), Localize(c.level)) << c.progress;
    }
    EXPECT_EQ(caption("lbTechName"), "Craft 20");
    EXPECT_EQ(caption("lbTechMinDate"),
              ReplaceMarkers(Localize("strResearchTechTreeMinDate"), {at(20).MinDate}));
    EXPECT_TRUE(tree().Initialized);
    tree().UnInit();
    EXPECT_FALSE(tree().Initialized);
}

TEST_F(ResearchTree, EightInputsShowSixAndTheSlotsBeyondKeepTheirVisibility) {
    // Two more inputs than there are slots: 7 and 8 are left out. Only 2 is mastered, so it alone
    // gets the lit icon.
    at(20).RIMustMaster = {1, 2, 3, 4, 5, 6, 7, 8};
    know(at(2), 100);
    tree().Update();
    for (int32_t n = 1; n <= 6; ++n) {
        const TOrbGraphicButton& b = slotButton("imgTechInput", n);
        EXPECT_EQ(b.Tag, n) << n;
        EXPECT_EQ(b.DefaultImage,
                  "Icon" + std::to_string(n) + (n == 2 ? "_ON" : "_OFF") + "_48.png");
        EXPECT_EQ(b.HintTitle, "Craft " + std::to_string(n));
        EXPECT_TRUE(b.OnClick);
    }
    // Two inputs: slots 3 .. 6 are empty, hidden or shown as before.
    at(20).RIMustMaster = {1, 2};
    // Hidden by hand between two updates to show that Update() empties a slot's picture, hint and
    // handler but leaves its Visible flag untouched.
    slotButton("imgTechInput", 4).Hide();
    tree().Update();
    for (int32_t n = 3; n <= 6; ++n) {
        const TOrbGraphicButton& b = slotButton("imgTechInput", n);
        EXPECT_EQ(b.DefaultImage, "AttributeBack_OFF_48.png") << n;
        EXPECT_EQ(b.HintTitle, "") << n;
        EXPECT_FALSE(b.OnClick) << n;
        EXPECT_EQ(b.Visible, n != 4) << n;
    }
}

TEST_F(ResearchTree, OutputsAreListedOnceAndAClickWalksToThem) {
    // A definition names only its inputs, so the outputs of 20 are those whose inputs contain it.
    // Naming it twice still gives one slot, and 3 comes before 9 in table order.
    at(3).RIMustMaster = {20, 20};
    at(9).RIMustMaster = {1, 20};
    tree().Update();
    EXPECT_EQ(slotButton("imgTechOutput", 1).Tag, 3);
    EXPECT_EQ(slotButton("imgTechOutput", 2).Tag, 9);
    EXPECT_FALSE(slotButton("imgTechOutput", 3).OnClick);
    TOrbGraphicButton& nine = slotButton("imgTechOutput", 2);
    // The click selects and redraws without a separate Update(). It also refills the very slot
    // that was clicked, so the handler runs while its own button is being changed.
    nine.OnClick(nine);
    EXPECT_EQ(tree().SelectedUID, 9);
    EXPECT_EQ(caption("lbTechName"), "Craft 9");
    EXPECT_EQ(slotButton("imgTechInput", 1).Tag, 1);
    EXPECT_EQ(slotButton("imgTechInput", 2).Tag, 20);
}

TEST_F(ResearchTree, EventsModifiersAndResearchesThatMustNotBeMastered) {
    at(20).Triggers = "EvtScholars";
    at(20).FacModAdd = {2};
    at(20).RIMustNotMaster = {4, 5};
    tree().Update();
    EXPECT_EQ(caption("lbHasEevents"), Localize("strResearchTechTree_HasEvents"));
    EXPECT_EQ(caption("lbHasFacMods"), Localize("strResearchTechTree_HasFacMods"));
    // The heading is followed by one "-name" entry per research, each closed by \xA7. An empty
    // list gives an empty caption without the heading, as the end of this test shows.
    EXPECT_EQ(caption("lbTechMustNot"),
              Localize("strResearchTechTreeMustNot") + "-Craft 4\xA7-Craft 5\xA7");
    // Another research naming a research the module lacks: its own line,
    // without the names of the one shown before.
    at(7).RIMustNotMaster = {999};
    tree().SelectResearch(7);
    tree().Update();
    EXPECT_EQ(caption("lbHasEevents"), Localize("strResearchTechTree_NoEvents"));
    EXPECT_EQ(caption("lbHasFacMods"), Localize("strResearchTechTree_NoFacMods"));
    EXPECT_EQ(caption("lbTechMustNot"), Localize("strResearchTechTreeMustNot"));
    at(7).RIMustNotMaster.clear();
    tree().Update();
    EXPECT_EQ(caption("lbTechMustNot"), "");
}

TEST_F(ResearchTree, AnUnknownResearchIsNeverSelectedAndAMissingFirstOneIsLoggedOnce) {
    tree().SelectResearch(5);
    // 77 lies past the last definition and -1 before the first; both leave the selection at 5.
    tree().SelectResearch(77);
    tree().SelectResearch(-1);
    EXPECT_EQ(tree().SelectedUID, 5);

    // A module of fewer than 21 definitions: the window opens on nothing.
    GameDB().ResearchDefs = std::make_unique<TResearchDefs>();
    def(1, 0);
    // A window of its own, because the shared one has already moved to 5, while this one still has
    // its initial selection of 20.
    TGUIResearchTreeWin fresh;
    fresh.Update();
    fresh.Update();
    EXPECT_EQ(fresh.SelectedUID, 20);
    // The second Update() fails to find the definition too but adds no line, so a window updated
    // over and over doesn't fill the log.
    EXPECT_EQ(lines("Research definition not found:"), 1);
}

}  // namespace
