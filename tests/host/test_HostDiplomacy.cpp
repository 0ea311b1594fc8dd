// The host's diplomacy and politics phases on the demo factions: rulers
// and elections, relations, requests and treaty items, diplomats and the
// requests of a player to its allies.
#include "factionmods/UGameModules.h"
#include "factions/DiploWorld.h"
#include "gamedb/UFacAttribs.h"
#include "host/UHost.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using namespace diplotest;

namespace {

class HostDiplomacy : public DiploWorld {
protected:
    HostDiplomacy() {
        host = std::make_unique<THost>(game);
        ksh = tag("KSH");
        ves = tag("VES");
        tam = tag("TAM");
    }
    ~HostDiplomacy() override { host.reset(); }
    // A government level (attribute 30 at level 0) electing the head of
    // state.
    void electiveRuler() {
        attribDir.write("Att/00.att",
                        "UID = 0\nKind = 30\nSubType = 0\nName = Council\nElectionRuler = 1\n");
        GameDB().FacAttribDefs = std::make_unique<TFacAttribDefs>(game, attribDir / "Att");
    }
    TFaction* orvOf() const { return tag("ORV"); }
    // A map of bare regions, the k-th owned by the k-th faction given (a
    // record each); regions past the list stay unowned.
    void ownRegions(const std::vector<TFaction*>& owners, int32_t count) {
        for (int32_t r = 0; r < count; ++r) {
            auto def = std::make_unique<TRegionDef>();
            def->UID = r;
            RegionDefs().Add(std::move(def));
        }
        game->RegionCmns = std::make_unique<TRegionCmns>(game);
        game->Factions->RegionCmns = game->RegionCmns.get();
        for (int32_t r = 0; r < static_cast<int32_t>(owners.size()); ++r) give(owners[r], r);
    }
    void give(TFaction* f, int32_t region) {
        f->Regions.Fetch(region, true);
        game->RegionCmns->Get(region)->Owner = f;
    }
    // The titles of the faction's messages from the mark on.
    static std::vector<std::string> titlesFrom(TFaction* f, int32_t mark) {
        std::vector<std::string> out;
        for (int32_t i = mark; i < f->Events.Count(); ++i) out.push_back(f->Events.Get(i)->Title);
        return out;
    }
    std::unique_ptr<THost> host;
    orbtest::TempDir attribDir;
    TFaction *ksh = nullptr, *ves = nullptr, *tam = nullptr;
};

TEST_F(HostDiplomacy, PoliticsInModeZeroDoesNothing) {
    loadRulers({{.Tag = "X", .Attributes = "*GenericRulerMinor*"}});
    Settings().rulPoliticalMode = 0;
    log.clear();
    EXPECT_TRUE(host->CheckPoliticalSystem());
    EXPECT_TRUE(log.lines(1).empty());
    EXPECT_EQ(ves->Rulers.Count(), 0);
}

TEST_F(HostDiplomacy, EmptyPositionsGetTheGenericRulerOfTheKind) {
    loadRulers({
        {.Tag = "X", .Attributes = "*GenericRulerMinor*"},
        {.Tag = "X", .Attributes = "*Wise*|*GenericRulerMinor* 2"},  // the last one counts
        {.Tag = "X", .Attributes = "*GenericRulerMajor*"},
        {.Tag = "X", .Attributes = "*GenericRulerTribal*"},
        {.Tag = "X", .Position = 1, .Attributes = "*GenericPMVMajor*"},
    });
    Settings().rulPoliticalMode = 1;
    ASSERT_TRUE(host->CheckPoliticalSystem());
    ASSERT_NE(ves->Rulers.GetByPosition(0), nullptr);
    EXPECT_EQ(ves->Rulers.GetByPosition(0)->GetDefinition()->UID, 1);
    EXPECT_EQ(ksh->Rulers.GetByPosition(0)->GetDefinition()->UID, 2);
    EXPECT_EQ(ksh->Rulers.GetByPosition(1)->GetDefinition()->UID, 4);
    // No generic cabinet for a minor: the position stays empty rather than
    // taking another faction's definition 0.
    EXPECT_EQ(ves->Rulers.GetByPosition(1), nullptr);
    EXPECT_TRUE(log.contains("No generic ruler definition for position", 1));
    // A tribe without units is left alone.
    EXPECT_EQ(tam->Rulers.Count(), 0);
    EXPECT_TRUE(log.contains("Ending CheckPoliticalSystem", 1));
}

TEST_F(HostDiplomacy, ElectionCountdownAnnouncesThenElects) {
    electiveRuler();
    const std::string t = ksh->GetTag();
    loadRulers({
        {.Tag = t, .Seniority = 1},
        {.Tag = t, .Seniority = 2, .ElectionAttributes = "*eaOfficialCandidate* 300"},
    });
    Settings().rulPoliticalMode = 1;
    Settings().rulerElectionFrequencyRuler = 96;
    Settings().rulerElectionPreAdvise = 2;
    ksh->AssignRuler(0, 0);
    ksh->SetNextElection(0, 3);
    const int32_t expected[] = {2, 1, 0, 96, 95};
    for (int32_t turn = 0; turn < 5; ++turn) {
        ASSERT_TRUE(host->CheckPoliticalSystem());
        EXPECT_EQ(ksh->GetElectionCounter(0), expected[turn]) << turn;
        // Candidates are listed from the announcement to the election.
        EXPECT_EQ(ksh->GetCandidates().Count(), turn < 3 ? 2 : 0) << turn;
    }
    EXPECT_EQ(ksh->Rulers.GetByPosition(0)->GetDefinition()->UID, 1);
    EXPECT_TRUE(log.contains("Winner of the election:", 1));
}

int32_t rel(TFaction* a, TFaction* b) {
    return a->GetRelationship(b, false);
}

TEST_F(HostDiplomacy, BelowTreatyModeThePhasesDoNothing) {
    Settings().rulDiplomacyMode = 1;
    ksh->AlterRelationshipWithFaction(orvOf(), 100, false);
    EXPECT_TRUE(host->CheckDiplomacy());
    EXPECT_TRUE(host->GiveCasusBelli());
    EXPECT_TRUE(host->MakeDiplomatsGain());
    EXPECT_EQ(rel(ksh, orvOf()), 100);
    EXPECT_TRUE(log.lines(1).empty());
}

TEST_F(HostDiplomacy, RelationsDriftTowardNeutralAndPeaceEndsTheWar) {
    TFaction* orv = orvOf();
    ksh->AlterRelationshipWithFaction(orv, 100, false);
    ksh->AlterRelationshipWithFaction(ves, 0, false);
    orv->AlterRelationshipWithFaction(ves, -100, false);
    // A minor's white peace goes toward the faction that declared on it:
    // the war ends whichever side made the peace.
    put(ksh, orv, optWar);
    put(orv, ksh, optPeace);
    put(ksh, ves, optWar);
    ASSERT_TRUE(host->CheckDiplomacy());
    EXPECT_EQ(rel(ksh, orv), 99);
    EXPECT_EQ(rel(ksh, ves), 0);
    EXPECT_EQ(rel(orv, ves), -99);
    EXPECT_EQ(ksh->GetWarObject(orv), nullptr);
    EXPECT_NE(ksh->GetWarObject(ves), nullptr);
    EXPECT_TRUE(log.contains("Ending CheckDiplomacy", 1));
}

TEST_F(HostDiplomacy, ProposalsArePaidOnlyWhenAffordableAndFailuresCostPart) {
    TFaction* orv = orvOf();
    auto propose = [&](int32_t option) {
        TDiploObjectStruc r;
        r.SenderUID = ksh->GetUID();
        r.ReceiverUID = orv->GetUID();
        r.StartTurn = game->Turn;
        r.EndTurn = game->Turn + 12;
        r.OptionUID = option;
        r.State = dsNew;
        return ksh->DiploOutgoing->AddByStruc(r);
    };
    // Trade costs 2 VP and a diplomat and has no chance of success here.
    ksh->SetVP(1);
    ksh->SetDiplomats(5);
    propose(optTrade);
    ASSERT_TRUE(host->CheckDiplomacy());
    EXPECT_EQ(ksh->GetVP(), 1);
    EXPECT_EQ(ksh->GetDiplomats(), 5);
    EXPECT_EQ(ksh->DiploOutgoing->GetCount(), 0);
    ksh->SetVP(10);
    propose(optTrade);
    ASSERT_TRUE(host->CheckDiplomacy());
    EXPECT_EQ(ksh->GetVP(), 8);
    EXPECT_EQ(ksh->GetDiplomats(), 4);

    // With a certain success a unilateral option takes effect in the run
    // that sends it, a bilateral one waits for the receiver's answer.
    loadRulers({{.Tag = ksh->GetTag()}});
    ksh->AssignRuler(0, 0);
    GameDB().DiplomacyDefs->At(optPassage)->SuccessDiplomacy = 200;
    GameDB().DiplomacyDefs->At(optAlliance)->SuccessDiplomacy = 200;
    propose(optPassage);
    propose(optAlliance);
    ASSERT_TRUE(host->CheckDiplomacy());
    EXPECT_TRUE(ksh->HasTreatyAttribWith(orv, "*Passage*", false, 1));
    EXPECT_FALSE(ksh->HasTreatyAttribWith(orv, "*Military*", true, 1));
    ASSERT_EQ(orv->DiploIncoming->GetCount(), 1);
    orv->DiploIncoming->Get(0)->State = dsYes;
    ++game->Turn;
    ASSERT_TRUE(host->CheckDiplomacy());
    EXPECT_TRUE(ksh->HasTreatyAttribWith(orv, "*Military*", true, 1));
    EXPECT_EQ(orv->DiploIncoming->GetCount(), 0);
}

TEST_F(HostDiplomacy, DiplomatsComeOnTheFirstTurnOfTheYear) {
    SetTurnsPerYear(12);
    const int32_t before = ksh->GetDiplomats();
    game->Turn = 2;
    ASSERT_TRUE(host->MakeDiplomatsGain());
    EXPECT_EQ(ksh->GetDiplomats(), before);
    EXPECT_FALSE(log.contains("Starting MakeDiplomatsGain", 1));
    game->Turn = 13;
    ASSERT_TRUE(host->MakeDiplomatsGain());
    EXPECT_GE(ksh->GetDiplomats(), before);
    EXPECT_TRUE(log.contains("Ending MakeDiplomatsGain", 1));
}

TEST_F(HostDiplomacy, AllyRequestsReachComputerPlayedAlliesOnly) {
    for (int32_t r = 0; r < 6; ++r) {
        auto def = std::make_unique<TRegionDef>();
        def->UID = r;
        RegionDefs().Add(std::move(def));
    }
    ksh->SetInt(fiAILevel, 0);
    ves->SetInt(fiAILevel, 1);
    orvOf()->SetInt(fiAILevel, 1);
    put(ksh, ves, optAlliance);
    ves->AIGuide.SetLocalInterest(3, 50);
    TAIFactionGuide& g = ksh->AIGuide;
    g.AllyRequests.Add(ves->GetUID(), "3/0");       // 50 becomes 1
    g.AllyRequests.Add(ves->GetUID(), "4/0");       // never set: stays 100
    g.AllyRequests.Add(ves->GetUID(), "5/70");      // set
    g.AllyRequests.Add(ves->GetUID(), "99/70");     // no such region
    g.AllyRequests.Add(orvOf()->GetUID(), "2/70");  // not an ally
    g.AllyRequests.Add(9999, "2/70");               // no such faction
    ASSERT_TRUE(host->ApplyAllyAIRequests());
    EXPECT_EQ(ves->AIGuide.GetInterest(3), 1);
    EXPECT_EQ(ves->AIGuide.GetInterest(4), 100);
    EXPECT_EQ(ves->AIGuide.GetInterest(5), 70);
    EXPECT_EQ(orvOf()->AIGuide.GetInterest(2), 100);
    EXPECT_EQ(g.AllyRequests.Count(), 0);
    EXPECT_EQ(log.problems().size(), 2u);
}

TEST_F(HostDiplomacy, AHumanMajorGetsACasusBelliAgainstTheMajorThatAttackedItsAlly) {
    TFaction* orv = orvOf();
    ves->SetKind(0);  // a third major
    ownRegions({ksh, orv, ves}, 3);
    put(ksh, orv, optAlliance);
    put(ves, orv, optWar);
    for (const int32_t ai : {1, 0}) {
        ksh->SetInt(fiAILevel, ai);
        ASSERT_TRUE(host->GiveCasusBelli());
        // Only a person's faction is granted it.
        EXPECT_EQ(ksh->HasCBAgainst(ves), ai == 0) << ai;
    }
    EXPECT_FALSE(ksh->HasCBAgainst(orv));
    EXPECT_TRUE(log.contains("Ending GiveCasusBelli", 1));
}

// Capitals held add 1, then 2 for the second (each on top of the last);
// an objective held whose enemy record is loyal enough adds 1 on its roll
// (class 5: always); a score at 100 moves no more.
TEST_F(HostDiplomacy, WarScoreGrowsFromTheEnemysCapitalsAndObjectives) {
    TFaction* orv = orvOf();
    ownRegions({ksh, ksh, ksh, orv, ksh}, 5);
    struct Case {
        const char* name;
        std::vector<int32_t> capitals;
        int32_t objectiveLoyalty;  // -1: no objective
        int32_t start, score;
        const char* shown;  // the gain the messages give
    };
    const Case cases[] = {
        {"two capitals", {1, 2}, -1, 0, 3, "2"},
        {"one capital", {1}, -1, 0, 1, "1"},
        {"an objective at loyalty 50", {}, 50, 0, 1, "1"},
        {"an objective at loyalty 49", {}, 49, 0, 0, nullptr},
        {"a capital at a score of 100", {1}, -1, 100, 100, nullptr},
        {"a capital at a score of -100", {1}, -1, -100, -100, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        global().Clear();
        orv->Capitals.Clear();
        for (int32_t r : c.capitals) orv->Capitals.Add(r, 1);
        orv->SetObjective(4, c.objectiveLoyalty < 0 ? 0 : 5);
        orv->Regions.Fetch(4, true)->SetLoyalty(std::max(0, c.objectiveLoyalty));
        TDiploObject* war = put(ksh, orv, optWar);
        war->WarScore = c.start;
        const int32_t k = ksh->Events.Count(), o = orv->Events.Count();
        ASSERT_TRUE(host->CheckDiplomacy());
        war = ksh->GetWarObject(orv);
        ASSERT_NE(war, nullptr);
        EXPECT_EQ(war->GetWarScore(ksh), c.score);
        const std::vector<std::string> kshTitles = titlesFrom(ksh, k);
        const bool told =
            std::find(kshTitles.begin(), kshTitles.end(), "strWarStatusInc") != kshTitles.end();
        EXPECT_EQ(told, c.shown != nullptr);
        if (c.shown) {
            const TGameEvent* m = ksh->Events.Get(k);
            EXPECT_EQ(m->Marker2, c.shown);
            EXPECT_EQ(m->Marker3, std::to_string(c.score));
            EXPECT_EQ(titlesFrom(orv, o).front(), "strWarStatusDec");
        }
    }
}

// A computer-played minor follows its major ally into the ally's wars (a
// subdued one without a roll), makes peace with those it declared on once
// no major ally fights them, and ends a year-long war that goes nowhere.
TEST_F(HostDiplomacy, MinorsJoinAndLeaveTheirAlliesWars) {
    TFaction* orv = orvOf();
    ownRegions({ksh, orv, ves, tam}, 4);
    ves->SetInt(fiAILevel, 3);
    ksh->AlterRelationshipWithFaction(ves, 80, false);
    ves->AlterRelationshipWithFaction(ksh, 80, false);
    auto atWar = [&](TFaction* a, TFaction* b) { return a->GetWarObject(b) != nullptr; };
    ASSERT_EQ(FactionDefs().At(0)->FactionTag, "KSH");

    // Joining: a subdued minor always, a free one on its chance (none here:
    // no matter stands between it and the ally's enemy).
    for (const int32_t subdued : {1, 0}) {
        SCOPED_TRACE(subdued);
        global().Clear();
        ves->SetInt(fiSatellite, subdued);
        put(ves, ksh, optAlliance);
        put(ksh, orv, optWar);
        const int32_t before = tam->Events.Count();
        ASSERT_TRUE(host->CheckDiplomacy());
        EXPECT_EQ(atWar(ves, orv), subdued == 1);
        const std::vector<std::string> told = titlesFrom(tam, before);
        EXPECT_EQ(std::count(told.begin(), told.end(), "strSatelliteAutoWar"), subdued);
    }
    ves->SetInt(fiSatellite, 0);

    // Leaving: the war it declared ends when its major ally is not hostile
    // to that enemy; without a major ally it goes on.
    for (const bool majorAlly : {true, false}) {
        SCOPED_TRACE(majorAlly);
        global().Clear();
        // A faction a person plays counts as a major; so does one whose
        // definition makes it one.
        FactionDefs().At(0)->IsMajor = majorAlly;
        ksh->SetInt(fiAILevel, majorAlly ? 0 : 3);
        put(ves, ksh, optAlliance);
        put(ves, tam, optWar);
        ASSERT_TRUE(host->CheckDiplomacy());
        EXPECT_EQ(atWar(ves, tam), !majorAlly);
    }
    FactionDefs().At(0)->IsMajor = true;
    ksh->SetInt(fiAILevel, 0);

    // A lull: under 10 points of war score, after a year of war, peace.
    struct Lull {
        int32_t age, score;
        bool ends;
    };
    for (const Lull& l : {Lull{12, 9, true}, Lull{11, 9, false}, Lull{12, 10, false}}) {
        SCOPED_TRACE(std::to_string(l.age) + " " + std::to_string(l.score));
        global().Clear();
        TDiploObject* war = put(tam, ves, optWar);
        war->StartTurn = game->Turn - l.age;
        war->WarScore = l.score;
        ASSERT_TRUE(host->CheckDiplomacy());
        EXPECT_EQ(atWar(ves, tam), !l.ends);
    }
}

TEST_F(HostDiplomacy, OutridersGoHomeWhenTheReceiverIsAtPeace) {
    TFaction* orv = orvOf();
    put(ksh, ves, optOutriders);
    put(ves, orv, optWar);
    // The receiver's war keeps the loan while the lender is its enemy's
    // enemy too.
    put(ksh, orv, optWar);
    ASSERT_TRUE(host->CheckDiplomacy());
    EXPECT_TRUE(ksh->HasTreatyAttribWith(ves, "*GiveExpForces*", true, 1));
    global().Clear();
    put(ksh, ves, optOutriders);
    const int32_t before = tam->Events.Count();
    ASSERT_TRUE(host->CheckDiplomacy());
    EXPECT_FALSE(ksh->HasTreatyAttribWith(ves, "*GiveExpForces*", true, 1));
    EXPECT_EQ(tam->Events.Count(), before + 1);  // told to every faction
}

TEST_F(HostDiplomacy, AWarDraggingOnCostsVictoryPointsEveryFourTurns) {
    // The fixed rules know tags of their own: the demo factions take them.
    const char* tags[] = {"FRA", "RUS", "TAM", "AUS"};
    for (int32_t i = 0; i < 4; ++i) {
        FactionDefs().At(i)->FactionTag = tags[i];
        game->Factions->KeysChanged(game->Factions->Get(i));
    }
    TFaction* fra = tag("FRA");
    TFaction* rus = tag("RUS");
    TFaction* aus = tag("AUS");
    ASSERT_TRUE(fra && rus && aus);
    struct Case {
        TFaction* enemy;
        int32_t length, score, cost;
    };
    const Case cases[] = {
        {aus, 24, 15, 0}, {aus, 25, 15, 0}, {aus, 27, 15, 0},   {aus, 28, 15, 100},
        {aus, 28, 14, 0}, {rus, 52, 24, 0}, {rus, 52, 25, 150}, {rus, 48, 25, 0},
    };
    for (const Case& c : cases) {
        global().Clear();
        TDiploObject* war = put(fra, c.enemy, optWar);
        war->StartTurn = game->Turn - c.length;
        war->WarScore = c.score;
        fra->SetVP(1000);
        ASSERT_TRUE(host->DoZyvCode());
        EXPECT_EQ(fra->GetVP(), 1000 - c.cost) << c.length << " " << c.score;
    }
    EXPECT_TRUE(log.contains("Ending DoZyvCode", 1));
}

}  // namespace
