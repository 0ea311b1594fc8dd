// The model detail window: its creation, the per-frame slide, and the
// tabbed form's fill. The older sheet's fill is in UGUIModelDetailSheet.cpp.
#include "gui/UGUIModelDetail.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIModelDetailParts.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbFrontEndRules.h"
#include "widgets/UOrbRadioGroup.h"
#include "world/UArea.h"

namespace {

using namespace modeldetail;

// Every widget name the tabbed fill looks up goes through mdName. The same control names under the
// older sheet's prefix are therefore not touched by it.
constexpr TGUIControlNames mdName{"GUIModelDetail"};
constexpr const char* mdComboTag = "TGUIModelDetail.UpdateDetailViewCombo";
constexpr const char* mdLinesTag = "TGUIModelDetail.UpdateElementDetailView";
// Fewest header/data label pairs the tabbed form is expected to have, numbered 0 to 15. Falling
// short is logged by the blanking step in fillCombo and doesn't stop the fill.
constexpr int32_t mdMinLines = 16;

// One line of a tab: the header key, the value and the hint key.
struct TMdLine {
    // Header and Hint are passed through Localize by SetDetailLine, while Value is shown as given,
    // so text that needs translating must already be localized when it goes into Value, as the
    // strYes and strNo lines do.
    std::string Header, Value, Hint;
};

std::string mdPair(int32_t a, int32_t b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

// A terrain's day cost for the model's move type (or the element's), or
// nothing when the module has no such terrain (logged once).
bool mdDayCost(const TSubUnit* e, const TModel& m, int32_t terrain, int32_t& cost) {
    // cost is written only when the result is true. A caller must test the result before using it,
    // as the frontage functions do by returning an empty text on false.
    if (!TerrainDefs().At(terrain)) {
        LogThingOnce({mdComboTag, "Terrain out of range:", terrain}, lsError);
        return false;
    }
    cost = e ? e->GetTerrainDayCost(terrain, 0) : m.GetDayCost(terrain, 0);
    return true;
}

// The open frontage is the day cost of a single terrain: terrain 0 for a model of Kind 0, which
// mdCombatLines treats as land, and terrain 1 for the other kinds. An unknown terrain gives an
// empty value, and the line keeps its header.
std::string mdFrontageOpen(const TSubUnit* e, const TModel& m) {
    int32_t cost = 0;
    return mdDayCost(e, m, m.Kind == 0 ? 0 : 1, cost) ? std::to_string(cost) : std::string();
}

std::string mdFrontageClosed(const TSubUnit* e, const TModel& m) {
    int32_t a = 0, b = 0, c = 0;
    // Kinds other than land take one terrain, 13, and need no average.
    if (m.Kind != 0) return mdDayCost(e, m, 13, a) ? std::to_string(a) : std::string();
    // Land models need all three terrains. The first one missing ends the chain and the value
    // stays empty, so an average over fewer terrains is never shown.
    if (!mdDayCost(e, m, 6, a) || !mdDayCost(e, m, 14, b) || !mdDayCost(e, m, 16, c)) return {};
    // Integer division drops the fraction: costs of 3, 4 and 4 sum to 11 and show as 3.
    return std::to_string((a + b + c) / 3);
}

// A model named by a model's upgrade field, or nothing (logged once).
std::string mdUpgradeName(int32_t uid, const char* field) {
    // Callers test for -1, meaning no upgrade, before calling. A uid that finds no model here is
    // therefore logged as a data error, and the line still appears with an empty value.
    if (const TModel* to = Models().At(uid)) return to->Name;
    LogThingOnce({mdComboTag, field, "names no model:", uid}, lsError);
    return {};
}

std::string mdHomeAreaName(int32_t uid) {
    if (const TArea* area = Areas().At(uid)) return area->Name;
    LogThingOnce({mdComboTag, "HomeArea names no area:", uid}, lsError);
    return {};
}

// A cost count with its singular or plural header.
TMdLine mdCostLine(const char* singular, const char* plural, int32_t value, const char* hint) {
    // The plural is used from 2 upward, so both 0 and 1 take the singular header.
    return {Localize(value > 1 ? plural : singular), std::to_string(value), hint};
}

// Builds the first tab. Leaders get their command ratings and other models a set of worded
// estimates, seven lines either way. With an element the figures are its current ones; without one
// they come from the model.
std::vector<TMdLine> mdOverviewLines(TSubUnit* e, const TModel& m) {
    if (m.IsLeader()) {
        const std::string blank = " ";
        return {
            {"strSeniority",
             e ? mdPair(e->GetSeniority(), m.Seniority) : std::to_string(m.Seniority),
             "Seniority is how high in the hierarchy a leader is. Small value indicates the "
             "leader has a strong influence and will disapprove being bypassed by others "
             "generals."},
            {"strPolitic", std::to_string(e ? e->POLValue() : m.POLValue),
             "Politic rating determines how costly in victory points it will be to bypass this "
             "leader with a subordinate, when creating armies."},
            {"strStrategic", std::to_string(e ? e->Strategic() : m.Strategic),
             "Strategic rating indicates how a leader is good in operational warfare. A good "
             "stratege will react much faster and better than a poor one."},
            {blank, blank, blank},
            {"strOffensive", std::to_string(e ? e->Offensive() : m.Offensive),
             "Offensive rating is a bonus in efficiency for troops under the command of this "
             "leader, when on the attack."},
            {blank, blank, blank},
            {"strDefensive", std::to_string(e ? e->Defensive() : m.Defensive),
             "Defensive rating is a bonus in efficiency for troops under the command of this "
             "leader, when on the defense."},
        };
    }
    // From here on a model without an element is described as if at full condition: 6 days of
    // supply and ammunition, 100 percent hits and 100 percent cohesion. Passability comes from the
    // model in both cases.
    const double power = e ? e->GetCombatPower() : m.GetCombatPower();
    return {
        {"strGUIMDL_CombatPower", CombatValueToText(RoundHalfEven(power)),
         "Combat value is an estimate of the performance of the element in battle, based on "
         "several stats."},
        {"strGUIMDL_Speed", SpeedToText(e ? e->GetMoveRatio() : m.MoveRatio),
         "Indicates how fast the element is compared to the norm (100%)."},
        {"strGUIMDL_Passability", PassabilityToText(m.MoveType),
         "Indicates how easy it is for the element to move through various difficult "
         "terrains."},
        {"strGUIMDL_SupplyLevel", SupplyLevelToText(e ? e->GetSupplyDays() : 6.0),
         "Indicates if the supply level is adequate or not."},
        {"strGUIMDL_AmmoLevel", AmmoLevelToText(e ? RoundHalfEven(e->GetAmmoDays()) : 6),
         "Indicates if the ammunition level is adequate or not."},
        {"strGUIMDL_Health", HealthToText(e ? e->GetHitsPercent() : 100),
         "Indicates if element is fit for battle or not, based on losses and current cohesion."},
        {"strGUIMDL_Morale",
         e ? MoraleToText(e->GetCohesionPercent(), e->GetCohesion(), e->TQ())
           : MoraleToText(100, m.Cohesion, m.TQ),
         "Indicates if element has a good cohesion and discipline."},
    };
}

// Builds the combat tab. An element answers most figures for medium range, but its range is asked
// at RangeLong and its close damage at RangeClose. A bare model has one number for each, so its
// assault pair repeats the same value: an Assault of 7 reads "7/7".
std::vector<TMdLine> mdCombatLines(const TSubUnit* e, const TModel& m) {
    // Only the hints of the two frontage lines depend on this; the terrains behind their values
    // are chosen by the same Kind test inside the frontage functions.
    const bool land = m.Kind == 0;
    std::vector<TMdLine> lines = {
        {"strGUIMDL_Firepower",
         e ? mdPair(e->OffFire(RangeMedium), e->DefFire(RangeMedium))
           : mdPair(m.OffFire, m.DefFire),
         "strGUIMDL_FirepowerHint"},
        {"strRange", std::to_string(e ? e->Range(RangeLong) : m.Range), "strGUIMDL_RangeHint"},
        {"strInitiative", std::to_string(e ? e->Initiative(RangeMedium) : m.Initiative),
         "strGUIMDL_InitHint"},
        {"strROF", std::to_string(e ? e->ROF(RangeMedium) : m.ROF), "strGUIMDL_ROFHint"},
        {"strProtection",
         e ? mdPair(e->Protection(), e->Penetration(RangeMedium))
           : mdPair(m.Protection, m.Penetration),
         "strGUIMDL_ProtHint"},
        {"strQuality", std::to_string(e ? e->TQ() : m.TQ), "strGUIMDL_DisciplineHint"},
        {"strDamageRange",
         e ? mdPair(e->DmgDone(RangeMedium), e->CohDone(RangeMedium))
           : mdPair(m.DmgDone, m.CohDone),
         "strGUIMDL_DmgRangeHint"},
        {"strAssault",
         e ? mdPair(e->Assault(true), e->Assault(false)) : mdPair(m.Assault, m.Assault),
         "strGUIMDL_AssaultHint"},
        {"strDamageClose", std::to_string(e ? e->AsltCohDone(RangeClose) : m.AsltCohDone),
         "strGUIMDL_DmgCloseHint"},
        {"strGUIMDL_FrontageOpen", mdFrontageOpen(e, m),
         land ? "strGUIMDL_FrontageOpenHint" : "strGUIMDL_FrontageNavOpenHint"},
        {"strGUIMDL_FrontageClosed", mdFrontageClosed(e, m),
         land ? "strGUIMDL_FrontageClosedHint" : "strGUIMDL_FrontageNavClosedHint"},
        {"strGUIMDL_Signature", std::to_string(e ? e->GetCbtSignature() : m.CbtSignature) + "%",
         "strGUIMDL_SignatureHint"},
    };
    // The optional lines go last so that the fixed ones keep the same numbers for every model. A
    // capture percentage of 0 is left out.
    if (m.CapturePerc > 0)
        lines.push_back(
            {"strGUIMDL_CapturePerc", std::to_string(m.CapturePerc), "strGUIMDL_CapturePercHint"});
    // A coefficient of 100 changes nothing as a percentage, so it gets no line; 150 or 80 would.
    if (m.FirstShockCoeff != 100)
        lines.push_back({"strGUIMDL_FirstShock", std::to_string(m.FirstShockCoeff),
                         "strGUIMDL_FirstShockHint"});
    return lines;
}

// Builds the mobility tab, which has the same ten lines for every subject. Supply and ammunition
// read as current over capacity for an element. A model has no current stock, so its capacity
// stands on both sides: a store of 20 shows "20/20".
std::vector<TMdLine> mdMobilityLines(const TSubUnit* e, const TModel& m) {
    return {
        {"strMoveType", MoveTypeToText(m.MoveType), "strGUIMDL_MoveTypeHint"},
        {"strMoveRatio", std::to_string(e ? e->GetMoveRatio() : m.MoveRatio),
         "strGUIMDL_MoveRatioHint"},
        {"strDetectLand", std::to_string(e ? e->DetectLand() : m.DetectLand),
         "strGUIMDL_DetectLandHint"},
        {"strDetectSea", std::to_string(e ? e->DetectSea() : m.DetectSea),
         "strGUIMDL_DetectSeaHint"},
        {"strHideValue", std::to_string(e ? e->HideValue() : m.HideValue), "strGUIMDL_HideHint"},
        {"strGUIMDL_Patrol", std::to_string(e ? e->Patrol() : m.Patrol), "strGUIMDL_PatrolHint"},
        {"strGUIMDL_Evasion", std::to_string(e ? e->Evasion() : m.Evasion),
         "strGUIMDL_EvasionHint"},
        {"strWeight", WeightText(e ? e->GetWeight() : m.Weight), "strGUIMDL_WeightHint"},
        {"strGenSupply",
         e ? mdPair(e->Supply, e->SupplyStore()) : mdPair(m.SupplyStore, m.SupplyStore),
         "strGUIMDL_SupplyHint"},
        {"strAmmoSupply", e ? mdPair(e->Ammo, e->AmmoStore()) : mdPair(m.AmmoStore, m.AmmoStore),
         "strGUIMDL_AmmosHint"},
    };
}

// Builds the last tab, whose length varies: lines that don't apply are left out and the following
// ones move up. No line here may be assumed to have a fixed number. Upkeep, generation and the
// upgrades are read from the model even when an element is shown.
std::vector<TMdLine> mdVariousLines(const TSubUnit* e, const TModel& m) {
    const TAssets cost = e ? e->GetCost() : m.Cost;
    std::vector<TMdLine> lines;
    lines.push_back({"strIsSupport",
                     Localize((e ? e->IsSupport() : m.IsSupport) ? "strYes" : "strNo"),
                     "strGUIMDL_IsSupportHint"});
    // Being spawned is a property of an element only, so a bare model never gets this line.
    if (e && e->SpawnerUID > 0)
        lines.push_back({"strGUIMDL_IsSpawned", Localize("strYes"), "strGUIMDL_IsSpawnedHint"});
    lines.push_back(
        {"strPolice", std::to_string(e ? e->Police() : m.Police), "strGUIMDL_PoliceHint"});
    // The blockade line also needs an element, and a value of 0 is left out.
    if (e && e->Blockade() > 0)
        lines.push_back(
            {"strGUIMDL_Blockade", std::to_string(e->Blockade()), "strGUIMDL_BlockadeHint"});
    lines.push_back({"strGUIMDL_BuildDays", std::to_string(cost.Day), "strGUIMDL_BuildDaysHint"});
    lines.push_back(
        mdCostLine("strConscript", "strConscripts", cost.Conscript, "strGUIMDL_ConscriptsHint"));
    lines.push_back(mdCostLine("strMoney", "strMoneys", cost.Money, "strGUIMDL_MoneyHint"));
    lines.push_back(mdCostLine("strWSU", "strWSUs", cost.WarSupply, "strGUIMDL_WSUHint"));
    // Pairs the victory point cost with the model's own VPValue. The line after it does the same
    // with the morale cost and POLValue.
    lines.push_back({"strGUIMDL_VP", mdPair(cost.VP, m.VPValue), "strGUIMDL_VPHint"});
    lines.push_back(
        {Localize("strMorale"), mdPair(cost.Morale, m.POLValue), "strGUIMDL_MoraleHint"});
    lines.push_back({"strGUIMDL_UpkeepCoeff", std::to_string(m.UpkeepCoeff) + "%",
                     "strGUIMDL_UpkeepCoeffHint"});
    // -1 means no home area. The test below keeps that ordinary case from reaching mdHomeAreaName,
    // which would log it as an error.
    const int32_t home = e ? e->GetHomeArea() : m.HomeArea;
    if (home != -1)
        lines.push_back({"strGUIMDL_HomeArea", mdHomeAreaName(home), "strGUIMDL_HomeAreaHint"});
    if (!m.Generation.empty())
        lines.push_back({"strGUIMDL_Generation", m.Generation, "strGUIMDL_GenerationHint"});
    // The -1 test here and in the next block likewise keeps "no upgrade" away from the error log
    // in mdUpgradeName.
    if (m.TechUpg != -1)
        lines.push_back({"strGUIMDL_UpgradeTo", mdUpgradeName(m.TechUpg, "TechUpg"),
                         "strGUIMDL_TechUpgToHint"});
    if (m.TrainUpg != -1)
        lines.push_back({"strGUIMDL_TrainTo", mdUpgradeName(m.TrainUpg, "TrainUpg"),
                         "strGUIMDL_TrainUpgToHint"});
    if (m.IsLeader() && HasDateIn(m))
        lines.push_back({"strGUIMDL_DateIn", "--", "strGUIMDL_DateInHint"});
    if (m.IsLeader() && HasDateOut(m))
        lines.push_back({"strGUIMDL_DateOut", "--", "strGUIMDL_DateOutHint"});
    return lines;
}

// Hides a form and every widget whose name starts with the form's name and a dot. The comparison
// is anchored at the start of the name, so hiding "ModelDetail" leaves "GUIModelDetail.lbName"
// alone even though it contains "ModelDetail.".
void mdHideForm(TOrbDxComponent& form) {
    TFrontEnd* fe = FrontEnd();
    if (!fe || !fe->Components) return;
    const std::string prefix = form.Name + ".";
    for (const auto& w : fe->Components->AllComponents())
        if (w.get() == &form || w->Name.compare(0, prefix.size(), prefix) == 0) w->Hide();
}

// A form without the label is accepted: the text is dropped and the fill goes on.
void mdCaption(const std::string& control, const std::string& text) {
    if (TOrbLabel* label = GUILabel(mdName(control))) label->SetCaption(text);
}

}  // namespace

// Settles once which form this window uses, hides the other, and captions the tabs when the tabbed
// form was chosen. The style is read here for the choice and again at each tabbed fill.
TGUIModelDetail::TGUIModelDetail() {
    // The form of the style: the tabbed one for 3, the older sheet for the
    // others; either when only one of them is there.
    const bool tabbed = Settings().inoModelDetailsStyle == 3;
    TOrbDxComponent* tabbedForm = GUIFindWidget("GUIModelDetail", false);
    TOrbDxComponent* sheet = GUIFindWidget("ModelDetail", false);
    TOrbDxComponent* chosen =
        tabbed ? (tabbedForm ? tabbedForm : sheet) : (sheet ? sheet : tabbedForm);
    // Reached only when neither form was found. If this lookup fails as well, Form ends up null.
    if (!chosen) chosen = GUIFindWidget("ModelDetail", true);
    // The cast is valid only for a widget of the MainForm kind, so the kind is tested first; a
    // widget of another kind leaves Form null.
    Form = chosen && chosen->Kind() == TOrbWidgetKind::MainForm ? static_cast<TOrbMainForm*>(chosen)
                                                                : nullptr;
    // Both forms share the state: the one not used stays hidden, with its
    // widgets.
    for (TOrbDxComponent* other : {tabbedForm, sheet})
        if (other && other != chosen) mdHideForm(*other);
    // The setting alone isn't enough: the tabbed form must exist and be the chosen one. With style
    // 1 and both forms present the sheet is chosen, and the constructor ends here.
    if (!Settings().inoUseNewWindowsCW || !tabbedForm || tabbedForm != chosen) return;
    auto* tabs = GUIFind<TOrbRadioGroup>(mdName("rgDataTab"), true, TOrbWidgetKind::RadioGroup);
    if (!tabs) return;
    tabs->LabelGap = 0;
    // The order must match the cases in comboTabLines, because OnDataTabClick stores the index of
    // the clicked item as CurrentTab.
    static const char* const captions[] = {
        "@image=MD_TabIcons_Generalities.png@Overview", "@image=MD_TabIcons_Combat.png@Combat",
        "@image=MD_TabIcons_Mobility.png@Mobility", "@image=MD_TabIcons_Miscellaneous.png@Various"};
    for (int32_t i = 0; i < 4; ++i) {
        TOrbGraphicButton* button = tabs->GetItemButton(i);
        // A group with fewer than four buttons is accepted; the captions without a button are
        // skipped.
        if (!button) continue;
        button->SetCaption(captions[i]);
        button->SetFontColor(MakeColor(255, 255, 255, 255));
        if (TOrbLabel* label = button->CaptionLabel.get()) {
            label->AdvText = true;
            label->TextLayout = 1;
        }
    }
}

// Lets the warning about the per-range table be logged again, whatever the value of reset.
void TGUIModelDetail::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    advWarned_ = false;
}

