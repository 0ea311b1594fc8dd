// The definitions that run events, each once on the demo game with the
// demo module's Triggered.sct: the event fires, its framed report is in
// ResSctReport under the caller's name, and the event sees the caller's
// selection.
#include <gtest/gtest.h>

#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/URgnDecisionDef.h"
#include "scripts/ScriptHarness.h"
#include "world/URegion.h"

using scripttest::hasLine;
using scripttest::ScriptWorld;

namespace {

class CallerWorld : public ScriptWorld {
protected:
    CallerWorld() {
        InstallScriptService();
        ScriptDispatchHook() = [this](TScriptEngine& e, const TKeywordRow& row) {
            if (std::string(row.Name) != "StartEvent") return;
            faction = e.CurrentFaction ? e.CurrentFaction->GetTag() : "";
            region = e.SelectedRegionUID();
        };
    }
    std::vector<std::string> report(const std::string& name) {
        return scripttest::triggeredReport(name);
    }
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    std::string faction;
    int32_t region = -2;
};

}  // namespace

TEST_F(CallerWorld, RegionDecisionAndHazard) {
    const TRgnDecisionDef* moot = GameDB().RgnDecisionDefs->Get(2);
    ASSERT_EQ(moot->Effect_ScriptName, "EvtMarketCharter");
    EXPECT_TRUE(moot->TriggerScript(moot->Effect_ScriptFileName, moot->Effect_ScriptName, 19,
                                    tag("TAM"), game));
    EXPECT_EQ(faction, "TAM");
    EXPECT_EQ(region, 19);
    auto r = report("TAM_" + moot->Name + ".txt");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front(), "No error in this script");
    EXPECT_TRUE(hasLine(r, "Entering triggered actions for event EvtMarketCharter"));

    // The salt mire acts for its own faction (VES) over a struck group.
    const TMapAleaDef* mire = GameDB().MapAleaDefs->Get(2);
    ASSERT_EQ(mire->Effect_ScriptName, "EvtRiverFlood");
    TGroup* group = tag("KSH")->GetGroup(0);
    EXPECT_TRUE(mire->TriggerScript(game, 8, group));
    EXPECT_EQ(faction, "VES");
    EXPECT_EQ(region, 8);
    r = report("VES_" + mire->Name + ".txt");
    EXPECT_TRUE(hasLine(r, "SelectFaction, selected: Kingdom of Vessera"));
}

TEST_F(CallerWorld, DiplomaticObjectNamesTheOtherSide) {
    TDiploObject envoys(nullptr);
    envoys.Name = "Exchange of Envoys";
    TFaction* ksh = tag("KSH");
    EXPECT_TRUE(envoys.TriggerScript("Triggered.sct", "EvtEnvoyFeast", tag("ORV"), ksh, game));
    EXPECT_EQ(faction, "KSH");
    EXPECT_EQ(region, ksh->GetCapitalRegion());
    const auto r = report("KSH_Exchange of Envoys.txt");
    EXPECT_TRUE(hasLine(r, "SelectFaction, selected: Orvali Sea League"));
    EXPECT_TRUE(hasLine(r, "Entering triggered actions for event EvtEnvoyFeast"));
}
