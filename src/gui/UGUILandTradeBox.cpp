/*
 * Binds one land trade area to the player's production, offers and requests, and turns clicks into
 * changes of the faction's orders. Open finds the area, collects the production and the other
 * factions' offers, and writes the parts that stay fixed while it is shown. RefreshTransactions
 * then reads the player's own orders, and UpdateRows builds Rows from both sources and fills the
 * visible page, so it must run after the lists are up to date. The click handlers find their
 * merchandise in the button's tag, change the order and redraw. A null TradeArea marks an empty
 * box, and the order handlers then do nothing.
 */
#include "gui/UGUILandTradeBox.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gui/UGUIControls.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbDataSet.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Fills picture slots that have nothing to show, so that a value from an earlier area or page does
// not stay on screen.
constexpr const char* ltbNothing = "NothingBitmap.bmp";
constexpr const char* ltbWhite = "255|255|255|255";
// A purchase at the raised price.
constexpr const char* ltbLightRed = "255|128|128|196";
// The number of turns given to an order that stays. The rows draw any count other than 1 as
// permanent.
constexpr int32_t ltbPermanent = 9999;

// Controls are numbered from 1, so "btnLeft" and 3 give "GUILandTradeBox.btnLeft3", the control of
// the row with data-set offset 2.
std::string ltbWidget(const char* control, int32_t n) {
    return std::string("GUILandTradeBox.") + control + std::to_string(n);
}

// Null while the game database has no merchandise list, so callers test the result before use.
const TMerchandise* ltbMerchandise(int32_t index) {
    const TMerchandises* list = GameDB().Merchandises.get();
    return list ? list->At(index) : nullptr;
}

// The same picture for the four looks of a button, and its tint.
std::string ltbLooks(const std::string& picture, const std::string& colour) {
    return picture + ";" + picture + ";" + picture + ";" + picture + ";" + colour;
}

// The kind is tested before the cast, because only a graphic button has a ButtonTag. Any other
// sender yields -1.
int32_t ltbTag(TOrbDxComponent& sender) {
    return sender.Kind() == TOrbWidgetKind::GraphicButton
               ? static_cast<TOrbGraphicButton&>(sender).ButtonTag
               : -1;
}

// Takes the window as a pointer to a registry member, so one function serves every window and
// skips one that is not created.
void ltbRefresh(std::unique_ptr<TGUIWindow> TOrbComponentManager::*field) {
    if (TOrbComponentManager* reg = OrbComponents(); reg && reg->*field) (reg->*field)->Update();
}

}  // namespace

// The arrows and paging buttons are wired once here. UpdateRows later clears and sets the arrows'
// handlers again for each filled row, depending on whether the player may deal in it.
TGUILandTradeBox::TGUILandTradeBox() {
    for (int32_t n = 1; n <= PageRows; ++n) {
        if (TOrbGraphicButton* b = GUIButton(ltbWidget("btnLeft", n), false))
            b->OnClick = [this](TOrbDxComponent& s) { OnLessClick(s); };
        if (TOrbGraphicButton* b = GUIButton(ltbWidget("btnRight", n), false))
            b->OnClick = [this](TOrbDxComponent& s) { OnMoreClick(s); };
    }
    if (TOrbGraphicButton* b = GUIButton("GUILandTradeBox.btnTradeDown", false))
        b->OnClick = [this](TOrbDxComponent&) { PageDown(); };
    if (TOrbGraphicButton* b = GUIButton("GUILandTradeBox.btnTradeUp", false))
        b->OnClick = [this](TOrbDxComponent&) { PageUp(); };
}

