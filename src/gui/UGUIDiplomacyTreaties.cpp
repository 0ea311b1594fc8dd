// The diplomacy window's right side and middle: the four treaty views, the
// proposal editor and the war-demand lists of the left list.
#include <algorithm>
#include <string>
#include <vector>

#include "factionmods/UColonialModule.h"
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gui/UGUIDiplomacy.h"
#include "gui/UGUIDiplomacyParts.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/UOrbTrackBar.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

using namespace diplogui;

namespace {

// The index of the "Ask" form of a pair when the option has it, else of
// the "Give" form; -1 when neither.
int32_t pairIndex(const TDiplomacyDef& d, const char* ask, const char* give) {
    // An option that carried both names of a pair would be treated as "Ask", because that name is
    // looked up first. A result of -1 means the option has no such sub-proposal, and callers must
    // test for it before indexing the editor's arrays.
    const int32_t a = d.IndexOfSubProposal(ask);
    return a >= 0 ? a : d.IndexOfSubProposal(give);
}

// A treaty row: its four pictures, hint and click handler.
TOrbGraphicButton* treatyRow(int32_t row, const std::string& picture, const std::string& hint) {
    // The click handler is dropped on each refill so that a row can't keep the action of the view
    // shown before. A caller that wants a clickable row must therefore set OnClick and Tag after
    // this call. A missing button gives a null result, which the fills test before use.
    TOrbGraphicButton* b = GUIButton(DiploName("btnTreaty", row), false);
    if (!b) return nullptr;
    b->SetAllImages(picture);
    b->SetHint(hint);
    b->OnClick = nullptr;
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------
// Treaty views

int32_t TGUIDiplomacy::treatyViewCount() const {
    // Three views count the vectors that back their rows, while the reply view counts the player's
    // incoming list directly. Without a player or an incoming list the reply view counts zero.
    const TFaction* player = DiploPlayer();
    switch (TreatyView) {
        case ViewInEffect:
            return static_cast<int32_t>(TreatiesInEffect.size());
        case ViewAvailable:
            return static_cast<int32_t>(AvailableDefs.size());
        case ViewToReply:
            return player && player->DiploIncoming ? player->DiploIncoming->GetCount() : 0;
        default:
            return static_cast<int32_t>(SentProposals.size());
    }
}

// Blanks each row before the fill, since the Show methods write only the rows they need. With ten
// rows and three treaties, the other seven would otherwise keep the pictures, hints and handlers
// of the earlier view. The available view also needs a target faction; without one its rows stay
// blank.
void TGUIDiplomacy::refillTreatyView() {
    for (int32_t i = 0; i <= LastTreatyRow; ++i) {
        treatyRow(i, "blank", "");
        DiploCaption(DiploName("lbTreaty", i), " ");
    }
    switch (TreatyView) {
        case ViewInEffect:
            ShowTreatiesInEffect();
            break;
        case ViewAvailable:
            if (TargetFaction()) ShowTreatiesAvailable();
            break;
        case ViewToReply:
            ShowTreatiesToReply();
            break;
        default:
            ShowTreatiesSent();
            break;
    }
}

// Rebuilds TreatiesInEffect for the viewed faction and draws a window of it starting at
// TreatyPage, which is the index of the first item shown and not a page number. The list is
// cleared before the early return, so a missing faction or game leaves no old pointers behind.
void TGUIDiplomacy::ShowTreatiesInEffect() {
    TreatiesInEffect.clear();
    const TGameSim* game = GameSim();
    const TFaction* viewed = ViewedFaction();
    const TFaction* player = DiploPlayer();
    if (!viewed || !game || !game->DiploObjects) return;
    game->DiploObjects->FetchAllDiploObjects(viewed, TreatiesInEffect, true);
    SortTreaties(TreatiesInEffect);
    const int32_t count = static_cast<int32_t>(TreatiesInEffect.size());
    // Here row and n advance separately: n moves on for each object, row only when something was
    // drawn. The row's Tag therefore has to carry n, and OnTreatyCancelClick reads it back.
    int32_t row = 0;
    for (int32_t n = TreatyPage; n < count && row <= LastTreatyRow; ++n) {
        const TDiploObject& o = *TreatiesInEffect[static_cast<size_t>(n)];
        const TDiplomacyDef* d = o.GetDefinition();
        TFaction* s = o.GetSender();
        TFaction* r = o.GetReceiver();
        const TFaction* other = s == viewed ? r : s;
        // An object whose other side is gone gives its row to the next.
        if (!d || !s || !r || !other) continue;
        const std::string sep = d->Reciprocal ? " <> " : " > ";
        // The score is read from the receiver's side, so its sign tells how the war stands for the
        // second name in the caption.
        const std::string w = AtWar(s, r) ? " (Ws: " + std::to_string(o.GetWarScore(r)) + ")" : "";
        DiploCaption(DiploName("lbTreaty", row),
                     std::to_string(n + 1) + "/" + std::to_string(count) + " " + s->GetShortName() +
                         sep + r->GetShortName() + w);
        std::string hint = d->Name + "\xA7";
        // A span of 1000 turns or more is shown as indefinite. For shorter ones the hint gives the
        // turns left, not the full length: a treaty from turn 10 to 30, seen on turn 18, shows 12.
        if (o.EndTurn - o.StartTurn < 1000)
            hint += ReplaceMarkers(Localize("strGUIDIP_DurationTurns"),
                                   {std::to_string(o.EndTurn - (game ? game->Turn : 0))});
        else
            hint += Localize("strGUIDIP_IndefiniteDuration");
        hint += "\xA7\xA7" + d->Text;
        const bool ours = player && viewed == player;
        const TDiplomacyDef* abort = DiploOption(d->IsAbortedBy);
        bool cancel = false;
        // The player can cancel only from their own view and only when the option names another
        // option that aborts it. Either side may break a reciprocal treaty, but a one-way treaty
        // can be broken only by its sender. If the aborting proposal is already in the outgoing
        // list, the row says so and gets no handler, which prevents a second one.
        if (ours && abort && (d->Reciprocal || s == player)) {
            if (player->DiploOutgoing &&
                player->DiploOutgoing->FindByReceiverAndOption(other, d->IsAbortedBy)) {
                hint += "\xA7\xA7" + Localize("strGUIDIP_AlreadyCancel");
            } else {
                hint += "\xA7\xA7" + Localize("strGUIDIP_BreakUsing") + "\xA7" + abort->Name;
                cancel = true;
            }
        } else {
            hint +=
                "\xA7\xA7" + Localize(ours ? "strGUIDIP_CantCancel" : "strGUIDIP_CantCancelNotUs");
        }
        if (TOrbGraphicButton* b = treatyRow(row, d->ImageSmall, hint)) {
            b->Tag = n;
            if (cancel) b->OnClick = [this](TOrbDxComponent& w) { OnTreatyCancelClick(w); };
        }
        ++row;
    }
}

// Keeps UIDs rather than option pointers, and selectedOption looks the option up again from
// SelectedItem. Options are offered only while the player's own faction is viewed; for any other
// faction the list stays empty, so selectedOption finds nothing to send.
void TGUIDiplomacy::ShowTreatiesAvailable() {
    AvailableDefs.clear();
    TFaction* viewed = ViewedFaction();
    TFaction* target = TargetFaction();
    const TFaction* player = DiploPlayer();
    if (viewed && target && viewed == player) {
        std::vector<const TDiplomacyDef*> defs;
        viewed->GetAvailableDiploObjects(target, 1, defs);
        for (const TDiplomacyDef* d : defs) AvailableDefs.push_back(d->UID);
    }
    const int32_t count = static_cast<int32_t>(AvailableDefs.size());
    // Row and n advance together, even past an option that can't be found, which leaves its row
    // blank. OnTreatyClick depends on this, because it computes the item as TreatyPage plus the
    // row.
    for (int32_t row = 0, n = TreatyPage; n < count && row <= LastTreatyRow; ++row, ++n) {
        const TDiplomacyDef* d = DiploOption(AvailableDefs[static_cast<size_t>(n)]);
        if (!d) continue;
        const std::string hint =
            d->Name + "\xA7" + d->Text + "\xA7" + d->GetCostText() +
            Localize(d->Unilateral ? "strGUIDIP_ClickDeliver" : "strGUIDIP_ClickPropose");
        if (TOrbGraphicButton* b = treatyRow(row, d->ImageSmall, hint)) {
            b->Tag = n;
            b->OnClick = [this](TOrbDxComponent& w) { OnTreatyClick(w); };
        }
        DiploCaption(DiploName("lbTreaty", row), d->Name);
    }
    // With no options listed the first label is free, so it explains why a subdued minor can't be
    // dealt with directly and names its overlord.
    if (count == 0 && target && target->IsSubduedMinor())
        if (const TFaction* lord = target->GetOverlord())
            DiploCaption(
                DiploName("lbTreaty", 0),
                ReplaceMarkers(Localize(lord->GetKind() == 2 ? "strGUIDip_VassalNotify"
                                                             : "strGUIDip_SatelliteNotify"),
                               {lord->GetName()}));
}

// Draws straight from the player's incoming list, whichever faction is viewed. An answered request
// keeps its row and its click handler, so the player can change the answer; only the hint differs.
// A request without a definition leaves its row blank to keep rows and indexes in step.
void TGUIDiplomacy::ShowTreatiesToReply() {
    const TFaction* player = DiploPlayer();
    const TDiploObjectList* requests = player ? player->DiploIncoming.get() : nullptr;
    const int32_t count = requests ? requests->GetCount() : 0;
    for (int32_t row = 0, n = TreatyPage; n < count && row <= LastTreatyRow; ++row, ++n) {
        const TDiploObject* r = requests->Get(n);
        const TDiplomacyDef* d = r ? r->GetDefinition() : nullptr;
        if (!d) continue;
        const TFaction* s = r->GetSender();
        std::string hint = d->Name + "\xA7";
        if (r->State == dsNotAnswered)
            hint += Localize("strGUIDIP_RequestToAnswer");
        else
            hint += Localize("strGUIDIP_ReplySent") + " " + DiploRequestStateText(r->State) + ". " +
                    Localize("strGUIDIP_RequestToEdit");
        hint += "\xA7" + r->GetSubProposalsText();
        if (TOrbGraphicButton* b = treatyRow(row, d->ImageSmall, hint)) {
            b->Tag = n;
            b->OnClick = [this](TOrbDxComponent& w) { OnTreatyClick(w); };
        }
        DiploCaption(DiploName("lbTreaty", row), d->Name + " " +
                                                     Localize("strGUIDIP_TreatyOriginator") + " " +
                                                     (s ? s->GetShortName() : std::string()));
    }
}

// Draws SentProposals as it stands and doesn't fill it, so the list must be current before this
// runs. A proposal counts as this turn's when the same object is still in the player's outgoing
// list; the others are shown for information only.
void TGUIDiplomacy::ShowTreatiesSent() {
    const TFaction* player = DiploPlayer();
    const TDiploObjectList* own = player ? player->DiploOutgoing.get() : nullptr;
    const int32_t count = static_cast<int32_t>(SentProposals.size());
    for (int32_t row = 0, n = TreatyPage; n < count && row <= LastTreatyRow; ++row, ++n) {
        const TDiploObject* p = SentProposals[static_cast<size_t>(n)];
        const TDiplomacyDef* d = p->GetDefinition();
        if (!d) continue;
        const bool thisTurn = own && own->IndexOf(p) >= 0;
        const std::string hint =
            Localize(thisTurn ? "strGUIDIP_ReplySentThisTurn" : "strGUIDIP_ReplySentLastTurn") +
            "\xA7" + d->Name + "\xA7" + p->GetSubProposalsText();
        if (TOrbGraphicButton* b = treatyRow(row, d->ImageSmall, hint)) {
            b->Tag = n;
            // Only this turn's proposals can still be withdrawn.
            if (thisTurn) b->OnClick = [this](TOrbDxComponent& w) { OnTreatyClick(w); };
        }
        const TFaction* r = p->GetReceiver();
        DiploCaption(DiploName("lbTreaty", row), d->Name + (d->Reciprocal ? " <> " : " > ") +
                                                     (r ? r->GetName() : std::string()));
    }
}

// The button's Tag is the view number, clamped to 0 through 3. Views other than the treaties in
// effect concern the player's own dealings, so while another faction is viewed a click falls back
// to that view. The proposal panel is reset before the view changes, so no editor widget stays
// over the new list.
void TGUIDiplomacy::OnViewTreatyClick(TOrbDxComponent& sender) {
    GUIPlaySound("$sndTick");
    const TFaction* player = DiploPlayer();
    if (player && ViewedFactionUID == player->GetUID()) {
        ResetProposalPanel();
        TreatyView = std::clamp(sender.Tag, 0, 3);
        TreatyPage = 0;
        Update();
    } else {
        TreatyView = ViewInEffect;
        ShowFactionList();
    }
}

// Handles a row click in the available, reply and sent views; treaties in effect have their own
// cancel handler. It stores the choice in SelectedItem, which the send, accept and reject handlers
// read later, then shows only the widgets that the view needs.
void TGUIDiplomacy::OnTreatyClick(TOrbDxComponent& sender) {
    // Only the size of DataSetIdx counts, not its sign. With TreatyPage at 10, an index of 3 or -3
    // selects item 13.
    const int32_t row = sender.DataSetIdx < 0 ? -sender.DataSetIdx : sender.DataSetIdx;
    SelectedItem = TreatyPage + row;
    // Everything is hidden first, so the branches below only have to show what they need. This
    // also puts the faction list back on the left in place of an earlier demand list.
    ResetProposalPanel();
    TFaction* player = DiploPlayer();
    if (TreatyView == ViewAvailable) {
        const TDiplomacyDef* d = selectedOption();
        if (!d) return;
        DiploShow(DiploName("btValidateSend"), true);
        const int32_t n = d->GetSubProposalCount();
        // Tabs are limited by both the window and the option. If LastPropTab is 4 and the option
        // has seven sub-proposals, tabs 0 to 4 appear; with no sub-proposals the upper bound is -1
        // and none do.
        for (int32_t k = 0; k <= std::min(LastPropTab, n - 1); ++k) {
            DiploShow(DiploName("btnPropTab", k), true);
            DiploCaption(DiploName("btnPropTab", k), Localize(d->GetSubProposalTextKey(k)));
        }
        CurrentSubProposal = n > 0 ? 0 : -1;
        // Must come before ShowCurrentProposal, which indexes ProposalParams by the current tab.
        // It also discards the values entered for the option chosen before.
        ResetProposalParams();
        if (n > 0) ShowCurrentProposal();
        if (!d->Unilateral && d->HasMargin) {
            DiploShow(DiploName("tbSendMargin"), true);
            if (TOrbTrackBar* t = DiploBar(DiploName("tbSendMargin"))) t->SetPosition(0);
        }
        if (d->HasAttribute("*Peace*")) {
            DiploShow(DiploName("imgWarscore"), true);
            DiploShow(DiploName("imgCuWarscore"), true);
            DiploShow(DiploName("lbWarscore"), true);
            const TDiploObject* war = GetWarObject();
            if (!war) {
                // A peace with no war to end: nothing to send.
                logOnce("TGUIDiplomacy.OnTreatyClick",
                        "Erroneous logic, no war between us and TargetFaction", d->Name);
                DiploShow(DiploName("btValidateSend"), false);
                return;
            }
            // Margin starts equal to the war score because no terms have been added yet.
            // ShowWarscore then decides whether sending is possible: at -20 the send button is
            // hidden at once and returns when the concessions offered bring the margin up to zero.
            BaseWarscore = Margin = war->GetWarScore(ViewedFaction());
            ShowWarscore(BaseWarscore);
        }
    } else if (TreatyView == ViewToReply) {
        const TDiploObject* r =
            player && player->DiploIncoming ? player->DiploIncoming->Get(SelectedItem) : nullptr;
        if (!r) return;
        DiploShow(DiploName("btReplyAcceptTreaty"), true);
        const TDiplomacyDef* d = r->GetDefinition();
        if (d && d->HasMargin) DiploShow(DiploName("tbReplyMargin"), true);
        DiploShow(DiploName("btReplyRejectTreaty"), true);
    } else if (TreatyView == ViewSent) {
        if (SelectedItem < 0 || SelectedItem >= static_cast<int32_t>(SentProposals.size()) ||
            !player || !player->DiploOutgoing || GUIHostBusy())
            return;
        // The proposal is looked up again in the outgoing list, since SentProposals can also hold
        // older ones; those give -1 and nothing is deleted. After a deletion SentProposals still
        // holds the old pointer, so Update has to follow before the list is used again.
        const int32_t k =
            player->DiploOutgoing->IndexOf(SentProposals[static_cast<size_t>(SelectedItem)]);
        SelectedItem = k;
        if (k >= 0) player->DiploOutgoing->Delete(k);
        Update();
    }
}

// Answers the request chosen by OnTreatyClick. The request is marked and not removed, so it stays
// in the reply view and can be answered again. Get is asked for the item anew, and a null result
// ends the handler without changing anything.
void TGUIDiplomacy::OnReplyAcceptClick() {
    // Proposals, answers and cancellations are orders for the coming turn.
    if (GUIHostBusy()) return;
    TFaction* player = DiploPlayer();
    TDiploObject* r =
        player && player->DiploIncoming ? player->DiploIncoming->Get(SelectedItem) : nullptr;
    if (!r) return;
    r->State = dsYes;
    const TOrbTrackBar* t = DiploBar(DiploName("tbReplyMargin"));
    r->AskedMargin = t ? t->Position : 0;
    GUIPlaySound("$sndTick");
    TreatyPage = 0;
    ResetProposalPanel();
    Update();
}

// The counterpart of OnReplyAcceptClick: it sets the state to dsNo and leaves the reply margin
// alone. The panel is reset before Update so that the answer buttons are gone when the list is
// redrawn.
void TGUIDiplomacy::OnReplyRejectClick() {
    if (GUIHostBusy()) return;
    TFaction* player = DiploPlayer();
    TDiploObject* r =
        player && player->DiploIncoming ? player->DiploIncoming->Get(SelectedItem) : nullptr;
    if (!r) return;
    r->State = dsNo;
    GUIPlaySound("$sndTick");
    TreatyPage = 0;
    ResetProposalPanel();
    Update();
}

// Breaks a treaty by adding the option named in its IsAbortedBy as a new proposal to the other
// side. The treaty object itself isn't changed here.
void TGUIDiplomacy::OnTreatyCancelClick(TOrbDxComponent& sender) {
    if (GUIHostBusy()) return;
    // The item the row shows, as its fill stored it: an object skipped
    // above gives its row to the next, so the row number and the page alone
    // would name the treaty a row above.
    SelectedItem = sender.Tag;
    if (SelectedItem < 0 || SelectedItem >= static_cast<int32_t>(TreatiesInEffect.size())) return;
    const TGameSim* game = GameSim();
    TDiploObject* o = TreatiesInEffect[static_cast<size_t>(SelectedItem)];
    // The row refers to its object until the next refresh: still there?
    if (!game || !game->DiploObjects || game->DiploObjects->IndexOf(o) < 0) return;
    const TDiplomacyDef* d = o->GetDefinition();
    const int32_t b = d ? d->IsAbortedBy : -1;
    const TDiplomacyDef* abort = DiploOption(b);
    if (!abort) {
        logOnce("TGUIDiplomacy.OnTreatyCancelClick", "Erroneous logic, wrong item",
                std::to_string(b));
        return;
    }
    TFaction* player = DiploPlayer();
    TFaction* other = nullptr;
    if (player && o->GetReceiver() == player)
        other = o->GetSender();
    else if (player && o->GetSender() == player)
        other = o->GetReceiver();
    // Stays null when there is no player or the player is on neither side of the treaty. Past this
    // check the player pointer is therefore known to be set, and the lines below use it without
    // testing again.
    if (!other) {
        logOnce("TGUIDiplomacy.OnTreatyCancelClick", "Erroneous logic, not the right faction", "");
        return;
    }
    // A cancellation already in force or already waiting in the outgoing list isn't added twice;
    // the player only hears a different sound. The panel is refreshed in both cases.
    if (game->DiploObjects->FetchDiploObjectUniDir(player, other, abort->UID) ||
        (player->DiploOutgoing &&
         player->DiploOutgoing->FindByReceiverAndOption(other, abort->UID))) {
        GUIPlaySound("$sndTab");
    } else {
        player->AddDiploProposal(other, abort->UID);
        GUIPlaySound("$sndTick");
    }
    TreatyPage = 0;
    ResetProposalPanel();
    Update();
}

// ---------------------------------------------------------------------------
// The proposal editor

const TDiplomacyDef* TGUIDiplomacy::selectedOption() const {
    // SelectedItem is shared by all the views, so the range check matters: an index set in another
    // view may lie beyond AvailableDefs. Callers must handle the null result.
    if (SelectedItem < 0 || SelectedItem >= static_cast<int32_t>(AvailableDefs.size()))
        return nullptr;
    return DiploOption(AvailableDefs[static_cast<size_t>(SelectedItem)]);
}

TDiploObject* TGUIDiplomacy::GetWarObject() const {
    const TFaction* viewed = ViewedFaction();
    const TFaction* target = TargetFaction();
    return viewed && target ? viewed->GetWarObject(target) : nullptr;
}

TFaction* TGUIDiplomacy::GetPayingFaction() const {
    // Decided by the war score at the start, not by the running Margin. Otherwise the payer could
    // switch while terms are being added: from -20, concessions worth 25 bring the margin to 5,
    // but the viewed faction must still be the one that pays. At exactly zero the viewed faction
    // pays.
    return BaseWarscore <= 0 ? ViewedFaction() : TargetFaction();
}

void TGUIDiplomacy::HideParamWidgets() {
    for (const char* c :
         {"lbParamInt0", "lbParamInt1", "lbParamInt2", "tbParamInt0", "tbParamInt1", "tbParamInt2"})
        DiploShow(DiploName(c), false);
    DiploShow(DiploName("imgCuProposalPlate"), false);
}

// Gives each tab of the window one triple of zeros and one empty selection, whatever the option
// offers. Both arrays get the same length, and other methods rely on that when they check an index
// against one and use it on the other. With LastPropTab at -1 both are empty.
void TGUIDiplomacy::ResetProposalParams() {
    const size_t tabs = static_cast<size_t>(std::max(LastPropTab + 1, 0));
    ProposalParams.assign(tabs, {0, 0, 0});
    ProposalSelections.assign(tabs, TIntList());
}

// Hides the whole editor, including the reply and war-score widgets, and restores the faction
// list. It leaves SelectedItem, the entered values and the margin untouched, so a handler that
// starts a new proposal must set those itself.
void TGUIDiplomacy::ResetProposalPanel() {
    for (const char* c : {"btValidateSend", "tbSendMargin", "btReplyAcceptTreaty", "tbReplyMargin",
                          "btReplyRejectTreaty", "imgCuProposalPaper", "imgWarscore",
                          "imgCuWarscore", "lbWarscore"})
        DiploShow(DiploName(c), false);
    for (int32_t i = 0; i <= LastPropTab; ++i) DiploShow(DiploName("btnPropTab", i), false);
    HideParamWidgets();
    ShowFactionList();
}

// Each tab has its own list, so paging restarts at the top. Values and selections are stored per
// tab and survive the switch; coming back to a tab shows them again. The range check keeps
// CurrentSubProposal within the arrays sized by ResetProposalParams.
void TGUIDiplomacy::OnPropTabClick(TOrbDxComponent& sender) {
    if (sender.Tag < 0 || sender.Tag > LastPropTab) return;
    ListPage = 0;
    CurrentSubProposal = sender.Tag;
    ShowCurrentProposal();
    GUIPlaySound("$sndTick");
}

// The same two bars serve several tabs, so range, position and step are all set again on each
// call. The maximum comes before the position: a stored 50 percent must not be set while the bar
// still has the 20-turn range of the reparation duration.
void TGUIDiplomacy::showParamBar(int32_t bar, const char* captionKey, int32_t max,
                                 int32_t frequency, int32_t param) {
    const std::string label = DiploName("lbParamInt", bar);
    DiploShow(label, true);
    DiploCaption(label, Localize(captionKey));
    const std::string name = DiploName("tbParamInt", bar);
    DiploShow(name, true);
    TOrbTrackBar* t = DiploBar(name);
    if (!t) return;
    // Hooks off while the bar is set up: the stored value is what it shows.
    t->OnChange = nullptr;
    t->SetMax(max);
    t->SetPosition(param);
    t->Frequency = frequency;
}

// Shows the controls of the current tab: two bars for reparations or demobilisation, or a demand
// list on the left for regions, colonies and nations. A name that matches no branch leaves the
// parameter widgets hidden.
void TGUIDiplomacy::ShowCurrentProposal() {
    const TDiplomacyDef* d = selectedOption();
    if (!d) return;
    HideParamWidgets();
    const std::string e = d->GetSubProposal(CurrentSubProposal);
    // Besides catching an unknown sub-proposal, the upper bound protects the index below, because
    // ProposalParams has entries only up to LastPropTab.
    if (e.empty() || CurrentSubProposal > LastPropTab) {
        logOnce("TGUIDiplomacy.ShowCurrentProposal",
                "Erroneous logic, wrong sub-proposal:", d->SubProposals);
        return;
    }
    const std::array<int32_t, 3>& p = ProposalParams[static_cast<size_t>(CurrentSubProposal)];
    // These comparisons are exact, so GetSubProposal has to return the names in upper case here
    // and in the branches below. A new sub-proposal needs its name in the same form.
    const bool reparations = e == "*ASKREPARATIONS*" || e == "*GIVEREPARATIONS*";
    const bool demobilise = e == "*ASKTODEMOBILIZE*" || e == "*SELFDEMOBILIZE*";
    if (reparations || demobilise) {
        ShowFactionList();
        if (reparations) {
            showParamBar(0, "strGUIDIP_ReparationWealthPerc", 100, 5, p[0]);
            showParamBar(1, "strGUIDIP_ReparationDuration", MaxReparationTurns, 1, p[1]);
        } else {
            showParamBar(0, "strGUIDIP_Demobilize", 90, 5, p[0]);
            showParamBar(1, "strGUIDIP_Scuttle", 90, 5, p[1]);
        }
        for (int32_t bar = 0; bar < 2; ++bar) {
            TOrbTrackBar* t = DiploBar(DiploName("tbParamInt", bar));
            if (!t) continue;
            // The hint is rebuilt on hover so that it shows the bar's present position. The
            // handler outlives this call, so it captures the bar by value and finds the tab
            // through CurrentSubProposal when it runs, with a range check because that may be -1
            // by then.
            t->OnHover = [this, t, bar, reparations](TOrbDxComponent&) {
                const std::string pos = std::to_string(t->Position);
                std::string hint;
                if (reparations && bar == 0) {
                    TFaction* target = TargetFaction();
                    const int32_t worth = target ? target->GetReparationsWorth() : 0;
                    hint = ReplaceMarkers(
                        Localize("strGUIDIP_ReparationWealthPercHint"),
                        {pos, std::to_string(RoundHalfEven(int64_t{worth} * t->Position, 100))});
                } else {
                    const char* key = reparations ? "strGUIDIP_ReparationDurationHint"
                                      : bar == 0  ? "strGUIDIP_DemobilizeHint"
                                                  : "strGUIDIP_ScuttleHint";
                    hint = ReplaceMarkers(Localize(key), {pos});
                }
                t->SetHint(hint);
                if (CurrentSubProposal >= 0 &&
                    CurrentSubProposal < static_cast<int32_t>(ProposalParams.size()))
                    ProposalParams[static_cast<size_t>(CurrentSubProposal)]
                                  [static_cast<size_t>(bar)] = t->Position;
            };
            // Attached only after showParamBar has set the position, so filling the bar doesn't
            // count as a change by the player.
            t->OnChange = [this, t, bar](TOrbDxComponent&) { OnParamChange(bar, t->Position); };
        }
        DiploShow(DiploName("imgCuProposalPlate"), true);
    } else if (e == "*ASKCLAIM*" || e == "*GIVECLAIM*") {
        ShowListClaimed();
    } else if (e == "*ASKCOLONY*" || e == "*GIVECOLONY*") {
        ShowListColonies();
    } else if (e == "*ASKFREENATION*" || e == "*GIVEFREENATION*") {
        ShowListLiberate();
    }
}

// Stores the value, then recomputes the margin, then redraws. The order matters: ComputeMargin
// reads ProposalParams, and ShowWarscore updates the send button from Margin. Only parameters 0
// and 1 are accepted.
void TGUIDiplomacy::OnParamChange(int32_t param, int32_t position) {
    if (CurrentSubProposal < 0 ||
        CurrentSubProposal >= static_cast<int32_t>(ProposalParams.size()) || param < 0 || param > 1)
        return;
    ProposalParams[static_cast<size_t>(CurrentSubProposal)][static_cast<size_t>(param)] = position;
    ComputeMargin();
    ShowWarscore(Margin);
}

// Starts from BaseWarscore each time and adds up all terms afresh, so moving a bar back or
// unselecting an item needs no undo. Without an option or a payer, Margin stays at the base score.
void TGUIDiplomacy::ComputeMargin() {
    Margin = BaseWarscore;
    const TDiplomacyDef* d = selectedOption();
    TFaction* payer = GetPayingFaction();
    if (!d || !payer) return;
    const bool viewedPays = payer == ViewedFaction();
    int64_t margin = Margin;
    // Terms move the margin toward zero from either side. If the viewed faction pays from -40,
    // terms worth 45 give 5; if it is owed from 40, demands worth 30 leave 10 and demands worth 50
    // give -10, which hides the send button.
    auto cost = [&](int64_t c) { margin += viewedPays ? c : -c; };
    // Only the entries with a tab hold values: those past the last tab are
    // neither counted nor sent.
    auto entry = [&](int32_t index) -> const std::array<int32_t, 3>* {
        return index >= 0 && index < static_cast<int32_t>(ProposalParams.size())
                   ? &ProposalParams[static_cast<size_t>(index)]
                   : nullptr;
    };
    auto chosen = [&](int32_t index) -> const TIntList* {
        return index >= 0 && index < static_cast<int32_t>(ProposalSelections.size())
                   ? &ProposalSelections[static_cast<size_t>(index)]
                   : nullptr;
    };
    if (const auto* p = entry(pairIndex(*d, "*AskReparations*", "*GiveReparations*"))) {
        // The product is formed in 64 bits because worth times percentage can pass the 32-bit
        // limit: 30,000,000 at 100 percent is 3,000,000,000 before the division by 100.
        const int32_t amount = RoundHalfEven(int64_t{payer->GetReparationsWorth()} * (*p)[0], 100);
        cost(payer->GetReparationsWarScoreCost(amount, (*p)[1]));
    }
    if (const auto* p = entry(pairIndex(*d, "*AskToDemobilize*", "*SelfDemobilize*")))
        cost(payer->GetDemobilizeWarScoreCost((*p)[0], (*p)[1]));
    const bool owns = payer->HasOwnedRegion();
    if (const TIntList* s = chosen(pairIndex(*d, "*AskClaim*", "*GiveClaim*")))
        for (int32_t i = 0; i < s->Count(); ++i)
            cost(payer->GetRegionWarScoreWorth(s->Items(i), owns, 0));
    // The selections hold the tags stored by OnListItemClick: region indexes, area UIDs or faction
    // UIDs, depending on the tab. An area or nation that can no longer be found costs nothing.
    if (const TIntList* s = chosen(pairIndex(*d, "*AskColony*", "*GiveColony*")))
        for (int32_t i = 0; i < s->Count(); ++i)
            if (const TArea* area = Areas().At(s->Items(i))) cost(payer->GetRegionsValue(*area));
    if (const TIntList* s = chosen(pairIndex(*d, "*AskFreeNation*", "*GiveFreeNation*")))
        for (int32_t i = 0; i < s->Count(); ++i)
            if (TFaction* nation = DiploFaction(s->Items(i)))
                cost(nation->GetRegionWarScoreWorth(nation->GetFirstCapitalRegion(), owns, 0));
    // The sum is kept in 64 bits while terms are added and is brought back into the 32-bit range
    // only here, so a very large total can't wrap round and change its sign.
    Margin = Saturate32(margin);
}

std::string TGUIDiplomacy::WarscorePicture(int32_t warscore) {
    // Pictures exist in steps of five, with "R" for a negative score. 42 gives 42/5, rounded to 8,
    // times 5, so "Warscore_40_s1.png"; -7 gives "Warscore_R05_s1.png", with the zero that keeps
    // two digits. Scores from -4 to 4 share the zero picture, and 130 is drawn as 100.
    const int32_t a = std::clamp(warscore, -100, 100);
    if (a > -5 && a < 5) return "Warscore_00_s1.png";
    const int32_t r = RoundHalfEven(int64_t{a < 0 ? -a : a}, 5) * 5;
    const std::string digits = (r < 10 ? "0" : "") + std::to_string(r);
    return (a < 0 ? "Warscore_R" : "Warscore_") + digits + "_s1.png";
}

// The argument only feeds the picture and the hint; the send button follows the Margin field, so
// callers must set that first. The label takes its text from HintTitle and therefore has to be
// filled after SetHint.
void TGUIDiplomacy::ShowWarscore(int32_t warscore) {
    const std::string hint =
        ReplaceMarkers(Localize("strGUIDip_Warscore"), {std::to_string(warscore)});
    if (TOrbImage* i = GUIImage(DiploName("imgCuWarscore"), false)) {
        i->SetImage(WarscorePicture(warscore));
        i->SetHint(hint);
        DiploCaption(DiploName("lbWarscore"), i->HintTitle);
    }
    UpdateSendButton();
}

void TGUIDiplomacy::UpdateSendButton() {
    // Zero is enough: terms that exactly match the war score can be sent.
    DiploShow(DiploName("btValidateSend"), Margin >= 0);
}

std::string TGUIDiplomacy::BuildSubProposalsText(const TDiplomacyDef& d) const {
    // A temporary object serves only to collect the terms text, so building it adds nothing to the
    // player's lists.
    TDiploObject terms(nullptr);
    auto entry = [&](const char* ask, const char* give, bool& isAsk) {
        // Finds the sub-proposal as pairIndex does, but also reports which form was found, since
        // each term must record whether it is asked or given. An index beyond the window's tabs
        // gives -1, so such terms are left out here just as in ComputeMargin.
        const int32_t a = d.IndexOfSubProposal(ask);
        isAsk = a >= 0;
        const int32_t index = isAsk ? a : d.IndexOfSubProposal(give);
        return index >= 0 && index < static_cast<int32_t>(ProposalParams.size()) ? index : -1;
    };
    bool ask = false;
    if (const int32_t k = entry("*AskReparations*", "*GiveReparations*", ask); k >= 0) {
        // Costed with the paying side's worth, as the margin is.
        TFaction* payer = GetPayingFaction();
        const auto& p = ProposalParams[static_cast<size_t>(k)];
        const int32_t worth = payer ? payer->GetReparationsWorth() : 0;
        // The term carries an amount, not the percentage: a worth of 2000 at 25 percent gives 500,
        // with the second bar as the number of turns. An amount that rounds to zero adds no term,
        // even if a duration is set.
        const int32_t amount = RoundHalfEven(int64_t{worth} * p[0], 100);
        if (amount > 0) terms.AddReparationsTerm(ask, amount, p[1]);
    }
    if (const int32_t k = entry("*AskToDemobilize*", "*SelfDemobilize*", ask); k >= 0) {
        const auto& p = ProposalParams[static_cast<size_t>(k)];
        if (p[0] + p[1] > 0) terms.AddDemobilizeTerm(ask, p[0], p[1]);
    }
    if (const int32_t k = entry("*AskClaim*", "*GiveClaim*", ask); k >= 0)
        terms.AddClaimTerm(ask, ProposalSelections[static_cast<size_t>(k)]);
    if (const int32_t k = entry("*AskColony*", "*GiveColony*", ask); k >= 0)
        terms.AddColonyTerm(ask, ProposalSelections[static_cast<size_t>(k)]);
    if (const int32_t k = entry("*AskFreeNation*", "*GiveFreeNation*", ask); k >= 0)
        terms.AddFreeNationTerm(ask, ProposalSelections[static_cast<size_t>(k)]);
    return terms.TermsText;
}

// Turns the editor's state into a proposal in the player's outgoing list. The checks come before
// anything is added, so a refused click leaves the list unchanged. If AddDiploProposal returns
// null, the editor stays open with its values.
void TGUIDiplomacy::OnTreatySendClick() {
    if (GUIHostBusy()) return;
    const TDiplomacyDef* d = selectedOption();
    if (!d) {
        logOnce("TGUIDiplomacy.OnTreatySendClick", "Erroneous logic, wrong item",
                std::to_string(SelectedItem));
        return;
    }
    TFaction* player = DiploPlayer();
    TFaction* viewed = ViewedFaction();
    TFaction* target = TargetFaction();
    // Only the player's own proposals, to another faction.
    if (!player || viewed != player || !target || target == player) {
        logOnce("TGUIDiplomacy.OnTreatySendClick", "Erroneous logic, not the View Faction",
                std::to_string(ViewedFactionUID));
        return;
    }
    const TDiploObject* war = GetWarObject();
    const bool peace = d->HasAttribute("*Peace*");
    if (peace && !war) {
        logOnce("TGUIDiplomacy.OnTreatySendClick",
                "Erroneous logic, no war between us and TargetFaction", d->Name);
        return;
    }
    const std::string terms = BuildSubProposalsText(*d);
    TDiploObject* o = player->AddDiploProposal(target, d->UID);
    if (!o) return;
    // Records the war score as it stands for the player's side, not the margin left after the
    // terms.
    if (peace) o->WarScore = war->GetWarScore(viewed);
    const TOrbTrackBar* t = DiploBar(DiploName("tbSendMargin"));
    o->OfferedMargin = t ? t->Position : 0;
    o->TermsText = terms;
    GUIPlaySound("$sndTick");
    TreatyPage = 0;
    CurrentSubProposal = -1;
    ResetProposalPanel();
    Update();
}

// ---------------------------------------------------------------------------
// War-demand lists

bool TGUIDiplomacy::demandListStart(const char* where, int32_t& warscore) {
    // The list is cleared before the checks, so a failed start leaves it blank and not filled with
    // rows of another kind.
    ClearLeftList();
    const TFaction* player = DiploPlayer();
    TFaction* viewed = ViewedFaction();
    TFaction* target = TargetFaction();
    if (!viewed || viewed != player) {
        logOnce(where, "Erroneous logic,current faction is not the View Faction", "");
        return false;
    }
    if (!target) {
        logOnce(where, "Erroneous logic, no target faction", "");
        return false;
    }
    std::vector<TDiploObject*> wars;
    if (!player->GetTreatyAttribWith(wars, target, 1, true, "*War*") || wars.empty()) {
        logOnce(where, "Erroneous logic, no war between us and TargetFaction", "");
        return false;
    }
    // Taken from the viewed faction's side: a negative score means the target is winning. The list
    // methods use that sign to decide who demands from whom.
    warscore = wars.front()->GetWarScore(viewed);
    return true;
}

void TGUIDiplomacy::demandRow(int32_t row, int32_t tag, const std::string& name,
                              const std::string& value, const char* off, const char* on) {
    if (TOrbGraphicButton* b = GUIButton(DiploName("btnListImg", row), false)) {
        // The tag is the value that OnListItemClick puts into the current tab's selection. The
        // checked state is restored from that selection at each redraw, so choices survive paging
        // and switching tabs.
        GUISetLooks(*b, off, on, on, off);
        b->OnClick = [this](TOrbDxComponent& s) { OnListItemClick(s); };
        b->Tag = tag;
        b->SetHint("");
        b->TwoStates = true;
        const TIntList* chosen =
            CurrentSubProposal >= 0 &&
                    CurrentSubProposal < static_cast<int32_t>(ProposalSelections.size())
                ? &ProposalSelections[static_cast<size_t>(CurrentSubProposal)]
                : nullptr;
        b->Checked = chosen && chosen->IndexOf(tag) >= 0;
    }
    DiploCaption(DiploName("lbListName", row), name);
    DiploCaption(DiploName("lbListvalue", row), value);
}

// Lists the regions the winning side may claim from the loser. At a score of -30 the target wins,
// so the rows are regions the viewed faction could give up. ClaimedRegions holds the whole result,
// and only the part from ListPage on is drawn.
void TGUIDiplomacy::ShowListClaimed() {
    int32_t w = 0;
    if (!demandListStart("TGUIDiplomacy.ShowListClaimed", w)) return;
    TFaction* viewed = ViewedFaction();
    TFaction* target = TargetFaction();
    TFaction* winner = w < 0 ? target : viewed;
    TFaction* loser = w < 0 ? viewed : target;
    ClaimedRegions.Clear();
    winner->GetClaimableRegions(loser, ClaimedRegions);
    for (int32_t row = 0, n = ListPage; row <= LastListRow && n < ClaimedRegions.Count();
         ++row, ++n) {
        const int32_t region = ClaimedRegions.Keys.Items(n);
        // The viewed faction's own record of the region supplies the name when it has one;
        // otherwise the name comes from the static region definition, so a region it has no record
        // of can still be listed.
        std::string name;
        if (const TRegion* r = viewed->Regions.Fetch(region, false))
            r->GetName(name);
        else if (const TRegionDef* def = RegionDefs().At(region))
            name = def->Name;
        demandRow(row, region, name, "WS " + std::to_string(ClaimedRegions.Values.Items(n)),
                  "DiploListItemOFF.png", "DiploListItemON.png");
    }
    if (ClaimedRegions.Count() == 0) DiploCaption(DiploName("lbListName0"), "<No valid region>");
    // Set only once the list has been drawn, and also when it is empty, so the kind matches what
    // the left side shows.
    ListKind = ListClaimed;
}

void TGUIDiplomacy::ShowListColonies() {
    int32_t w = 0;
    if (!demandListStart("TGUIDiplomacy.ShowListColonies", w)) return;
    TFaction* viewed = ViewedFaction();
    TFaction* target = TargetFaction();
    TFaction* winner = w < 0 ? target : viewed;
    TFaction* loser = w < 0 ? viewed : target;
    std::vector<const TColonialArea*> areas;
    winner->GetColonialAreasHeldBy(loser, areas);
    ColonyList.clear();
    // All areas are recorded by UID, not only those on the visible page. The UID is also the row's
    // tag, so a selection made here can be looked up again through Areas() in ComputeMargin.
    for (const TColonialArea* a : areas) ColonyList.push_back(a->UID);
    const TFaction* player = DiploPlayer();
    for (int32_t row = 0, n = ListPage;
         row <= LastListRow && n < static_cast<int32_t>(areas.size()); ++row, ++n) {
        const TColonialArea* a = areas[static_cast<size_t>(n)];
        demandRow(row, a->UID, a->Name,
                  Localize("strGUIDIP_WarscoreAbr") + " " +
                      std::to_string(player->GetRegionsValue(a->Regions)),
                  "ColoListItemOFF.png", "ColoListItemON.png");
    }
    if (areas.empty()) DiploCaption(DiploName("lbListName0"), "<No legitimate colony>");
    ListKind = ListColonies;
}

// Lists the nations the winner may have freed from the loser. Rows are tagged with faction UIDs,
// because names may repeat and the pointers are needed only while the list is drawn.
void TGUIDiplomacy::ShowListLiberate() {
    int32_t w = 0;
    if (!demandListStart("TGUIDiplomacy.ShowListLiberate", w)) return;
    TFaction* viewed = ViewedFaction();
    TFaction* target = TargetFaction();
    TFaction* winner = w <= 0 ? target : viewed;
    TFaction* loser = w <= 0 ? viewed : target;
    std::vector<TFaction*> nations;
    winner->GetLiberableNations(loser, nations);
    NationList.clear();
    for (const TFaction* f : nations) NationList.push_back(f->GetUID());
    const TFaction* payer = GetPayingFaction();
    const bool owns = payer && payer->HasOwnedRegion();
    for (int32_t row = 0, n = ListPage;
         row <= LastListRow && n < static_cast<int32_t>(nations.size()); ++row, ++n) {
        TFaction* f = nations[static_cast<size_t>(n)];
        demandRow(
            row, f->GetUID(), f->GetName(),
            Localize("strGUIDIP_WarscoreAbr") + " " +
                std::to_string(f->GetRegionWarScoreWorth(f->GetFirstCapitalRegion(), owns, 0)),
            "DiploListItemOFF.png", "DiploListItemON.png");
    }
    if (nations.empty()) DiploCaption(DiploName("lbListName0"), "<No such nation>");
    ListKind = ListNations;
}

void TGUIDiplomacy::OnListItemClick(TOrbDxComponent& sender) {
    if (CurrentSubProposal < 0 ||
        CurrentSubProposal >= static_cast<int32_t>(ProposalSelections.size()))
        return;
    TIntList& s = ProposalSelections[static_cast<size_t>(CurrentSubProposal)];
    // Toggles by tag: the first click on item 17 adds it to the current tab's selection, the
    // second removes it, so an item is never held twice. The margin is recomputed after either,
    // which may show or hide the send button.
    const int32_t at = s.IndexOf(sender.Tag);
    if (at >= 0)
        s.Delete(at);
    else
        s.Add(sender.Tag);
    ComputeMargin();
    ShowWarscore(Margin);
    GUIPlaySound("$sndTick");
}