// Runs body at once, so callers may capture their locals by reference. After an exception the
// widgets already written keep their new content and the rest keep the old; the caller sees a
// normal return.
void TGUIModelDetail::guardedFill(const char* where, const std::function<void()>& body) {
    try {
        // Stands inside the try block so that an exception thrown by the probe takes the same path
        // as one from the fill itself.
        if (FillProbe) FillProbe();
        body();
    } catch (const std::exception& e) {
        // The first handler can log the reason. The second catches whatever doesn't derive from
        // std::exception, which would otherwise leave the window code.
        AddToLog({where, "Exception caught:", e.what()}, lsError, loPadFirst, MainChannel);
    } catch (...) {
        AddToLog({where, "Exception caught:", "unknown exception"}, lsError, loPadFirst,
                 MainChannel);
    }
}

void TGUIModelDetail::UpdateDetailViewCombo(TSubUnit* element, const TModel* model) {
    // Counted before the tests below, so it gives the number of calls and not of completed fills.
    ++ComboUpdates;
    // Nothing is drawn unless the model detail state is set, there is a subject, and the style is
    // 3. What the form showed before stays as it was.
    if (!GameStates().IsModelDetail() || (!element && !model) ||
        Settings().inoModelDetailsStyle != 3)
        return;
    guardedFill(mdComboTag, [&] { fillCombo(element, model); });
}

