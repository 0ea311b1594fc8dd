// The older recruitment panel: its entries in the stack window's places,
// scrolling, the nationality buttons and the detail of the selected unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/SelGroupWorld.h"
#include "export/UExportRecruit.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UGameSimRecruit.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"

using namespace exporttest;
using namespace forcestest;
using namespace TGameSimExport;

namespace {

constexpr int32_t recruitEconUID = 51301;

// The fixture stands in the military lever's recruitment sub-state with five places of capacity
// five. A test fills the pool with pool(), may change the window with places(), and calls run() to
// draw one frame. What it then checks is in the entries returned, the pictures and texts left on
// the stack window, and the numbers the step writes back to the two screen definitions and the
// recruitment panel.
struct Recruit : SelGroupWorld {
    TFrontEndDef* stackDef = nullptr;
    TFrontEndDef* econ = nullptr;

    Recruit() {
        game().BindSysObjects();
        GameStates().ToState(stMilitary);
        GameStates().ToState(stMilitary);  // the second press opens the sub-state
        places(5, 5);
    }
    // The stack window with `count` places, "ECONWIN" with that capacity.
    void places(int32_t count, int32_t capacity) {
        // The three screens are defined on the first call alone. Later calls change just the
        // places and the capacity, so one test can go through several window sizes in the same
        // world.
        if (!stackDef) {
            stackDef = &screen("STACKWIN", stackWinUID, 10, 600, {}, {}, {},
                               std::vector<std::string>(18, "StackParam.png"));
            std::vector<std::pair<int32_t, int32_t>> points(45, {1, 1});
            points[18] = {4, 30};
            econ = &screen("ECONWIN", recruitEconUID, 0, 0, {}, points, {},
                           {"Frame.png", "Afford.png", "", "", "", "", "Power.png", "Count.png"});
            screen("DETAILWIN", detailWinUID, 0, 0, {{0, 0}, {0, 50}},
                   std::vector(12, std::pair{1, 1}), {20, 99});
        }
        TListCoo at;
        // The window stands at x 10 and its places are 100 apart, so place i draws at 10 + 100 i:
        // place 2 is at 210.
        for (int32_t i = 0; i < count; ++i) at.AddXYZ(i * 100, 0, 0);
        thing(stackWinUID)->ElementCoords.CopyFrom(at, true);
        econ->Capacity = econ->FileCapacity = capacity;
    }
    // A pool of copies of the Keshan unit type, double where asked, in
    // order; each offered `count` times.
    std::vector<int32_t> pool(const std::vector<bool>& doubles, int32_t count = 3) {
        std::vector<int32_t> uids;
        TDoubleList& p = RecruitPanel().ForcePool;
        p.Clear();
        const TUnitDef& model = *UnitDefs().At(KeshanUnitDef);
        for (bool dbl : doubles) {
            auto d = std::make_unique<TUnitDef>();
            // The UID is the list's length before the unit is added, so it is also the unit's
            // index and UnitDefs().At(uid) finds it afterwards. Units of earlier pools stay in the
            // list; a second pool in the same test gets new UIDs.
            d->UID = UnitDefs().Count();
            d->Name = "Levy " + std::to_string(d->UID);
            d->NationTag = model.NationTag;
            d->ModelCounts.CopyFrom(model.ModelCounts, true);
            d->DoubleLength = dbl;
            uids.push_back(d->UID);
            p.Add(d->UID, count);
            UnitDefs().Add(std::move(d));
        }
        // A listed pool is not refilled from the faction's.
        game().RecruitListCache.assign(uids.begin(), uids.end());
        // An empty pool must still count as listed, or the faction's units would come in. The
        // single -1 makes the list non-empty without naming a unit.
        if (uids.empty()) game().RecruitListCache.push_back(-1);
        return uids;
    }
    std::vector<TGameElt*> run() {
        newFrame();
        // The window outlives the frame, so its old pictures and texts are removed first;
        // otherwise the counts in the tests would add up over several runs.
        thing(stackWinUID)->Slaves.Clear();
        ExportMilSubMode_Recruit(rig.frame);
        return elements("{UnitDef}");
    }
    std::vector<std::string> stackPictures() { return pictures(*thing(stackWinUID)); }
};

TEST_F(Recruit, AnEmptyPoolShowsTheTitleAndFiltersOnly) {
    pool({});
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(RecruitPanel().SelRecruit, -1);
    const std::vector<TextSeen> titles = ScreenRig::texts(*thing(stackWinUID));
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].Text, Localize("strListAvailableUnits"));
    EXPECT_EQ(titles[0].X, 1 - 30);
    const std::vector<std::string> shown = stackPictures();
    EXPECT_EQ(shown[0], "btnflt_all_on.png");
    EXPECT_EQ(shown[1], "btnflt_inf_off.png");
    EXPECT_EQ(stackDef->ItemCount, 0);
}

