/*
 * Shows the crisis behind the selected message and lets the player compose his agenda for it. Show
 * calls Reload once per opening; Reload checks the crisis and fills two lists of card UIDs, and
 * Show draws the agenda row and the slots from them. Clicks on a card, a slot or a strategy change
 * only the list of chosen cards and call Show again, so the widgets follow the lists. The player's
 * faction receives the agenda only through Validate. The card pictures, card hints, faction lookup
 * and failure log defined here also serve the crisis report.
 */
#include "gui/UGUICrisisPlan.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameEvent.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/ULocalize.h"
#include "foundation/UPresentationRandom.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gui/UGUIControls.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* cpForm = "GUICrisisPlan";

std::string cpName(const std::string& control) {
    return std::string(cpForm) + "." + control;
}

// The UID is also the index in the definitions, so it is range-checked before At. The -1 of an
// empty move gives nil, as does a list that does not exist.
const TDiplomacyDef* cpCard(int32_t uid) {
    const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
    return defs && uid >= 0 && uid < defs->Count() ? defs->At(uid) : nullptr;
}

bool cpHolds(const std::vector<int32_t>& list, int32_t uid) {
    return std::find(list.begin(), list.end(), uid) != list.end();
}

void cpCaption(const std::string& control, const std::string& text) {
    if (TOrbLabel* l = GUILabel(cpName(control))) l->SetCaption(text);
}

void cpHint(const std::string& control, const char* key) {
    if (TOrbImage* i = GUIImage(cpName(control))) i->SetHint(Localize(key));
}

// An agenda place or slot with no card: blank, and no longer clickable.
void cpBlank(TOrbDxComponent& w) {
    // The kind is tested first because static_cast checks nothing itself. A widget of another kind
    // keeps its picture but still loses its click, tag and hint.
    if (w.Kind() == TOrbWidgetKind::GraphicButton)
        static_cast<TOrbGraphicButton&>(w).SetAllImages("blank");
    else if (w.Kind() == TOrbWidgetKind::Image)
        static_cast<TOrbImage&>(w).SetImage("blank");
    w.OnClick = nullptr;
    // -1 is no card's UID: cpCard answers nil for it, so no card is left tied to the widget.
    w.Tag = -1;
    w.SetHint("");
}

}  // namespace

// Gives the base name only; the caller appends the look, so type 4 at rest becomes
// "CrisisCard_Pugnax_OFF". Type 0 and values outside 1 to 5 share the default picture.
std::string CrisisCardImage(const TDiplomacyDef& card) {
    switch (card.CrisisType) {
        case 1:
            return "CrisisCard_Defensiva";
        case 2:
            return "CrisisCard_CausaJuste";
        case 3:
            return "CrisisCard_Superantia";
        case 4:
            return "CrisisCard_Pugnax";
        case 5:
            return "CrisisCard_Sceleratus";
        default:
            return "CrisisCard_Procrastino";
    }
}

std::string CrisisCardHint(const TDiplomacyDef& card) {
    // The byte 0xA7 separates the three parts of the hint, in this order.
    return card.Name + "\xA7" + card.Text + "\xA7" + card.GetCrisisMoveText();
}

// A negative UID is answered before the lookup: the windows hold -1 while no crisis is loaded, and
// their Initiator and Target then come out nil.
TFaction* CrisisFaction(int32_t uid) {
    const TGameSim* game = GameSim();
    return game && game->Factions && uid >= 0 ? game->Factions->GetFactionByUID(uid, false)
                                              : nullptr;
}

// The constant false lets a loader log and leave in one statement, "return fail(...)". The
// window's tag comes first in the line, then the values in their order.
bool CrisisLoadFailed(const char* where, const TLogValues& values) {
    TLogValues line{where};
    line.insert(line.end(), values.begin(), values.end());
    AddToLog(line, lsError, loPadFirst, MainChannel);
    return false;
}

void TGUICrisisPlan::Update() {
    // The state set clears Shown on entry: the crisis is read again.
    if (!Shown) Initialised = false;
    // Comes after the test of Shown, so that the test sees the value the state set left there.
    TGUIWindow::Update();
    Show();
}

void TGUICrisisPlan::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    // The next Show then loads the crisis again, even if it is called without passing through
    // Update.
    Initialised = false;
}

TFaction* TGUICrisisPlan::Initiator() const {
    return CrisisFaction(InitiatorUID);
}