// Switches the tab and fills the whole form again for the subject on display. If that subject
// can't be found any more, the display stays, but CurrentTab has already changed and the next fill
// uses it.
void TGUIModelDetail::OnDataTabClick(TOrbDxComponent& sender) {
    FrontService().PlaySound("$sndTick");
    // The click may come from the group or from another widget; in the second case the group is
    // looked up by name, since only it has the ItemIndex.
    TOrbDxComponent* group = sender.Kind() == TOrbWidgetKind::RadioGroup
                                 ? &sender
                                 : GUIFindWidget(mdName("rgDataTab"), false);
    // Without a radio group the current tab is kept and the form is simply filled again.
    if (group && group->Kind() == TOrbWidgetKind::RadioGroup)
        CurrentTab = static_cast<TOrbRadioGroup*>(group)->ItemIndex;
    // What the window shows, looked up again: the element may be gone.
    TGameSim* sim = GameSim();
    TSubUnit* element = sim ? sim->GetSelSubUnit() : nullptr;
    // The selection may have moved to another element since the window was filled. Only the
    // element whose UID was recorded is accepted, so a tab click can't silently change the
    // subject.
    if (element && element->UID != DetailElementUID) element = nullptr;
    // A negative UID means no model was recorded, and the lookup is skipped.
    const TModel* model = DetailModelUID >= 0 ? Models().At(DetailModelUID) : nullptr;
    // Only one subject is passed on. The element wins, since fillCombo takes the model from it.
    if (element) model = nullptr;
    UpdateDetailViewCombo(element, model);
}

