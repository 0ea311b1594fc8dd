/*
 * Shows one round of a battle: a header with the round's totals and a page of unit lines for both
 * sides. The summary comes from the game's replay while one is shown, otherwise from the selected
 * message, whose text readMessage parses before summary() hands it out. Show wires the controls
 * and resets ScrollPos and ShownRound; the scroll and round handlers change these two and call
 * Update, which redraws header and lines from them. Side 1 of the log is the own side and fills
 * the first SideLines lines, side 0 is the opposing one and fills the rest.
 */
#include "gui/UGUIBattleLog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "factionmods/UGameEvent.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UBtlReportData.h"
#include "gui/UGUIControls.h"
#include "host/UReplayShown.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbRadioGroup.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr const char* blForm = "GUIBattleLog";
// The picture given to image controls that have nothing to show, as in ClearLine.
constexpr const char* blNothing = "NothingBitmap.bmp";
constexpr const char* blHits = "abi_Beloved.png";
constexpr const char* blCohesion = "abi_CohesionBonus.png";

constexpr TGUIControlNames blName{blForm};
// "GUIBattleLog.img" + k + "Flag" + i.
std::string blEventName(int32_t slot, int32_t line) {
    return blName("img" + std::to_string(slot) + "Flag" + std::to_string(line));
}
// Two digits with a leading zero (1 to 32).
std::string blTwoDigits(int32_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A label the form lacks is passed over, so one missing control does not stop the rest of the
// fill.
void blCaption(const std::string& name, const std::string& text) {
    if (TOrbLabel* l = GUILabel(name)) l->SetCaption(text);
}
// Pass required as false for a control that a form may do without, such as the wide portrait.
void blImage(const std::string& name, const std::string& picture, bool required = true) {
    if (TOrbImage* i = GUIImage(name, required)) i->SetImage(picture);
}

// The four blocks of a unit line: the title's key and the two values'
// controls (hits, cohesion) of each.
struct TBlBlock {
    // The middle part of the control names: "Start" leads to lbStartTitle, lbStartHits,
    // lbStartCoh, imgStartHits and imgStartCoh, each with the line's number.
    const char* Prefix;
    const char* TitleKey;
};
// The order is tied to the rows of values in fillLine, which are picked by the same index. A block
// moved or added here needs the same change there, or figures appear under the wrong title.
constexpr TBlBlock blBlocks[] = {
    {"Start", "strGUIBRD_SelfAtStart"},
    {"End", "strGUIBRD_SelfAtEnd"},
    {"Done", "strGUIBRD_SelfInflicted"},
    {"Rec", "strGUIBRD_SelfSuffered"},
};

}  // namespace

// ---- Life cycle ---------------------------------------------------------------------------

void TGUIBattleLog::Show() {
    // Runs at each opening: the handlers are set again, and the log starts at the first round with
    // both sides scrolled to the top.
    TGUIWindow::Init();
    Form = GUIForm(blForm);
    if (Form) {
        Form->ScrollVisibleRows = ScrollStep;
        Form->OnScrollUp = [this](TOrbDxComponent&) { OnUpArrowClick(); };
        Form->OnScrollDown = [this](TOrbDxComponent&) { OnDownArrowClick(); };
    }
    if (TOrbGraphicButton* b = GUIButton(blName("btUpArrow")))
        b->OnClick = [this](TOrbDxComponent&) { OnUpArrowClick(); };
    if (TOrbGraphicButton* b = GUIButton(blName("btDownArrow")))
        b->OnClick = [this](TOrbDxComponent&) { OnDownArrowClick(); };
    if (TOrbGraphicButton* b = GUIButton(blName("btn_ToBattleReport"), false))
        b->OnClick = [this](TOrbDxComponent&) { OnToBattleReportClick(); };
    // Both positions are reset before the closing Update, which reads them to choose the round and
    // the entries drawn.
    ScrollPos = 0;
    ShownRound = 0;
    if (Form) Form->SetScrollPos(0);
    if (auto* rounds =
            GUIFind<TOrbRadioGroup>(blName("rgRoundNumber"), true, TOrbWidgetKind::RadioGroup)) {
        rounds->OnClick = [this](TOrbDxComponent&) { OnRoundClick(); };
        rounds->SetItemIndex(0);
    }
    Update();
}

