/*
 * Shows the player's faction its goods economy, with one row per merchandise and five figures for
 * it, next to the tax bars, the buying and selling percentages and the production switches.
 * UpdateMinistry asks the faction for stocks and projections and keeps the results in row-aligned
 * members, then UpdateDisplay turns those members into data-set entries, tooltips and bar
 * positions. Most click handlers write a choice to the faction and run UpdateMinistry again, while
 * the option row only needs a redraw. Handlers that change the faction first check that the host
 * is not busy. Bars are unbound while a refresh moves them, because their change event writes to
 * the game.
 */
#include "gui/UGUIMinistryIndustry.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/UAssetRecords.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIStackPanel.h"
#include "gui/UGUITopBarUpg.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbTrackBar.h"
#include "world/URegion.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr TGUIControlNames miName{"GUIMinistryIndustry"};
constexpr const char* miNothing = "NothingBitmap.bmp";
// Starts a new line inside tooltip texts. It is a plain C string, so an expression that begins
// with it has to wrap it in std::string before anything can be appended.
constexpr const char* miLine = "\xA7";

// Indexed by bar kind, as are the hint keys below, so both lists must keep the order of the bar
// kinds: selling, buying, then the six taxes in the faction's own tax numbering.
constexpr const char* miBarNames[TGUIMinistryIndustry::BarKinds] = {
    "trk_TransactionSell", "trk_TransactionBuy", "trk_PopTaxes",    "trk_CorpTaxes",
    "trk_ExcisesTaxes",    "trk_TariffTaxes",    "trk_IncomeTaxes", "trk_TransportTaxes"};
constexpr const char* miBarHints[TGUIMinistryIndustry::BarKinds] = {
    "strIndusMinTransacSell", "strIndusMinTransacBuy", "strIndusMinCensus", "strIndusMinCorporate",
    "strIndusMinExcise",      "strIndusMinTariff",     "strIndusMinIncome", "strIndusMinMaritime"};

// Null while no game exists, so callers test the result before touching the faction.
TFaction* miPlayer() {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

const TMerchandise* miMerchandise(int32_t uid) {
    const TMerchandises* list = GameDB().Merchandises.get();
    return list ? list->At(uid) : nullptr;
}

// A merchandise the list does not hold counts as 0, so rows need no check of their own for goods
// that a projection left out.
int32_t miValue(const TDoubleList& list, int32_t key) {
    int32_t v = 0;
    list.TryGetValue(key, v, 0);
    return v;
}

// A value placed into a marker is preceded by "@".
std::string miAt(int32_t v) {
    return "@" + std::to_string(v);
}

std::string miFill(const char* key, std::vector<std::string> values) {
    return ReplaceMarkers(Localize(key), values);
}

// The row's two-digit number ("01" .. "24").
std::string miRow(const char* control, int32_t r) {
    // Rows count from 0 in the code and from 1 in the widget names: r = 8 gives the suffix "09"
    // and r = 9 gives "10".
    const int32_t n = r + 1;
    return miName(control) + (n < 10 ? "0" : "") + std::to_string(n);
}

// The faction's history value of the series at each of the past turns that
// are not before the game's first, one line each.
std::string miHistory(const TFaction& f, const char* key, int32_t series) {
    const TGameSim* game = GameSim();
    if (!game) return {};
    std::string text;
    // Runs from the oldest turn to the latest finished one. With Turn 10 and FirstTurn 8, only k =
    // -2 and k = -1 pass the test below, which gives lines for turns 8 and 9; in the first turn of
    // a game the text stays empty.
    for (int32_t k = -TGUIMinistryIndustry::HistoryTurns; k <= -1; ++k) {
        const int32_t turn = game->Turn + k;
        if (turn < game->FirstTurn) continue;
        text += std::string(miLine) + " " +
                miFill(key, {miAt(k), miAt(f.History.GetOverTurnsData(series, turn))});
    }
    return text;
}

// Takes a pointer to the member that holds the window, so one helper serves several windows. Both
// the component manager and the window may be absent, and then nothing happens.
void miRefreshWindow(std::unique_ptr<TGUIWindow> TOrbComponentManager::*field) {
    if (TOrbComponentManager* reg = OrbComponents(); reg && reg->*field) (reg->*field)->Update();
}

}  // namespace

