// The crisis plan window on the demo's form and standoff moves: the stake
// title and values, the agenda row and slots, the card limits of a side
// and of a third party, the strategy buttons, validation into this turn's
// plan item and the plan shown again, and the loads that fail.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CrisisWorld.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/UGlobProc.h"
#include "foundation/UPresentationRandom.h"

namespace {

using guitest::CrisisWorld;

std::string agenda(int32_t a) {
    return "GUICrisisPlan.imgAgenda" + std::to_string(a);
}
std::string slot(int32_t c) {
    return "GUICrisisPlan.btnSlot" + std::to_string(c);
}

class CrisisPlan : public CrisisWorld {
protected:
    CrisisPlan() { crisis = standoff(); }
    // The pictures of the agenda row (places 1 to 8) and of the slots.
    std::string row() {
        std::string text;
        for (int32_t a = 1; a <= 8; ++a) text += image(agenda(a)).ImageName + " ";
        return text;
    }
    std::string slots() {
        std::string text;
        for (int32_t c = 1; c <= 6; ++c) text += button(slot(c)).DefaultImage + " ";
        return text;
    }
    TDiploObject* crisis = nullptr;
};

TEST_F(CrisisPlan, ASideSeesTheStakeTheValuesAndItsMoves) {
    select(220, keshan);
    openPlan();
    EXPECT_EQ(caption("GUICrisisPlan.lbTitle"), "Standoff council");
    EXPECT_EQ(caption("GUICrisisPlan.lbStake"),
              keshan->GetName() + " contests Region 3 with " + orv->GetName());
    EXPECT_EQ(caption("GUICrisisPlan.lbPrestigeStash"), "40");
    EXPECT_EQ(caption("GUICrisisPlan.lbIntensity"), "12");
    EXPECT_EQ(caption("GUICrisisPlan.lbJustCause"), "3");
    EXPECT_EQ(caption("GUICrisisPlan.lbStartDominance"), "1");
    EXPECT_TRUE(plan().IsMainParty);
    // Delay, charter, banners and threat; the places after them blank and
    // deaf to clicks.
    EXPECT_EQ(row(),
              "CrisisCard_Procrastino_OFF CrisisCard_CausaJuste_OFF CrisisCard_Superantia_OFF "
              "CrisisCard_Pugnax_OFF blank blank blank blank ");
    EXPECT_FALSE(image(agenda(5)).OnClick);
    EXPECT_EQ(image(agenda(2)).HintTitle.substr(0, 19), "Read the Old Charte");
    EXPECT_EQ(slots(), "blank blank blank blank blank blank ");
    EXPECT_EQ(button("GUICrisisPlan.btValidate").FontColor, ClrBlack);
    EXPECT_FALSE(button("GUICrisisPlan.btValidate").IsDisabled());
}

TEST_F(CrisisPlan, CardsGoToTheSlotsAndBackAndValidationStoresThem) {
    select(221, keshan);
    GameSim()->PlayerFaction = orv;  // the target plans too
    openPlan();
    click(image(agenda(2)));  // charter
    click(image(agenda(1)));  // delay
    click(image(agenda(2)));  // threat, after banners
    EXPECT_EQ(plan().ChosenCards, (std::vector<int32_t>{19, 17, 21}));
    EXPECT_EQ(slots(),
              "CrisisCard_CausaJuste_OFF CrisisCard_Procrastino_OFF CrisisCard_Pugnax_OFF blank "
              "blank blank ");
    EXPECT_EQ(button(slot(1)).OverImage, "CrisisCard_CausaJuste_HL");
    EXPECT_EQ(row(), "CrisisCard_Superantia_OFF blank blank blank blank blank blank blank ");
    EXPECT_EQ(button("GUICrisisPlan.btValidate").FontColor, ClrRed);
    // A slot's card goes back to the row; the cards after it move up.
    click(button(slot(2)));
    EXPECT_EQ(plan().ChosenCards, (std::vector<int32_t>{19, 21}));
    click(button(slot(2)));
    click(image(agenda(3)));  // threat again, after delay and banners
    click(image(agenda(1)));  // delay
    click(button("GUICrisisPlan.btValidate"));
    EXPECT_EQ(button("GUICrisisPlan.btValidate").FontColor, ClrBlack);
    ASSERT_EQ(orv->DiploOutgoing->GetCount(), 1);
    EXPECT_EQ(orv->DiploOutgoing->Get(0)->PartyText, "19&21&17&16&16&16");
    // Reopened in the same turn, the stored plan is in the slots.
    openPlan();
    EXPECT_EQ(plan().ChosenCards, (std::vector<int32_t>{19, 21, 17, 16, 16, 16}));
    EXPECT_EQ(button(slot(4)).DefaultImage, "CrisisCard_Procrastino_OFF");
}

TEST_F(CrisisPlan, AThirdPartyPlacesTwoCards) {
    GameSim()->PlayerFaction = tam;
    select(222, keshan);
    openPlan();
    EXPECT_FALSE(plan().IsMainParty);
    EXPECT_EQ(plan().AvailableCards, (std::vector<int32_t>{23, 24, 25, 26, 27, 28}));
    click(image(agenda(1)));
    click(image(agenda(1)));
    click(image(agenda(1)));  // the third does nothing
    EXPECT_EQ(plan().ChosenCards, (std::vector<int32_t>{23, 24}));
    // Validation with no card placed stores the placeholder twice.
    click(button(slot(1)));
    click(button(slot(1)));
    click(button("GUICrisisPlan.btValidate"));
    ASSERT_EQ(tam->DiploOutgoing->GetCount(), 1);
    EXPECT_EQ(tam->DiploOutgoing->Get(0)->PartyText, "16&16");
    openPlan();
    EXPECT_EQ(slots(),
              "CrisisCard_Procrastino_OFF CrisisCard_Procrastino_OFF blank blank blank blank ");
}

TEST_F(CrisisPlan, OnlyAvailableCardsAreTaken) {
    select(220, keshan);
    openPlan();
    // The troop move is not the player's to play (no troops at the stake).
    TOrbImage& place = image(agenda(1));
    place.Tag = 18;
    plan().OnAgendaClick(place);
    EXPECT_TRUE(plan().ChosenCards.empty());
    // A card already placed is not placed twice.
    place.Tag = 17;
    plan().OnAgendaClick(place);
    place.Tag = 17;
    plan().OnAgendaClick(place);
    EXPECT_EQ(plan().ChosenCards, (std::vector<int32_t>{17}));
}

TEST_F(CrisisPlan, RowAndSlotsEndAtTheFirstMissingPlace) {
    select(220, keshan);
    drop(agenda(3));
    image(agenda(4)).SetImage("Untouched");
    openPlan();
    EXPECT_EQ(image(agenda(2)).ImageName, "CrisisCard_CausaJuste_OFF");
    EXPECT_EQ(image(agenda(4)).ImageName, "Untouched");
}

TEST_F(CrisisPlan, StrategiesDrawFromThePresentationNeverTheGame) {
    select(220, keshan);
    openPlan();
    const uint32_t seed = RandomState().RandSeed;
    SeedPresentationRandom(7);
    click(button("GUICrisisPlan.btnStrat3"));  // type 2
    EXPECT_EQ(plan().ChosenCards.size(), 6u);
    EXPECT_EQ(plan().ChosenCards.back(), 16);
    EXPECT_EQ(button("GUICrisisPlan.btValidate").FontColor, ClrBlack);
    click(button("GUICrisisPlan.btValidate"));
    EXPECT_EQ(RandomState().RandSeed, seed);
    const std::string stored = keshan->DiploOutgoing->Get(0)->PartyText;
    // Without a placeholder no plan is drawn: the slots stay, nothing is
    // stored.
    GameDB().DiplomacyDefs->At(16)->Attributes = "";
    const std::vector<int32_t> before = plan().ChosenCards;
    click(button("GUICrisisPlan.btnStrat1"));
    EXPECT_EQ(plan().ChosenCards, before);
    log.clear();
    click(button(slot(1)));
    click(button("GUICrisisPlan.btValidate"));
    EXPECT_EQ(log.count("Can't generate agenda, no placeholder Plan found, in crisis "), 1);
    EXPECT_EQ(keshan->DiploOutgoing->Get(0)->PartyText, stored);
}

TEST_F(CrisisPlan, APlanOfAnEarlierTurnIsNotShown) {
    std::array<int32_t, 6> cards{17, 19, -1, -1, -1, -1};
    TDiploObject* old = keshan->FillUpCrisisAgenda(keshan, cards);
    ASSERT_NE(old, nullptr);
    old->StartTurn = 9;
    select(220, keshan);
    openPlan();
    EXPECT_TRUE(plan().ChosenCards.empty());
    EXPECT_EQ(log.count("Wrong turn for this crisis planning"), 1);
}

TEST_F(CrisisPlan, AFailedLoadLeavesNothingToPlayOrValidate) {
    select(220, keshan);
    openPlan();
    click(image(agenda(1)));
    struct Case {
        int32_t kind;
        int32_t player;
        int32_t stake;
        const char* line;
    };
    // A wrong message; a crisis the player has no part in; a crisis
    // without a stake.
    for (const Case& c :
         {Case{65, forcestest::Keshan, StakeRegion, "Wrong event type, found type"},
          Case{221, forcestest::Vessera, StakeRegion, "We are not part of the crisis involving"},
          Case{220, forcestest::Keshan, -1, "This Crisis has no declared stake."}}) {
        log.clear();
        GameSim()->PlayerFaction = faction(c.player);
        crisis->Stake = c.stake;
        select(c.kind, keshan);
        openPlan();
        EXPECT_EQ(log.count(c.line), 1) << c.line;
        EXPECT_TRUE(plan().AvailableCards.empty());
        EXPECT_TRUE(plan().ChosenCards.empty());
        EXPECT_EQ(row(), "blank blank blank blank blank blank blank blank ");
        EXPECT_EQ(slots(), "blank blank blank blank blank blank ");
        EXPECT_TRUE(button("GUICrisisPlan.btValidate").IsDisabled());
        EXPECT_TRUE(button("GUICrisisPlan.btnStrat1").IsDisabled());
    }
}

}  // namespace
