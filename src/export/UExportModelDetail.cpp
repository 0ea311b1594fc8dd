// The model detail: the element sheet on the screen "MODELDETAIL" (style
// 0), or the hand-over to the model detail window (styles 1 to 3), which
// is rebuilt only when what it should show changes.
#include "export/UExportModelDetail.h"

#include <algorithm>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "game/UGameSimPanelSlots.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"

namespace TGameSimExport {
namespace {

constexpr const char* mdtFont = "0";
// The ability kind that only hides others: never drawn on the sheet.
constexpr int32_t mdtHidingKind = 21;
// The sheet's fixed UIDs: the portrait, the experience marks, then one per
// ability.
constexpr int32_t mdtPortraitSlot = 0, mdtExperienceSlot = 1, mdtFirstAbilitySlot = 2;

// The pointer is borrowed from the component registry, which keeps ownership. It is null when
// there is no registry, so each caller tests it before use.
TGUIWindow* mdtWindow() {
    TOrbComponentManager* registry = OrbComponents();
    return registry ? registry->GUIModelDetail.get() : nullptr;
}

// Under languages 4 and 6 the sheet names an element by its model instead of its own name, leaves
// custom names out of the title and shows the family alone on the kind line.
bool mdtLanguageRule() {
    const int32_t language = Settings().Language;
    return language == 4 || language == 6;
}

// What the sheet draws on.
struct TModelSheet {
    // Built on the stack by mdtSheet for one drawing pass. The references are valid only during
    // that pass, so a sheet must not be kept. Model may be null, and each helper that reads it
    // tests it first; Def supplies points and parameters, Thing receives the texts and pictures.
    TExportFrame& Frame;
    TSubUnit& Element;
    const TModel* Model;
    const TFrontEndDef& Def;
    TFrontEndElt& Thing;
};

// A text at a point of the sheet, in black: font "0" without shadow, or the
// header style (the light copy; the header's empty font id is drawn in
// font "0").
void mdtText(TModelSheet& s, int32_t point, const std::string& text, bool header, int32_t dy = 0) {
    // A point missing from the screen definition costs only this one text: it is logged and the
    // rest of the sheet is still drawn.
    if (!s.Def.VariousCoo.Get(point)) {
        LogThingOnce({"TGameSim.ExportUnitDetail", "Front end", s.Def.Name, "has no point", point,
                      "part skipped"},
                     lsError);
        return;
    }
    s.Thing.AddFEEText(point, text, mdtFont, ThingOpaqueBlack, false, false, 0, 100, header, false,
                       0, dy);
}

// An element place of the sheet (relative to its thing); false, reported
// once, for a place the screen lacks.
bool mdtPlace(TModelSheet& s, int32_t index, int32_t& x, int32_t& y) {
    // The bounds test comes before Get, and on failure x and y keep their old values, so callers
    // must draw only when this returns true.
    if (index < 0 || index >= s.Thing.ElementCoords.Count()) {
        LogThingOnce({"TGameSim.ExportUnitDetail", "Front end", s.Def.Name, "has no place", index,
                      "part skipped"},
                     lsError);
        return false;
    }
    const TCoo* c = s.Thing.ElementCoords.Get(index);
    x = c->X;
    y = c->Y;
    return true;
}

// Without a model the element's own name is used, whatever the language.
std::string mdtName(const TModelSheet& s) {
    return mdtLanguageRule() && s.Model ? s.Model->Name : s.Element.GetName();
}

// A leader whose model has exactly one hit is titled by rank title and name, plus the model's
// first custom name where the language allows it. Everything else, including a leader with a model
// of several hits, gets its name and its place in the unit.
std::string mdtTitle(const TModelSheet& s) {
    const TSubUnit& e = s.Element;
    if (e.IsLeader() && s.Model && s.Model->Hits == 1) {
        std::string title = e.GetTitle() + " " + mdtName(s);
        if (!mdtLanguageRule() && s.Model->CustomNames.Count() > 0)
            title += " " + s.Model->CustomNames.Values[0];
        return title;
    }
    const TUnit* unit = e.GetUnit();
    // The index is zero-based and shown one-based: index 2 in a unit of 5 reads "3/5". An element
    // without a unit gets -1 here and so reads "0/0".
    const int32_t position = unit ? unit->IndexOfSubUnit(&e) : -1;
    return mdtName(s) + " " + std::to_string(position + 1) + "/" +
           std::to_string(unit ? unit->Count() : 0);
}

std::string mdtPair(int32_t a, int32_t b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

std::string mdtYesNo(bool yes) {
    return Localize(yes ? "strYes" : "strNo");
}

// A table: localised labels right-aligned at the point, the values left-
// aligned after the label block and Param 0 pixels more.
void mdtTable(TModelSheet& s, int32_t point,
              const std::vector<std::pair<const char*, std::string>>& rows) {
    // A point that StepPoint can't resolve drops the whole table, labels and values together.
    int32_t x = 0, y = 0;
    if (!StepPoint("TGameSim.ExportUnitDetail", s.Def, point, x, y)) return;
    std::vector<std::string> labels, values;
    for (const auto& [key, value] : rows) {
        // An empty key is a spacer row: its label becomes a single space instead of being looked
        // up. It still takes a line, which keeps label and value lists the same length and each
        // value beside its label.
        labels.push_back(*key ? Localize(key) : std::string(" "));
        values.push_back(value);
    }
    const int32_t z = s.Thing.Z + 1;
    // The labels must be added first because the width of their block decides where the values
    // start. With the thing at X 100, the point at 10, a block 80 wide and Param 0 equal to 6, the
    // values begin at 196.
    const TTextBlock block = AddTextBlock(s.Frame.Things, labels, s.Thing.X + x, s.Thing.Y + y, z,
                                          mdtFont, ThingOpaqueBlack, 0, true, false, false, false);
    AddTextBlock(s.Frame.Things, values, s.Thing.X + x + block.Width + s.Def.GetParam(0, false),
                 s.Thing.Y + y, z, mdtFont, ThingOpaqueBlack, 0, false, false, false, false);
}

void mdtValueTables(TModelSheet& s) {
    const TSubUnit& e = s.Element;
    const bool cohesion = Settings().rulCohesion;
    std::string range = std::to_string(e.DmgDone(-3));
    std::string close = std::to_string(e.AsltDmgDone(-1));
    // With the cohesion rule on, both damage rows carry a pair: damage 3 and cohesion loss 5 at
    // range read "3/5". With the rule off only the damage is shown.
    if (cohesion) {
        range += "/" + std::to_string(e.CohDone(-3));
        close += "/" + std::to_string(e.AsltCohDone(-1));
    }
    std::vector<std::pair<const char*, std::string>> combat = {
        {"strOffFire", std::to_string(e.OffFire(-3))},
        {"strDefFire", std::to_string(e.DefFire(-3))},
        {"strInitiative", std::to_string(e.Initiative(-3))},
        {"strRange", std::to_string(e.Range(-4))},
        {"strROF", std::to_string(e.ROF(-3))},
        {"strProtection", std::to_string(e.Protection())},
        {"strQuality", std::to_string(e.TQ())},
        {"strAssault", mdtPair(e.Assault(true), e.Assault(false))},
        {"strDamageRange", range},
        {"strDamageClose", close}};
    // Appended last, so the rows above keep their places whether or not the rule is on. The
    // blockade row of the movement table works the same way.
    if (cohesion)
        combat.push_back({"strCohesionDetail", mdtPair(e.GetCohesion(), e.MaxCohesion())});
    mdtTable(s, 4, combat);
    // -999 is a marker rather than a weight, so it is replaced by a text below and never printed
    // as a number.
    const int32_t weight = e.GetWeight();
    std::vector<std::pair<const char*, std::string>> movement = {
        {"strMoveType", MoveTypeToText(s.Model ? s.Model->MoveType : -1)},
        {"strMoveRatio", std::to_string(e.GetMoveRatio())},
        {"strDetectLand", std::to_string(e.DetectLand())},
        {"strDetectSea", std::to_string(e.DetectSea())},
        {"strHideValue", std::to_string(e.HideValue())},
        {"strWeight", weight == -999 ? Localize("strNotTransportable") : std::to_string(weight)},
        {"strIsSupport", mdtYesNo(e.IsSupport())},
        {"strPolice", std::to_string(e.Police())},
        {"strGenSupply", mdtPair(e.GetStock(0), e.SupplyStore())},
        {"strAmmoSupply", mdtPair(e.GetStock(1), e.AmmoStore())},
        {"strPatrolEva", mdtPair(e.Patrol(), e.Evasion())}};
    if (Settings().rulBlockade) movement.push_back({"strBlockade", std::to_string(e.Blockade())});
    mdtTable(s, 5, movement);
}

// Drawn in addition to the two value tables, not instead of them; mdtSheet calls it for leaders
// only.
void mdtLeader(TModelSheet& s) {
    const TSubUnit& e = s.Element;
    mdtText(s, 11, Localize("strCmdRatings"), false);
    // The two spacer rows push the last three ratings down to rows four to six of the table.
    mdtTable(s, 7,
             {{"strPromotable", mdtYesNo(e.CanBePromoted())},
              {"", " "},
              {"", " "},
              {"strStrategic", std::to_string(e.Strategic())},
              {"strOffensive", std::to_string(e.Offensive())},
              {"strDefensive", std::to_string(e.Defensive())}});
    // The same picture, string parameter 4, goes to both places; a missing place skips only its
    // own copy.
    for (int32_t place : {5, 6}) {
        int32_t x = 0, y = 0;
        if (mdtPlace(s, place, x, y))
            s.Thing.AddBitmap(s.Def.GetStrParam(4), x, y, false, -1, false, 100, false, -1);
    }
}

// Step 4's line.
void mdtKindLine(TModelSheet& s) {
    const TSubUnit& e = s.Element;
    if (e.IsLeader()) {
        const bool land = e.IsLandLeader(), naval = e.IsNavalLeader();
        // A leader that is neither land nor naval falls through to the land label.
        std::string line = Localize(land && naval ? "strLandAndNav"
                                    : naval       ? "strIsNavLdr"
                                                  : "strIsLandLdr");
        // The bracket opened here is closed only when the line is drawn. Seniority 3, model
        // seniority 5 and political value 2 give a tail of "(<seniority> 3[5], <politic>2)", with
        // the localised words in place of the names; a political value of 0 or less leaves its
        // part out.
        line += "  (" + Localize("strSeniority") + " " + std::to_string(e.GetSeniority()) + "[" +
                std::to_string(s.Model ? s.Model->Seniority : 0) + "]";
        if (e.POLValue() > 0) line += ", " + Localize("strPolitic") + std::to_string(e.POLValue());
        mdtText(s, 3, line + ")", false);
        return;
    }
    // A missing model is passed on as family -1, and the name before the brackets is then empty.
    const std::string family = FamilyToText(s.Model ? s.Model->Family : -1);
    mdtText(s, 3,
            mdtLanguageRule() ? family
                              : (s.Model ? s.Model->Name : std::string()) + " (" + family + ")",
            false);
    // The second line uses point 3 again, shifted by 11, so the screen needs no point of its own
    // for it.
    std::string toe;
    s.Frame.Sim.GetTOEFormatedString(TTOEObject(static_cast<const TSubUnit*>(&e)), true, toe, true);
    mdtText(s, 3, toe, false, 11);
}

// A picture with one of the sheet's UIDs; an index past the table draws
// without one.
void mdtPicture(TModelSheet& s, const std::string& name, int32_t x, int32_t y, int32_t slot,
                bool centred, uint32_t tint = ThingOpaqueWhite) {
    // Several pictures may share one slot and so one UID: hovering over any of them then counts as
    // the same thing. With UID -1 the picture is added without hover identity.
    const int32_t uid = PanelSlots().ModelSheetUIDs[slot];
    TSlaveThing* p = s.Thing.AddBitmap(name, x, y, uid != -1, uid, centred, 100, false, -1);
    // The colour is touched only for a real tint, and only if a picture was actually added.
    if (p && tint != ThingOpaqueWhite) p->Color = tint;
}

void mdtPictures(TModelSheet& s) {
    TGameSim& sim = s.Frame.Sim;
    const TSubUnit& e = s.Element;
    int32_t x = 0, y = 0;
    if (mdtPlace(s, 0, x, y))
        s.Thing.AddBitmap(e.GetSymbolImage(), x, y, false, -1, false, 100, false, -1);
    if (s.Model && mdtPlace(s, 4, x, y))
        mdtPicture(s, s.Model->GetPortrait(), x, y, mdtPortraitSlot, true);
    // The tag is written even when no faction matches it; only the flag depends on the lookup.
    const std::string tag = e.GetNationTag(false);
    mdtText(s, 13, tag, false);
    if (const TFactionDef* nation = FactionDefs().GetFactionByTag(tag))
        if (mdtPlace(s, 9, x, y))
            s.Thing.AddBitmap(nation->GetMiniFlagImage(), x, y, false, -1, false, 100, false, -1);
    // No hover is -1, and a slot without a UID is -1 too. The explicit test against -1 stops those
    // two from matching and raising a tooltip with nothing hovered.
    const int32_t over = sim.MouseOverUID;
    if (over != -1 && over == PanelSlots().ModelSheetUIDs[mdtPortraitSlot] && s.Model &&
        !s.Model->Text.empty())
        ShowToolTip(s.Frame.Things, {s.Model->Text}, false, s.Frame.View);

    // Experience: earned marks, then the marks still to earn.
    const int32_t marks = s.Def.GetParam(3, false);
    const int32_t level = e.GetXPLevel();
    if (mdtPlace(s, 1, x, y)) {
        const int32_t step = s.Def.GetParam(1, false);
        // Param 3 fixes how many marks appear, whatever the level. With 5 marks, level 2 draws two
        // earned and three unearned; level 7 is capped and draws five earned. A negative count
        // draws none.
        for (int32_t i = 0; i < std::max(marks, 0); ++i)
            mdtPicture(s, s.Def.GetStrParam(i < std::min(level, marks) ? 0 : 1), x + i * step, y,
                       mdtExperienceSlot, false);
    }
    if (over != -1 && over == PanelSlots().ModelSheetUIDs[mdtExperienceSlot])
        ShowToolTip(s.Frame.Things,
                    {Localize("strExperienceDetail") + ": " + mdtPair(e.XP, e.GetNextLevelXP())},
                    false, s.Frame.View);

    // Hits: one picture per hit, then one per hit lost, in rows of Param 4
    // (a row length below 1 keeps them all on one row).
    if (mdtPlace(s, 2, x, y)) {
        const int32_t gap = s.Def.GetParam(2, false);
        const int32_t perRow = s.Def.GetParam(4, false);
        const int32_t hits = std::max(e.Hits, 0);
        // Hits above the maximum are still all drawn, because the larger of the two numbers sets
        // the total.
        const int32_t total = std::max(e.MaxHits(), hits);
        for (int32_t i = 0; i < total; ++i) {
            // With rows of 5, 7 hits left and a maximum of 12, picture 7 is the first lost hit and
            // lands in column 2 of row 1. The same gap spaces columns and rows.
            const int32_t col = perRow >= 1 ? i % perRow : i;
            const int32_t row = perRow >= 1 ? i / perRow : 0;
            s.Thing.AddBitmap(s.Def.GetStrParam(i < hits ? 2 : 3), x + col * gap, y + row * gap,
                              false, -1, false, 100, false, -1);
        }
    }
}

void mdtAbilities(TModelSheet& s) {
    const TSubUnit& e = s.Element;
    int32_t x = 0, y = 0;
    const int32_t count = static_cast<int32_t>(e.Abilities.size());
    if (mdtPlace(s, 7, x, y)) {
        // The limit counts list positions, not drawn pictures, so a hidden ability within the
        // first Param 7 entries uses up one of them.
        const int32_t shown = std::min(count, s.Def.GetParam(7, false));
        const int32_t step = s.Def.GetParam(6, false);
        for (int32_t i = 0; i < shown; ++i) {
            const TAbiSubU* a = e.Abilities[static_cast<size_t>(i)].get();
            const TAbiDef* def = a ? a->Definition : nullptr;
            if (!def || def->Kind == mdtHidingKind) continue;
            // The tinted circle goes first and the ability's image over it. Both carry the same
            // UID, so either one raises the tooltip. The slot follows the list index, not the
            // drawn position, which is what lets the lookup below find the ability again.
            mdtPicture(s, "abi_circle.png", x, y, mdtFirstAbilitySlot + i, false, def->Color);
            mdtPicture(s, def->ImageID, x, y, mdtFirstAbilitySlot + i, false);
            // Advanced only for a drawn ability, so skipped ones leave no gap. If the second of
            // three is hidden, the third is drawn one step from the first yet keeps slot 4.
            x += step;
        }
    }
    TGameSim& sim = s.Frame.Sim;
    // Turns the hovered UID back into a list index: slot 4 gives 2. The portrait and experience
    // slots come out as -2 and -1 and are turned away by the range test, which also guards the
    // subscript after it.
    const int32_t i = PanelSlots().ModelSheetUIDs.IndexOf(sim.MouseOverUID) - mdtFirstAbilitySlot;
    if (i < 0 || i >= count) return;
    const TAbiSubU* a = e.Abilities[static_cast<size_t>(i)].get();
    if (!a || !a->Definition) return;
    ShowToolTip(
        s.Frame.Things,
        {a->Definition->Name + "  (" + Localize("strLevel") + std::to_string(a->Level) + ")",
         a->Definition->Text},
        false, s.Frame.View);
}

// With no element the model detail state is switched off, and this happens before the state is
// tested. With an element, nothing is drawn unless that state is on.
void mdtSheet(TExportFrame& frame, TSubUnit* element) {
    TGameStatesHandler& states = GameStates();
    if (!element) {
        states.SetModelDetail(false);
        return;
    }
    if (!states.IsModelDetail()) return;
    const TFrontEnd* fe = FrontEnd();
    const int32_t uid = ScreenUID(fnModelDetail);
    const TFrontEndDef* def = fe && uid != -1 ? fe->GetFEDByUID(uid, false) : nullptr;
    // The cast gives null both for a missing thing and for one of another type, so the single test
    // below covers both before the sheet takes references.
    TFrontEndElt* thing = dynamic_cast<TFrontEndElt*>(ScreenThing(fnModelDetail, true));
    if (!def || !thing) {
        LogThingOnce({"TGameSim.ExportUnitDetail",
                      def ? " Target front end element not found, seeking Model Detail"
                          : " Target front end definition not found, seeking Model Detail"},
                     lsError);
        return;
    }
    TModelSheet s{frame, *element, element->GetModel(), *def, *thing};
    // The title is the one text of the sheet drawn in header style.
    mdtText(s, 0, mdtTitle(s), true);
    mdtText(s, 1, Localize("strExp"), false);
    mdtText(s, 2, Localize("strHits"), false);
    mdtKindLine(s);
    mdtValueTables(s);
    mdtText(s, 8, Localize("strAbilities"), false);
    if (element->IsLeader()) mdtLeader(s);
    mdtPictures(s);
    mdtAbilities(s);
}

}  // namespace

void ExportUnitDetail(TExportFrame& frame, TSubUnit* element) {
    const int32_t style = Settings().inoModelDetailsStyle;
    if (style == 0) {
        mdtSheet(frame, element);
        return;
    }
    TGUIWindow* window = mdtWindow();
    if (!window || style > 3) return;
    // Called before the early returns below, so the window keeps sliding on frames where its
    // content does not change, and also while the state is closed.
    window->Slide();
    // A closed window is filled afresh at its next opening.
    if (!GameStates().IsModelDetail()) {
        window->Filled = false;
        return;
    }
    const int32_t uid = element ? element->UID : -1;
    // Both conditions are needed. If element 42 is shown, the window closed and 42 opened again,
    // the UID still matches, but the cleared Filled forces the refill. No element counts as UID
    // -1.
    if (uid == window->DetailElementUID && window->Filled) return;
    if (style == 3)
        window->UpdateDetailViewCombo(element, nullptr);
    else
        window->ShowElement(element);
    // Recorded only after the window was filled, so the next frame with the same element stops at
    // the test above.
    window->DetailElementUID = uid;
    window->Filled = true;
}

// Has no effect in style 0, whose sheet draws elements only. While the state is closed it just
// returns; clearing Filled is left to ExportUnitDetail, which the step runs first.
void ExportModelDetail(TExportFrame&, const TModel* model) {
    const int32_t style = Settings().inoModelDetailsStyle;
    TGUIWindow* window = mdtWindow();
    if (style < 1 || style > 3 || !window || !GameStates().IsModelDetail()) return;
    window->Slide();
    const int32_t uid = model ? model->UID : -1;
    if (uid == window->DetailModelUID && window->Filled) return;
    if (style == 3)
        window->UpdateDetailViewCombo(nullptr, model);
    else
        window->ShowModel(model);
    window->DetailModelUID = uid;
    window->Filled = true;
}

void ExportModelDetailStep(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    TSubUnit* element = sim.GetSelSubUnit();
    // With neither an element nor a model selected, the detail is closed before the two calls
    // below, since both read that state. Style 0 is left out because mdtSheet switches the state
    // off itself when there is no element.
    if (Settings().inoModelDetailsStyle != 0 && !element && !sim.SelModel) {
        GameStates().SetModelDetail(false);
        if (TGUIWindow* window = mdtWindow()) window->Filled = false;
    }
    ExportUnitDetail(frame, element);
    ExportModelDetail(frame, sim.SelModel);
}

}  // namespace TGameSimExport
