// Rulers and elections of a faction: leaving office, succession by
// seniority, the candidates' fitness weights and the election's shares.
#include "factions/DiploWorld.h"

using namespace diplotest;

namespace {

class Politics : public DiploWorld {
protected:
    Politics() { ksh = tag("KSH"); }
    TFaction* ksh = nullptr;
};

TEST_F(Politics, RulerLeavesPastItsAbsoluteEndOrOnItsRemovalRoll) {
    const std::string t = tag("KSH")->GetTag();
    struct Case {
        const char* what;
        int32_t end, absEnd, remChance;
        bool leaves;
    };
    const Case cases[] = {
        {"absolute end past", 2, 9, 0, true},
        {"absolute end this turn", 2, 10, 100, false},
        {"end past, no removal chance", 2, 20, 0, false},
        {"end past, certain removal", 2, 20, 100, true},
        {"end not reached", 15, 20, 100, false},
    };
    for (const Case& c : cases) {
        loadRulers({{.Tag = t, .End = c.end, .AbsEnd = c.absEnd, .RemChance = c.remChance}});
        ksh->Rulers.Clear();
        ksh->AssignRuler(0, 0);
        EXPECT_EQ(ksh->ShouldReplaceRuler(0), c.leaves) << c.what;
    }
    // An empty position has nobody to replace.
    ksh->Rulers.Clear();
    EXPECT_FALSE(ksh->ShouldReplaceRuler(1));
}

TEST_F(Politics, SuccessionTakesTheLowestSeniorityTheEarlierOfEquals) {
    const std::string t = ksh->GetTag();
    loadRulers({
        {.Tag = t, .Seniority = 1, .AbsEnd = 5},  // the holder, past its end
        {.Tag = t, .Seniority = 3},
        {.Tag = t, .Seniority = 3},
        {.Tag = t, .Position = 1, .Seniority = 0},  // another position
        {.Tag = "ORV", .Seniority = 0},             // another faction
        {.Tag = t, .Seniority = 2, .Active = 0},    // not active
    });
    ksh->AssignRuler(0, 0);
    ksh->ReplaceRuler(0);
    ASSERT_NE(ksh->Rulers.GetByPosition(0), nullptr);
    EXPECT_EQ(ksh->Rulers.GetByPosition(0)->GetDefinition()->UID, 1);
    EXPECT_EQ(ksh->Rulers.Count(), 1);
    EXPECT_EQ(ksh->Events.Count(), 1);

    // The replaced holder is no longer active for the faction; a state of
    // 1 or more puts it back.
    ksh->ReplaceRuler(0);
    EXPECT_EQ(ksh->Rulers.GetByPosition(0)->GetDefinition()->UID, 1);
    ksh->OverrideActiveState(5, 1);
    EXPECT_TRUE(ksh->IsRulerActive(*GameDB().RulerDefs->At(5)));
    ksh->OverrideActiveState(5, 0);
    EXPECT_FALSE(ksh->IsRulerActive(*GameDB().RulerDefs->At(5)));

    // Nobody eligible: the holder stays.
    loadRulers({{.Tag = "ORV"}});
    ksh->Rulers.Clear();
    ksh->AssignRuler(0, 0);
    ksh->ReplaceRuler(0);
    EXPECT_EQ(ksh->Rulers.GetByPosition(0)->GetDefinition()->UID, 0);
    EXPECT_TRUE(log.contains("We failed to find a suitable replacement", 1));
}

TEST_F(Politics, ElectionWeightsAreTheValueInHundredsOrOneWhenNotListed) {
    const std::string t = ksh->GetTag();
    loadRulers({
        {.Tag = t},
        {.Tag = t, .ElectionAttributes = "*eaTaxes* 50"},
        {.Tag = t, .ElectionAttributes = "*EATAXES* 150"},
        {.Tag = t, .ElectionAttributes = "*eaTaxes*"},
    });
    const int32_t base = ksh->CalcElectionFitness(0);
    const int32_t taxes = ksh->CalcElectionFitness(2) - base;
    ASSERT_GT(taxes, 0);
    EXPECT_EQ(ksh->CalcElectionFitness(1), base - taxes);  // round(0.5) = 0
    EXPECT_EQ(ksh->CalcElectionFitness(3), base - taxes);  // a tag alone weighs 0
    EXPECT_TRUE(log.contains(" Step 9\xB0:", 1));
}

TEST_F(Politics, ElectionSeatsTheFittestAndRecordsShares) {
    const std::string t = ksh->GetTag();
    const std::string nothing =
        "*eaTaxes* 0|*eaAntiSlavery* 0|*eaMilitarism* 0|*eaFreeTrade* 0|*eaMinorities* 0|"
        "*eaWorldProjection* 0|*eaColonialism* 0|*eaOfficialOpposition* 0|*eaOfficialCandidate* 0";
    loadRulers({
        {.Tag = t, .ElectionAttributes = nothing},
        {.Tag = t, .ElectionAttributes = nothing},
        {.Tag = t, .ElectionAttributes = "*eaMinorities* 300"},
        {.Tag = t, .Position = 1},
    });
    // Every fitness 0: shares of 0 rather than a division by zero, and the
    // first of the equal best is seated.
    ksh->FillCandidatesList(0);
    ksh->ClearCandidatesList(1);
    EXPECT_EQ(ksh->GetCandidates().Count(), 3);
    ksh->ClearCandidatesList(0);
    TDoubleList pair;
    pair.Add(0, 0);
    pair.Add(0, 1);
    ksh->SetText(ftElectionCandidates, pair.Serialize());
    ksh->TriggerElection(0);
    ASSERT_NE(ksh->Rulers.GetByPosition(0), nullptr);
    EXPECT_EQ(ksh->Rulers.GetByPosition(0)->GetDefinition()->UID, 0);
    EXPECT_EQ(ksh->GetLastElection().Serialize(), "0|0|1|0|");

    // A real contest: the shares sum the fitness to 100 and the winner
    // replaces the holder.
    pair.Add(0, 2);
    ksh->SetText(ftElectionCandidates, pair.Serialize());
    ksh->TriggerElection(0);
    EXPECT_EQ(ksh->Rulers.GetByPosition(0)->GetDefinition()->UID, 2);
    EXPECT_EQ(ksh->GetLastElection().GetValue(2), 100);
    EXPECT_EQ(ksh->Rulers.Count(), 1);

    // No candidate: nobody is seated.
    ksh->ClearCandidatesList(0);
    ksh->Rulers.Clear();
    ksh->TriggerElection(0);
    EXPECT_EQ(ksh->Rulers.GetByPosition(0), nullptr);
    EXPECT_TRUE(log.contains("No valid candidate to win the election", 1));
}

}  // namespace
