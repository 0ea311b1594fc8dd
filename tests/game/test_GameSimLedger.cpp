// The ledger's option pages: what a click records in the player's actor
// list, what it refuses, the sounds, the page switch with its selectors and
// the answer to a multi-choice event.
#include "GameWorld.h"
#include "RecordingFront.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"

namespace {

using orbtest::RecordingFront;

// The values go unchanged into game->MouseButton through click().
enum TClick : uint8_t { Left = 0, Right = 1 };

// The option pages of this test's ledger.
constexpr int32_t DraftsPage = 1, FinancialsPage = 2, MilitaryPage = 4, VariousPage = 5,
                  OtherPage = 6;

// Loads the demo save, then replaces the settings, button UIDs, pool and areas the ledger reads,
// so that the expected counts follow from the numbers set here and not from the save.
class Ledger : public gametest::GameWorld {
protected:
    // A constructor cannot use the ASSERT macros, so a failed load only records a failure here and
    // the tests begin by asserting that f is not null.
    Ledger() {
        EXPECT_TRUE(load(demoSave()));
        f = game->PlayerFaction;
        TSettings& s = Settings();
        // With 10 pages numbered from 0 the last one is 9, which is where SetLedgerPage(99) ends
        // up.
        s.ledBookmarkNb = 10;
        s.ledDrafts = DraftsPage;
        s.ledFinancials = FinancialsPage;
        s.ledPolitics = 3;
        s.ledMilOptions = MilitaryPage;
        s.ledVarOptions = VariousPage;
        // The rows and buttons as a window binds them.
        bind(game->OptionBtnUIDs, 700000, 100);
        // The bound ranges must not overlap, since a click carries nothing but its UID: options
        // run from 700000 to 700099, these rows from 710000 to 710254.
        bind(game->ReplRowUIDs, 710000, 255);
        bind(game->Actor5102RowUIDs, 720000, 50);
        bind(game->Actor5101RowUIDs, 730000, 50);
        bind(game->EventChoiceUIDs, 740000, 5);
        game->OptionNames.assign(100, "");
        game->OptionNames[0] = "Border Muster";
        game->OptionNames[1] = "River Tolls";
        // Without a player faction there is nothing to fill, and the lines below would dereference
        // null.
        if (!f) return;
        f->ActorList.Clear();
        f->ActorPool.Clear();
        // Option button i records actor 5000 + i, so these entries serve the unnamed options; 5025
        // and 5026 carry a name as well.
        for (int32_t uid = 5000; uid <= 5024; ++uid) pool(uid);
        pool(5025, "Border Muster");
        pool(5026, "River Tolls");
        f->AreaList.Clear();
        // A single area, 3, makes row 0 the only valid area row, and its requests are recorded
        // under the name "3".
        f->AreaList.Add(3);
    }
    // Gives the run n consecutive UIDs starting at first, dropping whatever it held.
    static void bind(TSysUIDRun& run, int32_t first, int32_t n) {
        run.UIDs.clear();
        run.Stride = 1;
        for (int32_t i = 0; i < n; ++i) run.UIDs.push_back(first + i);
    }
    void pool(int32_t uid, const std::string& subType = "") {
        TActorPoolRec rec;
        ClearActorPoolRec(rec);
        rec.MaxUse() = 3;
        if (!subType.empty()) rec.TextE = subType;
        f->SetActorPoolRec(uid, rec);
    }
    // The handler receives only the UID, so the button has to be set before the call.
    void click(int32_t uid, TClick button) {
        game->MouseButton = button;
        game->OnOptionPageClick(uid);
    }
    int32_t option(int32_t i) const { return game->OptionBtnUIDs[i]; }
    // Actors are looked up by UID and name together; the empty default finds those recorded
    // without a name.
    int32_t count(int32_t uid, const std::string& name = "") const {
        return f->GetComplexActor(uid, name, "").Count();
    }
    // The text and the error tag must stand on the same line; a report or warning with that text
    // does not count.
    bool logged(const std::string& text) const {
        for (const auto& l : log.lines())
            if (l.find(text) != std::string::npos && l.find("[Error    ]") != std::string::npos)
                return true;
        return false;
    }

