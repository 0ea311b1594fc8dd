// The diplomacy window in process: the faction list and its filters, the
// flags, the wheel, the four treaty views, the proposal editor and the
// war-demand lists, on the demo's factions and options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiploWorld.h"
#include "factionmods/UDiplomacy.h"
#include "foundation/ULocalize.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"

namespace guitest {
namespace {

class DiplomacyWindow : public DiploWorld {
protected:
    // An option of the test (peace or not, with its sub-proposals) added
    // after the demo's; its UID.
    int32_t option(const std::string& subProposals, bool peace, const std::string& name = "Pact") {
        auto d = std::make_unique<TDiplomacyDef>();
        d->UID = GameDB().DiplomacyDefs->Count();
        d->Name = name;
        d->Kind = 1;
        d->SubProposals = subProposals;
        d->Attributes = peace ? "*Peace*" : "*Trade*";
        const int32_t uid = d->UID;
        GameDB().DiplomacyDefs->Add(std::move(d));
        return uid;
    }
    // The editor opened on that option against the target, as a click on
    // the first row of view 1 opens it.
    void edit(TGUIDiplomacy& w, int32_t optionUID) {
        w.TreatyView = TGUIDiplomacy::ViewAvailable;
        w.AvailableDefs = {optionUID};
        w.TreatyPage = 0;
        w.OnTreatyClick(btn("btnTreaty", 0));
    }
    TDiploObject* sent() const {
        const TDiploObjectList& out = *keshan->DiploOutgoing;
        return out.GetCount() > 0 ? out.Get(out.GetCount() - 1) : nullptr;
    }
};

TEST_F(DiplomacyWindow, TheListShowsFactionsByNameAndTwoOfOneNameCanBothBeChosen) {
    // Vessera renamed as Orvali: both rows stay, each naming its own faction.
    FactionDefs().At(forcestest::Vessera)->Name = "Orvali Sea League";
    TGUIDiplomacy& w = open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Orvali Sea League", "Orvali Sea League"}));
    ASSERT_EQ(w.FactionList.size(), 2u);
    click(btn("btnListImg", 1));
    EXPECT_EQ(w.TargetFactionUID, forcestest::Vessera);
    click(btn("btnListImg", 0));
    EXPECT_EQ(w.TargetFactionUID, forcestest::Orvali);
    EXPECT_EQ(text("lbTargetFactionName"), "Orvali Sea League");
}

TEST_F(DiplomacyWindow, FiltersActAsGroupsAndAnEmptyListKeepsTheTarget) {
    TGUIDiplomacy& w = open();
    ASSERT_EQ(rows(), (std::vector<std::string>{"Orvali Sea League", "Kingdom of Vessera"}));
    // Majors only, then minors: the kind group moves its check.
    press(btn("btnFilterMajorO"));
    EXPECT_EQ(rows(), std::vector<std::string>{"Orvali Sea League"});
    EXPECT_EQ(w.KindFilter, -1);
    press(btn("btnFilterMinorO"));
    EXPECT_FALSE(btn("btnFilterMajorO").Checked);
    EXPECT_TRUE(btn("btnFilterMinorO").Checked);
    EXPECT_EQ(rows(), std::vector<std::string>{"Kingdom of Vessera"});
    // Clicking the checked button switches the group off.
    press(btn("btnFilterMinorO"));
    EXPECT_EQ(w.KindFilter, 0);
    EXPECT_EQ(rows().size(), 2u);
    // At war with nobody: the list empties, the target stays.
    const int32_t target = w.TargetFactionUID;
    press(btn("btnFilterAllWars"));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(w.TargetFactionUID, target);
    EXPECT_EQ(w.ListKind, TGUIDiplomacy::ListFactions);
    // Filters of two groups at once: both must pass.
    war(keshan, orv, 10);
    press(btn("btnFilterMinorO"));
    EXPECT_TRUE(rows().empty());
    press(btn("btnFilterMajorO"));
    EXPECT_EQ(rows(), std::vector<std::string>{"Orvali Sea League"});
}

TEST_F(DiplomacyWindow, TheFlagSwapNeedsATargetAndResetsTheEditor) {
    TGUIDiplomacy& w = open();
    // No target: nothing to swap with.
    w.TargetFactionUID = -1;
    w.OnFlagClick();
    EXPECT_EQ(w.ViewedFactionUID, forcestest::Keshan);

    w = open();
    const int32_t trade = option("", false);
    w.Update();
    edit(w, trade);
    ASSERT_TRUE(shown("btValidateSend"));
    w.TreatyView = TGUIDiplomacy::ViewAvailable;
    click(btn("btnTargetFlag"));
    EXPECT_EQ(w.ViewedFactionUID, forcestest::Orvali);
    EXPECT_EQ(w.TargetFactionUID, forcestest::Keshan);
    EXPECT_FALSE(shown("btValidateSend"));
    EXPECT_EQ(w.TreatyView, TGUIDiplomacy::ViewInEffect);
    // Sending from another faction's side is refused.
    w.AvailableDefs = {trade};
    w.SelectedItem = 0;
    const int32_t before = keshan->DiploOutgoing->GetCount();
    w.OnTreatySendClick();
    w.OnTreatySendClick();
    EXPECT_EQ(keshan->DiploOutgoing->GetCount(), before);
    EXPECT_EQ(log.count("Erroneous logic, not the View Faction"), 1);
}

TEST_F(DiplomacyWindow, TheMapsPendingTargetIsTakenOnceEvenForUIDZero) {
    game().DiplomacyTargetUID = forcestest::Vessera;
    TGUIDiplomacy& w = open();
    EXPECT_EQ(w.TargetFactionUID, forcestest::Vessera);
    EXPECT_EQ(game().DiplomacyTargetUID, -1);
    // Viewed from Orvali's side, Keshan (UID 0) can be the picked one.
    GameStates().SetGUIDiplomacy(false);
    EXPECT_EQ(w.TargetFactionUID, -1);
    game().PlayerFaction = orv;
    game().DiplomacyTargetUID = forcestest::Keshan;
    open();
    EXPECT_EQ(w.TargetFactionUID, forcestest::Keshan);
}

TEST_F(DiplomacyWindow, TheWheelScrollsTheListTheMouseEnteredLastAndTheThumbMovesNeither) {
    // Eleven factions more than a page: each owns a region copy of its own.
    TGUIDiplomacy& w = open();
    w.FactionList.assign(10, forcestest::Orvali);
    w.ShowFactionList();
    TOrbMainForm& f = form("GUIDiplomacy");
    f.OnScrollDown(f);
    EXPECT_EQ(w.ListPage, 1);
    EXPECT_EQ(f.ScrollPos, 1);
    f.OnScrollDown(f);
    f.OnScrollDown(f);
    f.OnScrollDown(f);
    EXPECT_EQ(w.ListPage, 3);  // 10 rows, 7 to a page
    f.OnScrollUp(f);
    EXPECT_EQ(w.ListPage, 2);
    // Over the treaty rows the wheel moves them instead (nothing to move).
    btn("btnTreaty", 0).OnMouseEnter(btn("btnTreaty", 0));
    f.OnScrollDown(f);
    EXPECT_EQ(w.ListPage, 2);
    EXPECT_EQ(w.TreatyPage, 0);
    // A drag of the scroll bar's thumb refreshes only.
    f.SetScrollPos(0);
    f.OnScrollChange(f);
    EXPECT_EQ(w.ListPage, 2);
    EXPECT_EQ(w.TreatyPage, 0);
}

TEST_F(DiplomacyWindow, PanelsShowRulersWithoutAPrimeMinisterWhenThereIsOne) {
    Settings().inoUseNewWindowsCW = false;
    TGUIDiplomacy& w = open();
    EXPECT_EQ(text("lbViewFactionName"), "Keshan Horde");
    EXPECT_EQ(text("lbTargetFactionName"), "Orvali Sea League");
    EXPECT_EQ(image(name("imgViewStatIconDip")).HintTitle, Localize("strGUIDIP_HintDiplomacy"));
    // Without the new windows the flags are the pick pictures and the
    // hints carry no colour codes.
    EXPECT_EQ(btn("btnViewerFlag").DefaultImage, keshan->GetFactionPickImage());
    EXPECT_EQ(TGUIDiplomacy::DiploFactionColorTag(*orv), "");
    Settings().inoUseNewWindowsCW = true;
    w.Update();
    EXPECT_EQ(btn("btnViewerFlag").DefaultImage, "Roundel_" + keshan->GetTag());
    EXPECT_NE(TGUIDiplomacy::DiploFactionColorTag(*orv), "");
}

// --- Treaty views

TEST_F(DiplomacyWindow, TreatiesInEffectOfferTheirCancelOnlyWhereThePlayerMayBreakThem) {
    // A reciprocal trade pact without a cancel option, a war Orvali
    // declared (one-way, sent by Orvali), a war Keshan declared on Vessera
    // (broken by the peace).
    put(keshan, orv, TradeOption, dsInEffect);
    war(orv, keshan, 5);
    TDiploObject* ours = war(keshan, ves, 12);
    TGUIDiplomacy& w = open();
    ASSERT_EQ(w.TreatiesInEffect.size(), 3u);
    std::string can, cannot;
    int32_t cancellable = -1;
    for (int32_t i = 0; i < 3; ++i) {
        const TOrbGraphicButton& b = btn("btnTreaty", i);
        if (b.OnClick) cancellable = i;
        (b.OnClick ? can : cannot) += b.HintTitle;
    }
    ASSERT_GE(cancellable, 0);
    EXPECT_EQ(w.TreatiesInEffect[static_cast<size_t>(cancellable)], ours);
    EXPECT_NE(can.find(Localize("strGUIDIP_BreakUsing")), std::string::npos);
    size_t n = 0;
    for (size_t at = cannot.find(Localize("strGUIDIP_CantCancel")); at != std::string::npos;
         at = cannot.find(Localize("strGUIDIP_CantCancel"), at + 1))
        ++n;
    EXPECT_EQ(n, 2u);
    // The war lasts indefinitely; the pact shows its turns left.
    EXPECT_NE(can.find(Localize("strGUIDIP_IndefiniteDuration")), std::string::npos);
    EXPECT_NE(cannot.find(ReplaceMarkers(Localize("strGUIDIP_DurationTurns"), {"12"})),
              std::string::npos);
    // The cancel proposed once, then shown as proposed; a second click
    // proposes nothing more.
    click(btn("btnTreaty", cancellable));
    ASSERT_EQ(keshan->DiploOutgoing->GetCount(), 1);
    EXPECT_EQ(keshan->DiploOutgoing->Get(0)->OptionUID, PeaceOption);
    EXPECT_EQ(keshan->DiploOutgoing->Get(0)->ReceiverUID, forcestest::Vessera);
    const TOrbGraphicButton& again = btn("btnTreaty", cancellable);
    EXPECT_FALSE(again.OnClick);
    EXPECT_NE(again.HintTitle.find(Localize("strGUIDIP_AlreadyCancel")), std::string::npos);
    w.OnTreatyCancelClick(btn("btnTreaty", cancellable));
    EXPECT_EQ(keshan->DiploOutgoing->GetCount(), 1);
    // Another faction viewed: no row can be cancelled.
    click(btn("btnTargetFlag"));
    for (int32_t i = 0; i < 3; ++i) {
        if (btn("btnTreaty", i).HintTitle.empty()) continue;
        EXPECT_FALSE(btn("btnTreaty", i).OnClick) << i;
        EXPECT_NE(btn("btnTreaty", i).HintTitle.find(Localize("strGUIDIP_CantCancelNotUs")),
                  std::string::npos);
    }
}

// An object without its option gives its row to the next treaty: the row
// cancels the treaty it shows, not the one a row above.
TEST_F(DiplomacyWindow, ACancelAfterASkippedObjectBreaksTheTreatyItsRowShows) {
    // The orphan (its option gone from the list) sorts first at sort 0, the
    // wars below it.
    GameDB().DiplomacyDefs->Get(WarOption)->SortID = -5;
    put(keshan, orv, TradeOption, dsInEffect)->OptionUID = 999;
    TDiploObject* onOrv = war(keshan, orv, 3);
    TDiploObject* onVes = war(keshan, ves, 12);
    TGUIDiplomacy& w = open();
    ASSERT_EQ(w.TreatiesInEffect.size(), 3u);
    EXPECT_EQ(w.TreatiesInEffect[0]->GetDefinition(), nullptr);
    const TDiploObject* second = w.TreatiesInEffect[2];
    ASSERT_TRUE(second == onOrv || second == onVes);
    ASSERT_TRUE(btn("btnTreaty", 1).OnClick);
    click(btn("btnTreaty", 1));
    ASSERT_EQ(keshan->DiploOutgoing->GetCount(), 1);
    EXPECT_EQ(keshan->DiploOutgoing->Get(0)->OptionUID, PeaceOption);
    EXPECT_EQ(keshan->DiploOutgoing->Get(0)->ReceiverUID, second->ReceiverUID);
    EXPECT_EQ(lines("Erroneous logic"), 0);
}

TEST_F(DiplomacyWindow, SentProposalsOfThisTurnAreWithdrawnAndEarlierOnesKept) {
    request(keshan, orv, TradeOption);  // an earlier turn's, waiting at Orvali
    keshan->AddDiploProposal(ves, TradeOption);
    TGUIDiplomacy& w = open();
    click(btn("btTreatySent"));
    ASSERT_EQ(w.SentProposals.size(), 2u);
    EXPECT_TRUE(btn("btnTreaty", 0).OnClick);
    EXPECT_FALSE(btn("btnTreaty", 1).OnClick);
    EXPECT_EQ(btn("btnTreaty", 1).HintTitle.rfind(Localize("strGUIDIP_ReplySentLastTurn"), 0), 0u);
    click(btn("btnTreaty", 0));
    EXPECT_EQ(keshan->DiploOutgoing->GetCount(), 0);
    EXPECT_EQ(orv->DiploIncoming->GetCount(), 1);
    EXPECT_EQ(w.SentProposals.size(), 1u);
}

TEST_F(DiplomacyWindow, ARequestIsAnsweredWithItsMarginAndCanBeAnsweredAgain) {
    TDiploObject* asked = request(orv, keshan, TradeOption);
    GameDB().DiplomacyDefs->At(TradeOption)->HasMargin = true;
    open();
    click(btn("btTreatyToReply"));
    EXPECT_EQ(text("lbTreaty", 0), "Caravan Compact " + Localize("strGUIDIP_TreatyOriginator") +
                                       " " + orv->GetShortName());
    click(btn("btnTreaty", 0));
    EXPECT_TRUE(shown("btReplyAcceptTreaty"));
    EXPECT_TRUE(shown("tbReplyMargin"));
    bar("tbReplyMargin").SetPosition(15);
    click(btn("btReplyAcceptTreaty"));
    EXPECT_EQ(asked->State, dsYes);
    EXPECT_EQ(asked->AskedMargin, 15);
    EXPECT_NE(btn("btnTreaty", 0).HintTitle.find(DiploRequestStateText(dsYes)), std::string::npos);
    click(btn("btnTreaty", 0));
    click(btn("btReplyRejectTreaty"));
    EXPECT_EQ(asked->State, dsNo);
}

TEST_F(DiplomacyWindow, TheSecondPagesFirstRowOpensTheOptionShownThere) {
    for (int32_t i = 0; i < 10; ++i) option("", false, "Pact " + std::to_string(i));
    TGUIDiplomacy& w = open();
    click(btn("btTreatyAvailable"));
    ASSERT_GE(w.AvailableDefs.size(), 9u);
    btn("btnListDINext").OnMouseEnter(btn("btnListDINext"));
    form("GUIDiplomacy").OnScrollDown(form("GUIDiplomacy"));
    ASSERT_EQ(w.TreatyPage, 1);
    const std::string second = GameDB().DiplomacyDefs->At(w.AvailableDefs[1])->Name;
    EXPECT_EQ(text("lbTreaty", 0), second);
    click(btn("btnTreaty", 0));
    EXPECT_EQ(w.SelectedItem, 1);
}

// --- The proposal editor

TEST(DiplomacyWarscore, PicturesFollowTheClampedAndRoundedScore) {
    struct Case {
        int32_t score;
        const char* picture;
    };
    for (const Case& c : {Case{40, "Warscore_40_s1.png"}, Case{-3, "Warscore_00_s1.png"},
                          Case{7, "Warscore_05_s1.png"}, Case{-13, "Warscore_R15_s1.png"},
                          Case{250, "Warscore_100_s1.png"}, Case{-5, "Warscore_R05_s1.png"},
                          Case{4, "Warscore_00_s1.png"}})
        EXPECT_EQ(TGUIDiplomacy::WarscorePicture(c.score), c.picture) << c.score;
}

TEST_F(DiplomacyWindow, DemandsBeyondTheScoreHideSendAndOffersWhileLosingShowIt) {
    const int32_t peace = option("*AskReparations*|*AskClaim*", true);
    war(keshan, orv, 40);
    orv->SetMoney(5000);
    TGUIDiplomacy& w = open();
    edit(w, peace);
    EXPECT_EQ(image(name("imgCuWarscore")).ImageName, "Warscore_40_s1.png");
    const std::string hint = ReplaceMarkers(Localize("strGUIDip_Warscore"), {"40"});
    EXPECT_EQ(text("lbWarscore"), hint.substr(0, hint.find('|')));
    EXPECT_TRUE(shown("btValidateSend"));
    // The target pays: a full share of its wealth costs more than 40.
    bar("tbParamInt0").SetPosition(100);

    bar("tbParamInt1").SetPosition(20);
    EXPECT_LT(w.Margin, 0);
    EXPECT_FALSE(shown("btValidateSend"));
    bar("tbParamInt0").SetPosition(0);
    EXPECT_EQ(w.Margin, 40);
    EXPECT_TRUE(shown("btValidateSend"));
}

TEST_F(DiplomacyWindow, OfferingWhileLosingReachesMarginZero) {
    const int32_t plea = option("*GiveClaim*", true);
    war(keshan, orv, -3);
    TGUIDiplomacy& w = open();
    edit(w, plea);
    EXPECT_EQ(image(name("imgCuWarscore")).ImageName, "Warscore_00_s1.png");
    EXPECT_FALSE(shown("btValidateSend"));
    // Losing: the list holds Keshan's regions Orvali can claim.
    ASSERT_EQ(w.ListKind, TGUIDiplomacy::ListClaimed);
    EXPECT_EQ(text("lbListName0"), "<No valid region>");
    keshan->Regions.Fetch(0, true);
    orv->DeJureRegions.Add(0);
    w.ShowListClaimed();
    ASSERT_EQ(w.ClaimedRegions.Count(), 1);
    EXPECT_EQ(text("lbListvalue", 0), "WS " + std::to_string(w.ClaimedRegions.Values.Items(0)));
    click(btn("btnListImg", 0));
    EXPECT_EQ(w.Margin, -3 + keshan->GetRegionWarScoreWorth(0, true, 0));
    EXPECT_EQ(w.Margin >= 0, shown("btValidateSend"));
}

TEST_F(DiplomacyWindow, OptionsWithoutSubProposalsOrWarShowNoTabs) {
    const int32_t pact = option("", false);
    const int32_t peace = option("", true);
    TGUIDiplomacy& w = open();
    edit(w, pact);
    EXPECT_FALSE(shown("btnPropTab0"));
    EXPECT_TRUE(shown("btValidateSend"));
    EXPECT_EQ(w.CurrentSubProposal, -1);
    // A peace with no war to end: no send, one line however often opened.
    edit(w, peace);
    edit(w, peace);
    EXPECT_FALSE(shown("btValidateSend"));
    EXPECT_EQ(log.count("Erroneous logic, no war between us and TargetFaction"), 1);
    const int32_t before = keshan->DiploOutgoing->GetCount();
    w.OnTreatySendClick();
    EXPECT_EQ(keshan->DiploOutgoing->GetCount(), before);
    // With a war lost by 2 the send button stays hidden.
    war(keshan, orv, -2);
    edit(w, peace);
    EXPECT_FALSE(shown("btValidateSend"));
}

TEST_F(DiplomacyWindow, TheSentTermsSkipZeroValuesAndCostReparationsWithThePayer) {
    const int32_t peace =
        option("*AskReparations*|*AskToDemobilize*|*AskClaim* extra|*GiveReparations*", true);
    war(keshan, orv, 90);
    keshan->SetMoney(1000);
    orv->SetMoney(400);
    TGUIDiplomacy& w = open();
    edit(w, peace);
    // Nothing set: no term at all.
    EXPECT_EQ(w.BuildSubProposalsText(*GameDB().DiplomacyDefs->At(peace)), "");
    // The entry with more than the keyword shows no panel.
    click(btn("btnPropTab", 2));
    EXPECT_FALSE(shown("tbParamInt0"));
    EXPECT_EQ(w.ListKind, TGUIDiplomacy::ListFactions);
    click(btn("btnPropTab", 0));
    bar("tbParamInt0").SetPosition(10);
    bar("tbParamInt1").SetPosition(3);
    // Orvali pays (Keshan is winning): its own worth, in the margin and the
    // terms alike.
    const int32_t amount = RoundHalfEven(int64_t{orv->GetReparationsWorth()} * 10, 100);
    EXPECT_EQ(w.Margin, 90 - orv->GetReparationsWarScoreCost(amount, 3));
    click(btn("btValidateSend"));
    ASSERT_NE(sent(), nullptr);
    EXPECT_EQ(sent()->TermsText,
              "*AskReparations*" + std::to_string(amount) + "&3*AskReparations*");
    EXPECT_EQ(sent()->WarScore, 90);
    EXPECT_EQ(sent()->OptionUID, peace);
}

TEST_F(DiplomacyWindow, SubProposalsPastTheLastTabAreNeitherCountedNorSent) {
    // The demo form has eight tabs: the ninth entry (the reparations) has
    // none, whatever the payer is worth.
    const int32_t peace = option(
        "*AskClaim*|*AskColony*|*AskFreeNation*|*AskToDemobilize*|*GiveClaim*|*GiveColony*|"
        "*GiveFreeNation*|*SelfDemobilize*|*AskReparations*",
        true);
    war(keshan, orv, 50);
    orv->SetMoney(5000);
    TGUIDiplomacy& w = open();
    edit(w, peace);
    ASSERT_EQ(w.LastPropTab, 7);
    ASSERT_EQ(w.ProposalParams.size(), 8u);
    click(btn("btnPropTab", 3));
    bar("tbParamInt0").SetPosition(20);
    EXPECT_EQ(w.Margin, 50 - orv->GetDemobilizeWarScoreCost(20, 0));
    click(btn("btValidateSend"));
    ASSERT_NE(sent(), nullptr);
    EXPECT_EQ(sent()->TermsText, "*AskToDemobilize*20&0*AskToDemobilize*");
}

// --- War-demand lists

TEST_F(DiplomacyWindow, AChosenRegionStaysChosenAfterScrollingAndOtherSidesGetNoList) {
    const int32_t peace = option("*AskClaim*", true);
    war(keshan, orv, 60);
    for (int32_t r : {2, 3, 4, 5}) keshan->DeJureRegions.Add(r);
    TGUIDiplomacy& w = open();
    edit(w, peace);
    ASSERT_EQ(w.ListKind, TGUIDiplomacy::ListClaimed);
    ASSERT_GE(w.ClaimedRegions.Count(), 1);
    const int32_t first = btn("btnListImg", 0).Tag;
    press(btn("btnListImg", 0));
    EXPECT_LT(w.Margin, 60);
    w.ListPage = 1;
    w.ShowListClaimed();
    w.ListPage = 0;
    w.ShowListClaimed();
    EXPECT_EQ(btn("btnListImg", 0).Tag, first);
    EXPECT_TRUE(btn("btnListImg", 0).Checked);
    // Every refresh redraws the demand list.
    w.Update();
    EXPECT_EQ(w.ListKind, TGUIDiplomacy::ListClaimed);
    EXPECT_TRUE(btn("btnListImg", 0).Checked);
    // Seen from Orvali: the Part's line, once, and an empty list.
    std::swap(w.ViewedFactionUID, w.TargetFactionUID);
    w.ShowListClaimed();
    w.ShowListClaimed();
    EXPECT_EQ(log.count("Erroneous logic,current faction is not the View Faction"), 1);
    EXPECT_EQ(text("lbListName", 0), " ");
    EXPECT_EQ(w.ListKind, TGUIDiplomacy::ListClaimed);
}

TEST_F(DiplomacyWindow, AnUnexpectedListKindIsLoggedOnce) {
    TGUIDiplomacy& w = open();
    w.ListKind = 7;
    w.Update();
    w.Update();
    EXPECT_EQ(log.count("This type of list"), 1);
}

TEST_F(DiplomacyWindow, TermsReadAsLinesNamingTheGivingSide) {
    TDiploObject* o = put(keshan, orv, PeaceOption, dsNew);
    o->AddReparationsTerm(true, 120, 4);
    TIntList regions;
    regions.Add(2);
    o->AddClaimTerm(true, regions);
    o->WarScore = 30;  // Keshan winning: Orvali gives
    EXPECT_EQ(
        o->GetSubProposalsText(),
        ReplaceMarkers(Localize("strDiploProposalReparations"), {orv->GetName(), "120", "4"}) +
            "\xA7" +
            ReplaceMarkers(Localize("strDiploProposalCedeRegion"), {orv->GetName(), "Region 2"}) +
            "\xA7");
    o->WarScore = 0;
    EXPECT_EQ(o->GetSubProposalsText().rfind(ReplaceMarkers(Localize("strDiploProposalReparations"),
                                                            {keshan->GetName(), "120", "4"})),
              0u);
}

}  // namespace
}  // namespace guitest
