/*
 * Shows the player's national stocks with explanatory hints and turns the bar's buttons into panel
 * toggles. One table drives the indicators: Init marks their widgets' hints raw, and Update walks
 * the same rows to build value, hint and, for rail and river, a colour. Update runs Init itself if
 * that has not happened yet and reads the game and its player faction afresh, so no faction
 * pointer is kept between calls. The numbered goods follow in a second loop driven by the
 * merchandise display numbers. The panel buttons go through the shared game state set and leave
 * the indicators alone.
 */
#include "gui/UGUITopLeft.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

constexpr const char* topLeftForm = "GUITopLeft";

// The indicators in the order the bar fills them.
enum class TTopLeftDetail { History, Transport, ForeignEntry, None };
// One row of the bar. Name completes the widget names, and Detail selects the branch in Update,
// which in turn decides the pointers a row must have: History needs both, Transport needs Asset,
// and the other two use neither.
struct TTopLeftIndicator {
    const char* Name;
    const char* TitleKey;
    TTopLeftDetail Detail;
    // Called on the current game to write the history part of the hint; it may be null where
    // Detail is not History.
    void (TGameSim::*History)(std::string&) const;
    // Points to the field of the asset record, not to its value, so the merchandise index is
    // looked up again at each refresh.
    int32_t TAssetMercs::*Asset;
};
// The Money row, for example, serves btn_Money and lb_Money under the title strMoney. A widget the
// form lacks is passed over, so a row may have just one of the two.
const TTopLeftIndicator topLeftIndicators[] = {
    {"Morale", "strLEDMoraleTitle", TTopLeftDetail::History, &TGameSim::MoraleHistoryText,
     &TAssetMercs::MoraleAsset},
    {"VP", "strLEDVPTitle", TTopLeftDetail::History, &TGameSim::VPHistoryText,
     &TAssetMercs::VPAsset},
    {"Money", "strMoney", TTopLeftDetail::History, &TGameSim::MoneyHistoryText,
     &TAssetMercs::MoneyAsset},
    {"Conscript", "strConscripts", TTopLeftDetail::History, &TGameSim::ConscriptHistoryText,
     &TAssetMercs::ConscriptAsset},
    {"WSU", "strWSUs", TTopLeftDetail::History, &TGameSim::WSUHistoryText, &TAssetMercs::WSUAsset},
    {"Rail", "strRailPts", TTopLeftDetail::Transport, nullptr, &TAssetMercs::RailAsset},
    {"River", "strRiverPts", TTopLeftDetail::Transport, nullptr, &TAssetMercs::TrsptAsset},
    {"FE", "strForeignEntry", TTopLeftDetail::ForeignEntry, nullptr, nullptr},
    {"EP", "strLEDEPTitle", TTopLeftDetail::History, &TGameSim::EPHistoryText,
     &TAssetMercs::EPAsset},
    {"Goods", "strGoods", TTopLeftDetail::History, &TGameSim::GoodsHistoryText,
     &TAssetMercs::MfgAsset},
    {"Ammos", "strLEDAmmosTitle", TTopLeftDetail::None, nullptr, nullptr},
};

// Paired by position with the modes array in Init: if the orders differ, a button gets another
// one's handler and hint.
const char* const topLeftModeButtons[] = {
    "GUITopLeft.btn_act_ToProduction", "GUITopLeft.btn_act_ToDecision",
    "GUITopLeft.btn_act_ToDiplomacy", "GUITopLeft.btn_act_ToLedger"};

std::string topLeftName(const char* prefix, const std::string& what) {
    return std::string("GUITopLeft.") + prefix + what;
}

// The faction's stock of the merchandise carrying an asset marker; 0 when
// no merchandise carries it or the faction holds none.
int32_t topLeftStock(const TFaction& faction, int32_t TAssetMercs::*asset) {
    const int32_t merc = AssetMercs().*asset;
    return merc < 0 ? 0 : faction.GetResources().GetValue(merc);
}