// Binds the widgets by name once. A widget the form lacks is skipped, so a form with fewer
// controls still works with the rest. No figures are read here; they come with the first Update.
TGUIMinistryIndustry::TGUIMinistryIndustry()
    : options_{5034, miName("img_ProdOption"), SlotOption, OptionSlots} {
    Form = GUIForm("GUIMinistryIndustry");
    // The form's change event: a bar moved with the mouse.
    if (Form) Form->OnScrollChange = [this](TOrbDxComponent&) { UpdateMinistry(); };
    if (TOrbGraphicButton* b = GUIButton(miName("btnProdOptionLeft")))
        b->OnClick = [this](TOrbDxComponent&) { OnProdOptionLeftClick(); };
    if (TOrbGraphicButton* b = GUIButton(miName("btnProdOptionRight")))
        b->OnClick = [this](TOrbDxComponent&) { OnProdOptionRightClick(); };
    const struct {
        const char* name;
        const char* hint;
        bool checked;
        void (TGUIMinistryIndustry::*click)();
    } buttons[] = {
        {"btnCereals", "$strMIBtnRawRes", true, &TGUIMinistryIndustry::OnRawResourcesClick},
        {"btnGoods", "$strMIManufacRes", false, &TGUIMinistryIndustry::OnManufacturedClick},
        {"btnFactories", "strGUI_MI_FactorySwitch", false, &TGUIMinistryIndustry::OnFactoriesClick},
        {"btnConvertFood", "strGUI_MI_FoodSwitch", false,
         &TGUIMinistryIndustry::OnConvertFoodClick},
        {"btnConvertGold", "strGUI_MI_GoldSwitch", false,
         &TGUIMinistryIndustry::OnConvertGoldClick},
        {"btnConvertAmmo", "strGUI_MI_AmmoSwitch", false,
         &TGUIMinistryIndustry::OnConvertAmmoClick},
        {"btnConvertSupply", "strGUI_MI_SupplySwitch", false,
         &TGUIMinistryIndustry::OnConvertSupplyClick},
    };
    for (const auto& b : buttons) {
        TOrbGraphicButton* w = GUIButton(miName(b.name));
        if (!w) continue;
        w->Checked = b.checked;
        // A hint that begins with "$" is handed over as it stands, the others are localized here
        // first.
        w->SetHint(b.hint[0] == '$' ? std::string(b.hint) : Localize(b.hint));
        // The member pointer is copied into the handler, because the table it comes from is local
        // to the constructor and is gone by the time a click arrives.
        w->OnClick = [this, click = b.click](TOrbDxComponent&) { (this->*click)(); };
    }
    // The bars are looked up once and kept by kind. An entry stays null when the form has no such
    // bar, which is why later uses test it.
    for (int32_t k = 0; k < BarKinds; ++k) {
        bars_[static_cast<size_t>(k)] = GUIFind<TOrbTrackBar>(
            miName(miBarNames[static_cast<size_t>(k)]), true, TOrbWidgetKind::TrackBar);
        bindBar(k);
    }
    if (TOrbLabel* l = GUILabel(miName("lbTitle")))
        l->SetCaption(Localize("IndustryMinistryTitle"));
}

// Attaches the handlers of one bar, with its kind captured so that a single handler can serve them
// all. It runs at creation and again at the end of each setBar, which removes the change handler.
// Only the two transaction bars react to hovering.
void TGUIMinistryIndustry::bindBar(int32_t kind) {
    TOrbTrackBar* bar = bars_[static_cast<size_t>(kind)];
    if (!bar) return;
    bar->OnChange = [this, kind](TOrbDxComponent& s) {
        OnTrackBarChange(static_cast<TOrbTrackBar&>(s), kind);
    };
    if (kind == bkSell || kind == bkBuy)
        bar->OnHover = [this, kind](TOrbDxComponent& s) {
            OnTransactionHover(static_cast<TOrbTrackBar&>(s), kind);
        };
}