TFaction* TGUILandTradeBox::player() const {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

// Only the last dot counts as the start of the extension: "Transaction_Permanent.png" becomes
// "Transaction_Permanent_grey.png", and a name without a dot just gets the suffix.
std::string TGUILandTradeBox::GreyImage(const std::string& name, bool accessible) {
    if (accessible) return name;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name + "_grey";
    return name.substr(0, dot) + "_grey" + name.substr(dot);
}

// The result carries the sign of the change, so callers pass it on without negating it. Ctrl alone
// gives 100 or -100, while both keys give 500 for more but -10000 for less.
int32_t TGUILandTradeBox::ClickStep(uint8_t shiftState, bool more) {
    const bool shift = shiftState & 1, ctrl = shiftState & 4;
    int32_t step = 1;
    if (shift && ctrl)
        step = more ? 500 : 10000;
    else if (ctrl)
        step = 100;
    else if (shift)
        step = 10;
    return more ? step : -step;
}

// Answers from OwnOffers as the last RefreshTransactions left it, so a changed order shows here
// only after that call.
int32_t TGUILandTradeBox::GetOfferedQty(int32_t merchandise) const {
    return TFaction::GetAmountInList(OwnOffers, AreaUID, merchandise);
}

int32_t TGUILandTradeBox::GetRequestedQty(int32_t merchandise) const {
    return TFaction::GetAmountInList(OwnRequests, AreaUID, merchandise);
}

void TGUILandTradeBox::Init() {
    TGUIWindow::Init();
    const TGameSim* game = GameSim();
    const TRegionCmn* selected = game ? game->GetSelRegion() : nullptr;
    // With no game or no selected region, -1 stands for the region.
    Open(selected ? selected->UID : -1);
}

void TGUILandTradeBox::Update() {
    TGUIWindow::Update();
    // An empty box has no area whose orders could be read again.
    if (!TradeArea) return;
    RefreshTransactions();
    UpdateRows();
}

void TGUILandTradeBox::Open(int32_t region) {
    TGameSim* game = GameSim();
    TFaction* f = player();
    Form = GUIForm("GUILandTradeBox");
    if (Form) {
        Form->ScrollVisibleRows = PageRows;
        Form->OnScrollUp = [this](TOrbDxComponent&) { PageUp(); };
        Form->OnScrollDown = [this](TOrbDxComponent&) { PageDown(); };
        // A newly opened area starts at its first row, wherever the previous one was scrolled to.
        Form->SetScrollPos(0);
    }
    TradeArea = game && game->EcoModule ? game->EcoModule->GetTradeAreaOfRegion(region) : nullptr;
    Area = TradeArea ? TradeArea->Area : nullptr;
    AreaUID = TradeArea ? TradeArea->AreaUID : -1;
    // Rows holds pointers into the production list and OthersOffers, so it is emptied before
    // either of them is refilled.
    Rows.clear();
    OthersOffers.Clear();
    OwnOffers.Clear();
    OwnRequests.Clear();
    if (!TradeArea || !f) {
        // Without a player faction the area is dropped too. The other methods test TradeArea, so
        // this one reset keeps them from working on a half-filled box.
        TradeArea = nullptr;
        return;
    }
    // UpdateRows lists the goods for sale from this production, so it has to be collected before
    // the table is filled.
    f->CollectProduction(f->Production, AreaUID, true, true);
    if (f->IsCapitalTradeArea(AreaUID)) f->PutStocksOnMarket(false);
    // These offers are gathered at opening only. A later Update reads the player's orders again
    // but keeps this list.
    game->EcoModule->GetOtherSellProposals(OthersOffers, AreaUID, f, true);

    std::vector<TFaction*> traders;
    TradeArea->GetShipOwners(traders, true);
    TradeArea->GetMemberFactions(traders, false);
    // Decides whether the player may buy here. Goods of the player's own can be put up for sale
    // regardless of it.
    Accessible = TradeArea->IsAccessibleBy(*f);
    RefreshTransactions();

    TOrbDataSet& data = DataSet();
    data.Set(SlotName, TradeArea->Name);
    const int32_t jumps = TradeArea->MTBRegions.Count();
    const int32_t style = f->GetFacStyle();
    for (int32_t j = 3; j >= 1; --j) {
        const size_t i = static_cast<size_t>(j - 1);
        TOrbGraphicButton* b = GUIButton(ltbWidget("btnJump", j), false);
        if (b) {
            // The button may still hold the region of the area shown before, so tag and handler
            // are cleared first and set again only for an existing jump.
            b->ButtonTag = -1;
            b->OnClick = nullptr;
        }
        // Jump j uses list entry j - 1. With one region in the list, jumps 3 and 2 get no
        // definition and the "no jump" picture, and jump 1 shows entry 0.
        const TRegionDef* def =
            jumps >= j ? RegionDefs().At(TradeArea->MTBRegions.Items(j - 1)) : nullptr;
        if (!def) {
            data.Set(SlotJumpName[i], "$strGUILTB_NoJump");
            data.Set(SlotJumpImage[i],
                     style == 1 ? "Trade_NoJump4_OFF.png" : "Trade_NoJump3_OFF.png");
            continue;
        }
        data.Set(SlotJumpName[i], def->Name);
        data.Set(SlotJumpImage[i],
                 style == 1
                     ? "Trade_JumpIcon1_OFF.png;Trade_JumpIcon1_ON.png;Trade_JumpIcon1_HL.png"
                     : "Trade_JumpIcon2_OFF.png;Trade_JumpIcon2_ON.png;Trade_JumpIcon2_HL.png");
        if (b) {
            b->ButtonTag = TradeArea->MTBRegions.Items(j - 1);
            b->OnClick = [this](TOrbDxComponent& s) { OnJumpClick(s); };
        }
    }
    // This text stands for every state outside 1 to 4.
    const char* link = "strTradeLinkNoExport";
    switch (f->GetTradeAreaState(AreaUID)) {
        case 1:
            link = "strTradeLinkIsolated";
            break;
        case 2:
            link = "strTradeLinkSea";
            break;
        case 3:
            link = "strTradeLinkLand";
            break;
        case 4:
            link = "strTradeLinkLandAndSea";
            break;
        default:
            break;
    }
    data.Set(SlotLink, Localize(link));
    // At most MaxBanners traders are shown. With 4 traders, slots 0 to 3 get banners and 4 to 9
    // the empty picture.
    const int32_t banners = std::min(static_cast<int32_t>(traders.size()), MaxBanners);
    for (int32_t i = 0; i < MaxBanners; ++i)
        data.Set(SlotBanner + i, i < banners
                                     ? traders[static_cast<size_t>(i)]->GetBottomLeftBannerImage()
                                     : std::string(ltbNothing));
    UpdateRows();
}

void TGUILandTradeBox::RefreshTransactions() {
    TFaction* f = player();
    if (!f || !TradeArea) return;
    // Both lists and the sale availability are renewed together, because a row shows the quantity
    // ordered next to what is still available.
    f->GetSellProposals(OwnOffers, AreaUID, true, true);
    f->GetBuyRequestsOfArea(OwnRequests, AreaUID, true);
    f->CalcSaleAvailability(AreaUID, true);
}

void TGUILandTradeBox::UpdateRows() {
    TFaction* f = player();
    if (!f || !TradeArea) return;
    Rows.clear();
    for (int32_t i = 0; i < f->Production.Count(); ++i) {
        const TEcoResourceInfos* e = f->Production.Get(i);
        const TMerchandise* m = ltbMerchandise(e->Merchandise);
        // The production list can hold entries of other areas and goods that cannot be traded, and
        // both are left out of the table.
        if (e->AreaUID == AreaUID && m && m->CanTrade) Rows.push_back(e);
    }
    // The offers follow the player's goods and are not tested for a known merchandise, which is
    // why the lookup below is checked for null again.
    for (int32_t i = 0; i < OthersOffers.Count(); ++i) Rows.push_back(OthersOffers.Get(i));

    TOrbDataSet& data = DataSet();
    const int32_t count = static_cast<int32_t>(Rows.size());
    // The list may have become shorter since the last scroll, so the position is held within it.
    // With 30 rows and position 24, the paging text reads "25-30/30".
    const int32_t p = Form ? std::clamp(Form->ScrollPos, 0, std::max(0, count)) : 0;
    data.Set(SlotPaging, Localize("strDisplayingMerchandise") + ": " + std::to_string(p + 1) + "-" +
                             std::to_string(std::min(count, p + PageRows)) + "/" +
                             std::to_string(count));
    if (Form) Form->ScrollRowCount = count;

    int32_t k = 0;
    for (; k < PageRows && p + k < count; ++k) {
        const TEcoResourceInfos* e = Rows[static_cast<size_t>(p + k)];
        const int32_t merc = e->Merchandise, n = k + 1;
        // The row's faction decides its side: the player's own goods are matched with a sell
        // proposal, all others with a buy request. The order is null while none exists.
        const bool own = e->Faction == f;
        const TEcoResourceInfos* t =
            own ? f->FindSellProposal(AreaUID, merc) : f->FindBuyRequest(AreaUID, merc);
        const TMerchandise* m = ltbMerchandise(merc);
        data.Set(SlotRowBanner + k,
                 e->Faction ? e->Faction->GetBottomLeftBannerImage() : std::string(ltbNothing));
        TOrbGraphicButton* duration = GUIButton(ltbWidget("imgBuySell", n), false);
        if (duration) {
            duration->ButtonTag = merc;
            // Cleared first, so that a row without an order has no duration to click.
            duration->OnClick = nullptr;
        }
        if (!t) {
            data.Set(SlotDuration + k, ltbNothing);
        } else {
            const std::string picture =
                t->TurnsLeft == 1 ? "Transaction_Duration1.png" : "Transaction_Permanent.png";
            // An own sale keeps its normal picture even where the area is not accessible. A
            // purchase turns grey there and gets no handler below.
            data.Set(SlotDuration + k,
                     ltbLooks(own ? picture : GreyImage(picture, Accessible), ltbWhite));
            if (duration && own)
                duration->OnClick = [this](TOrbDxComponent& s) { OnSellDurationClick(s); };
            else if (duration && Accessible)
                duration->OnClick = [this](TOrbDxComponent& s) { OnBuyDurationClick(s); };
        }
        TOrbGraphicButton* less = GUIButton(ltbWidget("btnLeft", n), false);
        TOrbGraphicButton* more = GUIButton(ltbWidget("btnRight", n), false);
        const int32_t mine = own ? GetOfferedQty(merc) : GetRequestedQty(merc);
        data.Set(SlotMarker + k, mine > 0 ? "Trade_Box_TransacON.png" : "Trade_Box_TransacOFF.png");
        // Own goods show what the current sell orders leave over, the others' goods the full
        // amount of the offer.
        data.Set(SlotAvailable + k,
                 std::to_string(own ? TFaction::GetAmountInList(f->SaleAvailability, AreaUID, merc)
                                    : e->Amount));
        data.Set(SlotQuantity + k, std::to_string(mine));
        // Selling is always possible for own goods, while buying needs access to the area.
        const bool canDeal = own || Accessible;
        if (less)
            less->SetHint(own ? "$strGUILTB_KeepMore"
                              : (Accessible ? "$strGUILTB_BuyLess" : "$strGUILTB_CantBuy"));
        if (more)
            more->SetHint(own ? "$strGUILTB_SellMore"
                              : (Accessible ? "$strGUILTB_BuyMore" : "$strGUILTB_CantBuy"));
        std::string price = std::to_string(e->GetValue()) + " \xA3";
        std::string colour = ltbWhite;
        // The price itself stays the base value and the surcharge is only appended as text. The
        // tint marks the same purchase on the picture.
        if (t && t->PercentFlag) {
            price += " + 25%";
            colour = ltbLightRed;
        }
        data.Set(SlotPrice + k, price);
        data.Set(
            SlotMerc + k,
            ltbLooks(GreyImage(m ? m->ImageMedium : std::string(ltbNothing), Accessible), colour));
        if (TOrbGraphicButton* img = GUIButton(ltbWidget("imgMerc", n), false)) {
            const std::string name = m ? m->Name : std::string();
            // The picture can be clicked only on a purchase in an accessible area, where it
            // switches the raised price.
            img->OnClick = nullptr;
            img->SetHint(Accessible ? name : "$strGUILTB_CantBuy");
            if (!own && Accessible) {
                img->SetHint(name + "\xA7" + Localize("strGUILTB_SetToHighPrice"));
                img->ButtonTag = merc;
                img->OnClick = [this](TOrbDxComponent& s) { OnHighPriceClick(s); };
            }
        }
        for (TOrbGraphicButton* b : {less, more}) {
            if (!b) continue;
            // The sign tells the arrow handlers the side: merchandise 7 is tagged 7 on a row for
            // sale and -7 on a row to buy.
            b->ButtonTag = own ? merc : -merc;
            // A shorter page may have hidden these arrows, so a filled row shows them again.
            b->Show();
            b->OnClick = nullptr;
        }
        if (canDeal && less) less->OnClick = [this](TOrbDxComponent& s) { OnLessClick(s); };
        if (canDeal && more) more->OnClick = [this](TOrbDxComponent& s) { OnMoreClick(s); };
    }
    // Rows past the end of the list are blanked and lose their arrows, or the previous page would
    // show through.
    for (; k < PageRows; ++k) {
        for (int32_t slot : {SlotMarker, SlotRowBanner, SlotDuration, SlotMerc})
            data.Set(slot + k, ltbNothing);
        for (int32_t slot : {SlotAvailable, SlotQuantity, SlotPrice}) data.Set(slot + k, "");
        for (const char* control : {"btnLeft", "btnRight"})
            if (TOrbGraphicButton* b = GUIButton(ltbWidget(control, k + 1), false)) b->Hide();
    }

    // These windows show figures that depend on the orders, so the one in its active state is
    // updated along with the table.
    const TGameStatesHandler& states = GameStates();
    if (states.IsAssetsBalance()) ltbRefresh(&TOrbComponentManager::GUIAssetsBalance);
    if (states.IsMinistryIndus()) ltbRefresh(&TOrbComponentManager::GUIMinistryIndustry);
}

void TGUILandTradeBox::afterQuantityChange() {
    GUIPlaySound("$sndTick");
    // The orders are read before the rows are filled, since the rows take their quantities from
    // these lists.
    RefreshTransactions();
    UpdateRows();
}

void TGUILandTradeBox::OnLessClick(TOrbDxComponent& sender) {
    TFaction* f = player();
    const TGameSim* game = GameSim();
    if (!f || !TradeArea || !game || GUIHostBusy()) return;
    // The sign of the tag picks the sale or the purchase below, and its absolute value is the
    // merchandise.
    const int32_t tag = ltbTag(sender), m = std::abs(tag);
    const int32_t step = ClickStep(game->ShiftState, false);
    if (tag >= 0)
        f->ChangeResourceSold(AreaUID, m, step, -1, true);
    else
        f->ChangeResourceBought(AreaUID, m, step, -1, false);
    afterQuantityChange();
}

void TGUILandTradeBox::OnMoreClick(TOrbDxComponent& sender) {
    TFaction* f = player();
    const TGameSim* game = GameSim();
    if (!f || !TradeArea || !game || GUIHostBusy()) return;
    const int32_t tag = ltbTag(sender), m = std::abs(tag);
    int32_t step = ClickStep(game->ShiftState, true);
    if (tag >= 0) {
        // The step is cut to the part of the production not yet offered: with 130 produced and 100
        // offered, a Ctrl click adds 30 instead of 100.
        for (int32_t i = 0; i < f->Production.Count(); ++i)
            if (const TEcoResourceInfos* e = f->Production.Get(i);
                e->Merchandise == m && e->AreaUID == AreaUID)
                step = std::min(step, SaturatingAdd(e->Amount, -GetOfferedQty(m)));
        // Nothing left to sell: "more" never lowers an offer.
        if (step > 0) f->ChangeResourceSold(AreaUID, m, step, -1, true);
    } else {
        // Several factions may offer the same merchandise, so their amounts are summed, in 64 bits
        // so that large offers cannot overflow.
        int64_t offered = 0;
        for (int32_t i = 0; i < OthersOffers.Count(); ++i)
            if (const TEcoResourceInfos* e = OthersOffers.Get(i); e->Merchandise == m)
                offered += e->Amount;
        // The result is never above the click's step, so it fits 32 bits again. With 60 on offer
        // and 55 requested, a Shift click adds 5. At zero or below, the request stays as it is.
        step = static_cast<int32_t>(std::min<int64_t>(step, offered - GetRequestedQty(m)));
        if (step > 0) f->ChangeResourceBought(AreaUID, m, step, -1, false);
    }
    afterQuantityChange();
    // The balance's cached needs and surplus are stale now.
    if (TOrbComponentManager* reg = OrbComponents(); reg && reg->GUIAssetsBalance)
        reg->GUIAssetsBalance->UnInit();
}

void TGUILandTradeBox::OnHighPriceClick(TOrbDxComponent& sender) {
    TFaction* f = player();
    // Sales and purchases are orders for the coming turn.
    if (!f || !TradeArea || GUIHostBusy()) return;
    // The flag is switched in the faction's own request. No quantity changes, so the rows are
    // redrawn without reading the orders again, and without a request nothing is switched.
    if (TEcoResourceInfos* r = f->FindBuyRequest(AreaUID, ltbTag(sender)))
        r->PercentFlag = !r->PercentFlag;
    UpdateRows();
    GUIPlaySound("$sndTick");
}

namespace {

// Any duration other than 1 turn becomes 1, and 1 becomes permanent. A null order is ignored, so
// the callers pass on the result of their search untested.
void ltbToggleDuration(TEcoResourceInfos* order) {
    if (order) order->SetTurnsLeft(order->TurnsLeft == 1 ? ltbPermanent : 1);
}

}  // namespace

void TGUILandTradeBox::OnBuyDurationClick(TOrbDxComponent& sender) {
    TFaction* f = player();
    if (!f || !TradeArea || GUIHostBusy()) return;
    ltbToggleDuration(f->FindBuyRequest(AreaUID, ltbTag(sender)));
    UpdateRows();
}

void TGUILandTradeBox::OnSellDurationClick(TOrbDxComponent& sender) {
    TFaction* f = player();
    if (!f || !TradeArea || GUIHostBusy()) return;
    ltbToggleDuration(f->FindSellProposal(AreaUID, ltbTag(sender)));
    UpdateRows();
}

void TGUILandTradeBox::PageUp() {
    if (!Form) return;
    // A step of 4 on a page of 12 keeps 8 rows in view. From position 2 it stops at 0.
    Form->SetScrollPos(std::max(0, Form->ScrollPos - PageStep));
    UpdateRows();
}

void TGUILandTradeBox::PageDown() {
    if (!Form) return;
    const int32_t count = static_cast<int32_t>(Rows.size());
    // The limit is rounded down to a multiple of the step: 30 rows allow position 28 at most.
    Form->SetScrollPos(std::min(Form->ScrollPos + PageStep, count / PageStep * PageStep));
    UpdateRows();
}

void TGUILandTradeBox::OnJumpClick(TOrbDxComponent& sender) {
    const int32_t region = ltbTag(sender);
    TGameSim* game = GameSim();
    const TRegionDef* def = RegionDefs().At(region);
    // A tag of -1 marks a button without a jump.
    if (region == -1 || !game || !def) return;
    game->MapCenterTarget[0] = def->XC;
    game->MapCenterTarget[1] = def->YC;
    GUIPlaySound("$sndToHarbor");
}