// The foreign entry points read without the getter's write: a refresh of
// the bar must not move a pending gain into the stock.
int32_t topLeftForeignEntry(const TFaction& faction) {
    // A faction of foreign entry kind 1 shows its own points. One whose definition has Kind 2
    // shows those of its strongest enemy, provided that enemy is of foreign entry kind 1. Other
    // factions show 0.
    if (faction.GetForeignEntryKind() == 1) return faction.PeekForeignEntry();
    const TFactionDef* def = faction.GetDefinition();
    const TFaction* enemy = faction.StrongestEnemy;
    if (def && def->Kind == 2 && enemy && enemy->GetForeignEntryKind() == 1)
        return enemy->PeekForeignEntry();
    return 0;
}

// Storage value 1, 2 or 3 of the form as a colour (a "$" key localised
// first).
uint32_t topLeftStorageColour(int32_t which) {
    const TOrbMainForm* form = GUIFind<TOrbMainForm>(topLeftForm, false, TOrbWidgetKind::MainForm);
    // The slot counts from 1 and StorageVal from 0. A missing form or a slot outside 1 to 3 gives
    // colour 0 before the array is read.
    if (!form || which < 1 || which > 3) return 0;
    return ParseColor(Localize(form->StorageVal[which - 1]));
}

// Rail turns to the second colour at level 2, river already at level 1.
int32_t topLeftRailColourSlot(int32_t level) {
    return level <= 1 ? 1 : level == 2 ? 2 : 3;
}
int32_t topLeftRiverColourSlot(int32_t level) {
    // At level 2 river has reached the third colour while rail is still on its second.
    return level <= 0 ? 1 : level == 1 ? 2 : 3;
}

// Turns a supply level into a sentence with one number. Levels 0 to 2 show one, two or three times
// the cost, level 3 what the free pool holds beyond three times the cost: with a cost of 10 and 50
// free, the values are 10, 20, 30 and 20.
std::string topLeftPoolLine(int32_t level, const char* const keys[4], int32_t cost,
                            int32_t freePool) {
    int32_t value = 0;
    switch (level) {
        case 0:
            value = cost;
            break;
        case 1:
            value = 2 * cost;
            break;
        case 2:
            value = 3 * cost;
            break;
        case 3:
            value = freePool - 3 * cost;
            break;
        default:
            // Returns before keys is indexed, as it has entries for levels 0 to 3 alone; the
            // caller then appends nothing.
            return {};
    }
    return ReplaceMarkers(Localize(keys[level]), {std::to_string(value)});
}

// Null without a game or without a player faction, so callers must test the result.
TFaction* topLeftPlayer() {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

}  // namespace

TGUITopLeft::TGUITopLeft() {
    GUIForm(topLeftForm);
}

std::string TGUITopLeft::TooltipColorTag() {
    return ToolTipColorTag();
}

// The breaks on both sides put the separator picture on a row of its own between a hint's title
// and its detail.
std::string TGUITopLeft::GetSeparator() {
    return "\xA7@image=line_separator.png@\xA7";
}

// Joins the rail, river and naval texts in that order. The key tables are indexed by supply level,
// so their entries must stay in order from none to full.
std::string TGUITopLeft::GetTransportPoolsText(TFaction& faction) {
    static const char* const railKeys[4] = {"strRailPoolNone", "strRailPoolFew", "strRailPoolFair",
                                            "strRailPoolFull"};
    static const char* const riverKeys[4] = {"strRiverPoolNone", "strRiverPoolFew",
                                             "strRiverPoolFair", "strRiverPoolFull"};
    std::string text =
        topLeftPoolLine(faction.GetRailSupplyIterations(), railKeys,
                        faction.GetTransportDivisor(true), faction.GetFreeRailPool(false));
    text += topLeftPoolLine(faction.GetRiverSupplyIterations(), riverKeys,
                            faction.GetTransportDivisor(false), faction.GetFreeRiverPool(false));
    // A pool value of 0 has its own text; other values are shown times 20, so 3 reads as 60.
    const int32_t naval = faction.GetNavalPoolValue(-1);
    if (naval == 0)
        text += Localize("strNavalPoolNo");
    else
        text += ReplaceMarkers(Localize("strNavalPoolYes"), {std::to_string(20 * naval)});
    return text;
}

