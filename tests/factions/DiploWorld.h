// A game of the demo module's factions, merchandises and diplomatic options
// in treaty mode, for the relation, treaty and treasury tests.
#pragma once

#include <gtest/gtest.h>

#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace diplotest {

inline std::string diploModule(const std::string& rel) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/" + rel;
}

class DiploWorld : public ::testing::Test {
protected:
    DiploWorld() {
        Settings().rulDiplomacyMode = 2;
        TFileParser::MakeAliases(diploModule("Aliases"));
        CreateFactionDefs(diploModule("GameData/Factions"));
        game = &CreateGameSim();
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(diploModule("GameData/Merchandises"));
        game->Factions = std::make_unique<TFactions>(game);
        for (int32_t i = 0; i < FactionDefs().Count(); ++i)
            game->Factions->Add(TFaction::Create(game->Factions.get(), i));
        GameDB().DiplomacyDefs = std::make_unique<TDiplomacyDefList>();
        GameDB().DiplomacyDefs->LoadFromFile(diploModule("GameData/Diplomacy"));
        game->DiploObjects->SetUseLookup(true);
        game->Turn = 10;
        log.clear();
    }
    ~DiploWorld() override { resetAll(); }
    static void resetAll() { ResetAll(); }
    TFaction* tag(const std::string& t) const { return game->Factions->GetFactionByTag(t, false); }
    TDiploObjectList& global() const { return *game->DiploObjects; }
    // An object of the option in effect from a to b.
    TDiploObject* put(TFaction* a, TFaction* b, int32_t option, int32_t state = dsInEffect) {
        TDiploObjectStruc r;
        r.SenderUID = a->GetUID();
        r.ReceiverUID = b->GetUID();
        r.StartTurn = game->Turn;
        r.EndTurn = game->Turn + 12;
        r.OptionUID = option;
        r.State = state;
        return global().AddByStruc(r);
    }

    // Everything process-wide starts afresh before the log is captured.
    struct TFresh {
        TFresh() { ResetAll(); }
    } fresh_;
    orbtest::LogCapture log;
    TGameSim* game = nullptr;
};

// The demo options by UID.
enum : int32_t {
    optDeclareWar = 0,
    optWar = 1,
    optPeace = 2,
    optPassage = 3,
    optSupply = 4,
    optAlliance = 5,
    optGrievance = 6,
    optTrade = 7,
    optEnvoys = 8,
};

}  // namespace diplotest
