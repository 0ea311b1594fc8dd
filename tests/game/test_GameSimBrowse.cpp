// Browsing the player's stacks, the one-turn sentry, and combining the
// selected units and taking them apart, on the demo game with the stacks
// and units each case needs made in the player's faction.
#include <algorithm>

#include "GameWorld.h"
#include "RecordingFront.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "settings/USettings.h"

namespace {

using orbtest::RecordingFront;

// Unit definitions of the demo's riders: a horde of six (four horse
// archers, two lancers), the khan (a leader of rank 2), the khagan's tent
// (a GHQ element) and the steppe marshal (a leader of rank 3).
constexpr int32_t HordeRiders = 0, Khan = 1, RaftFlotilla = 2, KhagansTent = 24, SteppeMarshal = 25;

// The constructor loads the demo, pulls the military lever and takes the region of the player's
// first land stack as the place for new stacks. It can't stop a test by itself: a failed load or
// search leaves player null or region at -1, which is why each test starts by asserting both.
class Browse : public gametest::GameWorld {
protected:
    Browse() {
        EXPECT_TRUE(load(demoSave()));
        player = game->PlayerFaction;
        front.States.insert(FrontStateLeverFirst);  // the military lever
        if (!player) return;
        for (int32_t i = 0; i < player->GroupCount(); ++i)
            if (TGroup* g = player->GetGroup(i); g && g->IsLand()) {
                region = g->StartSubSpace;
                break;
            }
    }
    // A new stack of one unit of the definition, last in the player's list.
    TGroup* stack(int32_t def) {
        // The browsing tests rely on new stacks joining the end of the list, since that fixes the
        // order in which they are met.
        TGroup* g = player->CreateSingleUnitGroup(region, def, false, false);
        EXPECT_NE(g, nullptr);
        return g;
    }
    // A unit of the definition in the group, cut down to `keep` elements.
    TUnit* unit(TGroup* g, int32_t def, int32_t keep = -1) {
        // A negative keep leaves the unit whole. Otherwise elements are deleted from the back, so
        // the first ones of the definition remain; a unit that already has no more than keep
        // elements is left alone.
        TUnit* u = g->CreateUnit(def, -2, 0, "U" + std::to_string(def));
        EXPECT_NE(u, nullptr);
        if (u) u->CreateSubUnitsFromDef(-1, -1, 0, -1);
        while (u && keep >= 0 && u->Count() > keep) u->Delete(u->Count() - 1);
        return u;
    }
    // n elements of the family taken out of the unit.
    static void dropFamily(TUnit* u, int32_t family, int32_t n) {
        // Runs backwards so that a deletion doesn't shift the elements still to be looked at. It
        // stops once n are gone, or at the front when the family has fewer.
        for (int32_t i = u->Count() - 1; i >= 0 && n > 0; --i)
            if (u->Get(i)->GetFamily() == family) {
                u->Delete(i);
                --n;
            }
    }
    // Writes the selection straight into the game. SelUnit has to follow the list: it is the first
    // unit, or null when the list is empty.
    void selectUnits(TGroup* g, std::vector<TUnit*> units) {
        game->SetSelGroup(g);
        game->SelUnits = std::move(units);
        game->SelUnit = game->SelUnits.empty() ? nullptr : game->SelUnits.front();
    }
    // Every stack of the player goes on sentry, so that only the stacks a
    // case makes can be browsed to.
    void sentryAll() {
        for (int32_t i = 0; i < player->GroupCount(); ++i) player->GetGroup(i)->Sentry = 1;
    }