// The handlers capture this, so the window must outlive the buttons' use of them. Calling it again
// replaces the handlers instead of adding to them.
void TGUITopLeft::Init() {
    TGUIWindow::Init();
    Initialised = true;
    TFaction* player = topLeftPlayer();
    if (TOrbGraphicButton* flag = GUIButton("GUITopLeft.btn_Flag", true)) {
        if (player && player->GetCapital(false, false)) {
            flag->OnClick = [this](TOrbDxComponent&) { OnClickFlag(); };
            flag->SetHint(Localize("strGoToCapital"));
        } else {
            // Clears a handler that an earlier Init may have set while there was still a capital.
            flag->OnClick = nullptr;
            flag->SetHint("No capital defined");
        }
        // The picture's name ends in the faction's tag; without a player it is the bare
        // left_banner. One picture serves the normal, hover and pressed looks.
        const std::string banner = "left_banner" + (player ? player->GetTag() : std::string());
        flag->SetDefaultImage(banner);
        flag->SetOverImage(banner);
        flag->SetDownImage(banner);
    }
    const struct {
        const char* HintKey;
        void (TGUITopLeft::*Handler)();
    } modes[] = {{"BuildModeHint", &TGUITopLeft::OnClickToProduction},
                 {"DecisionModeHint", &TGUITopLeft::OnClickToDecision},
                 {"DiplomacyModeHint", &TGUITopLeft::OnClickToDiplomacy},
                 {"LedgerHint", &TGUITopLeft::OnClickToLedger}};
    // One index walks both modes and topLeftModeButtons, so the two arrays need the same length.
    for (size_t i = 0; i < std::size(modes); ++i) {
        TOrbGraphicButton* b = GUIButton(topLeftModeButtons[i], false);
        if (!b) continue;
        // The handler is copied into the lambda because modes is gone once Init returns; a
        // reference to it would dangle at the first click.
        b->OnClick = [this, handler = modes[i].Handler](TOrbDxComponent&) { (this->*handler)(); };
        b->SetHint(Localize(modes[i].HintKey));
    }
    // Set here once: Update replaces the text of these hints but leaves the flag alone.
    for (const TTopLeftIndicator& ind : topLeftIndicators) {
        if (auto* b = GUIFindWidget(topLeftName("btn_", ind.Name), false)) b->RawHint = true;
        if (auto* l = GUIFindWidget(topLeftName("lb_", ind.Name), false)) l->RawHint = true;
    }
    // The row ends at the first number that lacks its button or its label, so a gap in the form
    // cuts off the higher numbers.
    for (int32_t n = 1;; ++n) {
        auto* b = GUIFindWidget(topLeftName("btnResGen", std::to_string(n)), false);
        auto* l = GUIFindWidget(topLeftName("lbResGen", std::to_string(n)), false);
        if (!b || !l) break;
        b->RawHint = l->RawHint = true;
    }
}

