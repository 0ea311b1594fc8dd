// The host's diplomacy and politics phases on the demo factions: rulers
// and elections.
#include "factions/DiploWorld.h"
#include "gamedb/UFacAttribs.h"
#include "host/UHost.h"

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

}  // namespace
