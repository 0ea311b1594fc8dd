// The small world of the two battle-report windows (the battle summary and
// the advanced report, and the battle log): a land region and a sea region,
// the Keshan and Tamrik faction definitions, a Tamriki khan, the title
// texts, battle messages selected and opened through the state set, and a
// replay shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UFileParser.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gui/GuiWorld.h"
#include "host/UReplay.h"
#include "host/UReplayShown.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"

namespace guitest {

constexpr int32_t bsKeshan = 0, bsTamrik = 1;
constexpr int32_t bsKhanModel = 0;

// One unit's entry of a side (1 the first, 0 the second) in a round: three
// elements of model 0.
inline TBattleLogUnitInfo& bsEntry(TBattleSummary& s, int32_t side, int32_t round, int32_t uid,
                                   int32_t startHits, int32_t endHits) {
    auto e = std::make_unique<TBattleLogUnitInfo>();
    e->UnitUID = uid;
    e->Round = round;
    e->UnitName = "Unit" + std::to_string(uid);
    e->GroupName = "Horde";
    e->LeaderShortName = "NULL";
    e->ElementsText = "Rider{0{Rider{0{Rider{0{";
    e->ElementCount = 3;
    e->StartHits = startHits;
    e->EndHits = endHits;
    e->StartCohesion = 2 * startHits;
    e->EndCohesion = 2 * endHits;
    auto& list = side == 1 ? s.BattleLog.OwnUnits : s.BattleLog.OppUnits;
    list.push_back(std::move(e));
    return *list.back();
}

// A battle in region 0 (land) won by the first side, neither side led.
inline TBattleSummary bsBattle(int32_t region = 0) {
    TBattleSummary s;
    s.Rows[bsrRegion] = region;
    s.Rows[bsrResult] = 1;
    s.Rows[bsrOwnFaction] = bsKeshan;
    s.Rows[bsrOppFaction] = bsTamrik;
    s.Rows[bsrOwnCommander] = -1;
    s.Rows[bsrOppCommander] = -1;
    s.Rows[bsrOwnPosture] = 1;
    s.Rows[bsrOppPosture] = -1;
    return s;
}

struct BattleWorld : GuiWorld {
    BattleWorld() {
        // Region 0 on land, region 1 at sea.
        regions({"Kettle", "Grey Sound"});
        for (int32_t kind : {0, 1}) {
            auto terrain = std::make_unique<TTerrainDef>();
            terrain->UID = kind;
            terrain->Kind = kind;
            terrain->Name = kind == 0 ? "Steppe" : "Sound";
            TerrainDefs().Add(std::move(terrain));
        }
        RegionDefs().At(0)->SetTerrainType(0);
        RegionDefs().At(1)->SetTerrainType(1);
        for (const auto& [tag, adjective] : {std::pair{"KSH", "Keshani"}, {"TAM", "Tamriki"}}) {
            auto def = std::make_unique<TFactionDef>();
            def->UID = FactionDefs().Count();
            def->FactionTag = tag;
            def->AdjectiveF = adjective;
            def->InterfElt1 = std::string(tag) + "_Top.png";
            def->LeftFlagImg = std::string(tag) + "_FlagL.png";
            def->RightFlagImg = std::string(tag) + "_FlagR.png";
            FactionDefs().Add(std::move(def));
        }
        auto khan = std::make_unique<TModel>();
        khan->UID = bsKhanModel;
        khan->Name = "Oru";
        khan->Title = "Khan";
        khan->NationTag = "TAM";
        khan->Portrait = "Portrait_Oru.png";
        Models().Add(std::move(khan));
        TFileParser::AddParseVar("strBattleTitle", "\xA4|\xA4|\xA4");
        TFileParser::AddParseVar("strResultVictory", "won by \xA4");
        TFileParser::AddParseVar("strGUIBRD_TotalInflicted", "Inflicted");
        TFileParser::AddParseVar("strGUIBRD_TotalSuffered", "Suffered");
    }

    // The battle selected as a message of the day and opened afresh.
    void open(TBattleSummary& s, int32_t day = 3, int32_t kind = 23) {
        select(s.Serialize(), day, kind);
        GameStates().SetGUIAdvBattleReport(false);
        GameStates().SetGUIAdvBattleReport(true);
    }
    // A replay shown with items of these days, the current one of the
    // index; the replay state entered.
    static void showReplay(const std::vector<int32_t>& days, int32_t current) {
        Settings().inoReplay = true;
        TReplayShown& shown = ReplayShown();
        shown.Replay = std::make_unique<TReplay>(nullptr);
        shown.Active = true;
        for (const int32_t day : days) {
            auto item = std::make_unique<TReplayItem>(shown.Replay.get());
            item->Day = day;
            shown.Replay->Items.push_back(std::move(item));
        }
        shown.Replay->CurrentItem = current;
        GameStates().SetReplay(true);
        EXPECT_TRUE(GameStates().IsReplay());
    }
    void select(const std::string& detail, int32_t day = 3, int32_t kind = 23) {
        TGameEvent e;
        e.Kind = kind;
        e.Extra2 = day;
        e.Detail = detail;
        sim->SelMessage = std::make_shared<const TGameEvent>(e);
    }
};

}  // namespace guitest
