/*
 * Fills the window's data-set slots, hints and click handlers from the player's faction. Init
 * computes the kept lists and raises Initialized; Update(TFaction&) calls it while the flag is
 * down, then asks the faction for its balance and fills one slot per merchandise shown, with the
 * chart StockChart picks from the percentage of StockChange. The merchandise index stored in an
 * image's Tag leads a click back to OnNewTransactionClick, which changes the trade requests and
 * runs the update again.
 */
#include "gui/UGUIAssetsBalance.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "gui/UGUIControls.h"
#include "platform/Global.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbDataSet.h"
#include "world/URegionDef.h"

namespace {

// "§": a line break in a hint.
constexpr const char* abLine = "\xA7";

// Null without a game or while the game has no player faction; the callers test for both at once.
TFaction* abPlayer() {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

// Each entry ends in a line break, the last one too: an entry Coal with the value 5 gives "Coal
// 5§".
std::string abNamedList(const TDoubleList& list) {
    std::string text;
    for (int32_t i = 0; i < list.Count(); ++i)
        text += MerchandiseName(list.Keys.Items(i)) + " " + std::to_string(list.Values.Items(i)) +
                abLine;
    return text;
}

// A key the list lacks counts as 0, so a merchandise without planned income or spending needs no
// entry.
int32_t abValue(const TDoubleList& list, int32_t key) {
    return list.ContainsKey(key) ? list.GetValue(key) : 0;
}

}  // namespace

// A stock of 0 has no percentage, so the sign of next decides: 1 or more gives 100, below 0 gives
// -100, 0 gives 0. Otherwise 200 going to 230 gives 15, and 100 going to 350 gives 250, cut to
// 100.
int32_t TGUIAssetsBalance::StockChange(int32_t stock, int32_t next) {
    int32_t d = 0;
    if (stock != 0)
        d = RoundHalfEven((static_cast<double>(next) / stock - 1.0) * 100.0);
    else
        d = next >= 1 ? 100 : (next < 0 ? -100 : 0);
    return std::clamp(d, -100, 100);
}

// A stock that falls from above zero to below it gets picture 8, whatever its percentage.
// Otherwise 1 to 10 percent gives 4, 11 to 20 gives 5 and more gives 6; losses use 1, 2 and 3 in
// the same bands. Picture 7 stays for a change that rounds to 0, such as 1000 to 1004.
std::string TGUIAssetsBalance::StockChart(int32_t stock, int32_t next) {
    if (stock > 0 && next < 0) return "StockChart8.png";
    const int32_t d = StockChange(stock, next);
    int32_t chart = 7;
    if (d >= 21)
        chart = 6;
    else if (d >= 11)
        chart = 5;
    else if (d >= 1)
        chart = 4;
    else if (d <= -21)
        chart = 3;
    else if (d <= -11)
        chart = 2;
    else if (d <= -1)
        chart = 1;
    return "StockChart" + std::to_string(chart) + ".png";
}

void TGUIAssetsBalance::Init() {
    TGUIWindow::Init();
    TFaction* f = abPlayer();
    // Initialized stays false here, so the next Update tries again once there is a player faction.
    if (!f) return;
    f->CalcPopConsumption();
    f->CalcPopBuyAllMarkets(0);
    f->CalcTradeNeeds(ListSize, Needs, Surplus, true, true);
    f->IdentifyProductionStrucsBuild(ListSize, StrucsToBuild, false, false, nullptr);
    Initialized = true;
}

// Only the flag is lowered; the lists keep their contents until the next Update runs Init again.
void TGUIAssetsBalance::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialized = false;
}

void TGUIAssetsBalance::Update() {
    TGUIWindow::Update();
    if (TFaction* f = abPlayer()) Update(*f);
}