// A refresh shows the model's value: the bar's change event stays unbound
// meanwhile, so that opening the window writes nothing back.
void TGUIMinistryIndustry::setBar(int32_t kind, int32_t minimum, int32_t maximum, bool range,
                                  int32_t position) {
    TOrbTrackBar* bar = bars_[static_cast<size_t>(kind)];
    if (!bar) return;
    bar->OnChange = nullptr;
    // With range false the bar keeps the limits it has and only the position moves. Otherwise the
    // limits go in first, so that the position is not set against those of the previous refresh.
    if (range) {
        bar->SetMin(minimum);
        bar->SetMax(maximum);
    }
    bar->SetPosition(position);
    bindBar(kind);
}

void TGUIMinistryIndustry::Update() {
    TGUIWindow::Update();
    UpdateMinistry();
}

// Recomputes everything from the faction and then redraws. The stages depend on their order: the
// rows are chosen first, since each column is built by walking them, and the balance adds the
// transactions column made before it. The step text is set ahead of each stage so that it names
// the one that was running if the guard reports a failure.
void TGUIMinistryIndustry::UpdateMinistry() {
    TFaction* f = miPlayer();
    if (!f) return;
    std::string step;
    const bool done = GuardedAt(
        "TGUIMinistryIndustry.UpdateMinistry", step, false,
        [&] {
            step = "Step: Population";
            f->CalcPopConsumption();
            f->CalcPopBuyAllMarkets(0);

            step = "Step: Stocks";
            // The row lists and the stock column grow together, one entry per accepted
            // merchandise, so index r means the same merchandise in all of them. They are emptied
            // first because a page change alters which goods qualify.
            RowMerchandises.Clear();
            RowImages.clear();
            StockColumn.Clear();
            const TMerchandises* mercs = GameDB().Merchandises.get();
            for (int32_t m = 0; mercs && m < mercs->Count(); ++m) {
                const TMerchandise* def = mercs->At(m);
                // A merchandise with tab 999 appears on both pages, any other one only when its
                // tab equals the current page.
                if (!def || (def->DisplayTab != 999 && def->DisplayTab != Page)) continue;
                RowMerchandises.Add(m);
                RowImages.push_back(def->ImageSmall);
                StockColumn.Add(f->GetResource(m));
            }
            // Builds one figure per row in row order, with 0 for goods missing from the source
            // list, so the column always has as many entries as there are rows.
            const auto column = [&](TIntList& out, const TDoubleList& from) {
                out.Clear();
                for (int32_t r = 0; r < RowMerchandises.Count(); ++r)
                    out.Add(miValue(from, RowMerchandises.Items(r)));
            };

            step = "Step: Structures & cities";
            f->GetProdSitesEconomics(SitesInputs, SitesOutputs, WorkNet, false);
            // WorkNet is shared scratch space that the later projections receive as well, so its
            // figures are copied into the column before the next stage.
            column(StructuresColumn, WorkNet);

            step = "Step: Transaction";
            SellTransactions.Clear();
            BuyTransactions.Clear();
            setBar(bkSell, 0, 0, false, SellPercent);
            setBar(bkBuy, 0, 0, false, BuyPercent);
            // The hint shows the percentage in force. It is written at each refresh, which also
            // replaces the text left by hovering.
            for (int32_t k : {bkSell, bkBuy})
                if (TOrbTrackBar* bar = bars_[static_cast<size_t>(k)])
                    bar->SetHint(miFill(miBarHints[static_cast<size_t>(k)],
                                        {std::to_string(k == bkSell ? SellPercent : BuyPercent)}));
            f->GetPlannedSales(SellTransactions, SellPercent);
            f->GetPlannedPurchases(BuyTransactions, BuyPercent);
            TransactionsColumn.Clear();
            for (int32_t r = 0; r < RowMerchandises.Count(); ++r) {
                const int32_t m = RowMerchandises.Items(r);
                // The two plans are added with whatever signs they carry: -20 from one and 5 from
                // the other give -15. A merchandise found in neither gives 0.
                TransactionsColumn.Add(miValue(SellTransactions, m) + miValue(BuyTransactions, m));
            }

            step = "Step: Various";
            // The expenses and incomes go into members because the tooltips of the fourth column
            // quote them in UpdateDisplay.
            f->GetOverallBalance(BalanceExpenses, BalanceIncomes, WorkNet, false, true, true, false,
                                 false);
            column(VariousColumn, WorkNet);

            step = "Step: Balance";
            // Local lists take the expenses and incomes of this wider projection, so that the
            // members filled by the previous stage keep the figures their tooltips need.
            TDoubleList costs, gains;
            f->GetOverallBalance(costs, gains, WorkNet, true, true, true, true, false);
            BalanceColumn.Clear();
            // Adds the planned transactions to the net result, row by row: a transaction figure of
            // -15 and a net of 40 show as 25.
            for (int32_t r = 0; r < RowMerchandises.Count(); ++r)
                BalanceColumn.Add(TransactionsColumn.Items(r) +
                                  miValue(WorkNet, RowMerchandises.Items(r)));

            step = "Step: Taxes";
            // The rates and their maxima are kept as read, for the bars in UpdateDisplay and for
            // OnTrackBarChange, which returns a refused bar to the kept rate.
            for (int32_t t = 0; t < 6; ++t) {
                TaxRates[static_cast<size_t>(t)][0] = f->GetTaxLevel(t);
                TaxRates[static_cast<size_t>(t)][1] = f->GetMaxTaxLevel(t);
            }
            // The full projection leaves the balance details the tooltips read.
            TDoubleList net;
            f->GetOverallBalance(costs, gains, net, true, true, true, true, true);
            step = "Step: Display";
            UpdateDisplay();
            return true;
        },
        true);
    (void)done;
}