// A double unit takes two neighbouring places and is drawn at the first of them. An entry whose
// places do not all lie within the capacity is left out.
TEST_F(Recruit, EntriesTakeTheirPlacesAndFitWhole) {
    struct Case {
        int32_t capacity;
        std::vector<bool> doubles;
        std::vector<int32_t> xs;  // the entries drawn, by their place
    };
    // With doubles {true, false, true} the first entry takes places 0 and 1 (x 10), the second
    // place 2 (x 210), and the third needs places 3 and 4. Capacity 4 ends at place 3, so two
    // entries show; capacity 5 lets the third in at 310.
    const Case cases[] = {
        {4, {true, false, true}, {10, 210}},  // the third does not fit whole
        {5, {true, false, true}, {10, 210, 310}},
        {5, {false, false, false, false, false, false}, {10, 110, 210, 310, 410}},
        {5, {false, true, false}, {10, 110, 310}},
    };
    for (const Case& c : cases) {
        places(5, c.capacity);
        // The selection is cleared because it would still name a unit of the previous case's pool,
        // and the check below is that the first entry gets selected when nothing is.
        RecruitPanel().SelRecruit = -1;
        const std::vector<int32_t> uids = pool(c.doubles);
        const std::vector<TGameElt*> entries = run();
        std::vector<int32_t> xs;
        for (const TGameElt* e : entries) xs.push_back(e->X);
        EXPECT_EQ(xs, c.xs);
        // The step sets the stack window's capacity to the number of entries drawn, not of places:
        // 2 in the first case. "ECONWIN" gets the count of the whole pool, 3 there.
        EXPECT_EQ(stackDef->Capacity, static_cast<int32_t>(c.xs.size()));
        EXPECT_EQ(econ->ItemCount, static_cast<int32_t>(c.doubles.size()));
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries[0]->GetUID(), game().PanelRowUIDs[0]);
        EXPECT_EQ(entries[0]->GetBitmap(), c.doubles[0] ? "Unit_Back_Double.png" : "Unit_Back.png");
        EXPECT_EQ(RecruitPanel().SelRecruit, uids[0]);  // the first is selected
        EXPECT_EQ(game().RecruitList, uids);            // what a drop reads by row
    }
}

TEST_F(Recruit, AnUnlimitedPoolReadsAsDashes) {
    for (const auto& [count, text] : {std::pair{999, "--"}, std::pair{4, "4"}}) {
        pool({false}, count);
        const std::vector<TGameElt*> entries = run();
        ASSERT_EQ(entries.size(), 1u);
        bool seen = false;
        for (const TextSeen& t : ScreenRig::texts(*entries[0])) seen |= t.Text == text;
        EXPECT_TRUE(seen) << text;
    }
}

TEST_F(Recruit, ScrollingPastTheFilteredListStartsAgain) {
    pool({false, false, false, false, false, false, false});
    stackDef->ScrollPos = 2;
    // Set by hand because places() gives a capacity to "ECONWIN" only and no frame has been drawn
    // yet. Scroll position 2 plus 5 entries ends exactly at the seventh.
    stackDef->Capacity = 5;
    run();
    EXPECT_EQ(stackDef->ScrollPos, 2);  // 7 entries still reach the window
    game().RecruitKindFilter = 9;       // ships: none of them
    // A selected unit that the filter hides must not stay selected, so this starts from a real UID
    // and expects -1.
    RecruitPanel().SelRecruit = 3;
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(stackDef->ScrollPos, 0);
    EXPECT_EQ(econ->ScrollPos, 0);
    EXPECT_EQ(RecruitPanel().SelRecruit, -1);
}

