// The ledger's actions on the advanced demo's saved game as the Keshan
// player loads it, each tried while a turn is being resolved and then
// again once it is not: while the host works a click changes nothing the
// game holds (the game's whole text stays as it was) and a control moved
// under the mouse shows the game's value again; afterwards the same click
// is an order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdvancedDemoGame.h"
#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameEvent.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gui/UGUIAssetsBalance.h"
#include "gui/UGUIColonialWin.h"
#include "gui/UGUICrisisPlan.h"
#include "gui/UGUIDiplomacy.h"
#include "gui/UGUIGameOptions.h"
#include "gui/UGUILandTradeBox.h"
#include "gui/UGUIMinistryIndustry.h"
#include "gui/UGUIOptionPages.h"
#include "gui/UGUIPopulation.h"
#include "gui/UGUIResearchWin.h"
#include "gui/UGUISpecNationalSum.h"
#include "gui/UGUIWMReqs.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbTrackBar.h"

namespace {

using guitest::AdvancedDemoGame;

struct Refusals : AdvancedDemoGame {
    Refusals() {
        Settings().rulResearches = true;
        Settings().rulColonialMode = 2;
        Settings().rulSocialMode = 2;
        Settings().rulDiplomacyMode = 2;
        Settings().ledGameOptVal1 = 5027;
        windows->GUIResearchWin = std::make_unique<TGUIResearchWin>();
        windows->GUIGameOptions = std::make_unique<TGUIGameOptions>();
        windows->GUINationalSum = std::make_unique<TGUISpecNationalSum>();
        windows->GUIColonialWin = std::make_unique<TGUIColonialWin>();
        windows->GUIPopulation = std::make_unique<TGUIPopulation>();
        windows->GUIDiplomacy = std::make_unique<TGUIDiplomacy>();
        windows->GUILandTradeBox = std::make_unique<TGUILandTradeBox>();
        windows->GUIAssetsBalance = std::make_unique<TGUIAssetsBalance>();
        windows->GUIWMReqs = std::make_unique<TGUIWMReqs>();
        windows->GUICrisisPlan = std::make_unique<TGUICrisisPlan>();
        windows->GUIMinistryIndustry = std::make_unique<TGUIMinistryIndustry>();
    }
    static TFaction& player() { return *GameSim()->PlayerFaction; }
    TGUILandTradeBox& box() { return static_cast<TGUILandTradeBox&>(*windows->GUILandTradeBox); }
    static std::string gameText() {
        std::string text;
        EXPECT_TRUE(GameSim()->SerializeText(text));
        return text;
    }
    // The first line where the two texts differ, "" when they do not.
    static std::string firstChange(const std::string& a, const std::string& b) {
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        if (at == a.size() && at == b.size()) return {};
        const size_t from = a.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t start = from == std::string::npos ? 0 : from + 1;
        const auto line = [start](const std::string& t) {
            return t.substr(start, std::min<size_t>(t.find('\r', start) - start, 200));
        };
        return "\"" + line(a) + "\" became \"" + line(b) + "\"";
    }
    // An option of one choice in the player's pool of the actor.
    static void option(int32_t actor, const std::string& name) {
        TActorPoolRec r;
        ClearActorPoolRec(r);
        r.IntsA[0] = 1;
        r.TextsA = {"Law.png", name, name, name};
        r.TextE = name;
        player().SetActorPoolRec(actor, r);
    }
    // The window's state entered afresh, as its tab or its message does.
    static void open(void (TGameStatesHandler::*set)(bool)) {
        (GameStates().*set)(false);
        (GameStates().*set)(true);
    }
    static void click(TOrbDxComponent& w) {
        EXPECT_TRUE(w.OnClick) << w.Name << " takes no click";
        if (w.OnClick) w.OnClick(w);
    }
    static void click(const std::string& name) { click(widget(name)); }
    // The first of the names whose widget takes a click.
    static void clickFirst(const std::vector<std::string>& names) {
        for (const std::string& n : names)
            if (TOrbDxComponent& w = widget(n); w.OnClick) {
                w.OnClick(w);
                return;
            }
        ADD_FAILURE() << "none of the widgets takes a click, first " << names.front();
    }
    // Rows 0 to count - 1 of the control.
    static std::vector<std::string> rows(const std::string& control, int32_t count) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i) names.push_back(control + std::to_string(i));
        return names;
    }
};