TFaction* TGUICrisisPlan::Target() const {
    return CrisisFaction(TargetUID);
}

// Finds the crisis through the initiator alone, with the same query Reload uses. With InitiatorUID
// at -1 the result is nil, so callers must test it.
TDiploObject* TGUICrisisPlan::Crisis() const {
    const TGameSim* game = GameSim();
    const TFaction* initiator = Initiator();
    return game && game->Diplomacy && initiator ? game->Diplomacy->GetActiveCrisis(initiator)
                                                : nullptr;
}

void TGUICrisisPlan::setButtonsEnabled(bool on) {
    auto set = [on](TOrbGraphicButton* b) {
        if (!b) return;
        if (on)
            b->Enable();
        else
            b->Disable();
    };
    set(GUIButton(cpName("btValidate")));
    for (int32_t i = 1; i <= StrategyButtons; ++i)
        set(GUIButton(cpName("btnStrat" + std::to_string(i))));
}

// Red marks a card added or removed by hand since the last load or Validate; black returns after
// either.
void TGUICrisisPlan::markChanged(bool changed) {
    if (TOrbGraphicButton* b = GUIButton(cpName("btValidate")))
        b->SetFontColor(changed ? ClrRed : ClrBlack);
}

// Works in two stages: first everything is emptied and the crisis checked, each failed check
// leaving through fail; only then are the parties stored, the texts set and the buttons enabled. A
// new check belongs before the parties are stored, or a failed load would leave half a crisis
// behind.
bool TGUICrisisPlan::Reload() {
    const char* where = "TGUICrisisPlan.Update";
    cpCaption("lbTitle", Localize("strGUICrP_Title"));
    // Whatever stops the load leaves nothing to play or validate.
    AvailableCards.clear();
    ChosenCards.clear();
    // With both UIDs at -1, Initiator() and Crisis() are nil, and the strategy and Validate
    // handlers return without doing anything.
    InitiatorUID = TargetUID = -1;
    IsMainParty = false;
    setButtonsEnabled(false);
    auto fail = [where](const TLogValues& values) { return CrisisLoadFailed(where, values); };

    TGameSim* game = GameSim();
    TFaction* player = game ? game->PlayerFaction : nullptr;
    const std::shared_ptr<const TGameEvent> event = game ? game->SelMessage : nullptr;
    // No event counts as kind -1, which the range test below refuses and logs like a wrong type.
    const int32_t kind = event ? event->Kind : -1;
    if (!player || kind < 220 || kind > 222) return fail({"Wrong event type, found type", kind});
    // For kind 220 the initiator is the player himself; for 221 and 222 it is the faction the
    // event names.
    TFaction* initiator =
        kind == 220 ? player
                    : (game->Factions ? game->Factions->GetFactionByUID(event->FactionUID, false)
                                      : nullptr);
    TDiploObject* crisis =
        initiator && game->Diplomacy ? game->Diplomacy->GetActiveCrisis(initiator) : nullptr;
    if (!crisis)
        return fail({"No in effect crisis found for Initiator",
                     initiator ? initiator->GetName() : std::string()});
    TFaction* sender = crisis->GetSender();
    TFaction* target = crisis->GetReceiver();
    // Sender and receiver are the main parties. The flag decides the number of slots, six or two,
    // and is passed on when moves are listed or proposed.
    const bool main = sender == player || target == player;
    if (!main && !crisis->IsThirdParty(player))
        return fail({"We are not part of the crisis involving",
                     sender ? sender->GetName() : std::string(),
                     target ? target->GetName() : std::string()});
    // For stake kind 0 the stake is a region's index, so -1 means there is no region to name in
    // the title.
    if (crisis->StakeKind == 0 && crisis->Stake == -1)
        return fail({"This Crisis has no declared stake.", crisis->Stake});
    if (crisis->CrisisItem != 0) return fail({"The retrieved Crisis item is not the main one."});

    InitiatorUID = initiator->GetUID();
    TargetUID = target ? target->GetUID() : -1;
    IsMainParty = main;
    const std::string initiatorName = initiator->GetName();
    const std::string targetName = target ? target->GetName() : std::string();
    // A region stake fills three markers, the region's name in the middle. Other kinds have one
    // text per stake and two markers: stake 3 reads "strGUI_CrisisPlan_Title3".
    if (crisis->StakeKind == 0) {
        const TRegionDef* region = RegionDefs().At(crisis->Stake);
        cpCaption("lbStake", ReplaceMarkers(Localize("strGUI_CrisisPlan_Title"),
                                            {initiatorName, region ? region->Name : std::string(),
                                             targetName}));
    } else {
        cpCaption("lbStake", ReplaceMarkers(Localize("strGUI_CrisisPlan_Title" +
                                                     std::to_string(crisis->Stake)),
                                            {initiatorName, targetName}));
    }
    int32_t stash = 0, intensity = 0, justCause = 0, dominance = 0;
    // The four results come back by reference and share one type, so a swapped pair would compile
    // and show under the wrong labels.
    crisis->GetCrisisNumbers(stash, intensity, justCause, dominance);
    cpCaption("lbPrestigeStash", std::to_string(stash));
    cpCaption("lbJustCause", std::to_string(justCause));
    cpCaption("lbIntensity", std::to_string(intensity));
    cpCaption("lbStartDominance", std::to_string(dominance));
    cpHint("imgPrestigeStash", "strGUI_CrisisPlan_PrestigeStashHint");
    cpHint("imgJustCause", "strGUI_CrisisPlan_JCHint");
    cpHint("imgIntensity", "strGUI_CrisisPlan_CIHint");
    cpHint("imgStartDominance", "strGUI_CrisisPlan_DominanceHint");

    if (TOrbGraphicButton* b = GUIButton(cpName("btValidate"))) {
        b->SetCaption(Localize("strGUI_CrisisPlan_Validate"));
        b->OnClick = [this](TOrbDxComponent&) { OnValidateClick(); };
        b->SetHint(Localize("strGUI_CrisisPlan_ValidateHint"));
    }
    markChanged(false);
    for (int32_t i = 1; i <= StrategyButtons; ++i)
        if (TOrbGraphicButton* b = GUIButton(cpName("btnStrat" + std::to_string(i)))) {
            b->SetHint(Localize("strGUI_CrisisPlan_Strategy" + std::to_string(i)));
            b->OnClick = [this](TOrbDxComponent& w) { OnStrategyClick(w); };
            // The controls and hints count from 1, the strategy handed to PlanCrisisStrategy from
            // 0: "btnStrat3" carries 2.
            b->Tag = i - 1;
        }
    setButtonsEnabled(true);

    std::vector<const TDiplomacyDef*> cards;
    // Needs IsMainParty, set above. Only the UIDs are kept, and cpCard finds the definition again
    // at each use.
    player->GetCrisisMoves(cards, *crisis, IsMainParty);
    for (const TDiplomacyDef* d : cards) AvailableCards.push_back(d->UID);
    // Brings back a plan already stored for this crisis's sender. Empty moves are skipped, so gaps
    // close: moves at 1 and 3 appear in slots 1 and 2.
    if (const TDiploObject* plan = sender ? player->FindCrisisPlanItem(sender) : nullptr)
        for (int32_t n = 1; n <= MainPartySlots; ++n)
            if (const TDiplomacyDef* d = plan->GetPlannedMove(n)) ChosenCards.push_back(d->UID);
    return true;
}

