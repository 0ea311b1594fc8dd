/*
 * Shows a crisis that has ended, one round more or less at each click on the two boxes. Show calls
 * Reload once per opening; Reload checks the selected message and keeps just the parties' UIDs and
 * the number of rounds, while the crisis itself is looked up again at each use. CurrentRound
 * drives the display: the box clicks move it, and Show fills the rows up to it, clears the rows
 * after it and picks the opening or closing summary.
 */
#include "gui/UGUICrisisReport.h"

#include <algorithm>
#include <memory>
#include <string>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameEvent.h"
#include "factionmods/UGameModules.h"
#include "factionmods/URuler.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URulerDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUICrisisPlan.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* crForm = "GUICrisisReport";

std::string crName(const std::string& control) {
    return std::string(crForm) + "." + control;
}
// Builds a row's control name: "btInit" and 2 give "GUICrisisReport.btInit2".
std::string crName(const char* control, int32_t row) {
    return crName(control + std::to_string(row));
}

// Positions of a round record's integers: the four parties' cards and the
// crisis values after the round.
enum TCrRoundField : size_t {
    crInitiatorCard = 0,
    crTargetCard = 1,
    crThirdPartyCard = 2,
    crFourthPartyCard = 3,
    // The numbers are indexes into the record's Ints and must follow its layout. Positions 4 to 6
    // are not read here, hence the jump.
    crRoundPrestige = 7,
    crRoundDominance = 8,
    crRoundJustCause = 9,
    crRoundIntensity = 10,
};

// The UID is the index in the definitions; one outside the list gives nil, and the card helpers
// below then leave the button alone.
const TDiplomacyDef* crCard(int32_t uid) {
    const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
    return defs && uid >= 0 && uid < defs->Count() ? defs->At(uid) : nullptr;
}

std::string crNameOf(const TFaction* f) {
    return f ? f->GetName() : std::string();
}

// Meaningful only for stake kind 0, where the stake is a region's index; the summaries test the
// kind before calling it.
std::string crStakeRegion(const TDiploObject& crisis) {
    const TRegionDef* def = RegionDefs().At(crisis.Stake);
    return def ? def->Name : std::string();
}

void crSummary(const std::string& text) {
    if (TOrbLabel* l = GUILabel(crName("lbCrisisSummary"))) l->SetCaption(text);
}

// Shows the first ruler in the faction's list. No faction, no ruler or no definition gives the
// blank picture, and Show passes nil on purpose to clear a portrait.
void crPortrait(const char* control, const TFaction* f) {
    TOrbImage* image = GUIImage(crName(control));
    if (!image) return;
    const TRulerItem* ruler = f && f->Rulers.Count() > 0 ? f->Rulers.Get(0) : nullptr;
    const TRulerDef* def = ruler ? ruler->GetDefinition() : nullptr;
    if (!def) {
        image->SetImage("blank");
        return;
    }
    image->SetImage(def->ImageSmall);
    image->SetHint(def->Title + " " + def->Name);
}

// A party's card of a round: its looks and its full hint.
void crCardButton(const char* control, int32_t row, int32_t uid) {
    TOrbGraphicButton* b = GUIButton(crName(control, row));
    const TDiplomacyDef* card = crCard(uid);
    if (!b || !card) return;
    const std::string base = CrisisCardImage(*card);
    GUISetLooks(*b, base + "_OFF", base + "_HL", base + "_HL", base + "_OFF");
    b->SetHint(CrisisCardHint(*card));
}

// A third or fourth party's card of a round: its hint alone.
void crPartyHint(const char* control, int32_t row, int32_t uid) {
    TOrbGraphicButton* b = GUIButton(crName(control, row));
    const TDiplomacyDef* card = uid == -1 ? nullptr : crCard(uid);
    // Shorter than CrisisCardHint: the name and the text, without the move's effects.
    if (b && card) b->SetHint(card->Name + "\xA7" + card->Text);
}

}  // namespace

void TGUICrisisReport::Update() {
    if (!Shown) Initialised = false;
    // Shown has to be tested before this call, while it still holds what the state set left.
    TGUIWindow::Update();
    Show();
}

void TGUICrisisReport::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    // Makes the next Show load the report again instead of redrawing the old crisis.
    Initialised = false;
}

