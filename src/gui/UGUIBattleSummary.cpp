/*
 * Fills a one-page summary of a battle, with the player's side on the left and the opponent's on
 * the right. Update drives it all: it fetches the battle, resolves both faction definitions,
 * resets and recalculates the totals in Data, then writes captions and pictures into the form's
 * controls by name. The controls present in the form decide whether losses appear as one text a
 * side or as numbered slots. The blurred losses depend on a seed set just before they are drawn,
 * so the order of those last steps matters. UnInit clears the flags that make Update initialise
 * again and log again.
 */
#include "gui/UGUIBattleSummary.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* bsForm = "GUIBattleSummary";
// Set as the picture where an image control should show no plan, so clearing needs no call to hide
// it.
constexpr const char* bsNothing = "NothingBitmap.bmp";

std::string bsName(const std::string& control) {
    return std::string(bsForm) + "." + control;
}
// The kind comes before the side: "Left", "img" and 2 give "GUIBattleSummary.imgLeftUnit2".
std::string bsSlotName(const char* side, const char* kind, int32_t slot) {
    return bsName(std::string(kind) + side + "Unit" + std::to_string(slot));
}
void bsCaption(const std::string& control, const std::string& text, bool required = true) {
    if (TOrbLabel* l = GUILabel(bsName(control), required)) l->SetCaption(text);
}
void bsImage(const std::string& control, const std::string& picture, bool required = true) {
    if (TOrbImage* i = GUIImage(bsName(control), required)) i->SetImage(picture);
}

// The largest scale (percent) at which a picture of that size fits in
// 200 x 200 pixels, never above its natural size.
int32_t bsRegionScale(int32_t width, int32_t height) {
    // 20000 is 200 pixels times 100 percent. A 400 x 250 picture gives 50 by width and 80 by
    // height, and the smaller wins. A size of 0, as passed when there is no media librarian, stays
    // at 100 and is never divided by.
    int32_t scale = 100;
    if (width > 200) scale = RoundHalfEven(int64_t{20000}, width);
    if (height > 200) scale = std::min(scale, RoundHalfEven(int64_t{20000}, height));
    return scale;
}

}  // namespace

TGUIBattleSummary::TGUIBattleSummary() {
    Form = GUIFind<TOrbMainForm>(bsForm, false, TOrbWidgetKind::MainForm);
    // Without the form Data stays null as well, and Update checks both before it does anything.
    if (!Form) return;
    // The handler captures this, so the window must live as long as the button can be clicked.
    if (TOrbGraphicButton* b = GUIButton(bsName("btnSwitch"), false))
        b->OnClick = [this](TOrbDxComponent&) { OnSwitchClick(); };
    Data = std::make_unique<TBtlReportData>();
}

void TGUIBattleSummary::Init() {
    TGUIWindow::Init();
    Initialized = true;
}

void TGUIBattleSummary::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialized = false;
    layoutLogged_ = false;
    factionLogged_ = false;
}

void TGUIBattleSummary::OnSwitchClick() {
    TOrbComponentManager* reg = OrbComponents();
    // Without the report there is nothing to switch to.
    if (!reg || !reg->GUIAdvBattleReport) return;
    // Cleared before the state change, so the flag is already off when the report's state is set.
    reg->GUIAdvBattleReport->ShowSummary = false;
    GameStates().SetGUIAdvBattleReport(true);
}