// Gives one tooltip line per site that can produce the merchandise, or an empty text without even
// the heading when there is none. An active site with an output of 12 ends in "@12 units.", an
// inactive one in "(12 units).". A region that is not found leaves its name blank.
std::string TGUIMinistryIndustry::GetProductionSitesText(int32_t merchandise) const {
    const TFaction* f = miPlayer();
    if (!f) return {};
    std::vector<TStructure*> sites;
    f->GetStructuresProducing(merchandise, sites);
    if (sites.empty()) return {};
    std::string text = std::string(miLine) + "List of production sites:" + miLine;
    for (TStructure* s : sites) {
        const TRegionDef* region = RegionDefs().At(s->GetRegionUID());
        const std::string amount = std::to_string(s->GetOutput(merchandise)) + " units";
        text += "  " + s->Name + ", " + (region ? region->Name : std::string()) + ", " +
                (s->IsActive() ? "@" + amount + "." : "(" + amount + ").") + miLine;
    }
    return text;
}

// Draws from the kept rows and columns without running the projections again, though the tooltips
// still query the faction for details. The columns must match RowMerchandises in length, as
// UpdateMinistry leaves them, because they are read by row index.
void TGUIMinistryIndustry::UpdateDisplay() {
    TFaction* f = miPlayer();
    if (!f) return;
    TOrbDataSet& data = DataSet();
    const TBalanceDetails& d = f->BalanceDetails;
    const TAssetMercs& marks = AssetMercs();
    // The table has a fixed number of rows, so goods beyond the last one are not drawn.
    for (int32_t r = 0; r < Rows; ++r) {
        for (int32_t slot :
             {SlotStockImage, SlotStrucImage, SlotTransImage, SlotVariousImage, SlotBalanceImage}) {
            // Each column owns two consecutive blocks of data-set entries: the images at slot + r,
            // then the figures at slot + Rows + r. Both are blanked first, so a page with fewer
            // goods leaves nothing behind from the longer one.
            data.Set(slot + r, miNothing);
            data.Set(slot + Rows + r, "");
        }
        TOrbImage* stock = GUIImage(miRow("img_Stocks", r));
        TOrbImage* struc = GUIImage(miRow("img_StrCities", r));
        TOrbImage* trans = GUIImage(miRow("img_Transaction", r));
        TOrbImage* various = GUIImage(miRow("img_Various", r));
        TOrbImage* balance = GUIImage(miRow("img_Balance", r));
        const TMerchandise* def =
            r < RowMerchandises.Count() ? miMerchandise(RowMerchandises.Items(r)) : nullptr;
        if (!def) {
            // A row without a merchandise answers no click and shows no
            // tooltip: the widgets forget what they last showed.
            for (TOrbImage* w : {stock, struc, trans, various, balance})
                if (w) {
                    w->SetHintRaw("");
                    w->HintText.clear();
                    w->OnClick = nullptr;
                    w->Tag = -1;
                }
            continue;
        }
        const int32_t u = RowMerchandises.Items(r);
        const std::string& n = def->Name;
        // Must stay in the order of the slots listed in the loop below, since k walks the figures
        // in step with them.
        const int32_t figures[] = {StockColumn.Items(r), StructuresColumn.Items(r),
                                   TransactionsColumn.Items(r), VariousColumn.Items(r),
                                   BalanceColumn.Items(r)};
        int32_t k = 0;
        for (int32_t slot :
             {SlotStockImage, SlotStrucImage, SlotTransImage, SlotVariousImage, SlotBalanceImage}) {
            data.Set(slot + r, RowImages[static_cast<size_t>(r)]);
            data.Set(slot + Rows + r, std::to_string(figures[k++]));
        }
        // The texts arrive already localized and filled, so the widget is marked as holding a raw
        // hint before the text is set.
        const auto hint = [](TOrbImage* w, const std::string& text) {
            if (!w) return;
            w->RawHint = true;
            w->SetHint(text);
        };
        if (stock) {
            stock->Tag = u;
            std::string text =
                n + miLine + " " + Localize("strIndusStock1") + miHistory(*f, "strIndusStock3", u);
            const TGameSim* game = GameSim();
            // History series are numbered from the merchandise's UID: the UID itself for stock,
            // plus 150 for transactions and plus 500 here. UID 7 therefore uses 7, 157 and 507.
            // The first two stay apart only while UIDs are below 150. A zero for the previous turn
            // adds no line.
            const int32_t lost = game ? f->History.GetOverTurnsData(u + 500, game->Turn - 1) : 0;
            if (lost != 0)
                text += std::string(miLine) + " " + miFill("strIndusStock2", {miAt(lost)});
            hint(stock, text);
        }
        if (struc) {
            struc->Tag = u;
            // Bound again at each refresh, because a row that was empty on the other page has had
            // its handler removed.
            struc->OnClick = [this](TOrbDxComponent& s) { OnStrCitiesClick(s); };
            hint(struc, n + miFill("strIndusStruc1", {miAt(miValue(SitesOutputs, u))}) +
                            miFill("strIndusStruc2", {miAt(miValue(SitesInputs, u))}) + miLine +
                            " " + Localize("strIndusStruc3") + Localize("strIndusStruc4") +
                            Localize("strIndusStruc5") + miLine + GetProductionSitesText(u) +
                            Localize("strIndusStruc6"));
        }
        if (trans) {
            trans->Tag = u;
            hint(trans, n + miLine + " " + Localize("strIndusTransac1") +
                            miFill("strIndusTransac2", {miAt(SellPercent)}) +
                            miFill("strIndusTransac3", {miAt(BuyPercent)}) +
                            Localize("strIndusTransac4") +
                            miHistory(*f, "strIndusTransacHistory", u + 150));
        }
        if (various) {
            various->Tag = u;
            various->OnClick = [this](TOrbDxComponent& s) { OnVariousClick(s); };
            std::string text = n + miFill("strIndusVarious1", {miAt(miValue(BalanceIncomes, u))}) +
                               miFill("strIndusVarious2", {miAt(miValue(BalanceExpenses, u))}) +
                               miLine + " " + Localize("strIndusVarious3");
            // Appends one detail line. A zero is left out unless the caller asks for it, which
            // keeps the tooltip short for goods with few movements.
            const auto line = [&](const char* key, int32_t v, bool always) {
                if (always || v != 0) text += miFill(key, {miAt(v)});
            };
            const struct {
                const char* key;
                int32_t list;
            } maps[] = {
                {"strIndusVarious4", 1},   {"strIndusVarious5", 6},   {"strIndusVarious6", 7},
                {"strIndusVarious7", 8},   {"strIndusVarious8", 9},   {"strIndusVarious9", 10},
                {"strIndusVarious10", 11}, {"strIndusVarious11", 12}, {"strIndusVarious12", 13},
                {"strIndusVarious27", 14}, {"strIndusVarious28", 15}};
            for (const auto& m : maps) line(m.key, miValue(d.List(m.list), u), false);
            // The detail figures from here on belong to particular assets, so they are added only
            // when the row is that asset. Those of money appear even at zero, while those for
            // coal, oil and manufactured goods are dropped at zero.
            if (u == marks.MoneyAsset) {
                const struct {
                    const char* key;
                    int32_t figure;
                } money[] = {{"strIndusVarious13", 27}, {"strIndusVarious14", 28},
                             {"strIndusVarious15", 29}, {"strIndusVarious16", 30},
                             {"strIndusVarious17", 25}, {"strIndusVarious18", 26},
                             {"strIndusVarious19", 32}, {"strIndusVarious20", 38}};
                for (const auto& m : money) line(m.key, d.Figure(m.figure), true);
            }
            if (u == marks.CapitalAsset) {
                line("strIndusVarious21", d.Figure(19), true);
                line("strIndusVarious22", d.Figure(23), true);
                line("strIndusVarious23", d.Figure(31), true);
                line("strIndusVarious29", d.Figure(35), false);
            }
            if (u == marks.CoalAsset) line("strIndusVarious24", d.Figure(33), false);
            if (u == marks.OilAsset) line("strIndusVarious25", d.Figure(34), false);
            if (u == marks.MfgAsset) line("strIndusVarious26", d.Figure(39), false);
            // Only kinds 0 to 2 have a group with needs, and the kind indexes both the group names
            // and the three need lists. National 30, tariff 5 and colonial 12 give a need of 47,
            // set beside what was bought for the whole kind. OnVariousClick accepts the same
            // kinds.
            if (def->Kind >= 0 && def->Kind <= 2) {
                static constexpr const char* groups[] = {
                    "strGUIComm_FoodGroup", "strGUIComm_GoodsGroup", "strGUIComm_LuxGroup"};
                const size_t kind = static_cast<size_t>(def->Kind);
                const int32_t need =
                    f->NationalNeeds[kind] + f->TariffNeeds[kind] + f->ColonialNeeds[kind];
                const int32_t bought = f->GetMarketUsage(-1, def->Kind, true, true);
                text +=
                    std::string(miLine) + miLine +
                    miFill(groups[kind], {n, miAt(need), miAt(bought)}) +
                    miFill("strGUIComm_ChangeSellMerch", {miAt(miValue(f->MarketReleasePercs, u))});
            }
            hint(various, text);
        }
        if (balance) {
            balance->Tag = u;
            hint(balance, n + miLine + " " + Localize("strIndusBal1") + Localize("strIndusBal2"));
        }
    }

    data.Set(SlotInflation, std::to_string(f->GetInflation()) + " %");
    for (int32_t s = 1022; s <= 1025; ++s) data.Set(s, "0 \xA3");

    options_.Fill(*f, OptionIndexes, FirstOption, OptionCount,
                  [this](TOrbDxComponent& s) { OnProdOptionClick(s); });

    for (int32_t t = 0; t < 6; ++t) {
        // Tax t belongs to the bar bkCensus + t and to the entry SlotTax + t. The range is set at
        // each refresh, since the maximum is read anew from the faction, and the hint states that
        // maximum.
        const int32_t kind = bkCensus + t;
        const int32_t rate = TaxRates[static_cast<size_t>(t)][0],
                      most = TaxRates[static_cast<size_t>(t)][1];
        setBar(kind, 0, most, true, rate);
        if (TOrbTrackBar* bar = bars_[static_cast<size_t>(kind)])
            bar->SetHint(miFill(miBarHints[static_cast<size_t>(kind)], {std::to_string(most)}));
        data.Set(SlotTax + t, std::to_string(rate) + " %");
    }
}