TFaction* TGUICrisisReport::Initiator() const {
    return CrisisFaction(InitiatorUID);
}

TFaction* TGUICrisisReport::Target() const {
    return CrisisFaction(TargetUID);
}

// Asks with the game's current turn at each call, so a crisis found at loading may no longer be
// found once the turn has changed. Callers therefore test for nil each time.
TDiploObject* TGUICrisisReport::Crisis() const {
    const TGameSim* game = GameSim();
    const TFaction* initiator = Initiator();
    return game && game->Diplomacy && initiator
               ? game->Diplomacy->GetEndedCrisis(initiator, game->Turn)
               : nullptr;
}

// Resets the state, checks the message and the crisis, then stores the parties and draws the first
// round. A failed check leaves the UIDs at -1 and the round count at 0, which Show takes as
// nothing to display.
bool TGUICrisisReport::Reload() {
    const char* where = "TGUICrisisReport.Update";
    if (TOrbLabel* l = GUILabel(crName("lbTitle"))) l->SetCaption(Localize("strGUICrR_Title"));
    // Whatever stops the load leaves no crisis to show.
    InitiatorUID = TargetUID = -1;
    // A RoundCount of 0 sends Show down its empty branch and makes OnBoxClick refuse both boxes.
    CurrentRound = RoundCount = 0;
    auto fail = [where](const TLogValues& values) { return CrisisLoadFailed(where, values); };
    TGameSim* game = GameSim();
    const std::shared_ptr<const TGameEvent> event = game ? game->SelMessage : nullptr;
    const int32_t kind = event ? event->Kind : -1;
    // Without a game or a message the kind is -1 and the load stops here, so the lines below may
    // use game and event untested.
    if (kind != 223) return fail({"Wrong event type, found type", kind});
    TFaction* initiator =
        game->Factions ? game->Factions->GetFactionByUID(event->FactionUID, false) : nullptr;
    TDiploObject* crisis = initiator && game->Diplomacy
                               ? game->Diplomacy->GetEndedCrisis(initiator, game->Turn)
                               : nullptr;
    if (!crisis) return fail({"No in effect crisis found for Initiator", crNameOf(initiator)});
    if (crisis->StakeKind == 0 && crisis->Stake == -1)
        return fail({"This Crisis has no declared stake.", crisis->Stake});
    if (crisis->CrisisItem != 0) return fail({"The retrieved Crisis item is not the main one."});
    // The texts and portraits treat the message's faction as the initiator. If the crisis had
    // another sender, the two sides would be shown the wrong way round.
    if (crisis->GetSender() != initiator)
        return fail(
            {"The initiator, are retrieved from the crisis object differs from the "
             "initiator in the event message."});

    // Must be stored before the summary and the rounds are drawn: both reach the crisis through
    // Crisis(), which starts from this UID.
    InitiatorUID = initiator->GetUID();
    const TFaction* target = crisis->GetReceiver();
    TargetUID = target ? target->GetUID() : -1;
    // A negative count is taken as no rounds, so the comparisons with CurrentRound keep to zero or
    // more.
    RoundCount = std::max(crisis->GetCrisisStatusNumber(), 0);
    ShowInitialSummary();
    crPortrait("imgInitRulerPortrait", initiator);
    crPortrait("imgTargetRulerPortrait", target);
    for (int32_t r = 1; r <= RoundRows; ++r)
        if (TOrbImage* stats = GUIImage(crName("imgStats", r)))
            stats->SetHint(Localize("strGUI_CrisisReport_IndicatorsHint"));
    // The tag carries each box's direction to the shared handler: -1 for the left box, 1 for the
    // right.
    const struct {
        const char* Control;
        int32_t Step;
        const char* Hint;
    } boxes[] = {{"imgLeftBox", -1, "strGUI_CrisisReport_LeftBoxHint"},
                 {"imgRightBox", 1, "strGUI_CrisisReport_RightBoxHint"}};
    for (const auto& box : boxes)
        if (TOrbImage* image = GUIImage(crName(box.Control))) {
            image->OnClick = [this](TOrbDxComponent& w) { OnBoxClick(w); };
            image->Tag = box.Step;
            image->SetHint(Localize(box.Hint));
        }
    // The widgets may still hold the cards and values of the crisis shown before, so all six rows
    // are emptied before the first is filled.
    for (int32_t r = 1; r <= RoundRows; ++r) ClearRound(r);
    CurrentRound = 1;
    ShowRound(1);
    return true;
}

