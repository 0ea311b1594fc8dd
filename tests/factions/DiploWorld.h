// A game of the demo module's factions, merchandises and diplomatic options
// in treaty mode, for the relation, treaty and treasury tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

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
#include "gamedb/URulerDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace diplotest {

// Sets up a game in treaty mode from the demo module's files for each test and gives the tests
// short ways to add to it. The constructor reads definitions first, then creates the game, its
// factions and the diplomatic options, each step using the ones before. Tests then place
// diplomatic objects with put or write ruler files and load them with loadRulers. Process-wide
// state is reset before and after each test, so what one test adds does not reach the next.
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
        // One faction is made per definition and in the same order, so a definition's index is
        // also its faction's place in the list.
        for (int32_t i = 0; i < FactionDefs().Count(); ++i)
            game->Factions->Add(TFaction::Create(game->Factions.get(), i));
        GameDB().DiplomacyDefs = std::make_unique<TDiplomacyDefList>();
        GameDB().DiplomacyDefs->LoadFromFile(diploModule("GameData/Diplomacy"));
        game->DiploObjects->SetUseLookup(true);
        game->Turn = 10;
        // Drops what the setup logged, so that tests count their own messages.
        log.clear();
    }
    // A destructor's body runs before its members are destroyed, so the reset happens while the
    // log capture and the ruler directory still exist.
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
        // Twelve turns are one year of the calendar: an object put at turn 10 ends at turn 22.
        r.EndTurn = game->Turn + 12;
        r.OptionUID = option;
        r.State = state;
        return global().AddByStruc(r);
    }

    // One ruler definition file; a turn given as a date of the game's
    // calendar (12 turns a year, turn 1 the first month of the first year).
    struct TRulerSpec {
        std::string Tag;
        int32_t Position = 0, Seniority = 1;
        int32_t Start = 1, End = 1000, AbsEnd = 1000, RemChance = 0, Active = 1;
        std::string Attributes = "", ElectionAttributes = "";
    };
    static std::string turnDate(int32_t turn) {
        // Turns count from 1, hence the - 1: turn 12 is month 12 of the first year and turn 13
        // month 1 of the next. A turn of 0 would give month 0.
        const int32_t year = YearFirstTurn() + (turn - 1) / 12, month = (turn - 1) % 12 + 1;
        char text[16];
        std::snprintf(text, sizeof text, "%04d/%02d/01", year, month);
        return text;
    }
    // Loads the rulers in UID order (their index in the list).
    void loadRulers(const std::vector<TRulerSpec>& specs) {
        // Clears the files of an earlier call, which would otherwise be loaded too when the new
        // list is shorter.
        std::filesystem::remove_all(rulerDir / "Rulers");
        for (size_t i = 0; i < specs.size(); ++i) {
            const TRulerSpec& r = specs[i];
            const std::string uid = std::to_string(i);
            // The leading zero keeps file names in UID order up to 99, as "02" sorts before "10".
            rulerDir.write(
                "Rulers/" + (i < 10 ? "0" + uid : uid) + ".rul",
                "UID = " + uid + "\nFactionTag = " + r.Tag + "\nName = Ruler " + uid +
                    "\nTitle = Lord\nImperialism = 1\nDiplomacy = 1\n"
                    "Administration = 1\nAttributes = " +
                    r.Attributes + "\nElectionAttributes = " + r.ElectionAttributes +
                    "\nStartDate = " + turnDate(r.Start) + "\nEndDate = " + turnDate(r.End) +
                    "\nRemChanceEndDate = " + std::to_string(r.RemChance) + "\nAbsEndDate = " +
                    turnDate(r.AbsEnd) + "\nSeniority = " + std::to_string(r.Seniority) +
                    "\nPosition = " + std::to_string(r.Position) +
                    "\nIsActive = " + std::to_string(r.Active) + "\n");
        }
        // Replaces the earlier list, so pointers to its rulers must not be used after this.
        // Nothing is written here under "None".
        GameDB().RulerDefs =
            std::make_unique<TRulerDefList>(game, rulerDir / "Rulers", rulerDir / "None");
    }
    orbtest::TempDir rulerDir;

    // Everything process-wide starts afresh before the log is captured.
    struct TFresh {
        TFresh() { ResetAll(); }
    } fresh_;
    orbtest::LogCapture log;
    TGameSim* game = nullptr;
};

// The demo options by UID.
enum : int32_t {
    // The numbers must match the option UIDs in the module's Diplomacy file, since put stores them
    // unchanged as OptionUID.
    optDeclareWar = 0,
    optWar = 1,
    optPeace = 2,
    optPassage = 3,
    optSupply = 4,
    optAlliance = 5,
    optGrievance = 6,
    optTrade = 7,
    optEnvoys = 8,
    optOutriders = 9,
    optStandoff = 10,
};

}  // namespace diplotest