// The balance window is refreshed only while its state is the current one.
void TGUIMinistryIndustry::refreshBalance() const {
    if (GameStates().IsAssetsBalance()) miRefreshWindow(&TOrbComponentManager::GUIAssetsBalance);
}

void TGUIMinistryIndustry::showPage(int32_t page) {
    // A click on the page already shown ends here, without a sound or a new projection.
    if (Page == page) return;
    if (TOrbGraphicButton* b = GUIButton(miName("btnCereals"))) b->Checked = page == 1;
    if (TOrbGraphicButton* b = GUIButton(miName("btnGoods"))) b->Checked = page == 2;
    GUIPlaySound("$sndTick");
    // Must be set before the refresh, which picks the rows by it.
    Page = page;
    UpdateMinistry();
}

void TGUIMinistryIndustry::OnRawResourcesClick() {
    showPage(1);
}

void TGUIMinistryIndustry::OnManufacturedClick() {
    showPage(2);
}

void TGUIMinistryIndustry::OnStrCitiesClick(TOrbDxComponent& sender) {
    TFaction* f = miPlayer();
    const TGameSim* game = GameSim();
    // The host checks every switch again; while it resolves a turn none is
    // taken. A row without a merchandise has no tag.
    if (!f || !game || GUIHostBusy() || sender.Tag < 0) return;
    GUIPlaySound("$sndTick");
    // The button used decides the direction: bit 0 set switches the sites on, anything else
    // switches them off. All sites producing the merchandise get the same state, so a mixed group
    // becomes uniform after one click.
    const bool on = game->ButtonsDown & 1;
    std::vector<TStructure*> sites;
    f->GetStructuresProducing(sender.Tag, sites);
    for (TStructure* s : sites) s->SetActive(on);
    UpdateMinistry();
    refreshBalance();
}