void TGUICrisisReport::Show() {
    if (!Initialised) {
        // The result is not used, since the test below recognises a failed load by its missing
        // crisis or rounds. Marking the window as initialised regardless keeps a failure from
        // being logged at each redraw.
        Reload();
        Initialised = true;
    }
    // Also catches a crisis that loaded well but can no longer be found.
    if (!Crisis() || RoundCount < 1) {
        // Nothing loaded: no crisis's texts, rulers, cards or values.
        crSummary(" ");
        crPortrait("imgInitRulerPortrait", nullptr);
        crPortrait("imgTargetRulerPortrait", nullptr);
        for (int32_t r = 1; r <= RoundRows; ++r) ClearRound(r);
        return;
    }
    // The outcome appears only with the last round. A crisis of a single round opens directly on
    // the closing summary, CurrentRound and RoundCount both being 1.
    if (CurrentRound == RoundCount)
        ShowClosingSummary();
    else
        ShowInitialSummary();
    // At round 3 of 5, rows 1 to 3 are filled and 4 to 6 cleared, which is how a step back removes
    // a round. Past round 6 ShowRound ignores the extra numbers and the second loop has nothing to
    // clear.
    for (int32_t r = 1; r <= CurrentRound; ++r) ShowRound(r);
    for (int32_t r = CurrentRound + 1; r <= RoundRows; ++r) ClearRound(r);
    UpdateBoxes();
}

void TGUICrisisReport::UpdateBoxes() {
    // Pictures exist for the six rows; a longer crisis keeps the last one.
    const std::string n = std::to_string(std::clamp(CurrentRound, 1, RoundRows));
    if (TOrbImage* i = GUIImage(crName("imgLeftBox"))) i->SetImage("Crisis_Box_" + n);
    if (TOrbImage* i = GUIImage(crName("imgRightBox"))) i->SetImage("Crisis_BoxLid_" + n);
}

void TGUICrisisReport::OnBoxClick(TOrbDxComponent& sender) {
    const int32_t step = sender.Tag;
    // Keeps CurrentRound within 1 to RoundCount. A click at either end does nothing and makes no
    // sound.
    if (RoundCount < 1 || (step < 0 && CurrentRound <= 1) ||
        (step > 0 && CurrentRound >= RoundCount))
        return;
    CurrentRound += step < 0 ? -1 : 1;
    Show();
    GUIPlaySound("$sndTab");
}

void TGUICrisisReport::ShowRound(int32_t round) {
    // Limited by the rows as well as the rounds: in a crisis of eight rounds, 7 and 8 have no row
    // and return here.
    if (round < 1 || round > std::min(RoundCount, RoundRows)) return;
    const TDiploObject* crisis = Crisis();
    TCrisisRoundSave record;
    // The record is read only when GetCrisisRound reports success; otherwise the row stays as it
    // was.
    if (!crisis || !crisis->GetCrisisRound(round, record)) return;
    const auto at = [&record](TCrRoundField f) { return record.Ints[f]; };
    crCardButton("btInit", round, at(crInitiatorCard));
    crCardButton("btTrgt", round, at(crTargetCard));
    crPartyHint("bt3P", round, at(crThirdPartyCard));
    crPartyHint("bt4P", round, at(crFourthPartyCard));
    const struct {
        const char* Control;
        TCrRoundField Field;
    } values[] = {{"lbCI", crRoundIntensity},
                  {"lbDom", crRoundDominance},
                  {"lbJC", crRoundJustCause},
                  {"lbPres", crRoundPrestige}};
    for (const auto& v : values)
        if (TOrbLabel* l = GUILabel(crName(v.Control, round)))
            l->SetCaption(std::to_string(at(v.Field)));
    // Undoes the Hide of ClearRound, so the indicators' picture is visible only on filled rows.
    if (TOrbImage* stats = GUIImage(crName("imgStats", round))) stats->Show();
}