// The result may be null: in a replay when the game holds no replay summary, otherwise until a
// message has been read. The pointer belongs to the game or to this window, so callers must not
// free it.
const TBattleSummary* TGUIBattleLog::summary() const {
    const TGameSim* game = GameSim();
    if (!game) return nullptr;
    if (GameStates().IsReplay()) return game->ReplaySummary;
    return MessageRead ? &MessageSummary : nullptr;
}

bool TGUIBattleLog::readMessage() {
    const TGameSim* game = GameSim();
    // The shared pointer keeps the message alive while its text is parsed.
    const std::shared_ptr<const TGameEvent> message = game ? game->SelMessage : nullptr;
    if (!message) return false;
    // UnSerialize keeps the summary as it was when the text does not read.
    if (!MessageSummary.UnSerialize(message->Detail)) return false;
    // Raised only after a successful parse, since summary() hands out MessageSummary on the
    // strength of this flag.
    MessageRead = true;
    return true;
}

// Counts the entries of the round on show for one side, not the lines visible. Without a summary
// it gives 0, which holds the scroll position at the top.
int32_t TGUIBattleLog::CountShown(int32_t side) const {
    const TBattleSummary* s = summary();
    return s ? s->BattleLog.CountRoundEntries(ShownRound, side) : 0;
}

// ---- Handlers ------------------------------------------------------------------------------

