// The stacks, units and elements of the factions lie in each faction's
// pools: a read puts them there in the order of the game text, objects
// that change hands keep their memory until freed, freed memory serves
// again, no memory is handed out twice while held, and nothing is left
// behind when a game is read in place of another.
#include <algorithm>
#include <map>
#include <set>

#include "GameWorld.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UPools.h"

using gametest::GameWorld;

namespace {

// Every stack, unit and element the game's factions hold, and the holders
// of the elements' abilities.
std::vector<const void*> heldObjects(const TGameSim& game) {
    std::vector<const void*> out;
    for (int32_t fi = 0; fi < game.Factions->Count(); ++fi) {
        const TFaction* f = game.Factions->Get(fi);
        for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
            const TGroup* g = f->GetGroup(gi);
            out.push_back(g);
            for (int32_t u = 0; u < g->Count(); ++u) {
                out.push_back(g->Get(u));
                for (int32_t e = 0; e < g->Get(u)->Count(); ++e) {
                    const TSubUnit* element = g->Get(u)->Get(e);
                    out.push_back(element);
                    for (const auto& holder : element->Abilities) out.push_back(holder.get());
                }
            }
        }
    }
    return out;
}

// No two held objects share memory, and every faction's pools count as
// living exactly the held objects drawn from them: none leaked, none
// freed while held.
void expectSoundPools(const TGameSim& game) {
    const std::vector<const void*> held = heldObjects(game);
    EXPECT_EQ(std::set<const void*>(held.begin(), held.end()).size(), held.size());
    std::map<const TPoolSet*, size_t> drawn;
    for (const void* object : held) ++drawn[TPoolSet::Of(object)];
    for (int32_t fi = 0; fi < game.Factions->Count(); ++fi) {
        const TPoolSet* pools = game.Factions->Get(fi)->Pools();
        EXPECT_EQ(pools->Live(), drawn[pools]) << game.Factions->Get(fi)->GetTag();
    }
}

// The objects of each faction come from its own pools, its stacks and
// its units each in the order it lists them.
void expectReadInOrder(const TGameSim& game) {
    for (int32_t fi = 0; fi < game.Factions->Count(); ++fi) {
        const TFaction* f = game.Factions->Get(fi);
        SCOPED_TRACE(f->GetTag());
        std::vector<const void*> groups, units;
        for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
            const TGroup* g = f->GetGroup(gi);
            groups.push_back(g);
            EXPECT_EQ(TPoolSet::Of(g), f->Pools());
            for (int32_t u = 0; u < g->Count(); ++u) {
                units.push_back(g->Get(u));
                EXPECT_EQ(TPoolSet::Of(g->Get(u)), f->Pools());
                for (int32_t e = 0; e < g->Get(u)->Count(); ++e) {
                    const TSubUnit* element = g->Get(u)->Get(e);
                    EXPECT_EQ(TPoolSet::Of(element), f->Pools());
                    for (const auto& holder : element->Abilities)
                        EXPECT_EQ(TPoolSet::Of(holder.get()), f->Pools());
                }
            }
        }
        // The first chunk of a pool holds 16 slots.
        for (const auto* list : {&groups, &units}) {
            const size_t n = std::min<size_t>(list->size(), 16);
            EXPECT_TRUE(std::is_sorted(list->begin(), list->begin() + static_cast<ptrdiff_t>(n)));
        }
    }
}

}  // namespace