// The counterpart of ShowRound, limited by the rows alone, since rows beyond the crisis's last
// round must be emptied too.
void TGUICrisisReport::ClearRound(int32_t round) {
    if (round < 1 || round > RoundRows) return;
    for (const char* control : {"btInit", "btTrgt", "bt3P", "bt4P"})
        if (TOrbGraphicButton* b = GUIButton(crName(control, round))) b->SetAllImages("blank");
    for (const char* control : {"lbCI", "lbDom", "lbJC", "lbPres"})
        if (TOrbLabel* l = GUILabel(crName(control, round))) l->SetCaption(" ");
    if (TOrbImage* stats = GUIImage(crName("imgStats", round))) stats->Hide();
}

void TGUICrisisReport::ShowInitialSummary() {
    const TDiploObject* crisis = Crisis();
    if (!crisis) return;
    const std::string initiator = crNameOf(Initiator()), target = crNameOf(Target());
    // Stakes other than a region have a text each, with the two names: stake 2 reads
    // "strGUI_CrisisReport_InitialTitle2". A region stake uses the unnumbered text and adds the
    // region's name as third marker.
    if (crisis->StakeKind != 0)
        crSummary(ReplaceMarkers(
            Localize("strGUI_CrisisReport_InitialTitle" + std::to_string(crisis->Stake)),
            {initiator, target}));
    else
        crSummary(ReplaceMarkers(Localize("strGUI_CrisisReport_InitialTitle"),
                                 {initiator, target, crStakeRegion(*crisis)}));
}

// Joins up to three sentences: what became of the stake, a faction named by the outcome if there
// is one, and the prestige of both sides. The caption is set once, at the end.
void TGUICrisisReport::ShowClosingSummary() {
    const TDiploObject* crisis = Crisis();
    if (!crisis) return;
    const std::string initiator = crNameOf(Initiator()), target = crNameOf(Target());
    std::string name;
    int32_t p1 = 0, p2 = 0;
    // Entry 1 is used as the initiator's prestige and entry 2 as the target's. The name each call
    // returns is not used.
    crisis->GetCrisisStatusEntry(1, name, p1);
    crisis->GetCrisisStatusEntry(2, name, p2);
    std::string text;
    if (crisis->StakeKind != 0)
        text =
            ReplaceMarkers(Localize("strGUI_CrisisReport_Closing" + std::to_string(crisis->Stake)),
                           {initiator, target});
    else if (crisis->IsCrisisStakeSet())
        text = ReplaceMarkers(Localize("strGUI_CrisisReport_RegionStakeYes"),
                              {initiator, crStakeRegion(*crisis)});
    else
        text = ReplaceMarkers(Localize("strGUI_CrisisReport_RegionStakeNo"),
                              {target, crStakeRegion(*crisis)});
    const TGameSim* game = GameSim();
    const std::string outcome = crisis->GetCrisisStatusText();
    // The status text is either "NULL" or a faction's tag. With "NULL", or a tag that matches no
    // faction, this sentence is left out; otherwise its wording depends on whether the crisis led
    // to war.
    if (const TFaction* f = outcome != "NULL" && game && game->Factions
                                ? game->Factions->GetFactionByTag(outcome, false)
                                : nullptr)
        text +=
            " " + ReplaceMarkers(Localize(crisis->IsCrisisWar() ? "strGUI_CrisisReport_Dow"
                                                                : "strGUI_CrisisReport_OOCNoDow"),
                                 {f->GetName()});
    const std::string v1 = std::to_string(p1), v2 = std::to_string(p2);
    // One side is named ahead only with more than twice the other's prestige: 50 to 20 passes, as
    // 40 is below 50, while 50 to 25 gets the neutral text. The 2LL makes the doubling 64-bit, so
    // large values cannot overflow. The target's text takes its markers with the target first.
    if (2LL * p2 < p1)
        text += " " + ReplaceMarkers(Localize("strGUI_CrisisReport_InitiatorPrestige"),
                                     {initiator, target, initiator, v1, target, v2});
    else if (2LL * p1 < p2)
        text += " " + ReplaceMarkers(Localize("strGUI_CrisisReport_TargetPrestige"),
                                     {target, initiator, target, v2, initiator, v1});
    else
        text += " " + ReplaceMarkers(Localize("strGUI_CrisisReport_FinalPrestige"),
                                     {initiator, v1, target, v2});
    crSummary(text);
}
