// A game rule a script changes holds for the phases after the events of the
// same turn: the victory check reads the morale rule the events set.
#include <gtest/gtest.h>

#include <filesystem>

#include "factions/UFaction.h"
#include "forces/ForcesWorld.h"
#include "foundation/UGlobVar.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

class HostScriptRules : public forcestest::ForcesWorld {
protected:
    // National morale is a merchandise's stock.
    HostScriptRules() {
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
    }
    ~HostScriptRules() override { GameDB().Merchandises.reset(); }
};

}  // namespace

TEST_F(HostScriptRules, TheVictoryCheckSeesTheMoraleRuleTheEventsSet) {
    orbtest::TempDir tmp;
    std::filesystem::create_directories(tmp / "Events");
    plat::writeFile(tmp / "Events/Coast.sct",
                    "StartEvent = EvtMoraleRule|1|0|NULL|NULL|NULL|NULL\r\nActions\r\n"
                    "ChgGameRules = Morale;2\r\nEndEvent\r\n");
    GlobVar().EventsPath = tmp / "Events";
    GlobVar().ScriptsPath = tmp / "Scripts";
    game().GameFile = tmp / "Saves/Other.trn";
    game().ScenName = "Coast";
    game().Turn = 5;
    game().LastTurn = 20;
    Settings().rulNationalMorale = 1;
    TFaction* keshan = faction(forcestest::Keshan);
    keshan->SetInt(fiSuddenDeath, 1);
    // Far from a win on points, above the morale needed for one.
    keshan->SetInt(fiWinLevel, 100000);
    keshan->SetInt(fiWinMoraleLevel, 50);
    keshan->SetInt(fiLoseMoraleLevel, 10);
    keshan->SetMorale(80);

    THost host(&game());
    ASSERT_TRUE(host.CheckEvents());
    EXPECT_EQ(Settings().rulNationalMorale, 2);
    ASSERT_TRUE(host.CheckVictory());
    EXPECT_EQ(keshan->GetInt(fiVictoryStatus), 1);
}
