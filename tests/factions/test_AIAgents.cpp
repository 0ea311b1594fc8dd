// The AI agents kept in a faction's guide: their saved text, a malformed
// record, and what a player's order file may change of the guide.
#include <gtest/gtest.h>

#include "factions/UAIAgents.h"
#include "factions/UAIFactionGuide.h"
#include "factions/UFaction.h"
#include "gamedb/UFactionDef.h"
#include "support/TestSupport.h"

namespace {

TEST(AIAgents, TextOfAgentsAndOfABrokenRecord) {
    orbtest::LogCapture log;
    TAIAgents list;
    TAIAgent* a = list.Add(std::make_unique<TAIAgent>(1000022, 3));
    a->Priority = 500;
    a->StartTurn = 4;
    a->RestrictionAreas = {3, 4};
    TAIAgent* b = list.Add(std::make_unique<TAIAgent>(1000062, 1));
    b->Reserved[10] = -7;
    b->Spare1 = "kept";
    const std::string text = list.Serialize();
    // An empty objective list and a one-character text are written "NULL".
    EXPECT_EQ(text,
              "#AiA#3&1000022&0&500&4&0&0&0&0&0&0&0&0&0&0&0&NULL&3|4|&NULL&NULL&#AiA#"
              "1&1000062&0&0&0&0&0&0&0&0&0&0&0&0&0&-7&NULL&NULL&kept&NULL&#AiA#");
    TAIAgents read;
    read.UnSerialize(text);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_TRUE(read.At(0)->ObjectiveRegions.empty());
    EXPECT_EQ(read.At(0)->RestrictionAreas, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(read.Serialize(), text);

    // A record of the wrong length stays in the list, reset, after its line.
    read.UnSerialize("#AiA#2&5&#AiA#");
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.At(0)->DefUID, 0);
    EXPECT_TRUE(log.contains("TAIAgent.UnSerialize"));
    // Integers are read up to the first that is not one.
    read.UnSerialize("#AiA#2&9&x&500&0&0&0&0&0&0&0&0&0&0&0&0&12|&NULL&NULL&NULL&#AiA#");
    EXPECT_EQ(read.At(0)->HostUID, 9);
    EXPECT_EQ(read.At(0)->Priority, 0);
    EXPECT_EQ(read.At(0)->ObjectiveRegions, (std::vector<int32_t>{12}));
}

TEST(AIAgents, AnOrderFileGivesOnlyTheAllyRequestsOfTheGuide) {
    orbtest::LogCapture log;
    TFactions factions;
    auto def = std::make_unique<TFactionDef>();
    def->UID = FactionDefs().Count();
    def->FactionTag = "ORV";
    const int32_t defUID = def->UID;
    FactionDefs().Add(std::move(def));
    TFaction* f = factions.Add(TFaction::Create(&factions, defUID));
    f->AIGuide.SetAggro(1, 140);
    f->AIGuide.Agents.Add(std::make_unique<TAIAgent>(1000022, 2));

    // The player's copy: no agent, another aggressiveness, one request.
    TAIFactionGuide forged;
    forged.SetAggro(1, 20);
    forged.AddAllyRequest(4, 12, 60);
    auto orders = TFaction::CreateForLoad(&factions, -1);
    orders->SetText(ftAIGuide, forged.Serialize());
    f->MergeOrdersFrom(*orders);
    EXPECT_EQ(f->AIGuide.GetAggro(1), 140);
    EXPECT_EQ(f->AIGuide.Agents.Count(), 1);
    EXPECT_EQ(f->AIGuide.GetAllyRequest(4, 12), 60);
}

}  // namespace
