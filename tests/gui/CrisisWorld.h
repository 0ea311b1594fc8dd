// The demo's factions and forms with the demo's diplomatic options and
// texts, for the crisis windows in process: Keshan (the player) opened a
// standoff with Orvali over region 3 with Tamrik drawn in; each test picks
// the message that opens a window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MsgWorld.h"
#include "factionmods/UDiplomacy.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gui/UGUICrisisPlan.h"
#include "gui/UGUICrisisReport.h"

namespace guitest {

class CrisisWorld : public MsgWorld {
protected:
    static constexpr int32_t StakeRegion = 3;
    static constexpr int32_t StandoffOption = 10;

    CrisisWorld() {
        Settings().rulDiplomacyMode = 2;
        GlobVar().LocalStringsMask =
            std::string(ORB_MODULES_DIR) + "/Zyv/Settings/LocalStrings*.csv";
        LoadLocalStrings();
        GameDB().DiplomacyDefs = std::make_unique<TDiplomacyDefList>();
        GameDB().DiplomacyDefs->LoadFromFile(forcestest::demo("GameData/Diplomacy"));
        game().DiploObjects->SetUseLookup(true);
        game().Turn = 10;
        orv = faction(forcestest::Orvali);
        tam = faction(forcestest::Tamrik);
        ves = faction(forcestest::Vessera);
        log.clear();
    }

    // An object of the option from a to b in the state, from this turn
    // on (a crisis that has ended started two turns ago).
    TDiploObject* put(const TFaction* a, const TFaction* b, int32_t option, int32_t state) {
        TDiploObjectStruc r;
        r.SenderUID = a->GetUID();
        r.ReceiverUID = b->GetUID();
        r.StartTurn = state == dsEndedCrisis ? game().Turn - 2 : game().Turn;
        r.EndTurn = r.StartTurn + 12;
        r.OptionUID = option;
        r.State = state;
        return game().DiploObjects->AddByStruc(r);
    }
    // The standoff between Keshan and Orvali over the stake region, Tamrik
    // a third party.
    TDiploObject* standoff(int32_t state = dsInEffect) {
        TDiploObject* o = put(keshan, orv, StandoffOption, state);
        o->StakeKind = 0;
        o->Stake = StakeRegion;
        o->PartyText = tam->GetTag();
        o->SetCrisisNumbers(40, 12, 3, 1);
        return o;
    }
    // The message of that kind naming the initiator, selected.
    void select(int32_t kind, const TFaction* initiator) {
        TGameEvent& e = msg(kind);
        e.FactionUID = initiator->GetUID();
        game().SelMessage = std::make_shared<const TGameEvent>(e);
    }
    TGUICrisisPlan& plan() {
        if (!windows->GUICrisisPlan) windows->GUICrisisPlan = std::make_unique<TGUICrisisPlan>();
        return static_cast<TGUICrisisPlan&>(*windows->GUICrisisPlan);
    }
    TGUICrisisReport& report() {
        if (!windows->GUICrisisReport)
            windows->GUICrisisReport = std::make_unique<TGUICrisisReport>();
        return static_cast<TGUICrisisReport&>(*windows->GUICrisisReport);
    }
    // Entering the window's state, as the message windows do.
    void openPlan() {
        plan();
        GameStates().SetCrisisPlan(false);
        GameStates().SetCrisisPlan(true);
    }
    void openReport() {
        report();
        GameStates().SetCrisisReport(false);
        GameStates().SetCrisisReport(true);
    }
    static void click(TOrbDxComponent& w) {
        ASSERT_TRUE(w.OnClick) << w.Name;
        w.OnClick(w);
    }

    TFaction *orv = nullptr, *tam = nullptr, *ves = nullptr;
};

}  // namespace guitest