// Writes one numbered line. The header and hint are localized here, but the text isn't.
void TGUIModelDetail::SetDetailLine(int32_t n, const std::string& header, const std::string& text,
                                    const std::string& hint) {
    const std::string number = std::to_string(n);
    TOrbLabel* head = GUILabel(mdName("lbHeader" + number), false);
    // Lines beyond the form's last header label are dropped here without a message, so a tab may
    // produce more lines than the form can hold.
    if (!head) return;
    head->SetCaption(Localize(header));
    if (TOrbLabel* data = GUILabel(mdName("lbData" + number))) data->SetCaption(text);
    // The hint goes on the image of the line, not on its labels. A line without an image has no
    // hint.
    if (TOrbDxComponent* image = GUIFindWidget(mdName("imgData" + number), false))
        image->SetHint(Localize(hint));
}

void TGUIModelDetail::SetDetailLineInt(int32_t n, const std::string& header, int32_t value,
                                       const std::string& hint) {
    SetDetailLine(n, header, std::to_string(value), hint);
}

// Mind the parameter order: the hint stands between the two numbers. A call with a = 3 and b = 5
// writes "3/5".
void TGUIModelDetail::SetDetailLinePair(int32_t n, const std::string& header, int32_t a,
                                        const std::string& hint, int32_t b) {
    SetDetailLine(n, header, mdPair(a, b), hint);
}