TEST_F(Recruit, NationalityButtonsStopAtTheirMaximum) {
    const std::vector<int32_t> uids =
        pool({false, false, false, false, false, false, false, false, false, false});
    TFactionDef& own = *FactionDefs().GetFactionByTag(faction(Keshan)->GetTag());
    std::string native;
    for (size_t i = 0; i < uids.size(); ++i) {
        const std::string tag = "N" + std::to_string(i);
        // Each unit gets a nationality of its own, since a native tag is listed only if some unit
        // in the pool carries it.
        UnitDefs().At(uids[i])->NationTag = tag;
        native += tag + "|";
    }
    own.NativeTag = "ZZ|" + native;  // ZZ: no unit of the pool
    Settings().inoMaxSubFactionFilterNumber = 8;
    run();
    const std::vector<std::string>& tags = RecruitPanel().RecruitNationTags;
    ASSERT_EQ(tags.size(), 12u);  // ALL, the own tag, ten nationalities
    EXPECT_EQ(tags[0], "ALL");
    EXPECT_EQ(tags[1], own.FactionTag);
    EXPECT_EQ(tags[2], "N0");
    int buttons = 0;
    for (const std::string& p : stackPictures()) buttons += p.rfind("btnnatflt_", 0) == 0;
    EXPECT_EQ(buttons, 8);
    // The maximum limits the buttons, not the tag list. Eight buttons are ALL, the own tag and N0
    // to N5, while N6 to N9 stay in the list without one. N5 has no faction definition, so its
    // button takes the own faction's picture.
    EXPECT_EQ(stackPictures().back(), "btnnatflt_" + own.FactionTag + "_off.png");  // N5: no def
}

TEST_F(Recruit, EntriesStopAtTheReservedUIDsAndTheWindowsPlaces) {
    struct Case {
        int32_t defs, places, capacity;
        size_t drawn;
        const char* told;
    };
    // The two limits are reached separately. In the first case places and capacity suffice for 130
    // units but the entries end at 128; in the second the capacity of 5 exceeds the 3 places. Each
    // has its own message.
    const Case cases[] = {
        {130, 130, 130, 128, "entries, rest not listed"},
        {5, 3, 5, 3, "entries skipped"},
    };
    for (const Case& c : cases) {
        places(c.places, c.capacity);
        pool(std::vector<bool>(static_cast<size_t>(c.defs), false));
        EXPECT_EQ(run().size(), c.drawn);
        EXPECT_EQ(run().size(), c.drawn);
        EXPECT_EQ(count(c.told), 1) << c.told;  // told once over two frames
    }
}

// One slot per element: a model counted three times takes three slots, in
// the order of the models, until the window's slots run out.
TEST_F(Recruit, TheSelectedUnitsElementsFillTheDetailWindowSlotBySlot) {
    const std::vector<int32_t> uids = pool({false, false});
    TUnitDef& chosen = *UnitDefs().At(uids[1]);
    const TDoubleList kept = faction(Keshan)->GetUpgradedModelList(chosen);
    ASSERT_GE(kept.Count(), 1);
    const int32_t first = kept.Keys.Items(0);
    int32_t second = -1;
    // The window shows models as the faction has upgraded them. The second model must therefore be
    // one that upgrades to itself, or the UID shown would differ from the one put into the unit.
    for (int32_t m = 0; m < Models().Count() && second < 0; ++m)
        if (const TModel* model = Models().Find(m);
            m != first && model && faction(Keshan)->GetUpgradedModel(*model).UID == m)
            second = m;
    ASSERT_GE(second, 0);
    chosen.ModelCounts.Clear();
    chosen.ModelCounts.Add(first, 3);
    chosen.ModelCounts.Add(second, 1);
    // The second unit is chosen because the first is what the panel selects by itself; the
    // elements must follow the selection.
    RecruitPanel().SelRecruit = uids[1];
    // The unit has 3 + 1 = 4 elements. Five slots show them all and leave one free; three slots
    // are used up by the first model, and the second is not shown.
    for (const int32_t slots : {5, 3}) {
        SCOPED_TRACE(slots);
        TListCoo at;
        for (int32_t i = 0; i < slots; ++i) at.AddXYZ(i * 40, 0, 0);
        thing(detailWinUID)->ElementCoords.CopyFrom(at, true);
        run();
        std::vector<int32_t> shown;
        for (const TGameElt* e : elements("{SubModel}")) shown.push_back(e->GetUID());
        const std::vector<int32_t> expected =
            slots == 5 ? std::vector<int32_t>{first, first, first, second}
                       : std::vector<int32_t>{first, first, first};
        EXPECT_EQ(shown, expected);
    }
}

}  // namespace
