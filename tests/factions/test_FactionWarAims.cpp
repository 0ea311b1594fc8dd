// War aims and the chance of war: the war-score prices of peace terms,
// what a payer pays of reparations, the contentious matters between two
// factions and the chance of a declaration of war.
#include "factionmods/UGameModules.h"
#include "factions/DiploWorld.h"

using namespace diplotest;

namespace {

class WarAims : public DiploWorld {
protected:
    WarAims() {
        ksh = tag("KSH");
        orv = tag("ORV");
    }
    TFaction *ksh = nullptr, *orv = nullptr;
};

TEST_F(WarAims, ReparationsCostAndPayment) {
    struct Case {
        int32_t amount, payments, cost;
    };
    // 5 x 100/20 + 5 x 100/30 + 2 x 100/50 = 45.67, rounded up.
    const Case cases[] = {{100, 12, 46}, {100, 5, 25}, {100, 0, 0}, {90, 1, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(ksh->GetReparationsWarScoreCost(c.amount, c.payments), c.cost)
            << c.amount << " x " << c.payments;
    ksh->SetMoney(50);
    EXPECT_EQ(ksh->CapReparationsPayment(100), 40);
    EXPECT_EQ(ksh->CapReparationsPayment(30), 30);
    ksh->SetMoney(0);
    EXPECT_EQ(ksh->CapReparationsPayment(100), 0);
}

TEST_F(WarAims, DemobilisationPriceFollowsTheMilitaryAttribute) {
    // No national region: the first quantity costs 50 a point.
    struct Case {
        int32_t level, cost;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 4}, Case{2, 5}, Case{5, 2}}) {
        ksh->Attributes.SetAttribute(8, c.level);
        EXPECT_EQ(ksh->GetDemobilizeWarScoreCost(2, 2), c.cost) << c.level;
    }
}

TEST_F(WarAims, HostileRelationshipIsTheOnlyMatterAndSetsTheChance) {
    ksh->AlterRelationshipWithFaction(orv, -30, false);
    orv->AlterRelationshipWithFaction(ksh, -30, false);
    TDoubleList matters;
    TIntList allies;
    ksh->GetContentiousMatters(orv, matters, allies);
    EXPECT_EQ(matters.Serialize(), "1|30|");
    EXPECT_EQ(allies.Count(), 1);
    EXPECT_EQ(ksh->GetContentiousWeight(orv), 30);
    EXPECT_EQ(ksh->DrawContentiousMatter(orv), 1);
    // 30 / 6 = 5, times K = round(30^0.8) / 100 = 0.15 and no bias.
    EXPECT_EQ(ksh->GetChanceDOWAgainst(orv), 1);
    // A bias of 0 toward the other adds its whole weight: 5 x (1 + 0.15).
    ksh->AIGuide.SetDiploRelBias(orv->GetTag(), 0);
    EXPECT_GE(ksh->GetContentiousWeight(orv), 230);
    EXPECT_GT(ksh->GetChanceDOWAgainst(orv), 5);
    // Allies never want war with each other.
    put(ksh, orv, optAlliance);
    EXPECT_EQ(ksh->GetChanceDOWAgainst(orv), 0);
}

TEST_F(WarAims, FriendsHaveNothingToQuarrelAbout) {
    ksh->AlterRelationshipWithFaction(orv, 80, false);
    EXPECT_EQ(ksh->GetContentiousWeight(orv), 0);
    EXPECT_EQ(ksh->DrawContentiousMatter(orv), 0);
}

TEST_F(WarAims, PeaceTermsArePaidFromTheWarScoreAndKeptAsPaid) {
    struct Case {
        int32_t warScore;
        const char* terms;
        const char* kept;
        bool stops;
    };
    const Case cases[] = {
        // A peace at 0 makes the sender the loser: asking fails its check.
        {0, "*AskReparations*100&12*AskReparations*", "*AskReparations*100&12*AskReparations*",
         true},
        // 46 is more than the score: nothing is due, and the term says so.
        {30, "*AskReparations*100&12*AskReparations*", "*AskReparations*0&0*AskReparations*",
         false},
        {30, "*AskReparations*100&5*AskReparations*", "*AskReparations*100&5*AskReparations*",
         false},
    };
    for (const Case& c : cases) {
        global().Clear();
        log.clear();
        ksh->AlterRelationshipWithFaction(orv, -50, false);
        put(ksh, orv, optWar);
        TDiploObject* peace = put(ksh, orv, optPeace);
        peace->WarScore = c.warScore;
        peace->TermsText = c.terms;
        peace->ApplyGameEffects(global());
        EXPECT_EQ(peace->TermsText, c.kept) << c.warScore << c.terms;
        EXPECT_EQ(log.contains("erroneous logic in Peace Treaty - Reparations / Ask"), c.stops);
        // A stopped peace leaves the war; a made one removes it.
        EXPECT_EQ(ksh->GetWarObject(orv) != nullptr, c.stops);
    }
    // The score left after the 25 paid improves relations.
    EXPECT_EQ(ksh->GetRelationship(orv, false), -50 + 5);
}

TEST_F(WarAims, OnlyTheGlobalListAppliesEffects) {
    TDiploObject* peace = put(ksh, orv, optPeace);
    peace->ApplyGameEffects(*ksh->DiploOutgoing);
    EXPECT_TRUE(log.contains("Apply Game Effects should only be used by the GameSim List"));
}

TEST_F(WarAims, OrderedProposalsTakeTheGamesTurnsAndScoreOrAreRefused) {
    const std::string me = std::to_string(ksh->GetUID()), them = std::to_string(orv->GetUID());
    auto obj = [&](int32_t option, const char* turns, int32_t score) {
        return "#DO#" + me + "|" + them + "|" + turns + "|" + std::to_string(option) +
               "|0|-1|0|0|" + std::to_string(score) + "|0|0|0|0|0|0|NULL|NULL|NULL|NULL|#DO#";
    };
    auto orders = TFaction::CreateForLoad(game->Factions.get(), -1);
    orders->SetText(ftDiploOutgoing, obj(optPassage, "1|2", 500) +
                                         obj(optDeclareWar, "10|11", 0) +  // no casus belli
                                         obj(optGrievance, "10|11", 0));   // never offered
    ksh->MergeOrdersFrom(*orders);
    EXPECT_EQ(ksh->GetText(ftDiploOutgoing), obj(optPassage, "10|22", 0));
    EXPECT_TRUE(log.contains("Skipped: Has DOW attribute and lacks CB", 1));
    EXPECT_EQ(log.problems(1).size(), 2u);

    // Offered: what the pair allows and was not sent this turn (the
    // passage); the alliance needs a relationship of 25; the declaration
    // needs a casus belli. The peace, the caravan compact and the envoys
    // are options of the window like the others (the crisis moves alone
    // carry kinds 0 and 4). The options the computer player proposes
    // follow: the loser's peace, the claim on the border cairns, the call
    // for levies and the road pact.
    ksh->AlterRelationshipWithFaction(orv, 30, false);
    std::vector<const TDiplomacyDef*> offered;
    ksh->GetAvailableDiploObjects(orv, 1, offered);
    std::vector<int32_t> uids;
    for (const TDiplomacyDef* d : offered) uids.push_back(d->UID);
    EXPECT_EQ(uids, (std::vector<int32_t>{optPeace, optSupply, optAlliance, optTrade, optEnvoys,
                                          optOutriders, 11, 12, 13, 14}));
}

// A tag in a text of tags matches only whole: a short tag that begins a
// longer one listed is not listed. The option's sender filters and the
// target's satellite list read tags alike.
TEST_F(WarAims, FactionTagListsMatchWholeTags) {
    struct Case {
        const char* list;
        const char* tag;
        bool listed;
    };
    const Case cases[] = {
        {"KSH", "KSH", true},        {"ORV|KSH", "KSH", true}, {"ORV KSH,TAM", "KSH", true},
        {"KSHAR|ORV", "KSH", false}, {"XKSH", "KSH", false},   {"KSH", "KS", false},
        {"", "KSH", false},          {"KSH", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTagListed(c.list, c.tag), c.listed) << c.list << " / " << c.tag;

    ksh->AlterRelationshipWithFaction(orv, 30, false);
    TDiplomacyDef alliance = *GameDB().DiplomacyDefs->At(optAlliance);
    TFactionDef& target = *FactionDefs().GetFactionByTag("ORV");
    struct Filter {
        const char *mustBe, *mustNotBe, *onlySatellite;
        int32_t failed;
    };
    const Filter filters[] = {
        {"KSHAR|ORV", "", "", 9}, {"ORV|KSH", "", "", 0}, {"", "KSHAR", "", 0},
        {"", "TAM|KSH", "", 10},  {"", "", "KSHAR", 19},  {"", "", "TAM|KSH", 0},
    };
    for (const Filter& f : filters) {
        alliance.MustBeThisFacTag = f.mustBe;
        alliance.MustNotBeThisFacTag = f.mustNotBe;
        target.OnlySatellite = f.onlySatellite;
        std::string reason;
        EXPECT_EQ(ksh->CheckDiploOption(orv, alliance, 1, reason), f.failed)
            << f.mustBe << " / " << f.mustNotBe << " / " << f.onlySatellite << ": " << reason;
    }
    target.OnlySatellite.clear();
}

TEST_F(WarAims, ACrisisBetweenAGivenPairTakesItsPotFromBoth) {
    ksh->Capitals.Add(1, 10);
    orv->Capitals.Add(2, 10);
    TDiplomacy& diplomacy = *game->Diplomacy;
    // An initiator needs its target.
    EXPECT_FALSE(diplomacy.GenerateNewCrisis(ksh, nullptr, -1));
    EXPECT_TRUE(log.contains("If the initiator is forced, the target must be too."));

    struct Case {
        int32_t initiatorVP, targetVP, dominance;
    };
    // round(450 / 20) = 22, halved 11; round(350 / 20) = 18, halved 9.
    for (const Case& c : {Case{300, 150, 1}, Case{100, 250, -1}}) {
        global().Clear();
        ksh->SetVP(c.initiatorVP);
        orv->SetVP(c.targetVP);
        ASSERT_TRUE(diplomacy.GenerateNewCrisis(ksh, orv, 7));
        const int32_t pot = c.initiatorVP == 300 ? 11 : 9;
        EXPECT_EQ(ksh->GetVP(), c.initiatorVP - pot);
        EXPECT_EQ(orv->GetVP(), c.targetVP - pot);
        TDiploObject* crisis = diplomacy.GetActiveCrisis(orv);
        ASSERT_NE(crisis, nullptr);
        EXPECT_EQ(crisis->Stake, 7);
        EXPECT_EQ(crisis->EndTurn, game->Turn + 2);
        int32_t stash = 0, intensity = 0, cause = 0, dominance = 0;
        crisis->GetCrisisNumbers(stash, intensity, cause, dominance);
        EXPECT_GE(stash, pot + 1);
        EXPECT_LE(stash, pot + 50);
        EXPECT_EQ(dominance, c.dominance);
        EXPECT_EQ(cause, -1);
        // A faction already in a crisis gets no second one.
        EXPECT_FALSE(diplomacy.GenerateNewCrisis(ksh, orv, 7));
    }
}

}  // namespace
