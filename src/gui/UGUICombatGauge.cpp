/*
 * Copies one gauge record into data-set slots, labels and portraits of the form. Update without
 * arguments takes the host battle's current record and passes it to the overload that does the
 * work. The constructor reads the line count and the mode once, and the mode then decides whether
 * the narrative goes to the messages screen, into a slot or nowhere. Slots keep their values
 * between refreshes, so the trench slots are emptied before one side's are filled.
 */
#include "gui/UGUICombatGauge.h"

#include <algorithm>

#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "game/UGameSimHostBattle.h"
#include "gui/UGUIControls.h"
#include "shell/UFrontEnd.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* cgaForm = "GUICombatGauge";
constexpr const char* cgaNothing = "NothingBitmap.bmp";
constexpr const char* cgaTrench = "Entrenchment_level.png";

constexpr TGUIControlNames cgaName{cgaForm};

// A side's commander and strength, in thousands of men (at least 1k).
std::string cgaSide(const std::string& name, int32_t power) {
    // Whole thousands, rounded down: 2750 gives "2k", and 400 is first raised to 1000 and gives
    // "1k".
    return name + "(" + std::to_string(std::max(1000, power) / 1000) + "k " + Localize("strMen") +
           ")";
}

}  // namespace

TGUICombatGauge::TGUICombatGauge() {
    Form = GUIForm(cgaForm);
    const int32_t lines = GUIStorageInt(Form, 1);
    LineCount = lines > 0 ? lines : 9;
    Mode = GUIStorageInt(Form, 2);
}

std::string TGUICombatGauge::GetGaugeImage(int32_t balance) {
    if (balance == 0) return cgaNothing;
    // Adding 4 before the division rounds up to the next multiple of 5: 12 becomes 16 / 5 * 5 =
    // 15, while 15 stays 15. The clamp turns a negative balance into 5 and 137 into 100.
    const int32_t step = std::clamp((balance + 4) / 5 * 5, 5, 100);
    std::string digits = std::to_string(step);
    // The step is at most 100, so it has no more than three digits and the unsigned subtraction
    // can't wrap. A step of 5 becomes "005".
    digits.insert(0, 3 - digits.size(), '0');
    return "CombatGauge_" + digits;
}

void TGUICombatGauge::Update() {
    Update(HostBattle().CombatGauge);
}

void TGUICombatGauge::Update(const TCombatGaugeInfos& g) {
    TGUIWindow::Update();
    // The base class update has already run, but slots and labels keep the last round shown.
    if (g.RegionID == -1) return;
    TOrbDataSet& slots = DataSet();
    const TRegionDef* region = RegionDefs().Get(g.RegionID);
    if (TOrbLabel* title = GUILabel(cgaName("lbTitle"), false))
        title->SetCaption(
            ReplaceMarkers(Localize("strGUIBG_MainTitle"), {region ? region->Name : ""}));
    slots.Set(632, std::to_string(g.Day));
    // A range of 0 is shown as a word, chosen by whether the region is land or sea.
    slots.Set(633, g.Range != 0 ? std::to_string(g.Range)
                                : Localize(RegionDefs().IsLand(g.RegionID) ? "strLandCloseRange"
                                                                           : "strNavCloseRange"));
    slots.Set(634, std::to_string(g.FirstPower));
    slots.Set(636, g.FirstBanner);
    slots.Set(637, std::to_string(g.SecondPower));
    slots.Set(639, g.SecondBanner);
    slots.Set(640, GetGaugeImage(g.Gauge));
    // A label bound to a slot shows the slot; only an unbound one is
    // written.
    if (TOrbLabel* l = GUILabel(cgaName("lbAttackName"), false); l && l->DataSetIdx == 0)
        l->SetCaption(cgaSide(g.FirstName, g.FirstPower));
    if (TOrbLabel* l = GUILabel(cgaName("lbDefenserName"), false); l && l->DataSetIdx == 0)
        l->SetCaption(cgaSide(g.SecondName, g.SecondPower));
    if (TOrbImage* i = GUIImage(cgaName("imgAttackPortrait"), false))
        i->SetImage(g.FirstPortrait.empty() ? cgaNothing : g.FirstPortrait);
    if (TOrbImage* i = GUIImage(cgaName("imgDefencerPortrait"), false))
        i->SetImage(g.SecondPortrait.empty() ? cgaNothing : g.SecondPortrait);
    // One side's trenches at most, the first side's first.
    slots.Set(641, cgaNothing);
    slots.Set(642, "");
    slots.Set(643, cgaNothing);
    slots.Set(644, "");
    // When both sides have trenches, only the first side's are shown, in slots 643 and 644; slots
    // 641 and 642 stay empty.
    if (g.FirstTrench > 0) {
        slots.Set(643, cgaTrench);
        slots.Set(644, std::to_string(g.FirstTrench));
    } else if (g.SecondTrench > 0) {
        slots.Set(641, cgaTrench);
        slots.Set(642, std::to_string(g.SecondTrench));
    }
    if (Mode == 1) {
        if (TGameSim* sim = GameSim()) sim->SetStatusMessage(" ", 0);
        TFrontEnd* screens = FrontEnd();
        const int32_t uid = screens ? screens->BoundUID(fnMessages) : -1;
        TThing* element = screens ? screens->GetFEEByUID(uid, true) : nullptr;
        const TFrontEndDef* def = screens ? screens->GetFEDByUID(uid, false) : nullptr;
        if (!element || !def) return;
        // Caps the index at 8, so at most nine lines are written. A screen without button places
        // gives -1, and the loop does not run.
        const int32_t last = std::min(def->BtnCoo.Count() - 1, 8);
        for (int32_t i = 0; i <= last; ++i)
            if (const TCoo* at = def->BtnCoo.Get(i))
                element->AddSimpleText(g.Lines[static_cast<size_t>(i)], "0", at->X + 10, at->Y,
                                       ThingOpaqueBlack);
    } else if (Mode == 2) {
        std::string text;
        // Rounds the line count up to 3, 6 or 9: 2 gives 3, 4 gives 6, and 7 or 12 give 9.
        const int32_t shown = LineCount > 6 ? 9 : LineCount > 3 ? 6 : 3;
        for (int32_t i = 0; i < shown; ++i) {
            text += g.Lines[static_cast<size_t>(i)];
            if (i < 8) text += "\xA7";
        }
        slots.Set(645, text);
    }
}