void TGUIBattleSummary::Update() {
    TGUIWindow::Update();
    // Without its form the summary has nothing to fill.
    if (!Form || !Data) return;
    int step = 1;
    GUIGuardedFill("TGUIBattleSummary.Update", step, [&] {
        if (!Initialized) Init();
        step = 2;
        int32_t day = 0;
        // The pointer may lead to Summary or to a replay's own battle, so everything below reads
        // through s and not through the member. Null leaves the window as it was.
        const TBattleSummary* shown = BtlReportReadShown(Summary, day);
        if (!shown) return;
        const TBattleSummary& s = *shown;
        step = 10;
        // The switch leads to the report only where there is one.
        if (TOrbGraphicButton* b = GUIButton(bsName("btnSwitch"), false)) {
            const TOrbComponentManager* reg = OrbComponents();
            b->Visible = reg && reg->GUIAdvBattleReport;
        }
        step = 20;
        // Later steps dereference both definitions, so a failure has to end the fill here, before
        // the old totals are cleared. The flag is passed along to keep the log line to one per
        // opening.
        if (!BtlReportSideDefs(s, "TGUIBattleSummary.Update", factionLogged_, LeftFactionDef,
                               RightFactionDef))
            return;
        step = 40;
        // Data is reset before the battle log is worked through, so no figures from the battle
        // shown before can remain.
        clearTotals();
        BtlReportCalcResultActivity(
            s.BattleLog, BtlReportLastRound(s.BattleLog, BtlReportMaxRounds(Form)), *Data);
        step = 60;
        bsCaption("lbTitle", BtlReportTitle(s, LeftFactionDef, day));
        step = 80;
        // lbLeftTOE decides for the single layout, even if the form has slots too. With neither
        // kind of control the rest of the page is still filled, but no order of battle is written.
        const bool single = GUILabel(bsName("lbLeftTOE"), false) != nullptr;
        const bool multi = !single && GUILabel(bsName("lbRightUnit1"), false) != nullptr;
        if (!single && !multi && !layoutLogged_) {
            AddToLog({"GUIBattleSummary", "One must choose between single and multi labels."},
                     lsError, loPadFirst, MainChannel);
            layoutLogged_ = true;
        }
        step = 90;
        BtlReportShowLandscape(bsForm, s, Form);
        showRegionPicture(s);
        step = 95;
        bsImage("imgLeftFlag", LeftFactionDef->InterfElt1);
        bsImage("imgRightFlag", RightFactionDef->InterfElt1);
        step = 100;
        BtlReportShowPosture(bsName("imgLeftPosture"), s.Rows[bsrOwnPosture], true);
        BtlReportShowPosture(bsName("imgRightPosture"), s.Rows[bsrOppPosture], false);
        step = 150;
        BtlReportShowCommander(bsName("imgLeftPortrait"), bsName("lbLeftLeaderName"),
                               s.Rows[bsrOwnCommander], LeftFactionDef);
        BtlReportShowCommander(bsName("imgRightPortrait"), bsName("lbRightLeaderName"),
                               s.Rows[bsrOppCommander], RightFactionDef);
        step = 190;
        bsCaption("lbTotalDone", Localize("strGUIBRD_TotalInflicted"));
        bsCaption("lbTotalRec", Localize("strGUIBRD_TotalSuffered"));
        bsCaption("lbTotalHitsDone", std::to_string(Data->HitsInflicted));
        bsCaption("lbTotalHitsRec", std::to_string(Data->HitsSuffered));
        bsCaption("lbTotalCohDone", std::to_string(Data->CohesionInflicted));
        bsCaption("lbTotalCohRec", std::to_string(Data->CohesionSuffered));
        step = 570;
        showPlans(s);
        step = 600;
        clearOrderOfBattle();
        // The same battle shows the same blurred losses at every opening.
        BtlReportSeedBlur(s);
        if (single) {
            // Keep the left side before the right: both texts follow the one seed, so swapping
            // them could change the losses shown for the same battle.
            bsCaption("lbLeftTOE", BtlReportOrderOfBattle(s, true), false);
            bsCaption("lbRightTOE", BtlReportOrderOfBattle(s, false), false);
        } else if (multi) {
            showUnitCounts(s);
        }
    });
}

// Replaces the contents of Data but keeps the object. The plan pictures are blanked here because
// showPlans only sets those for which it finds a plan.
void TGUIBattleSummary::clearTotals() {
    *Data = TBtlReportData{};
    for (const char* c : {"lbTotalDone", "lbTotalRec", "lbTotalHitsDone", "lbTotalHitsRec",
                          "lbTotalCohDone", "lbTotalCohRec"})
        bsCaption(c, "");
    bsImage("imgLeftOOB", bsNothing);
    bsImage("imgRightOOB", bsNothing);
}

void TGUIBattleSummary::showRegionPicture(const TBattleSummary& s) {
    TOrbImage* image = GUIImage(bsName("imgRegion"), false);
    if (!image) return;
    TRegionDef* def = RegionDefs().At(s.Rows[bsrRegion]);
    // A region without a definition leaves the picture as it was.
    if (!def) return;
    const std::string& picture = def->GetBitmap();
    TMediaLibrarian* media = MediaLibrarian();
    const int32_t width = media ? media->GetImageWidth(picture) : 0;
    const int32_t height = media ? media->GetImageHeight(picture) : 0;
    image->SetImage(picture);
    image->Scale = bsRegionScale(width, height);
    image->Show();
}

