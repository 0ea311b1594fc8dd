// The demo's factions, forms, options and texts for the diplomacy window in
// process: Keshan (the player) holds regions 0 and 1, Orvali regions 2 to
// 5, Vessera region 6; each test writes the treaties it needs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CrisisWorld.h"
#include "gamedb/UMerchandise.h"
#include "gui/UGUIDiplomacy.h"
#include "widgets/UOrbTrackBar.h"

namespace guitest {

class DiploWorld : public CrisisWorld {
protected:
    static constexpr int32_t WarOption = 1, PeaceOption = 2, TradeOption = 7, PleaOption = 11;

    DiploWorld() {
        // Money and wealth are merchandise stocks.
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
        for (int32_t r = 0; r < RegionCount; ++r) {
            TFaction* owner = r <= 1 ? keshan : r <= 5 ? orv : r == 6 ? ves : nullptr;
            game().RegionCmns->Get(r)->Owner = owner;
            if (owner) owner->Regions.Fetch(r, true);
        }
        log.clear();
    }

    TGUIDiplomacy& diplo() {
        if (!windows->GUIDiplomacy) windows->GUIDiplomacy = std::make_unique<TGUIDiplomacy>();
        return static_cast<TGUIDiplomacy&>(*windows->GUIDiplomacy);
    }
    // Entering the window's state, as the ledger tab does.
    TGUIDiplomacy& open() {
        TGUIDiplomacy& w = diplo();
        GameStates().SetGUIDiplomacy(false);
        GameStates().SetGUIDiplomacy(true);
        return w;
    }
    // A war from a to b in effect with the war score seen from a.
    TDiploObject* war(TFaction* a, TFaction* b, int32_t scoreOfA) {
        TDiploObject* o = put(a, b, WarOption, dsInEffect);
        o->EndTurn = o->StartTurn + 1000;
        o->WarScore = scoreOfA;
        return o;
    }
    // A proposal of the option from a waiting in b's incoming list (a
    // request to b, sent before this turn).
    TDiploObject* request(const TFaction* a, TFaction* b, int32_t option) {
        TDiploObjectStruc r;
        r.SenderUID = a->GetUID();
        r.ReceiverUID = b->GetUID();
        r.OptionUID = option;
        r.State = dsNotAnswered;
        return b->DiploIncoming->AddByStruc(r);
    }
    static std::string name(const std::string& control) { return "GUIDiplomacy." + control; }
    static std::string name(const std::string& control, int32_t n) {
        return name(control) + std::to_string(n);
    }
    static TOrbGraphicButton& btn(const std::string& control) { return button(name(control)); }
    static TOrbGraphicButton& btn(const std::string& control, int32_t n) {
        return button(name(control, n));
    }
    static std::string text(const std::string& control) { return caption(name(control)); }
    static std::string text(const std::string& control, int32_t n) {
        return caption(name(control, n));
    }
    static bool shown(const std::string& control) { return widget(name(control)).Visible; }
    static TOrbTrackBar& bar(const std::string& control) {
        return widget<TOrbTrackBar>(name(control));
    }
    // A two-state button pressed: it toggles before its handler runs.
    static void press(TOrbGraphicButton& b) {
        if (b.TwoStates) b.Checked = !b.Checked;
        click(b);
    }
    // The names in the faction list's rows, in order.
    static std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < 7; ++i)
            if (const std::string t = text("lbListName", i); t != " ") out.push_back(t);
        return out;
    }
};

}  // namespace guitest