    // Member initialisers run before the constructor body, so the recording front is in place
    // before the save is loaded.
    RecordingFront& front = RecordingFront::Install();
    TFaction* f = nullptr;
};

TEST_F(Ledger, UnitRequestsStayWithinWhatTheMergeAccepts) {
    ASSERT_NE(f, nullptr);
    // A definition whose force pool is raised until one more may be asked.
    int32_t def = -1;
    // Raises each definition's force pool one step at a time and stops at the first cap of exactly
    // 1. The search ends at once, so the pool keeps the value that allows one request and no
    // second.
    for (int32_t uid = 1; uid < UnitDefs().Count() && def < 0; ++uid) {
        if (!TFaction::IsUnitDefActor(uid)) continue;
        const int32_t held = f->GetUnitDefCount(uid);
        for (int32_t pool = held; pool <= held + 20 && def < 0; ++pool) {
            f->SetForcePool(uid, pool);
            if (f->GetUnitRequestCap(uid) == 1) def = uid;
        }
    }
    ASSERT_GE(def, 1);
    const int32_t other = def + 1;
    struct Case {
        const char* name;
        int32_t uid;
        TClick button;
        int32_t count;
        bool sound;
    };
    // The rows build on each other: the first request stays recorded through the next two. The
    // count is read from def whichever unit is clicked, while other must stay at 0.
    const Case cases[] = {
        {"a request", def, Left, 1, true},
        {"the cap reached", def, Left, 1, false},
        {"a right click on a unit never requested", other, Right, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        front.Calls.clear();
        click(c.uid, c.button);
        EXPECT_EQ(f->GetSimpleActorBuilt(def), c.count);
        EXPECT_EQ(f->GetSimpleActorBuilt(other), 0);
        EXPECT_EQ(front.Called("Sound $sndTick"), c.sound);
    }
    // The merge of orders keeps what the ledger recorded.
    TMixedDoubleList ordered = f->ActorList;
    // The merge returns the orders it accepts, so equal text means that nothing the ledger
    // recorded was cut or altered.
    EXPECT_EQ(f->CheckedActorOrders(ordered.Serialize(false)), ordered.Serialize(false));
    EXPECT_EQ(f->GetSimpleActorBuilt(def), 1);
    click(def, Right);
    EXPECT_EQ(f->GetSimpleActorBuilt(def), 0);
    EXPECT_FALSE(game->IsOptionPageButton(0));
    EXPECT_TRUE(game->IsOptionPageButton(def));
    EXPECT_TRUE(game->IsOptionPageButton(option(30)));
}

TEST_F(Ledger, ExclusiveGroupsAndCounters) {
    ASSERT_NE(f, nullptr);
    // Set before the click, because the record takes the current turn.
    game->Turn = 12;
    click(option(1), Left);
    EXPECT_EQ(count(5001), 1);
    EXPECT_EQ(f->GetComplexActor(5001, "", "").IntsB[0], 12);  // the turn asked in
    // Another of the group: the first is withdrawn.
    click(option(2), Left);
    EXPECT_EQ(count(5001), 0);
    EXPECT_EQ(count(5002), 1);
    // The same again withdraws it.
    click(option(2), Left);
    EXPECT_EQ(count(5002), 0);

    // An option of the group carried out: nothing changes.
    click(option(5), Left);
    TComplexActor carried = MakeComplexActor(0);
    carried.Active() = 1;
    f->ChangeComplexActorBuilt(5005, carried);
    // Comparing the whole serialized list catches both a newly added 5004 and a lost or changed
    // 5005.
    const std::string before = f->ActorList.Serialize(false);
    click(option(4), Left);
    EXPECT_EQ(f->ActorList.Serialize(false), before);

    // The two counters.
    click(option(15), Left);
    click(option(15), Left);
    // A right click on a counter at 0 must leave it there and not go to -1.
    click(option(16), Right);
    EXPECT_EQ(f->GetSimpleActorBuilt(5015), 2);
    EXPECT_EQ(f->GetSimpleActorBuilt(5016), 0);
    click(option(15), Right);
    EXPECT_EQ(f->GetSimpleActorBuilt(5015), 1);
}

TEST_F(Ledger, AreaRequestsUpToTheirLastStep) {
    ASSERT_NE(f, nullptr);
    const int32_t first = game->Actor5102RowUIDs[0], second = game->Actor5101RowUIDs[0];
    // The third step is the last one allowed for 5102 and has its own sound.
    const char* sounds[] = {"Sound $sndTick", "Sound $sndTick", "Sound $sndUIFoundry"};
    for (int32_t step = 0; step < 3; ++step) {
        front.Calls.clear();
        click(first, Left);
        EXPECT_EQ(count(5102, "3"), step + 1);
        EXPECT_EQ(front.Calls, std::vector<std::string>{sounds[step]});
    }
    click(first, Left);
    EXPECT_EQ(count(5102, "3"), 3);
    // Actor 5101 stops one step earlier: three clicks give 2.
    for (int32_t step = 0; step < 3; ++step) click(second, Left);
    EXPECT_EQ(count(5101, "3"), 2);
    click(second, Right);
    EXPECT_EQ(count(5101, "3"), 1);
    // Rows past the lists read nothing.
    const std::string before = f->ActorList.Serialize(false);
    // Row 1 is bound to a UID but has no area behind it, as AreaList holds one entry.
    click(game->Actor5102RowUIDs[1], Left);
    click(game->ReplRowUIDs[200], Left);
    EXPECT_EQ(f->ActorList.Serialize(false), before);
}

TEST_F(Ledger, NamedOptionsOnlyOnTheirPages) {
    ASSERT_NE(f, nullptr);
    struct Case {
        const char* name;
        int32_t page;
        int32_t button;
        int32_t actor;
        std::string option;
        int32_t count;
        bool error;
    };
    // The rows share one faction and one log. The second undoes the first, and the row that
    // expects the error comes last because logged() searches lines that nothing here clears.
    const Case cases[] = {
        {"the military page", MilitaryPage, 25, 5025, "Border Muster", 1, false},
        {"again: withdrawn", MilitaryPage, 25, 5025, "Border Muster", 0, false},
        {"the various page", VariousPage, 27, 5026, "River Tolls", 1, false},
        {"the various page's button 25 has no name", VariousPage, 25, 5026, "", 0, false},
        {"another page records nothing", OtherPage, 25, 5025, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->LedgerPage = c.page;
        const std::string before = f->ActorList.Serialize(false);
        click(option(c.button), Left);
        EXPECT_EQ(count(c.actor, c.option), c.count);
        // With no name to look for, a count of 0 would miss a record stored under some other name,
        // so the whole list is compared.
        if (c.option.empty()) {
            EXPECT_EQ(f->ActorList.Serialize(false), before);
        }
        EXPECT_EQ(logged("Historical Options: Erroneous logic on index"), c.error);
    }
    EXPECT_EQ(count(5025), 0);
}

TEST_F(Ledger, ThePageSwitchClampsAndShowsTheChoices) {
    ASSERT_NE(f, nullptr);
    f->ChangeComplexActorBuilt(5002, MakeComplexActor(1));
    f->ChangeComplexActorBuilt(5007, MakeComplexActor(1));
    game->SetLedgerPage(DraftsPage);
    // Actor 5002 shows as choice 2 in the first selector and 5007 as choice 1 in the third; groups
    // without a request show 0.
    EXPECT_EQ(game->SelectorChoice, (std::vector<int32_t>{2, 0, 1, 0}));
    game->SetLedgerPage(99);
    EXPECT_EQ(game->LedgerPage, 9);
    EXPECT_EQ(game->SelectorChoice, (std::vector<int32_t>{0, 0, 0, 0}));
    game->ShiftLedgerPage(-8);
    EXPECT_EQ(game->LedgerPage, DraftsPage);

    // Nothing fills the selectors' counts: a left click stays, a right one
    // at 0 goes to -1.
    game->MouseButton = Left;
    game->SelectorChoice[3] = 0;
    game->CycleSelector(3);
    EXPECT_EQ(game->SelectorChoice[3], 0);
    game->MouseButton = Right;
    game->CycleSelector(3);
    EXPECT_EQ(game->SelectorChoice[3], -1);
    // With a count of 3 the choice wraps both ways: right from 0 gives 2, then left from 2 gives
    // 0.
    game->SelectorCount[1] = 3;
    game->SelectorChoice[1] = 0;
    game->CycleSelector(1);
    EXPECT_EQ(game->SelectorChoice[1], 2);
    game->MouseButton = Left;
    game->CycleSelector(1);
    EXPECT_EQ(game->SelectorChoice[1], 0);
}

TEST_F(Ledger, AnEventsAnswerReplacesTheEarlierOne) {
    ASSERT_NE(f, nullptr);
    game->OnEventChoice(game->EventChoiceUIDs[2]);  // no event open
    EXPECT_EQ(f->ActorList.Count(), 0);
    game->ChoiceEventName = "The Salt Caravan";
    game->OnEventChoice(game->EventChoiceUIDs[2]);
    // The count holds the number of the chosen button, not a number of clicks, so the next answer
    // gives 3 and not 5.
    EXPECT_EQ(count(5049, "The Salt Caravan"), 2);
    game->OnEventChoice(game->EventChoiceUIDs[3]);
    EXPECT_EQ(count(5049, "The Salt Caravan"), 3);
    game->OnEventChoice(game->EventChoiceUIDs[0]);  // no choice button
    EXPECT_EQ(count(5049, "The Salt Caravan"), 3);
    EXPECT_TRUE(front.Called("Sound $sndTick"));
}

}  // namespace