struct TAction {
    const char* what;
    // Opens the window on what the action acts on (run once, host idle).
    std::function<void(Refusals&)> open;
    // The action itself, as the player's click or drag gives it.
    std::function<void(Refusals&)> act;
    // What the window must show afterwards, busy or not (empty: nothing).
    std::function<void(Refusals&)> shows;
};

TEST(RefusalsWhileHosting, EveryLedgerActionWaitsForTheTurnAndItsControlShowsTheGame) {
    Refusals demo;
    TGameSim& game = *GameSim();
    ASSERT_EQ(demo.player().GetTag(), "KSH");
    constexpr int32_t TarskSteppe = 1, Orvale = 22;

    const std::vector<TAction> actions = {
        {"the research boost",
         [](Refusals&) { Refusals::open(&TGameStatesHandler::SetResearchWin); },
         [](Refusals&) { Refusals::click("GUIResearch.imgTech1b"); },
         {}},
        {"a game option",
         [](Refusals&) {
             GameStates().GameOptionsPage = 1;
             Refusals::open(&TGameStatesHandler::SetGameOptions);
         },
         [](Refusals&) {
             Refusals::clickFirst(
                 {"GUIGameOptions.imgMainImage1", "GUIGameOptions.imgMainImagePortrait1"});
         },
         {}},
        {"a national option",
         [](Refusals&) {
             Refusals::option(NationalSumOptionsActor, "Census of the clans");
             Refusals::open(&TGameStatesHandler::SetNationalSum);
         },
         [](Refusals&) { Refusals::click("GUINationalSum.img_Faction_opt1"); },
         {}},
        {"a colonial option",
         [](Refusals&) {
             Refusals::option(TGUIColonialWin::OptionsActor, "Trading posts");
             GameStates().ToState(stWMCols);
         },
         [](Refusals&) { Refusals::click("GUIColonialWin.img_Col_Option1"); },
         {}},
        {"a population reform",
         [](Refusals&) { Refusals::open(&TGameStatesHandler::SetPopulation); },
         [](Refusals&) { Refusals::click("GUIPopulation.imgReformItem1"); },
         {}},
        // The diplomacy window: the League's request answered both ways,
        // the peace offered to the clans withdrawn and proposed again by
        // cancelling the war, and a treaty of the available ones sent.
        {"a request accepted",
         [](Refusals&) {
             Refusals::open(&TGameStatesHandler::SetGUIDiplomacy);
             Refusals::click("GUIDiplomacy.btTreatyToReply");
             Refusals::click("GUIDiplomacy.btnTreaty0");
         },
         [](Refusals&) { Refusals::click("GUIDiplomacy.btReplyAcceptTreaty"); },
         {}},
        {"a request rejected",
         [](Refusals&) {
             Refusals::click("GUIDiplomacy.btTreatyToReply");
             Refusals::click("GUIDiplomacy.btnTreaty0");
         },
         [](Refusals&) { Refusals::click("GUIDiplomacy.btReplyRejectTreaty"); },
         {}},
        {"a proposal withdrawn",
         [](Refusals&) { Refusals::click("GUIDiplomacy.btTreatySent"); },
         [](Refusals&) { Refusals::click("GUIDiplomacy.btnTreaty0"); },
         {}},
        {"a treaty cancelled",
         [](Refusals&) { Refusals::click("GUIDiplomacy.btViewTreatyInEffect"); },
         // The first treaty in effect that the player may cancel.
         [](Refusals&) { Refusals::clickFirst(Refusals::rows("GUIDiplomacy.btnTreaty", 8)); },
         {}},
        {"a proposal sent",
         [](Refusals&) {
             Refusals::click("GUIDiplomacy.btTreatyAvailable");
             Refusals::click("GUIDiplomacy.btnTreaty0");
         },
         [](Refusals&) { Refusals::click("GUIDiplomacy.btValidateSend"); },
         {}},
        // The land trade box over the steppe (the khan's own grain) and
        // over Orvale (the League's iron bought).
        {"a sale offered",
         [](Refusals& d) {
             GameStates().SetGUIDiplomacy(false);
             d.box().Open(TarskSteppe);
         },
         [](Refusals&) { Refusals::click("GUILandTradeBox.btnRight1"); },
         {}},
        // Each of these acts on the order the one before it placed.
        {"a sale's duration",
         {},
         [](Refusals&) { Refusals::click("GUILandTradeBox.imgBuySell1"); },
         {}},
        {"a sale taken back",
         {},
         [](Refusals&) { Refusals::click("GUILandTradeBox.btnLeft1"); },
         {}},
        {"a purchase",
         [](Refusals& d) { d.box().Open(Orvale); },
         [](Refusals&) { Refusals::click("GUILandTradeBox.btnRight1"); },
         {}},
        {"a purchase's raised price",
         {},
         [](Refusals&) { Refusals::click("GUILandTradeBox.imgMerc1"); },
         {}},
        {"a purchase's duration",
         {},
         [](Refusals&) { Refusals::click("GUILandTradeBox.imgBuySell1"); },
         {}},
        {"a purchase less", {}, [](Refusals&) { Refusals::click("GUILandTradeBox.btnLeft1"); }, {}},
        {"a purchase of the assets balance",
         [](Refusals&) {
             GameStates().SetLandTradeBox(false);
             Refusals::open(&TGameStatesHandler::SetAssetsBalance);
         },
         [](Refusals&) {
             // The League's bar iron, which the Heartlands offer.
             constexpr int32_t Iron = 2;
             for (int32_t q = 1; q <= TGUIAssetsBalance::MaxSlots; ++q)
                 if (TOrbDxComponent& hint =
                         Refusals::widget("GUIAssetsBalance.imgHint" + std::to_string(q));
                     hint.Tag == Iron) {
                     Refusals::click(hint);
                     return;
                 }
             ADD_FAILURE() << "the balance shows no iron";
         },
         {}},
        {"an area's decision",
         [](Refusals&) { Refusals::open(&TGameStatesHandler::SetWMReqs); },
         [](Refusals&) { Refusals::click("GUIWMReqs.imgArea0"); },
         {}},
        {"the crisis plan validated",
         [](Refusals&) {
             TGameSim& g = *GameSim();
             const TDiploObject* crisis = g.Diplomacy->GetActiveCrisis(&Refusals::player());
             ASSERT_NE(crisis, nullptr);
             TGameEventStruc r;
             r.Kind = 221;
             r.FactionUID = crisis->SenderUID;
             g.SelMessage = std::make_shared<const TGameEvent>(r);
             Refusals::open(&TGameStatesHandler::SetCrisisPlan);
             Refusals::click("GUICrisisPlan.imgAgenda1");
         },
         [](Refusals&) { Refusals::click("GUICrisisPlan.btValidate"); },
         {}},
        // The census rate dragged on the ministry's bar: refused, the bar
        // goes back to the rate. The rolls of the exchequer give the khan's
        // census its range (up to 30).
        {"a tax rate",
         [](Refusals&) {
             constexpr int32_t ExchequerRolls = 8;
             Refusals::player().AddFacModifier(ExchequerRolls, true);
             ASSERT_GT(Refusals::player().GetMaxTaxLevel(0), Refusals::player().GetTaxLevel(0));
             Refusals::open(&TGameStatesHandler::SetMinistryIndus);
         },
         [](Refusals&) {
             TOrbTrackBar& bar = Refusals::widget<TOrbTrackBar>("GUIMinistryIndustry.trk_PopTaxes");
             bar.SetPosition(bar.Position == bar.Min ? bar.Max : bar.Min);
         },
         [](Refusals&) {
             EXPECT_EQ(Refusals::widget<TOrbTrackBar>("GUIMinistryIndustry.trk_PopTaxes").Position,
                       Refusals::player().GetTaxLevel(0));
         }},
    };

    for (const TAction& a : actions) {
        SCOPED_TRACE(a.what);
        if (a.open) a.open(demo);
        const std::string before = Refusals::gameText();
        game.HostRunning = true;
        a.act(demo);
        game.HostRunning = false;
        EXPECT_EQ(Refusals::firstChange(before, Refusals::gameText()), "")
            << "acted while the turn was being resolved";
        if (a.shows) a.shows(demo);
        a.act(demo);
        EXPECT_NE(Refusals::firstChange(before, Refusals::gameText()), "")
            << "the action does nothing at all";
        if (a.shows) a.shows(demo);
    }
}

}  // namespace