void TGUICrisisPlan::Show() {
    if (!Initialised) {
        // The result is not needed: a stopped load leaves both lists empty and the loops below
        // blank the widgets. Initialised is set either way, so a failure is logged once per
        // opening and not at each redraw.
        Reload();
        Initialised = true;
    }
    // Counts places, not cards, so the row closes up: with 4, 7 and 9 available and 7 chosen, card
    // 4 takes place 1 and card 9 place 2.
    int32_t a = 1;
    for (int32_t uid : AvailableCards) {
        if (cpHolds(ChosenCards, uid)) continue;
        const TDiplomacyDef* card = cpCard(uid);
        if (!card) continue;
        TOrbImage* place = GUIImage(cpName("imgAgenda" + std::to_string(a)), false);
        if (!place) break;
        place->SetImage(CrisisCardImage(*card) + "_OFF");
        place->OnClick = [this](TOrbDxComponent& w) { OnAgendaClick(w); };
        // The click handler reads the card from the tag, so picture and tag must be set together.
        place->Tag = uid;
        place->SetHint(CrisisCardHint(*card));
        ++a;
    }
    // Carries on from the first free place. Without it, a card moved to a slot would shorten the
    // row and leave the last picture showing twice.
    for (; a <= AgendaPlaces; ++a) {
        TOrbImage* place = GUIImage(cpName("imgAgenda" + std::to_string(a)), false);
        if (!place) break;
        cpBlank(*place);
    }
    int32_t c = 1;
    for (int32_t uid : ChosenCards) {
        const TDiplomacyDef* card = cpCard(uid);
        TOrbGraphicButton* slot = GUIButton(cpName("btnSlot" + std::to_string(c)), false);
        if (!slot || !card) break;
        const std::string base = CrisisCardImage(*card);
        // The order is normal, over, down, disabled: highlighted under the mouse and when pressed,
        // at rest otherwise.
        GUISetLooks(*slot, base + "_OFF", base + "_HL", base + "_HL", base + "_OFF");
        slot->OnClick = [this](TOrbDxComponent& w) { OnSlotClick(w); };
        slot->Tag = uid;
        slot->SetHint(CrisisCardHint(*card));
        ++c;
    }
    // Runs to six for a third party too, so the slots past his two stay blank.
    for (; c <= MainPartySlots; ++c) {
        TOrbGraphicButton* slot = GUIButton(cpName("btnSlot" + std::to_string(c)), false);
        if (!slot) break;
        cpBlank(*slot);
    }
}