void TGUIAssetsBalance::Update(TFaction& f) {
    // Init works on the player's faction, not on f, so f has to be that faction for the kept lists
    // to match the rest; both callers here pass it.
    if (!Initialized) Init();
    TGameSim* game = GameSim();
    TEcoModule* eco = game ? game->EcoModule.get() : nullptr;
    const TMerchandises* mercs = GameDB().Merchandises.get();
    TDoubleList spending, income, next;
    f.GetOverallBalance(spending, income, next, true, true, true, true, true);
    if (eco) eco->CalcTradeAreaTotals();

    TOrbDataSet& data = DataSet();
    const int32_t contentment = f.GetAvgContentment(1);
    // 50 and above counts as content and shows green, 49 and below shows red.
    const bool content = contentment > 49;
    data.Set(SlotContentPicture,
             content ? "Population_Content1Lg.png" : "Population_Content2Lg.png");
    if (TOrbLabel* l = GUILabel("GUIAssetsBalance.lbPopContVal"))
        l->FontColor = content ? MakeColor(0, 128, 0, 255) : MakeColor(255, 0, 0, 255);
    const std::string inflation = std::to_string(f.GetInflation()) + " %";
    const int32_t worth = f.GetStockpilesWorth();
    data.Set(SlotContentText, std::to_string(contentment) + " %");
    data.Set(SlotInflation, inflation);
    data.Set(SlotWorth, std::to_string(worth));

    if (TOrbImage* i = GUIImage("GUIAssetsBalance.imgInflation", false))
        i->SetHint(Localize("strInflation") + ": " + inflation);
    if (TOrbImage* i = GUIImage("GUIAssetsBalance.imgPopCont", false))
        i->SetHint(Localize("strAvgContentment") + ": " + std::to_string(contentment) + " %");
    // The three lists add a section to this hint only when they have entries, so an empty list
    // leaves no bare heading.
    if (TOrbImage* i = GUIImage("GUIAssetsBalance.imgStock", false)) {
        std::string hint = Localize("strStockPilesWorth") + ": " + std::to_string(worth);
        if (Needs.Count() > 0)
            hint += std::string(abLine) + abLine + Localize("strResourcesNeededByUs") + abLine +
                    abNamedList(Needs);
        if (Surplus.Count() > 0)
            hint += std::string(abLine) + abLine + Localize("strResourcesSurplusUs") + abLine +
                    abNamedList(Surplus);
        if (StrucsToBuild.Count() > 0) {
            hint += std::string(abLine) + abLine +
                    Localize("Productions structures we should build:") + abLine;
            for (int32_t k = 0; k < StrucsToBuild.Count(); ++k) {
                const TStrucDef* def = StrucDefs().At(StrucsToBuild.Keys.Items(k));
                if (!def) continue;
                // BuildRegions is a member reused for each structure. At most its first two
                // regions are named, and a structure with no region gets no line.
                f.RankRegionsForStruc(*def, BuildRegions);
                const auto regionName = [&](int32_t i) {
                    const TRegionDef* r = RegionDefs().At(BuildRegions.Keys.Items(i));
                    return r ? r->Name : std::string();
                };
                if (BuildRegions.Count() == 1)
                    hint += def->Name + " in " + regionName(0) + abLine;
                else if (BuildRegions.Count() >= 2)
                    hint += def->Name + " in " + regionName(0) + " or " + regionName(1) + abLine;
            }
        }
        i->SetHintRaw(hint);
    }

    const TAssetMercs& marks = AssetMercs();
    std::vector<TTradeAvail> avail;
    int32_t q = 0;
    // m runs over the merchandises, q over the slots filled. They drift apart at the first
    // merchandise left out: if only number 3 is skipped, number 4 lands in slot 3.
    for (int32_t m = 0; mercs && m < mercs->Count(); ++m) {
        const TMerchandise* def = mercs->At(m);
        if (!def || !(def->CanTrade || m == marks.MoneyAsset || m == marks.CapitalAsset)) continue;
        // The check comes before the writes, so q stays within 0 to MaxSlots - 1. OverflowLogged
        // keeps the repeated updates from logging the same message again.
        if (q >= MaxSlots) {
            if (!OverflowLogged)
                AddToLog({"TGUIAssetsBalance.Update", "More merchandises to show than", MaxSlots,
                          "slots: from", def->Name, "on they are left out"},
                         lsError, loPadFirst, MainChannel);
            OverflowLogged = true;
            break;
        }
        const int32_t stock = f.GetResource(m), in = abValue(income, m), out = abValue(spending, m),
                      after = abValue(next, m);
        data.Set(SlotImage + q, def->ImageSmall);
        data.Set(SlotStock + q, std::to_string(stock));
        data.Set(SlotChart + q, StockChart(stock, after));
        // The hint images are numbered from 1, the data-set slots from 0: slot 0 goes with
        // imgHint1.
        if (TOrbImage* img = GUIImage("GUIAssetsBalance.imgHint" + std::to_string(q + 1), false)) {
            std::string hint =
                def->Name + abLine + Localize("strPrice") + ":  @" +
                std::to_string(eco ? eco->GetWorldPrice(m) : def->Price) + abLine + " " + abLine +
                Localize("strGUIAB_CurrentStock") + ":  @" + std::to_string(stock) + abLine +
                Localize("strPlannedIncome") + ":  @" + std::to_string(in) + abLine +
                Localize("strPlannedSpending") + ":  @" + std::to_string(out) + abLine +
                Localize("strNextTurnStock") + ":  @" + std::to_string(after) + abLine;
            f.GetTradeAvailabilities(m, avail, false);
            if (!avail.empty()) hint += abLine;
            // An offer whose trade area is not found still gets its line, with an empty area name.
            for (const TTradeAvail& a : avail) {
                const TTradeAreaInfo* area = eco ? eco->GetTradeAreaByUID(a.TradeArea) : nullptr;
                hint +=
                    ReplaceMarkers(Localize("strMerchandisesTransactions"),
                                   {area ? area->Name : std::string(), std::to_string(a.Offered),
                                    std::to_string(a.SecondAmount), std::to_string(a.Usable)}) +
                    abLine;
            }
            // The Tag holds the merchandise index m, not the slot q, because the click handler
            // passes it straight to the faction's trade calls.
            img->Tag = m;
            img->OnClick = [this](TOrbDxComponent& s) { OnNewTransactionClick(s); };
            hint += abLine + ReplaceMarkers(Localize("strNewTransaction"), {def->Name});
            img->SetHintRaw(hint);
        }
        ++q;
    }
}

void TGUIAssetsBalance::OnNewTransactionClick(TOrbDxComponent& sender) {
    TFaction* f = abPlayer();
    const TGameSim* game = GameSim();
    // A purchase is an order for the coming turn.
    if (!f || !game || GUIHostBusy()) return;
    const int32_t m = sender.Tag;
    // Bit 2 of ButtonsDown is the right button: it takes 10 off the purchase requests, where
    // another click adds 10.
    if (game->ButtonsDown & 2)
        f->ReduceBuyTrades(m, 10);
    else
        f->AddNewTrades(m, 10, false);
    // The new request changes planned spending and next turn's stock, so the window is refilled at
    // once. Needs, Surplus and StrucsToBuild are not recomputed while Initialized is set.
    Update(*f);
    GUIPlaySound("$sndTick");
    TOrbComponentManager* reg = OrbComponents();
    if (!reg) return;
    const TGameStatesHandler& states = GameStates();
    // The industry and land trade windows are refreshed only while their state is active.
    if (states.IsMinistryIndus() && reg->GUIMinistryIndustry) reg->GUIMinistryIndustry->Update();
    if (states.IsLandTradeBox() && reg->GUILandTradeBox) reg->GUILandTradeBox->Update();
}