void TGUIMinistryIndustry::OnVariousClick(TOrbDxComponent& sender) {
    TFaction* f = miPlayer();
    const TGameSim* game = GameSim();
    const TMerchandise* def = sender.Tag >= 0 ? miMerchandise(sender.Tag) : nullptr;
    if (!f || !game || GUIHostBusy() || !def || def->Kind < 0 || def->Kind > 2) return;
    // A merchandise without an entry starts from 0, so a first click in either direction stores 5.
    // From then on the value moves by 5 within 5 to 100: 100 stays at 100 on a further raise, and
    // 5 stays at 5 on a further cut.
    const int32_t old = miValue(f->MarketReleasePercs, sender.Tag);
    const int32_t step = game->ButtonsDown & 2 ? -5 : 5;
    f->MarketReleasePercs.SetValue(sender.Tag, std::clamp(old + step, 5, 100), false, false);
    GUIPlaySound("$sndTick");
    UpdateMinistry();
    refreshBalance();
}

void TGUIMinistryIndustry::OnFactoriesClick() {
    TFaction* f = miPlayer();
    if (!f || GUIHostBusy()) return;
    // The direction comes from the window's own flag, not from the state of the structures: each
    // accepted click reverses the last one, even if sites were switched singly in between.
    FactoriesOn = !FactoriesOn;
    if (FactoriesOn) {
        f->SwitchStructures(true, false, true, false);
        GUIPlaySound("$sndActivateStrucs");
    } else {
        f->SwitchStructures(true, false, false, true);
        GUIPlaySound("$sndDeactivatestrucs");
    }
    if (Settings().inoHasORBComponents == 2) miRefreshWindow(&TOrbComponentManager::GUITopBarUpg);
    UpdateMinistry();
}