void TGUICrisisPlan::OnAgendaClick(TOrbDxComponent& sender) {
    // Full slots refuse the click without a sound: a third party stops at two cards, a main party
    // at six.
    if (static_cast<int32_t>(ChosenCards.size()) >= slotCount()) return;
    const int32_t uid = sender.Tag;
    // Only a move the player may play, and only once.
    if (!cpHolds(AvailableCards, uid) || cpHolds(ChosenCards, uid) || !cpCard(uid)) return;
    GUIPlaySound("$sndTab");
    ChosenCards.push_back(uid);
    markChanged(true);
    Show();
}

void TGUICrisisPlan::OnSlotClick(TOrbDxComponent& sender) {
    const auto it = std::find(ChosenCards.begin(), ChosenCards.end(), sender.Tag);
    if (it == ChosenCards.end()) return;
    GUIPlaySound("$sndTab");
    // The later cards move up one slot: 5, 8, 2 without 8 becomes 5, 2.
    ChosenCards.erase(it);
    markChanged(true);
    Show();
}

// Replaces the whole agenda with a proposal. The slots are emptied only after the planner has
// succeeded, so a refusal leaves the player's own choice in place.
void TGUICrisisPlan::OnStrategyClick(TOrbDxComponent& sender) {
    const TGameSim* game = GameSim();
    const TFaction* player = game ? game->PlayerFaction : nullptr;
    const TFaction* initiator = Initiator();
    const TDiploObject* crisis = Crisis();
    if (!player || !initiator || !crisis) return;
    std::array<int32_t, 6> moves{};
    // A proposal for the player's eyes: the presentation's generator, never
    // the game's dice.
    if (!player->PlanCrisisStrategy(initiator, *crisis, moves, sender.Tag, IsMainParty,
                                    [](int32_t n) { return PresentationDice(n); }))
        return;
    ChosenCards.clear();
    // Reads only as many moves as the party has slots, and entries without a card are passed over:
    // 12, -1 for a third party fills one slot.
    for (int32_t n = 0; n < slotCount(); ++n)
        if (cpCard(moves[static_cast<size_t>(n)]))
            ChosenCards.push_back(moves[static_cast<size_t>(n)]);
    Show();
    GUIPlaySound("$sndTab");
}

void TGUICrisisPlan::OnValidateClick() {
    TGameSim* game = GameSim();
    TFaction* player = game ? game->PlayerFaction : nullptr;
    const TFaction* initiator = Initiator();
    // The agenda is played by the turn: it is not changed while one is
    // being resolved (the cards chosen stay in the window).
    if (!player || !initiator || GUIHostBusy()) return;
    std::array<int32_t, 6> moves;
    // Unused positions must be -1, since 0 is a valid card UID. Cards 4 and 9 are sent as 4, 9,
    // -1, -1, -1, -1, and empty slots as six times -1.
    moves.fill(-1);
    for (size_t n = 0; n < moves.size() && n < ChosenCards.size(); ++n) moves[n] = ChosenCards[n];
    player->FillUpCrisisAgenda(initiator, moves);
    markChanged(false);
    GUIPlaySound("$sndTab");
}