void TGUITopLeft::Update(bool recompute) {
    TGUIWindow::Update();
    int step = 0;
    // The base update runs outside the guard, the rest inside it. step marks how far the body got:
    // 10 for the indicators, 20 for the goods.
    GuardedVoid("TGUITopLeft.Update", step, [&] {
        // Wiring comes first so that the raw flags are set before the hints are written.
        if (!Initialised) Init();
        TGameSim* game = GameSim();
        TFaction* player = topLeftPlayer();
        // Without a game or a player the bar keeps its last content.
        if (!game || !player) return;
        // Runs before the values are read, so captions and hints rest on the new balance.
        if (recompute) player->UpdateOverallBalance();
        step = 10;
        const std::string separator = GetSeparator();
        for (const TTopLeftIndicator& ind : topLeftIndicators) {
            std::string detail;
            int32_t value = 0;
            switch (ind.Detail) {
                case TTopLeftDetail::History:
                    (game->*ind.History)(detail);
                    value = topLeftStock(*player, ind.Asset);
                    break;
                case TTopLeftDetail::Transport:
                    detail = ReplaceMarkers(Localize("strTrsPoolsSummary"),
                                            {std::to_string(player->GetFreeRailPool(false)),
                                             std::to_string(player->GetRailCapacity()),
                                             std::to_string(player->GetFreeRiverPool(false)),
                                             std::to_string(player->GetRiverCapacity()),
                                             std::to_string(player->GetNavalPoolValue(-1))});
                    value = topLeftStock(*player, ind.Asset);
                    break;
                case TTopLeftDetail::ForeignEntry:
                    value = topLeftForeignEntry(*player);
                    detail =
                        ReplaceMarkers(Localize("strForeignHelpTooltip"), {std::to_string(value)});
                    break;
                case TTopLeftDetail::None:
                    // This row has no detail text, so its hint ends after the separator, and its
                    // value is the faction's ammunition total instead of one asset's stock.
                    value = player->GetAmmoStockTotal();
                    break;
            }
            const std::string hint =
                TooltipColorTag() + Localize(ind.TitleKey) + separator + detail;
            // Rail and river differ from the other rows: their button hint gets the pool texts
            // added, and their label gets a colour in place of a hint.
            const bool transport = ind.Detail == TTopLeftDetail::Transport;
            if (auto* b = GUIFindWidget(topLeftName("btn_", ind.Name), false))
                b->SetHint(transport ? hint + GetTransportPoolsText(*player) : hint);
            auto* label = GUILabel(topLeftName("lb_", ind.Name), false);
            // The button's hint is already set at this point, so a missing label does not affect
            // it.
            if (!label) continue;
            label->SetCaption(std::to_string(value));
            if (!transport) {
                label->SetHint(hint);
                continue;
            }
            // The transport rows are told apart by their asset pointer; one that is not rail is
            // coloured by the river rule.
            const bool rail = ind.Asset == &TAssetMercs::RailAsset;
            label->FontColor = topLeftStorageColour(
                rail ? topLeftRailColourSlot(player->GetRailSupplyIterations())
                     : topLeftRiverColourSlot(player->GetRiverSupplyIterations()));
        }
        step = 20;
        const TMerchandises* mercs = GameDB().Merchandises.get();
        // n is both the display number of the merchandise and the number in the widget names. The
        // loop ends at the first number lacking merchandise, button or label, so the numbers must
        // run from 1 without gaps. Without the merchandise table it does not start.
        for (int32_t n = 1; mercs; ++n) {
            const TMerchandise* merc = mercs->GetByDisplayID(n);
            auto* b = GUIFindWidget(topLeftName("btnResGen", std::to_string(n)), false);
            auto* l = GUILabel(topLeftName("lbResGen", std::to_string(n)), false);
            if (!merc || !b || !l) break;
            b->SetHint(TooltipColorTag() + merc->Name + separator + merc->Text);
            l->SetCaption(std::to_string(player->GetResource(merc->UID)));
        }
    });
}

void TGUITopLeft::OnClickFlag() {
    if (TGameSim* game = GameSim()) game->CenterOnCapital();
}

void TGUITopLeft::OnClickToProduction() {
    TGameStatesHandler& states = GameStates();
    // Sets the opposite of the current state, so a second click closes the panel again.
    states.SetGUIRecruitPanel(!states.IsGUIRecruitPanel());
    FrontService().PlaySound("$sndTick");
}

void TGUITopLeft::OnClickToDecision() {
    TGameStatesHandler& states = GameStates();
    states.SetGUIDecisionsPanel(!states.IsGUIDecisionsPanel());
    FrontService().PlaySound("$sndTick");
}

void TGUITopLeft::OnClickToDiplomacy() {
    TGameStatesHandler& states = GameStates();
    states.SetGUIDiplomacy(!states.IsGUIDiplomacy());
    FrontService().PlaySound("$sndTick");
}

void TGUITopLeft::OnClickToLedger() {
    TGameStatesHandler& states = GameStates();
    // The decisions and recruitment panels are closed whether the click then opens or closes the
    // forces list.
    states.SetGUIDecisionsPanel(false);
    states.SetGUIRecruitPanel(false);
    states.SetForcesList(!states.IsForcesList());
    FrontService().PlaySound("$sndTick");
}
