// A faction's crisis agenda on the demo's standoff moves: which moves a
// side and a third party may play, the weighted draw of a proposed agenda
// with a scripted random source, and the plan item that stores an agenda
// for the turn.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "forces/ForcesWorld.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "settings/USettings.h"

using namespace forcestest;

namespace {

// The demo's standoff options by UID.
enum : int32_t {
    optIronRoad = 14,  // "*Military*"
    optPlan = 15,
    optCounsel = 16,     // the placeholder move
    sideDelay = 17,      // type 0
    sideWalls = 18,      // type 1, needs troops
    sideCharter = 19,    // type 2
    sideBanners = 20,    // type 3, mobilises
    sideThreat = 21,     // type 4, war when the other steps back
    sideBreakOath = 22,  // type 5, breaks a military pact
    thirdDelay = 23,     // types 0 to 5 from here
};
constexpr int32_t stakeRegion = 3;

class FactionCrisis : public ForcesWorld {
protected:
    FactionCrisis() {
        Settings().rulDiplomacyMode = 2;
        GameDB().DiplomacyDefs = std::make_unique<TDiplomacyDefList>();
        GameDB().DiplomacyDefs->LoadFromFile(demo("GameData/Diplomacy"));
        game().DiploObjects->SetUseLookup(true);
        game().Turn = 10;
        ksh = faction(Keshan);
        orv = faction(Orvali);
        tam = faction(Tamrik);
        ves = faction(Vessera);
        // Keshan against Orvali over region 3, Tamrik drawn in.
        crisis = put(ksh, orv, 10, dsInEffect);
        crisis->StakeKind = 0;
        crisis->Stake = stakeRegion;
        crisis->PartyText = tam->GetTag();
        log.clear();
    }
    TDiploObject* put(TFaction* a, TFaction* b, int32_t option, int32_t state) {
        TDiploObjectStruc r;
        r.SenderUID = a->GetUID();
        r.ReceiverUID = b->GetUID();
        r.StartTurn = game().Turn;
        r.EndTurn = game().Turn + 12;
        r.OptionUID = option;
        r.State = state;
        return game().DiploObjects->AddByStruc(r);
    }
    std::vector<int32_t> moves(TFaction* f, bool side) const {
        std::vector<const TDiplomacyDef*> list;
        f->GetCrisisMoves(list, *crisis, side);
        std::vector<int32_t> uids;
        for (const TDiplomacyDef* d : list) uids.push_back(d->UID);
        return uids;
    }
    // n line infantry elements in one Keshan stack in the region.
    void troops(int32_t n, int32_t region = stakeRegion) {
        TGroup* g = group(Keshan, region);
        for (int32_t i = 0; i < n; ++i) unitOf(g, {LineInfantry});
    }
    // A random source that answers the scripted draws in turn (then 1) and
    // records the ranges asked.
    TFaction::TCrisisDice scripted(std::vector<int32_t> answers) {
        return [this, answers, next = size_t{0}](int32_t n) mutable {
            ranges.push_back(n);
            return next < answers.size() ? answers[next++] : 1;
        };
    }
    std::vector<int32_t> ranges;
    TFaction *ksh = nullptr, *orv = nullptr, *tam = nullptr, *ves = nullptr;
    TDiploObject* crisis = nullptr;
};

TEST_F(FactionCrisis, MovesOfASideAndOfAThirdParty) {
    // No troops, no pact: neither the troop move nor the oath breaking.
    EXPECT_EQ(moves(ksh, true),
              (std::vector<int32_t>{sideDelay, sideCharter, sideBanners, sideThreat}));
    // A third party has no other side: only its own kind of moves.
    EXPECT_EQ(moves(tam, false), (std::vector<int32_t>{23, 24, 25, 26, 27, 28}));
    // A military pact between the sides: breaking it is offered, while
    // mobilising and threatening war are not.
    put(ksh, orv, optIronRoad, dsInEffect);
    EXPECT_EQ(moves(ksh, true), (std::vector<int32_t>{sideDelay, sideCharter, sideBreakOath}));
}

TEST_F(FactionCrisis, MovesWithoutAnOtherSideNeverBreakPactsOrNeedTroops) {
    TDiplomacyDef* third = GameDB().DiplomacyDefs->At(thirdDelay);
    for (bool TDiplomacyDef::*key :
         {&TDiplomacyDef::CrisisBreakMilitary, &TDiplomacyDef::CrisisMustHaveTroops}) {
        third->*key = true;
        troops(30);
        put(tam, orv, optIronRoad, dsInEffect);
        EXPECT_EQ(moves(tam, false).front(), 24);
        third->*key = false;
    }
}

TEST_F(FactionCrisis, TroopMovesNeedTenLandElementsAtTheStake) {
    troops(9);
    // A baggage train is no fighting element.
    unitOf(group(Keshan, stakeRegion), {BaggageTrain});
    EXPECT_EQ(ksh->CountElementsNear(stakeRegion, 0), 9);
    EXPECT_EQ(moves(ksh, true).size(), 4u);
    troops(1);
    EXPECT_EQ(moves(ksh, true),
              (std::vector<int32_t>{sideDelay, sideWalls, sideCharter, sideBanners, sideThreat}));
    // Elsewhere, with no national region of the other side, they count
    // for nothing.
    crisis->Stake = 5;
    EXPECT_EQ(moves(ksh, true).size(), 4u);
}

TEST_F(FactionCrisis, TheDrawWeighsMovesByTheirDistanceToTheType) {
    // Type 2: delay (type 0) weighs 10, charter 100, banners 55, threat 10.
    struct Case {
        int32_t first;
        int32_t drawn;
    };
    for (const Case& c : {Case{10, sideDelay}, Case{11, sideCharter}, Case{110, sideCharter},
                          Case{111, sideBanners}, Case{175, sideThreat}}) {
        std::array<int32_t, 6> plan{};
        ranges.clear();
        ASSERT_TRUE(ksh->PlanCrisisStrategy(ksh, *crisis, plan, 2, true, scripted({c.first})));
        EXPECT_EQ(plan[0], c.drawn) << c.first;
        EXPECT_EQ(ranges.front(), 175);
        // Every move drawn once; the places left hold the placeholder.
        EXPECT_EQ(ranges.size(), 4u);
        EXPECT_EQ(plan[4], optCounsel);
        EXPECT_EQ(plan[5], optCounsel);
    }
}

TEST_F(FactionCrisis, ARandomTypeFarFromEveryMoveGivesPlaceholders) {
    // Every side move of type 0: a drawn type of 3 or more reaches none.
    for (int32_t uid : {sideDelay, sideCharter, sideBanners, sideThreat})
        GameDB().DiplomacyDefs->At(uid)->CrisisType = 0;
    std::array<int32_t, 6> plan{};
    ASSERT_TRUE(ksh->PlanCrisisStrategy(ksh, *crisis, plan, -1, true, scripted({6})));
    EXPECT_EQ(ranges, (std::vector<int32_t>{6}));
    for (int32_t uid : plan) EXPECT_EQ(uid, optCounsel);
    // A third party's agenda is two moves long.
    ranges.clear();
    ASSERT_TRUE(tam->PlanCrisisStrategy(ksh, *crisis, plan, 0, false, scripted({})));
    EXPECT_EQ(plan[0], 23);
    EXPECT_EQ(plan[1], 24);
    EXPECT_EQ(ranges.size(), 2u);
}

TEST_F(FactionCrisis, WithoutAPlaceholderNothingIsPlannedOrStored) {
    GameDB().DiplomacyDefs->At(optCounsel)->Attributes = "";
    std::array<int32_t, 6> plan{};
    plan.fill(7);
    EXPECT_FALSE(ksh->PlanCrisisStrategy(ksh, *crisis, plan, 1, true, scripted({})));
    EXPECT_EQ(plan, (std::array<int32_t, 6>{7, 7, 7, 7, 7, 7}));
    EXPECT_TRUE(ranges.empty());
    EXPECT_EQ(ksh->FillUpCrisisAgenda(ksh, plan), nullptr);
    EXPECT_EQ(ksh->DiploOutgoing->GetCount(), 0);
    EXPECT_EQ(log.count("Can't generate agenda, no placeholder Plan found, in crisis "), 2);
}

TEST_F(FactionCrisis, PlanItemsOfASideAndOfAThirdParty) {
    const uint32_t seed = RandomState().RandSeed;
    TDiploObject* item = tam->FillUpCrisisAgenda(ksh, {thirdDelay, 0, 25, 26, 27, 28});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->PartyText, "23&16");
    EXPECT_EQ(item->SenderUID, tam->GetUID());
    EXPECT_EQ(item->ReceiverUID, ksh->GetUID());
    EXPECT_EQ(item->OptionUID, optPlan);
    EXPECT_EQ(item->State, dsCrisisPlan);
    EXPECT_EQ(item->StartTurn, 10);
    EXPECT_EQ(item->EndTurn, 11);
    // A second validation in the turn rewrites the same item.
    TDiploObject* again = orv->FillUpCrisisAgenda(ksh, {sideThreat, -1, -1, -1, -1, -1});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(orv->FillUpCrisisAgenda(ksh, {sideCharter, sideDelay, -1, -1, -1, -1}), again);
    EXPECT_EQ(orv->DiploOutgoing->GetCount(), 1);
    EXPECT_EQ(again->PartyText, "19&17&16&16&16&16");
    // Planning takes nothing of the game's generator.
    EXPECT_EQ(RandomState().RandSeed, seed);
}