    // Member initialisers run before the constructor's body, so the recording front is installed
    // before the demo is loaded there.
    RecordingFront& front = RecordingFront::Install();
    TFaction* player = nullptr;
    int32_t region = -1;
};

TEST_F(Browse, NextAndPreviousStacksSkipSentriesAndFleetsAndWrap) {
    ASSERT_TRUE(player && region >= 0);
    sentryAll();
    TGroup* a = stack(HordeRiders);
    TGroup* sentried = stack(HordeRiders);
    TGroup* b = stack(HordeRiders);
    TGroup* fleet = stack(RaftFlotilla);
    ASSERT_TRUE(a && sentried && b && fleet);
    ASSERT_FALSE(fleet->IsLand());
    sentried->Sentry = 1;
    struct Case {
        const char* name;
        TGroup* from;
        bool next;
        TGroup* to;
    };
    // The player's list ends with a, sentried, b, fleet, and everything before them is on sentry.
    // Next from a skips the sentried stack and gives b; next from b passes the fleet, wraps past
    // the demo's stacks and gives a. Previous from a wraps to the end, passes the fleet and gives
    // b. From the fleet the land stacks don't count, so it comes back to itself.
    const Case cases[] = {
        {"next skips the sentried stack", a, true, b},
        {"next passes the fleet and wraps to the start", b, true, a},
        {"previous wraps from the first to the last", a, false, b},
        {"a fleet browses back to nothing but itself", fleet, false, fleet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->SetSelGroup(c.from);
        if (c.next)
            game->NextLandGroup();
        else
            game->PrevGroup();
        EXPECT_EQ(game->SelGroup, c.to);
        // The map jumps to the stack's start even when the selection ends where it began, as it
        // does for the fleet.
        EXPECT_EQ(game->MapJumpX, c.to->StartX);
        EXPECT_EQ(game->MapJumpY, c.to->StartY);
    }
}

TEST_F(Browse, ASingleStackStaysSelectedAndNothingQualifyingChangesNothing) {
    ASSERT_TRUE(player && region >= 0);
    sentryAll();
    TGroup* only = stack(HordeRiders);
    ASSERT_NE(only, nullptr);
    game->SetSelGroup(only);
    // Set to -1 so that the jump is seen to happen although the selection stays the same.
    game->MapJumpX = game->MapJumpY = -1;
    game->NextLandGroup();
    EXPECT_EQ(game->SelGroup, only);
    EXPECT_EQ(game->MapJumpX, only->StartX);

    // The selected stack on sentry too: nothing qualifies, it stays.
    only->Sentry = 1;
    game->PrevGroup();
    EXPECT_EQ(game->SelGroup, only);

    // Outside the military lever nothing browses.
    only->Sentry = 0;
    // Off sentry and on land, this stack would be the next one if browsing worked. The selection
    // staying put is therefore due to the missing lever.
    TGroup* other = stack(HordeRiders);
    front.States.clear();
    game->NextLandGroup();
    EXPECT_EQ(game->SelGroup, only);
    (void)other;
}

TEST_F(Browse, TheSentryToggleSaysWhatItDid) {
    ASSERT_TRUE(player && region >= 0);
    TGroup* g = stack(HordeRiders);
    game->SetSelGroup(g);
    game->ToggleSentryOneTurn();
    EXPECT_EQ(g->Sentry, 1);
    EXPECT_EQ(game->StatusMessage, Localize("strSentryOneTurn"));
    // The toggle doesn't step between values: 0 becomes 1, and both 1 and a long sentry such as
    // 999 would count as set. Here 999 goes straight to 0.
    g->Sentry = 999;  // until healed: the toggle clears it
    game->ToggleSentryOneTurn();
    EXPECT_EQ(g->Sentry, 0);
    EXPECT_EQ(game->StatusMessage, Localize("strSentryRemoved"));
}

TEST_F(Browse, WhichSelectionsCombine) {
    ASSERT_TRUE(player && region >= 0);
    TGroup* g = stack(HordeRiders);
    ASSERT_NE(g, nullptr);
    // Six riders less two archers leave two archers and two lancers. The other unit loses two
    // archers and both lancers, leaving two archers. Together that is 4 + 2 = 6, which fills the
    // horde exactly.
    TUnit* short4 = unit(g, HordeRiders);
    dropFamily(short4, 34, 2);  // two places left for horse archers
    TUnit* archers2 = unit(g, HordeRiders);
    dropFamily(archers2, 34, 2);
    dropFamily(archers2, 53, 2);
    ASSERT_EQ(short4->Count(), 4);
    ASSERT_EQ(archers2->Count(), 2);
    TUnit* fixedArchers = unit(g, HordeRiders, 2);
    fixedArchers->Fixing = 1;
    TUnit* building = unit(g, HordeRiders, 2);
    // One element under construction is enough to keep the whole unit from combining.
    building->Get(0)->BuildFlag = 1;
    TUnit* tent = unit(g, KhagansTent);
    TUnit* marshal = unit(g, SteppeMarshal);
    struct Case {
        const char* name;
        std::vector<TUnit*> units;
        bool combines;
    };
    const Case cases[] = {
        {"one unit", {short4}, false},
        {"room for the other's elements", {short4, archers2}, true},
        {"the receiver found second", {archers2, short4}, true},
        {"a fixed unit", {short4, fixedArchers}, false},
        {"a unit still being built", {short4, building}, false},
        {"a GHQ against an army leader", {tent, marshal}, false},
        {"an army leader against a GHQ", {marshal, tent}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectUnits(g, c.units);
        EXPECT_EQ(game->CanCombineSelUnits(), c.combines);
        // Either unit may turn out to be the receiver, whatever its place in the selection. The
        // check must find it without leaving the list reordered, since it is only a question.
        EXPECT_EQ(game->SelUnits, c.units);  // the selection keeps its order
    }
}

TEST_F(Browse, TheLeaderSecondInTheSelectionReceivesAndDetachingGivesTheUnitBack) {
    ASSERT_TRUE(player && region >= 0);
    TGroup* g = stack(HordeRiders);
    TUnit* archers = unit(g, HordeRiders, 2);
    TUnit* khan = unit(g, Khan);
    khan->FormationLevel = 3;  // a leader who may take units in
    // Taken before combining: the stack must lose one unit when the two merge and have this count
    // again after detaching.
    const int32_t units = g->Count();
    selectUnits(g, {archers, khan});
    ASSERT_TRUE(game->CanCombineSelUnits());
    game->CombineSelUnits();
    // The receiver alone stays selected, although it was second. It holds its own element and the
    // two archers, so three.
    ASSERT_EQ(game->SelUnits, std::vector<TUnit*>{khan});
    EXPECT_EQ(khan->Count(), 3);
    EXPECT_EQ(khan->GetCombinedCount(), 1);  // recorded: it brought a leader
    EXPECT_EQ(g->Count(), units - 1);

    // The recorded combination is what detaching undoes: the khan is back to one element, the
    // record is gone and the archers are a unit of the stack again.
    ASSERT_TRUE(game->CanDetachSelUnit());
    game->DetachSelUnit();
    EXPECT_EQ(khan->Count(), 1);
    EXPECT_EQ(khan->GetCombinedCount(), 0);
    EXPECT_EQ(g->Count(), units);
}

TEST_F(Browse, WhatMayBeDetached) {
    ASSERT_TRUE(player && region >= 0);
    TGroup* g = stack(HordeRiders);
    // The unit the stack was created with, which has never taken part in a combination.
    TUnit* plain = g->Get(0);
    TUnit* army = unit(g, KhagansTent);
    army->Combine({unit(g, SteppeMarshal)}, true, true);
    army->GHQTag = "Host of the Tarsk";
    TUnit* fixedLeader = unit(g, SteppeMarshal);
    fixedLeader->Combine({unit(g, HordeRiders, 2)}, false, true);
    // The leader holds troops and could otherwise be sliced, as a later test shows; Fixing must
    // rule it out.
    fixedLeader->Fixing = 1;
    struct Case {
        const char* name;
        TUnit* unit;
        bool detaches;
    };
    const Case cases[] = {
        {"a GHQ with its army leader", army, false},
        {"a fixed leader with troops", fixedLeader, false},
        {"a plain unit never combined", plain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectUnits(g, {c.unit});
        EXPECT_EQ(game->CanDetachSelUnit(), c.detaches);
    }
}

TEST_F(Browse, ALeaderWithTroopsIsSlicedIntoSingleElements) {
    ASSERT_TRUE(player && region >= 0);
    TGroup* g = stack(HordeRiders);
    TUnit* marshal = unit(g, SteppeMarshal);
    // Merged without a record: nothing to split off, only to slice.
    marshal->Combine({unit(g, HordeRiders, 2)}, false, true);
    ASSERT_EQ(marshal->Count(), 3);
    ASSERT_EQ(marshal->GetCombinedCount(), 0);
    selectUnits(g, {marshal});
    ASSERT_TRUE(game->CanDetachSelUnit());
    game->DetachSelUnit();
    for (int32_t i = 0; i < g->Count(); ++i) {
        const TUnit* u = g->Get(i);
        // Units without a leader are passed over, such as the full horde the stack began with. The
        // rule checked is that a leader ends up alone in its unit.
        if (u->HasLeader()) {
            EXPECT_EQ(u->Count(), 1) << u->GetName();
        }
    }
}

TEST_F(Browse, DetachingEndsWhenASplitLeavesTheCombinationValid) {
    ASSERT_TRUE(player && region >= 0);
    TGroup* g = stack(HordeRiders);
    TUnit* khan = unit(g, Khan);
    khan->FormationLevel = 3;
    // The first flag is true this time, so there is a recorded combination for the split to work
    // on.
    ASSERT_TRUE(khan->Combine({unit(g, HordeRiders, 2)}, true, false));
    // A unit no stack holds any more cannot split: its last combination
    // stays valid after every try.
    std::unique_ptr<TUnit> loose = g->ExtractUnit(khan);
    ASSERT_TRUE(loose && loose->IsLastCombinationValid());
    game->SetSelGroup(nullptr);
    game->SelUnits = {loose.get()};
    // Detaching repeats its split until the last combination is no longer valid. Here that never
    // happens, so the call has to give up by itself and log an error; otherwise it would not
    // return.
    game->DetachSelUnit();
    EXPECT_TRUE(loose->IsLastCombinationValid());
    bool logged = false;
    // Both parts must be on the same line: the message, and the mark that it was logged as an
    // error.
    for (const auto& l : log.lines())
        logged |= l.find("Combination still valid after") != std::string::npos &&
                  l.find("[Error    ]") != std::string::npos;
    EXPECT_TRUE(logged);
    // The list must be emptied before loose goes out of scope, or the game would keep a pointer to
    // a deleted unit.
    game->SelUnits.clear();
}

TEST_F(Browse, TheRefusalTextListsWhatEachUnitCouldTakeIn) {
    ASSERT_TRUE(player && region >= 0);
    // This character separates the lines of the text; two in a row leave an empty line between
    // blocks.
    const std::string sep = "\xA7";
    TGroup* g = stack(HordeRiders);
    TUnit* a = unit(g, HordeRiders);
    TUnit* b = unit(g, HordeRiders, 2);
    selectUnits(g, {a});
    EXPECT_EQ(game->GetCombineRefusal(), Localize("strCombOnlyOneSelected"));

    const std::string archers = FamilyToText(34), lancers = FamilyToText(53);
    // The same lines serve both units. One has six elements and the other two, yet each is listed
    // with 4 and 2, so the figures are the definition's totals and not the places still free.
    const std::string riderLines =
        sep + "may take 4 of " + archers + sep + "may take 2 of " + lancers;
    // Elements are summed over the selection: 6 + 2 = 8.
    selectUnits(g, {a, b});
    EXPECT_EQ(game->GetCombineRefusal(), "Elements selected: 8" + sep + sep + a->GetName() +
                                             " can take in:" + riderLines + sep + sep +
                                             b->GetName() + " can take in:" + riderLines + sep +
                                             sep + Localize("strCombCantGeneric"));

    TUnit* khan = unit(g, Khan);
    khan->FormationLevel = 2;
    selectUnits(g, {a, khan});
    const TSettings& s = Settings();
    // With a leader's unit selected the text changes: the limits from the settings come first, and
    // only the khan is listed as a receiver, not the riders. The sum is 6 + 1 = 7.
    EXPECT_EQ(game->GetCombineRefusal(),
              Localize("strCombSelectionHasHQ") + sep + "At most " +
                  std::to_string(s.subMaxNbPerUnit) + " elements in a unit and " +
                  std::to_string(s.ldrMaxNbCombiUnits) + " combined units" + sep +
                  "Elements selected: 7" + sep + sep + khan->GetName() + " can take in:" + sep +
                  "may take 1 of " + FamilyToText(0));
}

}  // namespace