void TGUIBattleLog::OnUpArrowClick() {
    // Stops at 0, so a step up near the top lands on the first entry instead of before it.
    ScrollPos = std::max(0, ScrollPos - ScrollStep);
    if (Form) Form->SetScrollPos(ScrollPos);
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIBattleLog::OnDownArrowClick() {
    // The longer side sets the limit, and the last position still fills its page. With four lines
    // a side and 10 against 3 entries, last is 6: the longer side shows its entries 7 to 10 while
    // the other side's lines are blank.
    const int32_t last = std::max(CountShown(0), CountShown(1)) - SideLines;
    // A round of four units or fewer a side has nothing further down.
    ScrollPos = std::max(0, std::min(ScrollPos + ScrollStep, last));
    if (Form) Form->SetScrollPos(ScrollPos);
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIBattleLog::OnRoundClick() {
    GUIPlaySound("$sndTick");
    // The group's index counts from 0 like the log's rounds. The clamp turns an index of -1 into
    // the first round.
    if (auto* rounds =
            GUIFind<TOrbRadioGroup>(blName("rgRoundNumber"), true, TOrbWidgetKind::RadioGroup))
        ShownRound = std::clamp(rounds->ItemIndex, 0, RoundCount - 1);
    // Another round may have fewer entries, so the old position could lie beyond its end; the list
    // goes back to the top.
    ScrollPos = 0;
    if (Form) Form->SetScrollPos(0);
    Update();
}

void TGUIBattleLog::OnToBattleReportClick() {
    TGameStatesHandler& states = GameStates();
    // The log's state is left first, then the setting decides which of the two report windows
    // takes its place.
    states.SetBattleLog(false);
    if (Settings().inoUseNewWindowsCW)
        states.SetGUIAdvBattleReport(true);
    else
        states.SetBattleReport(true);
    GUIPlaySound("$sndTick");
}

// ---- Update --------------------------------------------------------------------------------

void TGUIBattleLog::ClearLine(int32_t line) {
    blImage(blName("imgPortrait", line), blNothing);
    blImage(blName("imgPortraitDL", line), blNothing, false);
    for (const char* c : {"lbUnitName", "lbGroupName", "lbCommited"})
        blCaption(blName(c, line), "");
    for (int32_t k = 1; k <= EventSlots; ++k)
        if (TOrbImage* i = GUIImage(blEventName(k, line))) {
            // The hint goes with the picture, or an emptied slot would still explain the event it
            // last showed.
            i->SetImage(blNothing);
            i->SetHint("");
        }
    for (const TBlBlock& b : blBlocks) {
        const std::string p = b.Prefix;
        blCaption(blName("lb" + p + "Title", line), "");
        blCaption(blName("lb" + p + "Hits", line), "");
        blCaption(blName("lb" + p + "Coh", line), "");
        blImage(blName("img" + p + "Hits", line), blNothing);
        blImage(blName("img" + p + "Coh", line), blNothing);
    }
}

void TGUIBattleLog::Update() {
    TGUIWindow::Update();
    int step = 0;
    // The fill raises step before each of its parts, so when it breaks off the number tells which
    // part was reached. An early return leaves the controls as they were.
    GUIGuardedFill("TGUIBattleLog.Update", step, [&] {
        step = 1;
        const TGameSim* game = GameSim();
        if (!game) return;
        int32_t day = 0;
        if (GameStates().IsReplay()) {
            if (!game->ReplaySummary) return;
            // The day comes from the replay item when there is one, otherwise from the game's
            // replay day.
            const TReplayItem* item = BtlReportReplayItem(*game);
            day = item ? item->Day : game->ReplayDay;
        } else {
            // This has to come before the next line and before summary(): success proves that
            // SelMessage is set, and it makes MessageSummary available.
            if (!readMessage()) return;
            day = game->SelMessage->Extra2;
        }
        const TBattleSummary* s = summary();
        if (!s) return;
        // ShownRound is used below as the round's index, so it is brought into 0 to RoundCount - 1
        // before the header or a line reads it.
        ShownRound = std::clamp(ShownRound, 0, RoundCount - 1);
        step = 2;
        fillHeader(*s, day);
        step = 8;
        for (int32_t line = 1; line <= LineCount; ++line) fillLine(*s, line);
        step = 9;
        // The form scrolls both sides together, so its row count is that of the side with more
        // entries.
        if (Form) Form->ScrollRowCount = std::max(CountShown(0), CountShown(1));
    });
}

// Draws what does not depend on the scroll position. The totals run over the whole round, so
// scrolling leaves them unchanged.
void TGUIBattleLog::fillHeader(const TBattleSummary& s, int32_t day) {
    const TBattleLog& log = s.BattleLog;
    const int32_t firstLeader = s.Rows[bsrOwnCommander];
    const int32_t secondLeader = s.Rows[bsrOppCommander];
    const TFactionDef* first = BtlReportSideDef(firstLeader, s.Rows[bsrOwnFaction]);
    const TFactionDef* second = BtlReportSideDef(secondLeader, s.Rows[bsrOppFaction]);

    // The title.
    const int32_t result = s.Rows[bsrResult];
    // 1 is a victory and -1 a defeat for the first side; other values read as a draw.
    const char* resultKey = result == 1    ? "strResultVictory"
                            : result == -1 ? "strResultDefeat"
                                           : "strResultDraw";
    const std::string title =
        ReplaceMarkers(Localize("strBattleTitle"),
                       {BtlReportPlace(s.Rows[bsrRegion]), TurnToDateText(s.Rows[bsrTurn], true),
                        std::to_string(day)}) +
        ", " + ReplaceMarkers(Localize(resultKey), {first ? first->AdjectiveF : ""});

    // The round's totals: the first side's in full, the second side's
    // committed elements.
    const int32_t ownCount = log.CountRoundEntries(ShownRound, 1);
    const int32_t oppCount = log.CountRoundEntries(ShownRound, 0);
    int32_t ownCommitted = 0, oppCommitted = 0;
    int32_t hitsDone = 0, cohDone = 0, hitsRec = 0, cohRec = 0;
    for (int32_t n = 0; n < ownCount; ++n)
        if (const TBattleLogUnitInfo* e = log.GetRoundEntry(n, ShownRound, 1)) {
            // SaturatingAdd holds a sum at the limit of its type, where a plain signed addition
            // could overflow.
            ownCommitted = SaturatingAdd(ownCommitted, e->Commitments);
            hitsDone = SaturatingAdd(hitsDone, e->HitsInflicted);
            cohDone = SaturatingAdd(cohDone, e->CohInflicted);
            hitsRec = SaturatingAdd(hitsRec, e->HitsReceived);
            cohRec = SaturatingAdd(cohRec, e->CohReceived);
        }
    for (int32_t n = 0; n < oppCount; ++n)
        if (const TBattleLogUnitInfo* e = log.GetRoundEntry(n, ShownRound, 0))
            oppCommitted = SaturatingAdd(oppCommitted, e->Commitments);

    // The rounds offered: none from the lowest round without an entry on
    // either side.
    int32_t lastRound = RoundCount - 1;
    // The loop runs downwards and overwrites lastRound, so the lowest empty round has the last
    // word. With entries in rounds 0, 1 and 3 only, round 2 sets it to 1 and round 3 is not
    // offered. An empty round 0 gives -1, which hides the whole choice.
    for (int32_t r = RoundCount - 1; r >= 0; --r)
        if (log.CountRoundEntries(r, 1) == 0 && log.CountRoundEntries(r, 0) == 0) lastRound = r - 1;
    if (auto* rounds =
            GUIFind<TOrbRadioGroup>(blName("rgRoundNumber"), true, TOrbWidgetKind::RadioGroup)) {
        // The group makes its item buttons when it is first laid out.
        if (static_cast<int32_t>(rounds->ItemButtons.size()) != rounds->ItemCount)
            rounds->UpdateChildren();
        // An item's number goes with its button.
        for (int32_t r = 0; r < RoundCount; ++r) {
            // Button and label are tested separately, because either may be missing for a round.
            if (TOrbGraphicButton* b = rounds->GetItemButton(r)) b->Visible = r <= lastRound;
            if (r < static_cast<int32_t>(rounds->ItemLabels.size()) && rounds->ItemLabels[r])
                rounds->ItemLabels[r]->Visible = r <= lastRound;
        }
    }

    blCaption(blName("lbBattleLogCommonTitle"), Localize("strGUIBRD_CommonTitle"));
    blCaption(blName("lbBattleLogTitle"), title);
    blImage(blName("imgLeftFlag"), first ? first->LeftFlagImg : blNothing);
    blImage(blName("imgRightFlag"), second ? second->RightFlagImg : blNothing);
    const struct {
        int32_t Model;
        const char* Portrait;
        const char* Name;
    } leaders[] = {{firstLeader, "imgLeftPortrait", "lbLeftLeaderName"},
                   {secondLeader, "imgRightPortrait", "lbRightLeaderName"}};
    for (const auto& l : leaders) {
        // A side without a commander has model -1. It gets the blank picture and an empty name, as
        // does a model that is not found.
        const TModel* m = l.Model != -1 ? Models().Find(l.Model) : nullptr;
        blImage(blName(l.Portrait), m ? m->GetPortrait() : blNothing);
        blCaption(blName(l.Name), m ? m->Title + " " + m->Name : "");
    }
    // Rounds count from 0 inside and from 1 on the screen.
    blCaption(blName("lbRoundNumberTitle"),
              Localize("strGUIBRD_DisplayingRound") + " " + std::to_string(ShownRound + 1));
    blCaption(blName("lbRoundSummary"), Localize("strGUIBRD_RoundSummary"));
    // The first number counts the side's entries in the round, the one in brackets sums their
    // commitments: 5 units with 12 commitments read "5 (12)".
    blCaption(blName("lbOwnUnitsCommited"), Localize("strGUIBRD_FriendlyCommitTotal") + " " +
                                                std::to_string(ownCount) + " (" +
                                                std::to_string(ownCommitted) + ")");
    blCaption(blName("lbOppUnitsCommited"), Localize("strGUIBRD_EnemyCommitTotal") + " " +
                                                std::to_string(oppCount) + " (" +
                                                std::to_string(oppCommitted) + ")");
    blCaption(blName("lbTotalDone"), Localize("strGUIBRD_TotalInflicted"));
    blCaption(blName("lbTotalRec"), Localize("strGUIBRD_TotalSuffered"));
    blImage(blName("imgTotalHitsDone"), blHits);
    blImage(blName("imgTotalHitsRec"), blHits);
    blImage(blName("imgTotalCohDone"), blCohesion);
    blImage(blName("imgTotalCohRec"), blCohesion);
    blCaption(blName("lbTotalHitsDone"), std::to_string(hitsDone));
    blCaption(blName("lbTotalHitsRec"), std::to_string(hitsRec));
    blCaption(blName("lbTotalCohDone"), std::to_string(cohDone));
    blCaption(blName("lbTotalCohRec"), std::to_string(cohRec));
}

// Fills one unit line, numbered from 1 to LineCount across both sides, from the round on show. The
// early returns leave it blank, as ClearLine has already run.
void TGUIBattleLog::fillLine(const TBattleSummary& s, int32_t line) {
    ClearLine(line);
    const int32_t side = line <= SideLines ? 1 : 0;
    const int32_t n = ScrollPos + (line <= SideLines ? line - 1 : line - SideLines - 1);
    const int32_t count = s.BattleLog.CountRoundEntries(ShownRound, side);
    if (n < 0 || n >= count) return;
    const TBattleLogUnitInfo* e = s.BattleLog.GetRoundEntry(n, ShownRound, side);
    if (!e) return;

    // The portrait; a double-length unit takes the wide widget when the
    // form has it.
    if (TUnitDef* d = UnitDefs().At(e->UnitDef)) {
        // Stays null for a unit of normal length as well as for a form without the wide control.
        // In the second case the unit's force portrait goes into the ordinary control instead.
        TOrbImage* wide =
            d->DoubleLength ? GUIImage(blName("imgPortraitDL", line), false) : nullptr;
        if (wide)
            wide->SetImage(d->GetForcePortraitName());
        else
            blImage(blName("imgPortrait", line),
                    d->DoubleLength ? d->GetForcePortraitName() : d->GetUnitPortraitName());
    }
    // The position is counted from 1 within the side's whole round: index 2 of 10 entries gives
    // "[3/10]" before the unit's name.
    std::string name =
        "[" + std::to_string(n + 1) + "/" + std::to_string(count) + "] " + e->UnitName;
    if (e->LeaderModel != -1)
        if (const TModel* m = Models().Find(e->LeaderModel)) name += ", " + m->Name;
    blCaption(blName("lbUnitName", line), name);
    std::string group = Localize("strGUIBRD_SelfFormation") + " " + e->GroupName;
    // A leader's short name can also be the text "NULL", which counts as no leader just like an
    // empty one.
    if (e->LeaderShortName != "NULL" && !e->LeaderShortName.empty())
        group += ", " + e->LeaderShortName;
    blCaption(blName("lbGroupName", line), group);
    blCaption(blName("lbCommited", line),
              Localize("strGUIBRD_SelfCommited") + " " + std::to_string(e->Commitments));

    // The combat events in bit order, as many as there are slots.
    int32_t slot = 1;
    // Bit 1 is the lowest bit of CbtFlags. A value of 41 has bits 1, 4 and 6 set, so slots 1, 2
    // and 3 show CbtFlag01.png, CbtFlag04.png and CbtFlag06.png. Once the slots are used up,
    // higher bits are not shown.
    for (int32_t bit = 1; bit <= 32 && slot <= EventSlots; ++bit) {
        // The shifted 1 is unsigned so that bit 32 can be tested too; the shift is then at most
        // 31.
        if ((e->CbtFlags & (uint32_t{1} << (bit - 1))) == 0) continue;
        if (TOrbImage* i = GUIImage(blEventName(slot, line))) {
            i->SetImage("CbtFlag" + blTwoDigits(bit) + ".png");
            i->SetHint(Localize("strGUIBRD_CbtFlag" + blTwoDigits(bit)));
        }
        // A slot counts as used even if its control is missing, so later events keep their places.
        ++slot;
    }

    // One row per entry of blBlocks, in the same order: start, end, inflicted, suffered. The first
    // column is hits, the second cohesion.
    const int32_t values[4][2] = {{e->StartHits, e->StartCohesion},
                                  {e->EndHits, e->EndCohesion},
                                  {e->HitsInflicted, e->CohInflicted},
                                  {e->HitsReceived, e->CohReceived}};
    for (size_t b = 0; b < std::size(blBlocks); ++b) {
        const std::string p = blBlocks[b].Prefix;
        blCaption(blName("lb" + p + "Title", line), Localize(blBlocks[b].TitleKey) + " ");
        blImage(blName("img" + p + "Hits", line), blHits);
        blImage(blName("img" + p + "Coh", line), blCohesion);
        blCaption(blName("lb" + p + "Hits", line), std::to_string(values[b][0]));
        blCaption(blName("lb" + p + "Coh", line), std::to_string(values[b][1]));
    }
}