TEST_F(GameWorld, StacksUnitsAndElementsLiveInTheirFactionsPoolsAcrossASaveAndAReload) {
    ASSERT_TRUE(load(demoSave()));
    expectReadInOrder(*game);
    expectSoundPools(*game);
    TFaction* a = game->FindFactionByTag("KSH");
    ASSERT_NE(a, nullptr);
    TFaction* b = nullptr;
    for (int32_t fi = 0; fi < game->Factions->Count() && !b; ++fi)
        if (game->Factions->Get(fi) != a && game->Factions->Get(fi)->GroupCount() > 0)
            b = game->Factions->Get(fi);
    ASSERT_NE(b, nullptr);
    ASSERT_GT(a->GroupCount(), 0);
    TGroup* homeA = a->GetGroup(0);
    TGroup* homeB = b->GetGroup(0);
    ASSERT_GT(homeA->Count(), 0);
    ASSERT_GT(homeB->Count(), 0);
    const int32_t unitDef = homeA->Get(0)->UnitType;
    const int32_t model = homeA->Get(0)->Get(0)->ModelUID;

    // Created: a stack of each faction, with a unit of three elements.
    auto build = [&](TFaction* f, int32_t region) {
        TGroup* g = f->CreateGroup(region, -2, "Pooled");
        EXPECT_NE(g, nullptr);
        TUnit* u = g ? g->CreateUnit(unitDef, -2, 0, "Pooled") : nullptr;
        EXPECT_NE(u, nullptr);
        if (u) {
            EXPECT_NE(u->CreateSubUnits(model, 3, 100, 100, ""), nullptr);
        }
        return g;
    };
    TGroup* newA = build(a, homeA->StartSubSpace);
    TGroup* newB = build(b, homeB->StartSubSpace);
    ASSERT_TRUE(newA && newB);
    EXPECT_EQ(TPoolSet::Of(newA), a->Pools());
    EXPECT_EQ(TPoolSet::Of(newA->Get(0)), a->Pools());
    EXPECT_EQ(TPoolSet::Of(newB->Get(0)->Get(0)), b->Pools());
    expectSoundPools(*game);

    // Split off and moved: a new stack of A takes a unit of A's first
    // stack; an element goes from one of A's units to another.
    TGroup* split = a->SplitOffGroup(*homeA, homeA->StartSubSpace, homeA->StartSubSpace);
    ASSERT_NE(split, nullptr);
    ASSERT_NE(split->AddUnit(homeA->RemoveUnit(homeA->Get(homeA->Count() - 1))), nullptr);
    TUnit* from = newA->Get(0);
    ASSERT_NE(split->Get(0)->Add(from->Extract(from->Get(0))), nullptr);
    expectSoundPools(*game);

    // Merged across the factions: B's new stack joins A's, its unit and
    // elements staying in B's pools while A holds them.
    const int32_t mergedUID = newB->UID;
    TGroup* merged = newB;
    ASSERT_TRUE(newA->AddGroup(merged, true, true));
    EXPECT_EQ(b->GetGroupByUID(mergedUID), nullptr);
    EXPECT_GE(newA->Count(), 2);
    expectSoundPools(*game);

    // Removed: an element, a unit and a whole stack.
    from->Extract(from->Get(0)).reset();
    newA->RemoveUnit(newA->Get(0)).reset();
    ASSERT_TRUE(a->KillGroup(split, false));
    expectSoundPools(*game);

    // Saved and read again: the factions read afresh lie in new pools, in
    // the order of the text, and the pools of the factions read before
    // are gone with them (B's kept for its unit in A's stack until then).
    const std::string saved = save();
    // (One set more: the region table's, for its records' stakes.)
    const size_t setsBefore = TPoolSet::Count();
    EXPECT_EQ(setsBefore, static_cast<size_t>(game->Factions->Count()) + 1);
    plat::TStringList text;
    text.SetText(saved);
    ASSERT_TRUE(load(text));
    EXPECT_EQ(TPoolSet::Count(), static_cast<size_t>(game->Factions->Count()) + 1);
    expectReadInOrder(*game);
    expectSoundPools(*game);
}

TEST_F(GameWorld, FreedStacksUnitsAndElementsLeaveRoomInThePoolsForTheNext) {
    // A long game makes and removes stacks turn after turn: the faction's
    // pools stop growing once they hold the most it had at once.
    ASSERT_TRUE(load(demoSave()));
    TFaction* f = game->FindFactionByTag("KSH");
    ASSERT_NE(f, nullptr);
    TGroup* home = f->GetGroup(0);
    const int32_t unitDef = home->Get(0)->UnitType;
    size_t reserved = 0;
    for (int round = 0; round < 50; ++round) {
        std::vector<TGroup*> made;
        for (int i = 0; i < 20; ++i) {
            TGroup* g = f->CreateGroup(home->StartSubSpace, -2, "Passing");
            ASSERT_NE(g, nullptr);
            ASSERT_NE(g->CreateUnit(unitDef, -2, 1, "Passing"), nullptr);
            made.push_back(g);
        }
        expectSoundPools(*game);
        for (TGroup* g : made) ASSERT_TRUE(f->KillGroup(g, false));
        if (round == 0) reserved = f->Pools()->Reserved();
        EXPECT_EQ(f->Pools()->Reserved(), reserved) << round;
    }
    expectSoundPools(*game);
}

TEST_F(GameWorld, AFactionThatFreesAllItsElementsHoldsNoneOfTheirRoom) {
    // The orders of a turn keep their stacks and units but free every
    // element once read: the room of those elements goes back to the heap
    // for the next faction's, and the pools stay sound afterwards.
    ASSERT_TRUE(load(demoSave()));
    TFaction* f = game->FindFactionByTag("KSH");
    ASSERT_NE(f, nullptr);
    const size_t before = f->Pools()->Reserved();
    const size_t livingBefore = f->Pools()->Live();
    // An element goes with the holders of its abilities.
    size_t elements = 0, freed = 0;
    for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
        const TGroup* g = f->GetGroup(gi);
        for (int32_t u = 0; u < g->Count(); ++u)
            for (int32_t e = 0; e < g->Get(u)->Count(); ++e)
                freed += 1 + g->Get(u)->Get(e)->Abilities.size();
    }
    for (int32_t gi = 0; gi < f->GroupCount(); ++gi)
        for (const auto& uids : f->GetGroup(gi)->ReleaseElements()) elements += uids.size();
    ASSERT_GT(elements, 0u);
    EXPECT_EQ(f->Pools()->Live(), livingBefore - freed);
    EXPECT_LT(f->Pools()->Reserved(), before);
    expectSoundPools(*game);
    TGroup* home = f->GetGroup(0);
    TGroup* g = f->CreateGroup(home->StartSubSpace, -2, "Passing");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->CreateUnit(home->Get(0)->UnitType, -2, 1, "Passing"), nullptr);
    expectSoundPools(*game);
}