// Shared by the four conversion switches, each passing its own flag by reference. The flag flips
// only after all the refusals, so a click during turn resolution or with no valid target leaves it
// as it was.
void TGUIMinistryIndustry::convert(int32_t target, bool& on, const char* sound) {
    TFaction* f = miPlayer();
    const TGameSim* game = GameSim();
    if (!f || !game || !game->EcoModule || GUIHostBusy() || target < 0) return;
    on = !on;
    TIntList sources;
    game->EcoModule->GetConvertibleMerchandises(target, sources);
    for (int32_t i = 0; i < sources.Count(); ++i) {
        const TMerchandise* def = miMerchandise(sources.Items(i));
        // Each source goes to its own maximum when switching on and to 0 when switching off, so a
        // percentage set elsewhere for these goods is overwritten.
        if (def)
            f->SetCurrentConversionPercentage(sources.Items(i), on ? def->MaxConversionPerc : 0);
    }
    GUIPlaySound(on ? sound : "$sndTick");
    UpdateMinistry();
}

void TGUIMinistryIndustry::OnConvertFoodClick() {
    const TMerchandises* mercs = GameDB().Merchandises.get();
    const TMerchandise* food = mercs ? mercs->GetByAttribute("*PreservedFood*") : nullptr;
    // Without preserved food the switch does nothing at all.
    if (food) convert(food->UID, ConvertFoodOn, "$sndConvertFood");
}