TEST_F(FactionCrisis, APlanOfAnEarlierTurnIsReportedAndANewOneMade) {
    TDiploObject* old = ksh->FillUpCrisisAgenda(ksh, {sideDelay, -1, -1, -1, -1, -1});
    ASSERT_NE(old, nullptr);
    old->StartTurn = 9;
    log.clear();
    EXPECT_EQ(ksh->FindCrisisPlanItem(ksh), nullptr);
    EXPECT_EQ(log.count("Wrong turn for this crisis planning"), 1);
    TDiploObject* made = ksh->FillUpCrisisAgenda(ksh, {sideCharter, -1, -1, -1, -1, -1});
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, old);
    EXPECT_EQ(ksh->DiploOutgoing->GetCount(), 2);
    EXPECT_EQ(ksh->FindCrisisPlanItem(ksh), made);
}

TEST_F(FactionCrisis, OutsidersAndMissingCrisesStoreNothing) {
    EXPECT_EQ(ves->FillUpCrisisAgenda(ksh, {sideDelay, -1, -1, -1, -1, -1}), nullptr);
    EXPECT_EQ(log.count("We are not part of the crisis involving"), 1);
    EXPECT_EQ(ksh->FillUpCrisisAgenda(ves, {}), nullptr);
    EXPECT_EQ(log.count("No in effect crisis found for Initiator"), 1);
    GameDB().DiplomacyDefs->At(optPlan)->Attributes = "";
    EXPECT_EQ(ksh->FillUpCrisisAgenda(ksh, {}), nullptr);
    EXPECT_EQ(log.count("Can't fill up agenda, no DD Plan found, in crisis "), 1);
    EXPECT_EQ(ksh->DiploOutgoing->GetCount() + ves->DiploOutgoing->GetCount(), 0);
}

}  // namespace