// Takes the plan at round index 0 for each side. The small image's name gets a prefix for the
// side: "plan.png" becomes "left_plan.png" or "right_plan.png".
void TGUIBattleSummary::showPlans(const TBattleSummary& s) {
    // A battle fought without the planner stored no plan: no plan picture
    // rather than the plan of UID 0.
    for (const auto& [control, prefix, side] :
         {std::tuple{"imgLeftOOB", "left_", bpsPlayer}, {"imgRightOOB", "right_", bpsOther}})
        if (const TBattlePlanDef* plan = s.Plans.GetPlanDef(0, side))
            bsImage(control, prefix + plan->ImageSmall);
}

void TGUIBattleSummary::clearOrderOfBattle() {
    bsCaption("lbLeftTOE", "", false);
    bsCaption("lbRightTOE", "", false);
    // Runs until a number lacks its picture or its label, so the form sets the count and the
    // numbering must have no gaps. The lookups are optional because the last one is expected to
    // find nothing.
    for (int32_t i = 1;; ++i) {
        TOrbImage* image = GUIImage(bsSlotName("Left", "img", i), false);
        TOrbLabel* label = GUILabel(bsSlotName("Left", "lb", i), false);
        if (!image || !label) break;
        image->SetImage("blank");
        label->SetCaption(" ");
    }
}

// Needs the blur to be seeded first, as Update does. Both sides' slots are emptied before filling,
// because a side with few categories does not reach all of them.
void TGUIBattleSummary::showUnitCounts(const TBattleSummary& s) {
    for (const char* side : {"Left", "Right"})
        for (int32_t i = 1; i <= SlotCount; ++i) {
            if (TOrbImage* image = GUIImage(bsSlotName(side, "img", i))) image->Clear();
            if (TOrbLabel* label = GUILabel(bsSlotName(side, "lb", i))) label->SetCaption("");
        }
    // The slots go by the region's own terrain: a frozen sea still fought
    // ships.
    const bool land = RegionDefs().At(s.Rows[bsrRegion]) && RegionDefs().IsLand(s.Rows[bsrRegion]);
    for (const bool first : {true, false}) {
        const char* side = first ? "Left" : "Right";
        const TBattleRecord& start = first ? s.OwnStart : s.OppStart;
        const TBattleRecord& loss = first ? s.OwnLoss : s.OppLoss;
        // The blur draws in category order, as the order of battle does.
        const int32_t infantry = BtlReportBlurredLoss(start[0], loss[0], 20);
        const int32_t cavalry = BtlReportBlurredLoss(start[1], loss[1], 30);
        const int32_t artillery = BtlReportBlurredLoss(start[2], loss[2], 40);
        const int32_t ships = BtlReportShipLoss(loss[6]);
        // Only fill moves to the next slot, so the categories close up: on land, a side with
        // infantry and guns but no cavalry has its guns in slot 2.
        int32_t slot = 1;
        const auto fill = [&](const char* picture, int32_t count, int32_t shownLoss) {
            if (slot > SlotCount) return;
            if (TOrbImage* image = GUIImage(bsSlotName(side, "img", slot)))
                image->SetImage(picture);
            // 40 elements with a loss of 5 show as "40", the 0xA7 byte and "-5", each number in
            // its own colour. The minus also ends the hexadecimal escape; a digit directly after
            // it would be read as part of it.
            if (TOrbLabel* label = GUILabel(bsSlotName(side, "lb", slot)))
                label->SetCaption(BtlReportStartCountColorTag() + std::to_string(count) +
                                  BtlReportLossColorTag() + "\xA7-" + std::to_string(shownLoss));
            ++slot;
        };
        // Leaves slot where it is, and does nothing once all the slots are used.
        const auto blank = [&] {
            if (slot > SlotCount) return;
            if (TOrbImage* image = GUIImage(bsSlotName(side, "img", slot)))
                image->SetImage("blank");
            if (TOrbLabel* label = GUILabel(bsSlotName(side, "lb", slot))) label->SetCaption(" ");
        };
        if (land) {
            if (start[0] > 0) fill("BtlSumInf", start[0], infantry);
            if (start[1] > 0) fill("BtlSumCav", start[1], cavalry);
            if (start[2] > 0)
                fill("BtlSumArty", start[2], artillery);
            else
                blank();
        } else {
            // Ships come first at sea, so infantry takes slot 2 beside them, or slot 1 when the
            // side has no ships.
            if (start[6] > 0) fill("BtlSumShip", start[6], ships);
            if (start[0] > 0)
                fill("BtlSumInf", start[0], infantry);
            else
                blank();
        }
    }
}