void TGUIMinistryIndustry::OnConvertGoldClick() {
    // A mark that was not found and is negative is refused inside convert, as for supplies and
    // ammunition below.
    convert(AssetMercs().MoneyAsset, ConvertGoldOn, "$sndConvertGold");
}

void TGUIMinistryIndustry::OnConvertSupplyClick() {
    convert(AssetMercs().SupplyAsset, ConvertSupplyOn, "$sndConvertSupply");
}

void TGUIMinistryIndustry::OnConvertAmmoClick() {
    convert(AssetMercs().AmmoAsset, ConvertAmmoOn, "$sndConvertAmmo");
}

void TGUIMinistryIndustry::OnProdOptionClick(TOrbDxComponent& sender) {
    TFaction* f = miPlayer();
    if (!f || GUIHostBusy()) return;
    // A click the option row does not accept ends without a sound or a redraw. An accepted one
    // only redraws, so the columns keep the figures of the last UpdateMinistry.
    if (!options_.Click(*f, OptionIndexes, sender.Tag)) return;
    GUIPlaySound("$sndTick");
    UpdateDisplay();
}

void TGUIMinistryIndustry::OnProdOptionLeftClick() {
    --FirstOption;
    UpdateDisplay();
}

void TGUIMinistryIndustry::OnProdOptionRightClick() {
    ++FirstOption;
    UpdateDisplay();
}

// Takes a bar's new position into the game. Transaction percentages are kept in the window and
// copied to the game, tax rates go to the faction. The columns are not recomputed here; the form's
// change event bound in the constructor does that.
void TGUIMinistryIndustry::OnTrackBarChange(TOrbTrackBar& bar, int32_t kind) {
    TFaction* f = miPlayer();
    TGameSim* game = GameSim();
    if (!f || !game) return;
    if (GUIHostBusy()) {
        // Refused: the bar goes back to the value the window last read
        // from the game (asking the faction again could store a default).
        const int32_t kept = kind == bkSell  ? SellPercent
                             : kind == bkBuy ? BuyPercent
                                             : TaxRates[static_cast<size_t>(kind - bkCensus)][0];
        setBar(kind, 0, 0, false, kept);
        return;
    }
    const int32_t v = bar.Position;
    if (kind == bkSell) {
        SellPercent = v;
    } else if (kind == bkBuy) {
        BuyPercent = v;
    } else if (kind >= bkCensus && kind <= bkMaritime) {
        const int32_t tax = kind - bkCensus;
        f->SetTaxLevel(tax, v);
        // Keeps the stored rate equal to the one just applied, so that a later refused move
        // returns the bar here and not to the rate of the last full refresh.
        TaxRates[static_cast<size_t>(tax)][0] = v;
    }
    // Both percentages are copied whichever bar moved; for a tax bar this just repeats the current
    // values.
    game->TransactionSellPercent = SellPercent;
    game->TransactionBuyPercent = BuyPercent;
    GUIPlaySound("$sndTick");
    refreshBalance();
}

// Previews the percentage under the pointer without applying it. Nothing is stored until the bar's
// change event arrives.
void TGUIMinistryIndustry::OnTransactionHover(TOrbTrackBar& bar, int32_t kind) {
    bar.SetHint(miFill(kind == bkSell ? "strIndusMinTransacSell" : "strIndusMinTransacBuy",
                       {std::to_string(bar.HoverPosition)}));
}