// Fills the tabbed form from top to bottom. Each part writes both the filled and the empty case,
// because the widgets still hold the previous subject. An exception leaves through guardedFill,
// which skips the remaining parts.
void TGUIModelDetail::fillCombo(TSubUnit* e, const TModel* given) {
    TSettings& o = Settings();
    // 1. The per-range table's warning, once a game.
    if (o.mdlAdvCbtDataSet && o.FullDebug && !advWarned_) {
        // Set before logging, so later fills stay quiet until UnInit clears it.
        advWarned_ = true;
        // With "FullDebug" the log puts it in a message box too.
        AddToLog({mdComboTag, "Some combats stats will be incorrect with mdlAdvCbtDataSet"},
                 lsError, loPadFirst, MainChannel);
    }
    // Assigned again on each fill, which replaces the handler and doesn't add a second one. It
    // captures this, so the window must outlive the clicks on the group.
    if (TOrbDxComponent* tabs = GUIFindWidget(mdName("rgDataTab"), true))
        tabs->OnClick = [this](TOrbDxComponent& w) { OnDataTabClick(w); };
    // An element's own model takes precedence over the one given. Without a model the form is left
    // as it was, apart from the click handler.
    const TModel* mp = e ? e->GetModel() : given;
    if (!mp) return;
    const TModel& m = *mp;
    // 2. Native names off.
    const bool native = !NativeNamesOff();
    // 3. Name and title.
    if (m.IsLeader() && m.Hits == 1) {
        // The element's own name is used only when native names are on; otherwise, and for a bare
        // model, the model's name stands here.
        mdCaption("lbName", e && native ? e->GetName() : m.Name);
        std::string title = m.CustomNames.Count() > 0 ? " '" + m.CustomNames.Values[0] + "'"
                                                      : (e ? e->GetTitle() : m.Title);
        // The first custom name, in quotes, replaces the title when there is one; the kind of
        // leader follows in brackets.
        mdCaption("lbTitle", title + " [" + Localize(LeaderKindKey(m)) + "]");
    } else if (e) {
        // With native names on, the element's name is the heading and the model's name goes into
        // the line below. With them off, the model's name moves up to the heading and a space
        // takes its place below, so it isn't shown twice.
        mdCaption("lbName", (native ? e->GetName() : m.Name) + " " + PositionText(*e));
        mdCaption("lbTitle", (native ? m.Name : std::string(" ")) + ", " + FamilyToText(m.Family));
    } else {
        mdCaption("lbName", m.Name);
        mdCaption("lbTitle", FamilyToText(m.Family));
    }
    // 4. Table of equipment.
    std::string toe;
    if (m.IsLeader()) {
        toe = " ";
    } else {
        for (const TEquipment& kind : EquipmentKinds(e, m, GunsBeforeHorses())) {
            // Equipment with nothing left is omitted, even if its full count is above zero.
            if (kind.Current <= 0) continue;
            // An element shows current over full, such as "40/50"; a bare model shows the single
            // count.
            toe += "@image=" + std::string(kind.Silhouette) + "@ " +
                   (e ? mdPair(kind.Current, kind.Full) : std::to_string(kind.Current)) + " " +
                   Localize(kind.Key) + " ";
        }
    }
    mdCaption("lbTOE", toe);
    // 5. Experience, hits, cohesion, symbol and nation.
    for (int32_t n = 1;; ++n) {
        TOrbImage* star = GUIImage(mdName("imgExp", n), false);
        // The stars are numbered from 1 and the form decides how many there are: the first missing
        // one ends the loop, so a gap in the numbering would hide the stars after it.
        if (!star) break;
        if (!e) {
            // A model has no experience. The stars are blanked and their hints cleared so that
            // those of an element shown earlier don't remain.
            star->SetImage("blank.png");
            star->SetHint("");
            continue;
        }
        // Star n is lit when the level has reached n: at level 3 the stars 1 to 3 are lit and the
        // others are not. All of them carry the same hint, the experience over what the next level
        // needs.
        star->SetImage(n <= e->GetXPLevel() ? "GUIModelDetails XpYes.png"
                                            : "GUIModelDetails XpNo.png");
        star->SetHint(Localize("strExperienceDetail") + ": " + mdPair(e->XP, e->GetNextLevelXP()));
    }
    mdCaption("lbHits", Localize("strGUIMDL_Hits") + " " +
                            (e ? mdPair(e->Hits, e->MaxHits()) : std::to_string(m.Hits)));
    mdCaption("lbCohesion",
              Localize("strGUIMDL_Cohesion") + " " +
                  (e ? mdPair(e->GetCohesion(), e->MaxCohesion()) : std::to_string(m.Cohesion)));
    if (TOrbImage* symbol = GUIImage(mdName("imgNatoSymbol")))
        symbol->SetImage(e ? e->GetSymbolImage() : m.GetImageID());
    if (TOrbImage* back = GUIImage(mdName("imgNatoSymbolBg"))) {
        back->SetImage("BR-OTANBack.bmp");
        back->ImageColor = m.Color;
    }
    const std::string tag = e ? e->GetNationTag(false) : m.NationTag;
    const TFactionDef* nation = FactionDefs().GetFactionByTag(tag);
    // An unknown nation tag falls back to the player's faction. That may be missing too, which is
    // why the flag below still tests for null.
    if (!nation) nation = PlayerFactionDef();
    if (TOrbImage* flag = GUIImage(mdName("imgFactionFlag")))
        flag->SetImage(nation ? "Roundel_" + nation->DisplayTag + ".png" : "NothingBitmap.bmp");
    mdCaption("lbFactionTag", m.NationTag);
    // 6. Every line pair blanked.
    for (int32_t n = 0;; ++n) {
        // Blanks all pairs before the tab is written, because the tabs differ in length: ten
        // mobility lines written over a longer combat tab would leave combat lines at the bottom.
        // The numbering starts at 0, as in comboTabLines.
        TOrbLabel* head = GUILabel(mdName("lbHeader", n), false);
        TOrbLabel* data = GUILabel(mdName("lbData", n), false);
        if (!head && !data) {
            if (n < mdMinLines)
                AddToLog({mdLinesTag, "Expecting at least 16 labels and data"}, lsError, loPadFirst,
                         MainChannel);
            break;
        }
        // One label without its partner ends the blanking at that number. The tab's lines are
        // still written afterwards.
        if (!head || !data) {
            AddToLog({mdLinesTag, "Not same number of labels and data"}, lsError, loPadFirst,
                     MainChannel);
            break;
        }
        head->SetCaption(" ");
        data->SetCaption(" ");
    }
    // 7. The current tab's lines.
    comboTabLines(e, m);
    // 8. Abilities.
    const std::vector<TAbilityShown> abilities = ShownAbilities(e, m);
    for (int32_t n = 1; n <= MaxAbilitySlot; ++n) {
        TOrbImage* back = GUIImage(mdName("ImgAbiBg", n));
        TOrbImage* picture = GUIImage(mdName("ImgAbi", n));
        // Slots count from 1 and the list from 0, so slot 1 shows the first ability. Slots past
        // the end of the list get null and are blanked; abilities past the last slot are not
        // shown.
        const TAbilityShown* a = n <= static_cast<int32_t>(abilities.size())
                                     ? &abilities[static_cast<size_t>(n - 1)]
                                     : nullptr;
        for (TOrbImage* image : {back, picture}) {
            if (!image) continue;
            image->SetImage(a ? (image == back ? "abi_circle.png" : a->Definition->ImageID)
                              : std::string("blank"));
            image->SetHint(a ? a->Hint : std::string());
        }
        // An unused slot goes back to white, so the colour of an earlier ability doesn't stay on
        // its background.
        if (back) back->ImageColor = a ? a->Definition->Color : MakeColor(255, 255, 255, 255);
    }
    // 9. Portraits.
    TOrbDataSet& slots = DataSet();
    // Emptied before ComboPortraits runs; done after it, this would wipe whatever the call had put
    // in these slots.
    for (int32_t s = 74; s <= 77; ++s) slots.Set(s, "");
    const std::string hint = ModelHint(m);
    for (const char* control : {"imgUnit", "imgBigUnit", "imgCommand"})
        if (TOrbDxComponent* w = GUIFindWidget(mdName(control), true)) w->SetHint(hint);
    ComboPortraits(e, m);
}

void TGUIModelDetail::comboTabLines(TSubUnit* e, const TModel& m) {
    line_ = 0;
    std::vector<TMdLine> lines;
    switch (CurrentTab) {
        case 0:
            lines = mdOverviewLines(e, m);
            break;
        case 1:
            lines = mdCombatLines(e, m);
            break;
        case 2:
            lines = mdMobilityLines(e, m);
            break;
        // Takes tab 3 and also any index outside 0 to 2, so an unexpected ItemIndex still shows a
        // tab.
        default:
            lines = mdVariousLines(e, m);
            break;
    }
    for (const TMdLine& l : lines) SetDetailLine(NextDetailLine(), l.Header, l.Value, l.Hint);
}
