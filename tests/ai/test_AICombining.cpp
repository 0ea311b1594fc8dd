// Formation units absorbing the units of their stack, the element classes
// that may be absorbed, and privileged combines: declared up to the
// faction's allowance (and kept in the saved unit), dismissed when weak.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIStacksWorld.h"
#include "forces/UUnit.h"
#include "gamedb/UModel.h"

using namespace forcestest;

namespace {

class AICombining : public aitest::AIStacksWorld {
protected:
    AICombining() {
        Settings().ldrMaxNbCombiUnits = 10;
        hqModel = familyModel(12);
        for (int32_t f : {0, 11, 32, 33, 34, 52, 53, 57, 64, 72}) family[f] = familyModel(f);
        // Leaders of family 0 keep their leading ratings.
        Models().Get(family[0])->LeaderRank = 1;
        Models().Get(family[0])->LandLeader = true;
    }
    // A unit of elements of the families.
    TUnit* ofFamilies(TGroup* g, std::initializer_list<int32_t> families) {
        TUnit* u = unit(g, {});
        for (int32_t f : families) {
            TSubUnit* e = u->Add(std::make_unique<TSubUnit>(nextElement_++, family.at(f)));
            e->FactionUID = g->FactionUID;
            e->Hits = 10;
        }
        g->Update(3);
        return u;
    }
    int32_t count(const std::string& text) const {
        const auto lines = aiText();
        return static_cast<int32_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    int32_t hqModel = -1;
    std::map<int32_t, int32_t> family;
};

}  // namespace

// Which units a formation unit may absorb, by the classes both hold: the
// combining phase and the privileged phase differ in the classes refused
// and in the formations free of the limit of classes 52 and 53.
TEST_F(AICombining, TheSizeCheckOfAnAbsorbedUnit) {
    struct Case {
        const char* what;
        std::vector<int32_t> formation, picked;
        bool plain, privileged;
    };
    const Case cases[] = {
        {"a plain unit", {12}, {34 == 0 ? 0 : 32}, true, true},
        {"a leader is refused", {12}, {0}, false, false},
        {"a GHQ element is refused", {12}, {11}, false, false},
        {"a supply element is refused", {12}, {72}, false, false},
        {"classes 57 and 64 only by the privileged phase", {12}, {57}, true, false},
        {"three of 32/33 beyond a light formation", {12, 53, 57}, {32, 33, 32}, false, false},
        {"three of 32/33 into a light formation", {12, 32}, {33, 32}, true, true},
        {"four of 52/53 into an open formation", {12, 52, 52}, {52, 52}, true, true},
        {"four of 52/53 into a light, not open one", {12, 53, 53}, {52, 52}, false, true},
        {"four of 52/53 into a heavy formation", {12, 57, 52}, {52, 52, 52}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup* g = group(Keshan, 2, c.what);
        TUnit* F = unit(g, {});
        for (int32_t f : c.formation) {
            TSubUnit* e = F->Add(
                std::make_unique<TSubUnit>(nextElement_++, f == 12 ? hqModel : family.at(f)));
            e->Hits = 10;
        }
        TUnit* P = unit(g, {});
        for (int32_t f : c.picked) P->Add(std::make_unique<TSubUnit>(nextElement_++, family.at(f)));
        EXPECT_EQ(TAIEngine::PassesCombineSizeCheck(*F, *P, false), c.plain);
        EXPECT_EQ(TAIEngine::PassesCombineSizeCheck(*F, *P, true), c.privileged);
    }
}

// Only while the game does not combine by its own rule: the first
// formation unit of a stack with room absorbs the stack's units; a later
// formation unit is not tried while the first can take them.
TEST_F(AICombining, OnlyTheFirstFormationUnitWithRoomIsFilled) {
    TGroup* g = group(Keshan, 2, "Mixed");
    TUnit* first = unit(g, {hqModel});
    TUnit* second = unit(g, {hqModel});
    for (int32_t i = 0; i < 3; ++i) unit(g, {StackLancers});
    Settings().rulCombi = true;
    ASSERT_TRUE(ai().CombineUnitsHQ(*keshan(), theater));
    EXPECT_TRUE(aiText().empty());
    EXPECT_EQ(g->Count(), 5);

    // A scan ends when its picks land on units that cannot be absorbed
    // (the other formation unit): the next run scans again.
    Settings().rulCombi = false;
    for (int32_t run = 0; run < 10 && g->Count() > 2; ++run)
        ASSERT_TRUE(ai().CombineUnitsHQ(*keshan(), theater));
    EXPECT_EQ(first->Count(), 4);
    EXPECT_EQ(second->Count(), 1);
    EXPECT_EQ(g->Count(), 2);
    EXPECT_EQ(count("has been merged into"), 3);
}

// A lone formation unit in a stack of few units seeks a larger stack
// farther off: the group picked is never picked again, a besieged or
// weak target is refused, and the long step places what the medium step
// could not.
TEST_F(AICombining, ALoneFormationUnitSeeksALargerStackOnce) {
    Settings().rulCombi = false;
    TGroup* lone = group(Keshan, 0, "Lone");
    unit(lone, {hqModel});
    TGroup* big = stack(2, "Big", 2, 5);
    TGroup* small = stack(1, "Small", 0, 2);
    ASSERT_TRUE(ai().CombineUnitsHQ(*keshan(), theater));
    EXPECT_EQ(count("_CUH_ (Distant Seek"), 1);
    ASSERT_EQ(lone->Agendas.Count(), 1);
    EXPECT_EQ(lone->Agendas.Items(0)->Goal, agMerge);
    EXPECT_EQ(lone->Agendas.Items(0)->TargetRegion, big->StartSubSpace);
    EXPECT_EQ(lone->Agendas.Items(0)->Lock, 100);
    EXPECT_EQ(small->Agendas.Count(), 0);
}

// The declaration stops as soon as the faction's free combined units of
// size 3 are spent, even within a group; the size survives a save and a
// load of the unit.
TEST_F(AICombining, PrivilegedCombinesUpToTheAllowance) {
    Settings().rulCombi = true;
    // Units this small are never dismissed (33 % of 3 is 0 elements).
    Settings().subMaxNbPerUnit = 3;
    keshan()->SetText(26, "0|0|2");
    TGroup* g = group(Keshan, 2, "Leaders");
    std::vector<TUnit*> leaders;
    for (int32_t i = 0; i < 4; ++i) leaders.push_back(unit(g, {StackKhan}));
    unit(g, {StackLancers});
    ASSERT_EQ(keshan()->GetFreeCombis(3), 2);
    ASSERT_TRUE(ai().PrivilegedCombine(*keshan(), theater));
    EXPECT_EQ(count("is now in Privileged Combine in"), 2);
    EXPECT_EQ(keshan()->GetFreeCombis(3), 0);
    const auto declared = std::count_if(leaders.begin(), leaders.end(),
                                        [](TUnit* u) { return u->FormationLevel == 3; });
    EXPECT_EQ(declared, 2);
    plat::TStringList lines;
    ASSERT_TRUE(g->Serialize(&lines));
    std::unique_ptr<TGroup> read = TGroup::CreateFromText(&lines);
    ASSERT_NE(read, nullptr);
    int32_t readDeclared = 0;
    for (int32_t i = 0; i < read->Count(); ++i)
        readDeclared += read->Get(i)->FormationLevel == 3 ? 1 : 0;
    EXPECT_EQ(readDeclared, 2);

    // None free: nothing declared.
    log.clear();
    ASSERT_TRUE(ai().PrivilegedCombine(*keshan(), theater));
    EXPECT_EQ(count("is now in Privileged Combine in"), 0);

    // Off the rule only the entry line is written.
    Settings().rulCombi = false;
    log.clear();
    ASSERT_TRUE(ai().PrivilegedCombine(*keshan(), theater));
    EXPECT_EQ(aiText().size(), 1u);
}

// Dismissal: a weak privileged combine loses its status and its combined
// entries become units again; one holding two combined units is kept
// while more than 10 combined units of size 3 are free.
TEST_F(AICombining, WeakPrivilegedCombinesAreDismissed) {
    Settings().rulCombi = true;
    Settings().subMaxNbPerUnit = 33;
    struct Case {
        const char* what;
        const char* allowance;
        int32_t combined;
        bool kept;
    };
    const Case cases[] = {
        {"two combined, many free", "0|0|20", 2, true},
        {"two combined, few free", "0|0|2", 2, false},
        {"one combined, many free", "0|0|20", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keshan()->SetText(26, c.allowance);
        TGroup* g = group(Keshan, 3, c.what);
        TUnit* lead = unit(g, {StackKhan});
        lead->FormationLevel = 3;
        for (int32_t i = 0; i < c.combined; ++i) {
            TUnit* joiner = unit(g, {StackLancers});
            ASSERT_TRUE(lead->CombineWith(joiner, true, true));
        }
        ASSERT_EQ(lead->GetCombinedCount(), c.combined);
        // Nothing else to absorb: the strengthening step changes nothing.
        ASSERT_EQ(g->Count(), 1);
        log.clear();
        ASSERT_TRUE(ai().PrivilegedCombine(*keshan(), theater));
        EXPECT_EQ(lead->FormationLevel, c.kept ? 3 : 0);
        EXPECT_EQ(count("has his Privileged Combine status revoked"), c.kept ? 0 : 1);
        // A dismissed leader gives up what it had absorbed.
        EXPECT_EQ(lead->Count(), c.kept ? 1 + c.combined : 1);
        EXPECT_EQ(g->Count() > 1, !c.kept);
        for (int32_t i = 0; i < keshan()->GroupCount(); ++i) keshan()->GetGroup(i)->SetFixing(1);
    }
}
